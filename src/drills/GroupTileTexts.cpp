#include "drills/GroupTileTexts.h"

#include "settings/TranscriptionSettings.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Transcription.h"

namespace drills {

FoldedWordTile FoldWordForTile(const QString& writing) {
    FoldedWordTile t;
    const qsizetype l = writing.size();
    t.sizeFactor = l <= 1 ? 0.65 : l <= 4 ? 0.55 : 0.45;
    if (l >= 3) {
        t.line1 = writing.left(2);
        t.line2 = writing.mid(2, l == 3 ? 1 : 2) + (l > 4 ? QStringLiteral("…") : QString());
    } else {
        t.line1 = writing;
    }
    return t;
}

QString UnfoldedWordReading(const QString& reading, const QString& hyphens) {
    const QString r = TranscribeReading(ShortReadingText(reading, hyphens), 0);
    const TranscriptionSettings& s = CurrentTranscriptionSettings;
    if (s.B_hiragana() || s.B_katakana()) return ReadingsTextInKana(r);
    if (!s.NoSquareBrackets) return r;
    const QString more = QStringLiteral(" ...");
    if (r.endsWith(more)) return QLatin1Char('[') + r.left(r.size() - more.size()) + QStringLiteral("] ...");
    return QLatin1Char('[') + r + QLatin1Char(']');
}

}  // namespace drills
