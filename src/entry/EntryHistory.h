#pragma once
// The browsing history of an entry (the main entry and each extra entry keep
// their own) and the neighbouring-number steps of the entry's toolbar.
//
// Row[0] holds no kanji, so Pointer 0 means "empty"; the shown kanji is
// Row[Pointer]. A kanji shown after stepping back drops the forward part.

#include <QList>
#include <QString>

#include <functional>

namespace entryhistory {

inline constexpr int FirstKanji = 1;
inline constexpr int LastKanji = 13108;

struct KanjiHistory {
    QList<int> Row{0};
    int Pointer = 0;

    // A kanji was shown. Unless it came from the arrows (stepping), it is
    // pushed when the history is empty or shows another kanji.
    void Shown(int nomer, bool stepping);
    bool CanGoBack() const { return Pointer > 1; }
    bool CanGoForward() const { return Pointer < Row.size() - 1; }
    // One step back or forward; 0 when there is nowhere to go.
    int Back();
    int Forward();
    int Current() const { return Pointer > 0 && Pointer < Row.size() ? Row[Pointer] : 0; }
};

// The kanji before and after `nomer` in number order; 0 beyond the ends.
int PreviousNumber(int nomer);
int NextNumber(int nomer);
// The hints of the previous- and next-number buttons: "Entry " + the
// neighbouring number and the key. Empty when the button is disabled.
QString PreviousButtonHint(int nomer, int language);
QString NextButtonHint(int nomer, int language);

// The entry's heading ("Entry 1042", perhaps with more after the number)
// fitted to a width, as `advance` measures text: whole when it fits; else the
// words up to the number whole and the rest elided; else the number alone;
// else only an ellipsis. A number is never cut.
QString FitEntryHeading(const QString& heading, int width, const std::function<int(const QString&)>& advance);

}  // namespace entryhistory
