// Kun readings over two columns of a widened entry: where the kuns pass 146
// above the frame's bottom, the first column ends before the kun whose second
// or third sub-meaning starts below that line, or at the last sub-meaning of
// a kun that starts above it when the next kun starts below; the second
// column goes on from exactly there.
#include "EntryFixture.h"
#include "entry/widgets/Entry.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

constexpr int kTall = 1;

class EntryKunColumns : public entrytest::FreshEntryState {
protected:
    // Six kuns of three numbered sub-meanings each, one short meaning:
    // the kuns alone take two columns.
    static void addTall(KanjiFixture& f) {
        QStringList kunTr;
        for (int i = 1; i <= 6; ++i)
            kunTr << QStringLiteral("&first sense of kun %1&second sense of kun %1&third sense of kun %1").arg(i);
        f.addRow(kTall, {{"Nick", "water*"},
                         {"Onyomi", "*SUI*"},
                         {"Kunyomi", "000000*ka*ki*ku*ke*ko*sa*"},
                         {"Meanings", kunTr.join(u("/")) + u("|water")},
                         {"Str", "4"},
                         {"Utility", "1"},
                         {"Uncd", QString::number(0x6C34)}});
    }

    // The kun line whose rows start at picture row `row`.
    static int lineStartingAt(const TEntry& entry, int row) {
        const QList<int>& bottoms = entry.kunPaint().LineBottoms;
        for (int i = 0; i < bottoms.size(); ++i)
            if (bottoms[i] > row) return i;
        return -1;
    }
};

TEST_F(EntryKunColumns, SecondColumnGoesOnAtTheKunOrSubMeaningAfterTheCut) {
    KanjiFixture f;
    addTall(f);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.UnfoldingLevel = 3;
    entry.resize(1000, 700);
    entry.InsertEntry(kTall);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    const QList<QList<int>> borders = entry.kunPaint().SubMeaningBorders;
    const QList<QList<int>> tops = entry.kunPaint().SubMeaningTops;
    ASSERT_EQ(borders.size(), 6);
    ASSERT_EQ(tops.size(), 6);
    const int kunPicture = entry.kunImage().height();

    // The fifth kun (not the first, whose records come first in the lists):
    // where its sub-meanings start, and where the kun itself starts.
    const QList<int>& fifth = borders[4];
    const QList<int>& fifthTops = tops[4];
    ASSERT_GE(fifth.size(), 4);
    ASSERT_GE(fifthTops.size(), 4);
    ASSERT_GT(fifthTops[2], fifthTops[1]);
    ASSERT_GT(fifthTops[3], fifthTops[2]);
    ASSERT_GT(fifth[3], fifth[2]);
    const int kunTop = entry.kunPaint().LineBottoms.value(lineStartingAt(entry, fifthTops[1]) - 1);
    ASSERT_GT(kunTop, 0);
    ASSERT_LE(kunTop, fifthTops[1]);
    struct Case {
        const char* name;
        int limit;  // 146 above the frame's bottom
        int sub;    // the sub-meaning the second column starts with; 0: the kun's header
    };
    const Case cases[] = {
        {"the second sub-meaning starts below the line: the whole kun moves on", fifthTops[2] - 1, 0},
        {"the third starts below it: the whole kun moves on", fifthTops[3] - 1, 0},
        {"the next kun starts below it: the column ends at the last sub-meaning started above", fifthTops[3] + 3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(kunPicture, c.limit);
        entry.resize(1000, c.limit + 146);
        entry.InsertEntry(kTall);
        ASSERT_TRUE(entry.LastError.isEmpty());

        const ColumnLayout& L = entry.columnLayout();
        const ColumnBox* k1 = nullptr;
        const ColumnBox* k2 = nullptr;
        for (const ColumnBox& b : L.Boxes)
            if (b.Section == 'K') (k1 ? k2 : k1) = &b;
        ASSERT_NE(k1, nullptr);
        ASSERT_NE(k2, nullptr) << "the kuns stay in one column";
        const int cut = c.sub == 0 ? kunTop : fifth[c.sub];
        EXPECT_EQ(k1->To, cut);
        EXPECT_EQ(k2->From, cut);
        EXPECT_GT(k2->X, k1->X);
        // The second column's first line: the kun's header, or that sub-meaning without it.
        const int line = lineStartingAt(entry, k2->From);
        ASSERT_GE(line, 0);
        const EntryLine& first = entry.kunLines()[line];
        if (c.sub == 0) {
            EXPECT_EQ(first.LineKind, EntryLine::Header);
            EXPECT_TRUE(first.text().contains(u("[ko]"))) << first.text().toStdString();
        } else {
            EXPECT_TRUE(first.text().contains(u("3. third"))) << first.text().toStdString();
            EXPECT_NE(first.LineKind, EntryLine::Header);
        }
    }
}

}  // namespace
