// Hyphens put into readings, the short reading of a word for lists, and
// texts shortened to a width.
#include "settings/TranscriptionSettings.h"
#include "toolkit/ReadingTexts.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

std::string show(const QString& s) { return s.toStdString(); }

TEST(ReadingTexts, HyphensGoIntoTheReading) {
    struct Case {
        const char* reading;
        const char* hyphens;
        const char* result;
    };
    const Case cases[] = {
        {"korewa", "-4", "kore-wa"},
        {"kan'i", "-3", "kan-i"},         // the apostrophe is dropped
        {"korewa", "", "korewa"},
        {"abcd*efgh", "-2*-1", "ab-cd*e-fgh"},  // offsets count inside each variant
        {"abc", "-9", "abc-"},            // an offset past the end stops there
        {"abc", "-x", "abc"},             // an item without digits ends the items
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(InsertHyphens(QString::fromLatin1(c.reading), QString::fromLatin1(c.hyphens))), c.result)
            << c.reading << " " << c.hyphens;
}

// A word written wholly in katakana ("0^" and no part numbers) gets its
// boundary marks "|" and inserted characters; anything else is left alone.
TEST(ReadingTexts, KatakanaWordGetsItsBoundaryMarks) {
    struct Case {
        const char* reading;
        const char* hyphens;
        const char* result;
    };
    const Case cases[] = {
        {"0^wa:rudokappu", " 5", "0^wa:ru|dokappu"},
        {" 0^wa:rudokappu", "-5", " 0^wa:ru|dokappu"},  // blanks before the mark
        {"0^hambagu", " 3", "0^han|bagu"},              // m before b at a boundary item
        {"0^hambagu", "=3", "0^ham=bagu"},              // not at another item
        {"0^abcdef", "=2-5", "0^ab=cd|ef"},             // an inserted character counts
        {"0^kan'i", "-3", "0^kan|i"},                   // the apostrophe is dropped
        {"0^(ab)cd", "-3", "0^(ab)c|d"},                // brackets are not counted
        {"0^abcd", "-1*-3", "0^a|bcd"},                 // the items end at "*"
        {"0^ab0cd", " 2", "0^ab0cd"},                   // no mark before a digit
        {"0^ab1cd", " 2", "0^ab1cd"},                   // part numbers: untouched
        {"0^ab@cd", " 2", "0^ab@cd"},
        {"ab0^cd", " 1", "ab0^cd"},                     // not at the start
        {"wa:rudo", " 3", "wa:rudo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(ExpandReadingMarks(QString::fromLatin1(c.reading), QString::fromLatin1(c.hyphens))), c.result)
            << c.reading << " " << c.hyphens;
}

TEST(ReadingTexts, ShortReadingOfAWord) {
    CurrentTranscriptionSettings = TranscriptionSettings{};
    EXPECT_EQ(show(ShortReadingText(QStringLiteral("korewa"), QStringLiteral("-4"))), "kore-wa");
    EXPECT_EQ(show(ShortReadingText(QStringLiteral("korewa*sorewa"), QStringLiteral("-4"))), "kore-wa ...");
    EXPECT_EQ(show(ShortReadingText(QStringLiteral("(ka)"), QString())), "ka");
    EXPECT_EQ(show(ShortReadingText(QString(), QString())), "");
}

// A reading with a "*=*" alternative (the particle read "wa") shows the
// alternative only where the particle is written "wa".
TEST(ReadingTexts, ShortReadingTakesTheWaAlternativeByTheSettings) {
    struct Case {
        TranscriptionScript script;
        bool particleHa;
        const char* result;
    };
    const Case cases[] = {
        {TranscriptionScript::Romaji, false, "konnichi-wa"},
        {TranscriptionScript::Romaji, true, "konnichi-ha"},
        {TranscriptionScript::Cyrillic, false, "konnichi-wa"},
        {TranscriptionScript::Cyrillic, true, "konnichi-wa"},
        {TranscriptionScript::Hiragana, false, "konnichi-ha"},
        {TranscriptionScript::Katakana, false, "konnichi-ha"},
    };
    for (const Case& c : cases) {
        TranscriptionSettings t;
        t.Script = c.script;
        t.B_ha = c.particleHa;
        CurrentTranscriptionSettings = t;
        EXPECT_EQ(show(ShortReadingText(QStringLiteral("konnichiha*=*konnichiwa*"), QStringLiteral("-8"))), c.result)
            << int(c.script) << " " << c.particleHa;
    }
    CurrentTranscriptionSettings = TranscriptionSettings{};
}

TEST(ReadingTexts, WrapToWidthCutsAtBlanksThenHyphens) {
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const QFontMetricsF fm(font);
    auto w = [&](const char* s) { return fm.horizontalAdvance(QString::fromLatin1(s)); };
    // Fifteen characters or fewer are never shortened.
    EXPECT_EQ(show(WrapTextToWidth(QStringLiteral("fourteen chars"), font, 1)), "fourteen chars");
    const QString title = QStringLiteral("a very long title");
    EXPECT_EQ(show(WrapTextToWidth(title, font, w("a very long title"))), "a very long title");
    EXPECT_EQ(show(WrapTextToWidth(title, font, w("a very long..."))), "a very long...");
    EXPECT_EQ(show(WrapTextToWidth(title, font, w("a very long...") - 1)), "a very...");
    EXPECT_EQ(show(WrapTextToWidth(title, font, w("a..."))), "a...");
    EXPECT_EQ(show(WrapTextToWidth(title, font, 1)), "a...");  // nothing fits: the shortest
    // Hyphens are cut points on the second pass only.
    EXPECT_EQ(show(WrapTextToWidth(QStringLiteral("long-hyphenated-word"), font, w("long-hyphenated..."))),
              "long-hyphenated...");
    EXPECT_EQ(show(WrapTextToWidth(QStringLiteral("longhyphenatedword!"), font, 5)), "longhyphenatedword!");
}

}  // namespace
