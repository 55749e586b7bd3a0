#include "editor/PadRuleLayout.h"

#include "recogniser/candidates/LayoutCheck.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RecogniserState.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace editor {

namespace {

namespace rc = recogniser;

// The pad's values this borrows, put back when done: the database maker
// shares the process with nothing, the editor with a live pad.
class PadStateGuard {
public:
    PadStateGuard()
        : m_radicals(std::make_unique<decltype(rc::RecognizedRadicals)>(rc::RecognizedRadicals)),
          m_structure(rc::CandidateDBRads),
          m_layout(rc::CandidateLayout),
          m_size(rc::DrawingSize),
          m_unit(rc::DrawingUnit),
          m_width(rc::QuilloFieldWidth),
          m_height(rc::QuilloFieldHeight),
          m_accepted(rc::LayoutAccepted),
          m_retry(rc::LayoutRetryWanted),
          m_relaxed(rc::LayoutRelaxed),
          m_sequence(rc::SequenceMode) {}
    ~PadStateGuard() {
        rc::RecognizedRadicals = *m_radicals;
        rc::CandidateDBRads = m_structure;
        rc::CandidateLayout = m_layout;
        rc::DrawingSize = m_size;
        rc::DrawingUnit = m_unit;
        rc::QuilloFieldWidth = m_width;
        rc::QuilloFieldHeight = m_height;
        rc::LayoutAccepted = m_accepted;
        rc::LayoutRetryWanted = m_retry;
        rc::LayoutRelaxed = m_relaxed;
        rc::SequenceMode = m_sequence;
    }
    PadStateGuard(const PadStateGuard&) = delete;
    PadStateGuard& operator=(const PadStateGuard&) = delete;

private:
    std::unique_ptr<decltype(rc::RecognizedRadicals)> m_radicals;
    std::array<int, 10> m_structure;
    std::string m_layout;
    int m_size, m_unit, m_width, m_height;
    bool m_accepted, m_retry, m_relaxed, m_sequence;
};

// The field the evaluation drawings use: a kanji filling a 236-point
// square but for a margin of 12, as a steady hand draws it.
constexpr int Field = 236;
constexpr int Margin = 12;

struct RowSize {
    int parts;    // the fewest parts the row describes
    int covered;  // the most it looks at
    bool open;    // more parts may follow unseen
};

// How many parts each row places: H looks at three and lets more follow,
// V at five; RV and RVH at their first four.
RowSize rowSize(const std::string& code) {
    static const std::map<std::string, int> parts = {
        {"E", 2},   {"R", 2},   {"G", 2},   {"GV", 3},  {"GH", 3},  {"HV", 3},   {"HV3", 4}, {"HV4", 5}, {"VH", 3},
        {"V3H", 4}, {"HVH", 4}, {"T", 3},   {"T3", 4},  {"B", 3},   {"B3", 4},   {"LB", 2},  {"RB", 2},  {"LRB", 3},
        {"LT", 2},  {"RT", 2},  {"EH", 2},  {"EV", 2},  {"EV2", 3}, {"EV3", 4},  {"EH3", 4}, {"EB", 2},  {"EVV", 3},
        {"EB2", 3}, {"EBH", 3}, {"EBB", 2}, {"HEB", 3}, {"HEV", 4}, {"HLB", 3},  {"ET", 2},  {"EHB", 3}, {"VHV", 4},
        {"VHB", 4}, {"HE", 3},  {"VE", 3},  {"VE3", 5}, {"VEV", 4}, {"HG", 3},   {"VG", 3},  {"GR", 3},  {"GE", 3},
        {"E2", 3},  {"RG", 3},  {"EL", 2},  {"ER", 2},  {"HR", 3},  {"VR", 3},   {"M", 5},   {"Z", 5},   {"Y", 5},
        {"N", 2},   {"TT", 4},  {"HVB", 4}, {"HVE", 4}, {"HVG", 4}, {"D", 4},    {"H4", 5},  {"K", 5},   {"NU", 5},
        {"HE2", 4}, {"P", 3},   {"PH", 4},
    };
    if (code == "H") return {2, 3, true};
    if (code == "V") return {2, 5, true};
    if (code == "RV") return {3, 4, true};
    if (code == "RVH") return {4, 4, true};
    const auto it = parts.find(code);
    const int k = it == parts.end() ? 99 : it->second;
    return {k, k, false};
}

// Rows whose first slot holds or wraps the parts after it.
bool isFrameRow(const std::string& code) {
    static const std::set<std::string> frames = {"E",   "R",  "G",   "GV",  "GH",  "LB",  "RB",  "LRB", "LT",
                                                 "RT",  "EH", "EV",  "EV2", "EV3", "EH3", "EB",  "EVV", "EB2",
                                                 "EBH", "EBB", "ET", "EHB", "RV",  "GR",  "GE",  "E2",  "RG",
                                                 "RVH", "EL", "ER",  "N",   "M"};
    return frames.count(code) > 0;
}

// Parts beyond this many are only tried in the orders their places give
// (left to right, top to bottom): every order would take too long.
constexpr size_t MaxPermutedParts = 7;

// The parts as the pad's recognised radicals, in their order, on a field
// of the pad's size; false when a code is not the pad's own for its shape.
bool layOnPad(const std::vector<PlacedPart>& parts) {
    for (const PlacedPart& p : parts)
        if (p.code <= 0 || rc::BaseRadicalCode(p.code) != p.code) return false;
    const double scale = double(Field - 2 * Margin) / 109.0;
    auto at = [scale](double v) { return int(Margin + v * scale + 0.5); };
    rc::RecognizedRadicals.fill(rc::TRecognizedRadical());
    int minX = Field, maxX = 0, minY = Field, maxY = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        rc::TRecognizedRadical& r = rc::RecognizedRadicals[i + 1];
        const StrokeBox& b = parts[i].box;
        const int l = at(b.left), rt = at(b.right), t = at(b.top), bt = at(b.bottom);
        const int cx = (l + rt) / 2, cy = (t + bt) / 2;
        r.Code = parts[i].code;
        r.Leftmost = {l, cy};
        r.Rightmost = {rt, cy};
        r.Topmost = {cx, t};
        r.Bottommost = {cx, bt};
        minX = std::min(minX, l);
        maxX = std::max(maxX, rt);
        minY = std::min(minY, t);
        maxY = std::max(maxY, bt);
    }
    rc::QuilloFieldWidth = rc::QuilloFieldHeight = Field;
    rc::DrawingSize = std::min(Field, 2 * std::max(maxX - minX, maxY - minY));
    rc::DrawingUnit = rc::DrawingSize / 20;
    rc::SequenceMode = false;
    rc::LayoutRelaxed = false;
    return true;
}

}  // namespace

std::vector<QString> LayoutCodesAcceptedByPad(const std::vector<PlacedPart>& parts) {
    std::vector<QString> out;
    if (parts.size() < 2 || parts.size() > 9) return out;
    PadStateGuard guard;
    if (!layOnPad(parts)) return out;
    rc::CandidateDBRads.fill(0);
    for (size_t i = 0; i < parts.size(); ++i) rc::CandidateDBRads[i + 1] = parts[i].code;
    for (const std::string& code : rc::AcceptingLayoutCodes()) out.push_back(QString::fromStdString(code));
    return out;
}

std::optional<OrderedLayout> LayoutAcceptedByPad(const std::vector<PlacedPart>& parts) {
    if (parts.size() < 2) return std::nullopt;
    PadStateGuard guard;
    if (!layOnPad(parts)) return std::nullopt;

    std::vector<std::vector<int>> orders;
    std::vector<int> codes;
    for (const PlacedPart& p : parts) codes.push_back(p.code);
    if (codes.size() <= MaxPermutedParts) {
        std::sort(codes.begin(), codes.end());
        do orders.push_back(codes);
        while (std::next_permutation(codes.begin(), codes.end()));
    } else {
        for (bool across : {true, false}) {
            std::vector<size_t> idx(parts.size());
            for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
            std::stable_sort(idx.begin(), idx.end(), [&parts, across](size_t a, size_t b) {
                const StrokeBox& x = parts[a].box;
                const StrokeBox& y = parts[b].box;
                return across ? x.left + x.right < y.left + y.right : x.top + x.bottom < y.top + y.bottom;
            });
            std::vector<int> o;
            for (size_t i : idx) o.push_back(parts[i].code);
            orders.push_back(o);
        }
    }
    // A frame: more than one stroke, and no part larger.
    auto frameOf = [&parts](int code) -> const PlacedPart* {
        const PlacedPart* p = nullptr;
        for (const PlacedPart& x : parts)
            if (x.code == code && (!p || x.strokes > p->strokes)) p = &x;
        auto area = [](const StrokeBox& b) { return (b.right - b.left) * (b.bottom - b.top); };
        if (!p || p->strokes < 2) return nullptr;
        for (const PlacedPart& x : parts)
            if (area(x.box) > area(p->box)) return nullptr;
        return p;
    };
    // The wraps KanjiVG marks: from the bottom left (辶) and from the top left (广).
    auto markOf = [](const std::string& code) -> const char* {
        if (code == "R" || code == "RV" || code == "RVH" || code == "RG") return "nyo";
        if (code == "G" || code == "GV" || code == "GH" || code == "GE" || code == "GR") return "tare";
        return nullptr;
    };
    // Ranks: a frame the drawing marks, then parts beside or above each
    // other, then other frames; rows that look past their slots after those.
    // Among orders a row accepts alike, the nearest to reading order
    // (left to right, top to bottom): the fewest pairs read the other way.
    std::map<int, double> readAt;
    for (const PlacedPart& p : parts) {
        const double at = p.box.left + p.box.top;
        if (!readAt.count(p.code) || at < readAt[p.code]) readAt[p.code] = at;
    }
    auto inversions = [&readAt](const std::vector<int>& order) {
        int n = 0;
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t j = i + 1; j < order.size(); ++j) n += readAt[order[i]] > readAt[order[j]] ? 1 : 0;
        return n;
    };
    std::optional<OrderedLayout> best;
    int bestTurns = 0;
    int bestRank = 6;
    size_t bestRow = 0;
    static const std::vector<std::string> table = rc::LayoutCodesInTableOrder();
    const int n = int(parts.size());
    for (const std::vector<int>& order : orders) {
        rc::CandidateDBRads.fill(0);
        for (size_t i = 0; i < order.size() && i < 9; ++i) rc::CandidateDBRads[i + 1] = order[i];
        for (const std::string& code : rc::AcceptingLayoutCodes()) {
            const RowSize size = rowSize(code);
            // A row of fewer or more parts accepts on empty slots only.
            if (n < size.parts || (!size.open && n > size.parts)) continue;
            int base = 1;
            if (isFrameRow(code)) {
                const PlacedPart* frame = frameOf(order[0]);
                const char* mark = markOf(code);
                if (!frame) continue;
                const bool marked = frame->position.startsWith(QLatin1String(mark ? mark : "kamae"));
                if (mark && !marked) continue;
                base = marked ? 0 : 2;
            }
            const int rank = base + (n > size.covered ? 3 : 0);
            const size_t row = size_t(std::find(table.begin(), table.end(), code) - table.begin());
            const int turns = inversions(order);
            if (rank < bestRank || (rank == bestRank && (row < bestRow || (row == bestRow && turns < bestTurns)))) {
                best = OrderedLayout{QString::fromStdString(code), order};
                bestRank = rank;
                bestRow = row;
                bestTurns = turns;
            }
        }
        if (bestRank == 0 && bestRow == 0 && bestTurns == 0) break;
    }
    return best;
}

namespace {

struct FlatGroup {
    QSet<QString> families;
    QString position;
    std::vector<int> strokes;  // 0-based stroke numbers
};

// Pieces of one part split by other strokes (囗 around 玉) join, at any
// depth (謄: 朕's 月 on the left, the rest of 朕 in the group on the right).
void flatten(const KvgGroup& g, const std::function<QString(const QString&)>& family, std::vector<FlatGroup>& out,
             std::map<std::pair<QString, QString>, size_t>& split) {
    for (const KvgGroup& c : g.children) {
        if ((!c.element.isEmpty() || !c.original.isEmpty()) && c.firstStroke > 0 && c.strokes > 0) {
            FlatGroup f;
            f.position = c.position;
            for (const QString& s : {c.element, c.original})
                if (!s.isEmpty()) f.families.insert(family(s));
            for (int i = 0; i < c.strokes; ++i) f.strokes.push_back(c.firstStroke - 1 + i);
            const auto key = std::make_pair(c.element, c.original);
            if (c.part > 0 && split.count(key)) {
                FlatGroup& first = out[split[key]];
                first.strokes.insert(first.strokes.end(), f.strokes.begin(), f.strokes.end());
            } else {
                if (c.part > 0) split[key] = out.size();
                out.push_back(std::move(f));
            }
        }
        flatten(c, family, out, split);
    }
}

void flatten(const KvgGroup& g, const std::function<QString(const QString&)>& family, std::vector<FlatGroup>& out) {
    std::map<std::pair<QString, QString>, size_t> split;
    flatten(g, family, out, split);
}

}  // namespace

namespace {

// Kinds of stroke a writer draws one for another: a part drawn alone and
// inside a kanji often differs by a hook or a slant (冂's ㇆ is ㇕ in 央).
QChar strokeClass(QChar kind) {
    static const std::map<char16_t, char16_t> classes = {
        {u'㇐', u'㇐'}, {u'㇖', u'㇐'},                                                                  // across
        {u'㇑', u'㇑'}, {u'㇚', u'㇑'},                                                                  // down
        {u'㇒', u'㇒'}, {u'㇓', u'㇒'}, {u'㇔', u'㇒'}, {u'㇏', u'㇒'}, {u'㇀', u'㇒'}, {u'㇝', u'㇒'},  // slants, dots
        {u'㇕', u'㇕'}, {u'㇆', u'㇕'}, {u'㇇', u'㇕'}, {u'㇅', u'㇕'}, {u'㇎', u'㇕'}, {u'㇋', u'㇕'},
        {u'㇌', u'㇕'}, {u'㇍', u'㇕'}, {u'㇊', u'㇕'}, {u'㇈', u'㇕'},                                  // across, then turning
        {u'㇗', u'㇗'}, {u'㇄', u'㇗'}, {u'㇙', u'㇗'}, {u'㇟', u'㇗'}, {u'㇂', u'㇗'}, {u'㇃', u'㇗'},
        {u'㇞', u'㇗'}, {u'㇉', u'㇗'}, {u'㇛', u'㇗'}, {u'㇜', u'㇗'}, {u'㇁', u'㇗'}, {u'㇠', u'㇗'},  // down, then turning
    };
    const auto it = classes.find(kind.unicode());
    return it == classes.end() ? kind : QChar(it->second);
}

}  // namespace

bool SameStrokeKind(const QString& a, const QString& b) {
    // "㇔/㇀": either kind; "㇐a": a variant of ㇐.
    for (const QString& x : a.split(QLatin1Char('/')))
        for (const QString& y : b.split(QLatin1Char('/')))
            if (!x.isEmpty() && !y.isEmpty() && strokeClass(x.front()) == strokeClass(y.front())) return true;
    return false;
}

std::vector<std::vector<QString>> StrokeKindsOfShape(const QString& shape,
                                                     const std::vector<std::vector<QString>>& drawn) {
    if (!drawn.empty()) return drawn;
    const QList<uint> cps = shape.toUcs4();
    if (cps.size() != 1) return {};
    // A stroke is drawn as itself; the stroke-like characters KanjiVG has no drawing of.
    if (cps[0] >= 0x31C0 && cps[0] <= 0x31EF) return {{shape}};
    static const std::map<uint, const char16_t*> strokeLike = {
        {0x4E5A, u"㇟"}, {0x200CA, u"㇗"}, {0x4E85, u"㇚"}, {0x4E59, u"㇠"},
        {0x2E84, u"㇈"}, {0x200CC, u"㇆"}, {0x4E5B, u"㇇"},
    };
    const auto it = strokeLike.find(cps[0]);
    if (it == strokeLike.end()) return {};
    return {{QString::fromUtf16(it->second)}};
}

std::vector<PlacedPart> PartBoxesInKanjiVg(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes,
                                                       const std::vector<int>& codes, const KvgShapeLookup& lookup) {
    if (codes.empty() || strokes.empty()) return {};
    std::vector<FlatGroup> groups;
    flatten(kanji, lookup.family, groups);
    for (const FlatGroup& g : groups)
        for (int s : g.strokes)
            if (s < 0 || size_t(s) >= strokes.size()) return {};
    std::vector<bool> used(strokes.size(), false);
    std::vector<std::vector<int>> taken(codes.size());
    std::vector<QString> positions(codes.size());
    std::vector<const FlatGroup*> held;  // groups a code took
    // The larger parts first, so a small shape is not found inside a larger one's group.
    std::vector<size_t> byStrokes(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) byStrokes[i] = i;
    std::stable_sort(byStrokes.begin(), byStrokes.end(), [&](size_t a, size_t b) {
        return lookup.strokesOfCode(codes[a]) > lookup.strokesOfCode(codes[b]);
    });
    for (size_t i : byStrokes) {
        const QString f = lookup.family(lookup.shapeOfCode(codes[i]));
        const int want = lookup.strokesOfCode(codes[i]);
        const FlatGroup* best = nullptr;
        for (const FlatGroup& g : groups) {
            if (!g.families.contains(f)) continue;
            bool free = true;
            for (int s : g.strokes) free = free && !used[size_t(s)];
            if (!free) continue;
            auto rank = [want](const FlatGroup& x) { return std::make_pair(int(x.strokes.size()) != want, x.strokes.size()); };
            if (!best || rank(g) < rank(*best)) best = &g;
        }
        if (!best) continue;
        positions[i] = best->position;
        taken[i] = best->strokes;
        held.push_back(best);
        for (int s : best->strokes) used[size_t(s)] = true;
    }
    std::vector<size_t> left;
    for (size_t i = 0; i < codes.size(); ++i)
        if (taken[i].empty()) left.push_back(i);
    std::vector<int> free;
    for (size_t s = 0; s < strokes.size(); ++s)
        if (!used[s]) free.push_back(int(s));
    // The parts no group names: each the first run of free strokes, in
    // stroke order, drawn with the kinds of stroke the shape is drawn with
    // (丨 a vertical, 冂 a vertical and a bent one).
    const std::vector<QString>& types = kanji.strokeTypes;
    auto waysOf = [&lookup](int code) {
        return lookup.strokeKindsOfShape ? lookup.strokeKindsOfShape(lookup.shapeOfCode(code))
                                         : std::vector<std::vector<QString>>();
    };
    // The earliest run of `among` (stroke numbers in order) that any way of
    // drawing the shape fits, with at most `shared` strokes another part took.
    auto takeRun = [&](size_t i, const std::vector<int>& among, int shared) {
        if (types.size() != strokes.size()) return;
        size_t bestStart = among.size();
        const std::vector<QString>* bestWay = nullptr;
        const std::vector<std::vector<QString>> ways = waysOf(codes[i]);
        for (const std::vector<QString>& want : ways)
            for (size_t start = 0; !want.empty() && start + want.size() <= among.size() && start < bestStart; ++start) {
                int usedHere = 0;
                bool fits = true;
                for (size_t k = 0; k < want.size() && fits; ++k) {
                    usedHere += used[size_t(among[start + k])] ? 1 : 0;
                    fits = usedHere <= shared && SameStrokeKind(types[size_t(among[start + k])], want[k]);
                }
                if (!fits || usedHere == int(want.size())) continue;
                bestStart = start;
                bestWay = &want;
            }
        if (!bestWay) return;
        for (size_t k = 0; k < bestWay->size(); ++k) {
            taken[i].push_back(among[bestStart + k]);
            used[size_t(among[bestStart + k])] = true;
        }
    };
    for (size_t i : left) takeRun(i, free, 0);
    // A part drawn inside another's group (灬 of 烏 inside its 鳥): the
    // strokes are shared, the two parts drawn through each other.
    for (size_t i : left) {
        if (!taken[i].empty()) continue;
        const QString f = lookup.family(lookup.shapeOfCode(codes[i]));
        for (const FlatGroup& g : groups)
            if (g.families.contains(f) && std::find(held.begin(), held.end(), &g) == held.end()) {
                positions[i] = g.position;
                taken[i] = g.strokes;
                held.push_back(&g);
                break;
            }
    }
    // One part left unfound takes the strokes no part took: they are that
    // part, drawn here with other strokes than alone (乚 of 以 in two).
    // Strokes scattered over the kanji are no part unless they are its count.
    auto unfound = [&] {
        std::vector<size_t> out;
        for (size_t i : left)
            if (taken[i].empty()) out.push_back(i);
        return out;
    };
    auto takeRest = [&](size_t i) {
        std::vector<int> rest;
        for (int s : free)
            if (!used[size_t(s)]) rest.push_back(s);
        const bool inTurn = !rest.empty() && rest.back() - rest.front() + 1 == int(rest.size());
        if (rest.empty() || (!inTurn && int(rest.size()) != lookup.strokesOfCode(codes[i]))) return;
        taken[i] = rest;
        for (int s : rest) used[size_t(s)] = true;
    };
    if (unfound().size() == 1) takeRest(unfound()[0]);
    // A part sharing a stroke with another (申 and 十 in 專 share the
    // vertical): a run of the kanji's strokes with one of them taken.
    std::vector<int> all(strokes.size());
    for (size_t k = 0; k < all.size(); ++k) all[k] = int(k);
    for (size_t i : unfound()) takeRun(i, all, 1);
    if (unfound().size() == 1) takeRest(unfound()[0]);
    if (!unfound().empty()) return {};
    std::vector<PlacedPart> out;
    for (size_t i = 0; i < codes.size(); ++i) {
        PlacedPart p;
        p.code = codes[i];
        p.strokes = int(taken[i].size());
        p.position = positions[i];
        p.box = strokes[size_t(taken[i].front())];
        for (int s : taken[i]) p.box.add(strokes[size_t(s)]);
        out.push_back(p);
    }
    return out;
}

namespace {

int strokesIn(const LayoutNode& n, const std::function<int(int)>& strokesOfCode) {
    if (n.placement == Placement::Leaf) return std::max(1, strokesOfCode(n.code));
    int sum = 0;
    for (const LayoutNode& c : n.children) sum += strokesIn(c, strokesOfCode);
    return sum;
}

bool layOut(const LayoutNode& n, const StrokeBox& box, const QString& position,
            const std::function<int(int)>& strokesOfCode, std::vector<PlacedPart>& out) {
    if (n.placement == Placement::Leaf) {
        PlacedPart p;
        p.code = n.code;
        p.box = box;
        p.strokes = std::max(1, strokesOfCode(n.code));
        p.position = position;
        out.push_back(p);
        return true;
    }
    const double w = box.right - box.left, h = box.bottom - box.top;
    auto part = [&box, w, h](double l, double t, double r, double b) {
        return StrokeBox{box.left + l * w, box.top + t * h, box.left + r * w, box.top + b * h};
    };
    switch (n.placement) {
    case Placement::Across:
    case Placement::Down: {
        const bool across = n.placement == Placement::Across;
        const double whole = strokesIn(n, strokesOfCode);
        double at = 0;
        for (const LayoutNode& c : n.children) {
            const double share = strokesIn(c, strokesOfCode) / whole;
            // A small gap between neighbours, as a writer leaves one.
            const StrokeBox b = across ? part(at + 0.02, 0, at + share - 0.02, 1) : part(0, at + 0.02, 1, at + share - 0.02);
            if (!layOut(c, b, QString(), strokesOfCode, out)) return false;
            at += share;
        }
        return true;
    }
    case Placement::Triangle: {
        if (n.children.size() != 3) return false;
        return layOut(n.children[0], part(0.25, 0, 0.75, 0.46), QString(), strokesOfCode, out) &&
               layOut(n.children[1], part(0, 0.54, 0.48, 1), QString(), strokesOfCode, out) &&
               layOut(n.children[2], part(0.52, 0.54, 1, 1), QString(), strokesOfCode, out);
    }
    case Placement::Enclosed:
    case Placement::TopLeft:
    case Placement::BottomLeft:
    case Placement::Top:
    case Placement::TopRight:
    case Placement::Bottom:
    case Placement::Left: {
        if (n.children.size() != 2) return false;
        struct Inner { double l, t, r, b; const char* mark; };
        static const std::map<Placement, Inner> inner = {
            {Placement::Enclosed, {0.2, 0.2, 0.8, 0.8, "kamae"}},   {Placement::TopLeft, {0.3, 0.3, 1, 1, "tare"}},
            {Placement::BottomLeft, {0.3, 0, 1, 0.7, "nyo"}},       {Placement::Top, {0.2, 0.3, 0.8, 1, "kamae"}},
            {Placement::TopRight, {0, 0.3, 0.7, 1, "kamae"}},       {Placement::Bottom, {0.2, 0, 0.8, 0.7, "kamae"}},
            {Placement::Left, {0.3, 0.2, 1, 0.8, "kamae"}},
        };
        const Inner& in = inner.at(n.placement);
        return layOut(n.children[0], box, QString::fromLatin1(in.mark), strokesOfCode, out) &&
               layOut(n.children[1], part(in.l, in.t, in.r, in.b), QString(), strokesOfCode, out);
    }
    case Placement::Within:
    case Placement::WithinTop:
    case Placement::WithinBottom:
    case Placement::WithinLeft:
    case Placement::WithinRight:
    case Placement::WithinTopLeft:
    case Placement::WithinTopRight:
    case Placement::WithinBottomLeft:
    case Placement::WithinBottomRight:
    case Placement::Interlocked: {
        if (n.children.size() != 2) return false;
        // Where in the first part the second is drawn.
        static const std::map<Placement, StrokeBox> within = {
            {Placement::Within, {0.25, 0.25, 0.75, 0.75}},       {Placement::WithinTop, {0.25, 0, 0.75, 0.5}},
            {Placement::WithinBottom, {0.25, 0.5, 0.75, 1}},     {Placement::WithinLeft, {0, 0.25, 0.5, 0.75}},
            {Placement::WithinRight, {0.5, 0.25, 1, 0.75}},      {Placement::WithinTopLeft, {0, 0, 0.5, 0.5}},
            {Placement::WithinTopRight, {0.5, 0, 1, 0.5}},       {Placement::WithinBottomLeft, {0, 0.5, 0.5, 1}},
            {Placement::WithinBottomRight, {0.5, 0.5, 1, 1}},    {Placement::Interlocked, {0.1, 0.1, 0.9, 0.9}},
        };
        const StrokeBox& in = within.at(n.placement);
        return layOut(n.children[0], box, QString(), strokesOfCode, out) &&
               layOut(n.children[1], part(in.left, in.top, in.right, in.bottom), QString(), strokesOfCode, out);
    }
    default: return false;
    }
}

}  // namespace

std::vector<PlacedPart> PartBoxesOfTree(const LayoutNode& tree, const std::function<int(int)>& strokesOfCode) {
    std::vector<PlacedPart> out;
    if (!layOut(tree, StrokeBox{12, 12, 97, 97}, QString(), strokesOfCode, out)) return {};
    return out;
}

std::optional<OrderedLayout> KanjiVgLayoutAcceptedByPad(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes,
                                                        const std::vector<int>& codes, const KvgShapeLookup& lookup) {
    const std::vector<PlacedPart> parts = PartBoxesInKanjiVg(kanji, strokes, codes, lookup);
    if (parts.empty()) return std::nullopt;
    return LayoutAcceptedByPad(parts);
}

}  // namespace editor
