/*
 * Turns a tree of part placements into a row code of the handwriting pad and puts the part codes
 * in the order of that row's slots. Operators become placements, NormalisedLayout flattens the
 * tree, and LayoutCodeAndOrder first asks LayoutCodeOf for a match, then falls back to rows that
 * only a chain of leaves has to satisfy. The matching compares a text picture of the tree, so a
 * tree that was not normalised first can miss its row. The static maps are filled on first use and
 * only read afterwards.
 */
#include "editor/KanjiLayout.h"

#include <algorithm>
#include <functional>
#include <map>

namespace editor {

// The "r" and "r3" forms fall together with the plain ones: how many parts there are is not kept
// here and has to come from the node's children. An operator missing from the map gives Other,
// which has no row in the code table.
Placement PlacementOfOperator(const QString& op) {
    static const std::map<QString, Placement> ops = {
        {QStringLiteral("a"), Placement::Across},       {QStringLiteral("ra"), Placement::Across},
        {QStringLiteral("r3a"), Placement::Across},     {QStringLiteral("d"), Placement::Down},
        {QStringLiteral("rd"), Placement::Down},        {QStringLiteral("r3d"), Placement::Down},
        {QStringLiteral("s"), Placement::Enclosed},     {QStringLiteral("stl"), Placement::TopLeft},
        {QStringLiteral("sbl"), Placement::BottomLeft}, {QStringLiteral("st"), Placement::Top},
        {QStringLiteral("str"), Placement::TopRight},   {QStringLiteral("sb"), Placement::Bottom},
        {QStringLiteral("sl"), Placement::Left},        {QStringLiteral("r3tr"), Placement::Triangle},
        // One part cut in two around the other (衣 around 口 in 哀).
        {QStringLiteral("split"), Placement::Enclosed},
        {QStringLiteral("w"), Placement::Within},               {QStringLiteral("wt"), Placement::WithinTop},
        {QStringLiteral("wb"), Placement::WithinBottom},        {QStringLiteral("wl"), Placement::WithinLeft},
        {QStringLiteral("wr"), Placement::WithinRight},         {QStringLiteral("wtl"), Placement::WithinTopLeft},
        {QStringLiteral("wtr"), Placement::WithinTopRight},     {QStringLiteral("wbl"), Placement::WithinBottomLeft},
        {QStringLiteral("wbr"), Placement::WithinBottomRight},  {QStringLiteral("lock"), Placement::Interlocked},
    };
    const auto it = ops.find(op);
    return it == ops.end() ? Placement::Other : it->second;
}

// Works from the leaves up: a child is normalised before its placement is compared with the
// parent's. So a(L,d(a(L,L))) first loses the d around its single child, and the a(L,L) that
// remains then merges into the outer node, giving a(L,L,L).
LayoutNode NormalisedLayout(LayoutNode node) {
    if (node.placement == Placement::Leaf) return node;
    std::vector<LayoutNode> kids;
    for (LayoutNode& child : node.children) {
        LayoutNode n = NormalisedLayout(std::move(child));
        // Only rows and columns may be spliced. In the other placements the first child has a role
        // of its own, so lifting the children of an enclosure into an outer enclosure would change
        // what holds what.
        const bool sameLine = (node.placement == Placement::Across || node.placement == Placement::Down) &&
                              n.placement == node.placement;
        if (sameLine) {
            // One level is enough, because n has already taken in its own nested nodes of this
            // direction.
            for (LayoutNode& g : n.children) kids.push_back(std::move(g));
        } else {
            kids.push_back(std::move(n));
        }
    }
    node.children = std::move(kids);
    if (node.children.size() == 1) return std::move(node.children[0]);
    return node;
}

// Depth first, so the result is in reading order only if the children are stored that way. A part
// that occurs twice appears twice.
std::vector<int> LayoutLeafCodes(const LayoutNode& node) {
    if (node.placement == Placement::Leaf) return {node.code};
    std::vector<int> out;
    for (const LayoutNode& c : node.children) {
        const std::vector<int> sub = LayoutLeafCodes(c);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

namespace {

// A compact picture of the tree: "L" for a leaf, a letter and the children
// in brackets for a node ("a(L,d(L,L))").
QString shapeKey(const LayoutNode& n) {
    // The keys in LayoutCodeOf's table are spelled with these letters, so both have to change
    // together. at() throws for a placement without a letter, so a new Placement value needs an
    // entry here; Leaf is answered before the lookup.
    static const std::map<Placement, QString> letters = {
        {Placement::Across, QStringLiteral("a")},     {Placement::Down, QStringLiteral("d")},
        {Placement::Enclosed, QStringLiteral("s")},   {Placement::TopLeft, QStringLiteral("stl")},
        {Placement::BottomLeft, QStringLiteral("sbl")}, {Placement::Top, QStringLiteral("st")},
        {Placement::TopRight, QStringLiteral("str")}, {Placement::Bottom, QStringLiteral("sb")},
        {Placement::Left, QStringLiteral("sl")},      {Placement::Triangle, QStringLiteral("tri")},
        {Placement::Within, QStringLiteral("w")},     {Placement::WithinTop, QStringLiteral("wt")},
        {Placement::WithinBottom, QStringLiteral("wb")}, {Placement::WithinLeft, QStringLiteral("wl")},
        {Placement::WithinRight, QStringLiteral("wr")}, {Placement::WithinTopLeft, QStringLiteral("wtl")},
        {Placement::WithinTopRight, QStringLiteral("wtr")}, {Placement::WithinBottomLeft, QStringLiteral("wbl")},
        {Placement::WithinBottomRight, QStringLiteral("wbr")}, {Placement::Interlocked, QStringLiteral("lock")},
        {Placement::Other, QStringLiteral("?")},
    };
    if (n.placement == Placement::Leaf) return QStringLiteral("L");
    QString s = letters.at(n.placement) + QLatin1Char('(');
    for (size_t i = 0; i < n.children.size(); ++i) {
        if (i) s += QLatin1Char(',');
        s += shapeKey(n.children[i]);
    }
    return s + QLatin1Char(')');
}

}  // namespace

// Tries plain rows of leaves, then rows that begin with two leaves, then the exact shape. For
// example a(L,L,d(L,L)) is "H" by the second rule, while a(L,d(L,L),L) has a column in second
// place and reaches the table as "HVH".
QString LayoutCodeOf(const LayoutNode& n) {
    if (n.placement == Placement::Leaf) return QString();
    bool allLeaves = true;
    for (const LayoutNode& c : n.children) allLeaves = allLeaves && c.placement == Placement::Leaf;
    // Rows of any length: the table's H and V look at as many parts as they hold.
    if (allLeaves && n.children.size() >= 2) {
        // Leaf-only rows and columns end here, which is why the table has no keys such as a(L,L)
        // or d(L,L,L).
        if (n.placement == Placement::Across) return QStringLiteral("H");
        if (n.placement == Placement::Down) return QStringLiteral("V");
    }
    // H tests only the first three slots side by side: two leaves and then
    // anything to their right (the first slot of a column is still right of them).
    if (n.placement == Placement::Across && n.children.size() >= 3 && n.children[0].placement == Placement::Leaf &&
        n.children[1].placement == Placement::Leaf)
        return QStringLiteral("H");
    // Keys must be written exactly as shapeKey writes them, without blanks, and for normalised
    // trees: a key like a(L,a(L,L)) could never match. No key uses the Within placements,
    // Interlocked or Other, so a tree containing one gets no code from here.
    static const std::map<QString, QString> codes = {
        {QStringLiteral("s(L,L)"), QStringLiteral("E")},
        {QStringLiteral("s(L,d(L,L))"), QStringLiteral("E2")},
        {QStringLiteral("stl(L,L)"), QStringLiteral("G")},
        {QStringLiteral("stl(L,d(L,L))"), QStringLiteral("GV")},
        {QStringLiteral("stl(L,a(L,L))"), QStringLiteral("GH")},
        {QStringLiteral("sbl(L,L)"), QStringLiteral("R")},
        {QStringLiteral("sbl(L,d(L,L))"), QStringLiteral("RV")},
        {QStringLiteral("st(L,L)"), QStringLiteral("EB")},
        {QStringLiteral("st(L,d(L,L))"), QStringLiteral("EB2")},
        {QStringLiteral("st(L,a(L,L))"), QStringLiteral("EBH")},
        {QStringLiteral("str(L,L)"), QStringLiteral("LB")},
        {QStringLiteral("sb(L,L)"), QStringLiteral("ET")},
        {QStringLiteral("sl(L,L)"), QStringLiteral("EL")},
        {QStringLiteral("tri(L,L,L)"), QStringLiteral("P")},
        {QStringLiteral("a(L,d(L,L))"), QStringLiteral("HV")},
        {QStringLiteral("a(L,d(L,L,L))"), QStringLiteral("HV3")},
        {QStringLiteral("a(L,d(L,L,L,L))"), QStringLiteral("HV4")},
        {QStringLiteral("a(d(L,L),L)"), QStringLiteral("VH")},
        {QStringLiteral("a(d(L,L,L),L)"), QStringLiteral("V3H")},
        {QStringLiteral("a(L,d(L,L),L)"), QStringLiteral("HVH")},
        {QStringLiteral("a(L,s(L,L))"), QStringLiteral("HE")},
        {QStringLiteral("a(L,stl(L,L))"), QStringLiteral("HG")},
        {QStringLiteral("a(L,sbl(L,L))"), QStringLiteral("HR")},
        {QStringLiteral("a(L,str(L,L))"), QStringLiteral("HLB")},
        {QStringLiteral("a(stl(L,L),L)"), QStringLiteral("GR")},
        {QStringLiteral("sbl(L,stl(L,L))"), QStringLiteral("RG")},
        {QStringLiteral("a(L,st(L,L))"), QStringLiteral("HEB")},
        {QStringLiteral("a(L,d(L,s(L,L)))"), QStringLiteral("HVE")},
        {QStringLiteral("a(L,d(s(L,L),L))"), QStringLiteral("HEV")},
        {QStringLiteral("a(L,d(a(L,L),a(L,L)))"), QStringLiteral("H4")},
        {QStringLiteral("a(L,d(s(L,L),L,L))"), QStringLiteral("Y")},
        {QStringLiteral("d(a(L,d(L,L,L)),L)"), QStringLiteral("Z")},
        {QStringLiteral("s(L,d(L,L,L))"), QStringLiteral("EV3")},
        {QStringLiteral("d(L,a(L,L))"), QStringLiteral("T")},
        {QStringLiteral("d(L,a(L,L,L))"), QStringLiteral("T3")},
        {QStringLiteral("d(a(L,L),L)"), QStringLiteral("B")},
        {QStringLiteral("d(a(L,L,L),L)"), QStringLiteral("B3")},
        {QStringLiteral("d(L,L,a(L,L))"), QStringLiteral("TT")},
        {QStringLiteral("d(L,a(L,L),L)"), QStringLiteral("VHV")},
        {QStringLiteral("d(a(d(L,L),L),L)"), QStringLiteral("VHB")},
        {QStringLiteral("d(a(L,d(L,L)),L)"), QStringLiteral("HVB")},
        {QStringLiteral("d(L,s(L,L))"), QStringLiteral("VE")},
        {QStringLiteral("d(L,s(L,L),L)"), QStringLiteral("VEV")},
        {QStringLiteral("d(L,stl(L,L))"), QStringLiteral("VG")},
        {QStringLiteral("d(L,sbl(L,L))"), QStringLiteral("VR")},
    };
    // The whole shape has to agree. d(L,a(L,L)) is "T", but splitting its last leaf into
    // d(L,a(L,d(L,L))) finds nothing.
    const auto it = codes.find(shapeKey(n));
    return it == codes.end() ? QString() : it->second;
}

namespace {

// Leaves standing one after another in a direction: one from each child of
// a node placed that way, more from its last child when that goes on in
// the same direction.
std::vector<const LayoutNode*> chainOf(const LayoutNode& n, Placement direction) {
    // A subtree is represented by its first leaf, reached by following the front child all the way
    // down.
    auto first = [](const LayoutNode* x) {
        while (x->placement != Placement::Leaf && !x->children.empty()) x = &x->children.front();
        return x;
    };
    // A leaf, or a subtree placed in another way, counts as a single link of the chain.
    if (n.placement != direction) return {first(&n)};
    std::vector<const LayoutNode*> out;
    for (size_t i = 0; i + 1 < n.children.size(); ++i) out.push_back(first(&n.children[i]));
    // In a normalised tree the last child never has the same direction, so this adds one leaf and
    // the chain is as long as the node has children.
    const std::vector<const LayoutNode*> rest = chainOf(n.children.back(), direction);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// The chain's leaves first, then the others in reading order.
std::vector<int> chainFirst(const LayoutNode& n, const std::vector<const LayoutNode*>& chain) {
    // The result holds every leaf code once per leaf, only reordered, so no part of the kanji is
    // lost when a row describes just some of them.
    std::vector<int> out;
    for (const LayoutNode* leaf : chain) out.push_back(leaf->code);
    std::vector<const LayoutNode*> all;
    std::function<void(const LayoutNode&)> walk = [&](const LayoutNode& x) {
        if (x.placement == Placement::Leaf) all.push_back(&x);
        for (const LayoutNode& c : x.children) walk(c);
    };
    walk(n);
    // Leaves are compared by address, not by code: when a kanji has the same part twice, the
    // second one must still be listed. The chain therefore has to point into this same tree, not
    // into a copy.
    for (const LayoutNode* leaf : all)
        if (std::find(chain.begin(), chain.end(), leaf) == chain.end()) out.push_back(leaf->code);
    return out;
}

}  // namespace

OrderedLayout LayoutCodeAndOrder(const LayoutNode& n) {
    OrderedLayout out;
    out.code = LayoutCodeOf(n);
    // A tree with a code of its own keeps plain reading order. A single leaf leaves with both
    // fields empty.
    if (!out.code.isEmpty() || n.placement == Placement::Leaf) {
        if (!out.code.isEmpty()) out.codes = LayoutLeafCodes(n);
        return out;
    }
    const size_t parts = LayoutLeafCodes(n).size();
    if (n.placement == Placement::Across) {
        const auto chain = chainOf(n, Placement::Across);
        // Three columns are enough for "H", whatever else they contain. With leaves 1 to 4 in
        // a(d(1,2),3,4) the chain is 1,3,4 and the codes come out as 1,3,4,2. Two columns of two
        // parts each give a chain of 2 against the required 3 and get no code.
        if (chain.size() >= std::min<size_t>(parts, 3)) return {QStringLiteral("H"), chainFirst(n, chain)};
    }
    if (n.placement == Placement::Down) {
        const auto chain = chainOf(n, Placement::Down);
        // "V" asks for five in the column, or for all parts when there are fewer. d(L,L,a(L,L),L)
        // has five parts but a chain of four, so it is refused.
        if (chain.size() >= std::min<size_t>(parts, 5)) return {QStringLiteral("V"), chainFirst(n, chain)};
    }
    if (n.placement == Placement::BottomLeft && n.children.size() == 2 && n.children[0].placement == Placement::Leaf) {
        const auto chain = chainOf(n.children[1], Placement::Down);
        // The wrapping part is left out of the count, hence parts - 1. sbl(1,d(2,a(3,4),5)) has a
        // chain of 2,3,5, which meets the limit of 3, and gives the order 1,2,3,5,4.
        if (chain.size() >= 2 && chain.size() >= std::min<size_t>(parts - 1, 3)) {
            // The wrapping part fills the first slot of "RV", so it goes in front of the column.
            std::vector<const LayoutNode*> all{&n.children[0]};
            all.insert(all.end(), chain.begin(), chain.end());
            return {QStringLiteral("RV"), chainFirst(n, all)};
        }
    }
    // Both fields are still empty here; codes are not handed out without a row to read them by.
    return out;
}

}  // namespace editor
