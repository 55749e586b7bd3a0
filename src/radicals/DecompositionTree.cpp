/*
 * Builds the element tree of a kanji or radical from the database and works out which rows its
 * nodes take on screen. Decompose clears the old state, reads the root's parts, lets getRadicals
 * append the nodes below it, then resets and runs the arrangement. All steps share the DR array,
 * where node 0 is the root and links between nodes are array indexes. Choosing an alternative only
 * records the choice and the folding, so a refreshing Decompose must follow it. The functions at
 * the end stand apart from the tree and find a kanji for each key radical and the glyph size to
 * draw with.
 */
#include "radicals/DecompositionTree.h"

#include "platform/db/Database.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/TextHelpers.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace radinfo {

namespace {

// Element codes that also count as a key radical (classical number -> codes).
const std::pair<int, std::array<int, 3>> kKeyExceptions[] = {
    {5, {160}},   {9, {75, 306, 613}}, {18, {117}},  {26, {78}},   {42, {18}},   {47, {438}},
    {49, {59}},   {58, {360, 367, 1041}}, {61, {1067, 58}}, {64, {209}}, {66, {54}}, {75, {540}},
    {80, {310}},  {85, {64, 223}},   {86, {387}},  {87, {765}},  {90, {810}},  {93, {325}},
    {94, {474}},  {113, {119}},      {123, {386}}, {130, {722, 3660, 1181}}, {134, {1726}},
    {135, {3664}}, {140, {3603, 3008, 3007}}, {145, {305}}, {146, {333}}, {163, {89}},
    {168, {1116}}, {170, {1175}},    {199, {646}}, {210, {922}}, {213, {1052}},
};

}  // namespace

// Gives the alternative rows of one element in Altern order, four at most, and an empty list for a
// code the table does not have. Callers pick a row by its place in this list.
std::vector<DecompositionTree::ElementRow> DecompositionTree::elementRows(db::Connection& conn, int code) {
    std::vector<ElementRow> rows;
    // The name column is Eng in the English edition and Rus in the Russian
    // one; the master database holds both.
    db::Cursor c(conn, QStringLiteral("Select * from Elements where Radical=? order by Altern"), {code});
    const bool hasRus = c.hasField(QStringLiteral("Rus")), hasEng = c.hasField(QStringLiteral("Eng"));
    // With both columns present the edition decides; with one, that one is used whatever the
    // edition. With neither, nameColumn is -1 and the names stay empty.
    const bool russianNames = hasRus && (RussianEdition || !hasEng);
    const int nameColumn = russianNames ? c.fieldIndex(QStringLiteral("Rus"))
                           : hasEng     ? c.fieldIndex(QStringLiteral("Eng"))
                                        : -1;
    const int r1 = c.fieldIndex(QStringLiteral("R1")), glyph = c.fieldIndex(QStringLiteral("Glyph")),
              decomp = c.fieldIndex(QStringLiteral("Decomp"));
    for (c.first(); !c.eof() && rows.size() < MaxAlternatives; c.next()) {
        ElementRow r;
        // R1 to R8 are read by position from R1 on, so they must stand side by side in the table.
        // The ninth slot of R stays 0.
        for (int k = 0; k < 8; ++k) r.R[size_t(k)] = c.field(r1 + k).asInteger();
        r.Glyph = c.field(glyph).asInteger();
        r.Decomp = c.field(decomp).asInteger();
        if (nameColumn >= 0) r.Name = c.field(nameColumn).asString();
        // Russian names keep a typed quote doubled: shown as the page's quote marks.
        if (russianNames) r.Name = ConvertDoubledQuotes(r.Name, false);
        rows.push_back(r);
    }
    return rows;
}

// Relies on Decompose having zeroed the four key fields, since a kanji without a row or a field of
// another form leaves them as they are.
void DecompositionTree::findBushu(db::Connection& conn, int code) {
    db::Cursor c(conn, QStringLiteral("Select Bushu from Kanji where Nomer=?"), {code});
    if (c.isEmpty()) return;
    c.first();
    const QString b = c.field(0).asString();
    if (MasterDatabase) {
        // Only the number before the first mark counts here: "85/64" gives 85, and Bushu2 stays 0.
        Bushu1 = b.section(QRegularExpression(QStringLiteral("[*/]")), 0, 0).toInt();
    } else if (b.startsWith(QLatin1Char('*'))) {
        // Older builds wrote "**" between two keys.
        const QStringList parts = b.split(QLatin1Char('*'), Qt::SkipEmptyParts);
        Bushu1 = parts.value(0).toInt();
        Bushu2 = parts.value(1).toInt();
    }
    if (BushuCode) {
        BushuGlyph1 = Bushu1 > 0 ? BushuCode(Bushu1) : 0;
        BushuGlyph2 = Bushu2 > 0 ? BushuCode(Bushu2) : 0;
    }
}

// Tries the user's name, the radical table's, the row's own and last the kanji's meaning, and
// stops at the first that is not empty. The user's name returns at once in brackets; the others
// still lose their katakana or hiragana word.
QString DecompositionTree::nodeName(int code, const ElementRow& row) const {
    if (UserName && !MasterDatabase) {
        const QString user = UserName(code);
        if (!user.isEmpty()) return QLatin1Char('(') + user + QLatin1Char(')');
    }
    QString name = TableName ? TableName(code) : QString();
    if (name.isEmpty() && !row.Name.isEmpty()) name = row.Name;
    bool fromKanji = false;  // the kanji's basic meaning stands in for a name
    if (name.isEmpty() && row.Glyph > 0 && row.Glyph < 8000 && KanjiMeaning) {
        const auto [stored, utility] = KanjiMeaning(row.Glyph);
        if (!stored.isEmpty() && utility != 55) {
            const QString meaning = ConvertDoubledQuotes(stored, false);
            qsizetype end = meaning.size();
            // The meaning is cut at whichever mark comes first: "tree*wood@x" gives "tree", and a
            // text with neither mark stays whole.
            for (QChar stop : {QLatin1Char('*'), QLatin1Char('@')}) {
                const qsizetype k = meaning.indexOf(stop);
                if (k >= 0 && k < end) end = k;
            }
            name = meaning.left(end);
            fromKanji = true;
        }
    }
    const QString trimmed = name.trimmed();
    for (const QString& prefix : {QStringLiteral("катакана "), QStringLiteral("хирагана ")})
        if (trimmed.startsWith(prefix)) return trimmed.mid(prefix.size());
    // "no katakana" gives "no". The cut is at the first space, so only the first word of a longer
    // name is left.
    if (name.endsWith(QLatin1String(" katakana")) || name.endsWith(QLatin1String(" hiragana")))
        return name.left(name.indexOf(QLatin1Char(' ')));
    // The Russian data's English stand-in is marked as the entry marks it.
    return fromKanji ? WithEnglishMark(name) : name;
}

void DecompositionTree::Decompose(db::Connection& conn, int code, bool refreshing) {
    // A new character starts with the first alternative everywhere; a refresh must keep the choice
    // just made by ChooseAlternative.
    if (!refreshing) ADConfig = {0, 1, 1, 1, 1};
    for (auto& row : ADVisible)
        for (bool& v : row) v = false;
    ADforKanji = false;
    ADCount = 0;
    m_labelWritten = false;
    for (DecRad& n : DR) {
        const bool open = n.IsOpen;
        // The folding is carried over by array index, not by element code.
        n = DecRad{};
        if (refreshing) n.IsOpen = open;
    }
    Bushu1 = BushuGlyph1 = Bushu2 = BushuGlyph2 = 0;
    Substitutes = {};
    DR[0].Code = code;

    // The character's own rows: alternatives when there are several.
    std::array<int, 9> parts{};
    // A radical without rows keeps this level, so it takes the branch below that copies its parts,
    // finds none and leaves the root without children.
    int decomp = 7;
    QString substitute;
    int rowCount = 0;
    if (IsRadicalDecomposition) {
        const auto rows = elementRows(conn, code);
        rowCount = int(rows.size());
        if (rowCount > 1) {
            ADCount = 1;
            ADforKanji = true;
            for (int j = 1; j <= rowCount; ++j) ADVisible[1][j] = true;
        }
        if (rowCount > 0) {
            // When the root has a single row, ADConfig[1] may hold the choice of an element
            // further down, so it is capped: choice 3 with one row still takes index 0.
            const auto& r = rows[size_t(std::min(ADConfig[1], rowCount) - 1)];
            parts = r.R;
            parts[8] = 0;
            decomp = r.Decomp;
            DR[0].Glyph = r.Glyph;
        }
    } else {
        // The pad's drawn cuts are its readings of the strokes (国 as 囗 and
        // the code read as 氷), no alternative decompositions.
        db::Cursor c(conn,
                     QStringLiteral("Select R1,R2,R3,R4,R5,R6,R7,R8,R9,Substitute from Structure s where KNomer=? "
                                    "and %1 order by Altern")
                         .arg(NotDrawnCutRowSql(conn, QStringLiteral("s"))),
                     {code});
        rowCount = c.recordCount();
        if (rowCount > 1) {
            ADCount = 1;
            ADforKanji = true;
            for (int j = 1; j <= std::min(rowCount, MaxAlternatives); ++j) ADVisible[1][j] = true;
        }
        if (rowCount > 0) {
            c.first();
            // The cursor stands on alternative 1, so choice 3 takes two steps; the cap keeps it
            // from running past the last row.
            for (int k = 1; k < std::min(ADConfig[1], std::min(rowCount, MaxAlternatives)); ++k) c.next();
            for (int k = 0; k < 9; ++k) parts[size_t(k)] = c.field(k).asInteger();
            substitute = c.field(9).asString();
        }
    }
    if (IsRadicalDecomposition && decomp < 4) {
        // A radical of a level below 4 becomes its own single part, so the tree shows it as one
        // element that may be unfolded further.
        DR[0].R[1] = code;
        MinRadN = 0;
    } else {
        int n = 0;
        // The first 0 ends the parts. At most indexes 1 to 9 of R are filled, so the closing 0 is
        // there even with nine parts.
        while (n < 9 && parts[size_t(n)] != 0) {
            DR[0].R[size_t(n + 1)] = parts[size_t(n)];
            ++n;
        }
        MinRadN = n;
    }
    DR[0].D = 7;
    if (!IsRadicalDecomposition) {
        findBushu(conn, code);
        // "a-b/c-d": wherever a part is a, b stands instead.
        int k = 0;
        // "12-30/45-7" gives the pairs 12 to 30 and 45 to 7. Malformed pairs are skipped without
        // using one of the four places. This must come before getRadicals, which applies the
        // pairs.
        for (const QString& pair : substitute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (k >= 4) break;
            const QStringList ab = pair.split(QLatin1Char('-'));
            bool ok1 = false, ok2 = false;
            const int a = ab.value(0).toInt(&ok1), b = ab.value(1).toInt(&ok2);
            if (ab.size() == 2 && ok1 && ok2) Substitutes[size_t(k++)] = {a, b};
        }
    }
    getRadicals(conn);
    ResetArrangement();
    ArrangeRadicals();
}

// DR serves as its own queue: b walks over the nodes while next appends their children behind it,
// which gives the breadth-first order. The work ends when b meets a node without a code or when
// all 51 places are taken.
void DecompositionTree::getRadicals(db::Connection& conn) {
    int next = 1;
    for (int b = 0; b < MaxNodes && DR[size_t(b)].Code != 0; ++b) {
        DecRad& parent = DR[size_t(b)];
        int partCount = 0;
        while (partCount < MaxParts && parent.R[size_t(partCount + 1)] != 0) ++partCount;
        // A part without table rows has level 0 and so stays a leaf, as does a level 1 node with a
        // single part.
        if (parent.D <= 0 || (parent.D == 1 && partCount == 1)) continue;
        // A node deeper than the tree may go keeps its parts unshown.
        if (parent.L + 1 >= MaxLevels) continue;
        int j = 0;
        for (int p = 1; p <= partCount; ++p) {
            if (next >= MaxNodes) return;
            int c = parent.R[size_t(p)];
            // The pairs apply at every depth and one after another, so with 1 to 2 followed by 2
            // to 3 a part 1 ends up as 3.
            for (const auto& [from, to] : Substitutes)
                if (from != 0 && c == from) c = to;
            const auto rows = elementRows(conn, c);
            const int a = next++;
            DecRad& child = DR[size_t(a)];
            const bool keepOpen = child.IsOpen;
            child = DecRad{};
            child.IsOpen = keepOpen;
            int chosen = 1;
            // Rows of marks are numbered as the nodes are made, so ADConfig[i] belongs to the i-th
            // element with alternatives, the root counted first if it has some. Once four rows are
            // taken, further elements use their first alternative and get no marks.
            if (rows.size() > 1 && ADCount < MaxAlternRows) {
                ++ADCount;
                child.Altern = ADCount;
                for (int k = 1; k <= int(rows.size()); ++k) ADVisible[ADCount][k] = true;
                chosen = std::min(ADConfig[size_t(ADCount)], int(rows.size()));
            }
            child.Code = c;
            if (!rows.empty()) {
                const ElementRow& row = rows[size_t(chosen - 1)];
                child.Glyph = row.Glyph;
                child.Name = nodeName(c, row);
                child.D = row.Decomp;
                for (int k = 0; k < 8 && row.R[size_t(k)] != 0; ++k) child.R[size_t(k + 1)] = row.R[size_t(k)];
            }
            child.L = parent.L + 1;
            child.A = b;
            parent.RN[size_t(++j)] = a;
            // The root has level 7, so it unfolds whenever it gets a part.
            if (parent.D > 3) parent.IsOpen = true;
            // Equal neighbours share one node: parts 5, 5, 5, 8 give a node with M = 3 and one
            // with M = 1. Equal parts that are not adjacent get nodes of their own.
            while (p < partCount && parent.R[size_t(p + 1)] == parent.R[size_t(p)]) {
                ++child.M;
                ++p;
            }
        }
    }
}

// Must run before each ArrangeRadicals, which takes T below 0 as a first visit and RNI as the
// place of the next child.
void DecompositionTree::ResetArrangement() {
    for (DecRad& n : DR) {
        n.T = -1;
        n.RNI = 0;
    }
}

// Walks the open nodes depth first and gives a first child the row of its parent. A root with two
// leaves puts itself and the first leaf on row 0 and the second on row 1, and MaxRadN becomes 2.
void DecompositionTree::ArrangeRadicals() {
    // Holds the root and tree levels 0 to 9, the deepest getRadicals makes.
    int stack[MaxLevels + 1];
    int top = 0;
    stack[0] = 0;
    int row = 0, last = 0;
    for (int guard = 0; guard < MaxNodes * (MaxParts + 2); ++guard) {
        DecRad& n = DR[size_t(stack[top])];
        if (n.T < 0) {
            n.T = row;
            last = row;
        }
        ++n.RNI;
        const int child = n.RNI <= MaxParts ? n.RN[size_t(n.RNI)] : 0;
        if (n.IsOpen && child > 0 && top < MaxLevels) {
            stack[++top] = child;
            continue;
        }
        if (top == 0) break;
        --top;
        // The row moves on only when leaving the node placed last. On the way back through its
        // parents row is already ahead of last, so no empty rows arise.
        if (row == last) ++row;
    }
    MaxRadN = row;
}

void DecompositionTree::ToggleNode(int n) {
    // The root is refused, so it cannot be folded by a click.
    if (n <= 0 || n >= MaxNodes || DR[size_t(n)].Code == 0) return;
    DR[size_t(n)].IsOpen = !DR[size_t(n)].IsOpen;
    ResetArrangement();
    ArrangeRadicals();
}

bool DecompositionTree::ChooseAlternative(int i, int j) {
    if (i < 1 || i > MaxAlternRows || j < 1 || j > MaxAlternatives || ADConfig[size_t(i)] == j) return false;
    ADConfig[size_t(i)] = j;
    // Everything folds but the element that changes and the nodes above it.
    std::array<bool, MaxNodes> keep{};
    // Marks the node that owns row i and climbs its parent links up to the root. When the row is
    // the root's own, no node carries its number and everything folds; the root opens again when
    // the tree is rebuilt.
    for (int n = 0; n < MaxNodes; ++n) {
        if (DR[size_t(n)].Altern != i || DR[size_t(n)].Code == 0) continue;
        for (int k = n, guard = 0; guard < MaxNodes; ++guard) {
            keep[size_t(k)] = true;
            if (k == 0) break;
            k = DR[size_t(k)].A;
        }
    }
    for (int n = 0; n < MaxNodes; ++n) DR[size_t(n)].IsOpen = keep[size_t(n)];
    return true;
}

int DecompositionTree::NodeCount() const {
    int n = 0;
    while (n < MaxNodes && DR[size_t(n)].Code != 0) ++n;
    return n;
}

QString DecompositionTree::WriteMainLabel(int lang) {
    if (!m_labelWritten) {
        for (const DecRad& n : DR)
            if (n.Code != 0 && n.T >= 0 && n.M > 1) MaxRadN += n.M - 1;
        m_labelWritten = true;
    }
    const bool rus = lang == 2, ita = lang == 3;
    const QString subject = IsRadicalDecomposition
                                ? (rus ? QStringLiteral("Радикал") : ita ? QStringLiteral("Questo radicale") : QStringLiteral("This radical"))
                                : (rus ? QStringLiteral("Иероглиф") : ita ? QStringLiteral("Questo kanji") : QStringLiteral("This kanji"));
    QString numbers = QString::number(MinRadN);
    int lastShown = MinRadN;
    // With 2 parts at the root and 4 elements shown this reads "2 - 4"; equal numbers are written
    // once. The Russian noun then follows the last number written.
    if (MinRadN < MaxRadN) {
        numbers += QStringLiteral(" - ") + QString::number(MaxRadN);
        lastShown = MaxRadN;
    }
    const QString noun = rus ? (lastShown > 4 ? QStringLiteral("  элементов") : QStringLiteral("  элемента"))
                         : ita ? QStringLiteral("  elementi")
                               : QStringLiteral("  elements");
    if (MaxRadN != 1)
        return subject
               + (rus ? QStringLiteral(" можно разбить на  ") : ita ? QStringLiteral(" può essere decomposto in  ")
                                                                    : QStringLiteral(" can be decomposed into  "))
               + numbers + noun + QLatin1Char('.');
    const int first = DR[0].RN[1];
    // One element in all: a part of level 0 or 1 is plainly single, while a higher one gets the
    // sentence that says "by default".
    if (first > 0 && DR[size_t(first)].D < 2)
        return subject + (rus ? QStringLiteral(" состоит из одного элемента.") : ita ? QStringLiteral(" contiene solo un elemento.")
                                                                                   : QStringLiteral(" contains just one element."));
    return subject
           + (rus ? QStringLiteral(" состоит из одного элемента и по умолчанию не разбивается.")
              : ita ? QStringLiteral(" contiene solo un elemento e per default non può essere decomposto.")
                    : QStringLiteral(" contains just one element and by default cannot be decomposed."));
}

bool DecompositionTree::IsKeyRadical(int code) const {
    // Zero must go first, because an absent key glyph is also 0 and the code lists are padded with
    // zeros.
    if (code == 0) return false;
    if (code == BushuGlyph1 || code == BushuGlyph2) return true;
    if (BushuVariant && ((Bushu1 > 0 && BushuVariant(Bushu1, code)) || (Bushu2 > 0 && BushuVariant(Bushu2, code))))
        return true;
    // With key 9 the codes 75, 306 and 613 count as the key radical too.
    for (const auto& [key, codes] : kKeyExceptions) {
        if (key != Bushu1 && key != Bushu2) continue;
        for (int c : codes)
            if (c == code) return true;
    }
    return false;
}

}  // namespace radinfo

namespace radinfo {

// Leaves out the root, which is the character itself, and falls back on comparing glyphs when the
// code alone does not match.
bool DecompositionTree::IsKeyNode(int n) const {
    if (n <= 0 || n >= MaxNodes) return false;
    const DecRad& d = DR[size_t(n)];
    if (IsKeyRadical(d.Code)) return true;
    if (!BushuGlyph || d.Glyph <= 0) return false;
    return (Bushu1 > 0 && BushuGlyph(Bushu1) == d.Glyph) || (Bushu2 > 0 && BushuGlyph(Bushu2) == d.Glyph);
}

}  // namespace radinfo

namespace radinfo {

// The array is indexed by the radical number itself, so place 0 is unused.
std::array<int, 215> KeyRadicalKanji(db::Connection& conn) {
    std::array<int, 215> kanji{};
    std::array<int, 215> strokes{};
    db::Cursor c(conn, QStringLiteral("Select Nomer, Bushu, Str from Kanji where Bushu like '*%' order by Nomer"));
    for (c.first(); !c.eof(); c.next()) {
        // Takes the first key only: "*85*64" counts for 85.
        const int b = c.field(1).asString().section(QLatin1Char('*'), 1, 1).toInt();
        const int n = c.field(2).asInteger();
        if (b < 1 || b > 214 || n <= 0) continue;
        // Rows come in Nomer order and only a smaller stroke count replaces the kept one, so the
        // lowest Nomer wins a tie: counts 7, 4, 4 keep the second row.
        if (kanji[size_t(b)] == 0 || n < strokes[size_t(b)]) {
            kanji[size_t(b)] = c.field(0).asInteger();
            strokes[size_t(b)] = n;
        }
    }
    return kanji;
}

}  // namespace radinfo

// Any value other than 24 or 48, the starting 0 included, counts as no kept size in
// DecompositionGlyphSize.
int KanjiDecompositionSize = 0;
int RadicalDecompositionSize = 0;

namespace radinfo {

int DecompositionGlyphSize(int chosenSize, bool radicalDecomposition, int kanjiSize, int radicalSize,
                           int radicalButtonSize, bool narrowRightPanel) {
    // The pictures come in two sizes; any other kept value counts as none.
    const auto drawn = [](int size) { return size == 24 || size == 48; };
    if (drawn(chosenSize)) return chosenSize;
    // A radical's tree ignores the button size: a kept 0 gives 24 even with buttons of 48.
    if (radicalDecomposition) return drawn(radicalSize) ? radicalSize : 24;
    if (drawn(kanjiSize)) return kanjiSize;
    // With no kept size and buttons of 24, a narrow panel gives 48 and a wide one falls through to
    // 24.
    if (radicalButtonSize == 24 && narrowRightPanel) return 48;
    return radicalButtonSize == 48 ? 48 : 24;
}

}  // namespace radinfo
