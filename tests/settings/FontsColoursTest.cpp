// The fonts-and-colours page: its working copy keeps changes away from the
// display records until "Apply", applies only what changed on the tab,
// resets as the page resets, and a changed font and colour survive a
// restart and reach the entry.

#include "common/FreshStart.h"
#include "common/FullDatabase.h"
#include "common/TestSupport.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "platform/os/Folders.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsColoursElements.h"
#include "settings/TranscriptionSettings.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "toolkit/widgets/MessageForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using namespace fac;

namespace {

FontAndColorSet designDefaults() {
    FontAndColorSet d;
    const FontScale scale;
    SetDefaultFontsAndColors(d, InitializeFonts(scale), scale);
    return d;
}

TEST(FontsColoursElements, NumbersAndTabsAreThoseOfTheMockups) {
    std::set<int> seen;
    for (const Element& e : Elements()) {
        EXPECT_TRUE(seen.insert(e.number).second) << "element " << e.number << " twice";
        EXPECT_EQ(e.tab, e.number < 40 ? EntryTab : OthersTab) << e.number;
        EXPECT_TRUE(e.font >= 0 || e.colour >= 0) << "element " << e.number << " edits nothing";
        EXPECT_LT(e.font, int(DisplayFontCount));
        EXPECT_LT(e.colour, int(DisplayColorCount));
    }
    // 1-37 and 41-68 without 38-40, 64, 65 and 67.
    for (int n = 1; n <= 70; ++n) {
        const bool expected = (n <= 37) || (n >= 41 && n <= 68 && n != 64 && n != 65 && n != 67);
        EXPECT_EQ(FindElement(n) != nullptr, expected) << n;
    }
    EXPECT_EQ(FindElement(-27), FindElement(27));  // a kanji image's negative tag
}

TEST(FontsColoursWorkingSet, ChangesStayInTheCopyUntilApplyAndOnlyTheirTabIsApplied) {
    const FontAndColorSet start = designDefaults();
    WorkingSet ws;
    ws.Load(start, true);
    ws.SetColour(12, 0xFF00A000);                       // entry tab, a font record's colour
    ws.SetColour(46, 0xFF102030);                       // others tab, a plain colour
    ws.SetFont(53, TFontSpec{QStringLiteral("DejaVu Sans"), 21, true, false});
    EXPECT_EQ(ws.ColourOf(12), 0xFF00A000u);
    EXPECT_TRUE(ws.AnyChanged(EntryTab));
    EXPECT_TRUE(ws.AnyChanged(OthersTab));

    FontAndColorSet display = start;
    bool buttons = true;
    ASSERT_TRUE(ws.Apply(EntryTab, display, buttons));
    EXPECT_EQ(display.Fonts[dfKunTranslationFont].Color, 0xFF00A000u);
    EXPECT_EQ(display.Colors[dcPhonFormColor], start.Colors[dcPhonFormColor]);  // other tab untouched
    EXPECT_EQ(display.Fonts[dfRadNickFont], start.Fonts[dfRadNickFont]);

    ASSERT_TRUE(ws.Apply(OthersTab, display, buttons));
    EXPECT_EQ(display.Colors[dcPhonFormColor], 0xFF102030u);
    EXPECT_EQ(display.Fonts[dfRadNickFont].Font.Size, 21);
    EXPECT_TRUE(display.Fonts[dfRadNickFont].Font.Bold);

    // "Cancel" of a tab reloads only that tab.
    ws.SetColour(12, 0xFF0000FF);
    ws.SetColour(60, 0xFF0000FF);
    ws.LoadTab(EntryTab, start, true);
    EXPECT_EQ(ws.ColourOf(12), start.Fonts[dfKunTranslationFont].Color);
    EXPECT_FALSE(ws.AnyChanged(EntryTab));
    EXPECT_EQ(ws.ColourOf(60), 0xFF0000FFu);
    FontAndColorSet untouched = start;
    EXPECT_FALSE(ws.Apply(EntryTab, untouched, buttons));
    EXPECT_EQ(untouched, start);
}

TEST(FontsColoursWorkingSet, DefaultsAndSizeSteps) {
    const FontAndColorSet defaults = designDefaults();
    FontAndColorSet changed = defaults;
    changed.Colors[dcEntryColor] = 0xFF000000;
    changed.Fonts[dfMeaningFont].Font.Size = 30;
    changed.Fonts[dfCommentFont].Font.Size = 7;
    WorkingSet ws;
    ws.Load(changed, true);

    struct Case {
        int element;
        QRgb colour;
    };
    // The page's own default of the entry background is not the designed
    // entry fill of a full reset.
    const Case cases[] = {{30, PageDefaultEntryBackground}, {17, defaults.Fonts[dfMeaningFont].Color}};
    for (const Case& c : cases) {
        ws.SetDefault(c.element, defaults);
        EXPECT_EQ(ws.ColourOf(c.element), c.colour) << c.element;
        EXPECT_TRUE(ws.Changed(c.element));
    }
    EXPECT_EQ(ws.FontOf(17).Size, defaults.Fonts[dfMeaningFont].Font.Size);

    // +1 twice, then Undo: every font of the tab is back.
    const double comment = ws.FontOf(26).Size;
    ws.IncOrDec(EntryTab, 1);
    ws.IncOrDec(EntryTab, 1);
    EXPECT_EQ(ws.FontOf(26).Size, comment + 2);
    EXPECT_EQ(ws.Increment(), 2);
    ws.IncOrDec(EntryTab, 0);
    EXPECT_EQ(ws.FontOf(26).Size, comment);
    EXPECT_EQ(ws.Increment(), 0);
    // The other tab is not stepped.
    EXPECT_EQ(ws.FontOf(53).Size, changed.Fonts[dfRadNickFont].Font.Size);
}

// "Default" on the radical's Japanese name in kana gives the default kana
// family, bold, at round((step + 16) x scale), in the name's default colour;
// in romaji the name's own default. The step and the scale both count.
TEST(FontsColoursWorkingSet, KanaRadicalNameDefaultFollowsTheStepAndTheScale) {
    struct Case {
        FontScale scale;
        int size;
    };
    const Case cases[] = {
        {{1, 1.0, 1.0}, 17},
        {{4, 1.5, 1.5}, 30},
        {{2, 1.0, 1.25}, 22},  // 22.5: a half goes to the even neighbour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        FontAndColorSet defaults;
        SetDefaultFontsAndColors(defaults, InitializeFonts(c.scale), c.scale);
        FontAndColorSet changed = defaults;
        changed.Fonts[dfRadJapaneseNickKanaFont] = {{QStringLiteral("DejaVu Serif"), 40, false, true}, 0xFF123456};
        changed.Fonts[dfRadJapaneseNickFont] = {{QStringLiteral("DejaVu Serif"), 40, false, true}, 0xFF123456};
        WorkingSet ws;
        ws.Load(changed, true);
        ws.SetKana(true);
        ws.SetDefault(54, defaults, c.scale);
        const TFontSpec kana = ws.FontOf(54);
        EXPECT_EQ(kana.Family, InitializeFonts(c.scale).Records[ddDefaultKanaFont12].Font.Family);
        EXPECT_EQ(kana.Size, c.size);
        EXPECT_TRUE(kana.Bold);
        EXPECT_FALSE(kana.Italic);
        EXPECT_EQ(ws.ColourOf(54), defaults.Fonts[dfRadJapaneseNickFont].Color);
        EXPECT_TRUE(ws.Changed(54));
        // "All defaults" of the tab gives the kana name the same size.
        ws.Load(changed, true);
        ws.AllDefaults(OthersTab, defaults, c.scale);
        EXPECT_EQ(ws.FontOf(54).Size, c.size);

        ws.Load(changed, true);
        ws.SetKana(false);
        ws.SetDefault(54, defaults, c.scale);
        EXPECT_EQ(ws.FontOf(54), defaults.Fonts[dfRadJapaneseNickFont].Font);
        EXPECT_EQ(ws.Records().Fonts[dfRadJapaneseNickKanaFont], changed.Fonts[dfRadJapaneseNickKanaFont]);
    }
}

// "+1" / "-1" step the texts and small kanji of the tab; the main kanji, the
// pictures beside the references above it and the radical's picture keep
// their sizes; the reference under the main kanji follows the basic
// meaning; every element of the tab, colours too, is then stored by "Apply".
TEST(FontsColoursWorkingSet, SizeStepsLeaveTheLargeKanjiAndFollowTheBasicMeaning) {
    FontAndColorSet start = designDefaults();
    start.Fonts[dfNickFont].Font.Size = 19;
    WorkingSet ws;
    ws.Load(start, true);
    ws.IncOrDec(EntryTab, 1);
    const auto size = [&ws](int f) { return ws.Records().Fonts[size_t(f)].Font.Size; };
    for (int kept : {dfKanji48Font, dfKanjiSilverRefFont, dfKanjiBigBlueRefFont})
        EXPECT_EQ(size(kept), start.Fonts[size_t(kept)].Font.Size) << kept;
    for (int stepped : {dfKanjiKunFont, dfKanjiTangoFont, dfKanjiSmallBlueRefFont, dfBlueLinkFont, dfMandarinFont,
                        dfTranscriptionFont, dfKunKanaFont, dfTildaFont, dfTildaKanaFont})
        EXPECT_EQ(size(stepped), start.Fonts[size_t(stepped)].Font.Size + 1) << stepped;
    EXPECT_EQ(size(dfNickFont), 20);
    EXPECT_EQ(size(dfSilverLinkFont), 14);  // round(14 x 20 / (20 / 10 + 18))
    for (const Element& e : Elements())
        EXPECT_EQ(ws.Changed(e.number), e.tab == EntryTab) << e.number;

    ws.IncOrDec(OthersTab, 1);
    for (int stepped : {dfKanjiPhonFont, dfKanjiPhonRefFont, dfKanjiRadInfoExampleFont, dfKanji24Font, dfRadNickFont,
                        dfPhonKanaFont, dfPhonTranscriptionFont})
        EXPECT_EQ(size(stepped), start.Fonts[size_t(stepped)].Font.Size + 1) << stepped;

    // A colour nobody touched is stored with the rest of the tab.
    FontAndColorSet display = start;
    display.Colors[dcLatinColor] = 0xFF123456;
    bool buttons = true;
    ws.Apply(EntryTab, display, buttons);
    EXPECT_EQ(display.Colors[dcLatinColor], start.Colors[dcLatinColor]);
    EXPECT_EQ(display.Fonts[dfKanjiKunFont].Font.Size, start.Fonts[dfKanjiKunFont].Font.Size + 1);
}

// "+1" is offered while no text of the tab is larger than its limit (times
// the screen scale), "-1" while none is smaller than its floor.
TEST(FontsColoursWorkingSet, PlusMinusButtonsStopAtTheLimits) {
    const struct {
        const char* what;
        Tab tab;
        int font;
        double size;
        bool inc, dec;
    } cases[] = {
        {"translation at its limit", EntryTab, dfKunTranslationFont, 29, true, true},
        {"translation past it", EntryTab, dfKunTranslationFont, 29.5, false, true},
        {"radical's name may grow further", OthersTab, dfRadNickFont, 31, true, true},
        {"radical's name past it", OthersTab, dfRadNickFont, 31.5, false, true},
        {"reference at its floor", EntryTab, dfSilverLinkFont, 7, true, true},
        {"reference under it", EntryTab, dfSilverLinkFont, 6.5, true, false},
        {"kun kanji past 50", EntryTab, dfKanjiKunFont, 51, false, true},
        {"phonetic kanji under 10", OthersTab, dfKanjiPhonFont, 9, true, false},
        {"extra comment under 9", OthersTab, dfRadCommentFont, 8.5, true, false},
        {"a font of the other tab", EntryTab, dfRadNickFont, 60, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every size in the middle of its range but the one of the case.
        FontAndColorSet d = designDefaults();
        for (TFontAndColor& r : d.Fonts) r.Font.Size = 12;
        d.Fonts[size_t(c.font)].Font.Size = c.size;
        WorkingSet ws;
        ws.Load(d, true);
        const PlusMinus pm = PlusMinusButtons(ws, c.tab, 4, 1.0);
        EXPECT_EQ(pm.inc, c.inc);
        EXPECT_EQ(pm.dec, c.dec);
    }
    // A larger screen scale raises the limits.
    FontAndColorSet d = designDefaults();
    for (TFontAndColor& r : d.Fonts) r.Font.Size = 12;
    d.Fonts[dfKunTranslationFont].Font.Size = 40;
    WorkingSet ws;
    ws.Load(d, true);
    EXPECT_FALSE(PlusMinusButtons(ws, EntryTab, 4, 1.0).inc);
    EXPECT_TRUE(PlusMinusButtons(ws, EntryTab, 4, 1.5).inc);
}

// A font for one element reaches the elements drawn after it: they are
// marked changed, so "Apply" stores what the mock-up shows.
TEST(FontsColoursWorkingSet, AFontReachesTheElementsDrawnFromIt) {
    const TFontSpec big{QStringLiteral("DejaVu Serif"), 21, false, false};
    const struct {
        int element;
        std::vector<int> marked;
        std::vector<int> takingItsSize;
    } cases[] = {
        {12, {31, 34}, {dfItalicFont, dfTildaFont}},
        {17, {32}, {dfMeaningItalicFont}},
        {21, {33}, {dfCompoundItalicFont}},
        {43, {47, 49}, {dfPhonItalicFont, dfPhonTildaFont}},
        {24, {25}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const FontAndColorSet start = designDefaults();
        WorkingSet ws;
        ws.Load(start, true);
        ws.SetFont(c.element, big);
        for (int n : c.marked) EXPECT_TRUE(ws.Changed(n)) << n;
        for (int f : c.takingItsSize) EXPECT_EQ(ws.Records().Fonts[size_t(f)].Font.Size, 21) << f;
        FontAndColorSet display = start;
        bool buttons = true;
        ws.Apply(c.element < 40 ? EntryTab : OthersTab, display, buttons);
        for (int f : c.takingItsSize) EXPECT_EQ(display.Fonts[size_t(f)].Font.Size, 21) << f;
    }
    // Nothing else is marked by a font choice.
    WorkingSet ws;
    ws.Load(designDefaults(), true);
    ws.SetFont(26, big);
    for (const Element& e : Elements()) EXPECT_EQ(ws.Changed(e.number), e.number == 26) << e.number;

    // The defaults of the italics are their translations' fonts made italic.
    FontAndColorSet odd = designDefaults();
    odd.Fonts[dfKunTranslationFont].Font = big;
    odd.Fonts[dfKunTranslationFont].Color = 0xFF00FF00;
    ws.Load(odd, true);
    ws.SetDefault(31, designDefaults());
    EXPECT_EQ(ws.FontOf(31).Family, big.Family);
    EXPECT_EQ(ws.FontOf(31).Size, 21);
    EXPECT_TRUE(ws.FontOf(31).Italic);
    EXPECT_EQ(ws.ColourOf(31), 0xFF00FF00u);
}

// The background of the radical table has one colour for each design:
// element 61 edits, resets and stores the one of the design on view.
TEST(FontsColoursWorkingSet, TheRadicalTableBackgroundOfEachDesign) {
    const FontAndColorSet start = designDefaults();
    for (const bool buttons : {true, false}) {
        SCOPED_TRACE(buttons);
        const int edited = buttons ? dcRadMenuBackgroundColor : dcRadMenuNoButtonsBackgroundColor;
        const int other = buttons ? dcRadMenuNoButtonsBackgroundColor : dcRadMenuBackgroundColor;
        WorkingSet ws;
        ws.Load(start, true);
        ws.SetRadicalButtons(buttons);
        ws.SetColour(61, 0xFF336699);
        EXPECT_EQ(ws.ColourOf(61), 0xFF336699u);
        EXPECT_EQ(ws.Records().Colors[size_t(edited)], 0xFF336699u);
        EXPECT_EQ(ws.Records().Colors[size_t(other)], start.Colors[size_t(other)]);
        FontAndColorSet display = start;
        bool inForce = true;
        ws.Apply(OthersTab, display, inForce);
        EXPECT_EQ(inForce, buttons);
        EXPECT_EQ(display.Colors[size_t(edited)], 0xFF336699u);
        EXPECT_EQ(display.Colors[size_t(other)], start.Colors[size_t(other)]);

        // The page's default: the design with buttons takes the default of its
        // colour, the one without the page's light grey in every case.
        ws.SetDefault(61, start);
        EXPECT_EQ(ws.Records().Colors[dcRadMenuNoButtonsBackgroundColor], PageDefaultNoButtonsBackground);
        EXPECT_EQ(ws.Records().Colors[dcRadMenuBackgroundColor], start.Colors[dcRadMenuBackgroundColor]);
    }
}

// Opaque black for the radical buttons would hide their black radicals: it
// becomes a near-black grey; any other colour, black for the radicals too,
// is taken as chosen.
TEST(FontsColoursWorkingSet, BlackButtonsBecomeANearBlackGrey) {
    const struct {
        int element;
        QRgb chosen, kept;
    } cases[] = {
        {62, 0xFF000000, NearBlackButtonColour},
        {62, 0xFF000010, 0xFF000010},
        {63, 0xFF000000, 0xFF000000},
    };
    for (const auto& c : cases) {
        WorkingSet ws;
        ws.Load(designDefaults(), true);
        ws.SetColour(c.element, c.chosen);
        EXPECT_EQ(ws.ColourOf(c.element), c.kept) << c.element;
    }
}

// Which part of the radical table's piece a release selects: the gap of a
// cell is the background, the radical's box the radicals (the fourth
// column's shaded ones on their own layer), the rest the button, or the
// background in the design without buttons.
TEST(FontsColoursElements, ARadicalTableReleaseSelectsByTheCellsBoxes) {
    const struct {
        int x, y;
        bool shaded, buttons;
        int element;
    } cases[] = {
        {25, 5, false, true, 61},  {55, 45, false, true, 61}, {25, 5, false, false, 61},
        {8, 14, false, true, 63},  {8, 14, false, false, 63}, {10, 14, false, true, 62},
        {10, 14, false, false, 61}, {9, 15, false, true, 62}, {38, 25, false, true, 63},
        {3, 8, false, true, 62},   {3, 48, false, true, 63},  {5, 5, true, true, 68},
        {1, 5, true, true, 62},    {1, 5, true, false, 61},   {15, 55, true, true, 68},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FragmentElementAt(c.x, c.y, c.shaded, c.buttons), c.element)
            << c.x << "," << c.y << (c.shaded ? " shaded" : "") << (c.buttons ? " buttons" : "");
}

TEST(FontsColoursWorkingSet, KanaModeEditsTheKanaFontsAndAllDefaultsResetsBoth) {
    const FontAndColorSet defaults = designDefaults();
    FontAndColorSet changed = defaults;
    changed.Fonts[dfTranscriptionFont].Font.Size = 40;
    changed.Fonts[dfKunKanaFont].Font.Size = 41;
    WorkingSet ws;
    ws.Load(changed, true);
    ws.SetKana(true);
    EXPECT_EQ(ws.FontOf(11).Size, 41);
    ws.SetFont(11, TFontSpec{QStringLiteral("Noto Sans CJK JP"), 18});
    EXPECT_EQ(ws.Records().Fonts[dfKunKanaFont].Font.Size, 18);
    EXPECT_EQ(ws.Records().Fonts[dfTranscriptionFont].Font.Size, 40);  // romaji font kept
    ws.AllDefaults(EntryTab, defaults);
    EXPECT_EQ(ws.Records().Fonts[dfKunKanaFont], defaults.Fonts[dfKunKanaFont]);
    EXPECT_EQ(ws.Records().Fonts[dfTranscriptionFont], defaults.Fonts[dfTranscriptionFont]);
    EXPECT_TRUE(ws.Kana());  // the mode is the page's, not the reset's
}

// What the font picker offers for the control clicked (a negative tag: the
// element's kanji picture): Japanese faces and wider ranges for kanji
// pictures drawn from a font, Japanese faces at the text range for kana
// drawn from a font, a Russian sample for the listed texts (and for
// readings while they are in Cyrillic).
TEST(FontsColoursElements, FontPickRangeByControl) {
    const FontContexts fonts{true, true, true, true, true, true, true, true, true, true};
    const struct {
        int tag;
        bool kana, cyrillic;
        bool japanese;
        int minSize, maxSize;
        bool russian;
    } cases[] = {
        {-1, false, false, true, 20, 150, false},   // the main kanji
        {-10, false, false, true, 7, 60, false},    // kanji of the kun readings
        {-41, false, true, true, 15, 75, false},    // kanji of the phonetic dictionary
        {-66, false, false, true, 15, 75, false},   // kanji in the result lists
        {-2, false, false, true, 20, 150, false},   // the picture beside a reference...
        {2, false, false, false, 7, 36, true},      // ... and the reference's text
        {-3, false, false, true, 15, 105, false},
        {-4, false, false, true, 7, 60, false},
        {-45, false, false, true, 7, 60, false},
        {45, false, false, false, 7, 36, true},
        {-59, false, false, true, 15, 75, false},
        {11, true, true, true, 7, 36, false},       // a transcription in kana
        {54, true, false, true, 7, 36, false},      // the radical's Japanese name in kana
        {8, true, false, false, 7, 36, false},      // On readings: a label, not a kana picture
        {11, false, false, false, 7, 36, false},    // the transcription in romaji
        {11, false, true, false, 7, 36, true},      // ... and in Cyrillic
        {12, false, false, false, 7, 36, true},
        {2, true, false, false, 7, 36, true},       // no kana font: a text
        {7, false, true, false, 7, 36, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        SCOPED_TRACE(c.kana);
        const Selection sel = SelectionOf(c.tag, c.kana, fonts);
        EXPECT_EQ(sel.number, std::abs(c.tag));
        EXPECT_TRUE(FontButtonEnabled(sel, c.kana, fonts));
        const FontPickRange r = PickRangeOf(sel, fonts, c.cyrillic, 1.5);
        EXPECT_EQ(r.japanese, c.japanese);
        EXPECT_EQ(r.minSize, c.minSize);
        EXPECT_EQ(r.maxSize, c.maxSize);
        EXPECT_EQ(r.russianSample, c.russian);
    }
}

// Pictures drawn from the glyph sheets take no font: a click on one leaves
// "Set font" off, while the label beside it still offers its own font; in
// kana mode with kana from the sheets, the kana pictures take none either.
TEST(FontsColoursElements, PicturesFromTheSheetsTakeNoFont) {
    FontContexts f{};
    f.fill(true);
    const struct {
        int context;  // index of the digit set to the sheets
        int tag;
        bool kana;
        bool enabled;
    } cases[] = {
        {0, -1, false, false}, {0, -2, false, false}, {0, 2, false, true},  {0, -3, false, false},
        {1, -4, false, false}, {1, 4, false, true},   {1, -10, false, false}, {1, -27, false, false},
        {5, -41, false, false}, {6, -45, false, false}, {6, 45, false, true}, {7, -59, false, false},
        {2, -66, false, true},  // one list drawn from a font is enough
        {9, 11, true, false},  {9, 11, false, true},  {9, 8, true, true},   {9, 54, true, true},
        {0, 13, false, false},  // colour only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        FontContexts g = f;
        g[size_t(c.context)] = false;
        EXPECT_EQ(FontButtonEnabled(SelectionOf(c.tag, c.kana, g), c.kana, g), c.enabled);
    }
    FontContexts lists = f;
    for (int i : {2, 3, 4, 8}) lists[size_t(i)] = false;
    EXPECT_FALSE(SupposedToBeFont(66, lists));
    EXPECT_TRUE(SelectionOf(54, true, lists).kanaFont);  // its kana font whatever the kana digit
    lists[9] = false;
    EXPECT_TRUE(SelectionOf(54, true, lists).kanaFont);
    EXPECT_FALSE(SelectionOf(11, true, lists).kanaFont);
}

// A picture's font is its own record: the label beside it keeps its font,
// and both are stored by the tab's "Apply".
TEST(FontsColoursElements, PictureFontIsEditedApartFromItsLabel) {
    FontAndColorSet display = designDefaults();
    WorkingSet ws;
    ws.Load(display, true);
    const TFontSpec label = ws.FontOf(59);
    TFontSpec big = ws.FontOf(59, true);
    EXPECT_EQ(big, display.Fonts[dfKanjiRadInfoExampleFont].Font);
    big.Size = 40;
    ws.SetFont(59, big, true);
    EXPECT_EQ(ws.FontOf(59), label);
    EXPECT_EQ(ws.FontOf(59, true).Size, 40);
    EXPECT_TRUE(ws.Changed(59));
    bool buttons = true;
    ASSERT_TRUE(ws.Apply(OthersTab, display, buttons));
    EXPECT_EQ(display.Fonts[dfKanjiRadInfoExampleFont].Font.Size, 40);
    EXPECT_EQ(display.Fonts[dfRadExampleFont].Font, label);
}

class FontsColoursPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = DisplayFontsAndColors;
        DisplayFontsAndColors = designDefaults();
    }
    void TearDown() override { DisplayFontsAndColors = saved; }
    FontAndColorSet saved;
};

TEST_F(FontsColoursPageTest, ClickOnTheMockupSelectsAndApplyWritesTheDisplayRecords) {
    TFACForm page;
    page.resize(420, 800);
    page.show();
    page.JustBeforeFormShow();
    int applied = 0;
    page.Applied = [&](Tab, bool) { ++applied; };
    TFacMockup* mock = page.Mockup(EntryTab);
    const QRect r = mock->ElementRect(12);
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(mock, Qt::LeftButton, {}, r.center());
    EXPECT_EQ(page.Selected(), 12);
    EXPECT_TRUE(page.SetTheFontButton->isEnabled());
    EXPECT_FALSE(page.OKButton->isEnabled());

    page.ChooseColour(0xFF00B000);
    EXPECT_EQ(DisplayFontsAndColors.Fonts[dfKunTranslationFont].Color, designDefaults().Fonts[dfKunTranslationFont].Color);
    ASSERT_TRUE(page.OKButton->isEnabled());
    // The mock-up shows the working colour at once.
    const QImage img = mock->Render();
    int green = 0;
    const QRect where = mock->ElementRect(12);
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x) green += img.pixel(x, y) == 0xFF00B000u;
    EXPECT_GT(green, 5);

    QTest::mouseClick(page.OKButton, Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(DisplayFontsAndColors.Fonts[dfKunTranslationFont].Color, 0xFF00B000u);

    // The background of the entry is an element of its own; a click on the
    // panel where no text is selects it.
    const QRect panel = mock->ElementRect(30);
    QTest::mouseClick(mock, Qt::LeftButton, {}, QPoint(panel.right() - 3, panel.top() + 3));
    EXPECT_EQ(page.Selected(), 30);
    EXPECT_FALSE(page.SetTheFontButton->isEnabled());  // a colour only

    // "Set font" asks the picker with the element's range.
    QTest::mouseClick(mock, Qt::LeftButton, {}, mock->ElementRect(1).center());
    ASSERT_EQ(page.Selected(), 1);
    std::optional<FontPickRange> asked;
    page.PickFont = [&](const TFontSpec&, const FontPickRange& range, std::function<void(const TFontSpec&)>) {
        asked = range;
    };
    QTest::mouseClick(page.SetTheFontButton, Qt::LeftButton);
    ASSERT_TRUE(asked.has_value());
    EXPECT_TRUE(asked->japanese);
    EXPECT_EQ(asked->minSize, 20);
    EXPECT_EQ(asked->maxSize, int(std::lround(ScreenScale * 100)));
}

// The kanji pictures beside the reference and example labels are elements
// of their own clicks: a click on the picture edits the picture's font in
// the kanji range, a click on the label the label's font; a picture whose
// context is drawn from the glyph sheets is drawn by them and takes no font.
TEST_F(FontsColoursPageTest, KanjiPicturesBesideTheirLabelsTakeTheirOwnFonts) {
    const struct {
        Tab tab;
        int element;
        int context;  // digit of the element's pictures
        int pictureFont, labelFont;
        int minSize, maxSize;
    } cases[] = {
        {EntryTab, 2, 1, dfKanjiSilverRefFont, dfSilverLinkFont, 20, 100},
        {EntryTab, 3, 1, dfKanjiBigBlueRefFont, dfBlueLinkFont, 15, 70},
        {EntryTab, 4, 2, dfKanjiSmallBlueRefFont, dfRefFont, 7, 40},
        {OthersTab, 45, 7, dfKanjiPhonRefFont, dfPhonRefFont, 7, 40},
        {OthersTab, 59, 8, dfKanjiRadInfoExampleFont, dfRadExampleFont, 15, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        for (const bool sheets : {false, true}) {
            SCOPED_TRACE(sheets);
            DisplayFontsAndColors = designDefaults();
            TFACForm page;
            page.resize(460, 820);
            QString digits(10, u'1');
            if (sheets) digits[c.context - 1] = u'5';
            page.BmpOrFontDigits = [digits] { return digits; };
            int fromSheets = 0;
            // The radical's picture (the mouth radical) always comes from the sheet.
            page.Mockup(c.tab)->DrawFromSheets = [&](QPainter&, const QRect&, const QString& kanji, QRgb) {
                if (kanji != QStringLiteral("口")) ++fromSheets;
                return true;
            };
            page.show();
            page.JustBeforeFormShow();
            page.SetCurrentTab(c.tab);
            TFacMockup* mock = page.Mockup(c.tab);
            (void)mock->Render();
            EXPECT_EQ(fromSheets > 0, sheets);
            const QRect pictures = mock->ElementRect(-c.element);
            ASSERT_FALSE(pictures.isEmpty());
            // Inside the first of the element's pictures (a pair has a gap).
            const QPoint picture(pictures.left() + 4, pictures.center().y());
            EXPECT_EQ(mock->ElementAt(picture), -c.element);
            std::optional<FontPickRange> asked;
            TFontSpec offered;
            std::function<void(const TFontSpec&)> choose;
            page.PickFont = [&](const TFontSpec& start, const FontPickRange& range, std::function<void(const TFontSpec&)> done) {
                asked = range;
                offered = start;
                choose = std::move(done);
            };

            QTest::mouseClick(mock, Qt::LeftButton, {}, picture);
            ASSERT_EQ(page.Selected(), c.element);
            EXPECT_TRUE(page.KanjiImageClicked());
            EXPECT_EQ(page.SetTheFontButton->isEnabled(), !sheets);
            if (!sheets) {
                page.SetTheFontButton->click();
                ASSERT_TRUE(asked.has_value());
                EXPECT_TRUE(asked->japanese);
                EXPECT_EQ(asked->minSize, c.minSize);
                EXPECT_EQ(asked->maxSize, int(std::lround(ScreenScale * c.maxSize)));
                EXPECT_EQ(offered, designDefaults().Fonts[size_t(c.pictureFont)].Font);
                TFontSpec big = offered;
                big.Size = c.minSize + 9;
                choose(big);
                EXPECT_EQ(page.Working().Records().Fonts[size_t(c.pictureFont)].Font.Size, c.minSize + 9);
                EXPECT_EQ(page.Working().Records().Fonts[size_t(c.labelFont)].Font,
                          designDefaults().Fonts[size_t(c.labelFont)].Font);
            }

            // The label: its own font, in the text range.
            asked.reset();
            QRect label;
            for (int y = 0; y < mock->height() && label.isEmpty(); ++y)
                for (int x = 0; x < mock->width(); ++x)
                    if (mock->ElementAt({x, y}) == c.element) {
                        label = QRect(x, y, 1, 1);
                        break;
                    }
            ASSERT_FALSE(label.isEmpty());
            QTest::mouseClick(mock, Qt::LeftButton, {}, label.topLeft());
            ASSERT_EQ(page.Selected(), c.element);
            EXPECT_FALSE(page.KanjiImageClicked());
            ASSERT_TRUE(page.SetTheFontButton->isEnabled());
            page.SetTheFontButton->click();
            ASSERT_TRUE(asked.has_value());
            EXPECT_FALSE(asked->japanese);
            EXPECT_EQ(asked->minSize, 7);
            EXPECT_EQ(offered, designDefaults().Fonts[size_t(c.labelFont)].Font);
        }
    }
}

TEST_F(FontsColoursPageTest, ShowButtonsIsAppliedWithTheOthersTab) {
    TFACForm page;
    bool inForce = true;
    page.RadicalButtonsInForce = [&] { return inForce; };
    page.Applied = [&](Tab, bool buttons) { inForce = buttons; };
    page.JustBeforeFormShow();
    page.SetCurrentTab(OthersTab);
    EXPECT_TRUE(page.ShowButtons->isChecked());
    page.ShowButtons->click();
    EXPECT_TRUE(inForce);  // not before "Apply"
    page.ApplyClick();
    EXPECT_FALSE(inForce);
}

// In the design without buttons the piece of the radical table is painted
// with the background of that design, and "Color" and "Default" change
// what it shows; "Apply" stores it there and leaves the other design's.
TEST_F(FontsColoursPageTest, TheTableBackgroundWithoutButtonsIsTheOneEdited) {
    TFACForm page;
    page.resize(460, 820);
    bool inForce = true;
    page.RadicalButtonsInForce = [&] { return inForce; };
    page.Applied = [&](Tab, bool buttons) { inForce = buttons; };
    page.show();
    page.JustBeforeFormShow();
    page.SetCurrentTab(OthersTab);
    page.ShowButtons->click();
    ASSERT_FALSE(page.Working().RadicalButtons());
    TFacMockup* mock = page.Mockup(OthersTab);
    const QRect table = mock->ElementRect(61);
    ASSERT_FALSE(table.isEmpty());
    const QPoint gap = table.topLeft() + QPoint(25, 5);
    const auto shown = [&] { return mock->Render().pixel(gap); };
    EXPECT_EQ(shown(), DisplayFontsAndColors.Colors[dcRadMenuNoButtonsBackgroundColor]);

    QTest::mouseClick(mock, Qt::LeftButton, {}, gap);
    ASSERT_EQ(page.Selected(), 61);
    EXPECT_EQ(page.CommonLabel->text(), QStringLiteral("Background color of radical menu (design with no buttons)"));
    page.ChooseColour(0xFF336699);
    EXPECT_EQ(shown(), 0xFF336699u);
    page.DefaultClick();
    EXPECT_EQ(shown(), PageDefaultNoButtonsBackground);
    page.ChooseColour(0xFF336699);
    const QRgb withButtons = DisplayFontsAndColors.Colors[dcRadMenuBackgroundColor];
    QTest::mouseClick(page.OKButton, Qt::LeftButton);
    EXPECT_FALSE(inForce);
    EXPECT_EQ(DisplayFontsAndColors.Colors[dcRadMenuNoButtonsBackgroundColor], 0xFF336699u);
    EXPECT_EQ(DisplayFontsAndColors.Colors[dcRadMenuBackgroundColor], withButtons);
}

// The piece of the radical table selects on the release of the left button,
// as the table does; a press alone or another button selects nothing.
TEST_F(FontsColoursPageTest, TheRadicalTablePieceSelectsOnALeftRelease) {
    const int device = std::exchange(ThisDeviceIsTabletPC, 2);  // a computer: the left button only
    TFACForm page;
    page.resize(460, 820);
    page.show();
    page.JustBeforeFormShow();
    page.SetCurrentTab(OthersTab);
    TFacMockup* mock = page.Mockup(OthersTab);
    const QPoint origin = mock->ElementRect(61).topLeft();
    const QPoint radical = origin + QPoint(8, 14), button = origin + QPoint(10, 14);
    QTest::mousePress(mock, Qt::LeftButton, {}, radical);
    EXPECT_EQ(page.Selected(), 0);
    QTest::mouseRelease(mock, Qt::LeftButton, {}, radical);
    EXPECT_EQ(page.Selected(), 63);
    QTest::mouseClick(mock, Qt::RightButton, {}, button);
    EXPECT_EQ(page.Selected(), 63);
    QTest::mouseClick(mock, Qt::LeftButton, {}, button);
    EXPECT_EQ(page.Selected(), 62);
    QTest::mouseClick(mock, Qt::LeftButton, {}, origin + QPoint(ShadedLayerX + 5, 5));
    EXPECT_EQ(page.Selected(), 68);

    // Unticking "Show buttons" while the buttons blink restarts the tour.
    page.ShowButtons->click();
    EXPECT_EQ(page.Selected(), 0);
    EXPECT_TRUE(page.Blinking().Touring());
    EXPECT_TRUE(page.OKButton->isEnabled());
    EXPECT_TRUE(page.CancelButton->isEnabled());
    ThisDeviceIsTabletPC = device;
}

// Changing tabs keeps what either tab has not applied; only a changed
// transcription reloads the tab shown from the settings in force.
TEST_F(FontsColoursPageTest, UnappliedEditsStayOnBothTabsAcrossTabChanges) {
    const TranscriptionSettings savedTranscription = CurrentTranscriptionSettings;
    TFACForm page;
    page.resize(460, 820);
    page.show();
    page.JustBeforeFormShow();
    page.SelectElement(12);
    page.ChooseColour(0xFF00B000);
    page.IncButton->click();
    EXPECT_TRUE(page.UndoButton->isEnabled());
    page.SetCurrentTab(OthersTab);
    EXPECT_FALSE(page.UndoButton->isEnabled());  // the steps start afresh
    page.SelectElement(53);
    page.ChooseColour(0xFF0000B0);
    page.SetCurrentTab(EntryTab);
    EXPECT_EQ(page.Working().ColourOf(12), 0xFF00B000u);
    EXPECT_TRUE(page.OKButton->isEnabled());
    page.SetCurrentTab(OthersTab);
    EXPECT_EQ(page.Working().ColourOf(53), 0xFF0000B0u);
    EXPECT_TRUE(page.OKButton->isEnabled());

    // Another transcription: the entry tab is loaded again when shown, the
    // other one when it is next shown.
    CurrentTranscriptionSettings.Script =
        savedTranscription.Script == TranscriptionScript::Cyrillic ? TranscriptionScript::Romaji
                                                                  : TranscriptionScript::Cyrillic;
    page.SetCurrentTab(EntryTab);
    EXPECT_EQ(page.Working().ColourOf(12), DisplayFontsAndColors.Fonts[dfKunTranslationFont].Color);
    EXPECT_FALSE(page.OKButton->isEnabled());
    EXPECT_EQ(page.Working().ColourOf(53), 0xFF0000B0u);
    page.SetCurrentTab(OthersTab);
    EXPECT_EQ(page.Working().ColourOf(53), DisplayFontsAndColors.Fonts[dfRadNickFont].Color);
    CurrentTranscriptionSettings = savedTranscription;
}

// "Apply" with nothing changed still renews the entry and stores the design
// of the radical table; the Latin names' colour is in force at once.
TEST_F(FontsColoursPageTest, ApplyWithoutChangesAndTheLatinColourAtOnce) {
    TFACForm page;
    std::vector<Tab> applied;
    page.Applied = [&](Tab tab, bool) { applied.push_back(tab); };
    page.JustBeforeFormShow();
    page.ApplyClick();
    page.SetCurrentTab(OthersTab);
    page.ApplyClick();
    EXPECT_EQ(applied, (std::vector<Tab>{EntryTab, OthersTab}));

    page.SetCurrentTab(EntryTab);
    page.SelectElement(22);
    page.ChooseColour(0xFF00A0A0);
    EXPECT_EQ(DisplayFontsAndColors.Colors[dcLatinColor], 0xFF00A0A0u);
    page.CancelClick();
    EXPECT_EQ(page.Working().ColourOf(22), 0xFF00A0A0u);

    QRgb card = 0;
    page.WordCardBackgroundChosen = [&](QRgb c) { card = c; };
    page.SetCurrentTab(OthersTab);
    page.SelectElement(46);
    page.ChooseColour(0xFFE0E0A0);
    EXPECT_EQ(card, 0xFFE0E0A0u);
    EXPECT_NE(DisplayFontsAndColors.Colors[dcPhonFormColor], 0xFFE0E0A0u);
}

// In kana mode a colour chosen for a transcription is the colour of its
// readings in both scripts: the kana the views draw take it after "Apply",
// and so do the romaji when the user goes back to them.
TEST_F(FontsColoursPageTest, AKanaTranscriptionColourReachesBothRecordsAndTheEntry) {
    const TranscriptionSettings savedTranscription = CurrentTranscriptionSettings;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    const struct {
        int element;
        Tab tab;
        int romaji, kana;
        std::optional<RunStyle> drawnAs;  // how the entry draws the kana reading
    } cases[] = {
        {11, EntryTab, dfTranscriptionFont, dfKunKanaFont, RunStyle::Transcription},
        {18, EntryTab, dfReadingsInCompoundsFont, dfReadingsInCompoundsKanaFont, RunStyle::KanaReading},
        {20, EntryTab, dfCompoundTranscriptionFont, dfTangoKanaFont, RunStyle::CompoundKanaReading},
        {24, EntryTab, dfReadingsInNamesFont, dfReadingsInNamesKanaFont, RunStyle::NamesKanaReading},
        {34, EntryTab, dfTildaFont, dfTildaKanaFont, RunStyle::TildeKana},
        {42, OthersTab, dfPhonTranscriptionFont, dfPhonKanaFont, std::nullopt},
        {49, OthersTab, dfPhonTildaFont, dfPhonTildaKanaFont, std::nullopt},
    };
    constexpr QRgb blue = 0xFF1030E0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        DisplayFontsAndColors = designDefaults();
        TFACForm page;
        page.JustBeforeFormShow();
        ASSERT_TRUE(page.Working().Kana());
        page.SetCurrentTab(c.tab);
        page.SelectElement(c.element);
        page.ChooseColour(blue);
        EXPECT_EQ(page.Working().ColourOf(c.element), blue);  // the mock-up's colour
        page.ApplyClick();
        EXPECT_EQ(DisplayFontsAndColors.Fonts[c.kana].Color, blue);
        EXPECT_EQ(DisplayFontsAndColors.Fonts[c.romaji].Color, blue);
        if (c.drawnAs) {
            EXPECT_EQ(EntryStyleFont(*c.drawnAs).Color, blue);
        }
    }
    // A font chosen in kana mode changes the kana font only; the colour on
    // view still reaches both records on "Apply".
    FontAndColorSet start = designDefaults();
    start.Fonts[dfTangoKanaFont].Color = 0xFF20A020;
    DisplayFontsAndColors = start;
    TFACForm page;
    page.JustBeforeFormShow();
    page.SelectElement(20);
    page.ChooseFont(TFontSpec{QStringLiteral("DejaVu Sans"), 17});
    page.ApplyClick();
    EXPECT_EQ(DisplayFontsAndColors.Fonts[dfTangoKanaFont].Font.Size, 17);
    EXPECT_EQ(DisplayFontsAndColors.Fonts[dfCompoundTranscriptionFont].Font, start.Fonts[dfCompoundTranscriptionFont].Font);
    EXPECT_EQ(DisplayFontsAndColors.Fonts[dfCompoundTranscriptionFont].Color, 0xFF20A020u);
    EXPECT_EQ(EntryStyleFont(RunStyle::CompoundKanaReading).Color, 0xFF20A020u);
    CurrentTranscriptionSettings = savedTranscription;
}

// "Apply" and "Cancel" are offered while a change of the tab waits, and no
// longer once it was applied or cancelled; the next change offers them again.
TEST_F(FontsColoursPageTest, ApplyAndCancelAreOfferedOnlyWhileAChangeWaits) {
    const struct {
        const char* change;
        Tab tab;
        std::function<void(TFACForm&)> make;
    } changes[] = {
        {"a colour", EntryTab, [](TFACForm& p) { p.SelectElement(12); p.ChooseColour(0xFF00B000); }},
        {"a font", EntryTab, [](TFACForm& p) { p.SelectElement(5); p.ChooseFont({QStringLiteral("DejaVu Sans"), 20, true, false}); }},
        {"+1 of the overall size", EntryTab, [](TFACForm& p) { p.IncButton->click(); }},
        {"an element's default", EntryTab, [](TFACForm& p) { p.SelectElement(12); p.DefaultButton->click(); }},
        {"the radical buttons' design", OthersTab, [](TFACForm& p) { p.ShowButtons->click(); }},
    };
    for (const auto& c : changes) {
        for (QPushButton* TFACForm::*ends : {&TFACForm::OKButton, &TFACForm::CancelButton}) {
            TFACForm page;
            bool inForce = true;
            page.RadicalButtonsInForce = [&] { return inForce; };
            page.Applied = [&](Tab, bool buttons) { inForce = buttons; };
            page.JustBeforeFormShow();
            page.SetCurrentTab(c.tab);
            const char* how = ends == &TFACForm::OKButton ? "Apply" : "Cancel";
            EXPECT_FALSE(page.OKButton->isEnabled()) << c.change << ": before";
            c.make(page);
            EXPECT_TRUE(page.OKButton->isEnabled()) << c.change;
            EXPECT_TRUE(page.CancelButton->isEnabled()) << c.change;
            QTest::mouseClick(page.*ends, Qt::LeftButton);
            EXPECT_FALSE(page.OKButton->isEnabled()) << c.change << ", after " << how;
            EXPECT_FALSE(page.CancelButton->isEnabled()) << c.change << ", after " << how;
            c.make(page);
            EXPECT_TRUE(page.OKButton->isEnabled()) << c.change << " again, after " << how;
        }
    }
}

// --- the real main window -------------------------------------------------

class FontsColoursRestartTest : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        QDir().mkpath(userEditionDir());
    }
    static int pixelsOf(const QImage& img, QRgb colour) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) | 0xFF000000u) == colour;
        return n;
    }
};

TEST_F(FontsColoursRestartTest, AChangedFontAndColourSurviveARestartAndReachTheEntry) {
    QString why;
    const QString full = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"), &why);
    if (full.isEmpty()) GTEST_SKIP() << "no full database: " << qPrintable(why);
    ASSERT_TRUE(QFile::copy(full, QDir(userEditionDir()).filePath(QStringLiteral("zorvane.db"))));
    constexpr QRgb nickColour = 0xFF00A050;
    constexpr QRgb background = 0xFFE8F0FF;
    const TFontSpec nickFont{QStringLiteral("DejaVu Sans"), 26, true, false};
    {
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        ShowOptionsPage(form);
        TOptsFrame* opts = OptionsPageOf(form);
        ASSERT_NE(opts, nullptr);
        QTest::mouseClick(opts->PageButton(OptionsSubPage::Fonts), Qt::LeftButton);
        auto* fc = qobject_cast<TFACForm*>(opts->SubPage(OptionsSubPage::Fonts));
        ASSERT_NE(fc, nullptr);
        TFacMockup* mock = fc->Mockup(EntryTab);
        QTest::mouseClick(mock, Qt::LeftButton, {}, mock->ElementRect(5).center());
        ASSERT_EQ(fc->Selected(), 5);
        fc->ChooseFont(nickFont);
        fc->ChooseColour(nickColour);
        fc->SelectElement(30);
        fc->ChooseColour(background);
        QTest::mouseClick(fc->OKButton, Qt::LeftButton);
        EXPECT_EQ(NickFont.Font, nickFont);
        SetNextQuestionAnswer(std::make_pair(true, true));
        EXPECT_TRUE(form.close());
    }
    nextRun();
    TLookUp again;
    ASSERT_TRUE(startWindow(again));
    EXPECT_EQ(NickFont.Font.Family, nickFont.Family);
    EXPECT_EQ(NickFont.Font.Size, nickFont.Size);
    EXPECT_TRUE(NickFont.Font.Bold);
    EXPECT_EQ(NickFont.Color, nickColour);
    EXPECT_EQ(EntryColor, background);
    // The entry draws the basic meaning in the new colour on the new ground.
    again.Entry->resize(600, 700);
    again.Entry->InsertEntry(1124);
    ASSERT_TRUE(again.Entry->LastError.isEmpty()) << qPrintable(again.Entry->LastError);
    const QImage shot = again.Entry->grab().toImage();
    EXPECT_GT(pixelsOf(shot, nickColour), 20);
    EXPECT_GT(pixelsOf(shot, background), shot.width() * shot.height() / 4);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(again.close());
}

// In hiragana the compounds' readings of a real entry are drawn in the
// colour chosen for them on the page.
TEST_F(FontsColoursRestartTest, AKanaReadingsColourReachesTheEntryItIsDrawnIn) {
    QString why;
    const QString full = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"), &why);
    if (full.isEmpty()) GTEST_SKIP() << "no full database: " << qPrintable(why);
    ASSERT_TRUE(QFile::copy(full, QDir(userEditionDir()).filePath(QStringLiteral("zorvane.db"))));
    constexpr QRgb readings = 0xFF1234E8;
    TLookUp form;
    ASSERT_TRUE(startWindow(form));
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    form.Entry->resize(700, 900);
    const int ji = KanjiNumberOfCharacter(U'字');
    ASSERT_GT(ji, 0);
    form.Entry->InsertEntry(ji);
    ASSERT_TRUE(form.Entry->LastError.isEmpty()) << qPrintable(form.Entry->LastError);
    EXPECT_EQ(pixelsOf(form.Entry->grab().toImage(), readings), 0);

    ShowOptionsPage(form);
    TOptsFrame* opts = OptionsPageOf(form);
    ASSERT_NE(opts, nullptr);
    QTest::mouseClick(opts->PageButton(OptionsSubPage::Fonts), Qt::LeftButton);
    auto* fc = qobject_cast<TFACForm*>(opts->SubPage(OptionsSubPage::Fonts));
    ASSERT_NE(fc, nullptr);
    fc->SelectElement(20);
    fc->ChooseColour(readings);
    QTest::mouseClick(fc->OKButton, Qt::LeftButton);
    form.Entry->InsertEntry(ji);
    EXPECT_GT(pixelsOf(form.Entry->grab().toImage(), readings), 20);
    SetNextQuestionAnswer(std::make_pair(true, true));
    EXPECT_TRUE(form.close());
}

}  // namespace

TEST(FontsColoursElements, HintsInEachLanguage) {
    struct Case {
        int number, language;
        bool buttons;
        const char* hint;
    } cases[] = {
        {5, 1, true, "Basic meaning"},
        {5, 2, true, "Основное значение"},
        {5, 3, true, "Significato base"},
        {59, 3, true, "Caratteri esempio con il radicale"},
        {61, 1, true, "Background color of radical menu (design with buttons)"},
        {61, 1, false, "Background color of radical menu (design with no buttons)"},
        {61, 3, false, "Colore di sfondo del menu di radicali (realizzato senza bottoni)"},
    };
    for (const Case& c : cases) {
        const Element* e = FindElement(c.number);
        ASSERT_NE(e, nullptr) << c.number;
        EXPECT_EQ(ElementName(*e, c.language, c.buttons), QString::fromUtf8(c.hint)) << c.number << " " << c.language;
    }
    // Every element has its own Italian hint.
    for (const Element& e : Elements()) EXPECT_STRNE(e.italian, "") << e.number;
}

TEST(FontsColoursBlinking, SelectionIsOffThenOnForFiveTicksAndOffForOne) {
    Blinker b;
    b.Select(12);
    EXPECT_TRUE(b.Selecting());
    EXPECT_EQ(b.Element(), 12);
    EXPECT_FALSE(b.On());  // off at the click
    QString phases;
    for (int t = 0; t < 13; ++t) {
        b.Tick();
        phases += b.On() ? QLatin1Char('1') : QLatin1Char('0');
    }
    // 400 ms ticks: on 2000 ms, off 400 ms, again.
    EXPECT_EQ(phases, QStringLiteral("1111101111101"));
}

TEST(FontsColoursBlinking, TourWalksEachTabCyclically) {
    struct Case {
        int start;
        int firstStep, lastStep;
    } cases[] = {{0, 1, 37}, {41, 42, 66}};
    for (const Case& c : cases) {
        Blinker b;
        b.StartTour(c.start);
        EXPECT_TRUE(b.Touring());
        b.Tick();  // one idle tick
        EXPECT_TRUE(b.On());
        EXPECT_EQ(b.TourStep(), c.start);
        QList<int> offSteps;
        for (int t = 0; t < 2 * (c.lastStep - c.firstStep + 2); ++t) {
            b.Tick();
            if (!b.On()) offSteps << b.TourStep();
            else EXPECT_EQ(b.TourStep(), offSteps.value(offSteps.size() - 1)) << "on again before moving on";
        }
        // Each step off once, in order, then round again from the first.
        ASSERT_EQ(offSteps.size(), c.lastStep - c.firstStep + 2);
        for (int i = 0; i <= c.lastStep - c.firstStep; ++i) EXPECT_EQ(offSteps[i], c.firstStep + i);
        EXPECT_EQ(offSteps.last(), c.firstStep);
    }
    EXPECT_EQ(TourElement(1), 5);
    EXPECT_EQ(TourElement(37), 30);
    EXPECT_EQ(TourElement(62), 66);
    EXPECT_EQ(TourElement(40), 0);
}

TEST_F(FontsColoursPageTest, TourRunsWhileNothingIsSelectedAndAClickEndsIt) {
    TFACForm page;
    page.resize(420, 800);
    page.show();
    page.JustBeforeFormShow();
    TFacMockup* mock = page.Mockup(EntryTab);
    ASSERT_TRUE(page.Blinking().Touring());
    page.BlinkTick();  // idle
    page.BlinkTick();
    // The first element of the tour is off: not drawn on screen.
    EXPECT_EQ(mock->Off(), TourElement(1));
    const QImage shown = mock->grab().toImage();
    const QImage still = mock->Render();
    const QRect r = mock->ElementRect(TourElement(1));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_NE(shown.copy(r), still.copy(r));
    page.BlinkTick();
    EXPECT_EQ(mock->Off(), 0);

    QTest::mouseClick(mock, Qt::LeftButton, {}, mock->ElementRect(12).center());
    EXPECT_TRUE(page.Blinking().Selecting());
    EXPECT_EQ(mock->Off(), 12);
    EXPECT_FALSE(page.CommonLabel->isVisible());
    page.BlinkTick();
    EXPECT_EQ(mock->Off(), 0);
    EXPECT_TRUE(page.CommonLabel->isVisible());

    // A font or colour choice just before the off tick restarts the blink:
    // the element stays on view for a whole on phase with its new look.
    const std::function<void()> choices[] = {
        [&] { page.ChooseColour(0xFF0040C0); },
        [&] { page.ChooseFont(TFontSpec{QStringLiteral("DejaVu Sans"), 15}); },
    };
    for (const auto& choose : choices) {
        for (int t = 0; t < 4; ++t) page.BlinkTick();  // the next tick would turn it off
        choose();
        QString phases;
        for (int t = 0; t < 7; ++t) {
            page.BlinkTick();
            phases += mock->Off() == 12 ? QLatin1Char('0') : QLatin1Char('1');
        }
        EXPECT_EQ(phases, QStringLiteral("1111101"));
    }
}

namespace {

class FontsColoursButtonsTest : public FontsColoursPageTest {};

// The hint label blinks with the selected element and its text changes from
// the instruction to the element's name: the buttons under it stay where the
// user's next click goes.
TEST_F(FontsColoursButtonsTest, ButtonsStayPutWhileTheHintBlinks) {
    TFACForm page;
    page.resize(420, 800);
    page.show();
    page.JustBeforeFormShow();
    QApplication::processEvents();
    const QRect font = page.SetTheFontButton->geometry(), apply = page.OKButton->geometry();
    TFacMockup* mock = page.Mockup(EntryTab);
    QTest::mouseClick(mock, Qt::LeftButton, {}, mock->ElementRect(12).center());
    for (int tick = 0; tick < 7; ++tick) {
        QApplication::processEvents();
        EXPECT_EQ(page.SetTheFontButton->geometry(), font) << "tick " << tick;
        EXPECT_EQ(page.OKButton->geometry(), apply) << "tick " << tick;
        page.BlinkTick();
    }
}

// "Tutti i valori predefiniti" ends where "Default" ends, on both tabs and
// on a wide and a narrow options column, and stays that wide when the
// language changes back; before Italian the button is as wide as its text.
// "Cancel" and "Apply" stand beside it where the row fits the tabs, else
// under it: the page is no wider than the tab shown, every button whole.
TEST_F(FontsColoursButtonsTest, AllDefaultsEndsWhereDefaultEndsInItalianAndStaysWide) {
    const int saved = InterfaceLanguage;
    const auto rightOf = [](QWidget* w) { return w->geometry().right(); };
    for (int width : {1200, 340}) {
        SCOPED_TRACE(testing::Message() << width << " wide");
        InterfaceLanguage = LangEnglish;
        TOptsFrame frame;
        auto* page = new TFACForm;
        frame.SetSubPage(OptionsSubPage::Fonts, page, [page] { page->JustBeforeFormShow(); });
        frame.resize(width, 1500);
        frame.show();
        frame.OpenFromMainWindow(int(OptionsSubPage::Fonts));
        const auto settle = [] {
            for (int i = 0; i < 8; ++i) {
                QApplication::processEvents();
                QTest::qWait(20);
            }
        };
        settle();
        const int englishWidth = page->AllDefaultButton->width();
        EXPECT_LT(rightOf(page->AllDefaultButton), rightOf(page->DefaultButton));
        bool under = false;
        for (int language : {LangRussian, LangItalian, LangEnglish})
            for (Tab tab : {EntryTab, OthersTab}) {
                SCOPED_TRACE(testing::Message() << "language " << language << ", tab " << int(tab));
                InterfaceLanguage = language;
                page->SwitchLanguage();
                page->SetCurrentTab(tab);
                settle();
                QPushButton* const all = page->AllDefaultButton;
                EXPECT_EQ(all->x(), page->SetTheFontButton->x());
                if (language == LangRussian) {
                    EXPECT_LT(rightOf(all), rightOf(page->DefaultButton));
                } else {
                    EXPECT_EQ(rightOf(all), rightOf(page->DefaultButton));
                }
                EXPECT_LE(page->width(), page->PageControl->width());
                const QRect cancel = page->CancelButton->geometry(), apply = page->OKButton->geometry();
                EXPECT_EQ(cancel.y(), apply.y()) << "one row";
                EXPECT_LT(cancel.right(), apply.x());
                EXPECT_EQ(apply.right(), rightOf(page->BmpOrFontButton)) << "at the page's right";
                EXPECT_FALSE(cancel.intersects(all->geometry()));
                if (cancel.y() > all->geometry().bottom()) {
                    under = true;
                    EXPECT_LT(page->CancelButton->y(), page->BmpOrFontButton->y());
                } else {
                    EXPECT_EQ(cancel.y(), all->y());
                }
                for (QPushButton* b : {all, page->CancelButton, page->OKButton, page->DefaultButton}) {
                    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
                    EXPECT_TRUE(page->rect().contains(b->geometry())) << b->text().toStdString();
                }
            }
        EXPECT_GT(page->AllDefaultButton->width(), englishWidth);
        EXPECT_TRUE(under) << "the long Italian row fits beside the tabs: nothing to see";
    }
    InterfaceLanguage = saved;
}

// "Show buttons" stands in the preview outside any layout: after a change of
// the interface language at run time its whole new text shows, whichever
// language came before (the Russian text is the shortest).
TEST_F(FontsColoursButtonsTest, ShowButtonsShowsItsWholeTextAfterALanguageChange) {
    const int saved = InterfaceLanguage;
    const struct {
        int from, to;
    } cases[] = {{LangRussian, LangEnglish}, {LangRussian, LangItalian}, {LangEnglish, LangItalian}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        InterfaceLanguage = c.from;
        TFACForm page;
        page.resize(700, 900);
        page.show();
        page.JustBeforeFormShow();
        page.SetCurrentTab(OthersTab);
        QApplication::processEvents();
        InterfaceLanguage = c.to;
        page.SwitchLanguage();
        QApplication::processEvents();
        QCheckBox* box = page.ShowButtons;
        ASSERT_TRUE(box->isVisible());
        QStyle* st = box->style();
        const int needed = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                           st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                           box->fontMetrics().horizontalAdvance(box->text());
        EXPECT_GE(box->width(), needed) << box->text().toStdString();
        // And it stays within the preview it stands in.
        EXPECT_TRUE(page.Mockup(OthersTab)->rect().contains(box->geometry()));
    }
    InterfaceLanguage = saved;
}

TEST_F(FontsColoursButtonsTest, TheInstructionInEachLanguage) {
    const int saved = InterfaceLanguage;
    const struct {
        int language;
        const char* text;
    } cases[] = {
        {LangEnglish, "To change the color or font, click on the corresponding element (kanji, text, background, etc.)"},
        {LangRussian, "Для замены цвета или шрифта щёлкните по соответствующему элементу (иероглифу, тексту, фону)"},
        {LangItalian,
         "Per cambiare il colore oppure il font, clicca sull'elemento corrispondente (kanji, testo, sfondo, ecc.)"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        TFACForm page;
        page.JustBeforeFormShow();
        EXPECT_EQ(page.CommonLabel->text(), QString::fromUtf8(c.text));
    }
    InterfaceLanguage = saved;
}

}  // namespace

namespace {

// The overall-size row: "+1", "-1", "Undo" after the label; in Italian it is
// as wide as its parts + 13 and centred: "Annulla" 50 wide at the end, "+1"
// 4 to its left, "-1" 4 to the left of "+1", the label from x 1. Back in
// English the design's order and widths return.
TEST_F(FontsColoursButtonsTest, OverallSizeRowInEachLanguage) {
    const int saved = InterfaceLanguage;
    InterfaceLanguage = LangEnglish;
    TFACForm page;
    page.resize(480, 800);
    page.show();
    page.JustBeforeFormShow();
    for (int language : {LangEnglish, LangItalian, LangRussian}) {
        SCOPED_TRACE(language);
        InterfaceLanguage = language;
        page.SwitchLanguage();
        QApplication::processEvents();
        const QRect label = page.OverallLabel->geometry(), inc = page.IncButton->geometry(),
                    dec = page.DecButton->geometry(), undo = page.UndoButton->geometry();
        if (language == LangItalian) {
            EXPECT_EQ(page.UndoButton->text(), QStringLiteral("Annulla"));
            EXPECT_EQ(undo.width(), 50);
            EXPECT_EQ(inc.right() + 1 + 4, undo.x());
            EXPECT_EQ(dec.right() + 1 + 4, inc.x());
            // The row as wide as its label and buttons + 13, centred, the
            // label from its x 1; on one line where the row so fits within
            // the tabs' width, else wrapped to fit, whole.
            const int rowLeft = label.x() - 1, rowRight = undo.right();
            EXPECT_EQ(rowRight - rowLeft + 1, label.width() + dec.width() + inc.width() + undo.width() + 13);
            EXPECT_NEAR(rowLeft - page.BmpOrFontButton->x(), page.OKButton->geometry().right() - rowRight, 1);
            if (page.OverallLabel->wordWrap()) {
                EXPECT_LE(rowRight - rowLeft + 1, page.PageControl->width());
                EXPECT_GE(label.height(), page.OverallLabel->heightForWidth(label.width()));
            } else {
                EXPECT_GE(label.width(),
                          page.OverallLabel->fontMetrics().horizontalAdvance(page.OverallLabel->text()));
            }
            EXPECT_FALSE(page.OverallLabel->font().bold());
        } else {
            EXPECT_EQ(undo.right(), page.OKButton->geometry().right());
            EXPECT_LT(inc.x(), dec.x());
            EXPECT_LT(dec.x(), undo.x());
            EXPECT_TRUE(page.OverallLabel->font().bold());
        }
        EXPECT_LT(label.right(), std::min(inc.x(), dec.x()));
        // 26 below the page's last button.
        EXPECT_EQ(std::min({label.y(), inc.y(), undo.y()}) - (page.BmpOrFontButton->geometry().bottom() + 1), 26);
    }
    InterfaceLanguage = saved;
}

}  // namespace
