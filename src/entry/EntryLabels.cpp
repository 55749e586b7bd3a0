#include "entry/EntryLabels.h"

#include "data/ProgramState.h"

int EntryTextLanguage() {
    if (InterfaceLanguage == LangItalian) return 3;
    return RussianData ? 2 : 1;
}

QString EntryText3(const QString& english, const QString& russian, const QString& italian) {
    switch (EntryTextLanguage()) {
    case 3: return italian.isEmpty() ? english : italian;
    case 2: return russian;
    default: return english;
    }
}

QString StyleMarkLabel(QChar code) {
    switch (code.unicode()) {
    case '0': return EntryText3(QStringLiteral("#obs. #"), QStringLiteral("#уст. #"), QStringLiteral("#obs. #"));
    case '1':
        return EntryText3(QStringLiteral("#literal or fig. #"), QStringLiteral("#прям. и перен. #"),
                          QStringLiteral("#letter. o figur. #"));
    case '2': return EntryText3(QStringLiteral("#fig. #"), QStringLiteral("#перен. #"), QStringLiteral("#figur. #"));
    case '3':
        if (EditionBuildRunning) return QStringLiteral("@3");
        return EntryText3(QStringLiteral(", etc."), QStringLiteral(" и т.п."), QStringLiteral(", ecc."));
    case '4': return EntryText3(QStringLiteral("#col. #"), QStringLiteral("#разг. #"), QStringLiteral("#colloq. #"));
    case '5': return EntryText3(QStringLiteral("#inf. #"), QStringLiteral("#прост. #"), QStringLiteral("#inf. #"));
    case '6':
        return EntryText3(QStringLiteral("#see above#"), QStringLiteral("#то же#"), QStringLiteral("#vedi sopra#"));
    case '7': return EntryText3(QStringLiteral("#lit. #"), QStringLiteral("#кн. #"), QStringLiteral("#scrit. #"));
    case '8':
        if (EditionBuildRunning)
            return EntryText3(QStringLiteral("(in idioms)"), QStringLiteral("(в идиомах)"),
                              QStringLiteral("(in frasi fatte)"));
        return EntryText3(QStringLiteral("# (in idioms)#"), QStringLiteral("# (в идиомах)#"),
                          QStringLiteral("# (in frasi fatte)#"));
    case '9': return EntryText3(QStringLiteral("#arch. #"), QStringLiteral("#арх. #"), QStringLiteral("#arca. #"));
    case '@': return EntryText3(QStringLiteral("#eleg. #"), QStringLiteral("#возвыш. #"), QStringLiteral("#eleg. #"));
    default: return QString();
    }
}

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
    default: return QString();
    }
}

QString GradeCaption(int grade) {
    const bool ru = RussianData;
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
QString pick(const Label3& l) {
    return EntryText3(QString::fromUtf8(l.en), QString::fromUtf8(l.ru), QString::fromUtf8(l.it));
}
template <size_t N>
QString lookUp(const Label3 (&table)[N], QChar code) {
    for (const Label3& l : table)
        if (code == QLatin1Char(l.code)) return pick(l);
    return QStringLiteral("??????");
}
}  // namespace

QString ReferenceLabel(QChar code) {
    static const Label3 table[] = {
        {'0', "See", "См.", "Vedere"},
        {'1', "Cmp.", "Ср.", "Confrontare con"},
        {'3', "Seldom", "Реже", "Raramente"},
        {'4', "Also", "Иначе", "Anche"},
        {'5', "Usu.", "Чаще", "Gener."},
        {'6', "Synonym:", "Синоним:", "Sinonimo:"},
        {'7', "Antonym:", "Антоним:", "Antonimo:"},
        {'8', "Not to be confused with", "Не путать с", "Da non essere confuso con"},
        {'9', "Formerly", "Ранее", "Precedentemente"},
        {'#', "Usu. in kana", "Чаще каной", "Gener. in kana"},
        {'@', "Usu. in katakana", "Чаще катаканой", "Gener. in katakana"},
        {'^', "Usu. in hiragana", "Чаще хираганой", "Gener. in hiragana"},
        {'S', "Synonym and omonym:", "Синоним и омоним:", "Sinonimo e omonimo:"},
        {'Z', "Rarely, instead of", "Редко, как замена", "Raramente, invece di"},
        {'a', "Abbrev. of", "Сокр. от", "Abbrev. di"},
        {'e', "Etymology:", "Этимология:", "Etimologia:"},
        {'i', "Sometimes also", "Иногда также", "Alle volte anche"},
        {'m', "Erroneously instead of", "Ошибочно вместо", "Erroneamente invece di"},
        {'o', "Often replaced by", "Часто заменяется на", "Spesso sostituito da"},
        {'r', "Formerly also", "Ранее также", "Precedentemente anche"},
        {'s', "Reduction of", "Как сокращение", "Riduzione di"},
        {'t', "Now  usu.", "Теперь", "Adesso gener."},
        {'v', "As a variant of", "Как вариант знака", "Come variante di"},
        {'z', "Instead of", "Как замена", "Invece di"},
    };
    return lookUp(table, code);
}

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

QString NameTypeLabel(int code) {
    struct Entry {
        int code;
        const char* en;
        const char* ru;
        const char* it;
    };
    static const Entry table[] = {
        {1, "male name", "мужское имя", "nome maschile"},
        {2, " female name", "женское имя", "nome femminile"},
        {3, "surname", "фамилия", "cognome"},
        {4, "pseudonym", "псевдоним", "pseudonimo"},
        {5, "place name", "топоним", "nome di luogo"},
        {11, "male names", "мужские имена", "nomi maschili"},
        {12, "male or female name", "мужское либо женское имя", "nome maschile e femminile"},
        {13, "male name or surname", "мужское имя либо фамилия", "nome maschile o cognome"},
        {21, " female or male name", "женское либо мужское имя", "nome maschile e femminile"},
        {22, " female names", "женские имена", "nomi femminili"},
        {23, " female name or surname", "женское имя либо фамилия", "nome femminile o cognome"},
        {30, "name or surname", "имя либо фамилия", "nome o cognome"},
        {33, "surnames", "фамилии", "cognomi"},
        {35, "surname or place name", "фамилия и топоним", "cognome o nome di luogo"},
        {44, "pseudonyms", "псевдонимы", "pseudonimi"},
        {50, "male, female or place name", "имя либо топоним", "maschio, femmina o nome di luogo"},
        {53, "surnames and place names", "фамилии и топонимы", "cognomi e nomi di luoghi"},
        {55, "place names", "топонимы", "nomi di luoghi"},
    };
    for (const Entry& e : table)
        if (e.code == code)
            return EntryText3(QString::fromUtf8(e.en), QString::fromUtf8(e.ru), QString::fromUtf8(e.it));
    return EntryText3(QStringLiteral("proper name"), QStringLiteral("имя собственное"), QStringLiteral("nome proprio"));
}
