// Where the word card stands in a small window: the real Velmora window on
// an 800 x 600 desktop, with the room the window adds to the card for its
// buttons, opened from a word of the history and from a word a result
// refers to near the window's right edge.

#include "WordWindowFixture.h"

#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordHistoryView.h"
#include "words/widgets/WordResults.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class WordCardInASmallWindow : public testsupport::WordWindowTest {
protected:
    WordCardInASmallWindow() {
        edition = QStringLiteral("velmora");
        startInSetUp = false;
    }
    void SetUp() override {
        WordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startOnDesktop(800, 600);
        if (!started()) return;
        form->resize(800, 600);
        QCoreApplication::processEvents();
        phd = qobject_cast<words::TPhonDict*>(form->PhD);
        ASSERT_NE(phd, nullptr);
        form->LeftToolBarButtons[0]->click();
        QCoreApplication::processEvents();
    }
    QWidget* host() const { return form->centralWidget() ? form->centralWidget() : form.get(); }
};

// The card is placed by its whole size as it is shown: pushed in from the
// right edge it ends 20 pixels before it, and never runs out of the window.
TEST_F(WordCardInASmallWindow, ACardPushedInFromTheRightEndsTwentyBeforeTheEdge) {
    if (!started()) return;
    ASSERT_TRUE(search(QStringLiteral("sakura"), QString()));
    words::WordResults* r = phd->Results;
    ASSERT_GT(r->page().total(), 0);
    words::TOneTangoForm* card = r->SingleTango;
    const struct {
        const char* name;
        std::function<QPoint()> open;  // opens the card; the point asked, in the host
    } cases[] = {
        {"a word of the history",
         [&] {
             r->HistoryButton->setChecked(true);
             QCoreApplication::processEvents();
             words::WordHistoryView* view = r->HistoryView;
             words::WordHistoryView::Cell last;
             for (const words::WordHistoryView::Cell& c : view->cells())
                 if (c.sort >= 11 && c.rect.right() > last.rect.right()) last = c;
             EXPECT_GE(last.sort, 11) << "the history shows the words found";
             QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, last.rect.center());
             return view->mapTo(host(), last.rect.bottomLeft() + QPoint(0, 20));
         }},
        {"a word a result refers to, near the right edge",
         [&] {
             const QPoint at(host()->width() - 60, 150);
             r->ShowWordCardAt(r->page().word(0, 0)->Nomer, host()->mapToGlobal(at));
             return at;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card->hide();
        const QPoint asked = c.open();
        QCoreApplication::processEvents();
        ASSERT_TRUE(card->isVisible());
        ASSERT_EQ(card->parentWidget(), host());
        const QRect g = card->geometry();
        ASSERT_GT(asked.x() + g.width(), host()->width() - 20) << "the card had to be pushed in";
        EXPECT_EQ(g.x() + g.width(), host()->width() - 20);
        EXPECT_GE(g.x(), 0);
        EXPECT_GE(g.y(), 0);
        EXPECT_LE(g.y() + g.height(), host()->height() - 40);
        r->HistoryButton->setChecked(false);
    }
}

}  // namespace

namespace {

// A word replacing the word of a shown card (a reference clicked in the
// card or in the entry while the card is kept) keeps the buttons' room: the
// strip under the buttons stands beside the word, not over its right end.
TEST_F(WordCardInASmallWindow, AWordReplacedInAShownCardKeepsTheButtonsRoom) {
    if (!started()) return;
    ASSERT_TRUE(search(QStringLiteral("sakura"), QString()));
    words::WordResults* r = phd->Results;
    ASSERT_GE(r->page().total(), 2);
    words::TOneTangoForm* card = r->SingleTango;
    const auto* scroll = card->findChild<QScrollArea*>();
    const auto* close = card->findChild<QToolButton*>(QStringLiteral("STHideButton"));
    ASSERT_TRUE(scroll && close);
    const QPoint at(40, 150);
    for (int i : {0, 1, 0}) {
        SCOPED_TRACE(i);
        r->ShowWordCardAt(r->page().word(0, i)->Nomer, host()->mapToGlobal(at));
        QCoreApplication::processEvents();
        ASSERT_TRUE(card->isVisible());
        // The text ends left of the buttons.
        EXPECT_LE(scroll->geometry().right(), close->geometry().left() - 4);
        EXPECT_GE(card->width(), scroll->widget()->width() + card->ButtonRoom);
    }
}

}  // namespace
