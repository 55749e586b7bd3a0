#pragma once
// What the Kanji => Words box holds and how each click and key changes it,
// without the widget: four cells with a kanji, a kana syllable typed in
// romaji or (radical mode) up to four radicals each, the small-tsu marks
// between cells, the word length and the three position modes. The widget
// draws this state and forwards its events here; the position search reads
// state().

#include "words/WordQuery.h"

#include <QString>

#include <array>

namespace words {

class KanjiBoxModel {
public:
    KanjiBoxModel();

    const BoxState& state() const { return m_s; }
    bool isSpecified() const { return m_s.isSpecified(); }

    // Kanji --------------------------------------------------------------
    // Puts a kanji into the first cell without kanji or kana; false when all
    // four are taken. Leaves radical mode first; a first kanji in mOnly
    // switches to mTails.
    bool sendKanji(int code);
    void sendKanjiTo(int code, int cell);  // cell 1..4

    // Cell clicks (cell 1..4). A left click empties a filled cell and keeps
    // what it held; on an empty cell it brings that back (never a syllable
    // in mFree). A right click empties the cell and opens the kana input.
    void leftClick(int cell);
    void rightClick(int cell);
    // Drags the content of one cell onto another (not in mFree); what the
    // target held is kept as its last removed content.
    bool dragCell(int from, int to);

    // Small-tsu mark between cell gap and gap+1 (gap 1..3).
    void clickGap(int gap);
    bool smallTsu(int gap) const { return m_s.smallTsu[size_t(gap - 1)]; }

    // Kana input ---------------------------------------------------------
    void openInput(int cell);
    void closeInput();
    int inputCell() const { return m_inputCell; }  // 0 when closed
    const QString& inputText() const { return m_input; }
    // One typed character; false when refused. A completed syllable is
    // stored and the input moves to the next empty cell (or closes).
    bool typeKey(QChar c);
    void backspace();
    // Enter: confirms a lone "n" as ん; on an empty input it closes it.
    void enter();
    // Esc: closes an empty input; refused after a first letter.
    void escape();

    // Word length --------------------------------------------------------
    void setTailLength(int length);
    int tailLength() const { return m_s.tailLength; }
    bool lengthLabelShown() const { return m_lengthLabel; }
    // A cell past the word length shows blank in mTails, not a hyphen.
    bool cellPastLength(int cell) const;

    // Modes --------------------------------------------------------------
    void setMode(BoxMode m);
    BoxMode mode() const { return m_s.mode; }
    // mFree lays the kanji out evenly over the row: a cell's place is its
    // left edge from the row's start, -1 for a cell without one. A cell
    // emptied by a click keeps its place, so that a click there brings the
    // kanji back, until the kanji are laid out again: Free pressed, a kanji
    // put in, the box cleared or its repeated kanji dropped.
    int freePlace(int cell) const { return m_freePlace[size_t(cell - 1)]; }

    // Radical mode -------------------------------------------------------
    void switchToRadicalMode();
    void switchToNormalMode();
    bool radicalMode() const { return m_s.radicalMode; }
    // Puts a radical into the first free quarter of the selected cell
    // (cell 1 when none is selected); a full cell passes the selection on.
    // False when no cell has a free quarter.
    bool setRadical(int code);
    int selectedCell() const { return m_selected; }  // 0 none
    void selectCell(int cell);
    void moveSelection(bool left);
    // A click on quarter q (1..4) of a radical cell: removes its radical or
    // brings back the one removed from there.
    void clickQuarter(int cell, int quarter);
    bool dragRadical(int fromCell, int fromQuarter, int toCell, int toQuarter);
    int radical(int cell, int quarter) const { return m_s.radicals[size_t(cell - 1)][size_t(quarter - 1)]; }
    // The radical last taken out of that quarter (0 none).
    int removedRadical(int cell, int quarter) const { return m_oldRadicals[size_t(cell - 1)][size_t(quarter - 1)]; }
    bool radicalJustSet() const { return m_radicalJustSet; }
    void clearRadicalJustSet() { m_radicalJustSet = false; }
    // A search by the radicals takes the selection away: no cell stays framed.
    void dropSelection() {
        if (m_s.radicalMode) m_selected = 0;
    }

    void clearAll();
    // A search by kanji and kana closes the gaps of mOnly and drops repeated
    // kanji in mFree, in the box itself. True when a cell changed.
    bool closeGaps();

    // The syllable in a cell ("N" for ん), empty when none.
    const QString& kana(int cell) const { return m_s.kana[size_t(cell - 1)]; }
    int kanji(int cell) const { return m_s.kanji[size_t(cell - 1)]; }

    // Every syllable the input takes, in romaji; "N" stands for ん.
    static bool IsSyllable(const QString& s);
    static QString SyllableKana(const QString& s);  // its hiragana

private:
    bool filled(int i) const { return m_s.kanji[size_t(i)] || !m_s.kana[size_t(i)].isEmpty(); }
    void empty(int i);
    void hideMarksBeside(int i);
    void checkLength();
    void storeSyllable(const QString& s);
    void showTsuBefore();
    bool anyKanji() const;
    void layOutFree();

    BoxState m_s;
    std::array<int, 4> m_oldKanji{};
    std::array<QString, 4> m_oldKana;
    std::array<std::array<int, 4>, 4> m_oldRadicals{};
    int m_inputCell = 0;
    QString m_input;
    bool m_lengthLabel = false;
    int m_selected = 0;
    bool m_radicalJustSet = false;
    std::array<int, 4> m_freePlace{-1, -1, -1, -1};
};

}  // namespace words
