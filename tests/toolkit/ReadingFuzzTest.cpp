// Random text through every reading routine: no crash, no read past the end,
// and the shape of the results holds (codes in pairs, keys of two digits).
#include "settings/TranscriptionSettings.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/SpecialReadings.h"
#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds one string of 0 to 24 UTF-16 units, so empty input comes up too. Of twenty equally likely
// kinds, 0 gives any code unit, 1 gives one from 0x3040 to 0x30FF, the hiragana and katakana
// blocks, and the other eighteen pick from the alphabet.
QString randomText(std::mt19937& rng)
{
    // Mostly the notation's own alphabet, with kana, Cyrillic, surrogates
    // and arbitrary code units mixed in.
    static const QString alphabet = QStringLiteral(
        "aiueonkstchfjmyrwgzdbpvqxlTOIVXYU_ '-:#&^@|!()[]*,/;<=>?\"~.0123456789"
        "иййэяёアあっッーゃャんン・ｶﾞﾟｰ");
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<int> unit(0, 0xFFFF);
    QString s;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        const int k = kind(rng);
        if (k == 0)
            s += QChar(char16_t(unit(rng)));  // lone surrogates included
        else if (k == 1)
            s += QChar(char16_t(0x3040 + unit(rng) % 0xC0));
        else
            s += alphabet[pick(rng)];
    }
    return s;
}

TEST(ReadingFuzz, RandomTextNeverBreaksTheConverters)
{
    int reported = 0;
    SetReadingMessageSink([&](const QString&) { ++reported; });
    // The fixed seed repeats the same sequence on every run, so a failing string comes back with
    // the same standard library.
    std::mt19937 rng(20261213);
    TranscriptionSettings settings[5];
    settings[1].ApplyKunrei();
    settings[2].Script = TranscriptionScript::Cyrillic;
    settings[3].Script = TranscriptionScript::Hiragana;
    settings[4].Script = TranscriptionScript::Katakana;
    settings[4].LongVowel = LongVowelStyle::Ou;
    ReadingParts parts;
    ReadingNumbers numbers;
    for (int round = 0; round < 20000; ++round) {
        const QString s = randomText(rng);
        // The flags are program-wide, so each round starts from a reset. The periods 3, 7 and 2
        // share no factor, so every combination of the three flags turns up within 42 rounds.
        ResetReadingFlags();
        KatakanaWord = round % 3 == 0;
        TildaDrawing = round % 7 == 0;
        WordHasHa = round % 2 == 0;

        DecodeReadingParts(s, parts, numbers);
        for (const QString& part : parts) {
            ASSERT_EQ(part.size() % 2, 0) << s.toStdString();
            KanaCodesToText(part);
        }
        for (int number : numbers)
            ASSERT_GE(number, 0);

        const QString codes = RomajiToNotation(s);
        NormalizeNotation(codes);
        // The raw text goes in as well, since it can hold units that a converter's output would
        // not.
        NormalizeNotation(s);
        const QString fromKana = KanaTextToCodes(s, round % 2 == 0);
        for (QChar c : fromKana)
            ASSERT_LT(c.unicode(), 128) << s.toStdString();
        KanaTextToNotation(s);
        NotationToKana(s);
        // Steps over whole pairs only: five characters would give keys at 0 and 2, and an empty
        // result none.
        for (qsizetype i = 0; i + 1 < codes.size(); i += 2) {
            const QString key = SyllableSortKey(QStringView(codes).mid(i, 2), round % 2);
            ASSERT_EQ(key.size(), 2);
        }
        WordReadingInKana(s, s);
        WordReadingInKana(u"字", s);
        for (const auto& st : settings)
            for (int mode : {0, 1, 2})
                TranscribeReading(s, mode, st);
        // Every index is tried, so looking at a neighbour is tested at both ends of the text.
        for (qsizetype i = 0; i < s.size(); ++i)
            DropsFinalU(s, i, settings[round % 5]);
        ApplyLongVowelMarks(s, settings[round % 5]);
        NormalizeLongVowels(s);
        ReadingToKanaText(s, round % 2 == 0);
        IsSpecialOnReading(s);
        IsReadingException(s);
        FixSmallTsuInKana(s);
        // An empty string has no first character to index, so 0 stands in.
        KanaToNotation(s.isEmpty() ? 0 : s[0].unicode());
        // The number runs from -3 to 21, which covers negative and zero values.
        KanaBySyllableNumber(int(s.size()) - 3, round % 2 == 0, round % 3);
    }
    EXPECT_GT(reported, 0);  // the wrong syllables were reported, not hidden
    // The sink holds a reference to the local counter and must be gone before the test returns.
    SetReadingMessageSink(nullptr);
    ResetReadingFlags();
}

}  // namespace
