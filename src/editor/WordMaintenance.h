#pragma once
// Maintenance passes of the word editor over the master tables: the usage
// class of every word, the fresh-change marks of the kanji, free word
// records for the new-word input panel, and emptying the work table. Each
// pass runs in one transaction on the master: a failure changes nothing.

namespace db {
class Connection;
}

namespace editor {

// Tango.Used := 3 when a kanji of the Kyoiku grades (Utility 1-6) lists the
// word among its compounds, else 2 for Utility 7-10, else 1 for any kanji
// 1-6355, else 0. Returns the number of words with a class above 0.
int UsagePass(db::Connection& master);

// Kanji with Utility below 60 and no mark (-1) get the mark value (16 for
// "Fresh changes", 13 for its quiet twin). Returns the rows marked.
int MarkFreshChanges(db::Connection& master, int value);

// Appends `count` free records (Quality -1) to master Tango; MurmurHash holds
// the row's number until the Tango builder computes the word key.
void AddBlankRecords(db::Connection& master, int count = 100);

// "Clear JWords".
void ClearJWords(db::Connection& master);

}  // namespace editor
