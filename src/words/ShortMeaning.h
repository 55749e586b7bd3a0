#pragma once
// The short meaning of a word: what the search history and the flashcard
// groups keep of a stored meaning.

#include <QString>

namespace words {

// The first gloss of a stored meaning: leading marks, labels and grammar
// codes passed, comments dropped, up to the first separator. A long "#"
// group of running text makes it start with "|" (shown in italics); a
// meaning that is only a reference gives "^" and the word's number.
QString ExtractShortMeaning(const QString& markup);

}  // namespace words
