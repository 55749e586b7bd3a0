/*
 * Builds the drill panel and shows it inside a container. The constructor creates the controls and
 * wires them so that a changed set-up choice mostly ends in setupChanged or ClearAll, while
 * answers and navigation go to the click handlers. The state of a run lives in Session, which
 * reads kanji data and reports group changes through callbacks set here. ShowDrill moves the form
 * into a container, keeps it filling that container, and calls FormShow, which applies the stored
 * settings at the first showing and later refreshes the form around a run. m_applying and
 * FirstShowing mark changes made by code rather than by the user.
 */
#include "drills/widgets/DrillForm.h"
#include "toolkit/GlyphInk.h"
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
#include "settings/FontTable.h"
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
#include <QScreen>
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


TDrillForm::TDrillForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("KDr"));
    setAutoFillBackground(true);
    // The id given here is what the group reports for a click, so a handler can compare it
    // directly with constants such as ScopeKana. The groups are also what keeps the choices apart:
    // radio buttons with the same parent and no group would exclude one another, and choosing a
    // mode would clear the direction.
    auto radio = [this](QButtonGroup* g, int id) {
        auto* r = new QRadioButton(this);
        g->addButton(r, id);
        return r;
    };
    m_direction = new QButtonGroup(this);
    m_mode = new QButtonGroup(this);
    m_scope = new QButtonGroup(this);
    DirectionBoxButton0 = radio(m_direction, 0);
    DirectionBoxButton1 = radio(m_direction, 1);
    RBMultipleChoice = radio(m_mode, ModeMultipleChoice);
    RBManualInput = radio(m_mode, ModeManualInput);
    RBPlainRun = radio(m_mode, ModePlainRun);
    RBSlideshow = radio(m_mode, ModeSlideshow);
    AllKanjiRB = radio(m_scope, ScopeAllKanji);
    SpecifiedRB = radio(m_scope, ScopeSpecified);
    CustomGroupRB = radio(m_scope, ScopeGroup);
    KanaRB = radio(m_scope, ScopeKana);
    // These defaults are set before anything is connected, so checking them starts no handler on a
    // half-built form.
    DirectionBoxButton0->setChecked(true);
    RBMultipleChoice->setChecked(true);
    CustomGroupRB->setChecked(true);
    GuessBox = new QComboBox(this);
    GroupsBox = new QComboBox(this);
    UtilityBox = new QComboBox(this);
    KanaBox = new QComboBox(this);
    UtilityLabel = new QLabel(this);
    TentenCheckBox = new QCheckBox(this);
    TentenCheckBox->setChecked(true);
    // Focus comes to the boxes by Tab alone. A click or the wheel does not move the keyboard focus
    // into them, so keys pressed afterwards still go where they went before.
    for (QComboBox* b : {GuessBox, GroupsBox, UtilityBox, KanaBox}) b->setFocusPolicy(Qt::TabFocus);

    OpenFileButton = new QToolButton(this);
    OpenFileButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(OpenFileButton, &QToolButton::clicked, this, [this] {
        // Like every change of the set-up, another file ends a run under way.
        if (HideKanjiHint) HideKanjiHint();
        // With no OpenGroupFile hook, or when it reports false, the boxes and the run stay as they
        // are. After a success both boxes are filled first, so that the reset in ClearAll already
        // meets the new file's groups.
        if (!OpenGroupFile || !OpenGroupFile()) return;
        FillGroupsBox();
        fillUtilityBox();
        ClearAll(true);
    });
    SettingsButton = new QToolButton(this);
    SettingsButton->setText(QStringLiteral("⚙"));
    SettingsMenu = new QMenu(SettingsButton);
    // Below the button and a little left of it, clear of the run's buttons.
    connect(SettingsButton, &QToolButton::clicked, this, [this] {
        // popup returns at once, unlike exec. With WorkScale 1 and a button 20 pixels high, the
        // menu's corner lies 4 pixels left of the button and 55 below its top edge.
        SettingsMenu->popup(SettingsButton->mapToGlobal(
            QPoint(-int(std::lround(4 * WorkScale)), SettingsButton->height() + int(std::lround(35 * WorkScale)))));
    });
    // Adds a checkable entry at the end of the menu, so the order of the calls is the order on
    // screen. The starting state is set before the caller connects the action and therefore
    // reaches no handler.
    auto check = [this](bool on) {
        QAction* a = SettingsMenu->addAction(QString());
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };
    RandomOrder = check(true);
    RandomizeAtEachRound = check(true);
    ShowUtilityBox = check(true);
    EnterAutomaticallyWhenCorrect = check(false);
    ClearCanvas = check(true);
    SettingsMenu->addSeparator();
    // Adds a submenu whose entries exclude one another, as QActionGroup does by default. Each
    // entry carries its tag as data, and handlers read that tag rather than the position, because
    // tags need not be in order. The actions are appended to the given vector, and the menu is
    // returned so that the caller can add entries outside the exclusive group.
    auto submenu = [this](std::vector<QAction*>& into, std::initializer_list<int> tags, int checkedTag) {
        QMenu* m = SettingsMenu->addMenu(QString());
        auto* group = new QActionGroup(m);
        for (int t : tags) {
            QAction* a = m->addAction(QString());
            a->setCheckable(true);
            a->setData(t);
            a->setChecked(t == checkedTag);
            group->addAction(a);
            into.push_back(a);
        }
        return m;
    };
    submenu(NChO, {2, 3, 4, 5, 6, 7, 8, 9}, 4);
    submenu(NAA, {1, 2, 3, 5, 10, UnlimitedAttempts}, 1);
    submenu(WIM, {0, 1, 2, 3}, 0);
    QMenu* delay = submenu(DAA, {0, 4, 5, 1, 2, 3, 9}, 2);
    // This entry is in the delay menu but not in its action group, so it switches on and off by
    // itself and leaves the chosen delay checked.
    InfiniteAfterWrongAnswer = delay->addAction(QString());
    InfiniteAfterWrongAnswer->setCheckable(true);
    QMenu* rl = SettingsMenu->addMenu(QString());
    for (int i = 0; i < 6; ++i) {
        QAction* a = rl->addAction(QString());
        a->setCheckable(true);
        // The first of the six starts unchecked and the other five checked.
        a->setChecked(i > 0);
        RL.push_back(a);
    }
    ShowListOnlyOnRequest = rl->addAction(QString());
    ShowListOnlyOnRequest->setCheckable(true);
    ShowImmediately = check(false);
    SettingsMenu->addSeparator();
    // Fonts and colours of the card.
    FontMenu = SettingsMenu->addMenu(QString());
    // The argument tells the shared handler which font is meant: 0 for the kanji font, 1 for the
    // cursive one.
    KanjiFontMenuItem = FontMenu->addAction(QString(), this, [this] { FontMenuItemClick(0); });
    CursiveFontMenuItem = FontMenu->addAction(QString(), this, [this] { FontMenuItemClick(1); });
    ColorMenu = SettingsMenu->addMenu(QString());
    for (int index : {int(dcFlashcardBackgroundColor) + 1000, int(dcFlashcardEasyKanjiColor), int(dcFlashcardDifficultKanjiColor),
                      int(dcFlashcardBackgroundColor), int(dcFlashcardMeaningColor), int(dcFlashcardOnColor), int(dcFlashcardKunColor),
                      int(dcFlashcardDataBackgroundColor), int(dcFlashcardChoiceOptionColor), int(dcFlashcardHighlightedOptionColor),
                      int(dcFlashcardCorrectAnswerColor), int(dcFlashcardWrongAnswerColor)}) {
        // 1000 + anything: the kanji colour, which the flashcard font carries.
        // The kanji's colours, the data's, the choice plates'.
        if (ColorItems.size() == 4 || ColorItems.size() == 8) ColorMenu->addSeparator();
        QAction* a = ColorMenu->addAction(QString());
        // The index is kept in the action as well as in the lambda, so code that walks ColorItems
        // can tell which colour an entry stands for without knowing the order of the list.
        a->setData(index);
        connect(a, &QAction::triggered, this, [this, index] { ColorMenuItemClick(index); });
        ColorItems.push_back(a);
    }
    DefaultMenu = SettingsMenu->addMenu(QString());
    KanjiFontDefault = DefaultMenu->addAction(QString(), this, [this] { KanjiFontDefaultClick(); });
    KanjiColorDefault = DefaultMenu->addAction(QString(), this, [this] { KanjiColorDefaultClick(); });
    DataColorDefault = DefaultMenu->addAction(QString(), this, [this] { DataColorDefaultClick(); });
    MChColorDefault = DefaultMenu->addAction(QString(), this, [this] { MChColorDefaultClick(); });
    PickColor = [this](const QColor& now) {
        // Centred across the drill, ending a little above its bottom, so the
        // card it colours stays in sight above it where the screen allows.
        QColorDialog picker(now, this);
        // The dialog has not been shown yet, so it is brought to its proper size here; the placing
        // below depends on that size.
        picker.adjustSize();
        const QPoint frame = mapToGlobal(QPoint(0, 0));
        const QRect room = screen()->availableGeometry();
        const QSize size = picker.frameGeometry().size();
        // A drill 800 wide at x 100 puts a picker 500 wide at 100 + 150 = 250, unless the screen
        // edge forces it inwards. std::clamp needs its lower bound not to exceed the upper. For a
        // dialog larger than the screen the upper one would fall below it, so std::max raises it
        // and the dialog sticks to the left or top edge. The + 1 is there because QRect::right()
        // and bottom() name the last pixel inside.
        picker.move(std::clamp(frame.x() + (width() - size.width()) / 2, room.left(), std::max(room.left(), room.right() + 1 - size.width())),
                    std::clamp(frame.y() + height() - size.height() - 20, room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
        // A cancelled dialog gives an invalid QColor, so a caller has to test isValid() before
        // using the result.
        return picker.exec() == QDialog::Accepted ? picker.selectedColor() : QColor();
    };
    // The first argument, the kind of font, is not used by this version of the hook. Whether the
    // user accepted is reported through ok, not through the font returned.
    PickFont = [this](int, const QFont& now, bool* ok) { return QFontDialog::getFont(ok, now, this); };
    // triggered comes from the user's choice and not from setChecked, so applying stored settings
    // to these menus does not reset the drill.
    for (QAction* a : NChO) connect(a, &QAction::triggered, this, [this] { ClearAll(true); });
    for (QAction* a : NAA) connect(a, &QAction::triggered, this, [this] { ClearAll(true); });
    // The delay is read at each answer, so a change holds at once, without a reset.
    for (QAction* a : DAA) connect(a, &QAction::triggered, this, [this, a] { m_delayTag = Session.S.delayTag = a->data().toInt(); });
    // toggled is used here, not triggered, so that Session also follows when code sets the entry,
    // as well as when the user does.
    connect(InfiniteAfterWrongAnswer, &QAction::toggled, this, [this](bool on) { Session.S.infiniteAfterWrong = on; });
    connect(ShowUtilityBox, &QAction::toggled, this, [this] {
        // The card is redrawn in place and the run goes on. The second argument is false while the
        // label shows a question mark, so the redraw passes on whether the kanji was on view.
        if (Session.running()) drawKanjiSide(Session.Card(Session.Run.node().Nomer), KanjiLabel->text() != QStringLiteral("?"));
    });
    connect(RandomOrder, &QAction::toggled, this, [this](bool on) {
        // No new order at each round without a random one.
        if (!on && !m_applying) RandomizeAtEachRound->setChecked(false);
        RandomizeAtEachRound->setEnabled(on);
        if (!m_applying) ClearAll(true);
    });

    NextButton = new QPushButton(this);
    BackButton = new QPushButton(this);
    GoToBeginningButton = new QPushButton(QStringLiteral("|◀"), this);
    GoToEndButton = new QPushButton(QStringLiteral("▶|"), this);
    GoToBeginningButton->setObjectName(QStringLiteral("GoToBeginningButton"));
    GoToEndButton->setObjectName(QStringLiteral("GoToEndButton"));
    // The buttons to either end share the handlers of Back and Next and differ from them by the
    // argument alone.
    connect(GoToBeginningButton, &QPushButton::clicked, this, [this] { BackButtonClick(100); });
    connect(GoToEndButton, &QPushButton::clicked, this, [this] { NextButtonClick(100); });
    SkipButton = new QPushButton(this);
    ClearButton = new QPushButton(this);
    ShowButton = new QPushButton(this);
    HintButton = new QPushButton(this);
    PencilButton = new QToolButton(this);
    PencilButton->setText(QStringLiteral("…"));
    PencilMenu = new QMenu(PencilButton);
    connect(PencilButton, &QToolButton::clicked, this, [this] { PencilButtonClick(); });
    DeletedFromGroupLabel = new QLabel(this);
    DeletedFromGroupLabel->setStyleSheet(QStringLiteral("color: crimson; font-weight: bold;"));
    ClipLabel = new QLabel(this);
    ClipLabel->setStyleSheet(QStringLiteral("color: #4060C0; font-weight: bold;"));
    connect(HintButton, &QPushButton::clicked, this, [this] { HintButtonClick(); });
    DirectionCaption = new QLabel(this);
    ModeCaption = new QLabel(this);
    ScopeCaption = new QLabel(this);
    GuessCaption = new QLabel(this);
    for (QLabel* l : {DirectionCaption, ModeCaption, ScopeCaption, GuessCaption}) l->setStyleSheet(QStringLiteral("color: #707070;"));
    // The boxes of the side column lie under the choices they frame.
    const auto box = [this](const char* name) {
        // The name serves both as object name and as selector: box("ModeBox") gives a rule for
        // QFrame#ModeBox. Without the selector the border would be inherited by frames inside it,
        // QLabel among them. Being lowered, the frame does not cover the buttons or take their
        // clicks.
        auto* b = new QFrame(this);
        b->setObjectName(QLatin1String(name));
        b->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #C8C8C8; border-radius: 3px; }").arg(QLatin1String(name)));
        b->lower();
        b->hide();
        return b;
    };
    DirectionBox = box("DirectionBox");
    ScopeBox = box("ScopeBox");
    ModeBox = box("ModeBox");
    GuessBoxFrame = box("GuessBoxFrame");
    // These buttons are a second view of GuessBox: the id of a button is the index of an entry
    // there. A click sets the box, and the box's change signal updates the buttons through
    // syncGuessButtons. This cannot go round in a circle, because idClicked comes from clicks and
    // not from setChecked.
    auto* guessGroup = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        GuessBoxButton[size_t(i)] = new QRadioButton(this);
        GuessBoxButton[size_t(i)]->setObjectName(QStringLiteral("GuessBoxButton%1").arg(i));
        GuessBoxButton[size_t(i)]->hide();
        guessGroup->addButton(GuessBoxButton[size_t(i)], i);
    }
    // A choice clicked is GuessBox's entry chosen, which does the rest.
    connect(guessGroup, &QButtonGroup::idClicked, this, [this](int i) { GuessBox->setCurrentIndex(i); });
    SecLabel = new QLabel(this);
    TimerEditBox = new QLineEdit(QStringLiteral("3"), this);
    TimerEditBox->setMaxLength(2);
    TimerEditBox->setAlignment(Qt::AlignCenter);
    TimerEditBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), TimerEditBox));
    // SlideshowTimer is created further down. The handler can refer to it because the initial text
    // was set before this connection, so no change arrives while the pointer has no timer yet.
    connect(TimerEditBox, &QLineEdit::textChanged, this, [this](const QString& t) {
        // One or two digits not starting with 0 change the pace at once.
        const int sec = t.toInt();
        // An empty box or a leading 0 leaves the previous pace in force while the user is still
        // typing. A zero interval would otherwise make the timer fire without pause.
        if (t.isEmpty() || t.startsWith(QLatin1Char('0')) || sec < 1) return;
        Session.S.slideshowSeconds = std::min(sec, 9);
        if (SlideshowTimer->isActive()) SlideshowTimer->setInterval(1000 * sec);
    });
    NumberLabel = new QLabel(this);
    RoundNumberLabel = new QLabel(this);
    TickCounterLabel = new QLabel(this);
    BatsuCounterLabel = new QLabel(this);
    // Events of these labels pass through the form's eventFilter, as labels have no click signal
    // of their own.
    for (QLabel* l : {NumberLabel, TickCounterLabel, BatsuCounterLabel}) l->installEventFilter(this);
    AttemptLabel = new QLabel(this);
    GroupInfoLabel = new QLabel(this);
    GroupInfoLabel->setWordWrap(true);
    GroupInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // right under the file and group lines
    GroupFileInfoLabel = new QLabel(this);
    GroupFileInfoLabel->setObjectName(QStringLiteral("GroupFileInfoLabel"));
    GroupFileInfoLabel->setTextFormat(Qt::RichText);
    GroupFileInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    GroupFileInfoLabel->hide();
    TickCounterLabel->setStyleSheet(QStringLiteral("color: #208020; font-weight: bold;"));
    BatsuCounterLabel->setStyleSheet(QStringLiteral("color: #C02020; font-weight: bold;"));
    AttemptLabel->setStyleSheet(QStringLiteral("background: white; color: crimson; border: 1px solid crimson; padding: 2px;"));
    AttemptLabel->setAlignment(Qt::AlignCenter);

    UpperPanel = new QFrame(this);
    UpperPanel->setObjectName(QStringLiteral("UpperPanel"));
    // The selector by object name keeps background and border on the panel itself; a bare rule
    // would spread to the labels inside it.
    UpperPanel->setStyleSheet(QStringLiteral("QFrame#UpperPanel { background: %1; border: 1px solid #C0C0C0; }")
                                  .arg(QColor::fromRgba(drillColor(dcFlashcardBackgroundColor)).name()));
    LowerPanel = new QFrame(this);
    LowerPanel->setObjectName(QStringLiteral("LowerPanel"));
    LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }")
                                  .arg(QColor::fromRgba(drillColor(dcFlashcardDataBackgroundColor)).name()));
    KanjiLabel = new QLabel(UpperPanel);
    KanjiLabel->installEventFilter(this);
    // The parent is the form and not UpperPanel, because a child is clipped to its parent and the
    // image could not stand above the card.
    GradeImage = new QLabel(this);  // above the card's top left, or on it
    GradeImage->setObjectName(QStringLiteral("GradeImage"));
    GradeImage->hide();
    DEGlyph = new QLabel(UpperPanel);
    DEGlyph->setObjectName(QStringLiteral("DEGlyph"));
    DEGlyph->hide();
    NRFullDefGlyph = new QToolButton(LowerPanel);
    NRFullDefGlyph->setObjectName(QStringLiteral("NRFullDefGlyph"));
    NRFullDefGlyph->setAutoRaise(true);
    NRFullDefGlyph->setFixedSize(18, 18);
    NRFullDefGlyph->hide();
    connect(NRFullDefGlyph, &QToolButton::clicked, this, [this] { NRFullDefGlyphClick(); });
    NoFontLabel = new QLabel(UpperPanel);
    NoFontLabel->setObjectName(QStringLiteral("NoFontLabel"));
    NoFontLabel->setStyleSheet(QStringLiteral("color: #C02020; background: #FFFFF0; border: 1px solid #C0C0C0; padding: 2px;"));
    NoFontLabel->setCursor(Qt::PointingHandCursor);
    NoFontLabel->installEventFilter(this);  // a click hides the note for good
    NoFontLabel->hide();
    KanjiLabel->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Noto Sans CJK JP"));
    big.setPixelSize(96);
    KanjiLabel->setFont(big);
    DataLabel = new QLabel(LowerPanel);
    DataLabel->setAlignment(Qt::AlignCenter);
    DataLabel->setWordWrap(true);
    QFont data(QStringLiteral("Noto Sans CJK JP"));
    data.setPixelSize(20);
    DataLabel->setFont(data);
    // The data side: On readings, kun readings and meanings, each in its own label.
    DataSide = new QWidget(LowerPanel);
    DataSide->setObjectName(QStringLiteral("DataSide"));
    // The reading labels take the pointer for their transcription hints; the
    // data side stays below the panel's other controls and passes clicks on.
    DataSide->lower();
    auto dataLabel = [this](const QString& name) {
        // Margins are zero so that a label's geometry is exactly the room of its text. Labels
        // start hidden, as the number in use depends on the card.
        auto* l = new QLabel(DataSide);
        l->setObjectName(name);
        l->setContentsMargins(0, 0, 0, 0);
        l->setMargin(0);
        l->hide();
        return l;
    };
    // Object names count from 1 while the arrays count from 0: OnLabel[0] is named OnLabel1.
    // Anything that looks a label up by name has to allow for this.
    for (size_t i = 0; i < OnLabel.size(); ++i) OnLabel[i] = dataLabel(QStringLiteral("OnLabel%1").arg(i + 1));
    for (size_t i = 0; i < KunLabel.size(); ++i) KunLabel[i] = dataLabel(QStringLiteral("KunLabel%1").arg(i + 1));
    for (QLabel* l : OnLabel) l->installEventFilter(this);
    for (QLabel* l : KunLabel) l->installEventFilter(this);
    for (size_t i = 0; i < MLabel.size(); ++i) MLabel[i] = dataLabel(QStringLiteral("MLabel%1").arg(i + 1));
    KokujiLabel = dataLabel(QStringLiteral("KokujiLabel"));
    NoKunLabel = dataLabel(QStringLiteral("NoKunLabel"));
    DataSide->hide();
    CaptionLabel = new QLabel(LowerPanel);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->setStyleSheet(QStringLiteral("color: #808080;"));
    {
        QFont f(fonttable::resolveFontFamily(QStringLiteral("Tahoma")));
        f.setPixelSize(14);
        CaptionLabel->setFont(f);
    }
    ManualInputEdit = new QLineEdit(LowerPanel);
    pauseBegins();  // the pause's keys are followed from the start
    QFont edit = ManualInputEdit->font();
    edit.setPixelSize(18);
    ManualInputEdit->setFont(edit);
    ManualInputButton = new QPushButton(LowerPanel);
    QuilloInfoLabel = new QLabel(LowerPanel);
    QuilloInfoLabel->setObjectName(QStringLiteral("QuilloInfoLabel"));
    QuilloInfoLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QuilloInfoLabel->setWordWrap(true);
    QuilloInfoLabel->setStyleSheet(QStringLiteral("color: darkseagreen;"));
    {
        QFont f = QuilloInfoLabel->font();
        f.setPointSize(14);
        QuilloInfoLabel->setFont(f);
    }
    QuilloInfoLabel->hide();
    ShowQuilloButton = new QPushButton(QStringLiteral("Quillo"), LowerPanel);
    ShowQuilloButton->setObjectName(QStringLiteral("ShowQuilloButton"));
    ShowQuilloButton->hide();
    connect(ShowQuilloButton, &QPushButton::clicked, this, [this] { ArrowLabelClick(); });
    for (int j = 0; j < 2; ++j) {
        AnswerRect[j] = new QFrame(LowerPanel);
        AnswerRect[j]->setObjectName(QStringLiteral("AnswerRect%1").arg(j));
        AnswerLabel[j] = new QLabel(AnswerRect[j]);
        AnswerLabel[j]->setAlignment(Qt::AlignCenter);
        AnswerLabel[j]->setFont(QFont(QStringLiteral("Noto Sans CJK JP")));
        // The plate's number is stored on the frame, so the shared event filter can tell from the
        // widget alone which of the two it has. The text sits in AnswerLabel inside the frame and
        // moves with it.
        AnswerRect[j]->setProperty("answerPlate", j);
        AnswerRect[j]->installEventFilter(this);  // the hint of what it holds, once answered
        AnswerRect[j]->hide();
    }
    TickGlyph = new QLabel(QStringLiteral("✔"), LowerPanel);
    BatsuGlyph = new QLabel(QStringLiteral("✘"), LowerPanel);
    TickGlyph->setStyleSheet(QStringLiteral("color: #209020; font-size: 22px; font-weight: bold; background: transparent;"));
    BatsuGlyph->setStyleSheet(QStringLiteral("color: #D02020; font-size: 22px; font-weight: bold; background: transparent;"));
    for (QLabel* g : {TickGlyph, BatsuGlyph}) {
        g->setAlignment(Qt::AlignCenter);
        g->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click on the mark is the plate's
        g->hide();
    }
    // A large arrow towards the pad; a click brings the pad.
    ArrowLabel = new QLabel(QStringLiteral("⮪"), LowerPanel);
    ArrowLabel->setObjectName(QStringLiteral("ArrowLabel"));
    ArrowLabel->setAlignment(Qt::AlignCenter);
    // A face that draws the arrow (one that only maps it may draw it empty).
    const glyphink::DrawnSymbol arrow = glyphink::MoveArrow(false);
    ArrowLabel->setText(arrow.text);
    // Text and family belong together, as the symbol was chosen for a face that draws it. The
    // family has to stand in the style sheet, which takes precedence over a font set with setFont.
    // Where none was named, DejaVu Sans is used.
    ArrowLabel->setStyleSheet(QStringLiteral("color: darkseagreen; font-size: 48px; background: transparent; font-family: '%1';")
                                  .arg(arrow.family.isEmpty() ? QStringLiteral("DejaVu Sans") : arrow.family));
    ArrowLabel->setCursor(Qt::PointingHandCursor);
    ArrowLabel->installEventFilter(this);
    ArrowLabel->hide();
    EraseButton = new QPushButton(LowerPanel);
    EraseButton->setObjectName(QStringLiteral("EraseButton"));
    RemoveHintButton = new QPushButton(LowerPanel);
    RemoveHintButton->setObjectName(QStringLiteral("RemoveHintButton"));
    EraseButton->hide();
    RemoveHintButton->hide();
    connect(EraseButton, &QPushButton::clicked, this, [this] { EraseButtonClick(); });
    connect(RemoveHintButton, &QPushButton::clicked, this, [this] { RemoveHintButtonClick(); });
    OtherFilesLabel = new QLabel(LowerPanel);
    OtherFilesLabel->setStyleSheet(QStringLiteral("color: #808080; font-size: 15px;"));
    OtherFilesLabel->hide();
    // Each pass adds one entry to both lists, so FileLabels[i] and FileNotes[i] are a pair. Adding
    // to one list alone would put notes beside the wrong files.
    for (int i = 0; i < 8; ++i) {
        auto* file = new QLabel(LowerPanel);
        file->setStyleSheet(QStringLiteral("color: #6060B0; font-size: 14px; text-decoration: underline;"));
        file->setCursor(Qt::PointingHandCursor);
        file->installEventFilter(this);
        file->hide();
        auto* note = new QLabel(LowerPanel);
        note->setStyleSheet(QStringLiteral("color: #808080; font-size: 14px; font-style: italic;"));
        note->hide();
        FileLabels.push_back(file);
        FileNotes.push_back(note);
    }
    CorrectWordLabel = new QLabel(LowerPanel);
    CorrectWordLabel->setAlignment(Qt::AlignCenter);
    CorrectWordLabel->setWordWrap(true);
    CorrectWordLabel->setFont(data);
    // Room at its left for the tick that marks it as the right answer.
    CorrectWordLabel->setContentsMargins(24, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{ManualInputEdit, ManualInputButton, CorrectWordLabel, CaptionLabel, AttemptLabel})
        w->hide();
    connect(ManualInputButton, &QPushButton::clicked, this, [this] { ManualInputButtonClick(); });
    connect(ManualInputEdit, &QLineEdit::returnPressed, this, [this] {
        // Enter is reported by the edit whatever the state of the button, so the same condition is
        // tested here: with the button hidden or disabled, Enter gives no answer.
        if (ManualInputButton->isVisible() && ManualInputButton->isEnabled()) ManualInputButtonClick();
    });
    connect(ManualInputEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        // An empty box cannot be submitted. This handler also runs when code changes the text, so
        // clearing the box for the next card disables the button as well.
        ManualInputButton->setEnabled(!t.isEmpty());
        applyAnswerBoxFont();
        if (t.isEmpty()) {
            RemoveHintButton->hide();
            return;
        }
        // Chosen is negative until the card is answered. The check keeps text that changes on an
        // answered card, or outside a run, from being judged again.
        if (!EnterAutomaticallyWhenCorrect->isChecked() || t.isEmpty() || !Session.running() ||
            Session.Run.node().Chosen >= 0)
            return;
        const AnswerCheckResult r = Session.CheckCurrent(t);
        // A correct text is entered without a click, unless the check reports several. In that
        // case the user may still be typing further answers, and the entry is left to the button
        // or Enter.
        if (r.correct && !r.several) ManualInputButtonClick();
    });

    ResultsPlate = new QFrame(this);
    ResultsPlate->setObjectName(QStringLiteral("MChResultsRectangle"));
    ResultsPlate->setStyleSheet(QStringLiteral("QFrame#MChResultsRectangle { background: #F0F0F0; border: 1px solid #A0A0A0; }"));
    MChHeadingLabel = new QLabel(ResultsPlate);
    MChCorrectAnswersLabel = new QLabel(ResultsPlate);
    MChResultsLabel = new QLabel(ResultsPlate);
    MChPercentLabel = new QLabel(ResultsPlate);
    MChSkipLabel = new QLabel(ResultsPlate);
    MChHintLabel = new QLabel(ResultsPlate);
    TimeLabel = new QLabel(ResultsPlate);
    for (QLabel* l : {MChHeadingLabel, MChCorrectAnswersLabel, MChResultsLabel, MChPercentLabel, MChSkipLabel, MChHintLabel, TimeLabel})
        l->setAlignment(Qt::AlignCenter);
    QFont f24 = MChResultsLabel->font();
    f24.setPixelSize(24);
    f24.setBold(true);
    MChResultsLabel->setFont(f24);
    QFont f20 = f24;
    f20.setPixelSize(20);
    MChPercentLabel->setFont(f20);
    MChActionsButton = new QToolButton(ResultsPlate);
    MChActionsButton->setPopupMode(QToolButton::InstantPopup);
    MChMenu = new QMenu(MChActionsButton);
    // The menu opens left of the plate and below the button, clear of the
    // list beside it.
    connect(MChActionsButton, &QToolButton::clicked, this, [this] { MChMenu->popup(ActionsMenuPlace()); });
    // The list knows nothing of the drill: it hands the chosen item to this callback, and the form
    // finds the card.
    ResultList = new TLookUpRes(ResultsPlate);
    ResultList->setObjectName(QStringLiteral("DrillResultList"));
    // A click on a listed question brings it back as a card.
    ResultList->FindItemInList = [this](int k) { FindItemInList(k); };
    MChCloseButton = new QToolButton(ResultsPlate);
    MChCloseButton->setText(QStringLiteral("✕"));
    MChCloseButton->setAutoRaise(true);
    connect(MChCloseButton, &QToolButton::clicked, this, [this] {
        HideResultingList();
        resultsSetAside();
    });
    ResultsPlate->hide();

    MChoiceTimer = new QTimer(this);
    // This timer fires once for each start, so one start brings one call. SlideshowTimer repeats
    // instead and goes on to the next card at each tick until it is stopped.
    MChoiceTimer->setSingleShot(true);
    connect(MChoiceTimer, &QTimer::timeout, this, [this] { MChoiceTimerTimer(); });
    SlideshowTimer = new QTimer(this);
    connect(SlideshowTimer, &QTimer::timeout, this, [this] { NextButtonClick(); });

    connect(NextButton, &QPushButton::clicked, this, [this] { UserNext(); });
    connect(BackButton, &QPushButton::clicked, this, [this] { BackButtonClick(); });
    connect(SkipButton, &QPushButton::clicked, this, [this] { NextButtonClick(3); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(ShowButton, &QPushButton::clicked, this, [this] { ShowButtonClick(); });
    // idClicked comes from the user's clicks alone. The setChecked calls here and in the GroupsBox
    // handler therefore do not enter this handler again, and whoever makes them has to do the
    // follow-up work itself.
    for (QButtonGroup* g : {m_direction, m_mode, m_scope})
        connect(g, &QButtonGroup::idClicked, this, [this, g](int id) {
            // Kana chosen: every character, whatever the filter was before.
            if (g == m_scope && id == ScopeKana) {
                // Resetting KanaBox sends its change signal, which leads to setupChanged. The flag
                // marks that change as made by code; the call at the end of the handler stands for
                // the click. The former value is put back rather than false, so that a caller who
                // had already raised the flag keeps it raised.
                const bool keepApplying = m_applying;
                m_applying = true;
                KanaBox->setCurrentIndex(0);
                m_applying = keepApplying;
            }
            // Back from kana, where the group choice was hidden: a drill set up
            // for a group (as the stored settings say) goes back to its group.
            if (g == m_scope && id != ScopeKana && CustomGroupRB->isHidden() && DrillSettingsString.size() >= 3 &&
                DrillSettingsString[2] == QLatin1Char('0' + ScopeGroup))
                CustomGroupRB->setChecked(true);
            // This comes after the corrections above, because they may have moved the check mark
            // to another scope than the one clicked.
            if (g == m_scope) fillUtilityBox();
            setupChanged();
        });
    for (QComboBox* b : {GuessBox, UtilityBox, KanaBox})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { setupChanged(); });
    // GuessBox has two slots, run in the order of connection: setupChanged first, then this one.
    // It also runs when code sets the index, so the radio buttons follow stored settings too.
    connect(GuessBox, &QComboBox::currentIndexChanged, this, [this] { syncGuessButtons(); });
    connect(GroupsBox, &QComboBox::currentIndexChanged, this, [this] {
        // The group is remembered for changes by code as well; only the steps in the condition
        // below are kept for the user's own choice.
        rememberGroup();
        // A group chosen by the user is the one drilled: the scope follows it,
        // and the group editor shows it.
        if (!m_applying && !FirstShowing) {
            // setChecked does not send idClicked, so the scope handler stays silent. That is why
            // the utility box is refilled and setupChanged called further down in this handler.
            CustomGroupRB->setChecked(true);
            const int g = GroupsBox->currentIndex();
            // The position in the box serves as the group's number. It is -1 when the box is
            // empty, so it is tested with valid() before the editor gets it; the hook and the
            // group file may both be absent.
            if (SelectGroupInEditor && Session.Groups && Session.Groups->valid(g)) SelectGroupInEditor(g);
        }
        fillUtilityBox();
        SetWordInputModeEnabled();
        setupChanged();
    });
    // The word input mode decides how an answer is given: a change starts over.
    for (QAction* a : WIM) connect(a, &QAction::triggered, this, [this] { setupChanged(); });
    connect(TentenCheckBox, &QCheckBox::toggled, this, [this] { setupChanged(); });

    // Session reaches the kanji table through these callbacks alone. For 0, a negative number or
    // one past the end, the facts keep their default values apart from the glyph, so the array is
    // not read out of bounds.
    Session.Kanji = [](int k) {
        DrillSession::KanjiFacts f;
        f.glyph = KanjiText(k);
        if (k > 0 && k < int(KanjiArray.size())) {
            const TKanjiArrayElement& e = KanjiArray[size_t(k)];
            f.nick = e.Nick;
            f.onyomi = e.Onyomi;
            f.kunyomi = e.Kunyomi;
            f.kunText = e.KunText;
        }
        return f;
    };
    Session.Utility = [](int k) {
        // Index 0 counts as no kanji. With an array of 3000 elements, 1 to 2999 are looked up,
        // while 0 and 3000 give FirstUneditedUtility.
        return k > 0 && k < int(KanjiArray.size()) ? KanjiArray[size_t(k)].Utility.toInt() : FirstUneditedUtility;
    };
    // Marks and deletions in a group run reach the group editor through the window's hook.
    Session.GroupChanged = [this] {
        // While the flag is up, a notice that comes back to this form can be recognised as its own
        // doing. Saving the old value keeps the flag right if one change sets off another before
        // the first has returned.
        const bool keep = m_ownGroupChange;
        m_ownGroupChange = true;
        if (GroupsChanged) GroupsChanged();
        m_ownGroupChange = keep;
    };
    // The milliseconds are cut to 32 bits, which is enough for a different order at each start.
    // The same seed would repeat the same sequence, so a reproducible run needs a fixed one here.
    Session.Rng.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    installEventFilter(this);
    // The reset and the texts come last: they work on the controls and on Session's callbacks, so
    // those have to exist by now.
    ClearAll(true);
    SwitchLanguage();
}

namespace {

// Keeps the drill filling its container when the window is resized.
class FillContainer : public QObject {
public:
    // The form is the parent, so the watcher is deleted with the form and nobody else has to keep
    // the pointer.
    FillContainer(TDrillForm* form, QWidget* container) : QObject(form), m_form(form), m_container(container) {
        container->installEventFilter(this);
    }
    bool follows(const QWidget* container) const { return m_container == container; }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Watchers of earlier containers stay installed after the form has moved on. The parent
        // test makes them idle, or resizing an old container would resize the form in its new
        // place. False is returned below so that the container still handles its own event.
        if (o == m_container && e->type() == QEvent::Resize && m_form->parentWidget() == m_container)
            m_form->setGeometry(m_container->rect());
        return false;
    }

private:
    TDrillForm* m_form;
    // The container may be deleted before the form. QPointer then turns null, so a new container
    // at the same address is not taken for the old one.
    QPointer<QWidget> m_container;
};

}  // namespace

// Moves the one form between containers. Giving a widget a new parent hides it, hence the show()
// afterwards. FormShow runs last, when the form has its parent, size and visibility, which its
// layout and the pad handling rely on.
void ShowDrill(TDrillForm* form, QWidget* container) {
    form->setParent(container);
    form->setGeometry(container->rect());
    bool watched = false;
    // FillContainer has no Q_OBJECT, so its instances are found by dynamic_cast. Going from
    // container A to B and back to A finds A's watcher again, and repeated showings do not pile up
    // filters.
    for (const QObject* c : form->children())
        if (const auto* f = dynamic_cast<const FillContainer*>(c)) watched = watched || f->follows(container);
    if (!watched) new FillContainer(form, container);
    form->show();
    form->raise();
    form->FormShow();
}

// Called at each showing. The first one sets the form up from the stored string; later ones
// refresh the groups if no run is open. A run under way keeps its card and set-up, and gets its
// drawing pad back if the question needs it.
void TDrillForm::FormShow() {
    CurrentKanaMarks();
    if (FirstShowing) {
        CheckTheFont();
        if (EnsureGroupsLoaded) EnsureGroupsLoaded();
        // The box is filled before the settings are parsed, because its count is handed to the
        // parser, and before they are applied, so that a stored group has an entry to select.
        FillGroupsBox();
        bool defaults = false;
        const DrillSettings s = ParseSettingString(DrillSettingsString, GroupsBox->count(), &defaults);
        ApplySettings(s);
        // When the parser reports that it fell back on defaults, the font is set to its default
        // too, and the string is composed afterwards so that it describes the state now in force.
        if (defaults) {
            KanjiFontDefaultClick();
            ComposeSettingString();
        }
        // The flag drops only after the settings are applied. Until then the GroupsBox handler
        // does not take a change of index for the user's choice and leaves the scope and the group
        // editor alone.
        FirstShowing = false;
    } else if (!Session.running()) {
        // Groups made, renamed or deleted in the group editor meanwhile.
        FillGroupsBox();
        fillUtilityBox();
    }
    // Session keeps copies of these two globals, so they are renewed at each showing; a language
    // changed while the drill was out of sight would not reach it otherwise.
    Session.interfaceLanguage = InterfaceLanguage;
    Session.russianEdition = RussianEdition;
    SwitchLanguage();
    // Without a run the panel is put back to its starting state. During one this is left out, as
    // it would end the run merely because the user looked at another panel.
    if (!Session.running()) ClearAll(false);
    layoutControls();
    // Another panel took the pad back, or an entry pushed it aside, while a
    // drawn answer was open: it comes back with the drill, or the question
    // could not be answered.
    if (Session.running() && Session.S.mode == ModeManualInput && Session.S.direction == 1) {
        const RunNode& n = Session.Run.node();
        // The pad matters just for an open question whose answer is drawn: an answered card
        // (Chosen not negative) or a typed answer needs none.
        if (n.Chosen < 0 && !AnswerIsTyped(Session.Question(n.Nomer))) {
            if (!QuilloLent) StartQuilloForDrill();
            // The panel switch that showed the drill goes on to refresh the
            // entry, which pushes the pad aside again: it comes back after that.
            QTimer::singleShot(0, this, [this] {
                // A delay of 0 runs this once control is back in the event loop. The run may have
                // ended, the card been answered or the drill been hidden by then, so everything is
                // tested anew. Passing this as context drops the call if the form is deleted
                // first.
                if (!Session.running() || !QuilloLent || Session.Run.node().Chosen >= 0 || !isVisible()) return;
                // The pad is fetched the same way as by a click on the arrow. Without the
                // PadVisible hook nothing is done, since there is no telling whether it is away.
                if (PadVisible && !PadVisible()) ArrowLabelClick();
            });
        }
    }
}
