/*
 * Prepares the texts that tiles and rows of the group editor show, without drawing anything. Word
 * tiles get a writing folded over two lines, word rows a reading in the chosen script, and kanji
 * rows a meaning with On and kun readings. The reading functions follow the current transcription
 * settings at each call, so texts must be built again after those change.
 */
#include "drills/GroupTileTexts.h"
#include "toolkit/EnglishStandIn.h"

#include "data/ProgramState.h"

#include "search/ResultCaptions.h"
#include "settings/GeneralSettings.h"
#include "settings/HintText.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Transcription.h"

namespace drills {

// Length is counted in UTF-16 units. Three units split as 2 + 1, four as 2 + 2, and five or more
// as 2 + 2 with "…"; one or two stay on the first line and leave the second empty.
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

// One hiragana character anywhere decides against it, while kanji are ignored. The long-vowel mark
// U+30FC lies outside both ranges, so it does not count as katakana by itself.
bool IsKatakanaWriting(const QString& writing) {
    bool katakana = false;
    for (const QChar c : writing) {
        const char16_t u = c.unicode();
        if (u >= 0x3041 && u <= 0x309F) return false;
        if (u >= 0x30A1 && u <= 0x30FA) katakana = true;
    }
    return katakana;
}

QString UnfoldedWordReading(const QString& reading, const QString& hyphens, bool katakanaWord,
                            const std::function<QString(const QString&)>& cut) {
    // KatakanaWord is program-wide state: the caller's value is kept here and put back on both
    // paths, before cut runs. A new early return must restore it too.
    const bool callerFlag = KatakanaWord;
    KatakanaWord = katakanaWord;
    const QString t = TranscribeReading(ShortReadingText(reading, hyphens), 0);
    const TranscriptionSettings& s = CurrentTranscriptionSettings;
    if (s.B_hiragana() || s.B_katakana()) {
        const QString k = ReadingsTextInKana(t);
        KatakanaWord = callerFlag;
        return cut ? cut(k) : k;
    }
    KatakanaWord = callerFlag;
    // Romaji and Cyrillic write a long vowel with its mark, never the stored colon.
    const QString r = cut ? cut(ApplyLongVowelMarks(t)) : ApplyLongVowelMarks(t);
    if (!s.NoSquareBrackets) return r;
    const QString more = QStringLiteral(" ...");
    // "taberu ..." becomes "[taberu] ...", the dots staying outside.
    if (r.endsWith(more)) return QLatin1Char('[') + r.left(r.size() - more.size()) + QStringLiteral("] ...");
    return QLatin1Char('[') + r + QLatin1Char(']');
}

KanjiRowTexts KanjiRowTextsOf(const QString& nick, const QString& utility, const QString& onyomi, const QString& kunText,
                              const HintChoices& choices) {
    // The grade is not written on the row: only the three text parts count.
    HintChoices c = choices;
    c.Grade = false;
    const KanjiHintParts p = ComposeKanjiHint(nick, utility, onyomi, kunText, c, 0, 0);
    KanjiRowTexts t;
    t.meaningItalic = c.Meaning && p.meaningItalic;
    QString meaning = p.meaning;
    // A trailing "@" marks the user's own name: it is removed, and the name skips both the
    // clean-up for hints and the English mark.
    const bool userName = meaning.endsWith(u'@');
    if (userName) meaning.chop(1);  // the user's own name
    else meaning = search::NickForHint(ConvertDoubledQuotes(meaning, false));
    t.meaning = c.Meaning ? CapitalizeFirstLetter(meaning) : QString();
    if (!userName) t.meaning = WithEnglishMark(t.meaning);
    // The placeholder is set after the English mark, so "---" never gets one. A meaning that was
    // not chosen stays empty, and so cannot turn into "Not edited" below.
    if (t.meaning.isEmpty() && c.Meaning) t.meaning = QStringLiteral("---");
    if (p.notEdited && t.meaning == QLatin1String("---"))
        t.meaning = Tr3(QStringLiteral("Не отредактирован"), QStringLiteral("Not edited"), QStringLiteral("Non modificato"));
    if (p.showOn) {
        if (p.on.kokuji) {
            // As the kanji hint writes it: 国字 when kana are the chosen script.
            const TranscriptionSettings& ts = CurrentTranscriptionSettings;
            t.on = ts.B_hiragana() || ts.B_katakana() ? QStringLiteral("国字") : CapitalizeFirstLetter(TranscribeReading(u"kokuji", 0));
            t.onKind = KanjiRowTexts::Kokuji;
        } else {
            // Readings are transcribed one at a time, so the separators between them are kept as
            // they are; separator i follows reading i.
            for (int i = 0; i < p.on.readings.size(); ++i) {
                t.on += UpperCaseCyr(ApplyLongVowelMarks(TranscribeReading(p.on.readings[i], 0)));
                if (i < p.on.separators.size()) t.on += p.on.separators[i] + QStringLiteral(" ");
            }
            if (p.on.more) t.on += QStringLiteral("...");
            if (p.on.pale) t.onKind = KanjiRowTexts::PaleOn;
        }
    }
    if (p.showKun) t.kun = ApplyLongVowelMarks(TranscribeReading(p.kun, 0));
    return t;
}

}  // namespace drills
