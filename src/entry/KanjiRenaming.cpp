#include "entry/KanjiRenaming.h"

#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "toolkit/TextHelpers.h"

#include <QHash>

namespace {

// The stored nicks of kanji renamed in this run, so that removing the name
// brings the dictionary's own basic meaning back (not the user's text).
QHash<int, QString>& storedNicks() {
    static QHash<int, QString> nicks;
    return nicks;
}

int recordOf(int code) {
    for (int i = int(NewKanNames.size()) - 1; i >= 0; --i)
        if (NewKanNames[i].Code == code) return i;
    return -1;
}

bool validCode(int code) { return code >= 1 && code < int(KanjiArray.size()); }

}  // namespace

QString UserNameOf(int code) {
    const int i = recordOf(code);
    return i < 0 ? QString() : NewKanNames[i].Eng;
}

std::array<QString, 3> NickVariantsForRenaming(int code) {
    std::array<QString, 3> v;
    if (!validCode(code)) return v;
    // The nick as it stands: the name given in this run, or after a restart the
    // stored meaning the name was read onto; an untouched save then removes it.
    QString nick = ConvertDoubledQuotes(KanjiArray[code].Nick, false);
    if (nick.endsWith(QLatin1Char('@'))) nick.chop(1);
    const QStringList parts = nick.split(QLatin1Char('*'));
    int k = 0;
    for (const QString& part : parts) {
        if (k == 3) break;
        QString p = part;
        if (k > 0 && p.startsWith(QLatin1Char('_'))) p.remove(0, 2);
        if (p.isEmpty() && k > 0) continue;
        v[k++] = p;
    }
    return v;
}

RenameResult ApplyKanjiRenaming(int code, const std::array<QString, 3>& initial, const std::array<QString, 3>& edits) {
    if (!validCode(code)) return RenameResult::Unchanged;
    QString& nick = KanjiArray[code].Nick;
    const bool named = nick.endsWith(QLatin1Char('@'));
    if (edits != initial) {
        QString name = edits[0];
        if (!edits[1].isEmpty()) {
            name += QLatin1Char('*') + edits[1] + QLatin1Char('*');
            if (!edits[2].isEmpty()) name += edits[2] + QLatin1Char('*');  // the third only with the second
        }
        int i = named ? recordOf(code) : -1;
        if (i < 0) {
            NewKanNames.append({code, QString()});
            i = int(NewKanNames.size()) - 1;
        }
        NewKanNames[i].Eng = name;
        if (!storedNicks().contains(code)) storedNicks().insert(code, named ? nick.chopped(1) : nick);
        nick = name + QLatin1Char('@');
        NamesCustomized = true;
        return RenameResult::Stored;
    }
    if (named) {
        const int i = recordOf(code);
        if (i >= 0) NewKanNames[i].Eng.clear();
        // Only dropping the "@" would leave this run's name standing as if it
        // were the dictionary's meaning; the stored one comes back instead.
        nick = storedNicks().contains(code) ? storedNicks().take(code) : nick.chopped(1);
        NamesCustomized = true;
        return RenameResult::Removed;
    }
    return RenameResult::Unchanged;
}
