#include "platform/os/SingleInstance.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

bool socketAddress(const QString& socketPath, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(socketPath);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}
}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent, const QString& folder)
    : QObject(parent), m_key(key) {
    QString runtime = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    QDir().mkpath(runtime);
    m_lockPath = QDir(runtime).filePath(m_key + QStringLiteral(".lock"));
    // The socket beside the lock, so that a start knocks on the instance that
    // holds the lock it found, not on one of another session that shares the
    // temporary folder; that folder only where the path is too long for a socket.
    m_socketPath = QDir(runtime).filePath(m_key + QStringLiteral(".socket"));
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address)) m_socketPath = QDir(QDir::tempPath()).filePath(m_key);
}

SingleInstance::~SingleInstance() {
    if (m_serverFd >= 0) {
        delete m_serverNotifier;
        ::close(m_serverFd);
        sockaddr_un address;
        if (socketAddress(m_socketPath, address)) ::unlink(address.sun_path);
    }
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
        listen();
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
    sockaddr_un address;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && socketAddress(m_socketPath, address) &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // The message is a few bytes: one write, then the other side reads it.
        const ssize_t written = ::send(fd, kRaiseMessage.constData(), size_t(kRaiseMessage.size()), MSG_NOSIGNAL);
        Q_UNUSED(written);  // an instance that went away meanwhile has nothing to raise
    }
    if (fd >= 0) ::close(fd);
    return true;
}

void SingleInstance::listen() {
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address)) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    ::unlink(address.sun_path);  // a socket file left by a crash
    // Only this user may ask the instance to come forward.
    const mode_t mask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    m_serverFd = fd;
    m_serverNotifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_serverNotifier, &QSocketNotifier::activated, this, &SingleInstance::onNewConnection);
}

void SingleInstance::onNewConnection() {
    for (;;) {
        const int client = ::accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) return;
        auto* reader = new QSocketNotifier(qintptr(client), QSocketNotifier::Read, this);
        auto received = std::make_shared<QByteArray>();
        connect(reader, &QSocketNotifier::activated, this, [this, reader, client, received] {
            char buffer[64];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
            if (n > 0) received->append(buffer, int(n));
            // Read until the line ends, the sender closes or more came than the message.
            if (n > 0 && !received->contains('\n') && received->size() < kRaiseMessage.size()) return;
            reader->setEnabled(false);
            reader->deleteLater();
            ::close(client);
            // Only the one fixed message is understood; anything else is ignored.
            if (received->startsWith(kRaiseMessage.trimmed()) && m_raise) m_raise();
        });
    }
}
