#pragma once
// The help frame of the left panel: local HTML pages in a text browser.
// Narrow, it shows one document (welcome page, quick help ...); wide, the
// detailed help with its contents tree beside the browser. Every help
// button of the program opens a chapter of the detailed help by page and
// anchor (ShowChapter).

#include <QFrame>
#include <QUrl>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class THelpForm : public QFrame {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent = nullptr);

    // Captions in the interface language, the help folder, the combo box and the tree.
    void FormCreate(int interfaceLanguage, bool russianEdition, bool italianDatabase);
    void Nav(const QString& page);
    void ShowChapter(const QString& chapterName);
    void ShowItBig();
    void ShowIt(int documentIndex);
    void FoldDown();
    void ArrangeHelpFrame(int theWidth);
    void SetSizes();

    QString HelpDirectory;
    QString HelpPageName;
    QString TheCaption;
    bool ComboBoxChangedManually = true;
    bool IsFolded = false;
    // The left frame hidden when the help opened: 1 words, 2 unfolded list,
    // 3 radical information, 4 options, 0 none (Esc brings it back).
    int TabClosedBeforeHelp = 0;
    int Tag = 0;  // 100 the detailed help, else the special document shown
    bool wide() const;

    // The main window's side: before a chapter (close the left extra entry,
    // fold the panels), the room of each shape, the About form, the web
    // pages menu at a screen point, the "open at every start" box, and the
    // page read (the right panel may follow it).
    std::function<void()> BeforeChapter;
    std::function<void(bool wide)> ArrangeInWindow;
    std::function<void()> ShowAbout;
    std::function<void()> HideKanjiHint;
    std::function<void(QPoint globalPos)> PopupWebResources;
    std::function<void(bool on)> WelcomeChanged;
    std::function<void(const QString& page)> PageLoaded;

    QTextBrowser* TheBrowser;
    QTreeWidget* TheContents = nullptr;  // made when the wide shape first shows
    QCheckBox* WelcomeCheckBox;
    QComboBox* HelpComboBox;
    QToolButton* GoBackButton;
    QToolButton* GoForwardButton;
    QPushButton* AboutButton;
    QPushButton* WWWButton;
    QToolButton* FoldDownButton;
    QToolButton* UnfoldButton;
    QCheckBox* ItalianHelpCheckBox;

    QTreeWidgetItem* contentsItem(int number) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void fitWelcomeCaption();

private:
    void makeContents();
    void fillContents();
    void selectComboTag(int tag);
    int contentsWidth(int frameWidth) const;
    void TheBrowserDidFinishLoad();
    void HelpComboBoxChange(int index);
    void linkClicked(const QUrl& url);
    int m_language = 1;
    bool m_russianEdition = false;
    QUrl m_handledSource;
    bool m_fitCaptionWhenShown = false;
};
