/*
 * Holds the help's fixed tables and answers lookups over them: contents tree, special documents,
 * combo lines and context chapters. An address is first cut to its page name by PageNameOf; that
 * name then finds a contents item through ItemOfPage, whose number gives ParentsOf the branch to
 * open, or a document through the two OfPage lookups. The tables refer to each other by plain
 * numbers and by row position, so a change in one may need a matching change in another. Nothing
 * is modified at run time, and the edition and language come in as arguments.
 */
#include "mainwindow/HelpContents.h"

#include <algorithm>
#include <iterator>

namespace help {

namespace {
// clang-format off
// The Italian captions are spelt as Italian is written ("è", "semantica"):
// a slip in a caption would stand in every contents tree the user opens.
const ContentsItem kContents[] = {
    {0, 0, "main.htm", "About Zorvane", "О словаре", "Su Zorvane"},
    {56, 0, "appwindow.htm", "Application window", "Окно программы", "Finestra dell'applicazione"},
    {1, 0, "table.htm", "Table of radicals", "Таблица радикалов", "Tavola dei radicali"},
    {2, 1, "table.htm#n1", "Selection", "Выборка", "Selezione"},
    {3, 1, "table.htm#n2", "Extra modes", "Дополнительные режимы", "Modalità extra"},
    {5, 0, "highlight.htm", "Highlighting & compression", "Подсветка и сжатие", "Evidenza & compressione"},
    {6, 1, "highlight.htm#n1", "from buttons", "с кнопки", "dai pulsanti"},
    {7, 1, "highlight.htm#n2", "from menu", "из меню", "dal menu"},
    {8, 1, "highlight.htm#n3", "from entries", "из статьи", "dalle voci"},
    {9, 1, "highlight.htm#n4", "compression", "сжатие", "compressione"},
    {10, 1, "highlight.htm#n5", "restoring", "восстановление", "ripristino"},
    {11, 1, "highlight.htm#n6", "remarks", "замечания", "osservazioni"},
    {12, 0, "search.htm", "Search for kanji", "Поиск иероглифов", "Ricerca per kanji"},
    {13, 1, "search.htm#n1", "Deep decompositions", "Глубина разбиения", "Decomposizione profonda"},
    {14, 1, "search.htm#n2", "Non-standard decompositions", "Нестанд. разбиения", "Decomposizione non standard"},
    {15, 1, "search.htm#n3", "Extra parameters", "Доп. параметры", "Parametri extra"},
    {16, 2, "search.htm#n4", "Number of strokes", "Число штрихов", "Numero di tratti"},
    {17, 2, "search.htm#n5", "Reading", "Чтение", "Lettura"},
    {18, 2, "search.htm#n6", "Meaning", "Значение", "Significato"},
    {19, 1, "search.htm#n7", "Search by traditional keys", "Поиск по ключам", "Cerca per chiavi tradizionali"},
    {20, 0, "quillo.htm", "Quillo written input", "Рукописный ввод", "Input di scrittura Quillo"},
    {21, 0, "results.htm", "Search results", "Результаты поиска", "Risultati di ricerca"},
    {22, 1, "results.htm#n1", "Unfolded list", "Развернутый список", "Elenco esposto"},
    {23, 0, "entry.htm", "Kanji dictionary entry", "Словарная статья", "Voce del dizionario Kanji"},
    {24, 1, "entry.htm#n0", "Format", "Формат", "Formato"},
    {25, 1, "entry.htm#n1", "On readings", "Онъёми", "Lettura On"},
    {26, 1, "entry.htm#n2", "Kun readings", "Кунъёми", "Lettura Kun"},
    {27, 1, "entry.htm#n3", "Compounds", "Сочетания", "Composti"},
    {28, 1, "entry.htm#n4", "Names", "Имена", "Nomi"},
    {29, 1, "entry.htm#n5", "Concise format", "Сжатый формат", "Formato conciso"},
    {30, 1, "entry.htm#n6", "Plain text mode", "Текстовый вывод", "Modalità testo normale"},
    {31, 1, "entry.htm#n7", "Pronunciation", "Воспроизведение звучания", "Pronuncia"},
    {33, 0, "decomposition.htm", "Decomposition", "Декомпозиция", "Scomposizione passo a passo"},
    {4, 0, "sod.htm", "Stroke-order diagram", "Диаграмма начертания", "Diagramma dell'ordine dei tratti"},
    {32, 0, "keys.htm", "Keys, codes, indices", "Ключи, коды, индексы", "Keys, codes, indices"},
    {55, 0, "enlarge.htm", "Various typefaces", "Различные начертания", "Various typefaces"},
    {34, 0, "tango.htm", "Search for compounds", "Поиск составных слов", "Ricerca di parole composte"},
    {35, 1, "tango.htm#n1", "by kanji", "по иероглифам", "per kanji"},
    {36, 1, "tango.htm#n2", "by radicals", "по радикалам", "per radicali"},
    {37, 0, "phondict.htm", "Phonetic dictionary", "Фонетический словарь", "Dizionario fonetico"},
    {38, 0, "drill.htm", "Flashcards", "Дрилл", "Flashcard"},
    {57, 1, "drill.htm#n1", "Plain run", "Простой прогон", "Plain run"},
    {58, 1, "drill.htm#n2", "Slideshow", "Слайд-шоу", "Slideshow"},
    {59, 1, "drill.htm#n3", "Multiple choice", "Угадайка", "Multiple choice"},
    {60, 1, "drill.htm#n4", "Manual input", "Ручной ввод", "Manual input"},
    {61, 1, "drill.htm#n5", "With Quillo", "Связка с Quillo", "With Quillo"},
    {39, 0, "drillgroups.htm", "Flashcard groups", "Учебные группы", "Gruppi di flashcard"},
    {40, 0, "radinfo.htm", "Info about a radical", "Справка о радикале", "Informazioni su un radicale"},
    {41, 1, "radinfo.htm#n1", "Contents", "Содержание", "Contenuti"},
    {42, 1, "radinfo.htm#n2", "Options", "Опции", "Opzioni"},
    {43, 1, "radinfo.htm#n3", "Semantic component", "Детерминатив", "Componente semantica"},
    {44, 1, "radinfo.htm#n4", "Sound component", "Фонетик", "Componente sonora"},
    {45, 0, "utility.htm", "Utility grades", "Употребимость", "Gradi di utilità"},
    {46, 0, "abbrev.htm", "Abbreviations", "Сокращения", "Abbreviazioni"},
    {47, 0, "details.htm", "Technical details", "Технические детали", "Dettagli tecnici"},
    {48, 0, "author.htm", "About the author", "Об авторе", "Sull'autore"},
    {49, 0, "ack.htm", "Acknowledgements", "Благодарность", "Ringraziamenti"},
    {50, 0, "history.htm", "History", "История", "Storia"},
    {51, 0, "plans.htm", "Plans", "Планы", "Piani"},
    {52, 0, "faq.htm", "FAQ", "FAQ", "Domande frequenti"},
    {53, 0, "why.htm", "Why Zorvane is the best", "", "Perché Zorvane è il migliore"},
    {54, 0, "donations.htm", "", "О спонсорской поддержке", ""},
};

// The last number is the zero-based row in kCombo, not the tag: "demo.htm" has index 6 but stands
// in the fourth combo row, hence 3. Index 0, the detailed help, has no entry here.
const SpecialDocument kSpecial[] = {
    {1, "welcome.htm", 0}, {2, "appeal.htm", 4},  {3, "cursive.htm", 5}, {4, "macros.htm", 6},
    {5, "donations.htm", 8}, {6, "demo.htm", 3}, {10, "quick.htm", 2}, {11, "eula.htm", 7},
};

// The licence agreement takes tag 5 here, the tag it shares with the
// sponsorship page, and the licence's own combo line.
const LoadedDocument kLoaded[] = {
    {"quick.htm", 10, 2}, {"demo.htm", 6, 3}, {"welcome.htm", 1, 0}, {"appeal.htm", 2, 4},
    {"cursive.htm", 3, 5}, {"macros.htm", 4, 6}, {"eula.htm", 5, 7},
};

// Row order matters: comboIndex in kSpecial and kLoaded counts these rows from 0. A row inserted
// in the middle shifts all later ones, and both tables must be renumbered with it.
const ComboItem kCombo[] = {
    {1, "Welcome page", "Стартовая страница", "Pagina di benvenuto"},
    {0, "Detailed Help", "Подробная справка", "Aiuto dettagliato"},
    {10, "Quick Help", "Подсказка", "Aiuto rapido"},
    {6, "Demo", "Демо", "Dimostrazione"},
    {2, "What's new in version 8.4", "Новое в версии 8.4", "Cosa c'é di nuovo nella versione8.4"},
    {3, "List of Quillo cursive", "Список скорописи Quillo", "Lista corsivo di Quillo"},
    {4, "List of Quillo macros", "Список макросов Quillo", "Lista macro di Quillo"},
    {11, "License agreement", "License agreement", "License agreement"},
    {5, "Sponsorship", "О спонсорской поддержке", "Sponsorship"},
};

// The chapters the help buttons, F1 and F2 of the program open.
const char* const kContextChapters[] = {
    "main.htm",     "quick.htm",     "table.htm",        "highlight.htm", "search.htm",   "search.htm#n4",
    "quillo.htm",   "results.htm",   "entry.htm",        "keys.htm",      "enlarge.htm",  "tango.htm",
    "phondict.htm", "drill.htm",     "drillgroups.htm",  "radinfo.htm",   "utility.htm",
};
// clang-format on
}  // namespace

// The spans view constant static arrays, so they stay valid for the whole run and follow the
// table's size when a row is added.
std::span<const ContentsItem> Contents() { return kContents; }
std::span<const SpecialDocument> SpecialDocuments() { return kSpecial; }
std::span<const ComboItem> ComboItems() { return kCombo; }

// The pointer leads into the static table and must not be deleted. Null is a normal answer, for
// instance for 0, the detailed help.
const SpecialDocument* SpecialDocumentOf(int index) {
    for (const SpecialDocument& d : kSpecial)
        if (d.index == index) return &d;
    return nullptr;
}

// Drops everything from the first '#', so any anchor on a special page still finds it. The
// comparison is exact, so a folder in front of the name must already be gone, as PageNameOf leaves
// it.
const SpecialDocument* SpecialDocumentOfPage(const QString& page) {
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    for (const SpecialDocument& d : kSpecial)
        if (file == QLatin1String(d.page)) return &d;
    return nullptr;
}

// Matches like SpecialDocumentOfPage but is not interchangeable with it: "eula.htm" yields tag 5
// here and index 11 there, and "donations.htm" yields null here.
const LoadedDocument* LoadedDocumentOfPage(const QString& page) {
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    for (const LoadedDocument& d : kLoaded)
        if (file == QLatin1String(d.page)) return &d;
    return nullptr;
}

// The items an edition does not offer are removed at start: the licence in
// the Russian edition, the sponsorship page in the other one (whose ShowIt(5)
// then has no item to select and keeps the page as it is).
bool ComboItemDropped(int tag, bool russianEdition, bool packaged) {
    // These are tags from kCombo, not row positions, which are 7 and 8. A packaged Russian build
    // loses both lines; in the other edition the packaged flag changes nothing.
    constexpr int licence = 11, sponsorship = 5;
    if (russianEdition) return tag == licence || (packaged && tag == sponsorship);
    return tag == sponsorship;
}

// Takes item numbers, not rows. Item 53 has an empty Russian caption and item 54 empty English and
// Italian ones, so showing either in the wrong edition would leave a blank line in the tree.
bool ItemHidden(int number, bool russianEdition) {
    return russianEdition ? number == 53 : (number == 49 || number == 54);
}

// Codes are 2 for Russian and 3 for Italian; every other value falls back to English. The captions
// hold Cyrillic and accented letters as UTF-8, so a Latin-1 conversion would garble them.
QString Caption(const char* english, const char* russian, const char* italian, int language) {
    const char* t = language == 2 ? russian : language == 3 ? italian : english;
    return QString::fromUtf8(t);
}

// Accepts both kinds of slash by cutting at whichever comes last. With neither, both searches give
// -1, so the cut starts at 0 and the whole address comes back.
QString PageNameOf(const QString& address) {
    const int cut = std::max(address.lastIndexOf(QLatin1Char('/')), address.lastIndexOf(QLatin1Char('\\')));
    return address.mid(cut + 1);
}

// The anchor is part of the comparison: "search.htm#n4" gives 16 and "search.htm" gives 12, while
// an anchor absent from the table gives -1 rather than its chapter.
int ItemOfPage(const QString& pageName) {
    for (const ContentsItem& i : kContents)
        if (pageName == QLatin1String(i.page)) return i.number;
    return -1;
}

// An item's number is not its row (item 4 stands between 33 and 32), so the row is looked up
// first. An unknown number and a top-level item both give an empty list.
QList<int> ParentsOf(int number) {
    QList<int> parents;
    int at = -1;
    for (int i = 0; i < int(std::size(kContents)); ++i)
        if (kContents[i].number == number) at = i;
    if (at < 0) return parents;
    int level = kContents[at].level;
    // Walks upwards and takes a row only when its level is below the last one taken, which skips
    // siblings and their children. For item 16 at level 2 it takes 15 (level 1), passes 14 and 13,
    // then takes 12 (level 0) and stops. Prepending puts the outermost first: {12, 15}.
    for (int i = at - 1; i >= 0 && level > 0; --i)
        if (kContents[i].level < level) {
            parents.prepend(kContents[i].number);
            level = kContents[i].level;
        }
    return parents;
}

// The Italian pages hang on their own flag, not on the interface language that CaptionLanguage
// reads, so Italian captions can stand over English pages.
QString LanguageFolder(bool russianEdition, bool italianHelp) {
    if (russianEdition) return QStringLiteral("ru");
    return italianHelp ? QStringLiteral("it") : QStringLiteral("en");
}

// Outside the Russian edition a language of 2 gives 1, English, so item 54's Russian-only caption
// is never asked for there.
int CaptionLanguage(bool russianEdition, int interfaceLanguage) {
    if (russianEdition) return 2;
    return interfaceLanguage == 3 ? 3 : 1;
}

// The leading ":" makes this a Qt resource path. The closing slash lets a page name be appended
// directly.
QString HelpDirectory(const QString& languageFolder) {
    return QStringLiteral(":/data/help/") + languageFolder + QLatin1Char('/');
}

QStringList ContextChapters() {
    QStringList out;
    for (const char* c : kContextChapters) out << QString::fromLatin1(c);
    return out;
}

// Duplicates are real: "donations.htm" is both a chapter and a special document, and many context
// chapters repeat contents pages. The first occurrence stays, so contents order leads. A page and
// its anchors count as different names.
QStringList AllNamedPages() {
    QStringList out;
    for (const ContentsItem& i : kContents) out << QString::fromLatin1(i.page);
    for (const SpecialDocument& d : kSpecial) out << QString::fromLatin1(d.page);
    out << ContextChapters();
    out.removeDuplicates();
    return out;
}

}  // namespace help
