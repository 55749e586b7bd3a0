#pragma once
// "Build all tables" of the word editor's build panel: the edition database
// built from the master by the same steps as the database maker, into a
// temporary file that replaces the edition file only when every step ran.
// The panel's progress bar follows each builder; "Stop" ends the run at the
// next progress report or step, and the old edition file stays.

#include "editor/EditionBuilders.h"
#include "editor/EditionSchema.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace editor {

// Set by the panel's "Stop" (with BuildStopRequested, which the single
// builders read); cleared when a run starts.
extern bool EditorBuildStopRequested;

struct EditorBuildProgress {
    QString step;  // "JWords", "Kanji", "Structure", "Elements", "Unfolded", "Tango"
    int stepIndex = 0;  // 1-based among EditorBuildStepCount
    int position = 0;
    int maximum = 0;    // 0 when the builder does not know its end
};
constexpr int EditorBuildStepCount = 6;

struct EditorBuildOutcome {
    bool built = false;
    bool stopped = false;
    QString error;        // why the run failed (empty when built or stopped)
    QStringList messages; // the builders' own notes
};

// The SOD lists of a folder, when there are such files.
QStringList ReadSodLines(const QString& folder, const QString& fileName);
// Where the Kanji builder's SOD lists are read: the Italian master's beside
// it in the data folder, the Russian master's in the working folder.
QString SodListFolder(bool italianMaster, const QString& dataFolder);

// The file a build writes for an edition: that edition's own folder under
// the application-data root, where the edition's program looks for it. Data
// kept in one folder of their own (beside the program, or a folder the user
// chose) hold both editions' files side by side: there the file goes beside
// the data in use.
QString EditionFilePath(Edition edition, const QString& appDataRoot, const QString& dataFolder);

// Never throws: a failure is reported in the outcome, the old file untouched.
// italianMaster: the master is the Italian one (ItalianDatabase); the edition
// then takes its Italian texts when edition is Velmora (OnlyRussian) and has
// the Zorvane tables either way.
EditorBuildOutcome BuildAllTables(db::Connection& master, const QString& editionPath, Edition edition,
                                  bool italianMaster, const QStringList& sodLines, const QStringList& sod2Lines,
                                  const std::function<void(const EditorBuildProgress&)>& progress,
                                  const BuildHooks& hooks = {});

// The single builders of the build panel: "JWords", "Kanji", "Structure",
// "Elements", "Unfolded", "Tango" (the steps of BuildAllTables, one at a
// time) and "Vuzez", "Samples" (rows added to the edition's Tango). The other
// tables of the edition file stay as they are; the file is rebuilt in a copy
// that replaces it only when the builder ran to its end. Never throws.
QStringList SingleBuilderSteps();

// The day of a maintainer's build as the marker row 100001 keeps it ("dd/mm/yy"):
// the program shows it as the date of its data.
QString EditorBuildDate();
EditorBuildOutcome BuildOneTable(db::Connection& master, const QString& editionPath, Edition edition,
                                 bool italianMaster, const QString& step, const QStringList& sodLines, const QStringList& sod2Lines,
                                 const std::function<void(const EditorBuildProgress&)>& progress,
                                 const BuildHooks& hooks = {});

}  // namespace editor
