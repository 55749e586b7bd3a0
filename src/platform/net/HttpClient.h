#pragma once
// Asynchronous GET requests on Qt Network for the interface thread. A
// request never blocks the caller: its completion arrives later through the
// event loop, also when nothing could be sent (an empty address), so callers
// handle every outcome in one place.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace net {

enum class HttpFailure {
    None,
    NoAddress,   // empty or unusable address: nothing was sent
    Timeout,     // no data for longer than the request's time-out
    TooLarge,    // the body (announced or received) passed the cap
    HttpStatus,  // the server answered with a status of 400 or more
    Network,     // connection refused, host not found, reset ...
};

struct HttpReply {
    HttpFailure failure = HttpFailure::None;
    int status = 0;  // HTTP status; 0 for local files and failures before an answer
    QByteArray body;
    QString error;   // a short English description for logs; empty on success
    bool ok() const { return failure == HttpFailure::None; }
};

struct HttpOptions {
    int timeoutMs = 60000;                  // inactivity: restarted whenever data arrives
    qint64 maxBodyBytes = 16 * 1024 * 1024;
};

class HttpClient : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const HttpReply&)>;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Starts a GET of `url` (http, https or file). `done` runs exactly once
    // from the event loop, never inside this call, unless the request is
    // cancelled first. Returns the request's id (never 0).
    quint64 get(const QUrl& url, Done done, HttpOptions options = {});
    // The same for an address typed in settings; an empty text sends nothing.
    quint64 get(const QString& address, Done done, HttpOptions options = {});

    // Drops a pending request: its `done` is not called.
    void cancel(quint64 id);
    void cancelAll();
    bool isPending(quint64 id) const { return m_pending.contains(id); }
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending {
        QNetworkReply* reply = nullptr;
        QTimer* timer = nullptr;
        Done done;
        HttpOptions options;
        QByteArray body;
        HttpFailure failure = HttpFailure::None;
        QString error;
    };
    void finish(quint64 id);
    void fail(quint64 id, HttpFailure failure, const QString& error);
    void refuseLater(quint64 id, Done done, const QString& error);
    void drop(Pending& p);

    QNetworkAccessManager* m_manager = nullptr;
    QHash<quint64, Pending> m_pending;
    quint64 m_nextId = 1;
};

}  // namespace net
