#include "drills/GroupWords.h"

#include "data/CodedColumns.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/TextHelpers.h"
#include "words/FoundWords.h"
#include "words/WordText.h"


namespace drills {

namespace {

bool isAnyOf(QChar c, const char* set) {
    const ushort u = c.unicode();
    if (u > 0x7F) return false;
    for (const char* p = set; *p; ++p)
        if (*p == char(u)) return true;
    return false;
}

// The label section the word import writes at a sense's start: tags joined
// by ", " ("n, comp", "vs-s, vi"). It is passed whatever its length; only a
// group of running text can be the italic gloss itself.
bool isLabelList(QStringView group) {
    if (group.isEmpty()) return false;
    for (qsizetype i = 0; i < group.size(); ++i) {
        const QChar c = group[i];
        if (c == QLatin1Char(' ') && !(i > 0 && group[i - 1] == QLatin1Char(',') && i + 1 < group.size() &&
                                       group[i + 1] != QLatin1Char(' ') && group[i + 1] != QLatin1Char(',')))
            return false;
        if (c == QLatin1Char(',') && (i + 1 >= group.size() || group[i + 1] != QLatin1Char(' '))) return false;
    }
    return true;
}

// The leading marks of a meaning: returns where the gloss starts, and sets
// italic when a long "#" group of running text is the gloss itself.
qsizetype passLeadingMarks(const QString& s, bool& italic) {
    const qsizetype n = s.size();
    qsizetype p = 0;
    while (p < n && isAnyOf(s[p], "!$&@_")) ++p;
    if (p + 1 < n && s[p] == QLatin1Char('>') && s[p + 1] == QLatin1Char('>')) p += 2;
    italic = false;
    // The blank after a label section belongs to the marks: the import writes
    // "#n# *1gloss".
    while (p < n && isAnyOf(s[p], "#&* ")) {
        const QChar c = s[p];
        if (c == QLatin1Char('*')) {
            ++p;
            while (p < n && (s[p].isDigit() || isAnyOf(s[p], "*,-=]"))) ++p;
        } else if (c == QLatin1Char('#')) {
            const qsizetype close = s.indexOf(QLatin1Char('#'), p + 1);
            const bool longText =
                close < 0 || (close - p >= 8 && s[close - 1] != QLatin1Char('.') && close + 2 < n &&
                              !s[close + 1].isLetter() && !isLabelList(QStringView(s).mid(p + 1, close - p - 1)));
            if (longText) {
                italic = true;
                ++p;
                break;
            }
            p = close + 1;
        } else {
            ++p;
        }
    }
    return p;
}

}  // namespace

QString ExtractShortMeaning(const QString& markup) {
    // The stored text carries a backslash beside every mark (so that a word
    // search can find word starts); the marks themselves are what count here.
    QString s = markup;
    s.remove(QLatin1Char('\\'));
    if (s.isEmpty()) return {};
    const qsizetype n = s.size();
    bool italic = false;
    qsizetype p = passLeadingMarks(s, italic);

    // The first gloss: comments dropped, up to the first separator.
    QString gloss;
    for (qsizetype i = p; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('(')) {
            const qsizetype close = s.indexOf(QLatin1Char(')'), i + 1);
            i = close < 0 ? n : close;
            gloss += QLatin1Char(' ');
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = s.indexOf(QLatin1Char(']'), i + 1);
            i = close < 0 ? n : close;
        } else if (c == QLatin1Char('_')) {
            gloss += QStringLiteral(", ");
        } else if (c == QLatin1Char('#')) {
            gloss += QLatin1Char(' ');
        } else if (isAnyOf(c, "&,;^")) {
            break;
        } else {
            gloss += c;
            if (c == QLatin1Char('!') || c == QLatin1Char('?')) break;
        }
    }
    QString result;
    if (!gloss.trimmed().isEmpty()) {
        result = TrimAndCollapseBlanks(gloss);
        if (italic) result.prepend(QLatin1Char('|'));  // the callers show it in italics
    } else {
        // Nothing but a reference: "^" (or "^^"), its code, then the word's number.
        p = passLeadingMarks(s, italic);
        qsizetype q = p;
        while (q < n && s[q] == QLatin1Char('^') && q - p < 2) ++q;
        if (q > p && q + 1 < n && s[q + 1] != QLatin1Char('-')) {
            qsizetype e = q + 2;
            while (e < n && s[e].isDigit()) ++e;
            result = QLatin1Char('^') + s.mid(q + 1, e - q - 1);
        }
    }
    return result.trimmed().isEmpty() ? QString() : TrimAndCollapseBlanks(result);
}

QString RefinedText(const QString& meaning, bool& italic) {
    const QString s = meaning.trimmed();
    if (s.startsWith(QLatin1Char('|'))) {
        italic = true;
        return s.mid(1).trimmed();
    }
    if (s.size() >= 2 && s[0] == QLatin1Char('>') && s[1].isDigit()) {
        italic = true;
        const qsizetype digits = s.size() >= 3 && s[2].isDigit() ? 2 : 1;
        return NameTypeLabel(s.mid(1, digits).toInt(), false);
    }
    return meaning;
}

std::optional<GroupWord> TangoWords::byKey(qint64 key) const {
    return row(QStringLiteral("MurmurHash=?"), key, 0);
}

std::optional<GroupWord> TangoWords::byNomer(int nomer) const { return row(QStringLiteral("Nomer=?"), nomer, 0); }

qint64 TangoWords::keyOf(int nomer) const {
    db::Statement st(m_conn, QStringLiteral("Select MurmurHash from Tango where Nomer=?"));
    st.bind(1, nomer);
    return st.step() && !st.isNull(0) ? st.columnInt64(0) : 0;
}

std::optional<GroupWord> TangoWords::row(const QString& where, qint64 value, int depth) const {
    if (!m_conn.connected() || !m_conn.tableExists(QStringLiteral("Tango"))) return std::nullopt;
    db::Statement st(m_conn, QStringLiteral("Select * from Tango where ") + where + QStringLiteral(" limit 1"));
    st.bind(1, value);
    if (!st.step()) return std::nullopt;
    auto text = [&](const char* name) {
        const int c = st.columnIndex(QLatin1String(name));
        return c >= 0 ? st.columnText(c) : QString();
    };
    auto number = [&](const char* name) {
        const int c = st.columnIndex(QLatin1String(name));
        return c >= 0 ? st.columnInt(c) : 0;
    };
    GroupWord w;
    w.Nomer = number("Nomer");
    words::WQType q;
    q.K = {number("K1"), number("K2"), number("K3"), number("K4")};
    q.Kana = text("Kana");
    q.Reading = text("Reading");
    w.TW = words::WordWriting(q, [](int k) { return KanjiText(k); });
    w.TT = q.Reading;
    w.TH = text("Hyphens");
    const bool russian = st.columnIndex(QStringLiteral("Russian")) >= 0;
    QString meaning;
    // Capitals and yo are placed by positions in the stored text, so they come
    // first; the markup goes before the quotes are converted.
    if (russian) meaning = RestoreYoAtPositions(CapitalizeAtPositions(text("Russian"), text("UC")), text("Yo"));
    else meaning = text("Meaning");
    meaning = ConvertDoubledQuotes(ExtractShortMeaning(meaning), false);
    // "^N": the meaning is that of word N.
    if (meaning.startsWith(QLatin1Char('^')) && meaning.size() <= 7 && depth < 3) {
        bool ok = false;
        const int other = meaning.mid(1).toInt(&ok);
        if (ok) {
            if (auto ref = row(QStringLiteral("Nomer=?"), other, depth + 1)) meaning = ref->TM;
        }
    }
    w.TM = meaning;
    return w;
}

}  // namespace drills
