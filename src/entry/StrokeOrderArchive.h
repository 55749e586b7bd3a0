#pragma once
// The stroke-order diagram archive and its local cache.
//
// An archive is a description text and parts 0 .. n-1. Each part holds a
// little-endian Int32 count, count records of 8 bytes (Int16 kanji number,
// Int16 source, Int32 length) and then the diagrams one after another in
// record order. The cache is one folder with one file per diagram, named
// "<source>_<kanji>.gif".
//
// Parts come from the network or from a local file, so everything in them
// is checked before use: counts and lengths must add up to exactly the
// part's size, every record names a known source and a kanji number, and
// every diagram is a GIF. A part that fails any check writes nothing.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace entry {

// Diagram sources; the order is that of the archive's source field.
enum StrokeOrderSource : int {
    SourceInstitute = 0,  // the educational institute's pictures
    SourceWwwjdic = 1,    // WWWJDIC's stroke-order GIFs
    SourceKakijun = 2,    // the stroke-order web site
    SourceKanjiVG = 3,    // this program's own animations from KanjiVG
    SourceCount = 4
};

struct StrokeOrderDiagram {
    int kanji = 0;
    int source = 0;
    QByteArray gif;
};

struct ArchiveDescription {
    int parts = 0;
    qint64 bytes = 0;
};

// Offline mode needs more diagrams in the cache than this.
constexpr int OfflineCacheMinimum = 1890;
// What one part or diagram may weigh; larger ones are refused.
constexpr qint64 MaxArchivePartBytes = 64LL * 1024 * 1024;

// "1_345.gif" for WWWJDIC's diagram of kanji 345.
QString CacheFileName(int source, int kanji);

// The description: characters 1-5 are skipped, the number of parts is the
// run of digits from character 6, the archive's size the next run of digits.
// nullopt when either is missing, the count is not 1..100000 or a number
// does not fit.
std::optional<ArchiveDescription> ParseArchiveDescription(const QByteArray& text);
QByteArray ArchiveDescriptionText(const ArchiveDescription& d);

// One part's diagrams, or nullopt with the reason in `error`.
std::optional<std::vector<StrokeOrderDiagram>> ParseArchivePart(const QByteArray& part, QString* error = nullptr);
QByteArray ArchivePartBytes(const std::vector<StrokeOrderDiagram>& diagrams);

// Checks the whole part first, then writes each diagram into `cacheFolder`
// through a temporary file renamed over the old one. Returns the number of
// files written, or -1 (with `error`) when the part was refused or a file
// could not be written; a refused part leaves the cache as it was.
int UnpackArchivePart(const QByteArray& part, const QString& cacheFolder, QString* error = nullptr);

// How many "*.gif" files the cache folder holds (0 without the folder).
int CachedDiagramCount(const QString& cacheFolder);

}  // namespace entry
