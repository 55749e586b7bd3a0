/*
 * Turns the short codes of dictionary entries into words in one of three languages. Each label
 * function finds its code by a switch or a table and passes the three texts to MarkupText3, which
 * alone picks the language; GrammarSuffix instead chooses between Latin and Cyrillic syllables by
 * the transcription settings. The language is read from globals at each call, so a label already
 * fetched does not follow a later change of settings.
 */
#include "toolkit/MarkupLabels.h"

#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/TextHelpers.h"

// The Italian interface is tested first and so wins over Russian data. An empty Italian text falls
// back to English, even with Russian data loaded, while an empty Russian text is returned as it
// is.
QString MarkupText3(const QString& english, const QString& russian, const QString& italian) {
    if (InterfaceLanguage == LangItalian) return italian.isEmpty() ? english : italian;
    return RussianData ? russian : english;
}

namespace {
// The texts are UTF-8 and are decoded only when a row matches.
struct Label3 {
    char code;
    const char* en;
    const char* ru;
    const char* it;
};
// N is taken from the array itself, so a row can be added to a table without changing a count. The
// first matching row wins, which means that a second row with the same code would not be reached.
template <size_t N>
QString lookUp(const Label3 (&table)[N], QChar code) {
    for (const Label3& l : table)
        if (code == QLatin1Char(l.code))
            return MarkupText3(QString::fromUtf8(l.en), QString::fromUtf8(l.ru), QString::fromUtf8(l.it));
    return QStringLiteral("??????");
}
}  // namespace

// Labels in italics carry two "#" marks, one to switch on and one to switch off. Keep them in
// pairs when a text is changed: with an odd number the italics would run on into the words that
// follow. An unknown code gives an empty string here, not the question marks of ReferenceLabel.
QString StyleMarkLabel(QChar code) {
    switch (code.unicode()) {
    case '0': return MarkupText3(QStringLiteral("#obs. #"), QStringLiteral("#уст. #"), QStringLiteral("#obs. #"));
    case '1':
        return MarkupText3(QStringLiteral("#literal or fig. #"), QStringLiteral("#прям. и перен. #"),
                          QStringLiteral("#letter. o figur. #"));
    case '2': return MarkupText3(QStringLiteral("#fig. #"), QStringLiteral("#перен. #"), QStringLiteral("#figur. #"));
    case '3':
        // During an edition build the code itself is handed back as "@3" in place of a label,
        // before any language is chosen. Code 8 below keeps its words in such a build but loses
        // the "#" marks and the leading blank.
        if (EditionBuildRunning) return QStringLiteral("@3");
        return MarkupText3(QStringLiteral(", etc."), QStringLiteral(" и т.п."), QStringLiteral(", ecc."));
    case '4': return MarkupText3(QStringLiteral("#col. #"), QStringLiteral("#разг. #"), QStringLiteral("#colloq. #"));
    case '5': return MarkupText3(QStringLiteral("#inf. #"), QStringLiteral("#прост. #"), QStringLiteral("#inf. #"));
    case '6':
        return MarkupText3(QStringLiteral("#see above#"), QStringLiteral("#то же#"), QStringLiteral("#vedi sopra#"));
    case '7': return MarkupText3(QStringLiteral("#lit. #"), QStringLiteral("#кн. #"), QStringLiteral("#scrit. #"));
    case '8':
        if (EditionBuildRunning)
            return MarkupText3(QStringLiteral("(in idioms)"), QStringLiteral("(в идиомах)"),
                              QStringLiteral("(in frasi fatte)"));
        return MarkupText3(QStringLiteral("# (in idioms)#"), QStringLiteral("# (в идиомах)#"),
                          QStringLiteral("# (in frasi fatte)#"));
    case '9': return MarkupText3(QStringLiteral("#arch. #"), QStringLiteral("#арх. #"), QStringLiteral("#arca. #"));
    case '@': return MarkupText3(QStringLiteral("#eleg. #"), QStringLiteral("#возвыш. #"), QStringLiteral("#eleg. #"));
    default: return QString();
    }
}

// Case counts in these codes: "S" and "s", like "Z" and "z", are different labels. The digits have
// a gap, so "2" ends in the question marks.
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

// A two-digit code can often be read as two kinds side by side: 13 joins 1 and 3 as male name or
// surname, and a doubled digit such as 33 is the plural of 3. The code is still looked up whole,
// so a new pair needs its own row.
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
            return MarkupText3(QString::fromUtf8(e.en), QString::fromUtf8(e.ru), QString::fromUtf8(e.it));
    // Reached by a code without a row, such as 0 or 99, so the caller has some text to show.
    return MarkupText3(QStringLiteral("proper name"), QStringLiteral("имя собственное"), QStringLiteral("nome proprio"));
}

QString GrammarSuffix(const QString& code) {
    QString t = code;
    t.remove(QLatin1Char('['));
    // Cyrillic needs three things at once: Russian data, the Russian interface and the Cyrillic
    // setting. If one is missing the suffix is in Latin letters.
    const bool cyr = RussianData && InterfaceLanguage == LangRussian && CurrentTranscriptionSettings.B_cyrillic();
    const bool shi = CurrentTranscriptionSettings.B_shi();
    // Only the length and the second character are tested, after any "[" is gone, so "*1" and
    // "[*1" both arrive here as "*1". The digit is the index into arrays of ten, where the order
    // of the entries is the meaning of the codes.
    if (t.size() == 2 && IsDigitChar(t[1])) {
        static const char* latin[] = {"~shita", "~suru", "~na", "~no", "~ni", "~de", "~to", "~taru", "~shite",
                                      "~shite iru"};
        static const char* cyrillic[] = {"~сита", "~суру", "~на", "~но", "~ни", "~дэ", "~то", "~тару", "~ситэ",
                                         "~ситэ иру"};
        QString s = QString::fromUtf8(cyr ? cyrillic[t[1].unicode() - '0'] : latin[t[1].unicode() - '0']);
        // With the other spelling "~shite iru" becomes "~site iru".
        if (!cyr && !shi) s.replace(QLatin1String("shi"), QLatin1String("si"));
        // The bracket is looked for in code, because t has lost it. The tilde stays outside: "[*1"
        // gives "~[suru]".
        if (code.startsWith(QLatin1Char('['))) s = QStringLiteral("~[") + s.mid(1) + QLatin1Char(']');
        return s;
    }
    // Stand-in: the longer suffix tables (codes of three and four characters)
    // are not carried yet; such a code shows the bare tilde.
    return QStringLiteral("~");
}

