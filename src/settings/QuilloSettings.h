#pragma once
// The handwriting pad's settings as a value: the controls of the "Quillo
// settings" page packed into the 26 digits of settings key QZ. The pad and
// the recogniser read the values at the moment of use.

#include <QString>

#include <array>

struct QuilloSettings {
    bool ShowEntries = false;      // 1: the pad's instant "show entries" box
    bool PartialSearch = false;    // 2: the pad's instant "partial search" box
    int Blinking = 0;              // 4: unrecognised strokes, 0..3
    int Splitting = 0;             // 5: automatic splitting, 0..3
    int Partial = 0;               // 6: partial search by large and small (0) or large radicals (1)
    bool Kana = true;              // 7
    bool Colour = false;           // 10: highlight radicals by colour automatically
    std::array<int, 8> Clicks{0, 1, 3, 3, 2, 4, 8, 8};  // 11-18: left, right, middle, Shift/Ctrl/Alt+right, Shift/Ctrl+left
    bool MoveHere = false;         // 19: keep the instant boxes on the settings page
    bool Grid = true;              // 20
    int Cells = 2;                 // 21: 2x2, 4x4, 8x8, 16x16
    int LineWidth = 1;             // 22: stroke width - 1
    bool Macros = true;            // 23
    int RadCellSize = 0;           // 24: 48x48, 24x24, hide
    bool CanvasBelow = false;      // 25
    bool KanaWords = false;        // 26

    static constexpr int Length = 26;
    static constexpr int ClickActionCount = 9;

    // The "Default" button: grid, cells and the two instant boxes keep
    // their values; the radical cells follow the radical-button size.
    void SetDefaults(int radicalButtonSize);
    // Reads the string as the page does: a non-digit or fewer than 20
    // characters gives the defaults (`*rebuilt` set: the string is to be
    // written anew); shorter strings of older versions are read as far as
    // they go.
    // `start` holds the values a short string leaves as they were.
    static QuilloSettings FromString(const QString& s, int radicalButtonSize, const QuilloSettings& start,
                                     bool* rebuilt = nullptr);
    QString ToString() const;

    bool operator==(const QuilloSettings&) const = default;
};
