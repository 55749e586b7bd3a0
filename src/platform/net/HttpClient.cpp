/*
 * Forwards requests to a backend from the network module, which is looked up once, on the first
 * get(). When that yields no backend, requests are parked in m_refused and answered with a network
 * failure from the event loop, so callers see the same asynchronous behaviour either way.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/HttpBackend.h"
#include "platform/os/LoadableModule.h"

#include <QTimer>

namespace net {

HttpClient::HttpClient(QObject* parent) : QObject(parent) {}

HttpBackend* HttpClient::backend() {
    // Made by the first request: a client that never asks costs nothing.
    if (!m_backendTried) {
        // Set before the attempt, so a missing module is not asked for again by this client.
        m_backendTried = true;
        if (auto make = reinterpret_cast<MakeHttpBackend>(ResolveLoadable(kNetworkModule, kMakeHttpBackend)))
            m_backend.reset(make());
    }
    return m_backend.get();
}

HttpClient::~HttpClient() { cancelAll(); }

quint64 HttpClient::get(const QUrl& url, Done done, HttpOptions options) {
    if (HttpBackend* b = backend()) return b->get(url, std::move(done), options);
    // Cannot clash with a backend id: the outcome of backend() never changes, so one client draws
    // its ids from one counter only.
    const quint64 id = m_nextId++;
    refuseLater(id, std::move(done));
    return id;
}

quint64 HttpClient::get(const QString& address, Done done, HttpOptions options) {
    if (HttpBackend* b = backend()) return b->get(address, std::move(done), options);
    const quint64 id = m_nextId++;
    refuseLater(id, std::move(done));
    return id;
}

void HttpClient::refuseLater(quint64 id, Done done) {
    // Without the network nothing can be sent; told as a failed connection,
    // and still from the event loop, as every answer is.
    m_refused.insert(id, std::move(done));
    QTimer::singleShot(0, this, [this, id] {
        const auto it = m_refused.find(id);
        if (it == m_refused.end()) return;
        // Taken out first, so done may call back into this client.
        const Done d = std::move(*it);
        m_refused.erase(it);
        HttpReply r;
        r.failure = HttpFailure::Network;
        r.error = QStringLiteral("the network module could not be loaded");
        if (d) d(r);
    });
}

void HttpClient::cancel(quint64 id) {
    // Tests m_backend instead of calling backend(), so cancelling never loads the module.
    if (m_backend) m_backend->cancel(id);
    m_refused.remove(id);
}

void HttpClient::cancelAll() {
    if (m_backend) m_backend->cancelAll();
    m_refused.clear();
}

bool HttpClient::isPending(quint64 id) const {
    return m_refused.contains(id) || (m_backend && m_backend->isPending(id));
}

int HttpClient::pendingCount() const { return int(m_refused.size()) + (m_backend ? m_backend->pendingCount() : 0); }

}  // namespace net
