#pragma once
// The flashcard-group editor frame: the open group file, its group list, the
// group's description and its items as tiles in three formats (characters
// only, writing + reading + meaning, two groups one above the other).
// The groups and the file live in drills/FlashcardGroups and drills/GroupFile.
//
// DGForm.cpp       the frame: controls, texts in each language, keys, mouse,
//                  layout
// DGFormFiles.cpp  files and groups, export, preparing and showing the editor
// DGFormItems.cpp  item menu and marks, dropped tiles, the offered item,
//                  moving and scrolling by keys
// GroupTiles.cpp   the tile view (TGroupTiles, in GroupTiles.h)

#include "drills/FlashcardGroups.h"
#include "drills/GroupFile.h"
#include "drills/GroupTileDrop.h"
#include "drills/widgets/GroupTiles.h"
#include "settings/GeneralSettings.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <functional>

namespace entry {
struct KanjiPanelBox;
}

class TDGForm : public QFrame {
    Q_OBJECT
public:
    enum Format { Folded, Unfolded, Split };

    explicit TDGForm(QWidget* parent = nullptr);

    drills::GroupSet Groups;
    QString CurrentFileName;
    QStringList AvailableFiles;
    QString SavedGroupFileName;  // the previous run's file (settings key GF)
    int LastSessionGroup = -1;
    int G = -1;                  // group of the main view
    int G2 = -1;                 // group of the second view (split format)
    // The tiles' format in both views: Folded or Unfolded; the split format
    // (two groups, one above the other) is on or off beside it.
    Format DisplayFormat = Folded;
    bool SplitFormat = false;
    bool WasClosedWithoutSaving = false;
    bool DontClose = false;
    drills::GroupFileReport LastRead;
    // Word rows for the reader; empty: words are kept unresolved.
    drills::WordLookup Words;
    std::function<QString()> GroupsFolder;  // data folder + "/Groups"
    // Which parts of the kanji hint the user chose (meaning, On, kun): an
    // unfolded kanji row writes those; the main window sets it.
    std::function<HintChoices()> KanjiHintChoices;
    // The window's floating hints over a folded tile (a kanji's, a word's)
    // and their hiding; the main window sets them.
    std::function<void(int kanji, QPoint global)> ShowKanjiHint;
    std::function<void(const QString& writing, const QString& reading, const QString& meaning, QPoint global)> ShowTangoHint;
    std::function<void()> HideHint;
    // Hides the word card (a word tile's full definition); the main window sets it.
    std::function<void()> HideWordCard;

    void CheckAvailableFiles();
    void LoadCurrentFile();
    // Another group file (after the question about unsaved changes); false when the user stays.
    bool SwitchToFile(const QString& path);
    bool SaveGroupsInFile(const QString& path);
    void AskAboutChanges();
    // Rereads the file, dropping every unsaved change; ask puts the question first.
    // False when nothing was changed or the user kept the changes.
    bool CancelAllChanges(bool ask);
    void FileWasChanged();
    void ChangesUndone();
    bool IsChanged() const { return SaveButton->isEnabled(); }
    void ShowGroups(int select);
    // Refills the lists choosing the group as a file read anew does.
    void ShowGroupsAndReload();
    // The tile of this item (its kanji number or word key) in the shown group drawn in lime.
    void MarkWithLime(qint64 value);
    // Folded or Unfolded sets the tiles' format, Split turns the split format on.
    void SetFormat(Format f);
    void SetSplitFormat(bool on);
    void Relabel();
    // The interface language changed: Relabel, and the no-group line and the
    // description prompt in the new language.
    void SwitchLanguage();
    void ExportGroup(int form, const QString& path);

    // Controls, by their names in the editor.
    QLabel* FileLabel;
    QPushButton *NewFileButton, *OpenFileButton, *SwitchFileButton, *SaveButton, *SaveAsButton, *CancelButton;
    QListWidget* GroupsBox;
    QLabel* GroupLabel;
    QLabel* NoDescriptionLabel;
    QPushButton *NewGroupButton, *DeleteButton, *MoveUpButton, *MoveDownButton;
    QPushButton* UnfoldedListButton;  // Ctrl+L
    QToolButton* GroupMenuButton;
    QPlainTextEdit* GroupMemo;
    QPushButton *FoldedFormatButton, *UnfoldedFormatButton, *SplitFormatButton;
    QScrollArea *Scroll1, *Scroll2;
    TGroupTiles *Tiles1, *Tiles2;
    QComboBox* ExtraComboBox;
    QLabel* ExtraComboBoxLabel;  // "2nd group:" before the second view's group box
    QAction *RenameGroup, *AddDescription, *CopyGroup, *PasteGroup, *UnmarkAllDifficult, *UnmarkAllEasy;
    QAction *ETF1, *ETF2, *ETF3;
    QAction* UnfoldedList;

    // The group's kanji in the unfolded list (Ctrl+L); the main window sets it.
    std::function<void(const std::vector<int>& kanji, const QString& groupName)> ShowUnfoldedList;
    // The group's words in the word dictionary; the main window sets it.
    std::function<void(const std::vector<int>& words)> ShowGroupWords;
    // The shown group's words go to the word dictionary and its kanji to the
    // unfolded list; false when the group holds neither.
    bool ShowUnfoldedListClick();

    int groupOfView(int view) const { return view == 2 ? G2 : G; }
    Format tileFormat(int view) const;
    void itemMenu(int view, int k, QPoint globalPos);
    // The tile menu of item k of view, its captions by the item; false without such an item.
    bool FillItemMenu(QMenu& m, int view, int k);
    void markItem(int view, int k, int tag);
    void deleteItem(int view, int k);
    void moveItemToOtherView(int view, int k);

    // Drops item k of view `from` with its glyph's box at `glyph` in view
    // `to`'s tiles: a move inside the group, or into the other view's group.
    // False when nothing moved.
    bool DropItem(int from, int k, int to, QPoint glyph);

    // A click with modifier keys runs its command at once; false when the
    // click has no shortcut (plain clicks select and open the menu).
    bool TileClick(int view, int k, bool rightButton, Qt::KeyboardModifiers mods);
    // The item's dictionary entry: which 0 the entry, 1 and 2 the extra entry panels.
    std::function<void(const drills::DGItem& item, int which)> ShowEntry;

    // Moving mode: the arrow keys walk this tile through its group.
    int MovingView = 0;
    int MovingItem = -1;
    void MarkToMove(int view, int k);
    void SwitchOffMovingMode();
    // A click on the frame's background: the hints and the word card go, moving mode ends.
    void ContainerPanelClick();
    // One arrow step of the moving tile; false when the key makes no step.
    bool MovingStep(int key);
    // Set by an adding, cleared when the group is shown anew or a tile marked.
    bool KanjiJustAdded = false;
    // The arrow's pick-up of the last added item; true when it took it.
    bool PickUpLastAdded(int key);

    // Scrolling of a view by the keys and by a drag resting near its edges.
    QScrollArea* scrollOf(int view) const { return view == 2 ? Scroll2 : Scroll1; }
    void ScrollByKey(int view, int key);
    int DoDragScrolling = 0;  // pixels a tick scrolls, positive toward the start; 0 none
    int BCtoScroll = 1;
    QTimer* ScrollingTimer;
    // Arms (or disarms) the auto-scroll for a drag at p of view's tiles.
    void DragAutoScroll(int view, QPoint p);
    void ScrollingTimerTimer();
    void StopDragScrolling();

    // The offered-item cell: a kanji, a word or a list offered by the other
    // panels, added to the shown group by "Add to the group".
    QFrame* KanjiPanel;
    QLabel *KanjiImage, *NickLabel, *WordToAddLabel, *ListLabel, *ListKanjiLabel;
    QPushButton *AddKanjiButton, *CancelAddingButton, *HelpButton;
    qint64 AddedObjectNumber = 0;   // offered kanji number or word key
    qint64 ErasedObjectNumber = 0;  // the single item taken back by a click
    drills::DGItem WordToAdd;       // the offered word's row
    std::vector<int> OfferedList;   // kanji of an offered list
    std::vector<drills::DGItem> OfferedWords;  // words of a list from the word dictionary
    int ListSource = 0;             // 1 results, 2 unfolded list, 3 word dictionary, 0 none
    bool ListHiddenByClick = false; // a list hidden by a click may be shown again
    int AddedNumber = 0;            // items of the last adding, for the undo
    drills::UtilityOf Utility;      // utility group of a kanji; KanjiArray when unset
    void DrawKanjiImageToAdd(int n);
    // Hides the basic meaning and shows the group buttons it covered.
    void HideNickRectangle();
    void OfferWord(const drills::DGItem& word);
    void OfferList(const std::vector<int>& kanji, int source);
    // The word dictionary's list ("Add all words to a flashcard group").
    void OfferWordList(const std::vector<drills::DGItem>& words);
    void AddKanjiButtonClick();
    void CancelAddingButtonClick();
    // A new page of found words: a list still offered for adding is taken
    // back, and a list taken back before no longer returns on a click.
    void WithdrawOfferedList();
    void KanjiImageClick();
    void CheckAddKanjiButton();
    bool listOffered() const { return !ListLabel->isHidden(); }
    // Something offered and not yet added: an adding already made is not an offer.
    bool OfferPending() const { return AddKanjiButton->isEnabled() || listOffered(); }

    // The help chapter of the editor; the main window sets it.
    std::function<void()> ShowHelp;
    // After every refill of the group list: the drill lists the same groups.
    std::function<void()> GroupListChanged;
    std::function<void(int g)> GroupDeleted;  // before group g goes
    // Whether the results panel is shown: a list hidden by a click comes back only then.
    std::function<bool()> ResultsPanelVisible;
    // After the item count of group g changed: the drill's line of that group
    // says the new count.
    std::function<void(int g)> GroupCountChanged;

    // The panel for a new group and for renaming, laid over the tiles.
    QFrame* AddGroupRect;
    QLineEdit* GroupNameEdit;
    QPlainTextEdit* NewDMemo;
    QPushButton *AddGroupButton, *AddGroupCancelButton;
    int AddGroupMode = 0;  // 1 new group, 4 rename, 0 idle
    void ShowAddGroupRect(int mode);
    void HideAddGroupRect();
    void AddGroupButtonClick();

protected:
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(int kind, int buttons, const QString& ru, const QString& en, const QString& it = QString());
    void groupsBoxChange();
    void refreshGroup();
    // The list lines of the groups whose item counts changed, here and in the drill.
    void refreshCounts(std::initializer_list<int> changed);
    void newGroup();
    void renameGroup();
    void deleteGroup();
    void moveGroup(bool up);
    void openFile();
    void createFile();
    void switchFile();
    void saveAs();
    void cancelAllChanges();
    void exportClick(int form);
    void switchSwitchButton();
    void layoutControls();
    void clearOfferedCell();
    // The offered-item cell's size, and the picture of kanji n in it.
    entry::KanjiPanelBox offeredCellBox() const;
    QPixmap offeredKanjiPicture(int n) const;
    // The basic meaning under the cell, and the group buttons it leaves free.
    void placeNickRectangle();
    void removeLime();
    bool m_loading = false;
    bool m_readWasDamaged = false;
};

// The first time: copies the stock group files beside the database into the
// Groups folder of the data folder, chooses the current file and reads it.
void PrepareGroupEditor(TDGForm* form);

// The file the editor opens first in `folder`: the saved one if it is still
// there, else samples.kdg, else the first group file; `available` gets them all.
QString ChooseGroupFile(const QString& folder, const QString& saved, QStringList* available = nullptr);

// The groups of the file the editor would open first, read as it would
// (stock files installed first) without making it. Only kanji are read:
// words are looked up when the editor reads the file. False, with nothing
// read, when the file has a problem the editor is to tell.
bool ReadStartGroups(const QString& savedFile, std::vector<drills::TDG>& groups);

// Shows the editor over container (the right panel). The first time it
// copies the stock group files beside the database into the Groups folder of
// the data folder, chooses the current file and reads it.
void ShowGroupEditor(TDGForm* form, QWidget* container);
