// Every drawing of the jōyō corpus (tools/make-joyo-corpus, clean and
// hand-like) through the whole chain on the full database, against the
// places kept in tests/recogniser/fixtures/joyo-places/: a drawing whose
// kanji leaves the first place, or the first five, fails the test and is
// named with its old and new place. A drawing that gains is reported and
// fails the test as well, until the kept list records it: a gain left out
// of the list would hide the same drawing's loss later.
// RecognitionFloor and the rule tables stay; this one notices a changed rule
// that moves any corpus drawing, whichever rule it is.
//
// In the same pass it compares what the chain did with each drawing against
// a kept record (joyo-places/trace-clean.z, trace-hand.z): the rules that
// fired in the last run, in order, with what each did, and the first five
// candidates, and a digest of the same for the run after each earlier stroke
// (a half-drawn kanji meets rules the whole one does not). A changed comparison in a block the corpus meets usually
// changes some drawing's trace long before it moves a place, so a drawing
// whose record differs fails the test, named with its kanji, its file and
// the first step where the new trace departs (kept and new rule and action).
// The record is text (one line per drawing: kanji, file, candidates, the
// earlier runs' digests, then one column per fired rule), compressed; it holds no pointers, timings or
// locale-dependent text, so it is the same on every run and machine.
//
// CTest draws the corpus and hands each copy to the test through
// KD_JOYO_PLACES_CORPUS (tests/CMakeLists.txt). Each run also writes the
// places it found next to the corpus (build/joyo-corpus/places-clean.txt,
// places-hand.txt), in the kept list's format.
//
// Beside the two plain copies, make-joyo-corpus draws a boundary copy of the
// same kanji (slanted), with its own kept list and record and its own CTest
// case: the plain drawings sit far from some tolerances, and a changed
// comparison that none of them comes near may still move a reshaped one.
//
// Updating the kept list: copy that file over the kept one only in a commit
// whose message names the rule or data change that moved the drawings and
// says why that change is faithful to the rule as written. A drawing lost
// for a reason nobody can name is a fault to find, not a list to update.
// The trace record is written beside it (build/joyo-corpus/trace-clean.z,
// trace-hand.z, and the same uncompressed as trace-clean.txt to read) and is
// replaced the same way, in the same kind of commit, never on its own to
// quiet a failure.

#include "DrawingEvaluation.h"

#include "common/RecogniserDatabase.h"
#include "common/TestSupport.h"
#include "pad/DrawingFile.h"
#include "recogniser/RecogniserState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <map>

namespace {

using namespace recogniser;

// A kanji's place among the candidates: 1 to 10, 0 when it is not among
// the first ten (or there is no candidate).
using Places = std::map<QString, int>;

constexpr int kListed = 10;

QString placeText(int place) { return place > 0 ? QString::number(place) : QStringLiteral("-"); }

// The kept list: "kanji<TAB>place" lines, '#' comments; false with the
// reason when the file cannot be read or a line is not of that form.
bool readPlaces(const QString& path, Places& places, QString& why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        why = path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    QTextStream in(&f);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        bool ok = cols.size() == 2 && !cols[0].isEmpty();
        const int place = cols.size() == 2 && cols[1] == QLatin1String("-") ? 0 : (ok ? cols[1].toInt(&ok) : 0);
        if (!ok || place < 0 || place > kListed || places.count(cols[0])) {
            why = QStringLiteral("%1:%2: not a kanji and a place (or listed twice): %3").arg(path).arg(lineNo).arg(line);
            return false;
        }
        places[cols[0]] = place;
    }
    return true;
}

bool writePlaces(const QString& path, const QString& copy, const Places& places)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << "# The place of each kanji of the jōyō corpus (" << copy
        << ") among its drawing's candidates: 1 to " << kListed << ", - when not among them.\n"
        << "# Updated only in a commit naming the rule or data change that moved it (tests/recogniser/candidates/CorpusPlacesTest.cpp).\n";
    for (const auto& [kanji, place] : places)
        out << kanji << '\t' << placeText(place) << '\n';
    out.flush();
    return f.commit();
}

// What the chain did with one drawing: its file, its first candidates and
// each fired rule as "set 6, R6.74: what it did".
struct DrawingTrace {
    QString file;
    QString candidates;   // the first kTracedCandidates, as characters
    QString earlierRuns;  // a digest of each run before the last one, comma-separated
    QStringList steps;

    bool operator==(const DrawingTrace&) const = default;
};
using Traces = std::map<QString, DrawingTrace>;

constexpr int kTracedCandidates = 5;

// Tabs and line breaks would split the record's columns and lines.
QString oneColumn(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// A run's trace and first candidates in 8 hex digits (64-bit FNV-1a over
// their UTF-8 text, folded): the same on every machine.
QString runDigest(const RecognitionResult& result)
{
    quint64 h = 14695981039346656037ull;
    const auto add = [&](const QByteArray& bytes) {
        for (const char c : bytes) {
            h ^= quint8(c);
            h *= 1099511628211ull;
        }
    };
    for (const TraceEntry& entry : result.trace) {
        add(QByteArray::fromStdString(FormatTraceEntry(entry)));
        add("\n");
    }
    add(wkseval::CandidateTexts(result, kTracedCandidates).join(QLatin1Char(' ')).toUtf8());
    return QStringLiteral("%1").arg(quint32(h ^ (h >> 32)), 8, 16, QLatin1Char('0'));
}

DrawingTrace traceOf(const QString& file, const QStringList& earlierRuns, const RecognitionResult& result)
{
    DrawingTrace t;
    t.file = file;
    t.earlierRuns = earlierRuns.join(QLatin1Char(','));
    t.candidates = wkseval::CandidateTexts(result, kTracedCandidates).join(QString());
    for (const TraceEntry& entry : result.trace)
        t.steps << oneColumn(QString::fromStdString(FormatTraceEntry(entry)));
    return t;
}

QByteArray traceText(const Traces& traces)
{
    QByteArray text;
    for (const auto& [kanji, t] : traces) {
        QStringList cols{kanji, oneColumn(t.file), t.candidates, t.earlierRuns};
        for (const QString& step : t.steps)
            cols << oneColumn(step);
        text += cols.join(QLatin1Char('\t')).toUtf8();
        text += '\n';
    }
    return text;
}

// The kept record: qCompress'd text, one "kanji<TAB>file<TAB>candidates
// <TAB>earlier runs[<TAB>step]..." line per drawing; false with the reason
// when it cannot be read or a line is not of that form.
bool readTraces(const QString& path, Traces& traces, QString& why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    const QByteArray text = qUncompress(f.readAll());
    if (text.isEmpty()) {
        why = path + QStringLiteral(": not a compressed trace record");
        return false;
    }
    int lineNo = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++lineNo;
        if (raw.isEmpty())
            continue;
        const QStringList cols = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        if (cols.size() < 4 || cols[0].isEmpty() || cols[1].isEmpty() || traces.count(cols[0])) {
            why = QStringLiteral("%1:%2: not a kanji, a file, candidates and earlier runs (or listed twice)")
                      .arg(path)
                      .arg(lineNo);
            return false;
        }
        DrawingTrace& t = traces[cols[0]];
        t.file = cols[1];
        t.candidates = cols[2];
        t.earlierRuns = cols[3];
        t.steps = cols.mid(4);
    }
    return true;
}

// Writes the record compressed to `path` and, to read, as text beside it.
bool writeTraces(const QString& path, const Traces& traces)
{
    const QByteArray text = traceText(traces);
    QSaveFile z(path);
    if (!z.open(QIODevice::WriteOnly) || z.write(qCompress(text, 9)) < 0 || !z.commit())
        return false;
    QSaveFile plain(QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName()
                    + QStringLiteral(".txt"));
    return plain.open(QIODevice::WriteOnly) && plain.write(text) == text.size() && plain.commit();
}

// Where a drawing's new trace first departs from the kept one: "" when they
// are the same.
QString firstDeparture(const DrawingTrace& kept, const DrawingTrace& now)
{
    const qsizetype common = std::min(kept.steps.size(), now.steps.size());
    for (qsizetype i = 0; i <= common; ++i) {
        const bool keptEnds = i == kept.steps.size(), nowEnds = i == now.steps.size();
        if (keptEnds && nowEnds)
            break;
        if (keptEnds || nowEnds || kept.steps[i] != now.steps[i])
            return QStringLiteral("step %1: kept [%2], now [%3]")
                .arg(i + 1)
                .arg(keptEnds ? QStringLiteral("no more rules") : kept.steps[i],
                     nowEnds ? QStringLiteral("no more rules") : now.steps[i]);
    }
    if (kept.candidates != now.candidates)
        return QStringLiteral("same rules, candidates kept %1, now %2").arg(kept.candidates, now.candidates);
    // Only a digest is kept of the runs before the last stroke: name the
    // first that differs.
    const QStringList keptRuns = kept.earlierRuns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList nowRuns = now.earlierRuns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::max(keptRuns.size(), nowRuns.size()); ++i)
        if (i >= keptRuns.size() || i >= nowRuns.size() || keptRuns[i] != nowRuns[i])
            return QStringLiteral("the last run is the same, the run after stroke %1 differs").arg(i + 1);
    return QString();
}

bool inFirstFive(int place) { return place >= 1 && place <= 5; }

class CorpusPlaces : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        ResetRecogniserState();
    }
    void TearDown() override
    {
        TraceEnabled = false;
        ResetRecogniserState();
    }
};

TEST_F(CorpusPlaces, EachDrawingKeepsItsPlace)
{
    const QString folder = qEnvironmentVariable("KD_JOYO_PLACES_CORPUS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KD_JOYO_PLACES_CORPUS names no corpus folder";
    const QString copy = QFileInfo(folder).fileName();   // "clean", "hand" or a boundary copy
    Places kept;
    QString why;
    ASSERT_TRUE(readPlaces(testsupport::sourcePath(QStringLiteral("tests/recogniser/fixtures/joyo-places/") + copy
                                                   + QStringLiteral(".txt")),
                           kept, why))
        << why.toStdString();

    Traces keptTraces;
    const QString keptTracePath = testsupport::sourcePath(QStringLiteral("tests/recogniser/fixtures/joyo-places/trace-")
                                                          + copy + QStringLiteral(".z"));
    // A record that cannot be read fails the test after the run, so that the
    // run still writes the record it found.
    QString traceWhy;
    const bool haveTraces = readTraces(keptTracePath, keptTraces, traceWhy);

    // The trace's numbers are written by the C library; keep its decimal
    // point whatever locale the test runs in.
    std::setlocale(LC_NUMERIC, "C");
    TraceEnabled = true;
    QElapsedTimer timer;
    timer.start();
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.wks")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    Places now;
    Traces nowTraces;
    std::map<QString, QString> drawing;   // kanji -> its file
    for (const QString& name : files) {
        const QString expected = wkseval::ExpectedCharacter(name);
        if (expected.isEmpty())
            continue;
        const pad::DrawingReadResult read = pad::ReadDrawingFile(QDir(folder).filePath(name));
        ASSERT_TRUE(read.ok) << name.toStdString() << ": " << read.message.toStdString();
        // Each earlier stroke's run as a digest, the last run in full.
        QStringList earlierRuns;
        const int strokes = int(read.drawing.strokes.size());
        const RecognitionResult result = wkseval::RunDrawing(read.drawing, false, nullptr, [&](int stroke) {
            if (stroke < strokes)
                earlierRuns << runDigest(CurrentRecognitionResult());
        });
        const int index = wkseval::CandidateTexts(result, kListed).indexOf(expected);
        now[expected] = index + 1;   // 0 when not listed
        drawing[expected] = name;
        nowTraces[expected] = traceOf(name, earlierRuns, result);
    }
    TraceEnabled = false;
    const QString written = QDir(folder).filePath(QStringLiteral("../places-") + copy + QStringLiteral(".txt"));
    EXPECT_TRUE(writePlaces(QDir::cleanPath(written), copy, now)) << written.toStdString();
    const QString writtenTrace = QDir(folder).filePath(QStringLiteral("../trace-") + copy + QStringLiteral(".z"));
    EXPECT_TRUE(writeTraces(QDir::cleanPath(writtenTrace), nowTraces)) << writtenTrace.toStdString();

    // Each loss and gain named; the corpus and the list must hold the same kanji.
    QStringList lost, gained, unknown;
    int top1 = 0, top5 = 0;
    for (const auto& [kanji, place] : now) {
        top1 += place == 1;
        top5 += inFirstFive(place);
        const auto old = kept.find(kanji);
        if (old == kept.end()) {
            unknown << kanji;
            continue;
        }
        const QString move =
            QStringLiteral("%1 (%2) %3 -> %4").arg(kanji, drawing[kanji], placeText(old->second), placeText(place));
        if ((old->second == 1 && place != 1) || (inFirstFive(old->second) && !inFirstFive(place)))
            lost << move;
        else if ((old->second != 1 && place == 1) || (!inFirstFive(old->second) && inFirstFive(place)))
            gained << move;
    }
    QStringList missing;
    for (const auto& [kanji, place] : kept)
        if (!now.count(kanji))
            missing << kanji;

    // Each drawing whose trace departs from the kept one, named at its first
    // departing step; the trace record's kanji are checked with the places'.
    QStringList changed;
    EXPECT_TRUE(haveTraces) << traceWhy.toStdString();
    if (haveTraces) {
        for (const auto& [kanji, t] : nowTraces) {
            const auto old = keptTraces.find(kanji);
            if (old == keptTraces.end()) {
                changed << QStringLiteral("%1 (%2): not in the kept record").arg(kanji, t.file);
                continue;
            }
            const QString departure = firstDeparture(old->second, t);
            if (!departure.isEmpty())
                changed << QStringLiteral("%1 (%2) %3").arg(kanji, t.file, departure);
        }
        for (const auto& [kanji, t] : keptTraces)
            if (!nowTraces.count(kanji))
                changed << QStringLiteral("%1 (%2): kept, no longer drawn").arg(kanji, t.file);
    }

    std::printf("[ places   ] %s: %d drawings, top-1 %d, top-5 %d, in %lld ms; %lld gained%s%s\n",
                qPrintable(copy), int(now.size()), top1, top5, static_cast<long long>(timer.elapsed()),
                static_cast<long long>(gained.size()), gained.isEmpty() ? "" : ": ",
                gained.join(QStringLiteral(", ")).toUtf8().constData());
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " drawings lost their place (kanji, drawing, kept -> now):\n  "
                                << lost.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(gained.isEmpty()) << gained.size()
                                  << " drawings gained a place the kept list does not have (kanji, drawing, kept -> now);"
                                     " record them in the kept list with the change that moved them:\n  "
                                  << gained.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(unknown.isEmpty()) << "drawings the kept list does not have: " << unknown.join(QString()).toStdString();
    EXPECT_TRUE(missing.isEmpty()) << "kept kanji the corpus no longer draws: " << missing.join(QString()).toStdString();
    EXPECT_TRUE(changed.isEmpty()) << changed.size()
                                   << " drawings' rules or candidates differ from the kept trace (kanji, drawing, first"
                                      " departure):\n  "
                                   << changed.mid(0, 40).join(QStringLiteral("\n  ")).toStdString()
                                   << (changed.size() > 40 ? "\n  ..." : "");
}

// The list's reader: a list that cannot be trusted must stop the test, not
// pass it with fewer kanji.
TEST(CorpusPlacesList, ReadsPlacesAndRefusesMalformedLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("places.txt"));
    const auto readText = [&](const char* text, Places& places, QString& why) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(text);
        f.close();
        places.clear();
        return readPlaces(path, places, why);
    };
    Places places;
    QString why;
    ASSERT_TRUE(readText("# comment\n一\t1\n二\t-\n\n三\t10\n", places, why)) << why.toStdString();
    EXPECT_EQ(places, (Places{{QStringLiteral("一"), 1}, {QStringLiteral("二"), 0}, {QStringLiteral("三"), 10}}));
    for (const char* bad : {"一 1\n", "一\t11\n", "一\tx\n", "\t1\n", "一\t1\n一\t2\n", "一\t1\t2\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readText(bad, places, why));
        EXPECT_FALSE(why.isEmpty());
    }
    // What the test writes, it reads back unchanged.
    const Places written{{QStringLiteral("愛"), 3}, {QStringLiteral("曖"), 0}};
    ASSERT_TRUE(writePlaces(path, QStringLiteral("clean"), written));
    Places back;
    ASSERT_TRUE(readPlaces(path, back, why)) << why.toStdString();
    EXPECT_EQ(back, written);
}

// The trace record's reader and the departure it names: a record that cannot
// be trusted must stop the test, and the message must point at the first
// rule that acted differently.
TEST(CorpusTraceRecord, ReadsBackWhatItWroteAndNamesTheFirstDeparture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("trace-clean.z"));
    const DrawingTrace t{QStringLiteral("休-01.wks"), QStringLiteral("休体"), QStringLiteral("00aa,00bb"),
                         {QStringLiteral("set 1, R1.4: added radical 9"), QStringLiteral("set 6, R6.74: x\twith a tab")}};
    const Traces written{{QStringLiteral("休"), t},
                         {QStringLiteral("一"), {QStringLiteral("一-01.wks"), QString(), QString(), {}}}};
    ASSERT_TRUE(writeTraces(path, written));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("trace-clean.txt"))));
    Traces back;
    QString why;
    ASSERT_TRUE(readTraces(path, back, why)) << why.toStdString();
    EXPECT_EQ(back.size(), 2u);
    EXPECT_EQ(back[QStringLiteral("休")].steps.size(), 2);
    EXPECT_EQ(back[QStringLiteral("休")].steps[1], QStringLiteral("set 6, R6.74: x with a tab"));
    EXPECT_EQ(firstDeparture(back[QStringLiteral("一")], written.at(QStringLiteral("一"))), QString());

    const auto writeRaw = [&](const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    for (const QByteArray& bad : {QByteArray("not compressed"), qCompress("休\t休-01.wks\t休\n"),
                                  qCompress("休\ta\tb\t\n休\ta\tb\t\n"), qCompress("\ta\tb\t\n")}) {
        SCOPED_TRACE(bad.toStdString());
        ASSERT_TRUE(writeRaw(bad));
        Traces none;
        why.clear();
        EXPECT_FALSE(readTraces(path, none, why));
        EXPECT_FALSE(why.isEmpty());
    }

    // The first step that differs, a step more or less, or only the candidates.
    DrawingTrace changedAction = t, extraStep = t, fewerSteps = t, otherCandidates = t, otherRun = t, fewerRuns = t;
    changedAction.steps[0] = QStringLiteral("set 1, R1.4: added radical 10");
    extraStep.steps << QStringLiteral("set 8, R8.2: re-coded 5");
    fewerSteps.steps.removeLast();
    otherCandidates.candidates = QStringLiteral("体休");
    otherRun.earlierRuns = QStringLiteral("00aa,00bc");
    fewerRuns.earlierRuns = QStringLiteral("00aa");
    const struct {
        const DrawingTrace& now;
        const char* departure;
    } cases[] = {
        {changedAction, "step 1: kept [set 1, R1.4: added radical 9], now [set 1, R1.4: added radical 10]"},
        {extraStep, "step 3: kept [no more rules], now [set 8, R8.2: re-coded 5]"},
        {fewerSteps, "step 2: kept [set 6, R6.74: x\twith a tab], now [no more rules]"},
        {otherCandidates, "same rules, candidates kept 休体, now 体休"},
        {otherRun, "the last run is the same, the run after stroke 2 differs"},
        {fewerRuns, "the last run is the same, the run after stroke 2 differs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.departure);
        EXPECT_EQ(firstDeparture(t, c.now), QString::fromUtf8(c.departure));
    }
}

}  // namespace
