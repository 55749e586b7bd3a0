#include "editor/EdictImport.h"
#include "editor/EditionSchema.h"
#include "editor/RussianGlosses.h"
#include "editor/EditorText.h"
#include "platform/db/Database.h"
#include "data/ProgramState.h"
#include "words/WordEntryLayout.h"
#include "toolkit/TextHelpers.h"
#include "words/WordMarkup.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A dictd index of two articles, the second starting at byte `second` of `dict`.
QByteArray dictIndex(const QByteArray& dict, const QStringList& heads, int second) {
    const auto b64 = [](int v) {
        const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        QByteArray s;
        do {
            s.prepend(a[v % 64]);
            v /= 64;
        } while (v > 0);
        return s;
    };
    return "00databaseinfo\tA\tB\n" + heads[0].toUtf8() + "\t" + b64(0) + "\t" + b64(second) + "\n" + heads[1].toUtf8() + "\t" +
           b64(second) + "\t" + b64(int(dict.size()) - second) + "\n";
}

// Parts of speech, fields and usage tags open the sense in its label
// section, as grammar codes or style marks; the gloss starts the text, and
// the rendered entry still shows every tag.
TEST(EdictMeaning, TagsOpenTheSenseAndStayVisible) {
    struct Case {
        const char* line;
        const char* markup;
        std::vector<const char*> shown;  // in the entry's plain text
    };
    const Case cases[] = {
        {"上がる [あがる] /(v5r,vi) (1) to rise/to go up/(2) (uk) (arch) to enter/(3) (v5r,vi,comp) to boot/",
         "&#v5r, vi# to rise; to go up&@9to enter^#&#v5r, vi, comp# to boot",
         {"v5r, vi", "to rise; to go up", "arch.", "to enter", "Usu. in kana", "comp", "to boot"}},
        {"勉強 [べんきょう] /(n,vs) (1) study/(2) (col) diligence/",
         "&#n# *1study&@4diligence",
         {"n", "~suru", "study", "col.", "diligence"}},
        {"静か [しずか] /(adj-na,n) quiet/", "#n# *2quiet", {"~na", "quiet"}},
        {"上 [うえ] /(adj-no,n-adv,n) top/", "#n-adv, n# *3top", {"n-adv, n", "~no", "top"}},
    };
    const bool data = RussianData, edition = RussianEdition;
    RussianData = RussianEdition = false;
    for (const Case& c : cases) {
        EdictEntry e;
        ASSERT_TRUE(ParseEdictLine(u(c.line), e)) << c.line;
        const QString markup = MeaningMarkup(e.senses);
        EXPECT_EQ(markup, u(c.markup)) << c.line;
        words::WQType w;
        w.Reading = u("agaru");
        w.Kana = u("0agaru");
        w.Meaning = ConvertDoubledQuotes(PlusSpecialSymbols(markup), false);  // stored, then read
        words::LayoutOptions o;
        o.width = 2000;
        const words::EntryLayout l = words::LayoutEntry(w, o, words::WordFonts::current(), {});
        for (const char* t : c.shown) EXPECT_TRUE(l.plain.contains(u(t))) << t << " not in " << l.plain.toStdString();
        // The gloss, not a label, begins the first sense's text.
        const words::ParsedMeaning pm = words::ParseMeaning(w.Meaning, words::MeaningContext());
        ASSERT_FALSE(pm.senses.isEmpty());
        EXPECT_TRUE(pm.senses.first().startsWith(u("|"))) << pm.senses.first().toStdString();
    }
    RussianData = data;
    RussianEdition = edition;
}

// A master with a handful of kanji, numbered as the kanji table numbers them.
class EdictMaster : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        master.setParams({u("DriverID=SQLite"), u("Database=") + dir.filePath(u("master.db"))});
        master.connect(true);
        CreateMasterTables(master);
        int n = 0;
        for (const char* k : {"漢", "字", "上", "人", "時", "五", "六", "七", "八", "九", "十", "百", "千", "万", "円", "引"}) {
            const uint cp = QString::fromUtf8(k).toUcs4().first();
            numbers.insert(u(k), 400 + ++n);
            master.exec(QStringLiteral("Insert into Kanji (Nomer,Uncd) values (%1,%2)").arg(400 + n).arg(cp));
        }
    }
    int kanji(const char* k) const { return numbers.value(u(k)); }

    struct Row {
        int k[4];
        QString kana, reading, meaning, russian;
        int utility, quality;
    };
    Row row(int nomer) {
        db::Statement st(master, u("Select K1,K2,K3,K4,Kana,Reading,Meaning,Russian,Utility,Quality from Tango "
                                   "where Nomer=?"));
        st.bind(1, nomer);
        Row r{};
        EXPECT_TRUE(st.step()) << nomer;
        for (int i = 0; i < 4; ++i) r.k[i] = st.columnInt(i);
        r.kana = st.columnText(4);
        r.reading = st.columnText(5);
        r.meaning = st.columnText(6);
        r.russian = st.columnText(7);
        r.utility = st.columnInt(8);
        r.quality = st.columnInt(9);
        return r;
    }

    QTemporaryDir dir;
    db::Connection master;
    QHash<QString, int> numbers;
};

TEST(EucJp, DecodesBothPlanesAndSurvivesBadBytes) {
    // 漢字 in JIS X 0208, 丂 (U+4E02) from the JIS X 0212 plane (0x8F prefix).
    EXPECT_EQ(DecodeEucJp(QByteArray("\xB4\xC1\xBB\xFA")), u("漢字"));
    EXPECT_EQ(DecodeEucJp(QByteArray("\x8F\xB0\xA1")), u("丂"));
    EXPECT_EQ(DecodeEucJp(QByteArray("a\xFF" "b")), QString(u("a")) + QChar(0xFFFD) + u("b"));
    EXPECT_EQ(DecodeEucJp(QByteArray("x\xB4")), QString(u("x")) + QChar(0xFFFD));  // cut off at the end
    EXPECT_TRUE(DecodeEucJp(QByteArray()).isEmpty());
}

TEST(EdictParse, SensesPartsOfSpeechTagsAndCommonMark) {
    EdictEntry e;
    ASSERT_TRUE(ParseEdictLine(u("上がる [あがる] /(v5r,vi) (1) to rise/to go up/(2) (uk) (arch) to enter/(P)/"), e));
    EXPECT_EQ(e.writing, u("上がる"));
    EXPECT_EQ(e.reading, u("あがる"));
    EXPECT_TRUE(e.common);
    ASSERT_EQ(e.senses.size(), 2u);
    EXPECT_EQ(e.senses[0].partsOfSpeech, QStringList({u("v5r"), u("vi")}));
    EXPECT_EQ(e.senses[0].glosses, QStringList({u("to rise"), u("to go up")}));
    EXPECT_EQ(e.senses[1].tags, QStringList({u("uk"), u("arch")}));

    // A parenthesis that is part of the gloss stays in it.
    ASSERT_TRUE(ParseEdictLine(u("慈姑 [くわい] /(n) (uk) Sagittaria (edible variant)/"), e));
    EXPECT_EQ(e.senses[0].glosses, QStringList({u("Sagittaria (edible variant)")}));

    QString why;
    for (const char* bad : {"漢字 [かんじ /(n) kanji/", "漢字 [かんじ] /(n) kanji", "漢字 [かんじ]", "漢字 [かんじ] /(P)/", ""}) {
        EXPECT_FALSE(ParseEdictLine(u(bad), e, &why)) << bad;
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(EdictGloss, MarkupCharactersCannotChangeTheMarkup) {
    const QString g = EscapeGloss(u("A&B ~x^y #1 a_b | * @2 <x> =z $ \"q\" {c} [d] \\ (ok) (open"));
    for (const char* special : {"&", "~", "^", "#", "_", "|", "*", "@", "<", ">", "=", "$", "\"", "{", "}", "[", "]", "\\"})
        EXPECT_FALSE(g.contains(QLatin1String(special))) << special << " in " << g.toStdString();
    EXPECT_TRUE(g.contains(u("(ok)")));        // a paired parenthesis is an italic comment
    EXPECT_TRUE(g.contains(u("（open")));      // an unpaired one is not
    EXPECT_EQ(EscapeGloss(u("(a (b) c)")), u("(a （b） c)"));  // nested ones would close the comment early
    EXPECT_EQ(EscapeGloss(u("(!)")), u("（!）"));              // "(!" is a stress mark
    EXPECT_EQ(EscapeGloss(u("!wow")), u("！wow"));             // a leading "!" dims the meaning
}

TEST_F(EdictMaster, ImportCasesAsTheRendererReadsThem) {
    const QString text = u(
        "　？？？ /EDICT, EDICT_SUB(P), EDICT2 Japanese-English Electronic Dictionary Files/Created: 2021-02-03/\n"
        "上がる [あがる] /(v5r,vi) (1) to rise/to go up/(2) to enter/(P)/\n"
        "コーヒー /(n) coffee/(P)/\n"
        "あべこべ /(adj-na,adj-no,n) contrary/opposite/\n"
        "人々 [ひとびと] /(n) people/men and women/(P)/\n"
        "五六七八九十 [ごろくしちはちくじゅう] /(n) test of six kanji/\n"
        "漢字 [かんじ] /(n) kanji/Chinese characters/(P)/\n"
        "字引 [じびき] /(n) dictionary (See 漢字)/\n"
        "上る [のぼる] /(v5r) to go A&B ~ ^3 #x_y|z/\n"
        "漢字 [かんじ /(n) broken line/\n"
        "五六七八九十百千万円上 [ながい] /(n) eleven kanji/\n"
        "字上ポンプ円 [じうえぽんぷえん] /(n) katakana between kanji, hiragana afterwards/\n"
        "ＤＮＡ [ディーエヌエー] /(n) DNA/\n"
        "仝 [どうじょう] /(n) \"as above\" mark/\n"
        "々 [のま] /(unc) kanji repetition mark/\n"
        "ヶ月 [かげつ] /(n) months/\n");
    EdictReport report;
    EdictImport(master, text, nullptr, report);
    EXPECT_EQ(report.linesRead, 16);
    EXPECT_EQ(report.imported, 9);
    EXPECT_EQ(report.common, 4);
    EXPECT_EQ(report.skippedTotal(), 7);
    EXPECT_EQ(report.skipped.value(EdictSkipName(EdictSkip::Malformed)), 1);
    EXPECT_EQ(report.skipped.value(EdictSkipName(EdictSkip::TooManyKanji)), 1);
    EXPECT_EQ(report.skipped.value(EdictSkipName(EdictSkip::NotKanjiOrKana)), 1);
    EXPECT_EQ(report.skipped.value(EdictSkipName(EdictSkip::UnknownKanji)), 1);
    EXPECT_EQ(report.skipped.value(EdictSkipName(EdictSkip::RepeatWithoutKanji)), 1);
    EXPECT_EQ(report.skipped.value(EdictSkipName(EdictSkip::UnwritableKana)), 1);
    EXPECT_EQ(report.referencesResolved, 1);

    struct Case {
        int nomer;
        std::array<int, 4> k;
        const char* kana;
        const char* reading;
        const char* meaning;
        int utility;
    };
    const Case cases[] = {
        // okurigana after the first kanji, common
        {1, {kanji("上"), 0, 0, 0}, "1garu", "agaru", "&#v5r, vi# to rise; to go up&to enter", 1},
        // a katakana loanword: the whole writing is one run, switched to katakana
        {2, {0, 0, 0, 0}, "0^ko:hi:", "ko:hi:", "#n# coffee", 1},
        // kana only, with the grammar codes of ~na and ~no
        {3, {0, 0, 0, 0}, "0abekobe", "abekobe", "#n# *2,*3contrary; opposite", 0},
        // 々 repeats the kanji before it
        {4, {kanji("人"), kanji("人"), 0, 0}, "", "hitobito", "#n# people; men and women", 1},
        // the fifth and sixth kanji go into Kana
        {5,
         {kanji("五"), kanji("六"), kanji("七"), kanji("八")},
         "",  // checked below
         "gorokushichihachikuju:",
         "#n# test of six kanji",
         0},
        {6, {kanji("漢"), kanji("字"), 0, 0}, "", "kanji", "#n# kanji; Chinese characters", 1},
        // (See 漢字) names exactly one word: a reference to its number
        {7, {kanji("字"), kanji("引"), 0, 0}, "", "jibiki", "#n# dictionary^000006", 0},
        {8,
         {kanji("上"), 0, 0, 0},
         "1ru",
         "noboru",
         "#v5r# to go A＆B 〜 ＾3 ＃x＿y¦z",
         0},
        // kana between kanji switch script and back
        {9,
         {kanji("字"), kanji("上"), kanji("円"), 0},
         "2^pompu",
         "jiuepompuen",
         "#n# katakana between kanji, hiragana afterwards",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nomer);
        const Row r = row(c.nomer);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r.k[i], c.k[size_t(i)]) << "K" << i + 1;
        EXPECT_EQ(r.reading, u(c.reading));
        EXPECT_EQ(r.meaning, u(c.meaning));
        EXPECT_EQ(r.utility, c.utility);
        EXPECT_EQ(r.quality, 2);
        if (c.nomer != 5) {
            EXPECT_EQ(r.kana, u(c.kana));
        }
    }
    // Kanji numbers of places 5 and 6 (the fixture numbers them 405, 406 ...).
    EXPECT_EQ(row(5).kana, QStringLiteral("#%1##%2#").arg(kanji("九")).arg(kanji("十")));
}

TEST_F(EdictMaster, KanaAfterAKatakanaRunSwitchesBack) {
    EdictReport report;
    EdictImport(master, u("上ボール投げる [うえぼーるなげる] /(n) x/\n"), nullptr, report);
    ASSERT_EQ(report.skippedTotal(), 1);  // 投 is not in the fixture's kanji
    EdictImport(master, u("字ボール上げる [じぼーるあげる] /(n) x/\n"), nullptr, report);
    EXPECT_EQ(row(1).kana, u("1^bo:ru2@geru"));
}

// The long-vowel mark is a katakana character: a writing that begins with it
// is katakana (ー, not う); after hiragana it lengthens the hiragana vowel.
TEST_F(EdictMaster, ALeadingLongVowelMarkIsKatakana) {
    const struct {
        const char* line;
        const char* kana;
    } cases[] = {
        {"ー /(n) long vowel mark (usually only used in katakana)/\n", "0^:"},
        {"すげー /(int) wow/\n", "0suge:"},
        {"上ー [うえー] /(n) x/\n", "1^:"},
    };
    for (const auto& c : cases) {
        EdictReport report;
        EdictImport(master, u(c.line), nullptr, report);
        ASSERT_EQ(report.imported, 1) << c.line;
        EXPECT_EQ(row(1).kana, u(c.kana)) << c.line;
    }
}

TEST_F(EdictMaster, RussianGlossesByWritingAndReading) {
    // Two dictd articles: a word with kanji, a note glued to its gloss; a kana word.
    const QByteArray dict = QString(u(" [ichi1]  漢字 /kanzi/, [ichi1] かんじ /kanzi/\n(noun (common) (futsuumeishi))\n"
                                      "иероглиф, кандзи\n"
                                      " [ichi1] あべこべ /abekobe/\n(adjectival nouns)\n\n"
                                      "         Note: onomatopoeic or mimetic word\"наоборот\"\n"))
                                .toUtf8();
    const int second = int(dict.indexOf(" [ichi1] あべこべ"));
    const QByteArray index = dictIndex(dict, {u("漢字"), u("あべこべ")}, second);
    RussianGlosses ru;
    ru.load(dict, index);
    EXPECT_EQ(ru.articles(), 2);
    EXPECT_EQ(ru.glosses(u("漢字"), u("かんじ")), QStringList({u("иероглиф, кандзи")}));
    EXPECT_EQ(ru.glosses(u("あべこべ"), QString()), QStringList({u("\"наоборот\"")}));
    EXPECT_TRUE(ru.glosses(u("漢字"), u("かんし")).isEmpty());

    EdictReport report;
    EdictImport(master,
                u("漢字 [かんじ] /(n) kanji/\nあべこべ /(adj-na,n) contrary/\n漢字 [かんし] /(n) other word/\n"), &ru,
                report);
    EXPECT_EQ(report.withRussian, 2);
    EXPECT_EQ(row(1).russian, u("#n# иероглиф, кандзи"));
    EXPECT_EQ(row(2).russian, u("#n# *2“наоборот”"));
    EXPECT_TRUE(row(3).russian.isEmpty());
    EXPECT_EQ(row(3).meaning, u("#n# other word"));
}

// The Russian dictionary glued a loanword's sense, marked with the English
// word it comes from, to the kanji word of the same sound (癌 "cancer" read
// がん, ガン "gun"): the sense stays the katakana word's; a loanword article
// of its own keeps it.
TEST_F(EdictMaster, ALoanwordsRussianSenseStaysWithTheLoanword) {
    // The shape of the 癌 article, on a kanji of the fixture.
    const QByteArray dict =
        QString(u(" [ichi1]  引 /x/,  [ichi1]  いん /in/,  () イン /in/\n(noun (common) (futsuumeishi))\n\n"
                  "         Note: word usually written using kana aloneвход, внутри (en: in)\n"
                  " アーチェリー /atyeri/\n(noun (common) (futsuumeishi))\nстрельба из лука (en: archery)\n"))
            .toUtf8();
    const int second = int(dict.indexOf(" アーチェリー"));
    const QByteArray index = dictIndex(dict, {u("引"), u("アーチェリー")}, second);
    RussianGlosses ru;
    ru.load(dict, index);
    EXPECT_TRUE(ru.glosses(u("引"), u("いん")).isEmpty());
    EXPECT_TRUE(ru.glosses(u("いん"), QString()).isEmpty());
    EXPECT_EQ(ru.glosses(u("イン"), QString()), QStringList({u("вход, внутри (en: in)")}));
    EXPECT_EQ(ru.glosses(u("アーチェリー"), QString()), QStringList({u("стрельба из лука (en: archery)")}));

    EdictReport report;
    EdictImport(master, u("引 [いん] /(n) seal/\nイン /(n) in/\n"), &ru, report);
    EXPECT_EQ(report.withRussian, 1);
    EXPECT_EQ(row(1).meaning, u("#n# seal"));
    EXPECT_TRUE(row(1).russian.isEmpty()) << row(1).russian.toStdString();
    EXPECT_TRUE(row(2).russian.contains(u("вход"))) << row(2).russian.toStdString();
}

// A Russian sense names its field in Russian: EDICT's tag and the Russian
// dictionary's bracketed name alike, once.
TEST_F(EdictMaster, RussianSensesNameTheirFieldInRussian) {
    const QByteArray dict = QString(u(" 漢字 /kanzi/, かんじ /kanzi/\n(nouns)\n [computer terminology] окно\n"
                                      " 上人 /syounin/, しょうにん /syounin/\n(nouns)\n [linguistics terminology] язык, речь\n"))
                                .toUtf8();
    const int second = int(dict.indexOf(" 上人"));
    const QByteArray index = dictIndex(dict, {u("漢字"), u("上人")}, second);
    RussianGlosses ru;
    ru.load(dict, index);
    EdictReport report;
    EdictImport(master, u("漢字 [かんじ] /(n) (comp) character/\n上人 [しょうにん] /(n) language/\n"), &ru, report);
    EXPECT_EQ(row(1).russian, u("#n, комп.# окно"));
    EXPECT_EQ(row(2).russian, u("#n# (лингв.) язык, речь"));
    EXPECT_EQ(row(1).meaning, u("#n, comp# character")) << "the English sense keeps EDICT's tag";
}

// The dictionary's English field names before a Russian gloss come out as
// Russian notes; one it has no Russian for goes, and the gloss stays.
TEST(RussianGlossFields, EnglishFieldNamesBecomeRussianNotes) {
    const struct {
        const char* line;
        const char* gloss;
    } cases[] = {
        {" [computer terminology] окно", "(комп.) окно"},
        {" [linguistics terminology] язык, речь", "(лингв.) язык, речь"},
        {" [mathematics] [computer terminology] алгоритм", "(матем., комп.) алгоритм"},
        {" [astronomy, etc. term] квазар", "(астр.) квазар"},
        {" [Buddhist term] дзэн", "(будд.) дзэн"},
        {" [some field nobody knows] слово", "слово"},
        {" Note: informal [computer terminology] онлайн", "онлайн"},
        {" просто [в скобках] текст", "просто [в скобках] текст"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const RussianGlosses::Article a =
            RussianGlosses::parseArticle(u("言語 /gengo/, げんご /gengo/\n(nouns)\n") + QString::fromUtf8(c.line));
        EXPECT_EQ(a.gloss, QString::fromUtf8(c.gloss));
    }
}

// A word EDICT lists twice, with "々" and written out, is one row: the first
// entry stays, common when either is, and a reference to either writing
// reaches it. Entries that differ once stored stay apart.
TEST_F(EdictMaster, TheSameWordWrittenTwoWaysIsOneRow) {
    const struct {
        const char* what;
        const char* lines;
        int rows;
        int utilityOfFirst;
        const char* lastMeaning;  // of the last row; null: not checked
    } cases[] = {
        {"人々 and 人人, the second common", "人々 [ひとびと] /(n) people/\n人人 [ひとびと] /(n) people/(P)/\n", 1, 1, nullptr},
        {"other glosses", "人々 [ひとびと] /(n) people/\n人人 [ひとびと] /(n) each person/\n", 2, 0, "#n# each person"},
        {"another reading", "人々 [ひとびと] /(n) people/\n人人 [にんにん] /(n) people/\n", 2, 0, "#n# people"},
        {"a reference to the writing dropped", "人々 [ひとびと] /(n) people/\n人人 [ひとびと] /(n) people/\n字引 [じびき] /(n) x (See 人人)/\n",
         2, 0, "#n# x^000001"},
    };
    for (const auto& c : cases) {
        EdictReport report;
        EdictImport(master, u(c.lines), nullptr, report);
        db::Statement st(master, u("Select count(*) from Tango"));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.columnInt(0), c.rows) << c.what;
        EXPECT_EQ(report.imported, c.rows) << c.what;
        EXPECT_EQ(report.imported + report.skippedTotal(), report.linesRead) << c.what;
        EXPECT_EQ(row(1).utility, c.utilityOfFirst) << c.what;
        EXPECT_EQ(row(1).k[1], kanji("人")) << c.what;
        if (c.lastMeaning) {
            EXPECT_EQ(row(c.rows).meaning, u(c.lastMeaning)) << c.what;
        }
    }
}

TEST_F(EdictMaster, ReimportReplacesTheWords) {
    EdictReport first, second;
    EdictImport(master, u("漢字 [かんじ] /(n) kanji/\n字 [じ] /(n) character/\n"), nullptr, first);
    EdictImport(master, u("字 [じ] /(n) character/\n"), nullptr, second);
    db::Statement st(master, u("Select count(*) from Tango"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt(0), 1);
    EXPECT_EQ(row(1).reading, u("ji"));
}

// Damaged input of every kind: the readers neither crash nor write a row
// whose writing the renderer could not decode.
TEST_F(EdictMaster, ArbitraryBytesSurvive) {
    std::mt19937 rng(17);
    const QString pool = u("漢字上人々ぁあいうえおかがっゃんアイウーヴヶ・ /[]()PEntL,;&~^#_|*@<>=$\\\"'{}!\r\tabc123");
    QByteArray bytes;
    QString text;
    for (int line = 0; line < 3000; ++line) {
        const int n = int(rng() % 40);
        for (int i = 0; i < n; ++i) text += pool[int(rng() % pool.size())];
        text += QLatin1Char('\n');
        for (int i = 0; i < n; ++i) bytes += char(rng() % 256);
        bytes += '\n';
    }
    EdictReport report;
    EdictImport(master, text + DecodeEucJp(bytes), nullptr, report);
    EXPECT_EQ(report.imported + report.skippedTotal(), report.linesRead);
    db::Statement st(master, u("Select K1,Kana from Tango"));
    while (st.step()) {
        const QString kana = st.columnText(1);
        // Kana parts are numbered by one digit, kanji beyond four by "#n#".
        EXPECT_EQ(kana.count(QLatin1Char('#')) % 2, 0) << kana.toStdString();
    }
    RussianGlosses ru;
    ru.load(bytes, bytes);
    ru.load(text.toUtf8(), QByteArray("x\tA\tZZZZZZZZ\n\t\t\n"));
    EXPECT_EQ(ru.articles(), 0);
}

}  // namespace
