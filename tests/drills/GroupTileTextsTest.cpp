// Word tiles of the group editor: the folded tile's lines and size by the
// writing's length, and an unfolded row's reading in each transcription.

#include "drills/GroupTileTexts.h"
#include "data/ProgramState.h"
#include "common/ProgramGlobals.h"
#include "settings/TranscriptionSettings.h"

#include "toolkit/ReadingFlags.h"

#include <gtest/gtest.h>

using namespace drills;

TEST(GroupTileTexts, FoldedWordsBreakTwoAndOneOrTwoAndTwo) {
    const struct {
        const char *writing, *line1, *line2;
        double size;
    } cases[] = {
        {"木", "木", "", 0.65},
        {"学校", "学校", "", 0.55},
        {"図書館", "図書", "館", 0.55},
        {"大学院生", "大学", "院生", 0.55},
        {"国際連合", "国際", "連合", 0.55},
        {"東京大学病院", "東京", "大学…", 0.45},
        {"", "", "", 0.65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writing);
        const FoldedWordTile t = FoldWordForTile(QString::fromUtf8(c.writing));
        EXPECT_EQ(t.line1, QString::fromUtf8(c.line1));
        EXPECT_EQ(t.line2, QString::fromUtf8(c.line2));
        EXPECT_DOUBLE_EQ(t.sizeFactor, c.size);
    }
}

TEST(GroupTileTexts, UnfoldedReadingsFollowTheTranscriptionAndTheBracketRule) {
    testsupport::ProgramGlobalsScope globals;
    const struct {
        TranscriptionScript script;
        bool noSquareBrackets;
        const char *reading, *expected;
    } cases[] = {
        {TranscriptionScript::Hiragana, true, "aoki", "あおき"},
        {TranscriptionScript::Katakana, true, "aoki", "アオキ"},
        {TranscriptionScript::Romaji, true, "aoki", "[aoki]"},
        {TranscriptionScript::Romaji, false, "aoki", "aoki"},
        {TranscriptionScript::Romaji, true, "aoki*ao", "[aoki] ..."},
        {TranscriptionScript::Cyrillic, true, "aoki", "[аоки]"},
        // A colon after a vowel is a long vowel: its mark in romaji and Cyrillic, a kana of its own in kana.
        {TranscriptionScript::Romaji, true, "jinko:", "[jinko\u0304]"},
        {TranscriptionScript::Romaji, false, "sho:chu:gakusei", "sho\u0304chu\u0304gakusei"},
        {TranscriptionScript::Romaji, true, "ju:ji*to:", "[ju\u0304ji] ..."},
        {TranscriptionScript::Cyrillic, true, "jinko:", "[дзинко\u0304]"},
        {TranscriptionScript::Hiragana, true, "jinko:", "じんこう"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.LongVowel = LongVowelStyle::Macron;
        CurrentTranscriptionSettings.NoSquareBrackets = c.noSquareBrackets;
        EXPECT_EQ(UnfoldedWordReading(QString::fromUtf8(c.reading), QString(), false), QString::fromUtf8(c.expected));
    }
}

// A katakana word's reading stays katakana in either kana script, its long
// vowels the long-vowel mark, as the word dictionary writes it.
TEST(GroupTileTexts, KatakanaWordsKeepKatakana) {
    testsupport::ProgramGlobalsScope globals;
    CurrentTranscriptionSettings.LongVowel = LongVowelStyle::Macron;
    CurrentTranscriptionSettings.NoSquareBrackets = true;
    const struct {
        TranscriptionScript script;
        const char* writing;
        const char *reading, *hyphens, *expected;
    } cases[] = {
        {TranscriptionScript::Hiragana, "アーキテクチャ", "a:kitekucha", "", "アーキテクチャ"},
        {TranscriptionScript::Katakana, "アーキテクチャ", "a:kitekucha", "", "アーキテクチャ"},
        {TranscriptionScript::Hiragana, "アイス・コーヒー", "aisuko:hi:*(*aisu*ko:hi:*", " 4", "アイスコーヒー"},
        {TranscriptionScript::Romaji, "アーキテクチャ", "a:kitekucha", "", "[ākitekucha]"},
        // Words with hiragana or only kanji keep the plain kana rules.
        {TranscriptionScript::Hiragana, "大きい", "o:ki:", "", "おうきい"},
        {TranscriptionScript::Hiragana, "人口", "jinko:", "", "じんこう"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CurrentTranscriptionSettings.Script = c.script;
        const bool katakana = IsKatakanaWriting(QString::fromUtf8(c.writing));
        EXPECT_EQ(UnfoldedWordReading(QString::fromUtf8(c.reading), QString::fromUtf8(c.hyphens), katakana),
                  QString::fromUtf8(c.expected));
        EXPECT_FALSE(KatakanaWord);  // the caller's flag comes back
    }
}

// A reading too long for its row is cut before it is bracketed, so the cut
// text still closes its bracket; kana are cut the same way, with no brackets.
TEST(GroupTileTexts, ACutReadingKeepsItsClosingBracket) {
    testsupport::ProgramGlobalsScope globals;
    CurrentTranscriptionSettings.LongVowel = LongVowelStyle::Macron;
    CurrentTranscriptionSettings.NoSquareBrackets = true;
    const auto cut = [](const QString& t) { return t.left(9) + QStringLiteral("..."); };
    const struct {
        TranscriptionScript script;
        const char *reading, *expected;
    } cases[] = {
        {TranscriptionScript::Romaji, "aoki aoki aoki aoki", "[aoki aoki...]"},
        {TranscriptionScript::Romaji, "jinko: jinko: jinko:", "[jinko\u0304 ji...]"},
        {TranscriptionScript::Hiragana, "aoki aoki aoki aoki", "あおきあおきあおき..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CurrentTranscriptionSettings.Script = c.script;
        EXPECT_EQ(UnfoldedWordReading(QString::fromUtf8(c.reading), QString(), false, cut), QString::fromUtf8(c.expected));
    }
}

// An unfolded kanji row writes what the kanji's hint shows: the meaning
// capitalised, On readings in capitals with their separators, the first kun
// reading; none for an unedited kanji, "---" for an empty meaning ("Not
// edited" for an unedited one); the On text says which colour it takes.
TEST(GroupTileTexts, KanjiRowsWriteWhatTheHintShows) {
    testsupport::ProgramGlobalsScope globals;
    InterfaceLanguage = LangEnglish;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    const struct {
        const char *nick, *utility, *onyomi, *kun;
        const char *meaning, *on, *kunShown;
        bool italic;
        KanjiRowTexts::OnKind onKind = KanjiRowTexts::OnReadings;
    } cases[] = {
        {"heart", "5", "*shin*", "kokoro", "Heart", "SHIN", "kokoro", false},
        {"sweet", "8", "*kan*,*ken*", "amai, amaeru", "Sweet", "KAN, KEN", "amai", false},
        {"mine@", "3", "*shin*", "", "Mine", "SHIN", "", true},
        {"", "5", "", "kokoro", "---", "", "kokoro", false},
        {"rare", "60", "*shin*", "kokoro", "Rare", "", "", true},
        {"", "60", "", "", "Not edited", "", "", true},
        {"field", "5", "*hata**", "hatake", "Field", "HATA", "hatake", false, KanjiRowTexts::PaleOn},
        {"pass", "5", "-", "touge", "Pass", "Kokuji", "touge", false, KanjiRowTexts::Kokuji},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nick);
        const KanjiRowTexts t = KanjiRowTextsOf(QString::fromUtf8(c.nick), QString::fromLatin1(c.utility), QString::fromLatin1(c.onyomi),
                                                QString::fromLatin1(c.kun));
        EXPECT_EQ(t.meaning, QString::fromUtf8(c.meaning));
        EXPECT_EQ(t.on, QString::fromUtf8(c.on));
        EXPECT_EQ(t.kun, QString::fromUtf8(c.kunShown));
        EXPECT_EQ(t.meaningItalic, c.italic);
        EXPECT_EQ(t.onKind, c.onKind);
    }
    // In kana the kokuji mark is written as the hint writes it.
    for (const TranscriptionScript script : {TranscriptionScript::Hiragana, TranscriptionScript::Katakana}) {
        CurrentTranscriptionSettings.Script = script;
        EXPECT_EQ(KanjiRowTextsOf(QStringLiteral("pass"), QStringLiteral("5"), QStringLiteral("-"), QStringLiteral("touge")).on,
                  QStringLiteral("国字"));
    }
}

// The parts the user left out of the kanji hint are left out of the row;
// without its meaning a row writes no "---" either.
TEST(GroupTileTexts, KanjiRowsLeaveOutThePartsTheHintLeavesOut) {
    testsupport::ProgramGlobalsScope globals;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    const struct {
        const char* kh;
        const char *nick, *meaning, *on, *kun;
    } cases[] = {
        {"0111", "heart", "", "SHIN", "kokoro"},
        {"1011", "heart", "Heart", "", "kokoro"},
        {"1101", "heart", "Heart", "SHIN", ""},
        {"0001", "heart", "", "", ""},
        {"0111", "", "", "SHIN", "kokoro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kh);
        const KanjiRowTexts t = KanjiRowTextsOf(QString::fromUtf8(c.nick), QStringLiteral("5"), QStringLiteral("*shin*"),
                                                QStringLiteral("kokoro"), HintChoices::FromStrings(QString::fromLatin1(c.kh), QString()));
        EXPECT_EQ(t.meaning, QString::fromUtf8(c.meaning));
        EXPECT_EQ(t.on, QString::fromUtf8(c.on));
        EXPECT_EQ(t.kun, QString::fromUtf8(c.kun));
    }
}
