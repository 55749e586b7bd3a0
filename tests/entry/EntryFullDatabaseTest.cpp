// Entries of the full default databases, made by the program's own maker from
// the Debian dictionary files: every kanji renders, and 休 lists its compound
// words from Tango with readings and meanings.
#include "common/TestSupport.h"
#include "entry/KanjiRowDecoder.h"
#include "entry/widgets/Entry.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include "common/FullDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QString fullDatabase(const char* edition) { return testsupport::FullDefaultDatabase(u(edition)); }

struct EditionGuard {
    bool russianData = RussianData;
    bool russianEdition = RussianEdition;
    EditionGuard(bool velmora) { RussianData = RussianEdition = velmora; }
    ~EditionGuard() {
        RussianData = russianData;
        RussianEdition = russianEdition;
    }
};

class FullEntries : public ::testing::TestWithParam<const char*> {};

// Every kanji renders; no row stops in a data error; every compound line the
// copy shows has a reading in brackets.
TEST_P(FullEntries, EveryKanjiRendersWithItsCompounds) {
    const QString path = fullDatabase(GetParam());
    if (path.isEmpty()) GTEST_SKIP() << "kanjidic-xml or edict is not installed";
    EditionGuard edition(QByteArray(GetParam()) == "velmora");
    db::Connection conn({u("Database=") + path});
    conn.connect();
    FormKanjiArray(conn, false);
    TEntry entry;
    entry.resize(520, 700);
    entry.setConnection(&conn);
    db::Statement all(conn, u("Select Nomer from Kanji order by Nomer"));
    int kanji = 0;
    int failures = 0;
    int compoundLines = 0;
    // A compound line starts with its mark and the word; the readings in
    // names also start with an ideographic space, but with no kanji after it.
    const QRegularExpression compoundLine(u("^[\u3000△◇①]\\s*[\u3400-\u9FFF\u3005]"));
    while (all.step()) {
        const int k = all.columnInt(0);
        ++kanji;
        entry.InsertEntry(k);
        const bool ok = entry.CurrentKanji == k && entry.LastError.isEmpty() && !entry.PlainTextLines.isEmpty() &&
                        !LastDecodedKanji.DataError;
        if (!ok && ++failures < 5)
            ADD_FAILURE() << "kanji " << k << ": " << entry.LastError.toStdString()
                          << LastDecodedKanji.ErrorText.toStdString();
        for (const QString& line : entry.PlainTextLines) {
            if (!compoundLine.match(line).hasMatch()) continue;
            ++compoundLines;
            // The word is followed by its reading (the copy writes it between blanks).
            static const QRegularExpression reading(u("^[\u3000△◇①]\\s*\\S+\\s+\\p{Ll}"));
            if (!reading.match(line).hasMatch() && ++failures < 5) ADD_FAILURE() << "kanji " << k << ": " << line.toStdString();
        }
    }
    EXPECT_EQ(kanji, 13108);
    EXPECT_EQ(failures, 0);
    EXPECT_GT(compoundLines, 10000);
}

INSTANTIATE_TEST_SUITE_P(Editions, FullEntries, ::testing::Values("zorvane", "velmora"),
                         testsupport::ParamText());

TEST(FullEntriesYasumu, ListsCompoundsWithReadingsAndMeanings) {
    const QString path = fullDatabase("zorvane");
    if (path.isEmpty()) GTEST_SKIP() << "kanjidic-xml or edict is not installed";
    EditionGuard edition(false);
    db::Connection conn({u("Database=") + path});
    conn.connect();
    FormKanjiArray(conn, false);
    db::Cursor c(conn, u("Select Nomer from Kanji where Uncd=?"), {qint64(0x4F11)});
    ASSERT_FALSE(c.isEmpty());
    const int yasumu = c.field(0).asInteger();
    TEntry entry;
    entry.resize(520, 700);
    entry.setConnection(&conn);
    entry.InsertEntry(yasumu);
    const QStringList lines = entry.PlainTextLines;
    const qsizetype heading = lines.indexOf(u("    == In compounds: =="));
    ASSERT_GE(heading, 0) << lines.join(u("\n")).toStdString();
    // Each compound: the word with 休, its reading, a meaning after it.
    const QRegularExpression row(u("^[\u3000△◇①]\\S*休\\S* [a-z\u0304:]+ \\S.*"));
    int compounds = 0;
    bool holiday = false;
    for (qsizetype i = heading + 1; i < lines.size(); ++i) {
        if (!row.match(lines[i]).hasMatch()) continue;
        ++compounds;
        holiday = holiday || lines[i].contains(u("holiday"));
    }
    EXPECT_GE(compounds, 3) << lines.join(u("\n")).toStdString();
    EXPECT_TRUE(holiday) << lines.join(u("\n")).toStdString();
}

}  // namespace
