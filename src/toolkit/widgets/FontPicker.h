#pragma once
// The program's font picker: family (typed, which filters the list, or
// chosen), style, size with a live sample. In the Japanese mode only fonts
// that can show kanji are listed and the sample is a kanji. On OK the font
// goes to the caller's Chosen hook.

#include <QDialog>
#include <QFont>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class TFDForm : public QDialog {
    Q_OBJECT
public:
    TFDForm(const QFont& start, bool japaneseOnly, int minSize = 7, int maxSize = 24, QWidget* parent = nullptr);

    QFont Result() const;
    std::function<void(const QFont&)> Chosen;

    QLineEdit* FamilyEdit = nullptr;
    QListWidget* FontListBox = nullptr;
    QComboBox* StyleBox = nullptr;
    QSpinBox* SizeEdit = nullptr;
    QLabel* SampleLabel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void filter(const QString& text);
    void updateSample();
    bool japanese_ = false;
};
