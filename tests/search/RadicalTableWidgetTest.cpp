#include "common/TestSupport.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableDrawing.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/RadicalTableFrame.h"

#include "data/CodeBook.h"
#include "data/ProgramState.h"
#include "search/RadicalSelection.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphSheetCache.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/GlyphTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Pixels of a cell's square that the glyph layer draws.
int InkInCell(const QImage& menu, const QRect& r)
{
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += qAlpha(menu.pixel(x, y)) > 0;
    return ink;
}

class RadicalTableWidget : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ResetRadicalSelection();
        TableHighlighted = false;
        HighlightKeyColumn = HighlightKeyRow = 0;
        WorkScale = 1.0;
    }
};

TEST_P(RadicalTableWidget, EveryCellIsDrawnAndAClickSelectsIt)
{
    TRM rm;
    rm.resize(400, 700);
    rm.FillInfo(nullptr);
    rm.SetRadicalButtonSize(GetParam());
    rm.show();
    ASSERT_EQ(rm.BlankCells(), 0);
    const radtable::Geometry& g = rm.Pointer.geometry;
    ASSERT_EQ(rm.MenuImage.size(), g.tableSize());
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::ColumnLengths[c - 1]; ++r)
            EXPECT_GT(InkInCell(rm.MenuImage, g.cellRect(c, r)), 3) << "cell " << c << "." << r << " is blank";
    // The gap between two columns holds no ink.
    EXPECT_EQ(InkInCell(rm.MenuImage, QRect(g.pitch() + 2, 2, g.half() - 4, 20 * g.pitch())), 0);
    // The grey mask covers the glyphs only.
    const QImage& mask = rm.Layer.AllHighlightedImage;
    ASSERT_EQ(mask.size(), rm.MenuImage.size());
    EXPECT_EQ(InkInCell(mask, QRect(g.pitch() + 2, 2, g.half() - 4, 20 * g.pitch())), 0);
    EXPECT_GT(InkInCell(mask, g.cellRect(1, 1)), 0);

    // A click on cell 3.8 (and one on a cell of the bottom row, scrolled in).
    const QRect cell = g.cellRect(3, 8);
    QTest::mouseClick(rm.Canvas, Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(3, 8));
    EXPECT_TRUE(rm.SelectedPanel[1]->PictureVisible);
    EXPECT_GT(InkInCell(rm.SelectedPanel[1]->Picture, rm.SelectedPanel[1]->Picture.rect()), 0);
    const QRect bottom = g.cellRect(4, 80);
    QTest::mouseClick(rm.Canvas, Qt::LeftButton, Qt::NoModifier, bottom.center());
    EXPECT_EQ(SelectedCodes[2], radtable::CellCode(4, 80));

    // A click on the "Selected" cell takes the radical out again.
    QTest::mouseClick(rm.SelectedPanel[1], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(SelectedCodes[1], 0);
    EXPECT_FALSE(rm.SelectedPanel[1]->PictureVisible);

    // A double-click chooses a radical once, and takes it out once. The
    // window system sends press, release, double-click, release.
    const auto doubleClick = [](QWidget* w, QPoint at) {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    };
    const QRect other = g.cellRect(2, 5);
    doubleClick(rm.Canvas, other.center());
    EXPECT_EQ(SelectedCodes[1], radtable::CellCode(2, 5));
    EXPECT_EQ(SelectedCodes[3], 0);
    doubleClick(rm.SelectedPanel[1], QPoint(5, 5));
    EXPECT_EQ(SelectedCodes[1], 0);

    // A right click lights the related radicals on the layer.
    QTest::mouseClick(rm.Canvas, Qt::RightButton, Qt::NoModifier, g.cellRect(1, 8).center());
    EXPECT_TRUE(TableHighlighted);
    EXPECT_TRUE(rm.Layer.HighlightedVisible);
    const QRect lit = g.cellRect(1, 9);
    EXPECT_EQ(qAlpha(rm.Layer.HighlightedImage.pixel(lit.center())), 0);
    rm.Layer.BlackAll();
}

// At start the table draws only the rows a paint shows; whatever later
// shows or reads rows never painted (a scroll, a taller box, a highlighting,
// the packed view, a "Selected" cell copying its table cell, the blank
// count) draws them first and finds exactly what the table drawn whole has.
TEST_P(RadicalTableWidget, RowsDrawnWhenFirstShownOrReadMatchTheWholeTable)
{
    const int size = GetParam();
    const auto bottomScroll = [](TRM& rm) {
        rm.FormKeyDown(Qt::Key_End);
        return rm.RadicalMenu->verticalScrollBar()->value();
    };
    // Lights three cells of the bottom rows.
    const auto highlightBottom = [](TRM& rm) {
        rm.Layer.GrayAll();
        rm.Layer.G(4, 80);
        rm.Layer.G(3, 74);
        rm.Layer.G(1, 70);
    };
    // What a case shows or reads, from its table; the same operation on the
    // table drawn whole gives the expected picture.
    struct Case {
        const char* what;
        std::function<QImage(TRM&)> act;
        bool wholeAfter;  // the case needs every row
    };
    const std::vector<Case> cases = {
        {"scrolled to the end",
         [&](TRM& rm) {
             bottomScroll(rm);
             return rm.RadicalMenu->viewport()->grab().toImage();
         },
         false},
        {"a box made taller",
         [](TRM& rm) {
             rm.resize(400, 1000);
             QApplication::processEvents();
             return rm.RadicalMenu->viewport()->grab().toImage();
         },
         false},
        {"a highlighting of rows never shown",
         [&](TRM& rm) {
             highlightBottom(rm);
             bottomScroll(rm);
             return rm.RadicalMenu->viewport()->grab().toImage();
         },
         true},
        {"the packed view of rows never shown",
         [&](TRM& rm) {
             highlightBottom(rm);
             rm.Compress();
             return rm.CompressedImage;
         },
         true},
        {"a \"Selected\" cell restored from a row never shown",
         [](TRM& rm) {
             rm.SetSelectedCellsLayout(3);
             SelectedCodes[1] = radtable::CellCode(4, 80);
             rm.Box.PictureVisible[1] = true;
             rm.RedrawSelectedCells();
             return rm.SelectedPanel[1]->Picture;
         },
         false},
        {"the blank count",
         [](TRM& rm) {
             QImage count(1, 1, QImage::Format_ARGB32);
             count.setPixel(0, 0, QRgb(rm.BlankCells()));
             return count;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = [size](bool lazy) {
            auto rm = std::make_unique<TRM>();
            rm->resize(400, 700);
            rm->FillInfo(nullptr);
            if (lazy)
                rm->DrawShownRowsFirst();
            rm->SetRadicalButtonSize(size);
            rm->show();
            return rm;
        };
        ResetRadicalSelection();
        const std::unique_ptr<TRM> whole = table(false);
        const QImage expected = c.act(*whole);
        whole->Layer.BlackAll();
        ResetRadicalSelection();
        const std::unique_ptr<TRM> rm = table(true);
        rm->RadicalMenu->viewport()->repaint();
        EXPECT_FALSE(rm->AllGlyphsDrawn());
        const QImage shown = c.act(*rm);
        EXPECT_FALSE(shown.isNull());
        EXPECT_TRUE(shown == expected);
        // Rows neither shown nor read stay undrawn.
        EXPECT_EQ(rm->AllGlyphsDrawn(), c.wholeAfter);
        if (c.wholeAfter) {
            EXPECT_TRUE(rm->MenuImage == whole->MenuImage);
            EXPECT_TRUE(rm->Layer.AllHighlightedImage == whole->Layer.AllHighlightedImage);
            EXPECT_TRUE(rm->BackgroundLayer == whole->BackgroundLayer);
            EXPECT_TRUE(rm->ButtonsLayer == whole->ButtonsLayer);
        }
        rm->Layer.BlackAll();
    }
    ResetRadicalSelection();
}

// The glyphs a start reads from the files an earlier run kept are the
// glyphs it would render, whole files or damaged ones.
TEST_P(RadicalTableWidget, TableFromKeptCellsIsTheRenderedTable)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto drawn = [size = GetParam()] {
        ResetGlyphSheets();
        TRM rm;
        rm.FillInfo(nullptr);
        rm.SetRadicalButtonSize(size);
        return rm.MenuImage;
    };
    SetGlyphSheetCacheFolder(QString());
    const long long start = GlyphCellsRendered();
    const QImage rendered = drawn();
    const long long withoutFiles = GlyphCellsRendered() - start;
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"files of an earlier run", [] {}},
        {"files cut short",
         [&folder] {
             for (const QFileInfo& f : QDir(folder.path()).entryInfoList(QDir::Files))
                 QFile(f.filePath()).resize(f.size() / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGlyphSheetCacheFolder(folder.path());
        drawn();
        ASSERT_FALSE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        c.damage();
        const long long before = GlyphCellsRendered();
        EXPECT_TRUE(drawn() == rendered);
        // Read, not rendered: the kept cells.
        EXPECT_LT(GlyphCellsRendered() - before, withoutFiles);
    }
    SetGlyphSheetCacheFolder(QString());
}

// Paints draw the glyphs of the rows they show each time: rows shown once
// come back from the sheets' kept cells, never from the font again.
TEST_P(RadicalTableWidget, RowsShownAgainDrawNoGlyphFromTheFont)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ResetGlyphSheets();
    SetGlyphSheetCacheFolder(folder.path());
    TRM rm;
    rm.resize(400, 700);
    rm.FillInfo(nullptr);
    rm.DrawShownRowsFirst();
    rm.SetRadicalButtonSize(GetParam());
    rm.show();
    QScrollBar* bar = rm.RadicalMenu->verticalScrollBar();
    const auto shownAt = [&](int value) {
        bar->setValue(value);
        rm.RadicalMenu->viewport()->repaint();
        return rm.RadicalMenu->viewport()->grab().toImage();
    };
    const QImage top = shownAt(0);
    const QImage middle = shownAt(bar->maximum() / 2);
    const QImage bottom = shownAt(bar->maximum());
    // Shown rows keep no glyph layer.
    EXPECT_TRUE(rm.MenuImage.isNull());
    const long long before = GlyphCellsRendered();
    EXPECT_TRUE(shownAt(bar->maximum() / 2) == middle);
    EXPECT_TRUE(shownAt(0) == top);
    EXPECT_TRUE(shownAt(bar->maximum()) == bottom);
    EXPECT_EQ(GlyphCellsRendered() - before, 0);
    SetGlyphSheetCacheFolder(QString());
    ResetGlyphSheets();
}

INSTANTIATE_TEST_SUITE_P(ButtonSizes, RadicalTableWidget, ::testing::Values(16, 24, 48),
                         testsupport::ButtonSizeName());

// The "Selected" cells draw every radical chosen, whatever its glyph number:
// 亻 (12628, five digits: once read as 1262, 夙), 刂 (6654, past the JIS
// kanji of the sheets: once blank) and 辶 (10981), in every cell layout and
// button size; pictures within and past the sheets (⺩ 8046, 罒 9823) too.
TEST(SelectedCells, DrawTheChosenRadicalForEveryGlyphNumber)
{
    // The kanji numbers beyond JIS come from the database; here from the code book.
    SetKanjiCodePointLookup([](int n) -> char32_t {
        for (const CodeBookEntry& e : ShippedCodeBook().entries())
            if (e.kanji == n && !e.shape.isEmpty())
                return e.shape.toUcs4().front();
        return 0;
    });
    const char* shapes[] = {"亻", "刂", "辶", "口", "⺩", "罒"};
    const QString wrong = QStringLiteral("夙");
    const QString family = GlyphSheetFamily();
    for (int size : {16, 24, 48})
        for (int layout : {3, 4}) {
            ResetRadicalSelection();
            WorkScale = 1.0;
            TRM rm;
            rm.resize(400, 700);
            rm.FillInfo(nullptr);
            rm.SetRadicalButtonSize(size);
            rm.SetSelectedCellsLayout(layout);
            rm.show();
            int cell = 0;
            for (const char* shape : shapes) {
                const QString text = QString::fromUtf8(shape);
                QPoint at;
                for (const CodeBookEntry* e : ShippedCodeBook().byShape(text))
                    if (e->column > 0) {
                        at = radtable::ButtonByCode(e->code);
                        break;
                    }
                ASSERT_GT(at.x(), 0) << shape;
                if (++cell > rm.Box.cellCount()) {
                    rm.ClearSelectedCells();
                    cell = 1;
                }
                rm.ScrollTheMenu(at.y());
                const QPoint middle = rm.Pointer.geometry.cellRect(at.x(), at.y()).center();
                QTest::mousePress(rm.Canvas, Qt::LeftButton, Qt::NoModifier, middle);
                QTest::mouseRelease(rm.Canvas, Qt::LeftButton, Qt::NoModifier, middle);
                const int placed = int(std::find(SelectedCodes.begin() + 1, SelectedCodes.end(),
                                                 radtable::CellCode(at.x(), at.y())) - SelectedCodes.begin());
                ASSERT_LE(placed, 9) << shape;
                const SelectedCellWidget* w = rm.SelectedPanel[placed];
                ASSERT_TRUE(w->PictureVisible) << shape;
                QImage picture = w->Picture.convertToFormat(QImage::Format_ARGB32);
                // Ink is what differs from the cell's ground.
                const QRgb ground = picture.pixel(0, 0);
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        if (picture.pixel(x, y) == ground)
                            picture.setPixel(x, y, 0);
                const std::string where = std::string(shape) + " size " + std::to_string(size) + " layout " +
                                          std::to_string(layout);
                ASSERT_GT(InkInCell(picture, picture.rect()), 10) << where << " is blank";
                const double right = glyphtest::inkDistance(picture, glyphtest::directRendering(text, family));
                EXPECT_LT(right, 60) << where;
                EXPECT_LT(right, glyphtest::inkDistance(picture, glyphtest::directRendering(wrong, family))) << where;
            }
        }
    SetKanjiCodePointLookup(nullptr);
    ResetRadicalSelection();
}

TEST(RadicalTableFrame, DigitStripsMarkAColumn)
{
    TRM rm;
    rm.SetRadicalButtonSize(24);
    const radtable::Geometry& g = rm.Pointer.geometry;
    const QImage plain = radtable::DrawDigitPanel(g, 24, 440, 0);
    const QImage marked = radtable::DrawDigitPanel(g, 24, 440, 3);
    EXPECT_EQ(plain.height(), 15);
    EXPECT_EQ(radtable::DrawDigitPanel(g, 48, 820, 0).height(), 22);
    EXPECT_NE(plain, marked);
    rm.DigitPanelTag = 3;
    rm.ResetDigitPanel();
    EXPECT_EQ(rm.DigitPanelTag, 0);
}

// A right drag that starts on a "Selected" picture keeps the red frame on
// the radical's cell while the pointer stays on the picture; on the cell's
// grey frame around it (no radical there) the red frame goes back to the
// cell it marked before.
TEST(RadicalTableFrame, RightDragOffASelectedPictureMovesTheRedFrameBack)
{
    ResetRadicalSelection();
    TableHighlighted = false;
    HighlightedKanji = 0;  // the red frame marks a radical, not a kanji's radicals
    HighlightKeyColumn = HighlightKeyRow = 0;
    WorkScale = 1.0;
    TRM rm;
    rm.resize(400, 700);
    rm.FillInfo(nullptr);
    rm.SetRadicalButtonSize(24);
    rm.show();
    const radtable::Geometry& g = rm.Pointer.geometry;
    QTest::mouseClick(rm.Canvas, Qt::LeftButton, Qt::NoModifier, g.cellRect(3, 8).center());
    ASSERT_EQ(SelectedCodes[1], radtable::CellCode(3, 8));

    struct Case {
        const char* where;
        QPoint at;  // in the "Selected" cell
        bool movedBack;
    };
    const Case cases[] = {
        {"on the picture", QPoint(10, 10), false},
        {"on the grey frame", QPoint(0, 10), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The red frame on another cell first.
        if (rm.Pointer.CodeInTheFrame != radtable::CellCode(1, 8))
            QTest::mouseClick(rm.Canvas, Qt::RightButton, Qt::NoModifier, g.cellRect(1, 8).center());
        ASSERT_EQ(rm.Pointer.CodeInTheFrame, radtable::CellCode(1, 8));
        SelectedCellWidget* cell = rm.SelectedPanel[1];
        QTest::mousePress(cell, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        ASSERT_EQ(rm.Pointer.CodeInTheFrame, radtable::CellCode(3, 8));
        QMouseEvent move(QEvent::MouseMove, QPointF(c.at), cell->mapToGlobal(QPointF(c.at)), Qt::NoButton,
                         Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &move);
        EXPECT_EQ(rm.Pointer.FrameIsMovedBack, c.movedBack);
        EXPECT_EQ(rm.Pointer.CodeInTheFrame, radtable::CellCode(c.movedBack ? 1 : 3, 8));
        EXPECT_TRUE(rm.Pointer.RedFrameVisible);
        QTest::mouseRelease(cell, Qt::RightButton, Qt::NoModifier, c.at);
    }
    rm.Layer.BlackAll();
}

// The strips of a table that is not on screen are drawn when it first
// shows, and then look and sit as those of a table drawn while shown.
TEST(RadicalTableFrame, DigitStripsOfAHiddenTableAreDrawnAtItsFirstShow)
{
    struct Case {
        const char* name;
        bool bottomStrip;
        bool shownBeforeSizing;
    };
    const Case cases[] = {
        {"hidden, top strip", false, false},
        {"hidden, both strips", true, false},
        {"shown first, both strips", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRM rm;
        rm.resize(400, 700);
        rm.ColumnNumbersOnTopAndBottom = c.bottomStrip;
        rm.FillInfo(nullptr);
        if (c.shownBeforeSizing)
            rm.show();
        rm.SetRadicalButtonSize(24);
        EXPECT_EQ(rm.DigitPanelsPending(), !c.shownBeforeSizing);
        EXPECT_EQ(rm.DigitPanel->pixmap().isNull(), !c.shownBeforeSizing);
        EXPECT_EQ(rm.BottomDigitPanel->isVisibleTo(&rm), c.bottomStrip);
        rm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&rm));
        EXPECT_FALSE(rm.DigitPanelsPending());
        const QPixmap strip = rm.DigitPanel->pixmap();
        ASSERT_FALSE(strip.isNull());
        const int width = std::max(1, rm.RadicalMenu->width() - 2);
        EXPECT_EQ(strip.toImage(), QPixmap::fromImage(radtable::DrawDigitPanel(rm.Pointer.geometry, 24, width, 0)).toImage());
        const QRect box = rm.RadicalMenu->geometry();
        EXPECT_EQ(rm.DigitPanel->geometry(), QRect(box.x() + 1, box.y() - 2 - strip.height(), strip.width(), strip.height()));
        EXPECT_EQ(rm.BottomDigitPanel->isVisible(), c.bottomStrip);
        if (c.bottomStrip) {
            EXPECT_EQ(rm.BottomDigitPanel->pixmap().toImage(), strip.toImage());
            EXPECT_EQ(rm.BottomDigitPanel->pos(), QPoint(box.x() + 1, box.bottom() + 1));
        }
        // Hidden again, a marked column waits for the next show.
        rm.hide();
        rm.DigitPanelTag = 3;
        rm.DrawDigitPanels();
        EXPECT_TRUE(rm.DigitPanelsPending());
        rm.show();
        const QImage marked = radtable::DrawDigitPanel(rm.Pointer.geometry, 24, std::max(1, rm.RadicalMenu->width() - 2), 3);
        EXPECT_EQ(rm.DigitPanel->pixmap().toImage(), QPixmap::fromImage(marked).toImage());
    }
}

// The "back to selection" button is wrapped when a mode first shows it, and
// then reads and sits as the button of a table laid out in that mode.
TEST(RadicalTableFrame, TableModeButtonIsWrappedWhenAModeShowsIt)
{
    for (const RadicalTableMode mode : {RadicalTableMode::RadicalInfo, RadicalTableMode::KanjiToWords}) {
        SCOPED_TRACE(int(mode));
        TRM later;
        later.resize(400, 700);
        later.FillInfo(nullptr);
        later.SetRadicalButtonSize(24);
        EXPECT_TRUE(later.TableModeWrapPending());
        EXPECT_TRUE(later.TableModeOffButton->text().isEmpty());
        later.ModeSwitch(mode);
        EXPECT_FALSE(later.TableModeWrapPending());

        TRM first;
        first.resize(400, 700);
        first.FillInfo(nullptr);
        first.ModeSwitch(mode);
        first.SetRadicalButtonSize(24);
        EXPECT_FALSE(first.TableModeWrapPending());

        const QString text = later.TableModeOffButton->text();
        EXPECT_EQ(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), QStringLiteral("Back to selection mode"));
        const QFontMetrics fm(later.TableModeOffButton->font());
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.contains(QLatin1Char(' '))) {
                EXPECT_LE(fm.horizontalAdvance(line), later.TableModeOffButton->width() - 8) << line.toStdString();
            }
        EXPECT_EQ(text, first.TableModeOffButton->text());
        EXPECT_EQ(later.TableModeOffButton->geometry(), first.TableModeOffButton->geometry());
        EXPECT_EQ(later.TableModeLabel->geometry(), first.TableModeLabel->geometry());
        EXPECT_EQ(later.TableModeLabel->font(), first.TableModeLabel->font());
        EXPECT_GT(later.TableModeOffButton->y(), later.TableModeLabel->geometry().bottom());
        // Back in the selection mode and laid out again, the button keeps its text.
        later.ModeSwitch(RadicalTableMode::Selection);
        later.SetRadicalButtonSize(24);
        EXPECT_EQ(later.TableModeOffButton->text(), text);
    }
}

}  // namespace

// In a mode other than selection the notice and its button take the place
// of the hidden "Selected" group: both read whole, one under the other, and
// the button stays above the "Search" group's caption, at 24-px cells with
// every choice of "Selected" cells and in each interface language.
// (At 1600x1000 the notice once took four lines and pushed the button over
// the caption.)
TEST(RadicalTableFrame, ModeNoticeAndItsButtonKeepAboveTheSearchGroup)
{
    const int savedLanguage = InterfaceLanguage;
    for (const int language : {LangEnglish, LangRussian, LangItalian}) {
        InterfaceLanguage = language;
        for (const int tag : {3, 4, 5, 6, 8, 9}) {
            for (const RadicalTableMode mode :
                 {RadicalTableMode::RadicalInfo, RadicalTableMode::RadicalsToWords, RadicalTableMode::KanjiToWords}) {
                SCOPED_TRACE(testing::Message() << "language " << language << ", cells " << tag << ", mode " << int(mode));
                TRM rm;
                rm.resize(400, 950);
                rm.FillInfo(nullptr);
                rm.SetRadicalButtonSize(24);
                rm.SetSelectedCellsLayout(tag);
                rm.show();
                rm.ModeSwitch(mode);
                const QRect label = rm.TableModeLabel->geometry();
                const QRect button = rm.TableModeOffButton->geometry();
                const QRect search = rm.Layout.searchGroup;
                // The whole notice: the label is as high as its wrapped text. Three
                // small cells, the shortest window's choice, leave room for
                // the button and the notice's first lines only.
                if (tag != 3) {
                    EXPECT_GE(label.height(), rm.TableModeLabel->heightForWidth(label.width()));
                }
                EXPECT_GE(label.height(), QFontMetrics(rm.TableModeLabel->font()).height());
                EXPECT_LT(label.bottom(), button.top());
                EXPECT_LT(button.bottom(), search.top());
                // Never above the layout's own size.
                EXPECT_LE(rm.TableModeLabel->font().pixelSize(), rm.Layout.tableModeFontSize);
                EXPECT_LE(rm.TableModeOffButton->font().pixelSize(), rm.Layout.tableModeFontSize);
                // The button shows every line of its wrapped text.
                const QFontMetrics fm(rm.TableModeOffButton->font());
                EXPECT_GE(button.height(), int(rm.TableModeOffButton->text().count(QLatin1Char('\n')) + 1) * fm.height());
            }
        }
    }
    InterfaceLanguage = savedLanguage;
}
