#include "toolkit/RadicalNameText.h"

#include "toolkit/Transcription.h"

#include <QStringList>

QString RadicalJapaneseNameShown(const QString& notation, const TranscriptionSettings& t) {
    const bool kana = t.B_hiragana() || t.B_katakana();
    QStringList shown;
    for (const QString& part : notation.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty()) continue;
        shown << (kana ? ReadingToKanaText(name, t.B_katakana()) : ApplyLongVowelMarks(TranscribeReading(name, 1, t), t));
    }
    return shown.join(kana ? QStringLiteral("、") : QStringLiteral(", "));
}

QString RadicalJapaneseNameShown(const QString& notation) {
    return RadicalJapaneseNameShown(notation, CurrentTranscriptionSettings);
}
