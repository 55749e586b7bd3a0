#pragma once
// The "Fonts && Colors" sub-page: two mock-ups (a kanji entry; the word
// dictionary, a radical's information, kanji in lists and a piece of the
// radical table) whose numbered elements the user selects and gives a font
// or a colour. Changes stay in the page's working copy until the tab's
// "Apply"; "Cancel" reloads the tab from the settings in force.

#include "settings/FontsColoursBlink.h"
#include "settings/FontsColoursElements.h"

#include <QFrame>
#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QPainter;
class QLabel;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QVBoxLayout;
class QTimer;
class TFacMockup;

class TFACForm : public QFrame {
    Q_OBJECT
public:
    explicit TFACForm(QWidget* parent = nullptr);

    // Loads every element from the settings in force (each opening).
    void JustBeforeFormShow();
    void SwitchLanguage();

    fac::Tab CurrentTab() const;
    void SetCurrentTab(fac::Tab tab);
    // Selects an element as a click on it does (0: none; a negative number:
    // the click fell on the element's kanji picture).
    void SelectElement(int number);
    // The selection chose the font of a kanji picture or of kana.
    bool KanjiImageClicked() const { return sel_.kanjiImage; }
    bool KanaFontClicked() const { return sel_.kanaFont; }
    // One tick of the blinking (the selection's or the tour's).
    void BlinkTick();
    const fac::Blinker& Blinking() const { return blinker_; }
    int Selected() const { return selected_; }

    // What the buttons do, also for tests.
    void ChooseFont(const TFontSpec& font);
    void ChooseColour(QRgb colour);
    void DefaultClick();
    void AllDefaultsClick();
    void CancelClick();
    void ApplyClick();
    // "+1", "-1", "Undo" (0) of the overall text size.
    void IncOrDec(int step);
    // What those three buttons do: the step (their tag: 1, -1, 0), and then
    // "Default" and "Apply" treat both scripts of the transcriptions, whose
    // fonts the step changed in both.
    void FCIncOrDec(int tag);

    // The overall-size row under the page: put 26 below the page's last
    // button (when the page is opened and after the entry tab's "All
    // defaults"); as the page's height changes it moves down to the page's
    // bottom when that passes the row, and never up.
    void PutOverallTextSizeLayout();
    void AdjustOverallTextSizeLayout();
    // The row's Y in the page.
    int OverallTextSizeLayoutY() const;

    fac::WorkingSet& Working() { return ws_; }
    const fac::WorkingSet& Working() const { return ws_; }
    TFacMockup* Mockup(fac::Tab tab) const { return tab == fac::EntryTab ? entryMock_ : othersMock_; }

    // The display records and the radical-button switch in force; the page
    // reads them on opening and writes them on "Apply".
    std::function<bool()> RadicalButtonsInForce;
    // After "Apply": the views redraw with the new records.
    std::function<void(fac::Tab, bool radicalButtons)> Applied;
    // The program's font and colour pickers (they live in the toolkit
    // above this layer): start value and where the choice goes.
    std::function<void(const TFontSpec&, const fac::FontPickRange&, std::function<void(const TFontSpec&)>)> PickFont;
    std::function<void(QRgb, std::function<void(QRgb)>)> PickColour;
    // The "Choose bitmap or true type font" button.
    std::function<void()> OpenBitmapOrFont;
    // The ten bitmap-or-font digits in force (5: the glyph sheets).
    std::function<QString()> BmpOrFontDigits;
    // A reading in the transcription chosen (the kokuji mark in Cyrillic).
    std::function<QString(const QString& reading)> Transcribe;
    // A colour chosen for the word dictionary's background reaches the word
    // card at once, before "Apply"; the colour in force follows it once the
    // choice is applied or dropped.
    std::function<void(QRgb)> WordCardBackgroundChosen;

    // The transcription (1 romaji, 2 Cyrillic, 3 and 4 hiragana, 5
    // katakana) each tab was last prepared for; 0 never.
    int TranscrType = 0, PhonTranscrType = 0;

    QTabWidget* PageControl = nullptr;
    QLabel* CommonLabel = nullptr;
    QPushButton* SetTheFontButton = nullptr;
    QPushButton* SetTheColorButton = nullptr;
    QPushButton* DefaultButton = nullptr;
    QPushButton* AllDefaultButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* BmpOrFontButton = nullptr;
    QCheckBox* ShowButtons = nullptr;
    QLabel* OverallLabel = nullptr;
    QPushButton* IncButton = nullptr;
    QPushButton* DecButton = nullptr;
    QPushButton* UndoButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void refresh();
    void pageControlChange();
    void fitHintLabel();
    // Enables or greys a button; a button greyed with the focus leaves it
    // to the tabs.
    void enableInPlace(QPushButton* b, bool on);
    // The overall-size row: label, "+1", "-1", "Undo"; in Italian label, "-1", "+1", "Annulla".
    void arrangeOverallRow(bool italian);
    void fitOverallLabel();
    bool overallItalian_ = false;
    // "Cancel" and "Apply": beside "All defaults" (endRow_) or under it
    // (applyRow_).
    QHBoxLayout* endRow_ = nullptr;
    QHBoxLayout* applyRow_ = nullptr;
    bool cancelApplyApart_ = false;
    void fitButtonRows();
    QHBoxLayout* overallRow_ = nullptr;
    // Everything above the overall-size row, and the room between them.
    QVBoxLayout* fontsPage_ = nullptr;
    QSpacerItem* overallGap_ = nullptr;
    // Right after a put the page is still taking its size (first paint,
    // fitted font, language): the row keeps 26 below it. The user's next
    // edit fixes the row's Y (overallY_), which then only moves down.
    bool overallHeld_ = false;
    QTimer* overallSettle_ = nullptr;
    int overallY_ = 0;
    void holdOverallRow();
    // While the pointer stays on the page the tabs keep the size they had
    // at the first size step; the preview is drawn at its true size within
    // them, cut off where it outgrows them, its panels reaching their edges
    // where it is smaller. On purpose the page does not take its new size at
    // once: its growth would move the buttons under a pointer that is
    // stepping sizes or on its way to "Apply", and a click meant for "+1"
    // would land on "Choose bitmap or true type font" and drop the steps.
    // The tabs take their size when the pointer leaves the page.
    bool pointerOnPage_ = false;
    bool tabsHeld_ = false;
    void setPointerOnPage(bool on);
    void releaseTabs();
    int fontsPageBottom() const;
    void setOverallGap(int gap);
    void wordCardFollowsSettings();
    FontAndColorSet defaults() const;
    fac::WorkingSet ws_;
    int selected_ = 0;
    fac::Selection sel_;
    // "Set font" edits the picture's own font (or the kana font).
    bool pictureFont() const;
    TFacMockup* entryMock_ = nullptr;
    TFacMockup* othersMock_ = nullptr;
    QTimer* blink_ = nullptr;
    void showBlink();
    void restartBlink();
    fac::Blinker blinker_;
};

// One mock-up: sample texts, kanji and panels drawn with the working copy.
class TFacMockup : public QWidget {
    Q_OBJECT
public:
    TFacMockup(fac::Tab tab, const fac::WorkingSet* ws, QWidget* parent = nullptr);
    // The element under a point of the widget, 0 for none; negative over
    // the element's kanji picture.
    int ElementAt(QPoint p) const;
    // Where an element is drawn on the widget (for tests): all its parts, or
    // with a negative number its kanji pictures alone.
    QRect ElementRect(int number) const;
    // The texts (and kanji) drawn for an element, in drawing order; with a
    // negative number those of its kanji pictures.
    QStringList ElementTexts(int number) const;
    void SetSelected(int number, bool frameOn);
    // The element drawn in its off phase (a background white, anything else
    // not drawn); 0 none.
    void SetOff(int number);
    int Off() const { return off_; }
    QImage Render();

    std::function<void(int)> Clicked;
    // The kokuji mark as the transcription writes it (kana, Cyrillic, romaji).
    QString KokujiText;
    // Per display context: kanji pictures drawn from a font (else from the
    // glyph sheets, at their fixed sizes).
    fac::FontContexts FromFont{true, true, true, true, true, true, true, true, true, true};
    // Draws a kanji from the program's glyph sheets into a box (the sheets
    // live in a layer above); false when it cannot, and the font draws it.
    std::function<bool(QPainter&, const QRect& box, const QString& kanji, QRgb colour)> DrawFromSheets;
    // Kana transcriptions while the kana come from the sheets: draws the
    // text's kana from the kana sheets and anything else in the font, from
    // the box's top left, and returns the width it takes (only measures
    // without a painter).
    using KanaFromSheets = std::function<double(QPainter*, const QRectF& box, const QString& text, const QFont& font,
                                                QRgb colour)>;
    KanaFromSheets DrawKanaFromSheets;
    // The same while the kana come from the font: each kana drawn in its
    // square of the font's size, as the views draw a reading.
    KanaFromSheets DrawKanaFromFont;
    QWidget* ShowButtonsBox = nullptr;  // placed in the radical table's panel

    // Set while the tabs are held at a size: the panels reach the edges of
    // a mock-up larger than its layout, rather than leave an empty strip.
    bool FillsItsRoom = false;

    // As laid out: never narrower, the page grows to hold its lines.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void paintOn(QPainter& p);
    void paintRadicalTable(QPainter& p, const QRect& area);
    fac::Tab tab_;
    const fac::WorkingSet* ws_;
    int selected_ = 0;
    bool frameOn_ = false;
    int off_ = 0;
    mutable std::vector<std::pair<int, QRect>> hits_;
    mutable std::vector<std::pair<int, QString>> texts_;
    QRect fragment_;  // the piece of the radical table, answering releases
    // The size of the last layout; empty until the first layout.
    mutable QSize design_;
    void measure() const;
};
