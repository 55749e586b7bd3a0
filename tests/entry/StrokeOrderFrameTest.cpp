// The stroke-order tab driven as a user would: diagrams from the cache and
// over HTTP, the messages instead of a diagram, the archive offered from the
// server or from beside the program, and a download with a damaged part.
#include "common/LoopbackHttpServer.h"
#include "data/ProgramState.h"
#include "entry/StrokeOrderArchive.h"
#include "entry/widgets/StrokeOrderFrame.h"
#include "data/KanjiArrays.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/MessageForm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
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
    // Offline mode needs more than 1890 diagrams in the cache: the
    // institute's pictures of kanji the tests do not show.
    void goOffline() {
        for (int k = 9001; k <= 10891; ++k)
            writeFile(QDir(frame.CacheFolder).filePath(CacheFileName(SourceInstitute, k)), kGif);
        frame.ApplySettings(5, true, true, PreferOwn);
        ASSERT_TRUE(frame.Offline());
    }
    // The cache's files besides those goOffline wrote.
    QStringList cacheFiles() const {
        QStringList files = QDir(frame.CacheFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeIf([](const QString& f) { return f.startsWith(QStringLiteral("0_")); });
        return files;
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

    // Online with no address set and no own diagram: nothing is asked, no
    // error box; the cache lacks this one file. (A box that came anyway is
    // answered, so that it fails the test rather than wait.)
    TMessageForm* before = LastMessageForm();
    SetNextMessageAnswer(MessageAnswer::OK);
    frame.ShowSOD(7);
    runUntil([] { return false; }, 50);
    EXPECT_EQ(LastMessageForm(), before);
    EXPECT_EQ(frame.SorryText(), QStringLiteral("File not found!"));
    EXPECT_FALSE(frame.findChild<QWidget*>(QStringLiteral("KanjiGifPanel"))->isVisible());
    // With no address to ask, "Find the file online" is not offered.
    EXPECT_FALSE(frame.findChild<QPushButton*>(QStringLiteral("TakeFileOnlineButton"))->isVisible());

    // Offline the file is looked for and not found; it can be looked for
    // online where its source has an address.
    goOffline();
    table[9] = avail(0, 0, "x");
    const struct {
        int kanji;
        const char* siteAddress;
        bool findOnline;
    } cases[] = {{7, "", false}, {9, "", false}, {9, "https://site.invalid", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kanji << " " << c.siteAddress);
        frame.Addresses.kakijun = QString::fromLatin1(c.siteAddress);
        frame.ShowSOD(c.kanji);
        EXPECT_EQ(frame.SorryText(), QStringLiteral("File not found!"));
        EXPECT_EQ(frame.findChild<QPushButton*>(QStringLiteral("TakeFileOnlineButton"))->isVisible(), c.findOnline);
    }
    SetNextMessageAnswer(std::nullopt);
    EXPECT_EQ(LastMessageForm(), before);
}

// A diagram over HTTP, a failed request, and a source with no address: no
// request and no error box.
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

    // A request that fails is a network error, in a box over an empty panel.
    server.answer(QStringLiteral("/cgi-bin/wwwjdic/dispgif?0013"), {404, QByteArray()});
    table[10] = avail(0, 13, "x");
    SetNextMessageAnswer(MessageAnswer::OK);
    frame.ShowSOD(10);
    runUntil([&] { return LastMessageForm() && LastMessageForm()->Label1->text() == QStringLiteral("Internet connection error."); });
    SetNextMessageAnswer(std::nullopt);
    ASSERT_TRUE(LastMessageForm());
    EXPECT_EQ(LastMessageForm()->Label1->text(), QStringLiteral("Internet connection error."));
    EXPECT_EQ(frame.SorryText(), QString());
    EXPECT_EQ(server.requests(), 2);

    // Only WWWJDIC has it, online, but its address is gone: nothing is sent
    // and no network error is claimed; with no diagram anywhere the tab
    // says none are installed.
    TMessageForm* before = LastMessageForm();
    frame.Addresses.wwwjdic.clear();
    SetNextMessageAnswer(MessageAnswer::OK);  // a box that came anyway fails the test rather than wait
    frame.ShowSOD(8);
    runUntil([] { return false; }, 100);
    SetNextMessageAnswer(std::nullopt);
    EXPECT_EQ(LastMessageForm(), before);
    EXPECT_TRUE(frame.SorryText().startsWith(QStringLiteral("No stroke-order diagrams are installed.")));
    EXPECT_EQ(server.requests(), 2);
}

std::vector<StrokeOrderDiagram> diagrams(int from, int count) {
    std::vector<StrokeOrderDiagram> out;
    for (int k = from; k < from + count; ++k) out.push_back({k, SourceKanjiVG, kGif});
    return out;
}

// The build's own archive of 2,000 diagrams in a local folder; kanji 1500
// has no diagram of its own.
void useLocalArchive(SodFrameTest& t, const QByteArray& description = {}) {
    const QString archive = t.dir.filePath(QStringLiteral("archive"));
    writeFile(QDir(archive).filePath(QStringLiteral("0")), ArchivePartBytes(diagrams(1, 1000)));
    writeFile(QDir(archive).filePath(QStringLiteral("1")), ArchivePartBytes(diagrams(1001, 1000)));
    writeFile(QDir(archive).filePath(QStringLiteral("desc.txt")),
              description.isNull() ? ArchiveDescriptionText({2, 3145728}) : description);
    t.frame.LocalArchive = QUrl::fromLocalFile(archive).toString();
    t.table[1500] = SodFrameTest::avail(0, 0, nullptr);
}

// The same archive on the archive's server, announced as 3 Mb.
void serveArchive(SodFrameTest& t, testsupport::LoopbackHttpServer& server) {
    server.answer(QStringLiteral("/mobile/SOD/desc.txt"), {200, ArchiveDescriptionText({2, 3145728})});
    server.answer(QStringLiteral("/mobile/SOD/0"), {200, ArchivePartBytes(diagrams(1, 1000))});
    server.answer(QStringLiteral("/mobile/SOD/1"), {200, ArchivePartBytes(diagrams(1001, 1000))});
    t.frame.Addresses.archive = server.base();
    t.table[1500] = SodFrameTest::avail(0, 0, nullptr);
}

// A fresh install with no address set: the first showing installs the
// archive beside the program without a question and shows the kanji's
// diagram; nothing is sent over the network, no error box comes.
TEST_F(SodFrameTest, FirstShowingInstallsTheBuildsArchive) {
    useLocalArchive(*this);
    table[5] = avail(0, 0, "");
    TMessageForm* before = LastMessageForm();
    SetNextMessageAnswer(MessageAnswer::No);  // a question or a box would fail the test, not wait
    frame.ShowSOD(5);
    EXPECT_TRUE(frame.DownloadRunning());
    EXPECT_EQ(frame.ProgressText(), QStringLiteral("Installing the diagrams..."));
    runUntil([&] { return !frame.DownloadRunning(); }, 30000);
    SetNextMessageAnswer(std::nullopt);
    ASSERT_FALSE(frame.DownloadRunning());
    EXPECT_EQ(LastMessageForm(), before);
    EXPECT_EQ(CachedDiagramCount(frame.CacheFolder), 2000);
    EXPECT_EQ(frame.ProgressText(), QString());
    EXPECT_EQ(frame.SorryText(), QString());
    EXPECT_EQ(frame.ShownSource(), int(SourceKanjiVG));
    ASSERT_NE(frame.Movie(), nullptr);
    EXPECT_TRUE(frame.Movie()->isValid());
    EXPECT_TRUE(frame.findChild<QWidget*>(QStringLiteral("KanjiGifPanel"))->isVisible());
    // The whole archive is in: offline may be chosen, nothing is left to fetch.
    EXPECT_TRUE(frame.findChild<QRadioButton*>(QStringLiteral("OfflineButton"))->isEnabled());
    EXPECT_FALSE(frame.findChild<QPushButton*>(QStringLiteral("ArchiveButton"))->isVisible());

    // A later frame finds the cache filled and installs nothing again.
    TTheSODFrame second;
    second.CacheFolder = frame.CacheFolder;
    second.LocalArchive = frame.LocalArchive;
    second.AvailabilityOf = frame.AvailabilityOf;
    second.resize(500, 600);
    second.show();
    second.ShowSOD(6);
    EXPECT_FALSE(second.DownloadRunning());
    table[6] = avail(0, 0, "");
    second.ShowSOD(6);
    ASSERT_NE(second.Movie(), nullptr);
    EXPECT_EQ(second.ShownSource(), int(SourceKanjiVG));
}

// With no address and no archive beside the program, the tab says that no
// diagrams are installed and how to get them, in the interface language;
// there is no error box and nothing to download.
TEST_F(SodFrameTest, NoDiagramsInstalledIsSaidWithoutANetworkError) {
    table[5] = avail(0, 0, "");
    table[8] = avail(1, 12, "x");  // outside sources only, none with an address
    const struct {
        int language;
        const char* text;
    } cases[] = {
        {LangEnglish, "No stroke-order diagrams are installed.\nrun.sh draws them into the folder \"sod\"\n"
                      "beside the program; this tab installs them from there."},
        {LangRussian, "Диаграммы порядка черт не установлены.\nrun.sh рисует их в папку «sod» рядом\n"
                      "с программой; эта вкладка установит их оттуда."},
        {LangItalian, "Nessun diagramma dell'ordine dei tratti è installato.\nrun.sh li disegna nella cartella \"sod\"\n"
                      "accanto al programma; questa scheda li installa da lì."},
    };
    TMessageForm* before = LastMessageForm();
    SetNextMessageAnswer(MessageAnswer::OK);  // a box that came anyway fails the test rather than wait
    for (const auto& c : cases)
        for (int kanji : {5, 8}) {
            SCOPED_TRACE(testing::Message() << c.language << " " << kanji);
            InterfaceLanguage = c.language;
            frame.ShowSOD(kanji);
            runUntil([] { return false; }, 50);
            EXPECT_EQ(frame.SorryText(), QString::fromUtf8(c.text));
            EXPECT_EQ(LastMessageForm(), before);
            EXPECT_FALSE(frame.DownloadRunning());
            EXPECT_FALSE(frame.findChild<QWidget*>(QStringLiteral("KanjiGifPanel"))->isVisible());
            EXPECT_FALSE(frame.findChild<QPushButton*>(QStringLiteral("ArchiveButton"))->isVisible());
            EXPECT_FALSE(frame.findChild<QPushButton*>(QStringLiteral("TakeFileOnlineButton"))->isVisible());
        }
    SetNextMessageAnswer(std::nullopt);
    InterfaceLanguage = LangEnglish;
}

// "Download all" asks in the interface language with the archive's size;
// No leaves the cache empty.
TEST_F(SodFrameTest, ArchiveQuestionInEachLanguage) {
    testsupport::LoopbackHttpServer server;
    serveArchive(*this, server);
    frame.ShowSOD(1500);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame.DownloadRunning());
    EXPECT_EQ(CachedDiagramCount(frame.CacheFolder), 0);
    auto* archive = frame.findChild<QPushButton*>(QStringLiteral("ArchiveButton"));
    ASSERT_NE(archive, nullptr);
    EXPECT_TRUE(archive->isVisible());

    const struct {
        int language;
        const char* question;
    } cases[] = {
        {LangEnglish, "Download the full SOD archive to see the diagrams\nwithout Internet connection.\n"
                      "The archive consists of 2 files, weighing 3.00 Mb.\n\nDo you want to download it?"},
        {LangRussian, "Скачанный архив позволит вам вызывать диаграммы\nначертания без подсоединения к интернету.\n"
                      "Архив состоит из 2 файлов и имеет размер 3.00 Mb.\n\nСкачать архив?"},
        {LangItalian, "Scarica l'intero archivio SOD per vedere i diagrammi\nsenza connessione a internet.\n"
                      "L'archivio consiste in 2 file, peso 3.00 Mb.\n\nDesideri scaricarlo?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguage = c.language;
        TMessageForm* before = LastMessageForm();
        SetNextMessageAnswer(MessageAnswer::No);
        archive->click();
        runUntil([&] { return LastMessageForm() != before; });
        SetNextMessageAnswer(std::nullopt);
        ASSERT_NE(LastMessageForm(), before);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(c.question));
        EXPECT_FALSE(LastMessageForm()->NoButton->isHidden());
        runUntil([] { return false; }, 300);  // past the download's 200 ms
        EXPECT_FALSE(frame.DownloadRunning());
        EXPECT_EQ(CachedDiagramCount(frame.CacheFolder), 0);
        EXPECT_FALSE(frame.Offline());
        EXPECT_FALSE(frame.SorryText().isEmpty());  // the tab as it was: no diagram for the kanji
    }
    InterfaceLanguage = LangEnglish;
}

// Yes: the download starts after the box, says so, unpacks every part and
// ends with "The archive is downloaded.", offline mode chosen and "Download
// all" gone.
TEST_F(SodFrameTest, ArchiveDownloadedOnYesSwitchesToOffline) {
    testsupport::LoopbackHttpServer server;
    serveArchive(*this, server);
    frame.ShowSOD(1500);
    auto* archive = frame.findChild<QPushButton*>(QStringLiteral("ArchiveButton"));
    auto* offline = frame.findChild<QRadioButton*>(QStringLiteral("OfflineButton"));
    ASSERT_NE(archive, nullptr);
    EXPECT_FALSE(offline->isEnabled());

    SetNextMessageAnswer(MessageAnswer::OK);
    archive->click();
    runUntil([&] { return frame.DownloadRunning(); });
    ASSERT_TRUE(frame.DownloadRunning());
    EXPECT_EQ(frame.ProgressText(), QStringLiteral("Downloading the archive..."));
    runUntil([&] { return !frame.DownloadRunning(); }, 30000);
    SetNextMessageAnswer(std::nullopt);
    EXPECT_EQ(CachedDiagramCount(frame.CacheFolder), 2000);
    EXPECT_EQ(frame.ProgressText(), QStringLiteral("The archive is downloaded."));
    EXPECT_TRUE(frame.findChild<QPushButton*>(QStringLiteral("OKButton"))->isVisible());
    EXPECT_FALSE(archive->isVisible());
    EXPECT_TRUE(offline->isEnabled());
    EXPECT_TRUE(frame.Offline());
    // A kanji of the archive comes from the cache now.
    frame.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    table[1500] = avail(0, 0, "");
    frame.ShowSOD(1500);
    ASSERT_NE(frame.Movie(), nullptr);
    EXPECT_EQ(frame.ShownSource(), int(SourceKanjiVG));
}

// A description beside the program that cannot be read: the first showing
// says so in the error box, installs nothing and does not try again at the
// next kanji.
TEST_F(SodFrameTest, DamagedLocalDescriptionIsAnError) {
    useLocalArchive(*this, QByteArray("SOD: many parts"));
    TMessageForm* before = LastMessageForm();
    SetNextMessageAnswer(MessageAnswer::OK);
    frame.ShowSOD(1500);
    runUntil([&] { return LastMessageForm() != before; });
    SetNextMessageAnswer(std::nullopt);
    ASSERT_NE(LastMessageForm(), before);
    EXPECT_EQ(LastMessageForm()->Label1->text(), QStringLiteral("Something is wrong with the archive."));
    runUntil([&] { return !frame.DownloadRunning(); });
    EXPECT_FALSE(frame.DownloadRunning());
    EXPECT_EQ(CachedDiagramCount(frame.CacheFolder), 0);
    before = LastMessageForm();
    frame.ShowSOD(1501);
    runUntil([] { return false; }, 100);
    EXPECT_FALSE(frame.DownloadRunning());
    EXPECT_EQ(LastMessageForm(), before);
}

// A download from the archive's server with one damaged part: the user is
// told which part failed; the good parts are unpacked, nothing else written.
TEST_F(SodFrameTest, DownloadTellsWhichPartsFailed) {
    testsupport::LoopbackHttpServer server;
    const QByteArray bad = ArchivePartBytes(diagrams(10, 3));
    server.answer(QStringLiteral("/mobile/SOD/desc.txt"), {200, ArchiveDescriptionText({3, 999})});
    server.answer(QStringLiteral("/mobile/SOD/0"), {200, ArchivePartBytes(diagrams(1, 3))});
    server.answer(QStringLiteral("/mobile/SOD/1"), {200, bad + "x"});
    // The last part comes late: on a loaded machine the whole download could
    // otherwise end, and its error box wait for an answer, before the test
    // has seen it running and named that answer.
    server.answer(QStringLiteral("/mobile/SOD/2"), {200, ArchivePartBytes(diagrams(20, 2)), 1000});
    frame.Addresses.archive = server.base();
    table[1] = avail(0, 0, "");
    QList<int> toMeaningBox;
    frame.PartFailed = [&](int part) { toMeaningBox << part; };
    goOffline();
    frame.ShowSOD(1);  // file not found: nothing in the cache yet

    SetNextMessageAnswer(MessageAnswer::OK);  // "Do you want to download it?"
    frame.ArchiveButtonClick();
    runUntil([&] { return frame.DownloadRunning(); });
    EXPECT_EQ(frame.ProgressText(), QStringLiteral("Downloading the archive..."));
    EXPECT_EQ(frame.SorryText(), QString());  // "File not found!" gives way to the download line
    SetNextMessageAnswer(MessageAnswer::OK);  // the error box
    runUntil([&] { return !frame.DownloadRunning(); });
    SetNextMessageAnswer(std::nullopt);
    ASSERT_NE(LastMessageForm(), nullptr);
    EXPECT_EQ(LastMessageForm()->Label1->text(),
              QStringLiteral("Something is wrong with the archive.\nParts not received: 1"));
    EXPECT_EQ(toMeaningBox, QList<int>{1});
    EXPECT_EQ(cacheFiles(),
              (QStringList{QStringLiteral("3_1.gif"), QStringLiteral("3_2.gif"), QStringLiteral("3_20.gif"),
                           QStringLiteral("3_21.gif"), QStringLiteral("3_3.gif")}));
    ASSERT_NE(frame.Movie(), nullptr);  // the diagram that was missing is shown now
}

// The archive is offered with a warning that asks Yes or No; No downloads
// nothing and brings the diagram panel's place back.
TEST_F(SodFrameTest, ArchiveQuestionAnswersYesOrNo) {
    testsupport::LoopbackHttpServer server;
    server.answer(QStringLiteral("/mobile/SOD/desc.txt"), {200, ArchiveDescriptionText({2, 3145728})});
    server.answer(QStringLiteral("/mobile/SOD/0"), {200, ArchivePartBytes(diagrams(1, 3))});
    server.answer(QStringLiteral("/mobile/SOD/1"), {200, ArchivePartBytes(diagrams(10, 3))});
    frame.Addresses.archive = server.base();
    table[1] = avail(0, 0, "");
    goOffline();
    frame.ShowSOD(1);

    SetNextMessageAnswer(MessageAnswer::No);
    frame.ArchiveButtonClick();
    runUntil([&] { return LastMessageForm() != nullptr && LastMessageForm()->Label1->text().endsWith(QStringLiteral("?")); });
    SetNextMessageAnswer(std::nullopt);
    TMessageForm* box = LastMessageForm();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Label1->text(),
              QStringLiteral("Download the full SOD archive to see the diagrams\nwithout Internet connection.\n"
                             "The archive consists of 2 files, weighing 3.00 Mb.\n\nDo you want to download it?"));
    EXPECT_EQ(box->OKButton->text().remove(QLatin1Char('&')), QStringLiteral("Yes"));
    EXPECT_FALSE(box->NoButton->isHidden());
    EXPECT_EQ(box->NoButton->text().remove(QLatin1Char('&')), QStringLiteral("No"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame.DownloadRunning());
    EXPECT_EQ(cacheFiles(), QStringList());
    EXPECT_EQ(frame.SorryText(), QStringLiteral("File not found!"));  // the tab as it was
}

// The archive's description: a server that does not answer and an answer
// that cannot be read are told apart in the Russian message.
TEST_F(SodFrameTest, ArchiveDescriptionFailuresAreTold) {
    const struct {
        const char* what;
        int status;
        QByteArray body;
        QString russian;
    } cases[] = {
        {"no answer", 404, QByteArray(), QStringLiteral("Что-то не так с архивом!")},
        {"unreadable answer", 200, QByteArray("not a description"), QStringLiteral("Что-то не так с архивом.")},
    };
    InterfaceLanguage = LangRussian;
    goOffline();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LoopbackHttpServer server;
        server.answer(QStringLiteral("/mobile/SOD/desc.txt"), {c.status, c.body});
        frame.Addresses.archive = server.base();
        table[1] = avail(0, 0, "");
        frame.ShowSOD(1);
        SetNextMessageAnswer(MessageAnswer::OK);  // the error box
        frame.ArchiveButtonClick();
        runUntil([&] { return LastMessageForm() != nullptr && LastMessageForm()->Label1->text() == c.russian; }, 30000);
        SetNextMessageAnswer(std::nullopt);
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_EQ(LastMessageForm()->Label1->text(), c.russian);
        runUntil([&] { return !frame.DownloadRunning(); });
    }
    InterfaceLanguage = LangEnglish;
}

int inkIn(const QImage& picture) {
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 128 && qGray(picture.pixel(x, y)) < 128) ++ink;
    return ink;
}

// The big kanji as the entry's large kanji are drawn: from the font in a
// panel of the font's size, or a 48-pixel sheet picture in a 60-pixel
// panel; a kanji the sheets lack comes from the font even with sheets chosen.
TEST_F(SodFrameTest, BigKanjiFromTheFontOrTheGlyphSheets) {
    const int savedBoF = BoF[0];
    const int savedButtons = RadicalButtonSize;
    const double savedScale = WorkScale;
    const TFontSpec savedFont = Kanji48Font.Font;
    Kanji48Font.Font.Family = QStringLiteral("MS Mincho");  // as the defaults name it
    Kanji48Font.Font.Size = 60;
    RadicalButtonSize = 24;
    WorkScale = 1;
    KanjiCodePoints[7000] = 0x4E02;  // outside JIS X 0208
    struct Case {
        int kanji;
        int source;
        QRect image;
        int panelSide;
    };
    const Case cases[] = {
        {1, GlyphSourceFont, QRect(2, 2, 60, 60), 64},
        {1, GlyphSourceSheets, QRect(6, 6, 48, 48), 60},
        {7000, GlyphSourceFont, QRect(2, 2, 60, 60), 64},
        {7000, GlyphSourceSheets, QRect(2, 2, 60, 60), 64},
    };
    for (const Case& c : cases) {
        BoF[0] = c.source;
        frame.ShowSOD(c.kanji);
        const QLabel* panel = frame.KanjiPanel();
        const QLabel* image = frame.KanjiImage();
        EXPECT_EQ(panel->geometry(), QRect(9, 20, c.panelSide, c.panelSide)) << c.kanji << " " << c.source;
        EXPECT_EQ(image->geometry(), c.image) << c.kanji << " " << c.source;
        const QImage picture = image->pixmap().toImage();
        EXPECT_EQ(picture.size(), c.image.size()) << c.kanji << " " << c.source;
        EXPECT_GT(inkIn(picture), 50) << c.kanji << " " << c.source;
    }
    BoF[0] = savedBoF;
    RadicalButtonSize = savedButtons;
    WorkScale = savedScale;
    Kanji48Font.Font = savedFont;
    KanjiCodePoints[7000] = 0;
}

// The controls around the diagram stand where the tab puts them, also after
// the frame is resized.
TEST_F(SodFrameTest, ControlsStandAroundTheDiagram) {
    table[5] = avail(0, 0, "");
    writeFile(QDir(frame.CacheFolder).filePath(CacheFileName(SourceKanjiVG, 5)), kGif);
    frame.ShowSOD(5);
    for (const QSize size : {QSize(500, 600), QSize(420, 330)}) {
        frame.resize(size);
        QCoreApplication::processEvents();
        const QRect panel = frame.KanjiPanel()->geometry();
        const QRect strokes = frame.findChild<QLabel*>(QStringLiteral("StrokesLabel"))->geometry();
        const QRect diagram = frame.findChild<QWidget*>(QStringLiteral("KanjiGifPanel"))->geometry();
        const QRect bar = frame.findChild<QSlider*>(QStringLiteral("SpeedTrackBar"))->geometry();
        const QRect settings = frame.findChild<QWidget*>(QStringLiteral("SettingsLayout"))->geometry();
        const auto* header = frame.findChild<QLabel*>(QStringLiteral("HeaderLabel"));
        EXPECT_EQ(strokes.x(), panel.x() + panel.width() + 6) << size.height();
        EXPECT_EQ(strokes.y() + strokes.height(), panel.y() + panel.height() + 2) << size.height();
        EXPECT_EQ(bar.y() + bar.height(), diagram.y()) << size.height();
        EXPECT_EQ(bar.x() + bar.width(), diagram.x() + diagram.width()) << size.height();
        EXPECT_EQ(frame.findChild<QCheckBox*>(QStringLiteral("InCycleCheckBox"))->y(), 15) << size.height();
        EXPECT_EQ(settings.y() + settings.height(), size.height() - 6) << size.height();
        if (size.height() == 600) {
            EXPECT_EQ(diagram.y() + diagram.height(), settings.y() - 20);
            EXPECT_TRUE(header->isVisible());
        } else {
            EXPECT_EQ(diagram.height(), 180);  // no lower, though it reaches the boxes
            EXPECT_FALSE(header->isVisible());
        }
        // The diagram centred in its panel.
        const QRect gif = frame.findChild<QLabel*>(QStringLiteral("KanjiGif"))->geometry();
        EXPECT_LE(std::abs(gif.center().x() - diagram.width() / 2), 1) << size.height();
        EXPECT_LE(std::abs(gif.center().y() - diagram.height() / 2), 1) << size.height();
    }
}

// Offline, "Download all archive again" stands under "Find the file online"
// while a file is missing; both go with the next kanji whose file is there.
TEST_F(SodFrameTest, ArchiveButtonFollowsTheMissingFile) {
    // Addresses for the archive and the stroke-order site: both buttons have
    // somewhere to go (offline nothing is asked until one is pressed).
    frame.Addresses.archive = QStringLiteral("https://archive.invalid");
    frame.Addresses.kakijun = QStringLiteral("https://site.invalid");
    table[5] = avail(0, 0, "");
    table[7] = avail(0, 0, "x");
    writeFile(QDir(frame.CacheFolder).filePath(CacheFileName(SourceKanjiVG, 5)), kGif);
    auto* archive = frame.findChild<QPushButton*>(QStringLiteral("ArchiveButton"));
    auto* again = frame.findChild<QPushButton*>(QStringLiteral("ArchiveAgainButton"));
    auto* findOnline = frame.findChild<QPushButton*>(QStringLiteral("TakeFileOnlineButton"));
    ASSERT_NE(archive, nullptr);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(findOnline, nullptr);
    goOffline();

    frame.ShowSOD(7);
    ASSERT_EQ(frame.SorryText(), QStringLiteral("File not found!"));
    EXPECT_FALSE(archive->isVisible());
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(findOnline->isVisible());
    EXPECT_EQ(again->text(), QStringLiteral("Download all archive again"));
    EXPECT_EQ(findOnline->width(), 240);
    EXPECT_EQ(again->geometry(), QRect(findOnline->x(), findOnline->y() + findOnline->height() + 20, 240,
                                       findOnline->height()));
    // A change of language keeps each button's own words.
    frame.SwitchLanguage();
    EXPECT_EQ(again->text(), QStringLiteral("Download all archive again"));

    frame.ShowSOD(5);
    EXPECT_FALSE(findOnline->isVisible());
    EXPECT_FALSE(again->isVisible());
    EXPECT_FALSE(archive->isVisible());  // offline: the cache counts as whole
    EXPECT_EQ(archive->text(), QStringLiteral("Download all"));
    EXPECT_EQ(archive->parentWidget(), frame.findChild<QWidget*>(QStringLiteral("SettingsLayout")));
}

// A finished download says so, with OK, until the next kanji.
TEST_F(SodFrameTest, FinishedDownloadSaysSoUntilTheNextKanji) {
    testsupport::LoopbackHttpServer server;
    server.answer(QStringLiteral("/mobile/SOD/desc.txt"), {200, ArchiveDescriptionText({1, 999})});
    // Late enough for the test to see the download running.
    server.answer(QStringLiteral("/mobile/SOD/0"), {200, ArchivePartBytes(diagrams(1, 3)), 300});
    frame.Addresses.archive = server.base();
    table[1] = avail(0, 0, "");
    table[2] = avail(0, 0, "");
    goOffline();
    frame.ShowSOD(1);

    SetNextMessageAnswer(MessageAnswer::OK);  // "Do you want to download it?"
    frame.ArchiveButtonClick();
    runUntil([&] { return frame.DownloadRunning(); });
    runUntil([&] { return !frame.DownloadRunning(); });
    SetNextMessageAnswer(std::nullopt);
    EXPECT_EQ(frame.ProgressText(), QStringLiteral("The archive is downloaded."));
    auto* ok = frame.findChild<QPushButton*>(QStringLiteral("OKButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    ASSERT_NE(frame.Movie(), nullptr);  // the diagram that was missing, shown with OK
    auto* diagram = frame.findChild<QWidget*>(QStringLiteral("KanjiGifPanel"));
    EXPECT_FALSE(diagram->isVisible());
    ok->click();
    EXPECT_EQ(frame.ProgressText(), QString());
    EXPECT_TRUE(diagram->isVisible());

    SetNextMessageAnswer(MessageAnswer::OK);
    frame.ArchiveButtonClick();
    runUntil([&] { return frame.DownloadRunning(); });
    runUntil([&] { return !frame.DownloadRunning(); });
    SetNextMessageAnswer(std::nullopt);
    EXPECT_EQ(frame.ProgressText(), QStringLiteral("The archive is downloaded."));
    frame.ShowSOD(2);
    EXPECT_EQ(frame.ProgressText(), QString());
    EXPECT_FALSE(ok->isVisible());
}

// Two frames of one pixel, white then black, a tenth of a second each;
// `looping` adds the extension that repeats them for ever.
QByteArray twoFrames(bool looping) {
    QByteArray gif = QByteArray::fromHex("474946383961010001008000" "00ffffff000000");
    if (looping) gif += QByteArray::fromHex("21ff0b4e45545343415045322e300301000000");
    const QByteArray control = QByteArray::fromHex("21f904040a000000");
    const QByteArray image = QByteArray::fromHex("2c00000000010001000002");
    gif += control + image + QByteArray::fromHex("02440100");  // pixel 0
    gif += control + image + QByteArray::fromHex("024c0100");  // pixel 1
    gif += QByteArray::fromHex("3b");
    return gif;
}

// Not repeating, WWWJDIC's diagram stops on its final frame, the others
// go back to their first frame; repeating, a diagram that plays once by
// itself starts again.
TEST_F(SodFrameTest, DiagramEndsAsItsSourceWants) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    struct Case {
        const char* what;
        bool looping;
        int preference;
        int finalFrame;
    };
    const Case cases[] = {
        {"own diagram, played once", false, PreferOwn, 0},
        {"own diagram, repeating by itself", true, PreferOwn, 0},
        {"WWWJDIC, played once", false, PreferWwwjdic, 1},
        {"WWWJDIC, repeating by itself", true, PreferWwwjdic, 1},
    };
    int kanji = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++kanji;
        table[kanji] = avail(0, kanji, "");
        if (c.preference == PreferOwn)
            writeFile(QDir(frame.CacheFolder).filePath(CacheFileName(SourceKanjiVG, kanji)), twoFrames(c.looping));
        else
            server.answer(QStringLiteral("/cgi-bin/wwwjdic/dispgif?%1").arg(kanji, 4, 10, QLatin1Char('0')),
                          {200, twoFrames(c.looping)});
        frame.Addresses.wwwjdic = server.base();
        frame.ApplySettings(10, false, false, c.preference);
        const QMovie* before = frame.Movie();
        frame.ShowSOD(kanji);
        runUntil([&] { return frame.Movie() && frame.Movie() != before; });
        ASSERT_NE(frame.Movie(), nullptr);
        QMovie* movie = frame.Movie();
        // Ends: stopped or paused, and no longer moving.
        runUntil([&] { return movie->state() != QMovie::Running; });
        EXPECT_NE(movie->state(), QMovie::Running);
        EXPECT_EQ(movie->currentFrameNumber(), c.finalFrame);
    }

    // Repeating: the once-playing diagram comes round again.
    ++kanji;
    table[kanji] = avail(0, 0, "");
    writeFile(QDir(frame.CacheFolder).filePath(CacheFileName(SourceKanjiVG, kanji)), twoFrames(false));
    frame.ApplySettings(10, true, false, PreferOwn);
    frame.ShowSOD(kanji);
    ASSERT_NE(frame.Movie(), nullptr);
    int starts = 0;
    QObject::connect(frame.Movie(), &QMovie::started, [&starts] { ++starts; });
    runUntil([&] { return starts >= 2; });
    EXPECT_GE(starts, 2);
    EXPECT_EQ(frame.Movie()->state(), QMovie::Running);
}

// Offline mode is offered only with more than 1890 diagrams in the cache;
// then "Download all" goes and the mode box grows to the source box's height.
TEST_F(SodFrameTest, OfflineModeNeedsMoreThan1890Diagrams) {
    auto* online = frame.findChild<QRadioButton*>(QStringLiteral("OnlineButton"));
    auto* offline = frame.findChild<QRadioButton*>(QStringLiteral("OfflineButton"));
    auto* archive = frame.findChild<QPushButton*>(QStringLiteral("ArchiveButton"));
    auto* modeBox = frame.findChild<QGroupBox*>(QStringLiteral("ModeGroupBox"));
    auto* sourceBox = frame.findChild<QGroupBox*>(QStringLiteral("SourceGroupBox"));
    frame.Addresses.archive = QStringLiteral("https://archive.invalid");  // something to download from
    for (int k = 1; k <= 1890; ++k) writeFile(QDir(frame.CacheFolder).filePath(CacheFileName(SourceKanjiVG, k)), kGif);
    frame.ApplySettings(5, true, true, PreferOwn);
    EXPECT_FALSE(offline->isEnabled());
    EXPECT_TRUE(online->isChecked());  // the saved offline mode cannot be kept
    EXPECT_TRUE(archive->isVisible());

    writeFile(QDir(frame.CacheFolder).filePath(CacheFileName(SourceKanjiVG, 1891)), kGif);
    frame.ApplySettings(5, true, true, PreferOwn);
    EXPECT_TRUE(offline->isEnabled());
    EXPECT_TRUE(offline->isChecked());
    EXPECT_FALSE(archive->isVisible());
    EXPECT_EQ(online->y(), 35);
    EXPECT_EQ(offline->y(), 70);
    EXPECT_GE(modeBox->height(), sourceBox->height());
}

}  // namespace
