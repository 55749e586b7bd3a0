#pragma once
// The radical editor: the rows of master table Elements, one decomposition
// of an element code at a time, with a preview of the element's information
// page and the line of recogniser rule text for it.

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace editor {

class MasterRowEditor;
class RowBinding;

class TRIEFrame : public QWidget {
    Q_OBJECT
public:
    TRIEFrame(db::Connection& master, QWidget* parent = nullptr);
    ~TRIEFrame() override;

    // Hooks the main window sets; unset ones do nothing.
    std::function<void(int code, int strokes, const QString& info)> ShowInfoString;  // "Show"
    std::function<void(int code)> ShowRadicalInfo;      // "Show as it is", a double click on a part
    std::function<void(int code)> FindAllKanji;         // kanji with this radical
    std::function<void(int kanji)> OpenStructureEditor; // "Edit Structure"
    std::function<void(int kanji)> ShowKanjiEntry;      // a double click on KNomer
    std::function<bool()> OnlyRussian;                  // the edition choice of the word editor
    db::Connection* InfoConnection = nullptr;           // the database in use, for generated info

    // The main decomposition of element n; false when Elements has none.
    bool GotoNumber(int n);
    MasterRowEditor& row() { return *m_row; }
    int CurrentRadical() const { return m_currentRadical; }
    bool post();
    // At the program's close: the row's edits written; false (said in the
    // message line) when they could not be.
    bool WriteBeforeClose();
    void ShowButtonClick();
    QString CodeLine() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool collect();
    void afterScroll();
    void message(const QString& text, bool problem);

    db::Connection& m_master;
    std::unique_ptr<MasterRowEditor> m_row;
    std::unique_ptr<RowBinding> m_binding;
    int m_currentRadical = 0;
    QLineEdit* m_numberEdit;
    QLineEdit* m_parts[8];
    QLineEdit* m_generatedInfo;
    QLineEdit* m_generatedMeaning;
    QLabel* m_alternLabel;
    QLabel* m_kanjiImage;
    QLabel* m_image48;  // the row's glyph from the sheets, at 48 and 24 pixels
    QLabel* m_image24;
    QLabel* m_messageLabel;
    QPushButton* m_insert;
    QPushButton* m_delete;
    QPushButton* m_editStructure;
};

}  // namespace editor
