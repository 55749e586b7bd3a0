#include "words/FoundWords.h"

#include "data/KanjiArrays.h"
#include "toolkit/TextHelpers.h"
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
// A dot before "s" stands for the "s" of "su"/"shi", never for the one of
// "tsu"; a dot before "h" likewise never for the "h" of "chi"/"shi".
bool DotLandsWell(const QString& part, const QString& piece, int at) {
    if (at <= 0) return true;
    const QChar before = part[at - 1];
    if (piece[0] == QLatin1Char('s')) return before != QLatin1Char('t');
    if (piece[0] == QLatin1Char('h')) return before != QLatin1Char('c') && before != QLatin1Char('s');
    return true;
}
// Leftmost place from `from` on where a piece that follows a dot fits.
int FindFitAfterDot(const QString& part, const QString& piece, int from) {
    for (int at = FindFit(part, piece, from); at >= 0; at = FindFit(part, piece, at + 1))
        if (DotLandsWell(part, piece, at)) return at;
    return -1;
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
        const int last = int(pieces.size()) - 1;
        for (const QString& part : parts) {
            int pos = 0;
            bool ok = true;
            for (int k = 0; k <= last && ok; ++k) {
                const QString& piece = pieces[k];
                if (k == 0 && !openStart) {
                    ok = PieceStartsAt(part, piece, 0) && (k < last || openEnd || part.size() == piece.size());
                    pos = piece.size();
                } else if (k == last && !openEnd) {
                    // The last piece closes the part, after everything before it.
                    const int at = int(part.size()) - int(piece.size());
                    ok = at >= pos && PieceStartsAt(part, piece, at) && DotLandsWell(part, piece, at);
                } else {
                    const int at = FindFitAfterDot(part, piece, pos);
                    ok = at >= 0;
                    pos = at + piece.size();
                }
            }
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
    auto isLetter = [](QChar c) { return IsInputLetter(c) || c == QLatin1Char(':') || c == QLatin1Char('\''); };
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
    QString analysed = trueReading;
    analysed.replace(QStringLiteral("''"), QStringLiteral("'"));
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
            if (!exact || (dotted && w.fragment && kw > 1)) return (w.fragment ? 1 : std::min(jw, 5)) + kw + 13;
            if (w.fragment) return kw + 9;
            if (jw > 1) return std::min(jw, 5) + 4;
            if (meaning.startsWith(QLatin1Char('>'))) return 5;
            const bool ref = MeaningIsReference(meaning);
            // A spelling variant of the analysis: neither what was typed nor its reading.
            if (dotted || (core != typed && core != analysed)) return ref ? 4 : 3;
            return ref ? 2 : 1;
        }
    }
    return 20;
}

namespace {
// The query as every meaning of a list is ranked by: lower case, ё as е,
// without the dots and hyphens that leave its ends open; an inner dot
// stands for any letters between Head and Tail.
struct RankQuery {
    QString q, head, tail;
    bool openStart = false, openEnd = false, inner = false;
    // A sense that opens with "to " ("to eat") opens with the word after it,
    // unless the query asks for the "to" itself.
    bool toOpensSense = true;

    bool fits(QStringView s) const {
        return s == q || (openStart && s.endsWith(q)) || (openEnd && s.startsWith(q)) ||
               (inner && s.startsWith(head) && s.endsWith(tail));
    }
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
    const qsizetype first = q.indexOf(QLatin1Char('.')), last = q.lastIndexOf(QLatin1Char('.'));
    if (first >= 0) {
        r.inner = true;
        r.head = q.left(first);
        r.tail = q.mid(last + 1);
    }
    r.toOpensSense = !(q == QLatin1String("to") || q.startsWith(QLatin1String("to ")));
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

// Hyphens stay inside words: "eat" is not found in "eat-in".
bool IsMeaningWordChar(QChar c) {
    return c.isLetter() || c.isMark() || c == QLatin1Char('-') || c == QLatin1Char('\'');
}

// “ and ” are the marks the quote conversion writes in place of the old
// single-byte 0x93 and 0x94.
bool IsOpeningMark(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('[') || c == QChar(0x0093) || c == QChar(0x201C) ||
           c == QChar(0x00AB);
}
bool IsClosingMark(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char(']') || c == QChar(0x0094) || c == QChar(0x201D) ||
           c == QChar(0x00BB);
}

int MeaningRankOf(const QString& meaningIn, const RankQuery& rq) {
    if (rq.q.isEmpty()) return 23;
    QString m = LowerMeaning(meaningIn);
    m.remove(QLatin1Char('\\'));
    bool bang = false;
    if (!m.isEmpty() && QStringLiteral("!$@").contains(m[0])) {
        bang = m[0] == QLatin1Char('!');
        m.remove(0, 1);
    }
    const int n = int(m.size());
    int mi = 0, depth = 0;
    bool sep = false, hash = false, hashed = false, single = true, found = false;
    int s = 0, e = 0;  // the match, [s, e) of m
    // The sense's own text has not begun yet (only "&", a label and blanks
    // so far); toAt/afterTo: where a skipped opening "to " began and the
    // word after it.
    bool opening = true;
    int toAt = -1, afterTo = -1;
    int i = 0;
    while (i < n && !found) {
        const QChar c = m[i];
        if (c == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            opening = true;
            if (i + 1 < n && m[i + 1] == QLatin1Char('&')) {
                mi = 100;
                i += 2;
            } else {
                ++mi;
                ++i;
            }
            // Single and Hash belong to the meaning they stand in.
            single = true;
            hash = false;
            continue;
        }
        if (c == QLatin1Char('#') && (i == 0 || m[i - 1] == QLatin1Char('&') || m[i - 1] == QLatin1Char(';') ||
                                      m[i - 1].isDigit())) {
            // A label section: its parts are compared, not searched.
            int close = int(m.indexOf(QLatin1Char('#'), i + 1));
            if (close < 0) close = n;
            const QStringView section = QStringView(m).mid(i + 1, close - i - 1);
            hash = true;
            if (section == rq.q) hashed = true;
            int from = 0;
            for (int k = 0; k <= int(section.size()); ++k) {
                if (k < section.size() && !QStringLiteral(" ,.").contains(section[k])) continue;
                if (section.mid(from, k - from) == rq.q) hashed = true;
                from = k + 1;
            }
            i = close + 1;
            continue;
        }
        // EDICT glosses every English verb "to go", "to eat": read as the
        // ranks are written, "go" would stand inside a phrase there (rank 7)
        // while any noun glossed "go" alone ranks 1 or 2; on the full zorvane
        // database 行く came 40th for "go", 食べる 7th for "eat". The "to "
        // belongs to the sense's opening, as a label does, so "eat" ranks in
        // "to eat; to have" as "to eat" does (行く 1st, 食べる 3rd). Only
        // English glosses open with "to ".
        if (opening && rq.toOpensSense && c == QLatin1Char('t') && QStringView(m).mid(i, 3) == QLatin1String("to ")) {
            int k = i + 3;
            while (k < n && m[k] == QLatin1Char(' ')) ++k;
            if (k < n && IsMeaningWordChar(m[k])) {
                toAt = i;
                afterTo = k;
                opening = false;
                i = k;
                continue;
            }
        }
        opening = false;
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            depth = std::max(0, depth - 1);
        } else if (c == QLatin1Char(',') || c == QLatin1Char(':') || c == QLatin1Char(';')) {
            sep = true;
        }
        if (!IsMeaningWordChar(c) || (i > 0 && IsMeaningWordChar(m[i - 1]))) {
            ++i;
            continue;
        }
        // A word starts: the phrase grows from it word by word across blanks.
        int firstEnd = i;
        while (firstEnd < n && IsMeaningWordChar(m[firstEnd])) ++firstEnd;
        int lastStart = i, end = firstEnd, words = 1;
        for (;;) {
            if (words > 1 && rq.fits(QStringView(m).mid(lastStart, end - lastStart))) {
                found = true;
                single = false;
                s = lastStart;
                e = end;
                break;
            }
            if (rq.fits(QStringView(m).mid(i, end - i))) {
                found = true;
                s = i;
                e = end;
                break;
            }
            int k = end;
            while (k < n && m[k] == QLatin1Char(' ')) ++k;
            if (k == end || k >= n || !IsMeaningWordChar(m[k])) break;
            lastStart = k;
            end = k;
            while (end < n && IsMeaningWordChar(m[end])) ++end;
            ++words;
        }
        if (!found) {
            single = false;
            i = firstEnd;
        }
    }
    if (!found) return hashed ? 21 : 23;
    // Positions from 1: L the character before the match, l the one after.
    // A match right after a skipped "to " stands where the "to" stood.
    int L = s == afterTo ? toAt : s, l = e + 1;
    auto at = [&](int pos) { return pos >= 1 && pos <= n ? m[pos - 1] : QChar(); };
    auto oneOf = [&](int pos, const QString& set) {
        const QChar ch = at(pos);
        return !ch.isNull() && set.contains(ch);
    };
    const bool followed = at(l) == QLatin1Char('^') && oneOf(l + 1, QStringLiteral("#5@^t"));
    const bool bracketed = at(L) == QLatin1Char('[') && at(l) == QLatin1Char(']');
    if (IsOpeningMark(at(L)) && IsClosingMark(at(l))) {
        --L;
        ++l;
    }
    const bool atEnd = l > n;
    // The database stores a blank after each separator and label ("; ",
    // "#n# water (esp. ..."): read beside the match, the blank would keep
    // every meaning that goes on from being a clause or a first gloss (水
    // came 334th for "water"). The clause tests look past blanks.
    int before = L, after = l;
    while (before >= 1 && at(before) == QLatin1Char(' ')) --before;
    while (after <= n && at(after) == QLatin1Char(' ')) ++after;
    const bool clauseStart = before == 0 || oneOf(before, QStringLiteral("&,./:;[]_")) || at(before).isDigit();
    const bool clauseEnd = after > n || oneOf(after, QStringLiteral("!&(,/:;?[]^_"));
    const bool wordBefore = L > 1 && oneOf(L, QStringLiteral(" #)-"));
    const bool wordAfter = l <= n - 2 && oneOf(l, QStringLiteral(" #-"));
    const bool toEnd = atEnd || at(l) == QLatin1Char('^');
    const bool shortBracketed = bracketed && l - L < 4;
    if (depth > 0) {
        const bool openParen = at(L) == QLatin1Char('(') || (at(L - 1) == QLatin1Char('(') && at(L) == QLatin1Char('#'));
        const bool closeParen = at(l) == QLatin1Char(')') || (at(l) == QLatin1Char('#') && at(l + 1) == QLatin1Char(')'));
        const int base = mi <= 1 ? 12 : (mi < 100 ? 15 : 18);
        return base + (openParen && closeParen ? 0 : (openParen ? 1 : 2));
    }
    const bool first2 = mi < 2, later = mi >= 2 && mi < 100;
    if (mi == 0 && L <= 1 && toEnd && single && !followed && !bang) return 1;
    if (mi <= 1 && toEnd && single && (followed || hash) && !bracketed && !bang) return followed ? 5 : 2;
    if (first2 && single && oneOf(after, QStringLiteral("&(,;^")) && !bang) return 3;
    if (first2 && l > 2 && clauseStart && clauseEnd && !bracketed && !bang) return 4;
    if (later && clauseStart && clauseEnd && !shortBracketed && !bang) return 5;
    if (first2 && (clauseStart || l == 1) && wordAfter && !sep && !shortBracketed && !bang) return 6;
    if (first2 && l > 2 && wordBefore && clauseEnd && !sep) return 7;
    if (first2 && l > 2 && wordBefore && wordAfter && !sep) return 8;
    if (first2 && l > 2 && (wordBefore || wordAfter) && sep) return 9;
    if (later) return 10;
    if (mi >= 100) return 11;
    if (bracketed) return 22;
    return bang ? 6 : 23;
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

// "Common words first" with the rank buckets alone buried the everyday word
// on the public data: a rank only says where the query stands in a gloss,
// and EDICT glosses a common word with synonyms ("man; person", "rest;
// recess; break") where a rare word or a loan word has the query alone. On
// the full zorvane database "water" listed 水 4th after ウォーター and ヲータ,
// "sleep" 寝る 30th, "walk" 歩く 22nd, "come" 来る 21st, "rest" 休み 14th.
// So the words whose match is a whole gloss of a first meaning (meaning
// ranks 1-4) form one band, ordered by Utility and then by how common the
// word looks plus one step per rank step, so that only a clearly commoner
// word overtakes a better match; the best two reading ranks do the same for
// a reading (水 before ミズ "Ms" for "mizu"). Together with the verbs' "to "
// (MeaningRankOf) the everyday word now stands first for all of those, 3rd
// for "eat" and 2nd for "walk"; no Russian query of our table got worse
// (есть 食べる 3rd to 2nd, 寝る for "спать" 5th as before). With the option
// off the buckets stand as they are.
std::vector<int> ArrangeWQ(const std::vector<WQType>& wq, bool commonWordsFirst, const QString& meaningQuery) {
    const bool anyR = std::any_of(wq.begin(), wq.end(), [](const WQType& w) { return w.RdgOrder != 0; });
    const bool anyM = std::any_of(wq.begin(), wq.end(), [](const WQType& w) { return w.MngOrder != 0; });
    auto in = [](int v) { return v >= 1 && v <= 30; };
    const auto rBand = [&](const WQType& w) { return commonWordsFirst && anyR && w.RdgOrder <= 2; };
    const auto mBand = [&](const WQType& w) { return commonWordsFirst && anyM && w.MngOrder <= 4; };
    // One bucket per (Section, RdgOrder, MngOrder), filled in row order: no
    // sort here. With "Common words first" the query already orders its rows
    // by Utility, and a bucket keeps that order, so of two words of the same
    // rank the commoner one comes first. A band is one bucket.
    constexpr int kKeys = 30;
    std::vector<int> key(wq.size(), -1), count(size_t(kKeys * kKeys * kKeys) + 1, 0);
    for (size_t i = 0; i < wq.size(); ++i) {
        const WQType& w = wq[i];
        if (!(in(w.Section) && (!anyR || in(w.RdgOrder)) && (!anyM || in(w.MngOrder)))) continue;
        const int r = anyR ? (rBand(w) ? 1 : w.RdgOrder) - 1 : 0, m = anyM ? (mBand(w) ? 1 : w.MngOrder) - 1 : 0;
        key[i] = ((w.Section - 1) * kKeys + r) * kKeys + m;
        ++count[size_t(key[i]) + 1];
    }
    for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
    std::vector<int> order(size_t(count.back()));
    for (size_t i = 0; i < wq.size(); ++i)
        if (key[i] >= 0) order[size_t(count[size_t(key[i])]++)] = int(i);
    if (!commonWordsFirst) return order;

    // Inside each band bucket: Utility, then the grade, then the ranks; a
    // bucket where only reading ranks 1 and 2 were joined keeps them apart.
    std::vector<int> grade(wq.size(), 0);
    for (size_t a = 0; a < order.size();) {
        size_t b = a + 1;
        while (b < order.size() && key[size_t(order[b])] == key[size_t(order[a])]) ++b;
        const WQType& first = wq[size_t(order[a])];
        const bool band = anyM ? mBand(first) : rBand(first);
        if (b - a > 1 && band) {
            for (size_t p = a; p < b; ++p) {
                const WQType& w = wq[size_t(order[p])];
                // A gloss that only spells the word's reading ("go" for 碁)
                // names it rather than translating the query.
                const bool spelled = anyM && GlossIsTheReading(w, meaningQuery);
                grade[size_t(order[p])] = WordCommonness(w) + (rBand(w) ? w.RdgOrder - 1 : 0) +
                                          (anyM ? w.MngOrder - 1 : 0) + (spelled ? 2 : 0);
            }
            std::stable_sort(order.begin() + long(a), order.begin() + long(b), [&](int i, int j) {
                const WQType &x = wq[size_t(i)], &y = wq[size_t(j)];
                if (x.Utility != y.Utility) return x.Utility < y.Utility;
                if (grade[size_t(i)] != grade[size_t(j)]) return grade[size_t(i)] < grade[size_t(j)];
                if (x.RdgOrder != y.RdgOrder) return x.RdgOrder < y.RdgOrder;
                return x.MngOrder < y.MngOrder;
            });
        } else if (b - a > 1 && rBand(first)) {
            std::stable_sort(order.begin() + long(a), order.begin() + long(b),
                             [&](int i, int j) { return wq[size_t(i)].RdgOrder < wq[size_t(j)].RdgOrder; });
        }
        a = b;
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
std::vector<int> DisplayOrder(const std::vector<WQType>& wq, const FillContext& c) {
    const bool reading = !c.readingText.isEmpty();
    const bool meaning = !c.meaningText.trimmed().isEmpty();
    std::vector<int> order;
    if (c.master) {
        // The query's order stands.
    } else if (c.mode == 2) {
        if (reading || meaning) order = ArrangeWQ(wq, c.commonWordsFirst, c.meaningText);
    } else if (c.mode == 1) {
        order = ArrangeWQ(wq);
    }
    if (order.empty() && (c.master || !(c.mode == 2 && (reading || meaning)))) {
        order.resize(wq.size());
        for (size_t i = 0; i < wq.size(); ++i) order[i] = int(i);
    }
    return order;
}
}  // namespace

void OrderWQRows(FoundWords& f, const FillContext& c) {
    f.WQOrder = DisplayOrder(f.WQ, c);
    f.notFullyFilled = f.WQOrder.size() < f.WQ.size();
}

FoundWords FillWQRows(std::vector<WQType> rows, const FillContext& c,
                      const std::function<bool(int, WQType&)>& mainRow) {
    FoundWords f = RankWQRows(std::move(rows), c, mainRow);
    OrderWQRows(f, c);
    return f;
}

FoundWords FirstPlacesOf(const FoundWords& ranked, const FillContext& c, int count) {
    const std::vector<int> order = DisplayOrder(ranked.WQ, c);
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
