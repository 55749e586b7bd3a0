#pragma once
// The about box, which is also the splash screen and carries the start-up
// questions: the data folder, the tablet question and the changed screen.

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QUrl>

#include <functional>

extern bool SplashMode;
extern bool DatabaseDamaged;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    void ShowIt();
    void ShowLastEditDate();
    void ShowDirectoryRectangle();
    void ShowTabletPCQuestionRectangle();
    void ShowNewScreenParametersRectangle();

    void BrowseButtonClick();
    void OKButtonClick();
    void ExitButtonClick();
    void IsTabletPCButtonClick(int tag);

    static QString NoFirstZero(const QString& s);

    // Test seam and platform stand-in: picks the database file for Browse.
    static std::function<QString(const QString& startFolder, const QString& filter)> ChooseFile;
    // Opens the site or the mail program (the shell's open by default).
    static std::function<bool(const QUrl&)> OpenAddress;

    // Set by the help panel, which opens the box as the about box: reads the
    // database's dates before the box shows them.
    std::function<void()> RetrieveOldDates;
    // The about box from the help panel closes on a click or when it loses the focus.
    bool ClosesOnClickOrFocusLoss = false;

    void WWWLabelClick(QLabel* label = nullptr);  // the site or a platform label
    void EMailLabelClick();

    QLabel* Image1;  // the program's picture
    QLabel* ZORVANELabel;
    QLabel* UpperLabel;
    QLabel* LowerLabel;
    QLabel* VersionLabel;
    QLabel* DatabaseLabel;
    QLabel* YearLabel;
    QLabel* AuthorLabel;
    QLabel* UpdatesLabel;
    QLabel* WWWLabel;
    QLabel* SendToLabel;
    QLabel* EMailLabel;
    // Two bevels with the other platforms between them: one label on the
    // splash screen, a caption and three labels in the about box, which
    // open their pages under the site when one is given.
    QWidget* Band;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QLabel* AlsoAvailableLabel;
    QWidget* PlatformRow;
    QLabel* AlsoAvailableLabel2;
    QLabel* iPhoneLabel;
    QLabel* AndroidLabel;
    QLabel* PocketPCLabel;

    // The start's questions: made with the first question asked, null until then.
    QFrame* DirectoryRectangle = nullptr;
    QLabel* DirectoryMessageLabel = nullptr;
    QLineEdit* DirectoryEdit = nullptr;
    QPushButton* BrowseButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* ExitButton = nullptr;
    QLabel* DirectoryFoundLabel = nullptr;

    QFrame* TabletPCQuestionRectangle = nullptr;
    QLabel* TabletPCQuestionLabel = nullptr;
    QPushButton* IsTabletPCButton = nullptr;
    QPushButton* IsNotTabletPCButton = nullptr;

    QFrame* NewScreenParametersRectangle = nullptr;
    QLabel* NewScreenParametersLabel = nullptr;
    QPushButton* NewScreenParametersYesButton = nullptr;
    QPushButton* NewScreenParametersNoButton = nullptr;

    QString TheFolderName;

protected:
    void closeEvent(QCloseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void makeQuestions();
    void hideQuestions();
    void fitToContents();
    void placeBand();
};

extern TAboutForm* AboutForm;
