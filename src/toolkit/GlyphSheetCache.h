#pragma once
// Rendered glyph sheet cells kept on disk between runs, so that a start
// draws the cells it showed before without rendering them from the font
// (and without reading the font's outlines for them).
//
// One file per sheet. Its key names everything the pixels depend on (the
// font's identity, the cell size, the renderer's version); each cell keeps
// the text it was drawn for and a hash of its pixels. A file with another
// key, or one that does not parse, holds nothing; a cell whose text differs
// or whose pixels fail their hash is a miss. Misses are rendered as always
// and written with the file's good cells through a temporary file.
//
// A cell is stored as its coverage (one byte a pixel): the sheets draw
// opaque black on a transparent ground, so coverage gives every pixel back.
// A file made with cell size 0 keeps pictures of any size instead, each with
// its size and its place from the drawing point (the loose glyph pictures).

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringView>

#include <map>

class GlyphSheetCacheFile {
public:
    // A kept picture; coverage is size.width() x size.height() bytes, line by line.
    struct Picture {
        QPoint origin;
        QSize size;
        const uchar* coverage = nullptr;
    };

    // The file at path; nothing is read when key is empty. Cell size 0: a
    // file of pictures of any size.
    GlyphSheetCacheFile(QString path, QByteArray key, int cellSize);

    int cellSize() const { return m_cellSize; }
    const QByteArray& key() const { return m_key; }
    // The coverage (cellSize x cellSize bytes, line by line) of a cell drawn
    // for text; null when neither the file nor this run has it.
    const uchar* find(int cell, QStringView text) const;
    // A cell rendered this run, for the next save (made at once when many
    // cells wait).
    void add(int cell, const QString& text, const uchar* coverage);
    // The same for a file of pictures (cell size 0): false when it has none
    // for text; the coverage stays valid until the next call.
    bool findPicture(int cell, QStringView text, Picture& picture) const;
    void addPicture(int cell, const QString& text, const QPoint& origin, const QSize& size, const uchar* coverage);
    bool hasNewCells() const { return !m_new.empty(); }
    // Cells of the file that passed their checks so far.
    int fileCellCount() const { return int(m_index.size()); }
    // The file's good cells and the new ones written anew, then read back;
    // a file that cannot be written stops the keeping for this run.
    bool save();

private:
    struct Entry {
        qint64 offset = 0;
        qint64 length = 0;
        quint64 hash = 0;
    };
    struct NewCell {
        QString text;
        QByteArray coverage;
        QPoint origin;
        QSize size;
    };
    void open();
    bool readBlock(const Entry& e, QByteArray& block) const;
    // The text and coverage of a file entry when its size and hash hold
    // (pointing into m_block, valid until the next read).
    bool entryData(const Entry& e, QStringView& text, Picture& picture) const;
    bool findEntry(int cell, QStringView text, Picture& picture) const;
    void addCell(int cell, NewCell c);

    QString m_path;
    QByteArray m_key;
    int m_cellSize;
    mutable QFile m_file;
    mutable QByteArray m_block;
    QHash<int, Entry> m_index;
    std::map<int, NewCell> m_new;
};

// Where the sheets keep their files: the program's cache folder unless set
// (none under QStandardPaths' test mode); an empty folder turns them off.
QString GlyphSheetCacheFolder();
void SetGlyphSheetCacheFolder(const QString& folder);
