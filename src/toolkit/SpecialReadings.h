#pragma once
// Fixed lists that tune what general rules get wrong: which typed readings are
// On or Kun readings (the radical table's On/Kun toggles), which kanji and
// readings get no speaker icon, and how small tsu is folded when typed kana
// are compared. Readings are in the notation, lower case, ":" for a long
// vowel; every list holds Hepburn, Kunrei and Cyrillic forms. All tests are
// exact, case-sensitive comparisons of the whole text unless said otherwise.

#include <QString>
#include <QStringView>

bool IsSpecialOnReading(QStringView Reading);
bool IsSpecialKunEnding(QStringView Reading);
// IsSpecialOnReading, or one of mei, mai, man, sei, ka, u, so: (and Cyrillic).
bool IsSpecialReadingOrMei(QStringView Reading);
bool IsDoubledReading(QStringView Reading);
bool IsSpecialKanjiNumber(int KanjiNumber);
// Contains "gozaimasu", or is ichiba, chirigaku or ryo:shu:sho.
bool IsReadingException(QStringView Reading);
// Small っ becomes つ and the katakana middle dot ・ is removed.
QString FixSmallTsuInKana(QStringView Kana);
