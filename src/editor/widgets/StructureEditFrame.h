#pragma once
// The structure editor: the rows of master table Structure of one kanji
// (its standard decomposition and the alternatives), one at a time.

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace db {
class Connection;
}

namespace editor {

class MasterRowEditor;
class RowBinding;

class TSEFrame : public QWidget {
    Q_OBJECT
public:
    TSEFrame(db::Connection& master, QWidget* parent = nullptr);
    ~TSEFrame() override;

    // Shows the first Structure row of kanji n (none: the editor is empty,
    // ready for "Insert").
    void GotoNumber(int n);
    int CurrentKanji() const { return m_kanji; }
    MasterRowEditor& row() { return *m_row; }
    int rowCount() const { return int(m_rows.size()); }
    bool post();
    // At the program's close: the row's edits written; false (said in the
    // message line) when they could not be.
    bool WriteBeforeClose();
    void NextButtonClick();
    void PriorButtonClick();
    void InsertRow();
    void DeleteRow();

Q_SIGNALS:
    void closed();

private:
    bool collect();
    bool rowIsOurs() const;
    // Moves by `by` rows of the kanji, writing the row left first.
    void step(int by);
    void showRow();
    void message(const QString& text, bool problem);

    db::Connection& m_master;
    std::unique_ptr<MasterRowEditor> m_row;
    std::unique_ptr<RowBinding> m_binding;
    int m_kanji = 0;
    std::vector<qint64> m_rows;
    int m_pos = 0;
    QLabel* m_kanjiLabel;
    QLabel* m_alternLabel;
    QLabel* m_moreLabel;
    QLabel* m_messageLabel;
    QPushButton* m_next;
    QPushButton* m_prior;
    QPushButton* m_insert;
    QPushButton* m_delete;
};

}  // namespace editor
