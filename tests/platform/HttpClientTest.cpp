#include "common/LoopbackHttpServer.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using net::HttpClient;
using net::HttpFailure;
using net::HttpReply;
using testsupport::LoopbackHttpServer;

namespace {

// Runs the event loop until the reply came (or 10 s passed, a hung test).
std::optional<HttpReply> runUntilDone(const std::optional<HttpReply>& reply) {
    QDeadlineTimer t(10000);
    while (!reply && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return reply;
}

struct Request {
    std::optional<HttpReply> reply;
    bool calledInsideGet = false;
};

// Starts a request and notes whether its completion ran before get() returned.
void start(HttpClient& client, Request& r, const auto& address, net::HttpOptions options = {}) {
    client.get(address, [&r](const HttpReply& reply) { r.reply = reply; }, options);
    r.calledInsideGet = r.reply.has_value();
}

TEST(HttpClient, BodyOfAnAnswerArrivesLaterThroughTheEventLoop) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.answer(QStringLiteral("/a.gif"), {200, QByteArray("GIF89a-body")});
    HttpClient client;
    Request r;
    start(client, r, server.url(QStringLiteral("/a.gif")));
    EXPECT_FALSE(r.reply.has_value());
    ASSERT_TRUE(runUntilDone(r.reply));
    EXPECT_FALSE(r.calledInsideGet);
    EXPECT_TRUE(r.reply->ok()) << r.reply->error.toStdString();
    EXPECT_EQ(r.reply->status, 200);
    EXPECT_EQ(r.reply->body, QByteArray("GIF89a-body"));
    EXPECT_EQ(client.pendingCount(), 0);
}

TEST(HttpClient, EmptyOrUnusableAddressSendsNothingAndStillAnswersLater) {
    LoopbackHttpServer server;
    HttpClient client;
    for (const QString& address : {QString(), QStringLiteral("   "), QStringLiteral("http://"),
                                   QStringLiteral("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(address.toStdString());
        Request r;
        start(client, r, address);
        ASSERT_TRUE(runUntilDone(r.reply));
        EXPECT_FALSE(r.calledInsideGet);
        EXPECT_EQ(r.reply->failure, HttpFailure::NoAddress);
    }
    EXPECT_EQ(server.requests(), 0);
}

TEST(HttpClient, EventLoopKeepsRunningDuringASlowReply) {
    LoopbackHttpServer server;
    server.answer(QStringLiteral("/slow"), {200, QByteArray(5000, 'x'), 400});
    HttpClient client;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    Request r;
    start(client, r, server.url(QStringLiteral("/slow")));
    int ticksWhilePending = 0;
    QDeadlineTimer t(10000);
    while (!r.reply && !t.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!r.reply) ticksWhilePending = ticks;
    }
    ASSERT_TRUE(r.reply.has_value());
    EXPECT_TRUE(r.reply->ok());
    EXPECT_EQ(r.reply->body.size(), 5000);
    // The window's own timers fired while the body was still on its way.
    EXPECT_GT(ticksWhilePending, 3);
}

TEST(HttpClient, BodiesOverTheCapAreRefused) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Answer answer;
    };
    const Case cases[] = {
        {"announced too long", {200, QByteArray(3000, 'a')}},
        {"no length, body too long", {200, QByteArray(3000, 'b'), 0, false}},
        {"announced short, body too long", {200, QByteArray(3000, 'c'), 0, false, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.answer(QStringLiteral("/big"), c.answer);
        HttpClient client;
        Request r;
        start(client, r, server.url(QStringLiteral("/big")), {60000, 1000});
        ASSERT_TRUE(runUntilDone(r.reply));
        EXPECT_EQ(r.reply->failure, HttpFailure::TooLarge);
        EXPECT_TRUE(r.reply->body.isEmpty());
    }
    // A body of exactly the cap passes.
    LoopbackHttpServer server;
    server.answer(QStringLiteral("/fits"), {200, QByteArray(1000, 'd'), 0, false});
    HttpClient client;
    Request r;
    start(client, r, server.url(QStringLiteral("/fits")), {60000, 1000});
    ASSERT_TRUE(runUntilDone(r.reply));
    EXPECT_TRUE(r.reply->ok());
    EXPECT_EQ(r.reply->body.size(), 1000);
}

// Serves one connection from its own thread: a body without a length, poured
// in as fast as the client takes it until `limit` bytes, the client closing,
// or stop. It notes when the client took nothing for a while (stalled), so a
// test can hold the interface thread while a reply pours in and still know
// when to let it go.
class PouringServer {
public:
    explicit PouringServer(qint64 limit) : m_limit(limit) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
            ::listen(m_listener, 1) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~PouringServer() {
        m_stop = true;
        release();
        if (m_thread.joinable()) m_thread.join();
        if (m_listener >= 0) ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    bool requestArrived() const { return m_requestArrived; }
    bool ended() const { return m_ended; }
    bool peerClosed() const { return m_peerClosed; }
    qint64 sent() const { return m_sent; }
    // Starts the body once the request arrived.
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    // Blocks the calling thread until the body is all sent, the client closed
    // or stalled, or 20 s passed (a hung test); returns the bytes sent by then.
    qint64 waitUntilStalledOrEnded() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_stalled || m_ended; });
        return m_sent;
    }

private:
    void run() {
        pollfd p{m_listener, POLLIN, 0};
        while (!m_stop && ::poll(&p, 1, 50) <= 0) {}
        const int s = m_stop ? -1 : ::accept(m_listener, nullptr, nullptr);
        if (s >= 0) {
            // A small send buffer, so what the client left unread stays small too.
            const int sendBuffer = 64 * 1024;
            ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
            QByteArray head;
            char buf[4096];
            while (!m_stop && !head.contains("\r\n\r\n")) {
                pollfd r{s, POLLIN, 0};
                if (::poll(&r, 1, 50) <= 0) continue;
                const ssize_t n = ::recv(s, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, n);
            }
            m_requestArrived = head.contains("\r\n\r\n");
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_released; });
            }
            if (m_requestArrived) pour(s);
            ::close(s);
        }
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }

    void pour(int s) {
        static const char head[] = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        if (::send(s, head, sizeof head - 1, MSG_NOSIGNAL) < 0) return;
        const QByteArray chunk(64 * 1024, 'p');
        while (!m_stop && m_sent < m_limit) {
            pollfd w{s, POLLOUT, 0};
            const int ready = ::poll(&w, 1, 500);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) {
                // Half a second without room: the client stopped reading. A
                // starved client thread looks the same; that can hide a missing
                // bound on a loaded machine but never fails a bounded client.
                std::lock_guard lock(m_mutex);
                m_stalled = true;
                m_changed.notify_all();
                continue;
            }
            if (ready < 0 || (w.revents & (POLLERR | POLLHUP))) break;
            const ssize_t n = ::send(s, chunk.constData(), size_t(std::min<qint64>(chunk.size(), m_limit - m_sent)),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            if (n <= 0) {
                m_peerClosed = true;
                break;
            }
            m_sent += n;
        }
        if (!m_stop && m_sent < m_limit) m_peerClosed = true;
    }

    const qint64 m_limit;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    bool m_stalled = false;
    bool m_ended = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_requestArrived{false};
    std::atomic<bool> m_peerClosed{false};
    std::atomic<qint64> m_sent{0};
};

TEST(HttpClient, BodyWithoutLengthStopsAtTheCapWhileTheInterfaceThreadIsBusy) {
    // Far more than the cap, the client's read buffer and what the kernel
    // holds for an unread connection together.
    const qint64 pour = qint64(128) << 20;
    PouringServer server(pour);
    ASSERT_NE(server.port(), 0);
    HttpClient client;
    Request r;
    const qint64 cap = 256 * 1024;
    start(client, r, QUrl(QStringLiteral("http://127.0.0.1:%1/notice").arg(server.port())), {60000, cap});
    QDeadlineTimer t(10000);
    while (!server.requestArrived() && !server.ended() && !t.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(server.requestArrived());

    // The interface thread is busy (a long paint, a dialog's own work) while
    // the body pours in: the network side must stop taking it near the cap
    // instead of holding everything for later.
    server.release();
    const qint64 sentWhileBusy = server.waitUntilStalledOrEnded();
    EXPECT_LT(sentWhileBusy, pour);

    ASSERT_TRUE(runUntilDone(r.reply));
    EXPECT_EQ(r.reply->failure, HttpFailure::TooLarge);
    EXPECT_TRUE(r.reply->body.isEmpty());
    EXPECT_TRUE(r.reply->error.contains(QString::number(cap))) << r.reply->error.toStdString();
    EXPECT_EQ(client.pendingCount(), 0);
    // The connection is dropped, not read to its end.
    QDeadlineTimer closing(10000);
    while (!server.ended() && !closing.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(server.peerClosed());
    EXPECT_LT(server.sent(), pour);
}

TEST(HttpClient, FailuresAreToldApart) {
    LoopbackHttpServer server;
    server.answer(QStringLiteral("/late"), {200, QByteArray("late"), 3000});
    HttpClient client;

    Request missing;
    start(client, missing, server.url(QStringLiteral("/missing")));
    ASSERT_TRUE(runUntilDone(missing.reply));
    EXPECT_EQ(missing.reply->failure, HttpFailure::HttpStatus);
    EXPECT_EQ(missing.reply->status, 404);

    Request late;
    start(client, late, server.url(QStringLiteral("/late")), {100, 1000});
    ASSERT_TRUE(runUntilDone(late.reply));
    EXPECT_EQ(late.reply->failure, HttpFailure::Timeout);

    // A port nobody listens on: a closed server's.
    quint16 port = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    Request refused;
    start(client, refused, QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
    ASSERT_TRUE(runUntilDone(refused.reply));
    EXPECT_EQ(refused.reply->failure, HttpFailure::Network);
}

TEST(HttpClient, CancelledRequestNeverAnswers) {
    LoopbackHttpServer server;
    server.answer(QStringLiteral("/slow"), {200, QByteArray("slow"), 300});
    server.answer(QStringLiteral("/next"), {200, QByteArray("next")});
    HttpClient client;
    bool called = false;
    const quint64 id = client.get(server.url(QStringLiteral("/slow")), [&](const HttpReply&) { called = true; });
    EXPECT_TRUE(client.isPending(id));
    client.cancel(id);
    EXPECT_FALSE(client.isPending(id));
    // A later request still works, and the cancelled one stays silent meanwhile.
    Request next;
    start(client, next, server.url(QStringLiteral("/next")));
    ASSERT_TRUE(runUntilDone(next.reply));
    QDeadlineTimer t(600);
    while (!t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(called);
    EXPECT_EQ(next.reply->body, QByteArray("next"));
}

TEST(HttpClient, LocalFileAddressReadsTheFile) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("part0")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("local bytes");
    f.close();
    HttpClient client;
    Request r;
    start(client, r, QUrl::fromLocalFile(f.fileName()));
    ASSERT_TRUE(runUntilDone(r.reply));
    EXPECT_TRUE(r.reply->ok()) << r.reply->error.toStdString();
    EXPECT_EQ(r.reply->body, QByteArray("local bytes"));

    Request absent;
    start(client, absent, QUrl::fromLocalFile(dir.filePath(QStringLiteral("nothing"))));
    ASSERT_TRUE(runUntilDone(absent.reply));
    EXPECT_FALSE(absent.reply->ok());
}

}  // namespace
