/*
 * Writes the "and (...)" conditions of a kanji search from what was entered for strokes, readings
 * and meaning. The stroke condition is plain text holding only numbers that have been parsed,
 * while reading and meaning conditions are SqlLines whose patterns are bound to "?" marks, so
 * lines and parameters must keep the same order. Readings pass through SpacedKunPattern and
 * ReadingPatternToLikeValue on their way to a parameter. Both can be preceded by a guard from
 * ImpliedLikeGuard, a simpler condition that each matching row meets anyway.
 */
#include "search/SearchConditions.h"

#include "platform/db/CaseFold.h"
#include "platform/db/Database.h"
#include "toolkit/TextHelpers.h"

#include <algorithm>
#include <optional>

namespace search {

namespace {

constexpr QChar kStress(0x0301);

// A whole integer as the box holds it: an optional leading "-" then at most
// nine digits (so the sum with the radical strokes cannot overflow).
std::optional<int> parseInt(QStringView s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && s[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    // This also turns away empty text and a lone "-".
    if (i >= s.size() || s.size() - i > 9)
        return std::nullopt;
    int value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (s[i].unicode() - '0');
    }
    return negative ? -value : value;
}

// The exception carries the whole text of the box, not the piece that failed to parse, so callers
// of the stroke condition must be ready for a StrokeTextError.
int requireInt(QStringView s, const QString& whole)
{
    const auto v = parseInt(s);
    if (!v)
        throw StrokeTextError(whole);
    return *v;
}

// The column name goes into the SQL as it is and only the pattern is bound, so the column must be
// a name chosen by the program. The brackets come from prefix and suffix, and the caller has to
// balance them over all its lines.
QString likeLine(const QString& prefix, const QString& column, const QString& suffix)
{
    return prefix + column + QStringLiteral(" like ? escape '\\'") + suffix;
}

// The runs of letters and digits that a LIKE value (ESCAPE '\') matches
// literally; case-folded, as LIKE compares them.
QStringList literalRuns(const QString& value)
{
    QStringList runs;
    QString run;
    auto flush = [&] {
        // A run of one character is dropped, because the guard uses nothing shorter than two.
        if (run.size() >= 2)
            runs << run;
        run.clear();
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value[i];
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            flush();
            continue;
        }
        // An escaped character stands for itself: "\_" is a literal underscore here, not a
        // wildcard. Being neither letter nor digit, it still ends the run.
        if (c == QLatin1Char('\\') && i + 1 < value.size())
            c = value[++i];
        if (c.isLetterOrNumber())
            run += QChar(char16_t(db::FoldCodePoint(c.unicode())));
        else
            flush();
    }
    flush();
    return runs;
}

}  // namespace

// Finds the longest piece of text that occurs in every LIKE value and asks for it in at least one
// of the columns. A row that matches any of the values must contain the piece, so the guard loses
// nothing, provided that columns and likeValues cover every alternative of the condition it
// precedes. For "%*omonzuru*%" and "%* OMONJIRU *%" the piece is "omon". Without a common piece of
// two characters the result is empty and no guard applies.
SqlLines ImpliedLikeGuard(const QStringList& columns, const QVariantList& likeValues)
{
    SqlLines out;
    if (columns.isEmpty() || likeValues.isEmpty())
        return out;
    std::vector<QStringList> runs;
    for (const QVariant& v : likeValues)
        runs.push_back(literalRuns(v.toString()));
    QString best;
    // A common piece must lie inside a run of the first value, so only those are cut up. Lengths
    // go downwards and stop above the best so far, so the first hit is the longest for its run.
    for (const QString& r : runs.front()) {
        for (qsizetype len = r.size(); len > std::max<qsizetype>(best.size(), 1); --len) {
            bool found = false;
            for (qsizetype from = 0; from + len <= r.size() && !found; ++from) {
                const QString s = r.mid(from, len);
                bool everywhere = true;
                for (size_t k = 1; k < runs.size() && everywhere; ++k) {
                    bool inValue = false;
                    for (const QString& other : runs[k])
                        if (other.contains(s)) {
                            inValue = true;
                            break;
                        }
                    everywhere = inValue;
                }
                if (everywhere) {
                    best = s;
                    found = true;
                }
            }
            if (found)
                break;
        }
    }
    if (best.size() < 2)
        return out;
    QStringList terms;
    for (const QString& col : columns) {
        // The piece consists of letters and digits, so it needs no escaping between its two "%"
        // signs.
        terms << QLatin1Char('(') + col + QStringLiteral(" like ? escape '\\')");
        out.params << QVariant(QLatin1Char('%') + best + QLatin1Char('%'));
    }
    out.add(QStringLiteral("and (") + terms.join(QStringLiteral(" or ")) + QLatin1Char(')'));
    return out;
}

// Reduces half-typed text to what can already be searched: a lone comparison sign gives an empty
// text, "5-" gives "5", and "5- 7" is cut at the hyphen to "5". A complete "5-7" passes unchanged.
QString StrokesNumberAnalysis(const QString& text)
{
    if (text == QLatin1String("<") || text == QLatin1String(">") || text == QLatin1String("<=") ||
        text == QLatin1String(">="))
        return {};
    QString s = text;
    if (s.endsWith(QLatin1Char('-')))
        return s.left(s.size() - 1);
    const qsizetype p = s.indexOf(QLatin1String("- "));
    if (p >= 0)
        s = s.left(p);
    return s;
}

// Radicals of the first list count up and those of the second count down, so one of each cancels
// out. The stroke condition only asks whether the sum is zero.
int FindStrZIndex(const std::array<int, 9>& selectedRadicals)
{
    int index = 0;
    for (const int code : selectedRadicals) {
        if (code == 426 || code == 460 || code == 483 || code == 2162)
            ++index;
        else if (code == 388 || code == 521 || code == 522 || code == 959 || code == 1028)
            --index;
    }
    return index;
}

// headPart must open exactly one bracket, which every return closes. Text after the first blank is
// ignored, and an empty box or "0" asks for any kanji with a stroke count above zero.
QString SQL_NumberOfStrokesPart(const StrokeInput& input, const QString& headPart)
{
    const qsizetype blank = input.text.indexOf(QLatin1Char(' '));
    const QString t = blank >= 0 ? input.text.left(blank) : input.text;
    if (t.isEmpty() || t == QLatin1String("0"))
        return headPart + QStringLiteral("Str>0)");

    // The number is parsed and written out again, so "<=12" becomes "Str<=12" and anything else
    // after the sign throws. The strokes of the selected radicals are not added in this branch.
    if (t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('>'))) {
        const qsizetype opLen = (t.size() > 1 && t[1] == QLatin1Char('=')) ? 2 : 1;
        const int n = requireInt(QStringView(t).mid(opLen), input.text);
        return headPart + QStringLiteral("Str") + t.left(opLen) + QString::number(n) + QLatin1Char(')');
    }

    const int strZIndex = FindStrZIndex(input.selectedRadicals);
    int s = 0;
    if (input.plusPressed)
        for (const int k : input.selectedRadicalStrokes)
            s += k;

    // The search starts at index 1, so a leading "-" is a minus sign and not a range. With plus
    // pressed and radicals of 8 strokes in all, "-2" asks for 6.
    const qsizetype hyphen = t.indexOf(QLatin1Char('-'), 1);
    if (hyphen < 0) {
        const QString m = QString::number(requireInt(t, input.text) + s);
        // With a nonzero index, StrZ comes into play. When plus is pressed only the count reduced
        // by StrZ is compared; otherwise either count may match.
        if (strZIndex == 0)
            return headPart + QStringLiteral("Str=") + m + QLatin1Char(')');
        if (input.plusPressed)
            return headPart + QStringLiteral("Str-StrZ=") + m + QLatin1Char(')');
        return headPart + QStringLiteral("(Str=") + m + QStringLiteral(") or (Str-StrZ=") + m +
               QStringLiteral("))");
    }

    // a-b, typed in either order; further hyphens are skipped.
    QString b = t.mid(hyphen + 1);
    b.remove(QLatin1Char('-'));
    int A = requireInt(QStringView(t).left(hyphen), input.text) + s;
    int B = requireInt(b, input.text) + s;
    // Without this a bound of 0 would give "Str>-1" and let in records with no stroke count. "0-5"
    // becomes "Str>0 and Str<6", and "8-5" gives "Str>4 and Str<9".
    if (A == 0)
        A = 1;
    if (B == 0)
        B = 1;
    return headPart + QStringLiteral("Str>") + QString::number(std::min(A, B) - 1) + QStringLiteral(" and Str<") +
           QString::number(std::max(A, B) + 1) + QLatin1Char(')');
}

// The value is bound, not quoted inside the SQL, so doubled apostrophes go back to single ones.
// "_" and "\" are escaped to match themselves, while "%" stays a wildcard: "ka_n%" becomes
// "ka\_n%".
QString ReadingPatternToLikeValue(const QString& pattern)
{
    QString p = pattern;
    p.replace(QLatin1String("''"), QLatin1String("'"));
    QString out;
    out.reserve(p.size() + 4);
    for (const QChar c : p) {
        if (c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Puts a blank on the inner side of a star that touches a "%": "%*taberu*%" becomes "%* taberu
// *%". Other stars stay as they are.
QString SpacedKunPattern(const QString& pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('*') && i > 0 && pattern[i - 1] == QLatin1Char('%'))
            out += QStringLiteral("* ");
        else if (c == QLatin1Char('*') && i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('%'))
            out += QStringLiteral(" *");
        else
            out += c;
    }
    return out;
}

SqlLines PutReadingIntoQuery(const ReadingConditionInput& in)
{
    SqlLines out;
    QStringList patterns;
    for (const QString& p : in.patterns) {
        // The first empty pattern ends the list, even if filled ones follow.
        if (p.isEmpty())
            break;
        patterns << p;
    }
    if (patterns.isEmpty())
        return out;
    const bool J = in.isJoint;
    // The two buttons release each other; a caller that sets both asks for
    // both kinds of reading, which is what neither pressed searches. (Taken
    // as given, no part of the condition would open its brackets.)
    const bool onPressed = in.onPressed && !in.kunPressed;
    const bool kunPressed = in.kunPressed && !in.onPressed;

    // Kokuji are found by an On column that begins with "-". This replaces the whole condition, so
    // further patterns and the names option have no effect.
    if ((in.readingBoxNonEmpty || J) && patterns[0] == QLatin1String("%*kokuji*%")) {
        out.add(QStringLiteral("and ") + in.onColumn + QStringLiteral(" like '-%'"));
        return out;
    }

    const int n = int(patterns.size());
    if (J || !kunPressed) {
        for (int i = 0; i < n; ++i) {
            const QString prefix = i == 0 ? QStringLiteral("and ((") : QStringLiteral(" or (");
            // All the alternatives share one outer bracket, opened by the first line as "and (("
            // and closed by whichever line comes last. The On part closes it only when neither a
            // Kun part nor the names line follows.
            const bool closes = i == n - 1 && onPressed && !J && !in.plusNames;
            out.add(likeLine(prefix, in.onColumn, closes ? QStringLiteral("))") : QStringLiteral(")")),
                    {ReadingPatternToLikeValue(patterns[i])});
        }
    }

    if (J || !onPressed) {
        // If the On part has run, it has already opened the group, so the first Kun line continues
        // with "or". The spaced capital forms are tried only in this case, not when Kun alone is
        // searched.
        const bool bothKinds = J || !kunPressed;
        for (int i = 0; i < n; ++i) {
            QString prefix = (i > 0 || bothKinds) ? QStringLiteral("or (") : QStringLiteral("and ((");
            const QString suffix = (i == n - 1 && !in.plusNames) ? QStringLiteral("))") : QStringLiteral(")");
            if (bothKinds) {
                // Kun readings next to capital marks are stored with blanks
                // around their stars; a -zuru verb is also looked up in -jiru.
                const QString K = SpacedKunPattern(patterns[i]);
                out.add(likeLine(prefix, in.kunColumn, QStringLiteral(")")),
                        {ReadingPatternToLikeValue(K.toUpper())});
                prefix = QStringLiteral("or (");
                // The ending is seven characters long, and the text must be longer so that a stem
                // remains: "%* omonzuru *%" is also looked up as "%* OMONJIRU *%".
                if (K.size() > 7 && K.endsWith(QLatin1String("zuru *%"))) {
                    const QString jiru = K.left(K.size() - 7) + QStringLiteral("jiru *%");
                    out.add(likeLine(prefix, in.kunColumn, QStringLiteral(")")),
                            {ReadingPatternToLikeValue(jiru.toUpper())});
                }
            }
            out.add(likeLine(prefix, in.kunColumn, suffix), {ReadingPatternToLikeValue(patterns[i])});
        }
    }

    // Only the first pattern is tried for names, in the Kun column whichever button is pressed.
    // This line then closes the outer bracket.
    if (in.plusNames)
        out.add(likeLine(QStringLiteral("or ("), in.kunColumn, QStringLiteral("))")),
                {ReadingPatternToLikeValue(StarsToDollars(patterns[0]))});
    if (in.withGuard) {
        QStringList columns;
        if (J || !kunPressed)
            columns << in.onColumn;
        if (J || !onPressed || in.plusNames)
            columns << in.kunColumn;
        // The columns gathered above must match the parts actually written, or the guard would
        // drop rows found through the column left out. It goes in front together with its own
        // parameters, which keeps them in the order of the "?" marks.
        SqlLines guarded = ImpliedLikeGuard(columns, out.params);
        guarded.append(out);
        return guarded;
    }
    return out;
}

bool MeaningHasStress(const QString& meaning) { return meaning.contains(kStress); }

// Searches the full meaning column or the short one. The text is lowercased and trimmed first; in
// the Russian edition stress marks and ё are then taken out, so the special words below are
// compared in their plain spelling.
SqlLines PutMeaningIntoQuery(const QString& theMeaning, bool withStress, bool russianEdition, bool withGuard)
{
    const QString M = russianEdition ? QStringLiteral("Russian") : QStringLiteral("Meanings");
    const QString N = russianEdition ? QStringLiteral("RusNick") : QStringLiteral("Nick");
    QString T = TrimAndCollapseBlanks(LowerCaseCyr(theMeaning));
    if (T == QLatin1String(" "))
        T.clear();

    QString meaningSuffix, nickSuffix;
    bool yo = false;
    if (russianEdition) {
        QString rebuilt;
        for (const QChar c : T) {
            if (c == kStress) {
                // The index in the rebuilt text is the 1-based position of the
                // stressed letter before the accent.
                const QString i = QString::number(rebuilt.size());
                // The two columns write a stress differently: for "сло́во" the full meaning gets
                // "\(!3)" and the short one "*!3", the form NickForHint reads. Accents are not
                // copied to the rebuilt text, so they do not shift the positions.
                meaningSuffix += QStringLiteral("\\(!") + i + QLatin1Char(')');
                nickSuffix += QStringLiteral("*!") + i;
            } else if (c == QChar(0x0451)) {
                rebuilt += QChar(0x0435);
                yo = true;
            } else if (c == QChar(0x0401)) {
                rebuilt += QChar(0x0415);
                yo = true;
            } else {
                rebuilt += c;
            }
        }
        T = rebuilt;
    }
    // The accents are already gone from T, so without the suffixes the word is found however it is
    // stressed.
    if (!withStress) {
        meaningSuffix.clear();
        nickSuffix.clear();
    }

    SqlLines out;
    auto withLike = [&](const QString& head, const SqlCondition& c, const QString& tail) {
        out.add(head + c.sql + tail, c.params);
    };
    const QString counterRu = QStringLiteral("счетный");
    if (russianEdition && (T == QStringLiteral("счетный суффикс") || T == counterRu)) {
        withLike(QStringLiteral("and (("), BuildLikeCondition(counterRu, M, QLatin1Char('\\'), true),
                 QStringLiteral(") or (Russian like '%|%@9%') or (Nomer=917))"));
        // "счётный" typed with ё has set the flag, and the Yo condition at the end would also
        // narrow the rows found by mark or number.
        yo = false;
    } else if (!russianEdition && T == QLatin1String("counter")) {
        withLike(QStringLiteral("and (("), BuildLikeCondition(T, M, QLatin1Char('\\'), true),
                 QStringLiteral(") or (Meanings like '%|%@9%'))"));
    } else if (russianEdition && T == QStringLiteral("непродуктивно")) {
        // The Russian word is searched by its mark alone; the English one below accepts the word
        // or the mark.
        out.add(QStringLiteral("and (Russian like '%|%@3%')"));
    } else if (!russianEdition && T == QLatin1String("unyielding")) {
        withLike(QStringLiteral("and (("), BuildLikeCondition(T, M, QLatin1Char('\\'), true),
                 QStringLiteral(") or (Meanings like '%|%@3%'))"));
    } else {
        const SqlCondition a = BuildLikeCondition(T + meaningSuffix, M, QLatin1Char('\\'), true);
        const SqlCondition b = BuildLikeCondition(T + nickSuffix, N, QLatin1Char('*'), false);
        // Only this branch may have a guard: the special words also accept rows by a mark, and
        // those need not contain the word.
        if (withGuard)
            out = ImpliedLikeGuard({M, N}, a.params + b.params);
        out.add(QStringLiteral("and ((") + a.sql + QStringLiteral(") or (") + b.sql + QStringLiteral("))"),
                a.params + b.params);
    }
    // ё was searched as е, so this further condition limits the result to rows whose Yo column is
    // filled.
    if (yo)
        out.add(QStringLiteral("and (Yo<>'')"));
    return out;
}

}  // namespace search
