#include "CodeCensus.h"

#include "data/CodeBook.h"
#include "editor/DecompositionImport.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RadicalCodeTables.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"

#include <algorithm>

using namespace recogniser;

namespace codecensus {

std::vector<DrawnRadical> RunAndReadRadicals(const pad::Drawing& d)
{
    QuilloFieldWidth = d.fieldWidth;
    QuilloFieldHeight = d.fieldHeight;
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;   // as the pad starts
    DrawingUnit = DrawingSize / 20;
    std::vector<int> strokeOfElement(ElementCapacity + 1, 0);
    int stroke = 0;
    for (const auto& points : d.strokes) {
        ++stroke;
        PenPointCount = std::min<int>(int(points.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = points[size_t(i)];
        const int before = PadElementCount;
        ProcessFinishedStroke();
        if (PadElementCount > before && PadElementCount <= ElementCapacity)
            strokeOfElement[size_t(PadElementCount)] = stroke;
    }
    std::vector<DrawnRadical> out;
    for (int s = 1; s <= 100; ++s) {
        const TRecognizedRadical& r = RecognizedRadicals[size_t(s)];
        if (r.Code == 0)
            break;   // slots fill from the front and are not freed during a run
        DrawnRadical dr;
        dr.code = std::abs(r.Code);
        dr.live = r.Code > 0;
        std::set<int> strokes;
        auto take = [&](int e) {
            if (e >= 1 && e <= PadElementCount && strokeOfElement[size_t(e)] > 0)
                strokes.insert(strokeOfElement[size_t(e)]);
        };
        for (int m = 1; m <= RadicalMemberCount && r.Members[size_t(m)] > 0; ++m) {
            const int e = r.Members[size_t(m)];
            take(e);
            // The strokes merged into this one are listed with it (a member
            // taken into a radical is marked absorbed too, but keeps the kind
            // it had; a stroke merged away keeps none).
            if (PadElements[size_t(e)].SavedKind != KindAbsorbed)
                for (int c = 1; c <= CompanionCount && PadElements[size_t(e)].Companions[size_t(c)] > 0; ++c)
                    take(PadElements[size_t(e)].Companions[size_t(c)]);
        }
        dr.strokes.assign(strokes.begin(), strokes.end());
        if (dr.code > 0 && !dr.strokes.empty())
            out.push_back(std::move(dr));
    }
    return out;
}

namespace {

struct FlatGroup {
    QString element;
    std::set<int> strokes;
    int depth = 0;
    bool piece = false;   // one piece of an element split by others
};

// A part KanjiVG marks as drawn only in part is not its element's shape,
// unless the element names the reduced form and `original` the full one (㑒
// for 僉, 耂 for 老, 飠 for 食): then the element is what is drawn.
bool drawsItsElement(const editor::KvgGroup& g)
{
    return !g.partial || (!g.original.isEmpty() && g.original != g.element);
}

std::set<int> rangeOf(const editor::KvgGroup& g)
{
    std::set<int> s;
    for (int k = 0; k < g.strokes; ++k)
        s.insert(g.firstStroke + k);
    return s;
}

// Every group with strokes, outermost first; the pieces of a split element
// (kvg:part 1, 2 ...) are also given as one group holding all their strokes.
std::vector<FlatGroup> flatten(const editor::KvgGroup& root)
{
    std::vector<FlatGroup> out;
    QHash<QString, size_t> openSplit;   // element -> index of its joined group
    std::vector<std::pair<const editor::KvgGroup*, int>> stack{{&root, 0}};
    while (!stack.empty()) {
        const auto [g, depth] = stack.back();
        stack.pop_back();
        if (g->firstStroke > 0) {
            FlatGroup f{drawsItsElement(*g) ? g->element : QString(), rangeOf(*g), depth, g->part > 0};
            if (g->part > 0 && !g->element.isEmpty()) {
                if (g->part == 1 || !openSplit.contains(g->element)) {
                    openSplit.insert(g->element, out.size() + 1);
                    out.push_back(f);
                    out.push_back(FlatGroup{g->element, f.strokes, depth, false});
                } else {
                    out.push_back(f);
                    out[openSplit.value(g->element)].strokes.insert(f.strokes.begin(), f.strokes.end());
                }
            } else {
                out.push_back(std::move(f));
            }
        }
        for (auto it = g->children.rbegin(); it != g->children.rend(); ++it)
            stack.push_back({&*it, depth + 1});
    }
    return out;
}

QString strokeType(const editor::KvgGroup& root, int stroke)
{
    if (stroke < 1 || size_t(stroke) > root.strokeTypes.size() || root.strokeTypes[size_t(stroke - 1)].isEmpty())
        return QStringLiteral("?");
    const QString t = root.strokeTypes[size_t(stroke - 1)];
    return t.left(t[0].isHighSurrogate() ? 2 : 1);
}

// The named groups inside `want` (largest first, top-down) and the strokes
// no such group covers, by first stroke.
void cover(const editor::KvgGroup& g, const editor::KvgGroup& root, const std::set<int>& want,
           std::map<int, QString>& items)
{
    const std::set<int> mine = rangeOf(g);
    const bool inside = std::includes(want.begin(), want.end(), mine.begin(), mine.end());
    if (inside && !g.element.isEmpty() && &g != &root) {
        items[g.firstStroke] = g.element;
        return;
    }
    std::set<int> inChildren;
    for (const editor::KvgGroup& c : g.children) {
        const std::set<int> cs = rangeOf(c);
        inChildren.insert(cs.begin(), cs.end());
        bool touches = false;
        for (int s : cs)
            touches = touches || want.count(s);
        if (touches)
            cover(c, root, want, items);
    }
    for (int s : mine)
        if (want.count(s) && !inChildren.count(s))
            items[s] = strokeType(root, s);
}

}  // namespace

DrawnShape ShapeOfStrokes(const editor::KvgGroup& kanji, const std::vector<int>& strokes)
{
    DrawnShape out;
    const std::set<int> want(strokes.begin(), strokes.end());
    out.whole = int(want.size()) == kanji.strokes && !want.empty() && *want.begin() == 1
                && *want.rbegin() == kanji.strokes;
    for (int k : want)
        out.types += strokeType(kanji, k);
    for (const FlatGroup& f : flatten(kanji))
        if (!f.element.isEmpty() && !f.piece && f.strokes == want) {
            out.shape = f.element;
            out.exact = true;
            return out;
        }
    std::map<int, QString> items;
    cover(kanji, kanji, want, items);
    QStringList parts;
    for (const auto& [first, s] : items)
        parts << s;
    out.shape = QLatin1Char('{') + parts.join(QLatin1Char('+')) + QLatin1Char('}');
    return out;
}

void Census::add(const QString& kanji, const editor::KvgGroup& drawing, const std::vector<DrawnRadical>& radicals)
{
    ++m_kanji;
    for (const DrawnRadical& r : radicals) {
        DrawnShape s = ShapeOfStrokes(drawing, r.strokes);
        if (s.whole && !s.exact) {
            // The whole drawing is the kanji even where its group names no element.
            s.shape = kanji;
            s.exact = true;
        }
        CodeTally& t = m_codes[r.code];
        ++t.total;
        if (s.whole)
            ++t.wholeCount;
        t.kanjiByShape[s.shape].insert(kanji);
        ++t.instances[s.shape];
        t.strokes.emplace(s.shape, int(r.strokes.size()));
        if (s.exact)
            ++t.types[s.shape][s.types];
        else
            ++t.loose[s.types];
    }
}

bool SameShape(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_KC) == b.normalized(QString::NormalizationForm_KC);
}

Verdict Judge(int code, const CodeTally& tally, const CodeBook& book, int minKanji, double minShare)
{
    Verdict v;
    if (const CodeBookEntry* e = book.byCode(code))
        v.bookShape = e->shape;
    for (const auto& [shape, kanji] : tally.kanjiByShape) {
        if (shape.startsWith(QLatin1Char('{')) || shape.toUcs4().size() != 1)
            continue;   // no group holds these strokes, or KanjiVG names the part by no character
        const int n = int(kanji.size());
        const int count = tally.instances.at(shape);
        if (n > v.drawnKanji || (n == v.drawnKanji && count > v.drawnCount)) {
            v.drawn = shape;
            v.drawnKanji = n;
            v.drawnCount = count;
        }
    }
    if (!v.drawn.isEmpty()) {
        v.drawnStrokes = tally.strokes.at(v.drawn);
        // Strokes no group holds (KanjiVG names no 亠 inside 言) drawn as the
        // shape is drawn count for it.
        const auto& drawnAs = tally.types.at(v.drawn);
        const auto usual = std::max_element(drawnAs.begin(), drawnAs.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
        const auto loose = tally.loose.find(usual->first);
        if (loose != tally.loose.end())
            v.drawnCount += loose->second;
    }
    v.share = tally.total ? double(v.drawnCount) / tally.total : 0;
    v.whole = 2 * tally.wholeCount > tally.total;
    v.clear = !v.drawn.isEmpty() && v.drawnKanji >= minKanji && v.share >= minShare;
    v.disagrees = v.clear && !SameShape(v.bookShape, v.drawn);
    return v;
}

namespace {

// The codes whose strokes lie inside `want` and fill it, by first stroke;
// empty when a code crosses its edge or a stroke is left over. `strokes`
// takes each code's strokes numbered within `want`.
std::vector<int> codesFilling(const std::set<int>& want, const std::vector<const DrawnRadical*>& live,
                              std::vector<std::vector<int>>* strokes = nullptr)
{
    std::vector<std::pair<int, const DrawnRadical*>> inside;   // first stroke, radical
    std::set<int> filled;
    for (const DrawnRadical* r : live) {
        int in = 0;
        for (int s : r->strokes)
            in += int(want.count(s));
        if (in == 0)
            continue;
        if (in != int(r->strokes.size()))
            return {};
        inside.push_back({r->strokes.front(), r});
        filled.insert(r->strokes.begin(), r->strokes.end());
    }
    if (filled != want)
        return {};
    std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> codes;
    if (strokes)
        strokes->clear();
    for (const auto& [first, r] : inside) {
        // The code the pad's search reads (土 for the 土 drawn at the foot).
        codes.push_back(recogniser::BaseRadicalCode(r->code));
        if (!strokes)
            continue;
        std::vector<int> within;
        for (int s : r->strokes)
            within.push_back(int(std::distance(want.begin(), want.find(s))) + 1);
        strokes->push_back(within);
    }
    return codes;
}

bool named(const editor::KvgGroup& g)
{
    // A piece of a split element is not the shape.
    return !g.element.isEmpty() && g.part == 0 && drawsItsElement(g) && g.firstStroke > 0
           && g.element.toUcs4().size() == 1;
}

}  // namespace

std::vector<DrawnCut> CutsOfDrawing(const editor::KvgGroup& kanji, const std::vector<DrawnRadical>& radicals)
{
    std::vector<const DrawnRadical*> live;
    for (const DrawnRadical& r : radicals)
        if (r.live && !r.strokes.empty())
            live.push_back(&r);
    std::vector<DrawnCut> out;
    editor::ForEachKvgGroup(kanji, [&](const editor::KvgGroup& g) {
        if (named(g)) {
            std::vector<std::vector<int>> strokes;
            const std::vector<int> codes = codesFilling(rangeOf(g), live, &strokes);
            if (!codes.empty())
                out.push_back(DrawnCut{{g.element}, codes, strokes});
        }
        // Runs of neighbouring named groups that the codes fill together and
        // that no cut between them splits into runs filled apart.
        const auto& kids = g.children;
        auto strokesOf = [&kids](size_t from, size_t to) {
            std::set<int> all;
            for (size_t k = from; k <= to; ++k) {
                const std::set<int> r = rangeOf(kids[k]);
                all.insert(r.begin(), r.end());
            }
            return all;
        };
        auto filled = [&](size_t from, size_t to) { return !codesFilling(strokesOf(from, to), live).empty(); };
        for (size_t i = 0; i < kids.size(); ++i) {
            for (size_t j = i + 1; j < kids.size() && j < i + MaxCutRun; ++j) {
                if (!named(kids[j]) || !named(kids[i]))
                    break;
                bool apart = false;
                for (size_t m = i + 1; m <= j && !apart; ++m)
                    apart = filled(i, m - 1) && filled(m, j);
                if (apart)
                    continue;
                std::vector<std::vector<int>> strokes;
                const std::vector<int> codes = codesFilling(strokesOf(i, j), live, &strokes);
                if (codes.empty())
                    continue;
                QStringList elements;
                for (size_t k = i; k <= j; ++k)
                    elements << kids[k].element;
                out.push_back(DrawnCut{elements, codes, strokes});
            }
        }
    });
    return out;
}

bool IsOneCodeReading(const DrawnCut& cut)
{
    return cut.elements.size() == 1 && cut.codes.size() == 1;
}

void CutCensus::add(const QString& kanji, const editor::KvgGroup& drawing, const std::vector<DrawnRadical>& radicals,
                    int copy)
{
    editor::ForEachKvgGroup(drawing, [&](const editor::KvgGroup& g) {
        if (named(g))
            ++m_seen[QStringList{g.element}];
        for (size_t i = 0; i < g.children.size(); ++i) {
            QStringList run;
            for (size_t j = i; j < g.children.size() && j < i + MaxCutRun && named(g.children[j]); ++j) {
                run << g.children[j].element;
                if (run.size() > 1)
                    ++m_seen[run];
            }
        }
    });
    for (const DrawnCut& c : CutsOfDrawing(drawing, radicals)) {
        m_kanji[c].insert(kanji);
        ++m_counts[c];
        m_copies[c].insert(copy);
        ++m_strokes[c][c.strokes];
    }
}

std::vector<std::vector<int>> CutCensus::usualStrokes(const DrawnCut& cut) const
{
    const auto it = m_strokes.find(cut);
    if (it == m_strokes.end())
        return {};
    const auto most = std::max_element(it->second.begin(), it->second.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most->first;
}

bool IsStorableCut(const DrawnCut& cut)
{
    // Kana the rules read inside a kanji are no part a Structure row holds.
    return !IsOneCodeReading(cut) &&
           std::none_of(cut.codes.begin(), cut.codes.end(), [](int c) { return c > editor::LastNewElementCode; });
}

namespace {

// The usual strokes give each stroke of the element to one code: a stroke
// two radicals share places no part of a row.
bool EachStrokeOnce(const std::vector<std::vector<int>>& held)
{
    std::vector<int> all;
    for (const std::vector<int>& h : held)
        all.insert(all.end(), h.begin(), h.end());
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] != int(i) + 1)
            return false;
    return !all.empty();
}

}  // namespace

ListedCuts ListCuts(const CutCensus& clean, const CutCensus& wobbled, int minKanji, int minCopies, double minShare)
{
    ListedCuts out;
    std::set<DrawnCut> listed;
    for (const auto& [cut, kanji] : clean.kanji()) {
        if (int(kanji.size()) < minKanji || !IsStorableCut(cut) || !EachStrokeOnce(clean.usualStrokes(cut)))
            continue;
        out.drawn.push_back(cut);
        listed.insert(cut);
    }
    for (const auto& [cut, kanji] : wobbled.kanji()) {
        if (int(kanji.size()) < minKanji || int(wobbled.copies().at(cut).size()) < minCopies || !IsStorableCut(cut) ||
            listed.count(cut) || !EachStrokeOnce(wobbled.usualStrokes(cut)))
            continue;
        const auto held = wobbled.seen().find(cut.elements);
        if (held == wobbled.seen().end() || wobbled.counts().at(cut) < minShare * held->second)
            continue;
        out.wobbled.push_back(cut);
    }
    return out;
}

}  // namespace codecensus
