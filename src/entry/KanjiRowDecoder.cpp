/*
 * Turns the packed text columns of one kanji row into a DecodedKanji: compounds, kun readings with
 * their tags, on and name readings, translations, meanings, links and comment blocks.
 * InitialDecoding creates an empty result and lets one Decoder fill it column by column, with a
 * text position moving forward through each column. The order is compounds, kunyomi, meanings,
 * because the meanings step reads the compound slots, the number of kuns and the readings found
 * before it. In concise format the row's reduction string decides through the KeepThis functions
 * which numbered items stay, and the kept ones close up into lower slots. Malformed numbers end
 * the decoding through an exception that becomes an error flag and text in the result.
 */
#include "entry/KanjiRowDecoder.h"

#include "entry/EntryLabels.h"
#include "settings/TranscriptionSettings.h"
#include "data/CodedColumns.h"
#include "data/ProgramState.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <stdexcept>

// InitialDecoding returns its result by value and does not store it here; a caller that wants it
// kept must assign it.
DecodedKanji LastDecodedKanji;

namespace {

// Thrown from inside the column decoders and caught in InitialDecoding, so the nested helpers need
// no error returns. The message becomes ErrorText.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Character at a 0-based position; a null character past either end, so the
// lookahead of the notation never reads outside the text.


int digitAt(const QString& s, qsizetype i, const char* what) {
    // Text that ends too early gives the null character here, so a cut-off column raises the same
    // error as a wrong character.
    const QChar c = CharAt(s, i);
    if (!IsDigitChar(c)) throw DataError(what);
    return c.unicode() - '0';
}


// ---------------------------------------------------------------------------
// Concise column: numbers are one digit d, or "^" and a digit d (any
// two-digit number ending in d).

bool numberMatches(bool twoDigit, int d, int n) {
    // With d = 3 the two-digit form matches 13, 23 and so on up to 93, but neither 3 nor 103. One
    // mark can therefore keep several items.
    if (twoDigit) return n >= 10 && n <= 99 && n % 10 == d;
    return n == d;
}

// Is n among the numbers of s[from, to), bracket groups skipped?
bool listedOutsideBrackets(const QString& s, qsizetype from, qsizetype to, int n) {
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = s[i];
        // The inner loop stops on the "]" and the for loop steps past it. In "1[23]4" the numbers
        // 1 and 4 are listed, 2 and 3 are not; an unclosed group swallows the rest of the range.
        if (c == QLatin1Char('[')) {
            while (i < to && s[i] != QLatin1Char(']')) ++i;
            continue;
        }
        // Must be tested before the plain digit: otherwise the 3 of "^3" would also count as the
        // number 3. The extra step jumps over that digit when it does not match.
        if (c == QLatin1Char('^') && i + 1 < to && IsDigitChar(s[i + 1])) {
            if (numberMatches(true, s[i + 1].unicode() - '0', n)) return true;
            ++i;
            continue;
        }
        if (IsDigitChar(c) && numberMatches(false, c.unicode() - '0', n)) return true;
    }
    return false;
}

// Is n among the ordinals from `from` up to "]", "|" or the end?
bool ordinalListed(const QString& s, qsizetype from, int n) {
    for (qsizetype i = from; i < s.size(); ++i) {
        const QChar c = s[i];
        // The ordinals may sit in a bracket group or in the part after "||", so either closing
        // sign ends the list, as does the end of the text.
        if (c == QLatin1Char(']') || c == QLatin1Char('|')) break;
        if (c == QLatin1Char('^') && i + 1 < s.size() && IsDigitChar(s[i + 1])) {
            if (numberMatches(true, s[i + 1].unicode() - '0', n)) return true;
            ++i;
            continue;
        }
        if (IsDigitChar(c) && numberMatches(false, c.unicode() - '0', n)) return true;
    }
    return false;
}

// Start of the ordinals of number k's bracket group in s[from, to), -1 when
// there is none. A one-digit k never matches the digit of a "^d" (that one
// stands for a two-digit number).
qsizetype groupStart(const QString& s, qsizetype from, qsizetype to, int k) {
    // Two-digit numbers are found by their last digit, so 12 and 22 both lead to the group of
    // "^2".
    if (k > 9) {
        const QChar d = QLatin1Char(char('0' + k % 10));
        for (qsizetype i = from; i + 1 < to; ++i)
            if (s[i] == QLatin1Char('^') && s[i + 1] == d) return i + 3;  // past the "["
        return -1;
    }
    // A negative number has no digit character to search for.
    if (k < 0) return -1;
    const QChar d = QLatin1Char(char('0' + k));
    for (qsizetype i = from; i + 1 < to; ++i)
        if (s[i] == d && s[i + 1] == QLatin1Char('[') && !(i > 0 && s[i - 1] == QLatin1Char('^'))) return i + 2;
    return -1;
}

// Tells whether anything follows the first "|". For "12|" the answer is false, and the callers
// then keep everything that this missing part would have filtered.
bool hasBarBeforeLast(const QString& r) {
    const qsizetype bar = r.indexOf(QLatin1Char('|'));
    return bar >= 0 && bar < r.size() - 1;
}

}  // namespace

// The part before the first "|" lists the kuns to keep, by their ordinal in the full column,
// counted from 1. With "13[2]|1" kuns 1 and 3 stay and kun 2 goes, because the 2 stands in
// brackets and belongs to kun 3. An empty reduction or an empty first part keeps every kun.
bool KeepThisKun(const QString& r, int n) {
    if (r.isEmpty() || r.startsWith(QLatin1Char('|'))) return true;
    qsizetype end = r.indexOf(QLatin1Char('|'));
    if (end < 0) end = r.size();
    return listedOutsideBrackets(r, 0, end, n);
}

// The part between the first and the second "|" lists the meanings. "1|2^0" keeps 2 and the tens
// 10, 20 and so on, but not 1. Unlike the kun part, an empty part followed by more text, as in
// "1||3", lists nothing and so drops every number except 32, which is let through before the list
// is read.
bool KeepThisMeaning(const QString& r, int n) {
    if (r.isEmpty() || !hasBarBeforeLast(r) || n == 32) return true;
    const qsizetype start = r.indexOf(QLatin1Char('|')) + 1;
    qsizetype end = r.indexOf(QLatin1Char('|'), start);
    if (end < 0) end = r.size();
    return listedOutsideBrackets(r, start, end, n);
}

// m is the index as written in the compounds column, n the position of the compound among those of
// the same index. With "1|2[13]||2", meaning 2 keeps its first and third compound, and "N" keeps
// its second. An index without a group of its own, or one that is no number, keeps all its
// compounds.
bool KeepThisCompound(const QString& r, const QString& m, int n) {
    if (r.isEmpty() || !hasBarBeforeLast(r)) return true;
    if (m == QLatin1String("N")) {
        const qsizetype dd = r.indexOf(QLatin1String("||"));
        if (dd < 0) return true;
        return ordinalListed(r, dd + 2, n);
    }
    bool ok = false;
    const int k = m.toInt(&ok);
    if (!ok) return true;
    const qsizetype start = r.indexOf(QLatin1Char('|')) + 1;
    const qsizetype g = groupStart(r, start, r.size(), k);
    if (g < 0) return true;
    return ordinalListed(r, g, n);
}

// Filters the sub-meanings in the translation of kun k, using the bracket groups of the first
// part. With "13[2]|1", kun 3 keeps its second sub-meaning alone, while kun 1 has no group and
// keeps all of them.
bool KeepThisNumber(const QString& r, int k, int n) {
    if (r.isEmpty()) return true;
    qsizetype end = r.indexOf(QLatin1Char('|'));
    if (end < 0) end = r.size();
    const qsizetype g = groupStart(r, 0, end, k);
    if (g < 0) return true;
    return ordinalListed(r, g, n);
}

// Slots are filled from 1, and counting ends at the first empty one, so a text stored behind a gap
// is not counted. The bound is tested before the slot is read, which keeps the index at MaxKuns or
// below.
int DecodedKanji::kunCount() const {
    int n = 0;
    while (n < MaxKuns && !KunArray[n + 1].isEmpty()) ++n;
    return n;
}

// Counts like kunCount. A last meaning that meaning() has emptied in concise format therefore
// drops out of the count.
int DecodedKanji::meaningCount() const {
    int n = 0;
    while (n < MaxMeanings && !MeaningArray[n + 1].isEmpty()) ++n;
    return n;
}

// Takes a snapshot of the program's globals. ConciseFormatIsSet, WithQL, LatinNamesBox and
// MinorMeaningsBox are not filled here, so a caller has to set them on the returned object.
DecodeOptions DecodeOptions::fromProgramState() {
    DecodeOptions o;
    o.CyrillicTranscription = CurrentTranscriptionSettings.B_cyrillic();
    // The "::" is needed: inside this member function the bare name would mean the struct's own
    // field and not the global.
    o.RussianEdition = ::RussianEdition;
    o.RussianData = ::RussianData;
    o.MasterDatabaseInUse = ::MasterDatabaseInUse;
    o.MasterWordsInUse = ::MasterWordsInUse;
    o.EditorModeOn = ::EditorModeOn;
    o.EditionBuildRunning = ::EditionBuildRunning;
    o.ItalianDatabase = ::ItalianDatabase;
    return o;
}

namespace {

// Serves a single row: the dropped-kun count and the counters in d are not reset between runs. It
// holds references, so the row, the options and the result must outlive it.
class Decoder {
public:
    Decoder(const KanjiRowColumns& row, const DecodeOptions& o, DecodedKanji& d) : row(row), o(o), d(d) {}

    void run() {
        // Reset and concise column.
        d.ConciseWithoutNames = o.ConciseFormatIsSet;
        // ConciseFormat is set when the option is on and the row has a concise column. Otherwise
        // Reduction stays empty and the KeepThis functions keep everything. Names compounds
        // survive the reduction when it contains a "||" part.
        if (o.ConciseFormatIsSet && !row.Concise.isEmpty()) {
            d.ConciseFormat = true;
            d.Reduction = row.Concise;
            if (row.Concise.contains(QLatin1String("||"))) d.ConciseWithoutNames = false;
        }
        decodeCompounds();
        decodeKunyomi();
        decodeMeanings();
    }

    // Kun utility marks, padded to 32; run for every row, so a row with an
    // empty meanings column does not keep the marks of the kanji before.
    void kunUtility() {
        QString s;
        // Position k of the column belongs to kun k + 1. Leaving out the marks of dropped kuns
        // shifts the others so that they still match the slots of KunArray: with the reduction
        // "13|1", "abc" becomes "ac" and is then padded with thirty zeros.
        if (d.ConciseFormat) {
            for (qsizetype k = 0; k < row.KunUtility.size(); ++k)
                if (KeepThisKun(d.Reduction, int(k + 1))) s += row.KunUtility[k];
        } else {
            s = row.KunUtility;
        }
        while (s.size() < 32) s += QLatin1Char('0');
        d.KunUtilityString = s;
    }

private:
    const KanjiRowColumns& row;
    const DecodeOptions& o;
    DecodedKanji& d;
    QString reduction() const { return d.Reduction; }

    // ---------------------------------------------------------------- Compounds
    void decodeCompounds() {
        QString c = row.Compounds;
        // A column that starts with "=" counts as empty, and the "#" flag is then not looked at
        // either.
        if (c.startsWith(QLatin1Char('='))) c.clear();
        if (c.isEmpty()) return;
        d.AllCompoundsWithSingleMeaning = c.startsWith(QLatin1Char('#'));
        qsizetype p = d.AllCompoundsWithSingleMeaning ? 1 : 0;
        int droppedCount = 0;
        QString droppedIndex;
        int prevSlot = 0;
        int ordinal = 0;
        const qsizetype n = c.size();
        while (p < n) {
            qsizetype next = c.indexOf(QLatin1Char(','), p);
            if (next < 0) next = n;
            // An item is an index, a colon and a reference, ended by a comma. The index takes one
            // character if the colon comes second, as in "3:" or "N:", and two otherwise, as in
            // "12:".
            const int indexLen = CharAt(c, p + 1) == QLatin1Char(':') ? 1 : 2;
            const QString indexText = c.mid(p, indexLen);
            const bool names = indexText == QLatin1String("N");
            int k = 0;
            if (!names) {
                bool ok = false;
                k = indexText.toInt(&ok);
                // toInt alone would accept a sign or a leading blank, as in "+1" or " 1"; the test
                // of the first character rejects these.
                if (!ok || !IsDigitChar(indexText[0])) {
                    // A malformed item (a bare "1," the word renumbering left behind) is
                    // left out; the other compounds of the kanji stay.
                    p = next + 1;
                    continue;
                }
            }
            if (CharAt(c, p + indexLen) != QLatin1Char(':') || next <= p + indexLen + 1) {
                p = next + 1;  // an index without a reference
                continue;
            }
            bool drop = false;
            if (d.ConciseFormat) {
                // Neighbouring items with the index just dropped go too, without raising
                // droppedCount again. In "1:a,2:b,2:c,3:d" with meaning 2 dropped, the count is 1
                // and the item of meaning 3 moves to slot 3 - 1 = 2, where that meaning will stand
                // as well.
                if (!droppedIndex.isEmpty() && indexText == droppedIndex) {
                    drop = true;
                } else if (names ? d.ConciseWithoutNames : !KeepThisMeaning(reduction(), k)) {
                    drop = true;
                    droppedIndex = indexText;
                    ++droppedCount;
                }
            }
            if (!drop) {
                // Names compounds have a fixed slot above those of the meanings, so dropped
                // meanings do not shift them.
                const int slot = names ? NamesCompoundSlot : k - droppedCount;
                // Indices outside the slots of the meanings are no compounds of this kanji.
                if (slot >= 1 && slot <= NamesCompoundSlot && (names || slot < NamesCompoundSlot)) {
                    // The ordinal restarts when the slot rises and otherwise goes on counting. The
                    // items of one meaning must therefore stand together and the indices must
                    // ascend. It also counts compounds that the next test drops, because the
                    // reduction numbers them as they stand in the column.
                    if (slot > prevSlot) ordinal = 1;
                    else ++ordinal;
                    prevSlot = slot;
                    // Gets the index as written and not the slot, since the reduction knows
                    // nothing of the closing up.
                    if (KeepThisCompound(reduction(), indexText, ordinal)) {
                        QString& target = d.CompoundArray[slot];
                        if (!target.isEmpty()) target += QLatin1Char(',');
                        // The copy starts at the last character of the index: "3:abc" is kept
                        // whole, while "12:abc" is stored as "2:abc".
                        target += c.mid(p + indexLen - 1, next - (p + indexLen - 1));
                    }
                }
            }
            p = next + 1;
        }
    }

    // ---------------------------------------------------------------- Kunyomi
    int kunsDropped = 0;

    void decodeKunyomi() {
        const QString k = ConvertDoubledQuotes(row.Kunyomi, true);
        qsizetype p = 0;
        // An optional header gives visibility counts: "!3?" sets 3 visible compounds, "!3!" sets 3
        // visible kuns, and "!32" with one closing character sets 3 kuns and 2 meanings. A count
        // that is no digit ends the decoding of the row.
        if (k.startsWith(QLatin1Char('!'))) {
            const int dgt = digitAt(k, 1, "visibility count is not a digit");
            if (CharAt(k, 2) == QLatin1Char('?')) {
                d.NumberOfVisibleCompounds = dgt;
                p = 3;
            } else if (CharAt(k, 2) == QLatin1Char('!')) {
                d.NumberOfVisibleKuns = dgt;
                p = 3;
            } else {
                d.NumberOfVisibleKuns = dgt;
                d.NumberOfVisibleMeanings = digitAt(k, 2, "visibility count is not a digit");
                p = 4;
            }
        }
        if (p >= k.size()) return;
        if (CharAt(k, p) != QLatin1Char('|')) {
            // Stem header: one code per kun up to the first "*".
            QList<int> stems;  // -1 for "_"
            // One code stands for each kun: a digit, "^" and a digit for 10 to 19, or "_". The
            // header "2^1_*" gives 2, 11 and -1.
            while (p < k.size() && k[p] != QLatin1Char('*')) {
                const QChar c = k[p];
                if (c == QLatin1Char('_')) {
                    stems << -1;
                } else if (c == QLatin1Char('^')) {
                    stems << 10 + digitAt(k, p + 1, "stem length is not a digit");
                    ++p;
                } else if (IsDigitChar(c)) {
                    stems << c.unicode() - '0';
                } else {
                    throw DataError("stem header holds no stem code");
                }
                ++p;
            }
            ++p;  // the "*"
            int kunIndex = 0;
            while (p < k.size() && k[p] != QLatin1Char('|')) {
                const qsizetype before = p;
                // decodeOneKun moves p past the kun and all its tags. Kuns beyond the codes of the
                // header get 0, which sets no stem dot.
                decodeOneKun(k, p, kunIndex < stems.size() ? stems[kunIndex] : 0);
                ++kunIndex;
                if (p == before) ++p;  // always move on
            }
        }
        // Entry 0 is the first kept kun in the same quoted form as the on groups, so that "(0" in
        // a meaning can insert it. The text is cut at the first "^" or "_", but the search starts
        // at the second character, so a leading "_" stays.
        if (d.KunArray[1].size() > 0) {
            const QString& first = d.KunArray[1];
            qsizetype end = first.size();
            for (qsizetype i = 1; i < first.size(); ++i)
                if (first[i] == QLatin1Char('^') || first[i] == QLatin1Char('_')) {
                    end = i;
                    break;
                }
            d.ReadingsInCompounds[0] = QStringLiteral("(\"") + first.left(end) + QStringLiteral("\")");
        }
        if (p >= k.size()) return;
        ++p;  // the "|" that ends the kun list
        decodeOnGroups(k, p);
        decodeNameGroups(k, p);
    }

    // The letters a +, -, [, ], ~ tag counts: everything but + - . [ ] ~.
    static bool isTagLetter(QChar c) { return !IsOneOf(c, "+-.[]~"); }

    void decodeOneKun(const QString& k, qsizetype& p, int stem) {
        // The slot skips dropped kuns, the ordinal does not: the third kun after one dropped has
        // ordinal 3 and slot 2 - 1 + 1 = 2. KunsInColumn rises for dropped kuns as well, because
        // the meanings column still holds a part for each of them.
        const int slot = d.KunsInColumn - kunsDropped + 1;
        const int ordinal = d.KunsInColumn + 1;
        ++d.KunsInColumn;
        QString text = stem < 0 ? QStringLiteral("_") : QString();
        if (CharAt(k, p) == QLatin1Char(' ')) ++p;
        int copied = 0;
        while (p < k.size() && k[p] != QLatin1Char('*')) {
            const QChar c = k[p];
            // Leaves out a blank that stands directly before the closing "*".
            if (!(c == QLatin1Char(' ') && CharAt(k, p + 1) == QLatin1Char('*'))) {
                text += c;
                ++copied;
                // The dot goes in after as many characters as the stem code says: "taberu" with
                // code 2 becomes "ta.beru".
                if (stem > 0 && copied == stem) text += QLatin1Char('.');
            }
            ++p;
        }
        if (p < k.size()) ++p;  // the "*"

        // Tags follow the kun directly and are applied to the text in the order they stand. Each
        // branch must leave p behind its own tag, since the first character that is no tag sign is
        // taken as the start of the next kun.
        while (IsOneOf(CharAt(k, p), "!#$&+-/=>LQV[]^~")) {
            const QChar tag = k[p];
            const char t = char(tag.unicode());
            if (t == '=') {
                p += 2;
                const QString pattern = readToStar(k, p);
                text = applyDoublingPattern(text, pattern);
            } else if (t == '/') {
                p += 2;
                if (CharAt(k, p) == QLatin1Char(' ')) ++p;
                QString alt = readToStar(k, p);
                if (alt.endsWith(QLatin1Char(' '))) alt.chop(1);
                text += QLatin1Char('/') + alt;
            } else if (t == '&') {
                // The content of this tag is not used, but it has to be read over, or it would be
                // taken for the next kun.
                p += 2;
                readToStar(k, p);
            } else if (t == '#') {
                ++p;
                text += QLatin1Char('#') + readToStar(k, p).toLower();
            } else if (t == '>' && o.EditorModeOn) {
                // In editor mode the tag is consumed in any case and put into the text, with its
                // closing "*", during an edition build alone.
                ++p;
                const QString s = readToStar(k, p);
                if (o.EditionBuildRunning) text += QLatin1Char('>') + s + QLatin1Char('*');
            } else if (t == 'V') {
                const QChar c = CharAt(k, p + 1);
                p += 3;
                if (!c.isNull()) text += QStringLiteral("_v") + c.toLower();
            } else if (t == 'Q' || t == 'L') {
                // Several marks may share one closing "*", as in "Q1L2*". The letters already
                // turned into Cyrillic are in the search set too, so an earlier mark does not
                // shift the count of a later one.
                if (o.RussianEdition && o.CyrillicTranscription && !o.WithQL) {
                    while (CharAt(k, p) == QLatin1Char('Q') || CharAt(k, p) == QLatin1Char('L')) {
                        const bool q = k[p] == QLatin1Char('Q');
                        const int nth = digitAt(k, p + 1, "Q/L mark without its number");
                        markNthI(text, nth, q, QStringLiteral("iий"));
                        p += 2;
                    }
                    ++p;
                } else {
                    // Without the conversion the marks are read over. With WithQL they are kept
                    // behind a "*", so "Q1*" adds "*Q1" to the text.
                    const QString s = readToStar(k, p);
                    if (o.WithQL) text += QLatin1Char('*') + s;
                }
            } else if (t == '!') {
                const QChar x = CharAt(k, p + 1);
                p += 2;
                // "!**" too: the "*" after x closes the tag, not the kun list.
                readToStar(k, p);
                // Another character after the "!", or "R" outside the Russian edition, leaves the
                // text as it is; the tag has been consumed by then.
                if (x == QLatin1Char('*')) text.prepend(QLatin1Char('!'));
                else if (x == QLatin1Char('$')) text += QLatin1Char('$');
                else if (x == QLatin1Char('!')) text.prepend(QStringLiteral("!!"));
                else if (x == QLatin1Char('R') && o.RussianEdition) text.prepend(QStringLiteral("!!"));
            } else if (t == '$' || t == '^') {
                // The sign stays in front of its content. Later steps depend on it: entry 0 of the
                // compound readings is cut at "^", and kunTranslation looks for "^!1" and "^!3".
                ++p;
                text += tag + readToStar(k, p);
            } else {
                // + - [ ] ~ (and > outside the editor): insert the tag after the n-th letter.
                int n = digitAt(k, p + 1, "insertion mark without its position");
                // The position has one or two digits, and whatever follows it up to the next sign
                // is ignored.
                p += 2;
                if (IsDigitChar(CharAt(k, p))) {
                    n = n * 10 + (k[p].unicode() - '0');
                    ++p;
                }
                while (p < k.size() && !IsOneOf(k[p], "!$*+-/=LQV[]^|~")) ++p;
                if (CharAt(k, p) == QLatin1Char('*')) ++p;
                // A "+" also marks the front of the kun. This does not disturb the position,
                // because "+" is not counted as a letter: "ta.beru" with "+2*" becomes
                // "+ta.+beru".
                if (t == '+') text.prepend(QLatin1Char('+'));
                insertAfterNthLetter(text, n, tag);
            }
        }
        // Tested after all tags have been read, since p has to stand at the next kun even when
        // this one is dropped.
        if (!KeepThisKun(reduction(), ordinal)) {
            ++kunsDropped;
            return;
        }
        // Kuns beyond MaxKuns are counted but not stored.
        if (slot >= 1 && slot <= MaxKuns) d.KunArray[slot] = text;
    }

    // The characters up to the next "*", which is consumed.
    static QString readToStar(const QString& k, qsizetype& p) {
        // Without a closing "*" the rest of the text is returned and p is set to the end, also
        // when p had already run past it.
        qsizetype star = k.indexOf(QLatin1Char('*'), p);
        if (star < 0) star = k.size();
        const QString s = k.mid(p, star - p);
        p = std::min<qsizetype>(star + 1, k.size());
        return s;
    }

    // Compares the text with the pattern letter by letter and doubles a letter where the two
    // differ. The signs + - . ~ after the first position are copied without using up a pattern
    // letter, and the text is cut where the pattern ends. The text "a.bc" with the pattern "ax"
    // gives "a.bb".
    static QString applyDoublingPattern(const QString& text, const QString& pattern) {
        QString out;
        qsizetype pi = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (IsOneOf(c, "+-.~") && i > 0) {
                out += c;
                continue;
            }
            if (pi >= pattern.size()) break;
            const QChar pc = pattern[pi++].toLower();
            out += c;
            if (pc != c) out += c;
        }
        return out;
    }

    static void insertAfterNthLetter(QString& text, int n, QChar tag) {
        // Position 0 means the front of the text.
        if (n <= 0) {
            text.prepend(tag);
            return;
        }
        int letters = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!isTagLetter(text[i])) continue;
            if (++letters == n) {
                qsizetype pos = i + 1;
                // A stem dot right behind the letter stays with it, so the tag goes after the dot.
                if (CharAt(text, pos) == QLatin1Char('.')) ++pos;
                text.insert(pos, tag);
                return;
            }
        }
        text += tag;  // fewer letters than the mark counts
    }

    // The nth of the letters in `letters` (compared in lower case) becomes
    // "и" (Q) or "й" (L).
    static void markNthI(QString& text, int nth, bool q, const QString& letters) {
        // Counting starts at 1; for nth = 0, or more than there are matching letters, the text
        // stays unchanged.
        int seen = 0;
        for (QChar& c : text) {
            if (letters.contains(c.toLower())) {
                if (++seen == nth) {
                    c = q ? QChar(0x0438) : QChar(0x0439);
                    return;
                }
            }
        }
    }

    void decodeOnGroups(const QString& k, qsizetype& p) {
        // A "|" at once means that the kanji has no on readings; the name readings follow
        // directly.
        if (CharAt(k, p) == QLatin1Char('|')) {
            ++p;
            return;
        }
        qsizetype end = k.indexOf(QLatin1Char('|'), p);
        if (end < 0) end = k.size();
        const QStringList groups = k.mid(p, end - p).split(QLatin1Char('/'));
        int g = 0;
        for (const QString& group : groups) {
            // A group made up of Q/L marks is no reading group of its own but changes the one
            // before it, so g does not advance.
            if (isQLCode(group)) {
                if (g >= 1 && o.RussianData) {
                    for (qsizetype i = 0; i + 1 < group.size(); i += 2)
                        markNthI(d.ReadingsInCompounds[g], group[i + 1].unicode() - '0',
                                 group[i] == QLatin1Char('Q'), QStringLiteral("i"));
                }
                continue;
            }
            if (++g > MaxOnReadingGroups) break;
            QString t = group.toLower();
            // The ",+" pairs are hidden behind a placeholder, or the next replacement would split
            // them as plain commas. "KA,KE,+KO" ends up as ("ka", "ke",+"ko") with its brackets
            // and quotes.
            t.replace(QLatin1String(",+"), QLatin1String("\u0001"));
            t.replace(QLatin1String(","), QLatin1String("\", \""));
            t.replace(QLatin1String("\u0001"), QLatin1String("\",+\""));
            d.ReadingsInCompounds[g] = QStringLiteral("(\"") + t + QStringLiteral("\")");
        }
        p = std::min<qsizetype>(end + 1, k.size());
    }

    static bool isQLCode(const QString& s) {
        // Every pair must be Q or L with a digit. An empty group does not qualify and so takes a
        // group number like a reading.
        if (s.isEmpty() || s.size() % 2) return false;
        for (qsizetype i = 0; i < s.size(); i += 2)
            if (!(s[i] == QLatin1Char('Q') || s[i] == QLatin1Char('L')) || !IsDigitChar(s[i + 1])) return false;
        return true;
    }

    void decodeNameGroups(const QString& k, qsizetype p) {
        int g = 1;
        const qsizetype n = k.size();
        while (p < n) {
            // The "-$" ends the name readings. Before it, "|" opens the next group and "$"
            // separates readings: "a$b|c" puts two readings, joined by a comma, into group 1 and
            // one into group 2.
            if (k[p] == QLatin1Char('-') && CharAt(k, p + 1) == QLatin1Char('$')) break;
            if (k[p] == QLatin1Char('|')) {
                ++g;
                ++p;
                if (g > MaxNameReadingGroups) break;
                continue;
            }
            if (k[p] == QLatin1Char('$')) {
                ++p;
                continue;
            }
            qsizetype e = p;
            while (e < n && k[e] != QLatin1Char('$') && k[e] != QLatin1Char('|')) ++e;
            const QString reading = k.mid(p, e - p);
            p = e < n && k[e] == QLatin1Char('$') ? e + 1 : e;
            QString& target = d.ReadingsInNames[g];
            if (!target.isEmpty()) target += QLatin1Char(',');
            target += TranscribeReading(reading, 0);
            // The marks stand behind the "$" of their reading. They are stepped over even when the
            // data is not Russian, or they would be read as the start of the next reading.
            while (CharAt(k, p) == QLatin1Char('Q') || CharAt(k, p) == QLatin1Char('L')) {
                const bool q = k[p] == QLatin1Char('Q');
                const int nth = digitAt(k, p + 1, "Q/L mark without its number");
                if (o.RussianData) markNthI(target, nth, q, QStringLiteral("ий"));
                p += 2;
            }
        }
    }

    // ---------------------------------------------------------------- Meanings
    static bool commentBlockAt(const QString& m, qsizetype p) {
        // At least five characters must follow the "{=": "{=1abc}" is a comment block, "{=1ab}" is
        // ordinary text.
        return CharAt(m, p) == QLatin1Char('{') && CharAt(m, p + 1) == QLatin1Char('=') && m.size() - (p + 2) >= 5;
    }

    void decodeMeanings() {
        QString m;
        if (o.MasterDatabaseInUse) {
            m = row.MeaningsColumn;
        } else {
            m = ConvertDoubledQuotes(row.MeaningsColumn, false);
            // The exception of the helper is turned into a DataError, because InitialDecoding
            // catches no other type.
            try {
                m = CapitalizeAtPositions(m, row.UC);
            } catch (const std::invalid_argument&) {
                throw DataError("UC holds no number");
            }
        }
        if (m.isEmpty() && o.MasterWordsInUse) m = row.Meanings;
        if (o.RussianEdition && !o.MasterDatabaseInUse && !row.Yo.isEmpty()) {
            try {
                m = RestoreYoAtPositions(m, row.Yo);
            } catch (const std::invalid_argument&) {
                throw DataError("Yo holds no number");
            }
        }
        if (m.isEmpty()) return;

        qsizetype p = 0;
        while (p < m.size() && m[p] == QLatin1Char(' ')) ++p;
        const qsizetype firstMark = p;
        int part = 0;
        int kunSlot = 0;
        int meaningSlot = 0;
        int meaningOrdinal = 0;
        const qsizetype n = m.size();
        while (p < n) {
            // The first comment block ends the list of parts; the second loop takes over from
            // there.
            if (commentBlockAt(m, p)) break;
            const QChar c = m[p];
            // A link is its sign, five characters and, if one follows, a further digit. It goes
            // into the first free slot of its kind, is left out when all are taken, and does not
            // count as a part. With fewer than five characters behind it the sign is ordinary
            // text.
            if ((c == QLatin1Char('*') || c == QLatin1Char('$') || c == QLatin1Char('^')) && n - p - 1 >= 5) {
                QString target = m.mid(p + 1, 5);
                p += 6;
                if (IsDigitChar(CharAt(m, p))) target += m[p++];
                auto& links = c == QLatin1Char('*') ? d.SilverLinks : c == QLatin1Char('$') ? d.BigBlueLinks : d.BlueLinks;
                for (int i = 1; i <= MaxLinksPerKind; ++i)
                    if (links[i].isEmpty()) {
                        links[i] = target;
                        break;
                    }
                skipSeparator(m, p);
                continue;
            }
            // One part: to "|", "/", a "*" after its first character, or a comment block.
            qsizetype e = p;
            while (e < n) {
                const QChar x = m[e];
                if (x == QLatin1Char('|') || x == QLatin1Char('/')) break;
                // A "*" behind the first character ends the part, so that a link right after a
                // text is seen by the next round. At the first character it must not, or the loop
                // would stand still.
                if (x == QLatin1Char('*') && e > p) break;
                if (commentBlockAt(m, e)) break;
                ++e;
            }
            const QString text = m.mid(p, e - p);
            ++part;
            // The first parts belong to the kuns of the column, one each, dropped kuns included.
            // With three kuns, "a/b/c|d/e" gives three translations and the meanings 1 and 2.
            if (part <= d.KunsInColumn) {
                kunTranslation(text, part, kunSlot);
            } else {
                ++meaningOrdinal;
                const bool last = e >= n || commentBlockAt(m, e);
                // A mark that opens the column or directly follows "/" or "|" takes no blank.
                const bool bare = p == firstMark || (p > 0 && IsOneOf(m[p - 1], "/|"));
                meaning(text, bare, meaningOrdinal, meaningSlot, last);
            }
            p = e;
            skipSeparator(m, p);
        }
        // Comment blocks.
        while (p < n) {
            if (!commentBlockAt(m, p)) {
                ++p;
                continue;
            }
            // The digit selects the block and several blocks with the same digit are joined:
            // "{=2note}" adds "note" to block 2. Other digits are skipped, and a block without "}"
            // runs to the end.
            const QChar digit = CharAt(m, p + 2);
            qsizetype close = m.indexOf(QLatin1Char('}'), p + 3);
            if (close < 0) close = n;
            const int b = IsDigitChar(digit) ? digit.unicode() - '0' : 0;
            if (b >= 1 && b <= MaxCommentBlocks) d.CommentBlockArray[b] += m.mid(p + 3, close - (p + 3));
            p = close + 1;
        }
        conciseBasicMeaning();
    }

    static void skipSeparator(const QString& m, qsizetype& p) {
        // Takes a single separator, so "//" leaves an empty part between the two. That part still
        // counts, which keeps the translations in step with their kuns.
        if (CharAt(m, p) == QLatin1Char('/') || CharAt(m, p) == QLatin1Char('|')) {
            ++p;
            if (CharAt(m, p) == QLatin1Char(' ')) ++p;
        }
    }

    // Stop characters of a skipped sub-meaning.
    static bool subMeaningStop(QChar c) { return IsOneOf(c, "&/{|"); }

    void kunTranslation(const QString& s, int kunOrdinal, int& slot) {
        QString out;
        int subMeaning = 0;
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = s[i];
            const QChar next = CharAt(s, i + 1);
            if (c == QLatin1Char(',') &&
                (next == QLatin1Char('=') || (next == QLatin1Char('+') && CharAt(s, i + 2) == QLatin1Char('=')))) {
                // Leaves out the run that starts at ",=" or ",+=", its comma included, up to the
                // next stop sign. "tree,=abc,wood" becomes "tree, wood".
                if (!(o.LatinNamesBox && !d.ConciseFormat)) {
                    qsizetype j = i + (next == QLatin1Char('=') ? 2 : 3);
                    while (j < n && !IsOneOf(s[j], "&(*+,/;@{|")) ++j;
                    i = j;
                    continue;
                }
            }
            // Each "&" that does not follow another one starts a new sub-meaning. In "a&b&&c&d" b
            // is number 1, c number 2 and d number 3.
            if (c == QLatin1Char('&') && CharAt(s, i - 1) != QLatin1Char('&')) {
                ++subMeaning;
                if (!KeepThisNumber(reduction(), kunOrdinal, subMeaning)) {
                    qsizetype j = i + 2;
                    while (j < n && !subMeaningStop(s[j])) ++j;
                    // A "+" that closes the skipped text is kept unless another sub-meaning
                    // follows. "a&b&c+" without its second sub-meaning becomes "a&b+".
                    if ((j >= n || s[j] != QLatin1Char('&')) && j - 1 > i && s[j - 1] == QLatin1Char('+'))
                        out += QLatin1Char('+');
                    i = std::min(j, n);
                    continue;
                }
                out += c;
                ++i;
                continue;
            }
            if (c == QLatin1Char('&')) {  // second "&" of "&&": a minor meaning
                if (o.MinorMeaningsBox) {
                    out += c;
                    ++i;
                    continue;
                }
                qsizetype j = i + 1;
                while (j < n && !subMeaningStop(s[j])) ++j;
                if (j - 1 > i && s[j - 1] == QLatin1Char('+')) out += QLatin1Char('+');
                i = j;
                continue;
            }
            if (c == QLatin1Char('@') && IsDigitChar(next)) {
                out += StyleMarkLabel(next);
                i += 2;
                continue;
            }
            if (c == QLatin1Char('(') && i != n - 1 && !out.isEmpty() && !IsOneOf(out.back(), " &+") &&
                next != QLatin1Char('!'))
                out += QLatin1Char(' ');
            out += c;
            // Puts in the blanks that the column leaves out after these signs, except before
            // another sign or an existing blank.
            if (IsOneOf(c, "#),.;") && i != n - 1 && !IsOneOf(next, " #&'),./;]|")) {
                bool blank = true;
                // Numbers such as "1,5" or "2.5" stay together.
                if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && IsDigitChar(CharAt(s, i - 1)) && IsDigitChar(next))
                    blank = false;
                // No blank after a bracket whose "!" stands one or two characters before its last,
                // as in "(!x)" or "(!xy)".
                if (c == QLatin1Char(')') && (CharAt(s, i - 2) == QLatin1Char('!') || CharAt(s, i - 3) == QLatin1Char('!')))
                    blank = false;
                // Keeps the abbreviations "e.g." and "н.э." in one piece.
                if (c == QLatin1Char('.') && (CharAt(s, i - 1) == QChar(0x043D) || CharAt(s, i - 1) == QLatin1Char('e')) &&
                    (next == QLatin1Char('g') || next == QChar(0x044D)))
                    blank = false;
                // A "#" that opens the text or follows "&", "+" or "[" stays attached to the word
                // behind it.
                if (c == QLatin1Char('#') &&
                    (out == QLatin1String("#") || IsOneOf(CharAt(s, i - 1), "&+[")))
                    blank = false;
                if (blank) out += QLatin1Char(' ');
            }
            ++i;
        }
        if (!KeepThisKun(reduction(), kunOrdinal)) return;
        // Rises for kept kuns alone, by the same test as in decodeOneKun, so a translation and its
        // kun share a slot number.
        ++slot;
        if (slot > MaxKuns) return;
        if (o.ItalianDatabase) {
            QString& kun = d.KunArray[slot];
            // Needs the finished kun text with its "^" tag. The mark moves to the translation as a
            // "+", and every "!" is removed from the kun, also one at its front.
            if (kun.contains(QLatin1String("^!1")) || kun.contains(QLatin1String("^!3"))) {
                out += QLatin1Char('+');
                kun.remove(QLatin1Char('!'));
            }
        }
        d.KunTranslationArray[slot] = out;
    }

    void meaning(const QString& s, bool atPartStart, int ordinal, int& slot, bool last) {
        QString out;
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n) {
            QChar c = s[i];
            const QChar next = CharAt(s, i + 1);
            // "(" and a digit insert that reading group, which brings its own brackets and quotes.
            // The character after the digit is not copied but still governs the spacing: with
            // group 1 as ("ka"), "(1)tree" becomes ("ka") tree.
            if (c == QLatin1Char('(') && IsDigitChar(next) && i + 2 < n) {
                out += d.ReadingsInCompounds[next.unicode() - '0'];
                i += 2;
                c = s[i];
            } else {
                if (c == QLatin1Char('(') && i != n - 1 && !out.isEmpty() && out.back() != QLatin1Char(' '))
                    out += QLatin1Char(' ');
                out += c;
            }
            const QChar after = CharAt(s, i + 1);
            if (IsOneOf(c, "#),.;") && i != n - 1 && !IsOneOf(after, " #)+,./;|") &&
                !(c == QLatin1Char('#') && after == QLatin1Char('(')) &&
                !(IsOneOf(c, ",.") && IsDigitChar(CharAt(s, i - 1)) && IsDigitChar(after)) && !(i == 0 && atPartStart))
                out += QLatin1Char(' ');
            if (c == QLatin1Char(';') && i != n - 1) out += QLatin1Char(' ');
            ++i;
        }
        const int s1 = slot + 1;
        // Empties the last meaning when its slot holds a single compound ending in "&" or "*" and
        // the next slot has none. This is why the compounds have to be decoded first.
        if (d.ConciseFormat && last && s1 <= MaxMeanings) {
            const QString& comp = d.CompoundArray[s1];
            const QString nextComp = s1 + 1 <= MaxMeanings ? d.CompoundArray[s1 + 1] : QString();
            if (!comp.isEmpty() && !comp.contains(QLatin1Char(',')) && nextComp.isEmpty() &&
                (comp.endsWith(QLatin1Char('&')) || comp.endsWith(QLatin1Char('*'))))
                out.clear();
        }
        // The slot moves on for kept meanings alone, while the ordinal goes on counting all of
        // them as the reduction does.
        if (!KeepThisMeaning(reduction(), ordinal)) return;
        slot = s1;
        if (slot <= MaxMeanings) d.MeaningArray[slot] = out;
    }

    void conciseBasicMeaning() {
        if (!d.ConciseFormat) return;
        // A kun list of just "0" matches no kun, since ordinals start at 1. If the sole meaning
        // left is then the mark "@6", the kanji's basic meaning takes its place, in the Russian
        // edition from its own column with the capitals restored.
        if (d.Reduction.startsWith(QLatin1Char('0')) && d.MeaningArray[1] == QLatin1String("@6") &&
            d.MeaningArray[2].isEmpty()) {
            if (o.RussianEdition && !o.MasterDatabaseInUse) {
                try {
                    d.MeaningArray[1] = CapitalizeAtPositions(ConvertDoubledQuotes(row.RusNick, false), row.UCN);
                } catch (const std::invalid_argument&) {
                    throw DataError("UCN holds no number");
                }
            } else {
                d.MeaningArray[1] = row.Nick;
            }
        }
        // Comes after the kun header has been read, so the header's counts do not survive here in
        // concise format.
        d.NumberOfVisibleKuns = d.NumberOfVisibleMeanings = d.NumberOfVisibleCompounds = d.VisibleMeaningsBorder = 100;
    }
};

}  // namespace

DecodedKanji InitialDecoding(const KanjiRowColumns& row, const DecodeOptions& options) {
    // A new object for each call, so nothing of an earlier kanji can remain in it.
    DecodedKanji d;
    Decoder decoder(row, options, d);
    try {
        decoder.run();
    } catch (const DataError& e) {
        // What was decoded before the error stays in the result: a fault in the kunyomi column
        // leaves the compounds filled and the meanings empty.
        d.DataError = true;
        d.ErrorText = QString::fromUtf8(e.what());
    }
    // Stands outside the try block so that the marks are set after a failed run too.
    decoder.kunUtility();
    return d;
}
