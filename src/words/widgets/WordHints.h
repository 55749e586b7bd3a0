#pragma once
// What the pointer over a drawn word entry shows: the kanji hint on a kanji
// of the written word, the transcription of a reading hint, the reading of
// the word on its speaker icon (when the transcription is shown only
// there), the commonness of a utility mark. The results and the word card
// share it; the hints themselves are the main window's, which sets the hooks.

#include "words/WordPage.h"

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

namespace words {

struct WordHintHooks {
    std::function<void(int kanji, QPoint global)> ShowKanjiHint;
    // reading: a stored reading; left, right: the span it is centred under
    // (global), the hint going below their y.
    std::function<void(const QString& reading, QPoint left, QPoint right, bool onSpeaker)> ShowTranscriptionHint;
    std::function<void(const QString& text, QPoint global)> ShowCommonHint;
    std::function<void()> HideHint;
};

// The reading a speaker icon's hint shows: the word's pronunciation text
// without the "spoken as read" mark, its Cyrillic "i" marks resolved for
// the chosen script and their code dropped, closed with "/" (square brackets)
// unless kana without brackets are the chosen transcription.
QString SpeakerHintReading(const QString& hepburn);

// Shows the hint for what h hit and hides it over nothing. `entry` is the
// entry of the reading hint or speaker icon hit (may be null otherwise),
// drawn on `surface` with its top-left at `origin`; `pointer` is the
// pointer in surface coordinates. The kanji hint goes kanjiHintBelow under
// the pointer (-1: a line of the kanji font and 2 more). Returns the cursor
// the pointer takes.
Qt::CursorShape ShowWordHint(const WordHintHooks& hooks, const HitResult& h, const EntryLayout* entry,
                             const QWidget* surface, QPointF origin, QPointF pointer, const WordFonts& fonts,
                             bool transcriptionOnSpeaker, double kanjiHintBelow = -1);

}  // namespace words
