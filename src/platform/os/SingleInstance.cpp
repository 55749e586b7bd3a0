#include "platform/os/SingleInstance.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray kRaiseMessage = QByteArrayLiteral("raise\n");

enum class LockOwner { Running, Gone, Unopenable };

// A running instance holds an exclusive flock on its lock file for as long
// as it lives (QLockFile takes one), whatever the file says. So a lock that
// nobody holds was left by a process that is gone or was never ours: an
// empty file, bytes that are no process id, a reused pid, another host name.
LockOwner lockOwner(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? LockOwner::Gone : LockOwner::Unopenable;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // drops our flock, if we got it
    return held ? LockOwner::Running : LockOwner::Gone;
}
}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent, const QString& folder)
    : QObject(parent), m_key(key) {
    QString runtime = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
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
    // Only a regular file can be our lock: reading a FIFO or a device in its
    // place would block the start for ever. Such a path is left alone.
    struct stat st {};
    if (::lstat(QFile::encodeName(m_lockPath).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        qWarning().noquote() << QStringLiteral("Single instance off: %1 is not a regular file and is not used as the lock")
                                    .arg(QDir::toNativeSeparators(m_lockPath));
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Stale means: the holding process no longer exists (QLockFile checks the
    // pid), or nothing holds the file at all (see lockOwner).
    m_lock->setStaleLockTime(0);
    bool locked = m_lock->tryLock(0);
    LockOwner owner = LockOwner::Gone;
    if (!locked && m_lock->error() == QLockFile::LockFailedError) {
        // A starting instance creates the file a moment before it locks it:
        // look twice before calling the lock abandoned.
        owner = lockOwner(m_lockPath);
        if (owner != LockOwner::Running) {
            QThread::msleep(100);
            owner = lockOwner(m_lockPath);
        }
        // Our own lock files are always readable; one we cannot open was not
        // made by a running instance of this program.
        if (owner == LockOwner::Unopenable) QFile::remove(m_lockPath);
        else if (owner == LockOwner::Gone) m_lock->removeStaleLockFile();
        if (owner != LockOwner::Running) locked = m_lock->tryLock(0);
    }
    if (locked) {
        m_server = std::make_unique<QLocalServer>();
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(m_key);  // a socket file left by a crash
        if (m_server->listen(m_key))
            connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
        return false;
    }
    if (owner != LockOwner::Running) {
        // No lock could be made, and no running instance holds one: only a
        // real instance may keep this start from running.
        static const char* const reasons[] = {"no error", "locked", "permission denied", "unknown error"};
        const int e = int(m_lock->error());
        qWarning().noquote() << QStringLiteral("Single instance off: the lock file %1 cannot be made (%2)")
                                    .arg(QDir::toNativeSeparators(m_lockPath),
                                         QString::fromLatin1(e >= 0 && e < 4 ? reasons[e] : "unknown error"));
        m_lock.reset();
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
