#include "data/StartArrays.h"

#include "data/CloseFiles.h"
#include "data/DataFolder.h"
#include "data/FreedMemory.h"
#include "data/ProgramState.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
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

// Which arrays one worker reads: the kanji array is the longest read, so it
// has a thread of its own beside the structure and radical rows.
enum class EarlyPart { Rows, Kanji };

struct EarlyRead {
    FileStamp stamp;
    KanjiArraysReading how;
    std::future<std::unique_ptr<EarlySet>> rows;
    std::future<std::unique_ptr<EarlySet>> kanji;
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

std::unique_ptr<EarlySet> ReadPart(const QString& path, KanjiArraysReading how, EarlyPart part)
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
        // The two workers read in transactions of their own; the file's
        // stamp, taken before either began and checked when the arrays are
        // taken, shows that both saw one state of it.
        conn.beginTransaction();
        if (part == EarlyPart::Rows) {
            out->structure = ReadOne([&] { return ReadStructureArrayInto(conn, out->set); });
            out->radicals = ReadOne([&] { return ReadRadicalArrayInto(conn, out->set); });
        } else {
            out->kanji = ReadOne([&] { return ReadKanjiArrayInto(conn, how, out->set); });
        }
        conn.rollback();
    } catch (const db::Error&) {
        // Not a database, or gone: every array stays Failed and is read on the main connection.
    }
    // The thread's own heap keeps what the read freed (row texts, the page
    // cache) resident; hand it back rather than carry it all the run.
    ReturnFreedMemory();
    return out;
}

// The worker's set, null when it failed or never started.
std::unique_ptr<EarlySet> Result(std::future<std::unique_ptr<EarlySet>>& part)
{
    if (!part.valid())
        return nullptr;
    try {
        return part.get();
    } catch (...) {
        return nullptr;  // out of memory on the worker: read here instead
    }
}

struct TakenRead {
    std::unique_ptr<EarlySet> rows;
    std::unique_ptr<EarlySet> kanji;
};

// The early read when it fits the main connection now, else nothing; the
// read is used up. A part whose worker failed is null and read here.
std::optional<TakenRead> TakeEarlyRead(db::Connection& conn, const KanjiArraysReading& how)
{
    if (!g_early)
        return std::nullopt;
    const std::unique_ptr<EarlyRead> pending = std::move(g_early);
    TakenRead got{Result(pending->rows), Result(pending->kanji)};
    // The main connection holds its shared lock by now: nobody can change the file any more.
    if (!conn.connected() || !(pending->how == how) || pending->stamp.path.isEmpty() ||
        !(FileStamp::of(conn.databasePath()) == pending->stamp))
        return std::nullopt;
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
        early->rows = std::async(std::launch::async, ReadPart, early->stamp.path, how, EarlyPart::Rows);
    } catch (const std::system_error&) {
        return;  // no thread to spare: the arrays are read on the main thread
    }
    try {
        early->kanji = std::async(std::launch::async, ReadPart, early->stamp.path, how, EarlyPart::Kanji);
    } catch (const std::system_error&) {
        // No second thread: the kanji array is read on the main thread.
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
    std::optional<TakenRead> early = TakeEarlyRead(conn, how);
    g_lastWasEarly = early.has_value();
    const auto one = [&](bool wanted, const char* name, EarlySet* part, ArrayRead EarlySet::*status,
                         auto take, auto readHere) {
        if (!wanted)
            return;
        const ArrayRead readEarly = part ? part->*status : ArrayRead::Failed;
        if (readEarly == ArrayRead::Done) {
            take(part->set);
            return;
        }
        if (readEarly == ArrayRead::NoTable)
            return;  // as the reading here: nothing to fill
        try {
            readHere();
        } catch (const db::Error& e) {
            if (failed)
                failed(name, e.message());
        }
    };
    EarlySet* rows = early ? early->rows.get() : nullptr;
    EarlySet* kanji = early ? early->kanji.get() : nullptr;
    one(which.structure, "StructureArray", rows, &EarlySet::structure, TakeStructureArray,
        [&] { FormStructureArray(conn); });
    one(which.radicals, "RadicalArray", rows, &EarlySet::radicals, TakeRadicalArray, [&] { FormRadicalArray(conn); });
    one(which.kanji, "KanjiArray", kanji, &EarlySet::kanji, TakeKanjiArray, [&] { FormKanjiArray(conn, false); });
    SizeEmptyArrays();  // those the probes or the tables left out
}

void FormArraysAfterBuild(db::Connection& conn, const StartArrayChoice& which, const StartArrayFailure& failed)
{
    // Nothing of the old file may outlive it: a table the new file lacks
    // leaves its array empty, as at the start.
    ClearKanjiArrays();
    ClearRadicalArrays();
    const auto one = [&](bool wanted, const char* name, auto read) {
        if (!wanted)
            return;
        try {
            read();
        } catch (const db::Error& e) {
            if (failed)
                failed(name, e.message());
        }
    };
    one(which.structure, "StructureArray", [&] { FormStructureArray(conn); });
    one(which.radicals, "RadicalArray", [&] { FormRadicalArray(conn); });
    one(which.kanji, "KanjiArray", [&] { FormKanjiArray(conn, false); });
    SizeEmptyArrays();
    // The nick's "@" tells the lists and the hints to show the user's name;
    // as at the start, only where both tables the names need are sound.
    if (!which.kanji || !which.radicals)
        return;
    for (const TNewKanNames& n : std::as_const(NewKanNames)) {
        if (n.Eng.isEmpty() || n.Code < 1 || n.Code >= int(KanjiArray.size()))
            continue;
        QString& nick = KanjiArray[size_t(n.Code)].Nick;
        if (!nick.endsWith(QLatin1Char('@')))
            nick += QLatin1Char('@');
    }
}

bool StartArraysWereEarly() { return g_lastWasEarly; }

void WaitForEarlyArrays()
{
    if (!g_early)
        return;
    if (g_early->rows.valid())
        g_early->rows.wait();
    if (g_early->kanji.valid())
        g_early->kanji.wait();
}

void DropEarlyArrays()
{
    WaitForEarlyArrays();
    g_early.reset();
    // The start is over when the read is dropped: what it built and threw
    // away goes back, and what the first paint throws away after it.
    ReturnFreedMemoryNowAndAfterPaint();
}
