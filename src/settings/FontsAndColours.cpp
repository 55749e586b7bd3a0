/*
 * Builds the default fonts and colours of the display from constant design tables, the text-size
 * increase and the scales. InitializeFonts() makes the default records, CheckSomeKanjiFonts()
 * settles their kanji families, and the Set functions then derive the display fonts from those
 * records. That order matters, because display fonts are copies: a record changed later does not
 * reach them until they are derived again. The functions work on the sets passed to them, not on
 * the global sets defined here.
 */
#include "settings/FontsAndColours.h"

#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"

FontAndColorSet DisplayFontsAndColors;
QRgb SingleTangoRectangleColor = 0;
DefaultFontSet DefaultFonts;

namespace {

// The lists are expanded once for each table, so keys, names and defaults share one order and one
// index. The variadic tail lets the first two macros skip whatever else an entry holds.
#define KD_KEY(key, name, ...) #key,
#define KD_NAME(key, name, ...) #name,
#define KD_DEFAULT(key, name, def) QRgb(def),
constexpr std::array<const char*, DisplayFontCount> kFontKeys = {KD_DISPLAY_FONTS(KD_KEY)};
constexpr std::array<const char*, DisplayFontCount> kFontNames = {KD_DISPLAY_FONTS(KD_NAME)};
constexpr std::array<const char*, DisplayColorCount> kColorKeys = {KD_DISPLAY_COLORS(KD_KEY)};
constexpr std::array<const char*, DisplayColorCount> kColorNames = {KD_DISPLAY_COLORS(KD_NAME)};
constexpr std::array<QRgb, DisplayColorCount> kColorDefaults = {KD_DISPLAY_COLORS(KD_DEFAULT)};
#undef KD_KEY
#undef KD_NAME
#undef KD_DEFAULT

struct DesignFont {
    const char* family;  // as designed; mapped through the font table
    // Before the text-size increase and the scale are applied; InitializeDefaultFontSizes()
    // computes from this number each time.
    int size;
    // Read by setStyleCode(): 1 is italic, 2 is bold, 3 is both.
    int style;
    QRgb color;
};
#define KD_DESIGN(name, family, size, style, color) {family, size, style, QRgb(color)},
constexpr std::array<DesignFont, DefaultFontCount> kDesign = {{KD_DEFAULT_FONTS(KD_DESIGN)}};
#undef KD_DESIGN

// An index outside the table gives an empty string rather than null, so callers can use the result
// without a test.
const char* at(const auto& table, int i) {
    return i >= 0 && i < static_cast<int>(table.size()) ? table[i] : "";
}

// Kanji families at creation; CheckSomeKanjiFonts picks the final ones.
const QString kK1AtCreation = QStringLiteral("MS Mincho");
const QString kK2AtCreation = QStringLiteral("Tahoma");

// The two groups decide which records CheckSomeKanjiFonts() gives K1 and which K2; the two do not
// overlap.
bool isK1Record(int i) { return i == ddDefaultKanjiFont60 || i == ddDefaultKanjiFont40; }
bool isK2Record(int i) {
    return i == ddDefaultKanjiFont28 || i == ddDefaultKanjiFont16 || i == ddDefaultKanjiFont26 ||
           i == ddDefaultKanaFont12;
}

// Takes the font by value, as the two helpers below do, so the record or display font it is made
// from stays as it was.
TFontAndColor withItalic(TFontAndColor f) {
    f.Font.Italic = true;
    return f;
}
TFontAndColor withBold(TFontAndColor f) {
    f.Font.Bold = true;
    return f;
}
TFontAndColor withColor(TFontAndColor f, QRgb c) {
    f.Color = c;
    return f;
}

// The display fonts as the defaults make them.
std::array<TFontAndColor, DisplayFontCount> defaultDisplayFonts(const DefaultFontSet& d, const FontScale& scale,
                                                                double kanjiPanelWidth) {
    const auto& r = d.Records;
    std::array<TFontAndColor, DisplayFontCount> f;
    f[dfNickFont] = r[ddDefaultNickFont];
    f[dfOnyomiFont] = r[ddDefaultOnyomiFont];
    f[dfUtilityGradeFont] = r[ddDefaultUtilityGradeFont];
    f[dfStrokesNumberFont] = r[ddDefaultStrokesNumberFont];
    f[dfSilverLinkFont] = r[ddDefaultSilverLinkFont];
    f[dfBlueLinkFont] = r[ddDefaultBlueLinkFont];
    f[dfRefFont] = r[ddDefaultRefFont];
    f[dfTranscriptionFont] = r[ddDefaultTranscriptionFont];
    f[dfTildaFont] = r[ddDefaultTildaFont];
    f[dfKunTranslationFont] = r[ddDefaultKunTranslationFont];
    // Made from the entry just filled in, so the upright font has to be set first. The same holds
    // for the other italic and kana fonts below.
    f[dfItalicFont] = withItalic(f[dfKunTranslationFont]);
    f[dfKokujiFont] = r[ddDefaultKokujiFont];
    f[dfMandarinFont] = r[ddDefaultMandarinFont];
    f[dfInCompoundsLabelFont] = r[ddDefaultInCompoundsLabelFont];
    f[dfMeaningFont] = r[ddDefaultMeaningFont];
    f[dfMeaningItalicFont] = withItalic(f[dfMeaningFont]);
    f[dfReadingsInCompoundsFont] = r[ddDefaultReadingsInCompoundsFont];
    f[dfUnyieldingFont] = r[ddDefaultUnyieldingFont];
    f[dfCompoundTranscriptionFont] = r[ddDefaultCompoundTranscriptionFont];
    f[dfCompoundTranslationFont] = r[ddDefaultCompoundTranslationFont];
    f[dfCompoundItalicFont] = withItalic(f[dfCompoundTranslationFont]);
    f[dfInNamesLabelFont] = r[ddDefaultInNamesLabelFont];
    f[dfReadingsInNamesFont] = r[ddDefaultReadingsInNamesFont];
    f[dfAlsoAndSeldomFont] = r[ddDefaultAlsoAndSeldomFont];
    f[dfCommentFont] = r[ddDefaultCommentFont];
    // The five fonts from here on start from the same records as their counterparts above, but are
    // separate copies that can be changed on their own.
    f[dfPhonTranscriptionFont] = r[ddDefaultTranscriptionFont];
    f[dfPhonTildaFont] = r[ddDefaultTildaFont];
    f[dfPhonTranslationFont] = r[ddDefaultKunTranslationFont];
    f[dfPhonItalicFont] = withItalic(f[dfPhonTranslationFont]);
    f[dfPhonRefFont] = r[ddDefaultRefFont];
    f[dfRadStrokesNumberFont] = r[ddDefaultRadStrokesNumberFont];
    f[dfRadNickFont] = r[ddDefaultRadNickFont];
    f[dfRadJapaneseNickFont] = r[ddDefaultRadJapaneseNickFont];
    f[dfRadBushuFont] = r[ddDefaultRadBushuFont];
    f[dfRadExplanationFont] = r[ddDefaultRadExplanationFont];
    f[dfRadExclamationMarkFont] = r[ddDefaultRadExclamationMarkFont];
    f[dfRadCommentFont] = r[ddDefaultRadCommentFont];
    f[dfRadExampleFont] = r[ddDefaultRadExampleFont];

    const TFontAndColor& kana = r[ddDefaultKanaFont12];
    // Kana fonts come from one record and borrow the colour of the transcription font they stand
    // in for, so both scripts look alike in the same place.
    f[dfOnKanaFont] = withColor(withBold(kana), f[dfOnyomiFont].Color);
    f[dfOnKanaFont].Font.Size = kana.Font.Size + 2;
    f[dfKunKanaFont] = kana;
    f[dfTangoKanaFont] = kana;
    f[dfTildaKanaFont] = withColor(withBold(kana), f[dfTildaFont].Color);
    f[dfReadingsInCompoundsKanaFont] = withColor(kana, f[dfReadingsInCompoundsFont].Color);
    f[dfReadingsInNamesKanaFont] = withColor(withBold(kana), f[dfReadingsInNamesFont].Color);
    f[dfPhonKanaFont] = kana;
    f[dfPhonTildaKanaFont] = withColor(withBold(kana), f[dfPhonTildaFont].Color);

    // The alpha byte has to be FF; 0 would be a fully transparent black.
    constexpr QRgb black = 0xFF000000;
    f[dfKanji48Font] = withColor(r[ddDefaultKanjiFont60], black);
    f[dfKanji24Font] = withColor(r[ddDefaultKanjiFont28], black);
    f[dfKanjiKunFont] = withColor(r[ddDefaultKanjiFont16], black);
    // Reference kanji take the colour of their link font instead of black, so kanji and text of a
    // link match.
    f[dfKanjiSilverRefFont] = withColor(r[ddDefaultKanjiFont60], f[dfSilverLinkFont].Color);
    f[dfKanjiBigBlueRefFont] = withColor(r[ddDefaultKanjiFont40], f[dfBlueLinkFont].Color);
    f[dfKanjiSmallBlueRefFont] = withColor(r[ddDefaultKanjiFont16], f[dfRefFont].Color);
    f[dfKanjiTangoFont] = withColor(r[ddDefaultKanjiFont16], black);
    f[dfKanjiPhonFont] = withColor(r[ddDefaultKanjiFont26], black);
    f[dfKanjiPhonRefFont] = withColor(r[ddDefaultKanjiFont16], f[dfRefFont].Color);
    f[dfRadJapaneseNickKanaFont] = withColor(withBold(kana), f[dfRadJapaneseNickFont].Color);
    // A fixed size: neither the scale nor the text-size increase changes it.
    f[dfRadJapaneseNickKanaFont].Font.Size = 16;
    f[dfKanjiRadInfoExampleFont] = withColor(r[ddDefaultKanjiFont28], f[dfRadExampleFont].Color);
    // The record's size is already scaled, so only the added 10 is multiplied here: with W = 1.5
    // and a record of 42 the result is 42 + 15 = 57.
    f[dfKanjiRadInfoExampleFont].Font.Size = RoundHalfEven(r[ddDefaultKanjiFont28].Font.Size + 10 * scale.W);
    f[dfOnyomiPaleFont] = r[ddDefaultOnyomiPaleFont];
    // Copied from the finished On kana font, so it is bold and enlarged like it and differs only
    // in colour.
    f[dfOnKanaPaleFont] = withColor(f[dfOnKanaFont], f[dfOnyomiPaleFont].Color);

    // Takes only the family from the record; the size comes from the panel. A panel 210 wide at W
    // = 1.5 gives (210 - 10) * 1.5 = 300.
    f[dfFlashcardKanjiFont].Font.Family = r[ddDefaultKanjiFont60].Font.Family;
    f[dfFlashcardKanjiFont].Color = 0xFF404040;
    // A panel narrower than its margin would give no size at all.
    f[dfFlashcardKanjiFont].Font.Size = std::max(1, RoundHalfEven((kanjiPanelWidth - 10) * scale.W));
    return f;
}

}  // namespace

// Sets both flags anew, so code 0 clears them; bits above the lowest two are ignored.
void TFontSpec::setStyleCode(int code) {
    Italic = code & 1;
    Bold = code & 2;
}

QFont TFontSpec::toQFont() const {
    QFont font;
    // Resolved at every call, so a family read from settings under its Windows name works as well
    // as one already resolved.
    const QString family = fonttable::resolveFontFamily(Family);
    const QString fallback = fonttable::japaneseFallbackFamily();
    QStringList families{family};
    // The second family supplies kanji and kana the first one lacks. It is left out when no Gothic
    // candidate is installed or when it would repeat the first, as "MS Gothic" does with Noto Sans
    // CJK JP installed.
    if (!fallback.isEmpty() && fallback != family) families << fallback;
    font.setFamilies(families);
    // Sizes are logical pixels, as the drawing code measures them.
    font.setPixelSize(std::max(1, RoundHalfEven(Size)));
    font.setBold(Bold);
    font.setItalic(Italic);
    return font;
}

const char* DisplayFontKey(int index) { return at(kFontKeys, index); }
const char* DisplayFontName(int index) { return at(kFontNames, index); }
const char* DisplayColorKey(int index) { return at(kColorKeys, index); }
const char* DisplayColorName(int index) { return at(kColorNames, index); }
QRgb DisplayColorDefault(int index) {
    // An index outside the table gives opaque black.
    return index >= 0 && index < DisplayColorCount ? kColorDefaults[index] : QRgb(0xFF000000);
}

// Takes the three global values as they are now; a FontScale made earlier does not follow later
// changes.
FontScale FontScale::current() { return {TextSizeIncrease, ScreenScale, WorkScale}; }

DefaultFontSet InitializeFonts(const FontScale& scale) {
    DefaultFontSet d;
    for (int i = 0; i < DefaultFontCount; ++i) {
        TFontAndColor& rec = d.Records[i];
        rec.Font.Family = fonttable::resolveFontFamily(QString::fromUtf8(kDesign[i].family));
        // Only a starting value: InitializeDefaultFontSizes() below replaces it.
        rec.Font.Size = kDesign[i].size;
        rec.Font.setStyleCode(kDesign[i].style);
        rec.Color = kDesign[i].color;
    }
    // K1 and K2 are only noted here. The records keep their design families until
    // CheckSomeKanjiFonts() writes its choice into them.
    d.K1 = fonttable::resolveFontFamily(kK1AtCreation);
    d.K2 = fonttable::resolveFontFamily(kK2AtCreation);
    InitializeDefaultFontSizes(d, scale);
    return d;
}

// Computes from the design sizes and not from the records, so it can be run again after each
// change of scale without the factors piling up. Families, styles and colours are left alone.
void InitializeDefaultFontSizes(DefaultFontSet& d, const FontScale& scale) {
    auto& r = d.Records;
    const int b = scale.b;
    for (int i = 0; i < DefaultFontCount; ++i) {
        const double design = kDesign[i].size;
        double size;
        switch (i) {
        case ddDefaultKanjiFont40: size = (design + b) * scale.W; break;
        // The text-size increase has no effect on this record, only the scale.
        case ddDefaultKanjiFont28: size = design * scale.W; break;
        // Up to b = 2 the design size stays; above that the size grows with b. With W = 2, b = 3
        // gives (3 + 14) * 2 = 34 and b = 4 gives 36.
        case ddDefaultKanjiFont16: size = (b > 2 ? b + 14 : design) * scale.W; break;
        case ddDefaultKanjiFont26:
        case ddDefaultKanaFont12: size = (design + b) * scale.W; break;
        default: size = (design + b) * scale.S; break;  // DefaultKanjiFont60 too
        }
        r[i].Font.Size = RoundHalfEven(size);
    }
    // The copies follow their sources.
    r[ddDefaultStrokesNumberFont].Font.Size = r[ddDefaultUtilityGradeFont].Font.Size;
    // The loop has already given the copies a size from their own design rows, so these lines have
    // to come after it.
    r[ddDefaultCompoundTranscriptionFont].Font.Size = r[ddDefaultTranscriptionFont].Font.Size;
    r[ddDefaultCompoundTranslationFont].Font.Size = r[ddDefaultKunTranslationFont].Font.Size;
}

// Derives a full set of defaults but takes only the sizes from it, so families, styles and colours
// the user has chosen survive. The records need their new sizes first, from
// InitializeDefaultFontSizes() with the same scale.
void SetFontSizesToNewDefaults(FontAndColorSet& display, const DefaultFontSet& defaults, const FontScale& scale,
                               double kanjiPanelWidth) {
    const auto sizes = defaultDisplayFonts(defaults, scale, kanjiPanelWidth);
    for (int i = 0; i < DisplayFontCount; ++i) display.Fonts[i].Font.Size = sizes[i].Font.Size;
    // These two take their sizes straight from the records, the second without the extra 10 * W of
    // the full defaults. They have to follow the loop, which would overwrite them.
    display.Fonts[dfOnyomiPaleFont].Font.Size = defaults.Records[ddDefaultOnyomiFont].Font.Size;
    display.Fonts[dfKanjiRadInfoExampleFont].Font.Size = defaults.Records[ddDefaultKanjiFont28].Font.Size;
}

void SetDefaultFontsAndColors(FontAndColorSet& display, const DefaultFontSet& defaults, const FontScale& scale,
                              double kanjiPanelWidth) {
    display.Fonts = defaultDisplayFonts(defaults, scale, kanjiPanelWidth);
    display.Colors = kColorDefaults;
    // Replaces the table's value and has to come before the drill colours, which copy the entry
    // colour.
    display.Colors[dcEntryColor] = DefaultEntryFill;
    SetDefaultDrillColors(display, defaults);
}

void SetDefaultFontForEnlargedKanji(FontAndColorSet& display, const DefaultFontSet& defaults,
                                    const FontScale& scale, double kanjiPanelWidth) {
    // The whole set is built for this one font, so that its formula stands in a single place.
    display.Fonts[dfFlashcardKanjiFont] = defaultDisplayFonts(defaults, scale, kanjiPanelWidth)[dfFlashcardKanjiFont];
    display.Colors[dcEnlargedFontColor] = 0xFF202020;
    display.Colors[dcEnlargedBackgroundColor] = 0xFFF9F9F9;
}

TFontAndColor DefaultFlashcardKanjiFont(const DefaultFontSet& defaults, double workScale) {
    TFontAndColor f;
    f.Font.Family = defaults.Records[ddDefaultKanjiFont60].Font.Family;
    // The family is empty when CheckSomeKanjiFonts() found none of its names. The name put in here
    // is a design name, which toQFont() maps to an installed font.
    if (f.Font.Family.isEmpty()) f.Font.Family = kK1AtCreation;
    // A scale of zero or less counts as 1, giving 48; a scale of 1.5 gives 72.
    f.Font.Size = std::max(1, RoundHalfEven(48 * (workScale > 0 ? workScale : 1.0)));
    f.Color = 0xFF404040;
    return f;
}

void SetDefaultDrillColors(FontAndColorSet& display, const DefaultFontSet& defaults) {
    auto& c = display.Colors;
    // The drill backgrounds take the entry colour the set holds at this moment, so one changed by
    // the user carries over when only the drill colours are reset.
    c[dcFlashcardBackgroundColor] = c[dcEntryColor];
    c[dcFlashcardDataBackgroundColor] = c[dcEntryColor];
    c[dcFlashcardEasyKanjiColor] = 0xFF808080;
    c[dcFlashcardDifficultKanjiColor] = 0xFFFF0000;
    c[dcFlashcardMeaningColor] = defaults.Records[ddDefaultNickFont].Color;
    c[dcFlashcardOnColor] = 0xFF008080;
    c[dcFlashcardKunColor] = defaults.Records[ddDefaultTranscriptionFont].Color;
    c[dcFlashcardChoiceOptionColor] = kColorDefaults[dcFlashcardChoiceOptionColor];
    c[dcFlashcardHighlightedOptionColor] = kColorDefaults[dcFlashcardHighlightedOptionColor];
    c[dcFlashcardCorrectAnswerColor] = kColorDefaults[dcFlashcardCorrectAnswerColor];
    c[dcFlashcardWrongAnswerColor] = kColorDefaults[dcFlashcardWrongAnswerColor];
}

// Tests the design names in order and stores the mapped family of the first one found. When none
// is found the result is an empty string, which is written to the records all the same.
void CheckSomeKanjiFonts(DefaultFontSet& d, const FontFoundPredicate& found) {
    const auto pick = [&found](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (found(QString::fromLatin1(n))) return fonttable::resolveFontFamily(QString::fromLatin1(n));
        return QString();
    };
    d.K1 = pick({"MS Mincho", "Tahoma", "MS Gothic"});
    // Mincho is not tried for K2. When only "Tahoma" is found, K1 and K2 become the same family.
    d.K2 = pick({"Tahoma", "MS Gothic"});
    for (int i = 0; i < DefaultFontCount; ++i) {
        if (isK1Record(i)) d.Records[i].Font.Family = d.K1;
        if (isK2Record(i)) d.Records[i].Font.Family = d.K2;
    }
}

void CheckSomeKanjiFonts(DefaultFontSet& d) {
    // The other overload takes the test as a parameter, so the choice can be run against a
    // different set of fonts.
    CheckSomeKanjiFonts(d, [](const QString& name) { return FontFoundInSystem(name, false); });
}
