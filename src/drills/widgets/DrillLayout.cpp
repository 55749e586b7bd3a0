// The set-up controls and the card placed in the frame's room.

#include "drills/widgets/DrillForm.h"
#include "drills/widgets/DrillFormStyle.h"

#include "drills/GroupFile.h"
#include "drills/GroupWords.h"
#include "drills/AnswerCheck.h"
#include "entry/EntryImages.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/GradePicture.h"
#include "settings/TranscriptionSettings.h"

#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "settings/FontsAndColours.h"
#include "toolkit/DictionaryLabels.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"

#include <cmath>

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace drills;
using namespace drillform;

int TDrillForm::BreakCaption(QRadioButton* choice, int width, bool keepWhole) {
    const QString whole = choice->text();
    QString best = whole;
    int bestWidth = choice->sizeHint().width();
    if (bestWidth > width)
        for (qsizetype i = whole.indexOf(QLatin1Char(' ')); i >= 0; i = whole.indexOf(QLatin1Char(' '), i + 1)) {
            QString broken = whole;
            broken[i] = QLatin1Char('\n');
            choice->setText(broken);
            if (choice->sizeHint().width() < bestWidth) {
                best = broken;
                bestWidth = choice->sizeHint().width();
            }
        }
    choice->setText(keepWhole ? whole : best);
    return bestWidth;
}

QString TDrillForm::TentenCaption(bool twoLines) {
    const QString head = Tr3(QStringLiteral("Включая помеченные"), QStringLiteral("Including characters"), QStringLiteral("Compresi i caratteri"));
    const QString marks = Tr3(QStringLiteral("значками  ゛ и  ゜"), QStringLiteral("marked by  ゛ and  ゜"), QStringLiteral("marca con  ゛ e  ゜"));
    return head + (twoLines ? QStringLiteral("\n") : QStringLiteral(" ")) + marks;
}

int TDrillForm::sideColumnUpperHeight(int w, int h) const {
    // The card's upper half: square, or 1/2.3 of the frame's height where a
    // square would leave too little below it.
    const int cw = w - 198;
    return cw * 2.3 > h ? int(std::lround(h / 2.3)) : cw;
}

// On an 800x600 screen the column would leave a card about 157 px wide and a
// scope box about 80 px high, where its rows overlap and the mode and Start
// buttons are cut: such a frame takes the rows above the card instead.
bool TDrillForm::SideColumnLayout() const {
    const int w = width(), h = height();
    if (w - 198 < kLeastCardWidth) return false;
    const int directionBottom = (WideLayout && WideLayout() ? 0 : 22) + std::clamp(int(std::lround(h * 0.14)), 60, 80);
    return 30 + sideColumnUpperHeight(w, h) - directionBottom - 8 >= kLeastScopeBoxHeight;
}

void TDrillForm::fitFont(QWidget* c, int width) {
    QFont f = font();
    c->setFont(f);
    while (c->sizeHint().width() > width && f.pointSizeF() > 7) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        c->setFont(f);
    }
}

// A list box whose entries do not fit its width takes a smaller font (not below 7 points).
static void fitComboFont(QComboBox* box, const QFont& normal, int width) {
    QFont f = normal;
    const auto widest = [box](const QFont& font) {
        const QFontMetrics fm(font);
        int most = 0;
        for (int i = 0; i < box->count(); ++i) most = std::max(most, fm.horizontalAdvance(box->itemText(i)));
        return most;
    };
    while (widest(f) + 30 > width && f.pointSizeF() > 7) f.setPointSizeF(f.pointSizeF() - 0.5);
    box->setFont(f);
}

void TDrillForm::placeCounters() {
    const bool test = Session.running() && Session.Run.isTest();
    const int shift = Counters.shifted && test
                          ? CounterLeftShift(RadicalButtonSize, Session.Run.TotalNumber(), Session.Run.CurrentNumber, Session.Run.WrongCount())
                          : 0;
    const int x = std::max(Counters.minX, Counters.x - shift);
    // Until an answer is right the tick's counter is empty and the cross's
    // takes its place (the empty one steps aside, so they never overlap).
    const bool crossAlone = TickCounterLabel->text().isEmpty() && !BatsuCounterLabel->text().isEmpty();
    TickCounterLabel->setGeometry(crossAlone ? x + Counters.step : x, Counters.y, Counters.width, 20);
    BatsuCounterLabel->setGeometry(crossAlone ? x : x + Counters.step, Counters.y, Counters.width, 20);
}

void TDrillForm::layoutControls() {
    const int w = std::max(width(), 300), h = height();
    const bool side = SideColumnLayout();
    const bool kana = m_scope->checkedId() == ScopeKana;
    // The data choices (none for kana): a column of buttons in the side
    // column, a list in the rows above the card.
    for (QFrame* b : {DirectionBox, ScopeBox, ModeBox}) b->setVisible(side);
    GuessBoxFrame->setVisible(side && !kana);
    GuessBox->setVisible(!side && !kana);
    syncGuessButtons();
    const CardPlace c = side ? layoutSideColumn(w, h) : layoutTopRows(w, h);
    placeCard(c, w, h, side);
}

TDrillForm::CardPlace TDrillForm::layoutSideColumn(int w, int h) {
    const bool wide = WideLayout && WideLayout();
    const bool kana = m_scope->checkedId() == ScopeKana;
    const bool slideshow = m_mode->checkedId() == ModeSlideshow;
    const int bw = kSideColumnWidth, bx = w - bw - 11;
    CardPlace c;
    c.x = 11;
    c.width = w - 198;
    c.upperY = 30;
    const int partUpper = sideColumnUpperHeight(w, h);
    int upper = partUpper;
    const int buttonRows = 10 + 28 + 9 + 28 + 10;
    // Square, or what the frame leaves where a square would pass it (and
    // always so with the smallest radical buttons).
    int lower = c.width + upper + 30 + buttonRows + 44 > h || RadicalButtonSize <= 16
                    ? std::min(h - 10 - 30 - upper - buttonRows, c.width)
                    : c.width;
    // The panels keep the heights the frame gives them, in a run too. The data
    // plates go two a row where one a row would not hold their lines in the
    // lower panel, grown as it is for more than six options.
    const int options = Session.running() ? int(Session.Run.node().MChoice.size()) : 0;
    const int room = LowerPanelHeightForChoices(lower, c.upperY + upper + buttonRows, h, options, true);
    PlateColumns = options >= 4 && choicePlatesNeed() > room ? 2 : 1;
    c.upper = upper;
    c.lowerY = c.upperY + upper + buttonRows;
    c.lowerNormal = std::max(0, lower);

    // The run's buttons in two rows under the upper half.
    const int row1 = c.upperY + upper + 10, row2 = row1 + 28 + 9;
    const QFontMetrics bm(BackButton->font());
    int backW = std::max(66, bm.horizontalAdvance(BackButton->text()) + 20);
    for (const QString& t : {Tr3(QStringLiteral("Стоп"), QStringLiteral("Stop"), QStringLiteral("Arresto")),
                             Tr3(QStringLiteral("Очистить"), QStringLiteral("Clear"), QStringLiteral("Pulisci"))})
        backW = std::max(backW, bm.horizontalAdvance(t) + 20);
    int x = c.x;
    GoToBeginningButton->setGeometry(x, row1, 30, 28);
    SettingsButton->setGeometry(x, row2, 30, 28);
    x += 30 + 6;
    BackButton->setGeometry(x, row1, backW, 28);
    ClearButton->setGeometry(x, row2, backW, 28);
    x += backW + 6;
    const int nextW = std::max(40, c.width - 18 - backW - 2 * 30);
    NextButton->setGeometry(x, row1, nextW, 28);
    AttemptLabel->setGeometry(x, row1, nextW, 28);
    ShowButton->setGeometry(x, row2, nextW, 28);
    HintButton->setGeometry(x, row2, nextW, 28);
    x += nextW + 6;
    GoToEndButton->setGeometry(x, row1, 30, 28);
    SkipButton->setGeometry(x, row2, 30, 28);

    // Above the card: the grade picture at the left, the counters and the
    // round in the middle, the position and the actions button at the right.
    PencilButton->setGeometry(c.x + c.width - 28, 2, 28, 26);
    NumberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int numberW = std::max(60, NumberLabel->fontMetrics().horizontalAdvance(QStringLiteral("000 of 000")) + 4);
    NumberLabel->setGeometry(PencilButton->x() - (wide ? 4 : 11) - numberW, 6, numberW, 20);
    // Centred over the card where the grade picture (up to 60 wide) and the
    // position leave room: the counters in a test, else the round; the other
    // takes the room between the grade picture and it.
    const int centred = std::max(std::min(c.x + c.width / 2 - 42, NumberLabel->x() - 4 - 84), std::min(c.x + 64, NumberLabel->x() - 4 - 84));
    const bool test = Session.running() && Session.Run.isTest();
    const int left = c.x + 64, leftRoom = std::max(0, centred - 4 - left);
    Counters = {test ? centred : left, left, test ? 44 : leftRoom / 2, test ? 40 : std::min(40, leftRoom / 2), 6, test};
    placeCounters();
    RoundNumberLabel->setGeometry(test ? left : centred, 6, test ? leftRoom : 84, 20);
    RoundNumberLabel->setAlignment(Qt::AlignCenter);

    // The direction box.
    const int dirY = wide ? 0 : 22;
    const int dirH = std::clamp(int(std::lround(h * 0.14)), 60, 80);
    DirectionBox->setGeometry(bx, dirY, bw, dirH);
    const int a = int(std::lround(dirH / 2.9));
    const int dx = kana ? 6 : 17;
    for (QRadioButton* r : {DirectionBoxButton0, DirectionBoxButton1}) {
        if (r->text().contains(QLatin1Char('\n'))) r->setText(QString(r->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        fitFont(r, bw - dx - 6);
    }
    DirectionBoxButton0->setGeometry(bx + dx, dirY + dirH - 2 * a, bw - dx - 6, 20);
    DirectionBoxButton1->setGeometry(bx + dx, dirY + dirH - a, bw - dx - 6, 20);

    // The scope box from 10 under the direction box to 2 under the upper half.
    const int B = c.upperY + partUpper, D = dirY + dirH;
    const int H = B - D - 8;
    const int sy = B - H + 2;
    ScopeBox->setGeometry(bx, sy, bw, H);
    const auto rowY = [sy, H](double share) { return sy + int(std::lround(share * H)); };
    const int inner = bw - 16;
    for (QRadioButton* r : {AllKanjiRB, SpecifiedRB, CustomGroupRB, KanaRB})
        if (r->text().contains(QLatin1Char('\n'))) r->setText(QString(r->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // The first row holds the all-kanji choice and the kana choice; the
    // Russian caption is shortened where both do not fit.
    for (QWidget* r : std::initializer_list<QWidget*>{AllKanjiRB, KanaRB, SpecifiedRB, CustomGroupRB, TentenCheckBox}) r->setFont(font());
    const int firstRow = bw - 12;
    SetAllKanjiCaption(false);
    if (AllKanjiRB->sizeHint().width() + 6 + KanaRB->sizeHint().width() > firstRow) SetAllKanjiCaption(true);
    // Still too wide (a wide system font): both take a smaller one.
    for (QFont f = font(); AllKanjiRB->sizeHint().width() + 6 + KanaRB->sizeHint().width() > firstRow && f.pointSizeF() > 7;) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        AllKanjiRB->setFont(f);
        KanaRB->setFont(f);
    }
    const int allW = AllKanjiRB->sizeHint().width();
    AllKanjiRB->setGeometry(bx + 8, rowY(0.11) - 4, allW, 20);
    KanaRB->setGeometry(bx + 8 + allW + 6, rowY(0.11) - 4, std::max(0, firstRow - allW - 6), 20);
    fitFont(SpecifiedRB, inner);
    SpecifiedRB->setGeometry(bx + 8, rowY(0.26) - 4, inner, 20);
    // The file button beside the group choice's caption; where that caption
    // needs the whole row (Italian), beside the group list, which gives way.
    fitFont(CustomGroupRB, inner - 30);
    const bool buttonBesideList = CustomGroupRB->sizeHint().width() > inner - 30;
    if (buttonBesideList) fitFont(CustomGroupRB, inner);
    CustomGroupRB->setGeometry(bx + 8, rowY(0.4) - 4, buttonBesideList ? inner : inner - 30, 20);
    // The chosen group's name whole where a smaller font allows.
    const int groupsW = bw - 23 - (buttonBesideList ? 28 : 0);
    QFont gf = font();
    while (QFontMetrics(gf).horizontalAdvance(GroupsBox->currentText()) + 30 > groupsW && gf.pointSizeF() > 7)
        gf.setPointSizeF(gf.pointSizeF() - 0.5);
    GroupsBox->setFont(gf);
    GroupsBox->setGeometry(bx + 11, rowY(0.54) - 2, groupsW, 24);
    if (buttonBesideList) OpenFileButton->setGeometry(GroupsBox->geometry().right() + 4, GroupsBox->y(), 24, 24);
    else OpenFileButton->setGeometry(bx + bw - 8 - 24, rowY(0.4) - 3 - 4, 24, 24);
    OpenFileButton->setVisible(!kana && m_scope->checkedId() == ScopeGroup);
    fitFont(UtilityLabel, bw - 16);
    const int boxH = 24;
    if (kana) {
        fitComboFont(UtilityBox, font(), bw - 23);
        UtilityBox->setGeometry(bx + 11, rowY(0.265), bw - 23, boxH);
        // The voiced marks under their words.
        TentenCheckBox->setText(TentenCaption(true));
        fitFont(TentenCheckBox, inner);
        TentenCheckBox->setGeometry(bx + 8, rowY(0.43), inner, std::max(24, TentenCheckBox->sizeHint().height()));
        fitComboFont(KanaBox, font(), bw - 23);
        KanaBox->setGeometry(bx + 11, sy + H - boxH - 11, bw - 23, boxH);
        UtilityLabel->setGeometry(bx + 11, KanaBox->y() - 2 - 16, bw - 16, 16);
    } else {
        fitComboFont(UtilityBox, font(), bw - 23);
        UtilityBox->setGeometry(bx + 11, sy + H - boxH - 11, bw - 23, boxH);
        UtilityLabel->setGeometry(bx + 11, UtilityBox->y() - 2 - 16, bw - 16, 16);
    }

    // The mode box under the scope box, the data box under it down to the card's bottom.
    const int my = wide ? c.upperY + partUpper + 2 : sy + H + 10;
    const int mh = std::min(150, int(std::lround((h - my) * 0.42)));
    ModeBox->setGeometry(bx, my, bw, mh);
    const int ma = int(std::lround((mh + 4) / 5.0));
    const int secondsW = slideshow ? 52 : 0;
    int k = 1;
    for (QRadioButton* r : {RBMultipleChoice, RBManualInput, RBPlainRun, RBSlideshow}) {
        if (r->text().contains(QLatin1Char('\n'))) r->setText(QString(r->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        const int rw = inner - (r == RBSlideshow ? secondsW : 0);
        fitFont(r, rw);
        r->setGeometry(bx + 8, my + k * ma - 7 - 4, rw, 20);
        ++k;
    }
    TimerEditBox->setGeometry(bx + bw - 6 - secondsW, RBSlideshow->y() - 1, 24, 22);
    SecLabel->setGeometry(bx + bw - 6 - secondsW + 26, RBSlideshow->y() + 1, 26, 18);
    TimerEditBox->setVisible(slideshow);
    SecLabel->setVisible(slideshow);

    const int gy = my + mh + (wide ? 6 : 10);
    const int gh = std::max(60, c.lowerY + c.lowerNormal - gy + 2);
    GuessBoxFrame->setGeometry(bx, gy, bw, gh);
    {
        const bool words = LayoutForWords();
        const bool mc = m_mode->checkedId() == ModeMultipleChoice;
        const double div = words ? 4.8 : mc ? 7.2 : 5.9;
        const int ga = int(std::lround(gh / div));
        const int lift = mc && !words ? 2 : 0;
        // From the bottom up, the shown choices in their order.
        std::vector<int> shown;
        for (int i = 0; i < GuessBox->count() && i < 6; ++i)
            if (auto* view = qobject_cast<QListView*>(GuessBox->view()); !view || !view->isRowHidden(i)) shown.push_back(i);
        // The word layout lists its choices reading first: 1, 0, 2, 4 from the top.
        if (words) shown = {1, 0, 2, 4};
        const int n = int(shown.size());
        for (int j = 0; j < n; ++j) {
            QRadioButton* r = GuessBoxButton[size_t(shown[size_t(j)])];
            fitFont(r, inner);
            r->setGeometry(bx + 8, gy + gh - (n - j) * ga - lift - 4, inner, 20);
        }
    }

    // Captions on the boxes' top edges.
    const auto caption = [this](QLabel* l, QFrame* b) {
        l->setFont(font());
        l->setAutoFillBackground(true);
        const int cw = std::min(l->sizeHint().width() + 4, b->width() - 16);
        l->setGeometry(b->x() + 8, b->y() - 8, cw, 16);
        l->setAlignment(Qt::AlignCenter);
        l->raise();
    };
    caption(DirectionCaption, DirectionBox);
    caption(ScopeCaption, ScopeBox);
    caption(ModeCaption, ModeBox);
    caption(GuessCaption, GuessBoxFrame);
    GuessCaption->setVisible(!GuessBoxFrame->isHidden());
    if (dirY < 8) DirectionCaption->move(DirectionCaption->x(), dirY);
    return c;
}

TDrillForm::CardPlace TDrillForm::layoutTopRows(int w, int h) {
    for (QLabel* l : {DirectionCaption, ModeCaption, ScopeCaption, GuessCaption}) {
        l->setFont(font());
        l->setAutoFillBackground(false);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (QWidget* c : std::initializer_list<QWidget*>{UtilityLabel, TentenCheckBox, UtilityBox, KanaBox, GroupsBox}) c->setFont(font());
    // Set-up: three columns of choices, the outer two as wide as their
    // longest caption (captions differ a lot between languages), the middle
    // one takes the rest.
    const int share = (w - 16) / 4;
    // The long Russian caption of the first scope where it fits its column, else the short one.
    SetAllKanjiCaption(false);
    if (AllKanjiRB->sizeHint().width() > share) SetAllKanjiCaption(true);
    // The slideshow's seconds beside its button, in that mode only.
    const bool slideshow = m_mode->checkedId() == ModeSlideshow;
    const bool kana = !KanaBox->isHidden();
    const int secondsRoom = slideshow ? 72 : 0;
    int c1 = 0, c3 = 0, middle = 0;
    const QList<QRadioButton*> directions = {DirectionBoxButton0, DirectionBoxButton1};
    const QList<QRadioButton*> modes = {RBMultipleChoice, RBManualInput, RBPlainRun, RBSlideshow};
    const QList<QRadioButton*> scopes = {AllKanjiRB, SpecifiedRB, CustomGroupRB, KanaRB};
    // Captions broken by an earlier, narrower layout are whole again.
    for (QRadioButton* c : directions + modes + scopes)
        if (c->text().contains(QLatin1Char('\n'))) c->setText(QString(c->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // The room a column of choices needs; broken: each caption broken into two lines where that narrows it.
    const auto columnWidth = [&](const QList<QRadioButton*>& column, bool broken) {
        int most = 0;
        for (QRadioButton* c : column) {
            const int extra = c == RBSlideshow ? secondsRoom : 0;
            most = std::max(most, (broken ? BreakCaption(c, 0, true) : c->sizeHint().width()) + extra);
        }
        return most;
    };
    // Where the three columns cannot all fit, the choices take a smaller font.
    QFont small = font();
    int guessRoom = 0;
    for (;;) {
        for (QWidget* c : directions + modes + scopes) c->setFont(small);
        // The data box shows its choice whole (its list opens as wide as it
        // needs), its caption above it whole too.
        GuessBox->setFont(small);
        GuessCaption->setFont(small);
        guessRoom = GuessBox->isHidden() ? 0
                                         : std::max(QFontMetrics(small).horizontalAdvance(GuessBox->currentText()) + 34,
                                                    GuessCaption->sizeHint().width());
        c1 = std::max({share, columnWidth(directions, false), guessRoom});
        c3 = std::max(share, columnWidth(scopes, false));
        middle = columnWidth(modes, false);
        if (c1 + middle + c3 <= w - 16 || small.pointSizeF() <= 7) break;
        small.setPointSizeF(small.pointSizeF() - 0.5);
    }
    // Too wide even in the smallest font: the columns take their captions in
    // two lines, then whole again one by one (modes first) while the room lasts.
    bool twoLines = false;
    if (c1 + middle + c3 > w - 16) {
        int narrow[3] = {std::max({share, columnWidth(directions, true), guessRoom}), columnWidth(modes, true),
                         std::max(share, columnWidth(scopes, true))};
        const int whole[3] = {c1, middle, c3};
        int spare = w - 16 - narrow[0] - narrow[1] - narrow[2];
        for (int k : {1, 0, 2})
            if (whole[k] - narrow[k] <= spare) {
                spare -= whole[k] - narrow[k];
                narrow[k] = whole[k];
            }
        c1 = narrow[0];
        c3 = narrow[2];
        twoLines = true;
    }
    const int c2 = w - 16 - c1 - c3;
    const int x2 = 8 + c1, x3 = x2 + c2 + 2;
    int rowHeight = 22;
    if (twoLines) {
        for (QRadioButton* c : directions) BreakCaption(c, c1);
        for (QRadioButton* c : modes) BreakCaption(c, c2 - (c == RBSlideshow ? secondsRoom : 0));
        for (QRadioButton* c : scopes) BreakCaption(c, c3);
        for (QRadioButton* c : directions + modes + scopes) rowHeight = std::max(rowHeight, c->sizeHint().height());
    }
    int y = 2;
    // Each column under its caption.
    DirectionCaption->setGeometry(6, y, c1, 16);
    ModeCaption->setGeometry(x2, y, c2, 16);
    ScopeCaption->setGeometry(x3, y, c3, 16);
    y += 16;
    const int r = rowHeight;
    DirectionBoxButton0->setGeometry(6, y, c1, r);
    DirectionBoxButton1->setGeometry(6, y + r, c1, r);
    GuessCaption->setGeometry(6, y + 2 * r + 2, c1, 16);
    GuessCaption->setVisible(!GuessBox->isHidden());
    GuessBox->setGeometry(6, y + 2 * r + 18, c1, 24);
    RBMultipleChoice->setGeometry(x2, y, c2, r);
    RBManualInput->setGeometry(x2, y + r, c2, r);
    RBPlainRun->setGeometry(x2, y + 2 * r, c2, r);
    // The seconds go under the slideshow's caption where they leave it too little room.
    const bool secondsBelow = slideshow && RBSlideshow->sizeHint().width() + secondsRoom > c2;
    RBSlideshow->setGeometry(x2, y + 3 * r, secondsBelow ? c2 : c2 - secondsRoom, r);
    const int secondsX = secondsBelow ? x2 + 20 : x2 + c2 - 70, secondsY = secondsBelow ? y + 4 * r : y + 3 * r;
    TimerEditBox->setGeometry(secondsX, secondsY, 30, 22);
    SecLabel->setGeometry(secondsX + 33, secondsY, 36, 22);
    TimerEditBox->setVisible(slideshow);
    SecLabel->setVisible(slideshow);
    AllKanjiRB->setGeometry(x3, y, c3, r);
    SpecifiedRB->setGeometry(x3, y + r, c3, r);
    CustomGroupRB->setGeometry(x3, y + 2 * r, c3, r);
    KanaRB->setGeometry(x3, y + 3 * r, c3, r);
    if (kana) {
        // The two choices left in the kana scope side by side where both
        // fit, else one under the other.
        const int a = AllKanjiRB->sizeHint().width();
        if (a + 8 + KanaRB->sizeHint().width() <= c3) {
            AllKanjiRB->setGeometry(x3, y, a, r);
            KanaRB->setGeometry(x3 + a + 8, y, c3 - a - 8, r);
        } else {
            KanaRB->setGeometry(x3, y + r, c3, r);
        }
    }
    y += std::max(secondsBelow ? 4 * r + 24 : 4 * r, 2 * r + 42) + 4;
    GroupsBox->setGeometry(6, y, x3 - 38, 24);
    OpenFileButton->setGeometry(x3 - 28, y, 24, 24);
    OpenFileButton->setVisible(m_scope->checkedId() == ScopeGroup);
    SettingsButton->setGeometry(w - 34, y, 28, 24);
    if (kana) {
        // Kana: the script choice in the group box's place, each choice whole;
        // the voiced-marks box beside it up to the settings button, its marks
        // under its words where one line is too long, and under the script
        // choice where even that does not fit.
        int scriptWidth = 0;
        for (int i = 0; i < UtilityBox->count(); ++i)
            scriptWidth = std::max(scriptWidth, UtilityBox->fontMetrics().horizontalAdvance(UtilityBox->itemText(i)) + 34);
        UtilityBox->setGeometry(6, y, scriptWidth, 24);
        const int room = w - 40 - 6;
        const auto fits = [this](int width) {
            TentenCheckBox->setText(TentenCaption(false));
            if (TentenCheckBox->sizeHint().width() <= width) return true;
            TentenCheckBox->setText(TentenCaption(true));
            return TentenCheckBox->sizeHint().width() <= width;
        };
        int x = 6 + scriptWidth + 6;
        if (!fits(room - scriptWidth - 6)) {
            y += 28;
            x = 6;
            fits(room);
        }
        const int tentenHeight = std::max(24, TentenCheckBox->sizeHint().height());
        TentenCheckBox->setGeometry(x, y, 6 + room - x, tentenHeight);
        y += tentenHeight + 4;
    } else {
        y += 28;
    }
    // The filter's caption is long in Italian: its box gives way.
    const int filterWidth = std::clamp(UtilityLabel->sizeHint().width(), c1, std::max(c1, x3 - 2 - 6 - 2 - 70));
    UtilityLabel->setGeometry(6, y, filterWidth, 24);
    // Kana: the difficulty filter after the caption; else the filter itself.
    (kana ? KanaBox : UtilityBox)->setGeometry(8 + filterWidth, y, w - 6 - (8 + filterWidth), 24);
    y += 30;
    // Run buttons and position.
    // Each button at least as wide as its caption; Next for any of its three.
    const QFontMetrics bm(NextButton->font());
    const auto fit = [&bm](int least, std::initializer_list<QString> texts) {
        int most = least;
        for (const QString& t : texts) most = std::max(most, bm.horizontalAdvance(t) + 20);
        return most;
    };
    const int backW = fit(66, {BackButton->text()});
    const int nextW = fit(86, {Tr3(QStringLiteral("Старт"), QStringLiteral("Start"), QStringLiteral("Inizio")),
                               Tr3(QStringLiteral("Вперед"), QStringLiteral("Next"), QStringLiteral("Prossimo")),
                               Tr3(QStringLiteral("Возобновить"), QStringLiteral("Continue"), QStringLiteral("Continue"))});
    const int skipW = fit(64, {SkipButton->text()});
    const int clearW = fit(74, {Tr3(QStringLiteral("Стоп"), QStringLiteral("Stop"), QStringLiteral("Arresto")),
                                Tr3(QStringLiteral("Очистить"), QStringLiteral("Clear"), QStringLiteral("Pulisci"))});
    int bx = 6;
    GoToBeginningButton->setGeometry(bx, y, 30, 28);
    bx += 34;
    BackButton->setGeometry(bx, y, backW, 28);
    bx += backW + 4;
    NextButton->setGeometry(bx, y, nextW, 28);
    AttemptLabel->setGeometry(bx, y, nextW, 28);
    bx += nextW + 4;
    GoToEndButton->setGeometry(bx, y, 30, 28);
    bx += 34;
    // Skip and Clear go down a row when they would pass the frame's edge.
    const bool wrapped = bx + skipW + 4 + clearW > w - 6;
    const int skipY = wrapped ? y + 32 : y;
    if (wrapped) bx = 6;
    SkipButton->setGeometry(bx, skipY, skipW, 28);
    bx += skipW + 4;
    ClearButton->setGeometry(bx, skipY, clearW, 28);
    // A narrow frame has no room beside Clear: the menu button and the
    // position go down to the counters' row, the counters move left.
    const bool beside = w - 144 >= ClearButton->geometry().right() + 5;
    const int positionY = beside ? skipY : skipY + 32;
    PencilButton->setGeometry(w - 144, positionY, 28, 28);
    NumberLabel->setGeometry(w - 112, positionY, 106, 28);
    NumberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (wrapped || !beside) {
        // The counters share the position's row when its left is free, else take the next.
        y = positionY == skipY ? skipY + 32 : positionY;
        RoundNumberLabel->setGeometry(6, y, 90, 20);
        RoundNumberLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Counters = {100, 100, 64, 60, y, false};
        placeCounters();
        y += 30;
    } else {
        y += 32;
        Counters = {w / 2 - 70, 0, 80, 60, y, true};
        placeCounters();
        RoundNumberLabel->setGeometry(6, y, 120, 20);
        RoundNumberLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        y += 22;
    }
    // The card takes the rest of the frame: the question's panel above, the
    // answer's below, neither past the frame's bottom.
    const int rest = std::max(0, h - y - 6);
    // The data plates go two a row where one a row would not hold their
    // lines even beside the question's smallest panel.
    PlateColumns = Session.running() && int(Session.Run.node().MChoice.size()) >= 4 && choicePlatesNeed() > rest - 4 - 64 ? 2 : 1;
    const int need = choicePlatesNeed(PlateColumns);
    int upper = std::max(120, rest * 2 / 5);
    // A short frame: the question's panel gives way to the answer plates, so
    // each keeps a readable line (two for the plates that stack two). Kept to
    // the heights of the frame alone, nine plates on an 800x600 screen lose
    // their second lines.
    if (need > 0 && rest - upper - 4 < need) upper = std::max(std::min(upper, 64), rest - 4 - need);
    // The lower panel keeps the plates' room (up to three fifths of the
    // card), or the answer box with the right answer under it (four fifths),
    // or else a line or two.
    // A drawn answer needs only its instruction (at least two lines under
    // the compact panel's first 58 units): the question keeps room to show
    // what to draw.
    const bool typing = Session.running() && Session.S.mode == ModeManualInput;
    int drawnLeast = 0;
    if (AnswerIsDrawn()) {
        const QFontMetrics im(QuilloInfoLabel->font());
        const int text = im.boundingRect(QRect(0, 0, std::max(1, w - 32), 1000), Qt::TextWordWrap | Qt::AlignHCenter, QuilloInfoLabel->text()).height();
        drawnLeast = std::min(58 + std::max(2 * im.lineSpacing(), text) + 6, rest * 3 / 5);
    }
    const int lowerLeast = need > 0     ? std::min(need, rest * 3 / 5)
                           : drawnLeast ? drawnLeast
                           : typing     ? std::min(150, rest * 4 / 5)
                                        : std::min(60, rest * 3 / 5);
    upper = std::clamp(upper, 0, std::max(0, rest - 4 - lowerLeast));
    CardPlace c;
    c.x = 6;
    c.width = w - 12;
    c.upperY = y;
    c.upper = upper;
    c.lowerY = y + upper + 4;
    // Never taller than wide: a tall frame leaves room under it for more options.
    c.lowerNormal = std::min(h - c.lowerY - 6, c.width);
    return c;
}

void TDrillForm::placeCard(const CardPlace& c, int w, int h, bool side) {
    const int x0 = c.x, cw = c.width, upper = c.upper;
    int y = c.upperY;
    UpperPanel->setGeometry(x0, y, cw, upper);
    MoveLabelsBetweenPanels();
    // The card's kanji was sized for the panel before the plates took their room.
    if (Session.running()) {
        QFont k = KanjiLabel->font();
        if (const int px = kanjiPixelSize(Session.Card(Session.Run.node().Nomer)); k.pixelSize() != px) {
            k.setPixelSize(px);
            KanjiLabel->setFont(k);
        }
    }
    if (KanjiLabel->parentWidget() == UpperPanel) KanjiLabel->setGeometry(0, 0, cw, upper);
    DEGlyph->setGeometry(cw - 14, 4, 10, 10);
    // The grade picture above the card's top left beside the set-up column,
    // inside it where the set-up rows leave no room above it.
    GradeImage->adjustSize();
    if (side) GradeImage->move(x0, std::max(0, y - 8 - GradeImage->height()));
    else GradeImage->move(x0 + 6, y + 4);
    GradeImage->raise();
    // The file and group lines at the card's top left, the count and description under them.
    // Both inside the question's panel, however short.
    GroupFileInfoLabel->setGeometry(x0 + 8, y + 4, cw - 16, std::clamp(upper - 8, 0, 40));
    GroupFileInfoLabel->raise();
    GroupInfoLabel->setGeometry(x0 + 10, y + std::min(side ? (RadicalButtonSize == 16 ? 50 : 40) : 48, upper), cw - 20,
                                std::clamp(upper - 52, 0, std::max(20, upper - 56)));
    GroupInfoLabel->raise();
    if (!side) {
        // At the panel's bottom, or at its top where it is lower than the button.
        const int buttonY = y + std::max(0, upper - 34);
        ShowButton->setGeometry(w - 100, buttonY, 84, 28);
        // Show serves plain runs, Hint tests: one place for both.
        HintButton->setGeometry(w - 110, buttonY, 94, 28);
    }
    ShowButton->raise();
    HintButton->raise();
    DeletedFromGroupLabel->setGeometry(x0 + 10, y + 8, 120, 20);
    DeletedFromGroupLabel->raise();
    ClipLabel->setGeometry(x0 + cw - 94, y + 8, 84, 20);
    ClipLabel->raise();
    y = c.lowerY;
    const int lw = cw;
    NormalLowerPanelHeight = c.lowerNormal;
    int lh = NormalLowerPanelHeight;
    if (Session.running() && Session.S.mode == ModeMultipleChoice) {
        const RunNode& node = Session.Run.node();
        const int options = int(node.MChoice.size());
        const bool dataPlates = Session.S.direction == 0 && Session.S.guess != GuessCursive;
        const bool wordColumn = !dataPlates && options > 0 && Session.Card(node.MChoice.front()).kind == 1;
        if (dataPlates || wordColumn) lh = LowerPanelHeightForChoices(lh, y, h, options, dataPlates);
    }
    LowerPanel->setGeometry(x0, y, lw, lh);
    const bool dataOnTop = DataLabel->parentWidget() == UpperPanel;
    // On a panel so low that the Show or Hint button stands beside the data's
    // middle, the data keep to the button's left.
    const bool buttonBeside = !side && upper < 140 && (!ShowButton->isHidden() || !HintButton->isHidden());
    if (dataOnTop) DataLabel->setGeometry(8, 4, buttonBeside ? cw - 116 : cw - 16, upper - 8);
    else DataLabel->setGeometry(8, 4, lw - 16, Session.S.mode == ModeMultipleChoice && Session.running() && Session.S.direction == 1 ? lh / 3 : lh - 8);
    if (DataSide->geometry() != DataLabel->geometry()) {
        DataSide->setGeometry(DataLabel->geometry());
        if (!DataSide->isHidden()) showData();  // laid out again for the new size
    }
    if (KanjiLabel->parentWidget() == LowerPanel) {
        KanjiLabel->setGeometry(0, 0, lw, lh);
        if (Session.running()) {
            QFont k = KanjiLabel->font();
            if (const int px = kanjiPixelSize(Session.Card(Session.Run.node().Nomer)); k.pixelSize() != px) {
                k.setPixelSize(px);
                KanjiLabel->setFont(k);
            }
        }
    }
    // Choice plates: one a row for data, side by side for glyphs.
    const int n = Session.running() ? int(Session.Run.node().MChoice.size()) : 0;
    if (n > 0) {
        const bool glyphs = Session.S.direction == 1 || Session.S.guess == GuessCursive;
        const int top = Session.S.direction == 1 && !dataOnTop ? lh / 3 + 4 : 6;
        const int avail = lh - top - 6;
        if (glyphs) {
            const bool word = Session.Card(Session.Run.node().MChoice.front()).kind == 1;
            const std::vector<QRect> r = KanjiPlateRects(n, word, lw - 10, avail);
            for (int j = 0; j < n && j < int(Plates.size()); ++j) Plates[size_t(j)]->setGeometry(r[size_t(j)].translated(5, top));
        } else {
            const std::vector<QRect> r = DataPlateRects(n, lw, lh, PlateColumns);
            for (int j = 0; j < n && j < int(Plates.size()); ++j) Plates[size_t(j)]->setGeometry(r[size_t(j)]);
        }
        for (int j = 0; j < n && j < int(Plates.size()); ++j) {
            fitPlateText(Plates[size_t(j)]);
            arrangePlateLabels(Plates[size_t(j)]);
        }
    }
    // The answer box with its caption above and its buttons under it, the
    // right answer under them; a panel too short for that has a lower box
    // with Enter beside it.
    const bool compact = answerPanelTooShort(lh);
    const int boxH = compact ? 30 : m_boxLook.height;
    const int boxTop = compact ? 24 : 32;
    ManualInputEdit->setGeometry(10, boxTop, compact ? lw - 120 : lw - 20, boxH);
    // The caption sits 10 px over the box; a short panel keeps it whole at the top.
    const int captionH = CaptionLabel->fontMetrics().height();
    CaptionLabel->setGeometry(10, std::max(0, boxTop - captionH - 10), lw - 20, captionH);
    const int buttonsTop = compact ? 25 : 32 + boxH + m_boxLook.buttonGap;
    // The pad's instruction at the panel's bottom, under the arrow to the pad
    // and the word drawn so far, however short the panel.
    const int instructionTop = lh < 150 ? 58 : 68;
    QuilloInfoLabel->setGeometry(10, instructionTop, lw - 20, std::max(0, lh - instructionTop - 4));
    ShowQuilloButton->resize(90, 28);
    QuilloInfoLabel->raise();
    ManualInputButton->setGeometry(lw - 100, buttonsTop, 90, 28);
    ArrowLabel->setGeometry(0, 2, lw, 64);
    // The marks of choice plates by the plates' height; a typed or drawn answer's at the size of its box.
    if (n > 0 && !Plates.empty() && Session.S.mode == ModeMultipleChoice) {
        ArrangeTicks(Plates.front()->height());
        placeChoiceMarks();
    } else {
        setMarkSize(26);
    }
    if (AnswerIsDrawn()) arrangeAnswerPlates();
    else RemoveHintButton->setGeometry(compact ? lw - 140 : lw - 240, compact ? 58 : buttonsTop, 130, 28);
    // Once answered, the Enter and hint buttons are gone: the right answer
    // (On, kun and meaning make three lines) takes their room under the box,
    // and a short panel sets it smaller rather than cut it.
    const bool answered = ManualInputButton->isHidden() && RemoveHintButton->isHidden();
    const int answerTop = compact ? 58 : answered ? 32 + boxH + 6 : buttonsTop + 36;
    CorrectWordLabel->setGeometry(10, answerTop, lw - 20,
                                  answered ? std::max(0, lh - answerTop - 6) : std::clamp(lh - answerTop - 4, 0, std::max(40, lh - 120)));
    {
        QFont f = CorrectWordLabel->font();
        const QRect box = CorrectWordLabel->contentsRect().adjusted(3, 2, -3, -2);
        int px = kRightAnswerPx;
        for (; px > kReadablePlatePx - 3; --px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, CorrectWordLabel->text()).height() <= box.height())
                break;
        }
        if (CorrectWordLabel->font().pixelSize() != px) {
            f.setPixelSize(px);
            CorrectWordLabel->setFont(f);
        }
    }
    placeTypedAnswerMarks();
    // The results plate covers the card, or beside the card the set-up
    // column, the run's buttons staying in sight.
    if (side) ResultsPlate->setGeometry(w - 182, 2, 177, h - 8);
    else ResultsPlate->setGeometry(6, UpperPanel->y(), w - 12, h - UpperPanel->y() - 6);
    const int pw = ResultsPlate->width(), ph = ResultsPlate->height();
    // Over the card the plate is short and wide: the list stands at its right
    // beside the lines. Beside the card the list comes under them.
    const bool listBeside = !side;
    const int listX = RoundHalfEven(pw - ResultList->width() * 1.05);
    const int linesW = listBeside ? std::max(100, listX - 4) : pw;
    const int top = side ? UpperPanel->y() - ResultsPlate->y() : 8;
    FitResultsFonts(linesW);
    const auto lineHeight = [](const QLabel* l) { return l->fontMetrics().height() + 2; };
    std::vector<QLabel*> lines;
    int linesH = 0;
    for (QLabel* l : {MChHeadingLabel, MChCorrectAnswersLabel, MChResultsLabel, MChPercentLabel, MChSkipLabel, MChHintLabel, TimeLabel})
        if (!l->isHidden() || l == MChHeadingLabel) {
            lines.push_back(l);
            linesH += lineHeight(l);
        }
    constexpr int actionsX = 4, actionsH = 26, listRoom = 80;
    const bool actions = !MChActionsButton->isHidden();
    // Every gap grows with the percentage's line, taken back to unscaled
    // units; the Actions button keeps two gaps' distance.
    int gap = RoundHalfEven(lineHeight(MChPercentLabel) * 0.7 / (WorkScale > 0 ? WorkScale : 1.0));
    const int gaps = int(lines.size()) - 1 + (actions ? 2 : 0);
    const int fixed = top + linesH + (actions ? actionsH : 0) + (listBeside ? 4 : 30 + listRoom + 40);
    // A plate too short for those gaps closes them up rather than push the
    // Actions button and the list off its bottom.
    if (gaps > 0 && fixed + gaps * gap > ph) gap = std::max(2, (ph - fixed) / gaps);
    int ry = top;
    for (QLabel* l : lines) {
        const int lhgt = lineHeight(l);
        l->setGeometry(4, ry, linesW - 8, lhgt);
        ry += lhgt + gap;
    }
    ry -= gap;  // the bottom of the time
    if (actions) {
        MChActionsButton->setGeometry(actionsX, ry + 2 * gap, linesW - 2 * actionsX, actionsH);
        ry = MChActionsButton->y() + actionsH;
    }
    MChCloseButton->setGeometry(pw - 30, 4, 26, 26);
    if (listBeside) {
        ResultList->setGeometry(std::max(4, listX), 34, ResultList->width(), std::max(40, ph - 34 - 4));
    } else {
        ry += 30;
        ResultList->setGeometry(std::max(4, listX), ry, ResultList->width(), std::max(40, RoundHalfEven(ph - ry - 40.0)));
    }
    // A short plate keeps what it holds: the list, then the lines, give way at its bottom.
    for (QWidget* c : ResultsPlate->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && !ResultsPlate->rect().contains(c->geometry()))
            c->setGeometry(c->geometry().intersected(ResultsPlate->rect().adjusted(0, 0, 0, -2)));
    // Over the card's buttons and the set-up column's captions, which the
    // side column raises; also when laid out while the drill is off screen
    // (a panel change), where isVisible() is false for a shown plate.
    if (!ResultsPlate->isHidden()) ResultsPlate->raise();
}

void TDrillForm::FitResultsFonts(int plateWidth) {
    // Each line starts at its own size and gives way until it fits the plate.
    const std::pair<QLabel*, int> starts[] = {{MChResultsLabel, 24}, {MChCorrectAnswersLabel, 14}, {MChPercentLabel, 20}, {TimeLabel, 18}};
    for (const auto& [label, size] : starts) {
        QFont f = label->font();
        f.setPixelSize(size);
        while (f.pixelSize() > 1 && QFontMetrics(f).horizontalAdvance(label->text()) > plateWidth - 4) f.setPixelSize(f.pixelSize() - 1);
        label->setFont(f);
    }
}
