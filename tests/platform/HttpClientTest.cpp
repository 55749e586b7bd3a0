#include "common/LoopbackHttpServer.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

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
