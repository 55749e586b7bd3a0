#pragma once
// The rules of the Strokes box beside the radical table, without widgets:
// which keys it takes, the step buttons, "Expand range", the plus suffix
// " [+n]" that shows the strokes of the selected radicals, and the hints of
// the Plus button in the three interface languages.

#include <QString>

namespace search {

// One key press in the box. `key` is a Qt::Key value; `ch` the character it
// types (0 for none).
struct StrokesKey {
    int key = 0;
    QChar ch;
};

// The box as the key finds it.
struct StrokesBoxState {
    QString text;
    int cursor = 0;          // caret position
    int selectionLength = 0; // characters selected
};

enum class StrokesKeyVerdict { Refused, Accepted, Search };

// Whether the box takes a key. Enter asks for the search (when P is
// enabled), else it is refused like every key not listed.
StrokesKeyVerdict StrokesKeyFilter(const StrokesBoxState& box, const StrokesKey& key, bool partialEnabled);

// The box's Tag: 0 a plain number or nothing, 1 a range or a comparison sign
// elsewhere than in front, 2 a text beginning with "<" or ">".
int StrokesTextTag(const QString& text);

// Step buttons; a text that cannot be stepped comes back as it was.
QString StrokesStepUp(const QString& text);
QString StrokesStepDown(const QString& text);
// "Expand range": 7 -> 6-8, <5 -> <6, >5 -> >4; the plus suffix stays.
QString ExpandStrokeRange(const QString& text);
// The text with the plus suffix for `sum` strokes when the Plus button is
// pressed and the sum is above 0, else the bare text.
QString PlusInBrackets(const QString& text, bool plusPressed, int sum);

// Hint of the enabled Plus button: `sum` strokes of `cells` radicals.
QString PlusButtonHint(int language, int sum, int cells);
// Hint of the disabled Plus button.
QString PlusButtonDisabledHint(int language);

// A text that is only a comparison sign: "<", ">", "<=", ">=".
bool BareComparison(const QString& text);

}  // namespace search
