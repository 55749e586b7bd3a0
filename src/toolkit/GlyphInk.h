#pragma once
// Does an installed font really draw a character? The character map alone
// is not enough: some brush fonts map thousands of kanji to empty outlines,
// and Qt's font merging would quietly draw a missing kanji from another
// font. The test renders the glyph of the named family alone and looks for
// ink.

#include <QRawFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace glyphink {

enum class GlyphVerdict {
    Drawn,      // one glyph with visible ink
    NoFont,     // the family is not installed
    NotMapped,  // the font has no glyph for the character (or only glyph 0)
    Blank,      // mapped, but the glyph leaves no ink wider than a hairline
};

const char* VerdictName(GlyphVerdict v);

// One family opened once, for testing many characters (the coverage tool,
// the calligraphy cells).
class FontInkTester {
public:
    // `pixelSize` is the height the glyphs are rendered at.
    explicit FontInkTester(const QString& family, int pixelSize = 50);

    bool installed() const { return installed_; }
    // The family the font database actually opened.
    QString openedFamily() const { return raw_.familyName(); }

    GlyphVerdict check(char32_t codePoint) const;
    bool draws(char32_t codePoint) const { return check(codePoint) == GlyphVerdict::Drawn; }
    // Whether the character map alone claims the character.
    bool mapped(char32_t codePoint) const;

    // The verdict for a glyph already rendered as an alpha map (the ink
    // rule on its own, for glyphs from any source).
    static GlyphVerdict inkVerdict(const QImage& alphaMap);

private:
    QRawFont raw_;
    bool installed_ = false;
};

// The font glyph test of the calligraphy view: true when `family` draws
// `codePoint` with its own ink. Nothing is kept between calls.
bool FontHasGlyph(char32_t codePoint, const QString& family);

// The first family that draws `codePoint` with its own ink: those of
// `preferred` first, then every installed family in the database's order;
// empty when none does (a symbol the machine cannot show).
QString FamilyDrawing(char32_t codePoint, const QStringList& preferred = {});

// A symbol as shown: the first of several characters that an installed
// family draws, with that family; the plain-text stand-in (family empty:
// the widget's own face) where none does.
struct DrawnSymbol {
    QString text;
    QString family;
};
// `familyDrawing` answers as FamilyDrawing does (tests give their own).
DrawnSymbol FirstDrawnSymbol(std::initializer_list<char32_t> candidates, const QString& plainText,
                             const std::function<QString(char32_t)>& familyDrawing);

// The two arrows of a sideways move: the bent arrow of newer fonts where one
// is drawn, else the nearest plain arrow a font draws, else ">>>" or "<<<".
// Looked up once per run in the installed fonts.
DrawnSymbol MoveArrow(bool right);
// The same choice over what `familyDrawing` says the fonts draw.
DrawnSymbol MoveArrow(bool right, const std::function<QString(char32_t)>& familyDrawing);

// Whether a family name names an installed family (case-insensitive).
bool FamilyInstalled(const QString& family);

}  // namespace glyphink
