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
        {"ju:,to:", TranscriptionScript::Hiragana, LongVowelStyle::Macron, "じゅう、とう"},
        {"ni,futa", TranscriptionScript::Katakana, LongVowelStyle::Macron, "ニ、フタ"},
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

}  // namespace
