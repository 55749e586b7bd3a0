/*
 * Turns one-character codes and grade numbers into the short texts shown with an entry, in
 * Italian, Russian or English. The language is worked out afresh on each call from
 * InterfaceLanguage and RussianData, so a change of either shows in the next label asked for.
 * Usage notes are chosen by a switch, while the two kinds of variant label share a table search
 * that ends in the same three-way language choice. Grade captions stand apart: they look at
 * RussianData alone.
 */
#include "entry/EntryLabels.h"

#include "data/ProgramState.h"

int EntryTextLanguage() {
    // Tested first so that the Italian interface wins even when RussianData is set.
    if (InterfaceLanguage == LangItalian) return 3;
    return RussianData ? 2 : 1;
}

QString EntryText3(const QString& english, const QString& russian, const QString& italian) {
    switch (EntryTextLanguage()) {
    // Only Italian falls back to English when its text is empty; an empty Russian text is returned
    // as it is.
    case 3: return italian.isEmpty() ? english : italian;
    case 2: return russian;
    default: return english;
    }
}

// Codes are the characters '0' to '9', '@' and '$', not numbers: QChar(5) matches nothing,
// QChar('5') gives the toponym note.
QString UsageNoteLabel(QChar code) {
    switch (code.unicode()) {
    case '0':
        return EntryText3(QStringLiteral("Used phonetically"), QStringLiteral("Употребляется фонетически"),
                          QStringLiteral("Usato foneticamente"));
    case '1':
        return EntryText3(QStringLiteral("Compounds are out of use"), QStringLiteral("Сочетания неупотребительны"),
                          QStringLiteral("Le parole composte non vengono usate"));
    case '2':
        return EntryText3(QStringLiteral("Compounds are rarely used"),
                          QStringLiteral("Сочетания малоупотребительны"),
                          QStringLiteral("Le parole composte sono raramente usate"));
    case '3':
        // The angle brackets are part of the text; a view that reads rich text would take them for
        // a tag.
        return EntryText3(QStringLiteral("<unyielding>"), QStringLiteral("<непродуктивно>"),
                          QStringLiteral("<inflessibile>"));
    case '4':
        return EntryText3(QStringLiteral("Produces few compounds"), QStringLiteral("В сочетаниях непродуктивен"),
                          QStringLiteral("Genera poche parole composte"));
    case '5':
        return EntryText3(QStringLiteral("Appears in toponyms"),
                          QStringLiteral("Встречается в географических названиях"),
                          QStringLiteral("Appare in toponimi"));
    case '6':
        return EntryText3(QStringLiteral("Compounds have similar meanings"), QStringLiteral("В сочетаниях то же"),
                          QStringLiteral("Le parole composte hanno significato simile"));
    case '7':
        return EntryText3(QStringLiteral("Appears in only one compound"),
                          QStringLiteral("Употребляется в единственном сочетании"),
                          QStringLiteral("Compare in una sola parola composta"));
    case '8':
        return EntryText3(QStringLiteral("Appears in idiomatic compounds"), QStringLiteral("В сочетаниях идиоматичен"),
                          QStringLiteral("Appare nelle parole composte idiomatiche"));
    case '9':
        return EntryText3(QStringLiteral("<also a counter>"), QStringLiteral("<тж. счётный суффикс>"),
                          QStringLiteral("<anche un contatore>"));
    case '@':
        return EntryText3(QStringLiteral("Used in names"), QStringLiteral("Встречается в именах"),
                          QStringLiteral("Utilizzato nei nomi"));
    case '$':
        return EntryText3(QStringLiteral("Used in names of years"), QStringLiteral("Употребляется в летосчислении"),
                          QStringLiteral("Utilizzato nei nomi degli anni"));
    // An unknown code gives a null string, which a caller can test with isEmpty(), unlike the
    // question marks lookUp returns.
    default: return QString();
    }
}

QString GradeCaption(int grade) {
    // Italian has no captions of its own here: with the Italian interface over Russian data, grade
    // 16 still gives "И ++".
    const bool ru = RussianData;
    // The word "grade" stays English in every language, so 3 gives "grade 3".
    if (grade >= 1 && grade <= 10) return QStringLiteral("grade %1").arg(grade);
    switch (grade) {
    case 11: return QStringLiteral("+++");
    case 12: return QStringLiteral("++");
    case 13: return QStringLiteral("+");
    case 14: return QStringLiteral("(++)");
    case 15: return QStringLiteral("(+)");
    case 16: return ru ? QStringLiteral("И ++") : QStringLiteral("N ++");
    case 17: return ru ? QStringLiteral("И +") : QStringLiteral("N +");
    case 18: return QStringLiteral(" +/x ");
    case 19: return QStringLiteral(" x ");
    case 20: return QStringLiteral(" xx ");
    case 21: return QStringLiteral(" xxx ");
    case 55: return ru ? QStringLiteral("Радикал") : QStringLiteral("Radical");
    default:
        // 31 to 51 share one letter. Whatever is left, such as 0, negatives, 22 to 30 or 52, gets
        // a single blank, so the result is never empty.
        if (grade >= 31 && grade <= 51) return ru ? QStringLiteral("Ф") : QStringLiteral("F");
        return QStringLiteral(" ");
    }
}

namespace {
struct Label3 {
    char code;
    const char* en;
    const char* ru;
    const char* it;
};
// Decodes as UTF-8 because the Russian texts and some Italian ones go beyond ASCII.
QString pick(const Label3& l) {
    return EntryText3(QString::fromUtf8(l.en), QString::fromUtf8(l.ru), QString::fromUtf8(l.it));
}
// Taking the array by reference lets N be deduced, so a table can gain rows without a count to
// update.
template <size_t N>
QString lookUp(const Label3 (&table)[N], QChar code) {
    // The first match wins, so a repeated code would hide the later row.
    for (const Label3& l : table)
        if (code == QLatin1Char(l.code)) return pick(l);
    return QStringLiteral("??????");
}
}  // namespace

QString VariantFormLabel(QChar code) {
    static const Label3 table[] = {
        {'0', "Obsolete form", "Устаревшая", "Forma obsoleta"},
        {'1', "Original form", "Оригинальная", "Forma originale"},
        {'2', "Simplified form", "Упрощённая", "Forma semplificata"},
        {'3', "Variant form", "Вариантная", "Forma alternativa"},
        {'4', "Rare form", "Редкая форма", "Forma rara"},
        {'5', "In documents", "В документах", "Nei documenti"},
        {'6', "Synonym and", "Синоним", "Sinonimo e omonimo"},
        {'7', "Erroneous form", "Ошибочная", "Forma errata"},
    };
    return lookUp(table, code);
}

QString VariantOfLabel(QChar code) {
    static const Label3 table[] = {
        {'0', "Obsolete form of", "Устаревшая форма знака", "Forma obsoleta di"},
        {'1', "Original form of", "Оригинальная форма знака", "Forma originale di"},
        {'2', "Simplified form of", "Упрощённая форма знака", "Forma semplificata di"},
        {'3', "Replaced by", "Заменён знаком", "Sostituito da"},
        {'4', "Variant of", "Вариант знака", "Variante di"},
        {'5', "Rare form of", "Редкая форма знака", "Forma rara di"},
        {'6', "Incorrect variant of", "Употребляется ошибочно вместо", "Variante errata di"},
        {'7', "Now usu.", "Теперь чаще", "Adesso gener."},
        {'8', "Formerly also", "Ранее также", "Precedentemente anche"},
    };
    return lookUp(table, code);
}
