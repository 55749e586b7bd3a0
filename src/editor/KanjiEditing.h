#pragma once
// The kanji editor's texts: the meaning-group buttons a row shows, and the
// compounds list that they add to or list from. The Compounds column is a
// comma-separated list "g:n" (g a meaning group counted from 1, or "N" for
// names; n a word number), groups in ascending order, names last.

#include <QString>
#include <QStringList>

#include <vector>

namespace editor {

struct MeaningGroupButtons {
    int count = 0;      // numbered buttons 1..count
    bool names = false; // the "N" button
};

// Russian master: groups from the meaning text in use (its "|" and "/"
// from the first "|" after the first character; one group for a text with
// none of them), names when the kun readings hold "||".
MeaningGroupButtons GroupButtonsFromMeanings(const QString& meaningText, const QString& kunyomi);
// Italian master: the groups of the compounds list itself.
MeaningGroupButtons GroupButtonsFromCompounds(const QString& compounds);

// The compounds list with word `word` added to group `group` ("1".."99" or
// "N"): after the group's last entry, or where the group would stand in
// ascending order, before the names.
QString InsertCompoundCode(const QString& compounds, const QString& group, const QString& word);

// The word numbers of one group, or of every entry when group is empty.
std::vector<int> CompoundWords(const QString& compounds, const QString& group);

}  // namespace editor
