#pragma once
// Word items of a flashcard group from the words table (Tango): the row of a
// word key, its written form, reading and short meaning.

#include "drills/FlashcardGroups.h"
#include "drills/GroupFile.h"
#include "words/ShortMeaning.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
class Statement;
}

namespace drills {

// The word search history keeps the same gloss, so it lives with the words.
using words::ExtractShortMeaning;
// A short meaning as shown: "|text" loses its bar and ">N" becomes the kind of
// proper name N; both set italic. Anything else is returned as it is. English
// standing in for a Russian meaning carries the mark "англ." before it.
QString RefinedText(const QString& meaning, bool& italic);

class TangoWords {
public:
    explicit TangoWords(db::Connection& conn) : m_conn(conn) {}
    std::optional<GroupWord> byKey(qint64 key) const;
    std::optional<GroupWord> byNomer(int nomer) const;
    // The key of a row, 0 when the row has none.
    qint64 keyOf(int nomer) const;
    WordLookup lookup() const {
        return [this](qint64 key) { return byKey(key); };
    }
    // A word of the word dictionary offered to a flashcard group: its key and
    // the row's texts, a meaning that still refers to another word shown as a
    // link. Nothing for a number the table lacks.
    std::optional<DGItem> offered(int nomer) const;
    // A meaning that is a reference ("^N") is followed this many times at most.
    static constexpr int MaxMeaningReferences = 2;

private:
    std::optional<GroupWord> row(const QString& where, qint64 value) const;
    // The short meaning of the row st stands on, references followed.
    QString shortMeaning(db::Statement& st, int references) const;
    db::Connection& m_conn;
};

}  // namespace drills
