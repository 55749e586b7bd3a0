#pragma once
// The program's keyboard commands in one place: which command a key press
// runs, given what has the focus and what is shown. The main window gathers
// the state (KeyState), asks DecideKey and runs the command; nothing here
// knows a widget, so the whole table is tested directly.
//
// Keys are virtual-key numbers (VkFromQt turns a Qt key event into one), so a
// command is the same key under any keyboard layout.

#include <QString>

namespace shortcuts {

// Virtual-key numbers.
enum Vk : int {
    VkBackspace = 8,
    VkTab = 9,
    VkEnter = 13,
    VkEsc = 27,
    VkSpace = 32,
    VkPageUp = 33,
    VkPageDown = 34,
    VkEnd = 35,
    VkHome = 36,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkInsert = 45,
    VkDelete = 46,
    VkPadPlus = 107,
    VkF1 = 112,
    VkF12 = 123,
    VkEquals = 187,
    VkComma = 188,
    VkFullStop = 190,
};
constexpr int VkF(int n) { return VkF1 + n - 1; }
constexpr int VkLetter(char c) { return int(c); }  // 'A'..'Z'
constexpr int VkDigit(int d) { return '0' + d; }

// Modifier set, compared as a whole.
enum Mod : unsigned { NoMod = 0, Shift = 1, Ctrl = 2, Alt = 4 };

// A Qt key (Qt::Key value) with its shift state as a virtual key: shifted
// symbols go back to their keys ("<" is Shift+comma, "!" Shift+1), and
// keypad + differs from the equals key. `scanCode` is the X key code; a
// letter of another layout (Cyrillic) is taken from it. 0 when the key has
// no virtual key here.
int VkFromQt(int qtKey, bool keypad, int scanCode);

// What has the keyboard focus.
enum class Focus { None, RmStrokes, RmReading, RmMeaning, PhdReading, PhdMeaning, DrillAnswer, SpecialEdit, Memo, OtherEdit };

// Where the mouse pointer is, for the navigation keys.
enum class Pointer { Elsewhere, RightFrames, WordHistory, Words, Unfolded, LeftFrames, Middle };

struct KeyState {
    bool startUpDone = true;
    bool activeForm = true;
    bool imeComposing = false;
    bool padDragging = false;

    Focus focus = Focus::None;
    bool focusedBoxHasText = false;  // the focused search box holds text
    bool backspaceInBox = false;
    bool editorMode = false;  // the maintainers' editor mode
    bool masterInUse = false;  // the program reads the master database
    bool editorFramesOpen = false;  // the kanji or the radical editor
    bool radInfoEditorOpen = false;
    // Editor mode with the kanji, word or radical editor open: the keys that
    // edit text stay with the focused control, as in a memo.
    bool editorOpen = false;

    int panelsN = 2;
    int layoutMode = 3;
    int leftPanelTab = 0, rightPanelTab = 0;
    int previousLeftPanelTab = -2, previousRightPanelTab = -2;
    bool tabKeyOption = false;
    bool alwaysTwoPanels = false;  // the options forbid three panels

    Pointer pointer = Pointer::Elsewhere;
    bool pointerOverRightContainer = false;
    bool pointerOverDrill = false;
    bool pointerOverGroups = false;
    bool unfoldedPlainText = false;

    // Panels shown.
    bool entryVisible = true;
    bool phdVisible = false;
    bool tableVisible = true;  // the radical table's scroll box
    bool rightContainerVisible = true;
    bool padVisible = false;
    bool drillVisible = false;
    bool groupsVisible = false;
    bool helpVisible = false;
    bool leftFramesVisible = true;
    int helpTabClosedBefore = 0;
    int helpChapter = 0;  // chapter shown by the help: 1 main, 2 quick
    bool resultsEnlarged = false;

    // The radical table.
    bool compressedVisible = false;
    bool hlPrimaryEnabled = true;
    bool compressEnabled = false;
    bool tableHighlighted = false;
    int highlightedColumn = 0;
    bool tableScrolledDown = false;
    bool partialEnabled = false;
    bool fullEnabled = false;
    bool plusEnabled = false;
    bool rmClearEnabled = false;  // with tag 0 ("Clear", not "Restore")

    // Popups and panels with their own Esc.
    bool noResultsVisible = false;
    bool noResultsFurtherVisible = false;
    bool singleWordVisible = false;
    bool entryRenaming = false;
    bool radInfoRenaming = false;
    bool drillClearEnabled = false;
    bool drillManualInput = false;  // answer box shown with its button enabled
    bool drillNextAfterTyped = false;
    bool groupsCancelAddingEnabled = false;
    bool groupsAddPanel = false;
    bool groupsAddButtonEnabled = false;  // the new-group panel's Add button
    bool drillDropEnabled = false;  // the drill's item can still be dropped
    bool padClearEnabled = false;
    bool padSearchEnabled = false;
    bool padEraseEnabled = false;
    bool padRestoreEnabled = false;
    bool padColourEnabled = false;
    bool padSplitEnabled = false;
    bool padDrawNextEnabled = false;
    bool quilloDrillMode = false;
    bool quilloWordByKanji = false;
    bool phdSearchEnabled = false;
    bool phdClearEnabled = false;
    bool phdRefreshEnabled = false;
    bool wordPositionsRadicalJustSet = false;  // the word search by kanji positions awaits an arrow
    // The kana input of the word search by kanji positions has the focus:
    // Enter, Esc and Backspace close, confirm or take back its syllable.
    bool wordKanaInput = false;
    bool entrySizeButton[4] = {false, false, false, false};  // [1] one, [2] two, [3] three columns
    bool cloneEntryEnabled[2] = {false, false};              // left, right
    bool extraEntryVisible[2] = {false, false};
};

enum class Cmd {
    None,
    BelongsToBox,  // the focused box takes the key; nothing else runs
    HistoryBack,
    HistoryForward,
    PreviousKanji,
    NextKanji,
    DrillKey,
    GroupsKey,
    TabThroughPanels,  // arg: new left tab * 10 + new right tab + 11 (both -1..4)
    PadDrawNext,
    DecompressAndPrimary,
    CompressTable,
    HighlightPrimary,
    HighlightColumn,  // arg: column 1-10
    ShowEntryTab,
    UnfoldOnce,
    ShowTable,
    ShowPad,
    ShowFlashcards,
    ShowGroups,
    SendToWordPositions,
    ShowWords,
    SwitchReadingBoxes,
    AddKanjiToGroup,
    ToggleConcise,
    RefreshWordsEnglish,  // the master's English words shown, then read again
    ShowUnfoldedList,
    RefreshWords,  // arg 1: the master's Russian words first
    ToggleEnglishData,  // the word editor's "English data" box, while the master is in use
    OpenWordEditor,      // editor mode: shown maximised, in front
    RefreshMasterWords,  // the word editor's Refresh, while the master is in use
    ToggleKanjiEditor,   // editor mode: shown or hidden
    RefreshEntry,
    ShowOptions,
    Torch,
    Copy,       // arg: 0 copy, 1 cut (copy and clear), 2 add to the clipboard
    Paste,
    ExtraEntry,  // arg: 0 left, 1 right
    CloseExtraEntry,  // arg: 0 left, 1 right
    PadSearch,
    PadUndo,
    PadRedo,
    PadColour,
    PadSplit,
    EntrySize,  // arg: 1-3 columns
    EntryTab,   // arg: EntryTabKind
    ChineseReadings,
    PanelCount,  // arg: 1-3
    BitmapSizeMessage,
    CloseConfirmed,
    PlusButton,
    SpaceWithHighlighting,
    // Enter
    DrillManualInput,
    DrillNext,
    WordSearch,
    PartialSearch,
    FullSearch,
    // Esc, first applicable
    HideNoResults,
    HideSingleWord,
    CancelEntryRenaming,
    CancelRadInfoRenaming,
    AskStopDrill,
    CancelAddingToGroup,
    EndHighlighting,
    ScrollTableToTop,
    ClearPad,
    ClearSearch,
    ClearWords,
    BackFromHelp,  // arg: the left frame the help replaced
    CloseAsking,
    // Others
    HelpChapter,  // arg: 1 main, 2 quick
    NoResultsButtons,
    ResultsKey,
    EntryKey,
    TableKey,
    WordHistoryKey,
    WordsKey,
    WordPositionsKey,
    UnfoldedKey,
    FocusBox,  // arg: Focus value to move to
};

enum EntryTabKind { TabDecomposition = 1, TabStrokeOrder, TabDetails, TabCalligraphy, TabPlainText };

struct KeyDecision {
    Cmd cmd = Cmd::None;
    int arg = 0;
    bool consumed = false;
    bool gated = false;  // nothing ran at all (start-up, input method, drag, another form)
    bool clearBackspaceInBox = true;
    bool renewTableArrows = false;
};

KeyDecision DecideKey(int vk, unsigned mods, const KeyState& s);

// A readable name of a command, for test messages and the log.
QString CmdName(Cmd c);

}  // namespace shortcuts
