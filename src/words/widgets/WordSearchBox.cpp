#include "words/widgets/WordSearchBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace words {

TWordSearch::TWordSearch(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("SbyKR"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    for (int i = 0; i < 4; ++i) {
        auto* c = new QLabel(this);
        c->setObjectName(QStringLiteral("Cell%1").arg(i + 1));
        c->setFixedSize(34, 34);
        c->setAlignment(Qt::AlignCenter);
        c->setFrameShape(QFrame::Box);
        QFont f = c->font();
        f.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic"), f.family()});
        f.setPixelSize(24);
        c->setFont(f);
        c->installEventFilter(this);
        m_cells[size_t(i)] = c;
        row->addWidget(c);
    }
    row->addSpacing(8);
    auto mk = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFixedSize(30, 20);
        row->addWidget(b);
        return b;
    };
    m_only = mk("OnlyButton", QStringLiteral("▢▢"));
    m_tails = mk("TailsButton", QStringLiteral("▬▬"));
    m_free = mk("FreeButton", QStringLiteral("▢"));
    m_only->setChecked(true);
    m_clear = new QPushButton(QStringLiteral("×"), this);
    m_clear->setObjectName(QStringLiteral("ClearButton"));
    m_clear->setFixedSize(18, 18);
    m_clear->setEnabled(false);
    row->addWidget(m_clear);
    row->addStretch(1);
    connect(m_only, &QPushButton::clicked, this, &TWordSearch::OnlyButtonClick);
    connect(m_tails, &QPushButton::clicked, this, &TWordSearch::TailsButtonClick);
    connect(m_free, &QPushButton::clicked, this, &TWordSearch::FreeButtonClick);
    connect(m_clear, &QPushButton::clicked, this, &TWordSearch::ClearAll);
    SwitchLanguage(1);
}

void TWordSearch::SwitchLanguage(int language) {
    setTitle(language == 2 ? QStringLiteral("Иероглифы в словах")
                           : (language == 3 ? QStringLiteral("Kanji -> Parole") : QStringLiteral("Kanji in compound words")));
    const bool ru = language == 2, it = language == 3;
    m_only->setToolTip(ru ? QStringLiteral("Только выбранные иероглифы\nна фиксированных позициях")
                          : (it ? QStringLiteral("Solo i kanji selezionati \nin posizioni fisse")
                                : QStringLiteral("Only the selected kanji\non fixed positions")));
    m_tails->setToolTip(ru ? QStringLiteral("Выбранные иероглифы\nна фиксированных позициях\nи, возможно, другие")
                           : (it ? QStringLiteral("I kanji selezionati\nin posizioni fisse\ne possibilmente altri")
                                 : QStringLiteral("The selected kanji\non fixed positions\nand, possibly, others")));
    m_free->setToolTip(ru ? QStringLiteral("Выбранные иероглифы\nна любых позициях\nс добавлением любых других")
                          : (it ? QStringLiteral("I kanji selezionati\nin qualsiasi posizione\ncon nessun altro kanji")
                                : QStringLiteral("The selected kanji\non any positions\nwith any other kanji")));
    m_clear->setToolTip(ru ? QStringLiteral("Очистить") : (it ? QStringLiteral("Pulisci") : QStringLiteral("Clear")));
}

void TWordSearch::SendImageToPositioning(int code) {
    for (int i = 0; i < 4; ++i) {
        if (m_state.kanji[size_t(i)] || !m_state.kana[size_t(i)].isEmpty()) continue;
        if (i == 0 && m_state.mode == BoxMode::Only) setMode(BoxMode::Tails);
        m_state.kanji[size_t(i)] = code;
        redraw();
        return;
    }
    // every cell is full: nothing is placed
}

void TWordSearch::SendImageToThisPosition(int code, int cell) {
    if (cell < 1 || cell > 4) return;
    m_state.kanji[size_t(cell - 1)] = code;
    m_state.kana[size_t(cell - 1)].clear();
    redraw();
}

void TWordSearch::ClearAll() {
    for (int i = 0; i < 4; ++i) {
        if (m_state.kanji[size_t(i)]) m_old[size_t(i)] = m_state.kanji[size_t(i)];
        m_state.kanji[size_t(i)] = 0;
        m_state.kana[size_t(i)].clear();
    }
    m_state.smallTsu = {};
    m_state.tailLength = -1;
    redraw();
}

void TWordSearch::setMode(BoxMode m) {
    m_state.mode = m;
    (m == BoxMode::Only ? m_only : (m == BoxMode::Tails ? m_tails : m_free))->setChecked(true);
    if (m == BoxMode::Only) m_state.tailLength = -1;
}

void TWordSearch::OnlyButtonClick() { setMode(BoxMode::Only); redraw(); }
void TWordSearch::TailsButtonClick() { setMode(BoxMode::Tails); redraw(); }
void TWordSearch::FreeButtonClick() {
    setMode(BoxMode::Free);
    for (auto& k : m_state.kana) k.clear();
    redraw();
}

bool TWordSearch::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 4; ++i) {
            if (o != m_cells[size_t(i)]) continue;
            int& k = m_state.kanji[size_t(i)];
            if (k) {
                m_old[size_t(i)] = k;
                k = 0;
            } else if (m_old[size_t(i)]) {
                k = m_old[size_t(i)];
            }
            redraw();
            return true;
        }
    }
    return QGroupBox::eventFilter(o, e);
}

void TWordSearch::redraw() {
    for (int i = 0; i < 4; ++i) {
        const int k = m_state.kanji[size_t(i)];
        QString t;
        if (k) t = kanjiText ? kanjiText(k) : QString::number(k);
        else if (m_state.mode == BoxMode::Tails) t = QStringLiteral("-");
        m_cells[size_t(i)]->setText(t);
    }
    m_clear->setEnabled(IsSpecified());
    Q_EMIT changed();
}

}  // namespace words
