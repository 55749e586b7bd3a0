// The real entry frame: its sections spread over one, two or three columns by
// fold level; a click on a kanji glyph in a compound opens that kanji; the
// popup menu reaches the renaming; the plain-text copy keeps the separator
// before the first sub-meaning; the kun utility dot and the list badges.
#include "EntryFixture.h"
#include "common/TestSupport.h"
#include "common/ProgramGlobals.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/SectionPicture.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/SettingsKeys.h"
#include "platform/db/Database.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/MessageForm.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QApplication>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using entrytest::KanjiFixture;

constexpr int kWater = 1;  // 水
constexpr int kEat = 2;    // 食

QString u(const char* s) { return QString::fromUtf8(s); }

class EntryPanels : public entrytest::FreshEntryState {
protected:
    static void addEat(KanjiFixture& f) {
        f.addRow(kEat, {{"Nick", "eat*"},
                        {"Onyomi", "*SHOKU*"},
                        {"Kunyomi", "2*taberu*"},
                        {"Meanings", "to rest&to be absent|meal"},
                        {"KunUtility", "1"},
                        {"Str", "9"},
                        {"Utility", "2"},
                        {"Uncd", QString::number(0x98DF)}});
    }
};

// The names stand in a box of their own under the meanings: a one-column
// entry keeps room for them under cut meanings; a wider entry whose first
// column is full moves them to the top of the second column.
TEST_F(EntryPanels, NamesStandInABoxOfTheirOwn) {
    KanjiFixture f;
    QStringList meanings;
    for (int i = 1; i <= 30; ++i) meanings << QStringLiteral("meaning number %1 with a few more words").arg(i);
    const auto addWater = [&](int nomer, int meaningCount) {
        f.addRow(nomer, {{"Nick", "water*"},
                          {"Onyomi", "*SUI*"},
                          {"Kunyomi", "0*mizu*||na$mi$|ko$"},
                          {"Meanings", u("water|") + meanings.mid(0, meaningCount).join(u("/"))},
                          {"Compounds", "1:100,N:100"},
                          {"Str", "4"},
                          {"Utility", "1"},
                          {"Uncd", QString::number(0x6C34 + nomer)}});
    };
    constexpr int kShort = 3, kLong = 4, kMiddle = 5;
    addWater(kShort, 2);
    addWater(kLong, 30);
    addWater(kMiddle, 22);
    addWords(f.connection());
    TEntry entry;
    entry.setConnection(&f.connection());
    QScrollArea* names = entry.NPanelScrollBox;
    const auto bottomOf = [](const QWidget* w) { return w->y() + w->height(); };

    // Few meanings: the names right under them, whole.
    entry.show();
    entry.resize(420, 700);
    entry.UnfoldingLevel = 2;
    entry.InsertEntry(kShort);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    ASSERT_TRUE(names->isVisibleTo(&entry));
    QScrollArea* firstMeanings = entry.sectionBox('M', 0);
    ASSERT_NE(firstMeanings, nullptr);
    EXPECT_EQ(names->y(), bottomOf(firstMeanings) + 16);
    EXPECT_EQ(names->verticalScrollBar()->maximum(), 0);
    // Name readings under the heading: a speaker counts below them only.
    EXPECT_FALSE(entry.NamesWithoutHeading());
    EXPECT_EQ(entry.PlainTextLines.count(u("    == In names: ==")), 1);

    // Many meanings in one column: they are cut so that the names keep their
    // room, less the 22 a short meaning box grows by with the small glyphs.
    entry.resize(420, 520);
    entry.InsertEntry(kLong);
    ASSERT_TRUE(names->isVisibleTo(&entry));
    firstMeanings = entry.sectionBox('M', 0);
    ASSERT_NE(firstMeanings, nullptr);
    EXPECT_GT(firstMeanings->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(bottomOf(firstMeanings), entry.height() - 6 - TEntry::NamesAllowance + 22);
    EXPECT_GE(names->y(), bottomOf(firstMeanings) + 16);
    EXPECT_LE(bottomOf(names), entry.height());

    // Name words without name readings (the usual group a blank).
    f.addRow(6, {{"Nick", "water*"},
                 {"Onyomi", "*SUI*"},
                 {"Kunyomi", "0*mizu*|| $"},
                 {"Meanings", "water|aqueous"},
                 {"Compounds", "1:100,N:100"},
                 {"Str", "4"},
                 {"Utility", "1"},
                 {"Uncd", QString::number(0x6C34 + 6)}});
    entry.resize(420, 700);
    entry.InsertEntry(6);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    EXPECT_TRUE(names->isVisibleTo(&entry));
    EXPECT_TRUE(entry.NamesWithoutHeading());

    // Two columns, the first one full: the names head the second one.
    entry.resize(900, 420);
    entry.UnfoldingLevel = 3;
    entry.InsertEntry(kMiddle);
    ASSERT_TRUE(names->isVisibleTo(&entry));
    EXPECT_GT(names->x(), entry.width() / 3);
    EXPECT_LE(bottomOf(names), entry.height());

    // One column too short for even the names' heading under the meanings:
    // the meaning box scrolls on into the names, so they can still be reached.
    entry.UnfoldingLevel = 2;
    entry.resize(420, 300);
    entry.InsertEntry(kLong);
    EXPECT_FALSE(names->isVisibleTo(&entry));
    firstMeanings = entry.sectionBox('M', 0);
    ASSERT_NE(firstMeanings, nullptr);
    const int from = firstMeanings->widget()->property("from").toInt();
    EXPECT_GE(from + firstMeanings->widget()->height(), entry.meaningImage().height());
    EXPECT_GT(firstMeanings->verticalScrollBar()->maximum(), 0);
}

TEST_F(EntryPanels, FoldLevelsSpreadTheSectionsOverColumns) {
    KanjiFixture f;
    addLongWater(f);
    addEat(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(1100, 420);
    entry.setConnection(&f.connection());
    struct Case {
        int level;
        int columns;
    };
    for (const Case c : {Case{2, 1}, Case{3, 2}, Case{4, 3}}) {
        SCOPED_TRACE(c.level);
        entry.UnfoldingLevel = c.level;
        entry.InsertEntry(kWater);
        ASSERT_TRUE(entry.LastError.isEmpty());
        const ColumnLayout& L = entry.columnLayout();
        EXPECT_EQ(L.Columns, c.columns);
        // Columns stand side by side, each box inside the frame.
        int lastRight = 0;
        for (int column = 0; column < L.Columns; ++column) {
            QScrollArea* box = entry.sectionBox('M', column);
            if (!box) box = entry.sectionBox('K', column);
            ASSERT_NE(box, nullptr) << column;
            EXPECT_FALSE(box->isHidden());
            EXPECT_GE(box->x(), lastRight);
            EXPECT_LE(box->geometry().bottom(), entry.height());
            lastRight = box->x() + box->width();
        }
        EXPECT_LE(lastRight, entry.width());
        EXPECT_EQ(entry.LastUL, c.level);
    }
    // The whole meaning picture is shown across the boxes, without gaps.
    int next = 0;
    for (const ColumnBox& b : entry.columnLayout().Boxes)
        if (b.Section == 'M') {
            EXPECT_EQ(b.From, next);
            next = b.To;
        }
    EXPECT_GE(next, entry.meaningImage().height() - 1);
    // Back to one column from the frame's own menu.
    entry.SetUnfoldingLevel(2);
    EXPECT_EQ(entry.columnLayout().Columns, 1);
}

// The "In compounds" heading stands on its line 15 under the kun box (its
// label 7 below the line, less half its height), the meanings 4 under the
// label; the heading's reach is among the first meaning box's right edges;
// at fold level 4 the lines between columns stand halfway between the edge
// a column reached and the next column.
TEST_F(EntryPanels, InCompoundsHeadingAndTheRightEdges) {
    KanjiFixture f;
    addLongWater(f);
    addEat(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(1100, 420);
    entry.setConnection(&f.connection());
    entry.show();
    auto* label = entry.findChild<QLabel*>(u("InCompoundsLabel"));
    ASSERT_NE(label, nullptr);

    entry.UnfoldingLevel = 2;
    entry.InsertEntry(kEat);
    ASSERT_TRUE(entry.LastError.isEmpty());
    ASSERT_TRUE(label->isVisible());
    QScrollArea* kuns = entry.sectionBox('K', 0);
    QScrollArea* meanings = entry.sectionBox('M', 0);
    ASSERT_TRUE(kuns && meanings);
    EXPECT_EQ(entry.inCompoundsLine(), kuns->y() + kuns->height() + 15);
    EXPECT_EQ(label->y(), entry.inCompoundsLine() + 7 - int(std::lround(label->height() / 2.0)));
    EXPECT_EQ(meanings->y(), label->y() + label->height() + 4);
    // The short meanings reach less far than the heading: its reach is the edge.
    const RightEdges& m = entry.meaningRightEdges();
    const int reach = HeadingRuleWidth + label->width() + 42;
    EXPECT_EQ(m.Right[1], reach);
    int pairs = 0;
    while (pairs < RightEdges::MaxPairs && m.Backup[1][size_t(pairs)].Edge != 0) ++pairs;
    ASSERT_GE(pairs, 2);  // the meanings' own edges first
    EXPECT_EQ(m.Backup[1][size_t(pairs - 1)].Edge, reach);
    EXPECT_EQ(m.Backup[1][size_t(pairs - 1)].Top, entry.inCompoundsLine());
    EXPECT_GT(entry.kunRightEdges().Right[1], 0);

    // At fold level 4 each column stands at least 23 right of the boxes of
    // the column before it, and the lines between columns stand in between.
    entry.UnfoldingLevel = 4;
    entry.InsertEntry(kWater);
    ASSERT_TRUE(entry.LastError.isEmpty());
    const ColumnLayout& L = entry.columnLayout();
    ASSERT_EQ(L.Columns, 3);
    QList<int> left(3, INT_MAX), right(3, 0);
    for (int c = 0; c < 3; ++c)
        for (char section : {'K', 'M'})
            if (QScrollArea* box = entry.sectionBox(section, c)) {
                left[c] = std::min(left[c], box->x());
                right[c] = std::max(right[c], box->x() + box->width());
            }
    EXPECT_EQ(left[1], entry.SecondColumnX);
    EXPECT_EQ(left[2], entry.ThirdColumnX);
    for (int c = 1; c < 3; ++c) EXPECT_GE(left[c], right[c - 1] + 23) << c;
    const QList<QFrame*> lines = entry.findChildren<QFrame*>(QRegularExpression(u("^Partition")));
    int shown = 0;
    for (QFrame* line : lines) {
        if (!line->isVisible()) continue;
        ++shown;
        const bool between = (line->x() > right[0] && line->x() < left[1]) || (line->x() > right[1] && line->x() < left[2]);
        EXPECT_TRUE(between) << line->x();
    }
    EXPECT_EQ(shown, 4);  // two pairs of lines
}

// A widened entry draws its sections as wide as the middle panel (less 23)
// and starts its second column 18 right of that width at fold level 3; at
// level 4 a column starts where the window's third falls, or further right
// when the boxes before it reach further.
TEST_F(EntryPanels, WidenedColumnsStandFromTheBasicWidth) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    const int savedBasic = BasicWidth;
    BasicWidth = 400;
    TEntry entry;
    entry.resize(1100, 420);
    entry.setConnection(&f.connection());
    entry.show();
    for (const int level : {3, 4}) {
        SCOPED_TRACE(level);
        entry.UnfoldingLevel = level;
        entry.InsertEntry(kWater);
        ASSERT_TRUE(entry.LastError.isEmpty());
        ASSERT_NE(entry.meaningPicture(), nullptr);
        // Three columns of 377 do not fit in 1100: each takes a third.
        const int want = level == 3 ? 377 : (1100 - 20) / 3;
        EXPECT_EQ(entry.meaningPicture()->width(), want);
        EXPECT_EQ(entry.kunPicture()->width(), want);
        const ColumnLayout& L = entry.columnLayout();
        ASSERT_GE(L.Columns, 2);
        if (level == 3) EXPECT_EQ(entry.SecondColumnX, 418);
        else EXPECT_GE(entry.SecondColumnX, (1100 - 10) / 3 + 10);
        // The boxes of the second column stand at its x (11 further right under tall kuns).
        bool found = false;
        for (const ColumnBox& b : L.Boxes)
            if (b.Column == 1 && !b.Hidden) {
                found = true;
                QScrollArea* box = entry.sectionBox(b.Section, 1);
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->x() == entry.SecondColumnX || box->x() == entry.SecondColumnX + 11) << box->x();
            }
        EXPECT_TRUE(found);
    }
    // A frame too narrow for two columns of that width draws narrower
    // sections, so that the second column ends inside the frame.
    entry.resize(780, 420);
    entry.UnfoldingLevel = 3;
    entry.InsertEntry(kWater);
    ASSERT_TRUE(entry.LastError.isEmpty());
    EXPECT_EQ(entry.meaningPicture()->width(), (780 - 5) / 2 - 23);
    for (QScrollArea* box : entry.findChildren<QScrollArea*>())
        if (box->isVisibleTo(&entry)) {
            EXPECT_LE(box->x() + box->width(), 780) << box->objectName().toStdString();
        }
    BasicWidth = savedBasic;
}

// A part of a picture with rows taken out paints the rows after the gap
// right under those before it, and maps its rows back to the picture's.
TEST(SectionPictureGap, RowsAfterTheGapMoveUp) {
    QImage image(20, 100, QImage::Format_ARGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 20; ++x) image.setPixel(x, y, qRgb(y, 0, 0));
    SectionPicture part;
    part.setPicture(EntryPicture::fromImage(image), 10, 80);
    part.setGap(50, 12);  // rows 38..49 left out
    EXPECT_EQ(part.partSize(), QSize(20, 68));
    struct Case {
        int widgetRow, pictureRow;
    };
    for (const Case c : {Case{0, 10}, Case{27, 37}, Case{28, 50}, Case{67, 89}}) {
        SCOPED_TRACE(c.widgetRow);
        EXPECT_EQ(part.pictureRow(c.widgetRow), c.pictureRow);
        const QImage shown = part.grab(QRect(0, 0, 20, 68)).toImage();
        EXPECT_EQ(qRed(shown.pixel(5, c.widgetRow)), c.pictureRow);
    }
    // A gap outside the part's rows is not taken.
    part.setGap(5, 3);
    EXPECT_EQ(part.gapRows(), 0);
    EXPECT_EQ(part.partSize(), QSize(20, 80));
}

// The user's maximum bitmap width bounds both section pictures, however wide
// the column; the text wraps within it.
TEST_F(EntryPanels, SectionPicturesStayWithinTheMaximumBitmapWidth) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(1100, 420);
    entry.setConnection(&f.connection());
    entry.UnfoldingLevel = 2;
    const int saved = MaxBitmapWidth;
    struct Case {
        int limit;
        bool bounds;
    };
    for (const Case c : {Case{4000, false}, Case{300, true}}) {
        SCOPED_TRACE(c.limit);
        MaxBitmapWidth = c.limit;
        entry.InsertEntry(kWater);
        ASSERT_TRUE(entry.LastError.isEmpty());
        ASSERT_NE(entry.kunPicture(), nullptr);
        ASSERT_NE(entry.meaningPicture(), nullptr);
        for (const auto& picture : {entry.kunPicture(), entry.meaningPicture()}) {
            const int w = picture->image().width();
            EXPECT_LE(w, c.limit);
            if (c.bounds) EXPECT_EQ(w, c.limit);
            else EXPECT_GT(w, 300);
        }
    }
    MaxBitmapWidth = saved;
}

// Each box paints its rows of the section picture the entry keeps, from that
// very image (no copy of its own), and lets go of it when the entry changes.
TEST_F(EntryPanels, BoxesPaintTheirRowsFromTheSectionImage) {
    KanjiFixture f;
    addLongWater(f);
    addEat(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(1100, 420);
    entry.setConnection(&f.connection());
    for (const int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        entry.UnfoldingLevel = level;
        entry.InsertEntry(kWater);
        const QList<ColumnBox> boxes = entry.columnLayout().Boxes;  // a grab may lay the frame out again
        for (const ColumnBox& b : boxes) {
            if (b.Hidden) continue;  // a column left empty shows nothing
            SCOPED_TRACE(testing::Message() << b.Section << b.Column);
            QScrollArea* box = entry.sectionBox(b.Section, b.Column);
            ASSERT_NE(box, nullptr);
            const QImage& section = b.Section == 'K' ? entry.kunImage() : entry.meaningImage();
            auto* picture = qobject_cast<SectionPicture*>(box->widget());
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->picture(), b.Section == 'K' ? entry.kunPicture() : entry.meaningPicture())
                << "a picture of its own";
            EXPECT_EQ(picture->property("from").toInt(), b.From);
            const int rows = std::min(b.To, section.height()) - b.From;
            ASSERT_GT(rows, 0);
            const QImage want = section.copy(0, b.From, section.width(), rows).convertToFormat(QImage::Format_ARGB32);
            const QImage shown =
                picture->grab(QRect(0, 0, section.width(), rows)).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(shown, want) << "rows " << b.From << ".." << b.From + rows;
        }
    }
    // Another kanji: no box holds the old pictures any more.
    QImage oldKuns = entry.kunImage(), oldMeanings = entry.meaningImage();
    entry.InsertEntry(kEat);
    EXPECT_TRUE(oldKuns.isDetached());
    EXPECT_TRUE(oldMeanings.isDetached());
}

// A section taller than its box has only the rows shown drawn; scrolled on,
// the box draws the rest, and the picture ends as the one drawn at once.
TEST_F(EntryPanels, RowsBelowTheBoxAreDrawnWhenScrolledTo) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    auto open = [&](TEntry& entry) {
        entry.resize(520, 420);
        entry.setConnection(&f.connection());
        entry.UnfoldingLevel = 2;
        entry.InsertEntry(kWater);
    };
    TEntry entry;
    open(entry);
    entry.show();
    QScrollArea* box = entry.sectionBox('M', 0);
    ASSERT_NE(box, nullptr);
    const std::shared_ptr<EntryPicture> picture = entry.meaningPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_GT(picture->height(), box->viewport()->height() + 60) << "the fixture is meant to scroll";
    entry.grab();
    EXPECT_GE(picture->drawnRows(), box->viewport()->height());
    EXPECT_LT(picture->drawnRows(), picture->height()) << "rows below the box drawn before they are shown";
    auto* section = qobject_cast<SectionPicture*>(box->widget());
    ASSERT_NE(section, nullptr);
    QScrollBar* bar = box->verticalScrollBar();
    for (int value : {bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        const int from = bar->value();
        const int rows = std::min(box->viewport()->height(), picture->height() - from);
        const QImage shown =
            section->grab(QRect(0, from, section->width(), rows)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_GE(picture->drawnRows(), from + rows) << "scrolled to " << from;
        const QImage want =
            picture->imageThrough(0).copy(0, from, shown.width(), rows).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, want) << "scrolled to " << from;
    }
    TEntry atOnce;
    open(atOnce);
    const QImage whole = atOnce.meaningImage();
    ASSERT_EQ(atOnce.meaningPicture()->drawnRows(), whole.height());
    EXPECT_EQ(entry.meaningImage(), whole);
}

// The meanings box scrolled with its bar rests at the top of a line: no half
// line stands under its top edge and the heading over it. The wheel moves by
// its own step and is not snapped.
TEST_F(EntryPanels, ScrolledMeaningsRestAtTheTopOfALine) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(520, 420);
    entry.setConnection(&f.connection());
    entry.UnfoldingLevel = 2;
    entry.InsertEntry(kWater);
    entry.show();
    QScrollArea* box = entry.sectionBox('M', 0);
    ASSERT_NE(box, nullptr);
    QScrollBar* bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 60);
    QList<int> tops{0, bar->maximum()};
    for (int e : entry.meaningPaint().LineBottoms) tops << e - 1;
    for (int step = 0; step < 6; ++step) {
        QWheelEvent wheel(QPointF(20, 20), QPointF(box->viewport()->mapToGlobal(QPoint(20, 20))), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &wheel);
        EXPECT_EQ(bar->value(), (step + 1) * TEntry::WheelStep) << "wheel " << step;
    }
    const int down = bar->value();
    EXPECT_GT(down, 0);
    // Dragged a few pixels into a line, the bar goes on to the next line's top; back up, to the top above.
    bar->setValue(down + 3);
    EXPECT_TRUE(tops.contains(bar->value())) << bar->value();
    EXPECT_GT(bar->value(), down);
    const int lower = bar->value();
    bar->setValue(lower - 3);
    EXPECT_TRUE(tops.contains(bar->value())) << bar->value();
    EXPECT_LT(bar->value(), lower);
    // At the end too the box starts with a whole line.
    bar->setValue(bar->maximum());
    QList<int> lineTops{0};
    for (int e : entry.meaningPaint().LineBottoms) lineTops << e - 1;
    EXPECT_TRUE(lineTops.contains(bar->maximum())) << bar->maximum();
}

// Each wheel event moves the box the keys would choose by the entry's own
// step of 8 pixels, wherever the lines are: over the kun box and above the
// splitter the kun box, below the splitter's middle the meanings.
TEST_F(EntryPanels, WheelScrollsTheBoxTheKeysChooseByItsOwnStep) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(420, 520);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kWater);
    entry.show();
    auto* splitter = entry.findChild<QFrame*>(u("PanelSplitter"));
    ASSERT_TRUE(splitter && !splitter->isHidden());
    QScrollBar* kun = entry.sectionBox('K', 0)->verticalScrollBar();
    QScrollBar* meanings = entry.sectionBox('M', 0)->verticalScrollBar();
    ASSERT_GT(kun->maximum(), 0);
    ASSERT_GT(meanings->maximum(), 0);
    const auto wheel = [](QWidget* w, QPoint at, int delta) {
        QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    ASSERT_GE(kun->maximum(), 2 * TEntry::WheelStep);
    // A small step, not Qt's three lines nor the next line's top.
    wheel(entry.sectionBox('K', 0)->viewport(), QPoint(20, 5), -120);
    EXPECT_EQ(kun->value(), TEntry::WheelStep);
    wheel(entry.sectionBox('K', 0)->viewport(), QPoint(20, 5), -120);
    EXPECT_EQ(kun->value(), 2 * TEntry::WheelStep);
    EXPECT_EQ(meanings->value(), 0);
    wheel(entry.sectionBox('K', 0)->viewport(), QPoint(20, 5), 120);
    wheel(entry.sectionBox('K', 0)->viewport(), QPoint(20, 5), 120);
    EXPECT_EQ(kun->value(), 0);
    // Over the meanings, below the splitter: the meanings move, the kuns stay.
    wheel(entry.sectionBox('M', 0)->viewport(), QPoint(20, 20), -120);
    EXPECT_EQ(meanings->value(), TEntry::WheelStep);
    EXPECT_EQ(kun->value(), 0);
    // Over the header, above the splitter: the kun box again.
    wheel(&entry, QPoint(5, 5), -120);
    EXPECT_EQ(kun->value(), TEntry::WheelStep);
    // Not for a kanji shown from provisional data.
    const int at = kun->value();
    entry.NotInTheDatabase = true;
    wheel(&entry, QPoint(5, 5), -120);
    EXPECT_EQ(kun->value(), at);
}

// With the kun box fitting, the keys scroll the meanings even when the names
// overflow too; the names need Shift (the wheel: below the splitter), or
// nothing else left to scroll.
TEST_F(EntryPanels, KeysReachTheNamesOnlyWithShiftOrWhenNothingElseOverflows) {
    KanjiFixture f;
    QStringList meanings, compounds{u("1:100")};
    for (int i = 1; i <= 30; ++i) meanings << QStringLiteral("meaning number %1 with a few more words").arg(i);
    for (int i = 0; i < 20; ++i) compounds << QStringLiteral("N:%1").arg(200 + i);
    const auto addWater = [&](int nomer, int meaningCount) {
        f.addRow(nomer, {{"Nick", "water*"},
                          {"Onyomi", "*SUI*"},
                          {"Kunyomi", "0*mizu*||na$mi$|ko$"},
                          {"Meanings", u("water|") + meanings.mid(0, meaningCount).join(u("/"))},
                          {"Compounds", compounds.join(u(","))},
                          {"Str", "4"},
                          {"Utility", "1"},
                          {"Uncd", QString::number(0x6C34 + nomer)}});
    };
    constexpr int kLong = 3, kShort = 4;
    addWater(kLong, 30);
    addWater(kShort, 1);
    addWords(f.connection());
    for (int i = 0; i < 20; ++i)
        f.connection().exec(QStringLiteral("Insert into Tango (Nomer,K1,Kana,Reading,Meaning) values "
                                           "(%1,1,'1','mizuno%1','family name %1')")
                                .arg(200 + i));
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.show();
    entry.resize(420, 520);
    entry.UnfoldingLevel = 2;
    entry.InsertEntry(kLong);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    QScrollBar* names = entry.NPanelScrollBox->verticalScrollBar();
    QScrollBar* kun = entry.sectionBox('K', 0)->verticalScrollBar();
    QScrollBar* meaning = entry.sectionBox('M', 0)->verticalScrollBar();
    ASSERT_TRUE(entry.NPanelScrollBox->isVisibleTo(&entry));
    ASSERT_EQ(kun->maximum(), 0);
    ASSERT_GT(meaning->maximum(), 0);
    ASSERT_GT(names->maximum(), 0);

    EXPECT_TRUE(entry.FormKeyDown(Qt::Key_End, Qt::NoModifier));
    EXPECT_EQ(meaning->value(), meaning->maximum());
    EXPECT_EQ(names->value(), 0);
    EXPECT_TRUE(entry.FormKeyDown(Qt::Key_End, Qt::ShiftModifier));
    EXPECT_EQ(names->value(), names->maximum());
    EXPECT_TRUE(entry.FormKeyDown(Qt::Key_Home, Qt::ShiftModifier));
    EXPECT_EQ(names->value(), 0);
    EXPECT_EQ(meaning->value(), meaning->maximum());

    // The wheel below the splitter stands for Shift.
    auto* splitter = entry.findChild<QFrame*>(u("PanelSplitter"));
    ASSERT_TRUE(splitter && !splitter->isHidden());
    const QPoint below = splitter->mapTo(&entry, QPoint(0, splitter->height() / 2)) + QPoint(0, 40);
    EXPECT_TRUE(entry.FrameMouseWheel(-120, below));
    EXPECT_EQ(names->value(), TEntry::WheelStep);
    EXPECT_EQ(meaning->value(), meaning->maximum());

    // Meanings that fit: the names without Shift.
    entry.InsertEntry(kShort);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    meaning = entry.sectionBox('M', 0)->verticalScrollBar();
    ASSERT_EQ(meaning->maximum(), 0);
    ASSERT_GT(names->maximum(), 0);
    EXPECT_TRUE(entry.FormKeyDown(Qt::Key_End, Qt::NoModifier));
    EXPECT_EQ(names->value(), names->maximum());
}

// A release after a long drag asks at the mouse about the text view and
// opens the kanji at once; the question's Yes shows the text tab.
TEST_F(EntryPanels, ALongDragAsksAboutTheTextViewAndStillOpensTheKanji) {
    KanjiFixture f;
    addLongWater(f);
    addEat(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(700, 800);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kEat);
    entry.InsertEntry(kWater);
    entry.show();
    const ClickableKanjiRecord* eat = nullptr;
    for (const ClickableKanjiRecord& r : entry.meaningPaint().Records.Kanji)
        if (r.Code == kEat) eat = &r;
    ASSERT_NE(eat, nullptr);
    QScrollArea* box = entry.sectionBox('M', 0);
    QWidget* picture = box->widget();
    const QPoint at(eat->X + eat->Size / 2, eat->Y - picture->property("from").toInt() + eat->Size / 2);
    ASSERT_TRUE(picture->rect().contains(at));
    bool textTab = false;
    MessageServices.showAaTab = [&] { textTab = true; };
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, at);
    for (int i = 0; i < DragMovesForTextView; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(picture->mapToGlobal(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &move);
    }
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(entry.CurrentKanji, kEat);
    TMessageForm* question = LastMessageForm();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->Label1->text(), u("Do you want to switch to rich text mode for selection?"));
    QTest::mouseClick(question->OKButton, Qt::LeftButton);
    EXPECT_TRUE(textTab);
    MessageServices.showAaTab = nullptr;
}

// On a tablet the finger's moves neither show hints nor count as a drag: a
// tap after a long slide opens the kanji without the text-view question.
TEST_F(EntryPanels, OnATabletMovesShowNoHintAndATapOpensTheKanji) {
    KanjiFixture f;
    addLongWater(f);
    addEat(f);
    addWords(f.connection());
    struct Case { int device; bool hinted, asked; } cases[] = {{2, true, true}, {1, false, false}};
    for (const Case& c : cases) {
        ThisDeviceIsTabletPC = c.device;
        TEntry entry;
        entry.resize(700, 800);
        entry.setConnection(&f.connection());
        entry.InsertEntry(kEat);
        entry.InsertEntry(kWater);
        entry.show();
        const ClickableKanjiRecord* eat = nullptr;
        for (const ClickableKanjiRecord& r : entry.meaningPaint().Records.Kanji)
            if (r.Code == kEat) eat = &r;
        ASSERT_NE(eat, nullptr);
        QWidget* picture = entry.sectionBox('M', 0)->widget();
        const QPoint at(eat->X + eat->Size / 2, eat->Y - picture->property("from").toInt() + eat->Size / 2);
        bool hinted = false, asked = false;
        entry.services.ShowKanjiHint = [&](int, QPoint) { hinted = true; };
        MessageServices.showAaTab = [] {};
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 0; i < DragMovesForTextView + 2; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(picture->mapToGlobal(at)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(picture, &move);
        }
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, at);
        TMessageForm* question = LastMessageForm();
        asked = question && question->isVisible();
        if (asked) question->close();
        EXPECT_EQ(hinted, c.hinted) << c.device;
        EXPECT_EQ(asked, c.asked) << c.device;
        EXPECT_EQ(entry.CurrentKanji, kEat) << c.device;
        MessageServices.showAaTab = nullptr;
    }
    ThisDeviceIsTabletPC = 0;
}

// Over a compound's readings the transcription hint shows the stored
// reading under them, only while transcription hints are on and the
// readings are written in kana: over romaji or Cyrillic it would repeat them.
TEST_F(EntryPanels, ACompoundsReadingsShowTheirStoredReadingAsTheTranscriptionHint) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    const EntryOptions savedOptions = CurrentEntryOptions;
    const TranscriptionSettings savedTranscription = CurrentTranscriptionSettings;
    CurrentEntryOptions.SpeakerInEntry = true;
    struct Case {
        TranscriptionScript script;
        bool hintsOn;
        bool shown;
    };
    for (const Case c : {Case{TranscriptionScript::Hiragana, true, true}, Case{TranscriptionScript::Katakana, true, true},
                         Case{TranscriptionScript::Hiragana, false, false}, Case{TranscriptionScript::Romaji, true, false},
                         Case{TranscriptionScript::Cyrillic, true, false}}) {
        SCOPED_TRACE(testing::Message() << "script " << int(c.script) << ", hints " << c.hintsOn);
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.TranscriptionHintCheckBox = c.hintsOn;
        TEntry entry;
        entry.resize(700, 800);
        entry.setConnection(&f.connection());
        entry.InsertEntry(kWater);
        entry.show();
        // The compound's reading box: in kana its hint box comes first, the
        // speaker's record of the kana line after it.
        const TTrHint* area = nullptr;
        for (const TTrHint& h : entry.meaningPaint().Records.Hints)
            if (!area && !h.T.isEmpty() && h.X2 > h.X1 + 4) area = &h;
        ASSERT_NE(area, nullptr);
        QWidget* picture = entry.sectionBox('M', 0)->widget();
        const int from = picture->property("from").toInt();
        const QPoint at((area->X1 + area->X2) / 2, (area->Y1 + area->Y2) / 2 - from);
        ASSERT_TRUE(picture->rect().contains(at));
        QString shown;
        QPoint left, right;
        bool hidden = false;
        entry.services.ShowTranscriptionHint = [&](const QString& reading, QPoint l, QPoint r, bool onSpeaker) {
            EXPECT_FALSE(onSpeaker);
            shown = reading;
            left = l;
            right = r;
        };
        entry.services.HideKanjiHint = [&] { hidden = true; };
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(picture->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &move);
        if (c.shown) {
            EXPECT_EQ(shown, area->T);
            EXPECT_EQ(left, picture->mapToGlobal(QPoint(area->X1, area->Y2 - from)));
            EXPECT_EQ(right, picture->mapToGlobal(QPoint(area->X2, area->Y2 - from)));
            EXPECT_FALSE(hidden) << "the hint just shown is taken away again";
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
    CurrentEntryOptions = savedOptions;
    CurrentTranscriptionSettings = savedTranscription;
}

// A left press on a section picture or on the entry's background closes the word card.
TEST_F(EntryPanels, APressOnTheEntryClosesTheWordCard) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(420, 520);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kWater);
    entry.show();
    bool hidden = false;
    entry.services.HideWordCard = [&] { hidden = true; };
    QTest::mousePress(entry.sectionBox('M', 0)->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(hidden);
    QTest::mouseRelease(entry.sectionBox('M', 0)->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    hidden = false;
    QTest::mousePress(&entry, Qt::LeftButton, Qt::NoModifier, QPoint(entry.width() - 5, 3));
    EXPECT_TRUE(hidden);
}

// The names flag reaches the word search only on the master database; the
// big kanji's "all compounds" function asks for the words.
TEST_F(EntryPanels, AllCompoundsTakeTheNamesOnlyOnTheMasterDatabase) {
    KanjiFixture f;
    addEat(f);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.InsertEntry(kEat);
    QList<std::pair<bool, bool>> calls;  // (names asked, AllNamesSearchRunning during the search)
    entry.services.SearchForAllCompounds = [&](int kanji, bool names) {
        EXPECT_EQ(kanji, kEat);
        calls << std::make_pair(names, AllNamesSearchRunning);
    };
    struct Case {
        bool names, master, expected;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        MasterDatabaseInUse = c.master;
        calls.clear();
        entry.SearchForAllCompounds(kEat, c.names);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0], std::make_pair(c.expected, c.expected)) << c.names << c.master;
        EXPECT_FALSE(AllNamesSearchRunning);
    }
    calls.clear();
    entry.services.ClickFunctionFor = [](Qt::MouseButton) { return int(ClickSearchAllCompounds); };
    entry.BigKanjiClick(Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_FALSE(calls[0].first);
}

TEST_F(EntryPanels, ClickOnAKanjiOfACompoundOpensIt) {
    KanjiFixture f;
    addLongWater(f);
    addEat(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(700, 800);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kEat);  // fills the arrays of both kanji
    entry.InsertEntry(kWater);
    const PanelRecords& records = entry.meaningPaint().Records;
    const ClickableKanjiRecord* eat = nullptr;
    for (const ClickableKanjiRecord& r : records.Kanji) {
        EXPECT_NE(r.Code, kWater) << "the entry's own kanji is not clickable";
        if (r.Code == kEat) eat = &r;
    }
    ASSERT_NE(eat, nullptr);
    ColumnBox holder;
    for (const ColumnBox& b : entry.columnLayout().Boxes)
        if (b.Section == 'M' && b.From <= eat->Y && eat->Y < b.To) holder = b;
    QScrollArea* box = entry.sectionBox('M', holder.Column);
    ASSERT_NE(box, nullptr);
    box->ensureVisible(eat->X, eat->Y - holder.From + eat->Size, 0, eat->Size);
    QWidget* picture = box->widget();
    const QPoint at(eat->X + eat->Size / 2, eat->Y - holder.From + eat->Size / 2);
    QTest::mouseMove(picture, at);
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(entry.CurrentKanji, kEat);
    // A click beside the glyphs opens nothing.
    entry.InsertEntry(kWater);
    QTest::mouseClick(entry.sectionBox('M', 0)->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(entry.CurrentKanji, kWater);
}

TEST_F(EntryPanels, SplitterMovesTheBoundaryBetweenKunsAndMeanings) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(420, 520);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kWater);
    auto* splitter = entry.findChild<QFrame*>(u("PanelSplitter"));
    ASSERT_NE(splitter, nullptr);
    ASSERT_FALSE(splitter->isHidden());
    QScrollArea* kun = entry.sectionBox('K', 0);
    QScrollArea* meanings = entry.sectionBox('M', 0);
    const int kunHeight = kun->height();
    const int meaningBottom = meanings->geometry().bottom();
    const int meaningHeight = meanings->height();
    // Down by 30: the kun box grows, the meaning box gives as much.
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2));
    QTest::mouseMove(splitter, QPoint(5, 2 + 30));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2 + 30));
    EXPECT_EQ(kun->height(), kunHeight + 30);
    EXPECT_EQ(meanings->height(), meaningHeight - 30);
    EXPECT_EQ(meanings->geometry().bottom(), meaningBottom);
    // Far down: the meaning box keeps its least height.
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2));
    QTest::mouseMove(splitter, QPoint(5, 2000));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2000));
    EXPECT_GE(meanings->height(), 53 - 34);
    EXPECT_EQ(meanings->geometry().bottom(), meaningBottom);
    // The right button on the splitter opens the entry menu, as on the background.
    const int kunAfterDrag = kun->height();
    QTest::mouseClick(splitter, Qt::RightButton, Qt::NoModifier, QPoint(5, 2));
    EXPECT_TRUE(entry.entryMenu()->isVisible());
    entry.entryMenu()->hide();
    EXPECT_EQ(kun->height(), kunAfterDrag);
    // Not offered in two columns.
    entry.SetUnfoldingLevel(3);
    EXPECT_TRUE(splitter->isHidden());
}

// The splitter gets every kind of event, not only mouse ones; none of them is
// taken for a mouse event (the sanitizer build checks the casts), and a drag
// goes on across them.
TEST_F(EntryPanels, SplitterTakesEventsOtherThanTheMouse) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    TEntry entry;
    entry.resize(420, 520);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kWater);
    auto* splitter = entry.findChild<QFrame*>(u("PanelSplitter"));
    ASSERT_NE(splitter, nullptr);
    QScrollArea* kun = entry.sectionBox('K', 0);
    const int kunHeight = kun->height();
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2));
    QEnterEvent enter(QPointF(5, 2), QPointF(5, 2), QPointF(5, 2));
    QResizeEvent resize(splitter->size(), splitter->size());
    QShowEvent show;
    QEvent style(QEvent::StyleChange);
    QWheelEvent wheel(QPointF(5, 2), QPointF(5, 2), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    for (QEvent* e : std::initializer_list<QEvent*>{&enter, &resize, &show, &style, &wheel})
        QCoreApplication::sendEvent(splitter, e);
    QTest::mouseMove(splitter, QPoint(5, 2 - 20));
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2 - 20));
    EXPECT_EQ(kun->height(), kunHeight - 20);
}

TEST_F(EntryPanels, PopupMenuReachesTheRenaming) {
    KanjiFixture f;
    addEat(f);
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kEat);
    entry.PopupEntryMenu(QPoint(10, 10));
    QAction* rename = entry.entryMenu()->findChild<QAction*>(u("RenameMenuItem"));
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(rename->isEnabled());
    rename->trigger();
    entry.entryMenu()->hide();
    EXPECT_TRUE(entry.renamingPanelVisible());
    EXPECT_EQ(entry.renamingEdit(0)->text(), u("eat"));
    // Keys do nothing while the panel is open.
    EXPECT_FALSE(entry.FormKeyDown(Qt::Key_Down, Qt::NoModifier));
    entry.renamingEdit(0)->setText(u("consume"));
    entry.RenamingButtonClick();
    EXPECT_FALSE(entry.renamingPanelVisible());
    EXPECT_EQ(entry.nickTexts(), QStringList{u("Consume")});
}

TEST_F(EntryPanels, CopyKeepsTheSeparatorBeforeTheFirstSubMeaning) {
    KanjiFixture f;
    addEat(f);
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    QStringList memo;
    entry.services.ShowPlainTextCopy = [&](const QStringList& lines) { memo = lines; };
    entry.InsertEntry(kEat);
    const QString copy = memo.join(u("\n"));
    EXPECT_TRUE(copy.contains(u("to rest; 1) to be absent"))) << copy.toStdString();
    EXPECT_FALSE(copy.contains(u("rest1)")));
}

TEST_F(EntryPanels, UtilityDotAndListBadges) {
    KanjiFixture f;
    addEat(f);
    f.addRow(3, {{"Nick", "ice*"}, {"Onyomi", "*HYO:*"}, {"Str", "5"}, {"Utility", "15"},
                 {"Dicts", "J5#1"}, {"Uncd", QString::number(0x6C37)}});
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.services.KanjiListFlags = [](int nomer) {
        return nomer == kEat ? TEntry::KanjiListNewJoyo | TEntry::KanjiListKyoiku2020
                             : TEntry::KanjiListRemovedJoyo;
    };
    entry.InsertEntry(kEat);
    ASSERT_FALSE(entry.kunLines().isEmpty());
    // The first kun's utility character is "1": the dot leads its header.
    bool dot = false;
    for (const EntryLine& l : entry.kunLines())
        if (l.LineKind == EntryLine::Header && !l.Runs.isEmpty()) {
            dot = l.Runs.first().Style == RunStyle::UtilityDot;
            break;
        }
    EXPECT_TRUE(dot);
    EXPECT_FALSE(entry.kunPaint().Records.Marks.isEmpty());
    EXPECT_EQ(entry.badges(), QStringList{u("newjoyo")});
    EXPECT_TRUE(entry.badgeHint(u("newjoyo")).contains(u("Until 2010")));
    CurrentEntryOptions.UtilityMarksInEntry = false;
    entry.InsertEntry(kEat);
    for (const EntryLine& l : entry.kunLines())
        for (const EntryRun& r : l.Runs) EXPECT_NE(r.Style, RunStyle::UtilityDot);
    // Outside the Jōyō list: the name-list mark of the 1997 edition and the removed mark.
    entry.InsertEntry(3);
    EXPECT_EQ(entry.badges(), (QStringList{u("jimmei"), u("removed")}));
    EXPECT_TRUE(entry.badgeHint(u("jimmei")).endsWith(u("since 1997.")));
}

// The scope page's mark boxes decide which marks the entry shows, and its
// style choice whether the names added in 2004 are pale or as dark as the rest.
TEST_F(EntryPanels, ListMarksFollowTheScopePage) {
    KanjiFixture f;
    f.addRow(21, {{"Nick", "ice*"}, {"Onyomi", "*HYO:*"}, {"Str", "5"}, {"Utility", "15"}, {"Dicts", "J5#1"},
                  {"Uncd", QString::number(0x6C37)}});
    f.addRow(22, {{"Nick", "name*"}, {"Onyomi", "*MEI*"}, {"Str", "6"}, {"Utility", "17"}, {"Dicts", "J7#1"},
                  {"Uncd", QString::number(0x540D)}});
    // The mark's glyph (人), as the database fills it at start.
    const int glyphBefore = KanjiCodePoints[1455];
    KanjiCodePoints[1455] = 0x4EBA;
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.services.KanjiListFlags = [](int) { return TEntry::KanjiListRemovedJoyo; };
    int marks = 0;
    entry.services.ListMarksShown = [&marks] { return marks; };
    const auto markColour = [&entry] {
        auto* l = entry.findChild<QLabel*>(u("JimmeiImage"));
        const QImage im = l->pixmap().toImage();
        int darkest = 255;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) darkest = std::min(darkest, qGray(im.pixel(x, y)));
        return darkest;
    };
    struct Case {
        int kanji, marks;
        QStringList badges;
        bool pale;
    };
    const int all = TEntry::ListMarkClassical | TEntry::ListMark2004 | TEntry::ListMarkNewJoyo | TEntry::ListMarkRemoved;
    for (const Case& c : {Case{21, all, {u("jimmei"), u("removed")}, false},
                          Case{21, all & ~TEntry::ListMarkClassical, {u("removed")}, false},
                          Case{21, all & ~TEntry::ListMarkRemoved, {u("jimmei")}, false},
                          Case{22, all, {u("jimmei"), u("removed")}, true},
                          Case{22, all | TEntry::ListMark2004SameColour, {u("jimmei"), u("removed")}, false},
                          Case{22, all & ~TEntry::ListMark2004, {u("removed")}, false}}) {
        SCOPED_TRACE(testing::Message() << "kanji " << c.kanji << ", marks " << c.marks);
        marks = c.marks;
        entry.InsertEntry(c.kanji);
        EXPECT_EQ(entry.badges(), c.badges);
        if (c.badges.contains(u("jimmei"))) {
            if (c.pale) EXPECT_GT(markColour(), 0xA0);
            else EXPECT_LT(markColour(), 0x70);
        }
    }
    KanjiCodePoints[1455] = glyphBefore;
}

// Every list badge is a square of the grade caption's font size, growing
// with it; the removed mark is crossed corner to corner in red.
TEST_F(EntryPanels, BadgesAreSquaresOfTheGradeFontSize) {
    testsupport::ProgramGlobalsScope globals;
    KanjiFixture f;
    f.addRow(11, {{"Nick", "ten*"}, {"Onyomi", "*JU:*"}, {"Str", "8"}, {"Utility", "10"}, {"Uncd", QString::number(0x8A0E)}});
    f.addRow(13, {{"Nick", "ice*"}, {"Onyomi", "*HYO:*"}, {"Str", "5"}, {"Utility", "15"}, {"Dicts", "J5#1"},
                  {"Uncd", QString::number(0x6C37)}});
    int previous = 0;
    for (const int increase : {1, 8}) {
        SCOPED_TRACE(testing::Message() << "size +" << increase);
        const FontScale scale{increase, 1, 1};
        SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
        TEntry entry;
        entry.resize(600, 500);
        entry.setConnection(&f.connection());
        entry.services.KanjiListFlags = [](int nomer) {
            return nomer == 13 ? TEntry::KanjiListRemovedJoyo : TEntry::KanjiListNewJoyo;
        };
        QList<QSize> sizes;
        for (const int kanji : {11, 13}) {
            entry.InsertEntry(kanji);
            for (const char* name : {"JimmeiImage", "NewJoyoImage", "RemovedFromJoyoImage"}) {
                auto* badge = entry.findChild<QLabel*>(u(name));
                ASSERT_TRUE(badge);
                if (badge->isHidden()) continue;
                sizes << badge->size() << badge->pixmap().size();
                if (kanji == 13 && QLatin1String(name) == QLatin1String("RemovedFromJoyoImage")) {
                    const QImage im = badge->pixmap().toImage();
                    const int last = im.width() - 1;
                    for (const QPoint p : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
                        EXPECT_EQ(im.pixel(p) & 0xFFFFFF, 0xFF0000u) << p.x() << "," << p.y();
                }
            }
        }
        // 新 on 11; 人 and the crossed mark on 13.
        ASSERT_EQ(sizes.size(), 6);
        const int side = sizes[0].width();
        for (const QSize& sz : sizes) EXPECT_EQ(sz, QSize(side, side));
        EXPECT_GT(side, previous);
        previous = side;
    }
}

// The list badges stand beside the grade caption, clear of it and of the
// rest of the header, whatever the caption's language and the text size;
// in the first entry of a frame too, before the caption has had a place.
TEST_F(EntryPanels, ListBadgesStandClearOfTheHeader) {
    testsupport::ProgramGlobalsScope globals;
    KanjiFixture f;
    // Grade 10 among the new Jōyō kanji, a school grade among them, and a
    // name kanji removed from the list.
    f.addRow(11, {{"Nick", "ten*"}, {"Onyomi", "*JU:*"}, {"Str", "8"}, {"Utility", "10"}, {"Uncd", QString::number(0x8A0E)}});
    f.addRow(12, {{"Nick", "two*"}, {"Onyomi", "*NI*"}, {"Str", "2"}, {"Utility", "2"}, {"Uncd", QString::number(0x4E8C)}});
    f.addRow(13, {{"Nick", "ice*"}, {"Onyomi", "*HYO:*"}, {"Str", "5"}, {"Utility", "15"}, {"Dicts", "J5#1"},
                  {"Uncd", QString::number(0x6C37)}});
    struct Case {
        int language;
        int textSizeIncrease;  // 1 on a small screen, 4 on 1920 x 1080, 8 on a large one
    };
    for (const Case c : {Case{LangRussian, 1}, Case{LangRussian, 4}, Case{LangRussian, 8}, Case{LangEnglish, 1},
                         Case{LangEnglish, 4}, Case{LangItalian, 1}, Case{LangItalian, 8}}) {
        InterfaceLanguage = c.language;
        const FontScale scale{c.textSizeIncrease, 1, 1};
        SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
        for (const QList<int>& order : {QList<int>{11, 12, 13}, QList<int>{13, 12, 11}, QList<int>{12, 11}}) {
            TEntry entry;  // a fresh frame: its first entry has no caption placed before it
            entry.resize(600, 500);
            entry.setConnection(&f.connection());
            entry.services.KanjiListFlags = [](int nomer) {
                return nomer == 13 ? TEntry::KanjiListRemovedJoyo : TEntry::KanjiListNewJoyo;
            };
            for (const int kanji : order) {
                SCOPED_TRACE(testing::Message() << "language " << c.language << ", size +" << c.textSizeIncrease
                                                << ", kanji " << kanji << " of " << order.size());
                entry.InsertEntry(kanji);
                ASSERT_FALSE(entry.badges().isEmpty());
                auto* grade = entry.findChild<QLabel*>(u("GradeImage"));
                ASSERT_TRUE(grade && !grade->isHidden());
                QList<QWidget*> header{grade, entry.findChild<QLabel*>(u("KanjiPanel")),
                                       entry.findChild<QLabel*>(u("StrokesLabel"))};
                for (QLabel* l : entry.findChildren<QLabel*>(QRegularExpression(u("^NickLabel"))))
                    if (!l->isHidden()) header << l;
                for (const char* name : {"JimmeiImage", "NewJoyoImage", "RemovedFromJoyoImage"}) {
                    auto* badge = entry.findChild<QLabel*>(u(name));
                    ASSERT_TRUE(badge);
                    if (badge->isHidden()) continue;
                    EXPECT_LE(badge->geometry().right(), entry.width()) << name;
                    for (QWidget* w : header)
                        EXPECT_FALSE(badge->geometry().intersects(w->geometry()))
                            << name << " over " << w->objectName().toStdString() << " \""
                            << (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text().toStdString() : "") << "\"";
                }
            }
        }
    }
}

}  // namespace

namespace {

// Links to other kanji stand beside the big kanji as pictures: variant
// forms in the silver link-kanji font, cross-references in a wide frame in
// the big-blue one, each its line height + 2; a click opens the kanji.
TEST(EntryLinks, PicturesBesideTheBigKanjiOpenTheirKanji) {
    entrytest::KanjiFixture f;
    constexpr int kMain = 1479, kForm = 1419, kSee = 2160;
    f.addRow(kForm, {{"Nick", "form*"}, {"Onyomi", "*KA*"}, {"Meanings", "|a form"}, {"Str", "4"},
                     {"Utility", "1"}, {"Uncd", QString::number(0x98DF)}});
    f.addRow(kSee, {{"Nick", "see*"}, {"Onyomi", "*NICHI*"}, {"Meanings", "|sun"}, {"Str", "4"},
                    {"Utility", "1"}, {"Uncd", QString::number(0x65E5)}});
    // A variant form ("*", kind 1) and a cross-reference ("^", kind 0).
    f.addRow(kMain, {{"Nick", "water*"}, {"Onyomi", "*SUI*"},
                     {"Meanings", QStringLiteral("*1%1^0%2|water").arg(kForm, 4, 10, QLatin1Char('0')).arg(kSee, 4, 10, QLatin1Char('0'))},
                     {"Str", "4"}, {"Utility", "1"}, {"Uncd", QString::number(0x6C34)}});
    TEntry entry;
    entry.resize(700, 600);
    entry.setConnection(&f.connection());
    std::vector<std::pair<int, int>> extra;
    std::vector<int> toWordSearch;
    entry.services.OpenInExtraEntry = [&](int k, int e) { extra.emplace_back(k, e); };
    entry.services.SendToWordSearch = [&](int k) { toWordSearch.push_back(k); };
    entry.show();
    entry.InsertEntry(kForm);
    entry.InsertEntry(kSee);
    entry.InsertEntry(kMain);
    ASSERT_EQ(LastDecodedKanji.SilverLinks[1].size(), 5) << LastDecodedKanji.SilverLinks[1].toStdString();
    const QList<QLabel*> images = entry.linkImages();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0]->property("kanji").toInt(), kForm);
    EXPECT_EQ(images[0]->width(), int(std::lround(MeasuredFontHeight(dfKanjiSilverRefFont))) + 2);
    EXPECT_EQ(images[1]->property("kanji").toInt(), kSee);
    EXPECT_EQ(images[1]->width(), int(std::lround(MeasuredFontHeight(dfKanjiBigBlueRefFont))) + 2);
    EXPECT_FALSE(entry.linkCaption(0).isEmpty());
    // Beside the big kanji, not over it.
    const QRect big = entry.bigKanji()->geometry();
    for (QLabel* l : images) {
        EXPECT_FALSE(l->geometry().intersects(big));
        EXPECT_GT(l->x(), big.right());
    }
    // The plain text keeps the links.
    EXPECT_TRUE(entry.PlainTextLines.join(u("\n")).contains(CodeToText(kForm)));

    QTest::mouseClick(images[1], Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(toWordSearch, std::vector<int>{kSee});
    QTest::mouseClick(images[1], Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(extra, (std::vector<std::pair<int, int>>{{kSee, 2}}));
    EXPECT_EQ(entry.KAI, kMain);
    QTest::mouseClick(images[0], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(entry.KAI, kForm);
    EXPECT_TRUE(entry.linkImages().isEmpty()) << "the new kanji has no links";
}

// Captions: some variant forms take a second line, and references of one
// kind share their caption.
TEST(EntryLinks, CaptionsSecondLinesAndSharedReferenceCaptions) {
    struct Case {
        const char* name;
        const char* links;  // the link codes in the meanings
        bool russianData;
        std::vector<const char*> captions;  // one per picture, "" for a hidden one
        int cells = 0;                      // the middle panel's cells (0: 9)
        int language = LangEnglish;         // the interface language
    };
    const Case cases[] = {
        {"homonym on a second line", "*6%1", false, {"Synonym and\nhomonym"}},
        {"Russian data: \"form\" below", "*0%1", true, {"Устаревшая\nформа"}},
        {"Russian data: a rare form needs none", "*4%1", true, {"Редкая форма"}},
        {"two references of one kind", "^0%1^0%2", false, {"See", ","}},
        {"a reference of another kind keeps five blanks before its caption", "^0%1^1%2", false,
         {"See", "     Cmp."}},
        {"a long reference caption broken in a narrow panel", "^8%1", false, {"Not to be\nconfused with"}, 9},
        {"and whole in a wide one", "^8%1", false, {"Not to be confused with"}, 12},
        // A long caption breaks only at a blank near its middle.
        {"Italian: broken at the blank nearest the middle", "^8%1", false, {"Da non essere\nconfuso con"}, 9,
         LangItalian},
        {"Italian: no blank near the middle, whole", "^r%1", false, {"Precedentemente anche"}, 9, LangItalian},
        {"Italian: the homonym line too", "*6%1", false, {"Sinonimo e omonimo\nhomonym"}, 0, LangItalian},
        // A form-of caption in the Russian data: kinds 0, 1, 2 and 6 after the first word.
        {"Russian data: an obsolete form-of in two lines", "$0%1", true, {"Устаревшая\nформа знака"}},
        {"Russian data: an incorrect variant-of in two lines", "$6%1", true,
         {"Употребляется\nошибочно вместо"}},
        {"Russian data: a variant-of on one line", "$4%1", true, {"Вариант знака"}},
    };
    const bool savedRussian = RussianData;
    const int savedCells = BasicCellCount, savedLanguage = InterfaceLanguage;
    for (const Case& c : cases) {
        RussianData = c.russianData;
        BasicCellCount = c.cells;
        InterfaceLanguage = c.language;
        // The Russian data keep their names and meanings in columns of their own.
        entrytest::KanjiFixture f(c.russianData);
        const QString nick = c.russianData ? u("RusNick") : u("Nick");
        const QString meanings = c.russianData ? u("Russian") : u("Meanings");
        constexpr int kMain = 1479, kA = 1419, kB = 2160;
        f.addRow(kA, {{nick, "a*"}, {"Onyomi", "*KA*"}, {meanings, "|a"}, {"Str", "4"}, {"Utility", "1"},
                      {"Uncd", QString::number(0x98DF)}});
        f.addRow(kB, {{nick, "b*"}, {"Onyomi", "*NICHI*"}, {meanings, "|b"}, {"Str", "4"}, {"Utility", "1"},
                      {"Uncd", QString::number(0x65E5)}});
        QString links = QString::fromUtf8(c.links);
        links.replace(QStringLiteral("%1"), QStringLiteral("%1").arg(kA, 4, 10, QLatin1Char('0')));
        links.replace(QStringLiteral("%2"), QStringLiteral("%1").arg(kB, 4, 10, QLatin1Char('0')));
        f.addRow(kMain, {{nick, "water*"}, {"Onyomi", "*SUI*"}, {meanings, links + QStringLiteral("|water")},
                         {"Str", "4"}, {"Utility", "1"}, {"Uncd", QString::number(0x6C34)}});
        TEntry entry;
        entry.resize(700, 600);
        entry.setConnection(&f.connection());
        entry.show();
        entry.InsertEntry(kMain);
        ASSERT_EQ(entry.linkImages().size(), qsizetype(c.captions.size())) << c.name;
        for (size_t i = 0; i < c.captions.size(); ++i)
            EXPECT_EQ(entry.linkCaption(int(i)), u(c.captions[i])) << c.name;
    }
    RussianData = savedRussian;
    BasicCellCount = savedCells;
    InterfaceLanguage = savedLanguage;
}

// The first cross-reference of a level-2 entry in a wide frame moves right by
// a share of the room past the radical table; each variant form beside it
// takes its width off that room and halves the share.
TEST(EntryLinks, FirstReferenceInAWideFrame) {
    entrytest::KanjiFixture f;
    constexpr int kMain = 1479, kA = 1419, kB = 2160, kWithForm = 1480;
    f.addRow(kA, {{"Nick", "a*"}, {"Onyomi", "*KA*"}, {"Meanings", "|a"}, {"Str", "4"}, {"Utility", "1"},
                  {"Uncd", QString::number(0x98DF)}});
    f.addRow(kB, {{"Nick", "b*"}, {"Onyomi", "*NICHI*"}, {"Meanings", "|b"}, {"Str", "4"}, {"Utility", "1"},
                  {"Uncd", QString::number(0x65E5)}});
    const QString see = QStringLiteral("^0%1").arg(kB, 4, 10, QLatin1Char('0'));
    const QString form = QStringLiteral("*3%1").arg(kA, 4, 10, QLatin1Char('0'));
    f.addRow(kMain, {{"Nick", "w*"}, {"Onyomi", "*SUI*"}, {"Meanings", see + u("|water")}, {"Str", "4"},
                     {"Utility", "1"}, {"Uncd", QString::number(0x6C34)}});
    f.addRow(kWithForm, {{"Nick", "w*"}, {"Onyomi", "*SUI*"}, {"Meanings", form + see + u("|water")}, {"Str", "4"},
                         {"Utility", "1"}, {"Uncd", QString::number(0x6C35)}});
    const int savedBase = RadicalTableBaseWidth;
    RadicalTableBaseWidth = 300;
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.UnfoldingLevel = 2;
    entry.show();
    const auto captionX = [&](int kanji, int width) {
        entry.resize(width, 600);
        entry.InsertEntry(kanji);
        const QList<QLabel*> captions = entry.findChildren<QLabel*>(QRegularExpression(u("^LinkLabel\\d$")));
        for (QLabel* c : captions)
            if (!c->isHidden() && c->text() == u("See")) return c->x();
        return -1;
    };
    // (1300 - 300) / 4 + 120
    EXPECT_EQ(captionX(kMain, 1300), 370);
    const int withForm = captionX(kWithForm, 1300);
    const int formWidth = int(std::lround(1.5 * MeasuredFontHeight(dfKanjiSilverRefFont)));
    const int share = int(std::lround((1300 - formWidth - 300) / 8.0)) + 120;
    EXPECT_GE(withForm, share) << "never left of its share";
    EXPECT_LT(withForm, 370);
    // Not wider than the radical table: the fixed 120, or right of the big kanji.
    EXPECT_LT(captionX(kMain, 290), 370);
    RadicalTableBaseWidth = savedBase;
}

// Caption placement: a big-blue caption in a wide one-column frame stands
// half the big kanji further right; a later reference of another kind keeps
// its blanks just past the previous glyph (its font's line height H); a
// shared "," beside large reference kanji is bold, 2 points larger, 3 right
// and 3 lower; beside small ones plain.
TEST(EntryLinks, CaptionPlacementBesideThePictures) {
    entrytest::KanjiFixture f;
    constexpr int kBigBlue = 1479, kSame = 1480, kOther = 1481, kA = 1419, kB = 2160;
    f.addRow(kA, {{"Nick", "a*"}, {"Onyomi", "*KA*"}, {"Meanings", "|a"}, {"Str", "4"}, {"Utility", "1"},
                  {"Uncd", QString::number(0x98DF)}});
    f.addRow(kB, {{"Nick", "b*"}, {"Onyomi", "*NICHI*"}, {"Meanings", "|b"}, {"Str", "4"}, {"Utility", "1"},
                  {"Uncd", QString::number(0x65E5)}});
    const auto code = [](int k) { return QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')); };
    f.addRow(kBigBlue, {{"Nick", "w*"}, {"Onyomi", "*SUI*"}, {"Meanings", u("$0") + code(kA) + u("|water")},
                        {"Str", "4"}, {"Utility", "1"}, {"Uncd", QString::number(0x6C34)}});
    f.addRow(kSame, {{"Nick", "w*"}, {"Onyomi", "*SUI*"},
                     {"Meanings", u("^0") + code(kA) + u("^0") + code(kB) + u("|water")}, {"Str", "4"},
                     {"Utility", "1"}, {"Uncd", QString::number(0x6C35)}});
    f.addRow(kOther, {{"Nick", "w*"}, {"Onyomi", "*SUI*"},
                      {"Meanings", u("^0") + code(kA) + u("^1") + code(kB) + u("|water")}, {"Str", "4"},
                      {"Utility", "1"}, {"Uncd", QString::number(0x6C36)}});
    const int savedBase = RadicalTableBaseWidth;
    RadicalTableBaseWidth = 300;
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.show();
    const auto caption = [&](int i) { return entry.findChild<QLabel*>(QStringLiteral("LinkLabel%1").arg(i + 1)); };
    const auto show = [&](int kanji, int level, int width) {
        entry.UnfoldingLevel = level;
        entry.resize(width, 600);
        entry.InsertEntry(kanji);
    };
    // Big blue: the gap grows by half the big kanji at level 2 beyond 1.2 x the table (360).
    struct GapCase {
        int level, width;
        bool extra;
    } gaps[] = {{2, 1300, true}, {2, 361, true}, {2, 350, false}, {3, 1300, false}};
    for (const GapCase& g : gaps) {
        SCOPED_TRACE(testing::Message() << g.level << " " << g.width);
        show(kBigBlue, g.level, g.width);
        ASSERT_EQ(entry.linkImages().size(), 1);
        const QRect panel = entry.bigKanji()->geometry();
        const int right = std::max(panel.x() + panel.width(), 85);
        const int gap = caption(0)->x() - right;
        const int half = int(std::lround(panel.width() / 2.0));
        EXPECT_TRUE(gap == 30 + (g.extra ? half : 0) || gap == 15 + (g.extra ? half : 0)) << gap;
    }
    // Another kind: five blanks lead the caption, which starts 3 after the glyph before it.
    show(kOther, 2, 1300);
    ASSERT_EQ(entry.linkImages().size(), 2);
    QLabel* second = caption(1);
    EXPECT_TRUE(second->text().startsWith(u("     "))) << second->text().toStdString();
    const QList<QLabel*> images = entry.linkImages();
    const int bigH = int(std::lround(MeasuredFontHeight(dfKanjiBigBlueRefFont)));
    const int smallH = int(std::lround(MeasuredFontHeight(dfKanjiSmallBlueRefFont)));
    EXPECT_EQ(second->x(), images[0]->x() + bigH + 3);
    EXPECT_GE(second->width(), QFontMetrics(second->font()).horizontalAdvance(second->text()));
    EXPECT_GT(images[1]->x() - second->x(), QFontMetrics(second->font()).horizontalAdvance(u("     ")));
    // The same kind: the "," beside large reference kanji (taller than 25) and beside small ones.
    ASSERT_GT(bigH, 25);
    ASSERT_LE(smallH, 25);
    for (const int width : {1300, 320}) {
        SCOPED_TRACE(width);
        show(kSame, 2, width);
        const QList<QLabel*> pictures = entry.linkImages();
        ASSERT_EQ(pictures.size(), 2);
        QLabel* first = caption(0);
        QLabel* comma = caption(1);
        EXPECT_EQ(comma->text(), u(","));
        const bool large = width == 1300;
        EXPECT_EQ(comma->font().bold(), large);
        const auto size = [](const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize(); };
        EXPECT_DOUBLE_EQ(size(comma->font()), size(first->font()) + (large ? 2 : 0));
        EXPECT_EQ(comma->x(), pictures[0]->x() + (large ? bigH + 6 : smallH + 3));
        if (large) {
            EXPECT_EQ(comma->y(), first->y() + 3);
        }
    }
    RadicalTableBaseWidth = savedBase;
}

// With a kind-8 reference in English and nine cells, the variant form and its
// caption step right by 20; the reference itself stays where it was.
TEST(EntryLinks, KindEightReferenceMovesTheVariantFormInNineCells) {
    entrytest::KanjiFixture f;
    constexpr int kMain = 1479, kA = 1419, kB = 2160;
    f.addRow(kA, {{"Nick", "a*"}, {"Onyomi", "*KA*"}, {"Meanings", "|a"}, {"Str", "4"}, {"Utility", "1"},
                  {"Uncd", QString::number(0x98DF)}});
    f.addRow(kB, {{"Nick", "b*"}, {"Onyomi", "*NICHI*"}, {"Meanings", "|b"}, {"Str", "4"}, {"Utility", "1"},
                  {"Uncd", QString::number(0x65E5)}});
    const QString form = QStringLiteral("*3%1").arg(kA, 4, 10, QLatin1Char('0'));
    const QString see = QStringLiteral("^8%1").arg(kB, 4, 10, QLatin1Char('0'));
    f.addRow(kMain, {{"Nick", "w*"}, {"Onyomi", "*SUI*"}, {"Meanings", form + see + u("|water")}, {"Str", "4"},
                     {"Utility", "1"}, {"Uncd", QString::number(0x6C34)}});
    const int savedCells = BasicCellCount, savedLanguage = InterfaceLanguage;
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.resize(700, 600);
    entry.show();
    struct Placed {
        int formImage = -1, formCaption = -1, refImage = -1, refCaption = -1;
    };
    const auto place = [&](int cells, int language) {
        BasicCellCount = cells;
        InterfaceLanguage = language;
        entry.InsertEntry(kMain);
        Placed p;
        const QList<QLabel*> images = entry.linkImages();
        for (int i = 0; i < images.size(); ++i) {
            QLabel* caption = entry.findChild<QLabel*>(QStringLiteral("LinkLabel%1").arg(i + 1));
            if (!caption) continue;
            const bool isForm = images[i]->property("kanji").toInt() == kA;
            (isForm ? p.formImage : p.refImage) = images[i]->x();
            (isForm ? p.formCaption : p.refCaption) = caption->x();
        }
        return p;
    };
    const Placed ten = place(10, LangEnglish);
    const Placed nine = place(9, LangEnglish);
    const Placed italian = place(9, LangItalian);
    BasicCellCount = savedCells;
    InterfaceLanguage = savedLanguage;
    ASSERT_GE(ten.formImage, 0);
    ASSERT_GE(ten.refImage, 0);
    EXPECT_EQ(nine.formImage, ten.formImage + 20);
    EXPECT_EQ(nine.formCaption, ten.formCaption + 20);
    EXPECT_EQ(nine.refCaption, ten.refCaption);
    EXPECT_EQ(nine.refImage, ten.refImage);
    EXPECT_EQ(italian.formImage, ten.formImage) << "English only";
}

// Kanji 2503 is the simplified form of five kanji: the five pictures share one
// caption under the nick and stand in a row below it; any other kanji with the
// same links keeps a caption per kind beside the big kanji. With the Mandarin
// line shown the row stands over none of it, and the caption keeps one line in
// either data.
TEST(EntryLinks, FiveFormsShareOneCaptionUnderTheNick) {
    const EntryOptions savedOptions = CurrentEntryOptions;
    const bool savedRussian = RussianData;
    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian ? "Russian data" : "English data");
        RussianData = russian;
        entrytest::KanjiFixture f(russian);
        const QString nickColumn = russian ? u("RusNick") : u("Nick");
        const QString meaningsColumn = russian ? u("Russian") : u("Meanings");
        constexpr int kFive = FiveFormsKanji, kOther = 2504;
        const int forms[] = {1419, 2160, 1500, 1501, 1502};
        const int glyphs[] = {0x98DF, 0x65E5, 0x672C, 0x6728, 0x6797};
        QString links;
        for (int i = 0; i < 5; ++i) {
            f.addRow(forms[i], {{nickColumn, "form*"}, {"Onyomi", "*KA*"}, {meaningsColumn, "|a form"}, {"Str", "4"},
                                {"Utility", "1"}, {"Uncd", QString::number(glyphs[i])}});
            links += QStringLiteral("$2%1").arg(forms[i], 4, 10, QLatin1Char('0'));
        }
        for (int k : {kFive, kOther})
            f.addRow(k, {{nickColumn, "one*two*three*"}, {"Onyomi", "*BEN*"}, {meaningsColumn, links + u("|valve")},
                         {"Str", "5"}, {"Utility", "1"}, {"Uncd", QString::number(k == kFive ? 0x5F01 : 0x5F02)},
                         {"Pinyin", "bian4"}});
        TEntry entry;
        entry.resize(700, 600);
        entry.setConnection(&f.connection());
        entry.show();
        const QString fiveCaption =
            russian ? u("Упрощённая форма пяти знаков:") : u("Simplified form of five characters:");
        const auto shownCaptions = [&] {
            QList<QLabel*> shown;
            for (QLabel* c : entry.findChildren<QLabel*>(QRegularExpression(u("^LinkLabel\\d$"))))
                if (!c->isHidden()) shown << c;
            return shown;
        };
        // The pictures in one row below the caption, left to right, none over another.
        const auto checkRow = [&](const QList<QLabel*>& images, QLabel* caption) {
            const int row = caption->y() + caption->height() + 5;
            for (qsizetype i = 0; i < images.size(); ++i) {
                EXPECT_EQ(images[i]->y(), row) << i;
                EXPECT_EQ(images[i]->property("kanji").toInt(), forms[i]);
                if (i > 0) {
                    EXPECT_EQ(images[i]->x(), images[i - 1]->x() + images[i - 1]->width() + 11) << i;
                }
            }
        };

        // Without the Mandarin line: where the nick and the big kanji put them.
        CurrentEntryOptions.ChineseBox = false;
        entry.InsertEntry(kFive);
        QList<QLabel*> images = entry.linkImages();
        ASSERT_EQ(images.size(), 5);
        QList<QLabel*> shown = shownCaptions();
        ASSERT_EQ(shown.size(), 1) << "one caption for all five";
        QLabel* caption = shown[0];
        EXPECT_EQ(caption->text(), fiveCaption);
        EXPECT_EQ(caption->palette().color(QPalette::WindowText).rgba(),
                  EntryHeaderFont(dfSilverLinkFont).Color) << "in the colour of the variant forms";
        // Under the lowest of the first three nick lines, at the nick's x.
        const QList<QLabel*> nicks = entry.findChildren<QLabel*>(QRegularExpression(u("^NickLabel\\d$")));
        int nickBottom = 0, nickX = INT_MAX;
        for (QLabel* l : nicks)
            if (!l->isHidden()) {
                nickBottom = std::max(nickBottom, l->y() + l->height());
                nickX = std::min(nickX, l->x());
            }
        ASSERT_GT(nickBottom, 0);
        EXPECT_EQ(caption->y(), nickBottom + 10);
        EXPECT_EQ(caption->x(), nickX);
        EXPECT_EQ(images[0]->x(), entry.bigKanji()->width() + 60);
        checkRow(images, caption);
        EXPECT_TRUE(entry.PlainTextLines.contains(fiveCaption + u(" ") + CodeToText(forms[0]) + u(", ") +
                                                  CodeToText(forms[1]) + u(", ") + CodeToText(forms[2]) + u(", ") +
                                                  CodeToText(forms[3]) + u(", ") + CodeToText(forms[4])))
            << entry.PlainTextLines.join(u("\n")).toStdString();

        // With the Mandarin line: the caption and the pictures stand over none
        // of it and stay in the frame; the caption is one line.
        CurrentEntryOptions.ChineseBox = true;
        entry.InsertEntry(kFive);
        auto* mandarin = entry.findChild<QLabel*>(QStringLiteral("ChineseLabel"));
        ASSERT_TRUE(mandarin && !mandarin->isHidden());
        images = entry.linkImages();
        ASSERT_EQ(images.size(), 5);
        shown = shownCaptions();
        ASSERT_EQ(shown.size(), 1);
        caption = shown[0];
        EXPECT_EQ(caption->text(), fiveCaption);
        EXPECT_LT(caption->height(), 2 * QFontMetrics(caption->font()).lineSpacing()) << "one line";
        for (QLabel* item : images + shown) {
            SCOPED_TRACE(item->objectName().toStdString());
            EXPECT_FALSE(item->geometry().intersects(mandarin->geometry()))
                << testsupport::RectText(item->geometry()) << " over " << testsupport::RectText(mandarin->geometry());
            EXPECT_TRUE(entry.rect().contains(item->geometry())) << testsupport::RectText(item->geometry());
        }
        checkRow(images, caption);

        entry.InsertEntry(kOther);
        ASSERT_EQ(entry.linkImages().size(), 5);
        EXPECT_EQ(entry.linkCaption(0).left(russian ? 10 : 18), russian ? u("Упрощённая") : u("Simplified form of"));
        EXPECT_LT(entry.linkImages()[0]->y(), entry.bigKanji()->geometry().bottom()) << "beside the big kanji";
    }
    CurrentEntryOptions = savedOptions;
    RussianData = savedRussian;
}

}  // namespace

namespace {

// Where the variant forms count from: over the second column at the widest
// size level; near the big kanji in a wide frame with a long results row and
// few links; otherwise the frame's right edge.
TEST(EntryLinks, VariantFormsRightEdgeFollowsLevelAndFrame) {
    entrytest::KanjiFixture f;
    constexpr int kMain = 1479, kForm = 1419, kSee = 2160;
    f.addRow(kForm, {{"Nick", "form*"}, {"Onyomi", "*KA*"}, {"Meanings", "|a form"}, {"Str", "4"},
                     {"Utility", "1"}, {"Uncd", QString::number(0x98DF)}});
    f.addRow(kSee, {{"Nick", "see*"}, {"Onyomi", "*NICHI*"}, {"Meanings", "|sun"}, {"Str", "4"},
                    {"Utility", "1"}, {"Uncd", QString::number(0x65E5)}});
    const QString form = QString::number(kForm).rightJustified(4, QLatin1Char('0'));
    const QString see = QString::number(kSee).rightJustified(4, QLatin1Char('0'));
    constexpr int kAlone = 1480;  // one variant form only
    f.addRow(kAlone, {{"Nick", "water*"}, {"Onyomi", "*SUI*"}, {"Meanings", QStringLiteral("*1%1|water").arg(form)},
                      {"Str", "4"}, {"Utility", "1"}, {"Uncd", QString::number(0x6C34)}});
    f.addRow(kMain, {{"Nick", "water*"}, {"Onyomi", "*SUI*"},
                     {"Meanings", QStringLiteral("*1%1^0%2|water").arg(form, see)},
                     {"Str", "4"}, {"Utility", "1"}, {"Uncd", QString::number(0x6C35)}});
    const int savedCells = BasicCellCount, savedBase = RadicalTableBaseWidth;
    RadicalTableBaseWidth = 400;
    struct Case {
        const char* what;
        int kanji, level, cells;
        int formX;  // expected x of the variant form, or -1: left half of the frame
    };
    const Case cases[] = {
        {"long row, one form: 1.3 x the table's width, less the step", kAlone, 2, 14, 520 - 120},
        {"a cross-reference too: the frame's edge", kMain, 2, 14, 1200 - 120},
        {"a short row: the frame's edge", kAlone, 2, 9, 1200 - 90},
        {"widest level: over the second column", kAlone, 4, 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicCellCount = c.cells;
        TEntry entry;
        entry.resize(1200, 600);
        entry.setConnection(&f.connection());
        entry.show();
        entry.SetUnfoldingLevel(c.level);
        entry.InsertEntry(kForm);
        entry.InsertEntry(c.kanji);
        const QList<QLabel*> images = entry.linkImages();
        ASSERT_FALSE(images.isEmpty());
        if (c.formX >= 0) {
            EXPECT_EQ(images[0]->x(), c.formX);
        } else {
            EXPECT_LT(images[0]->x(), 1200 / 2);
            EXPECT_GT(images[0]->x(), entry.bigKanji()->geometry().right());
        }
    }
    BasicCellCount = savedCells;
    RadicalTableBaseWidth = savedBase;
}

}  // namespace
