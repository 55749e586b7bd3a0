/*
 * Lights chosen cells of the radical table by laying a grey picture over it and clearing that
 * picture where a cell is lit. GrayAll starts a round: it repaints the layer from the mask and
 * empties GMActive; G then clears a cell and records it, and CloseHighlighting or
 * RemoveNormalHighlighting shows the result. BlackAll hides the layer and resets the state. The
 * two free functions at the end pick a kanji's codes and the steps that a call for it takes.
 */
#include "search/HighlightLayer.h"

#include "data/ProgramState.h"

#include <QPainter>

bool TableHighlighted = false;
int HighlightKeyColumn = 0;
int HighlightKeyRow = 0;
int HighlightedColumn = 0;
// GrayAll and BlackAll both zero this, so a command that lights a kanji has to set it after
// GrayAll.
int HighlightedKanji = 0;

void RadicalHighlightLayer::GrayAll()
{
    call(ShowTable);
    // The mask has to be complete before the size test and the copy below, which take it as it is.
    call(MaskNeeded);
    if (HighlightedImage.size() != AllHighlightedImage.size() || HighlightedImage.isNull())
        HighlightedImage = QImage(AllHighlightedImage.size(), QImage::Format_ARGB32_Premultiplied);
    if (!HighlightedImage.isNull()) {
        HighlightedImage.fill(QColor::fromRgba(WhiteReplacementColor));
        QPainter p(&HighlightedImage);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, AllHighlightedImage);
    }
    SceneOpen = true;
    for (auto& column : GMActive)
        for (bool& lit : column)
            lit = false;
    TableHighlighted = true;
    call(LeaveRadicalInfoMode);
    ListItemsEnabled = true;
    call(EnableListItems);
    CompressEnabled = true;
    RestoreEnabled = true;
    // The limits start reversed so that G can pull them to the lit cells: a first cell at y 300
    // sets both to 300.
    HighlightTop = 1000;
    HighlightBottom = 0;
    HighlightedKanji = 0;
    // The extra entries and the second info panel keep theirs: they name
    // kanji of their own, not the highlight being replaced.
    call(HideOtherRedFrames);
    HighlightedColumn = 0;
    call(ResetDigitPanel);
}

void RadicalHighlightLayer::G(int column, int row)
{
    if (column < 1 || column > radtable::ColumnCount || row < 1 || row > radtable::RowCount)
        return;
    const QRect r = geometry.cellRect(column, row);
    if (!HighlightedImage.isNull()) {
        // Cut the cell out: the layer becomes transparent over it.
        QPainter p(&HighlightedImage);
        // Source mode replaces the alpha; blending a transparent colour would leave the grey in
        // place.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(r, QColor::fromRgba(WhiteReplacementColor));
    }
    GMActive[column][row] = true;
    const int y = geometry.buttonY(column, row, 0);
    if (y > HighlightBottom)
        HighlightBottom = y;
    if (y < HighlightTop)
        HighlightTop = y;
}

void RadicalHighlightLayer::CloseHighlighting()
{
    call(HideRedFrame);
    FramedHighlight = false;
    HighlightKeyRow = 0;
    SceneOpen = false;
    HighlightedVisible = true;
}

void RadicalHighlightLayer::RemoveNormalHighlighting()
{
    CloseHighlighting();
    // An unset callback counts as no.
    const bool compressed = CompressedShown && CompressedShown();
    const bool oneClick = OneClickCompression && OneClickCompression();
    if (compressed || oneClick)
        call(Compress);
}

void RadicalHighlightLayer::BlackAll()
{
    HighlightedVisible = false;
    for (auto& column : GMActive)
        for (bool& lit : column)
            lit = false;
    call(LeaveRadicalInfoMode);
    ListItemsEnabled = true;
    call(EnableListItems);
    RestoreEnabled = false;
    CompressEnabled = false;
    TableHighlighted = false;
    FramedHighlight = false;
    call(ModifyArrows);
    call(HideRedFrame);
    HighlightKeyColumn = 0;
    HighlightKeyRow = 0;
    HighlightedColumn = 0;
    if (CompressedShown && CompressedShown())
        call(LeaveCompressedView);
    HighlightedKanji = 0;
    call(HideOtherRedFrames);
    call(HideExtraRedFrames);
    call(ResetDigitPanel);
}

bool RadicalHighlightLayer::isLit(int column, int row) const
{
    if (column < 1 || column > radtable::ColumnCount || row < 1 || row > radtable::RowCount)
        return false;
    return GMActive[column][row];
}

int RadicalHighlightLayer::litCount() const
{
    int n = 0;
    for (const auto& column : GMActive)
        for (bool lit : column)
            n += lit ? 1 : 0;
    return n;
}

QList<int> KanjiRadicalCodes(const QList<QList<int>>& rows, int most)
{
    QList<int> codes;
    for (const QList<int>& row : rows)
        for (int code : row) {
            if (code == 0)
                break;
            // Tested before the duplicate check, so a full list ends the walk at the next nonzero
            // code.
            if (codes.size() >= most)
                return codes;
            if (!codes.contains(code))
                codes << code;
        }
    return codes;
}

KanjiHighlightSteps KanjiHighlightPlan(int kanji, int highlightedKanji, bool compressedShown)
{
    KanjiHighlightSteps steps;
    if (kanji == 0)  // below 0: minus a radical's code, for the radical's parts
        return steps;
    steps.leaveCompressed = compressedShown;
    const bool recompress = compressedShown && kanji != highlightedKanji;
    // In the packed view nothing counts as lit, so even the same kanji is lit again. Unpacked,
    // kanji 100 with 0 highlighted gives light only; with 100 highlighted, compress only. Packed,
    // 100 over 100 leaves the view and lights; 200 over 100 does all three steps.
    const int lit = compressedShown ? 0 : highlightedKanji;
    steps.light = kanji != lit;
    steps.compress = !steps.light || recompress;
    return steps;
}
