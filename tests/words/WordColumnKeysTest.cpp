// Keys over the word results in the real window on the full database: with
// the focus on the results (after a click on the More strip or on the panel
// itself) or on a column box (after a click in a column), the arrows, the
// page keys, Home and End scroll the last column by its entries, once per
// key, and a key the results hand back is not passed around again.

#include "WordWindowFixture.h"
#include "common/BoxAnswerer.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/LookUpKeys.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class WordColumnKeys : public testsupport::WordWindowTest {
protected:
    void SetUp() override {
        WordWindowTest::SetUp();
        if (!started()) return;
        form->LeftToolBarButtons[0]->click();  // the words
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(phd->isVisible());
        // More than one page: the More strip ends the column.
        ASSERT_TRUE(search(QString(), QStringLiteral("a")));
        ASSERT_TRUE(phd->Results->page().hasMore());
        box = phd->Results->findChild<QScrollArea*>(QStringLiteral("EntryBox1"));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(phd->Results->columns(), 1);
    }
    void TearDown() override {
        SetNextMessageAnswer(MessageAnswer::No);  // the window's closing may ask whether to save
        closeWindow();
        WordWindowTest::TearDown();
    }
    // Where each entry of the column starts, in the column's points.
    std::vector<int> entryTops() const {
        std::vector<int> tops;
        double imageTop = 0;
        for (const auto& im : phd->Results->page().images()) {
            if (im.column != 1) continue;
            for (double t : im.tops) tops.push_back(int(std::lround(imageTop + t)));
            imageTop += im.height;
        }
        return tops;
    }
    // The pointer over the middle of the column, where the keys go to the words.
    bool pointerOverColumn() {
        QWidget* v = box->viewport();
        QCursor::setPos(v->mapToGlobal(v->rect().center()));
        return v->rect().contains(v->mapFromGlobal(QCursor::pos()));
    }
    // A key as the user presses it: to the control that has the focus.
    void press(Qt::Key key) {
        QWidget* to = QApplication::focusWidget();
        if (!to || to->window() != form.get()) to = form.get();
        QTest::keyClick(to, key);
    }
    QScrollArea* box = nullptr;
};

// Whatever took the focus, each key moves the column once: Down puts the
// next entry 5 pixels below the top edge (not 20 pixels further, which the
// column box's own scrolling would add), Up goes back an entry, PageDown
// lands on an entry further down, Home and End reach the ends. Before, a
// focus on the results sent the key to them again and again until the
// stack ran out.
TEST_F(WordColumnKeys, EachKeyScrollsTheLastColumnOnceWhateverHasTheFocus) {
    if (!started()) GTEST_SKIP();
    if (!pointerOverColumn()) GTEST_SKIP() << "the pointer cannot be placed here";
    words::WordResults* r = phd->Results;
    QScrollBar* sb = box->verticalScrollBar();
    const struct Focus {
        const char* name;
        std::function<void()> take;
        QWidget* expected;
    } focuses[] = {
        {"a click on the More strip",
         [&] {
             // The strip shows under the column's last entry.
             sb->setValue(sb->maximum());
             QCoreApplication::processEvents();
             auto* strip = r->findChild<QPushButton*>(QStringLiteral("ShowMorePanel1"));
             ASSERT_TRUE(strip && strip->isVisible());
             QTest::mouseClick(strip, Qt::LeftButton);
             r->finishPage();  // the next page
             QCoreApplication::processEvents();
             ASSERT_EQ(r->pageStart(), words::WordPage::PageSize);
         },
         r},
        {"a click on the panel beside the tools",
         [&] { QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3)); }, r},
        {"a click in a column, right of its text",
         [&] {
             QWidget* column = box->widget();
             QTest::mouseClick(column, Qt::LeftButton, Qt::NoModifier, QPoint(column->width() - 2, 2));
         },
         box},
    };
    for (const Focus& f : focuses) {
        SCOPED_TRACE(f.name);
        f.take();
        if (HasFatalFailure()) return;
        ASSERT_EQ(QApplication::focusWidget(), f.expected);
        ASSERT_TRUE(pointerOverColumn());
        const std::vector<int> tops = entryTops();
        ASSERT_GT(tops.size(), 3u);
        ASSERT_GT(sb->maximum(), box->viewport()->height());
        sb->setValue(0);
        press(Qt::Key_Down);
        EXPECT_EQ(sb->value(), tops[1] - 5);
        press(Qt::Key_Down);
        EXPECT_EQ(sb->value(), tops[2] - 5);
        press(Qt::Key_Up);
        EXPECT_EQ(sb->value(), tops[1] - 5);
        // A page on: an entry again starts 5 pixels below the top edge, and
        // the entry that stood at the bottom edge is no more than one entry away.
        const int before = sb->value();
        press(Qt::Key_PageDown);
        const int after = sb->value();
        EXPECT_NE(std::find(tops.begin(), tops.end(), after + 5), tops.end()) << after;
        EXPECT_GT(after, before);
        const auto belowEdge =
            std::upper_bound(tops.begin(), tops.end(), before + 5 + box->viewport()->height());
        ASSERT_NE(belowEdge, tops.end());
        EXPECT_LE(after + 5, *belowEdge) << "the page skipped entries never seen";
        press(Qt::Key_End);
        EXPECT_EQ(sb->value(), sb->maximum());
        press(Qt::Key_Home);
        EXPECT_EQ(sb->value(), 0);
    }
}

// A key the results do not take (the plain text shows, which scrolls
// itself) climbs to the window, which with no control focused takes keys
// itself: the copy arriving there is not handed to the results again.
TEST_F(WordColumnKeys, AKeyTheResultsLeaveIsNotHandedOnAgain) {
    if (!started()) GTEST_SKIP();
    words::WordResults* r = phd->Results;
    r->TButton->click();
    r->finishPage();
    ASSERT_TRUE(r->PTRE->isVisible());
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QWidget* v = r->PTRE->viewport();
    QCursor::setPos(v->mapToGlobal(v->rect().center()));
    if (!v->rect().contains(v->mapFromGlobal(QCursor::pos()))) GTEST_SKIP() << "the pointer cannot be placed here";
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
        press(k);
        EXPECT_EQ(shortcuts::CmdName(LastKeyCommand()).toStdString(), "WordsKey") << k;
    }
    r->TButton->click();
}

}  // namespace
