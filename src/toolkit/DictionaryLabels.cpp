/*
 * Turns the short codes and grade numbers of the dictionary data into words for the user, in
 * English, Russian or Italian. The label tables go through lookUp and pick to LabelText3, which
 * weighs the language of the data as well as that of the interface, while the hints go through
 * pickByInterface and look at the interface alone. Grade captions start from the chosen caption
 * word, and the header caption is built on the plain one. Grammar suffixes are spelt by the live
 * transcription settings. Shared state such as InterfaceLanguage and RussianData is read at the
 * call, so a text kept by a caller goes stale when that state changes.
 */
#include "toolkit/DictionaryLabels.h"

#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QFont>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

// Both words are matched whole and with their case against the caption list of the current
// interface language. An empty word, or one left from another language's list, is not found and
// counts as the first item.
QString KyoikuCaptionWord;
QString JoyoCaptionWord;

// Returns 1 for English, 2 for Russian and 3 for Italian. The two orders differ in one case,
// Russian data under the Italian interface: RussianDataFirst gives 2, the other order gives 3. A
// Russian interface over data that are not Russian gets 1, because the interface language is
// compared with Italian alone.
int LabelLanguage(LabelOrder order) {
    if (order == LabelOrder::RussianDataFirst && RussianData) return 2;
    if (InterfaceLanguage == LangItalian) return 3;
    return RussianData ? 2 : 1;
}

// Italian is the one language with a fallback: an empty Italian text gives the English one. An
// empty Russian text is returned as it is.
QString LabelText3(const QString& english, const QString& russian, const QString& italian, LabelOrder order) {
    switch (LabelLanguage(order)) {
    case 3: return italian.isEmpty() ? english : italian;
    case 2: return russian;
    default: return english;
    }
}

namespace {

// One table row: a one-character code and its UTF-8 texts. The code is a plain char compared as
// Latin-1, so a table can hold digits, signs and letters side by side.
struct Label3 {
    char code;
    const char* en;
    const char* ru;
    const char* it;
};

// The literals are UTF-8, so they must pass through fromUtf8; a Latin-1 conversion would garble
// the Russian and the accented Italian texts.
QString pick(const char* en, const char* ru, const char* it, LabelOrder order = LabelOrder::ItalianFirst) {
    return LabelText3(QString::fromUtf8(en), QString::fromUtf8(ru), QString::fromUtf8(it), order);
}

// By the interface language alone.
QString pickByInterface(const char* en, const char* ru, const char* it) {
    switch (InterfaceLanguage) {
    case LangRussian: return QString::fromUtf8(ru);
    case LangItalian: return QString::fromUtf8(it);
    default: return QString::fromUtf8(en);
    }
}

// The table's size is deduced from the array, so a row can be added without changing a count. The
// result points into the table itself, which has to outlive it; the callers' tables are static for
// that reason. The comparison is case-sensitive, and null means that the code has no row.
template <size_t N>
const Label3* find(const Label3 (&table)[N], QChar code) {
    for (const Label3& l : table)
        if (code == QLatin1Char(l.code)) return &l;
    return nullptr;
}

// The fallback decides what an unknown code looks like: the form and reference labels pass
// kUnknown so that the gap shows, while the usage notes and style marks pass an empty string and
// show nothing.
template <size_t N>
QString lookUp(const Label3 (&table)[N], QChar code, const QString& fallback,
               LabelOrder order = LabelOrder::ItalianFirst) {
    const Label3* l = find(table, code);
    return l ? pick(l->en, l->ru, l->it, order) : fallback;
}

const QString kUnknown = QStringLiteral("??????");

QStringList fromList(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* s : items) out << QString::fromUtf8(s);
    return out;
}

const QStringList& kyoikuDesign() {
    // The order is part of the contract: KyoikuCaptionItems overwrites items by their place, and
    // styledGradeCaption carries a choice from one list to another by its index. Each item holds a
    // single 6, which stands for the grade and is replaced later.
    static const QStringList l = fromList({"Grade 6", "Level 6", "Class 6", "Kyo:iku (6)", "Kyo:iku 6", "Gakushu: (6)",
                                           "Gakushu: 6", "School (6)", "Jo:yo: (6)", "Jo:yo: 6", "Daily (6)",
                                           "Common (6)", "Regular (6)", "6", "(6)", "- 6 -"});
    return l;
}

const QStringList& joyoDesign() {
    // The same arrangement for the daily-use list, with 7 as the digit to be replaced. The items
    // have other places than in the school list, so the two sets of Italian positions differ as
    // well.
    static const QStringList l = fromList({"Grade 7", "Level 7", "Class 7", "Jo:yo: (7)", "Jo:yo: 7", "Daily (7)",
                                           "Common (7)", "Regular (7)", "7", "(7)", "- 7 -"});
    return l;
}

// The caption of grade (school or daily-use) in the chosen style.
QString styledGradeCaption(int grade, bool school) {
    // The list has to be the one for the interface language, since the stored word was written in
    // that language.
    const QStringList box = school ? KyoikuCaptionItems(InterfaceLanguage) : JoyoCaptionItems(InterfaceLanguage);
    const QString& word = school ? KyoikuCaptionWord : JoyoCaptionWord;
    qsizetype index = box.indexOf(word);
    // No choice yet, or a word of another list: the first item, as the scope
    // page then shows ("6 class", "6 класс", "Grado 6").
    if (index < 0) index = 0;
    QString caption = box.value(index);
    // Here the place in the list carries the choice, not the word. Under the Italian interface the
    // first item, "Grado 6", becomes "6 class", the first item of the English list. Under the
    // other two interfaces the same list is read again and the caption stays as it was.
    if (RussianData && !ItalianDatabase) {
        // The Russian data read the lists kept for the English and Russian interfaces.
        const int lang = InterfaceLanguage == LangRussian ? LangRussian : LangEnglish;
        const QStringList strings = school ? KyoikuCaptionItems(lang) : JoyoCaptionItems(lang);
        if (index < strings.size()) caption = strings[index];
    }
    // Lower case comes first because the tests for "j" and "ga" below are written in small
    // letters. GradeHeaderCaption puts the capital back where one is wanted.
    caption = caption.toLower();
    const qsizetype digit = caption.indexOf(school ? QLatin1Char('6') : QLatin1Char('7'));
    // Just the first matching digit gives way to the grade, which may have two digits: "jo:yo:
    // (7)" with grade 10 becomes "jo:yo: (10)".
    if (digit >= 0) caption.replace(digit, 1, QString::number(grade));
    // Captions beginning with the Japanese words "jo:yo:" and "gakushu:" are respelt by the
    // transcription settings. The test asks for "ga" and not just "g", so that "grade 6" and
    // "grado 6" are left alone.
    if (caption.startsWith(QLatin1Char('j')) || caption.startsWith(QLatin1String("ga")))
        caption = TranscribeReading(caption, 1);
    return caption;
}

}  // namespace

QStringList KyoikuCaptionItems(int interfaceLanguage) {
    // This is a copy, so the Italian replacements below do not reach the static list behind
    // kyoikuDesign.
    QStringList l = kyoikuDesign();
    switch (interfaceLanguage) {
    case LangItalian: {
        // Places counted from 1, paired with the words in the next array; the two must stay
        // equally long and in step with kyoikuDesign. Place 8, for instance, is "School (6)" and
        // becomes "Scuola (6)". The Japanese and the purely numeric items have no Italian form and
        // remain.
        const int at[] = {1, 2, 3, 8, 11, 12, 13};
        const char* it[] = {"Grado 6", "Livello 6", "Classe 6", "Scuola (6)", "Quotidiano (6)", "Comune (6)",
                            "Regolare (6)"};
        for (int i = 0; i < 7; ++i) l[at[i] - 1] = QString::fromUtf8(it[i]);
        return l;
    }
    // The Russian and the English list both put three items in front, so an index means the same
    // style in either and "Grade 6" sits at index 3. The Italian list has no such items and begins
    // with the grade itself. An item added to one of the two has to be added to the other at the
    // same place.
    case LangRussian: return fromList({"6 класс", "6 уровень", "Школа (6)"}) + l;
    // "School (6)" now occurs twice, here and in the common part. A search by word finds the first
    // one, which gives the same caption.
    default: return fromList({"6 class", "6 level", "School (6)"}) + l;
    }
}

QStringList JoyoCaptionItems(int interfaceLanguage) {
    QStringList l = joyoDesign();
    switch (interfaceLanguage) {
    case LangItalian: {
        // Counted from 1 in joyoDesign, where "Daily (7)" is the sixth item and not the eleventh
        // as in the school list.
        const int at[] = {1, 2, 3, 6, 7, 8};
        const char* it[] = {"Grado 7", "Livello 7", "Classe 7", "Quotidiano (7)", "Comune (7)", "Regolare (7)"};
        for (int i = 0; i < 6; ++i) l[at[i] - 1] = QString::fromUtf8(it[i]);
        return l;
    }
    // Two items in front here, again the same number for Russian and English so that their indexes
    // agree.
    case LangRussian: return fromList({"7 класс", "7 уровень"}) + l;
    default: return fromList({"7 class", "7 level"}) + l;
    }
}

// Grades 1 to 6 take the school style and 7 to 10 the daily-use style, with the wording chosen by
// the user. The other grades have fixed marks. With "Grade 7" chosen, grade 9 gives "grade 9" in
// small letters.
QString GradeCaption(int grade) {
    // The letters in the fixed marks follow the language of the data, not that of the interface,
    // so Russian data show "И +" under an English interface too.
    const bool ru = RussianData;
    if (grade >= 1 && grade <= 6) return styledGradeCaption(grade, true);
    if (grade >= 7 && grade <= 10) return styledGradeCaption(grade, false);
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
        // The whole range 31 to 51 shares one letter. Numbers without a meaning here, such as 0,
        // 25 or 53, give a single space and not an empty string.
        if (grade >= 31 && grade <= 51) return ru ? QStringLiteral("Ф") : QStringLiteral("F");
        return QStringLiteral(" ");
    }
}

// Takes the caption from GradeCaption and adapts it for a heading: "grade 3" becomes "Grade 3",
// and the colon in "kyo:iku (3)" becomes the long-vowel mark from the settings.
QString GradeHeaderCaption(int grade) {
    QString caption = GradeCaption(grade);
    // Grades 1 to 10 are the ones that styledGradeCaption has put into small letters; the fixed
    // captions, such as "Radical", already have the case they need.
    if (grade >= 1 && grade <= 10) caption = CapitalizeFirstLetter(caption);
    // "Kyo:iku": a colon after a vowel is the long-vowel mark.
    for (qsizetype i = 1; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char(':') && QStringLiteral("aiueoаиуэояюё").contains(caption[i - 1]))
            caption[i] = QChar(LongVowelMark(0));
    return caption;
}

// Builds the explanation of a grade as rich text with line breaks and italics, so it needs a
// display that understands such markup. The language is that of the interface even where the
// caption of the same grade follows the data.
QString GradeHintText(int grade) {
    const QString n = QString::number(grade);
    if (grade >= 1 && grade <= 6) {
        // English ordinals: 1st, 2nd, 3rd, then "th" for 4 to 6. The other two languages do not
        // use the suffix.
        const char* suffix = grade == 1 ? "st" : grade == 2 ? "nd" : grade == 3 ? "rd" : "th";
        switch (InterfaceLanguage) {
        case LangRussian:
            return QStringLiteral("Знак относится к списку «Кёику кандзи» <i>(«Учебные иероглифы»)</i><br>"
                                  "и входит в программу ") +
                   n + QStringLiteral("-го класса японской школы.");
        case LangItalian:
            return QStringLiteral("Il carattere appartiene alla lista dei \"Kyōiku kanji\" <i>(\"Kanji "
                                  "dell'istruzione\")</i>,<br>studiati nel corso del ") +
                   n + QStringLiteral(" anno della scuola primaria.");
        default:
            return QStringLiteral("The character belongs to \"Kyōiku kanji\" <i>(\"Education kanji\")</i><br>list, "
                                  "being studied in the ") +
                   n + QString::fromLatin1(suffix) + QStringLiteral(" year of the Japanese<br>primary school.");
        }
    }
    // The four daily-use grades share an opening sentence that names the list and the grade. It
    // ends in "unites" or its counterpart, so each ending chosen below has to read on from it.
    if (grade >= 7 && grade <= 10) {
        QString head;
        switch (InterfaceLanguage) {
        case LangRussian:
            head = QStringLiteral("Знак относится к списку «Дзёё кандзи» <i>(«Повседневные иероглифы»)</i><br>и "
                                  "изучается в средней школе. Условная градация ") +
                   n + QStringLiteral(" объединяет<br>");
            break;
        case LangItalian:
            head = QStringLiteral("Il carattere appartiene alla lista dei \"Jōyō kanji\" <i>(\"Kanji di uso "
                                  "quotidiano\"),</i><br>insegnati nella scuola secondaria. In Zorvane, grado ") +
                   n + QStringLiteral(" raggruppa<br>");
            break;
        default:
            head = QStringLiteral("The character belongs to \"Jōyō kanji\" <i>(\"Kanji for daily use\")</i><br>list, "
                                  "taught in the secondary school. Zorvane grade ") +
                   n + QStringLiteral(" unites<br>");
        }
        // The grade is already known to lie between 7 and 10, so the default branch stands for 10.
        switch (grade) {
        case 7:
            return head + pickByInterface("the most useful characters outside \"Kyōiku kanji\" list.",
                                          "наиболее употребимые знаки за рамками списка «Кёику кандзи».",
                                          "i caratteri più utili non inclusi nella lista dei \"Kyōiku kanji\".");
        case 8:
            return head + pickByInterface("most characters from this list outside \"Kyōiku kanji\".",
                                          "основной массив знаков за рамками списка «Кёику кандзи».",
                                          "la maggior parte dei caratteri di questa lista non fa parte dei "
                                          "\"Kyōiku kanji\".");
        case 9:
            return head + pickByInterface("characters with concrete, \"narrow\" meanings.",
                                          "знаки с конкретными, «узкими» значениями.",
                                          "caratteri angusti, \"di stretto\" significato.");
        default:
            return head + pickByInterface("the least useful characters from this list.",
                                          "знаки наименьшей употребимости, которые не вошли бы в этот<br>список "
                                          "при более строгом подходе.",
                                          "i caratteri meno utili di questa lista.");
        }
    }
    // The remaining grades have one self-contained text apiece, with no number inserted. The case
    // numbers must stay in step with the marks in GradeCaption, since a mark and its hint describe
    // the same grade.
    switch (grade) {
    case 11:
        return pickByInterface("The character is quite common and could<br>have been included in \"Jo:yo: kanji\" "
                               "list<br>but was omitted for some reason.",
                               "Иероглиф не включен в список «Дзёё кандзи»,<br>но весьма употребим и вполне мог бы "
                               "туда входить.",
                               "Il carattere è piuttosto comune e potrebbe<br>essere incluso nella lista dei \"Jo:yo: "
                               "kanji\"<br>tuttavia è stato escluso per qualche ragione.");
    case 12:
        return pickByInterface("The character is fairly common<br>and would probably be included in<br>\"Jo:yo: "
                               "kanji\" list, should it be expanded.",
                               "Иероглиф достаточно употребим и вероятно<br>претендовал бы на попадание в список "
                               "«Дзёё кандзи»<br>в случае решения его серьезно расширить.",
                               "Il carattere è piuttosto comune e potrà<br>essere aggiunto nella lista dei \"Jo:yo: "
                               "kanji\",<br>dovrebbere essere espansa.");
    case 13:
        return pickByInterface("The character is less common but still<br>worth learning by the serious student.",
                               "Иероглиф не очень употребим,<br>но знание его может пригодиться.",
                               "Il carattere è poco comune ma vale comunque la pena<br>d'essere studiato dagli "
                               "studenti seri.");
    case 14:
        return pickByInterface("The character itself is rare<br>but it denotes a common word,<br>usually written in "
                               "hiragana or katakana.",
                               "Иероглиф как таковой малоупотребим, но весьма<br>употребимо слово, которое он "
                               "записывает<br>(в современном японском языке для записи<br>этого слова чаще "
                               "используется кана).",
                               "Il carattere di per se è raro<br>ma denota una parola comune,<br>generalmente scritto "
                               "in hiragana o katakana.");
    case 15:
        return pickByInterface("The character itself is rare<br>but the word it denotes can be useful.",
                               "Иероглиф как таковой малоупотребим, но<br>полезно знать слово, которое он "
                               "записывает.",
                               "Il carattere di per se è raro<br>ma la parola che denota può essere utile.");
    case 16:
        return pickByInterface("The character is mostly and commonly used in names.",
                               "Иероглиф часто используется<br>для записи имен собственных.",
                               "Il carattere è per lo più e comunemente usato nei nomi.");
    case 17:
        return pickByInterface("The character can be used in names.", "Иероглиф встречается<br>в именах собственных.",
                               "Il carattere può essere usato nei nomi.");
    case 18:
        return pickByInterface("The character is neither common nor rare.",
                               "Иероглиф малоупотребим,<br>но все же встречается.",
                               "Il carattere non è né comune né raro.");
    case 19:
        return pickByInterface("The character is rare.", "Иероглиф малоупотребим и редок.", "Il carattere è raro.");
    case 20:
        return pickByInterface("The character is very rare.", "Иероглиф крайне редок.", "Il carattere è molto raro.");
    case 21:
        return pickByInterface("The character is nearly non-existent.",
                               "Иероглиф можно считать<br>практически несуществующим.",
                               "Il carattere è quasi inesistente.");
    case 55:
        return pickByInterface("Radical which cannot act as a kanji.",
                               "Радикал, не являющийся самостоятельным иероглифом",
                               "Radicale che non può fungere da kanji.");
    default:
        // The same range as in GradeCaption, where these numbers share the "F" or "Ф" mark. A
        // number outside the known ones gets the bare word for grade.
        if (grade >= 31 && grade <= 51)
            return pickByInterface("Form or variant of another kanji.", "Форма или вариант другого иероглифа",
                                   "Forma o variante di un'altro kanji.");
        return pickByInterface("Grade", "Grade", "Grado");
    }
}

// Numbers run from 1, so 1 gives "1951" and 9 gives "2017". The range test also guards the array
// access: a new year needs both a new item and a higher limit.
QString ListYearText(int n) {
    static const char* const years[] = {"1951", "1976", "1981", "1990", "1997", "2004", "2009", "2015", "2017"};
    if (n < 1 || n > 9) return QString();
    return QString::fromLatin1(years[n - 1]);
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
    return lookUp(table, code, kUnknown);
}

// These labels lead on to another character. The codes do not match those of VariantFormLabel: '3'
// is "Variant form" there and "Replaced by" here, and '4' is "Rare form" there and "Variant of"
// here. A code must therefore go to the function it was written for.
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
    return lookUp(table, code, kUnknown);
}

QString ReferenceLabel(QChar code, LabelOrder order) {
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
    return lookUp(table, code, kUnknown, order);
}

// An unknown code gives an empty string, so a caller that puts signs or spaces around the note
// should look at the result first.
QString UsageNoteLabel(QChar code) {
    static const Label3 table[] = {
        {'0', "Used phonetically", "Употребляется фонетически", "Usato foneticamente"},
        {'1', "Compounds are out of use", "Сочетания неупотребительны", "Le parole composte non vengono usate"},
        {'2', "Compounds are rarely used", "Сочетания малоупотребительны", "Le parole composte sono raramente usate"},
        {'3', "<unyielding>", "<непродуктивно>", "<inflessibile>"},
        {'4', "Produces few compounds", "В сочетаниях непродуктивен", "Genera poche parole composte"},
        {'5', "Appears in toponyms", "Встречается в географических названиях", "Appare in toponimi"},
        {'6', "Compounds have similar meanings", "В сочетаниях то же", "Le parole composte hanno significato simile"},
        {'7', "Appears in only one compound", "Употребляется в единственном сочетании",
         "Compare in una sola parola composta"},
        {'8', "Appears in idiomatic compounds", "В сочетаниях идиоматичен", "Appare nelle parole composte idiomatiche"},
        {'9', "<also a counter>", "<тж. счётный суффикс>", "<anche un contatore>"},
        {'@', "Used in names", "Встречается в именах", "Utilizzato nei nomi"},
        {'$', "Used in names of years", "Употребляется в летосчислении", "Utilizzato nei nomi degli anni"},
    };
    return lookUp(table, code, QString());
}

// The '#' signs and the spaces beside them belong to the returned text and are passed on
// untouched. An unknown code gives an empty string. While an edition is being built, two codes
// leave before the table is read.
QString StyleMarkLabel(QChar code) {
    static const Label3 table[] = {
        {'0', "#obs. #", "#уст. #", "#obs. #"},
        {'1', "#literal or fig. #", "#прям. и перен. #", "#letter. o figur. #"},
        {'2', "#fig. #", "#перен. #", "#figur. #"},
        {'3', ", etc.", " и т.п.", ", ecc."},
        {'4', "#col. #", "#разг. #", "#colloq. #"},
        {'5', "#inf. #", "#прост. #", "#inf. #"},
        {'6', "#see above#", "#то же#", "#vedi sopra#"},
        {'7', "#lit. #", "#кн. #", "#scrit. #"},
        {'8', "# (in idioms)#", "# (в идиомах)#", "# (in frasi fatte)#"},
        {'9', "#arch. #", "#арх. #", "#arca. #"},
        {'@', "#eleg. #", "#возвыш. #", "#eleg. #"},
    };
    // The edition builder stores these two in the forms it can read back.
    if (EditionBuildRunning && code == QLatin1Char('3')) return QStringLiteral("@3");
    // The same words as in the table but without the '#' signs and outer spaces; the language is
    // still chosen by pick.
    if (EditionBuildRunning && code == QLatin1Char('8'))
        return pick("(in idioms)", "(в идиомах)", "(in frasi fatte)");
    return lookUp(table, code, QString());
}

// Codes are whole numbers here, many of two digits, so the function has its own row type and
// search in place of Label3 and lookUp.
QString NameTypeLabel(int code, bool inBars) {
    struct Entry {
        int code;
        const char* en;
        const char* ru;
        const char* it;
    };
    // Codes are compared one by one, so the rows need no particular order and gaps are harmless.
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
    // The general label is set first and stays when no row matches, so an unknown code reads as
    // "proper name" and not as an error mark.
    QString label = pick("proper name", "имя собственное", "nome proprio");
    for (const Entry& e : table)
        if (e.code == code) {
            label = pick(e.en, e.ru, e.it);
            break;
        }
    // The bars go around the general label as well, so a caller that asked for them gets them
    // whatever the code was.
    return inBars ? QLatin1Char('|') + label + QLatin1Char('|') : label;
}

// Accepts the code as text, with blanks around it: " 05 " reads as 5 and gives "place name".
QString NameTypeLabel(const QString& code, bool inBars) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    // Text that is not a number, an empty one included, becomes -1. No row has that code, so the
    // result is the general "proper name".
    return NameTypeLabel(ok ? n : -1, inBars);
}

// ------------------------------------------------------------ grammar suffixes

namespace {

// In the five pairs of tables below, the Latin and the Cyrillic array share their indexes, so a
// change in one needs the same place changed in the other. The Latin forms are a base spelling
// that latinForm adapts; the Cyrillic ones are used as they stand.
const char* const kLatinA[] = {"~shita", "~suru", "~na", "~no", "~ni", "~de", "~to", "~taru", "~shite", "~shite`iru"};
const char* const kCyrA[] = {"~сита", "~суру", "~на", "~но", "~ни", "~дэ", "~то", "~тару", "~ситэ", "~ситэ`иру"};

// Keys "#", "+", "=", "@", "_", then the digits.
const char kKeysB[] = "#+=@_0123456789";
// Item n belongs to character n of kKeysB: '#' is item 0 with "~(he)", '0' is item 5 with "~(wa)",
// and '9' is item 14 with "~(suru)".
const char* const kLatinB[] = {"~(he)",  "~(shita)", "~(shite`iru)", "~(to`shite)", "~(demo)",
                               "~(wa)",  "~(kara)",  "~(made)",      "~(no)",       "~(ni)",
                               "~(de)",  "~(to)",    "~(o)",         "~(ga)",       "~(suru)"};
const char* const kCyrB[] = {"~(э)",  "~(сита)", "~(ситэ`иру)", "~(то`ситэ)", "~(дэмо)", "~(ва)", "~(кара)", "~(мадэ)",
                             "~(но)", "~(ни)",   "~(дэ)",       "~(то)",       "~(о)",    "~(га)", "~(суру)"};

const char* const kLatinC[] = {"~o`suru", "~ga`aru", "~no`aru", "~no`nai",   "~de`aru",
                               "~des",    "~da",     "~ni`suru", "~ni`naru", "~to`shite"};
const char* const kCyrC[] = {"~о`суру", "~га`ару", "~но`ару", "~но`най",  "~дэ`ару",
                             "~дэс",    "~да",     "~ни`суру", "~ни`нару", "~то`ситэ"};

// Indexed by a two-digit number from 00 to 93. latinForm refers to some items by number, so an
// item inserted in the middle would shift those references as well as the codes in the data; new
// items belong at the end.
const char* const kLatinD[] = {
    "~!",           "~aru",           "~atte",         "~ga`nai",         "~ga`atte",       "~ga`shite`aru",
    "~ga`suru",     "~demo",          "~de`wa",        "~de`nai",         "~de`(ni)",       "~des`ka?",
    "~deshita",     "~de`suru",       "~ka",           "~made`mo",        "~mo`nai",        "~[mo]`nai",
    "~mo`naku",     "~nagara",        "~nai",          "~na`(no)",        "~narazaru",      "~narazu",
    "~na[ru]",      "~nasai",         "~nashi`no",     "~naki",           "~naku",          "~ni`(wa)",
    "~ni`(de)",     "~ni`mo",         "~teki",         "~ni`shite",       "~ni`[shite]",    "~ni`nai",
    "~ni`natte",    "~ni`natte`iru",  "~ni`aru",       "~ni`sareru",      "~ni`iru",        "~ni`naranai",
    "~sarete",      "~[ni]`suru",     "~ni`yaru",      "~[no]`aru",       "~no`shita",      "~no`shinai",
    "~no`suru",     "~o`",            "~[o]`suru",     "~o`shite`iru",    "~o`shita",       "~o`yaru",
    "~saseru",      "~sareru",        "~shite`aru",    "~su",             "~shimas",        "~shinai",
    "~sezuni",      "~seru",          "~to`naru",      "~to`saseru",      "~to`shinai",     "~[to]`shita",
    "~to`[shite]",  "~to`mo",         "~[to]`mo`sureba", "~to`nareba",    "~to`[naku]",     "~he",
    "~sarete`iru",  "~ga`gotoshi",    "~da`kara",      "~dake`no",        "~mono",          "~mono`de",
    "~su[ru]",      "~naraba",        "~naranu",       "~narashimeru",    "~ni`[natte]",    "~o`shinai",
    "~o`shite",     "~shinagara",     "~subeki",       "~sureba",         "~shitemo",       "~to`mo`shinai",
    "~yaru",        "~to`natte",      "~suruna",       "~ni`oite"};
const char* const kCyrD[] = {
    "~!",           "~ару",           "~аттэ",         "~га`най",         "~га`аттэ",       "~га`ситэ`ару",
    "~га`суру",     "~дэмо",          "~дэ`ва",        "~дэ`най",         "~дэ`(ни)",       "~дэс`ка?",
    "~дэсита",      "~дэ`суру",       "~ка",           "~мадэ`мо",        "~мо`най",        "~[мо]`най",
    "~мо`наку",     "~нагара",        "~най",          "~на`(но)",        "~нарадзару",     "~нарадзу",
    "~на[ру]",      "~насай",         "~наси`но",      "~наки",           "~наку",          "~ни`(ва)",
    "~ни`(дэ)",     "~ни`мо",         "~тэки",         "~ни`ситэ",        "~ни`[ситэ]",     "~ни`най",
    "~ни`наттэ",    "~ни`наттэ`иру",  "~ни`ару",       "~ни`сарэру",      "~ни`иру",        "~ни`наранай",
    "~сарэтэ",      "~[ни]`суру",     "~ни`яру",       "~[но]`ару",       "~но`сита",       "~но`синай",
    "~но`суру",     "~о",             "~[о]`суру",     "~о`ситэ`иру",     "~о`сита",        "~о`яру",
    "~сасэру",      "~сарэру",        "~ситэ`ару",     "~су",             "~симас",         "~синай",
    "~сэдзуни",     "~сэру",          "~то`нару",      "~то`сасэру",      "~то`синай",      "~[то]`сита",
    "~то`[ситэ]",   "~то`мо",         "~[то]`мо`сурэба", "~то`нарэба",    "~то`[наку]",     "~э",
    "~сарэтэ`иру",  "~га`готоси",     "~да`кара",      "~дакэ`но",        "~моно",          "~моно дэ",
    "~су[ру]",      "~нараба",        "~нарану",       "~нарасимэру",     "~ни`[наттэ]",    "~о`синай",
    "~о`ситэ",      "~синагара",      "~субэки",       "~сурэба",         "~ситэмо",        "~то`мо`синай",
    "~яру",         "~то`наттэ",      "~суруна",       "~ни`ойтэ"};
// A dropped or doubled string in these long lists would otherwise go unnoticed and shift what
// follows it. The number 94 is also the limit that ExpandGrammarSuffixes tests, so the two have to
// change together.
static_assert(std::size(kLatinD) == 94 && std::size(kCyrD) == 94);

// Ten items for the digits 0 to 9. Item 4, "~wa", has a spelling rule of its own in latinForm.
const char* const kLatinE[] = {"~naru", "~kara", "~made",          "~mo",         "~wa",
                               "~to`suru", "~yori", "~ga`shite`iru", "~to`shita", "~to`shite`iru"};
const char* const kCyrE[] = {"~нару",    "~кара", "~мадэ",          "~мо",        "~ва",
                             "~то`суру", "~ёри",  "~га`ситэ`иру", "~то`сита", "~то`ситэ`иру"};

// Accepts ASCII digits alone and gives -1 for the rest, which the callers use as their mark for a
// bad code.
int digitOf(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1; }

// The Latin forms follow the romaji choices of the transcription settings.
QString latinForm(char table, int key, const TranscriptionSettings& t) {
    // There is no range check here: key must already be a valid index for the table, which
    // ExpandGrammarSuffixes makes sure of. An unlisted table letter falls to the last one, E.
    const char* const* forms = table == 'A'   ? kLatinA
                               : table == 'B' ? kLatinB
                               : table == 'C' ? kLatinC
                               : table == 'D' ? kLatinD
                                              : kLatinE;
    QString s = QString::fromLatin1(forms[key]);
    const bool romaji = t.B_romaji();
    // Kana choices reach this function too. They get Latin letters, but spelt as kana are written,
    // with "ha" and "wo" for the particles.
    const bool kana = t.B_hiragana() || t.B_katakana();
    // Tells whether the current form is one of the listed items of a table, so that each rule
    // below can name its items by table and number.
    auto is = [&](char tb, std::initializer_list<int> keys) {
        if (table != tb) return false;
        for (int k : keys)
            if (k == key) return true;
        return false;
    };
    // Table B is indexed with its five marks first: B0 is index 5, B7 index 12.
    if (is('B', {5}) || is('D', {8, 29})) {
        // The particle in "~(wa)", "~de`wa" and "~ni`(wa)". The change to "ha" needs a reason,
        // either kana or romaji with B_ha; otherwise "wa" stays.
        if ((romaji && t.B_ha) || kana) s.replace(QLatin1String("wa"), QLatin1String("ha"));
    }
    // Here the test runs the other way round: "~wa" survives only in romaji with B_wa, and the
    // other cases, kana among them, give "~ha".
    if (is('E', {4}) && !(romaji && t.B_wa())) s = QStringLiteral("~ha");
    if (is('B', {12}) || is('C', {0})) {
        // Puts a "w" before the first "o", so "~(o)" becomes "~(wo)" and "~o`suru" becomes
        // "~wo`suru". The plain "o" needs romaji with B_o.
        if (!(romaji && t.B_o())) s.insert(s.indexOf(QLatin1Char('o')), QLatin1Char('w'));
    }
    if (is('D', {49, 50, 51, 52, 53, 83, 84})) {
        // The same insertion for the items of table D that contain this particle, but under B_wo
        // or kana. "~[o]`suru" becomes "~[wo]`suru", with the bracket left in place because the
        // position is searched for and not fixed.
        if ((romaji && t.B_wo) || kana) s.insert(s.indexOf(QLatin1Char('o')), QLatin1Char('w'));
    }
    if (is('C', {5}) || is('D', {11, 58})) {
        // The base forms leave out the final "u". Unless romaji with B_des is chosen it is put
        // back after the three letters found below: "~des`ka?" becomes "~desu`ka?" and "~shimas"
        // becomes "~shimasu".
        if (!(romaji && t.B_des())) {
            const qsizetype at = s.indexOf(table == 'D' && key == 58 ? QLatin1String("mas") : QLatin1String("des"));
            if (at >= 0) s.insert(at + 3, QLatin1Char('u'));
        }
    }
    // This runs on the finished form and replaces each "shi" in it, whatever the script:
    // "~shite`iru" becomes "~site`iru".
    if (!t.B_shi()) s.replace(QLatin1String("shi"), QLatin1String("si"));
    return s;
}

}  // namespace

// Reads a short code and returns the suffix it stands for. The length, together with a '-' or '='
// in second place, picks the table, and the rest gives the item. The first character is not
// examined apart from '['. A code that fits no table gives a bare "~".
QString ExpandGrammarSuffixes(const QString& code) {
    QString t = code;
    // The brackets must go before the length is measured, or "[~1" would count as three characters
    // and land in table C in place of A. The original code is kept for the bracket test at the
    // end.
    t.remove(QLatin1Char('['));
    const TranscriptionSettings& settings = CurrentTranscriptionSettings;
    // Cyrillic forms need three things at once: Russian data, the Russian interface and the
    // Cyrillic script. If one is missing, the Latin form is used.
    const bool cyrillic = RussianData && InterfaceLanguage == LangRussian && settings.B_cyrillic();
    char table = 0;
    int key = -1;
    // Two characters, the second a digit: "~1" gives item 1 of table A, "~suru".
    if (t.size() == 2) {
        table = 'A';
        key = digitOf(t[1]);
    } else if (t.size() == 3 && t[1] == QLatin1Char('-')) {
        table = 'B';
        // The test for ASCII comes before the cast, which would cut a wider character down: U+0130
        // would turn into '0' and pass for a key.
        const char* at = t[2].unicode() < 128 ? std::strchr(kKeysB, char(t[2].unicode())) : nullptr;
        // strchr also finds the closing zero of kKeysB when it is given a null character; the test
        // of *at turns that match away.
        key = at && *at ? int(at - kKeysB) : -1;
    } else if (t.size() == 3) {
        // This branch has to follow the one for '-', which has the same length. It takes three
        // characters with something else in the middle and uses the last one.
        table = 'C';
        key = digitOf(t[2]);
    } else if (t.size() == 4 && t[1] == QLatin1Char('=')) {
        table = 'D';
        const int a = digitOf(t[2]), b = digitOf(t[3]);
        // Both characters must be digits and the number must stay below 94, the size of the table:
        // "~=07" gives item 7, "~demo", while "~=95" is refused.
        key = a >= 0 && b >= 0 && a * 10 + b < 94 ? a * 10 + b : -1;
    } else if (t.size() == 4) {
        // Four characters without '=' in second place. Just the last one is read, as the digit for
        // table E.
        table = 'E';
        key = digitOf(t[3]);
    }
    // One exit for wrong lengths, wrong keys and numbers out of range; past this point key is a
    // valid index. A bad code that began with '[' also ends here and gets no brackets.
    if (key < 0) return QStringLiteral("~");
    QString s;
    if (cyrillic) {
        const char* const* forms = table == 'A'   ? kCyrA
                                   : table == 'B' ? kCyrB
                                   : table == 'C' ? kCyrC
                                   : table == 'D' ? kCyrD
                                                  : kCyrE;
        s = QString::fromUtf8(forms[key]);
    } else {
        s = latinForm(table, key, settings);
    }
    // The brackets go around the suffix but not its "~": "[~1" has given "~suru", mid(1) drops the
    // "~", and the result is "~[suru]".
    if (code.startsWith(QLatin1Char('['))) s = QStringLiteral("~[") + s.mid(1) + QLatin1Char(']');
    return s;
}

// ------------------------------------------------------------------ hints etc.

QString CommonWordHint(int kind) {
    // Kind 1 is the one with a hint, and others give an empty string. Russian has its own text;
    // the Italian interface shares the English one.
    if (kind != 1) return QString();
    if (InterfaceLanguage == LangRussian)
        return QStringLiteral("Слово отнесено к числу<br>двух тысяч наиболее<br>употребимых");
    return QStringLiteral("The word is very common,<br>considered to be among<br>the first 2000");
}

// Replaces a text that begins with '^', after optional spaces, by the name and a note that it is a
// link. The rest of such a text is dropped. Other texts come back unchanged with their leading
// spaces, and so do empty ones.
QString LinkCaption(const QString& text, const QString& name) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    if (i < text.size() && text[i] == QLatin1Char('^'))
        return name + (InterfaceLanguage == LangRussian ? QStringLiteral("(ссылка)") : QStringLiteral("(link)"));
    return text;
}

namespace {
// 0: d = 1 and no teen; 1: d from 2 to 4 and no teen; 2: the rest.
int countRow(const QString& number) {
    // The number comes as text and only its end matters: "21" is row 0, "3" and "104" are row 1,
    // "5" and "20" are row 2.
    const QString n = number.trimmed();
    const int d = n.isEmpty() ? -1 : digitOf(n.back());
    // A 1 before the last digit marks 11 to 19, also at the end of a longer number such as 112.
    // Russian uses the form for many with these, so they must not be judged by their last digit.
    const bool teen = n.size() >= 2 && n[n.size() - 2] == QLatin1Char('1');
    // An empty text, or one that does not end in a digit, also takes the form for many.
    if (d < 0 || teen) return 2;
    if (d == 1) return 0;
    if (d >= 2 && d <= 4) return 1;
    return 2;
}
}  // namespace

// Endings for a noun after a number. With the flag they suit words like "знак": 1 знак, 2 знака, 5
// знаков. Without it they suit words like "слово": 1 слово, 2 слова, 5 слов. The caller supplies
// the stem, and an empty result is a valid ending.
QString RussianCountEndingA(const QString& number, bool flag) {
    switch (countRow(number)) {
    case 0: return flag ? QString() : QStringLiteral("о");
    case 1: return QStringLiteral("а");
    default: return flag ? QStringLiteral("ов") : QString();
    }
}

// The same three rows for feminine nouns. Without the flag the endings suit words like "буква": 1
// буква, 2 буквы, 5 букв. With it they are "ка", "ки" and "ок", for stems that take an inserted
// vowel in the last form.
QString RussianCountEndingKa(const QString& number, bool flag) {
    switch (countRow(number)) {
    case 0: return flag ? QStringLiteral("ка") : QStringLiteral("а");
    case 1: return flag ? QStringLiteral("ки") : QStringLiteral("ы");
    default: return flag ? QStringLiteral("ок") : QString();
    }
}

// ------------------------------------------------------------ small fonts

int FixSmallFontSize(QFont& font) {
    // A QFont holds its size either in points or in pixels, and the unused one reads as -1. The
    // unit found here is used again when the size is written back, so the font keeps its kind of
    // size.
    const bool points = font.pointSizeF() > 0;
    int size = points ? qRound(font.pointSizeF()) : font.pixelSize();
    const QString f = font.family();
    // Family names are compared whole and with their case, as the font states them; the font that
    // is really used for drawing is not looked up.
    auto in = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (f == QLatin1String(n)) return true;
        return false;
    };
    int s = 0;
    // Very small fonts are left untouched: this is the one exit that does not write a size back.
    if (size <= 7) return ScaleInt(0);
    // Sizes 10, 11 and 12 are lowered by two, and s becomes a number from 0 to 4 that depends on
    // the family and is returned scaled. At size 10 the five families named here are excluded and
    // keep their size, while a family that is not listed at all is lowered with s = 2. Arial at 10
    // therefore becomes 8 and gives 2.
    if (size == 10 && !in({"Century Schoolbook", "Antique Olive", "Georgia", "MS Serif", "Lucida Console"})) {
        size = 8;
        if (in({"Fixedsys", "System", "Courier"})) s = 0;
        else if (in({"Times New Roman", "Arial Narrow", "Book Antiqua", "Century Gothic", "Century", "Courier New",
                     "Lucida Sans Unicode"}))
            s = 1;
        else if (in({"MS Gothic", "MS PGothic", "MS UI Gothic", "MS Mincho", "MS PMincho", "Terminal"})) s = 3;
        else s = 2;
    }
    // A size lowered to 8 above cannot match here, nor can 9 match the next test, so a font is
    // reduced at most once. Times New Roman at 11 becomes 9 with s = 1. Unlike at size 10, a
    // family missing from the lists gets its 11 back and s stays 0.
    if (size == 11) {
        size = 9;
        if (in({"Fixedsys", "System"})) s = 0;
        else if (in({"Times New Roman", "Courier", "Courier New"})) s = 1;
        else if (in({"Arial", "Century", "MS Sans Serif", "MS UI Gothic", "Microsoft Sans Serif"})) s = 2;
        else if (in({"Terminal", "Tahoma", "Verdana", "Arial Narrow", "Book Antiqua", "Bookman Old Style",
                     "Century Gothic", "MS Mincho", "MS PMincho", "Univers", "Univers Condensed"}))
            s = 3;
        else size = 11;
    }
    // The same pattern for 12: listed families go to 10, and the others return to 12 with s = 0.
    // The groups differ from those at 11, so Arial Narrow gives 3 at both sizes while Tahoma and
    // Century each need a look at their own list.
    if (size == 12) {
        size = 10;
        if (in({"Fixedsys", "System"})) s = 0;
        else if (in({"Arial", "Bookman Old Style", "Courier", "Courier New", "MS Mincho", "MS PMincho", "Verdana"}))
            s = 2;
        else if (in({"Times New Roman", "Arial Narrow", "Book Antiqua", "Century", "Tahoma", "Univers",
                     "Univers Condensed", "MS Sans Serif", "MS UI Gothic", "Microsoft Sans Serif"}))
            s = 3;
        else if (in({"Terminal", "Century Gothic", "Antique Olive"})) s = 4;
        else size = 12;
    }
    // The size is written back even when no rule applied. A fractional point size is therefore
    // rounded: 13.5 points become 14.
    if (points) font.setPointSize(size);
    else font.setPixelSize(size);
    // The returned number follows the working scale, with halves rounded to the even neighbour: s
    // = 3 at scale 1.5 is 4.5 and gives 4.
    return ScaleInt(s);
}
