#include "platform/os/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray kRaiseMessage = QByteArrayLiteral("raise\n");
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    QDir().mkpath(runtime);
    m_lockPath = QDir(runtime).filePath(m_key + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() {
    if (m_server) m_server->close();
    if (m_lock) m_lock->unlock();
}

QString SingleInstance::keyForExecutable(const QString& executablePath) {
    // A copy of the program at another path is another program.
    const QString canonical = QFileInfo(executablePath).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QFileInfo(executablePath).baseName() + QLatin1Char('-') + QString::fromLatin1(hash);
}

bool SingleInstance::CheckPreviousInstance(int maxInstances) {
    Q_UNUSED(maxInstances);  // one instance is all the program ever allows
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Stale means: the holding process no longer exists (QLockFile checks the pid).
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_server = std::make_unique<QLocalServer>();
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(m_key);  // a socket file left by a crash
        if (m_server->listen(m_key))
            connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
        return false;
    }
    m_lock.reset();
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (socket.waitForConnected(1000)) {
        socket.write(kRaiseMessage);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    return true;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one fixed message is understood; anything else is ignored.
            if (socket->readAll().startsWith(kRaiseMessage.trimmed()) && m_raise) m_raise();
            socket->disconnectFromServer();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}
