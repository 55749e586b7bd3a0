// The network module: HttpClient's requests on Qt Network. Built as a
// library of its own and loaded with the first request.
#include "platform/net/HttpBackend.h"

#include <algorithm>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace net {
namespace {

// Keeps each request in m_pending from get() until finish() or cancel() takes it out. Signal
// handlers capture only the id and look the entry up again, so a signal arriving after the request
// has ended finds nothing and does nothing. Completions all go through finish(), which makes the
// one call of done.
class QtHttpBackend final : public QObject, public HttpBackend {
public:
    using Done = HttpClient::Done;
    QtHttpBackend() : m_manager(new QNetworkAccessManager(this)) {}
    // Requests still open are dropped here without calling their done.
    ~QtHttpBackend() override { cancelAll(); }

    quint64 get(const QUrl& url, Done done, HttpOptions options) override;
    quint64 get(const QString& address, Done done, HttpOptions options) override;
    void cancel(quint64 id) override;
    void cancelAll() override;
    bool isPending(quint64 id) const override { return m_pending.contains(id); }
    int pendingCount() const override { return int(m_pending.size()); }

private:
    // A refused request has neither reply nor timer, so code working on an entry must allow for
    // both being null.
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
    // Starts at 1 and is also advanced for refused requests, so 0 is never handed out.
    quint64 m_nextId = 1;
};

quint64 QtHttpBackend::get(const QString& address, Done done, HttpOptions options) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        const quint64 id = m_nextId++;
        refuseLater(id, std::move(done), QStringLiteral("no address"));
        return id;
    }
    // Strict parsing leaves a malformed address as an invalid QUrl, which the other overload then
    // refuses.
    return get(QUrl(trimmed, QUrl::StrictMode), std::move(done), options);
}

void QtHttpBackend::refuseLater(quint64 id, Done done, const QString& error) {
    // Still asynchronous, so the caller's state is the same as for a real request.
    Pending p;
    p.done = std::move(done);
    p.failure = HttpFailure::NoAddress;
    p.error = error;
    m_pending.insert(id, std::move(p));
    // Runs once control is back in the event loop. A cancel() before that removes the entry, and
    // finish() then returns without calling done.
    QTimer::singleShot(0, this, [this, id] { finish(id); });
}

quint64 QtHttpBackend::get(const QUrl& url, Done done, HttpOptions options) {
    const quint64 id = m_nextId++;
    const QString scheme = url.scheme().toLower();
    // http and https need a host, file does not, and other schemes such as ftp are refused.
    const bool usable = url.isValid() && !url.isEmpty() &&
                        ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? !url.host().isEmpty()
                                                                                                 : scheme == QLatin1String("file"));
    if (!usable) {
        refuseLater(id, std::move(done), QStringLiteral("no usable address: %1").arg(url.toString()));
        return id;
    }

    QNetworkRequest request(url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    Pending p;
    p.done = std::move(done);
    p.options = options;
    p.reply = m_manager->get(request);
    p.timer = new QTimer(this);
    p.timer->setSingleShot(true);
    // A time-out of zero or less becomes 1 ms.
    p.timer->setInterval(std::max(1, options.timeoutMs));
    QNetworkReply* reply = p.reply;
    // Without a bound Qt keeps reading the socket into memory faster than the
    // reply is taken: a body sent without a length would grow past its cap.
    reply->setReadBufferSize(std::clamp<qint64>(options.maxBodyBytes + 1, 1, 1 << 20));
    QTimer* timer = p.timer;
    // The handlers below reach the request only through the map, so it is entered before they are
    // connected.
    m_pending.insert(id, std::move(p));

    connect(timer, &QTimer::timeout, this, [this, id] {
        fail(id, HttpFailure::Timeout, QStringLiteral("no answer in time"));
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id] {
        auto it = m_pending.find(id);
        if (it == m_pending.end()) return;
        // An announced length over the cap ends the request before the body is read. Without a
        // Content-Length the value is invalid, and the counts taken while receiving decide.
        const QVariant length = it->reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > it->options.maxBodyBytes)
            fail(id, HttpFailure::TooLarge, QStringLiteral("announced body of %1 bytes").arg(length.toLongLong()));
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, id](qint64 received, qint64) {
        auto it = m_pending.find(id);
        if (it != m_pending.end() && received > it->options.maxBodyBytes)
            fail(id, HttpFailure::TooLarge, QStringLiteral("body longer than %1 bytes").arg(it->options.maxBodyBytes));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, id] {
        auto it = m_pending.find(id);
        if (it == m_pending.end()) return;
        // Restarting on arriving data makes this a limit on silence, not on the whole transfer.
        it->timer->start();
        const qint64 room = it->options.maxBodyBytes - it->body.size();
        // Asking for one byte more than fits tells a full body from one that is too long. With a
        // cap of 10 and 8 bytes held, room is 2 and up to 3 are read: 2 bytes fit exactly, 3 are
        // over.
        const QByteArray chunk = it->reply->read(room + 1);
        if (chunk.size() > room) {
            fail(id, HttpFailure::TooLarge, QStringLiteral("body longer than %1 bytes").arg(it->options.maxBodyBytes));
            // fail() may already have erased the entry through finish(), so the iterator must not
            // be used after it.
            return;
        }
        it->body += chunk;
    });
    connect(reply, &QNetworkReply::finished, this, [this, id] {
        auto it = m_pending.find(id);
        if (it == m_pending.end()) return;
        QNetworkReply* r = it->reply;
        // What readyRead left (local files may deliver everything at once).
        if (it->failure == HttpFailure::None && r->bytesAvailable() > 0) {
            const qint64 room = it->options.maxBodyBytes - it->body.size();
            const QByteArray rest = r->read(room + 1);
            if (rest.size() > room) {
                fail(id, HttpFailure::TooLarge, QStringLiteral("body longer than %1 bytes").arg(it->options.maxBodyBytes));
                return;
            }
            it->body += rest;
        }
        const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A failure set by fail() stays: its abort makes the reply report an error of its own,
        // which would otherwise turn a time-out into a network failure.
        if (it->failure == HttpFailure::None) {
            // Qt reports an error for a status such as 404 too, so the status is looked at as
            // well: 404 becomes HttpStatus, while a refused connection, having no status, becomes
            // Network.
            if (r->error() != QNetworkReply::NoError && !(status.isValid() && status.toInt() >= 400)) {
                it->failure = HttpFailure::Network;
                it->error = r->errorString();
            } else if (status.isValid() && status.toInt() >= 400) {
                it->failure = HttpFailure::HttpStatus;
                it->error = QStringLiteral("HTTP status %1").arg(status.toInt());
            }
        }
        finish(id);
    });
    timer->start();
    return id;
}

// Records the cause before aborting, because abort() re-enters the finished handler, which must
// find it set. A reply that has already ended emits nothing more, so finish() is called directly.
// The first lines make an unknown id a no-op.
void QtHttpBackend::fail(quint64 id, HttpFailure failure, const QString& error) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    it->failure = failure;
    it->error = error;
    it->body.clear();
    // Aborting makes the reply emit finished at once, which reports the failure.
    if (it->reply && it->reply->isRunning()) it->reply->abort();
    else finish(id);
}

// Expects an entry already taken out of m_pending. Disconnecting comes before abort(), or the
// abort would run the finished handler again. Deletion is deferred because this can run inside a
// signal of the very timer or reply being dropped.
void QtHttpBackend::drop(Pending& p) {
    if (p.timer) {
        p.timer->stop();
        p.timer->deleteLater();
        p.timer = nullptr;
    }
    if (p.reply) {
        p.reply->disconnect(this);
        if (p.reply->isRunning()) p.reply->abort();
        p.reply->deleteLater();
        p.reply = nullptr;
    }
}

void QtHttpBackend::finish(quint64 id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    // Moved out and erased before done runs, so done is called at most once and may start or
    // cancel other requests, which changes the map.
    Pending p = std::move(*it);
    m_pending.erase(it);
    HttpReply result;
    result.failure = p.failure;
    result.error = p.error;
    if (p.reply) {
        // Read before drop(), which clears the reply pointer.
        const QVariant status = p.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) result.status = status.toInt();
    }
    // Other failures leave the body empty; a 404 brings its page only with keepErrorBody set.
    if (result.ok() || (result.failure == HttpFailure::HttpStatus && p.options.keepErrorBody))
        result.body = std::move(p.body);
    drop(p);
    if (p.done) p.done(result);
}

void QtHttpBackend::cancel(quint64 id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    Pending p = std::move(*it);
    m_pending.erase(it);
    drop(p);
}

void QtHttpBackend::cancelAll() {
    // A copy of the keys, since cancel() erases from the map during the loop.
    const QList<quint64> ids = m_pending.keys();
    for (quint64 id : ids) cancel(id);
}

}  // namespace
}  // namespace net

// The caller owns the object. C linkage keeps the exported name unmangled, so it can be looked up
// as plain text.
extern "C" Q_DECL_EXPORT net::HttpBackend* kdMakeHttpBackend() { return new net::QtHttpBackend; }
