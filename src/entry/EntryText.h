#pragma once
// Small headless pieces of the entry: the basic meaning and On readings as
// plain text and as header items, the Mandarin reading, the Dicts and Bushu
// columns, the stroke word, and the notice of a kanji not yet edited.

#include "settings/EntryFormatSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// Live options of the option pages the entry reads (entry format, display
// choices). The options page writes them as the user changes its boxes, and
// the main window from the settings file at start.
struct EntryOptions {
    bool CompoundWordsBox = true;
    bool CompoundTranslationsBox = true;
    bool LatinNamesBox = false;
    bool InNamesBox = true;
    bool MinorKunsBox = false;
    bool MinorMeaningsBox = false;
    bool ReduplicativeWordsBox = false;
    bool UsuallyBox = true;
    bool RefBox = true;
    bool Ref1Box = true;       // less common usage references
    bool Ref2Box = true;       // teaching references
    bool RareFormsBox = true;  // links to variant forms
    bool ShortenBox = false;
    bool ChineseBox = true;
    int ChineseComboBox = 0;  // 0 Pinyin, 1 Cyrillic, 2 both
    bool UtilityMarksInEntry = true;
    bool SpeakerInEntry = false;
    bool TranscriptionOnSpeaker = false;
    bool ConciseFormatIsSet = false;
};
extern EntryOptions CurrentEntryOptions;

// The entry-format page's choices into the entry's options.
void ApplyEntryFormat(EntryOptions& options, const EntryFormatSettings& format);

// " stroke"/" strokes", or the Russian forms with Russian data.
QString StrokeWord(int strokes, bool russianData);

// The basic meaning as plain text: variants in the data language's quotes,
// "_" dropped, the stress suffix "*!n*" as U+0301. userName replaces a nick
// that ends in "@" when it is not empty.
QString PTNick(const QString& storedNick, const QString& userName = QString());
// The On readings (already transcribed) as plain text.
QString PTOnyomi(const QString& pto);

// One item of the header's On readings.
struct OnItem {
    QString Text;
    bool Punctuation = false;
    bool Pale = false;     // a less common reading (after "**")
    QString PlainText;     // what the plain-text copy gets for it
    QString Reading;       // a reading as stored (the transcription hint reads it)
};
struct OnReadings {
    bool Kokuji = false;   // a leading "-": a character made in Japan
    QList<OnItem> Items;
};
// Parses the stored On field. The readings are transcribed (and written in
// capitals) by the transcription settings; kana when `kana` is set.
OnReadings ParseOnReadings(const QString& onyomi, bool kana);

// Parts of the basic meaning for the header's framed labels.
struct NickPart {
    QString Text;
    bool SameLineAsNext = false;
};
struct NickParts {
    QList<NickPart> Parts;
    bool UserNamed = false;
};
NickParts SplitNick(const QString& storedNick, const QString& userName = QString());

// The Mandarin reading in Latin letters with tone marks; syllables joined
// by ", ".
struct PinyinForms {
    QString Latin;
    QString Cyrillic;  // Palladius transcription
    bool Plural = false;
};
PinyinForms PinyinReading(const QString& pinyin);

// The value of one key of column Dicts; empty when absent.
QString NumberFromDict(const QString& dicts, QChar key);
// The one or two classical radical keys of column Bushu.
QStringList BushuKeys(const QString& bushu, bool masterDatabase);

// The framed notice of a kanji not yet edited, in the interface language.
struct NotEditedNotice {
    QString Notice;
    QString Source;
    QString Jis0212;  // empty: hidden
    QString Jis0213;  // empty: hidden
};
NotEditedNotice NotEditedTexts(const QString& utility);
// Headings of the provisional lists (by the data language).
QString ProvisionalMeaningsHeading();
QString ProvisionalKunsHeading();
QString ProvisionalOnHeading();

// A provisional meaning split into runs: "#" and parentheses switch italics,
// "$*?@^" with their digits are dropped, the first letter is a capital.
struct TextRun {
    QString Text;
    bool Italic = false;
};
QList<TextRun> ProvisionalRuns(const QString& text);
