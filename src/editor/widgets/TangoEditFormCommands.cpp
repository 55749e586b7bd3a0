// The editor's commands: queries and SQL lines, the table builders, the word
// passes and the KANJIDIC imports, each run while the rest of the form waits.
#include "editor/widgets/TangoEditForm.h"

#include "words/FoundWords.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "editor/EditionBuilders.h"
#include "editor/EditorBuild.h"
#include "editor/EditorText.h"
#include "editor/FreeSql.h"
#include "editor/KanjidicImport.h"
#include "editor/MasterDataSwitch.h"
#include "editor/TransparentBitmap.h"
#include "editor/WordEditorSession.h"
#include "editor/WordMaintenance.h"
#include "editor/WordTable.h"
#include "editor/widgets/RowBinding.h"
#include "editor/widgets/WrappingRow.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QThread>
#include <QElapsedTimer>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace editor {

namespace {

// While a build or a pass runs only the build panel answers. The children
// turned off are given back afterwards, each as it was ("Delete" of the
// Italian layout stays off).
std::vector<QPointer<QWidget>> pauseChildren(QWidget* form, const QWidget* keep) {
    // The pointers are QPointer because events are processed while the list is held: a child
    // deleted in the meantime reads as null and is passed over when the children are turned on
    // again.
    std::vector<QPointer<QWidget>> paused;
    for (QWidget* w : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A child that is already off stays out of the list, so resumeChildren cannot turn on
        // something that was off before the build began.
        if (w == keep || !w->isEnabled()) continue;
        w->setEnabled(false);
        paused.emplace_back(w);
    }
    return paused;
}

void resumeChildren(std::vector<QPointer<QWidget>>& paused) {
    for (const QPointer<QWidget>& w : paused)
        if (w) w->setEnabled(true);
    paused.clear();
}
}  // namespace

void TTangoEditForm::QueryButtonClick() {
    // Visibility is read before the panels are closed, so a second press on the button closes the
    // panel instead of opening it again.
    const bool open = !m_queryPanel->isVisible();
    closePanels(m_queryPanel);
    m_queryPanel->setVisible(open);
    if (open) refreshCounters();
    ShowCurrentWord();
}

void TTangoEditForm::InputButtonClick() {
    const bool open = !m_inputPanel->isVisible();
    closePanels(m_inputPanel);
    // With the Italian master the panel stays hidden, though the press still closes the other
    // panels.
    m_inputPanel->setVisible(open && !m_italian);
    ShowCurrentWord();
}

void TTangoEditForm::BuildButtonClick() {
    if (m_building) return;
    const bool open = !m_buildPanel->isVisible();
    closePanels(m_buildPanel);
    m_buildPanel->setVisible(open);
    m_doneLabel->hide();
    // The builders read the master and write the edition: the program goes back to the edition.
    if (open) {
        // Each opening forgets earlier builds, so the buttons in m_tangoAdders stay off until a
        // build started from this opening has written the Tango table.
        m_tangoWritten = false;
        m_ruzezazBox->setChecked(false);
    }
    // Comes after the box is cleared, because the buttons depend on MasterDatabaseInUse as well as
    // on m_tangoWritten.
    updateBuilderButtons();
    ShowCurrentWord();
}

void TTangoEditForm::NewSQLButtonClick() {
    closePanels(nullptr);
    m_newSqlRow->show();
    ShowCurrentWord();
}

// Sets the summary, its style and the buttons together. Since the style is overwritten on each
// call, a caller that wants the red of an error must set it after this call.
void TTangoEditForm::showPending(bool pending, const QString& summary) {
    m_keepButton->setVisible(pending);
    m_dropButton->setVisible(pending);
    // While a change waits for an answer no other line can be run; otherwise a line's button is on
    // when the line has text.
    for (int i = 0; i < 3; ++i) m_sqlButtons[i]->setEnabled(!pending && !m_sqlEdits[i]->text().isEmpty());
    m_sqlSummary->setStyleSheet(pending ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
    m_sqlSummary->setText(summary);
}

void TTangoEditForm::SQLButtonClick(int line) {
    // The line number is used as an index less one into arrays of three, so 0 or 4 must stop here.
    // A change still waiting to be kept or dropped stops the click too.
    if (line < 1 || line > 3 || m_sql->hasPendingChange()) return;
    // A database error leaves this click as a message; the master stays as it was.
    try {
        runSqlLine(line);
    } catch (const std::exception& e) {
        // A database error carries its text as a QString; other exceptions give bytes in the local
        // 8-bit encoding and must be converted.
        const db::Error* de = dynamic_cast<const db::Error*>(&e);
        // The pending state is asked of the session rather than assumed false, so the keep and
        // drop buttons stay reachable if a change is still open after the exception.
        showPending(m_sql->hasPendingChange(), de ? de->message() : QString::fromLocal8Bit(e.what()));
        m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
    }
}

void TTangoEditForm::runSqlLine(int line) {
    // The current word is written first, so that the query works on what the form shows. If the
    // edits cannot be collected or written, the query does not run.
    if (!collectEdits() || !written([this] { m_session->word().post(); })) return;
    const QString q = m_sqlEdits[line - 1]->text();
    const bool outside = m_outside[line - 1]->isChecked();
    if (m_italian && outside && !MasterDatabaseInUse) {
        // Columns the edition does not have: the query means the Italian data.
        for (const char* column : {"ItalianQuality", "Updated", "Used", " Quality", "Russian", "RusNick"}) {
            // A plain, case-sensitive search of the whole text: "where Used=1" is caught, "where
            // used=1" is not. The space in " Quality" means that "(Quality" does not match.
            if (!q.contains(QLatin1String(column))) continue;
            const QString text = QStringLiteral("First switch to Italian data!");
            ShowAppMessage(0, 0, text, text, text);
            return;
        }
    }
    if (outside) {
        // Sent to the main window: it reads the database in use, and only reads.
        FreeSqlSession inUseSql(inUse());
        // The callback keeps the window alive during the query: it gets the flag that tells when
        // the statement has finished and the one that asks it to stop.
        const FreeSqlResult r = inUseSql.run(q, [this](const std::atomic<bool>& finished, std::atomic<bool>& stop) {
            waitForStatement(finished, stop);
        });
        // A pending result means that the statement changed data. It is dropped at once, before
        // the local session goes out of scope, and the user is told that reading queries alone are
        // accepted here.
        if (!r.ok || r.pending) {
            if (r.pending) inUseSql.drop();
            showPending(false, r.ok ? Tr3(QStringLiteral("«Outside» принимает только запросы на чтение."),
                                          QStringLiteral("\"Outside\" takes only a query that reads."),
                                          QStringLiteral("\"Outside\" accetta solo una query di lettura."))
                                    : r.error);
            m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
            return;
        }
        showPending(false, r.summary);
        const std::vector<int> numbers = NomerValues(r);
        // The beginning of the text decides where the numbers go. "select * from kanji where
        // Nomer<10" goes to the kanji list, while "Select Nomer from Kanji" does not match and
        // goes to the word list.
        const bool kanjiQuery = q.trimmed().startsWith(QLatin1String("Select * from Kanji"), Qt::CaseInsensitive);
        if (kanjiQuery && ShowKanjiList) ShowKanjiList(numbers);
        else if (!kanjiQuery && ShowWordList) ShowWordList(numbers);
        if (BringMainWindowForward) BringMainWindowForward();
        return;
    }
    // Runs in the form's own session, which outlives this call, so a change can wait there until
    // it is kept or dropped.
    const FreeSqlResult r = m_sql->run(q, [this](const std::atomic<bool>& finished, std::atomic<bool>& stop) {
        waitForStatement(finished, stop);
    });
    if (!r.ok) {
        showPending(false, r.error);
        m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
        return;
    }
    // Returns before the grid is touched, so the rows of the last reading query stay on view while
    // the change waits.
    if (r.pending) {
        showPending(true, r.summary);
        return;
    }
    showPending(false, r.summary);
    // Old cells and headers go first; the sizes must be set before the cells, because setItem
    // needs an existing row and column. The grid owns the items given to it.
    m_grid->clear();
    m_grid->setColumnCount(int(r.columns.size()));
    m_grid->setHorizontalHeaderLabels(r.columns);
    m_grid->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int c = 0; c < r.columns.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(r.rows[size_t(i)].value(c).toString()));
}

// An empty step name is how runBuild knows that every table is wanted.
void TTangoEditForm::BuildAllTablesClick() { runBuild(QString()); }

void TTangoEditForm::SingleBuilderClick(const QString& step) { runBuild(step); }

void TTangoEditForm::runBuild(const QString& step) {
    // Does nothing while another build or pass runs, when no hook gives the edition's path, or
    // while the program itself reads the master.
    if (m_building || !EditionPath || MasterDatabaseInUse) return;
    if (!collectEdits() || !written([this] { m_session->word().post(); })) return;
    const Edition edition = m_onlyRussian->isChecked() ? Edition::Velmora : Edition::Zorvane;
    // The Italian master builds its own edition's file, in either language.
    const Edition file = m_italian ? Edition::Zorvane : edition;
    const QString path = EditionPath(file);
    // Set before any events are processed: the progress callback lets clicks through, and this
    // flag makes the other build, pass and import commands return at once.
    m_building = true;
    m_doneLabel->hide();
    m_buildAll->setEnabled(false);
    for (QPushButton* b : m_singleBuilders) b->setEnabled(false);
    m_onlyRussian->setEnabled(false);
    m_onlyEnglish->setEnabled(false);
    m_stop->setEnabled(true);
    std::vector<QPointer<QWidget>> paused = pauseChildren(this, m_buildPanel);
    m_progress->setValue(0);
    // Each step takes 100 units of the bar whatever its number of rows, so a single builder fills
    // a range of 0 to 100.
    const int steps = step.isEmpty() ? EditorBuildStepCount : 1;
    m_progress->setRange(0, steps * 100);
    // "Build all tables" gives each step's button the focus as the step
    // begins; the buttons are off while the build runs, so the one of the
    // running step is on for that time.
    QPushButton* running = nullptr;
    // The new button is turned on and focused before the old one is turned off, since Qt moves the
    // focus elsewhere when the focused widget is disabled. Without the test for the same button, a
    // repeated call would turn off the button of the running step.
    const auto focusStep = [&running](QPushButton* b) {
        if (!b || b == running) return;
        b->setEnabled(true);
        b->setFocus(Qt::OtherFocusReason);
        if (running) running->setEnabled(false);
        running = b;
    };
    const QStringList builderSteps = SingleBuilderSteps();
    QString lastStep;
    BuildHooks hooks = buildHooks();
    if (step.isEmpty()) {
        // A part with any other name gives a null button, which focusStep ignores. The hook
        // captures locals by reference and so is good for this build only.
        hooks.partStarted = [&](const QString& part) {
            focusStep(part == QLatin1String("Fill JWords")      ? m_fillJWords
                      : part == QLatin1String("Fill in A1-A6") ? m_fillA16
                      : part == QLatin1String("Assign numbers") ? m_newNomer
                                                                : nullptr);
        };
    }
    const auto progress = [&, this](const EditorBuildProgress& p) {
        // Per cent of the current step, 0 when the step gives no maximum. Step 3 at row 50 of 200
        // gives 25, and the bar then stands at (3 - 1) * 100 + 25 = 225.
        const int within = p.maximum > 0 ? qBound(0, p.position * 100 / p.maximum, 100) : 0;
        m_progress->setValue((p.stepIndex - 1) * 100 + within);
        m_stepLabel->setText(p.step);
        // Progress comes many times within a step; comparing with the last name moves the focus
        // once, when the step changes.
        if (step.isEmpty() && p.step != lastStep) {
            lastStep = p.step;
            // The JWords step focuses the buttons of its parts itself.
            const qsizetype i = builderSteps.indexOf(p.step);
            // Passes over index 0 as well as -1, the result for a name not in the list. The lookup
            // relies on m_singleBuilders having the same order as SingleBuilderSteps().
            if (i > 0 && size_t(i) < m_singleBuilders.size()) focusStep(m_singleBuilders[size_t(i)]);
        }
        // Lets "Stop" be pressed while the builders run.
        QCoreApplication::processEvents();
    };
    // Runs to its end within this call, so the callbacks may refer to locals. Progress and notes
    // come back through them while the call is in progress.
    const EditorBuildOutcome r =
        step.isEmpty() ? BuildAllTables(m_master, path, edition, m_italian, SodLines, Sod2Lines, progress, hooks)
                       : BuildOneTable(m_master, path, edition, m_italian, step, SodLines, Sod2Lines, progress, hooks);
    resumeChildren(paused);
    m_building = false;
    // Must come before updateBuilderButtons below, which turns on the buttons in m_tangoAdders by
    // this flag. Building the table alone counts as much as building all of them.
    if (r.built && (step.isEmpty() || step == QLatin1String("Tango"))) m_tangoWritten = true;
    // The builders' notes, as they came.
    for (const QString& note : r.messages) ShowHiddenMessageLabel(note);
    // Needs m_building already false, or it would leave each builder off. It also settles the
    // button that focusStep left on.
    updateBuilderButtons();
    m_onlyRussian->setEnabled(true);
    m_onlyEnglish->setEnabled(true);
    m_stop->setEnabled(false);
    // Of the three outcomes, a finished build alone shows the done label and calls EditionRebuilt.
    // The hook gets the edition whose file was written, which for the Italian master is Zorvane
    // whichever language was chosen.
    if (r.built) {
        m_progress->setValue(m_progress->maximum());
        m_stepLabel->setText(path);
        m_doneLabel->show();
        if (EditionRebuilt) EditionRebuilt(file);
    } else if (r.stopped) {
        m_progress->setValue(0);
        m_stepLabel->setText(Tr3(QStringLiteral("Остановлено: прежняя база данных не изменилась."),
                                 QStringLiteral("Stopped: the previous edition database is as it was.")));
    } else {
        m_progress->setValue(0);
        m_stepLabel->setText(Tr3(QStringLiteral("Сборка не удалась (прежняя база данных не изменилась): "),
                                 QStringLiteral("The build failed (the previous edition database is as it was): ")) +
                             r.error);
    }
}

void TTangoEditForm::ShowHiddenMessageLabel(const QString& text) {
    m_hiddenMessageLabel->setText(text);
    m_hiddenMessageLabel->show();
}

void TTangoEditForm::ShowBuildNote(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("BuildNoteBox"));
    // exec() returns when the box is closed; until then the builder that sent the note waits
    // inside its call.
    box.exec();
}

BuildHooks TTangoEditForm::buildHooks() {
    BuildHooks hooks;
    // The i-marks read the kanji texts as the program holds them in memory.
    if (!KanjiArray.empty()) {
        // Numbers below 1 or past the end of the array give an empty text instead of reading
        // outside it. When the array is empty, neither reading hook is set.
        hooks.kunyomiOf = [](int n) {
            return n > 0 && size_t(n) < KanjiArray.size() ? KanjiArray[size_t(n)].Kunyomi : QString();
        };
        hooks.onyomiOf = [](int n) {
            return n > 0 && size_t(n) < KanjiArray.size() ? KanjiArray[size_t(n)].Onyomi : QString();
        };
    }
    hooks.note = [this](const QString& text) { ShowBuildNote(text); };
    return hooks;
}

// Reads the edition buttons at the time of the call, so a fresh context is made inside each pass.
// It holds a pointer to the master connection and does not own it.
BuildContext TTangoEditForm::wordTableContext() {
    BuildContext ctx;
    ctx.master = &m_master;
    ctx.target = m_onlyRussian->isChecked() ? Edition::Velmora : Edition::Zorvane;
    ctx.italianMaster = m_italian;
    ctx.progress = passProgress();
    ctx.hooks = buildHooks();
    return ctx;
}

namespace {
// The kun words are decoded with the data of the edition chosen.
class RussianDataBack {
public:
    // The destructor puts the old value back even when a step throws, so the global is already
    // restored when runPass handles the database error.
    explicit RussianDataBack(bool value) : m_saved(RussianData) { RussianData = value; }
    ~RussianDataBack() { RussianData = m_saved; }

private:
    bool m_saved;
};
}  // namespace

void TTangoEditForm::FillJWordsButtonClick() {
    // Errors are shown by runPass; the report is local and is dropped when the pass ends.
    runPass([&] {
        BuildContext ctx = wordTableContext();
        const RussianDataBack back(ctx.velmora());
        WordTableReport report;
        FillJWords(ctx, report);
    });
}

void TTangoEditForm::BuildJWordsButtonClick() {
    // runPass tests m_building itself but not MasterDatabaseInUse, so that test has to be made
    // here.
    if (m_building || MasterDatabaseInUse) return;
    const bool done = runPass([&] {
        BuildContext ctx = wordTableContext();
        const RussianDataBack back(ctx.velmora());
        WordTableReport report;
        // Each step's button takes the focus while it runs; only "Build JWords"
        // and "Build all tables" stay off.
        const struct {
            QPushButton* button;
            void (*step)(BuildContext&, WordTableReport&);
        } steps[] = {{m_fillJWords, FillJWords}, {m_fillA16, FillA1A6}, {m_newNomer, AssignNumbers}};
        // The steps run in this order with one context and one report, and an exception skips the
        // rest. A click on a button turned on here does nothing, because runPass refuses to start
        // while m_building is set.
        for (const auto& s : steps) {
            s.button->setEnabled(true);
            s.button->setFocus();
            s.step(ctx, report);
        }
    });
    if (done) m_doneLabel->show();
}

// Gives true when the pass returned without a database error. It gives false when a build or pass
// is running, when the current word could not be written, or when the pass threw; callers show
// their results only on true.
bool TTangoEditForm::runPass(const std::function<void()>& pass) {
    if (m_building) return false;
    if (!collectEdits() || !written([this] { m_session->word().post(); })) return false;
    m_doneLabel->hide();
    // While a pass runs only "Stop" answers; a pass that walks rows reads it.
    m_building = true;
    // Cleared before the pass so that an earlier request cannot stop it, and again afterwards so
    // that this one does not reach the next build.
    BuildStopRequested = false;
    std::vector<QPointer<QWidget>> paused = pauseChildren(this, m_buildPanel);
    m_buildAll->setEnabled(false);
    for (QPushButton* b : m_singleBuilders) b->setEnabled(false);
    m_stop->setEnabled(true);
    m_progress->setValue(0);
    // Shared by the normal and the error path. The flag must fall before updateBuilderButtons,
    // which keeps the builders off while it is set.
    const auto done = [this, &paused] {
        resumeChildren(paused);
        m_building = false;
        updateBuilderButtons();
        m_stop->setEnabled(false);
        BuildStopRequested = false;
    };
    ISmartCursor busy = TSmartCursor::HourGlass();  // back however this ends
    try {
        pass();
    } catch (const db::Error& e) {
        busy.reset();
        done();
        // Written after done(), so the error text is what remains in the step label when the pass
        // is over.
        m_stepLabel->setText(e.message());
        return false;
    }
    busy.reset();
    done();
    return true;
}

std::function<void(int, int)> TTangoEditForm::passProgress() {
    return [this](int position, int maximum) {
        // At least 1, because Qt shows a range of 0 to 0 as a busy bar without a value. A pass
        // over no rows gives a range of 0 to 1 with the value 0.
        const int top = std::max(1, maximum);
        m_progress->setRange(0, top);
        m_progress->setValue(std::clamp(position, 0, top));
        QCoreApplication::processEvents();
    };
}

void TTangoEditForm::UsageButtonClick() {
    int marked = 0;
    // On failure returns at once, which leaves the error text from runPass in the step label.
    if (!runPass([&] { marked = UsagePass(m_master); })) return;
    m_stepLabel->setText(QStringLiteral("%1\nRestart Zorvane now.").arg(marked));
    m_doneLabel->show();
}

void TTangoEditForm::FreshChangesButtonClick(int value) {
    int marked = 0;
    if (!runPass([&] { marked = MarkFreshChanges(m_master, value); })) return;
    // The quiet twin (13) shows nothing.
    if (value == 16) {
        m_stepLabel->setText(QString::number(marked));
        m_doneLabel->show();
    }
}

void TTangoEditForm::AddBlankRecordsButtonClick() {
    if (!runPass([&] { AddBlankRecords(m_master); })) return;
    refreshCounters();
}

void TTangoEditForm::ClearJWordsButtonClick() { runPass([&] { ClearJWords(m_master); }); }

void TTangoEditForm::CopyEnglishButtonClick() {
    // The edits are collected before the copy, so the meaning copied is the one now in the form
    // rather than the one last written.
    if (!m_italian || !m_session->word().hasRow() || !collectEdits()) return;
    MasterRowEditor& w = m_session->word();
    // Replaces whatever the Russian field held; the text goes through SubstitutePomety on the way.
    w.setValue(QStringLiteral("Russian"), SubstitutePomety(w.text(QStringLiteral("Meaning"))));
    if (written([&w] { w.post(); })) ShowCurrentWord();
}

void TTangoEditForm::Kanjidic2ButtonClick() { runKanjidicImport(true); }

void TTangoEditForm::KanjidicButtonClick() { runKanjidicImport(false); }

void TTangoEditForm::runKanjidicImport(bool xml) {
    if (m_building) return;
    const QString path = QDir::current().filePath(xml ? QStringLiteral("kanjidic2.xml") : QStringLiteral("kanjidic"));
    // A missing text file ends the call silently. For the XML file the import goes on, and a
    // failure is reported further down.
    if (!xml && !QFileInfo::exists(path)) return;
    // A free SQL change waiting for "Keep" or "Drop" holds the master's transaction.
    if (m_sql->hasPendingChange()) {
        message(Tr3(QStringLiteral("Сначала сохраните или отмените изменение запроса."),
                    QStringLiteral("Keep or drop the pending query change first."),
                    QStringLiteral("Prima conferma o annulla la modifica della query in sospeso.")),
                true);
        return;
    }
    m_doneLabel->hide();
    m_progress->setRange(0, xml ? 13108 : 6355);
    m_progress->setValue(0);
    m_building = true;
    ISmartCursor busy = TSmartCursor::HourGlass();  // back however this ends
    const auto progress = [this](int rows) {
        // Held to the maximum because QProgressBar ignores a value beyond its range: with more
        // rows than expected the bar stays full.
        m_progress->setValue(std::min(rows, m_progress->maximum()));
        // The bar is drawn; clicks wait until the import's transaction is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    ImportReport report;
    bool imported = false;
    QString dbError;
    try {
        // A false result leaves its reason in the report, while a database error arrives as an
        // exception. Both are reported later, after the cursor and m_building are back.
        imported = xml ? Kanjidic2ImportFile(m_master, path, report, progress)
                       : KanjidicImportFile(m_master, path, report, progress);
    } catch (const db::Error& e) {
        dbError = e.message();
    }
    busy.reset();
    m_building = false;
    m_progress->setValue(0);
    const QString unchanged = Tr3(QStringLiteral("База данных не изменилась."), QStringLiteral("Nothing was changed."),
                                  QStringLiteral("Nulla è stato modificato."));
    // An error with an empty text passes this test; imported is still false then, so the branch
    // below reports it.
    if (!dbError.isEmpty()) {
        message(dbError + QLatin1Char('\n') + unchanged, true);
        return;
    }
    if (!imported) {
        // A file refused before it was read (not a regular file, too large) says why.
        if (!report.fileMessage.english.isEmpty()) {
            const SmallFileMessage& m = report.fileMessage;
            message(Tr3(m.russian, m.english, m.italian) + QLatin1Char(' ') + unchanged, true);
            return;
        }
        QString why;
        switch (report.failure) {
        case ImportReport::Failure::Damaged:
            why = Tr3(QStringLiteral("Файл %1 повреждён."), QStringLiteral("%1 is damaged."),
                      QStringLiteral("%1 è danneggiato."));
            break;
        case ImportReport::Failure::NoEntries:
            why = Tr3(QStringLiteral("В файле %1 нет ни одного иероглифа."), QStringLiteral("%1 holds no kanji."),
                      QStringLiteral("%1 non contiene kanji."));
            break;
        // Takes each remaining failure, so there is a sentence to show for any value. The %1 in
        // the texts is filled with the path after the switch.
        default:
            why = Tr3(QStringLiteral("Не удалось прочитать %1."), QStringLiteral("Cannot read %1."),
                      QStringLiteral("Impossibile leggere %1."));
            break;
        }
        QString text = why.arg(QDir::toNativeSeparators(path)) + QLatin1Char(' ') + unchanged;
        if (report.failure == ImportReport::Failure::Damaged && !report.messages.isEmpty())
            text += QLatin1Char('\n') + report.messages.last();
        message(text, true);
        return;
    }
    if (!report.oddCharacters.isEmpty()) {
        auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("DOVRELMemo"));
        // The memo's own text is saved when no listing is there yet. A second import would
        // otherwise save the first listing as part of the word's text.
        if (m_oddListing.isEmpty()) m_dvtBeforeListing = memo->toPlainText();
        for (const QString& c : report.oddCharacters) memo->appendPlainText(c);
        m_oddListing = memo->toPlainText();
    }
    QString text = Tr3(QStringLiteral("Прочитано иероглифов: %1, заполнено строк Kanji: %2."),
                       QStringLiteral("Kanji read: %1; Kanji rows filled: %2."),
                       QStringLiteral("Kanji letti: %1; righe di Kanji riempite: %2."))
                       .arg(report.entriesRead)
                       .arg(report.rowsWritten);
    // The Italian layout hides DOVRELMemo: the count at least shows.
    if (!report.oddCharacters.isEmpty())
        text += QLatin1Char(' ') + Tr3(QStringLiteral("Лишних знаков в кун-чтениях: %1 (в DVT)."),
                                       QStringLiteral("Odd characters in Kun readings: %1 (in DVT)."),
                                       QStringLiteral("Caratteri estranei nelle letture kun: %1 (in DVT)."))
                                       .arg(report.oddCharacters.size());
    // Surplus entries and values that are no numbers, as the import noted them.
    constexpr int kShownNotes = 5;
    // Keeps the message short: with 8 notes the first 5 are shown and the line after the loop adds
    // "(+3)".
    for (int i = 0; i < std::min<int>(kShownNotes, int(report.messages.size())); ++i)
        text += QLatin1Char('\n') + report.messages[i];
    if (report.messages.size() > kShownNotes)
        text += QStringLiteral("\n… (+%1)").arg(report.messages.size() - kShownNotes);
    message(text);
    m_doneLabel->show();
}

void TTangoEditForm::updateBuilderButtons() {
    std::vector<QPushButton*> all = m_singleBuilders;
    all.push_back(m_buildAll);
    // The conditions add up: a builder is on when nothing runs, it is not locked, it does not need
    // an edition while the master is in use, and, if it adds to Tango, that table has been
    // written.
    for (QPushButton* b : all) {
        const bool locked = std::find(m_lockedBuilders.begin(), m_lockedBuilders.end(), b) != m_lockedBuilders.end();
        const bool edition = std::find(m_editionBuilders.begin(), m_editionBuilders.end(), b) != m_editionBuilders.end();
        const bool adder = std::find(m_tangoAdders.begin(), m_tangoAdders.end(), b) != m_tangoAdders.end();
        b->setEnabled(!m_building && !locked && !(edition && MasterDatabaseInUse) && (!adder || m_tangoWritten));
    }
}

db::Connection& TTangoEditForm::inUse() {
    // Without a data module, or with its connection closed, queries fall back to the master. The
    // reference is to a connection owned elsewhere.
    if (DataModule && DataModule->FDConnection.connected()) return DataModule->FDConnection;
    return m_master;
}

void TTangoEditForm::RuzezazTableBoxChange(bool on) {
    {
        // Signals are blocked so that clearing the box does not set off its own data switch in the
        // middle of this one.
        const QSignalBlocker b(m_englishData);
        m_englishData->setChecked(false);
    }
    // When the program already reads the wanted database there is nothing to switch, and just the
    // controls below are brought up to date.
    if (DataModule && on != MasterDatabaseInUse) {
        ISmartCursor busy = TSmartCursor::HourGlass();  // back however this ends
        const QString why = SwitchMasterData(*DataModule, on, m_italian);
        busy.reset();
        if (!why.isEmpty()) {
            message(why, true);
            // After a refused switch the box goes back to the real state; the blocker keeps that
            // from starting another switch.
            const QSignalBlocker b(m_ruzezazBox);
            m_ruzezazBox->setChecked(MasterDatabaseInUse);
        } else {
            message(QString());
        }
        // Called after a refused switch as well as after a successful one.
        if (DataSwitched) DataSwitched();
    }
    // These follow MasterDatabaseInUse and not the argument, so they are right after a refused
    // switch too.
    m_buildButton->setEnabled(!MasterDatabaseInUse);
    m_englishData->setEnabled(MasterDatabaseInUse && !m_italian);
    updateBuilderButtons();
}

void TTangoEditForm::EnglishDataCheckBoxChange(bool on) {
    if (!MasterDatabaseInUse) return;
    SetEnglishData(on, m_italian);
    if (DataSwitched) DataSwitched();
}

void TTangoEditForm::TangoRefreshButtonClick() {
    // The word is written before the table is read again, so the refreshed views include the
    // latest edit.
    if (!collectEdits() || !written([this] { m_session->word().post(); })) return;
    if (DataModule) {
        try {
            // Closing and opening again makes the table read its rows anew. If that fails,
            // RefreshWords is not called.
            DataModule->WordsTable.close();
            DataModule->WordsTable.open(DataModule->FDConnection);
        } catch (const db::Error& e) {
            message(e.message(), true);
            return;
        }
    }
    if (RefreshWords) RefreshWords();
}

void TTangoEditForm::SaveTransparentButtonClick() {
    m_doneLabel->hide();
    const QDir folder(TransparentImagesFolder.isEmpty() ? QDir::currentPath() : TransparentImagesFolder);
    const struct {
        int key;
        const char* file;
    } sheets[] = {{SheetGlyphs48, "Transparent48.bmp"},
                  {SheetGlyphs24, "Transparent24.bmp"},
                  {SheetGlyphs16, "Transparent16.bmp"},
                  {SheetGlyphs48Rad, "Transparent48Rad.bmp"}};
    ISmartCursor busy = TSmartCursor::HourGlass();  // back however this ends
    QStringList failed;
    for (const auto& sh : sheets) {
        GlyphSheet* sheet = GlyphSheetFor(sh.key);
        const QString path = folder.filePath(QLatin1String(sh.file));
        // A missing sheet counts as a failed file, and the loop goes on, so one failure does not
        // keep the other pictures from being saved.
        if (!sheet || !SaveTransparentBmp(sheet->toImage(), path)) failed << path;
    }
    busy.reset();
    if (!failed.isEmpty()) {
        message(Tr3(QStringLiteral("Не записаны: "), QStringLiteral("Not written: "), QStringLiteral("Non scritti: ")) +
                    failed.join(QStringLiteral(", ")),
                true);
        return;
    }
    // On success the message is the full path of the folder, which tells the user where the files
    // went when no folder was set.
    message(folder.absolutePath());
    m_doneLabel->show();
}

}  // namespace editor
