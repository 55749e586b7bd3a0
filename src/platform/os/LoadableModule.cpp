/*
 * Finds a module by name in a short list of folders, loads it and resolves one exported function
 * in it. The outcome, good or bad, is kept per module name for the life of the process.
 */
#include "platform/os/LoadableModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QStringList>

#include <memory>

QFunctionPointer ResolveLoadable(const char* name, const char* symbol) {
    static QHash<QString, std::shared_ptr<QLibrary>> loaded;
    const QString module = QString::fromLatin1(name);
    // A reference into the table, so assigning lib below fills the cache.
    std::shared_ptr<QLibrary>& lib = loaded[module];
    if (!lib) {
        QStringList folders;
        // The executable's folder is known only once an application object exists.
        if (QCoreApplication::instance()) {
            const QString exe = QCoreApplication::applicationDirPath();
            folders << exe << QDir(exe).filePath(QStringLiteral("../lib/kanjidictionary"));
        }
#ifdef KD_LOADABLE_DIR
        folders << QStringLiteral(KD_LOADABLE_DIR);
#endif
        QString tried;
        for (const QString& folder : std::as_const(folders)) {
            auto candidate = std::make_shared<QLibrary>(QDir(folder).filePath(module));
            if (candidate->load()) {
                lib = candidate;
                break;
            }
            // Only the last folder's error survives into the warning.
            tried = candidate->errorString();
        }
        if (!lib) {
            qWarning().noquote() << QStringLiteral("Module %1 not found (%2)").arg(module, tried);
            lib = std::make_shared<QLibrary>();  // not looked for again
        }
    }
    return lib->isLoaded() ? lib->resolve(symbol) : nullptr;
}
