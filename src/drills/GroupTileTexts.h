#pragma once
// What a word tile of the group editor writes: the writing broken over two
// short lines in the folded format, and the reading of an unfolded row in the
// user's transcription.

#include "settings/GeneralSettings.h"

#include <QString>

#include <functional>

namespace drills {

// A word's writing on a folded tile: up to four characters over two lines
// (2 + 1 or 2 + 2, "…" after a longer one), and the share of the tile's
// font size it is written in.
struct FoldedWordTile {
    QString line1, line2;
    double sizeFactor = 0.65;
};
FoldedWordTile FoldWordForTile(const QString& writing);

// The reading of an unfolded word row from its stored reading and hyphens, as
// the transcription settings write it: kana when hiragana or katakana is
// chosen, else romaji or Cyrillic, put in square brackets when the
// "without square brackets" option is on (" ..." of more variants stays
// outside them). A katakana word's kana are katakana whatever kana script is
// chosen, its long vowels the long-vowel mark. `cut` shortens the text before
// the brackets go on, so a cut reading keeps its closing bracket.
// A word written in katakana: its writing (made from the stored kana) has
// katakana and no hiragana. Group items keep the writing, not the kana.
bool IsKatakanaWriting(const QString& writing);

QString UnfoldedWordReading(const QString& reading, const QString& hyphens, bool katakanaWord,
                            const std::function<QString(const QString&)>& cut = {});

// What an unfolded kanji row writes after its glyph, as the kanji hint shows
// them: the meaning (capitalised; "---" when empty; italic for the user's own
// name or an unedited kanji), the On readings in capitals, the first kun
// reading; the readings in the user's transcription. The hint's part choices
// decide which of the three are written (a part left out stays empty).
struct KanjiRowTexts {
    QString meaning, on, kun;
    bool meaningItalic = false;
    // Which colour the On text takes, as in the kanji's hint: the kokuji
    // note's, a pale reading's, or the On readings'.
    enum OnKind { OnReadings, PaleOn, Kokuji } onKind = OnReadings;
};
KanjiRowTexts KanjiRowTextsOf(const QString& nick, const QString& utility, const QString& onyomi, const QString& kunText,
                              const HintChoices& choices = HintChoices{});

}  // namespace drills
