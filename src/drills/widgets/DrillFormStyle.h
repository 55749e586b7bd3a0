#pragma once
// The colours and faces the drill frame's files share: the flashcard
// colours, the plates' sheet and the faces of the card's data.

#include "entry/EntryPainter.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace drillform {

// The flashcard colours of the display settings; a colour never set (a
// frame made before the settings are read) takes its default.
inline QRgb drillColor(int index) {
    const QRgb c = DisplayFontsAndColors.Colors[size_t(index)];
    return qAlpha(c) ? c : DisplayColorDefault(index);
}

constexpr QRgb HintedOptionColor = 0xFFF0F0F0;

// A plate's fill, and its text in the colour of what it shows, by the
// plate's "tone" property: On readings (and hiragana), kun readings (and
// katakana), meanings, characters in the kanji font's colour, filler notes.
inline QString colorSheet(QRgb fill) {
    const auto name = [](QRgb c) { return QColor::fromRgba(c).name(); };
    const QRgb kanji = qAlpha(FlashcardKanjiFont.Color) ? FlashcardKanjiFont.Color : 0xFF000000;
    return QStringLiteral("QPushButton { background: %1; border: 1px solid #A0A0A0; border-radius: 3px; padding: 4px; }"
                          " QPushButton[tone=\"on\"] { color: %2; } QPushButton[tone=\"kun\"] { color: %3; }"
                          " QPushButton[tone=\"meaning\"] { color: %4; } QPushButton[tone=\"kanji\"] { color: %5; }"
                          " QPushButton[tone=\"filler\"] { color: #808080; }"
                          // Readings and meanings keep their descenders on a low plate.
                          " QPushButton[tight=\"true\"] { padding: 0px 4px; }")
        .arg(name(fill), name(drillColor(dcFlashcardOnColor)), name(drillColor(dcFlashcardKunColor)),
             name(drillColor(dcFlashcardMeaningColor)), name(kanji));
}

inline bool readingsInKana() { return CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana(); }

inline QFont displayFont(int index, int pixelSize, bool regular) {
    QFont f = EntryHeaderFont(index).Font;
    if (regular) {
        f.setBold(false);
        f.setItalic(false);
    }
    f.setPixelSize(std::max(6, pixelSize));
    // The answer marks and dashes come from a plain face: the system's own
    // fallback may pick a brush face whose symbols are blank.
    QStringList families = f.families();
    if (families.isEmpty()) families << f.family();
    if (!families.contains(QStringLiteral("DejaVu Sans"))) families << QStringLiteral("DejaVu Sans");
    f.setFamilies(families);
    return f;
}

}  // namespace drillform
