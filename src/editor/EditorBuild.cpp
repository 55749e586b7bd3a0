#include "editor/EditorBuild.h"

#include "data/ProgramState.h"
#include "editor/DefaultDatabase.h"
#include "editor/EditionBuilders.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace editor {

bool EditorBuildStopRequested = false;

namespace {

class BuildStopped : public BuildError {
public:
    BuildStopped() : BuildError(QStringLiteral("Stopped")) {}
};

}  // namespace

QStringList ReadSodLines(const QString& folder, const QString& fileName) {
    QFile f(QDir(folder).filePath(fileName));
    QStringList lines;
    if (folder.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&f);
    while (!in.atEnd()) lines << in.readLine();
    return lines;
}

EditorBuildOutcome BuildAllTables(db::Connection& master, const QString& editionPath, Edition edition,
                                  const QStringList& sodLines, const QStringList& sod2Lines,
                                  const std::function<void(const EditorBuildProgress&)>& progress) {
    EditorBuildOutcome out;
    EditorBuildStopRequested = false;
    BuildStopRequested = false;
    EditorBuildProgress p;
    EditionBuildWatch watch;
    watch.progress = [&](int position, int maximum) {
        if (EditorBuildStopRequested) throw BuildStopped();
        p.position = position;
        p.maximum = maximum;
        if (progress) progress(p);
    };
    watch.step = [&](const QString& step) {
        if (EditorBuildStopRequested) throw BuildStopped();
        if (step.isEmpty()) return;
        p.step = step;
        ++p.stepIndex;
        p.position = p.maximum = 0;
        if (progress) progress(p);
    };
    try {
        BuildEditionFile(master, editionPath, edition, sodLines, sod2Lines, &out.messages, watch);
        out.built = true;
    } catch (const BuildStopped&) {
        out.stopped = true;
    } catch (const db::Error& e) {
        out.error = e.message();
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
    }
    EditorBuildStopRequested = false;
    BuildStopRequested = false;
    return out;
}

}  // namespace editor
