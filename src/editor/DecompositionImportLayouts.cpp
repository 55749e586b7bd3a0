// Where each part of a kanji stands: cjk-decomp's cuts, KanjiVG's groups,
// the parts' stroke runs and, last, the pad's own layout table.
#include "editor/DecompositionImport.h"
#include "editor/DecompositionImportParts.h"
#include "editor/EditionSchema.h"

#include "editor/KanjiVgLayout.h"
#include "editor/PadRuleLayout.h"

#include "platform/db/Database.h"
#include "data/CodeBook.h"
#include "data/SmallTextFile.h"
#include "editor/RoadForms.h"
#include "search/RadicalTableCodes.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/RadInfoString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <functional>
#include <set>
#include <map>

namespace editor {

using namespace decomposition_parts;

// The cjk-decomp tree of a character cut where its parts are codes of the
// kanji's Structure (taken from `remaining`, one use each).
std::optional<LayoutNode> DecompositionImporter::layoutOf(const QString& key, QHash<int, int>& remaining,
                                                          int depth) const {
    const CjkDecomposition* d = m_cjk ? m_cjk->find(key) : nullptr;
    if (!d || depth > 12) return std::nullopt;
    LayoutNode node;
    node.placement = PlacementOfOperator(d->op);
    for (const QString& part : CjkDecompositions::expandedParts(*d)) {
        if (part == key) return std::nullopt;
        int code = bookCode(part);
        if (code == 0) code = m_newCodes.value(part, 0);
        if (code == 0 || remaining.value(code) == 0) {
            // Another form of the same shape (⻌ in the Structure, 辶 here).
            const QString family = familyOf(part);
            for (auto it = remaining.constBegin(); it != remaining.constEnd(); ++it) {
                const CodeBookEntry* e = it.value() > 0 ? m_book.byCode(it.key()) : nullptr;
                if (e && familyOf(e->shape) == family && (code == 0 || it.key() < code || remaining.value(code) == 0))
                    code = it.key();
            }
        }
        if (code != 0 && remaining.value(code) > 0) {
            --remaining[code];
            LayoutNode leaf;
            leaf.code = code;
            node.children.push_back(leaf);
            continue;
        }
        std::optional<LayoutNode> sub = layoutOf(part, remaining, depth + 1);
        if (!sub) return std::nullopt;
        node.children.push_back(std::move(*sub));
    }
    return node;
}

// Every family a cjk-decomp part holds at any depth, its own first.
const QSet<QString>& DecompositionImporter::familiesUnder(const QString& key, int depth) {
    const auto known = m_familiesUnder.constFind(key);
    if (known != m_familiesUnder.constEnd()) return *known;
    QSet<QString> out{familyOf(key)};
    m_familiesUnder.insert(key, out);  // a part that holds itself stops here
    if (const CjkDecomposition* d = m_cjk ? m_cjk->find(key) : nullptr; d && depth < 12)
        for (const QString& part : CjkDecompositions::expandedParts(*d))
            if (part != key) out.unite(familiesUnder(part, depth + 1));
    m_familiesUnder.insert(key, out);
    return m_familiesUnder[key];
}

// The placement of a kanji's codes where cjk-decomp cuts it into other parts
// than the codes (暇: 日 and 叚, the Structure 日 and 又): each code goes to
// the part that is its shape, else to the first part holding it; a part
// holding none is left out. nullopt when a code fits no part or a cut has
// no placement.
std::optional<LayoutNode> DecompositionImporter::partitionedLayout(const QString& key, const std::vector<int>& codes,
                                                                   int depth) {
    if (codes.size() == 1) {
        LayoutNode leaf;
        leaf.code = codes[0];
        return leaf;
    }
    const CjkDecomposition* d = m_cjk ? m_cjk->find(key) : nullptr;
    if (!d || depth > 12 || codes.empty()) return std::nullopt;
    const Placement placement = PlacementOfOperator(d->op);
    if (placement == Placement::Other) return std::nullopt;
    const QStringList parts = CjkDecompositions::expandedParts(*d);
    std::vector<std::vector<int>> held(size_t(parts.size()));
    std::vector<bool> exact(size_t(parts.size()), false);
    std::vector<bool> placed(codes.size(), false);
    auto familyOfCode = [this](int code) {
        const CodeBookEntry* e = m_book.byCode(code);
        if (e) return familyOf(e->shape);
        const auto row = m_rows.constFind(code);
        return row == m_rows.constEnd() ? QString() : familyOf(row->shape);
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString family = familyOf(parts[i]);
        for (size_t c = 0; c < codes.size(); ++c)
            if (!placed[c] && familyOfCode(codes[c]) == family) {
                placed[c] = true;
                exact[size_t(i)] = true;
                held[size_t(i)].push_back(codes[c]);
                break;
            }
    }
    for (size_t c = 0; c < codes.size(); ++c) {
        if (placed[c]) continue;
        const QString family = familyOfCode(codes[c]);
        for (qsizetype i = 0; i < parts.size() && !placed[c]; ++i)
            if (!exact[size_t(i)] && parts[i] != key && familiesUnder(parts[i]).contains(family)) {
                placed[c] = true;
                held[size_t(i)].push_back(codes[c]);
            }
        if (placed[c]) continue;
        // Cut elsewhere than the code (衣 in 園, where cjk-decomp has 𧘇):
        // the part sharing the most of its larger pieces.
        const CodeBookEntry* e = m_book.byCode(codes[c]);
        const QString shape = e ? e->shape : m_rows.value(codes[c]).shape;
        if (shape.isEmpty()) return std::nullopt;
        QSet<QString> pieces = familiesUnder(shape);
        for (auto it = pieces.begin(); it != pieces.end();)
            it = (strokesOfShape(*it) < 2) ? pieces.erase(it) : std::next(it);
        int best = -1;
        qsizetype bestShared = 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (exact[size_t(i)] || parts[i] == key) continue;
            const qsizetype shared = QSet<QString>(pieces).intersect(familiesUnder(parts[i])).size();
            if (shared > bestShared) {
                bestShared = shared;
                best = int(i);
            }
        }
        if (best < 0) return std::nullopt;
        placed[c] = true;
        held[size_t(best)].push_back(codes[c]);
    }
    LayoutNode node;
    node.placement = placement;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (held[size_t(i)].empty()) continue;
        std::optional<LayoutNode> sub = partitionedLayout(parts[i], held[size_t(i)], depth + 1);
        if (!sub) return std::nullopt;
        node.children.push_back(std::move(*sub));
    }
    if (node.children.size() == 1) return std::move(node.children[0]);
    return node;
}

// Layout codes, and the Structure codes put in the order of the layout's
// slots, for the kanji whose cjk-decomp tree covers their Structure exactly.
void DecompositionImporter::placeParts(DecompositionTables& t, const QHash<int, char32_t>& codePointOf) {
    if (!m_cjk) return;
    // The tree of the kanji over these codes, when it uses each exactly once.
    // A row true of the top-level cut only (H of three columns, V of five
    // stacked parts) relies on cjk-decomp's top operator, which KanjiVG
    // confirms where it places the kanji's top-level groups (慰 is not 尉
    // beside 心, as cjk-decomp has it).
    auto topConfirmed = [this](const QString& kanji, const LayoutNode& normal) {
        const char32_t cp = kanji.toUcs4().value(0);
        const auto g = m_kvg ? m_kvg->constFind(cp) : QHash<char32_t, KvgGroup>::const_iterator();
        if (!m_kvg || g == m_kvg->constEnd()) return true;
        const Placement top = KanjiVgTopPlacement(*g, m_kvgBoxes ? m_kvgBoxes(cp) : std::vector<StrokeBox>());
        return top == Placement::Other || top == normal.placement;
    };
    auto place = [this, &topConfirmed](const QString& kanji, const std::vector<int>& codes, std::array<int, 9>& row,
                                       QString& layout) {
        QHash<int, int> remaining;
        for (int p : codes) ++remaining[p];
        std::optional<LayoutNode> tree = layoutOf(kanji, remaining, 0);
        if (!tree) return false;
        for (int left : remaining)
            if (left != 0) return false;
        const LayoutNode normal = NormalisedLayout(std::move(*tree));
        OrderedLayout placed = LayoutCodeAndOrder(normal);
        if (!placed.code.isEmpty() && LayoutCodeOf(normal).isEmpty() && !topConfirmed(kanji, normal))
            placed = OrderedLayout();
        const std::vector<int> order = placed.code.isEmpty() ? LayoutLeafCodes(normal) : placed.codes;
        if (!sameParts(codes, order) || !fill(row, order)) return false;
        layout = placed.code;
        return true;
    };
    for (MasterStructureRow& s : t.structure) {
        std::vector<int> codes;
        for (int p : s.parts)
            if (p) codes.push_back(p);
        if (codes.size() < 2) continue;
        const QString kanji = shapeOf(codePointOf.value(s.knomer));
        std::array<int, 9> row{};
        QString layout;
        const bool placed = place(kanji, codes, row, layout);
        if (placed) s.parts = row;
        if (!layout.isEmpty()) {
            s.layout = layout;
            s.layoutSource = LayoutSource::Cjk;
            ++t.layouts;
            continue;
        }
        // The tree's parts fit no placement: cjk-decomp's own parts, when
        // they are as complete and give one (唖: 口 and the parts of 亜).
        // A row cut as the pad builds its parts keeps them (峠: 山 and 𠀝,
        // which cjk-decomp cuts as 山 and 𠧗).
        if (s.asDrawn) continue;
        const auto cjkCodes = resolveCodes(kanji, 0);
        if (!cjkCodes || cjkCodes->size() < 2 || cjkCodes->size() > 8 || *cjkCodes == codes) continue;
        int strokes = 0;
        for (int c : codes) strokes += std::max(0, strokesOf(c));
        if (!strokesFit(*cjkCodes, strokes)) continue;
        // Never a cut that does not add up for one that does (記 is not 言 and 几).
        const int drawn = kanjiStrokes(kanji);
        if (cutAddsUp(codePointOf.value(s.knomer), drawn, codes) &&
            !cutAddsUp(codePointOf.value(s.knomer), drawn, *cjkCodes))
            continue;
        if (place(kanji, *cjkCodes, row, layout) && !layout.isEmpty()) {
            s.parts = row;
            s.layout = layout;
            s.layoutSource = LayoutSource::CjkParts;
            ++t.layouts;
            ++t.layoutsFromCjkParts;
        }
    }
    // Parts cjk-decomp cuts otherwise: sorted into its parts.
    for (MasterStructureRow& s : t.structure) {
        if (!s.layout.isEmpty()) continue;
        std::vector<int> codes;
        for (int p : s.parts)
            if (p) codes.push_back(p);
        if (codes.size() < 2) continue;
        const std::optional<LayoutNode> tree = partitionedLayout(shapeOf(codePointOf.value(s.knomer)), codes, 0);
        if (!tree) continue;
        const LayoutNode normal = NormalisedLayout(*tree);
        const OrderedLayout placed = LayoutCodeAndOrder(normal);
        const QString& layout = placed.code;
        std::array<int, 9> row{};
        if (layout.isEmpty() || !sameParts(codes, placed.codes) || !fill(row, placed.codes)) continue;
        if (LayoutCodeOf(normal).isEmpty() && !topConfirmed(shapeOf(codePointOf.value(s.knomer)), normal)) continue;
        s.parts = row;
        s.layout = layout;
        s.layoutSource = LayoutSource::CjkPartition;
        ++t.layouts;
        ++t.layoutsFromPartition;
    }
    // KanjiVG's positions where cjk-decomp's placements give no code; where
    // both give one they are compared, and what KanjiVG marks (門 around 口
    // in 問, 廴 under 西 in 廼) wins over cjk-decomp's plain side by side or
    // one above another.
    if (m_kvg) {
        for (MasterStructureRow& s : t.structure) {
            if (s.altern) continue;
            std::vector<int> codes;
            for (int p : s.parts)
                if (p) codes.push_back(p);
            if (codes.size() < 2) continue;
            const char32_t cp = codePointOf.value(s.knomer);
            const std::optional<LayoutNode> tree = kanjiVgLayout(cp, codes);
            if (!tree) continue;
            const OrderedLayout placed = LayoutCodeAndOrder(NormalisedLayout(*tree));
            const QString& layout = placed.code;
            if (layout.isEmpty()) continue;
            if (!s.layout.isEmpty()) {
                if (s.layout == layout) continue;
                ++t.kanjiVgDisagreements;
                if (t.kanjiVgDisagreementSamples.size() < 40)
                    t.kanjiVgDisagreementSamples << shapeOf(cp) + QLatin1Char(' ') + s.layout + QLatin1Char('/') + layout;
                // cjk-decomp's flat rows where KanjiVG marks more: a frame,
                // a wrap, a pair in a column (望) or a column beside (帑).
                if (s.layout != u"H" && s.layout != u"V") continue;
            }
            std::array<int, 9> row{};
            if (!sameParts(codes, placed.codes) || !fill(row, placed.codes)) continue;
            if (s.layout.isEmpty()) ++t.layouts;
            else ++t.kanjiVgFrames;
            s.parts = row;
            s.layout = layout;
            s.layoutSource = LayoutSource::KanjiVg;
        }
    }
    // A kanji that is one element: how the element's own parts stand (三, 木).
    QHash<int, std::vector<int>> elementParts;
    for (const MasterElementRow& r : t.elements)
        if (!elementParts.contains(r.radical)) elementParts.insert(r.radical, partsList(r.parts));
    for (MasterStructureRow& s : t.structure) {
        if (!s.layout.isEmpty() || s.parts[0] == 0 || s.parts[1] != 0) continue;
        const std::vector<int> codes = elementParts.value(s.parts[0]);
        if (codes.size() < 2) continue;
        const QString kanji = shapeOf(codePointOf.value(s.knomer));
        QHash<int, int> remaining;
        for (int p : codes) ++remaining[p];
        std::optional<LayoutNode> tree = layoutOf(kanji, remaining, 0);
        for (int left : remaining)
            if (left != 0) tree.reset();
        if (!tree) tree = partitionedLayout(kanji, codes, 0);
        if (!tree) continue;
        s.layout = LayoutCodeAndOrder(NormalisedLayout(*tree)).code;
        if (s.layout.isEmpty()) continue;
        s.layoutSource = LayoutSource::Element;
        ++t.layouts;
        ++t.layoutsOfElement;
    }
    // The same by KanjiVG's own groups of the kanji (東: 木 and 日).
    if (m_kvg) {
        for (MasterStructureRow& s : t.structure) {
            if (!s.layout.isEmpty() || s.altern || s.parts[0] == 0 || s.parts[1] != 0) continue;
            const char32_t cp = codePointOf.value(s.knomer);
            const auto g = m_kvg->constFind(cp);
            if (g == m_kvg->constEnd()) continue;
            const std::optional<LayoutNode> tree =
                KanjiVgPartsLayout(*g, m_kvgBoxes ? m_kvgBoxes(cp) : std::vector<StrokeBox>(), [this](const QString& shape) {
                    const int code = bookCode(shape);
                    return code ? code : m_newCodes.value(shape, 0);
                });
            if (!tree) continue;
            s.layout = LayoutCodeAndOrder(NormalisedLayout(*tree)).code;
            if (s.layout.isEmpty()) continue;
            s.layoutSource = LayoutSource::ElementKanjiVg;
            ++t.layouts;
            ++t.layoutsOfElement;
        }
    }
    if (m_strokeBoxes) placeByStrokes(t, codePointOf);
    placeByPadRules(t, codePointOf, elementParts);
}

// The layout of parts that take their stroke counts of the kanji's strokes
// in turn, by the boxes of those runs; empty when the counts do not add up.
QString DecompositionImporter::layoutByStrokeRuns(char32_t kanji, const std::vector<int>& codes) const {
    if (codes.size() < 2 || !m_strokeBoxes) return {};
    const std::vector<StrokeBox> strokes = m_strokeBoxes(kanji);
    std::vector<StrokeBox> boxes;
    size_t next = 0;
    for (int c : codes) {
        const int n = strokesOf(c);
        if (n <= 0 || next + size_t(n) > strokes.size()) break;
        StrokeBox b = strokes[next];
        for (size_t i = next + 1; i < next + size_t(n); ++i) b.add(strokes[i]);
        boxes.push_back(b);
        next += size_t(n);
    }
    if (boxes.size() != codes.size() || next != strokes.size()) return {};
    const std::optional<LayoutNode> tree = LayoutFromBoxes(codes, boxes);
    return tree ? LayoutCodeOf(NormalisedLayout(*tree)) : QString();
}

// Each further row's own layout, which the pad's layout check reads when it
// found the kanji through that row: KanjiVG's groups over the row's parts
// (the row's parts then in the layout's order), else the boxes of the
// parts' stroke runs. The kanji's own layout stays its main row's.
// A row holding a part that KanjiVG draws in pieces around another (息 in
// 憩, 行 in 街) keeps none: no side-by-side or stacked code tells how it
// stands, and the pad then takes the layout its first part implies.
void DecompositionImporter::placeFurtherRows(DecompositionTables& t, const QHash<int, char32_t>& codePointOf) {
    const std::function<bool(const KvgGroup&, const QSet<QString>&)> piecesOf =
        [&piecesOf](const KvgGroup& g, const QSet<QString>& shapes) {
            if (g.part > 0 && shapes.contains(g.element)) return true;
            return std::any_of(g.children.begin(), g.children.end(),
                               [&](const KvgGroup& c) { return piecesOf(c, shapes); });
        };
    // Main rows do not change below, so pointers to them stay good.
    QHash<int, const MasterStructureRow*> mainRowOf;
    QHash<int, std::vector<const MasterStructureRow*>> mainRowsOf;
    for (const MasterStructureRow& s : t.structure)
        if (!s.altern) {
            if (!mainRowOf.contains(s.knomer)) mainRowOf.insert(s.knomer, &s);
            mainRowsOf[s.knomer].push_back(&s);
        }
    QHash<int, int> kanjiOfCode;
    for (const MasterElementRow& e : t.elements)
        if (e.knomer > 0) kanjiOfCode.insert(e.radical, e.knomer);
    const KvgShapeLookup lookup = kanjiVgLookup();
    for (MasterStructureRow& s : t.structure) {
        if (!s.altern || !s.layout.isEmpty()) continue;
        const std::vector<int> codes = LeadingCodes(s.parts);
        if (codes.size() < 2) continue;
        const char32_t cp = codePointOf.value(s.knomer);
        if (const MasterStructureRow* main = mainRowOf.value(s.knomer, nullptr)) {
            const OrderedLayout joined = splitPartLayout(*main, codes, t.elements, kanjiOfCode, mainRowsOf, cp, lookup);
            std::array<int, 9> row{};
            if (!joined.code.isEmpty() && sameParts(codes, joined.codes) && fill(row, joined.codes)) {
                s.parts = row;
                s.layout = joined.code;
                ++t.furtherRowsOfSplitPart;
                continue;
            }
        }
        if (m_kvg) {
            QSet<QString> shapes;
            for (int c : codes) {
                const CodeBookEntry* e = m_book.byCode(c);
                shapes.insert(e ? e->shape : m_rows.value(c).shape);
            }
            const auto g = m_kvg->constFind(cp);
            if (g != m_kvg->constEnd() && piecesOf(*g, shapes)) continue;
        }
        if (const std::optional<LayoutNode> tree = kanjiVgLayout(cp, codes)) {
            const OrderedLayout placed = LayoutCodeAndOrder(NormalisedLayout(*tree));
            std::array<int, 9> row{};
            if (!placed.code.isEmpty() && sameParts(codes, placed.codes) && fill(row, placed.codes)) {
                s.parts = row;
                s.layout = placed.code;
                continue;
            }
        }
        s.layout = layoutByStrokeRuns(cp, codes);
    }
}

// A further row that cuts one part of the main row into that part's own
// parts (試: 言 弋 工 beside 言 式) stands as the main row with the part
// placed as the part's own row places it: 言 beside 式, 式 as LB, is HLB.
// The placement tree of the two names the joined code, so a first part
// split joins rightly too (V over a part split H is T, not VH). Where
// KanjiVG draws the kanji and its strokes place the row's parts, the pad
// must accept the joined code on them. The row's parts come back in the
// order of the code's slots; an empty code where none holds.
OrderedLayout DecompositionImporter::splitPartLayout(
    const MasterStructureRow& main, const std::vector<int>& codes, const std::vector<MasterElementRow>& elements,
    const QHash<int, int>& kanjiOfCode,
    const QHash<int, std::vector<const MasterStructureRow*>>& mainRowsOf, char32_t cp,
    const KvgShapeLookup& lookup) const {
    static const QHash<QString, Placement> placementOf = {
        {QStringLiteral("H"), Placement::Across},     {QStringLiteral("V"), Placement::Down},
        {QStringLiteral("E"), Placement::Enclosed},   {QStringLiteral("G"), Placement::TopLeft},
        {QStringLiteral("R"), Placement::BottomLeft}, {QStringLiteral("EB"), Placement::Top},
        {QStringLiteral("LB"), Placement::TopRight},  {QStringLiteral("ET"), Placement::Bottom},
        {QStringLiteral("EL"), Placement::Left},
    };
    auto node = [](Placement p, const std::vector<int>& leaves) {
        LayoutNode n;
        n.placement = p;
        for (int c : leaves) {
            LayoutNode leaf;
            leaf.code = c;
            n.children.push_back(leaf);
        }
        return n;
    };
    const std::vector<int> whole = LeadingCodes(main.parts);
    const auto outer = placementOf.constFind(main.layout.toUpper());
    if (outer == placementOf.constEnd() || whole.size() < 2 || codes.size() <= whole.size()) return {};
    if (whole.size() > 2 && *outer != Placement::Across && *outer != Placement::Down) return {};
    size_t at = 0;
    while (at < whole.size() && whole[at] == codes[at]) ++at;
    if (at == whole.size()) return {};
    const size_t pieces = codes.size() - whole.size() + 1;
    if (!std::equal(whole.begin() + long(at) + 1, whole.end(), codes.begin() + long(at + pieces))) return {};
    const std::vector<int> split(codes.begin() + long(at), codes.begin() + long(at + pieces));
    // The part's own layout: its kanji's main row of those parts, or the
    // row that is the part itself where its element holds those parts.
    std::vector<int> ownParts;
    for (const MasterElementRow& e : elements)
        if (e.radical == whole[at]) ownParts = LeadingCodes(e.parts);
    std::optional<Placement> inner;
    for (const MasterStructureRow* r : mainRowsOf.value(kanjiOfCode.value(whole[at])))
        if (const std::vector<int> rowParts = LeadingCodes(r->parts);
            rowParts == split || (rowParts == std::vector<int>{whole[at]} && ownParts == split)) {
            const auto it = placementOf.constFind(r->layout.toUpper());
            if (it != placementOf.constEnd() && (split.size() == 2 || *it == Placement::Across || *it == Placement::Down))
                inner = *it;
            break;
        }
    if (!inner) return {};
    LayoutNode tree = node(*outer, whole);
    tree.children[at] = node(*inner, split);
    const OrderedLayout placed = LayoutCodeAndOrder(NormalisedLayout(std::move(tree)));
    if (placed.code.isEmpty() || !m_kvg) return placed;
    const auto g = m_kvg->constFind(cp);
    if (g == m_kvg->constEnd()) return placed;
    const std::vector<StrokeBox> strokes = m_kvgBoxes ? m_kvgBoxes(cp) : std::vector<StrokeBox>();
    if (strokes.empty()) return placed;
    std::vector<PlacedPart> boxes = PartBoxesInKanjiVg(*g, strokes, codes, lookup);
    if (boxes.size() != codes.size()) return placed;
    // In the slots' order, each code taking the first box of its code left.
    std::vector<PlacedPart> parts;
    for (int c : placed.codes) {
        const auto found = std::find_if(boxes.begin(), boxes.end(), [c](const PlacedPart& p) { return p.code == c; });
        if (found == boxes.end()) return placed;
        parts.push_back(*found);
        boxes.erase(found);
    }
    const std::vector<QString> accepted = LayoutCodesAcceptedByPad(parts);
    if (std::find(accepted.begin(), accepted.end(), placed.code) == accepted.end()) return {};
    return placed;
}

// cjk-decomp writes some frames round from the bottom left that wrap from
// the top left (昼: 尺 over 旦, written as 辶 round 斿 is): where the pad's
// own table refuses the stored wrap on KanjiVG's drawing of the two parts
// and takes the other, the other is the kanji's.
void DecompositionImporter::mendSurrounds(DecompositionTables& t, const QHash<int, char32_t>& codePointOf) {
    if (!m_kvg) return;
    const KvgShapeLookup lookup = kanjiVgLookup();
    for (MasterStructureRow& s : t.structure) {
        if (s.altern || (s.layout != QLatin1String("R") && s.layout != QLatin1String("G"))) continue;
        const std::vector<int> codes = LeadingCodes(s.parts);
        if (codes.size() != 2) continue;
        const char32_t cp = codePointOf.value(s.knomer);
        const auto g = m_kvg->constFind(cp);
        if (g == m_kvg->constEnd()) continue;
        const std::vector<StrokeBox> strokes = m_kvgBoxes ? m_kvgBoxes(cp) : std::vector<StrokeBox>();
        std::vector<PlacedPart> parts = PartBoxesInKanjiVg(*g, strokes, codes, lookup);
        if (parts.size() != 2) continue;
        if (parts[0].code != codes[0]) std::swap(parts[0], parts[1]);
        const std::vector<QString> accepted = LayoutCodesAcceptedByPad(parts);
        const QString other = s.layout == QLatin1String("R") ? QStringLiteral("G") : QStringLiteral("R");
        auto has = [&accepted](const QString& c) { return std::find(accepted.begin(), accepted.end(), c) != accepted.end(); };
        if (has(s.layout) || !has(other)) continue;
        s.layout = other;
        ++t.surroundsMended;
        if (t.surroundsMendedSamples.size() < 30) t.surroundsMendedSamples << shapeOf(cp);
    }
}

// A two-part main row placed side by side or stacked where KanjiVG draws
// one part in pieces round the other (謄: 朕's 月 on the left, the rest of
// 朕 over 言 on the right): pieces on the left and at the top wrap from the
// top left (G), on the left and at the bottom from the bottom left (R).
// The frame is the row's where the pad refuses the stored code on that
// drawing of the two parts and accepts the frame.
void DecompositionImporter::mendFramesDrawnRound(DecompositionTables& t, const QHash<int, char32_t>& codePointOf) {
    if (!m_kvg) return;
    const KvgShapeLookup lookup = kanjiVgLookup();
    const std::function<void(const KvgGroup&, const QString&, QSet<QString>&)> piecePositions =
        [&piecePositions](const KvgGroup& g, const QString& shape, QSet<QString>& out) {
            for (const KvgGroup& c : g.children) {
                if (c.part > 0 && c.element == shape) out.insert(c.position);
                piecePositions(c, shape, out);
            }
        };
    for (MasterStructureRow& s : t.structure) {
        if (s.altern || (s.layout != QLatin1String("H") && s.layout != QLatin1String("V"))) continue;
        const std::vector<int> codes = LeadingCodes(s.parts);
        if (codes.size() != 2 || codes[0] == codes[1]) continue;
        const char32_t cp = codePointOf.value(s.knomer);
        const auto g = m_kvg->constFind(cp);
        if (g == m_kvg->constEnd()) continue;
        QSet<QString> positions;
        piecePositions(*g, lookup.shapeOfCode(codes[0]), positions);
        if (!positions.contains(QStringLiteral("left"))) continue;
        const QString frame = positions.contains(QStringLiteral("top"))      ? QStringLiteral("G")
                              : positions.contains(QStringLiteral("bottom")) ? QStringLiteral("R")
                                                                             : QString();
        if (frame.isEmpty()) continue;
        const std::vector<StrokeBox> strokes = m_kvgBoxes ? m_kvgBoxes(cp) : std::vector<StrokeBox>();
        std::vector<PlacedPart> parts = PartBoxesInKanjiVg(*g, strokes, codes, lookup);
        if (parts.size() != 2) continue;
        if (parts[0].code != codes[0]) std::swap(parts[0], parts[1]);
        const std::vector<QString> accepted = LayoutCodesAcceptedByPad(parts);
        auto has = [&accepted](const QString& c) { return std::find(accepted.begin(), accepted.end(), c) != accepted.end(); };
        if (has(s.layout) || !has(frame)) continue;
        s.layout = frame;
        ++t.framesDrawnRound;
        if (t.framesDrawnRoundSamples.size() < 40) t.framesDrawnRoundSamples << shapeOf(cp) + QLatin1Char(' ') + frame;
    }
}

// What no list places: the parts' strokes in turn.
void DecompositionImporter::placeByStrokes(DecompositionTables& t, const QHash<int, char32_t>& codePointOf) {
    // What no list places: the tree's parts follow the stroke order, so each
    // takes its stroke count of strokes in turn, and their boxes decide.
    for (MasterStructureRow& s : t.structure) {
        if (!s.layout.isEmpty() || !m_treeKanji.contains(s.knomer)) continue;
        s.layout = layoutByStrokeRuns(codePointOf.value(s.knomer), LeadingCodes(s.parts));
        if (s.layout.isEmpty()) continue;
        s.layoutSource = LayoutSource::Strokes;
        ++t.layouts;
        ++t.layoutsFromStrokes;
    }
    // Parts in another order than their strokes (a list's order): every
    // order whose stroke runs the boxes cut apart; taken only when one
    // placement alone fits, as parts of equal stroke counts could swap.
    for (MasterStructureRow& s : t.structure) {
        if (!s.layout.isEmpty() || s.altern) continue;
        std::vector<int> codes;
        for (int p : s.parts)
            if (p) codes.push_back(p);
        if (codes.size() < 2 || codes.size() > 5) continue;
        const std::vector<StrokeBox> strokes = m_strokeBoxes(codePointOf.value(s.knomer));
        size_t total = 0;
        for (int c : codes) total += size_t(std::max(0, strokesOf(c)));
        if (strokes.empty() || total != strokes.size()) continue;
        std::sort(codes.begin(), codes.end());
        std::set<std::pair<QString, std::vector<int>>> found;
        do {
            std::vector<StrokeBox> boxes;
            size_t next = 0;
            for (int c : codes) {
                const size_t n = size_t(std::max(0, strokesOf(c)));
                if (n == 0) break;
                StrokeBox b = strokes[next];
                for (size_t i = next + 1; i < next + n; ++i) b.add(strokes[i]);
                boxes.push_back(b);
                next += n;
            }
            if (boxes.size() != codes.size()) continue;
            const std::optional<LayoutNode> tree = LayoutFromBoxes(codes, boxes);
            if (!tree) continue;
            const LayoutNode normal = NormalisedLayout(*tree);
            const QString layout = LayoutCodeOf(normal);
            if (!layout.isEmpty()) found.insert({layout, LayoutLeafCodes(normal)});
        } while (std::next_permutation(codes.begin(), codes.end()) && found.size() < 2);
        std::array<int, 9> row{};
        if (found.size() != 1 || !fill(row, found.begin()->second)) continue;
        s.parts = row;
        s.layout = found.begin()->first;
        s.layoutSource = LayoutSource::Strokes;
        ++t.layouts;
        ++t.layoutsFromStrokes;
    }
}

// What is left: the rows of the pad's own table tried on the parts laid
// where KanjiVG draws them (央, 東, 叫), a one-element kanji by its
// element's parts.
void DecompositionImporter::placeByPadRules(DecompositionTables& t, const QHash<int, char32_t>& codePointOf,
                                            const QHash<int, std::vector<int>>& elementParts) {
    // Why a kanji keeps no code, for the counts makedb prints.
    for (MasterStructureRow& s : t.structure)
        if (s.layout.isEmpty() && !s.altern && s.parts[0] != 0)
            s.miss = s.parts[1] == 0 && elementParts.value(s.parts[0]).size() < 2 ? LayoutMiss::OnePart
                                                                                  : LayoutMiss::Unplaced;
    const KvgShapeLookup lookup = kanjiVgLookup();
    for (MasterStructureRow& s : t.structure) {
        if (!m_kvg || s.miss != LayoutMiss::Unplaced) continue;
        const char32_t cp = codePointOf.value(s.knomer);
        const auto g = m_kvg->constFind(cp);
        if (g == m_kvg->constEnd()) continue;
        std::vector<int> codes;
        for (int p : s.parts)
            if (p) codes.push_back(p);
        const bool oneElement = codes.size() == 1;
        if (oneElement) codes = elementParts.value(codes[0]);
        const std::vector<StrokeBox> strokes = m_kvgBoxes ? m_kvgBoxes(cp) : std::vector<StrokeBox>();
        const std::vector<PlacedPart> parts = PartBoxesInKanjiVg(*g, strokes, codes, lookup);
        const std::optional<OrderedLayout> placed = parts.empty() ? std::nullopt : LayoutAcceptedByPad(parts);
        s.miss = parts.empty() ? LayoutMiss::PartsNotDrawn : LayoutMiss::NoRow;
        if (!placed) continue;
        std::array<int, 9> row{};
        if (!oneElement) {
            if (!sameParts(codes, placed->codes) || !fill(row, placed->codes)) continue;
            s.parts = row;
        }
        s.layout = placed->code;
        s.layoutSource = LayoutSource::PadRules;
        s.miss = LayoutMiss::None;
        ++t.layouts;
    }
    // Kanji KanjiVG does not draw: their parts laid out as cjk-decomp places them.
    if (!m_cjk) return;
    for (MasterStructureRow& s : t.structure) {
        if (!s.layout.isEmpty() || s.altern) continue;
        const char32_t cp = codePointOf.value(s.knomer);
        if (m_kvg && m_kvg->contains(cp)) continue;
        std::vector<int> codes;
        for (int p : s.parts)
            if (p) codes.push_back(p);
        if (codes.size() < 2) continue;
        QHash<int, int> remaining;
        for (int p : codes) ++remaining[p];
        std::optional<LayoutNode> tree = layoutOf(shapeOf(cp), remaining, 0);
        for (int left : remaining)
            if (left != 0) tree.reset();
        if (!tree) tree = partitionedLayout(shapeOf(cp), codes, 0);
        if (!tree) continue;
        const std::vector<PlacedPart> parts =
            PartBoxesOfTree(NormalisedLayout(*tree), [this](int code) { return strokesOf(code); });
        if (!parts.empty()) s.miss = LayoutMiss::NoRow;
        const std::optional<OrderedLayout> placed = parts.empty() ? std::nullopt : LayoutAcceptedByPad(parts);
        std::array<int, 9> row{};
        if (!placed || !sameParts(codes, placed->codes) || !fill(row, placed->codes)) continue;
        s.parts = row;
        s.layout = placed->code;
        s.layoutSource = LayoutSource::PadRulesOnTree;
        s.miss = LayoutMiss::None;
        ++t.layouts;
    }
}

// The ways KanjiVG draws a part: its own drawing, then the whole groups
// named after it in the drawings, by code point (亠 alone starts with a
// tick, in 言 with a dot).
std::vector<std::vector<QString>> DecompositionImporter::kanjiVgKindsOfPart(const QString& shape) {
    if (!m_kvg) return {};
    if (m_kvgPartKinds.isEmpty()) {
        QList<char32_t> points = m_kvg->keys();
        std::sort(points.begin(), points.end());
        constexpr size_t MostWays = 6;
        for (char32_t cp : points) {
            const KvgGroup& kanji = m_kvg->value(cp);
            auto add = [this](const QString& element, std::vector<QString> kinds) {
                std::vector<std::vector<QString>>& ways = m_kvgPartKinds[element];
                if (ways.size() < MostWays && std::find(ways.begin(), ways.end(), kinds) == ways.end())
                    ways.push_back(std::move(kinds));
            };
            ForEachKvgGroup(kanji, [&](const KvgGroup& g) {
                if (g.element.isEmpty() || g.part > 0 || g.partial) return;
                if (g.firstStroke < 1 || size_t(g.firstStroke - 1 + g.strokes) > kanji.strokeTypes.size()) return;
                add(g.element, std::vector<QString>(kanji.strokeTypes.begin() + (g.firstStroke - 1),
                                                    kanji.strokeTypes.begin() + (g.firstStroke - 1 + g.strokes)));
            });
        }
        // A drawing of the shape itself comes first.
        for (auto it = m_kvgPartKinds.begin(); it != m_kvgPartKinds.end(); ++it) {
            const QList<uint> cps = it.key().toUcs4();
            const auto own = cps.size() == 1 ? m_kvg->constFind(char32_t(cps[0])) : m_kvg->constEnd();
            if (own == m_kvg->constEnd()) continue;
            auto at = std::find(it->begin(), it->end(), own->strokeTypes);
            if (at != it->end()) std::rotate(it->begin(), at, at + 1);
            else it->insert(it->begin(), own->strokeTypes);
        }
    }
    if (const auto it = m_kvgPartKinds.constFind(shape); it != m_kvgPartKinds.constEnd()) return *it;
    const QList<uint> cps = shape.toUcs4();
    const auto own = cps.size() == 1 ? m_kvg->constFind(char32_t(cps[0])) : m_kvg->constEnd();
    if (own == m_kvg->constEnd()) return {};
    return {own->strokeTypes};
}

KvgShapeLookup DecompositionImporter::kanjiVgLookup() {
    KvgShapeLookup lookup;
    lookup.family = &DecompositionImporter::familyOf;
    lookup.shapeOfCode = [this](int code) {
        const CodeBookEntry* e = m_book.byCode(code);
        return e ? e->shape : m_rows.value(code).shape;
    };
    lookup.strokesOfCode = [this](int code) { return strokesOf(code); };
    lookup.familiesUnder = [this](const QString& shape) { return familiesUnder(shape); };
    lookup.strokeKindsOfShape = [this](const QString& shape) {
        return StrokeKindsOfShape(shape, kanjiVgKindsOfPart(shape));
    };
    return lookup;
}

// The KanjiVG tree of a kanji over its Structure codes.
std::optional<LayoutNode> DecompositionImporter::kanjiVgLayout(char32_t kanji, const std::vector<int>& codes) {
    const auto g = m_kvg ? m_kvg->constFind(kanji) : QHash<char32_t, KvgGroup>::const_iterator();
    if (!m_kvg || g == m_kvg->constEnd()) return std::nullopt;
    return LayoutFromKanjiVg(*g, m_kvgBoxes ? m_kvgBoxes(kanji) : std::vector<StrokeBox>(), codes, kanjiVgLookup());
}

void DecompositionImporter::countLayouts(DecompositionTables& t) const {
    for (const MasterStructureRow& s : t.structure) {
        if (s.altern || s.parts[0] == 0) continue;
        const bool jis = s.knomer >= 1 && s.knomer <= 6355;
        ++t.decomposedKanji;
        if (jis) ++t.jisDecomposedKanji;
        if (s.layout.isEmpty()) {
            ++t.layoutMisses[size_t(s.miss)];
            if (jis) ++t.jisLayoutMisses[size_t(s.miss)];
            continue;
        }
        ++t.layoutsBySource[size_t(s.layoutSource)];
        if (jis) ++t.jisLayoutsBySource[size_t(s.layoutSource)];
    }
}


}  // namespace editor
