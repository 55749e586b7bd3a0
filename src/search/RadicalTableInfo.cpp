#include "search/RadicalTableInfo.h"

#include "data/KanjiArrays.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/Transcription.h"

#include <algorithm>

#include "data/CodeBook.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/GlyphCharacters.h"
#include "data/DataFolder.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <future>
#include <memory>
#include <system_error>

QString RadicalTableInfo[radtable::ColumnCount + 1][radtable::RowCount + 1];

int FillRadicalCodeTables(const RadInfoProvider& provider)
{
    int fromBook = 0;
    for (int c = 1; c <= radtable::ColumnCount; ++c) {
        for (int r = 1; r <= radtable::RowCount; ++r) {
            const int code = RadicalTableCodes[c][r];
            if (code == 0) {
                RadicalTableInfo[c][r].clear();
                continue;
            }
            // Each cell asks afresh: a generated string would otherwise hand
            // a stroke count on and give the following cells a strokes part.
            int StrN = -11;
            QString s = provider ? provider(code, StrN) : QString();
            if (s.isEmpty()) {
                s = CodeBookInfoString(code);
                ++fromBook;
            }
            RadicalTableInfo[c][r] = s;
        }
    }
    return fromBook;
}

const CodeBook& ElementPictureShapes()
{
    static const CodeBook shapes = CodeBook::shapesOnly(ShippedCodeBookText(), [](const CodeBookEntry& e) {
        return e.glyph >= FirstElementGlyph && e.glyph <= LastElementPicture;
    });
    return shapes;
}

int CellGlyphNumber(int column, int row)
{
    if (column < 1 || column > radtable::ColumnCount || row < 1 || row > radtable::RowCount)
        return 0;
    return RadInfoGlyphNumber(RadicalTableInfo[column][row]);
}

int CellKanjiNumber(int code, const QString& info)
{
    switch (code) {
    case 532: return 985;
    case 253: return 1942;
    case 48: return 732;
    case 2118: return 1847;
    case 711: return 1033;
    default: break;
    }
    const int glyph = RadInfoGlyphNumber(info);
    // Any other element picture stands for no kanji.
    return glyph < FirstElementGlyph ? glyph : 0;
}

// ------------------------------------------------------------- early read

namespace {

// Which file, in which state: any write changes its time, its size or the
// change counter and schema cookie in its header.
struct FileStamp {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QByteArray counters;

    static FileStamp of(const QString& file)
    {
        const QFileInfo info(file);
        if (!info.isFile())
            return {};
        QFile f(info.canonicalFilePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray header = f.read(44);
        return {f.fileName(), info.size(), info.lastModified(), header.mid(24, 4) + header.mid(40, 4)};
    }
    bool operator==(const FileStamp&) const = default;
};

// One cell as the worker left it.
struct EarlyCell {
    QString info;            // the stored string; empty when the row is missing
    bool generated = false;  // the row stores no info code: made on the main thread
};

struct EarlyCells {
    bool read = false;  // false: no Elements table, or the read failed
    EarlyCell cells[radtable::ColumnCount + 1][radtable::RowCount + 1];
};

struct EarlyInfo {
    FileStamp stamp;
    std::future<std::unique_ptr<EarlyCells>> cells;
};

// Touched on the main thread only; the worker sees nothing but its argument.
std::unique_ptr<EarlyInfo> g_earlyInfo;

std::unique_ptr<EarlyCells> ReadEarlyCells(const QString& path)
{
    auto out = std::make_unique<EarlyCells>();
    try {
        db::Connection conn({QStringLiteral("DriverID=SQLite"), QStringLiteral("ReadOnly=True"),
                             QStringLiteral("Database=") + path});
        conn.connect();
        // A file the main connection holds for writing is read there instead:
        // waiting for its lock would hold up the start that waits for this read.
        conn.exec(QStringLiteral("PRAGMA busy_timeout=0"));
        if (!conn.tableExists(QStringLiteral("Elements")))
            return out;
        TRadInfoStrings source(conn);
        // One read transaction for the whole table, as on the main thread.
        conn.beginTransaction();
        for (int c = 1; c <= radtable::ColumnCount; ++c)
            for (int r = 1; r <= radtable::RowCount; ++r)
                if (const int code = RadicalTableCodes[c][r]; code != 0) {
                    EarlyCell& cell = out->cells[c][r];
                    int StrN = -11;
                    cell.info = source.StoredRadInfoString(code, StrN, cell.generated);
                }
        conn.rollback();
        out->read = true;
    } catch (const db::Error&) {
        out->read = false;  // read again on the main connection, which reports why
    }
    return out;
}

}  // namespace

void StartRadicalInfoEarly(const QString& databasePath)
{
    DropRadicalInfoEarly();
    if (databasePath.isEmpty() || !QFileInfo(databasePath).isFile())
        return;
    auto early = std::make_unique<EarlyInfo>();
    early->stamp = FileStamp::of(databasePath);  // before the read, so that a change during it shows
    if (early->stamp.path.isEmpty())
        return;
    try {
        early->cells = std::async(std::launch::async, ReadEarlyCells, early->stamp.path);
    } catch (const std::system_error&) {
        return;  // no thread to spare: the strings are read on the main thread
    }
    g_earlyInfo = std::move(early);
}

void StartEditionRadicalInfoEarly() { StartRadicalInfoEarly(LikelyEditionDatabasePath()); }

bool FillRadicalCodeTablesEarly(db::Connection& conn, const RadInfoProvider& provider)
{
    if (!g_earlyInfo)
        return false;
    const std::unique_ptr<EarlyInfo> pending = std::move(g_earlyInfo);
    std::unique_ptr<EarlyCells> got;
    try {
        got = pending->cells.get();
    } catch (...) {
        return false;  // out of memory on the worker: read here instead
    }
    // The main connection holds its file open by now; a write since the
    // stamp was taken shows in it.
    if (!got || !got->read || !conn.connected() || !(FileStamp::of(conn.databasePath()) == pending->stamp))
        return false;
    for (int c = 1; c <= radtable::ColumnCount; ++c) {
        for (int r = 1; r <= radtable::RowCount; ++r) {
            const int code = RadicalTableCodes[c][r];
            EarlyCell& cell = got->cells[c][r];
            if (code == 0) {
                RadicalTableInfo[c][r].clear();
                continue;
            }
            QString s = std::move(cell.info);
            if (cell.generated && provider) {
                int StrN = -11;
                s = provider(code, StrN);
            }
            RadicalTableInfo[c][r] = s.isEmpty() ? CodeBookInfoString(code) : s;
        }
    }
    return true;
}

void WaitForRadicalInfoEarly()
{
    if (g_earlyInfo && g_earlyInfo->cells.valid())
        g_earlyInfo->cells.wait();
}

void DropRadicalInfoEarly()
{
    WaitForRadicalInfoEarly();
    g_earlyInfo.reset();
}

int RadicalGlyphNumber(int code)
{
    const int row = FirstMainRadicalRow(code);
    return row > 0 ? RadicalArray[size_t(row)][raGlyph] : 0;
}

QString PadRadicalInfo(int code, const QString& info)
{
    const int glyph = RadicalGlyphNumber(code);
    if (glyph <= 0)
        return info;
    return InfoGlyphField(glyph) + info.mid(InfoGlyphDigits);
}

