/*
 * Downloads the archive's description, then its parts one at a time, passing each body to
 * UnpackArchivePart. fetchDescription must have succeeded before fetchParts, because m_description
 * supplies both the number of parts and the byte budget. Each reply handler starts the next
 * fetchPart, and the call past the last part reports Finished. Failed parts are collected in
 * m_result without ending the run.
 */
#include "entry/StrokeOrderDownload.h"

#include "entry/StrokeOrderChoice.h"
#include "platform/net/HttpClient.h"

#include <QTimer>

#include <algorithm>

namespace entry {

StrokeOrderDownload::StrokeOrderDownload(net::HttpClient& client, QObject* parent)
    : QObject(parent), m_client(client) {}

StrokeOrderDownload::~StrokeOrderDownload() { cancel(); }

void StrokeOrderDownload::fetchDescription(const QString& base) {
    cancel();
    m_base = base;
    m_description = {};
    m_request = m_client.get(ArchiveAddress(base, -1), [this](const net::HttpReply& reply) {
        // Cleared before the callback, so that DescriptionDone may call fetchParts at once;
        // clearing it afterwards would lose the new request's id.
        m_request = 0;
        m_descriptionRequestFailed = !reply.ok();
        const auto d = reply.ok() ? ParseArchiveDescription(reply.body) : std::nullopt;
        if (d) m_description = *d;
        if (DescriptionDone) DescriptionDone(d.has_value(), m_description);
    }, {60000, 4096});
}

void StrokeOrderDownload::fetchParts(const QString& cacheFolder) {
    // Without a readable description nothing starts, and Finished is not called either.
    if (m_description.parts < 1) return;
    m_cache = cacheFolder;
    m_result = {};
    m_received = 0;
    fetchPart(0);
}

void StrokeOrderDownload::fetchPart(int part) {
    if (part >= m_description.parts) {
        m_request = 0;
        if (Finished) Finished(m_result);
        return;
    }
    // The parts together may not weigh more than the description announced
    // (the size the user agreed to): each reply is capped at what is left.
    const qint64 left = m_description.bytes - m_received;
    // With 1000 bytes announced and 600 taken, the next reply may hold 400. At zero, this part and
    // those after it count as failed without a request.
    if (left <= 0) {
        // Finished comes from the event loop, as after a reply.
        m_request = 0;
        QTimer::singleShot(0, this, [this, part] {
            for (int p = part; p < m_description.parts; ++p) m_result.failedParts << p;
            if (Progress) Progress(m_description.parts, m_description.parts);
            if (Finished) Finished(m_result);
        });
        return;
    }
    m_request = m_client.get(ArchiveAddress(m_base, part), [this, part](const net::HttpReply& reply) {
        int written = -1;
        if (reply.ok()) {
            // Counted before unpacking, so a part that is then refused still uses up the budget.
            m_received += reply.body.size();
            written = UnpackArchivePart(reply.body, m_cache);
        } else if (reply.failure == net::HttpFailure::TooLarge) {
            m_received = m_description.bytes;  // past the announced size: nothing more is fetched
        }
        if (written < 0) m_result.failedParts << part;
        else m_result.filesWritten += written;
        if (Progress) Progress(part + 1, m_description.parts);
        // m_request keeps the old id until this call replaces or clears it, so running() stays
        // true between parts.
        fetchPart(part + 1);
    }, {60000, std::min(MaxArchivePartBytes, left)});
}

void StrokeOrderDownload::cancel() {
    if (m_request) m_client.cancel(m_request);
    m_request = 0;
}

}  // namespace entry
