#include "mainwindow/widgets/LookUpKeys.h"

#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/EntryText.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/DisplayEnvironment.h"
#include "settings/EntryFormatSettings.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/EntryFormatPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "pad/widgets/QZ.h"
#include "radicals/widgets/DecompFrame.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/HighlightLayer.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordHistoryView.h"
#include "words/widgets/WordSearchBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <vector>

bool BackspaceInBox = false;
bool ImeActive = false;

using namespace shortcuts;

namespace {

shortcuts::Cmd g_lastCommand = Cmd::None;

words::TPhonDict* phonDict(TLookUp& lu) { return static_cast<words::TPhonDict*>(lu.PhD); }
// Keys reach these panels only where they were made (a panel never opened has nothing to answer).
TDrillForm* drillOf(TLookUp& lu) { return lu.DrillPanel.built(); }
TDGForm* groupsOf(TLookUp& lu) { return lu.GroupsPanel.built(); }
words::TOneTangoForm* wordCardOf(TLookUp& lu) { return WordPopupOf(lu); }
TGeneralSettingsPage* generalPageOf(TLookUp& lu) { return GeneralSettingsPageOf(lu); }

bool shown(const QWidget* w) { return w && w->isVisible(); }

bool under(const QWidget* w, const QPoint& global) {
    return shown(w) && w->rect().contains(w->mapFromGlobal(global));
}

Focus focusOf(TLookUp& lu, QWidget* f, bool* hasText) {
    *hasText = false;
    if (!f || f->window() != &lu) return Focus::None;
    if (auto* e = qobject_cast<QLineEdit*>(f)) *hasText = !e->text().isEmpty();
    if (f == lu.StrokesNumber) return Focus::RmStrokes;
    if (f == lu.Reading) return Focus::RmReading;
    if (f == lu.Meaning) return Focus::RmMeaning;
    if (words::TPhonDict* p = phonDict(lu)) {
        if (f == p->Reading) return Focus::PhdReading;
        if (f == p->Meaning) return Focus::PhdMeaning;
    }
    if (TDrillForm* d = drillOf(lu); d && f == d->ManualInputEdit) return Focus::DrillAnswer;
    // The entry's plain-text copy gives its keys to the pad while the pad,
    // on view, serves the drill.
    if (f == lu.PlainTextMemo)
        if (pad::TQZ* pad = BuiltPad(lu); pad && pad->DrillMode() && pad->isVisible()) return Focus::OtherEdit;
    if (qobject_cast<QPlainTextEdit*>(f) || qobject_cast<QTextEdit*>(f)) return Focus::Memo;
    // Lists, trees, drop-down boxes and sliders keep their arrows and Enter
    // as a memo does.
    if (qobject_cast<QAbstractItemView*>(f) || qobject_cast<QAbstractSlider*>(f) ||
        (qobject_cast<QComboBox*>(f) && !static_cast<QComboBox*>(f)->isEditable()))
        return Focus::Memo;
    // Any other box the user types in (renaming, naming a group, the
    // options' numbers) keeps its editing keys.
    if (auto* e = qobject_cast<QLineEdit*>(f); e && !e->isReadOnly()) return Focus::SpecialEdit;
    if (qobject_cast<QAbstractSpinBox*>(f)) return Focus::SpecialEdit;
    if (auto* c = qobject_cast<QComboBox*>(f); c && c->isEditable()) return Focus::SpecialEdit;
    return Focus::OtherEdit;
}

// The panel whose column the mouse is in (the window's pointer tests go by
// its x alone).
Pointer pointerOf(TLookUp& lu, const QPoint& global) {
    if (lu.CursorOverPhDHistory()) return Pointer::WordHistory;
    if (lu.CursorOverPhD(false)) return Pointer::Words;
    if (lu.CursorOverUnR()) return Pointer::Unfolded;
    if (CursorOverPanel(lu.CursorColumnTest(shown(lu.LeftFramesContainer), false))) return Pointer::LeftFrames;
    if (lu.CursorOverRightContainer()) return Pointer::RightFrames;
    if (under(lu.centralWidget(), global)) return Pointer::Middle;
    return Pointer::Elsewhere;
}

// The copies of keys the window is handing to a panel, innermost last. A
// panel that holds the focus would otherwise take its copy for a new key
// pressed in it and have it handed on again, without end.
std::vector<const QEvent*> g_forwardedKeys;

bool isForwardedKey(const QEvent* e) {
    return std::find(g_forwardedKeys.begin(), g_forwardedKeys.end(), e) != g_forwardedKeys.end();
}

void sendKey(QWidget* to, QKeyEvent* event, bool* accepted = nullptr) {
    if (!to || !event) return;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    copy.setAccepted(false);
    g_forwardedKeys.push_back(&copy);
    QCoreApplication::sendEvent(to, &copy);
    g_forwardedKeys.pop_back();
    if (accepted) *accepted = copy.isAccepted();
}

// A key handed to a panel that took it is not also given to the focused
// control: a column box with the focus would scroll a second time.
void sendKeyTaken(QWidget* to, QKeyEvent* event, bool* consumed) {
    bool taken = false;
    sendKey(to, event, &taken);
    if (taken) *consumed = true;
}

void focusBox(TLookUp& lu, Focus f) {
    words::TPhonDict* p = phonDict(lu);
    switch (f) {
    case Focus::RmStrokes: lu.StrokesNumber->setFocus(Qt::TabFocusReason); break;
    case Focus::RmReading: lu.Reading->setFocus(Qt::TabFocusReason); break;
    case Focus::RmMeaning: lu.Meaning->setFocus(Qt::TabFocusReason); break;
    case Focus::PhdReading: p->Reading->setFocus(Qt::TabFocusReason); break;
    case Focus::PhdMeaning: p->Meaning->setFocus(Qt::TabFocusReason); break;
    default: break;
    }
}

QWidget* entryTabWidget(TLookUp& lu, int kind) {
    QTabWidget* tabs = lu.EntryTabControl;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* w = tabs->widget(i);
        switch (kind) {
        case TabDetails:
            if (w == lu.MF || qobject_cast<TDetailsForm*>(w)) return w;
            break;
        case TabPlainText:
            if (w == lu.AaTab) return w;
            break;
        case TabCalligraphy:
            if (w == CalligraphyTabOf(lu)) return w;
            break;
        case TabDecomposition:
            // The decomposition frame is the tab itself.
            if (qobject_cast<TDecompForm*>(w)) return w;
            break;
        default:
            if (w->objectName() == QLatin1String("StrokeOrderTab")) return w;
            break;
        }
    }
    return nullptr;
}

// Where a question about a frame stands: over the frame, or over the window
// when the frame does not show, and whole inside the work area (the box is
// under 400 pixels wide and 150 high).
QPoint questionPlace(TLookUp& lu, const QWidget* over) {
    const QWidget* w = shown(over) ? over : &lu;
    const QPoint c = w->mapToGlobal(w->rect().center());
    QRect area(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight);
    if (area.width() <= 0 || area.height() <= 0)
        if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    const int x = std::clamp(c.x(), area.left() + 200, std::max(area.left() + 200, area.right() - 200));
    const int y = std::clamp(c.y() - 60, area.top() + 10, std::max(area.top() + 10, area.bottom() - 200));
    return {x, y};
}

void call(const std::function<void()>& f) {
    if (f) f();
}

QPushButton* rightButtonForTab(TLookUp& lu, int r) {
    // Right tabs: 0 table, 1 pad, 2 flashcards, 3 groups, 4 entry.
    static const int index[] = {1, 2, 3, 4, 0};
    return r >= 0 && r <= 4 ? lu.RightToolBarButtons.value(index[r]) : nullptr;
}

// An item of the radical table's highlighting menu, run as if chosen; false
// when the menu has no such item enabled.
bool tableMenuItem(TLookUp& lu, const char* name) {
    const auto it = lu.RM->HighlightItems.find(QString::fromLatin1(name));
    if (it == lu.RM->HighlightItems.end() || !it->second || !it->second->isEnabled()) return false;
    it->second->trigger();
    return true;
}

// A frame of the right panel by its toolbar button; the right panel comes
// into view when a left frame had taken its place. "Kanji" (one panel) puts
// the entry in place of both containers: its click alone decides.
void showRightFrame(TLookUp& lu, int button) {
    lu.RightToolBarButtons[button]->click();
    if (button != 0 && !lu.RightContainer->isVisible()) lu.ManagePanels(2);
}

void run(TLookUp& lu, const KeyDecision& d, int vk, unsigned mods, QKeyEvent* event, bool* consumed) {
    words::TPhonDict* phd = phonDict(lu);
    TEntry* entry = lu.Entry;
    const int current = entry ? entry->CurrentKanji : 0;
    KeyboardCommands& k = KeyCommands(lu);
    pad::TQZ* padFrame = BuiltPad(lu);  // keys reach the pad only once it was made
    switch (d.cmd) {
    case Cmd::None:
    case Cmd::BelongsToBox: break;
    case Cmd::HistoryBack: lu.LeftArrowClick(0); break;
    case Cmd::HistoryForward: lu.RightArrowClick(0); break;
    case Cmd::PreviousKanji: lu.PreviousButtonClick(); break;
    case Cmd::NextKanji: lu.NextButtonClick(); break;
    case Cmd::DrillKey: sendKeyTaken(drillOf(lu), event, consumed); break;
    case Cmd::GroupsKey: sendKeyTaken(groupsOf(lu), event, consumed); break;
    case Cmd::TabThroughPanels: {
        const int l = d.arg / 10 - 1, r = d.arg % 10 - 1;
        // Both containers go; the button of the new frame shows its own again.
        lu.RightContainer->hide();
        lu.LeftContainer->hide();
        if (l >= 0) lu.LeftToolBarButtons.value(l)->click();
        else if (QPushButton* b = rightButtonForTab(lu, r)) {
            if (r == 4) b->show();
            showRightFrame(lu, int(lu.RightToolBarButtons.indexOf(b)));
        }
        lu.LeftPanelTab = l;
        lu.RightPanelTab = r;
        break;
    }
    case Cmd::PadDrawNext:
        if (padFrame) padFrame->DrawNextKanjiButtonClick();
        break;
    case Cmd::DecompressAndPrimary: {
        TRM& rm = *lu.RM;
        // No cell clicked yet: the keyboard's cell is the packed view's
        // first one, as the table cell a press there would map to.
        if (rm.Pointer.VER == 0) {
            const QPoint first = rm.packedTableCell(1, 1);
            rm.Pointer.HOR = first.x() > 0 ? first.x() : 1;
            rm.Pointer.VER = first.y();
        }
        rm.DecompressTable();
        // Its menu item is disabled while the primary radicals are lit: the
        // handler itself lights them again over the whole table.
        rm.ApplyHighlightItem(QStringLiteral("hlPrimary"));
        break;
    }
    case Cmd::CompressTable:
        // Ctrl+digit of the column lit whole: the table's column command,
        // which also leaves the column's packed view when it shows already.
        if (mods == Ctrl && vk >= '0' && vk <= '9')
            lu.RM->ColumnCommand(vk == '0' ? 10 : vk - '0');
        else
            lu.RM->Compress();
        break;
    case Cmd::HighlightPrimary: tableMenuItem(lu, "hlPrimary"); break;
    case Cmd::HighlightColumn: lu.RM->ColumnCommand(d.arg); break;
    case Cmd::ShowEntryTab:
        if (lu.PanelsN == 1) lu.RightToolBarButtons[0]->click();
        lu.ShowEntryClick();
        break;
    case Cmd::UnfoldOnce:
        // The entry drawn again with the compounds' translations whole this
        // once; the option to cut them stays.
        if (entry && current > 0) {
            entry->JustUnfolded = true;
            lu.RenovateActiveEntryTabIfVisible();
        }
        break;
    case Cmd::ShowTable: showRightFrame(lu, 1); break;
    case Cmd::ShowPad: showRightFrame(lu, 2); break;
    case Cmd::ShowFlashcards: showRightFrame(lu, 3); break;
    case Cmd::ShowGroups: showRightFrame(lu, 4); break;
    case Cmd::SendToWordPositions:
        if (current > 0 && phd && phd->SbyKR) phd->SbyKR->SendImageToPositioning(current);
        break;
    case Cmd::ShowWords: lu.LeftToolBarButtons[0]->click(); break;
    case Cmd::SwitchReadingBoxes: {
        const bool overRight = lu.CursorOverRightContainer();
        const bool tableShown = shown(lu.RM);
        if (overRight && !lu.Reading->hasFocus() && tableShown) lu.Reading->setFocus();
        else if (phd && !phd->Reading->hasFocus()) {
            if (!phd->isVisible()) lu.LeftToolBarButtons[0]->click();
            phd->Reading->setFocus();
        } else if (tableShown) lu.Reading->setFocus();
        break;
    }
    case Cmd::AddKanjiToGroup:
        // The entry's own command (the G button's).
        if (current > 0 && entry->services.AddKanjiToDrill) entry->services.AddKanjiToDrill(current);
        break;
    case Cmd::ToggleConcise:
        if (lu.ConciseButton) lu.ConciseButton->click();  // toggles, then the button's command
        break;
    case Cmd::RefreshWordsEnglish:
    case Cmd::RefreshWords:
        // Over the master's words Ctrl+L reads them in English, Ctrl+R in Russian.
        if (d.cmd == Cmd::RefreshWordsEnglish || d.arg == 1) SetMasterEnglishData(lu, d.cmd == Cmd::RefreshWordsEnglish);
        if (phd) phd->RefreshButtonClick();
        break;
    case Cmd::ToggleEnglishData: ToggleMasterEnglishData(lu); break;
    case Cmd::OpenWordEditor: OpenWordEditor(lu); break;
    case Cmd::RefreshMasterWords: RefreshMasterWords(lu); break;
    case Cmd::ToggleKanjiEditor: ToggleKanjiEditor(lu); break;
    case Cmd::ShowUnfoldedList:
        // The present results unfolded, in their shown order (as the results
        // heading's own button): not the list the "List" button keeps.
        static_cast<TUnfoldedRes*>(lu.UnR)->ImportButtonClick();
        break;
    case Cmd::RefreshEntry: lu.RefreshButtonClick(0); break;
    case Cmd::ShowOptions: lu.LeftToolBarButtons[3]->click(); break;
    case Cmd::Torch: lu.TorchButtonClick(); break;
    case Cmd::Copy: lu.CopyTextToClipboard(d.arg == 2, d.arg == 1); break;  // add, cut
    case Cmd::Paste: call(k.PasteText); break;
    case Cmd::ExtraEntry: lu.CloneEntryClick(d.arg + 1); break;
    case Cmd::CloseExtraEntry: lu.ExtraEntryCloseButtonClick(d.arg + 1); break;
    case Cmd::PadSearch:
        if (padFrame) padFrame->QuilloSearchButton->click();
        break;
    case Cmd::PadUndo:
        if (padFrame) padFrame->QuilloUndoButton->click();
        break;
    case Cmd::PadRedo:
        if (padFrame) padFrame->QuilloRedoButton->click();
        break;
    case Cmd::PadColour:
        if (padFrame) padFrame->QuilloOMColorClick();
        break;
    case Cmd::PadSplit:
        if (padFrame) padFrame->QuilloOMSplitClick();
        break;
    case Cmd::EntrySize: lu.EntrySizeButtonClick(d.arg + 1); break;  // levels 2-4: one to three columns
    case Cmd::EntryTab:
        if (QWidget* w = entryTabWidget(lu, d.arg)) lu.EntryTabControl->setCurrentWidget(w);
        break;
    case Cmd::ChineseReadings:
        // The entry format's Chinese readings box, kept in the settings, and
        // the entry drawn again.
        if (TOptsFrame* options = OptionsPageOf(lu))
            if (auto* format = qobject_cast<TEFForm*>(options->SubPage(OptionsSubPage::EntryFormat));
                format && format->ChineseBox) {
                format->ChineseBox->toggle();
                CurrentEntryOptions.ChineseBox = format->ChineseBox->isChecked();
                lu.Settings.EntryFormatSettingsString =
                    format->Controls().ToString(InterfaceLanguage == LangRussian);
                lu.RefreshButtonClick(0);
            }
        break;
    case Cmd::PanelCount:
        if (TGeneralSettingsPage* g = generalPageOf(lu); g && g->PanelNumberBox && g->PanelNumberApplyButton) {
            g->PanelNumberBox->setCurrentIndex(d.arg - 1);
            g->PanelNumberApplyButton->setEnabled(true);
            g->PanelNumberApplyButton->click();
            // Two panels open on the options page, where the count can be changed back.
            if (d.arg == 2) lu.LeftBarButton(panelrules::LeftOptions)->click();
        }
        break;
    case Cmd::BitmapSizeMessage: {
        // The largest image side the drawing accepts and what draws, as the
        // display environment found them.
        const QString n = QString::number(MaxBitmapSize), c = CanvasClassName;
        ShowAppMessage(1, 0, QStringLiteral("Максимальный размер растрового изображения:  %1  (%2)").arg(n, c),
                       QStringLiteral("Maximum bitmap size:  %1  (%2)").arg(n, c), n);
        break;
    }
    case Cmd::CloseConfirmed:
        lu.CloseConfirmed = true;
        lu.close();
        break;
    case Cmd::PlusButton:
        if (lu.SearchBoxes->PlusButton->isEnabled()) lu.SearchBoxes->PlusButton->click();
        break;
    case Cmd::SpaceWithHighlighting:
        if (lu.RM->CompressedMenuShown && lu.RM->Pointer.RestoreAfterSelection) lu.RM->ToggleLockedLabel();
        else if (!lu.RM->CompressedMenuShown && lu.RM->Layer.CompressEnabled) lu.RM->Compress();
        break;
    case Cmd::DrillManualInput:
        if (TDrillForm* dr = drillOf(lu)) dr->ManualInputButtonClick();
        break;
    case Cmd::DrillNext:
        if (TDrillForm* dr = drillOf(lu)) dr->NextButtonClick();
        break;
    case Cmd::WordSearch:
        if (phd) phd->SearchButtonClick();
        break;
    case Cmd::PartialSearch: lu.SearchBoxes->PartialButtonClick(); break;
    case Cmd::FullSearch: lu.SearchBoxes->FullButtonClick(); break;
    case Cmd::HideNoResults: lu.HideNoResultsRectangle(); break;
    case Cmd::HideSingleWord:
        if (words::TOneTangoForm* card = wordCardOf(lu)) card->hide();
        break;
    case Cmd::CancelEntryRenaming:
        if (entry) entry->RenamingCancelButtonClick();
        break;
    case Cmd::CancelRadInfoRenaming: {
        // The second panel's renaming first.
        const QList<TRadInfo*> panels = lu.findChildren<TRadInfo*>();
        for (auto it = panels.crbegin(); it != panels.crend(); ++it)
            if (shown((*it)->RenamingPanel)) {
                (*it)->RenamingCancelButtonClick();
                break;
            }
        break;
    }
    case Cmd::AskStopDrill: {
        const QPoint at = questionPlace(lu, drillOf(lu));
        ShowAppMessageAt(4, 2, QStringLiteral("Прервать сессию дрилла?"), QStringLiteral("Stop the flashcard session?"),
                         QStringLiteral("Interrompere la sessione di flashcard?"), at.x(), at.y());
        if (MessageAnswerOK)
            if (TDrillForm* dr = drillOf(lu)) dr->ClearButtonClick();
        break;
    }
    case Cmd::CancelAddingToGroup:
        if (TDGForm* g = groupsOf(lu)) g->CancelAddingButtonClick();
        break;
    case Cmd::EndHighlighting:
        if (tableMenuItem(lu, "hlRestore")) {
            HighlightedColumn = 0;
            break;
        }
        if (lu.RM->CompressedMenuShown) lu.RM->CompressedMenuHide();
        lu.RM->Layer.BlackAll();
        HighlightedColumn = 0;
        lu.RM->update();
        if (lu.RM->Canvas) lu.RM->Canvas->update();
        break;
    case Cmd::ScrollTableToTop: lu.RM->FormKeyDown(Qt::Key_Home); break;
    case Cmd::ClearPad:
        if (padFrame) padFrame->QuilloClearButton->click();
        break;
    case Cmd::ClearSearch: lu.SearchBoxes->ClearButtonClick(); break;
    case Cmd::ClearWords:
        if (phd) phd->ClearButtonClick();
        break;
    case Cmd::BackFromHelp: lu.LeftToolBarButtons.value(d.arg - 1)->click(); break;
    case Cmd::CloseAsking:
        lu.AlwaysAskOnClose = true;
        lu.close();
        break;
    case Cmd::HelpChapter:
        if (lu.ShowHelpChapter) lu.ShowHelpChapter(d.arg == 1 ? QStringLiteral("main.htm") : QStringLiteral("quick.htm"));
        break;
    case Cmd::NoResultsButtons:
        // The two buttons of the no-results panel: Right and Left move between them.
        if (QWidget* f = QApplication::focusWidget(); f && lu.NoResultsFrame->isAncestorOf(f)) {
            QWidget* next = vk == VkRight ? f->nextInFocusChain() : f->previousInFocusChain();
            if (next && lu.NoResultsFrame->isAncestorOf(next)) next->setFocus(Qt::TabFocusReason);
        }
        break;
    case Cmd::ResultsKey: sendKey(lu.LUR, event); break;
    case Cmd::EntryKey:
        if (const int e = mods == Ctrl ? lu.CursorOverThisEntry() : 0; e > 0) entry = lu.ExtraEntry[e - 1];  // Ctrl+Home/End
        if (entry && event) entry->FormKeyDown(event->key(), event->modifiers());
        break;
    case Cmd::TableKey:
        if (event) lu.RM->FormKeyDown(event->key());
        break;
    case Cmd::WordHistoryKey:
        if (phd && phd->Results) sendKeyTaken(phd->Results->HistoryView, event, consumed);
        break;
    case Cmd::WordsKey:
        if (phd && phd->Results) sendKeyTaken(phd->Results, event, consumed);
        break;
    case Cmd::WordPositionsKey:
        if (phd && phd->SbyKR && event) phd->SbyKR->FormKeyDown(event->key());
        break;
    case Cmd::UnfoldedKey: sendKey(lu.UnR, event); break;
    case Cmd::FocusBox: focusBox(lu, Focus(d.arg)); break;
    }
    (void)mods;
}

class KeyboardHook : public QObject {
public:
    KeyboardHook(TLookUp& lu) : QObject(&lu), lu_(lu) { setObjectName(QStringLiteral("KeyboardHook")); }
    KeyboardCommands commands;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::InputMethod) {
            // A composition in progress in a box of the window: until the
            // input method hands over its result, the keys are its own.
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->window() == &lu_) composingIn_ = static_cast<QInputMethodEvent*>(e)->preeditString().isEmpty() ? nullptr : w;
            return false;
        }
        if (e->type() == QEvent::FocusOut && watched == composingIn_) composingIn_ = nullptr;
        // The window's place, kept at once so that settings saved next hold it.
        if (e->type() == QEvent::Move && watched == &lu_) {
            lu_.LastWindowLeft = lu_.x();
            lu_.LastWindowTop = lu_.y();
            return false;
        }
        if (e->type() == QEvent::KeyRelease) handled_ = nullptr;
        if (e->type() != QEvent::KeyPress) return false;
        // A copy the window hands to a panel goes to it as it is.
        if (isForwardedKey(e)) return false;
        // A key the window has handled without taking it goes on up to the
        // parents of its control: it is not handled again there, even when
        // its command moved the focus (a question box that was answered).
        if (e == handled_) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != &lu_) return false;
        // Only the first delivery: to the focused control, or to the window
        // when none of its controls has the focus (not again on the way up).
        // A window the system has not activated yet (no click since the
        // start) still takes keys: they go to its own focus child.
        QWidget* first = QApplication::focusWidget();
        if (!first || first->window() != &lu_) first = lu_.focusWidget();
        if (!first) first = &lu_;
        if (w != first) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const int vk = VkFromQt(key->key(), key->modifiers() & Qt::KeypadModifier, int(key->nativeScanCode()));
        if (vk == 0) return false;
        unsigned mods = NoMod;
        if (key->modifiers() & Qt::ShiftModifier) mods |= Shift;
        if (key->modifiers() & Qt::ControlModifier) mods |= Ctrl;
        if (key->modifiers() & Qt::AltModifier) mods |= Alt;
        const bool consumed = FormKeyDown(lu_, vk, mods, key);
        if (!consumed) {
            handled_ = e;
            QTimer::singleShot(0, this, [this] { handled_ = nullptr; });
        }
        return consumed;
    }

    bool composing() const { return composingIn_ && composingIn_ == QApplication::focusWidget(); }

private:
    TLookUp& lu_;
    QPointer<QWidget> composingIn_;
    const QEvent* handled_ = nullptr;  // the key press on its way up, already handled
};

}  // namespace

KeyboardCommands& KeyCommands(TLookUp& lu) {
    static KeyboardCommands none;  // a window without the hook runs nothing
    QObject* hook = lu.findChild<QObject*>(QStringLiteral("KeyboardHook"), Qt::FindDirectChildrenOnly);
    return hook ? static_cast<KeyboardHook*>(hook)->commands : none;
}

shortcuts::Cmd LastKeyCommand() { return g_lastCommand; }

void InstallKeyboardHook(TLookUp& lu) {
    auto* hook = new KeyboardHook(lu);
    qApp->installEventFilter(hook);
    // Shift+Insert and Ctrl+V: the clipboard's text is interpreted for the
    // entry under the mouse pointer.
    hook->commands.PasteText = [&lu] { lu.PasteTextFromClipboard(true, -1); };
    if (lu.RM) lu.RM->OpenWordEditor = [&lu] { OpenWordEditor(lu); };  // Shift+release on the column numbers
}

KeyState GatherKeyState(TLookUp& lu) {
    KeyState s;
    s.startUpDone = StartUpDone;
    QWidget* active = QApplication::activeWindow();
    // A question box that was answered may still be named the active window
    // until the window system hands the activation back: a hidden window
    // takes no keys from this one.
    s.activeForm = !active || active == &lu || !active->isVisible();
    // The control the key goes to: the window's own focus child while the
    // system has not activated the window yet.
    QWidget* f = QApplication::focusWidget();
    if ((!f || f->window() != &lu) && (!active || active == &lu || !active->isVisible())) f = lu.focusWidget();
    s.focus = focusOf(lu, f, &s.focusedBoxHasText);
    // A composition in progress in a box of the window: the keys are the input method's.
    QObject* hook = lu.findChild<QObject*>(QStringLiteral("KeyboardHook"), Qt::FindDirectChildrenOnly);
    ImeActive = hook && static_cast<KeyboardHook*>(hook)->composing() && s.focus != Focus::None &&
                s.focus != Focus::OtherEdit;
    s.imeComposing = ImeActive;
    pad::TQZ* padFrame = BuiltPad(lu);  // keys reach the pad only once it was made
    // A stroke under way, the pen beside the canvas too; a plain press is none.
    s.padDragging = padFrame && padFrame->Session.PenMoved();
    s.backspaceInBox = BackspaceInBox;
    s.editorMode = EditorModeOn;
    s.masterInUse = MasterDatabaseInUse;
    s.editorFramesOpen = KanjiEditorOpen || RadInfoEditorOpen;
    s.radInfoEditorOpen = RadInfoEditorOpen;
    s.editorOpen = EditorModeOn && (KanjiEditorOpen || WordEditorOpen || RadInfoEditorOpen);
    s.panelsN = lu.PanelsN;
    s.layoutMode = lu.LayoutMode;
    s.leftPanelTab = lu.LeftPanelTab;
    s.rightPanelTab = lu.RightPanelTab;
    s.tabKeyOption = lu.Settings.TabKeyNavigation;

    const QPoint pos = QCursor::pos();
    s.pointer = pointerOf(lu, pos);
    s.pointerOverRightContainer = lu.CursorOverRightContainer();
    TDrillForm* drill = drillOf(lu);
    TDGForm* groups = groupsOf(lu);
    s.pointerOverDrill = lu.CursorOverKDr();
    s.pointerOverGroups = lu.CursorOverDrG();
    s.unfoldedPlainText = static_cast<TUnfoldedRes*>(lu.UnR)->PlainTextMode;

    words::TPhonDict* phd = phonDict(lu);
    s.entryVisible = shown(lu.Entry) && lu.EntryTabControl->currentWidget() == lu.EntryTab;
    s.phdVisible = shown(phd);
    s.wordPositionsRadicalJustSet = phd && phd->SbyKR && phd->SbyKR->model().radicalJustSet();
    s.wordKanaInput = phd && phd->SbyKR && f && f == phd->SbyKR->KanaInput;
    s.tableVisible = shown(lu.RM) && shown(lu.RM->RadicalMenu);
    s.rightContainerVisible = shown(lu.RightContainer);
    s.padVisible = shown(padFrame);
    s.drillVisible = shown(drill);
    s.groupsVisible = shown(groups);
    s.helpVisible = shown(lu.Hlp);
    if (THelpForm* help = helpframe::FrameOf(lu)) {
        // The left frame the help took the place of, and the chapter it shows
        // (1 the detailed help, 2 the quick help).
        s.helpTabClosedBefore = help->TabClosedBeforeHelp;
        s.helpChapter = help->HelpComboBox->currentIndex();
    }
    s.leftFramesVisible = shown(lu.LeftFramesContainer);

    s.resultsEnlarged = lu.LUR && lu.LUR->BiggerWindow;
    s.compressedVisible = lu.RM->CompressedMenuShown;
    const auto primary = lu.RM->HighlightItems.find(QStringLiteral("hlPrimary"));
    s.hlPrimaryEnabled = primary != lu.RM->HighlightItems.end() && primary->second ? primary->second->isEnabled()
                                                                                  : lu.RM->Layer.ListItemsEnabled;
    s.compressEnabled = lu.RM->Layer.CompressEnabled;
    s.tableHighlighted = TableHighlighted;
    s.highlightedColumn = HighlightedColumn;
    s.tableScrolledDown = lu.RM->RadicalMenu && lu.RM->RadicalMenu->verticalScrollBar()->value() > 0;
    s.partialEnabled = lu.PartialButton->isEnabled();
    s.fullEnabled = lu.FullButton->isEnabled();
    s.plusEnabled = lu.SearchBoxes->PlusButton && lu.SearchBoxes->PlusButton->isEnabled();
    s.rmClearEnabled = lu.ClearButton->isEnabled() && lu.SearchBoxes->ClearTag == 0;

    s.noResultsVisible = shown(lu.NoResultsFrame);
    s.noResultsFurtherVisible = s.noResultsVisible && shown(lu.NoResultsFrame->FurtherSearchButton);
    s.singleWordVisible = shown(wordCardOf(lu));
    s.entryRenaming = lu.Entry && lu.Entry->renamingPanelVisible();
    for (TRadInfo* r : lu.findChildren<TRadInfo*>())
        if (shown(r->RenamingPanel)) s.radInfoRenaming = true;
    s.drillClearEnabled = drill && drill->ClearButton->isEnabled();
    // The answer drawn on the pad is given with Enter wherever the focus is.
    s.drillManualInput = drill && shown(drill->ManualInputButton) && drill->ManualInputButton->isEnabled() &&
                         ((padFrame && padFrame->DrillMode()) ||
                          (shown(drill->ManualInputEdit) && drill->ManualInputEdit->hasFocus()));
    // With no delay after an answer the card waits for Next: Enter gives it
    // once the typed answer is in.
    s.drillNextAfterTyped = drill && drill->Session.S.delayTag == 9 && drill->Session.running() &&
                            drill->Session.Run.node().Chosen >= drills::TypedRight && drill->NextTag == 1 &&
                            drill->NextButton->isEnabled();
    s.groupsCancelAddingEnabled = groups && shown(groups->CancelAddingButton) && groups->CancelAddingButton->isEnabled();
    // The new-group panel takes Enter and Tab from the frame itself.
    s.groupsAddPanel = s.groupsVisible && shown(groups->AddGroupRect);
    s.groupsAddButtonEnabled = s.groupsAddPanel && groups->AddGroupButton->isEnabled();
    // Delete drops the drill's item while it can still be dropped (the menu's Drop item).
    s.drillDropEnabled = drill && drill->Session.running() && drill->Session.Run.node().Dropped == 0;
    s.padClearEnabled = padFrame && padFrame->QuilloClearButton->isEnabled();
    s.padSearchEnabled = padFrame && padFrame->QuilloSearchButton->isEnabled();
    s.padEraseEnabled = padFrame && padFrame->QuilloUndoButton->isEnabled();
    s.padRestoreEnabled = padFrame && padFrame->QuilloRedoButton->isEnabled();
    if (padFrame) padFrame->updateOptionsMenuItems();
    s.padColourEnabled = padFrame && padFrame->QuilloOMColor->isEnabled();
    s.padSplitEnabled = padFrame && padFrame->QuilloOMSplit->isEnabled();
    s.quilloDrillMode = padFrame && padFrame->DrillMode();
    // The Next button shows only while a drilled word is drawn character by character.
    s.quilloWordByKanji = padFrame && shown(padFrame->DrawNextKanjiButton);
    s.padDrawNextEnabled = s.quilloWordByKanji && padFrame->DrawNextKanjiButton->isEnabled();
    s.phdSearchEnabled = phd && phd->SearchButton->isEnabled();
    s.phdClearEnabled = phd && phd->ClearButton->isEnabled();
    s.phdRefreshEnabled = phd && phd->RefreshButton && phd->RefreshButton->isEnabled();
    const QToolButton* sizeButtons[] = {nullptr, lu.MinimizeEntryButton, lu.BiggerEntryButton, lu.MaximizeEntryButton};
    for (int n = 1; n <= 3; ++n) s.entrySizeButton[n] = shown(sizeButtons[n]) && sizeButtons[n]->isEnabled();
    for (int side = 0; side < 2; ++side) {
        s.cloneEntryEnabled[side] = lu.CloneEntryEnabled(side + 1);
        s.extraEntryVisible[side] = lu.ExtraEntryShown(side + 1);
    }
    s.previousLeftPanelTab = lu.PreviousLeftPanelTab;
    s.previousRightPanelTab = lu.PreviousRightPanelTab;
    return s;
}

bool FormKeyDown(TLookUp& lu, int vk, unsigned mods, QKeyEvent* event) {
    KeyState s = GatherKeyState(lu);
    // Three panels may be refused by the screen: asked only for the key that needs it.
    if (vk == '3' && mods == (Ctrl | Alt | Shift))
        if (TGeneralSettingsPage* g = generalPageOf(lu)) s.alwaysTwoPanels = g->AlwaysTwoPanels();
    const KeyDecision d = DecideKey(vk, mods, s);
    if (d.gated) return false;
    g_lastCommand = d.cmd;
    bool consumed = d.consumed;
    if (d.cmd != Cmd::BelongsToBox) run(lu, d, vk, mods, event, &consumed);
    // Backspace deleting from a search box that held text: the presses that
    // follow in the emptied box do not step back in the history.
    if (d.cmd == Cmd::BelongsToBox && vk == VkBackspace && mods == NoMod && s.focusedBoxHasText &&
        s.focus != Focus::Memo && s.focus != Focus::SpecialEdit)
        BackspaceInBox = true;
    if (d.renewTableArrows && lu.RM && lu.RM->Pointer.CheckArrows) lu.RM->Pointer.CheckArrows();
    if (d.clearBackspaceInBox) BackspaceInBox = false;
    return consumed;
}
