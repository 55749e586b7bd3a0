/*
 * Helpers for tests: reading and writing files, making names and rectangles readable, limiting a
 * fuzz run, and trying a write on a disk with no room left. A fuzz loop asks FuzzBudget::more with
 * its count of inputs done and calls report at the end. WriteOnFullDisk mounts a small file
 * system, puts the old file there, fills the rest, runs the write and records what remains before
 * the disk goes away. Where mounting is not permitted, the reason comes back in whyNot and no test
 * failure is raised.
 */
#include "common/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

std::string RectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

QString sourcePath(const QString& relative) {
    return QDir(QStringLiteral(KD_SOURCE_DIR)).filePath(relative);
}

void writeTextFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
}

// A file that cannot be opened reads the same as an empty one.
QString readTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QByteArray readSourceFile(const QString& relative) {
    QFile f(sourcePath(relative));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
    return f.readAll();
}

// Without a positive KD_FUZZ_SECONDS the run is the suite's own, with a fixed count and seed. With
// one, time is the limit and the seed is KD_FUZZ_SEED, or the start time if that is not a number.
FuzzBudget::FuzzBudget(qint64 suiteCount, quint64 suiteSeed) : seed(suiteSeed), count(suiteCount) {
    seconds = qEnvironmentVariableIntValue("KD_FUZZ_SECONDS");
    if (seconds > 0) {
        m_started = QDateTime::currentMSecsSinceEpoch();
        bool ok = false;
        const quint64 s = qEnvironmentVariable("KD_FUZZ_SEED").toULongLong(&ok);
        seed = ok ? s : quint64(m_started);
    }
}

// In a timed run, done must pass through multiples of 64, or the end is never noticed. Counting by
// ones, a run can overshoot by up to 63 inputs.
bool FuzzBudget::more(qint64 done) const {
    if (seconds <= 0) return done < count;
    // The clock is read now and then only: it is slower than a short input.
    return done % 64 != 0 || QDateTime::currentMSecsSinceEpoch() - m_started < seconds * 1000;
}

void FuzzBudget::report(const char* name, qint64 done) const {
    std::printf("[fuzz] %s: %lld inputs, seed %llu%s\n", name, static_cast<long long>(done),
                static_cast<unsigned long long>(seed), seconds > 0 ? "" : " (suite run)");
    std::fflush(stdout);
}

// The mount hides whatever the folder held until it is undone.
FullDisk::FullDisk(const QString& folder) : m_folder(folder) {
    QDir().mkpath(folder);
    const QByteArray target = QFile::encodeName(folder);
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=256k") == 0) m_mounted = true;
    else whyNot = QStringLiteral("cannot mount a small file system here: ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Whole blocks go first, then single bytes, so that not even a partly used block has room. The
// filler file stays, since deleting it would free the space again.
void FullDisk::fill() {
    if (!m_mounted) return;
    const QByteArray name = QFile::encodeName(QDir(m_folder).filePath(QStringLiteral(".filler")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    ::write(fd, block.constData(), 1);  // the last bytes of a partial block
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

FullDisk::~FullDisk() {
    // Detaching works even while a file there is still open, where a plain unmount would be
    // refused as busy.
    if (m_mounted) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

FullDiskOutcome WriteOnFullDisk(const QString& folder, const QString& name, const QByteArray& old,
                                const std::function<bool(const QString& path)>& write) {
    FullDiskOutcome out;
    FullDisk disk(folder);
    if (!disk.ok()) {
        out.whyNot = disk.whyNot;
        return out;
    }
    const QString path = QDir(folder).filePath(name);
    {
        // The inner block closes this file, so its buffered bytes reach the disk before the filler
        // takes the rest.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(old) != old.size()) {
            out.whyNot = QStringLiteral("the old file could not be put on the small disk");
            return out;
        }
    }
    disk.fill();
    out.written = write(path);
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) out.after = f.readAll();
    // Hidden files are listed too, so a temporary file with a leading dot left by the write shows
    // up.
    out.files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    out.files.removeAll(QStringLiteral(".filler"));
    return out;
}

// Keeps ASCII letters and digits and turns each run of other bytes between them into one
// underscore: "a+b (2)" gives "a_b_2", the closing bracket leaving nothing because no kept
// character follows. Different texts can give the same name, as "a b" and "a-b" do.
std::string CaseName(const std::string& text) {
    std::string name;
    bool gap = false;
    for (const char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!keep) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += c;
    }
    return name.empty() ? std::string("empty") : name;
}

}  // namespace testsupport
