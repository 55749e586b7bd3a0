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

void RadicalTableCanvas::paintEvent(QPaintEvent* e)
{
    TRM& f = *m_frame;
    // The lines the painted area shows (table pixels).
    const int top = int(std::floor(e->rect().top() * Scale()));
    const int bottom = int(std::ceil((e->rect().bottom() + 1) * Scale())) + 1;
    QPainter p(this);
    const double s = 1.0 / Scale();
    p.scale(s, s);
    if (f.CompressedMenuShown) {
        p.drawImage(0, 0, f.CompressedImage);
        const radtable::Geometry& g = f.Pointer.geometry;
        if (f.CompressedInfoCell.x() > 0) {
            const QRectF cell = QRectF(g.cellRect(f.CompressedInfoCell.x(), f.CompressedInfoCell.y())).adjusted(1, 1, -1, -1);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x80, 0, 0, 102));
            p.drawRect(cell);
            p.setPen(QPen(QColor(0xFFB22222u), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell);
        }
        if (f.CompressedRedCell.x() > 0) {
            p.setPen(QPen(QColor(Qt::red), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(g.cellRect(f.CompressedRedCell.x(), f.CompressedRedCell.y())).adjusted(1, 1, -1, -1));
        }
        return;
    }
    // The ground is one colour: filled here, not read from its layer.
    p.fillRect(QRect(QPoint(0, 0), f.BackgroundLayer.size()), QColor::fromRgba(f.m_backgroundColour));
    if (f.RadMenuButtonsOn)
        f.PaintButtonFaces(p, top, bottom);
    // The glyph layers stand one margin right of and below the origin of the
    // button layers; every cell position already includes that margin.
    f.PaintGlyphs(p, top, bottom);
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
// The second press of a double-click is no new press (QWidget would replay
// it as one): the radical was chosen by the first click, once.
void RadicalTableCanvas::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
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
void SelectedCellWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    m_frame->cellRelease(Tag, e);
}
// As on the table: a double-click takes the radical out once; its second
// release would put it back.
void SelectedCellWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    m_afterDoubleClick = true;
    e->accept();
}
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
    DigitPanel->installEventFilter(this);
    BottomDigitPanel->installEventFilter(this);
    RadicalMenu = new QScrollArea(this);
    RadicalMenu->setObjectName(QStringLiteral("RadicalMenu"));
    RadicalMenu->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);  // a side column narrower than the table scrolls it
    RadicalMenu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RadicalMenu->setFrameShape(QFrame::NoFrame);
    Canvas = new RadicalTableCanvas(this);
    RadicalMenu->setWidget(Canvas);
    RadicalMenu->installEventFilter(this);
    RadicalMenu->viewport()->installEventFilter(this);
    LockedLabel = new QLabel(QStringLiteral("Locked"), RadicalMenu);
    LockedLabel->setObjectName(QStringLiteral("LockedLabel"));
    LockedLabel->hide();
    SelectedGroupBox = new QGroupBox(this);
    SelectedGroupBox->setObjectName(QStringLiteral("SelectedGroupBox"));
    for (int i = 1; i <= 9; ++i) {
        SelectedPanel[i] = new SelectedCellWidget(this, i);
        SelectedPanel[i]->setParent(SelectedGroupBox);
    }
    buildWindowControls();

    // The element pictures take their shapes from the code book once.
    static const bool shapesFilled = [] {
        for (int n = FirstElementGlyph; n <= LastElementGlyph; ++n)
            if (!ElementGlyphShape(n).isEmpty())
                return true;
        FillElementGlyphShapes(ElementPictureShapes());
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
    Pointer.RadInfoStringByCode = [](int code) { return CodeBookInfoString(code); };
    Pointer.ShowInfoFrame = [this](int column, int row) { ShowInfoFrame(column, row); };
    Layer.ResetDigitPanel = [this] { ResetDigitPanel(); };
    // The page arrows follow the table's scroll position after a highlight.
    Layer.ModifyArrows = [this] { checkArrows(); };
    Pointer.CheckArrows = [this] { checkArrows(); };
    Pointer.LockedLabelShown = [this] { return !LockedLabel->isHidden(); };
    Layer.HideRedFrame = [this] { Pointer.HideRedFrame(); };
    Layer.OneClickCompression = [this] { return Pointer.OneClickCompression; };
    Layer.Compress = [this] { Compress(); };
    Pointer.CompressAt = [this](int sdvig) { Compress(sdvig); };
    Layer.MaskNeeded = [this] { EnsureGlyphsDrawn(); };
    Layer.CompressedShown = [this] { return CompressedMenuShown; };
    Layer.LeaveCompressedView = [this] { CompressedMenuHide(); };
    Pointer.DecompressTable = [this] { DecompressTable(); };
    Layer.EnableListItems = [this] {
        for (const search::HighlightMenuItem& item : search::HighlightMenuItems())
            if (item.kind == search::HighlightItemKind::FixedList || item.kind == search::HighlightItemKind::Computed)
                HighlightItems[QString::fromLatin1(item.name)]->setEnabled(true);
    };
    // "Info about a radical" that came with a structure list ends with that
    // list's highlighting; chosen by the user, it stays.
    Layer.LeaveRadicalInfoMode = [this] {
        if (!ForcedRadInfoMode() && ModeItems[size_t(RadicalTableMode::RadicalInfo)]->isChecked())
            ModeSwitch(RadicalTableMode::Selection);
    };
    SwitchLanguage();
    // The layers are drawn by SetRadicalButtonSize, or at the first show.
    setButtonGeometry(RadicalButtonSize);
    layoutSelectedCells();
}

void TRM::SwitchLanguage()
{
    SelectedGroupBox->setTitle(
        Tr3(QStringLiteral("Выбраны"), QStringLiteral("Selected"), QStringLiteral("Selezionato")));
    SwitchMenuLanguage();
}

void TRM::showEvent(QShowEvent* e)
{
    if (!m_drawn)
        SetRadicalButtonSize(m_buttonSize);
    else
        refresh();  // laid out while hidden, the column is fitted only now that it shows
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
        // Made only for what the early read left: its statement costs a schema read.
        std::optional<TRadInfoStrings> source;
        const RadInfoProvider provider = [&source, conn](int code, int& StrN) {
            if (!source) source.emplace(*conn);
            return source->RadInfoStringByCode(code, StrN);
        };
        if (!FillRadicalCodeTablesEarly(*conn, provider)) {
            // One read for the whole table: outside a transaction each of the
            // cells' lookups would take and drop the file's lock on its own.
            std::optional<db::Transaction> read;
            if (!conn->inTransaction()) read.emplace(*conn);
            FillRadicalCodeTables(provider);
            if (read) read->commit();
        }
    } else {
        DropRadicalInfoEarly();
        FillRadicalCodeTables({});
    }
    if (m_drawn)
        DrawTable();
}

void TRM::setButtonGeometry(int size)
{
    m_buttonSize = (size == 24 || size == 48) ? size : 16;
    const radtable::Geometry g(radtable::CellPitchFor(m_buttonSize));
    Pointer.geometry = g;
    Layer.geometry = g;
}

void TRM::TakeButtonSize(int size)
{
    setButtonGeometry(size);
    sizeCanvas();
    refresh();
}

void TRM::SetRadicalButtonSize(int size)
{
    setButtonGeometry(size);
    if (RadicalTableInfo[1][1].isEmpty())
        FillRadicalCodeTables({});
    DrawTable();
    // The "Selected" choices of this size; a low window may offer the small
    // ones again when the column is fitted below.
    SmallChoicesOffered = false;
    offerSelectedChoices();
    SwitchMenuLanguage();
    // A choice this size does not offer gives way to one it does (the cells
    // emptied, as by the menu); another keeps its radicals, drawn anew at
    // the new size.
    const int tag = search::SelectedTagForButtonSize(m_buttonSize, Box.LayoutTag);
    if (tag != Box.LayoutTag) {
        SelectedCellsMenuClick(tag);
    } else {
        refresh();
        RedrawSelectedCells();
    }
    // The "Locked" label follows the glyph size: small and near the corner
    // with the 16-pixel glyphs, larger otherwise (in the box as laid out).
    QFont f = LockedLabel->font();
    f.setPointSize(m_buttonSize == 16 ? 7 : 10);
    LockedLabel->setFont(f);
    LockedLabel->adjustSize();
    const QSize table = LockedLabel->parentWidget()->size();
    if (m_buttonSize == 16)
        LockedLabel->move(table.width() - LockedLabel->width() - 28, table.height() - 17);
    else
        LockedLabel->move(table.width() - LockedLabel->width() - 26, table.height() - 23);
}

void TRM::DrawTable()
{
    m_drawn = true;
    const radtable::Geometry& g = Pointer.geometry;
    // The layers are filled row by row with their cells (EnsureLinesDrawn):
    // lines never drawn are never touched.
    const QSize withMargin(g.tableSize().width(), g.tableSize().height() + radtable::TableMargin);
    BackgroundLayer = QImage(withMargin, QImage::Format_ARGB32);
    // Made with the whole table only; until then a paint draws the faces it shows.
    ButtonsLayer = QImage();
    // Made with the whole table only, as the faces' layer.
    MenuImage = QImage();
    // The grey mask, made with the whole table.
    Layer.AllHighlightedImage = QImage(g.tableSize(), QImage::Format_ARGB32);
    m_backgroundColour =
        ColourOrDefault(RadMenuButtonsOn ? dcRadMenuBackgroundColor : dcRadMenuNoButtonsBackgroundColor);
    m_faceColour = ColourOrDefault(dcRadMenuButtonColor);
    m_blankCells = 0;
    m_fontCells.clear();
    m_rowsDrawn.assign(size_t(g.tableSize().height() / g.pitch()), false);
    m_maskMade = false;
    // Lazy only while nothing is lit or packed: those read the whole mask.
    const bool lazy = m_shownRowsFirst && !TableHighlighted && !CompressedMenuShown;
    m_shownRowsFirst = false;
    if (!lazy)
        EnsureGlyphsDrawn();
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
    sizeCanvas();
    DrawDigitPanels();
    // The packed view is made of the table's pictures: made again from the new ones.
    if (CompressedMenuShown)
        Compress();
}

void TRM::sizeCanvas()
{
    const radtable::Geometry& g = Pointer.geometry;
    Canvas->setFixedSize(int(std::nearbyint(g.tableSize().width() / Scale())),
                         int(std::nearbyint((g.tableSize().height() + radtable::TableMargin) / Scale())));
}

bool TRM::AllGlyphsDrawn() const
{
    return !m_rowsDrawn.empty() && std::find(m_rowsDrawn.begin(), m_rowsDrawn.end(), false) == m_rowsDrawn.end();
}

void TRM::EnsureLinesDrawn(int top, int bottom)
{
    if (!m_drawn)
        return;
    // Display row k holds the cells whose top is line k * pitch + 1.
    const int p = Pointer.geometry.pitch();
    const int first = std::max(0, (top - 1) / p);
    const int last = std::min(int(m_rowsDrawn.size()) - 1, (bottom - 2) / p);
    bool drawn = false;
    for (int k = first; k <= last; ++k)
        if (!m_rowsDrawn[size_t(k)])
            m_rowsDrawn[size_t(k)] = drawn = true;
    // The cells of the first rows drawn are what the next start shows:
    // written now; later ones wait for the program's end (or for many more).
    if (drawn && !m_firstRowsSaved) {
        m_firstRowsSaved = true;
        SaveGlyphSheetCaches();
    }
}

void TRM::EnsureGlyphsDrawn()
{
    // The glyph layer, the grey mask (read only by a highlighting) and the
    // ground's layer (read only by the packed view) need the whole table:
    // made once.
    if (!m_drawn || m_maskMade)
        return;
    m_maskMade = true;
    const radtable::Geometry& g = Pointer.geometry;
    MenuImage = QImage(g.tableSize(), QImage::Format_ARGB32);
    MenuImage.fill(0);
    m_blankCells = radtable::DrawAllGlyphs(MenuImage, g, m_buttonSize, ColourOrDefault(dcRadMenuRadColor));
    EnsureLinesDrawn(0, BackgroundLayer.height());
    radtable::FillLines(BackgroundLayer, 0, BackgroundLayer.height(), m_backgroundColour);
    ButtonsLayer = QImage(BackgroundLayer.size(), QImage::Format_ARGB32);
    ButtonsLayer.fill(WhiteReplacementColor);
    radtable::DrawRadicalButtons(ButtonsLayer, Pointer.geometry, m_faceColour, radtable::TableMargin,
                                 int(m_rowsDrawn.size()) * Pointer.geometry.pitch() + radtable::TableMargin);
    const QRgb ground =
        ColourOrDefault(RadMenuButtonsOn ? dcRadMenuButtonColor : dcRadMenuNoButtonsBackgroundColor);
    // Every pixel of the mask is written: it has the table's size.
    radtable::UpdateGrayMasks(Layer.AllHighlightedImage, MenuImage, 0, MenuImage.height(),
                              ColourOrDefault(dcRadMenuRadColor), ColourOrDefault(dcRadMenuHLRadColor), ground);
}

namespace {

// A paint without the whole table's layers draws in bands of a few rows.
constexpr int BandRows = 4;

// The bands over table lines [top, bottom), up to `limit`, as (first line,
// line count): a few lines beyond the painted ones, so that a scaled band's
// edges fall outside the painted area.
template <class Draw>
void ForEachBand(int top, int bottom, int limit, int pitch, Draw draw)
{
    const int extra = int(std::ceil(Scale())) + 2;
    const int from = std::max(0, top - extra);
    const int to = std::min(limit, bottom + extra);
    for (int y = from; y < to; y += BandRows * pitch)
        draw(y, std::min(BandRows * pitch, to - y));
}

}  // namespace

// Without the whole table's layer, the faces of lines [top, bottom) are
// drawn in bands of a few rows: a layer kept for them would hold every row
// ever shown for the rest of the run.
void TRM::PaintButtonFaces(QPainter& p, int top, int bottom) const
{
    if (!ButtonsLayer.isNull()) {
        p.drawImage(0, 0, ButtonsLayer);
        return;
    }
    const radtable::Geometry& g = Pointer.geometry;
    QImage band(BackgroundLayer.width(), BandRows * g.pitch(), QImage::Format_ARGB32);
    ForEachBand(top, bottom, BackgroundLayer.height(), g.pitch(), [&](int y, int lines) {
        band.fill(WhiteReplacementColor);
        // Cells that start a row above the band reach into it.
        radtable::DrawRadicalButtons(band, g, m_faceColour, y - g.pitch(), y + band.height(), y);
        p.drawImage(QRectF(0, y, band.width(), lines), band, QRectF(0, 0, band.width(), lines));
    });
}

QImage TRM::GlyphLines(int top, int bottom)
{
    const radtable::Geometry& g = Pointer.geometry;
    const int p = g.pitch();
    const int imageTop = top - p;
    const QRgb colour = ColourOrDefault(dcRadMenuRadColor);
    const auto key = [](int c, int r) { return c * 1000 + r; };
    // Every cell that reaches into the lines is drawn whole (a cell starts
    // at most a row above them), so that an empty one is told by all its pixels.
    QImage lines(g.tableSize().width(), bottom - top + 2 * p, QImage::Format_ARGB32);
    lines.fill(0);
    std::vector<QPoint> fromFont;
    radtable::DrawAllGlyphs(
        lines, g, m_buttonSize, colour, imageTop, bottom, imageTop,
        [&](int c, int r) { return m_fontCells.count(key(c, r)) > 0; }, &fromFont);
    // A cell the font drew is mostly one the sheets' files keep from now on;
    // drawn once more alone, it keeps its own picture when that needs the font
    // too (a fallback font's glyph, a code book shape, no kept files).
    for (const QPoint& cell : fromFont) {
        const int y = g.buttonY(cell.x(), cell.y(), 0);
        QImage alone(lines.width(), p, QImage::Format_ARGB32);
        alone.fill(0);
        std::vector<QPoint> again;
        radtable::DrawAllGlyphs(
            alone, g, m_buttonSize, colour, y, y + 1, y,
            [&cell](int c, int r) { return c != cell.x() || r != cell.y(); }, &again);
        if (!again.empty())
            m_fontCells[key(cell.x(), cell.y())] = alone.copy(g.buttonX(cell.x(), cell.y()), 0, p, p);
    }
    // Cells that keep their own picture: its inked pixels copied in as drawn
    // (cells of the last rows stand closer than a column's pitch).
    for (const auto& [k, picture] : m_fontCells) {
        const int c = k / 1000, r = k % 1000;
        const int y = g.buttonY(c, r, 0);
        if (y < imageTop || y >= bottom)
            continue;
        const int x = g.buttonX(c, r);
        const int from = std::max(0, -x), to = std::min(picture.width(), lines.width() - x);
        for (int line = 0; line < picture.height() && y - imageTop + line < lines.height(); ++line) {
            const auto* src = reinterpret_cast<const QRgb*>(picture.constScanLine(line));
            auto* dst = reinterpret_cast<QRgb*>(lines.scanLine(y - imageTop + line)) + x;
            for (int i = from; i < to; ++i)
                if (src[i] != 0)
                    dst[i] = src[i];
        }
    }
    return lines;
}

// Without the whole table's layer, the glyphs of lines [top, bottom) are
// drawn in bands of a few rows, from the sheets' kept cells: a layer kept
// for them would hold every row ever shown for the rest of the run.
void TRM::PaintGlyphs(QPainter& p, int top, int bottom)
{
    if (!MenuImage.isNull()) {
        p.drawImage(0, 0, MenuImage);
        return;
    }
    const int pitch = Pointer.geometry.pitch();
    ForEachBand(top, bottom, Pointer.geometry.tableSize().height(), pitch, [&](int y, int lines) {
        const QImage band = GlyphLines(y, y + lines);
        p.drawImage(QRectF(0, y, band.width(), lines), band, QRectF(0, pitch, band.width(), lines));
    });
    EnsureLinesDrawn(top, bottom);
}

int TRM::BlankCells()
{
    EnsureGlyphsDrawn();
    return m_blankCells;
}

void TRM::DrawDigitPanels()
{
    if (!DigitPanel->isVisible() && !BottomDigitPanel->isVisible()) {
        m_digitPanelsPending = true;
        return;
    }
    m_digitPanelsPending = false;
    // As wide as the scroll box less 2 (the table's width before it is placed).
    const int box = RadicalMenu->width() >= 50 ? RadicalMenu->width() : TableBoxWidth();
    const int width = std::max(1, int(std::nearbyint((box - 2) * Scale())));
    const int scrolledBy = int(std::nearbyint(RadicalMenu->horizontalScrollBar()->value() * Scale()));
    QPixmap strip =
        QPixmap::fromImage(radtable::DrawDigitPanel(Pointer.geometry, m_buttonSize, width, DigitPanelTag, scrolledBy));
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

int TRM::TableBoxWidth() const
{
    return Canvas->width() + RadicalMenu->verticalScrollBar()->sizeHint().width() + 2;
}

int TRM::HorizontalBarHeight() const
{
    // The height the scroll area gives its bar: the style's, not a fixed one.
    return RadicalMenu->horizontalScrollBar()->sizeHint().height();
}

int TRM::PreferredWidth() const
{
    return Layout.radicalMenuX + TableBoxWidth() + 2;
}

void TRM::layoutSelectedCells()
{
    ReformatMainWindow();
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
    if (AutoLayout)
        ReformatMainWindow();
    placeDigitPanels();
    Canvas->update();
}

void TRM::placeDigitPanels()
{
    // The strips follow the scroll box: the top one ends 2 above it, the
    // bottom one starts at its bottom edge. Strips not drawn yet have no
    // size: they are placed when drawn.
    if (!m_digitPanelsPending) {
        DigitPanel->adjustSize();
        BottomDigitPanel->adjustSize();
        const QRect box = RadicalMenu->geometry();
        DigitPanel->move(box.x() + 1, box.y() - DigitPanel->height() - 2);
        BottomDigitPanel->move(box.x() + 1, box.bottom() + 1);
    }
    BottomDigitPanel->setVisible(ColumnNumbersOnTopAndBottom);
}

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

// The window around the table ---------------------------------------------------

namespace {

QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(24, 24);
    b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    return b;
}

QString T3(const char* en, const char* ru, const char* it)
{
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}

}  // namespace

void TRM::buildWindowControls()
{
    HelpButton = SpeedButton(this, "HelpButton", QStringLiteral("?"));
    // Enabled by SetHelp.
    HelpButton->setEnabled(false);
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
    ArrowUp = SpeedButton(this, "ArrowUp", QStringLiteral("▲"));
    ArrowDown = SpeedButton(this, "ArrowDown", QStringLiteral("▼"));
    ViewButton = SpeedButton(this, "ViewButton", QStringLiteral("▦"));
    HighlightingButton = SpeedButton(this, "HighlightingButton", QStringLiteral("◐"));
    connect(ArrowUp, &QToolButton::clicked, this, [this] { ArrowUpClick(); });
    connect(ArrowDown, &QToolButton::clicked, this, [this] { ArrowDownClick(); });
    ArrowUp->installEventFilter(this);
    ArrowDown->installEventFilter(this);
    connect(RadicalMenu->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkArrows(); });
    connect(RadicalMenu->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { checkArrows(); });
    // Scrolled sideways, the column numbers move with the columns; with cells
    // larger than the screen's default the top strip gives way once the
    // table has moved by half a cell.
    connect(RadicalMenu->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        DigitPanel->setVisible(RadicalButtonSize <= DefaultRadicalButtonSize || offset < CellPitch() / Scale() / 2);
        if (m_drawn)
            DrawDigitPanels();
    });

    TableModeLabel = new QLabel(this);
    TableModeLabel->setObjectName(QStringLiteral("TableModeLabel"));
    TableModeLabel->setAlignment(Qt::AlignCenter);
    TableModeLabel->setWordWrap(true);
    TableModeLabel->setStyleSheet(QStringLiteral("color: #DC143C;"));
    TableModeLabel->hide();
    TableModeOffButton = new QPushButton(this);
    TableModeOffButton->setObjectName(QStringLiteral("TableModeOffButton"));
    TableModeOffButton->hide();
    connect(TableModeOffButton, &QPushButton::clicked, this, [this] { TableModeOffButtonClick(); });

    // View: the "Selected" choices and the column numbers.
    ViewPopupMenu = new QMenu(this);
    vmSelectedCells = ViewPopupMenu->addMenu(QString());
    vmSelectedCells->setObjectName(QStringLiteral("vmSelectedCells"));
    auto* cells = new QActionGroup(this);
    for (int tag : {3, 4, 5, 6, 8, 9}) {
        QAction* a = vmSelectedCells->addAction(QString());
        a->setCheckable(true);
        a->setData(tag);
        cells->addAction(a);
        vmCells[size_t(tag)] = a;
        connect(a, &QAction::triggered, this, [this, tag] { SelectedCellsMenuClick(tag); });
    }
    vmCells[3]->setObjectName(QStringLiteral("vmThreeSmall"));
    vmCells[4]->setObjectName(QStringLiteral("vmFourBig"));
    vmCells[5]->setObjectName(QStringLiteral("vmSixSmall"));
    vmCells[6]->setObjectName(QStringLiteral("vmSixBig"));
    vmCells[8]->setObjectName(QStringLiteral("vmEightBig"));
    vmCells[9]->setObjectName(QStringLiteral("vmNineSmall"));
    vmCells[4]->setChecked(true);
    vmColumnNumbers = ViewPopupMenu->addMenu(QString());
    vmColumnNumbers->setObjectName(QStringLiteral("vmColumnNumbers"));
    auto* strips = new QActionGroup(this);
    vmCNOnlyOnTop = vmColumnNumbers->addAction(QString());
    vmCNOnTopAndBottom = vmColumnNumbers->addAction(QString());
    for (QAction* a : {vmCNOnlyOnTop, vmCNOnTopAndBottom}) {
        a->setCheckable(true);
        strips->addAction(a);
    }
    vmCNOnlyOnTop->setChecked(true);
    connect(vmCNOnlyOnTop, &QAction::triggered, this, [this] { ChangeColumnNumbers(false); });
    connect(vmCNOnTopAndBottom, &QAction::triggered, this, [this] { ChangeColumnNumbers(true); });
    ViewButton->setMenu(ViewPopupMenu);
    ViewButton->setPopupMode(QToolButton::InstantPopup);

    // Highlighting: the items in menu order, each submenu followed by its items.
    HighlightingPopupMenu = new QMenu(this);
    HighlightingPopupMenu->setObjectName(QStringLiteral("HighlightingPopupMenu"));
    std::vector<QMenu*> menus{HighlightingPopupMenu};
    for (const search::HighlightMenuItem& item : search::HighlightMenuItems()) {
        const QString name = QString::fromLatin1(item.name);
        menus.resize(size_t(item.level) + 1);
        QMenu* parent = menus.back();
        if (item.separatorBefore)
            parent->addSeparator();
        if (item.kind == search::HighlightItemKind::Submenu) {
            QMenu* sub = parent->addMenu(QString());
            sub->setObjectName(name);
            HighlightItems[name] = sub->menuAction();
            menus.push_back(sub);
            continue;
        }
        QAction* a = parent->addAction(QString());
        a->setObjectName(name);
        HighlightItems[name] = a;
        if (item.kind == search::HighlightItemKind::Setting) {
            a->setCheckable(true);
            connect(a, &QAction::toggled, this, [this, name](bool on) {
                if (name == QLatin1String("hlOneClickCompression"))
                    Pointer.OneClickCompression = on;
                else if (name == QLatin1String("hlRestoreAfterSelection"))
                    Pointer.RestoreAfterSelection = on;
                else
                    RestoreAfterSearch = on;
                if (HighlightSettingsChanged)
                    HighlightSettingsChanged();
            });
        } else if (item.kind == search::HighlightItemKind::Help) {
            a->setEnabled(bool(ShowHelpChapter));
            connect(a, &QAction::triggered, this, [this] {
                if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("highlight.htm"));
            });
        } else {
            connect(a, &QAction::triggered, this, [this, name] { ApplyHighlightItem(name); });
        }
    }
    // The decomposition modes wait for the start to find the data sound.
    EnableDecompositionModeItems(false);
    HighlightItems[QStringLiteral("hlCompress")]->setEnabled(false);
    HighlightItems[QStringLiteral("hlRestore")]->setEnabled(false);
    connect(HighlightingPopupMenu, &QMenu::aboutToShow, this, [this] {
        HighlightItems[QStringLiteral("hlCompress")]->setEnabled(Layer.CompressEnabled && TableHighlighted);
        HighlightItems[QStringLiteral("hlRestore")]->setEnabled(Layer.RestoreEnabled && TableHighlighted);
        const QSignalBlocker b1(HighlightItems[QStringLiteral("hlOneClickCompression")]);
        const QSignalBlocker b2(HighlightItems[QStringLiteral("hlRestoreAfterSelection")]);
        const QSignalBlocker b3(HighlightItems[QStringLiteral("hlRestoreAfterSearch")]);
        HighlightItems[QStringLiteral("hlOneClickCompression")]->setChecked(Pointer.OneClickCompression);
        HighlightItems[QStringLiteral("hlRestoreAfterSelection")]->setChecked(Pointer.RestoreAfterSelection);
        HighlightItems[QStringLiteral("hlRestoreAfterSearch")]->setChecked(RestoreAfterSearch);
    });
    HighlightingButton->setMenu(HighlightingPopupMenu);
    HighlightingButton->setPopupMode(QToolButton::InstantPopup);

    // The table modes; they join the search settings menu.
    smTableMode = new QMenu(this);
    smTableMode->setObjectName(QStringLiteral("smTableMode"));
    auto* modes = new QActionGroup(this);
    const char* modeNames[4] = {"smNormalMode", "smRadicalInfoMode", "smRadicalsToWords", "smKanjiToWords"};
    for (int m = 0; m < 4; ++m) {
        QAction* a = smTableMode->addAction(QString());
        a->setObjectName(QString::fromLatin1(modeNames[m]));
        a->setCheckable(true);
        modes->addAction(a);
        ModeItems[size_t(m)] = a;
        connect(a, &QAction::triggered, this, [this, m] { ModeSwitch(RadicalTableMode(m)); });
    }
    ModeItems[0]->setChecked(true);
}

void TRM::SwitchMenuLanguage()
{
    if (!ViewPopupMenu)
        return;
    ArrowUp->setToolTip(T3("1 page up", "страница вверх<k>PgUp", "una pagina sopra"));
    ArrowDown->setToolTip(T3("1 page down", "страница вниз<k>PgDn", "una pagina sotto"));
    ChangeHelpButtonHint();
    ViewButton->setToolTip(T3("View", "Вид", "Vedi"));
    HighlightingButton->setToolTip(T3("Highlight", "Подсветка", "Evidenzia radicali"));
    vmSelectedCells->setTitle(T3("Number of \"Selected\" cells", "Число ячеек в секции \"Выбраны\"",
                                 "Numero di celle selezionate"));
    vmCells[3]->setText(T3("3 small cells", "3 маленьких", "3 piccole celle"));
    vmCells[5]->setText(T3("6 small cells", "6 маленьких", "6 piccole celle"));
    vmCells[9]->setText(T3("9 small cells", "9 маленьких", "9 piccole celle"));
    if (m_buttonSize == 16) {
        vmCells[4]->setText(T3("4 big cells", "4 больших", "4 grandi celle"));
    } else {
        vmCells[4]->setText(QStringLiteral("4"));
    }
    vmCells[6]->setText(QStringLiteral("6"));
    vmCells[8]->setText(QStringLiteral("8"));
    vmColumnNumbers->setTitle(T3("Column numbers", "Номера столбцов", "Numero di colonne"));
    vmCNOnlyOnTop->setText(T3("On top", "Сверху", "In alto"));
    vmCNOnTopAndBottom->setText(T3("On top and bottom", "Сверху и снизу", "In alto e in basso"));
    for (const search::HighlightMenuItem& item : search::HighlightMenuItems()) {
        QAction* a = HighlightItems[QString::fromLatin1(item.name)];
        const QString caption = search::HighlightItemCaption(item, InterfaceLanguage);
        if (a->menu())
            a->menu()->setTitle(caption);
        a->setText(caption);
    }
    smTableMode->setTitle(T3("Mode of the table", "Режим таблицы радикалов", "Modalità della tavola"));
    ModeItems[0]->setText(T3("Selection", "Выборка", "Selezione"));
    ModeItems[1]->setText(T3("Info about a radical", "Справка о радикале", "Informazioni su un radicale"));
    ModeItems[2]->setText(T3("Radicals -> Words", "Радикалы -> Слова", "Radicali -> Parole"));
    ModeItems[3]->setText(T3("Kanji -> Words", "Иероглифы -> Слова", "Kanji -> Parole"));
    wrapTableModeButton();
    if (Pointer.Mode != RadicalTableMode::Selection)
        ModeSwitch(Pointer.Mode);
}

void TRM::SetSearchControls(TSearchBoxes* boxes)
{
    SearchBoxes = boxes;
    if (!boxes)
        return;
    boxes->setParent(this);
    boxes->setFrameShape(QFrame::NoFrame);
    boxes->lower();
    boxes->show();
    // The table modes follow the search settings.
    boxes->SettingsPopupMenu->addSeparator();
    boxes->SettingsPopupMenu->addMenu(smTableMode);
    refresh();
}

search::RadicalWindowInput TRM::layoutInput() const
{
    search::RadicalWindowInput in;
    in.buttonSize = m_buttonSize;
    in.largeCells = m_buttonSize == 48 && WorkScale < 2;
    in.italian = InterfaceLanguage == LangItalian;
    in.selectedTag = Box.LayoutTag;
    in.radicalMenuY = radtable::DigitPanelHeight(m_buttonSize) == 22 ? 24 : 16;
    in.frameWidth = width();
    in.tableWidth = TableBoxWidth();
    in.workScale = Scale();
    return in;
}

int TRM::shownFrameHeight() const
{
    // Only a frame that shows is fitted, by the part of it the window shows.
    int shownHeight = height();
    if (QWidget* top = window(); top && top != this)
        shownHeight = std::min(shownHeight, top->height() - mapTo(top, QPoint(0, 0)).y());
    return shownHeight;
}

void TRM::ReformatMainWindow()
{
    search::RadicalWindowInput in = layoutInput();
    const int shownHeight = shownFrameHeight();
    if (m_keptChoice && m_layoutFor == KeptLayout{in, shownHeight, isVisible()}) {
        applyLayout();
        return;
    }
    m_keptChoice = false;
    Layout = search::ComputeRadicalWindowLayout(in);
    // A window too low for the column: it grows to the work area first,
    // then the fitting steps take what is still missing.
    const bool growing = isVisible() && shownHeight >= 200 && !search::RadicalWindowFits(Layout, shownHeight + 20) &&
                         GrowWindow && GrowWindow();
    if (isVisible() && shownHeight >= 200 && !growing) {
        const bool keepCells = !DataDirectory.isEmpty() && QFile::exists(DataDirectory + QStringLiteral("/KDSettings.txt"));
        const int before = in.selectedTag;
        search::DecreaseHeight(Layout, in, shownHeight + 20, keepCells, SmallSelectedCellsChoice);
        if (Layout.smallChoicesOffered)
            SmallChoicesOffered = true;
        if (in.selectedTag != before) {
            Box.setLayout(in.selectedTag);
            for (int i = 1; i <= 9; ++i)
                drawSelectedCell(i);
            if (SelectedCellsChoiceChanged)
                SelectedCellsChoiceChanged(in.selectedTag);
        }
    }
    m_layoutFor = KeptLayout{in, shownHeight, isVisible()};
    applyLayout();
}

void TRM::offerSelectedChoices()
{
    const bool small = m_buttonSize == 16 || SmallChoicesOffered;
    for (int tag : {3, 5, 9})
        vmCells[size_t(tag)]->setVisible(small);
    vmCells[6]->setVisible(!small);
    vmCells[8]->setVisible(!small);
    if (QAction* a = vmCells[size_t(std::clamp(Box.LayoutTag, 0, 9))])
        a->setChecked(true);
}

void TRM::applyLayout()
{
    const int strip = radtable::DigitPanelHeight(m_buttonSize);
    const int top = strip == 22 ? 24 : 16;
    offerSelectedChoices();

    for (int i = 1; i <= 9; ++i) {
        SelectedCellWidget* w = SelectedPanel[i];
        w->PictureSize = Layout.pictureSide;
        w->setFixedSize(Layout.cells[size_t(i)].size());
        w->move(Layout.cells[size_t(i)].topLeft());
        w->setVisible(Layout.cellVisible[size_t(i)]);
    }
    SelectedGroupBox->setGeometry(Layout.selectedGroup);
    HelpButton->move(Layout.helpButton.topLeft());
    ArrowUp->move(Layout.arrowUp.topLeft());
    ArrowDown->move(Layout.arrowDown.topLeft());
    ViewButton->move(Layout.viewButton.topLeft());
    HighlightingButton->move(Layout.highlightingButton.topLeft());
    TableModeLabel->setGeometry(Layout.tableModeLabel);
    TableModeOffButton->setGeometry(Layout.tableModeOffButton);
    wrapTableModeButton();
    const int bottomStrip = ColumnNumbersOnTopAndBottom ? strip : 0;
    const int boxHeight = std::max(100, height() - top - bottomStrip - 3);
    RadicalMenu->setGeometry(Layout.radicalMenuX, top, Layout.radicalMenuWidth, boxHeight);
    if (SearchBoxes) {
        SearchBoxes->setGeometry(0, 0, std::max(1, Layout.radicalMenuX - 1), std::max(1, height()));
        SearchBoxes->ApplyLayout(Layout);
        SearchBoxes->lower();
    }
    checkArrows();
}

void TRM::checkArrows()
{
    // The pad covers the table: its arrows keep their state until it goes.
    if (PadShown && PadShown())
        return;
    // The packed view has no pages.
    if (CompressedMenuShown) {
        for (QToolButton* b : {ArrowUp, ArrowDown}) {
            b->setEnabled(false);
            b->setProperty("litCellsBeyond", false);
            b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        }
        m_arrowState[0] = m_arrowState[1] = 2;
        return;
    }
    if (RadicalMenu->isHidden())
        return;
    const int p = CellPitch();
    const double Y = RadicalMenu->verticalScrollBar()->value() * Scale();
    const int D = TableHighlighted && Layer.HighlightBottom > Y + 24 * p ? 3 : 1;
    const int U = TableHighlighted && Layer.HighlightTop < Y ? 3 : 1;
    ModifyArrows(U, D);
}

void TRM::ModifyArrows(int U, int D)
{
    const QScrollBar* bar = RadicalMenu->verticalScrollBar();
    // At the ends of the table the arrow that points out of it is off.
    if (bar->value() <= bar->minimum())
        U = 2;
    if (bar->value() >= bar->maximum())
        D = 2;
    const int states[2] = {U, D};
    QToolButton* arrows[2] = {ArrowUp, ArrowDown};
    for (int i = 0; i < 2; ++i) {
        if (states[i] < 1 || states[i] > 3)
            continue;
        m_arrowState[i] = states[i];
        arrows[i]->setEnabled(states[i] != 2);
        // Lit cells beyond the view: the arrow in the highlighting's colour.
        arrows[i]->setStyleSheet(states[i] == 3
            ? QStringLiteral("QToolButton:enabled { color: #DC143C; font-weight: bold; } QToolButton::menu-indicator { image: none; }")
            : QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        arrows[i]->setProperty("litCellsBeyond", states[i] == 3);
    }
}

void TRM::ArrowUpClick()
{
    QScrollBar* bar = RadicalMenu->verticalScrollBar();
    const double p = CellPitch();
    const double H = RadicalMenu->viewport()->height() * Scale();
    const double y = std::nearbyint(bar->value() * Scale() / 10.0) * 10.0;
    if (y <= 0)
        return;
    double to = 0;
    if (y > 50 * p && H < 25 * p)
        to = 50 * p;
    else if (y > 25 * p)
        to = 25 * p;
    bar->setValue(int(std::nearbyint(to / Scale())));
    checkArrows();
}

void TRM::ArrowDownClick()
{
    QScrollBar* bar = RadicalMenu->verticalScrollBar();
    const double p = CellPitch();
    const double H = RadicalMenu->viewport()->height() * Scale();
    const double y = std::nearbyint(bar->value() * Scale() / 10.0) * 10.0;
    double to = y;
    if (y < 25 * p)
        to = 25 * p;
    else if (std::abs(y - 50 * p) >= 10)
        to = 50 * p;
    else if (H < 25 * p)
        to = 100 * p;
    bar->setValue(int(std::nearbyint(to / Scale())));
    checkArrows();
}

void TRM::ArrowUpDblClick()
{
    RadicalMenu->verticalScrollBar()->setValue(0);
    checkArrows();
}

void TRM::ArrowDownDblClick()
{
    RadicalMenu->verticalScrollBar()->setValue(int(std::nearbyint(50 * CellPitch() / Scale())));
    checkArrows();
}

void TRM::RadicalMenuMouseWheel(int delta)
{
    if (CompressedMenuShown || delta == 0)
        return;
    QScrollBar* bar = RadicalMenu->verticalScrollBar();
    const int row = int(std::nearbyint(CellPitch() / Scale()));
    bar->setValue(bar->value() + (delta < 0 ? row : -row));
}

void TRM::HighlightColumn(int n)
{
    if (n < 1 || n > radtable::ColumnCount)
        return;
    // The same column again from its packed view: the whole table comes
    // back with the column still lit.
    const bool again = CompressedMenuShown && HighlightedColumn == n;
    if (again)
        DecompressTable();
    Layer.GrayAll();
    for (int row = 1; row <= radtable::RowCount; ++row)
        if (radtable::CellCode(n, row) != 0)
            Layer.G(n, row);
    // Packed only once the column is known: the packed view folds it.
    Layer.CloseHighlighting();
    HighlightedColumn = n;
    if (DigitPanelTag != n) {
        DigitPanelTag = n;
        DrawDigitPanels();
    }
    const bool oneClick = Layer.OneClickCompression && Layer.OneClickCompression();
    if (CompressedMenuShown || (oneClick && !again))
        Compress(Pointer.VER - HighlightKeyRow);
    else
        checkArrows();
    HighlightItems[QStringLiteral("hlCompress")]->setEnabled(Layer.CompressEnabled && TableHighlighted);
    HighlightItems[QStringLiteral("hlRestore")]->setEnabled(Layer.RestoreEnabled && TableHighlighted);
    Canvas->update();
}

void TRM::ColumnCommand(int n)
{
    // The packed view of the column is packed already: the column lit over
    // the whole table again, so that the command toggles between the two.
    if (HighlightedColumn > 0 && HighlightedColumn == n && !CompressedMenuShown)
        Compress(0);
    else
        HighlightColumn(n);
}

void TRM::DigitPanelMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Shift opens the word editor in editor mode; a plain right release
    // lights the column there as everywhere.
    if (EditorModeOn && held == Qt::ShiftModifier) {
        if (OpenWordEditor)
            OpenWordEditor();
        return;
    }
    if (button != Qt::RightButton || held != Qt::NoModifier)
        return;
    // The strips scroll sideways with the table.
    const int X = int(std::nearbyint(x * Scale())) + int(std::nearbyint(RadicalMenu->horizontalScrollBar()->value() * Scale()));
    const int pitch = Pointer.geometry.columnPitch();
    const int c = int(std::nearbyint(X + pitch / 3.0)) / pitch + 1;
    if (c < 1 || c > radtable::ColumnCount)
        return;
    ColumnCommand(c);
    Canvas->update();
}

void TRM::SelectedCellsMenuClick(int tag)
{
    // A choice made while the small cells are offered is what the fitting
    // of a low window comes back to.
    if (vmCells[3]->isVisible())
        SmallSelectedCellsChoice = tag;
    // Only the cells and the controls below them move: a column fitted to a
    // low window keeps its narrow search buttons and raised boxes.
    search::RadicalWindowInput in = layoutInput();
    const int shownHeight = shownFrameHeight();
    const bool fitted = isVisible() && shownHeight >= 200;
    search::RadicalWindowLayout next = Layout;
    m_keptChoice = m_layoutFor == KeptLayout{in, shownHeight, isVisible()} &&
                   search::ChooseSelectedCells(next, in, tag, fitted ? shownHeight + 20 : 0);
    // Otherwise (a column laid out for another size, or one that no longer
    // fits) the column is laid out and fitted afresh: fitting the fitted
    // one again would raise its boxes twice.
    if (m_keptChoice) {
        Layout = next;
        m_layoutFor = KeptLayout{in, shownHeight, isVisible()};
    }
    Box.setLayout(tag);
    for (int i = 1; i <= 9; ++i)
        drawSelectedCell(i);
    layoutSelectedCells();
    refresh();
    if (SearchBoxes)
        SearchBoxes->SelectionStateChanged();
    // The choice in force: fitting a low window may have taken fewer cells.
    if (SelectedCellsChoiceChanged)
        SelectedCellsChoiceChanged(Box.LayoutTag);
}

void TRM::ChangeColumnNumbers(bool topAndBottom)
{
    // The strips number the table's own columns: the highlighting and a
    // packed view end first.
    Layer.BlackAll();
    Canvas->update();
    ColumnNumbersOnTopAndBottom = topAndBottom;
    (topAndBottom ? vmCNOnTopAndBottom : vmCNOnlyOnTop)->setChecked(true);
    refresh();
    if (ColumnNumbersChanged)
        ColumnNumbersChanged(topAndBottom);
}

void TRM::ApplyHighlightItem(const QString& name)
{
    const search::HighlightMenuItem* item = search::FindHighlightItem(name);
    if (!item)
        return;
    QAction* own = HighlightItems[name];
    switch (item->kind) {
    case search::HighlightItemKind::FixedList: {
        Layer.GrayAll();
        for (const radtable::Cell& c : search::HighlightListCells(name))
            Layer.G(c.column, c.row);
        own->setEnabled(false);
        if (search::HighlightListDisablesCompress(name))
            Layer.CompressEnabled = false;
        Layer.RemoveNormalHighlighting();
        if (search::HighlightListReappliesMode(name))
            ModeSwitch(Pointer.Mode);
        if (name == QLatin1String("hlUniqueRadicals") && !CompressedMenuShown) {
            QScrollBar* bar = RadicalMenu->verticalScrollBar();
            bar->setValue(0);
            bar->setValue(int(std::nearbyint(25 * CellPitch() / Scale())));
        }
        break;
    }
    case search::HighlightItemKind::Computed: {
        Layer.GrayAll();
        const auto info = [](int column, int row) { return RadicalTableInfo[column][row]; };
        for (const radtable::Cell& c : search::ComputedHighlightCells(name, info))
            Layer.G(c.column, c.row);
        own->setEnabled(false);
        Layer.CompressEnabled = false;
        CompressedMenuHide();
        Pointer.HideRedFrame();
        Layer.SceneOpen = false;
        Layer.HighlightedVisible = true;
        break;
    }
    case search::HighlightItemKind::Compress:
        if (TableHighlighted)
            Compress();
        break;
    case search::HighlightItemKind::Restore: Layer.BlackAll(); break;
    default: break;
    }
    HighlightItems[QStringLiteral("hlCompress")]->setEnabled(Layer.CompressEnabled && TableHighlighted);
    HighlightItems[QStringLiteral("hlRestore")]->setEnabled(Layer.RestoreEnabled && TableHighlighted);
    checkArrows();
    Canvas->update();
}

QString TRM::KanaHintOfCode(int code) const
{
    const auto kana = HighlightItems.find(QStringLiteral("hlKana"));
    if (kana == HighlightItems.end() || !kana->second || kana->second->isEnabled())
        return {};
    const QPoint cell = radtable::ButtonByCode(code);
    return cell.x() > 0 ? search::KanaHint(cell.x(), cell.y()) : QString();
}

void TRM::ModeSwitch(RadicalTableMode mode)
{
    Pointer.Mode = mode;
    ModeItems[size_t(mode)]->setChecked(true);
    if (mode != RadicalTableMode::Selection) {
        // The button is run as it reads: "Clear" empties the search,
        // "Restore" brings back the search it emptied.
        if (SearchBoxes && SearchBoxes->ClearButton->isEnabled())
            SearchBoxes->ClearButtonClick();
        SelectedGroupBox->hide();
        if (mode == RadicalTableMode::RadicalInfo)
            TableModeLabel->setText(T3("The mode is \"Information about a radical\"", "Режим справки о радикале",
                                       "La modalità è \"Informazioni su un radicale\""));
        else if (mode == RadicalTableMode::RadicalsToWords)
            TableModeLabel->setText(T3("The mode is \"Radicals -> Words\"", "Режим \"Радикалы -> Слова\"",
                                       "La modalità è \"Radicali -> Parole\""));
        else
            TableModeLabel->setText(T3("The mode is \"Kanji -> Words\"", "Режим \"Иероглифы -> слова\"",
                                       "La modalità è \"Kanji -> Parole\""));
        TableModeLabel->setGeometry(Layout.tableModeLabel);
        wrapTableModeButtonNow();
        TableModeLabel->show();
        TableModeOffButton->show();
        TableModeLabel->raise();
        TableModeOffButton->raise();
    } else {
        SelectedGroupBox->show();
        TableModeLabel->hide();
        TableModeOffButton->hide();
    }
    Canvas->setCursor(mode == RadicalTableMode::Selection    ? Qt::ArrowCursor
                      : mode == RadicalTableMode::RadicalInfo ? Qt::WhatsThisCursor
                                                              : Qt::PointingHandCursor);
    QAction* entire = HighlightItems[QStringLiteral("hlEntireKanji")];
    if (mode == RadicalTableMode::KanjiToWords) {
        if (entire->isEnabled())
            ApplyHighlightItem(QStringLiteral("hlEntireKanji"));
    } else if (!entire->isEnabled() && TableHighlighted) {
        Layer.BlackAll();
        Canvas->update();
    }
}

bool TRM::ForcedRadInfoMode() const
{
    for (const char* name : {"hlVariants", "hlNonRadicalKanji", "hlUniqueRadicals", "hlPartsOfBiggerRadicals"}) {
        const auto it = HighlightItems.find(QString::fromLatin1(name));
        if (it != HighlightItems.end() && it->second && !it->second->isEnabled())
            return false;
    }
    return true;
}

void TRM::TableModeOffButtonClick() { ModeSwitch(RadicalTableMode::Selection); }

void TRM::wrapTableModeButton()
{
    // Shown only in the table's other modes: a hidden button is wrapped
    // when a mode shows it, and the start in the selection mode loads no
    // font for it.
    if (!TableModeOffButton->isVisibleTo(this)) {
        m_tableModeWrapPending = true;
        return;
    }
    wrapTableModeButtonNow();
}

namespace {

// The words of a text on lines no wider than `room` (a longer word keeps a
// line of its own).
QStringList wrapWords(const QString& text, const QFontMetrics& fm, int room)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(tried) > room) {
            lines << line;
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

}  // namespace

void TRM::wrapTableModeButtonNow()
{
    m_tableModeWrapPending = false;
    fitTableModeLabel();
}

void TRM::fitTableModeLabel()
{
    // The notice and its button stand in the hidden "Selected" group's place,
    // from the notice's top down to the "Search" group's caption. A push
    // button does not wrap its text: its words go on lines of its width. Both
    // take the layout's font size, a smaller one (down to 8 px) when a word
    // is wider than the column or the two do not fit above the caption; what
    // still does not fit is cut at the notice's foot, never by the button
    // covering the caption.
    const QString buttonText = T3("Back to selection mode", "К режиму выборки", "Torna alla modalità di selezione");
    const QString text = TableModeLabel->text();
    const int top = Layout.tableModeLabel.y();
    const int floor = Layout.searchGroup.y() - 2;
    const int labelWidth = Layout.tableModeLabel.width();
    const int buttonRoom = std::max(20, Layout.tableModeOffButton.width() - 8);
    QFont f = TableModeLabel->font();
    QStringList buttonLines;
    int labelHeight = 0, buttonHeight = 0;
    for (int px = std::max(8, Layout.tableModeFontSize);; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        int widest = 0;
        for (const QString& word : text.split(QLatin1Char(' ')))
            widest = std::max(widest, fm.horizontalAdvance(word));
        TableModeLabel->setFont(f);
        labelHeight = text.isEmpty() ? 0 : TableModeLabel->heightForWidth(labelWidth);
        buttonLines = wrapWords(buttonText, fm, buttonRoom);
        // The lines and the button's frame above and below them.
        buttonHeight = std::max(int(buttonLines.size()) * fm.lineSpacing() + 10, 23);
        const bool fits = widest <= labelWidth - 2 && top + labelHeight + 4 + buttonHeight <= floor;
        if (fits || px <= 8)
            break;
    }
    TableModeOffButton->setFont(f);
    TableModeOffButton->setText(buttonLines.join(QLatin1Char('\n')));
    // The button at its own place, lower when the notice reaches it, never
    // over the caption.
    int buttonY = std::max(Layout.tableModeOffButton.y(), top + labelHeight + 4);
    buttonY = std::max(top, std::min(buttonY, floor - buttonHeight));
    TableModeOffButton->setGeometry(Layout.tableModeOffButton.x(), buttonY, Layout.tableModeOffButton.width(),
                                    buttonHeight);
    TableModeLabel->setGeometry(Layout.tableModeLabel.x(), top, labelWidth,
                                std::max(1, std::min(std::max(labelHeight, Layout.tableModeLabel.height()),
                                                     buttonY - 4 - top)));
}

namespace {
// The help of the right panel's frame whose button is pressed (0 the table .. 3 the groups).
struct RightPanelHelp {
    const char* chapter;
    const char *en, *ru, *it;
};
const RightPanelHelp kRightPanelHelp[4] = {
    {"table.htm", "About table of radicals", "О таблице радикалов", "A proposito della tavola di radicali"},
    {"quillo.htm", "About Quillo written input tool", "Об инструменте рукописного<br>ввода Quillo",
     "A proposito dello strumento di scrittura Quillo"},
    {"drill.htm", "About flashcards", "О дрилле", "A proposito delle flashcard"},
    {"drillgroups.htm", "About flashcard groups", "Об учебных группах", "A proposito dei gruppi di flashcard"},
};
}  // namespace

void TRM::ChangeHelpButtonHint()
{
    const int pressed = PressedRightPanelButton ? PressedRightPanelButton() : 0;
    if (pressed < 0 || pressed > 3 || InterfaceLanguage < 1 || InterfaceLanguage > 3)
        return;
    const RightPanelHelp& h = kRightPanelHelp[pressed];
    HelpButton->setToolTip(T3(h.en, h.ru, h.it));
}

void TRM::HelpButtonClick()
{
    const int pressed = PressedRightPanelButton ? PressedRightPanelButton() : 0;
    if (pressed < 0 || pressed > 3 || !ShowHelpChapter)
        return;
    ShowHelpChapter(QString::fromLatin1(kRightPanelHelp[pressed].chapter));
}

void TRM::EnableDecompositionModeItems(bool on)
{
    bool inside = false;
    for (const search::HighlightMenuItem& item : search::HighlightMenuItems()) {
        if (inside && item.level < 2)
            break;
        if (inside)
            HighlightItems[QString::fromLatin1(item.name)]->setEnabled(on);
        inside = inside || QLatin1String(item.name) == QLatin1String("hlByLevelOfDecomposing");
    }
}

void TRM::SetHelp(std::function<void(const QString& chapter)> showChapter)
{
    ShowHelpChapter = std::move(showChapter);
    HelpButton->setEnabled(bool(ShowHelpChapter));
    if (const auto about = HighlightItems.find(QStringLiteral("hlHelp")); about != HighlightItems.end())
        about->second->setEnabled(bool(ShowHelpChapter));
}
