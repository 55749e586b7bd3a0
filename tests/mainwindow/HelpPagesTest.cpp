// The help pages shipped in each language folder, and the help frame that
// shows them: every page and anchor the contents, the special documents and
// the help buttons name exists in every folder, and the frame follows the
// page it loads.
#include "data/ProgramState.h"
#include "mainwindow/HelpContents.h"
#include "mainwindow/widgets/help/HelpFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QCoreApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

namespace {
QString readPage(const QString& folder, const QString& file) {
    QFile f(help::HelpDirectory(folder) + file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
bool hasAnchor(const QString& html, const QString& anchor) {
    return html.contains(QStringLiteral("name=\"%1\"").arg(anchor)) || html.contains(QStringLiteral("id=\"%1\"").arg(anchor));
}
}  // namespace

TEST(HelpPages, EveryNamedPageAndAnchorExistsInEachLanguage) {
    const QStringList named = help::AllNamedPages();
    ASSERT_GT(named.size(), 60);
    for (const QString& folder : {QStringLiteral("en"), QStringLiteral("it"), QStringLiteral("ru")}) {
        for (const QString& target : named) {
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            const QString html = readPage(folder, file);
            ASSERT_FALSE(html.isEmpty()) << folder.toStdString() << "/" << file.toStdString();
            EXPECT_TRUE(html.contains(QStringLiteral("<h1>"))) << folder.toStdString() << "/" << file.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(hasAnchor(html, anchor)) << folder.toStdString() << "/" << target.toStdString();
            }
        }
    }
}

// Links between pages point at pages of the same folder (or at web pages).
TEST(HelpPages, LinksInsidePagesResolve) {
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const QString& folder : {QStringLiteral("en"), QStringLiteral("it"), QStringLiteral("ru")}) {
        for (const QString& target : help::AllNamedPages()) {
            const QString html = readPage(folder, target.section(QLatin1Char('#'), 0, 0));
            for (auto m = href.globalMatch(html); m.hasNext();) {
                const QString link = m.next().captured(1);
                if (link.startsWith(QLatin1String("http"))) continue;
                const QString linked = readPage(folder, link.section(QLatin1Char('#'), 0, 0));
                EXPECT_FALSE(linked.isEmpty()) << folder.toStdString() << ": " << link.toStdString();
                const QString anchor = link.section(QLatin1Char('#'), 1);
                if (!anchor.isEmpty()) {
                    EXPECT_TRUE(hasAnchor(linked, anchor)) << link.toStdString();
                }
            }
        }
    }
}

TEST(HelpPages, ContentsTreeShape) {
    const auto items = help::Contents();
    EXPECT_EQ(items.size(), 62u);
    std::vector<bool> seen(62, false);
    for (const auto& i : items) {
        ASSERT_GE(i.number, 0);
        ASSERT_LT(i.number, 62);
        EXPECT_FALSE(seen[size_t(i.number)]) << i.number;
        seen[size_t(i.number)] = true;
    }
    struct Case {
        int item;
        QList<int> parents;
    } cases[] = {{16, {12, 15}}, {13, {12}}, {12, {}}, {24, {23}}, {61, {38}}, {36, {34}}, {44, {40}}};
    for (const Case& c : cases) EXPECT_EQ(help::ParentsOf(c.item), c.parents) << c.item;
    EXPECT_EQ(help::ItemOfPage(QStringLiteral("search.htm#n4")), 16);
    EXPECT_EQ(help::ItemOfPage(QStringLiteral("quick.htm")), -1);
    EXPECT_EQ(help::PageNameOf(QStringLiteral("qrc:/data/help/en/entry.htm#n3")), QStringLiteral("entry.htm#n3"));
    EXPECT_EQ(help::PageNameOf(QStringLiteral("C:\\x\\help\\main.htm")), QStringLiteral("main.htm"));
    EXPECT_TRUE(help::ItemHidden(53, true));
    EXPECT_FALSE(help::ItemHidden(54, true));
    EXPECT_TRUE(help::ItemHidden(54, false));
    EXPECT_TRUE(help::ItemHidden(49, false));
}

class HelpFrameTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

TEST_F(HelpFrameTest, ChapterExpandsItsParentsAndSelectsItsItem) {
    THelpForm f;
    f.resize(900, 600);
    f.FormCreate(LangEnglish, false, false);
    f.show();
    f.ShowChapter(QStringLiteral("search.htm#n4"));
    EXPECT_EQ(f.Tag, 100);
    EXPECT_TRUE(f.TheContents->isVisible());
    EXPECT_EQ(f.HelpComboBox->currentIndex(), 1);
    EXPECT_TRUE(f.contentsItem(12)->isExpanded());
    EXPECT_TRUE(f.contentsItem(15)->isExpanded());
    EXPECT_EQ(f.TheContents->currentItem(), f.contentsItem(16));
    EXPECT_TRUE(f.TheBrowser->toPlainText().contains(QStringLiteral("Number of strokes")));

    // A special page: narrow, its own combo line, no tree item.
    f.Nav(QStringLiteral("quick.htm"));
    EXPECT_EQ(f.Tag, 10);
    EXPECT_EQ(f.HelpComboBox->currentIndex(), 2);
    EXPECT_FALSE(f.TheContents->isVisible());

    // Back to the chapter through the browser's history; the kanji hint of
    // the page left goes first, and so does forward.
    int hintsHidden = 0;
    f.HideKanjiHint = [&hintsHidden] { ++hintsHidden; };
    f.GoBackButton->click();
    EXPECT_EQ(hintsHidden, 1);
    EXPECT_EQ(f.HelpPageName, QStringLiteral("search.htm#n4"));
    EXPECT_EQ(f.Tag, 100);
    f.GoForwardButton->click();
    EXPECT_EQ(hintsHidden, 2);
    EXPECT_EQ(f.HelpPageName, QStringLiteral("quick.htm"));
}

// The contents tree is made when the detailed help first shows it, in the
// language in force then, and follows a later switch of language.
TEST_F(HelpFrameTest, ContentsTreeIsMadeInTheLanguageInForce) {
    const auto captionOf = [](int number, int language) {
        for (const help::ContentsItem& i : help::Contents())
            if (i.number == number) return help::Caption(i.english, i.russian, i.italian, language);
        return QString();
    };
    THelpForm f;
    f.resize(900, 600);
    f.FormCreate(LangEnglish, false, true);
    f.show();
    EXPECT_EQ(f.TheContents, nullptr) << "made before the detailed help shows it";
    f.FormCreate(LangItalian, false, true);  // a switch of language before it is made
    f.ShowChapter(QStringLiteral("search.htm#n4"));
    ASSERT_NE(f.TheContents, nullptr);
    EXPECT_TRUE(f.TheContents->isVisible());
    ASSERT_NE(f.contentsItem(16), nullptr);
    EXPECT_EQ(f.contentsItem(16)->text(0), captionOf(16, LangItalian));
    EXPECT_EQ(f.TheContents->currentItem(), f.contentsItem(16));
    EXPECT_TRUE(f.contentsItem(49)->isHidden()) << "an item only the Russian edition shows";
    f.FormCreate(LangEnglish, false, true);
    EXPECT_EQ(f.contentsItem(16)->text(0), captionOf(16, LangEnglish));
    EXPECT_EQ(f.HelpComboBox->currentIndex(), 1) << "the box's new lines still on the detailed help";
    EXPECT_NE(captionOf(16, LangEnglish), captionOf(16, LangItalian));
}

TEST_F(HelpFrameTest, ComboBoxAndTreeOpenTheirPages) {
    THelpForm f;
    f.resize(900, 600);
    f.FormCreate(LangEnglish, false, false);
    f.show();
    f.HelpComboBox->setCurrentIndex(2);  // quick help
    EXPECT_EQ(f.HelpPageName, QStringLiteral("quick.htm"));
    f.HelpComboBox->setCurrentIndex(0);  // welcome page
    EXPECT_EQ(f.HelpPageName, QStringLiteral("welcome.htm"));
    EXPECT_TRUE(f.WelcomeCheckBox->isVisible());
    f.HelpComboBox->setCurrentIndex(1);  // the detailed help
    EXPECT_EQ(f.HelpPageName, QStringLiteral("main.htm"));
    EXPECT_EQ(f.Tag, 100);
    EXPECT_FALSE(f.WelcomeCheckBox->isVisible());
    f.TheContents->setCurrentItem(f.contentsItem(37));
    EXPECT_EQ(f.HelpPageName, QStringLiteral("phondict.htm"));
    // The sponsorship document is not offered by the English/Italian edition:
    // asking for it keeps the page and the box's line.
    f.ShowIt(5);
    EXPECT_EQ(f.HelpPageName, QStringLiteral("phondict.htm"));
    EXPECT_EQ(f.HelpComboBox->currentIndex(), 1);
}

TEST_F(HelpFrameTest, ChapterBoxOffersOnlyTheEditionsDocuments) {
    struct Case {
        const char* name;
        bool russianEdition;
        bool packaged;
        QList<int> tags;
    } cases[] = {
        {"English/Italian edition", false, false, {1, 0, 10, 6, 2, 3, 4, 11}},
        {"Russian edition", true, false, {1, 0, 10, 6, 2, 3, 4, 5}},
        {"Russian edition, packaged", true, true, {1, 0, 10, 6, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UWPPackage = c.packaged;
        THelpForm f;
        f.resize(900, 600);
        f.FormCreate(c.russianEdition ? LangRussian : LangEnglish, c.russianEdition, false);
        f.show();
        QList<int> tags;
        for (int i = 0; i < f.HelpComboBox->count(); ++i) tags << f.HelpComboBox->itemData(i).toInt();
        EXPECT_EQ(tags, c.tags);
        // Each offered document still selects its own line once a line above
        // it is gone (the sponsorship page too, though it is also a chapter).
        for (int tag : c.tags) {
            if (tag == 0) continue;
            f.ShowIt(tag);
            EXPECT_EQ(f.HelpComboBox->currentData().toInt(), tag) << tag;
        }
    }
    UWPPackage = false;
}

// The Russian edition's sponsorship page is a document of its own, narrow
// on its own line, wherever the frame was; it is also a chapter of the
// Russian contents, read there in the wide detailed help.
TEST_F(HelpFrameTest, SponsorshipPageIsANarrowDocumentAndAChapter) {
    const QString page = QStringLiteral("donations.htm");
    const QString line = QString::fromUtf8("О спонсорской поддержке");
    THelpForm f;
    f.resize(900, 600);
    f.FormCreate(LangRussian, true, false);
    f.show();
    int wideShapes = 0;
    f.ArrangeInWindow = [&wideShapes](bool wide) { wideShapes += wide ? 1 : 0; };
    const auto narrowDocument = [&] {
        EXPECT_EQ(f.HelpPageName, page);
        EXPECT_EQ(f.Tag, 5);
        EXPECT_FALSE(f.wide());
        EXPECT_TRUE(!f.TheContents || !f.TheContents->isVisible());
        EXPECT_EQ(f.HelpComboBox->currentData().toInt(), 5);
        EXPECT_EQ(f.HelpComboBox->currentText(), line);
        EXPECT_TRUE(f.TheBrowser->toPlainText().contains(line));
    };
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"ShowIt from the welcome page", [&] { f.ShowIt(1); }, [&] { f.ShowIt(5); }},
        {"ShowIt from the quick help", [&] { f.ShowIt(10); }, [&] { f.ShowIt(5); }},
        {"ShowIt from the detailed help", [&] { f.ShowChapter(QStringLiteral("search.htm")); }, [&] { f.ShowIt(5); }},
        {"its line of the box", [&] { f.ShowChapter(QStringLiteral("main.htm")); },
         [&] { f.HelpComboBox->setCurrentIndex(f.HelpComboBox->findData(5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        wideShapes = 0;
        c.open();
        narrowDocument();
        EXPECT_EQ(wideShapes, 0) << "never widened on the way";
    }
    // Loaded again by a switch of the interface language (the edition keeps
    // its Russian lines): still the document.
    f.FormCreate(LangEnglish, true, false);
    f.Nav(f.HelpPageName);
    narrowDocument();

    // The contents item of the wide detailed help opens the same page as a chapter.
    f.ShowChapter(QStringLiteral("main.htm"));
    ASSERT_TRUE(f.wide());
    QTreeWidgetItem* item = f.contentsItem(54);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isHidden());
    f.TheContents->setCurrentItem(item);
    EXPECT_EQ(f.HelpPageName, page);
    EXPECT_EQ(f.Tag, 100);
    EXPECT_TRUE(f.wide());
    EXPECT_TRUE(f.TheContents->isVisible());
    EXPECT_EQ(f.TheContents->currentItem(), item);
    EXPECT_EQ(f.HelpComboBox->currentIndex(), 1);
    EXPECT_TRUE(f.TheBrowser->toPlainText().contains(line));
}

TEST_F(HelpFrameTest, EachLanguageShowsItsOwnPages) {
    // The Russian edition speaks Russian here in every interface language;
    // the other edition's pages are Italian with the Italian data, and its
    // captions follow the interface language.
    struct Case {
        const char* name;
        int language;
        bool russianEdition;
        bool italianDatabase;
        const char* heading;
        const char* caption;
        const char* comboLine;
    } cases[] = {
        {"English", LangEnglish, false, false, "Number of strokes", "Search for kanji", "Detailed Help"},
        {"Italian", LangItalian, false, true, "Numero di tratti", "Ricerca per kanji", "Aiuto dettagliato"},
        {"Italian data, English interface", LangEnglish, false, true, "Numero di tratti", "Search for kanji", "Detailed Help"},
        {"Russian", LangRussian, true, false, "Число штрихов", "Поиск иероглифов", "Подробная справка"},
        {"Russian edition, English interface", LangEnglish, true, false, "Число штрихов", "Поиск иероглифов", "Подробная справка"},
        {"Russian edition, Italian interface", LangItalian, true, false, "Число штрихов", "Поиск иероглифов", "Подробная справка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THelpForm f;
        f.resize(900, 600);
        f.FormCreate(c.language, c.russianEdition, c.italianDatabase);
        f.show();
        f.ShowChapter(QStringLiteral("search.htm#n4"));
        EXPECT_TRUE(f.TheBrowser->toPlainText().contains(QString::fromUtf8(c.heading))) << c.heading;
        EXPECT_EQ(f.contentsItem(12)->text(0), QString::fromUtf8(c.caption));
        EXPECT_EQ(f.HelpComboBox->itemText(1), QString::fromUtf8(c.comboLine));
    }
}

TEST_F(HelpFrameTest, UntickingItalianHelpReloadsTheSamePageInEnglish) {
    THelpForm f;
    f.resize(900, 600);
    f.FormCreate(LangItalian, false, true);
    f.show();
    ASSERT_TRUE(f.ItalianHelpCheckBox->isVisible());
    f.ShowChapter(QStringLiteral("entry.htm#n3"));
    EXPECT_TRUE(f.TheBrowser->toPlainText().contains(QStringLiteral("Composti")));
    f.ItalianHelpCheckBox->setChecked(false);
    EXPECT_EQ(f.HelpPageName, QStringLiteral("entry.htm#n3"));
    EXPECT_TRUE(f.TheBrowser->toPlainText().contains(QStringLiteral("Compounds")));
    EXPECT_TRUE(f.TheBrowser->source().toString().contains(QStringLiteral("/en/")));
}

// The welcome caption of a narrow panel takes a smaller font rather than
// lose its end, in a wide one the panel's font; and so whether its text was
// set while the panel was shown or hidden.
TEST_F(HelpFrameTest, WelcomeCaptionFitsThePanelItShowsIn) {
    struct Case {
        const char* what;
        int width;
        int language;
        bool russian;
        bool textSetWhileHidden;
    } cases[] = {
        {"wide, set before the first showing", 900, LangEnglish, false, true},
        {"narrow, set before the first showing", 200, LangEnglish, false, true},
        {"narrow, set while shown", 200, LangRussian, true, false},
        {"narrow, set while hidden again", 200, LangRussian, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THelpForm f;
        f.resize(c.width, 600);
        if (c.textSetWhileHidden) {
            f.show();
            f.hide();
        } else {
            f.show();
        }
        f.FormCreate(c.language, c.russian, false);
        f.show();
        QCheckBox* box = f.WelcomeCheckBox;
        ASSERT_TRUE(box->isVisible());
        const int room = box->width() - box->iconSize().width() - 12;
        const double size = box->font().pointSizeF();
        if (c.width > 500) {
            EXPECT_DOUBLE_EQ(size, f.font().pointSizeF());
        } else {
            EXPECT_LT(size, f.font().pointSizeF()) << "a narrow panel shrinks the caption";
            EXPECT_TRUE(QFontMetrics(box->font()).horizontalAdvance(box->text()) <= room || size <= 6);
            // The largest size that fits: half a point more would not.
            QFont larger = box->font();
            larger.setPointSizeF(size + 0.5);
            EXPECT_GT(QFontMetrics(larger).horizontalAdvance(box->text()), room);
        }
    }
}

// The chapter box shows its longest item whole in each language and panel
// width the help shows in. Narrow: About and WWW stay inside the frame
// (under the box where they do not fit beside it), and the page starts below
// them. Wide: the box and the fold button stand over the contents tree,
// About and WWW under it, and the page starts at the top beside it.
TEST_F(HelpFrameTest, TopRowShowsEveryChapterItemWhole) {
    for (const int language : {LangEnglish, LangRussian, LangItalian})
        for (const bool wideShape : {false, true})
            for (const int width : {300, 344, 420, 669, 900}) {
                SCOPED_TRACE(testing::Message() << language << (wideShape ? " wide " : " narrow ") << width);
                THelpForm f;
                f.resize(width, 600);
                f.FormCreate(language, language == LangRussian, false);
                f.show();
                if (wideShape) f.ShowChapter(QStringLiteral("main.htm"));
                else f.ShowIt(1);
                ASSERT_EQ(f.width(), width);
                const QComboBox* box = f.HelpComboBox;
                for (int i = 0; i < box->count(); ++i)
                    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->itemText(i)) + 30)
                        << box->itemText(i).toStdString();
                // Wide, in a frame as wide as the left and middle columns
                // together: the row stands over the contents tree, About and
                // WWW under it, the page right of it from the top.
                const bool overTree = wideShape && f.TheBrowser->y() == 8;
                if (wideShape && width >= 765) {
                    EXPECT_TRUE(overTree);
                }
                QList<QWidget*> row = {f.GoBackButton, f.GoForwardButton, f.HelpComboBox};
                if (wideShape) row << f.FoldDownButton;
                if (!overTree) row << f.AboutButton << f.WWWButton;
                const QRect tree = wideShape ? f.TheContents->geometry() : QRect();
                for (qsizetype i = 0; i < row.size(); ++i) {
                    EXPECT_FALSE(row[i]->isHidden()) << i;
                    EXPECT_LE(row[i]->geometry().right(), width - 1) << i;
                    if (overTree) {
                        EXPECT_LE(row[i]->geometry().right(), tree.right()) << i;
                        EXPECT_LT(row[i]->geometry().bottom(), tree.top()) << i;
                    } else {
                        EXPECT_LT(row[i]->geometry().bottom(), f.TheBrowser->y()) << i;
                    }
                    for (qsizetype j = i + 1; j < row.size(); ++j)
                        EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry())) << i << " and " << j;
                }
                if (overTree) {
                    for (const QWidget* b : {static_cast<QWidget*>(f.AboutButton), static_cast<QWidget*>(f.WWWButton)}) {
                        EXPECT_GT(b->y(), tree.bottom());
                        EXPECT_LE(b->geometry().bottom(), f.height() - 1);
                        EXPECT_LT(b->geometry().right(), f.TheBrowser->x());
                    }
                    EXPECT_FALSE(f.AboutButton->geometry().intersects(f.WWWButton->geometry()));
                    EXPECT_GT(f.TheBrowser->x(), tree.right());
                }
                EXPECT_GE(f.AboutButton->width(), f.AboutButton->sizeHint().width());
            }
}

// The contents tree shows each caption whole where the frame has the room
// (a third of its width): an unfolded help on a small screen cut the longer
// Russian and Italian captions short.
TEST_F(HelpFrameTest, ContentsTreeShowsItsCaptionsWhole) {
    for (const int language : {LangEnglish, LangRussian, LangItalian})
        for (const int width : {765, 900}) {
            SCOPED_TRACE(testing::Message() << language << " " << width);
            THelpForm f;
            f.resize(width, 560);
            f.FormCreate(language, language == LangRussian, false);
            f.show();
            f.ShowChapter(QStringLiteral("main.htm"));
            f.TheContents->expandAll();
            QCoreApplication::processEvents();
            const QTreeWidget* tree = f.TheContents;
            EXPECT_LE(tree->width(), width / 3);
            EXPECT_LT(tree->geometry().right(), f.TheBrowser->x());
            const QFontMetrics fm = tree->fontMetrics();
            for (QTreeWidgetItemIterator it(f.TheContents); *it; ++it) {
                if ((*it)->isHidden()) continue;
                const QRect r = tree->visualItemRect(*it);
                EXPECT_LE(r.x() + fm.horizontalAdvance((*it)->text(0)), tree->viewport()->width())
                    << (*it)->text(0).toStdString();
            }
        }
}
