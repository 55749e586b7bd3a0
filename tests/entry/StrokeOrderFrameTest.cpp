// The stroke-order tab driven as a user would: diagrams from the cache and
// over HTTP, the messages instead of a diagram, the build's own archive
// installed on first show, and a download with a damaged part.
#include "common/LoopbackHttpServer.h"
#include "data/ProgramState.h"
#include "entry/StrokeOrderArchive.h"
#include "entry/widgets/StrokeOrderFrame.h"
#include "toolkit/widgets/MessageForm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMovie>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

using namespace entry;

namespace {

// A whole GIF of one white pixel.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90400000000002c00000000010001000002024401003b");

void runUntil(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer t(ms);
    while (!done() && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct SodFrameTest : ::testing::Test {
    QTemporaryDir dir;
    std::map<int, StrokeOrderAvailability> table;
    TTheSODFrame frame;

    void SetUp() override {
        InterfaceLanguage = LangEnglish;
        frame.CacheFolder = dir.filePath(QStringLiteral("SOD"));
        frame.AvailabilityOf = [this](int k) -> std::optional<StrokeOrderAvailability> {
            const auto it = table.find(k);
            if (it == table.end()) return std::nullopt;
            return it->second;
        };
        frame.resize(500, 600);
        frame.show();
    }
    static StrokeOrderAvailability avail(int y, int w, const char* k) {
        StrokeOrderAvailability a;
        a.zizazur = y;
        a.wwwjdic = w;
        a.kakijun = k ? QString::fromLatin1(k) : QString();
        a.codePoint = 0x66f8;
        return a;
    }
};

TEST_F(SodFrameTest, DiagramFromTheCacheOrAMessage) {
    table[5] = avail(0, 0, "");
    table[6] = avail(0, 0, nullptr);
    table[7] = avail(0, 0, "");
    writeFile(QDir(frame.CacheFolder).filePath(CacheFileName(SourceKanjiVG, 5)), kGif);

    frame.ShowSOD(5);
    EXPECT_EQ(frame.ShownSource(), int(SourceKanjiVG));
    ASSERT_NE(frame.Movie(), nullptr);
    EXPECT_TRUE(frame.Movie()->isValid());
    EXPECT_EQ(frame.SorryText(), QString());
    EXPECT_TRUE(frame.SourceButton(SourceKanjiVG)->isChecked());
    EXPECT_FALSE(frame.SourceButton(SourceWwwjdic)->isEnabled());

    frame.ShowSOD(6);
    EXPECT_EQ(frame.SorryText(), QStringLiteral("Stroke order diagrams for this\nkanji are not created yet."));
    frame.ShowSOD(7);
    EXPECT_EQ(frame.SorryText(), QStringLiteral("File not found!"));
}

// A diagram over HTTP, and a source with no address: no request, an error in the tab.
TEST_F(SodFrameTest, OnlineDiagramComesWithoutBlocking) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.answer(QStringLiteral("/cgi-bin/wwwjdic/dispgif?0012"), {200, kGif, 200});
    table[8] = avail(0, 12, "x");
    frame.Addresses.wwwjdic = server.base();
    frame.ApplySettings(5, true, false, PreferWwwjdic);

    frame.ShowSOD(8);
    EXPECT_EQ(frame.ShownSource(), int(SourceWwwjdic));
    EXPECT_EQ(frame.Movie(), nullptr);  // still on its way: ShowSOD did not wait
    runUntil([&] { return frame.Movie() != nullptr; });
    ASSERT_NE(frame.Movie(), nullptr);
    EXPECT_TRUE(frame.Movie()->isValid());
    EXPECT_EQ(server.requestsOf(QStringLiteral("/cgi-bin/wwwjdic/dispgif?0012")), 1);

    // Only WWWJDIC has it, online, but its address is gone: nothing is sent.
    frame.Addresses.wwwjdic.clear();
    frame.ShowSOD(8);
    runUntil([&] { return !frame.SorryText().isEmpty(); });
    EXPECT_EQ(frame.SorryText(), QStringLiteral("Internet connection error."));
    EXPECT_EQ(server.requests(), 1);
}

std::vector<StrokeOrderDiagram> diagrams(int from, int count) {
    std::vector<StrokeOrderDiagram> out;
    for (int k = from; k < from + count; ++k) out.push_back({k, SourceKanjiVG, kGif});
    return out;
}

// The build's own archive of 2,000 diagrams in a local folder, and kanji 1500 to show.
void useLocalArchive(SodFrameTest& t) {
    const QString archive = t.dir.filePath(QStringLiteral("archive"));
    const QByteArray part0 = ArchivePartBytes(diagrams(1, 1000));
    const QByteArray part1 = ArchivePartBytes(diagrams(1001, 1000));
    writeFile(QDir(archive).filePath(QStringLiteral("0")), part0);
    writeFile(QDir(archive).filePath(QStringLiteral("1")), part1);
    writeFile(QDir(archive).filePath(QStringLiteral("desc.txt")), ArchiveDescriptionText({2, part0.size() + part1.size()}));
    t.frame.LocalArchive = QUrl::fromLocalFile(archive).toString();
    t.table[1500] = SodFrameTest::avail(0, 0, "");
}

// The build's own archive from a local folder, installed on the first show.
TEST_F(SodFrameTest, LocalArchiveIsInstalledOnFirstShow) {
    useLocalArchive(*this);

    frame.ShowSOD(1500);
    EXPECT_TRUE(frame.DownloadRunning());
    // Nothing is downloaded from disk: the line says what happens.
    EXPECT_EQ(frame.ProgressText(), QStringLiteral("Installing the stroke-order diagrams..."));
    runUntil([&] { return !frame.DownloadRunning(); }, 30000);
    EXPECT_EQ(frame.ProgressText(), QString());  // installed silently: the line goes
    EXPECT_EQ(CachedDiagramCount(frame.CacheFolder), 2000);
    EXPECT_TRUE(frame.Offline());  // more than 1890 diagrams: offline mode is chosen
    ASSERT_NE(frame.Movie(), nullptr);
    EXPECT_EQ(frame.ShownSource(), int(SourceKanjiVG));
}

// The frame is made while the interface is still English; opened in the
// Russian interface, it speaks Russian while the diagrams install.
TEST_F(SodFrameTest, TextsFollowTheInterfaceWhileTheDiagramsInstall) {
    useLocalArchive(*this);
    InterfaceLanguage = LangRussian;
    frame.ShowSOD(1500);
    EXPECT_TRUE(frame.DownloadRunning());
    auto text = [&](const char* name) -> QString {
        if (auto* b = frame.findChild<QAbstractButton*>(QLatin1String(name))) return b->text();
        if (auto* g = frame.findChild<QGroupBox*>(QLatin1String(name))) return g->title();
        return QStringLiteral("(no %1)").arg(QLatin1String(name));
    };
    EXPECT_EQ(text("ModeGroupBox"), QStringLiteral("Режим"));
    EXPECT_EQ(text("OnlineButton"), QStringLiteral("Онлайн"));
    EXPECT_EQ(text("OfflineButton"), QStringLiteral("Офлайн"));
    EXPECT_EQ(text("SourceGroupBox"), QStringLiteral("Источник"));
    EXPECT_EQ(text("ButtonZizazur"), QStringLiteral("Институт"));
    runUntil([&] { return !frame.DownloadRunning(); }, 30000);
    InterfaceLanguage = LangEnglish;
}

// A download from the archive's server with one damaged part: the user is
// told which part failed; the good parts are unpacked, nothing else written.
TEST_F(SodFrameTest, DownloadTellsWhichPartsFailed) {
    testsupport::LoopbackHttpServer server;
    const QByteArray bad = ArchivePartBytes(diagrams(10, 3));
    server.answer(QStringLiteral("/SOD/desc.txt"), {200, ArchiveDescriptionText({3, 999})});
    server.answer(QStringLiteral("/SOD/0"), {200, ArchivePartBytes(diagrams(1, 3))});
    server.answer(QStringLiteral("/SOD/1"), {200, bad + "x"});
    // The last part comes late: on a loaded machine the whole download could
    // otherwise end, and its error box wait for an answer, before the test
    // has seen it running and named that answer.
    server.answer(QStringLiteral("/SOD/2"), {200, ArchivePartBytes(diagrams(20, 2)), 1000});
    frame.Addresses.archive = server.base() + QStringLiteral("/SOD");
    table[1] = avail(0, 0, "");
    frame.ShowSOD(1);  // file not found: nothing in the cache yet

    SetNextMessageAnswer(MessageAnswer::OK);  // "Do you want to download it?"
    frame.ArchiveButtonClick();
    runUntil([&] { return frame.DownloadRunning(); });
    EXPECT_EQ(frame.ProgressText(), QStringLiteral("Downloading the archive..."));
    SetNextMessageAnswer(MessageAnswer::OK);  // the error box
    runUntil([&] { return !frame.DownloadRunning(); });
    SetNextMessageAnswer(std::nullopt);
    ASSERT_NE(LastMessageForm(), nullptr);
    EXPECT_EQ(LastMessageForm()->Label1->text(),
              QStringLiteral("Something is wrong with the archive.\nParts not received: 1"));
    EXPECT_EQ(QDir(frame.CacheFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("3_1.gif"), QStringLiteral("3_2.gif"), QStringLiteral("3_20.gif"),
                           QStringLiteral("3_21.gif"), QStringLiteral("3_3.gif")}));
    ASSERT_NE(frame.Movie(), nullptr);  // the diagram that was missing is shown now
}

}  // namespace
