#pragma once
// A tilde reading: a word in which "~" stands for the headword ("~suru",
// "~(suru)", "~ni (~suru)"), as the word list and the kanji entry draw it.
// The reading is cut into runs and brackets; the runs are written in the
// chosen script (Latin, Cyrillic, or kana, the tilde kept) and the brackets
// stand apart, drawn without bold. "~(" reads "(-": the headword with its
// optional part in brackets.

#include "settings/TranscriptionSettings.h"

#include <QList>
#include <QString>

struct TildePiece {
    QString text;          // as shown, in the chosen script
    bool bracket = false;  // "(", ")", "[" or "]", drawn apart without bold
    // Pixels the pen moves before drawing the piece and after it (negative:
    // back): an opening bracket stands a pixel right of the text before it,
    // a closing one a little apart, and the reading ends a pixel after its text.
    int gapBefore = 0;
    int gapAfter = 0;
};

struct TildeReading {
    QList<TildePiece> pieces;
    bool kana = false;  // written in kana: the kana tilde font
    QString plain;      // for the plain-text copy, with a blank after it
    QString hint;       // the notation a transcription hint shows over it
};

// The first word of `text` (up to its first blank) as a tilde reading;
// `rest` gets the text after that word and the blanks that follow it.
// Kana are hiragana with either kana script chosen (katakana only when
// asked for).
TildeReading TakeTildeReading(const QString& text, const TranscriptionSettings& settings, QString* rest = nullptr,
                              bool katakana = false);
