// Hooks the main window sets for its panels, driven through the real window.
#include "common/StartedProgram.h"
#include "common/ProgramGlobals.h"
#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "mainwindow/InterfaceTexts.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/DisplayEnvironment.h"
#include "search/Decomposition.h"
#include "search/UnfoldedList.h"
#include "search/widgets/UnfoldedRes.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/RadInfoString.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/StatisticsPage.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordHistoryView.h"
#include "words/widgets/WordResults.h"

#include <QApplication>
#include <QLayout>
#include <QComboBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QToolButton>
#include <QCursor>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

class WindowHooks : public testsupport::StartedProgramTest {};

// The radical table reads the window's Meaning box: "-" or "+" there makes a
// left press choose the radical without showing the cell mask.
TEST_F(WindowHooks, RadicalTableReadsTheMeaningBox) {
    TLookUp form;
    form.show();
    RadicalTablePointer& pointer = form.RM->Pointer;
    const QPoint cell = radtable::ButtonByCode(radtable::CellCode(2, 1));
    const QPointF at = pointer.geometry.cellRect(cell.x(), cell.y()).center();
    const struct { const char* meaning; bool mask; } cases[] = {{"", true}, {"-", false}, {"+", false}, {"water", true}};
    for (const auto& c : cases) {
        form.Meaning->setText(QString::fromUtf8(c.meaning));
        pointer.MaskVisible = false;
        pointer.MenuImageMouseDown(PbLeft, PbLeft, 0, at.x(), at.y());
        EXPECT_EQ(pointer.MaskVisible, c.mask) << c.meaning;
    }
}

// The fresh-data page's "View" sends the kanji of the ticked batches to the
// unfolded list; the results grid keeps what it showed.
TEST_F(WindowHooks, FreshDataViewFillsTheUnfoldedList) {
    TLookUp form;
    form.show();
    auto* fresh = qobject_cast<TFreshDataPage*>(OptionsPageOf(form)->SubPage(OptionsSubPage::FreshData));
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(bool(fresh->ShowKanji));
    fresh->ShowKanji({12, 34, 56});
    auto* list = static_cast<TUnfoldedRes*>(form.UnR);
    EXPECT_EQ(list->TotalChislo, 3);
    EXPECT_EQ(list->BackupedSource, search::UnfoldedFreshData);
    EXPECT_EQ(form.LUR->FoundKanjiL, 0);
}

// The visible pieces of the window's hint.
QList<QLabel*> shownPieces(const TFloatingHint* hint) {
    QList<QLabel*> shown;
    for (QLabel* l : hint->HintLabel)
        if (!l->isHidden()) shown << l;
    return shown;
}

// A button's hint comes as the mouse enters it, without waiting for the
// platform's tooltip delay, and goes as the mouse leaves; with the interface
// hints off, entering shows nothing.
TEST_F(WindowHooks, ButtonHintsShowOnEnteringTheButton) {
    TLookUp form;
    form.show();
    TFloatingHint* hint = FloatingHintOf(form);
    ASSERT_NE(hint, nullptr);
    QWidget* button = form.LeftToolBarButtons[0];
    ASSERT_TRUE(button && button->isVisible() && !button->toolTip().isEmpty());
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        form.Settings.PopupHintsForInterfaceElements = on;
        hint->HideHint();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(hint->isVisible(), on);
        if (!on) continue;
        EXPECT_FALSE(shownPieces(hint).isEmpty());
        const QPoint under = button->mapTo(hint->parentWidget(), QPoint(0, button->height() + 3));
        EXPECT_EQ(hint->y(), under.y()) << "just below the toolbar button";
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_FALSE(hint->isVisible());
    }
}

// A layout switch rearranges the buttons under a resting pointer: the
// Enter events that brings show no hint until the pointer moves again.
TEST_F(WindowHooks, LayoutSwitchShowsNoHintUntilThePointerMoves) {
    TLookUp form;
    form.PanelsN = 3;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.ChangeLayoutMode(3, false);
    TFloatingHint* hint = FloatingHintOf(form);
    ASSERT_NE(hint, nullptr);
    form.Settings.PopupHintsForInterfaceElements = true;
    const QList<QToolButton*> layoutButtons = {form.LMLeftHideButton,  form.LMMidShowLeftButton, form.LMMidHideRightButton,
                                               form.LMRightShowButton, form.LMRightHideButton,   form.LMLeftShowButton,
                                               form.LMMidHideLeftButton, form.LMMidShowRightButton};
    const auto firstVisible = [&](QWidget* besides) -> QToolButton* {
        for (QToolButton* b : layoutButtons)
            if (b != besides && b->isVisible() && !b->toolTip().isEmpty()) return b;
        return nullptr;
    };
    QToolButton* clicked = firstVisible(nullptr);
    ASSERT_NE(clicked, nullptr);
    const int modeBefore = form.LayoutMode;
    const QPoint pointer = clicked->mapToGlobal(clicked->rect().center());
    QCursor::setPos(pointer);
    QTest::mouseClick(clicked, Qt::LeftButton);
    ASSERT_NE(form.LayoutMode, modeBefore);
    QToolButton* other = firstVisible(clicked);
    ASSERT_NE(other, nullptr);
    hint->HideHint();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(other, &enter);
    EXPECT_FALSE(hint->isVisible()) << "the pointer has not moved";
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), other->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(other, &tip);
    EXPECT_FALSE(hint->isVisible()) << "nor does the platform's late request";
    QCursor::setPos(other->mapToGlobal(other->rect().center()));
    QApplication::sendEvent(other, &enter);
    EXPECT_TRUE(hint->isVisible()) << "moved onto the button";
    EXPECT_FALSE(shownPieces(hint).isEmpty());
}

// The drill card's reading labels show their transcription in the window's hint.
TEST_F(WindowHooks, DrillReadingsShowTheirTranscriptionInTheWindowsHint) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = true;
    TLookUp form;
    form.show();
    TFloatingHint* hint = FloatingHintOf(form);
    auto* drill = form.drillForm();
    ASSERT_TRUE(hint && drill);
    ASSERT_TRUE(bool(drill->ShowTranscriptionHint));
    hint->HideHint();
    drill->ShowTranscriptionHint(QStringLiteral("mizu"), form.mapToGlobal(QPoint(200, 100)),
                                 form.mapToGlobal(QPoint(260, 100)), false);
    EXPECT_TRUE(hint->isVisible());
    const QList<QLabel*> shown = shownPieces(hint);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front()->text().contains(QStringLiteral("mizu"))) << shown.front()->text().toStdString();
    // Below the label's edge, centred on it.
    const QPoint at = hint->parentWidget()->mapFromGlobal(form.mapToGlobal(QPoint(230, 100)));
    EXPECT_GT(hint->y(), at.y());
    EXPECT_LE(std::abs(hint->x() + hint->width() / 2 - at.x()), 1);
    CurrentTranscriptionSettings = saved;
}

// A word of the search history shows the window's word hint, an italic
// gloss in italics without its bar.
TEST_F(WindowHooks, HistoryWordsShowTheWordHintWithItalicGlosses) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    form.LeftToolBarButtons[0]->click();  // the word dictionary
    TFloatingHint* hint = FloatingHintOf(form);
    auto* phd = static_cast<words::TPhonDict*>(form.PhD);
    ASSERT_TRUE(hint && phd && phd->Results);
    words::WordResults* r = phd->Results;
    words::WordHistoryView* view = r->HistoryView;
    ASSERT_TRUE(bool(view->ShowTangoHint));
    const struct {
        const char* meaning;
        const char* shown;
        bool italic;
    } cases[] = {{"|used to name rivers", "Used to name rivers", true}, {"water", "Water", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        words::WordHistory& h = r->history();
        h.NewQueryRowElement().Reading = QStringLiteral("mizu");
        h.recordWord(100 + h.top(), QString::fromUtf8("\xe6\xb0\xb4"), QStringLiteral("mizu"),
                     QString::fromUtf8(c.meaning));
        r->HistoryButton->setChecked(false);
        r->HistoryButton->setChecked(true);
        ASSERT_TRUE(view->isVisible());
        QPixmap canvas(view->size());
        view->render(&canvas);  // lays out the cells
        QRect word;
        for (const words::WordHistoryView::Cell& cell : view->cells())
            if (cell.sort == 11 && cell.code == h.top()) word = cell.rect;
        ASSERT_FALSE(word.isEmpty());
        hint->HideHint();
        QMouseEvent move(QEvent::MouseMove, QPointF(word.center()), QPointF(view->mapToGlobal(word.center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->FirstLabel->text(), QString::fromUtf8("\xe6\xb0\xb4"));
        const QList<QLabel*> shown = shownPieces(hint);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(shown.front()->font().italic(), c.italic);
        // Leaving the word takes the hint away.
        QMouseEvent away(QEvent::MouseMove, QPointF(2, 2), QPointF(view->mapToGlobal(QPoint(2, 2))), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &away);
        EXPECT_FALSE(hint->isVisible());
    }
}

// A text, word or reading hint asked for while a hint shows is left out:
// the hint on view stays until it is hidden, and the next request then
// shows. A kanji hint gives way to another kanji's, not to a text hint.
TEST_F(WindowHooks, AHintStaysUntilItIsHidden) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    CurrentTranscriptionSettings.TranscriptionHintCheckBox = true;
    const std::vector<TKanjiArrayElement> savedKanji = KanjiArray;
    KanjiArray.assign(3, TKanjiArrayElement{});
    KanjiArray[1] = {QStringLiteral("heart"), QStringLiteral("*shin*"), QStringLiteral("kokoro"), NumberText(QStringLiteral("2")), NumberText(QStringLiteral("4")), QString()};
    KanjiArray[2] = {QStringLiteral("water"), QStringLiteral("*sui*"), QStringLiteral("mizu"), NumberText(QStringLiteral("1")), NumberText(QStringLiteral("4")), QString()};
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    TFloatingHint* hint = FloatingHintOf(form);
    auto* phd = static_cast<words::TPhonDict*>(form.PhD);
    ASSERT_TRUE(hint && phd && phd->Results && phd->Results->HistoryView);
    const words::WordHintHooks& h = phd->Results->hintHooks;
    words::WordHistoryView* history = phd->Results->HistoryView;
    ASSERT_TRUE(h.ShowCommonHint && h.ShowTranscriptionHint && h.ShowKanjiHint && history->ShowTangoHint);
    const QPoint a = form.mapToGlobal(QPoint(300, 200)), b = form.mapToGlobal(QPoint(360, 200));
    const auto common = [&](const char* text) { h.ShowCommonHint(QString::fromUtf8(text), a); };
    const auto speaker = [&] { h.ShowTranscriptionHint(QStringLiteral("mizu"), a, b, true); };
    const auto word = [&] { history->ShowTangoHint(QString::fromUtf8("\xe6\xb0\xb4"), QStringLiteral("mizu"), QStringLiteral("water"), a); };
    const auto kanji = [&](int k) { h.ShowKanjiHint(k, a); };
    const auto shownText = [&] {
        QStringList texts;
        for (QLabel* l : shownPieces(hint)) texts << l->text();
        if (!hint->FirstLabel->isHidden()) texts.prepend(hint->FirstLabel->text());
        return texts.join(QLatin1Char('|'));
    };
    const struct {
        const char* trace;
        std::function<void()> first, second;
        bool replaced;
        const char* secondShows;
    } cases[] = {
        {"utility mark, then the speaker", [&] { common("Common word"); }, speaker, false, "mizu"},
        {"one text hint, then another", [&] { common("Common word"); }, [&] { common("Rare word"); }, false, "Rare word"},
        {"the speaker, then a word", speaker, word, false, "\xe6\xb0\xb4"},
        {"a word, then a text hint", word, [&] { common("Common word"); }, false, "Common word"},
        {"a kanji, then a reading", [&] { kanji(1); }, speaker, false, "mizu"},
        {"a text hint, then a kanji", [&] { common("Common word"); }, [&] { kanji(2); }, true, "Water"},
        {"a kanji, then another", [&] { kanji(1); }, [&] { kanji(2); }, true, "Water"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        hint->HideHint();
        c.first();
        ASSERT_TRUE(hint->isVisible());
        const QString before = shownText();
        c.second();
        ASSERT_TRUE(hint->isVisible());
        if (c.replaced) {
            EXPECT_TRUE(shownText().contains(QString::fromUtf8(c.secondShows))) << shownText().toStdString();
            continue;
        }
        EXPECT_EQ(shownText(), before);
        // Hidden (the pointer left the item), the next request shows.
        hint->HideHint();
        c.second();
        ASSERT_TRUE(hint->isVisible());
        EXPECT_TRUE(shownText().contains(QString::fromUtf8(c.secondShows))) << shownText().toStdString();
    }
    hint->HideHint();
    KanjiArray = savedKanji;
    CurrentTranscriptionSettings = saved;
}

// A kanji hint that would cross the window's bottom is lifted to end 40
// above it; the panels whose pointer it would then cover (results, word
// results) also step it 30 to the right, the others leave it at the asked x.
TEST_F(WindowHooks, LiftedKanjiHintStepsRightOnlyWhereThePanelAsks) {
    const std::vector<TKanjiArrayElement> savedKanji = KanjiArray;
    KanjiArray.assign(2, TKanjiArrayElement{});
    KanjiArray[1] = {QStringLiteral("heart"), QStringLiteral("*shin*"), QStringLiteral("kokoro"), NumberText(QStringLiteral("2")), NumberText(QStringLiteral("4")), QString()};
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    TFloatingHint* hint = FloatingHintOf(form);
    auto* phd = static_cast<words::TPhonDict*>(form.PhD);
    auto* list = qobject_cast<TUnfoldedRes*>(form.UnR);
    ASSERT_TRUE(hint && phd && phd->Results && phd->Results->HistoryView && list);
    QWidget* host = hint->parentWidget();
    const struct {
        const char* panel;
        std::function<void(int, QPoint)> show;
        bool steps;
    } panels[] = {
        {"results", form.LUR->ShowKanjiHint, true},
        {"word results", phd->Results->hintHooks.ShowKanjiHint, true},
        {"word search history", phd->Results->HistoryView->ShowKanjiHint, false},
        {"unfolded list", list->ShowKanjiHint, false},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        ASSERT_TRUE(bool(p.show));
        // Room below: where asked.
        hint->HideHint();
        const QPoint high(300, 200);
        p.show(1, host->mapToGlobal(high));
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->pos(), high);
        // No room below: lifted, and stepped or not.
        hint->HideHint();
        const QPoint low(300, host->height() - 10);
        p.show(1, host->mapToGlobal(low));
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->y(), host->height() - 40 - hint->height());
        EXPECT_EQ(hint->x(), low.x() + (p.steps ? int(std::lround(30 * WorkScale)) : 0));
    }
    hint->HideHint();
    KanjiArray = savedKanji;
}

// Every control's hint is the program's own: a rich-text tooltip shows its
// plain text in the floating hint, the hint markup keeps its lines.
TEST_F(WindowHooks, RichTextTooltipsShowInTheProgramsHint) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    form.Settings.PopupHintsForInterfaceElements = true;
    TFloatingHint* hint = FloatingHintOf(form);
    ASSERT_NE(hint, nullptr);
    auto* control = new QLabel(QStringLiteral("x"), form.centralWidget());
    control->setGeometry(200, 200, 40, 20);
    control->show();
    const struct {
        const char* tip;
        const char* pieces;
    } cases[] = {
        {"<span style=\"color:red\">Heart</span> <b>SHIN</b> &amp; kokoro", "Heart SHIN & kokoro"},
        {"Keys, codes & indices<k>Ctrl+Shift+K", "Keys, codes & indices|Ctrl+Shift+K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        control->setToolTip(QString::fromUtf8(c.tip));
        hint->HideHint();
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(control, &tip);
        ASSERT_TRUE(hint->isVisible());
        QStringList texts;
        for (QLabel* l : shownPieces(hint)) texts << l->text();
        EXPECT_EQ(texts.join(QLatin1Char('|')), QString::fromUtf8(c.pieces));
    }
    hint->HideHint();
}

// A radical the user named shows the user's names in its hint, in italics
// (the English one bold too); a name the user left empty keeps the table's.
TEST_F(WindowHooks, RadicalHintShowsTheUsersNames) {
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    const QVector<TNewRadNames> names = NewRadNames;
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    TFloatingHint* hint = FloatingHintOf(form);
    ASSERT_TRUE(hint && form.RM->ShowRadicalHint);
    const QPoint at = form.mapToGlobal(QPoint(300, 200));
    const QString info = InfoGlyphField(0) + QStringLiteral("water@mizu!");
    const struct {
        const char* eng;
        const char* jap;
        const char* first;
        bool firstItalic;
        const char* second;
        bool secondItalic;
    } cases[] = {
        {nullptr, nullptr, "Water", false, "mizu", false},
        {"river bed", "kawara", "River bed", true, "kawara", true},
        {"river bed", "", "River bed", true, "mizu", false},
        {"", "kawara", "Water", false, "kawara", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        NewRadNames.clear();
        if (c.eng) NewRadNames.append(TNewRadNames{2061, QString::fromUtf8(c.eng), QString::fromUtf8(c.jap)});
        hint->HideHint();
        form.RM->ShowRadicalHint(2061, 4, info, at);
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->FirstLabel->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(hint->FirstLabel->font().italic(), c.firstItalic);
        EXPECT_TRUE(hint->FirstLabel->font().bold());
        EXPECT_EQ(hint->LabelB->text(), QString::fromUtf8(c.second));
        EXPECT_EQ(hint->LabelB->font().italic(), c.secondItalic);
    }
    hint->HideHint();
    NewRadNames = names;
    CurrentTranscriptionSettings = saved;
}

// A word's hint is one of the kanji hints: with all four kanji-hint parts
// off, no panel shows it; with any one on, each does.
TEST_F(WindowHooks, WordHintsFollowTheKanjiHintChoices) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    TFloatingHint* hint = FloatingHintOf(form);
    auto* phd = static_cast<words::TPhonDict*>(form.PhD);
    TDrillForm* drill = form.drillForm();
    ASSERT_TRUE(hint && phd && phd->Results && phd->Results->HistoryView && drill && drill->ResultList);
    const QPoint a = form.mapToGlobal(QPoint(300, 200));
    const QString w = QString::fromUtf8("\xe6\xb0\xb4");
    const struct {
        const char* panel;
        std::function<void()> show;
    } panels[] = {
        {"word search history", [&] { phd->Results->HistoryView->ShowTangoHint(w, QStringLiteral("mizu"), QStringLiteral("water"), a); }},
        {"drill list", [&] { drill->ResultList->ShowTangoHint(w, QStringLiteral("mizu"), QStringLiteral("water"), a); }},
    };
    for (const auto& p : panels) {
        for (const char* kh : {"0000", "0010"}) {
            SCOPED_TRACE(std::string(p.panel) + " " + kh);
            form.Settings.KanjiHintSettings = QString::fromLatin1(kh);
            hint->HideHint();
            p.show();
            EXPECT_EQ(hint->isVisible(), kh[2] == '1');
        }
    }
}

// While the wide help shows its contents tree, the left toolbar's buttons
// give no hints (they would lie over the tree); the right toolbar's still do,
// and the left ones again once the narrow help is back.
TEST_F(WindowHooks, NoLeftToolBarHintsOverTheHelpContents) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    form.Settings.PopupHintsForInterfaceElements = true;
    TFloatingHint* hint = FloatingHintOf(form);
    THelpForm* help = helpframe::FrameOf(form);
    ASSERT_TRUE(hint && help);
    form.LeftToolBarButtons[4]->click();  // "Help"
    help->ShowChapter(QStringLiteral("search.htm#n4"));
    ASSERT_TRUE(help->TheContents && help->TheContents->isVisible());
    const auto hintOver = [&](QPushButton* button) {
        hint->HideHint();
        const QPoint at(5, 5);
        QHelpEvent e(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &e);
        return hint->isVisible();
    };
    EXPECT_FALSE(hintOver(form.LeftToolBarButtons[0]));
    EXPECT_TRUE(hintOver(form.RightToolBarButtons[1]));
    help->Nav(QStringLiteral("quick.htm"));  // a narrow page: no tree
    ASSERT_FALSE(help->TheContents->isVisible());
    EXPECT_TRUE(hintOver(form.LeftToolBarButtons[0]));
}

// The panel count's box says how wide a screen each count needs, and the
// widths said are the ones the window goes by.
TEST_F(WindowHooks, PanelCountHintStatesTheScreenWidthsNeeded) {
    TLookUp form;
    form.show();
    auto* general = GeneralSettingsPageOf(form);
    ASSERT_NE(general, nullptr);
    general->SwitchLanguage();
    const TGeneralSettingsPage::PanelScreenWidths need = general->PanelScreenWidthsNeeded();
    EXPECT_GT(need.three, need.two);
    const QString hint = general->PanelNumberBox->toolTip();
    EXPECT_TRUE(hint.contains(QString::number(need.three))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QString::number(need.two))) << hint.toStdString();
    const int saved = WorkAreaWidth;
    WorkAreaWidth = need.three;
    EXPECT_FALSE(general->AlwaysTwoPanels());
    WorkAreaWidth = need.three - 1;
    EXPECT_TRUE(general->AlwaysTwoPanels());
    const PanelMinimumWidths mins{form.LeftPanelMinimumWidth, form.MidPanelMinimumWidth, 0};
    EXPECT_TRUE(TwoPanelColumnsFit(need.two, mins));
    EXPECT_FALSE(TwoPanelColumnsFit(need.two - 1, mins));
    WorkAreaWidth = saved;
}

// A kanji hint lays itself out by the parts the user asked for, not by the
// texts the kanji has: the kun reading stands 10 right of the On place when
// the On part is asked for, even for a kanji without On readings, and a
// kanji whose entry is not edited gets no 65-wide hint for its grade.
TEST_F(WindowHooks, KanjiHintLayoutFollowsTheChosenParts) {
    const std::vector<TKanjiArrayElement> saved = KanjiArray;
    const TranscriptionSettings savedScript = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    KanjiArray.assign(4, TKanjiArrayElement{});
    KanjiArray[1] = {QStringLiteral("heart"), QStringLiteral("*shin*"), QStringLiteral("kokoro"), NumberText(QStringLiteral("2")), NumberText(QStringLiteral("4")), QString()};
    KanjiArray[2] = {QStringLiteral("field"), QString(), QStringLiteral("hatake"), NumberText(QStringLiteral("3")), NumberText(QStringLiteral("9")), QString()};
    KanjiArray[3] = {QStringLiteral("a"), QStringLiteral("*ka*"), QStringLiteral("ka"), NumberText(QStringLiteral("60")), NumberText(QStringLiteral("9")), QString()};
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    TFloatingHint* hint = FloatingHintOf(form);
    ASSERT_TRUE(hint && form.LUR->ShowKanjiHint);
    const QPoint at = form.mapToGlobal(QPoint(300, 200));
    const struct {
        int kanji;
        const char* kh;
        bool kunAfterOn, full;
    } cases[] = {
        {1, "1110", true, true},
        {2, "1110", true, true},   // no On readings: the kun reading still leaves the On place
        {2, "1010", false, true},
        {1, "1001", false, true},  // grade only: 65 wide at least
        {1, "1000", false, false},
        {3, "1111", true, false},  // not edited: no readings, the hint as wide as its meaning
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kanji) + " " + c.kh);
        form.Settings.KanjiHintSettings = QString::fromLatin1(c.kh);
        hint->HideHint();
        form.LUR->ShowKanjiHint(c.kanji, at);
        ASSERT_TRUE(hint->isVisible());
        const QLabel* on = hint->LabelA;
        const int onRight = on->text().isEmpty() ? on->x() : on->x() + on->width();
        if (!hint->LabelB->text().isEmpty()) {
            EXPECT_EQ(hint->LabelB->x(), c.kunAfterOn ? onRight + 10 : on->x());
        }
        const int meaningRight = hint->FirstLabel->x() + hint->FirstLabel->width();
        if (c.full) {
            EXPECT_GE(hint->width(), 65);
        } else {
            EXPECT_EQ(hint->width(), meaningRight + 5);
        }
    }
    hint->HideHint();
    KanjiArray = saved;
    CurrentTranscriptionSettings = savedScript;
}

// A message raised while a reading box has the focus renews the window's
// caption, with its trailing blank, when it goes.
TEST_F(WindowHooks, AMessageOverAReadingBoxRenewsTheCaption) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.ResizeHandlingOn = true;
    auto* phd = static_cast<words::TPhonDict*>(form.PhD);
    form.LeftToolBarButtons[0]->click();  // "Words": the focus in its reading box
    ASSERT_TRUE(phd->Reading && phd->Reading->hasFocus());
    SetNextMessageAnswer(MessageAnswer::OK);
    ShowAppMessage(1, 1, QStringLiteral("Проверка"), QStringLiteral("Check"), QString());
    EXPECT_TRUE(ReadingBoxFocused) << "the word dictionary's reading box counts";
    ASSERT_TRUE(bool(MessageServices.formTheCaption));
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    form.setWindowTitle(QStringLiteral("stale"));
    MessageServices.formTheCaption(true);
    EXPECT_EQ(form.windowTitle(), uitexts::WindowCaption(InterfaceLanguage, RussianEdition, true));
    SetNextMessageAnswer(std::nullopt);
}

// The hint size buttons: each step shows at once in the page's previews and
// in the next hint, the grade and the stroke count two sizes smaller.
TEST_F(WindowHooks, HintSizeStepsReachThePreviewsAndTheHint) {
    const std::vector<TKanjiArrayElement> saved = KanjiArray;
    KanjiArray.assign(1431, TKanjiArrayElement{});
    KanjiArray[1] = {QStringLiteral("heart"), QStringLiteral("*shin*"), QStringLiteral("kokoro"), NumberText(QStringLiteral("2")), NumberText(QStringLiteral("4")), QString()};
    KanjiArray[1430] = KanjiArray[1];  // the kanji of the options page's preview
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    TFloatingHint* hint = FloatingHintOf(form);
    auto* general = qobject_cast<TGeneralSettingsPage*>(OptionsPageOf(form)->SubPage(OptionsSubPage::General));
    ASSERT_TRUE(hint && general);
    form.Settings.HintFontSizeIncrement = 3;
    general->KHDefaultButton->click();  // every part ticked, no increment
    ASSERT_EQ(form.Settings.HintFontSizeIncrement, 0);
    for (const int inc : {1, 2}) {
        SCOPED_TRACE(inc);
        general->KHPlusOneButton->click();
        ASSERT_EQ(form.Settings.HintFontSizeIncrement, inc);
        const int s = hint->BaseFontSize + inc;
        for (const TItemHintCard* preview : {general->KanjiHint, general->RadicalHint}) {
            EXPECT_EQ(preview->FirstLabel->font().pointSize(), s);
            EXPECT_EQ(preview->LabelB->font().pointSize(), s);
            EXPECT_EQ(preview->CornerLabel->font().pointSize(), s - 2);
        }
        EXPECT_EQ(general->KanjiHint->LabelA->font().pointSize(), s);
        hint->HideHint();
        form.LUR->ShowKanjiHint(1, form.mapToGlobal(QPoint(300, 200)));
        ASSERT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->FirstLabel->font().pointSize(), s);
        EXPECT_EQ(hint->LabelA->font().pointSize(), s);
        EXPECT_EQ(hint->LabelB->font().pointSize(), s);
        EXPECT_EQ(hint->CornerLabel->font().pointSize(), s - 2);
    }
    hint->HideHint();
    KanjiArray = saved;
}

// The options page's texts of the language switch, in each language; the
// device choice and the loudspeaker's haiku hint read in English in Italian.
TEST_F(WindowHooks, OptionsPageTextsInEachLanguage) {
    TLookUp form;
    auto* general = qobject_cast<TGeneralSettingsPage*>(OptionsPageOf(form)->SubPage(OptionsSubPage::General));
    ASSERT_NE(general, nullptr);
    const struct {
        int language;
        const char *dataFolder, *updates, *device, *computer, *tablet, *haiku;
    } cases[] = {
        {LangEnglish, "Open the data folder", "Check for updates", "Device type:", "computer", "tablet",
         "Click to hear a famous haiku:"},
        {LangRussian, "Открыть папку с данными", "Проверить возможные обновления", "Устройство:", "компьютер", "планшет",
         "Щелкните, чтобы услышать хайку:"},
        {LangItalian, "Apri la cartella dei dati", "Controlla gli aggiornamenti", "Device type:", "computer", "tablet",
         "Click to hear a famous haiku:"},
    };
    auto* speaker = general->findChild<QLabel*>(QStringLiteral("SpeakerImage"));
    ASSERT_NE(speaker, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage = c.language;
        general->SwitchLanguage();
        EXPECT_EQ(general->OpenDataFolderButton->text(), QString::fromUtf8(c.dataFolder));
        EXPECT_EQ(general->CheckUpdatesButton->text(), QString::fromUtf8(c.updates));
        EXPECT_EQ(general->DeviceIsComputerRB->text(), QString::fromUtf8(c.computer));
        EXPECT_EQ(general->DeviceIsTabletRB->text(), QString::fromUtf8(c.tablet));
        EXPECT_EQ(speaker->toolTip(),
                  QString::fromUtf8(c.haiku) + QStringLiteral("<br>蝸牛<br>そろそろ登れ<br>富士の山<br><i>小林一茶</i>"));
        const QList<QLabel*> labels = general->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](const QLabel* l) { return l->text() == QString::fromUtf8(c.device); }));
    }
}

// The two speaker boxes stand 2 pixels left of the voice list in every
// language (the list's caption column is as narrow as its "Voice:").
TEST_F(WindowHooks, SpeakerBoxesStandUnderTheVoiceList) {
    TLookUp form;
    form.resize(1400, 900);
    form.show();
    ShowOptionsPage(form);
    OptionsPageOf(form)->OpenSubPage(OptionsSubPage::General);
    auto* general = qobject_cast<TGeneralSettingsPage*>(OptionsPageOf(form)->SubPage(OptionsSubPage::General));
    ASSERT_NE(general, nullptr);
    ASSERT_TRUE(general->isVisible());
    for (const int language : {LangEnglish, LangRussian, LangItalian}) {
        SCOPED_TRACE(language);
        InterfaceLanguage = language;
        general->SwitchLanguage();
        QCoreApplication::processEvents();
        for (QLayout* l : general->findChildren<QLayout*>()) l->activate();
        const int voices = general->VoiceComboBox->mapTo(general, QPoint()).x();
        EXPECT_EQ(general->SpeakerInEntry->mapTo(general, QPoint()).x(), voices - 2);
        EXPECT_EQ(general->SpeakerInPhD->mapTo(general, QPoint()).x(), voices - 2);
        // The boxes' texts are not cut by the speaker picture beside them.
        EXPECT_GE(general->SpeakerInPhD->width(), general->SpeakerInPhD->sizeHint().width());
    }
    InterfaceLanguage = LangEnglish;
}

// A decomposition that fails on damaged rows raises the window's error box,
// in Russian or English (Italian has no text of its own).
TEST_F(WindowHooks, DamagedDecompositionRowsRaiseTheFailureBox) {
    TLookUp form;
    form.show();
    search::DecompositionData damaged;
    search::StructureEntry row;
    row.knomer = 1;
    row.parts = {10, -3};
    damaged.setStructure({row});
    const struct { int language; const char* text; } cases[] = {
        {LangEnglish, "Failure."}, {LangRussian, "Сбой программы."}, {LangItalian, "Failure."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage = c.language;
        if (TMessageForm* m = LastMessageForm()) m->Label1->clear();
        SetNextMessageAnswer(MessageAnswer::OK);
        EXPECT_TRUE(search::DecomposeForPartialSearch(damaged, 1, 2).empty());
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(c.text));
    }
    InterfaceLanguage = LangEnglish;
}

}  // namespace
