/*
 * Packs the transcription choices into a digit string and back, applies the two presets, and works
 * out which romanization standard the choices match. Packing, unpacking and the presets all go
 * through pairDigits, so the order of the fields there is the storage format of the first 13
 * digits. Verdict returns a number that TranscriptionVerdictText uses as a table row, so the two
 * must change together. The methods work on their own object and leave the shared
 * CurrentTranscriptionSettings alone.
 */
#include "settings/TranscriptionSettings.h"

// Starts with the member defaults, the same values that DefaultString() spells out.
TranscriptionSettings CurrentTranscriptionSettings;

int TranscriptionSettings::TranscriptionType() const
{
    switch (Script) {
    case TranscriptionScript::Romaji: return 1;
    case TranscriptionScript::Cyrillic: return 2;
    // OnByKatakana counts for hiragana only; under the other scripts it is kept but does not
    // change the type.
    case TranscriptionScript::Hiragana: return OnByKatakana ? 4 : 3;
    case TranscriptionScript::Katakana: return 5;
    }
    // Reached only when Script holds a value outside the enumeration, since each enumerator
    // returns above.
    return 1;
}

namespace {

// Digits 1-13 in their order in the packed string.
template <typename Settings>
auto pairDigits(Settings& s)
{
    // Gives pointers into s, so s must outlive the array. As a template it serves both the const
    // ToString and the callers that write. Moving an entry changes the meaning of strings already
    // saved.
    return std::array{&s.B_si, &s.B_sya, &s.B_tu, &s.B_zi, &s.B_zya, &s.B_du, &s.B_ti,
                      &s.B_tya, &s.B_hu, &s.B_nma, &s.B_ha, &s.B_wo, &s.B_desu};
}

}  // namespace

void TranscriptionSettings::ApplyHepburn()
{
    // All thirteen pairs go to their first button, including "m" before b, m, p, so with the
    // macron set below Verdict() gives 12 (traditional) and not 4 (revised).
    for (bool* b : pairDigits(*this))
        *b = false;
    LongVowel = LongVowelStyle::Macron;
    Script = TranscriptionScript::Romaji;
}

void TranscriptionSettings::ApplyKunrei()
{
    // The mirror image of ApplyHepburn: with every pair on its second button and the cap below,
    // Verdict() gives 8.
    for (bool* b : pairDigits(*this))
        *b = true;
    LongVowel = LongVowelStyle::Cap;
    Script = TranscriptionScript::Romaji;
}

TranscriptionSettings TranscriptionSettings::FromString(const QString& TranscriptionSettingsString)
{
    QString text = TranscriptionSettingsString;
    // The two added digits switch the hints on and choose Cyrillic for them, the same as the
    // member defaults.
    if (text.size() == 17)
        text += QStringLiteral("10");
    TranscriptionSettings s;
    // digitValue() is -1 for a character that is no digit, so letters are refused like digits that
    // are too large. The upper limit also keeps the enum casts below within their enumerators.
    auto digit = [&](int position, int maximum) -> int {  // 1-based; -1 when unusable
        if (position > text.size())
            return -1;
        const int d = text.at(position - 1).digitValue();
        return (d >= 0 && d <= maximum) ? d : -1;
    };
    // These pointers lead into s, so writing through them fills the result directly.
    const auto pairs = pairDigits(s);
    for (int k = 0; k < 13; ++k)
        if (const int d = digit(k + 1, 1); d >= 0)
            *pairs[size_t(k)] = d == 1;
    if (const int d = digit(14, 3); d >= 0)
        s.LongVowel = LongVowelStyle(d);
    if (const int d = digit(15, 3); d >= 0)
        s.Script = TranscriptionScript(d);
    if (const int d = digit(16, 1); d >= 0)
        s.OnByKatakana = d == 1;
    if (const int d = digit(17, 1); d >= 0)
        s.NoSquareBrackets = d == 1;
    if (const int d = digit(18, 1); d >= 0)
        s.TranscriptionHintCheckBox = d == 1;
    if (const int d = digit(19, 1); d >= 0)
        s.TranscriptionHintComboBox = d;
    return s;
}

QString TranscriptionSettings::ToString() const
{
    QString out;
    out.reserve(19);
    for (const bool* b : pairDigits(*this))
        out += *b ? u'1' : u'0';
    // The enumerators run from 0 to 3, so adding them to '0' gives exactly one character, for
    // example '3' for Ou. FromString relies on this fixed width.
    out += QChar(u'0' + int(LongVowel));
    out += QChar(u'0' + int(Script));
    out += OnByKatakana ? u'1' : u'0';
    out += NoSquareBrackets ? u'1' : u'0';
    out += TranscriptionHintCheckBox ? u'1' : u'0';
    // Any value other than 1 is written as 0, which keeps the string at 19 characters.
    out += TranscriptionHintComboBox == 1 ? u'1' : u'0';
    return out;
}

int TranscriptionSettings::Verdict() const
{
    int v = 0;
    // The core is the nine spelling pairs, which must all agree. The syllabic n, the particles,
    // "desu" and the long vowels are left out here and only grade the match below. A mixture of
    // both cores stays at 0.
    const bool hepburnCore = !B_si && !B_sya && !B_tu && !B_zi && !B_zya && !B_du && !B_ti && !B_tya && !B_hu;
    const bool kunreiCore = B_si && B_sya && B_tu && B_zi && B_zya && B_du && B_ti && B_tya && B_hu;
    if (hepburnCore) {
        v = 1;
        if (!B_ha && !B_wo && !B_desu) v = 3;
        // With the particles, "des" and the macron all in place, the syllabic n alone separates
        // traditional (12) from revised (4).
        if (v == 3 && B_macron()) v = !B_nma ? 12 : 4;
        // Five minor choices are counted, and four matches mean exactly one difference. With only
        // B_desu set the sum is 1+1+1+0+1 = 4, so v becomes 2; with B_nma set as well it is 3 and
        // v stays 1.
        if (v == 1 && int(!B_nma) + int(!B_ha) + int(!B_wo) + int(!B_desu) + int(B_macron()) == 4) v = 2;
    } else if (kunreiCore) {
        v = 5;
        if (B_nma && B_ha && B_wo && B_desu) v = 7;
        if (v == 7 && B_cap()) v = 8;
        // Here the syllabic n is one of the minor choices: "m" with all else as in Kunrei gives
        // 0+1+1+1+1 = 4, so 6. A wrong long vowel alone has already become 7 above.
        if (v == 5 && int(B_nma) + int(B_ha) + int(B_wo) + int(B_desu) + int(B_cap()) == 4) v = 6;
    }
    // Comes last because another script overrides whatever the romaji choices matched; those
    // choices keep their values underneath.
    if (B_cyrillic()) v = 9;
    else if (B_hiragana()) v = 10;
    else if (B_katakana()) v = 11;
    return v;
}

int TranscriptionSettings::HintMode(bool russianEdition) const
{
    if (!(B_hiragana() || B_katakana()) || !TranscriptionHintCheckBox) return 0;
    // Cyrillic hints need both the Russian edition and digit 0. In other editions the stored digit
    // is ignored and the hints are in romaji.
    return russianEdition && TranscriptionHintComboBox == 0 ? 1 : 2;
}

QString TranscriptionVerdictText(int verdict, int language)
{
    // Rows follow the numbers of Verdict(), which is why traditional Hepburn stands last as row
    // 12. Columns are English, Russian and Italian for languages 1, 2 and 3.
    static const char* texts[13][3] = {
        {"This configuration doesn't correspond to any romanization standard.",
         "Конфигурация не соответствует ни одному из существующих стандартов.",
         "Questa configurazione non corrisponde a nessuna classica romanizzazione."},
        {"This configuration corresponds to Hepburn romaji except for some minor settings.",
         "Конфигурация соответствует стандарту Хэпберна с незначительными изменениями.",
         "Questa configurazione corrisponde al sistema Hepburn romaji ad eccezione di alcune impostazioni minori."},
        {"This configuration corresponds to Hepburn romaji except for just one minor setting.",
         "Конфигурация соответствует стандарту Хэпберна с единственным отличием от него.",
         "Questa configurazione corrisponde al sistema Hepburn romaji ad eccezione di una sola impostazione "
         "secondaria."},
        {"This configuration corresponds to Hepburn romaji except for long vowel representation.",
         "Конфигурация соответствует стандарту Хэпберна, за вычетом отображения долготы гласных.",
         "Questa configurazione corrisponde al sistema Hepburn romaji ad eccezione della rappresentazione con "
         "vocale lunga."},
        {"This configuration corresponds to revised Hepburn romaji.",
         "Конфигурация соответствует пересмотренному стандарту Хэпберна.",
         "Questa configurazione corrisponde al sistema revisionato Hepburn romaji."},
        {"This configuration corresponds to Kunrei romaji except for some minor settings.",
         "Конфигурация соответствует стандарту Кунрэй с незначительными изменениями.",
         "Questa configurazione corrisponde al sistema Kunrei romaji ad eccezione di alcune impostazioni minori."},
        {"This configuration corresponds to Kunrei romaji except for just one minor setting.",
         "Конфигурация соответствует стандарту Кунрэй с единственным отличием от него.",
         "Questa configurazione corrisponde al sistema Kunrei romaji ad eccezione di una sola impostazione "
         "secondaria."},
        {"This configuration corresponds to Kunrei romaji except for long vowel representation.",
         "Конфигурация соответствует стандарту Кунрэй, за вычетом отображения долготы гласных.",
         "Questa configurazione corrisponde al sistema Kunrei romaji ad eccezione della rappresentazione con "
         "vocale lunga."},
        {"This configuration corresponds to Kunrei romaji.", "Конфигурация соответствует стандарту Кунрэй.",
         "Questa configurazione corrisponde al sistema Kunrei romaji."},
        {"The transcriptions will be in cyrillic letters.",
         "Выбрана система кириллической транскрипции Поливанова. Из ее установок можно менять только способ "
         "отображения долготы гласного.",
         "La trascrizione sarà in alfabeto crillico."},
        {"All transcriptions are written in hiragana.", "Все транскрипции выполняются хираганой.",
         "Tutte le trascrizione sono scritte in hiragana."},
        {"All transcriptions are written in katakana\n(except for suffixes and auxiliary words).",
         "Все транскрипции выполняются катаканой\n(кроме суффиксов и служебных слов).",
         "Tutte le trascrizioni sono scritte in katakana\n(ad eccezzione dei suffissi e delle parole ausiliarie)."},
        {"This configuration corresponds to traditional Hepburn romaji.",
         "Конфигурация соответствует классическому стандарту Хэпберна.",
         "Questa configurazione corrisponde al sistema tradizionale Hepburn romaji."},
    };
    // Checked before the table is indexed, since language 0 would read column -1.
    if (verdict < 0 || verdict > 12 || language < 1 || language > 3) return {};
    return QString::fromUtf8(texts[verdict][language - 1]);
}
