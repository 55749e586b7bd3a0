// Reading messages raised while a view paints: the paint runs to its end,
// the box comes afterwards from the event loop, and the repaint that follows
// the box does not raise it again.
#include "common/MessagesSaid.h"
#include "common/ProgramGlobals.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/widgets/ReadingMessageBoxes.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Paints a malformed reading on every paint, as a list row would.
class BadReadingView : public QWidget {
public:
    explicit BadReadingView(ReadingMessageBoxes& boxes) : boxes_(boxes) { resize(120, 40); }
    int paints = 0;
    int paintsEnded = 0;
    bool boxDuringPaint = false;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter p(this);
        boxes_.Add(QStringLiteral("Strange symbol: 1 in ka1"));
        boxDuringPaint = boxDuringPaint || QApplication::activeModalWidget() != nullptr;
        p.fillRect(rect(), Qt::white);
        ++paintsEnded;
    }

private:
    ReadingMessageBoxes& boxes_;
};

TEST(ReadingMessageBoxes, ShownAfterThePaintAndOnceARun) {
    testsupport::ProgramGlobalsScope globals;
    ReadingMessageBoxes boxes;
    testsupport::MessagesSaid said;
    BadReadingView view(boxes);
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(said.texts, QStringList{QStringLiteral("Strange symbol: 1 in ka1")}, 3000);
    EXPECT_GE(view.paints, 1);
    EXPECT_EQ(view.paintsEnded, view.paints);
    EXPECT_FALSE(view.boxDuringPaint);
    // Later paints of the same reading: logged by the caller, no new box.
    view.repaint();
    view.update();
    QTest::qWait(150);
    EXPECT_EQ(said.texts.size(), 1);
    EXPECT_TRUE(boxes.Pending().isEmpty());

    // Another text during the same turn of the loop waits for its own box.
    boxes.Add(QStringLiteral("Wrong syllable: yy"));
    boxes.Add(QStringLiteral("Wrong syllable: xy"));
    EXPECT_EQ(boxes.Pending().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(said.texts.size(), 3, 3000);
    EXPECT_EQ(said.texts.mid(1), (QStringList{QStringLiteral("Wrong syllable: yy"), QStringLiteral("Wrong syllable: xy")}));
}

}  // namespace
