#pragma once
// What the kanji entry shows, as the entry-format page chooses it: thirteen
// boxes, the Mandarin readings and their script, packed as the 15-digit
// string of settings key EF.

#include <QString>

#include <array>

struct EntryFormatSettings {
    bool MinorKunsBox = true;             // 1
    bool MinorMeaningsBox = true;         // 2
    bool LatinNamesBox = true;            // 3
    bool ReduplicativeWordsBox = true;    // 4
    bool RareFormsBox = true;             // 5
    bool RefBox = true;                   // 6
    bool Ref1Box = true;                  // 7 (only with RefBox)
    bool Ref2Box = true;                  // 8 (only with RefBox)
    bool UsuallyBox = true;               // 9
    bool CompoundWordsBox = true;         // 10
    bool CompoundTranslationsBox = true;  // 11 (only with compound words)
    bool ShortenBox = true;               // 12: the axe digit
    bool InNamesBox = true;               // 13
    bool ChineseBox = true;               // 14: '3' shown, '2' not
    int ChineseComboBox = 2;              // 15: 0 pinyin, 1 Palladius, 2 both

    static QString DefaultString() { return QStringLiteral("111111111111132"); }

    // A digit other than '1' is an unticked box; digit 14 other than '2'
    // shows Mandarin readings. The script is read only in the Russian
    // interface (else 0), and is "both" when the string has no digit 15.
    static EntryFormatSettings FromString(const QString& s, bool russianInterface);
    // The script is written only for the Russian interface ('0' otherwise).
    QString ToString(bool russianInterface) const;

    // The thirteen boxes in digit order.
    std::array<bool*, 13> Boxes();
    std::array<bool, 13> BoxValues() const;

    // The references under RefBox follow it: ticked and available with it,
    // cleared without it.
    void ApplyRefBox();
    bool Ref1Available() const { return RefBox; }
    bool CompoundTranslationsAvailable() const { return CompoundWordsBox; }
    bool ShortenAvailable() const { return CompoundWordsBox && CompoundTranslationsBox; }

    // "Defaults" is useless while everything is ticked and (in the Russian
    // interface) both scripts are chosen.
    bool IsDefault(bool russianInterface) const;
    // The page's controls equal the stored string (Save and Cancel then off).
    bool SameAs(const QString& stored, bool russianInterface) const;

    friend bool operator==(const EntryFormatSettings&, const EntryFormatSettings&) = default;
};

// Digit 12 rewritten when the settings are written at close; digits 14 and
// 15 are kept as they are.
QString ChangeAxeBit(const QString& stored, bool newAxeMeaning);

// Captions of the page by interface language (1, 2, 3); index as in digit
// order for the boxes, then 13 Ref1BoxLabel, 14 Ref2BoxLabel, 15
// Ref3BoxLabel, 16 ChineseBox, 17 Save, 18 Cancel, 19 Default.
QString EntryFormatCaption(int index, int language);
constexpr int EntryFormatCaptionCount = 20;
// Items of the script drop-down (always Russian).
QString EntryFormatScriptItem(int index);
