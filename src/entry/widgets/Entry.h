#pragma once
// The dictionary entry of one kanji: a self-contained frame that loads the
// row of table Kanji, decodes it and shows the header, the kun readings, the
// meanings, or the notice and provisional lists of a kanji not yet edited.
//
// The main window creates one (and one per extra entry) and routes every
// "show this kanji" through InsertEntry. Services of panels not written yet
// are hooks that default to doing nothing.
//
// Entry.cpp           making the frame, loading and showing a kanji, the
//                     kanji panels, red frames, renaming, accessors
// EntryHeader.cpp     On and Mandarin readings, names, badges
// EntryPanels.cpp     the sections shown and painted; a kanji not yet edited
// EntryBodyLayout.cpp columns, boxes, separators, names box, splitter
// EntryLinks.cpp      variant forms, "variant of", cross-references
// EntryMouseKeys.cpp  hints, clicks, the pop-up menu, keys, scrolling
// EntryShared.h       what those files share (the kanji row, the fill)

#include "entry/EntryColumns.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryComposer.h"
#include "entry/EntryInteraction.h"
#include "entry/EntryPainter.h"
#include "entry/KanjiRowDecoder.h"
#include "entry/StrokeOrderLayout.h"

#include <QFrame>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class SectionPicture;
class QScrollArea;

namespace db {
class Connection;
}

// The kanji viewed in this run (the main window keeps it; the entry adds to it).
extern QList<int> SessionHistory;

// The tabs of the entry area share the main entry's menu and big-kanji
// functions, and one set of red frames (one over each tab's big kanji).
class TEntry;
namespace entryarea {
TEntry* mainEntry();  // null before the main entry exists
// A red frame to hide with the others; forgotten when it is destroyed.
void registerRedFrame(QWidget* frame);
// Hides them all but those whose "tab" property is `except`.
void hideRedFrames(const QString& except = QString(), const QList<QWidget*>& keep = {});
bool anyRedFrameShown();
// A red frame over a big kanji panel (hidden, blind to the mouse).
QWidget* makeRedFrame(QWidget* kanjiPanel);
}  // namespace entryarea

class TEntry : public QFrame {
    Q_OBJECT
public:
    // containerTag: 0 the main entry, 1 and 2 the left and right extra entries.
    explicit TEntry(QWidget* parent = nullptr, int containerTag = 0);
    ~TEntry() override;

    // The connection the rows are read from; TheDataModule->FDConnection
    // when none is set.
    void setConnection(db::Connection* connection) { m_connection = connection; }

    // Shows kanji Nomer. A number the table does not hold leaves the entry as
    // it was (and sets LastError).
    void InsertEntry(int Nomer);
    // Starts drawing kanji Nomer's big glyph on a worker thread, for an
    // InsertEntry of that kanji to come (the start's, while the window is
    // laid out and shown).
    void PrepareBigKanji(int Nomer);
    // CurrentKanji := Nomer, then the main window refreshes the active tab.
    void InsertEntryOrDetails(int Nomer);
    void SwitchLanguage();
    // The names section holds name words only (no name readings under its
    // heading): a speaker anywhere in it counts.
    bool NamesWithoutHeading() const;

    // Renaming of the basic meaning by the user (the "Rename" menu item).
    void RenameKanji();
    void RenamingButtonClick();
    void RenamingCancelButtonClick();
    bool renamingPanelVisible() const;
    QLineEdit* renamingEdit(int i) const { return RenamingEdit[i]; }
    QPushButton* renamingButton() const { return RenamingButton; }

    struct Services {
        // Main window: caption of the entry, the arrows of the history, the
        // plain-text memo, the active tab of the entry area.
        std::function<void(int nomer, int containerTag)> ShowEntryCaption;
        std::function<void(int nomer)> CheckArrowsAndHints;
        std::function<void(const QStringList& lines)> ShowPlainTextCopy;
        std::function<void()> RenovateActiveEntryTab;
        // An extra entry's own history arrows: whether a step back and a
        // step forward are possible.
        std::function<void(bool back, bool forward)> HistoryButtons;
        // Preparations before an entry is shown (hide the word card, fold
        // the results panel and the help, hide the drill's pad).
        std::function<void()> BeforeInsert;
        // The window's end of a shown entry: which entry, and whether its
        // compounds' translations came out cut (the axe button's hint, the
        // tab on view).
        std::function<void(int containerTag, bool translationsCut)> AfterInsert;
        // The user's name of a kanji whose nick ends in "@"; NewKanNames when unset.
        std::function<QString(int nomer)> UserName;
        // Compounds, kun references and comments of later parts of the entry.
        ComposeServices Compose;
        // Services of panels the main window owns, set when it makes them;
        // unset ones (an entry with no main window) do nothing.
        std::function<void(int kanji, int extraEntry)> OpenInExtraEntry;
        std::function<void(int kanji)> SendToWordSearch;
        std::function<void(int kanji)> AddKanjiToDrill;
        std::function<void(int word, QPoint globalPos)> ShowWordCard;
        // A press on the entry (its pictures or its background) closes the word card.
        std::function<void()> HideWordCard;
        std::function<void(const QString& transcription, const QString& word)> Pronounce;
        // The big kanji's click functions: the radicals lit in the radical
        // table, and every word of the kanji at any position in the word
        // dictionary (names: the names table of the master database).
        std::function<void(int kanji)> HighlightRadicals;
        // Removes the highlighting of the radical table (onlyWhenCompressed:
        // only while its compressed view is shown).
        std::function<void(bool onlyWhenCompressed)> BlackAll;
        std::function<void(int kanji, bool names)> SearchForAllCompounds;
        // The function chosen for a mouse button (ClickFunction of the
        // settings); the designed choices when unset.
        std::function<int(Qt::MouseButton button)> ClickFunctionFor;
        // Shows the plain-text tab of the entry area (the menu item).
        std::function<void()> ShowPlainTextTab;
        // Brings the entry's own tab to the front (renaming works on it).
        std::function<void()> ShowEntryTab;
        // Opens the options page on its entry-format page; the menu item is
        // left out while unset.
        std::function<void()> EntryFormatClick;
        // New column count asked for from the menu; without it the entry
        // changes its own level in the room it has.
        std::function<void(int level)> ChangeEntrySize;
        // Lets the main window add its items before the menu opens.
        std::function<void(QMenu* menu, int containerTag)> ConfigureEntryMenu;
        // The list badges: KanjiListNewJoyo | KanjiListKyoiku2020 | KanjiListRemovedJoyo.
        std::function<int(int nomer)> KanjiListFlags;
        // Which list marks the scope page asks for (ListMark...); while
        // unset, every mark with the 2004 names pale.
        std::function<int()> ListMarksShown;
        // The floating hint of a kanji; a short hint of the entry's own when unset.
        std::function<QString(int nomer)> KanjiHint;
        // The main window's own hint of a kanji at a screen point, and its
        // hiding; when set they stand in for the text hint above.
        std::function<void(int nomer, QPoint globalPos)> ShowKanjiHint;
        std::function<void()> HideKanjiHint;
        // The same hint for the link images, which place it as asked even
        // when it is lifted at the window's bottom (ShowKanjiHint when unset).
        std::function<void(int nomer, QPoint globalPos)> ShowLinkKanjiHint;
        // Whether any part of the kanji hint is chosen; the arrows' hints
        // follow it (shown while unset).
        std::function<bool()> KanjiHintsOn;
        // The window's hint of a stored reading under the span from globalLeft
        // to globalRight (onSpeaker: the hint of a speaker icon).
        std::function<void(const QString& reading, QPoint globalLeft, QPoint globalRight, bool onSpeaker)>
            ShowTranscriptionHint;
    };
    enum { KanjiListNewJoyo = 1, KanjiListKyoiku2020 = 2, KanjiListRemovedJoyo = 4 };
    enum {
        ListMarkClassical = 1,       // the names list until 2004
        ListMark2004 = 2,            // names added in 2004 and later
        ListMark2004SameColour = 4,  // those in the classical mark's colour, not pale
        ListMarkNewJoyo = 8,
        ListMarkRemoved = 16,
    };
    Services services;

    // State read by the other panels.
    int containerTag() const { return m_containerTag; }
    int CurrentKanji = 0;
    int KAI = 0;                 // the kanji shown
    int UnfoldingLevel = 2;
    int ProbableBarWidth = 16;   // room the compounds keep for a scroll bar: 16 or 3
    // Where the second and third columns of a widened entry stood in the last
    // layout (the link captions of the next one follow the second).
    int SecondColumnX = 0;
    int ThirdColumnX = 0;
    bool NotInTheDatabase = false;
    QList<int> KanjiRow{0};      // history of an extra entry
    int KanjiRowPointer = 0;
    bool SteppingThroughHistory = false;  // set by the main window while it steps
    // The main entry follows the options (CurrentEntryOptions); an extra
    // entry keeps its own concise switch and cut compound translations.
    bool ConciseFormatIsSet = false;
    bool FoldedTranslations = false;
    // The entry was just widened: the next drawing shows the translations whole.
    bool JustUnfolded = false;
    QStringList PlainTextLines;  // the copy of the entry shown last
    QString LastError;           // why the last InsertEntry showed nothing new
    const DecodedKanji& decoded() const { return LastDecodedKanji; }

    // Read by tests and the main window's layout.
    QString gradeCaption() const;
    QString strokesText() const;
    QStringList nickTexts() const;
    QStringList onTexts() const;
    QString inCompoundsText() const;
    bool inCompoundsVisible() const;
    bool notInDBVisible() const;
    QStringList noticeTexts() const;  // notice, source and the two JIS lines shown
    QStringList provisionalTexts() const;
    // The sections' whole pictures (every row drawn); null when none.
    const QImage& kunImage() const;
    const QImage& meaningImage() const;
    const std::shared_ptr<EntryPicture>& kunPicture() const { return m_kunPicture; }
    const std::shared_ptr<EntryPicture>& meaningPicture() const { return m_meaningPicture; }
    const QList<EntryLine>& kunLines() const { return m_kunLines; }
    const QList<EntryLine>& meaningLines() const { return m_meaningLines; }
    // Columns of the last layout, and the boxes showing them.
    const ColumnLayout& columnLayout() const { return m_columns; }
    // The lowest y the sections could use in the last layout.
    int sectionsLimit() const { return m_sectionsLimit; }
    // The right edges the kun and meaning boxes reached (the heading's
    // among the meanings'), recorded at every layout.
    const RightEdges& kunRightEdges() const { return m_kEdges; }
    const RightEdges& meaningRightEdges() const { return m_mEdges; }
    // The line the "In compounds" heading was placed for.
    int inCompoundsLine() const { return m_headingLine; }
    QScrollArea* sectionBox(char section, int column) const;
    const PaintedLines& kunPaint() const { return m_kunPaint; }
    const PaintedLines& meaningPaint() const { return m_meaningPaint; }
    int meaningWidth() const { return m_meaningWidth; }  // the width the meanings are laid out at
    // The badges shown over the kanji: "jimmei", "newjoyo", "removed".
    QStringList badges() const;
    QString badgeHint(const QString& badge) const;

    // A released button on the big kanji: Ctrl and Ctrl+Shift open the extra
    // entries, otherwise the function chosen for that button.
    void BigKanjiClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Every word holding the kanji at any position in the word dictionary;
    // names: the names of the master database (the words elsewhere). The
    // search runs with AllNamesSearchRunning set for the names.
    void SearchForAllCompounds(int kanji, bool names);
    // The same for the big kanji of another tab of the entry area (details,
    // stroke order): code is its kanji, redFrame the frame over it that shows
    // its radicals lit in the radical table.
    void Image1MouseUp(int code, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QWidget* redFrame);
    // The red frame over the big kanji: its radicals are lit in the radical table.
    void ShowRedFrame();
    // Hides the red frames of every tab of the entry area.
    void HideRedFrame();
    bool redFrameShown() const;
    QWidget* redFrame() const { return RedFrame; }
    // A left click on the entry's background (or another tab's) restores the
    // radical table when it shows this kanji's radicals; a right click opens
    // the entry's menu.
    void FormMouseUp(Qt::MouseButton button, const QPoint& globalPos, bool redFrameShown);
    QLabel* bigKanji() const { return KanjiPanel; }
    // The line height of the main-kanji display font, which sizes every
    // big-kanji panel whose glyph comes from that font.
    static double MainKanjiFontHeight();
    // Sizes a framed big-kanji panel (a label with a 1-pixel border) for a
    // kanji: W x W when the glyph comes from the font (W the font's line
    // height), else the glyph sheets' 48 pixels in a 60-pixel panel.
    static entry::KanjiPanelBox SetKanjiPanel(QLabel* panel, int kanji, double W);
    // What such a panel shows inside its border: the kanji's glyph at the
    // box's offset, from the font or the sheets as the entry's large images
    // are chosen to be drawn. fontGlyph, when not null, is the font glyph
    // already drawn at the box's image size.
    static QImage KanjiPanelPicture(int kanji, const entry::KanjiPanelBox& box, QRgb background,
                                    const QImage& fontGlyph = QImage());
    // The links to other kanji beside the big kanji: one picture (in the
    // link-kanji fonts or from the glyph sheets) per link with its caption;
    // a click opens the kanji (Shift: the word search, Ctrl / Ctrl+Shift:
    // the extra entries, Alt: the groups).
    QList<QLabel*> linkImages() const;
    QString linkCaption(int i) const;
    // 2 one column, 3 up to two, 4 up to three; shows the kanji again.
    void SetUnfoldingLevel(int level);
    // Whether long compound translations are cut in the entry now shown.
    bool translationsFolded() const;
    int LastUL = 0;
    // The entry's popup menu at a screen point.
    void PopupEntryMenu(const QPoint& globalPos);
    // "Print out" (grey) and "Print in color": the print dialog for this entry.
    void PrintingClick(bool inColour);
    // "Edit entry format".
    void EntryFormatClick();
    // The texts of the menu items the main window adds, in the interface language.
    void SwitchMenuLanguage();
    QMenu* entryMenu() const { return EntryPopupMenu; }
    // Keys of the entry (scrolling); false when the key is not the entry's.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // One wheel event at a point of the entry: the box the keys would choose
    // (below the splitter's middle, as with Shift) scrolls by WheelStep;
    // false when no box can scroll.
    bool FrameMouseWheel(int delta, const QPoint& posInEntry);
    static constexpr int WheelStep = 8;
    // Room a one-column entry keeps under its meanings for the names.
    static constexpr int NamesAllowance = 120;
    QScrollArea* NPanelScrollBox = nullptr;  // the names

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Row;
    bool loadRow(int nomer, Row& row);
    QImage bigKanjiPicture(int nomer, int side);  // the early picture when it was drawn for this kanji
    void showHeader(const Row& row, bool showOnyomiToo);
    void showNickLabels(int nomer, const Row& row);
    // Draws the On readings into the (hidden) On image under the kanji
    // panel; returns them as text for the plain-text copy.
    QString drawOnImage(const QString& onyomi);
    void writeOn(const QString& onyomi);
    void showChineseReading(const Row& row);
    void placeNickLabels();
    void placeOnLabels();
    void showNotEdited(const Row& row);
    void showPanels();
    void hideBody();
    void layoutBody();
    void layoutColumns();
    void paintSections();
    // The heading at (left + 37, top), its lines at left + 11 and after it;
    // a usage note at left + 11 without them; the reading group beside it.
    // Places the heading for its line (left, top) and returns the label's y.
    int setInCompoundsLabel(int left, int top);
    void newCompoundReadingImage(const QString& readings);
    bool m_headingIsNote = false;      // a usage note stands for "In compounds:"
    bool m_wheelMoving = false;        // a wheel step is not snapped to a line
    bool m_noticeOfBasicSet = false;   // a kanji not yet edited of the basic set (not of the extension sets)
    int m_namesLine = -1;              // the meaning line where the names begin, -1 without names
    int m_namesFrom = -1;              // the row of the meaning picture where they begin
    struct Separator {
        int X = 0;
        int Top = 0;
        int Height = 0;
    };
    void placeNamesBox(int limit, int secondColumnX, int boxWidth, int columnTop, QList<Separator>& separators);
    bool sectionsOverlap(const QRect& r) const;
    bool m_cyrillicUnder = false;  // the Cyrillic Mandarin line goes under the pinyin
    bool meaningBoxScrolls() const;
    void keepBarRoom();  // a box widens for its rows, and its bar when it scrolls
    int firstSecondColumnX() const;  // where the second column starts before boxes push it
    bool m_barShown = false;  // a meaning box scrolls: its lines keep the bar's room
    // How far the meaning rows a box shows reach past the room it leaves
    // them (beside its bar when it scrolls, inside the frame); 0: none.
    int meaningRowsShortfall() const;
    int m_meaningWidth = 0;     // the width the meanings were last laid out at
    int m_meaningWidthCap = 0;  // while laid out again narrower: that width (0: none)
    int m_narrowing = 0;        // nested narrower layouts under way
    void placeSeparator(QList<Separator>& separators, int index, int x, int top, int height) const;
    void closeMeaningGap(int index, int limit);
    int basicWidth() const;
    bool m_readingsUnderHeading = false;  // the reading group is too wide beside it
    int columnWidth() const;
    void showBadges(const Row& row);
    void placeBadges();
    void panelMouse(SectionPicture* picture, QEvent* event);
    void runPanelAction(PanelAction action, const EntryHit& hit, QPoint globalPos);
    void showLinks();
    void layoutLinks();
    bool wideLinks() const;
    int linksRight() const;
    void linkClick(int kanji, Qt::KeyboardModifiers modifiers);
    void centreNick(int centre, int left, int right);
    int nickMiddle() const;
    QList<KanjiLink> m_links;
    QList<QLabel*> LinkImage;
    QList<QLabel*> LinkLabel;
    QString kanjiHint(int nomer) const;

    db::Connection* m_connection = nullptr;
    int m_containerTag = 0;
    bool m_composedFolded = false;  // the compounds on view were composed folded
    EarlyKanjiGlyph m_earlyBigKanji;

    QWidget* ContainerPanel = nullptr;
    QLabel* GradeImage = nullptr;
    QLabel* KanjiPanel = nullptr;
    QLabel* StrokesLabel = nullptr;
    QLabel* KokujiLabel = nullptr;
    QLabel* ChineseLabel = nullptr;
    QLabel* ChineseLabelRus = nullptr;
    QWidget* RedFrame = nullptr;  // the Cyrillic form beside the pinyin (Russian edition)
    QList<QLabel*> NickLabel;
    QList<QLabel*> OnLabel;
    QLabel* InCompoundsLabel = nullptr;
    QFrame* InCompoundsBevel1 = nullptr;   // short chocolate lines either side of the heading
    QFrame* InCompoundsBevel2 = nullptr;
    QLabel* CompoundReadingImage = nullptr;  // a usage note's reading group beside it
    QScrollArea* KPanelScrollBox = nullptr;  // the first kun box
    SectionPicture* KPanel = nullptr;
    QScrollArea* MPanelScrollBox = nullptr;  // the first meaning box
    SectionPicture* MPanel = nullptr;
    QList<QScrollArea*> KBoxes;  // up to two kun columns
    QList<QScrollArea*> MBoxes;  // up to three meaning columns, then the names box
    // Lines between columns, in pairs: Partition[i] at a separator's x,
    // Partition2[i] two to the right of it.
    QList<QFrame*> Partition;
    QList<QFrame*> Partition2;
    QFrame* PanelSplitter = nullptr;  // drags the boundary between the kun and meaning boxes
    int m_splitterGrab = -1;          // mouse y minus the splitter's y while dragging; -1 not dragging
    void placeSplitter();
    // The box the keys and the wheel scroll, with the line edges of its section.
    QScrollArea* scrollTarget(bool shift, QList<int>* edges) const;
    // The scroll positions at which a line of the box's picture part starts.
    QList<int> boxLineTops(const QScrollArea* box) const;
    void panelSplitterDrag(int proposedBoundary);
    QLabel* JimmeiImage = nullptr;
    QLabel* NewJoyoImage = nullptr;
    QLabel* RemovedFromJoyoImage = nullptr;
    QMenu* EntryPopupMenu = nullptr;
    QFrame* NotInDBRectangle = nullptr;
    QLabel* NotInDBLabel = nullptr;
    QLabel* DataTakenLabel = nullptr;
    QLabel* JIS0212Label = nullptr;
    QLabel* JIS0213Label = nullptr;
    // Where the kun notation holds something else than the digits it needs:
    // the entry's body is not drawn and this says why.
    QLabel* DataErrorLabel = nullptr;
    QLabel* OnImage = nullptr;
    QFrame* RenamingPanel = nullptr;
    QLabel* RenamingLabel = nullptr;
    std::array<QLineEdit*, 3> RenamingEdit{};
    std::array<QString, 3> m_renamingInitial;
    QPushButton* RenamingButton = nullptr;
    QPushButton* RenamingCancelButton = nullptr;
    QString userName(int nomer) const;

    std::shared_ptr<EntryPicture> m_kunPicture;
    std::shared_ptr<EntryPicture> m_meaningPicture;
    QList<EntryLine> m_kunLines;
    QList<EntryLine> m_meaningLines;
    QStringList m_provisional;
    int m_onBottom = 0;
    PaintedLines m_kunPaint;
    PaintedLines m_meaningPaint;
    ColumnLayout m_columns;
    int m_sectionsLimit = 0;
    RightEdges m_kEdges;
    RightEdges m_mEdges;
    int m_headingLine = 0;
    bool m_panelMouseDown = false;
    int m_panelDragCount = 0;
};
