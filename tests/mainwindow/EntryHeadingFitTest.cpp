// The entry's heading over the middle column when a narrow work area shows
// one column at a time: the kanji number shows whole, in each edition's
// interface language, and where the column has room the heading is whole.
// Squeezed below its text's width, the heading shows its number whole.
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/FittedHeading.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/widgets/LookUpRes.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class EntryHeadingOnNarrowDesktop : public testsupport::FullDatabaseWindowTest,
                                    public ::testing::WithParamInterface<const char*> {
protected:
    EntryHeadingOnNarrowDesktop() {
        edition = QString::fromLatin1(GetParam());
        startInSetUp = false;
    }
    void TearDown() override {
        closeWindow();
        FullDatabaseWindowTest::TearDown();
    }
    // A first start on a work area `width` wide, then the middle column alone.
    void showMiddleColumnAlone(int width) {
        QFile::remove(SettingsFilePath(folder, velmora()));
        startOnDesktop(width, 600);
        if (HasFatalFailure()) return;
        ASSERT_EQ(form->LayoutMode, 6);
        ASSERT_TRUE(form->LMMidShowRightButton->isVisible());
        form->LMMidShowRightButton->click();
        QApplication::processEvents();
    }
    // Whether the label's pixels hold anything drawn right of x.
    static bool inkRightOf(QLabel* label, int x) {
        const QImage image = label->grab().toImage();
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        for (int px = x; px < image.width(); ++px)
            for (int py = 0; py < image.height(); ++py)
                if (image.pixel(px, py) != background) return true;
        return false;
    }
};

TEST_P(EntryHeadingOnNarrowDesktop, KanjiNumberShowsWhole) {
    const struct {
        int width;
        bool squeezed;  // the heading narrowed to its number's width
        bool whole;     // the whole heading shows
    } desktops[] = {{720, false, true}, {790, false, true}, {720, true, false}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(std::to_string(d.width) + (d.squeezed ? " squeezed" : ""));
        showMiddleColumnAlone(d.width);
        if (HasFatalFailure()) return;
        QLabel* label = form->EntryHeadingLabel;
        ASSERT_TRUE(label->isVisible());
        auto* heading = dynamic_cast<FittedHeading*>(label);
        ASSERT_NE(heading, nullptr);
        const QString number = QString::number(form->Entry->CurrentKanji);
        ASSERT_TRUE(heading->text().contains(number)) << heading->text().toStdString();
        if (d.squeezed) {
            heading->resize(heading->fontMetrics().horizontalAdvance(number) + heading->width() -
                                heading->contentsRect().width() + 4,
                            heading->height());
            QApplication::processEvents();
        }
        // No text runs into the label's edge, to be cut there.
        EXPECT_FALSE(inkRightOf(label, label->contentsRect().right() - 1));
        const QString shown = heading->shownText();
        SCOPED_TRACE("shown \"" + shown.toStdString() + "\" of \"" + heading->text().toStdString() + "\" in " +
                     std::to_string(heading->contentsRect().width()));
        EXPECT_EQ(shown == heading->text(), d.whole);
        EXPECT_TRUE(shown.contains(number));
        EXPECT_LE(heading->fontMetrics().horizontalAdvance(shown), heading->contentsRect().width());
        // Nothing is drawn under the entry's buttons beside the heading.
        EXPECT_LE(heading->x() + heading->width(), form->EntryButtonRow->x());
        // Drawn as fitted: the ink ends where the fitted text ends.
        const int end = heading->fontMetrics().horizontalAdvance(shown);
        EXPECT_TRUE(inkRightOf(heading, std::max(0, end - 4)));
        EXPECT_FALSE(inkRightOf(heading, end + 2));
        closeWindow();
    }
}

// The middle column alone on work areas from the narrowest that holds the
// side column up to the widest that still shows one column at a time: every control of the column lies
// inside the window, the entry's buttons beside or under the heading, never
// over it, and the heading keeps the room the buttons leave, the kanji
// number whole in it. A heading font too large for the room beside the
// buttons puts them under the heading.
TEST_P(EntryHeadingOnNarrowDesktop, MiddleColumnControlsInsideWindow) {
    const struct {
        int width;
        int headingPixels;  // the heading's font size; 0: as the program sets it
        bool under;         // the buttons stand under the heading
    } desktops[] = {{370, 0, false}, {400, 0, false}, {500, 0, false}, {560, 0, false},
                    {600, 0, false}, {650, 0, false}, {680, 0, false}, {720, 0, false},
                    {750, 0, false}, {790, 0, false}, {650, 40, true}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(std::to_string(d.width) + " heading font " + std::to_string(d.headingPixels));
        showMiddleColumnAlone(d.width);
        if (HasFatalFailure()) return;
        ASSERT_EQ(form->LayoutMode, 5);
        if (d.headingPixels > 0) {
            QFont f = form->EntryHeadingLabel->font();
            f.setPixelSize(d.headingPixels);
            form->EntryHeadingLabel->setFont(f);
            form->EntryHeadingLabel->setFixedHeight(QFontMetrics(f).height());
            form->ArrangeAllEntryTabs(0);
            QApplication::processEvents();
        }
        const QRect window = form->rect();
        SCOPED_TRACE("window " + testsupport::RectText(QRect(form->pos(), form->size())));
        EXPECT_TRUE(QRect(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight).contains(QRect(form->pos(), form->size())));
        const auto inside = [&](QWidget* w) {
            if (!w->isVisible()) return;
            const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(window.contains(r)) << w->objectName().toStdString() << " " << testsupport::RectText(r);
        };
        for (QWidget* w : {static_cast<QWidget*>(form->EntryTabControl), static_cast<QWidget*>(form->EntryHeadingLabel),
                           static_cast<QWidget*>(form->EntryButtonRow), static_cast<QWidget*>(form->LUR),
                           static_cast<QWidget*>(form->LURHeading), static_cast<QWidget*>(form->LMRightShowButton)})
            inside(w);
        for (QToolButton* b : form->EntryButtonRow->findChildren<QToolButton*>()) inside(b);

        auto* heading = dynamic_cast<FittedHeading*>(form->EntryHeadingLabel);
        ASSERT_NE(heading, nullptr);
        ASSERT_TRUE(heading->isVisible());
        const QRect headingRect = heading->geometry();
        const QRect row = form->EntryButtonRow->geometry();
        SCOPED_TRACE("heading " + testsupport::RectText(headingRect) + ", buttons " + testsupport::RectText(row));
        EXPECT_FALSE(headingRect.intersects(row));
        EXPECT_EQ(row.top() > headingRect.bottom(), d.under);
        // Beside the buttons the heading ends where they begin (less a gap);
        // under or over them it takes the column's width.
        if (row.bottom() >= headingRect.top() && row.top() <= headingRect.bottom())
            EXPECT_GE(headingRect.right() + 12, row.left());
        else
            EXPECT_GE(headingRect.width() + 12, form->EntryTabControl->width());
        const QString number = QString::number(form->Entry->CurrentKanji);
        ASSERT_TRUE(heading->text().contains(number)) << heading->text().toStdString();
        EXPECT_TRUE(heading->shownText().contains(number))
            << "shown \"" << heading->shownText().toStdString() << "\" in " << heading->contentsRect().width();
        // The tabs begin under both.
        EXPECT_GE(form->EntryTabControl->y(), std::max(headingRect.bottom(), row.bottom()));
        closeWindow();
    }
}

// Columns narrower than the entry's buttons on one line: the buttons go on
// more lines, every one of them inside the column, none over another or
// over the heading, and the tabs begin under them. Wider columns keep the
// one line.
TEST_P(EntryHeadingOnNarrowDesktop, EntryButtonsWrapInANarrowColumn) {
    const struct {
        int width;
        bool oneLine;
    } desktops[] = {{240, false}, {280, false}, {300, false}, {330, true}, {420, true}};
    for (const auto& d : desktops) {
        SCOPED_TRACE("desktop " + std::to_string(d.width));
        showMiddleColumnAlone(d.width);
        if (HasFatalFailure()) return;
        QApplication::processEvents();
        const QRect tabs = form->EntryTabControl->geometry();
        const QRect row = form->EntryButtonRow->geometry();
        const QRect heading = form->EntryHeadingLabel->geometry();
        SCOPED_TRACE("tabs " + testsupport::RectText(tabs) + ", buttons " + testsupport::RectText(row) + ", heading " +
                     testsupport::RectText(heading));
        QList<QRect> buttons;
        for (QToolButton* b : form->EntryButtonRow->findChildren<QToolButton*>()) {
            if (b->isHidden()) continue;
            const QRect r = b->geometry().translated(row.topLeft());
            EXPECT_GE(r.left(), tabs.left()) << b->objectName().toStdString();
            EXPECT_LE(r.right(), tabs.right()) << b->objectName().toStdString();
            EXPECT_TRUE(QRect(QPoint(0, 0), row.size()).contains(b->geometry())) << b->objectName().toStdString();
            EXPECT_FALSE(r.intersects(heading)) << b->objectName().toStdString();
            for (const QRect& other : buttons) EXPECT_FALSE(r.intersects(other)) << b->objectName().toStdString();
            buttons << r;
        }
        ASSERT_EQ(buttons.size(), 14);
        EXPECT_EQ(row.height() == form->EntryButtonRow->findChild<QToolButton*>()->height(), d.oneLine);
        EXPECT_GE(tabs.top(), std::max(row.bottom(), heading.bottom()));
        closeWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, EntryHeadingOnNarrowDesktop, ::testing::Values("zorvane", "velmora"));

}  // namespace
