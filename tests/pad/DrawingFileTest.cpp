// Pad drawing files: format, round trips, damaged files in every interface
// language, loading into the pad, and a random-bytes run of the reader.

#include "common/TestSupport.h"
#include "data/ProgramState.h"
#include "pad/DrawingFile.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace recogniser;

namespace {

// A drawing with unequal sides, so that swapped width and height would show, and with a point at X
// -5, left of the field, so that negative numbers and points outside are covered too.
pad::Drawing twoStrokes()
{
    pad::Drawing d;
    d.fieldWidth = 300;
    d.fieldHeight = 200;
    d.hasField = true;
    d.strokes = {{{10, 20}, {11, 22}, {12, 25}}, {{-5, 7}, {250, 199}}};
    return d;
}

// The lines before the first stroke. The tests append strokes and the closing dot themselves, and
// leave out or damage what they want to check.
QByteArray header() { return "Quillo\r\nWritten kanji structure\r\nField 236x236\r\n"; }

// The pad's elements and the interface language are globals shared by all tests in the program.
// SetUp clears what an earlier test left; TearDown puts English back for tests outside this
// fixture, since some tests here end in another language.
class DrawingFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRecogniserState();
        InterfaceLanguage = LangEnglish;
    }
    void TearDown() override { InterfaceLanguage = LangEnglish; }
};

// Compares the exact bytes. A round trip alone would miss a format change made in both the writer
// and the reader, which would leave older files unreadable. Strokes count from 1, and a line with
// a lone dot ends the file.
TEST_F(DrawingFile, FormatIsTheFileLayout)
{
    EXPECT_EQ(pad::FormatDrawing(twoStrokes()),
              QByteArray("Quillo\r\nWritten kanji structure\r\nField 300x200\r\nStroke 1\r\n10/20,11/22,12/25\r\n"
                         "Stroke 2\r\n-5/7,250/199\r\n.\r\n"));
}

TEST_F(DrawingFile, RoundTripThroughAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("休-01.wks"));
    pad::Drawing d = twoStrokes();
    std::vector<PadPoint> longStroke;
    // Exactly 500 points, the most that writing keeps, so this stroke must come back whole.
    for (int i = 0; i < 500; ++i)
        longStroke.push_back({i % 236, i / 3});
    d.strokes.push_back(longStroke);
    QString message;
    ASSERT_TRUE(pad::WriteDrawingFile(path, d, &message)) << message.toStdString();
    const pad::DrawingReadResult r = pad::ReadDrawingFile(path);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.drawing.fieldWidth, 300);
    EXPECT_EQ(r.drawing.fieldHeight, 200);
    // An ASSERT, because the loop below indexes three strokes.
    ASSERT_EQ(r.drawing.strokes.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(r.drawing.strokes[k], d.strokes[k]) << k;
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    // Writing caps a stroke at 500 points.
    d.strokes[2].push_back({1, 1});
    // The 501st point is cut off without the save failing. The same path is used again, so this
    // also covers writing over an existing drawing.
    ASSERT_TRUE(pad::WriteDrawingFile(path, d));
    EXPECT_EQ(pad::ReadDrawingFile(path).drawing.strokes[2].size(), 500u);
}

TEST_F(DrawingFile, ADrawingAtTheLimitsIsRead)
{
    // 99 strokes of 2000 points each: the most the reader takes.
    QByteArray text = header();
    // The text is built by hand because the writer stops at 500 points a stroke, well below the
    // reader's limit. Stroke 99 lies at Y 495, outside the header's 236x236 field, and is read all
    // the same.
    for (int k = 1; k <= pad::MaxStrokesRead; ++k) {
        text += "Stroke " + QByteArray::number(k) + "\r\n";
        for (int i = 0; i < pad::MaxPointsRead; ++i)
            text += (i ? "," : "") + QByteArray::number(i % 200) + "/" + QByteArray::number(k * 5);
        text += "\r\n";
    }
    const pad::DrawingReadResult r = pad::ParseDrawing(text + ".\r\n");
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.drawing.strokes.size(), size_t(pad::MaxStrokesRead));
    EXPECT_EQ(r.drawing.strokes.back().size(), size_t(pad::MaxPointsRead));
}

TEST_F(DrawingFile, ReadsLineFeedsAndSkipsUnknownLines)
{
    // Plain line feeds, an unknown line and no Field line: hasField stays false and the width
    // falls back to 236.
    const pad::DrawingReadResult r = pad::ParseDrawing("Quillo\nWritten kanji structure\nComment\nStroke 1\n1/2,3/4\n.\n");
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.drawing.hasField);
    EXPECT_EQ(r.drawing.fieldWidth, 236);
    EXPECT_EQ(r.drawing.strokes.size(), 1u);
    // The end line alone makes a valid drawing without strokes. The same header without that dot
    // is refused in the damaged files test below.
    const pad::DrawingReadResult empty = pad::ParseDrawing(header() + ".\r\n");
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.drawing.strokes.empty());
    // The header is passed over like any other line: a file without it loads.
    const pad::DrawingReadResult bare = pad::ParseDrawing("Stroke 1\r\n1/1,2/2\r\nStroke 2\r\n5/6,7/8\r\n.\r\n");
    ASSERT_TRUE(bare.ok) << bare.message.toStdString();
    ASSERT_EQ(bare.drawing.strokes.size(), 2u);
    EXPECT_EQ(bare.drawing.strokes[1].back(), (PadPoint{7, 8}));
}

TEST_F(DrawingFile, DamagedFilesGiveAMessageInTheInterfaceLanguage)
{
    // One stroke more than the reader takes, each with good points, so that only the count can be
    // the cause of the refusal.
    QByteArray hundred = header();
    for (int k = 1; k <= 100; ++k)
        hundred += "Stroke " + QByteArray::number(k) + "\r\n10/10,20/20\r\n";
    hundred += ".\r\n";
    QByteArray many = header() + "Stroke 1\r\n";
    for (int i = 0; i < 3000; ++i)
        many += (i ? "," : "") + QByteArray::number(i % 200) + "/" + QByteArray::number(i / 20);
    many += "\r\n.\r\n";
    // A fixed seed: the standard defines the output of mt19937, so the noise is the same on every
    // run and platform.
    std::mt19937 rng(7);
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise += char(rng() & 0xff);

    // Each text has one fault, and english is the part of the message that names it. In the
    // control bytes case the carriage return before the line feed belongs to the line end, while
    // the one after the 3 is part of the point; it and the byte 1 are shown as question marks,
    // giving 3?/?.
    struct Case {
        const char* name;
        QByteArray text;
        const char* english;   // a piece of the English message
    } cases[] = {
        {"neither strokes nor end", "Quillo\r\nWritten kanji structure\r\n", "not a drawing file"},
        {"empty file", "", "not a drawing file"},
        {"random bytes", noise, "not a drawing file"},
        {"stroke without points", header() + "Stroke 1\r\n.\r\n", "stroke 1 has no points"},
        {"stroke at the end", header() + "Stroke 1", "stroke 1 has no points"},
        {"empty points line", header() + "Stroke 1\r\n\r\n.\r\n", "stroke 1 has no points"},
        {"100 strokes", hundred, "more than 99 strokes"},
        {"3000 points", many, "more than 2000 points"},
        {"bad number", header() + "Stroke 1\r\n1/2,3/x4\r\n.\r\n", "\"3/x4\" is not a pair"},
        {"no slash", header() + "Stroke 1\r\n1/2,34\r\n.\r\n", "not a pair"},
        {"huge number", header() + "Stroke 1\r\n1/2,99999999999/4\r\n.\r\n", "not a pair"},
        {"no end line", header() + "Stroke 1\r\n1/2,3/4\r\n", "ends early"},
        {"control bytes", header() + "Stroke 1\r\n1/2,3\r/\x01\r\n.\r\n", "\"3?/?\" is not a pair"},
    };
    for (const Case& c : cases) {
        // Set again in each round, because the round before ended in Italian.
        InterfaceLanguage = LangEnglish;
        const pad::DrawingReadResult en = pad::ParseDrawing(c.text);
        EXPECT_FALSE(en.ok) << c.name;
        // A refused text hands back nothing, not even the strokes read before the fault, such as
        // the first 99 of the hundred.
        EXPECT_TRUE(en.drawing.strokes.empty()) << c.name;
        EXPECT_TRUE(en.message.contains(QLatin1String(c.english))) << c.name << ": " << en.message.toStdString();
        InterfaceLanguage = LangRussian;
        const QString ru = pad::ParseDrawing(c.text).message;
        InterfaceLanguage = LangItalian;
        const QString it = pad::ParseDrawing(c.text).message;
        EXPECT_FALSE(ru.isEmpty()) << c.name;
        // The three messages must differ pairwise, so a text left untranslated in one language
        // fails here.
        EXPECT_NE(ru, en.message) << c.name;
        EXPECT_NE(it, en.message) << c.name;
        EXPECT_NE(it, ru) << c.name;
    }
}

// Only a dot in the last part of the path counts as an extension: /d.x/t1 still gets .wks. Another
// extension or upper case is kept as typed, and an empty name stays empty instead of becoming a
// bare .wks.
TEST(DrawingFileName, TheDefaultExtensionGoesOnlyToANameWithoutOne)
{
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/d/t1", "/d/t1.wks"},       {"/d/t1.wks", "/d/t1.wks"}, {"/d/T1.WKS", "/d/T1.WKS"},
        {"/d.x/t1", "/d.x/t1.wks"},   {"/d/t1.txt", "/d/t1.txt"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pad::DrawingFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written)) << c.chosen;
}

// The folder does not exist, so both directions fail on opening, each with its own message.
TEST_F(DrawingFile, MissingFileIsReported)
{
    const pad::DrawingReadResult r = pad::ReadDrawingFile(QStringLiteral("/nonexistent/folder/x.wks"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QLatin1String("Cannot open")));
    QString message;
    EXPECT_FALSE(pad::WriteDrawingFile(QStringLiteral("/nonexistent/folder/x.wks"), twoStrokes(), &message));
    EXPECT_TRUE(message.contains(QLatin1String("Cannot write")));
}

TEST_F(DrawingFile, SavedFromThePadWithoutErasedStrokes)
{
    pad::Drawing d;
    d.strokes = {{{40, 60}, {190, 60}}, {{115, 20}, {115, 200}}, {{40, 120}, {190, 120}}};
    for (auto& s : d.strokes) {   // a point per pixel, as dragged
        // Copies, not references: the stroke is cleared before they are used.
        const PadPoint a = s.front(), b = s.back();
        s.clear();
        // The longer of the two distances, so neither coordinate moves more than one pixel at a
        // time. The first stroke has n = 150 and gets 151 points; i = 0 and i = n give exactly a
        // and b.
        const int n = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
        for (int i = 0; i <= n; ++i)
            s.push_back({a.X + (b.X - a.X) * i / n, a.Y + (b.Y - a.Y) * i / n});
    }
    pad::LoadDrawingIntoPad(d);
    ASSERT_EQ(PadElementCount, 3);
    // Pad elements count from 1, so this is the vertical stroke, strokes[1] of the drawing.
    PadElements[2].Kind = KindDeleted;                 // erased by the user
    const pad::Drawing saved = pad::DrawingFromPad();
    ASSERT_EQ(saved.strokes.size(), 2u);
    // Each stroke is saved as built from the pen, before weeding.
    EXPECT_EQ(saved.strokes[0].front(), (PadPoint{40, 60}));
    EXPECT_EQ(saved.strokes[0].back(), (PadPoint{190, 60}));
    // The third stroke moves up into the gap. The file numbers the strokes it holds, not the pad's
    // elements, so this one is written as Stroke 2.
    EXPECT_EQ(saved.strokes[1].front(), (PadPoint{40, 120}));
    const QByteArray text = pad::FormatDrawing(saved);
    EXPECT_TRUE(text.contains("Stroke 2\r\n40/120"));
    EXPECT_FALSE(text.contains("Stroke 3"));
    // A stroke the recogniser itself dropped is kept.
    PadElements[2].DropMarker() = KindDeleted;
    // Element 2 still has KindDeleted as its Kind; the marker set beside it is what tells a stroke
    // dropped by the recogniser from one erased by the user.
    EXPECT_EQ(pad::DrawingFromPad().strokes.size(), 3u);
}

TEST_F(DrawingFile, EveryFixtureLoadsAndIsRecognised)
{
    const QDir dir(testsupport::sourcePath(QStringLiteral("tests/fixtures/wks")));
    const QStringList files = dir.entryList({QStringLiteral("*.wks")}, QDir::Files);
    // Without a lower bound, a wrong path or an empty folder would pass with nothing checked.
    ASSERT_GE(files.size(), 50);
    for (const QString& f : files) {
        const pad::DrawingReadResult r = pad::ReadDrawingFile(dir.filePath(f));
        ASSERT_TRUE(r.ok) << f.toStdString() << ": " << r.message.toStdString();
        EXPECT_TRUE(r.drawing.hasField);
        pad::LoadDrawingIntoPad(r.drawing, true);
        // The count must be this file's alone: loading replaces the drawing of the file before it
        // and does not add to it.
        EXPECT_EQ(PadElementCount, int(r.drawing.strokes.size())) << f.toStdString();
        for (int n = 1; n <= PadElementCount; ++n) {
            // However many points a stroke has, loading must reduce it to a line of at least two
            // vertices that stays within the limit.
            EXPECT_GE(PadElements[n].VertexCount, 2) << f.toStdString() << " stroke " << n;
            EXPECT_LE(PadElements[n].VertexCount, MaxPolylineVertices);
        }
    }
}

// Random bytes and mutations of a good file: the reader answers every one
// without crashing. KD_FUZZ_ITERATIONS raises the count for a sanitizer run.
TEST_F(DrawingFile, FuzzReaderSurvivesArbitraryBytes)
{
    // A value that is not a number reads as 0; the loop then does not run and the last check
    // fails, so a mistyped setting does not pass unnoticed.
    const int iterations = qEnvironmentVariableIsSet("KD_FUZZ_ITERATIONS")
        ? qEnvironmentVariableIntValue("KD_FUZZ_ITERATIONS") : 3000;
    const QByteArray good = pad::FormatDrawing(twoStrokes());
    // The fixed seed makes a failing round repeatable: the same count of iterations gives the same
    // texts.
    std::mt19937 rng(12345);
    int accepted = 0;
    for (int it = 0; it < iterations; ++it) {
        QByteArray text;
        switch (it % 3) {
        case 0: {   // random bytes
            const int n = int(rng() % 300);
            for (int i = 0; i < n; ++i)
                text += char(rng() & 0xff);
            break;
        }
        case 1: {   // a good file with a few bytes changed, dropped or doubled
            text = good;
            const int edits = 1 + int(rng() % 4);
            // Removing bytes can empty the text, and the modulo by its size below would then
            // divide by zero.
            for (int e = 0; e < edits && !text.isEmpty(); ++e) {
                const int at = int(rng() % unsigned(text.size()));
                switch (rng() % 3) {
                case 0: text[at] = char(rng() & 0xff); break;
                case 1: text.remove(at, 1 + int(rng() % 6)); break;
                // mid gives a copy, so the piece stays intact while text grows around it. Near the
                // end it is simply shorter.
                default: text.insert(at, text.mid(at, 1 + int(rng() % 12))); break;
                }
            }
            break;
        }
        default: {  // a header and a token soup of the format's own pieces
            // Random bytes seldom look like a stroke, so these pieces get further into the parser
            // in unexpected orders. Two 99999 in a row, for example, make a number too large for
            // an int.
            static const char* const pieces[] = {"Stroke 1\r\n", "1/2", ",", "-", "/", "\r\n", ".", "Field 9x9\r\n",
                                                 "99999", "0", "S", "\n"};
            text = header();
            const int n = int(rng() % 40);
            for (int i = 0; i < n; ++i)
                text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
            break;
        }
        }
        const pad::DrawingReadResult r = pad::ParseDrawing(text);
        if (r.ok) {
            ++accepted;
            EXPECT_LE(r.drawing.strokes.size(), size_t(pad::MaxStrokesRead));
            // Accepted drawings can hold odd strokes, such as points far outside the field, and
            // the pad has to cope with them.
            pad::LoadDrawingIntoPad(r.drawing);   // whatever was accepted loads too
        } else {
            // A refusal must always carry a message, whatever the bytes were.
            EXPECT_FALSE(r.message.isEmpty());
        }
    }
    EXPECT_GT(accepted, 0);   // the mutations do not all break the file
}

}  // namespace
