/*
 * Keeps the contents of a four-cell search box: a cell holds a kanji code (0 for none) or a
 * syllable in romaji, and in radical mode the cells hold four radicals apiece instead. Typed keys
 * gather in m_input, are checked against the syllable table, and a finished syllable goes into the
 * open cell, after which the next cell opens if it is free. Emptied contents are kept in the m_old
 * arrays, so that a later click can bring them back. Code that changes kanji has to follow with
 * checkLength, because a length is valid only for some layouts, while layOutFree recomputes the
 * places that Free mode uses.
 */
#include "words/KanjiBoxModel.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace words {

namespace {
// Romaji syllable -> hiragana, the syllables the box takes.
const QHash<QString, QString>& Syllables() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // The syllabic n is spelled with a capital N. A typed "n" may still become "na" or "nya",
        // so it matches no entry by itself, and enter() is what turns it into "N".
        const char* pairs[][2] = {
            {"a", "あ"},   {"i", "い"},   {"u", "う"},   {"e", "え"},   {"o", "お"},   {"ka", "か"},  {"ki", "き"},
            {"ku", "く"},  {"ke", "け"},  {"ko", "こ"},  {"sa", "さ"},  {"shi", "し"}, {"su", "す"},  {"se", "せ"},
            {"so", "そ"},  {"ta", "た"},  {"chi", "ち"}, {"tsu", "つ"}, {"te", "て"},  {"to", "と"},  {"na", "な"},
            {"ni", "に"},  {"nu", "ぬ"},  {"ne", "ね"},  {"no", "の"},  {"ha", "は"},  {"hi", "ひ"},  {"fu", "ふ"},
            {"he", "へ"},  {"ho", "ほ"},  {"ma", "ま"},  {"mi", "み"},  {"mu", "む"},  {"me", "め"},  {"mo", "も"},
            {"ya", "や"},  {"yu", "ゆ"},  {"yo", "よ"},  {"ra", "ら"},  {"ri", "り"},  {"ru", "る"},  {"re", "れ"},
            {"ro", "ろ"},  {"wa", "わ"},  {"wo", "を"},  {"N", "ん"},   {"ga", "が"},  {"gi", "ぎ"},  {"gu", "ぐ"},
            {"ge", "げ"},  {"go", "ご"},  {"za", "ざ"},  {"ji", "じ"},  {"zu", "ず"},  {"ze", "ぜ"},  {"zo", "ぞ"},
            {"da", "だ"},  {"de", "で"},  {"do", "ど"},  {"ba", "ば"},  {"bi", "び"},  {"bu", "ぶ"},  {"be", "べ"},
            {"bo", "ぼ"},  {"pa", "ぱ"},  {"pi", "ぴ"},  {"pu", "ぷ"},  {"pe", "ぺ"},  {"po", "ぽ"},  {"kya", "きゃ"},
            {"kyu", "きゅ"}, {"kyo", "きょ"}, {"sha", "しゃ"}, {"shu", "しゅ"}, {"sho", "しょ"}, {"cha", "ちゃ"},
            {"chu", "ちゅ"}, {"cho", "ちょ"}, {"nya", "にゃ"}, {"nyu", "にゅ"}, {"nyo", "にょ"}, {"hya", "ひゃ"},
            {"hyu", "ひゅ"}, {"hyo", "ひょ"}, {"mya", "みゃ"}, {"myu", "みゅ"}, {"myo", "みょ"}, {"rya", "りゃ"},
            {"ryu", "りゅ"}, {"ryo", "りょ"}, {"gya", "ぎゃ"}, {"gyu", "ぎゅ"}, {"gyo", "ぎょ"}, {"ja", "じゃ"},
            {"ju", "じゅ"},  {"jo", "じょ"},  {"bya", "びゃ"}, {"byu", "びゅ"}, {"byo", "びょ"}, {"pya", "ぴゃ"},
            {"pyu", "ぴゅ"}, {"pyo", "ぴょ"},
        };
        for (const auto& p : pairs) t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return table;
}

bool IsSyllablePrefix(const QString& s) {
    for (auto it = Syllables().cbegin(); it != Syllables().cend(); ++it)
        if (it.key().startsWith(s)) return true;
    return false;
}

// The bound of 128 comes before the cast because char would cut the code down: U+0161 would turn
// into 0x61 and pass for "a".
bool In(QChar c, const char* set) { return c.unicode() < 128 && std::strchr(set, char(c.unicode())) != nullptr; }
}  // namespace

bool KanjiBoxModel::IsSyllable(const QString& s) { return Syllables().contains(s); }
// An unknown spelling gives an empty string. The lookup is case-sensitive, so "N" is known and "n"
// is not.
QString KanjiBoxModel::SyllableKana(const QString& s) { return Syllables().value(s); }

KanjiBoxModel::KanjiBoxModel() = default;

bool KanjiBoxModel::anyKanji() const {
    return std::any_of(m_s.kanji.begin(), m_s.kanji.end(), [](int k) { return k != 0; });
}

// Mark k stands between cells k and k+1, counted from 0, so cell i touches marks i-1 and i. The
// first cell has no mark on its left and the last none on its right.
void KanjiBoxModel::hideMarksBeside(int i) {
    if (i > 0) m_s.smallTsu[size_t(i - 1)] = false;
    if (i < 3) m_s.smallTsu[size_t(i)] = false;
}

// A cell that is already blank returns early, so emptying it twice does not overwrite the
// remembered contents with blanks.
void KanjiBoxModel::empty(int i) {
    if (!filled(i)) return;
    // Kanji and kana are saved as a pair: a kana cell writes 0 over an older remembered kanji, so
    // leftClick, which tries the kanji first, brings back the kana.
    m_oldKanji[size_t(i)] = m_s.kanji[size_t(i)];
    m_oldKana[size_t(i)] = m_s.kana[size_t(i)];
    m_s.kanji[size_t(i)] = 0;
    m_s.kana[size_t(i)].clear();
    hideMarksBeside(i);
    checkLength();
}

// The length stays only while cells 1-3 hold a kanji and cell 4 none.
void KanjiBoxModel::checkLength() {
    // A negative length means none is set. Dropping the length leaves the mode alone, so the box
    // can stay in Tails without a length.
    if (m_s.tailLength < 0) return;
    const bool front = m_s.kanji[0] || m_s.kanji[1] || m_s.kanji[2];
    if (m_s.kanji[3] || !front) {
        m_s.tailLength = -1;
        m_lengthLabel = false;
    }
}

bool KanjiBoxModel::cellPastLength(int cell) const {
    return m_s.mode == BoxMode::Tails && m_s.tailLength > 0 && cell > m_s.tailLength;
}

// Picks the row of places by the number of kanji and hands its entries out from left to right.
// With kanji in cells 1 and 3, n is 2, so cell 1 gets 29 and cell 3 gets 80; blank cells keep -1.
// Without kanji n is 0, but then the table is never indexed.
void KanjiBoxModel::layOutFree() {
    m_freePlace = {-1, -1, -1, -1};
    if (m_s.mode != BoxMode::Free || m_s.radicalMode) return;
    static const int places[4][4] = {{57}, {29, 80}, {11, 58, 104}, {0, 38, 76, 114}};
    int n = 0;
    for (int k : m_s.kanji) n += k ? 1 : 0;
    int j = 0;
    for (int i = 0; i < 4; ++i)
        if (m_s.kanji[size_t(i)]) m_freePlace[size_t(i)] = places[n - 1][j++];
}

// Puts the kanji into the first free cell and returns false when there is none. Radical mode is
// left first, which clears the radicals.
bool KanjiBoxModel::sendKanji(int code) {
    if (m_s.radicalMode) switchToNormalMode();
    for (int i = 0; i < 4; ++i) {
        if (filled(i)) continue;
        // An input left open here would overwrite the new kanji with the next finished syllable.
        if (m_inputCell == i + 1) closeInput();
        // Only a kanji landing in the first cell turns Only into Tails; later ones respect the
        // mode then in force.
        if (i == 0 && m_s.mode == BoxMode::Only) m_s.mode = BoxMode::Tails;
        m_s.kanji[size_t(i)] = code;
        checkLength();
        layOutFree();
        return true;
    }
    return false;  // all four cells are taken
}

// Replaces whatever the cell holds without remembering it, and unlike sendKanji leaves Only mode
// as it is.
void KanjiBoxModel::sendKanjiTo(int code, int cell) {
    if (cell < 1 || cell > 4) return;
    if (m_s.radicalMode) switchToNormalMode();
    if (m_inputCell == cell) closeInput();
    m_s.kanji[size_t(cell - 1)] = code;
    m_s.kana[size_t(cell - 1)].clear();
    checkLength();
    layOutFree();
}

// Works as a toggle: a filled cell is emptied and a blank one gets its remembered contents back.
// Kana do not return in Free mode, which holds kanji only.
void KanjiBoxModel::leftClick(int cell) {
    if (cell < 1 || cell > 4 || m_s.radicalMode) return;
    const int i = cell - 1;
    if (m_inputCell == cell) closeInput();
    if (filled(i)) {
        empty(i);
        return;
    }
    if (m_oldKanji[size_t(i)]) {
        m_s.kanji[size_t(i)] = m_oldKanji[size_t(i)];
        // A kanji returning to cell 4 ends a set length.
        checkLength();
    } else if (!m_oldKana[size_t(i)].isEmpty() && m_s.mode != BoxMode::Free) {
        m_s.kana[size_t(i)] = m_oldKana[size_t(i)];
    }
}

void KanjiBoxModel::rightClick(int cell) {
    if (cell < 1 || cell > 4 || m_s.radicalMode || m_s.mode == BoxMode::Free) return;
    openInput(cell);
}

bool KanjiBoxModel::dragCell(int from, int to) {
    if (m_s.radicalMode || m_s.mode == BoxMode::Free || from < 1 || from > 4 || to < 1 || to > 4 || from == to)
        return false;
    const int a = from - 1, b = to - 1;
    if (!filled(a)) return false;
    if (m_inputCell) closeInput();
    // The replaced contents are remembered for the target cell. They can return by a click once
    // the new contents have been dragged away again, since a drag does not record the cell it
    // leaves; emptying the target by a click overwrites them.
    if (filled(b)) {
        m_oldKanji[size_t(b)] = m_s.kanji[size_t(b)];
        m_oldKana[size_t(b)] = m_s.kana[size_t(b)];
    }
    m_s.kanji[size_t(b)] = m_s.kanji[size_t(a)];
    m_s.kana[size_t(b)] = m_s.kana[size_t(a)];
    m_s.kanji[size_t(a)] = 0;
    m_s.kana[size_t(a)].clear();
    hideMarksBeside(a);
    checkLength();
    return true;
}

// Gap g lies between cells g and g+1. A mark that is on can be switched off whatever the
// neighbours hold; only switching it on has conditions.
void KanjiBoxModel::clickGap(int gap) {
    if (gap < 1 || gap > 3 || m_s.radicalMode || m_s.mode == BoxMode::Free) return;
    const int i = gap - 1, j = gap;
    bool& mark = m_s.smallTsu[size_t(i)];
    if (mark) {
        mark = false;
        return;
    }
    const QString& next = m_s.kana[size_t(j)];
    // The right cell fits if it holds a kanji or a syllable whose first letter can be doubled:
    // "ko" fits, "na" does not. In Tails mode a kanji on the left is enough, even with a blank
    // cell after it.
    const bool nextFits = m_s.kanji[size_t(j)] || (!next.isEmpty() && In(next[0], "ckpst"));
    if (filled(i) && (nextFits || (m_s.mode == BoxMode::Tails && m_s.kanji[size_t(i)]))) mark = true;
}

// The cell's contents go through empty(), so they stay recoverable if the input is closed with
// nothing typed. Opening another cell drops the letters begun in the previous one.
void KanjiBoxModel::openInput(int cell) {
    if (cell < 1 || cell > 4) return;
    empty(cell - 1);
    m_inputCell = cell;
    m_input.clear();
}

void KanjiBoxModel::closeInput() {
    m_inputCell = 0;
    m_input.clear();
}

// The mark left of the open cell: cell 3 uses index 1, the gap between cells 2 and 3. Cell 1 has
// no such gap and nothing happens.
void KanjiBoxModel::showTsuBefore() {
    if (m_inputCell >= 2) m_s.smallTsu[size_t(m_inputCell - 2)] = true;
}

// Needs an open input, as m_inputCell gives the index. The romaji spelling itself is stored, which
// clickGap relies on when it tests the first letter.
void KanjiBoxModel::storeSyllable(const QString& s) {
    const int i = m_inputCell - 1;
    m_s.kana[size_t(i)] = s;
    m_s.kanji[size_t(i)] = 0;
    m_input.clear();
    // The input moves on only into a cell that is not filled, so typing a run of syllables stops
    // before existing contents and after cell 4.
    if (i + 1 < 4 && !filled(i + 1)) m_inputCell = i + 2;
    else closeInput();
}

bool KanjiBoxModel::typeKey(QChar c) {
    if (!m_inputCell) return false;
    if (m_input.isEmpty()) {
        // A digit counts as a word length only before any letter is typed and with a kanji in the
        // box.
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            if (!anyKanji()) return false;
            setTailLength(c.digitValue());
            return true;
        }
        // No l, q, v, x: nothing the box spells starts with them.
        if (!In(c, "abcdefghijkmnoprstuwyz")) return false;
        m_input = c;
        if (IsSyllable(m_input)) storeSyllable(m_input);
        return true;
    }
    const QChar last = m_input.back();
    const int n = int(m_input.size());
    // The second letter is not added to the input: for "kka" the input stays "k", and the "a" then
    // completes "ka" behind the mark.
    if (n == 1 && c == last && In(c, "kpts")) {
        showTsuBefore();  // kk, pp, tt, ss: a small tsu before this syllable
        return false;
    }
    if (c == QLatin1Char('c') && m_input == QLatin1String("t")) {
        m_input = c;  // tch
        showTsuBefore();
        return true;
    }
    // A first sieve by the preceding letters; the table has the last word below. After "ts", "u"
    // passes and gives "tsu", while "a" is refused. After "sh", "e" is refused.
    bool ok = false;
    const QString ts = QStringLiteral("ts");
    if (c == QLatin1Char('a') || c == QLatin1Char('o')) ok = !In(last, "cf") && m_input != ts;
    else if (c == QLatin1Char('e')) ok = !In(last, "cfw") && !(n == 2 && In(m_input[0], "cst"));
    else if (c == QLatin1Char('i')) ok = !In(last, "cfw") && m_input != ts;
    else if (c == QLatin1Char('u')) ok = !In(last, "cw");
    else if (c == QLatin1Char('h')) ok = m_input == QLatin1String("c") || m_input == QLatin1String("s");
    else if (c == QLatin1Char('y')) ok = n == 1 && In(m_input[0], "bghkmnprstz");
    else if (c == QLatin1Char('s')) ok = m_input == QLatin1String("t");
    if (!ok) return false;
    const QString next = m_input + c;
    // A spelling no syllable continues ("ty", "je") is refused as well.
    if (!IsSyllablePrefix(next)) return false;
    m_input = next;
    // Storing at the first match cuts off no longer syllable: apart from "N", each spelling ends
    // at its only vowel, so none is the beginning of another.
    if (IsSyllable(m_input)) storeSyllable(m_input);
    return true;
}

// Takes back letters only; a small tsu mark already set by a doubled consonant stays.
void KanjiBoxModel::backspace() {
    if (!m_input.isEmpty()) m_input.chop(1);
}

// Any unfinished spelling other than "n" is discarded with the input.
void KanjiBoxModel::enter() {
    if (!m_inputCell) return;
    if (m_input == QLatin1String("n")) storeSyllable(QStringLiteral("N"));
    else closeInput();
}

// Only an empty input closes on Esc; a syllable begun is taken back letter
// by letter with Backspace.
void KanjiBoxModel::escape() {
    if (m_input.isEmpty()) closeInput();
}

// Sets the length of the whole word, kanji included, and empties the cells beyond it. The input is
// closed even when the length is then refused.
void KanjiBoxModel::setTailLength(int length) {
    closeInput();
    if (length < 1 || !anyKanji()) return;
    m_s.mode = BoxMode::Tails;
    m_s.tailLength = length;
    int p = 0;
    for (int i = 0; i < 4; ++i)
        if (m_s.kanji[size_t(i)]) p = i + 1;
    // p becomes the end of the kanji run that starts in cell 1, or else the cell just before the
    // last run. Kanji in cells 1 and 2 give p = 2; kanji in cells 1 and 3 give start = 3 and p =
    // 2.
    int start = p;
    while (start > 1 && m_s.kanji[size_t(start - 2)]) --start;
    if (start != 1) p = start - 1;
    const int d = length - p;
    // No room is left after the kanji, so the word has no tail: two leading kanji with length 2
    // end in Only mode.
    if (d <= 0) {
        m_s.mode = BoxMode::Only;
        m_s.tailLength = -1;
        m_lengthLabel = false;
    } else if (d == 1) {
        // With p = 1 the length is 2 and cells 3 and 4 go; with p = 2 it is 3 and only cell 4
        // goes. With p = 3 it is 4, nothing lies beyond it and the label is shown.
        if (p <= 1) empty(2);
        if (p <= 2) empty(3);
        m_lengthLabel = p == 3;
    } else if (d == 2) {
        if (p == 1) empty(3);
        m_lengthLabel = p > 1;
    } else {
        m_lengthLabel = true;
    }
    // A kanji in cell 4 withdraws the length and label just set, while the mode stays Tails.
    checkLength();
}

void KanjiBoxModel::setMode(BoxMode m) {
    if (m_s.radicalMode && m == BoxMode::Free) return;  // radicals bind fixed positions
    m_s.mode = m;
    if (m != BoxMode::Tails) {
        m_s.tailLength = -1;
        m_lengthLabel = false;
    }
    if (m == BoxMode::Free && !m_s.radicalMode) {
        closeInput();
        for (int i = 0; i < 4; ++i) {
            if (m_s.kana[size_t(i)].isEmpty()) continue;
            m_oldKana[size_t(i)] = m_s.kana[size_t(i)];
            // Clearing the remembered kanji lets a click after Free mode restore this syllable
            // rather than an older kanji.
            m_oldKanji[size_t(i)] = 0;
            m_s.kana[size_t(i)].clear();
        }
        m_s.smallTsu = {};
    }
    // Runs for the other modes too, where it resets the places to -1.
    layOutFree();
}

void KanjiBoxModel::switchToRadicalMode() {
    if (m_s.radicalMode) return;
    // Has to run before the flag changes, since clearAll clears the contents of the mode it finds.
    // It also resets m_selected, so the selection is set afterwards.
    clearAll();
    m_s.radicalMode = true;
    m_s.mode = BoxMode::Only;
    m_selected = 1;
}

void KanjiBoxModel::switchToNormalMode() {
    if (!m_s.radicalMode) return;
    clearAll();
    m_s.radicalMode = false;
    m_s.mode = BoxMode::Only;
    m_selected = 0;
}

// Fills the first free quarter of the selected cell, starting from cell 1 if none is selected.
// Returns false for code 0 or when all sixteen quarters are taken.
bool KanjiBoxModel::setRadical(int code) {
    if (code == 0) return false;
    if (!m_s.radicalMode) switchToRadicalMode();
    if (m_selected == 0) m_selected = 1;
    auto freeQuarter = [&](int cell) {
        const auto& q = m_s.radicals[size_t(cell - 1)];
        for (int k = 0; k < 4; ++k)
            if (!q[size_t(k)]) return k;
        return -1;
    };
    // A full selected cell passes the radical to the next cell with room.
    int cell = m_selected;
    // The search wraps from cell 4 to cell 1. After four steps it is back at the starting cell,
    // and a full one there means no room anywhere.
    for (int tries = 0; tries < 4 && freeQuarter(cell) < 0; ++tries) cell = cell % 4 + 1;
    const int k = freeQuarter(cell);
    if (k < 0) return false;
    m_selected = cell;
    m_s.radicals[size_t(cell - 1)][size_t(k)] = code;
    // Once a cell is full the selection passes to the next one if that has room, otherwise to
    // none. It does not wrap here; the next call starts again from cell 1.
    if (freeQuarter(cell) < 0) m_selected = (cell < 4 && freeQuarter(cell + 1) >= 0) ? cell + 1 : 0;
    m_radicalJustSet = true;
    return true;
}

void KanjiBoxModel::selectCell(int cell) {
    if (m_s.radicalMode && cell >= 1 && cell <= 4) m_selected = cell;
}

void KanjiBoxModel::moveSelection(bool left) {
    if (!m_s.radicalMode) return;
    // With nothing selected, either direction selects cell 1.
    if (m_selected == 0) m_selected = 1;
    else if (left) m_selected = m_selected == 1 ? 4 : m_selected - 1;
    else m_selected = m_selected == 4 ? 1 : m_selected + 1;
}

// Toggles a quarter between its radical and the one last remembered for it; a quarter with neither
// stays blank.
void KanjiBoxModel::clickQuarter(int cell, int quarter) {
    if (!m_s.radicalMode || cell < 1 || cell > 4 || quarter < 1 || quarter > 4) return;
    int& r = m_s.radicals[size_t(cell - 1)][size_t(quarter - 1)];
    int& old = m_oldRadicals[size_t(cell - 1)][size_t(quarter - 1)];
    if (r) {
        old = r;
        r = 0;
    } else if (old) {
        r = old;
    }
}

bool KanjiBoxModel::dragRadical(int fromCell, int fromQuarter, int toCell, int toQuarter) {
    if (!m_s.radicalMode) return false;
    for (int v : {fromCell, fromQuarter, toCell, toQuarter})
        if (v < 1 || v > 4) return false;
    if (fromCell == toCell && fromQuarter == toQuarter) return false;
    int& from = m_s.radicals[size_t(fromCell - 1)][size_t(fromQuarter - 1)];
    int& to = m_s.radicals[size_t(toCell - 1)][size_t(toQuarter - 1)];
    if (!from) return false;
    // Only the replaced radical is remembered. The source quarter keeps its older memory, as its
    // radical has moved and not been removed.
    if (to) m_oldRadicals[size_t(toCell - 1)][size_t(toQuarter - 1)] = to;
    to = from;
    from = 0;
    return true;
}

bool KanjiBoxModel::closeGaps() {
    const bool moved = RemoveEmptySpaces(m_s);
    // RemoveDoubles stands left of the || so that it runs even when gaps were already closed; the
    // other way round it would be skipped.
    const bool changed = RemoveDoubles(m_s) || moved;
    if (changed) layOutFree();
    return changed;
}

// Clears only the contents of the current mode and leaves the mode itself unchanged. What is
// removed stays available to later clicks.
void KanjiBoxModel::clearAll() {
    if (m_s.radicalMode) {
        for (int c = 0; c < 4; ++c)
            for (int q = 0; q < 4; ++q) {
                int& r = m_s.radicals[size_t(c)][size_t(q)];
                if (r) m_oldRadicals[size_t(c)][size_t(q)] = r;
                r = 0;
            }
    } else {
        closeInput();
        for (int i = 0; i < 4; ++i) empty(i);
        // empty() hides marks only beside cells that were filled, so a mark between blank cells
        // has to be cleared here.
        m_s.smallTsu = {};
        m_s.tailLength = -1;
        m_lengthLabel = false;
    }
    m_selected = 0;
    m_radicalJustSet = false;
    layOutFree();
}

}  // namespace words
