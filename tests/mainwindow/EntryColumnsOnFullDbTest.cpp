// The entry's columns in the real main window on the full database: the
// splitter between the kun and meaning boxes is offered only when one of
// them hides rows (the names, in a box of their own, do not count), two
// lines between columns stand equally high whoever placed them, and a
// column's boxes never stand lowered over empty room while the names under
// them make a box scroll.
#include "common/FullDatabase.h"
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/SectionPicture.h"
#include "mainwindow/widgets/LookUp.h"
#include "entry/EntryText.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

std::string text(const QString& s) { return s.toStdString(); }

// The entry's visible children of a kind.
template <typename T>
QList<T*> shown(TEntry* entry) { return testsupport::ShownChildren<T>(entry); }

// The rows a box has to show: its part of the section's picture.
int rowsOf(const QScrollArea* box) {
    const auto* part = qobject_cast<const SectionPicture*>(box->widget());
    return part ? part->partSize().height() : 0;
}

// The bottom of the lowest item shown over `box` (y 10 when none): the
// entry's own items and those of a layer as large as the entry; lines
// between columns and the splitter do not count.
int lowestItemOver(TEntry* entry, const QScrollArea* box) {
    const auto layer = [&](const QWidget* w) {
        return w->parentWidget() == entry && w->geometry().contains(entry->rect());
    };
    int ceiling = 10;
    for (const QWidget* w : entry->findChildren<QWidget*>()) {
        const QWidget* parent = w->parentWidget();
        if (w == box || layer(w) || !(parent == entry || layer(parent)) || !w->isVisibleTo(entry)) continue;
        const QString name = w->objectName();
        if (name.startsWith(QLatin1String("Partition")) || name == QLatin1String("PanelSplitter")) continue;
        const QRect r(w->mapTo(entry, QPoint(0, 0)), w->size());
        if (r.isEmpty() || r.right() < box->x() || r.left() > box->x() + box->width() - 1) continue;
        if (r.bottom() < box->y()) ceiling = std::max(ceiling, r.bottom() + 1);
    }
    return ceiling;
}

struct Size {
    int width, height;
};

std::string where(const Size& s, char32_t kanji, int level, bool folded) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " " + text(QString::fromUcs4(&kanji, 1)) +
           " level " + std::to_string(level) + (folded ? " folded" : " whole");
}

class EntryColumnsOnFullDb : public testsupport::FullDatabaseWindowTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    EntryColumnsOnFullDb() {
        startInSetUp = false;
        edition = QString::fromLatin1(GetParam());
    }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // The window of a desktop this size, the translations folded or whole.
    void open(const Size& size) {
        startOnDesktop(size.width, size.height);
        if (HasFatalFailure()) return;
        form->resize(size.width, size.height);
        QApplication::processEvents();
    }
    void fold(bool folded) {
        if (CurrentEntryOptions.ShortenBox != folded) form->AxeButtonClick(0);
        ASSERT_EQ(CurrentEntryOptions.ShortenBox, folded);
    }
    TEntry* showKanji(char32_t kanji, int level) {
        if (form->Entry->UnfoldingLevel != level) form->EntrySizeButtonClick(level);
        EXPECT_EQ(form->Entry->UnfoldingLevel, level);
        const int k = KanjiNumberOfCharacter(kanji);
        EXPECT_GT(k, 0);
        form->InsertEntry(k);
        QApplication::processEvents();
        EXPECT_EQ(form->Entry->KAI, k);
        return form->Entry;
    }
};

INSTANTIATE_TEST_SUITE_P(Editions, EntryColumnsOnFullDb, ::testing::Values("zorvane", "velmora"));

// One column: the splitter stands between the kun box and the meaning box
// only when one of them hides some of its rows. The names stand in their
// own box under the meanings; a meaning box that shows every meaning is
// whole, names or not, and offers nothing to uncover.
TEST_P(EntryColumnsOnFullDb, SplitterOnlyWhereABoxHidesRows) {
    const char32_t kanji[] = {U'誉', U'易', U'舟', U'上', U'下', U'生', U'水', U'食', U'引'};
    const Size sizes[] = {{1600, 1000}, {1600, 915}, {800, 600}};
    int namesWhole = 0, offered = 0;
    for (const Size& size : sizes) {
        open(size);
        if (HasFatalFailure()) return;
        for (const bool folded : {true, false}) {
            fold(folded);
            for (const char32_t c : kanji) {
                TEntry* entry = showKanji(c, 2);
                SCOPED_TRACE(where(size, c, 2, folded));
                if (HasFailure()) return;
                auto* splitter = entry->findChild<QFrame*>(QStringLiteral("PanelSplitter"));
                ASSERT_NE(splitter, nullptr);
                QScrollArea* kuns = entry->sectionBox('K', 0);
                QScrollArea* meanings = entry->sectionBox('M', 0);
                if (!kuns || !meanings) {
                    EXPECT_TRUE(splitter->isHidden());
                    continue;
                }
                const int kunRows = rowsOf(kuns), meaningRows = rowsOf(meanings);
                const bool kunCut = kuns->height() < kunRows;
                const bool meaningCut = meanings->height() + 1 < meaningRows;
                SCOPED_TRACE("kun box " + std::to_string(kuns->height()) + " of " + std::to_string(kunRows) +
                             ", meaning box " + std::to_string(meanings->height()) + " of " +
                             std::to_string(meaningRows));
                if (!kunCut && !meaningCut) {
                    EXPECT_TRUE(splitter->isHidden()) << "both boxes show all their rows";
                    if (entry->NPanelScrollBox->isVisibleTo(entry)) ++namesWhole;
                    continue;
                }
                // Pictures of a line or so are not worth a splitter.
                if (kunRows < 60 || meaningRows < 60) continue;
                ASSERT_FALSE(splitter->isHidden()) << "a box hides rows";
                ++offered;
                // Between the two boxes, at the frame's right edge.
                EXPECT_GT(splitter->y(), kuns->y() + kuns->height());
                EXPECT_LT(splitter->y() + splitter->height(), meanings->y());
                EXPECT_EQ(splitter->x() + splitter->width(), entry->width());
            }
        }
        closeWindow();
    }
    EXPECT_GT(namesWhole, 0) << "the cases need names under boxes that show everything";
    EXPECT_GT(offered, 0) << "the cases need a box that hides rows";
}

// Two lines between the columns stand equally high, the line before names
// moved to the third column among them.
TEST_P(EntryColumnsOnFullDb, TwoLinesBetweenColumnsStandEquallyHigh) {
    const char32_t kanji[] = {U'上', U'下', U'生', U'明', U'水', U'山', U'引', U'食'};
    const Size sizes[] = {{1600, 915}, {1600, 1000}, {1600, 800}, {1366, 768}, {800, 600}};
    int pairs = 0;
    for (const Size& size : sizes) {
        open(size);
        if (HasFatalFailure()) return;
        for (const bool folded : {true, false}) {
            fold(folded);
            for (const int level : {3, 4})
                for (const char32_t c : kanji) {
                    TEntry* entry = showKanji(c, level);
                    SCOPED_TRACE(where(size, c, level, folded));
                    if (HasFailure()) return;
                    QList<QFrame*> lines;
                    for (QFrame* line : shown<QFrame>(entry))
                        if (line->objectName().startsWith(QLatin1String("Partition")) && line->height() > 0)
                            lines << line;
                    // Each line is drawn double: two pairs make four lines.
                    if (lines.size() < 4) continue;
                    ++pairs;
                    for (const QFrame* line : lines)
                        EXPECT_EQ(line->height(), lines.first()->height())
                            << text(line->objectName()) << " " << testsupport::RectText(line->geometry());
                }
        }
        closeWindow();
    }
    EXPECT_GT(pairs, 0) << "the cases need two lines between columns";
}

// A line between columns runs down beside both columns it separates: it
// ends no higher than the lowest box on either side (the names' box among
// them), but for the few pixels a line kept off the frame's bottom gives up.
TEST_P(EntryColumnsOnFullDb, LinesBetweenColumnsReachTheEndsOfTheColumns) {
    const char32_t kanji[] = {U'上', U'下', U'生', U'明', U'水', U'山', U'引', U'食'};
    const Size sizes[] = {{1600, 1000}, {1600, 915}, {800, 600}};
    int lines = 0;
    for (const Size& size : sizes) {
        open(size);
        if (HasFatalFailure()) return;
        for (const bool folded : {true, false}) {
            fold(folded);
            for (const int level : {3, 4})
                for (const char32_t c : kanji) {
                    TEntry* entry = showKanji(c, level);
                    SCOPED_TRACE(where(size, c, level, folded));
                    if (HasFailure()) return;
                    // Each line is drawn double, 2 apart: one x per line.
                    QList<const QFrame*> drawn;
                    for (const QFrame* line : shown<QFrame>(entry))
                        if (line->objectName().startsWith(QLatin1String("Partition")) && line->height() > 0 &&
                            std::none_of(drawn.begin(), drawn.end(),
                                         [&](const QFrame* d) { return std::abs(d->x() - line->x()) <= 2; }))
                            drawn << line;
                    std::sort(drawn.begin(), drawn.end(), [](const QFrame* a, const QFrame* b) { return a->x() < b->x(); });
                    QList<const QScrollArea*> boxes;
                    for (const QScrollArea* box : shown<QScrollArea>(entry)) {
                        const QString name = box->objectName();
                        if (box->height() > 0 && (name.startsWith(QLatin1Char('K')) || name.startsWith(QLatin1Char('M')) ||
                                                  name == QLatin1String("N")))
                            boxes << box;
                    }
                    for (qsizetype i = 0; i < drawn.size(); ++i) {
                        const QFrame* line = drawn[i];
                        const int from = i > 0 ? drawn[i - 1]->x() : 0;
                        const int to = i + 1 < drawn.size() ? drawn[i + 1]->x() : entry->width();
                        const QScrollArea* lowest = nullptr;
                        for (const QScrollArea* box : boxes)
                            if (box->x() > from && box->x() < to &&
                                (!lowest || box->y() + box->height() > lowest->y() + lowest->height()))
                                lowest = box;
                        if (!lowest) continue;
                        ++lines;
                        EXPECT_GE(line->y() + line->height() + 5, lowest->y() + lowest->height())
                            << "the line " << testsupport::RectText(line->geometry()) << " ends above the box "
                            << text(lowest->objectName()) << " " << testsupport::RectText(lowest->geometry());
                    }
                }
        }
        closeWindow();
    }
    EXPECT_GT(lines, 0) << "the cases need lines between columns";
}

// A meaning box in the second column that the names under it make scroll
// stands as high as its column lets it: the column's first item (a kun
// box, the heading or the box itself) starts at the column's top, and the
// blank room right over the box would not show what hides behind its bar.
TEST_P(EntryColumnsOnFullDb, NoBlankRoomAboveASecondColumnThatScrollsForTheNames) {
    const char32_t kanji[] = {U'上', U'下', U'生', U'水', U'山', U'田', U'明', U'引', U'食', U'誉'};
    const Size sizes[] = {{1600, 1000}, {1600, 915}, {800, 600}};
    int checked = 0;
    for (const Size& size : sizes)
      for (const bool besideTheTable : {false, true}) {
        open(size);
        if (HasFatalFailure()) return;
        if (besideTheTable) {
            arrangeThreePanels();
            form->resize(size.width - 140, size.height);
            QApplication::processEvents();
        }
        for (const bool folded : {true, false}) {
            fold(folded);
            for (const char32_t c : kanji)
              for (const bool widened : {false, true}) {
                // Opened at the level, or opened in one column and widened.
                TEntry* entry = showKanji(c, widened ? 2 : 3);
                if (widened) {
                    form->EntrySizeButtonClick(3);
                    QApplication::processEvents();
                }
                SCOPED_TRACE(where(size, c, 3, folded) + (widened ? " widened" : " opened") + ", entry " +
                             std::to_string(entry->width()) + "x" + std::to_string(entry->height()));
                if (HasFailure()) return;
                QScrollArea* names = entry->NPanelScrollBox;
                if (!names->isVisibleTo(entry) || names->x() < entry->SecondColumnX) continue;
                int top = entry->height();
                QScrollArea* above = nullptr;  // the meaning box right over the names
                for (QScrollArea* box : shown<QScrollArea>(entry)) {
                    if (box == names || box->x() < entry->SecondColumnX) continue;
                    top = std::min(top, box->y());
                    if (box->objectName().startsWith(QLatin1Char('M')) && box->y() < names->y() &&
                        (!above || box->y() > above->y()))
                        above = box;
                }
                const QLabel* heading = entry->findChild<QLabel*>(QStringLiteral("InCompoundsLabel"));
                if (entry->inCompoundsVisible() && heading->x() >= entry->SecondColumnX)
                    top = std::min(top, heading->y());
                if (!above || above->height() >= rowsOf(above)) continue;
                ++checked;
                // The heading at the head of a column stands at 114, a box there at 136.
                EXPECT_LE(top, 136) << "the meaning box " << testsupport::RectText(above->geometry())
                                    << " scrolls under blank room; the column starts at " << top;
                // Nor does blank room right over the box hold what it hides:
                // it stands right under what is over it (a heading, a box)
                // or at the frame's top, not a line or more below.
                const int ceiling = lowestItemOver(entry, above);
                EXPECT_LT(above->y() - ceiling, 20)
                    << "the meaning box " << testsupport::RectText(above->geometry()) << " hides "
                    << rowsOf(above) - above->height() << " rows with blank room over it from " << ceiling;
            }
        }
        closeWindow();
    }
    EXPECT_GT(checked, 0) << "the cases need a second column that scrolls for the names";
}

}  // namespace
