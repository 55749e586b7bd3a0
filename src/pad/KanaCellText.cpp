/*
 * Turns a recognised syllable code into what a kana cell displays. A code listed in the table of
 * marks takes its name, colour and picture flag from its row; any other non-empty code is handled
 * as ordinary kana, its script told by a leading "^". Both paths build the reading through the
 * same chain, but only ordinary kana is upper-cased.
 */
#include "pad/KanaCellText.h"

#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

namespace pad {

namespace {

struct MarkRow {
    const char* syllable;
    const char* nameText;   // the mark's Japanese name in the notation; "" none
    const char* english;
    const char* russian;
    QRgb colour;
    bool noPicture;
};

const MarkRow kMarks[] = {
    {"^qu", "ombiki", "(long vowel katakana symbol)", "(значок долгого слога в катакане)", 0xFF000080, false},
    {"yy", "enkigo:", "(yen currency symbol)", "(символ иены)", 0xFF008000, true},
    {"xx", "komejirushi", "(Japanese asterisk mark)", "(японская звёздочка)", 0xFF008000, true},
    {"xy", "shime", "(\"Sealed\" character)", "(знак \"Запечатано\")", 0xFF008000, true},
    {"wi", "odoriji", "(kanji iteration mark)", "(значок удвоения иероглифа)", 0xFF008000, false},
    {"qa", "odoriji", "(hiragana iteration mark)", "(значок удвоения хираганы)", 0xFF008000, true},
    {"qo", "odoriji", "(hiragana iteration mark)", "(значок удвоения хираганы)", 0xFF008000, true},
    {"yx", "", "Japanese postal mark", "знак почты Японии", 0xFF008000, true},
};

}  // namespace

KanaCellText KanaCellTextFor(const QString& syllable, bool russian)
{
    KanaCellText t;
    // An empty code gives the defaults: no texts, black, noPicture false.
    if (syllable.isEmpty())
        return t;
    // Marks must be tried first: "^qu" also starts with "^" and would otherwise be labelled as
    // plain katakana.
    for (const MarkRow& m : kMarks) {
        if (syllable != QLatin1String(m.syllable))
            continue;
        // The Russian names are not ASCII, hence UTF-8 here.
        t.name = QString::fromUtf8(russian ? m.russian : m.english);
        t.colour = m.colour;
        t.noPicture = m.noPicture;
        const QString nameText = QString::fromLatin1(m.nameText).trimmed();
        if (!nameText.isEmpty())
            t.reading = ApplyLongVowelMarks(TranscribeReading(NormalizeNotation(nameText), 0));
        return t;
    }
    const bool katakana = syllable.startsWith(u'^');
    t.name = katakana ? (russian ? QStringLiteral("(катакана)") : QStringLiteral("(katakana)"))
                      : (russian ? QStringLiteral("(хирагана)") : QStringLiteral("(hiragana)"));
    t.colour = katakana ? 0xFF000080 : 0xFFA52A2A;
    // "^ka" and "ka" both become "ka", so their readings match and only name and colour differ.
    const QString plain = (katakana ? syllable.mid(1) : syllable).trimmed();
    t.reading = UpperCaseCyr(ApplyLongVowelMarks(TranscribeReading(NormalizeNotation(plain), 0)));
    return t;
}

}  // namespace pad
