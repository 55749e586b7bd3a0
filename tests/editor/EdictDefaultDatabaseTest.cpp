// The default database with its words: EDICT and the Russian glosses through
// the maker, for both editions.

#include "editor/DefaultDatabase.h"
#include "editor/DefaultDecompositions.h"
#include "editor/DefaultWords.h"
#include "editor/EditionSchema.h"
#include "platform/db/Database.h"
#include "settings/DictionaryStatistics.h"

#include "common/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iconv.h>

using namespace editor;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QByteArray eucJp(const QString& text) {
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 8, '\0');
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    char* ip = in.data();
    size_t il = size_t(in.size());
    char* op = out.data();
    size_t ol = size_t(out.size());
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(ol));
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DefaultWordsTest : public ::testing::Test {
protected:
    // Every build here makes a whole default database, which needs them.
    void SetUp() override {
        const QStringList missing = MissingDecompositionSources(DefaultDecompositionSources());
        if (!missing.isEmpty())
            GTEST_SKIP() << "Decomposition data missing: " << missing.join(u("; ")).toStdString();
    }
    DefaultDatabaseOptions options(const QString& out, Edition edition) {
        DefaultDatabaseOptions o;
        o.outPath = out;
        o.edition = edition;
        o.kanjidic2Xml = fileBytes(testsupport::sourcePath(u("tests/fixtures/kanjidic/small_kanjidic2.xml")));
        o.kanjidicPath = testsupport::sourcePath(u("tests/fixtures/kanjidic/small_kanjidic"));
        o.words.edict = eucJp(u("　？？？ /EDICT header/\n亜 [あ] /(pref) Asia/(P)/\n唖然 [あぜん] /(adj-t) dumbfounded/\n"
                                "あい /(n) love/\n娃 [あい] /(n) beautiful/\nＡ [エー] /(n) letter A/\n"));
        const QByteArray dict = u(" [ichi1] あい /ai/\n(noun)\nлюбовь\n").toUtf8();
        o.words.russianDict = dict;
        o.words.russianIndex = u("あい\tA\t").toUtf8() + QByteArray(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[dict.size()]) + "\n";
        return o;
    }
    QTemporaryDir dir;
};

TEST_F(DefaultWordsTest, BothEditionsGetTheirWordsAndRebuildIdentically) {
    ASSERT_TRUE(dir.isValid());
    const QString z1 = dir.filePath(u("z1/zorvane.db")), z2 = dir.filePath(u("z2/zorvane.db"));
    DefaultDatabaseReport r1, r2;
    MakeDefaultDatabase(options(z1, Edition::Zorvane), r1);
    MakeDefaultDatabase(options(z2, Edition::Zorvane), r2);
    EXPECT_EQ(QCryptographicHash::hash(fileBytes(z1), QCryptographicHash::Sha1),
              QCryptographicHash::hash(fileBytes(z2), QCryptographicHash::Sha1));
    EXPECT_EQ(r1.words.edict.imported, 3);  // 然 and Ａ are not in the kanji table
    EXPECT_EQ(r1.words.tango.wordRows, r1.words.words.numbered);
    EXPECT_FALSE(r1.words.stepTimes.isEmpty());

    db::Connection c({u("DriverID=SQLite"), u("Database=") + z1});
    c.connect(false);
    // The start-up probe's row, after the words.
    db::Statement probe(c, u("Select Nomer, (Select max(Nomer) from Tango where K1<>-1) from Tango where K1=-1"));
    ASSERT_TRUE(probe.step());
    EXPECT_EQ(probe.columnInt(0), 100001);
    EXPECT_EQ(probe.columnInt(1), r1.words.words.numbered);

    const QString v = dir.filePath(u("v/velmora.db"));
    DefaultDatabaseReport rv;
    MakeDefaultDatabase(options(v, Edition::Velmora), rv);
    EXPECT_EQ(rv.words.edict.withRussian, 1);
    db::Connection cv({u("DriverID=SQLite"), u("Database=") + v});
    cv.connect(false);
    db::Statement st(cv, u("Select Reading, Russian from Tango where K1=0 and Section=1"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnText(0), u("ai"));
    EXPECT_EQ(st.columnText(1), u("#\\n\\#\\ любовь"));
}

// A kun reading whose word EDICT gives makes no second word: the reading
// keeps the dictionary's word (its translation in the entry, the word with
// the kanji alone and that reading in the word table, listed once), and the
// maker says how many it left out. Words an entry shows follow the common ones.
TEST_F(DefaultWordsTest, KunWordsTheDictionaryHasAreNotMadeAgain) {
    ASSERT_TRUE(dir.isValid());
    const QString z = dir.filePath(u("z/zorvane.db"));
    DefaultDatabaseOptions o = options(z, Edition::Zorvane);
    o.words.edict = eucJp(u("　？？？ /EDICT header/\n亜がる [あがる] /(v5r,vi) (1) to rise/to go up/(2) (arch) to enter/(P)/\n"
                            "亜げる [あげる] /(v1,vt) to raise/\n亜然 [あぜん] /(adj-t) dumbfounded/\n"));
    DefaultDatabaseReport r;
    MakeDefaultDatabase(o, r);
    EXPECT_EQ(r.words.words.kunDuplicates, 2);  // あ.がる and あ.げる
    EXPECT_EQ(r.words.words.kunWords, 0);
    EXPECT_TRUE(WordFigureLines(r.words, false).join(u("\n")).contains(u("2 kun words skipped as duplicates")));

    db::Connection c({u("DriverID=SQLite"), u("Database=") + z});
    c.connect(false);
    db::Statement words(c, u("Select Kana, Reading, Utility, Meaning from Tango where K1>0 and K2=0 and Section=1 "
                             "order by Reading"));
    QStringList rows;
    while (words.step())
        rows << words.columnText(0) + u("|") + words.columnText(1) + u("|") + QString::number(words.columnInt(2));
    // Common first (1); the other words the entry shows next (2).
    EXPECT_EQ(rows, QStringList({u("1garu|agaru|1"), u("1geru|ageru|2")}));
    db::Statement kanji(c, u("Select Meanings from Kanji where Uncd=?"));
    kanji.bind(1, 0x4E9C);
    ASSERT_TRUE(kanji.step());
    EXPECT_TRUE(kanji.columnText(0).contains(u("to rise"))) << kanji.columnText(0).toStdString();
    EXPECT_TRUE(kanji.columnText(0).contains(u("to raise"))) << kanji.columnText(0).toStdString();
}

// A kun reading the dictionary already has a word for: that word takes the
// kun word's "$", so the statistics count it among the readings of single
// kanji and not among the compounds, in both editions; the Russian edition
// still knows it for a word that shows its English meaning.
TEST_F(DefaultWordsTest, TheWordOfAKunReadingCountsAsAReadingOfASingleKanji) {
    ASSERT_TRUE(dir.isValid());
    const struct {
        Edition edition;
        const char* file;
        const char* column;
        const char* line;  // the statistics line of that count, in Russian
    } cases[] = {
        {Edition::Zorvane, "z/zorvane.db", "Meaning", " 2 чтения одиночных иероглифов"},
        {Edition::Velmora, "v/velmora.db", "Russian", " 2 чтения одиночных иероглифов"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(u(c.file));
        DefaultDatabaseOptions o = options(path, c.edition);
        o.words.edict = eucJp(u("　？？？ /EDICT header/\n亜がる [あがる] /(v5r,vi) (1) to rise/to go up/(P)/\n"
                                "亜げる [あげる] /(v1,vt) to raise/\n亜唖 [ああ] /(n) two kanji/\n"));
        DefaultDatabaseReport r;
        MakeDefaultDatabase(o, r);
        ASSERT_EQ(r.words.words.kunDuplicates, 2) << c.file;
        EXPECT_EQ(r.words.words.kunStandIns, 2) << c.file;
        const bool velmora = c.edition == Edition::Velmora;
        if (velmora) {
            EXPECT_EQ(r.words.tango.englishFallback, 3);  // no Russian gloss for any of the three
        }

        db::Connection conn({u("DriverID=SQLite"), u("Database=") + path});
        conn.connect(false);
        db::Statement st(conn, u("Select Reading, %1 from Tango where K1>0 and Section=1 order by Reading").arg(u(c.column)));
        QStringList marked;
        while (st.step())
            if (st.columnText(1).startsWith(u("$"))) marked << st.columnText(0);
        EXPECT_EQ(marked, QStringList({u("agaru"), u("ageru")})) << c.file;

        const DictionaryCounts counts = CountDictionary(conn, velmora);
        EXPECT_EQ(counts.OneKanjiWords, 2) << c.file;
        EXPECT_EQ(counts.Compounds, 1) << c.file;  // 亜唖
        EXPECT_TRUE(StatisticsLines(counts, 2, false).contains(u(c.line))) << c.file;
    }
}

}  // namespace
