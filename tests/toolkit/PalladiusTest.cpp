// Pinyin syllables in Cyrillic after the Palladius system, the tone marked
// after the vowel part, before the final.
#include "toolkit/Palladius.h"

#include <gtest/gtest.h>

namespace {

// The literals hold Cyrillic and ü, so they are decoded explicitly as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

TEST(PinyinToneMark, MarksOfTheFourTones) {
    // These are combining characters: macron, acute, caron and grave. Each attaches to the
    // character before it, so the mark has to come after the vowel it belongs to.
    EXPECT_EQ(PinyinToneMark(1), QString(QChar(0x0304)));
    EXPECT_EQ(PinyinToneMark(2), QString(QChar(0x0301)));
    EXPECT_EQ(PinyinToneMark(3), QString(QChar(0x030C)));
    EXPECT_EQ(PinyinToneMark(4), QString(QChar(0x0300)));
    // Numbers outside 1 to 4 give an empty string, not an error, so the result can be joined into
    // a syllable without a check.
    for (int tone : {0, 5, -1, 9}) EXPECT_TRUE(PinyinToneMark(tone).isEmpty()) << tone;
}

TEST(PinyinToPalladius, CaseTable) {
    struct Case {
        const char* pinyin;
        int tone;
        const char* head;  // initial and vowel part
        // Empty when the syllable ends with its vowel part; the mark then comes last.
        const char* tail;  // the final
    };
    // Final -n becomes "нь" and -ng a bare "н": guan gives гуа + нь, zhuang gives чжуа + н. The
    // same pinyin ending can still split differently, as in hui (хуэ + й) and gui (гу + й).
    const Case cases[] = {
        {"zhong", 1, "чжу", "н"},  {"xue", 2, "сю", "э"},    {"hui", 4, "хуэ", "й"},   {"si", 0, "сы", ""},
        {"yu", 4, "ю", "й"},       {"er", 2, "э", "р"},      {"lü", 4, "лю", "й"},     {"nüe", 4, "ню", "э"},
        {"ci", 2, "цы", ""},       {"zi", 3, "цзы", ""},     {"shi", 4, "ши", ""},     {"chi", 1, "чи", ""},
        {"ri", 4, "жи", ""},       {"jie", 2, "цзе", ""},    {"duo", 1, "до", ""},     {"guo", 2, "го", ""},
        {"liu", 2, "лю", ""},      {"xiong", 2, "сю", "н"},  {"jia", 1, "цзя", ""},    {"lian", 2, "ля", "нь"},
        {"yong", 3, "ю", "н"},     {"yo", 1, "йо", ""},      {"you", 3, "ю", ""},      {"gou", 3, "го", "у"},
        {"zhou", 1, "чжо", "у"},   {"ju", 1, "цзю", "й"},    {"jun", 1, "цзю", "нь"},  {"qu", 4, "цю", "й"},
        {"gui", 4, "гу", "й"},     {"hua", 1, "хуа", ""},    {"huai", 2, "хуа", "й"},  {"guan", 1, "гуа", "нь"},
        {"dong", 1, "ду", "н"},    {"bo", 2, "бо", ""},      {"mei", 3, "мэ", "й"},    {"hao", 3, "ха", "о"},
        {"ya", 4, "я", ""},        {"yan", 2, "я", "нь"},    {"feng", 1, "фэ", "н"},   {"ren", 2, "жэ", "нь"},
        {"an", 4, "а", "нь"},      {"e", 4, "э", ""},        {"yue", 4, "ю", "э"},     {"qiu", 1, "цю", ""},
        {"xi", 1, "си", ""},       {"wu", 3, "у", ""},       {"ye", 4, "е", ""},       {"yuan", 2, "юа", "нь"},
        {"juan", 4, "цзюа", "нь"}, {"quan", 2, "цюа", "нь"}, {"wo", 3, "во", ""},      {"wei", 4, "вэ", "й"},
        {"xiao", 3, "ся", "о"},    {"kuai", 4, "куа", "й"},  {"shuo", 1, "шо", ""},    {"zhuang", 4, "чжуа", "н"},
    };
    for (const Case& c : cases) {
        // For zhong in tone 1 this is чжу, U+0304, н. For si in tone 0 the mark is empty and plain
        // сы remains.
        const QString expected = u(c.head) + PinyinToneMark(c.tone) + u(c.tail);
        EXPECT_EQ(PinyinToPalladius(u(c.pinyin), c.tone).toStdString(), expected.toStdString())
            << c.pinyin << " " << c.tone;
    }
    // "v" stands for ü as in typed pinyin; upper case is read as lower.
    EXPECT_EQ(PinyinToPalladius(u("lv"), 0), u("люй"));
    EXPECT_EQ(PinyinToPalladius(u("Zhong"), 0), u("чжун"));
}

TEST(PinyinToPalladius, SyllablesTheSystemLacksGiveNothing) {
    // The whole input must be one syllable: "wuu" and "zhuangzhuang" fail although they begin with
    // valid ones. Tone 2 is passed so that a stray mark without a syllable would also fail the
    // test.
    for (const char* s : {"", "zzz", "ng", "q", "x1", "абв", "aaaa", "'", "zhuangzhuang", "wuu", "yuo"})
        EXPECT_TRUE(PinyinToPalladius(u(s), 2).isEmpty()) << s;
}

}  // namespace
