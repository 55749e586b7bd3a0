#pragma once
// The dictionary entry of one kanji: a self-contained frame that loads the
// row of table Kanji, decodes it and shows the header, the kun readings, the
// meanings, or the notice and provisional lists of a kanji not yet edited.
//
// The main window creates one (and one per extra entry) and routes every
// "show this kanji" through InsertEntry. Services of panels not written yet
// are hooks that default to doing nothing.

#include "entry/EntryComposer.h"
#include "entry/KanjiRowDecoder.h"

#include <QFrame>
#include <QImage>
#include <QList>
#include <QStringList>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace db {
class Connection;
}

// The kanji viewed in this run (the main window keeps it; the entry adds to it).
extern QList<int> SessionHistory;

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
    // CurrentKanji := Nomer, then the main window refreshes the active tab.
    void InsertEntryOrDetails(int Nomer);
    void SwitchLanguage();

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
        // Preparations before an entry is shown (hide the word card, fold
        // the results panel and the help, hide the drill's pad).
        std::function<void()> BeforeInsert;
        // The user's name of a kanji whose nick ends in "@"; NewKanNames when unset.
        std::function<QString(int nomer)> UserName;
        // Compounds, kun references and comments of later parts of the entry.
        ComposeServices Compose;
    };
    Services services;

    // State read by the other panels.
    int containerTag() const { return m_containerTag; }
    int CurrentKanji = 0;
    int KAI = 0;                 // the kanji shown
    int UnfoldingLevel = 2;
    bool NotInTheDatabase = false;
    QList<int> KanjiRow{0};      // history of an extra entry
    int KanjiRowPointer = 0;
    bool SteppingThroughHistory = false;  // set by the main window while it steps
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
    const QImage& kunImage() const { return m_kunImage; }
    const QImage& meaningImage() const { return m_meaningImage; }
    const QList<EntryLine>& kunLines() const { return m_kunLines; }
    const QList<EntryLine>& meaningLines() const { return m_meaningLines; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row;
    bool loadRow(int nomer, Row& row);
    void showHeader(const Row& row, bool showOnyomiToo);
    void showNickLabels(int nomer);
    void writeOn(const QString& onyomi);
    void showChineseReading(const Row& row);
    void showNotEdited(const Row& row);
    void showPanels();
    void hideBody();
    void layoutBody();

    db::Connection* m_connection = nullptr;
    int m_containerTag = 0;

    QWidget* ContainerPanel = nullptr;
    QLabel* GradeImage = nullptr;
    QLabel* KanjiPanel = nullptr;
    QLabel* StrokesLabel = nullptr;
    QLabel* KokujiLabel = nullptr;
    QLabel* ChineseLabel = nullptr;
    QList<QLabel*> NickLabel;
    QList<QLabel*> OnLabel;
    QLabel* InCompoundsLabel = nullptr;
    QScrollArea* KPanelScrollBox = nullptr;
    QLabel* KPanel = nullptr;
    QScrollArea* MPanelScrollBox = nullptr;
    QLabel* MPanel = nullptr;
    QFrame* NotInDBRectangle = nullptr;
    QLabel* NotInDBLabel = nullptr;
    QLabel* DataTakenLabel = nullptr;
    QLabel* JIS0212Label = nullptr;
    QLabel* JIS0213Label = nullptr;
    QLabel* OnImage = nullptr;
    QFrame* RenamingPanel = nullptr;
    QLabel* RenamingLabel = nullptr;
    std::array<QLineEdit*, 3> RenamingEdit{};
    std::array<QString, 3> m_renamingInitial;
    QPushButton* RenamingButton = nullptr;
    QPushButton* RenamingCancelButton = nullptr;
    QString userName(int nomer) const;

    QImage m_kunImage;
    QImage m_meaningImage;
    QList<EntryLine> m_kunLines;
    QList<EntryLine> m_meaningLines;
    QStringList m_provisional;
    int m_onBottom = 0;
};
