// Kun words on the full default databases: none repeats a word of the
// dictionary, and the kun readings of common kanji still lead to their word
// (one word with the kanji alone, its okurigana and reading; the entry's kun
// translation is that word's). Skipped without the databases.

#include "common/TestSupport.h"
#include "common/FullDatabase.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class KunWordsFullDb : public ::testing::TestWithParam<const char*> {};

TEST_P(KunWordsFullDb, NoKunWordRepeatsADictionaryWord) {
    QString why;
    const QString path = testsupport::FullDefaultDatabase(QString::fromUtf8(GetParam()), &why);
    if (path.isEmpty()) GTEST_SKIP() << why.toStdString();
    db::Connection c;
    c.setDatabasePath(path);
    c.connect(false);
    const bool ru = db::Cursor(c, u("Select * from Tango limit 0")).hasField(u("Russian"));
    const QString mc = ru ? u("Russian") : u("Meaning");

    // A kun word's meaning starts with "$", and so does every dictionary
    // word that stands for a kun reading; none has an unmarked twin among the
    // words (a made kun word twin of a dictionary word would have one).
    db::Statement twins(c, u("Select count(*) from Tango a join Tango b on a.K1=b.K1 and a.Kana=b.Kana and "
                             "a.Reading=b.Reading and a.Nomer<>b.Nomer where a.K1>0 and a.K2=0 and b.K2=0 and "
                             "a.Section=1 and b.Section=1 and a.%1 like '$%' and not b.%1 like '$%'")
                             .arg(mc));
    ASSERT_TRUE(twins.step());
    EXPECT_EQ(twins.columnInt(0), 0);

    struct Kun {
        const char* kanji;
        const char* kana;
        const char* reading;
        const char* translation;  // in the English entry
    };
    const Kun kuns[] = {
        {"食", "1beru", "taberu", "to eat"},
        {"水", "", "mizu", "water"},
        {"休", "1mu", "yasumu", "to rest"},
        {"見", "1ru", "miru", "to see"},
    };
    db::Statement kanji(c, u("Select Nomer, %1 from Kanji where Uncd=?").arg(ru ? u("Russian") : u("Meanings")));
    db::Statement word(c, u("Select Utility from Tango where K1=? and K2=0 and Kana=? and Reading=? and Section=1"));
    for (const Kun& k : kuns) {
        kanji.reset();
        kanji.bind(1, int(u(k.kanji).toUcs4().first()));
        ASSERT_TRUE(kanji.step()) << k.kanji;
        // The Russian entry takes the Russian gloss of the word where there is one.
        if (!ru) {
            EXPECT_TRUE(kanji.columnText(1).contains(u(k.translation))) << k.kanji << ": " << kanji.columnText(1).toStdString();
        }
        word.reset();
        word.bind(1, kanji.columnInt(0)).bind(2, u(k.kana)).bind(3, u(k.reading));
        int n = 0;
        while (word.step()) {
            ++n;
            EXPECT_EQ(word.columnInt(0), 1) << k.reading << ": a common word";
        }
        EXPECT_EQ(n, 1) << k.kanji << " " << k.reading;
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, KunWordsFullDb, ::testing::Values("zorvane", "velmora"),
                         testsupport::ParamText());

}  // namespace
