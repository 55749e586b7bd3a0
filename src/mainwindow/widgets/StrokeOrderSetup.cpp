#include "mainwindow/widgets/StrokeOrderSetup.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/StrokeOrderChoice.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/StrokeOrderFrame.h"
#include "mainwindow/widgets/LazyEntryTab.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "search/widgets/SearchInputBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString tabCaption() {
    return Tr3(QStringLiteral("Порядок черт"), QStringLiteral("Stroke order"), QStringLiteral("Ordine dei tratti"));
}

entry::StrokeOrderAddresses addressesOf(const SettingsValues& s) {
    entry::StrokeOrderAddresses a;
    a.institute = s.StrokeOrderInstituteAddress;
    a.wwwjdic = s.StrokeOrderWwwjdicAddress;
    a.kakijun = s.StrokeOrderKakijunAddress;
    a.archive = s.StrokeOrderArchiveAddress;
    return a;
}

// The data folder's "SOD"; none before a data folder is known.
QString cacheFolder() { return DataDirectory.isEmpty() ? QString() : QDir(DataDirectory).filePath(QStringLiteral("SOD")); }

void showCurrent(TLookUp& lu, TTheSODFrame* frame) {
    // Settings may have changed on the options page since the last time.
    frame->Addresses = addressesOf(lu.Settings);
    frame->CacheFolder = cacheFolder();
    // Diagrams drawn since the program started are found too.
    frame->LocalArchive = LocalStrokeOrderArchive();
    const int kanji = lu.Entry ? lu.Entry->CurrentKanji : 0;
    if (kanji <= 0) return;
    // A running download keeps the frame on its kanji: this one is not shown.
    const bool busy = frame->DownloadRunning();
    frame->ShowSOD(kanji);
    if (!busy) NoteKanjiShown(frame, kanji);
}

}  // namespace

QString LocalStrokeOrderArchive() {
    // The test programs run in the build folder, beside the archive a
    // developer drew there: a window under test installs nothing it did not
    // bring (the frame's tests give it their own archive).
    if (QStandardPaths::isTestModeEnabled()) return QString();
    const QDir exe(QCoreApplication::applicationDirPath());
    for (const QString& relative : {QStringLiteral("../sod"), QStringLiteral("sod")}) {
        const QString folder = QDir::cleanPath(exe.filePath(relative));
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("desc.txt"))))
            return QUrl::fromLocalFile(folder).toString();
    }
    return QString();
}

TTheSODFrame* StrokeOrderFrameOf(TLookUp& lu) {
    return lu.EntryTabControl ? lu.EntryTabControl->findChild<TTheSODFrame*>() : nullptr;
}

namespace {

// The tab's frame, made the first time the tab is shown, when the settings
// it takes have been read.
TTheSODFrame* makeFrame(TLookUp& lu, QWidget* tab) {
    auto* frame = new TTheSODFrame(tab);
    tab->layout()->addWidget(frame);
    frame->AvailabilityOf = [](int kanji) -> std::optional<entry::StrokeOrderAvailability> {
        if (!TheDataModule || !DatabaseSound) return std::nullopt;
        try {
            return entry::ReadStrokeOrderAvailability(TheDataModule->FDConnection, kanji);
        } catch (const db::Error&) {
            return std::nullopt;  // an old table without the columns: no diagrams
        }
    };
    frame->StrokeCountOf = [](int kanji) {
        return kanji > 0 && size_t(kanji) < KanjiArray.size() ? KanjiArray[size_t(kanji)].Str.toInt() : 0;
    };
    frame->CheckArrowsAndHints = [&lu](int nomer) { lu.CheckArrowsAndHints(nomer); };
    frame->PartFailed = [&lu](int part) {
        if (lu.SearchBoxes) lu.SearchBoxes->Meaning->setText(QString::number(part));
    };
    frame->CacheFolder = cacheFolder();
    frame->LocalArchive = LocalStrokeOrderArchive();
    frame->Addresses = addressesOf(lu.Settings);
    frame->ApplySettings(lu.Settings.StrokeDiagramSpeed, lu.Settings.StrokeDiagramsInCycle,
                         lu.Settings.StrokeOrderOffline, lu.Settings.StrokeDiagramSource);
    frame->SettingsChanged = [&lu, frame] {
        lu.Settings.StrokeDiagramSpeed = frame->Speed();
        lu.Settings.StrokeDiagramsInCycle = frame->InCycle();
        lu.Settings.StrokeOrderOffline = frame->Offline();
        lu.Settings.StrokeDiagramSource = frame->Preference();
    };
    frame->show();
    return frame;
}

}  // namespace

void InstallStrokeOrderTab(TLookUp& lu) {
    if (!lu.EntryTabControl) return;
    // Before the plain-text tab, after the details.
    const int aa = lu.AaTab ? lu.EntryTabControl->indexOf(lu.AaTab) : -1;
    QWidget* tab = AddLazyEntryTab<TTheSODFrame>(
        lu, QStringLiteral("StrokeOrderTab"), tabCaption(), aa, [&lu](QWidget* holder) { return makeFrame(lu, holder); },
        [&lu](TTheSODFrame* frame) { showCurrent(lu, frame); });
    const auto onView = [&lu, tab]() -> TTheSODFrame* {
        return lu.EntryTabControl->currentWidget() == tab ? tab->findChild<TTheSODFrame*>() : nullptr;
    };
    if (lu.Entry) {
        auto renovate = lu.Entry->services.RenovateActiveEntryTab;
        lu.Entry->services.RenovateActiveEntryTab = [&lu, renovate, onView] {
            if (renovate) renovate();
            if (TTheSODFrame* frame = onView()) showCurrent(lu, frame);
        };
    }
}
