#pragma once
// The fonts-and-colours page without widgets: the numbered elements of its
// two mock-ups (which display font or colour each one edits), and the
// page's working copy of the display records, which nothing else sees
// until a tab's "Apply".

#include "settings/FontsAndColours.h"

#include <QString>

#include <array>
#include <span>

namespace fac {

enum Tab : int { EntryTab = 0, OthersTab = 1 };

struct Element {
    int number;
    Tab tab;
    const char* english;
    const char* russian;
    const char* italian;
    int font;      // display font edited (its colour too unless `colour` is set); -1 none
    int kanaFont;  // the font used instead in kana mode; -1 none
    int colour;    // display colour edited; -1: the font record's colour
};

// Elements in the order the mock-ups step through them.
std::span<const Element> Elements();
const Element* FindElement(int number);
// The hint that names the element (the background of the radical menu
// names the design in use).
QString ElementName(const Element& e, int language, bool radicalButtons = true);

// Per display context (digit 1..10 of the bitmap-or-font string, index
// 0..9): its kanji or kana pictures are drawn from a font (else from the
// program's glyph sheets).
using FontContexts = std::array<bool, 10>;

// Whether the kanji (or kana) pictures of element |number| are drawn from a
// font: only those can be given one.
bool SupposedToBeFont(int number, const FontContexts& fromFont);

// The elements whose kanji picture is an element of its own beside the
// element's label (a click on the picture edits the picture's font).
bool HasKanjiPicture(int number);

// What a click chose: the element, whether it fell on the element's kanji
// picture, and whether it chose a kana font (kana mode, kana drawn from a
// font, an element with a kana font).
struct Selection {
    int number = 0;
    bool kanjiImage = false;
    bool kanaFont = false;
    // The picture's or the kana font is edited (it is drawn from a font).
    bool KanjiOrKana(const FontContexts& fromFont) const {
        return (kanjiImage || kanaFont) && SupposedToBeFont(number, fromFont);
    }
};
// A click on a control tagged `tag` (negative: the element's kanji picture;
// an element that is a kanji picture alone is one whatever the sign).
Selection SelectionOf(int tag, bool kanaMode, const FontContexts& fromFont);
// "Set font" is offered: not for colour-only elements, nor for a kanji
// picture drawn from the sheets, nor for kana pictures while kana come
// from the sheets.
bool FontButtonEnabled(const Selection& s, bool kanaMode, const FontContexts& fromFont);

// What the font picker offers for an element: only Japanese faces (with
// the kanji sample) for kanji pictures and, in kana mode, for kana; the
// size range; whether a Russian sample may stand in the sample box.
struct FontPickRange {
    bool japanese = false;
    int minSize = 7;
    int maxSize = 24;
    bool russianSample = false;
};
// `cyrillic`: readings are written in Cyrillic; `scale`: the screen scale
// the maximum grows by.
FontPickRange PickRangeOf(const Selection& s, const FontContexts& fromFont, bool cyrillic, double scale);

// "+1" and "-1" of the overall text size: "+1" is offered while no text of
// the tab shown is larger than its limit, "-1" while none is smaller than
// its floor. `increase` is the program's text-size increase, `scale` the
// screen scale.
struct PlusMinus {
    bool inc = true;
    bool dec = true;
};
class WorkingSet;
PlusMinus PlusMinusButtons(const WorkingSet& ws, Tab tab, int increase, double scale);

// The piece of the radical table: which element a release at (x, y) of a
// layer selects. `shadedLayer`: the layer of the fourth column's shaded
// radicals (x, y its own); otherwise any other layer, whose origin is the
// fragment's. 61 background, 62 buttons, 63 radicals, 68 shaded radicals.
int FragmentElementAt(int x, int y, bool shadedLayer, bool buttons);
// The shaded layer's place and size in the fragment; the radicals of the
// first three columns lie in the 74 x 57 at the fragment's origin.
inline constexpr int ShadedLayerX = 92, ShadedLayerWidth = 15, RadicalLayersHeight = 57, RadicalLayerWidth = 74;

// The entry background as the page resets it (a full reset of all
// settings gives the designed entry fill instead).
inline constexpr QRgb PageDefaultEntryBackground = 0xFFF8F8F8;
// The radical buttons' colour when opaque black is chosen for them.
inline constexpr QRgb NearBlackButtonColour = 0xFF101010;
// ... and the radical table's background in the design without buttons.
inline constexpr QRgb PageDefaultNoButtonsBackground = 0xFFFCFCFC;

constexpr int ElementSlots = 71;  // numbers 1..70

// The page's working copy. Loaded from the display records when the page is
// prepared and by a tab's "Cancel"; "Apply" copies the changed elements of a
// tab back.
class WorkingSet {
public:
    void Load(const FontAndColorSet& display, bool radicalButtons);
    void LoadTab(Tab tab, const FontAndColorSet& display, bool radicalButtons);

    const FontAndColorSet& Records() const { return work_; }
    bool Kana() const { return kana_; }
    // Kana mode: transcription elements edit their kana fonts.
    void SetKana(bool kana) { kana_ = kana; }

    // The font record and the colour an element shows now; with
    // `kanjiImage`, the font of the element's kanji picture.
    int FontIndexOf(const Element& e, bool kanjiImage = false) const;
    TFontSpec FontOf(int number, bool kanjiImage = false) const;
    QRgb ColourOf(int number) const;

    // A font or colour choice ends DefaultsSetForAll.
    void SetFont(int number, const TFontSpec& font, bool kanjiImage = false);
    void SetColour(int number, QRgb colour);
    // The element's default font and colour from `defaults` (the display
    // set a full reset gives). `scale`: the text-size step and the scale in
    // force, for the one default the page sizes itself.
    void SetDefault(int number, const FontAndColorSet& defaults, const FontScale& scale = FontScale::current());
    // Sets DefaultsSetForAll.
    void AllDefaults(Tab tab, const FontAndColorSet& defaults, const FontScale& scale = FontScale::current());
    // "+1" / "-1": the text sizes of the tab a step larger or smaller (the
    // large kanji pictures keep theirs; the reference under the main kanji
    // follows the basic meaning's size); "Undo" (0) takes back the steps
    // since the last reset. Limits are the buttons' business
    // (PlusMinusButtons).
    void IncOrDec(Tab tab, int step);
    int Increment() const { return incr_; }
    // A tab change starts the steps afresh.
    void ResetIncrement() { incr_ = 0; }

    // Set: "Default" and "Apply" treat both the kana and the romaji font of
    // a transcription element, else only the one of the script in use. Set
    // by "All defaults" and by the overall-size buttons (which step both);
    // cleared by loading, by a font or colour choice and by the page's
    // single "Default".
    bool DefaultsSetForAll = false;

    bool Changed(int number) const { return number > 0 && number < ElementSlots && changed_[size_t(number)]; }
    bool AnyChanged(Tab tab) const;
    // A change of the tab not yet applied or cancelled: its "Apply" and
    // "Cancel" are offered. The changed marks outlive "Apply"; this does not.
    bool Pending(Tab tab) const { return pending_[size_t(tab)]; }

    bool RadicalButtons() const { return radicalButtons_; }
    void SetRadicalButtons(bool on);

    // Copies the changed elements of `tab` into `display`; the flags stay,
    // so a later "Apply" stores them again, but nothing is pending any more.
    // Returns whether anything was copied.
    bool Apply(Tab tab, FontAndColorSet& display, bool& radicalButtons);

    // The display font record a control of the tab is drawn from (the kana
    // or romaji variant the mock-up shows).
    const TFontSpec& Shown(int fontIndex) const { return work_.Fonts[size_t(fontIndex)].Font; }

private:
    void mark(int number);
    // The elements drawn from (or with the size of) element `number`'s font
    // change with it.
    void extraChangeMarks(int number);
    // The kun translation's (12) or the word dictionary's translation's (43)
    // font reaches the labels drawn after it.
    void copyTranslationFont(int number);
    int colourIndexOf(const Element& e) const;
    FontAndColorSet work_;
    std::array<bool, ElementSlots> changed_{};
    std::array<bool, 2> pending_{};
    bool kana_ = false;
    bool radicalButtons_ = true;
    bool radicalButtonsChanged_ = false;
    int incr_ = 0;
};

}  // namespace fac
