#pragma once
// Fetching the stroke-order diagram archive into the cache: the
// description first (the caller may ask the user before going on), then
// the parts one after another, each checked and unpacked as it arrives. All
// through the asynchronous HTTP client, so the window keeps working; a
// part that fails is counted and the rest still come.

#include "entry/StrokeOrderArchive.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace net {
class HttpClient;
}

namespace entry {

class StrokeOrderDownload : public QObject {
    Q_OBJECT
public:
    struct Result {
        int filesWritten = 0;
        QList<int> failedParts;  // numbers of the parts that were refused or did not come
    };
    // The description: false when it did not come or could not be read.
    std::function<void(bool ok, const ArchiveDescription& description)> DescriptionDone;
    std::function<void(int partsDone, int partCount)> Progress;
    std::function<void(const Result& result)> Finished;

    StrokeOrderDownload(net::HttpClient& client, QObject* parent = nullptr);
    // Cancels what is on its way; the client must still be there.
    ~StrokeOrderDownload() override;

    // Asks for "<base>/desc.txt". `base` may be an http(s) address or a
    // local folder's file address.
    void fetchDescription(const QString& base);
    // Fetches parts 0 .. description.parts - 1 of the last description
    // into `cacheFolder`.
    void fetchParts(const QString& cacheFolder);
    void cancel();
    bool running() const { return m_request != 0; }
    const ArchiveDescription& description() const { return m_description; }
    // The last description did not arrive (the request failed), as against
    // an answer that could not be read.
    bool descriptionRequestFailed() const { return m_descriptionRequestFailed; }

private:
    void fetchPart(int part);

    net::HttpClient& m_client;
    QString m_base;
    QString m_cache;
    ArchiveDescription m_description;
    bool m_descriptionRequestFailed = false;
    qint64 m_received = 0;  // bytes of the parts taken so far
    Result m_result;
    quint64 m_request = 0;
};

}  // namespace entry
