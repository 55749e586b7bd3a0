#include "drills/widgets/DGForm.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/StrokeOrderLayout.h"
#include "entry/widgets/GradePicture.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/TextHelpers.h"
#include "drills/GroupExport.h"
#include "drills/GroupTileTexts.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "drills/GroupWords.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {

QString baseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

}  // namespace

// ------------------------------------------------------------------ frame

TDGForm::TDGForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DrG"));
    setAutoFillBackground(true);
    FileLabel = new QLabel(this);
    auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    // The file buttons are small picture buttons; their hints name them.
    auto iconButton = [&button, this](QStyle::StandardPixmap pixmap) {
        QPushButton* b = button(QString());
        b->setIcon(style()->standardIcon(pixmap));
        return b;
    };
    NewFileButton = iconButton(QStyle::SP_FileIcon);
    OpenFileButton = iconButton(QStyle::SP_DialogOpenButton);
    SaveButton = iconButton(QStyle::SP_DialogSaveButton);
    SaveAsButton = iconButton(QStyle::SP_DriveFDIcon);
    CancelButton = iconButton(QStyle::SP_DialogResetButton);
    SwitchFileButton = button(QString());
    GroupsBox = new QListWidget(this);
    GroupLabel = new QLabel(this);
    for (QLabel* l : {FileLabel, GroupLabel}) l->setWordWrap(true);
    NoDescriptionLabel = new QLabel(this);
    NoDescriptionLabel->setStyleSheet(QStringLiteral("color: gray"));
    NewGroupButton = button(QStringLiteral("+"));
    DeleteButton = button(QStringLiteral("−"));
    MoveUpButton = button(QStringLiteral("↑"));
    MoveDownButton = button(QStringLiteral("↓"));
    UnfoldedListButton = button(QStringLiteral("☷"));
    connect(UnfoldedListButton, &QPushButton::clicked, this, [this] { ShowUnfoldedListClick(); });
    GroupMenuButton = new QToolButton(this);
    GroupMenuButton->setText(QStringLiteral("☰"));
    auto* menu = new QMenu(GroupMenuButton);
    menu->setObjectName(QStringLiteral("GroupMenu"));
    // Below the button, a little left of it.
    connect(GroupMenuButton, &QToolButton::clicked, this, [this, menu] {
        menu->popup(GroupMenuButton->mapToGlobal(QPoint(-int(std::lround(20 * WorkScale)), GroupMenuButton->height() + 33)));
    });
    RenameGroup = menu->addAction(QString(), this, [this] { renameGroup(); });
    AddDescription = menu->addAction(QString(), this, [this] {
        GroupMemo->clear();
        GroupMemo->show();
        GroupMemo->setFocus();
    });
    CopyGroup = menu->addAction(QString(), this, [this] { Groups.CopyGroup(G); PasteGroup->setEnabled(true); });
    PasteGroup = menu->addAction(QString(), this, [this] {
        int idx = -1;
        if (Groups.PasteGroup(&idx) == drills::GroupError::DuplicateName) {
            message(0, 0, QStringLiteral("Файл уже содержит группу с таким именем!"),
                    QStringLiteral("File already contains a group with this name!"),
                    QStringLiteral("Il file contiene già un gruppo con questo nome!"));
            return;
        }
        PasteGroup->setEnabled(false);
        FileWasChanged();
        ShowGroups(idx);
        CheckAddKanjiButton();
    });
    PasteGroup->setEnabled(false);
    UnfoldedList = menu->addAction(QString(), this, [this] { ShowUnfoldedListClick(); });
    QMenu* exportMenu = menu->addMenu(QString());
    exportMenu->setObjectName(QStringLiteral("ExportInTxt"));
    ETF1 = exportMenu->addAction(QString(), this, [this] { exportClick(1); });
    ETF2 = exportMenu->addAction(QString(), this, [this] { exportClick(2); });
    ETF3 = exportMenu->addAction(QString(), this, [this] { exportClick(3); });
    QMenu* marks = menu->addMenu(QString());
    marks->setObjectName(QStringLiteral("MarksMenu"));
    UnmarkAllDifficult = marks->addAction(QString(), this, [this] { Groups.UnmarkAll(G, 1); FileWasChanged(); refreshGroup(); });
    UnmarkAllEasy = marks->addAction(QString(), this, [this] { Groups.UnmarkAll(G, 2); FileWasChanged(); refreshGroup(); });
    GroupMemo = new QPlainTextEdit(this);
    GroupMemo->setMaximumBlockCount(200);
    FoldedFormatButton = button(QStringLiteral("字"));
    UnfoldedFormatButton = button(QStringLiteral("字 か A"));
    SplitFormatButton = button(QStringLiteral("⇅"));
    // The split button stays pressed while two groups are open; the button of
    // the format shown is disabled.
    SplitFormatButton->setCheckable(true);
    Scroll1 = new QScrollArea(this);
    Scroll2 = new QScrollArea(this);
    Tiles1 = new TGroupTiles(this, 1, Scroll1->viewport());
    Tiles2 = new TGroupTiles(this, 2, Scroll2->viewport());
    Scroll1->setWidget(Tiles1);
    Scroll2->setWidget(Tiles2);
    ExtraComboBox = new QComboBox(this);
    ExtraComboBoxLabel = new QLabel(this);
    Scroll2->hide();
    ExtraComboBox->hide();
    ExtraComboBoxLabel->hide();
    setMouseTracking(true);
    Tiles1->setMouseTracking(true);
    Tiles2->setMouseTracking(true);
    ScrollingTimer = new QTimer(this);
    connect(ScrollingTimer, &QTimer::timeout, this, &TDGForm::ScrollingTimerTimer);

    // The offered-item cell; a click on it takes the offer back or brings it again.
    KanjiPanel = new QFrame(this);
    KanjiPanel->setObjectName(QStringLiteral("KanjiPanel"));
    KanjiPanel->setFrameShape(QFrame::Box);
    KanjiPanel->setStyleSheet(QStringLiteral("QFrame#KanjiPanel { background: white; border: 1px solid #B0B0B0; }"));
    KanjiPanel->installEventFilter(this);
    GroupsBox->installEventFilter(this);
    KanjiImage = new QLabel(KanjiPanel);
    KanjiImage->setObjectName(QStringLiteral("KanjiImage"));
    KanjiImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WordToAddLabel = new QLabel(KanjiPanel);
    WordToAddLabel->setAlignment(Qt::AlignCenter);
    WordToAddLabel->setWordWrap(true);
    // A Japanese family first: left to the system's fallback, a word could
    // come from a calligraphy font that draws some kanji (戌) as nothing.
    QFont wordFont = WordToAddLabel->font();
    wordFont.setFamilies({fonttable::japaneseFallbackFamily(), wordFont.family()});
    WordToAddLabel->setFont(wordFont);
    ListLabel = new QLabel(KanjiPanel);
    ListLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QFont count = ListLabel->font();
    count.setPixelSize(18);
    count.setBold(true);
    ListLabel->setFont(count);
    ListKanjiLabel = new QLabel(KanjiPanel);
    ListKanjiLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (QLabel* l : {KanjiImage, WordToAddLabel, ListLabel, ListKanjiLabel}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The offered kanji's basic meaning under the cell, framed as the entry frames it.
    NickLabel = new QLabel(this);
    NickLabel->setObjectName(QStringLiteral("NickLabel"));
    NickLabel->setFrameShape(QFrame::Box);
    NickLabel->setFrameShadow(QFrame::Plain);
    NickLabel->setMargin(0);
    NickLabel->setAlignment(Qt::AlignCenter);
    NickLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* w : std::initializer_list<QWidget*>{WordToAddLabel, ListLabel, ListKanjiLabel, NickLabel}) w->hide();
    AddKanjiButton = button(QStringLiteral("⊕"));
    CancelAddingButton = button(QStringLiteral("↶"));
    HelpButton = iconButton(QStyle::SP_DialogHelpButton);
    AddKanjiButton->setEnabled(false);
    CancelAddingButton->setEnabled(false);
    connect(AddKanjiButton, &QPushButton::clicked, this, [this] { AddKanjiButtonClick(); });
    connect(CancelAddingButton, &QPushButton::clicked, this, [this] { CancelAddingButtonClick(); });
    connect(HelpButton, &QPushButton::clicked, this, [this] {
        if (ShowHelp) ShowHelp();
    });

    // The panel for a new group and for renaming.
    AddGroupRect = new QFrame(this);
    AddGroupRect->setObjectName(QStringLiteral("AddGroupRect"));
    AddGroupRect->setFrameShape(QFrame::StyledPanel);
    AddGroupRect->setAutoFillBackground(true);
    auto* caption = new QLabel(AddGroupRect);
    caption->setObjectName(QStringLiteral("AddingNewGroupLabel"));
    auto* nameLabel = new QLabel(AddGroupRect);
    nameLabel->setObjectName(QStringLiteral("NameLabel"));
    GroupNameEdit = new QLineEdit(AddGroupRect);
    NewDMemo = new QPlainTextEdit(AddGroupRect);
    AddGroupButton = new QPushButton(AddGroupRect);
    AddGroupCancelButton = new QPushButton(AddGroupRect);
    AddGroupRect->hide();
    connect(GroupNameEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { AddGroupButton->setEnabled(!t.isEmpty()); });
    connect(GroupNameEdit, &QLineEdit::returnPressed, this, [this] {
        if (AddGroupButton->isEnabled()) AddGroupButtonClick();
    });
    connect(AddGroupButton, &QPushButton::clicked, this, [this] { AddGroupButtonClick(); });
    connect(AddGroupCancelButton, &QPushButton::clicked, this, [this] { HideAddGroupRect(); });

    connect(GroupsBox, &QListWidget::currentRowChanged, this, [this] { groupsBoxChange(); });
    connect(ExtraComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_loading) return;
        G2 = i;
        Tiles2->selected = -1;
        Tiles2->relayout();
    });
    connect(NewFileButton, &QPushButton::clicked, this, [this] { createFile(); });
    connect(OpenFileButton, &QPushButton::clicked, this, [this] { openFile(); });
    connect(SwitchFileButton, &QPushButton::clicked, this, [this] { switchFile(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveGroupsInFile(CurrentFileName); });
    connect(SaveAsButton, &QPushButton::clicked, this, [this] { saveAs(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { cancelAllChanges(); });
    connect(NewGroupButton, &QPushButton::clicked, this, [this] { newGroup(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { deleteGroup(); });
    connect(MoveUpButton, &QPushButton::clicked, this, [this] { moveGroup(true); });
    connect(MoveDownButton, &QPushButton::clicked, this, [this] { moveGroup(false); });
    connect(FoldedFormatButton, &QPushButton::clicked, this, [this] { SetFormat(Folded); });
    connect(UnfoldedFormatButton, &QPushButton::clicked, this, [this] { SetFormat(Unfolded); });
    connect(SplitFormatButton, &QPushButton::clicked, this, [this] { SetSplitFormat(!SplitFormat); });
    connect(GroupMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading || !Groups.valid(G)) return;
        const QString d = drills::TakeDescription(GroupMemo->toPlainText().split(QLatin1Char('\n')));
        if (d == Groups.DG[size_t(G)].Description) return;
        Groups.DG[size_t(G)].Description = d;
        NoDescriptionLabel->setVisible(d.isEmpty());
        FileWasChanged();
    });
    ChangesUndone();
    SaveAsButton->setEnabled(false);
    NewGroupButton->setEnabled(false);
    Relabel();
}

void TDGForm::message(int kind, int buttons, const QString& ru, const QString& en, const QString& it) {
    const QPoint centre = Scroll1->mapToGlobal(QPoint(Scroll1->width() / 2, 86));
    ShowAppMessageAt(kind, buttons, ru, en, it, centre.x(), centre.y());
}

void TDGForm::Relabel() {
    NewFileButton->setToolTip(Tr3(QStringLiteral("Создать файл"), QStringLiteral("Create file"), QStringLiteral("Crea file")));
    OpenFileButton->setToolTip(Tr3(QStringLiteral("Открыть файл<k>Ctrl+O"), QStringLiteral("Open file<k>Ctrl+O"),
                                   QStringLiteral("Apri file<k>Ctrl+O")));
    SaveButton->setToolTip(Tr3(QStringLiteral("Сохранить все изменения<k>Ctrl+S"), QStringLiteral("Save all changes<k>Ctrl+S"),
                               QStringLiteral("Salva tutte le modifiche<k>Ctrl+S")));
    SaveAsButton->setToolTip(Tr3(QStringLiteral("Сохранить файл как...<k>Ctrl+Shift+S"),
                                 QStringLiteral("Save file as<k>Ctrl+Shift+S"), QStringLiteral("Salva file come<k>Ctrl+Shift+S")));
    CancelButton->setToolTip(Tr3(QStringLiteral("Отменить все изменения"), QStringLiteral("Cancel all changes"),
                                 QStringLiteral("Cancella tutte le modifiche")));
    NewGroupButton->setToolTip(Tr3(QStringLiteral("Новая группа"), QStringLiteral("New group"), QStringLiteral("Nuovo gruppo")));
    DeleteButton->setToolTip(Tr3(QStringLiteral("Удалить группу"), QStringLiteral("Delete group"), QStringLiteral("Cancella gruppo")));
    MoveUpButton->setToolTip(Tr3(QStringLiteral("Сдвинуть группу вверх"), QStringLiteral("Move group up"),
                                 QStringLiteral("Sposta il gruppo verso l'alto")));
    MoveDownButton->setToolTip(Tr3(QStringLiteral("Сдвинуть группу вниз"), QStringLiteral("Move group down"),
                                   QStringLiteral("Sposta il gruppo verso il basso")));
    GroupMenuButton->setToolTip(Tr3(QStringLiteral("Меню"), QStringLiteral("Menu"), QStringLiteral("Menu")));
    AddKanjiButton->setToolTip(Tr3(QStringLiteral("Добавить в группу"), QStringLiteral("Add to the group"), QStringLiteral("Aggiungi al gruppo")));
    CancelAddingButton->setToolTip(Tr3(QStringLiteral("Отменить добавление"), QStringLiteral("Cancel the adding"),
                                       QStringLiteral("Annulla l'aggiunta")));
    HelpButton->setToolTip(Tr3(QStringLiteral("Об учебных группах"), QStringLiteral("About flashcard groups"),
                               QStringLiteral("A proposito dei gruppi di flashcard")));
    AddGroupRect->findChild<QLabel*>(QStringLiteral("NameLabel"))
        ->setText(Tr3(QStringLiteral("Имя:"), QStringLiteral("Name:"), QStringLiteral("Nome:")));
    AddGroupCancelButton->setText(Tr3(QStringLiteral("Отмена"), QStringLiteral("Cancel"), QStringLiteral("Cancella")));
    UnfoldedList->setText(Tr3(QStringLiteral("Развернутый список"), QStringLiteral("Unfolded list"), QStringLiteral("Lista espansa")));
    UnfoldedList->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    UnfoldedList->setShortcutContext(Qt::WidgetShortcut);
    RenameGroup->setText(Tr3(QStringLiteral("Переименовать группу"), QStringLiteral("Rename group"), QStringLiteral("Rinomina il gruppo")));
    AddDescription->setText(Tr3(QStringLiteral("Добавить описание"), QStringLiteral("Add description"), QStringLiteral("Aggiungi descrizione")));
    CopyGroup->setText(Tr3(QStringLiteral("Скопировать группу"), QStringLiteral("Copy group"), QStringLiteral("Copia gruppo")));
    PasteGroup->setText(Tr3(QStringLiteral("Вставить группу"), QStringLiteral("Paste group"), QStringLiteral("Incolla gruppo")));
    if (auto* exportMenu = qobject_cast<QMenu*>(ETF1->parent())) {
        exportMenu->setWindowTitle(QString());
        exportMenu->setTitle(
            Tr3(QStringLiteral("Экспорт в текстовый файл"), QStringLiteral("Export into text file"), QStringLiteral("Esporta in file di testo")));
    }
    ETF2->setText(Tr3(QStringLiteral("со значениями"), QStringLiteral("with meanings"), QStringLiteral("con significati")));
    ETF3->setText(Tr3(QStringLiteral("с чтениями и значениями"), QStringLiteral("with readings and meanings"),
                      QStringLiteral("con letture e significati")));
    static_cast<QMenu*>(UnmarkAllDifficult->parent())->setTitle(Tr3(QStringLiteral("Метки"), QStringLiteral("Marks"), QStringLiteral("Segni")));
    UnmarkAllDifficult->setText(Tr3(QStringLiteral("Снять метки с трудных"), QStringLiteral("Remove difficult kanij marks"),
                                    QStringLiteral("Rimuovi i segni dei kanji difficili")));
    UnmarkAllEasy->setText(Tr3(QStringLiteral("Снять метки с легких"), QStringLiteral("Remove easy kanji marks"),
                               QStringLiteral("Rimuovi i segni dei kanji facili")));
    NoDescriptionLabel->setText(Tr3(QStringLiteral("Без описания"), QStringLiteral("No description"), QStringLiteral("Nessuna descrizione")));
    ExtraComboBoxLabel->setText(InterfaceLanguage == LangRussian ? QStringLiteral("2-я группа:") : QStringLiteral("2nd group:"));
    FoldedFormatButton->setToolTip(Tr3(QStringLiteral("Только начертание<br><i>(установка по умолчанию<br>для групп из иероглифов)</i>"),
                                       QStringLiteral("Only the characters<br><i>(default for a group of kanji)</i>"),
                                       QStringLiteral("Only the characters<br><i>(default for a list of kanji)</i>")));
    UnfoldedFormatButton->setToolTip(Tr3(QStringLiteral("Начертание + чтение + значение<br><i>(установка по умолчанию для<br>групп из слов)</i>"),
                                         QStringLiteral("Writing + reading + meaning<br><i>(default for a group of words)</i>"),
                                         QStringLiteral("Writing + reading + meaning<br><i>(default for a list of words)</i>")));
    SplitFormatButton->setToolTip(Tr3(QStringLiteral("Открыть две группы<br><i>(для перетаскивания)</i>"),
                                      QStringLiteral("Open two groups<br><i>(for drag and drop)</i>"),
                                      QStringLiteral("Open two groups<br><i>(for drag and drop)</i>")));
    // ETF1 follows the content of the shown group.
    const int words = Groups.GroupContainsWords(G);
    const bool kanji = Groups.valid(G) && Groups.GroupContainsKanji(G);
    if (words == 0) ETF1->setText(Tr3(QStringLiteral("только иероглифы"), QStringLiteral("only kanji"), QStringLiteral("solo kanji")));
    else if (kanji) ETF1->setText(Tr3(QStringLiteral("только иероглифы/слова"), QStringLiteral("only kanji/words"), QStringLiteral("solo kanji/parole")));
    else ETF1->setText(Tr3(QStringLiteral("только слова"), QStringLiteral("only words"), QStringLiteral("solo parole")));
    // Ctrl+L: a group of words only goes to the word dictionary, any other to the unfolded list.
    const bool onlyWords = Groups.valid(G) && !Groups.GroupContainsKanji(G);
    UnfoldedListButton->setToolTip(onlyWords ? Tr3(QStringLiteral("Вывод всех слов группы<br>в фонетическом словаре<k>Ctrl+L"),
                                                   QStringLiteral("See all the words from the group<br>in the phonetic dictionary<k>Ctrl+L"),
                                                   QStringLiteral("See all the words from the group<br>in the phonetic dictionary<k>Ctrl+L"))
                                             : Tr3(QStringLiteral("Развернутый список<k>Ctrl+L"), QStringLiteral("Unfolded list<k>Ctrl+L"),
                                                   QStringLiteral("Lista aperta<k>Ctrl+L")));
    switchSwitchButton();
    // The names take the program's quotation marks of the moment (« » by a Russian text).
    FileLabel->setText(AppendInQuotes(Tr3(QStringLiteral("Файл "), QStringLiteral("File "), QStringLiteral("File ")),
                                      CurrentFileName.isEmpty() ? QString() : baseName(CurrentFileName)));
    if (Groups.valid(G))
        GroupLabel->setText(AppendInQuotes(Tr3(QStringLiteral("Группа "), QStringLiteral("Group "), QStringLiteral("Gruppo ")),
                                           drills::WithoutBrackets(drills::GroupListLine(Groups.DG[size_t(G)]))));
}

void TDGForm::SwitchLanguage() {
    if (G < 0) {
        // Written here with one blank in Russian, where the no-group state itself writes two.
        m_loading = true;
        GroupsBox->clear();
        GroupsBox->addItem(Tr3(QStringLiteral(" (групп нет)"), QStringLiteral("  (no groups)"), QStringLiteral("  (nessun gruppo)")));
        m_loading = false;
    }
    // Only the prompt: a description being typed is kept.
    NewDMemo->setPlaceholderText(Tr3(QStringLiteral(" Описание (факультативно)"), QStringLiteral(" Description (optional)"),
                                     QStringLiteral(" Descrizione (opzionale)")));
    Relabel();
}

void TDGForm::switchSwitchButton() {
    const bool samples = CurrentFileName.endsWith(QStringLiteral("samples.kdg"));
    SwitchFileButton->setProperty("target", samples ? QStringLiteral("kotoba") : QStringLiteral("samples"));
    // The Italian interface reads the English caption; at a large working
    // scale the Russian one is shorter.
    const bool large = WorkScale >= 1.5;
    SwitchFileButton->setProperty("caption", samples ? Tr3(large ? QStringLiteral("Переключиться на слова из файла \"kotoba\"")
                                                                 : QStringLiteral("Переключиться на японские слова из файла \"kotoba\""),
                                                           QStringLiteral("Switch to Japanese words from \"kotoba\" file"),
                                                           QStringLiteral("Switch to Japanese words from \"kotoba\" file"))
                                                     : Tr3(large ? QStringLiteral("Переключиться на кандзи из файла \"samples\"")
                                                                 : QStringLiteral("Переключиться на иероглифы из файла \"samples\""),
                                                           QStringLiteral("Switch to kanji characters from \"samples\" file"),
                                                           QStringLiteral("Switch to kanji characters from \"samples\" file")));
    layoutControls();
}

namespace {

// A push button does not wrap: the words go on lines of the button's width.
QString wrappedCaption(const QString& text, const QFontMetrics& fm, int room) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(tried) > room) {
            lines << line;
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void TDGForm::keyPressEvent(QKeyEvent* e) {
    TGroupTiles* t = Tiles2->hasFocus() ? Tiles2 : Tiles1;
    const int view = t == Tiles2 ? 2 : 1;
    const int g = groupOfView(view);
    // A key the frame acts on is taken, so that it does not go on to the
    // frame's parents (the main window hands keys to the frame itself).
    e->accept();
    if (e->matches(QKeySequence::Save)) {
        SaveGroupsInFile(CurrentFileName);
    } else if (e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && e->key() == Qt::Key_S) {
        saveAs();
    } else if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_L) {
        ShowUnfoldedListClick();
    } else if (e->matches(QKeySequence::Open)) {
        openFile();
    } else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !AddGroupRect->isHidden()) {
        // The main window hands the panel's keys to the frame, not to the box that has the focus.
        if (AddGroupButton->isEnabled()) AddGroupButtonClick();
    } else if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !AddGroupRect->isHidden()) {
        HideAddGroupRect();
    } else if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && CancelAddingButton->isEnabled()) {
        CancelAddingButtonClick();
    } else if (e->key() == Qt::Key_Delete && t->selected >= 0) {
        deleteItem(view, t->selected);
    } else if (PickUpLastAdded(e->key()) && MovingStep(e->key())) {
    } else if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) &&
               MovingItem >= 0 && MovingStep(e->key())) {
    } else if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && MovingItem >= 0 && tileFormat(MovingView) == Unfolded) {
        // The unfolded moving tile at its first or last row: the key stays with it.
    } else if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && e->modifiers() == Qt::NoModifier &&
               !(GroupMemo->hasFocus() && GroupMemo->height() > 20)) {
        ScrollByKey(MovingItem >= 0 ? MovingView : view, e->key());
    } else if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Home || e->key() == Qt::Key_End) {
        ScrollByKey(view, e->key());
    } else if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && (e->modifiers() & Qt::ControlModifier) && t->selected >= 0) {
        // Ctrl+arrow moves the selected item one place along its group.
        const int to = t->selected + (e->key() == Qt::Key_Left ? -1 : 1);
        if (Groups.MoveItem(g, t->selected, to)) {
            t->selected = to;
            FileWasChanged();
            refreshGroup();
        }
    } else {
        QFrame::keyPressEvent(e);
    }
}

bool TDGForm::event(QEvent* e) {
    // Tab handed to the frame moves round the new-group panel and is taken
    // there, or it would go on to the parents and move the focus again.
    if (e->type() == QEvent::KeyPress && !AddGroupRect->isHidden()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            k->accept();
            return true;
        }
    }
    return QFrame::event(e);
}

bool TDGForm::focusNextPrevChild(bool next) {
    if (AddGroupRect->isHidden()) return QFrame::focusNextPrevChild(next);
    // Tab and Shift+Tab stay inside the new-group panel.
    QList<QWidget*> ring = {GroupNameEdit, NewDMemo, AddGroupButton, AddGroupCancelButton};
    if (!AddGroupButton->isEnabled()) ring.removeOne(AddGroupButton);
    const qsizetype at = ring.indexOf(QApplication::focusWidget());
    const qsizetype n = ring.size();
    ring[at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Presses that no control takes (on the background, a label, the tile view
// beside its tiles) end here; taking them brings their release here too.
void TDGForm::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

void TDGForm::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) ContainerPanelClick();
    e->accept();
}

void TDGForm::ContainerPanelClick() {
    if (HideHint) HideHint();
    if (HideWordCard) HideWordCard();
    SwitchOffMovingMode();
}

void TDGForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    layoutControls();
}

void TDGForm::layoutControls() {
    const int w = width(), h = height();
    // The group list is as wide as the table's buttons are large, narrower
    // when the offered cell, its buttons and a row of the six group buttons
    // (30 wide, 32 apart, from x 104, ending 6 left of the list, which ends
    // 6 left of the frame's edge) would not fit beside it. A very narrow
    // frame wraps those buttons instead, so the list keeps the smallest of its
    // widths there, wide enough for the names.
    int listW = RadicalButtonSize == 16 ? 140 : RadicalButtonSize == 48 ? 190 : 160;
    constexpr int besideList = 104 + 5 * 32 + 30 + 6 + 6;
    if (besideList + listW > w) listW = std::max(std::min(listW, 140), w - besideList);
    const int listX = w - listW - 6;
    // Whatever stands left of the list ends 6 left of it.
    const int leftOfList = listX - 6;
    // The offered-item cell, as big as the entry makes its kanji panel for
    // the drill's default kanji font (or for a sheet glyph), and its two
    // buttons, left of the file and group rows.
    const entry::KanjiPanelBox cell = offeredCellBox();
    KanjiPanel->setGeometry(4, 4, cell.panelSide, cell.panelSide);
    const int inner = std::max(1, cell.panelSide - 2);
    for (QLabel* l : {KanjiImage, WordToAddLabel}) l->setGeometry(1, 1, inner, inner);
    ListLabel->setGeometry(1, 4 * inner / 58, inner, 28 * inner / 58);
    ListKanjiLabel->setGeometry(1, 32 * inner / 58, inner, 22 * inner / 58);
    const int cellRight = KanjiPanel->x() + KanjiPanel->width();
    AddKanjiButton->setGeometry(cellRight + 4, 4, 30, 30);
    CancelAddingButton->setGeometry(cellRight + 4, 36, 30, 28);
    // The file and group buttons stand in two rows of equal width that end
    // 6 left of the list, each under its name. A frame too narrow for a row
    // beside the offered cell's buttons wraps it into further rows from x 104.
    const int left = 104;
    constexpr int buttonW = 30, buttonStep = 32, buttonH = 26;
    constexpr int rowWidth = 5 * buttonStep + buttonW;
    const int rowsX = std::max(left, leftOfList - rowWidth);
    // Lays a row out from y; returns the bottom of its last line.
    const auto buttonRows = [&](std::initializer_list<QWidget*> buttons, int top) {
        const int perRow = std::max(1, (leftOfList - rowsX - buttonW) / buttonStep + 1);
        int i = 0;
        for (QWidget* b : buttons) {
            if (i > 0 && i % perRow == 0) top += buttonH + 4;
            b->setGeometry(rowsX + (i % perRow) * buttonStep, top, buttonW, buttonH);
            ++i;
        }
        return top + buttonH;
    };
    // A name stands 8 right of its row's left edge, moved left to end 5 short
    // of the list when it is longer. It goes no further left than the row's
    // room, so a name longer than that wraps instead of running over the
    // offered cell's buttons. Returns the name's bottom.
    const auto placeName = [&](QLabel* label, int top) {
        const int room = leftOfList + 1 - left;
        const int natural = label->fontMetrics().horizontalAdvance(label->text()) + 2;
        const int lw = std::min(natural, room);
        const int lx = std::max(left, std::min(rowsX + 8, leftOfList + 1 - lw));
        const int lh = std::max(label->fontMetrics().height(), label->heightForWidth(lw));
        label->setGeometry(lx, top, lw, lh);
        return top + lh;
    };
    const int rowW = std::max(40, leftOfList - left);
    int y = placeName(FileLabel, 4) + 2;
    y = buttonRows({NewFileButton, OpenFileButton, SaveButton, SaveAsButton, CancelButton, HelpButton}, y) + 4;
    // The bottom line: the switch to the other stock file at the left (in the
    // split format the second group's selector in its place), the three
    // format buttons at the right, under the tile area's right edge. A frame
    // too narrow for both on one line keeps the switch under the file buttons
    // and the format buttons above the tiles, which then fill the frame.
    constexpr int formatW = 40 + 2 + 70 + 2 + 40;
    const bool narrow = w - 8 - formatW - 8 < 200;
    const int switchW = narrow ? std::max(60, rowW) : w - 8 - formatW - 8;
    SwitchFileButton->setText(wrappedCaption(SwitchFileButton->property("caption").toString(),
                                             SwitchFileButton->fontMetrics(), switchW - 12));
    const int switchLines = int(SwitchFileButton->text().count(QLatin1Char('\n'))) + 1;
    const int switchH = std::max(26, switchLines * SwitchFileButton->fontMetrics().lineSpacing() + 10);
    if (narrow) {
        SwitchFileButton->setGeometry(left, y, switchW, switchH);
        y += switchH + 4;
    }
    GroupsBox->setGeometry(listX, 4, listW, std::max(120, h / 3));
    const int listBottom = GroupsBox->y() + GroupsBox->height();
    y = placeName(GroupLabel, y) + 2;
    y = buttonRows({NewGroupButton, DeleteButton, UnfoldedListButton, GroupMenuButton, MoveUpButton, MoveDownButton}, y) + 6;
    // On a larger working scale the description starts a fixed step under the
    // offered cell, room for the kanji's meaning there. Below a scale of 2 that
    // step ends above the group buttons (at 1.5 it would cover them by 4), so
    // the description never starts less than 6 under them.
    if (WorkScale > 1) y = std::max(y, KanjiPanel->y() + KanjiPanel->height() + 6 + ScaleInt(15) + 6);
    // The description reaches down to the list's bottom, so a longer one is
    // read whole; button rows wrapped below the list still leave it three lines.
    const int memoW = listX - 14;
    if (!GroupMemo->isHidden()) {
        const int memoH = std::max(3 * GroupMemo->fontMetrics().lineSpacing() + 8, listBottom - y);
        GroupMemo->setGeometry(6, y, memoW, memoH);
        y += memoH + 10;
    } else {
        NoDescriptionLabel->setGeometry(8, y, memoW, 20);
        y += 24;
    }
    int x = 6;
    if (narrow) {
        for (QPushButton* b : {FoldedFormatButton, UnfoldedFormatButton, SplitFormatButton}) {
            b->setGeometry(x, y, b == UnfoldedFormatButton ? 70 : 40, 26);
            x += b == UnfoldedFormatButton ? 72 : 42;
        }
        y += 30;
    }
    const int tilesTop = std::max(y, listBottom + 10);
    const int lineY = narrow ? h : std::max(tilesTop + 40, h - 4 - switchH);
    if (!narrow) SwitchFileButton->setGeometry(4, lineY, switchW, switchH);
    SwitchFileButton->setVisible(!SplitFormat || narrow);
    // The tile area holds the group's rows and grows with them, as far as the
    // frame leaves room above its bottom line (a narrow frame: above its
    // bottom); further rows scroll. It always holds whole rows, one for an
    // empty group. The split format shares it between its two views, and a
    // narrow frame puts the second group's selector between them.
    Scroll1->setGeometry(6, tilesTop, w - 12, Scroll1->height());
    const int rowH = Tiles1->cell();
    const int n = Groups.valid(G) ? Groups.DG[size_t(G)].N() : 0;
    int rows = SplitFormat ? 50 : tileFormat(1) == Unfolded ? n : (n + 9) / 10;
    rows = std::max(1, rows);
    const int frame = 2 * Scroll1->frameWidth();
    const auto areaHeight = [&](int r) { return r * rowH + rowH / 4 + frame; };
    constexpr int selectorRow = 22;
    const int room = narrow ? h - 4 - (SplitFormat ? selectorRow : 0) : lineY - 8;
    while (rows > 1 && tilesTop + areaHeight(rows) > room) --rows;
    const int tilesH = areaHeight(rows);
    if (SplitFormat) {
        const int half = int(std::nearbyint(tilesH / 2.0)) - 5;
        Scroll1->setGeometry(6, tilesTop, w - 12, half);
        const int lowerY = tilesTop + tilesH - half + (narrow ? selectorRow : 0);
        ExtraComboBoxLabel->adjustSize();
        const int comboY = narrow ? (tilesTop + half + lowerY - 26) / 2 : lineY + 2;
        ExtraComboBoxLabel->setGeometry(narrow ? 4 : 14, comboY + (narrow ? 0 : 3), ExtraComboBoxLabel->width(), narrow ? 26 : 20);
        const int comboX = ExtraComboBoxLabel->geometry().right() + 10;
        ExtraComboBox->setGeometry(comboX, comboY, std::max(60, std::min(300, (narrow ? w - 4 : 4 + switchW) - comboX)), 26);
        Scroll2->setGeometry(6, lowerY, w - 12, half);
    } else {
        Scroll1->setGeometry(6, tilesTop, w - 12, tilesH);
    }
    if (!narrow) {
        // Under the tile area, or beside the switch button when the rows reach down to it.
        const int tilesBottom = tilesTop + tilesH;
        const int formatY = tilesBottom <= lineY - 40 ? tilesBottom + 6 : lineY + 3;
        x = w - 4 - formatW;
        for (QPushButton* b : {FoldedFormatButton, UnfoldedFormatButton, SplitFormatButton}) {
            b->setGeometry(x, formatY, b == UnfoldedFormatButton ? 70 : 40, 26);
            x += b == UnfoldedFormatButton ? 72 : 42;
        }
    }
    if (!AddGroupRect->isHidden()) {
        // From the list's top over everything left of it (the offered cell,
        // the file and group buttons and names, the description), so that no
        // command under it runs while a name is given: "Delete group" there
        // would ask about the group being renamed.
        const int ax = KanjiPanel->x(), ay = GroupsBox->y();
        const int aw = leftOfList - ax;
        const int ah = std::max(150, std::min(h - ay - 4, std::max(tilesTop - 10 - ay, 260)));
        AddGroupRect->setGeometry(ax, ay, aw, ah);
        AddGroupRect->findChild<QLabel*>(QStringLiteral("AddingNewGroupLabel"))->setGeometry(8, 6, aw - 16, 22);
        AddGroupRect->findChild<QLabel*>(QStringLiteral("NameLabel"))->setGeometry(8, 34, 50, 24);
        GroupNameEdit->setGeometry(60, 34, aw - 70, 24);
        NewDMemo->setGeometry(8, 64, aw - 16, ah - 64 - 40);
        const int bw = int(std::nearbyint((aw - 16) * 0.48));
        AddGroupButton->setGeometry(9, ah - 34, bw, 28);
        AddGroupCancelButton->setGeometry(aw - 8 - bw, ah - 34, bw, 28);
    }
    placeNickRectangle();
    Tiles1->relayout();
    Tiles2->relayout();
}
