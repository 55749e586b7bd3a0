// The window around the radical table: its controls and their texts in each
// language, the layout, the arrows, column numbers and commands, the modes
// and the help.
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/RadicalTableScale.h"

#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "data/CodeBook.h"
#include "toolkit/RadInfoString.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableDrawing.h"
#include "search/RadicalTableInfo.h"
#include "search/RelatedRadicals.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/MessageForm.h"
#include "search/HighlightMenu.h"
#include "search/widgets/SearchInputBoxes.h"
#include "data/DataModule.h"

#include <QActionGroup>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>

// The window around the table ---------------------------------------------------

namespace {

// Makes a flat 24x24 button that never takes the keyboard focus, so a click on it leaves the focus
// where it was.
QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(24, 24);
    // Hides the small arrow Qt draws on a button with a menu. A style sheet is replaced as a
    // whole, so checkArrows and ModifyArrows repeat this rule in each sheet they set.
    b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    return b;
}

// Takes the texts as English, Russian, Italian and hands them to Tr3, which wants Russian first.
// The literals are read as UTF-8; Latin-1 would garble the Cyrillic ones.
QString T3(const char* en, const char* ru, const char* it)
{
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}

}  // namespace

// Creates the buttons, menus and table mode controls and connects them, mostly without captions;
// SwitchMenuLanguage fills those in afterwards. RadicalMenu and its scroll bars must exist by now,
// because the arrows are connected to them here.
void TRM::buildWindowControls()
{
    HelpButton = SpeedButton(this, "HelpButton", QStringLiteral("?"));
    // Enabled by SetHelp.
    HelpButton->setEnabled(false);
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
    ArrowUp = SpeedButton(this, "ArrowUp", QStringLiteral("▲"));
    ArrowDown = SpeedButton(this, "ArrowDown", QStringLiteral("▼"));
    ViewButton = SpeedButton(this, "ViewButton", QStringLiteral("▦"));
    HighlightingButton = SpeedButton(this, "HighlightingButton", QStringLiteral("◐"));
    connect(ArrowUp, &QToolButton::clicked, this, [this] { ArrowUpClick(); });
    connect(ArrowDown, &QToolButton::clicked, this, [this] { ArrowDownClick(); });
    // Double clicks reach the arrows through eventFilter, which consumes them. The first click of
    // the pair has already run ArrowUpClick or ArrowDownClick by then, and the double click goes
    // on to the far page.
    ArrowUp->installEventFilter(this);
    ArrowDown->installEventFilter(this);
    connect(RadicalMenu->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkArrows(); });
    // The range is watched as well as the value: when the box or the canvas changes size, the end
    // of the table can move while the scroll value stays the same, and the arrows would keep a
    // stale state.
    connect(RadicalMenu->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { checkArrows(); });
    // Scrolled sideways, the column numbers move with the columns; with cells
    // larger than the screen's default the top strip gives way once the
    // table has moved by half a cell.
    connect(RadicalMenu->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        // The offset is in widget pixels and CellPitch in table pixels, hence the division by
        // Scale. With a pitch of 50 at scale 2, half a cell is 12.5, so the strip hides from an
        // offset of 13.
        DigitPanel->setVisible(RadicalButtonSize <= DefaultRadicalButtonSize || offset < CellPitch() / Scale() / 2);
        if (m_drawn)
            DrawDigitPanels();
    });

    TableModeLabel = new QLabel(this);
    TableModeLabel->setObjectName(QStringLiteral("TableModeLabel"));
    TableModeLabel->setAlignment(Qt::AlignCenter);
    TableModeLabel->setWordWrap(true);
    TableModeLabel->setStyleSheet(QStringLiteral("color: #DC143C;"));
    TableModeLabel->hide();
    TableModeOffButton = new QPushButton(this);
    TableModeOffButton->setObjectName(QStringLiteral("TableModeOffButton"));
    TableModeOffButton->hide();
    connect(TableModeOffButton, &QPushButton::clicked, this, [this] { TableModeOffButtonClick(); });

    // View: the "Selected" choices and the column numbers.
    ViewPopupMenu = new QMenu(this);
    vmSelectedCells = ViewPopupMenu->addMenu(QString());
    vmSelectedCells->setObjectName(QStringLiteral("vmSelectedCells"));
    auto* cells = new QActionGroup(this);
    // The tag is a layout code, not always a number of cells: 5 stands for six small cells and 6
    // for six big ones. It is also the index into vmCells, and since 7 and the tags below 3 get no
    // action here, offerSelectedChoices tests the pointer before using it.
    for (int tag : {3, 4, 5, 6, 8, 9}) {
        QAction* a = vmSelectedCells->addAction(QString());
        a->setCheckable(true);
        a->setData(tag);
        cells->addAction(a);
        vmCells[size_t(tag)] = a;
        // Connected to triggered, not toggled: offerSelectedChoices checks an action from code,
        // and that must not come back here as a new choice by the user.
        connect(a, &QAction::triggered, this, [this, tag] { SelectedCellsMenuClick(tag); });
    }
    vmCells[3]->setObjectName(QStringLiteral("vmThreeSmall"));
    vmCells[4]->setObjectName(QStringLiteral("vmFourBig"));
    vmCells[5]->setObjectName(QStringLiteral("vmSixSmall"));
    vmCells[6]->setObjectName(QStringLiteral("vmSixBig"));
    vmCells[8]->setObjectName(QStringLiteral("vmEightBig"));
    vmCells[9]->setObjectName(QStringLiteral("vmNineSmall"));
    vmCells[4]->setChecked(true);
    vmColumnNumbers = ViewPopupMenu->addMenu(QString());
    vmColumnNumbers->setObjectName(QStringLiteral("vmColumnNumbers"));
    auto* strips = new QActionGroup(this);
    vmCNOnlyOnTop = vmColumnNumbers->addAction(QString());
    vmCNOnTopAndBottom = vmColumnNumbers->addAction(QString());
    for (QAction* a : {vmCNOnlyOnTop, vmCNOnTopAndBottom}) {
        a->setCheckable(true);
        strips->addAction(a);
    }
    vmCNOnlyOnTop->setChecked(true);
    connect(vmCNOnlyOnTop, &QAction::triggered, this, [this] { ChangeColumnNumbers(false); });
    connect(vmCNOnTopAndBottom, &QAction::triggered, this, [this] { ChangeColumnNumbers(true); });
    ViewButton->setMenu(ViewPopupMenu);
    ViewButton->setPopupMode(QToolButton::InstantPopup);

    // Highlighting: the items in menu order, each submenu followed by its items.
    HighlightingPopupMenu = new QMenu(this);
    HighlightingPopupMenu->setObjectName(QStringLiteral("HighlightingPopupMenu"));
    // A stack of open menus, where menus[n] takes the items of level n. Cutting it to level + 1
    // closes the deeper ones: after a submenu at level 0 the stack holds two menus, a level 1 item
    // keeps both, and the next level 0 item drops back to the top menu. The item list may go only
    // one level deeper at a time, and only right after a submenu; otherwise resize would add null
    // menus.
    std::vector<QMenu*> menus{HighlightingPopupMenu};
    for (const search::HighlightMenuItem& item : search::HighlightMenuItems()) {
        const QString name = QString::fromLatin1(item.name);
        menus.resize(size_t(item.level) + 1);
        QMenu* parent = menus.back();
        if (item.separatorBefore)
            parent->addSeparator();
        if (item.kind == search::HighlightItemKind::Submenu) {
            QMenu* sub = parent->addMenu(QString());
            sub->setObjectName(name);
            // A submenu is stored by its menu action, so captions and enabling work by name for
            // submenus and plain items alike.
            HighlightItems[name] = sub->menuAction();
            menus.push_back(sub);
            continue;
        }
        QAction* a = parent->addAction(QString());
        a->setObjectName(name);
        HighlightItems[name] = a;
        if (item.kind == search::HighlightItemKind::Setting) {
            a->setCheckable(true);
            // The name is captured by value because the loop variable is gone when the signal
            // arrives. A setting with neither of the two names tested falls through to
            // RestoreAfterSearch, so a new setting in the list needs a branch of its own.
            connect(a, &QAction::toggled, this, [this, name](bool on) {
                if (name == QLatin1String("hlOneClickCompression"))
                    Pointer.OneClickCompression = on;
                else if (name == QLatin1String("hlRestoreAfterSelection"))
                    Pointer.RestoreAfterSelection = on;
                else
                    RestoreAfterSearch = on;
                if (HighlightSettingsChanged)
                    HighlightSettingsChanged();
            });
        } else if (item.kind == search::HighlightItemKind::Help) {
            // SetHelp may supply the callback after the menu is built; it then enables the item
            // named hlHelp, and the click tests the callback again.
            a->setEnabled(bool(ShowHelpChapter));
            connect(a, &QAction::triggered, this, [this] {
                if (ShowHelpChapter) ShowHelpChapter(QStringLiteral("highlight.htm"));
            });
        } else {
            connect(a, &QAction::triggered, this, [this, name] { ApplyHighlightItem(name); });
        }
    }
    // The decomposition modes wait for the start to find the data sound.
    EnableDecompositionModeItems(false);
    // The names must match the item list exactly: the map's operator[] would insert a null action
    // for an unknown name, and the call would go through it.
    HighlightItems[QStringLiteral("hlCompress")]->setEnabled(false);
    HighlightItems[QStringLiteral("hlRestore")]->setEnabled(false);
    // The settings and highlighting can change while the menu is closed, so the items are brought
    // up to date each time it opens.
    connect(HighlightingPopupMenu, &QMenu::aboutToShow, this, [this] {
        HighlightItems[QStringLiteral("hlCompress")]->setEnabled(Layer.CompressEnabled && TableHighlighted);
        HighlightItems[QStringLiteral("hlRestore")]->setEnabled(Layer.RestoreEnabled && TableHighlighted);
        // With signals blocked, setChecked does not emit toggled. Otherwise merely opening the
        // menu could run the handlers above and report changed settings through
        // HighlightSettingsChanged.
        const QSignalBlocker b1(HighlightItems[QStringLiteral("hlOneClickCompression")]);
        const QSignalBlocker b2(HighlightItems[QStringLiteral("hlRestoreAfterSelection")]);
        const QSignalBlocker b3(HighlightItems[QStringLiteral("hlRestoreAfterSearch")]);
        HighlightItems[QStringLiteral("hlOneClickCompression")]->setChecked(Pointer.OneClickCompression);
        HighlightItems[QStringLiteral("hlRestoreAfterSelection")]->setChecked(Pointer.RestoreAfterSelection);
        HighlightItems[QStringLiteral("hlRestoreAfterSearch")]->setChecked(RestoreAfterSearch);
    });
    HighlightingButton->setMenu(HighlightingPopupMenu);
    HighlightingButton->setPopupMode(QToolButton::InstantPopup);

    // The table modes; they join the search settings menu.
    smTableMode = new QMenu(this);
    smTableMode->setObjectName(QStringLiteral("smTableMode"));
    auto* modes = new QActionGroup(this);
    // The order must follow the values of RadicalTableMode: the index is cast to the mode on a
    // click, and ModeSwitch uses the mode as the index into ModeItems.
    const char* modeNames[4] = {"smNormalMode", "smRadicalInfoMode", "smRadicalsToWords", "smKanjiToWords"};
    for (int m = 0; m < 4; ++m) {
        QAction* a = smTableMode->addAction(QString());
        a->setObjectName(QString::fromLatin1(modeNames[m]));
        a->setCheckable(true);
        modes->addAction(a);
        ModeItems[size_t(m)] = a;
        connect(a, &QAction::triggered, this, [this, m] { ModeSwitch(RadicalTableMode(m)); });
    }
    ModeItems[0]->setChecked(true);
}

// Sets the texts of the menus and buttons again for the current interface language. Before
// buildWindowControls has run there is no ViewPopupMenu, and the call does nothing.
void TRM::SwitchMenuLanguage()
{
    if (!ViewPopupMenu)
        return;
    ArrowUp->setToolTip(T3("1 page up", "страница вверх<k>PgUp", "una pagina sopra"));
    ArrowDown->setToolTip(T3("1 page down", "страница вниз<k>PgDn", "una pagina sotto"));
    ChangeHelpButtonHint();
    ViewButton->setToolTip(T3("View", "Вид", "Vedi"));
    HighlightingButton->setToolTip(T3("Highlight", "Подсветка", "Evidenzia radicali"));
    vmSelectedCells->setTitle(T3("Number of \"Selected\" cells", "Число ячеек в секции \"Выбраны\"",
                                 "Numero di celle selezionate"));
    vmCells[3]->setText(T3("3 small cells", "3 маленьких", "3 piccole celle"));
    vmCells[5]->setText(T3("6 small cells", "6 маленьких", "6 piccole celle"));
    vmCells[9]->setText(T3("9 small cells", "9 маленьких", "9 piccole celle"));
    // At size 16 the small choices are on offer beside this one, so the caption has to say that
    // the four cells are big. At other sizes the number alone is shown.
    if (m_buttonSize == 16) {
        vmCells[4]->setText(T3("4 big cells", "4 больших", "4 grandi celle"));
    } else {
        vmCells[4]->setText(QStringLiteral("4"));
    }
    vmCells[6]->setText(QStringLiteral("6"));
    vmCells[8]->setText(QStringLiteral("8"));
    vmColumnNumbers->setTitle(T3("Column numbers", "Номера столбцов", "Numero di colonne"));
    vmCNOnlyOnTop->setText(T3("On top", "Сверху", "In alto"));
    vmCNOnTopAndBottom->setText(T3("On top and bottom", "Сверху и снизу", "In alto e in basso"));
    for (const search::HighlightMenuItem& item : search::HighlightMenuItems()) {
        QAction* a = HighlightItems[QString::fromLatin1(item.name)];
        const QString caption = search::HighlightItemCaption(item, InterfaceLanguage);
        if (a->menu())
            a->menu()->setTitle(caption);
        a->setText(caption);
    }
    smTableMode->setTitle(T3("Mode of the table", "Режим таблицы радикалов", "Modalità della tavola"));
    ModeItems[0]->setText(T3("Selection", "Выборка", "Selezione"));
    ModeItems[1]->setText(T3("Info about a radical", "Справка о радикале", "Informazioni su un radicale"));
    ModeItems[2]->setText(T3("Radicals -> Words", "Радикалы -> Слова", "Radicali -> Parole"));
    ModeItems[3]->setText(T3("Kanji -> Words", "Иероглифы -> Слова", "Kanji -> Parole"));
    wrapTableModeButton();
    // Outside the selection mode a notice is on show; running the mode again writes it in the new
    // language.
    if (Pointer.Mode != RadicalTableMode::Selection)
        ModeSwitch(Pointer.Mode);
}

// Takes the search boxes in as a child of this frame and puts the table modes into their settings
// menu, so buildWindowControls must have created smTableMode first. A null pointer only detaches
// them.
void TRM::SetSearchControls(TSearchBoxes* boxes)
{
    SearchBoxes = boxes;
    if (!boxes)
        return;
    // Changing the parent hides a widget, which is why show follows. It is lowered because
    // applyLayout stretches it over the whole column, where it would otherwise cover the frame's
    // own buttons and cells.
    boxes->setParent(this);
    boxes->setFrameShape(QFrame::NoFrame);
    boxes->lower();
    boxes->show();
    // The table modes follow the search settings.
    boxes->SettingsPopupMenu->addSeparator();
    boxes->SettingsPopupMenu->addMenu(smTableMode);
    refresh();
}

// Gathers what the column's layout is computed from. ReformatMainWindow and SelectedCellsMenuClick
// also compare it with the input of the last layout, so a new value that affects the column
// belongs here, or a kept choice would outlive a change of it.
search::RadicalWindowInput TRM::layoutInput() const
{
    search::RadicalWindowInput in;
    in.buttonSize = m_buttonSize;
    in.largeCells = m_buttonSize == 48 && WorkScale < 2;
    in.italian = InterfaceLanguage == LangItalian;
    in.selectedTag = Box.LayoutTag;
    // The same rule as for the top in applyLayout: a strip 22 high puts the table at 24, other
    // strips at 16. The two must stay in step, or the column is computed for a different table
    // position than the one used.
    in.radicalMenuY = radtable::DigitPanelHeight(m_buttonSize) == 22 ? 24 : 16;
    in.frameWidth = width();
    in.tableWidth = TableBoxWidth();
    in.workScale = Scale();
    return in;
}

int TRM::shownFrameHeight() const
{
    // Only a frame that shows is fitted, by the part of it the window shows.
    int shownHeight = height();
    // A frame 900 high that starts 60 below the top of an 800 high window shows only 740 of
    // itself, and 740 is what the column has to fit.
    if (QWidget* top = window(); top && top != this)
        shownHeight = std::min(shownHeight, top->height() - mapTo(top, QPoint(0, 0)).y());
    return shownHeight;
}

// Lays out the column left of the table. A choice of cells kept by SelectedCellsMenuClick is
// applied as it is while input, height and visibility are unchanged. Otherwise the layout is
// computed afresh, and for a visible frame at least 200 high that is still too low, the window is
// asked to grow, and failing that the column is shrunk.
void TRM::ReformatMainWindow()
{
    search::RadicalWindowInput in = layoutInput();
    const int shownHeight = shownFrameHeight();
    if (m_keptChoice && m_layoutFor == KeptLayout{in, shownHeight, isVisible()}) {
        applyLayout();
        return;
    }
    m_keptChoice = false;
    Layout = search::ComputeRadicalWindowLayout(in);
    // A window too low for the column: it grows to the work area first,
    // then the fitting steps take what is still missing.
    const bool growing = isVisible() && shownHeight >= 200 && !search::RadicalWindowFits(Layout, shownHeight + 20) &&
                         GrowWindow && GrowWindow();
    if (isVisible() && shownHeight >= 200 && !growing) {
        const bool keepCells = !DataDirectory.isEmpty() && QFile::exists(DataDirectory + QStringLiteral("/KDSettings.txt"));
        // The fitting may change the tag inside the input, so the old one is kept to tell whether
        // fewer cells were taken. The 20 added to the shown height is also used in
        // SelectedCellsMenuClick; both places must allow the same.
        const int before = in.selectedTag;
        search::DecreaseHeight(Layout, in, shownHeight + 20, keepCells, SmallSelectedCellsChoice);
        if (Layout.smallChoicesOffered)
            SmallChoicesOffered = true;
        // The cells changed without a click by the user: the box gets the new tag, all nine
        // pictures are drawn again, and the callback is told which choice is now in force.
        if (in.selectedTag != before) {
            Box.setLayout(in.selectedTag);
            for (int i = 1; i <= 9; ++i)
                drawSelectedCell(i);
            if (SelectedCellsChoiceChanged)
                SelectedCellsChoiceChanged(in.selectedTag);
        }
    }
    // Stored after the fitting, so the key carries the tag that was actually taken. layoutInput
    // reads its tag from Box, and a key with the earlier tag would not match it.
    m_layoutFor = KeptLayout{in, shownHeight, isVisible()};
    applyLayout();
}

// Four cells can always be chosen. The small choices 3, 5 and 9 and the big ones 6 and 8 exclude
// each other: the small ones show at size 16 or once the fitting of a low window has offered them.
void TRM::offerSelectedChoices()
{
    const bool small = m_buttonSize == 16 || SmallChoicesOffered;
    for (int tag : {3, 5, 9})
        vmCells[size_t(tag)]->setVisible(small);
    vmCells[6]->setVisible(!small);
    vmCells[8]->setVisible(!small);
    // The clamp keeps the index inside vmCells, and the null test covers tags that have no action,
    // such as 7.
    if (QAction* a = vmCells[size_t(std::clamp(Box.LayoutTag, 0, 9))])
        a->setChecked(true);
}

// Moves the widgets to the places in Layout and computes nothing about the column itself, so
// Layout must be up to date before the call.
void TRM::applyLayout()
{
    const int strip = radtable::DigitPanelHeight(m_buttonSize);
    const int top = strip == 22 ? 24 : 16;
    offerSelectedChoices();

    for (int i = 1; i <= 9; ++i) {
        SelectedCellWidget* w = SelectedPanel[i];
        w->PictureSize = Layout.pictureSide;
        w->setFixedSize(Layout.cells[size_t(i)].size());
        w->move(Layout.cells[size_t(i)].topLeft());
        w->setVisible(Layout.cellVisible[size_t(i)]);
    }
    SelectedGroupBox->setGeometry(Layout.selectedGroup);
    HelpButton->move(Layout.helpButton.topLeft());
    ArrowUp->move(Layout.arrowUp.topLeft());
    ArrowDown->move(Layout.arrowDown.topLeft());
    ViewButton->move(Layout.viewButton.topLeft());
    HighlightingButton->move(Layout.highlightingButton.topLeft());
    TableModeLabel->setGeometry(Layout.tableModeLabel);
    TableModeOffButton->setGeometry(Layout.tableModeOffButton);
    // Comes after the two setGeometry calls above, because the wrapping replaces both rectangles
    // with ones fitted to the text.
    wrapTableModeButton();
    const int bottomStrip = ColumnNumbersOnTopAndBottom ? strip : 0;
    // The table box gets what the strips leave, but at least 100. In a frame 800 high with strips
    // of 22, the box is 800 - 24 - 3 = 773 high, or 751 when the numbers also stand at the bottom.
    const int boxHeight = std::max(100, height() - top - bottomStrip - 3);
    RadicalMenu->setGeometry(Layout.radicalMenuX, top, Layout.radicalMenuWidth, boxHeight);
    if (SearchBoxes) {
        SearchBoxes->setGeometry(0, 0, std::max(1, Layout.radicalMenuX - 1), std::max(1, height()));
        SearchBoxes->ApplyLayout(Layout);
        SearchBoxes->lower();
    }
    checkArrows();
}

// Works out the state of both arrows: 1 is plain, 2 is off, 3 means lit cells lie beyond the view
// on that side. It has to run after anything that scrolls the table or changes the highlighting or
// the view.
void TRM::checkArrows()
{
    // The pad covers the table: its arrows keep their state until it goes.
    if (PadShown && PadShown())
        return;
    // The packed view has no pages.
    if (CompressedMenuShown) {
        for (QToolButton* b : {ArrowUp, ArrowDown}) {
            b->setEnabled(false);
            b->setProperty("litCellsBeyond", false);
            b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        }
        m_arrowState[0] = m_arrowState[1] = 2;
        return;
    }
    if (RadicalMenu->isHidden())
        return;
    const int p = CellPitch();
    // The scroll value is turned into table pixels, the unit of CellPitch, before it is compared
    // with the lit range. With a pitch of 20 and Y at 100, a lit bottom beyond 100 + 480 = 580
    // marks the down arrow, and a lit top above 100 marks the up arrow.
    const double Y = RadicalMenu->verticalScrollBar()->value() * Scale();
    const int D = TableHighlighted && Layer.HighlightBottom > Y + 24 * p ? 3 : 1;
    const int U = TableHighlighted && Layer.HighlightTop < Y ? 3 : 1;
    ModifyArrows(U, D);
}

// Applies the two states, where the ends of the table win over the caller: at the very top the up
// arrow is off even if 3 was asked for. A state outside 1 to 3 leaves its arrow as it was.
void TRM::ModifyArrows(int U, int D)
{
    const QScrollBar* bar = RadicalMenu->verticalScrollBar();
    // At the ends of the table the arrow that points out of it is off.
    if (bar->value() <= bar->minimum())
        U = 2;
    if (bar->value() >= bar->maximum())
        D = 2;
    const int states[2] = {U, D};
    QToolButton* arrows[2] = {ArrowUp, ArrowDown};
    for (int i = 0; i < 2; ++i) {
        if (states[i] < 1 || states[i] > 3)
            continue;
        m_arrowState[i] = states[i];
        arrows[i]->setEnabled(states[i] != 2);
        // Lit cells beyond the view: the arrow in the highlighting's colour.
        arrows[i]->setStyleSheet(states[i] == 3
            ? QStringLiteral("QToolButton:enabled { color: #DC143C; font-weight: bold; } QToolButton::menu-indicator { image: none; }")
            : QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        arrows[i]->setProperty("litCellsBeyond", states[i] == 3);
    }
}

// Goes back to the start of a page; pages begin at rows 1, 26 and 51. With a pitch of 20 they
// start at 0, 500 and 1000: from 1000 the step is to 500, and from 500 to 0. Only a box lower than
// 25 rows stops at 1000 on its way up from further down.
void TRM::ArrowUpClick()
{
    QScrollBar* bar = RadicalMenu->verticalScrollBar();
    const double p = CellPitch();
    const double H = RadicalMenu->viewport()->height() * Scale();
    // Rounded to tens because converting by the scale can leave the position a few pixels off a
    // page start. At a pitch of 20 a position of 502 counts as 500 and goes to 0, instead of
    // moving back by 2.
    const double y = std::nearbyint(bar->value() * Scale() / 10.0) * 10.0;
    if (y <= 0)
        return;
    double to = 0;
    if (y > 50 * p && H < 25 * p)
        to = 50 * p;
    else if (y > 25 * p)
        to = 25 * p;
    bar->setValue(int(std::nearbyint(to / Scale())));
    checkArrows();
}

// The counterpart of ArrowUpClick. With a pitch of 20 the table goes from 0 to 500 and from 500 to
// 1000. When the box is lower than 25 rows, one more click asks for 2000, which the scroll bar
// limits to its maximum, so the last rows come into view.
void TRM::ArrowDownClick()
{
    QScrollBar* bar = RadicalMenu->verticalScrollBar();
    const double p = CellPitch();
    const double H = RadicalMenu->viewport()->height() * Scale();
    const double y = std::nearbyint(bar->value() * Scale() / 10.0) * 10.0;
    double to = y;
    if (y < 25 * p)
        to = 25 * p;
    else if (std::abs(y - 50 * p) >= 10)
        to = 50 * p;
    else if (H < 25 * p)
        to = 100 * p;
    bar->setValue(int(std::nearbyint(to / Scale())));
    checkArrows();
}

void TRM::ArrowUpDblClick()
{
    RadicalMenu->verticalScrollBar()->setValue(0);
    checkArrows();
}

void TRM::ArrowDownDblClick()
{
    RadicalMenu->verticalScrollBar()->setValue(int(std::nearbyint(50 * CellPitch() / Scale())));
    checkArrows();
}

// Only the sign of the delta counts: 120 and 240 both move the table by one row. A negative delta
// scrolls down. The packed view does not scroll by the wheel.
void TRM::RadicalMenuMouseWheel(int delta)
{
    if (CompressedMenuShown || delta == 0)
        return;
    QScrollBar* bar = RadicalMenu->verticalScrollBar();
    const int row = int(std::nearbyint(CellPitch() / Scale()));
    bar->setValue(bar->value() + (delta < 0 ? row : -row));
}

// Lights the cells of one column that hold a radical and grays the rest. The result is packed if a
// packed view was already open or one-click compression is on; choosing the same column from its
// own packed view unpacks it instead.
void TRM::HighlightColumn(int n)
{
    if (n < 1 || n > radtable::ColumnCount)
        return;
    // The same column again from its packed view: the whole table comes
    // back with the column still lit.
    const bool again = CompressedMenuShown && HighlightedColumn == n;
    // The test is kept in a variable because DecompressTable clears CompressedMenuShown. The flag
    // is needed again below, where it stops one-click compression from packing the column straight
    // away.
    if (again)
        DecompressTable();
    Layer.GrayAll();
    for (int row = 1; row <= radtable::RowCount; ++row)
        if (radtable::CellCode(n, row) != 0)
            Layer.G(n, row);
    // Packed only once the column is known: the packed view folds it.
    Layer.CloseHighlighting();
    HighlightedColumn = n;
    if (DigitPanelTag != n) {
        DigitPanelTag = n;
        DrawDigitPanels();
    }
    const bool oneClick = Layer.OneClickCompression && Layer.OneClickCompression();
    if (CompressedMenuShown || (oneClick && !again))
        Compress(Pointer.VER - HighlightKeyRow);
    else
        checkArrows();
    HighlightItems[QStringLiteral("hlCompress")]->setEnabled(Layer.CompressEnabled && TableHighlighted);
    HighlightItems[QStringLiteral("hlRestore")]->setEnabled(Layer.RestoreEnabled && TableHighlighted);
    Canvas->update();
}

// Successive commands on column 7 light it, pack it, then bring back the whole table with it still
// lit, since the packed case goes to HighlightColumn. With one-click compression on, the first
// command already packs it.
void TRM::ColumnCommand(int n)
{
    // The packed view of the column is packed already: the column lit over
    // the whole table again, so that the command toggles between the two.
    if (HighlightedColumn > 0 && HighlightedColumn == n && !CompressedMenuShown)
        Compress(0);
    else
        HighlightColumn(n);
}

void TRM::DigitPanelMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x)
{
    // Other modifier flags, such as the keypad one, are masked out so that they do not spoil the
    // comparisons below.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Shift opens the word editor in editor mode; a plain right release
    // lights the column there as everywhere.
    if (EditorModeOn && held == Qt::ShiftModifier) {
        if (OpenWordEditor)
            OpenWordEditor();
        return;
    }
    if (button != Qt::RightButton || held != Qt::NoModifier)
        return;
    // The strips scroll sideways with the table.
    const int X = int(std::nearbyint(x * Scale())) + int(std::nearbyint(RadicalMenu->horizontalScrollBar()->value() * Scale()));
    const int pitch = Pointer.geometry.columnPitch();
    // Each column's zone begins a third of a pitch before the column itself. With a pitch of 30, X
    // = 15 gives 25 / 30 = 0 and so column 1, while X = 20 gives 30 / 30 = 1 and so column 2.
    const int c = int(std::nearbyint(X + pitch / 3.0)) / pitch + 1;
    if (c < 1 || c > radtable::ColumnCount)
        return;
    ColumnCommand(c);
    Canvas->update();
}

// Applies a choice from the View menu. If the current layout was made for just this size, only the
// cells and what lies below them are rearranged; if not, ReformatMainWindow computes the column
// again with the new tag.
void TRM::SelectedCellsMenuClick(int tag)
{
    // A choice made while the small cells are offered is what the fitting
    // of a low window comes back to.
    if (vmCells[3]->isVisible())
        SmallSelectedCellsChoice = tag;
    // Only the cells and the controls below them move: a column fitted to a
    // low window keeps its narrow search buttons and raised boxes.
    search::RadicalWindowInput in = layoutInput();
    const int shownHeight = shownFrameHeight();
    const bool fitted = isVisible() && shownHeight >= 200;
    // Worked on as a copy, so Layout stays whole if the choice turns out not to fit. The key is
    // compared first, while the input still has the old tag. A height of 0 is passed for a frame
    // that is hidden or under 200, which is not fitted.
    search::RadicalWindowLayout next = Layout;
    m_keptChoice = m_layoutFor == KeptLayout{in, shownHeight, isVisible()} &&
                   search::ChooseSelectedCells(next, in, tag, fitted ? shownHeight + 20 : 0);
    // Otherwise (a column laid out for another size, or one that no longer
    // fits) the column is laid out and fitted afresh: fitting the fitted
    // one again would raise its boxes twice.
    if (m_keptChoice) {
        Layout = next;
        m_layoutFor = KeptLayout{in, shownHeight, isVisible()};
    }
    // The box must have the new tag before the refresh, because layoutInput reads it from there.
    Box.setLayout(tag);
    for (int i = 1; i <= 9; ++i)
        drawSelectedCell(i);
    layoutSelectedCells();
    refresh();
    if (SearchBoxes)
        SearchBoxes->SelectionStateChanged();
    // The choice in force: fitting a low window may have taken fewer cells.
    if (SelectedCellsChoiceChanged)
        SelectedCellsChoiceChanged(Box.LayoutTag);
}

void TRM::ChangeColumnNumbers(bool topAndBottom)
{
    // The strips number the table's own columns: the highlighting and a
    // packed view end first.
    Layer.BlackAll();
    Canvas->update();
    // Set before the refresh, since applyLayout reads it to leave room for the bottom strip.
    // Checking the action from code emits no triggered signal, so this method is not entered a
    // second time.
    ColumnNumbersOnTopAndBottom = topAndBottom;
    (topAndBottom ? vmCNOnTopAndBottom : vmCNOnlyOnTop)->setChecked(true);
    refresh();
    if (ColumnNumbersChanged)
        ColumnNumbersChanged(topAndBottom);
}

// Runs a Highlighting item by name, from the menu or from code such as ModeSwitch and cellPress.
// Unknown names are ignored. A list that has been lit leaves its own item disabled, and that state
// serves as the record of what is lit: KanaHintOfCode, ForcedRadInfoMode and ModeSwitch read it,
// so do not disable these items for other reasons.
void TRM::ApplyHighlightItem(const QString& name)
{
    const search::HighlightMenuItem* item = search::FindHighlightItem(name);
    if (!item)
        return;
    QAction* own = HighlightItems[name];
    switch (item->kind) {
    case search::HighlightItemKind::FixedList: {
        Layer.GrayAll();
        for (const radtable::Cell& c : search::HighlightListCells(name))
            Layer.G(c.column, c.row);
        own->setEnabled(false);
        if (search::HighlightListDisablesCompress(name))
            Layer.CompressEnabled = false;
        Layer.RemoveNormalHighlighting();
        // Must come after the item is disabled: in the Kanji to words mode ModeSwitch calls this
        // method for hlEntireKanji while that item is enabled, and the disabled state is what ends
        // the recursion.
        if (search::HighlightListReappliesMode(name))
            ModeSwitch(Pointer.Mode);
        if (name == QLatin1String("hlUniqueRadicals") && !CompressedMenuShown) {
            QScrollBar* bar = RadicalMenu->verticalScrollBar();
            bar->setValue(0);
            // Brings row 26 to the top of the box, the start of the second page.
            bar->setValue(int(std::nearbyint(25 * CellPitch() / Scale())));
        }
        break;
    }
    case search::HighlightItemKind::Computed: {
        Layer.GrayAll();
        // Lets the search code look at the table's info strings by column and row without
        // depending on the table itself.
        const auto info = [](int column, int row) { return RadicalTableInfo[column][row]; };
        for (const radtable::Cell& c : search::ComputedHighlightCells(name, info))
            Layer.G(c.column, c.row);
        own->setEnabled(false);
        Layer.CompressEnabled = false;
        // A computed list cannot be compressed, so an open packed view is closed and the table
        // returns to the scroll position it had before packing.
        CompressedMenuHide();
        Pointer.HideRedFrame();
        Layer.SceneOpen = false;
        Layer.HighlightedVisible = true;
        break;
    }
    case search::HighlightItemKind::Compress:
        // Without highlighting there are no lit cells to pack, and the command does nothing.
        if (TableHighlighted)
            Compress();
        break;
    case search::HighlightItemKind::Restore: Layer.BlackAll(); break;
    default: break;
    }
    // Done after the switch, since the branches change CompressEnabled and the highlighting these
    // two items depend on.
    HighlightItems[QStringLiteral("hlCompress")]->setEnabled(Layer.CompressEnabled && TableHighlighted);
    HighlightItems[QStringLiteral("hlRestore")]->setEnabled(Layer.RestoreEnabled && TableHighlighted);
    checkArrows();
    Canvas->update();
}

// Gives a hint only while the kana list is lit, which shows in its item being disabled; otherwise,
// or for a code without a table cell, the string is empty. It uses find because the method is
// const and operator[] could insert an entry.
QString TRM::KanaHintOfCode(int code) const
{
    const auto kana = HighlightItems.find(QStringLiteral("hlKana"));
    if (kana == HighlightItems.end() || !kana->second || kana->second->isEnabled())
        return {};
    const QPoint cell = radtable::ButtonByCode(code);
    return cell.x() > 0 ? search::KanaHint(cell.x(), cell.y()) : QString();
}

// Switches what a click on the table does. Outside the selection mode the Selected group gives way
// to a notice and a button back; the cursor and the highlighting of entire kanji follow the mode.
// Calling it again with the current mode is allowed and rewrites the notice.
void TRM::ModeSwitch(RadicalTableMode mode)
{
    Pointer.Mode = mode;
    ModeItems[size_t(mode)]->setChecked(true);
    if (mode != RadicalTableMode::Selection) {
        // The button is run as it reads: "Clear" empties the search,
        // "Restore" brings back the search it emptied.
        if (SearchBoxes && SearchBoxes->ClearButton->isEnabled())
            SearchBoxes->ClearButtonClick();
        SelectedGroupBox->hide();
        if (mode == RadicalTableMode::RadicalInfo)
            TableModeLabel->setText(T3("The mode is \"Information about a radical\"", "Режим справки о радикале",
                                       "La modalità è \"Informazioni su un radicale\""));
        else if (mode == RadicalTableMode::RadicalsToWords)
            TableModeLabel->setText(T3("The mode is \"Radicals -> Words\"", "Режим \"Радикалы -> Слова\"",
                                       "La modalità è \"Radicali -> Parole\""));
        else
            TableModeLabel->setText(T3("The mode is \"Kanji -> Words\"", "Режим \"Иероглифы -> слова\"",
                                       "La modalità è \"Kanji -> Parole\""));
        TableModeLabel->setGeometry(Layout.tableModeLabel);
        // Called directly because the button is still hidden on the first switch, and
        // wrapTableModeButton would only mark the work as pending.
        wrapTableModeButtonNow();
        TableModeLabel->show();
        TableModeOffButton->show();
        // Raised so that the search boxes, which span the same column, do not cover them.
        TableModeLabel->raise();
        TableModeOffButton->raise();
    } else {
        SelectedGroupBox->show();
        TableModeLabel->hide();
        TableModeOffButton->hide();
    }
    Canvas->setCursor(mode == RadicalTableMode::Selection    ? Qt::ArrowCursor
                      : mode == RadicalTableMode::RadicalInfo ? Qt::WhatsThisCursor
                                                              : Qt::PointingHandCursor);
    // A disabled item means that entire kanji are lit. The Kanji to words mode lights them if they
    // are not lit yet, and any other mode ends that highlighting.
    QAction* entire = HighlightItems[QStringLiteral("hlEntireKanji")];
    if (mode == RadicalTableMode::KanjiToWords) {
        if (entire->isEnabled())
            ApplyHighlightItem(QStringLiteral("hlEntireKanji"));
    } else if (!entire->isEnabled() && TableHighlighted) {
        Layer.BlackAll();
        Canvas->update();
    }
}

// Returns false while one of these four lists is lit, that is, while its item is disabled. A name
// missing from the map counts as not lit.
bool TRM::ForcedRadInfoMode() const
{
    for (const char* name : {"hlVariants", "hlNonRadicalKanji", "hlUniqueRadicals", "hlPartsOfBiggerRadicals"}) {
        const auto it = HighlightItems.find(QString::fromLatin1(name));
        if (it != HighlightItems.end() && it->second && !it->second->isEnabled())
            return false;
    }
    return true;
}

void TRM::TableModeOffButtonClick() { ModeSwitch(RadicalTableMode::Selection); }

void TRM::wrapTableModeButton()
{
    // Shown only in the table's other modes: a hidden button is wrapped
    // when a mode shows it, and the start in the selection mode loads no
    // font for it.
    if (!TableModeOffButton->isVisibleTo(this)) {
        // isVisibleTo asks whether the button would show along with this frame, so a mode chosen
        // before the window is on screen still gets its text wrapped.
        m_tableModeWrapPending = true;
        return;
    }
    wrapTableModeButtonNow();
}

namespace {

// The words of a text on lines no wider than `room` (a longer word keeps a
// line of its own).
QStringList wrapWords(const QString& text, const QFontMetrics& fm, int room)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // Words are added until the next would overflow. If only "Back to" fits of "Back to
        // selection mode", that line is closed and "selection" starts the next. The test for an
        // empty line puts the first word down whatever its width, so no empty lines arise.
        if (!line.isEmpty() && fm.horizontalAdvance(tried) > room) {
            lines << line;
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

}  // namespace

void TRM::wrapTableModeButtonNow()
{
    m_tableModeWrapPending = false;
    fitTableModeLabel();
}

void TRM::fitTableModeLabel()
{
    // The notice and its button stand in the hidden "Selected" group's place,
    // from the notice's top down to the "Search" group's caption. A push
    // button does not wrap its text: its words go on lines of its width. Both
    // take the layout's font size, a smaller one (down to 8 px) when a word
    // is wider than the column or the two do not fit above the caption; what
    // still does not fit is cut at the notice's foot, never by the button
    // covering the caption.
    const QString buttonText = T3("Back to selection mode", "К режиму выборки", "Torna alla modalità di selezione");
    const QString text = TableModeLabel->text();
    const int top = Layout.tableModeLabel.y();
    // The lowest edge the button may reach, 2 above the Search group.
    const int floor = Layout.searchGroup.y() - 2;
    const int labelWidth = Layout.tableModeLabel.width();
    const int buttonRoom = std::max(20, Layout.tableModeOffButton.width() - 8);
    QFont f = TableModeLabel->font();
    QStringList buttonLines;
    int labelHeight = 0, buttonHeight = 0;
    // Tries one pixel size after another, from the layout's size downwards. The loop ends at the
    // first size that fits, or at 8 whether it fits or not.
    for (int px = std::max(8, Layout.tableModeFontSize);; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        int widest = 0;
        for (const QString& word : text.split(QLatin1Char(' ')))
            widest = std::max(widest, fm.horizontalAdvance(word));
        // The label needs the font before it is measured, because heightForWidth uses the label's
        // own font.
        TableModeLabel->setFont(f);
        labelHeight = text.isEmpty() ? 0 : TableModeLabel->heightForWidth(labelWidth);
        buttonLines = wrapWords(buttonText, fm, buttonRoom);
        // The lines and the button's frame above and below them.
        buttonHeight = std::max(int(buttonLines.size()) * fm.lineSpacing() + 10, 23);
        // Needs the widest word inside the label with 2 to spare, and the notice, a gap of 4 and
        // the button all above the floor.
        const bool fits = widest <= labelWidth - 2 && top + labelHeight + 4 + buttonHeight <= floor;
        if (fits || px <= 8)
            break;
    }
    TableModeOffButton->setFont(f);
    TableModeOffButton->setText(buttonLines.join(QLatin1Char('\n')));
    // The button at its own place, lower when the notice reaches it, never
    // over the caption.
    int buttonY = std::max(Layout.tableModeOffButton.y(), top + labelHeight + 4);
    // Example with top 100, floor 200, a notice 60 high, a button 38 high and its layout place at
    // 150: the notice pushes the button to 164, the floor brings it back to 162, and the notice is
    // then cut to 162 - 4 - 100 = 58. The outer max keeps the button from rising above the
    // notice's top.
    buttonY = std::max(top, std::min(buttonY, floor - buttonHeight));
    TableModeOffButton->setGeometry(Layout.tableModeOffButton.x(), buttonY, Layout.tableModeOffButton.width(),
                                    buttonHeight);
    TableModeLabel->setGeometry(Layout.tableModeLabel.x(), top, labelWidth,
                                std::max(1, std::min(std::max(labelHeight, Layout.tableModeLabel.height()),
                                                     buttonY - 4 - top)));
}

namespace {
// The help of the right panel's frame whose button is pressed (0 the table .. 3 the groups).
struct RightPanelHelp {
    const char* chapter;
    const char *en, *ru, *it;
};
// Indexed by the number PressedRightPanelButton returns, so the order of the rows is fixed. Both
// users of the table check for 0 to 3 first.
const RightPanelHelp kRightPanelHelp[4] = {
    {"table.htm", "About table of radicals", "О таблице радикалов", "A proposito della tavola di radicali"},
    {"quillo.htm", "About Quillo written input tool", "Об инструменте рукописного<br>ввода Quillo",
     "A proposito dello strumento di scrittura Quillo"},
    {"drill.htm", "About flashcards", "О дрилле", "A proposito delle flashcard"},
    {"drillgroups.htm", "About flashcard groups", "Об учебных группах", "A proposito dei gruppi di flashcard"},
};
}  // namespace

// Without a callback the table's help is taken. A number or language out of range leaves the
// previous hint in place.
void TRM::ChangeHelpButtonHint()
{
    const int pressed = PressedRightPanelButton ? PressedRightPanelButton() : 0;
    if (pressed < 0 || pressed > 3 || InterfaceLanguage < 1 || InterfaceLanguage > 3)
        return;
    const RightPanelHelp& h = kRightPanelHelp[pressed];
    HelpButton->setToolTip(T3(h.en, h.ru, h.it));
}

// Picks the chapter by the same index as the hint, so the button opens what its hint names.
void TRM::HelpButtonClick()
{
    const int pressed = PressedRightPanelButton ? PressedRightPanelButton() : 0;
    if (pressed < 0 || pressed > 3 || !ShowHelpChapter)
        return;
    ShowHelpChapter(QString::fromLatin1(kRightPanelHelp[pressed].chapter));
}

// Walks the flat item list and sets the items below hlByLevelOfDecomposing, stopping at the first
// one with a level under 2. The flag is raised after the test, so the submenu's own entry is left
// alone.
void TRM::EnableDecompositionModeItems(bool on)
{
    bool inside = false;
    for (const search::HighlightMenuItem& item : search::HighlightMenuItems()) {
        if (inside && item.level < 2)
            break;
        if (inside)
            HighlightItems[QString::fromLatin1(item.name)]->setEnabled(on);
        inside = inside || QLatin1String(item.name) == QLatin1String("hlByLevelOfDecomposing");
    }
}

// Can be called again with another callback, and an empty one turns the help button and the menu's
// help item off. buildWindowControls must have run, as HelpButton is used without a test.
void TRM::SetHelp(std::function<void(const QString& chapter)> showChapter)
{
    ShowHelpChapter = std::move(showChapter);
    HelpButton->setEnabled(bool(ShowHelpChapter));
    if (const auto about = HighlightItems.find(QStringLiteral("hlHelp")); about != HighlightItems.end())
        about->second->setEnabled(bool(ShowHelpChapter));
}
