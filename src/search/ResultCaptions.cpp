/*
 * Words the results heading in Russian, English and Italian, and turns a stored meaning into hint
 * text. CaptionsFor picks the wording by caption type and fills the three languages together; a
 * type it has no case for leaves all three empty. RussianKanjiNoun supplies the noun form that the
 * count asks for. NickForHint stands apart from the captions and works on its argument alone, and
 * no state is kept between calls.
 */
#include "search/ResultCaptions.h"

#include "toolkit/TextHelpers.h"

namespace search {

namespace {
int lastDigit(int n) { return n % 10; }
int tensDigit(int n) { return n < 10 ? 0 : (n / 10) % 10; }
}  // namespace

// The last digit chooses the ending, except in the teens: 1 and 21 give the bare noun, 2 and 34
// add "а", while 0, 5, 11, 12 and 111 add "ов". The tens digit is there for that exception;
// without it 11 would read like 1. The noun begins with a blank, so callers join it straight to
// the number.
QString RussianKanjiNoun(int n)
{
    const int a = lastDigit(n), b = tensDigit(n);
    QString noun = QStringLiteral(" иероглиф");
    if (a == 1 && b != 1)
        return noun;
    return noun + ((a < 2 || a > 4 || b == 1) ? QStringLiteral("ов") : QStringLiteral("а"));
}

ResultCaptions CaptionsFor(int n, int type, bool wide, bool shortRussian, const CaptionExtras& x)
{
    const QString N = QString::number(n);
    ResultCaptions c;
    switch (type) {
    case 1: {
        // The participle follows the same rule as the noun and has to stay in step with it: 21
        // takes "найденный", 11 "найденных". English and Italian use the singular for 1 alone.
        const bool one = lastDigit(n) == 1 && tensDigit(n) != 1;
        c.russian = N + (one ? QStringLiteral(" найденный") : QStringLiteral(" найденных")) + RussianKanjiNoun(n);
        c.english = N + (n == 1 ? QStringLiteral(" character found") : QStringLiteral(" characters found"));
        c.italian = N + (n == 1 ? QStringLiteral(" carattere trovato") : QStringLiteral(" caratteri trovati"));
        if (x.outsideScope && x.wideForScope) {
            c.english += QStringLiteral(" (outside search scope)");
            c.russian += QStringLiteral(" (вне поля поиска)");
            c.italian += QStringLiteral(" (al di fuori dell'ambito di ricerca)");
        }
        break;
    }
    case 2:
        c.english = QStringLiteral("Kanji from the clipboard  (") + N + QLatin1Char(')');
        c.russian = QStringLiteral("Иероглифы из буфера  (") + N + QLatin1Char(')');
        c.italian = QStringLiteral("Kanji dagli appunti  (") + N + QLatin1Char(')');
        break;
    case 3:
        // The name is the same in all three, quoted as the interface
        // language quotes (the shared quote marks follow whichever part of
        // the window set them last, so they are not read here).
        c.english = c.russian = c.italian =
            x.russianInterface ? AppendInQuotes(QString(), x.groupName, QStringLiteral("«"), QStringLiteral("»"))
                               : AppendInQuotes(QString(), x.groupName, QStringLiteral("“"), QStringLiteral("”"));
        if (wide) {
            c.english += QStringLiteral("  (flashcard group)");
            c.russian += QStringLiteral("  (учебная группа)");
            c.italian += QStringLiteral("  (gruppo di flashcard)");
        }
        break;
    case 4:
        c.english = N + QStringLiteral(" kanji from the unfolded list");
        c.russian = N + RussianKanjiNoun(n) + QStringLiteral(" из списка");
        c.italian = N + QStringLiteral(" kanji contenuto nell'elenco visualizzato");
        break;
    case 5:
        c.english = QStringLiteral("Session history");
        c.russian = QStringLiteral("История сеанса");
        c.italian = QStringLiteral("Cronologia della sessione");
        if (wide) {
            c.english += QStringLiteral("  (") + N + QStringLiteral(" kanji)");
            c.italian += QStringLiteral("  (") + N + QStringLiteral(" kanji)");
            // " кандзи" does not decline, so the short form needs no count rule.
            c.russian += QStringLiteral("  (") + N + (shortRussian ? QStringLiteral(" кандзи") : RussianKanjiNoun(n)) +
                         QLatin1Char(')');
        }
        break;
    case 6:
        // A nonzero grade names a single group, by its caption or, when that is empty, by its
        // number. With 0 the caption tells how many groups are checked. Neither wording uses n.
        if (x.grade != 0) {
            const QString g = x.gradeCaption.isEmpty() ? QString::number(x.grade) : x.gradeCaption;
            c.english = QStringLiteral("Utility group ") + g;
            c.russian = QStringLiteral("Группа употребимости ") + g;
            c.italian = QStringLiteral("Gruppo d'utilità ") + g;
        } else {
            const QString k = QString::number(x.checkedGroups);
            c.english = QStringLiteral("Kanji from ") + k + QStringLiteral(" utility groups");
            c.russian = QStringLiteral("Кандзи из ") + k + QStringLiteral(" групп употребимости");
            c.italian = k + QStringLiteral(" gruppi d'utilità");
        }
        break;
    case 7:
        c.english = QStringLiteral("Fresh dictionary data");
        c.russian = QStringLiteral("Новые словарные данные");
        c.italian = QStringLiteral("Dati recenti del dizionario");
        break;
    default:
        break;
    }
    return c;
}

QString NickForHint(const QString& s)
{
    if (s.isEmpty())
        return QStringLiteral("---");
    const qsizetype n = s.size();
    // The "!" stands second or third from the end, which leaves one or two digits for the stress
    // position. Texts shorter than six characters are not tested for it.
    const bool bang2 = n >= 6 && s[n - 2] == u'!';
    const bool bang3 = n >= 6 && s[n - 3] == u'!';
    if (bang2 || bang3) {
        const int p = bang2 ? s.right(1).toInt() : s.right(2).toInt();
        // The meaning comes before the "*" that precedes the stress mark; a
        // stress without that "*" keeps the text before the "!".
        qsizetype end = s.indexOf(u'*');
        if (end < 0)
            end = n - (bang2 ? 2 : 3);
        QString text = s.left(end);
        // Inserting at index p puts the accent right after letter p: "слово*!3" is cut to "слово"
        // and the accent follows its third letter. Digits that do not parse give 0, and that or a
        // position past the end leaves the text unaccented.
        if (p >= 1 && p <= text.size())
            text.insert(p, QChar(0x0301));
        return text;
    }
    if (s.endsWith(u'*')) {
        qsizetype i = 0;
        // Leading stars are skipped so that they do not become separators, and the loop below
        // stops before the closing one: "*a*b*" is walked as "a*b" and gives "a / b". A text of
        // stars alone gives an empty string, not "---".
        while (i < n && s[i] == u'*')
            ++i;
        QString out;
        for (qsizetype j = i; j < n - 1; ++j) {
            if (s[j] == u'*')
                out += QStringLiteral(" / ");
            else if (s[j] == u'_')
                ++j;  // "_x" is a marker the hint leaves out
            else
                out += s[j];
        }
        return out;
    }
    return s;
}

}  // namespace search
