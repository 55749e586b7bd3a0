/*
 * Turns the display settings into the fonts and colours entry text is drawn with, and finds the
 * kanji number of a character. The style and header lookups go through fromRecord, which takes a
 * record from displaySet and its QFont from the cache in qfontOf, and returns a copy that can be
 * altered freely. The number lookup keeps tables of its own and checks on each call whether the
 * kanji arrays have changed. The font cache and these tables are function statics changed without
 * a lock, so calls must not overlap on different threads.
 */
#include "entry/EntryPainter.h"

#include "data/KanjiArrays.h"
#include "settings/FontsAndColours.h"
#include "toolkit/GlyphPictures.h"

#include <QHash>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The display records, or the designed defaults while the main window has
// not given the display records their values yet (tests, benchmarks).
const FontAndColorSet& defaultSet() {
    // Built on the first call and then kept. EntryFontGrowth also measures against this set, so it
    // has to stay the designed one whatever the settings become.
    static const FontAndColorSet defaults = [] {
        FontAndColorSet s;
        const FontScale scale;
        SetDefaultFontsAndColors(s, InitializeFonts(scale), scale);
        return s;
    }();
    return defaults;
}

const FontAndColorSet& displaySet() {
    // An empty family in the nick font's record means the settings are not filled in yet. The test
    // runs on each call, so lookups move to the real records as soon as that family is set.
    if (!DisplayFontsAndColors.Fonts[dfNickFont].Font.Family.isEmpty()) return DisplayFontsAndColors;
    return defaultSet();
}

// Resolving a family is not free; the QFont of a record is kept until the
// record changes.
const QFont& qfontOf(int index, const TFontSpec& spec) {
    // One slot per display font, holding the spec it was built from. The defaults and the real
    // records share the slots; the spec comparison replaces a default font once the real record
    // differs from it.
    static std::array<std::pair<TFontSpec, QFont>, DisplayFontCount> cache;
    static std::array<bool, DisplayFontCount> filled{};
    // Without the filled flag, a record equal to a default-constructed spec would match an
    // untouched slot and get an empty QFont.
    if (!filled[index] || !(cache[index].first == spec)) {
        cache[index] = {spec, spec.toQFont()};
        filled[index] = true;
    }
    // The reference points into the slot, whose content is replaced when the record changes, so
    // callers copy the font or use it at once.
    return cache[index].second;
}

// The colour override is an index into the set's Colors. Since 0 is a valid index, -1 stands for
// the record's own colour.
EntryFontAndColor fromRecord(int font, int colorOverride = -1) {
    const FontAndColorSet& s = displaySet();
    EntryFontAndColor f;
    f.Font = qfontOf(font, s.Fonts[font].Font);
    f.Color = colorOverride >= 0 ? s.Colors[colorOverride] : s.Fonts[font].Color;
    return f;
}

}  // namespace

EntryFontAndColor EntryHeaderFont(int displayFontIndex) { return fromRecord(displayFontIndex); }

EntryFontAndColor MeaningsHeadingFont(const DecodedKanji& d) {
    EntryFontAndColor f = fromRecord(dfInCompoundsLabelFont);
    // Just the colour is swapped; the font stays that of the compounds' heading.
    if (UsageNoteInNamesColour(d)) f.Color = displaySet().Fonts[dfInNamesLabelFont].Color;
    return f;
}

// The index is not checked against the range of Colors; that is up to the caller.
QRgb EntryDisplayColor(int displayColorIndex) { return displaySet().Colors[size_t(displayColorIndex)]; }

int EntryFontGrowth(int displayFontIndex) {
    // Halves round away from zero: a size of 12.5 against a default of 11 gives 2, and 9.5 against
    // 11 gives -2. While the defaults are in use the result is 0.
    return int(std::lround(displaySet().Fonts[displayFontIndex].Font.Size - defaultSet().Fonts[displayFontIndex].Font.Size));
}

EntryFontAndColor EntryStyleFont(RunStyle style) {
    switch (style) {
    case RunStyle::Kanji: return fromRecord(dfKanjiKunFont, dcKunKanjiColor);
    case RunStyle::LessImportantKanji: return fromRecord(dfKanjiKunFont, dcLessImportantKanjiColor);
    case RunStyle::Kana: return fromRecord(dfKunKanaFont, dcKunKanjiColor);
    case RunStyle::Transcription: return fromRecord(dfTranscriptionFont);
    case RunStyle::OnTranscription: {
        EntryFontAndColor f = fromRecord(dfTranscriptionFont);
        // This colour belongs to another font's record, not to Colors, so it cannot be passed as
        // fromRecord's override and is set afterwards.
        f.Color = displaySet().Fonts[dfOnyomiFont].Color;
        return f;
    }
    case RunStyle::LessImportantTranscription: return fromRecord(dfTranscriptionFont, dcLessImpTranscrColor);
    case RunStyle::PaleOnTranscription: {
        EntryFontAndColor f = fromRecord(dfTranscriptionFont);
        f.Color = displaySet().Fonts[dfOnyomiPaleFont].Color;
        return f;
    }
    case RunStyle::VerbMark: return fromRecord(dfKunTranslationFont, dcLessImportantColor);
    case RunStyle::Translation: return fromRecord(dfKunTranslationFont);
    case RunStyle::LessImportant: return fromRecord(dfKunTranslationFont, dcLessImportantColor);
    case RunStyle::Italic: return fromRecord(dfItalicFont);
    case RunStyle::Latin: return fromRecord(dfKunTranslationFont, dcLatinColor);
    case RunStyle::Stylistic: return fromRecord(dfItalicFont, dcStylisticLabelColor);
    case RunStyle::StylisticSegment: return fromRecord(dfKunTranslationFont, dcStylisticLabelColor);
    case RunStyle::SubMeaningNumber: return fromRecord(dfKunTranslationFont);
    case RunStyle::MeaningNumber: return fromRecord(dfMeaningFont);
    case RunStyle::Meaning: return fromRecord(dfMeaningFont);
    case RunStyle::MeaningItalic: return fromRecord(dfMeaningItalicFont);
    case RunStyle::Reading: return fromRecord(dfReadingsInCompoundsFont);
    case RunStyle::KanaReading: {
        EntryFontAndColor f = fromRecord(dfReadingsInCompoundsKanaFont);
        f.Color = displaySet().Fonts[dfReadingsInCompoundsFont].Color;
        return f;
    }
    case RunStyle::Unyielding: return fromRecord(dfUnyieldingFont);
    case RunStyle::Comment: return fromRecord(dfCommentFont);
    case RunStyle::CompoundKanji: return fromRecord(dfKanjiTangoFont, dcCompoundKanjiColor);
    case RunStyle::CompoundKana: return fromRecord(dfTangoKanaFont, dcCompoundKanjiColor);
    case RunStyle::CompoundTranscription: return fromRecord(dfCompoundTranscriptionFont);
    case RunStyle::CompoundLessImpTranscription: return fromRecord(dfCompoundTranscriptionFont, dcLessImpTranscrColor);
    case RunStyle::CompoundKanaReading: {
        EntryFontAndColor f = fromRecord(dfTangoKanaFont);
        f.Color = displaySet().Fonts[dfCompoundTranscriptionFont].Color;
        return f;
    }
    case RunStyle::CompoundLessImpKanaReading: return fromRecord(dfTangoKanaFont, dcLessImpTranscrColor);
    case RunStyle::CompoundMeaning: return fromRecord(dfCompoundTranslationFont);
    case RunStyle::CompoundItalic: return fromRecord(dfCompoundItalicFont);
    case RunStyle::CompoundStylistic: return fromRecord(dfCompoundItalicFont, dcStylisticLabelColor);
    case RunStyle::CompoundLessImportant: return fromRecord(dfCompoundTranslationFont, dcLessImportantColor);
    case RunStyle::CompoundLessImportantItalic: return fromRecord(dfCompoundItalicFont, dcLessImportantColor);
    case RunStyle::CompoundLatin: return fromRecord(dfCompoundTranslationFont, dcLatinColor);
    case RunStyle::CompoundMeaningNumber: return fromRecord(dfCompoundTranslationFont);
    case RunStyle::Rhomb: return fromRecord(dfCompoundTranslationFont, dcRhombColor);
    case RunStyle::Triangle: return fromRecord(dfCompoundTranslationFont, dcTriangleColor);
    case RunStyle::UtilityDot: return fromRecord(dfCompoundTranslationFont, dcStylisticLabelColor);
    case RunStyle::RefLabel: return fromRecord(dfRefFont);
    case RunStyle::RefKanji: {
        EntryFontAndColor f = fromRecord(dfKanjiSmallBlueRefFont);
        f.Color = displaySet().Fonts[dfRefFont].Color;
        return f;
    }
    case RunStyle::RefSlash: {
        EntryFontAndColor f = fromRecord(dfKanjiSmallBlueRefFont);
        // A fixed opaque grey, independent of the settings; Arrow uses the same value.
        f.Color = 0xFF808080;
        return f;
    }
    case RunStyle::RefTranscription: {
        EntryFontAndColor f = fromRecord(dfTranscriptionFont);
        f.Color = displaySet().Fonts[dfRefFont].Color;
        return f;
    }
    case RunStyle::NamesHeading: return fromRecord(dfInNamesLabelFont);
    case RunStyle::NamesReading: return fromRecord(dfReadingsInNamesFont);
    case RunStyle::NamesKanaReading: return fromRecord(dfReadingsInNamesKanaFont);
    case RunStyle::AlsoSeldom: return fromRecord(dfAlsoAndSeldomFont);
    case RunStyle::Tilde:
    case RunStyle::TildeKana:
    case RunStyle::TildeBracket:
    case RunStyle::TildeKanaBracket:
    case RunStyle::GreyTilde:
    case RunStyle::GreyTildeKana:
    case RunStyle::GreyTildeBracket:
    case RunStyle::GreyTildeKanaBracket: {
        // The offset is decoded as flags, so the enum must keep these eight styles consecutive and
        // in the order of the labels above.
        const int i = int(style) - int(RunStyle::Tilde);
        // For example, offset 2 (TildeBracket) is even, 2 / 2 is odd and 2 is below 4: a bracket
        // for letters, not grey. Offset 7 (GreyTildeKanaBracket) sets all three.
        const bool kana = i % 2 == 1, bracket = (i / 2) % 2 == 1, grey = i >= 4;
        EntryFontAndColor f = fromRecord(kana ? dfTildaKanaFont : dfTildaFont, grey ? dcLessImportantColor : -1);
        // Letters take the size of the compounds' translations; kana keep their own.
        if (!kana) {
            const QFont& size = qfontOf(dfCompoundTranslationFont, displaySet().Fonts[dfCompoundTranslationFont].Font);
            // QFont gives a pixel size of -1 when its size was set in points, so the size is
            // copied in whichever unit the source font uses.
            if (size.pixelSize() > 0) f.Font.setPixelSize(size.pixelSize());
            else f.Font.setPointSizeF(size.pointSizeF());
        }
        if (bracket) f.Font.setBold(false);
        // Kana brackets one pixel larger than the kana.
        if (bracket && kana) {
            if (f.Font.pixelSize() > 0) f.Font.setPixelSize(f.Font.pixelSize() + 1);
            else f.Font.setPointSizeF(f.Font.pointSizeF() + 0.75);
        }
        return f;
    }
    case RunStyle::MeaningTilde:
    case RunStyle::MeaningTildeBracket:
    case RunStyle::GreyMeaningTilde:
    case RunStyle::GreyMeaningTildeBracket: {
        // The meanings section: the tilde font at its own size.
        const int i = int(style) - int(RunStyle::MeaningTilde);
        // Offsets 0 and 1 keep the record's colour, 2 and 3 are grey; the odd ones are the
        // brackets, which lose the bold. This too relies on the enum's order.
        EntryFontAndColor f = fromRecord(dfTildaFont, i >= 2 ? dcLessImportantColor : -1);
        if (i % 2 == 1) f.Font.setBold(false);
        return f;
    }
    case RunStyle::Speaker: return fromRecord(dfCompoundTranscriptionFont, dcSpeakerIconColor);
    case RunStyle::Arrow: {
        EntryFontAndColor f = fromRecord(dfCompoundTranslationFont);
        f.Color = 0xFF808080;
        return f;
    }
    }
    // Reached by a style value that has no case above; it is drawn as a plain translation.
    return fromRecord(dfKunTranslationFont);
}

int KanjiNumberOfCharacter(char32_t codePoint) {
    // Rebuilt when the arrays change (a database opened after the first call).
    // Nearly every kanji lies in one block of code points, looked up in a
    // plain table (a hash of them all cost more to build than the first
    // entry's whole lookups); the few others go in a hash.
    constexpr char32_t kFirst = 0x3400, kLast = 0x9FFF;
    // Indexed by code point minus kFirst, holding the kanji number, with 0 for none. U+4E00, for
    // example, is at 0x1A00.
    static std::vector<std::uint16_t> inBlock;
    static QHash<int, int> others;
    static int checkedSum = -1;
    static unsigned builtGeneration = 0;
    // Forces the first build whatever the sum and generation happen to be.
    static bool built = false;
    // Kanji numbers are stored in 16 bits, so the capacity must fit.
    static_assert(KanjiArrayCapacity <= 0xFFFF);
    // The generation sees every change made through the arrays' own
    // functions; the sampled sum also catches code points written directly.
    int sum = 0;
    // Samples entries 1, 98, 195 and so on, which keeps the check cheap enough for a call per
    // character.
    for (size_t n = 1; n < KanjiCodePoints.size(); n += 97) sum += KanjiCodePoints[n];
    const unsigned generation = KanjiCodePointsGeneration();
    if (!built || sum != checkedSum || generation != builtGeneration) {
        // Clears the old numbers as well, so a code point gone from the arrays gives 0 again.
        inBlock.assign(kLast - kFirst + 1, 0);
        others.clear();
        for (size_t n = 1; n < KanjiCodePoints.size(); ++n) {
            const int cp = KanjiCodePoints[n];
            // Entries without a code point are skipped before the casts to char32_t, which would
            // turn a negative value into a huge one.
            if (cp <= 0) continue;
            if (char32_t(cp) >= kFirst && char32_t(cp) <= kLast) {
                std::uint16_t& slot = inBlock[size_t(char32_t(cp) - kFirst)];
                // When two entries share a code point the lower number wins; the contains test
                // does the same for the hash.
                if (slot == 0) slot = std::uint16_t(n);
            } else if (!others.contains(cp)) {
                others.insert(cp, int(n));
            }
        }
        checkedSum = sum;
        builtGeneration = generation;
        built = true;
    }
    if (codePoint >= kFirst && codePoint <= kLast) return inBlock[size_t(codePoint - kFirst)];
    // QHash::value gives 0 for a missing key, matching an empty slot of the table.
    return others.value(int(codePoint));
}
