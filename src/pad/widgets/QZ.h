#pragma once
// The handwriting pad frame: the canvas, its six buttons, the radical cells
// to the right of the canvas, the kanji cell with four further candidates
// under it and the two instant-action boxes. The logic (strokes, runs,
// Erase / Restore / Clear, files) is pad::PadSession; this draws it and
// passes the pen and the clicks on.
//
// QZ.cpp         the frame: controls, language, drill mode, mouse, radical
//                menu, settings, drawing files, keys
// QZLayout.cpp   sizes and places, check boxes, the options menu's items
// QZResults.cpp  the candidates' cells, the kana cell and kana words, the
//                radical cells, the kanji label's clicks
// Gamen.cpp      the canvas (TGamen, in Gamen.h)
// PadCell.cpp    a result cell (TPadCell, in PadCell.h)

#include "pad/PadSession.h"
#include "settings/FontsAndColours.h"
#include "pad/widgets/Gamen.h"
#include "pad/widgets/PadCell.h"

#include <QFrame>
#include <QImage>
#include <QTimer>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPainter;
class QPen;
class QPushButton;

namespace pad {

class TQZ : public QFrame {
    Q_OBJECT
public:
    explicit TQZ(QWidget* parent = nullptr);

    PadSession Session;
    TGamen* Gamen;
    QPushButton* QuilloRedoButton;
    QPushButton* QuilloUndoButton;
    QPushButton* QuilloClearButton;
    QPushButton* QuilloSearchButton;
    QPushButton* QuilloSaveButton;
    QPushButton* QuilloOptionsButton;
    QMenu* QuilloOptionsMenu;
    QMenu* QuilloPopupMenu;               // the radical menu
    std::vector<TPadCell*> RadCells;     // 8 shown, up to 12
    TPadCell* KanjiImage;
    TPadCell* KanaImage;                 // the kana cell
    QLabel* QuilloKanaLabel;             // under the kana cell: its reading
    QLabel* QuilloKanaLabel2;            // under the reading: "(hiragana)", the mark's name
    // The kana cell's font is not installed: the result cells show glyph
    // pictures instead of characters.
    bool KanaFontMissing = false;
    // The kana a notation syllable ("^ni", "ba") stands for; the syllable itself when none.
    static QString KanaText(const QString& syllable);
    std::array<TPadCell*, 4> TwinKanjiImage{};
    // Several kana read as a word take the place of the kanji and kana cells.
    QWidget* KanaWordLayout;
    QLabel* KanaWordLabel;                // the kana
    QLabel* KanaWordTranscriptionLabel;   // "[reading]"; its tool tip holds the reading alone
    QLabel* KanaTypeLabel;                // hiragana, katakana or mixed
    QPushButton* KanaWordSearchButton;
    // A word ("ka^ta^ka^na": "^" before a katakana syllable) as kana text.
    static QString KanaWordText(const QString& word);
    // Its reading in the notation.
    static QString KanaWordReading(const QString& word);
    void DrawKanaWord(const QString& word, int scripts);
    void HideKanaWordLayout();
    // The button under the word: the word dictionary searches this reading.
    void KanaWordSearchButtonClick();
    QLabel* QuilloOrLabel;
    // The best candidate's basic meaning in framed parts, as the entry
    // shows it; hidden when the kanji has none.
    std::array<QLabel*, 4> NickLabel{};
    QCheckBox* QuilloPartialSearchCheckBox;
    QCheckBox* QuilloShowEntriesCheckBox;
    QTimer QuilloTimer;
    // One tick of QuilloTimer (200 ms): the red stroke's blinking and the
    // hint under the kanji cell.
    void QuilloTimerTick();
    // The blinking "Click on kanji to see its entry" beside the kanji cell,
    // at most once per five kanji shown, never after the first plain click
    // on a kanji cell.
    QLabel* ClickOnKanjiLabel;
    QWidget* ClickOnKanjiShape;          // a maroon bracket left of and under the label
    int ClickOnKanjiTag = -8;            // -3..29 while it runs, -4 or below stopped
    int QuilloNumberOrDrawnCharacters = 0;   // kanji shown since the hint last ran
    bool QuilloNeverClicked() const { return m_neverClicked; }
    void QuilloStartClickOnKanjiLabel();
    void QuilloStopClickOnKanjiLabel();
    int InterfaceLanguage = 1;           // 1 English, 2 Russian, 3 Italian

    // What the main window does with a chosen kanji; unset ones do nothing.
    std::function<void(int kanji)> InsertEntry;
    std::function<void(int kanji)> SendToWordsBox;            // Shift+click
    std::function<void(int kanji)> AddToFlashcards;           // Alt+click
    std::function<void(int kanji, int extraEntry)> OpenInExtraEntry;   // Ctrl (1), Ctrl+Shift (2)
    std::function<void(const std::vector<int>& kanji)> ShowKanjiList;   // Search
    // The word dictionary searches words with this reading (meaning box
    // emptied, no joint kanji search).
    std::function<void(const QString& reading)> SearchKanaWord;
    std::function<void()> OpenSettings;                       // "Quillo settings"
    // The help frame: a chapter ("quillo.htm") and the special documents
    // (3 the list of cursive forms, 4 the list of macros). Items whose hook
    // is unset are hidden.
    std::function<void(const QString& chapter)> ShowHelpChapter;
    std::function<void(int document)> ShowHelpDocument;
    std::function<QString(int kanji)> KanjiMeaning;           // the cell's hint
    // The radical table's part in the radical actions; unset ones are disabled.
    std::function<void(int code)> ShowRadicalInfo;
    std::function<void(int code)> SelectRadicalForSearch;
    std::function<void(int code)> HighlightRadicalInTable;
    // The window's radical hint for a radical cell, under it at `global`.
    std::function<void(int code, const QPoint& global)> ShowRadicalHint;
    std::function<void()> HideRadicalHint;
    // A press on the canvas or beside it: the window's kanji hint and word card go.
    std::function<void()> HideWindowHints;
    // The file dialogs; tests answer them.
    std::function<QString()> AskOpenPath;
    std::function<QString()> AskSavePath;
    // Asked before a drawing replaces an existing file (true: replace it);
    // unset, the program's message box asks in the interface language.
    std::function<bool(const QString& path)> AskOverwrite;
    // Save: a file chosen, ".wks" added to a name without an extension,
    // and an existing file replaced only when the user says so.
    void QuilloSaveButtonClick();
    std::function<void(const QString& message)> ShowError;
    // The pad's own two boxes changed the settings.
    std::function<void(const QuilloSettings&)> SettingsChanged;

    // Drill mode: the flashcard drill borrows the pad for drawn answers. What
    // is recognised goes to the drill instead of the kanji cell, Search
    // becomes "Entry", and a word may be drawn one character after another
    // with Next between them.
    // `kanaWord`: the answer is a word in kana, drawn on a wide canvas.
    // keepStrokes: the drawing stays (the drill keeps the canvas between
    // questions, or a stroke under way took it to its open question).
    void SetDrillMode(bool on, bool byCharacters = false, bool wantsKana = false, bool kanaWord = false,
                      bool keepStrokes = false);
    bool DrillMode() const { return m_drillMode; }
    bool DrillByCharacters() const { return m_byCharacters; }
    void PrepareForNextKanji(int n);   // empties the pad for character n of the word
    void DrawNextKanjiButtonClick();
    std::function<void(const QString& text, int kanji)> DrillResult;   // a recognised kanji for the drill
    std::function<void()> DrillCleared;   // Clear pressed while the drill owns the pad
    std::function<void()> DrillNext;      // Next: the drill takes the character into the word and counts it
    QPushButton* DrawNextKanjiButton;
    QLabel* NumberInWordLabel;            // the position of the character being drawn

    void ApplySettings(const QuilloSettings& s);
    // Lays the pad out for its size and the settings: the canvas follows the
    // panel, the cells and buttons follow the canvas.
    void QuilloSetSizes();
    void showLargeCaptionIfEmpty();

    // The two instant boxes: shown here unless the settings page keeps them.
    void QuilloAdjustCheckBoxesAndMenuItems();
    // Search: the kanji holding the radicals drawn so far go to the results.
    void QuilloSearchButtonClick();
    // The options menu's "Split radicals" (Ctrl+B) and "Highlight radicals
    // by colors" / "Remove color highlighting" (Ctrl+M); each does nothing
    // while its item is disabled.
    void QuilloOMSplitClick();
    void QuilloOMColorClick();
    QAction* QuilloOMSplit = nullptr;
    QAction* QuilloOMColor = nullptr;
    QAction* QuilloOMRebuild = nullptr;
    QAction* QuilloOMAllow = nullptr;
    // The items' enabled states and texts for the drawing as it is.
    void updateOptionsMenuItems();
    void SetInterfaceLanguage(int language);
    void ClearAll();
    bool OpenDrawing(const QString& path);
    bool SaveDrawing(const QString& path);
    // The text of a kanji number (empty when unknown).
    static QString KanjiText(int kanji);
    static QString RadicalText(int code);
    // The kana of a recogniser kana code, "" for any other code.
    static QString KanaCodeText(int code);
    // The picture of a radical code in a side x side cell, in colour: the
    // code book's glyph (a kanji or an element picture), kana from their
    // own shapes. Transparent where there is no ink.
    static QImage RadicalPicture(int code, int side, QRgb colour = 0xFF000000);

    // The drill's side of pen input, set by the window while the drill
    // borrows the pad: its Next is enabled; "Clear the canvas after input" is
    // checked; its multiple-choice timer runs (no drawing then); Next
    // pressed; a stroke was drawn (the drill may go to its open question).
    std::function<bool()> DrillNextEnabled;
    std::function<bool()> DrillClearsCanvas;
    std::function<bool()> DrillTimerRuns;
    std::function<void()> DrillAdvance;
    std::function<void()> DrillPenLifted;
    // The strokes hidden after input: the next click on the canvas moves the drill on.
    bool NextClickAdvancesDrill = false;
    void HideAllGamenLayers();
    // A click on the canvas while its strokes are hidden.
    void UnderlyingLayerMouseUp();
    // A press on the canvas: the drill's right click and the refusals; true when taken.
    bool GamenMouseDown(QMouseEvent* e);
    // Presses beside the canvas: a stroke may start there and be dragged in.
    void FrameMouseDown(QMouseEvent* e);
    void FrameMouseMove(QMouseEvent* e);
    void FrameMouseUp(QMouseEvent* e);

    // The ink of a kana code (6000 and above) in a radical cell.
    static QRgb KanaInk(int code, int kanaWordScripts);

    // Every result cell in the entry panel's fill colour.
    void FillCellsWithEntryColour();

    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void showLayers();
    QRgb radicalColour(int cell) const;
    void refreshRadicalPictures();
    void showResult();
    void placeUnderKanjiCell();
    void showNickLabels(int kanji);
    void placeNickLabels();
    void setNickLabelsShown(bool shown);
    static int nickGrowth();
    void drawKanaCell(const QString& syllable);
    void clearKanaCell();
    QImage kanjiPicture(int kanji, int side) const;
    bool pictureMode() const;
    void showRadicalLetters();
    void radicalHover(int cell);
    bool m_strokeBlinking = false;
    int m_countedSerial = 0;   // the result last counted for the hint
    void kanjiClicked(int kanji, Qt::KeyboardModifiers mods);
    void radicalClicked(int cell, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void radicalAction(int cell, int action);
    void toggleColour(int cell);
    void popupRadicalMenu(int cell);
    int m_menuCell = -1;
    void updateButtons();
    void retranslate();
    void writeSearchButtonText();
    bool m_drillMode = false;
    int m_kanjiCellWidth = 0;   // the kanji cell's width at the last layout
    int m_radCellN = 8;             // radical cells made: 8, up to 12 as drawings need them
    bool m_radicalLetters = true;   // the empty radical cells spell "radicals" (until a result, again after Clear)
    bool m_pressedOutside = false;     // the left button went down beside the canvas
    bool m_strokeFromOutside = false;  // ... and the stroke it began is under way
    bool m_advanceClick = false;       // a press on the hidden strokes waits for its release
    bool m_byCharacters = false;
    bool m_wantsKana = false;
    QString m_reportedKana;
    QString m_reportedWord;
    QString m_shownWord;       // the word of the layout, "" for none
    QString m_kanaWordReading; // its reading as the word search takes it
    int m_shownScripts = 0;
    int m_reportedKanji = 0;   // what the drill was last told
    int m_blinkTicks = 0;
    bool m_neverClicked = true;
    bool m_kanaWord = false;          // the drill asks for a word in kana: a wide canvas
    bool m_settingsApplied = false;
    bool m_colourAfterSplit = false;
    int m_autoColouredSerial = 0;     // the result the automatic colours were given to
    int m_partialShownFor = 0;        // the result whose partial search went to the results
    QFrame* m_canvasFrame = nullptr;
    std::array<QAction*, 4> m_helpItems{};   // separator, help, cursive, macros
    void colourAllCells();
};

}  // namespace pad
