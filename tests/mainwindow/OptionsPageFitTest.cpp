// The options page fits the column that holds it: on a small laptop's
// desktop with two panels and on a large one with three panels and the
// largest radical buttons (the narrowest left column), every sub-page can be
// used without scrolling sideways (but the fonts page, whose mock-ups keep
// their lines whole), its buttons lie inside the view and its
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
#include <QLayout>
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

// The commands group of the general page: "Check for updates" under "Open
// the data folder" at its X, the scaling label 2 right of that X and its
// second line 1 further, wherever the group has room for those indents;
// where it has not, both lines start further left, never right of them.
void expectCommandsIndents(TGeneralSettingsPage* page) {
    auto* label = page->findChild<QLabel*>(QStringLiteral("CustomScalingLabel"));
    auto* label2 = page->findChild<QLabel*>(QStringLiteral("CustomScalingLabel2"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label2, nullptr);
    QWidget* group = label->parentWidget();
    ASSERT_EQ(page->OpenDataFolderButton->parentWidget(), group);
    ASSERT_NE(group->layout(), nullptr);
    const QRect room = group->layout()->contentsRect();
    const int right = room.x() + room.width();

    const QRect open = page->OpenDataFolderButton->geometry();
    const QRect updates = page->CheckUpdatesButton->geometry();
    EXPECT_NEAR(open.x() - room.x(), right - (open.x() + open.width()), 1) << "the button is centred";
    EXPECT_EQ(updates.x(), open.x());
    EXPECT_GT(updates.y(), open.y());

    // The second line runs from its caption to the scaling "OK".
    const int lineWidth = page->CustomScalingSaveButton->geometry().right() + 1 - label2->x();
    const bool hasRoom =
        open.x() + 2 + label->sizeHint().width() <= right && open.x() + 3 + lineWidth <= right;
    if (hasRoom) {
        EXPECT_EQ(label->x(), open.x() + 2);
        EXPECT_EQ(label2->x(), label->x() + 1);
    } else {
        // Left only as far as the longer line needs: it ends at the group's
        // right edge, unless the lines already start at its left one.
        EXPECT_GE(label->x(), room.x());
        EXPECT_LT(label->x(), open.x() + 2);
        EXPECT_GE(label2->x(), room.x());
        EXPECT_LE(label2->x(), label->x() + 1);
        const bool endsAtRight = label->x() + label->sizeHint().width() == right || label2->x() + lineWidth == right;
        const bool widerThanGroup =
            label->x() == room.x() && std::max(label->sizeHint().width(), lineWidth + 1) > room.width();
        EXPECT_TRUE(endsAtRight || widerThanGroup) << label->x() << " " << label2->x() << " " << right;
    }
    EXPECT_GT(label2->y(), label->y());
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
            // The fonts page keeps the lines of its mock-ups whole and grows
            // wider than a narrow column: it is scrolled to.
            const bool grows = page == OptionsSubPage::Fonts;
            const int reach = scroll->viewport()->width() + (grows ? scroll->horizontalScrollBar()->maximum() : 0);
            if (!grows) {
                EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            }
            EXPECT_LE(shown->width(), reach);

            if (page == OptionsSubPage::General) expectCommandsIndents(GeneralSettingsPageOf(*form));

            // The heading above the page shows whole.
            EXPECT_TRUE(labelWhole(caption)) << caption->text().toStdString();

            // Every control inside the view, its text whole.
            const QWidget* view = scroll->viewport();
            for (QWidget* w : shown->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(shown) || w->width() <= 0) continue;
                const QPoint at = w->mapTo(view, QPoint(0, 0));
                if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                    EXPECT_GE(at.x(), 0) << name(b);
                    EXPECT_LE(at.x() + b->width(), reach) << name(b);
                    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                        EXPECT_LE(b->sizeHint().width(), b->width()) << name(b);
                    } else if (qobject_cast<QPushButton*>(b)) {
                        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << name(b);
                    }
                } else if (auto* l = qobject_cast<QLabel*>(w)) {
                    if (l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
                    EXPECT_LE(at.x() + l->width(), reach) << name(l);
                    EXPECT_TRUE(labelWhole(l)) << name(l);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, OptionsPageFit, ::testing::Values("zorvane", "velmora"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
