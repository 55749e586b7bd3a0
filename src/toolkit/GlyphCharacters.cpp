#include "toolkit/GlyphCharacters.h"

#include "data/KanjiArrays.h"
#include "data/CodeBook.h"
#include "toolkit/GlyphSheets.h"

#include <QHash>
#include <QStringDecoder>

#include <array>
#include <vector>

namespace {

// JIS X 0208 kanji rows 16..84, decoded once through EUC-JP. Positions the
// standard leaves empty (the end of rows 47 and 84) decode to nothing valid
// and are skipped, which gives exactly 6355 kanji.
const std::vector<char32_t>& jisTable()
{
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> t;
        t.reserve(JisKanjiCount);
        QStringDecoder decoder("EUC-JP", QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            return t;
        for (int row = 16; row <= 84; ++row) {
            for (int cell = 1; cell <= 94; ++cell) {
                const char bytes[2] = {char(0xA0 + row), char(0xA0 + cell)};
                const QString s = decoder.decode(QByteArrayView(bytes, 2));
                const QList<uint> ucs = s.toUcs4();
                if (ucs.size() != 1)
                    continue;
                const char32_t cp = ucs.front();
                // Unassigned positions come back as the replacement character.
                if (cp == 0xFFFD || cp < 0x3400)
                    continue;
                t.push_back(cp);
            }
        }
        return t;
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
