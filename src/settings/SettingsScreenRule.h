#pragma once
// What happens to saved settings on a screen that differs from the one they
// were saved on: the window is kept inside the work area, and a changed
// screen (or panels that no longer fit) keeps the settings, narrows the
// middle panel, asks the user, or restores the display defaults.

#include "settings/SettingsKeys.h"

#include <QString>

#include <functional>

struct ScreenCheckInput {
    int workAreaWidth = 1100;
    int workAreaHeight = 800;
    int workAreaLeft = 0;
    int workAreaTop = 0;
    int monitorCount = 1;
    double workScale = 1.0;
    double screenScale = 1.0;
    int defaultRadicalButtonSize = 16;
    int defaultPanelsN = 2;
    // Widths the panel minimums are made of (see ComputePanelMinimumWidths).
    double entryButtonLayoutWidth = 0;
    double wordDictionaryWidth = 0;
    // The right panel's minimum width for a glyph size.
    std::function<int(int radicalButtonSize)> rightPanelMinimumWidth;
    // The radical table's cell pitch for a glyph size.
    std::function<int(int radicalButtonSize)> radicalCellPitch;
    bool alwaysRunWithMySettings = false;  // "AlwaysRunWithMySettings.txt" in the data folder
    bool useNamedSettingsFile = false;
};

enum class ScreenDecision {
    Keep,             // the saved settings stay
    QuietDefaults,    // the scale was changed at the end of the last run
    NarrowMiddle,     // the middle panel gives the left one its minimum
    Ask,              // the user chooses
    RestoreDefaults,  // the panels cannot fit: defaults without asking
};

struct ScreenCheck {
    ScreenDecision decision = ScreenDecision::Keep;
    bool screenChanged = false;
    int freeLeftWidth = 10000;  // L
    int newMidPanelWidth = 0;   // with NarrowMiddle
};

ScreenCheck DecideScreenChange(const SettingsValues& v, const ScreenCheckInput& in);

// With one monitor, moves the window back inside the work area.
void ClampWindowToWorkArea(SettingsValues& v, const ScreenCheckInput& in);

// The display defaults taken after a changed screen: glyph size, panels,
// layout, font sizes for the new text-size increase; the other settings stay.
// `defaults` is resized; returns the new text-size increase.
int RestoreScreenDefaults(SettingsValues& v, const ScreenCheckInput& in, DefaultFontSet& defaults,
                          double flashcardKanjiPanelWidth, bool utilityMarkToo);

// Texts of the changed-screen question in the interface language.
struct ScreenQuestionTexts {
    QString label;          // two lines
    QString defaultsButton; // answer "defaults" (Tag 1)
    QString keepButton;     // answer "keep" (Tag 2)
};
ScreenQuestionTexts ScreenChangeQuestionTexts(int interfaceLanguage, bool russianEdition);

// Whether "AlwaysRunWithMySettings.txt" lies in the data folder.
bool AlwaysRunWithMySettings(const QString& dataDirectory);
