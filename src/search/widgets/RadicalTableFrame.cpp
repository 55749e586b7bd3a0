#include "search/widgets/RadicalTableFrame.h"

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
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <cstring>
#include <exception>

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

double Scale() { return WorkScale > 0 ? WorkScale : 1.0; }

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

// A display colour, or its default while the colours are not set yet (a
// fully transparent value would draw nothing).
QRgb ColourOrDefault(int index)
{
    const QRgb c = DisplayFontsAndColors.Colors[index];
    return qAlpha(c) == 0 ? DisplayColorDefault(index) : c;
}

}  // namespace

// Canvas ----------------------------------------------------------------------

RadicalTableCanvas::RadicalTableCanvas(TRM* frame) : QWidget(nullptr), m_frame(frame)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RadicalTableCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double s = 1.0 / Scale();
    p.scale(s, s);
    TRM& f = *m_frame;
    if (f.CompressedMenuShown) {
        p.drawImage(0, 0, f.CompressedImage);
        return;
    }
    p.drawImage(0, 0, f.BackgroundLayer);
    if (f.RadMenuButtonsOn)
        p.drawImage(0, 0, f.ButtonsLayer);
    // The glyph layers stand one margin right of and below the origin of the
    // button layers; every cell position already includes that margin.
    p.drawImage(0, 0, f.MenuImage);
    if (f.Layer.HighlightedVisible && !f.Layer.HighlightedImage.isNull())
        p.drawImage(0, 0, f.Layer.HighlightedImage);
    const RadicalTablePointer& ptr = f.Pointer;
    if (ptr.RedFrameVisible) {
        p.setPen(QPen(QColor(Qt::red), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(ptr.RedFrame).adjusted(1, 1, -1, -1));
    }
    if (f.InfoFrameVisible) {
        const QRect cell = ptr.geometry.cellRect(f.InfoFrameCell.x(), f.InfoFrameCell.y());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x80, 0, 0, 102));
        p.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
        p.setPen(QPen(QColor(0xFFB22222u), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
        if (ptr.RedFrameVisible && ptr.RedFrame == cell) {
            p.setPen(QPen(QColor(Qt::red), 2));
            p.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
        }
    }
    if (ptr.MaskVisible) {
        p.setPen(QPen(QColor(0xFFFFD700u), 2));
        p.setBrush(QColor(0, 0, 0, 102));
        p.drawRect(QRectF(ptr.Mask).adjusted(1, 1, -1, -1));
    }
}

void RadicalTableCanvas::mousePressEvent(QMouseEvent* e) { m_frame->canvasPress(e); }
void RadicalTableCanvas::mouseMoveEvent(QMouseEvent* e) { m_frame->canvasMove(e); }
void RadicalTableCanvas::mouseReleaseEvent(QMouseEvent* e) { m_frame->canvasRelease(e); }
void RadicalTableCanvas::leaveEvent(QEvent*)
{
    if (m_frame->HideHint)
        m_frame->HideHint();
}

// "Selected" cell ---------------------------------------------------------------

SelectedCellWidget::SelectedCellWidget(TRM* frame, int index) : QWidget(nullptr), Tag(index), m_frame(frame)
{
    setMouseTracking(true);
    setFixedSize(20, 20);
}

void SelectedCellWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(ImageClearColor));
    p.setPen(QColor(0xFF808080u));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (PictureVisible && !Picture.isNull())
        p.drawImage(1, 1, Picture);
    // The traditional-key mark over the key cell: grey as an option, blue
    // as the default (drawn here in place of the key pictures).
    const SelectedCellsBox& box = m_frame->Box;
    if (box.Mark != KeyMark::None && Tag == box.keyCell() && SelectedCodes[Tag] == 0) {
        const QColor c = box.Mark == KeyMark::Blue ? QColor(0xFF4169E1u) : QColor(0xFF909090u);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        const double s = width();
        p.drawEllipse(QPointF(s * 0.35, s * 0.35), s * 0.16, s * 0.16);
        p.drawLine(QPointF(s * 0.46, s * 0.46), QPointF(s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.68, s * 0.68), QPointF(s * 0.58, s * 0.78));
    }
}

void SelectedCellWidget::mousePressEvent(QMouseEvent* e) { m_frame->cellPress(Tag, e); }
void SelectedCellWidget::mouseMoveEvent(QMouseEvent* e) { m_frame->cellMove(Tag, e); }
void SelectedCellWidget::mouseReleaseEvent(QMouseEvent* e) { m_frame->cellRelease(Tag, e); }
void SelectedCellWidget::enterEvent(QEnterEvent*) { m_frame->cellEnter(Tag); }
void SelectedCellWidget::leaveEvent(QEvent*)
{
    if (m_frame->HideHint)
        m_frame->HideHint();
}

// Frame -------------------------------------------------------------------------

TRM::TRM(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RM"));
    DigitPanel = new QLabel(this);
    DigitPanel->setObjectName(QStringLiteral("DigitPanel"));
    BottomDigitPanel = new QLabel(this);
    BottomDigitPanel->setObjectName(QStringLiteral("BottomDigitPanel"));
    RadicalMenu = new QScrollArea(this);
    RadicalMenu->setObjectName(QStringLiteral("RadicalMenu"));
    RadicalMenu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RadicalMenu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RadicalMenu->setFrameShape(QFrame::NoFrame);
    Canvas = new RadicalTableCanvas(this);
    RadicalMenu->setWidget(Canvas);
    RadicalMenu->installEventFilter(this);
    SelectedGroupBox = new QGroupBox(this);
    SelectedGroupBox->setObjectName(QStringLiteral("SelectedGroupBox"));
    for (int i = 1; i <= 9; ++i) {
        SelectedPanel[i] = new SelectedCellWidget(this, i);
        SelectedPanel[i]->setParent(SelectedGroupBox);
    }

    // The element pictures take their shapes from the code book once.
    static const bool shapesFilled = [] {
        for (int n = FirstElementGlyph; n <= LastElementGlyph; ++n)
            if (!ElementGlyphShape(n).isEmpty())
                return true;
        FillElementGlyphShapes(ShippedCodeBook());
        return true;
    }();
    Q_UNUSED(shapesFilled);

    Pointer.SelectedCellChanged = [this](int cell) { drawSelectedCell(cell); };
    Pointer.ScrollTheMenu = [this](int row) { ScrollTheMenu(row); };
    Pointer.ShowRadicalHint = [this](int code, int strokes, const QString& info, double x, double y) {
        if (ShowRadicalHint)
            ShowRadicalHint(code, strokes, info, Canvas->mapToGlobal(QPoint(int(x / Scale()), int(y / Scale()))));
    };
    Pointer.HideHint = [this] {
        if (HideHint)
            HideHint();
    };
    Pointer.RadInfoStringByCode = [](int code) {
        // The pad's radical: its glyph number, then its info string.
        return CodeBookInfoString(code);
    };
    Pointer.ShowInfoFrame = [this](int column, int row) { ShowInfoFrame(column, row); };
    Layer.ResetDigitPanel = [this] { ResetDigitPanel(); };
    Layer.HideRedFrame = [this] { Pointer.HideRedFrame(); };
    Layer.OneClickCompression = [this] { return Pointer.OneClickCompression; };
    Layer.Compress = [this] { Compress(); };
    Layer.CompressedShown = [this] { return CompressedMenuShown; };
    Layer.LeaveCompressedView = [this] { CompressedMenuHide(); };
    SwitchLanguage();
    // The layers are drawn by SetRadicalButtonSize, or at the first show.
    m_buttonSize = (RadicalButtonSize == 24 || RadicalButtonSize == 48) ? RadicalButtonSize : 16;
    Pointer.geometry = radtable::Geometry(radtable::CellPitchFor(m_buttonSize));
    Layer.geometry = Pointer.geometry;
    layoutSelectedCells();
}

void TRM::SwitchLanguage()
{
    SelectedGroupBox->setTitle(
        Tr3(QStringLiteral("Выбраны"), QStringLiteral("Selected"), QStringLiteral("Selezionato")));
}

void TRM::showEvent(QShowEvent* e)
{
    if (!m_drawn)
        SetRadicalButtonSize(m_buttonSize);
    QFrame::showEvent(e);
}

TRM::~TRM() = default;

void TRM::InitializePrivateVariables()
{
    Pointer.HOR = 25;
    Pointer.VER = 0;
    Pointer.ClickWasRight = Pointer.ClickWasMid = false;
    Pointer.ShiftedClick = Pointer.AltedClick = Pointer.ControlledClick = false;
    Pointer.RadicalClicked = Pointer.InfoFrameClicked = Pointer.ClickedInSelectionBox = false;
    Pointer.ShouldBlackAll = Pointer.FrameIsMovedBack = false;
    Layer.FramedHighlight = false;
    for (auto& column : Layer.GMActive)
        for (bool& lit : column)
            lit = false;
    DigitPanelTag = 0;
}

void TRM::FillInfo(db::Connection* conn)
{
    if (conn && conn->connected() && conn->tableExists(QStringLiteral("Elements"))) {
        TRadInfoStrings source(*conn);
        FillRadicalCodeTables([&source](int code, int& StrN) { return source.RadInfoStringByCode(code, StrN); });
    } else {
        FillRadicalCodeTables({});
    }
    // The composition of the loaded Elements rows joins the related radicals.
    radtable::RebuildRelatedRadicals(RadicalArrayRowCount() > 0 || StructureArrayRowCount() > 0);
    if (m_drawn)
        DrawTable();
}

void TRM::SetRadicalButtonSize(int size)
{
    m_buttonSize = (size == 24 || size == 48) ? size : 16;
    const radtable::Geometry g(radtable::CellPitchFor(m_buttonSize));
    Pointer.geometry = g;
    Layer.geometry = g;
    if (RadicalTableInfo[1][1].isEmpty())
        FillRadicalCodeTables({});
    DrawTable();
    layoutSelectedCells();
    refresh();
}

void TRM::DrawTable()
{
    m_drawn = true;
    const radtable::Geometry& g = Pointer.geometry;
    BackgroundLayer = radtable::DrawBackgroundLayer(
        g, ColourOrDefault(RadMenuButtonsOn ? dcRadMenuBackgroundColor : dcRadMenuNoButtonsBackgroundColor));
    ButtonsLayer = radtable::DrawRadicalButtons(g, ColourOrDefault(dcRadMenuButtonColor));
    MenuImage = radtable::NewTableLayer(g);
    const QRgb radColour = ColourOrDefault(dcRadMenuRadColor);
    m_blankCells = radtable::DrawAllGlyphs(MenuImage, g, m_buttonSize, radColour);
    const QRgb ground = ColourOrDefault(RadMenuButtonsOn ? dcRadMenuButtonColor : dcRadMenuNoButtonsBackgroundColor);
    Layer.AllHighlightedImage =
        radtable::CreateGrayMasks(MenuImage, radColour, ColourOrDefault(dcRadMenuHLRadColor), ground);
    if (TableHighlighted) {
        // Redo the lit cells on the new mask.
        bool lit[radtable::ColumnCount + 1][radtable::RowCount + 1];
        std::memcpy(lit, Layer.GMActive, sizeof(lit));
        Layer.HighlightedImage = QImage();
        Layer.GrayAll();
        for (int c = 1; c <= radtable::ColumnCount; ++c)
            for (int r = 1; r <= radtable::RowCount; ++r)
                if (lit[c][r])
                    Layer.G(c, r);
        Layer.SceneOpen = false;
    } else {
        Layer.HighlightedImage = QImage();
    }
    const QSize logical(int(std::nearbyint(g.tableSize().width() / Scale())),
                        int(std::nearbyint((g.tableSize().height() + radtable::TableMargin) / Scale())));
    Canvas->setFixedSize(logical);
    DrawDigitPanels();
    // The packed view is made of the table's pictures: made again from the new ones.
    if (CompressedMenuShown)
        Compress();
}

void TRM::DrawDigitPanels()
{
    // As wide as the scroll box less 2 (the table's width before it is placed).
    const int box = RadicalMenu->width() >= 50 ? RadicalMenu->width() : PreferredWidth();
    const int width = std::max(1, int(std::nearbyint((box - 2) * Scale())));
    QPixmap strip = QPixmap::fromImage(radtable::DrawDigitPanel(Pointer.geometry, m_buttonSize, width, DigitPanelTag));
    strip.setDevicePixelRatio(Scale());
    DigitPanel->setPixmap(strip);
    BottomDigitPanel->setPixmap(strip);
}

void TRM::ResetDigitPanel()
{
    if (DigitPanelTag <= 0)
        return;
    DigitPanelTag = 0;
    DrawDigitPanels();
}

int TRM::PreferredWidth() const
{
    return Canvas->width() + RadicalMenu->verticalScrollBar()->sizeHint().width() + 2;
}

void TRM::layoutSelectedCells()
{
    const bool small = Box.smallCells();
    const int picture = small ? 18 : (m_buttonSize == 48 ? 52 : 28);
    const int frame = picture + 2;
    const int n = Box.cellCount();
    const int perRow = n > 4 ? (n + 1) / 2 : n;
    for (int i = 1; i <= 9; ++i) {
        SelectedCellWidget* w = SelectedPanel[i];
        w->PictureSize = picture;
        w->setFixedSize(frame, frame);
        const int k = i - 1;
        w->move(9 + (k % perRow) * (frame + 4), 16 + (k / perRow) * (frame + 4));
        w->setVisible(i <= n);
    }
    const int rows = (n + perRow - 1) / perRow;
    SelectedGroupBox->setFixedSize(9 * 2 + perRow * (frame + 4), 16 + rows * (frame + 4) + 4);
}

void TRM::SetSelectedCellsLayout(int tag)
{
    Box.setLayout(tag);
    for (int i = 1; i <= 9; ++i)
        drawSelectedCell(i);
    layoutSelectedCells();
    refresh();
}

void TRM::ClearSelectedCells()
{
    Box.clearAll();
    for (int i = 1; i <= 9; ++i)
        drawSelectedCell(i);
}

void TRM::RedrawSelectedCells()
{
    for (int i = 1; i <= 9; ++i)
        drawSelectedCell(i);
}

void TRM::refresh()
{
    if (AutoLayout) {
        // The scroll box stands below the top strip: at 16, or 24 for the
        // taller strip of the largest glyphs; the "Selected" cells below.
        const int top = radtable::DigitPanelHeight(m_buttonSize) == 22 ? 24 : 16;
        const int strip = radtable::DigitPanelHeight(m_buttonSize);
        const int boxHeight = std::max(100, height() - top - strip - SelectedGroupBox->height() - 8);
        RadicalMenu->setGeometry(0, top, PreferredWidth(), boxHeight);
        SelectedGroupBox->move(0, top + boxHeight + strip + 4);
    }
    placeDigitPanels();
    Canvas->update();
}

void TRM::placeDigitPanels()
{
    // The strips follow the scroll box: the top one ends 2 above it, the
    // bottom one starts at its bottom edge.
    DigitPanel->adjustSize();
    BottomDigitPanel->adjustSize();
    const QRect box = RadicalMenu->geometry();
    DigitPanel->move(box.x() + 1, box.y() - DigitPanel->height() - 2);
    BottomDigitPanel->move(box.x() + 1, box.bottom() + 1);
}

bool TRM::eventFilter(QObject* watched, QEvent* e)
{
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
    const int topRow = int(bar->value() * Scale()) / p + 1;
    if (V >= topRow + 2 && V <= topRow + 27)
        return;
    const int row = V <= 25 ? 1 : (V <= 50 ? 26 : 51);
    bar->setValue(int(std::nearbyint((row - 1) * p / Scale())));
}

void TRM::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    refresh();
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
        bar->setValue(bar->maximum() - bar->value() > page ? bar->value() + page : bar->maximum());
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
                scene.painter()->drawImage(QPoint(0, 0), MenuImage,
                                           QRect(cellRect.left() + 1, cellRect.top(), 18, 18));
            } else if (Box.smallCells()) {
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
    if (row == 0 || !g.clickIsValid(int(p.x()), int(p.y())))
        return {-1, -1};
    return p + QPointF(g.cellRect(column, row).topLeft() - g.cellRect(column, shown).topLeft());
}

void TRM::Compress()
{
    Compressed.build(Layer.GMActive);
    if (Compressed.rowCount() == 0)
        return;
    // The full table as it shows, then each lit cell moved to its packed row.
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
            const QRect from = g.cellRect(c, row);
            p.drawImage(g.cellRect(c, d).topLeft(), full.copy(from));
        }
    p.end();
    if (!CompressedMenuShown)
        TableScrollBeforeCompression = RadicalMenu->verticalScrollBar()->value();
    CompressedMenuShown = true;
    Pointer.HideRedFrame();
    RadicalMenu->verticalScrollBar()->setValue(0);
    Canvas->update();
}

void TRM::CompressedMenuHide()
{
    if (!CompressedMenuShown)
        return;
    CompressedMenuShown = false;
    RadicalMenu->verticalScrollBar()->setValue(TableScrollBeforeCompression);
    Canvas->update();
}

void TRM::canvasPress(QMouseEvent* e)
{
    QPointF p = e->position() * Scale();
    if (CompressedMenuShown) {
        // A cell of the packed rows stands for its cell of the table.
        p = compressedToTable(p);
        if (p.x() < 0)
            return;
    }
    Pointer.MenuImageMouseDown(ButtonsOf(e->button()), ButtonsOf(e->buttons()), ModifiersOf(e->modifiers()), p.x(),
                               p.y());
    Canvas->update();
}

void TRM::canvasMove(QMouseEvent* e)
{
    QPointF p = e->position() * Scale();
    if (CompressedMenuShown) {
        p = compressedToTable(p);
        if (p.x() < 0)
            return;
    }
    Pointer.MenuImageMouseMove(ButtonsOf(e->buttons()), ModifiersOf(e->modifiers()), p.x(), p.y());
    Canvas->update();
}

void TRM::canvasRelease(QMouseEvent* e)
{
    QPointF p = e->position() * Scale();
    if (CompressedMenuShown) {
        p = compressedToTable(p);
        if (p.x() < 0)
            return;
    }
    Pointer.MenuImageMouseUp(ButtonsOf(e->button()), ModifiersOf(e->modifiers()), p.x(), p.y());
    Canvas->update();
}

void TRM::cellPress(int cell, QMouseEvent* e)
{
    Pointer.SelMouseDown(cell, ButtonsOf(e->button()), ButtonsOf(e->buttons()), ModifiersOf(e->modifiers()));
    Canvas->update();
}

void TRM::cellMove(int cell, QMouseEvent* e)
{
    if (e->buttons() == Qt::NoButton)
        return;
    const QPointF p = e->position() - QPointF(1, 1);
    Pointer.SelMouseMove(cell, true, ButtonsOf(e->buttons()), ModifiersOf(e->modifiers()), p.x(), p.y());
    Canvas->update();
}

void TRM::cellRelease(int cell, QMouseEvent* e)
{
    try {
        Pointer.SelMouseUp(cell, ButtonsOf(e->button()), ModifiersOf(e->modifiers()));
    } catch (const std::exception&) {
        ShowAppMessage(0, 0, QStringLiteral("Не получилось, попробуйте еще разок."),
                       QStringLiteral("Sorry, try again please."), QString());
    }
    Canvas->update();
}

void TRM::cellEnter(int cell)
{
    const int code = cell >= 1 && cell <= 9 ? SelectedCodes[cell] : 0;
    if (code == 0) {
        if (HideHint)
            HideHint();
        return;
    }
    const QPoint at = radtable::ButtonByCode(code);
    const QString info = at.x() > 0 ? RadicalTableInfo[at.x()][at.y()] : CodeBookInfoString(code);
    const SelectedCellWidget* w = SelectedPanel[cell];
    if (ShowRadicalHint)
        ShowRadicalHint(code, SelectedStrokes[cell], info, w->mapToGlobal(QPoint(-5, w->height() + 5)));
}
