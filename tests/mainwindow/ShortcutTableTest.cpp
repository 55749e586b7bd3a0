// The keyboard command table on its own: which command each key runs in
// which state, and whether the key is taken away from the focused control.
#include "mainwindow/ShortcutTable.h"

#include <Qt>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace shortcuts;

// One row of the key table: the key press, the state it meets and the whole decision expected for
// it. Rows are filled by position, so the field order is a contract. A new field in the middle
// shifts the values of each row, and a row with arg and consumed swapped as "false, 0" would still
// compile.
struct Case {
    // Printed with each failed check. The checks stand in one shared loop, so the reported source
    // position is the same for all rows and only this text tells which row failed.
    const char* name;
    // The virtual key code: letters and digits are given as their character, such as 'C' or '7',
    // function keys as VkF(n), and the rest by a Vk constant. The step from Qt's key values to
    // these codes has its own test at the end, QtKeysBecomeVirtualKeys.
    int vk;
    // The modifiers held, joined with |. The exact set counts, not just whether Ctrl is in it:
    // with the master in use, Ctrl+F5 is expected to be consumed, while Ctrl+Shift+F5 is expected
    // to pass on.
    unsigned mods;
    // Changes a default KeyState just where the row needs it, so each row also leans on the
    // defaults. "Ctrl+Space over the packed view, primary on" never sets hlPrimaryEnabled, and
    // "Ctrl+Alt+Shift+2 already two" never sets panelsN. A changed default in KeyState therefore
    // changes what such rows test.
    std::function<void(KeyState&)> state;
    // BelongsToBox and None are different answers. BelongsToBox leaves the key to the focused
    // control and goes with consumed false in every row here. None means that no command runs, and
    // then consumed decides whether the control still gets the key.
    Cmd cmd;
    // The command's parameter, read differently by each command: a column for HighlightColumn, a
    // panel count for PanelCount, a box for FocusBox. TabThroughPanels packs two panel tabs as
    // (left + 1) * 10 + (right + 1), with -1 for no tab. Stepping from left tab 0 to left tab 1
    // with nothing on the right gives 2 * 10 + 0 = 20.
    int arg;
    // Independent of cmd in both directions: F5 runs ShowWords and is still passed on, while Enter
    // with nothing to search runs no command and is consumed all the same.
    bool consumed;
};

// For rows that test the default state. The loop calls state for each row without a check, and
// calling an empty std::function throws std::bad_function_call, so these rows need a function that
// does nothing.
const auto plain = [](KeyState&) {};

// Runs each row through DecideKey with a state of its own and compares command, argument and
// consumption. Many neighbouring rows differ in one condition, which pins down what that condition
// decides: Ctrl+G shows the groups, and with groupsVisible set it adds the kanji to a group
// instead.
TEST(ShortcutTable, EachKeyRunsItsCommand) {
    // The order of the rows has no effect on the result, and the loop picks up a new row by
    // itself. Some rows set more than their key seems to need: the extra flags make a rival
    // command possible, so that the row proves which of the two wins.
    const Case cases[] = {
        // Keys of the focused box stay there.
        {"Space in a box with text", VkSpace, NoMod, [](KeyState& s) { s.focus = Focus::RmReading; s.focusedBoxHasText = true; }, Cmd::BelongsToBox, 0, false},
        {"Backspace in a box with text", VkBackspace, NoMod, [](KeyState& s) { s.focus = Focus::PhdMeaning; s.focusedBoxHasText = true; }, Cmd::BelongsToBox, 0, false},
        {"Shift+Left in a box with text", VkLeft, Shift, [](KeyState& s) { s.focus = Focus::RmMeaning; s.focusedBoxHasText = true; }, Cmd::BelongsToBox, 0, false},
        {"Ctrl+C in a memo", 'C', Ctrl, [](KeyState& s) { s.focus = Focus::Memo; }, Cmd::BelongsToBox, 0, false},
        {"Ctrl+V in a memo outside editor mode", 'V', Ctrl, [](KeyState& s) { s.focus = Focus::Memo; }, Cmd::Paste, 0, true},
        {"Ctrl+V in a naming edit", 'V', Ctrl, [](KeyState& s) { s.focus = Focus::SpecialEdit; }, Cmd::BelongsToBox, 0, false},
        {"Shift+Insert in a naming edit", VkInsert, Shift, [](KeyState& s) { s.focus = Focus::SpecialEdit; }, Cmd::BelongsToBox, 0, false},
        {"Enter in a radical's renaming box", VkEnter, NoMod,
         [](KeyState& s) {
             // The same kind of focus as the naming edits in the rows above. What is new in this
             // row is the renaming flag together with a search that is ready to run.
             s.focus = Focus::SpecialEdit;
             s.radInfoRenaming = true;
             // partialEnabled alone turns Enter into PartialSearch in the row "Enter" further
             // down. Setting it here proves that the renaming box outranks a ready search. Without
             // it the row would still pass if the search wrongly came first.
             s.partialEnabled = s.rightContainerVisible = true;
         },
         Cmd::BelongsToBox, 0, false},
        {"Enter in a kanji's renaming box", VkEnter, NoMod,
         [](KeyState& s) {
             s.focus = Focus::SpecialEdit;
             // Renaming a kanji has its own flag beside radInfoRenaming, and Esc cancels each by a
             // different command, so the two boxes need a row each.
             s.entryRenaming = true;
             s.partialEnabled = s.rightContainerVisible = true;
         },
         Cmd::BelongsToBox, 0, false},
        // The word box's kana input: Enter, Esc and Backspace are its own
        // even when empty, with a word search ready and the panel clearable.
        {"Enter in the kana input", VkEnter, NoMod,
         [](KeyState& s) {
             s.focus = Focus::SpecialEdit;
             // A visible word panel with its search enabled gives Enter in a word box to
             // WordSearch in a later row. Here the same readiness must not take Enter away from
             // the kana input.
             s.wordKanaInput = s.phdVisible = s.phdSearchEnabled = true;
             // The pointer over the words is a second way to a word search: a later row expects
             // WordSearch from it without a focused word box. This row closes that way too.
             s.pointer = Pointer::Words;
         },
         Cmd::BelongsToBox, 0, false},
        {"Esc in the kana input", VkEsc, NoMod,
         [](KeyState& s) {
             s.focus = Focus::SpecialEdit;
             // phdClearEnabled by itself makes Esc clear the words, as the Esc test below expects.
             // While the kana input is active, Esc has to reach the input instead.
             s.wordKanaInput = s.phdClearEnabled = true;
         },
         Cmd::BelongsToBox, 0, false},
        {"Backspace in the empty kana input", VkBackspace, NoMod,
         [](KeyState& s) {
             // OtherEdit, where the Enter and Esc rows use SpecialEdit: the kana input must keep
             // its keys under this kind of focus as well. Backspace with no box focused is
             // expected to give HistoryBack, also unconsumed, so here only the command tells the
             // two results apart.
             s.focus = Focus::OtherEdit;
             s.wordKanaInput = true;
         },
         Cmd::BelongsToBox, 0, false},
        {"Ctrl+Enter in the kana input is the window's", VkEnter, Ctrl,
         [](KeyState& s) {
             s.focus = Focus::SpecialEdit;
             // The flag that keeps plain Enter in the box gives no hold on Ctrl+Enter. No command
             // runs, yet the key is consumed, so the input does not receive it either.
             s.wordKanaInput = true;
         },
         Cmd::None, 0, true},
        {"Down in a memo", VkDown, NoMod, [](KeyState& s) { s.focus = Focus::Memo; }, Cmd::BelongsToBox, 0, false},
        {"Backspace in the drill's answer with text", VkBackspace, NoMod, [](KeyState& s) { s.focus = Focus::DrillAnswer; s.focusedBoxHasText = true; }, Cmd::BelongsToBox, 0, false},
        // An editor open in editor mode: the editing keys stay with the
        // focused control (the editor's boxes are no search boxes).
        {"Backspace with an editor open", VkBackspace, NoMod, [](KeyState& s) { s.editorOpen = true; s.focus = Focus::OtherEdit; }, Cmd::BelongsToBox, 0, false},
        {"Enter with an editor open", VkEnter, NoMod,
         [](KeyState& s) {
             s.editorOpen = true;
             s.focus = Focus::OtherEdit;
             // A search stands ready, as in the renaming rows, so the row shows that an open
             // editor keeps Enter from starting it.
             s.partialEnabled = s.rightContainerVisible = true;
         },
         Cmd::BelongsToBox, 0, false},
        {"Ctrl+V with an editor open", 'V', Ctrl, [](KeyState& s) { s.editorOpen = s.editorMode = true; }, Cmd::BelongsToBox, 0, false},
        {"Enter in a search box with text, editor open", VkEnter, NoMod,
         [](KeyState& s) {
             s.editorOpen = true;
             s.focus = Focus::RmReading;
             s.focusedBoxHasText = true;
             // The same open editor and ready search as in the row "Enter with an editor open".
             // Only the focus and its text differ, and the expected result turns from BelongsToBox
             // into PartialSearch: a search box holding text keeps its Enter even beside an
             // editor.
             s.partialEnabled = s.rightContainerVisible = true;
         },
         Cmd::PartialSearch, 0, true},
        // Browsing.
        {"Backspace with no box", VkBackspace, NoMod, plain, Cmd::HistoryBack, 0, false},
        {"Backspace in an emptied box", VkBackspace, NoMod, [](KeyState& s) { s.backspaceInBox = true; s.focus = Focus::RmReading; }, Cmd::None, 0, false},
        {"Ctrl+Left", VkLeft, Ctrl, plain, Cmd::HistoryBack, 0, false},
        {"Shift+Backspace", VkBackspace, Shift, plain, Cmd::HistoryForward, 0, false},
        {"Ctrl+Right", VkRight, Ctrl, plain, Cmd::HistoryForward, 0, false},
        {"Shift+comma", VkComma, Shift, plain, Cmd::PreviousKanji, 0, false},
        {"Shift+comma in the strokes box", VkComma, Shift, [](KeyState& s) { s.focus = Focus::RmStrokes; }, Cmd::None, 0, false},
        {"Ctrl+Shift+Right", VkRight, Ctrl | Shift, plain, Cmd::NextKanji, 0, false},
        {"Shift+full stop", VkFullStop, Shift, plain, Cmd::NextKanji, 0, false},
        // Ctrl+key: always consumed.
        {"Ctrl+Space", VkSpace, Ctrl, plain, Cmd::HighlightPrimary, 0, true},
        {"Ctrl+Space while highlighted, primary off", VkSpace, Ctrl, [](KeyState& s) { s.tableHighlighted = true; s.hlPrimaryEnabled = false; }, Cmd::CompressTable, 0, true},
        {"Ctrl+Space over the packed view, primary off", VkSpace, Ctrl, [](KeyState& s) { s.tableHighlighted = true; s.compressedVisible = true; s.hlPrimaryEnabled = false; }, Cmd::DecompressAndPrimary, 0, true},
        {"Ctrl+Space over the packed view, primary on", VkSpace, Ctrl, [](KeyState& s) { s.tableHighlighted = true; s.compressedVisible = true; }, Cmd::HighlightPrimary, 0, true},
        {"Space over the packed primary radicals", VkSpace, NoMod, [](KeyState& s) { s.tableHighlighted = true; s.compressedVisible = true; s.hlPrimaryEnabled = false; }, Cmd::SpaceWithHighlighting, 0, true},
        {"Ctrl+7", '7', Ctrl, plain, Cmd::HighlightColumn, 7, true},
        {"Ctrl+0 is column 10", '0', Ctrl, plain, Cmd::HighlightColumn, 10, true},
        {"Ctrl+7 again compresses", '7', Ctrl, [](KeyState& s) { s.highlightedColumn = 7; }, Cmd::CompressTable, 0, true},
        {"Ctrl+E", 'E', Ctrl, plain, Cmd::ShowEntryTab, 0, true},
        {"Ctrl+T", 'T', Ctrl, plain, Cmd::ShowTable, 0, true},
        {"Ctrl+J", 'J', Ctrl, plain, Cmd::ShowPad, 0, true},
        {"Ctrl+D", 'D', Ctrl, plain, Cmd::ShowFlashcards, 0, true},
        {"Ctrl+W words hidden", 'W', Ctrl, plain, Cmd::ShowWords, 0, true},
        {"Ctrl+W words shown", 'W', Ctrl, [](KeyState& s) { s.phdVisible = true; }, Cmd::SendToWordPositions, 0, true},
        {"Ctrl+G", 'G', Ctrl, plain, Cmd::ShowGroups, 0, true},
        {"Ctrl+G groups shown", 'G', Ctrl, [](KeyState& s) { s.groupsVisible = true; }, Cmd::AddKanjiToGroup, 0, true},
        {"Ctrl+L", 'L', Ctrl, plain, Cmd::ShowUnfoldedList, 0, true},
        {"Ctrl+O", 'O', Ctrl, plain, Cmd::ShowOptions, 0, true},
        {"Ctrl+R over the words", 'R', Ctrl, [](KeyState& s) { s.pointer = Pointer::Words; }, Cmd::RefreshWords, 0, true},
        {"Ctrl+R", 'R', Ctrl, plain, Cmd::RefreshEntry, 0, true},
        {"Ctrl+C in a search box copies", 'C', Ctrl, [](KeyState& s) { s.focus = Focus::RmReading; s.focusedBoxHasText = true; }, Cmd::Copy, 0, true},
        {"Ctrl+X", 'X', Ctrl, plain, Cmd::Copy, 1, true},
        {"Ctrl+A", 'A', Ctrl, plain, Cmd::Copy, 2, true},
        {"Ctrl+A in a search box adds to the clipboard", 'A', Ctrl, [](KeyState& s) { s.focus = Focus::PhdMeaning; s.focusedBoxHasText = true; }, Cmd::Copy, 2, true},
        {"Ctrl+A in a naming box stays there", 'A', Ctrl, [](KeyState& s) { s.focus = Focus::SpecialEdit; }, Cmd::BelongsToBox, 0, false},
        {"Ctrl+Insert", VkInsert, Ctrl, plain, Cmd::Copy, 0, true},
        {"Ctrl+N two panels", 'N', Ctrl, [](KeyState& s) { s.panelsN = 2; s.cloneEntryEnabled[1] = true; }, Cmd::ExtraEntry, 1, true},
        {"Ctrl+N three panels closes the left", 'N', Ctrl, [](KeyState& s) { s.panelsN = 3; s.extraEntryVisible[0] = true; }, Cmd::CloseExtraEntry, 0, true},
        {"Ctrl+Z with the pad", 'Z', Ctrl, [](KeyState& s) { s.padVisible = true; s.padEraseEnabled = true; }, Cmd::PadUndo, 0, true},
        {"Ctrl+Z in a search box never reaches it", 'Z', Ctrl, [](KeyState& s) { s.focus = Focus::RmReading; s.focusedBoxHasText = true; }, Cmd::None, 0, true},
        {"Ctrl+K pad in drill mode", 'K', Ctrl, [](KeyState& s) { s.padVisible = s.padSearchEnabled = s.quilloDrillMode = true; }, Cmd::None, 0, true},
        {"Ctrl+K pad", 'K', Ctrl, [](KeyState& s) { s.padVisible = s.padSearchEnabled = true; }, Cmd::PadSearch, 0, true},
        // Function keys.
        {"F5", VkF(5), NoMod, plain, Cmd::ShowWords, 0, false},
        {"F5 words shown", VkF(5), NoMod, [](KeyState& s) { s.phdVisible = true; }, Cmd::None, 0, false},
        {"F6", VkF(6), NoMod, plain, Cmd::ShowTable, 0, false},
        {"F9", VkF(9), NoMod, plain, Cmd::ShowGroups, 0, false},
        {"F1", VkF(1), NoMod, plain, Cmd::HelpChapter, 1, false},
        {"F2 while its chapter shows", VkF(2), NoMod, [](KeyState& s) { s.helpVisible = true; s.helpChapter = 2; }, Cmd::None, 0, false},
        // Editor mode: F1-F3 are the clipboard's, Ctrl+L/Ctrl+R over the master's words pick their language.
        {"F1 in editor mode copies", VkF(1), NoMod, [](KeyState& s) { s.editorMode = true; }, Cmd::Copy, 0, false},
        {"F2 in editor mode adds to the clipboard", VkF(2), NoMod, [](KeyState& s) { s.editorMode = true; }, Cmd::Copy, 2, false},
        {"Shift+F3 in editor mode pastes", VkF(3), Shift, [](KeyState& s) { s.editorMode = true; }, Cmd::Paste, 0, false},
        {"F3 outside editor mode", VkF(3), NoMod, plain, Cmd::None, 0, false},
        {"F5 over the shown words with the master", VkF(5), NoMod, [](KeyState& s) { s.editorMode = s.masterInUse = s.phdVisible = true; }, Cmd::ToggleEnglishData, 0, false},
        {"Alt+Shift+F5 with the master", VkF(5), Alt | Shift, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::ToggleEnglishData, 0, false},
        {"F5 with the master, the words hidden", VkF(5), NoMod, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::ShowWords, 0, false},
        {"Ctrl+F5 with the master ends with Ctrl", VkF(5), Ctrl, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::None, 0, true},
        {"Ctrl+Shift+F5 with the master has no row", VkF(5), Ctrl | Shift, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::None, 0, false},
        {"Shift+F5 in editor mode on the edition", VkF(5), Shift, [](KeyState& s) { s.editorMode = true; }, Cmd::None, 0, false},
        {"Shift+F5 with the master outside editor mode", VkF(5), Shift, [](KeyState& s) { s.masterInUse = true; }, Cmd::None, 0, false},
        {"F12 in editor mode", VkF(12), NoMod, [](KeyState& s) { s.editorMode = true; }, Cmd::OpenWordEditor, 0, false},
        {"Alt+Shift+F12 in editor mode", VkF(12), Alt | Shift, [](KeyState& s) { s.editorMode = true; }, Cmd::OpenWordEditor, 0, false},
        {"Ctrl+Alt+F12 in editor mode", VkF(12), Ctrl | Alt, [](KeyState& s) { s.editorMode = true; }, Cmd::OpenWordEditor, 0, false},
        {"Ctrl+F12 in editor mode ends with Ctrl", VkF(12), Ctrl, [](KeyState& s) { s.editorMode = true; }, Cmd::None, 0, true},
        {"Ctrl+Shift+F12 in editor mode has no row", VkF(12), Ctrl | Shift, [](KeyState& s) { s.editorMode = true; }, Cmd::None, 0, false},
        {"F12 outside editor mode", VkF(12), NoMod, [](KeyState& s) { s.masterInUse = true; }, Cmd::None, 0, false},
        {"F4 with the master", VkF(4), NoMod, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::RefreshMasterWords, 0, false},
        {"Shift+F4 with the master", VkF(4), Shift, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::RefreshMasterWords, 0, false},
        {"Alt+F4 with the master still closes", VkF(4), Alt, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::CloseConfirmed, 0, false},
        {"Ctrl+F4 with the master ends with Ctrl", VkF(4), Ctrl, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::None, 0, true},
        {"F4 in editor mode on the edition", VkF(4), NoMod, [](KeyState& s) { s.editorMode = true; }, Cmd::None, 0, false},
        {"F4 with the master outside editor mode", VkF(4), NoMod, [](KeyState& s) { s.masterInUse = true; }, Cmd::None, 0, false},
        {"F11 in editor mode", VkF(11), NoMod, [](KeyState& s) { s.editorMode = true; }, Cmd::ToggleKanjiEditor, 0, false},
        {"Shift+F11 in editor mode", VkF(11), Shift, [](KeyState& s) { s.editorMode = true; }, Cmd::ToggleKanjiEditor, 0, false},
        {"Alt+F11 with the master", VkF(11), Alt, [](KeyState& s) { s.editorMode = s.masterInUse = true; }, Cmd::ToggleKanjiEditor, 0, false},
        {"Ctrl+F11 ends with Ctrl (the radical editor's own shortcut)", VkF(11), Ctrl, [](KeyState& s) { s.editorMode = true; }, Cmd::None, 0, true},
        {"F11 outside editor mode", VkF(11), NoMod, plain, Cmd::None, 0, false},
        {"Ctrl+L over the master's words", 'L', Ctrl, [](KeyState& s) { s.masterInUse = s.phdRefreshEnabled = true; s.pointer = Pointer::Words; }, Cmd::RefreshWordsEnglish, 0, true},
        {"Ctrl+L over the master's words, nothing to refresh", 'L', Ctrl, [](KeyState& s) { s.masterInUse = true; s.pointer = Pointer::Words; }, Cmd::ShowUnfoldedList, 0, true},
        {"Ctrl+L with the master away from the words", 'L', Ctrl, [](KeyState& s) { s.masterInUse = s.phdRefreshEnabled = true; }, Cmd::ShowUnfoldedList, 0, true},
        {"Ctrl+R over the master's words", 'R', Ctrl, [](KeyState& s) { s.masterInUse = true; s.pointer = Pointer::Words; }, Cmd::RefreshWords, 1, true},
        {"Left with the radical editor open", VkLeft, NoMod, [](KeyState& s) { s.editorFramesOpen = s.radInfoEditorOpen = true; }, Cmd::None, 0, false},
        {"Left with only the kanji editor open", VkLeft, NoMod, [](KeyState& s) { s.editorFramesOpen = true; }, Cmd::ResultsKey, 0, true},
        // Ctrl+Shift.
        {"Ctrl+Shift+K", 'K', Ctrl | Shift, plain, Cmd::EntryTab, TabDetails, false},
        {"Ctrl+Shift+T", 'T', Ctrl | Shift, plain, Cmd::EntryTab, TabPlainText, false},
        {"Ctrl+Shift+2", '2', Ctrl | Shift, [](KeyState& s) { s.entrySizeButton[2] = true; }, Cmd::EntrySize, 2, false},
        {"Ctrl+Shift+2 button hidden", '2', Ctrl | Shift, plain, Cmd::None, 0, false},
        {"Ctrl+Shift+N", 'N', Ctrl | Shift, [](KeyState& s) { s.cloneEntryEnabled[1] = true; }, Cmd::ExtraEntry, 1, true},
        {"Ctrl+Shift+Q does nothing", 'Q', Ctrl | Shift, plain, Cmd::None, 0, false},
        // Other keys.
        {"Ctrl+Alt+Shift+3", '3', Ctrl | Alt | Shift, plain, Cmd::PanelCount, 3, false},
        {"Ctrl+Alt+Shift+3 forbidden", '3', Ctrl | Alt | Shift, [](KeyState& s) { s.alwaysTwoPanels = true; }, Cmd::None, 0, false},
        {"Ctrl+Alt+Shift+2 already two", '2', Ctrl | Alt | Shift, plain, Cmd::None, 0, false},
        {"Alt+F4", VkF(4), Alt, plain, Cmd::CloseConfirmed, 0, false},
        {"Shift+Insert", VkInsert, Shift, plain, Cmd::Paste, 0, false},
        {"Shift+Insert in a word box", VkInsert, Shift, [](KeyState& s) { s.focus = Focus::PhdMeaning; }, Cmd::Paste, 0, true},
        {"Shift+Insert in the drill's answer", VkInsert, Shift, [](KeyState& s) { s.focus = Focus::DrillAnswer; }, Cmd::Paste, 0, false},
        {"keypad +", VkPadPlus, NoMod, [](KeyState& s) { s.plusEnabled = true; }, Cmd::PlusButton, 0, false},
        {"Space while highlighted", VkSpace, NoMod, [](KeyState& s) { s.tableHighlighted = true; }, Cmd::SpaceWithHighlighting, 0, true},
        {"Space otherwise", VkSpace, NoMod, plain, Cmd::None, 0, false},
        {"Enter", VkEnter, NoMod, [](KeyState& s) { s.partialEnabled = true; }, Cmd::PartialSearch, 0, true},
        {"Shift+Enter", VkEnter, Shift, [](KeyState& s) { s.fullEnabled = true; }, Cmd::FullSearch, 0, true},
        {"Enter with nothing to search", VkEnter, NoMod, plain, Cmd::None, 0, true},
        {"Enter in the word box", VkEnter, NoMod, [](KeyState& s) { s.partialEnabled = s.phdVisible = s.phdSearchEnabled = true; s.focus = Focus::PhdReading; s.focusedBoxHasText = true; }, Cmd::WordSearch, 0, true},
        {"Enter with the pointer over the words", VkEnter, NoMod, [](KeyState& s) { s.partialEnabled = s.phdSearchEnabled = true; s.pointer = Pointer::Words; }, Cmd::WordSearch, 0, true},
        {"Enter while the drill awaits a typed answer", VkEnter, NoMod, [](KeyState& s) { s.drillVisible = s.drillManualInput = s.partialEnabled = true; }, Cmd::DrillManualInput, 0, true},
        {"Enter under the no-results popup", VkEnter, NoMod, [](KeyState& s) { s.noResultsVisible = true; s.partialEnabled = true; }, Cmd::None, 0, false},
        {"Right", VkRight, NoMod, plain, Cmd::ResultsKey, 0, true},
        {"Shift+Right", VkRight, Shift, plain, Cmd::ResultsKey, 0, true},
        {"Right with the no-results buttons", VkRight, NoMod, [](KeyState& s) { s.noResultsVisible = s.noResultsFurtherVisible = true; }, Cmd::NoResultsButtons, 0, false},
        {"Alt+3", '3', Alt, plain, Cmd::ResultsKey, 0, true},
        {"Alt+F", 'F', Alt, plain, Cmd::ResultsKey, 0, true},
        {"Alt+End", VkEnd, Alt, plain, Cmd::ResultsKey, 0, true},
        {"Alt+S", 'S', Alt, plain, Cmd::EntryKey, 0, true},
        {"Alt+W in the word box", 'W', Alt, [](KeyState& s) { s.focus = Focus::PhdReading; s.focusedBoxHasText = true; }, Cmd::EntryKey, 0, true},
        {"Alt+S with the entry hidden", 'S', Alt, [](KeyState& s) { s.entryVisible = false; }, Cmd::None, 0, false},
        // Navigation by the pointer.
        {"Down over the table", VkDown, NoMod, [](KeyState& s) { s.pointer = Pointer::RightFrames; }, Cmd::TableKey, 0, true},
        {"Down over the words", VkDown, NoMod, [](KeyState& s) { s.pointer = Pointer::Words; }, Cmd::WordsKey, 0, false},
        {"Down over the word history", VkDown, NoMod, [](KeyState& s) { s.pointer = Pointer::WordHistory; }, Cmd::WordHistoryKey, 0, false},
        {"Down over the help", VkDown, NoMod, [](KeyState& s) { s.helpVisible = true; s.pointer = Pointer::LeftFrames; }, Cmd::None, 0, false},
        {"Down elsewhere", VkDown, NoMod, plain, Cmd::EntryKey, 0, true},
        {"Down with the results enlarged", VkDown, NoMod, [](KeyState& s) { s.resultsEnlarged = true; }, Cmd::ResultsKey, 0, true},
        {"Page Down elsewhere", VkPageDown, NoMod, plain, Cmd::TableKey, 0, true},
        {"Page Down over the unfolded list", VkPageDown, NoMod, [](KeyState& s) { s.pointer = Pointer::Unfolded; }, Cmd::UnfoldedKey, 0, false},
        {"Page Down with the results enlarged", VkPageDown, NoMod, [](KeyState& s) { s.resultsEnlarged = true; }, Cmd::ResultsKey, 0, true},
        // Tab.
        {"Tab from the table's Meaning, three panels", VkTab, NoMod, [](KeyState& s) { s.phdVisible = true; s.focus = Focus::RmMeaning; }, Cmd::FocusBox, int(Focus::PhdReading), true},
        {"Shift+Tab from the strokes box", VkTab, Shift, [](KeyState& s) { s.phdVisible = true; s.focus = Focus::RmStrokes; }, Cmd::FocusBox, int(Focus::PhdMeaning), true},
        {"Tab from the table's Reading", VkTab, NoMod, [](KeyState& s) { s.phdVisible = true; s.focus = Focus::RmReading; }, Cmd::None, 0, false},
        {"Tab walks the panels: words to list", VkTab, NoMod, [](KeyState& s) { s.tabKeyOption = true; s.leftPanelTab = 0; s.rightPanelTab = -1; }, Cmd::TabThroughPanels, 2 * 10 + 0, false},
        {"Tab walks the panels: help to table", VkTab, NoMod, [](KeyState& s) { s.tabKeyOption = true; s.leftPanelTab = 4; s.rightPanelTab = -1; }, Cmd::TabThroughPanels, 0 * 10 + 1, false},
        {"Tab walks the panels: one panel, help to entry", VkTab, NoMod, [](KeyState& s) { s.tabKeyOption = true; s.panelsN = 1; s.leftPanelTab = 4; s.rightPanelTab = -1; }, Cmd::TabThroughPanels, 0 * 10 + 5, false},
        {"Tab walks the panels: groups to words", VkTab, NoMod, [](KeyState& s) { s.tabKeyOption = true; s.leftPanelTab = -1; s.rightPanelTab = 3; }, Cmd::TabThroughPanels, 1 * 10 + 0, false},
        {"Shift+Tab: table back to help", VkTab, Shift, [](KeyState& s) { s.tabKeyOption = true; s.leftPanelTab = -1; s.rightPanelTab = 0; }, Cmd::TabThroughPanels, 5 * 10 + 0, false},
        {"Ctrl+Tab: the previous pair", VkTab, Ctrl, [](KeyState& s) { s.tabKeyOption = true; s.leftPanelTab = 2; s.rightPanelTab = -1; s.previousLeftPanelTab = -1; s.previousRightPanelTab = 2; }, Cmd::TabThroughPanels, 0 * 10 + 3, false},
        // The flashcards and the groups take their keys first.
        {"Left over the flashcards", VkLeft, NoMod, [](KeyState& s) { s.drillVisible = s.pointerOverDrill = true; }, Cmd::DrillKey, 0, false},
        {"Ctrl+V in the drill's answer", 'V', Ctrl, [](KeyState& s) { s.drillVisible = true; s.focus = Focus::DrillAnswer; }, Cmd::DrillKey, 0, false},
        {"Down over the groups", VkDown, NoMod, [](KeyState& s) { s.groupsVisible = s.pointerOverGroups = true; }, Cmd::GroupsKey, 0, true},
        {"Ctrl+S over the groups", 'S', Ctrl, [](KeyState& s) { s.groupsVisible = s.pointerOverGroups = true; }, Cmd::GroupsKey, 0, false},
        {"Delete over the flashcards, item droppable", VkDelete, NoMod, [](KeyState& s) { s.drillVisible = s.pointerOverDrill = s.drillDropEnabled = true; }, Cmd::DrillKey, 0, false},
        {"Delete over the flashcards, item dropped", VkDelete, NoMod, [](KeyState& s) { s.drillVisible = s.pointerOverDrill = true; }, Cmd::None, 0, false},
        {"Enter in the new-group panel, Add enabled", VkEnter, NoMod, [](KeyState& s) { s.groupsVisible = s.pointerOverGroups = s.groupsAddPanel = s.groupsAddButtonEnabled = true; }, Cmd::GroupsKey, 0, true},
        {"Enter in the new-group panel, Add disabled: the search's Enter", VkEnter, NoMod, [](KeyState& s) { s.groupsVisible = s.pointerOverGroups = s.groupsAddPanel = true; s.partialEnabled = true; }, Cmd::PartialSearch, 0, true},
    };
    // The checks are EXPECT and not ASSERT, so a failing row does not hide the rows after it.
    for (const Case& c : cases) {
        // A new state for each row. With one shared state, flags set by an earlier row, such as
        // editorMode, would leak into the later ones and make the result depend on the row order.
        KeyState s;
        c.state(s);
        const KeyDecision d = DecideKey(c.vk, c.mods, s);
        // Compared by name, so that a mismatch is reported as two command names.
        EXPECT_EQ(CmdName(d.cmd), CmdName(c.cmd)) << c.name;
        // Checked for None and BelongsToBox as well: a decision without a parameter must come back
        // with 0.
        EXPECT_EQ(d.arg, c.arg) << c.name;
        EXPECT_EQ(d.consumed, c.consumed) << c.name;
    }
}

// Esc does the first thing that applies, in this order, and never takes the key.
TEST(ShortcutTable, EscDoesTheFirstThingThatApplies) {
    // One rung of the Esc ladder: how to make it apply, and the command Esc must then give.
    struct Step {
        // Has to set all that its own step needs and nothing that would trigger an earlier one,
        // because the loop below piles the steps onto one state. Some steps need two flags, such
        // as drillVisible together with drillClearEnabled.
        std::function<void(KeyState&)> open;
        Cmd cmd;
    };
    // The order of this array is the priority under test. A new Esc action belongs at its own
    // rank, not simply at the end.
    const Step steps[] = {
        {[](KeyState& s) { s.noResultsVisible = true; }, Cmd::HideNoResults},
        {[](KeyState& s) { s.singleWordVisible = true; }, Cmd::HideSingleWord},
        {[](KeyState& s) { s.entryRenaming = true; }, Cmd::CancelEntryRenaming},
        {[](KeyState& s) { s.radInfoRenaming = true; }, Cmd::CancelRadInfoRenaming},
        {[](KeyState& s) { s.drillVisible = s.drillClearEnabled = true; }, Cmd::AskStopDrill},
        {[](KeyState& s) { s.groupsVisible = s.groupsCancelAddingEnabled = true; }, Cmd::CancelAddingToGroup},
        {[](KeyState& s) { s.tableHighlighted = true; }, Cmd::EndHighlighting},
        {[](KeyState& s) { s.tableScrolledDown = true; }, Cmd::ScrollTableToTop},
        {[](KeyState& s) { s.padVisible = s.padClearEnabled = true; }, Cmd::ClearPad},
        {[](KeyState& s) { s.rmClearEnabled = true; }, Cmd::ClearSearch},
        {[](KeyState& s) { s.phdClearEnabled = true; }, Cmd::ClearWords},
        {[](KeyState& s) { s.helpVisible = true; s.helpTabClosedBefore = 2; }, Cmd::BackFromHelp},
    };
    // With every step open the first wins; closing them one by one from the
    // top walks down the list, and with none open Esc closes the program.
    const int n = int(std::size(steps));
    // Runs up to and including n. With the 12 steps here that makes 13 rounds, and the last one,
    // first = 12, opens nothing.
    for (int first = 0; first <= n; ++first) {
        KeyState s;
        // Opens the step under test and all the steps below it. With first = 4 the drill, the
        // groups and everything down to the help apply at once, and only AskStopDrill is accepted,
        // which proves that it outranks the rest.
        for (int i = first; i < n; ++i) steps[i].open(s);
        const KeyDecision d = DecideKey(VkEsc, NoMod, s);
        // The condition also keeps the last round from reading steps[n], one past the end of the
        // array.
        const Cmd want = first < n ? steps[first].cmd : Cmd::CloseAsking;
        EXPECT_EQ(CmdName(d.cmd), CmdName(want)) << first;
        EXPECT_FALSE(d.consumed) << first;
    }
    // The drill is not asked about while the pad serving it can be cleared.
    KeyState s;
    // In the ladder above the drill comes before the pad: the round first = 4 has both open and
    // expects AskStopDrill. The flag added here is quilloDrillMode, and it is what turns the order
    // round.
    s.drillVisible = s.drillClearEnabled = s.quilloDrillMode = s.padVisible = s.padClearEnabled = true;
    EXPECT_EQ(CmdName(DecideKey(VkEsc, NoMod, s).cmd), CmdName(Cmd::ClearPad));
}

// Nothing runs before start-up ends, while an input method composes or the
// pad is being drawn on; such keys also leave the Backspace mark alone.
TEST(ShortcutTable, GateStopsEverything) {
    // Each entry closes a single gate on an otherwise default state, so each is shown to be enough
    // alone. The default state has all gates open, or the other tests would get no commands. The
    // last entry adds a case of its own, activeForm being false.
    const std::function<void(KeyState&)> gates[] = {
        [](KeyState& s) { s.startUpDone = false; },
        [](KeyState& s) { s.imeComposing = true; },
        [](KeyState& s) { s.padDragging = true; },
        [](KeyState& s) { s.activeForm = false; },
    };
    for (const auto& g : gates) {
        // Made anew for each gate, so that one gate's flag cannot stand in for the next one's.
        KeyState s;
        g(s);
        // Each of these keys would give a different decision with the gates open: Ctrl+T shows the
        // table, Esc asks to close, and Enter is consumed even with nothing to search. The int
        // casts are needed because a braced list in a range for must hold a single type, and 'T'
        // is a char.
        for (int vk : {int('T'), int(VkEsc), int(VkEnter)}) {
            // T gets Ctrl because the table's command is Ctrl+T. Esc and Enter are tested bare.
            const KeyDecision d = DecideKey(vk, vk == 'T' ? Ctrl : NoMod, s);
            // Sets a closed gate apart from an ordinary key without a command, which also returns
            // None.
            EXPECT_TRUE(d.gated);
            EXPECT_EQ(d.cmd, Cmd::None);
            // Ctrl+T and Enter are both consumed in the default state, so this shows that a closed
            // gate lets even such keys through to the control.
            EXPECT_FALSE(d.consumed);
            // Ctrl+T clears the mark when the gates are open, as the next test expects.
            EXPECT_FALSE(d.clearBackspaceInBox);
        }
    }
}

// After a command: the Backspace mark stays only through plain Backspace,
// and the table's arrows are renewed after the four scrolling keys.
TEST(ShortcutTable, AfterEveryCommand) {
    // The default state serves all the calls below, because the two flags checked here are
    // expected to follow from the key and its modifiers.
    KeyState s;
    // The mark matters to the next Backspace: in the key table, Backspace in an emptied search box
    // with the mark set runs nothing, while Backspace with neither box nor mark goes back in the
    // history.
    EXPECT_FALSE(DecideKey(VkBackspace, NoMod, s).clearBackspaceInBox);
    // The same key with Shift is the command HistoryForward and drops the mark, so the exception
    // covers the bare key alone.
    EXPECT_TRUE(DecideKey(VkBackspace, Shift, s).clearBackspaceInBox);
    EXPECT_TRUE(DecideKey('T', Ctrl, s).clearBackspaceInBox);
    // In this state Down goes to the entry and Page Down to the table, as the key table expects,
    // yet the arrows are renewed after both. The flag follows the key and not the command that it
    // ran.
    for (int vk : {int(VkUp), int(VkDown), int(VkPageUp), int(VkPageDown)}) EXPECT_TRUE(DecideKey(vk, NoMod, s).renewTableArrows);
    // The counterexample: Home is not one of the four keys, so a flag that was simply set for
    // every key would fail here.
    EXPECT_FALSE(DecideKey(VkHome, NoMod, s).renewTableArrows);
}

// Ctrl+Home and Ctrl+End go to the entry (an extra entry under the pointer
// steps to its first or last kanji) and are consumed like every Ctrl key.
TEST(ShortcutTable, CtrlHomeAndCtrlEndGoToTheEntry) {
    // No pointer position is set, so both keys are tested in the default state. The argument is
    // left unchecked.
    KeyState s;
    for (int vk : {int(VkHome), int(VkEnd)}) {
        // Ctrl is what this test is about: the decision must name the entry and also keep the key
        // from the focused control.
        const KeyDecision d = DecideKey(vk, Ctrl, s);
        EXPECT_EQ(d.cmd, Cmd::EntryKey) << vk;
        EXPECT_TRUE(d.consumed) << vk;
    }
}

// Qt keys as virtual keys: shifted symbols go back to their keys, and a
// letter of another layout is found by its place on the keyboard.
TEST(ShortcutTable, QtKeysBecomeVirtualKeys) {
    // One Qt key event reduced to the three values that VkFromQt takes, and the virtual key it
    // must become.
    const struct {
        // A Qt::Key constant or, for the Cyrillic letters, the letter's Unicode code point, which
        // is the value Qt uses for such keys.
        int qt;
        // Tells the two plus keys apart: Qt::Key_Plus with keypad true is VkPadPlus, and with
        // false it is the shifted equals key, VkEquals.
        bool keypad;
        // The key's place on the keyboard, which decides when the letter is not a Latin one. Code
        // 54 belongs to 'C' in the first row, so 0x0421 with 54 becomes 'C' as well. The same
        // letter with scan 0 has no place to go by.
        int scan;
        // 0 means that no virtual key was found.
        int vk;
    } cases[] = {
        {Qt::Key_C, false, 54, 'C'},
        {Qt::Key_Less, false, 59, VkComma},
        {Qt::Key_Greater, false, 60, VkFullStop},
        {Qt::Key_Exclam, false, 10, '1'},
        {Qt::Key_Plus, true, 86, VkPadPlus},
        {Qt::Key_Plus, false, 21, VkEquals},
        {Qt::Key_Backtab, false, 23, VkTab},
        {Qt::Key_F4, false, 70, VkF(4)},
        {0x0421, false, 54, 'C'},  // Ctrl+C on a Russian layout: the key "С"
        {0x0424, false, 38, 'A'},  // "Ф"
        {0x0411, false, 59, VkComma},  // "Б"
        {0x0421, false, 0, 0},  // no scan code: no key
    };
    // The Qt value is printed in decimal, so 0x0421 shows as 1057. That letter and Qt::Key_Plus
    // stand in two rows each, and the expected code in the message tells those rows apart.
    for (const auto& c : cases) EXPECT_EQ(VkFromQt(c.qt, c.keypad, c.scan), c.vk) << c.qt;
}

}  // namespace
