#include "data/DataModule.h"
#include "data/FreedMemory.h"
#include "data/StartArrays.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/RadicalTableInfo.h"
#include "platform/os/ProcessSignals.h"
#include "platform/os/SingleInstance.h"
#include "data/ProgramState.h"

#include <QApplication>

#include <future>

#ifdef KD_START_PROBE
#include "FirstPaintProbe.h"
#endif

int main(int argc, char** argv) {
    // About what the main thread's heap takes up to the first paint on a
    // small screen; more would stay resident unused.
    WarmHeapForStart(6u << 20);
    IgnoreFileSizeLimitSignal();  // a size limit fails the write, which is reported
    RussianEdition = KD_RUSSIAN_EDITION != 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(RussianEdition ? QStringLiteral("velmora") : QStringLiteral("zorvane"));
    ApplicationTitle = RussianEdition ? QStringLiteral("VELMORA") : QStringLiteral("Zorvane");

    // Read on worker threads while the window is built: the radical table
    // needs the code book's element shapes early, the start its arrays
    // later. Started before the instance check, whose lock file waits for
    // the disk.
    std::future<void> elementShapes = std::async(std::launch::async, [] { ElementPictureShapes(); });
    StartEditionArraysEarly();

    SingleInstance instance(SingleInstance::keyForExecutable(QCoreApplication::applicationFilePath()));
    if (instance.CheckPreviousInstance(1)) return 0;

    // Rendering options and the edition mutex of the original platform have no
    // counterpart here: Qt picks its own rasteriser and the lock file above is
    // the only instance guard.
    SplashMode = true;
    AboutForm = new TAboutForm();
    AboutForm->ShowIt();

    TheDataModule = new TTheDataModule();
    // No application display name: X11 would append it to every window
    // title, and the main window's caption already names the program.

    TLookUp mainForm;
    instance.setRaiseHandler([&mainForm] { mainForm.HandOverFromSecondStart(); });
    StartUpDone = true;
    mainForm.FormCreate();
#ifdef KD_START_PROBE
    WatchFirstPaint(&mainForm);  // the start benchmark's build only
#endif
    mainForm.JustBeforeFormShow();
    if (!mainForm.StartAborted) mainForm.show();
    // Without its lock the program cannot notice a second start: said once, over the window.
    if (!mainForm.StartAborted && !instance.guarding()) mainForm.TellInstanceGuardOff(instance.lockFilePath());
    mainForm.SetReadyForHandOver();
    DropEarlyArrays();  // not taken when the start ended early
    const int rc = mainForm.StartAborted ? 0 : app.exec();
    delete TheDataModule;
    TheDataModule = nullptr;
    return rc;
}
