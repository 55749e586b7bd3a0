// The lines between the columns of a widened entry, as the user sees them:
// each is a pair of one-pixel dark slate lines with one pixel of the
// entry's background between them, both as high as the line's place; a
// one-column entry shows none.
#include "EntryFixture.h"
#include "entry/widgets/Entry.h"
#include "settings/DisplayEnvironment.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace {

using entrytest::KanjiFixture;

constexpr int kWater = 1;
const QRgb kSlate = qRgb(0x2F, 0x4F, 0x4F);

class EntrySeparators : public entrytest::FreshEntryState {
protected:
};

std::string rgbText(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toStdString();
}

TEST_F(EntrySeparators, PairsOfThinDarkLinesBetweenColumns) {
    KanjiFixture f;
    addLongWater(f);
    addWords(f.connection());
    const int savedBasic = BasicWidth;
    BasicWidth = 400;
    TEntry entry;
    entry.setConnection(&f.connection());
    struct Case {
        int level, width, height;
        int pairs;  // separators a user sees
    };
    const Case cases[] = {
        {2, 700, 420, 0},
        {3, 1100, 420, 1},
        {4, 1100, 420, 2},
    };
    entry.show();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        entry.resize(c.width, c.height);
        entry.UnfoldingLevel = c.level;
        entry.InsertEntry(kWater);
        ASSERT_TRUE(entry.LastError.isEmpty());
        QApplication::processEvents();
        const QImage shot = entry.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int pairs = 0;
        for (int i = 1; i <= 2; ++i) {
            const auto* left = entry.findChild<QFrame*>(QStringLiteral("Partition%1").arg(i));
            const auto* right = entry.findChild<QFrame*>(QStringLiteral("Partition%1Right").arg(i));
            ASSERT_NE(left, nullptr);
            ASSERT_NE(right, nullptr);
            EXPECT_EQ(left->isVisible(), right->isVisible());
            if (!left->isVisible()) continue;
            ++pairs;
            const QPoint at = left->mapTo(&entry, QPoint(0, 0));
            EXPECT_EQ(right->mapTo(&entry, QPoint(0, 0)), at + QPoint(2, 0));
            EXPECT_EQ(left->height(), right->height());
            ASSERT_GT(left->height(), 20);
            ASSERT_LT(at.x() + 2, shot.width());
            // Every row of both lines, and the gap between them, which shows
            // the entry's own background.
            int slate = 0, gapSlate = 0;
            for (int y = at.y(); y < at.y() + left->height() && y < shot.height(); ++y) {
                const QRgb l = shot.pixel(at.x(), y), r = shot.pixel(at.x() + 2, y);
                if (l != kSlate || r != kSlate) {
                    ADD_FAILURE() << "line " << i << " at y " << y << ": " << rgbText(l) << " " << rgbText(r);
                    break;
                }
                ++slate;
                if (shot.pixel(at.x() + 1, y) == kSlate) ++gapSlate;
                // Nothing dark beside the pair: each line is one pixel wide.
                EXPECT_NE(shot.pixel(at.x() - 1, y), kSlate);
                EXPECT_NE(shot.pixel(at.x() + 3, y), kSlate);
            }
            EXPECT_EQ(slate, left->height());
            EXPECT_EQ(gapSlate, 0);
            // The lines stop where they end: the row under them is not slate.
            const int below = at.y() + left->height();
            if (below < shot.height()) {
                EXPECT_NE(shot.pixel(at.x(), below), kSlate);
            }
        }
        EXPECT_EQ(pairs, c.pairs);
    }
    BasicWidth = savedBasic;
}

}  // namespace
