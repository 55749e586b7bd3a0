/*
 * Builds what an unfolded list of kanji shows: the row measurements, headings, page limits and the
 * rows themselves. MakeUnfoldedRow parses the stored texts of an array element into an
 * UnfoldedRow, and UnfoldedPlainTextLine turns that row into a line of text, leaving out what the
 * UnfoldedOptions switch off. Where a language number is passed, 2 stands for Russian, 3 for
 * Italian and other numbers give English.
 */
#include "search/UnfoldedList.h"

#include "data/KanjiArrays.h"
#include "toolkit/EnglishStandIn.h"

#include <algorithm>
#include <cmath>

namespace search {

UnfoldedRowGeometry UnfoldedGeometry(bool sheets, const UnfoldedFontSizes& f) {
    // Halves round to the even neighbour.
    const auto round = [](double x) { return int(std::nearbyint(x)); };
    // workScale is a divisor below, so zero or a negative value is replaced by 1.
    const double ws = f.workScale > 0 ? f.workScale : 1.0;
    UnfoldedRowGeometry g;
    g.glyphSize = f.kanji24 + (f.kanji48 - f.kanji24) / 2;
    // r is the glyph size that the default fonts give, with the half difference divided by
    // workScale. With 28, 60 and a scale of 1 it is 28 + 16 = 44, and the tests for larger fonts
    // below compare against it.
    const double r = f.default28 + round((f.default60 - f.default28) / 2 / ws);
    if (sheets) {
        g.glyphTop = 8;
        g.textLeft = 34;
        g.oneStep = 38;
        g.littleMore = 0;
        g.linkSize = 24;
    } else {
        g.glyphTop = round(g.glyphSize / 2 - 24);
        g.textLeft = round(1.4 * g.glyphSize);
        // At scale 1 a glyph of 60 with an r of 44 first gets a step of 60, then 60 * 44 / 60 =
        // 44, so growth beyond r does not widen the step.
        g.oneStep = round(g.glyphSize / ws);
        // A font larger than its default steps less than its size.
        if (g.glyphSize > r) g.oneStep = round(g.oneStep * r / g.glyphSize);
        g.littleMore = 4;
        g.linkSize = round(g.glyphSize);
    }
    // A Nick font above its default lengthens the step by the difference, but just while the glyph
    // is under 1.2 times r. With r 44 the limit is 52.8, so a glyph of 44 gets the addition and
    // one of 60 does not.
    if (f.nick > f.defaultNick && 1.2 * r > g.glyphSize) g.oneStep += round(f.nick - f.defaultNick);
    g.wrapStep = round(1.4 * f.nick);
    return g;
}

namespace {

QString tr3(int lang, const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(lang == 2 ? ru : lang == 3 ? it : en);
}

// " иероглиф", "а" or "ов" after n.
QString russianWord(int n) {
    // 11 to 14 are the exception to the last-digit rule, and tens catches them in larger numbers
    // too: 21 takes " иероглиф", 22 " иероглифа", 12 and 112 " иероглифов".
    const int last = n % 10, tens = n >= 10 ? (n / 10) % 10 : 0;
    if (last == 1 && tens != 1) return QStringLiteral(" иероглиф");
    if (last >= 2 && last <= 4 && tens != 1) return QStringLiteral(" иероглифа");
    return QStringLiteral(" иероглифов");
}

QStringList onReadings(const QString& stored) {
    // "*ka*ke*": runs between the separators; brackets, commas and dashes
    // between readings are passed over.
    QStringList out;
    QString cur;
    const QString skip = QStringLiteral("()*,-;");
    for (QChar c : stored) {
        if (skip.contains(c)) {
            if (!cur.isEmpty()) out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last reading may have no separator after it, so it is stored here.
    if (!cur.isEmpty()) out << cur;
    return out;
}

bool readingChar(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           QStringLiteral("'+-.:[]~").contains(c) || c == QChar(0x0438) || c == QChar(0x0439);
}

// isDigit() also accepts digits of other scripts, which the subtraction of '0' in kunReadings
// could not turn into a count; the test against 128 shuts them out.
bool isIMark(const QString& s, int i) {
    return i + 1 < s.size() && (s[i] == QLatin1Char('Q') || s[i] == QLatin1Char('L')) && s[i + 1].isDigit() &&
           s[i + 1].unicode() < 128;
}

// The d-th i of `reading` (counting those already marked) written и (Q) or й (L).
void applyIMark(QString& reading, QChar mark, int d) {
    // Letters already turned into и or й still count, so the numbers of later marks stay right.
    // "hiiragi" with L2 becomes "hiйragi", and Q3 then still finds the last i. With fewer than d
    // such letters the reading stays as it was.
    int k = 0;
    for (QChar& c : reading)
        if (c == QLatin1Char('i') || c == QChar(0x0438) || c == QChar(0x0439)) {
            if (++k == d) {
                c = mark == QLatin1Char('Q') ? QChar(0x0438) : QChar(0x0439);
                return;
            }
        }
}

// Cuts the stored text at its commas and copies the leading run of reading characters from a part,
// so "ta.beru eat,kuu" gives "taberu" and "kuu". At most ten readings are kept, and parts that
// yield none do not count toward the ten.
QStringList kunReadings(const QString& kunText, bool cyrillicIMarks) {
    QStringList out;
    const QStringList parts = kunText.split(QLatin1Char(','));
    for (QString part : parts) {
        if (out.size() >= 10) break;
        part = part.trimmed();
        int i = 0;
        while (i < part.size() && part[i] == QLatin1Char('!')) ++i;
        QString copy;
        int readingStart = 0;  // where the reading the marks belong to begins in the copy
        for (; i < part.size(); ++i) {
            const QChar c = part[i];
            if (c == QLatin1Char('/')) {
                // A "/" joins a second reading to the first: "kaki/gaki" becomes "kaki / gaki".
                // readingStart moves on, so that i-marks after it count from the new reading's
                // first i. A "/" at the end or before "*" closes the part.
                if (i + 1 < part.size() && part[i + 1] != QLatin1Char('*')) {
                    copy += QStringLiteral(" / ");
                    readingStart = copy.size();
                    continue;
                }
                break;
            }
            // The kanji arrays put a reading's i-marks right after it. They
            // are never shown; in Cyrillic they pick its и and й. What else
            // their token holds goes with them.
            if (isIMark(part, i)) {
                // Marks are looked for ahead of the readingChar test because Q and L are letters
                // and would be copied as part of the reading. Several can follow one another;
                // without cyrillicIMarks they are stepped over with no effect.
                for (; isIMark(part, i); i += 2) {
                    if (!cyrillicIMarks) continue;
                    QString reading = copy.mid(readingStart);
                    applyIMark(reading, part[i], part[i + 1].unicode() - '0');
                    copy = copy.left(readingStart) + reading;
                }
                while (i < part.size() && part[i] != QLatin1Char(' ') && part[i] != QLatin1Char('/')) ++i;
                // The loop's own ++i would jump over the blank or "/" that stopped the skip, so i
                // goes back by one. For "kaiQ1" i ends on the 1 and the loop finishes, with "kaи"
                // as the Cyrillic result.
                --i;
                continue;
            }
            if (!readingChar(c)) break;
            if (QStringLiteral("+.[]~").contains(c)) continue;
            copy += c;
        }
        copy = copy.trimmed();
        // A copy that begins with a sign such as "-" is dropped, as is a part that gave nothing.
        if (!copy.isEmpty() && copy[0].isLetter()) out << copy;
    }
    return out;
}

}  // namespace

// The marks are those of UtilityGroupCaption in the same order, so a change to one table has to be
// made in the other if their captions are to agree. Group 16 gives "N++", or "И++" with ru; 31 to
// 51 are the forms, group plus 30.
QString DecodedGrade(int g, bool ru) {
    static const char* marks[] = {"+++", "++", "+", "(++)", "(+)", "N++", "N+", "+/x", "x", "xx", "xxx"};
    if (g >= 11 && g <= 21) {
        QString m = QString::fromLatin1(marks[g - 11]);
        if (ru) m.replace(QLatin1Char('N'), QChar(0x0418));  // И
        return m;
    }
    if (g >= 31 && g <= 51) return ru ? QStringLiteral("Ф") : QStringLiteral("F");
    if (g == 55) return ru ? QStringLiteral("Р") : QStringLiteral("R");
    return QString::number(g);
}

ResultCaptions UnfoldedHeading(const UnfoldedHeadingInput& in) {
    const QString N = QString::number(in.n);
    ResultCaptions c;
    switch (in.mode) {
    case UnfoldedSearch:
        c.english = in.results.english + QStringLiteral("  (unfolded list)");
        c.russian = in.results.russian + QStringLiteral("  (развернутый список)");
        c.italian = in.results.italian + QStringLiteral("  (lista aperta)");
        break;
    case UnfoldedUtility:
        if (in.grade != 0) {
            const QString m = DecodedGrade(in.grade, in.russianInterface);
            c.english = QStringLiteral("Unfolded list of a utility group ") + m;
            c.russian = QStringLiteral("Развернутый список группы употребимости ") + m;
            c.italian = QStringLiteral("Lista aperta d'un gruppo d'utilità ") + m;
        } else {
            const QString g = QString::number(in.groups);
            c.english = QStringLiteral("Unfolded list of ") + g + QStringLiteral(" utility groups");
            c.russian = QStringLiteral("Развернутый список ") + g + QStringLiteral(" групп употребимости");
            c.italian = QStringLiteral("Lista aperta di ") + g + QStringLiteral(" gruppi d'utilità");
        }
        break;
    case UnfoldedFreshData:
        c.english = QStringLiteral("Fresh dictionary data  (") + N + QStringLiteral(" kanji)");
        c.russian = QStringLiteral("Новые словарные данные  (") + N + russianWord(in.n) + QLatin1Char(')');
        c.italian = QStringLiteral("Dati recenti del dizionario (") + N + QStringLiteral(" kanji)");
        break;
    case UnfoldedHistory:
        c.english = QStringLiteral("Session history  (") + N + QStringLiteral(" kanji)");
        c.russian = QStringLiteral("История сеанса  (") + N + russianWord(in.n) + QLatin1Char(')');
        c.italian = QStringLiteral("Cronologia della sessione  (") + N + QStringLiteral(" kanji)");
        break;
    case UnfoldedClipboard:
        c.english = QStringLiteral("Kanji from the clipboard  (") + N + QLatin1Char(')');
        c.russian = QStringLiteral("Иероглифы из буфера  (") + N + QLatin1Char(')');
        c.italian = QStringLiteral("Kanji dagli appunti  (") + N + QLatin1Char(')');
        break;
    case UnfoldedGroup:
    case UnfoldedRandomGroup: {
        const QString name = in.quoteOpen + in.groupName + in.quoteClose;
        c.english = name + QStringLiteral("  (flashcard group)");
        c.russian = name + QStringLiteral("  (учебная группа)");
        c.italian = name + QStringLiteral("  (gruppo di flashcard)");
        break;
    }
    default:
        c.english = QStringLiteral("Unfolded list  (") + N + QStringLiteral(" kanji)");
        c.russian = QStringLiteral("Развернутый список  (") + N + russianWord(in.n) + QLatin1Char(')');
        c.italian = QStringLiteral("Lista aperta (") + N + QStringLiteral(" kanji)");
        break;
    }
    return c;
}

QString UnfoldedGroupCountLabel(int n, int lang) {
    if (n <= 0)
        return tr3(lang, "The group contains no kanji.", "Группа не содержит иероглифов.", "The group contains no kanji.");
    return QString::number(n) + (lang == 2 ? russianWord(n) : QStringLiteral(" kanji"));
}

QStringList UnfoldedGroupWordsNote(int words, int lang) {
    if (words <= 0) return {};
    const QString n = QString::number(words);
    if (lang != 2)
        return {QStringLiteral("Also see ") + n + QStringLiteral(" words from this group"),
                QStringLiteral("listed in the phonetic dictionary.")};
    // The participle has to agree with the noun, so the flag decides both: 21 takes "слово" and
    // "выведенное", 11 takes "слов" and "выведенных".
    const int last = words % 10, tens = words >= 10 ? (words / 10) % 10 : 0;
    const bool one = last == 1 && tens != 1;
    const QString word = one                                    ? QStringLiteral(" слово ")
                         : (last >= 2 && last <= 4 && tens != 1) ? QStringLiteral(" слова ")
                                                                 : QStringLiteral(" слов ");
    return {QStringLiteral("См. также ") + n + word + QStringLiteral("из этой группы,"),
            one ? QStringLiteral("выведенное в фонетическом словаре.") : QStringLiteral("выведенных в фонетическом словаре.")};
}

UnfoldedOptions UnfoldedOptions::fromString(const QString& s) {
    UnfoldedOptions o;
    // A position past the end counts as on, and so does a character other than "0": "01" turns off
    // utility and leaves the rest on. toString has to write the same order.
    const auto at = [&](int i) { return i < s.size() ? s[i] != QLatin1Char('0') : true; };
    o.utility = at(0);
    o.meaning = at(1);
    o.on = at(2);
    o.kun = at(3);
    return o;
}

QString UnfoldedOptions::toString() const {
    QString s;
    for (bool b : {utility, meaning, on, kun}) s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString UnfoldedSubheading(int lang, const UnfoldedOptions& o) {
    const bool U = o.utility, M = o.meaning;
    if (lang == 2) {
        // The last part is joined with " и " and earlier ones with commas, so two parts give
        // "Кандзи, индекс употребимости и базовое значение". Russian returns from this branch,
        // which is why tr3 gets empty Russian texts below.
        QStringList parts;
        if (U) parts << QStringLiteral("индекс употребимости");
        if (M) parts << QStringLiteral("базовое значение");
        QString reading;
        if (o.on && o.kun) reading = QStringLiteral("чтения");
        else if (o.on) reading = QStringLiteral("онное чтение");
        else if (o.kun) reading = QStringLiteral("кунные чтения");
        if (!reading.isEmpty()) parts << reading;
        QString s = QStringLiteral("Кандзи");
        for (int i = 0; i < parts.size(); ++i)
            s += (i == parts.size() - 1 ? QStringLiteral(" и ") : QStringLiteral(", ")) + parts[i];
        return s;
    }
    const bool it = lang == 3;
    // R begins with a blank because it is pasted straight after a wording left open, such as one
    // ending in "and"; when R is empty, a closed wording is taken instead.
    QString R;
    if (o.on && o.kun) R = it ? QStringLiteral(" lettura") : QStringLiteral(" readings");
    else if (o.on) R = it ? QStringLiteral(" lettura On") : QStringLiteral(" On reading");
    else if (o.kun) R = it ? QStringLiteral(" lettura Kun") : QStringLiteral(" Kun readings");
    if (U && M)
        return R.isEmpty() ? tr3(lang, "A kanji, its utility index and basic meaning", "", "Un kanji, il suo indice d'utilità e il significato base")
                           : tr3(lang, "A kanji, its utility index, basic meaning and", "", "Un kanji, il suo indice d'utilità, il significato base e") + R;
    if (M)
        return R.isEmpty() ? tr3(lang, "A kanji and its basic meaning", "", "Un kanji e il suo significato base")
                           : tr3(lang, "A kanji, its basic meaning and", "", "Un kanji, il suo significato base e") + R;
    if (U)
        return R.isEmpty() ? tr3(lang, "A kanji and its utility index", "", "Un kanji e il suo indice d'utilità")
                           : tr3(lang, "A kanji, its utility index and", "", "Un kanji, il suo indice d'utilità e") + R;
    return R.isEmpty() ? tr3(lang, "Just kanji", "", "Solo kanji") : tr3(lang, "A kanji and its", "", "Un kanji e il suo") + R;
}

UnfoldedPage UnfoldedPaging(int total, int start, bool plainText, int lang) {
    const int lines = plainText ? 30 : 20;
    UnfoldedPage p;
    if (total <= 0) return p;
    if (total / lines <= 10) {
        p.count = total;
        return p;
    }
    // start is pulled into the list, so count is at least 1. For 450 kanji, 20 lines and start
    // 400, count is 50, more is false and the label runs from 401 to 450.
    p.start = std::clamp(start, 0, total - 1);
    p.count = std::min(10 * lines, total - p.start);
    p.more = p.start + p.count < total;
    const QString a = QString::number(p.start + 1), b = QString::number(p.start + p.count), t = QString::number(total);
    p.label = lang == 2   ? QStringLiteral("Знаки с ") + a + QStringLiteral(" по ") + b + QStringLiteral("  (из ") + t + QLatin1Char(')')
              : lang == 3 ? QStringLiteral("Caratteri dalla ") + a + QStringLiteral(" alla ") + b
                          : QStringLiteral("Characters from ") + a + QStringLiteral(" to ") + b +
                                QStringLiteral("  (out of ") + t + QLatin1Char(')');
    return p;
}

QuoteMarks PlainTextQuoteMarks(bool russianEdition, const QString& localeLanguageName) {
    if (!russianEdition || localeLanguageName.startsWith(QLatin1String("Japanese")))
        return {QStringLiteral("“"), QStringLiteral("”")};
    return {QStringLiteral("«"), QStringLiteral("»")};
}

UnfoldedRow MakeUnfoldedRow(int kanji, const QString& character, const TKanjiArrayElement& e, bool ru,
                            bool cyrillicIMarks) {
    UnfoldedRow r;
    r.kanji = kanji;
    r.character = character;
    r.utility = e.Utility.toInt();
    r.unedited = r.utility >= 60;
    r.marks = DecodedGrade(r.utility, ru);
    // From 60 on the row ends here, with meaning and readings left unset; UnfoldedPlainTextLine
    // tests unedited first and writes a notice instead.
    if (r.unedited) return r;
    // The Russian data's English stand-in is marked as the entry marks it; a
    // name of the user's own ("@") is the user's.
    r.meaning = e.Nick.endsWith(QLatin1Char('@')) ? e.Nick : WithEnglishMark(e.Nick);
    r.onStored = e.Onyomi;
    r.on = onReadings(e.Onyomi);
    r.kokuji = e.Onyomi.startsWith(QLatin1Char('-'));
    r.kun = kunReadings(e.KunText, cyrillicIMarks);
    return r;
}

// Joins the chosen pieces with U+3000, the wide ideographic blank. transcribe, kana and the two
// functions in kana may be null: without a kana function a reading goes through transcribe, and
// without that it is written as parsed.
QString UnfoldedPlainTextLine(const UnfoldedRow& row, const UnfoldedOptions& o, int lang,
                              QString (*transcribe)(const QString&), const UnfoldedKanaText* kana) {
    const QString gap = QStringLiteral("\u3000");
    QString line = row.character + gap;
    if (row.unedited)
        return line + tr3(lang, "data not yet edited", "данные не отредактированы", "dati non ancora modificati");
    // The utility marks are drawn on the pictures only, never written as text.
    QStringList pieces;
    if (o.meaning && !row.meaning.isEmpty()) pieces << row.meaning;
    const auto tr = [&](const QString& s) { return transcribe ? transcribe(s) : s; };
    if (o.on) {
        if (kana && kana->on) {
            // A lone "-" holds no reading, just the sign that MakeUnfoldedRow turned into kokuji,
            // so it is not passed on.
            if (!row.onStored.isEmpty() && row.onStored != QLatin1String("-")) {
                const QString on = kana->on(row.onStored);
                if (!on.isEmpty()) pieces << on;
            }
            // The sign of a kanji made in Japan, and a wider gap after it.
            if (row.kokuji) pieces << QStringLiteral("国字") + gap;
        } else if (row.kokuji) {
            pieces << tr(QStringLiteral("kokuji"));
        } else if (!row.on.isEmpty()) {
            QStringList on;
            for (const QString& r : row.on) on << tr(r).toUpper();
            pieces << on.join(QStringLiteral(", "));
        }
    }
    if (o.kun && !row.kun.isEmpty()) {
        const bool inKana = kana && kana->kun;
        QStringList kun;
        for (const QString& r : row.kun) kun << (inKana ? kana->kun(r) : tr(r));
        pieces << kun.join(inKana ? QStringLiteral(" ,") + gap : QStringLiteral(", "));
    }
    // With no pieces the line is the character and the gap alone.
    return line + pieces.join(gap);
}

}  // namespace search
