#include "mainwindow/widgets/EditorSetup.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "data/StartArrays.h"
#include "editor/DecompositionEditing.h"
#include "editor/EditorBuild.h"
#include "editor/WordEditorSession.h"
#include "editor/widgets/KanjiEditFrame.h"
#include "editor/widgets/RadInfoEditFrame.h"
#include "editor/widgets/StructureEditFrame.h"
#include "editor/widgets/TangoEditForm.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/RadicalInformationSetup.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/Syllables.h"
#include "words/WordText.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

struct EditorWindows {
    QPointer<editor::TTangoEditForm> word;
    QPointer<editor::TKEFrame> kanji;
    QPointer<editor::TRIEFrame> radical;
    QPointer<editor::TSEFrame> structure;
};

EditorWindows& windows() {
    static EditorWindows w;
    return w;
}

void masterRefused(const QString& why) {
    ShowAppMessage(0, 0, QStringLiteral("Главная база данных не открывается: ") + why,
                   QStringLiteral("The master database cannot be opened: ") + why,
                   QStringLiteral("Impossibile aprire il database principale: ") + why);
}

// The master connection, opened on first use; null (with a message) when
// there is no master, it cannot be opened, or it lacks the table the editor
// edits (an empty or foreign file named like the master).
db::Connection* masterConnection(const QString& table) {
    if (!EditorModeOn || !TheDataModule || !TheDataModule->RUZEZAZConnection) return nullptr;
    db::Connection& c = *TheDataModule->RUZEZAZConnection;
    try {
        if (!c.connected()) c.connect(false);  // a missing file is never created here
        db::Cursor t(c, QStringLiteral("Select 1 from sqlite_master where type='table' and name=? collate nocase"),
                     {table});
        if (!t.isEmpty()) return &c;
        const QString file = QDir::toNativeSeparators(c.databasePath());
        ShowAppMessage(0, 0,
                       QStringLiteral("В главной базе данных %1 нет таблицы %2; редактор не открыт.").arg(file, table),
                       QStringLiteral("The master database %1 has no table %2; the editor is not opened.").arg(file, table),
                       QStringLiteral("Il database principale %1 non ha la tabella %2; l'editor non è aperto.")
                           .arg(file, table));
        return nullptr;
    } catch (const db::Error& e) {
        masterRefused(e.message());
        return nullptr;
    }
}

// Makes an editor window; a master the editor cannot read (a damaged
// table) gives a message and no window.
template <class Make>
auto madeEditor(Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const db::Error& e) {
        masterRefused(e.message());
        return nullptr;
    }
}

// Keeps an editor's open flag true exactly while the maintainer has it on
// show: closing the window clears it (a minimised main window does not).
class OpenFlag : public QObject {
public:
    OpenFlag(QWidget* editor, bool& flag) : QObject(editor), flag_(flag) { editor->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && !e->spontaneous()) flag_ = false;
        return false;
    }

private:
    bool& flag_;
};

// The kanji editor stands over the radical table: one pixel inside the
// table's host on each side, and it follows the host while the host moves
// or changes its size.
void placeOverRadicalTable(TLookUp& lu, QWidget* editor) {
    QWidget* host = lu.RightContainer;
    if (!host || !host->isVisible() || host->width() < 3 || host->height() < 3) return;
    if (editor->layout()) editor->layout()->activate();
    const QRect place(host->mapToGlobal(QPoint(1, 1)), host->size() - QSize(2, 2));
    // An editor that cannot be made as narrow as the table keeps its right
    // edge on the table's, as far as the screen allows.
    const int width = std::max(place.width(), editor->minimumSizeHint().width());
    const int height = std::max(place.height(), editor->minimumSizeHint().height());
    editor->setGeometry(std::max(0, place.right() + 1 - width), place.top(), width, height);
}

class OverRadicalTable : public QObject {
public:
    OverRadicalTable(TLookUp& lu, QWidget* editor) : QObject(editor), lu_(lu), editor_(editor) {
        lu.installEventFilter(this);
        if (lu.RightContainer) lu.RightContainer->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (editor_->isVisible() && (t == QEvent::Move || t == QEvent::Resize)) placeOverRadicalTable(lu_, editor_);
        return false;
    }

private:
    TLookUp& lu_;
    QWidget* editor_;
};

// An editor window stays on its screen's work area, however large its
// first size or its place over the table would make it.
void fitOnScreen(QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen || w->isMaximized()) return;
    // The window frame must stay on the work area too.
    w->winId();
    const QMargins frame = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    const QRect area = screen->availableGeometry().marginsRemoved(frame);
    const QSize size = w->size().boundedTo(area.size());
    const QRect now = w->geometry();
    const int x = std::max(area.left(), std::min(now.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(now.y(), area.bottom() + 1 - size.height()));
    if (QRect(x, y, size.width(), size.height()) != now) w->setGeometry(x, y, size.width(), size.height());
}

void bringForward(QWidget* w) {
    fitOnScreen(w);
    w->show();
    w->raise();
    w->activateWindow();
}

void bringMainForward(TLookUp& lu) {
    lu.show();
    lu.raise();
    lu.activateWindow();
}

RadInfoPanels* radicalPanels(TLookUp& lu) { return qobject_cast<RadInfoPanels*>(lu.RInf); }

TRadInfo* firstRadicalPanel(TLookUp& lu) {
    RadInfoPanels* p = radicalPanels(lu);
    return p ? p->RInf[0] : nullptr;
}

// The radical editor stands 10 pixels below the first radical panel, as wide
// as the panel (or as its fields need); the structure editor 2 pixels below
// the radical editor. Both follow the panel while the window moves or
// changes its size.
void placeBelowRadicalPanel(TLookUp& lu) {
    TRadInfo* f = firstRadicalPanel(lu);
    if (!f || !f->isVisible()) return;
    EditorWindows& ws = windows();
    const QPoint below = f->mapToGlobal(QPoint(0, f->height() + 10));
    QRect previous(below - QPoint(0, 2), QSize(f->width(), 0));  // the structure editor's anchor without it
    if (QWidget* r = ws.radical.data()) {
        if (r->layout()) r->layout()->activate();
        // As high as its fields need: the structure editor must fit below it.
        const QSize least = r->minimumSize().expandedTo(r->minimumSizeHint());
        r->resize(std::max(f->width(), least.width()), std::max(r->sizeHint().height(), least.height()));
        r->move(below);
        if (r->isVisible()) fitOnScreen(r);
        previous = r->frameGeometry();
    }
    if (QWidget* st = ws.structure.data()) {
        if (st->layout()) st->layout()->activate();
        const QSize least = st->minimumSize().expandedTo(st->minimumSizeHint());
        st->resize(std::max(f->width(), least.width()), std::max(st->sizeHint().height(), least.height()));
        st->move(below.x(), previous.bottom() + 1 + 2);  // at the panel's left, as the radical editor
        if (st->isVisible()) fitOnScreen(st);
    }
}

// An editor opening below the first radical panel takes the place of the
// second panel, as it takes the decomposition's: both would lie under it.
void makeRoomBelowRadicalPanel(TLookUp& lu) {
    RadInfoPanels* p = radicalPanels(lu);
    if (!p) return;
    if (p->SecondPanelOpen()) p->CloseRInf2();
    p->SetRoomForEditors(true);
}

class BelowRadicalPanel : public QObject {
public:
    explicit BelowRadicalPanel(TLookUp& lu) : QObject(&lu), lu_(lu) {
        lu.installEventFilter(this);
        if (lu.RInf) lu.RInf->installEventFilter(this);
        if (TRadInfo* f = firstRadicalPanel(lu)) f->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::Move || t == QEvent::Resize) {
            EditorWindows& ws = windows();
            if ((ws.radical && ws.radical->isVisible()) || (ws.structure && ws.structure->isVisible()))
                placeBelowRadicalPanel(lu_);
        }
        return false;
    }

private:
    TLookUp& lu_;
};

void watchRadicalPanel(TLookUp& lu) {
    if (!lu.findChild<QObject*>(QStringLiteral("BelowRadicalPanel"), Qt::FindDirectChildrenOnly)) {
        auto* w = new BelowRadicalPanel(lu);
        w->setObjectName(QStringLiteral("BelowRadicalPanel"));
    }
}

// The first radical panel keeps its own height while an editor stands below
// it, and shows the radical code in its caption while the radical editor is open.
void editorsBelowChanged(RadInfoPanels* p) {
    if (!p) return;
    EditorWindows& ws = windows();
    const bool radical = ws.radical && ws.radical->isVisible();
    const bool structure = ws.structure && ws.structure->isVisible();
    p->SetRoomForEditors(radical || structure);
    if (TRadInfo* f = p->RInf[0]) f->ShowCaption();
}

class EditorBelowWatch : public QObject {
public:
    // The panels are watched, not the main window: an editor is hidden
    // while the window takes its panels down at the end.
    EditorBelowWatch(TLookUp& lu, QWidget* editor) : QObject(editor), panels_(radicalPanels(lu)) {
        editor->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if ((e->type() == QEvent::Hide || e->type() == QEvent::Show) && !e->spontaneous()) editorsBelowChanged(panels_);
        return false;
    }

private:
    QPointer<RadInfoPanels> panels_;
};

QString editionFile(editor::Edition e) { return editor::EditionFilePath(e, AppDataDirectory, DataDirectory); }

void showKanji(TLookUp& lu, const std::vector<int>& kanji) {
    if (kanji.size() == 1 && lu.InsertEntry) lu.InsertEntry(kanji.front());
    if (lu.LUR) lu.LUR->ShowKanji(kanji, 1, false);
}

words::TPhonDict* phonDict(TLookUp& lu) { return qobject_cast<words::TPhonDict*>(lu.PhD); }

// "All names": the word search of the kanji in the names only, on the
// master's English texts; the search takes both flags when it starts.
void showAllNames(TLookUp& lu, int kanji) {
    if (!lu.Entry) return;
    const bool russian = RussianData;
    RussianData = false;
    lu.Entry->SearchForAllCompounds(kanji, true);
    RussianData = russian;
}

bool onlyRussian() {
    if (auto* w = windows().word.data())
        if (auto* r = w->findChild<QRadioButton*>(QStringLiteral("OnlyRussian"))) return r->isChecked();
    return RussianEdition && !ItalianDatabase;
}

bool onlyEnglish() {
    if (auto* w = windows().word.data())
        if (auto* r = w->findChild<QRadioButton*>(QStringLiteral("OnlyEnglish"))) return r->isChecked();
    return !onlyRussian();
}

}  // namespace

namespace {

// The word editor counts as open while it is the active window: once the
// user turns to another window the keys there are that window's again.
class WordEditorDeactivation : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowDeactivate) WordEditorOpen = false;
        return false;
    }
};

}  // namespace

// The word editor, made on first need but not shown; null as OpenWordEditor.
static editor::TTangoEditForm* wordEditor(TLookUp& lu) {
    EditorWindows& ws = windows();
    if (!ws.word) {
        db::Connection* master = masterConnection(QStringLiteral("Tango"));
        if (!master) return nullptr;
        // The builders write the edition files: the program's own connection
        // must not hold them locked from now on.
        try {
            SetDBLockingMode(*TheDataModule, QStringLiteral("Normal"), true);
        } catch (const db::Error& e) {
            ShowAppMessage(0, 0, e.message(), e.message(), e.message());
        }
        auto* w = madeEditor([&] { return new editor::TTangoEditForm(*master, ItalianDatabase, &lu); });
        if (!w) return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->WordPicture = [&lu](const words::WQType& q, QSize size, QString* written) {
            if (words::TPhonDict* pd = phonDict(lu); pd && pd->Results) return pd->Results->DrawSingleWord(q, size, written);
            if (written) written->clear();
            return QImage();
        };
        w->ShowKanjiList = [&lu](const std::vector<int>& kanji) { showKanji(lu, kanji); };
        w->ShowWordList = [&lu](const std::vector<int>& words) {
            if (words::TPhonDict* pd = phonDict(lu)) pd->ShowWordNumbers(words);
        };
        w->DataModule = TheDataModule;
        w->DataSwitched = [&lu] {
            lu.Settings.DecompositionDepth = MasterDatabaseInUse ? 1 : 4;
            // The word search opens the file itself: it follows the switch.
            if (words::TPhonDict* pd = phonDict(lu); pd && TheDataModule)
                pd->setDatabase(TheDataModule->FDConnection.databasePath(), RussianData);
        };
        w->RefreshWords = [&lu] {
            if (words::TPhonDict* pd = phonDict(lu)) pd->RefreshButtonClick();
        };
        w->ShowKanjiEntry = [&lu](int kanji) {
            if (lu.InsertEntry) lu.InsertEntry(kanji);
        };
        w->BringMainWindowForward = [&lu] { bringMainForward(lu); };
        w->ToggleKanjiEditor = [&lu] { ToggleKanjiEditor(lu); };
        w->EditionPath = [](editor::Edition e) { return editionFile(e); };
        w->EditionRebuilt = [&lu](editor::Edition e) {
            // The program reads the new file from now on when it is the one in use.
            if (!TheDataModule || QFileInfo(TheDataModule->FDConnection.databasePath()) != QFileInfo(editionFile(e))) return;
            try {
                ConfigureDB(*TheDataModule);
            } catch (const db::Error& err) {
                ShowAppMessage(0, 0, err.message(), err.message(), err.message());
            }
            // Hints, lists and searches read the arrays, not the tables.
            FormArraysAfterBuild(TheDataModule->FDConnection, {StructureProbeOK, ElementsProbeOK, KanjiProbeOK},
                                 [&lu](const char* what, const QString& why) {
                                     lu.RunLog << QStringLiteral("%1 not loaded: %2").arg(QLatin1String(what), why);
                                 });
            // The build stamped its own date on the words table.
            lu.RetrieveOldDates();
        };
        const QString sodFolder = editor::SodListFolder(ItalianDatabase, DataDirectory);
        w->SodLines = editor::ReadSodLines(sodFolder, QStringLiteral("SOD.txt"));
        w->Sod2Lines = editor::ReadSodLines(sodFolder, QStringLiteral("SOD2.txt"));
        w->installEventFilter(new WordEditorDeactivation(w));
        ws.word = w;
    }
    return ws.word;
}

QWidget* OpenWordEditor(TLookUp& lu) {
    EditorWindows& ws = windows();
    if (!wordEditor(lu)) return nullptr;
    if (!ws.word->isVisible()) ws.word->PlaceOnScreen();
    ws.word->setWindowState(ws.word->windowState() | Qt::WindowMaximized);
    bringForward(ws.word);
    WordEditorOpen = true;
    return ws.word;
}

QWidget* OpenStructureEditor(TLookUp& lu, int kanji) {
    EditorWindows& ws = windows();
    if (ItalianDatabase) return nullptr;
    if (!ws.structure) {
        db::Connection* master = masterConnection(QStringLiteral("Structure"));
        if (!master) return nullptr;
        ws.structure = madeEditor([&] { return new editor::TSEFrame(*master, &lu); });
        if (!ws.structure) return nullptr;
        QObject::connect(ws.structure, &editor::TSEFrame::closed, &lu, [] {
            StructureEditorOpen = false;
            if (auto* r = windows().radical.data())
                if (auto* b = r->findChild<QWidget*>(QStringLiteral("EditStructureButton"))) b->show();
        });
        ws.structure->resize(760, 170);
        new EditorBelowWatch(lu, ws.structure);
        watchRadicalPanel(lu);
        // While it is open it follows the kanji the main entry shows.
        if (lu.Entry) {
            auto shown = lu.Entry->services.ShowEntryCaption;
            lu.Entry->services.ShowEntryCaption = [shown](int nomer, int containerTag) {
                if (shown) shown(nomer, containerTag);
                editor::TSEFrame* st = windows().structure.data();
                if (containerTag == 0 && StructureEditorOpen && st && st->isVisible() && st->CurrentKanji() != nomer)
                    st->GotoNumber(nomer);
            };
        }
    }
    // The kanji the entry shows, whichever radical the radical editor is on.
    if (lu.Entry && lu.Entry->CurrentKanji > 0) kanji = lu.Entry->CurrentKanji;
    ws.structure->GotoNumber(kanji);
    StructureEditorOpen = true;
    makeRoomBelowRadicalPanel(lu);
    placeBelowRadicalPanel(lu);
    bringForward(ws.structure);
    return ws.structure;
}

QWidget* OpenKanjiEditor(TLookUp& lu) {
    EditorWindows& ws = windows();
    if (!ws.kanji) {
        db::Connection* master = masterConnection(QStringLiteral("Kanji"));
        if (!master) return nullptr;
        auto* k = madeEditor([&] { return new editor::TKEFrame(*master, ItalianDatabase, &lu); });
        if (!k) return nullptr;
        k->KanjiPosted = [&lu](int kanji) {
            // The arrays hold the data in use: with the edition's data in
            // use the edit stays in the master until the next build, and
            // reading the master's row in would mix the two.
            if (!MasterDatabaseInUse || !TheDataModule) return;
            // Read as the word editor's build choice reads the master: the
            // English/Italian edition's nick is column Nick.
            RefreshKanjiArrayElement(TheDataModule->FDConnection, kanji, true, onlyEnglish());
            if (lu.InsertEntry) lu.InsertEntry(kanji);
        };
        k->ShowAllWords = [&lu](int kanji) {
            if (lu.Entry) lu.Entry->SearchForAllCompounds(kanji, false);
        };
        k->ShowAllNames = [&lu](int kanji) { showAllNames(lu, kanji); };
        k->ListGroupWords = [&lu](const std::vector<int>& words) {
            auto* w = static_cast<editor::TTangoEditForm*>(OpenWordEditor(lu));
            if (!w) return;
            QStringList numbers;
            for (int n : words) numbers << QString::number(n);
            try {
                w->session().openList(QStringLiteral("Select Nomer from Tango where Nomer in (%1)").arg(numbers.join(QLatin1Char(','))));
                w->ShowCurrentWord();
            } catch (const db::Error&) {
            }
        };
        k->resize(820, 620);
        // F11 in the editor itself hides it, as in the main window.
        k->F11Pressed = [&lu] {
            ToggleKanjiEditor(lu);
            bringMainForward(lu);
        };
        new OpenFlag(k, KanjiEditorOpen);
        new OverRadicalTable(lu, k);
        ws.kanji = k;
    }
    const int current = lu.Entry && lu.Entry->CurrentKanji > 0 ? lu.Entry->CurrentKanji : 1;
    if (!ws.kanji->row().hasRow()) ws.kanji->GotoNumber(current);
    bringForward(ws.kanji);
    placeOverRadicalTable(lu, ws.kanji);
    fitOnScreen(ws.kanji);
    KanjiEditorOpen = true;
    return ws.kanji;
}

QWidget* ToggleKanjiEditor(TLookUp& lu) {
    if (auto* k = windows().kanji.data(); k && k->isVisible()) {
        k->hide();
        KanjiEditorOpen = false;
        return nullptr;
    }
    return OpenKanjiEditor(lu);
}

QWidget* OpenRadicalEditor(TLookUp& lu, int code) {
    EditorWindows& ws = windows();
    if (ItalianDatabase) return nullptr;
    bool made = false;
    if (!ws.radical) {
        db::Connection* master = masterConnection(QStringLiteral("Elements"));
        if (!master) return nullptr;
        auto* r = madeEditor([&] { return new editor::TRIEFrame(*master, &lu); });
        if (!r) return nullptr;
        r->InfoConnection = TheDataModule ? &TheDataModule->FDConnection : nullptr;
        r->OnlyRussian = [] { return onlyRussian(); };
        r->ShowRadicalInfo = [&lu](int code) {
            // A table radical: the table marks its cell and scrolls to it.
            const QPoint cell = radtable::ButtonByCode(code);
            if (cell.x() > 0 && radtable::CellCode(cell.x(), cell.y()) == code) {
                lu.RM->ShowInfoFrame(cell.x(), cell.y());
                lu.RM->ScrollTheMenu(cell.y());
                ShowRadicalInformation(lu, code);
                return;
            }
            // Any other code, a variant the table folds onto another one
            // too, shows the stored row as it is, named in the edition the
            // word editor builds; a code the data does not hold shows nothing.
            if (!TheDataModule) return;
            const editor::StoredElementString stored = editor::ReadStoredElementString(
                TheDataModule->FDConnection, code, onlyRussian(), onlyEnglish());
            RadInfoPanels* p = radicalPanels(lu);
            if (!stored.found || !p) return;
            TRadInfo* f = p->NewRInf(0);
            if (f->IsFirstShow) f->SetBitmapSize(!lu.Settings.RadInfoSmallBitmap);
            f->Tag = code;
            f->GiveInfo(0, stored.strokes, stored.info, false);
        };
        r->ShowInfoString = [&lu](int code, int strokes, const QString& info) {
            ShowRadicalPanel(lu);
            if (auto* f = lu.RInf ? lu.RInf->findChild<TRadInfo*>() : nullptr) {
                f->Tag = code;
                f->GiveInfo(0, strokes, info, false);
                // A radical of the table is not "not in the table" for being previewed.
                const QPoint cell = radtable::ButtonByCode(code);
                if (cell.x() > 0 && radtable::CellCode(cell.x(), cell.y()) == code) f->Page->ClearNotInTable();
            }
        };
        // The radical panel's own search, with the table's choice of
        // non-standard decompositions and the results panel's heading.
        r->FindAllKanji = [&lu](int code) {
            if (RadInfoPanels* p = radicalPanels(lu)) p->NewRInf(0)->OneRadicalSearch(code, false);
        };
        r->OpenStructureEditor = [&lu](int kanji) {
            if (OpenStructureEditor(lu, kanji))
                if (auto* b = windows().radical->findChild<QWidget*>(QStringLiteral("EditStructureButton"))) b->hide();
        };
        r->ShowKanjiEntry = [&lu](int kanji) {
            if (lu.InsertEntry) lu.InsertEntry(kanji);
        };
        r->resize(520, 260);
        // Installed first, so that it runs after the flag follows the hide.
        new EditorBelowWatch(lu, r);
        new OpenFlag(r, RadInfoEditorOpen);
        watchRadicalPanel(lu);
        ws.radical = r;
        made = true;
    }
    // Every opening goes to the radical of the page on show; a new editor
    // without one starts at the first element.
    if (code <= 0)
        if (TRadInfo* f = firstRadicalPanel(lu)) code = f->Tag;
    if ((code <= 0 || !ws.radical->GotoNumber(code)) && made) ws.radical->GotoNumber(1);
    RadInfoEditorOpen = true;
    makeRoomBelowRadicalPanel(lu);
    placeBelowRadicalPanel(lu);
    bringForward(ws.radical);
    editorsBelowChanged(radicalPanels(lu));
    return ws.radical;
}

void SetMasterEnglishData(TLookUp&, bool on) {
    auto* w = windows().word.data();
    if (!w || !MasterDatabaseInUse) return;
    if (auto* box = w->findChild<QCheckBox*>(QStringLiteral("EnglishDataCheckBox")); box && box->isEnabled())
        box->setChecked(on);
}

void RefreshMasterWords(TLookUp&) {
    if (auto* w = windows().word.data(); w && MasterDatabaseInUse) w->TangoRefreshButtonClick();
}

void ToggleMasterEnglishData(TLookUp& lu) {
    if (auto* box = windows().word ? windows().word->findChild<QCheckBox*>(QStringLiteral("EnglishDataCheckBox")) : nullptr)
        SetMasterEnglishData(lu, !box->isChecked());
}

bool RunMasterSqlLine1(TLookUp&) {
    auto* w = windows().word.data();
    if (!EditorModeOn || !MasterDatabaseInUse || !w) return false;
    auto* line = w->findChild<QLineEdit*>(QStringLiteral("SQLEdit1"));
    if (!line || line->text().isEmpty()) return false;
    w->SQLButtonClick(1);
    return true;
}

// The word dictionary's clicks on a word while the master is in use.
static void installWordClicks(TLookUp& lu) {
    words::TPhonDict* pd = phonDict(lu);
    if (!pd || !pd->Results) return;
    words::WordResults* r = pd->Results;
    r->NumberToKanjiEditor = [](int nomer) {
        auto* k = windows().kanji.data();
        if (!k || !KanjiEditorOpen) return;
        if (auto* e = k->findChild<QLineEdit*>(QStringLiteral("CompoundToAddEdit"))) e->setText(QString::number(nomer));
    };
    r->GoToWordInEditor = [&lu](int nomer) {
        auto* w = static_cast<editor::TTangoEditForm*>(OpenWordEditor(lu));
        if (!w) return;
        w->findChild<QLineEdit*>(QStringLiteral("NomerEdit"))->setText(QString::number(nomer));
        w->NomerEditChange();
    };
    r->NewWordInEditor = [&lu](const QString& written, const QString& reading) {
        editor::TTangoEditForm* w = wordEditor(lu);
        if (!w) return;
        const struct {
            const char* name;
            QString text;
        } fields[] = {{"InputWordEdit", written},
                      {"InputReadingEdit", reading},
                      {"InputEnglishEdit", {}},
                      {"InputRussianEdit", {}}};
        for (const auto& f : fields) w->findChild<QLineEdit*>(QLatin1String(f.name))->setText(f.text);
        // The input button opens its panel only from closed.
        w->findChild<QWidget*>(QStringLiteral("InputRectangle"))->hide();
        w->InputButtonClick();
        OpenWordEditor(lu);
    };
    r->FreeWordInEditor = [&lu](int nomer) {
        editor::TTangoEditForm* w = wordEditor(lu);
        return w && w->FreeWord(nomer);
    };
}

void InstallEditor(TLookUp& lu) {
    installWordClicks(lu);
    // F12, F11 and F4 go through the main key table with the other keys.
    // Ctrl+F11 is the radical editor's own; editor mode is known only once
    // the data folder was looked at, so the key asks when it is pressed.
    auto* a = new QAction(&lu);
    a->setObjectName(QStringLiteral("RadicalEditorAction"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11));
    a->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(a, &QAction::triggered, &lu, [&lu] {
        if (EditorModeOn) OpenRadicalEditor(lu);
    });
    lu.addAction(a);
    // A double click on a radical page opens the editor at its radical; the
    // radical's decomposition takes the editor's place.
    if (RadInfoPanels* p = radicalPanels(lu)) {
        p->OpenRadicalEditor = [&lu](int code) { OpenRadicalEditor(lu, code); };
        p->HideRadicalEditor = [] {
            if (auto* r = windows().radical.data()) r->hide();
        };
        p->HideEditorsBelow = [] {
            for (QWidget* w : {static_cast<QWidget*>(windows().radical.data()), static_cast<QWidget*>(windows().structure.data())})
                if (w) w->hide();
        };
    }
}

bool WriteEditorsBeforeClose(TLookUp&) {
    EditorWindows& ws = windows();
    QWidget* refused = nullptr;
    if (ws.kanji && !ws.kanji->WriteBeforeClose()) refused = ws.kanji;
    else if (ws.radical && !ws.radical->WriteBeforeClose()) refused = ws.radical;
    else if (ws.structure && !ws.structure->WriteBeforeClose()) refused = ws.structure;
    else if (ws.word && !ws.word->WriteBeforeClose()) refused = ws.word;
    if (!refused) return true;
    bringForward(refused);
    ShowAppMessage(0, 0,
                   QStringLiteral("Изменения в редакторе не записаны (причина — в окне редактора). Программа не "
                                  "закрыта, чтобы они не пропали."),
                   QStringLiteral("The editor's changes could not be written (the editor window says why). The "
                                  "program stays open so that they are not lost."),
                   QStringLiteral("Le modifiche dell'editor non sono state scritte (la finestra dell'editor dice "
                                  "perché). Il programma resta aperto perché non vadano perse."));
    return false;
}
