// The fonts page in the window as a user meets it: "+1" clicked a few times,
// then the pointer goes down to "Apply". The preview grows with each step,
// but no control of the page moves while the pointer is on the page, so
// "Apply" is still where the pointer went; once the pointer leaves the page,
// the page takes the size of its preview and shows it whole.
#include "common/FullDatabaseWindow.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/FontsAndColours.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class FontsPageSteps : public testsupport::FullDatabaseWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    FontsPageSteps() {
        edition = QString::fromLatin1(GetParam());
        startInSetUp = false;
    }
    // The page lays itself out in several passes (a preview measures itself
    // when painted).
    static void settle() {
        for (int i = 0; i < 12; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }
};

TEST_P(FontsPageSteps, ApplyStaysWhereThePointerGoesAfterTheSteps) {
    const struct {
        int width, height;
    } screens[] = {{800, 600}, {1600, 1000}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        startOnDesktop(s.width, s.height);
        if (HasFatalFailure()) return;
        ShowOptionsPage(*form);
        TOptsFrame* frame = OptionsPageOf(*form);
        ASSERT_NE(frame, nullptr);
        frame->OpenSubPage(OptionsSubPage::Fonts);
        settle();
        auto* page = qobject_cast<TFACForm*>(frame->SubPage(OptionsSubPage::Fonts));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isVisible());
        // On a small screen the page is larger than its view: scrolled to
        // the size row and "Apply", as the user does.
        auto* view = frame->findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
        ASSERT_NE(view, nullptr);
        view->ensureWidgetVisible(page->IncButton, 10, 20);
        view->ensureWidgetVisible(page->OKButton, 10, 20);
        settle();
        const auto inView = [view](QWidget* w) {
            return view->viewport()->rect().contains(QRect(w->mapTo(view->viewport(), QPoint(0, 0)), w->size()));
        };
        ASSERT_TRUE(inView(page->OKButton));
        ASSERT_TRUE(inView(page->IncButton));
        const double startSize = DisplayFontsAndColors.Fonts[size_t(dfMeaningFont)].Font.Size;

        const auto at = [this](QWidget* w) { return w->mapTo(form.get(), QPoint(0, 0)); };
        QWidget* const controls[] = {page->PageControl, page->CommonLabel, page->CancelButton, page->OKButton,
                                     page->AllDefaultButton, page->BmpOrFontButton, page->IncButton};
        std::vector<QRect> before;
        for (QWidget* w : controls) before.push_back(QRect(at(w), w->size()));
        const QSize tabsBefore = page->PageControl->size();

        QTest::mouseMove(page->IncButton, page->IncButton->rect().center());
        settle();
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(page->IncButton->isEnabled()) << "step " << i;
            QTest::mouseClick(page->IncButton, Qt::LeftButton, Qt::NoModifier, page->IncButton->rect().center());
            settle();
        }
        ASSERT_EQ(page->Working().Increment(), 3);
        // The preview at the larger sizes is wider or taller than the page
        // was laid out for: the case where the page would grow.
        TFacMockup* preview = page->Mockup(page->CurrentTab());
        ASSERT_TRUE(preview->sizeHint().width() > tabsBefore.width() - 8 ||
                    preview->sizeHint().height() > tabsBefore.height() - 30)
            << "the steps did not outgrow the page";

        // Down to "Apply", where the pointer saw it before the steps.
        const QPoint applyAt = before[3].center();
        QTest::mouseMove(form.get(), applyAt);
        settle();
        for (size_t i = 0; i < std::size(controls); ++i)
            EXPECT_EQ(QRect(at(controls[i]), controls[i]->size()), before[i])
                << "on the way to Apply: " << controls[i]->objectName().toStdString();
        QWidget* under = form->childAt(applyAt);
        ASSERT_EQ(under, page->OKButton) << (under ? under->objectName().toStdString() : std::string("nothing"));
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(form.get(), applyAt));
        settle();
        EXPECT_EQ(DisplayFontsAndColors.Fonts[size_t(dfMeaningFont)].Font.Size, startSize + 3) << "applied";
        EXPECT_EQ(QRect(at(page->OKButton), page->OKButton->size()), before[3]) << "after the click";

        // The pointer leaves the page: the page shows the whole preview at
        // its new sizes.
        QTest::mouseMove(form.get(), QPoint(form->width() - 5, form->height() / 2));
        settle();
        EXPECT_GE(preview->width(), preview->sizeHint().width());
        EXPECT_GE(preview->height(), preview->sizeHint().height());
        closeWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, FontsPageSteps, ::testing::Values("zorvane", "velmora"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
