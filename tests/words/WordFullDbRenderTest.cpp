// Every word row of both full default databases is laid out as a result
// entry: none stops, none reports a malformed reading, every entry shows its
// writing or reading in its plain-text copy and keeps inside its column when
// drawn in the fonts the program starts with. The rows are walked in shards,
// each a run of consecutive rows in number order, so that no one test takes
// minutes on a busy machine; together the shards walk every row once.

#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "settings/FontsAndColours.h"
#include "settings/SettingsKeys.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "words/WordEntryLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace words;

namespace {

struct EditionScope {
    bool data = RussianData, edition = RussianEdition;
    explicit EditionScope(bool ru) { RussianData = RussianEdition = ru; }
    ~EditionScope() {
        RussianData = data;
        RussianEdition = edition;
        SetReadingMessageSink({});
    }
};

// The display fonts a first start without a settings file gives, as the
// main window makes them; the records come back when the scope ends.
struct StartFontsScope {
    testsupport::ProgramGlobalsScope globals;
    StartFontsScope() {
        DefaultFonts = InitializeFonts(FontScale::current());
        DisplayFontsAndColors = DefaultSettings(SettingsContext::current(413)).FontsAndColors;
    }
};

constexpr int kShards = 8;

struct RowShard {
    const char* edition;
    int shard;  // 0 .. kShards - 1
};

// Shard k of n rows: the rows at positions [k n / kShards, (k + 1) n / kShards)
// in number order.
struct ShardRange {
    qint64 offset, count;
};
ShardRange RangeOfShard(qint64 rows, int shard) {
    const qint64 from = rows * shard / kShards, to = rows * (shard + 1) / kShards;
    return {from, to - from};
}

std::vector<RowShard> AllShards() {
    std::vector<RowShard> v;
    for (const char* edition : {"zorvane", "velmora"})
        for (int k = 0; k < kShards; ++k) v.push_back({edition, k});
    return v;
}

std::string ShardText(const RowShard& s) {
    return std::string(s.edition) + " rows " + std::to_string(s.shard + 1) + " of " + std::to_string(kShards);
}
void PrintTo(const RowShard& s, std::ostream* os) { *os << ShardText(s); }

struct ShardName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return testsupport::CaseName(ShardText(info.param));
    }
};

// The shards tile the rows: they start where the one before ended, and the
// last ends at the last row, for counts that do and do not divide evenly.
TEST(FullDatabaseRowShards, CoverEveryRowOnce) {
    for (const qint64 rows : {qint64(0), qint64(7), qint64(8), qint64(263454), qint64(263455)}) {
        qint64 next = 0;
        for (int k = 0; k < kShards; ++k) {
            const ShardRange r = RangeOfShard(rows, k);
            EXPECT_EQ(r.offset, next) << rows << " rows, shard " << k;
            EXPECT_GE(r.count, rows / kShards) << rows << " rows, shard " << k;
            EXPECT_LE(r.count, rows / kShards + 1) << rows << " rows, shard " << k;
            next = r.offset + r.count;
        }
        EXPECT_EQ(next, rows);
    }
}

class FullDatabaseRows : public ::testing::TestWithParam<RowShard> {};

TEST_P(FullDatabaseRows, EveryTangoRowRenders) {
    QString why;
    const RowShard shard = GetParam();
    const QString path = testsupport::FullDefaultDatabase(QString::fromUtf8(shard.edition), &why);
    if (path.isEmpty()) GTEST_SKIP() << why.toStdString();
    db::Connection c;
    c.setDatabasePath(path);
    c.connect(false);
    qint64 total = 0;
    {
        db::Statement count(c, QStringLiteral("Select count(*) from Tango"));
        ASSERT_TRUE(count.step());
        total = count.columnInt64(0);
    }
    EXPECT_GT(total, 100000);
    const ShardRange range = RangeOfShard(total, shard.shard);
    const bool ru = db::Cursor(c, QStringLiteral("Select * from Tango limit 0")).hasField(QStringLiteral("Russian"));
    EditionScope scope(ru);
    StartFontsScope fonts;
    FormKanjiArray(c, false);
    QStringList messages;
    SetReadingMessageSink([&](const QString& m) { messages << m; });

    db::Statement target(c, QStringLiteral("Select K1,K2,K3,K4,Kana,Reading,Hyphens from Tango where Nomer=?"));
    const TargetLookup lookup = [&](int n, WQType& w) {
        target.reset();
        target.bind(1, n);
        if (!target.step()) return false;
        w = WQType();
        w.Nomer = n;
        for (int k = 0; k < 4; ++k) w.K[size_t(k)] = target.columnInt(k);
        w.Kana = target.columnText(4);
        w.Reading = target.columnText(5);
        w.Hyphens = target.columnText(6);
        return true;
    };
    const WordFonts f = WordFonts::current();
    ASSERT_EQ(f.font[WordFonts::Kanji].pixelSize(), KanjiPhonFont.Font.Size) << "the headword font is the program's";
    // One of three columns of a wide window, and of a narrow one; speaker
    // icons on, as a first start shows them.
    LayoutOptions wide, narrow;
    wide.width = 420;
    narrow.width = 160;
    wide.speakerIcons = narrow.speakerIcons = true;
    db::Statement all(c, QStringLiteral("Select Nomer,Section,K1,K2,K3,K4,Kana,Reading,%1,Hyphens,Yo,UC,Utility "
                                        "from Tango order by Nomer limit ? offset ?")
                             .arg(ru ? QStringLiteral("Russian") : QStringLiteral("Meaning")));
    all.bind(1, range.count);
    all.bind(2, range.offset);
    int rows = 0, bad = 0, outside = 0, outsideNarrow = 0;
    while (all.step()) {
        WQType w;
        w.Nomer = all.columnInt(0);
        w.Section = all.columnInt(1);
        for (int k = 0; k < 4; ++k) w.K[size_t(k)] = all.columnInt(2 + k);
        w.Kana = all.columnText(6);
        w.Reading = all.columnText(7);
        w.Meaning = ConvertDoubledQuotes(all.columnText(8), false);
        w.Hyphens = all.columnText(9);
        w.Yo = all.columnText(10);
        w.UC = all.columnText(11);
        w.Utility = all.columnInt(12);
        ++rows;
        const qsizetype before = messages.size();
        const EntryLayout e = LayoutEntry(w, wide, f, lookup);
        const bool ok = e.height > 0 && !e.plain.isEmpty() && e.items.size() > 0 && messages.size() == before &&
                        !e.plain.contains(QStringLiteral("??????"));
        if (!ok && ++bad <= 10)
            ADD_FAILURE() << "row " << w.Nomer << ": " << e.plain.toStdString() << " "
                          << (messages.size() > before ? messages.back().toStdString() : std::string());
        // Long writings and readings wrap, long words are cut: nothing passes the column's edge.
        if (e.widest > wide.width + 1 && ++outside <= 10)
            ADD_FAILURE() << "row " << w.Nomer << " is " << e.widest << " wide: " << e.plain.toStdString();
        const EntryLayout n = LayoutEntry(w, narrow, f, lookup);
        if (n.widest > narrow.width + 1 && ++outsideNarrow <= 10)
            ADD_FAILURE() << "row " << w.Nomer << " is " << n.widest << " wide in the narrow column: " << n.plain.toStdString();
    }
    EXPECT_EQ(rows, range.count) << "rows " << range.offset + 1 << " to " << range.offset + range.count;
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(outside, 0) << "entries wider than their column";
    EXPECT_EQ(outsideNarrow, 0) << "entries wider than the narrow column";
}

INSTANTIATE_TEST_SUITE_P(Words, FullDatabaseRows, ::testing::ValuesIn(AllShards()), ShardName());

}  // namespace
