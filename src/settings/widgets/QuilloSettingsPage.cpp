/*
 * Builds a settings form whose controls mirror one settings string. Loading runs from the string
 * through MakeSettingsFromString into setValues, which fills the controls; an edit runs back
 * through changed(), which hands a fresh Values() snapshot to the Changed callback and leaves the
 * string alone. The updating_ flag is shared by the methods that set controls from code and keeps
 * changed() silent meanwhile. The form's two columns stand side by side or stacked, chosen anew
 * whenever the texts, the form's size or the surrounding viewport change.
 */
#include "settings/widgets/QuilloSettingsPage.h"

#include "data/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractScrollArea>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Takes English first, whereas Tr3 wants Russian first, so the arguments are swapped here. Without
// an Italian text the English one is passed in its place.
QString T(const char* en, const char* ru, const char* it = nullptr) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it ? it : en));
}

// Replaces the texts but keeps the choice by its index, which clear() would lose. A box still
// empty has index -1, which the clamp turns into 0; index 2 of four items stays 2. The blocker
// keeps the passing changes from reaching changed(). The list must hold at least one item, as the
// clamp's upper bound would otherwise be -1, below its lower one.
void refill(QComboBox* box, const QStringList& items) {
    const int i = box->currentIndex();
    const QSignalBlocker b(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(std::clamp(i, 0, int(items.size()) - 1));
}

}  // namespace

// Keeps the pointer, not a copy of the text, so the string must outlive the form's use of it; null
// is allowed and reads as an empty string. The order matters: controls and both columns first,
// then the texts, then the values.
TQuilloSettingsForm::TQuilloSettingsForm(QString* stored, QWidget* parent) : QFrame(parent), stored_(stored) {
    setObjectName(QStringLiteral("QZS"));
    auto* top = new QBoxLayout(QBoxLayout::LeftToRight, this);
    columns_ = top;
    auto* left = new QVBoxLayout;
    leftColumn_ = left;
    top->addLayout(left);
    // The labels are matched by index: 0 to 2 head the three combo boxes stacked below, 3 and 4
    // the line width and the radical cells, and 5 follows the grid's size box. SwitchLanguage sets
    // their texts by the same numbers.
    for (QLabel*& l : labels_) l = new QLabel(this);
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        // Adding the first item to an empty box moves its index from -1 to 0 and so fires this
        // during construction; the owner cannot have set Changed by then.
        connect(c, &QComboBox::currentIndexChanged, this, [this] { changed(); });
        return c;
    };
    auto check = [this](const char* name) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        connect(c, &QCheckBox::toggled, this, [this] { changed(); });
        return c;
    };
    LineWidthComboBox = combo("LineWidthComboBox");
    LineWidthComboBox->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5")});
    RadCellSizeComboBox = combo("RadCellSizeComboBox");
    // The empty third item holds the place of index 2; SwitchLanguage gives it its translated
    // text.
    RadCellSizeComboBox->addItems({QStringLiteral("48x48"), QStringLiteral("24x24"), QString()});
    auto* row = new QGridLayout;
    row->addWidget(labels_[3], 0, 0);
    row->addWidget(labels_[4], 0, 1);
    row->addWidget(LineWidthComboBox, 1, 0);
    row->addWidget(RadCellSizeComboBox, 1, 1);
    left->addLayout(row);
    BlinkingComboBox = combo("BlinkingComboBox");
    SplittingComboBox = combo("SplittingComboBox");
    PartialComboBox = combo("PartialComboBox");
    for (int i = 0; i < 3; ++i) {
        left->addWidget(labels_[size_t(i)]);
        left->addWidget(i == 0 ? BlinkingComboBox : i == 1 ? SplittingComboBox : PartialComboBox);
    }
    KanaCheckBox = check("KanaCheckBox");
    KanaWordCheckBox = check("KanaWordCheckBox");
    MacrosCheckBox = check("MacrosCheckBox");
    ColorCheckBox = check("ColorCheckBox");
    for (QCheckBox* c : {KanaCheckBox, KanaWordCheckBox, MacrosCheckBox, ColorCheckBox}) left->addWidget(c);
    GridCheckBox = check("GridCheckBox");
    CellsBox = combo("CellsBox");
    CellsBox->addItems({QStringLiteral("2 x 2"), QStringLiteral("4 x 4"), QStringLiteral("8 x 8"),
                        QStringLiteral("16 x 16")});
    auto* grid = new QHBoxLayout;
    grid->addWidget(GridCheckBox);
    grid->addWidget(CellsBox);
    grid->addWidget(labels_[5]);
    grid->addStretch();
    left->addLayout(grid);
    CanvasBelowCheckBox = check("CanvasBelowCheckBox");
    left->addWidget(CanvasBelowCheckBox);
    DefaultButton = new QPushButton(this);
    DefaultButton->setObjectName(QStringLiteral("DefaultButton"));
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DefaultButton);
    buttons->addWidget(CancelButton);
    left->addLayout(buttons);
    left->addStretch();

    auto* right = new QVBoxLayout;
    rightColumn_ = right;
    top->addLayout(right);
    HotKeysGroupBox = new QGroupBox(this);
    HotKeysGroupBox->setObjectName(QStringLiteral("HotKeysGroupBox"));
    auto* hk = new QVBoxLayout(HotKeysGroupBox);
    // The order is that of QuilloSettings::Clicks and of the label texts in SwitchLanguage: box i
    // edits Clicks[i], so all three lists must be reordered together.
    static const char* names[] = {"LeftClickBox", "RightClickBox", "MiddleClickBox", "ShiftRightClickBox",
                                  "CtrlRightClickBox", "AltRightClickBox", "ShiftLeftClickBox", "CtrlLeftClickBox"};
    for (int i = 0; i < 8; ++i) {
        clickLabels_[size_t(i)] = new QLabel(HotKeysGroupBox);
        ClickBoxes[size_t(i)] = combo(names[i]);
        ClickBoxes[size_t(i)]->setParent(HotKeysGroupBox);
        hk->addWidget(clickLabels_[size_t(i)]);
        hk->addWidget(ClickBoxes[size_t(i)]);
    }
    right->addWidget(HotKeysGroupBox);
    MoveHereCheckBox = check("MoveHereCheckBox");
    right->addWidget(MoveHereCheckBox);
    QuilloPartialSearchCheckBox = check("QuilloPartialSearchCheckBox");
    QuilloShowEntriesCheckBox = check("QuilloShowEntriesCheckBox");
    // Both boxes go in at the same place, right after CanvasBelowCheckBox, so the one inserted
    // second ends up above: partial search first, then show entries.
    left->insertWidget(left->indexOf(CanvasBelowCheckBox) + 1, QuilloShowEntriesCheckBox);
    left->insertWidget(left->indexOf(CanvasBelowCheckBox) + 1, QuilloPartialSearchCheckBox);
    connect(MoveHereCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        QuilloPartialSearchCheckBox->setVisible(on);
        QuilloShowEntriesCheckBox->setVisible(on);
    });
    right->addStretch();

    connect(GridCheckBox, &QCheckBox::toggled, CellsBox, &QWidget::setEnabled);
    // Starts from the present values, so whatever SetDefaults leaves untouched is kept. setValues
    // is silent, hence the single changed() afterwards: one report with the complete set instead
    // of one per control.
    connect(DefaultButton, &QPushButton::clicked, this, [this] {
        QuilloSettings q = Values();
        q.SetDefaults(RadicalButtonSize ? RadicalButtonSize() : 16);
        setValues(q);
        changed();
    });
    // Goes back to the stored string, dropping edits not yet written to it, and then reports the
    // restored values, since loading them is silent.
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        MakeSettingsFromString();
        changed();
    });
    // Must come before any values are set: several combo boxes have no items until this fills
    // them, and choosing an index in an empty box leaves it at -1, which Values() would then
    // return.
    SwitchLanguage();
    // The controls as designed (grid on at 8 x 8), which a damaged or short
    // string keeps.
    setValues(QuilloSettings{});
    MakeSettingsFromString();
}

// Can be called at any time, as each choice survives the change of texts. The earlier state of
// updating_ is put back at the end, not simply cleared, so a caller that had already set it stays
// silent.
void TQuilloSettingsForm::SwitchLanguage() {
    const bool was = updating_;
    // The texts change the columns' widths.
    struct Arrange {
        TQuilloSettingsForm* f;
        // Runs when SwitchLanguage returns, after the last text is set, so the columns are
        // measured with the new texts.
        ~Arrange() {
            if (f->columns_) f->arrangeColumns();
        }
    } arrange{this};
    updating_ = true;
    labels_[0]->setText(T("Unrecognized strokes", "Нераспознанные штрихи", "Tratti non riconosciuti"));
    labels_[1]->setText(T("Splitting complex radicals", "Расщепление составных радикалов", "Dividi radicali complessi"));
    labels_[2]->setText(
        T("Search for partially defined kanji", "Поиск частично заданных иероглифов", "Cerca kanji parzialmente definiti"));
    labels_[3]->setText(T("Line width", "Толщина линий", "Larghezza della linea"));
    labels_[4]->setText(T("Radical cells", "Ячейки радикалов", "Celle dei radicali"));
    labels_[5]->setText(T("cells", "ячеек", "celle"));
    ColorCheckBox->setText(
        T("Automatically highlight by color", "Автоматически выделять радикалы цветами", "Evidenzia automaticamente per colore"));
    GridCheckBox->setText(T("Show grid of", "Решетка", "Mostra griglia di"));
    KanaCheckBox->setText(
        T("Recognize and show kana characters", "Распознавать и выводить знаки каны", "Riconosci e mostra kana"));
    // No Italian text of their own: the English one serves.
    KanaWordCheckBox->setText(T("Recognize and show kana sequences", "Распознавать последовательности каны"));
    MacrosCheckBox->setText(T("Recognize macros", "Распознавать макросы", "Riconosci i tracce grafiche"));
    DefaultButton->setText(T("Default", "Стандарт", "Predefinito"));
    CancelButton->setText(T("Cancel", "Отмена", "Cancella"));
    HotKeysGroupBox->setTitle(T("Operations with radicals", "Операции с радикалами", "Operazioni con i radicali"));
    // The position of an item is the value kept in the settings, so the order must be the same in
    // each language and new choices belong at the end. Here 0 is vanishing in a second and 3 is
    // staying red.
    refill(BlinkingComboBox, {T("Vanish in a second", "Пропадают через секунду", "Sparisci in un secondo"),
                              T("Blink and vanish", "Мигают и пропадают", "Uno sguardo rapido e sparisce"),
                              T("Vanish immediately", "Пропадают мгновенно", "Sparisci immediatamente"),
                              T("Stay red", "Остаются красными", "Resta rosso")});
    refill(SplittingComboBox,
           {T("Only manually", "Только вручную", "Solo manualmente"),
            T("Largest ones — automatically", "Автоматически — самых крупных", "Quelli più grandi — automaticamente"),
            T("Non-table ones — automatically", "Автоматически — нетабличных", "Quelli non nella tavola — automaticamente"),
            T("All radicals automatically", "Автоматически — всех", "Tutti i radicali automaticamente")});
    refill(PartialComboBox, {T("By large and small radicals", "По крупным и мелким радикалам", "Per grandi e piccoli radicali"),
                             T("Only by large radicals", "Только по крупным радикалам", "Solo per grandi radicali")});
    // One list serves the eight click boxes; its positions are the values in Clicks, so 0 calls
    // the menu, 6 splits and 8 does nothing.
    const QStringList actions = {
        T("Call popup menu", "Вызов меню", "Chiama il menu popup"), T("Highlight by color", "Выделить цветом", "Evidenzia per colore"),
        T("Select for search", "Выбрать для поиска", "Seleziona per la ricerca"),
        T("Show info about radical", "Справка о радикале", "Informazioni sul radicale"),
        T("Delete radical", "Удалить радикал", "Elimina radicale"),
        T("Highlight in the table", "Подсветка в таблице", "Evidenzia nella tavola"), T("Split", "Разбить", "Dividi"),
        T("Disallow", "Блокировать", "Rifiuta"), T("None", "Ничего", "Nessuno")};
    for (QComboBox* c : ClickBoxes) refill(c, actions);
    const QStringList clicks = {
        T("Left click", "Левый щелчок", "Clic sinistro"), T("Right click", "Правый щелчок", "Clic destro"),
        T("Middle click", "Средний щелчок", "Clic centrale"),
        T("Shift + Right click", "Shift + правый щелчок", "Shift + Clic destro"),
        T("Ctrl + Right click", "Ctrl + правый щелчок", "Ctrl + Clic destro"),
        T("Alt + Right click", "Alt + правый щелчок", "Alt + Clic destro"),
        T("Shift + Left click", "Shift + левый щелчок", "Shift + Clic sinistro"),
        T("Ctrl + Left click", "Ctrl + левый щелчок", "Ctrl + Clic sinistro")};
    for (int i = 0; i < 8; ++i) clickLabels_[size_t(i)]->setText(clicks[i]);
    MoveHereCheckBox->setText(T("Keep all checkboxes in this panel", "Хранить все чекбоксы в этой панели",
                                "Mantieni tutte le caselle di controllo in questo pannello"));
    // Changed in place because the other two items are plain sizes that need no translation; the
    // choice stays as it is.
    RadCellSizeComboBox->setItemText(2, T("Hide", "Прятать", "Nascondi"));
    CanvasBelowCheckBox->setText(T("Buttons above, canvas below", "Кнопки сверху, холст снизу"));
    // The copies take the pad's texts.
    QuilloPartialSearchCheckBox->setText(T("Instantly search for kanji by radicals", "Сразу искать иероглифы по радикалам",
                                           "Ricerca istantanea dei kanji per radicali"));
    QuilloShowEntriesCheckBox->setText(T("Instantly show dictionary entries", "Сразу выводить словарные статьи",
                                         "Mostra istantaneamente le voci del dizionario"));
    updating_ = was;
}

// Fills the controls without reporting anything: each setter below may emit a signal, and
// changed() would otherwise send out a mix of new and old values. Values() is the reverse, so a
// setting with a control needs a line in both.
void TQuilloSettingsForm::setValues(const QuilloSettings& q) {
    const bool was = updating_;
    updating_ = true;
    // The whole structure is kept, so that Values() can start from it and carry along fields that
    // have no control here.
    instant_ = q;
    // Combo boxes take positions, not the numbers they show: LineWidth 2 selects "3", and Cells 2
    // selects "8 x 8".
    LineWidthComboBox->setCurrentIndex(q.LineWidth);
    RadCellSizeComboBox->setCurrentIndex(q.RadCellSize);
    BlinkingComboBox->setCurrentIndex(q.Blinking);
    SplittingComboBox->setCurrentIndex(q.Splitting);
    PartialComboBox->setCurrentIndex(q.Partial);
    KanaCheckBox->setChecked(q.Kana);
    KanaWordCheckBox->setChecked(q.KanaWords);
    MacrosCheckBox->setChecked(q.Macros);
    ColorCheckBox->setChecked(q.Colour);
    GridCheckBox->setChecked(q.Grid);
    CellsBox->setCurrentIndex(q.Cells);
    // Set directly as well, because toggled is not emitted when the check box already has the
    // wanted state. The same holds for the visibility of the two boxes tied to MoveHereCheckBox
    // below.
    CellsBox->setEnabled(q.Grid);
    CanvasBelowCheckBox->setChecked(q.CanvasBelow);
    for (int i = 0; i < 8; ++i) ClickBoxes[size_t(i)]->setCurrentIndex(q.Clicks[size_t(i)]);
    MoveHereCheckBox->setChecked(q.MoveHere);
    QuilloPartialSearchCheckBox->setChecked(q.PartialSearch);
    QuilloShowEntriesCheckBox->setChecked(q.ShowEntries);
    QuilloPartialSearchCheckBox->setVisible(q.MoveHere);
    QuilloShowEntriesCheckBox->setVisible(q.MoveHere);
    updating_ = was;
}

// Reads the controls as they stand, hidden and disabled ones included: the grid size is kept while
// the grid is off, and so are the two boxes hidden by MoveHereCheckBox.
QuilloSettings TQuilloSettingsForm::Values() const {
    QuilloSettings q = instant_;
    q.LineWidth = LineWidthComboBox->currentIndex();
    q.RadCellSize = RadCellSizeComboBox->currentIndex();
    q.Blinking = BlinkingComboBox->currentIndex();
    q.Splitting = SplittingComboBox->currentIndex();
    q.Partial = PartialComboBox->currentIndex();
    q.Kana = KanaCheckBox->isChecked();
    q.KanaWords = KanaWordCheckBox->isChecked();
    q.Macros = MacrosCheckBox->isChecked();
    q.Colour = ColorCheckBox->isChecked();
    q.Grid = GridCheckBox->isChecked();
    q.Cells = CellsBox->currentIndex();
    q.CanvasBelow = CanvasBelowCheckBox->isChecked();
    for (int i = 0; i < 8; ++i) q.Clicks[size_t(i)] = ClickBoxes[size_t(i)]->currentIndex();
    q.MoveHere = MoveHereCheckBox->isChecked();
    q.PartialSearch = QuilloPartialSearchCheckBox->isChecked();
    q.ShowEntries = QuilloShowEntriesCheckBox->isChecked();
    return q;
}

// Lets the owner set these two boxes from outside. Changed is not called, so an owner that passes
// on its own change here gets no echo back.
void TQuilloSettingsForm::SetInstantBoxes(bool showEntries, bool partialSearch) {
    const bool was = updating_;
    updating_ = true;
    instant_.ShowEntries = showEntries;
    instant_.PartialSearch = partialSearch;
    QuilloShowEntriesCheckBox->setChecked(showEntries);
    QuilloPartialSearchCheckBox->setChecked(partialSearch);
    updating_ = was;
}

// The present values go in as the base for reading, so what is on the controls before the call
// matters. If the reader reports a rebuilt string, the stored one is replaced, after the controls
// have been filled. Without a RadicalButtonSize callback the size is taken as 16.
void TQuilloSettingsForm::MakeSettingsFromString() {
    bool rebuilt = false;
    const int size = RadicalButtonSize ? RadicalButtonSize() : 16;
    setValues(QuilloSettings::FromString(stored_ ? *stored_ : QString(), size, Values(), &rebuilt));
    if (rebuilt && stored_) *stored_ = FormQuilloString();
}

// Looks for the nearest enclosing scroll area and gives its viewport's width; outside of one, the
// form's own width serves.
int TQuilloSettingsForm::availableWidth() const {
    // In the options' scroll box the page may be wider than what shows.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport()->width();
    return width();
}

bool TQuilloSettingsForm::SideBySide() const { return columns_->direction() == QBoxLayout::LeftToRight; }

// Added up from the columns, not asked of the layout, whose own hint follows its present direction
// and when stacked would give only the wider column. With columns of 300 and 250, spacing 6 and
// side margins of 9 each, the result is 574.
int TQuilloSettingsForm::SideBySideWidth() const {
    const QMargins m = columns_->contentsMargins();
    return leftColumn_->sizeHint().width() + columns_->spacing() + rightColumn_->sizeHint().width() + m.left() +
           m.right();
}

void TQuilloSettingsForm::arrangeColumns() {
    // An exact fit still counts as fitting: a needed width of 574 stays side by side in 574 pixels
    // and stacks in 573. Since the side-by-side width is used even while stacked, the columns
    // return once there is room.
    const auto direction = SideBySideWidth() <= availableWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction != columns_->direction()) columns_->setDirection(direction);
}

// The viewport is looked up at each showing, since the form can be placed in a scroll area, or
// moved to another, after it was built. The filter is taken off the former viewport first, so that
// only the present one is watched.
void TQuilloSettingsForm::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    QWidget* viewport = nullptr;
    for (QWidget* w = parentWidget(); w && !viewport; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) viewport = area->viewport();
    if (viewport != watchedViewport_) {
        if (watchedViewport_) watchedViewport_->removeEventFilter(this);
        watchedViewport_ = viewport;
        if (viewport) viewport->installEventFilter(this);
    }
    arrangeColumns();
}

void TQuilloSettingsForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    arrangeColumns();
}

bool TQuilloSettingsForm::eventFilter(QObject* watched, QEvent* e) {
    // The viewport can shrink while the form stays at its minimum width and gets no resize event
    // of its own, so resizeEvent alone would miss this. The event is only observed and goes on to
    // the viewport.
    if (watched == watchedViewport_ && e->type() == QEvent::Resize) arrangeColumns();
    return QFrame::eventFilter(watched, e);
}

void TQuilloSettingsForm::FormShow() {
    // The controls are the settings in force; showing the page changes none.
    SwitchLanguage();
}

// Each control's change signal ends here. The callback gets the complete set of values, not just
// the one that changed.
void TQuilloSettingsForm::changed() {
    if (updating_) return;
    // The string is written at close (Cancel goes back to it); the pad
    // reads the values in force.
    if (Changed) Changed(Values());
}
