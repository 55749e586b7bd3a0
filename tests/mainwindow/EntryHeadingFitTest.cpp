// The entry's heading over the middle column when a narrow work area shows
// one column at a time: the kanji number shows whole, in each edition's
// interface language, and where the column has room the heading is whole.
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/FittedHeading.h"
#include "mainwindow/widgets/LookUp.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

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
        bool whole;  // the whole heading fits beside the entry's buttons
    } desktops[] = {{720, false}, {790, true}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(d.width);
        QFile::remove(SettingsFilePath(folder, velmora()));
        startOnDesktop(d.width, 600);
        if (HasFatalFailure()) return;
        ASSERT_EQ(form->LayoutMode, 6);
        ASSERT_TRUE(form->LMMidShowRightButton->isVisible());
        form->LMMidShowRightButton->click();  // the middle column alone
        QApplication::processEvents();
        QLabel* label = form->EntryHeadingLabel;
        ASSERT_TRUE(label->isVisible());
        // No text runs into the label's edge, to be cut there.
        EXPECT_FALSE(inkRightOf(label, label->contentsRect().right() - 1));
        auto* heading = dynamic_cast<FittedHeading*>(label);
        ASSERT_NE(heading, nullptr);
        const QString number = QString::number(form->Entry->CurrentKanji);
        ASSERT_TRUE(heading->text().contains(number)) << heading->text().toStdString();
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

INSTANTIATE_TEST_SUITE_P(Editions, EntryHeadingOnNarrowDesktop, ::testing::Values("zorvane", "velmora"));

}  // namespace
