#include "mainwindow/widgets/DonationForm.h"

#include "data/ProgramState.h"
#include "mainwindow/WebPages.h"
#include "mainwindow/widgets/KanjiCommands.h"
#include "mainwindow/widgets/LookUp.h"
#include "settings/DisplayEnvironment.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {
// 30 pixels left of the middle of the room right of the picture (7 + 128).
constexpr double kTextCentre = 7 + 128 + (480 - 7 - 128) / 2.0 - 30;

bool g_due = false;
// Made at start when due, placed once the window is on the screen, shown at close.
QPointer<TDonationForm> g_form;

// The picture at the left: a brush-drawn 助 ("help") on a paper strip.
class Picture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF4, 0xEC, 0xD8));
        p.setPen(QColor(0x8B, 0x45, 0x13));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        QFont f(QStringLiteral("Noto Serif CJK JP"));
        f.setPixelSize(width() - 24);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("助"));
    }
};
}  // namespace

TDonationForm::TDonationForm(TLookUp* lookUp) : QDialog(lookUp, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
                                                m_lookUp(lookUp) {
    setObjectName(QStringLiteral("DonationForm"));
    setFixedSize(480, 320);
    setWindowTitle(QStringLiteral("  Напоминание"));
    auto* picture = new Picture(this);
    picture->setGeometry(7, 5, 128, 308);
    const char* texts[4] = {"ВЕЛМОРА для Windows", "распространяется как donationware.", "Дальнейшее развитие проекта",
                            "зависит от вашей помощи."};
    const int ys[4] = {50, 80, 140, 170};
    // Bold 15 pixels, smaller only where this system's face is so wide that
    // a line centred on the text's centre line would reach over the picture
    // or out of the window.
    const double room = 2 * std::min(kTextCentre - (7 + 128) - 2, 480 - 2 - kTextCentre);
    QFont lf = font();
    lf.setBold(true);
    for (int px = 15; px >= 9; --px) {
        lf.setPixelSize(px);
        const QFontMetrics m(lf);
        bool fit = true;
        for (int i = 0; i < 4; ++i) fit = fit && m.horizontalAdvance(QString::fromUtf8(texts[i])) <= room;
        if (fit) break;
    }
    for (int i = 0; i < 4; ++i) {
        Label[i] = new QLabel(QString::fromUtf8(texts[i]), this);
        Label[i]->setFont(lf);
        Label[i]->setStyleSheet(QStringLiteral("color: #A52A2A"));  // brown
        Label[i]->adjustSize();
        Label[i]->move(Label[i]->x(), ys[i]);
    }
    // The buttons' bold text whole inside their designed sizes.
    QFont bf = font();
    bf.setBold(true);
    const char* captions[3] = {"Помочь проекту", "В другой раз", "Уже помог[ла]"};
    const int buttonWidths[3] = {123, 100, 100};
    for (int px = 12; px >= 8; --px) {
        bf.setPixelSize(px);
        const QFontMetrics m(bf);
        bool fit = true;
        for (int i = 0; i < 3; ++i) fit = fit && m.horizontalAdvance(QString::fromUtf8(captions[i])) + 10 <= buttonWidths[i];
        if (fit) break;
    }
    // Made in their tab order: the first takes the focus, and Enter presses the
    // focused button, so Enter answers "already helped", never "help now".
    AlreadyButton = new QPushButton(QStringLiteral("Уже помог[ла]"), this);
    AlreadyButton->setObjectName(QStringLiteral("AlreadyButton"));
    AlreadyButton->setGeometry(370, 277, 100, 33);
    LaterButton = new QPushButton(QStringLiteral("В другой раз"), this);
    LaterButton->setObjectName(QStringLiteral("LaterButton"));
    LaterButton->setGeometry(260, 277, 100, 33);
    PayButton = new QPushButton(QStringLiteral("Помочь проекту"), this);
    PayButton->setObjectName(QStringLiteral("PayButton"));
    PayButton->setGeometry(127, 277, 123, 33);
    for (QPushButton* b : {PayButton, LaterButton, AlreadyButton}) b->setFont(bf);
    setTabOrder(AlreadyButton, LaterButton);
    setTabOrder(LaterButton, PayButton);
    AlreadyButton->setFocus();
    // Without a donation address the answer still counts; the page opened is
    // then empty, as for every page the edition has no address for.
    connect(PayButton, &QPushButton::clicked, this, [this] {
        answer(donation::Answer::Pay);
        kanjicommands::OpenSomeWebPage(webpages::Donation);
    });
    connect(LaterButton, &QPushButton::clicked, this, [this] { answer(donation::Answer::Later); });
    connect(AlreadyButton, &QPushButton::clicked, this, [this] { answer(donation::Answer::Already); });
}

void TDonationForm::answer(donation::Answer a) {
    Answered = a;
    if (m_lookUp)
        m_lookUp->Settings.DonationRunCounter = donation::CounterAfter(m_lookUp->Settings.DonationRunCounter, a);
    accept();
}

void TDonationForm::AdjustWindowPosition() {
    for (QLabel* l : Label) l->move(int(std::lround(kTextCentre - l->width() / WorkScale / 2)), l->y());
    setWindowTitle(QStringLiteral("        お願いいたします!"));
    if (!m_lookUp) return;
    donation::PlacementInput in;
    in.layoutMode = m_lookUp->LayoutMode;
    in.mainWindowTopLeft = m_lookUp->pos();
    in.mainWindowSize = m_lookUp->size();
    in.entryTabsTopLeft = m_lookUp->EntryTabControl->pos();
    in.entryTabsWidth = m_lookUp->EntryTabControl->width();
    in.windowSize = size();
    in.screenScale = ScreenScale;
    move(donation::Placement(in));
}

void TDonationForm::ShowDonationForm() {
    AdjustWindowPosition();
    exec();
}

namespace donation {

void CheckAtStart(TLookUp& w) {
    int& counter = w.Settings.DonationRunCounter;
    counter = CounterAtStart(counter, w.SavedVersion, RussianEdition);
    g_due = Due(RussianEdition, counter);
    delete g_form;
    if (g_due) g_form = new TDonationForm(&w);
}

TDonationForm* HeldReminder() { return g_form; }

void PlaceReminder() {
    if (g_due && g_form) g_form->AdjustWindowPosition();
}

bool ReminderDue() { return g_due; }

void ShowIfDue(TLookUp& w) {
    if (!g_due) return;
    g_due = false;
    if (!g_form) g_form = new TDonationForm(&w);
    g_form->ShowDonationForm();
    delete g_form;
}

}  // namespace donation
