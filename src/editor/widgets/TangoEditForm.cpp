/*
 * Runs the word editor window: the fields of one row of the word table, with panels for SQL
 * statements, for new words and for starting builds. The list and the current row belong to
 * m_session, and m_binding ties the controls to the row's columns. The usual path of an action is
 * the same: collectEdits() hands the typed text to the row, a session call moves or writes, and
 * afterMove() shows the resulting word and counters. A failure at either of the first two steps
 * stops the action and leaves the typed text standing. Work that needs the main window goes
 * through function members that are tested before the call, as they may be unset.
 */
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

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button would answer Enter, and waitWithStop() uses this helper
    // for the Stop button of its box.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// The selector names the frame because QPlainTextEdit is a QFrame too: a plain "QFrame" rule would
// colour the memo inside as well. The frame therefore needs its object name before it is painted.
// HexRgb leaves out the alpha, so 0xFFFFFFFF becomes #ffffff.
void paint(QFrame* f, QRgb colour) {
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; }")
                         .arg(f->objectName(), QColor::fromRgba(colour).name(QColor::HexRgb)));
}

}  // namespace

// Creates the session, the binding and the controls but does not ask for the default word list;
// FormShow() does that at the first showing.
TTangoEditForm::TTangoEditForm(db::Connection& master, bool italianMaster, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_master(master),
      m_italian(italianMaster),
      m_session(std::make_unique<WordEditorSession>(master, italianMaster)),
      m_binding(std::make_unique<RowBinding>()),
      m_sql(std::make_unique<FreeSqlSession>(master)) {
    setObjectName(QStringLiteral("TangoEditForm"));
    // One caption in every interface language.
    setWindowTitle(QStringLiteral("Form1"));
    build();
}

TTangoEditForm::~TTangoEditForm() = default;

// Creates the controls from top to bottom and binds the word's fields to their columns. The order
// near the end matters: the panels must exist before ArrangeForNewLanguage() looks up their
// buttons, and the event filters go on last, so that findChildren() also reaches the line edits
// inside the panels.
void TTangoEditForm::build() {
    auto* root = new QVBoxLayout(this);

    // The word as the dictionary shows it, its number and the walk.
    auto* top = m_topRow = new QHBoxLayout;
    m_wordLabel = new QLabel(this);
    m_wordLabel->setObjectName(QStringLiteral("Pole"));
    m_wordLabel->setFixedSize(500, 50);
    m_wordLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    top->addWidget(m_wordLabel);
    top->addStretch(1);
    m_nomerLabel = new QLabel(this);
    m_nomerLabel->setObjectName(QStringLiteral("NomerLabel"));
    top->addWidget(m_nomerLabel);
    auto* gotoLabel = m_gotoLabel = new QLabel(Tr3(QStringLiteral("Перейти"), QStringLiteral("Go to")), this);
    gotoLabel->setObjectName(QStringLiteral("GotoLabel"));
    top->addWidget(gotoLabel);
    m_nomerEdit = lineEdit(this, QStringLiteral("NomerEdit"));
    m_nomerEdit->setMaximumWidth(80);
    top->addWidget(m_nomerEdit);
    root->addLayout(top);

    // The fields of the word.
    auto* fields = new QGridLayout;
    m_englishRect = new QFrame(this);
    m_englishRect->setObjectName(QStringLiteral("EnglishRectangle"));
    auto* el = new QVBoxLayout(m_englishRect);
    auto* englishMemo = new QPlainTextEdit(m_englishRect);
    englishMemo->setObjectName(QStringLiteral("EnglishMemo"));
    el->addWidget(englishMemo);
    m_russianRect = new QFrame(this);
    m_russianRect->setObjectName(QStringLiteral("RussianRectangle"));
    auto* rl = new QVBoxLayout(m_russianRect);
    auto* russianMemo = new QPlainTextEdit(m_russianRect);
    russianMemo->setObjectName(QStringLiteral("RussianMemo"));
    rl->addWidget(russianMemo);
    fields->addWidget(m_englishRect, 0, 0, 1, 2);
    fields->addWidget(m_russianRect, 0, 2, 1, 2);
    auto* dvt = new QPlainTextEdit(this);
    dvt->setObjectName(QStringLiteral("DOVRELMemo"));
    dvt->setMaximumHeight(60);
    m_dvtLabel = new QLabel(QStringLiteral("DVT:"), this);
    m_dvtLabel->setObjectName(QStringLiteral("DOVRELLabel"));
    fields->addWidget(m_dvtLabel, 1, 0);
    fields->addWidget(dvt, 1, 1, 1, 3);
    auto* small = new QHBoxLayout;
    // Adds a caption and a box to the row of small fields and binds the box to its column, so a
    // field made here is filled by ShowCurrentWord() and read by collectEdits() with no further
    // code. With integer set, a text that is no number stops the action that wanted to collect it.
    auto addSmall = [&](const QString& caption, const QString& name, const QString& column, bool integer) {
        small->addWidget(new QLabel(caption, this));
        QLineEdit* e = lineEdit(this, name);
        small->addWidget(e);
        m_binding->bind(e, column, integer);
        return e;
    };
    addSmall(QStringLiteral("Reading:"), QStringLiteral("ReadingEdit"), QStringLiteral("Reading"), false);
    addSmall(QStringLiteral("Kana:"), QStringLiteral("KanaEdit"), QStringLiteral("Kana"), false);
    for (int i = 0; i < 4; ++i) {
        m_kanjiEdits[i] = addSmall(QStringLiteral("K%1:").arg(i + 1), QStringLiteral("KanjiEdit%1").arg(i + 1),
                                   QStringLiteral("K%1").arg(i + 1), true);
        m_kanjiEdits[i]->setMaximumWidth(70);
        // The filter turns a double click on a kanji number into a call of ShowKanjiEntry. The
        // loop at the end of build() installs it once more; Qt keeps one installation per filter
        // object, so the event still arrives once.
        m_kanjiEdits[i]->installEventFilter(this);
    }
    addSmall(QStringLiteral("U:"), QStringLiteral("UtilityEdit"), QStringLiteral("Utility"), true)->setMaximumWidth(50);
    addSmall(QStringLiteral("Q:"), QStringLiteral("QualityEdit"), QStringLiteral("Quality"), true)->setMaximumWidth(50);
    // Usage labels that Ctrl+B puts on the clipboard, for the English or the Russian text.
    for (const auto& [name, label] : {std::pair{"EnglishMacroEdit", "#lit.#"}, std::pair{"RussianMacroEdit", "#кн.#"}}) {
        // These two boxes are bound to no column. Their text can be changed by the user, lasts as
        // long as the window and is read by name in keyPressEvent().
        QLineEdit* e = lineEdit(this, QLatin1String(name));
        e->setText(QString::fromUtf8(label));
        e->setMaximumWidth(80);
        small->addWidget(e);
    }
    fields->addLayout(small, 2, 0, 1, 4);
    m_binding->bind(englishMemo, QStringLiteral("Meaning"));
    m_binding->bind(russianMemo, QStringLiteral("Russian"));
    m_binding->bind(dvt, QStringLiteral("DVT"));
    m_binding->bindLabel(m_nomerLabel, QStringLiteral("Nomer"));
    root->addLayout(fields, 1);

    // Walking, marking, posting.
    auto* walk = m_walkRow = new QHBoxLayout;
    QPushButton* prior = button(this, QStringLiteral("PriorButton"), QStringLiteral("<"));
    QPushButton* next = button(this, QStringLiteral("NextButton"), QStringLiteral(">"));
    connect(prior, &QPushButton::clicked, this, [this] {
        // The typed text must be with the row before the session moves, because afterMove()
        // refills the fields from the new row and would wipe it out.
        if (collectEdits() && written([this] { m_session->prior(); })) afterMove();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (collectEdits() && written([this] { m_session->next(); })) afterMove();
    });
    for (QPushButton* b : {prior, next}) {
        b->setMaximumWidth(40);
        walk->addWidget(b);
    }
    QPushButton* post = button(this, QStringLiteral("PostButton"), Tr3(QStringLiteral("Записать"), QStringLiteral("Post")));
    QPushButton* cancel = button(this, QStringLiteral("CancelButton"), Tr3(QStringLiteral("Отменить"), QStringLiteral("Cancel")));
    connect(post, &QPushButton::clicked, this, [this] {
        if (collectEdits() && written([this] { m_session->word().post(); })) ShowCurrentWord();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cancel does not collect first. The typed text is to be thrown away, and if it held
        // something that is no number, collectEdits() would refuse and Cancel could not help.
        m_session->word().cancel();
        ShowCurrentWord();
    });
    walk->addWidget(post);
    walk->addWidget(cancel);
    walk->addSpacing(20);
    for (int n : {1, 2, 3, 4, 7, 8}) {
        // The button passes its own number to mark(). The number is part of the object name too,
        // by which ArrangeForNewLanguage() finds 3 to set its height and 4, 7 and 8 to hide them.
        QPushButton* b = button(this, QStringLiteral("EditingButton%1").arg(n), QString::number(n));
        b->setMaximumWidth(36);
        connect(b, &QPushButton::clicked, this, [this, n] {
            // Read before the mark, because the Edited box goes up only if the session's own count
            // rose. With a count of 6 before and 6 after, the word was marked without adding to
            // the count, and the box stays as it is.
            const int edited = m_session->editedCount();
            if (collectEdits() && written([this, n] { m_session->mark(n); })) {
                if (m_session->editedCount() > edited) IncCounterEdit();
                afterMove();
            }
        });
        walk->addWidget(b);
    }
    QPushButton* del = button(this, QStringLiteral("DeleteButton"), QStringLiteral("Delete"));
    connect(del, &QPushButton::clicked, this, [this] {
        if (collectEdits() && written([this] { m_session->deleteWord(); })) afterMove();
    });
    walk->addWidget(del);
    QPushButton* copy = button(this, QStringLiteral("CopyButton"), QStringLiteral("COPY"));
    connect(copy, &QPushButton::clicked, this, [this] {
        // The text comes from m_wordForClipboard, which ShowCurrentWord() sets together with the
        // picture. It is not read from a control, so text typed since then is not in it.
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(m_wordForClipboard);
    });
    walk->addWidget(copy);
    // Italian master: the English meaning, its labels made Italian, as a start.
    m_copyEnglish = button(this, QStringLiteral("CopyEnglishButton"), QStringLiteral("Copy English"));
    m_copyEnglish->hide();
    connect(m_copyEnglish, &QPushButton::clicked, this, &TTangoEditForm::CopyEnglishButtonClick);
    walk->addWidget(m_copyEnglish);
    walk->addStretch();
    root->addLayout(walk);
    // The counters go on the switches' row below: on one row with the
    // buttons the window would not fit an 800-pixel screen.
    auto* counters = new QHBoxLayout;
    counters->addWidget(new QLabel(QStringLiteral("Edited:"), this));
    m_counterEdit = lineEdit(this, QStringLiteral("CounterEdit"));
    m_counterEdit->setText(QStringLiteral("0"));
    m_counterEdit->setMaximumWidth(60);
    counters->addWidget(m_counterEdit);
    m_leftLabel = new QLabel(QStringLiteral("Left:"), this);
    m_leftLabel->setObjectName(QStringLiteral("LeftTangoLabel"));
    counters->addWidget(m_leftLabel);
    m_leftEdit = lineEdit(this, QStringLiteral("LeftTangoEdit"));
    m_leftEdit->setReadOnly(true);
    m_leftEdit->setMaximumWidth(60);
    counters->addWidget(m_leftEdit);
    m_dates = new QCheckBox(QStringLiteral("Dates"), this);
    m_dates->setObjectName(QStringLiteral("DatesCheckBox"));
    m_dates->setChecked(true);
    connect(m_dates, &QCheckBox::toggled, this, [this](bool on) { m_session->datesOn = on; });
    counters->addWidget(m_dates);

    // The panel buttons and the new-list controls.
    auto* panels = new QHBoxLayout;
    QPushButton* newSql = button(this, QStringLiteral("NewSQLButton"), QStringLiteral("New SQL"));
    QPushButton* query = button(this, QStringLiteral("QueryButton"), QStringLiteral("Query"));
    QPushButton* input = button(this, QStringLiteral("InputButton"), QStringLiteral("Input"));
    QPushButton* buildB = button(this, QStringLiteral("BuildButton"), QStringLiteral("Build"));
    QPushButton* mainWindow = button(this, QStringLiteral("SendToBackButton"), QStringLiteral("Main window"));
    QPushButton* transparent =
        button(this, QStringLiteral("SaveTransparentButton"), QStringLiteral("Save transparent images"));
    connect(transparent, &QPushButton::clicked, this, &TTangoEditForm::SaveTransparentButtonClick);
    m_inputButton = input;
    m_buildButton = buildB;
    connect(newSql, &QPushButton::clicked, this, &TTangoEditForm::NewSQLButtonClick);
    connect(query, &QPushButton::clicked, this, &TTangoEditForm::QueryButtonClick);
    connect(input, &QPushButton::clicked, this, &TTangoEditForm::InputButtonClick);
    connect(buildB, &QPushButton::clicked, this, &TTangoEditForm::BuildButtonClick);
    connect(mainWindow, &QPushButton::clicked, this, [this] {
        if (BringMainWindowForward) BringMainWindowForward();
    });
    input->setVisible(!m_italian);
    for (QPushButton* b : {newSql, query, input, buildB, mainWindow, transparent}) panels->addWidget(b);
    // Beside the buttons, not in a panel: the query panel's tools and the
    // transparent images end with it too.
    m_doneLabel = new QLabel(QStringLiteral("DONE!"), this);
    m_doneLabel->setObjectName(QStringLiteral("DoneLabel"));
    m_doneLabel->setStyleSheet(QStringLiteral("color: green; font-weight: bold"));
    m_doneLabel->hide();
    panels->addWidget(m_doneLabel);
    m_newSqlRow = new QWidget(this);
    auto* ns = new QHBoxLayout(m_newSqlRow);
    ns->setContentsMargins(0, 0, 0, 0);
    m_newSqlEdit = lineEdit(m_newSqlRow, QStringLiteral("NewSQLEdit"));
    m_newSqlEdit->setText(WordEditorSession::DefaultListSql(m_italian));
    ns->addWidget(m_newSqlEdit, 1);
    QPushButton* apply = button(m_newSqlRow, QStringLiteral("NewSQLApplyButton"), QStringLiteral("Apply"));
    QPushButton* def = button(m_newSqlRow, QStringLiteral("NewSQLDefaultButton"), QStringLiteral("Default"));
    QPushButton* nsCancel = button(m_newSqlRow, QStringLiteral("NewSQLCancelButton"), QStringLiteral("Cancel"));
    connect(apply, &QPushButton::clicked, this, [this] {
        if (!collectEdits()) return;
        try {
            // The waiting is done by this window: the session hands over two flags, waitForList()
            // watches finished and sets stop when the user gives up. If openList() throws, the
            // lines below are skipped.
            m_session->openList(m_newSqlEdit->text(), [this](const std::atomic<bool>& finished, std::atomic<bool>& stop) {
                waitForList(finished, stop);
            });
            m_newSqlRow->hide();
            message(Tr3(QStringLiteral("Слов в списке: %1"), QStringLiteral("Words in the list: %1")).arg(m_session->listSize()));
            afterMove();
        } catch (const db::Error& e) {
            message(e.message(), true);  // the old list stays; the controls stay open
        }
    });
    connect(def, &QPushButton::clicked, this,
            [this] { m_newSqlEdit->setText(WordEditorSession::DefaultListSql(m_italian)); });
    connect(nsCancel, &QPushButton::clicked, m_newSqlRow, &QWidget::hide);
    ns->addWidget(apply);
    ns->addWidget(def);
    ns->addWidget(nsCancel);
    m_newSqlRow->hide();
    panels->addWidget(m_newSqlRow, 1);
    panels->addStretch();
    root->addLayout(panels);

    // Stays empty until ArrangeForNewLanguage() moves the Copy English button into it; the row is
    // made here so that it has its place between the others.
    m_copyEnglishRow = new QHBoxLayout;
    root->addLayout(m_copyEnglishRow);

    // Which database, and which half of the master, the whole program reads.
    auto* switches = new QHBoxLayout;
    m_ruzezazBox = new QCheckBox(QStringLiteral("Data from RUZEZAZ"), this);
    m_ruzezazBox->setObjectName(QStringLiteral("RuzezazTableBox"));
    // Set before the signal is connected, so that showing which database is in use does not itself
    // start a switch. The same order must be kept if the box gets its start value elsewhere.
    m_ruzezazBox->setChecked(MasterDatabaseInUse);
    connect(m_ruzezazBox, &QCheckBox::toggled, this, &TTangoEditForm::RuzezazTableBoxChange);
    m_englishData = new QCheckBox(QStringLiteral("English data"), this);
    m_englishData->setObjectName(QStringLiteral("EnglishDataCheckBox"));
    m_englishData->setEnabled(MasterDatabaseInUse);
    connect(m_englishData, &QCheckBox::toggled, this, &TTangoEditForm::EnglishDataCheckBoxChange);
    QPushButton* refresh = button(this, QStringLiteral("TangoRefreshButton"), QStringLiteral("Refresh"));
    connect(refresh, &QPushButton::clicked, this, &TTangoEditForm::TangoRefreshButtonClick);
    switches->addWidget(m_ruzezazBox);
    switches->addWidget(m_englishData);
    switches->addWidget(refresh);
    switches->addStretch(1);  // the room goes here, not between a counter and its label
    switches->addLayout(counters);
    root->addLayout(switches);

    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    m_messageLabel->setWordWrap(true);
    root->addWidget(m_messageLabel);

    m_queryPanel = buildQueryPanel();
    m_inputPanel = buildInputPanel();
    m_buildPanel = buildBuildPanel();
    // The three panels share the space under the message line and start hidden. A panel added here
    // has to go into closePanels() as well, or it would stay open beside the others.
    for (QWidget* p : {m_queryPanel, m_inputPanel, m_buildPanel}) {
        p->hide();
        root->addWidget(p, 2);
    }
    m_buildButton->setEnabled(!MasterDatabaseInUse);
    // This has to follow the panels: it writes into m_sqlEdits and m_outside, which
    // buildQueryPanel() creates, and it finds other controls by name. A name that is not found is
    // passed over without a word, so a control made later would keep its first layout.
    if (m_italian) ArrangeForNewLanguage();
    refreshCounters();
    // Enter never reaches a field: in a memo it would put a line break into
    // the master's text.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
    for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) e->installEventFilter(this);
    m_gotoLabel->installEventFilter(this);
    m_nomerLabel->installEventFilter(this);
    if (m_italian)
        connect(russianMemo, &QPlainTextEdit::textChanged, this, &TTangoEditForm::RussianMemoChange);
}

// Builds the three SQL lines, the status line and the result grid. A change made by a statement
// stays pending in m_sql until it is kept or dropped with the two buttons beside the summary, and
// showPending() brings the panel into line with that state.
QWidget* TTangoEditForm::buildQueryPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("QueryRectangle"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(panel);
    const QString initial[3] = {QStringLiteral("Select * from Kanji where Utility=60"), QString(),
                                QStringLiteral("Select * from Tango where Quality=0 and K2>0 and Reading like 'm%'")};
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        m_sqlEdits[i] = lineEdit(panel, QStringLiteral("SQLEdit%1").arg(i + 1));
        m_sqlEdits[i]->setText(initial[i]);
        m_sqlButtons[i] = button(panel, QStringLiteral("SQLButton%1").arg(i + 1), QStringLiteral("GO !"));
        // The text was set before the connection below existed, so its signal did not reach the
        // button and the first state is set by hand. From then on the button follows the text.
        m_sqlButtons[i]->setEnabled(!initial[i].isEmpty());
        m_outside[i] = new QCheckBox(QStringLiteral("Outside"), panel);
        m_outside[i]->setObjectName(QStringLiteral("SQLCheckBox%1").arg(i + 1));
        QPushButton* go = m_sqlButtons[i];
        connect(m_sqlEdits[i], &QLineEdit::textChanged, go, [go](const QString& t) { go->setEnabled(!t.isEmpty()); });
        // SQLButtonClick() counts from 1, like the object names: i = 0 belongs to SQLEdit1 and
        // calls it with 1.
        connect(go, &QPushButton::clicked, this, [this, i] { SQLButtonClick(i + 1); });
        row->addWidget(m_sqlEdits[i], 1);
        row->addWidget(go);
        row->addWidget(m_outside[i]);
        v->addLayout(row);
    }
    auto* status = new QHBoxLayout;
    m_sqlSummary = new QLabel(panel);
    m_sqlSummary->setObjectName(QStringLiteral("SQLSummaryLabel"));
    m_sqlSummary->setWordWrap(true);
    status->addWidget(m_sqlSummary, 1);
    m_keepButton = button(panel, QStringLiteral("KeepChangeButton"), Tr3(QStringLiteral("Сохранить"), QStringLiteral("Keep the change")));
    m_dropButton = button(panel, QStringLiteral("DropChangeButton"), Tr3(QStringLiteral("Отменить"), QStringLiteral("Drop the change")));
    connect(m_keepButton, &QPushButton::clicked, this, [this] {
        // keep() answers with an error text, empty on success. After an error the session is asked
        // again whether a change is still pending, because the failure alone does not tell, and
        // the Keep and Drop choice must match the real state.
        const QString error = m_sql->keep();
        if (!error.isEmpty()) {
            showPending(m_sql->hasPendingChange(), error);
            m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
            return;
        }
        showPending(false, Tr3(QStringLiteral("Изменение сохранено."), QStringLiteral("The change was kept.")));
        try {
            // The kept change may have touched the word on show, so its row is read again before
            // the fields are filled; otherwise they would show, and later collect, the values from
            // before the change.
            m_session->word().reload();
            ShowCurrentWord();
        } catch (const db::Error& e) {
            m_sqlSummary->setText(e.message());
        }
    });
    connect(m_dropButton, &QPushButton::clicked, this, [this] {
        // After a drop the panel shows no pending change whatever the answer was; an error text
        // merely takes the place of the usual sentence.
        const QString error = m_sql->drop();
        showPending(false, error.isEmpty()
                               ? Tr3(QStringLiteral("Изменение отменено: база данных не изменилась."),
                                     QStringLiteral("The change was dropped: the database is as it was."))
                               : error);
    });
    status->addWidget(m_keepButton);
    status->addWidget(m_dropButton);
    QPushButton* cyr = button(panel, QStringLiteral("UnwantedCyrButton"), QStringLiteral("Unwanted cyr"));
    connect(cyr, &QPushButton::clicked, this, [this] {
        // The English texts of the database in use.
        m_doneLabel->hide();
        ISmartCursor busy = TSmartCursor::HourGlass();  // back however this ends
        std::vector<int> kanji, words;
        try {
            // The searches run one after another and end at the first that finds something: Nick
            // is searched only when Meanings gave no row, and the words only when neither kanji
            // column did. One press thus reports one column, and the next turns up after the
            // former has been corrected. DONE! appears only when all three found nothing.
            kanji = RowsWithCyrillic(inUse(), QStringLiteral("Kanji"), QStringLiteral("Meanings"));
            if (kanji.empty()) kanji = RowsWithCyrillic(inUse(), QStringLiteral("Kanji"), QStringLiteral("Nick"));
            if (kanji.empty()) words = RowsWithCyrillic(inUse(), QStringLiteral("Tango"), QStringLiteral("Meaning"));
        } catch (const db::Error& e) {
            busy.reset();
            m_sqlSummary->setText(e.message());
            m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
            return;
        }
        // The hourglass is taken back before the results are passed on, so the main window does
        // not come forward with a waiting cursor.
        busy.reset();
        m_sqlSummary->setStyleSheet(QString());
        if (!kanji.empty()) {
            m_sqlSummary->setText(Tr3(QStringLiteral("Иероглифов с кириллицей: %1"), QStringLiteral("Kanji with Cyrillic letters: %1"))
                                      .arg(kanji.size()));
            if (ShowKanjiList) ShowKanjiList(kanji);
            if (BringMainWindowForward) BringMainWindowForward();
        } else if (!words.empty()) {
            m_sqlSummary->setText(Tr3(QStringLiteral("Слов с кириллицей: %1"), QStringLiteral("Words with Cyrillic letters: %1"))
                                      .arg(words.size()));
            if (ShowWordList) ShowWordList(words);
            if (BringMainWindowForward) BringMainWindowForward();
        } else {
            m_sqlSummary->clear();
            m_doneLabel->show();
        }
    });
    status->addWidget(cyr);
    v->addLayout(status);
    m_grid = new QTableWidget(panel);
    m_grid->setObjectName(QStringLiteral("QueryGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(m_grid, 1);
    showPending(false, QString());
    return panel;
}

QWidget* TTangoEditForm::buildInputPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("InputRectangle"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(panel);
    m_inputWord = lineEdit(panel, QStringLiteral("InputWordEdit"));
    QFont f = m_inputWord->font();
    f.setPointSize(f.pointSize() + 6);
    m_inputWord->setFont(f);
    m_inputReading = lineEdit(panel, QStringLiteral("InputReadingEdit"));
    m_inputEnglish = lineEdit(panel, QStringLiteral("InputEnglishEdit"));
    m_inputRussian = lineEdit(panel, QStringLiteral("InputRussianEdit"));
    m_inputKana = lineEdit(panel, QStringLiteral("InputKanaEdit"));
    form->addRow(Tr3(QStringLiteral("Слово:"), QStringLiteral("Word:")), m_inputWord);
    form->addRow(QStringLiteral("Reading:"), m_inputReading);
    form->addRow(QStringLiteral("English:"), m_inputEnglish);
    form->addRow(QStringLiteral("Russian:"), m_inputRussian);
    auto* kanaRow = new QHBoxLayout;
    kanaRow->addWidget(m_inputKana, 1);
    QPushButton* hira = button(panel, QStringLiteral("InputHiraganaButton"), QStringLiteral("Hiragana"));
    QPushButton* kata = button(panel, QStringLiteral("KatakanaButton"), QStringLiteral("Katakana"));
    for (auto [b, katakana] : {std::pair{hira, false}, std::pair{kata, true}}) {
        // A structured binding cannot be captured by its name in C++17, so the capture makes a
        // copy. The copy is needed anyway, as the handler outlives the loop.
        connect(b, &QPushButton::clicked, this, [this, katakana = katakana] {
            // The kana is added to the end of the word and the Romaji box emptied, so a word can
            // be put together in pieces: kanji typed by hand, then its ending through either
            // button.
            m_inputWord->setText(m_inputWord->text() + RomajiToInputKana(m_inputKana->text(), katakana));
            m_inputKana->clear();
        });
        kanaRow->addWidget(b);
    }
    form->addRow(QStringLiteral("Romaji:"), kanaRow);
    auto* buttons = new QHBoxLayout;
    QPushButton* enter = button(panel, QStringLiteral("InputEnterButton"), QStringLiteral("Enter"));
    QPushButton* enter2 = button(panel, QStringLiteral("InputEnter2Button"), QStringLiteral("2"));
    QPushButton* clear = button(panel, QStringLiteral("InputClearButton"), QStringLiteral("Clear"));
    m_problemLabel = new QLabel(panel);
    m_problemLabel->setObjectName(QStringLiteral("InputProblemLabel"));
    m_problemLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->hide();
    // Shared by the Clear button and by a successful Enter. It holds nothing but this, so copies
    // of it can live on inside the click handlers after this method has returned.
    auto clearInput = [this] {
        for (QLineEdit* e : {m_inputWord, m_inputReading, m_inputEnglish, m_inputRussian, m_inputKana}) e->clear();
        m_problemLabel->hide();
    };
    connect(clear, &QPushButton::clicked, this, clearInput);
    // The two buttons differ only in the quality the new word gets: 3 from Enter, 2 from the
    // button captioned 2.
    for (auto [b, quality] : {std::pair{enter, 3}, std::pair{enter2, 2}}) {
        connect(b, &QPushButton::clicked, this, [this, quality = quality, clearInput] {
            // ShowCurrentWord() below refills the word's fields, so text typed there must be with
            // its own row before a new word is added. A bad number in those fields therefore also
            // holds up the new word.
            if (!collectEdits()) return;
            m_problemLabel->hide();
            NewWordFields w{m_inputWord->text().trimmed(), m_inputReading->text(), m_inputEnglish->text(),
                            m_inputRussian->text(), quality};
            try {
                // There are two ways to fail, and both leave the input boxes as typed: a result
                // with written false, which brings its own message, and a thrown db::Error. The
                // boxes are cleared and the counter raised only after a word was stored.
                const NewWordResult r = m_session->addWord(w);
                if (!r.written) {
                    // Nothing was stored: the panel keeps what was typed.
                    m_problemLabel->setText(QStringLiteral("Problem! ") + r.message);
                    m_problemLabel->show();
                    return;
                }
                clearInput();
                IncCounterEdit();
                message(Tr3(QStringLiteral("Слово записано под номером %1."), QStringLiteral("The word was stored as number %1."))
                            .arg(r.nomer));
                ShowCurrentWord();
                refreshCounters();
            } catch (const db::Error& e) {
                m_problemLabel->setText(QStringLiteral("Problem! ") + e.message());
                m_problemLabel->show();
            }
        });
        buttons->addWidget(b);
    }
    buttons->addWidget(clear);
    buttons->addWidget(m_problemLabel, 1);
    form->addRow(buttons);
    return panel;
}

// Builds the edition choice, the full build with its Stop button, the single-table builders, the
// passes over the master and the progress lines. The buttons are also entered in m_singleBuilders,
// m_editionBuilders and m_tangoAdders, so a new one needs a place in the right list as well as in
// a row.
QWidget* TTangoEditForm::buildBuildPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("BuildRectangle"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(panel);
    // The rows go on in further lines on a narrow screen: on one line each
    // they would make the window wider than an 800-pixel screen.
    auto* choice = new WrappingRow;
    m_onlyRussian = new QRadioButton(QStringLiteral("ВЕЛМОРА"), panel);
    m_onlyRussian->setObjectName(QStringLiteral("OnlyRussian"));
    m_onlyEnglish = new QRadioButton(QStringLiteral("Zorvane"), panel);
    m_onlyEnglish->setObjectName(QStringLiteral("OnlyEnglish"));
    // The Italian layout ticks OnlyRussian itself: its text lives in the Russian columns.
    (RussianEdition || m_italian ? m_onlyRussian : m_onlyEnglish)->setChecked(true);
    // The Italian master always builds from its Russian columns: no choice to show.
    m_onlyRussian->setVisible(!m_italian);
    m_onlyEnglish->setVisible(!m_italian);
    choice->addWidget(m_onlyRussian);
    choice->addWidget(m_onlyEnglish);
    m_buildAll = button(panel, QStringLiteral("BuildAllButton"), QStringLiteral("Build all tables"));
    m_stop = button(panel, QStringLiteral("StopButton"), QStringLiteral("Stop"));
    m_stop->setEnabled(false);
    connect(m_buildAll, &QPushButton::clicked, this, &TTangoEditForm::BuildAllTablesClick);
    m_editionBuilders.push_back(m_buildAll);
    connect(m_stop, &QPushButton::clicked, this, &TTangoEditForm::StopButtonClick);
    choice->addWidget(m_buildAll);
    choice->addWidget(m_stop);
    v->addLayout(choice);
    // One table at a time, into the edition file that "Build all tables" made.
    auto* singles = new WrappingRow;
    // captions, names and steps are read in parallel: entry i of the three belongs to one button.
    // Entry 1, for instance, is the caption Kanji, the name RuzezazToKanjiButton and the second
    // step.
    const QStringList captions = {QStringLiteral("Build JWords"), QStringLiteral("Kanji"), QStringLiteral("Structure"),
                                  QStringLiteral("Elements"), QStringLiteral("Unfolded"), QStringLiteral("Tango"),
                                  QStringLiteral("Vuzez"), QStringLiteral("Samples")};
    const QStringList names = {QStringLiteral("BuildJWordsButton"), QStringLiteral("RuzezazToKanjiButton"),
                               QStringLiteral("RuzezazToStructureButton"), QStringLiteral("RuzezazToElementsButton"),
                               QStringLiteral("UnfoldedButton"), QStringLiteral("RuzezazToTangoButton"),
                               QStringLiteral("RuzezazToVuzezButton"), QStringLiteral("RuzezazToVuzezSamplesButton")};
    // This list sets the length of the loop, so it must keep the order of the two lists above and
    // be no longer than their eight entries; a ninth step would read past their ends.
    const QStringList steps = SingleBuilderSteps();
    for (int i = 0; i < steps.size(); ++i) {
        QPushButton* b = button(panel, names[i], captions[i]);
        m_singleBuilders.push_back(b);
        // The groups are chosen by caption. If a caption in the list above changes, these
        // comparisons must change with it, or the button silently drops out of its group.
        if (i == 0 || captions[i] == QLatin1String("Kanji") || captions[i] == QLatin1String("Tango"))
            m_editionBuilders.push_back(b);
        if (captions[i] == QLatin1String("Vuzez") || captions[i] == QLatin1String("Samples")) m_tangoAdders.push_back(b);
        // The JWords steps write the master only: no edition file is needed.
        if (i == 0) {
            m_buildJWords = b;
            connect(b, &QPushButton::clicked, this, &TTangoEditForm::BuildJWordsButtonClick);
        } else {
            connect(b, &QPushButton::clicked, this, [this, step = steps[i]] { SingleBuilderClick(step); });
        }
        singles->addWidget(b);
    }
    // The passes over the master that prepare a build.
    QPushButton* used = button(panel, QStringLiteral("UsageButton"), QStringLiteral("Used"));
    QPushButton* fresh = button(panel, QStringLiteral("FreshChangesButton"), QStringLiteral("Fresh changes"));
    QPushButton* fillFresh = button(panel, QStringLiteral("FillFreshChangesButton"), QStringLiteral("Fresh changes"));
    QPushButton* blank = button(panel, QStringLiteral("AddBlankRecordsButton"), QStringLiteral("Add blank records"));
    QPushButton* clearJ = button(panel, QStringLiteral("ClearJWordsButton"), QStringLiteral("Clear JWords"));
    QPushButton* markOne = button(panel, QStringLiteral("MarkOneKanjiWordsButton"), QStringLiteral("Mark 1-kanji words"));
    // The JWords steps one at a time: the words copied, then their keys,
    // then their numbers.
    QPushButton* fillJWords = button(panel, QStringLiteral("FillJWordsButton"), QStringLiteral("Fill JWords"));
    QPushButton* fillA16 = button(panel, QStringLiteral("FillA16Button"), QStringLiteral("Fill in A1-A6"));
    QPushButton* newNomer = button(panel, QStringLiteral("NewNomerButton"), QStringLiteral("Assign numbers"));
    // The usage pass runs from code only; the fresh-change marks belong to
    // the Russian master only.
    used->hide();
    fresh->setVisible(!m_italian);
    fillFresh->setVisible(!m_italian);
    // Both buttons carry the caption "Fresh changes". The tooltip shows the number this one passes
    // to FreshChangesButtonClick(), 13, while the other passes 16.
    fillFresh->setToolTip(QStringLiteral("13"));
    connect(used, &QPushButton::clicked, this, &TTangoEditForm::UsageButtonClick);
    connect(fresh, &QPushButton::clicked, this, [this] { FreshChangesButtonClick(16); });
    connect(fillFresh, &QPushButton::clicked, this, [this] { FreshChangesButtonClick(13); });
    connect(blank, &QPushButton::clicked, this, &TTangoEditForm::AddBlankRecordsButtonClick);
    connect(clearJ, &QPushButton::clicked, this, &TTangoEditForm::ClearJWordsButtonClick);
    connect(markOne, &QPushButton::clicked, this, [this] { runPass([&] { MarkOneKanjiWords(m_master); }); });
    m_fillJWords = fillJWords;
    m_fillA16 = fillA16;
    m_newNomer = newNomer;
    // Makes a click handler out of a word-table function: runPass() runs it with a new context and
    // a report that is dropped afterwards. The outer lambda holds only this and is copied into the
    // handlers. The inner one refers to step, a parameter, so runPass() has to be finished with it
    // when it returns.
    const auto wordTableStep = [this](void (*step)(BuildContext&, WordTableReport&)) {
        runPass([&] {
            BuildContext ctx = wordTableContext();
            WordTableReport report;
            step(ctx, report);
        });
    };
    connect(fillJWords, &QPushButton::clicked, this, &TTangoEditForm::FillJWordsButtonClick);
    connect(fillA16, &QPushButton::clicked, this, [wordTableStep] { wordTableStep(FillA1A6); });
    connect(newNomer, &QPushButton::clicked, this, [wordTableStep] { wordTableStep(AssignNumbers); });
    auto* passes = new WrappingRow;
    // The passes join the single builders in m_singleBuilders, so whatever is done to that list
    // reaches them too. The Kanjidic2 button below is added to the row but not to the list.
    for (QPushButton* b : {used, fresh, fillFresh, blank, clearJ, markOne, fillJWords, fillA16, newNomer}) {
        passes->addWidget(b);
        m_singleBuilders.push_back(b);
    }
    QPushButton* kanjidic2 = button(panel, QStringLiteral("Kanjidic2Button"), QStringLiteral("Kanjidic2"));
    kanjidic2->hide();
    connect(kanjidic2, &QPushButton::clicked, this, &TTangoEditForm::Kanjidic2ButtonClick);
    passes->addWidget(kanjidic2);
    v->addLayout(passes);
    v->addLayout(singles);
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    // A build step takes up 100 units of the bar, so progress inside a step can be shown as well:
    // with 5 steps the range would be 0 to 500, and half of the first step would be 50.
    m_progress->setRange(0, EditorBuildStepCount * 100);
    m_progress->setValue(0);
    v->addWidget(m_progress);
    m_stepLabel = new QLabel(panel);
    m_stepLabel->setObjectName(QStringLiteral("StepLabel"));
    m_stepLabel->setWordWrap(true);
    v->addWidget(m_stepLabel);
    m_hiddenMessageLabel = new QLabel(panel);
    m_hiddenMessageLabel->setObjectName(QStringLiteral("HiddenMessageLabel"));
    m_hiddenMessageLabel->setWordWrap(true);
    m_hiddenMessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_hiddenMessageLabel->hide();
    v->addWidget(m_hiddenMessageLabel);
    v->addStretch();
    return panel;
}

void TTangoEditForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The text that Ctrl+B put aside does not outlast a new showing of the window. Until Ctrl+B is
    // used again, Ctrl+G puts an empty text on the clipboard.
    m_savedClipboard.clear();
    FormShow();
}

void TTangoEditForm::FormShow() {
    if (m_listOpened) return;
    // Set before the query runs, so a list that could not be opened is not tried again at the next
    // showing. The user can still open one through the New SQL controls.
    m_listOpened = true;
    try {
        // No waiting function is passed here, unlike in the Apply handler, so the first list opens
        // without the box that has a Stop button.
        m_session->openList(WordEditorSession::DefaultListSql(m_italian));
        // An empty list leaves the word table on its first row.
        if (m_session->listSize() == 0) m_session->showFirstWord();
    } catch (const db::Error& e) {
        message(e.message(), true);
    }
    afterMove();
}

void TTangoEditForm::PlaceOnScreen() {
    const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!sc) return;
    const QRect g = sc->geometry();
    // Takes the full width and leaves 40 pixels free at the bottom: a screen of 1024 by 768 at 0,
    // 0 gives a window of 1024 by 728. The lower bound of 1 keeps the height positive on a screen
    // of 40 pixels or less.
    setGeometry(g.x(), g.y(), g.width(), std::max(1, g.height() - 40));
}

// A number that no word has changes nothing and brings no message; NomerEditChange(), which serves
// the typed number, does say so.
void TTangoEditForm::GoToWord(int nomer) {
    if (!collectEdits()) return;
    if (m_session->word().moveTo(nomer)) afterMove();
}

void TTangoEditForm::NomerEditChange() {
    if (!collectEdits()) return;
    if (m_session->goToText(m_nomerEdit->text())) afterMove();
    else message(Tr3(QStringLiteral("Нет слова с таким номером."), QStringLiteral("No word has that number.")), true);
}

// Goes to the word and writes -1 into its Quality. The fields are collected first, while the row
// still is the one they were typed for. The answer is true only after the write went through; an
// unknown number, a bad field or a database error gives false with a message, and the fields are
// then not refilled.
bool TTangoEditForm::FreeWord(int nomer) {
    if (!collectEdits()) return false;
    try {
        if (!m_session->word().moveTo(nomer)) {
            message(Tr3(QStringLiteral("Нет слова с таким номером."), QStringLiteral("No word has that number.")), true);
            return false;
        }
        m_session->word().setValue(QStringLiteral("Quality"), -1);
        m_session->word().post();
    } catch (const db::Error& e) {
        message(e.message(), true);
        return false;
    }
    afterMove();
    return true;
}

// A form without a row has nothing to write and answers true. A field that holds no number answers
// false before any write is tried, with the message set by collectEdits().
bool TTangoEditForm::WriteBeforeClose() {
    return collectEdits() && (!m_session->word().hasRow() || written([this] { m_session->word().post(); }));
}

bool TTangoEditForm::collectEdits() {
    // The odd characters an import listed are no edit of the word's DVT,
    // unless the memo was typed in since.
    if (!m_oddListing.isEmpty()) {
        auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("DOVRELMemo"));
        // The text from before the listing goes back into the memo, so the binding below collects
        // that. If the memo differs from the listing, the user has typed there and the text is
        // taken as an edit. The listing is forgotten in both cases, so the comparison is made
        // once.
        if (memo->toPlainText() == m_oddListing) memo->setPlainText(m_dvtBeforeListing);
        m_oddListing.clear();
    }
    if (!m_session->word().hasRow()) return true;
    // The columns that could be read are already with the row when a bad one is reported. The
    // false answer holds up the move or write that was to follow; it takes nothing back.
    const QStringList bad = m_binding->collect(m_session->word());
    if (!bad.isEmpty()) {
        message(Tr3(QStringLiteral("Не число: %1. Исправьте или нажмите «Отменить»."),
                    QStringLiteral("Not a number: %1. Correct it or press Cancel."))
                    .arg(bad.join(QStringLiteral(", "))),
                true);
        return false;
    }
    return true;
}

void TTangoEditForm::afterMove() {
    ShowCurrentWord();
    refreshCounters();
}

// Shows the session's row in three layers: the bound fields, the word's picture with its clipboard
// text, and the colours of the two meaning frames. While the build panel is open it stops after
// the fields, so the number may then belong to a newer word than the picture and the COPY text.
void TTangoEditForm::ShowCurrentWord() {
    const MasterRowEditor& w = m_session->word();
    m_binding->show(w);
    // The DVT memo was just filled from the row, so no listing is left in it for collectEdits() to
    // take back.
    m_oddListing.clear();
    if (m_buildPanel->isVisible()) return;  // the build panel keeps the word as it was drawn
    m_wordForClipboard.clear();
    m_wordLabel->clear();
    if (w.hasRow()) {
        // The row is repacked as the record the picture hook expects. Quality travels in the field
        // named Anchor, and the four kanji numbers in the list K.
        words::WQType q;
        q.Section = 1;
        q.Nomer = w.integer(QStringLiteral("Nomer"));
        q.K = {w.integer(QStringLiteral("K1")), w.integer(QStringLiteral("K2")), w.integer(QStringLiteral("K3")),
               w.integer(QStringLiteral("K4"))};
        q.Kana = w.text(QStringLiteral("Kana"));
        q.Reading = w.text(QStringLiteral("Reading"));
        // The meaning of the data the program reads; an Italian or Russian
        // one not written yet shows the English.
        const QString own = w.text(QStringLiteral("Russian"));
        q.Meaning = (RussianData || m_italian) && !own.isEmpty() ? own : w.text(QStringLiteral("Meaning"));
        q.Utility = w.integer(QStringLiteral("Utility"));
        q.Anchor = w.integer(QStringLiteral("Quality"));
        // The hook draws at the label's own size and gets a pointer to m_wordForClipboard, so the
        // picture and the text for COPY come from one call. Both were cleared above, so nothing of
        // the former word remains when there is no row.
        if (WordPicture) {
            m_wordLabel->setPixmap(QPixmap::fromImage(WordPicture(q, m_wordLabel->size(), &m_wordForClipboard)));
        } else {
            // Without the word dictionary (a form on its own) the reading stands in.
            m_wordForClipboard = q.Reading;
            m_wordLabel->setText(q.Reading);
        }
    }
    const int quality = w.integer(QStringLiteral("Quality"));
    const QString meaning = w.text(QStringLiteral("Meaning"));
    if (m_italian) {
        // One call decides the two colours and whether the Italian text may be typed in, from both
        // quality marks and the English meaning. The memo is set in both directions at each word,
        // so a locked word does not leave the next one locked.
        const ItalianPanels p = ItalianWordPanels(quality, w.integer(QStringLiteral("ItalianQuality")), meaning);
        paint(m_englishRect, p.english);
        paint(m_russianRect, p.italian);
        findChild<QPlainTextEdit*>(QStringLiteral("RussianMemo"))->setReadOnly(!p.editable);
        m_copyEnglish->setVisible(w.hasRow() && w.text(QStringLiteral("Russian")).isEmpty());
    } else {
        // Without a row both frames are plain white and WordQualityColour() is not asked.
        const QRgb c = w.hasRow() ? WordQualityColour(quality, meaning) : 0xFFFFFFFF;
        paint(m_englishRect, c);
        paint(m_russianRect, c);
    }
}

void TTangoEditForm::IncCounterEdit() { m_counterEdit->setText(IncrementedCounterText(m_counterEdit->text())); }

void TTangoEditForm::CopyNumberButtonClick() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(m_nomerLabel->text());
}

void TTangoEditForm::RussianMemoChange() {
    if (!m_italian) return;
    const auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("RussianMemo"));
    // Goes by the text in the memo and not by the stored value, so Copy English disappears with
    // the first letter typed and returns when the memo is emptied, before anything was collected.
    // Filling the memo from a new row changes its text as well and leads here too.
    m_copyEnglish->setVisible(m_session->word().hasRow() && memo->toPlainText().isEmpty());
}

// The number of words left is extra information. If it cannot be read the box is emptied, so no
// outdated number stands there, and the message line keeps what the action itself had to say.
void TTangoEditForm::refreshCounters() {
    try {
        m_leftEdit->setText(QString::number(m_session->leftCount()));
    } catch (const db::Error&) {
        m_leftEdit->clear();
    }
}

bool TTangoEditForm::written(const std::function<void()>& step) { return RowBinding::written(m_messageLabel, step); }

void TTangoEditForm::message(const QString& text, bool problem) {
    m_messageLabel->setStyleSheet(problem ? QStringLiteral("color: red") : QString());
    m_messageLabel->setText(text);
}

// Hides the panels other than the one given; a null pointer closes all three. The New SQL controls
// are hidden in any case, whichever panel is kept.
void TTangoEditForm::closePanels(QWidget* except) {
    for (QWidget* p : {m_queryPanel, m_inputPanel, m_buildPanel})
        if (p != except) p->hide();
    m_newSqlRow->hide();
}

// Turns the finished form into the layout for the Italian master. Texts, hidden controls and locks
// can be set again without harm, but moving controls between layouts must happen once, which
// m_italianPlaces sees to. For a master that is not Italian it does nothing.
void TTangoEditForm::ArrangeForNewLanguage() {
    if (!m_italian) return;
    // The two label boxes are emptied as well as hidden, because Ctrl+B reads them by name whether
    // they can be seen or not.
    for (const char* name : {"EnglishMacroEdit", "RussianMacroEdit"})
        if (auto* e = findChild<QLineEdit*>(QLatin1String(name))) e->clear();
    m_ruzezazBox->setText(QStringLiteral("Italian data"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_englishData, m_leftEdit, m_leftLabel, m_inputButton, m_dvtLabel,
             findChild<QWidget*>(QStringLiteral("DOVRELMemo")), findChild<QWidget*>(QStringLiteral("EditingButton4")),
             findChild<QWidget*>(QStringLiteral("EditingButton7")), findChild<QWidget*>(QStringLiteral("EditingButton8")),
             findChild<QWidget*>(QStringLiteral("EnglishMacroEdit")), findChild<QWidget*>(QStringLiteral("RussianMacroEdit")),
             findChild<QWidget*>(QStringLiteral("UnwantedCyrButton")),
             findChild<QWidget*>(QStringLiteral("FreshChangesButton")),
             findChild<QWidget*>(QStringLiteral("FillFreshChangesButton")),
             findChild<QWidget*>(QStringLiteral("RuzezazToVuzezButton")),
             findChild<QWidget*>(QStringLiteral("RuzezazToVuzezSamplesButton"))})
        if (w) w->hide();
    // The translators change the Italian text and its mark only.
    for (const char* name : {"KanjiEdit1", "KanjiEdit2", "KanjiEdit3", "KanjiEdit4", "ReadingEdit", "KanaEdit",
                             "QualityEdit", "UtilityEdit"})
        if (auto* e = findChild<QLineEdit*>(QLatin1String(name))) e->setReadOnly(true);
    if (auto* del = findChild<QPushButton*>(QStringLiteral("DeleteButton"))) del->setEnabled(false);
    m_onlyRussian->setChecked(true);
    // Emptied before it is filled again, so a second call does not enter the same buttons twice.
    m_lockedBuilders.clear();
    for (const char* name : {"RuzezazToElementsButton", "RuzezazToStructureButton", "UnfoldedButton",
                             "MarkOneKanjiWordsButton", "FillJWordsButton", "FillA16Button", "NewNomerButton"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(name))) m_lockedBuilders.push_back(b);
    const QString lines[3] = {QStringLiteral("Select * from Tango where Used=3"),
                              QStringLiteral("Select * from Kanji where Utility<7"),
                              QStringLiteral("Select Count(*) from Tango where ItalianQuality>0")};
    // Changing a text here also sets its GO ! button, through the connection made in
    // buildQueryPanel(). Outside is ticked for the first two lines, which select rows, and cleared
    // for the third, which only counts.
    for (int i = 0; i < 3; ++i) {
        m_sqlEdits[i]->setText(lines[i]);
        m_outside[i]->setChecked(i < 2);
    }
    if (!m_italianPlaces) {
        m_italianPlaces = true;
        // "3" as high as the walking buttons beside it.
        if (auto* three = findChild<QPushButton*>(QStringLiteral("EditingButton3")))
            if (auto* prior = findChild<QPushButton*>(QStringLiteral("PriorButton")))
                three->setFixedHeight(prior->sizeHint().height());
        // "Copy English" under "Italian data", at its x; the row keeps its
        // room while the button is hidden, so nothing jumps as words change.
        m_walkRow->removeWidget(m_copyEnglish);
        m_copyEnglishRow->addWidget(m_copyEnglish);
        m_copyEnglishRow->addStretch();
        QSizePolicy keep = m_copyEnglish->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_copyEnglish->setSizePolicy(keep);
        // "Go to" and the number over the right end of the English text: placed by hand.
        m_topRow->removeWidget(m_gotoLabel);
        m_topRow->removeWidget(m_nomerEdit);
        // The number box and its caption now belong to no layout, though the form is still their
        // parent. Moves and size changes of the English frame therefore have to be caught in
        // eventFilter(), which places the two again; without it they would stay behind when the
        // window is resized.
        m_englishRect->installEventFilter(this);
        placeNumberBox();
    }
    updateBuilderButtons();
}

// Runs once when the Italian layout is made and again at each move or resize of the English frame.
// Before that layout exists it returns at once, as the box is then still placed by the top row.
void TTangoEditForm::placeNumberBox() {
    if (!m_italianPlaces) return;
    const QRect english = m_englishRect->geometry();
    const int h = m_nomerEdit->sizeHint().height();
    m_nomerEdit->resize(m_nomerEdit->maximumWidth(), h);
    // The edit's right edge on the rectangle's, just above it; "Go to" one edit height + 1 above the edit.
    const int y = std::max(h + 1, english.y() - 2 - h);
    // QRect::right() is x + width - 1, hence the + 1. A frame at x 10, y 80, 300 wide, with an
    // edit 80 wide and 24 high, puts the edit at x 310 - 80 = 230 and y 80 - 2 - 24 = 54.
    m_nomerEdit->move(english.right() + 1 - m_nomerEdit->width(), y);
    m_gotoLabel->adjustSize();
    // With the edit at y 54 and 24 high the caption goes to y 29. If the frame stood at y 30, the
    // lower bound h + 1 would put the edit at 25 and the caption at 0, so the caption never starts
    // above the window's top edge.
    m_gotoLabel->move(m_nomerEdit->x() + 1, y - h - 1);
    // Outside the layouts the two can overlap their neighbours, so they are put in front.
    m_nomerEdit->raise();
    m_gotoLabel->raise();
}

// Only raises the two shared stop flags and returns. The work ends when the code doing it next
// looks at its flag, so the click itself does not mean that anything has stopped yet.
void TTangoEditForm::StopButtonClick() {
    EditorBuildStopRequested = true;
    BuildStopRequested = true;
}

bool TTangoEditForm::eventFilter(QObject* watched, QEvent* e) {
    // There is no return here: the frame must still get its own move or resize event, or its
    // contents would not be laid out again.
    if (watched == m_englishRect && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) placeNumberBox();
    // Enter is swallowed for the line edits and memos that carry this filter; in the number box it
    // first goes to the typed number. Since true is returned, the key does not reach
    // keyPressEvent() from there.
    if (e->type() == QEvent::KeyPress && (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched))) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_nomerEdit) NomerEditChange();
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonDblClick && watched == m_gotoLabel) {
        NomerEditChange();
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && watched == m_nomerLabel) {
        CopyNumberButtonClick();
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (QLineEdit* k : m_kanjiEdits) {
            if (watched != k) continue;
            // A text that is no number, or 0 for an unused kanji place, opens nothing. The double
            // click is swallowed all the same, so it does not select the text in the box as Qt
            // would do by default.
            const std::optional<int> n = ParseRowNumber(k->text(), 5);
            if (n && *n > 0 && ShowKanjiEntry) {
                ShowKanjiEntry(*n);
                if (BringMainWindowForward) BringMainWindowForward();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Gets the keys that the control with the focus did not use, since Qt passes an ignored key press
// on to the parent. Keys not handled here go to the base class.
void TTangoEditForm::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();  // Enter never closes or posts anything here
        return;
    case Qt::Key_F12:
        if (BringMainWindowForward) BringMainWindowForward();
        return;
    case Qt::Key_F10:
        if (QPushButton* b = findChild<QPushButton*>(QStringLiteral("CopyButton"))) b->click();
        return;
    case Qt::Key_F11:
        if (ToggleKanjiEditor) ToggleKanjiEditor();
        if (BringMainWindowForward) BringMainWindowForward();
        return;
    case Qt::Key_B:
    case Qt::Key_G: {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Ctrl has to be the only modifier, apart from the keypad mark, which is masked out;
        // Ctrl+Shift+B is left to the base class. So are both keys when there is no clipboard.
        if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || !clipboard) break;
        if (e->key() == Qt::Key_G) {
            clipboard->setText(m_savedClipboard);
            return;
        }
        // Saved before the usage label takes its place, so that Ctrl+G can put it back. There is
        // one saved text: a second Ctrl+B saves the label that the first one set, and the text
        // from before that is gone.
        m_savedClipboard = clipboard->text();
        QWidget* f = focusWidget();
        // The English label is taken when the focus is in the English memo or in the English box
        // of the input panel. Any other focus, or none, takes the Russian label.
        const bool english = f && (f->objectName() == QLatin1String("EnglishMemo") || f == m_inputEnglish);
        clipboard->setText(findChild<QLineEdit*>(english ? QStringLiteral("EnglishMacroEdit") : QStringLiteral("RussianMacroEdit"))->text());
        return;
    }
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

// This wait and the one for SQL statements differ only in their texts and object names; the
// behaviour of both is in waitWithStop().
void TTangoEditForm::waitForList(const std::atomic<bool>& finished, std::atomic<bool>& stop) {
    waitWithStop(finished, stop, QStringLiteral("ListQueryBox"), QStringLiteral("New SQL"),
                 Tr3(QStringLiteral("Список слов составляется..."), QStringLiteral("The word list is being made..."),
                     QStringLiteral("L'elenco delle parole è in preparazione...")),
                 QStringLiteral("ListStopButton"));
}

void TTangoEditForm::waitForStatement(const std::atomic<bool>& finished, std::atomic<bool>& stop) {
    waitWithStop(finished, stop, QStringLiteral("StatementBox"), QStringLiteral("SQL"),
                 Tr3(QStringLiteral("Команда SQL выполняется..."), QStringLiteral("The SQL statement is running..."),
                     QStringLiteral("L'istruzione SQL è in esecuzione...")),
                 QStringLiteral("StatementStopButton"));
}

// Keeps the window alive while a query runs elsewhere, and returns when finished is set or the
// user closes the box. The stop flag is a request: after Esc this returns with the query possibly
// still running, so a caller must not take the return for its end and has to keep both flags alive
// until then.
void TTangoEditForm::waitWithStop(const std::atomic<bool>& finished, std::atomic<bool>& stop, const QString& boxName,
                                  const QString& title, const QString& text, const QString& stopName) {
    // The window stays alive while the query runs; only "Stop" (or Esc)
    // takes input until it ends.
    QDialog box(this);
    box.setObjectName(boxName);
    box.setWindowTitle(title);
    box.setModal(true);
    auto* l = new QVBoxLayout(&box);
    l->addWidget(new QLabel(text, &box));
    QPushButton* stopButton = button(&box, stopName, QStringLiteral("Stop"));
    l->addWidget(stopButton);
    // Stop does not close the box. It sets the flag and switches itself off, and the box stays
    // until the poll below sees that the query has really ended.
    connect(stopButton, &QPushButton::clicked, &box, [&stop, stopButton] {
        stop.store(true);
        stopButton->setEnabled(false);
    });
    QTimer poll;
    // Checked every 20 ms by the event loop that exec() runs, so the code that sets finished needs
    // to touch no widget. The lambda refers to locals of this method, which is sound because timer
    // and box end together with it.
    connect(&poll, &QTimer::timeout, &box, [&] {
        if (finished.load()) box.done(0);
    });
    poll.start(20);
    {
        // Shown until the closing brace, so it covers the short wait as well. For up to 100 ms
        // this thread sleeps in steps of 2 ms and handles no events: a query of 60 ms ends without
        // any box, while one of 3 seconds brings up the box after about a tenth of a second.
        const ISmartCursor busy = TSmartCursor::HourGlass();
        // A quick query is over before a box would be seen.
        QElapsedTimer quick;
        quick.start();
        while (!finished.load() && quick.elapsed() < 100) QThread::msleep(2);
        if (!finished.load()) box.exec();
    }
    if (!finished.load()) stop.store(true);  // the box closed some other way
}

}  // namespace editor
