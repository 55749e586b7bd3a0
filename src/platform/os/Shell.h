#pragma once
#include <QString>
#include <QUrl>

// Opens web pages, mail and local files with the desktop's handlers. Other
// schemes (and anything that would run a program) are refused.
bool IsSafeToOpen(const QUrl& url);
bool ShellOpen(const QUrl& url);
bool ShellOpen(const QString& urlOrPath);

// Links that arrive from the network (an update notice): web pages and mail
// only, never a local file.
bool IsWebLink(const QUrl& url);
bool OpenWebLink(const QUrl& url);
