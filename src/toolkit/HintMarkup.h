#pragma once
// The small markup of the program's floating hints and where a hint goes.
//   "<k>"  the keyboard shortcut follows, on a new line, in the key colour
//   "<br>" a new line
//   "<i>", "</i>" italics on and off
// Any other tag is skipped and the line goes on. A "<" that is the last
// character is text, so "Less<k><" shows the key "<".

#include <QPoint>
#include <QString>

#include <vector>

namespace hints {

struct HintPiece {
    QString text;
    bool italic = false;
    bool key = false;       // in the key colour (brown)
    bool newLine = false;   // starts a new line
};

std::vector<HintPiece> ParseHintMarkup(const QString& s);

// True when `s` holds no tags but the hint markup's (and "<b>", "</b>",
// which are skipped) and no character entities: such a text is drawn by
// the floating hint as it is; other rich text is drawn as its plain text.
bool IsHintMarkup(const QString& s);

// Top-left of a hint w x h asked for at (x, y) in a window fw x fh: moved
// left to end 20 before the right edge, lifted to end 40 above the bottom;
// a text hint lifted so is also put to the left of the point (x - w - 4,
// at least 1).
QPoint PlaceHint(int x, int y, int w, int h, int fw, int fh, bool textHint);

// The meaning lines of a word's hint: the name type of a ">NN" code in
// italics; a text behind "|" in italics, split at a middle blank when long;
// other texts as they are, capitalised.
struct WordHintMeaning {
    QString first, second;
    bool italic = false;
};
WordHintMeaning WordHintMeaningLines(const QString& wordMeaning);

// The text of the hint over a stored reading: its separators made readable,
// "*" parts bracketed, then transcribed (Cyrillic when `cyrillic`). A
// trailing "/" asks for the whole in brackets; a leading "^" reads the
// reading as katakana. Empty for an empty reading.
QString TranscriptionHintText(QString reading, bool cyrillic);

// The hint of a speaker icon while readings are shown in kana: each run of
// Latin letters (with "-", ":" and blanks) in kana, brackets, commas and
// semicolons kept, "/" as "、"; a trailing "/" asks for brackets around the
// whole; a leading "^" asks for katakana. Empty for an empty reading.
QString SpeakerKanaHintText(QString reading, bool katakana);

}  // namespace hints
