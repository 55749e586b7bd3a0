#include "toolkit/GlyphCharacters.h"

#include "data/KanjiArrays.h"
#include "data/CodeBook.h"
#include "toolkit/GlyphSheets.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringTokenizer>

#include <array>
#include <vector>

namespace {

constexpr int kFirstRow = 16, kLastRow = 84, kCells = 94;

// Unassigned positions come back as the replacement character.
bool kanjiCodePoint(char32_t cp) { return cp != 0xFFFD && cp >= 0x3400; }

// JIS X 0208 kanji rows 16..84 through EUC-JP, all positions in one call,
// each pair followed by a line break so that a position the standard leaves
// empty (the end of rows 47 and 84) cannot shift the ones after it. Those
// decode to nothing valid and are skipped, which gives exactly 6355 kanji.
std::vector<char32_t> decodeJisTable(QStringDecoder& decoder)
{
    constexpr int positions = (kLastRow - kFirstRow + 1) * kCells;
    QByteArray bytes;
    bytes.reserve(positions * 3);
    for (int row = kFirstRow; row <= kLastRow; ++row)
        for (int cell = 1; cell <= kCells; ++cell) {
            bytes.append(char(0xA0 + row));
            bytes.append(char(0xA0 + cell));
            bytes.append('\n');
        }
    std::vector<char32_t> t;
    t.reserve(JisKanjiCount);
    const QString all = decoder.decode(bytes);
    for (const QStringView piece : QStringTokenizer(all, u'\n', Qt::KeepEmptyParts))
        // JIS X 0208 lies in the basic plane: a valid kanji is one unit.
        if (piece.size() == 1 && kanjiCodePoint(piece.front().unicode()))
            t.push_back(piece.front().unicode());
    return t;
}

const std::vector<char32_t>& jisTable()
{
    static const std::vector<char32_t> table = [] {
        QStringDecoder decoder("EUC-JP", QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            return std::vector<char32_t>{};
        return decodeJisTable(decoder);
    }();
    return table;
}

char32_t defaultLookup(int number)
{
    if (number < 1 || number > KanjiArrayCapacity)
        return 0;
    const int cp = KanjiCodePoints[size_t(number)];
    return cp > 0 ? char32_t(cp) : 0;
}

KanjiCodePointLookup& lookup()
{
    static KanjiCodePointLookup f = defaultLookup;
    return f;
}

QHash<int, QString>& elementShapes()
{
    static QHash<int, QString> h;
    return h;
}

bool validCodePoint(char32_t cp) { return cp > 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

}  // namespace

char32_t JisKanjiCodePoint(int number)
{
    const auto& t = jisTable();
    if (number < 1 || number > int(t.size()))
        return 0;
    return t[size_t(number - 1)];
}

void SetKanjiCodePointLookup(KanjiCodePointLookup f)
{
    lookup() = f ? std::move(f) : KanjiCodePointLookup(defaultLookup);
    ResetGlyphSheets();
}

void SetElementGlyphShape(int number, const QString& shape)
{
    if (number < FirstElementGlyph || number > LastElementPicture)
        return;
    if (shape.isEmpty())
        elementShapes().remove(number);
    else
        elementShapes().insert(number, shape);
    ResetGlyphSheets();
}

QString ElementGlyphShape(int number) { return elementShapes().value(number); }

void ClearElementGlyphShapes()
{
    elementShapes().clear();
    ResetGlyphSheets();
}

int FillElementGlyphShapes(const CodeBook& book)
{
    int filled = 0;
    for (const CodeBookEntry& e : book.entries()) {
        if (e.glyph < FirstElementGlyph || e.glyph > LastElementPicture || e.shape.isEmpty())
            continue;
        if (elementShapes().contains(e.glyph))
            continue;
        elementShapes().insert(e.glyph, e.shape);
        ++filled;
    }
    ResetGlyphSheets();
    return filled;
}

QString GlyphText(int number)
{
    if (number >= FirstElementGlyph && number <= LastElementPicture)
        return elementShapes().value(number);
    return KanjiText(number);
}

QString KanjiText(int kanji)
{
    char32_t cp = 0;
    if (kanji >= 1 && kanji <= JisKanjiCount)
        cp = JisKanjiCodePoint(kanji);
    else if (kanji > JisKanjiCount)
        cp = lookup()(kanji);
    if (!validCodePoint(cp))
        return {};
    return QString::fromUcs4(&cp, 1);
}
