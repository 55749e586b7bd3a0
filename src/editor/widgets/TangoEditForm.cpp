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
    b->setAutoDefault(false);
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

void paint(QFrame* f, QRgb colour) {
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; }")
                         .arg(f->objectName(), QColor::fromRgba(colour).name(QColor::HexRgb)));
}


// While a build or a pass runs only the build panel answers. The children
// turned off are given back afterwards, each as it was ("Delete" of the
// Italian layout stays off).
std::vector<QPointer<QWidget>> pauseChildren(QWidget* form, const QWidget* keep) {
    std::vector<QPointer<QWidget>> paused;
    for (QWidget* w : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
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
        m_kanjiEdits[i]->installEventFilter(this);
    }
    addSmall(QStringLiteral("U:"), QStringLiteral("UtilityEdit"), QStringLiteral("Utility"), true)->setMaximumWidth(50);
    addSmall(QStringLiteral("Q:"), QStringLiteral("QualityEdit"), QStringLiteral("Quality"), true)->setMaximumWidth(50);
    // Usage labels that Ctrl+B puts on the clipboard, for the English or the Russian text.
    for (const auto& [name, label] : {std::pair{"EnglishMacroEdit", "#lit.#"}, std::pair{"RussianMacroEdit", "#кн.#"}}) {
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
        m_session->word().cancel();
        ShowCurrentWord();
    });
    walk->addWidget(post);
    walk->addWidget(cancel);
    walk->addSpacing(20);
    for (int n : {1, 2, 3, 4, 7, 8}) {
        QPushButton* b = button(this, QStringLiteral("EditingButton%1").arg(n), QString::number(n));
        b->setMaximumWidth(36);
        connect(b, &QPushButton::clicked, this, [this, n] {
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

    m_copyEnglishRow = new QHBoxLayout;
    root->addLayout(m_copyEnglishRow);

    // Which database, and which half of the master, the whole program reads.
    auto* switches = new QHBoxLayout;
    m_ruzezazBox = new QCheckBox(QStringLiteral("Data from RUZEZAZ"), this);
    m_ruzezazBox->setObjectName(QStringLiteral("RuzezazTableBox"));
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
    for (QWidget* p : {m_queryPanel, m_inputPanel, m_buildPanel}) {
        p->hide();
        root->addWidget(p, 2);
    }
    m_buildButton->setEnabled(!MasterDatabaseInUse);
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
        m_sqlButtons[i]->setEnabled(!initial[i].isEmpty());
        m_outside[i] = new QCheckBox(QStringLiteral("Outside"), panel);
        m_outside[i]->setObjectName(QStringLiteral("SQLCheckBox%1").arg(i + 1));
        QPushButton* go = m_sqlButtons[i];
        connect(m_sqlEdits[i], &QLineEdit::textChanged, go, [go](const QString& t) { go->setEnabled(!t.isEmpty()); });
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
        const QString error = m_sql->keep();
        if (!error.isEmpty()) {
            showPending(m_sql->hasPendingChange(), error);
            m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
            return;
        }
        showPending(false, Tr3(QStringLiteral("Изменение сохранено."), QStringLiteral("The change was kept.")));
        try {
            m_session->word().reload();
            ShowCurrentWord();
        } catch (const db::Error& e) {
            m_sqlSummary->setText(e.message());
        }
    });
    connect(m_dropButton, &QPushButton::clicked, this, [this] {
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
            kanji = RowsWithCyrillic(inUse(), QStringLiteral("Kanji"), QStringLiteral("Meanings"));
            if (kanji.empty()) kanji = RowsWithCyrillic(inUse(), QStringLiteral("Kanji"), QStringLiteral("Nick"));
            if (kanji.empty()) words = RowsWithCyrillic(inUse(), QStringLiteral("Tango"), QStringLiteral("Meaning"));
        } catch (const db::Error& e) {
            busy.reset();
            m_sqlSummary->setText(e.message());
            m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
            return;
        }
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
        connect(b, &QPushButton::clicked, this, [this, katakana = katakana] {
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
    auto clearInput = [this] {
        for (QLineEdit* e : {m_inputWord, m_inputReading, m_inputEnglish, m_inputRussian, m_inputKana}) e->clear();
        m_problemLabel->hide();
    };
    connect(clear, &QPushButton::clicked, this, clearInput);
    for (auto [b, quality] : {std::pair{enter, 3}, std::pair{enter2, 2}}) {
        connect(b, &QPushButton::clicked, this, [this, quality = quality, clearInput] {
            if (!collectEdits()) return;
            m_problemLabel->hide();
            NewWordFields w{m_inputWord->text().trimmed(), m_inputReading->text(), m_inputEnglish->text(),
                            m_inputRussian->text(), quality};
            try {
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
    const QStringList captions = {QStringLiteral("Build JWords"), QStringLiteral("Kanji"), QStringLiteral("Structure"),
                                  QStringLiteral("Elements"), QStringLiteral("Unfolded"), QStringLiteral("Tango"),
                                  QStringLiteral("Vuzez"), QStringLiteral("Samples")};
    const QStringList names = {QStringLiteral("BuildJWordsButton"), QStringLiteral("RuzezazToKanjiButton"),
                               QStringLiteral("RuzezazToStructureButton"), QStringLiteral("RuzezazToElementsButton"),
                               QStringLiteral("UnfoldedButton"), QStringLiteral("RuzezazToTangoButton"),
                               QStringLiteral("RuzezazToVuzezButton"), QStringLiteral("RuzezazToVuzezSamplesButton")};
    const QStringList steps = SingleBuilderSteps();
    for (int i = 0; i < steps.size(); ++i) {
        QPushButton* b = button(panel, names[i], captions[i]);
        m_singleBuilders.push_back(b);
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
    m_savedClipboard.clear();
    FormShow();
}

void TTangoEditForm::FormShow() {
    if (m_listOpened) return;
    m_listOpened = true;
    try {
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
    setGeometry(g.x(), g.y(), g.width(), std::max(1, g.height() - 40));
}

void TTangoEditForm::GoToWord(int nomer) {
    if (!collectEdits()) return;
    if (m_session->word().moveTo(nomer)) afterMove();
}

void TTangoEditForm::NomerEditChange() {
    if (!collectEdits()) return;
    if (m_session->goToText(m_nomerEdit->text())) afterMove();
    else message(Tr3(QStringLiteral("Нет слова с таким номером."), QStringLiteral("No word has that number.")), true);
}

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

bool TTangoEditForm::WriteBeforeClose() {
    return collectEdits() && (!m_session->word().hasRow() || written([this] { m_session->word().post(); }));
}

bool TTangoEditForm::collectEdits() {
    // The odd characters an import listed are no edit of the word's DVT,
    // unless the memo was typed in since.
    if (!m_oddListing.isEmpty()) {
        auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("DOVRELMemo"));
        if (memo->toPlainText() == m_oddListing) memo->setPlainText(m_dvtBeforeListing);
        m_oddListing.clear();
    }
    if (!m_session->word().hasRow()) return true;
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

void TTangoEditForm::ShowCurrentWord() {
    const MasterRowEditor& w = m_session->word();
    m_binding->show(w);
    m_oddListing.clear();
    if (m_buildPanel->isVisible()) return;  // the build panel keeps the word as it was drawn
    m_wordForClipboard.clear();
    m_wordLabel->clear();
    if (w.hasRow()) {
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
        const ItalianPanels p = ItalianWordPanels(quality, w.integer(QStringLiteral("ItalianQuality")), meaning);
        paint(m_englishRect, p.english);
        paint(m_russianRect, p.italian);
        findChild<QPlainTextEdit*>(QStringLiteral("RussianMemo"))->setReadOnly(!p.editable);
        m_copyEnglish->setVisible(w.hasRow() && w.text(QStringLiteral("Russian")).isEmpty());
    } else {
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
    m_copyEnglish->setVisible(m_session->word().hasRow() && memo->toPlainText().isEmpty());
}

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

void TTangoEditForm::closePanels(QWidget* except) {
    for (QWidget* p : {m_queryPanel, m_inputPanel, m_buildPanel})
        if (p != except) p->hide();
    m_newSqlRow->hide();
}

void TTangoEditForm::QueryButtonClick() {
    const bool open = !m_queryPanel->isVisible();
    closePanels(m_queryPanel);
    m_queryPanel->setVisible(open);
    if (open) refreshCounters();
    ShowCurrentWord();
}

void TTangoEditForm::InputButtonClick() {
    const bool open = !m_inputPanel->isVisible();
    closePanels(m_inputPanel);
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
        m_tangoWritten = false;
        m_ruzezazBox->setChecked(false);
    }
    updateBuilderButtons();
    ShowCurrentWord();
}

void TTangoEditForm::NewSQLButtonClick() {
    closePanels(nullptr);
    m_newSqlRow->show();
    ShowCurrentWord();
}

void TTangoEditForm::showPending(bool pending, const QString& summary) {
    m_keepButton->setVisible(pending);
    m_dropButton->setVisible(pending);
    for (int i = 0; i < 3; ++i) m_sqlButtons[i]->setEnabled(!pending && !m_sqlEdits[i]->text().isEmpty());
    m_sqlSummary->setStyleSheet(pending ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
    m_sqlSummary->setText(summary);
}

void TTangoEditForm::SQLButtonClick(int line) {
    if (line < 1 || line > 3 || m_sql->hasPendingChange()) return;
    // A database error leaves this click as a message; the master stays as it was.
    try {
        runSqlLine(line);
    } catch (const std::exception& e) {
        const db::Error* de = dynamic_cast<const db::Error*>(&e);
        showPending(m_sql->hasPendingChange(), de ? de->message() : QString::fromLocal8Bit(e.what()));
        m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
    }
}

void TTangoEditForm::runSqlLine(int line) {
    if (!collectEdits() || !written([this] { m_session->word().post(); })) return;
    const QString q = m_sqlEdits[line - 1]->text();
    const bool outside = m_outside[line - 1]->isChecked();
    if (m_italian && outside && !MasterDatabaseInUse) {
        // Columns the edition does not have: the query means the Italian data.
        for (const char* column : {"ItalianQuality", "Updated", "Used", " Quality", "Russian", "RusNick"}) {
            if (!q.contains(QLatin1String(column))) continue;
            const QString text = QStringLiteral("First switch to Italian data!");
            ShowAppMessage(0, 0, text, text, text);
            return;
        }
    }
    if (outside) {
        // Sent to the main window: it reads the database in use, and only reads.
        FreeSqlSession inUseSql(inUse());
        const FreeSqlResult r = inUseSql.run(q, [this](const std::atomic<bool>& finished, std::atomic<bool>& stop) {
            waitForStatement(finished, stop);
        });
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
        const bool kanjiQuery = q.trimmed().startsWith(QLatin1String("Select * from Kanji"), Qt::CaseInsensitive);
        if (kanjiQuery && ShowKanjiList) ShowKanjiList(numbers);
        else if (!kanjiQuery && ShowWordList) ShowWordList(numbers);
        if (BringMainWindowForward) BringMainWindowForward();
        return;
    }
    const FreeSqlResult r = m_sql->run(q, [this](const std::atomic<bool>& finished, std::atomic<bool>& stop) {
        waitForStatement(finished, stop);
    });
    if (!r.ok) {
        showPending(false, r.error);
        m_sqlSummary->setStyleSheet(QStringLiteral("color: red"));
        return;
    }
    if (r.pending) {
        showPending(true, r.summary);
        return;
    }
    showPending(false, r.summary);
    m_grid->clear();
    m_grid->setColumnCount(int(r.columns.size()));
    m_grid->setHorizontalHeaderLabels(r.columns);
    m_grid->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int c = 0; c < r.columns.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(r.rows[size_t(i)].value(c).toString()));
}

void TTangoEditForm::BuildAllTablesClick() { runBuild(QString()); }

void TTangoEditForm::SingleBuilderClick(const QString& step) { runBuild(step); }

void TTangoEditForm::runBuild(const QString& step) {
    if (m_building || !EditionPath || MasterDatabaseInUse) return;
    if (!collectEdits() || !written([this] { m_session->word().post(); })) return;
    const Edition edition = m_onlyRussian->isChecked() ? Edition::Velmora : Edition::Zorvane;
    // The Italian master builds its own edition's file, in either language.
    const Edition file = m_italian ? Edition::Zorvane : edition;
    const QString path = EditionPath(file);
    m_building = true;
    m_doneLabel->hide();
    m_buildAll->setEnabled(false);
    for (QPushButton* b : m_singleBuilders) b->setEnabled(false);
    m_onlyRussian->setEnabled(false);
    m_onlyEnglish->setEnabled(false);
    m_stop->setEnabled(true);
    std::vector<QPointer<QWidget>> paused = pauseChildren(this, m_buildPanel);
    m_progress->setValue(0);
    const int steps = step.isEmpty() ? EditorBuildStepCount : 1;
    m_progress->setRange(0, steps * 100);
    // "Build all tables" gives each step's button the focus as the step
    // begins; the buttons are off while the build runs, so the one of the
    // running step is on for that time.
    QPushButton* running = nullptr;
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
        hooks.partStarted = [&](const QString& part) {
            focusStep(part == QLatin1String("Fill JWords")      ? m_fillJWords
                      : part == QLatin1String("Fill in A1-A6") ? m_fillA16
                      : part == QLatin1String("Assign numbers") ? m_newNomer
                                                                : nullptr);
        };
    }
    const auto progress = [&, this](const EditorBuildProgress& p) {
        const int within = p.maximum > 0 ? qBound(0, p.position * 100 / p.maximum, 100) : 0;
        m_progress->setValue((p.stepIndex - 1) * 100 + within);
        m_stepLabel->setText(p.step);
        if (step.isEmpty() && p.step != lastStep) {
            lastStep = p.step;
            // The JWords step focuses the buttons of its parts itself.
            const qsizetype i = builderSteps.indexOf(p.step);
            if (i > 0 && size_t(i) < m_singleBuilders.size()) focusStep(m_singleBuilders[size_t(i)]);
        }
        // Lets "Stop" be pressed while the builders run.
        QCoreApplication::processEvents();
    };
    const EditorBuildOutcome r =
        step.isEmpty() ? BuildAllTables(m_master, path, edition, m_italian, SodLines, Sod2Lines, progress, hooks)
                       : BuildOneTable(m_master, path, edition, m_italian, step, SodLines, Sod2Lines, progress, hooks);
    resumeChildren(paused);
    m_building = false;
    if (r.built && (step.isEmpty() || step == QLatin1String("Tango"))) m_tangoWritten = true;
    // The builders' notes, as they came.
    for (const QString& note : r.messages) ShowHiddenMessageLabel(note);
    updateBuilderButtons();
    m_onlyRussian->setEnabled(true);
    m_onlyEnglish->setEnabled(true);
    m_stop->setEnabled(false);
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
    box.exec();
}

BuildHooks TTangoEditForm::buildHooks() {
    BuildHooks hooks;
    // The i-marks read the kanji texts as the program holds them in memory.
    if (!KanjiArray.empty()) {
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
    explicit RussianDataBack(bool value) : m_saved(RussianData) { RussianData = value; }
    ~RussianDataBack() { RussianData = m_saved; }

private:
    bool m_saved;
};
}  // namespace

void TTangoEditForm::FillJWordsButtonClick() {
    runPass([&] {
        BuildContext ctx = wordTableContext();
        const RussianDataBack back(ctx.velmora());
        WordTableReport report;
        FillJWords(ctx, report);
    });
}

void TTangoEditForm::BuildJWordsButtonClick() {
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
        for (const auto& s : steps) {
            s.button->setEnabled(true);
            s.button->setFocus();
            s.step(ctx, report);
        }
    });
    if (done) m_doneLabel->show();
}

bool TTangoEditForm::runPass(const std::function<void()>& pass) {
    if (m_building) return false;
    if (!collectEdits() || !written([this] { m_session->word().post(); })) return false;
    m_doneLabel->hide();
    // While a pass runs only "Stop" answers; a pass that walks rows reads it.
    m_building = true;
    BuildStopRequested = false;
    std::vector<QPointer<QWidget>> paused = pauseChildren(this, m_buildPanel);
    m_buildAll->setEnabled(false);
    for (QPushButton* b : m_singleBuilders) b->setEnabled(false);
    m_stop->setEnabled(true);
    m_progress->setValue(0);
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
        m_stepLabel->setText(e.message());
        return false;
    }
    busy.reset();
    done();
    return true;
}

std::function<void(int, int)> TTangoEditForm::passProgress() {
    return [this](int position, int maximum) {
        const int top = std::max(1, maximum);
        m_progress->setRange(0, top);
        m_progress->setValue(std::clamp(position, 0, top));
        QCoreApplication::processEvents();
    };
}

void TTangoEditForm::UsageButtonClick() {
    int marked = 0;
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
    if (!m_italian || !m_session->word().hasRow() || !collectEdits()) return;
    MasterRowEditor& w = m_session->word();
    w.setValue(QStringLiteral("Russian"), SubstitutePomety(w.text(QStringLiteral("Meaning"))));
    if (written([&w] { w.post(); })) ShowCurrentWord();
}

void TTangoEditForm::Kanjidic2ButtonClick() { runKanjidicImport(true); }

void TTangoEditForm::KanjidicButtonClick() { runKanjidicImport(false); }

void TTangoEditForm::runKanjidicImport(bool xml) {
    if (m_building) return;
    const QString path = QDir::current().filePath(xml ? QStringLiteral("kanjidic2.xml") : QStringLiteral("kanjidic"));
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
        m_progress->setValue(std::min(rows, m_progress->maximum()));
        // The bar is drawn; clicks wait until the import's transaction is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    ImportReport report;
    bool imported = false;
    QString dbError;
    try {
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
    for (QPushButton* b : all) {
        const bool locked = std::find(m_lockedBuilders.begin(), m_lockedBuilders.end(), b) != m_lockedBuilders.end();
        const bool edition = std::find(m_editionBuilders.begin(), m_editionBuilders.end(), b) != m_editionBuilders.end();
        const bool adder = std::find(m_tangoAdders.begin(), m_tangoAdders.end(), b) != m_tangoAdders.end();
        b->setEnabled(!m_building && !locked && !(edition && MasterDatabaseInUse) && (!adder || m_tangoWritten));
    }
}

db::Connection& TTangoEditForm::inUse() {
    if (DataModule && DataModule->FDConnection.connected()) return DataModule->FDConnection;
    return m_master;
}

void TTangoEditForm::RuzezazTableBoxChange(bool on) {
    {
        const QSignalBlocker b(m_englishData);
        m_englishData->setChecked(false);
    }
    if (DataModule && on != MasterDatabaseInUse) {
        ISmartCursor busy = TSmartCursor::HourGlass();  // back however this ends
        const QString why = SwitchMasterData(*DataModule, on, m_italian);
        busy.reset();
        if (!why.isEmpty()) {
            message(why, true);
            const QSignalBlocker b(m_ruzezazBox);
            m_ruzezazBox->setChecked(MasterDatabaseInUse);
        } else {
            message(QString());
        }
        if (DataSwitched) DataSwitched();
    }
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
    if (!collectEdits() || !written([this] { m_session->word().post(); })) return;
    if (DataModule) {
        try {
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
        if (!sheet || !SaveTransparentBmp(sheet->toImage(), path)) failed << path;
    }
    busy.reset();
    if (!failed.isEmpty()) {
        message(Tr3(QStringLiteral("Не записаны: "), QStringLiteral("Not written: "), QStringLiteral("Non scritti: ")) +
                    failed.join(QStringLiteral(", ")),
                true);
        return;
    }
    message(folder.absolutePath());
    m_doneLabel->show();
}

void TTangoEditForm::ArrangeForNewLanguage() {
    if (!m_italian) return;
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
    m_lockedBuilders.clear();
    for (const char* name : {"RuzezazToElementsButton", "RuzezazToStructureButton", "UnfoldedButton",
                             "MarkOneKanjiWordsButton", "FillJWordsButton", "FillA16Button", "NewNomerButton"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(name))) m_lockedBuilders.push_back(b);
    const QString lines[3] = {QStringLiteral("Select * from Tango where Used=3"),
                              QStringLiteral("Select * from Kanji where Utility<7"),
                              QStringLiteral("Select Count(*) from Tango where ItalianQuality>0")};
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
        m_englishRect->installEventFilter(this);
        placeNumberBox();
    }
    updateBuilderButtons();
}

void TTangoEditForm::placeNumberBox() {
    if (!m_italianPlaces) return;
    const QRect english = m_englishRect->geometry();
    const int h = m_nomerEdit->sizeHint().height();
    m_nomerEdit->resize(m_nomerEdit->maximumWidth(), h);
    // The edit's right edge on the rectangle's, just above it; "Go to" one edit height + 1 above the edit.
    const int y = std::max(h + 1, english.y() - 2 - h);
    m_nomerEdit->move(english.right() + 1 - m_nomerEdit->width(), y);
    m_gotoLabel->adjustSize();
    m_gotoLabel->move(m_nomerEdit->x() + 1, y - h - 1);
    m_nomerEdit->raise();
    m_gotoLabel->raise();
}

void TTangoEditForm::StopButtonClick() {
    EditorBuildStopRequested = true;
    BuildStopRequested = true;
}

bool TTangoEditForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_englishRect && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) placeNumberBox();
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
        if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || !clipboard) break;
        if (e->key() == Qt::Key_G) {
            clipboard->setText(m_savedClipboard);
            return;
        }
        m_savedClipboard = clipboard->text();
        QWidget* f = focusWidget();
        const bool english = f && (f->objectName() == QLatin1String("EnglishMemo") || f == m_inputEnglish);
        clipboard->setText(findChild<QLineEdit*>(english ? QStringLiteral("EnglishMacroEdit") : QStringLiteral("RussianMacroEdit"))->text());
        return;
    }
    default:
        break;
    }
    QWidget::keyPressEvent(e);
}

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
    connect(stopButton, &QPushButton::clicked, &box, [&stop, stopButton] {
        stop.store(true);
        stopButton->setEnabled(false);
    });
    QTimer poll;
    connect(&poll, &QTimer::timeout, &box, [&] {
        if (finished.load()) box.done(0);
    });
    poll.start(20);
    {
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
