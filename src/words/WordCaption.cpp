/*
 * Builds the caption over the word results in English, Russian or Italian from a snapshot of the
 * search state. The cases are tested in order and the first match returns: dictionary name, pasted
 * text, stopped output, pages of a result over 500 words, flashcard group, plain count. Reordering
 * them changes which caption wins when several apply. Nothing is stored between calls.
 */
#include "words/WordCaption.h"

namespace words {

QString RussianWordsEnding(int n) {
    // The last two digits are tested first because 11 to 14 break the last-digit rule: 21 gives "
    // слово", but 111 gives " слов".
    const int h = n % 100, t = n % 10;
    if (h >= 11 && h <= 14) return QStringLiteral(" слов");
    if (t == 1) return QStringLiteral(" слово");
    if (t >= 2 && t <= 4) return QStringLiteral(" слова");
    return QStringLiteral(" слов");
}

QString FormHeading(const CaptionState& s) {
    const int L = s.language;
    const QString n = QString::number(s.found);
    if (s.tc == 0) {
        // The edition picks the dictionary and the language only the wording, so a Russian
        // interface outside the Russian edition still gets the English name.
        if (s.russianEdition)
            return L == 2 ? QStringLiteral("Японско-русский словарь") : QStringLiteral("Japanese-Russian dictionary");
        return L == 3 ? QStringLiteral("Dizionario giapponese-italiano") : QStringLiteral("Japanese-English dictionary");
    }
    if (s.tc == -1)
        return L == 2 ? QStringLiteral("Прямой ввод") : L == 3 ? QStringLiteral("Parole negli appunti") : QStringLiteral("Direct input");
    if (s.stopped) {
        int total = s.found;
        QString suffix;
        if (s.before > 0) {
            // On a later page the total is what remains, capped at one page: 1234 found with 1000
            // before gives 234.
            total = std::min(s.found - s.before, 500);
            suffix = L == 2 ? QStringLiteral("еще ") : L == 3 ? QStringLiteral(" ancora") : QStringLiteral(" more");
        }
        const QString c = QString::number(s.drawn), t = QString::number(total);
        if (L == 2) return QStringLiteral("Первые ") + c + QStringLiteral(" слов из ") + suffix + t + QStringLiteral("  (вывод прерван)");
        if (L == 3) return QStringLiteral("Prime ") + c + QStringLiteral(" parole di ") + t + suffix + QStringLiteral("  (uscita interrotta)");
        return QStringLiteral("First ") + c + QStringLiteral(" words out of ") + t + suffix + QStringLiteral("  (output stopped)");
    }
    const int tc = s.tc;
    // Each form starts with its own blank, so it is joined straight to the number.
    QString word;
    if (L == 2) word = RussianWordsEnding(tc);
    else if (L == 3) word = tc == 1 ? QStringLiteral(" parola") : QStringLiteral(" parole");
    else word = tc == 1 ? QStringLiteral(" word") : QStringLiteral(" words");
    const QString c = QString::number(tc);
    if (s.found > 500) {
        if (s.before == 0) {
            if (L == 2) return QStringLiteral("Первые 500 слов из ") + n;
            if (L == 3) return QStringLiteral("Prime 500 parole di ") + n;
            return QStringLiteral("First 500 words out of ") + n;
        }
        // More than a page remains: 1234 found, 500 before and tc 1000 give "Words 501-1000 out of
        // 1234". Exactly 500 remaining counts as the last page.
        if (s.found - s.before > 500) {
            const QString a = QString::number(s.before + 1);
            if (L == 2) return QStringLiteral("Слова ") + a + QLatin1Char('-') + c + QStringLiteral(" из ") + n;
            if (L == 3) return QStringLiteral("Parole dalla ") + a + QStringLiteral(" alla ") + c + QStringLiteral(" di ") + n;
            return QStringLiteral("Words ") + a + QLatin1Char('-') + c + QStringLiteral(" out of ") + n;
        }
        if (L == 2) return QStringLiteral("Последние ") + c + word + QStringLiteral(" из ") + n;
        if (L == 3) return QStringLiteral("Ultime ") + c + word + QStringLiteral(" di ") + n;
        return QStringLiteral("Last ") + c + word + QStringLiteral(" of ") + n;
    }
    // Reached only with 500 words or fewer; a larger group gets the page captions above.
    if (s.flashcardGroup) {
        if (L == 2) return c + word + QStringLiteral(" из учебной группы");
        if (L == 3) return c + word + QLatin1Char(' ');
        return c + word + QStringLiteral(" from a flashcard group");
    }
    if (L == 2) return QStringLiteral("Найдено ") + c + word;
    if (L == 3) return c + word + (tc == 1 ? QStringLiteral(" trovata") : QStringLiteral(" trovate"));
    return c + word + QStringLiteral(" found");
}

}  // namespace words
