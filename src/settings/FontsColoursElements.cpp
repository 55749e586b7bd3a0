#include "settings/FontsColoursElements.h"

#include <algorithm>

namespace fac {
namespace {

// Number, tab, names, font (romaji), font in kana mode, colour.
const Element kElements[] = {
    {5, EntryTab, "basic meaning", "основное значение", dfNickFont, -1, -1},
    {6, EntryTab, "grade of utility", "группа употребимости", dfUtilityGradeFont, -1, -1},
    {1, EntryTab, "main kanji image", "изображение иероглифа", dfKanji48Font, -1, dcMainKanjiImageColor},
    {7, EntryTab, "number of strokes", "число черт", dfStrokesNumberFont, -1, -1},
    {3, EntryTab, "reference to a more common form", "ссылка на более употребимую форму", dfBlueLinkFont, -1, -1},
    {2, EntryTab, "reference to a less common form", "ссылка на менее употребимую форму", dfSilverLinkFont, -1, -1},
    {8, EntryTab, "On reading", "чтение он", dfOnyomiFont, dfOnKanaFont, -1},
    {35, EntryTab, "less common On reading", "менее употребимое чтение он", dfOnyomiPaleFont, dfOnKanaPaleFont, -1},
    {9, EntryTab, "kokuji mark", "пометка «кокудзи»", dfKokujiFont, -1, -1},
    {37, EntryTab, "Mandarin reading", "чтение на путунхуа", dfMandarinFont, -1, -1},
    {10, EntryTab, "kanji in kun readings", "иероглиф в чтениях кун", dfKanjiKunFont, -1, dcKunKanjiColor},
    {11, EntryTab, "transcription of kun readings", "транскрипция чтений кун", dfTranscriptionFont, dfKunKanaFont, -1},
    {34, EntryTab, "transcription of suffixes and auxiliary words", "транскрипция суффиксов и служебных слов",
     dfTildaFont, dfTildaKanaFont, -1},
    {36, EntryTab, "stylistic and explanatory labels", "стилистические и пояснительные пометы", -1, -1,
     dcStylisticLabelColor},
    {12, EntryTab, "translation of kun readings", "перевод чтений кун", dfKunTranslationFont, -1, -1},
    {31, EntryTab, "italics in kun translations", "курсив в переводе чтений кун", dfItalicFont, -1, -1},
    {13, EntryTab, "kanji in less important kun readings", "иероглиф в менее важных чтениях кун", -1, -1,
     dcLessImportantKanjiColor},
    {14, EntryTab, "transcription of less important readings", "транскрипция менее важных чтений", -1, -1,
     dcLessImpTranscrColor},
    {15, EntryTab, "translation of less important readings", "перевод менее важных чтений", -1, -1,
     dcLessImportantColor},
    {22, EntryTab, "Latin names", "латинские названия", -1, -1, dcLatinColor},
    {4, EntryTab, "minor references", "второстепенные ссылки", dfRefFont, -1, -1},
    {16, EntryTab, "heading of the compounds", "заголовок сочетаний", dfInCompoundsLabelFont, -1, -1},
    {17, EntryTab, "heading of a meaning group", "заголовок группы значений", dfMeaningFont, -1, -1},
    {32, EntryTab, "italics in headings", "курсив в заголовках", dfMeaningItalicFont, -1, -1},
    {18, EntryTab, "readings of the kanji in compounds", "чтения иероглифа в сочетаниях", dfReadingsInCompoundsFont,
     dfReadingsInCompoundsKanaFont, -1},
    {19, EntryTab, "special marks", "особые пометы", dfUnyieldingFont, -1, -1},
    {28, EntryTab, "sign of a special meaning", "знак особого значения", -1, -1, dcRhombColor},
    {29, EntryTab, "sign of a special reading", "знак особого чтения", -1, -1, dcTriangleColor},
    {27, EntryTab, "kanji in compounds", "иероглифы в сочетаниях", dfKanjiTangoFont, -1, dcCompoundKanjiColor},
    {20, EntryTab, "transcription of compounds", "транскрипция сочетаний", dfCompoundTranscriptionFont,
     dfTangoKanaFont, -1},
    {21, EntryTab, "translation of compounds", "перевод сочетаний", dfCompoundTranslationFont, -1, -1},
    {33, EntryTab, "italics in compound translations", "курсив в переводе сочетаний", dfCompoundItalicFont, -1, -1},
    {23, EntryTab, "heading of the names", "заголовок имён", dfInNamesLabelFont, -1, -1},
    {24, EntryTab, "readings in names", "чтения в именах", dfReadingsInNamesFont, dfReadingsInNamesKanaFont, -1},
    {25, EntryTab, "the words \"also\" and \"seldom\"", "слова «также» и «редко»", dfAlsoAndSeldomFont, -1, -1},
    {26, EntryTab, "comments", "комментарии", dfCommentFont, -1, -1},
    {30, EntryTab, "entry background", "фон статьи", -1, -1, dcEntryColor},
    {41, OthersTab, "kanji in the phonetic dictionary", "иероглифы в фонетическом словаре", dfKanjiPhonFont, -1,
     dcPhonKanjiColor},
    {42, OthersTab, "transcriptions in the phonetic dictionary", "транскрипция в фонетическом словаре",
     dfPhonTranscriptionFont, dfPhonKanaFont, -1},
    {49, OthersTab, "suffixes and auxiliary words in the phonetic dictionary",
     "суффиксы и служебные слова в фонетическом словаре", dfPhonTildaFont, dfPhonTildaKanaFont, -1},
    {50, OthersTab, "stylistic labels in the phonetic dictionary", "стилистические пометы в фонетическом словаре",
     -1, -1, dcPhonStylisticLabelColor},
    {43, OthersTab, "translations in the phonetic dictionary", "переводы в фонетическом словаре",
     dfPhonTranslationFont, -1, -1},
    {47, OthersTab, "italics in translations", "курсив в переводах", dfPhonItalicFont, -1, -1},
    {48, OthersTab, "transcriptions of rare readings", "транскрипция редких чтений", -1, -1,
     dcPhonLessImpTranscrColor},
    {44, OthersTab, "Latin names in the phonetic dictionary", "латинские названия в фонетическом словаре", -1, -1,
     dcPhonLatinColor},
    {45, OthersTab, "references in the phonetic dictionary", "ссылки в фонетическом словаре", dfPhonRefFont, -1, -1},
    {46, OthersTab, "phonetic dictionary background", "фон фонетического словаря", -1, -1, dcPhonFormColor},
    {51, OthersTab, "radical image", "изображение радикала", -1, -1, dcRadKanjiColor},
    {52, OthersTab, "strokes of the radical", "число черт радикала", dfRadStrokesNumberFont, -1, -1},
    {55, OthersTab, "number among the 214 traditional radicals", "номер среди 214 традиционных ключей",
     dfRadBushuFont, -1, -1},
    {53, OthersTab, "name of the radical", "название радикала", dfRadNickFont, -1, -1},
    {54, OthersTab, "Japanese name of the radical", "японское название радикала", dfRadJapaneseNickFont,
     dfRadJapaneseNickKanaFont, -1},
    {56, OthersTab, "explanation of the radical", "пояснение к радикалу", dfRadExplanationFont, -1, -1},
    {57, OthersTab, "comment symbol", "символ комментария", dfRadExclamationMarkFont, -1, -1},
    {58, OthersTab, "additional comment", "дополнительный комментарий", dfRadCommentFont, -1, -1},
    {59, OthersTab, "examples of kanji with the radical", "примеры иероглифов с радикалом", dfRadExampleFont, -1, -1},
    {60, OthersTab, "radical information background", "фон информации о радикале", -1, -1, dcRadFormColor},
    {66, OthersTab, "kanji in lists (results, flashcard groups and the like)",
     "иероглифы в списках (результаты поиска, группы карточек и т. п.)", dfKanji24Font, -1, -1},
    {61, OthersTab, "radical table background", "фон таблицы радикалов", -1, -1, dcRadMenuBackgroundColor},
    {62, OthersTab, "radical buttons", "кнопки радикалов", -1, -1, dcRadMenuButtonColor},
    {63, OthersTab, "radicals on buttons", "радикалы на кнопках", -1, -1, dcRadMenuRadColor},
    {68, OthersTab, "radicals shaded by highlighting", "радикалы, затенённые подсветкой", -1, -1, dcRadMenuHLRadColor},
};

// The kanji image fonts that go with an element's label font.
int imageFontOf(int number) {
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

std::span<const Element> Elements() { return kElements; }

const Element* FindElement(int number) {
    number = std::abs(number);
    for (const Element& e : kElements)
        if (e.number == number) return &e;
    return nullptr;
}

QString ElementName(const Element& e, int language) {
    return QString::fromUtf8(language == 2 ? e.russian : e.english);
}

void WorkingSet::Load(const FontAndColorSet& display, bool radicalButtons) {
    work_ = display;
    changed_.fill(false);
    radicalButtons_ = radicalButtons;
    radicalButtonsChanged_ = false;
    incr_ = 0;
}

void WorkingSet::LoadTab(Tab tab, const FontAndColorSet& display, bool radicalButtons) {
    for (const Element& e : kElements) {
        if (e.tab != tab) continue;
        for (int f : {e.font, e.kanaFont, imageFontOf(e.number)})
            if (f >= 0) work_.Fonts[size_t(f)] = display.Fonts[size_t(f)];
        if (e.colour >= 0) work_.Colors[size_t(e.colour)] = display.Colors[size_t(e.colour)];
        changed_[size_t(e.number)] = false;
    }
    if (tab == OthersTab) {
        radicalButtons_ = radicalButtons;
        radicalButtonsChanged_ = false;
    }
    incr_ = 0;
}

int WorkingSet::FontIndexOf(const Element& e) const { return kana_ && e.kanaFont >= 0 ? e.kanaFont : e.font; }

TFontSpec WorkingSet::FontOf(int number) const {
    const Element* e = FindElement(number);
    if (!e || FontIndexOf(*e) < 0) return {};
    return work_.Fonts[size_t(FontIndexOf(*e))].Font;
}

QRgb WorkingSet::ColourOf(int number) const {
    const Element* e = FindElement(number);
    if (!e) return 0;
    if (e->colour >= 0) return work_.Colors[size_t(e->colour)];
    return FontIndexOf(*e) >= 0 ? work_.Fonts[size_t(FontIndexOf(*e))].Color : 0;
}

void WorkingSet::mark(int number) {
    if (number > 0 && number < ElementSlots) changed_[size_t(number)] = true;
}

void WorkingSet::SetFont(int number, const TFontSpec& font) {
    const Element* e = FindElement(number);
    if (!e || FontIndexOf(*e) < 0) return;
    work_.Fonts[size_t(FontIndexOf(*e))].Font = font;
    mark(e->number);
    incr_ = 0;
}

void WorkingSet::SetColour(int number, QRgb colour) {
    const Element* e = FindElement(number);
    if (!e) return;
    if (e->colour >= 0) work_.Colors[size_t(e->colour)] = colour;
    else if (FontIndexOf(*e) >= 0) work_.Fonts[size_t(FontIndexOf(*e))].Color = colour;
    else return;
    // A reference label and its kanji image share the colour.
    if (const int img = imageFontOf(e->number); img >= 0) work_.Fonts[size_t(img)].Color = colour;
    mark(e->number);
}

void WorkingSet::SetDefault(int number, const FontAndColorSet& defaults) {
    const Element* e = FindElement(number);
    if (!e) return;
    for (int f : {FontIndexOf(*e), imageFontOf(e->number)})
        if (f >= 0) work_.Fonts[size_t(f)] = defaults.Fonts[size_t(f)];
    if (e->colour >= 0)
        work_.Colors[size_t(e->colour)] =
            e->number == 30 ? PageDefaultEntryBackground : defaults.Colors[size_t(e->colour)];
    mark(e->number);
    incr_ = 0;
}

void WorkingSet::AllDefaults(Tab tab, const FontAndColorSet& defaults) {
    // Both kana and romaji fonts of the tab.
    const bool kana = kana_;
    for (const Element& e : kElements) {
        if (e.tab != tab) continue;
        kana_ = false;
        SetDefault(e.number, defaults);
        kana_ = true;
        SetDefault(e.number, defaults);
    }
    kana_ = kana;
    if (tab == OthersTab) SetRadicalButtons(true);
}

void WorkingSet::IncOrDec(Tab tab, int step) {
    const int delta = step == 0 ? -incr_ : step;
    if (delta == 0) return;
    for (const Element& e : kElements) {
        if (e.tab != tab) continue;
        bool any = false;
        for (int f : {e.font, e.kanaFont, imageFontOf(e.number)}) {
            if (f < 0) continue;
            double& size = work_.Fonts[size_t(f)].Font.Size;
            size = std::max(6.0, size + delta);
            any = true;
        }
        if (any) mark(e.number);
    }
    incr_ = step == 0 ? 0 : incr_ + step;
}

bool WorkingSet::AnyChanged(Tab tab) const {
    for (const Element& e : kElements)
        if (e.tab == tab && changed_[size_t(e.number)]) return true;
    return tab == OthersTab && radicalButtonsChanged_;
}

void WorkingSet::SetRadicalButtons(bool on) {
    radicalButtons_ = on;
    radicalButtonsChanged_ = true;
}

bool WorkingSet::Apply(Tab tab, FontAndColorSet& display, bool& radicalButtons) const {
    bool any = false;
    for (const Element& e : kElements) {
        if (e.tab != tab || !changed_[size_t(e.number)]) continue;
        for (int f : {e.font, e.kanaFont, imageFontOf(e.number)})
            if (f >= 0) display.Fonts[size_t(f)] = work_.Fonts[size_t(f)];
        if (e.colour >= 0) display.Colors[size_t(e.colour)] = work_.Colors[size_t(e.colour)];
        any = true;
    }
    if (tab == OthersTab && radicalButtonsChanged_) {
        radicalButtons = radicalButtons_;
        any = true;
    }
    return any;
}

}  // namespace fac
