// A radical's Japanese name in the hints: the stored notation written in
// the chosen transcription, one name after another.
#include "settings/TranscriptionSettings.h"
#include "toolkit/RadicalNameText.h"
#include "toolkit/ReadingFlags.h"

#include <gtest/gtest.h>

namespace {

TEST(RadicalNameText, StoredNamesInTheChosenTranscription) {
    ResetReadingFlags();
    struct Case {
        const char* stored;
        TranscriptionScript script;
        LongVowelStyle vowels;
        const char* shown;
    };
    const Case cases[] = {
        {"ju:,to:", TranscriptionScript::Romaji, LongVowelStyle::Macron, "ju\u0304, to\u0304"},
        {"ju:,to:", TranscriptionScript::Romaji, LongVowelStyle::Semicolon, "ju:, to:"},
        // In kana word by word: "," or ";" between words is "・", any other
        // separator stands between blanks.
        {"ju:,to:", TranscriptionScript::Hiragana, LongVowelStyle::Macron, "じゅう・とう"},
        {"ni,futa", TranscriptionScript::Katakana, LongVowelStyle::Macron, "ニ・フタ"},
        {"ni; futa", TranscriptionScript::Hiragana, LongVowelStyle::Macron, "に・ふた"},
        {"ni-futa", TranscriptionScript::Hiragana, LongVowelStyle::Macron, "に - ふた"},
        {"ni (futa)", TranscriptionScript::Hiragana, LongVowelStyle::Macron, "に ( ふた)"},
        {"ni,futa", TranscriptionScript::Cyrillic, LongVowelStyle::Macron, "ни, фута"},
        {"sanzui", TranscriptionScript::Romaji, LongVowelStyle::Macron, "sanzui"},
        {"", TranscriptionScript::Hiragana, LongVowelStyle::Macron, ""},
    };
    for (const Case& c : cases) {
        TranscriptionSettings t;
        t.Script = c.script;
        t.LongVowel = c.vowels;
        EXPECT_EQ(RadicalJapaneseNameShown(QString::fromUtf8(c.stored), t).toStdString(), c.shown)
            << c.stored << " script " << int(c.script);
    }
    ResetReadingFlags();
}

// A "_n" after a stored name: in the Russian interface with the Cyrillic
// transcription the n-th "й" of the name is an "и", the others stay.
TEST(RadicalNameText, NumberedYiOfACyrillicName) {
    ResetReadingFlags();
    struct Case {
        TranscriptionScript script;
        int yi;
        bool russian;
        const char* shown;
    };
    const Case cases[] = {
        {TranscriptionScript::Cyrillic, 0, true, "айкай"},
        {TranscriptionScript::Cyrillic, 1, true, "аикай"},
        {TranscriptionScript::Cyrillic, 2, true, "айкаи"},
        {TranscriptionScript::Cyrillic, 3, true, "айкай"},
        {TranscriptionScript::Cyrillic, 2, false, "айкай"},
        {TranscriptionScript::Romaji, 2, true, "aikai"},
        {TranscriptionScript::Hiragana, 2, true, "あいかい"},
    };
    for (const Case& c : cases) {
        TranscriptionSettings t;
        t.Script = c.script;
        EXPECT_EQ(RadicalJapaneseNameShown(QStringLiteral("aikai"), t, c.yi, c.russian).toStdString(), c.shown)
            << "script " << int(c.script) << " yi " << c.yi << " russian " << c.russian;
    }
    ResetReadingFlags();
}

}  // namespace
