/*
 * Packs the handwriting pad's settings into a string of digits and reads them back. Each value has
 * a fixed position, so FromString and ToString must change together. FromString accepts shorter
 * strings and fills the rest from `start` or from fixed values; a string it cannot use gets
 * SetDefaults on top of `start`.
 */
#include "settings/QuilloSettings.h"

#include <algorithm>

void QuilloSettings::SetDefaults(int radicalButtonSize) {
    LineWidth = 1;
    RadCellSize = radicalButtonSize == 16 ? 1 : 0;
    Blinking = Splitting = Partial = 0;
    Kana = true;
    KanaWords = false;
    Macros = true;
    Colour = false;
    Clicks = {0, 1, 3, 3, 2, 4, 8, 8};
    MoveHere = false;
    CanvasBelow = false;
}

QuilloSettings QuilloSettings::FromString(const QString& s, int radicalButtonSize, const QuilloSettings& start,
                                          bool* rebuilt) {
    QuilloSettings q = start;
    bool digits = s.size() >= 20;
    // ASCII digits only, which guarantees that d() below yields 0 to 9.
    for (QChar c : s) digits = digits && c >= u'0' && c <= u'9';
    if (rebuilt) *rebuilt = !digits;
    if (!digits) {
        q.SetDefaults(radicalButtonSize);
        return q;
    }
    // Positions count from 1, as in the field list of the class. The caller must know the string
    // is long enough; 20 characters cover the reads up to position 19.
    const auto d = [&s](int pos) { return s[pos - 1].unicode() - u'0'; };
    // An index beyond a list keeps the list's first item.
    const auto idx = [](int v, int count) { return v < count ? v : 0; };
    // The pad's own two boxes, which the main window sets from the string.
    q.ShowEntries = d(1) == 1;
    q.PartialSearch = d(2) == 1;
    q.Blinking = idx(d(4), 4);
    q.Splitting = idx(d(5), 4);
    q.Partial = idx(d(6), 2);
    q.Kana = d(7) == 1;
    q.Colour = d(10) == 1;
    for (int i = 0; i < 8; ++i) q.Clicks[size_t(i)] = idx(d(11 + i), ClickActionCount);
    q.MoveHere = d(19) == 1;
    // Grid and Cells are read as a pair, so a string of exactly 20 characters leaves both as
    // `start` had them.
    if (s.size() > 20) {
        q.Grid = d(20) == 1;
        q.Cells = idx(d(21), 4);
    }
    if (s.size() > 21) q.LineWidth = idx(d(22), 5);
    // From here on a missing position takes a fixed value instead of the one in `start`.
    q.Macros = s.size() < 23 ? true : d(23) == 1;
    q.RadCellSize = s.size() >= 24 ? idx(d(24), 3) : (radicalButtonSize == 16 ? 1 : 0);
    q.CanvasBelow = s.size() < 25 ? false : d(25) == 1;
    q.KanaWords = s.size() < 26 ? false : d(26) == 1;
    return q;
}

QString QuilloSettings::ToString() const {
    QString s;
    const auto b = [&s](bool v) { s += v ? u'1' : u'0'; };
    // Clamping keeps every number to one character; a second digit would shift all later
    // positions.
    const auto n = [&s](int v) { s += QChar(u'0' + std::clamp(v, 0, 9)); };
    b(ShowEntries);
    b(PartialSearch);
    // Positions 3, 8 and 9 are written as zeros and not read back, but they must stay to hold the
    // others in place.
    s += u'0';
    n(Blinking);
    n(Splitting);
    n(Partial);
    b(Kana);
    s += QStringLiteral("00");
    b(Colour);
    for (int c : Clicks) n(c);
    b(MoveHere);
    b(Grid);
    n(Cells);
    n(LineWidth);
    b(Macros);
    n(RadCellSize);
    b(CanvasBelow);
    b(KanaWords);
    return s;
}
