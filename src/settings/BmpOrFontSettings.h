#pragma once
// The glyph source per display context, as the "TT or bitmap" page chooses
// it: 5 the pre-drawn bitmap sheets, any other digit a TrueType font. The
// ten digits are settings key FB.

#include <QString>

#include <array>

constexpr int BmpOrFontContextCount = 10;
constexpr int BmpOrFontBitmap = 5;
constexpr int BmpOrFontTrueType = 0;

struct BmpOrFontSettings {
    std::array<int, BmpOrFontContextCount> BoF{};  // index 0 = context 1

    bool IsBitmap(int context) const { return BoF[size_t(context)] == BmpOrFontBitmap; }
    // The page writes only 5 or 0.
    void Choose(int context, bool bitmap) { BoF[size_t(context)] = bitmap ? BmpOrFontBitmap : BmpOrFontTrueType; }

    // A character that is not a digit, or a missing one, is TrueType.
    static BmpOrFontSettings FromString(const QString& s);
    QString ToString() const;
    // What the page's "Default" gives: TrueType everywhere.
    static QString DefaultString() { return QStringLiteral("0000000000"); }

    friend bool operator==(const BmpOrFontSettings&, const BmpOrFontSettings&) = default;
};

// The name of display context 0..9 in the interface language.
QString BmpOrFontContextName(int context, int language);

// The page's sample kana steps through the plain hiragana あ い う … ん (no
// small kana, no ゎ ゐ ゑ), round from ん to あ and back.
char32_t NextSampleKana(char32_t kana);
char32_t PreviousSampleKana(char32_t kana);
