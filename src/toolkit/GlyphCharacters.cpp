/*
 * Turns glyph and kanji numbers into the characters they stand for. Numbers 1 to 6355 come from a
 * fixed table and higher kanji numbers from a replaceable lookup, while element numbers take their
 * text from a table filled at run time. Lookup and element table are function-local statics shared
 * by all callers. Each change to either ends in ResetGlyphSheets, so that cells drawn from the old
 * characters are not reused.
 */
#include "toolkit/GlyphCharacters.h"

#include "data/KanjiArrays.h"
#include "data/CodeBook.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/JisKanjiTable.h"

#include <QHash>

namespace {

char32_t defaultLookup(int number)
{
    if (number < 1 || number > KanjiArrayCapacity)
        return 0;
    // Indexed by the number itself, whereas kJisKanji below holds number 1 at index 0.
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

// Surrogate values are halves of a UTF-16 pair, not characters, so they count as no character.
bool validCodePoint(char32_t cp) { return cp > 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

}  // namespace

char32_t JisKanjiCodePoint(int number)
{
    static_assert(kJisKanjiLength == JisKanjiCount);
    if (number < 1 || number > JisKanjiCount)
        return 0;
    return kJisKanji[number - 1];
}

void SetKanjiCodePointLookup(KanjiCodePointLookup f)
{
    // An empty function brings the default back, so lookup() can be called without a check.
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
        // Shapes set before this call are kept too, and are not counted as filled.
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
