#pragma once
// The decomposition of a kanji (table Structure) or of a radical (table
// Elements) into its elements, as a tree that grows to the right: the
// nodes in breadth-first order, which of them are unfolded, the rows they
// take when arranged, the chosen alternative decompositions, the key
// radicals, and the sentence that sums the tree up. Drawing is the frame's.

#include <QString>

#include <array>
#include <functional>
#include <utility>

namespace db {
class Connection;
}

// Glyph sizes of the kanji and the radical decomposition kept in the
// settings (keys DX, DY; 0 when none). Read at start-up; at close the main
// window writes back the sizes the two frames last drew with.
extern int KanjiDecompositionSize;
extern int RadicalDecompositionSize;

namespace radinfo {

constexpr int MaxNodes = 51;       // the root and 50 more
constexpr int MaxParts = 10;
constexpr int MaxAlternRows = 4;   // elements with alternatives, the root included
constexpr int MaxAlternatives = 4;
constexpr int MaxLevels = 10;      // below the root

struct DecRad {
    int Code = 0;   // 0 ends the list
    QString Name;
    int Glyph = 0;
    std::array<int, MaxParts + 1> R{};   // parts from index 1, ended by 0
    std::array<int, MaxParts + 1> RN{};  // node of each distinct part
    int RNI = 0;
    int D = 0;       // decomposition level; 7 for the root
    bool IsOpen = false;
    int L = -1;      // tree level: -1 root, 0 its parts
    int T = -1;      // display row, -1 hidden
    int A = 0;       // parent node
    int M = 1;       // how many times the part stands in a row
    int Altern = 0;  // row of its alternative marks, 0 none
};

class DecompositionTree {
public:
    std::array<DecRad, MaxNodes> DR;
    int Bushu1 = 0, BushuGlyph1 = 0, Bushu2 = 0, BushuGlyph2 = 0;
    int MinRadN = 0, MaxRadN = 0;
    std::array<std::pair<int, int>, 4> Substitutes{};
    int ADCount = 0;
    std::array<int, MaxAlternRows + 1> ADConfig{0, 1, 1, 1, 1};
    bool ADVisible[MaxAlternRows + 1][MaxAlternatives + 1] = {};
    bool ADforKanji = false;
    bool IsRadicalDecomposition = false;
    bool RussianEdition = false;
    bool MasterDatabase = false;

    // Services: the name the radical table gives a code (empty when it has
    // no cell), a kanji's basic meaning and utility group, the element code
    // of a classical radical number.
    std::function<QString(int code)> TableName;
    // The user's own name of an element (empty when none); not shown while
    // the maintainers' master database is open.
    std::function<QString(int code)> UserName;
    std::function<std::pair<QString, int>(int kanji)> KanjiMeaning;
    std::function<int(int bushu)> BushuCode;
    // Whether an element code is a variant form of a classical radical.
    std::function<bool(int bushu, int code)> BushuVariant;
    // The glyph number a classical radical is drawn with (another code with
    // the same glyph is the same radical).
    std::function<int(int bushu)> BushuGlyph;

    // Builds the tree of kanji `code` (radical when IsRadicalDecomposition).
    // refreshing keeps the chosen alternatives and the folding. Database
    // errors reach the caller.
    void Decompose(db::Connection& conn, int code, bool refreshing);
    void ResetArrangement();
    void ArrangeRadicals();
    // A fold box clicked: node n folds or unfolds, and the rows are arranged again.
    void ToggleNode(int n);
    // An alternative mark clicked (row i, column j): false when j was chosen
    // already; else folds as it must and the caller decomposes again with
    // refreshing true.
    bool ChooseAlternative(int i, int j);
    static bool IsSmallD(int d) { return d >= 1 && d <= 3; }
    // The sentence under the header; raises MaxRadN by repeated parts (once per build).
    QString WriteMainLabel(int interfaceLanguage);
    // Whether an element code counts as the kanji's key radical.
    bool IsKeyRadical(int code) const;
    // The same for a node, its glyph included.
    bool IsKeyNode(int n) const;
    int NodeCount() const;

private:
    struct ElementRow {
        std::array<int, 9> R{};
        int Glyph = 0, Decomp = 0;
        QString Name;
    };
    std::vector<ElementRow> elementRows(db::Connection& conn, int code);
    void findBushu(db::Connection& conn, int code);
    void getRadicals(db::Connection& conn);
    QString nodeName(int code, const ElementRow& row) const;
    bool m_labelWritten = false;
};

// For each classical radical number (1-214), the kanji with that key and the
// fewest strokes: the radical written as a kanji of its own (0 when none).
// Stands in for the glyph of a classical radical the radical table does
// not name.
std::array<int, 215> KeyRadicalKanji(db::Connection& conn);

// Glyph size of a tree, 24 or 48: the size chosen with the frame's button;
// else the size kept from the last run (a radical's tree 24 without one);
// else by the radical table's buttons: 48 for 48, 48 for 24 while the right
// panel is narrower than 1.4 times the basic width, 24 otherwise.
int DecompositionGlyphSize(int chosenSize, bool radicalDecomposition, int kanjiSize, int radicalSize,
                           int radicalButtonSize, bool narrowRightPanel);

}  // namespace radinfo
