// The entry area, the side-panel buttons and the extra entries, driven
// through the real main window started on the full default database.
#include "common/BoxAnswerer.h"
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/LookUpKeys.h"
#include "platform/os/Folders.h"
#include "search/widgets/LookUpRes.h"
#include "search/HighlightLayer.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/HintMarkup.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/ColourPicker.h"
#include "toolkit/widgets/FontPicker.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"
#include "entry/widgets/CalligraphyView.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"
#include "mainwindow/widgets/StrokeOrderSetup.h"
#include "entry/widgets/StrokeOrderFrame.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/EntryFormatSettings.h"
#include "settings/widgets/EntryFormatPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/widgets/TranscriptionPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <cmath>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>
#include <utility>

#include <gtest/gtest.h>

namespace {

class EntryArea : public testsupport::FullDatabaseWindowTest {
protected:
    // Three panels in mode 3: both side columns and the middle on view.
    void threePanels() {
        form->PanelsN = 3;
        form->ChangeLayoutMode(3, false);
        ASSERT_TRUE(form->LeftContainer->isVisible());
        ASSERT_TRUE(form->RightContainer->isVisible());
    }
    // A kanji chosen as the results panel chooses one.
    void choose(int kanji) { form->InsertEntry(kanji); }

};

// Back, back, then a new kanji: the forward part goes and the forward arrow
// is disabled; the arrows step without adding to the history.
TEST_F(EntryArea, HistoryArrowsStepThroughTheKanjiShown) {
    form->Entry->KanjiRow = {0};
    form->Entry->KanjiRowPointer = 0;
    for (int k : {100, 200, 300}) choose(k);
    EXPECT_EQ(form->Entry->KanjiRow, (QList<int>{0, 100, 200, 300}));
    EXPECT_TRUE(form->LeftArrow->isEnabled());
    EXPECT_FALSE(form->RightArrow->isEnabled());

    QTest::mouseClick(form->LeftArrow, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 200);
    EXPECT_EQ(form->Entry->KAI, 200);  // the entry tab was drawn again
    EXPECT_TRUE(form->RightArrow->isEnabled());
    QTest::mouseClick(form->LeftArrow, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 100);
    EXPECT_FALSE(form->LeftArrow->isEnabled());
    EXPECT_EQ(form->Entry->KanjiRow, (QList<int>{0, 100, 200, 300}));

    QTest::mouseClick(form->RightArrow, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 200);
    choose(409);
    EXPECT_EQ(form->Entry->KanjiRow, (QList<int>{0, 100, 200, 409}));
    EXPECT_FALSE(form->RightArrow->isEnabled());
    EXPECT_TRUE(form->EntryHeadingLabel->text().contains(QStringLiteral("Entry 409")))
        << form->EntryHeadingLabel->text().toStdString();
}

// The number buttons stop at kanji 1 and 13108 and name their neighbours.
// The stroke-order tab records the kanji it shows in the browsing history
// and sets the arrows, as the entry and the details tab do.
TEST_F(EntryArea, StrokeOrderTabRecordsItsKanjiInTheHistory) {
    QWidget* tab = form->EntryTabControl->findChild<QWidget*>(QStringLiteral("StrokeOrderTab"));
    ASSERT_NE(tab, nullptr);
    form->Entry->KanjiRow = {0, 100};
    form->Entry->KanjiRowPointer = 1;
    form->Entry->CurrentKanji = 300;
    form->LeftArrow->setEnabled(false);
    form->EntryTabControl->setCurrentWidget(tab);
    EXPECT_EQ(form->Entry->KanjiRow, (QList<int>{0, 100, 300}));
    EXPECT_TRUE(form->LeftArrow->isEnabled());
    EXPECT_FALSE(form->RightArrow->isEnabled());
}

// Coming into view again, the stroke-order and calligraphy tabs do not draw
// the kanji they show already (a diagram would be fetched again); a kanji
// chosen behind them is drawn when they come into view, one chosen while
// they are on view is drawn once, and the renewal of the tab always draws.
TEST_F(EntryArea, StrokeOrderAndCalligraphyTabsDrawOnlyANewKanji) {
    struct Case {
        const char* tab;
        // Records each kanji the tab's view draws from now on.
        std::function<void(TLookUp&, std::shared_ptr<QList<int>>)> record;
    };
    const Case cases[] = {
        {"StrokeOrderTab",
         [](TLookUp& lu, std::shared_ptr<QList<int>> drawn) {
             TTheSODFrame* frame = StrokeOrderFrameOf(lu);
             ASSERT_NE(frame, nullptr);
             // The frame records each kanji it shows in the history, once.
             auto was = frame->CheckArrowsAndHints;
             frame->CheckArrowsAndHints = [was, drawn](int k) {
                 drawn->append(k);
                 if (was) was(k);
             };
         }},
        {"CalligraphyTab",
         [](TLookUp& lu, std::shared_ptr<QList<int>> drawn) {
             TClgrFrame* view = CalligraphyViewOf(lu);
             ASSERT_NE(view, nullptr);
             // Each drawing asks once for the kanji's meaning over the big kanji.
             auto was = view->NickOf;
             view->NickOf = [was, drawn](int k) {
                 drawn->append(k);
                 return was ? was(k) : QString();
             };
         }},
    };
    QTabWidget* tabs = form->EntryTabControl;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        QWidget* tab = tabs->findChild<QWidget*>(QString::fromLatin1(c.tab));
        ASSERT_NE(tab, nullptr);
        tabs->setCurrentWidget(form->EntryTab);
        choose(100);
        tabs->setCurrentWidget(tab);  // the view is made and draws 100
        auto drawn = std::make_shared<QList<int>>();
        c.record(*form, drawn);
        if (HasFatalFailure()) return;

        tabs->setCurrentWidget(form->EntryTab);
        tabs->setCurrentWidget(tab);
        EXPECT_TRUE(drawn->isEmpty()) << "the kanji shown was drawn again: " << ::testing::PrintToString(*drawn);

        tabs->setCurrentWidget(form->EntryTab);
        choose(200);
        EXPECT_TRUE(drawn->isEmpty()) << "drawn behind the entry: " << ::testing::PrintToString(*drawn);
        tabs->setCurrentWidget(tab);
        EXPECT_EQ(*drawn, QList<int>{200});

        drawn->clear();
        choose(300);
        EXPECT_EQ(*drawn, QList<int>{300});

        drawn->clear();
        form->NextButton->click();  // no pointer moved over the window for later tests
        EXPECT_EQ(*drawn, QList<int>{301});
        drawn->clear();
        form->RenovateActiveEntryTab();
        EXPECT_EQ(*drawn, QList<int>{301});

        drawn->clear();
        tabs->setCurrentWidget(form->MF);
        tabs->setCurrentWidget(tab);
        EXPECT_TRUE(drawn->isEmpty()) << "drawn again coming back from another tab: " << ::testing::PrintToString(*drawn);
    }
    tabs->setCurrentWidget(form->EntryTab);
}

TEST_F(EntryArea, NumberButtonsStopAtTheEnds) {
    const struct {
        int kanji;
        bool previous, next;
        const char *previousHint, *nextHint;
    } cases[] = {
        {1, false, true, "", "Entry 2<k>>"},
        {2, true, true, "Entry 1<k><", "Entry 3<k>>"},
        {13108, true, false, "Entry 13107<k><", ""},
    };
    for (const auto& c : cases) {
        choose(c.kanji);
        EXPECT_EQ(form->PreviousButton->isEnabled(), c.previous) << c.kanji;
        EXPECT_EQ(form->NextButton->isEnabled(), c.next) << c.kanji;
        EXPECT_EQ(form->PreviousButton->toolTip(), QString::fromUtf8(c.previousHint)) << c.kanji;
        EXPECT_EQ(form->NextButton->toolTip(), QString::fromUtf8(c.nextHint)) << c.kanji;
    }
    choose(2);
    QTest::mouseClick(form->PreviousButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->KAI, 1);
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->KAI, 3);
}

// Another tab shows the chosen kanji without the entry being drawn; back on
// the entry tab the entry catches up.
TEST_F(EntryArea, TheActiveTabShowsTheKanjiAndTheEntryCatchesUp) {
    ASSERT_NE(form->MF, nullptr);
    choose(500);
    form->EntryTabControl->setCurrentWidget(form->MF);
    EXPECT_EQ(form->MF->shownKanji(), 500);
    // What the tab shows is on view, not only filled in.
    for (const char* name : {"KanjiPanel", "FButton"}) {
        const QWidget* w = form->MF->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
    }
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->CurrentKanji, 501);
    EXPECT_EQ(form->MF->shownKanji(), 501);
    EXPECT_EQ(form->Entry->KAI, 500);  // not drawn while hidden
    EXPECT_EQ(form->Entry->KanjiRow.last(), 501);
    EXPECT_TRUE(form->EntryHeadingLabel->text().endsWith(QStringLiteral("501")));
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    EXPECT_EQ(form->Entry->KAI, 501);
    // On every other tab the number buttons step the history and the heading;
    // only the plain-text tab draws the entry, which it copies.
    for (int i = 0; i < form->EntryTabControl->count(); ++i) {
        QWidget* tab = form->EntryTabControl->widget(i);
        if (tab == form->EntryTab) continue;
        form->EntryTabControl->setCurrentIndex(i);
        const int drawn = form->Entry->KAI;
        const int next = form->Entry->CurrentKanji + 1;
        QTest::mouseClick(form->NextButton, Qt::LeftButton);
        EXPECT_EQ(form->Entry->KanjiRow.last(), next) << i;
        EXPECT_TRUE(form->EntryHeadingLabel->text().endsWith(QString::number(next))) << i;
        EXPECT_EQ(form->Entry->KAI, tab == form->AaTab ? next : drawn) << i;
    }
}

// The user narrows and widens the window with the details tab on view: the
// key row stands beside the kanji exactly when the middle panel holds more
// than 11 cells, as the cell count is after each resizing.
TEST_F(EntryArea, DetailsKeyRowFollowsTheWindowsWidth) {
    // With the smallest buttons the row stands beside the kanji at any width.
    struct Restore {
        int size = RadicalButtonSize;
        ~Restore() { RadicalButtonSize = size; }
    } restore;
    RadicalButtonSize = 24;
    threePanels();
    choose(500);
    form->EntryTabControl->setCurrentWidget(form->MF);
    const QWidget* kanji = form->MF->findChild<QWidget*>(QStringLiteral("KanjiPanel"));
    const QLabel* heading = form->MF->findChild<QLabel*>(QStringLiteral("BushuHeadingLabel"));
    ASSERT_TRUE(kanji && heading);
    const int wide = form->width();
    bool sawBeside = false, sawUnder = false;
    for (const int w : {wide, wide - 300, wide}) {
        form->resize(w, form->height());
        QCoreApplication::processEvents();
        const bool beside = heading->x() == kanji->x() + kanji->width() + 40;
        EXPECT_EQ(beside, BasicCellCount > 11) << w << " cells " << BasicCellCount;
        (beside ? sawBeside : sawUnder) = true;
    }
    EXPECT_TRUE(sawBeside && sawUnder);  // the narrowing took the count across 11 and back
}

// Held, the four stepping buttons repeat with the scan timer: its first tick
// only counts, each later one steps; the release does not step once more.
// With "SCAN" in the meaning box the repeat goes on after the release and
// empties the box at the last kanji. Not on the stroke-order tab.
TEST_F(EntryArea, HeldSteppingButtonsRepeatAndScan) {
    // The stroke-order tab on the way fails to ask for its diagram: no address is set.
    testsupport::BoxAnswerer boxes;
    auto* timer = form->findChild<QTimer*>(QStringLiteral("ScanTimer"));
    ASSERT_NE(timer, nullptr);
    const auto tick = [timer] { ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout")); };
    const auto settle = [] { QCoreApplication::processEvents(); };
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    // History 100, 200, 300, 400, 500, 600 with the pointer on 400 for the arrows.
    const struct { const char* what; QToolButton* button; int from; std::vector<int> afterTicks; } cases[] = {
        {"+1", form->NextButton, 500, {500, 501, 502}},
        {"-1", form->PreviousButton, 500, {500, 499, 498}},
        {"back", form->LeftArrow, 400, {400, 300, 200}},
        {"forward", form->RightArrow, 400, {400, 500, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->Entry->KanjiRow.clear();
        form->Entry->KanjiRowPointer = 0;
        for (int k : {100, 200, 300, 400, 500, 600}) choose(k);
        form->LeftArrowClick(0);
        form->LeftArrowClick(0);
        ASSERT_EQ(form->Entry->CurrentKanji, 400);
        if (c.from != 400) choose(c.from);
        ASSERT_EQ(form->Entry->CurrentKanji, c.from);
        QTest::mousePress(c.button, Qt::LeftButton);
        EXPECT_TRUE(timer->isActive());
        for (int expected : c.afterTicks) {
            tick();
            EXPECT_EQ(form->Entry->CurrentKanji, expected);
        }
        QTest::mouseRelease(c.button, Qt::LeftButton);
        settle();
        EXPECT_EQ(form->Entry->CurrentKanji, c.afterTicks.back()) << "the release stepped once more";
        EXPECT_FALSE(timer->isActive());
    }
    // A short click steps once, as any click.
    choose(700);
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(form->Entry->CurrentKanji, 701);
    EXPECT_FALSE(timer->isActive());

    // "SCAN": the repeat outlives the release and ends at the last kanji.
    form->Meaning->setText(QStringLiteral("SCAN"));
    choose(13106);
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(form->Entry->CurrentKanji, 13107);
    EXPECT_TRUE(timer->isActive());
    tick();
    EXPECT_EQ(form->Entry->CurrentKanji, 13107);
    tick();
    EXPECT_EQ(form->Entry->CurrentKanji, 13108);
    EXPECT_TRUE(form->Meaning->text().isEmpty());
    EXPECT_FALSE(timer->isActive());
    // Another text in the box ends a scan at the next tick.
    form->Meaning->setText(QStringLiteral("SCAN"));
    choose(10);
    QTest::mouseClick(form->PreviousButton, Qt::LeftButton);
    settle();
    EXPECT_TRUE(timer->isActive());
    form->Meaning->setText(QStringLiteral("water"));
    tick();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(form->Entry->CurrentKanji, 9);
    form->Meaning->clear();

    // The stroke-order tab: no repeat at all.
    QWidget* strokes = form->EntryTabControl->findChild<QWidget*>(QStringLiteral("StrokeOrderTab"));
    ASSERT_NE(strokes, nullptr);
    form->EntryTabControl->setCurrentWidget(strokes);
    QTest::mousePress(form->NextButton, Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    QTest::mouseRelease(form->NextButton, Qt::LeftButton);
    settle();
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
}

// The six tabs stand in their order; each one's hint is the window's own
// floating hint under the tabs (never the platform's tooltip with the
// markup showing), in the interface language, following the pointer from
// tab to tab and gone when it leaves the tabs.
TEST_F(EntryArea, TabsInTheirOrderWithTheWindowsHints) {
    QTabWidget* tabs = form->EntryTabControl;
    QTabBar* bar = tabs->tabBar();
    ASSERT_EQ(tabs->count(), 6);
    // Each tab shown once, so that the tabs made on first view exist.
    for (int i = 0; i < tabs->count(); ++i) tabs->setCurrentIndex(i);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(tabs->widget(0), form->EntryTab);
    EXPECT_EQ(tabs->widget(1)->objectName(), QStringLiteral("DF"));
    EXPECT_EQ(tabs->widget(2)->objectName(), QStringLiteral("StrokeOrderTab"));
    EXPECT_EQ(tabs->widget(3), static_cast<QWidget*>(form->MF));
    EXPECT_EQ(tabs->widget(4)->objectName(), QStringLiteral("CalligraphyTab"));
    EXPECT_EQ(tabs->widget(5), form->AaTab);

    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    form->Settings.PopupHintsForInterfaceElements = true;
    const auto hover = [&](int i) {
        const QPoint at = bar->tabRect(i).center();
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        QHelpEvent tip(QEvent::ToolTip, at, bar->mapToGlobal(at));
        return QCoreApplication::sendEvent(bar, &tip) && tip.isAccepted();
    };
    const auto hintText = [&] {
        QString t;
        for (const QLabel* l : hint->findChildren<QLabel*>())
            if (l->isVisibleTo(hint)) t += l->text();
        return t;
    };
    const struct { int language; const char* first; const char* details; } languages[] = {
        {LangEnglish, "Kanji dictionary entry", "Keys, codes & indices"},
        {LangRussian, "Статья словаря иероглифов", "Ключи, коды, индексы"},
    };
    for (const auto& l : languages) {
        InterfaceLanguage = l.language;
        for (int i = 0; i < tabs->count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(tabs->tabToolTip(i).isEmpty()) << "a platform tooltip";
            ASSERT_FALSE(form->TabHint(i).isEmpty());
            hover(i);
            ASSERT_TRUE(hint->isVisible());
            // Asked for just under the tabs, a little left of the tab's left
            // edge (4, 10, then 20), and kept inside the window.
            QWidget* host = hint->parentWidget();
            const int d = i == 0 ? 4 : i == 1 ? 10 : 20;
            const QPoint asked = bar->mapTo(host, QPoint(bar->tabRect(i).left() - d, bar->height() + 3));
            EXPECT_EQ(hint->pos(), hints::PlaceHint(asked.x(), asked.y(), hint->width(), hint->height(), host->width(),
                                                    host->height(), true));
            EXPECT_EQ(hint->y(), asked.y()) << "under the tabs";
            const QString text = hintText();
            EXPECT_FALSE(text.contains(QStringLiteral("<k>"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("&&"))) << text.toStdString();
            if (i == 0) {
                EXPECT_TRUE(text.contains(QString::fromUtf8(l.first))) << text.toStdString();
            }
            if (i == 3) {
                EXPECT_TRUE(text.contains(QString::fromUtf8(l.details))) << text.toStdString();
            }
        }
        // Off the tabs the hint goes.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(bar, &leave);
        EXPECT_FALSE(hint->isVisible());
    }
    InterfaceLanguage = LangEnglish;
}

// The hints of the entry header's grade, strokes and On readings stand 6
// below their control, the other controls' 10.
TEST_F(EntryArea, HeaderHintsStandSixBelowTheirControl) {
    choose(1);
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    form->Settings.PopupHintsForInterfaceElements = true;
    QWidget* host = hint->parentWidget();
    const struct {
        const char* name;
        int gap;
    } controls[] = {{"GradeImage", 6}, {"StrokesLabel", 6}, {"OnLabel1", 6}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        auto* w = form->Entry->findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_TRUE(w && w->isVisible() && !w->toolTip().isEmpty());
        hint->HideHint();
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(w, &tip);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->y(), w->mapTo(host, QPoint(0, w->height() + c.gap)).y());
    }
}

// The help's back and forward arrows have their hint 11 left of their right
// edge and 27 above their bottom.
TEST_F(EntryArea, HelpArrowHintsStandWhereTheHelpPutsThem) {
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    form->Settings.PopupHintsForInterfaceElements = true;
    ASSERT_TRUE(form->ShowHelpChapter);
    form->ShowHelpChapter(QStringLiteral("entry.htm"));
    THelpForm* help = helpframe::FrameOf(*form);
    ASSERT_NE(help, nullptr);
    QWidget* host = hint->parentWidget();
    for (QToolButton* b : {help->GoBackButton, help->GoForwardButton}) {
        ASSERT_TRUE(b->isVisible());
        hint->HideHint();
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(b, &tip);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->y(), b->mapTo(host, QPoint(0, b->height() - 27)).y());
        EXPECT_EQ(hint->x(), b->mapTo(host, QPoint(b->width() - 11, 0)).x());
    }
}

// The plain-text tab holds the copy of the kanji last drawn, whether the
// kanji came while the tab was hidden or while it was in front.
TEST_F(EntryArea, PlainTextTabCopiesTheKanjiLastDrawn) {
    const auto copyOf = [this] { return form->Entry->PlainTextLines.join(QLatin1Char('\n')); };
    // Shown, the copy has the kun translations' font, two points larger.
    const auto expectKunTranslationFont = [this] {
        const QFont kun = EntryHeaderFont(dfKunTranslationFont).Font;
        const QFont memo = form->PlainTextMemo->font();
        EXPECT_EQ(memo.family(), kun.family());
        if (kun.pointSizeF() > 0) EXPECT_DOUBLE_EQ(memo.pointSizeF(), std::round((kun.pointSizeF() + 2) / WorkScale));
        else EXPECT_EQ(memo.pixelSize(), std::lround((kun.pixelSize() + 2) / WorkScale));
    };
    struct Step {
        const char* what;
        bool plainTabInFront;
        int kanji;
    } steps[] = {
        {"drawn before the tab is first shown", false, 500},
        {"drawn with the tab in front", true, 501},
        {"drawn while the tab is hidden again", false, 502},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        form->EntryTabControl->setCurrentWidget(s.plainTabInFront ? form->AaTab : form->EntryTab);
        choose(s.kanji);
        ASSERT_EQ(form->Entry->KAI, s.kanji);
        const QString copy = copyOf();
        ASSERT_FALSE(copy.isEmpty());
        form->EntryTabControl->setCurrentWidget(form->AaTab);
        ASSERT_TRUE(form->PlainTextMemo->isVisible());
        EXPECT_EQ(form->PlainTextMemo->toPlainText(), copy);
        expectKunTranslationFont();
    }
    // A font the user changes reaches the copy with the next kanji.
    const TFontAndColor saved = DisplayFontsAndColors.Fonts[dfKunTranslationFont];
    DisplayFontsAndColors.Fonts[dfKunTranslationFont].Font.Size = saved.Font.Size + 5;
    DisplayFontsAndColors.Fonts[dfKunTranslationFont].Font.Family = QStringLiteral("DejaVu Serif");
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    choose(503);
    form->EntryTabControl->setCurrentWidget(form->AaTab);
    expectKunTranslationFont();
    EXPECT_EQ(form->PlainTextMemo->font().family(), QStringLiteral("DejaVu Serif"));
    DisplayFontsAndColors.Fonts[dfKunTranslationFont] = saved;

    // The copy takes the focus with each kanji, unless the user is typing in a box.
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    form->setFocus();
    choose(504);
    EXPECT_EQ(QApplication::focusWidget(), form->PlainTextMemo);
    auto* box = form->findChild<QWidget*>(QStringLiteral("SearchGroupBox"))->findChild<QLineEdit*>(QStringLiteral("Reading"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    choose(505);
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// A change of transcription renews only the tab in front; the entry and the
// plain-text tabs behind it take the change when they are next shown, though
// their kanji is the same.
TEST_F(EntryArea, TabsBehindATranscriptionChangeTakeItWhenShown) {
    threePanels();
    QTest::mouseClick(form->LeftToolBarButtons[3], Qt::LeftButton);
    TOptsFrame* page = OptionsPageOf(*form);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->PageButton(OptionsSubPage::Transcription), Qt::LeftButton);
    auto* tr = static_cast<TTranscriptionForm*>(page->SubPage(OptionsSubPage::Transcription));
    ASSERT_NE(tr, nullptr);
    QTabWidget* tabs = form->EntryTabControl;
    QWidget* decomposition = tabs->findChild<QWidget*>(QStringLiteral("DF"));
    ASSERT_NE(decomposition, nullptr);
    tabs->setCurrentWidget(form->EntryTab);
    tr->SystemButtons[0]->click();  // romaji to begin with
    choose(2937);  // 老, with 老人 among its compounds
    ASSERT_EQ(form->Entry->KAI, 2937);

    const QString kana = QStringLiteral("ろうじん");
    const QString romaji = QStringLiteral("ro\u0304jin");
    struct Case {
        const char* what;
        QWidget* inFront;
        QAbstractButton* system;
        QWidget* shownNext;
        QString shown, gone;
    } cases[] = {
        {"hiragana on the details tab, then the entry", form->MF, tr->SystemButtons[2], form->EntryTab, kana, romaji},
        {"romaji on the decomposition tab, then the plain text", decomposition, tr->SystemButtons[0], form->AaTab,
         romaji, kana},
        {"hiragana on the plain-text tab, then the entry", form->AaTab, tr->SystemButtons[2], form->EntryTab, kana,
         romaji},
        {"romaji on the entry tab, then the plain text", form->EntryTab, tr->SystemButtons[0], form->AaTab, romaji,
         kana},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tabs->setCurrentWidget(c.inFront);
        c.system->click();
        ASSERT_TRUE(c.system->isChecked());
        tabs->setCurrentWidget(c.shownNext);
        EXPECT_EQ(form->Entry->KAI, 2937);
        const QString text = c.shownNext == form->AaTab ? form->PlainTextMemo->toPlainText()
                                                        : form->Entry->PlainTextLines.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.gone)) << text.toStdString();
    }
    tr->TrCancelButton->click();
}

// Each side-panel button shows its frame, hides the others of its side,
// is the only one pressed, and is remembered for LO/RO.
TEST_F(EntryArea, SidePanelButtonsShowTheirFramesAndAreRemembered) {
    threePanels();
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE(code);
        QTest::mouseClick(form->LeftBarButton(code), Qt::LeftButton);
        for (int other = 0; other <= 4; ++other) {
            EXPECT_EQ(form->LeftBarFrame(other)->isVisible(), other == code) << other;
            EXPECT_EQ(form->LeftBarButton(other)->isChecked(), other == code) << other;
        }
        EXPECT_EQ(form->LeftPanelTab, code);
    }
    for (int code : {2, 3, 1, 0}) {
        SCOPED_TRACE(code);
        QTest::mouseClick(form->RightBarButton(code), Qt::LeftButton);
        EXPECT_TRUE(form->RightBarFrame(code)->isVisible());
        for (int other = 0; other <= 3; ++other) {
            EXPECT_EQ(form->RightBarButton(other)->isChecked(), other == code) << other;
            // The radical table stays under the pad; the other frames go.
            if (other != code && !(other == 0 && code == 1)) {
                EXPECT_FALSE(form->RightBarFrame(other)->isVisible()) << other;
            }
        }
        EXPECT_EQ(form->RightPanelTab, code);
    }
}

// With one panel, "Kanji" shows the entry and the results in the only
// column; the other buttons hide them again.
TEST_F(EntryArea, OnePanelKanjiButtonTakesTheColumn) {
    form->PanelsN = 1;
    form->ChangeLayoutMode(6, false);
    choose(409);
    form->RightBarButton(4)->click();
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    EXPECT_FALSE(form->LeftContainer->isVisible());
    EXPECT_FALSE(form->RightContainer->isVisible());
    EXPECT_TRUE(form->RightBarButton(4)->isChecked());
    EXPECT_EQ(form->RightPanelTab, 4);
    form->LeftBarButton(0)->click();
    EXPECT_FALSE(form->EntryTabControl->isVisible());
    EXPECT_TRUE(form->PhD->isVisible());
    EXPECT_FALSE(form->RightBarButton(4)->isChecked());
    EXPECT_EQ(form->LeftPanelTab, 0);
    // A kanji chosen elsewhere brings the entry forward again.
    choose(410);
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    EXPECT_TRUE(form->RightBarButton(4)->isChecked());
}

// Whoever makes the entry draw a kanji, the window makes room for it: the
// enlarged results and a side frame over the only panel give way, and the
// entry's tab comes to the front unless the plain text was being drawn.
TEST_F(EntryArea, TheEntryDrawnByItselfComesIntoView) {
    // The concise button redraws the entry itself, whatever tab is in front.
    choose(500);
    form->EntryTabControl->setCurrentWidget(form->MF);
    QTest::mouseClick(form->ConciseButton, Qt::LeftButton);
    EXPECT_EQ(form->EntryTabControl->currentWidget(), form->EntryTab);
    EXPECT_TRUE(form->EntryHeadingLabel->text().contains(QStringLiteral("concise")))
        << form->EntryHeadingLabel->text().toStdString();
    QTest::mouseClick(form->ConciseButton, Qt::LeftButton);
    // A kanji chosen elsewhere goes to the tab in front, which stays.
    for (QWidget* tab : {static_cast<QWidget*>(form->MF), form->AaTab}) {
        form->EntryTabControl->setCurrentWidget(tab);
        choose(form->Entry->CurrentKanji + 1);
        EXPECT_EQ(form->EntryTabControl->currentWidget(), tab);
    }
    EXPECT_EQ(form->Entry->KAI, 502);  // drawn for the plain text

    // The enlarged results end when the entry draws a kanji.
    std::vector<int> many;
    for (int k = 1; k <= 200; ++k) many.push_back(k);
    form->LUR->ShowKanji(many, 1, false);
    QTest::mouseClick(form->LURMaximizeButton, Qt::LeftButton);
    ASSERT_TRUE(form->LUR->BiggerWindow);
    form->Entry->InsertEntry(600);
    EXPECT_FALSE(form->LUR->BiggerWindow);
    EXPECT_EQ(form->EntryTabControl->currentWidget(), form->EntryTab);

    // One panel with the word dictionary in it: the entry comes forward.
    form->PanelsN = 1;
    form->ChangeLayoutMode(6, false);
    form->LeftBarButton(0)->click();
    ASSERT_FALSE(form->EntryTabControl->isVisible());
    form->Entry->InsertEntry(601);
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    EXPECT_TRUE(form->RightBarButton(4)->isChecked());
}

// On the default database: 一 has many compounds, kanji 176 none.
constexpr int kManyCompoundsKanji = 1;
constexpr int kFewCompoundsKanji = 176;

// The axe button's hint tells how the kanji on view came out: with cutting
// on, an entry with too few compounds to cut shows them whole.
TEST_F(EntryArea, AxeHintFollowsTheEntryShown) {
    const bool wasCut = CurrentEntryOptions.ShortenBox;
    if (!wasCut) form->AxeButtonClick(0);
    ASSERT_TRUE(CurrentEntryOptions.ShortenBox);
    const QString cut = QStringLiteral("Translations of compounds are automatically cut");
    const QString whole = QStringLiteral("Translations of compounds are not cut");
    struct Case {
        int kanji;
        bool manyCompounds;
    } cases[] = {{kFewCompoundsKanji, false}, {kManyCompoundsKanji, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kanji);
        choose(c.kanji);
        EXPECT_EQ(form->AxeButton->toolTip().startsWith(cut), c.manyCompounds) << form->AxeButton->toolTip().toStdString();
        EXPECT_EQ(form->AxeButton->toolTip() == whole, !c.manyCompounds);
    }
    // Ctrl+U shows them whole once: the hint says so until the next kanji.
    form->Entry->JustUnfolded = true;
    form->RenovateActiveEntryTab();
    EXPECT_EQ(form->AxeButton->toolTip(), whole);
    if (!wasCut) form->AxeButtonClick(0);
}

// The axe and the entry-format page's "Shorten long definitions by default"
// are one option: the box follows every press, also when the page is made
// after a press, and the stored format keeps its digit meanwhile.
TEST_F(EntryArea, AxeTurnsTheEntryFormatShortenBox) {
    choose(kManyCompoundsKanji);
    const bool atStart = CurrentEntryOptions.ShortenBox;
    const QString stored = form->Settings.EntryFormatSettingsString;
    ASSERT_EQ(BuiltOptionsPage(*form), nullptr);
    form->AxeButton->click();  // before the options page exists
    ASSERT_EQ(CurrentEntryOptions.ShortenBox, !atStart);
    TOptsFrame* options = OptionsPageOf(*form);
    ASSERT_NE(options, nullptr);
    auto* page = qobject_cast<TEFForm*>(options->SubPage(OptionsSubPage::EntryFormat));
    ASSERT_NE(page, nullptr);
    QCheckBox* box = page->findChild<QCheckBox*>(QStringLiteral("ShortenBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Shorten long definitions by default"));
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        const bool cut = (press % 2 == 0) != atStart;
        EXPECT_EQ(CurrentEntryOptions.ShortenBox, cut);
        EXPECT_EQ(box->isChecked(), cut);
        EXPECT_EQ(form->AxeButton->isChecked(), cut);
        EXPECT_EQ(form->Entry->translationsFolded(), cut);  // the entry on view drawn again
        EXPECT_EQ(form->Settings.EntryFormatSettingsString, stored);
        form->AxeButton->click();
    }
}

// The entry-format page button gives "Save" the focus when the page opens
// with it enabled: a thirteen-digit string of an older settings file is not
// what the boxes show. With the stored string shown as it is,
// "Save" stays disabled and the focus stays with the page button.
TEST_F(EntryArea, EntryFormatPageFocusesSaveWhenItIsEnabled) {
    const QString stored = form->Settings.EntryFormatSettingsString;
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    ShowOptionsPage(*form);
    TOptsFrame* options = OptionsPageOf(*form);
    ASSERT_NE(options, nullptr);
    auto* page = qobject_cast<TEFForm*>(options->SubPage(OptionsSubPage::EntryFormat));
    ASSERT_NE(page, nullptr);
    const struct {
        QString stored;
        bool saveEnabled;
    } cases[] = {{QStringLiteral("1111111111111"), true}, {EntryFormatSettings::DefaultString(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        form->Settings.EntryFormatSettingsString = c.stored;
        options->OpenSubPage(OptionsSubPage::General);
        QAbstractButton* button = options->PageButton(OptionsSubPage::EntryFormat);
        button->setFocus();
        button->click();
        QApplication::processEvents();
        ASSERT_TRUE(page->isVisible());
        EXPECT_EQ(page->FormatOKButton->isEnabled(), c.saveEnabled);
        EXPECT_EQ(QApplication::focusWidget(), c.saveEnabled ? static_cast<QWidget*>(page->FormatOKButton)
                                                             : static_cast<QWidget*>(button));
    }
    form->Settings.EntryFormatSettingsString = stored;
    page->FormatInitialSetting();
}

// Concise on the entry tab: the heading says so; another tab drops the
// suffix, and coming back to the entry tab brings it back, whether the
// entry is drawn again (another kanji chosen meanwhile) or shown as left.
// Both kanji have a concise text (410 has none, and shows no suffix).
TEST_F(EntryArea, ConciseHeadingComesBackWithTheEntryTab) {
    choose(409);
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    form->ConciseButton->click();
    ASSERT_TRUE(form->ConciseButton->isChecked());
    ASSERT_EQ(form->EntryHeadingLabel->text(), QStringLiteral(" Entry 409 — concise"));
    const struct {
        const char* name;
        int chosenAway;  // 0: none
        const char* heading;
    } cases[] = {{"the same kanji", 0, " Entry 409"}, {"another kanji chosen on the details tab", 411, " Entry 411"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->EntryTabControl->setCurrentWidget(form->MF);
        if (c.chosenAway) choose(c.chosenAway);
        ASSERT_EQ(form->EntryTabControl->currentWidget(), form->MF);
        EXPECT_EQ(form->EntryHeadingLabel->text(), QString::fromUtf8(c.heading));
        form->EntryTabControl->setCurrentWidget(form->EntryTab);
        EXPECT_EQ(form->EntryHeadingLabel->text(), QString::fromUtf8(c.heading) + QStringLiteral(" — concise"));
        EXPECT_TRUE(form->ConciseButton->isChecked());
    }
    form->ConciseButton->click();
    EXPECT_EQ(form->EntryHeadingLabel->text(), QStringLiteral(" Entry 411"));
}

// With three panels and the entry in three columns, "Flashcards" narrows
// it to two columns and "Words" to one, which brings the left side back.
TEST_F(EntryArea, OpeningASideFrameFoldsTheEntryBack) {
    threePanels();
    choose(409);
    QTest::mouseClick(form->MaximizeEntryButton, Qt::LeftButton);
    EXPECT_EQ(form->Entry->UnfoldingLevel, 4);
    EXPECT_FALSE(form->LeftContainer->isVisible());
    EXPECT_FALSE(form->RightContainer->isVisible());
    EXPECT_FALSE(form->MaximizeEntryButton->isVisible());
    EXPECT_GT(form->EntryTabControl->width(), form->width() / 2);
    QTest::mouseClick(form->RightBarButton(2), Qt::LeftButton);
    EXPECT_EQ(form->Entry->UnfoldingLevel, 3);
    EXPECT_TRUE(form->RightContainer->isVisible());
    EXPECT_FALSE(form->LeftContainer->isVisible());
    QTest::mouseClick(form->LeftBarButton(0), Qt::LeftButton);
    EXPECT_EQ(form->Entry->UnfoldingLevel, 2);
    EXPECT_TRUE(form->LeftContainer->isVisible());
    EXPECT_TRUE(form->MaximizeEntryButton->isVisible());
    EXPECT_FALSE(form->MinimizeEntryButton->isVisible());
    EXPECT_LE(form->EntryTabControl->x() + form->EntryTabControl->width(), form->RightContainer->x());
}

// The extra entries open from the entry menu, keep their kanji when closed
// and opened again, keep their own history, and take Ctrl-clicks.
TEST_F(EntryArea, ExtraEntriesKeepTheirKanjiAndHistory) {
    threePanels();
    choose(100);
    EXPECT_TRUE(form->CloneEntryEnabled(1));
    form->CloneEntryClick(1);
    ASSERT_NE(form->ExtraEntry[0], nullptr);
    EXPECT_TRUE(form->ExtraEntryShown(1));
    EXPECT_EQ(form->ExtraEntry[0]->KAI, 100);
    EXPECT_FALSE(form->CloneEntryEnabled(1));
    EXPECT_EQ(form->ExtraEntryLayout[0]->geometry(), form->LeftContainer->geometry());
    EXPECT_EQ(form->ExtraEntryHeading[0]->text(), QStringLiteral(" Entry 100"));
    // Covered, the left toolbar shows nothing pressed.
    for (int c = 0; c <= 4; ++c) EXPECT_FALSE(form->LeftBarButton(c)->isChecked()) << c;

    choose(200);
    QTest::mouseClick(form->ExtraEntryCloseButton[0], Qt::LeftButton);
    EXPECT_FALSE(form->ExtraEntryShown(1));
    EXPECT_TRUE(form->CloneEntryEnabled(1));
    form->CloneEntryClick(1);
    EXPECT_EQ(form->ExtraEntry[0]->KAI, 100);  // its own kanji, not the main entry's

    // A Ctrl-click in the left extra entry asking for the left one lands in
    // the main entry; Ctrl+Shift sends it to the right one.
    form->OpenInExtraEntry(300, 1, 1);
    EXPECT_EQ(form->Entry->CurrentKanji, 300);
    EXPECT_EQ(form->ExtraEntry[0]->KAI, 100);
    form->OpenInExtraEntry(400, 1, 2);
    ASSERT_NE(form->ExtraEntry[1], nullptr);
    EXPECT_EQ(form->ExtraEntry[1]->KAI, 400);
    EXPECT_EQ(form->ExtraEntryLayout[1]->geometry(), form->RightContainer->geometry());
    // Its own history arrows are lit only where a step is possible.
    const auto arrows = [&] {
        return std::pair{form->ExtraEntryLeftButton[1]->isEnabled(), form->ExtraEntryRightButton[1]->isEnabled()};
    };
    EXPECT_EQ(arrows(), std::pair(false, false));
    form->OpenInExtraEntry(401, 0, 2);
    EXPECT_EQ(form->ExtraEntry[1]->KanjiRow, (QList<int>{0, 400, 401}));
    EXPECT_EQ(arrows(), std::pair(true, false));
    QTest::mouseClick(form->ExtraEntryLeftButton[1], Qt::LeftButton);
    EXPECT_EQ(form->ExtraEntry[1]->KAI, 400);
    EXPECT_EQ(arrows(), std::pair(false, true));
    QTest::mouseClick(form->ExtraEntryRightButton[1], Qt::LeftButton);
    EXPECT_EQ(form->ExtraEntry[1]->KAI, 401);
    EXPECT_EQ(arrows(), std::pair(true, false));
    EXPECT_EQ(form->Entry->CurrentKanji, 300);  // the main entry is left alone

    // The extra entry's hints carry no shortcut; its axe is its own.
    EXPECT_FALSE(form->ExtraEntryRefreshButton[1]->toolTip().contains(QLatin1Char('<')));
    const bool cut = form->ExtraEntry[1]->FoldedTranslations;
    QTest::mouseClick(form->ExtraEntryAxeButton[1], Qt::LeftButton);
    EXPECT_NE(form->ExtraEntry[1]->FoldedTranslations, cut);
    EXPECT_EQ(form->ExtraEntryAxeButton[1]->toolTip(),
              cut ? QStringLiteral("Translations of compounds are not cut")
                  : QStringLiteral("Translations of compounds are automatically cut"));

    // A side frame opened on the right closes the right extra entry.
    QTest::mouseClick(form->RightBarButton(0), Qt::LeftButton);
    EXPECT_FALSE(form->ExtraEntryShown(2));
    EXPECT_TRUE(form->RightBarButton(0)->isChecked());
}

// A new highlight of the radical table hides the main entry's red frame but
// leaves the extra entry's; the table's reset hides both.
TEST_F(EntryArea, NewHighlightLeavesTheExtraEntrysRedFrame) {
    threePanels();
    choose(100);
    form->CloneEntryClick(1);
    ASSERT_NE(form->ExtraEntry[0], nullptr);
    form->Entry->ShowRedFrame();
    form->ExtraEntry[0]->ShowRedFrame();
    ASSERT_TRUE(form->Entry->redFrameShown());
    ASSERT_TRUE(form->ExtraEntry[0]->redFrameShown());
    form->RM->Layer.GrayAll();
    EXPECT_FALSE(form->Entry->redFrameShown());
    EXPECT_TRUE(form->ExtraEntry[0]->redFrameShown());
    form->RM->Layer.BlackAll();
    EXPECT_FALSE(form->ExtraEntry[0]->redFrameShown());
}

// The entry menu of the main entry offers the extra entries; an extra
// entry's menu does not.
TEST_F(EntryArea, EntryMenuOffersTheExtraEntriesFromTheMainEntryOnly) {
    threePanels();
    choose(100);
    QMenu menu;
    form->ConfigureEntryMenu(&menu, 0);
    QAction* left = menu.findChild<QAction*>(QStringLiteral("CloneEntryLeft"));
    QAction* right = menu.findChild<QAction*>(QStringLiteral("CloneEntryRight"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->isEnabled());
    right->trigger();
    EXPECT_TRUE(form->ExtraEntryShown(2));
    EXPECT_EQ(form->ExtraEntry[1]->KAI, 100);
    QMenu other;
    form->ConfigureEntryMenu(&other, 2);
    EXPECT_EQ(other.findChild<QAction*>(QStringLiteral("CloneEntryLeft")), nullptr);
    QMenu again;
    form->ConfigureEntryMenu(&again, 0);
    EXPECT_FALSE(again.findChild<QAction*>(QStringLiteral("CloneEntryRight"))->isEnabled());
}

// The entry menu opens 140 left of its button's left edge, and below the
// button by 36 (the window's title bar allowance) from the window's outer
// corner; an extra entry's menu the same from its own button.
TEST_F(EntryArea, EntryMenuOpensBelowItsButton) {
    threePanels();
    choose(100);
    form->move(200, 100);
    QApplication::processEvents();
    form->CloneEntryClick(1);
    ASSERT_TRUE(form->ExtraEntryShown(1));
    const struct { int tag; QToolButton* button; TEntry* entry; } cases[] = {
        {0, form->EntryMenuButton, form->Entry},
        {1, form->ExtraEntryMenuButton[0], form->ExtraEntry[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_NE(c.button, nullptr);
        ASSERT_TRUE(c.button->isVisible());
        c.button->click();
        QMenu* menu = c.entry->entryMenu();
        ASSERT_TRUE(menu->isVisible());
        const QPoint at = c.button->mapTo(form.get(), QPoint(0, 0));
        const QRect outer = form->frameGeometry();
        EXPECT_EQ(menu->pos(), QPoint(outer.left() + at.x() - 140, outer.top() + at.y() + 36 + c.button->height()));
        menu->hide();
    }
}

// The calligraphy view's "change" and "add" font items open the font picker
// for their own targets, which take the family alone.
TEST_F(EntryArea, CalligraphyFontItemsOpenThePickerForTheirTargets) {
    choose(100);
    form->EntryTabControl->setCurrentIndex(4);
    TClgrFrame* view = CalligraphyViewOf(*form);
    ASSERT_NE(view, nullptr);
    auto* options = view->findChild<QMenu*>(QStringLiteral("OptionsMenu"));
    ASSERT_NE(options, nullptr);
    QMenu* fonts = options->actions().value(0) ? options->actions().value(0)->menu() : nullptr;
    ASSERT_NE(fonts, nullptr);
    const QList<QAction*> items = fonts->actions();
    ASSERT_GE(items.size(), 7);
    WorkAreaLeft = WorkAreaTop = 0;  // room for the pickers where they are asked for
    WorkAreaWidth = 4000;
    WorkAreaHeight = 3000;
    // Every picker opens 20 right of the big kanji's panel, 222 above its bottom.
    const QRect panel = view->KanjiPanel();
    ASSERT_FALSE(panel.isEmpty());
    const QPoint corner = view->mapTo(form.get(), QPoint(panel.x() + panel.width(), panel.y() + panel.height()));
    const QPoint place = form->frameGeometry().topLeft() + corner + QPoint(20, -222);
    const struct { QAction* item; int target; } cases[] = {{items.first(), 2}, {items.last(), 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        c.item->trigger();
        auto* picker = view->findChild<TFDForm*>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Target(), c.target);
        EXPECT_TRUE(picker->SizeEdit->isHidden());
        EXPECT_TRUE(picker->StyleBox->isHidden());
        EXPECT_EQ(picker->pos(), place) << picker->x() << "," << picker->y();
        delete picker;
    }
    QMenu* colours = options->actions().value(1) ? options->actions().value(1)->menu() : nullptr;
    ASSERT_NE(colours, nullptr);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        colours->actions().at(i)->trigger();
        auto* picker = view->findChild<TCDForm*>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->pos(), place) << picker->x() << "," << picker->y();
        delete picker;
    }
}

// An extra entry's heading says " — concise" when that entry is concise,
// and also while the main entry is concise on its tab.
TEST_F(EntryArea, ExtraEntryHeadingSaysConciseWithTheMainEntry) {
    threePanels();
    choose(100);
    form->CloneEntryClick(1);
    ASSERT_TRUE(form->ExtraEntryShown(1));
    QLabel* heading = form->ExtraEntryHeading[0];
    ASSERT_NE(heading, nullptr);
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    const auto redraw = [&] { form->ExtraEntry[0]->InsertEntry(form->ExtraEntry[0]->KAI); };
    redraw();
    EXPECT_FALSE(heading->text().contains(QStringLiteral("concise"))) << heading->text().toStdString();
    form->ConciseButton->click();
    ASSERT_TRUE(form->EntryHeadingLabel->text().endsWith(QStringLiteral(" — concise")));
    redraw();
    EXPECT_TRUE(heading->text().endsWith(QStringLiteral(" — concise"))) << heading->text().toStdString();
    // Not while another tab is on view.
    form->EntryTabControl->setCurrentWidget(form->MF);
    redraw();
    EXPECT_FALSE(heading->text().contains(QStringLiteral("concise"))) << heading->text().toStdString();
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    form->ConciseButton->click();
}

// The kanji of an extra entry take the window's own hint, as those of the
// main entry do (not the short text hint of the entry itself).
TEST_F(EntryArea, ExtraEntryLinksShowTheWindowsKanjiHint) {
    threePanels();
    TFloatingHint* hint = FloatingHintOf(*form);
    ASSERT_NE(hint, nullptr);
    const auto firstLink = [](TEntry* e) -> QLabel* {
        for (QLabel* l : e->findChildren<QLabel*>())
            if (l->property("kanji").toInt() > 0 && l->isVisible()) return l;
        return nullptr;
    };
    // A kanji with links to other kanji.
    QLabel* mainLink = nullptr;
    for (int k = 1; k <= 400 && !mainLink; ++k) {
        choose(k);
        mainLink = firstLink(form->Entry);
    }
    ASSERT_NE(mainLink, nullptr);
    form->CloneEntryClick(1);
    ASSERT_TRUE(form->ExtraEntryShown(1));
    QLabel* extraLink = firstLink(form->ExtraEntry[0]);
    ASSERT_NE(extraLink, nullptr);
    ASSERT_EQ(extraLink->property("kanji"), mainLink->property("kanji"));
    for (QLabel* link : {mainLink, extraLink}) {
        hint->HideHint();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(link, &enter);
        EXPECT_TRUE(hint->isVisible()) << (link == extraLink ? "extra entry" : "main entry");
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        EXPECT_FALSE(hint->isVisible());
    }
}

// A kanji shown closes the word search's history where it lies over the
// kanji results (over the word columns it stays), and ends a run of
// Backspace in a search box: Backspace steps back in the history again.
TEST_F(EntryArea, AKanjiShownClosesTheWordHistoryOverTheResults) {
    threePanels();
    form->LeftBarButton(0)->click();
    auto* words = qobject_cast<words::TPhonDict*>(form->PhD);
    ASSERT_NE(words, nullptr);
    ASSERT_TRUE(words->isVisible());
    words::WordResults* r = words->Results;
    ASSERT_NE(r, nullptr);
    r->HistoryButton->setChecked(true);
    ASSERT_EQ(r->HistoryPosition, 1);
    choose(100);
    EXPECT_TRUE(r->HistoryButton->isChecked()) << "over the word columns it stays";
    ASSERT_TRUE(r->MoveHistoryArrow->isVisible());
    QTest::mouseClick(r->MoveHistoryArrow, Qt::LeftButton);
    ASSERT_EQ(r->HistoryPosition, 2);
    ASSERT_TRUE(r->historyFrame()->isVisible());
    choose(101);
    EXPECT_FALSE(r->HistoryButton->isChecked());
    EXPECT_FALSE(r->historyFrame()->isVisible());

    BackspaceInBox = true;  // as a Backspace in a box that held text leaves it
    choose(102);
    EXPECT_FALSE(BackspaceInBox);
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    form->setFocus();
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    EXPECT_EQ(form->Entry->CurrentKanji, 101);
}

// Arranged with renewal, the shown tab draws the kanji on view again where
// it stands: the tab stays in front and the word history over the results
// stays open. Arranged without, nothing is drawn; with the entry's column
// hidden (mode 1) neither.
TEST_F(EntryArea, ArrangingWithRenewalRedrawsTheShownTabWhereItStands) {
    threePanels();
    form->LeftBarButton(0)->click();
    auto* words = qobject_cast<words::TPhonDict*>(form->PhD);
    ASSERT_TRUE(words && words->Results);
    words::WordResults* r = words->Results;
    choose(500);
    r->HistoryButton->setChecked(true);
    ASSERT_TRUE(r->MoveHistoryArrow->isVisible());
    QTest::mouseClick(r->MoveHistoryArrow, Qt::LeftButton);
    ASSERT_EQ(r->HistoryPosition, 2);
    struct Case {
        const char* name;
        QWidget* tab;
        std::function<int()> shown;
    } cases[] = {
        {"entry", form->EntryTab, [&] { return form->Entry->KAI; }},
        {"details", form->MF, [&] { return form->MF->shownKanji(); }},
    };
    int kanji = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->EntryTabControl->setCurrentWidget(c.tab);
        const int before = c.shown();
        ASSERT_EQ(before, form->Entry->CurrentKanji);
        form->Entry->CurrentKanji = ++kanji;
        form->ArrangeAllEntryTabs(0);
        EXPECT_EQ(c.shown(), before);
        form->ArrangeAllEntryTabs(1);
        EXPECT_EQ(c.shown(), kanji);
        EXPECT_EQ(form->EntryTabControl->currentWidget(), c.tab);
        EXPECT_TRUE(form->EntryHeadingLabel->text().contains(QStringLiteral("Entry %1").arg(kanji)))
            << form->EntryHeadingLabel->text().toStdString();
        EXPECT_TRUE(r->HistoryButton->isChecked());
        EXPECT_TRUE(r->historyFrame()->isVisible());
        EXPECT_EQ(form->LayoutMode, 3);
    }
    form->EntryTabControl->setCurrentWidget(form->EntryTab);
    form->ChangeLayoutMode(1, false);
    const int before = form->Entry->KAI;
    form->Entry->CurrentKanji = before + 1;
    form->ArrangeAllEntryTabs(1);
    EXPECT_EQ(form->Entry->KAI, before);
    EXPECT_EQ(form->LayoutMode, 1);
}

// A radical sent to the word box holds the arrows for its cells until a
// kanji is shown: then the arrows are the window's again.
TEST_F(EntryArea, AKanjiShownReleasesTheArrowsFromTheWordBoxRadicals) {
    auto* phd = qobject_cast<words::TPhonDict*>(form->PhD);
    ASSERT_TRUE(phd && phd->SbyKR);
    ASSERT_TRUE(form->RM->Pointer.SetRadical);
    form->RM->Pointer.SetRadical(3);  // as the radical table sends it
    const words::KanjiBoxModel& box = phd->SbyKR->model();
    ASSERT_TRUE(box.radicalJustSet());
    const int before = box.selectedCell();
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    form->setFocus();
    QTest::keyClick(form.get(), Qt::Key_Right);
    EXPECT_EQ(box.selectedCell(), before % 4 + 1);  // the arrow moved the box's cell

    choose(101);
    EXPECT_FALSE(box.radicalJustSet());
    const int after = box.selectedCell();
    QTest::keyClick(form.get(), Qt::Key_Right);
    EXPECT_EQ(box.selectedCell(), after);  // the box no longer takes the arrow
}

// The torch lights the kanji's radicals in the radical table.
TEST_F(EntryArea, TorchLightsTheRadicalsOfTheKanji) {
    threePanels();
    choose(409);
    HighlightedKanji = 0;
    QTest::mouseClick(form->TorchButton, Qt::LeftButton);
    EXPECT_EQ(HighlightedKanji, 409);
    const int lit = form->RM->Layer.litCount();
    EXPECT_GT(lit, 0);
    EXPECT_FALSE(form->RM->CompressedMenuShown);
    EXPECT_TRUE(form->Entry->redFrameShown());
    // The second click packs the same cells; the third shows them in the whole table again.
    QTest::mouseClick(form->TorchButton, Qt::LeftButton);
    EXPECT_TRUE(form->RM->CompressedMenuShown);
    EXPECT_EQ(form->RM->Layer.litCount(), lit);
    QTest::mouseClick(form->TorchButton, Qt::LeftButton);
    EXPECT_FALSE(form->RM->CompressedMenuShown);
    EXPECT_EQ(HighlightedKanji, 409);
}

// Lighting the radicals brings the table forward from whatever panel covers
// it; packing them again leaves the panels alone.
TEST_F(EntryArea, TorchBringsTheRadicalTableForward) {
    threePanels();
    choose(409);
    for (int front : {panelrules::RightFlashcards, panelrules::RightPad, panelrules::RightGroups}) {
        SCOPED_TRACE(front);
        HighlightedKanji = 0;
        if (form->RM->CompressedMenuShown) form->RM->CompressedMenuHide();
        form->RightBarButton(front)->click();
        ASSERT_FALSE(form->RightBarButton(panelrules::RightTable)->isChecked());
        QTest::mouseClick(form->TorchButton, Qt::LeftButton);
        EXPECT_EQ(HighlightedKanji, 409);
        EXPECT_TRUE(form->RightBarButton(panelrules::RightTable)->isChecked());
        EXPECT_FALSE(form->RightBarButton(front)->isChecked());
        EXPECT_TRUE(form->RM->isVisible());
        EXPECT_GT(form->RM->Layer.litCount(), 0);
    }
    // The second click packs the lit cells and does not bring the table forward.
    form->RightBarButton(panelrules::RightFlashcards)->click();
    QTest::mouseClick(form->TorchButton, Qt::LeftButton);
    EXPECT_TRUE(form->RM->CompressedMenuShown);
    EXPECT_TRUE(form->RightBarButton(panelrules::RightFlashcards)->isChecked());
}

// Hidden results come back with the next results; the larger display is
// refused when everything fits.
TEST_F(EntryArea, ResultsPanelHidesAndComesBack) {
    threePanels();
    QTest::mouseClick(form->LURHideButton, Qt::LeftButton);
    EXPECT_TRUE(form->LURisHidden);
    EXPECT_FALSE(form->LUR->isVisible());
    EXPECT_EQ(form->EntryHeadingLabel->y(), form->LURHeading->y());
    form->LUR->ShowKanji({100, 200}, 1, false);
    EXPECT_FALSE(form->LURisHidden);
    EXPECT_TRUE(form->LUR->isVisible());
    QTest::mouseClick(form->LURMaximizeButton, Qt::LeftButton);
    EXPECT_FALSE(form->EntryIsHidden);  // two kanji fit the normal display
    std::vector<int> many;
    for (int k = 1; k <= 200; ++k) many.push_back(k);
    form->LUR->ShowKanji(many, 1, false);
    QTest::mouseClick(form->LURMaximizeButton, Qt::LeftButton);
    EXPECT_TRUE(form->EntryIsHidden);
    EXPECT_TRUE(form->LUR->BiggerWindow);
    EXPECT_FALSE(form->EntryTabControl->isVisible());
    // Choosing a kanji ends the larger display.
    choose(409);
    EXPECT_FALSE(form->EntryIsHidden);
    EXPECT_TRUE(form->EntryTabControl->isVisible());
    // "Add all to a flashcard group" offers the whole list to the group editor.
    QTest::mouseClick(form->LURGButton, Qt::LeftButton);
    auto* groups = form->findChild<TDGForm*>();
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(groups->OfferedList.size(), size_t(form->LUR->Chislo));
    EXPECT_TRUE(form->RightBarButton(3)->isChecked());
}

// Enter in the kanji's renaming boxes saves, as the radical's renaming does;
// the panel covers the compounds heading whole.
TEST_F(EntryArea, EnterInTheRenamingBoxesSavesTheName) {
    choose(100);
    TEntry* entry = form->Entry;
    auto* bevel1 = entry->findChild<QWidget*>(QStringLiteral("InCompoundsBevel1"));
    auto* bevel2 = entry->findChild<QWidget*>(QStringLiteral("InCompoundsBevel2"));
    auto* reading = entry->findChild<QWidget*>(QStringLiteral("CompoundReadingImage"));
    ASSERT_TRUE(bevel1 && bevel2 && reading);
    ASSERT_FALSE(bevel1->isHidden()) << "kanji 100 should show its compounds heading";

    entry->RenameKanji();
    ASSERT_TRUE(entry->renamingPanelVisible());
    EXPECT_TRUE(bevel1->isHidden());
    EXPECT_TRUE(bevel2->isHidden());
    EXPECT_TRUE(reading->isHidden());

    for (int box : {0, 1, 2}) {
        SCOPED_TRACE(box);
        if (!entry->renamingPanelVisible()) entry->RenameKanji();
        QLineEdit* edit = entry->renamingEdit(box);
        edit->setFocus();
        QApplication::processEvents();
        entry->renamingEdit(0)->setText(QStringLiteral("namedbyenter%1").arg(box));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(entry->renamingPanelVisible());
        EXPECT_EQ(entry->CurrentKanji, 100);
        EXPECT_EQ(entry->nickTexts().value(0), QStringLiteral("Namedbyenter%1").arg(box));
    }
}

// "Rename" from the entry menu brings the kanji's own tab to the front,
// whichever tab was showing, and the panel stays open on it.
TEST_F(EntryArea, RenameFromAnyTabOpensThePanelOnTheEntryTab) {
    TEntry* entry = form->Entry;
    QWidget* details = form->MF;
    const struct {
        const char* what;
        QWidget* tab;
    } cases[] = {{"details", details}, {"plain text", form->AaTab}, {"entry", form->EntryTab}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->EntryTabControl->setCurrentWidget(form->EntryTab);
        choose(206);
        form->EntryTabControl->setCurrentWidget(c.tab);
        QApplication::processEvents();
        entry->PopupEntryMenu(QPoint(10, 10));
        QAction* rename = entry->entryMenu()->findChild<QAction*>(QStringLiteral("RenameMenuItem"));
        ASSERT_NE(rename, nullptr);
        rename->trigger();
        entry->entryMenu()->hide();
        QApplication::processEvents();
        EXPECT_EQ(form->EntryTabControl->currentWidget(), form->EntryTab);
        EXPECT_TRUE(entry->renamingPanelVisible());
        EXPECT_TRUE(entry->renamingEdit(0)->isVisible());
        entry->RenamingCancelButtonClick();
        EXPECT_FALSE(entry->renamingPanelVisible());
    }
}

}  // namespace
