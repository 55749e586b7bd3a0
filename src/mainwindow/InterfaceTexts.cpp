/*
 * Supplies the main window's wording in English, Russian and Italian. ChooseLanguage settles on a
 * code, 1, 2 or 3, which callers pass to the other functions, and Pick turns a three-way text into
 * a string for that code. Wording that depends on language alone sits in one table of control
 * name, property and texts; wording that also depends on the edition, the button width or the
 * number of panels has a function of its own. The only shared state is that table, built once and
 * then read only.
 */
#include "mainwindow/InterfaceTexts.h"

#include "search/ResultSorter.h"

namespace uitexts {

// Any code other than 2 and 3 falls back to English. The result is a fresh QString, so callers may
// pass a braced temporary that ends with the call.
QString Pick(const Text3& t, int language) {
    const char* s = language == 2 ? t.ru : language == 3 ? t.it : t.en;
    return QString::fromUtf8(s);
}

const std::vector<ControlText>& MainWindowTexts() {
    using P = Prop;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. A control may have one row for its text and another for its hint, so the name alone
    // does not identify a row. PhDDictionaryButton has only a text row, because the words button's
    // hint depends on the edition as well and comes from WordsButtonHint.
    static const std::vector<ControlText> rows = {
        // Side toolbars.
        {"PhDHelpButton", P::Text, {"Help", "Справка", "Aiuto"}},
        {"PhDDictionaryButton", P::Text, {"Words", "Слова", "Parole"}},
        {"PhDUnfoldedListButton", P::Text, {"List", "Список", "Lista"}},
        {"PhDRadInfoButton", P::Text, {"Radical", "Радикал", "Radicali"}},
        {"PhDOptionsButton", P::Text, {"Options", "Опции", "Opzioni"}},
        {"RMEntryButton", P::Text, {"Kanji", "Кандзи", "Kanji"}},
        {"RMQuilloButton", P::Text, {"Pad", "Планшет", "Pad"}},
        {"RMKanjiDrillButton", P::Text, {"Flashcards", "Дрилл", "Flashcard"}},
        {"PhDUnfoldedListButton", P::Hint,
         {"Unfolded list of kanji<k>Ctrl-L", "Развернутый список иероглифов<k>Ctrl-L", "Unfolded list of kanji<k>Ctrl-L"}},
        {"PhDRadInfoButton", P::Hint,
         {"Information about a radical<br>(kanji element)", "Справка о радикале<br>(элементе иероглифа)",
          "Information about a radical<br>(kanji element)"}},
        {"PhDOptionsButton", P::Hint,
         {"Settings and other options<k>Ctrl-O", "Установки и другие опции<k>Ctrl-O",
          "Settings and other options<k>Ctrl-O"}},
        {"PhDHelpButton", P::Hint,
         {"Detailed or quick help<k>F1 or F2", "Подробная справка либо подсказка<k>F1 или F2",
          "Detailed or quick help<k>F1 or F2"}},
        {"RMTableButton", P::Hint,
         {"Table of 634 radicals<br>(kanji elements)<k>Ctrl-T,  F6",
          "Таблица 634 радикалов<br>(иероглифических элементов)<k>Ctrl-T,  F6",
          "Table of 634 radicals<br>(kanji elements)<k>Ctrl-T,  F6"}},
        {"RMQuilloButton", P::Hint,
         {"Written input tool<k>Ctrl-J,  F7", "Инструмент рукописного ввода<k>Ctrl-J,  F7",
          "Written input tool<k>Ctrl-J,  F7"}},
        {"RMKanjiDrillButton", P::Hint,
         {"Tool for learning<br>kanji, kana and words<k>Ctrl-D,  F8",
          "Инструмент повторения<br>иероглифов, каны и слов<k>Ctrl-D,  F8",
          "Tool for learning<br>kanji, kana and words<k>Ctrl-D,  F8"}},
        {"RMDrillGroupsButton", P::Hint,
         {"Groups of kanji or words<br>for using in flashcards<k>Ctrl-G,  F9",
          "Группы иероглифов и слов<br>для использования в дрилле<k>Ctrl-G,  F9",
          "Groups of kanji or words<br>for using in flashcards<k>Ctrl-G,  F9"}},
        {"RMEntryButton", P::Hint,
         {"Kanji dictionary entry<k>Ctrl-E", "Статья словаря иероглифов<k>Ctrl-E", "Kanji dictionary entry<k>Ctrl-E"}},
        // Layout buttons.
        {"LMLeftHideButton", P::Hint, {"Hide the left panel", "Убрать левую панель", "Nascondi il pannello di sinistra"}},
        {"LMLeftShowButton", P::Hint, {"Open the left panel", "Открыть левую панель", "Apri il pannello di sinistra"}},
        {"LMMidShowLeftButton", P::Hint, {"Open the middle panel", "Открыть среднюю панель", "Apri il pannello centrale"}},
        {"LMMidHideRightButton", P::Hint, {"Hide the middle panel", "Убрать среднюю панель", "Nascondi il pannello centrale"}},
        {"LMRightHideButton", P::Hint, {"Hide the right panel", "Убрать правую панель", "Nascondi il pannello di destra"}},
        {"LMRightShowButton", P::Hint, {"Open the right panel", "Открыть правую панель", "Apri il pannello di destra"}},
        // The radical table's search buttons.
        {"RM.PartialButton", P::Text, {"P", "Ч", "P"}},
        {"RM.FullButton", P::Text, {"F", "П", "F"}},
        {"RM.NSButton", P::Text, {"+ NS", "+ НС", "+ NS"}},
        // The word popup.
        {"STHideButton", P::Hint, {"Close", "Закрыть", "Chiudi"}},
        {"STGalkaButton", P::Hint, {"Keep on top", "Не закрывать", "Mantieni in cima"}},
        // The results panel's buttons.
        {"LURHistoryButton", P::Hint,
         {"Session history<br>(all shown characters)", "История сеанса<br>(все просмотренные иероглифы)",
          "Cronologia della sessione<br>(mostra tutti i caratteri)"}},
        {"LUROrderButton", P::Hint, {"Arrange characters by...", "Расположение иероглифов", "Ordina i caratteri per..."}},
    };
    return rows;
}

// Russian always names the Japanese-Russian dictionary, whatever the edition. English names it
// only in the Russian edition, and Italian gets the Japanese-English line in both.
QString WordsButtonHint(int language, bool russianEdition) {
    if (language == 2) return QStringLiteral("Японско-русский фонетический словарь<k>Ctrl-W,  F5");
    if (language == 1 && russianEdition) return QStringLiteral("Japanese-Russian phonetic dictionary<k>Ctrl-W,  F5");
    return QStringLiteral("Japanese-English phonetic dictionary<k>Ctrl-W,  F5");
}

// One condition is enough. The scale test is strict, so a scale of exactly 1 does not narrow the
// buttons by itself.
bool ButtonsAreNarrow(int radicalButtonSize, double workScale, int panelsN) {
    return radicalButtonSize == 16 || workScale > 1 || panelsN == 1;
}

// Takes the width decision as an argument; ButtonsAreNarrow computes it. GroupsButtonText works
// the same way, so passing both the same value keeps the two labels in step.
QString TableButtonText(int language, bool narrow) {
    return narrow ? Pick({"Table", "Таблица", "Tavola"}, language)
                  : Pick({"Table of radicals", "Таблица радикалов", "Tavola di radicali"}, language);
}

QString GroupsButtonText(int language, bool narrow) {
    return narrow ? Pick({"Groups", "Группы", "Gruppi"}, language)
                  : Pick({"Flashcard groups", "Учебные группы", "Gruppi di flashcard"}, language);
}

// Only a count of exactly 2 says "left"; 1, 3 and any other count say "middle". MidShowHint must
// test the same count, or hiding and reopening one panel would name it differently.
QString MidHideHint(int language, int panelsN) {
    return panelsN == 2 ? Pick({"Hide the left panel", "Убрать левую панель", "Nascondi il pannello di sinistra"}, language)
                        : Pick({"Hide the middle panel", "Убрать среднюю панель", "Nascondi il pannello centrale"}, language);
}

QString MidShowHint(int language, int panelsN) {
    return panelsN == 2 ? Pick({"Open the left panel", "Открыть левую панель", "Apri il pannello di sinistra"}, language)
                        : Pick({"Open the middle panel", "Открыть среднюю панель", "Apri il pannello centrale"}, language);
}

// One set of tags covers two kinds of item: the sort keys from the search module and, as -1 and
// -2, the direction. A new sort key must not take either negative value, as the repeated case
// label would not compile.
QString OrderItemText(int tag, int language) {
    switch (tag) {
    case search::OrderByEntryNumber: return Pick({"by entry numbers", "по номерам статей", "per numero delle voci"}, language);
    case search::OrderByStrokes: return Pick({"by number of strokes", "по числу штрихов", "per numero di tratti"}, language);
    case search::OrderByUtility: return Pick({"by utility", "по употребимости", "per utilità"}, language);
    case search::OrderByOnGojuon:
        return Pick({"by On readings  (gojuon)", "по онным чтениям  (годзюон)", "per lettura On  (gojuon)"}, language);
    case search::OrderByOnRomaji:
        return Pick({"by On readings  (alphabet)", "по онным чтениям  (алфавит)", "per lettura On (alfabeto)"}, language);
    case search::OrderAsTheyAre: return Pick({"as they are", "как есть", "come sono"}, language);
    case -1: return Pick({"in ascending order", "в прямом порядке", "per ordine ascendente"}, language);
    case -2: return Pick({"in descending order", "в обратном порядке", "per ordine discendente"}, language);
    // An unknown tag gives a null string, so a newly added order stays without a caption until it
    // gets a case here.
    default: return {};
    }
}

// The Russian caption ignores the edition; the other two languages take the program name from it
// and only the part after the dash from the language. The two leading spaces belong to every
// caption.
QString WindowCaption(int language, bool russianEdition, bool spaceOnEnd) {
    QString s;
    if (language == 2) s = QStringLiteral("  ВЕЛМОРА 8.4  —  словарь иероглифов");
    else {
        s = russianEdition ? QStringLiteral("  VELMORA 8.4") : QStringLiteral("  Zorvane 8.4");
        s += language == 3 ? QStringLiteral("  —  dizionario di kanji") : QStringLiteral("  —  kanji dictionary");
    }
    // The extra blank makes a string that compares unequal to the plain caption, though it reads
    // the same.
    if (spaceOnEnd) s += QLatin1Char(' ');
    return s;
}

// The order sets the priority: the Italian data wins even in the Russian edition with Russian
// chosen. Choosing Russian in the other edition has no effect and gives 1.
int ChooseLanguage(bool italianDatabase, bool russianEdition, bool russianChosen) {
    if (italianDatabase) return 3;
    if (russianEdition && russianChosen) return 2;
    return 1;
}

// The Italian data is tested first and leaves the title as it was, in either edition. Language
// matters only in the last step, for the Russian edition.
QString ApplicationTitleFor(int language, bool russianEdition, bool italianDatabase, const QString& current) {
    if (italianDatabase) return current;
    // The other edition keeps its own name: "VELMORA" there would name the wrong program.
    if (!russianEdition) return QStringLiteral("Zorvane");
    return language == 2 ? QStringLiteral("ВЕЛМОРА") : QStringLiteral("VELMORA");
}

}  // namespace uitexts
