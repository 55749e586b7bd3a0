#pragma once
// The "TT or bitmap" sub-page: for each display context, the sample kanji
// (the kana in the last one) drawn from the bitmap sheets and with the
// TrueType font, the one in use framed; a click chooses it at once.
// "Save" makes the choice the stored string (key FB).

#include "settings/BmpOrFontSettings.h"

#include <QFrame>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

class TBmpOrFontPage : public QFrame {
    Q_OBJECT
public:
    explicit TBmpOrFontPage(QString* stored, QWidget* parent = nullptr);

    void ShowEverything();
    void SwitchLanguage();
    // Chooses bitmap or TrueType for context 0..9, as a click does.
    void Choose(int context, bool bitmap);

    // The sources in force changed (a click) or were saved: the views draw again.
    std::function<void()> Changed;

    std::array<QLabel*, BmpOrFontContextCount> TheLabel{};
    std::array<QLabel*, BmpOrFontContextCount> BmpGlyph{};
    std::array<QLabel*, BmpOrFontContextCount> TTGlyph{};
    QPushButton* PreviousButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* DefaultButton = nullptr;
    int TheKanjiCode = 6;
    char32_t TheKanaCode = 0x3042;  // the last row's sample

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void drawGlyphs();
    void showFrames();
    QString* stored_;
    QLabel* headings_[2] = {};
    QLabel* changeLabel_ = nullptr;
};
