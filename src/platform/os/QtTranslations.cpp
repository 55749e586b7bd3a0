/*
 * Swaps the one translator for Qt's own texts. The language last asked for and its translator sit
 * together in a function-local static that both public functions read. A change of language takes
 * the old translator out of the application before a new one is loaded.
 */
#include "platform/os/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

struct Installed {
    QString language;
    std::unique_ptr<QTranslator> translator;
};

Installed& installed()
{
    static Installed current;
    return current;
}

}  // namespace

bool UseQtTranslations(const QString& language)
{
    Installed& now = installed();
    if (language == now.language)
        return now.translator != nullptr;
    if (now.translator)
        QCoreApplication::removeTranslator(now.translator.get());
    now.translator.reset();
    // Recorded before the load, so a language that failed is not tried again until another one has
    // been asked for.
    now.language = language;
    if (language.isEmpty() || !QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // qtbase_<lang>.qm names the translations of every Qt module the program uses.
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    now.translator = std::move(translator);
    return true;
}

QString QtTranslationsLanguage() { return installed().language; }

}  // namespace platform
