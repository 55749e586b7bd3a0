#include "entry/EntryWideColumns.h"

#include <algorithm>
#include <cmath>

int KunColumnCut(const QList<KunRecord>& kuns, int heightLimit) {
    // The kun before one that starts below the limit: cut at its last
    // sub-meaning (from the second) starting above the limit, else at its top.
    const auto inOrBefore = [&](const KunRecord& kun) {
        const QList<KunSubMeaning>& subs = kun.SubMeanings;
        qsizetype n = subs.size();
        while (n >= 2 && subs[n - 1].Top > heightLimit) --n;
        return n >= 2 ? subs[n - 1].Border : kun.Top;
    };
    for (qsizetype k = 0; k < kuns.size(); ++k) {
        const KunRecord& kun = kuns[k];
        if (k >= 1 && kun.Top > heightLimit)
            if (const int cut = inOrBefore(kuns[k - 1]); cut > 0) return cut;
        // Sub-meanings from the fourth on leave the cut open (a later kun's
        // start places it); an earlier one sends the whole kun on, unless it
        // is the column's first.
        for (qsizetype s = 0; s < kun.SubMeanings.size() && s < 3; ++s)
            if (kun.SubMeanings[s].Top > heightLimit && k >= 1 && kun.Top > 0) return kun.Top;
    }
    // A kun's start is what fixes a cut: with no kun after it, a last kun
    // passing the limit would leave none, the first box a negative height
    // and every kun drawn again in the second column. The column's end
    // stands for the start of one more.
    if (!kuns.isEmpty() && kuns.last().Bottom > heightLimit) return inOrBefore(kuns.last());
    return 0;
}

const WideBox* WideLayout::box(char section, int index) const {
    for (const WideBox& b : Boxes)
        if (b.Section == section && b.Index == index) return &b;
    return nullptr;
}

namespace {

int rnd(double v) { return int(std::lround(v)); }

// The right edges reached in rows from..to of a picture, each with the top
// (from `from`) of the line that first reached it.
QList<RightEdges::Pair> edgePairs(const QList<RightReach>& reaches, int from, int to) {
    RightEdges e;
    RecordBoxEdges(e, 1, reaches, from, to);
    QList<RightEdges::Pair> pairs;
    for (const RightEdges::Pair& p : e.Backup[1]) {
        if (p.Edge == 0) break;
        pairs << p;
    }
    return pairs;
}

int widest(const QList<RightReach>& reaches, int from, int to) {
    int w = 0;
    for (const RightReach& r : reaches)
        if (r.Top >= from && r.Top < to) w = std::max(w, r.Right);
    return w;
}

// The width of the part above a cut: the edge of the last pair, from pair
// `first` (1-based), whose top still meets `keep`. When already the first
// pair checked fails there is none before it and `previous` stays.
template <typename Keep>
int widthSearch(const QList<RightEdges::Pair>& pairs, int first, Keep keep, int previous) {
    int i = first;
    while (i <= pairs.size() && keep(pairs[i - 1].Top)) ++i;
    return i - 1 >= 1 ? pairs[i - 2].Edge : previous;
}

struct Pass {
    const WideColumnInput& in;
    WideLayout L;
    int limit = 0;
    int columnTop = 114;
    // Bottom of each line (1-based, 0 outside) as the column drawn last
    // records it: a continuation column counts from its own top.
    QList<int> ce;
    QList<bool> meaningLine;
    int mPicture = 0;  // height of the meaning picture
    int kPicture = 0;
    int border = 0;    // where kun column 1 is cut, 0 when it is not

    // Boxes are held by reference while others are added: room for all five.
    explicit Pass(const WideColumnInput& i) : in(i) { L.Boxes.reserve(8); }

    int edge(int k) const { return k >= 1 && k <= ce.size() ? ce[k - 1] : 0; }
    bool startsMeaning(int k) const { return k >= 1 && k <= meaningLine.size() && meaningLine[k - 1]; }
    int kunEdge(int k) const { return k >= 1 && k <= in.KunEdges.size() ? in.KunEdges[k - 1] : 0; }
    // A second kun column that goes on inside the first kun opens with that
    // kun's header rows: its sub-meanings would otherwise stand under no
    // reading at all. Inside a later kun the column starts with the rows
    // from the cut alone, as the first kun column shows the header.
    int headRows() const {
        const int h = in.FirstKunHeader;
        const int end = in.FirstKunEnd > 0 ? in.FirstKunEnd : kunEdge(1);
        return border > 0 && border < end && h > 0 && h < border ? h : 0;
    }

    WideBox& add(char section, int index, int from, int to, int x, int y, int width, int height) {
        WideBox b;
        b.Section = section;
        b.Index = index;
        b.From = from;
        b.To = to;
        b.X = x;
        b.Y = y;
        b.Width = width;
        b.Height = height;
        L.Boxes << b;
        return L.Boxes.last();
    }
    WideBox* find(char section, int index) {
        for (WideBox& b : L.Boxes)
            if (b.Section == section && b.Index == index) return &b;
        return nullptr;
    }

    void heading(int left, int top) {
        L.HasHeading = true;
        L.HeadingLeft = left;
        L.HeadingTop = top;
    }
    int headingBottom() const { return L.HeadingTop + in.HeadingHeight; }

    void partition(int i, int x, int top, int height) {
        if (top + height + 28 > in.FrameHeight) height -= 5;
        while (L.Partitions.size() <= i) L.Partitions << WidePartition{};
        L.Partitions[i] = {x, top, std::max(0, height)};
    }

    // Meaning lines from `edge` on are those of a continuation column drawn
    // from line m: their bottoms count from that column's top.
    void continueFrom(int m) {
        const int base = edge(m);
        for (int k = std::max(1, m); k <= ce.size(); ++k) ce[k - 1] = k == m ? 0 : ce[k - 1] - base;
    }

    // The kun box cut at the last kun that ends above the limit, or where
    // the second kun column goes on when that is not within 21 of it.
    void fitKunBox(WideBox& k) {
        if (kunEdge(1) <= 0) return;
        int i = 1;
        while (kunEdge(i) > 0 && kunEdge(i) <= limit - k.Y) ++i;
        // Not even the first kun fits: the box takes the room and scrolls.
        k.Height = i > 1 ? kunEdge(i - 1) : std::max(0, limit - k.Y);
        if (limit - k.bottom() > 1 && border > 0 && std::abs(k.Height - border) > 21) k.Height = border;
    }

    // The meaning box cut at the last line that ends above the limit.
    void fitMeaningBox(WideBox& b, int m) {
        int j = m + 1;
        while (edge(j) != 0 && edge(j) <= limit + 6 - b.Y) ++j;
        if (edge(j) != 0 && edge(j - 1) > 0) b.Height = edge(j - 1);
    }

    // Where a meaning column is cut: the first line that ends below `bound`
    // (m), the lines since the last meaning line (cnt) and that line (lastBreak).
    struct Cut {
        int m = 0;
        int cnt = 0;
        int lastBreak = 1;
        bool reachedEnd = false;
    };
    Cut cutSearch(int from, int bound, int y, int lastBreak) const {
        Cut c;
        c.lastBreak = lastBreak;
        for (c.m = from;; ++c.m) {
            if (edge(c.m) == 0) {
                c.reachedEnd = true;
                return c;
            }
            if (startsMeaning(c.m)) {
                c.lastBreak = c.m;
                c.cnt = 0;
            } else {
                ++c.cnt;
            }
            if (edge(c.m) + y > bound) return c;
        }
    }

    // A meaning box placed low enough not to pass the limit, or under the
    // second kun column.
    void lowerMeaningBox(WideBox& b, int m) {
        const WideBox* lastKun = find('K', L.KunBoxes);
        const WideBox* before = b.Index > 1 ? find('M', b.Index - 1) : nullptr;
        const int a = L.KunBoxes > 1 && lastKun ? lastKun->bottom() : 0;
        if (b.bottom() > limit + 1 || L.KunBoxes > 1) {
            const int y = before && before->X == 10 ? before->bottom() - b.Height - 5 : limit + 1 - b.Height;
            const bool follows = L.SecondColumnX <= L.HeadingLeft + 37;
            if (follows && y - in.HeadingHeight < 10) {
                // Too tall to end on the limit line with its heading above it:
                // it stays under its heading, cut to whole lines, and scrolls.
                // With no heading above (a column continued), the step below
                // sets it at the frame's top instead.
                fitMeaningBox(b, m);
                return;
            }
            b.Y = y;
            if (follows) heading(L.SecondColumnX, b.Y - in.HeadingHeight);
            if (a > L.HeadingTop) {
                heading(L.SecondColumnX, a + 10);
                b.Y = headingBottom();
                fitMeaningBox(b, m);
            }
        }
        if (a > b.Y || (b.Y == 0 && a == 0)) {
            b.Y = a + 10;
            fitMeaningBox(b, m);
        }
    }

    void levelThree();
    void levelFour();
};

void Pass::levelThree() {
    const int H = limit - 139;
    const bool hasK = kPicture > 0, hasM = mPicture > 0;
    const int pictureWidth = in.BasicWidth - 23;
    WideBox& k1 = add('K', 1, 0, kPicture, 10, in.FirstTop, pictureWidth, kPicture);
    L.KunBoxes = 1;
    int T = kPicture;
    if (hasM) T += mPicture + (hasK ? 0 : 20);
    L.SecondColumnX = FirstSecondColumnX(3, in.BasicWidth, in.FormWidth, in.CellPitch, in.ScreenScale);
    const int X2 = L.SecondColumnX;
    columnTop = 114;
    if (hasK && hasM) T += 38;
    const int gap38 = 16 + in.HeadingHeight;  // kun box to meaning box, the heading between
    auto m1 = [&](int x, int y, int h) -> WideBox& {
        L.MeaningBoxes = std::max(L.MeaningBoxes, 1);
        return add('M', 1, 0, mPicture, x, y, pictureWidth, h);
    };
    if (T < H) {  // everything in one column
        if (hasM) {
            WideBox& m = m1(10, k1.bottom() + gap38 - in.UpShift, mPicture);
            heading(0, m.Y - in.HeadingHeight);
        }
        return;
    }
    // Kuns taller than the column with no cut (one kun, or a first kun
    // without a sub-meaning to end the column at) cannot take two columns:
    // a second box would start mid-line at the first box's fitted height,
    // repeat the rows the first scrolls to, and the meanings under it would
    // be drawn over its rows. They stand on the left and scroll, the
    // meanings on the right.
    if (hasK && kPicture > H && (kPicture + mPicture > H + limit || border == 0)) {
        // Kuns on the left, all meanings on the right.
        fitKunBox(L.Boxes[0]);
        if (!hasM) return;
        heading(X2, 10);
        WideBox& m = m1(X2, 32, mPicture);
        lowerMeaningBox(m, 1);
        return;
    }
    if (hasK && kPicture > H) {
        // The kuns over two columns, the meanings under the second.
        fitKunBox(L.Boxes[0]);
        L.Boxes[0].To = border;
        L.Boxes[0].Height = std::min(L.Boxes[0].Height, border);
        const int head = headRows();
        add('K', 2, border, kPicture, X2 + 11, 10, pictureWidth, head + kPicture - border).HeadRows = head;
        L.KunBoxes = 2;
        const int D = in.CellPitch == 30 ? 30 : 5;
        if (!hasM) {
            const WideBox& a = L.Boxes[0];
            const WideBox& b = L.Boxes[1];
            partition(0, X2 - D, std::min(a.Y, b.Y), std::max(a.bottom(), b.bottom()) - std::min(a.Y, b.Y));
            return;
        }
        heading(X2 + 11, L.Boxes[1].bottom() + 10);
        WideBox& m = m1(X2 + 11, headingBottom(), mPicture);
        m.Height = std::min(limit - m.Y + 30, mPicture);
        lowerMeaningBox(m, 1);
        WideBox& ka = L.Boxes[0];
        WideBox& kb = L.Boxes[1];
        // All meanings shown: the second column ends where the first does,
        // unless that would lift the second kun box over the frame's top
        // (a first column cut well above the limit) and hide its first lines.
        int alignedY = ka.bottom() - m.Height - 4;
        bool align = m.Height == mPicture && alignedY - 2 * in.HeadingHeight - kb.Height >= 10;
        // Names go 16 under these meanings, or whole to the blank top of the
        // column when they fit there and not under it. Otherwise the column
        // stands no lower than leaves them their room under it: lower, the
        // box would be cut for them and scroll under blank room at the
        // column's top.
        const int namesRoomOnTop = alignedY - 2 * in.HeadingHeight - kb.Height - 16 - columnTop;
        if (in.NamesHeight > 0 && m.Height == mPicture && !(align && namesRoomOnTop >= in.NamesHeight)) {
            const int room = limit - in.NamesHeight - 16 - m.Height;
            if (align && alignedY > room) {
                alignedY = room;
                align = alignedY - 2 * in.HeadingHeight - kb.Height >= 10;
            }
            if (!align && m.Y > room) {
                // Its kuns at the top, the meanings no further under them than that room.
                m.Y = std::max(room, kb.bottom() + 10 + in.HeadingHeight);
                heading(X2 + 11, m.Y - in.HeadingHeight);
            }
        }
        if (align) {
            m.Y = alignedY;
            heading(X2 + 11, m.Y - in.HeadingHeight);
            kb.Y = L.HeadingTop - kb.Height - in.HeadingHeight;
        }
        const int top = std::min(ka.Y, kb.Y);
        const int bottom = std::max(ka.bottom(), m.bottom());
        partition(0, X2 - D, top, bottom - top);
        return;
    }
    const int D = in.CellPitch == 30 ? 40 : 24;
    if (hasK && kPicture > H - 50) {
        // The kuns whole on the left, the meanings on the right.
        if (!hasM) return;
        heading(X2, columnTop);
        WideBox& m = m1(X2, columnTop + in.HeadingHeight, mPicture > limit - 22 ? limit - 32 : mPicture);
        lowerMeaningBox(m, 1);
        const WideBox& ka = L.Boxes[0];
        const int top = std::min({ka.Y, m.Y, L.HeadingTop});
        const int bottom = std::max(ka.bottom(), m.bottom());
        partition(0, X2 - D, top, bottom - top);
        return;
    }
    // The kuns whole, the meanings under them, continued in the second column.
    WideBox& m = m1(10, L.Boxes[0].bottom() + gap38, mPicture);
    heading(0, m.Y - in.HeadingHeight);
    // The column may reach 12 below the limit, but never past the frame:
    // a line cut by its edge would be shown nowhere.
    const int bound = std::min(limit + 12, in.FrameHeight - 2);
    const Cut c = cutSearch(1, bound, m.Y, 1);
    int cut = c.m;
    int largest = 0;
    for (int e : ce) largest = std::max(largest, e);
    // End the column with the last whole meaning when what follows fits in one column.
    if (c.cnt < 4 && largest - edge(c.lastBreak) < limit + 12) cut = c.lastBreak;
    const int shown = edge(cut - 1);
    m.To = shown;
    m.Height = shown;
    // Nothing left for a second column only when the first shows every
    // line; a last meaning moved out of it still gets the second column.
    if (c.reachedEnd && cut == c.m) return;
    int y2 = columnTop;
    if (cut <= 1) {
        // Not even the first line fits under the kuns: the heading moves along.
        heading(X2, columnTop);
        y2 = columnTop + in.HeadingHeight;
        find('M', 1)->Hidden = true;
        find('M', 1)->To = 0;
    }
    continueFrom(cut - 1);
    const int from2 = cut - 1 >= 1 ? in.MeaningEdges.value(cut - 2) : 0;
    L.MeaningBoxes = 2;
    WideBox& m2 = add('M', 2, from2, mPicture, X2, y2, pictureWidth, mPicture - from2);
    lowerMeaningBox(m2, cut);
    L.CloseGapBox = 2;
    const WideBox& first = *find('M', 1);
    const WideBox& ka = L.Boxes[0];
    const int top = std::min({ka.Y, m2.Y, L.HeadingTop});
    const int bottom = std::max(m2.bottom(), first.Hidden ? 0 : first.bottom());
    partition(0, X2 - D, top, bottom - top);
}

void Pass::levelFour() {
    const int gap = 23;
    columnTop = 114;
    L.SecondColumnX = FirstSecondColumnX(4, in.BasicWidth, in.FormWidth, in.CellPitch, in.ScreenScale);
    const int w = L.SecondColumnX - 10;
    L.ThirdColumnX = 2 * w + 10;
    const int H = limit - 139;
    const bool hasK = kPicture > 0, hasM = mPicture > 0;
    const int kRight = widest(in.KunReaches, 0, kPicture);
    const int mRight = widest(in.MeaningReaches, 0, mPicture);
    const QList<RightEdges::Pair> kPairs1 = edgePairs(in.KunReaches, 0, kPicture);
    const QList<RightEdges::Pair> mPairs1 = edgePairs(in.MeaningReaches, 0, mPicture);
    L.KunBoxes = 1;
    add('K', 1, 0, kPicture, 10, in.FirstTop, hasK ? kRight : 0, kPicture);
    int kp1Height = kPicture;
    auto K = [&](int i) -> WideBox& { return *find('K', i); };
    auto M = [&](int i) -> WideBox& { return *find('M', i); };
    auto addMeaning = [&](int index, int from, int x, int y, int width, int height) -> WideBox& {
        L.MeaningBoxes = index;
        return add('M', index, from, mPicture, x, y, width, height);
    };
    int m = 0;
    auto place = [&]() {
        // Separators between the columns.
        if (L.KunBoxes == 2) {
            const int R = std::max(K(2).right(), L.MeaningBoxes >= 1 && !M(1).Hidden ? M(1).right() : 0);
            const int half = rnd((L.ThirdColumnX - R) / 2.0);
            if (L.MeaningBoxes == 2)
                partition(1, L.ThirdColumnX - half - 3, 10, M(2).bottom() - 10);
        } else if (K(1).Height >= kp1Height) {
            const WideBox* a = L.MeaningBoxes >= 1 && !M(1).Hidden ? &M(1) : nullptr;
            const WideBox* b = L.MeaningBoxes == 2 ? &M(2) : nullptr;
            // A first meaning box left empty stood under the kuns.
            const int bottom = std::max(a ? a->bottom() : K(1).bottom(), b ? b->bottom() : 0);
            const int R = std::max(K(1).right(), a ? a->right() : 0);
            const int half = rnd((L.SecondColumnX - R) / 2.0);
            int top = K(1).Y;
            if (L.HasHeading) top = std::min(top, L.HeadingTop);
            if (b) top = std::min(top, b->Y);
            if (bottom > top) partition(0, L.SecondColumnX - half - 3, top, bottom - top);
        }
    };

    if (hasM) {
        // Tall kuns and a long meaning list that do not fit in three columns: side by side.
        if (kPicture > H + limit / 4 && mPicture > limit && kRight + 10 + gap + mRight + gap > L.ThirdColumnX + 10) {
            fitKunBox(K(1));
            K(1).Width = kRight + 20;
            L.SecondColumnX = K(1).right() + 50;
            heading(L.SecondColumnX, 10);
            WideBox& m1 = addMeaning(1, 0, L.SecondColumnX, headingBottom(), mRight + 20, mPicture);
            limit -= 20;
            fitMeaningBox(m1, 0);
            place();
            return;
        }
    }
    fitKunBox(K(1));
    if (border > 0) {
        // The kuns go on in a second column.
        kp1Height = border;
        K(1).To = border;
        K(1).Width = widthSearch(kPairs1, 1, [&](int t) { return t + 4 <= border; }, K(1).Width);
        L.SecondColumnX = std::max(L.SecondColumnX, K(1).right() + gap);
        const QList<RightEdges::Pair> kPairs2 = edgePairs(in.KunReaches, border, kPicture);
        const int w2 = widest(in.KunReaches, border, kPicture);
        const int head = headRows();
        WideBox& k2 = add('K', 2, border, kPicture, L.SecondColumnX, 30, w2, head + kPicture - border);
        k2.HeadRows = head;
        L.KunBoxes = 2;
        k2.Width = widthSearch(kPairs2, 1, [&](int t) { return t <= kp1Height; }, k2.Width);
        if (head > 0) k2.Width = std::max(k2.Width, widest(in.KunReaches, 0, head));
        L.ThirdColumnX = std::max(L.ThirdColumnX, k2.right() + gap);
    } else {
        L.SecondColumnX = std::max(L.SecondColumnX, K(1).right() + gap);
    }
    // The whole first kun column, unless it would run past the frame (the
    // first kun alone taller than the room): then the fitted box scrolls.
    if (hasK && (border > 0 || K(1).Y + kp1Height <= limit)) K(1).Height = kp1Height;
    if (!hasM) return;

    // The first meaning box.
    if (L.KunBoxes == 2) {
        WideBox& k2 = K(2);
        k2.Height = k2.HeadRows + k2.To - k2.From;
        if (k2.Height <= limit - k2.Y - 100) {
            WideBox& m1 = addMeaning(1, 0, L.SecondColumnX, k2.bottom() + 16 + in.HeadingHeight - in.UpShift, mRight, mPicture);
            heading(L.SecondColumnX, m1.Y - in.HeadingHeight);
        } else {
            // The second kun column cut at a kun that ends above the limit; the meanings go to the third.
            QList<int> e2;
            for (int e : in.KunEdges)
                if (e > border) e2 << k2.HeadRows + e - border;
            int k = int(e2.size());
            while (k >= 1 && e2[k - 1] > limit - k2.Y) --k;
            const int at = k >= 1 ? e2[k - 1] : 0;
            if (at > 0) k2.Height = k2.Height - at < 4 ? k2.Height : at;
            k2.Width += 20;
            addMeaning(1, 0, L.ThirdColumnX, 32, mRight, mPicture);
            heading(L.ThirdColumnX, 10);
        }
    } else {
        WideBox& m1 = addMeaning(1, 0, 10, K(1).bottom() + 16 + in.HeadingHeight - in.UpShift, mRight, mPicture);
        heading(0, m1.Y - in.HeadingHeight);
    }

    // The first cut.
    Cut c = cutSearch(1, limit - 20, M(1).Y, 1);
    if (c.reachedEnd) return;  // every meaning fits: no separator
    m = c.m;
    if (c.cnt < 2 && c.lastBreak > 1) m = c.lastBreak - 1;
    else if (m > 1) m = m - 1;
    M(1).Height = edge(m);
    M(1).To = edge(m);
    M(1).Width = widthSearch(mPairs1, 2, [&](int t) { return t < M(1).Height; }, M(1).Width);
    if (L.KunBoxes == 1) L.SecondColumnX = std::max(L.SecondColumnX, M(1).right() + gap);
    else L.ThirdColumnX = std::max(L.ThirdColumnX, M(1).right() + gap);

    const int lastE1 = mPairs1.isEmpty() ? 0 : mPairs1.last().Edge;
    if (L.KunBoxes == 2) {
        const int bottom = std::max(K(1).bottom(), M(1).bottom());
        const int half = rnd((L.SecondColumnX - K(1).right()) / 2.0);
        partition(0, L.SecondColumnX - half - 3, 10, bottom - 10);
        const int rest = mPicture - edge(m);
        const int extra = rest > limit - 20 ? 10 : 0;
        if (lastE1 + L.ThirdColumnX + extra > in.FormWidth &&
            (rest > limit / 3 || (lastE1 + extra) * 2 / 3 > in.FormWidth - L.ThirdColumnX)) {
            // No room for the rest right of it: one box as wide as the picture, which scrolls.
            M(1).To = mPicture;
            M(1).Width = lastE1 + 10 + 10;
            place();
            return;
        }
    }

    // The second meaning column.
    M(1).To = edge(m);
    int y2 = 30;
    const int x2 = L.KunBoxes == 1 ? L.SecondColumnX : L.ThirdColumnX;
    if (m < 2) {
        // Not even one line fits under the kuns: the heading moves along, to
        // the column its meanings go to. (With two kun columns that is the
        // third: at the second it would stand over the kuns there.)
        m = 0;
        heading(x2, 30);
        M(1).Hidden = true;
        M(1).To = M(1).Height = 0;
        y2 = headingBottom();
    }
    const int from2 = m >= 1 ? in.MeaningEdges.value(m - 1) : 0;
    continueFrom(m);
    WideBox& m2 = addMeaning(2, from2, x2, y2, widest(in.MeaningReaches, from2, mPicture), mPicture - from2);
    limit -= 20;
    fitMeaningBox(m2, m);
    const Cut c2 = cutSearch(m + 1, limit, m2.Y, c.lastBreak);
    const QList<RightEdges::Pair> mPairs2 = edgePairs(in.MeaningReaches, from2, mPicture);
    if (!c2.reachedEnd && L.KunBoxes == 1) {
        // The third column, or one wide box when the rest would not fit right of it.
        // Ending with the last whole meaning only when it started in this
        // column: a meaning line found by the first search lies at or before
        // this column's start, and cutting there would leave the column empty
        // and show its lines again in the third. The column holds one line
        // at least.
        int m2cut = c2.m - 1;
        if (c2.cnt < 2 && c2.lastBreak > m + 1) m2cut = c2.lastBreak - 1;
        m2cut = std::max(m2cut, m + 1);
        WideBox& b2 = M(2);
        b2.Height = edge(m2cut);
        b2.Width = 20 + widthSearch(mPairs2, 1, [&](int t) { return t < b2.Height; }, b2.Width);
        L.ThirdColumnX = std::max(L.ThirdColumnX, b2.right() + gap);
        const int rest = (mPicture - from2) - edge(m2cut);
        const int extra = rest > limit - 20 ? 10 : 0;
        const int lastE2 = mPairs2.isEmpty() ? 0 : mPairs2.last().Edge;
        if (lastE2 + L.ThirdColumnX + extra > in.FormWidth &&
            (rest > limit / 3 || (lastE2 + extra) * 2 / 3 > in.FormWidth - L.ThirdColumnX)) {
            b2.Width = lastE2 + 10 + 20;
            place();
            return;
        }
        b2.To = from2 + edge(m2cut);
        const int start3 = from2 + edge(m2cut);
        continueFrom(m2cut);
        const QList<RightEdges::Pair> mPairs3 = edgePairs(in.MeaningReaches, start3, mPicture);
        WideBox& b3 = addMeaning(3, start3, L.ThirdColumnX, 30, widest(in.MeaningReaches, start3, mPicture),
                                 mPicture - start3);
        b3.Width = widthSearch(mPairs3, 1, [&](int t) { return t < mPicture - start3; }, b3.Width);
        fitMeaningBox(b3, m2cut);
        if (b3.Height < mPicture - start3) b3.Width += 20;
        const WideBox& a = M(2);
        const int bottom = std::max(a.bottom(), b3.bottom());
        const int half = rnd((L.ThirdColumnX - a.right()) / 2.0);
        partition(1, L.ThirdColumnX - half - 3, 10, bottom - 10);
        place();
        return;
    }
    // The second column holds the rest (or there are two kun columns).
    WideBox& b2 = M(2);
    b2.Width = widest(in.MeaningReaches, from2, mPicture) + 20;
    if (L.KunBoxes == 1) {
        int top = K(1).Y;
        if (!M(1).Hidden) top = std::min(top, M(1).Y);
        if (L.HasHeading) top = std::min(top, L.HeadingTop);
        b2.Y = top;
        if (!M(1).Hidden && M(1).bottom() < b2.bottom()) b2.Y = M(1).bottom() - b2.Height - 4;
        b2.Y = std::max(b2.Y, 30);
        if (L.HeadingLeft + 37 > 200) heading(L.SecondColumnX + 11, b2.Y - in.HeadingHeight);
    }
    place();
}

}  // namespace

WideLayout ArrangeWideColumns(const WideColumnInput& in) {
    Pass p(in);
    p.limit = in.Limit;
    p.kPicture = in.KunEdges.isEmpty() ? 0 : in.KunEdges.last();
    p.mPicture = in.MeaningEdges.isEmpty() ? 0 : in.MeaningEdges.last();
    p.ce = in.MeaningEdges;
    p.meaningLine = in.MeaningLines;
    // Kun column 1 is cut where the kuns pass 146 above the frame's bottom.
    QList<KunRecord> kuns;
    for (qsizetype i = 0; i < in.KunEdges.size(); ++i)
        kuns << KunRecord{i >= 1 ? in.KunEdges[i - 1] : 0, in.KunEdges[i], in.KunSubMeanings.value(i)};
    p.border = KunColumnCut(kuns, in.FrameHeight - 146);
    if (p.border >= p.kPicture) p.border = 0;
    if (in.Level >= 4) p.levelFour();
    else p.levelThree();
    EqualPartitionHeights(p.L.Partitions);
    p.L.ColumnTop = p.columnTop;
    p.L.Limit = p.limit;
    return p.L;
}

int FirstSecondColumnX(int level, int basicWidth, int formWidth, int cellPitch, double screenScale) {
    const double scale = screenScale > 0 ? screenScale : 1.0;
    if (level == 3) return rnd((cellPitch == 20 ? 18 : 50) / scale) + basicWidth;
    if (level > 3) return rnd(std::max((formWidth - 10) / 3, basicWidth - 23) / scale) + 10;
    return 0;
}
