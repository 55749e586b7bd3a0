#pragma once
// The program's font picker: family (typed, which filters the list, or
// chosen), style, size with a live sample. In the Japanese mode only fonts
// that can show kanji are listed, the calligraphy view's fonts first, and
// the sample is a kanji drawn as a picture. On OK the font goes to the
// caller's Chosen hook.

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The calligraphy view's fonts, installed ones only and without their
// flags, in the view's order; empty before the view was set up. Set by the
// main window once both exist.
extern std::function<QStringList()> FontPickerCalligraphyFonts;

// The Japanese mode's list: the calligraphy view's fonts, then the default
// kanji fonts installed and not yet listed, then the interface font and the
// first "Adobe Kaiti" font when they have Japanese, then every other
// Japanese font. `japanese` is the installed Japanese families as the system
// spells them; `resolve` turns a stored family name into the installed one.
QStringList JapaneseFontOrder(const QStringList& calligraphy, const QStringList& defaults, const QStringList& japanese,
                              const std::function<QString(const QString&)>& resolve);
// Without vertical variants ("@"), and, when `filter` is not empty, only the
// names that begin with it (in any case).
QStringList ListedFamilies(const QStringList& source, const QString& filter);
// The scale label above the largest drawn size: "1 : " and size / 200 with
// two decimals; empty up to 200.
QString ScaleText(int size);

class TFDForm : public QDialog {
    Q_OBJECT
public:
    // Targets: 1 fonts-and-colours page, 2 and 4 the calligraphy view (the
    // family alone: no size or style to choose), 3 and 5 the drill.
    TFDForm(const QFont& start, bool japaneseOnly, int minSize = 7, int maxSize = 24, QWidget* parent = nullptr,
            int target = 0, bool russianSample = false);

    QFont Result() const;
    std::function<void(const QFont&)> Chosen;
    int Target() const { return target_; }

    void FillFontListBox(bool Filtered);
    void RenderTheLabel();
    void ShowJapSample();
    void SwitchLanguage();
    // The kanji sample's text: a word up to 50 points, one kanji above.
    QString JapaneseSampleText() const;
    // Opens at this screen point (by default next to the pointer), kept
    // inside the work area.
    void PlaceAt(QPoint topLeft) { place_ = topLeft; }

    QLabel* FontNameLabel = nullptr;
    QLabel* FontStyleLabel = nullptr;
    QLabel* FontSizeLabel = nullptr;
    QLineEdit* FamilyEdit = nullptr;
    QListWidget* FontListBox = nullptr;
    QComboBox* StyleBox = nullptr;
    QSpinBox* SizeEdit = nullptr;
    QLabel* ScaleLabel = nullptr;
    QLabel* SampleLabel = nullptr;
    QLabel* JapSampleImage = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void sizeTextChanged(const QString& text);
    QFont sampleFont() const;
    bool japanese_ = false;
    int target_ = 0;
    int minSize_ = 7, maxSize_ = 24;
    bool russianSample_ = false;
    bool filterArmed_ = false;  // the next edit of the family box was typed and filters
    std::optional<QPoint> place_;
};
