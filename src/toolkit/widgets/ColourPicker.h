#pragma once
// The program's colour picker: a list of named colours, a colour panel and
// the red, green and blue bytes typed in hexadecimal, with the chosen colour
// shown in a box. On OK the colour goes to the caller's Chosen hook (the
// caller writes it into its display colour and redraws).

#include <QDialog>
#include <QRgb>

#include <QPoint>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Hexadecimal byte text ("0".."FF", any case) -> byte; -1 when not one.
int HexByte(const QString& text);

// Where a picker w x h asked for at (left, top) opens: moved left or up so
// that it ends 10 pixels inside the work area (settings/DisplayEnvironment.h).
QPoint PickerPlace(int left, int top, int w, int h);

// The name of a colour as the list names it: the first named colour of the
// list that is the same opaque colour, else "#" and its eight hexadecimal
// digits (alpha first).
QString ColourName(QRgb c);

class TColourPanel;

class TCDForm : public QDialog {
    Q_OBJECT
public:
    explicit TCDForm(QRgb start, QWidget* parent = nullptr);

    QRgb Colour() const { return colour_; }
    void SetColour(QRgb c, bool rewriteEdits = true);
    // Selects the list's item of that name and scrolls it into view, or
    // clears the selection when the list has none; a "#" code names no
    // item and leaves the list as it is.
    void SearchInColorListBox(const QString& ColorName);
    // The dialog's texts in the interface language.
    void SwitchLanguage();
    // Opens at this screen point (by default next to the pointer, that is
    // next to the button that opened it), kept inside the work area.
    void PlaceAt(QPoint topLeft) { place_ = topLeft; }

    std::function<void(QRgb)> Chosen;

    QListWidget* ColorListBox = nullptr;
    TColourPanel* ColorPanel = nullptr;
    QLabel* ColorBox = nullptr;
    QLineEdit* RedEdit = nullptr;
    QLineEdit* GreenEdit = nullptr;
    QLineEdit* BlueEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void editsChanged();
    std::optional<QPoint> place_;
    QRgb colour_ = 0xFF000000;
    bool selecting_ = false;  // the dialog selects the item of its colour
    bool tracking_ = true;
};
