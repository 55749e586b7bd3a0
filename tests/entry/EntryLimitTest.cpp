// Where the sections of the real entry frame end: the lowest y follows the
// header (a kanji without On readings counts the On line as one with them);
// names cut under the meanings of one column stand on the frame's bottom
// and the meanings close up towards the kuns by 6; no box of a widened
// entry passes the frame's bottom.
#include "EntryFixture.h"
#include "common/FullDatabase.h"
#include "data/KanjiArrays.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

constexpr int kManyNames = 1;  // names far taller than the room left under the meanings
constexpr int kFewNames = 2;   // names that fit under them
constexpr int kNoOn = 3;       // no On readings

class EntryLimit : public entrytest::FreshEntryState {
protected:
    // One kun, thirty meanings and `names` name readings.
    static void addWater(KanjiFixture& f, int nomer, int names, const QString& onyomi = u("*SUI*")) {
        QStringList meanings;
        for (int i = 1; i <= 30; ++i) meanings << QStringLiteral("meaning number %1 with a few more words").arg(i);
        QStringList readings;
        for (int i = 0; i < names; ++i)
            readings << QStringLiteral("na") + QChar(u'a' + i % 26) + QStringLiteral("mi") + QChar(u'a' + i / 26);
        f.addRow(nomer, {{"Nick", "water*"},
                         {"Onyomi", onyomi},
                         {"Kunyomi", u("0*mizu*||") + readings.join(u("$")) + u("$")},
                         {"Meanings", u("water|") + meanings.join(u("/"))},
                         {"Compounds", "1:100"},
                         {"Str", "4"},
                         {"Utility", "1"},
                         {"Uncd", QString::number(0x6C34 + nomer)}});
    }
};

TEST_F(EntryLimit, NamesOnTheFrameBottomLiftTheMeaningsBySix) {
    KanjiFixture f;
    addWords(f.connection());
    addWater(f, kManyNames, 60);
    addWater(f, kFewNames, 4);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.show();
    entry.UnfoldingLevel = 2;
    entry.resize(420, 520);
    QScrollArea* names = entry.NPanelScrollBox;
    struct Shown {
        int kunBottom, line, meaningsTop, namesBottom;
    };
    const auto show = [&](int nomer) {
        entry.InsertEntry(nomer);
        EXPECT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        const QScrollArea* k = entry.sectionBox('K', 0);
        const QScrollArea* m = entry.sectionBox('M', 0);
        EXPECT_TRUE(k && m && names->isVisibleTo(&entry));
        if (!k || !m) return Shown{};
        return Shown{k->y() + k->height(), entry.inCompoundsLine(), m->y(), names->y() + names->height()};
    };
    const Shown few = show(kFewNames);
    const Shown many = show(kManyNames);
    // Whole under the meanings.
    EXPECT_LT(few.namesBottom, entry.height() - 6);
    // Cut: on the frame's bottom, the heading and the meanings 6 higher.
    EXPECT_EQ(many.namesBottom, entry.height() - 6);
    EXPECT_EQ(many.kunBottom, few.kunBottom);
    EXPECT_EQ(many.line, few.line - 6);
    EXPECT_EQ(many.meaningsTop, few.meaningsTop - 6);
}

TEST_F(EntryLimit, AKanjiWithoutOnReadingsHasTheSameLimit) {
    KanjiFixture f;
    addWords(f.connection());
    addWater(f, kFewNames, 4);
    addWater(f, kNoOn, 4, QString());
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.show();
    entry.UnfoldingLevel = 2;
    entry.resize(420, 520);
    // Shown first, so that no On label has been sized yet.
    entry.InsertEntry(kNoOn);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    ASSERT_TRUE(entry.onTexts().isEmpty());
    const int withoutOn = entry.sectionsLimit();
    entry.InsertEntry(kFewNames);
    ASSERT_FALSE(entry.onTexts().isEmpty());
    EXPECT_EQ(withoutOn, entry.sectionsLimit());
    EXPECT_LE(entry.sectionsLimit(), entry.height() - 1);
}

// Kanji of the full database whose continued meaning columns were fitted
// a few rows under a limit near the frame's bottom, or whose names moved
// to the second column past its right edge or over the meanings.
TEST_F(EntryLimit, WidenedBoxesStayInsideTheFrame) {
    const QString path = testsupport::FullDefaultDatabase(u("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "kanjidic-xml or edict is not installed";
    db::Connection conn({u("Database=") + path});
    conn.connect();
    FormKanjiArray(conn, false);
    TEntry entry;
    entry.setConnection(&conn);
    entry.show();
    int checked = 0;
    for (int level : {3, 4}) {
        entry.UnfoldingLevel = level;
        for (const QSize size : {QSize(900, 300), QSize(900, 420), QSize(900, 800), QSize(977, 650)}) {
            const int height = size.height();
            entry.resize(level == 3 ? size.width() : 1300, height);
            for (const char* kanji : {"挨", "緯", "違", "横", "過", "蒲", "陥", "上", "生"}) {
                SCOPED_TRACE(
                    QStringLiteral("%1 at level %2, height %3").arg(u(kanji)).arg(level).arg(height).toStdString());
                db::Cursor c(conn, u("Select Nomer from Kanji where Uncd=?"), {qint64(u(kanji).at(0).unicode())});
                ASSERT_FALSE(c.isEmpty());
                entry.InsertEntry(int(c.field(0).asInteger()));
                ASSERT_TRUE(entry.LastError.isEmpty());
                // No section box lies over another.
                QList<QRect> shown;
                for (const QScrollArea* box : entry.findChildren<QScrollArea*>())
                    if (box->isVisibleTo(&entry) && box->height() > 0)
                        shown << QRect(box->mapTo(&entry, QPoint(0, 0)), box->size());
                for (qsizetype i = 0; i < shown.size(); ++i)
                    for (qsizetype j = i + 1; j < shown.size(); ++j)
                        EXPECT_FALSE(shown[i].intersects(shown[j]))
                            << "boxes at " << shown[i].x() << "," << shown[i].y() << " and " << shown[j].x() << ","
                            << shown[j].y();
                for (const QScrollArea* box : entry.findChildren<QScrollArea*>()) {
                    if (!box->isVisibleTo(&entry)) continue;
                    ++checked;
                    const QPoint corner = box->mapTo(&entry, QPoint(box->width(), box->height()));
                    EXPECT_LE(corner.y(), entry.height()) << box->objectName().toStdString();
                    EXPECT_LE(corner.x(), entry.width()) << box->objectName().toStdString();
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
