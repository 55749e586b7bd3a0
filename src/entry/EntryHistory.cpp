/*
 * Keeps a pointer into a row of visited kanji numbers and builds the texts for the entry's number
 * steps and heading. Back and Forward move the pointer themselves, so Shown adds to the row only
 * numbers reached some other way. The hints and the neighbour functions share one range check, so
 * an empty hint goes with a neighbour of 0.
 */
#include "entry/EntryHistory.h"

#include "data/ProgramState.h"

namespace entryhistory {

void KanjiHistory::Shown(int nomer, bool stepping) {
    if (Row.isEmpty()) Row = {0};
    // Row and Pointer are open to callers, so a pointer outside the row is first set to its last
    // place; the indexing below relies on that.
    if (Pointer < 0 || Pointer >= Row.size()) Pointer = int(Row.size()) - 1;
    if (stepping) return;
    if (Pointer > 0 && Row[Pointer] == nomer) return;
    // With Row {0, 5, 9, 12} and Pointer 1, showing 7 leaves Row {0, 5, 7} and Pointer 2.
    ++Pointer;
    Row.resize(Pointer + 1);  // the forward part goes
    Row[Pointer] = nomer;
}

int KanjiHistory::Back() {
    if (!CanGoBack()) return 0;
    return Row[--Pointer];
}

int KanjiHistory::Forward() {
    if (!CanGoForward()) return 0;
    return Row[++Pointer];
}

int PreviousNumber(int nomer) { return nomer > FirstKanji && nomer <= LastKanji ? nomer - 1 : 0; }

int NextNumber(int nomer) { return nomer >= FirstKanji && nomer < LastKanji ? nomer + 1 : 0; }

namespace {
QString entryWord(int language) {
    switch (language) {
    case LangRussian: return QStringLiteral("Статья ");
    case LangItalian: return QStringLiteral("Voce ");
    default: return QStringLiteral("Entry ");
    }
}
}  // namespace

QString PreviousButtonHint(int nomer, int language) {
    const int n = PreviousNumber(nomer);
    return n ? entryWord(language) + QString::number(n) + QStringLiteral("<k><") : QString();
}

QString NextButtonHint(int nomer, int language) {
    const int n = NextNumber(nomer);
    return n ? entryWord(language) + QString::number(n) + QStringLiteral("<k>>") : QString();
}

QString FitEntryHeading(const QString& heading, int width, const std::function<int(const QString&)>& advance) {
    const auto fits = [&](const QString& s) { return advance(s) <= width; };
    if (fits(heading)) return heading;
    const QString ellipsis(QChar(0x2026));
    qsizetype from = 0;
    while (from < heading.size() && !heading[from].isDigit()) ++from;
    qsizetype to = from;
    while (to < heading.size() && heading[to].isDigit()) ++to;
    if (from == to) {  // no number: as much of the text as fits
        QString shown = heading;
        while (!shown.isEmpty() && !fits(shown + ellipsis)) shown.chop(1);
        return shown.isEmpty() ? (fits(ellipsis) ? ellipsis : QString()) : shown + ellipsis;
    }
    const QString head = heading.left(to);
    // Since the head with an ellipsis fits here, shortening the tail must end in a text that fits,
    // at worst with no tail left.
    if (fits(head + ellipsis)) {
        // The words after the number, as far as they go.
        QString tail = heading.mid(to);
        while (!tail.isEmpty() && !fits(head + tail + ellipsis)) tail.chop(1);
        while (!tail.isEmpty() && tail.back().isSpace()) tail.chop(1);
        return head + tail + ellipsis;
    }
    const QString number = heading.mid(from, to - from);
    if (fits(number)) return number;
    return fits(ellipsis) ? ellipsis : QString();
}

}  // namespace entryhistory
