/*
 * Fills two options pages from the dictionary database. The statistics page recounts at each call
 * and puts the lines, or the reason there are none, into a read-only memo. The fresh-data page
 * reads the update history into Rows and adds one checkbox per row to FDBox, so both lists share
 * an index. Ticked rows are turned into batch numbers, whose kanji go to the ShowKanji callback.
 * FrSortOut must have found a connection before the view button can do anything, as it stores the
 * one used later.
 */
#include "settings/widgets/StatisticsPage.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The caller's connection wins and is returned without a check that it is open; only the data
// module's own is tested. Null means there is no database to read, and both callers handle it.
db::Connection* dataConnection(db::Connection* conn) {
    if (conn) return conn;
    if (TheDataModule && TheDataModule->FDConnection.connected()) return &TheDataModule->FDConnection;
    return nullptr;
}
}  // namespace

TStatisticsPage::TStatisticsPage(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("StatisticsPage"));
    auto* l = new QVBoxLayout(this);
    // The options frame sizes the page (and so the memo) to its own room.
    l->setContentsMargins(0, 0, 0, 0);
    StatMemo = new QPlainTextEdit(this);
    StatMemo->setObjectName(QStringLiteral("StatMemo"));
    StatMemo->setReadOnly(true);
    StatMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    l->addWidget(StatMemo);
}

// 480 wide where there is room; the memo wraps its lines in a narrower column.
QSize TStatisticsPage::sizeHint() const { return {440, 460}; }

// The font is set at each call, before any early return, so a changed LargeButtons also applies to
// the messages.
void TStatisticsPage::ShowStatistics(db::Connection* conn) {
    conn = dataConnection(conn);
    QFont f = StatMemo->font();
    f.setPointSize(LargeButtons ? 14 : 12);
    StatMemo->setFont(f);
    if (!conn) {
        StatMemo->setPlainText(Tr3(QStringLiteral("Словарная база не открыта."),
                                   QStringLiteral("The dictionary database is not open."),
                                   QStringLiteral("Il database del dizionario non è aperto.")));
        return;
    }
    try {
        const DictionaryCounts c = CountDictionary(*conn, RussianEdition);
        StatMemo->setPlainText(StatisticsLines(c, InterfaceLanguage, LargeButtons).join(u'\n'));
    } catch (const db::Error& e) {
        StatMemo->setPlainText(e.message());
    }
}

TFreshDataPage::TFreshDataPage(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FreshDataPage"));
    auto* l = new QVBoxLayout(this);
    list_ = new QWidget(this);
    list_->setObjectName(QStringLiteral("FrScrollBox"));
    new QGridLayout(list_);
    empty_ = new QLabel(this);
    empty_->hide();
    FrViewButton = new QPushButton(this);
    FrViewButton->setObjectName(QStringLiteral("FrViewButton"));
    FrViewButton->setEnabled(false);
    l->addWidget(list_, 0, Qt::AlignHCenter);
    l->addWidget(empty_, 0, Qt::AlignHCenter);
    l->addSpacing(20);
    l->addWidget(FrViewButton, 0, Qt::AlignHCenter);
    l->addStretch();
    connect(FrViewButton, &QPushButton::clicked, this, [this] { view(); });
    SwitchLanguage();
}

void TFreshDataPage::SwitchLanguage() {
    FrViewButton->setText(Tr3(QStringLiteral("Вывести"), QStringLiteral("View"), QStringLiteral("Guarda")));
}

// Rows doubles as the "already built" mark. An empty or failed read leaves it empty and adds no
// widgets, so a later call tries again, while a filled list is never built twice.
void TFreshDataPage::FrSortOut(db::Connection* conn) {
    if (!Rows.isEmpty()) return;
    conn_ = dataConnection(conn);
    if (!conn_) return;
    try {
        Rows = ParseFreshData(ReadFreshDataHistory(*conn_, RussianEdition));
    } catch (const db::Error&) {
        Rows.clear();
    }
    // The cast relies on the constructor having given list_ a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(list_->layout());
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);  // rows about 30 pixels apart
    const QString word = InterfaceLanguage == LangRussian ? QStringLiteral("кандзи") : QStringLiteral("kanji");
    for (qsizetype r = 0; r < Rows.size(); ++r) {
        const FreshDataRow& row = Rows[r];
        QString text = row.Date;
        if (!row.Version.isEmpty()) text += QStringLiteral("   <v.") + row.Version + u'>';
        else if (r == 0) text += QString(13, u' ');  // room for the versions of the rows below
        // A one-digit day is padded to stand under two-digit ones: "5.03" has its dot at index 1
        // and gets two blanks, "12.03" does not.
        if (text.size() > 1 && text[1] == u'.') text.prepend(QStringLiteral("  "));
        auto* date = new QLabel(text, list_);
        auto* count = new QLabel(row.Count.isEmpty() ? QString() : row.Count + u' ' + word, list_);
        for (QLabel* l : {date, count}) {
            QFont f = l->font();
            f.setFamily(QStringLiteral("Tahoma"));
            l->setFont(f);
        }
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QCheckBox(list_);
        box->setProperty("batch", row.Batch);
        grid->addWidget(date, int(r), 0);
        grid->addWidget(count, int(r), 1);
        grid->addWidget(box, int(r), 2);
        FDBox << box;
        // All boxes are looked at again, since unticking one may leave others ticked. ShowKanji is
        // tested at the moment of the toggle, so it has to be set before the list is built for the
        // first tick to enable the button.
        connect(box, &QCheckBox::toggled, this, [this] {
            bool any = false;
            for (QCheckBox* b : std::as_const(FDBox)) any = any || b->isChecked();
            FrViewButton->setEnabled(any && ShowKanji);
        });
    }
    empty_->setVisible(Rows.isEmpty());
    empty_->setText(Tr3(QStringLiteral("История обновлений пуста."), QStringLiteral("No update history."),
                        QStringLiteral("Nessuna cronologia.")));
    // Ticked only after its signal is connected, so this also runs the handler that enables the
    // button.
    if (!FDBox.isEmpty()) FDBox.first()->setChecked(true);
    FrViewButton->setFocus();
}

void TFreshDataPage::view() {
    if (!conn_ || !ShowKanji) return;
    QList<int> batches;
    for (qsizetype r = 0; r < FDBox.size(); ++r)
        if (FDBox[r]->isChecked()) batches << FreshDataBatches(Rows, int(r));
    // Held in a local until the function ends, so it spans both the query and the ShowKanji call.
    const ISmartCursor busy = TSmartCursor::HourGlass();
    try {
        ShowKanji(KanjiOfBatches(*conn_, batches));
    } catch (const db::Error&) {
    }
}
