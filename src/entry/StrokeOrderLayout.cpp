/*
 * Works out positions and sizes for the stroke-order tab by plain arithmetic, keeping nothing
 * between calls. The kanji panel's rectangle is the anchor: the grade picture, the stroke count,
 * the nick rectangles and the diagram panel are placed from it. The speed bar then hangs on the
 * diagram panel and the speed label on the bar, so their order in PlaceStrokeOrderControls
 * matters.
 */
#include "entry/StrokeOrderLayout.h"

#include "settings/DisplayEnvironment.h"

#include <algorithm>

namespace entry {

namespace {
// Used in place of QRect::right() and bottom(), which return x + width - 1 and y + height - 1.
int rightOf(const QRect& r) { return r.x() + r.width(); }
int bottomOf(const QRect& r) { return r.y() + r.height(); }
// Keeps the divisions by the scale defined when it is zero or negative.
double safeScale(double s) { return s > 0 ? s : 1.0; }
}  // namespace

KanjiPanelBox KanjiPanelGeometry(bool glyphFromFont, double fontHeight, int radicalButtonSize, double workScale) {
    const double ws = safeScale(workScale);
    KanjiPanelBox box;
    if (glyphFromFont) {
        box.imageSide = std::max(1, RoundHalfEven(fontHeight));
        // The image side is not divided by the scale, only its share of the panel is: a font
        // height of 60 at scale 1.5 with offset 1 gives a panel of 60 / 1.5 + 2 = 42.
        box.imageOffset = radicalButtonSize == 16 ? 1 : 2;
        box.panelSide = RoundHalfEven(box.imageSide / ws + 2 * box.imageOffset);
    } else {
        box.imageSide = 48;
        box.imageOffset = RoundHalfEven(6 / ws);
        box.panelSide = RoundHalfEven(60 / ws);
    }
    return box;
}

QPoint GradePicturePosition(const QRect& kanjiPanel, const QSize& picture) {
    // A picture wider than the panel sticks out on both sides: panel x 10 and width 60 with a
    // picture 80 wide gives 0, which the clamp below raises to 1.
    const int x = kanjiPanel.x() + (kanjiPanel.width() - picture.width()) / 2;
    const int y = kanjiPanel.y() - 2 - picture.height();
    return {std::max(1, x), std::max(1, y)};
}

QPoint StrokeCountPosition(const QRect& kanjiPanel, const QSize& label) {
    return {rightOf(kanjiPanel) + 6, bottomOf(kanjiPanel) + 2 - label.height()};
}

QList<QPoint> PlaceNickRectangles(const QList<QSize>& sizes, const QList<bool>& sameLineAsNext,
                                  const QRect& kanjiPanel, const QRect& gradePicture, double workScale) {
    QList<QPoint> at;
    if (sizes.isEmpty()) return at;
    const double ws = safeScale(workScale);
    int widest = 0;
    for (const QSize& s : sizes) widest = std::max(widest, s.width());
    // The left edge that centres the widest rectangle on x 140; a width of 80 at scale 1 gives
    // 100.
    const int centre = 140 - RoundHalfEven(widest / ws / 2);
    const int panelRight = rightOf(kanjiPanel);
    const int gradeRight = gradePicture.isEmpty() ? 0 : RoundHalfEven(gradePicture.x() + gradePicture.width() / ws);
    int x;
    // Applies only when the grade picture reaches further right than the panel. With the panel
    // ending at 70, the picture at 90 and centre 100, x becomes 120; without the picture it would
    // stay 100.
    if (!gradePicture.isEmpty() && panelRight < gradeRight && centre < gradeRight + 30)
        x = gradeRight + 30;
    else
        x = centre >= panelRight + 30 ? centre : panelRight + 30;
    at << QPoint(x, 2);
    for (qsizetype k = 1; k < sizes.size(); ++k) {
        const QPoint prev = at.back();
        const QSize prevSize = sizes[k - 1];
        // value() yields false past the end of the list, so a missing flag starts a new line.
        if (sameLineAsNext.value(k - 1))
            at << QPoint(prev.x() + prevSize.width() + 10, prev.y());
        else
            at << QPoint(x, prev.y() + prevSize.height() + 5);
    }
    return at;
}

StrokeOrderControls PlaceStrokeOrderControls(const StrokeOrderControlsInput& in) {
    StrokeOrderControls out;
    const int x = in.kanjiPanel.x();
    const int width = std::max(1, in.container.width() - 2 * x);
    int top = bottomOf(in.kanjiPanel) + 10;
    int height = in.container.height() - top - in.settingsHeight - 20;
    // With the panel's bottom at 80, settings 100 high and a container of 400, top is 90 and
    // height 190. A container of 380 would leave 170, so the height becomes 180 and the top moves
    // up to 84.
    if (height < 180) {
        height = 180;
        top = bottomOf(in.kanjiPanel) + 4;
    }
    out.diagramPanel = QRect(x, top, width, height);
    out.headerShown = height > 240;

    out.speedBar = QRect(QPoint(rightOf(out.diagramPanel) - in.speedBar.width(), top - in.speedBar.height()),
                         in.speedBar);
    out.speedLabel = QRect(QPoint(out.speedBar.x() + (in.speedBar.width() - in.speedLabel.width()) / 2,
                                  out.speedBar.y() - in.speedLabel.height()),
                           in.speedLabel);
    QSize cycle = in.cycleBox;
    int cycleX = out.speedBar.x();
    if (in.italian) {
        // 95 wide at the right edge; wider only when the text needs it, never cut.
        cycle.setWidth(std::max(95, in.cycleBox.width()));
        // Measured from the container, not the speed bar: in a container 500 wide, a box 80 wide
        // grows to 95 and starts at 405.
        cycleX = in.container.width() - cycle.width();
    }
    out.cycleBox = QRect(QPoint(cycleX, 15), cycle);
    if (!in.firstNick.isEmpty() && out.cycleBox.intersects(in.firstNick)) out.cycleBox.moveTop(28);
    return out;
}

QRect FindOnlineButtonRect(const QRect& diagramPanel, int buttonHeight) {
    constexpr int width = 240;
    return {diagramPanel.x() + width / 2, diagramPanel.y() + 30, width, buttonHeight};
}

// Takes the rectangle FindOnlineButtonRect returned: for a diagram panel at y 90 and buttons 25
// high, the first sits at 120 and this one at 120 + 25 + 20 = 165.
QRect ArchiveAgainButtonRect(const QRect& findOnlineButton, int buttonHeight) {
    return {findOnlineButton.x(), bottomOf(findOnlineButton) + 20, findOnlineButton.width(), buttonHeight};
}

}  // namespace entry
