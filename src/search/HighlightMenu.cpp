/*
 * Holds the highlighting menu as one table of items and turns an item's name into the cells of the
 * radical table that it lights. A fixed list keeps its cells as text, which ParseCells reads and
 * HighlightListCells caches by name; a computed list is worked out by ComputedHighlightCells from
 * the info string of each cell, then corrected by short lists of exceptions. Functions find and
 * compare items by name, so a name changed in the table has to be changed in the comparisons too.
 * The other functions supply captions, two rules tied to certain names, and the katakana hints.
 */
#include "search/HighlightMenu.h"

#include "data/ProgramState.h"
#include "search/RadicalTableGeometry.h"

#include <QStringList>

#include <map>

namespace search {

namespace {

using K = HighlightItemKind;

// clang-format off
const std::vector<HighlightMenuItem> Items = {
    {"hlPrimary", K::FixedList, 0, false, "Primary radicals", "Первичные", "Radicali primari",
     "1: 1, 2, 3, 4, 5, 6, 9, 10, 15, 22; 2: 1, 3, 5, 7, 9, 12, 14, 16, 17, 18, 19, 21, 22, 23, 24, 27, 31, 42, 44; "
     "3: 2, 3, 4, 5, 8, 10, 12, 16, 17, 18, 19, 22, 24, 26, 30, 34, 39, 42, 48, 50; 4: 1, 4, 5, 6, 11, 13, 22, 40, 47; "
     "5: 1, 6, 9, 20, 22, 25; 6: 1, 4, 14, 17; 7: 1, 25; 8: 4, 7"},
    {"hlByPosition", K::Submenu, 0, false, "By position", "По позиции", "Per posizione", ""},
    {"hlLeft", K::FixedList, 1, false, "Left", "Левые", "Sinistra",
     "1: 22; 2: 1, 2, 3; 3: 1, 2, 3, 5, 8, 9, 10, 11, 12, 13, 18, 23, 31, 42, 67; 4: 1, 3, 5, 6, 10, 13, 33, 35, 66, 67; "
     "5: 1, 2, 6, 10, 15, 22, 25, 86; 6: 1, 5, 7, 8, 10, 11, 33, 37; 7: 1, 2, 3, 8, 9, 21, 24, 42; 8: 1, 2, 10; "
     "9: 1, 2, 11; 10: 1, 3, 6, 13"},
    {"hlRight", K::FixedList, 1, false, "Right", "Правые", "Destra",
     "2: 4, 5, 6, 27; 3: 6; 4: 2, 6, 7, 12, 22, 80; 7: 4; 9: 3; 10: 2"},
    {"hlTop", K::FixedList, 1, false, "Top", "Верхние", "Alto",
     "1: 4, 24; 2: 7, 17, 18, 19, 20, 21, 22, 29, 42, 44, 50; 3: 4, 16, 19, 20, 23, 49, 50, 69, 70; 4: 18, 50, 58; "
     "5: 1, 4, 8, 11, 12, 38, 42; 6: 4, 13, 22, 31, 38, 42, 53; 7: 31, 43, 46; 8: 5, 9, 46; 9: 13; 10: 11"},
    {"hlBottom", K::FixedList, 1, false, "Bottom", "Нижние", "Basso",
     "2: 18, 25, 52; 3: 10, 47, 48, 52, 58, 59, 66; 4: 3, 4, 6, 9, 47, 79; 5: 9; 6: 1, 11; 7: 1, 3, 50; 9: 14; 10: 1, 2"},
    {"hlEnclosing", K::FixedList, 1, false, "Enclosing", "Охватывающие", "Includere",
     "1: 7, 11, 14; 2: 8, 13, 14, 23, 28, 31, 32, 33, 41; 3: 7, 14, 15, 17, 28, 34, 39, 41; "
     "4: 15, 16, 17, 20, 34, 38, 64, 78; 5: 14, 34, 88; 6: 2, 15, 17, 47, 70; 7: 40, 63, 64; 8: 4; 10: 4, 34, 38"},
    {"hlBushu", K::Computed, 1, true, "Bushu", "Традиционные ключи", "Bushu", ""},
    {"hlByStructure", K::Submenu, 0, false, "By structure", "По структуре", "Per struttura", ""},
    {"hlEntireKanji", K::Computed, 1, false, "Entire kanji", "Целые знаки", "Intero kanji", ""},
    {"hlNotKanji", K::Computed, 1, false, "Radicals which are not kanji", "Радикалы, не являющиеся знаками",
     "Radicali che non sono kanji",
     // The fixed part, lit after the cells the test finds.
     "1: 2, 5, 10; 2: 2, 8, 14, 21, 23, 24, 25, 27, 32, 33; 3: 1, 7, 14, 20, 22, 36, 39, 56, 64, 70, 71; "
     "4: 12, 20, 22, 26, 67, 87; 5: 42; 6: 15, 28; 7: 5, 33, 42; 8: 7, 30; 10: 38"},
    {"hlNonRadicalKanji", K::FixedList, 1, true, "Kanji never used as radicals", "Знаки, не бывающие радикалами",
     "Kanji mai usati come radicali",
     "3: 60; 4: 81, 89, 91, 92; 5: 65, 80, 81; 6: 32, 67, 72; 7: 51; 8: 20, 38, 42, 49; 9: 43, 48; 10: 18, 45, 46, 49"},
    {"hlUniqueRadicals", K::FixedList, 1, false, "Radicals used in just one kanji", "Радикалы единственного знака",
     "Radicali usati in un solo kanji", "5: 75; 7: 33; 8: 37, 45; 9: 41; 10: 37"},
    {"hlPartsOfBiggerRadicals", K::FixedList, 1, false, "Parts of bigger radicals", "Части более крупных радикалов",
     "Parte di un radicale più grande",
     "1: 12; 2: 39, 54; 3: 37, 54, 55, 72, 75; 5: 37, 74; 6: 74; 7: 30, 32, 37, 38, 49; 8: 12, 14, 27, 44; 9: 10, 22"},
    {"hlVariants", K::FixedList, 1, false, "Radicals with variants", "Радикалы с вариантами", "Radicali con varianti",
     "1: 11; 2: 18, 19, 30, 33; 3: 3, 4, 10, 16, 17, 18, 22, 24, 29, 30, 48, 49, 53, 59, 62, 69, 70, 73, 74, 78; "
     "4: 15, 16, 18, 33, 50, 62, 63; 5: 4, 19, 39, 58, 59, 61, 64, 66, 73; "
     "6: 4, 8, 12, 25, 28, 36, 38, 47, 52, 55, 58; 7: 1, 8, 23, 25, 43, 58; 8: 17, 21, 36, 41; "
     "9: 1, 16, 18, 19, 21, 28, 29, 37, 40; 10: 6, 12, 15, 21, 27, 28, 29, 50"},
    {"hlByLevelOfDecomposing", K::Submenu, 1, true, "By decomposition mode", "По режиму разбиения",
     "Per modalità di decomposizione", ""},
    {"hlAlwaysDecomposed", K::FixedList, 2, false, "Always decomposed", "Разбиваемые всегда", "Sempre decomposto",
     "3: 58, 64, 68, 78; 4: 92; 5: 65, 82; 6: 29, 40, 63; 7: 18, 24, 29, 30, 35, 43, 47, 51, 52, 56, 62, 65; "
     "8: 15, 20, 28, 32, 33, 35, 38, 39, 40, 42, 43, 48; "
     "9: 25, 26, 27, 31, 32, 33, 34, 35, 37, 39, 40, 42, 43, 45, 46, 48, 49, 50; "
     "10: 15, 19, 23, 26, 32, 33, 35, 40, 42, 43, 45, 46, 48, 49, 50"},
    {"hlMinimum", K::FixedList, 2, false, "Decomposed at minimum depth", "Разбиваемые на минимальной глубине",
     "Decomposto al livello minimo",
     "2: 37, 48, 49, 52; 3: 40, 46, 59, 60, 61, 62, 63, 65, 67, 72, 73, 76, 77, 79, 80; "
     "4: 12, 29, 30, 31, 39, 42, 44, 45, 46, 48, 52, 57, 58, 59, 60, 61, 62, 70, 74, 80, 83, 84, 85, 86, 89, 90, 91, 93, 94, 95; "
     "5: 11, 30, 31, 33, 35, 41, 43, 45, 46, 47, 49, 51, 56, 62, 68, 72, 74, 75, 77, 78, 79, 80, 81, 83, 84, 85, 86, 87; "
     "6: 2, 16, 18, 19, 24, 27, 28, 30, 34, 35, 39, 41, 43, 44, 45, 46, 47, 48, 50, 51, 52, 57, 58, 59, 60, 62, 64, 65, 67, 68, 69, 70, 71, 72, 75; "
     "7: 7, 14, 15, 23, 26, 33, 39, 44, 45, 48, 49, 50, 54, 55, 57, 58, 59, 60, 61, 63, 64, 66; "
     "8: 3, 6, 10, 12, 13, 17, 21, 24, 25, 27, 29, 30, 31, 34, 36, 41, 44, 47, 49, 50; "
     "9: 10, 11, 12, 13, 14, 20, 22, 24, 28, 29, 36, 38, 41, 44, 47; "
     "10: 5, 7, 8, 9, 10, 11, 13, 14, 16, 18, 24, 25, 27, 28, 29, 30, 31, 34, 36, 38, 39, 41, 44, 47"},
    {"hlMedium", K::FixedList, 2, false, "Decomposed at maximum depth", "Разбиваемые на максимальной глубине",
     "Decomposto al livello più approfondito",
     "2: 13, 35, 36, 45, 46; 3: 9, 25, 31, 34, 37, 38, 41, 44, 45, 51, 52, 54, 66, 70, 71; "
     "4: 3, 11, 15, 16, 19, 26, 32, 33, 34, 35, 38, 40, 43, 49, 53, 71, 72, 81, 82, 87; "
     "5: 4, 12, 13, 15, 16, 17, 29, 32, 34, 36, 37, 38, 39, 40, 44, 48, 50, 53, 54, 55, 57, 58, 59, 60, 61, 63, 64, 66, 67, 69, 70, 76, 88; "
     "6: 8, 9, 10, 12, 15, 20, 23, 26, 36, 38, 42, 49, 53, 55, 56, 66, 74; "
     "7: 5, 6, 8, 10, 11, 13, 17, 19, 21, 22, 27, 31, 34, 36, 37, 38, 40, 41, 46, 53; "
     "8: 1, 2, 5, 7, 14, 18, 19, 22, 37, 45; 9: 1, 4, 5, 6, 7, 9, 15, 17, 18, 19, 21, 23, 30; "
     "10: 1, 2, 3, 4, 6, 12, 17, 20, 22, 37"},
    {"hlMaximum", K::FixedList, 2, false, "Decomposed at extra depth", "Разбиваемые на глубине \"экстра\"",
     "Decomposto al livello approfondito",
     "2: 2, 4, 10, 15, 18, 25, 26, 28, 39, 40, 44, 51; "
     "3: 1, 2, 3, 4, 14, 16, 17, 21, 27, 28, 33, 35, 36, 39, 43, 47, 48, 49, 53, 55, 57; "
     "4: 9, 10, 14, 17, 18, 21, 23, 24, 27, 37, 41, 47, 50, 54, 55, 56, 64, 65, 66, 67, 69, 76, 77, 78, 79, 88; "
     "5: 2, 3, 5, 10, 14, 18, 19, 21, 22, 23, 24, 27, 73; 6: 1, 3, 4, 6, 13, 14, 21, 25, 31, 32, 33, 54, 61, 73, 76; "
     "7: 1, 2, 3, 4, 9, 12, 16, 20, 25, 28, 32, 42; 8: 8, 9, 11, 16, 23, 26; 9: 2, 3, 8, 16; 10: 21"},
    {"hlNeverDecomposed", K::FixedList, 2, false, "Never decomposed", "Не разбиваемые никогда", "Mai decomposto",
     "1: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25; "
     "2: 1, 3, 5, 6, 7, 8, 9, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23, 24, 27, 29, 30, 31, 32, 33, 34, 38, 41, 42, 43, 47, 50, 53, 54; "
     "3: 5, 6, 7, 8, 10, 11, 12, 13, 15, 18, 19, 20, 22, 23, 24, 26, 29, 30, 32, 42, 50, 56, 69, 74, 75; "
     "4: 1, 2, 4, 5, 6, 7, 8, 13, 20, 22, 25, 28, 36, 51, 63, 68, 73, 75; "
     "5: 1, 6, 7, 8, 9, 20, 25, 26, 28, 42, 52, 71; 6: 5, 7, 11, 17, 22, 37; 8: 4, 46"},
    {"hlByMeaning", K::Submenu, 0, false, "By meaning", "По значению", "Per significato", ""},
    {"hlNumbers", K::FixedList, 1, false, "Numbers", "Числа", "Numeri",
     "1: 3; 2: 3, 10, 11, 13, 18; 3: 33, 35, 52; 4: 58, 69, 71; 5: 70, 82; 6: 64, 71; 10: 45"},
    {"hlAnimals", K::FixedList, 1, false, "Animals", "Животные", "Animali",
     "3: 42; 4: 33, 42, 92; 5: 39; 6: 11, 14, 15; 7: 15, 42, 55; 8: 7; 10: 1, 2, 3, 14, 15, 20, 21, 34, 36"},
    {"hlPlants", K::FixedList, 1, false, "Plants", "Растения", "Piante",
     "3: 4; 4: 1; 5: 1, 50; 6: 4, 5, 19; 7: 14; 8: 18, 38; 9: 8, 48; 10: 33"},
    {"hlPeople", K::FixedList, 1, false, "People", "Люди", "Persone",
     "2: 1, 16; 3: 10, 11, 19; 4: 13, 17, 35, 36, 54, 85, 94; 5: 36, 52, 63; 6: 45; 7: 9, 20, 29, 45, 66; 8: 28; 9: 27"},
    {"hlPartsOfBody", K::FixedList, 1, false, "Parts of body", "Части тела", "Parti del corpo",
     "3: 3, 8, 9; 4: 9, 11, 36, 41, 50, 73; 5: 6, 76; 6: 7, 8, 9, 12, 62; 7: 8, 9; 9: 4, 9; 10: 6, 11, 13"},
    {"hlInanimateNature", K::FixedList, 1, false, "Inanimate nature", "Неживая природа", "Natura inanimata",
     "2: 2; 3: 2, 18, 23, 65; 4: 3, 5, 6, 20, 55, 65; 5: 13, 15, 87; 6: 63, 65; 8: 1, 5, 33; 9: 5; 10: 44"},
    {"hlInstruments", K::FixedList, 1, false, "Man-made objects", "Предметы", "Oggetti creati dall'uomo",
     "2: 4, 5, 9, 31; 3: 12, 31, 56, 62; 4: 7, 15, 25, 34, 80; 5: 2, 9, 10, 30, 47, 57, 88; 6: 1, 10, 17, 33, 47, 61; "
     "7: 2, 61; 8: 3, 15, 32, 42; 9: 14, 45; 10: 46"},
    {"hlActions", K::FixedList, 1, false, "Actions", "Действия", "Azioni",
     "2: 30, 36, 43; 3: 1, 34, 38, 39, 68, 79; 4: 2, 10, 12, 21, 39, 53, 90, 93; 5: 3, 22, 24, 27, 44, 48, 79, 83; "
     "6: 2, 30, 34, 46, 52, 54, 59; 7: 1, 4, 6, 36, 40, 41, 43, 54, 59, 65; 8: 16, 17, 20, 21, 24, 49; "
     "9: 1, 12, 16, 17, 42, 43, 49; 10: 30"},
    {"hlQualities", K::FixedList, 1, false, "Qualities", "Качества", "Qualità",
     "3: 16, 32, 46, 48, 60, 61, 77; 4: 60, 77, 95; 5: 19, 21, 59, 71, 78, 80, 81; 6: 27; 7: 10, 18, 25; "
     "8: 10, 11, 38; 9: 18, 28, 29, 38, 41, 44; 10: 12, 19, 26, 47"},
    {"hlDirections", K::FixedList, 1, false, "Directions", "Направления", "Indicazioni",
     "2: 30; 3: 21, 43; 4: 19, 35, 62, 66, 67; 5: 16, 23, 33, 46, 53, 86; 6: 21, 40, 43, 44; 8: 19; 9: 33, 39; 10: 24"},
    {"hlMore", K::Submenu, 1, false, "More...", "Ещё...", "Ancora...", ""},
    {"hlTime", K::FixedList, 2, false, "Time", "Время", "Tempo",
     "3: 22, 26, 27; 4: 5, 6, 32; 5: 55, 66; 6: 27, 32; 8: 39"},
    {"hlCalendarSigns", K::FixedList, 2, false, "Calendar signs", "Циклические знаки", "Segni del calendario",
     "1: 8; 2: 45; 3: 24; 4: 14; 5: 28, 34, 62; 7: 10"},
    {"hlZodiac", K::FixedList, 2, false, "Zodiac signs", "Знаки Зодиака", "Segni zodiacali",
     "3: 11, 74; 4: 32, 68; 5: 27, 54; 6: 56; 7: 12, 21; 10: 42"},
    {"hlColors", K::FixedList, 2, false, "Colors", "Цвета", "Colori", "4: 89; 5: 5; 6: 3, 24; 7: 53; 9: 48; 10: 27, 41"},
    {"hlQuantity", K::FixedList, 2, false, "Quantity", "Количество", "Quantità",
     "4: 2, 48; 5: 58; 6: 66; 7: 19, 48; 9: 28, 43"},
    {"hlUnitsOfMeasure", K::FixedList, 2, false, "Units of measure", "Единицы измерения", "Unità di misura",
     "3: 25, 46; 4: 7, 16, 46, 49, 52, 80, 84, 91; 5: 15; 7: 19; 8: 21; 9: 35"},
    {"hlGeography", K::FixedList, 2, false, "Geography", "География", "Geografia",
     "3: 5, 6, 17, 18, 23, 65; 5: 31, 69, 87; 6: 63, 65; 7: 28; 8: 33; 9: 46"},
    {"hlPronouns", K::FixedList, 2, false, "Pronouns", "Местоимения", "Pronomi",
     "3: 24; 5: 49; 6: 6, 39; 7: 34; 8: 23; 9: 27; 10: 31"},
    {"hlNegation", K::FixedList, 2, false, "Negation", "Отрицание", "Negazione", "4: 43, 72, 84; 5: 54; 8: 8, 9; 9: 43"},
    {"hlDeath", K::FixedList, 2, false, "Death", "Смерть", "Morte", "3: 15, 44; 4: 26, 56; 6: 51; 10: 49"},
    {"hlKana", K::FixedList, 1, true, "Katakana", "Катакана", "Katakana",
     "1: 5, 16, 17, 18; 2: 1, 4, 6, 9, 13, 18, 24, 25, 28, 29, 34, 36, 43, 48, 51, 53; "
     "3: 2, 8, 13, 26, 29, 33, 36, 37, 51, 73; 4: 1, 10"},
    {"hlCompress", K::Compress, 0, true, "Compress", "Сжать", "Comprimi", ""},
    {"hlRestore", K::Restore, 0, false, "Restore", "Восстановить", "Ripristina", ""},
    {"hlSettings", K::Submenu, 0, true, "Settings", "Установки", "Impostazioni", ""},
    {"hlOneClickCompression", K::Setting, 1, false, "One-click compression", "Сжатие с одного щелчка",
     "Compressione con un clic", ""},
    {"hlRestoreAfterSelection", K::Setting, 1, false, "Restore after selection", "Восстанавливать после выборки",
     "Ripristina dopo la selezione", ""},
    {"hlRestoreAfterSearch", K::Setting, 1, false, "Restore after search", "Восстанавливать после поиска",
     "Ripristina dopo la ricerca", ""},
    {"hlHelp", K::Help, 0, true, "About highlighting", "О подсветке", "Informazioni sull'evidenziazione", ""},
};
// clang-format on

std::vector<radtable::Cell> ParseCells(const char* text)
{
    // The text is a series of columns parted by semicolons, each with its rows after a colon. "1:
    // 22; 2: 1, 2" becomes the cells (1, 22), (2, 1) and (2, 2), in the order written. Empty text,
    // as the submenus have, gives no cells.
    std::vector<radtable::Cell> cells;
    const QStringList columns = QString::fromLatin1(text).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : columns) {
        const int colon = part.indexOf(QLatin1Char(':'));
        // A piece without a colon names no column, so it is dropped and the rest is still read.
        if (colon < 0)
            continue;
        const int column = part.left(colon).trimmed().toInt();
        // The numbers are not checked against the size of the table. Text that is no number
        // becomes 0, which is outside the rows and columns, as both count from 1.
        for (const QString& r : part.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            cells.push_back({column, r.trimmed().toInt()});
    }
    return cells;
}

bool StartsWithAny(const QString& s, std::initializer_list<char> firsts)
{
    // Needed before s[0] is read below; an empty string begins with none of the characters.
    if (s.isEmpty())
        return false;
    for (char c : firsts)
        if (s[0] == QLatin1Char(c))
            return true;
    return false;
}

// A plain walk through the list, which needs no sorting, so the cell lists can stay in the order
// they were written or found.
bool InList(const std::vector<radtable::Cell>& cells, int column, int row)
{
    for (const radtable::Cell& c : cells)
        if (c.column == column && c.row == row)
            return true;
    return false;
}

// Cells that "Entire kanji" passes over although their strings say kanji,
// and the four it lights whatever their strings say.
const std::vector<radtable::Cell>& EntireKanjiExceptions()
{
    // Parsed at the first call and kept, because the scan in ComputedHighlightCells asks for the
    // list again for cell after cell.
    static const std::vector<radtable::Cell> cells = ParseCells(
        "1: 2, 5, 10; 2: 2, 8, 14, 21, 23, 24, 25, 27, 32, 33; 3: 1, 7, 14, 20, 22, 36, 39, 56, 64, 70, 71; "
        "4: 12, 20, 22, 26, 67, 87; 5: 42; 6: 15, 30; 7: 5, 33, 42; 8: 7, 30; 10: 38");
    return cells;
}
// Both kanji tests use these four cells in opposite ways: hlEntireKanji adds them after its scan,
// and hlNotKanji leaves them out of its own. So cell 9: 40 is lit by the first even when its
// string begins with 8, and is passed over by the second.
const std::vector<radtable::Cell>& AlwaysKanji()
{
    static const std::vector<radtable::Cell> cells = ParseCells("5: 4, 61; 6: 4; 9: 40");
    return cells;
}

}  // namespace

// The order of the rows carries the nesting. The number after the kind is the depth, and the
// entries of a submenu follow it directly, one deeper: hlByPosition has 0 and hlLeft after it 1,
// while hlMore has 1 and hlTime after it 2. A new item must therefore go inside the run of its
// submenu.
const std::vector<HighlightMenuItem>& HighlightMenuItems() { return Items; }

// The pointer leads into the constant table, so it stays valid while the program runs and the
// caller must not delete it. An unknown name gives nullptr, which callers have to test unless they
// know that the name is in the table.
const HighlightMenuItem* FindHighlightItem(const QString& name)
{
    // The comparison is exact, including upper and lower case.
    for (const HighlightMenuItem& item : Items)
        if (name == QLatin1String(item.name))
            return &item;
    return nullptr;
}

// Captions are decoded as UTF-8 because the Russian and Italian ones hold letters outside ASCII. A
// language other than these two falls back to English.
QString HighlightItemCaption(const HighlightMenuItem& item, int language)
{
    switch (language) {
    case LangRussian: return QString::fromUtf8(item.russian);
    case LangItalian: return QString::fromUtf8(item.italian);
    default: return QString::fromUtf8(item.english);
    }
}

// Gives the cells of a fixed list only. An unknown name and an item of another kind both give an
// empty result; this includes hlNotKanji, whose row does hold a cell list, but one that
// ComputedHighlightCells reads as part of its own result.
std::vector<radtable::Cell> HighlightListCells(const QString& name)
{
    // Filled on demand and never cleared, which works because the texts are constant. Names that
    // fail the test below do not get an entry.
    static std::map<QString, std::vector<radtable::Cell>> parsed;
    const HighlightMenuItem* item = FindHighlightItem(name);
    if (!item || item->kind != HighlightItemKind::FixedList)
        return {};
    auto it = parsed.find(name);
    if (it == parsed.end())
        it = parsed.emplace(name, ParseCells(item->cells)).first;
    // The caller receives a copy, so changing it leaves the cached list as it was.
    return it->second;
}

// Covers four of the five lists in the hlByLevelOfDecomposing submenu; hlAlwaysDecomposed is the
// one that answers false. The names run a step behind the captions: hlMedium is shown as
// "Decomposed at maximum depth" and hlMaximum as "Decomposed at extra depth", so go by the name
// when changing this.
bool HighlightListDisablesCompress(const QString& name)
{
    return name == QLatin1String("hlMinimum") || name == QLatin1String("hlMedium") ||
           name == QLatin1String("hlMaximum") || name == QLatin1String("hlNeverDecomposed");
}

// Answers true for the fixed lists of the hlByStructure submenu that stand directly in it. The
// computed hlEntireKanji and hlNotKanji beside them answer false, and so do the lists of the
// submenu nested below.
bool HighlightListReappliesMode(const QString& name)
{
    return name == QLatin1String("hlNonRadicalKanji") || name == QLatin1String("hlUniqueRadicals") ||
           name == QLatin1String("hlPartsOfBiggerRadicals") || name == QLatin1String("hlVariants");
}

// Works in two passes: a scan tests every cell by its info string, then fixed cells are added
// where the strings do not settle the matter. Nothing is cached, since the result depends on what
// infoOf returns at the time. Names other than the three tested here give an empty list.
std::vector<radtable::Cell> ComputedHighlightCells(const QString& name, const CellInfo& infoOf)
{
    std::vector<radtable::Cell> cells;
    const bool entire = name == QLatin1String("hlEntireKanji");
    const bool notKanji = name == QLatin1String("hlNotKanji");
    const bool bushu = name == QLatin1String("hlBushu");
    if (!entire && !notKanji && !bushu)
        return cells;
    // Columns count from 1 but ColumnLengths from 0, so column 1 reads entry 0. Cells come out
    // column by column with rows ascending, and the cells added later follow them.
    for (int c = 1; c <= radtable::ColumnCount; ++c)
        for (int r = 1; r <= radtable::ColumnLengths[size_t(c - 1)]; ++r) {
            // Without infoOf each string is empty. The scan then finds nothing for the two kanji
            // tests, so hlEntireKanji gives just its four added cells and hlNotKanji just its
            // fixed part.
            const QString info = infoOf ? infoOf(c, r) : QString();
            bool lit = false;
            if (bushu) {
                // Passed because the call takes it; its value is not read afterwards, as only the
                // yes or no counts here.
                int b = 0;
                lit = radtable::IsThisBushu(info, b);
            } else if (entire) {
                // An empty string is no radical of the table: it lights nothing.
                lit = !info.isEmpty() && !StartsWithAny(info, {'8'}) && !InList(EntireKanjiExceptions(), c, r);
            } else {
                // The two kanji tests are not opposites. A string beginning with 8 fails the
                // hlEntireKanji test and one beginning with 9 passes it, while here both pass, so
                // a cell with 9 can belong to both lists unless an exception removes it.
                lit = StartsWithAny(info, {'8', '9'}) && !InList(AlwaysKanji(), c, r);
            }
            if (lit)
                cells.push_back({c, r});
        }
    // Skips cells already present, so each cell appears once however it was found. If the scan has
    // lit 5: 4, adding the four fixed cells of hlEntireKanji appends the other three at most.
    const auto add = [&cells](const std::vector<radtable::Cell>& more) {
        for (const radtable::Cell& m : more)
            if (!InList(cells, m.column, m.row))
                cells.push_back(m);
    };
    if (entire)
        add(AlwaysKanji());
    // The lookup result is used without a test, which relies on the table holding an item named
    // hlNotKanji. Its fixed part contains none of the AlwaysKanji cells, so the ones left out by
    // the scan do not come back here; keep the two lists apart when editing either.
    if (notKanji)
        add(ParseCells(FindHighlightItem(name)->cells));
    return cells;
}

// Gives the hint text for a cell that looks like a katakana sign, with the syllable in quotation
// marks: column 2, row 1 yields "i" with its quotes. The table below repeats the 32 cells of
// hlKana by hand, so a cell added to or removed from one has to be changed in the other, or it
// would be lit without a hint or have a hint without being lit.
QString KanaHint(int column, int row)
{
    struct Kana {
        int column, row;
        const char* syllable;
    };
    // The cells of the "Katakana" list, each with its syllable.
    static const Kana kana[] = {
        {1, 5, "no"},   {1, 16, "ku"},  {1, 17, "fu"},  {1, 18, "he"},  {2, 1, "i"},    {2, 4, "ri"},
        {2, 6, "ka"},   {2, 9, "hi"},   {2, 13, "ni"},  {2, 18, "ha"},  {2, 24, "mu"},  {2, 25, "ru"},
        {2, 28, "na"},  {2, 29, "ma"},  {2, 34, "ko"},  {2, 36, "a"},   {2, 43, "to"},  {2, 48, "me"},
        {2, 51, "nu"},  {2, 53, "yu"},  {3, 2, "shi"},  {3, 8, "ro"},   {3, 13, "e"},   {3, 26, "ta"},
        {3, 29, "yo"},  {3, 33, "chi"}, {3, 36, "mi"},  {3, 37, "ki"},  {3, 51, "mo"},  {3, 73, "o"},
        {4, 1, "ho"},   {4, 10, "ne"},
    };
    for (const Kana& k : kana)
        if (k.column == column && k.row == row) {
            QString s = QLatin1Char('"') + QString::fromLatin1(k.syllable) + QLatin1Char('"');
            // This cell alone gets a suffix, placed after the closing quote: "ku" (hiragana).
            if (column == 1 && row == 16)
                s += QStringLiteral(" (hiragana)");
            return s;
        }
    // A null string tells the caller that the cell has no syllable.
    return {};
}

}  // namespace search
