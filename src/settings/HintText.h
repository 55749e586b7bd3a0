#pragma once
// What the floating kanji hint shows, before transcription: which parts the
// hint choices (key KH) ask for, the On readings read from the stored
// column (pale ones marked), the first kun reading, and the text size
// (base size plus key HI). The main window transcribes and draws them.

#include "settings/GeneralSettings.h"

#include <QString>
#include <QStringList>

struct OnReadingsForHint {
    QStringList readings;   // as stored, not transcribed
    QString separators;     // the separator after each reading but the last (',' or ';')
    bool pale = false;      // the only reading shown is a pale one
    bool more = false;      // readings were left out ("...")
    bool kokuji = false;    // the column is "-": a kanji made in Japan
};

// Readings stand between two "*"; a reading followed by a second "*" is
// pale. The list stops before a pale reading (unless it is the first) and
// before an empty one.
OnReadingsForHint OnReadingsOf(const QString& onyomi);

// The kun text up to its first "," or " /".
QString FirstKunReading(const QString& kunText);

struct KanjiHintParts {
    QString grade;          // the Utility text (groups below 11) or the group number for GradeCaption
    int utility = 0;
    bool gradeAsCaption = false;
    QString meaning;        // the nick as stored (quotes not converted)
    bool meaningItalic = false;
    bool notEdited = false; // utility 60 and above: no readings, "Not edited" for an empty meaning
    OnReadingsForHint on;
    bool showOn = false;
    QString kun;
    bool showKun = false;
    int pointSize = 0;
};

// Nothing to show (all four kanji parts off) gives an empty meaning and
// every show flag false; `baseSize` + `increment` is the meaning's size.
KanjiHintParts ComposeKanjiHint(const QString& nick, const QString& utility, const QString& onyomi,
                                const QString& kunText, const HintChoices& choices, int baseSize, int increment);

// The radical hint from the body of the radical's information string, the
// part after its glyph number (RadInfoBody: its name from the start up to
// "!", a digit, "@" or "\", the Russian name
// after "\" when asked for; the Japanese name after the first "@" up to
// "!", a digit, "@" or "_", with the digit of a "_n" after it) and the
// hint choices (key RH).
struct RadicalHintParts {
    QString name;        // empty without the name option
    bool unnamed = false;
    QString japanese;    // not transcribed; empty without the option
    int japaneseYi = 0;  // n of a "_n" after the Japanese name, 0 when none
    QString strokes;     // empty without the option
    int pointSize = 0;
};
RadicalHintParts ComposeRadicalHint(const QString& body, int strokes, const HintChoices& choices, bool russianName,
                                    int baseSize, int increment);
