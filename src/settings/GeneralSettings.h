#pragma once
// Rules of the "General settings" sub-page that decide when its "OK"
// buttons may apply a change, and the ranges of the hint, utility-mark and
// speaker options on the same sub-page. Invalid text never reaches the
// settings: the page keeps "OK" disabled instead.

#include <QString>
#include <QRgb>

// Panels: the chosen count is 1..3. "OK" is enabled for a count that
// differs from the one shown (a refused 3 when the screen holds only two
// panels does not count); otherwise only a changed swap box with three
// panels shown enables it.
bool PanelApplyEnabled(int chosenCount, bool swapChecked, int shownCount, bool swappedNow, bool alwaysTwoPanels);

// Radical buttons: 16, 24 or 48; nothing on a work area under 950 wide; 48
// needs a work area of at least 1200 logical pixels.
bool RadicalSizeApplyEnabled(int chosenSize, int sizeInForce, int workAreaWidth, double workScale);

// Custom scaling: exactly three digits, 100 to 300, not the current scale.
// Returns the percent, or 0 when "OK" must stay disabled.
int AcceptedCustomScaling(const QString& text, bool editEnabled, double workScale);
// What the scaling edit shows: the saved percent when there is one, else the
// current scale.
QString ScalingEditText(int customScalePercent, double workScale);

// Maximum bitmap: a width of three or four digits and at least 300, a
// height of exactly four digits, and one of them changed.
struct BitmapLimit {
    int width = 0;
    int height = 0;
};
bool AcceptedMaxBitmap(const QString& widthText, const QString& heightText, int widthInForce, int heightInForce,
                       BitmapLimit* out = nullptr);

// Popup hint parts (key KH: meaning, On, kun, utility; key RH: name,
// Japanese name, strokes, shadow), one '1' or '0' each.
struct HintChoices {
    bool Meaning = true, On = true, Kun = true, Grade = true;
    bool Name = true, Japanese = true, Strokes = true, Shadow = true;
    static HintChoices FromStrings(const QString& kh, const QString& rh);
    QString KanjiString() const;
    QString RadicalString() const;
    bool AnyKanjiPart() const { return Meaning || On || Kun || Grade; }
    bool AnyRadicalPart() const { return Name || Japanese || Strokes; }
    friend bool operator==(const HintChoices&, const HintChoices&) = default;
};

constexpr int HintFontSizeIncrementMin = -3;
constexpr int HintFontSizeIncrementMax = 5;
constexpr int UtilityMarkSizeMin = 3;
constexpr int UtilityMarkSizeMax = 8;
constexpr int UtilityMarkSizeDefault = 4;
constexpr QRgb DefaultSpeakerIconColor = 0xFFA86868;

// A size step (+1 / -1) kept inside its range; tag 0 of the utility-mark
// buttons means the default.
int StepHintFontSizeIncrement(int current, int step);
int StepUtilityMarkSize(int current, int tag);

// "Show transcriptions only as a popup hint on the icon" is available only
// while one of the speaker boxes is ticked, and is cleared when it is not.
struct SpeakerChoices {
    bool InEntry = true;
    bool InPhD = true;
    bool TranscriptionOnSpeaker = false;
    bool TranscriptionOnSpeakerEnabled() const { return InEntry || InPhD; }
    void Normalize() {
        if (!TranscriptionOnSpeakerEnabled()) TranscriptionOnSpeaker = false;
    }
};
