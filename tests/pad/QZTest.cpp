// The pad frame driven as a user drives it: mouse events on the canvas,
// the buttons, the options menu and clicks on the result cells. The runs go
// on the pad's own worker thread; the tests wait for the pad to be idle.

#include "pad/widgets/QZ.h"

#include "common/ProgramGlobals.h"
#include "common/RecogniserDatabase.h"
#include "pad/PadTestSupport.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/widgets/MessageForm.h"
#include "platform/db/Database.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/RecogniserState.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace pad;

namespace {

using padtest::line;
using padtest::mouse;
using padtest::stroke;

class QZTest : public ::testing::Test, protected testsupport::RecogniserDatabase {
protected:
    testsupport::ProgramGlobalsScope globals;   // the device kind set below comes back
    static void SetUpTestSuite() { Open(); }
    static void TearDownTestSuite() { Close(); }
    void SetUp() override
    {
        if (!Opened())
            GTEST_SKIP() << "dictionary data not installed";
        recogniser::ResetRecogniserState();
        ThisDeviceIsTabletPC = 2;   // a usual computer: only the left button draws
        // The installed fonts, as the window lists them at start: the cells'
        // font is looked up there.
        FillSystemFontLists();
        pad = std::make_unique<TQZ>();
        pad->resize(320, 500);
        pad->show();
        pad->InsertEntry = [this](int k) { calls.push_back("entry " + std::to_string(k)); };
        pad->SendToWordsBox = [this](int k) { calls.push_back("words " + std::to_string(k)); };
        pad->AddToFlashcards = [this](int k) { calls.push_back("flashcards " + std::to_string(k)); };
        pad->OpenInExtraEntry = [this](int k, int w) {
            calls.push_back("extra" + std::to_string(w) + " " + std::to_string(k));
        };
        pad->ShowError = [this](const QString& m) { errors << m; };
    }
    void TearDown() override
    {
        if (pad)
            waitIdle();
        pad.reset();
        recogniser::ResetRecogniserState();
    }
    void waitIdle()
    {
        if (!pad->Session.Busy())
            return;
        QSignalSpy idle(&pad->Session, &PadSession::Idle);
        ASSERT_TRUE(idle.wait(60000));
    }
    static int kanji(const char* character) { return Kanji(character); }
    void openFixture(const QString& name) { openFile(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/") + name); }
    void openFile(const QString& path)
    {
        pad->AskOpenPath = [path] { return path; };
        QAction* load = pad->QuilloOptionsMenu->findChild<QAction*>(QStringLiteral("QuilloOMLoad"));
        ASSERT_NE(load, nullptr);
        load->trigger();
        waitIdle();
    }

    // Gives a kanji this basic meaning for the rest of the test.
    void setNick(int k, const QString& nick)
    {
        ASSERT_LT(size_t(k), KanjiArray.size());
        savedNicks.emplace(k, KanjiArray[size_t(k)].Nick);
        KanjiArray[size_t(k)].Nick = nick;
    }
    ~QZTest() override
    {
        for (const auto& [k, nick] : savedNicks)
            KanjiArray[size_t(k)].Nick = nick;
    }

    std::unique_ptr<TQZ> pad;
    std::vector<std::string> calls;
    QStringList errors;
    std::map<int, QString> savedNicks;
};

}  // namespace

TEST_F(QZTest, ADrawnStrokeBecomesAnElementAndIsRecognised)
{
    QSignalSpy result(&pad->Session, &PadSession::ResultChanged);
    EXPECT_FALSE(pad->QuilloUndoButton->isEnabled());
    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    EXPECT_EQ(recogniser::PadElementCount, 1);
    ASSERT_EQ(pad->Session.Layers().size(), 1u);
    EXPECT_FALSE(pad->Session.Layers()[0].pending);
    EXPECT_GE(result.count(), 1);
    // A lone horizontal stroke reads as the kanji for one.
    EXPECT_EQ(pad->KanjiImage->Code(), kanji("一"));
    EXPECT_EQ(pad->KanjiImage->Text(), QStringLiteral("一"));
    EXPECT_TRUE(pad->QuilloUndoButton->isEnabled());
    EXPECT_TRUE(pad->QuilloSaveButton->isEnabled());
    EXPECT_FALSE(pad->QuilloRedoButton->isEnabled());
    EXPECT_GT(pad->RadCells[0]->Code(), 0);
    EXPECT_EQ(pad->RadCells[1]->Code(), 0);
}

TEST_F(QZTest, ClicksWithoutMovementAndOtherButtonsMakeNoStroke)
{
    mouse(pad->Gamen, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::NoModifier);
    mouse(pad->Gamen, QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton, Qt::NoModifier);
    const auto right = line({40, 60}, {200, 60});
    mouse(pad->Gamen, QEvent::MouseButtonPress, right.front(), Qt::RightButton, Qt::NoModifier, Qt::RightButton);
    for (const QPointF& p : right)
        mouse(pad->Gamen, QEvent::MouseMove, p, Qt::RightButton, Qt::NoModifier);
    mouse(pad->Gamen, QEvent::MouseButtonRelease, right.back(), Qt::NoButton, Qt::NoModifier, Qt::RightButton);
    waitIdle();
    EXPECT_TRUE(pad->Session.Layers().empty());
    EXPECT_EQ(recogniser::PadElementCount, 0);
}

TEST_F(QZTest, OpeningADrawingShowsItsStrokesAndTheChainsCandidates)
{
    stroke(pad->Gamen, line({30, 30}, {200, 200}));   // replaced by the file
    openFixture(QStringLiteral("二-01.wks"));
    const auto file = ReadDrawingFile(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/wks/二-01.wks"));
    ASSERT_TRUE(file.ok);
    ASSERT_EQ(pad->Session.Layers().size(), file.drawing.strokes.size());
    EXPECT_EQ(pad->Session.Layers()[0].points.size(), file.drawing.strokes[0].size());
    EXPECT_EQ(recogniser::PadElementCount, int(file.drawing.strokes.size()));
    // The cells show what the recogniser left in its state: 二 itself.
    const recogniser::RecognitionResult r = recogniser::CurrentRecognitionResult();
    ASSERT_FALSE(r.candidateKanji.empty());
    EXPECT_EQ(r.candidateKanji.front(), kanji("二"));
    EXPECT_EQ(pad->KanjiImage->Code(), kanji("二"));
    EXPECT_EQ(pad->KanjiImage->Text(), QStringLiteral("二"));
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(pad->RadCells[i]->Code(), i < r.radicalCodes.size() ? std::abs(r.radicalCodes[i]) : 0) << i;
    for (size_t i = 0; i < 4; ++i) {
        const int twin = recogniser::ExtraCandidateKanji[i + 1];
        EXPECT_EQ(pad->TwinKanjiImage[i]->Code(), std::max(twin, 0));
        EXPECT_EQ(pad->TwinKanjiImage[i]->isVisible(), twin > 0);
    }

    // 十 as two crossing strokes: the crossing makes its radical, and the
    // cell shows 十, never 丄 (a search hit the layout refuses).
    openFixture(QStringLiteral("十-01.wks"));
    EXPECT_EQ(recogniser::PadElementCount, 2);
    EXPECT_NE(pad->KanjiImage->Code(), kanji("丄"));
    EXPECT_EQ(pad->KanjiImage->Code(), kanji("十"));
    EXPECT_EQ(pad->KanjiImage->Text(), QStringLiteral("十"));
}

TEST_F(QZTest, ABrokenFileIsReportedAndLeavesTheDrawing)
{
    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.wks"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Quillo\r\nWritten kanji structure\r\nStroke 1\r\n12/x\r\n.\r\n");
    f.close();
    EXPECT_FALSE(pad->OpenDrawing(path));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(pad->Session.Layers().size(), 1u);
}

namespace {

// A drawing of `strokes` horizontal strokes of `points` points each.
QByteArray crowdedDrawing(int strokes, int points)
{
    QByteArray text = "Quillo\r\nWritten kanji structure\r\nField 238x238\r\n";
    for (int k = 1; k <= strokes; ++k) {
        text += "Stroke " + QByteArray::number(k) + "\r\n";
        const int y = 10 + k * 100 / strokes;
        for (int i = 0; i < points; ++i)
            text += (i ? "," : "") + QByteArray::number(20 + i * 180 / points) + "/" + QByteArray::number(y);
        text += "\r\n";
    }
    return text + ".\r\n";
}

QString writeTemporary(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("drawing.wks"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(text);
    return path;
}

bool inked(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 100)
            return true;
    return false;
}

}  // namespace

TEST_F(QZTest, ADrawingNoPersonDrawsIsRefusedWithAMessage)
{
    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    QTemporaryDir dir;
    EXPECT_FALSE(pad->OpenDrawing(writeTemporary(dir, crowdedDrawing(3, 2001))));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("more than 2000 points"))) << errors[0].toStdString();
    EXPECT_EQ(pad->Session.Layers().size(), 1u);
}

TEST_F(QZTest, TheCanvasPaintsALargeDrawingFromOnePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(pad->OpenDrawing(writeTemporary(dir, crowdedDrawing(40, 500))));
    waitIdle();
    const QImage first = pad->Gamen->grab().toImage();
    const int builds = pad->Gamen->PictureBuilds();
    EXPECT_TRUE(inked(first, 10 + 100 / 40));   // the first stroke shows
    // Painting again, and painting the pen's stroke over it, draws no stroke anew.
    pad->Gamen->grab();
    const int y = pad->Gamen->height() - 8;
    ASSERT_GT(y, 120);
    mouse(pad->Gamen, QEvent::MouseButtonPress, {30, double(y)}, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    mouse(pad->Gamen, QEvent::MouseMove, {120, double(y)}, Qt::LeftButton, Qt::NoModifier);
    const QImage withPen = pad->Gamen->grab().toImage();
    EXPECT_EQ(pad->Gamen->PictureBuilds(), builds);
    EXPECT_TRUE(inked(withPen, y));
    mouse(pad->Gamen, QEvent::MouseMove, {200, double(y)}, Qt::LeftButton, Qt::NoModifier);
    mouse(pad->Gamen, QEvent::MouseButtonRelease, {200, double(y)}, Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
    waitIdle();
    // The finished stroke changed the drawing: a new picture holds it, and
    // serves the paints after it.
    const QImage after = pad->Gamen->grab().toImage();
    const int rebuilt = pad->Gamen->PictureBuilds();
    EXPECT_GT(rebuilt, builds);
    pad->Gamen->grab();
    EXPECT_EQ(pad->Gamen->PictureBuilds(), rebuilt);
    EXPECT_TRUE(inked(after, y));
    EXPECT_TRUE(inked(after, 10 + 100 / 40));
}

TEST_F(QZTest, ButtonTextsAndHintsFollowTheInterfaceLanguage)
{
    struct Case {
        int language;
        const char *search, *searchHint, *entry, *entryHint, *orLabel, *restore, *restoreHint, *nextHint;
    };
    const char* englishNext = "Save it and draw the next kanji<br>or kana character in the word<k>Ctrl+Space";
    const Case cases[] = {
        {1, "Search", "Search by radicals drawn in Quillo<k>Ctrl+K", "Entry", "Kanji dictionary entry", "Or:", "Restore",
         "Restoring the erased stroke<k>Ctrl+Shift+Z", englishNext},
        {2, "Поиск", "Поиск по радикалам,<br>нарисованным в Quillo<k>Ctrl+K", "Статья",
         "Словарная статья словаря иероглифов", "Либо:", "Восстановить", "Возвращение стертого штриха<k>Ctrl+Shift+Z",
         "Запомнить и перейти к рисованию<br>следующего иероглифа или знака<br>каны в этом слове<k>Ctrl+Space"},
        {3, "Cerca", "Cerca per radicali disegnando in Quillo<k>Ctrl+K", "Voce", "Voce kanji del dizionario", "Oppure:",
         "Ripristina", "Ripristina i tratti cancellati<k>Ctrl+Shift+Z", englishNext},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        pad->SetInterfaceLanguage(c.language);
        EXPECT_EQ(pad->QuilloSearchButton->text(), QString::fromUtf8(c.search));
        EXPECT_EQ(pad->QuilloSearchButton->toolTip(), QString::fromUtf8(c.searchHint));
        EXPECT_EQ(pad->QuilloOrLabel->text(), QString::fromUtf8(c.orLabel));
        EXPECT_EQ(pad->QuilloRedoButton->text(), QString::fromUtf8(c.restore));
        EXPECT_EQ(pad->QuilloRedoButton->toolTip(), QString::fromUtf8(c.restoreHint));
        EXPECT_EQ(pad->DrawNextKanjiButton->toolTip(), QString::fromUtf8(c.nextHint));
        // In a drill the button opens the entry of the kanji drawn.
        pad->SetDrillMode(true);
        EXPECT_EQ(pad->QuilloSearchButton->text(), QString::fromUtf8(c.entry));
        EXPECT_EQ(pad->QuilloSearchButton->toolTip(), QString::fromUtf8(c.entryHint));
        pad->SetDrillMode(false);
        EXPECT_EQ(pad->QuilloSearchButton->text(), QString::fromUtf8(c.search));
    }
    pad->SetInterfaceLanguage(1);
}

TEST_F(QZTest, EraseRestoreAndClearButtons)
{
    stroke(pad->Gamen, line({60, 75}, {166, 69}));
    stroke(pad->Gamen, line({35, 169}, {200, 162}));   // queued behind the first
    waitIdle();
    ASSERT_EQ(recogniser::PadElementCount, 2);
    const int before = pad->KanjiImage->Code();

    QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(recogniser::PadElementCount, 1);
    EXPECT_TRUE(pad->Session.Layers()[1].hidden());
    EXPECT_TRUE(pad->QuilloRedoButton->isEnabled());
    EXPECT_EQ(pad->KanjiImage->Code(), kanji("一"));

    QTest::mouseClick(pad->QuilloRedoButton, Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(recogniser::PadElementCount, 2);
    EXPECT_FALSE(pad->Session.Layers()[1].hidden());
    EXPECT_FALSE(pad->QuilloRedoButton->isEnabled());
    EXPECT_EQ(pad->KanjiImage->Code(), before);

    // Every stroke erased: only Restore is left, and the small caption is back.
    const auto captionInk = [this] {
        const QImage canvas = pad->Gamen->grab().toImage();
        const int w = canvas.width();
        int ink = 0;
        for (int y = w / 30; y < w / 30 + 18; ++y)
            for (int x = w / 2; x < w - w / 15; ++x)
                ink += canvas.pixelColor(x, y) == QColor(0xE8, 0xE8, 0xE8) ? 1 : 0;
        return ink;
    };
    EXPECT_EQ(captionInk(), 0);
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
        waitIdle();
    }
    EXPECT_FALSE(pad->QuilloUndoButton->isEnabled());
    EXPECT_FALSE(pad->QuilloClearButton->isEnabled());
    EXPECT_FALSE(pad->QuilloSaveButton->isEnabled());
    EXPECT_FALSE(pad->QuilloSearchButton->isEnabled());
    EXPECT_TRUE(pad->QuilloRedoButton->isEnabled());
    EXPECT_GT(captionInk(), 0);
    QTest::mouseClick(pad->QuilloRedoButton, Qt::LeftButton);
    waitIdle();
    QTest::mouseClick(pad->QuilloRedoButton, Qt::LeftButton);
    waitIdle();
    ASSERT_EQ(pad->Session.ShownStrokeCount(), 2);

    QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(recogniser::PadElementCount, 0);
    EXPECT_TRUE(pad->Session.Layers().empty());
    EXPECT_EQ(pad->KanjiImage->Code(), 0);
    EXPECT_EQ(pad->RadCells[0]->Code(), 0);
    EXPECT_FALSE(pad->QuilloUndoButton->isEnabled());
    EXPECT_FALSE(pad->QuilloSaveButton->isEnabled());
}

// A stroke made with another button than the left one draws only on a
// tablet, where the pen may report any button.
TEST_F(QZTest, OnlyATabletDrawsWithAnyButton)
{
    const int saved = ThisDeviceIsTabletPC;
    for (const int device : {2, 1}) {
        SCOPED_TRACE(device);
        ThisDeviceIsTabletPC = device;
        const std::vector<QPointF> points = line({40, 118}, {200, 112});
        padtest::mouse(pad->Gamen, QEvent::MouseButtonPress, points.front(), Qt::RightButton, {}, Qt::RightButton);
        for (size_t i = 1; i < points.size(); ++i)
            padtest::mouse(pad->Gamen, QEvent::MouseMove, points[i], Qt::RightButton, {});
        padtest::mouse(pad->Gamen, QEvent::MouseButtonRelease, points.back(), Qt::NoButton, {}, Qt::RightButton);
        waitIdle();
        EXPECT_EQ(pad->Session.ShownStrokeCount(), device == 1 ? 1 : 0);
        pad->ClearAll();
        waitIdle();
    }
    ThisDeviceIsTabletPC = saved;
}

// Off the canvas the pen takes no points: a stroke that leaves it and comes
// back goes on straight from where it left, unless it went out of the
// window near its edge, which ends it; released off the canvas it ends
// with its last point on the canvas, a straight line where it was last seen.
TEST_F(QZTest, ThePenTakesNoPointsOffTheCanvas)
{
    const QRect field = pad->Gamen->rect();
    const auto onField = [&](const recogniser::PadPoint& q) { return field.contains(q.X, q.Y); };
    const int right = field.width() + 60;
    const QRect frame = pad->window()->frameGeometry();
    const double below = field.height() + 30;
    ASSERT_FALSE(TGamen::NearWindowEdge(pad->Gamen->mapToGlobal(QPoint(150, int(below))), frame));
    ASSERT_TRUE(TGamen::NearWindowEdge(pad->Gamen->mapToGlobal(QPoint(right, 112)), frame));
    const struct {
        QPointF away;
        bool comesBack;
    } cases[] = {{{150, below}, true}, {{double(right), 112}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away.x());
        std::vector<QPointF> out = line({40, 118}, c.away);
        const std::vector<QPointF> back = line(c.away, {150, 60});
        out.insert(out.end(), back.begin() + 1, back.end());
        stroke(pad->Gamen, out);
        waitIdle();
        ASSERT_EQ(pad->Session.Layers().size(), 1u);
        const auto& kept = pad->Session.Layers()[0].points;
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), onField));
        const bool cameBack = kept.back().X == 150 && kept.back().Y == 60;
        EXPECT_EQ(cameBack, c.comesBack);
        if (!c.comesBack) {
            EXPECT_GT(kept.back().X, field.width() - 30) << "ended where it left the canvas";
        }
        pad->ClearAll();
        waitIdle();
    }

    stroke(pad->Gamen, line({40, 118}, {150, below}));   // released off the canvas
    waitIdle();
    ASSERT_EQ(pad->Session.Layers().size(), 1u);
    const auto& left = pad->Session.Layers()[0].points;
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), onField));
    EXPECT_GT(left.back().Y, field.height() - 30);

    pad->ClearAll();
    waitIdle();
    stroke(pad->Gamen, line({40, 60}, {double(right), 60}), Qt::ShiftModifier);   // a straight line
    waitIdle();
    ASSERT_EQ(pad->Session.Layers().size(), 1u);
    const auto& straight = pad->Session.Layers()[0].points;
    ASSERT_EQ(straight.size(), 3u);
    EXPECT_TRUE(std::all_of(straight.begin(), straight.end(), onField));
}

// Eight radical cells at first; a drawing of more radicals makes the cells
// it needs (up to twelve), which stay, empty, after Clear where they fit.
TEST_F(QZTest, RadicalCellsPastTheEighthAreMadeOnNeedAndStay)
{
    QuilloSettings s = pad->Session.Settings();
    s.RadCellSize = 1;   // 24-pixel cells: twelve fit beside the canvas
    pad->ApplySettings(s);
    const auto shown = [this] {
        int n = 0;
        for (TPadCell* c : pad->RadCells)
            n += c->isVisibleTo(pad.get()) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 8);
    const char* names[] = {"木-01.wks", "口-01.wks", "女-01.wks", "子-01.wks", "山-01.wks",
                           "土-01.wks", "人-01.wks", "月-01.wks", "日-01.wks", "川-01.wks"};
    const double w = pad->Gamen->width(), h = pad->Gamen->height();
    int i = 0;
    for (const char* n : names) {
        const QRectF into((i % 3) * w / 3 + 4, (i / 3) * h / 4 + 4, w / 3 - 8, h / 4 - 8);
        for (const auto& stroke : padtest::fixtureStrokes(QString::fromUtf8(n), into))
            padtest::stroke(pad->Gamen, stroke);
        ++i;
    }
    waitIdle();
    const int radicals = int(pad->Session.Result().radicalCodes.size());
    ASSERT_GT(radicals, 8);
    EXPECT_EQ(shown(), std::min(12, radicals));
    EXPECT_GT(pad->RadCells[size_t(radicals - 1)]->Code(), 0);
    QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(shown(), std::min(12, radicals));
    EXPECT_EQ(pad->RadCells[size_t(radicals - 1)]->Code(), 0);
}

TEST_F(QZTest, KeysAndWheelEraseAndRestore)
{
    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    QTest::keyClick(pad.get(), Qt::Key_Z, Qt::ControlModifier);
    waitIdle();
    EXPECT_EQ(pad->Session.ShownStrokeCount(), 0);
    QTest::keyClick(pad.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    waitIdle();
    EXPECT_EQ(pad->Session.ShownStrokeCount(), 1);
    // The wheel: down restores, any other turn erases, no turn does nothing.
    const struct {
        QPoint turn;
        int shownAfter;
    } turns[] = {{{0, 120}, 0}, {{0, -120}, 1}, {{120, 0}, 0}, {{0, -120}, 1}, {{-120, 0}, 0},
                 {{0, -120}, 1}, {{0, 0}, 1}, {{0, 120}, 0}};
    for (const auto& t : turns) {
        SCOPED_TRACE(testing::Message() << t.turn.x() << "," << t.turn.y());
        QWheelEvent wheel({100, 100}, pad->mapToGlobal(QPointF(100, 100)), {}, t.turn, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(pad.get(), &wheel);
        waitIdle();
        EXPECT_EQ(pad->Session.ShownStrokeCount(), t.shownAfter);
    }
    // Escape clears only while Clear is enabled: with every stroke erased
    // the stroke stays restorable.
    QTest::keyClick(pad.get(), Qt::Key_Escape);
    waitIdle();
    EXPECT_FALSE(pad->Session.Layers().empty());
    QTest::keyClick(pad.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    waitIdle();
    ASSERT_EQ(pad->Session.ShownStrokeCount(), 1);
    QTest::keyClick(pad.get(), Qt::Key_Escape);
    waitIdle();
    EXPECT_TRUE(pad->Session.Layers().empty());
}

TEST_F(QZTest, ResultCellClicksByModifier)
{
    openFixture(QStringLiteral("一-01.wks"));
    const int one = kanji("一");
    ASSERT_EQ(pad->KanjiImage->Code(), one);
    struct Case {
        Qt::KeyboardModifiers mods;
        std::string expected;   // empty: nothing happens
    };
    const Case cases[] = {
        {Qt::NoModifier, "entry " + std::to_string(one)},
        {Qt::ShiftModifier, "words " + std::to_string(one)},
        {Qt::AltModifier, "flashcards " + std::to_string(one)},
        {Qt::ControlModifier, "extra1 " + std::to_string(one)},
        {Qt::ControlModifier | Qt::ShiftModifier, "extra2 " + std::to_string(one)},
        {Qt::ControlModifier | Qt::AltModifier, ""},
    };
    for (const Case& c : cases) {
        calls.clear();
        QTest::mouseClick(pad->KanjiImage, Qt::LeftButton, c.mods, QPoint(20, 20));
        if (c.expected.empty())
            EXPECT_TRUE(calls.empty()) << int(c.mods);
        else
            EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << int(c.mods);
    }
    // A right click and an empty cell do nothing.
    calls.clear();
    QTest::mouseClick(pad->KanjiImage, Qt::RightButton);
    QTest::mouseClick(pad->TwinKanjiImage[3], Qt::LeftButton);
    EXPECT_TRUE(calls.empty());
    // On a tablet the pen's other button opens the kanji too.
    const int saved = ThisDeviceIsTabletPC;
    ThisDeviceIsTabletPC = 1;
    QTest::mouseClick(pad->KanjiImage, Qt::RightButton);
    ThisDeviceIsTabletPC = saved;
    EXPECT_EQ(calls, std::vector<std::string>{"entry " + std::to_string(one)});
}

TEST_F(QZTest, InstantEntriesOpenTheBestCandidateOnce)
{
    pad->QuilloShowEntriesCheckBox->setChecked(true);
    EXPECT_TRUE(pad->Session.Settings().ShowEntries);
    openFixture(QStringLiteral("一-01.wks"));
    EXPECT_EQ(calls, std::vector<std::string>{"entry " + std::to_string(kanji("一"))});
}

TEST_F(QZTest, SavedDrawingReadsBackWithoutErasedStrokes)
{
    stroke(pad->Gamen, line({60, 75}, {166, 69}));
    stroke(pad->Gamen, line({35, 169}, {200, 162}));
    stroke(pad->Gamen, line({100, 20}, {104, 210}));
    waitIdle();
    QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
    waitIdle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.wks"));
    pad->AskSavePath = [&] { return dir.filePath(QStringLiteral("two")); };   // the extension is added
    QTest::mouseClick(pad->QuilloSaveButton, Qt::LeftButton);
    const auto back = ReadDrawingFile(path);
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    ASSERT_EQ(back.drawing.strokes.size(), 2u);
    EXPECT_EQ(back.drawing.strokes[1].front().Y, 169);
    // Opening it again gives the same two strokes.
    QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
    waitIdle();
    ASSERT_TRUE(pad->OpenDrawing(path));
    waitIdle();
    EXPECT_EQ(recogniser::PadElementCount, 2);
}

// A name typed without ".wks" is saved with it, and an existing file of
// that name is replaced only when the user says so: by the pad's own
// question (the test's answer) or by the program's message box.
TEST_F(QZTest, SavingOverAnExistingDrawingAsksFirst)
{
    stroke(pad->Gamen, line({60, 75}, {166, 69}));
    waitIdle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t1.wks"));
    const QByteArray old = "kept\r\n";
    const auto readBack = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    pad->AskSavePath = [&] { return dir.filePath(QStringLiteral("t1")); };
    const struct {
        bool hook;          // answered by AskOverwrite, else by the message box
        bool replace;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hook " << c.hook << " replace " << c.replace);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(old);
        }
        QStringList asked;
        if (c.hook) {
            pad->AskOverwrite = [&](const QString& p) {
                asked << p;
                return c.replace;
            };
        } else {
            pad->AskOverwrite = nullptr;
        }
        SetNextMessageAnswer(c.replace ? MessageAnswer::OK : MessageAnswer::No);
        QTest::mouseClick(pad->QuilloSaveButton, Qt::LeftButton);
        SetNextMessageAnswer(std::nullopt);
        if (c.hook) {
            EXPECT_EQ(asked, QStringList{path});
        }
        EXPECT_EQ(readBack() == old, !c.replace);
        if (c.replace) {
            EXPECT_TRUE(ReadDrawingFile(path).ok);
        }
    }
    // A new name is written without a question.
    pad->AskSavePath = [&] { return dir.filePath(QStringLiteral("t2")); };
    bool asked = false;
    pad->AskOverwrite = [&](const QString&) { return asked = true; };
    QTest::mouseClick(pad->QuilloSaveButton, Qt::LeftButton);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(ReadDrawingFile(dir.filePath(QStringLiteral("t2.wks"))).ok);
}

// The best kanji's cell hints with the full hint; the further candidates
// with their basic meaning alone, doubled quotes converted.
TEST_F(QZTest, FurtherCandidatesHintWithTheBasicMeaning)
{
    const QString eye = QStringLiteral("an ''eye'' to see");
    setNick(kanji("目"), eye);
    setNick(kanji("旦"), QStringLiteral("dawn"));
    pad->KanjiMeaning = [](int k) { return QStringLiteral("full hint %1").arg(k); };
    openFixture(QStringLiteral("且-01.wks"));
    EXPECT_EQ(pad->KanjiImage->toolTip(), QStringLiteral("full hint %1").arg(pad->KanjiImage->Code()));
    bool sawEye = false;
    for (TPadCell* c : pad->TwinKanjiImage) {
        if (!c->isVisible())
            continue;
        EXPECT_EQ(c->toolTip(), ConvertDoubledQuotes(KanjiArray[size_t(c->Code())].Nick, false)) << c->Code();
        if (c->Code() == kanji("目")) {
            sawEye = true;
            EXPECT_NE(c->toolTip(), eye);
            EXPECT_FALSE(c->toolTip().contains(QLatin1String("''")));
        }
    }
    EXPECT_TRUE(sawEye);
}

// A further candidate reaching down over a check box hides that box, as soon
// as the candidates are shown; on a taller pad the boxes stay.
TEST_F(QZTest, FurtherCandidatesOverTheCheckBoxesHideThem)
{
    int covered = 0, clear = 0;
    for (int height = 360; height <= 720; height += 20) {
        SCOPED_TRACE(height);
        pad->resize(320, height);
        QApplication::processEvents();
        QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
        waitIdle();
        openFixture(QStringLiteral("且-01.wks"));
        ASSERT_TRUE(pad->TwinKanjiImage[0]->isVisible());   // 目 and 旦 beside 且
        bool anyCovered = false;
        for (QCheckBox* box : {pad->QuilloPartialSearchCheckBox, pad->QuilloShowEntriesCheckBox}) {
            bool under = false;
            for (TPadCell* c : pad->TwinKanjiImage)
                under = under || (c->isVisible() && c->y() + c->height() + 10 > box->y());
            if (under) {
                EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
            }
            anyCovered = anyCovered || under;
        }
        if (anyCovered) {
            ++covered;
        } else if (pad->QuilloPartialSearchCheckBox->isVisible() && pad->QuilloShowEntriesCheckBox->isVisible()) {
            ++clear;
        }
    }
    EXPECT_GT(covered, 0);
    EXPECT_GT(clear, 0);
}

// The result cells take the entry panel's fill, and a colour changed since
// is taken when the pad opens again.
TEST_F(QZTest, TheCellsTakeTheEntryFillEachTimeThePadOpens)
{
    const QRgb saved = EntryColor;
    const auto inside = [](TPadCell* c) { return c->grab().toImage().pixel(3, 3); };
    std::vector<TPadCell*> cells{pad->RadCells[0], pad->KanjiImage, pad->KanaImage, pad->TwinKanjiImage[0]};
    for (const QRgb colour : {QRgb(0xFFF4F4F4), QRgb(0xFFFFE0C0)}) {
        EntryColor = colour;
        pad->hide();
        pad->show();
        for (TPadCell* c : cells)
            EXPECT_EQ(inside(c), colour) << c->objectName().toStdString();
    }
    EntryColor = saved;
    pad->hide();
    pad->show();
}

TEST_F(QZTest, SettingsShapeTheCanvasAndTheCells)
{
    QuilloSettings s;
    s.RadCellSize = 2;   // hide
    s.LineWidth = 3;
    s.Cells = 1;
    s.Grid = false;
    pad->ApplySettings(s);
    EXPECT_EQ(pad->Gamen->LineWidth, 4);
    EXPECT_EQ(pad->Gamen->GridCells, 4);
    EXPECT_FALSE(pad->Gamen->ShowGrid);
    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    // Hidden radical cells, yet the candidate still shows.
    EXPECT_FALSE(pad->RadCells[0]->isVisible());
    EXPECT_EQ(pad->KanjiImage->Code(), kanji("一"));
}

// The line width and the automatic colours are read when a stroke is
// drawn: a change of the settings leaves the strokes on the canvas as they
// were drawn and coloured, and holds from the next stroke on.
TEST_F(QZTest, SettingsChangesHoldFromTheNextStroke)
{
    const double w = pad->Gamen->width(), h = pad->Gamen->height();
    // Inked pixels down the column x of the canvas as it paints.
    const auto inkDown = [this](int x) {
        const QImage shot = pad->Gamen->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            n += qGray(shot.pixel(x, y)) < 200 ? 1 : 0;
        return n;
    };
    const auto highlights = [this] {
        std::vector<int> v;
        for (const PadLayer& l : pad->Session.Layers())
            v.push_back(l.highlight);
        return v;
    };
    QuilloSettings s = pad->Session.Settings();
    s.LineWidth = 0;
    s.Colour = false;
    s.Grid = false;
    pad->ApplySettings(s);
    // Two strokes far apart: two radicals.
    stroke(pad->Gamen, line({w * 0.1, h * 0.2}, {w * 0.4, h * 0.2}));
    stroke(pad->Gamen, line({w * 0.75, h * 0.55}, {w * 0.75, h * 0.9}));
    waitIdle();
    ASSERT_GE(pad->Session.Result().radicals.size(), 2u);
    const int thin = inkDown(int(w * 0.25));
    ASSERT_GT(thin, 0);
    EXPECT_EQ(highlights(), std::vector<int>(2, 0));

    // Wider lines and automatic colours: nothing drawn changes.
    s.LineWidth = 4;
    s.Colour = true;
    pad->ApplySettings(s);
    QApplication::processEvents();
    EXPECT_EQ(inkDown(int(w * 0.25)), thin);
    EXPECT_EQ(highlights(), std::vector<int>(2, 0));
    for (const PadLayer& l : pad->Session.Layers())
        EXPECT_EQ(l.width, 1);

    // The next stroke is wide, and the result it gives is coloured.
    stroke(pad->Gamen, line({w * 0.1, h * 0.7}, {w * 0.4, h * 0.7}));
    waitIdle();
    ASSERT_EQ(pad->Session.Layers().size(), 3u);
    EXPECT_EQ(pad->Session.Layers()[0].width, 1);
    EXPECT_EQ(pad->Session.Layers()[2].width, 5);
    EXPECT_GE(inkDown(int(w * 0.25)), thin + 4);
    const std::vector<int> coloured = highlights();
    EXPECT_GT(*std::max_element(coloured.begin(), coloured.end()), 0);
    // Shown again without a new result (another line width, a layout), the
    // colours stay where they are.
    s.LineWidth = 2;
    pad->ApplySettings(s);
    pad->QuilloSetSizes();
    EXPECT_EQ(highlights(), coloured);
}

TEST_F(QZTest, ReleasingOutsideTheCanvasStillEndsTheStroke)
{
    auto points = line({40, 118}, {230, 112});
    points.push_back({300, 110});   // dragged out over the frame
    stroke(pad->Gamen, points);
    waitIdle();
    ASSERT_EQ(pad->Session.Layers().size(), 1u);
    // It ends where it left the canvas: the point over the frame is not taken.
    EXPECT_EQ(pad->Session.Layers()[0].points.back().X, 230);
    EXPECT_EQ(recogniser::PadElementCount, 1);
    EXPECT_FALSE(pad->Session.PenIsDown());
}

// A zigzag the classifier cannot read: red, then as the setting says.
TEST_F(QZTest, AnUnrecognisedStrokeIsRedAndGoesAsTheSettingSays)
{
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 20; ++i)
        zigzag.push_back({30.0 + i * 8, i % 2 == 0 ? 60.0 : 160.0});
    struct Case {
        int blinking;
        const char* name;
        bool staysUntilTimer;   // red first, then dropped by the pad's timer
        bool staysForGood;
    };
    const Case cases[] = {
        {0, "vanish in a second", true, false},
        {1, "blink and vanish", true, false},
        {2, "vanish immediately", false, false},
        {3, "stay red", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
        waitIdle();
        QuilloSettings s;
        s.Blinking = c.blinking;
        pad->ApplySettings(s);
        stroke(pad->Gamen, zigzag);
        waitIdle();
        if (c.staysUntilTimer || c.staysForGood) {
            ASSERT_EQ(pad->Session.Layers().size(), 1u);
            EXPECT_TRUE(pad->Session.Layers()[0].unrecognised);
            EXPECT_EQ(recogniser::PadElementCount, 1);
            EXPECT_EQ(pad->QuilloTimer.isActive(), c.staysUntilTimer);
        } else {
            EXPECT_TRUE(pad->Session.Layers().empty());
            EXPECT_EQ(recogniser::PadElementCount, 0);
        }
        if (c.staysUntilTimer) {
            // The timer runs out (a second or two); the red stroke is gone.
            for (int i = 0; i < 200 && !pad->Session.Layers().empty(); ++i)
                QTest::qWait(50);
            EXPECT_TRUE(pad->Session.Layers().empty());
            EXPECT_EQ(recogniser::PadElementCount, 0);
            EXPECT_FALSE(pad->QuilloTimer.isActive());
        }
        if (c.staysForGood) {
            QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
            waitIdle();
            EXPECT_EQ(pad->Session.ShownStrokeCount(), 0);
        }
    }
}

// An unrecognised stroke runs no recognition: the cells keep what they
// showed, and what Clear or Erase of the last stroke emptied stays empty.
TEST_F(QZTest, AnUnrecognisedStrokeKeepsTheCellsAsTheyWere)
{
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 20; ++i)
        zigzag.push_back({30.0 + i * 8, i % 2 == 0 ? 60.0 : 160.0});
    QuilloSettings s;
    s.Blinking = 3;   // stay red: the stroke remains while the cells are read
    pad->ApplySettings(s);
    const std::vector<QPointF> across = line({40, 110}, {190, 108});
    const std::vector<QPointF> down = line({115, 35}, {113, 195});
    enum class Then { Nothing, Clear, Erase };
    const struct Case {
        const char* name;
        std::vector<std::vector<QPointF>> drawn;
        Then then;
    } cases[] = {
        {"十 kept", {across, down}, Then::Nothing},
        {"十 cleared", {across, down}, Then::Clear},
        {"一 erased", {across}, Then::Erase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
        waitIdle();
        for (const auto& st : c.drawn)
            stroke(pad->Gamen, st);
        waitIdle();
        const int drawnKanji = kanji(c.drawn.size() == 2 ? "十" : "一");
        ASSERT_EQ(pad->KanjiImage->Code(), drawnKanji);
        if (c.drawn.size() == 1) {
            ASSERT_FALSE(pad->KanaImage->Text().isEmpty()) << "一 reads as the long-vowel mark too";
        }
        const QString kana = pad->KanaImage->Text();
        const bool kept = c.then == Then::Nothing;
        const std::vector<int> radicals = [this] {
            std::vector<int> v;
            for (TPadCell* cell : pad->RadCells)
                v.push_back(cell->Code());
            return v;
        }();
        if (c.then == Then::Clear)
            QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
        if (c.then == Then::Erase)
            QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
        waitIdle();
        stroke(pad->Gamen, zigzag);
        waitIdle();
        ASSERT_FALSE(pad->Session.Layers().empty());
        ASSERT_TRUE(pad->Session.Layers().back().unrecognised);
        EXPECT_EQ(pad->KanjiImage->Code(), kept ? drawnKanji : 0);
        EXPECT_EQ(pad->KanaImage->Text(), kept ? kana : QString()) << pad->KanaImage->Text().toStdString();
        for (size_t i = 0; i < pad->RadCells.size(); ++i)
            EXPECT_EQ(pad->RadCells[i]->Code(), kept ? radicals[i] : 0) << i;
        if (!kept) {
            EXPECT_FALSE(pad->TwinKanjiImage[0]->isVisible());
        }
        EXPECT_TRUE(pad->QuilloUndoButton->isEnabled());
    }
}

// A drawing file whose last stroke the classifier cannot read: the stroke
// is red and goes as the setting says, as a drawn one does; the cells end
// showing the drawing without it.
TEST_F(QZTest, ALoadedUnrecognisedLastStrokeGoesAsTheSettingSays)
{
    Drawing d;
    std::vector<recogniser::PadPoint> flat, zig;
    for (int x = 40; x <= 190; x += 10)
        flat.push_back({x, 210});
    for (int i = 0; i < 20; ++i)
        zig.push_back({30 + i * 8, i % 2 == 0 ? 60 : 160});
    d.strokes = {flat, zig};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scribble.wks"));
    ASSERT_TRUE(WriteDrawingFile(path, d));
    const struct {
        int blinking;
        bool red;     // shown red after loading
        bool timer;   // and dropped by the pad's timer
    } cases[] = {{0, true, true}, {1, true, true}, {2, false, false}, {3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blinking);
        QuilloSettings s;
        s.Blinking = c.blinking;
        pad->ApplySettings(s);
        pad->QuilloTimer.stop();
        openFile(path);
        ASSERT_FALSE(pad->Session.Layers().empty());
        EXPECT_EQ(pad->Session.Layers().back().unrecognised, c.red);
        EXPECT_FALSE(pad->Session.Layers().front().unrecognised);
        EXPECT_EQ(pad->QuilloTimer.isActive(), c.timer);
        EXPECT_EQ(recogniser::PadElementCount, c.red ? 2 : 1);
        if (c.timer) {
            for (int i = 0; i < 200 && pad->Session.Layers().size() > 1; ++i)
                QTest::qWait(50);
            waitIdle();
            EXPECT_FALSE(pad->QuilloTimer.isActive());
        }
        if (!c.red || c.timer) {
            EXPECT_EQ(pad->Session.Layers().size(), 1u);
            EXPECT_EQ(recogniser::PadElementCount, 1);
            EXPECT_EQ(pad->KanjiImage->Code(), kanji("一"));
        }
    }
}

// The Options menu opens left of its button and below it, measured from the
// window's top.
TEST_F(QZTest, TheOptionsMenuOpensLeftOfAndBelowItsButton)
{
    pad->move(300, 150);
    QCoreApplication::processEvents();
    QTest::mouseClick(pad->QuilloOptionsButton, Qt::LeftButton);
    ASSERT_TRUE(pad->QuilloOptionsMenu->isVisible());
    const QPoint button = pad->QuilloOptionsButton->mapTo(pad.get(), QPoint(0, 0));
    EXPECT_EQ(pad->QuilloOptionsMenu->pos(), pad->mapToGlobal(QPoint(button.x() - 50, button.y() + 60)));
    pad->QuilloOptionsMenu->hide();
}

// A drawing file with unreadable strokes before, between and after a good
// one: "Vanish immediately" drops every one of them as it is read, so only
// the good stroke stays and is recognised; kept, they all stay.
TEST_F(QZTest, EveryUnrecognisedStrokeOfALoadedDrawingVanishesAtOnce)
{
    Drawing d;
    std::vector<recogniser::PadPoint> flat, zig;
    for (int x = 40; x <= 190; x += 10)
        flat.push_back({x, 210});
    for (int i = 0; i < 20; ++i)
        zig.push_back({30 + i * 8, i % 2 == 0 ? 60 : 160});
    d.strokes = {zig, flat, zig, zig};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scribbles.wks"));
    ASSERT_TRUE(WriteDrawingFile(path, d));
    const struct {
        int blinking;
        size_t kept;   // strokes left on the pad
    } cases[] = {{2, 1}, {3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blinking);
        QuilloSettings s;
        s.Blinking = c.blinking;
        pad->ApplySettings(s);
        pad->QuilloTimer.stop();
        openFile(path);
        ASSERT_EQ(pad->Session.Layers().size(), c.kept);
        EXPECT_EQ(recogniser::PadElementCount, int(c.kept));
        EXPECT_FALSE(pad->QuilloTimer.isActive());
        if (c.blinking == 2) {
            EXPECT_FALSE(pad->Session.Layers()[0].unrecognised);
            ASSERT_FALSE(pad->Session.Layers()[0].points.empty());
            EXPECT_EQ(pad->Session.Layers()[0].points.front().Y, 210) << "the good stroke is the one kept";
            EXPECT_EQ(pad->KanjiImage->Code(), kanji("一"));
        } else {
            EXPECT_TRUE(pad->Session.Layers().back().unrecognised);
        }
    }
}

// The pad's one timer serves the hint under the kanji cell and the red
// stroke: while the hint runs the red stroke waits, and its second starts
// counting when the hint is over.
TEST_F(QZTest, TheRedStrokeWaitsWhileTheKanjiHintRuns)
{
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 20; ++i)
        zigzag.push_back({30.0 + i * 8, i % 2 == 0 ? 60.0 : 160.0});
    QuilloSettings s;
    s.Blinking = 0;   // vanish in a second: 7 ticks
    pad->ApplySettings(s);
    stroke(pad->Gamen, zigzag);
    waitIdle();
    ASSERT_EQ(pad->Session.Layers().size(), 1u);
    ASSERT_TRUE(pad->Session.Layers()[0].unrecognised);
    // The ticks are given here, one by one.
    const QSignalBlocker quiet(&pad->QuilloTimer);
    pad->QuilloNumberOrDrawnCharacters = 5;
    pad->QuilloStartClickOnKanjiLabel();
    ASSERT_GE(pad->ClickOnKanjiTag, -3);
    int ticks = 0;
    while (pad->ClickOnKanjiTag >= -3 && ticks < 100) {
        pad->QuilloTimerTick();
        ++ticks;
        ASSERT_EQ(pad->Session.Layers().size(), 1u) << "dropped at hint tick " << ticks;
    }
    EXPECT_LT(pad->ClickOnKanjiTag, -3);
    EXPECT_TRUE(pad->QuilloTimer.isActive());
    for (int i = 0; i < 6; ++i)
        pad->QuilloTimerTick();
    EXPECT_EQ(pad->Session.Layers().size(), 1u);
    pad->QuilloTimerTick();
    waitIdle();
    EXPECT_TRUE(pad->Session.Layers().empty());
    EXPECT_FALSE(pad->QuilloTimer.isActive());
}

TEST_F(QZTest, RadicalCellsActByButtonAndSetting)
{
    // 件: two radicals (亻 and 牛) in the cells.
    openFixture(QStringLiteral("件-01.wks"));
    const PadResult& r = pad->Session.Result();
    ASSERT_GE(r.radicals.size(), 2u);
    const int firstCode = std::abs(r.radicals[0].code);
    ASSERT_EQ(pad->RadCells[0]->Code(), firstCode);
    std::vector<int> info;
    pad->ShowRadicalInfo = [&](int code) { info.push_back(code); };

    // Default settings: the middle button shows the radical's information.
    QTest::mouseClick(pad->RadCells[0], Qt::MiddleButton);
    EXPECT_EQ(info, std::vector<int>{firstCode});

    // The right button highlights the radical's strokes in a colour, and again takes it off.
    const std::vector<int> strokes = r.radicals[0].strokes;
    ASSERT_FALSE(strokes.empty());
    QTest::mouseClick(pad->RadCells[0], Qt::RightButton);
    EXPECT_EQ(pad->Session.Layers()[size_t(strokes[0] - 1)].highlight, 1);
    QTest::mouseClick(pad->RadCells[1], Qt::RightButton);
    EXPECT_EQ(pad->Session.RadicalHighlight(1), 2);   // the next free colour
    QTest::mouseClick(pad->RadCells[0], Qt::RightButton);
    EXPECT_EQ(pad->Session.Layers()[size_t(strokes[0] - 1)].highlight, 0);
    // A new stroke makes every radical black again.
    stroke(pad->Gamen, line({200, 200}, {230, 230}));
    waitIdle();
    EXPECT_EQ(pad->Session.RadicalHighlight(1), 0);
    QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
    waitIdle();

    // Left click set to "Delete radical": its strokes go, Restore brings them back.
    QuilloSettings s = pad->Session.Settings();
    s.Clicks[0] = 4;
    pad->ApplySettings(s);
    const int shown = pad->Session.ShownStrokeCount();
    QTest::mouseClick(pad->RadCells[0], Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(pad->Session.ShownStrokeCount(), shown - int(strokes.size()));
    for (int m : strokes) {
        EXPECT_TRUE(pad->Session.Layers()[size_t(m - 1)].hidden()) << m;
        EXPECT_EQ(recogniser::PadElements[m].Kind, recogniser::KindDeleted) << m;
    }
    EXPECT_NE(pad->RadCells[0]->Code(), firstCode);
    EXPECT_TRUE(pad->QuilloRedoButton->isEnabled());
    QTest::mouseClick(pad->QuilloRedoButton, Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(pad->Session.ShownStrokeCount(), shown);
    EXPECT_EQ(pad->RadCells[0]->Code(), firstCode);
    // A one-stroke radical cannot be disallowed.
    if (strokes.size() == 1) {
        EXPECT_FALSE(pad->Session.CanDisallow(0));
    }
}

TEST_F(QZTest, TheRadicalMenuOffersWhatTheRadicalAllows)
{
    openFixture(QStringLiteral("木-01.wks"));
    ASSERT_FALSE(pad->Session.Result().radicals.empty());
    pad->SelectRadicalForSearch = [](int) {};
    QTest::mouseClick(pad->RadCells[0], Qt::LeftButton);   // default: the menu
    const auto action = [&](const char* name) {
        return pad->QuilloPopupMenu->findChild<QAction*>(QString::fromLatin1(name));
    };
    ASSERT_NE(action("QuilloMenuDelete"), nullptr);
    EXPECT_TRUE(action("QuilloMenuDelete")->isEnabled());
    EXPECT_TRUE(action("QuilloMenuSearch")->isEnabled());
    EXPECT_FALSE(action("QuilloMenuInfo")->isEnabled());   // no one answers it
    EXPECT_EQ(action("QuilloMenuSplit")->isEnabled(), pad->Session.CanSplit(0));
    EXPECT_EQ(action("QuilloMenuDisallow")->isEnabled(), pad->Session.CanDisallow(0));
    pad->QuilloPopupMenu->hide();
}

TEST_F(QZTest, OneThenTwoDrawnOnThePad)
{
    stroke(pad->Gamen, line({60, 70}, {170, 70}));
    waitIdle();
    EXPECT_EQ(pad->KanjiImage->Text(), QStringLiteral("一"));
    stroke(pad->Gamen, line({35, 165}, {200, 165}));
    waitIdle();
    EXPECT_EQ(pad->KanjiImage->Text(), QStringLiteral("二"));
}

// Lent to a drill: results go to the drill, not to the kanji cell; a word
// is drawn character by character with Next; Search becomes "Entry".
TEST_F(QZTest, InDrillModeResultsGoToTheDrill)
{
    std::vector<std::pair<QString, int>> sent;
    int next = 0, cleared = 0;
    pad->DrillResult = [&](const QString& s, int k) { sent.emplace_back(s, k); };
    pad->DrillNext = [&] { ++next; };
    pad->DrillCleared = [&] { ++cleared; };
    pad->SetDrillMode(true, true);
    EXPECT_TRUE(recogniser::QuilloDrillMode);
    EXPECT_TRUE(pad->DrawNextKanjiButton->isVisible());
    EXPECT_FALSE(pad->QuilloSearchButton->isVisible());
    EXPECT_EQ(pad->NumberInWordLabel->text(), QStringLiteral("1"));
    EXPECT_FALSE(pad->DrawNextKanjiButton->isEnabled());

    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, QStringLiteral("一"));
    EXPECT_EQ(sent[0].second, kanji("一"));
    EXPECT_EQ(pad->KanjiImage->Code(), 0);
    EXPECT_FALSE(pad->KanjiImage->isVisible());
    ASSERT_TRUE(pad->DrawNextKanjiButton->isEnabled());
    QTest::mouseClick(pad->DrawNextKanjiButton, Qt::LeftButton);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(pad->NumberInWordLabel->text(), QStringLiteral("2"));
    waitIdle();
    EXPECT_EQ(recogniser::PadElementCount, 0);   // the pad is empty for the next character
    EXPECT_FALSE(pad->DrawNextKanjiButton->isEnabled());

    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
    EXPECT_EQ(cleared, 1);

    // A single kanji: Search reads "Entry" and opens the entry of the kanji drawn.
    pad->SetDrillMode(true, false);
    EXPECT_EQ(pad->QuilloSearchButton->text(), QStringLiteral("Entry"));
    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    calls.clear();
    QTest::mouseClick(pad->QuilloSearchButton, Qt::LeftButton);
    EXPECT_EQ(calls, std::vector<std::string>{"entry " + std::to_string(kanji("一"))});

    pad->SetDrillMode(false);
    EXPECT_FALSE(recogniser::QuilloDrillMode);
    EXPECT_EQ(pad->QuilloSearchButton->text(), QStringLiteral("Search"));
    EXPECT_TRUE(pad->KanjiImage->isVisible());
}

// Two stacked strokes read as the kanji 二 and as katakana ニ: the kana cell
// shows the kana; a drill that wants kana gets it, one that wants a kanji the kanji.
TEST_F(QZTest, TheKanaCellAndKanaAnswers)
{
    stroke(pad->Gamen, line({60, 70}, {170, 70}));
    stroke(pad->Gamen, line({35, 165}, {200, 165}));
    waitIdle();
    EXPECT_TRUE(pad->KanaImage->isVisible());
    EXPECT_EQ(pad->KanaImage->Text(), QStringLiteral("ニ"));
    EXPECT_EQ(pad->KanjiImage->Text(), QStringLiteral("二"));
    // Under the cell, in the katakana colour: the reading, then what it is.
    EXPECT_EQ(pad->KanaImage->TextColour, QColor(0x00, 0x00, 0x80));
    ASSERT_TRUE(pad->QuilloKanaLabel->isVisible());
    ASSERT_TRUE(pad->QuilloKanaLabel2->isVisible());
    EXPECT_EQ(pad->QuilloKanaLabel2->text(), QStringLiteral("(katakana)"));
    EXPECT_EQ(pad->QuilloKanaLabel->text(), pad->QuilloKanaLabel->text().toUpper());
    EXPECT_FALSE(pad->QuilloKanaLabel->text().isEmpty());
    EXPECT_GT(pad->QuilloKanaLabel->y(), pad->KanaImage->geometry().bottom());
    EXPECT_GT(pad->QuilloKanaLabel2->y(), pad->QuilloKanaLabel->geometry().bottom());
    EXPECT_NEAR(pad->QuilloKanaLabel2->geometry().center().x(), pad->KanaImage->geometry().center().x(), 2);
    pad->SetInterfaceLanguage(2);
    stroke(pad->Gamen, line({100, 200}, {101, 230}));
    waitIdle();
    QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(pad->QuilloKanaLabel2->text(), QStringLiteral("(катакана)"));
    pad->SetInterfaceLanguage(1);
    QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
    waitIdle();
    // The cell stays, empty, while kana are recognised; its labels go.
    EXPECT_TRUE(pad->KanaImage->isVisible());
    EXPECT_TRUE(pad->KanaImage->Text().isEmpty());
    EXPECT_FALSE(pad->QuilloKanaLabel->isVisible());
    EXPECT_FALSE(pad->QuilloKanaLabel2->isVisible());

    const struct {
        bool wantsKana;
        QString sent;
    } cases[] = {{true, QStringLiteral("ニ")}, {false, QStringLiteral("二")}};
    for (const auto& c : cases) {
        std::vector<QString> sent;
        pad->DrillResult = [&](const QString& s, int) { sent.push_back(s); };
        pad->SetDrillMode(true, false, c.wantsKana);
        stroke(pad->Gamen, line({60, 70}, {170, 70}));
        waitIdle();
        stroke(pad->Gamen, line({35, 165}, {200, 165}));
        waitIdle();
        ASSERT_FALSE(sent.empty()) << c.wantsKana;
        EXPECT_EQ(sent.back(), c.sent) << c.wantsKana;
        EXPECT_FALSE(pad->KanaImage->isVisible());
    }
    pad->SetDrillMode(false);
    EXPECT_FALSE(recogniser::DrillWantsKana);
}

// The kana cell's two labels go with the cell, however it goes: a drill
// (for kana or for a kanji) or kana no longer recognised. Left behind they
// stood over the drill pad's Save and Options buttons.
TEST_F(QZTest, TheKanaLabelsGoWithTheKanaCell)
{
    const struct {
        const char* way;
        std::function<void()> hide, restore;
    } cases[] = {
        {"drill for kana", [&] { pad->SetDrillMode(true, false, true); }, [&] { pad->SetDrillMode(false); }},
        {"drill for a kanji", [&] { pad->SetDrillMode(true, false, false); }, [&] { pad->SetDrillMode(false); }},
        {"kana off",
         [&] {
             QuilloSettings s = pad->Session.Settings();
             s.Kana = false;
             pad->ApplySettings(s);
         },
         [&] {
             QuilloSettings s = pad->Session.Settings();
             s.Kana = true;
             pad->ApplySettings(s);
         }},
    };
    auto drawNi = [&] {
        stroke(pad->Gamen, line({60, 70}, {170, 70}));
        stroke(pad->Gamen, line({35, 165}, {200, 165}));
        waitIdle();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        pad->ClearAll();
        waitIdle();
        drawNi();
        ASSERT_TRUE(pad->QuilloKanaLabel->isVisible());
        ASSERT_TRUE(pad->QuilloKanaLabel2->isVisible());
        c.hide();
        waitIdle();
        EXPECT_FALSE(pad->KanaImage->isVisible());
        EXPECT_FALSE(pad->QuilloKanaLabel->isVisible());
        EXPECT_FALSE(pad->QuilloKanaLabel2->isVisible());
        // Nor does a kana drawn now bring them back.
        drawNi();
        EXPECT_FALSE(pad->QuilloKanaLabel->isVisible());
        EXPECT_FALSE(pad->QuilloKanaLabel2->isVisible());
        c.restore();
        waitIdle();
    }
}

// The empty cells' captions: "Kanji" as large as fits (36 pixels at most,
// 20 narrower than the cell), "Kana" at the size "Kanji" ended with, in
// every language ("Кандзи" is longer than "Кана").
TEST_F(QZTest, TheEmptyCellsCaptionsShareOneSize)
{
    pad->resize(420, 900);
    for (int language : {1, 2}) {
        pad->SetInterfaceLanguage(language);
        QApplication::processEvents();
        ASSERT_TRUE(pad->KanaImage->isVisible());
        // Both captions begin with "K" (or "К"): the height of its stem.
        auto inkHeight = [](TPadCell* cell) {
            const QImage img = cell->grab().toImage();
            const QRgb paper = img.pixel(img.width() / 2, 2);
            auto ink = [&](int x, int y) { return img.pixel(x, y) != paper && qGray(img.pixel(x, y)) > 180; };
            int left = -1;
            for (int x = 2; x < img.width() - 2 && left < 0; ++x)
                for (int y = 2; y < img.height() - 2 && left < 0; ++y)
                    if (ink(x, y)) left = x;
            int top = -1, bottom = -1;
            for (int y = 2; y < img.height() - 2; ++y)
                for (int x = left; x >= 0 && x < left + 2; ++x)
                    if (ink(x, y)) {
                        if (top < 0) top = y;
                        bottom = y;
                    }
            return bottom - top;
        };
        const int kanji = inkHeight(pad->KanjiImage), kana = inkHeight(pad->KanaImage);
        EXPECT_GT(kanji, pad->KanjiImage->height() / 8) << language;
        EXPECT_NEAR(kana, kanji, 2) << language;
        EXPECT_EQ(pad->KanaImage->CaptionPixels, pad->KanjiImage->CaptionFit(pad->KanjiImage->Caption)) << language;
    }
    pad->SetInterfaceLanguage(1);
}

// The kanji and kana cells grow with the pad and their characters with them
// (width / 1.2): the ink of 二 and ニ fills most of the cell, centred, unclipped.
TEST_F(QZTest, TheResultCellsCharactersFollowTheCellWidth)
{
    for (const QSize size : {QSize(320, 500), QSize(420, 900)}) {
        pad->resize(size);
        QApplication::processEvents();
        QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
        waitIdle();
        const double w = pad->Gamen->width();
        stroke(pad->Gamen, line({w * 0.25, w * 0.3}, {w * 0.75, w * 0.3}));
        stroke(pad->Gamen, line({w * 0.15, w * 0.7}, {w * 0.85, w * 0.7}));
        waitIdle();
        for (TPadCell* cell : {pad->KanjiImage, pad->KanaImage}) {
            ASSERT_TRUE(cell->isVisible());
            ASSERT_FALSE(cell->Text().isEmpty());
            const QImage img = cell->grab().toImage();
            const int side = cell->width();
            QRect ink;
            for (int y = 3; y < img.height() - 3; ++y)
                for (int x = 3; x < img.width() - 3; ++x)
                    if (qGray(img.pixel(x, y)) < 100)
                        ink |= QRect(x, y, 1, 1);
            const QString what = cell->objectName() + QLatin1Char(' ') + QString::number(side);
            ASSERT_FALSE(ink.isEmpty()) << what.toStdString();
            // The size follows the cell: its width / 1.2.
            EXPECT_EQ(cell->GlyphPixels(), std::lround(side / 1.2)) << what.toStdString();
            EXPECT_GT(std::max(ink.width(), ink.height()), side / 3) << what.toStdString();
            EXPECT_GT(ink.left(), 3) << what.toStdString();
            EXPECT_LT(ink.right(), img.width() - 4) << what.toStdString();
            EXPECT_GT(ink.top(), 3) << what.toStdString();
            EXPECT_LT(ink.bottom(), img.height() - 4) << what.toStdString();
            EXPECT_NEAR(ink.center().x(), img.width() / 2.0, side / 10.0) << what.toStdString();
            EXPECT_NEAR(ink.center().y(), img.height() / 2.0, side / 10.0) << what.toStdString();
        }
    }
}

// A layout that changes the cells' width wipes both of them (their codes
// stay); one that keeps it leaves them drawn; the next result draws again.
TEST_F(QZTest, ANewCellWidthWipesTheKanjiAndKanaCells)
{
    auto ink = [](TPadCell* cell) {
        const QImage img = cell->grab().toImage();
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < img.width() - 3; ++x)
                if (qGray(img.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    pad->resize(320, 500);
    QApplication::processEvents();
    const double w = pad->Gamen->width();
    stroke(pad->Gamen, line({w * 0.25, w * 0.3}, {w * 0.75, w * 0.3}));
    stroke(pad->Gamen, line({w * 0.15, w * 0.7}, {w * 0.85, w * 0.7}));
    waitIdle();
    ASSERT_EQ(pad->KanjiImage->Text(), QStringLiteral("二"));
    ASSERT_TRUE(pad->KanaImage->isVisible());
    const int side = pad->KanjiImage->width();
    // The same size laid out again, then a taller and wider pad.
    struct Step {
        QSize size;
        bool wiped;
    } steps[] = {{QSize(320, 500), false}, {QSize(420, 900), true}};
    for (const Step& st : steps) {
        pad->resize(st.size);
        pad->QuilloSetSizes();
        QApplication::processEvents();
        EXPECT_EQ(pad->KanjiImage->width() != side, st.wiped) << st.size.height();
        for (TPadCell* cell : {pad->KanjiImage, pad->KanaImage}) {
            EXPECT_EQ(ink(cell), !st.wiped) << cell->objectName().toStdString() << ' ' << st.size.height();
            EXPECT_GT(cell->Code(), 0);
        }
    }
    EXPECT_EQ(pad->KanjiImage->Code(), kanji("二"));
    // A third stroke: the result is drawn at the new size.
    stroke(pad->Gamen, line({w * 0.5, w * 0.1}, {w * 0.5, w * 0.9}));
    waitIdle();
    EXPECT_TRUE(ink(pad->KanjiImage));
}

// The kanji and kana cells write in the base kanji family (the large
// default kanji font's), not in the font the user gave the entry's main
// kanji image.
TEST_F(QZTest, TheResultCellsWriteInTheBaseKanjiFont)
{
    const QString mincho = QStringLiteral("IPAexMincho"), gothic = QStringLiteral("IPAexGothic"),
                  brush = QStringLiteral("KouzanBrushFont");
    for (const QString& f : {mincho, gothic, brush})
        if (!QFontDatabase::hasFamily(f))
            GTEST_SKIP() << f.toStdString() << " not installed";
    const auto shot = [this](const QString& baseFamily, const QString& entryFamily) {
        DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family = baseFamily;
        Kanji48Font.Font.Family = entryFamily;
        pad->QuilloSetSizes();
        pad->KanjiImage->SetCode(kanji("永"), QStringLiteral("永"));
        pad->KanaImage->SetCode(1, QStringLiteral("の"));
        // The cells' pixels, row by row.
        const auto pixels = [](QWidget* w) {
            const QImage image = w->grab().toImage();
            std::vector<QRgb> v;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    v.push_back(image.pixel(x, y));
            return v;
        };
        return std::make_pair(pixels(pad->KanjiImage), pixels(pad->KanaImage));
    };
    shot(gothic, gothic);   // the cells' first paint
    const auto minchoCells = shot(mincho, gothic);
    EXPECT_EQ(pad->KanjiImage->CellFont.Family, mincho);
    EXPECT_EQ(pad->KanaImage->CellFont.Family, mincho);
    // Another entry font: the same cells.
    EXPECT_EQ(shot(mincho, brush), minchoCells);
    // Another base family: other cells.
    const auto gothicCells = shot(gothic, brush);
    EXPECT_NE(gothicCells.first, minchoCells.first);
    EXPECT_EQ(pad->KanaImage->CellFont.Family, gothic);
}

TEST_F(QZTest, AKanaWordTakesThePlaceOfTheCellsAndSearchesItsReading)
{
    std::vector<QString> searched;
    pad->SearchKanaWord = [&](const QString& r) { searched.push_back(r); };
    // The reading shows the user's long-vowel mark (a macron here); the
    // search takes the notation's ":".
    CurrentTranscriptionSettings.LongVowel = LongVowelStyle::Macron;
    const struct {
        QString word;
        int scripts;
        QString kana;
        QString type;
        QString shown;
        QString searched;
    } cases[] = {
        {QStringLiteral("kasa"), 1, QStringLiteral("かさ"), QStringLiteral("Hiragana"), QStringLiteral("kasa"),
         QStringLiteral("kasa")},
        {QStringLiteral("^ka^sa"), 2, QStringLiteral("カサ"), QStringLiteral("Katakana"), QStringLiteral("kasa"),
         QStringLiteral("kasa")},
        {QStringLiteral("kiTUte"), 1, QStringLiteral("きって"), QStringLiteral("Hiragana"), QStringLiteral("kitte"),
         QStringLiteral("kitte")},
        {QStringLiteral("^ro^qu"), 2, QStringLiteral("ロー"), QStringLiteral("Katakana"),
         QString::fromUtf16(u"ro\u0304"), QStringLiteral("ro:")},
        {QStringLiteral("ka^sa"), 3, QStringLiteral("かサ"), QStringLiteral("Mixed kana"), QStringLiteral("kasa"),
         QStringLiteral("kasa")},
    };
    for (const auto& c : cases) {
        pad->DrawKanaWord(c.word, c.scripts);
        EXPECT_TRUE(pad->KanaWordLayout->isVisible()) << c.word.toStdString();
        EXPECT_FALSE(pad->KanjiImage->isVisible());
        EXPECT_FALSE(pad->KanaImage->isVisible());
        EXPECT_EQ(pad->KanaWordLabel->text(), c.kana);
        EXPECT_EQ(pad->KanaTypeLabel->text(), c.type);
        EXPECT_EQ(pad->KanaWordTranscriptionLabel->toolTip(), c.shown);
        EXPECT_EQ(pad->KanaWordTranscriptionLabel->text(), QStringLiteral("[") + c.shown + QStringLiteral("]"));
        // Everything inside the layout, the button at the bottom.
        const QRect area = pad->KanaWordLayout->rect();
        for (QWidget* w : {static_cast<QWidget*>(pad->KanaWordLabel), static_cast<QWidget*>(pad->KanaTypeLabel),
                           static_cast<QWidget*>(pad->KanaWordSearchButton)})
            EXPECT_TRUE(area.contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_EQ(pad->KanaWordSearchButton->geometry().bottom(), area.bottom());
        QTest::mouseClick(pad->KanaWordSearchButton, Qt::LeftButton);
        ASSERT_FALSE(searched.empty());
        EXPECT_EQ(searched.back(), c.searched);
    }
    EXPECT_EQ(searched.size(), std::size(cases));
    EXPECT_EQ(pad->KanaWordSearchButton->text(), QStringLiteral("Search for words with this reading"));
    pad->SetInterfaceLanguage(2);
    EXPECT_EQ(pad->KanaTypeLabel->text(), QStringLiteral("Смешанная кана"));
    pad->SetInterfaceLanguage(1);

    // The reading of the word in the notation.
    EXPECT_EQ(TQZ::KanaWordReading(QStringLiteral("kasa")), QStringLiteral("kasa"));
    EXPECT_EQ(TQZ::KanaWordReading(QStringLiteral("^ka^sa")), QStringLiteral("kasa"));

    // An empty result brings the cells back.
    pad->HideKanaWordLayout();
    EXPECT_FALSE(pad->KanaWordLayout->isVisible());
    EXPECT_TRUE(pad->KanjiImage->isVisible());
    QTest::mouseClick(pad->KanaWordSearchButton, Qt::LeftButton);
    EXPECT_EQ(searched.size(), std::size(cases));
}

TEST_F(QZTest, TwoKanaDrawnSideBySideAreShownAsAWordWhenWordsAreWanted)
{
    // ニ at the left, ロ at the right (two ニ side by side are one radical,
    // 1337); the ニ wider than a third of its height, since a taller 二 with
    // a neighbour on its right is taken for 冫 and reads as yi.
    const auto drawNiRo = [this] {
        stroke(pad->Gamen, line({20, 110}, {90, 110}));
        stroke(pad->Gamen, line({10, 135}, {100, 135}));
        stroke(pad->Gamen, line({140, 75}, {140, 155}));
        auto corner = line({140, 75}, {210, 75});
        const auto down = line({210, 75}, {210, 155});
        corner.insert(corner.end(), down.begin() + 1, down.end());
        stroke(pad->Gamen, corner);
        stroke(pad->Gamen, line({140, 155}, {210, 155}));
        waitIdle();
    };
    drawNiRo();
    EXPECT_TRUE(pad->Session.Result().kanaWord.isEmpty());
    EXPECT_FALSE(pad->KanaWordLayout->isVisible());

    QuilloSettings s = pad->Session.Settings();
    s.KanaWords = true;
    pad->ApplySettings(s);
    pad->ClearAll();
    waitIdle();
    drawNiRo();
    EXPECT_EQ(pad->Session.Result().kanaWord, QStringLiteral("^ni^ro"));
    EXPECT_TRUE(pad->KanaWordLayout->isVisible());
    EXPECT_EQ(pad->KanaWordLabel->text(), QStringLiteral("ニロ"));
    EXPECT_EQ(pad->KanaTypeLabel->text(), QStringLiteral("Katakana"));
    EXPECT_FALSE(pad->KanjiImage->isVisible());
    // The radical cells show the word's kana.
    EXPECT_EQ(pad->RadCells[0]->Text(), QStringLiteral("ニ"));
    EXPECT_EQ(pad->RadCells[1]->Text(), QStringLiteral("ロ"));
    // Erase takes the word away and brings the cells back.
    QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
    waitIdle();
    EXPECT_FALSE(pad->KanaWordLayout->isVisible());
    EXPECT_TRUE(pad->KanjiImage->isVisible());

    // A drill that wants kana gets the word as its answer.
    std::vector<std::pair<QString, int>> sent;
    pad->DrillResult = [&](const QString& t, int k) { sent.emplace_back(t, k); };
    pad->SetDrillMode(true, false, true);
    waitIdle();
    drawNiRo();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), std::make_pair(QStringLiteral("ニロ"), 0));
    EXPECT_FALSE(pad->KanaWordLayout->isVisible());
    pad->SetDrillMode(false);
}

// Without the cells' font the kanji and kana cells show glyph pictures.
TEST_F(QZTest, AMissingKanaFontGivesPicturesInTheCells)
{
    const auto inkIn = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128)
                    return true;
        return false;
    };
    const struct {
        bool missing;
        bool pictures;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        pad->KanaFontMissing = c.missing;
        stroke(pad->Gamen, line({60, 70}, {170, 70}));
        stroke(pad->Gamen, line({35, 165}, {200, 165}));
        waitIdle();
        ASSERT_EQ(pad->KanjiImage->Text(), QStringLiteral("二"));
        ASSERT_EQ(pad->KanaImage->Text(), QStringLiteral("ニ"));
        EXPECT_EQ(!pad->KanjiImage->Picture().isNull() && inkIn(pad->KanjiImage->Picture()), c.pictures);
        EXPECT_EQ(!pad->KanaImage->Picture().isNull() && inkIn(pad->KanaImage->Picture()), c.pictures);
        // The labels name the kana either way.
        EXPECT_EQ(pad->QuilloKanaLabel2->text(), QStringLiteral("(katakana)"));
        pad->ClearAll();
        waitIdle();
    }
}

// Before the first stroke, and again after Clear, the empty radical cells
// spell the word for radicals in the interface language; the first result
// takes the letters away, and erasing every stroke does not bring them back.
TEST_F(QZTest, TheEmptyRadicalCellsSpellRadicalsUntilTheFirstStroke)
{
    const struct {
        int language;
        QString word;
    } cases[] = {{1, QStringLiteral("radicals")}, {2, QStringLiteral("радикалы")}, {3, QStringLiteral("radicali")}};
    for (const auto& c : cases) {
        pad->SetInterfaceLanguage(c.language);
        QString letters;
        for (size_t i = 0; i < 8; ++i)
            letters += pad->RadCells[i]->Letter;
        EXPECT_EQ(letters, c.word) << c.language;
    }
    pad->SetInterfaceLanguage(1);
    const QImage empty = pad->RadCells[0]->grab().toImage();
    bool grey = false;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            grey = grey || empty.pixelColor(x, y) == QColor(0xE0, 0xE0, 0xE0);
    EXPECT_TRUE(grey);
    const auto letters = [this] {
        QString word;
        for (size_t i = 0; i < 8; ++i)
            word += pad->RadCells[i]->Letter;
        return word;
    };
    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    EXPECT_EQ(letters(), QString());
    QTest::mouseClick(pad->QuilloUndoButton, Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(letters(), QString());
    QTest::mouseClick(pad->QuilloRedoButton, Qt::LeftButton);
    waitIdle();
    QTest::mouseClick(pad->QuilloClearButton, Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(letters(), QStringLiteral("radicals"));
}

// The grid: at 16 cells a side the middle and quarter lines are darker
// than the others; below 8 cells every line is the darker grey. The large
// caption before the first stroke stands on white, without the grid; after
// Clear (the small caption) the grid shows.
TEST_F(QZTest, TheGridsMiddleAndQuarterLinesAreDarker)
{
    const QColor dark(0xE0, 0xE0, 0xE0), light(0xF0, 0xF0, 0xF0);
    {
        QuilloSettings s = pad->Session.Settings();
        s.Grid = true;
        s.Cells = 1;
        pad->ApplySettings(s);
        const QImage fresh = pad->Gamen->grab().toImage();
        const int step = int(std::lround(pad->Gamen->width() / 4.0));
        EXPECT_EQ(fresh.pixelColor(step, 3), QColor(Qt::white)) << "no grid under the large caption";
        openFixture(QStringLiteral("二-01.wks"));
        pad->QuilloClearButton->click();
        ASSERT_TRUE(pad->Session.Layers().empty());
    }
    const struct {
        int cellsItem;   // the settings' item: 2, 4, 8 or 16 cells
        int cells;
    } cases[] = {{1, 4}, {2, 8}, {3, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        QuilloSettings s = pad->Session.Settings();
        s.Grid = true;
        s.Cells = c.cellsItem;
        pad->ApplySettings(s);
        const QImage canvas = pad->Gamen->grab().toImage();
        const int step = int(std::lround(pad->Gamen->width() / double(c.cells)));
        for (int i = 1; i < c.cells; ++i) {
            const bool darker = c.cells < 8 || i == c.cells / 2 || (c.cells > 8 && (i == c.cells / 4 || i == c.cells - c.cells / 4));
            EXPECT_EQ(canvas.pixelColor(i * step, 3), darker ? dark : light) << i;
        }
    }
}

// The hint beside the kanji cell: after five kanji, blinking twice, gone
// after six seconds; never again once a kanji cell was clicked.
TEST_F(QZTest, TheClickOnKanjiHintBlinksAndStopsForGoodAfterAClick)
{
    // The kana cell's reading would stand where the hint goes.
    QuilloSettings noKana = pad->Session.Settings();
    noKana.Kana = false;
    pad->ApplySettings(noKana);
    const auto showKanji = [this](int times) {
        for (int i = 0; i < times; ++i) {
            openFixture(QStringLiteral("一-01.wks"));
            ASSERT_GT(pad->KanjiImage->Code(), 0);
        }
    };
    // A cell large enough for a one-letter meaning to leave room beside it.
    pad->resize(320, 700);
    QApplication::processEvents();
    const int one = kanji("一");
    setNick(one, QStringLiteral("1"));
    showKanji(4);
    EXPECT_LT(pad->ClickOnKanjiTag, -3);
    // A meaning under the cell reaching its right edge, or one on two
    // lines, leaves no room for it.
    for (const char* nick : {"one, one radical (no. 1), first of all, the first", "1*2"}) {
        SCOPED_TRACE(nick);
        setNick(one, QString::fromUtf8(nick));
        showKanji(2);
        EXPECT_LT(pad->ClickOnKanjiTag, -3);
    }
    setNick(one, QStringLiteral("1"));
    showKanji(1);
    ASSERT_EQ(pad->ClickOnKanjiTag, -3);
    EXPECT_TRUE(pad->QuilloTimer.isActive());
    EXPECT_EQ(pad->ClickOnKanjiLabel->text(), QStringLiteral(" Click on kanji to see its entry"));
    EXPECT_EQ(pad->ClickOnKanjiShape->x(), pad->KanjiImage->geometry().right() + 1 - 8);
    // Tick by tick: hidden for 0.8 s, then shown, hidden at 6 and 12, stopped at 30.
    std::string seen;
    for (int tick = 1; tick <= 34; ++tick) {
        pad->QuilloTimerTick();
        seen += pad->ClickOnKanjiLabel->isVisible() ? '#' : '.';
    }
    EXPECT_EQ(seen, "...#####.#####.#################..");
    EXPECT_LT(pad->ClickOnKanjiTag, -3);
    EXPECT_FALSE(pad->QuilloTimer.isActive());

    // Russian, and stopped by the pen.
    pad->SetInterfaceLanguage(2);
    showKanji(5);
    ASSERT_EQ(pad->ClickOnKanjiTag, -3);
    EXPECT_EQ(pad->ClickOnKanjiLabel->text(), QStringLiteral(" Статья открывается по щелчку"));
    mouse(pad->Gamen, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::NoModifier);
    mouse(pad->Gamen, QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton, Qt::NoModifier);
    EXPECT_LT(pad->ClickOnKanjiTag, -3);
    pad->SetInterfaceLanguage(1);

    // A plain click on the kanji cell: the hint never comes back.
    showKanji(5);
    ASSERT_EQ(pad->ClickOnKanjiTag, -3);
    QTest::mouseClick(pad->KanjiImage, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_LT(pad->ClickOnKanjiTag, -3);
    EXPECT_FALSE(pad->QuilloNeverClicked());
    showKanji(10);
    EXPECT_LT(pad->ClickOnKanjiTag, -3);
}

TEST_F(QZTest, NoClickOnKanjiHintWhileEntriesOpenByThemselves)
{
    pad->QuilloShowEntriesCheckBox->setChecked(true);
    for (int i = 0; i < 6; ++i)
        openFixture(QStringLiteral("一-01.wks"));
    EXPECT_LT(pad->ClickOnKanjiTag, -3);
}

// Hovering a radical cell asks the window for the radical's hint under the
// cell; kana cells, empty cells and a tablet's pen ask for none.
TEST_F(QZTest, HoveringARadicalCellAsksForItsHint)
{
    std::vector<std::pair<int, QPoint>> hints;
    int hidden = 0;
    pad->ShowRadicalHint = [&](int code, const QPoint& at) { hints.emplace_back(code, at); };
    pad->HideRadicalHint = [&] { ++hidden; };
    openFixture(QStringLiteral("木-01.wks"));
    TPadCell* cell = pad->RadCells[0];
    ASSERT_GT(cell->Code(), 0);
    ASSERT_LT(cell->Code(), 6000);
    QEnterEvent enter(QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)), cell->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(cell, &enter);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].first, cell->Code());
    EXPECT_EQ(hints[0].second, cell->mapToGlobal(QPoint(-5, cell->height() + 5)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    EXPECT_EQ(hidden, 1);
    // On a tablet the same cell hints nothing.
    ThisDeviceIsTabletPC = 1;
    QApplication::sendEvent(cell, &enter);
    EXPECT_EQ(hints.size(), 1u);
    ThisDeviceIsTabletPC = 2;
    // An empty cell and a kana cell.
    QApplication::sendEvent(pad->RadCells[11], &enter);
    cell->SetCode(6001, QStringLiteral("あ"));
    QApplication::sendEvent(cell, &enter);
    EXPECT_EQ(hints.size(), 1u);
}

// Corpus drawings replayed stroke by stroke onto the canvas: the candidate
// cell names the kanji, the side cells show the shapes its radicals are
// drawn as (the book keeps 巫 for the code of 削's 肖, a stand-in for 顔's
// 彦), and Search finds the kanji from the same radicals the candidates
// were found from (彦 stands whole only in Structure rows).
TEST_F(QZTest, SearchFindsTheKanjiTheCandidatesFound)
{
    const struct {
        const char* file;
        const char* kanji;
        const char* firstCell;   // the shape the first side cell shows
        int firstHintCode;       // the code the hint over it asks for
    } cases[] = {
        {"顔-01.wks", "顔", "彦", 559},
        {"削-01.wks", "削", "肖", 3916},
    };
    std::vector<std::vector<int>> lists;
    pad->ShowKanjiList = [&](const std::vector<int>& k) { lists.push_back(k); };
    std::vector<int> hints;
    pad->ShowRadicalHint = [&](int code, const QPoint&) { hints.push_back(code); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        pad->ClearAll();
        waitIdle();
        lists.clear();
        hints.clear();
        const auto strokes =
            padtest::fixtureStrokes(QString::fromUtf8(c.file), QRectF(0, 0, pad->Gamen->width(), pad->Gamen->height()));
        ASSERT_FALSE(strokes.empty());
        for (const auto& s : strokes) {
            stroke(pad->Gamen, s);
            waitIdle();
        }
        EXPECT_EQ(pad->KanjiImage->Code(), kanji(c.kanji));
        EXPECT_EQ(pad->RadCells[0]->Text(), QString::fromUtf8(c.firstCell));
        QEnterEvent enter(QPointF(5, 5), pad->RadCells[0]->mapToGlobal(QPointF(5, 5)),
                          pad->RadCells[0]->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(pad->RadCells[0], &enter);
        EXPECT_EQ(hints, std::vector<int>{c.firstHintCode});
        ASSERT_TRUE(pad->QuilloSearchButton->isEnabled());
        QTest::mouseClick(pad->QuilloSearchButton, Qt::LeftButton);
        waitIdle();
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_NE(std::find(lists[0].begin(), lists[0].end(), kanji(c.kanji)), lists[0].end());
    }
}

// Under the kanji cell stands the kanji's basic meaning in the entry's
// framed parts: centred under the cell, 10 below it, a part marked "_" with
// the next one on its line, the others on lines of their own; a kanji
// without one shows none. The further candidates stand under the frames.
TEST_F(QZTest, TheBasicMeaningStandsUnderTheKanjiCellInFramedParts)
{
    // The window's kanji hint is only the cells' tool tip.
    pad->KanjiMeaning = [](int) { return QStringLiteral("<b>二</b> NI, JI futa"); };
    const struct {
        const char* nick;
        std::vector<const char*> parts;
        std::vector<int> line;   // the line each part stands on
    } cases[] = {
        {"two", {"Two"}, {0}},
        {"two*second", {"Two", "Second"}, {0, 1}},
        {"two*_*second*pair", {"Two", "Second", "Pair"}, {0, 0, 1}},
        {"", {}, {}},
    };
    const int two = kanji("二");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nick);
        setNick(two, QString::fromUtf8(c.nick));
        openFixture(QStringLiteral("二-01.wks"));
        ASSERT_EQ(pad->KanjiImage->Code(), two);
        const QRect cell = pad->KanjiImage->geometry();
        int widest = 0;
        for (size_t i = 0; i < c.parts.size(); ++i)
            widest = std::max(widest, pad->NickLabel[i]->width());
        int lowest = cell.bottom();
        for (size_t i = 0; i < pad->NickLabel.size(); ++i) {
            QLabel* l = pad->NickLabel[i];
            SCOPED_TRACE(i);
            ASSERT_EQ(l->isVisible(), i < c.parts.size());
            if (i >= c.parts.size())
                continue;
            EXPECT_EQ(l->text(), QString::fromUtf8(c.parts[i]));
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
            const int line = c.line[i];
            EXPECT_EQ(l->y(), line == 0 ? cell.bottom() + 1 + 10 : pad->NickLabel[i - 1]->geometry().bottom() + 1 + 5);
            if (i > 0 && line == c.line[i - 1])
                EXPECT_EQ(l->x(), pad->NickLabel[i - 1]->geometry().right() + 1 + 10);
            else
                EXPECT_EQ(l->x(), std::max(4, int(std::lround(cell.x() + cell.width() / 2.0 - widest / 2.0))));
            lowest = std::max(lowest, l->geometry().bottom());
        }
        for (size_t i = 0; i < pad->TwinKanjiImage.size(); ++i)
            EXPECT_GT(pad->TwinKanjiImage[i]->y(), lowest) << "further candidate " << i;
    }
    // A new kanji with no meaning leaves no frame of the last one, also when
    // a kana word came and went in between.
    setNick(two, QStringLiteral("two"));
    openFixture(QStringLiteral("二-01.wks"));
    ASSERT_TRUE(pad->NickLabel[0]->isVisible());
    pad->DrawKanaWord(QStringLiteral("kana"), 1);
    EXPECT_FALSE(pad->NickLabel[0]->isVisible());
    pad->HideKanaWordLayout();
    EXPECT_TRUE(pad->NickLabel[0]->isVisible());
    setNick(two, QString());
    openFixture(QStringLiteral("二-01.wks"));
    pad->HideKanaWordLayout();
    for (QLabel* l : pad->NickLabel)
        EXPECT_FALSE(l->isVisible());
}

// Under the kanji cell: its meaning 10 below it, the further candidates 44
// below it, "Or:" left of the first of them (10 from the kanji cell in
// English or beside radical cells of 48 or 24 pixels, 4 with the cells
// hidden) with its foot a tenth of the cell above the cell's foot.
TEST_F(QZTest, UnderTheKanjiCellMeaningFurtherCandidatesAndOr)
{
    setNick(kanji("二"), QStringLiteral("two"));
    // 二 drawn on a pad of this size, in this language, beside cells of this size.
    const auto drawTwo = [this](int language, int cells, QSize size) {
        pad->SetInterfaceLanguage(language);
        QuilloSettings s = pad->Session.Settings();
        s.RadCellSize = cells;
        pad->ApplySettings(s);
        pad->resize(size);
        QApplication::processEvents();
        openFixture(QStringLiteral("二-01.wks"));
    };
    for (const int language : {1, 2, 3})
        for (const int cells : {0, 1, 2}) {
            SCOPED_TRACE(language * 10 + cells);
            drawTwo(language, cells, QSize(320, 600));
            ASSERT_GT(pad->KanjiImage->Code(), 0);
            const QRect kanji = pad->KanjiImage->geometry();
            EXPECT_EQ(pad->NickLabel[0]->y(), kanji.bottom() + 1 + 10);
            const QRect twin = pad->TwinKanjiImage[0]->geometry();
            EXPECT_EQ(twin.size(), QSize(36, 36));
            EXPECT_EQ(twin.y(), kanji.bottom() + 1 + 44);
            EXPECT_EQ(pad->TwinKanjiImage[1]->x(), kanji.x() + twin.width() + 12);
            QLabel* orLabel = pad->QuilloOrLabel;
            const int gap = language == 1 || cells != 2 ? 10 : 4;
            EXPECT_EQ(orLabel->x(), std::max(4, kanji.x() - orLabel->width() - gap));
            EXPECT_EQ(orLabel->y() + orLabel->height(), twin.y() + twin.height() - int(std::lround(twin.height() / 10.0)));
        }
    // On a pad as wide as a 1600-pixel window gives it, the whole word reads
    // left of the candidates in every language.
    for (const int language : {1, 2, 3})
        for (const int cells : {0, 1, 2}) {
            SCOPED_TRACE(language * 10 + cells);
            drawTwo(language, cells, QSize(470, 800));
            const QLabel* orLabel = pad->QuilloOrLabel;
            EXPECT_LT(orLabel->x() + orLabel->fontMetrics().horizontalAdvance(orLabel->text()),
                      pad->TwinKanjiImage[0]->x())
                << orLabel->text().toStdString();
        }
    pad->SetInterfaceLanguage(1);
}

namespace {
// The colour of a picture's fully drawn pixels (the most frequent one).
QRgb InkColour(const QImage& picture)
{
    std::map<QRgb, int> counts;
    const QImage im = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qAlpha(im.pixel(x, y)) == 255)
                ++counts[im.pixel(x, y)];
    QRgb best = 0;
    int most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) {
            best = c;
            most = n;
        }
    return best;
}
}  // namespace

// Ten highlight groups: radicals highlighted one after another from their
// cells take groups 1 to 10, the first seven painted in their colours and
// the eighth to tenth black; with all ten taken the next one takes group 1
// again, and a group given back is the next one taken. "Highlight radicals
// by colors" hands the groups out the same way.
TEST_F(QZTest, TheEighthToTenthHighlightsAreBlack)
{
    // Short strokes scattered over a 4 x 4 grid stay apart: twelve radicals.
    const double sx = pad->Gamen->width() / 4.0, sy = pad->Gamen->height() / 4.0;
    for (int n = 0; n < 16; ++n) {
        const double x = (n % 4) * sx + sx * 0.25, y = (n / 4) * sy + sy * 0.25;
        if (n % 3 == 0)
            stroke(pad->Gamen, line({x, y}, {x + sx * 0.45, y}));
        else if (n % 3 == 1)
            stroke(pad->Gamen, line({x, y}, {x, y + sy * 0.5}));
        else
            stroke(pad->Gamen, line({x + sx * 0.4, y}, {x, y + sy * 0.5}));
        waitIdle();
    }
    const PadResult& r = pad->Session.Result();
    ASSERT_GE(r.radicals.size(), 12u);
    const QRgb colours[] = {0xFFFF00FF, 0xFF0000FF, 0xFF32CD32, 0xFF808000, 0xFFFF0000,
                            0xFF808080, 0xFF800080, 0xFF000000, 0xFF000000, 0xFF000000};
    for (int i = 0; i < 10; ++i) {
        // The first seven by the right button, the last three from the
        // radical's menu, which then offers to take the colour off.
        if (i < 7) {
            QTest::mouseClick(pad->RadCells[size_t(i)], Qt::RightButton);
        } else {
            QTest::mouseClick(pad->RadCells[size_t(i)], Qt::LeftButton);
            QAction* colour = pad->QuilloPopupMenu->findChild<QAction*>(QStringLiteral("QuilloMenuColor"));
            ASSERT_NE(colour, nullptr);
            EXPECT_EQ(colour->text(), QStringLiteral("Highlight by color"));
            colour->trigger();
            pad->QuilloPopupMenu->hide();
            QTest::mouseClick(pad->RadCells[size_t(i)], Qt::LeftButton);
            colour = pad->QuilloPopupMenu->findChild<QAction*>(QStringLiteral("QuilloMenuColor"));
            ASSERT_NE(colour, nullptr);
            EXPECT_EQ(colour->text(), QStringLiteral("Dehighlight")) << "highlight " << i + 1;
            pad->QuilloPopupMenu->hide();
        }
        EXPECT_EQ(pad->Session.RadicalHighlight(i), i + 1);
        const int firstStroke = r.radicals[size_t(i)].strokes.front();
        EXPECT_EQ(pad->Session.Layers()[size_t(firstStroke - 1)].highlight, i + 1);
        EXPECT_EQ(InkColour(pad->RadCells[size_t(i)]->Picture()), colours[i]) << "highlight " << i + 1;
    }
    QTest::mouseClick(pad->RadCells[10], Qt::RightButton);
    EXPECT_EQ(pad->Session.RadicalHighlight(10), 1);
    // The third radical's highlight taken off: its group is the next one given.
    QTest::mouseClick(pad->RadCells[2], Qt::RightButton);
    EXPECT_EQ(pad->Session.RadicalHighlight(2), 0);
    QTest::mouseClick(pad->RadCells[11], Qt::RightButton);
    EXPECT_EQ(pad->Session.RadicalHighlight(11), 3);

    // The options menu's colours: groups 1 to 10, then group 1 again.
    pad->Session.ClearHighlights();
    pad->QuilloOMColorClick();
    waitIdle();
    ASSERT_GE(r.radicals.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pad->Session.RadicalHighlight(i), i < 10 ? i + 1 : 1) << "cell " << i + 1;
}

// Which of the eight click settings a click on a radical cell follows: by
// button and modifier keys, any button of a tablet's pen without keys as
// the left one; other combinations, and a setting of "None", do nothing.
TEST_F(QZTest, ARadicalCellClickFollowsTheSettingOfItsButtonAndKeys)
{
    const int savedDevice = ThisDeviceIsTabletPC;
    const QuilloSettings defaults = pad->Session.Settings();
    openFixture(QStringLiteral("木-01.wks"));
    ASSERT_FALSE(pad->Session.Result().radicals.empty());
    int infos = 0;
    pad->ShowRadicalInfo = [&](int) { ++infos; };
    constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
    const struct {
        bool tablet;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        int list;   // the setting followed, -1 none
    } cases[] = {
        {false, Qt::LeftButton, none, 0},
        {false, Qt::RightButton, none, 1},
        {false, Qt::MiddleButton, none, 2},
        {false, Qt::RightButton, Qt::ShiftModifier, 3},
        {false, Qt::RightButton, Qt::ControlModifier, 4},
        {false, Qt::RightButton, Qt::AltModifier, 5},
        {false, Qt::LeftButton, Qt::ShiftModifier, 6},
        {false, Qt::LeftButton, Qt::ControlModifier, 7},
        {false, Qt::LeftButton, Qt::AltModifier, -1},
        {false, Qt::MiddleButton, Qt::ShiftModifier, -1},
        {false, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, -1},
        {true, Qt::RightButton, none, 0},
        {true, Qt::MiddleButton, none, 0},
        {true, Qt::RightButton, Qt::ShiftModifier, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tablet " << c.tablet << " button " << int(c.button) << " keys "
                                        << int(c.mods));
        ThisDeviceIsTabletPC = c.tablet ? 1 : 2;
        // Every setting "None" but the one expected, which shows the radical's information.
        QuilloSettings s = defaults;
        s.Clicks.fill(c.list >= 0 ? 8 : 3);
        if (c.list >= 0)
            s.Clicks[size_t(c.list)] = 3;
        pad->ApplySettings(s);
        infos = 0;
        QTest::mouseClick(pad->RadCells[0], c.button, c.mods);
        EXPECT_EQ(infos, c.list >= 0 ? 1 : 0);
    }
    ThisDeviceIsTabletPC = savedDevice;
    pad->ApplySettings(defaults);
}

namespace {
// The strokes (from 1) whose layers show highlight `group`.
std::vector<int> StrokesLitIn(const PadSession& s, int group)
{
    std::vector<int> v;
    int slot = 0;
    for (const PadLayer& l : s.Layers()) {
        if (l.pending)
            continue;
        ++slot;
        if (l.highlight == group)
            v.push_back(slot);
    }
    return v;
}

int CellOfCode(const PadResult& r, int code)
{
    for (size_t i = 0; i < r.radicals.size(); ++i)
        if (std::abs(r.radicals[i].code) == code)
            return int(i);
    return -1;
}
}  // namespace

// A radical whose strokes are not drawn one after another: its colour
// takes exactly its own strokes, however they are spread, and its cell;
// taken off from its menu, the strokes and the cell are black again.
TEST_F(QZTest, AHighlightTakesExactlyTheRadicalsStrokes)
{
    const struct {
        const char* drawing;
        int code;
    } cases[] = {
        {"我-01.wks", 2064},   // strokes 1, 3 and 4, the other radical's 2 between
        {"術-01.wks", 14},     // 1 to 3 and 9 to 11, on both sides of the middle
        {"線-01.wks", 1872},   // 6, then 12 to 15
    };
    constexpr QRgb magenta = 0xFFFF00FF;
    RadKanjiColor = DefaultRadKanjiColor;   // the cells' ink while not lit
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        openFixture(QString::fromUtf8(c.drawing));
        const PadResult& r = pad->Session.Result();
        const int cell = CellOfCode(r, c.code);
        ASSERT_GE(cell, 0);
        const std::vector<int> strokes = r.radicals[size_t(cell)].strokes;
        ASSERT_GT(strokes.back() - strokes.front() + 1, int(strokes.size())) << "the strokes run on without a gap";

        QTest::mouseClick(pad->RadCells[size_t(cell)], Qt::RightButton);
        EXPECT_EQ(StrokesLitIn(pad->Session, 1), strokes);
        for (int i = 0; i < int(r.radicals.size()); ++i) {
            EXPECT_EQ(pad->Session.RadicalHighlight(i), i == cell ? 1 : 0) << "cell " << i + 1;
            EXPECT_EQ(InkColour(pad->RadCells[size_t(i)]->Picture()), i == cell ? magenta : RadKanjiColor)
                << "cell " << i + 1;
        }

        QTest::mouseClick(pad->RadCells[size_t(cell)], Qt::LeftButton);
        QAction* colour = pad->QuilloPopupMenu->findChild<QAction*>(QStringLiteral("QuilloMenuColor"));
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->text(), QStringLiteral("Dehighlight"));
        colour->trigger();
        pad->QuilloPopupMenu->hide();
        EXPECT_TRUE(StrokesLitIn(pad->Session, 1).empty());
        EXPECT_EQ(pad->Session.RadicalHighlight(cell), 0);
        EXPECT_EQ(InkColour(pad->RadCells[size_t(cell)]->Picture()), RadKanjiColor);
    }
}

// The options menu's "Split radicals" and "Highlight radicals by colors"
// look at the radicals after record 1: one joined radical alone (it always
// lies after its sources) can be split and coloured from the options menu,
// and a lit record 1 alone leaves the colour item offering colours.
TEST_F(QZTest, OptionsMenuLooksAtTheRadicalsAfterRecordOne)
{
    openFixture(QStringLiteral("休-01.wks"));
    const PadResult& r = pad->Session.Result();
    ASSERT_EQ(r.radicals.size(), 1u) << "one joined radical";
    ASSERT_GT(r.radicals[0].record, 1);
    ASSERT_TRUE(pad->Session.CanSplit(0));
    pad->updateOptionsMenuItems();
    EXPECT_TRUE(pad->QuilloOMSplit->isEnabled());
    ASSERT_TRUE(pad->QuilloOMColor->isEnabled());
    QTest::mouseClick(pad->RadCells[0], Qt::RightButton);   // lit in its own colour
    ASSERT_EQ(pad->Session.RadicalHighlight(0), 1);
    pad->updateOptionsMenuItems();
    EXPECT_EQ(pad->QuilloOMColor->text(), QStringLiteral("Remove color highlighting"));
    pad->QuilloOMColorClick();
    waitIdle();
    EXPECT_EQ(pad->Session.RadicalHighlight(0), 0);
    pad->QuilloOMSplitClick();   // Ctrl+B
    waitIdle();
    EXPECT_GT(r.radicals.size(), 1u) << "休 shows its parts";

    // Two lone radicals, records 1 and 2: only record 2's colour counts.
    pad->ClearAll();
    const double w = pad->Gamen->width() - 2.0, h = pad->Gamen->height() - 2.0;
    stroke(pad->Gamen, line({w * 0.2, h * 0.1}, {w * 0.2, h * 0.4}));       // far apart: no rule joins them
    stroke(pad->Gamen, line({w * 0.55, h * 0.85}, {w * 0.9, h * 0.85}));
    waitIdle();
    ASSERT_EQ(r.radicals.size(), 2u);
    for (int record : {1, 2}) {
        SCOPED_TRACE(record);
        pad->QuilloOMColor->setProperty("tag", 0);
        pad->Session.ClearHighlights();
        waitIdle();
        int cell = -1;
        for (int i = 0; i < 2; ++i)
            if (r.radicals[size_t(i)].record == record) cell = i;
        ASSERT_GE(cell, 0);
        QTest::mouseClick(pad->RadCells[size_t(cell)], Qt::RightButton);
        ASSERT_GT(pad->Session.RadicalHighlight(cell), 0);
        pad->updateOptionsMenuItems();
        EXPECT_EQ(pad->QuilloOMColor->text(), record == 1 ? QStringLiteral("Highlight radicals by colors")
                                                          : QStringLiteral("Remove color highlighting"));
    }
}

// A coloured radical split into its parts: the parts are radicals of their
// own and none of them is lit, whichever way the split came. "Split
// radicals" of the options menu leaves the colour on the strokes, so
// "Rebuild all radicals" finds the radical lit again; the radical's own
// "Split" (from its menu or a button set to it) takes the colour off first.
TEST_F(QZTest, ASplitRadicalIsNoLongerLit)
{
    enum class How { OptionsMenu, RadicalMenu, ButtonAction };
    const struct {
        How how;
        const char* name;
        bool strokesKeepColour;
        bool litAfterRebuild;
    } cases[] = {
        {How::OptionsMenu, "Split radicals", true, true},
        {How::RadicalMenu, "the radical's Split", false, false},
        {How::ButtonAction, "middle button set to Split", false, false},
    };
    constexpr QRgb magenta = 0xFFFF00FF;
    RadKanjiColor = DefaultRadKanjiColor;   // the cells' ink while not lit
    const QuilloSettings defaults = pad->Session.Settings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pad->ApplySettings(defaults);
        // 術: 行 in strokes 1 to 3 and 9 to 11, joined from its parts.
        openFixture(QStringLiteral("術-01.wks"));
        const PadResult& r = pad->Session.Result();
        const int cell = CellOfCode(r, 14);
        ASSERT_GE(cell, 0);
        ASSERT_TRUE(pad->Session.CanSplit(cell));
        const std::vector<int> strokes = r.radicals[size_t(cell)].strokes;
        const size_t before = r.radicals.size();
        QTest::mouseClick(pad->RadCells[size_t(cell)], Qt::RightButton);
        ASSERT_EQ(pad->Session.RadicalHighlight(cell), 1);

        switch (c.how) {
        case How::OptionsMenu:
            pad->QuilloOMSplitClick();
            break;
        case How::RadicalMenu: {
            QTest::mouseClick(pad->RadCells[size_t(cell)], Qt::LeftButton);
            QAction* split = pad->QuilloPopupMenu->findChild<QAction*>(QStringLiteral("QuilloMenuSplit"));
            ASSERT_NE(split, nullptr);
            split->trigger();
            pad->QuilloPopupMenu->hide();
            break;
        }
        case How::ButtonAction: {
            QuilloSettings s = defaults;
            s.Clicks[2] = 6;
            pad->ApplySettings(s);
            QTest::mouseClick(pad->RadCells[size_t(cell)], Qt::MiddleButton);
            break;
        }
        }
        waitIdle();
        ASSERT_GT(r.radicals.size(), before) << "the radical shows its parts";
        EXPECT_EQ(CellOfCode(r, 14), -1);
        for (int i = 0; i < int(r.radicals.size()); ++i) {
            EXPECT_EQ(pad->Session.RadicalHighlight(i), 0) << "cell " << i + 1;
            EXPECT_EQ(InkColour(pad->RadCells[size_t(i)]->Picture()), RadKanjiColor) << "cell " << i + 1;
        }
        EXPECT_EQ(StrokesLitIn(pad->Session, 1), c.strokesKeepColour ? strokes : std::vector<int>{});
        // Nothing in the cells is lit: the options menu offers colours, not their removal.
        pad->updateOptionsMenuItems();
        EXPECT_EQ(pad->QuilloOMColor->text(), QStringLiteral("Highlight radicals by colors"));

        ASSERT_TRUE(pad->QuilloOMRebuild->isEnabled());
        pad->QuilloOMRebuild->trigger();
        waitIdle();
        const int again = CellOfCode(r, 14);
        ASSERT_GE(again, 0);
        EXPECT_EQ(pad->Session.RadicalHighlight(again), c.litAfterRebuild ? 1 : 0);
        EXPECT_EQ(InkColour(pad->RadCells[size_t(again)]->Picture()), c.litAfterRebuild ? magenta : RadKanjiColor);
    }
}

// Kana in the radical cells: katakana blue, hiragana brown; the kana-stroke
// marks 7000 and 7051 go brown unless the whole word is katakana.
TEST(QZKanaInk, ByCodeAndTheWordsScript)
{
    constexpr QRgb blue = 0xFF0000CD, brown = 0xFFCD853F, black = 0xFF000000;
    const struct {
        int code;
        int scripts;
        QRgb ink;
    } cases[] = {
        {6001, 0, brown}, {6001, 2, blue},   // hiragana
        {7001, 0, blue}, {7050, 1, blue},    // katakana
        {7000, 0, brown}, {7051, 1, brown},  // kana-stroke marks
        {7000, 2, blue}, {7051, 2, blue},
        {8028, 0, blue},
        {6047, 2, black}, {8029, 0, black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pad::TQZ::KanaInk(c.code, c.scripts), c.ink) << c.code << " " << c.scripts;
}

// A layout of an empty canvas brings back the large caption: after Clear
// the canvas shows the small one, and a change of the cell size lays the pad
// out again with the large one. A drawing kept through a layout is not
// covered by it.
TEST_F(QZTest, ALayoutOfAnEmptyCanvasShowsTheLargeCaption)
{
    stroke(pad->Gamen, line({40, 118}, {200, 112}));
    waitIdle();
    EXPECT_FALSE(pad->Gamen->ShowCaption);
    pad->QuilloSetSizes();
    EXPECT_FALSE(pad->Gamen->ShowCaption) << "the stroke stays uncovered";
    pad->ClearAll();
    waitIdle();
    EXPECT_FALSE(pad->Gamen->ShowCaption) << "Clear shows the small caption";
    QuilloSettings s = pad->Session.Settings();
    s.RadCellSize = s.RadCellSize == 0 ? 1 : 0;
    pad->ApplySettings(s);
    waitIdle();
    EXPECT_TRUE(pad->Gamen->ShowCaption);
    ASSERT_GE(pad->RadCells.size(), 1u);
    EXPECT_EQ(pad->RadCells[0]->Letter, QStringLiteral("r")) << "the cells spell the word again";
}

// A loaded drawing replaces the pad as Clear empties it: after a kanji, an
// empty drawing leaves the cells spelling the word again, and strokes a
// right click had hidden come back in sight.
TEST_F(QZTest, LoadingADrawingEmptiesThePadFirst)
{
    openFixture(QStringLiteral("十-01.wks"));
    ASSERT_GE(pad->RadCells.size(), 1u);
    ASSERT_NE(pad->RadCells[0]->Letter, QStringLiteral("r")) << "a result fills the cells";
    QTemporaryDir dir;
    openFile(writeTemporary(dir, "Quillo\r\nWritten kanji structure\r\nField 238x238\r\n.\r\n"));
    EXPECT_TRUE(pad->Session.Layers().empty());
    EXPECT_EQ(pad->RadCells[0]->Letter, QStringLiteral("r")) << "the empty cells spell the word again";

    pad->Gamen->StrokesHidden = true;
    pad->NextClickAdvancesDrill = true;
    openFixture(QStringLiteral("十-01.wks"));
    EXPECT_FALSE(pad->Gamen->StrokesHidden);
    EXPECT_FALSE(pad->NextClickAdvancesDrill);
}
