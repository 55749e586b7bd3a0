#pragma once
// Asynchronous GET requests on Qt Network for the interface thread. A
// request never blocks the caller: its completion arrives later through the
// event loop, also when nothing could be sent (an empty address), so callers
// handle every outcome in one place. Qt Network itself is loaded with the
// first client (see LoadableModule.h).

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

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
    bool keepErrorBody = false;  // an answer with a status of 400 or more keeps its body
};

class HttpBackend;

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
    bool isPending(quint64 id) const;
    int pendingCount() const;

private:
    HttpBackend* backend();
    void refuseLater(quint64 id, Done done);

    std::unique_ptr<HttpBackend> m_backend;  // null when the network module is missing
    bool m_backendTried = false;
    QHash<quint64, Done> m_refused;
    quint64 m_nextId = 1;
};

}  // namespace net
