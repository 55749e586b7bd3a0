/*
 * Runs the search panel beside the radical table: three text boxes, the buttons and menus, and the
 * two searches, P and F. Changing a box runs its handler, which decides what is enabled, and
 * SelectionStateChanged does the same after the radical cells change. Both buttons lead to
 * runSearch, which gathers boxes, cells and scope, queries the database and passes the found kanji
 * to handOver for display. Clear and Restore share one button, switched by ClearTag, and rely on
 * the Previous texts and the JustErased flags. ReadSettings must run after Settings is set, or the
 * menus keep their start state.
 */
#include "search/widgets/SearchInputBoxes.h"

#include "search/RadicalTableGeometry.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "platform/db/Database.h"
#include "search/Decomposition.h"
#include "search/KanjiQuery.h"
#include "search/RadicalSearch.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTablePointer.h"
#include "search/ReadingInput.h"
#include "search/SearchScope.h"
#include "search/StrokesBox.h"
#include "search/widgets/LookUpRes.h"
#include "search/RadicalWindowLayout.h"
#include "settings/SettingsKeys.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/widgets/MessageForm.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QFontMetrics>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Callers here give English, Russian, Italian, while Tr3 takes Russian first, so the order is
// swapped on the way. Keep to this order in new calls, or two languages change places.
QString t3(const char* en, const char* ru, const char* it) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}

// Covers the CJK ideograph blocks, the compatibility ideographs and the supplementary planes from
// Extension B up, plus the repetition mark U+3005, which stands outside these ranges but is
// written like a kanji. Takes a full code point, so text must come through toUcs4 and not as
// single QChars.
bool isKanji(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F) || c == 0x3005;
}

// No focus for these buttons: a click on one must leave the cursor in the text box the user was
// typing in, and FocusedBoxCode with it.
QToolButton* toolButton(QWidget* parent, const QString& text, bool checkable = false) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setCheckable(checkable);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// handOver compares the result for equality with a single modifier. Shift+Alt therefore gives 0
// and opens the entry as a plain click does, while Shift+Ctrl is returned unchanged and matches
// neither special case there.
int exactModifier(int modifiers) {
    // Shift with Alt, or Ctrl with Alt, counts as a plain click.
    if ((modifiers & PmAlt) && (modifiers & (PmShift | PmCtrl))) return 0;
    return modifiers;
}

// Reads the keyboard at the moment of the click, since the clicked signal of a button carries no
// modifiers.
int modifiersNow() {
    const Qt::KeyboardModifiers m = QApplication::keyboardModifiers();
    int r = 0;
    if (m & Qt::ShiftModifier) r |= PmShift;
    if (m & Qt::AltModifier) r |= PmAlt;
    if (m & Qt::ControlModifier) r |= PmCtrl;
    return r;
}

}  // namespace

// Boxes ------------------------------------------------------------------------

StrokesEdit::StrokesEdit(TSearchBoxes* owner) : QLineEdit(owner), m_owner(owner) {
    setObjectName(QStringLiteral("StrokesNumber"));
}

// The panel sees the key first, because its verdict depends on the other controls too. True from
// StrokesKey means the key is used up and QLineEdit must not get it.
void StrokesEdit::keyPressEvent(QKeyEvent* e) {
    if (m_owner->StrokesKey(e)) return;
    QLineEdit::keyPressEvent(e);
}

// The base handler is left out on purpose: it would select a word, while here a double-click
// erases the box or brings its last text back.
void StrokesEdit::mouseDoubleClickEvent(QMouseEvent*) { m_owner->StrokesNumberDblClick(); }

// Codes are 1 for Reading, 2 for Meaning and 3 for Strokes. The code outlives the focus, so
// focusByCode can return to the last used box after a Clear.
void StrokesEdit::focusInEvent(QFocusEvent* e) {
    m_owner->FocusedBoxCode = 3;
    QLineEdit::focusInEvent(e);
}

SearchTextEdit::SearchTextEdit(TSearchBoxes* owner, int boxCode) : QLineEdit(owner), m_owner(owner), m_code(boxCode) {
    setObjectName(boxCode == 1 ? QStringLiteral("Reading") : QStringLiteral("Meaning"));
}

// Handles three kinds of keys in turn: Enter starts a search, shortcuts and keys without a
// printable character go to QLineEdit, and a typed character passes through TypedBoxCharacter,
// which may refuse it or replace it.
void SearchTextEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Plain Enter is P and Shift+Enter is F, each under the same condition as its button. The
        // key is used up even when the button is disabled.
        const bool shift = e->modifiers() & Qt::ShiftModifier;
        if (shift && m_owner->FullButton->isEnabled()) m_owner->FullButtonClick();
        else if (!shift && m_owner->PartialButton->isEnabled()) m_owner->PartialButtonClick();
        return;
    }
    // Shortcuts (copy, paste, select all) and keys that type nothing are the box's own.
    const QString typed = e->text();
    if ((e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || typed.size() != 1 || !typed[0].isPrint()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Typing over the whole text starts afresh.
    if (hasSelectedText() && selectedText() == text()) clear();
    // The typed character replaces a selection, so its left neighbour is the one before the
    // selection start. With "kan" and the "n" selected, at is 2 and before is "a". At the start of
    // the box before stays null.
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    const QChar before = at > 0 ? text().at(at - 1) : QChar();
    const QChar c = search::TypedBoxCharacter(m_code, before, typed[0], RussianEdition);
    // A null character means the box refuses the key; nothing is inserted and the text stays as it
    // was.
    if (c.isNull()) return;
    // A replaced character can't go through the key event, which still carries the original one.
    // insert() also replaces the selection and emits textChanged, so the change handler runs as it
    // does after normal typing.
    if (c != typed[0]) {
        insert(QString(c));
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// Counts as a click only when the left button is released inside the box; dragging a selection out
// of the box does not.
void SearchTextEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    if (m_code == 1) m_owner->ReadingClick();
    else m_owner->MeaningClick();
}

void SearchTextEdit::mouseDoubleClickEvent(QMouseEvent*) { m_owner->TextBoxDblClick(m_code); }

// Shares the FocusedBoxCode of the panel with the Strokes box, so the code names whichever box had
// the focus last.
void SearchTextEdit::focusInEvent(QFocusEvent* e) {
    m_owner->FocusedBoxCode = m_code;
    QLineEdit::focusInEvent(e);
}

// The panel ---------------------------------------------------------------------

TSearchBoxes::TSearchBoxes(SelectedCellsBox& cells, QWidget* parent) : QFrame(parent), m_cells(cells) {
    // The constructor builds controls and menus first, then places them, and only then connects
    // the signals, so that filling them in does not run the handlers. The start state and the
    // captions come last because they need the controls to exist.
    setObjectName(QStringLiteral("SearchGroupBox"));
    // The controls stand in a column of group boxes; ApplyLayout places
    // them (the radical table frame gives the places for its button size).
    const auto groupBox = [this](const char* name) {
        auto* g = new QGroupBox(this);
        g->setObjectName(QString::fromLatin1(name));
        // Lets eventFilter see double-clicks on the caption and the empty parts of the group.
        g->installEventFilter(this);
        return g;
    };
    StrokesGroupBox = groupBox("StrokesGroupBox");
    ReadingGroupBox = groupBox("ReadingGroupBox");
    MeaningGroupBox = groupBox("MeaningGroupBox");
    SearchButtonsBox = groupBox("SearchButtonsBox");

    // Strokes.
    StrokesLabel = new QLabel(this);
    // The hidden labels are not laid out; SwitchLanguage keeps their texts and uses them as the
    // titles of the group boxes.
    StrokesLabel->hide();
    StrokesNumber = new StrokesEdit(this);
    // The constructor of the box takes the panel as owner and parent. Moving it into the group
    // afterwards makes its geometry relative to the group, while m_owner still points to the
    // panel.
    StrokesNumber->setParent(StrokesGroupBox);
    StrokesNumber->setMaxLength(12);  // five typed characters and the plus suffix (the key filter counts the five)
    // The step buttons stand inside the box at its right end.
    StrokesUpButton = toolButton(StrokesNumber, QStringLiteral("▴"));
    StrokesDownButton = toolButton(StrokesNumber, QStringLiteral("▾"));
    StrokesUpButton->setObjectName(QStringLiteral("StrokesNumberUpButton"));
    StrokesDownButton->setObjectName(QStringLiteral("StrokesNumberDownButton"));
    for (QToolButton* b : {StrokesUpButton, StrokesDownButton}) {
        b->setAutoRepeat(true);
        // Without this the buttons would show the text cursor of the line edit they stand in.
        b->setCursor(Qt::ArrowCursor);
    }
    PlusButton = toolButton(StrokesGroupBox, QStringLiteral("+"), true);
    PlusButton->setObjectName(QStringLiteral("PlusButton"));
    PM1Button = toolButton(StrokesGroupBox, QStringLiteral("±1"));
    PM1Button->setObjectName(QStringLiteral("PM1Button"));
    StrokesCancel = toolButton(StrokesGroupBox, QStringLiteral("×"));
    StrokesCancel->setObjectName(QStringLiteral("StrokesCancel"));

    // Reading.
    ReadingLabel = new QLabel(this);
    ReadingLabel->hide();
    Reading = new SearchTextEdit(this, 1);
    // Moved into its group in the same way as the Strokes box; the panel stays its owner.
    Reading->setParent(ReadingGroupBox);
    OnButton = toolButton(ReadingGroupBox, QStringLiteral("On"), true);
    KunButton = toolButton(ReadingGroupBox, QStringLiteral("Kun"), true);
    OnButton->setObjectName(QStringLiteral("OnButton"));
    KunButton->setObjectName(QStringLiteral("KunButton"));
    PlusNamesCheckBox = new QCheckBox(QStringLiteral("+ names"), ReadingGroupBox);
    PlusNamesCheckBox->setObjectName(QStringLiteral("PlusNamesCheckBox"));
    PlusNamesCheckBox->setFocusPolicy(Qt::NoFocus);

    // Meaning.
    MeaningLabel = new QLabel(this);
    MeaningLabel->hide();
    Meaning = new SearchTextEdit(this, 2);
    Meaning->setParent(MeaningGroupBox);

    // Search.
    PartialButton = new QPushButton(QStringLiteral("P"), SearchButtonsBox);
    FullButton = new QPushButton(QStringLiteral("F"), SearchButtonsBox);
    PartialButton->setObjectName(QStringLiteral("PartialButton"));
    FullButton->setObjectName(QStringLiteral("FullButton"));
    for (QPushButton* b : {PartialButton, FullButton}) b->setFocusPolicy(Qt::NoFocus);
    DepthButton = toolButton(SearchButtonsBox, QString());
    DepthButton->setObjectName(QStringLiteral("DepthButton"));
    NSButton = toolButton(SearchButtonsBox, QStringLiteral("+ NS"));
    NSButton->setObjectName(QStringLiteral("NSButton"));
    SearchHelpButton = toolButton(SearchButtonsBox, QStringLiteral("?"));
    SearchHelpButton->setObjectName(QStringLiteral("SearchHelpButton"));
    SearchHelpButton->setAutoRaise(true);
    SettingsButton = toolButton(this, QStringLiteral("⚙"));
    SettingsButton->setObjectName(QStringLiteral("SettingsButton"));
    SettingsButton->setAutoRaise(true);
    DeepPopupMenu = new QMenu(this);
    NSPopupMenu = new QMenu(this);
    SettingsPopupMenu = new QMenu(this);
    DepthButton->setMenu(DeepPopupMenu);
    NSButton->setMenu(NSPopupMenu);
    SettingsButton->setMenu(SettingsPopupMenu);
    for (QToolButton* b : {DepthButton, NSButton, SettingsButton}) b->setPopupMode(QToolButton::InstantPopup);
    // The menus show their own arrow; the narrow buttons keep their text.
    for (QToolButton* b : {DepthButton, NSButton, SettingsButton}) b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // The index into DepthItems is the depth itself, so index 0 stays unused. The numbers run
    // against the captions: 4 is "Zero" and 1 is "Extra", and the menu lists them in that order.
    auto* depthGroup = new QActionGroup(this);
    for (int d : {4, 3, 2, 1}) {
        QAction* a = DeepPopupMenu->addAction(QString());
        a->setCheckable(true);
        a->setData(d);
        depthGroup->addAction(a);
        DepthItems[size_t(d)] = a;
    }
    // An action group is exclusive by default, so checking one item unchecks the other.
    // ReadSettings and WriteSettings rely on exactly one being checked.
    auto* nsGroup = new QActionGroup(this);
    WithoutNS = NSPopupMenu->addAction(QString());
    WithNS = NSPopupMenu->addAction(QString());
    for (QAction* a : {WithoutNS, WithNS}) {
        a->setCheckable(true);
        nsGroup->addAction(a);
    }
    WithoutNS->setChecked(true);
    const auto item = [this](QMenu* m) {
        QAction* a = m->addAction(QString());
        a->setCheckable(true);
        return a;
    };
    smSearchByTraditionalKeys = SettingsPopupMenu->addMenu(QString());
    smSearchByTraditionalKeys->setObjectName(QStringLiteral("smSearchByTraditionalKeys"));
    // The three items exclude each other and stand for the values 0, 1 and 2 of the BushuSearch
    // setting.
    auto* bushuGroup = new QActionGroup(this);
    smBushuDisabled = item(smSearchByTraditionalKeys);
    smBushuAsOption = item(smSearchByTraditionalKeys);
    smBushuDefault = item(smSearchByTraditionalKeys);
    for (QAction* a : {smBushuDisabled, smBushuAsOption, smBushuDefault}) bushuGroup->addAction(a);
    smBushuDisabled->setChecked(true);
    smSearchForWords = SettingsPopupMenu->addMenu(QString());
    smSearchForWords->setObjectName(QStringLiteral("smSearchForWords"));
    smOfferWordSearch = item(smSearchForWords);
    smJointSearch = item(smSearchForWords);
    smInstantSearch = item(SettingsPopupMenu);
    smShowAsUnfoldedList = item(SettingsPopupMenu);
    smDoAfterSearch = SettingsPopupMenu->addMenu(QString());
    smDoAfterSearch->setObjectName(QStringLiteral("smDoAfterSearch"));
    smClearAfterSearch = item(smDoAfterSearch);
    smBackToTopAfterSearch = item(smDoAfterSearch);
    smOfferWordSearch->setChecked(true);
    const std::pair<QAction*, const char*> names[] = {
        {smBushuDisabled, "smBushuDisabled"}, {smBushuAsOption, "smBushuAsOption"}, {smBushuDefault, "smBushuDefault"},
        {smOfferWordSearch, "smOfferWordSearch"}, {smJointSearch, "smJointSearch"}, {smInstantSearch, "smInstantSearch"},
        {smShowAsUnfoldedList, "smShowAsUnfoldedList"}, {smClearAfterSearch, "smClearAfterSearch"},
        {smBackToTopAfterSearch, "smBackToTopAfterSearch"}};
    for (const auto& [a, n] : names) a->setObjectName(QString::fromLatin1(n));
    // Connected to triggered, which setChecked does not emit. SetBushuOption can therefore check
    // the item itself without being called again.
    connect(smBushuDisabled, &QAction::triggered, this, [this] { SetBushuOption(BushuOption::Disabled); });
    connect(smBushuAsOption, &QAction::triggered, this, [this] { SetBushuOption(BushuOption::AsOption); });
    connect(smBushuDefault, &QAction::triggered, this, [this] { SetBushuOption(BushuOption::Default); });

    ClearButton = new QPushButton(this);
    CloseButton = new QPushButton(this);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    // Gives the controls usable places until ApplyLayout is called with the real measures of the
    // radical table.
    search::RadicalWindowInput defaults;
    defaults.radicalMenuY = 16;
    ApplyLayout(search::ComputeRadicalWindowLayout(defaults));

    // m_settingText holds this handler off while the panel itself rewrites the text, as
    // PlusInBrackets does. Without it the handler and PlusInBrackets would call each other.
    connect(StrokesNumber, &QLineEdit::textChanged, this, [this] {
        if (!m_settingText) StrokesNumberChange();
    });
    // Unlike the Strokes box, these two handlers run on changes made by the panel as well,
    // ClearAll included; their empty branches do part of the resetting there.
    connect(Reading, &QLineEdit::textChanged, this, [this] { ReadingChange(); });
    connect(Meaning, &QLineEdit::textChanged, this, [this] { MeaningChange(); });
    connect(StrokesUpButton, &QToolButton::clicked, this, [this] { StrokesSpinUp(); });
    connect(StrokesDownButton, &QToolButton::clicked, this, [this] { StrokesSpinDown(); });
    connect(StrokesCancel, &QToolButton::clicked, this, [this] { StrokesCancelClick(); });
    connect(PM1Button, &QToolButton::clicked, this, [this] { PM1ButtonClick(); });
    connect(PlusButton, &QToolButton::clicked, this, [this] { PlusButtonClick(); });
    // On and Kun exclude each other, but both may be off, which an exclusive button group would
    // not allow. Clicking the pressed one releases it and leaves the other alone.
    connect(OnButton, &QToolButton::clicked, this, [this](bool on) {
        if (on) KunButton->setChecked(false);
    });
    connect(KunButton, &QToolButton::clicked, this, [this](bool on) {
        if (on) OnButton->setChecked(false);
    });
    // Only the mouse path reads the modifiers. Enter calls the same methods without them, so the
    // Shift of Shift+Enter is not taken for a Shift+click.
    connect(PartialButton, &QPushButton::clicked, this, [this] { PartialButtonClick(modifiersNow()); });
    connect(FullButton, &QPushButton::clicked, this, [this] { FullButtonClick(modifiersNow()); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(SearchHelpButton, &QToolButton::clicked, this, [this] {
        if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("search.htm"));
    });
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        if (CloseWindow) CloseWindow();
    });
    // Bound to triggered rather than toggled: ReadSettings checks items one by one, and a write
    // after the first would put the old state of the remaining menus into Settings.
    for (QAction* a : DeepPopupMenu->actions())
        connect(a, &QAction::triggered, this, [this] { WriteSettings(); });
    for (QAction* a : {WithoutNS, WithNS, smShowAsUnfoldedList, smClearAfterSearch, smBackToTopAfterSearch})
        connect(a, &QAction::triggered, this, [this] { WriteSettings(); });
    connect(smJointSearch, &QAction::triggered, this, [this] { smJointSearchClick(); });
    connect(smOfferWordSearch, &QAction::triggered, this, [this] { smOfferWordSearchClick(); });
    // Joint search makes the offer pointless.
    connect(smJointSearch, &QAction::toggled, this, [this](bool on) { smOfferWordSearch->setEnabled(!on); });

    // Start state: nothing to search, nothing to clear.
    DisablePlusButton();
    // PlusButton was disabled in the line before; from here on the change handlers switch these
    // buttons on as soon as there is something to work with.
    PM1Button->setEnabled(false);
    StrokesCancel->setEnabled(false);
    OnButton->setEnabled(false);
    KunButton->setEnabled(false);
    PartialButton->setEnabled(false);
    FullButton->setEnabled(false);
    ClearButton->setEnabled(false);
    // Depth 2, "Maximum", is the choice shown until ReadSettings runs.
    DepthItems[2]->setChecked(true);
    // Must follow the creation of the controls and DisablePlusButton, because it sets the captions
    // and refreshes the hint of PlusButton according to its enabled state.
    SwitchLanguage();
}

TSearchBoxes::~TSearchBoxes() = default;

// May be called again whenever the table changes its button size. The places of the step buttons
// and the right margin must be set before the font is fitted, since StrokesNumberTextRoom measures
// with them.
void TSearchBoxes::ApplyLayout(const search::RadicalWindowLayout& l) {
    StrokesGroupBox->setGeometry(l.strokesGroup);
    StrokesNumber->setGeometry(l.strokesNumber);
    StrokesUpButton->setGeometry(l.strokesUp);
    StrokesDownButton->setGeometry(l.strokesDown);
    StrokesNumber->setTextMargins(0, 0, l.strokesUp.width(), 0);
    PlusButton->setGeometry(l.plusButton);
    PM1Button->setGeometry(l.pm1Button);
    StrokesCancel->setGeometry(l.strokesCancel);
    ReadingGroupBox->setGeometry(l.readingGroup);
    Reading->setGeometry(l.reading);
    OnButton->setGeometry(l.onButton);
    KunButton->setGeometry(l.kunButton);
    PlusNamesCheckBox->setGeometry(l.plusNames);
    MeaningGroupBox->setGeometry(l.meaningGroup);
    Meaning->setGeometry(l.meaning);
    SearchButtonsBox->setGeometry(l.searchGroup);
    PartialButton->setGeometry(l.partialButton);
    FullButton->setGeometry(l.fullButton);
    DepthButton->setGeometry(l.depthButton);
    // Needs the new width of DepthButton, so it comes after setGeometry.
    fitDepthCaption();
    NSButton->setGeometry(l.nsButton);
    // The help of the search stands in what is left of the button's row.
    const int helpLeft = l.nsButton.right() + 2;
    // At least 12 pixels wide, even if that goes beyond the space left. With a group 100 wide and
    // helpLeft 81 the width is 15; with helpLeft 91 only 5 would be left, so 12 is used.
    SearchHelpButton->setGeometry(helpLeft, l.nsButton.y(), std::max(12, l.searchGroup.width() - helpLeft - 4),
                                  l.nsButton.height());
    ClearButton->setGeometry(l.clearButton);
    CloseButton->setGeometry(l.closeButton);
    SettingsButton->setGeometry(l.settingsButton);
    // Texts follow the size of the boxes: larger with the large cells.
    // (Each box keeps its own family: a marker may have named one.)
    for (QWidget* w : std::initializer_list<QWidget*>{StrokesNumber, Reading, Meaning}) {
        // Starts from a fixed size on each call, 13 points for a box 28 pixels high or more and 10
        // otherwise, so the text can grow again after a smaller layout.
        QFont f = w->font();
        f.setPointSize(l.strokesNumber.height() >= 28 ? 13 : 10);
        w->setFont(f);
    }
    // Five typed characters and a one-digit plus suffix must show whole: a
    // smaller size where the box is narrow (not below 7 points).
    QFont f = StrokesNumber->font();
    // The room depends on style, margins and button places but not on the font, so measuring once
    // before the loop is enough.
    const int room = StrokesNumberTextRoom();
    while (f.pointSize() > 7 && QFontMetrics(f).horizontalAdvance(QStringLiteral("88-88 [+8]")) > room)
        f.setPointSize(f.pointSize() - 1);
    StrokesNumber->setFont(f);
}

// Returns the pixels between the start of the text and whichever comes first, the right text
// margin or the step buttons. Say the contents run from 1 to 70, the margin is 16 and the step
// button stands at 56: the text starts at 3 and ends at min(52, 54), so the room is 49.
int TSearchBoxes::StrokesNumberTextRoom() const {
    // QLineEdit keeps 2 pixels on each side of its text inside its contents.
    const QMargins m = StrokesNumber->textMargins();
    QStyleOptionFrame option;
    option.initFrom(StrokesNumber);
    option.lineWidth = StrokesNumber->hasFrame()
                           ? StrokesNumber->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, StrokesNumber)
                           : 0;
    // Asks the style for the contents rectangle, because the frame takes a different number of
    // pixels in different styles.
    const QRect r = StrokesNumber->style()->subElementRect(QStyle::SE_LineEditContents, &option, StrokesNumber);
    // The text ends before the step buttons standing in the box.
    const int textLeft = r.left() + m.left() + 2;
    return std::min(r.right() - m.right() - 2, StrokesUpButton->x() - 2) - textLeft;
}

// The cells object is the source for this answer, so it must be up to date before
// SelectionStateChanged or ClearButtonCheck is called.
bool TSearchBoxes::RadicalsSelected() const { return m_cells.anyOccupied(); }

// Without Settings the depth keeps the default of the struct. The choice about non-standard
// decompositions comes from the menu itself and so works without Settings too.
TSearchBoxes::DecompositionChoice TSearchBoxes::CurrentDecomposition() const {
    DecompositionChoice c;
    if (Settings) c.depth = Settings->DecompositionDepth;
    c.withNonStandard = WithNS->isChecked();
    return c;
}

// Copies the settings into the menus and into the cells. Because setChecked emits toggled but not
// triggered, nothing is written back on the way, while the offer item still follows the joint
// search item.
void TSearchBoxes::ReadSettings() {
    if (!Settings) return;
    // DepthItems has usable items at 1 to 4 only, so a stored value outside is brought to the
    // nearest end: 0 becomes 1 and 9 becomes 4.
    const int d = std::clamp(Settings->DecompositionDepth, 1, 4);
    DepthItems[size_t(d)]->setChecked(true);
    (Settings->WithNS ? WithNS : WithoutNS)->setChecked(true);
    // Limited to 0 to 2 before the cast to BushuOption below, which would otherwise give a value
    // with no menu item.
    const int bushu = std::clamp(Settings->BushuSearch, 0, 2);
    (bushu == 2 ? smBushuDefault : bushu == 1 ? smBushuAsOption : smBushuDisabled)->setChecked(true);
    // Set here directly and not through SetBushuOption, which would write settings in the middle
    // of reading them.
    m_cells.Bushu = BushuOption(bushu);
    smOfferWordSearch->setChecked(Settings->OfferWordSearch);
    smJointSearch->setChecked(Settings->JointSearchKanjiFirst);
    smShowAsUnfoldedList->setChecked(Settings->ShowAsUnfoldedList);
    smClearAfterSearch->setChecked(Settings->ClearAfterSearch);
    smBackToTopAfterSearch->setChecked(Settings->BackToTopAfterSearch);
}

// The reverse of ReadSettings, always for the whole set of items it handles, so a caller need not
// know which one changed. It fills the Settings structure; without one the menus still work, but
// their choices are not passed on.
void TSearchBoxes::WriteSettings() {
    if (!Settings) return;
    for (int d = 1; d <= 4; ++d)
        if (DepthItems[size_t(d)]->isChecked()) Settings->DecompositionDepth = d;
    Settings->WithNS = WithNS->isChecked();
    // The same numbers that ReadSettings expects: 2 by default, 1 as an option, 0 disabled.
    Settings->BushuSearch = smBushuDefault->isChecked() ? 2 : smBushuAsOption->isChecked() ? 1 : 0;
    Settings->OfferWordSearch = smOfferWordSearch->isChecked();
    Settings->JointSearchKanjiFirst = smJointSearch->isChecked();
    Settings->ShowAsUnfoldedList = smShowAsUnfoldedList->isChecked();
    Settings->ClearAfterSearch = smClearAfterSearch->isChecked();
    Settings->BackToTopAfterSearch = smBackToTopAfterSearch->isChecked();
}

// Keeps three places in step: the checked menu item, the option in the cells and the stored
// setting. Change the option through this method, or they drift apart.
void TSearchBoxes::SetBushuOption(BushuOption option) {
    (option == BushuOption::Default ? smBushuDefault : option == BushuOption::AsOption ? smBushuAsOption : smBushuDisabled)
        ->setChecked(true);
    m_cells.Bushu = option;
    WriteSettings();
}

// On the narrowest table the longer captions take a smaller font rather than lose letters.
void TSearchBoxes::fitDepthCaption() {
    // Starts from the font of the panel and not that of the button, so the caption returns to full
    // size when the button gets wider or the text shorter.
    QFont f = font();
    const QString text = DepthButton->text();
    // Leaves 6 pixels for the frame. A font given in points shrinks by halves down to 6; one given
    // in pixels reports a negative point size and goes down to 8 pixels instead. The break ends
    // the loop when neither can shrink, even if the caption still does not fit.
    while (QFontMetrics(f).horizontalAdvance(text) > DepthButton->width() - 6) {
        if (f.pointSizeF() > 6) f.setPointSizeF(f.pointSizeF() - 0.5);
        else if (f.pixelSize() > 8) f.setPixelSize(f.pixelSize() - 1);
        else break;
    }
    DepthButton->setFont(f);
}

// Sets the texts anew without touching the state of the controls, so it can be called at any time
// after construction.
void TSearchBoxes::SwitchLanguage() {
    StrokesLabel->setText(t3("Strokes", "Штрихов", "Tratti"));
    ReadingLabel->setText(t3("Reading", "Чтение", "Lettura"));
    MeaningLabel->setText(t3("Meaning", "Значение", "Significato"));
    StrokesGroupBox->setTitle(StrokesLabel->text());
    ReadingGroupBox->setTitle(ReadingLabel->text());
    MeaningGroupBox->setTitle(MeaningLabel->text());
    SearchButtonsBox->setTitle(t3("Search", "Поиск", "Cerca"));
    PlusNamesCheckBox->setText(t3("+ names", "+ имена", "+ nomi"));
    OnButton->setText(t3("On", "Он", "On"));
    KunButton->setText(t3("Kun", "Кун", "Kun"));
    PartialButton->setToolTip(t3("for partially specified kanji<k>Enter",
                                 "Поиск частично<br>специфицированных иероглифов<k>Enter",
                                 "per kanji in parte specificato<k>Enter"));
    FullButton->setToolTip(t3("for fully specified kanji<k>Shift+Enter",
                              "Поиск полностью<br>специфицированных иероглифов<k>Shift+Enter",
                              "per kanji completamente specificato<k>Shift+Enter"));
    PM1Button->setToolTip(t3("Expand range", "Раздвинуть диапазон", "Espandi il range"));
    StrokesCancel->setToolTip(t3("Clear", "Очистить", "Pulisci"));
    DepthButton->setText(t3("Depth", "Глубина", "In profondità"));
    DepthButton->setToolTip(t3("Additional decomposition depth", "Глубина дополнительных разбиений",
                               "Ulteriore decomposizione più approfondita"));
    NSButton->setToolTip(t3("Non-standard decompositions", "Нестандартные разбиения", "Scomposizioni non standard"));
    SearchHelpButton->setToolTip(t3("About search for kanji", "О поиске иероглифов", "Informazioni sulla ricerca di kanji"));
    // The caption has just changed and may be longer, "In profondità" for instance, so the font is
    // fitted again.
    fitDepthCaption();
    SettingsButton->setToolTip(t3("Search settings", "Установки поиска", "Impostazioni"));
    DepthItems[4]->setText(t3("Zero", "Нулевая", "Zero"));
    DepthItems[3]->setText(t3("Minimum", "Минимум", "Minimo"));
    DepthItems[2]->setText(t3("Maximum", "Максимум", "Massimo"));
    DepthItems[1]->setText(t3("Extra", "Экстра", "Extra"));
    // The two Italian items must differ and say what they do (one text for
    // both, saying "without standard", would leave the choice unreadable).
    WithoutNS->setText(t3("Without non-standard decompositions", "Без нестандартных разбиений",
                          "Senza decomposizioni non standard"));
    WithNS->setText(t3("With non-standard decompositions", "С добавлением нестандартных разбиений",
                       "Con decomposizioni non standard"));
    smSearchByTraditionalKeys->setTitle(t3("Search by traditional keys", "Поиск по традиционным ключам",
                                           "Cerca con i criteri tradizionali"));
    smBushuDisabled->setText(t3("Disabled", "Выключен", "Disabilitato"));
    smBushuAsOption->setText(t3("Enabled as option", "Включен как опция", "Abilitato come opzione"));
    smBushuDefault->setText(t3("Set by default", "Включен по умолчанию", "Impostato di default"));
    smSearchForWords->setTitle(t3("Search for words by reading/meaning", "Поиск слов по чтению/значению",
                                  "Cerca parole per lettura/significato"));
    smOfferWordSearch->setText(t3("Offer it when no kanji are found", "Предлагать, если иероглифов не найдено",
                                  "Proposto quando non vengono trovati kanji"));
    smJointSearch->setText(t3("Search for kanij and words in one go", "Сразу искать иероглифы и слова",
                              "Cerca kanij e parole in una volta"));
    smInstantSearch->setText(t3("Instant search after selection", "Мгновенный поиск после выборки",
                                "Ricerca istantanea dopo la selezione"));
    smShowAsUnfoldedList->setText(t3("Show search results as unfolded list", "Результаты развернутым списком",
                                     "Mostra i risultati di ricerca in una lista"));
    smDoAfterSearch->setTitle(t3("When search is completed", "По завершении поиска", "Quando la ricerca è completata"));
    smClearAfterSearch->setText(t3("Erase search parameters", "Стирать параметры поиска", "Cancella i parametri di ricerca"));
    smBackToTopAfterSearch->setText(t3("Scroll up radical table", "Прокручивать вверх таблицу радикалов",
                                       "Scorri verso l'alto la tavola di radicali"));
    CloseButton->setText(t3("Close", "Закрыть", "Chiudi"));
    // The caption depends on what the button would do now, so ClearTag decides between the two
    // words.
    ClearButton->setText(ClearTag == 1 ? t3("Restore", "Вернуть", "Ripristina") : t3("Clear", "Очистить", "Pulisci"));
    // Called only for the hint, which is built in the current language. The enabled state stays as
    // it is.
    if (PlusButton->isEnabled()) EnablePlusButton();
    else DisablePlusButton();
}

// Plus and the other small buttons ------------------------------------------------

void TSearchBoxes::EnablePlusButton() {
    // Also refreshes PlusTag and the hint, so it is called again for a button that is already
    // enabled whenever the selection changes.
    PlusButton->setEnabled(true);
    // n counts the occupied cells and s adds up their strokes; a code of 0 marks an empty cell.
    // Two radicals of 3 and 4 strokes give n = 2, s = 7 and PlusTag = 7.
    int n = 0, s = 0;
    for (int i = 1; i <= 9; ++i)
        if (SelectedCodes[size_t(i)] != 0) {
            ++n;
            s += SelectedStrokes[size_t(i)];
        }
    PlusTag = s;
    PlusButton->setToolTip(search::PlusButtonHint(InterfaceLanguage, s, n));
}

// Leaves the pressed state alone. Where Plus must also be released, the callers add
// ClickOnPlusButton(false).
void TSearchBoxes::DisablePlusButton() {
    PlusButton->setEnabled(false);
    PlusButton->setToolTip(search::PlusButtonDisabledHint(InterfaceLanguage));
}

// setChecked does not emit clicked, so PlusButtonClick is not run by this; the caller sees to the
// text of the Strokes box itself.
void TSearchBoxes::ClickOnPlusButton(bool pressed) { PlusButton->setChecked(pressed); }

// Brings the suffix in the Strokes box into line with the pressed state and PlusTag. PlusTag must
// be current, so EnablePlusButton comes first after a change of radicals.
void TSearchBoxes::PlusInBrackets() {
    const QString t = search::PlusInBrackets(StrokesNumber->text(), PlusButton->isChecked(), PlusTag);
    if (t != StrokesNumber->text()) {
        // StrokesNumberChange calls this method, so its handler is held off while the text is
        // replaced. Comparing first leaves the cursor in place when nothing changes.
        m_settingText = true;
        StrokesNumber->setText(t);
        m_settingText = false;
    }
    StrokesNumber->deselect();
}

// With DatabaseSound false the button stays as it is, which after construction means disabled.
// This method and EnableFullButton never disable; that is left to ClearButtonCheck and ClearAll.
void TSearchBoxes::EnablePartialButton() {
    if (DatabaseSound) PartialButton->setEnabled(true);
}

void TSearchBoxes::EnableFullButton() {
    if (DatabaseSound) FullButton->setEnabled(true);
}

// Runs after the button has toggled, so isChecked gives the new state. With text in the box the
// suffix is added or removed.
void TSearchBoxes::PlusButtonClick() {
    const bool pressed = PlusButton->isChecked();
    if (StrokesNumber->text().isEmpty()) {
        // An empty box with Plus released leaves nothing to cancel. While Plus is pressed the
        // cancel button stays enabled even for an empty box, because it releases Plus as well.
        if (!pressed) StrokesCancel->setEnabled(false);
    } else {
        PlusInBrackets();
    }
    if (pressed) {
        StrokesNumber->setFocus();
        StrokesCancel->setEnabled(true);
    }
}

// The Strokes box -----------------------------------------------------------------

bool TSearchBoxes::StrokesKey(QKeyEvent* e) {
    // The filter gets a snapshot of text, cursor and selection length, so it can judge the key
    // without knowing the widget.
    search::StrokesBoxState box;
    box.text = StrokesNumber->text();
    box.cursor = StrokesNumber->cursorPosition();
    box.selectionLength = int(StrokesNumber->selectedText().size());
    search::StrokesKey key;
    key.key = e->key();
    // Keys such as the arrows have no text and are passed with a null character; the filter then
    // has only the key code to go by.
    key.ch = e->text().isEmpty() ? QChar() : e->text().at(0);
    // Taken before the filter, which knows only the P search. Shift+Enter is used up even while F
    // is disabled.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier)) {
        if (FullButton->isEnabled()) FullButtonClick();
        return true;
    }
    // Returning false hands an accepted key on to QLineEdit; a refused key returns true and so
    // leaves no trace. Whether Enter may search depends on the state of P, which is passed in.
    switch (search::StrokesKeyFilter(box, key, PartialButton->isEnabled())) {
    case search::StrokesKeyVerdict::Refused: return true;
    case search::StrokesKeyVerdict::Search: PartialButtonClick(); return true;
    case search::StrokesKeyVerdict::Accepted: return false;
    }
    return true;
}

// Runs on each change of the text except those made under m_settingText, and sets the tag, Plus,
// the cancel button, the Clear caption and P from the new text.
void TSearchBoxes::StrokesNumberChange() {
    const QString t = StrokesNumber->text();
    if (!t.isEmpty()) {
        PM1Button->setEnabled(true);
        // Tag 2 rules Plus out, so the button is released and disabled at once. Tag 0 allows it
        // again, but only while radicals are selected, since the suffix is the sum of their
        // strokes.
        StrokesTag = search::StrokesTextTag(t);
        if (StrokesTag == 2) {
            ClickOnPlusButton(false);
            DisablePlusButton();
        } else if (StrokesTag == 0 && RadicalsSelected()) {
            EnablePlusButton();
        }
        StrokesCancel->setEnabled(true);
        // Two cases while Plus is pressed. A text starting with a digit gets its suffix refreshed.
        // A text starting with " [" is a suffix whose number has been deleted, as when "5 [+7]"
        // loses its 5, and the box is emptied.
        if (PlusButton->isChecked()) {
            if (t[0].isDigit()) PlusInBrackets();
            else if (t.startsWith(QLatin1String(" [")))
                StrokesNumber->clear();  // runs this handler's empty branch
        }
        // There is text to erase now, so the button must say Clear again and not Restore.
        ClearButtonCaptionChange();
        ClearButton->setEnabled(true);
        // A comparison sign without a number gives nothing to search by. P is not enabled for it,
        // and ClearButtonCheck disables P if the other boxes and the cells are empty too.
        if (search::BareComparison(t)) ClearButtonCheck();
        else EnablePartialButton();
        // Three digits with nothing else to say: an entry number, which
        // the Meaning box looks up.
        const bool plain = !t.contains(QLatin1Char('-')) && !t.contains(QLatin1Char('<')) && !t.contains(QLatin1Char('>'));
        // Typing 1, 2, 3 leaves "12" here and moves "123" to Meaning at the third digit. A range,
        // a comparison, a pressed Plus or a filled Meaning box stops the move.
        if (plain && !PlusButton->isChecked() && t.size() == 3 && Meaning->text().isEmpty()) {
            // Emptied with its handler on, so "Expand range" and the other
            // buttons of an empty box follow.
            StrokesNumber->clear();
            StrokesTag = 0;
            StrokesCancel->setEnabled(false);
            // Runs MeaningChange, which enables P and turns the caption back to Clear after the
            // emptied Strokes box may have switched it to Restore.
            Meaning->setText(t);
            Meaning->setFocus();
            Meaning->setCursorPosition(int(t.size()));
        }
    } else {
        // Order matters in this branch: ClearButtonCheck may release Plus when no radicals are
        // selected, and the next line reads whether Plus is still pressed.
        StrokesTag = 0;
        ClearButtonCheck();
        if (!PlusButton->isChecked()) StrokesCancel->setEnabled(false);
        PM1Button->setEnabled(false);
        // The text that may have ruled Plus out is gone, so with radicals selected the button is
        // available again.
        if (RadicalsSelected()) EnablePlusButton();
    }
}

// Works as a toggle: a filled box is saved and emptied, an empty one gets the saved text back. If
// both are empty nothing happens. ClearButtonClick uses the second half for Restore.
void TSearchBoxes::StrokesNumberDblClick() {
    if (!StrokesNumber->text().isEmpty()) {
        // Text and Plus must be read before clear(), because the change handler may release Plus
        // as soon as the box is empty.
        PreviousStrokesText = StrokesNumber->text();
        PreviousPlus = PlusButton->isChecked();
        StrokesNumber->clear();
        // JustErased uses 1 to 9 for the radical cells, 10 for Strokes, 11 for Reading and 12 for
        // Meaning.
        JustErased[10] = true;
    } else if (!PreviousStrokesText.isEmpty()) {
        // Plus is set before the text, so that StrokesNumberChange finds it pressed while it
        // handles the restored text. A disabled Plus is left alone.
        if (PlusButton->isEnabled()) ClickOnPlusButton(PreviousPlus);
        StrokesNumber->setText(PreviousStrokesText);
        JustErased[10] = false;
    }
}

// Empties the box, releases Plus and puts the cursor in the box, whichever of the two was set.
void TSearchBoxes::StrokesCancelClick() {
    // An empty box keeps the text saved earlier, so cancelling a lone Plus does not lose what a
    // double-click could bring back.
    if (!StrokesNumber->text().isEmpty()) PreviousStrokesText = StrokesNumber->text();
    StrokesTag = 0;
    // Saved before Plus is released below; afterwards the state would be lost to a later restore.
    PreviousPlus = PlusButton->isChecked();
    JustErased[10] = true;
    if (RadicalsSelected()) EnablePlusButton();
    // Released before the text is cleared, so the empty branch of StrokesNumberChange no longer
    // finds a reason to keep the cancel button enabled.
    ClickOnPlusButton(false);
    StrokesNumber->clear();
    StrokesNumber->setFocus();
    StrokesCancel->setEnabled(false);
    ClearButtonCheck();
}

// setText runs StrokesNumberChange, so tag and buttons follow the new number; after that the
// suffix is brought up to date if Plus is still pressed.
void TSearchBoxes::StrokesSpinUp() {
    StrokesNumber->setText(search::StrokesStepUp(StrokesNumber->text()));
    if (PlusButton->isChecked()) PlusInBrackets();
}

void TSearchBoxes::StrokesSpinDown() {
    StrokesNumber->setText(search::StrokesStepDown(StrokesNumber->text()));
    if (PlusButton->isChecked()) PlusInBrackets();
}

// The change handler run by setText sets the tag and the state of Plus for the new range.
void TSearchBoxes::PM1ButtonClick() { StrokesNumber->setText(search::ExpandStrokeRange(StrokesNumber->text())); }

// Reading and Meaning -------------------------------------------------------------

void TSearchBoxes::ReadingChange() {
    // Runs on each change of the Reading box, including those made by Clear and Restore. It keeps
    // On, Kun, P and the error state in line with the text.
    const QString t = Reading->text();
    if (t.isEmpty()) {
        // An empty box has no error and no kanji, and On and Kun have nothing to refer to, so they
        // are released as well as disabled. TextBoxDblClick must therefore save them before it
        // clears the box.
        ClearButtonCheck();
        OnButton->setChecked(false);
        KunButton->setChecked(false);
        OnButton->setEnabled(false);
        KunButton->setEnabled(false);
        ReadingErrorState = 0;
        ReadingErrorText.clear();
        ReadingHoldsKanji = false;
        showBoxError(Reading, false, QString());
        return;
    }
    if (IsDigitChar(t[0])) {
        // A number is a stroke count: it goes on in the Strokes box.
        StrokesNumber->setText(StrokesNumber->text() + t[0]);
        // Runs this handler once more with an empty text, which resets the buttons before the
        // focus moves on.
        Reading->clear();
        StrokesNumber->setFocus();
        StrokesNumber->setCursorPosition(int(StrokesNumber->text().size()));
        return;
    }
    ClearButtonCaptionChange();
    ClearButton->setEnabled(true);
    // Enabled before the context is filled, because kunEnabled is read from the button. The check
    // may change the pressed states, and they are taken over below.
    OnButton->setEnabled(true);
    KunButton->setEnabled(true);
    EnablePartialButton();
    search::ReadingCheckContext ctx;
    ctx.interfaceLanguage = InterfaceLanguage;
    ctx.russianEdition = RussianEdition;
    ctx.onPressed = OnButton->isChecked();
    ctx.kunPressed = KunButton->isChecked();
    ctx.kunEnabled = KunButton->isEnabled();
    const search::ReadingCheck check = search::ReadingPreAnalysis(t, ctx);
    // These members are read later: ReadingHoldsKanji sends a P search to the kanji lookup, and
    // MeaningChange looks at the error state before it writes its own.
    ReadingErrorState = check.ReadingErrorState;
    ReadingErrorText = check.ReadingErrorText;
    ReadingHoldsKanji = check.ReadingHoldsKanji;
    OnButton->setChecked(check.onPressed);
    KunButton->setChecked(check.kunPressed);
    // Kanji are looked up as they are: no On or Kun for them.
    OnButton->setEnabled(!ReadingHoldsKanji);
    KunButton->setEnabled(!ReadingHoldsKanji);
    showBoxError(Reading, ReadingErrorState > 0, ReadingErrorText);
}

// Shares ReadingErrorState with the Reading box. Errors of Meaning are told apart by the value
// MeaningErrorState, so that emptying this box does not wipe out an error of Reading.
void TSearchBoxes::MeaningChange() {
    const QString t = Meaning->text();
    if (t.isEmpty()) {
        ClearButtonCheck();
        if (ReadingErrorState == search::MeaningErrorState) {
            ReadingErrorState = 0;
            ReadingErrorText.clear();
        }
        showBoxError(Meaning, false, QString());
        return;
    }
    ClearButtonCaptionChange();
    ClearButton->setEnabled(true);
    EnablePartialButton();
    // Kanji in the box are not checked as a meaning, so the analysis is skipped.
    if (search::HoldsKanji(t)) return;
    const search::MeaningCheck check = search::MeaningPreAnalysis(t, InterfaceLanguage);
    // A fault in the meaning is recorded whatever was there before. A text without fault resets
    // the shared state only if the error was that of Meaning; an error of Reading stays.
    if (check.state != 0 || ReadingErrorState == search::MeaningErrorState) {
        ReadingErrorState = check.state;
        ReadingErrorText = check.text;
    }
    showBoxError(Meaning, check.state != 0, check.text);
}

// The box has the focus already after the click, and setting it again would send no focus event.
// Going through Meaning and back makes a fresh focus-in happen. Needed only while help is shown
// and the box is empty.
void TSearchBoxes::ReadingClick() {
    if (!HelpShown || !HelpShown() || !Reading->text().isEmpty()) return;
    Meaning->setFocus(Qt::OtherFocusReason);
    Reading->setFocus(Qt::MouseFocusReason);
}

// The same detour the other way round, leaving the focus and FocusedBoxCode with Meaning.
void TSearchBoxes::MeaningClick() {
    if (!HelpShown || !HelpShown() || !Meaning->text().isEmpty()) return;
    Reading->setFocus(Qt::OtherFocusReason);
    Meaning->setFocus(Qt::MouseFocusReason);
}

// Joint search and the offer exclude each other: turning one on unchecks and disables the offer,
// turning it off checks and enables it. The settings are written after both items have their new
// state.
void TSearchBoxes::smJointSearchClick() {
    if (HideNothingFound) HideNothingFound();
    const bool joint = smJointSearch->isChecked();
    smOfferWordSearch->setChecked(!joint);
    smOfferWordSearch->setEnabled(!joint);
    WriteSettings();
    // The handler is called directly, since the text has not changed and no signal would come.
    if (!Reading->text().isEmpty()) ReadingChange();
}

// The nothing-found panel is hidden first because its contents depend on this choice through
// offerEnabled.
void TSearchBoxes::smOfferWordSearchClick() {
    if (HideNothingFound) HideNothingFound();
    WriteSettings();
}

// The normal colour comes from the palette of the panel, because that of the box may still hold
// the red from an earlier error. The tooltip carries the message and is emptied once the error is
// gone.
void TSearchBoxes::showBoxError(QLineEdit* box, bool bad, const QString& message) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, bad ? QColor(200, 0, 0) : palette().color(QPalette::Text));
    box->setPalette(pal);
    box->setToolTip(bad ? message : QString());
}

// The same toggle as in the Strokes box, for code 1 (Reading) or any other code (Meaning). The
// reference to the saved text lets both share one body.
void TSearchBoxes::TextBoxDblClick(int code) {
    SearchTextEdit* box = code == 1 ? Reading : Meaning;
    QString& previous = code == 1 ? PreviousReadingText : PreviousMeaningText;
    const size_t flag = code == 1 ? 11 : 12;
    if (!box->text().isEmpty()) {
        previous = box->text();
        if (code == 1) {
            // Saved before clear(), whose handler releases On and Kun.
            PreviousOn = OnButton->isChecked();
            PreviousKun = KunButton->isChecked();
        }
        box->clear();
        JustErased[flag] = true;
    } else if (!previous.isEmpty()) {
        box->setText(previous);
        if (code == 1) {
            // After setText, because ReadingChange sets the buttons itself and this must have the
            // last word. If the restored text holds kanji the buttons are disabled and stay
            // released.
            OnButton->setChecked(PreviousOn && OnButton->isEnabled());
            KunButton->setChecked(PreviousKun && KunButton->isEnabled());
        }
        JustErased[flag] = false;
    }
}

// Clear and Restore ---------------------------------------------------------------

void TSearchBoxes::ClearButtonCaptionChange() {
    // ClearTag 0 means the button erases, 1 that it restores. Tag and caption are set together,
    // since ClearButtonClick goes by the tag and the user by the caption.
    ClearTag = 0;
    ClearButton->setText(t3("Clear", "Очистить", "Pulisci"));
}

// Called after something was emptied. It only switches off what no longer has a basis and does
// nothing while radicals are selected. F, Plus and SelectedFromOutsideTable depend on the radicals
// alone; P also depends on the three boxes.
void TSearchBoxes::ClearButtonCheck() {
    if (!RadicalsSelected()) {
        FullButton->setEnabled(false);
        ClickOnPlusButton(false);
        DisablePlusButton();
        SelectedFromOutsideTable = false;
        const QString s = StrokesNumber->text();
        if ((s.isEmpty() || search::BareComparison(s)) && Reading->text().isEmpty() && Meaning->text().isEmpty()) {
            PartialButton->setEnabled(false);
            // A lone comparison sign gives no search, so P is off, but there is still something to
            // erase. The caption changes to Restore only when the Strokes box is empty as well.
            if (s.isEmpty()) {
                ClearTag = 1;
                ClearButton->setText(t3("Restore", "Вернуть", "Ripristina"));
                StrokesCancel->setEnabled(false);
            }
        }
    }
}

// Empties the cells and the boxes and records what each of them held, so that Restore brings back
// exactly what this call erased.
void TSearchBoxes::ClearAll() {
    // Taken before clearAll, while the codes still show which cells were occupied.
    for (int i = 1; i <= 9; ++i) JustErased[size_t(i)] = SelectedCodes[size_t(i)] > 0;
    m_cells.clearAll();
    if (CellsChanged) CellsChanged();
    JustErased[10] = !StrokesNumber->text().isEmpty();
    // Only a filled box overwrites its saved text; an older one remains available to a
    // double-click on the empty box. On, Kun and Plus are saved here, before the clearing below
    // releases them.
    if (JustErased[10]) {
        PreviousStrokesText = StrokesNumber->text();
        PreviousPlus = PlusButton->isChecked();
    }
    JustErased[11] = !Reading->text().isEmpty();
    if (JustErased[11]) {
        PreviousReadingText = Reading->text();
        PreviousOn = OnButton->isChecked();
        PreviousKun = KunButton->isChecked();
    }
    JustErased[12] = !Meaning->text().isEmpty();
    if (JustErased[12]) PreviousMeaningText = Meaning->text();
    // Holds off the Strokes handler, so what it would do for an empty box is done by hand below.
    // The handlers of Reading and Meaning still run and reset their errors and the On and Kun
    // buttons.
    m_settingText = true;
    Reading->clear();
    Meaning->clear();
    StrokesNumber->clear();
    m_settingText = false;
    // Set after the boxes are emptied and the handlers have run, so the button ends up as Restore
    // whatever they did.
    ClearTag = 1;
    ClearButton->setText(t3("Restore", "Вернуть", "Ripristina"));
    PM1Button->setEnabled(false);
    StrokesTag = 0;
    StrokesCancel->setEnabled(false);
    DisablePlusButton();
    ClickOnPlusButton(false);
    PartialButton->setEnabled(false);
    FullButton->setEnabled(false);
    ReadingHoldsKanji = false;
}

// Falls back to Reading for code 1 and for a panel in which no box has had the focus yet.
void TSearchBoxes::focusByCode() {
    if (FocusedBoxCode == 2) Meaning->setFocus();
    else if (FocusedBoxCode == 3) StrokesNumber->setFocus();
    else Reading->setFocus();
}

// Clears or restores, depending on ClearTag, and then returns to the box used last. Two clicks in
// a row bring back the state before the first.
void TSearchBoxes::ClearButtonClick() {
    if (ClearTag == 0) {
        ClearAll();
    } else {
        // The cells keep flags of their own, which tell restoreCleared what to bring back. The
        // panel's flags are lowered afterwards, so a later Restore does not use them again.
        for (int i = 1; i <= 9; ++i) m_cells.JustErased[size_t(i)] = JustErased[size_t(i)];
        m_cells.restoreCleared();
        for (int i = 1; i <= 9; ++i) JustErased[size_t(i)] = false;
        if (CellsChanged) CellsChanged();
        // Comes before the texts: it enables Plus for the restored radicals, and
        // StrokesNumberDblClick presses Plus again only if it is enabled.
        SelectionStateChanged();
        // ClearTag is 1 only while the boxes are empty, so the double-click methods take their
        // restoring half here.
        if (JustErased[10]) StrokesNumberDblClick();
        if (JustErased[11]) TextBoxDblClick(1);
        if (JustErased[12]) TextBoxDblClick(2);
        // If nothing came back, the buttons return to the empty state and the caption stays at
        // Restore.
        ClearButtonCheck();
    }
    focusByCode();
}

// Reached by double-clicks on the bare panel; those on the groups and on the surrounding frame
// come through eventFilter.
void TSearchBoxes::mouseDoubleClickEvent(QMouseEvent*) {
    if (ClearButton->isEnabled()) ClearButtonClick();
}

bool TSearchBoxes::event(QEvent* e) {
    // Moving the panel into another parent changes the frame whose double-clicks count, so the
    // filters have to move with it.
    if (e->type() == QEvent::ParentChange) watchFrameDoubleClicks();
    return QFrame::event(e);
}

// Takes the filters off the old frame before installing them on the new one, so a frame left
// behind no longer clears this panel. The "Selected" group is searched among the direct children
// present at the time of the call, so it must exist by then to be watched.
void TSearchBoxes::watchFrameDoubleClicks() {
    if (m_frame) m_frame->removeEventFilter(this);
    if (m_selectedGroup) m_selectedGroup->removeEventFilter(this);
    m_frame = parentWidget();
    m_selectedGroup = m_frame ? m_frame->findChild<QGroupBox*>(QStringLiteral("SelectedGroupBox"), Qt::FindDirectChildrenOnly)
                              : nullptr;
    if (m_frame) m_frame->installEventFilter(this);
    if (m_selectedGroup) m_selectedGroup->installEventFilter(this);
}

bool TSearchBoxes::eventFilter(QObject* watched, QEvent* e) {
    // A double-click on a group's caption, on the "Selected" group or on
    // the frame's own background acts as a click on Clear; the frame's
    // other controls (table, strips, buttons) keep theirs.
    if (e->type() == QEvent::MouseButtonDblClick && ClearButton->isEnabled()) {
        if (watched == m_frame && m_frame) {
            const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
            // childAt returns the innermost widget under the pointer, or null for bare background.
            // The panel and the "Selected" group count as background too; anything else keeps its
            // double-click.
            QWidget* under = m_frame->childAt(at);
            if (under && under != m_selectedGroup && under != this) return QFrame::eventFilter(watched, e);
        }
        ClearButtonClick();
        // The event must end here. Passed on from a group box it would rise to the panel, whose
        // own double-click handler would click the button a second time and restore what was just
        // cleared.
        return true;
    }
    return QFrame::eventFilter(watched, e);
}

// To be called after each change of the radical cells. With radicals selected it enables both
// searches; otherwise ClearButtonCheck decides what the boxes still allow.
void TSearchBoxes::SelectionStateChanged() {
    if (RadicalsSelected()) {
        ClearButtonCaptionChange();
        ClearButton->setEnabled(true);
        EnablePartialButton();
        EnableFullButton();
        // A text with tag 2 rules Plus out whatever radicals are selected. Otherwise the call also
        // renews PlusTag, which the suffix in the next line is made from.
        if (StrokesTag != 2) EnablePlusButton();
        if (PlusButton->isChecked()) PlusInBrackets();
    } else {
        ClearButtonCheck();
    }
}

// Meant to follow a selection of radicals; without any selected it does nothing, even if the boxes
// are filled.
void TSearchBoxes::MaybeInstantSearch() {
    if (RadicalsSelected() && smInstantSearch->isChecked()) PartialButtonClick();
}

// The searches --------------------------------------------------------------------

void TSearchBoxes::PartialButtonClick(int modifiers) {
    // Modifiers are reduced first, so runSearch and handOver see 0 for the combinations with Alt.
    runSearch(false, exactModifier(modifiers));
    // Called however the search ended, early returns included. With a joint search it can come
    // before the word dictionary has answered.
    if (SearchFinished) SearchFinished();
}

void TSearchBoxes::FullButtonClick(int modifiers) {
    runSearch(true, exactModifier(modifiers));
    if (SearchFinished) SearchFinished();
}

// Reads the counts at the first call that finds the database connected and keeps them. The flag is
// set before the read, so a failed read is not repeated and the count is 0 from then on.
int TSearchBoxes::scopeCount() {
    if (!m_scopeCountsRead && DatabaseSound && TheDataModule && TheDataModule->FDConnection.connected()) {
        m_scopeCountsRead = true;
        // No count row: the scope line says 0.
        m_scopeCounts = search::ReadScopeCounts(TheDataModule->FDConnection);
    }
    return m_scopeCounts.ok ? m_scopeCounts.inScope(scopeString()) : 0;
}

// The callback comes first, so a scope changed but not saved counts at once; then the stored
// setting, then the default.
QString TSearchBoxes::scopeString() const {
    if (CurrentScope) return CurrentScope();
    return Settings ? Settings->SearchScope : search::DefaultSearchScope;
}

// Describes the search for the nothing-found panel. The boxes are read at the time of the call, so
// it must run before they are cleared or changed.
search::NothingFoundInput TSearchBoxes::nothingFoundInput(bool full, bool hadRadicals) {
    search::NothingFoundInput in;
    in.language = InterfaceLanguage;
    in.fromRadicalTable = true;
    in.firstSearch = true;
    // The letter is F or P for a search with radicals and N for one by the boxes alone, whichever
    // button was pressed.
    in.kind = hadRadicals ? (full ? QLatin1Char('F') : QLatin1Char('P')) : QLatin1Char('N');
    for (int i = 1; i <= 9; ++i) in.radicals += SelectedCodes[size_t(i)] != 0 ? 1 : 0;
    in.strokes = StrokesNumber->text();
    in.reading = Reading->text();
    in.meaning = Meaning->text();
    in.onPressed = OnButton->isChecked();
    in.kunPressed = KunButton->isChecked();
    // One character from the hiragana and katakana blocks, U+3040 to U+30FF, is enough to count
    // the reading as kana.
    for (char32_t c : in.reading.toUcs4()) in.readingInKana = in.readingInKana || (c >= 0x3040 && c <= 0x30FF);
    in.scopeCount = scopeCount();
    const DecompositionChoice dc = CurrentDecomposition();
    in.depth = dc.depth;
    in.withNonStandard = dc.withNonStandard;
    // Joint search disables the offer item, so a disabled item counts as no offer even if it is
    // checked.
    in.offerEnabled = smOfferWordSearch->isEnabled() && smOfferWordSearch->isChecked();
    return in;
}

// Presents an empty scope listing as a P search; passing true for the radicals keeps the kind from
// becoming N.
void TSearchBoxes::ScopeViewFoundNothing() {
    LastSearchKind = QLatin1Char('P');
    LastNothingFound = nothingFoundInput(false, true);
    if (ShowNothingFound) ShowNothingFound(LastNothingFound);
}

// Looks up the kanji of a text one by one and shows them in the order of the text. Other
// characters and kanji without a number are skipped. LastFoundKanji is emptied first and stays
// empty after a failure.
void TSearchBoxes::PasteSearch(const QString& text) {
    LastFoundKanji.clear();
    if (!DatabaseSound || !TheDataModule || !TheDataModule->FDConnection.connected()) return;
    std::vector<int> kanji;
    try {
        // One prepared statement serves the whole text, which is why each round resets it before
        // binding the next code point.
        db::Statement st(TheDataModule->FDConnection, QStringLiteral("Select Nomer from Kanji where Uncd=?"));
        for (char32_t c : text.toUcs4()) {
            if (!isKanji(c)) continue;
            st.reset();
            st.bind(1, qint64(c));
            if (st.step()) {
                const int n = st.columnInt(0);
                // The linear search keeps the first place of a repeated kanji: a text with kanji
                // A, B, A gives the numbers of A and B.
                if (n > 0 && std::find(kanji.begin(), kanji.end(), n) == kanji.end()) kanji.push_back(n);
            }
        }
    } catch (const db::Error& e) {
        LastSearchMessage = e.message();
        return;
    }
    LastFoundKanji = kanji;
    if (kanji.empty()) return;
    // A single kanji opens the entry and is also listed in the results below, unlike in handOver,
    // where it goes to the entry alone.
    if (kanji.size() == 1 && ShowEntry) ShowEntry(kanji.front());
    if (BeforeShowingResults) BeforeShowingResults();
    if (Results) {
        Results->SearchOutsideScope = false;
        Results->ShowKanji(kanji, TLookUpRes::ModeClipboard, true);
    }
}

// The common body of P and F. It checks whether there is anything to search by, asks the user
// where the settings call for it, runs the radical or the non-radical search and hands the result
// over. An early return leaves the boxes as they are.
void TSearchBoxes::runSearch(bool full, int modifiers) {
    // The flag swallows one search and is lowered at once, so the next click works again.
    if (m_searchButtonAlreadyClicked) {
        m_searchButtonAlreadyClicked = false;
        return;
    }
    LastSearchHadRadicals = false;
    // Kanji in the Reading box: the search is for those kanji.
    if (!full && ReadingHoldsKanji) {
        // The callback gets the modifiers as well; without one the panel does the lookup itself.
        if (PasteKanjiText) PasteKanjiText(Reading->text(), modifiers);
        else PasteSearch(Reading->text());
        return;
    }
    // Panel, found kanji and message of the last search go before the first check that can end
    // this one, so no old result is taken for a new one.
    if (HideNothingFound) HideNothingFound();
    LastFoundKanji.clear();
    LastSearchMessage.clear();
    LastSearchKind = full ? QLatin1Char('F') : QLatin1Char('P');
    if (!DatabaseSound || !TheDataModule || !TheDataModule->FDConnection.connected()) return;
    std::array<int, 9> cells{};
    // SelectedCodes counts from 1 and cells from 0, hence the shift by one.
    for (int i = 1; i <= 9; ++i) cells[size_t(i - 1)] = SelectedCodes[size_t(i)];
    const bool radicals = std::any_of(cells.begin(), cells.end(), [](int c) { return c != 0; });
    LastSearchHadRadicals = radicals;
    const QString strokesText = StrokesNumber->text();
    // Nothing to search by: P stays disabled then, and Enter does nothing.
    const bool strokesUsable = !strokesText.isEmpty() && !search::BareComparison(strokesText);
    // The same condition under which ClearButtonCheck disables P; it is needed here for calls that
    // don't come from the button.
    if (!radicals && !strokesUsable && Reading->text().isEmpty() && Meaning->text().isEmpty()) return;
    // The handle lives until runSearch returns, by whichever way.
    ISmartCursor busy = TSmartCursor::HourGlass();
    search::StrokeInput strokes;
    strokes.text = strokesText;
    for (int i = 1; i <= 9; ++i) {
        // Codes and strokes go side by side at the same index, shifted to start at 0.
        strokes.selectedRadicals[size_t(i - 1)] = SelectedCodes[size_t(i)];
        strokes.selectedRadicalStrokes[size_t(i - 1)] = SelectedStrokes[size_t(i)];
    }
    const QString scope = scopeString();
    if (radicals && full) {
        // F searches by the radicals alone: say which filled boxes it ignores.
        const bool st = !strokesText.isEmpty(), rd = !Reading->text().isEmpty(), mn = !Meaning->text().isEmpty();
        // Counts the filled boxes to choose between singular and plural. Reading and strokes
        // filled give n = 2 and "reading and number of strokes are ignored."; strokes alone give n
        // = 1 and "is ignored."
        const int n = int(st) + int(rd) + int(mn);
        if (n > 0) {
            QString en, ru, it;
            if (rd) {
                en = QStringLiteral("reading");
                ru = QStringLiteral("чтение");
                it = QStringLiteral("lettura");
                if (mn && st) {
                    en += QStringLiteral(", meaning and number of strokes");
                    ru += QStringLiteral(", значение и число штрихов");
                    it += QStringLiteral(", significato e numero di tratti");
                } else if (mn) {
                    en += QStringLiteral(" and meaning");
                    ru += QStringLiteral(" и значение");
                    it += QStringLiteral(" e significato");
                } else if (st) {
                    en += QStringLiteral(" and number of strokes");
                    ru += QStringLiteral(" и число штрихов");
                    it += QStringLiteral(" e numero di tratti");
                }
            } else if (mn) {
                en = st ? QStringLiteral("meaning and number of strokes") : QStringLiteral("meaning");
                ru = st ? QStringLiteral("значение и число штрихов") : QStringLiteral("значение");
                it = st ? QStringLiteral("significato e numero di tratti") : QStringLiteral("significato");
            } else {
                en = QStringLiteral("number of strokes");
                ru = QStringLiteral("число штрихов");
                it = QStringLiteral("numero di tratti");
            }
            en += n == 1 ? QStringLiteral(" is ignored.") : QStringLiteral(" are ignored.");
            ru += n == 1 ? QStringLiteral(" игнорируется.") : QStringLiteral(" игнорируются.");
            it += n == 1 ? QStringLiteral(" è ignorato.") : QStringLiteral(" sono ignorati.");
            // The texts go in as Russian, English, Italian, which differs from the order of t3.
            ShowAppMessage(2, 1,
                           (n == 1 ? QStringLiteral("В поисковом режиме П заданное ")
                                   : QStringLiteral("В поисковом режиме П заданные ")) + ru,
                           QStringLiteral("In F search mode, specified ") + en,
                           QStringLiteral("In modalità di ricerca F, specificata ") + it);
            // Without OK the search is dropped, so the user can use P instead.
            if (!MessageAnswerOK) return;
        }
    }
    const DecompositionChoice dc = CurrentDecomposition();
    int depth = dc.depth;
    // Depth 1 is "Extra" in the menu. The question comes only when one of the chosen radicals has
    // variants; the depth has no say in a search without radicals.
    if (radicals && depth == 1 && ChosenRadicalsHaveVariants()) {
        const QString q = QStringLiteral("\"");
        // A warning with Yes and No.
        ShowAppMessage(7, 2,
                       QStringLiteral("Выбраны радикалы, возможные вариации которых\nна глубине разбиения ") + q +
                           QStringLiteral("Экстра") + q + QStringLiteral(" не учитываются.\nДля них лучше подходит глубина ") + q +
                           QStringLiteral("Максимум") + q + QStringLiteral(".\n\nИскать на глубине ") + q +
                           QStringLiteral("Максимум") + q + QStringLiteral("?"),
                       QStringLiteral("The chosen radicals can have variations which are not\ntaken into account at ") + q +
                           QStringLiteral("Extra") + q +
                           QStringLiteral(" decompostion depth.\nMaximum depth might be better for them.\n\nDo you want to search at the maximum depth?"),
                       QString());
        // Yes changes the depth to 2, "Maximum", for this search alone; the menu and the setting
        // keep "Extra". No goes on with depth 1.
        if (MessageAnswerOK) depth = 2;
        else if (!MessageAnswerNo) return;  // closed without an answer: nothing is searched
    }
    std::vector<int> found;
    bool findNomer = false;
    SearchOutsideScope = false;
    if (radicals) {
        search::RadicalSearchInput in;
        in.selectedRadicals = cells;
        in.fullSearch = full;
        in.depth = depth;
        in.withNonStandard = dc.withNonStandard;
        in.unfoldedProbeOK = UnfoldedProbeOK;
        in.strokes = strokes;
        in.russianEdition = RussianEdition;
        in.interfaceLanguage = InterfaceLanguage;
        in.keyShown = m_cells.Mark == KeyMark::Blue;
        in.selectedBushuNumber = FirstRadicalBushu;
        in.selectedFromOutsideTable = SelectedFromOutsideTable;
        // A button with x of 0 or less is taken as having no cell in the table.
        in.hasTableCell = [](int code) { return radtable::ButtonByCode(code).x() > 0; };
        // The scope goes in twice, as a condition for the query and as the answer whether kanji
        // outside it are wanted.
        in.scopeClause = search::SearchScopeClause(scope);
        in.searchOutsideScope = search::SearchOutsideScopeWanted(scope);
        // An F search leaves reading and meaning out of the input, as the message above told the
        // user.
        if (!full) {
            in.meaning = Meaning->text();
            if (!Reading->text().isEmpty()) {
                search::ReadingCheckContext ctx;
                ctx.interfaceLanguage = InterfaceLanguage;
                ctx.russianEdition = RussianEdition;
                ctx.onPressed = OnButton->isChecked();
                ctx.kunPressed = KunButton->isChecked();
                ctx.kunEnabled = false;  // the buttons stand as the user left them
                const search::ReadingCheck check = search::ReadingPreAnalysis(Reading->text(), ctx);
                // The reading is checked again here, because a faulty text only turns red while
                // typing and doesn't disable P. The same message goes in for all three languages,
                // as it was already made for the current one.
                if (check.ReadingErrorState > 0) {
                    LastSearchMessage = check.ReadingErrorText;
                    ShowAppMessage(0, 0, LastSearchMessage, LastSearchMessage, LastSearchMessage);
                    return;
                }
                const search::ReadingPatterns patterns =
                    search::ReadingAnalysis(Reading->text(), search::SourceRadicalTable, check);
                // Patterns, On, Kun and names go in only with a filled Reading box; otherwise the
                // input keeps its defaults.
                in.readingPatterns = patterns.patterns;
                in.readingBoxNonEmpty = true;
                in.onPressed = OnButton->isChecked();
                in.kunPressed = KunButton->isChecked();
                in.plusNames = PlusNamesCheckBox->isChecked();
            }
            if (!in.meaning.isEmpty()) {
                // An error in the meaning ends the search before the query, like one in the
                // reading.
                const search::MeaningCheck mc = search::MeaningPreAnalysis(in.meaning, InterfaceLanguage);
                if (mc.state > 0) {
                    LastSearchMessage = mc.text;
                    ShowAppMessage(0, 0, LastSearchMessage, LastSearchMessage, LastSearchMessage);
                    return;
                }
            }
        }
        if (!m_decompositions) {
            // Built at the first radical search and kept for later ones. The arrays count from 1,
            // so their first element is left out; a first row holding -1 is taken as not built,
            // and the tables are then read from the database.
            m_decompositions = std::make_unique<search::DecompositionData>();
            // The arrays loaded at start-up already hold both tables; read them
            // from the database only when they could not be built.
            if (RadicalArray.size() > 1 && StructureArray.size() > 1 && RadicalArray[1][raRadical] != -1 &&
                StructureArray[1][saKNomer] != -1)
                m_decompositions->setFromArrays({RadicalArray.begin() + 1, RadicalArray.end()},
                                                {StructureArray.begin() + 1, StructureArray.end()});
            else
                m_decompositions->load(TheDataModule->FDConnection);
            // Created even when it is not loaded, so the pointer passed below is not null.
            // UnfoldedProbeOK, passed in the same input, tells whether it was loaded.
            m_unfoldedIndex = std::make_unique<search::UnfoldedIndex>();
            if (UnfoldedProbeOK) m_unfoldedIndex->load(TheDataModule->FDConnection);
        }
        in.unfoldedIndex = m_unfoldedIndex.get();
        // The box texts of this search come back with a double-click; the
        // fixed three-radical results use none of them.
        if (!(full && search::ThreeEqualRadicalsKanji(cells) != 0)) saveSearchedTexts();
        // The texts were saved before this call, so they can be brought back even if the search
        // fails.
        const search::RadicalSearchResult r = search::TheSearch(TheDataModule->FDConnection, *m_decompositions, in);
        if (r.failed) {
            LastSearchMessage = r.message;
            ShowAppMessage(0, 0, r.message, r.message, r.message);
            return;
        }
        found = r.kanji;
        SearchOutsideScope = r.searchOutsideScope;
    } else {
        // Without radicals both buttons lead here; full plays no part in the input.
        search::NonRadicalSearchInput in;
        in.strokes = strokes;
        in.reading = Reading->text();
        in.onPressed = OnButton->isChecked();
        in.kunPressed = KunButton->isChecked();
        in.plusNames = PlusNamesCheckBox->isChecked();
        in.meaning = Meaning->text();
        in.russianEdition = RussianEdition;
        in.interfaceLanguage = InterfaceLanguage;
        in.scopeClause = search::SearchScopeClause(scope);
        in.searchOutsideScope = search::SearchOutsideScopeWanted(scope);
        const search::NonRadicalSearchResult r = search::NonRadicalSearch(TheDataModule->FDConnection, in);
        using Outcome = search::NonRadicalSearchResult::Outcome;
        // An entry number is looked up, not searched: the boxes keep nothing
        // of it. Otherwise the Strokes box shows the count as it was searched.
        if (!r.findNomer) {
            // setText runs the change handler, so it is called only if the normal form differs.
            // The texts are saved after it, and a double-click brings back the count in its
            // searched form.
            const QString normal = search::StrokesNumberAnalysis(StrokesNumber->text());
            if (normal != StrokesNumber->text()) StrokesNumber->setText(normal);
            if (r.outcome != Outcome::InputError) saveSearchedTexts();
        }
        LastSearchMessage = r.message;
        // A message does not end the search by itself; only the two outcomes tested below do.
        if (!r.message.isEmpty()) ShowAppMessage(0, 0, r.message, r.message, r.message);
        // A number out of range found nothing: the nothing-found panel follows its message.
        if (r.outcome == Outcome::Failed || r.outcome == Outcome::InputError) return;
        // A lookup by entry number keeps the kind set at the start, and handOver uses the flag to
        // leave the number out of the word search.
        findNomer = r.findNomer;
        if (!findNomer) LastSearchKind = QLatin1Char('N');
        found = r.kanji;
        SearchOutsideScope = r.searchOutsideScope;
    }
    // Set before handOver, so the callbacks run from there already find the new list.
    LastFoundKanji = found;
    handOver(found, full, radicals, modifiers, findNomer);
}

// An empty box leaves its saved text alone, so a search by one box does not lose what the others
// held before. Plus is not saved here.
void TSearchBoxes::saveSearchedTexts() {
    if (!StrokesNumber->text().isEmpty()) PreviousStrokesText = StrokesNumber->text();
    if (!Reading->text().isEmpty()) {
        PreviousReadingText = Reading->text();
        PreviousOn = OnButton->isChecked();
        PreviousKun = KunButton->isChecked();
    }
    if (!Meaning->text().isEmpty()) PreviousMeaningText = Meaning->text();
}

// A non-radical search with texts given by the caller and not taken from the boxes; strokes, On
// and Kun are left out, while the names box still counts. True with an empty list means nothing
// was found, false that there was no valid search. The list is emptied first and must not be null.
bool TSearchBoxes::FurtherKanjiSearch(const QString& reading, const QString& meaning, std::vector<int>* kanji) {
    kanji->clear();
    if (!DatabaseSound || !TheDataModule || !TheDataModule->FDConnection.connected()) return false;
    const QString scope = CurrentScope ? CurrentScope() : (Settings ? Settings->SearchScope : QString());
    search::NonRadicalSearchInput in;
    in.reading = reading;
    in.meaning = meaning;
    in.plusNames = PlusNamesCheckBox->isChecked();
    in.russianEdition = RussianEdition;
    in.interfaceLanguage = InterfaceLanguage;
    in.scopeClause = search::SearchScopeClause(scope);
    in.searchOutsideScope = search::SearchOutsideScopeWanted(scope);
    const search::NonRadicalSearchResult r = search::NonRadicalSearch(TheDataModule->FDConnection, in);
    if (!r.message.isEmpty()) ShowAppMessage(0, 0, r.message, r.message, r.message);
    // A bad entry number counts as no search here, while runSearch lets it go on to the
    // nothing-found panel.
    if (r.outcome == search::NonRadicalSearchResult::Outcome::Failed ||
        r.outcome == search::NonRadicalSearchResult::Outcome::InputError ||
        r.outcome == search::NonRadicalSearchResult::Outcome::BadEntryNumber)
        return false;
    *kanji = r.kanji;
    SearchOutsideScope = r.searchOutsideScope;
    return true;
}

// Shows the kanji in the place that fits their number and the modifiers, then starts the joint
// word search or closes the search. Shift and Alt act only on a single kanji; with several, or
// without the callback, the normal display follows.
void TSearchBoxes::handOver(const std::vector<int>& kanji, bool full, bool hadRadicals, int modifiers, bool findNomer) {
    // Goes by the kanji alone; with a joint search, found words can still turn the whole into a
    // success.
    bool success = !kanji.empty();
    if (kanji.size() == 1 && modifiers == PmShift && SendImageToPositioning) {
        SendImageToPositioning(kanji.front());
    } else if (kanji.size() == 1 && modifiers == PmAlt && !EditorModeOn && AddKanjiToDrill) {
        AddKanjiToDrill(kanji.front());
    } else if (!kanji.empty()) {
        // One kanji goes to the entry alone: the results the user was
        // browsing stay as they are.
        if (kanji.size() == 1) {
            if (ShowEntry) ShowEntry(kanji.front());
        } else if (smShowAsUnfoldedList->isChecked() && ShowUnfoldedList) {
            ShowUnfoldedList(kanji);
        } else {
            if (BeforeShowingResults) BeforeShowingResults();
            if (Results) {
                // Set before ShowKanji, so the list already knows whether it reaches beyond the
                // scope when it is filled.
                Results->SearchOutsideScope = SearchOutsideScope;
                Results->ShowKanji(kanji, TLookUpRes::ModeSearch, false);
            }
        }
    }
    // An entry number in the Meaning box is no word to look for.
    const bool jointWanted = !full && !hadRadicals && !findNomer && smJointSearch->isChecked() &&
                             (!Reading->text().isEmpty() || !Meaning->text().isEmpty());
    // From here the search is closed by the callback, so the function returns without calling
    // finishSuccessfulSearch itself.
    if (jointWanted && JointWordSearch) {
        // A reading typed in kana goes to the word dictionary as kana.
        QString reading = Reading->text();
        // The check may supply the reading as kana; if it gives none, the text goes on as typed.
        if (!reading.isEmpty()) {
            search::ReadingCheckContext ctx;
            ctx.interfaceLanguage = InterfaceLanguage;
            ctx.russianEdition = RussianEdition;
            ctx.searchWasFirst = true;
            const search::ReadingCheck check = search::ReadingPreAnalysis(reading, ctx);
            if (!check.KanaReadingWide.isEmpty()) reading = check.KanaReadingWide;
        }
        // The word dictionary answers when its search is done; until then the
        // boxes stay as they are, and the panel restates them as searched.
        search::NothingFoundInput nothing = nothingFoundInput(full, hadRadicals);
        nothing.joint = true;
        // The answer may come after the panel is destroyed. The guarded pointer is then null and
        // the callback does nothing.
        QPointer<TSearchBoxes> self(this);
        JointWordSearch(reading, Meaning->text(), [self, success, nothing](bool words) {
            if (!self) return;
            // The nothing-found panel appears only when neither kanji nor words were found. Its
            // input was captured before the word search started, so later typing does not change
            // what it reports.
            if (!success && !words) {
                self->LastNothingFound = nothing;
                if (self->ShowNothingFound) self->ShowNothingFound(nothing);
            }
            // full is false here in any case, since a joint search is not wanted for F.
            self->finishSuccessfulSearch(success || words, false);
        });
        return;
    }
    if (kanji.empty()) {
        // Filled before finishSuccessfulSearch, which could empty the boxes it reads.
        LastNothingFound = nothingFoundInput(full, hadRadicals);
        if (ShowNothingFound) ShowNothingFound(LastNothingFound);
    }
    finishSuccessfulSearch(success, full);
}

void TSearchBoxes::finishSuccessfulSearch(bool success, bool full) {
    // After a search without result the boxes stay filled, so the user can correct them and try
    // again.
    if (!success) return;
    // ClearAll saves what it erases, so the Restore button and double-clicks bring the parameters
    // back after this too.
    if (smClearAfterSearch->isChecked()) {
        // F erases as the Clear button does, the focus going back to its box;
        // a button that would restore has nothing left to erase.
        if (!full) ClearAll();
        else if (ClearTag == 0) ClearButtonClick();
    }
    if (smBackToTopAfterSearch->isChecked() && ScrollTableUp) ScrollTableUp();
}
