/*
 * Tests a link before the desktop's handler gets it: both ShellOpen overloads go through
 * IsSafeToOpen, which adds local files to what IsWebLink accepts, while OpenWebLink keeps to the
 * narrower test.
 */
#include "platform/os/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>

bool IsWebLink(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    // A web address without a host, such as "http:", is refused.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return scheme == QLatin1String("mailto");
}

bool OpenWebLink(const QUrl& url) { return IsWebLink(url) && QDesktopServices::openUrl(url); }

bool IsSafeToOpen(const QUrl& url) {
    if (IsWebLink(url)) return true;
    if (url.isValid() && url.scheme().toLower() == QLatin1String("file")) {
        const QFileInfo fi(url.toLocalFile());
        // Folders and documents only: never start a program.
        return fi.exists() && (fi.isDir() || !fi.isExecutable());
    }
    return false;
}

bool ShellOpen(const QUrl& url) {
    if (!IsSafeToOpen(url)) return false;
    return QDesktopServices::openUrl(url);
}

bool ShellOpen(const QString& urlOrPath) {
    // An existing path wins, so a file name with '#' in it is not cut as a URL.
    const QUrl url = QFileInfo::exists(urlOrPath) ? QUrl::fromLocalFile(urlOrPath) : QUrl(urlOrPath);
    return ShellOpen(url);
}
