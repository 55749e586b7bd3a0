#pragma once
// The rules by which the main window's side panels, extra entries and entry
// width follow each other, without widgets: the window gathers the state,
// asks here, and does what the answer says.

#include <QString>

namespace panelrules {

// What the settings keys LO and RO hold.
enum LeftTab : int { LeftHidden = -1, LeftWords = 0, LeftList = 1, LeftRadical = 2, LeftOptions = 3, LeftHelp = 4 };
enum RightTab : int { RightHidden = -1, RightTable = 0, RightPad = 1, RightFlashcards = 2, RightGroups = 3, RightKanji = 4 };

struct PanelTabs {
    int left = LeftHelp;
    int right = RightTable;
    int previousLeft = -1;
    int previousRight = -1;
};

// What the toolbars show when the open frames are remembered.
struct BarState {
    bool leftContainerVisible = false;
    int leftPressed = -1;   // code of the pressed left button, -1 none
    bool rightContainerVisible = false;
    int rightPressed = -1;  // 0..3, -1 none
    bool kanjiPressed = false;  // the "Kanji" button (one panel only)
};

// The open frames into LO/RO; with fewer than three panels the pair before
// the change is kept for the Tab key.
void Remember(PanelTabs& tabs, int panelsN, const BarState& bars);

// The previous pair at start.
void StartPrevious(PanelTabs& tabs, int panelsN);

// The entry's column count (2 one column, 3 two, 4 three) after a side frame
// opens; the same level when it may stay.
int FoldedEntryLevel(int level, bool calledFromRightSide, bool swapped);

// Which extra entry a request for side E closes or opens.
int ExtraEntryToHide(int e, int panelsN, bool swapped);          // 0: none
int ExtraEntrySide(int fromEntry, int toEntry, int panelsN);     // 0: the main entry

// Whether closing extra entry E brings back the help it covered.
bool HelpReturnsAfterClose(int e, bool swapped, int panelsN, bool helpWasCovered);

// The layout mode the entry's width change asks for; the same mode when none.
int LayoutModeForEntryWidth(int level, int layoutMode, int panelsN);

// The box that gets the focus at start (1-3 the radical table's reading,
// meaning and strokes; 4, 5 the word dictionary's meaning and reading), or 0.
int StartFocus(int box, int layoutMode, bool radicalTableVisible, bool wordDictionaryVisible);

// The left frame opened at start: the help when its "open at every start"
// box is checked, else the frame open at the last close (-1 none). A
// settings file of another version first turns the help to "What's new".
struct StartLeftFrame {
    int tab = LeftHidden;
    bool whatsNewFirst = false;
};
StartLeftFrame StartLeft(bool openHelpAtStart, bool settingsFileFound, const QString& savedVersion, int leftPanelTab);
constexpr int WhatsNewComboIndex = 4;

// The start kanji's heading: "  (randomly chosen)" when the entry is not
// concise and the window is large enough to say so.
bool SaysRandomlyChosen(bool concise, int radicalButtonSize, int basicCellCount);
QString RandomlyChosenText(int language);

}  // namespace panelrules
