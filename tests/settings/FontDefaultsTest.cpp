// Default font records, their sizes for the display scale, and the routines
// that put them into the display records.

#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

// Runs the whole path once: InitializeFonts works out the default records for a scale, then
// SetDefaultFontsAndColors fills the display records from them.
TEST(FontDefaults, NickFontAndKanjiKunFontAtScaleOne) {
    // The members are b, S and W in that order, the letters used in the size formulas of
    // SizeRules. The nick font is (14 + b) x S, so 15 here.
    const FontScale scale{1, 1.0, 1.0};
    FontAndColorSet display;
    SetDefaultFontsAndColors(display, InitializeFonts(scale), scale);
    const TFontAndColor& nick = display.Fonts[dfNickFont];
    EXPECT_EQ(nick.Font.Family, QStringLiteral("Liberation Serif"));  // Times New Roman here
    EXPECT_EQ(nick.Font.Size, 15);
    EXPECT_EQ(nick.Color, 0xFF505050u);
    EXPECT_EQ(display.Fonts[dfKanjiKunFont].Font.Size, 16);
}

// Most rows give b, S and W values that separate one formula from another. At b = 2 the two rules
// for the 16 kanji meet, since 2 + 14 = 16, so the rows at 8 and 2 stand on either side of the
// change.
TEST(FontDefaults, SizeRules) {
    const struct {
        FontScale scale;
        // Indexes DefaultFontSet::Records through the dd constants; the df constants index the
        // display fonts and are not interchangeable with these.
        int index;
        // Compared exactly, which works because the expected sizes are whole: a fraction is
        // dropped, not rounded, as 22.5 giving 22 shows.
        double size;
    } cases[] = {
        {{8, 1.0, 1.0}, ddDefaultKanjiFont16, 22},       // (b + 14) x W above b = 2
        {{8, 1.0, 1.5}, ddDefaultKanjiFont16, 33},
        {{2, 1.0, 1.5}, ddDefaultKanjiFont16, 24},       // 16 x W
        {{4, 1.25, 1.0}, ddDefaultNickFont, 22},         // (14 + 4) x 1.25 = 22.5 -> 22
        {{4, 1.5, 1.0}, ddDefaultOnyomiFont, 30},        // (16 + 4) x S
        {{4, 1.0, 1.5}, ddDefaultKanjiFont28, 42},       // 28 x W, no b
        {{4, 1.5, 2.0}, ddDefaultKanjiFont40, 88},       // (40 + b) x W
        {{4, 1.5, 2.0}, ddDefaultKanjiFont60, 96},       // (60 + b) x S
        {{4, 1.0, 1.25}, ddDefaultKanaFont12, 20},       // (12 + 4) x 1.25
        {{3, 1.5, 1.0}, ddDefaultStrokesNumberFont, 21}, // copy of UtilityGrade: (11 + 3) x 1.5
        {{3, 1.5, 1.0}, ddDefaultCompoundTranslationFont, 24},
        {{1, 1.0, 1.0}, ddDefaultMandarinFont, 15},      // designed at 0.9 x 16 = 14
    };
    for (const auto& c : cases) {
        const DefaultFontSet d = InitializeFonts(c.scale);
        EXPECT_EQ(d.Records[c.index].Font.Size, c.size) << "record " << c.index << " b " << c.scale.b;
    }
}

TEST(FontDefaults, DerivedDisplayFonts) {
    const FontScale scale{4, 1.0, 1.0};
    FontAndColorSet d;
    // The fourth argument may be left out, as the other tests here do.
    SetDefaultFontsAndColors(d, InitializeFonts(scale), scale, 150);
    const auto& f = d.Fonts;
    // Italic variants: family, size and colour of their source, italic added.
    for (const auto& [italic, base] : {std::pair{dfItalicFont, dfKunTranslationFont},
                                       std::pair{dfMeaningItalicFont, dfMeaningFont},
                                       std::pair{dfCompoundItalicFont, dfCompoundTranslationFont},
                                       std::pair{dfPhonItalicFont, dfPhonTranslationFont}}) {
        // Copying the whole record and changing one flag makes the comparison cover bold and
        // colour too, so a variant that drifts from its source in any compared field fails.
        TFontAndColor expected = f[base];
        expected.Font.Italic = true;
        EXPECT_EQ(f[italic], expected) << DisplayFontName(italic);
    }
    EXPECT_TRUE(f[dfOnKanaFont].Font.Bold);
    // Stated relative to the kun kana font, so the check holds even if that font's own size rule
    // changes.
    EXPECT_EQ(f[dfOnKanaFont].Font.Size, f[dfKunKanaFont].Font.Size + 2);
    EXPECT_EQ(f[dfOnKanaFont].Color, f[dfOnyomiFont].Color);
    EXPECT_EQ(f[dfOnKanaPaleFont].Color, 0xFF80A0A0u);
    EXPECT_EQ(f[dfOnKanaPaleFont].Font.Size, f[dfOnKanaFont].Font.Size);
    EXPECT_EQ(f[dfRadJapaneseNickKanaFont].Font.Size, 16);
    // W is 1 here, so 28 x W leaves 28 and the 10 comes on top; b = 4 plays no part.
    EXPECT_EQ(f[dfKanjiRadInfoExampleFont].Font.Size, 28 + 10);
    EXPECT_EQ(f[dfKanjiSilverRefFont].Color, f[dfSilverLinkFont].Color);
    EXPECT_EQ(f[dfFlashcardKanjiFont].Font.Size, 140);
    EXPECT_EQ(f[dfFlashcardKanjiFont].Color, 0xFF404040u);
    // Colours: the table, the entry fill and the drill colours from it.
    EXPECT_EQ(d.Colors[dcEntryColor], 0xFFF4F4F4u);
    EXPECT_EQ(d.Colors[dcFlashcardBackgroundColor], 0xFFF4F4F4u);
    EXPECT_EQ(d.Colors[dcFlashcardMeaningColor], 0xFF505050u);
    EXPECT_EQ(d.Colors[dcFlashcardKunColor], 0xFF800000u);
    // Covers the drill colours as well, so what is derived from the entry colour has to agree with
    // the table's own defaults.
    for (int i = 0; i < DisplayColorCount; ++i) EXPECT_EQ(d.Colors[i], DisplayColorDefault(i)) << DisplayColorName(i);
}

TEST(FontDefaults, DrillColoursFollowTheEntryColour) {
    FontAndColorSet d;
    // Has to be set before the call, which reads the entry colour already in the set.
    d.Colors[dcEntryColor] = 0xFF102030;
    SetDefaultDrillColors(d, InitializeFonts({}));
    EXPECT_EQ(d.Colors[dcFlashcardBackgroundColor], 0xFF102030u);
    EXPECT_EQ(d.Colors[dcFlashcardDataBackgroundColor], 0xFF102030u);
    // The wrong answer colour does not follow the entry colour.
    EXPECT_EQ(d.Colors[dcFlashcardWrongAnswerColor], 0xFFFFB090u);
}

TEST(FontDefaults, NewDefaultSizesKeepTheUsersFamiliesAndColours) {
    const FontScale small{1, 1.0, 1.0}, large{8, 2.0, 2.0};
    FontAndColorSet d;
    SetDefaultFontsAndColors(d, InitializeFonts(small), small);
    // Stands for a user's own choice: every field differs from the default, so whatever gets
    // overwritten shows.
    d.Fonts[dfNickFont] = {{QStringLiteral("DejaVu Serif"), 40, true, false}, 0xFF112233};
    DefaultFontSet defaults = InitializeFonts(small);
    // Must come before SetFontSizesToNewDefaults, which takes its sizes from these records; they
    // still hold the small scale's sizes until this call.
    InitializeDefaultFontSizes(defaults, large);
    SetFontSizesToNewDefaults(d, defaults, large);
    // Only the size changes: (14 + 8) x 2 = 44 replaces the user's 40.
    EXPECT_EQ(d.Fonts[dfNickFont], (TFontAndColor{{QStringLiteral("DejaVu Serif"), 44, true, false}, 0xFF112233}));
    EXPECT_EQ(d.Fonts[dfItalicFont].Font.Size, d.Fonts[dfKunTranslationFont].Font.Size);
    EXPECT_EQ(d.Fonts[dfOnyomiPaleFont].Font.Size, defaults.Records[ddDefaultOnyomiFont].Font.Size);
    EXPECT_EQ(d.Fonts[dfKanjiRadInfoExampleFont].Font.Size, 56) << "plain 28 x W, without the + 10";
}

TEST(FontDefaults, KanjiFamiliesFollowWhatIsInstalled) {
    DefaultFontSet d = InitializeFonts({});
    // The inner lambda copies the list because it outlives the parameter. It answers for stored
    // names such as MS Mincho, while the expectations below name the families those resolve to.
    const auto installed = [](QStringList names) { return [names](const QString& n) { return names.contains(n); }; };
    // The same set goes through every call below, so each call must replace the families left by
    // the one before.
    CheckSomeKanjiFonts(d, installed({QStringLiteral("MS Mincho"), QStringLiteral("Tahoma")}));
    EXPECT_EQ(d.Records[ddDefaultKanjiFont60].Font.Family, QStringLiteral("Noto Serif CJK JP"));
    EXPECT_EQ(d.Records[ddDefaultKanjiFont28].Font.Family, QStringLiteral("DejaVu Sans"));
    // No Mincho: the large kanji take Tahoma's family.
    CheckSomeKanjiFonts(d, installed({QStringLiteral("Tahoma")}));
    EXPECT_EQ(d.Records[ddDefaultKanjiFont40].Font.Family, QStringLiteral("DejaVu Sans"));
    CheckSomeKanjiFonts(d, installed({QStringLiteral("MS Gothic")}));
    EXPECT_EQ(d.K1, QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(d.Records[ddDefaultKanaFont12].Font.Family, QStringLiteral("Noto Sans CJK JP"));
    CheckSomeKanjiFonts(d, installed({}));
    EXPECT_EQ(d.K1, QString());
    // An empty family, not the Gothic one from the previous call: finding nothing clears the
    // record.
    EXPECT_EQ(d.Records[ddDefaultKanjiFont16].Font.Family, QString());
    // On this machine, through the installed font lists.
    FillSystemFontLists();
    // Without a predicate the check relies on the system lists, so they are filled first.
    CheckSomeKanjiFonts(d);
    EXPECT_EQ(d.K1, QStringLiteral("Noto Serif CJK JP"));
}

TEST(FontDefaults, QFontUsesTheInstalledFamilyWithAJapaneseFallback) {
    const TFontSpec spec{QStringLiteral("Times New Roman"), 13.5, true, true};
    const QFont f = spec.toQFont();
    EXPECT_EQ(f.families(), (QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("Noto Sans CJK JP")}));
    // Pixel sizes are whole numbers: 13.5 is rounded up here, unlike the default sizes, which drop
    // the fraction.
    EXPECT_EQ(f.pixelSize(), 14);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    // QFontInfo reports the font really matched, whereas families() only repeats the request, so
    // this needs the family installed.
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(TFontSpec{}.toQFont().pixelSize(), 12);
    TFontSpec tiny;
    tiny.Size = 0;
    // Raised to 1 because QFont does not accept a pixel size of zero.
    EXPECT_EQ(tiny.toQFont().pixelSize(), 1);
}

TEST(FontDefaults, KeysAndNamesInFileOrder) {
    // Adding a font record changes this count and also the first index past the end, used below
    // for the empty key.
    EXPECT_EQ(DisplayFontCount, 60);
    EXPECT_EQ(DisplayColorCount, 37);
    EXPECT_STREQ(DisplayFontKey(0), "fKN");
    EXPECT_STREQ(DisplayFontName(dfFlashcardKanjiFont), "FlashcardKanjiFont");
    EXPECT_STREQ(DisplayColorKey(dcFlashcardWrongAnswerColor), "cOW");
    EXPECT_STREQ(DisplayFontKey(60), "");
    // The named references are the program-wide records.
    NickFont.Color = 0xFF010203;
    EXPECT_EQ(DisplayFontsAndColors.Fonts[dfNickFont].Color, 0xFF010203u);
    EntryColor = 0xFF000001;
    EXPECT_EQ(DisplayFontsAndColors.Colors[dcEntryColor], 0xFF000001u);
    // Puts the shared records back to their initial state so the colours written above do not
    // reach later tests in the same process.
    DisplayFontsAndColors = {};
}

}  // namespace
