/*
 * Turns glyph numbers into small transparent pictures, keeping the sheet-drawn ones in a cache
 * shared by all callers. Example kanji take one of two routes, chosen anew on each call from the
 * page's BoF entry: the sheet route reuses RadicalGlyphImage at size 24, while the font route
 * paints with the current example font and bypasses the cache. ExampleKanjiSize makes the same
 * choice, so its answer matches the side of the picture.
 */
#include "radicals/widgets/RadicalGlyphs.h"

#include "search/RadicalTableDrawing.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// The radical page's entry of BoF: its example kanji.
constexpr int BoFRadicalPageExamples = 7;

bool examplesFromSheets() { return BoF[BoFRadicalPageExamples] == GlyphSourceSheets; }

bool inked(const QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) > 0) return true;
    }
    return false;
}

}  // namespace

QImage RadicalGlyphImage(int glyph, int size, QRgb color, int code) {
    // Pages and trees redraw the same few glyphs often.
    static QHash<quint64, QImage> cache;
    const quint64 key = (quint64(quint32(glyph)) << 32) ^ (quint64(size) << 20) ^ quint64(quint32(code) & 0xFFFFF) ^ (quint64(color) * 31);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    ImageSurface surface(size, size);
    surface.Bitmap = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without this fill, inked could take leftovers for a drawn
    // glyph and skip the code's shape.
    surface.Bitmap.fill(Qt::transparent);
    {
        SceneGuard scene(surface);
        if (glyph > 0) {
            if (size == 24)
                DrawGlyph24FromAtlas(surface, glyph, 0, 0, color);
            else
                DrawGlyph48FromAtlas(surface, glyph, 0, 0, color, size);
        }
        // Glyph 0 draws nothing above, so a code given alone also gets its shape here.
        if (code > 0 && !inked(surface.Bitmap))
            radtable::DrawCodeBookShape(*scene.painter(), code, QRectF(0, 0, size, size), int(size * 0.9), color);
    }
    // The cache is emptied whole; images already handed out stay valid because QImage shares its
    // pixels by reference count.
    if (cache.size() > 4096) cache.clear();
    cache.insert(key, surface.Bitmap);
    return surface.Bitmap;
}

int ExampleKanjiSize() {
    if (examplesFromSheets()) return 24;
    // Sizes under 8 count as 8: size 5 gives a side of 9, size 13.6 gives 15.
    return std::max(8, int(std::lround(KanjiRadInfoExampleFont.Font.Size))) + 1;
}

QImage ExampleKanjiImage(int kanji, QRgb color) {
    if (examplesFromSheets()) return RadicalGlyphImage(kanji, 24, color);
    const int side = ExampleKanjiSize();
    ImageSurface surface(side, side);
    surface.Bitmap = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    surface.Bitmap.fill(Qt::transparent);
    {
        SceneGuard scene(surface);
        const QFont font = KanjiRadInfoExampleFont.Font.toQFont();
        DrawKanji24(surface, kanji, 0, 0, color, GlyphSourceFont, &font);
    }
    return surface.Bitmap;
}
