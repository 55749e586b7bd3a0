// Typed answers of manual input: readings in romaji, kana or Cyrillic, long
// vowels spelled either way, meaning variants, letter case and "ё", several
// answers in one box, and kanji without kun or On readings.

#include "drills/AnswerCheck.h"
#include "drills/DrillSession.h"
#include "drills/DrillSettings.h"

#include <gtest/gtest.h>

using namespace drills;

namespace {

// Builds the question of a kanji card from texts in their stored form: variants and readings are
// separated by "*", and the kun column opens with digits, which are not a reading. The guess
// decides which of the three texts an answer is held against, so the same kanji can be asked in
// several ways.
TypedQuestion kanji(int guess, const char* nick, const char* on, const char* kun) {
    TypedQuestion q;
    q.kind = TypedQuestion::Kanji;
    q.guess = guess;
    q.nick = QString::fromUtf8(nick);
    q.onyomi = QString::fromUtf8(on);
    q.kunyomi = QString::fromUtf8(kun);
    // A fixed text stands in for the drill's own here; the row "no kun: the card's text" has to
    // type exactly these words.
    q.noKunMessage = QStringLiteral("no kun");
    return q;
}

// One UTF-16 unit holds one kana, so a two-character syllable cannot be passed. The guess keeps
// its default, because a kana question has only its reading to ask.
TypedQuestion kana(char16_t hiragana) {
    TypedQuestion q;
    q.kind = TypedQuestion::Kana;
    q.kana = hiragana;
    return q;
}

// Unlike a kanji's columns, a word's meaning and reading are passed as plain text without "*".
TypedQuestion word(int guess, const char* meaning, const char* reading) {
    TypedQuestion q;
    q.kind = TypedQuestion::Word;
    q.guess = guess;
    q.meaning = QString::fromUtf8(meaning);
    q.reading = QString::fromUtf8(reading);
    return q;
}

}  // namespace

// Each row is one answer to one question. The loop also expects that no row counts as several
// answers, so a text that would be split belongs in SeveralAnswersInOneBox instead.
TEST(AnswerCheck, TableOfTypedAnswers) {
    struct Case {
        const char* name;
        // Held by value, so a row can share a question named below or build its own, as the
        // "Latin" row does.
        TypedQuestion q;
        const char* typed;
        bool correct;
    };
    const TypedQuestion ka = kana(u'か'), shi = kana(u'し'), tsu = kana(u'つ'), ga = kana(u'が');
    // Asks for On only: "gyō", "gyoo" and "гё:" all match the stored "gyou", while "gyo" loses the
    // long vowel and is wrong. "iku" is wrong too, although it stands in the kun column.
    const TypedQuestion gyou = kanji(GuessOn, "go*conduct", "*kou*,*gyou*,*an*", "1*iku*yuku*okonau*Vt*");
    const TypedQuestion iku = kanji(GuessKun, "go*conduct", "*kou*,*gyou*", "1*iku*yuku*okonau*Vt*");
    const TypedQuestion both = kanji(GuessOnKun, "go", "*kou*", "1*iku*");
    // Accepts a meaning as well as a reading, but the part after "!" is a note, so typing "note"
    // fails.
    const TypedQuestion all = kanji(GuessAll, "love*affection*!note", "*ai*", "34*itoshii*");
    // The part that opens with the mark "Q" ends the list of meanings, so "after" is refused
    // although it is a part of its own. The "Latin" row guards the opposite case: a first meaning
    // that merely begins with a mark's letter must survive.
    const TypedQuestion meaning = kanji(GuessMeaning, "love*affection*Qquote*after", "*ai*", "");
    const TypedQuestion russian = kanji(GuessMeaning, "ёлка*ель", "*ai*", "");
    // With an empty kun column only the dash or the card's text is right; the On reading "a" does
    // not make up for it.
    const TypedQuestion noKun = kanji(GuessKun, "Asia", "*a*", "");
    // A "-" in the On column means there is no On reading, and then "-" or "kokuji" answers the
    // question.
    const TypedQuestion kokuji = kanji(GuessOn, "crossroads", "-", "1*tsuji*");
    const TypedQuestion wordMeaning = word(GuessMeaning, "to eat", "taberu");
    const TypedQuestion wordReading = word(GuessKun, "to eat", "taberu");
    const TypedQuestion wordLong = word(GuessKun, "school", "gakkou");
    const Case cases[] = {
        {"kana romaji", ka, "ka", true},
        {"kana capitals", ka, "KA", true},
        {"kana typed as kana", ka, "か", true},
        {"kana in Cyrillic", ka, "ка", true},
        {"kana wrong", ka, "ki", false},
        {"shi in Hepburn", shi, "shi", true},
        {"shi in Kunrei", shi, "si", true},
        {"shi in Cyrillic", shi, "си", true},
        {"tsu", tsu, "tsu", true},
        {"tu for tsu", tsu, "tu", true},
        {"voiced kana", ga, "ga", true},
        {"voiced kana unvoiced", ga, "ka", false},
        {"On reading", gyou, "gyou", true},
        {"On reading, long vowel with a macron", gyou, "gyō", true},
        {"On reading, long vowel as oo", gyou, "gyoo", true},
        {"On reading in katakana", gyou, "ギョウ", true},
        {"On reading in Cyrillic", gyou, "гё:", true},
        {"On reading, third of three", gyou, "an", true},
        {"On reading, short vowel", gyou, "gyo", false},
        {"On reading asked, kun typed", gyou, "iku", false},
        {"kun reading", iku, "iku", true},
        {"kun reading, second", iku, "okonau", true},
        {"kun reading in kana", iku, "おこなう", true},
        {"kun reading asked, On typed", iku, "kou", false},
        {"On or kun: On", both, "kou", true},
        {"On or kun: kun", both, "iku", true},
        {"all: meaning", all, "affection", true},
        {"all: the note is no meaning", all, "note", false},
        {"all: reading", all, "itoshii", true},
        {"meaning variant", meaning, "Affection", true},
        {"meaning after a quote note is cut", meaning, "after", false},
        {"meaning with blanks", meaning, "  love ", true},
        {"meaning wrong", meaning, "hate", false},
        {"a meaning that starts with L", kanji(GuessMeaning, "Latin", "*ra*", ""), "latin", true},
        {"Russian meaning with е for ё", russian, "елка", true},
        {"Russian meaning in capitals", russian, "ЕЛЬ", true},
        {"no kun: dash", noKun, "-", true},
        {"no kun: the card's text", noKun, "no kun", true},
        {"no kun: a reading", noKun, "a", false},
        {"made in Japan: dash", kokuji, "-", true},
        {"made in Japan: kokuji", kokuji, "kokuji", true},
        {"word meaning", wordMeaning, "To Eat", true},
        {"word meaning asked, reading typed", wordMeaning, "taberu", false},
        {"word reading", wordReading, "taberu", true},
        {"word reading in kana", wordReading, "たべる", true},
        {"word reading, double consonant and long vowel", wordLong, "gakkō", true},
        {"word reading, small tsu in kana", wordLong, "がっこう", true},
        {"empty", meaning, " ", false},
    };
    for (const Case& c : cases) {
        // The typed literals hold kana, Cyrillic and macrons, so they have to be decoded as UTF-8.
        const AnswerCheckResult r = CheckTypedAnswer(QString::fromUtf8(c.typed), c.q);
        EXPECT_EQ(r.correct, c.correct) << c.name;
        EXPECT_FALSE(r.several) << c.name;
    }
}

// Which characters separate answers depends on what is asked: a blank cuts readings but not
// meanings, whereas ";" and "(" cut a meaning too.
TEST(AnswerCheck, SeveralAnswersInOneBox) {
    struct Case {
        const char* typed;
        int guess;
        bool several;
        // Defaults to false, so rows of three values ask about a kanji and only the first two rows
        // ask about a word.
        bool ofWord = false;
    };
    const Case cases[] = {
        {"tabe ru", GuessKun, true, true},      // a word's reading is cut by a blank as well
        {"to eat", GuessMeaning, false, true},  // its meaning is not
        {"iku, yuku", GuessKun, true},
        {"iku/yuku", GuessKun, true},
        {"love;affection", GuessMeaning, true},
        {"iku yuku", GuessKun, true},         // a blank separates kun readings
        {"to go", GuessMeaning, false},       // but not words of a meaning
        {",iku", GuessKun, false},            // first and last characters are not tested
        {"iku,", GuessKun, false},
        {"a(b)", GuessMeaning, true},
    };
    for (const Case& c : cases) {
        TypedQuestion q = c.ofWord ? word(c.guess, "to eat", "taberu") : kanji(c.guess, "go", "*kou*", "1*iku*yuku*");
        const AnswerCheckResult r = CheckTypedAnswer(QString::fromUtf8(c.typed), q);
        EXPECT_EQ(r.several, c.several) << c.typed;
        // "iku, yuku" names two right readings and must still not pass. When the answer is not
        // several, correctness is left unchecked, since these rows are only about the splitting.
        if (r.several) {
            EXPECT_FALSE(r.correct) << c.typed;
        }
    }
}

TEST(AnswerCheck, KunReadingsAndMeaningVariantsOfStoredTexts) {
    // The leading digits and the verb mark "Vt" drop out; the readings keep their stored order. In
    // the longer column below, "tatsu" and "tateru" each occur twice but are returned once.
    EXPECT_EQ(KunReadings(QStringLiteral("334*aware*awaremu*Vt*kanashii*")),
              (QStringList{QStringLiteral("aware"), QStringLiteral("awaremu"), QStringLiteral("kanashii")}));
    EXPECT_TRUE(KunReadings(QString()).isEmpty());
    // The column as the dictionary stores it: the utility of each reading
    // after a "-", and the name readings after "||", are no readings.
    EXPECT_EQ(KunReadings(QStringLiteral("2222220222*tatsu*Vi*tatsu*-0*tachi*-5*tateru*Vt*tateru*-0*tate*-4*"
                                         "date*-0*||tachi$ta'$tatsu$date$tsui$|1011020220|")),
              (QStringList{QStringLiteral("tatsu"), QStringLiteral("tachi"), QStringLiteral("tateru"), QStringLiteral("tate"),
                           QStringLiteral("date")}));
    // Variants for comparing are put in lower case, and the part opening with "L" ends the list,
    // so "x" after it is lost as well.
    EXPECT_EQ(MeaningVariants(QStringLiteral("Love*Affection*Lliteral*x")), (QStringList{QStringLiteral("love"), QStringLiteral("affection")}));
    // Shown as written: case and "ё" kept, the marks and the placeholder dropped.
    EXPECT_EQ(ShownMeaningVariants(QStringLiteral("England*_*Lliteral")), QStringList{QStringLiteral("England")});
    // The blank before "Shinto" goes and the two inside become one; the "!" note is left out.
    EXPECT_EQ(ShownMeaningVariants(QString::fromUtf8("Ёлка* Shinto  shrine*!x")),
              (QStringList{QString::fromUtf8("Ёлка"), QStringLiteral("Shinto shrine")}));
}

namespace {

// The kun readings a card lists: the prepared list cut at ", " and " / ",
// variants after "/", marks and notation signs left out; the coded column
// gives its first reading only.
TEST(FetchKunyomi, PreparedListsAndTheCodedColumn) {
    const struct {
        const char* text;
        // Decides what marks such as L1 and Q2 turn into. When false they vanish, so "shiL1" gives
        // "shi". When true the number picks the "i" to replace, with "й" for L and "и" for Q:
        // "kiiQ2" changes the second "i" and gives "kiи".
        bool cyrillic;
        const char* expected;  // readings joined by "|"
        bool empty;
    } cases[] = {
        {"yuku, iku / oi", false, "yuku|iku|oi", false},
        {"34*itoshii*mederu*Vt*", false, "itoshii", false},
        {"a, b, c, d, e, f", false, "a|b|c|d|e", false},  // five at most
        {"!ki.ru, [ka]ta~ri+", false, "kiru|katari", false},
        {"shiL1, hiQ1L1 / o", false, "shi|hi|o", false},   // the marks never show
        {"shiL1, kiiQ2", true, "shй|kiи", false},          // Cyrillic: the n-th "i"
        {"aka/ake, mi", false, "aka|ake|mi", false},
        {"", false, "", true},
        {"12*ON*", false, "", true},
    };
    for (const auto& c : cases) {
        // Reset for each row, so a true left by one text cannot pass for the result of the next.
        bool empty = false;
        const QStringList got = FetchKunyomi(QString::fromUtf8(c.text), c.cyrillic, &empty);
        EXPECT_EQ(got.join(QLatin1Char('|')), QString::fromUtf8(c.expected)) << c.text;
        EXPECT_EQ(empty, c.empty) << c.text;
    }
}

}  // namespace

// A kanji without kun readings: the drill's own text for it in each interface
// language is accepted as the kun answer, the dash too; a longer phrase that
// only contains it is not.
TEST(AnswerCheck, TheNoKunTextOfEachInterfaceLanguage) {
    DrillSession session;
    session.S.scope = ScopeGroup;
    session.S.guess = GuessKun;
    DrillItem item;
    item.Kanji = 5;
    session.Items.push_back(item);
    // Stands in for the dictionary and gives the same facts for any number. The kun text is never
    // filled in, which is what makes this a kanji without kun readings.
    session.Kanji = [](int) {
        DrillSession::KanjiFacts f;
        f.nick = QStringLiteral("Asia");
        f.onyomi = QStringLiteral("*a*");
        return f;
    };
    const struct {
        int language;
        const char* text;
    } cases[] = {{1, "no kun"}, {2, "без куна"}, {3, "no Kun"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Has to be set before Question is called, because the question carries the no-kun text of
        // the language in force when it is built.
        session.interfaceLanguage = c.language;
        const TypedQuestion q = session.Question(0);
        EXPECT_EQ(q.noKunMessage, QString::fromUtf8(c.text));
        EXPECT_TRUE(CheckTypedAnswer(QString::fromUtf8(c.text), q).correct);
        EXPECT_TRUE(CheckTypedAnswer(QStringLiteral("-"), q).correct);
        // "no kun readings" begins with the right answer, so a check that only looked for the text
        // inside what was typed would fail here.
        EXPECT_FALSE(CheckTypedAnswer(QString::fromUtf8(c.text) + QStringLiteral(" readings"), q).correct);
    }
}
