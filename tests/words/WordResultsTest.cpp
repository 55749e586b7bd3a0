// The result area of the real word panel on the small Tango table: clicks on
// drawn kanji, one to three columns, plain text, the word menu's clipboard
// commands, the word card and the history arrows.

#include "WordsFixture.h"
#include "common/BoxAnswerer.h"
#include "common/TestSupport.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "mainwindow/widgets/options/BmpOrFontPage.h"
#include "settings/FontTable.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphInk.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordHistoryView.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include "words/PastedText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>

using namespace words;

namespace {

// n copies of a word under numbers of their own from firstNomer on: a list
// long enough for pages, columns and a drawing in progress.
FoundWords copiesOf(const WQType& w, int n, int firstNomer) {
    FoundWords many;
    for (int i = 0; i < n; ++i) {
        many.WQ.push_back(w);
        many.WQ.back().Nomer = firstNomer + i;
        many.WQOrder.push_back(i);
    }
    many.FoundTangoL = n;
    return many;
}

class WordResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSound = DatabaseSound;
        DatabaseSound = true;
        // The panel as the started program has it.
        savedStarted = StartUpDone;
        StartUpDone = true;
        for (int i = 0; i < 4; ++i) {
            savedPoints[i] = KanjiCodePoints[size_t(kKanji[i][0])];
            KanjiCodePoints[size_t(kKanji[i][0])] = kKanji[i][1];
        }
        savedModule = TheDataModule;
        module = std::make_unique<TTheDataModule>();
        module->FDConnection.setDatabasePath(fx.path);
        module->FDConnection.connect(false);
        TheDataModule = module.get();
        panel = std::make_unique<TPhonDict>();
        panel->setDatabase(fx.path, false);
        panel->OpenKanji = [this](int k) { opened.push_back(k); };
        panel->resize(520, 640);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override {
        panel.reset();
        TheDataModule = savedModule;
        DatabaseSound = savedSound;
        StartUpDone = savedStarted;
        for (int i = 0; i < 4; ++i) KanjiCodePoints[size_t(kKanji[i][0])] = savedPoints[i];
    }
    bool searchReading(const char* r) {
        panel->Reading->setText(QString::fromUtf8(r));
        QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
        QTest::mouseClick(panel->SearchButton, Qt::LeftButton);
        if (!spy.wait(15000)) return false;
        panel->Results->finishPage();
        return true;
    }
    QWidget* column(int c) const {
        return panel->Results->findChild<QScrollArea*>(QStringLiteral("EntryBox%1").arg(c))->widget();
    }
    // Centre of the n-th glyph of entry e of the first image, in column 1's coordinates.
    QPoint glyphCentre(int e, int n) const {
        const ResultImage& im = panel->Results->page().images().front();
        const CharArea& a = im.entries[size_t(e)].chars[n];
        return QPoint(int(a.x + a.size / 2), int(im.tops[size_t(e)] + a.y + a.size / 2));
    }

    static constexpr int kKanji[4][2] = {{1419, 0x98DF}, {2160, 0x65E5}, {2598, 0x672C}, {1479, 0x6C34}};
    int savedPoints[4] = {};
    wordsfixture::Db fx;
    std::unique_ptr<TTheDataModule> module;
    TTheDataModule* savedModule = nullptr;
    std::unique_ptr<TPhonDict> panel;
    std::vector<int> opened;
    bool savedSound = false;
    bool savedStarted = false;
};

TEST_F(WordResultsTest, ClicksOnDrawnKanjiOpenThemOrFillTheBox) {
    ASSERT_TRUE(searchReading("taberu"));
    ASSERT_FALSE(panel->Results->page().images().empty());
    QTest::mouseClick(column(1), Qt::LeftButton, Qt::NoModifier, glyphCentre(0, 0));
    EXPECT_EQ(opened, (std::vector<int>{1419}));
    // A kana glyph opens nothing.
    QTest::mouseClick(column(1), Qt::LeftButton, Qt::NoModifier, glyphCentre(0, 1));
    EXPECT_EQ(opened.size(), 1u);
    QTest::mouseClick(column(1), Qt::LeftButton, Qt::ShiftModifier, glyphCentre(0, 0));
    EXPECT_EQ(panel->SbyKR->state().kanji[0], 1419);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(WordResultsTest, CtrlAndCtrlShiftOnAKanjiOpenTheExtraEntries) {
    std::vector<std::pair<int, int>> extra;
    panel->Results->OpenInExtraEntry = [&](int k, int e) { extra.emplace_back(k, e); };
    ASSERT_TRUE(searchReading("taberu"));
    QTest::mouseClick(column(1), Qt::LeftButton, Qt::ControlModifier, glyphCentre(0, 0));
    QTest::mouseClick(column(1), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, glyphCentre(0, 0));
    EXPECT_EQ(extra, (std::vector<std::pair<int, int>>{{1419, 1}, {1419, 2}}));
    EXPECT_TRUE(opened.empty()) << "the main entry is left as it is";
}

TEST_F(WordResultsTest, ALongDragAsksAboutPlainTextInsteadOfOpening) {
    ASSERT_TRUE(searchReading("taberu"));
    const QPoint at = glyphCentre(0, 0);
    QScrollArea* box1 = panel->Results->findChild<QScrollArea*>(QStringLiteral("EntryBox1"));
    const QPoint expectedAt = box1->mapToGlobal(QPoint(box1->width() / 2, 100));
    struct Case {
        int moves;
        bool asked;
    };
    for (const Case c : {Case{19, false}, Case{20, true}}) {
        opened.clear();
        panel->Results->TButton->setChecked(false);
        if (TMessageForm* earlier = LastMessageForm()) earlier->close();
        QTest::mousePress(column(1), Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 0; i < c.moves; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(column(1)->mapToGlobal(at)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(column(1), &move);
        }
        QTest::mouseRelease(column(1), Qt::LeftButton, Qt::NoModifier, at);
        // The program's own box, left open: the click has returned.
        QPointer<TMessageForm> box = LastMessageForm();
        const bool asked = box && box->isVisible() && box->OKButton->property("Tag").toInt() == 24;
        EXPECT_EQ(asked, c.asked) << c.moves;
        if (asked) {
            EXPECT_FALSE(box->IsModal);
            EXPECT_EQ(box->Label1->text(), QStringLiteral("Do you want to switch to rich text mode for selection?"));
            EXPECT_TRUE(box->NoButton->isVisible()) << "a Yes/No question";
            EXPECT_EQ(QPoint(MessagePosX, MessagePosY), expectedAt) << "100 below the first column's top, centred on it";
            QTest::mouseClick(box->NoButton, Qt::LeftButton);
            EXPECT_FALSE(box && box->isVisible());
        }
        EXPECT_FALSE(panel->Results->TButton->isChecked()) << c.moves;
        EXPECT_EQ(opened.size(), c.asked ? 0u : 1u) << c.moves;
    }
}

// The results read the window's state: only a maximised window on a wide
// work area lays the senses of a "_" meaning out beside the headword.
TEST_F(WordResultsTest, AMaximisedWindowOnAWideWorkAreaKeepsTheSensesBeside) {
    const int saved = WorkAreaWidth;
    WordResults* r = panel->Results;
    const struct {
        bool maximised;
        int workArea;
        bool wide;
    } cases[] = {{false, 1600, false}, {true, 1600, true}, {true, 900, false}};
    for (const auto& c : cases) {
        WorkAreaWidth = c.workArea;
        if (c.maximised) panel->window()->showMaximized();
        else panel->window()->showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(r->layoutOptions().wideMaximised, c.wide) << c.maximised << " " << c.workArea;
    }
    panel->window()->showNormal();
    WorkAreaWidth = saved;
}

TEST_F(WordResultsTest, HistoryMovesOverTheKanjiResultsAndBack) {
    QWidget host;
    auto* kanjiPanel = new QWidget(&host);
    kanjiPanel->setGeometry(10, 20, 220, 300);
    host.resize(400, 400);
    host.show();
    WordResults* r = panel->Results;
    ASSERT_TRUE(searchReading("taberu"));
    ASSERT_TRUE(searchReading("mizu"));
    ASSERT_TRUE(r->history().canGoBack());
    // Without the kanji results panel there is nowhere to move to.
    r->HistoryButton->setChecked(true);
    EXPECT_FALSE(r->MoveHistoryArrow->isVisible());
    EXPECT_FALSE(r->LeftArrow->isEnabled()) << "the list stands over the columns";
    r->HistoryButton->setChecked(false);

    r->KanjiResultsPanel = [&]() -> QWidget* { return kanjiPanel; };
    r->HistoryButton->setChecked(true);
    ASSERT_TRUE(r->MoveHistoryArrow->isVisible());
    EXPECT_EQ(r->historyFrame()->parentWidget(), r);
    // The arrow points where the list goes, in a face that draws it: never
    // a missing-glyph box.
    const auto expectArrow = [&](bool right, const char* when) {
        const glyphink::DrawnSymbol a = glyphink::MoveArrow(right);
        EXPECT_EQ(r->MoveHistoryArrow->text(), a.text) << when;
        if (!a.family.isEmpty()) {
            EXPECT_EQ(r->MoveHistoryArrow->font().family(), a.family) << when;
            EXPECT_TRUE(glyphink::FontHasGlyph(a.text.toUcs4().value(0), r->MoveHistoryArrow->font().family())) << when;
        }
    };
    const bool kanjiPanelRight = kanjiPanel->mapToGlobal(kanjiPanel->rect().center()).x() >
                                 r->historyFrame()->mapToGlobal(r->historyFrame()->rect().center()).x();
    expectArrow(kanjiPanelRight, "over the columns");
    QTest::mouseClick(r->MoveHistoryArrow, Qt::LeftButton);
    EXPECT_EQ(r->HistoryPosition, 2);
    expectArrow(!kanjiPanelRight, "over the kanji results");
    EXPECT_EQ(r->historyFrame()->parentWidget(), &host);
    EXPECT_EQ(r->historyFrame()->geometry(), kanjiPanel->geometry());
    EXPECT_TRUE(r->historyFrame()->isVisible());
    // The columns are free again: the arrows and T work beside the list.
    EXPECT_TRUE(r->LeftArrow->isEnabled());
    EXPECT_TRUE(r->TButton->isEnabled());
    // An arrow, and a click on a row's count, re-run beside the open list,
    // and the list shows the new current element.
    struct Paints : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } paints;
    r->HistoryView->installEventFilter(&paints);
    auto rerun = [&](const std::function<void()>& click, int top) {
        QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
        paints.n = 0;
        click();
        ASSERT_TRUE(spy.count() > 0 || spy.wait(15000));
        r->finishPage();
        QApplication::processEvents();
        EXPECT_TRUE(r->historyFrame()->isVisible());
        EXPECT_EQ(r->history().top(), top);
        EXPECT_GT(paints.n, 0) << "the red number stays on the old row";
    };
    rerun([&] { r->LeftArrow->click(); }, 0);
    QRect count;
    for (const WordHistoryView::Cell& c : r->HistoryView->cells())
        if (c.sort == 3 && c.code == 1) count = c.rect;
    ASSERT_FALSE(count.isNull());
    rerun([&] { QTest::mouseClick(r->HistoryView, Qt::LeftButton, Qt::NoModifier, count.center()); }, 1);
    r->HistoryView->removeEventFilter(&paints);
    // Back over the columns the scope gives the list room.
    panel->ScopeExpander->setChecked(true);
    QTest::mouseClick(r->MoveHistoryArrow, Qt::LeftButton);
    EXPECT_EQ(r->HistoryPosition, 1);
    EXPECT_FALSE(panel->ScopeExpander->isChecked());
    EXPECT_EQ(r->historyFrame()->parentWidget(), r);
    EXPECT_FALSE(r->LeftArrow->isEnabled());
    r->HistoryButton->setChecked(false);
    // Layout mode 1 has no room beside the kanji results: the list opens over the columns.
    r->HistoryButton->setChecked(true);
    r->MoveHistory();
    ASSERT_EQ(r->HistoryPosition, 2);
    r->HistoryButton->setChecked(false);
    r->LayoutMode = [] { return 1; };
    r->HistoryButton->setChecked(true);
    EXPECT_EQ(r->HistoryPosition, 1);
    EXPECT_EQ(r->historyFrame()->parentWidget(), r);
    r->HistoryButton->setChecked(false);
    r->LayoutMode = nullptr;
}

// The move arrow is there only outside layout modes 1, 5 and 6; there the
// list cannot be moved at all.
TEST_F(WordResultsTest, TheHistoryMovesOnlyOutsideLayoutModesOneFiveAndSix) {
    QWidget host;
    auto* kanjiPanel = new QWidget(&host);
    kanjiPanel->setGeometry(10, 20, 220, 300);
    host.resize(400, 400);
    host.show();
    WordResults* r = panel->Results;
    ASSERT_TRUE(searchReading("mizu"));
    r->KanjiResultsPanel = [&]() -> QWidget* { return kanjiPanel; };
    int mode = 3;
    r->LayoutMode = [&] { return mode; };
    for (int m : {2, 3, 4, 1, 5, 6}) {
        SCOPED_TRACE(m);
        mode = m;
        const bool moves = m != 1 && m != 5 && m != 6;
        r->HistoryButton->setChecked(true);
        ASSERT_EQ(r->HistoryPosition, 1);
        EXPECT_EQ(r->MoveHistoryArrow->isVisible(), moves);
        r->MoveHistory();
        EXPECT_EQ(r->HistoryPosition, moves ? 2 : 1);
        if (moves) r->MoveHistory();
        r->HistoryButton->setChecked(false);
    }
    r->LayoutMode = nullptr;
}

// Search closes the list lying over the columns whatever it finds; over the
// kanji results the list stays.
TEST_F(WordResultsTest, SearchClosesTheHistoryOverTheColumnsOnly) {
    QWidget host;
    auto* kanjiPanel = new QWidget(&host);
    kanjiPanel->setGeometry(10, 20, 220, 300);
    host.resize(400, 400);
    host.show();
    WordResults* r = panel->Results;
    r->KanjiResultsPanel = [&]() -> QWidget* { return kanjiPanel; };
    ASSERT_TRUE(searchReading("taberu"));
    const struct {
        const char* reading;
        int position;
        bool stays;
    } cases[] = {{"zuzuzu", 1, false}, {"mizu", 1, false}, {"zuzuzu", 2, true}, {"mizu", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reading) + " at " + std::to_string(c.position));
        r->HistoryButton->setChecked(true);
        if (r->HistoryPosition != c.position) QTest::mouseClick(r->MoveHistoryArrow, Qt::LeftButton);
        ASSERT_EQ(r->HistoryPosition, c.position);
        ASSERT_TRUE(searchReading(c.reading));
        EXPECT_EQ(r->HistoryButton->isChecked(), c.stays);
        EXPECT_EQ(r->historyFrame()->isVisible(), c.stays);
        r->HistoryButton->setChecked(false);
    }
}

// A box search with kana finds its words but keeps no history element, and
// its words are not written into the element before it.
TEST_F(WordResultsTest, ABoxSearchWithKanaLeavesTheHistoryAsItWas) {
    WordResults* r = panel->Results;
    ASSERT_TRUE(searchReading("mizu"));
    ASSERT_EQ(r->history().size(), 1);
    const SQHType before = r->history().at(0);
    TWordSearch* box = panel->SbyKR;
    box->SendImageToPositioning(1419);
    QTest::mouseClick(box->Cells, Qt::RightButton, {}, box->cellRect(2).center());
    QTest::keyClicks(box->KanaInput, QStringLiteral("beru"));
    QTest::keyClick(box->KanaInput, Qt::Key_Escape);
    ASSERT_EQ(box->state().kana[1], QStringLiteral("be"));
    ASSERT_TRUE(searchReading(""));
    ASSERT_EQ(panel->LastOutcome.kind, WordSearchOutcome::Kind::Found);
    EXPECT_EQ(r->page().images().front().entries.front().nomer, 150195);
    ASSERT_EQ(r->history().size(), 1);
    EXPECT_EQ(r->history().top(), 0);
    EXPECT_EQ(r->history().at(0).TI, before.TI);
    // The same box without its kana is kept.
    QTest::mouseClick(box->Cells, Qt::LeftButton, {}, box->cellRect(3).center());
    QTest::mouseClick(box->Cells, Qt::LeftButton, {}, box->cellRect(2).center());
    ASSERT_TRUE(box->state().kana[1].isEmpty() && box->state().kana[2].isEmpty());
    ASSERT_TRUE(searchReading(""));
    ASSERT_EQ(r->history().size(), 2);
    EXPECT_EQ(r->history().at(1).K, (std::array<int, 4>{1419, 0, 0, 0}));
}

// The middle button plays the word under it, but not in editor mode.
TEST_F(WordResultsTest, MiddleClickPlaysTheWordOutsideEditorModeOnly) {
    const bool savedEditor = EditorModeOn;
    std::vector<QString> played;
    panel->Results->PlaySound = [&](const QString&, const QString& word) { played.push_back(word); };
    ASSERT_TRUE(searchReading("taberu"));
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        EditorModeOn = editor;
        played.clear();
        QTest::mouseClick(column(1), Qt::MiddleButton, Qt::NoModifier, glyphCentre(0, 1));
        EXPECT_EQ(played, editor ? std::vector<QString>{} : std::vector<QString>{QStringLiteral("食べる")});
        EXPECT_TRUE(opened.empty());
    }
    EditorModeOn = savedEditor;
}

TEST_F(WordResultsTest, WordMenuCopiesAndAddsTheWrittenWord) {
    ASSERT_TRUE(searchReading("taberu"));
    QClipboard* cb = QApplication::clipboard();
    cb->setText(QStringLiteral("x"));
    WordResults* r = panel->Results;
    r->contextAt(0, glyphCentre(0, 1));
    r->CopyOrAddToClipboard(false);
    EXPECT_EQ(cb->text(), QStringLiteral("食べる"));
    r->contextAt(0, glyphCentre(1, 0));
    r->CopyOrAddToClipboard(true);
    EXPECT_EQ(cb->text(), QStringLiteral("食べる") + r->page().textByPosition(0, 1, 20, glyphCentre(1, 0).y(), false));
    EXPECT_EQ(r->webAddress(1), QStringLiteral("https://ja.wikipedia.org/wiki/") +
                                    r->page().textByPosition(0, 1, 20, glyphCentre(1, 0).y(), false));
}

// A right click on a written word pops the word menu up 10 left of and 50
// below the click, as the word card's does.
TEST_F(WordResultsTest, TheWordMenuOpensBelowTheClick) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    for (const QPoint at : {glyphCentre(0, 0), glyphCentre(0, 1), glyphCentre(1, 0)}) {
        SCOPED_TRACE(at.y());
        QTest::mouseClick(column(1), Qt::RightButton, Qt::NoModifier, at);
        ASSERT_TRUE(r->TangoPopupMenu->isVisible());
        EXPECT_EQ(r->TangoPopupMenu->pos(), column(1)->mapToGlobal(at) + QPoint(-10, 50));
        r->TangoPopupMenu->hide();
    }
}

TEST_F(WordResultsTest, WordsOfferedToTheFlashcardGroups) {
    ASSERT_TRUE(searchReading("taberu"));
    struct Offer {
        int nomer;
        QString written;
    };
    std::vector<Offer> offers;
    panel->OfferWordToGroup = [&](int nomer, const QString& written) { offers.push_back({nomer, written}); };
    WordResults* r = panel->Results;
    // The word menu's command on the clicked word, then Alt+click on another:
    // each offers the word as written on the clicked line.
    r->contextAt(0, glyphCentre(0, 0));
    for (QAction* a : r->TangoPopupMenu->actions())
        if (a->objectName() == QLatin1String("AddToDrillGroup")) a->trigger();
    QTest::mouseClick(column(1), Qt::LeftButton, Qt::AltModifier, glyphCentre(1, 0));
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].nomer, 150195);
    EXPECT_EQ(offers[0].written, QStringLiteral("食べる"));
    const QString second = r->page().textByPosition(0, 1, 20, glyphCentre(1, 0).y(), true);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(offers[1].nomer, r->page().word(0, 1)->Nomer);
    EXPECT_EQ(offers[1].written, second);
    // The Alt+click is the word menu's click now.
    EXPECT_EQ(r->webAddress(1), QStringLiteral("https://ja.wikipedia.org/wiki/") + second);
    EXPECT_TRUE(opened.empty());  // Alt+click offers, it does not open the kanji
}

TEST_F(WordResultsTest, OneTwoAndThreeColumns) {
    // Sixty words found: more than the first columns show without scrolling.
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const WQType* w = r->page().word(0, 0);
    ASSERT_NE(w, nullptr);
    FoundWords many = copiesOf(*w, 60, 500000);
    r->showFound(many);
    r->finishPage();
    const int words = r->page().drawn();
    ASSERT_EQ(words, 60);
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("60 words found"));
    // The column buttons: the one of the level shown gives its place to
    // the one-column button.
    QCoreApplication::processEvents();
    EXPECT_FALSE(r->OneColumn->isVisible());
    for (int level : {3, 4, 2}) {
        r->ResizePhonDict(level);
        QCoreApplication::processEvents();
        EXPECT_EQ(r->OneColumn->isVisible(), level != 2) << level;
        EXPECT_EQ(r->TwoColumns->isVisible(), level != 3) << level;
        EXPECT_EQ(r->ThreeColumns->isVisible(), level != 4) << level;
        if (level == 3) {  // between Help and three columns
            EXPECT_GT(r->OneColumn->x(), r->HelpButton->x());
            EXPECT_LT(r->OneColumn->x(), r->ThreeColumns->x());
        }
        if (level == 4) {  // after two columns
            EXPECT_GT(r->OneColumn->x(), r->TwoColumns->x());
        }
        std::set<int> columns;
        int entries = 0;
        for (const ResultImage& im : r->page().images()) {
            columns.insert(im.column);
            entries += int(im.entries.size());
        }
        EXPECT_EQ(entries, words) << level;
        EXPECT_EQ(*columns.rbegin(), level - 1) << level;
        EXPECT_EQ(panel->findChild<QScrollArea*>(QStringLiteral("EntryBox2"))->isVisible(), level > 2);
        EXPECT_EQ(panel->findChild<QScrollArea*>(QStringLiteral("EntryBox3"))->isVisible(), level > 3);
    }
    // Plain text: one column, one line per word.
    r->TButton->click();
    EXPECT_TRUE(r->PTRE->isVisible());
    EXPECT_EQ(r->PTRE->toPlainText().split(QLatin1Char('\n')).size(), words);
    EXPECT_FALSE(r->TwoColumns->isEnabled());
    r->TButton->click();
    EXPECT_FALSE(r->PTRE->isVisible());
}

// The largest bitmap of the general settings bounds the result images: no
// wider than its width in device pixels, and a new image once one passes its
// working height less 500. The history list keeps to the same width.
TEST_F(WordResultsTest, TheLargestBitmapBoundsTheResultImages) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const WQType w = *r->page().word(0, 0);
    FoundWords many = copiesOf(w, 60, 700000);
    const int savedWidth = MaxBitmapWidth, savedLimit = WorkingBitmapHeightLimit;
    const double savedScale = WorkScale;
    struct Case {
        int maxWidth;
        double scale;
        int heightLimit;
        int widest;  // logical pixels; 0: the column's own width
    } cases[] = {{4000, 1.0, 3000, 0}, {250, 1.0, 900, 250}, {500, 2.0, 1200, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxWidth);
        MaxBitmapWidth = c.maxWidth;
        WorkScale = c.scale;
        WorkingBitmapHeightLimit = c.heightLimit;
        r->showFound(many);
        r->finishPage();
        ASSERT_EQ(r->page().drawn(), 60);
        const double column = panel->findChild<QScrollArea*>(QStringLiteral("EntryBox1"))->viewport()->width();
        double entriesHeight = 0;
        for (const ResultImage& im : r->page().images()) {
            if (c.widest > 0) {
                EXPECT_EQ(im.width, c.widest);
            } else {
                EXPECT_GT(im.width, 250);
            }
            EXPECT_LE(im.width, column);
            // Every entry begins before the image passes its limit less 500.
            for (double top : im.tops) EXPECT_LE(top, std::max(WordPage::TopMargin, c.heightLimit - 500.0));
            entriesHeight += im.height;
        }
        // The short limits cut the same list into several images.
        if (entriesHeight > c.heightLimit - 500) {
            EXPECT_GT(r->page().images().size(), 1u);
        }
        r->HistoryButton->setChecked(true);
        if (c.widest > 0) {
            EXPECT_LE(r->HistoryView->width(), c.widest);
        }
        r->HistoryButton->setChecked(false);
    }
    MaxBitmapWidth = savedWidth;
    WorkScale = savedScale;
    WorkingBitmapHeightLimit = savedLimit;
}

// The wheel over the columns or anywhere over the panel scrolls the last
// column, 20 pixels a notch.
TEST_F(WordResultsTest, TheWheelScrollsTheLastColumnTwentyPixelsANotch) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const WQType w = *r->page().word(0, 0);
    FoundWords many = copiesOf(w, 80, 800000);
    r->showFound(many);
    r->finishPage();
    QCoreApplication::processEvents();
    QScrollArea* box = panel->findChild<QScrollArea*>(QStringLiteral("EntryBox1"));
    QScrollBar* sb = box->verticalScrollBar();
    ASSERT_GT(sb->maximum(), 100);
    sb->setValue(0);
    struct Wheel {
        QWidget* over;
        int delta, moved;
    } wheels[] = {{box->viewport(), -240, 40}, {panel.get(), -120, 20}, {box->viewport(), 120, -20}};
    for (const Wheel& wh : wheels) {
        const int before = sb->value();
        QWheelEvent e(QPointF(5, 5), wh.over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, wh.delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(wh.over, &e);
        EXPECT_EQ(sb->value() - before, wh.moved) << wh.over->objectName().toStdString();
    }
}

// Plain text switched on over a search that found nothing: the search in
// force is made again and its words come as plain text.
TEST_F(WordResultsTest, PlainTextAfterNothingFoundShowsTheSearchInForce) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const int words = r->page().drawn();
    ASSERT_GT(words, 0);
    ASSERT_TRUE(searchReading("zuzuzu"));
    ASSERT_EQ(r->page().total(), 0);
    QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
    r->TButton->click();
    ASSERT_TRUE(spy.wait(15000));
    r->finishPage();
    EXPECT_TRUE(r->PTRE->isVisible());
    EXPECT_EQ(r->page().drawn(), words);
    EXPECT_EQ(r->PTRE->toPlainText().split(QLatin1Char('\n')).size(), words);
    r->TButton->click();
}

// A short list (drawn at once, no progress bar) in and out of plain text, the
// layout running between the clicks as it does in the window.
// Before the program has started the T button does nothing.
TEST_F(WordResultsTest, PlainTextOnlyAfterStartUp) {
    ASSERT_TRUE(searchReading("tabemono"));
    WordResults* r = panel->Results;
    StartUpDone = false;
    r->TButton->click();
    EXPECT_FALSE(r->TButton->isChecked());
    EXPECT_FALSE(r->PTRE->isVisible());
    StartUpDone = true;
    r->TButton->click();
    EXPECT_TRUE(r->TButton->isChecked());
    EXPECT_TRUE(r->PTRE->isVisible());
}

TEST_F(WordResultsTest, PlainTextAndBackKeepTheListReadable) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    ASSERT_GT(r->page().drawn(), 0);
    ASSERT_LT(r->page().total(), 30);
    QScrollArea* box = panel->findChild<QScrollArea*>(QStringLiteral("EntryBox1"));
    QCoreApplication::processEvents();
    const int fullWidth = box->viewport()->width();
    r->TButton->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(r->PTRE->isVisible());
    // The translations' font with the Japanese fallback, not the default
    // font, whose own fallback may draw kanji at half the line.
    const QStringList families = r->PTRE->font().families();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.first(), fonttable::resolveFontFamily(PhonTranslationFont.Font.Family));
    const QString fallback = fonttable::japaneseFallbackFamily();
    if (!fallback.isEmpty()) {
        EXPECT_TRUE(families.contains(fallback)) << families.join(u',').toStdString();
    }
    // Back: the column fills its whole box again (laid out while the memo
    // still stood beside it, it kept half the width and cut the words).
    r->TButton->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(r->PTRE->isVisible());
    EXPECT_EQ(box->viewport()->width(), fullWidth);
    EXPECT_EQ(column(1)->width(), fullWidth);
}

// The word card stands over the results it came from: every new drawing of
// them takes it away, not only a new search.
TEST_F(WordResultsTest, EveryRedrawingOfTheResultsHidesTheWordCard) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    FoundWords many = copiesOf(*r->page().word(0, 0), 1200, 600000);
    struct Case {
        const char* path;
        std::function<void()> act;
    } cases[] = {
        {"a new list", [&] { r->showFound(many); }},
        {"T button on", [&] { r->TButton->click(); }},
        {"T button off", [&] { r->TButton->click(); }},
        {"More...", [&] { r->ShowMoreButton->click(); }},
        {"the editor's word picture", [&] { r->DrawSingleWord(*r->page().word(0, 0), QSize(300, 100), nullptr); }},
    };
    r->showFound(many);
    r->finishPage();
    TOneTangoForm* card = r->SingleTango;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (std::string(c.path) == "More...") {
            ASSERT_TRUE(r->ShowMoreButton->isVisible());
        }
        ASSERT_TRUE(card->ShowTango(150195, QPoint(10, 10)));
        ASSERT_TRUE(card->isVisible());
        c.act();
        r->finishPage();
        EXPECT_FALSE(card->isVisible());
    }
    // Kept on top, it stays through a redrawing as through a click.
    card->setKeptOnTop(true);
    ASSERT_TRUE(card->ShowTango(150195, QPoint(10, 10)));
    r->TButton->click();
    r->finishPage();
    EXPECT_TRUE(card->isVisible());
    card->setKeptOnTop(false);
}

TEST_F(WordResultsTest, MoreShowsTheNextPageAndTheCaptionFollows) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    FoundWords many = copiesOf(*r->page().word(0, 0), 1200, 600000);
    r->showFound(many);
    struct Page {
        const char* caption;
        int first;
        bool more;
    } pages[] = {{"First 500 words out of 1200", 600000, true},
                 {"Words 501-1000 out of 1200", 600500, true},
                 {"Last 200 words of 1200", 601000, false}};
    for (const Page& p : pages) {
        r->finishPage();
        EXPECT_EQ(panel->TheCaption->text(), QString::fromUtf8(p.caption));
        EXPECT_EQ(r->page().images().front().entries.front().nomer, p.first);
        EXPECT_EQ(r->ShowMoreButton->isVisible(), p.more);
        if (p.more) r->ShowMoreButton->click();
    }
}

// A page brought by More starts at the top of every column, whichever More
// was clicked: the strip under the last column, reached by scrolling that
// column down, or the button beside the tools.
TEST_F(WordResultsTest, MoreStartsEveryColumnAtTheTop) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    FoundWords many = copiesOf(*r->page().word(0, 0), 1200, 600000);
    r->ResizePhonDict(4);
    auto bar = [&](int c) {
        return panel->findChild<QScrollArea*>(QStringLiteral("EntryBox%1").arg(c))->verticalScrollBar();
    };
    auto columnsMore = [&]() -> QPushButton* {
        for (QPushButton* b : column(3)->findChildren<QPushButton*>())
            if (b->isVisible()) return b;
        return nullptr;
    };
    struct Case {
        const char* more;
        std::function<QPushButton*()> button;
    } cases[] = {{"the last column's strip", columnsMore}, {"the button beside the tools", [&] { return r->ShowMoreButton; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.more);
        r->showFound(many);
        r->finishPage();
        QCoreApplication::processEvents();
        // Every column as far down as it goes; the last one scrolls.
        for (int col = 1; col <= 3; ++col) bar(col)->setValue(bar(col)->maximum());
        ASSERT_GT(bar(3)->value(), 0);
        QCoreApplication::processEvents();
        QPushButton* more = c.button();
        ASSERT_NE(more, nullptr);
        ASSERT_TRUE(more->isVisible());
        QSignalSpy drawn(r, &WordResults::pageFinished);
        QTest::mouseClick(more, Qt::LeftButton);
        ASSERT_TRUE(drawn.wait(15000));
        QCoreApplication::processEvents();
        ASSERT_EQ(r->page().images().front().entries.front().nomer, 600500);
        for (int col = 1; col <= 3; ++col) EXPECT_EQ(bar(col)->value(), 0) << col;
    }
}

// While the history list is out, More is hidden, whether the list lies over
// the columns or over the kanji results; closing the list brings it back
// exactly when there is a next page.
TEST_F(WordResultsTest, TheHistoryListHidesMoreUntilItCloses) {
    QWidget host;
    auto* kanjiPanel = new QWidget(&host);
    kanjiPanel->setGeometry(10, 20, 220, 300);
    host.resize(400, 400);
    host.show();
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    r->KanjiResultsPanel = [&]() -> QWidget* { return kanjiPanel; };
    FoundWords many = copiesOf(*r->page().word(0, 0), 1200, 600000);
    for (int position : {1, 2}) {
        SCOPED_TRACE(position);
        r->showFound(many);
        r->finishPage();
        ASSERT_TRUE(r->ShowMoreButton->isVisible());
        r->HistoryButton->setChecked(true);
        if (r->HistoryPosition != position) QTest::mouseClick(r->MoveHistoryArrow, Qt::LeftButton);
        ASSERT_EQ(r->HistoryPosition, position);
        EXPECT_FALSE(r->ShowMoreButton->isVisible());
        r->HistoryButton->setChecked(false);
        EXPECT_TRUE(r->ShowMoreButton->isVisible());
    }
    // A page drawn while the list lies over the kanji results keeps More
    // away; the list's closing shows it for that page.
    FoundWords few = many;
    few.WQ.resize(10);
    few.WQOrder.resize(10);
    few.FoundTangoL = 10;
    r->showFound(few);
    r->finishPage();
    ASSERT_FALSE(r->ShowMoreButton->isVisible());
    r->HistoryButton->setChecked(true);
    ASSERT_EQ(r->HistoryPosition, 2);
    r->showFound(many);
    r->finishPage();
    EXPECT_FALSE(r->ShowMoreButton->isVisible());
    r->HistoryButton->setChecked(false);
    EXPECT_TRUE(r->ShowMoreButton->isVisible());
    // The last page has no More, and the list does not bring one.
    r->ShowMoreButton->click();
    r->finishPage();
    r->ShowMoreButton->click();
    r->finishPage();
    ASSERT_FALSE(r->ShowMoreButton->isVisible());
    r->HistoryButton->setChecked(true);
    r->HistoryButton->setChecked(false);
    EXPECT_FALSE(r->ShowMoreButton->isVisible());
}

// The history keeps a search as it ran: a reading with a long-vowel mark
// and a meaning in capitals are the plain search again, not a new element.
TEST_F(WordResultsTest, ARepeatDifferingOnlyInCaseOrVowelMarksLeavesOneElement) {
    const struct {
        const char *reading, *meaning, *again, *againMeaning;
        const char *keptReading, *keptMeaning;
    } cases[] = {
        {"", "water", "", "Water", "", "water"},
        {"", " WATER ", "", "water", "", "water"},
        {"ko:", "", "k\xC5\x8D", "", "ko:", ""},
        {"k\xC5\x8D", "", "ko:", "", "ko:", ""},
    };
    WordResults* r = panel->Results;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.again) + "|" + c.againMeaning);
        const int before = r->history().size();
        panel->Meaning->setText(QString::fromUtf8(c.meaning));
        ASSERT_TRUE(searchReading(c.reading));
        ASSERT_EQ(panel->LastOutcome.kind, WordSearchOutcome::Kind::Found);
        ASSERT_EQ(r->history().size(), before + 1);
        panel->Meaning->setText(QString::fromUtf8(c.againMeaning));
        ASSERT_TRUE(searchReading(c.again));
        ASSERT_EQ(panel->LastOutcome.kind, WordSearchOutcome::Kind::Found);
        EXPECT_EQ(r->history().size(), before + 1);
        EXPECT_EQ(r->history().current().Reading, QString::fromUtf8(c.keptReading));
        EXPECT_EQ(r->history().current().Meaning, QString::fromUtf8(c.keptMeaning));
        // Something else in between, so the next case starts a new element.
        panel->Meaning->clear();
        ASSERT_TRUE(searchReading("taberu"));
    }
}

// The words of pasted text are captioned "Direct input" in the interface
// language, again after a language switch; the next search counts its words.
TEST_F(WordResultsTest, PastedWordsAreCaptionedDirectInput) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const WQType w = *r->page().word(0, 0);
    r->showFound(FoundWordsOf(module->FDConnection, {w}, 1, false));
    r->finishPage();
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("Direct input"));
    panel->SwitchLanguage(2);
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("Прямой ввод"));
    panel->SwitchLanguage(3);
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("Parole negli appunti"));
    panel->SwitchLanguage(1);
    ASSERT_TRUE(searchReading("taberu"));
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("3 words found"));
}

// More stands with its right edge under Search's: beside the tools when the
// Kanji => Words box stands beside the boxes, at the end of the caption's own
// line when the panel stacks them; never over the tools.
TEST_F(WordResultsTest, MoreStandsUnderTheRightEdgeOfSearch) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    FoundWords many = copiesOf(*r->page().word(0, 0), 600, 650000);
    r->showFound(many);
    r->finishPage();
    const auto global = [](QWidget* x) { return QRect(x->mapToGlobal(QPoint(0, 0)), x->size()); };
    for (const int width : {900, 360, 900}) {
        SCOPED_TRACE(width);
        panel->resize(width, 640);
        QCoreApplication::processEvents();
        ASSERT_EQ(panel->upperPartSideBySide(), width == 900);
        ASSERT_TRUE(r->ShowMoreButton->isVisible());
        const QRect more = global(r->ShowMoreButton), search = global(panel->SearchButton),
                    tools = global(r->AboveAllButton), caption = global(panel->TheCaption);
        EXPECT_EQ(more.right(), search.right());
        if (width == 900) {
            EXPECT_LT(more.right(), tools.x()) << "beside the tools, not over them";
            EXPECT_NEAR(more.center().y(), tools.center().y(), 4) << "in the tools' row";
        } else {
            EXPECT_NEAR(more.center().y(), caption.center().y(), 2) << "on the caption's line";
            EXPECT_LT(more.bottom(), tools.y());
        }
    }
}

// In a 1600x1000 window the panel is 494 wide: the caption of a large
// search stands whole between the panel's left edge and More, in each
// interface language.
TEST_F(WordResultsTest, TheCaptionIsWholeBesideMore) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    r->showFound(copiesOf(*r->page().word(0, 0), 31370, 650000));
    r->finishPage();
    panel->resize(494, 640);
    const struct {
        int language;
        const char* caption;
    } cases[] = {
        {1, "First 500 words out of 31370"},
        {2, "Первые 500 слов из 31370"},
        {3, "Prime 500 parole di 31370"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        panel->SwitchLanguage(c.language);
        QCoreApplication::processEvents();
        ASSERT_TRUE(panel->upperPartSideBySide());
        ASSERT_EQ(panel->TheCaption->text(), QString::fromUtf8(c.caption));
        ASSERT_TRUE(r->ShowMoreButton->isVisible());
        QLabel* caption = panel->TheCaption;
        const int textEnd = caption->mapTo(panel.get(), caption->contentsRect().topLeft()).x() + caption->margin() +
                            caption->fontMetrics().horizontalAdvance(caption->text());
        EXPECT_LE(textEnd, r->ShowMoreButton->mapTo(panel.get(), QPoint(0, 0)).x());
    }
    panel->SwitchLanguage(1);
}

// The editor's picture of a word stands on the image clear colour and
// carries no speaker icon, though the word list does.
TEST_F(WordResultsTest, TheEditorsWordPictureHasNoSpeakerIcons) {
    WordResults* r = panel->Results;
    const QRgb savedClear = ImageClearColor;
    ImageClearColor = 0xFF2050A0;
    r->SpeakerInPhD = true;
    r->TranscriptionOnSpeaker = false;
    panel->Results->PlaySound = [](const QString&, const QString&) {};
    ASSERT_TRUE(searchReading("taberu"));
    const EntryLayout& listed = panel->Results->page().images().front().entries.front();
    EXPECT_TRUE(std::any_of(listed.hints.begin(), listed.hints.end(), [](const HintArea& h) { return h.speaker; }));
    const WQType w = *panel->Results->page().word(0, 0);
    const QSize size(400, 120);
    const QImage withSpeakers = panel->Results->DrawSingleWord(w, size, nullptr);
    EXPECT_EQ(withSpeakers.pixel(size.width() - 1, size.height() - 1), ImageClearColor);
    // Neither the speaker setting nor "transcription on the speaker" changes it.
    r->SpeakerInPhD = false;
    EXPECT_EQ(panel->Results->DrawSingleWord(w, size, nullptr), withSpeakers);
    r->SpeakerInPhD = r->TranscriptionOnSpeaker = true;
    EXPECT_EQ(panel->Results->DrawSingleWord(w, size, nullptr), withSpeakers);
    ImageClearColor = savedClear;
}

// The arrows, Refresh, T and History wait for something to act on; T and
// Refresh come with the first words shown.
TEST_F(WordResultsTest, ToolsThatNeedAnOutputStartDisabled) {
    WordResults* r = panel->Results;
    QToolButton* refresh = panel->findChild<QToolButton*>(QStringLiteral("RefreshButton"));
    ASSERT_NE(refresh, nullptr);
    for (QToolButton* b : {r->LeftArrow, r->RightArrow, refresh, r->TButton, r->HistoryButton})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    r->PressPlainTextButton();
    EXPECT_FALSE(r->TButton->isChecked());
    ASSERT_TRUE(searchReading("taberu"));
    EXPECT_TRUE(r->TButton->isEnabled());
    EXPECT_TRUE(refresh->isEnabled());
}

// The list over the columns disables the two- and three-column buttons as
// it does T: they then look as disabled as T does, and usable again when the
// list goes.
TEST_F(WordResultsTest, TheColumnButtonsLookDisabledUnderTheListAsTDoes) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    QCoreApplication::processEvents();
    // The darkest grey the button draws: its picture or its letter.
    auto darkest = [](QToolButton* b) {
        const QImage im = b->grab().toImage();
        int d = 255;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) d = std::min(d, qGray(im.pixel(x, y)));
        return d;
    };
    const int twoUsable = darkest(r->TwoColumns), threeUsable = darkest(r->ThreeColumns), tUsable = darkest(r->TButton);
    r->HistoryButton->setChecked(true);
    ASSERT_EQ(r->HistoryPosition, 1);
    QCoreApplication::processEvents();
    ASSERT_FALSE(r->TwoColumns->isEnabled());
    ASSERT_FALSE(r->ThreeColumns->isEnabled());
    ASSERT_FALSE(r->TButton->isEnabled());
    const int tDisabled = darkest(r->TButton);
    ASSERT_GT(tDisabled, tUsable + 60) << "T is drawn greyed";
    for (QToolButton* b : {r->TwoColumns, r->ThreeColumns}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_NEAR(darkest(b), tDisabled, 24);
    }
    r->HistoryButton->setChecked(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(darkest(r->TwoColumns), twoUsable);
    EXPECT_EQ(darkest(r->ThreeColumns), threeUsable);
    EXPECT_LT(twoUsable, tDisabled - 60);
}

// While a page is drawn only Stop answers: the tool buttons are laid off
// under the hourglass and come back as they were.
TEST_F(WordResultsTest, ToolButtonsRestWhileAPageIsDrawn) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const QList<QToolButton*> tools = r->findChild<QWidget*>(QStringLiteral("ButtonsLayout"))->findChildren<QToolButton*>();
    ASSERT_GE(tools.size(), 10);  // with the panel's Refresh and Options
    std::map<QString, bool> before;
    for (QToolButton* b : tools) before[b->objectName()] = b->isEnabled();
    ASSERT_TRUE(r->TButton->isEnabled());
    FoundWords many = copiesOf(*r->page().word(0, 0), 300, 700000);
    r->showFound(many);
    ASSERT_FALSE(r->page().finished());
    for (QToolButton* b : tools) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(r->StopButton->isEnabled());
    EXPECT_EQ(r->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(column(1)->cursor().shape(), Qt::WaitCursor);
    r->finishPage();
    for (QToolButton* b : tools) EXPECT_EQ(b->isEnabled(), before[b->objectName()]) << b->objectName().toStdString();
    EXPECT_NE(r->cursor().shape(), Qt::WaitCursor);
    // A page dropped half drawn gives them back too.
    r->showFound(many);
    r->clearResults();
    EXPECT_TRUE(r->TButton->isEnabled());
    EXPECT_NE(r->cursor().shape(), Qt::WaitCursor);
}

TEST_F(WordResultsTest, StopEndsThePageBetweenSlicesAndANewSearchReplacesIt) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    FoundWords many = copiesOf(*r->page().word(0, 0), 300, 700000);
    r->showFound(many);  // the first slice is laid out at once, the rest on the event loop
    const int first = r->page().drawn();
    ASSERT_GT(first, 0);
    ASSERT_LT(first, 300);
    EXPECT_TRUE(r->StopButton->isVisible());
    r->StopButton->click();
    QTest::qWait(50);
    EXPECT_EQ(r->page().drawn(), first);
    EXPECT_EQ(panel->TheCaption->text(),
              QStringLiteral("First %1 words out of 300  (output stopped)").arg(first));
    EXPECT_FALSE(r->StopButton->isVisible());
    // A new output while one is being laid out: the old slices do nothing more.
    r->showFound(many);
    FoundWords few;
    few.WQ.push_back(many.WQ.front());
    few.WQOrder.push_back(0);
    few.FoundTangoL = 1;
    r->showFound(few);
    QTest::qWait(50);
    EXPECT_EQ(r->page().drawn(), 1);
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("1 word found"));
}

// The page reads the words the panel found, kept once; a list handed over
// as a copy stays the page's own.
TEST_F(WordResultsTest, ThePageReadsThePanelsWordsAndACopyIsItsOwn) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const WQType* w = r->page().word(0, 0);
    ASSERT_NE(w, nullptr);
    const std::vector<WQType>& found = panel->Found.WQ;
    EXPECT_TRUE(w >= found.data() && w < found.data() + found.size());
    const int nomer = w->Nomer;
    // The panel's list emptied under the page (as before it is filled anew
    // and shown): no word at all rather than one past the list.
    panel->Found = {};
    EXPECT_EQ(r->page().word(0, 0), nullptr);

    FoundWords copy;
    WQType one;
    one.Nomer = nomer;
    one.Kana = one.Reading = QStringLiteral("taberu");
    one.Meaning = QStringLiteral("to eat");
    copy.WQ.push_back(one);
    copy.WQOrder.push_back(0);
    copy.FoundTangoL = 1;
    r->showFound(copy);
    r->finishPage();
    copy = {};
    ASSERT_NE(r->page().word(0, 0), nullptr);
    EXPECT_EQ(r->page().word(0, 0)->Nomer, nomer);
    EXPECT_EQ(panel->TheCaption->text(), QStringLiteral("1 word found"));
}

TEST_F(WordResultsTest, WordCardShowsAWordAndItsKanjiOpen) {
    TOneTangoForm* card = panel->Results->SingleTango;
    EXPECT_FALSE(card->ShowTango(999999, QPoint(10, 10)));
    ASSERT_TRUE(card->ShowTango(150195, QPoint(10, 10)));
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(card->layout().plain.contains(QStringLiteral("to eat")));
    const CharArea& a = card->layout().chars.front();
    card->clickAt(QPointF(a.x + a.size / 2, 5 + a.y + a.size / 2), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(opened, (std::vector<int>{1419}));
    // A click in the results hides it unless it is kept on top.
    card->setKeptOnTop(true);
    card->HideSingleTango();
    EXPECT_TRUE(card->isVisible());
    card->setKeptOnTop(false);
    card->HideSingleTango();
    EXPECT_FALSE(card->isVisible());
}

// The card draws a section 2 word with its samples, read from the
// dictionary's own table as the results read them, on the section's colour.
TEST_F(WordResultsTest, WordCardDrawsTheSamplesOfASecondSectionWord) {
    db::Statement ins(module->FDConnection,
                      QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,Meaning,MN,"
                                     "Utility,Yo,Hyphens) values (?,?,?,?,0,0,0,'','x',?,?,10,'',?)"));
    struct R {
        int nomer, section, anchor, k1;
        const char* meaning;
        int mn;
        const char* hyphens;
    } rows[] = {
        {300001, 2, 0, 2160, "&alpha sense&beta sense", 0, ""},
        {300010, 8, 300001, 2598, "sample of beta", 2, "1"},
        {300011, 8, 300001, 1479, "sample of alpha", 1, ""},
    };
    for (const R& r : rows) {
        ins.reset();
        ins.bind(1, r.nomer).bind(2, r.section).bind(3, r.anchor).bind(4, r.k1).bind(5, QString::fromUtf8(r.meaning));
        ins.bind(6, r.mn).bind(7, QString::fromUtf8(r.hyphens));
        ins.run();
    }
    TOneTangoForm* card = panel->Results->SingleTango;
    // A picture even while the results show plain text.
    panel->Results->setPlainText(true);
    ASSERT_TRUE(card->ShowTango(300001, QPoint(10, 10)));
    panel->Results->setPlainText(false);
    const EntryLayout& e = card->layout();
    const QStringList order{"alpha sense", "sample of alpha", "beta sense", "sample of beta"};
    qsizetype at = -1;
    for (const QString& text : order) {
        const qsizetype next = e.plain.indexOf(text, at + 1);
        EXPECT_GT(next, at) << text.toStdString() << " in " << e.plain.toStdString();
        at = next;
    }
    int strokes = 0;
    for (const DrawItem& it : e.items)
        if (it.kind == DrawItem::Line) ++strokes;
    EXPECT_EQ(strokes, 4);  // the rhomb of the marked sample
    // Its writing's kanji open their entries as the word's do.
    const CharArea* sampleKanji = nullptr;
    for (const CharArea& a : e.chars)
        if (a.isKanji && a.code == 1479) sampleKanji = &a;
    ASSERT_NE(sampleKanji, nullptr);
    card->clickAt(QPointF(sampleKanji->x + sampleKanji->size / 2, 5 + sampleKanji->y + sampleKanji->size / 2),
                  Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(opened, (std::vector<int>{1479}));
    // Drawn on the second section's colour, taller than the word alone.
    const QImage shot = card->grab().toImage();
    EXPECT_EQ(shot.pixel(card->width() / 2, card->height() - 4) & 0xFFFFFF, 0xD8E0FFu);
    EXPECT_GT(e.height, 3 * e.chars.front().size);
}

// A list that holds a second-section word and a sample of it draws the
// sample's row on the second section's colour too, under one banner.
TEST_F(WordResultsTest, ASampleFoundAfterASecondSectionWordKeepsItsColour) {
    db::Statement ins(module->FDConnection,
                      QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,Meaning,MN,"
                                     "Utility,Yo,Hyphens) values (?,?,?,1479,0,0,0,'','x',?,0,10,'','')"));
    const struct {
        int nomer, section, anchor;
        const char* meaning;
    } rows[] = {
        {300001, 2, 0, "brook (second section)"},
        {500001, 8, 300001, "a sample brook"},
    };
    for (const auto& r : rows) {
        ins.reset();
        ins.bind(1, r.nomer).bind(2, r.section).bind(3, r.anchor).bind(4, QString::fromUtf8(r.meaning));
        ins.run();
    }
    // The list as a search finds them: the section's word, then its sample.
    FoundWords fw;
    for (const auto& r : rows) {
        WQType w;
        w.Nomer = r.nomer;
        w.Section = r.section;
        w.Anchor = r.anchor;
        w.K = {1479, 0, 0, 0};
        w.Reading = QStringLiteral("x");
        w.Meaning = QString::fromUtf8(r.meaning);
        fw.WQOrder.push_back(int(fw.WQ.size()));
        fw.WQ.push_back(w);
    }
    fw.FoundTangoL = 2;
    panel->Results->showFound(fw);
    panel->Results->finishPage();
    QApplication::processEvents();
    const auto& ims = panel->Results->page().images();
    ASSERT_EQ(ims.size(), 2u);
    EXPECT_TRUE(ims[0].banner);
    EXPECT_FALSE(ims[1].banner);
    ASSERT_EQ(ims[1].entries.size(), 1u);
    EXPECT_EQ(panel->Results->page().word(1, 0)->Nomer, 500001);
    // The sample's row, right of its text, painted as the word's row above it.
    QWidget* col = column(1);
    const QImage shot = col->grab().toImage();
    const int x = col->width() - 3;
    const int wordRow = int(ims[0].height) - 3;
    const int sampleRow = int(ims[0].height + ims[1].height / 2);
    EXPECT_EQ(shot.pixel(x, wordRow) & 0xFFFFFF, 0xD8E0FFu);
    EXPECT_EQ(shot.pixel(x, sampleRow) & 0xFFFFFF, 0xD8E0FFu);
}

// The word menu of a word with samples reads the line under the pointer:
// the headword, or the sample row there, on the card as in the results;
// the card opens it on a kanji only. A sample is spoken as written.
TEST_F(WordResultsTest, TheWordMenuReadsTheHeadwordOrTheSampleUnderThePointer) {
    db::Statement ins(module->FDConnection,
                      QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,Meaning,MN,"
                                     "Utility,Yo,Hyphens) values (?,?,?,?,?,0,0,?,'x',?,?,10,'','')"));
    struct R {
        int nomer, section, anchor, k1, k2;
        const char* kana;
        const char* meaning;
        int mn;
    } rows[] = {
        {300001, 2, 0, 2160, 0, "", "&alpha sense&beta sense", 0},
        {300010, 8, 300001, 2598, 1479, "", "sample of alpha", 1},
        {300011, 8, 300001, 0, 0, "0^ko:", "kana sample of beta", 2},
    };
    for (const R& r : rows) {
        ins.reset();
        ins.bind(1, r.nomer).bind(2, r.section).bind(3, r.anchor).bind(4, r.k1).bind(5, r.k2);
        ins.bind(6, QString::fromUtf8(r.kana)).bind(7, QString::fromUtf8(r.meaning)).bind(8, r.mn);
        ins.run();
    }
    const int savedDevice = ThisDeviceIsTabletPC;
    ThisDeviceIsTabletPC = 2;  // a mouse: the right button is its own
    WordResults* r = panel->Results;
    std::vector<QString> spoken;
    r->PlaySound = [&](const QString&, const QString& word) { spoken.push_back(word); };
    QAction* play = r->TangoPopupMenu->findChild<QAction*>(QStringLiteral("PlaySound"));
    ASSERT_NE(play, nullptr);
    QClipboard* cb = QApplication::clipboard();
    TOneTangoForm* card = r->SingleTango;
    ASSERT_TRUE(card->ShowTango(300001, QPoint(10, 10)));
    WQType w;
    w.Section = 2;
    w.Nomer = 300001;
    w.K = {2160, 0, 0, 0};
    w.Reading = QStringLiteral("x");
    w.Meaning = QStringLiteral("&alpha sense&beta sense");
    FoundWords fw;
    fw.WQ.push_back(w);
    fw.WQOrder.push_back(0);
    fw.FoundTangoL = 1;
    r->showFound(fw);
    r->finishPage();
    ASSERT_FALSE(r->page().images().empty());
    const double top = r->page().images().front().tops.front();
    const EntryLayout& inResults = r->page().images().front().entries.front();
    const struct {
        const char* name;
        int code;  // the glyph clicked: a kanji number, or a kana's code point
        const char* word;
        bool first;  // the entry's headword
    } cases[] = {
        {"the headword", 2160, "日", true},
        {"a sample's second kanji", 1479, "本水", false},
        {"a kana sample", 0x30B3, "コー", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString word = QString::fromUtf8(c.word);
        const auto glyphOf = [&](const EntryLayout& e) {
            for (const CharArea& a : e.chars)
                if (a.code == c.code) return QPointF(a.x + a.size / 2, a.y + a.size / 2);
            return QPointF(-1, -1);
        };
        const QPointF onCard = glyphOf(card->layout()) + QPointF(0, 5);
        const QPointF inList = glyphOf(inResults) + QPointF(0, top);
        ASSERT_GE(onCard.x(), 0);
        ASSERT_GE(inList.x(), 0);
        EXPECT_EQ(card->TextByPosition(onCard, false), word);
        EXPECT_EQ(r->page().textByPosition(0, 0, inList.x(), inList.y(), false), word);
        // The card's right click: a kanji opens the menu, a kana does not.
        r->TangoPopupMenu->hide();
        card->clickAt(onCard, Qt::RightButton, Qt::NoModifier);
        const bool onKanji = c.code < 0x3000;
        EXPECT_EQ(r->TangoPopupMenu->isVisible(), onKanji);
        r->TangoPopupMenu->hide();
        if (onKanji) {
            r->CopyOrAddToClipboard(false);
            EXPECT_EQ(cb->text(), word);
            EXPECT_EQ(r->webAddress(1), QStringLiteral("https://ja.wikipedia.org/wiki/") + word);
            spoken.clear();
            play->trigger();
            EXPECT_EQ(spoken, std::vector<QString>{word});
            EXPECT_EQ(r->ClickedWordIsFirstInEntry, c.first);
        }
        // The results' menu on the same glyph.
        r->contextAt(0, inList);
        r->CopyOrAddToClipboard(false);
        EXPECT_EQ(cb->text(), word);
        play->trigger();
        EXPECT_EQ(r->ClickedWordIsFirstInEntry, c.first);
    }
    ThisDeviceIsTabletPC = savedDevice;
}

// On a tablet every button on the card is the finger's left click; with a
// mouse only the left button opens the kanji.
TEST_F(WordResultsTest, OnATabletAnyButtonOnTheCardOpensItsKanji) {
    const int saved = ThisDeviceIsTabletPC;
    TOneTangoForm* card = panel->Results->SingleTango;
    ASSERT_TRUE(card->ShowTango(150195, QPoint(10, 10)));
    const CharArea& a = card->layout().chars.front();
    const QPointF at(a.x + a.size / 2, 5 + a.y + a.size / 2);
    struct C {
        int device;  // 1 a tablet, 2 a computer with a mouse
        Qt::MouseButton button;
        bool opens;
    } cases[] = {{2, Qt::LeftButton, true}, {2, Qt::MiddleButton, false}, {1, Qt::RightButton, true}, {1, Qt::MiddleButton, true}};
    for (const C& c : cases) {
        SCOPED_TRACE(c.device * 100 + int(c.button));
        opened.clear();
        ThisDeviceIsTabletPC = c.device;
        card->clickAt(at, c.button, Qt::NoModifier);
        EXPECT_EQ(opened, c.opens ? std::vector<int>{1419} : std::vector<int>{});
    }
    ThisDeviceIsTabletPC = saved;
}

TEST_F(WordResultsTest, HistoryArrowsRerunWithoutNewElements) {
    WordResults* r = panel->Results;
    EXPECT_FALSE(r->LeftArrow->isEnabled());
    ASSERT_TRUE(searchReading("taberu"));
    ASSERT_TRUE(searchReading("mizu"));
    ASSERT_TRUE(searchReading("zuzuzu"));  // nothing found: no element
    ASSERT_EQ(r->history().size(), 2);
    EXPECT_GT(r->history().at(0).TI[0], 0);  // the first words were recorded
    ASSERT_TRUE(r->LeftArrow->isEnabled());
    QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
    r->LeftArrow->click();
    ASSERT_TRUE(spy.wait(15000));
    r->finishPage();
    EXPECT_EQ(panel->Reading->text(), QStringLiteral("taberu"));
    EXPECT_EQ(r->history().size(), 2);
    EXPECT_EQ(r->history().top(), 0);
    EXPECT_EQ(r->page().images().front().entries.front().nomer, 150195);
    EXPECT_FALSE(r->LeftArrow->isEnabled());
    EXPECT_TRUE(r->RightArrow->isEnabled());
    // The list: one row per element, the cross removes one.
    r->HistoryButton->click();
    r->HistoryView->resize(500, 300);
    r->HistoryView->repaint();
    int rows = 0;
    QRect cross;
    for (const WordHistoryView::Cell& c : r->HistoryView->cells())
        if (c.sort == 5) {
            ++rows;
            if (c.code == 1) cross = c.rect;
        }
    EXPECT_EQ(rows, 2);
    QTest::mouseClick(r->HistoryView, Qt::LeftButton, Qt::NoModifier, cross.center());
    EXPECT_EQ(r->history().size(), 1);
}

// The history's kanji follow the glyph choice of the compound-search display
// (and no other): from the sheets, the sheet's 24-pixel glyph 5 inside the
// cell; from the font, a glyph centred 3 inside it.
TEST_F(WordResultsTest, HistoryKanjiAreDrawnAsTheCompoundSearchDrawsThem) {
    WordResults* r = panel->Results;
    SQHType& q = r->history().beginSearch();
    q.K = {2160, 0, 0, 0};
    r->history().finishSearch(1);
    r->HistoryView->Changed();
    r->HistoryButton->click();
    r->HistoryView->resize(500, 300);
    const auto savedBoF = BoF;
    // The sheet's glyph on the cell's ground, drawn on its own.
    QImage sheetGlyph(24, 24, QImage::Format_ARGB32_Premultiplied);
    sheetGlyph.fill(QColor(0xF2, 0xF2, 0xF2));
    {
        ImageSurface s(24, 24);
        s.Bitmap = sheetGlyph;
        {
            SceneGuard scene(s);
            DrawGlyph24FromAtlas(s, 2160, 0, 0, 0xFF000000);
        }
        sheetGlyph = s.Bitmap;
    }
    const struct {
        const char* name;
        int source, others;  // entry 4 of BoF, and every other entry
        int inset;
    } cases[] = {
        {"sheets", GlyphSourceSheets, GlyphSourceFont, 5},
        {"font", GlyphSourceFont, GlyphSourceSheets, 3},
    };
    QImage shots[2];
    for (int n = 0; n < 2; ++n) {
        const auto& c = cases[n];
        SCOPED_TRACE(c.name);
        BoF.fill(c.others);
        BoF[4] = c.source;
        r->HistoryView->repaint();
        QRect cell;
        for (const WordHistoryView::Cell& hc : r->HistoryView->cells())
            if (hc.sort == 1 && hc.code == 2160) cell = hc.rect.adjusted(-3, -3, 3, 3);
        ASSERT_EQ(cell.size(), QSize(34, 34));
        const QImage shot = r->HistoryView->grab(cell).toImage().convertToFormat(QImage::Format_ARGB32);
        shots[n] = shot;
        QRect ink;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 100) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), c.inset);
        EXPECT_GE(ink.top(), c.inset);
        EXPECT_LE(ink.right(), 33 - c.inset);
        EXPECT_LE(ink.bottom(), 33 - c.inset);
        EXPECT_LE(std::abs(ink.center().x() - 17), 2);
        EXPECT_LE(std::abs(ink.center().y() - 17), 2);
        if (c.source == GlyphSourceSheets) {
            int differing = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    const QRgb a = shot.pixel(5 + x, 5 + y), b = sheetGlyph.pixel(x, y);
                    if (std::abs(qGray(a) - qGray(b)) > 3) ++differing;
                }
            EXPECT_EQ(differing, 0) << "the sheet's cell, 5 inside";
        }
    }
    EXPECT_NE(shots[0], shots[1]) << "the choice shows";
    BoF = savedBoF;
}

// A bitmap choice clicked on the "TT or bitmap" page reaches the results
// through its own row only: "Phonetic dictionary" draws the words' kanji from
// the 24-pixel sheets, "Phonetic dictionary (links)" the kanji of a linked
// word and of the samples under a sense from the 16-pixel ones; a choice in
// any other row leaves them all in the font.
TEST_F(WordResultsTest, ThePhoneticDictionaryRowsOfTheBitmapPageChooseTheResultsGlyphs) {
    db::Statement ins(module->FDConnection,
                      QStringLiteral("insert into Tango (Nomer,Section,Anchor,K1,K2,K3,K4,Kana,Reading,Meaning,MN,"
                                     "Utility,Yo,Hyphens) values (?,?,?,?,0,0,0,?,?,?,?,10,'','')"));
    struct R {
        int nomer, section, anchor, k1;
        const char* kana;
        const char* reading;
        const char* meaning;
        int mn;
    } rows[] = {
        {300001, 2, 0, 2160, "", "hi", "(n) day ^^2183842", 0},
        {300010, 8, 300001, 1479, "1umi", "mizuumi", "lake", 1},
    };
    for (const R& row : rows) {
        ins.reset();
        ins.bind(1, row.nomer).bind(2, row.section).bind(3, row.anchor).bind(4, row.k1);
        ins.bind(5, QString::fromUtf8(row.kana)).bind(6, QString::fromUtf8(row.reading));
        ins.bind(7, QString::fromUtf8(row.meaning)).bind(8, row.mn);
        ins.run();
    }
    WordResults* r = panel->Results;
    WQType w;
    ASSERT_TRUE(r->lookup && r->lookup(300001, w));
    FoundWords fw;
    fw.WQ.push_back(w);
    fw.WQOrder.push_back(0);
    fw.FoundTangoL = 1;
    const auto restore = qScopeGuard([savedBoF = BoF, savedLanguage = InterfaceLanguage] {
        BoF = savedBoF;
        InterfaceLanguage = savedLanguage;
    });
    InterfaceLanguage = 1;
    QString stored = QStringLiteral("0000000000");
    TBmpOrFontPage page(&stored);
    for (int row = 0; row < BmpOrFontContextCount; ++row) {
        page.ShowEverything();  // the stored choices again: fonts everywhere
        const QString name = page.TheLabel[size_t(row)]->text();
        SCOPED_TRACE(name.toStdString());
        QTest::mouseClick(page.BmpGlyph[size_t(row)], Qt::LeftButton);
        const int word = name == QLatin1String("Phonetic dictionary") ? 24 : 0;
        const int links = name == QLatin1String("Phonetic dictionary (links)") ? 16 : 0;
        r->showFound(fw);
        r->finishPage();
        ASSERT_FALSE(r->page().images().empty());
        // The headword (日), the linked word (日本), the sample (水うみ).
        QList<const DrawItem*> glyphs;
        for (const DrawItem& it : r->page().images().front().entries.front().items)
            if (it.kind == DrawItem::Glyph) glyphs << &it;
        ASSERT_EQ(glyphs.size(), 4);
        const int numbers[] = {2160, 2160, 2598, 1479};
        const int cells[] = {word, links, links, links};
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i]->sheetCell, cells[i]) << i;
            if (cells[i]) { EXPECT_EQ(glyphs[i]->number, numbers[i]) << i; }  // the sheets' cell of that kanji
        }
    }
    EXPECT_EQ(stored, QStringLiteral("0000000000")) << "clicks are not saved";
}

// Deleting elements from the list down to none: the current one follows the
// deletions, the top row is always the newest element left, and an empty
// list draws no row and no page link to click.
TEST_F(WordResultsTest, DeletingEveryElementLeavesNoRowsAndNoLinks) {
    WordResults* r = panel->Results;
    for (const char* reading : {"taberu", "mizu", "hon"}) {
        r->history().beginSearch().Reading = QString::fromUtf8(reading);
        r->history().finishSearch(1);
    }
    ASSERT_EQ(r->history().top(), 2);
    r->HistoryView->Changed();  // the list's own hook sets the buttons
    r->HistoryButton->click();
    ASSERT_TRUE(r->HistoryButton->isChecked());
    r->HistoryView->resize(500, 300);
    const struct Step {
        int deleted;
        int top;    // the current element afterwards
        int rows;   // = the elements left, all on one page
    } steps[] = {{1, 1, 2}, {1, 0, 1}, {0, -1, 0}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.deleted * 10 + st.rows);
        r->HistoryView->repaint();
        QRect cross;
        for (const WordHistoryView::Cell& c : r->HistoryView->cells())
            if (c.sort == 5 && c.code == st.deleted) cross = c.rect;
        ASSERT_FALSE(cross.isNull());
        QTest::mouseClick(r->HistoryView, Qt::LeftButton, Qt::NoModifier, cross.center());
        r->HistoryView->repaint();
        EXPECT_EQ(r->history().size(), st.rows);
        EXPECT_EQ(r->history().top(), st.top);
        EXPECT_EQ(r->HistoryView->firstShown(), st.rows - 1) << "the newest element left heads the list";
        int rows = 0, links = 0;
        for (const WordHistoryView::Cell& c : r->HistoryView->cells()) {
            rows += c.sort == 4;
            links += c.sort == 7;
        }
        EXPECT_EQ(rows, st.rows);
        EXPECT_EQ(links, 0) << "every element left is on the page";
    }
    EXPECT_TRUE(r->HistoryButton->isEnabled()) << "the pressed button can still close the empty list";
    EXPECT_FALSE(r->LeftArrow->isEnabled());
    EXPECT_FALSE(r->RightArrow->isEnabled());
    r->HistoryButton->click();
    EXPECT_FALSE(r->HistoryButton->isEnabled());
}

// An arrow puts an element back into the Kanji => Words box as it was
// searched: radicals into their own cells, the radical mode, the tail length
// and "&&" pressed for a joined search even when the user released it.
TEST_F(WordResultsTest, AnArrowRestoresTheBoxAsTheElementWasSearched) {
    WordResults* r = panel->Results;
    struct Case {
        const char* name;
        const char* reading;
        std::array<int, 4> kanji;
        std::array<std::array<int, 4>, 4> radicals;
        int mode;  // 0 only, 1 tails
    } cases[] = {
        {"radicals in cells 1 and 2", "", {}, {{{75, 0, 0, 0}, {48, 0, 0, 0}}}, 0},
        {"radicals in tails mode", "", {}, {{{75, 48, 0, 0}, {0, 0, 0, 0}, {85, 0, 0, 0}}}, 1},
        {"kanji in tails mode, length 5", "", {1419, 0, 0, 0}, {{{}, {}, {}, {0, 0, 0, 5}}}, 1},
        {"reading joined with a kanji", "taberu", {1419, 0, 0, 0}, {}, 0},
    };
    panel->SetByHand = false;
    // The fixture has no unfolded-radical table: a radical search fails with
    // its box, answered here; the test is about the box the arrow restores.
    testsupport::BoxAnswerer boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The element to restore, and one after it for the arrow to leave.
        SQHType& q = r->history().beginSearch();
        q.Reading = QString::fromUtf8(c.reading);
        q.K = c.kanji;
        q.R = c.radicals;
        q.TheMode = c.mode;
        r->history().finishSearch(3);
        r->history().beginSearch().Reading = QStringLiteral("mizu%1").arg(r->history().size());
        r->history().finishSearch(1);
        r->HistoryView->Changed();  // the list's own hook sets the arrows
        ASSERT_TRUE(r->LeftArrow->isEnabled());
        QSignalSpy spy(panel.get(), &TPhonDict::searchFinished);
        r->LeftArrow->click();
        // The search reads "&&" as the restore left it.
        EXPECT_EQ(panel->JointButton->isChecked(), *c.reading != 0);
        ASSERT_TRUE(spy.count() > 0 || spy.wait(15000));
        const BoxState& b = panel->SbyKR->state();
        const bool radicals = c.kanji[0] == 0;
        EXPECT_EQ(b.radicalMode, radicals);
        EXPECT_EQ(b.mode, c.mode == 1 ? BoxMode::Tails : BoxMode::Only);
        EXPECT_EQ(b.kanji, c.kanji);
        if (radicals) EXPECT_EQ(b.radicals, c.radicals);
        else EXPECT_EQ(b.tailLength, c.mode == 1 ? c.radicals[3][3] : -1);
        EXPECT_EQ(panel->Reading->text(), QString::fromUtf8(c.reading));
    }
}

// The list draws in the display fonts Options edits, read at each drawing:
// the title and the page links in the radical-name font 3 and 6 smaller,
// the words in the compound-translation font, the rows in the Reading box's.
TEST_F(WordResultsTest, TheHistoryListDrawsInTheDisplayFonts) {
    ASSERT_TRUE(searchReading("taberu"));
    ASSERT_TRUE(searchReading("mizu"));
    WordResults* r = panel->Results;
    ASSERT_EQ(r->history().size(), 2);
    const int savedLimit = WorkingBitmapHeightLimit;
    const TFontAndColor savedNick = RadNickFont, savedCompound = CompoundTranslationFont;
    const QFont savedReading = panel->Reading->font();
    WorkingBitmapHeightLimit = 170;  // one row a page, and the link to the older one
    r->HistoryButton->click();
    r->HistoryView->resize(700, 300);
    for (int size : {16, 30}) {
        SCOPED_TRACE(size);
        RadNickFont.Font.Size = size;
        CompoundTranslationFont.Font.Size = size;
        QFont reading = savedReading;
        reading.setPixelSize(size - 2);
        panel->Reading->setFont(reading);
        r->HistoryView->repaint();
        const WordHistoryView::Fonts fonts = WordHistoryView::CurrentFonts(panel->Reading->font());
        EXPECT_EQ(fonts.title.pixelSize(), size - 3);
        EXPECT_EQ(fonts.links.pixelSize(), size - 6);
        EXPECT_TRUE(fonts.links.bold() && fonts.links.underline());
        EXPECT_EQ(fonts.words.pixelSize(), size);
        QRect link, word, number;
        for (const WordHistoryView::Cell& c : r->HistoryView->cells()) {
            if (c.sort == 7) link = c.rect;
            if (c.sort == 11 && word.isNull()) word = c.rect;
            if (c.sort == 4 && c.code == 1) number = c.rect;
        }
        ASSERT_FALSE(link.isNull());
        ASSERT_FALSE(word.isNull());
        EXPECT_EQ(link.height(), QFontMetrics(fonts.links).height());
        EXPECT_EQ(word.width(), QFontMetrics(fonts.words).horizontalAdvance(r->history().at(1).TW[0]));
        QFont bold = reading;
        bold.setBold(true);  // the current element's number
        EXPECT_EQ(number.width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("2.")));
    }
    WorkingBitmapHeightLimit = savedLimit;
    RadNickFont = savedNick;
    CompoundTranslationFont = savedCompound;
    panel->Reading->setFont(savedReading);
}

}  // namespace

// Fewer first words drawn than found: three dots follow them, and follow
// the count at once when no word is drawn at all.
TEST_F(WordResultsTest, HistoryDotsFollowFewerWordsThanFound) {
    WordResults* r = panel->Results;
    SQHType& q = r->history().beginSearch();
    q.Reading = QStringLiteral("kaku");
    r->history().finishSearch(3);
    r->HistoryView->Changed();
    r->HistoryButton->click();
    r->HistoryView->resize(500, 300);
    r->HistoryView->repaint();
    QRect circle;
    for (const WordHistoryView::Cell& c : r->HistoryView->cells())
        if (c.sort == 3) circle = c.rect;
    ASSERT_FALSE(circle.isNull());
    const QRect after(circle.right() + 1, circle.top(), 60, circle.height());
    const QImage shot = r->HistoryView->grab(after).toImage().convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 100) ++dark;
    EXPECT_GE(dark, 3 * 4) << "three 2x2 dots after the count";
}

// The column boxes below their last image take the colour that image ends
// on: the word rows' colour, or the second section's after such a word.
TEST_F(WordResultsTest, EachColumnBelowItsImagesTakesTheColourItsLastImageEndsOn) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const WQType* found = r->page().word(0, 0);
    ASSERT_NE(found, nullptr);
    const WQType word = *found;
    const QRgb ordinary = r->fonts().background & 0xFFFFFF;
    const QRgb second = 0xD8E0FF;
    ASSERT_NE(ordinary, second);
    // A list by sections: n words of section s each, in this order.
    struct Run {
        int section, n;
    };
    const struct {
        const char* name;
        int level;
        std::vector<Run> runs;
        std::vector<QRgb> colours;  // per column shown
    } cases[] = {
        {"one column, word rows", 2, {{1, 1}}, {ordinary}},
        {"one column ending on the second section", 2, {{1, 1}, {2, 1}}, {second}},
        {"second section first, then word rows", 3, {{2, 1}, {1, 1}}, {second, ordinary}},
        {"each column its own", 4, {{1, 1}, {2, 1}, {1, 1}}, {ordinary, second, ordinary}},
        {"second section running into column 3", 4, {{1, 1}, {2, 10}}, {ordinary, second, second}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r->ResizePhonDict(c.level);
        FoundWords list;
        for (const Run& run : c.runs)
            for (int i = 0; i < run.n; ++i) {
                list.WQ.push_back(word);
                list.WQ.back().Nomer = 600000 + int(list.WQ.size());
                list.WQ.back().Section = run.section;
                list.WQOrder.push_back(int(list.WQ.size()) - 1);
            }
        list.FoundTangoL = int(list.WQ.size());
        r->showFound(list);
        r->finishPage();
        QApplication::processEvents();
        ASSERT_EQ(r->page().drawn(), int(list.WQ.size()));
        for (int col = 1; col <= int(c.colours.size()); ++col) {
            SCOPED_TRACE(col);
            auto* box = panel->findChild<QScrollArea*>(QStringLiteral("EntryBox%1").arg(col));
            ASSERT_TRUE(box->isVisible());
            QWidget* view = box->viewport();
            double content = 0;
            for (const ResultImage& im : r->page().images())
                if (im.column == col) content += im.height;
            ASSERT_GT(content, 0);
            // Room below the last image to look at.
            ASSERT_LT(content + 10, view->height());
            const QImage shot = view->grab().toImage();
            for (int y : {int(content) + 3, view->height() / 2 + int(content) / 2, view->height() - 2})
                for (int x : {2, view->width() / 2, view->width() - 3}) {
                    EXPECT_EQ(shot.pixel(x, y) & 0xFFFFFF, c.colours[size_t(col - 1)]) << x << "," << y;
                }
        }
    }
}

// A column before the last shows its entries without scrolling, and one
// that holds all the words does not scroll either.
TEST_F(WordResultsTest, ColumnsThatHoldTheirEntriesDoNotScroll) {
    ASSERT_TRUE(searchReading("taberu"));
    WordResults* r = panel->Results;
    const WQType* w = r->page().word(0, 0);
    ASSERT_NE(w, nullptr);
    const FoundWords many = copiesOf(*w, 60, 500000);
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        r->ResizePhonDict(level);
        r->showFound(many);
        r->finishPage();
        QApplication::processEvents();
        for (int col = 1; col < level - 1; ++col) {
            auto* box = panel->findChild<QScrollArea*>(QStringLiteral("EntryBox%1").arg(col));
            EXPECT_EQ(box->verticalScrollBar()->maximum(), 0) << col;
        }
    }
    // One column with a few words, and one just filling the box.
    r->ResizePhonDict(2);
    auto* box = panel->findChild<QScrollArea*>(QStringLiteral("EntryBox1"));
    for (int n = 1; n <= 60; ++n) {
        r->showFound(copiesOf(*w, n, 500000));
        r->finishPage();
        QApplication::processEvents();
        double content = 0;
        for (const ResultImage& im : r->page().images()) content += im.height;
        if (content > box->viewport()->height()) break;
        EXPECT_EQ(box->verticalScrollBar()->maximum(), 0) << n << " words, " << content << " of "
                                                          << box->viewport()->height();
    }
}
