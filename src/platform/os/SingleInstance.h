#pragma once
// One running instance per executable path. The first start holds a lock
// file and listens on a local socket; a second start of the same executable
// asks it to bring its window forward and then stops. A lock that no running
// instance holds (left by a killed process, emptied, unreadable, garbage) is
// stale and is taken over.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // key: a name unique to the executable path; see keyForExecutable().
    // folder: where the lock file lives; the runtime folder when empty.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr, const QString& folder = QString());
    ~SingleInstance() override;

    static QString keyForExecutable(const QString& executablePath);

    // True when this process must stop because another instance runs (that
    // instance has been asked to raise its window); false when this process
    // now is the instance, or when no lock could be made at all (a read-only
    // or full runtime folder, a directory in the lock file's place): then the
    // program runs without the single-instance guard and says so in the log.
    bool CheckPreviousInstance(int maxInstances = 1);

    // Called in the running instance when a later start asks it to come forward.
    void setRaiseHandler(std::function<void()> handler) { m_raise = std::move(handler); }

    QString lockFilePath() const { return m_lockPath; }
    QString serverName() const { return m_key; }
    QString socketPath() const { return m_socketPath; }  // where a later start knocks
    bool guarding() const { return m_lock != nullptr; }  // false: running without the guard

private:
    void onNewConnection();
    void listen();

    QString m_key;
    QString m_lockPath;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    // A plain local socket: the program needs no network library to start.
    int m_serverFd = -1;
    QSocketNotifier* m_serverNotifier = nullptr;
    std::function<void()> m_raise;
};
