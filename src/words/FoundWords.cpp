#include "words/FoundWords.h"

#include "data/KanjiArrays.h"
#include "words/ForChunks.h"

#include <algorithm>
#include <unordered_set>

namespace words {

namespace {
const QString kSeparators = QStringLiteral("()*,-;");

bool IsPatternLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('\'') || c == QLatin1Char(':');
}

// Runs of pattern letters ("''" counts once).
QStringList LetterRuns(const QString& p) {
    QStringList runs;
    QString cur;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (IsPatternLetter(c)) {
            cur += c;
            if (c == QLatin1Char('\'') && i + 1 < p.size() && p[i + 1] == QLatin1Char('\'')) ++i;
        } else if (!cur.isEmpty()) {
            runs << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty()) runs << cur;
    return runs;
}

QStringList ReadingVariants(const QString& ss) {
    QStringList out;
    int i = 0;
    while (i < ss.size() && kSeparators.contains(ss[i])) ++i;
    while (i < ss.size() && out.size() < 10) {
        int j = i;
        while (j < ss.size() && ss[j] != QLatin1Char('*')) ++j;
        out << ss.mid(i, j - i);
        while (j < ss.size() && ss[j] == QLatin1Char('*')) ++j;
        if (j >= ss.size() || ss[j] == QLatin1Char('(')) break;
        i = j;
    }
    return out;
}

QChar Latin(QChar c) {
    static const QString cyr = QStringLiteral("аиуэохсe");
    static const QString lat = QStringLiteral("aiueohse");
    const int k = cyr.indexOf(c);
    return k >= 0 ? lat[k] : c;
}
}  // namespace

bool IsWordFragment(const QString& ss, const QStringList& patterns) {
    if (!ss.contains(QStringLiteral("*(*")) || patterns.isEmpty()) return false;
    const QString& p1 = patterns.front();
    const bool start = p1.startsWith(QStringLiteral("%*")), end = p1.endsWith(QStringLiteral("*%"));
    if (!start && !end) return true;
    const QStringList variants = ReadingVariants(ss);
    for (const QString& p : patterns) {
        if (p.isEmpty()) break;
        const QStringList runs = LetterRuns(p);
        if (runs.isEmpty()) continue;
        const QString& first = runs.front();
        const QString& last = runs.back();
        const int fp = p.indexOf(first);
        const bool inner = fp >= 0 && fp + first.size() + 1 < p.size() && p[fp + first.size()] == QLatin1Char('%') &&
                           p[fp + first.size() + 1].isLetter();
        for (const QString& v : variants) {
            bool fits = false;
            if (start && end && !inner) fits = v == first;
            else if (start && !end) fits = v.startsWith(first);
            else if (end && !start) fits = v.endsWith(last);
            else fits = v.startsWith(first) && v.endsWith(last);
            if (fits) return false;
        }
    }
    return true;
}

bool CorrectDotH(const QString& s, const QString& typed, bool kanaReading) {
    if (kanaReading || !typed.startsWith(QLatin1Char('.'))) return true;
    int d = 0;
    while (d < typed.size() && typed[d] == QLatin1Char('.')) ++d;
    const QString r = typed.mid(d);
    if (r.size() < 2) return true;
    const QChar c0 = Latin(r[0] == QChar(0x0445) ? QLatin1Char('h') : (r[0] == QChar(0x0441) ? QLatin1Char('s') : r[0]));
    const QChar c1 = Latin(r[1]);
    const bool isH = c0 == QLatin1Char('h') && QStringLiteral("aieo").contains(c1);
    const bool isS = c0 == QLatin1Char('s') && c1 == QLatin1Char('u');
    if (!isH && !isS) return true;
    for (int k = 0; k + 1 < s.size(); ++k) {
        if (s[k] != c0 || s[k + 1] != c1) continue;
        bool ok = false;
        if (r.size() == 2) {
            ok = k + 2 >= s.size() || s[k + 2] == QLatin1Char('*') || s[k + 2] == QLatin1Char('-') ||
                 s[k + 2] == QLatin1Char(' ');
        } else if (r[2] == QLatin1Char('.')) {
            ok = true;
        } else {
            ok = k + 2 < s.size() && Latin(r[2]) == s[k + 2];
        }
        if (!ok) continue;
        if (k == 0 && !typed.contains(s)) return s == QStringLiteral("hi");
        if (s[k] == QLatin1Char('h') && k > 0 && (s[k - 1] == QLatin1Char('c') || s[k - 1] == QLatin1Char('s')))
            return false;
        if (s[k] == QLatin1Char('s') && k > 0 && s[k - 1] == QLatin1Char('t')) return false;
        return true;
    }
    return true;
}

namespace {
bool CharFits(QChar part, QChar pat) {
    if (part == pat) return true;
    if (part == QLatin1Char('d') && pat == QLatin1Char('z')) return true;
    return part == QLatin1Char(':') && QStringLiteral("aeiou").contains(pat);
}
int FindFit(const QString& part, const QString& piece, int from) {
    for (int i = from; i + piece.size() <= part.size(); ++i) {
        bool ok = true;
        for (int j = 0; j < piece.size() && ok; ++j) ok = CharFits(part[i + j], piece[j]);
        if (ok) return i;
    }
    return -1;
}
bool PieceStartsAt(const QString& part, const QString& piece, int at) {
    return FindFit(part.mid(at, piece.size()), piece, 0) == 0;
}
}  // namespace

bool DotsFitSingleWord(const QString& ss, const QStringList& patterns) {
    if (ss.isEmpty() || patterns.isEmpty()) return true;
    const QString& p1 = patterns.front();
    bool dotted = false;
    auto isL = [](QChar c) { return c == QLatin1Char(':') || (c >= QLatin1Char('a') && c <= QLatin1Char('z')); };
    for (int i = 1; i + 1 < p1.size(); ++i)
        if (p1[i] == QLatin1Char('%') && isL(p1[i - 1]) && isL(p1[i + 1])) dotted = true;
    if (!dotted) return true;
    QStringList parts;
    int i = 0;
    while (i < ss.size() && parts.size() < 50) {
        int j = i;
        while (j < ss.size() && ss[j] != QLatin1Char('*')) ++j;
        parts << ss.mid(i, j - i);
        ++j;
        while (j < ss.size() && kSeparators.contains(ss[j])) ++j;
        i = j;
    }
    for (const QString& p : patterns) {
        if (p.isEmpty()) break;
        QString core = p;
        if (core.startsWith(QStringLiteral("%*"))) core = core.mid(2);
        if (core.endsWith(QStringLiteral("*%"))) core.chop(2);
        core.remove(QLatin1Char('*'));
        core.replace(QStringLiteral("''"), QStringLiteral("'"));
        const bool openStart = core.startsWith(QLatin1Char('%')), openEnd = core.endsWith(QLatin1Char('%'));
        const QStringList pieces = core.split(QLatin1Char('%'), Qt::SkipEmptyParts);
        if (pieces.isEmpty()) continue;
        for (const QString& part : parts) {
            int pos = 0;
            bool ok = true;
            for (int k = 0; k < pieces.size() && ok; ++k) {
                if (k == 0 && !openStart) {
                    ok = PieceStartsAt(part, pieces[0], 0);
                    pos = pieces[0].size();
                    continue;
                }
                const int at = FindFit(part, pieces[k], pos);
                ok = at >= 0;
                pos = at + pieces[k].size();
            }
            if (ok && !openEnd) ok = part.size() >= pieces.back().size() &&
                                     PieceStartsAt(part, pieces.back(), part.size() - pieces.back().size()) &&
                                     pos <= part.size();
            if (ok) return true;
        }
    }
    return false;
}

bool MeaningIsReference(const QString& meaning) {
    QString t = meaning + QStringLiteral("   ");
    if (QStringLiteral("!$@").contains(t[0])) t = t.mid(1);
    if (t[0] == QLatin1Char('^') && (t[1] == QLatin1Char('0') || t[1] == QLatin1Char('^'))) return true;
    for (int i = 0; i + 1 < meaning.size(); ++i) {
        if (meaning[i] == QLatin1Char('&')) return false;
        if (meaning[i] == QLatin1Char('^')) return QStringLiteral("#5@^t").contains(meaning[i + 1]);
    }
    return false;
}

int ReadingRank(const QString& r, const QString& meaning, const QStringList& patterns, const QString& typed,
                const QString& trueReading) {
    // Words of the stored reading; those after "*(" are fragment words.
    struct W { QString text; bool fragment; bool starStar; };
    std::vector<W> words;
    bool fragment = false;
    QString cur;
    auto isLetter = [](QChar c) { return c.isLetter() || c == QLatin1Char(':') || c == QLatin1Char('\''); };
    for (int i = 0; i <= r.size(); ++i) {
        const QChar c = i < r.size() ? r[i] : QChar();
        if (i < r.size() && isLetter(c)) {
            cur += c;
            continue;
        }
        if (!cur.isEmpty()) {
            words.push_back({cur, fragment, r.mid(i, 2) == QStringLiteral("**")});
            cur.clear();
        }
        if (c == QLatin1Char('*') && (r.mid(i + 1, 1) == QStringLiteral("(") || r.mid(i + 1, 2) == QStringLiteral("*(")))
            fragment = true;
    }
    const bool dotted = typed.contains(QLatin1Char('.'));
    int n = 0;
    for (const QString& p : patterns) {
        if (p.isEmpty() || n++ >= 15) break;
        const bool openStart = !(p.size() > 1 && p[1] == QLatin1Char('*'));
        const bool openEnd = !(p.size() > 1 && p[p.size() - 2] == QLatin1Char('*'));
        QString core = p;
        core.replace(QStringLiteral("''"), QStringLiteral("'"));
        if (core.startsWith(QStringLiteral("%*"))) core = core.mid(2);
        else if (core.startsWith(QLatin1Char('%'))) core = core.mid(1);
        if (core.endsWith(QStringLiteral("*%"))) core.chop(2);
        else if (core.endsWith(QLatin1Char('%'))) core.chop(1);
        const int f = core.indexOf(QLatin1Char('%')), l = core.lastIndexOf(QLatin1Char('%'));
        const bool inner = f >= 0;
        const QString head = inner ? core.left(f) : QString(), tail = inner ? core.mid(l + 1) : QString();
        core.remove(QLatin1Char('%'));
        int jw = 1, kw = 1;
        for (const W& w : words) {
            const bool exact = w.text == core;
            const bool match = exact || (openStart && (w.text.endsWith(core) || (inner && w.text.endsWith(tail)))) ||
                               (openEnd && (w.text.startsWith(core) || (inner && w.text.startsWith(head)))) ||
                               (inner && w.text.startsWith(head) && w.text.endsWith(tail));
            if (!match) {
                if (w.fragment) ++kw;
                else ++jw;
                continue;
            }
            if (w.starStar) jw = 5;
            if (!exact || (dotted && w.fragment && kw > 1)) return std::min(jw, 5) + (w.fragment ? 1 : kw) + 13;
            if (w.fragment) return kw + 9;
            if (jw > 1) return std::min(jw, 5) + 4;
            if (meaning.startsWith(QLatin1Char('>'))) return 5;
            const bool ref = MeaningIsReference(meaning);
            if (dotted || (p != typed && core != trueReading)) return ref ? 4 : 3;
            return ref ? 2 : 1;
        }
    }
    return 20;
}

namespace {

// Where the text of a sense begins: after its label section ("#v1, vt#",
// or a leading "(...)" comment as older data wrote it), grammar codes
// ("*1", "*-3", "*=12") and style marks ("@4"). An English verb's "to "
// belongs to the opening too unless the query has it: "eat" opens
// "to eat" as "to eat" does. hashed: a label equals the query.
int SenseOpening(const QString& m, int p, const QString& q, bool& hashed) {
    const int n = int(m.size());
    auto blanks = [&] {
        while (p < n && m[p] == QLatin1Char(' ')) ++p;
    };
    blanks();
    if (p < n && (m[p] == QLatin1Char('#') || m[p] == QLatin1Char('('))) {
        const QChar closer = m[p] == QLatin1Char('#') ? QLatin1Char('#') : QLatin1Char(')');
        const int close = int(m.indexOf(closer, p + 1));
        if (close > p) {
            const QStringView section = QStringView(m).mid(p + 1, close - p - 1);
            if (section.trimmed() == q) hashed = true;
            int from = 0;
            for (int k = 0; k <= int(section.size()); ++k) {
                if (k < section.size() && !QStringLiteral(" ,.").contains(section[k])) continue;
                if (k > from && section.mid(from, k - from) == q) hashed = true;
                from = k + 1;
            }
            p = close + 1;
        }
    }
    for (;;) {
        blanks();
        if (p + 1 < n && m[p] == QLatin1Char('*') && QStringLiteral("*-=0123456789").contains(m[p + 1])) {
            if (m[p + 1] == QLatin1Char('=')) {
                p += 4;
            } else {
                while (p < n && (m[p] == QLatin1Char('*') || m[p] == QLatin1Char('-'))) ++p;
                ++p;
            }
            if (p < n && (m[p] == QLatin1Char(']') || m[p] == QLatin1Char('!'))) ++p;
            if (p < n && m[p] == QLatin1Char(',')) ++p;
            continue;
        }
        if (p + 1 < n && m[p] == QLatin1Char('@')) {
            p += 2;
            continue;
        }
        break;
    }
    p = std::min(p, n);
    if (!q.startsWith(QLatin1String("to ")) && QStringView(m).mid(p).startsWith(QLatin1String("to "))) p += 3;
    return p;
}

}  // namespace

// A compact form of the meaning rank: where the query stands as a whole
// word or phrase (which sense, inside parentheses or brackets, alone or in a
// clause). It keeps the order the bands give; the finer marks of the stored
// markup are read with the full word renderer. A sense's opening (labels,
// grammar codes, style marks) is not text: the gloss after it opens the
// sense, and a comment in parentheses right after a match leaves it whole;
// the first gloss of a sense with synonyms after it ranks next to a whole
// sense.
namespace {
// The query as every meaning of a list is ranked by: lower case, ё as е,
// without the dots and hyphens that leave its ends open.
struct RankQuery {
    QString q;
    bool openStart = false, openEnd = false;
};

RankQuery PrepareRankQuery(const QString& queryIn) {
    RankQuery r;
    QString& q = r.q;
    q = queryIn.trimmed().toLower();
    q.replace(QChar(0x0451), QChar(0x0435));
    r.openStart = q.startsWith(QLatin1Char('.')) || q.startsWith(QLatin1Char('-'));
    r.openEnd = q.endsWith(QLatin1Char('.')) || q.endsWith(QLatin1Char('-'));
    while (!q.isEmpty() && (q[0] == QLatin1Char('.') || q[0] == QLatin1Char('-'))) q.remove(0, 1);
    while (!q.isEmpty() && (q.back() == QLatin1Char('.') || q.back() == QLatin1Char('-'))) q.chop(1);
    return r;
}

// Lower case with ё as е; an ASCII text (most meanings) in one pass.
QString LowerMeaning(const QString& s) {
    QString m(s.size(), Qt::Uninitialized);
    QChar* out = m.data();
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            QString full = s.toLower();
            full.replace(QChar(0x0451), QChar(0x0435));
            return full;
        }
        *out++ = QChar(char16_t(u >= 'A' && u <= 'Z' ? u + 32 : u));
    }
    return m;
}

int MeaningRankOf(const QString& meaningIn, const RankQuery& rq) {
    const QString& q = rq.q;
    const bool openStart = rq.openStart, openEnd = rq.openEnd;
    if (q.isEmpty()) return 23;
    QString m = LowerMeaning(meaningIn);
    bool bang = false;
    if (!m.isEmpty() && QStringLiteral("!$@").contains(m[0])) {
        bang = m[0] == QLatin1Char('!');
        m.remove(0, 1);
    }
    m.remove(QLatin1Char('\\'));
    int mi = 0, depth = 0;
    bool hashed = false;
    int opening = SenseOpening(m, m.startsWith(QLatin1Char('&')) ? 1 : 0, q, hashed);
    // Hyphens stay inside words: "eat" is not found in "eat-in".
    auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QLatin1Char('-'); };
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == QLatin1Char('&')) {
            if (i + 1 < m.size() && m[i + 1] == QLatin1Char('&')) {
                mi = 100;
                ++i;
            } else if (i > 0) {
                ++mi;
            }
            opening = SenseOpening(m, i + 1, q, hashed);
            depth = 0;
            continue;
        }
        if (i < opening) continue;
        if (c == QLatin1Char('(')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char(')')) {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (c != q[0] || !QStringView(m).mid(i).startsWith(q)) continue;
        const int L = i, l = i + int(q.size());
        const bool leftOk = openStart || L == 0 || L == opening || !wordChar(m[L - 1]);
        const bool rightOk = openEnd || l >= m.size() || !wordChar(m[l]);
        if (!leftOk || !rightOk) continue;
        if (L > 0 && m[L - 1] == QLatin1Char('[') && l < m.size() && m[l] == QLatin1Char(']')) return 22;
        auto clauseStartCh = [](QChar ch) { return QStringLiteral("&,./:;[]_0123456789").contains(ch); };
        int a = L - 1;
        while (a >= 0 && m[a] == QLatin1Char(' ')) --a;
        const bool opens = L == opening;
        const bool clauseStart = opens || a < 0 || clauseStartCh(m[a]);
        int b = l;
        while (b < m.size() && m[b] == QLatin1Char(' ')) ++b;
        const bool clauseEnd = b >= m.size() || QStringLiteral("!&(,/:;?[]^_").contains(m[b]);
        if (depth > 0) {
            const bool op = L > 0 && m[L - 1] == QLatin1Char('('), cp = l < m.size() && m[l] == QLatin1Char(')');
            const int base = mi <= 1 ? 12 : (mi < 100 ? 15 : 18);
            return base + (op && cp ? 0 : (op ? 1 : 2));
        }
        if (bang) return 6;
        // A comment right after the match explains it.
        int e = b;
        if (e < m.size() && m[e] == QLatin1Char('(')) {
            const int close = int(m.indexOf(QLatin1Char(')'), e));
            if (close > e) {
                e = close + 1;
                while (e < m.size() && m[e] == QLatin1Char(' ')) ++e;
            }
        }
        const bool whole = e >= m.size() || m[e] == QLatin1Char('^') || m[e] == QLatin1Char('&');
        if (mi <= 1 && opens && whole) return mi == 0 ? 1 : 2;
        // The first gloss of a sense is a whole translation too: the glosses
        // after ";" are its synonyms.
        if (mi <= 1 && opens && e < m.size() && m[e] == QLatin1Char(';')) return mi == 0 ? 2 : 3;
        if (mi < 2 && clauseStart && b < m.size() && QStringLiteral("&(,;^").contains(m[b])) return 3;
        if (mi < 2 && clauseStart && clauseEnd) return 4;
        if (mi >= 2 && mi < 100 && clauseStart && clauseEnd) return 5;
        if (mi < 2 && clauseStart) return 6;
        if (mi < 2 && clauseEnd) return 7;
        if (mi < 2) return 8;
        return mi < 100 ? 10 : 11;
    }
    return hashed ? 21 : 23;
}
}  // namespace

int MeaningRank(const QString& meaningIn, const QString& queryIn) {
    return MeaningRankOf(meaningIn, PrepareRankQuery(queryIn));
}

int KanjiRank(const WQType& w, int c) {
    if (c < 4 && w.K[size_t(c)] == 0) return 1;
    return w.Meaning.startsWith(QLatin1Char('!')) ? 3 : 2;
}

namespace {
// The kanji's utility group (1-6 school grades, 7-10 the rest of the Jouyou
// list, higher: rarer), 0 when unknown (no kanji list loaded).
int KanjiGroup(int k) {
    if (k <= 0 || k >= int(KanjiArray.size())) return 0;
    bool ok = false;
    const int g = KanjiArray[size_t(k)].Utility.toInt(&ok);
    return ok && g > 0 ? g : 0;
}
}  // namespace

int WordCommonness(const WQType& w) {
    // Senses: the commoner a word, the more it has come to mean. One pass
    // over the text, word marks skipped: this runs for every word of the band.
    int senses = 1, numbered = 0, at = 0;
    QChar p1, p2;  // the two characters before
    for (const QChar c : w.Meaning) {
        if (c == QLatin1Char('\\') || (at == 0 && QStringLiteral("!$@").contains(c))) continue;
        if (c == QLatin1Char('&')) {
            if (p1 == QLatin1Char('&')) {  // what follows "&&" is not a sense
                if (at > 1) --senses;
                break;
            }
            if (at > 0) ++senses;
        }
        // The Russian glosses number their senses inside one: "(2) ...".
        if (c == QLatin1Char(')') && p2 == QLatin1Char('(') && p1.isDigit()) numbered = std::max(numbered, p1.digitValue());
        p2 = p1;
        p1 = c;
        ++at;
    }
    senses = std::max(senses, numbered);
    const int senseTerm = senses >= 4 ? 0 : 4 - senses;
    // Kanji: a word is no commoner than its rarest kanji, and one outside the
    // Jouyou list marks a rare spelling (喰う beside 食う). A kana word, or
    // kanji of no known group, tell nothing here and stand in the middle.
    int group = 0;
    for (const int k : w.K) {
        if (k > 0) group = std::max(group, KanjiGroup(k));
    }
    for (int p = int(w.Kana.indexOf(QLatin1Char('#'))); p >= 0;) {  // kanji after the fourth
        const int q = int(w.Kana.indexOf(QLatin1Char('#'), p + 1));
        if (q < 0) break;
        group = std::max(group, KanjiGroup(w.Kana.mid(p + 1, q - p - 1).toInt()));
        p = int(w.Kana.indexOf(QLatin1Char('#'), q + 1));
    }
    const int kanjiTerm = group == 0 ? 2 : group <= 2 ? 0 : group <= 6 ? 1 : group <= 10 ? 2 : 4;
    // Reading: everyday words are short (the first variant, in letters).
    int letters = 0;
    for (const QChar c : w.Reading) {
        if (c == QLatin1Char('*')) break;
        if (c.isLetter() || c == QLatin1Char(':')) ++letters;
    }
    const int lengthTerm = letters <= 4 ? 0 : letters <= 7 ? 1 : 2;
    return senseTerm + kanjiTerm + lengthTerm;
}

bool GlossIsTheReading(const WQType& w, const QString& query) {
    QString q = query.trimmed().toLower();
    q.remove(QLatin1Char(' '));
    q.remove(QLatin1Char('-'));
    if (q.isEmpty()) return false;
    QString r = w.Reading.section(QLatin1Char('*'), 0, 0);
    for (const QChar c : {QLatin1Char(':'), QLatin1Char('\''), QLatin1Char('-'), QLatin1Char(' ')}) r.remove(c);
    return r == q;
}

std::vector<int> ArrangeWQ(const std::vector<WQType>& wq, bool commonWordsFirst, const QString& meaningQuery,
                           int exactFirst) {
    const bool anyR = std::any_of(wq.begin(), wq.end(), [](const WQType& w) { return w.RdgOrder != 0; });
    const bool anyM = std::any_of(wq.begin(), wq.end(), [](const WQType& w) { return w.MngOrder != 0; });
    auto in = [](int v) { return v >= 1 && v <= 30; };
    std::vector<int> order;
    // The reading and meaning keys, and inside their bands (the typed
    // reading is the word's first reading; the query is or opens a first
    // meaning) a grade that lets a common word beat a rare one with the same
    // or a slightly better match. Each rank step costs one grade step, so
    // only a clearly commoner word overtakes a better match.
    std::vector<int> rkey(wq.size(), 0), mkey(wq.size(), 0), grade(wq.size(), 0);
    std::vector<char> band(wq.size(), 0);
    for (int i = 0; i < int(wq.size()); ++i) {
        const WQType& w = wq[size_t(i)];
        if (!(in(w.Section) && (!anyR || in(w.RdgOrder)) && (!anyM || in(w.MngOrder)))) continue;
        order.push_back(i);
        rkey[size_t(i)] = w.RdgOrder;
        mkey[size_t(i)] = w.MngOrder;
        if (!commonWordsFirst) continue;
        const bool rBand = anyR && w.RdgOrder <= 2, mBand = anyM && w.MngOrder <= 3;
        if (rBand) rkey[size_t(i)] = 1;
        if (mBand) mkey[size_t(i)] = 1;
        // With a meaning typed, its band decides; the reading's otherwise.
        band[size_t(i)] = anyM ? mBand : rBand;
        if (band[size_t(i)])
            grade[size_t(i)] = WordCommonness(w) + (rBand ? w.RdgOrder - 1 : 0) + (mBand ? w.MngOrder - 1 : 0) +
                               // A gloss that spells the word's own reading ("go" for 碁) names it, not translates it.
                               (mBand && GlossIsTheReading(w, meaningQuery) ? 2 : 0);
    }
    const auto before = [&](int a, int b) {
        const WQType &x = wq[size_t(a)], &y = wq[size_t(b)];
        if (x.Section != y.Section) return x.Section < y.Section;
        if (anyR && rkey[size_t(a)] != rkey[size_t(b)]) return rkey[size_t(a)] < rkey[size_t(b)];
        if (anyM && mkey[size_t(a)] != mkey[size_t(b)]) return mkey[size_t(a)] < mkey[size_t(b)];
        if (band[size_t(a)] && band[size_t(b)]) {
            if (x.Utility != y.Utility) return x.Utility < y.Utility;
            if (grade[size_t(a)] != grade[size_t(b)]) return grade[size_t(a)] < grade[size_t(b)];
            if (anyR && x.RdgOrder != y.RdgOrder) return x.RdgOrder < y.RdgOrder;
            if (anyM && x.MngOrder != y.MngOrder) return x.MngOrder < y.MngOrder;
        }
        return anyR && x.RdgOrder < y.RdgOrder;
    };
    if (exactFirst >= 0 && exactFirst < int(order.size())) {
        // The stable order is the order by the key, then by place; order
        // holds rising indexes, so the place is the index.
        std::partial_sort(order.begin(), order.begin() + exactFirst, order.end(), [&](int a, int b) {
            if (before(a, b)) return true;
            if (before(b, a)) return false;
            return a < b;
        });
    } else {
        std::stable_sort(order.begin(), order.end(), before);
    }
    return order;
}

FoundWords RankWQRows(std::vector<WQType> rows, const FillContext& c,
                      const std::function<bool(int, WQType&)>& mainRow) {
    FoundWords f;
    f.FoundTangoL = int(rows.size());
    std::vector<int> anchors;
    std::unordered_set<int> placed;
    const bool reading = !c.readingText.isEmpty();
    for (WQType& w : rows) {
        if (c.mode == 2 && reading) {
            if ((!c.partsOfReadings && IsWordFragment(w.Reading, c.patterns)) ||
                !CorrectDotH(w.Reading, c.readingText, c.kanaReading) || !DotsFitSingleWord(w.Reading, c.patterns)) {
                --f.FoundTangoL;
                continue;
            }
        }
        if (w.MN == 200 && !c.master) {
            anchors.push_back(w.Anchor);
            continue;
        }
        placed.insert(w.Nomer);
        f.WQ.push_back(std::move(w));
    }
    for (int a : anchors) {
        WQType m;
        if (placed.count(a) || !mainRow || !mainRow(a, m)) {
            --f.FoundTangoL;
            continue;
        }
        placed.insert(a);
        f.WQ.push_back(std::move(m));
    }
    if (c.master) return f;  // the maintainers see the rows in the order of their query
    if (c.mode == 2) {
        const bool meaning = !c.meaningText.trimmed().isEmpty();
        const RankQuery rq = PrepareRankQuery(c.meaningText);
        // Each word's ranks are its own: a long list is ranked on a few threads.
        ForChunks(f.WQ.size(), 2048, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                WQType& w = f.WQ[i];
                if (reading) w.RdgOrder = ReadingRank(w.Reading, w.Meaning, c.patterns, c.readingText, c.trueReading);
                if (meaning) w.MngOrder = MeaningRankOf(w.Meaning, rq);
            }
        });
    } else if (c.mode == 1) {
        for (WQType& w : f.WQ) w.MngOrder = KanjiRank(w, c.occupiedCells);
    }
    return f;
}

namespace {
std::vector<int> DisplayOrder(const std::vector<WQType>& wq, const FillContext& c, int exactFirst) {
    const bool reading = !c.readingText.isEmpty();
    const bool meaning = !c.meaningText.trimmed().isEmpty();
    std::vector<int> order;
    if (c.master) {
        // The query's order stands.
    } else if (c.mode == 2) {
        if (reading || meaning) order = ArrangeWQ(wq, c.commonWordsFirst, c.meaningText, exactFirst);
    } else if (c.mode == 1) {
        order = ArrangeWQ(wq, false, QString(), exactFirst);
    }
    if (order.empty() && (c.master || !(c.mode == 2 && (reading || meaning)))) {
        order.resize(wq.size());
        for (size_t i = 0; i < wq.size(); ++i) order[i] = int(i);
    }
    return order;
}
}  // namespace

void OrderWQRows(FoundWords& f, const FillContext& c, int exactFirst) {
    f.WQOrder = DisplayOrder(f.WQ, c, exactFirst);
    f.notFullyFilled = f.WQOrder.size() < f.WQ.size();
}

FoundWords FillWQRows(std::vector<WQType> rows, const FillContext& c,
                      const std::function<bool(int, WQType&)>& mainRow) {
    FoundWords f = RankWQRows(std::move(rows), c, mainRow);
    OrderWQRows(f, c);
    return f;
}

FoundWords FirstPlacesOf(const FoundWords& ranked, const FillContext& c, int count) {
    const std::vector<int> order = DisplayOrder(ranked.WQ, c, count);
    FoundWords f;
    f.FoundTangoL = ranked.FoundTangoL;
    f.firstPageOnly = true;
    f.notFullyFilled = order.size() < ranked.WQ.size();
    f.WQ.resize(ranked.WQ.size());
    f.WQOrder.assign(order.size(), -1);
    for (int p = 0; p < std::min(count, int(order.size())); ++p) {
        const int i = order[size_t(p)];
        f.WQOrder[size_t(p)] = i;
        f.WQ[size_t(i)] = ranked.WQ[size_t(i)];
    }
    return f;
}

}  // namespace words
