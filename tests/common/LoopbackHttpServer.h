/*
 * Answers HTTP requests from Qt's event loop, so nothing is accepted or sent until the thread that
 * made the server runs its events. A test registers answers by path, gives the code under test a
 * URL from url() or base(), and reads the counters afterwards. The server closes each connection
 * after one body, which also marks the end of a body whose length was not announced.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for tests of the network code: canned
// answers by path, optionally with the body held back for a while, and a
// count of the requests that reached it.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        int bodyDelayMs = 0;          // headers at once, the body after this delay
        bool announceLength = true;   // Content-Length header
        // With a body of 10 bytes and 100 here, the client is promised 90 bytes that never come.
        // Zero is a length like another; only a negative value means the body's own size.
        qint64 announcedLength = -1;  // a different length than the body's, when >= 0
    };

    LoopbackHttpServer() {
        m_server = std::make_unique<QTcpServer>();
        // Port 0 lets the system pick a free port, so servers in several test programs do not
        // collide; url() and base() read the port back.
        m_server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(m_server.get(), &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server->nextPendingConnection()) serve(s);
        });
    }

    bool listening() const { return m_server->isListening(); }
    void answer(const QString& path, const Answer& a) { m_answers[path] = a; }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()); }
    int requests() const { return m_requests; }
    int requestsOf(const QString& path) const { return m_byPath.value(path); }

private:
    void serve(QTcpSocket* socket) {
        // Shared between calls of the readyRead handler, because a request may arrive in several
        // pieces.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (!buffer->contains("\r\n\r\n")) return;
            // "GET /a?x=1 HTTP/1.1" splits into three parts and the second is the key, so a query
            // belongs to the path an answer is registered under.
            const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
            buffer->clear();
            const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
            // Counted before the lookup, so requests answered with 404 count as well.
            ++m_requests;
            ++m_byPath[path];
            const auto it = m_answers.constFind(path);
            const Answer a = it == m_answers.constEnd() ? Answer{404, "not here"} : *it;
            QByteArray head = "HTTP/1.0 " + QByteArray::number(a.status) + (a.status < 400 ? " OK" : " Error") +
                              "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
            if (a.announceLength)
                head += "Content-Length: " +
                        QByteArray::number(a.announcedLength >= 0 ? a.announcedLength : a.body.size()) + "\r\n";
            socket->write(head + "\r\n");
            QPointer<QTcpSocket> guard(socket);
            const auto sendBody = [guard, a] {
                if (!guard) return;
                guard->write(a.body);
                // Closes only once the bytes already queued are written.
                guard->disconnectFromHost();
            };
            if (a.bodyDelayMs > 0) QTimer::singleShot(a.bodyDelayMs, socket, sendBody);
            else sendBody();
        });
    }

    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_byPath;
    int m_requests = 0;
};

}  // namespace testsupport
