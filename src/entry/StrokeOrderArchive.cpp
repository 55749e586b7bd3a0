/*
 * Turns archive parts into diagrams and back, and unpacks them into a cache folder.
 * UnpackArchivePart has ParseArchivePart go through the whole part in memory and touches the disk
 * only once every record has passed. ParseArchiveDescription and ArchiveDescriptionText mirror
 * each other, as do ParseArchivePart and ArchivePartBytes, so a change of layout must be made on
 * both sides. The functions share no state; failures come back as nullopt or -1, with a reason
 * where the caller passed an error string.
 */
#include "entry/StrokeOrderArchive.h"

#include "platform/os/WholeFileWrite.h"

#include <QDir>
#include <QtEndian>

#include <limits>

namespace entry {

// UnpackArchivePart writes and CachedDiagramPath looks up under this one name, so changing the
// pattern orphans the files already in the cache.
QString CacheFileName(int source, int kanji) {
    return QStringLiteral("%1_%2.gif").arg(source).arg(kanji);
}

namespace {

// The digits from `pos` on, as a number; -1 when there are none or too many.
qint64 digitsAt(const QByteArray& text, qsizetype& pos) {
    const qsizetype start = pos;
    qint64 value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Tested before the multiplication, because signed overflow is undefined: below this bound
        // value * 10 + 9 still fits, whatever the next digit is.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10) return -1;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos == start ? -1 : value;
}

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::optional<ArchiveDescription> ParseArchiveDescription(const QByteArray& text) {
    // A text shorter than this is harmless: digitsAt bounds every read by the size and answers -1.
    // "SOD: 12 parts, 3456 bytes" gives 12 and 3456.
    qsizetype pos = 5;
    const qint64 parts = digitsAt(text, pos);
    // The upper limit also makes the later conversion to int lossless.
    if (parts < 1 || parts > 100000) return std::nullopt;
    while (pos < text.size() && !(text[pos] >= '0' && text[pos] <= '9')) ++pos;
    const qint64 bytes = digitsAt(text, pos);
    if (bytes < 0) return std::nullopt;
    return ArchiveDescription{int(parts), bytes};
}

QByteArray ArchiveDescriptionText(const ArchiveDescription& d) {
    // Five characters the reader skips, then the two numbers.
    return "SOD: " + QByteArray::number(d.parts) + " parts, " + QByteArray::number(d.bytes) + " bytes\n";
}

std::optional<std::vector<StrokeOrderDiagram>> ParseArchivePart(const QByteArray& part, QString* error) {
    const auto refuse = [error](const QString& why) {
        fail(error, why);
        return std::nullopt;
    };
    if (part.size() > MaxArchivePartBytes) return refuse(QStringLiteral("the part is too large"));
    if (part.size() < 4) return refuse(QStringLiteral("the part is shorter than its count"));
    const auto* bytes = reinterpret_cast<const uchar*>(part.constData());
    const qint32 count = qFromLittleEndian<qint32>(bytes);
    if (count < 0) return refuse(QStringLiteral("negative count %1").arg(count));
    // Computed in 64 bits, since a count near the Int32 maximum times 8 would overflow an int. Two
    // records give 4 + 16 = 20, the offset of the first diagram. The check against the part's size
    // must come before the reserve below, so that a false count cannot ask for a huge allocation.
    const qint64 headerEnd = 4 + qint64(count) * 8;
    if (headerEnd > part.size())
        return refuse(QStringLiteral("%1 records do not fit into %2 bytes").arg(count).arg(part.size()));

    std::vector<StrokeOrderDiagram> diagrams;
    diagrams.reserve(size_t(count));
    qint64 offset = headerEnd;
    for (qint32 i = 0; i < count; ++i) {
        const uchar* r = bytes + 4 + qint64(i) * 8;
        const qint16 kanji = qFromLittleEndian<qint16>(r);
        const qint16 source = qFromLittleEndian<qint16>(r + 2);
        const qint32 length = qFromLittleEndian<qint32>(r + 4);
        if (kanji < 1) return refuse(QStringLiteral("record %1: kanji number %2").arg(i).arg(kanji));
        if (source < 0 || source >= SourceCount)
            return refuse(QStringLiteral("record %1: unknown source %2").arg(i).arg(source));
        // Six bytes is the length of the GIF signature tested below. The length is compared with
        // what is left instead of being added to the offset, so offset never passes the end of the
        // part.
        if (length < 6 || length > part.size() - offset)
            return refuse(QStringLiteral("record %1: length %2 does not fit").arg(i).arg(length));
        const QByteArray gif = part.mid(offset, length);
        if (!gif.startsWith("GIF87a") && !gif.startsWith("GIF89a"))
            return refuse(QStringLiteral("record %1: not a GIF").arg(i));
        diagrams.push_back({kanji, source, gif});
        offset += length;
    }
    // The lengths must use up the part exactly; leftover bytes mean the records and the data
    // disagree, so the whole part is refused.
    if (offset != part.size())
        return refuse(QStringLiteral("%1 bytes after the last diagram").arg(part.size() - offset));
    return diagrams;
}

// Checks nothing itself: for ParseArchivePart to accept the result, kanji and source numbers must
// be in its ranges and each gif must be a GIF. Diagrams of 100 and 50 bytes make 4 + 16 + 150 =
// 170 bytes.
QByteArray ArchivePartBytes(const std::vector<StrokeOrderDiagram>& diagrams) {
    QByteArray out;
    const auto put16 = [&out](qint16 v) {
        uchar b[2];
        qToLittleEndian(v, b);
        out.append(reinterpret_cast<const char*>(b), 2);
    };
    const auto put32 = [&out](qint32 v) {
        uchar b[4];
        qToLittleEndian(v, b);
        out.append(reinterpret_cast<const char*>(b), 4);
    };
    put32(qint32(diagrams.size()));
    for (const StrokeOrderDiagram& d : diagrams) {
        put16(qint16(d.kanji));
        put16(qint16(d.source));
        put32(qint32(d.gif.size()));
    }
    // Must run in the same order as the records, which hold lengths but no offsets.
    for (const StrokeOrderDiagram& d : diagrams) out += d.gif;
    return out;
}

int UnpackArchivePart(const QByteArray& part, const QString& cacheFolder, QString* error) {
    const auto diagrams = ParseArchivePart(part, error);
    if (!diagrams) return -1;
    // An empty part is a success and does not create the folder.
    if (diagrams->empty()) return 0;
    QDir dir(cacheFolder);
    if (!dir.exists() && !QDir().mkpath(cacheFolder)) {
        fail(error, QStringLiteral("cannot make the folder %1").arg(cacheFolder));
        return -1;
    }
    int written = 0;
    for (const StrokeOrderDiagram& d : *diagrams) {
        // Through a temporary file, flushed and counted: a failure (a full
        // disk) leaves neither a cut diagram nor a stray file.
        const QString name = dir.filePath(CacheFileName(d.source, d.kanji));
        QString why;
        // A failed write ends the unpacking, but diagrams written earlier in this loop stay in the
        // cache although the result is -1.
        if (!WriteWholeFile(name, d.gif, &why)) {
            fail(error, QStringLiteral("cannot write %1: %2").arg(name, why));
            return -1;
        }
        ++written;
    }
    return written;
}

int CachedDiagramCount(const QString& cacheFolder) {
    const QDir dir(cacheFolder);
    if (!dir.exists()) return 0;
    // Counts by file name alone; the contents are not opened.
    return int(dir.entryList({QStringLiteral("*.gif")}, QDir::Files).size());
}

}  // namespace entry
