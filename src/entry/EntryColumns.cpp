#include "entry/EntryColumns.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest edge, counted from `from`, that fits in `room`; 0 when not even
// the first one does.
int fitEdges(const QList<int>& edges, int from, int room) {
    int best = 0;
    for (int e : edges) {
        if (e <= from) continue;
        if (e - from > room) break;
        best = e - from;
    }
    return best;
}

// Height of a box that shows rows from..to in `room`: whole lines when they
// fill most of it, else all the room (the box scrolls; a scroll rests at a
// line's top). A tall next line (a compound wrapping over several rows)
// must not leave a short column's box one line high over blank room.
int boxHeight(const QList<int>& edges, int from, int to, int room) {
    if (to - from <= room) return to - from;
    const int whole = fitEdges(edges, from, room);
    return whole * 3 >= room * 2 ? whole : std::max(0, room);
}

ColumnBox box(char section, int column, int from, int to, int y, int height) {
    ColumnBox b;
    b.Section = section;
    b.Column = column;
    b.From = from;
    b.To = to;
    b.Y = y;
    b.Height = height;
    return b;
}

// Where a kun box that scrolls may end. Cutting only at whole kuns would
// leave a box one kun high when the next kun is tall (a long list of
// readings under one header), with a scroll bar too small to use.
const QList<int>& kunLineEdges(const ColumnInput& in) {
    return in.KunLineEdges.isEmpty() ? in.KunEdges : in.KunLineEdges;
}

ColumnLayout levelTwo(const ColumnInput& in, int kunH, int mH) {
    ColumnLayout L;
    L.HeadingY = -1;
    const bool hasK = kunH > 0, hasM = mH > 0;
    const int header = hasM ? in.HeadingHeight : 0;
    const int gap = hasM ? in.SectionGap - in.UpShift : 0;
    const int frame = in.FrameHeight > 0 ? in.FrameHeight : in.Limit + 6;
    const auto ke = [&](int i) { return i >= 1 && i <= in.KunEdges.size() ? in.KunEdges[i - 1] : 0; };
    const auto ce = [&](int j) { return j >= 1 && j <= in.MeaningEdges.size() ? in.MeaningEdges[j - 1] : 0; };
    const ShownCounts shown = ChooseShownCounts(in.KunEdges, in.MeaningEdges, ShownRoom(in), in.NamesAllowance,
                                                in.VisibleKuns, in.VisibleMeaningsBorder, in.VisibleCompounds, mH);
    int y = in.FirstTop;
    int kunBox = 0;
    bool kunsCut = false;
    if (hasK) {
        kunBox = ke(shown.Kuns);
        // Less than a line hidden: the box shows the picture whole.
        if (kunH - kunBox < in.KunLineHeight) kunBox = kunH;
        // Kuns the room cannot hold would leave no meaning line: the kun box
        // takes half the room (more when the meanings are short) and scrolls.
        const int room = in.Limit - in.FirstTop - (hasM ? gap + header : 0);
        if (kunBox > room) {
            kunsCut = true;
            kunBox = boxHeight(kunLineEdges(in), 0, kunH, hasM ? std::max(room / 2, room - mH) : room);
        }
        L.Boxes << box('K', 0, 0, kunH, y, kunBox);
        y += kunBox + gap;
    }
    if (hasM) {
        if (!hasK) y += gap;  // under the header as under an empty kun box
        L.HeadingY = y;
        y += header;
        const int J = shown.Lines;
        int h = 0;
        if (ce(1) == 0) h = 0;
        else if (ce(J + 1) == 0 || (J < 1 && ce(2) == 0)) h = mH;
        else if (!in.HasNames && !in.ReadingsUnderHeading && ce(J + 1) - ce(J) > 60 && frame - 50 > y + ce(J))
            h = frame - 8 - y;  // a tall next line is shown as far as the frame allows
        else h = ce(J);
        if (in.VisibleCompounds != 100 && in.VisibleCompounds >= 2) h = ce(in.VisibleCompounds - 1);
        h = std::clamp(h, 0, mH);
        if (kunsCut) h = boxHeight(in.MeaningEdges, 0, mH, std::max(0, in.Limit - y));
        // The small glyphs: a box that shows little of its picture grows
        // when there is room; the kuns close up a little.
        if (in.SmallGlyphs && !in.ReadingsUnderHeading && h > 0 && mH * 5 > h * 6 &&
            in.Limit - h - 22 > in.FirstTop + kunBox + 25) {
            h = std::min(mH, h + 22);
            if (y + h > in.Limit) {
                y = in.Limit - h;
                L.HeadingY = y - header;
            }
            if (!L.Boxes.isEmpty()) L.Boxes.first().Y -= 2;
        }
        // A box never passes the limit: the rest scrolls.
        if (y + h > in.Limit) h = boxHeight(in.MeaningEdges, 0, mH, std::max(0, in.Limit - y));
        L.Boxes << box('M', 0, 0, mH, y, h);
    }
    return L;
}

}  // namespace

ColumnLayout ArrangeColumns(const ColumnInput& in) {
    const int kunH = in.KunEdges.isEmpty() ? 0 : in.KunEdges.last();
    const int mH = in.MeaningEdges.isEmpty() ? 0 : in.MeaningEdges.last();
    return levelTwo(in, kunH, mH);
}

void FitMeaningBoxesToTheirRows(QList<ColumnBox>& boxes) {
    for (ColumnBox& b : boxes)
        if (b.Section == 'M' && !b.Hidden && b.To - b.From - b.Height <= 1) b.Height = b.To - b.From;
}

int SectionsLimit(int frameHeight, int kanjiPanelBottom, int headingHeight, int onLabelHeight, double workScale) {
    const int limit = int(std::nearbyint(frameHeight - 11 - kanjiPanelBottom - (headingHeight - 18) -
                                         (onLabelHeight - 25) + 50 + 34 * workScale));
    // Never under the frame's bottom: at a work scale above 1 the scaled
    // allowance alone would put it there, and boxes laid out to it would
    // end where the frame hides them. A box may end a pixel under the limit.
    return std::min(limit, frameHeight - 1);
}

int ShownRoom(const ColumnInput& in) {
    return in.Limit - 147 - (in.ReadingsUnderHeading ? in.ReadingsHeight + 6 : 0);
}

ShownCounts ChooseShownCounts(const QList<int>& kunEdges, const QList<int>& meaningEdges, int room,
                              int namesAllowance, int visibleKuns, int visibleMeaningsBorder, int visibleCompounds,
                              int meaningPictureHeight) {
    const auto ke = [&](int i) { return i >= 1 && i <= kunEdges.size() ? kunEdges[i - 1] : 0; };
    const auto ce = [&](int j) { return j >= 1 && j <= meaningEdges.size() ? meaningEdges[j - 1] : 0; };
    const int H = room;
    const int NA = namesAllowance;
    int NVK = visibleKuns;
    const int VMB = visibleMeaningsBorder;
    int K = 0, J = 0, Kp = 0, Jp = 0, total = 0;
    for (int iterations = 0;;) {
        // A short first kun is always taken.
        if (K == 0 && ke(1) < 40 && ke(2) > 0 && NVK > 0 && VMB > 0) K = 1;
        if ((K == 0 || ke(K) > 0) && NVK > K && VMB > K) ++K;
        if ((J == 0 || ce(J) > 0) && J < visibleCompounds) ++J;
        // Kuns that would crowd out the compounds are folded away.
        if (K > 1 && J > 1 && ke(K) > 0 && ce(J) > 0 && ke(K) > 3 * ce(J) && H < ke(K) + ce(J + 1)) {
            --K;
            NVK = K;
        }
        Kp = K > 1 && ke(K) == 0 ? K - 1 : K;
        Jp = J > 1 && ce(J) == 0 ? J - 1 : J;
        total = ke(Kp) + ce(Jp) + NA;
        ++iterations;
        if (ke(K) == 0 && ce(J) == 0) break;
        if (total > H && (NVK == 0 || NVK == K || VMB == K)) break;
        if (iterations >= 101) break;
    }
    K = Kp;
    J = Jp;
    // All meaning lines taken: more kuns while they fit.
    if (ce(J + 1) == 0 && NVK == K && ke(K + 1) > 0 && H > ke(K + 1) + ce(J)) {
        do {
            ++K;
            total = ke(K) + ce(J) + NA;
        } while (ke(K + 1) != 0 && total <= H);
    }
    // Fewer lines until both fit.
    while (total > H && J > 0 && K > 0) {
        bool lowerJ;
        if (NVK == K || VMB == K || K == 1 || ke(K - 1) < 40) {
            lowerJ = true;
        } else {
            int decided = -1;  // -1: the next rule decides
            if (K > 1 && J > 1 && ke(K) - ke(K - 1) > ce(J) - ce(J - 1) &&
                (ke(K) - ce(J) < 20 || meaningPictureHeight < 149))
                decided = 1;
            lowerJ = decided == 1 || (ke(K + 1) == 0 && K < 5 && ke(K) - ke(K - 1) < 25);
        }
        if (lowerJ) --J;
        else --K;
        total = ke(K) + ce(J) + NA;
    }
    return ShownCounts{K, J, NVK};
}
