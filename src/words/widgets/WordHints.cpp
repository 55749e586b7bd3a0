#include "words/widgets/WordHints.h"

#include "settings/TranscriptionSettings.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/TextHelpers.h"

#include <QWidget>

#include <cmath>

namespace words {

namespace {
double kanjiLine(const WordFonts& f) { return f.metrics[WordFonts::Kanji] ? f.fm(WordFonts::Kanji).height() : 24; }
}  // namespace

QString SpeakerHintReading(const QString& hepburn) {
    QString r = hepburn;
    if (r.endsWith(QLatin1Char('$'))) r.chop(2);
    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    // The position code after the reading ("*Q1") tells which "i" is a
    // Cyrillic "и" or "й"; it is no part of what the hint says.
    r = ApplyCyrillicIMarks(r, t.B_cyrillic());
    // In square brackets (the hint's closing "/"), unless kana without brackets are chosen.
    if (!r.isEmpty() && !((t.B_hiragana() || t.B_katakana()) && t.NoSquareBrackets) && !r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r;
}

Qt::CursorShape ShowWordHint(const WordHintHooks& hooks, const HitResult& h, const EntryLayout* entry,
                             const QWidget* surface, QPointF origin, QPointF pointer, const WordFonts& fonts,
                             bool transcriptionOnSpeaker, double kanjiHintBelow) {
    auto global = [surface](QPointF p) { return surface->mapToGlobal(QPoint(int(std::lround(p.x())), int(std::lround(p.y())))); };
    auto hide = [&hooks] {
        if (hooks.HideHint) hooks.HideHint();
    };
    if (h.kanji > 0) {
        // Below the written word, a little left of the pointer.
        const double below = kanjiHintBelow >= 0 ? kanjiHintBelow : kanjiLine(fonts) + 2;
        if (hooks.ShowKanjiHint) hooks.ShowKanjiHint(h.kanji, global(QPointF(pointer.x() - 2, pointer.y() + below)));
        return Qt::PointingHandCursor;
    }
    if (h.reference != 0) {
        hide();
        return Qt::PointingHandCursor;
    }
    if (h.hint >= 0 && entry && h.hint < entry->hints.size()) {
        const HintArea& a = entry->hints[h.hint];
        if (hooks.ShowTranscriptionHint)
            hooks.ShowTranscriptionHint(a.tr, global(origin + QPointF(a.x1, a.y2)), global(origin + QPointF(a.x2, a.y2)),
                                        false);
        return Qt::ArrowCursor;
    }
    if (h.speakerEntry >= 0) {
        // The icon tells the reading only when the transcription is shown nowhere else.
        if (transcriptionOnSpeaker && entry && hooks.ShowTranscriptionHint) {
            const HintArea* icon = nullptr;
            for (const HintArea& a : entry->hints)
                if (a.speaker) icon = &a;
            if (icon) {
                const double x = icon->x2 + 5;
                hooks.ShowTranscriptionHint(SpeakerHintReading(entry->hepburn), global(origin + QPointF(x, icon->y2)),
                                            global(origin + QPointF(x + entry->SpeakerIconSize, icon->y2)), true);
            }
        }
        return Qt::PointingHandCursor;
    }
    if (h.utility >= 0) {
        const QString text = CommonWordHint(h.utility);
        if (text.isEmpty()) hide();
        else if (hooks.ShowCommonHint) hooks.ShowCommonHint(text, global(QPointF(pointer.x(), pointer.y() + kanjiLine(fonts) + 10)));
        return Qt::ArrowCursor;
    }
    hide();
    return Qt::ArrowCursor;
}

}  // namespace words
