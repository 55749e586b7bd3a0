#pragma once
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <string>

namespace testsupport {
// A parameterised case's name made of its own words, as test names allow
// them: ASCII letters and digits kept, any run of other characters one
// underscore, none at the ends.
std::string CaseName(const std::string& text);
// A case named by its parameter's text (an edition, a language ...).
struct ParamText {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseName(info.param);
    }
};
// A case named by the glyph size it runs with.
struct ButtonSizeName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return "size" + std::to_string(info.param);
    }
};

// A rectangle as "x,y wxh", for failure messages.
std::string RectText(const QRect& r);

// Path of a file in the source tree (data/, tests/fixtures/ ...).
QString sourcePath(const QString& relative);
// Writes text as UTF-8, creating folders as needed.
void writeTextFile(const QString& path, const QString& text);
QString readTextFile(const QString& path);
// The bytes of a file of the source tree (tests/fixtures/...); a failed
// expectation when it cannot be read.
QByteArray readSourceFile(const QString& relative);

// How long a fuzz test runs. In the suite: a fixed seed and count, so each
// run is the same. By hand: KD_FUZZ_SECONDS=N runs for N seconds (seed from
// KD_FUZZ_SEED, or the clock), and the test prints the seed and the count.
struct FuzzBudget {
    quint64 seed = 0;
    qint64 count = 0;     // inputs in the suite
    qint64 seconds = 0;   // > 0: run by hand for this long
    explicit FuzzBudget(qint64 suiteCount, quint64 suiteSeed);
    bool more(qint64 done) const;  // run another input
    void report(const char* name, qint64 done) const;

private:
    qint64 m_started = 0;
};

// A small folder of its own file system, filled to the last byte: writing
// there fails with "No space left on device". Needs the rights to mount
// (root); otherwise ok() is false and whyNot says why.
class FullDisk {
public:
    explicit FullDisk(const QString& folder);  // an empty folder; mounted over
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    void fill();  // call after writing what must be there before the disk is full
    bool ok() const { return m_mounted; }
    QString whyNot;

private:
    QString m_folder;
    bool m_mounted = false;
};

// A writer run against a full disk: `old` is put at `name` in a fresh
// FullDisk under `folder`, the disk is filled, then `write(path)` runs.
struct FullDiskOutcome {
    QString whyNot;     // not empty: no full disk could be made here (skip)
    bool written = false;  // what the writer answered
    QByteArray after;   // the file's bytes afterwards
    QStringList files;  // every file left in the folder (stray temporaries show here)
};
FullDiskOutcome WriteOnFullDisk(const QString& folder, const QString& name, const QByteArray& old,
                                const std::function<bool(const QString& path)>& write);
}  // namespace testsupport

#include <ostream>
// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
