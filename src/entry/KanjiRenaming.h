#pragma once
// The user's own basic meanings of kanji ("Rename" in the entry's menu):
// kept in NewKanNames for the run and written to NewNames.txt at close. A
// renamed kanji's nick in the kanji array ends with "@".

#include <QString>

#include <array>

// The user's name of a kanji, empty when it has none.
QString UserNameOf(int code);

// The up to three variants the renaming edits start with: the current basic
// meaning split at "*", the marks "_*" of a second or third variant dropped.
std::array<QString, 3> NickVariantsForRenaming(int code);

enum class RenameResult { Stored, Removed, Unchanged };
// Applies the three edits against their initial texts: a changed edit stores
// the new name; saving unchanged edits of a renamed kanji removes its name.
RenameResult ApplyKanjiRenaming(int code, const std::array<QString, 3>& initial,
                                const std::array<QString, 3>& edits);
