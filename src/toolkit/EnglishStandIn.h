#pragma once
// The Russian data lack a Russian text for some kanji and words: their
// English one stands in. The entry's meanings show it under the label
// "англ." (the maker writes the label into them); every other view that
// shows such a text (a kanji's name, a word's short meaning) puts the same
// mark before it through this helper, so English never passes for Russian.

#include <QString>

// The mark, as the entry's label reads.
QString EnglishMark();

// A text of the Russian data that is English: it has Latin letters and no
// Cyrillic ones (a Russian text of the data always has Cyrillic letters).
bool IsEnglishStandIn(const QString& text);

// `text` with the mark and a blank before it when the data in use are the
// Russian ones and the text is English; else `text` as it is. A text that
// already starts with the mark is not marked twice.
QString WithEnglishMark(const QString& text, bool russianData);
// The same for the data in use (RussianData).
QString WithEnglishMark(const QString& text);
