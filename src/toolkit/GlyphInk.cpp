#include "toolkit/GlyphInk.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

namespace glyphink {

const char* VerdictName(GlyphVerdict v) {
    switch (v) {
    case GlyphVerdict::Drawn: return "drawn";
    case GlyphVerdict::NoFont: return "no font";
    case GlyphVerdict::NotMapped: return "not mapped";
    case GlyphVerdict::Blank: return "blank";
    }
    return "?";
}

bool FamilyInstalled(const QString& family) {
    if (family.trimmed().isEmpty()) return false;
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families)
        if (f.compare(family, Qt::CaseInsensitive) == 0) return true;
    return false;
}

FontInkTester::FontInkTester(const QString& family, int pixelSize) {
    if (!FamilyInstalled(family)) return;
    QFont f(family);
    f.setPixelSize(pixelSize);
    // Merging would hand a missing character to another family.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    raw_ = QRawFont::fromFont(f, QFontDatabase::Any);
    // The database substitutes another family for one it cannot open.
    installed_ = raw_.isValid() && raw_.familyName().compare(family, Qt::CaseInsensitive) == 0;
    if (!installed_ && raw_.isValid()) {
        // Some fonts are listed under a localised or a style-qualified name.
        const QFontInfo info(f);
        installed_ = info.family().compare(family, Qt::CaseInsensitive) == 0;
    }
}

bool FontInkTester::mapped(char32_t codePoint) const {
    if (!installed_) return false;
    return raw_.supportsCharacter(uint(codePoint));
}

GlyphVerdict FontInkTester::inkVerdict(const QImage& alphaMap) {
    if (alphaMap.isNull()) return GlyphVerdict::Blank;
    const QImage img = alphaMap.convertToFormat(QImage::Format_Alpha8);
    // A glyph passes with ink more than one pixel wide; anti-aliasing fringe
    // below a quarter of full coverage is not ink.
    int left = img.width(), right = -1, inked = 0;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            if (line[x] < 64) continue;
            ++inked;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (inked < 2 || right - left + 1 <= 1) return GlyphVerdict::Blank;
    return GlyphVerdict::Drawn;
}

GlyphVerdict FontInkTester::check(char32_t codePoint) const {
    if (!installed_) return GlyphVerdict::NoFont;
    if (!raw_.supportsCharacter(uint(codePoint))) return GlyphVerdict::NotMapped;
    // Above U+FFFF the character goes in as a surrogate pair.
    char32_t cp[1] = {codePoint};
    const QString text = QString::fromUcs4(cp, 1);
    const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
    if (glyphs.size() != 1 || glyphs.front() == 0) return GlyphVerdict::NotMapped;
    return inkVerdict(raw_.alphaMapForGlyph(glyphs.front(), QRawFont::PixelAntialiasing));
}

bool FontHasGlyph(char32_t codePoint, const QString& family) {
    return FontInkTester(family).draws(codePoint);
}

QString FamilyDrawing(char32_t codePoint, const QStringList& preferred) {
    for (const QString& family : preferred + QFontDatabase::families())
        if (FontHasGlyph(codePoint, family)) return family;
    return QString();
}

DrawnSymbol FirstDrawnSymbol(std::initializer_list<char32_t> candidates, const QString& plainText,
                             const std::function<QString(char32_t)>& familyDrawing) {
    for (const char32_t c : candidates) {
        const QString family = familyDrawing ? familyDrawing(c) : QString();
        if (!family.isEmpty()) return {QString::fromUcs4(&c, 1), family};
    }
    return {plainText, QString()};
}

DrawnSymbol MoveArrow(bool right, const std::function<QString(char32_t)>& familyDrawing) {
    // Some machines map the bent arrows only to empty outlines: a plain
    // arrow still points the way, where ">>>" reads as text.
    return right ? FirstDrawnSymbol({U'\u2BAB', U'\u27A1', U'\u21E8', U'\u2192'}, QStringLiteral(">>>"), familyDrawing)
                 : FirstDrawnSymbol({U'\u2BAA', U'\u2B05', U'\u21E6', U'\u2190'}, QStringLiteral("<<<"), familyDrawing);
}

DrawnSymbol MoveArrow(bool right) {
    const auto installed = [](char32_t c) {
        return FamilyDrawing(c, {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols 2")});
    };
    static const DrawnSymbol toRight = MoveArrow(true, installed), toLeft = MoveArrow(false, installed);
    return right ? toRight : toLeft;
}

}  // namespace glyphink
