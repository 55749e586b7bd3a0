#pragma once
// Controls bound to the columns of a MasterRowEditor row: show() fills them
// from the row, collect() hands what was typed back to the row as pending
// edits (what the editors do when a control is left, before any move or
// post). Integer columns take only numbers: a text that is none is left
// unwritten and reported.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace editor {

class MasterRowEditor;

class RowBinding {
public:
    void bind(QLineEdit* edit, const QString& column, bool integer = false);
    void bind(QPlainTextEdit* memo, const QString& column);
    void bind(QCheckBox* box, const QString& column);
    void bindLabel(QLabel* label, const QString& column);

    void show(const MasterRowEditor& row);
    // Columns whose text was not a number; they keep their stored value.
    QStringList collect(MasterRowEditor& row);
    // collect(); when a column took no number, says which in `messageLabel`
    // and answers false.
    bool collectInto(MasterRowEditor& row, QLabel* messageLabel);
    // Runs a step that writes the row; a refused write (a locked or full
    // database, a read-only connection) keeps the edits, says why in
    // `messageLabel` and answers false instead of ending the program.
    static bool written(QLabel* messageLabel, const std::function<void()>& step);
    // The line under an editor's fields, red when it reports a problem.
    static void showMessage(QLabel* messageLabel, const QString& text, bool problem);
    void setEnabled(bool on);

private:
    struct Item {
        QWidget* widget;
        QString column;
        int kind;  // 0 line edit, 1 memo, 2 check box, 3 label
        bool integer;
    };
    std::vector<Item> m_items;
};

}  // namespace editor
