#include "mainwindow/widgets/KanjiCommands.h"

#include "platform/os/WholeFileWrite.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/WebPages.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "platform/os/Shell.h"
#include "settings/FontTable.h"
#include "settings/FontsAndColours.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/MessageForm.h"

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace kanjicommands {

std::function<QString(const QString&, const QString&)> AskPictureFileName;

namespace {
QString tr(const char* ru, const char* en, const char* it) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}

QString nickOf(int kanji) {
    if (!TheDataModule || !TheDataModule->FDConnection.connected()) return {};
    try {
        db::Statement st(TheDataModule->FDConnection,
                         RussianEdition ? QStringLiteral("Select RusNick from Kanji where Nomer=?")
                                        : QStringLiteral("Select Nick from Kanji where Nomer=?"));
        st.bind(1, kanji);
        return st.step() ? st.columnText(0) : QString();
    } catch (const db::Error&) {
        return {};
    }
}
}  // namespace

std::function<bool(const QUrl&)> OpenAddress = [](const QUrl& url) { return ShellOpen(url); };

bool OpenSomeWebPage(int tag) {
    // A page without an address goes to the shell empty: nothing opens.
    return OpenAddress && OpenAddress(webpages::ProgramAddresses().address(tag, RussianEdition));
}

bool SearchKanjiOnTheWeb(int kanji, int tag) {
    if (kanji < 1) return false;
    const QUrl url = webpages::KanjiLookUpUrl(tag, CodeToText(kanji));
    return url.isValid() && ShellOpen(url);
}

namespace {
// The kanji from the font: the family the picture's size names (a fixed
// Latin UI face at 16 px with its Japanese fallback, the display font of
// 24-px kanji, a serif kanji face at 48 px). The glyph's own outline, not the
// font's line box (taller than the em square, which would push the glyph's
// foot out of the picture): scaled down where it does not fit and centred, a
// pixel clear of every edge.
void drawKanjiFromFont(QImage& image, const QString& character, int size) {
    const QString japanese = fonttable::japaneseFallbackFamily();
    QFont font;
    if (size == 24) {
        font = Kanji24Font.Font.toQFont();
    } else {
        const QString family = fonttable::resolveFontFamily(
            size == 16 ? QStringLiteral("Tahoma") : QStringLiteral("MS Mincho"));
        font.setFamilies(japanese.isEmpty() ? QStringList{family} : QStringList{family, japanese});
    }
    font.setPixelSize(size);
    QPainterPath glyph;
    glyph.addText(0, 0, font, character);
    if (glyph.isEmpty() && !japanese.isEmpty()) {
        // The outline takes no fallback face: a kanji the chosen family
        // lacks comes from the Japanese one.
        font.setFamilies({japanese});
        glyph.addText(0, 0, font, character);
    }
    const QRectF bounds = glyph.boundingRect();
    if (bounds.isEmpty()) return;
    const double room = size - 2;
    const double scale = std::min({1.0, room / bounds.width(), room / bounds.height()});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(size / 2.0, size / 2.0);
    p.scale(scale, scale);
    p.translate(-bounds.center());
    p.fillPath(glyph, Qt::black);
}
}  // namespace

QImage KanjiPicture(int kanji, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (kanji < 1) return image;
    // The glyph sheets hold the kanji of the standard range at each of the
    // three sizes: the picture is the sheet's cell, as the views show it.
    const int key = size == 16 ? SheetGlyphs16 : size == 24 ? SheetGlyphs24 : size == 48 ? SheetGlyphs48 : 0;
    GlyphSheet* sheet = kanji <= JisKanjiCount && key ? GlyphSheetFor(key) : nullptr;
    const int cell = sheet ? GlyphSheetCell(key, kanji) : -1;
    if (cell >= 0) {
        QPainter p(&image);
        sheet->drawCell(p, cell, QRectF(0, 0, size, size));
        return image;
    }
    drawKanjiFromFont(image, KanjiText(kanji), size);
    return image;
}

bool SaveTheImage(TLookUp& w, int kanji, int size) {
    if (kanji < 1 || !AskPictureFileName) return false;
    const QString title = filedialogs::For(filedialogs::Dialog::SaveKanjiPicture, size).title;
    const QString path = AskPictureFileName(title, webpages::ProposedPictureName(nickOf(kanji), RussianEdition));
    if (path.isEmpty()) return false;  // cancelled: nothing is written
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool ok = KanjiPicture(kanji, size).save(&buffer, "BMP");
    if (ok) ok = WriteWholeFile(path, bytes);
    if (!ok)
        ShowAppMessage(0, 0, QStringLiteral("Не удалось записать файл\n") + path,
                       QStringLiteral("The file could not be written:\n") + path,
                       QStringLiteral("Impossibile scrivere il file:\n") + path);
    static_cast<void>(w);
    return ok;
}

void AddEntryMenuItems(TLookUp& w, QMenu* menu, int tag) {
    // Once per opening, whoever asks first.
    if (menu->findChild<QAction*>(QStringLiteral("PasteFromClipboard"))) return;
    // The entry's menu is cleared and filled again at each opening; the
    // submenus of the last one go.
    for (const QString& name : {QStringLiteral("WebSearch"), QStringLiteral("SaveImage1")})
        for (QMenu* old : menu->findChildren<QMenu*>(name, Qt::FindDirectChildrenOnly)) old->deleteLater();
    const int kanji = w.KanjiInThisEntry(tag);
    TLookUp* lu = &w;
    QAction* paste = menu->addAction(tr("Вставить из буфера", "Paste from clipboard", "Incolla dagli appunti"), menu,
                                     [lu, tag] { lu->PasteTextFromClipboard(true, tag); });
    paste->setObjectName(QStringLiteral("PasteFromClipboard"));

    QMenu* web = menu->addMenu(tr("Искать в Сети", "Search on the web", "Cerca sul web"));
    web->setObjectName(QStringLiteral("WebSearch"));
    const struct {
        int tag;
        const char* name;
        const char* ru;
        const char* en;
        const char* it;
    } looks[] = {
        {webpages::Wikipedia, "SearchInWikipedia", "Википедия (японская)", "Wikipedia (Japanese)", "Wikipedia (giapponese)"},
        {webpages::YahooJapan, "SearchInYahooJapan", "Yahoo! Japan", "Yahoo! Japan", "Yahoo! Japan"},
        {webpages::YahooJapanDictionary, "SearchInYahooJapanDic", "Словарь Yahoo! Japan", "Yahoo! Japan dictionary",
         "Dizionario Yahoo! Japan"},
    };
    for (const auto& l : looks) {
        const int t = l.tag;
        QAction* a = web->addAction(tr(l.ru, l.en, l.it), menu, [kanji, t] { SearchKanjiOnTheWeb(kanji, t); });
        a->setObjectName(QString::fromLatin1(l.name));
        a->setEnabled(kanji > 0 && webpages::KanjiLookUpUrl(t, CodeToText(std::max(kanji, 1))).isValid());
    }

    QMenu* save = menu->addMenu(tr("Сохранить картинку", "Save image", "Salva immagine"));
    save->setObjectName(QStringLiteral("SaveImage1"));
    for (int size : {16, 24, 48}) {
        QAction* a = save->addAction(QStringLiteral("BMP %1x%1...").arg(size), menu,
                                     [lu, kanji, size] { SaveTheImage(*lu, kanji, size); });
        a->setObjectName(QStringLiteral("BMP%1x%1").arg(size));
        a->setEnabled(kanji > 0);
    }
}

QMenu* WebResourcesPopupMenu(TLookUp& w) {
    auto* menu = w.findChild<QMenu*>(QStringLiteral("WebResourcesPopupMenu"));
    if (!menu) {
        menu = new QMenu(&w);
        menu->setObjectName(QStringLiteral("WebResourcesPopupMenu"));
    }
    // Written afresh in the language in force: the submenus of the last
    // writing go with their items.
    qDeleteAll(menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    menu->clear();
    const bool ru = RussianEdition;
    // Every item the edition offers, with or without an address: a page
    // with none hands the shell an empty address, which opens nothing.
    auto item = [](QMenu* m, int tag, const char* name, const QString& text) {
        QAction* act = m->addAction(text, m, [tag] { OpenSomeWebPage(tag); });
        act->setObjectName(QString::fromLatin1(name));
    };
    auto separator = [](QMenu* m, const char* name) { m->addSeparator()->setObjectName(QString::fromLatin1(name)); };
    // The product's own pages name the edition; Italian has no texts of its own.
    const QString product = ru ? QStringLiteral("VELMORA") : QStringLiteral("Zorvane");
    const auto named = [&](const char* russian, const char* english) {
        return tr(russian, english, english).replace(QLatin1String("VELMORA"), product);
    };
    // The blog, the VKontakte page and the online dictionary belong to the
    // Russian edition, and so does the Mac/Linux version.
    if (ru) {
        item(menu, webpages::Online, "ToVelmoraOnline", named("ВЕЛМОРА Онлайн", "VELMORA Online"));
        separator(menu, "N90");
    }
    item(menu, webpages::Website, "ToWebsite", named("Веб-сайт ВЕЛМОРА", "VELMORA website"));
    if (ru) item(menu, webpages::Blog, "ToWebBlog", named("Блог ВЕЛМОРА в ЖЖ", "VELMORA blog (LiveJournal)"));
    item(menu, webpages::Facebook, "ToFacebook", tr("Страница в Facebook", "Page in Facebook", "Pagina Facebook"));
    if (ru) item(menu, webpages::VKontakte, "ToVK", named("Страница вконтакте", "Page vkontakte"));
    // The store package has no other platforms.
    if (!UWPPackage) {
        separator(menu, "N91");
        auto* platforms = new QMenu(tr("Другие платформы", "Other platforms", "Altre piattaforme"), menu);
        platforms->setObjectName(QStringLiteral("OtherPlatforms"));
        item(platforms, webpages::Android, "PlatformAndroid", QStringLiteral("Android"));
        item(platforms, webpages::IPhone, "PlatformiPhone", QStringLiteral("iPhone / iPad"));
        item(platforms, webpages::WindowsPhone, "PlatformMobile", QStringLiteral("Windows Phone"));
        if (ru) item(platforms, webpages::MacLinux, "PlatformMacLinux", QStringLiteral("Mac / Linux"));
        item(platforms, webpages::Samsung, "PlatformSamsung", QStringLiteral("Samsung bada"));
        menu->addMenu(platforms);
    }
    return menu;
}

void ReadWebAddresses(TLookUp&) {
    webpages::ProgramAddresses() = webpages::Addresses::ReadFromFolder(DataDirectory);
}

void Install(TLookUp&) {
    if (!AskPictureFileName)
        // Set once for the process: the dialog's parent is the window of the
        // moment, never one that may be gone.
        AskPictureFileName = [](const QString& title, const QString& proposed) {
            return QFileDialog::getSaveFileName(LookUp, title, proposed,
                                                filedialogs::For(filedialogs::Dialog::SaveKanjiPicture).filter);
        };
}

}  // namespace kanjicommands
