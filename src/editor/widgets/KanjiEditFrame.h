#pragma once
// The kanji editor: one row of master table Kanji at a time, its readings,
// meanings, coded texts, compounds, stroke counts and key data, the kanji's
// picture and one button per meaning group to attach a word to the group.

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace editor {

class MasterRowEditor;
class RowBinding;

class TKEFrame : public QWidget {
    Q_OBJECT
public:
    TKEFrame(db::Connection& master, bool italianMaster, QWidget* parent = nullptr);
    ~TKEFrame() override;

    // Hooks the main window sets; unset ones do nothing.
    std::function<void()> F11Pressed;              // hides the editor, as F11 in the main window
    std::function<void(int kanji)> KanjiPosted;    // a click on the picture wrote the row: show it
    std::function<void(int kanji)> ShowAllWords;   // "All words"
    std::function<void(int kanji)> ShowAllNames;   // "All names", while the master data are in use
    std::function<void(const std::vector<int>& words)> ListGroupWords;  // Italian layout: a group's words

    // Moves to kanji n (a pending edit is written first). False when no row has it.
    bool GotoNumber(int n);
    MasterRowEditor& row() { return *m_row; }

    void DrawKanjiImageAndShowButtons();
    // Writes the row and lets the program show it (a click on the picture,
    // a double click on the background).
    void KanjiImageClick();
    void InsertCompoundCode(const QString& group);
    // Italian master: the translation's mark (0-3) and its colours.
    void ItalianQualityButtonClick(int quality);
    void ShowItalianQuality();
    void CopyEnglishButtonClick();
    void AllNamesButtonClick();
    // The Italian translators' layout: only the Italian texts stay editable.
    void ArrangeForNewLanguage();
    // Writes what was typed; false (and a message) when a number field holds no number.
    bool post();
    // At the program's close: the row's edits written; false (said in the
    // message line) when they could not be.
    bool WriteBeforeClose();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool collect();
    void drawKanjiImage();
    void showRow();
    void message(const QString& text, bool problem);

    db::Connection& m_master;
    bool m_italian;
    std::unique_ptr<MasterRowEditor> m_row;
    std::unique_ptr<RowBinding> m_binding;
    QLabel* m_kanjiPanel;
    QLabel* m_kanjiImage;
    QWidget* m_redFrame;  // hidden: the entry's red frame has no use here
    QLabel* m_messageLabel;
    QLineEdit* m_nomerEdit;
    QLineEdit* m_compoundToAdd;
    QPlainTextEdit* m_compounds;
    QPlainTextEdit* m_kunUtility;
    QPlainTextEdit* m_kun;
    QPlainTextEdit* m_meanings;
    QPlainTextEdit* m_russian;
    QCheckBox* m_date;
    QHBoxLayout* m_groupRow;
    QHBoxLayout* m_groupsLine;  // the word-number box, then the group buttons
    std::vector<QPushButton*> m_groupButtons;
    QPushButton* m_qualityButtons[4];
    QPushButton* m_copyEnglish;
    QPushButton* m_allWords;
    QPushButton* m_allNames;
};

}  // namespace editor
