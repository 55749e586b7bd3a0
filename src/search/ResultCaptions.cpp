#include "search/ResultCaptions.h"

namespace search {

namespace {
int lastDigit(int n) { return n % 10; }
int tensDigit(int n) { return n < 10 ? 0 : (n / 10) % 10; }
}  // namespace

QString RussianKanjiNoun(int n)
{
    const int a = lastDigit(n), b = tensDigit(n);
    QString noun = QStringLiteral(" иероглиф");
    if (a == 1 && b != 1)
        return noun;
    return noun + ((a < 2 || a > 4 || b == 1) ? QStringLiteral("ов") : QStringLiteral("а"));
}

ResultCaptions CaptionsFor(int n, int type, bool wide, bool shortRussian)
{
    const QString N = QString::number(n);
    ResultCaptions c;
    switch (type) {
    case 1: {
        const bool one = lastDigit(n) == 1 && tensDigit(n) != 1;
        c.russian = N + (one ? QStringLiteral(" найденный") : QStringLiteral(" найденных")) + RussianKanjiNoun(n);
        c.english = N + (n == 1 ? QStringLiteral(" character found") : QStringLiteral(" characters found"));
        c.italian = N + (n == 1 ? QStringLiteral(" carattere trovato") : QStringLiteral(" caratteri trovati"));
        break;
    }
    case 2:
        c.english = QStringLiteral("Kanji from the clipboard  (") + N + QLatin1Char(')');
        c.russian = QStringLiteral("Иероглифы из буфера  (") + N + QLatin1Char(')');
        c.italian = QStringLiteral("Kanji dagli appunti  (") + N + QLatin1Char(')');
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
            c.russian += QStringLiteral("  (") + N + (shortRussian ? QStringLiteral(" кандзи") : RussianKanjiNoun(n)) +
                         QLatin1Char(')');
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

}  // namespace search
