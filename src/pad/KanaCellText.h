#pragma once
// What the pad's kana cell shows for a recognised syllable or mark: its
// colour, the reading under the cell and the name label under the reading.
// Syllables come in the recogniser's notation: two characters, a leading
// "^" for katakana ("^ka"), and the marks' own codes ("qu", "yy", ...).

#include <QRgb>
#include <QString>

namespace pad {

struct KanaCellText {
    QString reading;       // as the transcription settings write it
    QString name;          // "(hiragana)", "(kanji iteration mark)" ...
    QRgb colour = 0xFF000000;
    // No kana picture exists for it: in picture mode the cell stays empty.
    bool noPicture = false;
};

// Russian names with the Russian interface, English ones with any other.
KanaCellText KanaCellTextFor(const QString& syllable, bool russian);

}  // namespace pad
