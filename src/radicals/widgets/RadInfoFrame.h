#pragma once
// The radical information frame (TRadInfo): the page of one radical with its
// buttons, the arrows to the neighbouring table cells, back and forward, the
// options menu and the renaming strip; and the left-panel holder of the
// frames (RadInfoPanels) with the second panel and a radical's
// decomposition below the first.

#include "radicals/RadInfoNavigation.h"
#include "radicals/RadicalPage.h"

#include <QFrame>
#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QScrollArea;
class QToolButton;
class TDecompForm;

// Paints a page: the header and its rows.
class RadicalPageView : public QWidget {
    Q_OBJECT
public:
    explicit RadicalPageView(QWidget* parent = nullptr);

    // mainKanji: the kanji an element image stands for (Elements.KNomer), 0 when none;
    // its main picture then opens and hints that kanji.
    void setPage(const radpage::Page& page, int mainSize, int code, int mainKanji = 0);
    const radpage::Page& page() const { return m_page; }

    // What a point of the page holds.
    struct Area {
        QRect rect;
        int glyph = 0;
        QString link;
        bool kanji = false;   // a kanji picture (opens its entry)
        bool main = false;    // the radical's own picture
    };
    const std::vector<Area>& areas() const { return m_areas; }
    const Area* areaAt(const QPoint& p) const;
    // Lays the page out for a width; the height it needs: its last label's
    // bottom + 8 and its last picture's bottom + 4.
    int layoutFor(int width);
    // Of the last layout: the lowest label's and picture's bottom (examples
    // beside the class sentence ask 1.9 picture heights below the last
    // one's top), and the Japanese name's right edge (-1 when none).
    int lastLabelBottom() const { return m_labelBottom; }
    int lastPictureBottom() const { return m_pictureBottom; }
    int japaneseRight() const { return m_japRect.isNull() ? -1 : m_japRect.left() + m_japRect.width(); }
    // The width the page is laid out for: what the scroll box shows of it
    // (a page widened for its Japanese name scrolls sideways).
    int layoutWidth() const;
    // The Japanese name's font: its kana font when written in kana.
    QFont japaneseFont() const;
    // Every text of the page, in order (for the plain copy and tests).
    QStringList texts() const;
    bool RedFrameVisible = false;
    QImage mainPicture() const { return m_mainPicture; }
    QRect japaneseNameRect() const { return m_japRect; }
    // The texts as laid out, each with its place.
    QVector<QPair<QString, QRect>> placedTexts() const;
    // The page of a table radical shown from a string: no "Not in the table".
    void ClearNotInTable() {
        m_page.notInTable.clear();
        m_notInTableRect = QRect();
        update();
    }

    std::function<void(const Area&, Qt::MouseButton, Qt::KeyboardModifiers)> AreaClicked;
    std::function<void(Qt::MouseButton)> BackgroundClicked;
    std::function<void()> BackgroundDoubleClicked;
    // The mouse came onto a picture (nullptr: off every picture, or off the page).
    std::function<void(const Area*)> AreaHovered;
    // The mouse came onto the Japanese name: its place on the page.
    std::function<void(const QRect&)> JapaneseNameHovered;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    const Area* m_hovered = nullptr;
    bool m_onJapanese = false;
    struct Placed {
        QRect rect;
        radpage::Segment seg;
        radpage::Row::Style style = radpage::Row::Plain;
    };
    radpage::Page m_page;
    int m_mainSize = 48;
    int m_code = 0;
    int m_mainKanji = 0;
    QImage m_mainPicture;
    std::vector<Placed> m_placed;
    std::vector<Area> m_areas;
    QRect m_nickRect, m_japRect, m_strokesRect, m_bushuRect, m_notInTableRect;
    int m_laidOutWidth = -1;
    int m_labelBottom = 0, m_pictureBottom = 0;
};

class TRadInfo : public QFrame {
    Q_OBJECT
public:
    TRadInfo(QWidget* parent, int index);

    // The page of table cell (H, V), or with ICode of a radical shown by its
    // info string (H 0, V its strokes; Tag set by the caller).
    void GiveInfo(int H, int V, const QString& ICode, bool calledFromButton);
    // The page of a radical code: its table cell when it has one.
    void GiveInfoByCode(int code);

    int Tag = 0;          // radical code of the page
    int TagFloat = 0;     // 0 the first panel, 1 the second
    int BackupH = 0, BackupV = 0;
    QString TheHint;
    bool IsFirstShow = true;
    bool RadArrowClicked = false;
    radinfo::History RadRow;
    radpage::Lang InfoLanguage = radpage::Lang::Eng;

    QLabel* TheCaption;
    QLabel* TheCaption2;
    QToolButton* DecompositionButton;
    QToolButton* HighlightButton;
    QToolButton* Radicals2WordsButton;
    QToolButton* MenuButton;
    QToolButton* FindAllKanjiButton;
    QToolButton* FindUnfoldedButton;
    QToolButton* BackButton;
    QToolButton* ForwardButton;
    QToolButton* Arrows[4];
    QScrollArea* ContainerScrollBox;
    RadicalPageView* Page;
    QFrame* RenamingPanel;
    QLabel* RenamingEnglishLabel;
    QLabel* RenamingJapaneseLabel;
    QLineEdit* RenamingEnglishEdit;
    QLineEdit* RenamingJapaneseEdit;
    QPushButton* RenamingButton;
    QPushButton* RenamingCancelButton;
    QMenu* OptionsMenu;
    QAction* SelectForSearchAction;
    QAction* RenameAction;
    QAction* OneMorePanelAction;
    QAction* SaveBitmapAction;
    QAction* BitmapSize48Action;
    QAction* BitmapSize24Action;
    QAction* HelpAction;

    // Set by the main window.
    std::function<QString(int code, int& strokes)> RadInfoStringByCode;
    std::function<void(int column, int row)> ShowTheInfoFrame;   // the table's info frame and scroll
    // The table highlights this radical (its cell, or for a radical
    // without a cell its parts).
    std::function<void(int panel)> HighLight;
    // Ends every highlighting of the radical table (its red frames with it).
    std::function<void()> BlackAll;
    // The table leaves its compressed view before it takes a new cell.
    std::function<void()> LeaveCompressedTable;
    std::function<void(int panel)> SelectForSearch;
    std::function<std::vector<int>(int code)> FindAllKanji;
    std::function<void(const std::vector<int>& kanji, bool unfolded)> ShowFoundKanji;
    std::function<void(int kanji)> ShowEntry;
    std::function<void(int kanji, int panel)> OpenInExtraEntry;
    std::function<void(int code)> SetRadical;                    // the Kanji => Words box
    std::function<void(int kanji)> SendImageToPositioning;
    std::function<void(int code)> ShowDecomposition;
    std::function<void(int panel, int tag, bool ctrlOrShift)> OpenRelated;  // a related radical's picture
    std::function<void()> OpenSecondPanel;
    std::function<void(const QString& chapter)> ShowHelp;
    std::function<void(bool small)> BitmapSizeChanged;           // key RI
    // Before a page is built: the main window folds back what lies over
    // the columns and hides the kanji hint (and, for a radical shown by its
    // string, the table's information frame).
    std::function<void(bool inTable)> PreparingPage;
    // After it: the "Radical" button pressed, the panel brought up unless
    // that button asked for the page.
    std::function<void(bool calledFromButton)> PageShown;
    // A radical was renamed: the names of the classical radicals follow.
    std::function<void()> Renamed;
    // The program's floating hints over the page's pictures: a kanji's, a
    // related radical's, and hiding them.
    std::function<void(int kanji, const QPoint& global)> ShowKanjiHint;
    std::function<void(int code, int strokes, const QString& info, const QPoint& global)> ShowRadicalHint;
    std::function<void()> HideHints;
    // The transcription hint of a reading under the span left..right at y (global).
    std::function<void(const QString& reading, const QPoint& left, const QPoint& right)> ShowTranscriptionHint;

    void SwitchLanguage();
    // The caption: the frame's own, or the radical code while the radical
    // editor of editor mode is open.
    void ShowCaption();
    // A double click on the page: in editor mode the radical editor opens
    // at this radical.
    void ContainerPanelDblClick();
    void ArrowClick(int arrow);
    void HighlightButtonClick();
    void ShowRedFrame();
    void HideRedFrame();
    bool RedFrameShown() const;
    void BackButtonClick();
    void ForwardButtonClick();
    void RefreshButtonClick();
    // The page shown drawn again in the transcription now in force (its
    // readings and Japanese name); nothing else on the window changes.
    void TranscriptionChanged();
    void FindAllKanjiClick(bool unfolded);
    // Every kanji with radical `code`: one opens in the entry, more go to
    // the results grid (or the unfolded list).
    void OneRadicalSearch(int code, bool unfolded);
    void RenameClick();
    bool RenamingAllowed() const;
    // Stores the typed names; false (and a message) when the Japanese name
    // is not a reading.
    bool RenamingButtonClick();
    void RenamingCancelButtonClick();
    bool SaveBitmap(const QString& path);
    void SetBitmapSize(bool size48);
    // The frame's height at a width: its own height, grown to hold the page
    // shown; the page container widens to the Japanese name.
    int PanelHeightFor(int width);
    bool bitmapSize48() const;
    void OtherRadical(const QString& link, bool ctrlOrShift);
    QString lastMessage() const { return m_lastMessage; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void relayout();
    void placeCaption();
    void applyArrows(int H, int V);
    void showHistoryEntry(const radinfo::HistoryEntry* e);
    void showMessage(const QString& text);
    int m_index = 0;
    QString m_lastMessage;
    bool m_redrawOnly = false;  // GiveInfo draws the page and leaves the window as it is
};

// The left panel's radical frames: the first panel, a second one below it
// and a radical's decomposition below the first.
class RadInfoPanels : public QFrame {
    Q_OBJECT
public:
    explicit RadInfoPanels(QWidget* parent = nullptr);
    TRadInfo* RInf[2] = {nullptr, nullptr};  // made by NewRInf when first needed
    TDecompForm* DF2 = nullptr;
    // Set up a frame the same way (the main window connects both).
    std::function<void(TRadInfo*)> ConnectFrame;
    // Services for the decomposition frame.
    std::function<void(TDecompForm*)> ConnectDecomposition;

    TRadInfo* NewRInf(int index);
    void OpenRInf2();
    void CloseRInf2();
    void ShowRadicalDecomposition(int code);
    void CloseDecomposition();
    // Hides the radical's decomposition without opening the second panel
    // again (the radical editor takes its place).
    void HideDecomposition();
    // Editor mode: the radical editor opens at a code (set by the main
    // window); it is hidden when the decomposition takes its place.
    std::function<void(int code)> OpenRadicalEditor;
    std::function<void()> HideRadicalEditor;
    // The editors below the first panel (radical and structure) make room
    // for the second panel, which opens in their place.
    std::function<void()> HideEditorsBelow;
    bool SecondPanelOpen() const { return m_second; }
    // While the editors stand below the first panel, it keeps its own
    // height and leaves them the rest of the column.
    void SetRoomForEditors(bool on);
    bool RoomForEditors() const { return m_editors; }
    int RInfN() const { return RInf[1] ? 2 : 1; }
    // Places the panels again after the first one's page changed its height:
    // the second panel or the decomposition below it.
    void AdjustRinf2() { arrange(); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void arrange();
    QPushButton* m_close2 = nullptr;
    QPushButton* m_closeDecomposition = nullptr;
    bool m_second = false;
    bool m_decomposition = false;
    bool m_secondClosedForDecomposition = false;
    bool m_editors = false;
};
