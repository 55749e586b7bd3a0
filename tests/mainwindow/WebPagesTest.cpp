// The program's web pages (settings with empty defaults: no address, no
// command), the web look-ups of a kanji, the picture's file name and the
// donation reminder's counter.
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
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheets.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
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
    EXPECT_TRUE(donation::Due(true, 10, true));
    EXPECT_FALSE(donation::Due(true, 10, false));  // no donation page: no reminder
    EXPECT_FALSE(donation::Due(false, 10, true));
    EXPECT_FALSE(donation::Due(true, 11, true));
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

// The help's WWW button and its menu follow the addresses: none, no menu.
TEST_F(WebPagesTest, WebResourcesMenuHidesPagesWithoutAddress) {
    TLookUp form;
    EXPECT_EQ(kanjicommands::WebResourcesPopupMenu(form), nullptr);
    THelpForm* help = helpframe::FrameOf(form);
    ASSERT_NE(help, nullptr);
    QTemporaryDir dir;
    DataDirectory = dir.path();
    kanjicommands::ReadWebAddresses(form);
    EXPECT_FALSE(help->WWWButton->isEnabled());

    QFile f(dir.filePath(QStringLiteral("web-pages.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("site = https://example.org/\nandroid = https://example.org/android\nblog = https://blog.example.org/\n");
    f.close();
    kanjicommands::ReadWebAddresses(form);
    EXPECT_TRUE(help->WWWButton->isEnabled());
    // The English/Italian edition: no blog; the Mac/Linux item opens the site.
    const QStringList shown{QStringLiteral("ToWebsite"), QStringLiteral("PlatformAndroid"), QStringLiteral("PlatformMacLinux")};
    EXPECT_EQ(actionNames(kanjicommands::WebResourcesPopupMenu(form)), shown);
    EXPECT_FALSE(kanjicommands::OpenSomeWebPage(Donation));  // no address: nothing is opened

    // The donation page is the reminder's alone: the menu has no item for it.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("donation = https://example.org/give\n");
    f.close();
    kanjicommands::ReadWebAddresses(form);
    ASSERT_TRUE(ProgramAddresses().has(Donation, false));
    EXPECT_EQ(actionNames(kanjicommands::WebResourcesPopupMenu(form)), shown);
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

// The reminder's answers change the counter; the pay button needs an address.
TEST_F(WebPagesTest, DonationFormAnswers) {
    RussianEdition = true;
    TLookUp form;
    {
        TDonationForm f(&form);
        EXPECT_FALSE(f.PayButton->isEnabled());
    }
    ProgramAddresses() = Addresses::Parse({QStringLiteral("donation = https://example.org/give")});
    struct Case {
        const char* button;
        int after;
    } cases[] = {{"LaterButton", 0}, {"AlreadyButton", 100}};
    for (const Case& c : cases) {
        form.Settings.DonationRunCounter = 10;
        TDonationForm f(&form);
        EXPECT_TRUE(f.PayButton->isEnabled());
        f.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(form.Settings.DonationRunCounter, c.after) << c.button;
    }
    form.Settings.DonationRunCounter = 10;
    form.SavedVersion = QStringLiteral("8.4.1");
    donation::CheckAtStart(form);
    EXPECT_TRUE(donation::ReminderDue());
    ProgramAddresses() = Addresses();
    donation::CheckAtStart(form);
    EXPECT_FALSE(donation::ReminderDue());
}

// No placeholder address: the About box shows the site line only for an
// address the packager gave.
TEST_F(WebPagesTest, AboutBoxShowsTheSiteOnlyWithAnAddress) {
    const bool splash = SplashMode;
    SplashMode = false;
    for (const bool russian : {false, true}) {
        RussianEdition = russian;
        ProgramAddresses() = Addresses();
        TAboutForm about;
        about.ShowIt();
        EXPECT_FALSE(about.WWWLabel->isVisible()) << russian;
        EXPECT_FALSE(about.UpdatesLabel->isVisible()) << russian;
        EXPECT_FALSE(about.WWWLabel->text().contains(QStringLiteral("example"))) << russian;

        ProgramAddresses() = Addresses::Parse({QStringLiteral("site = https://example.org/kanji/")});
        about.ShowIt();
        EXPECT_TRUE(about.WWWLabel->isVisible()) << russian;
        EXPECT_TRUE(about.UpdatesLabel->isVisible()) << russian;
        EXPECT_EQ(about.WWWLabel->text(), QStringLiteral("https://example.org/kanji/")) << russian;
        about.hide();
    }
    SplashMode = splash;
}
