// The options page fits the column that holds it: on a small laptop's
// desktop with two panels and on a large one with three panels and the
// largest radical buttons (the narrowest left column), every sub-page can be
// used without scrolling sideways, its buttons lie inside the view and its
// texts, the heading above it among them, show whole. Each edition in its
// own interface language: the Russian texts are the longer ones.
#include "common/FullDatabaseWindow.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/DisplayEnvironment.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "toolkit/ControlGeometry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct DesktopCase {
    int areaWidth, areaHeight;
    int buttonSize;
    int panels;
};

std::string describe(const DesktopCase& c) {
    return std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight) + " size " + std::to_string(c.buttonSize) +
           " panels " + std::to_string(c.panels);
}

std::string name(const QWidget* w) {
    const QString text = w->property("text").toString();
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()).toStdString() +
           " \"" + text.toStdString() + "\"";
}

// A label's text shows whole at the size the layout gave it.
bool labelWhole(const QLabel* l) {
    if (l->wordWrap()) return l->heightForWidth(l->width()) <= l->height();
    return l->sizeHint().width() <= l->width();
}

class OptionsPageFit : public testsupport::FullDatabaseWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    OptionsPageFit() { edition = QString::fromLatin1(GetParam()); }
    // Options, "Number of panels" and "Table radicals", each with its "OK".
    void choose(const DesktopCase& c) {
        ShowOptionsPage(*form);
        OptionsPageOf(*form)->OpenSubPage(OptionsSubPage::General);
        TGeneralSettingsPage* page = GeneralSettingsPageOf(*form);
        ASSERT_NE(page, nullptr);
        if (form->PanelsN != c.panels) {
            page->PanelNumberBox->setCurrentIndex(c.panels - 1);
            ASSERT_TRUE(page->PanelNumberApplyButton->isEnabled());
            page->PanelNumberApplyButton->click();
            QApplication::processEvents();
        }
        ASSERT_EQ(form->PanelsN, c.panels);
        if (RadicalButtonSize != c.buttonSize) {
            page->TableButtonBox->setCurrentIndex(c.buttonSize == 16 ? 0 : c.buttonSize == 24 ? 1 : 2);
            ASSERT_TRUE(page->TableButtonApplyButton->isEnabled());
            page->TableButtonApplyButton->click();
            QApplication::processEvents();
        }
        ASSERT_EQ(RadicalButtonSize, c.buttonSize);
        // The options page again, as the user opens it after the change.
        ShowOptionsPage(*form);
        QApplication::processEvents();
    }
};

TEST_P(OptionsPageFit, EverySubPageFitsItsColumn) {
    const DesktopCase cases[] = {
        {1100, 800, 16, 2},
        {1600, 1000, 48, 3},
    };
    for (const DesktopCase& c : cases) {
        SCOPED_TRACE(describe(c));
        onDesktop(c.areaWidth, c.areaHeight);
        choose(c);
        if (HasFatalFailure()) return;
        TOptsFrame* frame = OptionsPageOf(*form);
        auto* scroll = frame->findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
        auto* caption = frame->findChild<QLabel*>(QStringLiteral("TheCaption"));
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(caption, nullptr);
        ASSERT_TRUE(frame->isVisible());
        EXPECT_LE(frame->x() + frame->width(), form->LeftContainer->width());
        for (int p = 0; p < OptionsSubPageCount; ++p) {
            const auto page = static_cast<OptionsSubPage>(p);
            SCOPED_TRACE("sub-page " + std::to_string(p));
            frame->OpenSubPage(page);
            QApplication::processEvents();
            QWidget* shown = frame->SubPage(page);
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(shown->isVisible());

            // No scrolling sideways: the page is as wide as the view at most.
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            EXPECT_LE(shown->width(), scroll->viewport()->width());

            // The heading above the page shows whole.
            EXPECT_TRUE(labelWhole(caption)) << caption->text().toStdString();

            // Every control inside the view, its text whole.
            const QWidget* view = scroll->viewport();
            for (QWidget* w : shown->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(shown) || w->width() <= 0) continue;
                const QPoint at = w->mapTo(view, QPoint(0, 0));
                if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                    EXPECT_GE(at.x(), 0) << name(b);
                    EXPECT_LE(at.x() + b->width(), view->width()) << name(b);
                    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                        EXPECT_LE(b->sizeHint().width(), b->width()) << name(b);
                    } else if (qobject_cast<QPushButton*>(b)) {
                        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << name(b);
                    }
                } else if (auto* l = qobject_cast<QLabel*>(w)) {
                    if (l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
                    EXPECT_LE(at.x() + l->width(), view->width()) << name(l);
                    EXPECT_TRUE(labelWhole(l)) << name(l);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, OptionsPageFit, ::testing::Values("zorvane", "velmora"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
