#pragma once
// The main window's own texts in the three interface languages: captions
// and hints of its toolbars, layout buttons, results-panel buttons and the
// word popup, the window caption, and the few texts that depend on the
// layout. Hints use the floating hint's markup: "<k>" starts the keyboard
// shortcut, "<br>" breaks the line.

#include <QString>

#include <vector>

namespace uitexts {

struct Text3 {
    const char* en;
    const char* ru;
    const char* it;
};
// The text of `language` (1 English, 2 Russian, 3 Italian).
QString Pick(const Text3& t, int language);

enum class Prop { Text, Hint };

struct ControlText {
    const char* control;  // the control's name in the main window
    Prop prop;
    Text3 text;
};

// Every row the language switch writes; rows whose text depends on state
// (the narrow captions, the middle layout buttons, the words button's hint)
// come from the functions below.
const std::vector<ControlText>& MainWindowTexts();

// The words button's hint: the Japanese-Russian dictionary in the Russian
// edition's English too.
QString WordsButtonHint(int language, bool russianEdition);
// "Table" and "Groups" instead of the long captions on a narrow toolbar.
bool ButtonsAreNarrow(int radicalButtonSize, double workScale, int panelsN);
QString TableButtonText(int language, bool narrow);
QString GroupsButtonText(int language, bool narrow);
// Hints of the middle panel's two layout buttons: they speak of the left
// panel with two panels, of the middle panel otherwise.
QString MidHideHint(int language, int panelsN);
QString MidShowHint(int language, int panelsN);
// Captions of the results panel's order menu by the item's order tag;
// empty for a tag without a fixed caption.
QString OrderItemText(int tag, int language);

// "  Zorvane 8.4  —  kanji dictionary" and its kin; a trailing blank while a
// reading box has the focus.
QString WindowCaption(int language, bool russianEdition, bool spaceOnEnd);
// The language the interface speaks: Italian with the Italian database,
// Russian in the Russian edition when its box says so, else English.
int ChooseLanguage(bool italianDatabase, bool russianEdition, bool russianChosen);
// The application title after a language switch: "ВЕЛМОРА" in Russian,
// "VELMORA" otherwise in the Russian edition, the edition's own "Zorvane" in
// the other; the Italian master leaves `current` as it is.
QString ApplicationTitleFor(int language, bool russianEdition, bool italianDatabase, const QString& current);

}  // namespace uitexts
