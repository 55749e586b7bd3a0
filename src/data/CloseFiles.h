#pragma once
// The small files written at close: the drill's kana marks and the user's
// own names for kanji and radicals. Both are written through a temporary
// file renamed over the old one; a file with nothing to say is removed.

#include "data/SmallTextFile.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>

struct TNewKanNames {
    int Code = 0;
    QString Eng;
};
struct TNewRadNames {
    int Code = 0;
    QString Eng;
    QString Jap;
};

extern QVector<TNewKanNames> NewKanNames;
extern QVector<TNewRadNames> NewRadNames;
extern bool NamesCustomized;

constexpr int KanaMarkCount = 140;
using KanaMarks = std::array<int, KanaMarkCount>;

QString KanaMarksPath(const QString& dataDirectory);
QString NewNamesPath(const QString& dataDirectory);

// One line of 140 digits; removed when every mark is 0. False when writing failed.
bool WriteKanaMarks(const QString& path, const KanaMarks& marks, QString* reason = nullptr);
// Marks of a file; a missing or bad file gives no marks (all 0), a bad
// digit gives 0 for that mark. damaged: set when the file is there but not
// all of it is in the written form (too big, unreadable, not text, a
// character other than a mark digit, more than one line of marks).
KanaMarks ReadKanaMarks(const QString& path, bool* damaged = nullptr);

// Writes NewKanNames / NewRadNames (entries with empty names left out);
// removes the file when none is left. The title follows the interface language.
bool WriteNewNames(const QString& path, int interfaceLanguage, QString* reason = nullptr);
// Reads the file into NewKanNames / NewRadNames. Lines that are not in the
// written form (no number, a kanji number outside 1..maxKanji, no blank) are
// skipped. markKanji is called for each named kanji (the entry marks it).
// A file above NewNamesMaxBytes is not read (TooBig); nothing is named then.
// Damaged: the file was read, but some of it is not in the written form (not
// UTF-8 text, no section, a line skipped, text after END); what could be read is used.
SmallFileStatus ReadCustomizedNames(const QString& path, int maxKanji = 13108,
                         const std::function<void(int kanji)>& markKanji = {});
// Index of the last entry for radical code r, or -1.
int FindCustomizedRadical(int r);
