#include "settings/BmpOrFontSettings.h"

BmpOrFontSettings BmpOrFontSettings::FromString(const QString& s) {
    BmpOrFontSettings b;
    for (int i = 0; i < BmpOrFontContextCount; ++i) {
        const QChar c = i < s.size() ? s[i] : QChar(u'0');
        b.BoF[size_t(i)] = c >= u'0' && c <= u'9' ? c.unicode() - u'0' : BmpOrFontTrueType;
    }
    return b;
}

QString BmpOrFontSettings::ToString() const {
    QString s;
    for (int v : BoF) s += QChar(u'0' + (v >= 0 && v <= 9 ? v : 0));
    return s;
}

QString BmpOrFontContextName(int context, int language) {
    static const char* names[BmpOrFontContextCount][3] = {
        {"Large kanji images in the entry", "Крупные иероглифы в статье",
         "Grandi immagini di kanji nella voce dizionario"},
        {"Small kanji && kana in the entry", "Мелкие иероглифы и кана в статье",
         "Piccoli kanji && kana nella voce dizionario"},
        {"Search results", "Результаты поиска", "Risultati di ricerca"},
        {"Unfolded list", "Развернутый список", "Lista visualizzata"},
        {"Compound search", "Поиск слов-сочетаний", "Ricerca composta"},
        {"Phonetic dictionary", "Фонетический словарь", "Dizionario fonetico"},
        {"Phonetic dictionary (links)", "Фонетический словарь (ссылки)", "Dizionario fonetico (links)"},
        {"Info about a radical (examples of kanji)", "Справка о радикале (примеры иероглифов)",
         "Informazioni su di un radicale (ad esempio di un kanji)"},
        {"Flashcard groups", "Учебные группы", "Gruppi di flashcard"},
        {"Kana transcriptions", "Транскрипции каной", "Trascrizioni dei Kana"},
    };
    if (context < 0 || context >= BmpOrFontContextCount) return {};
    const int slot = language == 2 ? 1 : language == 3 ? 2 : 0;
    return QString::fromUtf8(names[context][slot]);
}
