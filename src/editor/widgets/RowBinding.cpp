/*
 * Copies values between a set of Qt controls and one table row, in both directions, through a flat
 * list of widget, column and kind. The bind calls fill the list; show() and collect() walk it and
 * cast each widget back by its kind number, so the kind stored at binding must match the real
 * widget. Collecting only hands values to the row editor. The write is a separate step, which
 * callers run through written() so that a database error ends in a red message line.
 */
#include "editor/widgets/RowBinding.h"

#include "data/ProgramState.h"
#include "editor/MasterRowEditor.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace editor {

void RowBinding::bind(QLineEdit* edit, const QString& column, bool integer) {
    m_items.push_back({edit, column, 0, integer});
}
void RowBinding::bind(QPlainTextEdit* memo, const QString& column) { m_items.push_back({memo, column, 1, false}); }
void RowBinding::bind(QCheckBox* box, const QString& column) { m_items.push_back({box, column, 2, true}); }
void RowBinding::bindLabel(QLabel* label, const QString& column) { m_items.push_back({label, column, 3, false}); }

void RowBinding::show(const MasterRowEditor& row) {
    for (const Item& i : m_items) {
        // With no row the controls get an invalid QVariant, which reads as an empty text and as 0,
        // so boxes are emptied and check marks taken off.
        const QVariant v = row.hasRow() ? row.value(i.column) : QVariant();
        switch (i.kind) {
        case 0: {
            // A value longer than its box shows from its start, not its end.
            auto* edit = static_cast<QLineEdit*>(i.widget);
            edit->setText(v.toString());
            edit->setCursorPosition(0);
            break;
        }
        case 1: static_cast<QPlainTextEdit*>(i.widget)->setPlainText(v.toString()); break;
        case 2: static_cast<QCheckBox*>(i.widget)->setChecked(v.toInt() != 0); break;
        case 3: static_cast<QLabel*>(i.widget)->setText(v.toString()); break;
        }
    }
}

QStringList RowBinding::collect(MasterRowEditor& row) {
    QStringList bad;
    if (!row.hasRow()) return bad;
    for (const Item& i : m_items) {
        switch (i.kind) {
        case 0: {
            const QString t = static_cast<QLineEdit*>(i.widget)->text();
            if (!i.integer) {
                row.setValue(i.column, t);
                break;
            }
            bool ok = false;
            // Spaces around a number are accepted: " 12 " gives 12. A text that is no number is
            // reported only when it differs from the value the row holds, so an empty box over an
            // empty column passes, while "12a" over 12 puts the column in the bad list.
            const qint64 n = t.trimmed().toLongLong(&ok);
            if (ok) row.setValue(i.column, n);
            else if (t.trimmed() != row.value(i.column).toString()) bad << i.column;
            break;
        }
        case 1: row.setValue(i.column, static_cast<QPlainTextEdit*>(i.widget)->toPlainText()); break;
        case 2: row.setValue(i.column, static_cast<QCheckBox*>(i.widget)->isChecked() ? 1 : 0); break;
        default: break;
        }
    }
    return bad;
}

bool RowBinding::collectInto(MasterRowEditor& row, QLabel* messageLabel) {
    const QStringList bad = collect(row);
    if (bad.isEmpty()) return true;
    showMessage(messageLabel,
                Tr3(QStringLiteral("Не число: %1"), QStringLiteral("Not a number: %1")).arg(bad.join(QStringLiteral(", "))),
                true);
    return false;
}

bool RowBinding::written(QLabel* messageLabel, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const db::Error& e) {
        showMessage(messageLabel,
                    Tr3(QStringLiteral("Изменения не записаны: %1"), QStringLiteral("The changes were not written: %1"),
                        QStringLiteral("Le modifiche non sono state scritte: %1"))
                        .arg(e.message()),
                    true);
        return false;
    }
}

void RowBinding::showMessage(QLabel* messageLabel, const QString& text, bool problem) {
    messageLabel->setStyleSheet(problem ? QStringLiteral("color: red") : QString());
    messageLabel->setText(text);
}

void RowBinding::setEnabled(bool on) {
    // Labels take no input, so they keep their normal look while the other controls are off.
    for (const Item& i : m_items)
        if (i.kind != 3) i.widget->setEnabled(on);
}

}  // namespace editor
