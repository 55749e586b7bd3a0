#pragma once
// Small helpers the compound and reference composers share.

#include "entry/EntryCompounds.h"
#include "entry/EntryInteraction.h"
#include "toolkit/TextHelpers.h"

namespace compoundparts {

inline void addRun(EntryLine& line, const QString& text, RunStyle style) {
    if (!text.isEmpty()) line.Runs << EntryRun{text, style};
}

inline bool isDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!IsDigitChar(c)) return false;
    return true;
}

inline bool kanaOutput(const ComposeContext& ctx) { return ctx.KanaTranscription; }

// Which references a kind code shows by the reference boxes of the entry
// format alone.
inline bool refBoxesShow(QChar code, const EntryOptions& o, bool conciseFormat) {
    RefOptions r;
    r.RefBox = o.RefBox;
    r.Ref1Box = o.Ref1Box;
    r.Ref2Box = o.Ref2Box;
    r.Concise = conciseFormat;
    return RefEnabled(QString(code), r);
}

// Which references in the text a kind code shows: each kind by its own box
// of the entry format; "usually written" references also need their box.
inline bool refEnabled(QChar code, const EntryOptions& o, bool conciseFormat) {
    if (!refBoxesShow(code, o, conciseFormat)) return false;
    if (code == QLatin1Char('#') || code == QLatin1Char('@') || code == QLatin1Char('^')) return o.UsuallyBox;
    return true;
}

}  // namespace compoundparts

using namespace compoundparts;
