#pragma once
// What the entry frame's files share.

#include "entry/widgets/Entry.h"
#include "entry/KanjiRowDecoder.h"
#include "platform/db/Database.h"
#include "settings/FontsAndColours.h"

#include <QRgb>
#include <QString>

namespace entryframe {

// The entry background, as the fonts-and-colours page sets it.
struct EntryFill {
    operator QRgb() const { return EntryColor ? EntryColor : 0xFFF4F4F4; }
};
constexpr EntryFill kFill{};

constexpr int kHeaderTop = 20;

inline QString columnText(db::Statement& st, const char* name) {
    const int i = st.columnIndex(QString::fromLatin1(name));
    if (i < 0 || st.isNull(i)) return QString();
    return st.columnText(i);
}

}  // namespace entryframe

using namespace entryframe;

struct TEntry::Row {
    QString Nick, RusNick, Onyomi, Utility, Pinyin, Dicts, Bushu;
    int Str = 0;
    int Uncd = 0;
    KanjiRowColumns Columns;
};
