// Kanji entries from the public dictionary files: utility groups, the coded
// columns as the entry's own decoder reads them back after the Kanji builder,
// kun readings, compounds and Russian meanings.
#include "editor/EditionBuilders.h"
#include "editor/EditionSchema.h"
#include "editor/KanjiEntries.h"
#include "editor/KanjidicImport.h"
#include "entry/EntryComposer.h"
#include "entry/KanjiRowDecoder.h"
#include "platform/db/Database.h"
#include "data/CodedColumns.h"
#include "data/ProgramState.h"
#include "toolkit/TextHelpers.h"

#include <QTemporaryDir>

#include <vector>

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace editor;

namespace {

// Source literals here are UTF-8, and much of the Japanese and Russian text goes through this
// helper, so the strings do not depend on the locale of the machine that runs the tests.
QString u(const char* s) { return QString::fromUtf8(s); }

// ------------------------------------------------------------ KANJIDIC2 text

struct XmlKanji {
    // The cases fill this struct by position, so a new field belongs at the end; inserted earlier,
    // it would shift the values after it in the initialisers below.
    const char* literal;
    const char* ucs;
    // Must point to a string, even an empty one: xmlOf reads its first character to decide whether
    // to write the code point element.
    const char* jis208;  // "" outside JIS X 0208
    // Zero stands for "not given" here and in freq: xmlOf then leaves the element out, so the
    // importer sees a kanji without a grade or rank and not one with the value 0.
    int grade = 0;
    int freq = 0;
    std::vector<const char*> on = {};
    std::vector<const char*> kun = {};
    std::vector<const char*> meanings = {};
    // Pairs of var_type and value. The value names another kanji in the coding of that type, for
    // example jis208 with 1-16-76, which is the code given to 一 in the tests below.
    std::vector<std::pair<const char*, const char*>> variants = {};
    bool radicalName = false;
    std::vector<const char*> nanori = {};
    // Strokes matter where two forms compete to be the old form of a kanji; the cases that do not
    // care keep this default.
    int strokes = 6;
};

// Builds a small KANJIDIC2 document in the order of the input. That order counts: the tests find
// entries by index, and seed() numbers the master rows from the same positions. Texts go in
// unescaped, so a literal with an ampersand or an angle bracket would break the XML.
QByteArray xmlOf(const std::vector<XmlKanji>& kanji) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kanjidic2>\n<header>\n"
                   "<date_of_creation>2024-01-02</date_of_creation>\n</header>\n";
    for (const XmlKanji& k : kanji) {
        x += "<character>\n<literal>" + QByteArray(k.literal) + "</literal>\n<codepoint>\n";
        x += "<cp_value cp_type=\"ucs\">" + QByteArray(k.ucs) + "</cp_value>\n";
        if (*k.jis208) x += "<cp_value cp_type=\"jis208\">" + QByteArray(k.jis208) + "</cp_value>\n";
        x += "</codepoint>\n<misc>\n";
        if (k.grade) x += "<grade>" + QByteArray::number(k.grade) + "</grade>\n";
        x += "<stroke_count>" + QByteArray::number(k.strokes) + "</stroke_count>\n";
        for (const auto& [type, value] : k.variants)
            x += "<variant var_type=\"" + QByteArray(type) + "\">" + QByteArray(value) + "</variant>\n";
        if (k.freq) x += "<freq>" + QByteArray::number(k.freq) + "</freq>\n";
        // The name itself is fixed, as the tests need just the presence of the element: 亠 with it
        // lands in group 55.
        if (k.radicalName) x += "<rad_name>なべぶた</rad_name>\n";
        x += "</misc>\n<reading_meaning>\n<rmgroup>\n";
        for (const char* r : k.on) x += "<reading r_type=\"ja_on\">" + QByteArray(r) + "</reading>\n";
        for (const char* r : k.kun) x += "<reading r_type=\"ja_kun\">" + QByteArray(r) + "</reading>\n";
        for (const char* m : k.meanings) x += "<meaning>" + QByteArray(m) + "</meaning>\n";
        x += "</rmgroup>\n";
        for (const char* n : k.nanori) x += "<nanori>" + QByteArray(n) + "</nanori>\n";
        x += "</reading_meaning>\n</character>\n";
    }
    return x + "</kanjidic2>\n";
}

// ------------------------------------------------------------ utility groups

TEST(KanjiEntryGroups, EveryBandOfTheUtilityGroups) {
    // One row per kanji: its dictionary data, its use in words, and the group expected from both.
    // Group 0 means the kanji gets no entry. The use counts outside the Jouyou list: among the
    // rows without grade, rank, variant or radical name, {35, 0} gives 18, {15, 0} gives 19, {8,
    // 0} gives 20, {5, 0} gives 21 and {4, 0} gives 0.
    struct Case {
        XmlKanji k;
        KanjiWordUse use;
        int group;
    };
    // Eight kanji of the rest of the Jouyou list go two by two into levels
    // 7-10, commonest first, the unranked one last.
    const std::vector<Case> cases = {
        {{"一", "4e00", "1-16-76", 1, 2, {"イチ"}, {}, {"one"}}, {}, 1},
        {{"休", "4f11", "1-21-57", 1, 642, {"キュウ"}, {"やす.む"}, {"rest"}}, {}, 1},
        {{"亜", "4e9c", "1-16-01", 8, 1509, {"ア"}, {}, {"Asia"}}, {}, 9},
        {{"哀", "54c0", "1-16-05", 8, 1715, {"アイ"}, {}, {"pathetic"}}, {}, 9},
        {{"挨", "6328", "1-16-07", 8, 0, {"アイ"}, {}, {"push open"}}, {}, 10},
        {{"曖", "66d6", "1-59-03", 8, 2400, {"アイ"}, {}, {"not clear"}}, {}, 10},
        {{"握", "63e1", "1-16-14", 8, 1003, {"アク"}, {}, {"grip"}}, {}, 8},
        {{"扱", "6271", "1-16-23", 8, 1288, {"あつか.う"}, {}, {"handle"}}, {}, 8},
        {{"宛", "5b9b", "1-16-24", 8, 500, {"エン"}, {}, {"address"}}, {}, 7},
        {{"嵐", "5d50", "1-45-81", 8, 900, {"ラン"}, {}, {"storm"}}, {}, 7},
        // Outside the list.
        {{"亙", "4e99", "1-48-30", 0, 1500, {"コウ"}, {}, {"span"}}, {}, 11},
        {{"丑", "4e11", "1-17-15", 9, 2200, {"チュウ"}, {}, {"sign of the ox"}}, {}, 12},
        {{"丞", "4e1e", "1-30-71", 0, 2300, {"ジョウ"}, {}, {"help"}}, {}, 13},
        {{"乃", "4e43", "1-39-21", 0, 2350, {"ナイ"}, {}, {"from"}}, {5, 1}, 12},
        {{"之", "4e4b", "1-39-23", 0, 0, {"シ"}, {}, {"of"}}, {9, 2}, 14},
        {{"乎", "4e4e", "1-48-23", 0, 0, {"コ"}, {}, {"question"}}, {4, 1}, 15},
        {{"亘", "4e98", "1-47-43", 9, 0, {"コウ"}, {}, {"span"}}, {1, 0}, 16},
        {{"亥", "4ea5", "1-16-71", 9, 0, {"ガイ"}, {}, {"sign of the hog"}}, {}, 17},
        // Forms: a Jinmeiyou variant of a grade-1 kanji, a JIS form of group 11.
        {{"壹", "58f9", "1-52-66", 10, 0, {"イチ"}, {}, {"one"}, {{"jis208", "1-16-76"}}}, {}, 31},
        {{"亘2", "2000b", "1-48-31", 0, 0, {"コウ"}, {}, {}, {{"ucs", "4E99"}}}, {}, 41},
        {{"亠", "4ea0", "1-48-19", 0, 0, {"トウ"}, {}, {"lid radical (no. 8)"}, {}, true}, {}, 55},
        {{"乖", "4e56", "1-48-21", 0, 0, {"カイ"}, {}, {"perversity"}}, {35, 0}, 18},
        {{"乘", "4e58", "1-48-22", 0, 0, {"ジョウ"}, {}, {"ride"}}, {15, 0}, 19},
        {{"亂", "4e82", "1-48-26", 0, 0, {"ラン"}, {}, {"war"}}, {8, 0}, 20},
        {{"亊", "4e8a", "1-48-27", 0, 0, {"ジ"}, {}, {"matter"}}, {5, 0}, 21},
        // Not worth an entry.
        {{"亍", "4e8d", "1-48-28", 0, 0, {"チョク"}, {}, {"step"}}, {4, 0}, 0},
        {{"亟", "4e9f", "1-48-29", 0, 0, {"キョク"}, {}, {}}, {30, 3}, 0},
        {{"丂", "4e02", "", 0, 0, {"コウ"}, {}, {"obstacle"}}, {30, 0}, 0},
    };
    // Two lists in step: AssignUtilityGroups takes the use of entry i from use[i], so both are
    // filled in the same loop.
    std::vector<XmlKanji> xml;
    std::vector<KanjiWordUse> use;
    for (const Case& c : cases) {
        xml.push_back(c.k);
        use.push_back(c.use);
    }
    const Kanjidic2File file = ParseKanjidic2(xmlOf(xml), nullptr);
    // Has to stop the test on a mismatch, because the loop below indexes the groups by case; a
    // character lost in parsing would also shift the kanji after it against their use figures.
    ASSERT_EQ(file.entries.size(), cases.size());
    const std::vector<int> groups = AssignUtilityGroups(file, use);
    // In the Jouyou rows of grade 8 the order by rank is 500, 900, 1003, 1288, 1509, 1715, 2400
    // and then 挨 without a rank. Two to a level, that gives 7, 7, 8, 8, 9, 9, 10, 10. Adding or
    // removing such a row moves the borders and changes the expected group of others.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(groups[i], cases[i].group) << cases[i].k.literal;
    // The forms know the kanji they belong to.
    const std::vector<int> targets = VariantTargets(file, groups);
    // Targets count from 1, with 0 for a kanji that is no form of another. 壹 is entry 18 and
    // points to 一, entry 0, hence 1.
    EXPECT_EQ(targets[18], 1);   // 壹 -> 一
    // Entry 19 names its target by ucs 4E99 while 亙, entry 10, carries 4e99, so the match must
    // ignore the case of the hex digits.
    EXPECT_EQ(targets[19], 11);  // -> 亙
    EXPECT_EQ(targets[0], 0);
}

// Checks the fields that the later steps take from the import. The kun list has the same reading
// with different dashes on purpose, since the importer must keep such repeats and leave their
// removal to KunFormsOf.
TEST(KanjiEntryGroups, ImportKeepsGradeFrequencyVariantsAndDashes) {
    const Kanjidic2File file = ParseKanjidic2(
        xmlOf({{"方", "65b9", "1-42-93", 2, 70, {"ホウ"}, {"かた", "-かた", "-がた", "お-", "-かた-"}, {"direction"},
                {{"jis212", "1-21-64"}, {"ucs", "53F1"}}}}),
        nullptr);
    ASSERT_EQ(file.entries.size(), 1u);
    const Kanjidic2Entry& e = file.entries[0];
    EXPECT_EQ(e.grade, 2);
    EXPECT_EQ(e.frequency, 70);
    EXPECT_EQ(e.jis208, u("1-42-93"));
    ASSERT_EQ(e.variants.size(), 2u);
    // The type is kept beside the value because the value alone does not say which coding it uses;
    // 1-21-64 could be read in more than one JIS set.
    EXPECT_EQ(e.variants[1].type, u("ucs"));
    EXPECT_EQ(e.variants[1].value, u("53F1"));
    EXPECT_EQ(e.kunNotations, (QStringList{u("kata"), u("kata"), u("gata"), u("o"), u("kata")}));
    // The dashes become bits: 1 for one in front, 2 for one behind, 3 for both. The notation loses
    // them, so -かた and -かた- both read kata, and this list, parallel to kunNotations, is what tells
    // them apart.
    EXPECT_EQ(e.kunDashes, (std::vector<int>{0, 1, 1, 2, 3}));
}

// ------------------------------------------------------------ kun readings

TEST(KanjiEntryKuns, DuplicatesGoAndDashFormsStayApart) {
    Kanjidic2Entry e;
    // Three parallel lists describe five kuns. The third repeats the first in reading, stem and
    // dashes and so goes; the second has the same letters but a dash behind, and stays.
    e.kunNotations = {u("oya"), u("oya"), u("oya"), u("shitashii"), u("kata")};
    e.kunStems = {0, 0, 0, 5, 0};
    e.kunDashes = {0, 2, 0, 0, 1};
    const QList<KunForm> kuns = KunFormsOf(e);
    ASSERT_EQ(kuns.size(), 4);
    // The stem length counts letters of the romanised notation: 5 cuts shitashii into shita and
    // shii. A stem of 0 means that there is no okurigana.
    EXPECT_EQ(kuns[2].okurigana, u("shii"));
    EXPECT_EQ(kuns[3].dashes, 1);
    const QString column = KunyomiColumn(kuns);
    // The column starts with one stem digit per kun, here 0, 0, 5 and 0. The notations follow,
    // each closed by a star, and a dash form has an extra field after its notation: -3 for the
    // dash after the three letters of oya, -0 for the one before kata.
    EXPECT_EQ(column, u("0050*oya*oya*-3*shitashii*kata*-0*"));

    // What the entry shows: four different readings.
    KanjiRowColumns row;
    row.Kunyomi = column;
    // In front of the bar stands one translation per kun, divided by slashes, and behind it the
    // meanings. Four kuns without translations therefore need three slashes.
    row.MeaningsColumn = u("///|parent");
    const DecodedKanji d = InitialDecoding(row, DecodeOptions());
    ASSERT_FALSE(d.DataError) << d.ErrorText.toStdString();
    EXPECT_EQ(d.kunCount(), 4);
    // The decoder's arrays count from 1, so element 1 is the first kun.
    EXPECT_EQ(d.KunArray[1], u("oya"));
    EXPECT_EQ(d.KunArray[2], u("oya-"));
    EXPECT_EQ(d.KunArray[3], u("shita.shii"));
    EXPECT_EQ(d.KunArray[4], u("-kata"));
    EXPECT_EQ(d.MeaningArray[1], u("parent"));
    EXPECT_TRUE(d.MeaningArray[2].isEmpty());
}

// Readings are compared by sound: di is taken as ji, so the pair leaves one ji. The repeated ni
// and the empty reading go too, and the order of first appearance is kept.
TEST(KanjiEntryKuns, OnReadingsThatSoundAlikeStandOnce) {
    Kanjidic2Entry e;
    e.onNotations = {u("di"), u("ji"), u("ni"), u("ni"), u("")};
    EXPECT_EQ(OnReadingsOf(e), (QStringList{u("ji"), u("ni")}));
    EXPECT_EQ(OnyomiColumn(OnReadingsOf(e)), u("ji*,*ni*"));
    // The same rule inside a longer word: hanadi and hanaji differ in spelling and not in sound,
    // so they make one kun.
    e.kunNotations = {u("hanadi"), u("hanaji")};
    e.kunStems = {0, 0};
    EXPECT_EQ(KunFormsOf(e).size(), 1);
}

TEST(KanjiEntryTexts, WordMeaningsBecomePlainSenses) {
    QChar verb;
    // One string with several kinds of markup. The grammar label goes, as do the codes before and
    // after the second gloss, and the last part, with nothing but a label, makes no sense of its
    // own. The first sense also shows a limit: it keeps three of its four glosses and drops "to
    // stay home".
    const QStringList senses = WordMeaningSenses(
        u("&(v5m, vi) to rest; to be absent; to take a day off; to stay home&*1,*2@2to go to bed^#^012345&(n)^#"),
        &verb);
    EXPECT_EQ(senses, (QStringList{u("to rest; to be absent; to take a day off"), u("to go to bed")}));
    // The verb mark is a character taken from the grammar label: i for vi alone, and 2 when vt and
    // vi both stand there, as in the next case.
    EXPECT_EQ(verb, QLatin1Char('i'));
    EXPECT_EQ(WordMeaningSenses(u("(v1, vt, vi) to stop")), QStringList{u("to stop")});
    WordMeaningSenses(u("(v1, vt, vi) to stop"), &verb);
    EXPECT_EQ(verb, QLatin1Char('2'));
    // The variable still holds 2 from the call before, so this also checks that a gloss without a
    // label clears the result.
    WordMeaningSenses(u("holiday"), &verb);
    EXPECT_TRUE(verb.isNull());
    // Senses numbered inside one gloss.
    EXPECT_EQ(WordMeaningSenses(u("(n) (1) ранг, звание, (2) настолько, в такой степени")),
              (QStringList{u("ранг, звание"), u("настолько, в такой степени")}));
    // A number in brackets divides senses even when the first sense has no number. The comma left
    // in front of the number goes with it.
    EXPECT_EQ(WordMeaningSenses(u("любимый, (2) жалкий")), (QStringList{u("любимый"), u("жалкий")}));
    // A bracket that merely begins with a digit is no sense number: after the 1 comes a slash, not
    // the closing bracket, so the text stays whole.
    EXPECT_EQ(WordMeaningSenses(u("second (1/60 minute)")), QStringList{u("second (1/60 minute)")});
}

TEST(KanjiEntryTexts, MarkupInMeaningsBecomesLookAlikes) {
    // Characters with a meaning in the coded columns, such as the slash between meanings or the
    // bar before them, are replaced by similar ones, so that text cannot be read back as
    // structure. In the first case an invisible word joiner, U+2060, also comes between the
    // bracket and the digit; the escape takes exactly four hex digits, so the 1 after it is text.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"second (1/60 minute)", "second (\u20601∕60 minute)"},
        {"a*b|c&d#e@f", "a∗b¦c＆d＃e＠f"},
        // A power keeps its exponent; stars elsewhere stay look-alikes.
        {"10**24", "10²⁴"},
        {"hundred million, 10**8 or 1*2", "hundred million, 10⁸ or 1∗2"},
        {"a**b 10** 5", "a∗∗b 10∗∗ 5"},
        {"C++ {x} [y] <z> =w $v ^u ~t _s", "C＋＋ ｛x｝ ［y］ ‹z› ＝w ＄v ＾u 〜t ＿s"},
        {"say \"hi\"!", "say “hi”！"},
        {"o''clock's", "o’’clock’s"},
        {"  dealer (cards)  ", "dealer (cards)"},
    };
    for (const auto& c : cases) EXPECT_EQ(KanjiColumnText(u(c.in)), u(c.out)) << c.in;

    // A nick is the first gloss, cut at a comma or semicolon, without its comments, field label or
    // leading hyphen. A long gloss ends at a word boundary, as with "kettle lid radical". A text
    // that is nothing but a comment is kept, since otherwise no nick would be left.
    const struct {
        const char* in;
        const char* nick;
    } nicks[] = {
        {"rest", "rest"},
        {"day off, holiday", "day off"},
        {"dealer (cards)", "dealer"},
        {"-ous; -ish", "ous"},
        {"kettle lid radical number eight of the table", "kettle lid radical"},
        {"star*shape", "star∗shape"},
        {"(water) divining equipment", "divining equipment"},
        {"(used phonetically)", "(used phonetically)"},
        {" (о времени) поздний, запоздалый", "поздний"},
        {"［mathematics］ шар, сфера", "шар"},
        {"[food term] sushi (rice, fish)", "sushi"},
    };
    for (const auto& c : nicks) EXPECT_EQ(NickFromMeaning(u(c.in)), u(c.nick)) << c.in;
}

TEST(KanjiEntryTexts, TheRussianNickComesFromRussianTextOnly) {
    // The order tried is: the kanji's own Russian meanings, then the translation of a kun whose
    // utility digit is 1, then the first kun with Russian text. With digits 21 the second kun wins
    // over the first. With 120 the first kun is the common one but has no Russian, so the second
    // is taken.
    const struct {
        const char* what;
        std::vector<const char*> russianMeanings;
        std::vector<const char*> kunRussian;  // one per kun, "" for none
        const char* kunUtility;
        const char* nick;  // "" for none: the English nick stands in
    } cases[] = {
        {"own Russian meaning first", {"Один; единица"}, {"&отдыхать&спать"}, "1", "Один"},
        {"a meaning without Cyrillic is passed over", {"OK", "хорошо, ладно"}, {}, "", "хорошо"},
        {"no meaning: the kun translation's first sense", {}, {"&темный, мрачный&плохо осведомленный"}, "1", "темный"},
        {"a common word's kun before an earlier one", {}, {"ненавистный", "плохой, скверный"}, "21", "плохой"},
        {"no common kun with Russian: the first with it", {}, {"", "встречать; видеться", "тянуть"}, "120",
         "встречать"},
        {"an English fallback translation is no Russian", {}, {"to be reflected; to harmonize"}, "1", ""},
        {"a leading comment is dropped", {}, {"(о времени) поздний"}, "1", "поздний"},
        {"a comment alone names nothing Russian", {}, {"(kokuji)"}, "1", ""},
        {"a number is passed over for the Russian gloss", {"100,000,000, сто миллионов"}, {}, "", "сто миллионов"},
        {"a comma inside a comment divides nothing", {"(напр., рис) пища; еда"}, {}, "", "пища"},
        {"a field label goes", {"［buddhist term］ дзен"}, {}, "", "дзен"},
        {"no Russian at all", {}, {"", ""}, "11", ""},
    };
    for (const auto& c : cases) {
        // A fresh source for each case, because the lists are appended to and would otherwise
        // carry texts over from the case before.
        KanjiEntrySource s;
        for (const char* m : c.russianMeanings) s.russianMeanings << u(m);
        for (const char* k : c.kunRussian) s.kunTranslationsRussian << u(k);
        s.kunUtility = u(c.kunUtility);
        EXPECT_EQ(RussianNickOf(s), u(c.nick)) << c.what;
    }

    // The columns: the English nick stands in only without Russian text.
    KanjiEntrySource s;
    // The same source is encoded twice. First the Russian kun translation is empty, and RusNick
    // falls back to the English nick; then it is filled, and RusNick changes while Nick stays.
    s.meanings = QStringList{u("reflect"), u("reflection")};
    s.kunTranslations = QStringList{u("to be reflected")};
    s.kunTranslationsRussian = QStringList{u("")};
    s.kunUtility = u("1");
    EXPECT_EQ(EncodeKanjiEntry(s).RusNick, u("reflect"));
    s.kunTranslationsRussian = QStringList{u("отражаться")};
    const KanjiEntryColumns c = EncodeKanjiEntry(s);
    EXPECT_EQ(c.Nick, u("reflect"));
    EXPECT_EQ(c.RusNick, u("отражаться"));
}

// The Russian edition marks an English kun translation and an English
// meaning as the word list marks an English meaning; Russian ones and the
// English edition's stay.
TEST(KanjiEntryTexts, EnglishKunTranslationsCarryTheEnglishLabelInRussian) {
    // The kun translations and the meanings are labelled independently, so a Russian kun can stand
    // beside a labelled English meaning. The label comes before the first ampersand of a text
    // divided into senses, without a space, and before a plain text with one. An empty translation
    // gets no label.
    const struct {
        const char* english;
        const char* russian;
        const char* russianColumn;
        const char* russianMeaning = "";
    } cases[] = {
        {"to be rested", "", "#англ.# to be rested|#англ.# rest"},
        {"&to rest&to be absent", "", "#англ.#&to rest&to be absent|#англ.# rest"},
        {"to be rested", "отдыхать", "отдыхать|#англ.# rest"},
        {"", "", "|#англ.# rest"},
        {"to be rested", "отдыхать", "отдыхать|отдых", "отдых"},
    };
    for (const auto& c : cases) {
        KanjiEntrySource s;
        KunForm yasumu;
        yasumu.notation = u("yasumu");
        // Four letters, yasu, are written by the kanji; the rest, mu, is the okurigana and has to
        // agree with this number.
        yasumu.stem = 4;
        yasumu.okurigana = u("mu");
        s.kuns << yasumu;
        s.meanings = QStringList{u("rest")};
        s.kunTranslations = QStringList{u(c.english)};
        s.kunTranslationsRussian = QStringList{u(c.russian)};
        if (*c.russianMeaning) s.russianMeanings = QStringList{u(c.russianMeaning)};
        s.kunUtility = u("1");
        const KanjiEntryColumns col = EncodeKanjiEntry(s);
        EXPECT_EQ(col.Russian, u(c.russianColumn)) << c.english;
        // The English column is built from the same source but takes no label, whatever the
        // Russian side holds.
        EXPECT_EQ(col.Meanings, u(c.english) + u("|rest")) << c.english;
    }
}

// Slots count from 1 in the order of the meanings. A gloss need not repeat a meaning exactly:
// "retirement" fits "retire" and "resting" fits "rest". One that fits nothing, or is empty, goes
// to slot 1, so no compound is left without a place.
TEST(KanjiEntryTexts, CompoundsGoUnderTheMeaningTheyFit) {
    const QStringList meanings = {u("rest"), u("day off"), u("retire"), u("sleep")};
    const struct {
        const char* gloss;
        int slot;
    } cases[] = {
        {"holiday; day off", 2},
        {"retirement from office", 3},
        {"resting; break", 1},
        {"sleeping quarters", 4},
        {"vacation", 1},
        {"", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(MeaningSlotOf(meanings, u(c.gloss)), c.slot) << c.gloss;
}

// ------------------------------------------------------------ the whole step

class KanjiEntriesBuild : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        master.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("master.db"))});
        master.connect(true);
        // The tables must exist before the first call of word(). The kanji numbers in the words
        // below are positions in the file that a test passes to seed(), counted from 1, and a zero
        // fills an unused place.
        CreateMasterTables(master);
        // The words the EDICT import would leave in the master.
        word(10, {2, 0, 0, 0}, u("1mu"), u("yasumu"),
             u("&(v5m, vi) to rest; to be absent&to go to bed"), u("&отдыхать&ложиться спать"), true);
        word(11, {2, 0, 0, 0}, u("1maru"), u("yasumaru"), u("(v5r, vi) to be rested"), u(""), false);
        word(12, {2, 0, 0, 0}, u(""), u("kyu:"), u("(n) rest"), u(""), true);
        // 一 written alone has Russian glosses: they become its Russian meanings.
        word(13, {1, 0, 0, 0}, u(""), u("ichi"), u("(num) one"), u("Один; единица"), true);
        // Compounds with 休 (kanji 2), in an order that is not the expected one.
        word(20, {2, 3, 0, 0}, u(""), u("kyu:jitsu"), u("(n) holiday; day off"), u(""), false);
        // A common word with a higher number than the uncommon 20 before it. The tests expect 21
        // in front of 20, which shows that use goes before word number.
        word(21, {2, 1, 0, 0}, u(""), u("kyu:ka"), u("(n) holiday; day off; furlough"), u(""), true);
        word(22, {1, 2, 0, 0}, u(""), u("ikkyu:"), u("(n) a short rest"), u(""), true);
        word(23, {1, 2, 3, 0}, u(""), u("x"), u("(n) three-kanji rest"), u(""), true);
        // Twelve equal words are more than the ten places for compounds, so these force a choice.
        // They differ in number alone, and the lower numbers come first.
        for (int w = 30; w < 42; ++w)
            word(w, {2, 3, 0, 0}, u(""), u("x"), u("(n) retirement"), u(""), false);
        word(50, {2, 0, 0, 0}, u("1mi"), u("yasumi"), u("(n) rest; vacation"), u(""), true);
        word(51, {1, 0, 0, 0}, u("1tsu"), u("hitotsu"), u("(n, suf) one thing"), u(""), true);
    }

    // Adds one row to the master's word table. Quality is fixed at 2 in the statement, and common
    // becomes Utility 1 or 0, from which the common kuns and the order of the compounds follow.
    void word(qint64 n, std::array<int, 4> k, const QString& kana, const QString& reading, const QString& meaning,
              const QString& russian, bool common) {
        db::Statement st(master, u("Insert into Tango (Nomer,K1,K2,K3,K4,Kana,Reading,Meaning,Russian,Quality,Utility) "
                                   "values (?,?,?,?,?,?,?,?,?,2,?)"));
        st.bind(1, n);
        // Parameters 2 to 5 are K1 to K4. The text columns start at 6, so a change in the number
        // of kanji columns would move the bindings below as well.
        for (int i = 0; i < 4; ++i) st.bind(2 + i, k[size_t(i)]);
        st.bind(6, kana).bind(7, reading).bind(8, meaning).bind(9, russian).bind(10, common ? 1 : 0);
        st.run();
    }

    // Master rows seeded as the maker seeds them, one per entry of the file.
    void seed(const Kanjidic2File& file) {
        // One transaction for the whole file: SQLite would otherwise commit each insert by itself,
        // which is slow for the test with 5526 rows.
        db::Transaction tx(master);
        // Utility starts at 60 so that a row the builder passes over can be recognised afterwards.
        db::Statement ins(master, u("Insert into Kanji (Nomer,Uncd,Str,Utility,FrOfUse,StrZ) values (?,?,6,60,0,0)"));
        for (size_t i = 0; i < file.entries.size(); ++i) {
            // A prepared SQLite statement that has run must be reset before it accepts new values.
            ins.reset();
            ins.bind(1, int(i + 1)).bind(2, file.entries[i].codePoint).run();
        }
        tx.commit();
    }

    // The column name is joined into the statement because SQL parameters can stand for values,
    // not for names. A missing row gives a null string, which Qt compares as equal to an empty
    // one, so an empty result alone does not prove that the row exists.
    QString masterText(int nomer, const char* column) {
        db::Cursor c(master, u("Select ") + u(column) + u(" from Kanji where Nomer=?"), {nomer});
        return c.isEmpty() ? QString() : c.field(0).asString();
    }

    // The edition row of a kanji after the Kanji builder, decoded as the entry decodes it.
    DecodedKanji decodedAfterBuild(bool velmora, int nomer, QString* nick = nullptr, bool concise = false) {
        db::Connection edition;
        edition.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(velmora ? u("v.db") : u("z.db"))});
        edition.connect(true);
        // The word numbers of the edition, as JWords gives them.
        if (!master.tableExists(u("JWords"))) {
            master.exec(u("Create table JWords (Nomer integer primary key, NewNomer integer)"));
            master.exec(u("Insert into JWords select Nomer, Nomer + 1000 from Tango"));
        }
        // RussianData is a program-wide variable, so it is set for the builder, set again for the
        // decoder, and put back both times; left changed, it would affect the tests that run
        // afterwards.
        const bool savedData = RussianData;
        RussianData = velmora;
        BuildContext ctx;
        ctx.master = &master;
        ctx.edition = &edition;
        ctx.target = velmora ? Edition::Velmora : Edition::Zorvane;
        RuzezazToKanji(ctx);
        RussianData = savedData;
        EXPECT_TRUE(ctx.messages.isEmpty()) << ctx.messages.join(u("; ")).toStdString();

        db::Statement st(edition, u("Select * from Kanji where Nomer=?"));
        st.bind(1, nomer);
        EXPECT_TRUE(st.step());
        // A column that the edition does not have reads as empty, just like a null one, so the
        // same code serves both editions.
        auto col = [&](const char* name) {
            const int i = st.columnIndex(u(name));
            return i < 0 || st.isNull(i) ? QString() : st.columnText(i);
        };
        KanjiRowColumns row;
        row.Compounds = col("Compounds");
        row.Kunyomi = col("Kunyomi");
        // The decoder knows one meanings column; the edition decides which of the two stored ones
        // it gets.
        row.MeaningsColumn = col(velmora ? "Russian" : "Meanings");
        row.UC = col("UC");
        row.Yo = col("Yo");
        row.Nick = col("Nick");
        row.RusNick = col("RusNick");
        row.UCN = col("UCN");
        row.KunUtility = col("KunUtility");
        row.Concise = col("Concise");
        DecodeOptions o;
        o.ConciseFormatIsSet = concise;
        o.RussianEdition = velmora;
        o.RussianData = velmora;
        RussianData = velmora;  // the capitals come back only with Russian data
        DecodedKanji d = InitialDecoding(row, o);
        // The Russian nick is put together from RusNick and the capital positions in UCN, and this
        // must happen before the global is put back below.
        if (nick) *nick = velmora ? CapitalizeAtPositions(row.RusNick, row.UCN) : row.Nick;
        RussianData = savedData;
        return d;
    }

    // Declared before the connection on purpose: members are destroyed in reverse order, so the
    // connection goes first and then the directory with its database file.
    QTemporaryDir dir;
    db::Connection master;
};

// A meaning that only a less common word fits keeps that word: the twelve
// commoner "retirement" words do not push "sleep" out of the ten compounds.
TEST_F(KanjiEntriesBuild, EveryMeaningThatAWordFitsKeepsOneCompound) {
    word(60, {2, 3, 0, 0}, u(""), u("x"), u("(n) sleeping quarters"), u(""), false);
    const Kanjidic2File file = ParseKanjidic2(
        xmlOf({{"一", "4e00", "1-16-76", 1, 2, {"イチ"}, {"ひと.つ"}, {"one"}},
               {"休", "4f11", "1-21-57", 1, 642, {"キュウ"}, {"やす.む"}, {"rest", "day off", "retire", "sleep"}},
               {"日", "65e5", "1-38-92", 1, 1, {"ニチ"}, {"ひ"}, {"day"}}}),
        nullptr);
    seed(file);
    KanjiEntriesReport report;
    BuildKanjiEntries(master, file, report);
    const QStringList items = masterText(2, "Compounds").split(u(","));
    ASSERT_EQ(items.size(), 10);
    // An item is the meaning slot, a colon and the word's number in the master. The words written
    // with 休 alone, such as 10 and 50, are not among the compounds.
    EXPECT_EQ(items.mid(0, 4), (QStringList{u("1:22"), u("1:23"), u("2:21"), u("2:20")}));
    // The four words of slots 1 and 2 and the one of slot 4 leave five of the ten places, so seven
    // of the twelve "retirement" words drop out.
    EXPECT_EQ(items.filter(QRegularExpression(u("^3:"))).size(), 5);
    EXPECT_EQ(items.last(), u("4:60"));
}

// Follows repeated readings, dash forms, verb marks, compounds and nicks through the whole chain,
// first in the master row and then in both decoded editions. The repeated キュウ and やす.む in the
// input must not survive as second readings.
TEST_F(KanjiEntriesBuild, ColumnsReadBackThroughTheBuilderAndTheDecoder) {
    const Kanjidic2File file = ParseKanjidic2(
        xmlOf({{"一", "4e00", "1-16-76", 1, 2, {"イチ", "イツ"}, {"ひと-", "ひと.つ", "-ひと.つ"}, {"one"}},
               {"休", "4f11", "1-21-57", 1, 642, {"キュウ", "キュウ"}, {"やす.む", "やす.まる", "やす.める", "やす.む"},
                {"rest", "day off", "retire", "sleep"}},
               {"日", "65e5", "1-38-92", 1, 1, {"ニチ"}, {"ひ"}, {"day"}}}),
        nullptr);
    seed(file);
    KanjiEntriesReport report;
    BuildKanjiEntries(master, file, report);
    EXPECT_EQ(report.edited, 3);
    EXPECT_EQ(report.perGroup[1], 3);

    // The master row: each reading once, the common kun marked.
    EXPECT_EQ(masterText(2, "Onyomi"), u("kyu:"));
    // Three stems of four letters, then the notations. Vi follows the first two because words 10
    // and 11 carry vi in their labels; no word is written for yasumeru, so it has no mark.
    EXPECT_EQ(masterText(2, "Kunyomi"), u("444*yasumu*Vi*yasumaru*Vi*yasumeru*"));
    // One digit per kun: 1 when its word is common, 2 when it has a word that is not, 0 when it
    // has none. These are words 10 and 11 for the first two kuns and nothing for yasumeru.
    EXPECT_EQ(masterText(2, "KunUtility"), u("120"));
    EXPECT_EQ(masterText(2, "Nick"), u("rest"));
    // Compounds: the common two-kanji words first, then the three-kanji one,
    // then the rest up to ten; each under the meaning it fits.
    const QStringList items = masterText(2, "Compounds").split(u(","));
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items.mid(0, 4), (QStringList{u("1:22"), u("1:23"), u("2:21"), u("2:20")}));
    // After the compounds above come the uncommon "retirement" words, the lowest number first.
    EXPECT_EQ(items[4], u("3:30"));

    for (const bool velmora : {false, true}) {
        SCOPED_TRACE(velmora ? "velmora" : "zorvane");
        QString nick;
        const DecodedKanji d = decodedAfterBuild(velmora, 2, &nick);
        ASSERT_FALSE(d.DataError) << d.ErrorText.toStdString();
        EXPECT_EQ(d.kunCount(), 3);
        EXPECT_EQ(d.KunArray[1], u("yasu.mu_vi"));
        EXPECT_EQ(d.KunArray[3], u("yasu.meru"));
        // The decoded kun is itself a small format: the dot starts the okurigana and the
        // underscore the verb mark.
        const KunHeader h = ParseKunHeader(d.KunArray[1], 2);
        EXPECT_EQ(h.OkuriganaKana, u("mu"));
        EXPECT_EQ(h.VerbMark, u("vi"));
        // The decoder gives a digit beyond the last kun too, so "120" reads back with a further
        // zero.
        EXPECT_EQ(d.KunUtilityString.left(4), u("1200"));
        if (velmora) {
            EXPECT_EQ(d.KunTranslationArray[1], u("&отдыхать&ложиться спать"));
            // No Russian for the second kun: the English one, labelled as English.
            EXPECT_EQ(d.KunTranslationArray[2], u("#англ.# to be rested"));
        } else {
            // The ampersands stand here because word 10 has two senses; the grammar label is gone,
            // as the verb mark now belongs to the kun.
            EXPECT_EQ(d.KunTranslationArray[1], u("&to rest; to be absent&to go to bed"));
        }
        // No Russian word of 休 alone: both editions show the English meanings
        // (the Russian one marked as English), but the Russian nick comes from
        // the Russian translation of its kun.
        const QString english = velmora ? u("#англ.# ") : QString();
        EXPECT_EQ(d.MeaningArray[1], english + u("rest"));
        EXPECT_EQ(d.MeaningArray[4], english + u("sleep"));
        EXPECT_TRUE(d.MeaningArray[5].isEmpty());
        EXPECT_EQ(nick, velmora ? u("отдыхать") : u("rest"));
        // The slot stays in front of each number, although the array index already gives the
        // meaning.
        EXPECT_EQ(d.CompoundArray[1], u("1:1022,1:1023"));
        EXPECT_EQ(d.CompoundArray[2], u("2:1021,2:1020"));
        EXPECT_TRUE(d.CompoundArray[3].startsWith(u("3:1030,3:1031")));
    }

    // 一: Russian meanings from its word, capitals kept; its compounds can
    // then be placed against no meaning and all stand under the first.
    QString nick;
    const DecodedKanji oneRu = decodedAfterBuild(true, 1, &nick);
    ASSERT_FALSE(oneRu.DataError);
    // The decoded text has two spaces after the semicolon where word 13 has one, so compare with
    // the decoded form and not with the gloss.
    EXPECT_EQ(oneRu.MeaningArray[1], u("Один;  единица"));
    EXPECT_TRUE(oneRu.MeaningArray[2].isEmpty());
    EXPECT_EQ(nick, u("Один"));
    EXPECT_EQ(oneRu.CompoundArray[1], u("1:1021,1:1022,1:1023"));

    // The prefix form of 一 stays apart from ひと.つ; the decoded texts differ.
    const DecodedKanji one = decodedAfterBuild(false, 1, &nick);
    EXPECT_EQ(one.KunArray[1], u("hito-"));
    EXPECT_EQ(one.KunArray[2], u("hito.tsu"));
    EXPECT_EQ(one.KunArray[3], u("-hito.tsu"));
    // The suffix form's word is the plain form's: translated once.
    EXPECT_EQ(one.KunTranslationArray[2], u("one thing"));
    EXPECT_TRUE(one.KunTranslationArray[3].isEmpty());
    // The common word hitotsu belongs to the second kun, and the suffix form gets 0 although it
    // has the same letters, in step with its missing translation.
    EXPECT_EQ(one.KunUtilityString.left(3), u("010"));
    EXPECT_EQ(one.MeaningArray[1], u("one"));
    EXPECT_EQ(nick, u("one"));
}

TEST_F(KanjiEntriesBuild, NameReadingsAndLinksReadBackThroughTheBuilderAndTheDecoder) {
    // 国 and its old form 國; 嶋 a variant of the rarer 嶌, neither in the
    // Jouyou list; 乃 has name readings but no kun reading; 亍 has no entry.
    const std::vector<const char*> many = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
    const Kanjidic2File file = ParseKanjidic2(
        xmlOf({{"国", "56fd", "1-25-81", 2, 40, {"コク"}, {"くに"}, {"country"}, {{"jis208", "1-52-02"}}, false,
                {"くに", "こ", "くに", "ぢ", "じ"}},
               {"國", "570b", "1-52-02", 10, 0, {"コク"}, {"くに"}, {}, {{"jis208", "1-25-81"}}, false, {"こ"}},
               {"嶋", "5d8b", "1-52-62", 9, 0, {"トウ"}, {"しま"}, {"island"}, {{"jis208", "1-54-37"}}},
               {"嶌", "5d8c", "1-54-37", 0, 2200, {"トウ"}, {"しま"}, {"island"}},
               {"乃", "4e43", "1-39-21", 0, 1900, {"ナイ"}, {}, {"from"}, {{"jis208", "1-48-28"}}, false, many},
               {"亍", "4e8d", "1-48-28", 0, 0, {"チョク"}, {}, {}}}),
        nullptr);
    seed(file);
    KanjiEntriesReport report;
    BuildKanjiEntries(master, file, report);
    // 国, 國 and 乃 have name readings. The links come from two pairs, 国 with 國 and 嶋 with 嶌, so four
    // kanji have them.
    EXPECT_EQ(report.withNames, 3);
    EXPECT_EQ(report.withLinks, 4);

    for (const bool velmora : {false, true}) {
        SCOPED_TRACE(velmora ? "velmora" : "zorvane");
        const DecodedKanji kuni = decodedAfterBuild(velmora, 1);
        ASSERT_FALSE(kuni.DataError) << kuni.ErrorText.toStdString();
        // Each name reading once; ぢ and じ sound alike.
        EXPECT_EQ(kuni.ReadingsInNames[1].count(u(",")), 2) << kuni.ReadingsInNames[1].toStdString();
        EXPECT_TRUE(kuni.ReadingsInNames[2].isEmpty());
        // The kun and its translation still stand where they stood.
        EXPECT_EQ(kuni.kunCount(), 1);
        EXPECT_FALSE(kuni.MeaningArray[1].isEmpty());
        // 国 shows its old form; 國 says whose old form it is.
        EXPECT_EQ(kuni.SilverLinks[1], u("00002"));
        EXPECT_TRUE(kuni.BigBlueLinks[1].isEmpty());
        const DecodedKanji old = decodedAfterBuild(velmora, 2);
        ASSERT_FALSE(old.DataError) << old.ErrorText.toStdString();
        EXPECT_EQ(old.BigBlueLinks[1], u("00001"));
        EXPECT_TRUE(old.SilverLinks[1].isEmpty());
        EXPECT_FALSE(old.MeaningArray[1].isEmpty());  // the meanings of the kanji it is a form of

        // Outside the list the commoner form is the main one.
        EXPECT_EQ(decodedAfterBuild(velmora, 4).SilverLinks[1], u("30003"));
        EXPECT_EQ(decodedAfterBuild(velmora, 3).BigBlueLinks[1], u("40004"));

        // No kun readings: the names alone; more than eight go on as "also".
        const DecodedKanji no = decodedAfterBuild(velmora, 5);
        ASSERT_FALSE(no.DataError) << no.ErrorText.toStdString();
        EXPECT_EQ(no.kunCount(), 0);
        EXPECT_EQ(no.ReadingsInNames[1].count(u(",")), 7);
        EXPECT_EQ(no.ReadingsInNames[2].count(u(",")), 1);
        EXPECT_EQ(no.MeaningArray[1], (velmora ? u("#англ.# ") : QString()) + u("from"));
        // 亍 has no entry, so 乃 links to nothing.
        EXPECT_TRUE(no.SilverLinks[1].isEmpty());
        EXPECT_TRUE(no.BigBlueLinks[1].isEmpty());
    }
}

TEST(KanjiEntryLinks, AJouyouKanjiHasOneOldFormAndItsOtherFullFormsAreVariants) {
    // 宝 names both 寶 and 寳 as its variants; a Jouyou kanji shows one old
    // form, the fullest unless the name list allows another.
    const struct {
        std::vector<XmlKanji> kanji;
        std::vector<QStringList> links;
    } cases[] = {
        {{{"宝", "5b9d", "1-42-85", 6, 0, {}, {}, {"treasure"}, {{"jis208", "1-53-79"}, {"jis208", "1-53-80"}}, false, {}, 8},
          {"寶", "5bf6", "1-53-79", 0, 0, {}, {}, {}, {{"jis208", "1-42-85"}, {"jis208", "1-53-80"}}, false, {}, 20},
          {"寳", "5bf3", "1-53-80", 0, 0, {}, {}, {}, {{"jis208", "1-42-85"}, {"jis208", "1-53-79"}}, false, {}, 19}},
         {{u("*00002"), u("*30003")}, {u("*30003"), u("$00001")}, {u("$40001"), u("$40002")}}},
        // The name list's form wins over a fuller one.
        {{{"国", "56fd", "1-25-81", 2, 0, {}, {}, {"country"}, {{"jis208", "1-52-02"}, {"jis208", "1-52-03"}}, false, {}, 8},
          {"國", "570b", "1-52-02", 10, 0, {}, {}, {}, {{"jis208", "1-25-81"}}, false, {}, 11},
          {"圀", "5700", "1-52-03", 0, 0, {}, {}, {}, {{"jis208", "1-25-81"}}, false, {}, 12}},
         {{u("*00002"), u("*30003")}, {u("$00001")}, {u("$40001")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kanji[0].literal);
        const Kanjidic2File file = ParseKanjidic2(xmlOf(c.kanji), nullptr);
        // The groups are passed directly, so this test does not depend on AssignUtilityGroups: the
        // first kanji is in the Jouyou list, the other two are forms.
        const std::vector<QStringList> links = KanjiLinksOf(file, {6, 36, 36});
        ASSERT_EQ(links.size(), c.links.size());
        for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i], c.links[i]) << c.kanji[i].literal;
    }
}

TEST_F(KanjiEntriesBuild, AKatakanaKunWithoutAWordMakesNoRow) {
    // 粉's unit name デシメートル has no word to translate it; こな keeps its
    // row even without one, as every Japanese kun does.
    const Kanjidic2File file = ParseKanjidic2(
        xmlOf({{"粉", "7c89", "1-42-20", 5, 900, {"フン"}, {"デシメートル", "こ", "こな"}, {"flour"}}}), nullptr);
    seed(file);
    // 粉 is kanji 1 in this file, so the words that SetUp wrote for number 1 belong to it too. This
    // one adds the word for the kun こ.
    word(60, {1, 0, 0, 0}, u(""), u("ko"), u("(n) flour; powder"), u(""), true);
    KanjiEntriesReport report;
    BuildKanjiEntries(master, file, report);
    for (const bool velmora : {false, true}) {
        SCOPED_TRACE(velmora ? "velmora" : "zorvane");
        const DecodedKanji d = decodedAfterBuild(velmora, 1);
        ASSERT_FALSE(d.DataError) << d.ErrorText.toStdString();
        EXPECT_EQ(d.kunCount(), 2);
        // Checked in the master, so the katakana reading is dropped when the entry is made and not
        // hidden later by the decoder.
        EXPECT_FALSE(masterText(1, "Kunyomi").contains(u("deshimetoru"))) << masterText(1, "Kunyomi").toStdString();
        EXPECT_TRUE(masterText(1, "Kunyomi").contains(u("kona")));
    }
}

// The concise entry is a choice stored beside the full one. The same row is therefore decoded
// twice, with and without the option, and the shorter result is compared with the longer.
TEST_F(KanjiEntriesBuild, TheConciseEntryKeepsCommonKunsAndTheFirstMeaningsAndCompounds) {
    const Kanjidic2File file = ParseKanjidic2(
        xmlOf({{"一", "4e00", "1-16-76", 1, 2, {"イチ"}, {}, {"one"}},
               {"休", "4f11", "1-21-57", 1, 642, {"キュウ"}, {"やす.む", "やす.まる", "やす.める"},
                {"rest", "day off", "retire", "sleep"}, {}, false, {"やす"}}}),
        nullptr);
    seed(file);
    KanjiEntriesReport report;
    BuildKanjiEntries(master, file, report);
    EXPECT_EQ(report.withConcise, 2);
    // 休: its one common kun; meanings 1-3, the third with its first two of many compounds.
    EXPECT_EQ(masterText(2, "Concise"), u("1|123[12]"));
    // 一: no kun readings, so none to choose; its one meaning keeps two of its three compounds.
    EXPECT_EQ(masterText(1, "Concise"), u("|1[12]"));

    for (const bool velmora : {false, true}) {
        SCOPED_TRACE(velmora ? "velmora" : "zorvane");
        const DecodedKanji full = decodedAfterBuild(velmora, 2);
        const DecodedKanji d = decodedAfterBuild(velmora, 2, nullptr, true);
        ASSERT_FALSE(d.DataError) << d.ErrorText.toStdString();
        EXPECT_TRUE(d.ConciseFormat);
        EXPECT_EQ(full.kunCount(), 3);
        EXPECT_EQ(d.kunCount(), 1);
        EXPECT_EQ(d.KunArray[1], u("yasu.mu_vi"));
        EXPECT_EQ(d.MeaningArray[3], full.MeaningArray[3]);
        EXPECT_TRUE(d.MeaningArray[4].isEmpty());
        EXPECT_EQ(d.CompoundArray[1], full.CompoundArray[1]);
        // One comma means two compounds, in agreement with [12] in the column.
        EXPECT_EQ(d.CompoundArray[3].count(u(",")), 1);
        EXPECT_GT(full.CompoundArray[3].count(u(",")), 1);
        // Names are left out of the concise entry.
        EXPECT_TRUE(d.ConciseWithoutNames);
        EXPECT_FALSE(full.ConciseWithoutNames);
    }
}

TEST_F(KanjiEntriesBuild, ReservedRowsKeepTheirCompoundsAndUneditedRowsStayAsSeeded) {
    // Kanji 5526 holds the scope counts: its entry is written, its Compounds not.
    std::vector<XmlKanji> xml(5526, XmlKanji{"丂", "4e02", "", 0, 0, {"コウ"}});
    xml[1] = {"休", "4f11", "1-21-57", 1, 642, {"キュウ"}, {"やす.む"}, {"rest"}};
    // Index 5525 becomes row 5526, since seed() counts from 1.
    xml[5525] = {"休", "4f11", "1-21-57", 1, 642, {"キュウ"}, {"やす.む"}, {"rest"}};
    const Kanjidic2File file = ParseKanjidic2(xmlOf(xml), nullptr);
    seed(file);
    // Has to come after seed(), which makes the row, and before the build, which must leave this
    // column alone.
    master.exec(u("Update Kanji set Compounds='=1,2,3,' where Nomer=5526"));
    KanjiEntriesReport report;
    BuildKanjiEntries(master, file, report);
    EXPECT_EQ(report.edited, 2);
    EXPECT_EQ(masterText(5526, "Compounds"), u("=1,2,3,"));
    EXPECT_EQ(masterText(5526, "Nick"), u("rest"));
    EXPECT_FALSE(masterText(2, "Compounds").isEmpty());
    // Still the 60 from seed(): a kanji without an entry is not given a new group in the master
    // either.
    EXPECT_EQ(masterText(1, "Utility"), u("60"));
    EXPECT_TRUE(masterText(1, "Nick").isEmpty());
}

TEST_F(KanjiEntriesBuild, WithoutWordsTheEntriesStillHaveReadingsAndMeanings) {
    // Clears the words that SetUp wrote, so readings and meanings must come from the dictionary
    // file alone.
    master.exec(u("Delete from Tango"));
    const Kanjidic2File file = ParseKanjidic2(
        xmlOf({{"休", "4f11", "1-21-57", 1, 642, {"キュウ"}, {"やす.む"}, {"rest", "day off"}}}), nullptr);
    seed(file);
    KanjiEntriesReport report;
    BuildKanjiEntries(master, file, report);
    EXPECT_EQ(report.words, 0);
    EXPECT_EQ(masterText(1, "Compounds"), QString());
    // One kun without a translation leaves nothing in front of the bar; the two meanings behind it
    // are divided by a slash.
    EXPECT_EQ(masterText(1, "Meanings"), u("|rest/day off"));
    EXPECT_EQ(masterText(1, "KunUtility"), u("0"));
    const DecodedKanji d = decodedAfterBuild(false, 1);
    ASSERT_FALSE(d.DataError);
    // No verb mark here, unlike in the tests with words: the mark comes from a word's grammar
    // label, and the dictionary's kun reading carries none.
    EXPECT_EQ(d.KunArray[1], u("yasu.mu"));
    EXPECT_TRUE(d.KunTranslationArray[1].isEmpty());
    EXPECT_EQ(d.MeaningArray[2], u("day off"));
}

}  // namespace
