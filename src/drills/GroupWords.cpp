#include "drills/GroupWords.h"

#include "data/CodedColumns.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/TextHelpers.h"
#include "words/FoundWords.h"
#include "words/WordText.h"


namespace drills {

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
    w.TH = text("Hyphens");
    // A kana-only word shows its word boundaries ("・") as the word dictionary does.
    if (q.K[0] == 0 && !w.TH.isEmpty()) q.Kana = ExpandReadingMarks(q.Kana, w.TH);
    w.TW = words::WordWriting(q, [](int k) { return KanjiText(k); });
    w.TT = q.Reading;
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
