// What the entry shows in the real main window on the full database stays
// readable: the links beside the big kanji stand over none of the header's
// labels, a link arrow at a line's end is never under a box's scroll bar,
// the names show at least one whole line, and the Cyrillic Mandarin line is
// whole left of the sections' second column.
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/SectionPicture.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string text(const QString& s) { return s.toStdString(); }

// The entry's visible children of a kind, with their places in the entry.
template <typename T>
QList<T*> shown(TEntry* entry) {
    QList<T*> out;
    for (T* w : entry->findChildren<T*>())
        if (w->isVisibleTo(entry)) out << w;
    return out;
}
QRect placeIn(TEntry* entry, const QWidget* w) { return QRect(w->mapTo(entry, QPoint(0, 0)), w->size()); }

// The section boxes shown (kuns, meanings, names), the heading over the
// meanings and the lines between the columns.
QList<QWidget*> sectionItems(TEntry* entry) {
    QList<QWidget*> out;
    for (QScrollArea* box : shown<QScrollArea>(entry)) out << box;
    for (QFrame* line : shown<QFrame>(entry))
        if (line->objectName().startsWith(QLatin1String("Partition"))) out << line;
    if (entry->inCompoundsVisible()) out << entry->findChild<QLabel*>(QStringLiteral("InCompoundsLabel"));
    return out;
}

class EntryOnFullDb : public testsupport::FullDatabaseWindowTest {
protected:
    EntryOnFullDb() { startInSetUp = false; }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    void show(int width, int height, int level, char32_t kanji) {
        startOnDesktop(width, height);
        if (HasFatalFailure()) return;
        if (level != form->Entry->UnfoldingLevel) form->EntrySizeButtonClick(level);
        ASSERT_EQ(form->Entry->UnfoldingLevel, level);
        const int k = KanjiNumberOfCharacter(kanji);
        ASSERT_GT(k, 0);
        form->InsertEntry(k);
        QApplication::processEvents();
        ASSERT_EQ(form->Entry->KAI, k);
    }
};

// The names of 下 at the widest level on a 915-pixel desktop: the box
// under "In names:" shows the heading and at least the first name whole,
// inside the frame and over no meaning box.
TEST_F(EntryOnFullDb, NamesShowAWholeLineAtTheWidestLevel) {
    show(1600, 915, 4, U'下');
    if (HasFatalFailure()) return;
    TEntry* entry = form->Entry;
    QScrollArea* names = entry->NPanelScrollBox;
    ASSERT_TRUE(names->isVisibleTo(entry)) << "下 has names; no names box is shown";
    // The first line after the heading that holds a name's reading.
    const QList<EntryLine>& lines = entry->meaningLines();
    int heading = -1, firstName = -1;
    for (int i = 0; i < lines.size() && firstName < 0; ++i)
        for (const EntryRun& r : lines[i].Runs) {
            if (r.Style == RunStyle::NamesHeading) heading = i;
            if (heading >= 0 && i > heading &&
                (r.Style == RunStyle::NamesReading || r.Style == RunStyle::NamesKanaReading))
                firstName = i;
        }
    ASSERT_GE(heading, 0);
    ASSERT_GT(firstName, heading);
    const auto* part = qobject_cast<const SectionPicture*>(names->widget());
    ASSERT_NE(part, nullptr);
    const int nameBottom = entry->meaningPaint().LineBottoms.value(firstName) - part->from();
    SCOPED_TRACE("names box " + testsupport::RectText(names->geometry()) + ", first name ends at " +
                 std::to_string(nameBottom));
    EXPECT_GE(names->viewport()->height(), nameBottom);
    EXPECT_TRUE(entry->rect().contains(names->geometry()));
    for (QScrollArea* box : shown<QScrollArea>(entry))
        if (box->objectName().startsWith(QLatin1Char('M'))) {
            EXPECT_FALSE(box->geometry().intersects(names->geometry())) << text(box->objectName());
        }
}

// Arrows that end a folded line stand left of the bar of the box that shows
// them: velmora 誉 in one column, whose meaning box scrolls.
class EntryArrowsOnFullDb : public EntryOnFullDb {
protected:
    EntryArrowsOnFullDb() { edition = QStringLiteral("velmora"); }
};

TEST_F(EntryArrowsOnFullDb, ArrowsStandLeftOfTheScrollBar) {
    show(1600, 1000, 2, U'誉');
    if (HasFatalFailure()) return;
    TEntry* entry = form->Entry;
    int arrows = 0, scrolling = 0;
    for (QScrollArea* box : shown<QScrollArea>(entry)) {
        const auto* part = qobject_cast<const SectionPicture*>(box->widget());
        if (!part || box->objectName().startsWith(QLatin1Char('K'))) continue;
        if (box->verticalScrollBar()->isVisible()) ++scrolling;
        const int from = part->from(), rows = part->partSize().height();
        const PanelRecords& records = entry->meaningPaint().Records;
        for (const ClickableKanjiRecord& r : records.Kanji) {
            if (r.Code >= 0 || r.Y < from || r.Y >= from + rows) continue;
            ++arrows;
            EXPECT_LE(r.X + r.Size, box->viewport()->width())
                << "arrow at row " << r.Y << " in box " << text(box->objectName()) << " "
                << testsupport::RectText(box->geometry());
        }
    }
    EXPECT_GT(scrolling, 0) << "the case needs a meaning box that scrolls";
    EXPECT_GT(arrows, 0) << "誉 shows folded lines ending in arrows";
}

// The Cyrillic Mandarin line of velmora 行 is whole: inside the frame and
// over none of the sections' boxes, heading or separators, at every level
// and size.
TEST_F(EntryArrowsOnFullDb, CyrillicMandarinLineIsWhole) {
    const struct {
        int width, height, level;
    } cases[] = {{800, 600, 3}, {800, 600, 2}, {1600, 1000, 3}, {1600, 1000, 4}, {1600, 915, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " level " + std::to_string(c.level));
        show(c.width, c.height, c.level, U'行');
        if (HasFatalFailure()) return;
        TEntry* entry = form->Entry;
        auto* cyrillic = entry->findChild<QLabel*>(QStringLiteral("ChineseLabelRus"));
        ASSERT_NE(cyrillic, nullptr);
        ASSERT_TRUE(cyrillic->isVisibleTo(entry)) << "the Cyrillic form is shown by default";
        ASSERT_EQ(cyrillic->text().count(QStringLiteral(", ")), 3) << text(cyrillic->text());
        const QRect r = cyrillic->geometry();
        std::string where = text(cyrillic->text());
        where.insert(0, 1, '"').append("\" at ").append(testsupport::RectText(r));
        SCOPED_TRACE(where);
        EXPECT_GE(r.width(), cyrillic->fontMetrics().horizontalAdvance(cyrillic->text()));
        EXPECT_TRUE(entry->rect().contains(r));
        for (QWidget* w : sectionItems(entry))
            EXPECT_FALSE(placeIn(entry, w).intersects(r)) << text(w->objectName()) << " "
                                                          << testsupport::RectText(placeIn(entry, w));
        closeWindow();
    }
}

// 水 given one variant form, one form-of and cross-references of two kinds
// (rows written into the copy of the database): no link picture or caption
// stands over a header label or over another link's picture or caption.
class EntryLinksOverHeader : public EntryOnFullDb, public ::testing::WithParamInterface<const char*> {
protected:
    EntryLinksOverHeader() { edition = QString::fromLatin1(GetParam()); }
    void SetUp() override {
        EntryOnFullDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db::Connection c;
        c.setDatabasePath(QDir(folder).filePath(edition + QStringLiteral(".db")));
        c.connect(false);
        const auto number = [&](char32_t ch) {
            db::Statement st(c, QStringLiteral("Select Nomer from Kanji where Uncd = ?"));
            st.bind(1, int(ch));
            return st.step() ? st.columnInt(0) : 0;
        };
        const auto code = [&](char32_t ch) { return QStringLiteral("%1").arg(number(ch), 4, 10, QLatin1Char('0')); };
        // 永 a variant form of it, 氷 the kanji it is a form of, 食 and 日
        // references of two kinds.
        const QString links = QStringLiteral("*1") + code(U'永') + QStringLiteral("$0") + code(U'氷') +
                              QStringLiteral("^0") + code(U'食') + QStringLiteral("^1") + code(U'日');
        ASSERT_EQ(links.size(), 24) << text(links);
        const QString column = velmora() ? QStringLiteral("Russian") : QStringLiteral("Meanings");
        db::Statement update(c, QStringLiteral("Update Kanji set %1 = ? || %1 where Uncd = ?").arg(column));
        update.bind(1, links);
        update.bind(2, int(U'水'));
        update.run();
    }
};

INSTANTIATE_TEST_SUITE_P(Editions, EntryLinksOverHeader, ::testing::Values("zorvane", "velmora"));

TEST_P(EntryLinksOverHeader, LinksStandOverNoHeaderLabel) {
    const struct {
        int width, height, level;
    } cases[] = {{1600, 1000, 2}, {1600, 915, 2}, {800, 600, 2}, {1600, 1000, 3}, {1600, 1000, 4}, {800, 600, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " level " + std::to_string(c.level));
        show(c.width, c.height, c.level, U'水');
        if (HasFatalFailure()) return;
        TEntry* entry = form->Entry;
        const QList<QLabel*> images = entry->linkImages();
        ASSERT_EQ(images.size(), 4) << "one variant form, one form-of, two references";
        // Each link: its picture and its caption (a shared caption is hidden).
        QList<QList<QLabel*>> links;
        for (QLabel* image : images) {
            const QString n = image->objectName().mid(QStringLiteral("LinkImage").size());
            QList<QLabel*> items{image};
            if (auto* caption = entry->findChild<QLabel*>(QStringLiteral("LinkLabel") + n); caption && caption->isVisibleTo(entry))
                items << caption;
            links << items;
        }
        QList<QLabel*> header;
        for (QLabel* l : shown<QLabel>(entry)) {
            const QString name = l->objectName();
            if (name.startsWith(QLatin1String("OnLabel")) || name.startsWith(QLatin1String("NickLabel")) ||
                name == QLatin1String("ChineseLabel") || name == QLatin1String("ChineseLabelRus") ||
                name == QLatin1String("StrokesLabel") || name == QLatin1String("KanjiPanel"))
                header << l;
        }
        ASSERT_TRUE(std::any_of(header.begin(), header.end(), [](QLabel* l) { return l->objectName() == QLatin1String("ChineseLabel"); }));
        for (int i = 0; i < links.size(); ++i)
            for (QLabel* item : links[i]) {
                const QRect r = item->geometry();
                SCOPED_TRACE(text(item->objectName()) + " \"" + text(item->text()) + "\" at " + testsupport::RectText(r));
                EXPECT_TRUE(entry->rect().contains(r));
                for (QLabel* l : header)
                    EXPECT_FALSE(r.intersects(l->geometry()))
                        << text(l->objectName()) << " \"" << text(l->text()) << "\" at " << testsupport::RectText(l->geometry());
                for (int j = 0; j < links.size(); ++j) {
                    if (j == i) continue;
                    for (QLabel* other : links[j])
                        EXPECT_FALSE(r.intersects(other->geometry()))
                            << text(other->objectName()) << " \"" << text(other->text()) << "\" at "
                            << testsupport::RectText(other->geometry());
                }
                // And the sections start under it.
                for (QWidget* w : sectionItems(entry))
                    EXPECT_FALSE(placeIn(entry, w).intersects(r)) << text(w->objectName());
            }
        closeWindow();
    }
}

}  // namespace
