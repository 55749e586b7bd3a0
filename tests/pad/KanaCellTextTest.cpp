// What the kana cell's labels say and in which colour, for syllables and
// the marks the recogniser reads.
#include "pad/KanaCellText.h"

#include "common/ProgramGlobals.h"
#include "settings/TranscriptionSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(KanaCellText, NamesAndColoursOfSyllablesAndMarks)
{
    testsupport::ProgramGlobalsScope globals;
    struct Case {
        const char* syllable;
        const char* english;
        const char* russian;
        QRgb colour;
        bool noPicture;
        bool hasReading;
    };
    const Case cases[] = {
        {"ka", "(hiragana)", "(хирагана)", 0xFFA52A2A, false, true},
        {"^ka", "(katakana)", "(катакана)", 0xFF000080, false, true},
        {"^qu", "(long vowel katakana symbol)", "(значок долгого слога в катакане)", 0xFF000080, false, true},
        {"yy", "(yen currency symbol)", "(символ иены)", 0xFF008000, true, true},
        {"xx", "(Japanese asterisk mark)", "(японская звёздочка)", 0xFF008000, true, true},
        {"xy", "(\"Sealed\" character)", "(знак \"Запечатано\")", 0xFF008000, true, true},
        {"wi", "(kanji iteration mark)", "(значок удвоения иероглифа)", 0xFF008000, false, true},
        {"qa", "(hiragana iteration mark)", "(значок удвоения хираганы)", 0xFF008000, true, true},
        {"qo", "(hiragana iteration mark)", "(значок удвоения хираганы)", 0xFF008000, true, true},
        {"yx", "Japanese postal mark", "знак почты Японии", 0xFF008000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.syllable);
        const pad::KanaCellText en = pad::KanaCellTextFor(QString::fromUtf8(c.syllable), false);
        const pad::KanaCellText ru = pad::KanaCellTextFor(QString::fromUtf8(c.syllable), true);
        EXPECT_EQ(en.name, QString::fromUtf8(c.english));
        EXPECT_EQ(ru.name, QString::fromUtf8(c.russian));
        EXPECT_EQ(en.colour, c.colour);
        EXPECT_EQ(en.noPicture, c.noPicture);
        EXPECT_EQ(!en.reading.isEmpty(), c.hasReading);
    }
}

TEST(KanaCellText, PlainKanaReadInCapitalsMarksByTheirNames)
{
    testsupport::ProgramGlobalsScope globals;
    // The same syllable in either script reads the same.
    const QString hiragana = pad::KanaCellTextFor(QStringLiteral("ka"), false).reading;
    EXPECT_EQ(hiragana, QStringLiteral("KA"));
    EXPECT_EQ(pad::KanaCellTextFor(QStringLiteral("^ka"), false).reading, hiragana);
    // The marks are read by their Japanese names, not in capitals.
    EXPECT_EQ(pad::KanaCellTextFor(QStringLiteral("wi"), false).reading, QStringLiteral("odoriji"));
    EXPECT_EQ(pad::KanaCellTextFor(QStringLiteral("xy"), false).reading, QStringLiteral("shime"));
    EXPECT_TRUE(pad::KanaCellTextFor(QString(), false).name.isEmpty());
}

// The yen mark's name holds a long vowel: it is written with the user's
// mark, as every reading of the program is, not with the notation's ":".
TEST(KanaCellText, ALongVowelTakesTheUsersMark)
{
    testsupport::ProgramGlobalsScope globals;
    const struct {
        LongVowelStyle style;
        const char16_t* reading;
    } cases[] = {
        {LongVowelStyle::Macron, u"enkigo\u0304"},
        {LongVowelStyle::Cap, u"enkigo\u0302"},
        {LongVowelStyle::Semicolon, u"enkigo:"},
        {LongVowelStyle::Ou, u"enkigou"},
    };
    for (const auto& c : cases) {
        CurrentTranscriptionSettings.LongVowel = c.style;
        EXPECT_EQ(pad::KanaCellTextFor(QStringLiteral("yy"), false).reading, QString::fromUtf16(c.reading))
            << int(c.style);
    }
}

}  // namespace
