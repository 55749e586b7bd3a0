#pragma once
// The radical code book: which shape each radical/element code stands for.
// Read from data/radical-codes.txt, a UTF-8 text file of tab-separated lines
//   code shape strokes glyph kanji bushu cell status clue english russian
// '#' starts a comment line; blank lines are ignored. `glyph` is 0 for kana
// (drawn from the kana pictures); `kanji` is the shape's kanji number or 0;
// `cell` is "column.row" of the radical table or "-"; `bushu` is the
// classical radical number or 0; `status` is "pinned" (a clue fixes the
// shape) or "chosen".
// Bad lines are skipped and reported; they never stop the rest of the file.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct CodeBookEntry {
    int code = 0;
    QString shape;       // one character (may be a surrogate pair)
    int strokes = 0;
    int glyph = 0;       // kanji number, or element picture from 8001; 0 kana
    int kanji = 0;       // kanji number of the shape, 0 when not a kanji
    int bushu = 0;       // classical radical number, 0 when none
    int column = 0;      // radical-table cell, 0 when the code has none
    int row = 0;
    bool pinned = false;
    QString clue;
    // The shape the recogniser's rules build this code from, where the line
    // keeps another against that evidence (its clue's "kept: drawn as X");
    // empty otherwise.
    QString drawnShape;
    // A second shape the rules build this code from in a minority of its
    // drawings, two kanji or more (its clue's "also drawn as X"; 古 drawn
    // for the 占 of 粘 and 貼); empty when none.
    QString alsoDrawnShape;
    QString english;
    QString russian;
};

class CodeBook {
public:
    // False when the file cannot be read; bad lines only add to errors().
    bool load(const QString& path);
    void parse(const QString& text);
    void clear();

    const QStringList& errors() const { return m_errors; }
    const QVector<CodeBookEntry>& entries() const { return m_entries; }
    int size() const { return int(m_entries.size()); }

    const CodeBookEntry* byCode(int code) const;
    // Entries whose shape is this character, in file order.
    QVector<const CodeBookEntry*> byShape(const QString& shape) const;
    // The code the decompositions store for a shape: its radical-table code,
    // else its first code in file order; kana and marks (6000 up) never.
    int decompositionCode(const QString& shape) const;
    // Another code of the same shape that the decompositions store instead
    // of `code`, so a search for `code` must look for it too; 0 when the code
    // is its shape's own, unknown, or its line only holds a place (〓, or a
    // shape that stands in for an unknown one).
    int searchAlias(int code) const;
    // The code the decompositions store for the shape this code is drawn
    // as (its drawnShape), when that is another code: the rules build the
    // code from that shape's strokes, so a search for the code must look
    // for that shape too; 0 when none.
    int drawnShapeAlias(int code) const;
    // The same for its alsoDrawnShape; 0 when none.
    int alsoDrawnAlias(int code) const;

    // The shape a learner is shown for a code the recogniser gave: the shape
    // the rules build it from, where the census found that shape in a clear
    // majority of its drawings and the line keeps another (drawnShape);
    // else the line's own. A minority shape ("also drawn as") changes
    // nothing: most drawings build the line's own. Empty for unknown codes.
    QString shownShape(int code) const;
    // The code whose line (names, stroke count, picture) goes with
    // shownShape: the code the book has for the drawn shape itself, else
    // `code` (a drawn shape the book has no line for is shown as its
    // character with the code's own line).
    int shownCode(int code) const;

    // A small book of the lines of `text` that `keep` picks, each with its
    // code, shape, strokes and pictures only (no clues, no names): what the
    // start needs before the whole book is read at its first use. Lines are
    // taken or refused as parse() takes them.
    static CodeBook shapesOnly(const QString& text, const std::function<bool(const CodeBookEntry&)>& keep);

    // This book without the lines `drop` picks (its aliases made again).
    CodeBook without(const std::function<bool(const CodeBookEntry&)>& drop) const;

    // The shipped file: data/radical-codes.txt under the given root.
    static QString defaultPath(const QString& sourceRoot);

private:
    void parse(const QString& text, const std::function<bool(const CodeBookEntry&)>& keep);
    bool parseLine(QStringView line, CodeBookEntry& e, QString& error) const;
    void makeAliases();

    QVector<CodeBookEntry> m_entries;
    QHash<int, int> m_byCode;
    QMultiHash<QString, int> m_byShape;
    QHash<int, int> m_alias;
    QHash<int, int> m_drawnAlias;
    QHash<int, int> m_alsoDrawnAlias;
    QStringList m_errors;
};

// The code book shipped inside the program, read once on first use.
const CodeBook& ShippedCodeBook();
// Its text, as the program carries it.
QString ShippedCodeBookText();
