// The program's web pages (settings with empty defaults: a page without an
// address opens nothing), the web look-ups of a kanji, the picture's file
// name and the donation reminder's counter.
#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "mainwindow/DonationReminder.h"
#include "mainwindow/WebPages.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/DonationForm.h"
#include "mainwindow/widgets/KanjiCommands.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "settings/SettingsFile.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace webpages;

namespace {
class WebPagesTest : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        m_russian = RussianEdition;
        RussianEdition = false;
        ProgramAddresses() = Addresses();
    }
    void TearDown() override {
        ProgramAddresses() = Addresses();
        RussianEdition = m_russian;
        ResetProgramState();
    }
    bool m_russian = false;
};

QStringList actionNames(QMenu* m) {
    QStringList names;
    if (!m) return names;
    for (QAction* a : m->actions()) {
        if (a->menu()) names << actionNames(a->menu());
        else if (!a->isSeparator()) names << a->objectName();
    }
    return names;
}
}  // namespace

TEST_F(WebPagesTest, OnlyWebAddressesWithAHostAreTaken) {
    QStringList rejected;
    const Addresses a = Addresses::Parse(
        {QStringLiteral("# the program's pages"), QStringLiteral("site = https://example.org/zorvane/"),
         QStringLiteral("donation=http://example.org/give"), QStringLiteral("blog = javascript:alert(1)"),
         QStringLiteral("facebook = file:///etc/passwd"), QStringLiteral("android = https://"),
         QStringLiteral("iphone"), QStringLiteral("nosuchkey = https://example.org"), QStringLiteral("")},
        &rejected);
    EXPECT_EQ(a.address(Website, false), QUrl(QStringLiteral("https://example.org/zorvane/")));
    EXPECT_EQ(a.address(Donation, true), QUrl(QStringLiteral("http://example.org/give")));
    EXPECT_EQ(rejected.size(), 5);
    for (int tag : {Blog, Facebook, Android, IPhone, Online, VKontakte}) EXPECT_FALSE(a.has(tag, true)) << tag;
}

TEST_F(WebPagesTest, EditionRulesAndEmptyDefaults) {
    const Addresses none;
    for (int tag : {Donation, Website, Blog, Online, Android, IPhone, WindowsPhone, MacLinux, Samsung, Facebook, VKontakte})
        for (bool ru : {false, true}) EXPECT_FALSE(none.has(tag, ru)) << tag;
    const Addresses a = Addresses::Parse({QStringLiteral("site = https://example.org/"), QStringLiteral("blog = https://blog.example.org/"),
                                          QStringLiteral("vk = https://vk.example.org/"), QStringLiteral("maclinux = https://mac.example.org/")});
    struct Case {
        int tag;
        bool russian;
        const char* url;  // empty: hidden
    } cases[] = {
        {Blog, true, "https://blog.example.org/"},   {Blog, false, ""},
        {VKontakte, true, "https://vk.example.org/"}, {VKontakte, false, ""},
        {MacLinux, true, "https://mac.example.org/"}, {MacLinux, false, "https://example.org/"},
        {Website, false, "https://example.org/"},
    };
    for (const Case& c : cases) EXPECT_EQ(a.address(c.tag, c.russian).toString(), QString::fromLatin1(c.url)) << c.tag;
}

TEST_F(WebPagesTest, KanjiLookUpsArePercentEncodedWebAddresses) {
    const QUrl w = KanjiLookUpUrl(Wikipedia, QStringLiteral("漢"));
    EXPECT_EQ(w.toString(QUrl::FullyEncoded), QStringLiteral("https://ja.wikipedia.org/wiki/%E6%BC%A2"));
    const QUrl y = KanjiLookUpUrl(YahooJapan, QStringLiteral("漢"));
    EXPECT_EQ(y.toString(QUrl::FullyEncoded),
              QStringLiteral("https://search.yahoo.co.jp/search?p=%E6%BC%A2&ei=UTF-8&fr=top_ga1&x=wrt"));
    // A character that would end the path or start a query is encoded too.
    EXPECT_EQ(KanjiLookUpUrl(Wikipedia, QStringLiteral("?#&")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://ja.wikipedia.org/wiki/%3F%23%26"));
    EXPECT_FALSE(KanjiLookUpUrl(YahooJapanDictionary, QStringLiteral("漢")).isValid());
    EXPECT_FALSE(KanjiLookUpUrl(Wikipedia, QString()).isValid());
}

TEST_F(WebPagesTest, ProposedPictureNames) {
    struct Case {
        const char* nick;
        bool russian;
        const char* name;
    } cases[] = {
        {"", false, "kanji"},
        {"   ", false, "kanji"},
        {"water", false, "Water.bmp"},
        {"water*river", false, "Water.bmp"},
        {"sun/day", false, "Sun.bmp"},
        {"вода", true, "Вода.bmp"},
        {"a:b\\c", false, "A_b_c.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedPictureName(QString::fromUtf8(c.nick), c.russian), QString::fromUtf8(c.name)) << c.nick;
}

TEST_F(WebPagesTest, DonationCounterAndWhenTheReminderIsDue) {
    using donation::Answer;
    struct Case {
        Answer answer;
        int after;
    } answers[] = {{Answer::Pay, 0}, {Answer::Later, 0}, {Answer::Already, 100}, {Answer::Closed, 10}};
    for (const Case& c : answers) EXPECT_EQ(donation::CounterAfter(10, c.answer), c.after);
    // The Russian edition's tenth run, donation address or not.
    EXPECT_TRUE(donation::Due(true, 10));
    EXPECT_FALSE(donation::Due(false, 10));
    EXPECT_FALSE(donation::Due(true, 9));
    EXPECT_FALSE(donation::Due(true, 11));
    EXPECT_EQ(donation::CounterAtStart(100, QStringLiteral("8.3"), true), 0);
    EXPECT_EQ(donation::CounterAtStart(100, QStringLiteral("8.4.1"), true), 100);
    EXPECT_EQ(donation::CounterAtStart(100, QStringLiteral("8.3"), false), 100);
    EXPECT_EQ(donation::CounterAtStart(7, QStringLiteral("8.3"), true), 7);

    donation::PlacementInput in;
    in.layoutMode = 3;
    in.mainWindowTopLeft = {100, 50};
    in.mainWindowSize = {1200, 800};
    in.entryTabsTopLeft = {400, 30};
    in.entryTabsWidth = 500;
    in.windowSize = {480, 320};
    // Centred over the entry tabs (400 + 250 - 240 = 410, plus the window's 100), 5 right and 3 below.
    EXPECT_EQ(donation::Placement(in), QPoint(100 + 410 + 5, 50 + 30 + 3));
    in.layoutMode = 2;
    EXPECT_EQ(donation::Placement(in), QPoint(100 + 600 - 240, 50 + 400 - 160));
}

// The help's "WWW" menu: every page the edition offers, in its order, with
// the separators between the groups; each item hands its page's address to
// the shell, an empty one when no address was given or the edition has no
// such page (nothing opens then).
TEST_F(WebPagesTest, WebResourcesMenuListsTheEditionsPagesWithOrWithoutAddresses) {
    QList<QUrl> handed;
    const auto savedOpen = kanjicommands::OpenAddress;
    kanjicommands::OpenAddress = [&handed](const QUrl& u) {
        handed << u;
        return u.isValid();
    };
    // The menu's rows: item names, "-" for a separator, "[" and "]" around the submenu.
    const auto rows = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) out << QStringLiteral("-");
            else if (a->menu()) {
                out << QStringLiteral("[") + a->menu()->objectName();
                for (QAction* sub : a->menu()->actions()) out << sub->objectName();
                out << QStringLiteral("]");
            } else out << a->objectName();
        }
        return out.join(QLatin1Char(' '));
    };
    const struct Edition {
        bool russian;
        const char* rows;
    } editions[] = {
        {true, "ToVelmoraOnline - ToWebsite ToWebBlog ToFacebook ToVK - [OtherPlatforms PlatformAndroid PlatformiPhone "
               "PlatformMobile PlatformMacLinux PlatformSamsung ]"},
        {false, "ToWebsite ToFacebook - [OtherPlatforms PlatformAndroid PlatformiPhone PlatformMobile PlatformSamsung ]"},
    };
    QTemporaryDir dir;
    DataDirectory = dir.path();
    for (const Edition& e : editions) {
        SCOPED_TRACE(e.russian ? "russian edition" : "other edition");
        RussianEdition = e.russian;
        TLookUp form;
        THelpForm* help = helpframe::FrameOf(form);
        ASSERT_NE(help, nullptr);
        QFile::remove(dir.filePath(QStringLiteral("web-pages.txt")));
        kanjicommands::ReadWebAddresses(form);
        QMenu* menu = kanjicommands::WebResourcesPopupMenu(form);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(rows(menu).toStdString(), e.rows);
        // The button opens the menu whatever the addresses.
        EXPECT_TRUE(help->WWWButton->isEnabled());
        QTest::mouseClick(help->WWWButton, Qt::LeftButton);
        EXPECT_TRUE(menu->isVisible());
        menu->close();

        // No addresses: each item hands an empty one and nothing opens.
        QList<QAction*> items;
        for (QAction* a : menu->findChildren<QAction*>())
            if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty()) items << a;
        handed.clear();
        for (QAction* a : items) a->trigger();
        ASSERT_EQ(handed.size(), items.size());
        for (const QUrl& u : handed) EXPECT_TRUE(u.isEmpty()) << u.toString().toStdString();

        // A packager's file gives the addresses; each item opens its own.
        QFile f(dir.filePath(QStringLiteral("web-pages.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("site = https://example.org/\nblog = https://example.org/blog\nonline = https://example.org/online\n"
                "android = https://example.org/android\niphone = https://example.org/iphone\n"
                "windowsphone = https://example.org/wp\nmaclinux = https://example.org/mac\n"
                "samsung = https://example.org/bada\nfacebook = https://example.org/fb\nvk = https://example.org/vk\n"
                "donation = https://example.org/give\n");
        f.close();
        kanjicommands::ReadWebAddresses(form);
        menu = kanjicommands::WebResourcesPopupMenu(form);
        // The same items: the donation page is the reminder's alone.
        EXPECT_EQ(rows(menu).toStdString(), e.rows);
        const struct {
            const char* item;
            const char* address;
        } pages[] = {{"ToWebsite", "https://example.org/"},          {"ToWebBlog", "https://example.org/blog"},
                     {"ToVelmoraOnline", "https://example.org/online"}, {"PlatformAndroid", "https://example.org/android"},
                     {"PlatformiPhone", "https://example.org/iphone"},  {"PlatformMobile", "https://example.org/wp"},
                     {"PlatformMacLinux", "https://example.org/mac"},   {"PlatformSamsung", "https://example.org/bada"},
                     {"ToFacebook", "https://example.org/fb"},          {"ToVK", "https://example.org/vk"}};
        for (const auto& p : pages) {
            QAction* a = menu->findChild<QAction*>(QString::fromLatin1(p.item));
            if (!a) continue;  // not in this edition (checked by the rows above)
            handed.clear();
            a->trigger();
            ASSERT_EQ(handed.size(), 1) << p.item;
            EXPECT_EQ(handed[0], QUrl(QString::fromLatin1(p.address))) << p.item;
        }
        // Pages the other edition does not have: the blog and VKontakte hand
        // an empty address, Mac/Linux opens the site.
        if (!e.russian) {
            const struct {
                int tag;
                const char* address;
            } others[] = {{Blog, ""}, {VKontakte, ""}, {MacLinux, "https://example.org/"}};
            for (const auto& o : others) {
                handed.clear();
                EXPECT_EQ(kanjicommands::OpenSomeWebPage(o.tag), *o.address != 0) << o.tag;
                ASSERT_EQ(handed.size(), 1);
                EXPECT_EQ(handed[0].toString(), QString::fromLatin1(o.address)) << o.tag;
            }
        }
    }
    kanjicommands::OpenAddress = savedOpen;
}

// The items are written in the interface language; Italian, which has no
// texts of its own for the product's pages, shows the English ones.
TEST_F(WebPagesTest, WebResourcesMenuTextsInEveryLanguage) {
    const struct {
        bool russian;
        int language;
        const char* item;
        const char* text;
    } cases[] = {
        {true, LangRussian, "ToWebsite", "Веб-сайт ВЕЛМОРА"},
        {true, LangEnglish, "ToWebsite", "VELMORA website"},
        {true, LangItalian, "ToWebsite", "VELMORA website"},
        {true, LangRussian, "ToWebBlog", "Блог ВЕЛМОРА в ЖЖ"},
        {true, LangEnglish, "ToWebBlog", "VELMORA blog (LiveJournal)"},
        {true, LangItalian, "ToVK", "Page vkontakte"},
        {true, LangRussian, "ToVelmoraOnline", "ВЕЛМОРА Онлайн"},
        {true, LangItalian, "ToVelmoraOnline", "VELMORA Online"},
        {true, LangItalian, "ToFacebook", "Pagina Facebook"},
        {false, LangEnglish, "ToWebsite", "Zorvane website"},
        {false, LangItalian, "ToWebsite", "Zorvane website"},
        {false, LangEnglish, "ToFacebook", "Page in Facebook"},
    };
    for (const auto& c : cases) {
        RussianEdition = c.russian;
        InterfaceLanguage = c.language;
        TLookUp form;
        QAction* a = kanjicommands::WebResourcesPopupMenu(form)->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text)) << c.item << " " << c.language;
    }
    InterfaceLanguage = LangEnglish;
}

TEST_F(WebPagesTest, EntryMenuCommandsAndThePictureFile) {
    TLookUp form;
    QMenu menu;
    kanjicommands::AddEntryMenuItems(form, &menu, 0);
    const QStringList names = actionNames(&menu);
    for (const char* n : {"PasteFromClipboard", "SearchInWikipedia", "SearchInYahooJapan", "SearchInYahooJapanDic",
                          "BMP16x16", "BMP24x24", "BMP48x48"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(n))) << n;
    // No kanji in the entry: the look-ups and the pictures are off.
    for (QAction* a : menu.findChildren<QAction*>())
        if (a->objectName().startsWith(QLatin1String("BMP")) || a->objectName().startsWith(QLatin1String("SearchIn"))) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }

    // The picture: a black kanji on white, written only when a file is chosen.
    const QImage img = kanjicommands::KanjiPicture(1479, 48);  // 水
    EXPECT_EQ(img.size(), QSize(48, 48));
    int dark = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) dark += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 20);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("water.bmp"));
    QString asked;
    kanjicommands::AskPictureFileName = [&](const QString& title, const QString&) {
        asked = title;
        return QString();  // cancelled
    };
    EXPECT_FALSE(kanjicommands::SaveTheImage(form, 1479, 24));
    EXPECT_EQ(asked, QStringLiteral("Save bitmap 24x24"));
    EXPECT_FALSE(QFile::exists(path));
    kanjicommands::AskPictureFileName = [&](const QString&, const QString&) { return path; };
    EXPECT_TRUE(kanjicommands::SaveTheImage(form, 1479, 24));
    QImage saved(path, "BMP");
    EXPECT_EQ(saved.size(), QSize(24, 24));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("water.bmp")});  // no temporary left
    kanjicommands::AskPictureFileName = nullptr;
}

// A saved picture holds the whole glyph: no ink on its edges (a cut glyph
// runs into them), and the glyph fills most of its height. Kanji the glyph
// sheets hold are their cells (the views' own pictures); the others come
// from the font.
TEST_F(WebPagesTest, SavedKanjiPicturesKeepTheWholeGlyph) {
    SetKanjiCodePointLookup([](int n) {
        return n == 7000 ? char32_t(0x20B9F) : n == 7001 ? char32_t(0x4E28) : char32_t(0);
    });
    const auto jisNumber = [](char32_t c) {
        for (int n = 1; n <= JisKanjiCount; ++n)
            if (JisKanjiCodePoint(n) == c) return n;
        return 0;
    };
    std::vector<int> kanji;
    for (const char32_t c : {U'水', U'童', U'且', U'鬱', U'一', U'亅'}) kanji.push_back(jisNumber(c));
    kanji.push_back(7000);
    kanji.push_back(7001);
    for (const int number : kanji)
        for (const int size : {16, 24, 48}) {
            SCOPED_TRACE(testing::Message() << number << " " << size);
            ASSERT_GT(number, 0);
            const QImage img = kanjicommands::KanjiPicture(number, size);
            ASSERT_EQ(img.size(), QSize(size, size));
            int top = size, bottom = -1, left = size, right = -1;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (qGray(img.pixel(x, y)) < 160) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_GE(bottom, 0) << "no ink";
            EXPECT_GT(top, 0);
            EXPECT_LT(bottom, size - 1);
            EXPECT_GT(left, 0);
            EXPECT_LT(right, size - 1);
            EXPECT_GE(std::max(bottom - top, right - left) + 1, size / 2);
            if (number > JisKanjiCount) continue;
            // Black over white by the cell's coverage.
            const QImage cell = GlyphSheetFor(size)->cellImage(GlyphSheetCell(size, number));
            ASSERT_EQ(cell.size(), QSize(size, size));
            int differing = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    differing += std::abs(qGray(img.pixel(x, y)) - (255 - qAlpha(cell.pixel(x, y)))) > 8 ? 1 : 0;
            EXPECT_EQ(differing, 0);
        }
    SetKanjiCodePointLookup(nullptr);
}

// Enter on the fresh reminder answers with the first button of the tab
// order, "already helped"; Tab walks on to "another time", then "help now".
TEST_F(WebPagesTest, DonationFormEnterAnswersAlreadyHelped) {
    RussianEdition = true;
    TLookUp form;
    form.Settings.DonationRunCounter = 10;
    TDonationForm f(&form);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(QApplication::focusWidget(), f.AlreadyButton);
    EXPECT_TRUE(f.AlreadyButton->isDefault());  // what the dialog presses on Enter
    EXPECT_FALSE(f.PayButton->isDefault());
    EXPECT_EQ(f.AlreadyButton->nextInFocusChain(), f.LaterButton);
    EXPECT_EQ(f.LaterButton->nextInFocusChain(), f.PayButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.Answered, donation::Answer::Already);
    EXPECT_EQ(form.Settings.DonationRunCounter, 100);
    EXPECT_EQ(f.Label[0]->palette().color(QPalette::WindowText), QColor(0xA5, 0x2A, 0x2A));
}

// The reminder's labels and buttons show their whole texts, right of the picture.
TEST_F(WebPagesTest, DonationFormTextsFit) {
    RussianEdition = true;
    TLookUp form;
    TDonationForm f(&form);
    f.AdjustWindowPosition();
    // Centred 30 pixels left of the middle of the room right of the picture.
    const double centre = 7 + 128 + (480 - 7 - 128) / 2.0 - 30;
    int widest = 0;
    for (QLabel* l : f.Label) {
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_GE(l->fontMetrics().horizontalAdvance(l->text()), 1);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
        EXPECT_GE(l->x(), 7 + 128);
        EXPECT_LE(l->x() + l->width(), f.width());
        EXPECT_LE(std::abs(l->x() + l->width() / 2.0 - centre), 1.0);
        widest = std::max(widest, l->width());
    }
    // Bold 15 pixels, or the largest size whose lines all fit.
    const QFont used = f.Label[0]->font();
    EXPECT_TRUE(used.bold());
    EXPECT_LE(used.pixelSize(), 15);
    if (used.pixelSize() < 15) {
        QFont larger = used;
        larger.setPixelSize(used.pixelSize() + 1);
        int largerWidest = 0;
        for (QLabel* l : f.Label) largerWidest = std::max(largerWidest, QFontMetrics(larger).horizontalAdvance(l->text()));
        EXPECT_GT(largerWidest, 2 * (centre - (7 + 128) - 2));
    }
    for (QPushButton* b : {f.PayButton, f.LaterButton, f.AlreadyButton}) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width());
    }
}

// Runs of the Russian edition one after another, as the start and the close
// move the counter: the reminder made at start when due, answered through
// its buttons or its close box, the counter saved at close. Without a
// donation address the reminder still comes; only its pay button is off.
TEST_F(WebPagesTest, DonationReminderOverTheRuns) {
    RussianEdition = true;
    QList<QUrl> opened;
    const auto savedOpen = kanjicommands::OpenAddress;
    kanjicommands::OpenAddress = [&opened](const QUrl& u) {
        opened << u;
        return u.isValid();
    };
    TLookUp form;
    enum Reply { Pay, Later, Already, CloseBox };
    struct Run {
        bool due = false;
        int answered = -1;  // the counter right after the answer
        int saved = 0;
    };
    // One run: the start reads `counter` (saved by `version`), the close saves it.
    const auto run = [&](int counter, const char* version, Reply reply) {
        Run r;
        form.Settings.DonationRunCounter = counter;
        form.SavedVersion = QString::fromLatin1(version);
        donation::CheckAtStart(form);
        r.due = donation::ReminderDue();
        EXPECT_EQ(donation::HeldReminder() != nullptr, r.due);
        if (TDonationForm* f = donation::HeldReminder()) {
            EXPECT_TRUE(f->PayButton->isEnabled());
            f->show();
            switch (reply) {
            case Pay: f->PayButton->click(); break;
            case Later: f->LaterButton->click(); break;
            case Already: f->AlreadyButton->click(); break;
            case CloseBox: f->close(); break;
            }
            r.answered = form.Settings.DonationRunCounter;
        }
        PrepareSettingsForSave(form.Settings, SettingsContext::current(413), false, true);
        r.saved = form.Settings.DonationRunCounter;
        return r;
    };
    // The counters read at the next starts, run after run, and the runs whose
    // reminder came (answered "another time").
    struct Starts {
        std::vector<int> read;
        std::vector<int> dueAt;  // 1 = the first of these runs
    };
    const auto nextStarts = [&](int saved, int runs) {
        Starts s;
        for (int i = 0; i < runs; ++i) {
            s.read.push_back(saved);
            const Run r = run(saved, "8.4.1", Later);
            if (r.due) s.dueAt.push_back(i + 1);
            saved = r.saved;
        }
        return s;
    };

    const struct {
        const char* name;
        bool address;
        Reply reply;
        int answered, saved;
    } cases[] = {
        {"help now", true, Pay, 0, 1},
        {"help now, no address given", false, Pay, 0, 1},
        {"another time", false, Later, 0, 1},
        {"already helped", false, Already, 100, 100},
        {"close box", false, CloseBox, 10, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramAddresses() = c.address ? Addresses::Parse({QStringLiteral("donation = https://example.org/give")}) : Addresses();
        opened.clear();
        const Run r = run(10, "8.4.1", c.reply);
        EXPECT_TRUE(r.due);
        EXPECT_EQ(r.answered, c.answered);
        EXPECT_EQ(r.saved, c.saved);
        // Only the pay button opens the donation page; without an address the
        // shell is handed an empty one.
        const QUrl page = c.address ? QUrl(QStringLiteral("https://example.org/give")) : QUrl();
        EXPECT_EQ(opened, c.reply == Pay ? QList<QUrl>{page} : QList<QUrl>{});
        const Starts next = nextStarts(r.saved, 12);
        if (c.saved == 1) {
            // Due again at the close of the tenth run after the answer.
            EXPECT_EQ(next.read, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
            EXPECT_EQ(next.dueAt, std::vector<int>{10});
        } else {
            // Not due again: 100 stays, a counter past 10 climbs.
            for (size_t i = 0; i < next.read.size(); ++i)
                EXPECT_EQ(next.read[i], c.saved < 100 ? c.saved + int(i) : 100) << i;
            EXPECT_TRUE(next.dueAt.empty());
        }
    }
    // The climb stops at 100.
    EXPECT_EQ(nextStarts(99, 3).read, (std::vector<int>{99, 100, 100}));
    // A counter of 100 saved by another version starts again from 0.
    ProgramAddresses() = Addresses();
    const Run reset = run(100, "8.3", Later);
    EXPECT_FALSE(reset.due);
    EXPECT_EQ(reset.saved, 1);
    // Not the other edition.
    RussianEdition = false;
    EXPECT_FALSE(run(10, "8.4.1", Later).due);
    kanjicommands::OpenAddress = savedOpen;
}

// No placeholder address: without one the About box keeps its site and
// e-mail lines with a dash for the address, and a click opens nothing.
TEST_F(WebPagesTest, AboutBoxSiteAndMailLinesWithAndWithoutAddresses) {
    const bool splash = SplashMode;
    SplashMode = false;
    QList<QUrl> opened;
    const auto savedOpen = TAboutForm::OpenAddress;
    TAboutForm::OpenAddress = [&opened](const QUrl& u) {
        opened << u;
        return u.isValid();
    };
    const struct {
        bool russian;
        const char* siteCaption;
        const char* mailCaption;
    } editions[] = {{false, "Official website:  ", "Send comments to  "},
                    {true, "Вебсайт:  ", "Электронный адрес:  "}};
    for (const auto& e : editions) {
        SCOPED_TRACE(e.russian ? "russian edition" : "other edition");
        RussianEdition = e.russian;
        const struct {
            const char* file;
            const char* site;
            const char* mail;
            const char* siteOpened;
            const char* mailOpened;
        } cases[] = {
            {"", "—", "—", nullptr, ""},
            {"site = https://example.org/kanji/\nemail = help@example.org", "https://example.org/kanji/", "help@example.org",
             "https://example.org/kanji/", "mailto:help@example.org"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file);
            ProgramAddresses() = Addresses::Parse(QString::fromLatin1(c.file).split(QLatin1Char('\n')));
            TAboutForm about;
            about.ShowIt();
            for (QLabel* l : {about.UpdatesLabel, about.WWWLabel, about.SendToLabel, about.EMailLabel})
                EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
            EXPECT_EQ(about.UpdatesLabel->text(), QString::fromUtf8(e.siteCaption));
            EXPECT_EQ(about.SendToLabel->text(), QString::fromUtf8(e.mailCaption));
            EXPECT_EQ(about.WWWLabel->text(), QString::fromUtf8(c.site));
            EXPECT_EQ(about.EMailLabel->text(), QString::fromUtf8(c.mail));
            // Each caption runs into its value on one line.
            EXPECT_EQ(about.UpdatesLabel->geometry().center().y(), about.WWWLabel->geometry().center().y());
            EXPECT_EQ(about.SendToLabel->geometry().center().y(), about.EMailLabel->geometry().center().y());
            opened.clear();
            QTest::mouseClick(about.WWWLabel, Qt::LeftButton);
            if (c.siteOpened) {
                ASSERT_EQ(opened.size(), 1);
                EXPECT_EQ(opened[0], QUrl(QString::fromLatin1(c.siteOpened)));
            } else {
                EXPECT_TRUE(opened.isEmpty());
            }
            opened.clear();
            QTest::mouseClick(about.EMailLabel, Qt::LeftButton);
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0].toString(), QString::fromLatin1(c.mailOpened));  // empty: nothing to open
            EXPECT_FALSE(about.isVisible());  // the mail click closes the box
        }
    }
    TAboutForm::OpenAddress = savedOpen;
    SplashMode = splash;
}
