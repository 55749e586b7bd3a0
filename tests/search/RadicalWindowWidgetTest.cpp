// The radical table frame with its search controls: the widgets stand where
// the layout puts them at each button size, follow a change of the
// "Selected" choice, and squeeze into a frame made low.
#include "data/ProgramState.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "settings/DisplayEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class RadicalWindowWidget : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ResetRadicalSelection();
        TableHighlighted = false;
        WorkScale = 1.0;
        rm = std::make_unique<TRM>();
        boxes = new TSearchBoxes(rm->Box);
        rm->SetSearchControls(boxes);
        rm->resize(900, 1000);
        rm->FillInfo(nullptr);
        rm->SetRadicalButtonSize(GetParam());
        rm->show();
    }
    void TearDown() override
    {
        rm.reset();
        ResetRadicalSelection();
    }
    QRect in(QWidget* w) const { return QRect(w->mapTo(rm.get(), QPoint(0, 0)), w->size()); }

    std::unique_ptr<TRM> rm;
    TSearchBoxes* boxes = nullptr;
};

TEST_P(RadicalWindowWidget, WidgetsStandWhereTheLayoutSays)
{
    const search::RadicalWindowLayout& l = rm->Layout;
    EXPECT_TRUE(l.fittingSteps.empty());
    EXPECT_EQ(in(boxes->StrokesGroupBox), l.strokesGroup);
    EXPECT_EQ(in(boxes->ReadingGroupBox), l.readingGroup);
    EXPECT_EQ(in(boxes->MeaningGroupBox), l.meaningGroup);
    EXPECT_EQ(in(rm->SelectedGroupBox), l.selectedGroup);
    EXPECT_EQ(in(boxes->SearchButtonsBox), l.searchGroup);
    EXPECT_EQ(in(boxes->ClearButton), l.clearButton);
    EXPECT_EQ(in(boxes->CloseButton), l.closeButton);
    EXPECT_EQ(boxes->FullButton->geometry(), l.fullButton);
    EXPECT_EQ(boxes->PlusNamesCheckBox->geometry(), l.plusNames);
    EXPECT_EQ(in(rm->HighlightingButton).topLeft(), l.highlightingButton.topLeft());
    EXPECT_EQ(in(boxes->SettingsButton).topLeft(), l.settingsButton.topLeft());
    EXPECT_EQ(rm->RadicalMenu->x(), l.radicalMenuX);
    // The table box keeps its own width, narrowed to end 4 inside the frame.
    EXPECT_EQ(rm->RadicalMenu->width(), std::min(rm->TableBoxWidth(), rm->width() - 4 - l.radicalMenuX));
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(rm->SelectedPanel[i]->isVisible(), l.cellVisible[size_t(i)]) << i;
    // Every control shows and is left of the table.
    for (QWidget* w : std::initializer_list<QWidget*>{boxes->StrokesNumber, boxes->Reading, boxes->Meaning,
                                                      boxes->PartialButton, boxes->DepthButton, boxes->CloseButton})
        EXPECT_TRUE(w->isVisible() && in(w).right() < rm->RadicalMenu->x()) << w->objectName().toStdString();
    // The frame asks for the column and the table together.
    EXPECT_EQ(rm->PreferredWidth(), l.radicalMenuX + rm->TableBoxWidth() + 2);
}

// The longest texts the Strokes box holds show whole: the line edit does
// not scroll them (the caret at the end stands a text width right of the
// caret at the start) and they end left of the step buttons.
TEST_P(RadicalWindowWidget, TheStrokesBoxShowsItsLongestTextWhole)
{
    QLineEdit* box = boxes->StrokesNumber;
    for (const char* text : {"11-16", "<=12", "11-16 [+9]", "12 [+24]"}) {
        SCOPED_TRACE(text);
        box->setText(QString::fromLatin1(text));
        box->end(false);
        const int endX = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        box->home(false);
        const int startX = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_EQ(endX - startX, QFontMetrics(box->font()).horizontalAdvance(box->text()));
        EXPECT_LT(endX, boxes->StrokesUpButton->x());
    }
    EXPECT_GE(box->font().pointSize(), 7);
}

TEST_P(RadicalWindowWidget, TheViewMenuChangesTheCellsAndTheControlsBelowFollow)
{
    const bool small = GetParam() == 16;
    QAction* six = rm->vmCells[small ? 5 : 6];
    ASSERT_TRUE(six->isVisible());
    EXPECT_EQ(rm->vmCells[8]->isVisible(), !small);
    EXPECT_EQ(rm->vmCells[4]->text(), small ? QStringLiteral("4 big cells") : QStringLiteral("4"));
    const int closeBefore = boxes->CloseButton->y();
    six->trigger();
    EXPECT_EQ(rm->Box.LayoutTag, small ? 5 : 6);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(rm->SelectedPanel[i]->isVisible(), i <= 6) << i;
    EXPECT_EQ(in(boxes->SearchButtonsBox).y(), in(rm->SelectedGroupBox).bottom() + 1 + (GetParam() == 16 ? 2 : GetParam() == 24 ? 6 : 10));
    // Six small cells take less room than four big ones; six big cells more.
    if (small)
        EXPECT_LT(boxes->CloseButton->y(), closeBefore);
    else
        EXPECT_GT(boxes->CloseButton->y(), closeBefore);
}

TEST_P(RadicalWindowWidget, ALowFrameSqueezesTheColumn)
{
    const search::RadicalWindowLayout tall = rm->Layout;
    const int needed = tall.closeButton.bottom() + 1;
    // Just too low: the boxes move up (and the small choices are offered).
    rm->resize(rm->width(), needed + 2);
    EXPECT_EQ(rm->Layout.fittingSteps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(rm->SmallChoicesOffered);
    EXPECT_TRUE(rm->vmCells[3]->isVisible());
    EXPECT_LE(in(boxes->CloseButton).bottom(), rm->height() - 4);
    EXPECT_EQ(in(boxes->StrokesGroupBox).y(), tall.strokesGroup.y() - 2);
    // Much lower: narrow search buttons, then fewer cells.
    rm->resize(rm->width(), needed - 80);
    EXPECT_GE(rm->Layout.fittingSteps.size(), 3u);
    EXPECT_EQ(boxes->PartialButton->width(), 28);
    EXPECT_EQ(boxes->FullButton->y(), boxes->PartialButton->y());
    EXPECT_LE(in(boxes->CloseButton).bottom(), rm->height() - 4);
}

// A "Selected" choice in a column fitted to a low frame moves only the
// cells and the controls below them: the narrow search buttons and the
// raised boxes stay, until the frame changes size. A choice that no longer
// fits has the column fitted afresh.
TEST_P(RadicalWindowWidget, ACellsChoiceInAFittedColumnMovesOnlyWhatIsBelowTheCells)
{
    const int G = GetParam() == 16 ? 2 : GetParam() == 24 ? 6 : 10;
    const int tallHeight = rm->height();
    // The highest frame whose fitting narrows P and F and keeps four big cells.
    int height = rm->Layout.closeButton.bottom() + 1;
    while (height > 250 && !(rm->Layout.narrowSearchButtons && rm->Box.LayoutTag == 4))
        rm->resize(rm->width(), --height);
    ASSERT_TRUE(rm->Layout.narrowSearchButtons && rm->Box.LayoutTag == 4) << "no such frame down to 250";
    const search::RadicalWindowLayout fitted = rm->Layout;
    const QRect strokes = in(boxes->StrokesGroupBox), meaning = in(boxes->MeaningGroupBox);
    const QRect selected = in(rm->SelectedGroupBox);

    ASSERT_TRUE(rm->vmCells[3]->isVisible());
    rm->vmCells[3]->trigger();
    const auto expectNarrowColumnKept = [&](int cellsHeight) {
        EXPECT_EQ(rm->Box.LayoutTag, 3);
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(rm->SelectedPanel[i]->isVisible(), i <= 3) << i;
        EXPECT_EQ(boxes->PartialButton->width(), 28);
        EXPECT_EQ(boxes->FullButton->width(), 28);
        EXPECT_EQ(boxes->FullButton->y(), boxes->PartialButton->y());
        EXPECT_EQ(boxes->FullButton->x(), boxes->PartialButton->x() + 32);
        EXPECT_EQ(boxes->SearchButtonsBox->height(), fitted.searchGroup.height());
        EXPECT_EQ(in(boxes->StrokesGroupBox), strokes);
        EXPECT_EQ(in(boxes->MeaningGroupBox), meaning);
        EXPECT_EQ(in(rm->SelectedGroupBox), QRect(selected.topLeft(), QSize(selected.width(), cellsHeight)));
        EXPECT_EQ(in(boxes->SearchButtonsBox).y(), in(rm->SelectedGroupBox).bottom() + 1 + G);
        EXPECT_EQ(in(boxes->ClearButton).y(), in(boxes->SearchButtonsBox).bottom() + 1 + 2 + G);
        EXPECT_EQ(in(boxes->CloseButton).y(), in(boxes->ClearButton).bottom() + 1 + 3 + G);
        EXPECT_LE(in(boxes->CloseButton).bottom(), rm->height() - 4);
    };
    {
        SCOPED_TRACE("3 small cells");
        expectNarrowColumnKept(46);
    }
    {
        // Anything that lays the frame out again at the same size keeps it.
        SCOPED_TRACE("laid out again");
        rm->ChangeColumnNumbers(false);
        rm->ReformatMainWindow();
        expectNarrowColumnKept(46);
    }
    // Another size: the column is laid out for it from the start.
    rm->resize(rm->width(), tallHeight);
    EXPECT_TRUE(rm->Layout.fittingSteps.empty());
    EXPECT_GT(boxes->PartialButton->width(), 28);
    EXPECT_NE(boxes->FullButton->y(), boxes->PartialButton->y());
}

TEST_P(RadicalWindowWidget, ACellsChoiceThatNoLongerFitsHasTheColumnFittedAfresh)
{
    const int needed = rm->Layout.closeButton.bottom() + 1;
    rm->resize(rm->width(), needed - 80);
    ASSERT_FALSE(rm->Layout.fittingSteps.empty());
    const int strokesY = in(boxes->StrokesGroupBox).y();
    // Nine small cells take the room of four big ones: more than the
    // fitting left. The boxes are raised once, not again.
    rm->vmCells[9]->trigger();
    EXPECT_FALSE(rm->Layout.fittingSteps.empty());
    EXPECT_EQ(in(boxes->StrokesGroupBox).y(), strokesY);
    EXPECT_LE(in(boxes->CloseButton).bottom(), rm->height() - 4);
    for (QWidget* w : std::initializer_list<QWidget*>{boxes->PartialButton, boxes->FullButton, boxes->ClearButton})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
}

// Another button size offers its own "Selected" choices: 16 the small ones
// and four big cells, 24 and 48 the big ones. A choice the new size does not
// offer gives way to one it does (emptying the cells, as the menu does),
// and the menu checks the choice in force; a choice it offers stays with
// its radicals, drawn at the new size.
TEST_P(RadicalWindowWidget, AnotherButtonSizeOffersItsOwnSelectedChoices)
{
    rm->resize(rm->width(), 1300);  // the column fits at every size: nothing offered for a low frame
    int reported = 0;
    rm->SelectedCellsChoiceChanged = [&reported](int tag) { reported = tag; };
    const struct {
        int from, tag, to, kept;
    } cases[] = {
        {16, 5, 48, 4}, {16, 3, 24, 4}, {16, 9, 48, 4}, {16, 4, 24, 4},
        {24, 6, 48, 6}, {24, 6, 16, 4}, {24, 4, 16, 4}, {48, 8, 24, 8}, {48, 8, 16, 9},
    };
    for (const auto& c : cases) {
        if (c.from != GetParam())
            continue;
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " from " << GetParam() << " to " << c.to);
        rm->SetRadicalButtonSize(GetParam());
        ASSERT_TRUE(rm->vmCells[size_t(c.tag)]->isVisible());
        rm->vmCells[size_t(c.tag)]->trigger();
        ASSERT_EQ(rm->Box.LayoutTag, c.tag);
        const int code = radtable::CellCode(2, 3);
        ASSERT_EQ(rm->Box.place(code, 2, RadicalTableInfo[2][3]), 1);
        rm->RedrawSelectedCells();
        reported = 0;

        rm->SetRadicalButtonSize(c.to);
        EXPECT_EQ(rm->Box.LayoutTag, c.kept);
        const bool small = c.to == 16;
        for (int tag : {3, 5, 9})
            EXPECT_EQ(rm->vmCells[size_t(tag)]->isVisible(), small) << tag;
        for (int tag : {6, 8})
            EXPECT_EQ(rm->vmCells[size_t(tag)]->isVisible(), !small) << tag;
        EXPECT_TRUE(rm->vmCells[4]->isVisible());
        for (int tag : {3, 4, 5, 6, 8, 9})
            EXPECT_EQ(rm->vmCells[size_t(tag)]->isChecked(), tag == c.kept) << tag;
        const int cells = c.kept == 5 ? 6 : c.kept;
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(rm->SelectedPanel[i]->isVisible(), i <= cells) << i;
        if (c.kept != c.tag) {
            EXPECT_EQ(reported, c.kept) << "the settings keep the new choice";
            EXPECT_EQ(SelectedCodes[1], 0);
        } else {
            EXPECT_EQ(SelectedCodes[1], code);
            EXPECT_EQ(rm->SelectedPanel[1]->Picture.width(), rm->Layout.pictureSide);
        }
        ResetRadicalSelection();
    }
}

// The "Selected" group and the frame's bare background clear on a
// double-click as the search groups do; the column-number strip does not.
TEST_P(RadicalWindowWidget, DoubleClicksOnTheSelectedGroupAndTheBackgroundClear)
{
    boxes->Meaning->setText(QStringLiteral("water"));
    ASSERT_TRUE(boxes->ClearButton->isEnabled());
    QTest::mouseDClick(rm->DigitPanel, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(boxes->Meaning->text(), QStringLiteral("water"));

    QTest::mouseDClick(rm->SelectedGroupBox, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(boxes->Meaning->text().isEmpty());
    EXPECT_EQ(boxes->ClearTag, 1);

    // A spot of the frame that no control covers restores.
    QPoint bare(-1, -1);
    for (int y = 0; y < rm->height() && bare.x() < 0; y += 3)
        for (int x = 0; x < rm->width(); x += 3)
            if (!rm->childAt(x, y)) {
                bare = QPoint(x, y);
                break;
            }
    ASSERT_GE(bare.x(), 0);
    QTest::mouseDClick(rm.get(), Qt::LeftButton, {}, bare);
    EXPECT_EQ(boxes->Meaning->text(), QStringLiteral("water"));
}

INSTANTIATE_TEST_SUITE_P(ButtonSizes, RadicalWindowWidget, ::testing::Values(16, 24, 48),
                         [](const auto& info) { return "size" + std::to_string(info.param); });

}  // namespace
