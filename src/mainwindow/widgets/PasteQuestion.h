#pragma once
// The question after a pasted kanji text that is no known word: list its
// kanji, search for words holding them, or do nothing; the choice may be
// remembered. The text stays editable, and an edited text is pasted again.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TVelmpingForm : public QDialog {
    Q_OBJECT
public:
    explicit TVelmpingForm(QWidget* parent = nullptr);

    // Texts of the interface language, the text, and the free search
    // offered only for one to four kanji.
    void Prepare(const QString& text, bool freeSearchEnabled);

    int Answer = 1;              // 1 do nothing (also Escape and the close box), 2 list kanji, 3 free search
    int RememberedAction = -1;   // 2, 3 or 4 when "Remember the choice" was ticked, else -1

    QLineEdit* ClipboardContents;
    QLabel* TheLabel;
    QPushButton* KanjiButton;
    QPushButton* FreeSearchButton;
    QPushButton* CancelButton;
    QCheckBox* SaveCheckBox;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void answer(int a, int remembered);
    bool m_wasActive = false;
};
