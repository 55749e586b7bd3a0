/*
 * Maps the options sub-pages to their saved numbers and to their texts in three languages. The
 * numeric value of OptionsSubPage serves both as the number in the settings file and as the row in
 * kPages, so the enum, the table and saved files have to stay in step. A lookup refuses an unknown
 * language with an empty string, then takes the column from slot().
 */
#include "settings/OptionsPages.h"

namespace {

// Each array holds English, Russian and Italian in that order, the order slot() returns. The
// strings are UTF-8, hence fromUtf8 in the lookups.
struct PageTexts {
    // Button texts write "&&" where one "&" is to appear, because Qt takes a single "&" as the
    // mark of a shortcut letter.
    const char* button[3];
    const char* heading[3];
};

// Row by row, in the order of the button grid.
const PageTexts kPages[OptionsSubPageCount] = {
    {{"General settings", "Общее", "Impostazioni generali"},
     {"Miscellaneous settings and options", "Различные установки и опции", "Impostazioni varie e opzioni"}},
    {{"Transcription", "Транскрипция", "Trascrizione"},
     {"Choose and customize the transcription of Japanese words", "Выбор и кастомизация транскрипции японских слов",
      "Scegli e personalizza la trascrizione di parole giapponesi"}},
    {{"Utility groups", "Группы употребимости", "Gruppi di utilità"},
     {"Utility groups and kanji search scope", "Группы употребимости и поле поиска иероглифов",
      "Gruppi di utilità e ambito di ricerca kanji"}},
    {{"Quillo settings", "Установки Quillo", "Impostazioni Quillo"},
     {"Settings of Quillo written input tool", "Установки инструмента рукописного ввода Quillo",
      "Impostazioni d'ingresso scritto per Quillo"}},
    {{"Fonts && Colors", "Шрифты и цвета", "Caratteri && Colori"},
     {"Customize fonts and colors", "Кастомизация шрифтов и цветов", "Personalizza caratteri e colori"}},
    {{"Fresh data", "Новые данные", "Dati recenti"},
     {"History of dictionary data updates", "История добавления новых словарных данных",
      "Cronologia degli aggiornamenti del dizionario"}},
    {{"Entry format", "Формат статьи", "Formato delle voci"},
     {"Kanji dictionary entry format", "Формат статьи иероглифического словаря",
      "Formato delle voci kanji del dizionario"}},
    {{"TT or bitmap", "Растр или вектор", "TT oppure bitmap"},
     {"Choose bitmap or true type font for kanji and kana",
      "Выбор растрового либо векторного шрифта для иероглифов и каны",
      "Scegli bitmap oppure vero tipo di carattere per kanji e kana"}},
    {{"Statistics", "Статистика", "Statistiche"},
     {"Statistics of the dictionary database", "Статистика словарной базы данных",
      "Statistiche del database del dizionario"}},
};

// Turns language 1, 2, 3 into column 0, 1, 2. Anything else would also give the English column, so
// the callers check the range first.
int slot(int language) { return language == 2 ? 1 : language == 3 ? 2 : 0; }

}  // namespace

OptionsSubPage OptionsSubPageFromSetting(int ot) {
    // The range check makes the cast valid and keeps the result usable as a kPages row. A saved 0,
    // 9 or -1 opens the general settings.
    if (ot >= 1 && ot <= 8) return static_cast<OptionsSubPage>(ot);
    return OptionsSubPage::General;
}

int OptionsSubPageSetting(OptionsSubPage page) { return static_cast<int>(page); }

QString OptionsPageButtonCaption(OptionsSubPage page, int language, int buttonWidth) {
    if (language < 1 || language > 3) return {};
    // A width of 145 gets the short caption, 146 the full one. The default of -1 skips the test.
    if (page == OptionsSubPage::UtilityGroups && language == 2 && buttonWidth >= 0 && buttonWidth < 146)
        return QStringLiteral("Употребимость");
    return QString::fromUtf8(kPages[static_cast<int>(page)].button[slot(language)]);
}

// `page` must be one of the nine enumerators, as it indexes kPages directly.
QString OptionsPageHeading(OptionsSubPage page, int language) {
    if (language < 1 || language > 3) return {};
    return QString::fromUtf8(kPages[static_cast<int>(page)].heading[slot(language)]);
}
