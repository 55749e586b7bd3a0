// What the entry shows in the real main window on the full database stays
// readable: the links beside the big kanji stand over none of the header's
// labels, a link arrow at a line's end is never under a box's scroll bar,
// the names show at least one whole line, and the Cyrillic Mandarin line is
// whole left of the sections' second column.
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/SectionPicture.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/DictionaryLabels.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string text(const QString& s) { return s.toStdString(); }

// The entry's visible children of a kind.
template <typename T>
QList<T*> shown(TEntry* entry) { return testsupport::ShownChildren<T>(entry); }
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

// The window sized as a user's desktop gives it: the entry's room is the
// window's, not the smaller one a start on the offscreen screen leaves.
void sizeWindow(TLookUp* form, int width, int height) {
    form->resize(width, height);
    QApplication::processEvents();
}

// Kanji with names whose boxes the layout has to fit beside long meanings
// and many kuns.
const char32_t kNamesKanji[] = {U'下', U'生', U'上', U'水', U'山', U'田'};

// Every names box shows its heading and at least the first line of names
// whole, inside the frame and over no kun or meaning box, at every fold
// level and desktop size, in both editions.
class EntryNamesOnFullDb : public EntryOnFullDb, public ::testing::WithParamInterface<const char*> {
protected:
    EntryNamesOnFullDb() { edition = QString::fromLatin1(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Editions, EntryNamesOnFullDb, ::testing::Values("zorvane", "velmora"));

// The names box of the entry shown: its heading and the first line of names
// whole, inside the frame, over no other box.
void expectNamesReadable(TEntry* entry) {
    // The first line after the heading that holds a name's reading.
    const QList<EntryLine>& lines = entry->meaningLines();
    int heading = -1, firstName = -1;
    for (int i = 0; i < lines.size() && firstName < 0; ++i)
        for (const EntryRun& r : lines[i].Runs) {
            if (r.Style == RunStyle::NamesHeading) heading = i;
            if (heading >= 0 && i > heading && (r.Style == RunStyle::NamesReading || r.Style == RunStyle::NamesKanaReading))
                firstName = i;
        }
    if (heading < 0) return;  // no names in this edition's data
    ASSERT_GT(firstName, heading);
    const int nameEnd = entry->meaningPaint().LineBottoms.value(firstName);
    QScrollArea* names = entry->NPanelScrollBox;
    if (!names->isVisibleTo(entry)) {
        // A one-column entry with no room under the meanings for even the
        // names' heading: the meaning box scrolls on into the names.
        bool reached = false;
        for (QScrollArea* box : shown<QScrollArea>(entry))
            if (const auto* part = qobject_cast<const SectionPicture*>(box->widget());
                part && box->objectName().startsWith(QLatin1Char('M')) && part->from() + part->partSize().height() >= nameEnd)
                reached = true;
        EXPECT_TRUE(reached) << "the kanji has names; neither a names box nor a meaning box shows them";
        return;
    }
    const auto* part = qobject_cast<const SectionPicture*>(names->widget());
    ASSERT_NE(part, nullptr);
    const int nameBottom = nameEnd - part->from();
    SCOPED_TRACE("names box " + testsupport::RectText(names->geometry()) + ", first name ends at " +
                 std::to_string(nameBottom));
    EXPECT_GE(names->viewport()->height(), nameBottom);
    EXPECT_TRUE(entry->rect().contains(names->geometry()));
    // Over no rows of another box (a box's bar may pass under the names'
    // edge where a narrow window squeezes the columns).
    for (QScrollArea* box : shown<QScrollArea>(entry))
        if (box != names) {
            const QRect rows(box->pos(), box->viewport()->size());
            EXPECT_FALSE(rows.intersects(names->geometry())) << text(box->objectName()) << " " << testsupport::RectText(rows);
        }
}

TEST_P(EntryNamesOnFullDb, NamesShowAWholeLineAtEveryLevelAndSize) {
    const struct {
        int width, height;
    } sizes[] = {{1600, 915}, {1600, 1000}, {800, 600}, {1600, 720}};
    for (const auto& size : sizes) {
        startOnDesktop(size.width, size.height);
        if (HasFatalFailure()) return;
        sizeWindow(form.get(), size.width, size.height);
        for (const char32_t kanji : kNamesKanji) {
            const int k = KanjiNumberOfCharacter(kanji);
            ASSERT_GT(k, 0);
            const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                                      text(QString::fromUcs4(&kanji, 1));
            // Each level as widening shows it (the translations whole once)
            // and as a kanji opened at that level does (folded).
            if (form->Entry->UnfoldingLevel != 2) form->EntrySizeButtonClick(2);
            form->InsertEntry(k);
            QApplication::processEvents();
            {
                SCOPED_TRACE(where + " level 2");
                ASSERT_EQ(form->Entry->KAI, k);
                expectNamesReadable(form->Entry);
                if (HasFatalFailure()) return;
            }
            for (int level = 3; level <= 4; ++level) {
                form->EntrySizeButtonClick(level);
                QApplication::processEvents();
                ASSERT_EQ(form->Entry->UnfoldingLevel, level);
                {
                    SCOPED_TRACE(where + " level " + std::to_string(level) + " widened");
                    ASSERT_EQ(form->Entry->KAI, k);
                    expectNamesReadable(form->Entry);
                    if (HasFatalFailure()) return;
                }
                form->InsertEntry(k);
                QApplication::processEvents();
                {
                    SCOPED_TRACE(where + " level " + std::to_string(level) + " opened");
                    expectNamesReadable(form->Entry);
                    if (HasFatalFailure()) return;
                }
            }
        }
        closeWindow();
    }
}

// Where the second column starts blank (its first box placed low, level
// with the end of the first column), names that do not fit under the
// meanings stand whole in that blank room at its top, and the meanings
// there keep their whole box rather than shrink and scroll for the names.
TEST_P(EntryNamesOnFullDb, NamesTakeTheBlankTopOfTheSecondColumn) {
    const struct {
        int width, height;
    } sizes[] = {{1600, 915}, {1600, 1000}};
    int blankTops = 0;
    for (const auto& size : sizes) {
        startOnDesktop(size.width, size.height);
        if (HasFatalFailure()) return;
        sizeWindow(form.get(), size.width, size.height);
        for (const bool folded : {true, false}) {
            if (CurrentEntryOptions.ShortenBox != folded) form->AxeButtonClick(0);
            for (int level = 3; level <= 4; ++level) {
                if (level != form->Entry->UnfoldingLevel) form->EntrySizeButtonClick(level);
                for (const char32_t kanji : kNamesKanji) {
                    form->InsertEntry(KanjiNumberOfCharacter(kanji));
                    QApplication::processEvents();
                    TEntry* entry = form->Entry;
                    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                                 text(QString::fromUcs4(&kanji, 1)) + " level " + std::to_string(level) +
                                 (folded ? " folded" : " whole"));
                    QScrollArea* names = entry->NPanelScrollBox;
                    if (!names->isVisibleTo(entry)) continue;
                    const auto* namesPart = qobject_cast<const SectionPicture*>(names->widget());
                    ASSERT_NE(namesPart, nullptr);
                    // The second column's boxes: from its x up to the third column.
                    const int second = entry->SecondColumnX;
                    const int third = level >= 4 ? entry->ThirdColumnX : entry->width();
                    QList<QScrollArea*> column;
                    int firstTop = entry->height();
                    for (QScrollArea* box : shown<QScrollArea>(entry))
                        if (box != names && box->x() >= second && box->x() < third) {
                            column << box;
                            firstTop = std::min(firstTop, box->y());
                        }
                    // Blank room over the column for the names, the 16 kept above a box, and no heading there.
                    const bool headingThere = entry->inCompoundsVisible() &&
                                              entry->findChild<QLabel*>(QStringLiteral("InCompoundsLabel"))->y() < firstTop;
                    if (column.isEmpty() || headingThere || firstTop - 16 - 114 < namesPart->partSize().height()) continue;
                    ++blankTops;
                    SCOPED_TRACE("names " + testsupport::RectText(names->geometry()) + ", column's first box at " +
                                 std::to_string(firstTop));
                    EXPECT_GE(names->x(), second);
                    EXPECT_LT(names->x(), third);
                    EXPECT_LE(names->y() + names->height(), firstTop) << "the names stand at the column's top";
                    EXPECT_GE(names->viewport()->height(), namesPart->partSize().height()) << "the names show whole";
                    for (QScrollArea* box : column) {
                        const auto* part = qobject_cast<const SectionPicture*>(box->widget());
                        if (!part || !box->objectName().startsWith(QLatin1Char('M'))) continue;
                        EXPECT_GE(box->viewport()->height(), part->partSize().height())
                            << text(box->objectName()) << " " << testsupport::RectText(box->geometry())
                            << " scrolls beside the blank top of its column";
                    }
                    expectNamesReadable(entry);
                }
            }
        }
        closeWindow();
    }
    EXPECT_GT(blankTops, 0) << "the cases need a second column whose top stands blank";
}

// At fold level 4, with the names in the second column or moved to an
// otherwise empty third one, a line stands between every two neighbouring
// columns, from the later column's first box down over the rows they
// share: before the names, and between the first two columns, which
// without it read as one column of kuns and meanings.
TEST_P(EntryNamesOnFullDb, NamesBesideTheFirstColumnKeepALineBetweenEveryTwoColumns) {
    const struct {
        int width, height;
    } sizes[] = {{1600, 800}, {1366, 768}, {1600, 915}, {1280, 720}};
    const char32_t kanji[] = {U'上', U'下', U'生', U'明', U'水', U'山'};
    int namesAlone = 0;
    for (const auto& size : sizes) {
        startOnDesktop(size.width, size.height);
        if (HasFatalFailure()) return;
        sizeWindow(form.get(), size.width, size.height);
        for (const bool folded : {true, false}) {
            if (CurrentEntryOptions.ShortenBox != folded) form->AxeButtonClick(0);
            if (form->Entry->UnfoldingLevel != 4) form->EntrySizeButtonClick(4);
            for (const char32_t c : kanji) {
                form->InsertEntry(KanjiNumberOfCharacter(c));
                QApplication::processEvents();
                TEntry* entry = form->Entry;
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                             text(QString::fromUcs4(&c, 1)) + (folded ? " folded" : " whole"));
                // The boxes of each column by their x.
                const int starts[] = {0, entry->SecondColumnX, entry->ThirdColumnX, entry->width() + 1};
                QList<QRect> columns[3];
                for (QScrollArea* box : shown<QScrollArea>(entry)) {
                    const QRect r = placeIn(entry, box);
                    for (int i = 0; i < 3; ++i)
                        if (r.x() >= starts[i] && r.x() < starts[i + 1]) columns[i] << r;
                }
                QList<QRect> lines;
                for (QFrame* line : shown<QFrame>(entry))
                    if (line->objectName().startsWith(QLatin1String("Partition"))) lines << placeIn(entry, line);
                const QScrollArea* names = entry->NPanelScrollBox;
                // The names in the second column, or alone in the third.
                if (!names->isVisibleTo(entry) || names->x() < starts[1]) continue;
                if (names->x() >= starts[2] && columns[2].size() != 1) continue;
                if (names->x() >= starts[2]) ++namesAlone;
                for (int i = 0; i + 1 < 3; ++i) {
                    if (columns[i].isEmpty() || columns[i + 1].isEmpty()) continue;
                    int right = 0, left = entry->width(), top = entry->height(), bottom = 0;
                    for (const QRect& r : columns[i]) right = std::max(right, r.right() + 1);
                    for (const QRect& r : columns[i + 1]) left = std::min(left, r.x());
                    for (const QRect& r : columns[i] + columns[i + 1]) {
                        top = std::min(top, r.y());
                        bottom = std::max(bottom, r.bottom());
                    }
                    // The line starts no lower than the later column's first box.
                    int laterTop = entry->height();
                    for (const QRect& r : columns[i + 1]) laterTop = std::min(laterTop, r.y());
                    bool between = false;
                    for (const QRect& l : lines)
                        if (l.x() >= right && l.right() < left && l.y() <= laterTop && l.bottom() > top) between = true;
                    std::string boxes;
                    for (const QRect& r : columns[i] + columns[i + 1]) boxes += testsupport::RectText(r) + " ";
                    EXPECT_TRUE(between) << "no line between columns " << i + 1 << " and " << i + 2 << ": " << boxes;
                }
            }
        }
        closeWindow();
    }
    EXPECT_GT(namesAlone, 0) << "the cases need names alone in the third column";
}

// The arrows that end a folded line stand where the user sees them: left of
// the bar of a box that scrolls, inside a box that does not, and inside the
// frame; and no two boxes shown overlap. Kanji with long compound lists, in
// both editions, at every level, folded and whole, on three desktops.
class EntryArrowsOnFullDb : public EntryOnFullDb {
protected:
    EntryArrowsOnFullDb() { edition = QStringLiteral("velmora"); }
};

class EntryBoxesOnFullDb : public EntryOnFullDb, public ::testing::WithParamInterface<const char*> {
protected:
    EntryBoxesOnFullDb() { edition = QString::fromLatin1(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Editions, EntryBoxesOnFullDb, ::testing::Values("zorvane", "velmora"));

// Every arrow of the meaning picture that a box shows (meanings or names)
// ends left of the box's bar, inside the box and inside the frame; counts
// the arrows checked and the boxes that scroll.
void expectArrowsVisible(TEntry* entry, int& arrows, int& scrolling) {
    for (QScrollArea* box : shown<QScrollArea>(entry)) {
        const auto* part = qobject_cast<const SectionPicture*>(box->widget());
        const QString name = box->objectName();
        if (!part || name.startsWith(QLatin1Char('K'))) continue;
        const bool bar = box->verticalScrollBar()->isVisibleTo(box);
        if (bar) ++scrolling;
        // The rows a user sees: the viewport, which the bar leaves; and never
        // past the frame's right edge.
        const int viewportLeft = placeIn(entry, box->viewport()).x();
        int right = viewportLeft + box->viewport()->width();
        if (bar) right = std::min(right, placeIn(entry, box->verticalScrollBar()).x());
        right = std::min(right, entry->width());
        const int from = part->from(), rows = part->partSize().height();
        for (const ClickableKanjiRecord& r : entry->meaningPaint().Records.Kanji) {
            if (r.Code >= 0 || r.Y < from || r.Y >= from + rows) continue;
            ++arrows;
            EXPECT_LE(viewportLeft + r.X + r.Size, right)
                << "arrow at row " << r.Y << " x " << r.X << " in box " << text(name) << " "
                << testsupport::RectText(placeIn(entry, box)) << (bar ? " with its bar" : "");
        }
    }
}

// Every row a meaning or names box shows ends where the user reads it whole:
// left of the box's bar when it scrolls, inside its viewport and inside the
// frame. The text's right ends, not only the arrows: a compound's line
// drawn for a width that leaves no room for the bar runs under it.
void expectRowsLeftOfTheBar(TEntry* entry, int& rows) {
    for (QScrollArea* box : shown<QScrollArea>(entry)) {
        const auto* part = qobject_cast<const SectionPicture*>(box->widget());
        const QString name = box->objectName();
        if (!part || name.startsWith(QLatin1Char('K'))) continue;
        const bool bar = box->verticalScrollBar()->isVisibleTo(box);
        const int viewportLeft = placeIn(entry, box->viewport()).x();
        int right = viewportLeft + box->viewport()->width();
        if (bar) right = std::min(right, placeIn(entry, box->verticalScrollBar()).x());
        right = std::min(right, entry->width());
        const int from = part->from(), height = part->partSize().height();
        for (const RightReach& r : entry->meaningPaint().Reaches) {
            if (r.Top < from || r.Top >= from + height) continue;
            ++rows;
            EXPECT_LE(viewportLeft + r.Right, right)
                << "row at " << r.Top << " reaching " << r.Right << " in box " << text(name) << " "
                << testsupport::RectText(placeIn(entry, box)) << (bar ? " with its bar" : "");
        }
    }
}

// No two boxes shown overlap: a box over another hides its rows or its bar.
void expectBoxesApart(TEntry* entry) {
    const QList<QScrollArea*> boxes = shown<QScrollArea>(entry);
    for (qsizetype i = 0; i < boxes.size(); ++i)
        for (qsizetype j = i + 1; j < boxes.size(); ++j) {
            const QRect a = placeIn(entry, boxes[i]), b = placeIn(entry, boxes[j]);
            if (a.isEmpty() || b.isEmpty()) continue;
            EXPECT_FALSE(a.intersects(b)) << text(boxes[i]->objectName()) << " " << testsupport::RectText(a) << " and "
                                          << text(boxes[j]->objectName()) << " " << testsupport::RectText(b);
        }
}

TEST_P(EntryBoxesOnFullDb, ArrowsStandLeftOfTheScrollBarAndBoxesNeverOverlap) {
    const char32_t kanji[] = {U'上', U'下', U'生', U'食', U'発', U'引', U'持', U'誉', U'行', U'水'};
    const struct {
        int width, height;
    } sizes[] = {{800, 600}, {1600, 1000}, {1600, 915}};
    int arrows = 0, scrolling = 0, rows = 0;
    for (const auto& size : sizes) {
        startOnDesktop(size.width, size.height);
        if (HasFatalFailure()) return;
        sizeWindow(form.get(), size.width, size.height);
        for (const bool folded : {true, false}) {
            // The axe shortens the translations; its click toggles the option.
            if (CurrentEntryOptions.ShortenBox != folded) form->AxeButtonClick(0);
            ASSERT_EQ(CurrentEntryOptions.ShortenBox, folded);
            for (int level = 2; level <= 4; ++level) {
                if (level != form->Entry->UnfoldingLevel) form->EntrySizeButtonClick(level);
                ASSERT_EQ(form->Entry->UnfoldingLevel, level);
                for (const char32_t c : kanji) {
                    const int k = KanjiNumberOfCharacter(c);
                    ASSERT_GT(k, 0);
                    form->InsertEntry(k);
                    QApplication::processEvents();
                    TEntry* entry = form->Entry;
                    ASSERT_EQ(entry->KAI, k);
                    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                                 text(QString::fromUcs4(&c, 1)) + " level " + std::to_string(level) +
                                 (folded ? " folded" : " whole") + ", entry " + std::to_string(entry->width()) + " wide");
                    expectArrowsVisible(entry, arrows, scrolling);
                    expectRowsLeftOfTheBar(entry, rows);
                    expectBoxesApart(entry);
                }
            }
        }
        closeWindow();
    }
    EXPECT_GT(scrolling, 0) << "the cases need meaning boxes that scroll";
    EXPECT_GT(arrows, 0) << "folded lines of these kanji end in arrows";
    EXPECT_GT(rows, 0);
}

// Windows of about 1300 to 1400 by 800 to 900 beside the radical table of
// larger buttons, which moves the second column further right: the entry
// widened from one column to two (as the user does, the kanji shown first)
// or three, and no row of a compound or name runs under a bar or past a
// box's edge. At 1335 by 840 the meanings of 生 ran under the second
// column's bar there.
TEST_P(EntryBoxesOnFullDb, RowsStandLeftOfTheScrollBarInMidSizedWindows) {
    struct Restore {
        int size = RadicalButtonSize;
        ~Restore() { RadicalButtonSize = size; }
    } restore;
    const char32_t kanji[] = {U'生', U'上', U'下', U'引', U'水', U'食', U'発', U'持', U'行'};
    const struct {
        int width, height;
    } sizes[] = {{1335, 840}, {1300, 800}, {1366, 868}, {1400, 900}, {1318, 885}, {1388, 812}};
    int rows = 0, scrolling = 0, arrows = 0;
    for (const int buttons : {24, 16}) {
        startOnDesktop(1600, 1000);
        if (HasFatalFailure()) return;
        RadicalButtonSize = buttons;
        form->SetRadicalButtonSize();
        arrangeThreePanels();
        for (const auto& size : sizes) {
            sizeWindow(form.get(), size.width, size.height);
            for (const bool folded : {true, false}) {
                if (CurrentEntryOptions.ShortenBox != folded) form->AxeButtonClick(0);
                ASSERT_EQ(CurrentEntryOptions.ShortenBox, folded);
                for (const int level : {3, 4}) {
                    for (const char32_t c : kanji) {
                        const int k = KanjiNumberOfCharacter(c);
                        ASSERT_GT(k, 0);
                        if (form->Entry->UnfoldingLevel != 2) form->EntrySizeButtonClick(2);
                        form->InsertEntry(k);
                        QApplication::processEvents();
                        form->EntrySizeButtonClick(level);
                        QApplication::processEvents();
                        TEntry* entry = form->Entry;
                        ASSERT_EQ(entry->KAI, k);
                        ASSERT_EQ(entry->UnfoldingLevel, level);
                        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " buttons " +
                                     std::to_string(buttons) + " " + text(QString::fromUcs4(&c, 1)) + " level " +
                                     std::to_string(level) + (folded ? " folded" : " whole") + ", entry " +
                                     std::to_string(entry->width()) + " wide");
                        expectRowsLeftOfTheBar(entry, rows);
                        expectArrowsVisible(entry, arrows, scrolling);
                        expectBoxesApart(entry);
                    }
                }
            }
        }
        closeWindow();
    }
    EXPECT_GT(scrolling, 0) << "the cases need meaning boxes that scroll";
    EXPECT_GT(rows, 0);
}

// A compound's meaning holding a word with no place to break, longer than
// the room its row leaves (the master data may hold one): the meanings keep
// about the width they have without it. Laid out again narrower for a row that
// narrowing cannot shorten, every meaning wrapped narrower and was cut.
TEST_P(EntryBoxesOnFullDb, AnUnbreakableWordLeavesTheOtherMeaningsTheirWidth) {
    const struct {
        int width, height, level;
    } cases[] = {{1600, 1000, 2}, {1600, 1000, 3}, {800, 600, 3}, {800, 600, 2}};
    const auto widths = [&] {
        std::vector<int> out;
        for (const auto& size : cases) {
            show(size.width, size.height, 2, U'峠');
            if (HasFatalFailure()) return out;
            form->EntrySizeButtonClick(size.level);
            QApplication::processEvents();
            EXPECT_EQ(form->Entry->UnfoldingLevel, size.level);
            out.push_back(form->Entry->meaningWidth());
            closeWindow();
        }
        return out;
    };
    const std::vector<int> plain = widths();
    if (HasFatalFailure()) return;
    {
        // The window's connection keeps the file open; the words are
        // written while nothing reads them.
        if (TheDataModule) TheDataModule->FDConnection.disconnect();
        db::Connection c;
        c.setDatabasePath(QDir(folder).filePath(edition + QStringLiteral(".db")));
        c.connect(false);
        // The word in brackets after other text, and right after a label.
        db::Statement update(c, QStringLiteral("Update Tango set %1 = case when Nomer % 2 = 0 then 'some text here "
                                               "and more words (Pneumonoultramicroscopicsilicovolcanoconiosis) after it' "
                                               "else '#col.#&Pneumonoultramicroscopicsilicovolcanoconiosis is a long word "
                                               "that wraps' end where K1 = (Select Nomer from Kanji where Uncd = ?)")
                                    .arg(velmora() ? QStringLiteral("Russian") : QStringLiteral("Meaning")));
        update.bind(1, int(U'峠'));
        update.run();
    }
    const std::vector<int> long_ = widths();
    if (HasFatalFailure()) return;
    ASSERT_EQ(long_.size(), plain.size());
    // A row that narrowing does shorten may still take a little off (the
    // word's row, or a bar's room); the other meanings keep nine tenths.
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_GE(10 * long_[i], 9 * plain[i]) << long_[i] << " against " << plain[i] << ", " << cases[i].width << "x" << cases[i].height << " level " << cases[i].level;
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

// Links written into the copy of the database on kanji that have none: one,
// two and three variant forms, with form-of links and cross-references of
// one and two kinds. Each code is a kind and the linked kanji.
struct WrittenLinks {
    char32_t kanji;
    std::vector<std::pair<const char*, char32_t>> links;
};
const WrittenLinks kWrittenLinks[] = {
    // one form, one form-of, references of two kinds
    {U'水', {{"*1", U'永'}, {"$0", U'氷'}, {"^0", U'食'}, {"^1", U'日'}}},
    // three forms, two references of one kind: the forms reach the Mandarin line
    {U'山', {{"*0", U'岳'}, {"*1", U'峰'}, {"*2", U'島'}, {"^0", U'石'}, {"^0", U'川'}}},
    // two forms, one form-of, one reference
    {U'田', {{"*0", U'畑'}, {"*2", U'町'}, {"$0", U'男'}, {"^0", U'土'}}},
    // three forms, one form-of, references of two kinds
    {U'川', {{"*0", U'州'}, {"*1", U'水'}, {"*2", U'江'}, {"$4", U'河'}, {"^0", U'谷'}, {"^1", U'海'}}},
    // two forms, two form-of links
    {U'木', {{"*0", U'林'}, {"*2", U'本'}, {"$0", U'森'}, {"$4", U'末'}}},
    // two forms, form-of links of two kinds (each with its own caption), a
    // long reference caption: the row of form-of links is wider than a
    // one-column frame leaves it
    {U'石', {{"*0", U'岩'}, {"*1", U'砂'}, {"$0", U'男'}, {"$1", U'火'}, {"^8", U'土'}}},
    // references of three kinds, one with a long caption: at level 2 the row
    // is wider than the frame leaves it
    {U'金', {{"^m", U'山'}, {"^#", U'水'}, {"^0", U'川'}}},
    // a form and references of two kinds, two sharing a caption, the last
    // with a long one
    {U'火', {{"*6", U'山'}, {"^3", U'水'}, {"^3", U'田'}, {"^8", U'弁'}}},
    // two form-of links and a reference: at level 2 the reference's row
    // under the big kanji meets the pinyin
    {U'月', {{"$0", U'目'}, {"$4", U'明'}, {"^0", U'日'}}},
    // two forms, one small form-of: the form-of picture's box meets the
    // forms' boxes, stepped down for it, by a few pixels, the glyphs apart
    {U'土', {{"*7", U'水'}, {"*5", U'山'}, {"$6", U'田'}}},
};

class EntryLinksOverHeader : public EntryOnFullDb, public ::testing::WithParamInterface<const char*> {
protected:
    EntryLinksOverHeader() { edition = QString::fromLatin1(GetParam()); }
    void SetUp() override {
        EntryOnFullDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db::Connection c;
        c.setDatabasePath(QDir(folder).filePath(edition + QStringLiteral(".db")));
        c.connect(false);
        const auto code = [&](char32_t ch) {
            db::Statement st(c, QStringLiteral("Select Nomer from Kanji where Uncd = ?"));
            st.bind(1, int(ch));
            const int number = st.step() ? st.columnInt(0) : 0;
            EXPECT_GT(number, 0) << text(QString::fromUcs4(&ch, 1));
            return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
        };
        const QString column = velmora() ? QStringLiteral("Russian") : QStringLiteral("Meanings");
        for (const WrittenLinks& w : kWrittenLinks) {
            QString links;
            for (const auto& [kind, ch] : w.links) links += QString::fromLatin1(kind) + code(ch);
            db::Statement update(c, QStringLiteral("Update Kanji set %1 = ? || %1 where Uncd = ?").arg(column));
            update.bind(1, links);
            update.bind(2, int(w.kanji));
            update.run();
        }
    }
    // Each link shown: its picture and its caption (a shared caption is hidden).
    QList<QList<QLabel*>> linksShown() const {
        TEntry* entry = form->Entry;
        QList<QList<QLabel*>> links;
        for (QLabel* image : entry->linkImages()) {
            const QString n = image->objectName().mid(QStringLiteral("LinkImage").size());
            QList<QLabel*> items{image};
            if (auto* caption = entry->findChild<QLabel*>(QStringLiteral("LinkLabel") + n); caption && caption->isVisibleTo(entry))
                items << caption;
            links << items;
        }
        return links;
    }
};

INSTANTIATE_TEST_SUITE_P(Editions, EntryLinksOverHeader, ::testing::Values("zorvane", "velmora"));

// What a link's picture or caption draws: a picture only its glyph (the
// blank margin round it is masked off), a caption its box.
QRect drawnOf(const QLabel* item) {
    const QRegion mask = item->mask();
    return mask.isEmpty() ? item->geometry() : mask.boundingRect().translated(item->pos());
}

// No link picture (its glyph) or caption stands over a header label or over
// another link's, and the sections start under them.
TEST_P(EntryLinksOverHeader, LinksStandOverNoHeaderLabel) {
    // One window per size (each start counts towards the program's
    // reminders), every kanji at each of its levels.
    const struct {
        int width, height;
        std::vector<int> levels;
    } sizes[] = {{1600, 1000, {2, 3, 4}}, {1600, 915, {2, 3}}, {800, 600, {2, 3}}};
    for (const auto& c : sizes) {
        startOnDesktop(c.width, c.height);
        if (HasFatalFailure()) return;
        for (const int level : c.levels) {
            if (level != form->Entry->UnfoldingLevel) form->EntrySizeButtonClick(level);
            for (const WrittenLinks& w : kWrittenLinks) {
                SCOPED_TRACE(text(QString::fromUcs4(&w.kanji, 1)) + " " + std::to_string(c.width) + "x" +
                             std::to_string(c.height) + " level " + std::to_string(level));
                form->InsertEntry(KanjiNumberOfCharacter(w.kanji));
                QApplication::processEvents();
                TEntry* entry = form->Entry;
                const QList<QList<QLabel*>> links = linksShown();
                ASSERT_EQ(links.size(), qsizetype(w.links.size()));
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
                        const QRect r = drawnOf(item);
                        SCOPED_TRACE(text(item->objectName()) + " \"" + text(item->text()) + "\" at " + testsupport::RectText(r));
                        EXPECT_TRUE(entry->rect().contains(r));
                        for (QLabel* l : header)
                            EXPECT_FALSE(r.intersects(l->geometry()))
                                << text(l->objectName()) << " \"" << text(l->text()) << "\" at " << testsupport::RectText(l->geometry());
                        for (int j = 0; j < links.size(); ++j) {
                            if (j == i) continue;
                            for (QLabel* other : links[j])
                                EXPECT_FALSE(r.intersects(drawnOf(other)))
                                    << text(other->objectName()) << " \"" << text(other->text()) << "\" at "
                                    << testsupport::RectText(drawnOf(other));
                        }
                        // And the sections start under it.
                        for (QWidget* section : sectionItems(entry))
                            EXPECT_FALSE(placeIn(entry, section).intersects(r)) << text(section->objectName());
                    }
            }
        }
        closeWindow();
    }
}

// Every link row keeps as much room from the readings as a wrapped line of
// references: 月's reference caption after the pinyin read as one word with
// it, so did velmora 田's form-of caption after the Cyrillic pinyin
// ("тя́ньОригинальная"), and the pinyin touched 砿's first variant form.
TEST_P(EntryLinksOverHeader, LinksKeepRoomBesideTheReadings) {
    const char32_t kanji[] = {U'月', U'田', U'砿'};
    for (const auto& [width, height] : {std::pair(1600, 1000), std::pair(800, 600)}) {
        show(width, height, 2, kanji[0]);
        if (HasFatalFailure()) return;
        for (const char32_t c : kanji) {
            SCOPED_TRACE(text(QString::fromUcs4(&c, 1)) + " " + std::to_string(width) + "x" + std::to_string(height));
            form->InsertEntry(KanjiNumberOfCharacter(c));
            QApplication::processEvents();
            TEntry* entry = form->Entry;
            QList<QLabel*> readings;
            for (QLabel* l : shown<QLabel>(entry)) {
                const QString name = l->objectName();
                if (name.startsWith(QLatin1String("OnLabel")) || name == QLatin1String("ChineseLabel") ||
                    name == QLatin1String("ChineseLabelRus") || name == QLatin1String("StrokesLabel"))
                    readings << l;
            }
            const QList<QList<QLabel*>> links = linksShown();
            ASSERT_GE(links.size(), 3);
            for (const QList<QLabel*>& link : links)
                for (QLabel* item : link) {
                    const QRect r = drawnOf(item);
                    SCOPED_TRACE(text(item->objectName()) + " \"" + text(item->text()) + "\" at " + testsupport::RectText(r));
                    for (QLabel* l : readings)
                        EXPECT_FALSE(r.adjusted(-6, -6, 6, 6).intersects(l->geometry()))
                            << text(l->objectName()) << " \"" << text(l->text()) << "\" at " << testsupport::RectText(l->geometry());
                }
        }
        closeWindow();
    }
}

// A form-of link whose picture box meets the variant forms' boxes only by
// their blank margins keeps its place beside the big kanji: 土 (two forms
// stepped down for it) and 水 (one form beside a large form-of) had theirs
// moved under the forms, leaving the place beside the big kanji empty.
TEST_P(EntryLinksOverHeader, FormOfStaysBesideTheBigKanjiWhereNothingTouches) {
    const struct {
        char32_t kanji;
        int width, height;
    } cases[] = {{U'土', 1600, 1000}, {U'水', 1600, 1000}, {U'土', 800, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(text(QString::fromUcs4(&c.kanji, 1)) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        show(c.width, c.height, 2, c.kanji);
        if (HasFatalFailure()) return;
        const auto written = std::find_if(std::begin(kWrittenLinks), std::end(kWrittenLinks),
                                          [&](const WrittenLinks& w) { return w.kanji == c.kanji; });
        ASSERT_NE(written, std::end(kWrittenLinks));
        const QList<QList<QLabel*>> links = linksShown();
        ASSERT_EQ(links.size(), qsizetype(written->links.size()));
        const QRect big = form->Entry->bigKanji()->geometry();
        int formsOf = 0;
        for (qsizetype i = 0; i < links.size(); ++i) {
            if (written->links[size_t(i)].first[0] != '$') continue;
            ++formsOf;
            for (QLabel* item : links[i])
                EXPECT_LT(item->y(), big.bottom()) << text(item->objectName()) << " \"" << text(item->text()) << "\" at "
                                                   << testsupport::RectText(item->geometry()) << ", the big kanji at "
                                                   << testsupport::RectText(big);
        }
        EXPECT_EQ(formsOf, 1);
        closeWindow();
    }
}

// A row of references wider than the frame goes on below in reading order,
// each caption readable: 金's three references at level 2, then 火, whose
// second reference shares the first one's caption; in an 800 x 600 window.
TEST_P(EntryLinksOverHeader, ReferencesPastTheFrameGoOnBelowInOrder) {
    show(800, 600, 2, U'金');
    if (HasFatalFailure()) return;
    SCOPED_TRACE("entry " + std::to_string(form->Entry->width()) + " wide");
    QList<QList<QLabel*>> links = linksShown();
    ASSERT_EQ(links.size(), 3);
    bool below = false;
    for (int i = 0; i < links.size(); ++i) {
        ASSERT_EQ(links[i].size(), 2) << "a picture and its caption";
        QLabel* picture = links[i][0];
        QLabel* caption = links[i][1];
        EXPECT_TRUE(form->Entry->rect().contains(picture->geometry()));
        EXPECT_LT(caption->x() + caption->width(), picture->x() + 8) << "the caption before its picture";
        EXPECT_FALSE(caption->text().trimmed().isEmpty());
        if (i == 0) continue;
        QLabel* before = links[i - 1][0];
        // Right of the picture before it on its line, or on a line under it.
        const bool sameLine = caption->y() < before->y() + before->height() && caption->y() + caption->height() > before->y();
        if (sameLine) {
            EXPECT_GT(caption->x(), before->x() + before->width()) << "link " << i;
        } else {
            EXPECT_GE(std::min(caption->y(), picture->y()), before->y() + before->height()) << "link " << i;
            EXPECT_FALSE(caption->text().startsWith(QLatin1Char(' '))) << "a line opens with its caption's text";
            below = true;
        }
    }
    EXPECT_TRUE(below) << "金's references fit a one-column frame in one line: the case needs a narrower frame";

    form->InsertEntry(KanjiNumberOfCharacter(U'火'));
    QApplication::processEvents();
    links = linksShown();
    ASSERT_EQ(links.size(), 4);
    ASSERT_EQ(links[2].size(), 2);
    EXPECT_EQ(links[2][1]->text(), QStringLiteral(",")) << "a reference of the kind before it shares its caption";
    EXPECT_TRUE(links[3][1]->text().trimmed().startsWith(ReferenceLabel(QLatin1Char('8')))) << text(links[3][1]->text());
}

// Two variant forms make room for the form-of links: for each of them they
// stand a row lower and further left. 木 (two form-of links) against 田
// (one), in the same frame, where the forms start from the same right edge.
TEST_P(EntryLinksOverHeader, TwoFormsStepDownAndLeftForEachFormOf) {
    const auto formPictures = [&](char32_t kanji) {
        show(1600, 1000, 2, kanji);
        QList<QPoint> out;
        if (HasFatalFailure()) return out;
        // The pictures come in the order forms, form-of links, references.
        const QList<QList<QLabel*>> links = linksShown();
        for (int i = 0; i < 2 && i < links.size(); ++i) out << links[i][0]->pos();
        closeWindow();
        return out;
    };
    const QList<QPoint> one = formPictures(U'田');
    const QList<QPoint> two = formPictures(U'木');
    ASSERT_EQ(one.size(), 2);
    ASSERT_EQ(two.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(two[i].x(), one[i].x() - 48) << "form " << i;
        EXPECT_EQ(two[i].y(), one[i].y() + 60) << "form " << i;
    }
}

}  // namespace


