#include "toolkit/GlyphSheetCache.h"

#include "platform/os/WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>
#include <optional>

namespace {

// File layout (native byte order: the file never leaves the machine):
//   magic, u32 key length, key, u32 cell size, u32 cell count,
//   per cell {i32 cell, u32 pad, i64 offset, i64 length, u64 hash},
//   u64 hash of all the above, then the cells' blocks:
//   {u32 text length in UTF-16 units, the text, cellSize^2 coverage bytes};
// with cell size 0, {u32 text length, the text, i32 x, i32 y of the picture
// from the drawing point, i32 width, i32 height, width * height coverage bytes}.
constexpr char kMagic[8] = {'K', 'D', 'G', 'S', 'H', 'T', '0', '1'};
// Longer texts (no sheet draws one) are not kept.
constexpr qint64 kMaxTextLength = 64;
// Pictures larger than this on either side are not kept.
constexpr qint64 kMaxPictureSide = 1024;
// New cells written at the latest when this many wait.
constexpr size_t kMaxNewCells = 512;

struct IndexEntry {
    qint32 cell;
    quint32 pad;
    qint64 offset;
    qint64 length;
    quint64 hash;
};
static_assert(sizeof(IndexEntry) == 32);

quint64 Fnv(const uchar* p, qint64 n, quint64 h = 14695981039346656037ull)
{
    for (qint64 i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

template <typename T>
bool ReadValue(const uchar* data, qint64 size, qint64& at, T& value)
{
    if (at < 0 || size - at < qint64(sizeof(T)))
        return false;
    std::memcpy(&value, data + at, sizeof(T));
    at += qint64(sizeof(T));
    return true;
}

template <typename T>
void Append(QByteArray& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// A cell's block; a picture (withPlace) has its place and size before its coverage.
QByteArray Block(const QString& text, const QByteArray& coverage, bool withPlace, const QPoint& origin,
                 const QSize& size)
{
    QByteArray block;
    Append(block, quint32(text.size()));
    block.append(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    if (withPlace) {
        Append(block, qint32(origin.x()));
        Append(block, qint32(origin.y()));
        Append(block, qint32(size.width()));
        Append(block, qint32(size.height()));
    }
    block.append(coverage);
    return block;
}

std::optional<QString>& folderOverride()
{
    static std::optional<QString> folder;
    return folder;
}

}  // namespace

QString GlyphSheetCacheFolder()
{
    if (folderOverride())
        return *folderOverride();
    // Tests choose a folder of their own: the user's files stay untouched
    // and one test's cells never stand in for another's rendering.
    if (QStandardPaths::isTestModeEnabled())
        return {};
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/glyphs");
}

void SetGlyphSheetCacheFolder(const QString& folder) { folderOverride() = folder; }

GlyphSheetCacheFile::GlyphSheetCacheFile(QString path, QByteArray key, int cellSize)
    : m_path(std::move(path)), m_key(std::move(key)), m_cellSize(cellSize)
{
    if (!m_key.isEmpty())
        open();
}

void GlyphSheetCacheFile::open()
{
    // Read, not mapped: a file cut short by another program while open
    // must give misses, not a fault.
    m_index.clear();
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(m_path);
    // Unbuffered: a cell is one small read at its place.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    const qint64 fixed = qint64(sizeof(kMagic)) + 4;
    QByteArray head = m_file.read(fixed + m_key.size() + 8);
    const auto* data = reinterpret_cast<const uchar*>(head.constData());
    qint64 at = 0;
    char magic[8];
    quint32 keyLength = 0, cellSize = 0, count = 0;
    if (!ReadValue(data, head.size(), at, magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
        !ReadValue(data, head.size(), at, keyLength) || keyLength != quint32(m_key.size()) ||
        head.size() - at < keyLength || std::memcmp(data + at, m_key.constData(), keyLength) != 0)
        return;
    at += keyLength;
    if (!ReadValue(data, head.size(), at, cellSize) || int(cellSize) != m_cellSize ||
        !ReadValue(data, head.size(), at, count) ||
        qint64(count) > (m_file.size() - at) / qint64(sizeof(IndexEntry)))
        return;
    const qint64 indexBytes = qint64(count) * qint64(sizeof(IndexEntry));
    head += m_file.read(indexBytes + 8);
    data = reinterpret_cast<const uchar*>(head.constData());
    const qint64 indexAt = at;
    at += indexBytes;
    quint64 hash = 0;
    if (!ReadValue(data, head.size(), at, hash) || hash != Fnv(data, at - qint64(sizeof(hash))))
        return;
    for (quint32 i = 0; i < count; ++i) {
        IndexEntry e;
        std::memcpy(&e, data + indexAt + qint64(i) * qint64(sizeof(IndexEntry)), sizeof(e));
        m_index.insert(e.cell, Entry{e.offset, e.length, e.hash});
    }
}

bool GlyphSheetCacheFile::readBlock(const Entry& e, QByteArray& block) const
{
    // A picture's size is read from its block, a cell's is the file's.
    const qint64 fixed = m_cellSize > 0 ? qint64(m_cellSize) * m_cellSize : 16;
    const qint64 most = m_cellSize > 0 ? fixed : fixed + kMaxPictureSide * kMaxPictureSide;
    if (!m_file.isOpen() || e.offset < 0 || e.length < 4 + fixed || e.length > 4 + 2 * kMaxTextLength + most ||
        !m_file.seek(e.offset))
        return false;
    block = m_file.read(e.length);
    return block.size() == e.length && Fnv(reinterpret_cast<const uchar*>(block.constData()), e.length) == e.hash;
}

bool GlyphSheetCacheFile::entryData(const Entry& e, QStringView& text, Picture& picture) const
{
    if (!readBlock(e, m_block))
        return false;
    const auto* block = reinterpret_cast<const uchar*>(m_block.constData());
    qint64 at = 0;
    quint32 textLength = 0;
    ReadValue(block, e.length, at, textLength);
    if (qint64(textLength) > kMaxTextLength || e.length < at + qint64(textLength) * 2)
        return false;
    text = QStringView(reinterpret_cast<const char16_t*>(block + at), qsizetype(textLength));
    at += qint64(textLength) * 2;
    picture = Picture{QPoint(0, 0), QSize(m_cellSize, m_cellSize), nullptr};
    if (m_cellSize <= 0) {
        qint32 place[4];
        if (!ReadValue(block, e.length, at, place) || place[2] < 0 || place[3] < 0 || place[2] > kMaxPictureSide ||
            place[3] > kMaxPictureSide)
            return false;
        picture.origin = QPoint(place[0], place[1]);
        picture.size = QSize(place[2], place[3]);
    }
    if (e.length != at + qint64(picture.size.width()) * picture.size.height())
        return false;
    picture.coverage = block + at;
    return true;
}

bool GlyphSheetCacheFile::findEntry(int cell, QStringView text, Picture& picture) const
{
    if (const auto it = m_new.find(cell); it != m_new.end()) {
        if (it->second.text != text)
            return false;
        picture = Picture{it->second.origin, it->second.size,
                          reinterpret_cast<const uchar*>(it->second.coverage.constData())};
        return true;
    }
    const auto it = m_index.constFind(cell);
    QStringView stored;
    return it != m_index.cend() && entryData(*it, stored, picture) && stored == text;
}

const uchar* GlyphSheetCacheFile::find(int cell, QStringView text) const
{
    Picture picture;
    return m_cellSize > 0 && findEntry(cell, text, picture) ? picture.coverage : nullptr;
}

bool GlyphSheetCacheFile::findPicture(int cell, QStringView text, Picture& picture) const
{
    return m_cellSize <= 0 && findEntry(cell, text, picture);
}

void GlyphSheetCacheFile::add(int cell, const QString& text, const uchar* coverage)
{
    if (m_cellSize <= 0)
        return;
    addCell(cell, NewCell{text, QByteArray(reinterpret_cast<const char*>(coverage), qsizetype(m_cellSize) * m_cellSize),
                          QPoint(0, 0), QSize(m_cellSize, m_cellSize)});
}

void GlyphSheetCacheFile::addPicture(int cell, const QString& text, const QPoint& origin, const QSize& size,
                                     const uchar* coverage)
{
    if (m_cellSize > 0 || size.width() < 0 || size.height() < 0 || size.width() > kMaxPictureSide ||
        size.height() > kMaxPictureSide)
        return;
    addCell(cell, NewCell{text,
                          QByteArray(reinterpret_cast<const char*>(coverage), qsizetype(size.width()) * size.height()),
                          origin, size});
}

void GlyphSheetCacheFile::addCell(int cell, NewCell c)
{
    if (m_key.isEmpty() || c.text.size() > kMaxTextLength)
        return;
    m_new[cell] = std::move(c);
    // A long session does not hold every cell it rendered twice.
    if (m_new.size() >= kMaxNewCells)
        save();
}

bool GlyphSheetCacheFile::save()
{
    if (m_key.isEmpty() || m_new.empty())
        return false;
    // Good cells of the file, then this run's (which replace theirs).
    std::map<int, QByteArray> blocks;
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it) {
        QStringView text;
        Picture picture;
        if (entryData(it.value(), text, picture))
            blocks[it.key()] = m_block;
    }
    for (const auto& [cell, c] : m_new)
        blocks[cell] = Block(c.text, c.coverage, m_cellSize <= 0, c.origin, c.size);

    QByteArray out(kMagic, sizeof(kMagic));
    Append(out, quint32(m_key.size()));
    out.append(m_key);
    Append(out, quint32(m_cellSize));
    Append(out, quint32(blocks.size()));
    qint64 offset = out.size() + qint64(blocks.size()) * qint64(sizeof(IndexEntry)) + qint64(sizeof(quint64));
    for (const auto& [cell, block] : blocks) {
        const IndexEntry e{cell, 0, offset, block.size(),
                           Fnv(reinterpret_cast<const uchar*>(block.constData()), block.size())};
        Append(out, e);
        offset += block.size();
    }
    Append(out, Fnv(reinterpret_cast<const uchar*>(out.constData()), out.size()));
    for (const auto& [cell, block] : blocks)
        out.append(block);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!WriteWholeFile(m_path, out)) {
        // An unwritable folder or a full disk: this run renders as without a file.
        m_new.clear();
        m_key.clear();
        return false;
    }
    m_new.clear();
    open();
    return true;
}
