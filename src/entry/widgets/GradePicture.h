#pragma once
// The utility group of a kanji as the entry draws it above the glyph: the
// caption in the grade font and colour, with the group's hint. The entry and
// the drill card draw it through here so both look alike.

#include <QString>

#include <span>

class QLabel;
struct EntryFontAndColor;
struct NickParts;

// Sets a label's font and colour through its palette, touching neither when
// they are already right: cheap enough for every entry (style sheets are
// recomputed on each change).
void ApplyEntryFont(QLabel* label, const EntryFontAndColor& f);

// The caption of `grade`. bareNumber gives the small card's form: the school
// or Joyo grade as its number, a radical as "R"; other groups keep the full
// caption.
QString GradePictureCaption(int grade, bool bareNumber = false);

// Fills, sizes and shows `image` with the picture of `grade`.
void ShowGradePicture(QLabel* image, int grade, bool bareNumber = false);

// Writes the parts of a kanji's nick into the framed labels beside its
// glyph (italic for a name the user gave), hiding the labels left over.
void ShowNickLabels(std::span<QLabel* const> labels, const NickParts& parts);
