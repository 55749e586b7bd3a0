/*
 * Edits the decomposition rows of one kanji, one row at a time. GotoNumber() loads the row keys
 * into m_rows, and m_pos says which of them is on show; rowIsOurs() checks that the row editor
 * stands on that same key, and it guards collecting, posting and deleting. A move hands the
 * controls to the row, writes it and only then goes on. After a change of row or content showRow()
 * refills the controls, labels and buttons, and inserting or deleting reads the key list again
 * first.
 */
#include "editor/widgets/StructureEditFrame.h"

#include "data/ProgramState.h"
#include "editor/DecompositionEditing.h"
#include "editor/MasterRowEditor.h"
#include "editor/widgets/RowBinding.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TSEFrame::TSEFrame(db::Connection& master, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_master(master),
      m_row(std::make_unique<MasterRowEditor>(master, QStringLiteral("Structure"), QStringLiteral("ID"))),
      m_binding(std::make_unique<RowBinding>()) {
    setObjectName(QStringLiteral("StructureEditFrame"));
    setWindowTitle(Tr3(QStringLiteral("Редактор структуры"), QStringLiteral("Structure editor")));
    auto* root = new QVBoxLayout(this);
    // Close rows: both editors stand one under the other below the radical panel.
    root->setContentsMargins(6, 4, 6, 4);
    root->setSpacing(3);
    auto* top = new QHBoxLayout;
    m_kanjiLabel = new QLabel(this);
    m_kanjiLabel->setObjectName(QStringLiteral("KanjiLabel"));
    QFont kf = m_kanjiLabel->font();
    kf.setPixelSize(40);
    m_kanjiLabel->setFont(kf);
    top->addWidget(m_kanjiLabel);
    auto* knomer = new QLineEdit(this);
    knomer->setObjectName(QStringLiteral("KNomerEdit"));
    knomer->setMaximumWidth(80);
    top->addWidget(new QLabel(QStringLiteral("KNomer:"), this));
    top->addWidget(knomer);
    m_binding->bind(knomer, QStringLiteral("KNomer"), true);
    m_alternLabel = new QLabel(QStringLiteral("A"), this);
    m_alternLabel->setObjectName(QStringLiteral("AlternLabel"));
    m_alternLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_moreLabel = new QLabel(QStringLiteral("***"), this);
    m_moreLabel->setObjectName(QStringLiteral("MoreThanOneLabel"));
    m_moreLabel->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    top->addWidget(m_alternLabel);
    top->addWidget(m_moreLabel);
    top->addStretch();
    QPushButton* close = button(this, QStringLiteral("CloseButton"), QStringLiteral("×"));
    connect(close, &QPushButton::clicked, this, [this] {
        if (!collect() || !RowBinding::written(m_messageLabel, [this] { m_row->post(); })) return;
        // The edits are written by now; a bad number or a refused write returned above and left
        // the window open with its message. The shared flag is cleared before the signal, so a
        // receiver of closed() already finds the editor marked as closed.
        hide();
        StructureEditorOpen = false;
        Q_EMIT closed();
    });
    top->addWidget(close);
    root->addLayout(top);

    // Two rows of four parts, each box wide enough for an element code: the
    // editor is as wide as the radical panel above it.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 8; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("R%1Edit").arg(i + 1));
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
        // A part takes two grid columns, label and box, four parts to a row. For i = 5 (R6) this
        // gives row 1, label in column 2 and box in column 3.
        grid->addWidget(new QLabel(QStringLiteral("R%1:").arg(i + 1), this), i / 4, 2 * (i % 4));
        grid->addWidget(e, i / 4, 2 * (i % 4) + 1);
        m_binding->bind(e, QStringLiteral("R%1").arg(i + 1), true);
    }
    auto* substitute = new QLineEdit(this);
    substitute->setObjectName(QStringLiteral("SubstituteEdit"));
    grid->addWidget(new QLabel(QStringLiteral("Substitute:"), this), 2, 0, 1, 2);
    grid->addWidget(substitute, 2, 2, 1, 4);
    m_binding->bind(substitute, QStringLiteral("Substitute"));
    auto* altern = new QCheckBox(QStringLiteral("Altern"), this);
    altern->setObjectName(QStringLiteral("AlternCheckBox"));
    grid->addWidget(altern, 2, 6, 1, 2);
    m_binding->bind(altern, QStringLiteral("Altern"));
    root->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    m_prior = button(this, QStringLiteral("PriorButton"), QStringLiteral("<<<"));
    m_next = button(this, QStringLiteral("NextButton"), QStringLiteral(">>>"));
    connect(m_prior, &QPushButton::clicked, this, &TSEFrame::PriorButtonClick);
    connect(m_next, &QPushButton::clicked, this, &TSEFrame::NextButtonClick);
    QPushButton* postB = button(this, QStringLiteral("PostButton"), Tr3(QStringLiteral("Записать"), QStringLiteral("Post")));
    QPushButton* cancel = button(this, QStringLiteral("CancelButton"), Tr3(QStringLiteral("Отменить"), QStringLiteral("Cancel")));
    connect(postB, &QPushButton::clicked, this, [this] { post(); });
    // Nothing is collected here: the typed text is what has to go, and showRow() puts the row's
    // values back over it.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_row->cancel();
        showRow();
    });
    QPushButton* plusMinus = button(this, QStringLiteral("PlusMinusButton"), QStringLiteral("+/-"));
    plusMinus->setCheckable(true);
    m_insert = button(this, QStringLiteral("InsertButton"), Tr3(QStringLiteral("Добавить"), QStringLiteral("Insert")));
    m_delete = button(this, QStringLiteral("DeleteButton"), Tr3(QStringLiteral("Удалить"), QStringLiteral("Delete")));
    m_insert->hide();
    m_delete->hide();
    connect(plusMinus, &QPushButton::toggled, this, [this](bool on) {
        m_insert->setVisible(on);
        m_delete->setVisible(on);
    });
    connect(m_insert, &QPushButton::clicked, this, &TSEFrame::InsertRow);
    connect(m_delete, &QPushButton::clicked, this, &TSEFrame::DeleteRow);
    for (QPushButton* b : {m_prior, m_next, postB, cancel, plusMinus, m_insert, m_delete}) buttons->addWidget(b);
    buttons->addStretch();
    root->addLayout(buttons);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    root->addWidget(m_messageLabel);
    // No kanji is chosen yet, so this leaves the controls empty and disabled until GotoNumber() is
    // called.
    showRow();
}

TSEFrame::~TSEFrame() = default;

void TSEFrame::GotoNumber(int n) {
    // What was typed for the kanji being left is written first. If that fails the editor stays
    // where it is, with m_kanji and m_rows unchanged.
    if (!collect() || !RowBinding::written(m_messageLabel, [this] { m_row->post(); })) return;
    m_kanji = n;
    m_rows = StructureRowsOf(m_master, n);
    m_pos = 0;
    // The row left was written above: this move has nothing to write.
    if (!m_rows.empty()) m_row->moveTo(m_rows.front());
    showRow();
}

bool TSEFrame::collect() {
    // After the last row of a kanji went, the row editor may stand on
    // another kanji's row: the empty controls are not written to it.
    return !rowIsOurs() || m_binding->collectInto(*m_row, m_messageLabel);
}

bool TSEFrame::post() {
    // rowIsOurs() is asked here as well because collect() answers true when there is no row of
    // this kanji, and such a post must answer false.
    if (!rowIsOurs() || !collect() || !RowBinding::written(m_messageLabel, [this] { m_row->post(); })) return false;
    showRow();
    return true;
}

// An editor with no row on show counts as written and does not hold up the close, though post()
// alone would answer false for it.
bool TSEFrame::WriteBeforeClose() { return !rowIsOurs() || post(); }

bool TSEFrame::rowIsOurs() const {
    // The position is tested before it serves as an index; the key then catches a row editor left
    // on a row outside the list. With m_rows {41, 57} and m_pos 1, the row is ours only if its key
    // is 57.
    return m_row->hasRow() && m_pos >= 0 && m_pos < int(m_rows.size()) && m_row->key() == m_rows[size_t(m_pos)];
}

void TSEFrame::NextButtonClick() { step(+1); }

void TSEFrame::PriorButtonClick() { step(-1); }

void TSEFrame::step(int by) {
    const int to = m_pos + by;
    // A step past either end is dropped before anything is collected: with 3 rows, m_pos 2 and +1
    // give 3, which is refused.
    if (to < 0 || to >= int(m_rows.size()) || !collect()) return;
    // Moving writes the row left first: a refused write keeps it and its edits.
    if (!RowBinding::written(m_messageLabel, [&] { m_row->moveTo(m_rows[size_t(to)]); })) return;
    // Changed only after the move went through, so that m_pos and the row editor's key keep naming
    // the same row; otherwise rowIsOurs() would turn false.
    m_pos = to;
    showRow();
}

void TSEFrame::InsertRow() {
    if (m_kanji <= 0 || !collect()) return;
    // The first row of a kanji is its standard decomposition.
    QVariantMap values = NewStructureRowValues(m_kanji);
    // insert() replaces the Altern that the prepared values may already hold.
    if (m_rows.empty()) values.insert(QStringLiteral("Altern"), 0);
    qint64 id = 0;
    if (!RowBinding::written(m_messageLabel, [&] { id = m_row->insert(values); })) return;
    m_rows = StructureRowsOf(m_master, m_kanji);
    // With keys {41, 57, 90} and the new id 57, m_pos becomes 1. A key missing from the list would
    // give its size, and rowIsOurs() then answers false instead of showing a wrong row.
    m_pos = int(std::find(m_rows.begin(), m_rows.end(), id) - m_rows.begin());
    showRow();
}

void TSEFrame::DeleteRow() {
    if (!rowIsOurs()) return;
    // The typed edits belong to the row that is about to go, so they are dropped and not written.
    m_row->cancel();
    if (!RowBinding::written(m_messageLabel, [this] { m_row->remove(); })) return;
    m_rows = StructureRowsOf(m_master, m_kanji);
    m_pos = 0;
    if (!m_rows.empty()) m_row->moveTo(m_rows.front());
    showRow();
}

void TSEFrame::showRow() {
    const bool has = rowIsOurs();
    if (has) {
        m_binding->show(*m_row);
    } else {
        // Given to show() in place of m_row, which may stand on another kanji's row; its values
        // must not appear here.
        MasterRowEditor none(m_master, QStringLiteral("Structure"), QStringLiteral("ID"));
        m_binding->show(none);
    }
    m_binding->setEnabled(has);
    m_alternLabel->setVisible(has && m_row->integer(QStringLiteral("Altern")) != 0);
    m_moreLabel->setVisible(m_rows.size() > 1);
    m_next->setEnabled(m_pos + 1 < int(m_rows.size()));
    m_prior->setEnabled(m_pos > 0);
    QString kanji;
    if (m_kanji > 0) {
        db::Statement st(m_master, QStringLiteral("Select Uncd from Kanji where Nomer=?"));
        st.bind(1, m_kanji);
        if (st.step()) {
            // A code point of 0 leaves the label empty. The cast relies on uint and char32_t both
            // having 32 bits; the length 1 counts code points, so a character above 0xFFFF still
            // comes out whole, as two QChars.
            const uint cp = uint(st.columnInt(0));
            if (cp) kanji = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        }
    }
    m_kanjiLabel->setText(kanji);
    // The message line is set anew at each showing, so an error text from an earlier attempt goes
    // away once a later step succeeds.
    message(m_kanji > 0 && m_rows.empty() ? Tr3(QStringLiteral("У этого иероглифа нет разложения."),
                                                QStringLiteral("This kanji has no decomposition yet."))
                                          : QString(),
            false);
}

void TSEFrame::message(const QString& text, bool problem) { RowBinding::showMessage(m_messageLabel, text, problem); }

}  // namespace editor
