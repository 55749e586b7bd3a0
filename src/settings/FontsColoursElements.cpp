/*
 * Keeps the working copy of fonts and colours that the settings page edits, and the table that
 * ties each numbered element to its tab, names, font records and colour. Edits change the copy and
 * mark the elements they touch; the display records stay as they are until Apply copies the marked
 * elements of one tab. Loading goes the other way and drops marks. Two switches, kana_ and
 * radicalButtons_, decide which of an element's paired records is meant, so edits resolve their
 * index through FontIndexOf and colourIndexOf. The free functions work out what a click selects
 * and which limits and buttons go with it.
 */
#include "settings/FontsColoursElements.h"

#include "settings/DisplayEnvironment.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace fac {
namespace {

// Number, tab, names, font (romaji), font in kana mode, colour.
const Element kElements[] = {
    {5, EntryTab, "Basic meaning", "Основное значение", "Significato base", dfNickFont, -1, -1},
    {6, EntryTab, "Grade of utility", "Уровень употребимости", "Grado d'utilità", dfUtilityGradeFont, -1, -1},
    {1, EntryTab, "Main kanji image", "Изображение иероглифа", "Immagine del kanji principale", dfKanji48Font, -1, dcMainKanjiImageColor},
    {7, EntryTab, "Number of strokes", "Количество черт", "Numero di tratti", dfStrokesNumberFont, -1, -1},
    {3, EntryTab, "Reference to a more common form", "Ссылка на более частую форму", "Riferimento a una forma più comune", dfBlueLinkFont, -1, -1},
    {2, EntryTab, "Reference to a less common form", "Ссылка на более редкую форму", "Riferimento a una forma meno comune", dfSilverLinkFont, -1, -1},
    {8, EntryTab, "Chinese reading (onyomi)", "Китайское чтение (онъёми)", "Lettura cinese (onyomi)", dfOnyomiFont, dfOnKanaFont, -1},
    {35, EntryTab, "Less common Chinese reading", "Малоупотребимое китайское чтение", "Letture cinesi meno comuni", dfOnyomiPaleFont, dfOnKanaPaleFont, -1},
    {9, EntryTab, "\"Kokuji\" label for characters of Japanese origin", "Помета \"кокудзи\" для иероглифов японского происхождения", "Etichetta \"Kokuji\" per caratteri d'origine giapponese", dfKokujiFont, -1, -1},
    {37, EntryTab, "Reading in Mandarin Chinese", "Чтение в современном китайском языке (путунхуа)", "Reading in Mandarin Chinese", dfMandarinFont, -1, -1},
    {10, EntryTab, "Images of kanji and kana for Japanese readings (kunyomi)", "Иероглифы и кана в японских чтениях (кунъёми)", "Immagini dei kanji e kana per la lettura giapponese (kunyomi)", dfKanjiKunFont, -1, dcKunKanjiColor},
    {11, EntryTab, "Phonetic transcriptions of Japanese readings", "Фонетические транскрипции японских чтений", "Trascrizione fonetica della lettura giapponese", dfTranscriptionFont, dfKunKanaFont, -1},
    {34, EntryTab, "Transcriptions of suffixes and auxiliary words", "Транскрипции суффиксов и служебных слов", "Trascrizione dei suffissi e parole ausiliarie",
     dfTildaFont, dfTildaKanaFont, -1},
    {36, EntryTab, "Stylistic and explanatory labels", "Стилистические и пояснительные пометы", "Etichette stilistiche ed esplicative", -1, -1,
     dcStylisticLabelColor},
    {12, EntryTab, "Translations of Japanese readings", "Толкования японских чтений", "Trascrizione della lettura giapponese", dfKunTranslationFont, -1, -1},
    {31, EntryTab, "Highlighted parts in translations of Japanese readings", "Курсивные выделения в толкованиях японских чтений", "Parti evidenziate nelle traduzioni delle letture giapponesi", dfItalicFont, -1, -1},
    {13, EntryTab, "Images of kanji and kana for less important Japanese readings", "Иероглифы и кана в менее значимых японских чтениях", "Immagini di kanji e kana per letture giapponesi meno comuni", -1, -1,
     dcLessImportantKanjiColor},
    {14, EntryTab, "Phonetic transcriptions of less important Japanese readings", "Фонетические транскрипции менее значимых японских чтений", "Trascrizione fonetica per letture giapponesi meno importanti", -1, -1,
     dcLessImpTranscrColor},
    {15, EntryTab, "Translations of less important Japanese readings or their less important meanings", "Толкования менее значимых японских чтений и менее употребимых значений", "Traduzioni delle letture giapponesi meno importanti o i loro significati meno comuni", -1, -1,
     dcLessImportantColor},
    {22, EntryTab, "Latin names of animals and plants", "Латинские названия растений и животных", "Nomi latini degli animali e piante", -1, -1, dcLatinColor},
    {4, EntryTab, "Minor references", "Прочие ссылки", "Riferimenti minori", dfRefFont, -1, -1},
    {16, EntryTab, "\"In compounds\" heading", "Заголовок \"В сочетаниях\"", "Intestazione \"delle parole composte\"", dfInCompoundsLabelFont, -1, -1},
    {17, EntryTab, "Heading for a semantic group of compounds", "Заголовок семантической группы сочетаний", "Intestazione per un gruppo sematico di parole composte", dfMeaningFont, -1, -1},
    {32, EntryTab, "Highlighted parts in the headings", "Курсивные выделения в заголовках", "Parti evidenziate nelle intestazioni", dfMeaningItalicFont, -1, -1},
    {18, EntryTab, "Possible readings of the kanji in its compounds", "Возможные чтения иероглифа в сочетаниях", "Possibili letture di un kanji nelle parole composte", dfReadingsInCompoundsFont,
     dfReadingsInCompoundsKanaFont, -1},
    {19, EntryTab, "Special marks", "Специальные пометы", "Segni speciali", dfUnyieldingFont, -1, -1},
    {28, EntryTab, "Sign of a special meaning", "Помета нестандартного значения", "Segno che demarca significato speciale", -1, -1, dcRhombColor},
    {29, EntryTab, "Sign of a special reading", "Помета нестандартного чтения", "Segno di una lettura speciale", -1, -1, dcTriangleColor},
    {27, EntryTab, "Images of kanji and kana for compound words", "Иероглифы и кана в сочетаниях", "Immagini dei kanji e kana per le parole composte", dfKanjiTangoFont, -1, dcCompoundKanjiColor},
    {20, EntryTab, "Phonetic transcriptions of compound words", "Фонетические транскрипции сочетаний", "Trascrizione fonetica delle parole composte", dfCompoundTranscriptionFont,
     dfTangoKanaFont, -1},
    {21, EntryTab, "Translations of compound words", "Толкования сочетаний", "Traduzione delle parole composte", dfCompoundTranslationFont, -1, -1},
    {33, EntryTab, "Highlighted parts in translations of compound words", "Курсивные выделения в толкованиях сочетаний", "Parti evidenziate nelle traduzioni delle parole composte", dfCompoundItalicFont, -1, -1},
    {23, EntryTab, "\"In names\" heading", "Заголовок \"В именах\"", "Intestazione \"dei nomi\"", dfInNamesLabelFont, -1, -1},
    {24, EntryTab, "Possible readings in names", "Возможные чтения иероглифа в именах", "Possibile lettura nei nomi", dfReadingsInNamesFont, dfReadingsInNamesKanaFont, -1},
    {25, EntryTab, "\"Also\" and \"seldom\" words", "Слова \"также\" и \"редко\"", "Parole \"anche\" e \"raramente\"", dfAlsoAndSeldomFont, -1, -1},
    {26, EntryTab, "Various comments", "Различные комментарии", "Commenti vari", dfCommentFont, -1, -1},
    {30, EntryTab, "Entry background color", "Цвет фона словарной статьи", "Colore dello sfondo delle voci (sul dizionario)", -1, -1, dcEntryColor},
    {41, OthersTab, "Images of kanji and kana in the phonetic dictionary", "Иероглифы и кана в фонетическом словаре", "Immagini dei kanji e kana nel dizionario fonetico", dfKanjiPhonFont, -1,
     dcPhonKanjiColor},
    {42, OthersTab, "Transcriptions in the phonetic dictionary", "Транскрипции в фонетическом словаре", "Trascrizioni nel dizionario fonetico",
     dfPhonTranscriptionFont, dfPhonKanaFont, -1},
    {49, OthersTab, "Transcriptions of suffixes and auxiliary words in the phonetic dictionary", "Транскрипции суффиксов и служебных слов в фонетическом словаре", "Trascrizione dei suffissi e delle parole ausiliarie nel dizionario fonetico", dfPhonTildaFont, dfPhonTildaKanaFont, -1},
    {50, OthersTab, "Stylistic and explanatory labels in the phonetic dictionary", "Стилистические и пояснительные пометы в фонетическом словаре", "Etichette stilistiche e esplicative nel dizionario fonetico",
     -1, -1, dcPhonStylisticLabelColor},
    {43, OthersTab, "Translations in the phonetic dictionary", "Толкования в фонетическом словаре", "Traduzioni nel dizionario fonetico",
     dfPhonTranslationFont, -1, -1},
    {47, OthersTab, "Highlighted parts in translations", "Курсивные выделения в толкованиях", "Parti evidenziate nelle traduzioni", dfPhonItalicFont, -1, -1},
    {48, OthersTab, "Transcriptions of rare readings", "Транскрипции редких чтений", "Trascrizioni delle letture rare", -1, -1,
     dcPhonLessImpTranscrColor},
    {44, OthersTab, "Latin names of animals and plants in the phonetic dictionary", "Латинские названия растений и животных в фонетическом словаре", "Nomi latini di animali e piante nel dizionario fonetico", -1, -1,
     dcPhonLatinColor},
    {45, OthersTab, "References in the phonetic dictionary", "Ссылки в фонетическом словаре", "Riferimenti nel dizionario fonetico", dfPhonRefFont, -1, -1},
    {46, OthersTab, "Phonetic dictionary background color", "Цвет фона фонетического словаря", "Colore di sfondo del dizionario fonetico", -1, -1, dcPhonFormColor},
    {51, OthersTab, "Images of radicals", "Изображения радикалов", "Immagini dei radicali", -1, -1, dcRadKanjiColor},
    {52, OthersTab, "Number of strokes in the radical", "Количество черт в радикале", "Numero di tratti del radicale", dfRadStrokesNumberFont, -1, -1},
    {55, OthersTab, "Number of the radical in the traditional table of 214", "Номер радикала в классической таблице 214 ключей", "Numero di radicali nella tavola tradizionale 214",
     dfRadBushuFont, -1, -1},
    {53, OthersTab, "English name of the radical", "Название радикала", "Nome inglese del radicale", dfRadNickFont, -1, -1},
    {54, OthersTab, "Japanese name of the radical", "Японское название радикала", "Nome giapponese del radicale", dfRadJapaneseNickFont,
     dfRadJapaneseNickKanaFont, -1},
    {56, OthersTab, "Explanation about the radical", "Комментарий к данному радикалу", "Spiegazione sul radicale", dfRadExplanationFont, -1, -1},
    {57, OthersTab, "Comment symbol", "Значок дополнительного комментария", "Simbolo di commento", dfRadExclamationMarkFont, -1, -1},
    {58, OthersTab, "Additional comment about the radical", "Дополнительные комментарии по радикалу", "Commenti addizionali su un radicale", dfRadCommentFont, -1, -1},
    {59, OthersTab, "Examples of characters with this radical", "Примеры иероглифов с данным радикалом", "Caratteri esempio con il radicale", dfRadExampleFont, -1, -1},
    {60, OthersTab, "Background color in info about a radical", "Цвет фона справки о радикале", "Colore di sfondo nelle informazioni sul radicale", -1, -1, dcRadFormColor},
    {66, OthersTab, "Kanji in the windows of search results, flashcard groups, etc.", "Иероглифы в окнах результатов поиска, учебных групп и т.п.", "I Kanji nella finistra dei risultati di ricerca, gruppi di flashcard, ecc.", dfKanji24Font, -1, -1},
    {61, OthersTab, "Background color of radical menu (design with buttons)", "Цвет фона в меню радикалов (в дизайне с кнопками)", "Colore di sfondo del menu di radicali (realizzato con bottoni)", -1, -1, dcRadMenuBackgroundColor},
    {62, OthersTab, "Color of radical buttons", "Цвет кнопок с радикалами", "Colore dei pulsanti dei radicali", -1, -1, dcRadMenuButtonColor},
    {63, OthersTab, "Color of radicals on buttons", "Цвет радикалов на кнопках", "Colore dei radicali nei pulsanti", -1, -1, dcRadMenuRadColor},
    {68, OthersTab, "Color of non-highlighted radicals", "Цвет радикалов, затенённых при подсветке", "Colore dei radicali non evidenziati", -1, -1, dcRadMenuHLRadColor},
};

// The kanji image fonts that go with an element's label font.
int imageFontOf(int number) {
    // The result -1 means that the element has no separate picture font. Callers test the sign
    // before they use the value as an index, since a cast of -1 to size_t would point far outside
    // the array.
    switch (number) {
    case 2: return dfKanjiSilverRefFont;
    case 3: return dfKanjiBigBlueRefFont;
    case 4: return dfKanjiSmallBlueRefFont;
    case 45: return dfKanjiPhonRefFont;
    case 59: return dfKanjiRadInfoExampleFont;
    default: return -1;
    }
}

}  // namespace

// The span covers a static table, so it and the pointers from FindElement stay valid for the whole
// run. The row order matters as well: AllDefaults walks the table from top to bottom and relies on
// it.
std::span<const Element> Elements() { return kElements; }

// Tells whether the Japanese text of an element is drawn with a font in the contexts given by the
// flags. The sign of the number is ignored, so a picture's negative tag works too. Element 66
// covers several windows, and one of its four flags is enough; element 54 needs no flag.
bool SupposedToBeFont(int number, const FontContexts& f) {
    switch (std::abs(number)) {
    case 1: case 2: case 3: return f[0];
    case 4: case 10: case 13: case 27: return f[1];
    case 66: return f[2] || f[3] || f[4] || f[8];
    case 41: return f[5];
    case 45: return f[6];
    case 59: return f[7];
    case 11: case 18: case 20: case 24: case 34: case 42: case 49: return f[9];
    case 54: return true;
    default: return false;
    }
}

// True for elements 2, 3, 4, 45 and 59, whose label and kanji picture have separate font records.
// Elements such as 1 or 10, which are a picture alone, give false.
bool HasKanjiPicture(int number) { return imageFontOf(std::abs(number)) >= 0; }

namespace {
// The seven transcriptions that share flag 9 in SupposedToBeFont. Each of their rows has both a
// romaji and a kana font, and SetColour and Apply index both without a check, so a number added
// here needs both fonts in its row. Elements 8, 35 and 54 have kana fonts too but follow other
// rules.
bool kanaPicture(int n) {
    for (int k : {11, 18, 20, 24, 34, 42, 49})
        if (n == k) return true;
    return false;
}
}  // namespace

// The sign of the tag carries the choice between label and picture: 3 selects the label of the
// reference and -3 its kanji picture, both with number 3.
Selection SelectionOf(int tag, bool kanaMode, const FontContexts& fromFont) {
    Selection s;
    s.number = std::abs(tag);
    // Elements that are kanji pictures alone have no other control.
    s.kanjiImage = tag < 0 || s.number == 1 || s.number == 10 || s.number == 27 || s.number == 41 || s.number == 66;
    const Element* e = FindElement(s.number);
    // The kana font is meant only if kana mode is on, the element has such a font and kana is
    // drawn from a font at all. Element 54 is exempt from the flag because its kana name always
    // comes from a font.
    s.kanaFont = kanaMode && (fromFont[9] || s.number == 54) && e && e->kanaFont >= 0;
    return s;
}

// Decides whether a font can be chosen for the selection. The checks run from the element itself
// to the way it is drawn, and the first one that fails disables the button.
bool FontButtonEnabled(const Selection& s, bool kanaMode, const FontContexts& fromFont) {
    const Element* e = FindElement(s.number);
    // An unknown number ends here too, so the checks below can count on a row with at least one
    // font.
    if (!e || (e->font < 0 && e->kanaFont < 0)) return false;  // colour only
    // A picture not drawn from a font has nothing to choose: with flag 0 clear, tag -2 gives
    // false, while tag 2, the label of the same element, passes this check.
    if (s.kanjiImage && !SupposedToBeFont(s.number, fromFont)) return false;
    // In kana mode the transcriptions are pictures unless flag 9 is set. In romaji mode the same
    // elements keep the button.
    if (kanaMode && !fromFont[9] && kanaPicture(s.number)) return false;
    return true;
}

// Gives the size limits and the sample script for the font dialog. The upper limits grow with the
// scale and are rounded to whole sizes, while the lower ones set here are fixed. At scale 1.25 the
// limit of 24 becomes 30, and 70 gives 87.5, which lround takes to 88.
FontPickRange PickRangeOf(const Selection& s, const FontContexts& fromFont, bool cyrillic, double scale) {
    const auto scaled = [scale](int size) { return int(std::lround(scale * size)); };
    const int number = s.number;
    const auto in = [number](std::initializer_list<int> set) {
        return std::find(set.begin(), set.end(), number) != set.end();
    };
    FontPickRange r;
    r.maxSize = scaled(24);
    if (s.KanjiOrKana(fromFont)) {
        r.japanese = true;
        // Kana keeps the text limit of 24 times the scale, so this return has to come before the
        // wider kanji limits.
        if (s.kanaFont) return r;
        // The limit for kanji inside running text, such as elements 10 and 27; the branches below
        // replace it for the larger pictures.
        r.maxSize = scaled(40);
        if (in({1, 2})) {
            r.minSize = 20;
            r.maxSize = scaled(100);
        } else if (number == 3) {
            r.minSize = 15;
            r.maxSize = scaled(70);
        } else if (in({41, 59, 66})) {
            r.minSize = 15;
            r.maxSize = scaled(50);
        }
        // Japanese selections leave here, so the Russian sample below is considered only for
        // labels and other text.
        return r;
    }
    // Elements in the first list get the Russian sample whatever the flag says. Those in the
    // second list, mostly readings and transcriptions, get it only while cyrillic is set.
    r.russianSample = in({2, 3, 4, 5, 6, 12, 15, 16, 17, 19, 21, 23, 25, 26, 31, 32, 33, 43, 45, 47, 52, 53, 54, 55, 56,
                          58, 59}) ||
                      (cyrillic && in({8, 9, 11, 14, 18, 20, 24, 34, 42, 48, 49}));
    return r;
}

// Finds the row of an element by a linear search. The sign is dropped, so a picture's negative tag
// finds the same row as its label. Numbers without a row, such as 0 or 38 to 40, give null, and
// callers that take a number from outside must test for it.
const Element* FindElement(int number) {
    number = std::abs(number);
    for (const Element& e : kElements)
        if (e.number == number) return &e;
    return nullptr;
}

QString ElementName(const Element& e, int language, bool radicalButtons) {
    // Element 61 stands for the background of both menu designs, but its row holds only the names
    // for the design with buttons. The other design takes its names from here.
    if (e.number == 61 && !radicalButtons) {
        const char* const without[] = {"Background color of radical menu (design with no buttons)",
                                       "Цвет фона в меню радикалов (в дизайне без кнопок)",
                                       "Colore di sfondo del menu di radicali (realizzato senza bottoni)"};
        return QString::fromUtf8(without[language == 2 ? 1 : language == 3 ? 2 : 0]);
    }
    // Language 2 is Russian and 3 Italian; every other value falls back to English.
    return QString::fromUtf8(language == 2 ? e.russian : language == 3 ? e.italian : e.english);
}

// Starts a fresh session for both tabs: the whole set is copied and every mark, pending flag and
// counted size step is dropped. The script on view, kana_, is left as it was.
void WorkingSet::Load(const FontAndColorSet& display, bool radicalButtons) {
    work_ = display;
    changed_.fill(false);
    pending_.fill(false);
    radicalButtons_ = radicalButtons;
    radicalButtonsChanged_ = false;
    incr_ = 0;
    DefaultsSetForAll = false;
}

// Puts one tab back to the given settings record by record, so that edits waiting on the other tab
// survive. Load would overwrite both.
void WorkingSet::LoadTab(Tab tab, const FontAndColorSet& display, bool radicalButtons) {
    for (const Element& e : kElements) {
        if (e.tab != tab) continue;
        // An element can own up to three font records, and all of them are restored whichever
        // script is on view. Otherwise an edit made in the other script would outlive the cancel.
        for (int f : {e.font, e.kanaFont, imageFontOf(e.number)})
            if (f >= 0) work_.Fonts[size_t(f)] = display.Fonts[size_t(f)];
        if (e.colour >= 0) work_.Colors[size_t(e.colour)] = display.Colors[size_t(e.colour)];
        changed_[size_t(e.number)] = false;
    }
    // The radical table's background has a colour for each design.
    if (tab == OthersTab)
        work_.Colors[dcRadMenuNoButtonsBackgroundColor] = display.Colors[dcRadMenuNoButtonsBackgroundColor];
    pending_[size_t(tab)] = false;
    if (tab == OthersTab) {
        radicalButtons_ = radicalButtons;
        radicalButtonsChanged_ = false;
    }
    // The tab's "Cancel" drops its steps too: an "Undo" of steps already
    // cancelled would take the fonts below the settings in force.
    incr_ = 0;
}

// Resolves which font record an element means at the moment: the picture's if asked for and
// present, then the kana one in kana mode, then the romaji one. An element with a colour alone
// gives -1, so callers check the sign before indexing. Asking for the picture of an element
// without a separate one falls through to its ordinary font.
int WorkingSet::FontIndexOf(const Element& e, bool kanjiImage) const {
    if (kanjiImage && imageFontOf(e.number) >= 0) return imageFontOf(e.number);
    return kana_ && e.kanaFont >= 0 ? e.kanaFont : e.font;
}

// An unknown or colour-only element yields a default TFontSpec, with no family and size 12, rather
// than an error.
TFontSpec WorkingSet::FontOf(int number, bool kanjiImage) const {
    const Element* e = FindElement(number);
    if (!e || FontIndexOf(*e, kanjiImage) < 0) return {};
    return work_.Fonts[size_t(FontIndexOf(*e, kanjiImage))].Font;
}

int WorkingSet::colourIndexOf(const Element& e) const {
    // Element 61 is the background of the design on view.
    if (e.number == 61 && !radicalButtons_) return dcRadMenuNoButtonsBackgroundColor;
    // This can be -1 for elements whose colour lives in their font record, so callers look at
    // e.colour first. Row 61 has a colour, so that test holds for both designs.
    return e.colour;
}

// A colour slot of its own wins over the colour in the font record. Element 1 has both, and its
// colour is read from dcMainKanjiImageColor, not from dfKanji48Font.
QRgb WorkingSet::ColourOf(int number) const {
    const Element* e = FindElement(number);
    if (!e) return 0;
    if (e->colour >= 0) return work_.Colors[size_t(colourIndexOf(*e))];
    // The 0 returned when there is no colour is fully transparent, so it differs from opaque
    // black, 0xFF000000.
    return FontIndexOf(*e) >= 0 ? work_.Fonts[size_t(FontIndexOf(*e))].Color : 0;
}

// Records that an element differs from the settings in force. changed_ is kept per element and
// tells Apply what to store, while pending_ is kept per tab and is cleared by Apply.
void WorkingSet::mark(int number) {
    const Element* e = FindElement(number);
    // FindElement accepts negative numbers, so finding a row does not prove that the number is a
    // valid index. The range is checked separately before the cast to size_t.
    if (!e || number <= 0 || number >= ElementSlots) return;
    changed_[size_t(number)] = true;
    pending_[size_t(e->tab)] = true;
}

// Marks the elements that go along with a change to another one, such as the italics and suffixes
// of a translation. Apply skips unmarked elements, so without this a copied size would show on the
// page but not be stored. It calls mark, not itself, so the marks do not spread further.
void WorkingSet::extraChangeMarks(int number) {
    switch (number) {
    case 12: mark(31); mark(34); break;
    case 17: mark(32); break;
    case 21: mark(33); break;
    case 24: mark(25); break;
    case 43: mark(47); mark(49); break;
    default: break;
    }
}

void WorkingSet::copyTranslationFont(int number) {
    // The suffix transcription takes the translation's size; the italics
    // after the translation its size (the label before it and the Latin
    // names are drawn in the translation's own font).
    const bool entry = number == 12;
    // The size is read from the working record, so callers must write the translation's new font
    // before they call this. Any number other than 12 is taken as the phonetic dictionary's
    // translation.
    const double size = work_.Fonts[entry ? dfKunTranslationFont : dfPhonTranslationFont].Font.Size;
    work_.Fonts[entry ? dfItalicFont : dfPhonItalicFont].Font.Size = size;
    // The suffix record is the one for the script on view. Outside AllDefaults, which runs both
    // scripts, the other script's suffix keeps its size.
    if (const Element* tilda = FindElement(entry ? 34 : 49))
        work_.Fonts[size_t(FontIndexOf(*tilda))].Font.Size = size;
}

// Replaces family, size and style in the record that the element resolves to and leaves the colour
// alone. Dependent records take over the size only, so italics keep their own family and style.
void WorkingSet::SetFont(int number, const TFontSpec& font, bool kanjiImage) {
    const Element* e = FindElement(number);
    if (!e || FontIndexOf(*e, kanjiImage) < 0) return;
    work_.Fonts[size_t(FontIndexOf(*e, kanjiImage))].Font = font;
    // A picture has a record of its own, and a change to it says nothing about the size of the
    // label's text.
    if (!kanjiImage) {
        // A heading's or a compound's translation gives its size to its italics.
        if (e->number == 17) work_.Fonts[dfMeaningItalicFont].Font.Size = font.Size;
        if (e->number == 21) work_.Fonts[dfCompoundItalicFont].Font.Size = font.Size;
        if (e->number == 12 || e->number == 43) copyTranslationFont(e->number);
    }
    // The row's number is used instead of the argument, which may be negative for a picture and
    // would then be refused by mark.
    mark(e->number);
    extraChangeMarks(e->number);
    // The counted steps no longer fit the new font. After two steps up and a choice of size 14, an
    // undo would otherwise bring it down to 12.
    incr_ = 0;
    DefaultsSetForAll = false;
}

// The colour goes to the element's own slot if it has one, otherwise to the font record on view.
// An element with neither returns unmarked. The further copies keep records that are drawn
// together in one colour.
void WorkingSet::SetColour(int number, QRgb colour) {
    const Element* e = FindElement(number);
    if (!e) return;
    // Black buttons would hide the black radicals on them: a near-black grey.
    if (e->number == 62 && colour == 0xFF000000) colour = NearBlackButtonColour;
    if (e->colour >= 0) work_.Colors[size_t(colourIndexOf(*e))] = colour;
    else if (FontIndexOf(*e) >= 0) work_.Fonts[size_t(FontIndexOf(*e))].Color = colour;
    else return;
    // A transcription has one colour in both scripts: the views draw kana
    // readings in the romaji record's colour.
    if (kanaPicture(e->number)) work_.Fonts[size_t(e->font)].Color = work_.Fonts[size_t(e->kanaFont)].Color = colour;
    // A reference label and its kanji image share the colour.
    if (const int img = imageFontOf(e->number); img >= 0) work_.Fonts[size_t(img)].Color = colour;
    // Only the element itself is marked: the size followers in extraChangeMarks do not take its
    // colour.
    mark(e->number);
    DefaultsSetForAll = false;
}

// Resets one element in the working copy. The records are restored first, then the sizes that
// depend on them, and the marks are set last. Outside AllDefaults only the script on view is reset
// for a transcription.
void WorkingSet::SetDefault(int number, const FontAndColorSet& defaults, const FontScale& scale) {
    const Element* e = FindElement(number);
    if (!e) return;
    // The italics of a translation default to that translation's font and
    // colour made italic.
    int italicOf = -1;
    switch (e->number) {
    case 31: italicOf = dfKunTranslationFont; break;
    case 32: italicOf = dfMeaningFont; break;
    case 33: italicOf = dfCompoundTranslationFont; break;
    case 47: italicOf = dfPhonTranslationFont; break;
    default: break;
    }
    // The source is the translation's record in the working copy, not in the defaults, so
    // resetting the italics alone follows a font the user has just chosen. In AllDefaults it gives
    // the default because elements 12, 17, 21 and 43 stand before their italics 31, 32, 33 and 47
    // in the table.
    if (italicOf >= 0) {
        TFontAndColor& r = work_.Fonts[size_t(e->font)];
        r = work_.Fonts[size_t(italicOf)];
        r.Font.Italic = true;
    } else {
        // While all defaults are being set, both scripts of a transcription are restored at once.
        // Otherwise the first index is the one on view and the second stays -1, which the loop
        // skips.
        const bool both = DefaultsSetForAll && kanaPicture(e->number);
        for (int f : {both ? e->font : FontIndexOf(*e), both ? e->kanaFont : -1, imageFontOf(e->number)})
            if (f >= 0) work_.Fonts[size_t(f)] = defaults.Fonts[size_t(f)];
    }
    if (e->number == 61) {
        // The design with buttons takes its default; the one without gets
        // the page's own light grey whichever design is on view.
        if (radicalButtons_) work_.Colors[dcRadMenuBackgroundColor] = defaults.Colors[dcRadMenuBackgroundColor];
        work_.Colors[dcRadMenuNoButtonsBackgroundColor] = PageDefaultNoButtonsBackground;
    } else if (e->colour >= 0) {
        // The entry background takes the page's own default, which is kept apart from the one in
        // the set passed in.
        work_.Colors[size_t(e->colour)] =
            e->number == 30 ? PageDefaultEntryBackground : defaults.Colors[size_t(e->colour)];
    }
    // These sizes are derived from the records restored above, so this switch has to stay below
    // them; run earlier, it would copy the old sizes or have its results overwritten.
    switch (e->number) {
    case 12:
    case 43: copyTranslationFont(e->number); break;
    case 21: work_.Fonts[dfCompoundItalicFont].Font.Size = work_.Fonts[dfCompoundTranslationFont].Font.Size; break;
    case 24:
        // "also" and "seldom" stand between the names at their size.
        work_.Fonts[dfAlsoAndSeldomFont].Font.Size = work_.Fonts[dfReadingsInNamesFont].Font.Size;
        break;
    // This replaces the size copied from the defaults and applies to the kana record alone. With
    // scale.b at 1 and scale.W at 2 the size becomes (1 + 16) * 2 = 34.
    case 54:
        // The page's kana name of a radical follows the text-size step and
        // the scale, where a full reset gives the plain designed size.
        if (kana_) work_.Fonts[dfRadJapaneseNickKanaFont].Font.Size = RoundHalfEven((scale.b + 16) * scale.W);
        break;
    default: break;
    }
    mark(e->number);
    extraChangeMarks(e->number);
    // A reset record no longer contains the counted steps, so there is nothing left for an undo to
    // take back.
    incr_ = 0;
}

// Resets every element of a tab by calling SetDefault once for each script. The flag has to be set
// before the loop because SetDefault reads it to restore both fonts of a transcription.
void WorkingSet::AllDefaults(Tab tab, const FontAndColorSet& defaults, const FontScale& scale) {
    // Both kana and romaji fonts of the tab.
    DefaultsSetForAll = true;
    // The script on view is borrowed for the loop and given back after it; the page would
    // otherwise be left in kana mode.
    const bool kana = kana_;
    for (const Element& e : kElements) {
        if (e.tab != tab) continue;
        // Two passes are needed for what depends on the script on view: the fonts of elements 8,
        // 35 and 54 and the suffix size copied from a translation. The suffixes 34 and 49 stand
        // before the translations 12 and 43 in the table, so the copied size is the one that
        // remains.
        kana_ = false;
        SetDefault(e.number, defaults, scale);
        kana_ = true;
        SetDefault(e.number, defaults, scale);
    }
    kana_ = kana;
    // The full reset also chooses the design with buttons. It is done after the loop, which still
    // resolves element 61 by the design that was on view.
    if (tab == OthersTab) SetRadicalButtons(true);
}

// Changes the text sizes of a tab together. A step other than 0 is added and counted, and step 0
// takes back the counted sum: after +1, +1 and -1 the count is 1, so step 0 lowers the sizes by 1
// and clears it.
void WorkingSet::IncOrDec(Tab tab, int step) {
    const int delta = step == 0 ? -incr_ : step;
    // With nothing to undo the method leaves before the marks below, so the tab does not appear
    // changed.
    if (delta == 0) return;
    // A size is never made zero or less; the buttons stop long before.
    const auto bump = [this, delta](int f) {
        double& size = work_.Fonts[size_t(f)].Font.Size;
        size = std::max(1.0, size + delta);
    };
    // The pointer is used without a test, so this and the helper below may be given only numbers
    // that have a row in the table.
    const auto shown = [this](int number) { return FontIndexOf(*FindElement(number)); };
    // Steps the romaji and the kana record whichever is on view, so the two scripts keep their
    // difference in size. The element must have both fonts, since bump uses the index without a
    // check.
    const auto both = [&bump](int number) {
        const Element* e = FindElement(number);
        bump(e->font);
        bump(e->kanaFont);
    };
    if (tab == EntryTab) {
        // Not the main kanji nor the pictures beside the references above it.
        for (int f : {dfUtilityGradeFont, dfStrokesNumberFont, dfKokujiFont, dfMandarinFont, dfBlueLinkFont,
                      dfKunTranslationFont, dfItalicFont, dfRefFont, dfInCompoundsLabelFont, dfMeaningFont,
                      dfMeaningItalicFont, dfUnyieldingFont, dfCompoundTranslationFont, dfCompoundItalicFont,
                      dfInNamesLabelFont, dfAlsoAndSeldomFont, dfCommentFont, dfKanjiKunFont, dfKanjiSmallBlueRefFont,
                      dfKanjiTangoFont, dfNickFont})
            bump(f);
        // Unlike the transcriptions below, elements 8 and 35 change only in the script on view.
        bump(shown(8));
        bump(shown(35));
        for (int n : {11, 34, 18, 20, 24}) both(n);
        // The reference under the main kanji follows the basic meaning.
        const double n = work_.Fonts[dfNickFont].Font.Size;
        // The size is computed afresh instead of stepped, so it must come after the basic meaning
        // has its new size. For 14 the formula gives 196 / 19.4, about 10.1, and so 10; for 20 it
        // gives 280 / 20 = 14.
        work_.Fonts[dfSilverLinkFont].Font.Size = std::nearbyint(14 * n / (n / 10 + 18));
    } else {
        // Not the radical's picture.
        for (int f : {dfPhonTranslationFont, dfPhonItalicFont, dfKanjiPhonFont, dfKanjiPhonRefFont, dfPhonRefFont,
                      dfRadStrokesNumberFont, dfRadBushuFont, dfRadNickFont, dfRadExplanationFont,
                      dfRadExclamationMarkFont, dfRadCommentFont, dfRadExampleFont, dfKanjiRadInfoExampleFont,
                      dfKanji24Font})
            bump(f);
        bump(shown(54));
        for (int n : {42, 49}) both(n);
    }
    // Every element of the tab is stored by its "Apply", colours included.
    for (const Element& e : kElements)
        if (e.tab == tab) mark(e.number);
    // The sum is kept over repeated clicks, and SetFont, SetDefault and loading set it back to 0.
    incr_ = step == 0 ? 0 : incr_ + step;
}

// Tells whether the plus and minus buttons of a tab may still be used. One font beyond its bound
// is enough to turn a button off for the whole tab.
PlusMinus PlusMinusButtons(const WorkingSet& ws, Tab tab, int increase, double scale) {
    struct Row {
        std::initializer_list<int> fonts;
        double limit;  // times the scale
        double floor;
    };
    const auto shown = [&ws](int number) { return ws.FontIndexOf(*FindElement(number)); };
    // Held as a double because the braces that build a Row do not accept a non-constant int where
    // a double is expected.
    const double t = increase;
    PlusMinus r;
    const auto check = [&](std::initializer_list<Row> rows) {
        for (const Row& row : rows)
            for (int f : row.fonts) {
                // Both comparisons are strict, so a font exactly at its bound still allows a step.
                // With increase 1 and scale 1 the first entry row has the limit 24: size 24 keeps
                // the plus button and 25 turns it off. The lower bound is not multiplied by the
                // scale.
                const double size = ws.Shown(f).Size;
                if (size > row.limit * scale) r.inc = false;
                if (size < row.floor) r.dec = false;
            }
    };
    // The text limits rise with the increase, while the kanji rows have a fixed 50. Fonts with two
    // scripts are checked only in the one on view.
    if (tab == EntryTab) {
        check({{{dfUtilityGradeFont, dfStrokesNumberFont, dfKokujiFont, dfInCompoundsLabelFont, dfUnyieldingFont,
                 dfInNamesLabelFont, dfAlsoAndSeldomFont},
                t + 23, 8},
               {{dfSilverLinkFont}, t + 23, 7},
               {{dfMandarinFont}, t + 24, 8},
               {{shown(8), shown(35), dfBlueLinkFont, dfKunTranslationFont, dfItalicFont, dfRefFont, dfMeaningFont,
                 dfMeaningItalicFont, dfCompoundTranslationFont, dfCompoundItalicFont, dfCommentFont, dfNickFont},
                t + 25, 8},
               {{shown(11), shown(34), shown(18), shown(20), shown(24)}, t + 25, 8},
               {{dfKanjiKunFont, dfKanjiSmallBlueRefFont, dfKanjiTangoFont}, 50, 8}});
    } else {
        check({{{dfPhonTranslationFont, dfPhonItalicFont, dfPhonRefFont, dfRadStrokesNumberFont, dfRadBushuFont,
                 shown(54), dfRadExplanationFont, dfRadExclamationMarkFont, dfRadExampleFont},
                t + 25, 8},
               {{dfRadCommentFont}, t + 25, 9},
               {{shown(42), shown(49)}, t + 25, 8},
               {{dfRadNickFont}, t + 27, 8},
               {{dfKanjiPhonFont, dfKanjiRadInfoExampleFont}, 50, 10},
               {{dfKanjiPhonRefFont}, 50, 8}});
    }
    return r;
}

// Maps a point in the sample of the radical menu to the element drawn there. For x 35 and y 25 the
// cell is column 2, row 2 and the point within it is 5, 5; that lies in the box 5 to 11 by 3 to
// 16, so the result is 63.
int FragmentElementAt(int x, int y, bool shadedLayer, bool buttons) {
    // Cells 30 wide and 20 high: a 20-wide button, then a 10-wide gap.
    const int column = shadedLayer ? 4 : x / 30 + 1;
    const int row = y / 20 + 1;
    const int cx = x % 30, cy = y % 20;
    // The gap is background in both designs, so it is settled before the button and radical tests.
    // Cells have no gap between rows.
    if (cx >= 20) return 61;
    struct Box {
        int x0, x1, y0, y1;
    };
    // The radical drawn on each button (columns 1 to 4, rows 1 to 3).
    static constexpr Box boxes[4][3] = {
        {{8, 9, 3, 14}, {7, 11, 6, 10}, {3, 15, 8, 9}},
        {{5, 12, 2, 16}, {5, 11, 3, 16}, {4, 15, 2, 16}},
        {{5, 13, 2, 16}, {5, 11, 1, 16}, {5, 12, 2, 16}},
        {{3, 16, 2, 16}, {3, 13, 2, 16}, {2, 15, 3, 15}},
    };
    // The sample may reach beyond the radicals that have boxes, and the check keeps the two table
    // indexes within 4 by 3.
    if (column >= 1 && column <= 4 && row >= 1 && row <= 3) {
        const Box& b = boxes[column - 1][row - 1];
        // The edges of a box belong to it. Column 4 shows the non-highlighted radicals and the
        // shaded layer is treated as that column, so both give 68.
        if (cx >= b.x0 && cx <= b.x1 && cy >= b.y0 && cy <= b.y1) return column == 4 ? 68 : 63;
    }
    // A point in a cell but off the radical is the button's face, or plain background in the
    // design without buttons.
    return buttons ? 62 : 61;
}

// The choice of design is not a row in the table, so it is counted separately and only for the tab
// that contains it.
bool WorkingSet::AnyChanged(Tab tab) const {
    for (const Element& e : kElements)
        if (e.tab == tab && changed_[size_t(e.number)]) return true;
    return tab == OthersTab && radicalButtonsChanged_;
}

void WorkingSet::SetRadicalButtons(bool on) {
    radicalButtons_ = on;
    // The flag is set even if the design is the same as before, so AnyChanged reports the tab as
    // changed after any call.
    radicalButtonsChanged_ = true;
    // "Apply" stores the background of the design chosen.
    mark(61);
}

// Copies the marked elements of one tab into the display records and returns whether there was
// anything to store. It clears pending_ but leaves the changed_ marks, which stay until Load or
// LoadTab, so a later Apply stores the same elements again.
bool WorkingSet::Apply(Tab tab, FontAndColorSet& display, bool& radicalButtons) {
    pending_[size_t(tab)] = false;
    bool any = false;
    // The design comes first: element 61 stores the background of the
    // design now in force.
    if (tab == OthersTab) {
        // A switch of design counts as a change by itself, even before any element is looked at.
        any = radicalButtonsChanged_;
        radicalButtons = radicalButtons_;
    }
    for (const Element& e : kElements) {
        if (e.tab != tab || !changed_[size_t(e.number)]) continue;
        // A transcription stores the font of the script in use, both after
        // "All defaults" or an overall size step.
        const bool oneScript = kanaPicture(e.number) && !DefaultsSetForAll;
        // In romaji mode a changed element 11 stores dfTranscriptionFont and leaves dfKunKanaFont
        // in force. Element 8 is not among the transcriptions held to one script, so both its
        // fonts are stored.
        for (int f : {e.font, e.kanaFont, imageFontOf(e.number)})
            if (f >= 0 && !(oneScript && f != FontIndexOf(e))) display.Fonts[size_t(f)] = work_.Fonts[size_t(f)];
        // Both records of a transcription take the colour on view.
        if (kanaPicture(e.number))
            display.Fonts[size_t(e.font)].Color = display.Fonts[size_t(e.kanaFont)].Color =
                work_.Fonts[size_t(FontIndexOf(e))].Color;
        // Source and target use the same resolved index, so element 61 stores the background of
        // the chosen design and leaves the other design's colour as it is.
        if (e.colour >= 0) display.Colors[size_t(colourIndexOf(e))] = work_.Colors[size_t(colourIndexOf(e))];
        any = true;
    }
    return any;
}

}  // namespace fac
