#pragma once

#include <QString>

namespace platform {

// Qt's own texts (file dialogs, standard buttons, text-box menus) in the
// interface language: "ru" or "it"; an empty or unknown name gives Qt's
// English. Needs the application object; the Debian package
// qt6-translations-l10n holds the files. Returns whether a translation is in
// use afterwards (false for English, or when the file is missing).
bool UseQtTranslations(const QString& language);
// The language last asked for (empty: Qt's English).
QString QtTranslationsLanguage();

}  // namespace platform
