// The kanji hint's parts: On readings read from the stored column (pale and
// left-out readings), the first kun reading, and the hint choices.

#include "settings/HintText.h"

#include <gtest/gtest.h>

namespace {

TEST(HintText, OnReadingsFromTheStoredColumn) {
    struct Case {
        const char* onyomi;
        QStringList readings;
        const char* separators;
        bool pale, more, kokuji;
    };
    const Case cases[] = {
        {"*ai*", {"ai"}, "", false, false, false},
        {"*u*,*yu:*", {"u", "yu:"}, ",", false, false, false},
        {"*kan*;*ken*,*gon*", {"kan", "ken", "gon"}, ";,", false, false, false},
        // A pale reading after a common one is left out.
        {"*sei*,*shou**", {"sei"}, "", false, true, false},
        // A pale reading that comes first is the only one shown.
        {"*kyou**,*kei*", {"kyou"}, "", true, true, false},
        {"*kyou**", {"kyou"}, "", true, false, false},
        // An empty reading stops the list.
        {"*a*,**", {"a"}, "", false, true, false},
        {"-", {}, "", false, false, true},
        {"", {}, "", false, false, false},
        // No closing mark: the reading runs to the end.
        {"*tou", {"tou"}, "", false, false, false},
    };
    for (const Case& c : cases) {
        const OnReadingsForHint r = OnReadingsOf(QString::fromLatin1(c.onyomi));
        EXPECT_EQ(r.readings, c.readings) << c.onyomi;
        EXPECT_EQ(r.separators, QString::fromLatin1(c.separators)) << c.onyomi;
        EXPECT_EQ(r.pale, c.pale) << c.onyomi;
        EXPECT_EQ(r.more, c.more) << c.onyomi;
        EXPECT_EQ(r.kokuji, c.kokuji) << c.onyomi;
    }
}

TEST(HintText, FirstKunReading) {
    const std::pair<const char*, const char*> cases[] = {
        {"kokoro", "kokoro"}, {"aware, awaremu", "aware"}, {"migi /right", "migi"}, {"", ""}, {"a/b, c", "a/b"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(FirstKunReading(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(HintText, ChoicesDecideThePartsAndUneditedKanjiShowNoReadings) {
    struct Case {
        const char* kh;
        const char* utility;
        bool meaning, on, kun, grade, notEdited;
    };
    const Case cases[] = {
        {"1111", "5", true, true, true, true, false},
        {"1000", "5", true, false, false, false, false},
        {"0110", "5", false, true, true, false, false},
        {"0001", "12", false, false, false, true, false},
        {"1111", "60", true, false, false, true, true},
        {"0000", "5", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const HintChoices ch = HintChoices::FromStrings(QString::fromLatin1(c.kh), QStringLiteral("1111"));
        const KanjiHintParts p = ComposeKanjiHint(QStringLiteral("heart"), QString::fromLatin1(c.utility),
                                                  QStringLiteral("*shin*"), QStringLiteral("kokoro"), ch, 10, 2);
        EXPECT_EQ(!p.meaning.isEmpty(), c.meaning) << c.kh << " " << c.utility;
        EXPECT_EQ(p.showOn, c.on) << c.kh << " " << c.utility;
        EXPECT_EQ(p.showKun, c.kun) << c.kh << " " << c.utility;
        EXPECT_EQ(!p.grade.isEmpty(), c.grade) << c.kh << " " << c.utility;
        EXPECT_EQ(p.notEdited, c.notEdited) << c.kh << " " << c.utility;
        EXPECT_EQ(p.pointSize, 12);
    }
    // Groups from 11 on are named by their caption; a user's name is italic.
    const HintChoices all = HintChoices::FromStrings(QStringLiteral("1111"), QStringLiteral("1111"));
    EXPECT_TRUE(ComposeKanjiHint(QString(), QStringLiteral("12"), QString(), QString(), all, 10, 0).gradeAsCaption);
    EXPECT_FALSE(ComposeKanjiHint(QString(), QStringLiteral("10"), QString(), QString(), all, 10, 0).gradeAsCaption);
    EXPECT_TRUE(ComposeKanjiHint(QStringLiteral("mine@"), QStringLiteral("3"), QString(), QString(), all, 10, 0).meaningItalic);
}

// The Japanese name ends at "!", a digit, "@" or "_"; a digit right after
// the "_" is kept apart for the Cyrillic "й" rule.
TEST(HintText, RadicalJapaneseNameAndItsNumberedYi) {
    struct Case {
        const char* body;
        const char* japanese;
        int yi;
    };
    const Case cases[] = {
        {"water@aikai_2!3", "aikai", 2},
        {"water@aikai_!3", "aikai", 0},
        {"water@aikai3", "aikai", 0},
        {"water@ju:,to:_1", "ju:,to:", 1},
        {"water!3", "", 0},
    };
    const HintChoices all = HintChoices::FromStrings(QStringLiteral("1111"), QStringLiteral("1111"));
    for (const Case& c : cases) {
        const RadicalHintParts p = ComposeRadicalHint(QString::fromUtf8(c.body), 4, all, false, 10, 0);
        EXPECT_EQ(p.name, QStringLiteral("Water")) << c.body;
        EXPECT_EQ(p.japanese, QString::fromUtf8(c.japanese)) << c.body;
        EXPECT_EQ(p.japaneseYi, c.yi) << c.body;
    }
}

}  // namespace
