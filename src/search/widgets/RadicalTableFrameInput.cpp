// The radical table frame's input and views: the pointer on the table and
// the Selected cells, keys, the scroll box, the information frame, the
// compressed table and highlighted radicals.
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/RadicalTableScale.h"

#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "data/CodeBook.h"
#include "toolkit/RadInfoString.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableDrawing.h"
#include "search/RadicalTableInfo.h"
#include "search/RelatedRadicals.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"
#include "search/HighlightMenu.h"
#include "search/widgets/SearchInputBoxes.h"
#include "data/DataModule.h"

#include <QActionGroup>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>

namespace {

int ButtonsOf(Qt::MouseButtons b)
{
    int r = 0;
    if (b & Qt::LeftButton) r |= PbLeft;
    if (b & Qt::RightButton) r |= PbRight;
    if (b & Qt::MiddleButton) r |= PbMiddle;
    return r;
}

int ModifiersOf(Qt::KeyboardModifiers m)
{
    int r = 0;
    if (m & Qt::ShiftModifier) r |= PmShift;
    if (m & Qt::AltModifier) r |= PmAlt;
    if (m & Qt::ControlModifier) r |= PmCtrl;
    return r;
}


bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0 && line[x] != ImageClearColor)
                return true;
    }
    return false;
}

}  // namespace

bool TRM::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == DigitPanel || watched == BottomDigitPanel) && e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        DigitPanelMouseUp(m->button(), m->modifiers(), int(m->position().x()));
        return true;
    }
    if ((watched == ArrowUp || watched == ArrowDown) && e->type() == QEvent::MouseButtonDblClick) {
        if (watched == ArrowUp)
            ArrowUpDblClick();
        else
            ArrowDownDblClick();
        return true;
    }
    // The box's own wheel scrolling (three rows a notch) is replaced.
    if (watched == RadicalMenu->viewport() && e->type() == QEvent::Wheel) {
        const auto* w = static_cast<QWheelEvent*>(e);
        const QPoint d = w->angleDelta();
        if (d.y() != 0) {
            RadicalMenuMouseWheel(d.y());
            return true;
        }
        return false;
    }
    if ((watched == DigitPanel || watched == BottomDigitPanel) && e->type() == QEvent::Show && m_digitPanelsPending) {
        DrawDigitPanels();
        placeDigitPanels();
    }
    if (watched == RadicalMenu && e->type() == QEvent::Resize && m_drawn)
        DrawDigitPanels();
    if (watched == RadicalMenu && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        placeDigitPanels();
    return QFrame::eventFilter(watched, e);
}

void TRM::ScrollTheMenu(int V)
{
    QScrollBar* bar = RadicalMenu->verticalScrollBar();
    const int p = CellPitch();
    // Rows already in view (with two to spare at the top) stay where they are.
    const double scrolledRows = bar->value() * Scale() / p;
    if (V >= scrolledRows + 2 && V <= scrolledRows + 27)
        return;
    const int row = V <= 25 ? 1 : (V <= 50 ? 26 : 51);
    bar->setValue(int(std::nearbyint((row - 1) * p / Scale())));
}

void TRM::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    refresh();
}

void TRM::mousePressEvent(QMouseEvent* e)
{
    // A click on the frame itself puts away the hint and the word popup (unless kept).
    if (HideHint)
        HideHint();
    if (HideSingleWord)
        HideSingleWord();
    QFrame::mousePressEvent(e);
}

void TRM::FormKeyDown(int key)
{
    QScrollBar* bar = RadicalMenu->verticalScrollBar();
    const int p = int(std::nearbyint(CellPitch() / Scale()));
    const int page = 25 * p;
    switch (key) {
    case Qt::Key_PageUp:
        bar->setValue(bar->value() > page ? bar->value() - page : 0);
        break;
    case Qt::Key_PageDown:
        // From the first page to the second; from anywhere below it, the bottom.
        bar->setValue(bar->value() < page ? bar->value() + page : bar->maximum());
        break;
    case Qt::Key_Home: bar->setValue(0); break;
    case Qt::Key_End: bar->setValue(bar->maximum()); break;
    case Qt::Key_Up: bar->setValue(bar->value() - p); break;
    case Qt::Key_Down: bar->setValue(bar->value() + p); break;
    default: break;
    }
}

void TRM::ShowInfoFrame(int column, int row)
{
    if (radtable::CellCode(column, row) == 0)
        return;
    InfoFrameVisible = true;
    InfoFrameCell = QPoint(column, row);
    Layer.InfoFrameNormalTop = row;
    Canvas->update();
}

void TRM::HideInfoFrame()
{
    InfoFrameVisible = false;
    Canvas->update();
}

void TRM::drawSelectedCell(int cell)
{
    if (cell < 1 || cell > 9)
        return;
    SelectedCellWidget* w = SelectedPanel[cell];
    const int code = SelectedCodes[cell];
    w->PictureVisible = Box.PictureVisible[cell] && code != 0;
    QImage picture(w->PictureSize, w->PictureSize, QImage::Format_ARGB32);
    picture.fill(QColor::fromRgba(ImageClearColor));
    if (code != 0) {
        const QPoint at = radtable::ButtonByCode(code);
        const QString info = at.x() > 0 ? RadicalTableInfo[at.x()][at.y()] : CodeBookInfoString(code);
        const int glyph = RadInfoGlyphNumber(info);
        ImageSurface surface(picture.width(), picture.height());
        surface.Bitmap = picture;
        {
            SceneGuard scene(surface);
            QRectF square(2, 2, 24, 24);
            if (Box.smallCells() && m_buttonSize == 16 && at.x() > 0) {
                // The table's own picture of the cell.
                const QRect cellRect = Pointer.geometry.cellRect(at.x(), at.y());
                if (MenuImage.isNull()) {
                    // The cell's lines start one row down in them.
                    const QImage lines = GlyphLines(cellRect.top(), cellRect.bottom() + 1);
                    scene.painter()->drawImage(QPoint(0, 0), lines,
                                               QRect(cellRect.left() + 1, Pointer.geometry.pitch(), 18, 18));
                    EnsureLinesDrawn(cellRect.top(), cellRect.bottom() + 1);
                } else {
                    scene.painter()->drawImage(QPoint(0, 0), MenuImage,
                                               QRect(cellRect.left() + 1, cellRect.top(), 18, 18));
                }
            } else if (Box.smallCells()) {
                // A table cell of 24 or 48 px: an 18x18 piece of it would cut
                // the radical, so it is drawn whole at the small size.
                square = QRectF(1, 1, 16, 16);
                DrawGlyph48FromAtlas(surface, glyph, 1, 1, 0xFF000000, 16);
            } else if (m_buttonSize == 48) {
                square = QRectF(2, 2, 48, 48);
                DrawGlyph48FromAtlas(surface, glyph, 2, 2, 0xFF000000, 48);
            } else {
                DrawGlyph24FromAtlas(surface, glyph, 2, 2, 0xFF000000);
            }
            // Kana (glyph 0) and shapes the sheets' font lacks: the code
            // book's shape, as the table draws them.
            if (!HasInk(surface.Bitmap))
                radtable::DrawCodeBookShape(*scene.painter(), code, square, int(square.width() * 0.9), 0xFF000000);
        }
        picture = surface.Bitmap;
    }
    w->Picture = picture;
    w->update();
    const int key = Box.keyCell();
    if (key >= 1 && key <= 9)
        SelectedPanel[key]->update();
}

QPointF TRM::compressedToTable(const QPointF& p) const
{
    const radtable::Geometry& g = Pointer.geometry;
    const int column = g.buttonColumn(p.x(), p.y());
    const int shown = g.buttonRow(p.x(), p.y());
    const int row = Compressed.tableRow(column, shown);
    const int tableColumn = Compressed.tableColumn(column, shown);
    if (row == 0 || !g.clickIsValid(int(p.x()), int(p.y())))
        return {-1, -1};
    return p + QPointF(g.cellRect(tableColumn, row).topLeft() - g.cellRect(column, shown).topLeft());
}

int TRM::CompressedBoxRows() const
{
    const double pitch = CellPitch() / Scale();
    return pitch > 0 ? int(std::nearbyint(RadicalMenu->viewport()->height() / pitch)) : 25;
}

void TRM::Compress(int Sdvig)
{
    const double pitch = CellPitch() / Scale();
    search::CompressInput in;
    in.rows = CompressedBoxRows();
    // The framed row keeps the display row it had in the view: the table's
    // scrolled view, or the compressed view, which stands at its top (Sdvig
    // then moves it to where it was clicked).
    const int scroll = CompressedMenuShown ? TableScrollBeforeCompression : RadicalMenu->verticalScrollBar()->value();
    in.top = HighlightedKanji > 0 || pitch <= 0 || CompressedMenuShown ? 0 : int(std::nearbyint(scroll / pitch));
    in.framed = Layer.FramedHighlight;
    in.framedColumn = HighlightKeyColumn;
    in.framedRow = HighlightKeyRow;
    in.sdvig = Sdvig;
    in.wholeColumn = HighlightedColumn;
    // The info cell counts only when the first information panel shows a
    // radical whose cell is lit.
    QPoint info;
    if (Pointer.RadInfoPanelCode && InfoFrameVisible) {
        const int code = Pointer.RadInfoPanelCode(0);
        const QPoint at = code > 0 ? radtable::ButtonByCode(code) : QPoint();
        if (at.x() > 0 && Layer.GMActive[at.x()][at.y()])
            info = at;
    }
    in.infoRow = info.y();
    Compressed.build(Layer.GMActive, in);
    if (Compressed.rows.empty())
        return;
    EnsureGlyphsDrawn();
    // The full table as it shows, then each lit cell copied to its display cell.
    QImage full(BackgroundLayer.size(), QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::white);
    {
        QPainter p(&full);
        p.drawImage(0, 0, BackgroundLayer);
        if (RadMenuButtonsOn)
            p.drawImage(0, 0, ButtonsLayer);
        p.drawImage(0, 0, MenuImage);
    }
    CompressedImage = BackgroundLayer.copy();
    QPainter p(&CompressedImage);
    const radtable::Geometry& g = Pointer.geometry;
    for (int d = 1; d <= Compressed.rowCount(); ++d)
        for (int c = 1; c <= radtable::ColumnCount; ++c) {
            const int row = Compressed.tableRow(c, d);
            if (row == 0)
                continue;
            p.drawImage(g.cellRect(c, d).topLeft(), full.copy(g.cellRect(Compressed.tableColumn(c, d), row)));
        }
    p.end();
    if (!CompressedMenuShown)
        TableScrollBeforeCompression = scroll;
    CompressedMenuShown = true;
    Layer.CompressEnabled = false;
    // The frames stay on their table cells (a press still maps there); the
    // packed view draws them where those cells landed.
    CompressedInfoCell = info.x() > 0 ? packedCellOf(info.x(), info.y()) : QPoint();
    CompressedRedCell = QPoint();
    if (Pointer.RedFrameVisible && HighlightKeyColumn > 0 && Compressed.V > 0)
        CompressedRedCell = QPoint(HighlightKeyColumn, Compressed.V);
    if (DigitPanelTag != HighlightedColumn) {
        DigitPanelTag = HighlightedColumn;
        DrawDigitPanels();
    }
    RadicalMenu->verticalScrollBar()->setValue(0);
    Canvas->update();
}

QPoint TRM::packedCellOf(int column, int row) const
{
    for (int d = 1; d <= Compressed.rowCount(); ++d)
        for (int c = 1; c <= radtable::ColumnCount; ++c)
            if (Compressed.tableRow(c, d) == row && Compressed.tableColumn(c, d) == column)
                return {c, d};
    return {};
}

void TRM::CompressedMenuHide()
{
    if (!CompressedMenuShown)
        return;
    CompressedMenuShown = false;
    LockedLabel->hide();
    RadicalMenu->verticalScrollBar()->setValue(TableScrollBeforeCompression);
    Canvas->update();
}

QPoint TRM::packedTableCell(int displayColumn, int displayRow) const
{
    const int row = Compressed.tableRow(displayColumn, displayRow);
    return row > 0 ? QPoint(Compressed.tableColumn(displayColumn, displayRow), row) : QPoint();
}

void TRM::DecompressTable()
{
    CompressedMenuHide();
    ResetDigitPanel();
    DigitPanel->show();
    // The frame stays on its table cell while packed; the panel may have
    // moved on meanwhile to a radical the packed view did not show, which
    // leaves the frame's row behind: then the radical's own cell.
    if (InfoFrameVisible && Pointer.RadInfoPanelCode) {
        const int code = Pointer.RadInfoPanelCode(0);
        const QPoint at = code > 0 ? radtable::ButtonByCode(code) : QPoint();
        if (at.x() > 0) {
            const int row = Layer.InfoFrameNormalTop;
            const bool sameRadical = row > 0 && radtable::ButtonByCode(radtable::CellCode(at.x(), row)) == at;
            ShowInfoFrame(at.x(), sameRadical ? row : at.y());
        }
    }
    ScrollTheMenu(Pointer.VER);
    Pointer.DrawRedFrame(Pointer.HOR, Pointer.VER);
    checkArrows();
    Canvas->update();
}

bool TRM::HighlightRadicalsForKanji(int kanji, const QList<QList<int>>& decomposition)
{
    const KanjiHighlightSteps steps = KanjiHighlightPlan(kanji, HighlightedKanji, CompressedMenuShown);
    if (steps.leaveCompressed) {
        // The info frame stays on its table cell while packed: it shows again with the table.
        CompressedMenuHide();
        HighlightedKanji = 0;
    }
    if (steps.light) {
        Layer.GrayAll();
        for (int code : KanjiRadicalCodes(decomposition)) {
            const QPoint cell = radtable::ButtonByCode(code);
            if (cell.x() > 0 && cell.y() > 0)
                Layer.G(cell.x(), cell.y());
        }
        Layer.RemoveNormalHighlighting();
        HighlightedKanji = kanji;
        Canvas->update();
    }
    if (steps.compress && !CompressedMenuShown) {
        HighlightKeyRow = 0;
        Compress();
    }
    return steps.light;
}

void TRM::ToggleLockedLabel()
{
    if (!CompressedMenuShown || !Pointer.RestoreAfterSelection)
        return;
    if (!LockedLabel->isHidden()) {
        LockedLabel->hide();
        return;
    }
    QFont f = LockedLabel->font();
    f.setPointSize(13);
    LockedLabel->setFont(f);
    LockedLabel->adjustSize();
    // Inside the visible cells, clear of the scroll bars.
    const QRect view = RadicalMenu->viewport()->geometry();
    LockedLabel->move(view.right() + 1 - LockedLabel->width() - 5, view.bottom() + 1 - LockedLabel->height() - 5);
    LockedLabel->show();
    LockedLabel->raise();
}

void TRM::canvasPress(QMouseEvent* e)
{
    if (HideSingleWord)
        HideSingleWord();
    QPointF p = e->position() * Scale();
    if (CompressedMenuShown) {
        // A cell of the packed rows stands for its cell of the table; an
        // empty place is a press on no cell, whose release ends the
        // highlighting and the packed view with it.
        Pointer.ShownRow = Pointer.geometry.buttonRow(p.x(), p.y());
        p = compressedToTable(p);
    }
    Pointer.MenuImageMouseDown(ButtonsOf(e->button()), ButtonsOf(e->buttons()), ModifiersOf(e->modifiers()), p.x(),
                               p.y());
    Canvas->update();
}

void TRM::canvasMove(QMouseEvent* e)
{
    QPointF p = e->position() * Scale();
    // An empty place of the packed rows is on no cell: the pressed cell's
    // mask and the radical hint go as they do off a cell of the table.
    if (CompressedMenuShown)
        p = compressedToTable(p);
    Pointer.MenuImageMouseMove(ButtonsOf(e->buttons()), ModifiersOf(e->modifiers()), p.x(), p.y());
    Canvas->update();
}

void TRM::canvasRelease(QMouseEvent* e)
{
    QPointF p = e->position() * Scale();
    if (CompressedMenuShown)
        p = compressedToTable(p);
    Pointer.MenuImageMouseUp(ButtonsOf(e->button()), ModifiersOf(e->modifiers()), p.x(), p.y());
    Canvas->update();
}

bool TRM::compressedShowsCell(int column, int row) const
{
    for (int c = 1; c <= search::CompressedView::DisplayColumns; ++c)
        for (int r = 1; r <= search::CompressedView::DisplayRows; ++r)
            if (Compressed.tableRow(c, r) == row && Compressed.tableColumn(c, r) == column)
                return true;
    return false;
}

void TRM::cellPress(int cell, QMouseEvent* e)
{
    // A right click on a selected radical that the compressed view leaves
    // out: back to the whole table, whose highlighting around the radical
    // then compresses it again.
    if (e->button() == Qt::RightButton && e->modifiers() == Qt::NoModifier && CompressedMenuShown && cell >= 1 &&
        cell <= 9 && SelectedCodes[cell] != 0) {
        const QPoint at = radtable::ButtonByCode(SelectedCodes[cell]);
        if (at.x() > 0 && !compressedShowsCell(at.x(), at.y())) {
            CompressedMenuHide();
            ApplyHighlightItem(QStringLiteral("hlRestore"));
            Pointer.OneClickCompressionTag = 1;
        }
    }
    Pointer.SelMouseDown(cell, ButtonsOf(e->button()), ButtonsOf(e->buttons()), ModifiersOf(e->modifiers()));
    Canvas->update();
}

void TRM::cellMove(int cell, QMouseEvent* e)
{
    if (e->buttons() == Qt::NoButton)
        return;
    // Picture coordinates: the picture lies 1 inside the cell's grey frame,
    // and the frame itself holds no radical.
    const QPointF p = e->position() - QPointF(1, 1);
    const bool onPicture = SelectedPanel[cell]->PictureVisible && p.x() >= 0 && p.x() < 18 && p.y() >= 0 && p.y() < 18;
    Pointer.SelMouseMove(cell, onPicture, ButtonsOf(e->buttons()), ModifiersOf(e->modifiers()), p.x(), p.y());
    Canvas->update();
}

bool TRM::keyMarkShownIn(int cell) const
{
    return Box.Mark != KeyMark::None && cell == Box.keyCell() && cell >= 1 && cell <= 9 && SelectedCodes[cell] == 0;
}

void TRM::cellRelease(int cell, QMouseEvent* e)
{
    // A click on the key mark switches the traditional key on or off for the search.
    if (keyMarkShownIn(cell) && e->button() == Qt::LeftButton) {
        Box.Mark = Box.Mark == KeyMark::Blue ? KeyMark::Gray : KeyMark::Blue;
        SelectedPanel[cell]->setToolTip(keyMarkHint());
        SelectedPanel[cell]->update();
        if (HideHint)
            HideHint();
        if (SearchBoxes)
            SearchBoxes->MaybeInstantSearch();
        return;
    }
    try {
        Pointer.SelMouseUp(cell, ButtonsOf(e->button()), ModifiersOf(e->modifiers()));
    } catch (const std::exception&) {
        ShowAppMessage(0, 0, QStringLiteral("Не получилось, попробуйте еще разок."),
                       QStringLiteral("Sorry, try again please."), QString());
    }
    Canvas->update();
}

QString TRM::keyMarkHint() const
{
    if (Box.Mark == KeyMark::Blue)
        return Tr3(QStringLiteral("Поиск по традиционным ключам"), QStringLiteral("Search by traditional keys"),
                   QStringLiteral("Cerca con i criteri tradizionali"));
    return Tr3(QStringLiteral("Поиск по традиционным ключам<br>(не активирован)"),
               QStringLiteral("Search by traditional keys<br>(not activated)"),
               QStringLiteral("Cerca con i criteri tradizionali<br>(non attivato)"));
}

void TRM::cellEnter(int cell)
{
    // Over the key mark its own hint; elsewhere the radical's.
    if (cell >= 1 && cell <= 9)
        SelectedPanel[cell]->setToolTip(keyMarkShownIn(cell) ? keyMarkHint() : QString());
    const int code = cell >= 1 && cell <= 9 ? SelectedCodes[cell] : 0;
    if (code == 0) {
        if (HideHint)
            HideHint();
        return;
    }
    const QPoint at = radtable::ButtonByCode(code);
    const QString info = at.x() > 0 ? RadicalTableInfo[at.x()][at.y()] : CodeBookInfoString(code);
    const SelectedCellWidget* w = SelectedPanel[cell];
    if (ShowSelectedRadicalHint)
        ShowSelectedRadicalHint(code, SelectedStrokes[cell], info, w->mapToGlobal(QPoint(-5, w->height() + 5)));
}
