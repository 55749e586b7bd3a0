/*
 * Converts the settings of the details view to and from a string with one character per setting,
 * and prepares the texts shown under them: character set, codes and dictionary indexes. The string
 * is read and written by position, so the two conversion functions must agree on the order. The
 * resulting DetailsFormat then steers ComputeDetailsCodes, which leaves switched-off codes empty,
 * and BookRows, which builds a row for every book and only marks whether it is shown. Book names,
 * captions and index letters come from tables that the row builder and the menu captions partly
 * share.
 */
#include "entry/DetailsFormat.h"

#include "entry/CharacterCodes.h"
#include "entry/EntryText.h"
#include "toolkit/TextHelpers.h"

#include <algorithm>

namespace {

// Here it only reserves the buffer; a new setting also needs its own append in
// ComposeSettingString and its own read in DetailsFormatFromString.
constexpr int kPositions = 24;

// Language 2 takes the Russian text and 3 the Italian one if it is given; any other case falls
// back to English.
QString tr3(int language, const char* en, const char* ru, const char* it = nullptr) {
    if (language == 2) return QString::fromUtf8(ru);
    if (language == 3 && it) return QString::fromUtf8(it);
    return QString::fromUtf8(en);
}

// The books of one edition, in the order of their positions in the settings string.
struct Plain {
    // The name identifies the row and is what FormatMenuBookCaption searches for; the key is the
    // letter under which NumberFromDict looks up the book's index.
    const char* name;
    char key;
    const char *caption, *captionRu;
    // True when the index is to be shown in capitals.
    bool upper;
};
// Row i belongs to Books[i] and to position 14 + i of the settings string: "Gakken" is row 4, so
// Books[4] and position 18. Moving a row would make stored strings switch a different book, and
// the loops over the books have a fixed bound of 10.
const Plain plain[] = {
    {"ReadingGuide", 'S', "Guide to reading and writing", "Руководство по чтению и письму", false},
    {"PictureBook", 'W', "Kanji picture book", "Иероглифы в картинках", false},
    {"EssentialBook", 'O', "Essential kanji", "Основные иероглифы", false},
    {"NamesBook", 'P', "Japanese names", "Японские имена", true},
    {"Gakken", 'E', "Kanji usage dictionary", "Словарь употребления иероглифов", false},
    {"Kodansha", 'Y', "Compact kanji guide", "Краткий справочник иероглифов", false},
    {"ContextBook", 'X', "Kanji in context", "Иероглифы в контексте", false},
    {"BusyPeople", 'Z', "Course for busy people", "Курс для занятых людей", true},
    {"KanjiFlashcards", 'Q', "Kanji flashcards", "Карточки кандзи", false},
    {"KanjiCards", 'R', "Kanji cards", "Иероглифические карточки", false},
};

}  // namespace

// Starts from the defaults of DetailsFormat and replaces a value only where the string has an
// acceptable character. A short or empty string is therefore fine: the remaining settings keep
// their defaults.
DetailsFormat DetailsFormatFromString(const QString& ai, bool russianEdition) {
    DetailsFormat f;
    // Positions count from 1. A character outside '0'..'0' + max is ignored and the old value
    // stays: with max 2, a '7' changes nothing.
    auto digit = [&](int position, int max, int& value) {
        if (position > ai.size()) return;
        const QChar c = ai[position - 1];
        if (c >= QLatin1Char('0') && c.unicode() <= '0' + max) value = c.unicode() - '0';
    };
    auto flag = [&](int position, bool& value) {
        // The current value goes in first, so that a position that is absent or not '0' or '1'
        // leaves the flag unchanged.
        int v = value ? 1 : 0;
        digit(position, 1, v);
        value = v == 1;
    };
    flag(1, f.JISset);
    flag(2, f.JLPT);
    flag(3, f.FrOfUse);
    // In the numeric settings the highest accepted digit means "not shown": 2 here, 3 for JIS, 4
    // for CharDict. The smaller ones choose a notation or an edition.
    digit(4, 2, f.Unicode);
    digit(5, 2, f.EUC);
    digit(6, 3, f.JIS);
    digit(7, 2, f.ShiftJIS);
    flag(8, f.GreatDict);
    digit(9, 2, f.ClassicDict);
    digit(10, 4, f.CharDict);
    digit(11, 3, f.PairDict);
    digit(12, 2, f.MnemonicBook);
    digit(13, 2, f.GuideBook);
    for (int i = 0; i < 10; ++i) flag(14 + i, f.Books[size_t(i)]);
    // Other editions leave this flag at its default whatever the string holds.
    if (russianEdition) flag(24, f.RussianDict);
    return f;
}

// The appends must stay in the order of the positions read by DetailsFormatFromString; one
// inserted in the middle shifts every setting after it in strings already stored.
QString ComposeSettingString(const DetailsFormat& f, bool russianEdition) {
    QString s;
    s.reserve(kPositions);
    auto b = [&](bool v) { s += v ? QLatin1Char('1') : QLatin1Char('0'); };
    // Writes a single character, so the value has to be within 0..9 for the later positions to
    // stay in place.
    auto d = [&](int v) { s += QChar('0' + v); };
    b(f.JISset);
    b(f.JLPT);
    b(f.FrOfUse);
    d(f.Unicode);
    d(f.EUC);
    d(f.JIS);
    d(f.ShiftJIS);
    b(f.GreatDict);
    d(f.ClassicDict);
    d(f.CharDict);
    d(f.PairDict);
    d(f.MnemonicBook);
    d(f.GuideBook);
    for (bool v : f.Books) b(v);
    // The position is written in every edition, as '0' outside the Russian one, so the length does
    // not depend on the edition.
    b(russianEdition && f.RussianDict);
    return s;
}

// The kanji number decides first; utility is consulted only for numbers outside 1..6355, where 61,
// 62 and 63 tell the supplementary sets apart. Any other value gives an empty text and an empty
// hint.
QString JisSetText(int n, int utility, int language, QString* hint) {
    const QString level = language == 2 ? QStringLiteral("уровень") : QStringLiteral("Level");
    QString text, h;
    if (n >= 1 && n <= Jis0208Level1Count) {
        text = QStringLiteral("JIS X 0208,  ") + level + QStringLiteral(" 1");
        h = tr3(language,
                "The kanji is included in the 1st half<br>of JIS X 0208 character set where<br>the most common characters are listed.",
                "Иероглиф входит в первую половину<br>основного компьютерного стандарта JIS X 0208,<br>где собраны наиболее употребимые знаки.");
    } else if (n > Jis0208Level1Count && n <= Jis0208KanjiCount) {
        text = QStringLiteral("JIS X 0208,  ") + level + QStringLiteral(" 2");
        h = tr3(language,
                "The kanji is included in the 2nd half<br>of JIS X 0208 character set where<br>less common characters are listed.",
                "Иероглиф входит во вторую половину<br>основного компьютерного стандарта JIS X 0208,<br>где собраны менее употребимые знаки.");
    } else if (utility == 61) {
        text = QStringLiteral("JIS X 0212  &  JIS X 0213");  // a label shows "&" as it stands
        h = tr3(language,
                "The kanji was included in<br>JIS X 0212 supplementary set (1990)<br>and is included now in JIS X 0213 extension set.",
                "Иероглиф был включен в дополнительный стандарт JIS X 0212 (1990)<br>и сегодня включен в стандарт расширения JIS X 0213.");
    } else if (utility == 62) {
        text = QStringLiteral("JIS X 0213");
        h = tr3(language,
                "The kanji was not included in<br>JIS X 0212 supplementary set (1990)<br>but is included now in JIS X 0213 extension set.",
                "Иероглиф не входил в дополнительный стандарт JIS X 0212 (1990),<br>но включен сегодня в стандарт расширения JIS X 0213.");
    } else if (utility == 63) {
        text = QStringLiteral("JIS X 0212");
        h = tr3(language,
                "The kanji was included in<br>JIS X 0212 supplementary set (1990)<br>but is not included now in JIS X 0213 extension set.",
                "Иероглиф был включен в дополнительный стандарт JIS X 0212 (1990),<br>но не включен сегодня в стандарт расширения JIS X 0213.");
    }
    // The caller may pass null when it needs no hint; otherwise the hint is overwritten even when
    // there is none to give, so no older text survives.
    if (hint) *hint = h;
    return text;
}

// Fills only the codes that are switched on and leaves the others empty. For kanji 1 with EUC = 1,
// JIS = 2 and ShiftJIS = 0 the results are "B0A1", "16-01" and "136-159".
DetailsCodes ComputeDetailsCodes(int n, int codePoint, const DetailsFormat& f) {
    DetailsCodes c;
    // Comes before the range check because it depends on the code point alone, so kanji beyond
    // 6355 still get it.
    if (f.Unicode < 2) c.Unicode = UnicodeText(codePoint, f.Unicode == 1);
    if (n < 1 || n > Jis0208KanjiCount) return c;
    if (f.EUC < 2) c.EUC = NomerToEUC(n, f.EUC == 1);
    // JIS has one notation more than the others: 0 decimal, 1 hexadecimal, 2 kuten. NomerToJIS
    // writes lower-case hex, hence the conversion to match the other codes.
    if (f.JIS == 2) c.JIS = NomerToKuten(n);
    else if (f.JIS < 2) c.JIS = f.JIS == 1 ? NomerToJIS(n, true).toUpper() : NomerToJIS(n, false);
    if (f.ShiftJIS < 2) c.ShiftJIS = NomerToShiftJIS(n, f.ShiftJIS == 1);
    return c;
}

// Takes the part after the slash as volume and page: "123/4,567" gives "(vol. 4, page 567)" and
// "123/4" gives "(vol. 4)". With no slash, or nothing behind it, the result is empty.
QString GreatDictPage(const QString& mValue, int language) {
    const qsizetype slash = mValue.indexOf(QLatin1Char('/'));
    if (slash < 0 || slash + 1 >= mValue.size()) return QString();
    const QString rest = mValue.mid(slash + 1);
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    QString s = (language == 2 ? QStringLiteral("(том ") : QStringLiteral("(vol. ")) + rest.left(comma < 0 ? rest.size() : comma);
    // A comma with nothing after it adds no page, so "123/4," also gives "(vol. 4)".
    if (comma >= 0 && comma + 1 < rest.size())
        s += (language == 2 ? QStringLiteral(", стр. ") : QStringLiteral(", page ")) + rest.mid(comma + 1);
    return s + QLatin1Char(')');
}

// Only 1 to 4 have a note; any other value gives an empty string. The text is Russian whatever the
// interface language.
QString RussianDictNote(int h) {
    switch (h) {
    case 1: return QStringLiteral("Отсутствует в словаре Сиверан.");
    case 2: return QStringLiteral("В словаре Сиверан представлен устаревшей формой.");
    case 3: return QStringLiteral("В словаре Сиверан представлен оригинальной формой.");
    case 4: return QStringLiteral("В словаре Сиверан представлен упрощённой формой.");
    default: return QString();
    }
}

// Returns 16 rows in a fixed order: the great dictionary, the five books with several editions,
// then the ten of the plain table. Hidden books are included with Shown false, so a caller has to
// test that flag and not the presence of a row.
QList<BookRow> BookRows(const QString& dicts, const DetailsFormat& f, int language) {
    QList<BookRow> rows;
    auto value = [&](char key) { return NumberFromDict(dicts, QLatin1Char(key)); };
    auto note = [&](const char* en, const char* ru) {
        return QStringLiteral("<br><i>") + tr3(language, en, ru) + QStringLiteral("</i>");
    };
    // Shared by the books with more than two editions; those with two name the other edition in
    // their notes.
    const QString others = note("(use the settings to switch to other editions)",
                                "(индексы в других изданиях доступны через установки)");
    {
        BookRow r;
        r.Name = QStringLiteral("GreatDict");
        r.Caption = tr3(language, "Great kanji dictionary", "Большой словарь иероглифов");
        r.Hint = tr3(language, "Index in the 13-volume classical kanji dictionary",
                     "Индекс в классическом словаре иероглифов в 13 томах");
        // The stored value holds index, volume and page together: the part before the slash
        // becomes Value, and GreatDictPage makes Extra from the rest.
        const QString m = UpperCaseCyr(value('M'));
        // Without a slash the whole text is the index.
        r.Value = m.left(m.indexOf(QLatin1Char('/')) < 0 ? m.size() : m.indexOf(QLatin1Char('/')));
        r.Extra = GreatDictPage(m, language);
        r.Shown = f.GreatDict;
        rows << r;
    }
    struct Edition {
        char key;
        const char *caption, *captionRu;
    };
    // Adds one row for a book with several editions. The choice is the position in the list, and
    // none is the value that hides the row; it equals the list's length in each call below, so
    // adding an edition means raising it together with the limit in DetailsFormatFromString.
    auto editions = [&](const char* name, int choice, int none, std::initializer_list<Edition> list,
                        const QList<QString>& notes) {
        BookRow r;
        r.Name = QString::fromLatin1(name);
        r.Shown = choice != none;
        // A hidden book still needs an edition for its caption and value, and its choice lies one
        // past the list. CharDict = 4 is held at 3, so the row describes the last edition and has
        // Shown false.
        const int i = std::clamp(choice, 0, int(list.size()) - 1);
        const Edition& e = *(list.begin() + i);
        r.Caption = tr3(language, e.caption, e.captionRu);
        r.Value = value(e.key);
        // Notes are matched to editions by position; when there is only one, as for CharDict, the
        // inner value(0) supplies it for the others too.
        r.Hint = r.Caption + notes.value(i, notes.value(0));
        rows << r;
    };
    editions("ClassicDict", f.ClassicDict, 2,
             {{'A', "Classic character dictionary", "Классический словарь иероглифов"},
              {'B', "Classic character dictionary (new)", "Классический словарь иероглифов (новый)"}},
             {note("(use the settings to switch to the new edition)", "(индекс в переиздании доступен через установки)"),
              note("(use the settings to switch to the classical edition)",
                   "(индекс в классическом издании доступен через установки)")});
    editions("CharDict", f.CharDict, 4,
             {{'D', "Character dictionary (1990)", "Словарь иероглифов (1990)"},
              {'T', "Character dictionary (2013)", "Словарь иероглифов (2013)"},
              {'U', "Learner's dictionary (1999)", "Учебный словарь (1999)"},
              {'V', "Learner's dictionary (2013)", "Учебный словарь (2013)"}},
             {others});
    editions("PairDict", f.PairDict, 3,
             {{'C', "Kanji dictionary", "Словарь кандзи"},
              {'K', "Kanji textbook (2nd ed.)", "Учебник кандзи (2-е изд.)"},
              {'L', "Kanji textbook (2011)", "Учебник кандзи (2011)"}},
             {others});
    editions("MnemonicBook", f.MnemonicBook, 2,
             {{'F', "Mnemonic kanji book (1st ed.)", "Мнемоника кандзи (1-е изд.)"},
              {'N', "Mnemonic kanji book (6th ed.)", "Мнемоника кандзи (6-е изд.)"}},
             {note("(use the settings to switch to the 6th edition)", "(индекс в 6-м издании доступен через установки)"),
              note("(use the settings to switch to the 1st edition)", "(индекс в 1-м издании доступен через установки)")});
    editions("GuideBook", f.GuideBook, 2,
             {{'G', "Guide to remembering (1st ed.)", "Путеводитель по запоминанию (1-е изд.)"},
              {'I', "Guide to remembering (3rd ed.)", "Путеводитель по запоминанию (3-е изд.)"}},
             {note("(use the settings to switch to the 3rd edition)", "(индекс в 3-м издании доступен через установки)"),
              note("(use the settings to switch to the 1st edition)", "(индекс в 1-м издании доступен через установки)")});
    for (int i = 0; i < 10; ++i) {
        BookRow r;
        r.Name = QString::fromLatin1(plain[i].name);
        r.Caption = tr3(language, plain[i].caption, plain[i].captionRu);
        r.Hint = r.Caption;
        r.Value = value(plain[i].key);
        // Done after the lookup, so it changes only the shown index and not the key.
        if (plain[i].upper) r.Value = UpperCaseCyr(r.Value);
        r.Shown = f.Books[size_t(i)];
        rows << r;
    }
    return rows;
}

// Searches the plain table first and then the captions below, comparing names exactly. A name
// found in neither gives an empty string.
QString FormatMenuBookCaption(const QString& name, int language) {
    for (const Plain& b : plain)
        if (name == QLatin1String(b.name)) return tr3(language, b.caption, b.captionRu);
    struct Caption {
        // The name is compared and never displayed; en and ru are the two caption texts, and
        // languages other than Russian get the English one.
        const char *name, *en, *ru;
    };
    static const Caption captions[] = {
        // The books with several editions, and the edition items of their submenus.
        {"ClassicDict", "Classic character dictionary", "Классический словарь иероглифов"},
        {"ClassicalClassicDict", "Classical", "Классический"},
        {"NewClassicDict", "New", "Новый"},
        {"CharDict", "Character dictionary", "Словарь иероглифов"},
        {"LearnersDict1999", "Learners' 1999", "Учебный, 1999"},
        {"LearnersDict2013", "Learners' 2013", "Учебный, 2013"},
        {"PairDict", "Kanji dictionary and textbook", "Словарь и учебник кандзи"},
        {"PairDictMain", "Dictionary", "Словарь"},
        {"PairTextbook2", "Textbook, 2nd edition", "Учебник, 2-е издание"},
        {"PairTextbook2011", "Textbook, 2011", "Учебник, 2011"},
        {"MnemonicBook", "Mnemonic kanji book", "Мнемоника кандзи"},
        {"MnemonicBook1", "1st esition", "1-е издание"},
        {"MnemonicBook6", "6th esition", "6-е издание"},
        {"GuideBook", "Guide to remembering", "Путеводитель по запоминанию"},
        {"GuideBook1", "1st esition", "1-е издание"},
        {"GuideBook3", "3rd esition", "3-е издание"},
        {"RussianDict", "Japanese-Russian character dictionary", "Японско-русский словарь иероглифов"},
    };
    for (const Caption& c : captions)
        if (name == QLatin1String(c.name)) return tr3(language, c.en, c.ru);
    return {};
}
