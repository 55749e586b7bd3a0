// Kun readings over two columns of a widened entry: the first column is cut
// at the last place above 146 over the frame's bottom, a kun's end or the
// start of one of its numbered sub-meanings (the second one included), and
// the second column goes on from exactly there.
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

TEST_F(EntryKunColumns, SecondColumnGoesOnAtTheSubMeaningAfterTheCut) {
    KanjiFixture f;
    addTall(f);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.UnfoldingLevel = 3;
    entry.resize(1000, 700);
    entry.InsertEntry(kTall);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    const QList<QList<int>> borders = entry.kunPaint().SubMeaningBorders;
    ASSERT_EQ(borders.size(), 6);
    const int kunPicture = entry.kunImage().height();

    // The fifth kun (not the first, whose borders come first in the list):
    // where its second and third sub-meanings start.
    const QList<int>& fifth = borders[4];
    ASSERT_GE(fifth.size(), 4);
    ASSERT_GT(fifth[2], 0);
    ASSERT_GT(fifth[3], fifth[2]);
    struct Case {
        const char* name;
        int sub;  // the sub-meaning the second column starts with
    };
    for (const Case& c : {Case{"cut before the second sub-meaning", 2}, Case{"cut before the third", 3}}) {
        SCOPED_TRACE(c.name);
        // The limit a little under the start of that sub-meaning, within its first row.
        const int cut = fifth[c.sub];
        const int frame = 146 + cut + 3;
        ASSERT_GT(kunPicture, frame - 146);
        entry.resize(1000, frame);
        entry.InsertEntry(kTall);
        ASSERT_TRUE(entry.LastError.isEmpty());

        const ColumnLayout& L = entry.columnLayout();
        const ColumnBox* k1 = nullptr;
        const ColumnBox* k2 = nullptr;
        for (const ColumnBox& b : L.Boxes)
            if (b.Section == 'K') (k1 ? k2 : k1) = &b;
        ASSERT_NE(k1, nullptr);
        ASSERT_NE(k2, nullptr) << "the kuns stay in one column";
        EXPECT_EQ(k1->To, cut);
        EXPECT_EQ(k2->From, cut);
        EXPECT_GT(k2->X, k1->X);
        // The second column's first line is that sub-meaning, its header not repeated.
        const int line = lineStartingAt(entry, k2->From);
        ASSERT_GE(line, 0);
        EXPECT_TRUE(entry.kunLines()[line].text().contains(QStringLiteral("%1. ").arg(c.sub) +
                                                           (c.sub == 2 ? u("second") : u("third"))))
            << entry.kunLines()[line].text().toStdString();
        EXPECT_NE(entry.kunLines()[line].LineKind, EntryLine::Header);
    }
}

}  // namespace
