/*
 * Answers the main window's layout questions with plain functions: which side frames count as
 * open, how far an entry folds, which extra entry a request means and where the focus goes at
 * start. Remember and StartPrevious change the PanelTabs they are handed; the others only compute
 * a result from their arguments. Nothing is kept between calls, so the caller stores the tabs and
 * passes the current state each time.
 */
#include "mainwindow/PanelRules.h"

#include "data/ProgramState.h"

namespace panelrules {

void Remember(PanelTabs& tabs, int panelsN, const BarState& bars) {
    // The old pair has to be saved before the lines below overwrite it. With both sides hidden
    // nothing is saved, so the last pair with an open frame survives.
    if (panelsN < 3 && (tabs.left >= 0 || tabs.right >= 0)) {
        tabs.previousLeft = tabs.left;
        tabs.previousRight = tabs.right;
    }
    // A visible container without a pressed button leaves the stored tab as it was.
    if (!bars.leftContainerVisible) tabs.left = LeftHidden;
    else if (bars.leftPressed >= 0) tabs.left = bars.leftPressed;
    if (panelsN == 1 && bars.kanjiPressed) tabs.right = RightKanji;
    else if (!bars.rightContainerVisible) tabs.right = RightHidden;
    else if (bars.rightPressed >= 0) tabs.right = bars.rightPressed;
}

void StartPrevious(PanelTabs& tabs, int panelsN) {
    if (panelsN == 1 && tabs.right == RightKanji && tabs.left == LeftHidden) {
        tabs.previousLeft = 0;
        tabs.previousRight = -1;
    } else if (panelsN == 2 && tabs.left == LeftWords && tabs.right == RightHidden) {
        tabs.previousLeft = -1;
        tabs.previousRight = 0;
    } else if (panelsN == 1) {
        tabs.previousLeft = -1;
        tabs.previousRight = RightKanji;
    } else {
        tabs.previousLeft = 0;
        tabs.previousRight = -1;
    }
}

int FoldedEntryLevel(int level, bool calledFromRightSide, bool swapped) {
    // The side that opens is the one an unfolded entry covers: two or three
    // columns cover the left side, three columns the right one too.
    const bool opensLeftColumn = calledFromRightSide == swapped;
    // With unswapped sides, level 4 becomes 2 for a call from the left and 3 for one from the
    // right.
    if (level > 2 && opensLeftColumn) return 2;
    if (level == 4 && (swapped || calledFromRightSide)) return 3;
    return level;
}

int ExtraEntryToHide(int e, int panelsN, bool swapped) {
    if (panelsN == 1 || (e != 1 && e != 2)) return 0;
    // Swapping turns 1 into 2 and 2 into 1; with two panels the next line makes either of them 2.
    if (swapped) e = 3 - e;
    if (panelsN == 2) e = 2;
    return e;
}

int ExtraEntrySide(int fromEntry, int toEntry, int panelsN) {
    // Asking again for the side already shown leads back to the main entry.
    if ((fromEntry == 1 && toEntry == 1) || (fromEntry == 2 && toEntry == 2) || panelsN == 1) return 0;
    if (toEntry != 1 && toEntry != 2) return 0;
    if (panelsN == 2 && toEntry == 1) return 2;  // with two panels only the right one exists
    return toEntry;
}

bool HelpReturnsAfterClose(int e, bool swapped, int panelsN, bool helpWasCovered) {
    return helpWasCovered && ((e == 1 && !swapped) || (e == 2 && (swapped || panelsN == 2)));
}

int LayoutModeForEntryWidth(int level, int layoutMode, int panelsN) {
    if (panelsN == 3) {
        if (level == 4 && (layoutMode == 2 || layoutMode == 4 || layoutMode == 5)) return 3;
        if (level == 3 && layoutMode == 4) return 3;
    }
    // Level 3 in mode 5 gets past the three-panel block, so it becomes mode 2 there and mode 4
    // with two panels.
    if (level == 3 && layoutMode == 5) return panelsN == 2 ? 4 : 2;
    return layoutMode;
}

int StartFocus(int box, int layoutMode, bool radicalTableVisible, bool wordDictionaryVisible) {
    const bool tableMode = layoutMode == 3 || layoutMode == 4 || layoutMode == 6;
    const bool dictionaryMode = layoutMode >= 1 && layoutMode <= 3;
    // Mode 3 passes both mode tests, so either group of boxes can take the focus there.
    if (box >= 1 && box <= 3 && tableMode && radicalTableVisible) return box;
    if ((box == 4 || box == 5) && dictionaryMode && wordDictionaryVisible) return box;
    return 0;
}

StartLeftFrame StartLeft(bool openHelpAtStart, bool settingsFileFound, const QString& savedVersion, int leftPanelTab) {
    // A stored tab outside 0 to 4 leaves the default, a hidden left side.
    StartLeftFrame out;
    if (openHelpAtStart) {
        out.tab = LeftHelp;
        // Both editions compare with "8.4", so a Russian file ("8.4.1") always turns it.
        out.whatsNewFirst = settingsFileFound && savedVersion != QLatin1String("8.4");
    } else if (leftPanelTab >= LeftWords && leftPanelTab <= LeftHelp) {
        out.tab = leftPanelTab;
    }
    return out;
}

bool SaysRandomlyChosen(bool concise, int radicalButtonSize, int basicCellCount) {
    return !concise && (radicalButtonSize > 47 || basicCellCount > 11);
}

QString RandomlyChosenText(int language) {
    switch (language) {
    case LangRussian: return QStringLiteral("  (выбрана случайно)");
    case LangItalian: return QStringLiteral("  (scelta random)");
    default: return QStringLiteral("  (randomly chosen)");
    }
}

}  // namespace panelrules
