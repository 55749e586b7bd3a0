#pragma once
// The two numbered tables of built-in notes that a radical's info code picks
// with "!" and "+" (data/radical-notes.txt, shipped inside the program).

#include <QString>
#include <QStringList>
#include <QVector>

namespace radpage {

struct NoteLine {
    bool sameLine = false;
    int gap = 30;              // sameLine: pixels after the last piece; else below the last row
    bool lineStep = false;     // the gap is one line step
    int x = 10;
    bool note = true;          // note style (else plain)
    QString text, tail;        // two-language
    int glyph = 0;
    QString link;
    int linkLastPicture = 0;   // an action: the last picture links to this cell
};

struct NoteTables {
    QVector<QVector<NoteLine>> first;   // index = note number (0 unused)
    QVector<QVector<NoteLine>> second;

    // The lines of a note; empty for a number without a note.
    const QVector<NoteLine>& lines(bool secondTable, int number) const;
};

// Reads the notes file's text. Malformed lines are skipped with a message in
// errors (when given).
NoteTables ParseNotes(const QString& text, QStringList* errors = nullptr);

// The shipped notes, read once.
const NoteTables& BuiltInNotes();

}  // namespace radpage
