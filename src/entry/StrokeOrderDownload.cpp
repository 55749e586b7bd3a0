#include "entry/StrokeOrderDownload.h"

#include "entry/StrokeOrderChoice.h"
#include "platform/net/HttpClient.h"

namespace entry {

StrokeOrderDownload::StrokeOrderDownload(net::HttpClient& client, QObject* parent)
    : QObject(parent), m_client(client) {}

StrokeOrderDownload::~StrokeOrderDownload() { cancel(); }

void StrokeOrderDownload::fetchDescription(const QString& base) {
    cancel();
    m_base = base;
    m_description = {};
    m_request = m_client.get(ArchiveAddress(base, -1), [this](const net::HttpReply& reply) {
        m_request = 0;
        const auto d = reply.ok() ? ParseArchiveDescription(reply.body) : std::nullopt;
        if (d) m_description = *d;
        if (DescriptionDone) DescriptionDone(d.has_value(), m_description);
    }, {60000, 4096});
}

void StrokeOrderDownload::fetchParts(const QString& cacheFolder) {
    if (m_description.parts < 1) return;
    m_cache = cacheFolder;
    m_result = {};
    fetchPart(0);
}

void StrokeOrderDownload::fetchPart(int part) {
    if (part >= m_description.parts) {
        m_request = 0;
        if (Finished) Finished(m_result);
        return;
    }
    m_request = m_client.get(ArchiveAddress(m_base, part), [this, part](const net::HttpReply& reply) {
        int written = -1;
        if (reply.ok()) written = UnpackArchivePart(reply.body, m_cache);
        if (written < 0) m_result.failedParts << part;
        else m_result.filesWritten += written;
        if (Progress) Progress(part + 1, m_description.parts);
        fetchPart(part + 1);
    }, {60000, MaxArchivePartBytes});
}

void StrokeOrderDownload::cancel() {
    if (m_request) m_client.cancel(m_request);
    m_request = 0;
}

}  // namespace entry
