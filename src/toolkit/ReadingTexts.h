#pragma once
// Small reading texts shared by the word dictionary, the drills and the
// lists: the hyphens and boundary marks of a word put into its reading, the
// short form of a reading for lists, and a text shortened to a width.

#include <QString>

class QFont;

// The Hyphens column applied to a reading: items of a character and an
// offset, "*" moves to the next variant, apostrophes do not count.
QString InsertHyphens(const QString& reading, const QString& hyphens);
// The boundary marks of an all-katakana writing ("0^...") at the Hyphens offsets.
QString ExpandReadingMarks(const QString& reading, const QString& hyphens);
// The first variant of a word's reading for a list: Cyrillic i-marks
// resolved, hyphens put in, outer brackets removed, " ..." when more
// variants follow.
QString ShortReadingText(const QString& reading, const QString& hyphens);
// The text, cut at a blank (else at a blank or hyphen) and ended with "..."
// so that it fits maxWidth in font; texts of 15 characters or fewer, and
// texts without a place to cut, are kept whole.
QString WrapTextToWidth(const QString& text, const QFont& font, double maxWidth);
