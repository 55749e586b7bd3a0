#pragma once
// The flashcard-group editor frame: the open group file, its group list, the
// group's description and its items as tiles in three formats (characters
// only, writing + reading + meaning, two groups one above the other).
// The groups and the file live in drills/FlashcardGroups and drills/GroupFile.

#include "drills/FlashcardGroups.h"
#include "drills/GroupFile.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <functional>

class TDGForm;

// The tiles of one group: ten kanji cells a row in the folded format, one row
// per item with its reading and meaning in the unfolded one.
class TGroupTiles : public QWidget {
    Q_OBJECT
public:
    TGroupTiles(TDGForm* form, int view, QWidget* parent);
    void relayout();
    int itemAt(QPoint p) const;
    QRect tileRect(int k) const;
    int selected = -1;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    TDGForm* m_form;
    int m_view;
};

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
    Format DisplayFormat = Folded;
    bool WasClosedWithoutSaving = false;
    bool DontClose = false;
    drills::GroupFileReport LastRead;
    // Word rows for the reader; empty: words are kept unresolved.
    drills::WordLookup Words;
    std::function<QString()> GroupsFolder;  // data folder + "/Groups"

    void CheckAvailableFiles();
    void LoadCurrentFile();
    bool SaveGroupsInFile(const QString& path);
    void AskAboutChanges();
    void FileWasChanged();
    void ChangesUndone();
    bool IsChanged() const { return SaveButton->isEnabled(); }
    void ShowGroups(int select);
    void SetFormat(Format f);
    void Relabel();
    void ExportGroup(int form, const QString& path);

    // Controls, by their names in the editor.
    QLabel* FileLabel;
    QPushButton *NewFileButton, *OpenFileButton, *SwitchFileButton, *SaveButton, *SaveAsButton, *CancelButton;
    QListWidget* GroupsBox;
    QLabel* GroupLabel;
    QLabel* NoDescriptionLabel;
    QPushButton *NewGroupButton, *DeleteButton, *MoveUpButton, *MoveDownButton;
    QToolButton* GroupMenuButton;
    QPlainTextEdit* GroupMemo;
    QPushButton *FoldedFormatButton, *UnfoldedFormatButton, *SplitFormatButton;
    QScrollArea *Scroll1, *Scroll2;
    TGroupTiles *Tiles1, *Tiles2;
    QComboBox* ExtraComboBox;
    QAction *RenameGroup, *AddDescription, *CopyGroup, *PasteGroup, *UnmarkAllDifficult, *UnmarkAllEasy;
    QAction *ETF1, *ETF2, *ETF3;

    int groupOfView(int view) const { return view == 2 ? G2 : G; }
    Format tileFormat(int view) const;
    void itemMenu(int view, int k, QPoint globalPos);
    void markItem(int view, int k, int tag);
    void deleteItem(int view, int k);
    void moveItemToOtherView(int view, int k);

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void message(int kind, int buttons, const QString& ru, const QString& en, const QString& it = QString());
    void groupsBoxChange();
    void refreshGroup();
    void refreshCounts();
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
    bool m_loading = false;
    bool m_readWasDamaged = false;
};

// Shows the editor over container (the right panel). The first time it
// copies the stock group files beside the database into the Groups folder of
// the data folder, chooses the current file and reads it.
void ShowGroupEditor(TDGForm* form, QWidget* container);
