#include "mainwindow/widgets/LookUp.h"

#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "data/CloseFiles.h"
#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "settings/SettingsFile.h"
#include "data/SmartCursor.h"
#include "mainwindow/widgets/AboutForm.h"
#include "entry/widgets/Entry.h"
#include "search/Decomposition.h"
#include "search/KanjiQuery.h"
#include "search/RadicalSearch.h"
#include "search/RadicalSelection.h"
#include "search/ReadingInput.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "platform/os/Folders.h"
#include "settings/TranscriptionSettings.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "mainwindow/widgets/RadicalInformationSetup.h"
#include "toolkit/Syllables.h"
#include "data/CodeBook.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordSearchBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextStream>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

TLookUp* LookUp = nullptr;

namespace {
qint64 tickCount() { return QDateTime::currentMSecsSinceEpoch(); }

QFrame* makeFrame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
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

TLookUp::TLookUp(QWidget* parent) : QMainWindow(parent) {
    LookUp = this;
    setObjectName(QStringLiteral("LookUp"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer1->setProperty("Tag", 1000);
    connect(Timer1, &QTimer::timeout, this, &TLookUp::Timer1Timer);
    TimerNoRes = new QTimer(this);
    TimerNoRes->setSingleShot(true);
    FolderQuestion = [this](bool damaged) { return askFolderInSplash(damaged); };
    DatabaseInUseQuestion = [] {
        const DatabaseMessage m = DatabaseInUseMessage();
        ShowAppMessage(4, 2, m.russian, m.english, m.italian);  // Yes / No
        return MessageAnswerOK;
    };
    ScreenQuestion = [this] { return askScreenInSplash(); };
    TabletQuestion = [this] { return askTabletInSplash(); };
    DeviceLooksLikeTablet = [] { return IsTabletPC(); };
    setWindowTitle(RussianEdition ? QStringLiteral("VELMORA") : QStringLiteral("Zorvane"));
    buildPanels();
    wireHooks();
    resize(1100, 800);
}

void TLookUp::wireHooks() {
    // Every hook whose two ends exist. Those of the word dictionary and of the
    // window caption wait for their panels.
    RadicalTableMeaningText = [this] { return Meaning->text(); };
    // "-" or "+" in the Meaning box makes a left press pick without the mask.
    RM->Pointer.MeaningText = RadicalTableMeaningText;
    MessageServices.radicalTableReadingFocused = [this] { return Reading->hasFocus(); };
    MessageServices.enableDeferredTimer = [this] { Timer1->start(); };
    MessageServices.showAaTab = [this] { EntryTabControl->setCurrentWidget(AaTab); };
}

void TLookUp::buildSearchBar() {
    // Until the full search controls arrive: the boxes and the P, F and Clear buttons.
    SearchGroupBox = makeFrame(RightContainer, "SearchGroupBox");
    auto* row = new QHBoxLayout(SearchGroupBox);
    row->setContentsMargins(2, 2, 2, 2);
    StrokesNumber = new QLineEdit(SearchGroupBox);
    StrokesNumber->setMaximumWidth(40);
    Reading = new QLineEdit(SearchGroupBox);
    Meaning = new QLineEdit(SearchGroupBox);
    PartialButton = new QPushButton(QStringLiteral("P"), SearchGroupBox);
    FullButton = new QPushButton(QStringLiteral("F"), SearchGroupBox);
    ClearButton = new QPushButton(QStringLiteral("Clear"), SearchGroupBox);
    StrokesNumber->setPlaceholderText(QStringLiteral("Strokes"));
    Reading->setPlaceholderText(QStringLiteral("Reading"));
    Meaning->setPlaceholderText(QStringLiteral("Meaning"));
    for (QWidget* w : {static_cast<QWidget*>(StrokesNumber), static_cast<QWidget*>(Reading),
                       static_cast<QWidget*>(Meaning), static_cast<QWidget*>(PartialButton),
                       static_cast<QWidget*>(FullButton), static_cast<QWidget*>(ClearButton)})
        row->addWidget(w);
    for (QPushButton* b : {PartialButton, FullButton}) b->setMaximumWidth(32);
    connect(PartialButton, &QPushButton::clicked, this, [this] { RadicalSearch(false); });
    connect(FullButton, &QPushButton::clicked, this, [this] { RadicalSearch(true); });
    connect(ClearButton, &QPushButton::clicked, this, [this] {
        RM->ClearSelectedCells();
        RM->DrawTable();
        StrokesNumber->clear();
        Reading->clear();
        Meaning->clear();
    });
    for (QLineEdit* e : {StrokesNumber, Reading, Meaning})
        connect(e, &QLineEdit::returnPressed, this, [this] { RadicalSearch(false); });
    SearchGroupBox->resize(400, 30);
}

void TLookUp::RadicalSearch(bool full) {
    LastFoundKanji.clear();
    LastSearchMessage.clear();
    if (!DatabaseSound || !TheDataModule || !TheDataModule->FDConnection.connected()) return;
    ISmartCursor busy = TSmartCursor::HourGlass();
    std::array<int, 9> cells{};
    for (int i = 1; i <= 9; ++i) cells[size_t(i - 1)] = SelectedCodes[size_t(i)];
    const bool radicals = std::any_of(cells.begin(), cells.end(), [](int c) { return c != 0; });
    search::StrokeInput strokes;
    strokes.text = StrokesNumber->text();
    for (int i = 1; i <= 9; ++i) {
        strokes.selectedRadicals[size_t(i - 1)] = SelectedCodes[size_t(i)];
        strokes.selectedRadicalStrokes[size_t(i - 1)] = SelectedStrokes[size_t(i)];
    }
    if (radicals && full) {
        // F searches by the radicals alone: say which filled boxes it ignores.
        const bool st = !StrokesNumber->text().isEmpty(), rd = !Reading->text().isEmpty(), mn = !Meaning->text().isEmpty();
        const int n = int(st) + int(rd) + int(mn);
        if (n > 0) {
            QString en, ru, it;
            if (rd) {
                en = QStringLiteral("reading");
                ru = QStringLiteral("чтение");
                it = QStringLiteral("lettura");
                if (mn && st) {
                    en += QStringLiteral(", meaning and number of strokes");
                    ru += QStringLiteral(", значение и число штрихов");
                    it += QStringLiteral(", significato e numero di tratti");
                } else if (mn) {
                    en += QStringLiteral(" and meaning");
                    ru += QStringLiteral(" и значение");
                    it += QStringLiteral(" e significato");
                } else if (st) {
                    en += QStringLiteral(" and number of strokes");
                    ru += QStringLiteral(" и число штрихов");
                    it += QStringLiteral(" e numero di tratti");
                }
            } else if (mn) {
                en = st ? QStringLiteral("meaning and number of strokes") : QStringLiteral("meaning");
                ru = st ? QStringLiteral("значение и число штрихов") : QStringLiteral("значение");
                it = st ? QStringLiteral("significato e numero di tratti") : QStringLiteral("significato");
            } else {
                en = QStringLiteral("number of strokes");
                ru = QStringLiteral("число штрихов");
                it = QStringLiteral("numero di tratti");
            }
            en += n == 1 ? QStringLiteral(" is ignored.") : QStringLiteral(" are ignored.");
            ru += n == 1 ? QStringLiteral(" игнорируется.") : QStringLiteral(" игнорируются.");
            it += n == 1 ? QStringLiteral(" è ignorato.") : QStringLiteral(" sono ignorati.");
            ShowAppMessage(2, 1,
                           (n == 1 ? QStringLiteral("В поисковом режиме П заданное ")
                                   : QStringLiteral("В поисковом режиме П заданные ")) + ru,
                           QStringLiteral("In F search mode, specified ") + en,
                           QStringLiteral("In modalità di ricerca F, specificata") + it);
            if (!MessageAnswerOK) return;
        }
    }
    int depth = Settings.DecompositionDepth;
    if (radicals && depth == 1 && ChosenRadicalsHaveVariants()) {
        const QString q = QStringLiteral("\"");
        ShowAppMessage(4, 3,
                       QStringLiteral("Выбраны радикалы, возможные вариации которых\nна глубине разбиения ") + q +
                           QStringLiteral("Экстра") + q + QStringLiteral(" не учитываются.\nДля них лучше подходит глубина ") + q +
                           QStringLiteral("Максимум") + q + QStringLiteral(".\n\nИскать на глубине ") + q +
                           QStringLiteral("Максимум") + q + QStringLiteral("?"),
                       QStringLiteral("The chosen radicals can have variations which are not\ntaken into account at ") + q +
                           QStringLiteral("Extra") + q +
                           QStringLiteral(" decompostion depth.\nMaximum depth might be better for them.\n\nDo you want to search at the maximum depth?"),
                       QString());
        if (MessageAnswerOK) depth = 2;
        else if (!MessageAnswerNo) return;  // closed without an answer: nothing is searched
    }
    if (radicals) {
        search::RadicalSearchInput in;
        in.selectedRadicals = cells;
        in.fullSearch = full;
        in.depth = depth;
        in.withNonStandard = Settings.WithNS;
        in.unfoldedProbeOK = UnfoldedProbeOK;
        in.strokes = strokes;
        in.russianEdition = RussianEdition;
        in.interfaceLanguage = InterfaceLanguage;
        if (!full) {
            in.meaning = Meaning->text();
            if (!Reading->text().isEmpty()) {
                search::ReadingCheckContext ctx;
                ctx.interfaceLanguage = InterfaceLanguage;
                ctx.russianEdition = RussianEdition;
                const search::ReadingCheck check = search::ReadingPreAnalysis(Reading->text(), ctx);
                if (check.ReadingErrorState > 0) {
                    LastSearchMessage = check.ReadingErrorText;
                    ShowAppMessage(0, 0, LastSearchMessage, LastSearchMessage, LastSearchMessage);
                    return;
                }
                const search::ReadingPatterns patterns =
                    search::ReadingAnalysis(Reading->text(), search::SourceRadicalTable, check);
                in.readingPatterns = patterns.patterns;
                in.readingBoxNonEmpty = true;
                in.onPressed = check.onPressed;
                in.kunPressed = check.kunPressed;
            }
        }
        if (!m_decompositions) {
            m_decompositions = std::make_unique<search::DecompositionData>();
            // The arrays loaded at start-up already hold both tables; read them
            // from the database only when they could not be built.
            if (RadicalArray.size() > 1 && StructureArray.size() > 1 && RadicalArray[1][raRadical] != -1 &&
                StructureArray[1][saKNomer] != -1)
                m_decompositions->setFromArrays({RadicalArray.begin() + 1, RadicalArray.end()},
                                                {StructureArray.begin() + 1, StructureArray.end()});
            else
                m_decompositions->load(TheDataModule->FDConnection);
            m_unfoldedIndex = std::make_unique<search::UnfoldedIndex>();
            if (UnfoldedProbeOK) m_unfoldedIndex->load(TheDataModule->FDConnection);
        }
        in.unfoldedIndex = m_unfoldedIndex.get();
        const search::RadicalSearchResult r = search::TheSearch(TheDataModule->FDConnection, *m_decompositions, in);
        if (r.failed) {
            LastSearchMessage = r.message;
            ShowAppMessage(0, 0, r.message, r.message, r.message);
            return;
        }
        LastFoundKanji = r.kanji;
    } else {
        search::NonRadicalSearchInput in;
        in.strokes = strokes;
        in.reading = Reading->text();
        in.meaning = Meaning->text();
        in.russianEdition = RussianEdition;
        in.interfaceLanguage = InterfaceLanguage;
        in.scopeClause = QStringLiteral("Utility>0");
        const search::NonRadicalSearchResult r = search::NonRadicalSearch(TheDataModule->FDConnection, in);
        LastSearchMessage = r.message;
        if (!r.message.isEmpty()) ShowAppMessage(0, 0, r.message, r.message, r.message);
        LastFoundKanji = r.kanji;
    }
    if (LastFoundKanji.size() == 1 && InsertEntry) InsertEntry(LastFoundKanji.front());
    if (LayoutMode == 1 || LayoutMode == 6) ChangeLayoutMode(LayoutMode == 1 ? 2 : 4, false);
    LUR->ShowKanji(LastFoundKanji, 1, false);
    LURHeadingLabel->setText(LUR->Caption());
}

TLookUp::~TLookUp() {
    if (LookUp == this) {
        LookUp = nullptr;
        MessageServices = {};  // they reach into this window
    }
}

void TLookUp::buildPanels() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    LeftToolBar = makeFrame(central, "LeftToolBar");
    RightToolBar = makeFrame(central, "RightToolBar");
    LeftContainer = makeFrame(central, "LeftContainer");
    RightContainer = makeFrame(central, "RightContainer");
    LURHeading = makeFrame(central, "LURHeading");
    LURHeadingLabel = new QLabel(LURHeading);
    LURHeadingLabel->setObjectName(QStringLiteral("LURHeadingLabel"));
    LUR = new TLookUpRes(central);
    LUR->setObjectName(QStringLiteral("LUR"));
    LUR->ShowEntry = [this](int kanji) {
        if (InsertEntry) InsertEntry(kanji);
    };
    LUR->BasicHeightChanged = [this] { ArrangeAllEntryTabs(1); };
    EntryHeadingLabel = new QLabel(central);
    EntryHeadingLabel->setObjectName(QStringLiteral("EntryHeadingLabel"));
    EntryTabControl = new QTabWidget(central);
    EntryTabControl->setObjectName(QStringLiteral("EntryTabControl"));
    EntryTab = new QWidget;
    AaTab = new QWidget;
    EntryTabControl->addTab(EntryTab, QStringLiteral("Entry"));
    Entry = new TEntry(EntryTab, 0);
    auto* entryLayout = new QVBoxLayout(EntryTab);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(Entry);
    InsertEntry = [this](int kanji) { Entry->InsertEntry(kanji); };
    EntryTabControl->addTab(AaTab, QStringLiteral("Aa"));
    wireEntryHooks();

    RM = new TRM(RightContainer);
    RM->setObjectName(QStringLiteral("RM"));
    QZ = makeFrame(RightContainer, "QZ");
    KDr = makeFrame(RightContainer, "KDr");
    DrG = makeFrame(RightContainer, "DrG");
    auto* phonDict = new words::TPhonDict(LeftContainer);
    PhD = phonDict;
    UnR = makeFrame(LeftContainer, "UnR");
    RInf = NewRadicalPanels(LeftContainer);
    Opts = makeFrame(LeftContainer, "Opts");
    Hlp = makeFrame(LeftContainer, "Hlp");
    for (QFrame* f : {QZ, KDr, DrG, UnR, RInf, Opts, Hlp}) f->hide();

    const char* left[] = {"Words", "List", "Radical", "Options", "Help"};
    for (const char* t : left) {
        auto* b = new QPushButton(QString::fromLatin1(t), LeftToolBar);
        b->setCheckable(true);
        LeftToolBarButtons << b;
    }
    // Words: the word dictionary takes the left panel, shown if it was hidden.
    const auto showWords = [this] {
        for (QFrame* f : {UnR, RInf, Opts, Hlp}) f->hide();
        PhD->show();
        PhD->raise();
        for (int i = 0; i < LeftToolBarButtons.size(); ++i) LeftToolBarButtons[i]->setChecked(i == 0);
        if (!LeftFramesContainer->isVisible()) ManagePanels(1);
    };
    connect(LeftToolBarButtons[0], &QPushButton::clicked, this, showWords);
    phonDict->ShowPanel = showWords;
    // A joint word search shows its kanji as the kanji search does.
    phonDict->ShowJointKanji = [this](const std::vector<int>& kanji) {
        Reading->clear();
        Meaning->clear();
        if (kanji.empty()) return;
        LastFoundKanji = kanji;
        if (kanji.size() == 1 && InsertEntry) InsertEntry(kanji.front());
        LUR->ShowKanji(kanji, 1, false);
        LURHeadingLabel->setText(LUR->Caption());
    };
    RM->Pointer.SendImageToPositioning = [phonDict](int kanji) { phonDict->SbyKR->SendImageToPositioning(kanji); };
    RM->Pointer.SetRadical = [phonDict](int code) { phonDict->SbyKR->SetRadical(code); };
    LeftToolBarButtons[0]->setChecked(true);
    const char* right[] = {"Entry", "Table of radicals", "Pad", "Flashcards", "Flashcard groups"};
    for (const char* t : right) {
        auto* b = new QPushButton(QString::fromLatin1(t), RightToolBar);
        b->setCheckable(true);
        RightToolBarButtons << b;
    }
    RightToolBarButtons[0]->hide();  // the entry button exists with one panel only
    // The flashcard-group editor fills the right frames container.
    auto* groupEditor = new TDGForm(RightContainer);
    groupEditor->hide();
    connect(RightToolBarButtons[4], &QPushButton::clicked, this, [this, groupEditor] {
        // The previous run's file and group choose what the editor opens first.
        groupEditor->SavedGroupFileName = Settings.GroupFileName;
        groupEditor->LastSessionGroup = Settings.LastSessionGroup;
        ShowGroupEditor(groupEditor, RightFramesContainer);
    });
    AskAboutGroupChanges = [groupEditor] {
        groupEditor->AskAboutChanges();
        return !groupEditor->DontClose;
    };
    // While the group editor is shown, the kanji the entry shows and the
    // results found are offered to it.
    InsertEntry = [this, groupEditor](int kanji) {
        Entry->InsertEntry(kanji);
        if (groupEditor->isVisible()) groupEditor->DrawKanjiImageToAdd(kanji);
    };
    LUR->AfterShowResults = [this, groupEditor] {
        if (!groupEditor->isVisible() || LUR->Chislo < 2) return;
        const auto n = std::min<size_t>(size_t(LUR->Chislo), LUR->KanjiTags.size());
        groupEditor->OfferList(std::vector<int>(LUR->KanjiTags.begin(), LUR->KanjiTags.begin() + long(n)), 1);
    };
    // The drill works on the groups of the group editor's file.
    auto* drill = new TDrillForm(RightContainer);
    drill->hide();
    drill->Session.Groups = &groupEditor->Groups;
    drill->EnsureGroupsLoaded = [this, groupEditor] {
        groupEditor->SavedGroupFileName = Settings.GroupFileName;
        groupEditor->LastSessionGroup = Settings.LastSessionGroup;
        PrepareGroupEditor(groupEditor);
    };
    drill->GroupsChanged = [groupEditor] {
        groupEditor->FileWasChanged();
        groupEditor->ShowGroups(groupEditor->G);
    };
    // "Specified by search": the radicals selected in the table and the search boxes.
    drill->Session.SearchFields = [this] {
        drills::KanjiScopeInput in;
        for (int i = 1; i <= 9; ++i) {
            in.selectedRadicals[size_t(i - 1)] = SelectedCodes[size_t(i)];
            in.strokes.selectedRadicals[size_t(i - 1)] = SelectedCodes[size_t(i)];
            in.strokes.selectedRadicalStrokes[size_t(i - 1)] = SelectedStrokes[size_t(i)];
        }
        in.strokes.text = StrokesNumber ? StrokesNumber->text() : QString();
        in.reading = Reading ? Reading->text() : QString();
        in.meaning = Meaning ? Meaning->text() : QString();
        in.depth = Settings.DecompositionDepth;
        in.withoutNonStandard = !Settings.WithNS;
        return in;
    };
    drill->Session.KanjiScope = [](const drills::KanjiScopeInput& in, bool* ok, QString* message) {
        if (!TheDataModule || !TheDataModule->FDConnection.connected()) {
            if (ok) *ok = false;
            return std::vector<int>{};
        }
        return drills::RunKanjiScope(TheDataModule->FDConnection, in, ok, message);
    };
    connect(RightToolBarButtons[3], &QPushButton::clicked, this, [this, drill] {
        if (drill->FirstShowing) drill->DrillSettingsString = Settings.DrillSettingsString;
        drill->CursiveFontFamily = Settings.DrillCursiveFont;
        ShowDrill(drill, RightFramesContainer);
    });
    DrillKanaMarks = [drill] { return drill->CurrentKanaMarks(); };
    // Stand-in until the help frame exists: it will open the chapter on flashcard groups.
    groupEditor->ShowHelp = [] {
        ShowAppMessage(0, 0, QStringLiteral("Справка об учебных группах пока не написана."),
                       QStringLiteral("The help on flashcard groups is not written yet."),
                       QStringLiteral("The help on flashcard groups is not written yet."));
    };
    buildSearchBar();
    buildLayoutControls();
    InstallOptionsPage(*this);
    InstallRadicalInformation(*this);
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
        QFile f(QStringLiteral("ThisIsLinux.txt"));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            if (lines.size() > 3) LinuxFontFamily = lines[3].trimmed();
        }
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
    SetReadingMessageSink([](const QString& t) { ShowAppMessage(0, 0, t, t, t); });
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
    if (LinuxMode) ImageClearColor = palette().color(QPalette::Window).rgba();
    // Not known from the settings: a device that looks like a tablet is asked
    // once; the answer is saved (key sTA) and not asked again.
    if (ThisDeviceIsTabletPC == 0 && DeviceLooksLikeTablet && DeviceLooksLikeTablet() && TabletQuestion)
        ThisDeviceIsTabletPC = TabletQuestion();
    FillSystemFontLists();
    ShowDebuggingCount(11);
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
    if (RussianEdition || ItalianDatabase) InterfaceLanguage = Settings.InterfaceLanguage;
    PanelsN = Settings.PanelsN;
    LayoutMode = Settings.LayoutMode;
    LeftAndRightSwapped = Settings.LeftAndRightSwapped;
    ShouldBeMaximized = Settings.ShouldBeMaximized;
    LURisHidden = Settings.LURisHidden;
    CloseWithoutAsking = Settings.CloseWithoutAsking;
    CurrentTranscriptionSettings = TranscriptionSettings::FromString(Settings.TranscriptionSettingsString);
    SetBoFFromString(Settings.BmpOrFontSettingsString);
    UtilityMarkSize = Settings.UtilityMarkSize;
    ThisDeviceIsTabletPC = Settings.DeviceType;
    ApplyOptionsSettings(*this);
    static_cast<words::TPhonDict*>(PhD)->ApplySettings(Settings, SettingsFileFound);
}

void TLookUp::SaveAllSettings() {
    if (StartAborted || DataDirectory.isEmpty()) return;
    SettingsContext ctx = SettingsContext::current(RightPanelMinimumWidthFor(DefaultRadicalButtonSize));
    StoreOptionsSettings(*this);
    static_cast<words::TPhonDict*>(PhD)->StoreSettings(Settings);
    Settings.InterfaceLanguage = InterfaceLanguage;
    Settings.PanelsN = PanelsN;
    Settings.LayoutMode = LayoutMode;
    Settings.LeftAndRightSwapped = LeftAndRightSwapped;
    Settings.LURisHidden = LURisHidden;
    Settings.CloseWithoutAsking = CloseWithoutAsking;
    if (!isMaximized()) {
        Settings.WindowLeft = x();
        Settings.WindowTop = y();
        Settings.WindowWidth = width();
        Settings.WindowHeight = height();
    }
    Settings.ShouldBeMaximized = isMaximized();
    Settings.RadicalButtonSize = RadicalButtonSize;
    Settings.MidPanelWidth = EntryTabControl->width();
    Settings.RightPanelWidth = int(RightPanelWidth);
    Settings.RightPanelTab = RightPanelTab;
    Settings.LeftPanelTab = LeftPanelTab;
    Settings.FontsAndColors = DisplayFontsAndColors;
    Settings.TranscriptionSettingsString = CurrentTranscriptionSettings.ToString();
    Settings.BmpOrFontSettingsString = BoFToString();
    Settings.UtilityMarkSize = UtilityMarkSize;
    Settings.DeviceType = ThisDeviceIsTabletPC;
    if (auto* groups = findChild<TDGForm*>(); groups && !groups->CurrentFileName.isEmpty()) {
        Settings.GroupFileName = groups->CurrentFileName;
        Settings.LastSessionGroup = groups->G;
    }
    if (auto* drill = findChild<TDrillForm*>(); drill && !drill->FirstShowing) Settings.DrillSettingsString = drill->ComposeSettingString();
    PrepareSettingsForSave(Settings, ctx, false, true);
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

void TLookUp::showStartKanji() {
    RandomStartKanji = 0;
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
    // The entry marks the start done when it has drawn the first kanji; with
    // no kanji to show there is nothing to wait for.
    if (RandomStartKanji > 0 && InsertEntry) InsertEntry(RandomStartKanji);
    else StartUpDone = true;
}

void TLookUp::JustBeforeFormShow() {
    if (!StartAborted) {
        if (!(RussianEdition || ItalianDatabase)) InterfaceLanguage = LangEnglish;
        {
            // A table that passed its probe can still lack a column; its
            // array then stays empty and the program goes on without it.
            db::Connection& conn = TheDataModule->FDConnection;
            auto guarded = [this](const char* what, const std::function<void()>& f) {
                try {
                    f();
                } catch (const db::Error& e) {
                    RunLog << QStringLiteral("%1 not loaded: %2").arg(QLatin1String(what), e.message());
                }
            };
            if (StructureProbeOK) guarded("StructureArray", [&] { FormStructureArray(conn); });
            if (ElementsProbeOK) guarded("RadicalArray", [&] { FormRadicalArray(conn); });
            if (KanjiProbeOK) guarded("KanjiArray", [&] { FormKanjiArray(conn, false); });
        }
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
        }
        FillElementGlyphShapes(ShippedCodeBook());
        try {
            RM->FillInfo(DatabaseSound ? &TheDataModule->FDConnection : nullptr);
        } catch (const db::Error&) {
            RM->FillInfo(nullptr);  // the code book's own strings
        }
        RadicalButtonSize = Settings.RadicalButtonSize;
        RightPanelTab = Settings.RightPanelTab;
        LeftPanelTab = Settings.LeftPanelTab;
        AutoWindowGeometry = Settings.AutoWindowGeometry;
        if (!AutoWindowGeometry)
            setGeometry(Settings.WindowLeft, Settings.WindowTop, Settings.WindowWidth, Settings.WindowHeight);
        if (Settings.MidPanelWidth > 0) MidPanelWidth = Settings.MidPanelWidth;
        if (Settings.RightPanelWidth > 0) RightPanelWidth = Settings.RightPanelWidth;
        SetRadicalButtonSize();
        LUR->InitializeNewImageArray();
        if (Settings.CheckUpdatesAtStart) UpdateCheckPending = true;
        if (DatabaseSound) {
            if (LURisHidden) {
                // the unfolded list's import button waits for the list
            } else {
                LURHeadingLabel->setText(Tr3(QStringLiteral("(групп не найдено)"), QStringLiteral("(no groups found)"),
                                             QStringLiteral("(nessun gruppo trovato)")));
            }
            showStartKanji();
        } else {
            EntryTabControl->hide();
        }
        EntryTabControl->setCurrentWidget(EntryTab);
        if (PanelsN == 1) {
            LayoutMode = 6;
            ShouldBeMaximized = false;
        } else if (PanelsN == 2 && LayoutMode != 5 && LayoutMode != 6) {
            LayoutMode = 4;
        }
        if (LRSwapped()) SwapPanels();
        ChangeLayoutMode(LayoutMode, false);
        if (ShouldBeMaximized) {
            IsActuallyMaximized = true;
            showMaximized();
            ArrangeLeftMidAndRight();
            IsActuallyMaximized = ShouldBeMaximized = false;
        }
        ResizeHandlingOn = true;
        RunLog << QStringLiteral("Overall loading time:  %1 ms").arg(LastTickCount - StartTickCount);
    }
    if (AboutForm) {
        AboutForm->hide();
        AboutForm->deleteLater();
        AboutForm = nullptr;
    }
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
        return;
    }
    if (UpdateCheckPending) {
        // The update check arrives with its own window; nothing is fetched until then.
        UpdateCheckPending = false;
        return;
    }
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
    if (DrillKanaMarks && !WriteKanaMarks(KanaMarksPath(DataDirectory), DrillKanaMarks())) StartUpDone = false;
    if (NamesCustomized) {
        const QString path = NewNamesPath(DataDirectory);
        if (NewNamesRejected) {
            // The file refused at start is kept beside the new one, not overwritten.
            const QString aside = path + QStringLiteral(".bad");
            QFile::remove(aside);
            QFile::rename(path, aside);
        }
        if (!WriteNewNames(path, InterfaceLanguage)) StartUpDone = false;
    }
}

void TLookUp::WriteZorvaneLog() {
    const QString meaning = RadicalTableMeaningText ? RadicalTableMeaningText() : QString();
    if (meaning.toLower() != QLatin1String("log") || DataDirectory.isEmpty()) return;
    QSaveFile f(QDir(DataDirectory).filePath(QStringLiteral("VelmoraLog.txt")));
    if (!f.open(QIODevice::WriteOnly)) return;
    for (const QString& l : std::as_const(RunLog)) {
        f.write(l.toLocal8Bit());
        f.write("\r\n");
    }
    f.commit();
}

void TLookUp::DisableAllTimers() {
    Timer1->stop();
    TimerNoRes->stop();
}

bool TLookUp::FormCloseQuery() {
    if (StartAborted) return true;
    if (AskAboutGroupChanges && !AskAboutGroupChanges()) return false;
    if (!((CloseConfirmed || CloseWithoutAsking) && !AlwaysAskOnClose)) {
        TQuestionForm q(CloseConfirmed, CloseWithoutAsking, AlwaysAskOnClose, this);
        q.AskTheLastQuestion();
        if (!CloseConfirmed) return false;
    }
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
        // Deferred actions wait while the window is inactive.
        if (isActiveWindow()) Timer1->start();
        else Timer1->stop();
    }
}
