#include "drills/GroupWords.h"

#include "data/CodedColumns.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/EnglishStandIn.h"
#include "words/FoundWords.h"
#include "words/WordText.h"

#include <stdexcept>


namespace drills {

QString RefinedText(const QString& meaning, bool& italic) {
    const QString s = meaning.trimmed();
    if (s.startsWith(QLatin1Char('|'))) {
        italic = true;
        return WithEnglishMark(s.mid(1).trimmed());
    }
    if (s.size() >= 2 && s[0] == QLatin1Char('>') && s[1].isDigit()) {
        italic = true;
        const qsizetype digits = s.size() >= 3 && s[2].isDigit() ? 2 : 1;
        return NameTypeLabel(s.mid(1, digits).toInt(), false);
    }
    return WithEnglishMark(meaning);
}

std::optional<GroupWord> TangoWords::byKey(qint64 key) const {
    return row(QStringLiteral("MurmurHash=?"), key);
}

std::optional<GroupWord> TangoWords::byNomer(int nomer) const { return row(QStringLiteral("Nomer=?"), nomer); }

qint64 TangoWords::keyOf(int nomer) const {
    db::Statement st(m_conn, QStringLiteral("Select MurmurHash from Tango where Nomer=?"));
    st.bind(1, nomer);
    return st.step() && !st.isNull(0) ? st.columnInt64(0) : 0;
}

std::optional<GroupWord> TangoWords::row(const QString& where, qint64 value) const {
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
    w.TM = shortMeaning(st, MaxMeaningReferences);
    return w;
}

QString TangoWords::shortMeaning(db::Statement& st, int references) const {
    auto text = [&](const char* name) {
        const int c = st.columnIndex(QLatin1String(name));
        return c >= 0 ? st.columnText(c) : QString();
    };
    // The Russian column where the table has one (the Russian edition's data).
    const bool russian = st.columnIndex(QStringLiteral("Russian")) >= 0;
    // The quotes go first: converting drops the backslashes of the markup, and
    // the positions of the capitals count the letters without them.
    QString meaning = ConvertDoubledQuotes(text(russian ? "Russian" : "Meaning"), false);
    if (russian) {
        try {
            meaning = RestoreYoAtPositions(CapitalizeAtPositions(meaning, text("UC"), true), text("Yo"));
        } catch (const std::exception&) {
            // A damaged position list leaves the letters as they are.
        }
    }
    meaning = ExtractShortMeaning(meaning);
    // "^N": the meaning is that of word N.
    if (references > 0 && meaning.startsWith(QLatin1Char('^')) && meaning.size() <= 7) {
        bool ok = false;
        const int other = meaning.mid(1).toInt(&ok);
        if (ok) {
            db::Statement ref(m_conn, QStringLiteral("Select * from Tango where Nomer=? limit 1"));
            ref.bind(1, other);
            if (ref.step()) meaning = shortMeaning(ref, references - 1);
        }
    }
    return meaning;
}

std::optional<DGItem> TangoWords::offered(int nomer) const {
    const std::optional<GroupWord> w = byNomer(nomer);
    if (!w) return std::nullopt;
    DGItem item;
    item.Kanji = keyOf(nomer);
    item.TI = w->Nomer;
    item.TW = w->TW;
    item.TT = w->TT;
    item.TH = w->TH;
    // A reference that is still one after following it shows as a link.
    item.TM = LinkCaption(w->TM, QStringLiteral("|"));
    return item;
}

}  // namespace drills
