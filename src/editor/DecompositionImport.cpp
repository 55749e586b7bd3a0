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

namespace {

// RADKFILE writes some radicals with a kanji that holds them (化 for 亻).
const std::map<QString, QString>& radkfileStandIns() {
    static const std::map<QString, QString> m = {
        {QStringLiteral("｜"), QStringLiteral("丨")}, {QStringLiteral("化"), QStringLiteral("亻")},
        {QStringLiteral("个"), QStringLiteral("𠆢")}, {QStringLiteral("并"), QStringLiteral("丷")},
        {QStringLiteral("刈"), QStringLiteral("刂")}, {QStringLiteral("乞"), QStringLiteral("𠂉")},
        {QStringLiteral("込"), QStringLiteral("⻌")}, {QStringLiteral("尚"), QStringLiteral("⺌")},
        {QStringLiteral("忙"), QStringLiteral("忄")}, {QStringLiteral("扎"), QStringLiteral("扌")},
        {QStringLiteral("汁"), QStringLiteral("氵")}, {QStringLiteral("犯"), QStringLiteral("犭")},
        {QStringLiteral("艾"), QStringLiteral("艹")}, {QStringLiteral("邦"), QStringLiteral("阝")},
        {QStringLiteral("阡"), QStringLiteral("阝")}, {QStringLiteral("老"), QStringLiteral("耂")},
        {QStringLiteral("杰"), QStringLiteral("灬")}, {QStringLiteral("礼"), QStringLiteral("礻")},
        {QStringLiteral("疔"), QStringLiteral("疒")}, {QStringLiteral("禹"), QStringLiteral("禸")},
        {QStringLiteral("初"), QStringLiteral("衤")}, {QStringLiteral("買"), QStringLiteral("罒")},
    };
    return m;
}

// Components written with a radical-supplement or kana form of a shape the
// code book has under its ideograph.
const std::map<QString, QString>& componentAliases() {
    static const std::map<QString, QString> m = {
        {QStringLiteral("⺤"), QStringLiteral("爫")}, {QStringLiteral("⺥"), QStringLiteral("爫")},
        {QStringLiteral("⺨"), QStringLiteral("犭")}, {QStringLiteral("⺦"), QStringLiteral("丬")},
        {QStringLiteral("マ"), QStringLiteral("龴")}, {QStringLiteral("⺅"), QStringLiteral("亻")},
        {QStringLiteral("⺡"), QStringLiteral("氵")}, {QStringLiteral("⺘"), QStringLiteral("扌")},
        {QStringLiteral("⺖"), QStringLiteral("忄")}, {QStringLiteral("⺗"), QStringLiteral("㣺")},
        {QStringLiteral("⺌"), QStringLiteral("⺌")}, {QStringLiteral("⺮"), QStringLiteral("竹")},
        {QStringLiteral("⻖"), QStringLiteral("阝")}, {QStringLiteral("⻏"), QStringLiteral("阝")},
        {QStringLiteral("⻍"), QStringLiteral("⻌")}, {QStringLiteral("⻎"), QStringLiteral("⻌")},
        {QStringLiteral("⺾"), QStringLiteral("艹")}, {QStringLiteral("⺿"), QStringLiteral("艹")},
        {QStringLiteral("⻀"), QStringLiteral("艹")}, {QStringLiteral("⺹"), QStringLiteral("耂")},
        {QStringLiteral("⺊"), QStringLiteral("卜")}, {QStringLiteral("⺧"), QStringLiteral("牛")},
        {QStringLiteral("⺩"), QStringLiteral("王")}, {QStringLiteral("⺫"), QStringLiteral("罒")},
        {QStringLiteral("⺲"), QStringLiteral("罒")}, {QStringLiteral("⺪"), QStringLiteral("疋")},
        {QStringLiteral("⺶"), QStringLiteral("羊")}, {QStringLiteral("⺷"), QStringLiteral("羊")},
        {QStringLiteral("⻗"), QStringLiteral("雨")}, {QStringLiteral("⻞"), QStringLiteral("食")},
        {QStringLiteral("⻟"), QStringLiteral("食")}, {QStringLiteral("⻤"), QStringLiteral("鬼")},
        {QStringLiteral("⺼"), QStringLiteral("月")}, {QStringLiteral("⺝"), QStringLiteral("月")},
        {QStringLiteral("⺻"), QStringLiteral("聿")}, {QStringLiteral("⺺"), QStringLiteral("聿")},
        {QStringLiteral("⻊"), QStringLiteral("足")}, {QStringLiteral("⻑"), QStringLiteral("長")},
        {QStringLiteral("⻔"), QStringLiteral("門")}, {QStringLiteral("⺠"), QStringLiteral("民")},
        {QStringLiteral("⺣"), QStringLiteral("灬")}, {QStringLiteral("⺱"), QStringLiteral("冖")},
        {QStringLiteral("⺆"), QStringLiteral("冂")}, {QStringLiteral("⺇"), QStringLiteral("几")},
        {QStringLiteral("⺉"), QStringLiteral("刂")}, {QStringLiteral("⺋"), QStringLiteral("㔾")},
        {QStringLiteral("⺐"), QStringLiteral("尢")}, {QStringLiteral("⺔"), QStringLiteral("彐")},
        {QStringLiteral("⺕"), QStringLiteral("彐")}, {QStringLiteral("⺙"), QStringLiteral("攵")},
        {QStringLiteral("⺜"), QStringLiteral("日")}, {QStringLiteral("⺟"), QStringLiteral("母")},
        {QStringLiteral("⺢"), QStringLiteral("氺")}, {QStringLiteral("⺭"), QStringLiteral("礻")},
        {QStringLiteral("⺯"), QStringLiteral("糸")}, {QStringLiteral("⺰"), QStringLiteral("纟")},
        {QStringLiteral("⺳"), QStringLiteral("网")}, {QStringLiteral("⻂"), QStringLiteral("衤")},
        {QStringLiteral("⻃"), QStringLiteral("襾")}, {QStringLiteral("⻄"), QStringLiteral("西")},
        {QStringLiteral("⻅"), QStringLiteral("见")}, {QStringLiteral("⻌"), QStringLiteral("辶")},
        {QStringLiteral("⻙"), QStringLiteral("韦")}, {QStringLiteral("⻝"), QStringLiteral("食")},
        {QStringLiteral("⻢"), QStringLiteral("马")}, {QStringLiteral("⻩"), QStringLiteral("黄")},
        {QStringLiteral("⻭"), QStringLiteral("歯")}, {QStringLiteral("⻲"), QStringLiteral("亀")},
        {QStringLiteral("⻱"), QStringLiteral("龜")},
        // Katakana look-alikes of KRADFILE-U, Chinese forms and single strokes of cjk-decomp.
        {QStringLiteral("ノ"), QStringLiteral("丿")}, {QStringLiteral("ハ"), QStringLiteral("八")},
        {QStringLiteral("ヨ"), QStringLiteral("彐")}, {QStringLiteral("｜"), QStringLiteral("丨")},
        {QStringLiteral("朩"), QStringLiteral("木")}, {QStringLiteral("㇐"), QStringLiteral("一")},
        {QStringLiteral("㇑"), QStringLiteral("丨")}, {QStringLiteral("㇒"), QStringLiteral("丿")},
        {QStringLiteral("㇓"), QStringLiteral("丿")}, {QStringLiteral("㇔"), QStringLiteral("丶")},
        {QStringLiteral("㇚"), QStringLiteral("亅")}, {QStringLiteral("㇠"), QStringLiteral("乙")},
        {QStringLiteral("㇟"), QStringLiteral("乚")}, {QStringLiteral("㇕"), QStringLiteral("𠃍")},
        {QStringLiteral("㇆"), QStringLiteral("𠃌")}, {QStringLiteral("㇗"), QStringLiteral("𠃊")},
        {QStringLiteral("糹"), QStringLiteral("糸")}, {QStringLiteral("釒"), QStringLiteral("金")},
        {QStringLiteral("飠"), QStringLiteral("食")}, {QStringLiteral("訁"), QStringLiteral("言")},
        {QStringLiteral("𧾷"), QStringLiteral("足")}, {QStringLiteral("牜"), QStringLiteral("牛")},
        {QStringLiteral("吕"), QStringLiteral("呂")}, {QStringLiteral("兑"), QStringLiteral("兌")},
        {QStringLiteral("镸"), QStringLiteral("長")}, {QStringLiteral("𥫗"), QStringLiteral("竹")},
    };
    return m;
}

bool sameTree(const KanjiTreeNode& a, const KanjiTreeNode& b) {
    if (a.element != b.element || a.original != b.original || a.children.size() != b.children.size()) return false;
    for (int i = 0; i < a.children.size(); ++i)
        if (!sameTree(a.children[i], b.children[i])) return false;
    return true;
}

// Unnamed groups of the trees that the handwriting pad joins into one
// radical (日 over 皿 in 温): named here, so the kanji's decomposition holds
// the part the pad reports.
QString unnamedGroupShape(const KanjiTreeNode& group) {
    static const std::map<QString, QString> m = {
        {QStringLiteral("日皿"), QStringLiteral("昷")},
        {QStringLiteral("氵欠"), QStringLiteral("㳄")},
    };
    QString key;
    for (const KanjiTreeNode& c : group.children) {
        if (c.element.isEmpty()) return {};
        key += c.element;
    }
    const auto it = m.find(key);
    return it == m.end() ? QString() : it->second;
}

bool isTableCode(int code) { return code > 0 && radtable::CellOfCode(code).valid(); }

}  // namespace

DecompositionImporter::DecompositionImporter(const CodeBook& book, TreeLookup trees)
    : m_book(book), m_trees(std::move(trees)) {}

void DecompositionImporter::setRadkfile(const QString& text) {
    m_radk.clear();
    QString radical;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('$'))) {
            radical = line.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
            continue;
        }
        if (radical.isEmpty()) continue;
        const QVector<uint> cps = line.trimmed().toUcs4();
        for (uint cp : cps) {
            QStringList& list = m_radk[shapeOf(cp)];
            if (!list.contains(radical)) list << radical;
        }
    }
}

int DecompositionImporter::bookCode(const QString& shape) const {
    if (shape.isEmpty()) return 0;
    // The sources write the walk radical as 辶 or ⻌ for the same printed
    // shape; both spellings must give one code, or a kanji is found by one
    // table cell and missed by the other and by the pad, whose code is 辶's.
    if (shape == QStringLiteral("⻌") || shape == QStringLiteral("⻍") || shape == QStringLiteral("⻎") ||
        shape == QStringLiteral("\uFA66"))
        return bookCode(QStringLiteral("辶"));
    // One rule with the pad's search aliases, or a drawn code and its
    // stored twin would drift apart.
    if (const int code = m_book.decompositionCode(shape)) return code;
    // Another spelling of a shape the book knows: a radical-supplement or
    // kana form, or a Kangxi radical (whose compatibility form is the ideograph).
    const auto alias = componentAliases().find(shape);
    if (alias != componentAliases().end() && alias->second != shape) return bookCode(alias->second);
    const QString nfkc = shape.normalized(QString::NormalizationForm_KC);
    if (nfkc != shape && nfkc.size() <= 2) return bookCode(nfkc);
    return 0;
}

std::optional<KanjiTreeNode> DecompositionImporter::treeOf(const QString& shape) {
    auto it = m_treeCache.find(shape);
    if (it != m_treeCache.end()) return *it;
    std::optional<KanjiTreeNode> t = m_trees ? m_trees(shape) : std::nullopt;
    m_treeCache.insert(shape, t);
    return t;
}

int DecompositionImporter::kanjiStrokes(const QString& shape) const {
    const auto it = m_kanjiByShape.find(shape);
    return it == m_kanjiByShape.end() ? 0 : it->strokes;
}

int DecompositionImporter::strokesOf(int code) const {
    if (const CodeBookEntry* e = m_book.byCode(code)) return e->strokes;
    const auto it = m_rows.find(code);
    return it == m_rows.end() ? 0 : it->strokes;
}

int DecompositionImporter::strokesOfShape(const QString& shape) const {
    if (const int code = bookCode(shape)) return strokesOf(code);
    return kanjiStrokes(shape);
}

int DecompositionImporter::componentCode(const KanjiTreeNode& child) {
    int code = bookCode(child.element);
    if (code == 0) code = m_newCodes.value(child.element, 0);
    if (code == 0) code = bookCode(child.original);
    if (code == 0) code = newElement(child.element, &child);
    else if (!child.children.isEmpty() && m_book.byCode(code) && !m_firstSubtree.contains(child.element))
        m_firstSubtree.insert(child.element, child);
    return code;
}

void DecompositionImporter::collect(const KanjiTreeNode& node, std::vector<int>& out, int depth) {
    const auto& kids = node.children;
    for (int i = 0; i < kids.size(); ++i) {
        const KanjiTreeNode& child = kids[i];
        // An enclosure split around its content comes back as the last
        // sibling (囗 玉 囗): it is one part, already counted first.
        if (i > 1 && i == kids.size() - 1 && !child.element.isEmpty() && child.element == kids[0].element) continue;
        // The parts of one split element are siblings of the same shape with
        // different contents (五: 二 holding 一, then a bare 二); a true
        // repetition (林: 木 木) repeats the whole subtree.
        bool laterPart = false;
        for (int j = 0; j < i && !laterPart; ++j)
            laterPart = !child.element.isEmpty() && kids[j].element == child.element && !sameTree(kids[j], child);
        if (laterPart) continue;
        if (!child.element.isEmpty()) out.push_back(componentCode(child));
        else if (const QString named = unnamedGroupShape(child); !named.isEmpty() && bookCode(named) != 0) {
            KanjiTreeNode group = child;
            group.element = named;
            out.push_back(componentCode(group));
        } else if (!child.children.isEmpty() && depth < KanjiTrees::MaxDepth) collect(child, out, depth + 1);
        else out.push_back(0);
    }
}

DecompositionImporter::Parts DecompositionImporter::partsOf(const KanjiTreeNode& node, int strokes) {
    Parts p;
    collect(node, p.codes, 0);
    if (p.codes.empty()) return p;
    int sum = 0;
    bool known = true;
    for (int c : p.codes) {
        if (c == 0) return p;
        const int s = strokesOf(c);
        if (s <= 0) known = false;
        sum += s;
    }
    // Neighbouring parts may share a stroke (局: 尸 and 句), so one more is
    // still whole; fewer means strokes that belong to no named part.
    p.complete = !known || strokes <= 0 || sum == strokes || (sum == strokes + 1 && p.codes.size() > 1);
    return p;
}

int DecompositionImporter::newElement(const QString& shape, const KanjiTreeNode* subtree) {
    if (shape.isEmpty() || m_nextCode > LastNewElementCode) return 0;
    // A variant whose own tree names the standard form the book knows (黑: 黒).
    const std::optional<KanjiTreeNode> own = treeOf(shape);
    if (own && !own->original.isEmpty() && own->original != shape) {
        if (const int standard = bookCode(own->original)) {
            m_newCodes.insert(shape, standard);
            return standard;
        }
    }
    const int code = m_nextCode++;
    m_newCodes.insert(shape, code);  // before its parts: a tree that holds itself finds it
    MasterElementRow row;
    row.radical = code;
    row.shape = shape;
    row.decomp = DecompOutsideTable;
    const auto k = m_kanjiByShape.find(shape);
    if (k != m_kanjiByShape.end()) {
        row.knomer = k->nomer;
        // Glyph numbers of the element pictures hide the kanji of those numbers.
        row.glyph = (k->nomer >= FirstElementGlyph && k->nomer <= LastElementGlyph) ? 0 : k->nomer;
        row.strokes = k->strokes;
    }
    m_rows.insert(code, row);
    decomposeElement(m_rows[code], subtree);
    return code;
}

// Parts from the shape's own tree, else from the subtree it was met in.
void DecompositionImporter::decomposeElement(MasterElementRow& rowRef, const KanjiTreeNode* subtree) {
    if (++m_depth > 64) {  // trees that keep naming new shapes inside each other
        --m_depth;
        return;
    }
    const int code = rowRef.radical;
    const QString shape = rowRef.shape;
    const int strokes = rowRef.strokes;
    std::vector<const KanjiTreeNode*> sources;
    const std::optional<KanjiTreeNode> own = treeOf(shape);
    if (own && !own->children.isEmpty()) sources.push_back(&*own);
    if (subtree && !subtree->children.isEmpty()) sources.push_back(subtree);
    for (const KanjiTreeNode* src : sources) {
        const Parts p = partsOf(*src, strokes);
        // m_rows may have grown meanwhile: reach the row again by its code.
        MasterElementRow& row = m_rows[code];
        if (!p.complete || (p.codes.size() == 1 && p.codes[0] == code)) continue;
        if (std::find(p.codes.begin(), p.codes.end(), code) != p.codes.end()) continue;
        if (!fill(row.parts, p.codes)) continue;
        if (row.strokes <= 0) {
            int sum = 0;
            for (int c : p.codes) sum += std::max(0, strokesOf(c));
            row.strokes = sum;
        }
        --m_depth;
        return;
    }
    // No complete tree: the radicals RADKFILE lists for the character. Table
    // radicals stay whole instead: the list is a set of overlapping
    // radicals, good enough to reach table codes but not to split one.
    if (!isTableCode(code) && m_radk.contains(shape)) {
        std::vector<int> codes = radkfileCodes(shape);
        codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end());
        MasterElementRow& row = m_rows[code];
        if (!codes.empty() && fill(row.parts, codes)) ++m_radkfileElements;
    }
    --m_depth;
}

std::vector<int> DecompositionImporter::radkfileCodes(const QString& kanji) const {
    return thinnedCodes(m_radk.value(kanji));
}

std::vector<int> DecompositionImporter::thinnedCodes(const QStringList& radicals) const {
    std::vector<int> codes;
    for (const QString& r : radicals) {
        const auto s = radkfileStandIns().find(r);
        int code = s != radkfileStandIns().end() ? bookCode(s->second) : 0;
        if (code == 0) code = bookCode(r);
        if (code == 0) code = m_newCodes.value(r, 0);
        if (code != 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    // A radical that another listed one already holds says nothing more.
    auto holds = [&](int outer, int inner) {
        std::vector<int> stack{outer};
        QSet<int> seen;
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            if (seen.contains(c)) continue;
            seen.insert(c);
            const auto it = m_rows.find(c);
            if (it == m_rows.end()) continue;
            for (int p : partsList(it->parts)) {
                if (p == inner) return true;
                stack.push_back(p);
            }
        }
        return false;
    };
    std::vector<int> kept;
    for (int c : codes) {
        const bool inner = std::any_of(codes.begin(), codes.end(), [&](int o) { return o != c && holds(o, c); });
        if (!inner) kept.push_back(c);
    }
    return kept;
}

// A decomposition that leads back to its own code is dropped (the element
// stays whole).
void DecompositionImporter::breakCycles(DecompositionTables& t) {
    QHash<int, int> index;
    for (int i = 0; i < int(t.elements.size()); ++i) index.insert(t.elements[size_t(i)].radical, i);
    for (MasterElementRow& row : t.elements) {
        std::vector<int> stack = partsList(row.parts);
        QSet<int> seen;
        bool cycle = false;
        while (!stack.empty() && !cycle) {
            const int c = stack.back();
            stack.pop_back();
            if (c == row.radical) cycle = true;
            if (seen.contains(c)) continue;
            seen.insert(c);
            const auto it = index.find(c);
            if (it != index.end())
                for (int p : partsList(t.elements[size_t(*it)].parts)) stack.push_back(p);
        }
        if (cycle) {
            row.parts.fill(0);
            t.messages << QStringLiteral("Element %1 (%2) leads back to itself; kept whole").arg(row.radical).arg(row.shape);
        }
    }
}

// A table radical broken into an element outside the table gets that
// element's parts instead, when they fit: the stored full decompositions
// then keep only table codes.
void DecompositionImporter::flattenTableParts(DecompositionTables& t) {
    QHash<int, int> index;
    for (int i = 0; i < int(t.elements.size()); ++i) index.insert(t.elements[size_t(i)].radical, i);
    for (MasterElementRow& row : t.elements) {
        if (!isTableCode(row.radical)) continue;
        for (int round = 0; round < 8; ++round) {
            std::vector<int> out;
            bool changed = false;
            for (int p : partsList(row.parts)) {
                const auto it = index.find(p);
                const std::vector<int> sub =
                    (!isTableCode(p) && it != index.end()) ? partsList(t.elements[size_t(*it)].parts) : std::vector<int>();
                if (!sub.empty() && std::find(sub.begin(), sub.end(), row.radical) == sub.end()) {
                    out.insert(out.end(), sub.begin(), sub.end());
                    changed = true;
                } else {
                    out.push_back(p);
                }
            }
            if (!changed || !fill(row.parts, out)) break;
        }
    }
}

// Whether a code-book shape is a classical radical or one of its forms (人,
// 亻, 𠆢; 食, 飠; 竜 for 龍), not a kanji filed under one: the book gives every
// kanji its radical number (元 under 儿, 宣 under 宀), and those kanji are
// larger than the radical they are filed under.
bool DecompositionImporter::classicalRadicalForm(const CodeBookEntry& e) const {
    if (e.bushu < 1 || e.bushu > 214) return false;
    const QString radical =
        QString(QChar(char16_t(0x2F00 + e.bushu - 1))).normalized(QString::NormalizationForm_KC);
    if (e.shape == radical) return true;
    int radicalStrokes = 0;
    for (const CodeBookEntry* r : m_book.byShape(radical))
        if (r->strokes > 0) radicalStrokes = r->strokes;
    return radicalStrokes == 0 || e.strokes <= radicalStrokes + 1;
}

// A classical radical that is a kanji of six strokes or more and is made of
// two or more smaller radicals, none a single stroke, whose strokes add up
// (音 立 日, 貝 目 八, 舌 千 口) is broken at the default depth, as the other
// kanji radicals are: a learner clicks those parts. Simple shapes (木 十 八,
// 目 口 二) and breaks into single strokes stay whole until "Extra"; so do
// shapes whose KRADFILE-U entry names no other table radical (米 is not read
// as 木 and 丷), or every 米 kanji would join the 木 results.
void DecompositionImporter::breakCompoundRadicals(DecompositionTables& t) {
    for (MasterElementRow& row : t.elements) {
        if (row.decomp != DecompClassicalRadical || !isTableCode(row.radical)) continue;
        const CodeBookEntry* e = m_book.byCode(row.radical);
        if (!e || e->kanji == 0 || e->strokes < 6) continue;
        const std::vector<int> parts = partsList(row.parts);
        if (parts.size() < 2) continue;
        int sum = 0;
        bool radicals = true;
        for (int p : parts) {
            const int s = strokesOf(p);
            radicals = radicals && s >= 2;
            sum += s;
        }
        bool seenAsParts = !m_krad;
        if (m_krad)
            for (const QString& r : m_krad->radicalsOf(e->shape)) {
                const int c = bookCode(r);
                seenAsParts = seenAsParts || (c != row.radical && isTableCode(c));
            }
        if (radicals && sum == e->strokes && seenAsParts) {
            row.decomp = DecompKanjiRadical;
            ++t.compoundRadicals;
        }
    }
}

// The book codes a component is made of: its own code, else the codes of
// its cjk-decomp parts, each resolved in turn. nullopt when some part has
// no code. Results are kept; a component met again while it is being
// resolved (a list that leads back to itself) does not resolve.
std::optional<std::vector<int>> DecompositionImporter::resolveCodes(const QString& component, int depth) {
    if (const int code = bookCode(component)) return std::vector<int>{code};
    if (!m_cjk || depth > 16) return std::nullopt;
    const auto known = m_resolved.constFind(component);
    if (known != m_resolved.constEnd()) return *known;
    m_resolved.insert(component, std::nullopt);
    std::optional<std::vector<int>> result;
    if (const CjkDecomposition* d = m_cjk->find(component)) {
        std::vector<int> out;
        bool ok = true;
        for (const QString& part : CjkDecompositions::expandedParts(*d)) {
            const auto sub = part == component ? std::nullopt : resolveCodes(part, depth + 1);
            if (!sub) {
                ok = false;
                break;
            }
            out.insert(out.end(), sub->begin(), sub->end());
        }
        if (ok && !out.empty()) result = std::move(out);
    }
    m_resolved.insert(component, result);
    return result;
}

// The book codes of a character's cjk-decomp parts, even when the book
// knows the character itself.
std::optional<std::vector<int>> DecompositionImporter::cjkCodesOf(const QString& shape) {
    const CjkDecomposition* d = m_cjk ? m_cjk->find(shape) : nullptr;
    if (!d) return std::nullopt;
    std::vector<int> codes;
    for (const QString& part : CjkDecompositions::expandedParts(*d)) {
        const auto sub = part == shape ? std::nullopt : resolveCodes(part, 1);
        if (!sub) return std::nullopt;
        codes.insert(codes.end(), sub->begin(), sub->end());
    }
    return codes;
}

// Overlapping or shared strokes make the parts add up to a little more;
// one stroke less is a stroke that cjk-decomp leaves in a changed part.
bool DecompositionImporter::strokesFit(const std::vector<int>& codes, int strokes) const {
    if (strokes <= 0) return true;
    int sum = 0;
    for (int c : codes) {
        const int s = strokesOf(c);
        if (s <= 0) return true;
        sum += s;
    }
    return sum >= strokes - 1 && sum <= strokes + 2;
}

// A code-book shape broken by cjk-decomp, whose parts are the ones a
// learner names (申 is 日 and 丨, where KanjiVG groups 田 and 丨).
bool DecompositionImporter::cjkBreak(const CodeBookEntry& e, MasterElementRow& row) {
    if (!m_cjk || e.strokes < 2) return false;
    const CjkDecomposition* d = m_cjk->find(e.shape);
    if (!d) return false;
    const int own = bookCode(e.shape);
    std::vector<int> codes;
    for (const QString& part : CjkDecompositions::expandedParts(*d)) {
        const auto sub = part == e.shape ? std::nullopt : resolveCodes(part, 1);
        if (!sub) return false;
        codes.insert(codes.end(), sub->begin(), sub->end());
    }
    if (codes.empty() || codes.size() > 8) return false;
    for (int c : codes)
        if (c == e.code || c == own) return false;
    if (codes.size() == 1 && strokesOf(codes[0]) >= e.strokes) return false;
    return strokesFit(codes, e.strokes) && fill(row.parts, codes);
}

// Code-book shapes still whole after the trees: KRADFILE-U without the
// shape itself, keeping only smaller radicals.
void DecompositionImporter::decomposeRemainingBookShapes(DecompositionTables& t) {
    for (const CodeBookEntry& e : m_book.entries()) {
        if (e.code <= 0 || e.code >= 6000 || e.strokes < 2) continue;
        const auto it = m_rows.find(e.code);
        if (it == m_rows.end() || it->parts[0] != 0) continue;
        const int own = bookCode(e.shape);
        auto usable = [&](const std::vector<int>& codes) {
            if (codes.empty() || codes.size() > 8) return false;
            for (int c : codes)
                if (c == e.code || c == own) return false;
            return codes.size() > 1 || strokesOf(codes[0]) < e.strokes;
        };
        if (m_krad) {
            QStringList radicals = m_krad->radicalsOf(e.shape);
            radicals.removeAll(e.shape);
            std::vector<int> codes;
            for (int c : thinnedCodes(radicals))
                if (strokesOf(c) > 0 && strokesOf(c) < e.strokes) codes.push_back(c);
            if (usable(codes) && fill(it->parts, codes)) ++t.elementsFromKradfile;
        }
    }
}

// The book codes behind a new element code, through the rows of other new
// codes; nullopt when one of them stays whole.
std::optional<std::vector<int>> DecompositionImporter::expandNewCode(int code, int depth) const {
    if (code < FirstNewElementCode || code > LastNewElementCode) return std::vector<int>{code};
    const auto it = m_rows.find(code);
    if (it == m_rows.end() || depth > 16) return std::nullopt;
    const std::vector<int> parts = partsList(it->parts);
    if (parts.empty()) return std::nullopt;
    std::vector<int> out;
    for (int p : parts) {
        const auto sub = expandNewCode(p, depth + 1);
        if (!sub) return std::nullopt;
        out.insert(out.end(), sub->begin(), sub->end());
    }
    return out;
}

void DecompositionImporter::inlineNewCodes(DecompositionTables& t) {
    for (MasterStructureRow& s : t.structure) {
        std::vector<int> out;
        bool changed = false;
        for (int p : s.parts) {
            if (p == 0) break;
            const auto sub = (p >= FirstNewElementCode && p <= LastNewElementCode) ? expandNewCode(p, 0)
                                                                                   : std::optional<std::vector<int>>();
            if (sub && !sub->empty()) {
                out.insert(out.end(), sub->begin(), sub->end());
                changed = true;
            } else {
                out.push_back(p);
            }
        }
        // The program's structure array keeps R1..R8 only.
        std::array<int, 9> row{};
        if (changed && out.size() <= 8 && fill(row, out)) {
            s.parts = row;
            ++t.inlined;
        }
    }
}

// The new element codes that a Structure row or a code-book element still
// reaches (the others keep their rows but stand for nothing any more).
void DecompositionImporter::countUsedNewCodes(DecompositionTables& t) {
    auto isNew = [](int c) { return c >= FirstNewElementCode && c <= LastNewElementCode; };
    QSet<int> used;
    std::vector<int> stack;
    for (const MasterStructureRow& s : t.structure)
        for (int p : s.parts)
            if (p) stack.push_back(p);
    for (const MasterElementRow& r : t.elements)
        if (!isNew(r.radical))
            for (int p : partsList(r.parts)) stack.push_back(p);
    QHash<int, const MasterElementRow*> byCode;
    for (const MasterElementRow& r : t.elements) byCode.insert(r.radical, &r);
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        if (used.contains(c)) continue;
        used.insert(c);
        if (const MasterElementRow* r = byCode.value(c, nullptr))
            for (int p : partsList(r->parts)) stack.push_back(p);
    }
    for (const MasterElementRow& r : t.elements)
        if (isNew(r.radical) && used.contains(r.radical)) t.inventedFor << r.shape;
}

// A shape with its other spellings folded into one (⻌ and ⻍ are 辶).
QString DecompositionImporter::familyOf(const QString& shape) {
    QString s = shape;
    for (int i = 0; i < 3; ++i) {
        const auto alias = componentAliases().find(s);
        if (alias == componentAliases().end() || alias->second == s) break;
        s = alias->second;
    }
    const QString nfkc = s.normalized(QString::NormalizationForm_KC);
    return nfkc.size() <= 2 ? nfkc : s;
}

bool DecompositionImporter::takeAuthoredParts(MasterElementRow& row) const {
    const auto authored = m_authoredParts.constFind(row.shape);
    if (authored == m_authoredParts.constEnd()) return false;
    std::vector<int> codes;
    for (const QString& part : *authored)
        if (const int c = bookCode(part)) codes.push_back(c);
    return codes.size() == size_t(authored->size()) && fill(row.parts, codes);
}

DecompositionTables DecompositionImporter::build(const std::vector<DecompositionKanji>& kanji) {
    DecompositionTables t;
    m_kanjiByShape.clear();
    for (const DecompositionKanji& k : kanji)
        if (k.codePoint) m_kanjiByShape.insert(shapeOf(k.codePoint), k);

    // Every code of the book below the kana has its row; its parts come later.
    for (const CodeBookEntry& e : m_book.entries()) {
        if (e.code <= 0 || e.code >= 6000 || m_rows.contains(e.code)) continue;
        MasterElementRow row;
        row.radical = e.code;
        row.shape = e.shape;
        row.glyph = e.glyph;
        row.knomer = e.kanji;
        row.strokes = e.strokes;
        row.english = e.english;
        row.russian = e.russian;
        if (e.column == 0) row.decomp = HeldForTheDrawnCode(e) ? DecompHeldShape : DecompOutsideTable;
        else if (classicalRadicalForm(e)) row.decomp = DecompClassicalRadical;
        else if (e.kanji > 0) row.decomp = DecompKanjiRadical;
        else row.decomp = DecompOtherRadical;
        m_rows.insert(e.code, row);
    }

    // The book's own shapes, decomposed from their own trees first (so that
    // RADKFILE lists can be thinned with them), later also from the subtrees
    // met in the kanji. New element codes join in the order they are made.
    auto decomposeBook = [&](bool withSubtrees) {
        for (const CodeBookEntry& e : m_book.entries()) {
            if (e.code <= 0 || e.code >= 6000) continue;
            const auto it = m_rows.find(e.code);
            if (it == m_rows.end() || it->parts[0] != 0) continue;
            // An off-table code of a table shape is that table code.
            const int table = bookCode(e.shape);
            if (!isTableCode(e.code) && table != e.code && isTableCode(table)) {
                it->parts[0] = table;
                continue;
            }
            // Parts written for the shape win over the trees' cut: 坴 is 土 儿 土
            // as printed, where a tree gives 土 八 土.
            if (!withSubtrees && takeAuthoredParts(m_rows[e.code])) continue;
            // A shape the book holds only as the one the rules build another
            // code from is broken as the kanji holding it were broken before
            // it had a code: by the first subtree met in them.
            const bool drawnOnly = HeldForTheDrawnCode(e);
            if (!withSubtrees && drawnOnly) continue;
            const auto sub = m_firstSubtree.find(e.shape);
            if (withSubtrees && sub == m_firstSubtree.end()) continue;
            if (!withSubtrees && cjkBreak(e, m_rows[e.code])) {
                ++m_cjkElements;
                continue;
            }
            KanjiTreeNode subtree;
            if (withSubtrees) subtree = *sub;
            decomposeElement(m_rows[e.code], withSubtrees ? &subtree : nullptr);
        }
    };
    decomposeBook(false);

    std::map<int, StructureSource> sources;
    std::vector<const DecompositionKanji*> pending;  // for RADKFILE, once every element is known
    std::vector<MasterStructureRow> alternatives;
    for (const DecompositionKanji& k : kanji) {
        const QString shape = shapeOf(k.codePoint);
        MasterStructureRow s;
        s.knomer = k.nomer;
        StructureSource source = StructureSource::None;
        // A radical-table shape is its code; a kanji that the book knows only
        // off the table (a shape the pad's combination rules build, 休) keeps
        // its parts, and its code only when nothing decomposes it.
        const int ownCode = bookCode(shape);
        if (ownCode && isTableCode(ownCode)) {
            s.parts[0] = ownCode;
            source = StructureSource::Shape;
        } else if (const std::optional<KanjiTreeNode> tree = treeOf(shape); tree && !tree->children.isEmpty()) {
            const Parts p = partsOf(*tree, k.strokes);
            // The program's structure array keeps R1..R8 only.
            if (p.complete && p.codes.size() <= 8 && fill(s.parts, p.codes)) {
                source = StructureSource::Tree;
                m_treeKanji.insert(k.nomer);
            }
            else ++t.incompleteTrees;
        }
        if (source == StructureSource::None) {
            const auto codes = ownCode ? cjkCodesOf(shape) : resolveCodes(shape, 0);
            if (codes && codes->size() > 1 && codes->size() <= 8 && strokesFit(*codes, k.strokes) &&
                fill(s.parts, *codes))
                source = StructureSource::Cjk;
        }
        if (source == StructureSource::None) {
            pending.push_back(&k);
            continue;
        }
        // Where the tree cuts through a part that the book knows off the
        // table (a shape the pad's combination rules build: 冝 in 畳, 臤 in
        // 緊), cjk-decomp's cut keeping that part is the main row, the one the
        // pad's layout check reads, and the tree's an alternative.
        if (source == StructureSource::Tree) {
            const auto codes = cjkCodesOf(shape);
            if (codes && codes->size() >= 2 && codes->size() <= 8 && strokesFit(*codes, k.strokes)
                && std::any_of(codes->begin(), codes->end(), [](int c) {
                       return c > 0 && c < FirstNewElementCode && !isTableCode(c);
                   })) {
                MasterStructureRow cut;
                cut.knomer = k.nomer;
                if (fill(cut.parts, *codes) && cut.parts != s.parts) {
                    MasterStructureRow tree = s;
                    tree.altern = true;
                    alternatives.push_back(tree);
                    s.parts = cut.parts;
                }
            }
        }
        sources[k.nomer] = source;
        t.structure.push_back(s);
    }
    t.structure.insert(t.structure.end(), alternatives.begin(), alternatives.end());
    decomposeBook(true);
    decomposeRemainingBookShapes(t);
    for (const DecompositionKanji* k : pending) {
        MasterStructureRow s;
        s.knomer = k->nomer;
        // A kanji met as a component of others is that element; so is one
        // the book knows off the table and nothing decomposes.
        int code = m_newCodes.value(shapeOf(k->codePoint), 0);
        if (code == 0) code = bookCode(shapeOf(k->codePoint));
        if (code) {
            s.parts[0] = code;
            sources[k->nomer] = StructureSource::Shape;
            t.structure.push_back(s);
            continue;
        }
        if (k->nomer <= 6355) {
            const std::vector<int> codes = radkfileCodes(shapeOf(k->codePoint));
            if (!codes.empty() && codes.size() <= 8 && fill(s.parts, codes)) {
                sources[k->nomer] = StructureSource::Radkfile;
                t.structure.push_back(s);
                continue;
            }
        }
        if (m_krad) {
            QStringList radicals = m_krad->radicalsOf(shapeOf(k->codePoint));
            radicals.removeAll(shapeOf(k->codePoint));
            const std::vector<int> codes = thinnedCodes(radicals);
            if (!codes.empty() && codes.size() <= 8 && fill(s.parts, codes)) {
                sources[k->nomer] = StructureSource::Kradfile;
                t.structure.push_back(s);
            }
        }
    }
    std::stable_sort(t.structure.begin(), t.structure.end(),
                     [](const MasterStructureRow& a, const MasterStructureRow& b) { return a.knomer < b.knomer; });

    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        if (it.key() >= FirstNewElementCode && it->parts[0] == 0 && it->knomer <= 0) takeAuthoredParts(*it);
    inlineNewCodes(t);
    const QList<int> keys = m_rows.keys();
    std::vector<int> codes(keys.begin(), keys.end());
    std::sort(codes.begin(), codes.end());
    for (int c : codes) t.elements.push_back(m_rows.value(c));
    breakCycles(t);
    flattenTableParts(t);
    breakCompoundRadicals(t);
    countUsedNewCodes(t);
    for (const MasterStructureRow& r : t.structure)
        if (r.knomer <= 2965 && std::any_of(r.parts.begin(), r.parts.end(), [](int c) {
                return c >= FirstNewElementCode && c <= LastNewElementCode;
            }))
            ++t.level1WithNewCodes;
    t.newElements = int(t.inventedFor.size());
    t.elementsFromCjk = m_cjkElements;
    t.radkfileElements = m_radkfileElements;
    if (m_nextCode > LastNewElementCode)
        t.messages << QStringLiteral("No element codes left for further components");

    // Cross-check: a RADKFILE radical of a JIS kanji that the tree's
    // structure does not reach at any depth.
    QHash<int, char32_t> codePointOf;
    for (const DecompositionKanji& k : kanji) codePointOf.insert(k.nomer, k.codePoint);
    mendRowsThatDoNotAddUp(t, kanji);
    mainRowsAsDrawn(t, kanji);
    placeParts(t, codePointOf);
    mendSurrounds(t, codePointOf);
    mendFramesDrawnRound(t, codePointOf);
    countLayouts(t);
    QHash<int, std::vector<int>> partsByCode;
    for (const MasterElementRow& r : t.elements) partsByCode.insert(r.radical, partsList(r.parts));
    QSet<int> counted;  // each kanji once, by its main row
    for (const MasterStructureRow& s : t.structure) {
        if (s.altern || counted.contains(s.knomer)) continue;
        counted.insert(s.knomer);
        const StructureSource src = sources[s.knomer];
        if (src == StructureSource::Shape) ++t.fromShape;
        else if (src == StructureSource::Tree) ++t.fromTrees;
        else if (src == StructureSource::Radkfile) ++t.fromRadkfile;
        else if (src == StructureSource::Cjk) ++t.fromCjk;
        else if (src == StructureSource::Kradfile) ++t.fromKradfile;
        if (src != StructureSource::Tree || s.knomer > 6355 || m_radk.isEmpty()) continue;
        QSet<int> reach;
        std::vector<int> stack;
        for (int p : s.parts)
            if (p) stack.push_back(p);
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            if (reach.contains(c)) continue;
            reach.insert(c);
            for (int p : partsByCode.value(c)) stack.push_back(p);
        }
        for (int c : radkfileCodes(shapeOf(codePointOf.value(s.knomer))))
            if (!reach.contains(c)) {
                ++t.radkfileDisagreements;
                break;
            }
    }
    addOtherCuts(t, kanji);
    showDrawnForms(t, kanji);
    placeFurtherRows(t, codePointOf);
    return t;
}

}  // namespace editor
