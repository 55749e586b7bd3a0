// Where the word card stands in a small window: the real Velmora window on
// an 800 x 600 desktop, with the room the window adds to the card for its
// buttons, opened from a word of the history and from a word a result
// refers to near the window's right edge; and how big it is, in both
// editions: as tall and wide as its word, scrolling only a word taller than
// the window holds.

#include "WordWindowFixture.h"

#include "entry/EntryPainter.h"
#include "platform/db/Database.h"

#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordHistoryView.h"
#include "words/widgets/WordResults.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The window on an 800 x 600 desktop with the word dictionary on view.
class SmallWindowWithWords : public testsupport::WordWindowTest {
protected:
    SmallWindowWithWords() { startInSetUp = false; }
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

class WordCardInASmallWindow : public SmallWindowWithWords {
protected:
    WordCardInASmallWindow() { edition = QStringLiteral("velmora"); }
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

namespace {

class WordCardSize : public SmallWindowWithWords, public ::testing::WithParamInterface<const char*> {
protected:
    WordCardSize() { edition = QString::fromLatin1(GetParam()); }
};

// The card is as tall as its word, from the 5 pixels above it down to where
// the list would start a next word (the room the list leaves between two
// words stays below the last line), and as wide as the widest thing drawn and
// 10 more: a word of six senses shows whole in a window that holds it, with
// no scroll bar. Only a word taller than the window's room stops at that
// room (40 above the window's bottom) and scrolls to its last line; nothing
// is cut at the side.
TEST_P(WordCardSize, AsTallAsItsWordUpToWhatTheWindowHolds) {
    if (!started()) return;
    ASSERT_TRUE(search(QStringLiteral("toru"), QString()));
    words::WordResults* r = phd->Results;
    words::TOneTangoForm* card = r->SingleTango;
    const auto* scroll = card->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const int take = KanjiNumberOfCharacter(U'\u63A1');  // 採る, "to adopt; to pick; ..."
    ASSERT_GT(take, 0);
    db::Connection conn(QStringList{QStringLiteral("Database=") + path});
    conn.connect();
    const auto nomerOf = [&conn](const QString& sql) {
        db::Cursor c(conn, sql);
        return c.eof() ? 0 : c.field(0).asInteger();
    };
    const int six = nomerOf(QStringLiteral("Select Nomer from Tango where Section=1 and K1=%1 and K2=0 and Reading='toru'").arg(take));
    const int longest = nomerOf(QStringLiteral("Select Nomer from Tango where Section=1 order by length(%1) desc limit 1")
                                    .arg(velmora() ? QStringLiteral("Russian") : QStringLiteral("Meaning")));
    ASSERT_GT(six, 0);
    ASSERT_GT(longest, 0);
    const struct {
        const char* name;
        int nomer;
        bool whole;  // the window holds the whole word
    } cases[] = {{"a word of six senses", six, true}, {"the longest word", longest, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card->hide();
        r->ShowWordCardAt(c.nomer, host()->mapToGlobal(QPoint(40, 120)));
        QCoreApplication::processEvents();
        ASSERT_TRUE(card->isVisible());
        ASSERT_EQ(card->shownWord(), c.nomer);
        const int room = host()->height() - 40;
        const QSize picture = card->pictureSize();
        const words::EntryLayout& word = card->layout();
        const int wordHeight = int(std::ceil(5 + word.next));
        EXPECT_EQ(picture.height(), wordHeight);
        EXPECT_EQ(picture.width(), int(std::ceil(word.widest)) + 10);
        // From the last line's ink down at least the room between two words
        // of the list (half the row's text size): nothing is cut at the bottom.
        const QImage drawn = scroll->widget()->grab().toImage();
        ASSERT_EQ(drawn.height(), picture.height());
        const QRgb ground = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
        int inkBottom = -1;
        for (int y = drawn.height() - 1; y >= 0 && inkBottom < 0; --y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != ground) {
                    inkBottom = y;
                    break;
                }
        ASSERT_GE(inkBottom, 0) << "nothing drawn";
        // Its last row counted: a descender's soft edge may touch the line's bottom.
        EXPECT_GE(drawn.height() - inkBottom, int(std::floor(word.next - word.height))) << "last ink at " << inkBottom;
        const QRect g = card->geometry();
        EXPECT_GE(g.y(), 0);
        EXPECT_LE(g.y() + g.height(), room);
        // Nothing of the word is cut at the side.
        EXPECT_GE(scroll->viewport()->width(), picture.width());
        if (c.whole) {
            ASSERT_GT(wordHeight, r->height() / 2) << "the word fits in half the panel: pick a taller one";
            EXPECT_EQ(card->height(), wordHeight + 4);
            EXPECT_GE(scroll->viewport()->height(), picture.height());
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        } else {
            ASSERT_GT(wordHeight + 4, room) << "the window holds the longest word: make it smaller";
            EXPECT_EQ(card->height(), room);
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), picture.height() - scroll->viewport()->height());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, WordCardSize, ::testing::Values("zorvane", "velmora"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
