/*
 * Reads the text of the numbered notes into two tables and hands out the lines of one note by
 * number. A header line selects the note that the item lines after it are added to, so the order
 * of lines in the text matters. The built-in text is parsed on first use and kept for the life of
 * the program.
 */
#include "radicals/RadicalNotes.h"

#include <QFile>

namespace radpage {

// Numbers skipped in the text have empty entries from the resize in ParseNotes, so they give the
// same empty result as numbers out of range. The static vector keeps the returned reference valid.
const QVector<NoteLine>& NoteTables::lines(bool secondTable, int number) const {
    static const QVector<NoteLine> none;
    const auto& table = secondTable ? second : first;
    if (number <= 0 || number >= table.size()) return none;
    return table[number];
}

namespace {

// One blank of padding on each side belongs to the separator.
QString unpad(QString s) {
    // Just one blank goes at each end, so a text that needs an outer blank is written with two.
    if (s.startsWith(QLatin1Char(' '))) s.remove(0, 1);
    if (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

}  // namespace

NoteTables ParseNotes(const QString& text, QStringList* errors) {
    NoteTables t;
    QVector<NoteLine>* current = nullptr;
    const auto fail = [&](int n, const QString& why) {
        if (errors) *errors << QStringLiteral("line %1: %2").arg(n).arg(why);
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& raw = lines[i];
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('!')) || line.startsWith(QLatin1Char('+'))) {
            bool ok = false;
            const int n = line.mid(1).trimmed().toInt(&ok);
            if (!ok || n <= 0 || n > 999) {
                fail(i + 1, QStringLiteral("bad note number"));
                // Without this reset, the items after a bad header would be added to the previous
                // note.
                current = nullptr;
                continue;
            }
            auto& table = line.startsWith(QLatin1Char('!')) ? t.first : t.second;
            if (table.size() <= n) table.resize(n + 1);
            // The pointer is taken after the resize, which may move the notes. The clear makes a
            // repeated number replace the earlier note.
            current = &table[n];
            current->clear();
            continue;
        }
        if (!current) {
            fail(i + 1, QStringLiteral("item outside a note"));
            continue;
        }
        NoteLine nl;
        if (line.startsWith(QLatin1String("link-last"))) {
            nl.linkLastPicture = line.mid(9).trimmed().toInt();
            current->append(nl);
            continue;
        }
        const QStringList f = raw.split(QLatin1Char('|'));
        if (f.size() != 6) {
            fail(i + 1, QStringLiteral("expected six fields"));
            continue;
        }
        // The accepted places look like "same 12", "new 30 10" (gap, then x) and "new L 30" (one
        // line step, then x).
        const QStringList place = f[0].simplified().split(QLatin1Char(' '));
        bool ok = true;
        if (place.value(0) == QLatin1String("same") && place.size() == 2) {
            nl.sameLine = true;
            nl.gap = place[1].toInt(&ok);
        } else if (place.value(0) == QLatin1String("new") && place.size() == 3) {
            if (place[1] == QLatin1String("L"))
                nl.lineStep = true;
            else
                nl.gap = place[1].toInt(&ok);
            bool okx = false;
            nl.x = place[2].toInt(&okx);
            ok = ok && okx;
        } else {
            ok = false;
        }
        const QString style = f[1].trimmed();
        if (!ok || (style != QLatin1String("plain") && style != QLatin1String("note"))) {
            fail(i + 1, QStringLiteral("bad place or style"));
            continue;
        }
        nl.note = style == QLatin1String("note");
        nl.text = unpad(f[2]);
        nl.glyph = f[3].trimmed().toInt();
        nl.tail = unpad(f[4]);
        nl.link = f[5].trimmed();
        current->append(nl);
    }
    return t;
}

const NoteTables& BuiltInNotes() {
    static const NoteTables tables = [] {
        QFile f(QStringLiteral(":/data/radical-notes.txt"));
        // A failed open gives empty tables, which then stay for the whole run, as the static is
        // set once.
        if (!f.open(QIODevice::ReadOnly)) return NoteTables{};
        return ParseNotes(QString::fromUtf8(f.readAll()));
    }();
    return tables;
}

}  // namespace radpage
