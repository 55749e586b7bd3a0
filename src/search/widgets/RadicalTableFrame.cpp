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

// A display colour, or its default while the colours are not set yet (a
// fully transparent value would draw nothing).
QRgb ColourOrDefault(int index)
{
    const QRgb c = DisplayFontsAndColors.Colors[index];
    return qAlpha(c) == 0 ? DisplayColorDefault(index) : c;
}

}  // namespace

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
