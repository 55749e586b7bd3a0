#include "editor/KanjiVgLayout.h"

#include <algorithm>
#include <map>

namespace editor {

namespace {

struct Node {
    QString element, original, position;
    int part = 0;
    int first = 0;  // 0-based number of its first stroke
    int strokes = 0;
    bool hasBox = false;
    StrokeBox box;
    Placement placement = Placement::Leaf;  // how the children stand
    std::vector<Node> kids;
    QSet<QString> own;       // the families of the group itself
    QSet<QString> families;  // ... and of everything inside it
};

using Family = std::function<QString(const QString&)>;

bool isOneOf(const QString& family, std::initializer_list<const char16_t*> shapes, const Family& fam) {
    for (const char16_t* s : shapes)
        if (fam(QString::fromUtf16(s)) == family) return true;
    return false;
}

// How an enclosing part holds the rest, by its shape.
Placement enclosureKind(const Node& e, const Family& fam) {
    if (e.position.startsWith(QStringLiteral("⿵"))) return Placement::Top;
    if (e.position.startsWith(QStringLiteral("⿶"))) return Placement::Bottom;
    for (const QString& shape : {e.element, e.original}) {
        if (shape.isEmpty()) continue;
        const QString f = fam(shape);
        if (isOneOf(f, {u"囗"}, fam)) return Placement::Enclosed;
        if (isOneOf(f, {u"門", u"鬥", u"冂", u"几"}, fam)) return Placement::Top;
        if (isOneOf(f, {u"匚", u"匸"}, fam)) return Placement::Left;
        if (isOneOf(f, {u"凵"}, fam)) return Placement::Bottom;
        if (isOneOf(f, {u"勹", u"𢦏", u"弋", u"戈", u"气", u"⺄", u"弍"}, fam)) return Placement::TopRight;
        if (isOneOf(f, {u"厂", u"广", u"厓", u"𠂇", u"尸", u"戸", u"疒"}, fam)) return Placement::TopLeft;
    }
    return Placement::Other;
}

bool isColumnMark(const QString& p) { return p == u"left" || p == u"right" || p == u"middle"; }
bool isRowMark(const QString& p) { return p == u"top" || p == u"bottom" || p == u"middle"; }

// Position-less siblings placed by their boxes: side by side or one above
// another when each overlaps the next by less than a fifth of the smaller.
Placement placementByBoxes(std::vector<Node>& kids) {
    for (const Node& k : kids)
        if (!k.hasBox) return Placement::Other;
    auto separated = [&kids](bool across) {
        std::vector<const Node*> order;
        for (const Node& k : kids) order.push_back(&k);
        std::stable_sort(order.begin(), order.end(), [across](const Node* a, const Node* b) {
            return across ? a->box.left + a->box.right < b->box.left + b->box.right
                          : a->box.top + a->box.bottom < b->box.top + b->box.bottom;
        });
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            const StrokeBox& a = order[i]->box;
            const StrokeBox& b = order[i + 1]->box;
            const double overlap = across ? a.right - b.left : a.bottom - b.top;
            const double smaller = across ? std::min(a.right - a.left, b.right - b.left)
                                          : std::min(a.bottom - a.top, b.bottom - b.top);
            if (overlap > std::max(2.0, smaller / 5)) return false;
        }
        return true;
    };
    const bool across = separated(true);
    const bool down = separated(false);
    if (across == down) return Placement::Other;
    std::stable_sort(kids.begin(), kids.end(), [across](const Node& a, const Node& b) {
        return across ? a.box.left + a.box.right < b.box.left + b.box.right
                      : a.box.top + a.box.bottom < b.box.top + b.box.bottom;
    });
    return across ? Placement::Across : Placement::Down;
}

// Parts of one shape cut by other strokes (囗 around 玉 in 国) become one
// group where the first part stands; 行 around a middle stays three columns.
void joinSplitParts(Node& n, const Family& fam) {
    std::vector<Node> kids;
    bool aroundMiddle = false;
    for (Node& k : n.kids) {
        Node* first = nullptr;
        if (k.part > 0)
            for (Node& done : kids)
                if (done.part > 0 && done.element == k.element && done.original == k.original) first = &done;
        if (!first) {
            kids.push_back(std::move(k));
            continue;
        }
        if (isOneOf(fam(k.element), {u"行"}, fam)) {
            aroundMiddle = true;
            kids.push_back(std::move(k));
            continue;
        }
        first->strokes += k.strokes;
        if (k.hasBox) {
            if (first->hasBox) first->box.add(k.box);
            else first->box = k.box;
            first->hasBox = true;
        }
        for (Node& g : k.kids) first->kids.push_back(std::move(g));
        first->position = QStringLiteral("kamae");  // a split shape holds what lies between its parts
    }
    n.kids = std::move(kids);
    if (aroundMiddle) n.placement = Placement::Across;
}

void decidePlacement(Node& n, const Family& fam) {
    if (n.placement != Placement::Leaf || n.kids.size() < 2) return;
    auto withMark = [&n](std::initializer_list<const char16_t*> marks) -> int {
        for (size_t i = 0; i < n.kids.size(); ++i)
            for (const char16_t* m : marks)
                if (n.kids[i].position == QString::fromUtf16(m)) return int(i);
        return -1;
    };
    // The wrapping part first; what it holds becomes one group when it is
    // written as several (厂 around 十 and 目 in 盾).
    auto wrapFirst = [&n, &fam](int i, Placement p) {
        std::rotate(n.kids.begin(), n.kids.begin() + i, n.kids.begin() + i + 1);
        n.placement = p;
        if (n.kids.size() <= 2) return;
        Node inner;
        inner.hasBox = true;
        for (size_t k = 1; k < n.kids.size(); ++k) {
            Node& c = n.kids[k];
            inner.strokes += c.strokes;
            inner.families.unite(c.families);
            if (!c.hasBox) inner.hasBox = false;
            else if (k == 1) inner.box = c.box;
            else inner.box.add(c.box);
            c.position.clear();
            inner.kids.push_back(std::move(c));
        }
        n.kids.resize(1);
        decidePlacement(inner, fam);
        n.kids.push_back(std::move(inner));
    };
    if (const int i = withMark({u"kamae", u"⿵A", u"⿶1"}); i >= 0) {
        wrapFirst(i, enclosureKind(n.kids[size_t(i)], fam));
        return;
    }
    if (const int i = withMark({u"nyo"}); i >= 0) {
        wrapFirst(i, Placement::BottomLeft);
        return;
    }
    if (const int i = withMark({u"tare"}); i >= 0) {
        wrapFirst(i, Placement::TopLeft);
        return;
    }
    bool columns = true, rows = true, anyMark = false;
    for (const Node& k : n.kids) {
        if (k.position.isEmpty()) continue;
        anyMark = true;
        columns = columns && isColumnMark(k.position);
        rows = rows && isRowMark(k.position);
    }
    if (!anyMark) {
        n.placement = placementByBoxes(n.kids);
        return;
    }
    if (columns == rows) {
        n.placement = Placement::Other;
        return;
    }
    // Marked siblings keep their file order, which is the reading order;
    // an unmarked one between a left and a right is the middle column.
    auto rank = [columns](const QString& p) {
        if (p == (columns ? u"left" : u"top")) return 0;
        if (p == (columns ? u"right" : u"bottom")) return 2;
        return 1;
    };
    for (size_t i = 0; i + 1 < n.kids.size(); ++i)
        if (rank(n.kids[i].position) > rank(n.kids[i + 1].position)) {
            n.placement = Placement::Other;
            return;
        }
    n.placement = columns ? Placement::Across : Placement::Down;
}

Node convert(const KvgGroup& g, const std::vector<StrokeBox>& strokes, const KvgShapeLookup& lookup) {
    Node n;
    n.element = g.element;
    n.original = g.original;
    n.position = g.position;
    n.part = g.part;
    n.strokes = g.strokes;
    n.first = std::max(0, g.firstStroke - 1);
    if (g.firstStroke > 0 && g.strokes > 0 && size_t(g.firstStroke - 1 + g.strokes) <= strokes.size()) {
        n.box = strokes[size_t(g.firstStroke - 1)];
        for (int i = 1; i < g.strokes; ++i) n.box.add(strokes[size_t(g.firstStroke - 1 + i)]);
        n.hasBox = true;
    }
    for (const QString& s : {g.element, g.original})
        if (!s.isEmpty()) {
            n.own.insert(lookup.family(s));
            if (lookup.familiesUnder) n.families.unite(lookup.familiesUnder(s));
        }
    n.families.unite(n.own);
    for (const KvgGroup& c : g.children) {
        n.kids.push_back(convert(c, strokes, lookup));
        n.families.unite(n.kids.back().families);
    }
    joinSplitParts(n, lookup.family);
    decidePlacement(n, lookup.family);
    return n;
}

class Matcher {
public:
    Matcher(const KvgShapeLookup& lookup, const std::vector<StrokeBox>& strokes) : m_lookup(lookup), m_strokes(strokes) {}

    std::optional<LayoutNode> assign(const Node& n, const std::vector<int>& codes) const {
        if (codes.empty()) return std::nullopt;
        if (codes.size() == 1) {
            LayoutNode leaf;
            leaf.code = codes[0];
            return leaf;
        }
        // Parts KanjiVG does not place: their group stands as a whole where
        // it is, the parts' own places unknown (a code may still look only
        // at the groups around it).
        auto opaque = [&codes]() {
            LayoutNode o;
            o.placement = Placement::Other;
            for (int c : codes) {
                LayoutNode leaf;
                leaf.code = c;
                o.children.push_back(leaf);
            }
            return o;
        };
        if (n.kids.size() == 1) return assign(n.kids[0], codes);
        if (n.kids.empty()) return byStrokes(n, codes).value_or(opaque());
        if (n.placement == Placement::Other || n.placement == Placement::Leaf) {
            const Node* holder = nullptr;
            for (const Node& k : n.kids) {
                bool all = true;
                for (int c : codes) all = all && k.families.contains(familyOfCode(c));
                if (all && holder) return byStrokes(n, codes).value_or(opaque());
                if (all) holder = &k;
            }
            return holder ? assign(*holder, codes) : byStrokes(n, codes).value_or(opaque());
        }
        std::vector<std::vector<int>> held(n.kids.size());
        std::vector<int> budget(n.kids.size());
        std::vector<bool> exact(n.kids.size(), false);
        for (size_t i = 0; i < n.kids.size(); ++i) budget[i] = n.kids[i].strokes;
        std::vector<bool> placed(codes.size(), false);
        auto put = [&](size_t code, size_t kid) {
            placed[code] = true;
            held[kid].push_back(codes[code]);
            budget[kid] -= std::max(0, m_lookup.strokesOfCode(codes[code]));
        };
        // A group that is the code's shape takes it first.
        for (size_t i = 0; i < n.kids.size(); ++i)
            for (size_t c = 0; c < codes.size(); ++c)
                if (!placed[c] && n.kids[i].own.contains(familyOfCode(codes[c]))) {
                    exact[i] = true;
                    put(c, i);
                    break;
                }
        // Then the group holding the shape with the most strokes left over.
        for (size_t c = 0; c < codes.size(); ++c) {
            if (placed[c]) continue;
            const QString f = familyOfCode(codes[c]);
            int best = -1;
            for (size_t i = 0; i < n.kids.size(); ++i)
                if (!exact[i] && n.kids[i].families.contains(f) && (best < 0 || budget[i] > budget[size_t(best)]))
                    best = int(i);
            if (best >= 0) put(c, size_t(best));
        }
        // A shape KanjiVG names otherwise (𠆢 for 人): the group its strokes
        // fill exactly, else the one group with room enough for them.
        for (size_t c = 0; c < codes.size(); ++c) {
            if (placed[c]) continue;
            const int s = m_lookup.strokesOfCode(codes[c]);
            int fits = -1, room = -1, rooms = 0;
            for (size_t i = 0; i < n.kids.size() && s > 0; ++i) {
                if (exact[i]) continue;  // a group that is one code's shape holds no other
                if (budget[i] == s && fits < 0) fits = int(i);
                if (budget[i] >= s) {
                    room = int(i);
                    ++rooms;
                }
            }
            if (fits >= 0) put(c, size_t(fits));
            else if (rooms == 1) put(c, size_t(room));
            if (!placed[c]) return std::nullopt;
        }
        LayoutNode node;
        node.placement = n.placement;
        for (size_t i = 0; i < n.kids.size(); ++i) {
            if (held[i].empty()) {
                // Without its enclosure the enclosed parts' own places are unknown.
                if (i == 0 && n.placement != Placement::Across && n.placement != Placement::Down) {
                    size_t holding = 0;
                    for (const auto& h : held) holding += h.empty() ? 0 : 1;
                    if (holding > 1) return std::nullopt;
                }
                continue;
            }
            std::optional<LayoutNode> sub = assign(n.kids[i], held[i]);
            if (!sub) return std::nullopt;
            node.children.push_back(std::move(*sub));
        }
        if (node.children.size() == 1) return std::move(node.children[0]);
        return node;
    }

private:
    QString familyOfCode(int code) const { return m_lookup.family(m_lookup.shapeOfCode(code)); }

    // A group KanjiVG does not break down: its strokes taken in turn by the
    // codes (their stroke counts adding up to the group's), in every order of
    // the codes; kept only when one order alone cuts the boxes apart, as
    // parts of equal stroke counts could swap.
    std::optional<LayoutNode> byStrokes(const Node& n, std::vector<int> codes) const {
        if (codes.size() < 2 || codes.size() > 5 || n.strokes <= 0 ||
            size_t(n.first + n.strokes) > m_strokes.size())
            return std::nullopt;
        int total = 0;
        for (int c : codes) {
            const int s = m_lookup.strokesOfCode(c);
            if (s <= 0) return std::nullopt;
            total += s;
        }
        if (total != n.strokes) return std::nullopt;
        std::sort(codes.begin(), codes.end());
        std::optional<LayoutNode> found;
        std::vector<int> foundOrder;
        do {
            std::vector<StrokeBox> boxes;
            size_t next = size_t(n.first);
            for (int c : codes) {
                const size_t k = size_t(m_lookup.strokesOfCode(c));
                StrokeBox b = m_strokes[next];
                for (size_t i = next + 1; i < next + k; ++i) b.add(m_strokes[i]);
                boxes.push_back(b);
                next += k;
            }
            std::optional<LayoutNode> tree = LayoutFromBoxes(codes, boxes);
            if (!tree) continue;
            LayoutNode normal = NormalisedLayout(std::move(*tree));
            const std::vector<int> order = LayoutLeafCodes(normal);
            if (found && (order != foundOrder || LayoutCodeOf(normal) != LayoutCodeOf(*found))) return std::nullopt;
            found = std::move(normal);
            foundOrder = order;
        } while (std::next_permutation(codes.begin(), codes.end()));
        return found;
    }

    const KvgShapeLookup& m_lookup;
    const std::vector<StrokeBox>& m_strokes;
};

std::optional<LayoutNode> partsLayout(const Node& n, const std::function<int(const QString&)>& codeOfShape) {
    if (n.kids.size() == 1) return partsLayout(n.kids[0], codeOfShape);
    if (n.kids.size() < 2 || n.placement == Placement::Other || n.placement == Placement::Leaf) return std::nullopt;
    LayoutNode node;
    node.placement = n.placement;
    for (const Node& k : n.kids) {
        int code = k.element.isEmpty() ? 0 : codeOfShape(k.element);
        if (code == 0 && !k.original.isEmpty()) code = codeOfShape(k.original);
        if (code != 0) {
            LayoutNode leaf;
            leaf.code = code;
            node.children.push_back(leaf);
            continue;
        }
        // A part without a code of its own still stands where it is marked;
        // only the kanji's Structure holds codes, this tree gives its code.
        std::optional<LayoutNode> sub = partsLayout(k, codeOfShape);
        node.children.push_back(sub ? std::move(*sub) : LayoutNode());
    }
    return node;
}

}  // namespace

std::optional<LayoutNode> LayoutFromKanjiVg(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes,
                                            const std::vector<int>& codes, const KvgShapeLookup& lookup) {
    if (codes.size() < 2) return std::nullopt;
    const Node root = convert(kanji, strokes, lookup);
    return Matcher(lookup, strokes).assign(root, codes);
}

Placement KanjiVgTopPlacement(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes) {
    KvgShapeLookup plain;
    plain.family = [](const QString& s) { return s; };
    const Node* n = nullptr;
    const Node root = convert(kanji, strokes, plain);
    for (n = &root; n->kids.size() == 1;) n = &n->kids[0];
    return n->kids.size() < 2 || n->placement == Placement::Leaf ? Placement::Other : n->placement;
}

std::optional<LayoutNode> KanjiVgPartsLayout(const KvgGroup& kanji, const std::vector<StrokeBox>& strokes,
                                             const std::function<int(const QString&)>& codeOfShape) {
    KvgShapeLookup plain;
    plain.family = [](const QString& s) { return s; };
    const Node root = convert(kanji, strokes, plain);
    return partsLayout(root, codeOfShape);
}

}  // namespace editor
