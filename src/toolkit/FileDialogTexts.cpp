#include "toolkit/FileDialogTexts.h"

#include "data/ProgramState.h"

namespace filedialogs {

namespace {
QString t(const char* ru, const char* en, const char* it) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}
QString allFiles() { return t("Все файлы (*)", "All files (*)", "Tutti i file (*)"); }
QString bitmaps(const char* pattern) {
    return t("Рисунки BMP", "Bitmap files", "Immagini BMP") + QStringLiteral(" (%1)").arg(QLatin1String(pattern));
}
QString groupFiles() { return t("Группы карточек (*.kdg)", "Flashcard group files (*.kdg)", "Gruppi di schede (*.kdg)"); }
// Create and Open name the files as drills; Save as keeps the older name.
QString drillGroups() { return t("Группы карточек (*.kdg)", "Kanji drill groups (*.kdg)", "Kanji drill groups (*.kdg)"); }
// The drawing files' own name, in every language.
QString drawings() { return QStringLiteral("written kanji structure (*.wks)"); }
}  // namespace

Texts For(Dialog d, int size) {
    switch (d) {
    case Dialog::CreateGroupFile: return {t("Создать файл", "Create file", "Crea file"), drillGroups()};
    case Dialog::OpenGroupFile: return {t("Открыть файл", "Open file", "Apri file"), drillGroups()};
    case Dialog::SaveGroupFile: return {t("Сохранить файл", "Save file", "Salva file"), groupFiles()};
    case Dialog::ExportGroup:
        return {t("Экспорт группы", "Export group", "Esporta gruppo"),
                t("Текстовые файлы (*.txt)", "Text files (*.txt)", "File di testo (*.txt)")};
    case Dialog::SaveDrawing: return {t("Сохранить рисунок", "Save drawing", "Salva disegno"), drawings()};
    case Dialog::OpenDrawing: return {t("Загрузить рисунок", "Load drawing", "Carica disegno"), drawings()};
    case Dialog::SaveRadicalPicture:
        // The radical page's dialog keeps its one title in every language
        // and at either picture size.
        return {QStringLiteral("Save Bitmap 24x24"), bitmaps("*.bmp") + QStringLiteral(";;") + allFiles()};
    case Dialog::SaveCalligraphy:
        return {t("Сохранить картинку", "Save Bitmap", "Salva immagine"),
                bitmaps("*.bmp") + QStringLiteral(";;") + allFiles()};
    case Dialog::SaveKanjiPicture:
        // One title in every language, like the radical page's.
        return {QStringLiteral("Save bitmap %1x%1").arg(size),
                bitmaps("*.bmp *.BMP") + QStringLiteral(";;") + allFiles()};
    case Dialog::OpenDatabase:
        // The filter is the dialog's own, one text in every language; the
        // dialog matches the extension in either case.
        return {t("Открыть базу данных", "Open database", "Apri database"), QStringLiteral("Database files (*.db)")};
    }
    return {};
}

}  // namespace filedialogs
