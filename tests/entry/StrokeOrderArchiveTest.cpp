/*
 * Checks the stroke-order archive from its bytes up to a whole download. Parts built in memory go
 * through the parser and the unpacker, and the resulting cache folder is listed to see what
 * reached the disk. The choice of a source and the building of addresses are tested as plain
 * functions, without network or files. The download tests serve those same parts from a loopback
 * server and pump the Qt event loop until the callbacks fire. There the description must be
 * fetched before the parts, since it supplies their number and permitted size.
 */
#include "common/LoopbackHttpServer.h"
#include "common/TestSupport.h"
#include "entry/StrokeOrderArchive.h"
#include "entry/StrokeOrderChoice.h"
#include "entry/StrokeOrderDownload.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace entry;

namespace {

// The size counts the six header bytes, so the default gives 6 + 14 = 20 bytes. Nothing after the
// header is a real picture: the archive code accepts a body by its opening bytes, and the fill
// letter tells diagrams apart.
QByteArray gif(char fill, int size = 20) { return QByteArray("GIF89a") + QByteArray(size - 6, fill); }

// Hidden files are listed too, so a leftover temporary file with a dot name would show up in the
// comparisons. Sorting by name makes the result independent of the order of writing.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Overwrites four bytes in place, in the archive's little-endian order. The call to data()
// detaches a shared array, so editing a copy leaves the original part as it was; the offset plus
// four must lie within the array.
void put32(QByteArray& b, qsizetype at, qint32 v) { qToLittleEndian(v, reinterpret_cast<uchar*>(b.data() + at)); }
void put16(QByteArray& b, qsizetype at, qint16 v) { qToLittleEndian(v, reinterpret_cast<uchar*>(b.data() + at)); }

TEST(StrokeOrderArchive, PartRoundTripsAndUnpacksIntoNamedCacheFiles) {
    const std::vector<StrokeOrderDiagram> diagrams = {{345, SourceWwwjdic, gif('a')}, {1, SourceKanjiVG, gif('b', 30)}};
    const QByteArray part = ArchivePartBytes(diagrams);
    // A part is a 4-byte count, then an 8-byte record for each diagram, then the pictures one
    // after another: 4 + 16 + 50 = 70 bytes here.
    EXPECT_EQ(part.size(), 4 + 2 * 8 + 20 + 30);
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("SOD"));
    QString error;
    EXPECT_EQ(UnpackArchivePart(part, cache, &error), 2) << error.toStdString();
    // A cache name is the source number, an underscore and the kanji number, so WWWJDIC's diagram
    // of kanji 345 becomes 1_345.gif.
    EXPECT_EQ(filesIn(cache), (QStringList{QStringLiteral("1_345.gif"), QStringLiteral("3_1.gif")}));
    QFile f(QDir(cache).filePath(QStringLiteral("1_345.gif")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), gif('a'));
    EXPECT_EQ(CachedDiagramCount(cache), 2);
    // A folder that does not exist counts as an empty cache, not as an error.
    EXPECT_EQ(CachedDiagramCount(dir.filePath(QStringLiteral("none"))), 0);
    // A part of no diagrams writes nothing and makes no folder.
    EXPECT_EQ(UnpackArchivePart(ArchivePartBytes({}), dir.filePath(QStringLiteral("empty"))), 0);
    // Zero is success with nothing to do; a refused part gives -1 instead.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("empty"))).exists());
}

TEST(StrokeOrderArchive, DamagedPartsAreRefusedAndWriteNothing) {
    // This part is 4 + 16 + 40 = 60 bytes. The edits below rely on its offsets: count at 0, first
    // record at 4, second record at 12, first picture at 20.
    const QByteArray good = ArchivePartBytes({{7, SourceInstitute, gif('x')}, {8, SourceKakijun, gif('y')}});
    struct Case {
        const char* name;
        std::function<QByteArray()> make;
    };
    // Within a record the kanji number is at +0, the source at +2 and the picture's length at +4.
    // So offset 6 is the first source, 8 the first length and 12 the second kanji number. A count
    // of 1000000 would need over 8 million bytes of records in a 60-byte part.
    const Case cases[] = {
        {"shorter than its count", [&] { return good.left(3); }},
        {"negative count", [&] { QByteArray b = good; put32(b, 0, -1); return b; }},
        {"count beyond the records", [&] { QByteArray b = good; put32(b, 0, 1000000); return b; }},
        {"cut in the last diagram", [&] { return good.left(good.size() - 1); }},
        {"bytes after the last diagram", [&] { return good + "junk"; }},
        {"length past the end", [&] { QByteArray b = good; put32(b, 8, 100000); return b; }},
        {"negative length", [&] { QByteArray b = good; put32(b, 8, -5); return b; }},
        {"unknown source", [&] { QByteArray b = good; put16(b, 6, 9); return b; }},
        {"kanji number 0", [&] { QByteArray b = good; put16(b, 12, 0); return b; }},
        {"not a GIF", [&] { QByteArray b = good; b[4 + 16] = 'P'; return b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString cache = dir.filePath(QStringLiteral("SOD"));
        QDir().mkpath(cache);
        // This is the very name the part's first diagram would get (source 0, kanji 7). An
        // unpacker that wrote diagrams before checking the whole part would overwrite it.
        QFile old(QDir(cache).filePath(QStringLiteral("0_7.gif")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(gif('o'));
        // Closing flushes the bytes to disk before the unpacker runs, and lets the same QFile be
        // opened again for reading below.
        old.close();
        QString error;
        EXPECT_FALSE(ParseArchivePart(c.make(), &error).has_value());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(UnpackArchivePart(c.make(), cache), -1);
        // The old diagram is untouched and no temporary file is left.
        EXPECT_EQ(filesIn(cache), QStringList{QStringLiteral("0_7.gif")});
        // The name alone would not reveal a replaced file, so the contents are compared as well.
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), gif('o'));
    }
}

TEST(StrokeOrderArchive, DescriptionReadsTwoRunsOfDigitsFromTheSixthCharacter) {
    struct Case {
        QByteArray text;
        int parts;
        qint64 bytes;
    };
    // Reading starts at index 5, whatever stands before it. In the third text the digits 12345 are
    // skipped and 7 is the part count; in the fourth, three byte-order-mark bytes and "ab" fill
    // the first five places. The literals there are split because a hex escape would otherwise
    // swallow the letters and digit after it.
    const Case cases[] = {
        {"SOD: 12 parts, 34567 bytes", 12, 34567},
        {"xxxxx3;999", 3, 999},
        {"12345" "7x8", 7, 8},
        {"\xEF\xBB\xBF" "ab5 files 1048576", 5, 1048576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto d = ParseArchiveDescription(c.text);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->parts, c.parts);
        EXPECT_EQ(d->bytes, c.bytes);
    }
    // In turn: no digits; the 1 lost before index 5, which leaves 2 parts and no size; zero parts;
    // no size; more parts than the limit; a size too large for qint64.
    for (const QByteArray& bad : {QByteArray("SOD: "), QByteArray("SOD:12 parts"), QByteArray("SOD: 0 parts 5"),
                                 QByteArray("SOD: 5 parts"), QByteArray("SOD: 999999 parts 5"),
                                 QByteArray("SOD: 5 parts 99999999999999999999999")})
        EXPECT_FALSE(ParseArchiveDescription(bad).has_value()) << bad.toStdString();
    // The writer's text must keep its first number at index 5 or later, or the reader would lose
    // digits of it.
    const auto again = ParseArchiveDescription(ArchiveDescriptionText({4, 123456}));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->parts, 4);
    EXPECT_EQ(again->bytes, 123456);
}

TEST(StrokeOrderChoice, SourceFollowsPreferenceAvailabilityAndMode) {
    const StrokeOrderAddresses none;
    StrokeOrderAddresses all;
    all.institute = QStringLiteral("https://a.example");
    all.wwwjdic = QStringLiteral("http://b.example");
    all.kakijun = QStringLiteral("http://c.example");
    // A null k gives a null string, meaning the kanji has no diagram anywhere; an empty k gives an
    // empty string, meaning just the site's diagram is lacking. The two lead to different choices
    // below.
    const auto avail = [](int y, int w, const char* k) {
        StrokeOrderAvailability a;
        a.zizazur = y;
        a.wwwjdic = w;
        a.kakijun = k ? QString::fromLatin1(k) : QString();
        return a;
    };
    struct Case {
        const char* name;
        int preference;
        StrokeOrderAvailability a;
        bool online;
        // A pointer lets the rows share the two address sets above, which outlive the table.
        const StrokeOrderAddresses* addresses;
        bool ownCached;
        int source;
    };
    // The preferred source wins if it has the kanji; otherwise the order is institute, WWWJDIC,
    // site. With avail(1, 0, "x") and WWWJDIC preferred, that gives the institute. A null site
    // name overrides everything and yields -1, even with the other two present. Missing addresses
    // matter online, where a cached own diagram steps in; offline the preferred source stands,
    // since its file is looked for in the cache.
    const Case cases[] = {
        {"no diagram at all", PreferOwn, avail(1, 5, nullptr), false, &all, true, -1},
        {"own diagram first", PreferOwn, avail(1, 5, "x"), true, &all, true, SourceKanjiVG},
        {"preferred WWWJDIC online", PreferWwwjdic, avail(1, 5, "x"), true, &all, true, SourceWwwjdic},
        {"WWWJDIC preferred but lacking: the institute", PreferWwwjdic, avail(1, 0, "x"), true, &all, true,
         SourceInstitute},
        {"WWWJDIC preferred, neither: the site", PreferWwwjdic, avail(0, 0, "x"), true, &all, true, SourceKakijun},
        {"no preference, own not cached: the institute", PreferOwn, avail(1, 5, "x"), true, &all, false,
         SourceInstitute},
        {"no preference, no institute: WWWJDIC", PreferOwn, avail(0, 5, "x"), true, &all, false, SourceWwwjdic},
        {"the institute preferred, lacking: WWWJDIC", PreferInstitute, avail(0, 5, "x"), true, &all, true,
         SourceWwwjdic},
        {"only the site's diagram", PreferInstitute, avail(0, 0, "x"), true, &all, false, SourceKakijun},
        {"the site preferred over the others", PreferKakijun, avail(1, 5, "x"), true, &all, true, SourceKakijun},
        {"offline, preferred outside source: its file, not the own", PreferInstitute, avail(1, 5, "x"), false, &none,
         true, SourceInstitute},
        {"online without addresses: own", PreferWwwjdic, avail(1, 5, "x"), true, &none, true, SourceKanjiVG},
        {"offline without addresses: preferred", PreferWwwjdic, avail(1, 5, "x"), false, &none, true, SourceWwwjdic},
        {"online, no address, no own: preferred anyway", PreferInstitute, avail(1, 0, ""), true, &none, false,
         SourceInstitute},
        // Nothing to stand in: the outside source is tried, its failure told as its own.
        {"own marker only, not cached, offline: the site's file", PreferOwn, avail(0, 0, ""), false, &none, false,
         SourceKakijun},
        {"own marker only, not cached, online: the site asked", PreferOwn, avail(0, 0, ""), true, &none, false,
         SourceKakijun},
        {"WWWJDIC preferred and lacking, nothing else: the site", PreferWwwjdic, avail(0, 0, ""), true, &all, false,
         SourceKakijun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseStrokeOrderSource(c.preference, c.a, c.online, *c.addresses, c.ownCached).source, c.source);
    }
    // Buttons: each source exactly when the kanji has its diagram.
    const StrokeOrderChoice c = ChooseStrokeOrderSource(PreferOwn, avail(0, 12, ""), true, all, false);
    // The array is indexed by source number. WWWJDIC, at index 1, has number 12; the own diagram
    // at index 3 is off because it is not cached.
    EXPECT_EQ(c.enabled, (std::array<bool, SourceCount>{false, true, false, false}));
    EXPECT_EQ(c.source, SourceWwwjdic);
}

TEST(StrokeOrderChoice, AddressesSpeedAndNumbers) {
    StrokeOrderAddresses addresses;
    // The trailing slash is deliberate: joining must not double it. The next address has none and
    // must still get one.
    addresses.institute = QStringLiteral("https://inst.example/");
    addresses.wwwjdic = QStringLiteral("http://w.example");
    StrokeOrderAvailability a;
    a.codePoint = 0x66f8;
    a.wwwjdic = 12;
    a.kakijun = QStringLiteral("sho");
    // The institute's files are named by code point in upper-case hexadecimal, so 0x66f8 becomes
    // 66F8.
    EXPECT_EQ(OnlineDiagramAddress(SourceInstitute, a, addresses),
              QStringLiteral("https://inst.example/images/kanji/66F8.gif"));
    // WWWJDIC's number is padded to four digits, 12 becoming 0012; a longer one such as 12345 is
    // left whole.
    EXPECT_EQ(OnlineDiagramAddress(SourceWwwjdic, a, addresses),
              QStringLiteral("http://w.example/cgi-bin/wwwjdic/dispgif?0012"));
    EXPECT_EQ(OnlineDiagramAddress(SourceKakijun, a, addresses), QString());  // no address set
    addresses.kakijun = QStringLiteral("http://k.example");
    EXPECT_EQ(OnlineDiagramAddress(SourceKakijun, a, addresses), QStringLiteral("http://k.example/gif/sho.gif"));
    a.kakijun = QStringLiteral("../../etc");
    // The name becomes part of a path, so one holding dots and slashes gives no address at all.
    EXPECT_EQ(OnlineDiagramAddress(SourceKakijun, a, addresses), QString());
    EXPECT_EQ(OnlineDiagramAddress(SourceKanjiVG, a, addresses), QString());
    a.kakijun = QStringLiteral("");  // the kanji has none of the site's
    EXPECT_EQ(OnlineDiagramAddress(SourceKakijun, a, addresses), QString());
    EXPECT_EQ(WwwjdicNumberText(12345), QStringLiteral("12345"));
    // Part number -1 stands for the description; numbers from 0 up name the parts themselves.
    EXPECT_EQ(ArchiveAddress(QStringLiteral("http://s.example/mobile/SOD/"), -1),
              QStringLiteral("http://s.example/mobile/SOD/desc.txt"));
    EXPECT_EQ(ArchiveAddress(QStringLiteral("file:///x/sod"), 3), QStringLiteral("file:///x/sod/3"));
    // The setting names the server; the archive's folder on it is fixed.
    EXPECT_EQ(ArchiveFolderOnServer(QStringLiteral("http://s.example/")), QStringLiteral("http://s.example/mobile/SOD"));
    EXPECT_EQ(ArchiveFolderOnServer(QStringLiteral(" http://s.example ")), QStringLiteral("http://s.example/mobile/SOD"));
    EXPECT_EQ(ArchiveFolderOnServer(QString()), QString());
    EXPECT_EQ(ArchiveAddress(QString(), 3), QString());
    // The bar's middle, 5, is normal speed. These values lie on two straight lines: 0.15 a step
    // below the middle (3 gives 0.25 + 0.45 = 0.7) and 0.6 a step above it (7 gives 1 + 1.2 =
    // 2.2). A position below 0 counts as 0.
    const std::pair<int, double> speeds[] = {{0, 0.25}, {5, 1.0}, {10, 4.0}, {3, 0.7}, {7, 2.2}, {-4, 0.25}};
    for (const auto& [bar, speed] : speeds) EXPECT_NEAR(StrokeOrderSpeedup(bar), speed, 1e-12) << bar;
}

// The archive over HTTP: one part damaged on the way, one missing.
TEST(StrokeOrderDownload, CorruptAndMissingPartsAreReportedAndTheRestUnpacked) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    const QByteArray part0 = ArchivePartBytes({{1, SourceKanjiVG, gif('a')}, {2, SourceKanjiVG, gif('b')}});
    const QByteArray part1 = ArchivePartBytes({{3, SourceKanjiVG, gif('c')}});
    const QByteArray part3 = ArchivePartBytes({{5, SourceKanjiVG, gif('e')}});
    // The announced 1000 bytes are well above the 120 served, so the size limit plays no role and
    // the failures come from the parts alone.
    server.answer(QStringLiteral("/SOD/desc.txt"), {200, ArchiveDescriptionText({4, 1000})});
    server.answer(QStringLiteral("/SOD/0"), {200, part0});
    // The request itself succeeds with status 200; the fault appears when the 28 bytes left of 32
    // are parsed.
    server.answer(QStringLiteral("/SOD/1"), {200, part1.left(part1.size() - 4)});  // cut short
    server.answer(QStringLiteral("/SOD/3"), {200, part3});                         // part 2: 404

    net::HttpClient client;
    StrokeOrderDownload download(client);
    // Empty means the callback has not come yet, which the waiting loop must tell from an answer
    // of false.
    std::optional<bool> described;
    download.DescriptionDone = [&](bool ok, const ArchiveDescription&) { described = ok; };
    std::vector<int> progress;
    download.Progress = [&](int done, int count) {
        EXPECT_EQ(count, 4);
        progress.push_back(done);
    };
    std::optional<StrokeOrderDownload::Result> result;
    download.Finished = [&](const StrokeOrderDownload::Result& r) { result = r; };

    download.fetchDescription(server.base() + QStringLiteral("/SOD"));
    // One deadline covers both waits, so the whole exchange has ten seconds.
    QDeadlineTimer t(10000);
    while (!described && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(described.has_value());
    ASSERT_TRUE(*described);
    EXPECT_EQ(download.description().parts, 4);

    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("SOD"));
    // The number of parts and the address come from the description fetched before, so this call
    // has to follow it.
    download.fetchParts(cache);
    EXPECT_TRUE(download.running());
    while (!result && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(result.has_value());
    // Parts are numbered from 0, and the damaged and the missing one are reported alike. Progress
    // still reaches 4 because it counts finished parts, failed ones included.
    EXPECT_EQ(result->failedParts, (QList<int>{1, 2}));
    EXPECT_EQ(result->filesWritten, 3);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(filesIn(cache), (QStringList{QStringLiteral("3_1.gif"), QStringLiteral("3_2.gif"),
                                           QStringLiteral("3_5.gif")}));
}

// The parts may not weigh more than the description announced (the size
// the user agreed to): a larger part is refused while it arrives and no
// later part is asked for.
TEST(StrokeOrderDownload, PartsPastTheAnnouncedSizeAreRefused) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    const QByteArray part0 = ArchivePartBytes({{1, SourceKanjiVG, gif('a')}});
    const QByteArray part1 = ArchivePartBytes({{2, SourceKanjiVG, gif('b', 200000)}});
    const QByteArray part2 = ArchivePartBytes({{3, SourceKanjiVG, gif('c')}});
    // Part 0 takes 32 bytes of the 132 announced and leaves 100, far less than the 200012 bytes of
    // part 1.
    server.answer(QStringLiteral("/SOD/desc.txt"), {200, ArchiveDescriptionText({3, part0.size() + 100})});
    server.answer(QStringLiteral("/SOD/0"), {200, part0});
    server.answer(QStringLiteral("/SOD/1"), {200, part1});
    server.answer(QStringLiteral("/SOD/2"), {200, part2});

    net::HttpClient client;
    StrokeOrderDownload download(client);
    std::optional<bool> described;
    download.DescriptionDone = [&](bool ok, const ArchiveDescription&) { described = ok; };
    std::optional<StrokeOrderDownload::Result> result;
    download.Finished = [&](const StrokeOrderDownload::Result& r) { result = r; };
    download.fetchDescription(server.base() + QStringLiteral("/SOD"));
    QDeadlineTimer t(10000);
    while (!described && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(described.value_or(false));
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("SOD"));
    download.fetchParts(cache);
    while (!result && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(result.has_value());
    // Part 2 is listed as failed although its 32 bytes would have fitted in what part 0 left.
    EXPECT_EQ(result->failedParts, (QList<int>{1, 2}));
    // What was unpacked before the limit was hit stays in the cache.
    EXPECT_EQ(result->filesWritten, 1);
    EXPECT_EQ(filesIn(cache), QStringList{QStringLiteral("3_1.gif")});
}

// A full disk: the diagram is not counted as written and the cache keeps
// what it had, with no stray temporary file.
TEST(StrokeOrderArchive, FullDiskWritesNothingAndSaysSo) {
    QTemporaryDir dir;
    QString error;
    // The new diagram has the same cache name as the old 20-byte one, so a failed write could
    // damage existing data.
    const QByteArray part = ArchivePartBytes({{1, SourceKanjiVG, gif('n', 300000)}});
    const testsupport::FullDiskOutcome r = testsupport::WriteOnFullDisk(
        dir.filePath(QStringLiteral("SOD")), CacheFileName(SourceKanjiVG, 1), gif('o'),
        [&](const QString& path) { return UnpackArchivePart(part, QFileInfo(path).absolutePath(), &error) >= 0; });
    // Where a full disk cannot be arranged, the test is skipped with the reason given.
    if (!r.whyNot.isEmpty()) GTEST_SKIP() << r.whyNot.toStdString();
    EXPECT_FALSE(r.written);
    // The message must carry the system's own words for ENOSPC; strerror returns them in the
    // locale's encoding, hence the conversion.
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error.toStdString();
    EXPECT_EQ(r.after, gif('o'));
    EXPECT_EQ(r.files, QStringList{CacheFileName(SourceKanjiVG, 1)});
}

TEST(StrokeOrderDownload, EmptyArchiveAddressSendsNothing) {
    net::HttpClient client;
    StrokeOrderDownload download(client);
    std::optional<bool> described;
    download.DescriptionDone = [&](bool ok, const ArchiveDescription&) { described = ok; };
    // With no address there is no request to wait for, yet the callback must still come, with
    // false, or a caller would wait for ever.
    download.fetchDescription(QString());
    QDeadlineTimer t(5000);
    while (!described && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(described.has_value());
    EXPECT_FALSE(*described);
}

}  // namespace
