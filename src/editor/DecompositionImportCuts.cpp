// The Structure rows checked against the kanji's strokes, the other cuts of
// a kanji stored beside its main row, and the forms the pad builds.
#include "editor/DecompositionImport.h"

#include "data/CodeBook.h"
#include "editor/PadRuleLayout.h"
#include "search/RadicalTableCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace editor {

namespace {

bool isTableCode(int code) { return code > 0 && radtable::CellOfCode(code).valid(); }

QString shapeOfPoint(char32_t cp) {
    const char32_t one[1] = {cp};
    return QString::fromUcs4(one, 1);
}

std::vector<int> rowCodes(const std::array<int, 9>& parts) { return LeadingCodes(parts); }

bool fillRow(std::array<int, 9>& out, const std::vector<int>& codes) {
    if (codes.empty() || codes.size() > 8) return false;  // the program's structure array keeps R1..R8
    out.fill(0);
    std::copy(codes.begin(), codes.end(), out.begin());
    return true;
}

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// Forms of one classical radical, each with a cell of its own in the
// radical table, where the pad's rules build the other form from the
// strokes KanjiVG draws for the one the decompositions write. Read from the
// chain run over every KanjiVG drawing (the jōyō kanji and 4,259 others),
// counting the kanji of two parts or more whose row holds the standard form
// and which the chain builds as either: ⺗ for 心 (恐 想 忘: 53, never 心), ⺮
// for 竹 (箱 笑 管: 65 to 1), ⼜ for 又 (収 叙 叟: 18 to 1), 牜 for 牛 (牧 特
// 件: 7 to 0), ⼘ for 卜 (朴 訃 赴: 4 to 1), 乚 for 乙 (2 to 0), 彐 for ⺕ (2
// to 0), and 食 for the left-hand 飠 (飾 餅 館: 21 to 0; KanjiVG draws it
// with 食's nine strokes). 羊 (12 as 羊, 11 as ⺷) and 西 (6 as 西, 2 as 覀)
// have no clear form and keep theirs.
const std::vector<DrawnForm>& DrawnForms() {
    static const std::vector<DrawnForm> forms = {
        {QStringLiteral("心"), QStringLiteral("⺗")}, {QStringLiteral("竹"), QStringLiteral("⺮")},
        {QStringLiteral("又"), QStringLiteral("⼜")}, {QStringLiteral("牛"), QStringLiteral("牜")},
        {QStringLiteral("卜"), QStringLiteral("⼘")}, {QStringLiteral("乙"), QStringLiteral("乚")},
        {QStringLiteral("⺕"), QStringLiteral("彐")}, {QStringLiteral("飠"), QStringLiteral("食")},
    };
    return forms;
}

bool HeldForTheDrawnCode(const CodeBookEntry& e) {
    return e.column == 0 && e.clue.contains(QLatin1String("stored whole so the drawn code finds it"));
}

// Parts the pad's rules build whole where the rows keep their parts, and
// parts it builds split where the rows keep them whole, read from the chain
// run over every KanjiVG drawing (the jōyō kanji and 4,259 others), each
// seen in four kanji or more: 㕧 in 15 (壁 璧 癖 避 僻 劈 嬖 擘 臂 譬), 炎 in 8
// (營 螢 鶯), 行 in 7 (術 街 衛 衝 衙), 畐 in 5 (逼 蝠 輻), 吅 in 4 (器 囂),
// 𠀝 in 4 (峠 裃), 咡 in 4 (揖 輯 葺), 頃 in 3 beside itself (潁 穎 頴); 林 in
// 森 beside 18 whole; split 區 as 匚 品 in 10 (嘔 歐 毆 驅), 喿 as 品 木 in 7
// (操 燥 繰 躁), 欠 as ⺈ 人 in 5 (吹 嗽 闕) beside 22 whole, 敫 as 白 方 攵 in
// 4 (激 檄 邀) beside 2 whole, 克 as 古 儿 in 4 (兢 剋). Both cuts are
// stored.
const QStringList& PartsDrawnWhole() {
    static const QStringList parts = {QStringLiteral("㕧"), QStringLiteral("炎"), QStringLiteral("行"),
                                      QStringLiteral("畐"), QStringLiteral("吅"), QStringLiteral("𠀝"),
                                      QStringLiteral("咡"), QStringLiteral("頃"), QStringLiteral("林")};
    return parts;
}

const QStringList& PartsDrawnSplit() {
    static const QStringList parts = {QStringLiteral("區"), QStringLiteral("喿"), QStringLiteral("欠"),
                                      QStringLiteral("敫"), QStringLiteral("克")};
    return parts;
}

std::vector<DrawnCutRow> ParseDrawnCuts(const QString& text, const CodeBook& book, QStringList* errors) {
    std::vector<DrawnCutRow> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        auto reject = [&](const QString& why) {
            if (errors) *errors << QStringLiteral("drawn cuts, line %1: %2").arg(n + 1).arg(why);
        };
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 8) {
            reject(QStringLiteral("%1 fields where 8 are wanted").arg(f.size()));
            continue;
        }
        DrawnCutRow row;
        row.elements = f[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool oneCharEach = std::all_of(row.elements.begin(), row.elements.end(),
                                             [](const QString& e) { return e.toUcs4().size() == 1; });
        if (row.elements.isEmpty() || row.elements.size() > DrawnCutMaxRun || !oneCharEach) {
            reject(QStringLiteral("\"%1\" is not one element or a run of up to %2").arg(f[0]).arg(DrawnCutMaxRun));
            continue;
        }
        const QStringList codes = f[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList shapes = f[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (codes.isEmpty() || codes.size() > 8 || codes.size() != shapes.size()) {
            reject(QStringLiteral("%1 codes and %2 shapes").arg(codes.size()).arg(shapes.size()));
            continue;
        }
        QString bad;
        for (int i = 0; i < codes.size() && bad.isEmpty(); ++i) {
            bool ok = false;
            const int code = codes[i].toInt(&ok);
            const CodeBookEntry* e = ok && code > 0 ? book.byCode(code) : nullptr;
            if (!e) bad = QStringLiteral("code \"%1\" is not in the code book").arg(codes[i]);
            else if (e->shape != shapes[i])
                bad = QStringLiteral("code %1 is %2 in the code book, not %3 (remake the file)")
                          .arg(code)
                          .arg(e->shape, shapes[i]);
            else row.codes.push_back(code);
        }
        if (!bad.isEmpty()) {
            reject(bad);
            continue;
        }
        if (row.elements.size() == 1 && row.codes.size() == 1) {
            reject(QStringLiteral("one element built as one code is a reading for the code book, no cut"));
            continue;
        }
        // Kana codes have no Elements row for a Structure row to point to.
        if (std::any_of(row.codes.begin(), row.codes.end(), [](int c) { return c > LastNewElementCode; })) {
            reject(QStringLiteral("a kana code is no part of a kanji"));
            continue;
        }
        // Each code's strokes within the element: every number from 1 on once.
        const QStringList held = f[3].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::vector<int> all;
        for (const QString& h : held) {
            std::vector<int> numbers;
            for (const QString& n : h.split(QLatin1Char(','))) numbers.push_back(n.toInt());
            all.insert(all.end(), numbers.begin(), numbers.end());
            row.strokes.push_back(numbers);
        }
        std::sort(all.begin(), all.end());
        bool everyStrokeOnce = !all.empty();
        for (size_t i = 0; i < all.size(); ++i) everyStrokeOnce = everyStrokeOnce && all[i] == int(i) + 1;
        if (held.size() != codes.size() || !everyStrokeOnce) {
            reject(QStringLiteral("strokes \"%1\" are not each stroke of the element once, for %2 codes")
                       .arg(f[3])
                       .arg(codes.size()));
            continue;
        }
        bool ok = false;
        const int kanjiCount = f[4].toInt(&ok);
        row.kanji = f[7];
        if (!ok || kanjiCount != int(row.kanji.toUcs4().size())) {
            reject(QStringLiteral("kanji count \"%1\" does not match the %2 kanji listed")
                       .arg(f[4])
                       .arg(row.kanji.toUcs4().size()));
            continue;
        }
        if (kanjiCount < DrawnCutMinKanji) {
            reject(QStringLiteral("seen in %1 kanji, fewer than %2").arg(kanjiCount).arg(DrawnCutMinKanji));
            continue;
        }
        out.push_back(row);
    }
    return out;
}

// How many strokes each part has as KanjiVG draws it in this kanji (a part
// split around others counts all its pieces), by family; empty without a
// drawing.
QHash<QString, std::vector<int>> DecompositionImporter::drawnPartStrokes(char32_t kanji) const {
    QHash<QString, std::vector<int>> out;
    const auto g = m_kvg ? m_kvg->constFind(kanji) : QHash<char32_t, KvgGroup>::const_iterator();
    if (!m_kvg || g == m_kvg->constEnd()) return out;
    QHash<QString, int> split;  // element -> strokes of its pieces so far
    ForEachKvgGroup(*g, [&](const KvgGroup& group) {
        if (group.element.isEmpty() || &group == &*g) return;
        if (group.part > 0) split[group.element] += group.strokes;
        else out[familyOf(group.element)].push_back(group.strokes);
    });
    for (auto it = split.constBegin(); it != split.constEnd(); ++it) out[familyOf(it.key())].push_back(it.value());
    return out;
}

// The strokes of a cut as drawn in the kanji: each part's count as KanjiVG
// draws it there, else the code book's.
int DecompositionImporter::cutStrokes(char32_t kanji, const std::vector<int>& codes) const {
    QHash<QString, std::vector<int>> drawn = drawnPartStrokes(kanji);
    int sum = 0;
    for (int c : codes) {
        const CodeBookEntry* e = m_book.byCode(c);
        const QString shape = e ? e->shape : m_rows.value(c).shape;
        std::vector<int>& counts = drawn[familyOf(shape)];
        if (!counts.empty()) {
            sum += counts.front();
            counts.erase(counts.begin());
            continue;
        }
        const int s = strokesOf(c);
        if (s <= 0) return -1;
        sum += s;
    }
    return sum;
}

bool DecompositionImporter::cutAddsUp(char32_t kanji, int strokes, const std::vector<int>& codes, int known) const {
    if (codes.empty() && known == 0) return false;
    if (strokes <= 0) return true;
    int sum = cutStrokes(kanji, codes);
    if (sum >= 0) sum += known;
    // KANJIDIC counts some kanji otherwise than they are drawn (飴: 14, drawn
    // with 13 as 飠 and 台); the drawing's own count holds too.
    const auto g = m_kvg ? m_kvg->constFind(kanji) : QHash<char32_t, KvgGroup>::const_iterator();
    if (m_kvg && g != m_kvg->constEnd() && g->strokes > 0 && sum == g->strokes) return true;
    // Neighbouring parts may share a stroke (局: 尸 and 句); where KanjiVG
    // draws the kanji its groups say how many strokes each part has there.
    const bool drawn = m_kvg && m_kvg->contains(kanji);
    return sum < 0 || sum == strokes || (!drawn && sum == strokes + 1 && codes.size() + (known > 0) > 1);
}

// KanjiVG's cut of a kanji: its groups that have a code, the others broken
// into their groups; nullopt when a stroke belongs to no group with a code.
// `deeper` groups with a code on each path from the kanji are broken too,
// where their own groups cover them with codes (式 in 拭 as 弋 and 工).
// A part split around others whose piece lies inside a group taken whole
// (兄 of 党, its 口 inside 尚) counts only by what its other pieces hold.
// With `bareStrokes` one stroke in no group stands as the stroke's own code
// (権: 木 𠂉 一 隹), in stroke order with the groups; more such strokes
// make no cut (遣's would be mostly strokes, and no part a learner names).
std::optional<std::vector<int>> DecompositionImporter::kanjiVgCut(char32_t kanji, int deeper, bool bareStrokes) {
    const auto g = m_kvg ? m_kvg->constFind(kanji) : QHash<char32_t, KvgGroup>::const_iterator();
    if (!m_kvg || g == m_kvg->constEnd()) return std::nullopt;
    auto codeOf = [this](const KvgGroup& c) {
        int code = c.element.isEmpty() ? 0 : bookCode(c.element);
        if (code == 0 && !c.element.isEmpty()) code = m_newCodes.value(c.element, 0);
        if (code == 0 && !c.original.isEmpty()) code = bookCode(c.original);
        return code;
    };
    // The code of a stroke by its kind ("㇐a", "㇔/㇀": the first); 0 when the book has none.
    auto strokeCode = [this, &g](int stroke) {
        if (stroke < 1 || size_t(stroke) > g->strokeTypes.size() || g->strokeTypes[size_t(stroke - 1)].isEmpty())
            return 0;
        static const std::map<QChar, QString> plain = {{QChar(0x31D0), QStringLiteral("一")},
                                                       {QChar(0x31D1), QStringLiteral("丨")},
                                                       {QChar(0x31D2), QStringLiteral("丿")},
                                                       {QChar(0x31D4), QStringLiteral("丶")},
                                                       {QChar(0x31DA), QStringLiteral("亅")}};
        const QChar kind = g->strokeTypes[size_t(stroke - 1)].front();
        const auto it = plain.find(kind);
        return bookCode(it != plain.end() ? it->second : QString(kind));
    };
    std::vector<int> codes;
    std::vector<int> firstOf;  // the first stroke of each code's strokes
    int bare = 0;              // strokes standing as themselves
    QSet<QString> pieces;    // elements split around others, counted once
    QSet<QString> absorbed;  // split elements with a piece inside a group taken whole
    std::function<void(const KvgGroup&)> absorb = [&](const KvgGroup& group) {
        for (const KvgGroup& c : group.children) {
            if (c.part > 0) absorbed.insert(c.element);
            absorb(c);
        }
    };
    std::function<bool(const KvgGroup&, int, int)> walk = [&](const KvgGroup& group, int depth, int budget) {
        int covered = 0;
        for (const KvgGroup& c : group.children) {
            covered += c.strokes;
            const bool piece = c.part > 0 && !absorbed.contains(c.element);
            if (piece && pieces.contains(c.element)) continue;
            const int code = (c.part > 0 && !piece) ? 0 : codeOf(c);
            if (code != 0 && budget > 0 && !c.children.empty() && depth <= 8) {
                // Broken where its own groups cover it, else taken whole.
                const std::vector<int> before = codes;
                const std::vector<int> firstBefore = firstOf;
                const QSet<QString> piecesBefore = pieces;
                const int bareBefore = bare;
                if (walk(c, depth + 1, budget - 1)) continue;
                codes = before;
                firstOf = firstBefore;
                pieces = piecesBefore;
                bare = bareBefore;
            }
            if (code != 0) {
                if (piece) pieces.insert(c.element);
                codes.push_back(code);
                firstOf.push_back(c.firstStroke);
                absorb(c);
            } else if (c.children.empty() || depth > 8 || !walk(c, depth + 1, budget)) {
                return false;
            }
        }
        if (covered == group.strokes) return true;
        if (!bareStrokes || group.firstStroke <= 0) return false;
        std::vector<bool> inGroup(size_t(group.strokes), false);
        for (const KvgGroup& c : group.children)
            for (int i = 0; i < c.strokes; ++i) {
                const int at = c.firstStroke - group.firstStroke + i;
                if (c.firstStroke > 0 && at >= 0 && at < group.strokes) inGroup[size_t(at)] = true;
            }
        for (int i = 0; i < group.strokes; ++i) {
            if (inGroup[size_t(i)]) continue;
            const int code = strokeCode(group.firstStroke + i);
            if (code == 0 || ++bare > 1) return false;
            codes.push_back(code);
            firstOf.push_back(group.firstStroke + i);
        }
        return true;
    };
    // A second pass knows every piece a group taken whole holds.
    bool whole = walk(*g, 0, deeper);
    if (whole && !absorbed.isEmpty()) {
        codes.clear();
        firstOf.clear();
        pieces.clear();
        bare = 0;
        whole = walk(*g, 0, deeper);
    }
    if (!whole || codes.empty()) return std::nullopt;
    if (bareStrokes) {
        std::vector<size_t> order(codes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&firstOf](size_t a, size_t b) { return firstOf[a] < firstOf[b]; });
        std::vector<int> inOrder;
        for (size_t i : order) inOrder.push_back(codes[i]);
        codes = inOrder;
    }
    // Codes made for shapes the book lacks stand for their parts, as in the
    // main rows: the pad never builds them.
    std::vector<int> out;
    for (int c : codes) {
        const auto sub = expandNewCode(c, 0);
        if (sub && !sub->empty()) out.insert(out.end(), sub->begin(), sub->end());
        else out.push_back(c);
    }
    return out;
}

// A main row whose parts do not add up to the kanji's strokes takes the
// first other cut that does: its tree's, cjk-decomp's, KanjiVG's groups',
// RADKFILE's. (KRADFILE-U's sets of overlapping radicals would add up as
// often by chance, and no list places them.)
void DecompositionImporter::mendRowsThatDoNotAddUp(DecompositionTables& t,
                                                   const std::vector<DecompositionKanji>& kanji) {
    QHash<int, const DecompositionKanji*> byNomer;
    for (const DecompositionKanji& k : kanji) byNomer.insert(k.nomer, &k);
    for (MasterStructureRow& s : t.structure) {
        if (s.altern) continue;
        const DecompositionKanji* k = byNomer.value(s.knomer, nullptr);
        if (!k || k->strokes <= 0 || !k->codePoint) continue;
        const std::vector<int> codes = rowCodes(s.parts);
        if (codes.size() == 1 && bookCode(shapeOfPoint(k->codePoint)) == codes[0]) continue;  // the kanji's own code
        if (cutAddsUp(k->codePoint, k->strokes, codes)) continue;
        ++t.rowsNotAddingUp;
        const QString shape = shapeOfPoint(k->codePoint);
        std::vector<std::vector<int>> others;
        if (const std::optional<KanjiTreeNode> tree = treeOf(shape); tree && !tree->children.isEmpty()) {
            const Parts p = partsOf(*tree, k->strokes);
            if (std::find(p.codes.begin(), p.codes.end(), 0) == p.codes.end()) {
                std::vector<int> flat;
                for (int c : p.codes) {
                    const auto sub = expandNewCode(c, 0);
                    if (sub) flat.insert(flat.end(), sub->begin(), sub->end());
                    else flat.push_back(c);
                }
                others.push_back(flat);
                others.push_back(p.codes);
            }
        }
        if (const auto cjk = resolveCodes(shape, 0)) others.push_back(*cjk);
        if (const auto cjk = cjkCodesOf(shape)) others.push_back(*cjk);
        if (const auto kvg = kanjiVgCut(k->codePoint)) others.push_back(*kvg);
        others.push_back(radkfileCodes(shape));
        // Last, KanjiVG's groups with the strokes no group holds as strokes.
        if (const auto kvg = kanjiVgCut(k->codePoint, 0, true)) others.push_back(*kvg);
        auto isNew = [](int c) { return c >= FirstNewElementCode && c <= LastNewElementCode; };
        // A row one stroke off by the book's counts may hold a part drawn
        // with a stroke less there (堇 in 勤, which KanjiVG names 菫): it
        // takes only a cut of codes the book knows, which the pad may build.
        int bookSum = 0;
        for (int c : codes) bookSum += std::max(0, strokesOf(c));
        const bool nearly = std::abs(bookSum - k->strokes) <= 1;
        const bool rowHasNew = std::any_of(codes.begin(), codes.end(), isNew);
        // The row's parts and a lone stroke more say only that a part holds
        // that stroke where it is drawn (丞 in 蒸).
        auto onlyStrokesMore = [&](const std::vector<int>& cut) {
            std::vector<int> rest = cut;
            for (int c : codes) {
                const auto at = std::find(rest.begin(), rest.end(), c);
                if (at == rest.end()) return false;
                rest.erase(at);
            }
            return std::all_of(rest.begin(), rest.end(), [this](int c) { return strokesOf(c) == 1; });
        };
        bool mended = false;
        for (const std::vector<int>& cut : others) {
            if (cut.size() < 2 || sorted(cut) == sorted(codes) || !cutAddsUp(k->codePoint, k->strokes, cut)) continue;
            if (nearly && !rowHasNew && std::any_of(cut.begin(), cut.end(), isNew)) continue;
            if (onlyStrokesMore(cut)) continue;
            if (!fillRow(s.parts, cut)) continue;
            mended = true;
            break;
        }
        if (mended) ++t.rowsMended;
        else if (t.rowsNotAddingUpSamples.size() < 30) t.rowsNotAddingUpSamples << shape;
    }
    t.rowsStillNotAddingUp = t.rowsNotAddingUp - t.rowsMended;
}

// A kanji's codes with the parts the pad builds whole joined and those it
// builds split broken into their parts: the table's parts or the others.
std::vector<int> DecompositionImporter::cutAsDrawn(char32_t kanji, const std::vector<int>& codes, bool tableParts) {
    auto partsOfCode = [this](int code) {
        const auto it = m_rows.constFind(code);
        return it == m_rows.constEnd() ? std::vector<int>() : LeadingCodes(it->parts);
    };
    std::vector<int> cut = codes;
    const QHash<QString, std::vector<int>> groups = drawnPartStrokes(kanji);
    for (const QString& shape : PartsDrawnWhole()) {
        const int w = bookCode(shape);
        const std::vector<int> parts = partsOfCode(w);
        if (w == 0 || isTableCode(w) != tableParts || parts.size() < 2) continue;
        // Joined where the parts follow each other in the row, in any order
        // (尸 口 in 壁; 上 下 in 峠, whose code lists 下 first), or KanjiVG
        // draws the whole as one group.
        bool joined = false;
        const std::vector<int> wanted = sorted(parts);
        auto following = [&cut, &wanted]() {
            for (size_t i = 0; i + wanted.size() <= cut.size(); ++i)
                if (sorted(std::vector<int>(cut.begin() + long(i), cut.begin() + long(i + wanted.size()))) == wanted)
                    return cut.begin() + long(i);
            return cut.end();
        };
        for (auto at = following(); at != cut.end() && cut.size() > parts.size(); at = following()) {
            *at = w;
            cut.erase(at + 1, at + long(parts.size()));
            joined = true;
        }
        // Never the whole kanji: that is its own code, not a cut.
        if (joined || cut.size() <= parts.size() || !groups.contains(familyOf(shape))) continue;
        std::vector<int> rest = cut;
        bool all = true;
        for (int p : parts) {
            const auto found = std::find(rest.begin(), rest.end(), p);
            if (found == rest.end()) {
                all = false;
                break;
            }
            rest.erase(found);
        }
        if (!all) continue;
        rest.push_back(w);
        cut = rest;
    }
    for (const QString& shape : PartsDrawnSplit()) {
        const int p = bookCode(shape);
        const std::vector<int> parts = partsOfCode(p);
        if (p == 0 || isTableCode(p) != tableParts || parts.size() < 2) continue;
        const auto at = std::find(cut.begin(), cut.end(), p);
        if (at == cut.end()) continue;
        const long i = long(at - cut.begin());
        cut.erase(at);
        cut.insert(cut.begin() + i, parts.begin(), parts.end());
    }
    return cut;
}

// Parts off the table (敫, 㕧, 員) are unfolded for the radical search at
// every depth, so only the pad reads them: a main row takes them as the pad
// builds them, before its layout is found, and keeps its own cut as a
// further row.
void DecompositionImporter::mainRowsAsDrawn(DecompositionTables& t, const std::vector<DecompositionKanji>& kanji) {
    QHash<int, const DecompositionKanji*> byNomer;
    for (const DecompositionKanji& k : kanji) byNomer.insert(k.nomer, &k);
    std::vector<MasterStructureRow> kept;
    for (MasterStructureRow& s : t.structure) {
        const DecompositionKanji* k = byNomer.value(s.knomer, nullptr);
        if (s.altern || !k || !k->codePoint) continue;
        const std::vector<int> codes = rowCodes(s.parts);
        const std::vector<int> cut = cutAsDrawn(k->codePoint, codes, false);
        if (cut == codes || !cutAddsUp(k->codePoint, k->strokes, cut)) continue;
        MasterStructureRow own = s;
        if (!fillRow(s.parts, cut)) continue;
        s.asDrawn = true;
        own.altern = true;
        kept.push_back(own);
        ++t.mainRowsAsDrawn;
    }
    t.structure.insert(t.structure.end(), kept.begin(), kept.end());
    std::stable_sort(t.structure.begin(), t.structure.end(),
                     [](const MasterStructureRow& a, const MasterStructureRow& b) { return a.knomer < b.knomer; });
}

// A row's codes with each drawn cut in the place of its element (or of
// the run, next to each other in that order): one row a cut, and where
// several elements are cut, one row with each cut seen in most kanji.
std::vector<DecompositionImporter::RowWithDrawnCuts> DecompositionImporter::drawnCutsOf(
    const std::vector<int>& codes) const {
    // Applies a cut at every place its element (run) stands among the
    // row's own parts; false when none does.
    auto apply = [this](RowWithDrawnCuts& row, const DrawnCutRow& cut) {
        std::vector<int> key;
        // An element the book lacks stands in the rows under the code the
        // import gave it, as everywhere else here (⺍ in 学).
        for (const QString& e : cut.elements) {
            const int code = bookCode(e);
            key.push_back(code ? code : m_newCodes.value(e, 0));
        }
        if (std::find(key.begin(), key.end(), 0) != key.end()) return false;
        bool any = false;
        for (size_t i = 0; i + key.size() <= row.codes.size();) {
            bool here = std::equal(key.begin(), key.end(), row.codes.begin() + long(i));
            for (size_t k = 0; here && k < key.size(); ++k) here = row.pieces[i + k].cut == nullptr;
            if (!here) {
                ++i;
                continue;
            }
            std::vector<size_t> sources;
            for (size_t k = 0; k < key.size(); ++k) sources.push_back(row.pieces[i + k].sources.front());
            std::vector<DrawnCutPiece> pieces;
            for (size_t p = 0; p < cut.codes.size(); ++p) pieces.push_back({sources, &cut, p});
            row.codes.erase(row.codes.begin() + long(i), row.codes.begin() + long(i + key.size()));
            row.codes.insert(row.codes.begin() + long(i), cut.codes.begin(), cut.codes.end());
            row.pieces.erase(row.pieces.begin() + long(i), row.pieces.begin() + long(i + key.size()));
            row.pieces.insert(row.pieces.begin() + long(i), pieces.begin(), pieces.end());
            i += cut.codes.size();
            any = true;
        }
        return any;
    };
    RowWithDrawnCuts own{codes, {}};
    for (size_t i = 0; i < codes.size(); ++i) own.pieces.push_back({{i}, nullptr, 0});
    std::vector<RowWithDrawnCuts> out;
    std::map<QStringList, const DrawnCutRow*> best;  // element (run) -> its cut seen in most kanji
    for (const DrawnCutRow& cut : m_drawnCuts) {
        RowWithDrawnCuts row = own;
        // One code is the kanji's own or a form of it (竹 as ⺮), never a cut.
        if (!apply(row, cut) || row.codes.size() < 2) continue;
        out.push_back(row);
        const DrawnCutRow*& b = best[cut.elements];
        if (!b || cut.kanji.size() > b->kanji.size()) b = &cut;
    }
    if (best.size() > 1) {
        RowWithDrawnCuts row = own;
        for (const auto& [elements, cut] : best) apply(row, *cut);
        if (row.codes.size() >= 2) out.push_back(row);
    }
    return out;
}

// The layout of a row with drawn cuts in KanjiVG's drawing of the kanji:
// the row's own parts where KanjiVG's groups place them, each cut's codes
// on the strokes the evidence gives them within the groups of the parts
// they replace; by the boxes where they stand apart, else by the pad's
// own layout table. nullopt where the drawing does not place them.
std::optional<OrderedLayout> DecompositionImporter::drawnCutLayout(char32_t kanji, const std::vector<int>& source,
                                                                   const RowWithDrawnCuts& row) {
    const auto g = m_kvg ? m_kvg->constFind(kanji) : QHash<char32_t, KvgGroup>::const_iterator();
    if (!m_kvg || g == m_kvg->constEnd() || !m_kvgBoxes || row.codes.size() < 2) return std::nullopt;
    const std::vector<StrokeBox> strokes = m_kvgBoxes(kanji);
    if (int(strokes.size()) != g->strokes) return std::nullopt;
    const KvgShapeLookup lookup = kanjiVgLookup();
    const std::vector<PlacedPart> placed = PartBoxesInKanjiVg(*g, strokes, source, lookup);
    if (placed.size() != source.size()) return std::nullopt;
    auto boxOf = [&strokes](const std::vector<int>& numbers) {  // numbers from 0
        StrokeBox b = strokes[size_t(numbers.front())];
        for (int n : numbers) b.add(strokes[size_t(n)]);
        return b;
    };
    auto same = [](const StrokeBox& a, const StrokeBox& b) {
        return std::abs(a.left - b.left) < 0.5 && std::abs(a.top - b.top) < 0.5 && std::abs(a.right - b.right) < 0.5 &&
               std::abs(a.bottom - b.bottom) < 0.5;
    };
    // The strokes of a part of the row: the group of its shape placed where it stands.
    auto strokesOfPart = [&](size_t i) {
        std::vector<int> found;
        const QString family = familyOf(lookup.shapeOfCode(source[i]));
        ForEachKvgGroup(*g, [&](const KvgGroup& c) {
            if (!found.empty() || c.part > 0 || c.firstStroke <= 0 || c.strokes != placed[i].strokes ||
                familyOf(c.element) != family || c.firstStroke - 1 + c.strokes > int(strokes.size()))
                return;
            std::vector<int> numbers;
            for (int k = 0; k < c.strokes; ++k) numbers.push_back(c.firstStroke - 1 + k);
            if (same(boxOf(numbers), placed[i].box)) found = numbers;
        });
        return found;
    };
    std::vector<PlacedPart> parts;
    std::vector<StrokeBox> boxes;
    for (size_t i = 0; i < row.codes.size(); ++i) {
        const DrawnCutPiece& p = row.pieces[i];
        PlacedPart part;
        part.code = row.codes[i];
        if (!p.cut) {
            part = placed[p.sources.front()];
            part.code = row.codes[i];
        } else {
            std::vector<int> within;
            for (size_t s : p.sources) {
                const std::vector<int> held = strokesOfPart(s);
                if (held.empty()) return std::nullopt;
                within.insert(within.end(), held.begin(), held.end());
            }
            std::sort(within.begin(), within.end());
            std::vector<int> numbers;
            for (int n : p.cut->strokes[p.piece]) {
                if (n < 1 || size_t(n) > within.size()) return std::nullopt;
                numbers.push_back(within[size_t(n - 1)]);
            }
            part.box = boxOf(numbers);
            part.strokes = int(numbers.size());
        }
        parts.push_back(part);
        boxes.push_back(part.box);
    }
    if (const std::optional<LayoutNode> tree = LayoutFromBoxes(row.codes, boxes))
        return OrderedLayout{LayoutCodeOf(NormalisedLayout(*tree)), row.codes};
    std::optional<OrderedLayout> pad = LayoutAcceptedByPad(parts);
    if (pad && pad->code.isEmpty()) return std::nullopt;
    return pad;
}

// The other cuts of a kanji as further rows: KanjiVG's groups where they
// cut the kanji otherwise than its main row (森: 木 and 林; 姉: 女 and 市),
// and the main row with the table's parts joined or split as the pad builds
// them. Each one only when it adds up.
void DecompositionImporter::addOtherCuts(DecompositionTables& t, const std::vector<DecompositionKanji>& kanji) {
    QHash<int, const DecompositionKanji*> byNomer;
    for (const DecompositionKanji& k : kanji) byNomer.insert(k.nomer, &k);
    QHash<int, std::vector<std::vector<int>>> stored;  // kanji -> its rows' codes, sorted
    for (const MasterStructureRow& s : t.structure) stored[s.knomer].push_back(sorted(rowCodes(s.parts)));
    // The cuts are the pad's: they hold the forms it builds.
    const std::map<int, int> drawn = drawnFormCodes();
    std::vector<MasterStructureRow> added;
    std::map<std::pair<int, std::vector<int>>, size_t> drawnOnly;  // (kanji, sorted codes) -> its row in added
    for (const MasterStructureRow& s : t.structure) {
        if (s.altern) continue;
        const DecompositionKanji* k = byNomer.value(s.knomer, nullptr);
        if (!k || !k->codePoint) continue;
        const std::vector<int> codes = rowCodes(s.parts);
        std::vector<std::vector<int>> cuts;
        for (int deeper = 0; deeper <= 1; ++deeper)
            if (const auto kvg = kanjiVgCut(k->codePoint, deeper); kvg && kvg->size() >= 2) cuts.push_back(*kvg);
        cuts.push_back(cutAsDrawn(k->codePoint, codes, true));
        // The drawn cuts go into the main row and into KanjiVG's cuts of the
        // kanji (姉 as 女 and 市, 市 drawn as 亠 and 巾), each with its layout.
        const size_t firstDrawn = cuts.size();
        std::vector<std::optional<OrderedLayout>> layouts(firstDrawn);
        // A drawn cut's codes count the strokes its evidence gives them (革
        // as 𡉽 on six of its strokes and 口, where the book's 𡉽 has seven);
        // the row's other parts count as in any cut.
        struct Count {
            std::vector<int> ownParts;  // counted as in any cut
            int evidence = 0;           // the drawn cuts' strokes
        };
        std::vector<Count> counts(firstDrawn);
        for (size_t n = 0; n <= firstDrawn; ++n) {
            const std::vector<int> source = n < firstDrawn ? cuts[n] : codes;
            for (const RowWithDrawnCuts& row : drawnCutsOf(source)) {
                cuts.push_back(row.codes);
                layouts.push_back(drawnCutLayout(k->codePoint, source, row));
                Count& c = counts.emplace_back();
                for (size_t i = 0; i < row.codes.size(); ++i) {
                    if (row.pieces[i].cut) c.evidence += int(row.pieces[i].cut->strokes[row.pieces[i].piece].size());
                    else c.ownParts.push_back(row.codes[i]);
                }
            }
        }
        auto asDrawn = [&drawn](std::vector<int>& v) {
            for (int& c : v)
                if (const auto it = drawn.find(c); it != drawn.end()) c = it->second;
        };
        for (size_t n = 0; n < cuts.size(); ++n) {
            std::vector<int>& cut = cuts[n];
            if (n >= firstDrawn && layouts[n] && !layouts[n]->code.isEmpty()) cut = layouts[n]->codes;
            std::vector<std::vector<int>>& known = stored[s.knomer];
            // A cut of another source that adds up and that a drawn cut's row
            // already holds makes that row a decomposition of its own.
            auto vouch = [&](const std::vector<int>& key, const std::vector<int>& codes) {
                const auto at = drawnOnly.find({s.knomer, key});
                if (n < firstDrawn && at != drawnOnly.end() && cutAddsUp(k->codePoint, k->strokes, codes)) {
                    added[at->second].drawnCutOnly = false;
                    drawnOnly.erase(at);
                }
            };
            if (std::find(known.begin(), known.end(), sorted(cut)) != known.end()) {
                vouch(sorted(cut), cut);
                continue;
            }
            asDrawn(cut);
            const std::vector<int> key = sorted(cut);
            if (std::find(known.begin(), known.end(), key) != known.end()) {
                vouch(key, cut);
                continue;
            }
            if (n < firstDrawn) {
                if (!cutAddsUp(k->codePoint, k->strokes, cut)) continue;
            } else {
                asDrawn(counts[n].ownParts);
                if (!cutAddsUp(k->codePoint, k->strokes, counts[n].ownParts, counts[n].evidence)) continue;
            }
            // A code made for a shape the book lacks is never drawn.
            if (std::any_of(cut.begin(), cut.end(),
                            [](int c) { return c >= FirstNewElementCode && c <= LastNewElementCode; }))
                continue;
            MasterStructureRow row;
            row.knomer = s.knomer;
            row.altern = true;
            if (!fillRow(row.parts, cut)) continue;
            if (n >= firstDrawn && layouts[n]) row.layout = layouts[n]->code;
            row.drawnCutOnly = n >= firstDrawn;
            if (row.drawnCutOnly) drawnOnly[{s.knomer, key}] = added.size();
            known.push_back(key);
            added.push_back(row);
            if (n >= firstDrawn) ++t.drawnCutRows;
        }
    }
    t.otherCuts = int(added.size());
    t.structure.insert(t.structure.end(), added.begin(), added.end());
    std::stable_sort(t.structure.begin(), t.structure.end(),
                     [](const MasterStructureRow& a, const MasterStructureRow& b) { return a.knomer < b.knomer; });
}

// Standard code -> the code of the form the pad builds. A standard form
// whose own code the census found the rules build from its strokes (its
// line says "drawn as" itself, as 心's does since the bottom form's code
// became 心) is drawn as itself, and keeps its code.
std::map<int, int> DecompositionImporter::drawnFormCodes() const {
    std::map<int, int> drawn;
    for (const DrawnForm& f : DrawnForms()) {
        const int standard = bookCode(f.standard);
        const int form = bookCode(f.drawn);
        if (!standard || !form || standard == form) continue;
        const CodeBookEntry* e = m_book.byCode(standard);
        if (e && e->drawnShape.isEmpty() && e->clue.contains(QStringLiteral("drawn as %1 in").arg(e->shape))) continue;
        drawn[standard] = form;
    }
    return drawn;
}

// The form the pad builds takes the standard form's place in the main row,
// slot for slot, so the layout stays true. The standard form's row follows
// as a second main row: the printed shape is one, so a learner's click on
// either cell finds the kanji without the non-standard rows, while the pad
// reads the first main row. A kanji that is the standard form itself keeps
// it.
void DecompositionImporter::showDrawnForms(DecompositionTables& t, const std::vector<DecompositionKanji>& kanji) {
    const std::map<int, int> drawn = drawnFormCodes();
    QHash<int, char32_t> pointOf;
    for (const DecompositionKanji& k : kanji) pointOf.insert(k.nomer, k.codePoint);
    std::vector<MasterStructureRow> kept;
    for (MasterStructureRow& s : t.structure) {
        if (s.altern) continue;
        const std::vector<int> codes = rowCodes(s.parts);
        if (codes.size() == 1 && bookCode(shapeOfPoint(pointOf.value(s.knomer))) == codes[0]) continue;
        MasterStructureRow standard = s;
        bool changed = false;
        for (int& p : s.parts) {
            const auto it = drawn.find(p);
            if (it == drawn.end()) continue;
            p = it->second;
            changed = true;
        }
        if (!changed) continue;
        kept.push_back(standard);
        ++t.drawnForms;
    }
    t.structure.insert(t.structure.end(), kept.begin(), kept.end());
    std::stable_sort(t.structure.begin(), t.structure.end(), [](const MasterStructureRow& a, const MasterStructureRow& b) {
        return a.knomer != b.knomer ? a.knomer < b.knomer : (!a.altern && b.altern);
    });
}

void KeepRowsWithoutDrawnShapes(DecompositionTables& t, const DecompositionTables& plain,
                                const std::function<std::vector<int>(const QString&)>& writtenParts) {
    auto isNew = [](int c) { return c >= FirstNewElementCode && c <= LastNewElementCode; };
    // Any kanji whose main rows the held shapes changed: those holding one,
    // and the held shapes themselves (舎 keeps its parts now by another cut).
    QHash<int, std::vector<std::vector<int>>> mainRows;  // kanji -> its main rows' codes
    for (const MasterStructureRow& r : t.structure)
        if (!r.altern) mainRows[r.knomer].push_back(rowCodes(r.parts));
    // That import's own element codes (丂, 𠔉) are numbered apart: they
    // stand for their parts there, written ones first (as the edition takes
    // them), else a kanji's first main row.
    QHash<int, std::vector<int>> plainMain;
    for (const MasterStructureRow& r : plain.structure)
        if (!r.altern && !plainMain.contains(r.knomer)) plainMain.insert(r.knomer, rowCodes(r.parts));
    QHash<int, std::vector<int>> plainParts;
    for (const MasterElementRow& e : plain.elements) {
        if (!isNew(e.radical)) continue;
        std::vector<int> parts = LeadingCodes(e.parts);
        if (parts.empty()) parts = writtenParts(e.shape);
        if (parts.empty()) parts = plainMain.value(e.knomer);
        plainParts.insert(e.radical, parts);
    }
    std::function<bool(int, std::vector<int>&, int)> expand = [&](int c, std::vector<int>& out, int depth) {
        if (!isNew(c)) {
            out.push_back(c);
            return true;
        }
        const std::vector<int> parts = plainParts.value(c);
        if (parts.empty() || depth > 8) return false;
        for (int p : parts)
            if (!expand(p, out, depth + 1)) return false;
        return true;
    };
    std::vector<MasterStructureRow> kept;
    for (const MasterStructureRow& r : plain.structure) {
        if (r.altern) continue;
        std::vector<int> codes;
        bool whole = true;
        for (int c : rowCodes(r.parts)) whole = whole && expand(c, codes, 0);
        std::vector<std::vector<int>>& known = mainRows[r.knomer];
        if (!whole || std::find(known.begin(), known.end(), codes) != known.end()) continue;
        MasterStructureRow row = r;
        if (!fillRow(row.parts, codes)) continue;
        known.push_back(codes);
        row.layout.clear();
        kept.push_back(row);
    }
    t.drawnShapesSplit = int(kept.size());
    t.structure.insert(t.structure.end(), kept.begin(), kept.end());
    std::stable_sort(t.structure.begin(), t.structure.end(), [](const MasterStructureRow& a, const MasterStructureRow& b) {
        return a.knomer != b.knomer ? a.knomer < b.knomer : (!a.altern && b.altern);
    });
    // The book's other shapes keep the parts they had (英 as 艹 大 冂, not
    // 艹 央): the held shapes are for the pad, which reads kanji rows only.
    QHash<int, const MasterElementRow*> plainElements;
    for (const MasterElementRow& e : plain.elements) plainElements.insert(e.radical, &e);
    for (MasterElementRow& e : t.elements) {
        const MasterElementRow* p = plainElements.value(e.radical, nullptr);
        if (!p || isNew(e.radical) || std::any_of(e.parts.begin(), e.parts.end(), isNew) ||
            std::any_of(p->parts.begin(), p->parts.end(), isNew))
            continue;
        e.parts = p->parts;
    }
}

}  // namespace editor
