#include "search/widgets/NothingFoundPanel.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

TNothingFoundPanel::TNothingFoundPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("NoResultsFrame"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    TimerNoRes = new QTimer(this);
    TimerNoRes->setSingleShot(true);
    connect(TimerNoRes, &QTimer::timeout, this, [this] {
        TimerNoRes->stop();
        hide();
        if (Hidden) Hidden();
    });
    hide();
}

void TNothingFoundPanel::build() {
    // Made when first shown: most sessions never see the panel.
    if (MainLabel) return;
    setStyleSheet(QStringLiteral("#NoResultsFrame { background: #fffdf4; border: 1px solid #b8a878; border-radius: 8px; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 10, 14, 10);
    outer->setSpacing(4);
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    MainLabel = label("MainLabel");
    QFont big(QStringLiteral("Times New Roman"));
    big.setPointSize(21);
    MainLabel->setFont(big);
    MainLabel->setStyleSheet(QStringLiteral("color: #8b0000"));
    outer->addWidget(MainLabel);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    YouSpecifiedLabel = label("YouSpecifiedLabel");
    RadicalLabel = label("RadicalLabel");
    StrokesLabel = label("StrokesLabel");
    ReadingLabel = label("ReadingLabel");
    MeaningLabel = label("MeaningLabel");
    SearchModeLabel = label("SearchModeLabel");
    LetterLabel = label("LetterLabel");
    QFont bold = LetterLabel->font();
    bold.setBold(true);
    LetterLabel->setFont(bold);
    ModeLabel = label("ModeLabel");
    SearchScopeLabel = label("SearchScopeLabel");
    SearchScopeLabel->setStyleSheet(QStringLiteral("color: blue"));
    SearchScopeLabel->setCursor(Qt::PointingHandCursor);
    SearchScopeLabel->installEventFilter(this);
    ScopeLabel = label("ScopeLabel");
    DeepLabel = label("DeepLabel");
    DeepEnabledLabel = label("DeepEnabledLabel");
    DecompositionLabel = label("DecompositionLabel");
    EnabledLabel = label("EnabledLabel");
    auto* specified = new QVBoxLayout;
    specified->setSpacing(0);
    for (QLabel* l : {RadicalLabel, StrokesLabel, ReadingLabel, MeaningLabel}) specified->addWidget(l);
    auto* mode = new QHBoxLayout;
    // The grid's two spacings differ, so a nested row would get none: the
    // letter and its words keep a space's width between them.
    mode->setSpacing(LetterLabel->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    mode->addWidget(LetterLabel);
    mode->addWidget(ModeLabel);
    mode->addStretch(1);
    grid->addWidget(YouSpecifiedLabel, 0, 0, Qt::AlignTop);
    grid->addLayout(specified, 0, 1);
    grid->addWidget(SearchModeLabel, 1, 0);
    grid->addLayout(mode, 1, 1);
    grid->addWidget(SearchScopeLabel, 2, 0);
    grid->addWidget(ScopeLabel, 2, 1);
    grid->addWidget(DeepLabel, 3, 0);
    grid->addWidget(DeepEnabledLabel, 3, 1);
    grid->addWidget(DecompositionLabel, 4, 0);
    grid->addWidget(EnabledLabel, 4, 1);
    outer->addLayout(grid);

    FurtherSearchLabel = label("FurtherSearchLabel");
    FurtherSearchLabel->setWordWrap(true);
    outer->addSpacing(8);
    outer->addWidget(FurtherSearchLabel);
    FurtherSearchButton = new QPushButton(this);
    OKButton = new QPushButton(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    FurtherSearchButton->setObjectName(QStringLiteral("FurtherSearchButton"));
    // The focused button answers Enter, as in a message box.
    for (QPushButton* b : {FurtherSearchButton, OKButton}) b->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FurtherSearchButton);
    m_buttonGap = new QSpacerItem(0, 0, QSizePolicy::Expanding);
    buttons->addItem(m_buttonGap);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    DontAskBox = new QCheckBox(this);
    JointSearchBox = new QCheckBox(this);
    outer->addWidget(DontAskBox);
    outer->addWidget(JointSearchBox);

    outer->addSpacing(8);
    // Two lines: the box with the first words, then the rest of the sentence
    // with the delay, under the box's text.
    TheCheckBox = new QCheckBox(this);
    AutoCloseLabel2 = label("AutoCloseLabel2");
    AfterLabel = label("AfterLabel");
    SecBox = new QComboBox(this);
    for (const char* s : {"0.5", "1", "2", "3", "4", "5", "10"}) SecBox->addItem(QString::fromLatin1(s));
    SecBox->setCurrentIndex(3);
    SecLabel = label("SecLabel");
    QFont small = TheCheckBox->font();
    small.setPointSize(std::max(7, small.pointSize() - 1));
    for (QWidget* w : {static_cast<QWidget*>(TheCheckBox), static_cast<QWidget*>(AutoCloseLabel2),
                       static_cast<QWidget*>(AfterLabel), static_cast<QWidget*>(SecBox), static_cast<QWidget*>(SecLabel)})
        w->setFont(small);
    outer->addWidget(TheCheckBox);
    auto* autoClose = new QHBoxLayout;
    autoClose->setSpacing(4);
    QStyleOptionButton option;
    option.initFrom(TheCheckBox);
    autoClose->addSpacing(style()->subElementRect(QStyle::SE_CheckBoxContents, &option, TheCheckBox).left());
    autoClose->addWidget(AutoCloseLabel2);
    autoClose->addWidget(AfterLabel);
    autoClose->addWidget(SecBox);
    autoClose->addWidget(SecLabel);
    autoClose->addStretch(1);
    outer->addLayout(autoClose);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(TheCheckBox, &QCheckBox::clicked, this, [this] {
        CheckTheCheckBox();
        OKButton->setFocus();
    });
    // While the user chooses a delay the panel stays.
    connect(SecBox, &QComboBox::activated, this, [this] { TimerNoRes->stop(); });
    connect(SecBox, &QComboBox::currentIndexChanged, this, [this] { TimerNoRes->stop(); });
    connect(FurtherSearchButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        const search::NothingFoundInput in = Shown;
        if (FurtherSearch) FurtherSearch(in);
    });
    connect(DontAskBox, &QCheckBox::clicked, this, [this](bool on) {
        if (SetOfferWordSearch) SetOfferWordSearch(!on);
    });
    connect(JointSearchBox, &QCheckBox::clicked, this, [this](bool on) {
        if (SetJointSearch) SetJointSearch(on);
        if (SetOfferWordSearch) SetOfferWordSearch(!on);
    });
}

void TNothingFoundPanel::place(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

void TNothingFoundPanel::ShowMessage(const search::NothingFoundInput& in) {
    build();
    Shown = in;
    const search::NothingFoundText t = search::ComposeNothingFound(in);
    MainLabel->setText(t.heading);
    place(RadicalLabel, t.radicalsLine);
    place(StrokesLabel, t.strokesLine);
    place(ReadingLabel, t.readingLine);
    place(MeaningLabel, t.meaningLine);
    const bool anySpecified = !(t.radicalsLine + t.strokesLine + t.readingLine + t.meaningLine).isEmpty();
    place(YouSpecifiedLabel, anySpecified ? t.youSpecified : QString());
    place(SearchModeLabel, t.modeLine.isEmpty() ? QString() : t.searchModeLabel);
    place(LetterLabel, t.kindLetter);
    place(ModeLabel, t.modeLine);
    place(SearchScopeLabel, t.scopeLine.isEmpty() ? QString() : t.scopeLabel);
    place(ScopeLabel, t.scopeLine);
    place(DeepLabel, t.depthLine.isEmpty() ? QString() : t.depthLabel);
    place(DeepEnabledLabel, t.depthLine);
    place(DecompositionLabel, t.nsLine.isEmpty() ? QString() : t.nsLabel);
    place(EnabledLabel, t.nsLine);
    place(FurtherSearchLabel, t.offerLine);
    FurtherSearchButton->setVisible(t.offer);
    FurtherSearchButton->setText(t.furtherButton);
    OKButton->setText(t.okButton);
    DontAskBox->setVisible(t.offer);
    JointSearchBox->setVisible(t.offer);
    DontAskBox->setChecked(false);
    JointSearchBox->setChecked(false);
    DontAskBox->setText(t.dontAsk);
    JointSearchBox->setText(t.joint);
    TheCheckBox->setText(t.autoClose1);
    AutoCloseLabel2->setText(t.autoClose2);
    AfterLabel->setText(t.after);
    SecLabel->setText(t.sec);
    const int w = in.fromRadicalTable ? (in.language == 2 ? 130 : 110) : 110;
    FurtherSearchButton->setMinimumWidth(w);
    OKButton->setMinimumWidth(t.offer ? w : 80);
    TheCheckBox->setChecked(CloseIndex != 9);
    if (CloseIndex >= 0 && CloseIndex < SecBox->count()) SecBox->setCurrentIndex(CloseIndex);
    CheckTheCheckBox();
    // The style sheet's polish may change the sizes of the lines: measured
    // before and after the first showing, so no line is cut.
    for (QWidget* w : findChildren<QWidget*>()) w->ensurePolished();
    fitLongLines();
    adjustSize();
    show();
    if (size() != sizeHint()) adjustSize();
    // Alone, OK takes a third of the panel, centred.
    m_buttonGap->changeSize(0, 0, t.offer ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    if (layout()) layout()->invalidate();
    if (!t.offer) {
        OKButton->setMinimumWidth(std::max(80, width() / 3));
        adjustSize();
    }
    raise();
    (t.offer ? FurtherSearchButton : OKButton)->setFocus();
    if (TheCheckBox->isChecked()) TimerNoRes->start();
}

namespace {

// The panel's width for restated texts longer than its other lines: a
// pasted paragraph wraps at about this width instead of widening the panel
// across the window.
constexpr int LongLineWidth = 480;
constexpr int MostWrappedLines = 8;

// Lines of at most `width` pixels, broken after blanks (a word wider than a
// line is broken where it reaches the edge); the blanks stay at the line ends,
// so the lines joined again give the text. A text past `lines` lines ends in
// an ellipsis, and `cut` says so.
QString wrapped(const QString& text, const QFontMetrics& metrics, int width, int lines, bool* cut) {
    QStringList out;
    QString line;
    int i = 0;
    *cut = false;
    while (i < text.size()) {
        // The next word with the blanks after it.
        int end = i;
        while (end < text.size() && text[end] != QLatin1Char(' ')) ++end;
        while (end < text.size() && text[end] == QLatin1Char(' ')) ++end;
        const QString word = text.mid(i, end - i);
        if (metrics.horizontalAdvance((line + word).trimmed()) <= width) {
            line += word;
            i = end;
            continue;
        }
        if (!line.isEmpty()) {
            out << line;
            line.clear();
            continue;
        }
        // A word wider than a line: as much of it as fits, at least a character.
        int n = 1;
        while (i + n < end && metrics.horizontalAdvance(text.mid(i, n + 1)) <= width) ++n;
        out << text.mid(i, n);
        i += n;
    }
    if (!line.isEmpty()) out << line;
    if (out.size() > lines) {
        *cut = true;
        out = out.mid(0, lines - 1);
        qsizetype shown = 0;
        for (const QString& l : out) shown += l.size();
        out << metrics.elidedText(text.mid(shown), Qt::ElideRight, width);
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

void TNothingFoundPanel::fitLongLines() {
    // A pasted paragraph as the reading or meaning would widen the panel past
    // the window and over the search boxes: those two lines wrap instead, at
    // the panel's width for long lines (or what its other lines need, if more)
    // and never past the window, and a text too long even so shows its
    // beginning, the hint holding it whole.
    for (QLabel* l : {ReadingLabel, MeaningLabel}) l->setToolTip(QString());
    const int room = parentWidget() ? parentWidget()->width() - 20 : LongLineWidth;
    const QString texts[] = {ReadingLabel->text(), MeaningLabel->text()};
    ReadingLabel->setText(QString());
    MeaningLabel->setText(QString());
    layout()->activate();
    const int others = sizeHint().width();
    ReadingLabel->setText(texts[0]);
    MeaningLabel->setText(texts[1]);
    layout()->invalidate();
    layout()->activate();
    const int widest = std::min(room, std::max(others, LongLineWidth));
    for (QLabel* l : {MeaningLabel, ReadingLabel}) {
        const int over = sizeHint().width() - widest;
        if (over <= 0) return;
        if (l->isHidden()) continue;
        const QString whole = l->text();
        const QFontMetrics metrics(l->font());
        const int width = std::max(metrics.averageCharWidth() * 12, metrics.horizontalAdvance(whole) - over);
        bool cut = false;
        const QString lines = wrapped(whole, metrics, width, MostWrappedLines, &cut);
        if (lines == whole) continue;
        l->setText(lines);
        if (cut) l->setToolTip(whole);
        layout()->invalidate();
        layout()->activate();
    }
}

void TNothingFoundPanel::CheckTheCheckBox() {
    if (!TheCheckBox) return;  // never shown: nothing to follow
    const bool on = TheCheckBox->isChecked();
    AfterLabel->setVisible(on);
    SecBox->setVisible(on);
    SecLabel->setVisible(on);
    if (on) SetTimerNoRes();
    else TimerNoRes->stop();
}

void TNothingFoundPanel::SetTimerNoRes() {
    if (!TheCheckBox) return;  // never shown: the delay stays as read
    if (TheCheckBox->isChecked()) {
        TimerNoRes->setInterval(search::NothingFoundCloseMs(SecBox->currentIndex()));
        CloseIndex = SecBox->currentIndex();
    } else {
        CloseIndex = 9;
    }
}

void TNothingFoundPanel::OKButtonClick() {
    SetTimerNoRes();
    TimerNoRes->stop();
    hide();
    if (Hidden) Hidden();
}

bool TNothingFoundPanel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == SearchScopeLabel && e->type() == QEvent::MouseButtonRelease) {
        if (OpenScopePage) OpenScopePage();
        return true;
    }
    return QFrame::eventFilter(watched, e);
}

void TNothingFoundPanel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        OKButtonClick();
        return;
    }
    QFrame::keyPressEvent(e);
}
