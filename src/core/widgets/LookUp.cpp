/*
 * Runs the main window's start and its close. FormCreate must run before JustBeforeFormShow: it
 * finds the data folder, opens the database and fetches the last edit date, and a failure to get
 * the folder or the database sets StartAborted and CloseConfirmed. JustBeforeFormShow then drops
 * the splash form and starts Timer1, whose tick closes an aborted window; closeEvent lets that
 * close through unasked.
 */
#include "core/widgets/LookUp.h"

#include "core/DataFolder.h"
#include "core/DataModule.h"
#include "core/widgets/AboutForm.h"
#include "platform/os/Folders.h"
#include "toolkit/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>

TLookUp* LookUp = nullptr;

namespace {
qint64 tickCount() { return QDateTime::currentMSecsSinceEpoch(); }
}

TLookUp::TLookUp(QWidget* parent) : QMainWindow(parent) {
    LookUp = this;
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TLookUp::Timer1Timer);
    FolderQuestion = [this](bool damaged) { return askFolderInSplash(damaged); };
    setWindowTitle(RussianEdition ? QStringLiteral("VELMORA") : QStringLiteral("Zorvane"));
    resize(1200, 800);
}

TLookUp::~TLookUp() {
    // A newer window may have taken LookUp over, so only the current holder clears it.
    if (LookUp == this) LookUp = nullptr;
}

void TLookUp::ShowDebuggingCount(int n) {
    if (DebugCountingMode) QMessageBox::information(this, QString(), QString::number(n));
    const qint64 t = tickCount();
    // The time is taken after the message box closes, so in counting mode it includes the wait for
    // the user. Two calls in the same millisecond add no line.
    if (t != LastTickCount)
        RunLog << QStringLiteral("%1:  %2 ms").arg(n).arg(t - LastTickCount);
    LastTickCount = t;
}

bool TLookUp::askFolderInSplash(bool damaged) {
    if (!AboutForm) {
        AboutForm = new TAboutForm();
        AboutForm->ShowIt();
    }
    DatabaseDamaged = damaged;
    // Both answers are reset before exec(), so those of an earlier question cannot count for this
    // one.
    ExitChosenInAbout = false;
    AboutFormState = 0;
    AboutForm->ShowDirectoryRectangle();
    // Qt applies a change of modality only to a hidden window, so the splash is hidden before
    // exec() shows it again.
    AboutForm->hide();
    AboutForm->exec();
    const bool chosen = !ExitChosenInAbout && AboutFormState == 3;
    if (chosen) {
        AboutForm->show();
        QCoreApplication::processEvents();
    }
    return chosen;
}

void TLookUp::FormCreate() {
    StartUpDone = false;
    StartTickCount = LastTickCount = tickCount();
    DebugCountingMode = QFileInfo::exists(QStringLiteral("DebugWithCounting.txt"));
    RunLog.clear();
    ShowDebuggingCount(1);
    ImageClearColor = 0;
    if (QFileInfo::exists(QStringLiteral("ThisIsLinux.txt"))) LinuxMode = true;
    WhiteReplacementColor = 0;
    if (ExeDirectory.isEmpty()) ExeDirectory = ExecutableFolder();
    RussianData = RussianEdition;
    if (RussianEdition) SpecialRadInfoMode = QFileInfo::exists(QStringLiteral("FileForSpecialRadInfoMode.txt"));

    if (!DiscoverDataFolder(FolderQuestion)) {
        // With both flags set, closeEvent asks nothing and accepts once the timer tick calls
        // close().
        StartAborted = true;
        CloseConfirmed = true;
        return;
    }
    RunLog << QStringLiteral("AppDataDirectory:  ") + AppDataDirectory
           << QStringLiteral("ZorvneDataDirectory:  ") + DataDirectory
           << QStringLiteral("ThisNameFromLocaleID:  ") + LocaleLanguageName;
    DetectMasterDatabase(*TheDataModule);
    ShowDebuggingCount(3);
    if (!OpenEditionDatabase(FolderQuestion)) {
        StartAborted = true;
        CloseConfirmed = true;
        return;
    }
    ShowDebuggingCount(4);
    LastEditDate.clear();
    RetrieveOldDates();
    ShowDebuggingCount(5);
    if (!LastEditDate.isEmpty() && AboutForm) AboutForm->ShowLastEditDate();
    SetDefaultKanjiFonts(LocaleLanguageName);
}

void TLookUp::RetrieveOldDates() {
    LastEditDate.clear();
    if (!TangoProbeOK || !TheDataModule || !TheDataModule->FDConnection.connected()) return;
    try {
        // The date sits in the Kana column of a row marked K1=-1. Without such a row, or when the
        // query fails, the date stays empty and the start goes on.
        db::Cursor c(TheDataModule->FDConnection, QStringLiteral("SELECT Kana FROM Tango WHERE K1=-1 LIMIT 1"));
        if (!c.isEmpty()) LastEditDate = c.fieldByName(QStringLiteral("Kana")).asString();
    } catch (const db::Error&) {
        LastEditDate.clear();
    }
}

void TLookUp::JustBeforeFormShow() {
    if (StartUpDone) return;
    if (!StartAborted) {
        // The panels are set up here as they arrive; the start entry marks the end.
        StartUpDone = true;
    }
    if (AboutForm) {
        AboutForm->close();
        AboutForm->deleteLater();
        // deleteLater() leaves the freeing to the event loop; clearing the pointer now keeps later
        // tests of AboutForm from finding the old form.
        AboutForm = nullptr;
    }
    Timer1->start();
}

void TLookUp::Timer1Timer() {
    if (StartAborted) close();
}

void TLookUp::closeEvent(QCloseEvent* e) {
    // AlwaysAskOnClose brings the question even when the close is already confirmed; an aborted
    // start skips it in any case.
    if (!StartAborted && (AlwaysAskOnClose || (!CloseConfirmed && !CloseWithoutAsking))) {
        TQuestionForm q(CloseConfirmed, CloseWithoutAsking, AlwaysAskOnClose, this);
        q.AskTheLastQuestion();
    }
    if (!CloseConfirmed) {
        e->ignore();
        return;
    }
    Timer1->stop();
    e->accept();
}
