#pragma once
// The main window's floating hint and the word popup's frame: the hints of
// buttons and other controls and the radical table's radical hints are
// drawn by the window's own hint instead of the platform's tooltip; the word popup gets its close and keep-on-top
// buttons, fades in, and is hidden when the user moves on.

#include "settings/HintText.h"
#include "toolkit/widgets/FloatingHint.h"

class TLookUp;
namespace words {
class TOneTangoForm;
}

void InstallFloatingHints(TLookUp& lu);
TFloatingHint* FloatingHintOf(TLookUp& lu);
// The window's hint of kanji `nomer` at the global point. Lifted above the
// window's bottom it steps 30 to the right when `stepRightWhenLifted`: the
// panels that ask for it (results, entry pictures, word results and card,
// group tiles) would otherwise have it cover the pointer.
void ShowWindowKanjiHint(TLookUp& lu, int nomer, QPoint global, bool stepRightWhenLifted);
// The single-word popup of the word dictionary.
words::TOneTangoForm* WordPopupOf(TLookUp& lu);
// What the hint of kanji `nomer` shows with these choices: meaning, grade,
// On and kun readings in the chosen transcription (empty for a number
// outside the kanji array). The options page's `preview` shows it too,
// with a fixed meaning in the interface language.
TFloatingHint::ItemHint KanjiHintItem(int nomer, const HintChoices& choices, bool preview = false);
// What the hint of radical `code` (`strokes` strokes, radical info string
// `info`) shows with these choices: its name (the user's own in italics),
// the strokes, the Japanese name. The options page's `preview` shows it
// too: Italian there has a name of its own. A `kana` given (the kana the
// radical looks like, while the kana are lit) names the radical instead.
TFloatingHint::ItemHint RadicalHintItem(TLookUp& lu, int code, int strokes, const QString& info,
                                        const HintChoices& choices, int baseFontSize, bool preview = false,
                                        const QString& kana = QString());
