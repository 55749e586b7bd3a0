/*
 * Turns the facts of a search that found nothing into finished strings in English, Russian or
 * Italian. ComposeNothingFound works on its own copy of the input: it takes the heading first,
 * then lets a pad search pass as a radical-table search, restates the conditions, the mode and the
 * scope, and last decides whether to offer the other search. A condition line carries the comma
 * that leads to the next one, so what follows has to be known when it is built. Fields that do not
 * apply stay empty.
 */
#include "search/NothingFound.h"

namespace search {

namespace {

// Any language other than 2 or 3 gets the English text, so an unknown number still yields a
// readable message.
QString tr3(int lang, const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(lang == 2 ? ru : lang == 3 ? it : en);
}

// Russian has one form for 1, another for 2 to 4 and a third from 5 up: 1 радикал, 3 радикала, 5
// радикалов. The single test against 4 fits counts from 1 to 20.
QString radicalsText(int lang, int n) {
    const QString N = QString::number(n);
    switch (lang) {
    case 2: return n == 1 ? QStringLiteral("1 радикал") : N + (n <= 4 ? QStringLiteral(" радикала") : QStringLiteral(" радикалов"));
    case 3: return n == 1 ? QStringLiteral("1 radicale") : N + QStringLiteral(" radicali");
    default: return n == 1 ? QStringLiteral("1 radical") : N + QStringLiteral(" radicals");
    }
}

}  // namespace

QString NothingFoundHeading(int lang, bool fromRadicalTable, bool firstSearch, bool joint) {
    // A first joint search from the radical table gives 100 + 10 + 1 = 111, and a further word
    // search after a table search gives 100. The two values without a case, 101 and 1, are joint
    // searches that are not the first; they get the neutral default text.
    const int code = (fromRadicalTable ? 100 : 0) + (firstSearch ? 10 : 0) + (joint ? 1 : 0);
    switch (code) {
    case 110: return tr3(lang, "No kanji were found", "Иероглифов не найдено", "Non sono stati trovati kanji");
    case 111: return tr3(lang, "No kanji or words were found", "Иероглифов или слов не найдено", "Nessun kanji o parola sono stati trovati");
    case 100: return tr3(lang, "No words, either", "Слов тоже не найдено", "Neanche una parola");
    case 10: return tr3(lang, "No words were found", "Слов не найдено", "Non sono state trovate parole");
    case 11: return tr3(lang, "No words or kanji were found", "Слов или иероглифов не найдено", "Nessuna parola o kanji sono stati trovati");
    case 0: return tr3(lang, "No kanji, either", "Иероглифов тоже не найдено", "Neanche un kanji");
    default: return tr3(lang, "Nothing was found", "Ничего не найдено", "Non è stato trovato nulla");
    }
}

NothingFoundText ComposeNothingFound(const NothingFoundInput& inRaw) {
    NothingFoundInput in = inRaw;
    const int L = in.language;
    NothingFoundText t;
    // Built before the pad override below, so the heading follows the table flag as the caller
    // passed it; all later text sees the changed flag.
    t.heading = NothingFoundHeading(L, in.fromRadicalTable, in.firstSearch, in.joint);
    // A pad search counts as one from the radical table from here on.
    if (in.fromPad) in.fromRadicalTable = true;
    t.youSpecified = tr3(L, "You specified:", "Вы задали:", "Specificato:");
    const bool full = in.kind == QLatin1Char('F');
    // For a full or pad search from the table both boxes count as empty, whatever they hold. Later
    // code has to use these locals and not in.reading or in.meaning, or the message would restate
    // conditions that are meant to be left out and could base an offer on them.
    QString reading = (in.fromRadicalTable && (full || in.fromPad)) ? QString() : in.reading;
    QString meaning = (in.fromRadicalTable && (full || in.fromPad)) ? QString() : in.meaning;
    const bool readingOrMeaning = !reading.isEmpty() || !meaning.isEmpty();

    if (in.fromRadicalTable && in.firstSearch) {
        const bool strokesShown = !in.strokes.isEmpty() && !full;
        if (in.radicals > 0) {
            t.radicalsLine = radicalsText(L, in.radicals);
            // The comma is added only when another condition line follows. With 3 radicals, 7
            // strokes and no reading the lines are "3 radicals," and "number of strokes (7)";
            // without strokes the first is just "3 radicals".
            if (!full && (strokesShown || readingOrMeaning)) t.radicalsLine += QLatin1Char(',');
        }
        if (strokesShown) {
            t.strokesLine = tr3(L, "number of strokes (", "число штрихов (", "numero di tratti (") + in.strokes +
                            QLatin1Char(')');
            if (readingOrMeaning) t.strokesLine += QLatin1Char(',');
        }
    }
    // A position search borrows the radicals and strokes lines for its own two conditions: what
    // the cells hold and where they may stand. It cannot clash with the block above, which needs
    // the table flag set.
    if (!in.fromRadicalTable && in.firstSearch && in.positionSearch) {
        const int n = in.positionCells;
        const QString N = QString::number(n);
        if (in.positionRadicalMode) {
            t.radicalsLine = radicalsText(L, n);
        } else if (n == 0) {
            t.radicalsLine = tr3(L, "hiragana", "хирагану", "hiragana");
        } else {
            if (L == 2) t.radicalsLine = n == 1 ? QStringLiteral("1 иероглиф") : N + (n <= 4 ? QStringLiteral(" иероглифа") : QStringLiteral(" иероглифов"));
            else t.radicalsLine = N + QStringLiteral(" kanji");
            if (in.positionKana) t.radicalsLine += tr3(L, " with hiragana", " с хираганой", " con hiragana");
        }
        if (n > 0) {
            using M = NothingFoundInput::PositionMode;
            // The two position phrases apply when the word length is open (-1). Otherwise the
            // length in kanji is stated: mode Only takes it from the cells, so 3 cells give 3,
            // while Free or Tails with a tailLength of 4 gives 4.
            if (in.tailLength == -1 && in.positionMode == M::Free)
                t.strokesLine = n == 1 ? tr3(L, "at any position", "на любой позиции", "in qualsiasi posizione")
                                       : tr3(L, "at any positions", "на любых позициях", "in qualsiasi posizione");
            else if (in.tailLength == -1 && in.positionMode == M::Tails)
                t.strokesLine = n == 1 ? tr3(L, "at a fixed position", "на фиксированной позиции", "in posizioni fisse")
                                       : tr3(L, "at fixed positions", "на фиксированных позициях", "in posizioni fisse");
            else
                t.strokesLine = tr3(L, "number of kanji in a word: ", "число иероглифов в слове: ", "numero di kanji in una parola: ") +
                                QString::number(in.positionMode != M::Only ? in.tailLength : n);
            if (readingOrMeaning) t.strokesLine += QLatin1Char(',');
        } else if (readingOrMeaning) {
            t.radicalsLine += QLatin1Char(',');
        }
    }
    if (!reading.isEmpty()) {
        const QString q = in.readingInKana ? QString() : L == 2 ? QStringLiteral("«") : QStringLiteral("\"");
        const QString q2 = in.readingInKana ? QString() : L == 2 ? QStringLiteral("»") : QStringLiteral("\"");
        QString head = tr3(L, "reading (", "чтение (", "lettura (");
        if (in.fromRadicalTable && in.firstSearch && in.onPressed) head = tr3(L, "ON reading (", "онное чтение (", "lettura ON (");
        else if (in.fromRadicalTable && in.firstSearch && in.kunPressed) head = tr3(L, "KUN reading (", "кунное чтение (", "lettura KUN (");
        t.readingLine = head + q + reading + q2 + QLatin1Char(')');
        if (!meaning.isEmpty()) t.readingLine += QLatin1Char(',');
    }
    if (!meaning.isEmpty()) {
        t.meaningLine = L == 2 ? QStringLiteral("значение («") + meaning + QStringLiteral("»)")
                               : tr3(L, "meaning (", "", "significato (") + QLatin1Char('"') + meaning +
                                     QStringLiteral("\")");
    }

    if (in.fromRadicalTable && in.firstSearch) {
        t.searchModeLabel = tr3(L, "Search mode:", "Режим поиска:", "Modalità di ricerca:");
        if (in.kind != QLatin1Char('N') && !in.fromPad)
            t.kindLetter = L == 2 ? (full ? QStringLiteral("П") : QStringLiteral("Ч")) : QString(in.kind);
        // The order of the tests matters: the pad text comes first whatever the kind is, and joint
        // is reached only when the kind is neither F nor P.
        if (in.fromPad) t.modeLine = tr3(L, "from Quillo", "из Quillo", "da Quillo");
        else if (full) t.modeLine = tr3(L, "(fully specified kanji)", "(полное задание)", "(kanji completamente specificato)");
        else if (in.kind == QLatin1Char('P')) t.modeLine = tr3(L, "(partially specified kanji)", "(частичное задание)", "(kanji parzialmente specificato)");
        else if (in.joint) t.modeLine = tr3(L, "joint (kanji & words)", "объединенный (кандзи & слова)", "unisci (kanji & parole)");
        else t.modeLine = tr3(L, "no radicals specified", "без задания радикалов", "nessun radicale specificato");
        t.scopeLabel = tr3(L, "Search scope:", "Поле поиска:", "Ambito di ricerca:");
        const QString word = tr3(L, " characters", " кандзи", " caratteri");
        // Only a count of exactly 13108 is worded as "all"; a scope of 500 reads "500 characters".
        // The number stands in the test and in the text, so both have to change together.
        t.scopeLine = in.scopeCount == 13108 ? tr3(L, "all ", "все ", "tutti ") + QStringLiteral("13108") + word
                                             : QString::number(in.scopeCount) + word;
        if (in.kind != QLatin1Char('N') && !in.fromPad) {
            t.depthLabel = tr3(L, "Additional decomposition depth:", "Глубина дополнительных разбиений:", "Decomposizione più profonda:");
            switch (in.depth) {
            case 1: t.depthLine = tr3(L, "extra", "\"экстра\"", "extra"); break;
            case 3: t.depthLine = tr3(L, "minimum", "минимальная", "minimo"); break;
            case 4: t.depthLine = tr3(L, "zero", "нулевая", "zero"); break;
            default: t.depthLine = tr3(L, "maximum", "максимальная", "massimo"); break;
            }
            t.nsLabel = tr3(L, "Non-standard decomposition:", "Нестандартные разбиения:", "Decomposizione non standard:");
            t.nsLine = in.withNonStandard ? tr3(L, "enabled", "разрешены", "attivato") : tr3(L, "disabled", "запрещены", "disattivato");
        }
    }

    // The offer: only after the user's own radical-table search without
    // radicals (or a word search), and only for a reading or meaning.
    const bool noRadicals = in.fromRadicalTable ? in.kind == QLatin1Char('N') : !in.positionSearch;
    // A further search never leads to another offer, and a joint one has already covered both
    // kanji and words. The offer also needs a reading or meaning, since that is what the other
    // search would use.
    t.offer = in.firstSearch && !in.joint && !inRaw.fromPad && noRadicals && in.offerEnabled && readingOrMeaning;
    if (t.offer) {
        // At least one of the two is set here, so an empty reading means that a meaning was given.
        // The second half of the sentence brings its own leading space.
        if (!reading.isEmpty() && meaning.isEmpty()) t.offerLine = tr3(L, "By this reading,", "По этому чтению", "Con questa lettura,");
        else if (reading.isEmpty()) t.offerLine = tr3(L, "By this meaning,", "По этому значению", "Con questo significato,");
        else t.offerLine = tr3(L, "By these reading and meaning,", "По этим чтению и значению", "Con questa lettura e significato,");
        t.offerLine += in.fromRadicalTable
                           ? tr3(L, " you can also search for words in the phonetic dictionary.",
                                 " можно также искать слова в фонетическом словаре.",
                                 " puoi anche cercare parole nel dizionario fonetico.")
                           : tr3(L, " you can also search for kanji.", " можно также искать иероглифы.",
                                 " puoi anche cercare kanji.");
        t.furtherButton = in.fromRadicalTable ? tr3(L, "Search for words", "Искать слова", "Cerca parole")
                                              : tr3(L, "Search for kanji", "Искать иероглифы", "Cerca kanji");
        t.okButton = tr3(L, "No, thanks", "Не искать", "No, grazie");
        t.dontAsk = tr3(L, "Don't offer this option", "Не предлагать этой опции", "Non offrire questa opzione");
        t.joint = in.fromRadicalTable ? tr3(L, "Search for kanji and words in one go", "Сразу искать иероглифы и слова", "Cerca kanji e parole in una volta")
                                      : tr3(L, "Search for words and kanji in one go", "Сразу искать слова и иероглифы", "Cerca parole e kanji in una volta");
    } else {
        t.okButton = QStringLiteral("OK");
    }
    t.autoClose1 = tr3(L, "Automatically close this", "Автоматически закрывать это", "Chiudi automaticamente questo");
    t.autoClose2 = tr3(L, "and all similar messages", "и все аналогичные сообщения", "e tutti i messaggi simili");
    t.after = tr3(L, "after", "через", "dopo");
    t.sec = tr3(L, "sec", "сек.", "sec");
    return t;
}

// Index 0 gives 500 ms and 6 gives 10000; everything else, negative numbers included, gives 0. The
// bound 7 is the length of the table and has to change with it.
int NothingFoundCloseMs(int index) {
    static const int ms[] = {500, 1000, 2000, 3000, 4000, 5000, 10000};
    return index >= 0 && index < 7 ? ms[index] : 0;
}

}  // namespace search
