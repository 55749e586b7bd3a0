/*
 * Draws one kanji into a transparent off-screen picture, then copies that to the cell's corner, so
 * whatever the painter already holds shows around the strokes.
 */
#include "words/widgets/CompoundKanji.h"

#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"

#include <QPainter>

namespace words {

void DrawCompoundKanji(QPainter& p, int kanji, const QRect& cell) {
    const bool sheets = BoF[kCompoundSearchGlyphs] == GlyphSourceSheets;
    const int inset = sheets ? 5 : 3;
    ImageSurface s(cell.width(), cell.height());
    s.Bitmap = QImage(cell.size(), QImage::Format_ARGB32_Premultiplied);
    s.Bitmap.fill(Qt::transparent);
    {
        // The inner block ends the scene before the bitmap is read below.
        SceneGuard scene(s);
        // The font's glyph fills the cell inside the inset, as the sheets' does.
        TFontSpec spec = Kanji24Font.Font;
        // Taken from the width alone: a 30-wide cell with inset 3 gives 24.
        spec.Size = cell.width() - 2 * inset;
        const QFont font = spec.toQFont();
        DrawKanji24(s, kanji, inset, inset, 0xFF000000, BoF[kCompoundSearchGlyphs], &font);
    }
    p.drawImage(cell.topLeft(), s.Bitmap);
}

}  // namespace words
