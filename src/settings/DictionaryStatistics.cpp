/*
 * Counts kanji, radicals and words with one SQL query per figure and lays the figures out as memo
 * lines in English, Russian or Italian. A second path reads the update history from a kanji row,
 * parses it into rows, expands a chosen row into the batch numbers it covers, and finds the kanji
 * marked with those batches. The functions share no state: each takes the result of the step
 * before as an argument. The expansion relies on the rows being newest first, the order in which
 * the history text lists them.
 */
#include "settings/DictionaryStatistics.h"

#include "platform/db/Database.h"

namespace {

// Both the JisX0208 and the Rare query take their limit from here, so the two ranges meet without
// a gap or an overlap.
constexpr int kJisX0208Count = 6355;

// Reads the first column of the first row; a query that yields no row counts as 0.
int count(db::Connection& conn, const QString& sql) {
    db::Statement st(conn, sql);
    return st.step() ? st.columnInt(0) : 0;
}

// Empty text gives a null QChar, which equals none of the digits tested below, so the agreement
// falls to the third form.
QChar lastChar(const QString& s) { return s.isEmpty() ? QChar() : s.back(); }

// Radicals: 1 / 2-4 / other, by the last digit.
QString agreeA(const QString& n, const char* one, const char* few, const char* many) {
    const QChar c = lastChar(n);
    if (c == u'1') return QString::fromUtf8(one);
    if (c == u'2' || c == u'3' || c == u'4') return QString::fromUtf8(few);
    return QString::fromUtf8(many);
}

// Words: like A, but the teens take the third form.
QString agreeB(const QString& n, const char* one, const char* few, const char* many) {
    const QChar c = lastChar(n);
    // Looks at the digit before the last: "12" takes the third form, "22" the second and "21" the
    // first. The blanks PaddedCount puts in front do not disturb this, as only the end of the text
    // is read.
    const bool teen = n.size() > 1 && n[n.size() - 2] == u'1';
    if (c == u'1' && !teen) return QString::fromUtf8(one);
    if ((c == u'2' || c == u'3' || c == u'4') && !teen) return QString::fromUtf8(few);
    return QString::fromUtf8(many);
}

}  // namespace

DictionaryCounts CountDictionary(db::Connection& conn, bool russianEdition) {
    // A column name cannot be bound as a statement parameter, so it is put into the SQL text with
    // arg. The % in patterns such as '$%' is followed by a quote, not a digit, and arg leaves it
    // alone.
    const QString m = russianEdition ? QStringLiteral("Russian") : QStringLiteral("Meaning");
    DictionaryCounts c;
    // The kanji table numbers the JIS X 0208 kanji first, 1..6355 in
    // row-cell order. Their utility groups do not tell them apart: edited
    // entries outside the set (radicals, Jinmeiyō kanji, old forms) sit
    // below 60 as well.
    c.JisX0208 = count(conn, QStringLiteral("Select Count(Nomer) from Kanji where Nomer between 1 and %1").arg(kJisX0208Count));
    // This figure cuts across the JisX0208 and Rare counts, because it goes by utility and not by
    // number; the three are not meant to add up.
    c.Edited = count(conn, QStringLiteral("Select Count(Nomer) from Kanji where Utility<60"));
    c.Rare = count(conn, QStringLiteral("Select Count(Nomer) from Kanji where Nomer>%1").arg(kJisX0208Count));
    c.Radicals = count(conn, QStringLiteral("Select Count(distinct Radical) from Elements where Radical>0"));
    c.Words = count(conn, QStringLiteral("Select Count(Nomer) from Tango where K1>=0"));
    // A meaning that starts with $ marks a reading of a single kanji, so such rows are taken out
    // here and counted by the next query. A row whose meaning is NULL enters neither figure, since
    // LIKE on NULL is not true.
    c.Compounds = count(conn, QStringLiteral("Select Count(Nomer) from Tango where K1>0 and not %1 like '$%'").arg(m));
    c.OneKanjiWords = count(conn, QStringLiteral("Select Count(Nomer) from Tango where %1 like '$%'").arg(m));
    // Words with K1=0 are split by K4: -1 counts as hiragana, 0 as katakana.
    c.HiraganaWords = count(conn, QStringLiteral("Select Count(Nomer) from Tango where K1=0 and K4=-1"));
    c.KatakanaWords = count(conn, QStringLiteral("Select Count(Nomer) from Tango where K1=0 and K4=0"));
    c.Names = count(conn, QStringLiteral("Select Count(Nomer) from Tango where %1 like '>%'").arg(m));
    c.MadeUpExamples = count(conn, QStringLiteral("Select Count(Nomer) from Tango where %1 like '@%'").arg(m));
    return c;
}

QString PaddedCount(int n) {
    const QString s = QString::number(n);
    // Two blanks stand in for each digit short of five: 42 lacks three digits and gets six blanks,
    // 6355 lacks one and gets two.
    switch (s.size()) {
    case 2: return QStringLiteral("      ") + s;
    case 3: return QStringLiteral("    ") + s;
    case 4: return QStringLiteral("  ") + s;
    default: return s;
    }
}

QStringList StatisticsLines(const DictionaryCounts& c, int language, bool largeButtons) {
    QStringList out;
    if (largeButtons) out << QString();
    const QString sp = QStringLiteral(" ");
    const QString n2 = PaddedCount(c.JisX0208), n3 = PaddedCount(c.Edited), n4 = PaddedCount(c.Rare),
                  n5 = PaddedCount(c.Radicals), n7 = PaddedCount(c.Words), n8 = PaddedCount(c.Compounds),
                  n9 = PaddedCount(c.OneKanjiWords), n10 = PaddedCount(c.HiraganaWords),
                  n11 = PaddedCount(c.KatakanaWords), n12 = PaddedCount(c.Names), n13 = PaddedCount(c.MadeUpExamples);
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    if (language == 1) {
        // The figures 13108 and 634 are part of the text in all three languages and do not come
        // from the counts.
        out << sp + u("13108") + u(" kanji characters in the database.")
            << sp + n2 + u(" out of this number are JIS X 0208 set.")
            << sp + n3 + u(" kanji have edited kanji entries.") << QString()
            << u(" The remaining") + n4 +
                   u(" rare characters are included in JIS X 0213 set, or used to be included in JIS X 0212. "
                     "The information about them is taken from KANJIDIC2 dictionary file.")
            << QString() << n5 + u(" kanji radicals;") << u("  the radical table includes 634 of them") << QString()
            << sp + n7 + u(" words in phonetic dictionary. Including:") << QString()
            << sp + n8 + u(" kanji compounds") << sp + n9 + u(" one-kanji words") << sp + n10 + u(" hiragana words")
            << sp + n11 + u(" katakana words") << QString() << sp + n12 + u(" personal or geographical names")
            << sp + n13 + u(" made-up examples of kanji usage");
    } else if (language == 2) {
        // The agreement helpers receive the padded text and choose the noun's form from its last
        // digits; lines with a plain u() keep one form for any count.
        out << sp + u("13108") + u(" иероглифов в словарной базе.")
            << sp + n2 + u(" из этого числа — компьютерный стандарт JIS X 0208.")
            << sp + n3 + u(" иероглифов имеют отредактированные словарные статьи.") << QString()
            << u(" Оставшиеся") + n4 +
                   u(" редких иероглифов входят в стандарт JIS X 0213 или входили раньше в JIS X 0212. Информация "
                     "о них взята из англоязычного словарного файла KANJIDIC2.")
            << QString()
            << n5 + agreeA(n5, " иероглифический радикал,", " иероглифических радикала,",
                           " иероглифических радикалов,")
            << u("  из них 634 в таблице главного окна") << QString()
            << sp + n7 + agreeB(n7, " слово в фонетическом словаре. Из них:", " слова в фонетическом словаре. Из них:",
                                " слов в фонетическом словаре. Из них:")
            << QString()
            << sp + n8 + agreeB(n8, " иероглифическое сочетание", " иероглифических сочетания",
                                " иероглифических сочетаний")
            << sp + n9 + agreeB(n9, " чтение одиночных иероглифов", " чтения одиночных иероглифов",
                                " чтений одиночных иероглифов")
            << sp + n10 + u(" записанных хираганой") << sp + n11 + u(" записанных катаканой") << QString()
            << sp + n12 + agreeB(n12, " личное имя/топоним", " личных имени или топонима", " личных имён и топонимов")
            << sp + n13 + agreeB(n13, " придуманный пример употребления кандзи",
                                 " придуманных примера употребления кандзи",
                                 " придуманных примеров употребления кандзи");
    } else if (language == 3) {
        // A line of one blank stands where the other two languages report the rare characters, so
        // all three texts run to 18 lines.
        out << sp + u("13108") + u(" caratteri kanji.") << sp + n2 + u(" caratteri kanji (JIS X 0208 set).")
            << sp + n3 + u(" caratteri possiedono voci kanji modificate.") << QString() << sp << QString()
            << u("Sono presenti") + n5 + u(" radicali di kanji.") << u("  La tavola di radicali include 634 di questi.")
            << QString() << u(" Sono presenti ") + n7 + u(" parole nel dizionario fonetico. Le quali includono:")
            << QString() << sp + n8 + u(" parole formate da più kanji") << sp + n9 + u(" parole con un solo kanji")
            << sp + n10 + u(" parole in hiragana") << sp + n11 + u(" parole in katakana") << QString()
            << sp + n12 + u(" nomi geografici o di persona") << sp + n13 + u(" esempi d'utilizzo dei kanji");
    } else {
        // Only the empty lines for a language without texts.
        out << QString() << QString() << QString() << QString() << QString();
    }
    return out;
}

QList<FreshDataRow> ParseFreshData(const QString& history) {
    QList<FreshDataRow> rows;
    // Starting at 1 passes over the leading mark; for empty text the loop below does not run and
    // the list stays empty.
    qsizetype i = 1;
    // Returns the text from i up to the first stop character or the end, and leaves i on that stop
    // so the caller can see which one it was.
    auto upTo = [&](const QString& stops) {
        const qsizetype start = i;
        while (i < history.size() && !stops.contains(history[i])) ++i;
        return history.mid(start, i - start);
    };
    while (i < history.size() && rows.size() < 101) {
        FreshDataRow r;
        const QString batch = upTo(QStringLiteral(":/|"));
        bool ok = false;
        r.Batch = batch.toInt(&ok);
        // A batch must be a number of at most two characters followed by a colon. Anything else
        // ends the parse, and the rows read so far are kept.
        if (!ok || batch.size() > 2 || i >= history.size() || history[i] != u':') break;
        ++i;
        r.Date = upTo(QStringLiteral("*=/|"));
        // Version and count are both optional, but come in this order: "12:15.03.2021*8.4=35/"
        // fills all four fields, while "1:1.02.2021=20/" leaves Version empty.
        if (i < history.size() && history[i] == u'*') {
            ++i;
            r.Version = upTo(QStringLiteral("/=|"));
        }
        if (i < history.size() && history[i] == u'=') {
            ++i;
            r.Count = upTo(QStringLiteral("/|"));
        }
        rows << r;
        // A bar ends the history, and text behind it is not read. The other stops have been
        // consumed by now, so only a slash can remain for the step below.
        if (i >= history.size() || history[i] == u'|') break;
        ++i;  // "/"
    }
    return rows;
}

QString ReadFreshDataHistory(db::Connection& conn, bool russianEdition) {
    db::Statement st(conn, QStringLiteral("Select Compounds from Kanji where Nomer=?"));
    st.bind(1, russianEdition ? 5051 : 4742);
    return st.step() ? st.columnText(0) : QString();
}

QList<int> FreshDataBatches(const QList<FreshDataRow>& rows, int row) {
    QList<int> out;
    if (row < 0 || row >= rows.size()) return out;
    // With batches 12, 9 and 0, row 0 gives 10, 11, 12, row 1 gives 1 to 9, and row 2 gives 0
    // alone. If the next row's batch were not lower than this one, the range would be empty.
    const int hi = rows[row].Batch;
    // A last row that is not batch 0 has nothing below it: its own batch alone.
    int lo = hi == 0 ? 0 : row + 1 < rows.size() ? rows[row + 1].Batch + 1 : hi;
    for (int n = lo; n <= hi; ++n) out << n;
    return out;
}

QList<int> KanjiOfBatches(db::Connection& conn, const QList<int>& batches) {
    // The batch number is read whole: a LIKE on "*1" would also take batches
    // 10 to 19.
    QList<int> out;
    if (batches.isEmpty()) return out;
    // The LIKE only narrows the rows to those with some asterisk; the numbers are compared in the
    // loop.
    db::Statement st(conn, QStringLiteral("Select Nomer, Dicts from Kanji where Dicts like '%*%' order by Nomer"));
    while (st.step()) {
        const QString d = st.columnText(1);
        // One Dicts text may hold several marks, so every asterisk is tried. One without digits
        // behind it fails the conversion and is passed over.
        for (qsizetype p = d.indexOf(u'*'); p >= 0; p = d.indexOf(u'*', p + 1)) {
            qsizetype e = p + 1;
            while (e < d.size() && d[e].isDigit()) ++e;
            bool ok = false;
            const int n = d.mid(p + 1, e - p - 1).toInt(&ok);
            if (ok && batches.contains(n)) {
                // Leaving the loop at the first match lists a kanji once even when it carries
                // several of the wanted batches.
                out << st.columnInt(0);
                break;
            }
        }
    }
    return out;
}
