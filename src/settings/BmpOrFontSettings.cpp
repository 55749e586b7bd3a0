/*
 * Turns the ten per-context glyph choices into a ten-digit string and back, names the contexts in
 * three languages, and steps through a fixed series of sample hiragana. A context's index is its
 * position in the string, in the array and in the name table, so all three must keep one order.
 */
#include "settings/BmpOrFontSettings.h"

BmpOrFontSettings BmpOrFontSettings::FromString(const QString& s) {
    BmpOrFontSettings b;
    for (int i = 0; i < BmpOrFontContextCount; ++i) {
        const QChar c = i < s.size() ? s[i] : QChar(u'0');
        // The digit is kept as it stands, not reduced to 5 or 0: "57" reads as 5, 7 and eight
        // zeros, and is written back as 5700000000.
        b.BoF[size_t(i)] = c >= u'0' && c <= u'9' ? c.unicode() - u'0' : BmpOrFontTrueType;
    }
    return b;
}

QString BmpOrFontSettings::ToString() const {
    QString s;
    // A value outside 0..9 becomes 0, so each context still takes exactly one character and the
    // later positions do not shift.
    for (int v : BoF) s += QChar(u'0' + (v >= 0 && v <= 9 ? v : 0));
    return s;
}

QString BmpOrFontContextName(int context, int language) {
    static const char* names[BmpOrFontContextCount][3] = {
        {"Large kanji images in the entry", "Крупные иероглифы в статье",
         "Grandi immagini di kanji nella voce dizionario"},
        {"Small kanji && kana in the entry", "Мелкие иероглифы и кана в статье",
         "Piccoli kanji && kana nella voce dizionario"},
        {"Search results", "Результаты поиска", "Risultati di ricerca"},
        {"Unfolded list", "Развернутый список", "Lista visualizzata"},
        {"Compound search", "Поиск слов-сочетаний", "Ricerca composta"},
        {"Phonetic dictionary", "Фонетический словарь", "Dizionario fonetico"},
        {"Phonetic dictionary (links)", "Фонетический словарь (ссылки)", "Dizionario fonetico (links)"},
        {"Info about a radical (examples of kanji)", "Справка о радикале (примеры иероглифов)",
         "Informazioni su di un radicale (ad esempio di un kanji)"},
        {"Flashcard groups", "Учебные группы", "Gruppi di flashcard"},
        {"Kana transcriptions", "Транскрипции каной", "Trascrizioni dei Kana"},
    };
    if (context < 0 || context >= BmpOrFontContextCount) return {};
    // Language 2 takes the Russian column, 3 the Italian one, and any other value the English one.
    const int slot = language == 2 ? 1 : language == 3 ? 2 : 0;
    return QString::fromUtf8(names[context][slot]);
}

char32_t NextSampleKana(char32_t k) {
    if (k < 0x3042 || k >= 0x3093) return 0x3042;
    switch (k) {
    case 0x3042:
    case 0x3044:
    case 0x3046:
    case 0x3048: return k + 2;   // past the small vowel
    case 0x3062: return 0x3064;  // past the small っ
    case 0x3082:
    case 0x3084:
    case 0x3086: return k + 2;   // past the small ゃ ゅ ょ
    case 0x308D: return 0x308F;  // past the small ゎ
    case 0x308F: return 0x3092;  // past ゐ and ゑ
    default: return k + 1;
    }
}

char32_t PreviousSampleKana(char32_t k) {
    if (k <= 0x3042 || k > 0x3093) return 0x3093;
    // The series is short: the one whose next is k.
    for (char32_t p = 0x3042; p < 0x3093;) {
        // Each step moves forward, so the walk ends. For 0x3044 the first step already matches and
        // gives 0x3042; a small kana such as 0x3043 is stepped over and ends at 0x3093.
        const char32_t n = NextSampleKana(p);
        if (n == k) return p;
        p = n;
    }
    return 0x3093;
}
