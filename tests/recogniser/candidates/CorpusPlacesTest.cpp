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
// CTest draws the corpus and hands each copy to the test through
// KD_JOYO_PLACES_CORPUS (tests/CMakeLists.txt). Each run also writes the
// places it found next to the corpus (build/joyo-corpus/places-clean.txt,
// places-hand.txt), in the kept list's format.
//
// Updating the kept list: copy that file over the kept one only in a commit
// whose message names the rule or data change that moved the drawings and
// says why that change is faithful to the rule as written. A drawing lost
// for a reason nobody can name is a fault to find, not a list to update.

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
    void TearDown() override { ResetRecogniserState(); }
};

TEST_F(CorpusPlaces, EachDrawingKeepsItsPlace)
{
    const QString folder = qEnvironmentVariable("KD_JOYO_PLACES_CORPUS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KD_JOYO_PLACES_CORPUS names no corpus folder";
    const QString copy = QFileInfo(folder).fileName();   // "clean" or "hand"
    Places kept;
    QString why;
    ASSERT_TRUE(readPlaces(testsupport::sourcePath(QStringLiteral("tests/recogniser/fixtures/joyo-places/") + copy
                                                   + QStringLiteral(".txt")),
                           kept, why))
        << why.toStdString();

    QElapsedTimer timer;
    timer.start();
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.wks")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    Places now;
    std::map<QString, QString> drawing;   // kanji -> its file
    for (const QString& name : files) {
        const QString expected = wkseval::ExpectedCharacter(name);
        if (expected.isEmpty())
            continue;
        const pad::DrawingReadResult read = pad::ReadDrawingFile(QDir(folder).filePath(name));
        ASSERT_TRUE(read.ok) << name.toStdString() << ": " << read.message.toStdString();
        const int index = wkseval::CandidateTexts(wkseval::RunDrawing(read.drawing), kListed).indexOf(expected);
        now[expected] = index + 1;   // 0 when not listed
        drawing[expected] = name;
    }
    const QString written = QDir(folder).filePath(QStringLiteral("../places-") + copy + QStringLiteral(".txt"));
    EXPECT_TRUE(writePlaces(QDir::cleanPath(written), copy, now)) << written.toStdString();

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

}  // namespace
