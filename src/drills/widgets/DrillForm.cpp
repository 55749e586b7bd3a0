#include "drills/widgets/DrillForm.h"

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

namespace {

// The flashcard colours of the display settings; a colour never set (a
// frame made before the settings are read) takes its default.
QRgb drillColor(int index) {
    const QRgb c = DisplayFontsAndColors.Colors[size_t(index)];
    return qAlpha(c) ? c : DisplayColorDefault(index);
}

constexpr QRgb HintedOptionColor = 0xFFF0F0F0;

QString colorSheet(QRgb fill) {
    return QStringLiteral("QPushButton { background: %1; border: 1px solid #A0A0A0; border-radius: 3px; padding: 4px; }")
        .arg(QColor::fromRgba(fill).name());
}

// The time a test took, from its seconds: minutes, then the seconds left.
QString TestTimeText(qint64 s) {
    const qint64 m = s / 60, r = s % 60;
    const bool ru = InterfaceLanguage == LangRussian;
    QString time = m >= 1 ? QString::number(m) + (ru ? QStringLiteral(" мин") : QStringLiteral(" min")) : QString();
    if (r <= 0) return time;
    const QString rs = QString::number(r);
    if (m >= 1) return time + QStringLiteral(", ") + rs + (ru ? QStringLiteral(" с") : QStringLiteral(" s"));
    if (ru) return rs + QStringLiteral(" секунд") + RussianCountEndingKa(rs, false);
    return rs + (InterfaceLanguage == LangItalian ? QStringLiteral(" secondi") : QStringLiteral(" seconds"));
}

QString NoGroupsYet() {
    return Tr3(QStringLiteral(" (групп еще нет)"), QStringLiteral("  (no groups yet)"), QStringLiteral("  (nessun gruppo ancora)"));
}

QString ordinalRound(int n) {
    if (InterfaceLanguage == LangRussian) return QString::number(n) + QStringLiteral("-й круг");
    if (InterfaceLanguage == 3) return QString::number(n) + QStringLiteral("° tondo");
    const QString suffix = n == 1 ? QStringLiteral("st") : n == 2 ? QStringLiteral("nd") : n == 3 ? QStringLiteral("rd") : QStringLiteral("th");
    return QString::number(n) + suffix + QStringLiteral(" round");
}

}  // namespace

TDrillForm::TDrillForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("KDr"));
    setAutoFillBackground(true);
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
    for (QComboBox* b : {GuessBox, GroupsBox, UtilityBox, KanaBox}) b->setFocusPolicy(Qt::TabFocus);

    OpenFileButton = new QToolButton(this);
    OpenFileButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(OpenFileButton, &QToolButton::clicked, this, [this] {
        if (Session.running() || !OpenGroupFile || !OpenGroupFile()) return;
        FillGroupsBox();
        fillUtilityBox();
        ClearAll(true);
    });
    SettingsButton = new QToolButton(this);
    SettingsButton->setText(QStringLiteral("⚙"));
    SettingsButton->setPopupMode(QToolButton::InstantPopup);
    SettingsMenu = new QMenu(SettingsButton);
    SettingsButton->setMenu(SettingsMenu);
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
    ShowImmediately = check(false);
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
    QMenu* delay = submenu(DAA, {0, 4, 5, 1, 2, 3, 9}, 2);
    InfiniteAfterWrongAnswer = delay->addAction(QString());
    InfiniteAfterWrongAnswer->setCheckable(true);
    submenu(WIM, {0, 1, 2, 3}, 0);
    QMenu* rl = SettingsMenu->addMenu(QString());
    for (int i = 0; i < 6; ++i) {
        QAction* a = rl->addAction(QString());
        a->setCheckable(true);
        a->setChecked(i > 0);
        RL.push_back(a);
    }
    ShowListOnlyOnRequest = rl->addAction(QString());
    ShowListOnlyOnRequest->setCheckable(true);
    // Fonts and colours of the card.
    FontMenu = SettingsMenu->addMenu(QString());
    KanjiFontMenuItem = FontMenu->addAction(QString(), this, [this] { FontMenuItemClick(0); });
    CursiveFontMenuItem = FontMenu->addAction(QString(), this, [this] { FontMenuItemClick(1); });
    ColorMenu = SettingsMenu->addMenu(QString());
    for (int index : {int(dcFlashcardBackgroundColor) + 1000, int(dcFlashcardEasyKanjiColor), int(dcFlashcardDifficultKanjiColor),
                      int(dcFlashcardBackgroundColor), int(dcFlashcardMeaningColor), int(dcFlashcardOnColor), int(dcFlashcardKunColor),
                      int(dcFlashcardDataBackgroundColor), int(dcFlashcardChoiceOptionColor), int(dcFlashcardHighlightedOptionColor),
                      int(dcFlashcardCorrectAnswerColor), int(dcFlashcardWrongAnswerColor)}) {
        // 1000 + anything: the kanji colour, which the flashcard font carries.
        QAction* a = ColorMenu->addAction(QString());
        a->setData(index);
        connect(a, &QAction::triggered, this, [this, index] { ColorMenuItemClick(index); });
        ColorItems.push_back(a);
    }
    DefaultMenu = SettingsMenu->addMenu(QString());
    KanjiFontDefault = DefaultMenu->addAction(QString(), this, [this] { KanjiFontDefaultClick(); });
    KanjiColorDefault = DefaultMenu->addAction(QString(), this, [this] { KanjiColorDefaultClick(); });
    DataColorDefault = DefaultMenu->addAction(QString(), this, [this] { DataColorDefaultClick(); });
    MChColorDefault = DefaultMenu->addAction(QString(), this, [this] { MChColorDefaultClick(); });
    PickColor = [this](const QColor& now) { return QColorDialog::getColor(now, this); };
    PickFont = [this](int, const QFont& now, bool* ok) { return QFontDialog::getFont(ok, now, this); };
    for (QAction* a : NChO) connect(a, &QAction::triggered, this, [this] { ClearAll(true); });
    for (QAction* a : NAA) connect(a, &QAction::triggered, this, [this] { ClearAll(true); });
    // The delay is read at each answer, so a change holds at once, without a reset.
    for (QAction* a : DAA) connect(a, &QAction::triggered, this, [this, a] { Session.S.delayTag = a->data().toInt(); });
    connect(InfiniteAfterWrongAnswer, &QAction::toggled, this, [this](bool on) { Session.S.infiniteAfterWrong = on; });
    connect(ShowUtilityBox, &QAction::toggled, this, [this] {
        if (Session.running()) drawKanjiSide(Session.Card(Session.Run.node().Nomer), KanjiLabel->text() != QStringLiteral("?"));
    });
    connect(RandomOrder, &QAction::toggled, this, [this](bool on) {
        RandomizeAtEachRound->setEnabled(on);
        if (!m_applying) ClearAll(true);
    });

    NextButton = new QPushButton(this);
    BackButton = new QPushButton(this);
    GoToBeginningButton = new QPushButton(QStringLiteral("|◀"), this);
    GoToEndButton = new QPushButton(QStringLiteral("▶|"), this);
    GoToBeginningButton->setObjectName(QStringLiteral("GoToBeginningButton"));
    GoToEndButton->setObjectName(QStringLiteral("GoToEndButton"));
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
    SecLabel = new QLabel(this);
    TimerEditBox = new QLineEdit(QStringLiteral("3"), this);
    TimerEditBox->setMaxLength(2);
    TimerEditBox->setAlignment(Qt::AlignCenter);
    TimerEditBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), TimerEditBox));
    connect(TimerEditBox, &QLineEdit::textChanged, this, [this](const QString& t) {
        // One or two digits not starting with 0 change the pace at once.
        const int sec = t.toInt();
        if (t.isEmpty() || t.startsWith(QLatin1Char('0')) || sec < 1) return;
        Session.S.slideshowSeconds = std::min(sec, 9);
        if (SlideshowTimer->isActive()) SlideshowTimer->setInterval(1000 * sec);
    });
    NumberLabel = new QLabel(this);
    RoundNumberLabel = new QLabel(this);
    TickCounterLabel = new QLabel(this);
    BatsuCounterLabel = new QLabel(this);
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
    UpperPanel->setStyleSheet(QStringLiteral("QFrame#UpperPanel { background: %1; border: 1px solid #C0C0C0; }")
                                  .arg(QColor::fromRgba(drillColor(dcFlashcardBackgroundColor)).name()));
    LowerPanel = new QFrame(this);
    LowerPanel->setObjectName(QStringLiteral("LowerPanel"));
    LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }")
                                  .arg(QColor::fromRgba(drillColor(dcFlashcardDataBackgroundColor)).name()));
    KanjiLabel = new QLabel(UpperPanel);
    KanjiLabel->installEventFilter(this);
    GradeImage = new QLabel(UpperPanel);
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
        auto* l = new QLabel(DataSide);
        l->setObjectName(name);
        l->setContentsMargins(0, 0, 0, 0);
        l->setMargin(0);
        l->hide();
        return l;
    };
    for (size_t i = 0; i < OnLabel.size(); ++i) OnLabel[i] = dataLabel(QStringLiteral("OnLabel%1").arg(i + 1));
    for (size_t i = 0; i < KunLabel.size(); ++i) KunLabel[i] = dataLabel(QStringLiteral("KunLabel%1").arg(i + 1));
    for (QLabel* l : OnLabel) l->installEventFilter(this);
    for (QLabel* l : KunLabel) l->installEventFilter(this);
    for (size_t i = 0; i < MLabel.size(); ++i) MLabel[i] = dataLabel(QStringLiteral("MLabel%1").arg(i + 1));
    KokujiLabel = dataLabel(QStringLiteral("KokujiLabel"));
    NoKunLabel = dataLabel(QStringLiteral("NoKunLabel"));
    DataSide->hide();
    CaptionLabel = new QLabel(LowerPanel);
    CaptionLabel->setStyleSheet(QStringLiteral("color: #808080;"));
    ManualInputEdit = new QLineEdit(LowerPanel);
    QFont edit = ManualInputEdit->font();
    edit.setPixelSize(18);
    ManualInputEdit->setFont(edit);
    ManualInputButton = new QPushButton(LowerPanel);
    QuilloInfoLabel = new QLabel(LowerPanel);
    QuilloInfoLabel->setObjectName(QStringLiteral("QuilloInfoLabel"));
    QuilloInfoLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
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
        AnswerRect[j]->setProperty("answerPlate", j);
        AnswerRect[j]->installEventFilter(this);  // the hint of what it holds, once answered
        AnswerRect[j]->hide();
    }
    TickGlyph = new QLabel(QStringLiteral("✔"), LowerPanel);
    BatsuGlyph = new QLabel(QStringLiteral("✘"), LowerPanel);
    TickGlyph->setStyleSheet(QStringLiteral("color: #209020; font-size: 22px; font-weight: bold; background: transparent;"));
    BatsuGlyph->setStyleSheet(QStringLiteral("color: #D02020; font-size: 22px; font-weight: bold; background: transparent;"));
    TickGlyph->hide();
    BatsuGlyph->hide();
    // A large arrow towards the pad; a click brings the pad.
    ArrowLabel = new QLabel(QStringLiteral("⮪"), LowerPanel);
    ArrowLabel->setObjectName(QStringLiteral("ArrowLabel"));
    ArrowLabel->setAlignment(Qt::AlignCenter);
    // A face that has the arrow; "<<<" where none has.
    ArrowLabel->setStyleSheet(QStringLiteral("color: darkseagreen; font-size: 48px; background: transparent; font-family: 'DejaVu Sans Mono', 'DejaVu Sans';"));
    if (!QFontMetrics(QFont(QStringLiteral("DejaVu Sans Mono"))).inFont(QChar(0x2BAA))) ArrowLabel->setText(QStringLiteral("<<<"));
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
    for (QWidget* w : std::initializer_list<QWidget*>{ManualInputEdit, ManualInputButton, CorrectWordLabel, CaptionLabel, AttemptLabel})
        w->hide();
    connect(ManualInputButton, &QPushButton::clicked, this, [this] { ManualInputButtonClick(); });
    connect(ManualInputEdit, &QLineEdit::returnPressed, this, [this] {
        if (ManualInputButton->isVisible() && ManualInputButton->isEnabled()) ManualInputButtonClick();
    });
    connect(ManualInputEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        ManualInputButton->setEnabled(!t.isEmpty());
        if (!EnterAutomaticallyWhenCorrect->isChecked() || t.isEmpty() || !Session.running() ||
            Session.Run.node().Chosen >= 0)
            return;
        const AnswerCheckResult r = Session.CheckCurrent(t);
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
    MChActionsButton->setMenu(MChMenu);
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
    MChoiceTimer->setSingleShot(true);
    connect(MChoiceTimer, &QTimer::timeout, this, [this] { MChoiceTimerTimer(); });
    SlideshowTimer = new QTimer(this);
    connect(SlideshowTimer, &QTimer::timeout, this, [this] { NextButtonClick(); });

    connect(NextButton, &QPushButton::clicked, this, [this] { UserNext(); });
    connect(BackButton, &QPushButton::clicked, this, [this] { BackButtonClick(); });
    connect(SkipButton, &QPushButton::clicked, this, [this] { NextButtonClick(3); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(ShowButton, &QPushButton::clicked, this, [this] { ShowButtonClick(); });
    for (QButtonGroup* g : {m_direction, m_mode, m_scope})
        connect(g, &QButtonGroup::idClicked, this, [this, g] {
            if (g == m_scope) fillUtilityBox();
            setupChanged();
        });
    for (QComboBox* b : {GuessBox, UtilityBox, KanaBox})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { setupChanged(); });
    connect(GroupsBox, &QComboBox::currentIndexChanged, this, [this] {
        rememberGroup();
        fillUtilityBox();
        setupChanged();
    });
    connect(TentenCheckBox, &QCheckBox::toggled, this, [this] { setupChanged(); });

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
        return k > 0 && k < int(KanjiArray.size()) ? KanjiArray[size_t(k)].Utility.toInt() : FirstUneditedUtility;
    };
    // Marks and deletions in a group run reach the group editor through the window's hook.
    Session.GroupChanged = [this] {
        if (GroupsChanged) GroupsChanged();
    };
    Session.Rng.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    installEventFilter(this);
    ClearAll(true);
    SwitchLanguage();
}

// ------------------------------------------------------------------ settings

DrillSettings TDrillForm::CurrentSettings() const {
    DrillSettings s;
    s.direction = m_direction->checkedId() == 1 ? 1 : 0;
    s.mode = m_mode->checkedId();
    s.scope = m_scope->checkedId();
    s.group = std::max(0, GroupsBox->currentIndex());
    s.filter = s.scope == ScopeKana ? std::max(0, UtilityBox->currentIndex()) : std::max(0, UtilityBox->currentIndex());
    s.randomOrder = RandomOrder->isChecked();
    s.showUtility = ShowUtilityBox->isChecked();
    s.guess = std::max(0, GuessBox->currentIndex());
    s.withVoiced = TentenCheckBox->isChecked();
    s.kanaFilter = std::max(0, KanaBox->currentIndex());
    s.randomizeEachRound = RandomizeAtEachRound->isEnabled() && RandomizeAtEachRound->isChecked();
    s.showImmediately = ShowImmediately->isChecked();
    for (QAction* a : NChO)
        if (a->isChecked()) s.choices = a->data().toInt();
    for (QAction* a : NAA)
        if (a->isChecked()) s.attempts = a->data().toInt();
    for (QAction* a : DAA)
        if (a->isChecked()) s.delayTag = a->data().toInt();
    for (QAction* a : WIM)
        if (a->isChecked()) s.wordInput = a->data().toInt();
    s.enterWhenCorrect = EnterAutomaticallyWhenCorrect->isChecked();
    s.clearCanvas = ClearCanvas->isChecked();
    s.infiniteAfterWrong = InfiniteAfterWrongAnswer->isChecked();
    for (int i = 0; i < 6; ++i) s.resultFilters[size_t(i)] = RL[size_t(i)]->isChecked();
    s.listOnlyOnRequest = ShowListOnlyOnRequest->isChecked();
    s.fullDefWithReading = FullDefWithReading;
    const int sec = TimerEditBox->text().toInt();
    s.slideshowSeconds = sec >= 1 && sec <= 9 && !TimerEditBox->text().startsWith(QLatin1Char('0')) ? sec : 3;
    return s;
}

void TDrillForm::ApplySettings(const DrillSettings& s) {
    m_applying = true;
    (s.direction == 1 ? DirectionBoxButton1 : DirectionBoxButton0)->setChecked(true);
    m_mode->setExclusive(false);
    for (QAbstractButton* b : m_mode->buttons()) b->setChecked(m_mode->id(b) == s.mode);
    m_mode->setExclusive(true);
    m_scope->setExclusive(false);
    for (QAbstractButton* b : m_scope->buttons()) b->setChecked(m_scope->id(b) == s.scope);
    m_scope->setExclusive(true);
    if (s.group < GroupsBox->count()) GroupsBox->setCurrentIndex(s.group);
    fillUtilityBox();
    if (s.filter < UtilityBox->count()) UtilityBox->setCurrentIndex(s.filter);
    RandomOrder->setChecked(s.randomOrder);
    RandomizeAtEachRound->setEnabled(s.randomOrder);
    RandomizeAtEachRound->setChecked(s.randomizeEachRound);
    ShowUtilityBox->setChecked(s.showUtility);
    GuessBox->setCurrentIndex(s.guess);
    TentenCheckBox->setChecked(s.withVoiced);
    KanaBox->setCurrentIndex(s.kanaFilter);
    ShowImmediately->setChecked(s.showImmediately);
    for (QAction* a : NChO) a->setChecked(a->data().toInt() == s.choices);
    for (QAction* a : NAA) a->setChecked(a->data().toInt() == s.attempts);
    for (QAction* a : DAA) a->setChecked(a->data().toInt() == s.delayTag);
    for (QAction* a : WIM) a->setChecked(a->data().toInt() == s.wordInput);
    EnterAutomaticallyWhenCorrect->setChecked(s.enterWhenCorrect);
    ClearCanvas->setChecked(s.clearCanvas);
    InfiniteAfterWrongAnswer->setChecked(s.infiniteAfterWrong);
    for (int i = 0; i < 6; ++i) RL[size_t(i)]->setChecked(s.resultFilters[size_t(i)]);
    ShowListOnlyOnRequest->setChecked(s.listOnlyOnRequest);
    TimerEditBox->setText(QString::number(s.slideshowSeconds));
    FullDefWithReading = s.fullDefWithReading;
    Session.S = s;
    m_applying = false;
}

QString TDrillForm::ComposeSettingString() {
    DrillSettingsString = drills::ComposeSettingString(CurrentSettings());
    return DrillSettingsString;
}

void TDrillForm::rememberGroup() {
    const int i = GroupsBox->currentIndex();
    m_groupNameShown = Session.Groups && Session.Groups->valid(i) ? Session.Groups->DG[size_t(i)].Name : QString();
}

void TDrillForm::FillGroupsBox() {
    const bool keepApplying = m_applying;
    m_applying = true;
    const int keep = GroupsBox->currentIndex();
    const bool wasAll = keep >= 0 && keep == GroupsBox->count() - 1 && GroupsBox->count() > 2;
    const QString keptName = wasAll ? QString() : m_groupNameShown;
    GroupsBox->clear();
    int byName = -1;
    if (Session.Groups) {
        for (const TDG& g : Session.Groups->DG) {
            if (byName < 0 && !keptName.isEmpty() && g.Name == keptName) byName = GroupsBox->count();
            GroupsBox->addItem(GroupListLine(g));
        }
        if (Session.Groups->DGN() > 1)
            GroupsBox->addItem(Tr3(QStringLiteral("Все группы файла"), QStringLiteral("All groups in the file"), QStringLiteral("Tutti i gruppi")));
    }
    if (GroupsBox->count() == 0) GroupsBox->addItem(NoGroupsYet());
    // The group chosen before stays chosen where it stands now.
    int at = byName >= 0 ? byName : keep;
    if (wasAll && GroupsBox->count() > 2) at = GroupsBox->count() - 1;
    GroupsBox->setCurrentIndex(at >= 0 && at < GroupsBox->count() ? at : (GroupsBox->count() ? 0 : -1));
    rememberGroup();
    m_applying = keepApplying;
}

KanaMarks TDrillForm::CurrentKanaMarks() {
    if (!MarksLoaded && !DataDirectory.isEmpty()) {
        bool damaged = false;
        Session.Marks = ReadKanaMarks(KanaMarksPath(DataDirectory), &damaged);
        MarksLoaded = true;
        if (damaged) {
            // Kept aside before anything is written over it, and said once.
            const QString path = KanaMarksPath(DataDirectory);
            const SmallFileMessage m = KeptAsBadMessage(path, KeepAsBad(path));
            ShowAppMessage(2, 0, m.russian, m.english, m.italian);
        }
    }
    return Session.Marks;
}

namespace {

// Keeps the drill filling its container when the window is resized.
class FillContainer : public QObject {
public:
    FillContainer(TDrillForm* form, QWidget* container) : QObject(form), m_form(form), m_container(container) {
        container->installEventFilter(this);
    }
    bool follows(const QWidget* container) const { return m_container == container; }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_container && e->type() == QEvent::Resize && m_form->parentWidget() == m_container)
            m_form->setGeometry(m_container->rect());
        return false;
    }

private:
    TDrillForm* m_form;
    QPointer<QWidget> m_container;
};

}  // namespace

void ShowDrill(TDrillForm* form, QWidget* container) {
    form->setParent(container);
    form->setGeometry(container->rect());
    bool watched = false;
    for (const QObject* c : form->children())
        if (const auto* f = dynamic_cast<const FillContainer*>(c)) watched = watched || f->follows(container);
    if (!watched) new FillContainer(form, container);
    form->show();
    form->raise();
    form->FormShow();
}

void TDrillForm::FormShow() {
    CurrentKanaMarks();
    if (FirstShowing) {
        CheckTheFont();
        if (EnsureGroupsLoaded) EnsureGroupsLoaded();
        FillGroupsBox();
        bool defaults = false;
        const DrillSettings s = ParseSettingString(DrillSettingsString, GroupsBox->count(), &defaults);
        ApplySettings(s);
        if (defaults) ComposeSettingString();
        FirstShowing = false;
    } else if (!Session.running()) {
        // Groups made, renamed or deleted in the group editor meanwhile.
        FillGroupsBox();
        fillUtilityBox();
    }
    Session.interfaceLanguage = InterfaceLanguage;
    Session.russianEdition = RussianEdition;
    SwitchLanguage();
    if (!Session.running()) ClearAll(false);
    layoutControls();
    // Another panel took the pad back while a drawn answer was open: it comes
    // back with the drill, or the question could not be answered.
    if (Session.running() && Session.S.mode == ModeManualInput && Session.S.direction == 1 && !QuilloLent) {
        const RunNode& n = Session.Run.node();
        if (n.Chosen < 0 && !AnswerIsTyped(Session.Question(n.Nomer))) StartQuilloForDrill();
    }
}

namespace {

QString joyoPlusText(int count) {
    return Tr3(QStringLiteral("Дзёё Плюс (%1)"), QStringLiteral("Joyo Plus (%1)"), QStringLiteral("Joyo Plus (%1)")).arg(count);
}

}  // namespace

void TDrillForm::fillUtilityBox() {
    const bool keepApplying = m_applying;
    m_applying = true;
    const int keep = UtilityBox->currentIndex();
    UtilityBox->clear();
    const int scope = m_scope->checkedId();
    // The counts the search-scope page shows, as the database holds them.
    const search::ScopeCounts counts = TheDataModule ? search::ReadScopeCounts(TheDataModule->FDConnection) : search::ScopeCounts{};
    if (scope == ScopeKana) {
        UtilityBox->addItems({Tr3(QStringLiteral("Хирагана"), QStringLiteral("Hiragana"), QStringLiteral("Hiragana")),
                              Tr3(QStringLiteral("Катакана"), QStringLiteral("Katakana"), QStringLiteral("Katakana")),
                              Tr3(QStringLiteral("Хирагана+катакана"), QStringLiteral("Hiragana+katakana"), QStringLiteral("Hiragana+katakana"))});
        UtilityLabel->setText(Tr3(QStringLiteral("Фильтр:"), QStringLiteral("Difficulty filter"), QStringLiteral("Filtro per difficoltà")));
    } else if (scope == ScopeGroup) {
        Session.S.group = std::max(0, GroupsBox->currentIndex());
        const int g = Session.S.group;
        const bool all = Session.allGroupsChosen();
        const bool hasKanji = all || (Session.Groups && Session.Groups->valid(g) && Session.Groups->GroupContainsWords(g) < Session.Groups->DG[size_t(g)].N());
        const bool hasWords = all || (Session.Groups && Session.Groups->valid(g) && Session.Groups->GroupContainsWords(g) > 0);
        UtilityBox->addItem(all || (hasKanji && hasWords) ? Tr3(QStringLiteral("Все кандзи/слова"), QStringLiteral("All kanji or words"), QStringLiteral("Tutti i kanji/parole"))
                            : hasWords ? Tr3(QStringLiteral("Все слова группы"), QStringLiteral("All words in group"), QStringLiteral("Tutti i parole in gruppo"))
                                       : Tr3(QStringLiteral("Все кандзи группы"), QStringLiteral("All kanji in group"), QStringLiteral("Tutti i kanji in gruppo")));
        UtilityBox->addItems({Tr3(QStringLiteral("Только трудные"), QStringLiteral("Only difficult ones"), QStringLiteral("Solo quelli difficili")),
                              Tr3(QStringLiteral("Только легкие"), QStringLiteral("Only easy ones"), QStringLiteral("Solo quelli facili")),
                              Tr3(QStringLiteral("Кроме трудных"), QStringLiteral("Except difficult ones"), QStringLiteral("Tranne quelli difficili")),
                              Tr3(QStringLiteral("Кроме легких"), QStringLiteral("Except easy ones"), QStringLiteral("Tranne quelli facili")),
                              Tr3(QStringLiteral("Непомеченные"), QStringLiteral("Only unmarked ones"), QStringLiteral("Solo quelli non marcati"))});
        if (hasKanji)
            UtilityBox->addItems({Tr3(QStringLiteral("Школьные (1006)"), QStringLiteral("School list (1006)"), QStringLiteral("Kanji scolastici (1006)")),
                                  Tr3(QStringLiteral("Дзёё (2136)"), QStringLiteral("Joyo list (2136)"), QStringLiteral("Joyo kanji (2136)")),
                                  joyoPlusText(counts.joyoPlus())});
        UtilityLabel->setText(Tr3(QStringLiteral("Фильтр:"), QStringLiteral("Utility/difficulty filter"), QStringLiteral("Filtro per utilità/difficoltà")));
    } else {
        const int edited = counts.editedTotal();
        UtilityBox->addItems({Tr3(QStringLiteral("Все %1 кандзи").arg(edited), QStringLiteral("All %1 kanji").arg(edited), QStringLiteral("Tutti (%1)").arg(edited)),
                              Tr3(QStringLiteral("Кроме вариантов"), QStringLiteral("All except variants"), QStringLiteral("Tutti tranne le varianti")),
                              Tr3(QStringLiteral("Школьные (1006)"), QStringLiteral("School list (1006)"), QStringLiteral("Kanji scolastici (1006)")),
                              Tr3(QStringLiteral("Дзёё (2136)"), QStringLiteral("Joyo list (2136)"), QStringLiteral("Joyo kanji (2136)")),
                              joyoPlusText(counts.joyoPlus()),
                              Tr3(QStringLiteral("Как в поле поиска"), QStringLiteral("As in search scope"), QStringLiteral("Specificato dalla ricerca"))});
        UtilityLabel->setText(Tr3(QStringLiteral("Фильтр:"), QStringLiteral("Utility filter"), QStringLiteral("Filtro per utilità")));
    }
    UtilityBox->setCurrentIndex(keep >= 0 && keep < UtilityBox->count() ? keep : 0);
    const bool kana = scope == ScopeKana;
    KanaBox->setVisible(kana);
    TentenCheckBox->setVisible(kana);
    GroupsBox->setVisible(!kana);
    GuessBox->setVisible(!kana);
    m_applying = keepApplying;
}

void TDrillForm::setupChanged() {
    if (m_applying) return;
    SetDirectionBoxItems();
    WriteLayoutDependentCaptions();
    Session.S = CurrentSettings();
    ClearAll(true);
}

// ------------------------------------------------------------------ captions

void TDrillForm::SwitchLanguage() {
    SetDirectionBoxItems();
    NoFontLabel->setText(Tr3(QStringLiteral("Выбранный шрифт — не японский."), QStringLiteral("Specified font is not Japanese."),
                             QStringLiteral("Il font specificato non è giapponese.")));
    DirectionCaption->setText(Tr3(QStringLiteral("Направление"), QStringLiteral("Direction"), QStringLiteral("Direzione")));
    ScopeCaption->setText(Tr3(QStringLiteral("Диапазон"), QStringLiteral("Scope"), QStringLiteral("Ambito")));
    ModeCaption->setText(Tr3(QStringLiteral("Режим"), QStringLiteral("Mode"), QStringLiteral("Modalità")));
    SecLabel->setText(Tr3(QStringLiteral("сек."), QStringLiteral("sec"), QStringLiteral("sec")));
    TickCounterLabel->setToolTip(Tr3(QStringLiteral("Число правильных ответов"), QStringLiteral("Number of correct answers"),
                                     QStringLiteral("Number of correct answers")));
    BatsuCounterLabel->setToolTip(Tr3(QStringLiteral("Число ошибочных ответов"), QStringLiteral("Number of incorrect answers"),
                                      QStringLiteral("Number of incorrect answers")));
    NumberLabel->setToolTip(Tr3(QStringLiteral("Позиция в списке"), QStringLiteral("Position in the list"), QStringLiteral("Position in the list")));
    if (GroupsBox->count() == 1 && (!Session.Groups || Session.Groups->DGN() == 0)) GroupsBox->setItemText(0, NoGroupsYet());
    RBMultipleChoice->setText(Tr3(QStringLiteral("Угадайка"), QStringLiteral("Multiple choice"), QStringLiteral("Scelta multipla")));
    RBManualInput->setText(Tr3(QStringLiteral("Ручной ввод"), QStringLiteral("Manual input"), QStringLiteral("Inserimento manuale")));
    RBPlainRun->setText(Tr3(QStringLiteral("Простой прогон"), QStringLiteral("Plain run"), QStringLiteral("Scorrimento")));
    RBSlideshow->setText(Tr3(QStringLiteral("Слайд-шоу"), QStringLiteral("Slideshow"), QStringLiteral("Presentazione")));
    SetAllKanjiCaption(false);
    SpecifiedRB->setText(Tr3(QStringLiteral("Заданные в поиске"), QStringLiteral("Specified by search"), QStringLiteral("Specificato dalla ricerca")));
    CustomGroupRB->setText(Tr3(QStringLiteral("Группа:"), QStringLiteral("Custom group:"), QStringLiteral("Gruppo personalizzato:")));
    KanaRB->setText(Tr3(QStringLiteral("Кана"), QStringLiteral("Kana"), QStringLiteral("Kana")));
    TentenCheckBox->setText(TentenCaption(false));
    const int guess = GuessBox->currentIndex();
    m_applying = true;
    GuessBox->clear();
    GuessBox->addItems({Tr3(QStringLiteral("Базовое значение"), QStringLiteral("Basic meaning"), QStringLiteral("Significato base")),
                        Tr3(QStringLiteral("Кунъёми"), QStringLiteral("Kun reading"), QStringLiteral("Lettura Kun")),
                        Tr3(QStringLiteral("Онъёми"), QStringLiteral("On reading"), QStringLiteral("Lettura On")),
                        QStringLiteral("On + Kun"), QStringLiteral("On + Kun + Meaning"),
                        Tr3(QStringLiteral("Скоропись"), QStringLiteral("Cursive calligraphy"), QStringLiteral("Calligrafia corsiva"))});
    GuessBox->setCurrentIndex(std::max(0, guess));
    WriteLayoutDependentCaptions();
    const int kana = KanaBox->currentIndex();
    KanaBox->clear();
    KanaBox->addItems({Tr3(QStringLiteral("Все знаки"), QStringLiteral("All characters"), QStringLiteral("Tutti i caratteri")),
                       Tr3(QStringLiteral("Только трудные"), QStringLiteral("Only difficult ones"), QStringLiteral("Solo quelli difficili")),
                       Tr3(QStringLiteral("Кроме легких"), QStringLiteral("Except easy ones"), QStringLiteral("Tranne quelli facili"))});
    KanaBox->setCurrentIndex(std::max(0, kana));
    m_applying = false;
    fillUtilityBox();
    BackButton->setText(Tr3(QStringLiteral("Назад"), QStringLiteral("Back"), QStringLiteral("Indietro")));
    ManualInputButton->setText(Tr3(QStringLiteral("Ввести"), QStringLiteral("Enter"), QStringLiteral("Inserisci")));
    ShowButton->setText(Tr3(QStringLiteral("Показать"), QStringLiteral("Show"), QStringLiteral("Mostra")));
    HintButton->setText(Tr3(QStringLiteral("Подсказка"), QStringLiteral("Hint"), QStringLiteral("Suggerimento")));
    EraseButton->setText(Tr3(QStringLiteral("Стереть"), QStringLiteral("Erase"), QStringLiteral("Cancella")));
    RemoveHintButton->setText(Tr3(QStringLiteral("Убрать подсказку"), QStringLiteral("Remove hint"), QStringLiteral("Togli il suggerimento")));
    PencilButton->setToolTip(Tr3(QStringLiteral("Операции с элементом списка"), QStringLiteral("Operations with a character or word"),
                                 QStringLiteral("Operazioni su un carattere o una parola")));
    DeletedFromGroupLabel->setText(Tr3(QStringLiteral("Удален"), QStringLiteral("Deleted"), QStringLiteral("Cancellato")));
    ClipLabel->setText(Tr3(QStringLiteral("повтор"), QStringLiteral("again"), QStringLiteral("di nuovo")));
    SkipButton->setText(Tr3(QStringLiteral("Пропуск"), QStringLiteral("Skip"), QStringLiteral("Salta")));
    SkipButton->setToolTip(Tr3(QStringLiteral("Пропустить"), QStringLiteral("Skip"), QStringLiteral("Salta")));
    MChCloseButton->setToolTip(Tr3(QStringLiteral("Спрятать результат"), QStringLiteral("Hide the result"), QStringLiteral("Nascondi il risultato")));
    OpenFileButton->setToolTip(Tr3(QStringLiteral("Открыть файл<br>с другими группами"), QStringLiteral("Open a file with<br>other groups"),
                                   QStringLiteral("Apri un file con<br>altri gruppi")));
    SettingsButton->setToolTip(Tr3(QStringLiteral("Установки дрилла"), QStringLiteral("Flashcard settings"), QStringLiteral("Impostazioni")));
    MChActionsButton->setText(Tr3(QStringLiteral("Действия"), QStringLiteral("Actions"), QStringLiteral("Azioni")));
    MChCorrectAnswersLabel->setText(Tr3(QStringLiteral("Правильных ответов:"), QStringLiteral("Correct answers:"), QStringLiteral("Risposte corrette:")));
    RandomOrder->setText(Tr3(QStringLiteral("Случайный порядок"), QStringLiteral("Random order"), QStringLiteral("Ordine casuale")));
    RandomizeAtEachRound->setText(Tr3(QStringLiteral("Перемешивать на каждом круге"), QStringLiteral("Randomize at each round"), QStringLiteral("Rimescola a ogni giro")));
    ShowUtilityBox->setText(Tr3(QStringLiteral("Показывать употребимость"), QStringLiteral("Show utility index"), QStringLiteral("Mostra utilità")));
    EnterAutomaticallyWhenCorrect->setText(Tr3(QStringLiteral("Корректный ответ вводить моментально"), QStringLiteral("Enter automatically when correct"),
                                               QStringLiteral("Conferma subito la risposta esatta")));
    ClearCanvas->setText(Tr3(QStringLiteral("Очищать холст после ввода"), QStringLiteral("Clear the canvas after input"), QStringLiteral("Pulisci l'area di disegno dopo l'inserimento")));
    ShowImmediately->setText(Tr3(QStringLiteral("Показывать сразу"), QStringLiteral("Show immediately"), QStringLiteral("Mostra immediatamente")));
    static_cast<QMenu*>(NChO[0]->parent())->setTitle(Tr3(QStringLiteral("Число вариантов для выбора"), QStringLiteral("Number of choice options"), QStringLiteral("Numero di opzioni tra cui scegliere")));
    for (QAction* a : NChO) a->setText(QString::number(a->data().toInt()));
    static_cast<QMenu*>(NAA[0]->parent())->setTitle(Tr3(QStringLiteral("Число разрешенных попыток"), QStringLiteral("Number of allowed attempts"), QStringLiteral("Numero di tentativi consentiti")));
    for (QAction* a : NAA)
        a->setText(a->data().toInt() == UnlimitedAttempts ? Tr3(QStringLiteral("Без ограничений"), QStringLiteral("Unlimited"), QStringLiteral("Illimitati"))
                                                          : QString::number(a->data().toInt()));
    static_cast<QMenu*>(DAA[0]->parent())->setTitle(Tr3(QStringLiteral("Задержка после ответа"), QStringLiteral("Delay after answer"), QStringLiteral("Pausa dopo la risposta")));
    const QStringList delays = InterfaceLanguage == LangRussian
        ? QStringList{QStringLiteral("Без задержки"), QStringLiteral("0,2 секунды"), QStringLiteral("0,5 секунды"), QStringLiteral("1 секунда"),
                      QStringLiteral("2 секунды"), QStringLiteral("3 секунды"), QStringLiteral("Долго (до нажатия кнопки «Вперед»)")}
        : InterfaceLanguage == LangItalian
        ? QStringList{QStringLiteral("Senza pausa"), QStringLiteral("0,2 s"), QStringLiteral("0,5 s"), QStringLiteral("1 s"),
                      QStringLiteral("2 s"), QStringLiteral("3 s"), QStringLiteral("Senza limite (fino ad Avanti)")}
        : QStringList{QStringLiteral("Without delay"), QStringLiteral("0.2 sec"), QStringLiteral("0.5 sec"), QStringLiteral("1 sec"),
                      QStringLiteral("2 sec"), QStringLiteral("3 sec"), QStringLiteral("Infinite (until pressing Next)")};
    for (size_t i = 0; i < DAA.size(); ++i) DAA[i]->setText(delays[int(i)]);
    InfiniteAfterWrongAnswer->setText(Tr3(QStringLiteral("Долго после ошибочного ответа"), QStringLiteral("Infinite after a wrong answer"), QStringLiteral("Senza limite dopo una risposta sbagliata")));
    static_cast<QMenu*>(WIM[0]->parent())->setTitle(Tr3(QStringLiteral("Режим ввода слов"), QStringLiteral("Word input mode"), QStringLiteral("Inserimento delle parole")));
    const QStringList wim = InterfaceLanguage == LangRussian
        ? QStringList{QStringLiteral("Quillo (слово по-японски)"), QStringLiteral("Quillo (чтение каной)"), QStringLiteral("Набор в боксе (слово по-японски)"),
                      QStringLiteral("Набор в боксе (чтение или значение)")}
        : InterfaceLanguage == LangItalian
        ? QStringList{QStringLiteral("Quillo (parola in giapponese)"), QStringLiteral("Quillo (lettura in kana)"),
                      QStringLiteral("Tastiera (parola in giapponese)"), QStringLiteral("Tastiera (lettura o significato)")}
        : QStringList{QStringLiteral("Quillo (word in Japanese)"), QStringLiteral("Quillo (reading in kana)"), QStringLiteral("Typing (word in Japanese)"),
                      QStringLiteral("Typing (reading or meaning)")};
    for (size_t i = 0; i < WIM.size(); ++i) WIM[i]->setText(wim[int(i)]);
    static_cast<QMenu*>(RL[0]->parent())->setTitle(Tr3(QStringLiteral("Список результатов"), QStringLiteral("List of results"), QStringLiteral("Elenco dei risultati")));
    const QStringList rl = InterfaceLanguage == LangRussian
        ? QStringList{QStringLiteral("Правильные ответы"), QStringLiteral("Ошибочные ответы"), QStringLiteral("Неудачные попытки"), QStringLiteral("Подсказки"),
                      QStringLiteral("Пропуски"), QStringLiteral("Помеченные для повторного прогона")}
        : InterfaceLanguage == LangItalian
        ? QStringList{QStringLiteral("Risposte corrette"), QStringLiteral("Risposte sbagliate"), QStringLiteral("Tentativi falliti"),
                      QStringLiteral("Suggerimenti"), QStringLiteral("Saltati"), QStringLiteral("Segnati per un nuovo giro")}
        : QStringList{QStringLiteral("Correct answers"), QStringLiteral("Wrong answers"), QStringLiteral("Failed attempts"), QStringLiteral("Hints"),
                      QStringLiteral("Skipped"), QStringLiteral("Marked for repeated runs")};
    for (size_t i = 0; i < RL.size(); ++i) RL[i]->setText(rl[int(i)]);
    ShowListOnlyOnRequest->setText(Tr3(QStringLiteral("Выводить список только по требованию"), QStringLiteral("Show the list only on request"), QStringLiteral("Mostra l'elenco solo su richiesta")));
    FontMenu->setTitle(Tr3(QStringLiteral("Шрифт"), QStringLiteral("Font"), QStringLiteral("Font")));
    KanjiFontMenuItem->setText(Tr3(QStringLiteral("Кандзи и кана"), QStringLiteral("Kanji && kana"), QStringLiteral("Kanji && kana")));
    CursiveFontMenuItem->setText(Tr3(QStringLiteral("Скоропись"), QStringLiteral("Cursive calligraphy"), QStringLiteral("Calligrafia corsiva")));
    ColorMenu->setTitle(Tr3(QStringLiteral("Цвет"), QStringLiteral("Color"), QStringLiteral("Colore")));
    const QStringList colorTexts = InterfaceLanguage == LangRussian
        ? QStringList{QStringLiteral("Цвет иероглифа"), QStringLiteral("Цвет легкого иероглифа"), QStringLiteral("Цвет трудного иероглифа"),
                      QStringLiteral("Цвет фона иероглифа"), QStringLiteral("Цвет базового значения"), QStringLiteral("Цвет онного чтения"),
                      QStringLiteral("Цвет кунного чтения"), QStringLiteral("Цвет фона данных"), QStringLiteral("Цвет варианта для выбора"),
                      QStringLiteral("Цвет подсвеченного варианта"), QStringLiteral("Цвет правильного ответа"), QStringLiteral("Цвет ошибочного ответа")}
        : InterfaceLanguage == 3
        ? QStringList{QStringLiteral("Colore dei Kanji"), QStringLiteral("Colore per kanji facili"), QStringLiteral("Colore per kanji difficili"),
                      QStringLiteral("Colore dello sfondo dei kanji"), QStringLiteral("Colore del significato base"), QStringLiteral("Colore della lettura On"),
                      QStringLiteral("Colore della lettura Kun"), QStringLiteral("Colore dello sfondo per i dati"), QStringLiteral("Colore delle opzioni"),
                      QStringLiteral("Colore dell'opzione evidenziata"), QStringLiteral("Colore della risposta giusta"),
                      QStringLiteral("Colore della risposta sbagliata")}
        : QStringList{QStringLiteral("Kanji color"), QStringLiteral("Easy kanji color"), QStringLiteral("Difficult kanji color"),
                      QStringLiteral("Kanji background color"), QStringLiteral("Basic meaning color"), QStringLiteral("On reading color"),
                      QStringLiteral("Kun reading color"), QStringLiteral("Data background color"), QStringLiteral("Choice option color"),
                      QStringLiteral("Highlighted choice option color"), QStringLiteral("Correct answer color"), QStringLiteral("Wrong answer color")};
    for (size_t i = 0; i < ColorItems.size(); ++i) ColorItems[i]->setText(colorTexts[int(i)]);
    DefaultMenu->setTitle(Tr3(QStringLiteral("Установки по умолчанию"), QStringLiteral("Default"), QStringLiteral("Predefinite")));
    KanjiFontDefault->setText(Tr3(QStringLiteral("Шрифт иероглифов"), QStringLiteral("Kanji font"), QStringLiteral("Font dei Kanji")));
    KanjiColorDefault->setText(Tr3(QStringLiteral("Цвета иероглифов"), QStringLiteral("Kanji colors"), QStringLiteral("Colore dei Kanji")));
    DataColorDefault->setText(Tr3(QStringLiteral("Цвета данных"), QStringLiteral("Data colors"), QStringLiteral("Colore dei dati")));
    MChColorDefault->setText(Tr3(QStringLiteral("Цвета панелей угадайки"), QStringLiteral("Multiple choice plate colors"), QStringLiteral("Colori dei riquadri della scelta multipla")));
    NextButton->setText(NextTag == 0 ? Tr3(QStringLiteral("Старт"), QStringLiteral("Start"), QStringLiteral("Inizio"))
                        : NextTag == 1 ? Tr3(QStringLiteral("Вперед"), QStringLiteral("Next"), QStringLiteral("Prossimo"))
                                       : Tr3(QStringLiteral("Возобновить"), QStringLiteral("Continue"), QStringLiteral("Continue")));
    ChangeClearButton(ClearTag);
}

void TDrillForm::SetAllKanjiCaption(bool shortForm) {
    // In the kana scope the first choice reads as the kanji, not all of them.
    const bool kana = m_scope->checkedId() == ScopeKana;
    if (InterfaceLanguage == LangRussian)
        AllKanjiRB->setText(kana ? (shortForm ? QStringLiteral("Кандзи") : QStringLiteral("Иероглифы"))
                                 : (shortForm ? QStringLiteral("Все кандзи") : QStringLiteral("Все иероглифы")));
    else
        AllKanjiRB->setText(kana ? QStringLiteral("Kanji") : Tr3(QString(), QStringLiteral("All kanji"), QStringLiteral("Tutti i kanji")));
}

void TDrillForm::ChangeClearButton(int t) {
    ClearTag = t;
    ClearButton->setText(t == 1 ? Tr3(QStringLiteral("Стоп"), QStringLiteral("Stop"), QStringLiteral("Arresto"))
                                : Tr3(QStringLiteral("Очистить"), QStringLiteral("Clear"), QStringLiteral("Pulisci")));
    // Skip serves only a test under way.
    if (t != 1) SkipButton->setEnabled(false);
}

bool TDrillForm::LayoutForWords() const {
    if (m_scope->checkedId() != ScopeGroup || !Session.Groups || GroupsBox->currentIndex() < 0) return false;
    const int g = GroupsBox->currentIndex();
    if (Session.Groups->DGN() > 1 && g == Session.Groups->DGN()) {
        for (int i = 0; i < Session.Groups->DGN(); ++i)
            if (Session.Groups->GroupContainsWords(i) > 0) return true;
        return false;
    }
    return Session.Groups->valid(g) && Session.Groups->GroupContainsWords(g) > 0;
}

void TDrillForm::SetDirectionBoxItems() {
    if (m_scope->checkedId() == ScopeKana) {
        DirectionBoxButton0->setText(Tr3(QStringLiteral("Кана → Транскрипция"), QStringLiteral("Kana → Transcription"), QStringLiteral("Kana → Trascrizione")));
        DirectionBoxButton1->setText(Tr3(QStringLiteral("Транскрипция → Кана"), QStringLiteral("Transcription → Kana"), QStringLiteral("Trascrizione → Kana")));
    } else if (LayoutForWords()) {
        DirectionBoxButton0->setText(Tr3(QStringLiteral("Слова → Данные"), QStringLiteral("Words → Data"), QStringLiteral("Parole → Dati")));
        DirectionBoxButton1->setText(Tr3(QStringLiteral("Данные → Слова"), QStringLiteral("Data → Words"), QStringLiteral("Dati → Parole")));
    } else {
        DirectionBoxButton0->setText(Tr3(QStringLiteral("Кандзи → Данные"), QStringLiteral("Kanji → Data"), QStringLiteral("Kanji → Dati")));
        DirectionBoxButton1->setText(Tr3(QStringLiteral("Данные → Кандзи"), QStringLiteral("Data → Kanji"), QStringLiteral("Dati → Kanji")));
    }
}

void TDrillForm::WriteLayoutDependentCaptions() {
    const bool keepApplying = m_applying;
    m_applying = true;
    const bool words = LayoutForWords();
    const int direction = m_direction->checkedId() == 1 ? 1 : 0;
    const int mode = m_mode->checkedId();
    const bool test = mode == ModeMultipleChoice || mode == ModeManualInput;
    const QString sep = direction == 0 && mode == ModeManualInput ? QStringLiteral(" / ") : QStringLiteral(" + ");
    GuessCaption->setText(direction == 0 && test ? Tr3(QStringLiteral("Данные к проверке"), QStringLiteral("Data to guess"), QStringLiteral("Dati da indovinare"))
                                                 : Tr3(QStringLiteral("Данные к показу"), QStringLiteral("Data to show"), QStringLiteral("Dati da mostrare")));
    QStringList texts;
    if (words)
        texts = {Tr3(QStringLiteral("Краткое значение"), QStringLiteral("Short meaning"), QStringLiteral("Significato breve")),
                 Tr3(QStringLiteral("Чтение"), QStringLiteral("Reading"), QStringLiteral("Lettura")),
                 Tr3(QStringLiteral("Чтение") + sep + QStringLiteral("значение"), QStringLiteral("Reading") + sep + QStringLiteral("meaning"),
                     QStringLiteral("Lettura") + sep + QStringLiteral("significato")),
                 GuessBox->itemText(3),
                 Tr3(QStringLiteral("Полное толкование"), QStringLiteral("Full definition"), QStringLiteral("Definizione completa")),
                 GuessBox->itemText(5)};
    else
        texts = {Tr3(QStringLiteral("Базовое значение"), QStringLiteral("Basic meaning"), QStringLiteral("Significato base")),
                 Tr3(QStringLiteral("Кунъёми"), QStringLiteral("Kun reading"), QStringLiteral("Lettura Kun")),
                 Tr3(QStringLiteral("Онъёми"), QStringLiteral("On reading"), QStringLiteral("Lettura On")),
                 Tr3(QStringLiteral("Он"), QStringLiteral("On"), QStringLiteral("On")) + sep + Tr3(QStringLiteral("Кун"), QStringLiteral("Kun"), QStringLiteral("Kun")),
                 Tr3(QStringLiteral("Он"), QStringLiteral("On"), QStringLiteral("On")) + sep + Tr3(QStringLiteral("Кун"), QStringLiteral("Kun"), QStringLiteral("Kun")) + sep +
                     Tr3(QStringLiteral("Значение"), QStringLiteral("Meaning"), QStringLiteral("Significato")),
                 Tr3(QStringLiteral("Скоропись"), QStringLiteral("Cursive calligraphy"), QStringLiteral("Calligrafia corsiva"))};
    for (int i = 0; i < GuessBox->count() && i < int(texts.size()); ++i) GuessBox->setItemText(i, texts[i]);
    auto* view = qobject_cast<QListView*>(GuessBox->view());
    auto* model = qobject_cast<QStandardItemModel*>(GuessBox->model());
    // Words have no On readings and no cursive form; a test cannot ask for a full definition.
    const bool fullDefOff = words && direction == 0 && test;
    for (int i = 0; i < GuessBox->count(); ++i) {
        const bool hidden = words && (i == 3 || i == 5);
        if (view) view->setRowHidden(i, hidden);
        if (model && model->item(i)) model->item(i)->setEnabled(!hidden && !(fullDefOff && i == 4));
    }
    int at = GuessBox->currentIndex();
    if (words && (at == 3 || at == 5)) at = 0;
    if (fullDefOff && at == 4) at = 2;
    GuessBox->setCurrentIndex(at);
    m_applying = keepApplying;
    if (!m_applying) Session.S.guess = GuessBox->currentIndex();
}

void TDrillForm::InterfaceLanguageChanged() {
    Session.interfaceLanguage = InterfaceLanguage;
    // The boxes are filled again in the new language, and a refill of the
    // set-up boxes resets the drill: a run under way ends here by design.
    if (!FirstShowing && Session.running()) ClearAll(true);
    SwitchLanguage();
}

void TDrillForm::message(const QString& text) {
    const QPoint p = NextButton->mapToGlobal(QPoint(NextButton->width() / 2, NextButton->height() + 50));
    ShowAppMessageAt(0, 0, text, text, text, p.x(), p.y());
}

// ------------------------------------------------------------------ the card

namespace {

bool readingsInKana() { return CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana(); }

// A kanji's kun readings as the card writes them, from the prepared list,
// else from the coded column, in the chosen transcription or kana; at most
// `limit`. empty: the kanji has none.
QStringList renderedKuns(const DrillSession::KanjiFacts& f, bool russianEdition, int limit, bool* empty) {
    const QString kunText = f.kunText.isEmpty() ? f.kunyomi : f.kunText;
    const bool cyr = russianEdition && CurrentTranscriptionSettings.B_cyrillic();
    QStringList out;
    for (const QString& k : FetchKunyomi(kunText, cyr, empty)) {
        if (out.size() >= limit) break;
        out << (readingsInKana() ? ReadingToKanaText(k, CurrentTranscriptionSettings.B_katakana())
                                 : ApplyLongVowelMarks(TranscribeReading(k, 0)));
    }
    if (out.isEmpty()) *empty = true;
    return out;
}

QFont displayFont(int index, int pixelSize, bool regular) {
    QFont f = EntryHeaderFont(index).Font;
    if (regular) {
        f.setBold(false);
        f.setItalic(false);
    }
    f.setPixelSize(std::max(6, pixelSize));
    // The answer marks and dashes come from a plain face: the system's own
    // fallback may pick a brush face whose symbols are blank.
    QStringList families = f.families();
    if (families.isEmpty()) families << f.family();
    if (!families.contains(QStringLiteral("DejaVu Sans"))) families << QStringLiteral("DejaVu Sans");
    f.setFamilies(families);
    return f;
}

}  // namespace

QString TDrillForm::DataText(int item, bool asAnswer) const {
    const CardData c = Session.Card(item);
    if (c.kind == 2) return c.reading;
    if (c.kind == 1) {
        bool italic = false;
        const QString meaning = RefinedText(c.meaning, italic);
        switch (Session.S.guess) {
        case GuessMeaning: return meaning;
        case GuessKun: return c.reading;
        default: return c.reading + QLatin1Char('\n') + meaning;
        }
    }
    if (Session.S.guess == GuessMeaning) return c.meaning;
    if (Session.S.guess == GuessCursive) return c.glyph;  // the glyph in the calligraphy face
    // The readings as the card writes them, in the chosen transcription (or
    // kana), never in the stored notation; a choice lists up to five kun
    // readings.
    const DrillSession::KanjiFacts f = Session.Kanji ? Session.Kanji(c.kanji) : DrillSession::KanjiFacts{};
    bool noKun = false;
    const QStringList kuns = renderedKuns(f, RussianEdition, 5, &noKun);
    const QString kun = noKun ? (asAnswer ? Session.Question(item).noKunMessage : QStringLiteral("---")) : kuns.join(QStringLiteral(", "));
    const CardRows r = cardRows(item);
    const QString on = r.on.isEmpty() ? (r.kokuji ? r.kokujiMark : QStringLiteral("—")) : r.on.join(QString());
    switch (Session.S.guess) {
    case GuessKun: return kun;
    case GuessOn: return on;
    case GuessOnKun: return on + QLatin1Char('\n') + kun;
    case GuessAll: return on + QLatin1Char('\n') + kun + QLatin1Char('\n') + c.meaning;
    default: return c.glyph;  // cursive: the glyph in the calligraphy face
    }
}

QString TDrillForm::PlateText(int option) const {
    if (option == FillerFewKanji)
        return Tr3(QStringLiteral("(в группе только %1 кандзи)"), QStringLiteral("(just %1 kanji in the group)"), QStringLiteral("(solo %1 kanji nel gruppo)"))
            .arg(Session.Run.Setup.kanjiInGroup);
    if (option == FillerFewWords) {
        const int wrd = Session.Run.Setup.wordsInGroup;
        // The noun follows the count: "1 word", "2 слова", "5 слов".
        return Tr3(QStringLiteral("(в группе только %1 слов%2)").arg(wrd).arg(RussianCountEndingA(QString::number(wrd), false)),
                   wrd == 1 ? QStringLiteral("(just 1 word in the group)") : QStringLiteral("(just %1 words in the group)").arg(wrd),
                   wrd == 1 ? QStringLiteral("(solo 1 parola nel gruppo)") : QStringLiteral("(solo %1 parole nel gruppo)").arg(wrd));
    }
    if (option >= FillerLowDiversity || option == -1)
        return Tr3(QStringLiteral("(не хватает разнообразия данных)"), QStringLiteral("(little diversity in data)"), QStringLiteral("(dati poco vari)"));
    if (Session.S.direction == 1 || Session.S.guess == GuessCursive) return Session.Card(option).glyph;
    return DataText(option);
}

void TDrillForm::showNumber() {
    NumberLabel->setText(QStringLiteral("%1%2%3")
                             .arg(Session.Run.CurrentNumber)
                             .arg(Tr3(QStringLiteral(" из "), QStringLiteral(" of "), QStringLiteral(" di ")))
                             .arg(Session.Run.TotalNumber()));
    NumberLabel->show();
    RoundNumberLabel->setText(ordinalRound(Session.Run.RoundNumber));
    RoundNumberLabel->setVisible(Session.Run.RoundNumber > 1 || !Session.Run.isTest());
}

void TDrillForm::updateCounters() {
    const DrillRun& r = Session.Run;
    TickCounterLabel->setText(r.CorrectlyChosenCounter ? QStringLiteral("✔ %1").arg(r.CorrectlyChosenCounter) : QString());
    BatsuCounterLabel->setText(r.WrongCount() > 0 && r.isTest() ? QStringLiteral("✘ %1").arg(r.WrongCount()) : QString());
}

void TDrillForm::showCard() {
    if (!Session.running()) return;
    WrongAttemptIndication = false;
    const RunNode& n = Session.Run.node();
    const CardData c = Session.Card(n.Nomer);
    const bool kanjiSide = Session.S.direction == 0;
    const bool test = Session.Run.isTest();
    const bool answered = n.Chosen >= 0;
    m_shown = !test && ShowImmediately->isChecked();
    ShowingPosition = Session.S.guess;
    FirstPressing = true;
    drawKanjiSide(c, kanjiSide || answered || m_shown);
    m_dataShown = !kanjiSide || m_shown;
    showData();
    for (QPushButton* p : Plates) p->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{AnswerRect[0], AnswerRect[1], TickGlyph, BatsuGlyph, EraseButton, ArrowLabel})
        w->hide();
    ManualInputEdit->hide();
    ManualInputButton->hide();
    CorrectWordLabel->hide();
    CaptionLabel->hide();
    if (Session.S.mode == ModeMultipleChoice) showPlates();
    else if (Session.S.mode == ModeManualInput) showManualInput();
    ShowButton->setVisible(!test);
    ShowButton->setEnabled(!m_shown || (kanjiSide && c.kind != 2));
    if (m_shown && kanjiSide) FirstPressing = false;
    HintButton->setVisible(test);
    HintButton->setEnabled(test && n.Chosen < 0 && (Session.S.mode != ModeMultipleChoice || Session.Run.WrongPlatesInPlay() > 0));
    PencilButton->show();
    DeletedFromGroupLabel->setVisible(n.Dropped == 2);
    ClipLabel->setVisible(n.ShowAgain);
    SkipButton->setEnabled(test && n.Chosen < 0);
    BackButton->setEnabled(Session.Run.CurrentNumber > 1 || Session.Run.RoundNumber > 1);
    const int left = Session.Run.AttemptsLeft();
    AttemptLabel->setVisible(test && n.Chosen < 0 && n.Attempts > 0 && left > 0);
    AttemptLabel->setText(InterfaceLanguage == LangRussian ? QStringLiteral("Еще попыток: %1").arg(left)
                                                           : QStringLiteral("%1 more trial%2").arg(left).arg(left > 1 ? QStringLiteral("s") : QString()));
    if (NextTag == 1 && test && ResultsShownAt == n.Nomer && Session.Run.ChosenCounter > Session.Run.SkipCounter) {
        NextTag = 2;
        SwitchLanguage();
    }
    // In a test an open question is left only by an answer or Skip, so a
    // click meant for the question before cannot pass this one by.
    NextButton->setEnabled(!test || NextTag != 1 || answered);
    showNumber();
    updateCounters();
    CheckGlyphsOnNextButton();
    // A step by hand is followed by a whole interval.
    if (SlideshowTimer->isActive()) SlideshowTimer->start();
    layoutControls();
}

void TDrillForm::MoveLabelsBetweenPanels() {
    // Data -> Kanji during a run: the data on top, the kanji side below
    // (cursive calligraphy keeps the kanji on top).
    const bool swap = Session.running() && Session.S.direction == 1 && Session.S.guess != GuessCursive;
    QWidget* dataPanel = swap ? UpperPanel : LowerPanel;
    QWidget* kanjiPanel = swap ? LowerPanel : UpperPanel;
    if (DataLabel->parentWidget() != dataPanel) {
        const bool shown = !DataLabel->isHidden();
        DataLabel->setParent(dataPanel);
        DataLabel->setVisible(shown);
    }
    if (DataSide->parentWidget() != dataPanel) {
        const bool shown = !DataSide->isHidden();
        DataSide->setParent(dataPanel);
        DataSide->lower();
        DataSide->setVisible(shown);
    }
    if (KanjiLabel->parentWidget() != kanjiPanel) {
        KanjiLabel->setParent(kanjiPanel);
        KanjiLabel->lower();
    }
    // The kanji side answers in tests of Data -> Kanji: plates or the pad show it.
    KanjiLabel->setVisible(!Session.running() || Session.S.direction == 0 || !Session.Run.isTest() || !swap);
    if (swap && Session.Run.isTest()) KanjiLabel->hide();
}

std::vector<QRect> KanjiPlateRects(int n, bool word, int W, int H) {
    std::vector<QRect> r(size_t(std::max(0, n)));
    if (n <= 0) return r;
    auto at = [&r](int i) -> QRect& { return r[size_t(i)]; };
    if (word || n < 4) {
        // One column; the last plate takes what is left.
        const int q = H / n;
        for (int i = 0; i < n; ++i) {
            const int t = i == 0 ? 1 : at(i - 1).y() + q;
            at(i) = QRect(1, t, W - 2, i == n - 1 ? H - 1 - t : q);
        }
        return r;
    }
    if (n <= 6) {
        // Two columns; with five the last plate spans its row.
        const int rows = (n + 1) / 2;
        const int q = H / rows;
        const int last = n == 5 ? 6 : n;
        for (int i = 0; i < n; ++i) {
            const int t = i == 0 ? 1 : i % 2 ? at(i - 1).y() : at(i - 2).y() + q;
            const int h = i + 2 < last ? q : H - 1 - (i >= 2 ? at(i - 2).bottom() + 1 : t);
            if (i % 2 == 0) at(i) = QRect(1, t, n == 5 && i == 4 ? W - 2 : (W - 2) / 2, h);
            else at(i) = QRect(at(i - 1).right() + 1, t, W - 2 - at(i - 1).width(), h);
        }
        return r;
    }
    // Three rows of thirds and halves: 7 = 3+2+2, 8 = 3+3+2, 9 = 3+3+3.
    const std::vector<int> rowSizes = n == 7 ? std::vector<int>{3, 2, 2} : n == 8 ? std::vector<int>{3, 3, 2} : std::vector<int>{3, 3, 3};
    const int q = H / 3;
    int i = 0;
    for (int row = 0; row < 3; ++row) {
        const int k = rowSizes[size_t(row)];
        const int t = row == 0 ? 1 : row == 1 ? 1 + q : at(3).y() + q;
        const int h = row < 2 ? q : H - 1 - (at(3).bottom() + 1);
        int x = 1;
        for (int c = 0; c < k; ++c, ++i) {
            const int w = c + 1 < k ? (W - 2) / k : W - 2 - (x - 1);
            at(i) = QRect(x, t, w, h);
            x += w;
        }
    }
    return r;
}

void TDrillForm::fitPlateText(QPushButton* plate) {
    // A long option shrinks until it fits its plate, down to a readable floor.
    QFont f = plate->font();
    // Always from the whole text: a second fitting must not see the cut one.
    if (plate->property("fullText").isValid()) plate->setText(plate->property("fullText").toString());
    else plate->setProperty("fullText", plate->text());
    const int wanted = plate->property("fontSize").isValid() ? plate->property("fontSize").toInt() : f.pixelSize();
    if (!plate->property("fontSize").isValid()) plate->setProperty("fontSize", wanted);
    int size = std::max(1, wanted);
    const int room = plate->width() - 12;
    for (f.setPixelSize(size); size > 8 && QFontMetrics(f).horizontalAdvance(plate->text()) > room; f.setPixelSize(--size)) {
    }
    plate->setFont(f);
    // Past the floor the text is cut, and the whole of it is the plate's hint.
    const QFontMetrics m(f);
    if (m.horizontalAdvance(plate->text()) > room) {
        plate->setToolTip(plate->text());
        plate->setText(m.elidedText(plate->text(), Qt::ElideRight, room));
    } else {
        plate->setToolTip(QString());
    }
}

void TDrillForm::StopSlideshow() {
    if (!SlideshowTimer->isActive()) return;
    SlideshowTimer->stop();
    NextTag = 2;  // "Continue"
    ClearTag = 0;
    NextButton->setEnabled(true);
    SwitchLanguage();
}

void TDrillForm::hideEvent(QHideEvent* e) {
    // Another panel took the drill's place: a slideshow waits for Continue.
    if (!e->spontaneous()) StopSlideshow();
    QFrame::hideEvent(e);
}

void TDrillForm::CheckGlyphsOnNextButton() {
    if (!Session.running()) {
        GoToBeginningButton->setEnabled(false);
        GoToEndButton->setEnabled(false);
        return;
    }
    const DrillRun& run = Session.Run;
    const RunNode& n = run.node();
    if (run.isTest())
        GoToEndButton->setEnabled(n.Chosen != Unanswered && n.Nomer != ResultsShownAt);
    else
        GoToEndButton->setEnabled(run.CurrentNumber < run.TotalNumber());
    GoToBeginningButton->setEnabled(run.Current != 0);
    GoToBeginningButton->setToolTip(InterfaceLanguage == LangRussian ? QStringLiteral("К началу списка") : QStringLiteral("To the beginning<br>of the list"));
    const bool open = run.isTest() && run.ChosenCounter > run.SkipCounter && ResultsShownAt < 0;
    GoToEndButton->setToolTip(open ? (InterfaceLanguage == LangRussian ? QStringLiteral("К неотвеченному вопросу") : QStringLiteral("To the unanswered question"))
                                   : (InterfaceLanguage == LangRussian ? QStringLiteral("К концу списка") : QStringLiteral("To the end<br>of the list")));
}

void TDrillForm::newQuestion() {
    HintRevealed = 0;
    HintAnswer.clear();
    WordHead.clear();
    RemoveHintButton->hide();
    ShowQuilloButton->hide();
}

int TDrillForm::kanjiPixelSize(const CardData& c) const {
    // A kanji fills the panel; a word is set smaller by its length.
    const int room = std::max(20, std::min(UpperPanel->height(), UpperPanel->width()) - 10);
    const int size = FlashcardKanjiFont.Font.Size > 0 ? std::min(room, int(FlashcardKanjiFont.Font.Size)) : room;
    const int len = int(c.glyph.size());
    const int d = c.kind != 1 ? 1 : len <= 4 ? 4 : len == 5 ? 5 : len <= 7 ? 7 : 8;
    const int px = c.kind == 1 ? qRound(room / double(d) * 0.9) : qRound(size * 0.8);
    // Below the data (Data -> Kanji) the kanji stands in the lower panel,
    // which a short frame leaves lower than the upper one: it must not be cut.
    const int holder = KanjiLabel->parentWidget() == LowerPanel ? LowerPanel->height() : UpperPanel->height();
    return std::max(8, std::min(px, qRound(std::max(10, holder - 10) * 0.8)));
}

void TDrillForm::drawKanjiSide(const CardData& c, bool reveal) {
    const QColor colour = QColor::fromRgba(c.difficult ? drillColor(dcFlashcardDifficultKanjiColor)
                                           : c.easy    ? drillColor(dcFlashcardEasyKanjiColor)
                                                       : kanjiColour());
    KanjiLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    QFont big(kanjiFamily());
    big.setBold(FlashcardKanjiFont.Font.Bold);
    big.setItalic(FlashcardKanjiFont.Font.Italic);
    big.setPixelSize(kanjiPixelSize(c));
    KanjiLabel->setFont(big);
    KanjiLabel->setText(reveal ? c.glyph : QStringLiteral("?"));
    // A face that cannot draw kanji: the character comes from the glyph pictures.
    const bool picture = KanjiFontIsAbsent && reveal && c.kind != 1;
    if (picture) KanjiLabel->setPixmap(GlyphPicture(c, colour.rgba()));
    NoFontLabel->setVisible(picture && !HideNoFontLabel);
    if (NoFontLabel->isVisible()) {
        NoFontLabel->adjustSize();
        NoFontLabel->move((UpperPanel->width() - NoFontLabel->width()) / 2, 6);
        NoFontLabel->raise();
    }
    // The utility group of a kanji when "Show utility index" is on, drawn as
    // the entry draws it; small buttons with answers to give leave room only
    // for the bare grade. It stands while the kanji is still hidden (Data ->
    // Kanji): how common the kanji is helps to recall it.
    const bool grade = ShowUtilityBox->isChecked() && c.kind == 0 && c.kanji > 0 && Session.Utility;
    if (grade) {
        const bool bare = RadicalButtonSize == 16 && (Session.S.mode == ModeMultipleChoice || Session.S.mode == ModeManualInput);
        ShowGradePicture(GradeImage, Session.Utility(c.kanji), bare);
        GradeImage->raise();
    }
    GradeImage->setVisible(grade);
    // The easy or difficult mark of the item.
    DEGlyph->setVisible(c.difficult || c.easy);
    DEGlyph->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;")
                               .arg(QColor::fromRgba(c.difficult ? drillColor(dcFlashcardDifficultKanjiColor) : drillColor(dcFlashcardEasyKanjiColor)).name()));
}

TDrillForm::CardRows TDrillForm::cardRows(int item) const {
    CardRows r;
    const CardData c = Session.Card(item);
    if (c.kind == 1) {
        const DrillItem* it = item >= 0 && item < int(Session.Items.size()) ? &Session.Items[size_t(item)] : nullptr;
        const QString reading = it ? ShortReadingText(it->TT, it->TH) : c.reading;
        if (!reading.isEmpty())
            r.kun << (readingsInKana() ? ReadingToKanaText(reading, CurrentTranscriptionSettings.B_katakana())
                                       : ApplyLongVowelMarks(TranscribeReading(reading, 0)));
        r.emptyKun = r.kun.isEmpty();
        // A long meaning goes on two lines, cut at a blank near its middle.
        const QString m = RefinedText(c.meaning, r.meaningItalic).trimmed();
        const int mid = m.size() >= 29 ? FindMiddleBlank(m, 5) : 0;  // 1-based
        if (mid > 0) r.meanings << CapitalizeFirstLetter(m.left(mid - 1).trimmed()) << m.mid(mid).trimmed();
        else if (!m.isEmpty()) r.meanings << CapitalizeFirstLetter(m);
        return r;
    }
    if (c.kind != 0) return r;
    const DrillSession::KanjiFacts f = Session.Kanji ? Session.Kanji(c.kanji) : DrillSession::KanjiFacts{};
    // The meanings as the entry writes them into the card's meaning labels.
    int L = 1;
    for (const DrawnText& t : ShowNickOf(f.nick, nullptr, L, 0)) r.meanings << t.Text.trimmed();
    while (r.meanings.size() > 5) r.meanings.removeLast();
    // The On readings as the entry draws them: one piece per reading or separator.
    QString on = f.onyomi;
    r.kokuji = on.startsWith(QLatin1Char('-'));
    if (r.kokuji) {
        on.remove(0, 1);
        r.kokujiMark = readingsInKana() ? QStringLiteral("国字") : TranscribeReading(QStringLiteral("<Kokuji>"), 0);
    }
    if (!on.isEmpty()) {
        int x = 2;
        QString piece;
        for (const DrawnText& t : ShowOn(on, nullptr, x, 0, 1)) {
            const QString s = t.Text;
            if (s == QLatin1String(",") || s == QLatin1String(";") || s == QLatin1String("(") || s == QLatin1String(")")) {
                if (!piece.isEmpty()) r.on << piece;
                piece.clear();
                r.on << (s == QLatin1String(",") ? QStringLiteral(", ") : s == QLatin1String(";") ? QStringLiteral("; ") : s == QLatin1String("(") ? QStringLiteral(" (") : s);
            } else {
                piece += s;
            }
        }
        if (!piece.isEmpty()) r.on << piece;
        while (r.on.size() > 8) r.on.removeLast();
    }
    r.kun = renderedKuns(f, RussianEdition, 4, &r.emptyKun);
    return r;
}

namespace {

void styleLabel(QLabel* l, const QFont& f, QRgb colour, bool italic = false) {
    QFont g = f;
    g.setItalic(italic);
    l->setFont(g);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(colour).name()));
    l->adjustSize();
}

void resizeFont(QLabel* l, int pixelSize) {
    QFont f = l->font();
    f.setPixelSize(std::max(6, pixelSize));
    l->setFont(f);
    l->adjustSize();
}

int rowWidth(const std::vector<QLabel*>& row) {
    int w = 0;
    for (const QLabel* l : row) w += l->width();
    return w;
}

// Puts the labels side by side from the left that centres the row.
void centreRow(const std::vector<QLabel*>& row, int W, int top) {
    int x = (W - rowWidth(row)) / 2;
    for (QLabel* l : row) {
        l->move(x, top);
        x += l->width();
    }
}

}  // namespace

void TDrillForm::showDataSide(int item, int position) {
    for (QLabel* l : OnLabel) l->hide();
    for (QLabel* l : KunLabel) l->hide();
    for (QLabel* l : MLabel) l->hide();
    KokujiLabel->hide();
    NoKunLabel->hide();
    const CardData c = Session.Card(item);
    const int W = std::max(120, DataSide->width());
    const int H = std::max(80, DataSide->height());
    int meaningTop = H / 2;  // the top of the meaning block
    const bool word = c.kind == 1;

    // A kanji whose data have not been edited yet.
    if (c.kind == 0 && c.meaning.trimmed().isEmpty()) {
        QFont f = displayFont(dfNickFont, (W + 150) / 30, true);
        styleLabel(NoKunLabel, f, drillColor(dcFlashcardKunColor));
        NoKunLabel->setText(Tr3(QStringLiteral("Данные не отредактированы"), QStringLiteral("Data not yet entered"),
                                QStringLiteral("Dati non ancora inseriti")));
        NoKunLabel->setWordWrap(true);
        NoKunLabel->setAlignment(Qt::AlignCenter);
        NoKunLabel->setFixedWidth(W - 10);
        // As tall as the wrapped lines need in this language.
        const QRect lines = QFontMetrics(NoKunLabel->font()).boundingRect(QRect(0, 0, W - 10, H), Qt::TextWordWrap | Qt::AlignCenter,
                                                                          NoKunLabel->text());
        NoKunLabel->setFixedHeight(std::min(H, lines.height() + 2));
        NoKunLabel->move(5, (H - NoKunLabel->height()) / 2);
        NoKunLabel->show();
        return;
    }
    const CardRows r = c.kind == 2 ? CardRows{} : cardRows(item);

    // The On readings: one label a reading or separator, in a centred row.
    auto showOn = [&](bool alone) {
        const QFont f = displayFont(readingsInKana() ? dfOnKanaFont : dfOnyomiFont, readingsInKana() ? W / 6 : W / 9, true);
        const QRgb colour = c.kind == 2 && c.glyph.size() > 0 && c.glyph.at(0).unicode() >= 0x30A0 ? drillColor(dcFlashcardKunColor)
                                                                                                      : drillColor(dcFlashcardOnColor);
        QStringList pieces = c.kind == 2 ? QStringList{c.reading} : r.on;
        if (pieces.isEmpty() && !r.kokuji) pieces << QStringLiteral("---");
        if (!pieces.isEmpty()) pieces.first().prepend(QLatin1Char(' '));
        std::vector<QLabel*> used;
        for (int i = 0; i < int(OnLabel.size()); ++i) {
            QLabel* l = OnLabel[size_t(i)];
            l->setText(i < pieces.size() ? pieces[i] : QString());
            styleLabel(l, f, colour);
            if (i < pieces.size()) used.push_back(l);
        }
        while (!used.empty() && rowWidth(used) > W - 4 && used.front()->font().pixelSize() > 8)
            for (QLabel* l : used) resizeFont(l, l->font().pixelSize() - 2);
        const int h = used.empty() ? OnLabel[0]->height() : used.front()->height();
        const int top = alone ? H / 2 - h / 2 - 3 : H / 15;
        centreRow(used, W, top);
        for (QLabel* l : used) l->show();
        if (r.kokuji) {
            QFont k = displayFont(dfKokujiFont, std::max(8, f.pixelSize() * 2 / 3), true);
            const QRgb kc = DisplayFontsAndColors.Fonts[dfKokujiFont].Color;
            KokujiLabel->setText(r.kokujiMark);
            styleLabel(KokujiLabel, k, qAlpha(kc) ? kc : 0xFF808080);
            KokujiLabel->move((W - KokujiLabel->width()) / 2, top + KokujiLabel->height() / 2 + (used.empty() ? 0 : h * 8 / 10));
            KokujiLabel->show();
        }
        return int(used.size());
    };

    // The kun readings (a word: its reading): a column, a row, or two rows.
    auto showKun = [&](bool alone) {
        const QFont f = readingsInKana() ? displayFont(dfKunKanaFont, H / 6, true) : displayFont(dfTranscriptionFont, W / 10, true);
        const QRgb colour = drillColor(dcFlashcardKunColor);
        QStringList texts = r.kun;
        const bool empty = r.emptyKun || texts.isEmpty();
        if (empty) texts = QStringList{QStringLiteral("---")};
        std::vector<QLabel*> used;
        for (int i = 0; i < int(KunLabel.size()); ++i) {
            QLabel* l = KunLabel[size_t(i)];
            l->setText(i < texts.size() ? texts[i] : QString());
            styleLabel(l, f, colour);
            if (i < texts.size()) used.push_back(l);
        }
        const int n = int(used.size());
        if (empty) {
            used.front()->move((W - used.front()->width()) / 2, (H - used.front()->height()) / 2);
        } else if (alone || n == 1) {
            for (QLabel* l : used)
                while (l->width() > W - 10 && l->font().pixelSize() > 8) resizeFont(l, l->font().pixelSize() - 2);
            const int h = used.front()->height();
            int top = word ? qRound(H / 5.0) : (H - h * n - h / 4 * (n - 1)) / 2;
            for (QLabel* l : used) {
                l->move((W - l->width()) / 2, top);
                top += l->height() + h / 4;
            }
        } else {
            for (int i = 0; i + 1 < n; ++i) {
                used[size_t(i)]->setText(used[size_t(i)]->text() + QStringLiteral("  "));
                used[size_t(i)]->adjustSize();
            }
            if (rowWidth(used) < W - 10) {
                for (QLabel* l : used) l->move(0, (H - l->height()) / 2);
                centreRow(used, W, (H - used.front()->height()) / 2);
            } else {
                const std::vector<QLabel*> a(used.begin(), used.begin() + 2), b(used.begin() + 2, used.end());
                while ((rowWidth(a) > W - 10 || rowWidth(b) > W - 10) && used.front()->font().pixelSize() > 8)
                    for (QLabel* l : used) resizeFont(l, l->font().pixelSize() - 2);
                const int h = used.front()->height();
                const int top = n == 2 ? (H - h) / 2 : (H - qRound(h * 2.3)) / 2;
                centreRow(a, W, top);
                centreRow(b, W, top + qRound(h * 1.3));
            }
        }
        for (QLabel* l : used) l->show();
        meaningTop = (n > 2 ? used[2] : used[0])->geometry().bottom() + 1;
    };

    // The meanings: a column when alone, else one row or rows of two and three.
    auto arrangeMeaningRows = [&](const std::vector<QLabel*>& used) {
        if (rowWidth(used) < W - 10) {
            const int h = used.front()->height();
            centreRow(used, W, meaningTop + (H - meaningTop - h) / 2);
            return;
        }
        const std::vector<QLabel*> a(used.begin(), used.begin() + 2), b(used.begin() + 2, used.end());
        while ((rowWidth(a) > W - 10 || rowWidth(b) > W - 10) && used.front()->font().pixelSize() > 8)
            for (QLabel* l : used) resizeFont(l, l->font().pixelSize() - 2);
        const int h = used.front()->height();
        const int top = meaningTop + (used.size() == 2 ? (H - meaningTop - h) / 2 : (H - meaningTop - qRound(h * 2.3)) / 2);
        centreRow(a, W, top);
        centreRow(b, W, top + qRound(h * 1.3));
    };
    auto showMeanings = [&](bool alone) -> std::vector<QLabel*> {
        QStringList texts = r.meanings;
        if (texts.isEmpty() || texts.first().isEmpty()) texts = QStringList{QStringLiteral("---")};
        const int n = int(std::min<qsizetype>(texts.size(), qsizetype(MLabel.size())));
        int size = alone ? (n == 1 ? W / 7 : H / 7) : qRound(H / 8.0);
        if (word) size -= 5;
        const bool column = alone || n == 1 || word;
        if (column && n >= 5) size = W / 13;
        const QFont f = displayFont(dfNickFont, size, true);
        std::vector<QLabel*> used;
        for (int i = 0; i < int(MLabel.size()); ++i) {
            QLabel* l = MLabel[size_t(i)];
            l->setText(i < n ? texts[i] : QString());
            styleLabel(l, f, drillColor(dcFlashcardMeaningColor), r.meaningItalic);
            if (i < n) used.push_back(l);
        }
        if (column) {
            const int divisor = n < 5 ? 6 : 30;
            if (word && n == 2) {
                QLabel* longer = used[0]->width() >= used[1]->width() ? used[0] : used[1];
                QLabel* shorter = longer == used[0] ? used[1] : used[0];
                while (longer->width() > W - 20 && longer->font().pixelSize() > 8) resizeFont(longer, longer->font().pixelSize() - 2);
                resizeFont(shorter, longer->font().pixelSize());
            } else {
                for (QLabel* l : used)
                    while (l->width() > W - 20 && l->font().pixelSize() > 8) resizeFont(l, l->font().pixelSize() - 2);
            }
            const int h = used.front()->height();
            int top = alone ? (H - h * n - h / divisor * (n - 1)) / 2
                            : (H - meaningTop - h) / 2 + meaningTop - (word ? qRound(H / 10.0) : 0);
            for (QLabel* l : used) {
                l->move((W - l->width()) / 2, top);
                top += l->height() + h / divisor;
            }
        } else {
            for (int i = 0; i + 1 < n; ++i) {
                used[size_t(i)]->setText(used[size_t(i)]->text() + QStringLiteral("   "));
                used[size_t(i)]->adjustSize();
            }
            arrangeMeaningRows(used);
        }
        for (QLabel* l : used) l->show();
        return used;
    };

    if (c.kind == 2) {
        showOn(true);
        return;
    }
    if (word && (position == GuessOn || position == GuessOnKun || position == 5)) position = GuessAll;
    switch (position) {
    case GuessMeaning: showMeanings(true); break;
    case GuessKun: showKun(true); break;
    case GuessOn: {
        const int used = showOn(true);
        if (r.kokuji)
            KokujiLabel->move(KokujiLabel->x(), used > 0 ? OnLabel[0]->geometry().bottom() + 1 + 10 : (H - KokujiLabel->height()) / 2 - 5);
        break;
    }
    case GuessOnKun: {
        showOn(false);
        showKun(false);
        QLabel* on = OnLabel[0];
        QLabel* kun = KunLabel[0];
        if (!on->isHidden() && on->height() * 1.2 > kun->y()) {
            if (meaningTop < H - 80) {
                const int top = on->y() / 2;
                for (QLabel* l : OnLabel) l->move(l->x(), top);
            }
            const int down = on->height() / 5 + on->geometry().bottom() + 1 - kun->y();
            for (QLabel* l : KunLabel) l->move(l->x(), l->y() + down);
        }
        break;
    }
    default: {
        const int usedOn = word ? 0 : showOn(false);
        showKun(false);
        std::vector<QLabel*> meanings = showMeanings(false);
        QLabel* kun = KunLabel[0];
        if (usedOn > 0) {
            std::vector<QLabel*> row(OnLabel.begin(), OnLabel.begin() + usedOn);
            while (row.front()->height() * 1.3 > kun->y() && row.front()->font().pixelSize() > 8)
                for (QLabel* l : row) resizeFont(l, l->font().pixelSize() - 2);
            centreRow(row, W, (kun->y() - row.front()->height()) / 2);
        }
        if (!word && r.kokuji)
            KokujiLabel->move(KokujiLabel->x(), (kun->y() - KokujiLabel->height()) / 2 + (usedOn > 0 ? OnLabel[0]->height() * 6 / 10 : 0));
        // The meanings fit above the panel's bottom edge.
        while (!meanings.empty() && meanings.back()->geometry().bottom() + 1 > H - 5 && meanings.front()->font().pixelSize() > 8) {
            for (QLabel* l : meanings) resizeFont(l, l->font().pixelSize() - 2);
            if (word || meanings.size() == 1) {
                const int h = meanings.front()->height();
                int top = (H - meaningTop - h) / 2 + meaningTop - (word ? qRound(H / 10.0) : 0);
                for (QLabel* l : meanings) {
                    l->move((W - l->width()) / 2, top);
                    top += l->height() + h / 6;
                }
            } else {
                arrangeMeaningRows(meanings);
            }
        }
        break;
    }
    }
    if (!KokujiLabel->isHidden()) KokujiLabel->raise();
}

void TDrillForm::showData() {
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    QFont dataFont(Session.S.guess == GuessCursive && !CursiveFontFamily.isEmpty() ? CursiveFontFamily : QStringLiteral("Noto Sans CJK JP"));
    dataFont.setPixelSize(Session.S.guess == GuessCursive ? 72 : 20);
    DataLabel->setFont(dataFont);
    DataLabel->setTextFormat(Qt::RichText);
    const bool plain = !Session.Run.isTest();
    const int position = plain ? ShowingPosition : Session.S.guess;
    HideFullDef();
    const bool word = Session.Card(n.Nomer).kind == 1;
    // A word's full definition: its card from the word dictionary over the data side.
    if (m_dataShown && word && position == 5 && ShowFullDef && Session.S.direction == 0) {
        const int ti = Session.Items[size_t(n.Nomer)].TI;
        if (ShowFullDef(ti, LowerPanel, FullDefWithReading)) {
            FullDefShown = ti;
            ConfigureNRFullDefGlyph();
            NRFullDefGlyph->move(LowerPanel->width() - 16 - 24, 8);
            NRFullDefGlyph->show();
            NRFullDefGlyph->raise();
            DataLabel->clear();
            DataSide->hide();
            return;
        }
    }
    const bool visible = plain || Session.S.direction == 1;
    if (position == GuessCursive) {
        // The kanji in the cursive face stands as the data.
        DataSide->hide();
        DataLabel->setText(m_dataShown ? QStringLiteral("<span style=\"color:%1\">%2</span>")
                                             .arg(QColor::fromRgba(kanjiColour()).name(), Session.Card(n.Nomer).glyph.toHtmlEscaped())
                                       : QString());
        DataLabel->setVisible(visible);
        return;
    }
    DataLabel->clear();
    DataLabel->hide();
    DataSide->setVisible(m_dataShown && visible);
    if (!DataSide->isHidden()) showDataSide(n.Nomer, word && position == 5 ? 4 : position);
}

void TDrillForm::HideFullDef() {
    if (QWidget* full = LowerPanel->findChild<QWidget*>(QStringLiteral("FullDef"))) full->hide();
    NRFullDefGlyph->hide();
    FullDefShown = 0;
}

void TDrillForm::ConfigureNRFullDefGlyph() {
    NRFullDefGlyph->setToolTip(FullDefWithReading ? Tr3(QStringLiteral("Спрятать транскрипцию"), QStringLiteral("Hide transcription"),
                                                        QStringLiteral("Hide transcription"))
                                                  : Tr3(QStringLiteral("Показать транскрипцию"), QStringLiteral("Show transcription"),
                                                        QStringLiteral("Show transcription")));
    // The reading's mark, struck through while the reading is hidden.
    NRFullDefGlyph->setText(QStringLiteral("あ"));
    QFont f = NRFullDefGlyph->font();
    f.setStrikeOut(!FullDefWithReading);
    NRFullDefGlyph->setFont(f);
}

void TDrillForm::NRFullDefGlyphClick() {
    FullDefWithReading = !FullDefWithReading;
    Session.S.fullDefWithReading = FullDefWithReading;
    ConfigureNRFullDefGlyph();
    const int ti = FullDefShown;
    if (ti > 0 && ShowFullDef && ShowFullDef(ti, LowerPanel, FullDefWithReading)) {
        FullDefShown = ti;
        NRFullDefGlyph->raise();
    }
}

void TDrillForm::UserNext() {
    if (NextButton->isEnabled()) NextButtonClick();
}

void TDrillForm::answerClosed() {
    m_advanceOwed = true;
    NextButton->setEnabled(true);
}

std::vector<QRect> DataPlateRects(int n, int W, int H, int columns) {
    std::vector<QRect> r(size_t(std::max(0, n)));
    if (n <= 0) return r;
    if (columns < 2 || n < 2) {
        const int p = H / n;
        for (int i = 0; i < n; ++i) {
            const int t = i == 0 ? 1 : r[size_t(i - 1)].y() + p;
            r[size_t(i)] = QRect(1, t, W - 2, i > 0 && i == n - 1 ? H - 2 - t : p);
        }
        return r;
    }
    const int rows = (n + 1) / 2;
    const int p = H / rows;
    const int half = (W - 2) / 2;
    for (int i = 0; i < n; ++i) {
        const int row = i / 2;
        const int t = 1 + row * p;
        const int h = row == rows - 1 ? H - 2 - t : p;
        if (i % 2) r[size_t(i)] = QRect(1 + half, t, W - 2 - half, h);
        else r[size_t(i)] = QRect(1, t, i == n - 1 ? W - 2 : half, h);
    }
    return r;
}

int LowerPanelHeightForChoices(int normal, int top, int frameHeight, int n, bool dataPlates) {
    if (n <= 6) return normal;
    const int c = normal / 6;
    const int bottom = top + normal;
    // Data plates grow only with a sixth of room below; kanji plates with the margin.
    if (dataPlates ? bottom >= frameHeight - c : bottom > frameHeight - 6) return normal;
    return std::max(normal, std::min(normal + c * (n - 6), frameHeight - 6 - top));
}

void TDrillForm::showPlates() {
    const RunNode& n = Session.Run.node();
    while (Plates.size() < n.MChoice.size()) {
        auto* p = new QPushButton(LowerPanel);
        const int j = int(Plates.size());
        p->setProperty("plate", j);
        p->installEventFilter(this);
        connect(p, &QPushButton::clicked, this, [this, j] { MChoiceItemClick(j); });
        Plates.push_back(p);
    }
    // The plates' fonts follow the panel and plate sizes: place them first.
    layoutControls();
    const bool glyphs = Session.S.direction == 1 || Session.S.guess == GuessCursive;
    QFont f(Session.S.guess == GuessCursive && Session.S.direction == 0 && !CursiveFontFamily.isEmpty() ? CursiveFontFamily
                                                                                                       : QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(34);
    for (size_t j = 0; j < Plates.size(); ++j) {
        QPushButton* p = Plates[j];
        if (j >= n.MChoice.size()) {
            p->hide();
            continue;
        }
        const int o = n.MChoice[j];
        QFont pf = glyphs ? f : dataPlateFont(o);
        if (glyphs && o < FillerFewKanji) {
            // A character fills most of its plate; a word is set by its length.
            const CardData c = Session.Card(o);
            const int size = c.kind == 1 ? qRound(LowerPanel->width() / 8.0 - 2 * std::max(0, int(c.glyph.size()) - 5))
                                         : qRound(p->height() * 0.7);
            pf.setPixelSize(std::max(12, size));
        }
        if (o >= FillerFewKanji) pf.setPixelSize(12);
        p->setFont(pf);
        p->setProperty("plateBaseSize", pf.pixelSize());
        p->setProperty("fontSize", pf.pixelSize());
        p->setProperty("filler", o >= FillerFewKanji);
        setPlateContent(p, o, QString());
        p->setStyleSheet(colorSheet(o >= FillerFewKanji ? HintedOptionColor : drillColor(dcFlashcardChoiceOptionColor)));
        p->setEnabled(true);
        p->show();
    }
    // Plates taken away by hints stay empty until a click shows them again.
    for (size_t j = 0; j < n.MChoice.size(); ++j) {
        const int state = n.plateHint(j);
        if (state == PlateInPlay) continue;
        Plates[j]->setProperty("filler", true);
        if (state == PlateTakenAway) {
            Plates[j]->setText(QString());
            Plates[j]->setProperty("fullText", QString());
            for (QLabel* l : Plates[j]->findChildren<QLabel*>()) l->hide();
            Plates[j]->setStyleSheet(colorSheet(drillColor(dcFlashcardChoiceOptionColor)));
        } else {
            Plates[j]->setStyleSheet(colorSheet(HintedOptionColor));
        }
    }
    if (n.Chosen >= 0) colorizePlates();
}

int TDrillForm::FontSizeLikeThis(int divisor) const {
    const int H = LowerPanel->height();
    const int n = std::max(1, int(Session.running() ? Session.Run.node().MChoice.size() : 4));
    const int a = H / n;
    int c = 0;
    if (n >= 7) c = H <= 0.7 * a * (n - 6) + (NormalLowerPanelHeight > 0 ? NormalLowerPanelHeight : H) ? n - 2 : 4;
    int b = qRound(H / double(divisor)) - c;
    const int plate = Plates.empty() ? a : Plates.front()->height();
    const bool twoLines = twoLinePlates();
    return std::max(kReadablePlatePx, std::min(b, qRound((twoLines ? 0.4 : 0.5) * plate)));
}

bool TDrillForm::twoLinePlates() const {
    const int guess = Session.S.guess;
    return guess > 2 || (LayoutForWords() && guess == 2);
}

int TDrillForm::choicePlatesNeed(int columns) const {
    if (!Session.running() || Session.S.mode != ModeMultipleChoice) return 0;
    // Kanji plates take their glyph's size from the plate; only the data
    // plates, one a row, need a line of text each.
    if (Session.S.direction != 0 || Session.S.guess == GuessCursive) return 0;
    const int n = int(Session.Run.node().MChoice.size());
    if (n <= 0) return 0;
    QFont f = font();
    f.setPixelSize(kReadablePlatePx);
    const int line = QFontMetrics(f).height();
    // Two columns of On + kun + meaning plates hold three lines: the kun
    // readings do not fit beside the On ones in half the width.
    const int lines = Session.S.scope == ScopeKana ? 1
                      : columns > 1 && Session.S.guess == GuessAll && !LayoutForWords() ? 3
                      : twoLinePlates() ? 2 : 1;
    // Room for the plate's frame above and below the text.
    const int rows = columns > 1 ? (n + 1) / 2 : n;
    return rows * (lines * line + 8) + 2;
}

QFont TDrillForm::dataPlateFont(int option) const {
    const bool kana = readingsInKana();
    if (Session.S.scope == ScopeKana)
        return displayFont(dfOnyomiFont, std::max(kReadablePlatePx, qRound(LowerPanel->height() / 9.0)), true);
    const bool word = option >= 0 && option < FillerFewKanji && Session.Card(option).kind == 1;
    switch (Session.S.guess) {
    case GuessMeaning: return displayFont(dfNickFont, FontSizeLikeThis(12), true);
    case GuessKun: return kana ? displayFont(dfKunKanaFont, FontSizeLikeThis(11), true) : displayFont(dfTranscriptionFont, FontSizeLikeThis(10), true);
    case GuessOn:
        if (!word && !LayoutForWords()) return kana ? displayFont(dfOnKanaFont, FontSizeLikeThis(6), true) : displayFont(dfOnyomiFont, FontSizeLikeThis(9), true);
        [[fallthrough]];
    default: return displayFont(dfNickFont, FontSizeLikeThis(14), true);
    }
}

QLabel* TDrillForm::plateLabel(QPushButton* p, const char* name) {
    auto* l = p->findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!l) {
        l = new QLabel(p);
        l->setObjectName(QString::fromLatin1(name));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
    }
    return l;
}

void TDrillForm::setPlateContent(QPushButton* p, int option, const QString& mark) {
    QLabel* on = plateLabel(p, "MChOnLabel");
    QLabel* kun = plateLabel(p, "MChKunLabel");
    QLabel* meaning = plateLabel(p, "MChMeaningLabel");
    QLabel* kokuji = plateLabel(p, "MChKokujiLabel");
    for (QLabel* l : {on, kun, meaning, kokuji}) {
        l->clear();
        l->hide();
    }
    p->setProperty("labelSet", false);
    p->setProperty("optionText", PlateText(option));
    const bool glyphs = Session.S.direction == 1 || Session.S.guess == GuessCursive;
    const bool filler = option >= FillerFewKanji || option == -1;
    if (glyphs || filler || Session.S.scope == ScopeKana) {
        p->setText(mark + PlateText(option));
        p->setProperty("fullText", p->text());
        fitPlateText(p);
        return;
    }
    const CardData c = Session.Card(option);
    const int guess = Session.S.guess;
    const bool word = c.kind == 1;
    // Two blocks on one plate: the On and kun readings (and the meaning) of a
    // kanji, or a word's reading above its meaning.
    const bool set = word ? guess == GuessOn : (guess == GuessOnKun || guess == GuessAll || (guess == GuessOn && LayoutForWords()));
    const CardRows r = cardRows(option);
    if (!set) {
        // The On readings as the entry writes them; with none, the kokuji mark stands alone.
        const bool onPlate = !word && guess == GuessOn;
        const QString text = onPlate ? (r.on.isEmpty() && r.kokuji ? r.kokujiMark : r.on.join(QString())) : PlateText(option);
        // A long text starts smaller: half a pixel less for each character past 13.
        const int base = std::max(8, p->property("plateBaseSize").isValid() ? p->property("plateBaseSize").toInt() : p->font().pixelSize());
        const int size = text.size() > 13 ? std::max(12, base - int(text.size() - 13) / 2) : base;
        QFont pf = p->font();
        pf.setPixelSize(std::min(base, size));
        p->setFont(pf);
        p->setProperty("fontSize", pf.pixelSize());
        p->setText(mark + text);
        p->setProperty("fullText", p->text());
        fitPlateText(p);
        // The mark of a kanji made in Japan at the plate's trailing edge.
        if (onPlate && r.kokuji && !r.on.isEmpty()) {
            QFont kf = p->font();
            kf.setPixelSize(std::max(8, qRound(0.6 * p->property("fontSize").toInt())));
            kokuji->setFont(kf);
            const QRgb kc = DisplayFontsAndColors.Fonts[dfKokujiFont].Color;
            kokuji->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(qAlpha(kc) ? kc : 0xFF808080).name()));
            kokuji->setText(r.kokujiMark);
            kokuji->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            kokuji->show();
        }
        arrangePlateLabels(p);
        return;
    }
    p->setText(QString());
    p->setProperty("fullText", QString());
    p->setToolTip(QString());
    p->setProperty("labelSet", true);
    p->setProperty("optionText", mark + PlateText(option));
    auto colour = [](QLabel* l, QRgb c) { l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(c).name())); };
    const bool kana = readingsInKana();
    if (word) {
        kun->setFont(kana ? displayFont(dfKunKanaFont, FontSizeLikeThis(12), true) : displayFont(dfTranscriptionFont, FontSizeLikeThis(14), true));
        kun->setText(mark + (r.kun.isEmpty() ? QString() : r.kun.first()));
        colour(kun, drillColor(dcFlashcardKunColor));
        meaning->setFont(displayFont(dfNickFont, FontSizeLikeThis(14), true));
        QFont mf = meaning->font();
        mf.setItalic(r.meaningItalic);
        meaning->setFont(mf);
        meaning->setText(r.meanings.join(QLatin1Char(' ')));
        colour(meaning, drillColor(dcFlashcardMeaningColor));
        kun->show();
        meaning->show();
    } else {
        on->setFont(kana ? displayFont(dfOnKanaFont, FontSizeLikeThis(12), true) : displayFont(dfOnyomiFont, FontSizeLikeThis(13), true));
        // No On reading: the kokuji mark stands in its colour.
        const QRgb kc = DisplayFontsAndColors.Fonts[dfKokujiFont].Color;
        if (r.on.isEmpty() && r.kokuji) {
            on->setText(mark + r.kokujiMark);
            colour(on, qAlpha(kc) ? kc : 0xFF808080);
        } else {
            on->setText(mark + r.on.join(QString()));
            colour(on, drillColor(dcFlashcardOnColor));
        }
        kun->setFont(kana ? displayFont(dfKunKanaFont, FontSizeLikeThis(12), true) : displayFont(dfTranscriptionFont, FontSizeLikeThis(14), true));
        kun->setText(r.emptyKun ? QString() : r.kun.join(QStringLiteral(", ")));
        colour(kun, drillColor(dcFlashcardKunColor));
        on->show();
        kun->show();
        if (guess == GuessAll || LayoutForWords()) {
            meaning->setFont(displayFont(dfNickFont, FontSizeLikeThis(14), true));
            meaning->setText(r.meanings.join(QStringLiteral(", ")));
            colour(meaning, drillColor(dcFlashcardMeaningColor));
            meaning->show();
        }
    }
    arrangePlateLabels(p);
}

void TDrillForm::arrangePlateLabels(QPushButton* p) {
    QLabel* on = plateLabel(p, "MChOnLabel");
    QLabel* kun = plateLabel(p, "MChKunLabel");
    QLabel* meaning = plateLabel(p, "MChMeaningLabel");
    QLabel* kokuji = plateLabel(p, "MChKokujiLabel");
    const int W = p->width(), H = p->height();
    const int h = qRound(H / 2.0);
    // The left margin of the Part's wide plates, narrowed on a small panel.
    const int left = std::min(46, std::max(8, W / 12));
    if (!kokuji->text().isEmpty()) kokuji->setGeometry(0, 0, W - 4, H);
    if (!p->property("labelSet").toBool()) return;
    // Shrinks a label's font by 1 px while it reaches past `right`, down to
    // `floor`, then cuts it by words.
    auto fit = [](QLabel* l, int x, int right, int floor) {
        const QString full = l->property("fullText").isValid() ? l->property("fullText").toString() : l->text();
        l->setProperty("fullText", full);
        l->setText(full);
        QFont f = l->font();
        while (f.pixelSize() > floor && x + QFontMetrics(f).horizontalAdvance(full) > right) f.setPixelSize(f.pixelSize() - 1);
        l->setFont(f);
        const QFontMetrics m(f);
        const int room = std::max(10, right - x);
        if (m.horizontalAdvance(full) > room) {
            QString cut = full;
            while (cut.contains(QLatin1Char(' ')) && m.horizontalAdvance(cut + QStringLiteral("…")) > room) cut = cut.left(cut.lastIndexOf(QLatin1Char(' ')));
            l->setText(m.horizontalAdvance(cut + QStringLiteral("…")) > room ? m.elidedText(full, Qt::ElideRight, room) : cut + QStringLiteral("…"));
        }
        l->resize(std::min(room, m.horizontalAdvance(l->text()) + 2), m.height());
    };
    for (QLabel* l : {on, kun, meaning}) l->setProperty("fullText", QVariant());
    if (on->isHidden()) {
        // A word: the reading above the meaning.
        fit(kun, left, W - 2, 8);
        kun->move(left, (h - kun->height()) / 2 + 1);
        fit(meaning, left, W - 2, 14);
        meaning->move(left, h);
        return;
    }
    fit(on, left, W - 8, 8);
    int overshoot = 0;
    int onTop = h - on->height() - 1;
    if (onTop < -2) {
        overshoot = -onTop - 2;
        onTop = -2;
    }
    on->move(left, onTop);
    if (!meaning->isHidden()) {
        // The kun readings beside the On readings, the meanings below.
        const int kx = on->x() + on->width() + 16;
        const QFont kunFont = kun->font();
        fit(kun, kx, W - 8, 8);
        kun->move(kx, h - kun->height() - 2 + overshoot);
        fit(meaning, left, W - 2, 8);
        meaning->move(left, h + 1);
        const auto whole = [](const QLabel* l) {
            return l->text() == l->property("fullText").toString() && l->font().pixelSize() >= kReadablePlatePx;
        };
        if (!whole(kun)) {
            // Cut or unreadably small beside the On readings (a plate of two
            // columns): under them, three lines at the size a third of the
            // plate takes, where they then show whole.
            struct Placed {
                QLabel* label;
                QFont font;
                QString text;
                QRect rect;
            };
            std::vector<Placed> beside;
            for (QLabel* l : {on, kun, meaning}) beside.push_back({l, l->font(), l->text(), l->geometry()});
            kun->setFont(kunFont);
            for (QLabel* l : {on, kun, meaning}) {
                QFont f = l->font();
                while (f.pixelSize() > kReadablePlatePx && 3 * QFontMetrics(f).height() > H) f.setPixelSize(f.pixelSize() - 1);
                l->setFont(f);
            }
            fit(on, left, W - 8, 8);
            fit(kun, left, W - 8, 8);
            fit(meaning, left, W - 2, 8);
            const int total = on->height() + kun->height() + meaning->height();
            if (whole(on) && whole(kun) && whole(meaning) && total <= H) {
                const int top = (H - total) / 2;
                on->move(left, top);
                kun->move(left, top + on->height());
                meaning->move(left, top + on->height() + kun->height());
            } else {
                for (const Placed& p : beside) {
                    p.label->setFont(p.font);
                    p.label->setText(p.text);
                    p.label->setGeometry(p.rect);
                }
            }
        }
    } else {
        fit(kun, left, W - 8, 8);
        kun->move(left, h + 1);
        if (on->height() + kun->height() > H) {
            // Too short a plate for two lines: the kun readings beside the On ones.
            const int kx = on->x() + on->width() + 16;
            fit(kun, kx, W - 8, 8);
            on->move(left, (H - on->height()) / 2);
            kun->move(kx, (H - kun->height()) / 2);
        }
    }
}

void TDrillForm::colorizePlates() {
    const RunNode& n = Session.Run.node();
    for (size_t j = 0; j < Plates.size() && j < n.MChoice.size(); ++j) {
        QPushButton* p = Plates[j];
        const bool right = n.MChoice[j] == n.Nomer;
        QString mark;
        if (right) {
            p->setStyleSheet(colorSheet(drillColor(dcFlashcardCorrectAnswerColor)));
            mark = QStringLiteral("✔ ");
        } else if (int(j) == n.Chosen) {
            p->setStyleSheet(colorSheet(drillColor(dcFlashcardWrongAnswerColor)));
            mark = QStringLiteral("✘ ");
        }
        setPlateContent(p, n.MChoice[j], mark);
    }
    KanjiLabel->setText(Session.Card(n.Nomer).glyph);
}

QString TDrillForm::RightAnswerText(int item) const {
    if (Session.S.direction == 0) return DataText(item, true);
    const CardData c = Session.Card(item);
    if (c.kind != 1) return c.glyph;
    const DrillItem& it = Session.Items[size_t(item)];
    bool italic = false;
    if (Session.S.wordInput == WimTypingRM)
        return Session.S.guess == GuessKun ? RefinedText(it.TM, italic) : ShortReadingText(it.TT, it.TH);
    if (Session.S.wordInput == WimQuilloTranscription) {
        const QString kana = WordReadingInKana(it.TW, it.TT);
        return kana.isEmpty() ? it.TW : kana;
    }
    return it.TW;
}

void TDrillForm::showManualInput() {
    const RunNode& n = Session.Run.node();
    const TypedQuestion q = Session.Question(n.Nomer);
    QString caption;
    if (Session.S.direction == 1 && AnswerIsTyped(q)) {
        // A word typed in Japanese, or its reading or meaning typed.
        StopQuilloForDrill();
        if (Session.S.wordInput == WimTyping)
            caption = Tr3(QStringLiteral("Слово по-японски:"), QStringLiteral("Word in Japanese:"), QStringLiteral("Parola in giapponese:"));
        else if (q.guess == GuessKun)
            caption = Tr3(QStringLiteral("Значение слова:"), QStringLiteral("Word meaning:"), QStringLiteral("Significato:"));
        else
            caption = Tr3(QStringLiteral("Чтение слова:"), QStringLiteral("Word reading:"), QStringLiteral("Lettura:"));
    } else if (Session.S.direction == 1) {
        // The answer is drawn on the pad and shown on the answer plates.
        ManualInputEdit->hide();
        ManualInputButton->hide();
        CaptionLabel->hide();
        if (n.Chosen < 0) StartQuilloForDrill();
        else ShowQuilloAnswerAgain();
        return;
    } else if (q.kind == TypedQuestion::Kana) {
        caption = Tr3(QStringLiteral("Транскрипция:"), QStringLiteral("Transcription in romaji:"), QStringLiteral("Romaji:"));
    } else if (q.kind == TypedQuestion::Word) {
        caption = q.guess == GuessMeaning ? Tr3(QStringLiteral("Значение:"), QStringLiteral("Meaning:"), QStringLiteral("Significato:"))
                  : q.guess == GuessKun   ? Tr3(QStringLiteral("Чтение:"), QStringLiteral("Reading:"), QStringLiteral("Lettura:"))
                                          : Tr3(QStringLiteral("Чтение либо значение:"), QStringLiteral("Reading or meaning:"), QStringLiteral("Lettura o significato:"));
    } else {
        switch (q.guess) {
        case GuessMeaning: caption = Tr3(QStringLiteral("Значение:"), QStringLiteral("Meaning:"), QStringLiteral("Significato:")); break;
        case GuessKun: caption = Tr3(QStringLiteral("Кунное чтение:"), QStringLiteral("Kun reading:"), QStringLiteral("Lettura Kun:")); break;
        case GuessOn: caption = Tr3(QStringLiteral("Онное чтение:"), QStringLiteral("On reading:"), QStringLiteral("Lettura On:")); break;
        case GuessOnKun: caption = Tr3(QStringLiteral("Онное либо кунное чтение:"), QStringLiteral("On or kun reading:"), QStringLiteral("Lettura On o Kun:")); break;
        default: caption = Tr3(QStringLiteral("Чтение или значение:"), QStringLiteral("Reading or meaning:"), QStringLiteral("Lettura o significato:")); break;
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{AnswerRect[0], AnswerRect[1], TickGlyph, BatsuGlyph, ArrowLabel, EraseButton})
        w->hide();
    CaptionLabel->setText(caption);
    CaptionLabel->setVisible(n.Chosen < 0);
    ManualInputEdit->show();
    ManualInputButton->setVisible(n.Chosen < 0);
    if (n.Chosen < 0) {
        ManualInputEdit->blockSignals(true);
        ManualInputEdit->setText(HintRevealed > 0 ? hintAnswer().left(HintRevealed) : QString());
        ManualInputEdit->blockSignals(false);
        RemoveHintButton->setVisible(HintRevealed > 0);
        ManualInputEdit->setReadOnly(false);
        ManualInputEdit->setFocus();
        ManualInputButton->setEnabled(!ManualInputEdit->text().isEmpty());
        LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }")
                                      .arg(QColor::fromRgba(drillColor(dcFlashcardDataBackgroundColor)).name()));
    } else {
        ManualInputEdit->setText(n.Entered);
        ManualInputEdit->setReadOnly(true);
        const bool right = n.Chosen == TypedRight;
        CorrectWordLabel->setText((right ? QStringLiteral("✔ ") : QStringLiteral("✘ ")) +
                                  RightAnswerText(n.Nomer));
        CorrectWordLabel->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #80A0A0;")
                                            .arg(QColor::fromRgba(drillColor(dcFlashcardCorrectAnswerColor)).name()));
        CorrectWordLabel->show();
        LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }")
                                      .arg(QColor::fromRgba(right ? drillColor(dcFlashcardDataBackgroundColor) : drillColor(dcFlashcardWrongAnswerColor)).name()));
        KanjiLabel->setText(Session.Card(n.Nomer).glyph);
    }
}

// ------------------------------------------------------------------ the run

void TDrillForm::NextButtonClick(int tag) {
    DrillRun& run = Session.Run;
    m_advanceOwed = false;  // whichever comes first, the timer or Next, moves on once
    if (NextTag == 2) {
        ResultsShownAt = -1;
        HideResultingList();
        NextTag = 1;
        if (run.isTest() || Session.S.mode == ModeSlideshow) ClearTag = 1;
        SwitchLanguage();
        if (run.isTest()) {
            // On to the first open question.
            for (int i = 0; i < run.TotalNumber() && run.node().Chosen >= 0; ++i) run.Next(Session.Rng);
            newQuestion();
            showCard();
            return;
        }
        // A stopped slideshow goes on.
        if (Session.S.mode == ModeSlideshow && Session.running()) {
            SlideshowTimer->start(1000 * std::max(1, TimerEditBox->text().toInt()));
            SwitchLanguage();
        }
    }
    if (tag == 3 && !Session.running()) return;
    if (tag == 3) {
        if (run.Skip()) {
            ShowMChResults();
            return;
        }
    }
    if (NextTag == 1 && run.isTest() && run.TestOver() && ResultsShownAt < 0) {
        ShowMChResults();
        return;
    }
    MChoiceTimer->stop();
    if (NextTag != 0 && Session.running()) {
        bool newRound = false;
        if (!run.Next(Session.Rng, tag == 100, &newRound, ResultsShownAt)) {
            message(Session.S.scope == ScopeKana
                        ? Tr3(QStringLiteral("Каны не осталось"), QStringLiteral("All kana characters are dropped"), QStringLiteral("Tutti i caratteri kana sono scaduti"))
                        : Tr3(QStringLiteral("Иероглифов не осталось"), QStringLiteral("All kanji are dropped"), QStringLiteral("Tutti i kanji sono scaduti")));
            ClearAll(false);
            return;
        }
    } else {
        Session.S = CurrentSettings();
        Session.interfaceLanguage = InterfaceLanguage;
        Session.russianEdition = RussianEdition;
        QString why;
        if (Session.StartRun(&why) != DrillSession::Start::Started) {
            if (!why.isEmpty()) message(why);
            return;
        }
        NextTag = 1;
        ResultsShownAt = -1;
        StartingTime = QDateTime::currentMSecsSinceEpoch();
        FinishingTime = 0;
        GroupInfoLabel->hide();
        GroupFileInfoLabel->hide();
        ShowOtherFiles();
        if (Session.S.mode == ModeSlideshow) {
            const int typed = TimerEditBox->text().toInt();
            if (typed < 1 || TimerEditBox->text().startsWith(QLatin1Char('0'))) TimerEditBox->setText(QStringLiteral("3"));
            SlideshowTimer->start(1000 * std::max(1, TimerEditBox->text().toInt()));
        }
        ClearButton->setEnabled(true);
        ClearTag = run.isTest() || Session.S.mode == ModeSlideshow ? 1 : 0;
        SwitchLanguage();
    }
    newQuestion();
    showCard();
}

void TDrillForm::BackButtonClick(int tag) {
    MChoiceTimer->stop();
    m_advanceOwed = false;
    if (!Session.running() || !Session.Run.Back(tag == 100)) return;
    if (NextTag == 2) {
        NextTag = 1;
        SwitchLanguage();
    }
    newQuestion();
    showCard();
}

void TDrillForm::ShowButtonClick() {
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    const CardData c = Session.Card(n.Nomer);
    if (Session.S.direction == 1) {
        // The data are on the card; Show reveals the kanji.
        m_shown = true;
        drawKanjiSide(c, true);
        ShowButton->setEnabled(false);
        return;
    }
    // Each press shows the next part of the data.
    ShowingPosition = NextShowingPosition(Session.S.guess, ShowingPosition, c.kind == 1, FirstPressing);
    FirstPressing = false;
    m_dataShown = true;
    showData();
    // A kanji's walk ends with all its data; a word goes on between its data and its full definition.
    ShowButton->setEnabled(c.kind == 1 ? ShowFullDef != nullptr : ShowingPosition != 4 && Session.S.guess != GuessCursive && c.kind == 0);
}

void TDrillForm::ClearButtonClick() {
    AttemptLabel->hide();
    if (SlideshowTimer->isActive()) {
        StopSlideshow();
        return;
    }
    // "Stop" during a test shows the results; "Clear" (and Stop before the
    // first answer) ends the run.
    const bool stop = ClearTag == 1 && Session.running() && Session.Run.isTest() &&
                      !(Session.Run.CurrentNumber <= 1 && Session.Run.RoundNumber <= 1 && Session.Run.node().Chosen < 0);
    if (!stop) {
        ChangeClearButton(0);
        ClearAll(true);
        return;
    }
    // The results stand at the last question answered before the first open
    // one; a finished test has none open and shows them where it is.
    if (!Session.Run.TestOver()) {
        if (GoToEndButton->isEnabled()) NextButtonClick(100);
        while (Session.running() && Session.Run.node().Chosen < 0 && (Session.Run.CurrentNumber > 1 || Session.Run.RoundNumber > 1))
            BackButtonClick();
    }
    GoToEndButton->setEnabled(false);
    ShowMChResults();
}

void TDrillForm::resultsSetAside() {
    // The results plate covers the card: while a question is looked at
    // again, Stop brings the results back.
    if (Session.running() && Session.Run.isTest()) ChangeClearButton(1);
}

void TDrillForm::ClearAll(bool confidentToo) {
    StopQuilloForDrill();
    MChoiceTimer->stop();
    SlideshowTimer->stop();
    m_advanceOwed = false;
    Session.Clear(confidentToo);
    NextTag = 0;
    ClearTag = 0;
    ResultsShownAt = -1;
    WrongAttemptIndication = false;
    HideResultingList();
    for (QPushButton* p : Plates) p->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ManualInputEdit, ManualInputButton, CorrectWordLabel, CaptionLabel, AttemptLabel,
                                                      NumberLabel, RoundNumberLabel, ShowButton, HintButton, PencilButton,
                                                      DeletedFromGroupLabel, ClipLabel, AnswerRect[0], AnswerRect[1], TickGlyph, BatsuGlyph,
                                                      EraseButton, RemoveHintButton, ShowQuilloButton, ArrowLabel})
        w->hide();
    newQuestion();
    DEGlyph->hide();
    GradeImage->hide();
    RefreshColours();
    KanjiLabel->clear();
    DataLabel->clear();
    DataSide->hide();
    TickCounterLabel->clear();
    BatsuCounterLabel->clear();
    ClearButton->setEnabled(false);
    BackButton->setEnabled(false);
    SkipButton->setEnabled(false);
    GoToBeginningButton->setEnabled(false);
    GoToEndButton->setEnabled(false);
    NextButton->setEnabled(true);
    // Before a group run the card tells which file and group are chosen and what the group holds.
    ShowGroupInfo();
    ShowOtherFiles();
    SwitchLanguage();
    layoutControls();
}

void TDrillForm::ShowGroupInfo() {
    const DrillSettings s = CurrentSettings();
    if (s.scope != ScopeGroup || !Session.Groups) {
        GroupFileInfoLabel->hide();
        GroupInfoLabel->hide();
        return;
    }
    const int dgn = Session.Groups->DGN();
    const bool all = dgn > 1 && s.group == dgn;
    // Nothing to start: no groups, an empty group, or all groups when the first two are empty.
    const auto empty = [this](int g) { return !Session.Groups->valid(g) || Session.Groups->DG[size_t(g)].N() == 0; };
    NextButton->setEnabled(dgn > 0 && (all ? !(empty(0) && empty(1)) : !empty(s.group)));
    const QString file = CurrentGroupFileName ? CurrentGroupFileName() : QString();
    const QString grey = QStringLiteral("<span style=\"color:#808080\">%1</span>");
    QString second;
    if (dgn == 0)
        second = QStringLiteral("<span style=\"color:#FF0000\">%1</span>")
                     .arg(Tr3(QStringLiteral("Файл пуст!"), QStringLiteral("The file is empty!"), QStringLiteral("Il file è vuoto!")));
    else if (all)
        second = grey.arg(Tr3(QStringLiteral("Все группы файла"), QStringLiteral("All groups in the file"), QStringLiteral("Tutti i gruppi del file")));
    else if (Session.Groups->valid(s.group))
        second = grey.arg(Tr3(QStringLiteral("Группа:  "), QStringLiteral("Group:  "), QStringLiteral("Gruppo:  ")) +
                          Session.Groups->DG[size_t(s.group)].Name.toHtmlEscaped());
    GroupFileInfoLabel->setText(grey.arg(Tr3(QStringLiteral("Файл:  "), QStringLiteral("File:  "), QStringLiteral("File:  ")) + file.toHtmlEscaped()) +
                                QStringLiteral("<br>") + second);
    GroupFileInfoLabel->show();
    if (dgn == 0) {
        GroupInfoLabel->hide();
        return;
    }
    int knj = 0, wrd = 0;
    for (int g = 0; g < dgn; ++g) {
        if (!all && g != s.group) continue;
        const int w = Session.Groups->GroupContainsWords(g);
        wrd += w;
        knj += Session.Groups->DG[size_t(g)].N() - w;
    }
    const QString head = all ? Tr3(QStringLiteral("Всего "), QStringLiteral("Totally "), QStringLiteral("Totale "))
                             : Tr3(QStringLiteral("В группе "), QStringLiteral("Group contains "), QStringLiteral("Il gruppo contiene "));
    QStringList parts;
    if (knj) parts << QStringLiteral("%1 %2").arg(knj).arg(Tr3(QStringLiteral("кандзи"), QStringLiteral("kanji"), QStringLiteral("kanji")));
    if (wrd)
        parts << (InterfaceLanguage == LangRussian ? QStringLiteral("%1 слов%2").arg(wrd).arg(RussianCountEndingA(QString::number(wrd), false))
                                                   : QStringLiteral("%1 words").arg(wrd));
    // The larger count first.
    if (knj < wrd) std::reverse(parts.begin(), parts.end());
    QString text = parts.isEmpty() ? Tr3(QStringLiteral("Группа пуста!"), QStringLiteral("The group is empty!"), QStringLiteral("Il gruppo è vuoto!"))
                                   : head + parts.join(Tr3(QStringLiteral(" и "), QStringLiteral(" and "), QStringLiteral(" e ")));
    // The description, with its line breaks, under the count of a single group that has items.
    if (!all && !parts.isEmpty() && Session.Groups->valid(s.group)) {
        const QString d = Session.Groups->DG[size_t(s.group)].Description;
        if (!d.isEmpty()) text += QStringLiteral("\n\n") + DescriptionLines(d).join(QLatin1Char('\n'));
    }
    GroupInfoLabel->setText(text);
    GroupInfoLabel->show();
}

void TDrillForm::goOn() {
    if (Session.Run.TestOver()) ShowMChResults();
    else NextButtonClick();
}

void TDrillForm::MChoiceItemClick(int j) {
    if (!Session.running() || WrongAttemptIndication) return;
    // A plate a hint took away comes back at a click, and goes again.
    if (Session.Run.node().Chosen < 0 && Session.Run.TogglePlateHint(j)) {
        showPlates();
        return;
    }
    const AnswerOutcome r = Session.Run.Choose(j);
    if (r == AnswerOutcome::Ignored) return;
    if (r == AnswerOutcome::WrongAttempt) {
        WrongAttemptIndication = true;
        CurrentWrongAttempt = j;
        Plates[size_t(j)]->setStyleSheet(colorSheet(drillColor(dcFlashcardWrongAnswerColor)));
        MChoiceTimer->start(WrongAttemptMs(Session.S.delayTag));
        return;
    }
    AttemptLabel->hide();
    updateCounters();
    colorizePlates();
    SkipButton->setEnabled(false);
    answerClosed();
    const int tag = Session.S.delayTag;
    const bool waitForNext = tag == 9 || (r == AnswerOutcome::Wrong && Session.S.infiniteAfterWrong);
    if (waitForNext) return;
    if (tag == 0) goOn();
    else MChoiceTimer->start(DelayAfterAnswerMs(tag));
}

void TDrillForm::MChoiceTimerTimer() {
    MChoiceTimer->stop();
    if (WrongAttemptIndication) {
        WrongAttemptIndication = false;
        if (CurrentWrongAttempt >= 0 && CurrentWrongAttempt < int(Plates.size()))
            Plates[size_t(CurrentWrongAttempt)]->setStyleSheet(colorSheet(drillColor(dcFlashcardChoiceOptionColor)));
        CurrentWrongAttempt = -1;
        LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }")
                                      .arg(QColor::fromRgba(drillColor(dcFlashcardDataBackgroundColor)).name()));
        showCard();
        return;
    }
    // Next may have moved on already.
    if (!m_advanceOwed) return;
    HideResultingList();
    goOn();
}

void TDrillForm::ManualInputButtonClick() {
    if (!Session.running() || Session.Run.node().Chosen >= 0) return;
    const bool drawn = AnswerIsDrawn();
    const QString typed = drawn ? AnswerLabel[0]->text() : ManualInputEdit->text();
    const AnswerCheckResult c = Session.CheckCurrent(typed);
    if (c.several) {
        message(Tr3(QStringLiteral("Не нужно вводить несколько чтений или значений. Одного достаточно."),
                    QStringLiteral("Please do not enter several meanings or readings. One is enough."),
                    QStringLiteral("Please do not enter several meanings or readings. One is enough.")));
        return;
    }
    // A right beginning of a word is still a wrong answer once entered.
    const bool correct = c.correct;
    const AnswerOutcome r = Session.Run.Enter(correct, drawn ? typed : PrepareTypedAnswer(typed));
    if (r == AnswerOutcome::WrongAttempt) {
        WrongAttemptIndication = true;
        fillPanel(drillColor(dcFlashcardWrongAnswerColor));
        MChoiceTimer->start(WrongAttemptMs(Session.S.delayTag));
        return;
    }
    if (r == AnswerOutcome::Ignored) return;
    showCard();
    answerClosed();
    const int tag = Session.S.delayTag;
    if (tag == 9 || (r == AnswerOutcome::Wrong && Session.S.infiniteAfterWrong)) return;
    if (tag == 0) goOn();
    else MChoiceTimer->start(DelayAfterAnswerMs(tag));
}

void TDrillForm::MarkCurrent(int tag) {
    Session.MarkCurrent(tag);
    showCard();
}

void TDrillForm::HintButtonClick() {
    if (!Session.running() || Session.Run.node().Chosen >= 0 || WrongAttemptIndication) return;
    RunNode& n = Session.Run.node();
    if (Session.S.mode == ModeMultipleChoice) {
        if (Session.Run.TakePlateAway(Session.Rng) < 0) return;  // only the right plate is left
        showPlates();
        HintButton->setEnabled(Session.Run.WrongPlatesInPlay() > 0);
        return;
    }
    if (Session.S.mode != ModeManualInput) return;
    const QString answer = hintAnswer();
    if (answer.isEmpty()) return;
    if (!AnswerIsDrawn()) {
        // One more letter of the right answer in the box.
        if (HintRevealed >= answer.size()) return;
        Session.Run.TakeHint();
        HintRevealed = std::min<int>(HintRevealed + 1, answer.size());
        ManualInputEdit->setText(answer.left(HintRevealed));
        ManualInputEdit->setFocus();
        ManualInputEdit->end(false);
        RemoveHintButton->show();
        RemoveHintButton->raise();
        HintButton->setEnabled(HintRevealed < answer.size());
        return;
    }
    // One more character on the answer plate, after what was drawn right.
    if (WordHead == answer) return;
    Session.Run.TakeHint();
    HintRevealed = std::min<int>(HintRevealed + 1, answer.size());
    int k = 0;
    while (k < answer.size() && k < WordHead.size() && answer.at(k) == WordHead.at(k)) ++k;
    WordHead = answer.left(k);
    const QString hint = HintRevealed > k ? answer.mid(k, HintRevealed - k) : QString();
    if (AnswerLabel[0]->text() != WordHead) AnswerLabel[0]->setText(WordHead);
    ShowQuilloResults(hint, Session.kanjiOf(n.Nomer), true);
    WordHead += hint;
    if (WordHead == answer) HintButton->setEnabled(false);
    if (DrillKanjiByKanji && Session.S.wordInput == WimQuilloKanji && PrepareForNextKanji) PrepareForNextKanji(int(WordHead.size()) + 1);
    RemoveHintButton->show();
    RemoveHintButton->raise();
}

QString TDrillForm::hintAnswer() {
    // Computed once per question.
    if (HintAnswer.isEmpty() && Session.running()) {
        const RunNode& n = Session.Run.node();
        const CardData c = Session.Card(n.Nomer);
        if (AnswerIsDrawn()) {
            HintAnswer = RightAnswerText(n.Nomer);
        } else if (c.kind == 2) {
            HintAnswer = c.reading.toUpper();
        } else {
            QString a = RightAnswerText(n.Nomer);
            HintAnswer = a.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(", "), 0, 0);
        }
    }
    return HintAnswer;
}

void TDrillForm::RestoreTheDeletedClick() {
    if (RestoreDeleted && RestoreDeleted()) ClearAll(true);
    CanRestoreDeleted = false;
    DeletedFromGroupLabel->hide();
}

void TDrillForm::PencilButtonClick() {
    PencilMenu->clear();
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    const bool marks = Session.S.scope == ScopeGroup || Session.S.scope == ScopeKana;
    const CardData c = Session.Card(n.Nomer);
    const QString difficult = Tr3(QStringLiteral("Пометить как трудный"), QStringLiteral("Mark as difficult"), QStringLiteral("Marca come difficile"));
    const QString easy = Tr3(QStringLiteral("Пометить как легкий"), QStringLiteral("Mark as easy"), QStringLiteral("Marca come facile"));
    const QString unmark = Tr3(QStringLiteral("Снять метку"), QStringLiteral("Unmark"), QStringLiteral("Non marcato"));
    QAction* entry = PencilMenu->addAction(Tr3(QStringLiteral("Статья словаря иероглифов"), QStringLiteral("Kanji dictionary entry"),
                                               QStringLiteral("Voce kanji del dizionario")),
                                           this, [this] { EntryButtonClick(); });
    entry->setEnabled(EntryAvailable());
    PencilMenu->addSeparator();
    QAction* d = PencilMenu->addAction(c.difficult ? unmark : difficult, this, [this, c] { MarkCurrent(c.difficult ? 0 : 1); });
    QAction* e = PencilMenu->addAction(c.easy ? unmark : easy, this, [this, c] { MarkCurrent(c.easy ? 0 : 2); });
    d->setEnabled(marks);
    e->setEnabled(marks);
    if (Session.Run.isTest()) {
        PencilMenu->addAction(n.ShowAgain ? Tr3(QStringLiteral("Не помечать для повторного прогона"), QStringLiteral("Unmark to show at repeated runs"),
                                                QStringLiteral("Unmark to show at repeated runs"))
                                          : Tr3(QStringLiteral("Пометить для повторного прогона"), QStringLiteral("Mark to show at repeated runs"),
                                                QStringLiteral("Mark to show at repeated runs")),
                              this, [this] {
                                  Session.ToggleShowAgain();
                                  ClipLabel->setVisible(Session.Run.node().ShowAgain);
                              });
    } else {
        QAction* drop = PencilMenu->addAction(Tr3(QStringLiteral("Не показывать на следующем прогоне"), QStringLiteral("Hide at the next round"),
                                                  QStringLiteral("Hide at the next round")),
                                              this, [this] {
                                                  Session.DropCurrent();
                                                  if (Session.S.mode == ModePlainRun) NextButtonClick();
                                              });
        drop->setEnabled(n.Dropped == 0);
    }
    PencilMenu->addSeparator();
    QAction* inGroup = PencilMenu->addAction(Tr3(QStringLiteral("Показать в составе группы"), QStringLiteral("Show in the group"), QStringLiteral("Mostra nel gruppo")),
                                             this, [this] {
                                                 const int item = Session.Run.node().Nomer;
                                                 if (ShowInGroup && item >= 0 && item < int(Session.Items.size()))
                                                     ShowInGroup(Session.Items[size_t(item)].GN, Session.Items[size_t(item)].isWord()
                                                                                                     ? Session.Items[size_t(item)].Key
                                                                                                     : Session.Items[size_t(item)].Kanji);
                                             });
    inGroup->setEnabled(Session.S.scope == ScopeGroup && ShowInGroup != nullptr);
    QAction* del = PencilMenu->addAction(Tr3(QStringLiteral("Удалить из группы"), QStringLiteral("Delete from the group"), QStringLiteral("Cancella dal gruppo")),
                                         this, [this] {
                                             Session.DeleteCurrentFromGroup();
                                             DeletedFromGroupLabel->show();
                                             CanRestoreDeleted = true;
                                         });
    del->setEnabled(Session.S.scope == ScopeGroup && n.Dropped != 2);
    QAction* restore = PencilMenu->addAction(Tr3(QStringLiteral("Восстановить удаленное"), QStringLiteral("Restore the deleted"),
                                                 QStringLiteral("Ripristina i cancellati")),
                                             this, [this] { RestoreTheDeletedClick(); });
    restore->setEnabled(CanRestoreDeleted && RestoreDeleted != nullptr);
    PencilMenu->popup(PencilButton->mapToGlobal(QPoint(0, PencilButton->height())));
}

// ------------------------------------------------------------------ results

void TDrillForm::HideResultingList() { ResultsPlate->hide(); }

void TDrillForm::ShowMChResults() {
    DrillRun& run = Session.Run;
    if (!run.exists()) return;
    MChoiceTimer->stop();
    StopQuilloForDrill();
    ResultsShownAt = run.node().Nomer;
    const bool completed = run.TestOver();
    MChHeadingLabel->setText(completed ? Tr3(QStringLiteral("Тест пройден"), QStringLiteral("Test completed"), QStringLiteral("Test completato"))
                                       : Tr3(QStringLiteral("Тест прерван"), QStringLiteral("Test interrupted"), QStringLiteral("Test interrotto")));
    const int answered = run.Answered();
    MChResultsLabel->setText(QStringLiteral("%1%2%3").arg(run.CorrectlyChosenCounter).arg(Tr3(QStringLiteral(" из "), QStringLiteral(" out of "), QStringLiteral(" di "))).arg(answered));
    const int percent = ResultPercent(run.CorrectlyChosenCounter, answered);
    MChPercentLabel->setText(percent >= 0 ? QStringLiteral("%1%").arg(percent) : QString());
    MChPercentLabel->setVisible(percent >= 0);
    const QString skips = QString::number(run.SkipCounter), hints = QString::number(run.HintCounter);
    MChSkipLabel->setText(skips + QLatin1Char(' ') +
                          (InterfaceLanguage == LangRussian ? QStringLiteral("пропуск") + RussianCountEndingA(skips, true) : QStringLiteral("skipped")));
    MChSkipLabel->setVisible(run.SkipCounter > 0);
    MChHintLabel->setText(hints + QLatin1Char(' ') +
                          (InterfaceLanguage == LangRussian ? QStringLiteral("подсказ") + RussianCountEndingKa(hints, true) : QStringLiteral("hints")));
    MChHintLabel->setVisible(run.HintCounter > 0);
    // A finished test keeps the time of its last answer, however often its
    // results are shown again; an interrupted one runs on.
    qint64 finish = FinishingTime;
    if (finish == 0) finish = QDateTime::currentMSecsSinceEpoch();
    if (completed) FinishingTime = finish;
    TimeLabel->setText(TestTimeText(qint64(std::nearbyint(double(finish - StartingTime) / 1000.0))));

    // The actions menu.
    MChMenu->clear();
    int wrong = 0, inconfident = 0, skipped = 0;
    bool marked = false;
    for (const RunNode& n : run.Nodes) {
        wrong += run.isWrong(n);
        inconfident += run.isInconfident(n);
        skipped += n.Chosen == Skipped;
        marked = marked || n.ShowAgain;
    }
    const bool open = run.ChosenCounter - run.SkipCounter >= 1;
    MChMenu->addAction(open ? Tr3(QStringLiteral("Возобновить"), QStringLiteral("Continue"), QStringLiteral("Continue"))
                            : Tr3(QStringLiteral("Повторить целиком"), QStringLiteral("Repeat as a whole"), QStringLiteral("Repeat as a whole")),
                       this, [this] { ContinueMenuItemClick(0); });
    RepeatLastRun = MChMenu->addAction(Tr3(QStringLiteral("Повторить последний прогон"), QStringLiteral("Repeat the last run"),
                                           QStringLiteral("Repeat the last run")),
                                       this, [this] { RepeatLastRunClick(); });
    RepeatLastRun->setData(RepeatLastRunTag);
    RepeatLastRun->setVisible(Session.RunWasRepeated);
    ShowFullListOfResults = MChMenu->addAction(Tr3(QStringLiteral("Вывести полный список"), QStringLiteral("Show full list of results"),
                                                   QStringLiteral("Show full list of results")),
                                               this, [this] {
                                                   ResultList->show();
                                                   ShowFullListOfResults->setVisible(false);
                                               });
    ShowFullListOfResults->setData(-1);
    MChMenu->addSeparator();
    struct Item {
        int tag;
        bool enabled;
        const char* ru;
        const char* en;
    };
    const Item items[] = {
        {1, wrong >= 1, "Повторить для ошибочных", "Repeat for mistaken ones"},
        {2, inconfident >= 1, "Повторить для ошибочных и отвеченных не сразу", "Repeat for mistaken and inconfident ones"},
        {3, skipped >= 1, "Повторить для пропущенных", "Repeat for skipped ones"},
        {4, skipped >= 1 && wrong >= 1, "Повторить для пропущенных и ошибочных", "Repeat for skipped and mistaken ones"},
        {5, skipped >= 1 && wrong >= 1 && inconfident >= 1, "Повторить для пропущенных, ошибочных и отвеченных не сразу",
         "Repeat for skipped, mistaken and inconfident ones"},
        {6, marked, "Повторить для специально отмеченных", "Repeat for specially marked ones"},
    };
    for (const Item& it : items) {
        QAction* a = MChMenu->addAction(Tr3(QString::fromUtf8(it.ru), QString::fromUtf8(it.en), QString::fromUtf8(it.en)), this,
                                        [this, t = it.tag] { ContinueMenuItemClick(t); });
        a->setEnabled(it.enabled);
        a->setData(it.tag);
    }
    MChMenu->addSeparator();
    const std::array<bool, 7> offers = Session.MarkOffers();
    const Item marking[] = {
        {2, offers[2], "Пометить все угаданные как легкие", "Mark correct guesses as easy"},
        {1, offers[1], "Пометить все неугаданные как сложные", "Mark wrong guesses as difficult"},
        {3, offers[3], "Снять метки с угаданных сложных", "Remove difficult marks from correct guesses"},
        {4, offers[4], "Снять метки с неугаданных лёгких", "Remove easy marks from wrong guesses"},
        {5, offers[5], "Снять метки со всех сложных", "Remove all difficult marks"},
        {6, offers[6], "Снять метки со всех лёгких", "Remove all easy marks"},
    };
    for (const Item& it : marking) {
        QAction* a = MChMenu->addAction(Tr3(QString::fromUtf8(it.ru), QString::fromUtf8(it.en), QString::fromUtf8(it.en)));
        a->setData(100 + it.tag);  // apart from the repeat modes
        a->setEnabled(it.enabled);
        connect(a, &QAction::triggered, this, [this, a, t = it.tag] {
            MChChangeMarks(t);
            a->setEnabled(false);
        });
    }
    MChActionsButton->setVisible(wrong || inconfident || skipped || marked || Session.RunWasRepeated || open ||
                                 ShowListOnlyOnRequest->isChecked() || offers[1] || offers[4] || offers[5] || offers[6]);

    ShowResultingList();
    if (open) {
        NextTag = 2;
        NextButton->setEnabled(true);
    } else {
        NextButton->setEnabled(false);
    }
    ClearTag = 0;  // the results end the test: Clear, not Stop
    SwitchLanguage();
    ResultsPlate->show();
    ResultsPlate->raise();
    layoutControls();
}

void TDrillForm::ShowResultingList() {
    DrillRun& run = Session.Run;
    std::array<bool, 6> filters{};
    for (int i = 0; i < 6; ++i) filters[size_t(i)] = RL[size_t(i)]->isChecked();
    const bool marks = Session.S.scope == ScopeGroup || Session.S.scope == ScopeKana;
    // The listed questions go to the strip, which draws them with their icons.
    TLookUpRes& list = *ResultList;
    list.FoundKanji.clear();
    list.KanjiTags.clear();
    list.DrWords.clear();
    list.TheMarks.clear();
    list.TheHints.clear();
    list.TheAttempts.clear();
    list.TheClips.clear();
    list.DrillColours.clear();
    list.DrillGlyphs.clear();
    list.DrillKanaNotation.clear();
    list.DrillKanaRun = Session.S.scope == ScopeKana;
    list.AttemptN = Session.S.attempts;
    list.ShowFailedIcons = filters[2];
    list.ShowHintIcons = filters[3];
    list.ShowClipIcons = filters[5];
    for (const RunNode& n : run.Nodes) {
        const bool listed = run.Listed(n, filters);
        list.FoundKanji.push_back(listed ? 1 : 0);
        if (!listed) continue;
        const CardData c = Session.Card(n.Nomer);
        const bool word = c.kind == 1 && n.Nomer >= 0 && n.Nomer < int(Session.Items.size());
        const DrillItem* item = word ? &Session.Items[size_t(n.Nomer)] : nullptr;
        list.KanjiTags.push_back(c.kind == 1 ? -1 : c.kind == 2 ? n.Nomer + 1 : c.kanji);
        list.DrWords.push_back(item ? TLookUpRes::TDrWords{item->TW, item->TT, item->TH, item->TM} : TLookUpRes::TDrWords{});
        list.TheMarks.push_back(run.isCorrect(n) ? 1 : run.isWrong(n) ? 2 : n.Chosen == Skipped ? 3 : 0);
        list.TheHints.push_back(n.Hints);
        list.TheAttempts.push_back(n.Attempts);
        list.TheClips.push_back(n.ShowAgain ? 1 : 0);
        list.DrillColours.push_back(marks && c.difficult ? drillColor(dcFlashcardDifficultKanjiColor)
                                    : marks && c.easy    ? drillColor(dcFlashcardEasyKanjiColor)
                                                         : 0xFF000000);
        list.DrillGlyphs.push_back(c.glyph);
        list.DrillKanaNotation.push_back(c.kind == 2 ? c.reading : QString());
    }
    list.FoundKanjiL = int(list.KanjiTags.size());
    list.ShowListForDrill();
    const bool any = list.Chislo > 0;
    list.setVisible(any && !ShowListOnlyOnRequest->isChecked());
    if (ShowFullListOfResults) ShowFullListOfResults->setVisible(any && ShowListOnlyOnRequest->isChecked());
}

void TDrillForm::MChChangeMarks(int tag) {
    if (!Session.running()) return;
    Session.ChangeMarks(tag);
    // The group editor hears of it even when nothing changed.
    if (Session.S.scope == ScopeGroup && GroupsChanged) GroupsChanged();
    const CardData c = Session.Card(Session.Run.node().Nomer);
    const QColor colour = QColor::fromRgba(c.difficult ? drillColor(dcFlashcardDifficultKanjiColor)
                                           : c.easy    ? drillColor(dcFlashcardEasyKanjiColor)
                                                       : kanjiColour());
    KanjiLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    const bool listShown = !ResultList->isHidden();
    ShowResultingList();
    if (listShown) ResultList->show();
}

void TDrillForm::FindItemInList(int k) {
    DrillRun& run = Session.Run;
    if (!run.exists() || k < 0 || k >= ResultList->Chislo) return;
    // The k-th listed question of the run.
    int at = -1;
    for (int i = 0, seen = 0; i < run.TotalNumber() && i < int(ResultList->FoundKanji.size()); ++i)
        if (ResultList->FoundKanji[size_t(i)] == 1 && seen++ == k) {
            at = i;
            break;
        }
    if (at < 0) return;
    MChoiceTimer->stop();
    m_advanceOwed = false;
    run.Current = at;
    run.CurrentNumber = at + 1;
    HideResultingList();
    resultsSetAside();
    newQuestion();
    showCard();
}

void TDrillForm::ContinueMenuItemClick(int tag) {
    DrillRun& run = Session.Run;
    if (tag == 0 && run.exists() && run.ChosenCounter - run.SkipCounter >= 1) {
        NextTag = 2;
        NextButtonClick();
        return;
    }
    QString why;
    const DrillSession::Start r = Session.Repeat(tag, &why);
    HideResultingList();
    if (r != DrillSession::Start::Started) {
        ClearAll(tag == 0);
        if (!why.isEmpty()) message(why);
        return;
    }
    startRepeatedTest();
}

void TDrillForm::RepeatLastRunClick() {
    QString why;
    const DrillSession::Start r = Session.RepeatLast(&why);
    HideResultingList();
    if (r != DrillSession::Start::Started) {
        ClearAll(false);
        if (!why.isEmpty()) message(why);
        return;
    }
    startRepeatedTest();
}

void TDrillForm::startRepeatedTest() {
    NextTag = 1;
    ClearTag = 1;
    ResultsShownAt = -1;
    StartingTime = QDateTime::currentMSecsSinceEpoch();
    FinishingTime = 0;
    NextButton->setEnabled(true);
    ClearButton->setEnabled(true);
    SwitchLanguage();
    newQuestion();
    showCard();
}

// ------------------------------------------------------------------ events and layout

void TDrillForm::keyPressEvent(QKeyEvent* e) {
    // A key the drill acts on is taken: the main window hands keys to the
    // frame and lets the untaken ones go on to the control with the focus.
    e->accept();
    if (Session.running() && Session.S.mode == ModeMultipleChoice && e->modifiers() == Qt::NoModifier && e->key() >= Qt::Key_1 &&
        e->key() <= Qt::Key_9) {
        MChoiceItemClick(e->key() - Qt::Key_1);
        return;
    }
    if (Session.running() && e->modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
        // Ctrl+Alt+D, E, U: difficult, easy, no mark; M: to be shown again.
        if (e->key() == Qt::Key_D) return MarkCurrent(1);
        if (e->key() == Qt::Key_E) return MarkCurrent(2);
        if (e->key() == Qt::Key_U) return MarkCurrent(0);
        if (e->key() == Qt::Key_M) {
            Session.ToggleShowAgain();
            ClipLabel->setVisible(Session.Run.node().ShowAgain);
            return;
        }
    }
    if (e->modifiers() != Qt::NoModifier || !Session.running()) return QFrame::keyPressEvent(e);
    const bool plain = !Session.Run.isTest();
    switch (e->key()) {
    case Qt::Key_Up:
        if (!plain) break;
        if (Session.S.direction == 1) {
            ShowButtonClick();
        } else if (m_dataShown) {
            // One step back in the walk of the data.
            const int back = PreviousShowingPosition(Session.S.guess, ShowingPosition, Session.Card(Session.Run.node().Nomer).kind == 1);
            if (back != ShowingPosition) {
                ShowingPosition = back;
                showData();
                ShowButton->setEnabled(true);
            }
        }
        return;
    case Qt::Key_Down:
        if (plain && ShowButton->isEnabled()) ShowButtonClick();
        return;
    case Qt::Key_Delete:
        if (plain && Session.Run.node().Dropped == 0) {
            Session.DropCurrent();
            if (Session.S.mode == ModePlainRun) NextButtonClick();
        }
        return;
    case Qt::Key_Right:
        if (!SlideshowTimer->isActive()) UserNext();
        return;
    case Qt::Key_Left:
        if (!SlideshowTimer->isActive() && BackButton->isEnabled()) BackButtonClick();
        return;
    default: break;
    }
    QFrame::keyPressEvent(e);
}

bool TDrillForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ArrowLabel && event->type() == QEvent::MouseButtonRelease) {
        ArrowLabelClick();
        return true;
    }
    if (watched == NoFontLabel && event->type() == QEvent::MouseButtonRelease) {
        HideNoFontLabel = true;
        NoFontLabel->hide();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto* l = qobject_cast<QLabel*>(watched); l && std::find(FileLabels.begin(), FileLabels.end(), l) != FileLabels.end()) {
            OtherFileClick(l->text());
            return true;
        }
        if (watched == KanjiLabel && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            DrillImageMouseUp(static_cast<QMouseEvent*>(event)->modifiers());
            return true;
        }
    }
    if (auto* l = qobject_cast<QLabel*>(watched); l && l->parentWidget() == DataSide &&
                                                  (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (event->type() == QEvent::Enter) OnKunLabelMouseEnter(l);
        else if (ResultList->HideKanjiHint) ResultList->HideKanjiHint();
    }
    // Once answered, a kanji plate under the pointer tells what it holds.
    if (auto* p = qobject_cast<QPushButton*>(watched);
        p && p->property("plate").isValid() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (event->type() == QEvent::Leave) {
            if (p->property("hinting").toBool() && ResultList->HideKanjiHint) ResultList->HideKanjiHint();
            p->setProperty("hinting", false);
        } else {
            p->setProperty("hinting", showPlateHint(p));
        }
    }
    if (auto* a = qobject_cast<QFrame*>(watched);
        a && a->property("answerPlate").isValid() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (event->type() == QEvent::Leave) {
            if (a->property("hinting").toBool() && ResultList->HideKanjiHint) ResultList->HideKanjiHint();
            a->setProperty("hinting", false);
        } else {
            a->setProperty("hinting", showAnswerPlateHint(a->property("answerPlate").toInt()));
        }
    }
    // Plates are highlighted under the pointer while the question is open.
    if (auto* p = qobject_cast<QPushButton*>(watched); p && p->property("plate").isValid() && Session.running() &&
                                                     Session.Run.node().Chosen < 0 && !WrongAttemptIndication &&
                                                     !p->property("filler").toBool()) {
        if (event->type() == QEvent::Enter) p->setStyleSheet(colorSheet(drillColor(dcFlashcardHighlightedOptionColor)));
        else if (event->type() == QEvent::Leave) p->setStyleSheet(colorSheet(drillColor(dcFlashcardChoiceOptionColor)));
    }
    return QFrame::eventFilter(watched, event);
}

void TDrillForm::OnKunLabelMouseEnter(QLabel* l) {
    // Readings written in transcription need no hint; kana ones get theirs.
    if (!ShowTranscriptionHint || CurrentTranscriptionSettings.HintMode(RussianEdition) == 0) return;
    const QString reading = KanaTextToNotation(l->text());
    if (reading.isEmpty()) return;  // a separator or the "---" of no reading
    const int y = l->height() - qRound(0.2 * l->height());
    ShowTranscriptionHint(reading, l->mapToGlobal(QPoint(0, y)), l->mapToGlobal(QPoint(l->width(), y)), false);
}

bool TDrillForm::showPlateHint(QPushButton* p) {
    if (!Session.running() || Session.S.mode != ModeMultipleChoice || Session.S.direction != 1 || MChoiceTimer->isActive())
        return false;
    const RunNode& n = Session.Run.node();
    const int j = p->property("plate").toInt();
    if (n.Chosen < 0 || j < 0 || j >= int(n.MChoice.size()) || p->text().isEmpty() || p->property("filler").toBool())
        return false;  // open, taken away by a hint, or a filler
    const int option = n.MChoice[size_t(j)];
    const CardData c = Session.Card(option);
    const QPoint at = p->mapToGlobal(QPoint(3, 3));
    if (c.kind == 2) {
        if (!ResultList->ShowCommonHint) return false;
        ResultList->ShowCommonHint(c.reading, at);
        return true;
    }
    if (c.kind == 1) {
        // A word the run borrowed from the confident ones has no hint.
        if (isConfidentOption(option) || option < 0 || option >= int(Session.Items.size()) || !ResultList->ShowTangoHint)
            return false;
        const DrillItem& it = Session.Items[size_t(option)];
        ResultList->ShowTangoHint(it.TW, ShortReadingText(it.TT, it.TH), it.TM, at);
        return true;
    }
    if (c.kanji <= 0 || !ResultList->ShowKanjiHint) return false;
    ResultList->ShowKanjiHint(c.kanji, at);
    return true;
}

bool TDrillForm::showAnswerPlateHint(int j) {
    if (!Session.running() || Session.S.mode != ModeManualInput || Session.S.direction != 1 || MChoiceTimer->isActive() ||
        Session.Run.node().Chosen < 0 || j < 0 || j > 1)
        return false;
    const RunNode& n = Session.Run.node();
    const QPoint at = AnswerRect[j]->mapToGlobal(QPoint(3, 3));
    if (Session.S.scope == ScopeKana) {
        const QString text = AnswerLabel[j]->text();
        if (text.isEmpty() || !ResultList->ShowCommonHint) return false;
        // Read as hiragana, told which script it was written in.
        const bool katakana = IsKatakanaChar(text.at(0), false);
        QString notation;
        for (const QChar ch : text) {
            const int cp = IsKatakanaChar(ch, false) ? ch.unicode() - 96 : ch.unicode();
            notation += NormalizeNotation(KanaToNotation(cp));
        }
        const QString shown = ApplyLongVowelMarks(UpperCaseCyr(TranscribeReading(notation, 1)));
        ResultList->ShowCommonHint(shown + (katakana ? Tr3(QStringLiteral(" (катакана)"), QStringLiteral(" (katakana)"), QStringLiteral(" (katakana)"))
                                                     : Tr3(QStringLiteral(" (хирагана)"), QStringLiteral(" (hiragana)"), QStringLiteral(" (hiragana)"))),
                                   at);
        return true;
    }
    if (Session.Card(n.Nomer).kind == 1 || !ResultList->ShowKanjiHint) return false;  // a word has no kanji hint
    // The answer given: the kanji the pad recognised; the right one: the question's.
    const int kanji = j == 0 ? ManualInputButton->property("kanji").toInt() : Session.Card(n.Nomer).kanji;
    if (kanji <= 0) return false;
    ResultList->ShowKanjiHint(kanji, at);
    return true;
}

void TDrillForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    layoutControls();
}

void TDrillForm::changeEvent(QEvent* e) {
    QFrame::changeEvent(e);
    // Another text size changes every caption's width: they are fitted again.
    if (e->type() == QEvent::FontChange) layoutControls();
}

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

void TDrillForm::layoutControls() {
    const int w = std::max(width(), 300), h = height();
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
        TickCounterLabel->setGeometry(100, y, 60, 20);
        BatsuCounterLabel->setGeometry(164, y, 60, 20);
        y += 30;
    } else {
        y += 32;
        TickCounterLabel->setGeometry(w / 2 - 70, y, 60, 20);
        BatsuCounterLabel->setGeometry(w / 2 + 10, y, 60, 20);
        RoundNumberLabel->setGeometry(6, y, 120, 20);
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
    // each keeps a readable line (two for the plates that stack two).
    if (need > 0 && rest - upper - 4 < need) upper = std::max(std::min(upper, 64), rest - 4 - need);
    // The lower panel keeps the plates' room (up to three fifths of the
    // card), or the answer box with the right answer under it (four fifths),
    // or else a line or two.
    const bool typing = Session.running() && Session.S.mode == ModeManualInput;
    const int lowerLeast = need > 0 ? std::min(need, rest * 3 / 5) : typing ? std::min(150, rest * 4 / 5) : std::min(60, rest * 3 / 5);
    upper = std::clamp(upper, 0, std::max(0, rest - 4 - lowerLeast));
    UpperPanel->setGeometry(6, y, w - 12, upper);
    MoveLabelsBetweenPanels();
    // The card's kanji was sized for the panel before the plates took their room.
    if (Session.running()) {
        QFont k = KanjiLabel->font();
        if (const int px = kanjiPixelSize(Session.Card(Session.Run.node().Nomer)); k.pixelSize() != px) {
            k.setPixelSize(px);
            KanjiLabel->setFont(k);
        }
    }
    if (KanjiLabel->parentWidget() == UpperPanel) KanjiLabel->setGeometry(0, 0, w - 12, upper);
    DEGlyph->setGeometry(w - 12 - 14, 4, 10, 10);
    GradeImage->move(6, 4);
    // The file and group lines at the card's top left, the count and description under them.
    // Both inside the question's panel, however short.
    GroupFileInfoLabel->setGeometry(14, y + 4, w - 28, std::clamp(upper - 8, 0, 40));
    GroupFileInfoLabel->raise();
    GroupInfoLabel->setGeometry(16, y + std::min(48, upper), w - 32, std::clamp(upper - 52, 0, std::max(20, upper - 56)));
    GroupInfoLabel->raise();
    // At the panel's bottom, or at its top where it is lower than the button.
    const int buttonY = y + std::max(0, upper - 34);
    ShowButton->setGeometry(w - 100, buttonY, 84, 28);
    ShowButton->raise();
    // Show serves plain runs, Hint tests: one place for both.
    HintButton->setGeometry(w - 110, buttonY, 94, 28);
    HintButton->raise();
    DeletedFromGroupLabel->setGeometry(16, y + 8, 120, 20);
    DeletedFromGroupLabel->raise();
    ClipLabel->setGeometry(w - 100, y + 8, 84, 20);
    ClipLabel->raise();
    y += upper + 4;
    const int lw = w - 12;
    // Never taller than wide: a tall frame leaves room under it for more options.
    NormalLowerPanelHeight = std::min(h - y - 6, lw);
    int lh = NormalLowerPanelHeight;
    if (Session.running() && Session.S.mode == ModeMultipleChoice) {
        const RunNode& node = Session.Run.node();
        const int options = int(node.MChoice.size());
        const bool dataPlates = Session.S.direction == 0 && Session.S.guess != GuessCursive;
        const bool wordColumn = !dataPlates && options > 0 && Session.Card(node.MChoice.front()).kind == 1;
        if (dataPlates || wordColumn) lh = LowerPanelHeightForChoices(lh, y, h, options, dataPlates);
    }
    LowerPanel->setGeometry(6, y, lw, lh);
    const bool dataOnTop = DataLabel->parentWidget() == UpperPanel;
    if (dataOnTop) DataLabel->setGeometry(8, 4, w - 28, upper - 8);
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
    // right answer under them; a short panel has the buttons beside the box.
    const bool compact = lh < 150;
    CaptionLabel->setGeometry(10, compact ? 3 : 8, lw - 20, compact ? 18 : 20);
    ManualInputEdit->setGeometry(10, compact ? 24 : 32, compact ? lw - 120 : lw - 20, compact ? 30 : 36);
    // The pad's instruction under the arrow to it, higher on a short panel.
    const int instructionTop = compact ? 68 : 140;
    QuilloInfoLabel->setGeometry(10, instructionTop, lw - 20, std::clamp(lh - instructionTop - 4, 0, 80));
    ShowQuilloButton->resize(90, 28);
    QuilloInfoLabel->raise();
    ManualInputButton->setGeometry(lw - 100, compact ? 25 : 74, 90, 28);
    ArrowLabel->setGeometry(0, 2, lw, 64);
    TickGlyph->resize(26, 26);
    BatsuGlyph->resize(26, 26);
    if (AnswerIsDrawn()) arrangeAnswerPlates();
    else RemoveHintButton->setGeometry(compact ? lw - 140 : lw - 240, compact ? 58 : 74, 130, 28);
    // Once answered, the Enter and hint buttons are gone: the right answer
    // (On, kun and meaning make three lines) takes their room under the box,
    // and a short panel sets it smaller rather than cut it.
    const bool answered = ManualInputButton->isHidden() && RemoveHintButton->isHidden();
    const int answerTop = compact ? 58 : answered ? 74 : 110;
    CorrectWordLabel->setGeometry(10, answerTop, lw - 20,
                                  answered ? std::max(0, lh - answerTop - 6) : std::clamp(lh - answerTop - 4, 0, std::max(40, lh - 120)));
    {
        QFont f = CorrectWordLabel->font();
        const QRect box = CorrectWordLabel->rect().adjusted(3, 2, -3, -2);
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
    // The results plate covers the card.
    ResultsPlate->setGeometry(6, UpperPanel->y(), w - 12, h - UpperPanel->y() - 6);
    const int pw = w - 12;
    int ry = 8;
    for (QLabel* l : {MChHeadingLabel, MChCorrectAnswersLabel, MChResultsLabel, MChPercentLabel, MChSkipLabel, MChHintLabel, TimeLabel}) {
        if (l->isHidden() && l != MChHeadingLabel) continue;
        const int lhgt = l == MChResultsLabel ? 34 : l == MChPercentLabel ? 28 : 20;
        l->setGeometry(4, ry, pw - 8, lhgt);
        ry += lhgt + 2;
    }
    MChActionsButton->setGeometry(pw / 2 - 60, ry + 4, 120, 26);
    MChCloseButton->setGeometry(pw - 30, 4, 26, 26);
    ry += 36;
    ResultList->setGeometry(std::max(6, (pw - ResultList->width()) / 2), ry, ResultList->width(),
                            std::max(40, ResultsPlate->height() - ry - 6));
    // A short plate keeps what it holds: the list, then the lines, give way at its bottom.
    for (QWidget* c : ResultsPlate->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && !ResultsPlate->rect().contains(c->geometry()))
            c->setGeometry(c->geometry().intersected(ResultsPlate->rect().adjusted(0, 0, 0, -2)));
    if (ResultsPlate->isVisible()) ResultsPlate->raise();  // over the card's buttons
}

// ------------------------------------------------------ answers drawn on the pad

namespace {

bool allKana(const QString& w) {
    for (QChar c : w)
        if (!IsKanaChar(c) && c != QChar(0x30FB)) return false;
    return !w.isEmpty();
}

}  // namespace

QString TDrillForm::QuilloInstruction() const {
    const RunNode& n = Session.Run.node();
    const TypedQuestion q = Session.Question(n.Nomer);
    const bool ru = InterfaceLanguage == LangRussian;
    if (q.kind == TypedQuestion::Kana) {
        const QString glyph = Session.Card(n.Nomer).glyph;
        const bool katakana = !glyph.isEmpty() && glyph.at(0).unicode() >= 0x30A0;
        return katakana ? (ru ? QStringLiteral("Изобразите этот значок катаканы в Quillo") : QStringLiteral("Draw this katakana character in Quillo"))
                        : (ru ? QStringLiteral("Изобразите этот значок хираганы в Quillo") : QStringLiteral("Draw this hiragana character in Quillo"));
    }
    if (q.kind != TypedQuestion::Word)
        return ru ? QStringLiteral("Изобразите этот иероглиф в Quillo") : QStringLiteral("Draw this kanji in Quillo");
    if (Session.S.wordInput == WimQuilloTranscription)
        return ru ? QStringLiteral("Изобразите чтение этого слова в Quillo\n(хираганой или катаканой)")
                  : QStringLiteral("Draw this word reading in Quillo\n(in hiragana or katakana)");
    const QString w = Session.Card(n.Nomer).glyph;
    QString text = ru ? QStringLiteral("Изобразите это слово в Quillo") : QStringLiteral("Draw this word in Quillo");
    text += QStringLiteral(",\n");
    int kana = 0;
    for (QChar c : w) kana += IsKanaChar(c) || c == QChar(0x30FB);
    if (allKana(w)) {
        text += ru ? QStringLiteral("по вертикали либо горизонтали") : QStringLiteral("vertically or horizontally");
        if (w.size() > 3)
            text += ru ? QStringLiteral("\n(можно в несколько столбцов или рядов)") : QStringLiteral("\n(several columns or rows are allowed)");
    } else if (kana > 0) {
        text += ru ? QStringLiteral("один иероглиф или знак каны за другим, с щелчками по кнопке \"Дальше\"")
                   : QStringLiteral("one kanji or kana character after another, clicking on the \"Next\" button between them");
    } else {
        text += ru ? QStringLiteral("один иероглиф за другим, с щелчками по кнопке \"Дальше\"")
                   : QStringLiteral("one kanji after another, clicking on the \"Next\" button between them");
    }
    return text;
}

bool TDrillForm::AnswerIsDrawn() const {
    if (!Session.running() || Session.S.mode != ModeManualInput || Session.S.direction != 1) return false;
    return !AnswerIsTyped(Session.Question(Session.Run.node().Nomer));
}

QString TDrillForm::DrawnAnswer() const { return AnswerLabel[0]->text(); }

void TDrillForm::fillPanel(QRgb colour) {
    LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }").arg(QColor::fromRgba(colour).name()));
}

void TDrillForm::arrangeAnswerPlates() {
    const int lw = LowerPanel->width(), lh = LowerPanel->height();
    const int h0 = qRound((lh - 2) / 2.0);
    AnswerRect[0]->setGeometry(1, 1, lw - 2, h0);
    const int bottom0 = 1 + h0;
    AnswerRect[1]->setGeometry(1, bottom0, lw - 2, std::max(1, lh - 1 - bottom0));
    for (int j = 0; j < 2; ++j) AnswerLabel[j]->setGeometry(0, 0, AnswerRect[j]->width(), AnswerRect[j]->height());
    ManualInputButton->move(lw - 100, AnswerRect[1]->y() + 2);
    EraseButton->setGeometry(lw - 100, AnswerRect[1]->y() + 34, 90, 28);
    RemoveHintButton->setGeometry(lw - 140, AnswerRect[1]->y() + 98, 130, 28);
}

void TDrillForm::AdjustMChLabelFontSize(int j) {
    QFont f = AnswerLabel[j]->font();
    int size = std::max(1, qRound((LowerPanel->height() - 2) / 2.0 * 0.7));
    // Shrinks until the text fits the plate; a text that never fits ends at 1.
    for (;; --size) {
        f.setPixelSize(size);
        if (size <= 1 || QFontMetrics(f).horizontalAdvance(AnswerLabel[j]->text()) <= LowerPanel->width() - 40) break;
    }
    AnswerLabel[j]->setFont(f);
}

namespace {

QString plateSheet(const char* name, QRgb fill, bool bottomLine) {
    return QStringLiteral("QFrame#%1 { background: %2; border: none;%3 }")
        .arg(QLatin1String(name), QColor::fromRgba(fill).name(), bottomLine ? QStringLiteral(" border-bottom: 1px solid #A0A0A0;") : QString());
}

}  // namespace

void TDrillForm::ShowQuilloInfo() {
    if (!Session.running() || Session.Run.node().Chosen >= 0) return;
    const RunNode& n = Session.Run.node();
    const TypedQuestion q = Session.Question(n.Nomer);
    if (q.kind == TypedQuestion::Word && (Session.S.wordInput == WimTyping || Session.S.wordInput == WimTypingRM)) return;
    QuilloInfoLabel->setText(QuilloInstruction());
    QuilloInfoLabel->show();
    QuilloInfoLabel->raise();
    ArrowLabel->show();
    ArrowLabel->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{ManualInputButton, EraseButton, RemoveHintButton, ShowQuilloButton, TickGlyph, BatsuGlyph,
                                                      AnswerRect[0], AnswerRect[1]})
        w->hide();
    if (DrillKanjiByKanji && PrepareForNextKanji) PrepareForNextKanji(1);
}

void TDrillForm::StartQuilloForDrill() {
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    const TypedQuestion q = Session.Question(n.Nomer);
    // Words asked to be typed never take the pad.
    if (q.kind == TypedQuestion::Word && (Session.S.wordInput == WimTyping || Session.S.wordInput == WimTypingRM)) {
        StopQuilloForDrill();
        return;
    }
    const QString w = Session.Card(n.Nomer).glyph;
    DrillKanjiByKanji = q.kind == TypedQuestion::Word && Session.S.wordInput != WimQuilloTranscription && !allKana(w);
    const bool wantsKana = q.kind == TypedQuestion::Kana ||
                           (q.kind == TypedQuestion::Word && (Session.S.wordInput == WimQuilloTranscription || allKana(w)));
    WordHead.clear();
    arrangeAnswerPlates();
    QuilloLent = true;
    // The pad is set for each question: whole or by characters, kanji or kana.
    if (QuilloForDrill) QuilloForDrill(true, DrillKanjiByKanji, wantsKana);
    fillPanel(drillColor(dcFlashcardDataBackgroundColor));
    ShowQuilloInfo();
    ShowQuilloButton->hide();
    NextButton->setEnabled(n.Chosen != -1 && n.Nomer != ResultsShownAt);
}

void TDrillForm::StopQuilloForDrill() {
    QuilloInfoLabel->hide();
    ArrowLabel->hide();
    ShowQuilloButton->hide();
    if (!QuilloLent) return;
    QuilloLent = false;
    DrillKanjiByKanji = false;
    if (QuilloForDrill) QuilloForDrill(false, false, false);
}

void TDrillForm::ArrowLabelClick() {
    ShowQuilloButton->hide();
    if (QuilloLent) {
        // The pad only stepped aside.
        if (ShowPadAgain) ShowPadAgain();
        return;
    }
    if (Session.running()) StartQuilloForDrill();
}

void TDrillForm::HideQuillo() {
    if (!QuilloLent) return;
    if (HidePad) HidePad();
    const QRect enter = ManualInputButton->geometry();
    int y = RemoveHintButton->y();
    const int gap = RemoveHintButton->y() - enter.bottom();
    if (RemoveHintButton->isVisible() && gap > ShowQuilloButton->height())
        y = enter.bottom() + qRound((gap - ShowQuilloButton->height()) / 2.0);
    ShowQuilloButton->setGeometry(enter.x(), y, enter.width(), ShowQuilloButton->height());
    ShowQuilloButton->show();
    ShowQuilloButton->raise();
}

void TDrillForm::ShowQuilloResults(const QString& s, int k, bool thisIsHint) {
    if (!Session.running() || Session.Run.node().Chosen >= 0) return;
    const RunNode& n = Session.Run.node();
    QuilloInfoLabel->hide();
    ArrowLabel->hide();
    // A drawing replaces a hint on display.
    if (Session.Card(n.Nomer).kind != 1 && !thisIsHint && RemoveHintButton->isVisible() && RemoveHintButton->isEnabled())
        RemoveHintButtonClick();
    arrangeAnswerPlates();
    AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", drillColor(dcFlashcardChoiceOptionColor), false));
    AnswerRect[1]->setStyleSheet(plateSheet("AnswerRect1", drillColor(dcFlashcardChoiceOptionColor), false));
    AnswerLabel[0]->setText(WordHead + s);
    AdjustMChLabelFontSize(0);
    AnswerLabel[1]->clear();
    AnswerRect[0]->show();
    AnswerRect[1]->hide();
    ManualInputButton->setProperty("kanji", k);
    fillPanel(drillColor(dcFlashcardChoiceOptionColor));
    ManualInputButton->setEnabled(!AnswerLabel[0]->text().isEmpty());
    ManualInputButton->show();
    ManualInputButton->raise();
    EraseButton->setVisible(DrillKanjiByKanji);
    EraseButton->raise();
    if (thisIsHint || !EnterAutomaticallyWhenCorrect->isChecked()) return;
    const AnswerCheckResult r = Session.CheckCurrent(AnswerLabel[0]->text());
    if (r.correct && !r.several) {
        // The box's own check may have entered it already.
        if (Session.Run.node().Chosen < 0) ManualInputButtonClick();
    } else if (r.partial && DrillKanjiByKanji && PressPadNext) {
        PressPadNext();
    }
}

void TDrillForm::HideQuilloResults() {
    if (!Session.running() || Session.Run.node().Chosen >= 0) return;
    AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", drillColor(dcFlashcardChoiceOptionColor), false));
    AnswerLabel[0]->clear();
    AnswerLabel[1]->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{AnswerRect[0], AnswerRect[1], ManualInputButton, EraseButton, RemoveHintButton, TickGlyph, BatsuGlyph})
        w->hide();
    ManualInputButton->setProperty("kanji", 0);
    fillPanel(drillColor(dcFlashcardDataBackgroundColor));
    ShowQuilloInfo();
}

void TDrillForm::ShowQuilloAnswerAgain() {
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    if (n.Chosen < 0) {
        ShowQuilloInfo();
        return;
    }
    QuilloInfoLabel->hide();
    ArrowLabel->hide();
    ManualInputEdit->hide();
    ManualInputButton->hide();
    EraseButton->hide();
    RemoveHintButton->hide();
    arrangeAnswerPlates();
    AnswerLabel[0]->setText(n.Entered);
    AdjustMChLabelFontSize(0);
    AnswerRect[0]->show();
    const bool right = n.Chosen == TypedRight;
    TickGlyph->move(7, 7);
    BatsuGlyph->setVisible(!right);
    if (right) {
        AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", drillColor(dcFlashcardCorrectAnswerColor), true));
        AnswerRect[1]->hide();
    } else {
        BatsuGlyph->move(7, 7);
        TickGlyph->move(7, AnswerRect[1]->y() + 7);
        AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", drillColor(dcFlashcardWrongAnswerColor), true));
        AnswerRect[1]->setStyleSheet(plateSheet("AnswerRect1", drillColor(dcFlashcardCorrectAnswerColor), false));
        AnswerLabel[1]->setText(RightAnswerText(n.Nomer));
        AdjustMChLabelFontSize(1);
        AnswerRect[1]->show();
    }
    fillPanel(drillColor(dcFlashcardDataBackgroundColor));
    TickGlyph->show();
    TickGlyph->raise();
    BatsuGlyph->raise();
    NextButton->setEnabled(n.Nomer != ResultsShownAt || NextTag == 2);
}

void TDrillForm::AddToWordHead() {
    WordHead = AnswerLabel[0]->text();
}

void TDrillForm::EraseButtonClick() {
    if (ClearPad) ClearPad();
    WordHead.clear();
    HideQuilloResults();
    HintButton->setEnabled(true);
}

void TDrillForm::RemoveHintButtonClick() {
    if (!AnswerIsDrawn()) {
        ManualInputEdit->clear();
        HintAnswer.clear();
        HintRevealed = 0;
    } else {
        HideQuilloResults();
        WordHead.clear();
        if (PadVisible && !PadVisible()) HideQuillo();
    }
    RemoveHintButton->hide();
    if (Session.running() && Session.Run.node().Chosen < 0) HintButton->setEnabled(true);
}

// ------------------------------------------------------------------ fonts and colours

QRgb TDrillForm::kanjiColour() const {
    const QRgb c = FlashcardKanjiFont.Color;
    return qAlpha(c) ? c : 0xFF404040;
}

QString TDrillForm::kanjiFamily() const {
    const QString f = FlashcardKanjiFont.Font.Family;
    return f.isEmpty() ? QStringLiteral("Noto Sans CJK JP") : f;
}

QPixmap TDrillForm::GlyphPicture(const CardData& c, QRgb colour) const {
    // A kana at text size 24, a kanji as its 48-pixel glyph, both from the sheets.
    const int size = c.kind == 2 ? 24 : 48;
    ImageSurface img(c.kind == 2 ? 24 * std::max<qsizetype>(1, c.glyph.size()) + 4 : 48, size + 4);
    PrepareImageBitmap(img, 0x00FFFFFF, 0);
    const bool saved = DrawThisAsBitmap;
    DrawThisAsBitmap = true;
    if (c.kind == 2) {
        const double savedSize = CurrentTextSize;
        CurrentTextSize = 24;
        int x = 0;
        const bool katakana = !c.glyph.isEmpty() && c.glyph.at(0).unicode() >= 0x30A0;
        DrawReadingAsKana(GlyphSourceForceSheets, img, x, 0, c.reading.toLower(), katakana, colour);
        CurrentTextSize = savedSize;
    } else {
        DrawKanji48(img, c.kanji, 0, 0, colour, GlyphSourceForceSheets);
    }
    DrawThisAsBitmap = saved;
    EndImageScene(img);
    return QPixmap::fromImage(img.Bitmap);
}

namespace {

// Installed, and (for a family installed under its own name rather than a
// mapped Windows name) holding kanji: a Latin face would only show blanks.
bool faceDrawsKanji(const QString& family) {
    if (SystemFonts.isEmpty()) FillSystemFontLists();  // not read yet at the first check
    if (family.isEmpty() || !FontFoundInSystem(family, false)) return false;
    return !QFontDatabase::hasFamily(family) || FontHasGlyph(family, U'\u6F22');
}

}  // namespace

void TDrillForm::CheckTheSettingsFont() {
    // A face that is not installed gives way to the default.
    if (SystemFonts.isEmpty()) FillSystemFontLists();
    if (!FlashcardKanjiFont.Font.Family.isEmpty() && !FontFoundInSystem(FlashcardKanjiFont.Font.Family, false))
        FlashcardKanjiFont.Font.Family = DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family;
}

void TDrillForm::CheckTheFont() {
    // With neither the face nor the default, the card draws glyph pictures.
    CheckTheSettingsFont();
    KanjiFontIsAbsent = !faceDrawsKanji(kanjiFamily());
}

void TDrillForm::FontMenuItemClick(int which) {
    if (!PickFont) return;
    QFont now(which == 0 ? kanjiFamily() : (CursiveFontFamily.isEmpty() ? kanjiFamily() : CursiveFontFamily));
    now.setPointSize(48);
    bool ok = false;
    const QFont chosen = PickFont(which, now, &ok);
    if (!ok) return;
    if (which == 0) {
        FlashcardKanjiFont.Font.Family = chosen.family();
        FlashcardKanjiFont.Font.Bold = chosen.bold();
        FlashcardKanjiFont.Font.Italic = chosen.italic();
        HideNoFontLabel = false;
        KanjiFontIsAbsent = !faceDrawsKanji(chosen.family());
    } else {
        CursiveFontFamily = chosen.family();
        if (CursiveFontChanged) CursiveFontChanged(CursiveFontFamily);
    }
    RefreshColours();
}

void TDrillForm::ColorMenuItemClick(int index) {
    if (!PickColor) return;
    const bool kanji = index >= 1000;
    const QColor now = QColor::fromRgba(kanji ? kanjiColour() : drillColor(index));
    const QColor chosen = PickColor(now);
    if (!chosen.isValid()) return;
    if (kanji) FlashcardKanjiFont.Color = chosen.rgba();
    else DisplayFontsAndColors.Colors[size_t(index)] = chosen.rgba();
    RefreshColours();
}

void TDrillForm::KanjiFontDefaultClick() {
    FlashcardKanjiFont.Font.Family = DefaultFonts.Records[ddDefaultKanjiFont60].Font.Family;
    FlashcardKanjiFont.Font.Bold = false;
    FlashcardKanjiFont.Font.Italic = false;
    FlashcardKanjiFont.Font.Size = std::max(10, std::min(UpperPanel->height(), LowerPanel->height()) - 10);
    CheckTheFont();
    RefreshColours();
}

void TDrillForm::KanjiColorDefaultClick() {
    DisplayFontsAndColors.Colors[dcFlashcardBackgroundColor] = drillColor(dcEntryColor);
    FlashcardKanjiFont.Color = 0xFF404040;
    DisplayFontsAndColors.Colors[dcFlashcardDifficultKanjiColor] = 0xFFFF0000;
    DisplayFontsAndColors.Colors[dcFlashcardEasyKanjiColor] = 0xFF808080;
    RefreshColours();
}

void TDrillForm::DataColorDefaultClick() {
    DisplayFontsAndColors.Colors[dcFlashcardDataBackgroundColor] = drillColor(dcEntryColor);
    const QRgb nick = DefaultFonts.Records[ddDefaultNickFont].Color;
    const QRgb transcription = DefaultFonts.Records[ddDefaultTranscriptionFont].Color;
    DisplayFontsAndColors.Colors[dcFlashcardMeaningColor] = qAlpha(nick) ? nick : DisplayColorDefault(dcFlashcardMeaningColor);
    DisplayFontsAndColors.Colors[dcFlashcardOnColor] = 0xFF008080;
    DisplayFontsAndColors.Colors[dcFlashcardKunColor] = qAlpha(transcription) ? transcription : DisplayColorDefault(dcFlashcardKunColor);
    RefreshColours();
}

void TDrillForm::MChColorDefaultClick() {
    DisplayFontsAndColors.Colors[dcFlashcardChoiceOptionColor] = 0xFFF5F5DC;
    DisplayFontsAndColors.Colors[dcFlashcardHighlightedOptionColor] = 0xFFE6E6FA;
    DisplayFontsAndColors.Colors[dcFlashcardCorrectAnswerColor] = 0xFFB0E0E6;
    DisplayFontsAndColors.Colors[dcFlashcardWrongAnswerColor] = 0xFFFFB090;
    RefreshColours();
}

void TDrillForm::RefreshColours() {
    UpperPanel->setStyleSheet(QStringLiteral("QFrame#UpperPanel { background: %1; border: 1px solid #C0C0C0; }")
                                  .arg(QColor::fromRgba(drillColor(dcFlashcardBackgroundColor)).name()));
    if (!Session.running()) {
        fillPanel(drillColor(dcFlashcardDataBackgroundColor));
        return;
    }
    const RunNode& n = Session.Run.node();
    const CardData c = Session.Card(n.Nomer);
    drawKanjiSide(c, KanjiLabel->text() != QStringLiteral("?"));
    if (Session.S.mode == ModeMultipleChoice) {
        showPlates();
    } else if (AnswerIsDrawn()) {
        if (n.Chosen >= 0) ShowQuilloAnswerAgain();
    } else if (Session.S.mode == ModeManualInput && n.Chosen >= 0) {
        showManualInput();
    } else {
        fillPanel(drillColor(dcFlashcardDataBackgroundColor));
    }
    showData();
}

// ------------------------------------------------------------------ entry and other files

bool TDrillForm::EntryAvailable() const {
    if (!Session.running() || Session.S.scope == ScopeKana) return false;
    const int k = Session.kanjiOf(Session.Run.node().Nomer);
    return k > 0 && KanjiLabel->text() != QStringLiteral("?");
}

void TDrillForm::EntryButtonClick() {
    if (!EntryAvailable() || !OpenEntry) return;
    OpenEntry(Session.kanjiOf(Session.Run.node().Nomer), 0);
    HideQuillo();  // the entry takes the eye; a button brings the pad back
}

void TDrillForm::DrillImageMouseUp(Qt::KeyboardModifiers modifiers) {
    if (!EntryAvailable() || !OpenEntry) return;
    const int k = Session.kanjiOf(Session.Run.node().Nomer);
    const Qt::KeyboardModifiers m = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (m == Qt::NoModifier) {
        OpenEntry(k, 0);
        HideQuillo();
    } else if (m == Qt::ControlModifier) {
        OpenEntry(k, 1);
    } else if (m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        OpenEntry(k, 2);
    }
}

void TDrillForm::ShowOtherFiles() {
    OtherFilesLabel->hide();
    for (size_t i = 0; i < FileLabels.size(); ++i) {
        FileLabels[i]->hide();
        FileNotes[i]->hide();
    }
    if (Session.running() || m_scope->checkedId() != ScopeGroup || !GroupFileListing) return;
    const QStringList files = OtherGroupFiles(GroupFileListing(), CurrentGroupFileName ? CurrentGroupFileName() : QString());
    if (files.isEmpty()) return;
    OtherFilesLabel->setText(Tr3(QStringLiteral("Другие файлы:"), QStringLiteral("Other files:"), QStringLiteral("Altri file:")));
    OtherFilesLabel->setGeometry(10, 10, LowerPanel->width() - 20, 22);
    OtherFilesLabel->show();
    int y = 10 + 22 + 15;
    for (int i = 0; i < files.size() && i < int(FileLabels.size()); ++i) {
        QLabel* file = FileLabels[size_t(i)];
        file->setText(files[i]);
        file->adjustSize();
        file->move(10, y);
        file->show();
        const QString lower = files[i].toLower();
        const QString note = lower == QStringLiteral("samples") ? Tr3(QStringLiteral("(кандзи по темам)"), QStringLiteral("(kanji by topics)"), QStringLiteral("(kanji per argomento)"))
                             : lower == QStringLiteral("kotoba") ? Tr3(QStringLiteral("(японские слова)"), QStringLiteral("(Japanese words)"), QStringLiteral("(parole giapponesi)"))
                             : lower == QStringLiteral("jlpt")   ? Tr3(QStringLiteral("(кандзи по уровням JLPT)"), QStringLiteral("(kanji by JLPT levels)"), QStringLiteral("(kanji per livello JLPT)"))
                                                                 : QString();
        QLabel* n = FileNotes[size_t(i)];
        n->setText(note);
        n->adjustSize();
        n->move(file->x() + file->width() + 6, y);
        n->setVisible(!note.isEmpty());
        y += file->height() + 6;
    }
}

void TDrillForm::OtherFileClick(const QString& name) {
    if (Session.running() || !SwitchGroupFile) return;
    if (!SwitchGroupFile(name)) return;
    FillGroupsBox();
    fillUtilityBox();
    ClearAll(true);
}
