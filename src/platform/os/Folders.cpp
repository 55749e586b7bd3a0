#include "platform/os/Folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

QString UserAppDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString CommonAppDataFolder() {
    // The last entry of the XDG data dirs is the system-wide one (/usr/share).
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    return all.size() > 1 ? all.at(1) : QString();
}

QString ExecutableFolder() { return QCoreApplication::applicationDirPath(); }
