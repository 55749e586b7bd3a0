/*
 * Turns statistics over kanji drawings, database rows and character lists into short item strings
 * keyed by element code. DerivedInfoItems drives the work: it reads the Kanji rows into lookup
 * maps, has CountKanjiVgRoles walk the drawings, tallies the undrawn kanji from their Structure
 * rows, and merges both tallies per element. SemanticItem and SoundItem turn those counts into
 * text, and look-alikes and variant forms follow behind them. Element shapes, held as strings, are
 * the key that joins drawings, code book and lists. The sources have to be loaded beforehand, for
 * instance by DefaultRadicalInfoSources, and an empty source simply adds nothing.
 */
#include "editor/RadicalInfoItems.h"

#include "data/CodeBook.h"
#include "data/SmallTextFile.h"
#include "editor/DecompositionImport.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

namespace editor {

// Looks the code up in sets that each speak for one end of the layout, so middle slots get a null
// QChar. "HV" with three slots gives 'L' for slot 1 and null for slots 2 and 3; "GR" with two
// gives 'E' for slot 1 and 'R' for slot 2. A code may stand in one set for its first slot and in
// another for its last, as "VHV" does.
QChar PositionOfSlot(const QString& layout, int slot, int slots) {
    const QString code = layout.toUpper();
    if (code.isEmpty() || slot < 1 || slot > slots) return {};
    const bool first = slot == 1;
    // A lone slot counts as first but not as last; without this, "VH" with one slot would answer
    // 'R'.
    const bool last = slot == slots && slots > 1;
    // Codes whose first part holds or wraps the others.
    static const QSet<QString> enclosing = {
        QStringLiteral("E"),  QStringLiteral("EB"),  QStringLiteral("G"),   QStringLiteral("R"),
        QStringLiteral("LB"), QStringLiteral("ET"),  QStringLiteral("EL"),  QStringLiteral("E2"),
        QStringLiteral("GV"), QStringLiteral("GH"),  QStringLiteral("RV"),  QStringLiteral("EB2"),
        QStringLiteral("EBH"), QStringLiteral("GR"), QStringLiteral("RG")};
    static const QSet<QString> leftFirst = {
        QStringLiteral("HV"), QStringLiteral("HV3"), QStringLiteral("HV4"), QStringLiteral("HE"),
        QStringLiteral("HG"), QStringLiteral("HR"),  QStringLiteral("HEB"), QStringLiteral("HVE"),
        QStringLiteral("HVH"), QStringLiteral("HLB")};
    static const QSet<QString> rightLast = {QStringLiteral("VH"), QStringLiteral("V3H"), QStringLiteral("HVH"),
                                            QStringLiteral("GR")};
    static const QSet<QString> topFirst = {QStringLiteral("T"),  QStringLiteral("T3"),  QStringLiteral("TT"),
                                           QStringLiteral("VE"), QStringLiteral("VEV"), QStringLiteral("VG"),
                                           QStringLiteral("VR"), QStringLiteral("VHV"), QStringLiteral("P")};
    static const QSet<QString> bottomLast = {QStringLiteral("B"), QStringLiteral("B3"), QStringLiteral("VHB"),
                                             QStringLiteral("HVB"), QStringLiteral("VHV")};
    if (code == QLatin1String("H")) return first ? QChar('L') : last ? QChar('R') : QChar();
    if (code == QLatin1String("V")) return first ? QChar('T') : last ? QChar('B') : QChar();
    if (first && enclosing.contains(code)) return QChar('E');
    if (first && leftFirst.contains(code)) return QChar('L');
    if (first && topFirst.contains(code)) return QChar('T');
    if (last && rightLast.contains(code)) return QChar('R');
    if (last && bottomLast.contains(code)) return QChar('B');
    return {};
}

// Builds "D", a letter for how common the role is, and the position letters. With 40 kanji, 24 of
// them as semantic part, and positions L 20 and T 4, the share is 0.6 and gives 'o'; L has 0.83 of
// the places and T 0.17, so the item is "DoLt".
QString SemanticItem(int inKanji, int asSemantic, const std::map<QChar, int>& positions) {
    // Two or three kanji say nothing about a role.
    if (inKanji <= 0 || asSemantic < 3) return {};
    // The cast comes before the division, as integer division would give 0 for every share below
    // 1.
    const double share = double(asSemantic) / inKanji;
    // The count is tested before the shares, so an element with 100 uses or more gets 'a' even at
    // a share of 0.9.
    QChar kind;
    // 口 is the radical of hundreds of kanji though most of its uses are
    // inside other parts: common by count, not by share.
    if (asSemantic >= 100) kind = QLatin1Char('a');
    else if (share >= 0.8) kind = QLatin1Char('d');
    else if (share >= 0.5) kind = QLatin1Char('o');
    else kind = QLatin1Char('s');
    // The sum can be smaller than asSemantic, because callers leave out uses whose position is
    // unknown. The shares below are therefore shares of the known positions, and the test for zero
    // also keeps the division defined.
    int placed = 0;
    for (const auto& [letter, n] : positions) placed += n;
    if (placed == 0) return {};
    QString letters;
    // The fixed order of letters makes equal counts give equal text. A capital means at least half
    // of the places, a small letter at least 0.15, and two positions at exactly half both get
    // capitals.
    for (const QChar p : {QChar('L'), QChar('R'), QChar('T'), QChar('B'), QChar('E')}) {
        const auto it = positions.find(p);
        const double part = it == positions.end() ? 0.0 : double(it->second) / placed;
        if (part >= 0.5) letters += p;
        else if (part >= 0.15) letters += p.toLower();
    }
    if (letters.isEmpty()) return {};
    return QLatin1Char('D') + QString(kind) + letters;
}

QChar KvgPositionLetter(const QString& position) {
    static const QHash<QString, QChar> letters = {
        {QStringLiteral("left"), QChar('L')},   {QStringLiteral("right"), QChar('R')},
        {QStringLiteral("top"), QChar('T')},    {QStringLiteral("bottom"), QChar('B')},
        {QStringLiteral("nyo"), QChar('E')},    {QStringLiteral("tare"), QChar('E')},
        {QStringLiteral("kamae"), QChar('E')},  {QStringLiteral("kamae1"), QChar('E')},
        {QStringLiteral("kamae2"), QChar('E')},
    };
    // A name that is not in the table yields a default QChar, which is null; callers test for that
    // with isNull.
    return letters.value(position);
}

namespace {

// Counts code points, not UTF-16 units: a character beyond the basic plane takes two QChars, so
// size() would turn it away.
bool singleCharacter(const QString& s) { return !s.isEmpty() && s.toUcs4().size() == 1; }

}  // namespace

// Collects the characters the mark names and the group's own shapes, then compares the two lists.
// For "或V" on a drawn 玉 the named list is 或 and the own list 玉; they share nothing, so 或 is
// returned.
QStringList KvgSoundShapes(const KvgGroup& g) {
    if (g.phon.isEmpty()) return {};
    // Alternatives are split by "/"; a trailing "V" (a variant form), part
    // number or position note is no part of the shape.
    QStringList named;
    // Chopping stops at the first character from the end that is not an ASCII letter or digit, so
    // "口2" becomes 口. An alternative made of ASCII letters and digits alone ends up empty, and one
    // that still holds several characters is dropped as well.
    for (QString alt : g.phon.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        while (!alt.isEmpty() && alt.back().unicode() < 0x80 && alt.back().isLetterOrNumber()) alt.chop(1);
        if (singleCharacter(alt) && !named.contains(alt)) named << alt;
    }
    QStringList own;
    for (const QString& s : {g.element, g.original})
        if (!s.isEmpty() && !own.contains(s)) own << s;
    // One match is enough to return both own shapes, so a form and the shape it derives from are
    // credited together; other alternatives in the mark are then left out.
    for (const QString& s : own)
        if (named.contains(s)) return own;
    return named;
}

namespace {

// Walks the groups of one kanji and adds to the shared `roles`. The three sets belong to that
// kanji alone and let each shape count at most once per role in it, however often it is drawn;
// reusing a walker for a second kanji would lose counts. `kanji` and `roles` are references and
// must outlive the walker. It is filled as an aggregate, so the order of the members matters.
struct RoleWalk {
    const QString& kanji;
    const int nomer;
    QHash<QString, ElementRoles>& roles;
    QSet<QString> in, semantic, sound;

    // The kanji's own shape is left out, since a drawing may repeat it on an inner group.
    void shapes(const KvgGroup& g, QStringList& out) const {
        for (const QString& s : {g.element, g.original})
            if (!s.isEmpty() && s != kanji && !out.contains(s)) out << s;
    }
    // `nested`: the group lies inside another part (口 in 言 in 語), where
    // it plays no role in this kanji.
    void walk(const KvgGroup& g, const QString& inherited, bool nested) {
        // A group without a position takes that of the nearest group above it that has one; a
        // position of its own replaces the inherited one for itself and its children.
        const QString position = g.position.isEmpty() ? inherited : g.position;
        QStringList own;
        shapes(g, own);
        // "nelson" and "jis" marks name radicals of other dictionaries.
        const bool marked = g.radical == QLatin1String("general") || g.radical == QLatin1String("tradit");
        // A marked group counts as present even when nested. That keeps `semantic` from exceeding
        // `in`, which the share in SemanticItem relies on.
        if (!nested || marked)
            for (const QString& s : own)
                if (!in.contains(s)) {
                    in.insert(s);
                    ++roles[s].in;
                }
        if (marked)
            for (const QString& s : own) {
                // The first marked group of a shape decides its position in this kanji; later ones
                // are skipped.
                if (semantic.contains(s)) continue;
                semantic.insert(s);
                // The reference into the hash holds only until another key is inserted, so it is
                // used up before the next lookup in `roles`.
                ElementRoles& r = roles[s];
                ++r.semantic;
                if (const QChar p = KvgPositionLetter(position); !p.isNull()) ++r.positions[p];
            }
        // Sound marks count at any depth, unlike plain presence, which needs a group that is not
        // nested.
        for (const QString& s : KvgSoundShapes(g))
            if (s != kanji && !sound.contains(s)) {
                sound.insert(s);
                roles[s].sound << nomer;
            }
        // A group without an element only bundles strokes or parts, so its children still count as
        // direct parts of the kanji. Below a group with an element everything is nested.
        for (const KvgGroup& c : g.children) walk(c, position, nested || !g.element.isEmpty());
    }
};

}  // namespace

QHash<QString, ElementRoles> CountKanjiVgRoles(const QHash<char32_t, KvgGroup>& drawings,
                                               const QHash<QString, int>& nomerOf) {
    // In kanji order, so the sound lists come out sorted.
    std::vector<std::pair<int, char32_t>> order;
    for (auto it = drawings.begin(); it != drawings.end(); ++it) {
        const char32_t cp = it.key();
        // A character without a kanji number looks up as 0 and is passed over.
        if (const int n = nomerOf.value(QString::fromUcs4(&cp, 1)); n > 0) order.emplace_back(n, cp);
    }
    std::sort(order.begin(), order.end());
    QHash<QString, ElementRoles> roles;
    for (const auto& [nomer, cp] : order) {
        const QString kanji = QString::fromUcs4(&cp, 1);
        // A fresh walker for each kanji starts with empty sets, while `roles` goes on collecting
        // across all of them.
        RoleWalk w{kanji, nomer, roles, {}, {}, {}};
        // The kanji's own group is the kanji, not a part of it.
        for (const KvgGroup& c : drawings.value(cp).children) w.walk(c, QString(), false);
    }
    return roles;
}

// Counts how many kanji share each reading and lists the most frequent. With five kanji, セイ in
// four and ショウ in two, and asSemantic 3, the first reading passes the majority test (8 > 5) and 5
// >= 3, giving "Pセイ4,ショウ2"; with asSemantic 6 the same counts give "P&セイ4,ショウ2".
QString SoundItem(const QList<QStringList>& soundKanjiReadings, int asSemantic, const QStringList& ownReadings) {
    QStringList order;  // readings in order of first appearance
    QHash<QString, int> count;
    for (const QStringList& readings : soundKanjiReadings) {
        // A reading listed twice for one kanji counts once, so the number is one of kanji, not of
        // mentions.
        QSet<QString> seen;
        for (const QString& r : readings) {
            if (r.isEmpty() || seen.contains(r)) continue;
            seen.insert(r);
            if (!count.contains(r)) order << r;
            ++count[r];
        }
    }
    // The stable sort keeps the order of first appearance where both the count and the own-reading
    // test are equal.
    std::stable_sort(order.begin(), order.end(), [&](const QString& a, const QString& b) {
        if (count[a] != count[b]) return count[a] > count[b];
        return ownReadings.contains(a) && !ownReadings.contains(b);
    });
    QStringList groups;
    // The counts descend, so the first reading below two ends the list for good.
    for (const QString& r : order) {
        // A reading one kanji has is that kanji's, not the part's.
        if (count[r] < 2 || groups.size() == 3) break;
        groups << r + QString::number(count[r]);
    }
    if (groups.isEmpty()) return {};
    // It acts as the sound part when that is its usual role and most of
    // those kanji share the first reading; else it only can be one.
    const int marked = int(soundKanjiReadings.size());
    // Exactly half is not enough: 2 of 4 gives 4 > 4, hence "P&". Kanji that came with an empty
    // reading list are part of `marked` too and weigh against the majority.
    const bool acts = 2 * count[order.front()] > marked && marked >= asSemantic;
    return (acts ? QStringLiteral("P") : QStringLiteral("P&")) + groups.join(QLatin1Char(','));
}

// Splits at the three separators and drops hyphens without splitting, so "セイ;ショ-ウ*" gives セイ and
// ショウ. Empty runs between separators add nothing.
QStringList OnReadingsOfRow(const QString& onyomi) {
    QStringList list;
    QString cur;
    auto flush = [&]() {
        const QString r = cur.trimmed();
        cur.clear();
        if (!r.isEmpty()) list << r;
    };
    for (const QChar c : onyomi) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('*')) flush();
        else if (c != QLatin1Char('-')) cur += c;
    }
    // The last run may have no separator behind it and would be lost without this call.
    flush();
    return list;
}

// Finds the count and cuts from a "P" directly behind it up to the next "*", which stays. With
// glyphDigits 4, "00123U45Pセイ4*x" matches "3U45" and becomes "00123U45*x". Text without the count,
// or with something other than "P" behind it, comes back unchanged.
QString WithoutGeneratedSound(const QString& info, int glyphDigits) {
    // The class digit, "U" and the count; a name may hold digits of its own
    // ("5th calendar sign") but no "U" right after one.
    static const QRegularExpression count(QStringLiteral("[0-9]U[0-9]+"));
    // The search starts behind the glyph number, so its digits cannot be taken for the class
    // digit.
    const QRegularExpressionMatch m = count.match(info, glyphDigits);
    if (!m.hasMatch()) return info;
    const qsizetype i = m.capturedEnd();
    if (i >= info.size() || info[i] != QLatin1Char('P')) return info;
    qsizetype end = info.indexOf(QLatin1Char('*'), i);
    // Without a closing "*" the item runs to the end of the string.
    if (end < 0) end = info.size();
    return info.left(i) + info.mid(end);
}

// Text that is no JSON object gives an empty result. A value that is no array reads as an empty
// one and an entry that is no string as an empty string, so both drop out. The order of each list
// is kept, which matters because DerivedInfoItems takes only the first few.
QHash<QString, QStringList> ParseCharacterLists(const QString& json) {
    QHash<QString, QStringList> out;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isObject()) return out;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        QStringList list;
        for (const QJsonValue& v : it.value().toArray()) {
            const QString s = v.toString();
            if (!s.isEmpty() && s != it.key() && !list.contains(s)) list << s;
        }
        if (!list.isEmpty()) out.insert(it.key(), list);
    }
    return out;
}

QHash<QString, QStringList> ParseRadicalVariants(const QString& text, QStringList* errors) {
    QHash<QString, QStringList> out;
    int lineNo = 0;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // The raw line is split, not the trimmed one: trimming would remove a leading tab and hide
        // that the shape before it is missing.
        const QStringList f = raw.split(QLatin1Char('\t'));
        // value(1) gives an empty string when there is no tab, so it can be read before the number
        // of fields is checked.
        const QStringList shapes = f.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() != 2 || f[0].trimmed().isEmpty() || shapes.isEmpty()) {
            if (errors) *errors << QStringLiteral("radical variants line %1: not \"shape<tab>variants\"").arg(lineNo);
            continue;
        }
        // Lines that repeat a shape add to its list and do not replace it.
        out[f[0].trimmed()] += shapes;
    }
    return out;
}

namespace {

// A package's list (only a regular file, capped) or a built-in one.
QString readText(const QString& path) {
    return QString::fromUtf8(ReadPackageFile(path, PackageListMaxBytes).bytes);
}

}  // namespace

// Looks from the program's folder first, then from the current one, and stops at the first that
// yields data. Without an application object the program's folder is unknown, stays empty and is
// skipped.
RadicalInfoSources DefaultRadicalInfoSources() {
    RadicalInfoSources s;
    const QString programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    for (const QString& start : {programFolder, QDir::currentPath()}) {
        if (start.isEmpty() || !s.drawings.isEmpty()) continue;
        s.drawings = LoadKanjiVgElements(FindKanjiVgSvgFolder(start));
    }
    // The look-alikes alone decide whether the search goes on; the variants are read from the same
    // folder as they are.
    for (const QString& start : {programFolder, QDir::currentPath()}) {
        if (start.isEmpty() || !s.lookalikes.isEmpty()) continue;
        const QString dir = FindUpwards(start, QStringLiteral("third_party/npm/node_modules/kanji/dist/data/kanjium"));
        if (dir.isEmpty()) continue;
        s.lookalikes = ParseCharacterLists(readText(dir + QStringLiteral("/kanjium-lookalikes.json")));
        s.variants = ParseCharacterLists(readText(dir + QStringLiteral("/kanjium-variants.json")));
    }
    s.authored = ParseRadicalVariants(readText(QStringLiteral(":/data/radical-variants.txt")));
    return s;
}

// Works in two passes over the master, Kanji then Structure, and afterwards once over the code
// book, where each element's items are joined in the order "D", "P", "Q7", "V10". The report
// counts elements that got an item of a kind, not the entries inside it.
QHash<int, QString> DerivedInfoItems(db::Connection& master, const CodeBook& book, const RadicalInfoSources& sources,
                                     const QHash<int, QString>& existing, RadicalInfoItemsReport* report) {
    // Kanji numbers by character; classical numbers, layouts and On readings
    // by kanji number; the kanji the drawings show.
    QHash<QString, int> nomerOf;
    QHash<int, QSet<int>> bushuOf;
    QHash<int, QString> layoutOf;
    QHash<int, QStringList> onOf;
    QSet<int> drawn;
    {
        db::Statement st(master, QStringLiteral("Select Nomer, Uncd, Bushu, Layout, Onyomi from Kanji order by Nomer"));
        while (st.step()) {
            const int n = st.columnInt(0);
            const char32_t cp = char32_t(st.columnInt(1));
            // If two rows carry the same character, the later and so higher number replaces the
            // earlier one.
            if (cp) nomerOf.insert(QString::fromUcs4(&cp, 1), n);
            if (cp && sources.drawings.contains(cp)) drawn.insert(n);
            // The field may hold several numbers parted by "*"; text that is no number converts to
            // 0 and is dropped.
            for (const QString& b : st.columnText(2).split(QLatin1Char('*'), Qt::SkipEmptyParts))
                if (const int v = b.toInt(); v > 0) bushuOf[n].insert(v);
            layoutOf.insert(n, st.columnText(3));
            if (const QStringList on = OnReadingsOfRow(st.columnText(4)); !on.isEmpty()) onOf.insert(n, on);
        }
    }
    // Needs nomerOf complete, so it has to follow the pass over Kanji.
    const QHash<QString, ElementRoles> roles = CountKanjiVgRoles(sources.drawings, nomerOf);
    // Per shape: the kanji it stands in, those filed under its classical
    // radical, and where it stands in those.
    struct Counts {
        int in = 0;
        int semantic = 0;
        std::map<QChar, int> positions;
    };
    QHash<QString, Counts> byShape;
    {
        db::Statement st(master, QStringLiteral(
                                     "Select KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9 from Structure where Altern=0 "
                                     "order by KNomer, ID"));
        int previous = 0;
        while (st.step()) {
            const int k = st.columnInt(0);
            if (k <= 0 || k == previous) continue;  // the first main row of a kanji
            // Set before the row is judged, so a kanji whose first row is passed over is not
            // counted by a later one.
            previous = k;
            // The drawing's marks say it better than the classical radical.
            if (drawn.contains(k)) continue;
            std::vector<int> codes;
            // Empty columns are squeezed out, so slot numbers below count filled slots: codes in
            // R1 and R3 alone are slots 1 and 2 of 2.
            for (int i = 1; i <= 9; ++i)
                if (const int c = st.columnInt(i); c > 0) codes.push_back(c);
            if (codes.size() < 2) continue;  // a kanji that is one element is that element, not a part
            // A shape that fills several slots of one kanji is judged by its first slot alone, for
            // presence, radical and position alike.
            QSet<QString> counted;
            for (size_t i = 0; i < codes.size(); ++i) {
                const CodeBookEntry* e = book.byCode(codes[i]);
                if (!e) continue;
                Counts& c = byShape[e->shape];
                if (!counted.contains(e->shape)) ++c.in;
                if (e->bushu <= 0 || !bushuOf.value(k).contains(e->bushu) || counted.contains(e->shape)) {
                    counted.insert(e->shape);
                    continue;
                }
                counted.insert(e->shape);
                ++c.semantic;
                // PositionOfSlot counts slots from 1, the vector from 0.
                const QChar p = PositionOfSlot(layoutOf.value(k), int(i + 1), int(codes.size()));
                if (!p.isNull()) ++c.positions[p];
            }
        }
    }

    // Pads to four digits, so 57 becomes "0057"; a five-digit number keeps its length.
    auto picture = [](int glyph) { return QString::number(glyph).rightJustified(4, QLatin1Char('0')); };
    QHash<int, QString> out;
    for (const CodeBookEntry& e : book.entries()) {
        if (e.code <= 0 || e.code >= 6000) continue;
        QString items;
        Counts c = byShape.value(e.shape);
        const auto drawnRoles = roles.constFind(e.shape);
        if (drawnRoles != roles.constEnd()) {
            // The two tallies cover different kanji, since the Structure pass skips the drawn
            // ones, so adding them counts no kanji twice.
            c.in += drawnRoles->in;
            c.semantic += drawnRoles->semantic;
            for (const auto& [letter, n] : drawnRoles->positions) c.positions[letter] += n;
        }
        const QString d = SemanticItem(c.in, c.semantic, c.positions);
        if (!d.isEmpty()) {
            items += d;
            if (report) ++report->semantic;
        }
        if (drawnRoles != roles.constEnd()) {
            QList<QStringList> readings;
            // A kanji without On readings still adds an empty list, so it stays in the total
            // SoundItem measures the majority against.
            for (const int k : drawnRoles->sound) readings << onOf.value(k);
            // Passes the radical count of the drawings, not the merged one, because the sound
            // marks also come from the drawings alone.
            const QString p = SoundItem(readings, drawnRoles->semantic, onOf.value(nomerOf.value(e.shape)));
            if (!p.isEmpty()) {
                items += p;
                if (report) ++report->sound;
            }
        }
        // Kanji not to be confused with this one: kanji numbers of up to five digits.
        QStringList confused;
        if (e.kanji > 0)
            for (const QString& other : sources.lookalikes.value(e.shape)) {
                const int n = nomerOf.value(other);
                // The first four usable entries win, in the order of the list.
                if (n > 0 && n <= 99999 && n != e.kanji && confused.size() < 4) confused << picture(n);
            }
        if (!confused.isEmpty()) {
            items += QStringLiteral("Q7") + confused.join(QLatin1Char(','));
            if (report) ++report->relations;
        }
        // Variant forms: four-digit pictures the existing items do not show.
        QStringList forms;
        // Authored shapes come first and so take the three places before the variant kanji do.
        QStringList shapes = sources.authored.value(e.shape);
        if (e.kanji > 0) shapes += sources.variants.value(e.shape);
        const QString shown = existing.value(e.code);
        for (const QString& s : shapes) {
            QString form;
            // A shape with a kanji number is written as that number, for example "0057". Otherwise
            // the element's glyph is used with its code behind it, so glyph 812 of code 345 gives
            // "0812-345".
            if (const int n = nomerOf.value(s); n > 0 && n <= 9999) {
                form = picture(n);
            } else {
                const int code = book.decompositionCode(s);
                const CodeBookEntry* v = code ? book.byCode(code) : nullptr;
                if (v && v->glyph > 0 && v->glyph <= 9999) form = picture(v->glyph) + QLatin1Char('-') + QString::number(code);
            }
            // The first four characters are the picture in both notations, so they are what is
            // compared with the element's own picture and looked for in the existing items.
            if (form.isEmpty() || form.left(4) == picture(e.glyph) || shown.contains(form.left(4)) || forms.size() >= 3)
                continue;
            // One picture can come up both with and without a code behind it; comparing the first
            // four characters keeps it from being listed twice.
            bool again = false;
            for (const QString& f : forms) again = again || f.left(4) == form.left(4);
            if (!again) forms << form;
        }
        // A "V" right after an example number would read as its meaning:
        // it needs an item before it.
        const bool anchored = !items.isEmpty() || shown.contains(QLatin1Char('#'));
        if (!forms.isEmpty() && anchored) {
            items += QStringLiteral("V10") + forms.join(QLatin1Char(','));
            if (report) ++report->variants;
        }
        // An element without items gets no entry, so a lookup in the result yields an empty string
        // for it.
        if (!items.isEmpty()) out.insert(e.code, items);
    }
    return out;
}

}  // namespace editor
