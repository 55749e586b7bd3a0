// The statistics and fresh-data sub-pages: counts of the full default
// database against counts made row by row, the Russian number agreement,
// the padding, and the update history.

#include "settings/DictionaryStatistics.h"
#include "platform/db/Database.h"
#include "toolkit/GlyphCharacters.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include "common/FullDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The full default database (KD_BENCH_DB may name another).
QString fullDatabase() {
    if (const QString env = qEnvironmentVariable("KD_BENCH_DB"); !env.isEmpty() && QFile::exists(env)) return env;
    return testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
}

}  // namespace

TEST(DictionaryStatistics, FullDatabaseCountsEqualTheRowsThemselves) {
    const QString path = fullDatabase();
    if (path.isEmpty()) GTEST_SKIP() << "no full database (maker or dictionary files missing)";
    db::Connection conn;
    conn.setDatabasePath(path);
    conn.connect();
    const DictionaryCounts c = CountDictionary(conn, false);

    // The same figures, walked row by row instead of counted by SQL.
    DictionaryCounts w;
    {
        // JIS X 0208 by the characters themselves, not by their numbers.
        QSet<int> jis;
        for (int n = 1; n <= JisKanjiCount; ++n) jis.insert(int(JisKanjiCodePoint(n)));
        db::Statement st(conn, QStringLiteral("select Utility, Uncd from Kanji"));
        while (st.step()) {
            const int u = st.columnInt(0);
            const bool inJis = jis.contains(st.columnInt(1));
            w.JisX0208 += inJis;
            w.Edited += u < 60;
            w.Rare += !inJis;
        }
    }
    {
        QSet<int> radicals;
        db::Statement st(conn, QStringLiteral("select Radical from Elements"));
        while (st.step())
            if (st.columnInt(0) > 0) radicals.insert(st.columnInt(0));
        w.Radicals = int(radicals.size());
    }
    {
        db::Statement st(conn, QStringLiteral("select K1, K4, Meaning from Tango"));
        while (st.step()) {
            const int k1 = st.columnInt(0), k4 = st.columnInt(1);
            const QString m = st.columnText(2);
            w.Words += k1 >= 0;
            w.Compounds += k1 > 0 && !m.startsWith(u'$');
            w.OneKanjiWords += m.startsWith(u'$');
            w.HiraganaWords += k1 == 0 && k4 == -1;
            w.KatakanaWords += k1 == 0 && k4 == 0;
            w.Names += m.startsWith(u'>');
            w.MadeUpExamples += m.startsWith(u'@');
        }
    }
    const int got[] = {c.JisX0208, c.Edited, c.Rare, c.Radicals, c.Words, c.Compounds, c.OneKanjiWords,
                       c.HiraganaWords, c.KatakanaWords, c.Names, c.MadeUpExamples};
    const int want[] = {w.JisX0208, w.Edited, w.Rare, w.Radicals, w.Words, w.Compounds, w.OneKanjiWords,
                        w.HiraganaWords, w.KatakanaWords, w.Names, w.MadeUpExamples};
    for (size_t i = 0; i < std::size(got); ++i) EXPECT_EQ(got[i], want[i]) << "figure " << i;
    // A full database is not empty: these figures must be real.
    EXPECT_EQ(c.JisX0208, 6355);
    EXPECT_EQ(c.JisX0208 + c.Rare, 13108);
    EXPECT_GT(c.Words, 100000);
    EXPECT_GT(c.Radicals, 200);

    const QStringList en = StatisticsLines(c, 1, false);
    EXPECT_TRUE(en.contains(QStringLiteral(" ") + PaddedCount(c.Words) + QStringLiteral(" words in phonetic dictionary. Including:")));

    // The history the maker writes: one batch 0, dated.
    const QList<FreshDataRow> rows = ParseFreshData(ReadFreshDataHistory(conn, false));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.back().Batch, 0);
    EXPECT_FALSE(rows.back().Date.isEmpty());
}

TEST(DictionaryStatistics, PaddingAndRussianAgreement) {
    const struct { int n; const char* padded; } pads[] = {
        {5, "5"}, {45, "      45"}, {345, "    345"}, {2345, "  2345"}, {12345, "12345"}, {0, "0"},
    };
    for (const auto& p : pads) EXPECT_EQ(PaddedCount(p.n), QString::fromLatin1(p.padded)) << p.n;

    DictionaryCounts c;
    c.Words = 21;
    c.Compounds = 22;
    c.OneKanjiWords = 12;
    c.Radicals = 12;
    c.Names = 111;
    const QStringList ru = StatisticsLines(c, 2, false);
    auto has = [&](const QString& s) { return ru.contains(s); };
    EXPECT_TRUE(has(QStringLiteral("       21 слово в фонетическом словаре. Из них:")));
    EXPECT_TRUE(has(QStringLiteral("       22 иероглифических сочетания")));
    EXPECT_TRUE(has(QStringLiteral("       12 чтений одиночных иероглифов")));
    EXPECT_TRUE(has(QStringLiteral("      12 иероглифических радикала,")));
    EXPECT_TRUE(has(QStringLiteral("     111 личных имён и топонимов")));
    // Large radical buttons start with an empty line; other languages get only empty lines.
    EXPECT_TRUE(StatisticsLines(c, 1, true).first().isEmpty());
    for (const QString& l : StatisticsLines(c, 5, false)) EXPECT_TRUE(l.isEmpty());
}

TEST(DictionaryStatistics, FreshDataHistory) {
    const QList<FreshDataRow> rows = ParseFreshData(QStringLiteral("#12:15.03.2021*8.4=35/1:1.02.2021=20/0:01.01.2020|"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Batch, 12);
    EXPECT_EQ(rows[0].Date, QStringLiteral("15.03.2021"));
    EXPECT_EQ(rows[0].Version, QStringLiteral("8.4"));
    EXPECT_EQ(rows[0].Count, QStringLiteral("35"));
    EXPECT_EQ(rows[1].Date, QStringLiteral("1.02.2021"));
    EXPECT_TRUE(rows[1].Version.isEmpty());
    EXPECT_EQ(rows[1].Count, QStringLiteral("20"));
    EXPECT_TRUE(rows[2].Count.isEmpty());
    EXPECT_EQ(FreshDataBatches(rows, 0), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(FreshDataBatches(rows, 1), (QList<int>{1}));
    EXPECT_EQ(FreshDataBatches(rows, 2), (QList<int>{0}));
    // A history that does not end with batch 0: the last row stands for itself.
    EXPECT_EQ(FreshDataBatches(ParseFreshData(QStringLiteral("#3:x/2:y|")), 1), (QList<int>{2}));
    // Damage stops the parse instead of inventing rows.
    EXPECT_TRUE(ParseFreshData(QStringLiteral("#abc")).isEmpty());
    EXPECT_TRUE(ParseFreshData(QString()).isEmpty());

    // Kanji of batches: "*1" is batch 1, not 12.
    QTemporaryDir dir;
    db::Connection conn;
    conn.setDatabasePath(dir.filePath(QStringLiteral("h.db")));
    conn.connect(true);
    conn.exec(QStringLiteral("create table Kanji (Nomer integer, Dicts text)"));
    conn.exec(QStringLiteral("insert into Kanji values (1, 'a*1b'), (2, 'a*12'), (3, 'x'), (4, 'n*0*1')"));
    EXPECT_EQ(KanjiOfBatches(conn, {1}), (QList<int>{1, 4}));
    EXPECT_EQ(KanjiOfBatches(conn, {12}), (QList<int>{2}));
    EXPECT_TRUE(KanjiOfBatches(conn, {}).isEmpty());
}
