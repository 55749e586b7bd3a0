// Kun readings over two columns of a widened entry: where the kuns pass 146
// above the frame's bottom, the first column ends before the kun whose second
// or third sub-meaning starts below that line, or at the last sub-meaning of
// a kun that starts above it when the next kun starts below; the second
// column goes on from exactly there. With three columns, a meaning box under
// the second kun column that the names below make scroll keeps its lines'
// ends clear of its bar.
#include "EntryFixture.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/SectionPicture.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <optional>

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

    // Eleven such kuns (two kun columns in a frame 700 high), `meanings`
    // meaning lines that reach the picture's right edge, and a dozen lines'
    // worth of name readings.
    static void addTallWithNames(KanjiFixture& f, int nomer, int meanings) {
        QStringList kunTr, lines;
        QString kunyomi(11, QLatin1Char('0'));
        const char* kana[] = {"ka", "ki", "ku", "ke", "ko", "sa", "shi", "su", "se", "so", "ta"};
        for (int i = 1; i <= 11; ++i) {
            kunTr << QStringLiteral("&first sense of kun %1&second sense of kun %1&third sense of kun %1").arg(i);
            kunyomi += u("*") + u(kana[i - 1]);
        }
        kunyomi += u("*||");
        for (const char* a : kana)
            for (const char* b : {"na", "mi", "ro"}) kunyomi += u(a) + u(b) + u("$");
        for (int i = 1; i <= meanings; ++i)
            lines << QStringLiteral("meaning number %1 with words enough to fill the whole width of its line").arg(i);
        f.addRow(nomer, {{"Nick", "water*"},
                         {"Onyomi", "*SUI*"},
                         {"Kunyomi", kunyomi},
                         {"Meanings", kunTr.join(u("/")) + u("|") + lines.join(u("/"))},
                         {"Str", "4"},
                         {"Utility", "1"},
                         {"Uncd", QString::number(0x6C34 + nomer)}});
    }

    // The kun line whose rows start at picture row `row`; -1 when no line of
    // kunLines() reaches below it (callers assert before indexing).
    static int lineStartingAt(const TEntry& entry, int row) {
        const QList<int>& bottoms = entry.kunPaint().LineBottoms;
        for (int i = 0; i < bottoms.size() && i < entry.kunLines().size(); ++i)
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
    // The fifth kun's header is not the first line: the line above it ends where the kun starts.
    const int fifthHeader = lineStartingAt(entry, fifthTops[1]);
    ASSERT_GT(fifthHeader, 0);
    const int kunTop = entry.kunPaint().LineBottoms[fifthHeader - 1];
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

// Three columns, the kuns over two: the meanings stand under the second kun
// column, the names under them. Names that need more room than is left
// there go to the top of the empty third column, and the meaning box keeps
// its whole height; the box's lines keep their ends clear of its bar.
TEST_F(EntryKunColumns, NamesWithoutRoomUnderTheMeaningsTakeTheEmptyThirdColumn) {
    KanjiFixture f;
    struct Case {
        const char* name;
        int meanings;
        bool thirdColumn;
    };
    const Case cases[] = {
        // Each meaning wraps onto a second row that reaches the column's end.
        {"the meanings and the names fit: the names under the meanings", 7, false},
        {"the names need the room: they take the third column", 11, true},
    };
    int nomer = 10;
    for (const Case& c : cases) addTallWithNames(f, ++nomer, c.meanings);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.show();
    entry.UnfoldingLevel = 4;
    entry.resize(1300, 700);
    nomer = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry.InsertEntry(++nomer);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        QCoreApplication::processEvents();  // the boxes show their bars as laid out
        ASSERT_NE(entry.sectionBox('K', 1), nullptr) << "the kuns stay in one column";
        QScrollArea* meanings = entry.sectionBox('M', 1);
        ASSERT_NE(meanings, nullptr) << "the meanings are not under the second kun column";
        EXPECT_EQ(entry.sectionBox('M', 2), nullptr);
        QScrollArea* names = entry.NPanelScrollBox;
        ASSERT_TRUE(names->isVisibleTo(&entry));
        if (c.thirdColumn) {
            EXPECT_GE(names->x(), meanings->x() + meanings->width());
            EXPECT_LE(names->x() + names->width(), entry.width());
            EXPECT_EQ(names->height(), qobject_cast<const SectionPicture*>(names->widget())->partSize().height());
        } else {
            EXPECT_GT(names->y(), meanings->y() + meanings->height());
        }
        // The meanings are shown whole, beside or over the names.
        EXPECT_EQ(meanings->verticalScrollBar()->maximum(), 0);

        // How far right the lines it shows reach.
        const ColumnBox* layout = nullptr;
        for (const ColumnBox& b : entry.columnLayout().Boxes)
            if (b.Section == 'M' && b.Column == 1 && !b.Hidden) layout = &b;
        ASSERT_NE(layout, nullptr);
        int reach = 0;
        for (const RightReach& r : entry.meaningPaint().Reaches)
            if (r.Top >= layout->From && r.Top < layout->To) reach = std::max(reach, r.Right);
        ASSERT_GT(reach, 0);
        EXPECT_GE(meanings->viewport()->width(), reach);
        EXPECT_LE(meanings->x() + meanings->width(), entry.width());
    }
}

// Three meaning columns and names that find no room under the first: the
// names go under the last meaning box, over none of the others.
TEST_F(EntryKunColumns, NamesUnderThreeMeaningColumnsStandUnderTheLast) {
    KanjiFixture f;
    QStringList lines;
    for (int i = 1; i <= 40; ++i) lines << QStringLiteral("meaning %1 of a long list+its second line+and its third").arg(i);
    QString kunyomi = u("0*ka*||");
    for (const char* a : {"ka", "ki", "ku", "ke", "ko", "sa", "shi", "su", "se", "so", "ta", "chi"})
        for (const char* b : {"na", "mi", "ro"}) kunyomi += u(a) + u(b) + u("$");
    f.addRow(30, {{"Nick", "water*"},
                  {"Onyomi", "*SUI*"},
                  {"Kunyomi", kunyomi},
                  {"Meanings", u("water|") + lines.join(u("/"))},
                  {"Str", "4"},
                  {"Utility", "1"},
                  {"Uncd", QString::number(0x6C34)}});
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.show();
    entry.UnfoldingLevel = 4;
    entry.resize(1300, 700);
    entry.InsertEntry(30);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    QScrollArea* third = entry.sectionBox('M', 2);
    ASSERT_NE(third, nullptr) << "the meanings take three columns";
    ASSERT_NE(entry.sectionBox('M', 1), nullptr);
    QScrollArea* names = entry.NPanelScrollBox;
    ASSERT_TRUE(names->isVisibleTo(&entry));
    for (int column = 0; column <= 2; ++column) {
        const QScrollArea* m = entry.sectionBox('M', column);
        if (m && m->isVisibleTo(&entry)) {
            EXPECT_FALSE(names->geometry().intersects(m->geometry())) << "names over meaning column " << column;
        }
    }
    EXPECT_EQ(names->x(), third->x() + 11);
    EXPECT_GT(names->y(), third->y() + third->height());
    EXPECT_LE(names->y() + names->height(), entry.height());
}

// A second kun column that goes on inside the first kun opens with that
// kun's header rows (its reading), then the rows from the cut; one that goes
// on inside a later kun starts at the cut (the column before shows the header).
TEST_F(EntryKunColumns, ASecondKunColumnInsideTheFirstKunOpensWithItsHeader) {
    KanjiFixture f;
    QStringList senses;
    for (int i = 1; i <= 8; ++i) senses << QStringLiteral("&sense %1 of the first kun").arg(i);
    f.addRow(2, {{"Nick", "water*"},
                 {"Onyomi", "*SUI*"},
                 {"Kunyomi", "00*ka*ki*"},
                 {"Meanings", senses.join(QString()) + u("/&the second kun|water")},
                 {"Str", "4"},
                 {"Utility", "1"},
                 {"Uncd", QString::number(0x6C34)}});
    addTall(f);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.UnfoldingLevel = 3;
    entry.resize(1000, 700);
    entry.InsertEntry(2);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    ASSERT_FALSE(entry.kunPaint().SubMeaningTops.isEmpty());
    const QList<int> tops = entry.kunPaint().SubMeaningTops[0];
    const QList<int> borders = entry.kunPaint().SubMeaningBorders[0];
    ASSERT_GE(tops.size(), 6);
    // The cut line just under the fourth sense's top: the column ends before it.
    for (const int level : {3, 4}) {
        SCOPED_TRACE(level);
        entry.UnfoldingLevel = level;
        entry.resize(level == 3 ? 1000 : 1300, tops[4] + 3 + 146);
        entry.InsertEntry(2);
        ASSERT_TRUE(entry.LastError.isEmpty());
        // A copy: the grab below delivers the entry's pending resize, which
        // lays the columns out again.
        std::optional<ColumnBox> k2;
        for (const ColumnBox& b : entry.columnLayout().Boxes)
            if (b.Section == 'K' && b.Column > 0) k2 = b;
        ASSERT_TRUE(k2.has_value()) << "the kuns stay in one column";
        EXPECT_EQ(k2->From, borders[4]);
        QScrollArea* box = entry.sectionBox('K', k2->Column);
        ASSERT_NE(box, nullptr);
        const auto* part = qobject_cast<const SectionPicture*>(box->widget());
        ASSERT_NE(part, nullptr);
        const int header = entry.kunPaint().FirstRowBottoms.value(0);
        EXPECT_EQ(entry.kunLines()[0].LineKind, EntryLine::Header);
        EXPECT_EQ(part->pictureRow(0), 0) << "the box opens with the header";
        EXPECT_EQ(part->pictureRow(header), k2->From) << "then the rows from the cut";
        EXPECT_EQ(part->partSize().height(), header + entry.kunImage().height() - k2->From);
        // Only the reading: sub-meaning 1, drawn on the header's row, stays
        // in the first column.
        const int readingEnd = entry.kunPaint().ReadingEnds.value(0);
        ASSERT_GT(readingEnd, 0);
        ASSERT_LT(readingEnd, entry.kunImage().width());
        bool senseOneOnHeaderRow = false;
        for (const auto& t : entry.kunPicture()->placedTexts())
            if (t.text.contains(u("sense 1 of")) && t.top < header) senseOneOnHeaderRow = t.x >= readingEnd;
        ASSERT_TRUE(senseOneOnHeaderRow) << "the fixture draws sub-meaning 1 on the header's row";
        const QImage shown = const_cast<SectionPicture*>(part)->grab(QRect(0, 0, part->width(), header)).toImage();
        const QImage& whole = entry.kunImage();
        int inkRight = 0, inkLeft = 0;
        for (int y = 0; y < header; ++y)
            for (int x = 0; x < whole.width() && x < shown.width(); ++x) {
                if (whole.pixel(x, y) == whole.pixel(whole.width() - 1, 0)) continue;
                if (x >= readingEnd) inkRight += shown.pixel(x, y) == whole.pixel(x, y);
                else inkLeft += shown.pixel(x, y) == whole.pixel(x, y);
            }
        EXPECT_EQ(inkRight, 0) << "sub-meaning 1's text is shown again in the second column";
        EXPECT_GT(inkLeft, 0) << "the reading is shown";
        const int nextLine = lineStartingAt(entry, k2->From);
        ASSERT_GE(nextLine, 0) << "no kun line reaches below the cut at " << k2->From;
        const EntryLine& next = entry.kunLines()[nextLine];
        EXPECT_TRUE(next.text().contains(u("4. sense 4"))) << next.text().toStdString();
    }

    // Inside a later kun: the second column starts at the cut, no header above it.
    entry.UnfoldingLevel = 3;
    entry.resize(1000, 700);
    entry.InsertEntry(kTall);
    const QList<int> fifth = entry.kunPaint().SubMeaningTops.value(4);
    ASSERT_GE(fifth.size(), 4);
    entry.resize(1000, fifth[3] + 3 + 146);
    entry.InsertEntry(kTall);
    QScrollArea* box = entry.sectionBox('K', 1);
    ASSERT_NE(box, nullptr);
    const auto* part = qobject_cast<const SectionPicture*>(box->widget());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->gapRows(), 0);
    EXPECT_GT(part->pictureRow(0), 0);
}

// A comment set off by "++" inside a long first kun ends a kun of its own:
// a kun box fitted to the room may end just above it, and a second kun
// column may go on from it, under the first kun's reading.
TEST_F(EntryKunColumns, ACommentSetOffBelowIsWhereAKunBoxMayEnd) {
    KanjiFixture f;
    QString first = u("&first");
    for (int i = 1; i <= 6; ++i) first += QStringLiteral("+first part line %1").arg(i);
    first += u("{++a note set off below}");
    for (int i = 1; i <= 6; ++i) first += QStringLiteral("+second part line %1").arg(i);
    first += u("&two&three&four&five");
    QStringList kunTr{first};
    for (int i = 0; i < 4; ++i) kunTr << u("&a sense&b sense&c sense");
    f.addRow(2, {{"Nick", "water*"},
                 {"Onyomi", "*SUI*"},
                 {"Kunyomi", "00000*ka*ki*ku*ke*ko*"},
                 {"Meanings", kunTr.join(u("/")) + u("|water/flood")},
                 {"Str", "4"},
                 {"Utility", "1"},
                 {"Uncd", QString::number(0x6C34)}});
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.UnfoldingLevel = 2;
    entry.resize(500, 400);
    entry.InsertEntry(2);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    ASSERT_EQ(entry.kunPaint().InnerKunEdges.size(), 1);
    const int edge = entry.kunPaint().InnerKunEdges[0].second;
    ASSERT_LT(edge, entry.kunPaint().LineBottoms.value(entry.kunPaint().InnerKunEdges[0].first));
    const auto kunBox = [&](int column) -> const ColumnBox* {
        for (const ColumnBox& b : entry.columnLayout().Boxes)
            if (b.Section == 'K' && b.Column == column && !b.Hidden) return &b;
        return nullptr;
    };
    ASSERT_NE(kunBox(0), nullptr);
    EXPECT_EQ(kunBox(0)->Height, edge) << "the one-column kun box ends above the note";

    entry.UnfoldingLevel = 3;
    entry.resize(1000, 400);
    entry.InsertEntry(2);
    ASSERT_NE(kunBox(0), nullptr);
    ASSERT_NE(kunBox(1), nullptr) << "the kuns stay in one column";
    EXPECT_EQ(kunBox(0)->To, edge);
    EXPECT_EQ(kunBox(1)->From, edge) << "the second column goes on at the note";
    QScrollArea* box = entry.sectionBox('K', 1);
    ASSERT_NE(box, nullptr);
    const auto* part = qobject_cast<const SectionPicture*>(box->widget());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->headRows(), entry.kunPaint().FirstRowBottoms.value(0)) << "under the first kun's reading";
}

// One kun taller than the column with no sub-meaning to cut it at: no second
// kun box (it would repeat rows the first scrolls to); the kuns scroll on the
// left, the meanings stand right of them.
TEST_F(EntryKunColumns, AnUncutTallKunKeepsOneColumnBesideTheMeanings) {
    KanjiFixture f;
    QString lines = u("&a long kun");
    for (int i = 1; i <= 35; ++i) lines += QStringLiteral("+more line %1").arg(i);
    f.addRow(3, {{"Nick", "water*"},
                 {"Onyomi", "*SUI*"},
                 {"Kunyomi", "0*ka*"},
                 {"Meanings", lines + u("|water/flood")},
                 {"Str", "4"},
                 {"Utility", "1"},
                 {"Uncd", QString::number(0x6C34)}});
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.UnfoldingLevel = 3;
    entry.resize(1000, 600);
    entry.InsertEntry(3);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    ASSERT_GT(entry.kunImage().height(), 600) << "the kun is taller than the frame";
    EXPECT_EQ(entry.sectionBox('K', 1), nullptr);
    QScrollArea* kuns = entry.sectionBox('K', 0);
    QScrollArea* meanings = entry.sectionBox('M', 1);
    ASSERT_NE(kuns, nullptr);
    ASSERT_NE(meanings, nullptr);
    EXPECT_LE(kuns->y() + kuns->height(), entry.height());
    EXPECT_GE(meanings->x(), kuns->x() + kuns->width());
}

}  // namespace
