// The main window's start (the splash questions, the settings read, the
// first kanji, the first show, the timer, a second start's hand-over) and
// its close.
#include "mainwindow/widgets/LookUp.h"

#include "platform/os/WholeFileWrite.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QPointer>
#include <QTabBar>

#include "drills/GroupWords.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "data/CloseFiles.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "data/StartArrays.h"
#include "settings/SettingsFile.h"
#include "data/SmartCursor.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/AboutForm.h"
#include "mainwindow/widgets/CandidatePlacement.h"
#include "mainwindow/widgets/EntryTabWidget.h"
#include "entry/EntryText.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/FittedHeading.h"
#include "search/Decomposition.h"
#include "search/KanjiQuery.h"
#include "search/RadicalSearch.h"
#include "search/RadicalTablePointer.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "search/ReadingInput.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/ScopePage.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/widgets/OptionsFrame.h"
#include "platform/os/Folders.h"
#include "settings/TranscriptionSettings.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "mainwindow/widgets/DonationForm.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/KanjiCommands.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/LookUpKeys.h"
#include "mainwindow/widgets/PadSetup.h"
#include "pad/widgets/QZ.h"
#include "mainwindow/widgets/StrokeOrderSetup.h"
#include "mainwindow/widgets/UpdateInfoForm.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "mainwindow/widgets/RadicalInformationSetup.h"
#include "mainwindow/widgets/SearchPanelsSetup.h"
#include "mainwindow/widgets/SpeechSetup.h"
#include "toolkit/FileDialogTexts.h"
#include "words/widgets/WordHistoryView.h"
#include "toolkit/Syllables.h"
#include "data/CodeBook.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/ElidedLabel.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "data/ProgramState.h"
#include "data/SmallTextFile.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/widgets/ReadingMessageBoxes.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <QApplication>
#include <QDebug>
#include <QCloseEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTextStream>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {
// On a tablet the radical table answers presses only: a finger's moves
// neither light cells nor show hints.
class TabletMoveFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::MouseMove; }
};

// The window whose run log the reading messages go to; the sink is
// process-wide and must not outlive it.
TLookUp* readingSinkOwner = nullptr;

qint64 tickCount() { return QDateTime::currentMSecsSinceEpoch(); }

// A number of the kanji array's text columns: the few plain digits nearly
// every row holds are read directly (the general conversion costs about a
// millisecond over the whole array at start); anything else as toInt reads it.
int plainDigits(const QString& text, bool* ok) {
    if (text.isEmpty() || text.size() > 9) return text.toInt(ok);
    int value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') return text.toInt(ok);
        value = value * 10 + (u - u'0');
    }
    *ok = true;
    return value;
}

// A small file of the data or working folder that is too big to be one the
// program wrote: it is not read and stays as it is.
void tellFileTooBig(const QString& path, qint64 maxBytes) {
    const QString name = QFileInfo(path).fileName();
    const QString kb = QString::number(maxBytes / 1024);
    ShowAppMessage(2, 0,
                   QStringLiteral("Файл %1 больше %2 КБ и поэтому не прочитан.\nФайл оставлен как есть.").arg(name, kb),
                   QStringLiteral("The file %1 is larger than %2 KB and so was not read.\nThe file is left as it is.")
                       .arg(name, kb),
                   QStringLiteral("Il file %1 supera %2 KB e quindi non è stato letto.\nIl file è rimasto com'è.")
                       .arg(name, kb));
}
}  // namespace

TLookUp::~TLookUp() {
    // The panels are deleted after this body; the application's focus signal
    // must not reach the half-destroyed window while they hide.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // A window deleted while shown would hide its panels only after this
    // body, and their hide hooks read this window's members: hide it while
    // it is still whole.
    hide();
    if (readingSinkOwner == this) {
        SetReadingMessageSink({});
        readingSinkOwner = nullptr;
    }
    if (LookUp == this) {
        LookUp = nullptr;
        MessageServices = {};  // they reach into this window
    }
}


void TLookUp::ShowDebuggingCount(int n) {
    if (DebugCountingMode) QMessageBox::information(this, QString(), QString::number(n));
    const qint64 t = tickCount();
    if (t != LastTickCount) RunLog << QStringLiteral("%1:  %2 ms").arg(n).arg(t - LastTickCount);
    LastTickCount = t;
}

void TLookUp::ensureSplash() {
    // The questions live on the splash screen; tests start without one.
    if (AboutForm) return;
    AboutForm = new TAboutForm();
    AboutForm->ShowIt();
}

bool TLookUp::askFolderInSplash(bool damaged) {
    ensureSplash();
    DatabaseDamaged = damaged;
    ExitChosenInAbout = false;
    AboutFormState = 0;
    AboutForm->ShowDirectoryRectangle();
    AboutForm->hide();
    AboutForm->exec();
    const bool chosen = !ExitChosenInAbout && AboutFormState == 3;
    if (chosen) {
        AboutForm->show();
        QCoreApplication::processEvents();
    }
    return chosen;
}

int TLookUp::askTabletInSplash() {
    ensureSplash();
    AboutForm->ShowTabletPCQuestionRectangle();
    AboutForm->hide();
    AboutForm->exec();
    // Closed without an answer, the question leaves state 2: a usual computer.
    const int answer = AboutFormState == 1 ? 1 : 2;
    AboutFormState = 0;
    AboutForm->show();
    return answer;
}

bool TLookUp::askScreenInSplash() {
    ensureSplash();
    AboutFormState = 0;
    AboutForm->ShowNewScreenParametersRectangle();
    AboutForm->hide();
    AboutForm->exec();
    const bool defaults = AboutFormState == 1;
    AboutFormState = 0;
    AboutForm->show();
    return defaults;
}

void TLookUp::FormCreate() {
    StartUpDone = false;
    StartTickCount = LastTickCount = tickCount();
    DebugCountingMode = QFileInfo::exists(QStringLiteral("DebugWithCounting.txt"));
    RunLog.clear();
    ShowDebuggingCount(1);
    // The keyboard hook of the original platform is an application event filter here (installed with the panels).
    ImageClearColor = 0;
    if (QFileInfo::exists(QStringLiteral("ThisIsLinux.txt"))) {
        LinuxMode = true;
        // A marker of a few lines: only a regular file is read, and only up to
        // a cap, so that a pipe or a huge file there cannot hold up the start.
        constexpr qint64 LinuxMarkerMaxBytes = 64 * 1024;
        const QString path = QStringLiteral("ThisIsLinux.txt");
        const SmallTextFile marker = QFileInfo(path).isFile() ? ReadSmallTextFile(path, LinuxMarkerMaxBytes) : SmallTextFile{};
        if (marker.status == SmallFileStatus::Read && marker.lines.size() > 3)
            LinuxFontFamily = marker.lines[3].trimmed();
    }
    WhiteReplacementColor = 0;
    TakeScalingFactor();
    ThisDeviceIsTabletPC = 0;
    ThisIsAero = 0;
    LayoutMode = 3;
    LeftAndRightSwapped = false;
    ExtraEntryN = 2;
    PackageFontInstalled = {};
    ShowDebuggingCount(2);
    GetScreenParameters();
    SetDefaultButtonSizeAndPanels();
    if (ExeDirectory.isEmpty()) ExeDirectory = ExecutableFolder();
    ShouldBeMaximized = IsActuallyMaximized = LURisHidden = false;
    RussianData = RussianEdition;
    if (RussianEdition) SpecialRadInfoMode = QFileInfo::exists(QStringLiteral("FileForSpecialRadInfoMode.txt"));

    // The settings, with the interface language, come later: until then the
    // edition's own language speaks, as on the splash screen.
    const auto tooBigBeforeSettings = [](const QString& path, qint64 maxBytes) {
        const int language = InterfaceLanguage;
        InterfaceLanguage = RussianEdition ? LangRussian : LangEnglish;
        tellFileTooBig(path, maxBytes);
        InterfaceLanguage = language;
    };
    if (!DiscoverDataFolder(FolderQuestion, tooBigBeforeSettings)) {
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
    SetAutoTextSizeIncrease();
    ShowDebuggingCount(6);
    // Kept in the run log too; the box comes once the drawing that found it is over.
    SetReadingMessageSink([this, boxes = new ReadingMessageBoxes(this)](const QString& t) {
        qWarning().noquote() << t;
        RunLog << t;
        boxes->Add(t);
    });
    readingSinkOwner = this;
    DefaultFonts = InitializeFonts(FontScale::current());
    SetDefaultKanjiFonts(LocaleLanguageName);
    SetupAllParameters();
    ShowDebuggingCount(7);
    EntryIsHidden = StripMoving = false;
    LeftPanelRatio = 0;
    TimerNoRes->setInterval(Settings.NothingFoundSeconds > 0 ? Settings.NothingFoundSeconds * 1000 : 500);
    LUR->InitializeVariables();
    RM->InitializePrivateVariables();
    ShowDebuggingCount(8);
    if (LinuxMode) ImageClearColor = EntryColor ? EntryColor : DefaultEntryFill;  // the entry panel's fill
    // Not known from the settings: a device that looks like a tablet is asked
    // once; the answer is saved (key sTA) and not asked again.
    if (ThisDeviceIsTabletPC == 0 && DeviceLooksLikeTablet && DeviceLooksLikeTablet() && TabletQuestion)
        ThisDeviceIsTabletPC = TabletQuestion();
    ShowDebuggingCount(9);
    ShowDebuggingCount(10);
    FillSystemFontLists();
    // The flashcard face of the settings may have been removed since the last run.
    TDrillForm::CheckTheSettingsFont();
    readStartGroupsEarly();
    ShowDebuggingCount(11);
}

void TLookUp::readStartGroupsEarly() {
    // The random group of the start comes from the saved group file: it is
    // read while the radical table and the arrays are made. A file with a
    // problem is read again where the group editor can tell it.
    if (!DatabaseSound || LURisHidden || GroupsPanel.built()) return;
    m_startGroupsFile = Settings.GroupFileName;
    m_startGroups = std::async(std::launch::async, [file = m_startGroupsFile] {
        std::vector<drills::TDG> groups;
        return ReadStartGroups(file, groups) ? std::optional(std::move(groups)) : std::nullopt;
    });
}

void TLookUp::SetupAllParameters() {
    SettingsContext ctx = SettingsContext::current(RightPanelMinimumWidthFor(DefaultRadicalButtonSize));
    SettingsLoadRequest req;
    req.path = SettingsFilePath(DataDirectory, RussianEdition);
    req.ctx = ctx;
    ScreenCheckInput screen;
    screen.workAreaWidth = WorkAreaWidth;
    screen.workAreaHeight = WorkAreaHeight;
    screen.workAreaLeft = WorkAreaLeft;
    screen.workAreaTop = WorkAreaTop;
    screen.monitorCount = MonitorCount;
    screen.workScale = WorkScale;
    screen.screenScale = ScreenScale;
    screen.defaultRadicalButtonSize = DefaultRadicalButtonSize;
    screen.defaultPanelsN = DefaultPanelsN;
    screen.rightPanelMinimumWidth = [](int size) { return RightPanelMinimumWidthFor(size); };
    screen.radicalCellPitch = [](int size) { return radtable::CellPitchFor(size); };
    // The saved panels are checked against what this window's controls need.
    screen.entryButtonLayoutWidth = EntryButtonLayoutWidth();
    screen.wordDictionaryWidth = WordDictionaryWidth();
    screen.alwaysRunWithMySettings = AlwaysRunWithMySettings(DataDirectory);
    screen.useNamedSettingsFile = UseNamedSettingsFile;
    req.screen = screen;
    req.askScreenQuestion = [this] { return ScreenQuestion ? ScreenQuestion() : false; };
    SettingsLoadResult r = LoadSettings(req);
    Settings = r.values;
    DefaultFonts = r.defaults;
    DisplayFontsAndColors = r.values.FontsAndColors;
    SettingsFileFound = r.settingsFileFound;
    ScreenDefaultsRestored = r.screenDefaultsRestored;
    SavedVersion = r.savedVersion;
    TextSizeIncrease = r.textSizeIncrease;
    RunLog << r.log;
    if (const SettingsMessage m = SettingsRejectedMessage(r); !m.english.isEmpty())
        m_settingsRejected = {m.russian, m.english, m.italian};
    if (RussianEdition || ItalianDatabase) InterfaceLanguage = Settings.InterfaceLanguage;
    PanelsN = Settings.PanelsN;
    LayoutMode = Settings.LayoutMode;
    LeftAndRightSwapped = Settings.LeftAndRightSwapped;
    ShouldBeMaximized = Settings.ShouldBeMaximized;
    LURisHidden = Settings.LURisHidden;
    CloseWithoutAsking = Settings.CloseWithoutAsking;
    CurrentTranscriptionSettings = TranscriptionSettings::FromString(Settings.TranscriptionSettingsString);
    SetBoFFromString(Settings.BmpOrFontSettingsString);
    DetailsSettingsString = Settings.DetailsSettingsString;  // the details tab reads it when made
    KyoikuCaptionWord = Settings.KyoikuWord;
    JoyoCaptionWord = Settings.JoyoWord;
    UtilityMarkSize = Settings.UtilityMarkSize;
    ThisDeviceIsTabletPC = Settings.DeviceType;
    ApplyDecompositionSizes(*this);
    ApplyOptionsSettings(*this);
    SearchBoxes->ReadSettings();
    ApplySearchPanelSettings(*this);
    NoResultsFrame->CloseIndex = Settings.NothingFoundSeconds;
    static_cast<TUnfoldedRes*>(UnR)->SetOptions(search::UnfoldedOptions::fromString(Settings.UnfoldedListFormat));
    static_cast<TUnfoldedRes*>(UnR)->OrderWhenNotOriginal = Settings.UnfoldedOrder;
    static_cast<TUnfoldedRes*>(UnR)->ulDescendingOrder->setChecked(Settings.UnfoldedOrderDescending);
    LUR->OrderWhenNotOriginal = LUR->CheckedOrder = Settings.KanjiOrder;
    LUR->Descending = Settings.KanjiOrderDescending;
    LUR->SyncOrderMenu();
    static_cast<words::TPhonDict*>(PhD)->ApplySettings(Settings, SettingsFileFound);
    helpframe::ApplyLanguage(*this);
    kanjicommands::ReadWebAddresses(*this);
    donation::CheckAtStart(*this);
}

void TLookUp::StoreWindowSettings() {
    // A snapped window starts the next run as it was before the snap (the
    // snap judged by the count the window had then, as the resize does).
    const bool snapped = PreSnapPanelCount > 0 && IsWindowsSnap(true, PreSnapPanelCount);
    Settings.PanelsN = snapped ? PreSnapPanelCount : PanelsN;
    Settings.LayoutMode = snapped ? PreSnapLayoutMode : LayoutMode;
    if (isMaximized() && NormalWindowWidth > 0 && NormalWindowHeight > 0) {
        // A maximised window comes back from its last normal bounds.
        Settings.WindowLeft = NormalWindowLeft;
        Settings.WindowTop = NormalWindowTop;
        Settings.WindowWidth = NormalWindowWidth;
        Settings.WindowHeight = NormalWindowHeight;
    } else if (snapped) {
        Settings.WindowLeft = PreSnapWindowLeft;
        Settings.WindowTop = PreSnapWindowTop;
        Settings.WindowWidth = PreSnapWindowWidth;
        Settings.WindowHeight = PreSnapWindowHeight;
    } else if (!isMaximized()) {
        Settings.WindowLeft = x();
        Settings.WindowTop = y();
        Settings.WindowWidth = width();
        Settings.WindowHeight = height();
    }
    Settings.ShouldBeMaximized = isMaximized();
    // The middle column's width: an entry unfolded over the side columns
    // has the tab control wider than the column it folds back into.
    Settings.MidPanelWidth = snapped ? PreSnapMiddleWidth : BasicWidth;
    Settings.RightPanelWidth = snapped && PanelsN == 1 ? RightPanelMinimumWidth() : int(RightPanelWidth);
}

void TLookUp::SaveAllSettings() {
    if (StartAborted || DataDirectory.isEmpty()) return;
    SettingsContext ctx = SettingsContext::current(RightPanelMinimumWidthFor(DefaultRadicalButtonSize));
    StoreOptionsSettings(*this);
    SearchBoxes->WriteSettings();
    Settings.NothingFoundSeconds = NoResultsFrame->CloseIndex;
    Settings.UnfoldedListFormat = static_cast<TUnfoldedRes*>(UnR)->Options().toString();
    Settings.UnfoldedOrder = static_cast<TUnfoldedRes*>(UnR)->OrderWhenNotOriginal;
    Settings.UnfoldedOrderDescending = static_cast<TUnfoldedRes*>(UnR)->ulDescendingOrder->isChecked();
    Settings.KanjiOrder = LUR->OrderWhenNotOriginal;
    Settings.KanjiOrderDescending = LUR->Descending;
    static_cast<words::TPhonDict*>(PhD)->StoreSettings(Settings);
    Settings.InterfaceLanguage = InterfaceLanguage;
    Settings.LeftAndRightSwapped = LeftAndRightSwapped;
    Settings.LURisHidden = LURisHidden;
    Settings.CloseWithoutAsking = CloseWithoutAsking;
    StoreWindowSettings();
    Settings.RadicalButtonSize = RadicalButtonSize;
    Settings.RightPanelTab = RightPanelTab;
    Settings.LeftPanelTab = LeftPanelTab;
    Settings.LeftSubpanelActive = LeftContainer->isVisible();
    Settings.FontsAndColors = DisplayFontsAndColors;
    Settings.TranscriptionSettingsString = CurrentTranscriptionSettings.ToString();
    Settings.BmpOrFontSettingsString = BoFToString();
    Settings.DetailsSettingsString = DetailsSettingsString;
    Settings.UtilityMarkSize = UtilityMarkSize;
    Settings.DeviceType = ThisDeviceIsTabletPC;
    StoreDecompositionSizes(*this);
    if (TDGForm* groups = GroupsPanel.built(); groups && !groups->CurrentFileName.isEmpty()) {
        Settings.GroupFileName = groups->CurrentFileName;
        Settings.LastSessionGroup = groups->G;
    }
    if (TDrillForm* drill = DrillPanel.built(); drill && !drill->FirstShowing) Settings.DrillSettingsString = drill->ComposeSettingString();
    PrepareSettingsForSave(Settings, ctx, ConciseButton && ConciseButton->isChecked(), CurrentEntryOptions.ShortenBox);
    const QString path = SettingsFilePath(DataDirectory, RussianEdition);
    QString error;
    if (!SaveSettingsFile(path, Settings, ctx, ScreenSnapshot::current(), &RunLog, &error) && !error.isEmpty()) {
        const SettingsMessage m = SettingsSaveFailedMessage(path, error);
        ShowAppMessage(0, 0, m.russian, m.english, m.italian);
    }
}

void TLookUp::RetrieveOldDates() {
    LastEditDate.clear();
    if (!TangoProbeOK || !TheDataModule || !TheDataModule->FDConnection.connected()) return;
    try {
        db::Cursor c(TheDataModule->FDConnection, QStringLiteral("SELECT Kana FROM Tango WHERE K1=-1 LIMIT 1"));
        if (!c.isEmpty()) LastEditDate = c.fieldByName(QStringLiteral("Kana")).asString();
    } catch (const db::Error&) {
        LastEditDate.clear();
    }
}

std::optional<std::vector<int>> TLookUp::FrequentKanjiInArray() {
    std::vector<int> frequent;
    bool anyRow = false;
    for (int n = 1; n < int(KanjiArray.size()); ++n) {
        const TKanjiArrayElement& e = KanjiArray[size_t(n)];
        if (e.Str.isEmpty()) continue;  // no such row
        anyRow = true;
        // Whole numbers as the column holds them; any other number as SQL compares it.
        bool number = false;
        const int whole = plainDigits(e.Utility, &number);
        const double utility = number ? whole : e.Utility.toDouble(&number);
        if (number && utility < 15) frequent.push_back(n);
    }
    if (!anyRow) return std::nullopt;
    return frequent;
}

void TLookUp::chooseStartKanji() {
    RandomStartKanji = 0;
    // The kanji array read at start holds every row's utility: the kanji is
    // drawn from it, over the rows "Utility<15" selects in the same
    // (kanji-number) order, instead of from a scan of the whole table.
    std::optional<std::vector<int>> frequent;
    if (m_kanjiArrayRead && KanjiProbeOK &&
        TheDataModule->FDConnection.hasColumn(QStringLiteral("Kanji"), QStringLiteral("Utility")))
        frequent = FrequentKanjiInArray();
    if (frequent) {
        if (!frequent->empty())
            RandomStartKanji = (*frequent)[size_t(QRandomGenerator::global()->bounded(int(frequent->size())))];
    } else {
        try {
            TheDataModule->Query2.open(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji where Utility<15"));
            const int n = TheDataModule->Query2.recordCount();
            if (n > 0) {
                TheDataModule->Query2.moveTo(int(QRandomGenerator::global()->bounded(n)));
                RandomStartKanji = TheDataModule->Query2.fieldByName(QStringLiteral("Nomer")).asInteger();
            }
        } catch (const db::Error&) {
            RandomStartKanji = 0;
        }
    }
    // Its big glyph is drawn on a worker thread while this one fills the
    // radical table's codes, which loads no font.
    if (RandomStartKanji > 0 && !isVisible()) Entry->PrepareBigKanji(RandomStartKanji);
}

void TLookUp::showStartKanji() {
    // The entry marks the start done when it has drawn the first kanji; with
    // no kanji to show there is nothing to wait for.
    // A hidden window's entry would be drawn again at each step of the first
    // layout: it is drawn once, at the width the shown window gives it.
    if (RandomStartKanji > 0 && isVisible()) Entry->InsertEntry(RandomStartKanji);
    else if (RandomStartKanji > 0) m_startKanjiPending = RandomStartKanji;
    else StartUpDone = true;
}

void TLookUp::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The screen parameters the arrangements read stay those of the screen
    // the window stands on: read again when it moves to another screen or
    // that screen's work area changes.
    if (QWindow* w = windowHandle(); w && !m_followsItsScreen) {
        m_followsItsScreen = true;
        connect(w, &QWindow::screenChanged, this, [](QScreen* screen) {
            if (screen) GetScreenParameters(screen);
        });
        for (QScreen* screen : QGuiApplication::screens())
            connect(screen, &QScreen::availableGeometryChanged, this, [this, screen] {
                if (windowHandle() && windowHandle()->screen() == screen) GetScreenParameters(screen);
            });
    }
    if (const int kanji = std::exchange(m_startKanjiPending, 0); kanji > 0) Entry->InsertEntry(kanji);
}

void TLookUp::JustBeforeFormShow() {
    if (!StartAborted) {
        // The panels were made with the window (the seldom used ones are made
        // when first shown): the steps of their making are marked in a row.
        for (int step = 12; step <= 28; ++step) ShowDebuggingCount(step);
        if (!(RussianEdition || ItalianDatabase)) InterfaceLanguage = LangEnglish;
        // The default kanji families: the first of the wanted faces installed here.
        CheckSomeKanjiFonts(DefaultFonts);
        ShowDebuggingCount(29);
        if (IsTabletPC()) {
            auto* filter = new TabletMoveFilter(RM);
            RM->Canvas->installEventFilter(filter);
            for (int i = 1; i <= 9; ++i)
                if (RM->SelectedPanel[i]) RM->SelectedPanel[i]->installEventFilter(filter);
        }
        ShowDebuggingCount(30);
        ShowDebuggingCount(31);
        // A table that passed its probe can still lack a column; its array
        // then stays empty and the program goes on without it.
        m_kanjiArrayRead = KanjiProbeOK;
        FormStartArrays(TheDataModule->FDConnection, {StructureProbeOK, ElementsProbeOK, KanjiProbeOK},
                        [this](const char* what, const QString& why) {
                            RunLog << QStringLiteral("%1 not loaded: %2").arg(QLatin1String(what), why);
                            if (QLatin1String(what) == QLatin1String("KanjiArray")) m_kanjiArrayRead = false;
                        });
        if (ElementsProbeOK && KanjiProbeOK) {
            // "@" at the end of a nick tells the entry and the lists that the
            // kanji has the user's name, and renaming then edits that record.
            const SmallFileStatus names = ReadCustomizedNames(
                NewNamesPath(DataDirectory), int(KanjiArray.size()) - 1, [](int kanji) {
                    QString& nick = KanjiArray[size_t(kanji)].Nick;
                    if (!nick.endsWith(QLatin1Char('@'))) nick += QLatin1Char('@');
                });
            NewNamesRejected = names == SmallFileStatus::TooBig;
            if (NewNamesRejected) tellFileTooBig(NewNamesPath(DataDirectory), NewNamesMaxBytes);
            if (names == SmallFileStatus::Damaged) {
                // Kept aside now, told once; the names that were read are written back at close.
                const QString kept = KeepAsBad(NewNamesPath(DataDirectory));
                if (kept.isEmpty()) NewNamesRejected = true;
                else if (!NewKanNames.isEmpty() || !NewRadNames.isEmpty()) NamesCustomized = true;
                const SmallFileMessage m = KeptAsBadMessage(NewNamesPath(DataDirectory), kept);
                RunLog << m.english;
                ShowAppMessage(2, 0, m.russian, m.english, m.italian);
            }
        }
        // Settings not taken as they stood are never replaced unsaid.
        if (const QStringList m = std::exchange(m_settingsRejected, {}); m.size() == 3)
            ShowAppMessage(2, 0, m[0], m[1], m[2]);
        ShowDebuggingCount(32);
        if (DatabaseSound) chooseStartKanji();
        FillElementGlyphShapes(ElementPictureShapes());
        try {
            RM->FillInfo(DatabaseSound ? &TheDataModule->FDConnection : nullptr);
        } catch (const db::Error&) {
            RM->FillInfo(nullptr);  // the code book's own strings
        }
        RadicalButtonSize = Settings.RadicalButtonSize;
        RightPanelTab = Settings.RightPanelTab;
        LeftPanelTab = Settings.LeftPanelTab;
        // Two panels show one side at a time: the one open at the close.
        if (PanelsN < 3) {
            if (Settings.LeftSubpanelActive) RightPanelTab = panelrules::RightHidden;
            else LeftPanelTab = panelrules::LeftHidden;
        }
        AutoWindowGeometry = Settings.AutoWindowGeometry;
        if (Settings.MidPanelWidth > 0) MidPanelWidth = Settings.MidPanelWidth;
        if (Settings.RightPanelWidth > 0) RightPanelWidth = Settings.RightPanelWidth;
        if (!AutoWindowGeometry) {
            // The saved place is the frame's corner (pos() at the close) and
            // the size the window's own: putting the inner rectangle at that
            // place would move a decorated window by its frame at every start.
            resize(Settings.WindowWidth, Settings.WindowHeight);
            move(Settings.WindowLeft, Settings.WindowTop);
            // The left column has what the saved window leaves beside the
            // middle and right ones: the columns are measured against the
            // window before they are placed, and a left column of its first
            // size would take the window's width with it.
            if (PanelsN == 3 && LayoutMode == 3) {
                const double right = RightPanelWidth > 0 ? RightPanelWidth : RightPanelMinimumWidth();
                LeftPanelWidth = std::max(0.0, Settings.WindowWidth - right - MidPanelWidth - 38);
                LeftFramesContainer->resize(int(std::lround(LeftPanelWidth)), LeftFramesContainer->height());
            }
        }
        // The first paint waits only for the table's cells in view.
        RM->DrawShownRowsFirst();
        SetRadicalButtonSize();
        ShowDebuggingCount(33);
        ShowDebuggingCount(34);
        // The results panel makes its rows as results need them: the 130
        // made here in advance were all hidden at the first paint.
        if (Settings.CheckUpdatesAtStart) UpdateCheckPending = true;
        ShowDebuggingCount(35);
        ShowDebuggingCount(36);
        if (DatabaseSound) {
            if (LURisHidden) {
                static_cast<TUnfoldedRes*>(UnR)->ImportButton->setEnabled(false);
            } else {
                ChooseRandomGroup();
            }
            showStartKanji();
        } else {
            EntryTabControl->hide();
        }
        ShowDebuggingCount(37);
        EntryTabControl->setCurrentWidget(EntryTab);
        // A window laid out by the program gives the flashcard kanji its
        // default font, sized by the drill's kanji panel once that is laid out.
        EnlargedKanjiDefaultsDue = AutoWindowGeometry;
        OpenStartPanels();
        // With the data sound the decomposition modes can be lit and the scope page counts its groups.
        if (const THelpForm* help = helpframe::FrameOf(*this);
            (PanelsN > 2 || !help || !help->WelcomeCheckBox->isChecked()) && DatabaseSound) {
            RM->EnableDecompositionModeItems(true);
            if (ScopePage && !ScopePage->LabelsFilled) {
                ScopePage->Connection = &TheDataModule->FDConnection;
                ScopePage->FillInLabels();
            }
        }
        ShowDebuggingCount(38);
        StartLayout();
        if (ShouldBeMaximized) MaximisedStart();
        ShowDebuggingCount(39);
        FinishStartPanels();
        // Under Wine the style's font lacks the Japanese glyphs: the boxes
        // that take typed Japanese use the family the marker names.
        if (LinuxMode && !LinuxFontFamily.isEmpty()) {
            const auto useLinuxFamily = [](QWidget* w) {
                if (!w) return;
                QFont f = w->font();
                f.setFamily(LinuxFontFamily);
                w->setFont(f);
            };
            auto* words = static_cast<words::TPhonDict*>(PhD);
            for (QWidget* w : {static_cast<QWidget*>(Reading), static_cast<QWidget*>(Meaning),
                               static_cast<QWidget*>(words ? words->Reading : nullptr),
                               static_cast<QWidget*>(words ? words->Meaning : nullptr)})
                useLinuxFamily(w);
            GroupsPanel.whenBuilt([useLinuxFamily](TDGForm* g) { useLinuxFamily(g->GroupMemo); });
        }
        ShowDebuggingCount(40);
        ResizeHandlingOn = true;
        RunLog << QStringLiteral("Overall loading time:  %1 ms").arg(LastTickCount - StartTickCount);
    }
    DropRadicalInfoEarly();  // not taken when the start ended early
    if (AboutForm) {
        // Gone now, not at the next turn of the event loop: its window and
        // pictures are freed before the first paint, and the memory the
        // start gives back just after the show takes them along.
        AboutForm->hide();
        delete AboutForm;
        AboutForm = nullptr;
    }
    SplashMode = false;  // the start is over: from now on the box is the about box
    Timer1->start();
}

void TLookUp::Timer1Timer() {
    if (!StartUpDone && !StartAborted) return;
    if (StartAborted) {
        StartUpDone = false;
        close();
        return;
    }
    if (RestoreFocusPending) {
        Timer1->setInterval(Timer1->property("Tag").toInt());
        activateWindow();
        FormTheCaption(*this, false);
        RestoreFocusPending = false;
        return;
    }
    if (ResizeFailureCount == 2) {
        Timer1->stop();
        StartAborted = true;
        ShowAppMessage(0, 0, QStringLiteral("Программа не может запуститься."), QStringLiteral("The application cannot run."),
                       QStringLiteral("L'applicazione non può essere eseguita."));
        return;
    }
    if (!FirstTimerTickDone) {
        FirstTimerTickDone = true;
        donation::PlaceReminder();
        return;
    }
    if (UpdateCheckPending) {
        UpdateCheckPending = false;
        if (StartUpdateCheck) StartUpdateCheck();
        return;
    }
    if (SearchRetryPending) {
        // Once: a search that fails again asks for its own retry.
        SearchRetryPending = false;
        RadicalSearch(SearchRetryButton == QLatin1Char('F'));
        return;
    }
    // The word dictionary's history button is pressed exactly while its list
    // is shown (a list whose panel went away is released with its button),
    // and usable when there is history.
    words::WordResults* wr = static_cast<words::TPhonDict*>(PhD)->Results;
    if (QToolButton* h = wr->HistoryButton) {
        const bool shown = h->isChecked() && wr->historyFrame() && wr->historyFrame()->isVisibleTo(this);
        if (h->isChecked() != shown) {
            h->setChecked(false);
            return;
        }
        const bool has = !wr->history().empty() || h->isChecked();
        if (h->isEnabled() != has) {
            h->setEnabled(has);
            return;
        }
    }
    if (ResizeHandlingOn) {
        if (RM->Pointer.CheckArrows) RM->Pointer.CheckArrows();
        return;
    }
    ResizeHandlingOn = true;
    FormResize();
}

void TLookUp::HandOverFromSecondStart() {
    if (!m_readyForHandOver) {
        m_handOverPending = true;
        QWidget* front = QApplication::activeModalWidget();
        if (!front && AboutForm && AboutForm->isVisible()) front = AboutForm;
        if (front) {
            front->raise();
            front->activateWindow();
        }
        return;
    }
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    // A question open over the window stays in front of it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

void TLookUp::SetReadyForHandOver() {
    m_readyForHandOver = true;
    if (!m_handOverPending || StartAborted || !isVisible()) return;
    m_handOverPending = false;
    raise();
    activateWindow();
}

void TLookUp::LastOperations() {
    if (!StartUpDone) return;
    // The marks belong to the drill; without it there are none to write, and
    // the file from an earlier run stays as it is.
    // A file that cannot be written keeps its old content; the user is told why.
    auto notWritten = [this](const QString& path, const QString& reason) {
        StartUpDone = false;
        const QString file = QDir::toNativeSeparators(path);
        ShowAppMessage(0, 0,
                       QStringLiteral("Не удалось записать файл\n%1\n(%2).\nПрежний файл сохранен без изменений.")
                           .arg(file, reason),
                       QStringLiteral("The file\n%1\ncould not be written (%2).\nThe earlier file is kept unchanged.")
                           .arg(file, reason),
                       QStringLiteral("Impossibile scrivere il file\n%1\n(%2).\nIl file precedente resta invariato.")
                           .arg(file, reason));
    };
    QString reason;
    if (DrillKanaMarks) {
        const QString path = KanaMarksPath(DataDirectory);
        if (!WriteKanaMarks(path, DrillKanaMarks(), &reason)) notWritten(path, reason);
    }
    if (NamesCustomized) {
        const QString path = NewNamesPath(DataDirectory);
        // The file refused at start is kept beside the new one, never overwritten.
        if (NewNamesRejected && QFileInfo::exists(path) && KeepAsBad(path).isEmpty())
            notWritten(path, QStringLiteral("the damaged file could not be kept aside"));
        else if (!WriteNewNames(path, InterfaceLanguage, &reason))
            notWritten(path, reason);
    }
}

void TLookUp::WriteZorvaneLog() {
    const QString meaning = RadicalTableMeaningText ? RadicalTableMeaningText() : QString();
    if (meaning.toLower() != QLatin1String("log") || DataDirectory.isEmpty()) return;
    QByteArray bytes;
    for (const QString& l : std::as_const(RunLog)) bytes += l.toLocal8Bit() + "\r\n";
    WriteWholeFile(QDir(DataDirectory).filePath(QStringLiteral("VelmoraLog.txt")), bytes);
}

void TLookUp::DisableAllTimers() {
    Timer1->stop();
    TimerNoRes->stop();
    if (auto* scan = findChild<QTimer*>(QStringLiteral("ScanTimer"), Qt::FindDirectChildrenOnly)) scan->stop();
    if (TDrillForm* drill = DrillPanel.built()) drill->SlideshowTimer->stop();
    // The fonts page's timers (the blinking of the element being set).
    if (TOptsFrame* options = BuiltOptionsPage(*this))
        if (QWidget* fonts = options->SubPage(OptionsSubPage::Fonts))
            for (QTimer* t : fonts->findChildren<QTimer*>()) t->stop();
}

bool TLookUp::FormCloseQuery() {
    if (StartAborted) return true;
    if (AskAboutGroupChanges && !AskAboutGroupChanges()) return false;
    if (!((CloseConfirmed || CloseWithoutAsking) && !AlwaysAskOnClose)) {
        TQuestionForm q(CloseConfirmed, CloseWithoutAsking, AlwaysAskOnClose, this);
        q.AskTheLastQuestion();
        if (!CloseConfirmed) return false;
    }
    // A maintainer's edits are never dropped by the close.
    if (EditorModeOn && !WriteEditorsBeforeClose(*this)) {
        CloseConfirmed = false;
        return false;
    }
    donation::ShowIfDue(*this);
    LastOperations();
    DisableAllTimers();
    SaveAllSettings();
    WriteZorvaneLog();
    return true;
}

void TLookUp::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) e->accept();
    else e->ignore();
}

void TLookUp::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && StartUpDone && !StartAborted) {
        // Deferred actions wait while the window is inactive, and the pad's
        // "click on kanji" prompt ends.
        if (isActiveWindow()) {
            Timer1->start();
        } else {
            Timer1->stop();
            if (pad::TQZ* pad = BuiltPad(*this)) pad->QuilloStopClickOnKanjiLabel();
        }
    }
    if (e->type() == QEvent::WindowStateChange && StartUpDone && !StartAborted) {
        // Minimised from the taskbar and back: the window comes back in the
        // state it had, and the focus and caption follow soon after.
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        if (isMinimized() && !(old & Qt::WindowMinimized) && !MinimizedWithOwner) {
            MinimizedWithOwner = true;
            MaximizedBeforeMinimize = bool(old & Qt::WindowMaximized);
        } else if (!isMinimized() && (old & Qt::WindowMinimized) && MinimizedWithOwner) {
            MinimizedWithOwner = false;
            if (MaximizedBeforeMinimize && !isMaximized()) showMaximized();
            RestoreFocusPending = true;
            Timer1->setInterval(100);
            Timer1->start();
        }
    }
}
