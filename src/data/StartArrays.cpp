#include "data/StartArrays.h"

#include "data/DataFolder.h"
#include "data/FreedMemory.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <future>
#include <memory>
#include <system_error>

namespace {

// Which file, in which state: a write by anyone changes its time, size or
// the change counter and schema cookie in its header.
struct FileStamp {
    QString path;
    qint64 size = -1;
    std::filesystem::file_time_type modified{};
    QByteArray counters;

    static FileStamp of(const QString& file)
    {
        const QFileInfo info(file);
        if (!info.isFile())
            return {};
        FileStamp s{info.canonicalFilePath(), info.size(), {}, {}};
        std::error_code ec;
        s.modified = std::filesystem::last_write_time(std::filesystem::path(QFile::encodeName(s.path).toStdString()), ec);
        QFile f(s.path);
        if (ec || !f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray header = f.read(44);
        s.counters = header.mid(24, 4) + header.mid(40, 4);
        return s;
    }
    bool operator==(const FileStamp&) const = default;
};

enum class ArrayRead { Done, NoTable, Failed };

struct EarlySet {
    KanjiArraysSet set;
    ArrayRead structure = ArrayRead::Failed;
    ArrayRead radicals = ArrayRead::Failed;
    ArrayRead kanji = ArrayRead::Failed;
};

struct EarlyRead {
    FileStamp stamp;
    KanjiArraysReading how;
    std::future<std::unique_ptr<EarlySet>> result;
};

// Touched on the main thread only; the worker sees nothing but its arguments.
std::unique_ptr<EarlyRead> g_early;
bool g_lastWasEarly = false;

template <typename Read>
ArrayRead ReadOne(Read read)
{
    try {
        return read() ? ArrayRead::Done : ArrayRead::NoTable;
    } catch (const db::Error&) {
        return ArrayRead::Failed;  // read again on the main connection, which reports why
    }
}

std::unique_ptr<EarlySet> ReadAll(const QString& path, KanjiArraysReading how)
{
    auto out = std::make_unique<EarlySet>();
    try {
        db::Connection conn({QStringLiteral("DriverID=SQLite"), QStringLiteral("ReadOnly=True"),
                             QStringLiteral("Database=") + path});
        conn.connect();
        // Each table is read once, front to back: a page cache of its own
        // would only lie between the kept texts in this thread's heap and
        // leave it full of holes once the connection closes.
        conn.exec(QStringLiteral("PRAGMA cache_size=-64"));
        // One read transaction: the three arrays come from one state of the file.
        conn.beginTransaction();
        out->structure = ReadOne([&] { return ReadStructureArrayInto(conn, out->set); });
        out->radicals = ReadOne([&] { return ReadRadicalArrayInto(conn, out->set); });
        out->kanji = ReadOne([&] { return ReadKanjiArrayInto(conn, how, out->set); });
        conn.rollback();
    } catch (const db::Error&) {
        // Not a database, or gone: every array stays Failed and is read on the main connection.
    }
    // The thread's own heap keeps what the read freed (row texts, the page
    // cache) resident; hand it back rather than carry it all the run.
    ReturnFreedMemory();
    return out;
}

// The early read when it fits the main connection now, else null; the read is used up.
std::unique_ptr<EarlySet> TakeEarlyRead(db::Connection& conn, const KanjiArraysReading& how)
{
    if (!g_early)
        return nullptr;
    const std::unique_ptr<EarlyRead> pending = std::move(g_early);
    std::unique_ptr<EarlySet> got;
    try {
        got = pending->result.get();
    } catch (...) {
        return nullptr;  // out of memory on the worker: read here instead
    }
    // The main connection holds its shared lock by now: nobody can change the file any more.
    if (!conn.connected() || !(pending->how == how) || pending->stamp.path.isEmpty() ||
        !(FileStamp::of(conn.databasePath()) == pending->stamp))
        return nullptr;
    return got;
}

}  // namespace

void StartArraysEarly(const QString& databasePath, const KanjiArraysReading& how)
{
    WaitForEarlyArrays();
    g_early.reset();
    if (databasePath.isEmpty() || !QFileInfo(databasePath).isFile())
        return;
    auto early = std::make_unique<EarlyRead>();
    early->stamp = FileStamp::of(databasePath);  // before the read, so that a change during it shows
    early->how = how;
    try {
        early->result = std::async(std::launch::async, ReadAll, early->stamp.path, how);
    } catch (const std::system_error&) {
        return;  // no thread to spare: the arrays are read on the main thread
    }
    g_early = std::move(early);
}

void StartEditionArraysEarly()
{
    // The start sets the data language to the edition's before it reads the arrays.
    StartArraysEarly(LikelyEditionDatabasePath(), {RussianEdition, RussianEdition, false});
}

void FormStartArrays(db::Connection& conn, const StartArrayChoice& which, const StartArrayFailure& failed)
{
    const KanjiArraysReading how{RussianEdition, RussianData, MasterDatabaseInUse};
    const std::unique_ptr<EarlySet> early = TakeEarlyRead(conn, how);
    g_lastWasEarly = early != nullptr;
    const auto one = [&](bool wanted, const char* name, ArrayRead readEarly, auto take, auto readHere) {
        if (!wanted)
            return;
        if (early && readEarly == ArrayRead::Done) {
            take();
            return;
        }
        if (early && readEarly == ArrayRead::NoTable)
            return;  // as the reading here: nothing to fill
        try {
            readHere();
        } catch (const db::Error& e) {
            if (failed)
                failed(name, e.message());
        }
    };
    one(which.structure, "StructureArray", early ? early->structure : ArrayRead::Failed,
        [&] { TakeStructureArray(early->set); }, [&] { FormStructureArray(conn); });
    one(which.radicals, "RadicalArray", early ? early->radicals : ArrayRead::Failed,
        [&] { TakeRadicalArray(early->set); }, [&] { FormRadicalArray(conn); });
    one(which.kanji, "KanjiArray", early ? early->kanji : ArrayRead::Failed, [&] { TakeKanjiArray(early->set); },
        [&] { FormKanjiArray(conn, false); });
}

bool StartArraysWereEarly() { return g_lastWasEarly; }

void WaitForEarlyArrays()
{
    if (g_early && g_early->result.valid())
        g_early->result.wait();
}

void DropEarlyArrays()
{
    WaitForEarlyArrays();
    g_early.reset();
    // The start is over when the read is dropped: what it built and threw
    // away goes back, and what the first paint throws away after it.
    ReturnFreedMemoryNowAndAfterPaint();
}
