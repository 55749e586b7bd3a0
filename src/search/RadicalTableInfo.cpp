#include "search/RadicalTableInfo.h"

#include "data/CodeBook.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/GlyphCharacters.h"

QString RadicalTableInfo[radtable::ColumnCount + 1][radtable::RowCount + 1];

int FillRadicalCodeTables(const RadInfoProvider& provider)
{
    int fromBook = 0;
    for (int c = 1; c <= radtable::ColumnCount; ++c) {
        for (int r = 1; r <= radtable::RowCount; ++r) {
            const int code = RadicalTableCodes[c][r];
            if (code == 0) {
                RadicalTableInfo[c][r].clear();
                continue;
            }
            // Each cell asks afresh: a generated string would otherwise hand
            // a stroke count on and give the following cells a strokes part.
            int StrN = -11;
            QString s = provider ? provider(code, StrN) : QString();
            if (s.isEmpty()) {
                s = CodeBookInfoString(code);
                ++fromBook;
            }
            RadicalTableInfo[c][r] = s;
        }
    }
    return fromBook;
}

const CodeBook& ElementPictureShapes()
{
    static const CodeBook shapes = CodeBook::shapesOnly(ShippedCodeBookText(), [](const CodeBookEntry& e) {
        return e.glyph >= FirstElementGlyph && e.glyph <= LastElementPicture;
    });
    return shapes;
}

int CellGlyphNumber(int column, int row)
{
    if (column < 1 || column > radtable::ColumnCount || row < 1 || row > radtable::RowCount)
        return 0;
    return RadInfoGlyphNumber(RadicalTableInfo[column][row]);
}

int CellKanjiNumber(int code, const QString& info)
{
    switch (code) {
    case 532: return 985;
    case 253: return 1942;
    case 48: return 732;
    case 2118: return 1847;
    case 711: return 1033;
    default: break;
    }
    const int glyph = RadInfoGlyphNumber(info);
    if (glyph < FirstElementGlyph || glyph > LastElementPicture)
        return glyph;
    // An element picture: the kanji the code book gives its shape, if any.
    const CodeBookEntry* e = ShippedCodeBook().byCode(code);
    return e ? e->kanji : 0;
}
