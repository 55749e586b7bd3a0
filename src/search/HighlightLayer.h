#pragma once
// The highlight layer of the radical table: a transparent image over the
// table that greys every cell but the lit ones. The table picture itself is
// never redrawn to highlight; the layer starts as a copy of the grey mask
// (AllHighlightedImage) and lit cells are cut out of it.
//
// Protocol of a highlighting command: GrayAll, G for every cell to light,
// then RemoveNormalHighlighting (or a closing of its own). BlackAll ends any
// highlighting.

#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"

#include <QImage>
#include <QList>

#include <functional>

// Highlight state read across the program.
extern bool TableHighlighted;
extern int HighlightKeyColumn;
extern int HighlightKeyRow;
extern int HighlightedColumn;
extern int HighlightedKanji;

class RadicalHighlightLayer {
public:
    // The images (table size); AllHighlightedImage is built by the table's
    // drawing (CreateGrayMasks) and only copied here.
    QImage HighlightedImage;
    QImage AllHighlightedImage;
    bool HighlightedVisible = false;  // shown in front of the table picture
    bool SceneOpen = false;           // between GrayAll and the closing step

    bool GMActive[radtable::ColumnCount + 1][radtable::RowCount + 1] = {};
    int HighlightTop = 1000;
    int HighlightBottom = 0;
    bool FramedHighlight = false;
    int InfoFrameNormalTop = 0;

    // Menu items the layer enables and disables: the fixed lists (one flag
    // for the whole group), "Compress" and "Restore".
    bool ListItemsEnabled = true;
    bool CompressEnabled = false;
    bool RestoreEnabled = false;

    radtable::Geometry geometry{20};

    // Stand-ins for the parts of the window the layer drives; each does
    // nothing until the frame connects it.
    std::function<void()> ShowTable;             // the right panel's table button
    std::function<void()> LeaveRadicalInfoMode;  // back to "Selection" when a structure list brought the mode
    std::function<void()> HideRedFrame;
    std::function<void()> HideOtherRedFrames;    // main entry, first info panel, details tab
    std::function<void()> HideExtraRedFrames;    // extra entries, second info panel
    std::function<void()> ResetDigitPanel;
    std::function<void()> ModifyArrows;          // both page arrows plain
    std::function<void()> Compress;              // the compressed view of the lit cells
    std::function<bool()> CompressedShown;
    std::function<void()> LeaveCompressedView;   // CompressedMenuHide and the info frame back
    std::function<bool()> OneClickCompression;
    // Every highlighting item of the menu enabled again (a new highlighting
    // or none); the item that lit a set then disables itself.
    std::function<void()> EnableListItems;
    // The grey mask completed before it is copied (the table draws its
    // cells out of view after the first paint).
    std::function<void()> MaskNeeded;

    void GrayAll();
    void G(int column, int row);
    // Closes the drawing and shows the layer; packs the view when it is
    // packed already or one-click compression is on.
    void RemoveNormalHighlighting();
    // The same without the packing, for a command that decides it itself
    // once its own state is set (the whole column folds when packed).
    void CloseHighlighting();
    void BlackAll();

    bool isLit(int column, int row) const;
    int litCount() const;

private:
    static void call(const std::function<void()>& f)
    {
        if (f)
            f();
    }
};

// A kanji's radicals lit in the table (the torch, a click on the big kanji).
// The distinct codes of its decomposition rows (each row ends at its first
// 0) in the order they appear, at most `most` of them.
QList<int> KanjiRadicalCodes(const QList<QList<int>>& rows, int most = 20);

// What a call for `kanji` does: the first call lights its radicals, a
// second one with the same kanji packs the lit rows; from the packed view a
// call lights again (and packs at once for another kanji).
struct KanjiHighlightSteps {
    bool leaveCompressed = false;
    bool light = false;
    bool compress = false;
    bool operator==(const KanjiHighlightSteps&) const = default;
};
KanjiHighlightSteps KanjiHighlightPlan(int kanji, int highlightedKanji, bool compressedShown);
