#include "words/widgets/PhonDict.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "search/ReadingInput.h"
#include "search/SearchScope.h"
#include "toolkit/Syllables.h"
#include "settings/SettingsKeys.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/Transcription.h"
#include "words/PanelChecks.h"
#include "words/PastedText.h"
#include "words/WordCaption.h"
#include "words/WordText.h"
#include "words/WordMarkup.h"
#include "words/widgets/WordHistoryView.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <tuple>
#include <utility>

namespace words {

namespace {
QString T3(int lang, const char* en, const char* ru, const char* it) {
    return QString::fromUtf8(lang == 2 ? ru : (lang == 3 ? it : en));
}

// `text` with line breaks between words, each line at most `width` wide
// where its words allow it.
QString BrokenToWidth(const QString& text, const QFontMetrics& fm, int width) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out, line;
    for (const QString& w : words) {
        const QString longer = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
            out += line + QLatin1Char('\n');
            line = w;
        } else {
            line = longer;
        }
    }
    return out + line;
}
}  // namespace

TPhonDict::TPhonDict(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PhD"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    m_mainLayout = v;
    auto* rl = new QLabel(this);
    rl->setObjectName(QStringLiteral("ReadingLabel"));
    auto* ml = new QLabel(this);
    ml->setObjectName(QStringLiteral("MeaningLabel"));
    Reading = new QLineEdit(this);
    Reading->setObjectName(QStringLiteral("Reading"));
    Reading->setMaxLength(50);
    Meaning = new QLineEdit(this);
    Meaning->setObjectName(QStringLiteral("Meaning"));
    Meaning->setMaxLength(100);
    SearchButton = new QPushButton(this);
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    SearchButton->setEnabled(false);
    SearchButton->setDefault(true);
    ClearButton = new QPushButton(this);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    ClearButton->setEnabled(false);
    ClearButton->installEventFilter(this);
    JointButton = new QPushButton(QStringLiteral("&&"), this);  // shown as one "&"
    JointButton->setObjectName(QStringLiteral("JointButton"));
    JointButton->setCheckable(true);
    JointButton->setEnabled(false);
    JointButton->setFixedWidth(30);
    // While the button is disabled it takes no mouse: this rectangle over it
    // shows the button's hint instead.
    JointButtonHintRectangle = new QWidget(this);
    JointButtonHintRectangle->setObjectName(QStringLiteral("JointButtonHintRectangle"));
    JointButtonHintRectangle->setAttribute(Qt::WA_NoSystemBackground);
    JointButtonHintRectangle->installEventFilter(this);
    JointButton->installEventFilter(this);
    SbyKR = new TWordSearch(this);
    SbyKR->SearchButton = [this]() -> QWidget* { return SearchButton; };
    // The expander's header: the summary of the scope is placed over it.
    ScopeHeader = new QWidget(this);
    ScopeHeader->setObjectName(QStringLiteral("ScopeHeader"));
    ScopeHeader->installEventFilter(this);
    ScopeExpander = new QToolButton(ScopeHeader);
    ScopeExpander->setObjectName(QStringLiteral("ScopeExpander"));
    ScopeExpander->setCheckable(true);
    ScopeExpander->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ScopeExpander->setArrowType(Qt::RightArrow);
    ScopeLabel = new QLabel(ScopeHeader);
    ScopeLabel->setObjectName(QStringLiteral("ScopeLabel"));
    ScopeLabel->setStyleSheet(QStringLiteral("color:#606060"));
    ScopeHeader->setFixedHeight(ScopeExpander->sizeHint().height());
    RefreshButton = new QToolButton(this);
    RefreshButton->setObjectName(QStringLiteral("RefreshButton"));
    RefreshButton->setText(QStringLiteral("⟳"));
    RefreshButton->setEnabled(false);
    OptionsButton = new QToolButton(this);
    OptionsButton->setObjectName(QStringLiteral("OptionsButton"));
    OptionsButton->setText(QStringLiteral("⚙"));
    // The opened scope drops down under the expander, over what lies below
    // it; it is placed by placeScopeContent, outside the panel's layout.
    auto* content = new QFrame(this);
    content->setObjectName(QStringLiteral("ScopeContent"));
    content->setFrameShape(QFrame::StyledPanel);
    content->setAutoFillBackground(true);
    ScopeContent = content;
    auto* sc = new QVBoxLayout(ScopeContent);
    sc->setContentsMargins(16, 4, 4, 4);
    sc->setSpacing(2);
    auto mkBox = [&](const char* name) {
        auto* b = new QCheckBox(ScopeContent);
        b->setObjectName(QLatin1String(name));
        // The caption breaks into lines and takes a smaller font to fit the
        // expander's width and height (fitScopeBoxes).
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setChecked(true);
        sc->addWidget(b);
        connect(b, &QCheckBox::toggled, this, [this] {
            WriteScopeLabel();
            CheckButtons();
        });
        return b;
    };
    InclHiragana = mkBox("InclHiragana");
    InclKatakana = mkBox("InclKatakana");
    InclSingles = mkBox("InclSingles");
    InclCompounds = mkBox("InclCompounds");
    InclNames = mkBox("InclNames");
    InclIllustrative = mkBox("InclIllustrative");
    PartsOfReadings = mkBox("PartsOfReadings");
    sc->addStretch(1);
    ScopeContent->hide();
    m_upper = new QGridLayout;
    v->addLayout(m_upper);
    TheCaption = new PanelCaption(this);
    TheCaption->setObjectName(QStringLiteral("TheCaption"));
    TheCaption->setStyleSheet(QStringLiteral("color:#404040"));
    // The caption gives way to the progress bar and to the history over the
    // columns; the rows below keep their place meanwhile.
    {
        QSizePolicy keep = TheCaption->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        TheCaption->setSizePolicy(keep);
    }
    m_captionRow = new QHBoxLayout;
    m_captionRow->setContentsMargins(0, 0, 0, 0);
    m_captionRow->addWidget(TheCaption, 1);
    v->addLayout(m_captionRow);
    Results = new WordResults(this);
    Results->setObjectName(QStringLiteral("Results"));
    Results->lookup = [this](int n, WQType& w) { return lookupWord(n, w); };
    Results->HistoryView->ReadingBoxFont = [this] { return Reading->font(); };
    Results->samplesOf = [](int n) {
        if (!TheDataModule || !TheDataModule->FDConnection.connected()) return QList<WQType>();
        try {
            return ReadSamples(TheDataModule->FDConnection, n, RussianData || MasterWordsInUse);
        } catch (const db::Error&) {
            // A table without samples: the word is drawn without them.
            return QList<WQType>();
        }
    };
    Results->OpenKanji = [this](int k) {
        if (OpenKanji) OpenKanji(k);
    };
    Results->KanjiToBox = [this](int k) { SbyKR->SendImageToPositioning(k); };
    Results->RerunSearch = [this](const SQHType& q) { rerun(q); };
    Results->AddToDrillGroup = [this](int nomer, const QString& written) {
        if (OfferWordToGroup) OfferWordToGroup(nomer, written);
    };
    SbyKR->ShowHelpChapter = [this](const QString& chapter) {
        if (Results->ShowHelpChapter) Results->ShowHelpChapter(chapter);
    };
    connect(Results, &WordResults::headingChanged, TheCaption, [this](const QString& t) { TheCaption->setText(t); });
    Results->PanelToolsChanged = [this] {
        OptionsButton->setEnabled(!Results->historyOverColumns());
        TheCaption->setVisible(Results->captionShown());
    };
    v->addWidget(Results, 1);
    // Refresh and Options stand among the result tools, in their order.
    Results->AddPanelTools(RefreshButton, OptionsButton);
    SearchButton->installEventFilter(this);
    Results->AboveAllButton->installEventFilter(this);
    Results->ShowMoreButton->installEventFilter(this);  // the caption gives way to More
    TheCaption->installEventFilter(this);
    SetUpperPartWidths();

    OptionsMenu = new QMenu(this);
    OptionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
    // The orders and the commonness band that refines them: one submenu.
    OrderBy = OptionsMenu->addMenu(QString());
    OrderBy->setObjectName(QStringLiteral("OrderBy"));
    auto* order = new QActionGroup(this);
    auto mkOrder = [&](int tag) {
        QAction* a = OrderBy->addAction(QString());
        a->setCheckable(true);
        a->setData(tag);
        order->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag] {
            OrderTag = tag;
            RefreshButtonClick();
        });
        return a;
    };
    GojuonOrder = mkOrder(1);
    TranscriptionOrder = mkOrder(2);
    KanjiOrder = mkOrder(3);
    TranscriptionOrder->setChecked(true);
    OrderBy->addSeparator();
    CommonWordsFirst = OrderBy->addAction(QString());
    CommonWordsFirst->setCheckable(true);
    CommonWordsFirst->setChecked(true);
    SearchForKanji = OptionsMenu->addMenu(QString());
    OfferKanjiSearch = SearchForKanji->addAction(QString());
    JointSearch = SearchForKanji->addAction(QString());
    OfferKanjiSearch->setCheckable(true);
    OfferKanjiSearch->setChecked(true);
    JointSearch->setCheckable(true);
    // A joint search shows the kanji anyway: nothing left to offer.
    connect(JointSearch, &QAction::toggled, this, [this](bool on) {
        OfferKanjiSearch->setChecked(!on);
        OfferKanjiSearch->setEnabled(!on);
    });
    // An offer made under the old choice no longer stands.
    for (QAction* a : {OfferKanjiSearch, JointSearch})
        connect(a, &QAction::triggered, this, [this] {
            if (HideNothingFound) HideNothingFound();
        });
    mPriority = OptionsMenu->addMenu(QString());
    auto* prio = new QActionGroup(this);
    mPriorityRM = mPriority->addAction(QString());
    mPriorityKR = mPriority->addAction(QString());
    for (QAction* a : {mPriorityRM, mPriorityKR}) {
        a->setCheckable(true);
        prio->addAction(a);
        connect(a, &QAction::triggered, this, &TPhonDict::CheckButtons);
    }
    mPriorityRM->setChecked(true);
    OptionsMenu->addSeparator();
    ClearReadings = OptionsMenu->addAction(QString());
    ClearMeanings = OptionsMenu->addAction(QString());
    ClearKanji = OptionsMenu->addAction(QString());
    ClearRadicals = OptionsMenu->addAction(QString());
    for (QAction* a : {ClearReadings, ClearMeanings, ClearKanji, ClearRadicals}) a->setCheckable(true);
    OptionsMenu->addSeparator();
    AddAllWordsToDrillGroup = OptionsMenu->addAction(QString());
    AddAllWordsToDrillGroup->setObjectName(QStringLiteral("AddAllWordsToDrillGroup"));
    AddAllWordsToDrillGroup->setEnabled(false);
    connect(AddAllWordsToDrillGroup, &QAction::triggered, this, [this] {
        std::vector<int> words;
        // The page shown, in its order.
        const int n = Found.WQOrder.empty() ? int(Found.WQ.size()) : int(Found.WQOrder.size());
        const int first = std::min(n, Results->pageStart());
        for (int p = first; p < n && p < first + WordPage::PageSize; ++p) {
            const int i = Found.WQOrder.empty() ? p : Found.WQOrder[size_t(p)];
            if (i >= 0 && i < int(Found.WQ.size())) words.push_back(Found.WQ[size_t(i)].Nomer);
        }
        if (OfferAllWordsToGroup && !words.empty()) OfferAllWordsToGroup(words);
    });
    // The menu opens under the button, 20 pixels to its left.
    connect(OptionsButton, &QToolButton::clicked, this,
            [this] { OptionsMenu->popup(OptionsButton->mapToGlobal(QPoint(-20, OptionsButton->height()))); });

    connect(Reading, &QLineEdit::textChanged, this, [this] {
        ReadingAnalysisState = 0;
        ReadingAnalysisMessage.clear();
        CheckButtons();
    });
    connect(Meaning, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (MeaningChanged) MeaningChanged(ReadingAnalysisState > 0);
        ReadingAnalysisState = 0;
        ReadingAnalysisMessage.clear();
        if (!t.isEmpty() && t.count(QLatin1Char('?')) == t.size()) Meaning->clear();
        CheckButtons();
    });
    Reading->installEventFilter(this);
    Meaning->installEventFilter(this);
    connect(Reading, &QLineEdit::returnPressed, this, &TPhonDict::SearchButtonClick);
    connect(Meaning, &QLineEdit::returnPressed, this, &TPhonDict::SearchButtonClick);
    connect(SearchButton, &QPushButton::clicked, this, &TPhonDict::SearchButtonClick);
    connect(ClearButton, &QPushButton::clicked, this, &TPhonDict::ClearButtonClick);
    connect(RefreshButton, &QToolButton::clicked, this, &TPhonDict::RefreshButtonClick);
    connect(JointButton, &QPushButton::clicked, this, [this](bool on) { SetByHand = on; });
    connect(SbyKR, &TWordSearch::changed, this, [this] {
        if (m_wide) placeUpperPart();  // radical mode's taller box
        CheckButtons();
    });
    connect(SbyKR, &TWordSearch::wantsShow, this, [this] {
        if (ShowPanelAndTab) ShowPanelAndTab();
    });
    connect(ScopeExpander, &QToolButton::toggled, this, [this](bool on) {
        ScopeExpander->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        ScopeContent->setVisible(on);
        placeScopeContent();
        ScopeHeader->raise();
        hideHistoryOverColumns();
    });
    // A click on the found words puts the opened scope away.
    Results->CollapseScope = [this] { ScopeExpander->setChecked(false); };
    SwitchLanguage(InterfaceLanguage);
}

TPhonDict::~TPhonDict() = default;

void TPhonDict::wheelEvent(QWheelEvent* e) {
    Results->ScrollByWheel(e->angleDelta().y());
    e->accept();
}

void TPhonDict::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    if (e->size().width() != e->oldSize().width()) SetUpperPartWidths();
    placeScopeContent();
}

// The Kanji => Words box hugs the right edge beside the two boxes, the "&&"
// button just left of it; Clear stands under the labels, Search under the
// boxes up to the scope expander under the Kanji => Words box, and the
// caption shares the row of the tool buttons. A panel too narrow for the
// boxes beside the Kanji => Words box (a small screen) stacks them:
// Search and Clear beside the boxes, the box, the expander, the caption
// and the tools under each other.
void TPhonDict::SetUpperPartWidths() {
    if (!m_upperArranged || m_remeasure) {
        // What the stacked rows need is the panel's least width in either
        // arrangement: the window plans its columns by it.
        m_upperArranged = true;
        m_remeasure = false;
        arrangeUpperPart(false);
        m_stackedMinimumWidth = m_mainLayout->minimumSize().width();
    }
    const bool wide = sideBySideBoxWidth() >= minimumBoxWidth() && captionRoom() >= captionNeed();
    if (wide != m_wide) arrangeUpperPart(wide);
    else if (wide) placeUpperPart();
}

// The width the Reading and Meaning boxes have beside the Kanji => Words box.
int TPhonDict::sideBySideBoxWidth() const {
    auto* rl = findChild<QLabel*>(QStringLiteral("ReadingLabel"));
    auto* ml = findChild<QLabel*>(QStringLiteral("MeaningLabel"));
    const int labels = std::max(rl->sizeHint().width(), ml->sizeHint().width());
    const int boxX = width() - TWordSearch::DesignWidth - 3;
    return boxX - (m_mainLayout->contentsMargins().left() + labels + 8) - 24;
}

// Beside the tools the caption has the room left of them, up to a pixel
// into them.
int TPhonDict::captionRoom() const {
    const QMargins m = m_mainLayout->contentsMargins();
    auto* tools = Results->findChild<QWidget*>(QStringLiteral("ButtonsLayout"));
    return width() - m.left() - m.right() - tools->sizeHint().width() + 1;
}

// The dictionary's name stands whole in the caption (a narrower panel, as
// three panels in a 1920-pixel window give, stacks its rows and the caption
// gets a line of its own).
int TPhonDict::captionNeed() const {
    CaptionState s;
    s.language = m_language;
    s.russianEdition = RussianEdition;
    return TheCaption->fontMetrics().horizontalAdvance(FormHeading(s)) + 2 * TheCaption->margin() + 2;
}

// Beside the Kanji => Words box the boxes show six letters at least, and
// Search (as wide as a box and 21 more) its whole caption. A narrower panel
// (an 800x600 screen) stacks its rows instead: at the written places its
// boxes would have no room left.
int TPhonDict::minimumBoxWidth() const {
    const QFontMetrics fm(Reading->font());
    const int frame = Reading->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    const int caption = SearchButton->fontMetrics().horizontalAdvance(SearchButton->text()) + 12;
    return std::max(6 * fm.averageCharWidth() + frame, caption - 21);
}

QSize TPhonDict::minimumSizeHint() const {
    // The window sizes the whole left column by this width, and the options
    // page and the radical buttons that share that column need the 348 the
    // stacked rows asked for while the box was wider than its design size.
    constexpr int LeftColumnLeastWidth = 348;
    QSize h = QFrame::minimumSizeHint();
    h.setWidth(std::max({h.width(), m_stackedMinimumWidth, LeftColumnLeastWidth}));
    return h;
}

void TPhonDict::arrangeUpperPart(bool wide) {
    constexpr int StackedJointWidth = 30;  // "&&" beside the stacked box
    auto* rl = findChild<QLabel*>(QStringLiteral("ReadingLabel"));
    auto* ml = findChild<QLabel*>(QStringLiteral("MeaningLabel"));
    m_wide = wide;
    while (QLayoutItem* it = m_upper->takeAt(0)) delete it;  // the widgets stay
    m_upperSpace = nullptr;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    if (wide) {
        // Placed by placeUpperPart at the written distances; the layout only
        // keeps their height free.
        m_upperSpace = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_upper->addItem(m_upperSpace, 0, 0);
        JointButton->setFixedWidth(17);
        SbyKR->setMinimumWidth(0);
        SbyKR->setMaximumWidth(QWIDGETSIZE_MAX);
        for (QLineEdit* e : {Reading, Meaning}) e->setMinimumWidth(0);
    } else {
        m_upper->setHorizontalSpacing(-1);
        m_upper->addWidget(rl, 0, 0, right);
        m_upper->addWidget(Reading, 0, 1);
        m_upper->addWidget(SearchButton, 0, 2);
        m_upper->addWidget(ml, 1, 0, right);
        m_upper->addWidget(Meaning, 1, 1);
        m_upper->addWidget(ClearButton, 1, 2);
        // The box with "&&" beside it, not in the column of Search and Clear.
        auto* boxRow = new QHBoxLayout;
        boxRow->addWidget(SbyKR, 1);
        boxRow->addWidget(JointButton);
        m_upper->addLayout(boxRow, 2, 0, 1, 3);
        // The expander under the box, as wide as it.
        auto* scopeRow = new QHBoxLayout;
        scopeRow->addWidget(ScopeHeader, 1);
        scopeRow->addSpacing(StackedJointWidth + boxRow->spacing());
        m_upper->addLayout(scopeRow, 3, 0, 1, 3);
        JointButton->setFixedWidth(StackedJointWidth);
        SbyKR->setMinimumWidth(0);
        SbyKR->setMaximumWidth(QWIDGETSIZE_MAX);
        for (QLineEdit* e : {Reading, Meaning}) e->setMinimumWidth(0);
        m_upper->setColumnStretch(1, 1);
    }
    // The caption: in the tools' row, or on a line of its own above it.
    // More stands under Search's right edge: beside the tools, or at the
    // end of the caption's own line (as high as the button, so that the
    // columns do not move when it shows).
    TheCaption->setMinimumWidth(0);
    if (wide) {
        m_captionRow->removeWidget(TheCaption);
        Results->PlaceCaption(TheCaption);
        Results->PlaceMoreButton(nullptr);
        TheCaption->setMinimumHeight(0);
    } else {
        if (m_captionRow->indexOf(TheCaption) < 0) {
            Results->PlaceCaption(nullptr);
            TheCaption->setParent(this);
            m_captionRow->insertWidget(0, TheCaption, 1);
            TheCaption->setVisible(Results->captionShown());
        }
        Results->PlaceMoreButton(m_captionRow);
        TheCaption->setMinimumHeight(Results->ShowMoreButton->sizeHint().height());
    }
    if (wide) placeUpperPart();
    alignMoreButton();
    placeScopeContent();
}

// The side-by-side upper part at its written distances from the panel's
// right edge and from the labels.
void TPhonDict::placeUpperPart() {
    if (!m_wide) return;
    auto* rl = findChild<QLabel*>(QStringLiteral("ReadingLabel"));
    auto* ml = findChild<QLabel*>(QStringLiteral("MeaningLabel"));
    const QMargins m = m_mainLayout->contentsMargins();
    const int top = m.top();
    const int editH = Reading->sizeHint().height();
    const int boxW = TWordSearch::DesignWidth;
    const int upper = std::max(2 * editH + 2, int(TWordSearch::DesignHeight));
    const int rowY = top + upper + 3;
    const int rowH = std::max(SearchButton->sizeHint().height(), ScopeHeader->height());
    const int boxX = width() - boxW - 3;
    // In radical mode the box is taller by rising: what is under it stays.
    const int rise = SbyKR->sizeHint().height() - TWordSearch::DesignHeight;
    SbyKR->setGeometry(boxX, top + (upper - TWordSearch::DesignHeight) / 2 - rise, boxW, SbyKR->sizeHint().height());
    // The expander ends where the result columns end.
    ScopeHeader->setGeometry(boxX + 2, rowY + (rowH - ScopeHeader->height()) / 2, width() - m.right() - boxX - 2,
                             ScopeHeader->height());
    const int jointH = JointButton->sizeHint().height();
    JointButton->setGeometry(boxX - 20, top + (upper - jointH) / 2, JointButton->width(), jointH);
    JointButtonHintRectangle->setGeometry(JointButton->geometry());
    // Both labels end 8 before the boxes; a Reading label longer than the
    // Meaning one moves both right rather than out of the panel.
    const int rlW = rl->sizeHint().width(), mlW = ml->sizeHint().width();
    const int mlX = m.left() + std::max(0, rlW - mlW);
    const int boxesX = mlX + mlW + 8;
    const int boxesW = boxX - boxesX - 24;
    const int readingY = top + (upper - 2 * editH - 2) / 2;
    Reading->setGeometry(boxesX, readingY, boxesW, editH);
    Meaning->setGeometry(boxesX, readingY + editH + 2, boxesW, editH);
    rl->setGeometry(boxesX - 8 - rlW, readingY, rlW, editH);
    ml->setGeometry(mlX, readingY + editH + 2, mlW, editH);
    const int buttonH = SearchButton->sizeHint().height();
    SearchButton->setGeometry(boxesX, rowY + (rowH - buttonH) / 2, ScopeHeader->x() - boxesX - 5, buttonH);
    ClearButton->setGeometry(m.left(), rowY + (rowH - buttonH) / 2, boxesX - m.left() - 5, buttonH);
    if (m_upperSpace && m_upperSpace->sizeHint().height() != upper + 3 + rowH) {
        m_upperSpace->changeSize(0, upper + 3 + rowH, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_upper->invalidate();
    }
    alignMoreButton();
}

void PanelCaption::setText(const QString& text) {
    QLabel::setText(text);
    fit();
}

void PanelCaption::setTextLimit(int right) {
    m_limit = right;  // fitted again also when only the label's size changed
    fit();
}

void PanelCaption::fit() {
    // The font the label has from its parent, without a smaller one of ours.
    const QFont base = parentWidget() ? parentWidget()->font() : font();
    const int right = m_limit >= 0 ? std::min(m_limit, x() + width()) : x() + width();
    const int room = right - x() - 2 * margin();
    QFont f = base;
    while (f.pointSizeF() > 0 && QFontMetrics(f).horizontalAdvance(text()) > room &&
           f.pointSizeF() > base.pointSizeF() - 2)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    if (f == base) {
        if (testAttribute(Qt::WA_SetFont)) setFont(QFont());  // inherit again
    } else if (f != font()) {
        setFont(f);
    }
}

// More, shown beside the tools, stands over the caption's right part.
void TPhonDict::fitCaption() {
    QPushButton* more = Results->ShowMoreButton;
    const bool over = m_wide && more->isVisible() && TheCaption->parentWidget() == more->parentWidget();
    TheCaption->setTextLimit(over ? more->x() : -1);
}

void TPhonDict::alignMoreButton() {
    if (!Results) return;
    Results->AlignMoreButton(m_wide ? Results->mapFrom(this, SearchButton->geometry().topRight()).x() : -1);
    Results->AlignProgressBar(SearchButton, ClearButton);
}

// The summary of the scope centred 100 pixels before the expander's right
// edge (Italian: right-aligned 5 before it), never over the expander button:
// its border would cross the text (the Russian button is the widest).
void TPhonDict::PositionScopeLabel() {
    ScopeExpander->adjustSize();
    ScopeExpander->move(0, 0);
    ScopeLabel->adjustSize();
    const int e = ScopeHeader->width(), w = ScopeLabel->width();
    const int x = m_language == 3 ? e - w - 5 : e - w - (200 - w) / 2;
    const int clear = ScopeExpander->x() + ScopeExpander->width() + 4;
    ScopeLabel->move(std::max(x, std::max(103, clear)), (ScopeHeader->height() - ScopeLabel->height()) / 2);
    ScopeLabel->raise();
}

// The seven captions whole, each broken into lines at its blanks, in the
// largest font from the panel's own down to MinimumScopeFontSize with which
// every line keeps inside `width` and the boxes inside ScopeContentHeight.
// A font that still needs more room (a large system font) makes the list
// taller rather than cut a caption. Returns the height the list needs.
int TPhonDict::fitScopeBoxes(int width) {
    const QList<QCheckBox*> boxes = {InclHiragana, InclKatakana,     InclSingles,    InclCompounds,
                                     InclNames,    InclIllustrative, PartsOfReadings};
    auto* sc = static_cast<QVBoxLayout*>(ScopeContent->layout());
    const QMargins m = sc->contentsMargins();
    const int frame = 2 * static_cast<QFrame*>(ScopeContent)->frameWidth();
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, InclHiragana) +
                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, InclHiragana);
    const int room = width - frame - m.left() - m.right() - indicator - 4;
    const double largest = std::max(QFontInfo(font()).pointSizeF(), MinimumScopeFontSize);
    int needed = 0;
    for (double size = largest;; size -= 0.5) {
        const bool smallest = size - 0.5 < MinimumScopeFontSize;
        QFont f = font();
        f.setPointSizeF(size);
        const QFontMetrics fm(f);
        bool fits = true;
        needed = frame + m.top() + m.bottom() + sc->spacing() * int(boxes.size() - 1);
        for (QCheckBox* b : boxes) {
            const QString text = BrokenToWidth(b->property("fullText").toString(), fm, room);
            for (const QString& line : text.split(QLatin1Char('\n')))
                if (fm.horizontalAdvance(line) > room) fits = false;
            b->setFont(f);
            b->setText(text);
            needed += b->sizeHint().height();
        }
        if (needed > ScopeContentHeight) fits = false;
        if (fits || smallest) break;
    }
    return std::max(needed, ScopeContentHeight);
}

void TPhonDict::placeScopeContent() {
    if (!ScopeContent->isVisible()) return;
    const QRect header = ScopeHeader->geometry();
    const int height = fitScopeBoxes(header.width());
    ScopeContent->setGeometry(header.x(), header.bottom() + 1, header.width(), height);
    ScopeContent->raise();
}

void TPhonDict::showEvent(QShowEvent* e) {
    if (m_language != InterfaceLanguage) SwitchLanguage(InterfaceLanguage);
    QFrame::showEvent(e);
}

void TPhonDict::setDatabase(const QString& path, bool russianData) {
    if (path == m_dbPath && russianData == m_russianData && m_runner) return;
    m_dbPath = path;
    m_russianData = russianData;
    m_wordByNomer.reset();  // the look-up reads the other file or meaning column now
    // Radical mode on the master reads the edition's decompositions.
    m_runner = std::make_unique<WordSearchRunner>(path, russianData, nullptr,
                                                  MasterDatabaseInUse ? EditionDatabasePath() : QString());
    connect(m_runner.get(), &WordSearchRunner::firstPage, this, &TPhonDict::showFirstPage);
    connect(m_runner.get(), &WordSearchRunner::done, this, &TPhonDict::showOutcome);
    m_firstPageOf = 0;
    // The old runner's search reports no more; the query was the old file's.
    m_searchRunning = m_refreshing = m_haveQuery = false;
    m_pastedQuery.reset();
}

void TPhonDict::SwitchLanguage(int l) {
    m_language = l;
    findChild<QLabel*>(QStringLiteral("ReadingLabel"))->setText(T3(l, "Reading:", "Чтение:", "Lettura:"));
    findChild<QLabel*>(QStringLiteral("MeaningLabel"))->setText(T3(l, "Meaning:", "Значение:", "Significato:"));
    ClearButton->setText(T3(l, "Clear", "Очистить", "Pulisci"));
    {
        QFont f = ClearButton->font();
        f.setPixelSize(l == 2 ? 11 : 12);  // the longer Russian word a size smaller
        ClearButton->setFont(f);
    }
    SearchButton->setText(T3(l, "Search", "Поиск", "Cerca"));
    ScopeExpander->setText(T3(l, "Search scope", "Поле поиска", "Ambito di ricerca"));
    RefreshButton->setToolTip(T3(l, "Refresh<k>Ctrl+R", "Перезагрузить<k>Ctrl+R", "Ricarica<k>Ctrl+R"));
    OptionsButton->setToolTip(T3(l, "Settings and options", "Установки и опции", "Impostazioni e opzioni"));
    JointButton->setToolTip(T3(l, "Search by both reading/meaning<br>and kanji/radicals",
                               "Поиск как по чтению/значению,<br>так и по иероглифам/радикалам",
                               "Cerca sia per lettura/significato<br> che per radicali del kanji"));
    OrderBy->setTitle(T3(l, "Arrange words by...", "Порядок вывода слов", "Ordina parole per..."));
    GojuonOrder->setText(T3(l, "Gojuon (A-I-U-E-O...)", "Годзюон (А-И-У-Э-О...)", "Gojuon (A-I-U-E-O...)"));
    TranscriptionOrder->setText(T3(l, "Romaji (Latin transcription)", "Латиница", "Romaji"));
    KanjiOrder->setText(T3(l, "Kanji in their JIS order", "Иероглифы в порядке JIS", "Kanji"));
    CommonWordsFirst->setText(T3(l, "Common words first", "С учетом употребимости", "Common words first"));
    mPriorityRM->setText(T3(l, "Search by reading/meaning", "Поиск по чтению/значению", "Cerca per lettura/significato"));
    mPriorityKR->setText(T3(l, "Search by kanji/radicals", "Поиск по иероглифам/радикалам", "Cerca per kanji/radicali"));
    ClearReadings->setText(T3(l, "Clear reading after search", "Стирать чтение после поиска",
                              "Elimina la lettura dopo la ricerca"));
    ClearMeanings->setText(T3(l, "Clear meaning after search", "Стирать значение после поиска",
                              "Elimina il significato dopo la ricerca"));
    ClearKanji->setText(T3(l, "Clear kanji after search", "Стирать иероглифы после поиска", "Elimina i kanji dopo la ricerca"));
    AddAllWordsToDrillGroup->setText(T3(l, "Add all words to a flashcard group", "Добавить все слова в учебную группу",
                                        "Add all words to a flashcard group"));
    ClearRadicals->setText(T3(l, "Clear radicals after search", "Стирать радикалы после поиска",
                              "Elimina i radicali dopo la ricerca"));
    SearchForKanji->setTitle(T3(l, "Search for kanji by reading/meaning", "Поиск иероглифов по чтению/значению",
                                "Cerca kanji per lettura/significato"));
    OfferKanjiSearch->setText(T3(l, "Offer it when no words are found", "Предлагать, если слово не найдено",
                                 "Proposto quando nessuna parole viene trovata"));
    JointSearch->setText(T3(l, "Search for words and kanji in one go", "Сразу искать слова и иероглифы",
                            "Cerca parole e kanji in una sola volta"));
    mPriority->setTitle(T3(l, "Priority when '&&' button is off", "Приоритет при выключенной кнопке '&&'",
                           "Priorità quando il pulsante '&&' è disattivato"));
    InclHiragana->setText(T3(l, "Hiragana words", "Слова из хираганы", "Parole in Hiragana"));
    InclKatakana->setText(T3(l, "Katakana words", "Слова из катаканы", "Parole in Katakana"));
    InclSingles->setText(T3(l, "One-kanji words", "Слова из одиночных иероглифов", "Parole di un kanji"));
    InclCompounds->setText(T3(l, "Kanji compounds", "Сочетания иероглифов", "Kanji composti"));
    InclNames->setText(T3(l, "Including names", "Включая имена", "Compresi i nomi"));
    InclIllustrative->setText(T3(l, "Including made-up examples", "Включая придуманные примеры",
                                 "Compresi gli esempi realizzati"));
    PartsOfReadings->setText(T3(l, "Search by reading including smaller words inside long readings",
                                "При поиске по чтениям учитывать отдельные слова внутри чтений",
                                "Cerca per lettura includendo parole più piccole all'interno di letture lunghe"));
    for (QCheckBox* b : {InclHiragana, InclKatakana, InclSingles, InclCompounds, InclNames, InclIllustrative,
                         PartsOfReadings})
        b->setProperty("fullText", b->text());
    placeScopeContent();
    SbyKR->SwitchLanguage(l);
    Results->SwitchLanguage(l);
    m_remeasure = true;  // the texts' widths changed
    SetUpperPartWidths();
    WriteScopeLabel();
}

void TPhonDict::WriteScopeLabel() {
    bool empty = false;
    ScopeLabel->setText(ScopeLabelText(scopeOptions(), m_language, &empty));
    ScopeLabel->setProperty("emptyScope", empty);
    PositionScopeLabel();
}

// Search needs a reading or meaning that may be searched, or the Kanji =>
// Words box alone; "&&" joins both and keeps the state the user chose.
void TPhonDict::CheckButtons() {
    const QString m = Meaning->text(), r = NormalizeLongVowels(Reading->text());
    const bool okM = LettersAreCorrect(m, false, RussianEdition), okR = LettersAreCorrect(r, true, RussianEdition);
    const bool valid = (okM && (okR || Reading->text().isEmpty())) || (okR && (okM || m.isEmpty()));
    const bool box = SbyKR->IsSpecified();
    const bool searchable = DatabaseSound && !ScopeLabel->property("emptyScope").toBool();
    bool joint = false;
    if (valid) {
        SearchButton->setEnabled(searchable);
        ClearButton->setEnabled(true);
        joint = box;
    } else if (box && (mPriorityKR->isChecked() || (Reading->text().isEmpty() && m.isEmpty()))) {
        SearchButton->setEnabled(searchable);
        ClearButton->setEnabled(true);
    } else {
        SearchButton->setEnabled(false);
        ClearButton->setEnabled(false);
    }
    JointButton->setEnabled(joint);
    JointButton->setChecked(joint && SetByHand);
    JointButtonHintRectangle->setGeometry(JointButton->geometry());
    JointButtonHintRectangle->setVisible(!joint && JointButton->isVisible());
    JointButtonHintRectangle->raise();
    if (joint && m_jointHintShown) {
        m_jointHintShown = false;
        if (Results->hintHooks.HideHint) Results->hintHooks.HideHint();
    }
}

bool TPhonDict::eventFilter(QObject* o, QEvent* e) {
    if (Results && (o == Results->ShowMoreButton || o == TheCaption) &&
        (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
         e->type() == QEvent::Hide))
        fitCaption();
    if ((o == SearchButton || (Results && o == Results->AboveAllButton)) &&
        (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        alignMoreButton();
    if (o == ScopeHeader && e->type() == QEvent::Resize) PositionScopeLabel();
    if (o == ScopeHeader && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) placeScopeContent();
    // Stop is as wide as Clear.
    if (o == ClearButton && e->type() == QEvent::Resize && Results) Results->StopButton->setFixedWidth(ClearButton->width());
    if (o == JointButton && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                             e->type() == QEvent::Hide)) {
        JointButtonHintRectangle->setGeometry(JointButton->geometry());
        JointButtonHintRectangle->setVisible(!JointButton->isEnabled() && JointButton->isVisible());
        JointButtonHintRectangle->raise();
    }
    if (o == JointButtonHintRectangle) {
        // The disabled button's hint at its left edge, 6 pixels below it.
        if (e->type() == QEvent::Enter && Results->hintHooks.ShowCommonHint) {
            m_jointHintShown = true;
            Results->hintHooks.ShowCommonHint(JointButton->toolTip(),
                                              JointButton->mapToGlobal(QPoint(0, JointButton->height() + 6)));
        } else if (e->type() == QEvent::Leave && m_jointHintShown) {
            m_jointHintShown = false;
            if (Results->hintHooks.HideHint) Results->hintHooks.HideHint();
        }
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box || (box != Reading && box != Meaning)) return QFrame::eventFilter(o, e);
    const bool isReading = box == Reading;
    if (e->type() == QEvent::FocusIn) {
        PhDFocusedEdit = isReading ? 1 : 2;
        return QFrame::eventFilter(o, e);
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        QString& previous = isReading ? PreviousReading : PreviousMeaning;
        if (!box->text().isEmpty()) {
            previous = box->text();
            box->clear();
        } else {
            box->setText(previous);
        }
        return true;
    }
    if (e->type() != QEvent::KeyPress) return QFrame::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool typed = k->text().size() == 1 && k->text()[0].isPrint() && !(k->modifiers() & Qt::ControlModifier);
    // Typing over the whole selected text starts from an empty box, whether
    // the key is then taken or not.
    if (typed && box->hasSelectedText() && box->selectedText() == box->text()) box->clear();
    if (!isReading && HasBeenPasted) {
        HasBeenPasted = false;
        return true;
    }
    // Home at the start of the text and End at its end go on to the list
    // under the pointer: the query history, else the result columns.
    if ((k->key() == Qt::Key_Home || k->key() == Qt::Key_End) && k->modifiers() == Qt::NoModifier) {
        const int at = box->cursorPosition();
        if (box->text().isEmpty() || (k->key() == Qt::Key_Home ? at == 0 : at == box->text().size())) {
            QWidget* history = Results->HistoryView;
            const bool overHistory =
                history->isVisible() && history->rect().contains(history->mapFromGlobal(QCursor::pos()));
            QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers());
            QCoreApplication::sendEvent(overHistory ? history : static_cast<QWidget*>(Results), &copy);
        }
        return QFrame::eventFilter(o, e);
    }
    if (!typed) return QFrame::eventFilter(o, e);  // navigation, editing and shortcuts pass
    const QChar c = BoxKey(box->text(), k->text()[0], isReading, RussianEdition);
    if (c.isNull()) return true;
    if (c != k->text()[0]) {
        box->insert(QString(c));
        return true;
    }
    return QFrame::eventFilter(o, e);
}

void TPhonDict::PasteMade() {
    HasBeenPasted = true;
    QTimer::singleShot(0, this, [this] { HasBeenPasted = false; });
}

void TPhonDict::ClearButtonClick() {
    PreviousReading = Reading->text();
    PreviousMeaning = Meaning->text();
    Reading->clear();
    Meaning->clear();
    if (SbyKR->IsSpecified()) SbyKR->ClearAll();
    CheckButtons();
}

ScopeOptions TPhonDict::scopeOptions() const {
    ScopeOptions o;
    o.InclNames = InclNames->isChecked();
    o.InclKatakana = InclKatakana->isChecked();
    o.InclHiragana = InclHiragana->isChecked();
    o.InclSingles = InclSingles->isChecked();
    o.InclCompounds = InclCompounds->isChecked();
    o.InclIllustrative = InclIllustrative->isChecked();
    o.PartsOfReadings = PartsOfReadings->isChecked();
    o.OrderTag = OrderTag;
    o.CommonWordsFirst = CommonWordsFirst->isChecked();
    o.masterDatabase = MasterDatabaseInUse;
    o.allNamesSearch = AllNamesSearchRunning;
    return o;
}

void TPhonDict::ApplySettings(const SettingsValues& v, bool fileFound) {
    Results->UtilityMarksInPhD = v.UtilityMarksInPhD;
    Results->SpeakerInPhD = v.SpeakerInPhD;
    Results->TranscriptionOnSpeaker = v.TranscriptionOnSpeaker;
    if (!fileFound) return;  // the design states stand
    ScopeOptions o = scopeOptions();
    ScopeFromSettings(v.WordSearchScope, o);
    const std::pair<QCheckBox*, bool> boxes[] = {{InclNames, o.InclNames},         {InclKatakana, o.InclKatakana},
                                                 {InclSingles, o.InclSingles},     {InclIllustrative, o.InclIllustrative},
                                                 {InclHiragana, o.InclHiragana},   {PartsOfReadings, o.PartsOfReadings},
                                                 {InclCompounds, o.InclCompounds}};
    for (const auto& [b, on] : boxes) b->setChecked(on);
    if (v.WordOrderTag >= 1 && v.WordOrderTag <= 3) {
        OrderTag = v.WordOrderTag;
        (OrderTag == 1 ? GojuonOrder : (OrderTag == 3 ? KanjiOrder : TranscriptionOrder))->setChecked(true);
    }
    CommonWordsFirst->setChecked(v.CommonWordsFirst);
    SetByHand = v.SetByHand;
    (v.PriorityRM ? mPriorityRM : mPriorityKR)->setChecked(true);
    const ClearChoices c = ClearChoicesFromSettings(v.WordClearSettings);
    ClearReadings->setChecked(c[0]);
    ClearMeanings->setChecked(c[1]);
    ClearKanji->setChecked(c[2]);
    ClearRadicals->setChecked(c[3]);
    JointSearch->setChecked(v.JointSearchWordsFirst);
    if (!v.JointSearchWordsFirst) OfferKanjiSearch->setChecked(v.OfferKanjiSearch);
    WriteScopeLabel();
    CheckButtons();
}

void TPhonDict::StoreSettings(SettingsValues& v) const {
    v.WordSearchScope = ScopeToSettings(scopeOptions());
    v.WordOrderTag = OrderTag;
    v.CommonWordsFirst = CommonWordsFirst->isChecked();
    v.SetByHand = SetByHand;
    v.PriorityRM = mPriorityRM->isChecked();
    v.WordClearSettings = ClearChoicesToSettings(
        {ClearReadings->isChecked(), ClearMeanings->isChecked(), ClearKanji->isChecked(), ClearRadicals->isChecked()});
    v.OfferKanjiSearch = OfferKanjiSearch->isChecked();
    v.JointSearchWordsFirst = JointSearch->isChecked();
}

WordSearchInput TPhonDict::input() const {
    WordSearchInput in;
    in.reading = Reading->text();
    in.meaning = Meaning->text();
    LettersAreCorrect(in.meaning.trimmed(), false, RussianEdition, &in.meaningIsCyrillic);
    in.scope = scopeOptions();
    in.box = SbyKR->state();
    if (RadicalPanelDecomposition) std::tie(in.box.decompositionDepth, in.box.withNonStandard) = RadicalPanelDecomposition();
    in.jointButton = JointButton->isChecked();
    in.priorityKR = mPriorityKR->isChecked();
    in.russianEdition = RussianEdition;
    // On the master the data in use are read when the search starts: the
    // editor's "All names" runs on its English texts for one search.
    in.russianData = MasterDatabaseInUse ? RussianData : m_russianData;
    in.masterWords = MasterWordsInUse;
    in.interfaceLanguage = m_language;
    // The kanji results would fold a widened word list back: the joint
    // search runs only while the words stand in one column.
    in.jointKanji = JointSearch->isChecked() && Results->columns() == 1;
    // Its kanji half searches as the kanji panel does, in the scope in force.
    if (KanjiSearchScope) {
        const QString scope = KanjiSearchScope();
        in.kanjiScopeClause = search::SearchScopeClause(scope);
        in.kanjiSearchOutsideScope = search::SearchOutsideScopeWanted(scope);
    }
    in.editorMode = EditorModeOn;
    in.tableName = TableName;
    return in;
}

void TPhonDict::SearchButtonClick() {
    TableName = QStringLiteral("Tango");
    runSearch();
}

void TPhonDict::runSearch() {
    if (!m_runner && TheDataModule && TheDataModule->FDConnection.connected())
        setDatabase(TheDataModule->FDConnection.databasePath(), RussianData);
    if (!SearchButton->isEnabled() || !m_runner) return;
    ScopeExpander->setChecked(false);
    // The list over the columns gives way to whatever the search brings,
    // the no-results popup included.
    hideHistoryOverColumns();
    if (HideNothingFound) HideNothingFound();
    if (GoesToPositionSearch(input())) SbyKR->CloseGaps();
    submitSearch(input());
    SbyKR->SearchStarted(GoesToPositionSearch(m_lastInput));
}

void TPhonDict::submitSearch(const WordSearchInput& in) {
    m_lastInput = in;
    m_haveLast = true;
    if (!Results->history().navigating) {
        SQHType element;
        if (HistoryElementFor(m_lastInput, element)) Results->history().beginSearch() = element;
        else Results->history().passSearch();
    }
    setCursor(Qt::BusyCursor);
    m_refreshing = false;  // a search supersedes a refresh on its way
    m_searchRunning = true;
    m_runner->submit(m_lastInput);
}

bool TPhonDict::NonKanjiSearch(bool IsJoint) {
    if (!IsJoint) {
        SearchButtonClick();
        return m_searchRunning;
    }
    if (!m_runner && TheDataModule && TheDataModule->FDConnection.connected())
        setDatabase(TheDataModule->FDConnection.databasePath(), RussianData);
    if (!DatabaseSound || !m_runner) return false;
    if (JointReading.trimmed().isEmpty() && JointMeaning.trimmed().isEmpty()) return false;
    // The boxes keep whatever they hold: the texts are the kanji panel's,
    // searched as this panel searches its own, without the Kanji => Words
    // box and without a kanji search of their own.
    WordSearchInput in = input();
    in.reading = JointReading;
    in.meaning = JointMeaning;
    in.meaningIsCyrillic = false;
    LettersAreCorrect(in.meaning.trimmed(), false, RussianEdition, &in.meaningIsCyrillic);
    in.box = BoxState();
    in.jointButton = false;
    in.jointKanji = false;
    in.fromKanjiPanel = true;
    in.tableName = QStringLiteral("Tango");
    TableName = in.tableName;
    hideHistoryOverColumns();
    submitSearch(in);
    return true;
}

void TPhonDict::SearchForAllCompounds(int kanji, bool names) {
    if (kanji <= 0) return;
    Reading->clear();
    Meaning->clear();
    SbyKR->ClearAll();
    SbyKR->SendImageToPositioning(kanji);
    SbyKR->FreeButtonClick();
    CheckButtons();
    TableName = names && MasterDatabaseInUse ? QStringLiteral("Imena") : QStringLiteral("Tango");
    runSearch();
    if (ShowPanel) ShowPanel();
}

void TPhonDict::ShowWordNumbers(const std::vector<int>& numbers) {
    // The database may have been switched since the last look-up.
    m_wordByNomer.reset();
    FoundWords f;
    try {
        for (int n : numbers) {
            WQType w;
            if (lookupWord(n, w)) f.WQ.push_back(w);
        }
    } catch (const db::Error& e) {
        TheCaption->setText(e.message());
        return;
    }
    // The query's own order gives way to the panel's chosen one.
    WordQuery order;
    PlusOrderClause(order, scopeOptions());
    SortWordsInOrder(f.WQ, order.order);
    f.WQOrder.resize(f.WQ.size());
    for (size_t i = 0; i < f.WQ.size(); ++i) f.WQOrder[i] = int(i);
    f.FoundTangoL = int(f.WQ.size());
    Found = f;
    FoundTangoL = f.FoundTangoL;
    if (f.WQ.empty()) {
        Results->clearResults();
        TheCaption->setText(T3(m_language, "No words found", "Слова не найдены", "Nessuna parola trovata"));
    } else {
        showWords();
    }
    if (ShowPanel) ShowPanel();
}

void TPhonDict::ShowPhDMessage(int kind, int buttons, const QString& ru, const QString& en, const QString& it) {
    Results->ShowMessage(kind, buttons, ru, en, it);
}

// A refresh opens the shown search's word query again with the scope and
// order lines of the current options, and shows it. It is no new search: the
// kanji half of a joint search, the history and the boxes stay as they are.
void TPhonDict::RefreshButtonClick() {
    if (!RefreshButton->isEnabled() || m_searchRunning) return;
    if (m_pastedQuery) {
        refreshPasted();
        return;
    }
    if (!m_haveQuery || !m_runner) return;
    WordSearchInput in = m_queryInput;
    in.scope = scopeOptions();
    in.jointKanji = false;
    // The maintainers' English/Russian switch takes effect on a refresh.
    in.russianData = MasterDatabaseInUse ? RussianData : m_russianData;
    in.masterWords = MasterWordsInUse;
    hideHistoryOverColumns();
    if (HideNothingFound) HideNothingFound();
    setCursor(Qt::BusyCursor);
    m_refreshing = true;
    m_searchRunning = true;
    m_runner->submit(in);
}

void TPhonDict::PastedWordsShown(const WordQuery* query, int occupiedCells) {
    if (query) {
        m_pastedQuery = *query;
        m_pastedCells = occupiedCells;
        // The paste's element of the history (recorded, found again, or re-run) holds its text.
        WordHistory& h = Results->history();
        m_pastedText = h.top() >= 0 ? h.current().Clpbrd : QString();
    } else {
        m_pastedQuery.reset();
    }
    // The free search's words come from no query of the panel's: a refresh
    // would bring back the words of another search instead.
    RefreshButton->setEnabled(query != nullptr);
}

void TPhonDict::refreshPasted() {
    if (!TheDataModule || !TheDataModule->FDConnection.connected()) return;
    db::Connection& conn = TheDataModule->FDConnection;
    WordSearchOutcome o;
    o.query = *m_pastedQuery;
    ReplaceExtraClauses(o.query, scopeOptions());
    o.positionSearch = true;
    o.fill.mode = 1;
    o.fill.occupiedCells = m_pastedCells;
    QVariantList params;
    o.sql = o.query.sql(RussianEdition ? QStringLiteral("Russian") : QStringLiteral("Meaning"), params);
    hideHistoryOverColumns();
    if (HideNothingFound) HideNothingFound();
    setCursor(Qt::BusyCursor);
    std::vector<WQType> rows;
    try {
        rows = PastedQueryRows(conn, o.query, RussianEdition);
        o.kind = rows.empty() ? WordSearchOutcome::Kind::NothingFound : WordSearchOutcome::Kind::Found;
    } catch (const std::exception&) {
        o.kind = WordSearchOutcome::Kind::Failed;
        o.message = SearchFailureMessage(false, RollBackAfterFailure(conn), m_language);
    }
    unsetCursor();
    LastOutcome = o;
    switch (o.kind) {
    case WordSearchOutcome::Kind::Found:
        Found = FoundWordsOf(conn, std::move(rows), m_pastedCells, RussianEdition);
        FoundTangoL = Found.FoundTangoL;
        showWords(true);
        if (ShowPanel) ShowPanel();
        break;
    case WordSearchOutcome::Kind::NothingFound:
        Found = {};
        FoundTangoL = 0;
        Results->clearResults();
        TheCaption->setText(T3(m_language, "No words found", "Слова не найдены", "Nessuna parola trovata"));
        // Said of the text pasted: the Kanji => Words box took no part in it.
        if (ShowNothingFound && !JointSearch->isChecked()) ShowNothingFound(true, false, m_pastedText);
        break;
    default: ShowPhDMessage(0, 0, o.message, o.message, o.message); break;
    }
    CheckButtons();
    Results->HistoryAfterSearch(true);
    Q_EMIT searchFinished();
}

// The query history lying over the result columns goes.
void TPhonDict::hideHistoryOverColumns() {
    if (Results->HistoryPosition == 1 && Results->HistoryButton->isChecked()) Results->HistoryButton->setChecked(false);
}

void TPhonDict::showFirstPage(quint64 generation, const WordSearchOutcome& o) {
    m_firstPageOf = generation;
    Found = o.words;
    FoundTangoL = o.words.FoundTangoL;
    // The whole list closes the search (history, boxes, panel); until then
    // the page is drawn as that list will show it.
    const bool navigating = Results->history().navigating;
    showWords(m_refreshing);
    Results->history().navigating = navigating;
}

void TPhonDict::showOutcome(quint64 generation, const WordSearchOutcome& o) {
    unsetCursor();
    const bool wasRerun = Results->history().navigating;
    const bool firstPageShown = generation != 0 && generation == m_firstPageOf;
    m_firstPageOf = 0;
    const bool refresh = std::exchange(m_refreshing, false);
    m_searchRunning = false;
    LastOutcome = o;
    // The words themselves are kept once, in Found (which the page reads).
    // (Swapped out: assigning {} would keep their room.)
    std::vector<WQType>().swap(LastOutcome.words.WQ);
    std::vector<int>().swap(LastOutcome.words.WQOrder);
    using K = WordSearchOutcome::Kind;
    if (o.kind == K::InvalidReading || o.kind == K::InvalidMeaning) {
        ReadingAnalysisState = o.analysisState;
        ReadingAnalysisMessage = o.message;
    }
    // The query a refresh opens again is the last one that ran.
    if (!refresh && (o.kind == K::Found || o.kind == K::NothingFound)) {
        m_queryInput = m_lastInput;
        m_haveQuery = true;
    }
    // The words shown are this query's now, not a paste's before it.
    if (o.kind == K::Found || o.kind == K::NothingFound) m_pastedQuery.reset();
    // A refresh leaves the history to the searches: one that narrowed the
    // scope to nothing would otherwise take the search's element away.
    if (!refresh && !Results->history().navigating && !Results->history().passed() && o.kind != K::Cancelled)
        Results->history().finishSearch(o.kind == K::Found ? o.words.FoundTangoL : 0);
    switch (o.kind) {
    case K::ReadingHoldsKanji:
        if (PasteText) PasteText(Reading->text());
        break;
    case K::Failed:
        ShowPhDMessage(0, 0, o.message, o.message, o.message);
        break;
    case K::InvalidReading:
        TheCaption->setText(o.message.isEmpty() ? T3(m_language, "Incorrect specification of reading",
                                                      "Чтение задано некорректно", "Lettura non corretta")
                                                : o.message);
        break;
    case K::InvalidMeaning:
        // The word dictionary has no Italian wording: English serves it.
        ShowPhDMessage(0, 0, QStringLiteral("Значение задано некорректно"),
                       QStringLiteral("Incorrect specification of meaning"), QString());
        break;
    case K::NothingFound:
        Found = {};
        FoundTangoL = 0;
        Results->clearResults();
        TheCaption->setText(T3(m_language, "No words found", "Слова не найдены", "Nessuna parola trovata"));
        // With the joint search on, only its kanji half, when it ran and found
        // nothing either, has the panel say so.
        if (ShowNothingFound &&
            (!JointSearch->isChecked() || (!refresh && o.jointKanjiRan && o.jointKanji.empty())))
            ShowNothingFound(o.positionSearch, o.jointKanjiRan, QString());
        break;
    case K::Found:
        Found = o.words;
        FoundTangoL = o.words.FoundTangoL;
        // The page shown goes on over the whole list.
        if (!firstPageShown || !Results->completeFoundOf(&Found)) showWords(refresh);
        AddAllWordsToDrillGroup->setEnabled(bool(OfferAllWordsToGroup));
        RefreshButton->setEnabled(true);
        if (SpecialRadInfoMode && o.words.notFullyFilled) {
            const QString m = QStringLiteral("WQ array not fully filled!");
            ShowPhDMessage(1, 0, m, m, m);
        }
        if (refresh) {
            // The boxes may hold the next search by now.
            if (ShowPanel) ShowPanel();
            break;
        }
        // The boxes took no part in a joint search of the kanji panel.
        if (m_queryInput.fromKanjiPanel) {
            if (ShowPanel) ShowPanel();
            break;
        }
        // Cleared texts stay at hand for a double click.
        if (ClearReadings->isChecked() && !Reading->text().isEmpty()) {
            PreviousReading = Reading->text();
            Reading->clear();
        }
        if (ClearMeanings->isChecked() && !Meaning->text().isEmpty()) {
            PreviousMeaning = Meaning->text();
            Meaning->clear();
        }
        if (o.positionSearch && (SbyKR->state().radicalMode ? ClearRadicals : ClearKanji)->isChecked())
            SbyKR->ClearAll();
        if (ShowPanel) ShowPanel();
        break;
    case K::Cancelled: break;
    }
    Results->history().navigating = false;  // a re-run ends with its outcome, whatever it is
    if (o.jointKanjiRan && ShowJointKanji) ShowJointKanji(o.jointKanji);
    // The kanji found came to the front over the list lying on them.
    if (o.kind != K::Cancelled) Results->HistoryAfterSearch(wasRerun || refresh);
    CheckButtons();
    Q_EMIT searchFinished();
}

// A re-run joins the texts and the box exactly as the element was searched,
// whatever the user chose for "&&" since.
void TPhonDict::SetJointButtonForHistory(const SQHType& q) {
    const bool joint = (!q.Reading.isEmpty() || !q.Meaning.isEmpty()) && (q.hasKanji() || q.hasRadicals());
    JointButton->setEnabled(joint);
    JointButton->setChecked(joint);
}

// The page reads Found itself: the words are kept once. A refresh's words
// are shown as a re-run's: the search's history element keeps its own.
void TPhonDict::showWords(bool refresh) {
    WordHistory& h = Results->history();
    const bool navigating = h.navigating;
    if (refresh) h.navigating = true;
    Results->showFoundOf(&Found);
    if (refresh) h.navigating = navigating;
}

// An arrow or the history list: the element's texts and box go back into
// the panel and are searched again without a new history element.
void TPhonDict::rerun(const SQHType& q) {
    SbyKR->ClearAll();
    Reading->setText(q.Clpbrd.isEmpty() || !q.Reading.isEmpty() ? q.Reading : q.Clpbrd);
    Meaning->setText(q.Meaning);
    if (q.hasKanji()) {
        for (int c = 0; c < 4; ++c)
            if (q.K[size_t(c)] > 0) SbyKR->SendImageToThisPosition(q.K[size_t(c)], c + 1);
        if (q.TheMode == 1) SbyKR->TailsButtonClick();
        else if (q.TheMode == 2) SbyKR->FreeButtonClick();
        else SbyKR->OnlyButtonClick();
        if (q.TheMode == 1 && q.R[3][3] > 0) SbyKR->SetTailLength(q.R[3][3]);
    } else if (q.hasRadicals()) {
        SbyKR->SwitchToRadicalMode();
        // Each cell's radicals go back into that cell, not the selected one.
        for (int p = 1; p <= 4; ++p) {
            SbyKR->SelectCell(p);
            for (int r : q.R[size_t(p - 1)])
                if (r > 0) SbyKR->SetRadical(r);
        }
        if (q.TheMode == 1) SbyKR->TailsButtonClick();
        else SbyKR->OnlyButtonClick();
    }
    CheckButtons();
    SetJointButtonForHistory(q);
    Results->history().navigating = true;
    SearchButtonClick();
    if (!SearchButton->isEnabled()) Results->history().navigating = false;
}

// A word of the table by its number, for references and the word card.
bool TPhonDict::lookupWord(int nomer, WQType& w) {
    if (!TheDataModule || !TheDataModule->FDConnection.connected()) return false;
    db::Connection& c = TheDataModule->FDConnection;
    if (!m_wordByNomer || m_lookupConnection != &c) {
        const db::Cursor shape(c, QStringLiteral("Select * from Tango limit 0"));
        // The master holds both meaning columns: the one of the data in use.
        const bool ru = shape.hasField(QStringLiteral("Russian")) &&
                        (!shape.hasField(QStringLiteral("Meaning")) || RussianData || MasterWordsInUse);
        // The master's Tango has no Section, Hyphens, Yo or UC: plain values stand in.
        auto col = [&shape](const char* name, const char* absent) {
            return shape.hasField(QLatin1String(name)) ? QLatin1String(name) : QLatin1String(absent);
        };
        // The master's editing mark rides in Anchor; its word table shows the
        // Meaning where the Russian is empty.
        const bool fallback = ru && MasterWordsInUse && shape.hasField(QStringLiteral("Meaning"));
        m_wordByNomer = std::make_unique<db::Statement>(
            c, QStringLiteral("Select Nomer,%2,K1,K2,K3,K4,Kana,Reading,%1,%3,%4,%5,Utility,%6,%7 from Tango where Nomer=?")
                   .arg(ru ? QStringLiteral("Russian") : QStringLiteral("Meaning"), col("Section", "1"),
                        col("Hyphens", "''"), col("Yo", "''"), col("UC", "''"), col("Quality", "0"),
                        fallback ? QStringLiteral("Meaning") : QStringLiteral("''")));
        m_lookupConnection = &c;
        m_lookupRussian = ru;
    }
    db::Statement& st = *m_wordByNomer;
    st.reset();
    st.bind(1, nomer);
    if (!st.step()) return false;
    w = WQType();
    w.Nomer = st.columnInt(0);
    w.Section = st.columnInt(1);
    for (int k = 0; k < 4; ++k) w.K[size_t(k)] = st.columnInt(2 + k);
    w.Kana = st.columnText(6);
    w.Reading = st.columnText(7);
    // The master's Russian stands as the maintainers wrote it.
    w.Meaning = MasterDatabaseInUse && m_lookupRussian ? st.columnText(8) : ConvertDoubledQuotes(st.columnText(8), false);
    if (w.Meaning.isEmpty()) w.Meaning = ConvertDoubledQuotes(st.columnText(14), false);
    w.Hyphens = st.columnText(9);
    w.Yo = st.columnText(10);
    w.UC = st.columnText(11);
    w.Utility = st.columnInt(12);
    if (MasterDatabaseInUse) w.Anchor = st.columnInt(13);
    // A statement left on its row keeps a read lock: the editor could not write.
    st.reset();
    return true;
}

void TPhonDict::ShowGroupWords(const std::vector<int>& nomers) {
    FoundWords f;
    for (int nomer : nomers) {
        if (nomer == 0) continue;
        WQType w;
        if (!lookupWord(nomer, w)) break;
        f.WQOrder.push_back(int(f.WQ.size()));
        f.WQ.push_back(w);
    }
    f.FoundTangoL = int(f.WQ.size());
    Found = f;
    FoundTangoL = f.FoundTangoL;
    Results->showFoundOf(&Found, true);
    AddAllWordsToDrillGroup->setEnabled(bool(OfferAllWordsToGroup) && !Found.WQ.empty());
    RefreshButton->setEnabled(false);
    if (ShowPanel) ShowPanel();
}

}  // namespace words
