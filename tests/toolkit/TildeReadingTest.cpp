// Tilde readings cut into runs and brackets and written in the chosen
// script: "~(" reads "(-", brackets stand apart, a tilde is said again
// inside brackets, the kana scripts keep the tilde and write the rest in
// kana, and the rest of the text after the first word is handed back.
#include "settings/TranscriptionSettings.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/TildeReading.h"

#include <gtest/gtest.h>

namespace {

TranscriptionSettings script(TranscriptionScript s)
{
    TranscriptionSettings t;
    t.Script = s;
    return t;
}

// The pieces joined, brackets marked by "|" on both sides.
QString shown(const TildeReading& r)
{
    QString out;
    for (const TildePiece& p : r.pieces) out += p.bracket ? QLatin1Char('|') + p.text + QLatin1Char('|') : p.text;
    return out;
}

class TildeReadingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetReadingFlags(); }
    void TearDown() override { ResetReadingFlags(); }
};

TEST_F(TildeReadingTest, RunsBracketsAndScripts)
{
    struct Case {
        const char* text;
        TranscriptionScript script;
        const char* shown;
        const char* hint;
        bool kana;
    };
    const Case cases[] = {
        {"~suru", TranscriptionScript::Romaji, "~suru", "~suru", false},
        {"~suru", TranscriptionScript::Hiragana, "~する", "~suru", true},
        // Hiragana with either kana script: a tilde reading is never katakana.
        {"~suru", TranscriptionScript::Katakana, "~する", "~suru", true},
        {"~suru", TranscriptionScript::Cyrillic, "~суру", "~suru", false},
        // The headword with its optional part: one run, the closing bracket in it.
        {"~(suru)", TranscriptionScript::Romaji, "(-suru)", "(suru)", false},
        {"~(suru)", TranscriptionScript::Hiragana, "(-する)", "(suru)", true},
        // A bracket inside the reading stands apart; in "(" the tilde is said again.
        {"~ni(suru)", TranscriptionScript::Romaji, "~ni|(|~suru|)|", "~ni(suru)", false},
        {"~ni(-suru)", TranscriptionScript::Romaji, "~ni|(|-suru|)|", "~ni(-suru)", false},
        {"~[o]suru", TranscriptionScript::Romaji, "~|[|o|]|suru", "~[o]suru", false},
        // A backquote is a blank in letters, nothing in kana; the hint stops at ",".
        {"~to`shite,", TranscriptionScript::Romaji, "~to shite,", "~to shite", false},
        {"~to`shite", TranscriptionScript::Hiragana, "~として", "~to shite", true},
        {"~shi:", TranscriptionScript::Romaji, "~shi\u0304", "~shi:", false},
        // The grammar suffixes come already in the chosen romaji: particles stay as written.
        {"~ha", TranscriptionScript::Romaji, "~ha", "~ha", false},
        {"~wo`suru", TranscriptionScript::Romaji, "~wo suru", "~wo suru", false},
        {"~wo`suru", TranscriptionScript::Hiragana, "~をする", "~wo suru", true},
    };
    for (const Case& c : cases) {
        const TildeReading r = TakeTildeReading(QString::fromUtf8(c.text), script(c.script));
        EXPECT_EQ(shown(r).toStdString(), c.shown) << c.text << " script " << int(c.script);
        EXPECT_EQ(r.hint.toStdString(), c.hint) << c.text;
        EXPECT_EQ(r.kana, c.kana) << c.text;
        EXPECT_TRUE(r.plain.endsWith(QLatin1Char(' '))) << c.text;
    }
}

// Where the pen goes around each piece: an opening bracket a pixel right of
// the text before it and 2 before what follows (none in kana), 2 back to a
// tilde said again inside "("; a closing one 1 after its text (kana 3 for
// ")", 2 for "]") and 4 before what follows; a pixel after the whole.
TEST_F(TildeReadingTest, BracketsStandApart)
{
    struct Case {
        const char* text;
        TranscriptionScript script;
        QList<std::pair<int, int>> gaps;  // before and after, per piece
    };
    const Case cases[] = {
        {"~suru", TranscriptionScript::Romaji, {{0, 1}}},
        {"~(suru)", TranscriptionScript::Romaji, {{0, 1}}},
        {"~ni(suru)", TranscriptionScript::Romaji, {{0, 0}, {1, -1}, {0, 1}, {0, 5}}},
        {"~ni(suru)", TranscriptionScript::Hiragana, {{0, 0}, {1, -3}, {0, 3}, {0, 5}}},
        {"~ni(-suru)", TranscriptionScript::Romaji, {{0, 0}, {1, 1}, {0, 1}, {0, 5}}},
        {"~[o]suru", TranscriptionScript::Hiragana, {{0, 0}, {1, -1}, {0, 2}, {0, 4}, {0, 1}}},
    };
    for (const Case& c : cases) {
        const TildeReading r = TakeTildeReading(QString::fromUtf8(c.text), script(c.script));
        QList<std::pair<int, int>> gaps;
        for (const TildePiece& p : r.pieces) gaps << std::pair{p.gapBefore, p.gapAfter};
        EXPECT_EQ(gaps, c.gaps) << c.text << " script " << int(c.script);
    }
}

TEST_F(TildeReadingTest, TheFirstWordIsTakenAndTheRestHandedBack)
{
    QString rest;
    const TildeReading r = TakeTildeReading(QStringLiteral("  ~na   to be quiet"), TranscriptionSettings{}, &rest);
    EXPECT_EQ(shown(r), QStringLiteral("~na"));
    EXPECT_EQ(rest, QStringLiteral("to be quiet"));
    // Kana brackets go to the plain text as full-width ones.
    const TildeReading k = TakeTildeReading(QStringLiteral("~ni(suru)"), script(TranscriptionScript::Hiragana));
    EXPECT_EQ(k.plain, QStringLiteral("~に（~する） "));
}

}  // namespace
