/*
 * Turns one key press and a snapshot of the window's state into a command, without carrying the
 * command out. VkFromQt first brings Qt's key down to one code per physical key; DecideKey then
 * drops keys the window may not handle now, leaves the focused box its own keys, and passes the
 * rest to commands. There the first matching rule wins, so the order of the tests is the order of
 * precedence: browsing, flashcards, groups, Tab, Ctrl, function keys, Ctrl+Shift, then everything
 * else. The answer carries the command, its argument, and flags such as whether the key is
 * consumed.
 */
#include "mainwindow/ShortcutTable.h"

#include <Qt>

#include <initializer_list>

namespace shortcuts {

namespace {

// Used for two decisions: whether typed text protects the editing keys, and whether Shift+Insert
// is consumed.
bool isSearchBox(Focus f) {
    return f == Focus::RmStrokes || f == Focus::RmReading || f == Focus::RmMeaning || f == Focus::PhdReading ||
           f == Focus::PhdMeaning;
}

// A search box holding text or a naming/input edit. The flashcards' answer
// box counts as well while it holds text: a Space or Backspace typed there
// must not step through the entry's history.
bool someEditActive(const KeyState& s) {
    // An empty search box does not count, so Space, Backspace and the arrows keep their
    // window-wide meaning there. A SpecialEdit counts even when empty.
    return ((isSearchBox(s.focus) || s.focus == Focus::DrillAnswer) && s.focusedBoxHasText) ||
           s.focus == Focus::SpecialEdit;
}
// An open editor counts whatever has the focus, so its editing keys are held back even while the
// focus is elsewhere.
bool someMemoActive(const KeyState& s) { return s.focus == Focus::Memo || s.editorOpen; }

bool oneOf(int vk, std::initializer_list<int> keys) {
    for (int k : keys)
        if (vk == k) return true;
    return false;
}

// Works only as long as the four arrow codes lie in a row from VkLeft to VkDown.
bool isArrow(int vk) { return vk >= VkLeft && vk <= VkDown; }

// Consumed is false unless asked for, so a rule has to pass true when the focused widget must not
// get the key as well.
KeyDecision run(Cmd c, int arg = 0, bool consumed = false) {
    KeyDecision d;
    d.cmd = c;
    d.arg = arg;
    d.consumed = consumed;
    return d;
}

// Step 2: keys that belong to the focused box.
bool belongsToBox(int vk, unsigned mods, const KeyState& s) {
    // Ctrl is left out on purpose in the first test: Ctrl+Left in a filled box is not held back
    // here and becomes HistoryBack in commands.
    const bool plainOrShift = mods == NoMod || mods == Shift;
    const bool editOrMemo = someEditActive(s) || someMemoActive(s);
    if (plainOrShift && editOrMemo &&
        oneOf(vk, {VkSpace, VkBackspace, VkLeft, VkRight, VkHome, VkEnd, VkDelete}))
        return true;
    // Ctrl+V belongs to a memo only in editor mode; otherwise it goes on and ends as Cmd::Paste in
    // ctrlKey.
    if (mods == Ctrl && someMemoActive(s) &&
        (oneOf(vk, {'C', 'A', 'X'}) || (vk == 'V' && s.editorMode)))
        return true;
    // The mask must equal Ctrl or Shift exactly, so Ctrl+Shift+C is not held back for the naming
    // edit and reaches ctrlShiftKey.
    if (s.focus == Focus::SpecialEdit &&
        ((mods == Ctrl && oneOf(vk, {'C', 'A', 'X', 'V'})) || (mods == Shift && vk == VkInsert)))
        return true;
    // The kana input closes on Enter or Esc and confirms a lone "n" with
    // Enter: a search or a cleared word panel there would lose the box.
    if (mods == NoMod && s.wordKanaInput && oneOf(vk, {VkEnter, VkEsc, VkBackspace})) return true;
    // Enter in a renaming box (a kanji's or a radical's) renames: it is not a search key there.
    if (mods == NoMod && vk == VkEnter && (s.entryRenaming || s.radInfoRenaming) && s.focus == Focus::SpecialEdit)
        return true;
    // Vertical movement and Enter stay with a memo, but not while a one-line edit is active: there
    // Up and Down still move through the table, entry or results.
    if (plainOrShift && someMemoActive(s) && !someEditActive(s) &&
        oneOf(vk, {VkUp, VkDown, VkPageUp, VkPageDown, VkEnter, VkPadPlus, VkEquals}))
        return true;
    return false;
}

// Step 3d: the pair of side-panel frames that Tab moves to.
bool tabThroughPanels(unsigned mods, const KeyState& s, int& newLeft, int& newRight) {
    // Tabs are numbered as in the settings, with -1 for a hidden side. Forward, the walk takes
    // left 0 to 4, then the right side, then left 0 again. With one panel the right side runs 4,
    // 0, 1, 2, 3; with two it runs 0 to 3. While a left frame is open the right tab stays as it is
    // until left 4 is passed.
    int L = s.leftPanelTab, R = s.rightPanelTab;
    int l2 = L, r2 = R;
    if (mods == NoMod) {
        if (L >= 0 && L != 4) l2 = L + 1;
        else if (L == 4) {
            // Leaving the last left frame hides that side, so the walk goes on at the right: L=4
            // gives -1 and 4 with one panel, -1 and 0 with two.
            l2 = -1;
            r2 = s.panelsN == 1 ? 4 : 0;
        } else if (R == 3) {
            r2 = -1;
            l2 = 0;
        } else if (s.panelsN == 1 && R == 4) r2 = 0;
        else r2 = R + 1;
    } else if (mods == Shift) {
        // The backward walk mirrors the forward one: left 0 leads to right 3, and right 0 leads to
        // right 4 with one panel but straight to left 4 with two.
        if (L > 0) l2 = L - 1;
        else if (L == 0) {
            l2 = -1;
            r2 = 3;
        } else if (R == 0) {
            if (s.panelsN == 1) r2 = 4;
            else {
                r2 = -1;
                l2 = 4;
            }
        } else if (R == 4) {
            r2 = -1;
            l2 = 4;
        } else r2 = R - 1;
    } else if (mods == Ctrl) {
        // Ctrl+Tab needs a remembered pair that differs from the open one. The value -1 is a valid
        // hidden side and passes the test; a value of -2 or less makes the key do nothing.
        if (!(s.previousLeftPanelTab > -2 && s.previousRightPanelTab > -2 &&
              (L != s.previousLeftPanelTab || R != s.previousRightPanelTab)))
            return false;
        l2 = s.previousLeftPanelTab;
        r2 = s.previousRightPanelTab;
    } else {
        return false;
    }
    newLeft = l2;
    newRight = r2;
    return true;
}

// Ctrl+N and Ctrl+Shift+N: open an extra entry, or close the open one.
KeyDecision extraEntryFor(int side, const KeyState& s, bool consumed) {
    // Opening is tried before closing. When neither is possible the command is None, but the
    // consumed flag is still passed on.
    if (s.cloneEntryEnabled[side]) return run(Cmd::ExtraEntry, side, consumed);
    if (s.extraEntryVisible[side]) return run(Cmd::CloseExtraEntry, side, consumed);
    return run(Cmd::None, 0, consumed);
}

// 3e: every key with exactly Ctrl ends here, consumed.
KeyDecision ctrlKey(int vk, const KeyState& s) {
    // Every return below passes this flag, including those with Cmd::None, so a Ctrl key without a
    // command does not reach the focused widget.
    const bool c = true;
    if (vk == VkSpace) {
        // Ctrl+Space goes from the most special case to the plain one: the next drawing in the
        // flashcard mode, then undoing a compressed or highlighted table whose primary button is
        // disabled, and only then highlighting.
        if (s.quilloDrillMode && s.quilloWordByKanji && s.padDrawNextEnabled) return run(Cmd::PadDrawNext, 0, c);
        if (s.compressedVisible && !s.hlPrimaryEnabled) return run(Cmd::DecompressAndPrimary, 0, c);
        if (s.tableHighlighted && !s.hlPrimaryEnabled) return run(Cmd::CompressTable, 0, c);
        return run(Cmd::HighlightPrimary, 0, c);
    }
    if (vk >= '0' && vk <= '9') {
        // The 0 key stands for column 10, so Ctrl+1 to Ctrl+0 cover columns 1 to 10. Pressing the
        // key of the column that is already highlighted compresses the table instead.
        const int n = vk == '0' ? 10 : vk - '0';
        if (s.highlightedColumn == n) return run(Cmd::CompressTable, 0, c);
        return run(Cmd::HighlightColumn, n, c);
    }
    switch (vk) {
    case 'E': return run(Cmd::ShowEntryTab, 0, c);
    case 'U': return s.entryVisible ? run(Cmd::UnfoldOnce, 0, c) : run(Cmd::None, 0, c);
    case 'T': return run(Cmd::ShowTable, 0, c);
    case 'J': return run(Cmd::ShowPad, 0, c);
    case 'D': return run(Cmd::ShowFlashcards, 0, c);
    // The first press opens the words; once they are visible the same key sends to them. Ctrl+G
    // below works the same way with the groups.
    case 'W': return run(s.phdVisible ? Cmd::SendToWordPositions : Cmd::ShowWords, 0, c);
    case 'Q': return run(Cmd::SwitchReadingBoxes, 0, c);
    case 'G': return run(s.groupsVisible ? Cmd::AddKanjiToGroup : Cmd::ShowGroups, 0, c);
    case 'F': return s.entryVisible ? run(Cmd::ToggleConcise, 0, c) : run(Cmd::None, 0, c);
    // Where the pointer is decides here and in the R case: the words get their own refresh,
    // anything else takes the general command.
    case 'L':
        if (s.masterInUse && s.pointer == Pointer::Words && s.phdRefreshEnabled)
            return run(Cmd::RefreshWordsEnglish, 0, c);
        return run(Cmd::ShowUnfoldedList, 0, c);
    case 'R':
        // The argument is 1 while the master is in use, so one command serves both kinds of
        // refresh.
        if (s.pointer == Pointer::Words) return run(Cmd::RefreshWords, s.masterInUse ? 1 : 0, c);
        return s.entryVisible ? run(Cmd::RefreshEntry, 0, c) : run(Cmd::None, 0, c);
    case 'O': return run(Cmd::ShowOptions, 0, c);
    case 'H': return run(Cmd::Torch, 0, c);
    // The argument tells the three keys apart: 0 for C or Insert, 1 for X, 2 for A. Chords that
    // belong to a memo or naming edit were already held back by belongsToBox.
    case 'C':
    case VkInsert: return run(Cmd::Copy, 0, c);
    case 'X': return run(Cmd::Copy, 1, c);
    case 'A': return run(Cmd::Copy, 2, c);
    case 'V': return run(Cmd::Paste, 0, c);
    // With two panels this asks for side 1, the same side as Ctrl+Shift+N; with any other count it
    // asks for side 0.
    case 'N': return extraEntryFor(s.panelsN == 2 ? 1 : 0, s, c);
    case 'K':
        return s.padVisible && s.padSearchEnabled && !s.quilloDrillMode ? run(Cmd::PadSearch, 0, c)
                                                                        : run(Cmd::None, 0, c);
    case 'Z': return s.padVisible && s.padEraseEnabled ? run(Cmd::PadUndo, 0, c) : run(Cmd::None, 0, c);
    case 'M': return s.padVisible && s.padColourEnabled ? run(Cmd::PadColour, 0, c) : run(Cmd::None, 0, c);
    case 'B': return s.padVisible && s.padSplitEnabled ? run(Cmd::PadSplit, 0, c) : run(Cmd::None, 0, c);
    case VkHome: case VkEnd: return run(Cmd::EntryKey, 0, c);  // an extra entry's first and last kanji
    default: return run(Cmd::None, 0, c);
    }
}

// 3g: exactly Ctrl and Shift; a key without a row does nothing.
KeyDecision ctrlShiftKey(int vk, const KeyState& s) {
    // Unlike ctrlKey, most rows leave the key unconsumed.
    switch (vk) {
    case 'E': return run(Cmd::ShowEntryTab);
    case 'H': return run(Cmd::Torch);
    case 'U': return s.entryVisible ? run(Cmd::UnfoldOnce) : run(Cmd::None);
    // Goes straight to the action with no visibility test, whereas Ctrl+W first opens the words
    // when they are hidden.
    case 'W': return run(Cmd::SendToWordPositions);
    case 'G': return run(Cmd::AddKanjiToGroup);
    case 'F': return s.entryVisible ? run(Cmd::ToggleConcise) : run(Cmd::None);
    case '1':
    case '2':
    case '3': {
        // The digit serves both as index and as argument, so the button array must have entries 1
        // to 3. A disabled size gives None.
        const int n = vk - '0';
        return s.entrySizeButton[n] ? run(Cmd::EntrySize, n) : run(Cmd::None);
    }
    case 'R':
    case 'D': return run(Cmd::EntryTab, TabDecomposition);
    case 'O':
    case 'S': return run(Cmd::EntryTab, TabStrokeOrder);
    case 'K': return run(Cmd::EntryTab, TabDetails);
    case 'M': return run(Cmd::EntryTab, TabCalligraphy);
    case 'T': return run(Cmd::EntryTab, TabPlainText);
    // Consumed even when nothing happens, as with Ctrl+N, since both share extraEntryFor.
    case 'N': return extraEntryFor(1, s, true);
    case 'Z': return s.padVisible && s.padRestoreEnabled ? run(Cmd::PadRedo) : run(Cmd::None);
    case 'C': return s.entryVisible ? run(Cmd::ChineseReadings) : run(Cmd::None);
    default: return run(Cmd::None);
    }
}

// Picks the one search or flashcard step that Enter stands for. Every path consumes the key,
// including those that end in None.
KeyDecision enterKey(unsigned mods, const KeyState& s) {
    // A pointer over the words takes Enter away from the flashcards, so a word search stays
    // possible during a drill.
    const bool wordsUnderPointer = s.phdSearchEnabled && s.pointer == Pointer::Words;
    if (mods == Shift) return s.fullEnabled ? run(Cmd::FullSearch, 0, true) : run(Cmd::None, 0, true);
    if (mods != NoMod) return run(Cmd::None, 0, true);
    if (s.drillVisible && s.drillManualInput && !wordsUnderPointer) return run(Cmd::DrillManualInput, 0, true);
    if (s.drillVisible && s.drillNextAfterTyped && !wordsUnderPointer) return run(Cmd::DrillNext, 0, true);
    if (s.phdSearchEnabled) {
        const bool wordBoxWithText =
            (s.focus == Focus::PhdReading || s.focus == Focus::PhdMeaning) && s.focusedBoxHasText;
        // Three ways lead to a word search: the pointer is over the words; a filled word box has
        // the focus and the pointer is not over the right side with a partial search ready; or the
        // words are visible and the radical table cannot be searched.
        if (s.pointer == Pointer::Words ||
            (s.phdVisible && (!s.partialEnabled || !s.pointerOverRightContainer) && wordBoxWithText) ||
            (s.phdVisible && (!s.rightContainerVisible || !s.tableVisible || !s.partialEnabled)))
            return run(Cmd::WordSearch, 0, true);
    }
    // Reached when the words made no claim, so the table's partial search is the fallback.
    if (s.partialEnabled && s.rightContainerVisible) return run(Cmd::PartialSearch, 0, true);
    return run(Cmd::None, 0, true);
}

// Handles one thing per press, from the most temporary state to the window itself. Each rule must
// therefore stay above the more general ones: a rename is cancelled before a search is cleared,
// and closing is offered only when nothing else is left to undo.
KeyDecision escKey(const KeyState& s) {
    if (s.noResultsVisible) return run(Cmd::HideNoResults);
    if (s.singleWordVisible) return run(Cmd::HideSingleWord);
    if (s.entryRenaming) return run(Cmd::CancelEntryRenaming);
    if (s.radInfoRenaming) return run(Cmd::CancelRadInfoRenaming);
    // While the flashcards are in their drawing mode and the pad can be cleared, the drill is not
    // stopped here; the same Esc goes on to the rules below, where ClearPad follows if the pad is
    // visible.
    if (s.drillVisible && s.drillClearEnabled && !(s.quilloDrillMode && s.padClearEnabled))
        return run(Cmd::AskStopDrill);
    if (s.groupsVisible && s.groupsCancelAddingEnabled) return run(Cmd::CancelAddingToGroup);
    if (s.tableVisible && s.tableHighlighted) return run(Cmd::EndHighlighting);
    if (s.tableVisible && s.tableScrolledDown) return run(Cmd::ScrollTableToTop);
    if (s.padVisible && s.padClearEnabled) return run(Cmd::ClearPad);
    if (s.rmClearEnabled) return run(Cmd::ClearSearch);
    if (s.phdClearEnabled) return run(Cmd::ClearWords);
    // Only codes 1 to 4 lead back from the help. A higher one gives None, so the window is not
    // asked to close either.
    if (s.helpVisible && s.leftFramesVisible && s.helpTabClosedBefore > 0)
        return s.helpTabClosedBefore <= 4 ? run(Cmd::BackFromHelp, s.helpTabClosedBefore) : run(Cmd::None);
    return run(Cmd::CloseAsking);
}

// Writes cmd only when it returns true; callers must test the result before they read it.
bool wordsSidePointer(const KeyState& s, Cmd& cmd) {
    if (s.pointer == Pointer::WordHistory) cmd = Cmd::WordHistoryKey;
    else if (s.pointer == Pointer::Words) cmd = Cmd::WordsKey;
    else if (s.pointer == Pointer::Unfolded && !s.unfoldedPlainText) cmd = Cmd::UnfoldedKey;
    else return false;
    return true;
}

// Used to keep the scrolling keys for an open help text when the pointer is over the left side.
bool pointerOnLeftSide(const KeyState& s) {
    return s.pointer == Pointer::LeftFrames || s.pointer == Pointer::Words || s.pointer == Pointer::WordHistory ||
           s.pointer == Pointer::Unfolded;
}

KeyDecision upDownHomeEnd(const KeyState& s) {
    // The table gets these keys only with the pointer over the right frames; everywhere else they
    // move the entry or the enlarged results.
    if (s.pointer == Pointer::RightFrames && s.tableVisible && s.rightContainerVisible)
        return run(Cmd::TableKey, 0, true);
    Cmd c;
    if (wordsSidePointer(s, c)) return run(c);
    // None without consuming, so the key can still reach the help text.
    if (s.helpVisible && s.leftFramesVisible && pointerOnLeftSide(s)) return run(Cmd::None);
    return run(s.resultsEnlarged ? Cmd::ResultsKey : Cmd::EntryKey, 0, true);
}

// Differs from upDownHomeEnd in its fallback: a visible table gets the page keys wherever the
// pointer is, except over the word side or the help, or when enlarged results take them first.
KeyDecision pageUpDown(const KeyState& s) {
    Cmd c;
    if (wordsSidePointer(s, c)) return run(c);
    if (s.helpVisible && s.leftFramesVisible && pointerOnLeftSide(s)) return run(Cmd::None);
    if (s.pointer != Pointer::RightFrames && s.resultsEnlarged) return run(Cmd::ResultsKey, 0, true);
    if (s.tableVisible) return run(Cmd::TableKey, 0, true);
    return run(Cmd::None, 0, true);
}

// 3h: the other keys, with any modifiers not taken above.
KeyDecision otherKey(int vk, unsigned mods, const KeyState& s) {
    // Keys with exactly Ctrl or exactly Ctrl+Shift never get here, since commands returns for both
    // before calling this method.
    if (mods == (Ctrl | Alt | Shift) && vk >= '1' && vk <= '3') {
        const int n = vk - '0';
        // Asking for the current count does nothing, and three panels are refused while the
        // two-panel option is on.
        if (s.panelsN != n && !(n == 3 && s.alwaysTwoPanels)) return run(Cmd::PanelCount, n);
        return run(Cmd::None);
    }
    if (mods == (Ctrl | Alt | Shift) && vk == 'B') return run(Cmd::BitmapSizeMessage);
    // In a search box the paste puts the text there itself: the box must not
    // see the key and paste it a second time. Other boxes paste on their own.
    if (mods == Shift && vk == VkInsert) return run(Cmd::Paste, 0, isSearchBox(s.focus));
    if (mods == Alt && vk == VkF(4)) return run(Cmd::CloseConfirmed);
    if ((vk == VkPadPlus || vk == VkEquals) && s.plusEnabled) return run(Cmd::PlusButton);
    if (vk == VkSpace && s.tableHighlighted) return run(Cmd::SpaceWithHighlighting, 0, true);
    // While the no-results message is visible Enter skips this rule and falls to the end as None,
    // unconsumed.
    if (vk == VkEnter && !s.noResultsVisible) return enterKey(mods, s);
    if (vk == VkEsc) return escKey(s);
    // Editor mode: F12 the word editor, F1-F3 the clipboard, F4 and F5 (with
    // the master in use) its words read again and its English data, F11 the
    // kanji editor. Alt+F4 closed the window above.
    if (s.editorMode && vk == VkF(12)) return run(Cmd::OpenWordEditor);
    if (s.editorMode && vk == VkF(1)) return run(Cmd::Copy, 0);
    if (s.editorMode && vk == VkF(2)) return run(Cmd::Copy, 2);
    if (s.editorMode && vk == VkF(3)) return run(Cmd::Paste);
    if (s.editorMode && s.masterInUse && vk == VkF(4)) return run(Cmd::RefreshMasterWords);
    // A plain F5 gets this far only while the words are visible; with the words hidden, step 3f
    // has already used it to open them.
    if (s.editorMode && s.masterInUse && vk == VkF(5)) return run(Cmd::ToggleEnglishData);
    if (s.editorMode && vk == VkF(11)) return run(Cmd::ToggleKanjiEditor);
    // A chapter already on show is not opened again; the key then falls to the end as None.
    if (vk == VkF(1) && !(s.helpVisible && s.helpChapter == 1)) return run(Cmd::HelpChapter, 1);
    if (vk == VkF(2) && !(s.helpVisible && s.helpChapter == 2)) return run(Cmd::HelpChapter, 2);
    // Has to come before the results rule, which would otherwise take the same two arrows right
    // after a radical was set.
    if ((vk == VkRight || vk == VkLeft) && s.wordPositionsRadicalJustSet) return run(Cmd::WordPositionsKey);
    // Ctrl and Ctrl+Shift with these arrows were used up by browsing, so they never move through
    // the results.
    if (vk == VkRight || (vk == VkLeft && !s.radInfoEditorOpen)) {
        if (s.noResultsVisible && s.noResultsFurtherVisible) return run(Cmd::NoResultsButtons);
        // The results panel takes every key it is handed: none goes on.
        if (mods == NoMod || mods == Shift || mods == Alt) return run(Cmd::ResultsKey, 0, true);
    }
    // Alt with a digit or a letter: here a text box would also type the
    // character, so once the command has run the key stops.
    if (mods == Alt && ((vk >= '0' && vk <= '9') || oneOf(vk, {'F', 'A', 'D', 'Q', 'E', VkHome, VkEnd})))
        return run(Cmd::ResultsKey, 0, true);
    // Has to follow the Alt rule above, as does the Up, Down, Home and End rule: Alt+Home and
    // Alt+End belong to the results.
    if (vk == VkPageUp || vk == VkPageDown) return pageUpDown(s);
    if (mods == Alt && (vk == 'S' || vk == 'W') && s.entryVisible) return run(Cmd::EntryKey, 0, true);
    if (oneOf(vk, {VkUp, VkDown, VkHome, VkEnd})) return upDownHomeEnd(s);
    if (vk == VkTab) {
        // With both search areas visible Tab runs through them as one ring. Only the jumps between
        // the areas are set here: table meaning to word reading, and word meaning to table
        // strokes, with Shift reversing both. Steps inside an area return None, unconsumed.
        if (s.layoutMode == 3 && s.phdVisible && s.tableVisible) {
            if (mods == NoMod && s.focus == Focus::RmMeaning) return run(Cmd::FocusBox, int(Focus::PhdReading), true);
            if (mods == NoMod && s.focus == Focus::PhdMeaning) return run(Cmd::FocusBox, int(Focus::RmStrokes), true);
            if (mods == Shift && s.focus == Focus::PhdReading) return run(Cmd::FocusBox, int(Focus::RmMeaning), true);
            if (mods == Shift && s.focus == Focus::RmStrokes) return run(Cmd::FocusBox, int(Focus::PhdMeaning), true);
            return run(Cmd::None);
        }
        // With one area in use Tab wraps from its last box to its first; the target box travels as
        // the numeric value of Focus.
        if (mods == NoMod && s.phdVisible && s.layoutMode != 3 && s.focus == Focus::PhdMeaning)
            return run(Cmd::FocusBox, int(Focus::PhdReading), true);
        if (mods == NoMod && s.tableVisible && !s.phdVisible && s.focus == Focus::RmMeaning)
            return run(Cmd::FocusBox, int(Focus::RmStrokes), true);
    }
    return run(Cmd::None);
}

KeyDecision commands(int vk, unsigned mods, const KeyState& s) {
    // 3a: browsing.
    if (vk == VkBackspace && mods == NoMod && !s.editorFramesOpen && !s.backspaceInBox) return run(Cmd::HistoryBack);
    if (vk == VkLeft && mods == Ctrl) return run(Cmd::HistoryBack);
    if ((vk == VkBackspace && mods == Shift) || (vk == VkRight && mods == Ctrl)) return run(Cmd::HistoryForward);
    // In the strokes box Shift+comma is left alone and ends as None, unconsumed, so the character
    // can still be typed there.
    if ((vk == VkComma && mods == Shift && s.focus != Focus::RmStrokes) || (vk == VkLeft && mods == (Ctrl | Shift)))
        return run(Cmd::PreviousKanji);
    if ((vk == VkFullStop && mods == Shift && s.focus != Focus::RmStrokes) ||
        (vk == VkRight && mods == (Ctrl | Shift)))
        return run(Cmd::NextKanji);

    // 3b: flashcards under the pointer or their answer box focused.
    if (s.drillVisible && (s.pointerOverDrill || s.focus == Focus::DrillAnswer)) {
        // The editing chords count as flashcard keys only with the answer box focused; with the
        // pointer alone over the drill, Ctrl+C still reaches ctrlKey.
        const bool answerFocused = s.focus == Focus::DrillAnswer;
        if ((isArrow(vk) && mods == NoMod) || (vk == VkDelete && mods == NoMod && s.drillDropEnabled) ||
            (mods == Ctrl && answerFocused && oneOf(vk, {'V', 'C', 'X', 'A'})) ||
            (mods == (Ctrl | Alt) && oneOf(vk, {'D', 'E', 'U', 'M'})))
            return run(Cmd::DrillKey);
    }

    // 3c: flashcard groups under the pointer.
    if (s.groupsVisible && s.pointerOverGroups) {
        // Stands before step 3e because ctrlKey returns for every Ctrl key: with the pointer over
        // the groups Ctrl+O goes to them and does not open the options.
        const bool nav = mods == NoMod && (isArrow(vk) || oneOf(vk, {VkPageUp, VkPageDown, VkHome, VkEnd}));
        if (nav || (mods == Ctrl && oneOf(vk, {'O', 'S', 'L', 'U', 'B'})) || (mods == (Ctrl | Shift) && vk == 'S') ||
            (vk == VkEnter && s.groupsAddPanel && s.groupsAddButtonEnabled) || (vk == VkTab && s.groupsAddPanel))
            return run(Cmd::GroupsKey, 0, mods == NoMod || vk == VkTab);
    }

    // 3d: Tab through the side panels.
    if (vk == VkTab && s.panelsN < 3 && s.tabKeyOption) {
        // Both tabs travel in one number, each raised by one so that a hidden side becomes 0: left
        // 4 with right hidden gives 50, left hidden with right 0 gives 1.
        int l = 0, r = 0;
        if (tabThroughPanels(mods, s, l, r)) return run(Cmd::TabThroughPanels, (l + 1) * 10 + (r + 1));
        // Returns even without a move, so the Tab rules between boxes in otherKey apply only with
        // three panels or with the option off.
        return run(Cmd::None);
    }

    if (mods == Ctrl) return ctrlKey(vk, s);

    // 3f: function keys that open frames.
    if (mods == NoMod) {
        // When the words are already visible the key goes on to otherKey, where editor mode has
        // its own use for it.
        if (vk == VkF(5) && !s.phdVisible) return run(Cmd::ShowWords);
        if (vk == VkF(6)) return run(Cmd::ShowTable);
        if (vk == VkF(7)) return run(Cmd::ShowPad);
        if (vk == VkF(8)) return run(Cmd::ShowFlashcards);
        if (vk == VkF(9) && !s.groupsVisible) return run(Cmd::ShowGroups);
    }

    if (mods == (Ctrl | Shift)) return ctrlShiftKey(vk, s);
    return otherKey(vk, mods, s);
}

}  // namespace

// Shortcuts are looked up by these codes, so a key must give the same one whatever Shift or the
// keyboard layout makes of it. Returns 0 for a key it does not know.
int VkFromQt(int qtKey, bool keypad, int scanCode) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // same numbers
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VkF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VkBackspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; both become VkTab, and the modifiers tell the
    // direction.
    case Qt::Key_Backtab: return VkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VkEnter;
    case Qt::Key_Escape: return VkEsc;
    case Qt::Key_Space: return VkSpace;
    case Qt::Key_PageUp: return VkPageUp;
    case Qt::Key_PageDown: return VkPageDown;
    case Qt::Key_End: return VkEnd;
    case Qt::Key_Home: return VkHome;
    case Qt::Key_Left: return VkLeft;
    case Qt::Key_Up: return VkUp;
    case Qt::Key_Right: return VkRight;
    case Qt::Key_Down: return VkDown;
    case Qt::Key_Insert: return VkInsert;
    case Qt::Key_Delete: return VkDelete;
    // The keypad's plus keeps a code of its own, while the main one shares the code of the equals
    // key.
    case Qt::Key_Plus: return keypad ? VkPadPlus : VkEquals;  // Shift+= on the main keys
    case Qt::Key_Equal: return VkEquals;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VkComma;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VkFullStop;
    // Shifted digits of a US keyboard.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: break;
    }
    // A letter of another layout: the key's place on the keyboard (X key
    // codes of the evdev driver) names the Latin letter.
    static const char row1[] = "QWERTYUIOP";  // 24-33
    static const char row2[] = "ASDFGHJKL";   // 38-46
    static const char row3[] = "ZXCVBNM";     // 52-58
    // Reached only when Qt's key matched nothing above. Code 38 gives A even if a Cyrillic layout
    // puts another letter there, while a Latin letter has already been returned by its own name.
    if (scanCode >= 24 && scanCode <= 33) return row1[scanCode - 24];
    if (scanCode >= 38 && scanCode <= 46) return row2[scanCode - 38];
    if (scanCode >= 52 && scanCode <= 58) return row3[scanCode - 52];
    if (scanCode == 59) return VkComma;
    if (scanCode == 60) return VkFullStop;
    return 0;
}

// The single entry point for a key press. The order is fixed: the gate, then the focused box, then
// the window's commands.
KeyDecision DecideKey(int vk, unsigned mods, const KeyState& s) {
    // During start-up, in an inactive window, while an input method composes or during a drag on
    // the pad, no rule is looked at and the backspace flag stays untouched.
    if (!s.startUpDone || !s.activeForm || s.imeComposing || s.padDragging) {
        KeyDecision d;
        d.gated = true;
        d.clearBackspaceInBox = false;
        return d;
    }
    if (belongsToBox(vk, mods, s)) {
        KeyDecision d;
        d.cmd = Cmd::BelongsToBox;
        // Typing in a box must not reset the flag, or the next Backspace after the box runs empty
        // could step back in the history.
        d.clearBackspaceInBox = false;
        return d;
    }
    KeyDecision d = commands(vk, mods, s);
    // Set by the key alone, whatever command was chosen, so it is also true when the answer is
    // None.
    d.renewTableArrows = oneOf(vk, {VkUp, VkDown, VkPageUp, VkPageDown});
    // A plain Backspace keeps the flag, so a held key goes on being ignored by the history; any
    // other key that gets here clears it.
    d.clearBackspaceInBox = !(vk == VkBackspace && mods == NoMod);
    return d;
}

// Gives the enumerator's own spelling, for example "PadUndo" for Cmd::PadUndo. A new command needs
// a row here as well, or it comes out as "?".
QString CmdName(Cmd c) {
    switch (c) {
// The # operator turns the argument into a string literal, so the case label and its text cannot
// drift apart.
#define KD_CMD(x) \
    case Cmd::x: return QStringLiteral(#x);
        KD_CMD(None) KD_CMD(BelongsToBox) KD_CMD(HistoryBack) KD_CMD(HistoryForward) KD_CMD(PreviousKanji)
        KD_CMD(NextKanji) KD_CMD(DrillKey) KD_CMD(GroupsKey) KD_CMD(TabThroughPanels) KD_CMD(PadDrawNext)
        KD_CMD(DecompressAndPrimary) KD_CMD(CompressTable) KD_CMD(HighlightPrimary) KD_CMD(HighlightColumn)
        KD_CMD(ShowEntryTab) KD_CMD(UnfoldOnce) KD_CMD(ShowTable) KD_CMD(ShowPad) KD_CMD(ShowFlashcards)
        KD_CMD(ShowGroups) KD_CMD(SendToWordPositions) KD_CMD(ShowWords) KD_CMD(SwitchReadingBoxes)
        KD_CMD(AddKanjiToGroup) KD_CMD(ToggleConcise) KD_CMD(RefreshWordsEnglish) KD_CMD(ShowUnfoldedList)
        KD_CMD(RefreshWords) KD_CMD(ToggleEnglishData) KD_CMD(OpenWordEditor) KD_CMD(RefreshMasterWords)
        KD_CMD(ToggleKanjiEditor) KD_CMD(RefreshEntry) KD_CMD(ShowOptions) KD_CMD(Torch)
        KD_CMD(Copy) KD_CMD(Paste)
        KD_CMD(ExtraEntry) KD_CMD(CloseExtraEntry) KD_CMD(PadSearch) KD_CMD(PadUndo) KD_CMD(PadRedo)
        KD_CMD(PadColour) KD_CMD(PadSplit) KD_CMD(EntrySize) KD_CMD(EntryTab) KD_CMD(ChineseReadings)
        KD_CMD(PanelCount) KD_CMD(BitmapSizeMessage) KD_CMD(CloseConfirmed) KD_CMD(PlusButton)
        KD_CMD(SpaceWithHighlighting) KD_CMD(DrillManualInput) KD_CMD(DrillNext) KD_CMD(WordSearch)
        KD_CMD(PartialSearch) KD_CMD(FullSearch) KD_CMD(HideNoResults) KD_CMD(HideSingleWord)
        KD_CMD(CancelEntryRenaming) KD_CMD(CancelRadInfoRenaming) KD_CMD(AskStopDrill) KD_CMD(CancelAddingToGroup)
        KD_CMD(EndHighlighting) KD_CMD(ScrollTableToTop) KD_CMD(ClearPad) KD_CMD(ClearSearch) KD_CMD(ClearWords)
        KD_CMD(BackFromHelp) KD_CMD(CloseAsking) KD_CMD(HelpChapter) KD_CMD(NoResultsButtons) KD_CMD(ResultsKey)
        KD_CMD(EntryKey) KD_CMD(TableKey) KD_CMD(WordHistoryKey) KD_CMD(WordsKey) KD_CMD(WordPositionsKey)
        KD_CMD(UnfoldedKey) KD_CMD(FocusBox)
#undef KD_CMD
    }
    return QStringLiteral("?");
}

}  // namespace shortcuts
