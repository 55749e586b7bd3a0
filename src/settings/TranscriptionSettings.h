#pragma once
// The transcription settings as a plain value: the choices of the
// transcription page, one digit each, packed as the 19-digit string of
// settings key TR. The page writes CurrentTranscriptionSettings whenever the
// user changes a button; the reading converters read it at each call.

#include <QString>

#include <array>

enum class TranscriptionScript { Romaji = 0, Cyrillic = 1, Hiragana = 2, Katakana = 3 };
enum class LongVowelStyle { Macron = 0, Cap = 1, Semicolon = 2, Ou = 3 };

struct TranscriptionSettings {
    // Digits 1-13: false selects the first button of the pair (Hepburn
    // forms), true the second (Kunrei forms and the alternatives).
    bool B_si = false;    // "shi" / "si"
    bool B_sya = false;   // "sha" / "sya"
    bool B_tu = false;    // "tsu" / "tu"
    bool B_zi = false;    // "ji" / "zi"
    bool B_zya = false;   // "ja" / "zya"
    bool B_du = false;    // づ ぢ as "zu" "ji" / "du" "di"
    bool B_ti = false;    // "chi" / "ti"
    bool B_tya = false;   // "cha" / "tya"
    bool B_hu = false;    // "f" / "h"
    bool B_nma = false;   // syllabic n before b, m, p as "m" / "n"
    bool B_ha = false;    // particle "-wa" / "-ha"
    bool B_wo = false;    // particle "-o" / "-wo"
    bool B_desu = false;  // "des" / "desu"
    LongVowelStyle LongVowel = LongVowelStyle::Macron;  // digit 14
    TranscriptionScript Script = TranscriptionScript::Romaji;  // digit 15
    bool OnByKatakana = false;                // 16: On readings of single kanji in katakana
    bool NoSquareBrackets = true;             // 17
    bool TranscriptionHintCheckBox = true;    // 18: popup hints with the transcription
    int TranscriptionHintComboBox = 0;        // 19: 1 romaji, 0 Cyrillic

    // The first button of each pair, by the page's names.
    bool B_shi() const { return !B_si; }
    bool B_sha() const { return !B_sya; }
    bool B_tsu() const { return !B_tu; }
    bool B_ji() const { return !B_zi; }
    bool B_ja() const { return !B_zya; }
    bool B_zu() const { return !B_du; }
    bool B_chi() const { return !B_ti; }
    bool B_cha() const { return !B_tya; }
    bool B_fu() const { return !B_hu; }
    bool B_mma() const { return !B_nma; }
    bool B_wa() const { return !B_ha; }
    bool B_o() const { return !B_wo; }
    bool B_des() const { return !B_desu; }
    bool B_macron() const { return LongVowel == LongVowelStyle::Macron; }
    bool B_cap() const { return LongVowel == LongVowelStyle::Cap; }
    bool B_semicolon() const { return LongVowel == LongVowelStyle::Semicolon; }
    bool B_ou() const { return LongVowel == LongVowelStyle::Ou; }
    bool B_romaji() const { return Script == TranscriptionScript::Romaji; }
    bool B_cyrillic() const { return Script == TranscriptionScript::Cyrillic; }
    bool B_hiragana() const { return Script == TranscriptionScript::Hiragana; }
    bool B_katakana() const { return Script == TranscriptionScript::Katakana; }

    // 1 romaji, 2 Cyrillic, 3 hiragana, 4 hiragana with On readings in
    // katakana, 5 katakana.
    int TranscriptionType() const;

    // What the page's "Hepburn romaji settings" and "Kunrei romaji settings"
    // buttons select; the other choices are kept.
    void ApplyHepburn();
    void ApplyKunrei();

    // The packed form of settings key TR. Reading is lenient: a value of
    // exactly 17 digits gets "10" appended, a missing or impossible digit
    // keeps its default.
    static TranscriptionSettings FromString(const QString& TranscriptionSettingsString);
    QString ToString() const;

    static QString DefaultString() { return QStringLiteral("0000000000000000110"); }

    // Which romanisation standard the choices match, as the page reports it:
    // 0 none; 1-4 Hepburn (some, one, long-vowel differences; revised); 5-8
    // Kunrei likewise (8 Kunrei); 9 Cyrillic; 10 hiragana; 11 katakana; 12
    // traditional Hepburn.
    int Verdict() const;

    // The popup hint script of the kana systems: 0 no hints, 1 Cyrillic
    // (Russian edition, "in cyrillic" chosen), 2 romaji.
    int HintMode(bool russianEdition) const;

    friend bool operator==(const TranscriptionSettings&, const TranscriptionSettings&) = default;
};

extern TranscriptionSettings CurrentTranscriptionSettings;

// The verdict's text in the interface language (1, 2, 3); empty otherwise.
QString TranscriptionVerdictText(int verdict, int language);

