#pragma once
// Where the stroke-order tab puts its controls, and the size of a big-kanji
// panel. No widgets: the tab measures its controls, asks here, and moves
// them. Rectangles are in the tab's own pixels; a right or bottom edge is
// x + width or y + height.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace entry {

// A big kanji's image inside its framed panel.
struct KanjiPanelBox {
    int imageSide = 0;    // the image is square
    int imageOffset = 0;  // from the panel's corner, both ways
    int panelSide = 0;    // the panel is square
};

// From the font the image is as big as the font's height (the font glyph is
// centred in a square of the font's size) with a small margin; a picture
// from the glyph sheets is 48 pixels in a 60-pixel panel.
KanjiPanelBox KanjiPanelGeometry(bool glyphFromFont, double fontHeight, int radicalButtonSize, double workScale);

// The grade picture centred over the kanji panel, its bottom 2 pixels above
// the panel; never left of or above pixel 1.
QPoint GradePicturePosition(const QRect& kanjiPanel, const QSize& picture);
// The stroke count 6 pixels right of the panel, its bottom 2 pixels below the panel's.
QPoint StrokeCountPosition(const QRect& kanjiPanel, const QSize& label);

// The framed parts of the basic meaning beside the kanji: the first at the
// top, about x 140 but clear of the kanji panel (and of a grade picture
// wider than the panel); a part follows the one before on its line when
// that one asks for it, else starts a line under it.
QList<QPoint> PlaceNickRectangles(const QList<QSize>& sizes, const QList<bool>& sameLineAsNext,
                                  const QRect& kanjiPanel, const QRect& gradePicture, double workScale);

struct StrokeOrderControlsInput {
    QSize container;
    QRect kanjiPanel;
    int settingsHeight = 0;  // the mode and source boxes along the bottom
    QSize speedBar;
    QSize speedLabel;
    QSize cycleBox;
    QRect firstNick;  // empty when the kanji has no basic meaning on view
    bool italian = false;
};

struct StrokeOrderControls {
    QRect diagramPanel;
    bool headerShown = false;  // only over a panel higher than 240
    QRect speedBar;
    QRect speedLabel;
    QRect cycleBox;
};

// The diagram panel under the kanji down to 20 pixels above the bottom boxes
// (never lower than 180), the speed bar over its top right corner with its
// label centred over it, the repeat box at the top (lower when the first
// basic-meaning frame is in its way; the Italian text is wider and keeps
// to the right edge, 95 wide or as wide as the text needs).
StrokeOrderControls PlaceStrokeOrderControls(const StrokeOrderControlsInput& in);

// The two buttons of a missing file: 240 wide, 30 under the diagram panel's
// top, from its x plus half the button's width; the second 20 under the first.
QRect FindOnlineButtonRect(const QRect& diagramPanel, int buttonHeight);
QRect ArchiveAgainButtonRect(const QRect& findOnlineButton, int buttonHeight);

}  // namespace entry
