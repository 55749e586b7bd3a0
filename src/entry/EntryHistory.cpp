#include "entry/EntryHistory.h"

#include "data/ProgramState.h"

namespace entryhistory {

void KanjiHistory::Shown(int nomer, bool stepping) {
    if (Row.isEmpty()) Row = {0};
    if (Pointer < 0 || Pointer >= Row.size()) Pointer = int(Row.size()) - 1;
    if (stepping) return;
    if (Pointer > 0 && Row[Pointer] == nomer) return;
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

}  // namespace entryhistory
