#pragma once
// The flashcard drill frame: the set-up (direction, mode, data to show,
// scope and filters, the settings menu), the card with its two sides, the
// choice plates of a multiple-choice test, the answer box of manual input,
// and the results plate with its list and repeat actions. The run itself is
// drills/DrillSession.
//
// The member functions live in the files of this folder named for what they
// hold: DrillForm.cpp (the controls as built), DrillSetupControls.cpp,
// DrillLayout.cpp, DrillCard.cpp, DrillChoicesAndTyping.cpp,
// DrillAnswering.cpp, DrillResults.cpp, DrillKeys.cpp, DrillPadAnswers.cpp
// and DrillMenus.cpp; DrillFormStyle.h has the colours and faces they share.

#include "drills/DrillSession.h"

#include <QColor>
#include <QFrame>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QAction;
class TLookUpRes;


class TDrillForm : public QFrame {
    Q_OBJECT
public:
    explicit TDrillForm(QWidget* parent = nullptr);

    drills::DrillSession Session;
    QString DrillSettingsString;  // settings key DS
    bool FirstShowing = true;
    // Run state of the Next button: 0 no run ("Start"), 1 run ("Next"), 2 results shown ("Continue").
    int NextTag = 0;
    // The Clear button: 1 it reads "Stop" (a test or a slideshow under way), 0 "Clear".
    int ClearTag = 0;
    void ChangeClearButton(int t);
    // The caption of the first scope choice; shortForm: the shorter Russian one.
    void SetAllKanjiCaption(bool shortForm);
    // The voiced-marks box's caption: the marks after the words, or under them.
    static QString TentenCaption(bool twoLines);
    // A choice whose caption is wider than width breaks it at the blank that
    // leaves its longer line shortest; returns the width it then needs.
    // keepWhole: only measures, the caption stays whole.
    static int BreakCaption(QRadioButton* choice, int width, bool keepWhole = false);
    // Wanted height of kana drawn as pictures, 0 for none: the unfolded
    // list sets 16 while it draws Kun readings.
    int WantedKanaHeight = 0;
    int ResultsShownAt = -1;   // the question at which the results were shown
    bool WrongAttemptIndication = false;
    int CurrentWrongAttempt = -1;
    qint64 StartingTime = 0;
    qint64 FinishingTime = 0;  // when the results were last shown
    // The clock of the test time in milliseconds; unset, the system's (tests fix it).
    std::function<qint64()> TickCount;
    // The group editor's groups changed (marks, a deleted item); the main window sets it.
    std::function<void()> GroupsChanged;
    // Groups of the editor's file, read when the drill is first shown; the main window sets it.
    std::function<void()> EnsureGroupsLoaded;
    // A group chosen here is shown in the group editor too; the main window sets it.
    std::function<void(int group)> SelectGroupInEditor;
    // The handwriting pad lent to the drill for drawn answers of Data -> Kanji
    // questions; the main window sets it. start: the pad in drill mode over
    // the entry area (byCharacters: a word drawn one character after another
    // with the pad's Next); false: the pad goes back to its place.
    // wantsKana: the answer is kana (a kana question, a word written in kana
    // only, or its reading asked for).
    std::function<void(bool start, bool byCharacters, bool wantsKana)> QuilloForDrill;
    // Before the pad is lent: a window of one panel goes to two, the drill in
    // the right one, so that the card and the pad are both seen.
    std::function<void()> MakeRoomForPad;
    // Presses the pad's Next for the user when a drawn word is right so far.
    std::function<void()> PressPadNext;
    QString WordHead;            // the characters of the word drawn so far
    bool QuilloLent = false;     // the pad serves the drill
    // The pad keeps its drawing for the question it is lent for now ("Clear
    // the canvas after input" unchecked); read by the window's hook.
    bool KeepPadStrokes = false;
    // A stroke was drawn on the lent pad: from an answered question the
    // drill goes on to its open one, where the stroke counts.
    void PadPenLifted();
    bool DrillKanjiByKanji = false;
    QLabel* QuilloInfoLabel;     // the instruction under the card
    QPushButton* ShowQuilloButton;   // brings back the pad that stepped aside
    std::function<void()> ShowPadAgain;
    void StartQuilloForDrill();
    void StopQuilloForDrill();
    // What the pad recognised (a kanji, K its number); the drawn answer so far
    // is the word head followed by it.
    void ShowQuilloResults(const QString& s, int k, bool thisIsHint);
    void HideQuilloResults();
    void AddToWordHead();
    QString QuilloInstruction() const;
    // The instruction and the arrow for an open question drawn on the pad.
    void ShowQuilloInfo();
    // An answered drawn question shown again: the drawing, and the right answer when it was wrong.
    void ShowQuilloAnswerAgain();
    // Something else took the user's eye: the pad steps aside, a button brings it back.
    void HideQuillo();
    void ArrowLabelClick();
    void EraseButtonClick();
    void RemoveHintButtonClick();
    void AdjustMChLabelFontSize(int j);
    // The answer of the current question is drawn on the pad, not typed.
    bool AnswerIsDrawn() const;
    // What the drawn answer plate shows.
    QString DrawnAnswer() const;
    // The pad's side of a drawn answer; the main window sets them.
    std::function<void()> ClearPad;
    std::function<void(int position)> PrepareForNextKanji;
    std::function<void()> HidePad;
    std::function<bool()> PadVisible;
    // The answer plates of a drawn answer: 0 the drawing, 1 the right answer.
    QFrame* AnswerRect[2];
    QLabel* AnswerLabel[2];
    QLabel *TickGlyph, *BatsuGlyph;
    QLabel* ArrowLabel;
    QPushButton *EraseButton, *RemoveHintButton;
    // Characters of the right answer revealed by hints, and that answer.
    int HintRevealed = 0;
    QString HintAnswer;

    // The kana marks, read from KanaDEMarks.txt of the data folder the first
    // time they are needed; the main window writes them at close.
    bool MarksLoaded = false;
    KanaMarks CurrentKanaMarks();

    void FormShow();
    QString ComposeSettingString();
    void ApplySettings(const drills::DrillSettings& s);
    drills::DrillSettings CurrentSettings() const;
    void FillGroupsBox();
    // The group editor refilled its list (another file read, a group added,
    // deleted or renamed, items added): the drill lists the groups anew, and a
    // change the drill did not make itself ends a run, whose items belonged to
    // the groups as they were.
    void GroupListRefilled();
    // The item count of group g changed in the group editor: its line says
    // the new count; the run goes on.
    void GroupCountChanged(int g);
    // The group editor is deleting group g: the refill that follows keeps a
    // group chosen before it, else chooses the first.
    void GroupDeleted(int g);
    void SwitchLanguage();
    // A new interface language: captions in it, and a run under way ends
    // (its filter box is written anew).
    void InterfaceLanguageChanged();
    // The chosen group holds words: the data choices and directions speak of words.
    bool LayoutForWords() const;
    void SetDirectionBoxItems();
    void WriteLayoutDependentCaptions();

    // The run.
    void NextButtonClick(int tag = 0);  // tag 3 skip, 100 to the end
    void BackButtonClick(int tag = 0);
    void UserNext();  // the Next button and its key: only while it is enabled
    void ClearButtonClick();
    void ClearAll(bool confidentToo);
    void MChoiceItemClick(int j);
    void MChoiceTimerTimer();
    void ManualInputButtonClick();
    void ShowButtonClick();
    void ShowMChResults();
    void HideResultingList();
    // The questions the list filters select, with their result, attempt, hint and clip icons.
    void ShowResultingList();
    // The marking items of the results' actions menu (tags 1-6).
    void MChChangeMarks(int tag);
    // The k-th listed question of the results comes back as a card.
    void FindItemInList(int k);
    void ContinueMenuItemClick(int tag);  // 0 continue / whole, 1-6 repeat modes
    // A new test over the items of the last repeated run.
    void RepeatLastRunClick();
    QAction* RepeatLastRun = nullptr;  // in the actions menu after a repeated run
    static constexpr int RepeatLastRunTag = 200;
    void MarkCurrent(int tag);
    // A hint: in multiple choice one wrong plate is taken away, in manual
    // input one more letter of the answer is written into the box.
    void HintButtonClick();
    void PencilButtonClick();  // fills and opens the actions menu
    // Items deleted from their group through the card come back: the group
    // editor drops its unsaved changes (true when it did) and the drill starts over.
    std::function<bool()> RestoreDeleted;
    bool CanRestoreDeleted = false;  // after a deletion from the card, until used
    void RestoreTheDeletedClick();
    // The dictionary entry of the card's kanji: which 0 the entry area, 1 and 2 the extra entry panels.
    std::function<void(int kanji, int which)> OpenEntry;
    // The main entry shows the kanji on its entry tab, made the active one.
    std::function<void(int kanji)> OpenEntryTab;
    // A word's card from the word dictionary: beside the given screen point,
    // or without one where the entry's heading is.
    std::function<void(int ti, std::optional<QPoint> at)> OpenWordCard;
    std::function<void()> HideWordCard;
    // The main window's search of a pasted text (a word answer typed or drawn).
    std::function<void(const QString& text)> SearchPastedText;
    // After the answer a plate opens what it holds: the kanji's entry, the
    // word's card; a kana opens nothing.
    void openPlate(int j);
    // The word or kanji of the card's word side.
    void openCardItem();
    // The group editor takes the panel and shows the item in its group (group, kanji number or word key).
    std::function<void(int group, qint64 value)> ShowInGroup;
    void EntryButtonClick();
    void DrillImageMouseUp(Qt::KeyboardModifiers modifiers, QPoint at = {-1, -1});
    bool EntryAvailable() const;  // a run shows a kanji
    QRect WordTextRect() const;   // where a word's text stands on the card
    // The other group files offered before a group run; the main window sets them.
    std::function<QStringList()> GroupFileListing;       // names without extension, in listing order
    std::function<QString()> CurrentGroupFileName;       // without extension
    std::function<bool(const QString& name)> SwitchGroupFile;
    QLabel* OtherFilesLabel;
    std::vector<QLabel*> FileLabels, FileNotes;
    void ShowOtherFiles();
    void OtherFileClick(const QString& name);

    // Controls, by their names in the drill.
    QRadioButton *DirectionBoxButton0, *DirectionBoxButton1;
    QRadioButton *RBMultipleChoice, *RBManualInput, *RBPlainRun, *RBSlideshow;
    QRadioButton *AllKanjiRB, *SpecifiedRB, *CustomGroupRB, *KanaRB;
    QComboBox *GuessBox, *GroupsBox, *UtilityBox, *KanaBox;
    QCheckBox* TentenCheckBox;
    QLabel* UtilityLabel;
    QToolButton* SettingsButton;
    QToolButton* OpenFileButton;             // another group file
    std::function<bool()> OpenGroupFile;     // the main window asks for the file; false when none was opened
    // Hides the main window's floating kanji hint (another file is opened, the
    // drill is reset); the main window sets it.
    std::function<void()> HideKanjiHint;
    QLabel* GradeImage;                      // the utility group of the card's kanji
    QPushButton *NextButton, *BackButton, *SkipButton, *ClearButton, *ShowButton, *HintButton;
    QPushButton *GoToBeginningButton, *GoToEndButton;
    // The jump buttons by where the run stands.
    void CheckGlyphsOnNextButton();
    // The slideshow stops and Next reads "Continue".
    void StopSlideshow();
    // Which half of the card holds the data and which the kanji.
    void MoveLabelsBetweenPanels();
    QToolButton* PencilButton;
    QMenu* PencilMenu;
    QLabel *DeletedFromGroupLabel, *ClipLabel;
    QLineEdit* TimerEditBox;     // seconds of a slideshow
    QLabel* SecLabel;
    // Captions of the set-up columns and of the data box.
    QLabel *DirectionCaption, *ModeCaption, *ScopeCaption, *GuessCaption;
    // Beside a card wide enough, the set-up stands in a column of four boxes
    // at the frame's right (direction, scope, mode, data), the run's buttons
    // between the card's two halves, and the data to show is a column of
    // choices that mirror GuessBox's entries. A narrower frame (a small
    // screen) keeps the set-up in rows above the card, where a column would
    // leave the card too narrow to read.
    QFrame *DirectionBox, *ScopeBox, *ModeBox, *GuessBoxFrame;
    std::array<QRadioButton*, 6> GuessBoxButton{};
    static constexpr int kSideColumnWidth = 165;
    static constexpr int kLeastCardWidth = 240;
    // The scope box's least height holding its rows.
    static constexpr int kLeastScopeBoxHeight = 172;
    bool SideColumnLayout() const;
    // The drill covers the whole right panel (glyph size 16, a large scale);
    // the main window sets it.
    std::function<bool()> WideLayout;
    QString CursiveFontFamily;   // the face of "Cursive calligraphy"; the main window sets it
    QLabel *NumberLabel, *RoundNumberLabel, *TickCounterLabel, *BatsuCounterLabel, *AttemptLabel, *GroupInfoLabel;
    // Before a group run: the file and the chosen group (or that the file is empty).
    QLabel* GroupFileInfoLabel;
    void ShowGroupInfo();
    QFrame *UpperPanel, *LowerPanel;
    QLabel *KanjiLabel, *DataLabel, *CaptionLabel;
    std::vector<QPushButton*> Plates;
    QLineEdit* ManualInputEdit;
    QPushButton* ManualInputButton;
    QLabel* CorrectWordLabel;
    QFrame* ResultsPlate;
    QLabel *MChHeadingLabel, *MChCorrectAnswersLabel, *MChResultsLabel, *MChPercentLabel, *MChSkipLabel, *MChHintLabel, *TimeLabel;
    QToolButton *MChActionsButton, *MChCloseButton;
    // Where the Actions menu pops up (screen).
    QPoint ActionsMenuPlace() const;
    QAction* ShowFullListOfResults = nullptr;  // in the actions menu while the list waits for a request
    TLookUpRes* ResultList;  // the listed questions as a column of cells
    QTimer* MChoiceTimer;
    QTimer* SlideshowTimer;
    QMenu* SettingsMenu;
    QMenu* MChMenu;
    QAction *RandomOrder, *RandomizeAtEachRound, *ShowUtilityBox, *EnterAutomaticallyWhenCorrect, *ClearCanvas,
        *ShowImmediately, *InfiniteAfterWrongAnswer, *ShowListOnlyOnRequest;
    std::vector<QAction*> NChO, NAA, DAA, WIM, RL;

    // The text a plate or the data side shows for an item; asAnswer: as the
    // right answer of a typed question (a kanji without kun readings says so).
    QString DataText(int item, bool asAnswer = false) const;
    QString PlateText(int option) const;
    // The answer of a manual-input question as the card shows it once answered.
    QString RightAnswerText(int item) const;
    QRgb rightAnswerColor(int item) const;
    void FitResultsFonts(int plateWidth);
    // The data side as the entry writes it: the On readings (one piece per
    // reading or separator, ShowOn), the kun readings (at most four), the
    // meanings (ShowNick's parts, at most five).
    struct CardRows {
        QStringList on, kun, meanings;
        bool kokuji = false;
        QString kokujiMark;
        bool emptyKun = false;
        bool meaningItalic = false;
    };
    CardRows cardRows(int item) const;
    // The font size of a plate label by its divisor of the lower panel's height.
    int FontSizeLikeThis(int divisor) const;
    // The least pixel size of a plate's text: below it the text is not read.
    static constexpr int kReadablePlatePx = 12;
    // The right answer of a typed question, as large as the data side's text.
    static constexpr int kRightAnswerPx = 20;
    // The plates set a reading above a second line.
    bool twoLinePlates() const;
    // The lower panel's least height for the plates of the question asked in
    // this many columns, each holding its lines at the readable size; 0 when
    // no data plates are shown.
    int choicePlatesNeed(int columns = 1) const;
    // The pixel size of the card's kanji or word for the question's panel as it is.
    int kanjiPixelSize(const drills::CardData& c) const;
    // The flashcard font size the card draws at: the chosen size, lowered
    // step by step while it is wider than the upper panel. The chosen size
    // itself stays as it is, so that a wider panel draws it whole again.
    int SetDrillImageSize() const;
    // The data plates' columns: two where a short frame has no room for one
    // plate a row.
    int PlateColumns = 1;
    // The lower panel's height outside multiple choice, from the last layout.
    int NormalLowerPanelHeight = 0;
    // The data side of the card, over the data panel: the On readings (one
    // label a reading or separator), the kun readings, the meanings, the
    // kokuji mark, and the note for a kanji not yet edited.
    QWidget* DataSide;
    std::array<QLabel*, 8> OnLabel;
    std::array<QLabel*, 4> KunLabel;
    std::array<QLabel*, 5> MLabel;
    QLabel *KokujiLabel, *NoKunLabel;
    // Lays the labels out for an item at a showing position (0 meaning, 1 kun,
    // 2 On, 3 On and kun, 4 all).
    void showDataSide(int item, int position);
    // The transcription of a reading label under the pointer, from the left
    // and right of the label's bottom edge (screen points); the main window's hint.
    std::function<void(const QString& reading, QPoint left, QPoint right, bool onSpeaker)> ShowTranscriptionHint;
    void OnKunLabelMouseEnter(QLabel* label);
    // The part of the data the card shows in a plain run (see NextShowingPosition).
    int ShowingPosition = 0;
    bool FirstPressing = true;
    // A word's full definition in the data panel: the main window puts the word
    // dictionary's card there (named "FullDef"); false when the word is missing.
    // withReading false: the card leaves the word's reading out (the learner is asked for it).
    std::function<bool(int ti, QWidget* panel, bool withReading)> ShowFullDef;
    bool FullDefWithReading = true;
    int FullDefShown = 0;  // the word the full definition shows, 0 none
    QToolButton* NRFullDefGlyph;  // shows or hides the reading on the full definition
    void HideFullDef();
    void ConfigureNRFullDefGlyph();
    void NRFullDefGlyphClick();
    QLabel* DEGlyph;  // the easy or difficult mark of the card

    // The flashcard face cannot draw kanji: kanji and kana come from the glyph
    // pictures and NoFontLabel says so, until a font is chosen or the note is clicked away.
    bool KanjiFontIsAbsent = false;
    bool HideNoFontLabel = false;
    QLabel* NoFontLabel;
    void CheckTheFont();
    // The face of the settings alone, checked at start whether or not a drill was made.
    static void CheckTheSettingsFont();
    QPixmap GlyphPicture(const drills::CardData& c, QRgb colour) const;

    // Fonts and colours of the settings menu.
    QMenu *FontMenu, *ColorMenu, *DefaultMenu;
    QAction *KanjiFontMenuItem, *CursiveFontMenuItem, *KanjiFontDefault, *KanjiColorDefault, *DataColorDefault, *MChColorDefault;
    std::vector<QAction*> ColorItems;
    // The pickers; tests put their own answers in.
    std::function<QColor(const QColor&)> PickColor;
    std::function<QFont(int which, const QFont&, bool* ok)> PickFont;  // which as FontMenuItemClick
    std::function<void(const QString&)> CursiveFontChanged;  // the main window keeps it in the settings
    void FontMenuItemClick(int which);  // 0 kanji and kana, 1 cursive
    void ColorMenuItemClick(int index);
    void KanjiFontDefaultClick();
    void KanjiColorDefaultClick();
    void DataColorDefaultClick();
    void MChColorDefaultClick();
    void RefreshColours();

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    void hideEvent(QHideEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;

private:
    void showCard();
    void showPlates();
    void colorizePlates();
    void showManualInput();
    // A typed answer closed: the tick beside the answer box when it was
    // right; else the cross there and the tick beside the right answer.
    void placeTypedAnswerMarks();
    void showNumber();
    void updateCounters();
    // Where the layout puts the counters above the card: the tick's place
    // before the left shift and the least x the shift leaves, the cross's
    // distance from the tick, the labels' width and row, and whether the
    // shift applies (a test only).
    struct CounterPlace {
        int x = 0, minX = 0, step = 44, width = 40, y = 6;
        bool shifted = false;
    };
    CounterPlace Counters;
    void placeCounters();
    void setupChanged();
    // The settings menu's items that the chosen mode and direction use.
    void SetMenuItemsForMode();
    // "Word input mode" serves a group that holds words.
    void SetWordInputModeEnabled();
    void fillUtilityBox();
    void layoutControls();
    struct CardPlace {
        int x = 6, width = 0, upperY = 0, upper = 0, lowerY = 0, lowerNormal = 0;
    };
    // The card's upper panel in the side-column layout before the plates take room.
    int sideColumnUpperHeight(int w, int h) const;
    CardPlace layoutTopRows(int w, int h);
    CardPlace layoutSideColumn(int w, int h);
    void placeCard(const CardPlace& c, int w, int h, bool side);
    // The data choices follow GuessBox: captions, hidden and disabled entries, the checked one.
    void syncGuessButtons();
    // Shrinks a caption's font until it fits width (not below 7 points).
    void fitFont(QWidget* w, int width);
    void goOn();  // after an answer without delay
    void startRepeatedTest();
    void resultsSetAside();  // the results were hidden to look at a question again  // a repeat of the results' menu has its run: on to its first question
    void newQuestion();  // forgets the hints and the drawing of the question before
    void drawKanjiSide(const drills::CardData& c, bool reveal);
    void ShowDEGlyph(const drills::CardData& c);
    void showData();
    QRgb kanjiColour() const;
    QString kanjiFamily() const;
    bool m_dataShown = false;
    QString m_groupNameShown;  // the chosen group, found again by its name after a refill
    QString m_groupFileShown;  // the file whose groups the box lists
    int m_selectAfterDeletion = -1;  // the group the next refill chooses after a deletion
    bool m_ownGroupChange = false;  // the drill's own marks and deletions in a group
    void rememberGroup();
    void arrangeAnswerPlates();
    // The kanji, word or kana hint of an answered plate; false when it has none.
    bool showPlateHint(QPushButton* plate);
    // The same for the two answer plates of manual input (0 the answer given, 1 the right one).
    bool showAnswerPlateHint(int j);
    // A click on answer plate j of an answered drawn question: the drawn word
    // to the search of pasted text, a kanji to the entry, the right word's card.
    void answerPlateClick(int j);
    // The tick and the cross for plates of height H: 16 to 24 pixels, 16
    // for more than six kanji plates.
    void ArrangeTicks(int H);
    void setMarkSize(int side);
    // The tick on the right plate and the cross on a wrong choice of an
    // answered multiple-choice question.
    void placeChoiceMarks();
    // The kanji the pad read for the current question's drawn answer, 0 for none.
    int drawnAnswerKanji() const;
    void fitPlateText(QPushButton* plate);
    QFont dataPlateFont(int option) const;
    // Which colour a plate writes its text in (its "tone", see colorSheet):
    // the kanji font's for characters, the meaning, kun or On colour for
    // data, grey for a filler.
    QString plateTone(int option) const;
    // A plate's labels (MChOnLabel, MChKunLabel, MChMeaningLabel, MChKokujiLabel), made on first use.
    QLabel* plateLabel(QPushButton* plate, const char* name);
    // What a plate shows for an option; mark is the tick or cross of an answered question.
    void setPlateContent(QPushButton* plate, int option, const QString& mark);
    void arrangePlateLabels(QPushButton* plate);
    void fillPanel(QRgb colour);
    // The fill of the drawn answer's plate.
    void colourDrawnPlate(QRgb fill);
    QString hintAnswer();
    void showAttemptsLeft();
    void answerClosed(bool wrong);
    bool m_advanceOwed = false;  // an answer waits for its one move on
    // Typed in the drill while an answer was shown: it goes into the box of
    // the next open question.
    QString m_typedAhead;
    drills::AnswerBoxLook m_boxLook;  // the answer edit's colour, case and size for the question
    void applyAnswerBoxFont();
    bool answerPanelTooShort(int panelHeight) const;
    bool typedDuringPause(QKeyEvent* e);
    // Takes the keys of the pause after an answer, whichever control of the
    // drill has the focus, before the main window's own key handling.
    friend class DrillPauseKeys;
    QObject* m_pauseKeys = nullptr;
    void pauseBegins();
    // kind: 0 error, 1 message (the box's title).
    // A message under the Next button, or at `at` (screen) when given.
    void message(const QString& text, int kind, std::optional<QPoint> at = std::nullopt);
    QButtonGroup *m_direction, *m_mode, *m_scope;
    bool m_applying = false;
    int m_delayTag = 2;  // the delay menu's tag: may be a digit none of its items has
    bool m_shown = false;  // the data side of a plain run is shown
};

// The kanji plates of a question with n options in a lower panel of W x H:
// one column for fewer than four or when option 0 is a word, else two
// columns (four to six) or three rows of thirds and halves (seven to nine).
std::vector<QRect> KanjiPlateRects(int n, bool word, int W, int H);

// The data plates of a question with n options in a lower panel of W x H:
// one a row at an even pitch, touching, the last row taking what is left;
// in two columns an odd last plate spans its row.
std::vector<QRect> DataPlateRects(int n, int W, int H, int columns = 1);

// The lower panel's height for a question with n options laid out in one
// column (data plates, or kanji plates of words): past six options it grows
// by a sixth of its normal height for each, while the frame has room below
// it (6 kept free under it).
int LowerPanelHeightForChoices(int normal, int top, int frameHeight, int n, bool dataPlates);

// Shows the drill over container (the right panel).
void ShowDrill(TDrillForm* form, QWidget* container);
