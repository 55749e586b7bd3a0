/*
 * Runs one dialog in three roles: the splash screen, the box that asks the start's questions, and
 * the about box. SplashMode picks the role; ShowIt fills the labels accordingly, sizes the box and
 * centres it. The Show...Rectangle methods add a question panel below, made on first use by
 * makeQuestions, and fitToContents then finds a size that holds it. The answer buttons leave their
 * result in AboutFormState or ExitChosenInAbout before they close the box, and closeEvent reads
 * that state to decide whether the form may be deleted.
 */
#include "mainwindow/widgets/AboutForm.h"

#include "toolkit/FileDialogTexts.h"
#include "toolkit/widgets/MessageForm.h"

#include "platform/os/Shell.h"

#include "data/DataFolder.h"
#include "data/DataModule.h"
#include "settings/DisplayEnvironment.h"
#include "data/ProgramState.h"
#include "mainwindow/WebPages.h"
#include "toolkit/TextHelpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

// While true, clicks on the link labels do nothing and closing the form does not delete it. It
// must have its value before ShowIt, which picks titles, cursors and the platform line by it.
bool SplashMode = true;
// Chooses between the "corrupted" and the "not found" message in ShowDirectoryRectangle, which
// resets it after use.
bool DatabaseDamaged = false;
TAboutForm* AboutForm = nullptr;

// The link labels open their addresses through this function object, so the opener can be replaced
// without a change to the form.
std::function<bool(const QUrl&)> TAboutForm::OpenAddress = [](const QUrl& u) { return ShellOpen(u); };

// Returns an empty string when the user cancels, which BrowseButtonClick takes as no choice.
std::function<QString(const QString&, const QString&)> TAboutForm::ChooseFile =
    [](const QString& start, const QString& filter) {
        return QFileDialog::getOpenFileName(nullptr, filedialogs::For(filedialogs::Dialog::OpenDatabase).title, start, filter);
    };

namespace {
const char* kVersionDate = "9/10/21";
const char* kVersionDateRu = "2/11/21";
// The about texts follow the edition; this build has no Italian about texts.
const bool ItalianAboutTexts = false;

// Russian is tested first, so calls made only in the other edition's branches may pass an empty
// Russian text.
QString ed(const char* ru, const char* en, const char* it) {
    if (RussianEdition) return QString::fromUtf8(ru);
    return QString::fromUtf8(ItalianAboutTexts ? it : en);
}

// The parent owns the button; the returned pointer is only for later texts and connections.
QPushButton* addButton(QLayout* l, QWidget* parent, const QString& text) {
    auto* b = new QPushButton(text, parent);
    l->addWidget(b);
    return b;
}


// The program's picture: a kanji on a rounded square.
QPixmap programPicture() {
    QPixmap pm(64, 64);
    // A new pixmap has undefined contents; the transparent fill keeps the corners outside the
    // rounded square see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF8B1A1Au));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(42);
    p.setFont(f);
    p.setPen(Qt::white);
    // The rectangle is 62 high, not 64, so the character is centred at 31, one pixel above the
    // middle of the picture.
    p.drawText(QRect(0, 0, 64, 62), Qt::AlignCenter, QString(QChar(0x5B57)));  // 字
    return pm;
}

// Distance of the two bevels; the platform line stands 10 below the first.
constexpr int kBevelDistance = 36;
// Serves placeBand twice: as the drop below the first bevel and as the space between neighbouring
// platform labels.
constexpr int kPlatformGap = 10;

// Not put in any layout: placeBand sets its position and width.
QFrame* bevel(QWidget* parent) {
    auto* b = new QFrame(parent);
    b->setFrameShape(QFrame::HLine);
    b->setFrameShadow(QFrame::Sunken);
    return b;
}
}  // namespace

// Builds the widgets that all roles share, without their texts; ShowIt must run before the box
// makes sense to the user. The question panels are left to makeQuestions.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint) {
    auto* layout = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(programPicture());
    Image1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image1);
    // The order of this list is the order of the lines from top to bottom.
    for (QLabel** l : {&ZORVANELabel, &UpperLabel, &LowerLabel, &VersionLabel, &DatabaseLabel}) {
        *l = new QLabel(this);
        (*l)->setAlignment(Qt::AlignCenter);
        layout->addWidget(*l);
    }
    // Between the two bevels the other platforms: one label on the splash
    // screen, a caption and three labels in the about box. The band's
    // children are placed by placeBand.
    layout->addSpacing(RussianEdition ? 24 : 20);
    Band = new QWidget(this);
    Band->setObjectName(QStringLiteral("Band"));
    // The band's children have no layout that could give it a height, so it is fixed: the second
    // bevel starts at 36 and is 2 high, which makes 38.
    Band->setFixedHeight(kBevelDistance + 2);
    layout->addWidget(Band);
    layout->addSpacing(RussianEdition ? 20 : 13);
    Bevel1 = bevel(Band);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel2 = bevel(Band);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    AlsoAvailableLabel = new QLabel(Band);
    AlsoAvailableLabel->setObjectName(QStringLiteral("AlsoAvailableLabel"));
    PlatformRow = new QWidget(Band);
    // The four labels are children of PlatformRow, so showing or hiding that one widget switches
    // them together.
    for (QLabel** l : {&AlsoAvailableLabel2, &iPhoneLabel, &AndroidLabel, &PocketPCLabel}) *l = new QLabel(PlatformRow);
    AlsoAvailableLabel2->setObjectName(QStringLiteral("AlsoAvailableLabel2"));
    iPhoneLabel->setObjectName(QStringLiteral("iPhoneLabel"));
    AndroidLabel->setObjectName(QStringLiteral("AndroidLabel"));
    PocketPCLabel->setObjectName(QStringLiteral("PocketPCLabel"));
    // placeBand centres by the band's width and must run again whenever that changes.
    Band->installEventFilter(this);
    // Year and maker share a line, and each caption runs straight into its
    // value, every pair centred.
    const auto pairRow = [&](QLabel** first, QLabel** second, int gap) {
        auto* row = new QHBoxLayout;
        row->setSpacing(gap);
        row->addStretch();
        for (QLabel** l : {first, second}) {
            *l = new QLabel(this);
            row->addWidget(*l);
        }
        row->addStretch();
        layout->addLayout(row);
    };
    pairRow(&YearLabel, &AuthorLabel, 6);
    // No gap is needed here, since the caption texts set in ShowIt end in blanks of their own.
    pairRow(&UpdatesLabel, &WWWLabel, 0);
    pairRow(&SendToLabel, &EMailLabel, 0);
    QFont big = ZORVANELabel->font();
    big.setPixelSize(28);
    big.setBold(true);
    ZORVANELabel->setFont(big);

    // A QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
    for (QLabel* l : {WWWLabel, EMailLabel, iPhoneLabel, AndroidLabel, PocketPCLabel}) l->installEventFilter(this);
    setMinimumWidth(460);
}

// Returning true for a link label stops the release there, so it does not reach mouseReleaseEvent,
// which could close the box. The band's resize is passed on after the line has been placed.
bool TAboutForm::eventFilter(QObject* o, QEvent* e) {
    if (o == Band && e->type() == QEvent::Resize) placeBand();
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == WWWLabel || o == iPhoneLabel || o == AndroidLabel || o == PocketPCLabel) {
            WWWLabelClick(static_cast<QLabel*>(o));
            return true;
        }
        if (o == EMailLabel) {
            EMailLabelClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The target is the label's tool tip, which ShowIt fills: the site for WWWLabel, a page below it
// for a platform. A null label stands for WWWLabel.
void TAboutForm::WWWLabelClick(QLabel* label) {
    if (SplashMode) return;
    // A label without a page (no site given) names its platform and nothing more.
    const QUrl site((label ? label : WWWLabel)->toolTip());
    // An empty tool tip gives an invalid QUrl, and a text without a scheme is relative; neither is
    // opened.
    if (site.isValid() && !site.isRelative()) OpenAddress(site);
}

// The platform line 10 below the first bevel, centred; both bevels 20
// wider than the line and starting 10 left of it.
void TAboutForm::placeBand() {
    int lineWidth = 0;
    // isVisibleTo, not isVisible: ShowIt calls this before show(), when isVisible would still be
    // false for both variants.
    if (AlsoAvailableLabel->isVisibleTo(this)) {
        AlsoAvailableLabel->adjustSize();
        lineWidth = AlsoAvailableLabel->width();
        AlsoAvailableLabel->move((Band->width() - lineWidth) / 2, kPlatformGap);
    } else {
        int x = 0, h = 0;
        // Each label starts 10 after the end of the one before. Widths of 60, 20, 50 and 60 leave
        // x at 230.
        for (QLabel* l : {AlsoAvailableLabel2, iPhoneLabel, AndroidLabel, PocketPCLabel}) {
            l->adjustSize();
            l->move(x, 0);
            x += l->width() + kPlatformGap;
            h = std::max(h, l->height());
        }
        lineWidth = x - kPlatformGap;
        PlatformRow->setGeometry((Band->width() - lineWidth) / 2, kPlatformGap, lineWidth, h);
    }
    // With a band of 460 and a line of 220 the line starts at 120, so the bevels start at 110 and
    // are 240 wide.
    const int left = (Band->width() - lineWidth) / 2 - 10;
    Bevel1->setGeometry(left, 0, lineWidth + 20, 2);
    Bevel2->setGeometry(left, kBevelDistance, lineWidth + 20, 2);
}

// Unlike a click on the site or a platform, this one also closes the box.
void TAboutForm::EMailLabelClick() {
    if (SplashMode) return;
    // No address given: the shell gets an empty one, which opens nothing.
    OpenAddress(webpages::ProgramAddresses().address(webpages::Contact, RussianEdition));
    close();
}

// Reached by clicks that no link label has taken in eventFilter.
void TAboutForm::mouseReleaseEvent(QMouseEvent* e) {
    QDialog::mouseReleaseEvent(e);
    if (ClosesOnClickOrFocusLoss) close();
}

void TAboutForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The activation change comes both when the window gains and when it loses activity; only the
    // loss closes it, and only while it is shown.
    if (ClosesOnClickOrFocusLoss && e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        close();
}

// A question grows the box: without a new size the wrapped message keeps
// the splash's one-line height and loses its first and last lines. The
// whole height is given (adjustSize would stop at two thirds of a small
// screen); where that is more than the screen has, the box widens so that
// the message takes fewer lines.
void TAboutForm::fitToContents() {
    // Brings the layout up to date with the panels just shown or hidden, so that the size hints
    // below count them.
    layout()->activate();
    // The work area the start measured; the screen's own before that.
    QRect area(0, 0, 1100, 800);
    if (WorkAreaWidth > 0 && WorkAreaHeight > 0) area = QRect(WorkAreaLeft, WorkAreaTop, WorkAreaWidth, WorkAreaHeight);
    else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    // The window's frame (title bar and borders) needs room too.
    const QSize frame = frameGeometry().size() - geometry().size();
    const int roomW = area.width() - frame.width(), roomH = area.height() - frame.height();
    // Word-wrapped labels make the height depend on the width; the plain size hint serves a layout
    // without them.
    const auto heightAt = [this](int w) { return hasHeightForWidth() ? heightForWidth(w) : sizeHint().height(); };
    int w = std::max(minimumWidth(), sizeHint().width());
    int h = heightAt(w);
    // Widens in steps of 40 until the height fits or the next step would pass the room. With a
    // room of 1000 and a start at 460 it ends at 980 at the latest.
    while (h > roomH && w + 40 <= roomW) {
        w += 40;
        h = heightAt(w);
    }
    // The height never falls below what the contents need at the least, even if that is more than
    // the screen has.
    resize(w, std::max(h, minimumSizeHint().height()));
    // Half of the frame's size is taken off, not half of the contents, so the window is centred
    // with its title bar.
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

// The start's questions are seldom asked: their panels are made with the
// first of them, below everything else in the box.
void TAboutForm::makeQuestions() {
    // The three panels are made together, so this one pointer tells whether they all exist;
    // hideQuestions relies on the same rule.
    if (DirectoryRectangle) return;
    // The cast holds because the constructor installs a QVBoxLayout; another kind of layout there
    // would break it.
    auto* box = static_cast<QVBoxLayout*>(layout());
    DirectoryRectangle = new QFrame(this);
    DirectoryRectangle->setFrameShape(QFrame::StyledPanel);
    auto* dl = new QVBoxLayout(DirectoryRectangle);
    DirectoryMessageLabel = new QLabel(DirectoryRectangle);
    DirectoryMessageLabel->setWordWrap(true);
    dl->addWidget(DirectoryMessageLabel);
    DirectoryEdit = new QLineEdit(DirectoryRectangle);
    // For display only: OKButtonClick takes the folder from TheFolderName, not from this field.
    DirectoryEdit->setReadOnly(true);
    dl->addWidget(DirectoryEdit);
    DirectoryFoundLabel = new QLabel(DirectoryRectangle);
    DirectoryFoundLabel->hide();
    dl->addWidget(DirectoryFoundLabel);
    BrowseButton = addButton(dl, DirectoryRectangle, QStringLiteral("Browse"));
    OKButton = addButton(dl, DirectoryRectangle, QStringLiteral("OK"));
    // BrowseButtonClick enables it once a file with the expected name has been picked.
    OKButton->setEnabled(false);
    ExitButton = addButton(dl, DirectoryRectangle, QStringLiteral("Exit"));
    box->addWidget(DirectoryRectangle);

    TabletPCQuestionRectangle = new QFrame(this);
    auto* tl = new QVBoxLayout(TabletPCQuestionRectangle);
    TabletPCQuestionLabel = new QLabel(TabletPCQuestionRectangle);
    TabletPCQuestionLabel->setWordWrap(true);
    tl->addWidget(TabletPCQuestionLabel);
    IsTabletPCButton = addButton(tl, TabletPCQuestionRectangle, QStringLiteral("Yes, this device IS a tablet"));
    IsNotTabletPCButton = addButton(tl, TabletPCQuestionRectangle, QStringLiteral("No, this device is a usual computer"));
    box->addWidget(TabletPCQuestionRectangle);

    NewScreenParametersRectangle = new QFrame(this);
    auto* sl = new QVBoxLayout(NewScreenParametersRectangle);
    NewScreenParametersLabel = new QLabel(NewScreenParametersRectangle);
    sl->addWidget(NewScreenParametersLabel);
    NewScreenParametersYesButton = addButton(sl, NewScreenParametersRectangle, QStringLiteral("Switch to the default settings"));
    NewScreenParametersNoButton = addButton(sl, NewScreenParametersRectangle, QStringLiteral("Use the settings from the last session"));
    box->addWidget(NewScreenParametersRectangle);
    // All three start hidden, so that a Show...Rectangle method brings up just its own.
    hideQuestions();

    connect(BrowseButton, &QPushButton::clicked, this, &TAboutForm::BrowseButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &TAboutForm::OKButtonClick);
    connect(ExitButton, &QPushButton::clicked, this, &TAboutForm::ExitButtonClick);
    // Both yes/no questions share one handler: 1 stands for the tablet or the default settings, 2
    // for the usual computer or the last session's settings.
    connect(IsTabletPCButton, &QPushButton::clicked, this, [this] { IsTabletPCButtonClick(1); });
    connect(IsNotTabletPCButton, &QPushButton::clicked, this, [this] { IsTabletPCButtonClick(2); });
    connect(NewScreenParametersYesButton, &QPushButton::clicked, this, [this] { IsTabletPCButtonClick(1); });
    connect(NewScreenParametersNoButton, &QPushButton::clicked, this, [this] { IsTabletPCButtonClick(2); });
}

// Does nothing before makeQuestions has run, when there is no panel to hide.
void TAboutForm::hideQuestions() {
    if (!DirectoryRectangle) return;
    DirectoryRectangle->hide();
    TabletPCQuestionRectangle->hide();
    NewScreenParametersRectangle->hide();
}

// Drops a single leading zero: "09/10/21" becomes "9/10/21", while a lone "0" becomes empty. Other
// texts, the empty one included, come back unchanged.
QString TAboutForm::NoFirstZero(const QString& s) {
    if (s.size() > 1 && s[0] == QLatin1Char('0')) return s.mid(1);
    if (s == QLatin1String("0")) return QString();
    return s;
}

// Sets texts, tool tips and visibility first, then the size, then the place, since each step
// depends on the one before. SplashMode, RussianEdition and the program's addresses must be set by
// then.
void TAboutForm::ShowIt() {
    // 0 means that no question has been put or answered; closeEvent tests for it.
    AboutFormState = 0;
    if (RussianEdition) {
        ZORVANELabel->setText(QStringLiteral("ВЕЛМОРА"));
        UpperLabel->setText(QStringLiteral("Японско-русский компьютерный"));
        LowerLabel->setText(QStringLiteral("словарь иероглифов"));
        VersionLabel->setText(QStringLiteral("Версия 8.4.1, выпуск ") +
                              NoFirstZero(NormalizeDateText(QString::fromLatin1(kVersionDateRu))));
        UpdatesLabel->setText(QStringLiteral("Вебсайт:  "));
        // languageToString gives the English name of the language, which is why the title test
        // below looks for "Russian". A Russian edition on a system in another language shows the
        // English loading title.
        QString locale = QLocale::languageToString(QLocale::system().language());
        LocaleLanguageName = locale.isEmpty() ? QStringLiteral("English") : locale;
        if (!SplashMode) setWindowTitle(QStringLiteral("  О программе"));
        else if (LocaleLanguageName.startsWith(QLatin1String("Russian")))
            setWindowTitle(QStringLiteral("  Запуск программы..."));
        else setWindowTitle(QStringLiteral("  The program is loading..."));
    } else {
        ZORVANELabel->setText(QStringLiteral("Zorvane"));
        UpperLabel->setText(ed("", "Japanese-English", "Giapponese-italiano"));
        LowerLabel->setText(ed("", "Kanji Dictionary Software", "software dizionario kanji"));
        VersionLabel->setText(ed("", "Version 8.4 released ", "Versione 8.4, rilasciata ") +
                              NoFirstZero(QString::fromLatin1(kVersionDate)));
        UpdatesLabel->setText(ed("", "Official website:  ", "Sito web ufficiale:  "));
        setWindowTitle(SplashMode ? ed("", "  The program is loading...", "  Il programma si sta caricando...")
                                  : ed("", "  About", "  A proposito di Zorvane"));
    }
    // Neutral project texts: the maker and the address are ours to choose.
    YearLabel->setText(QStringLiteral("2026"));
    AuthorLabel->setText(RussianEdition ? QStringLiteral("Разработчики Велморы") : QStringLiteral("The Zorvane developers"));
    // The site and e-mail lines always stand in the box; an address nobody
    // gave shows as a dash and opens nothing.
    const QString none = QStringLiteral("—");
    const QUrl site = webpages::ProgramAddresses().address(webpages::Website, RussianEdition);
    WWWLabel->setText(site.isValid() ? site.toString() : none);
    // This is the address WWWLabelClick opens, and it is empty without a site, while the visible
    // text then shows the dash.
    WWWLabel->setToolTip(site.toString());
    const QUrl mail = webpages::ProgramAddresses().address(webpages::Contact, RussianEdition);
    SendToLabel->setText(RussianEdition ? QStringLiteral("Электронный адрес:  ")
                                        : ed("", "Send comments to  ", "Invia commenti a  "));
    // The address is kept as a mailto: QUrl; its path is the bare address without the scheme.
    EMailLabel->setText(mail.isValid() ? mail.path() : none);
    // The other platforms: named always; their pages lie under the
    // edition's site, so without a site the labels are plain text.
    AlsoAvailableLabel->setText(RussianEdition ? QStringLiteral("Также для iOS, Android, WinPhone, bada")
                                               : ed("", "Also for iOS, Android, WinPhone, bada",
                                                    "Anche per iOS, Android, WinPhone, bada"));
    AlsoAvailableLabel2->setText(RussianEdition ? QStringLiteral("Также для") : ed("", "Also for", "Anche per"));
    iPhoneLabel->setText(QStringLiteral("iOS"));
    AndroidLabel->setText(QStringLiteral("Android"));
    PocketPCLabel->setText(QStringLiteral("WinPhone"));
    // Slashes at the end are cut off, as the page names below begin with one; otherwise the joined
    // address would hold "//".
    QString siteText = site.toString();
    while (siteText.endsWith(QLatin1Char('/'))) siteText.chop(1);
    const bool platformPages = site.isValid() && !SplashMode;
    const struct { QLabel* label; const char* page; } platforms[] = {
        {iPhoneLabel, "/iphone"}, {AndroidLabel, "/android"}, {PocketPCLabel, "/wp"}};
    for (const auto& p : platforms) {
        // An empty tool tip makes the label dead for WWWLabelClick, so this line also decides
        // whether a click opens anything.
        p.label->setToolTip(platformPages ? siteText + QLatin1String(p.page) : QString());
        p.label->setCursor(platformPages ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // Exactly one of the two variants is shown. placeBand reads this choice, so both lines must
    // come before it.
    AlsoAvailableLabel->setVisible(SplashMode);
    PlatformRow->setVisible(!SplashMode);
    // Links act only in the about box, not on the splash screen.
    const Qt::CursorShape pointer = SplashMode ? Qt::ArrowCursor : Qt::PointingHandCursor;
    for (QLabel* l : {WWWLabel, EMailLabel}) l->setCursor(pointer);
    // Must stand before the test of LastEditDate below, which decides whether the date line is
    // shown.
    if (!SplashMode && TangoProbeOK && RetrieveOldDates) RetrieveOldDates();
    // The date keeps its line while hidden: the start shows it later, and
    // the splash must not grow away from where it was centred.
    QSizePolicy datePolicy = DatabaseLabel->sizePolicy();
    datePolicy.setRetainSizeWhenHidden(true);
    DatabaseLabel->setSizePolicy(datePolicy);
    // An empty label could be lower than a line of text; the minimum reserves the full line from
    // the start.
    DatabaseLabel->setMinimumHeight(DatabaseLabel->fontMetrics().height());
    if (!SplashMode && !LastEditDate.isEmpty()) ShowLastEditDate();
    else DatabaseLabel->hide();
    adjustSize();
    // Called directly as well as from the resize event: the visible variant may change while the
    // band keeps its size, and then no such event comes.
    placeBand();
    // Centred with its frame (title bar and borders), as a message of the
    // start is centred over it.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // Asking for the id creates the native window, so that windowHandle() exists and its frame
        // margins can be read before show().
        winId();
        const QSize outer = windowHandle() ? size().grownBy(windowHandle()->frameMargins()) : size();
        // On an area 1920 wide an outer width of 470 gives 725 from its left edge; halves are
        // rounded away from zero, so 471 gives 725 too.
        move(area.left() + int(std::lround((area.width() - outer.width()) / 2.0)),
             area.top() + int(std::lround((area.height() - outer.height()) / 2.0)));
    }
    show();
    // Messages of the start stand over the splash screen.
    if (SplashMode) SetStartScreen(this);
    // Lets the window be drawn now, before the caller goes on with work that may not return to the
    // event loop for a while.
    QCoreApplication::processEvents();
}

// Also usable after ShowIt has hidden the label: its line was kept free, so the box does not
// change its height.
void TAboutForm::ShowLastEditDate() {
    if (RussianEdition)
        DatabaseLabel->setText(QStringLiteral("База данных в редакции от ") + NoFirstZero(NormalizeDateText(LastEditDate)));
    else
        DatabaseLabel->setText(ed("", "Database edited  ", "Database modificato il  ") + NoFirstZero(LastEditDate));
    DatabaseLabel->show();
    // Draws the date at once, without waiting for the caller to return to the event loop.
    QCoreApplication::processEvents();
}

// Asks for the folder of the database file. The answer comes later through the Browse, OK and Exit
// buttons; this method returns as soon as the panel is shown.
void TAboutForm::ShowDirectoryRectangle() {
    makeQuestions();
    DirectoryEdit->setText(AppDataDirectory);
    if (DatabaseDamaged) {
        DirectoryMessageLabel->setText(ed(
            "Файл базы данных velmora.db поврежден. Введите здесь адрес исправного файла либо выйдите из программы и переустановите ее.",
            "The database file zorvane.db is corrupted. Please specify the folder with a good file or exit the program and reinstall it.",
            "Il database di zorvane.db è danneggiato. Si prega di specificare la cartella con il file corretto o disinstallare il programma e reinstallarlo."));
    } else {
        DirectoryMessageLabel->setText(ed(
            "ВЕЛМОРА не нашел файла базы данных velmora.db, который был создан в ходе установки. Введите здесь адрес файла либо выйдите из программы и переустановите ее.",
            "Zorvane couldn't find the folder with the database file zorvane.db which was created during the installation. Please specify the folder or exit the program and reinstall it.",
            "Zorvane non è riuscito a trovare la cartella con il file di database zorvane.db creato durante l'installazione. Si prega di specificare la cartella con il file corretto o disinstallare il programma e reinstallarlo."));
    }
    BrowseButton->setText(ed("Обзор", "Browse", "Naviga"));
    ExitButton->setText(ed("Выйти", "Exit", "Esci"));
    OKButton->setText(QStringLiteral("OK"));
    // The panel may be shown again, so the button and the result line are put back to their state
    // before a choice.
    OKButton->setEnabled(false);
    DirectoryFoundLabel->hide();
    hideQuestions();
    // Shown after hideQuestions, which hides this panel too, and before fitToContents, which must
    // count its height.
    DirectoryRectangle->show();
    fitToContents();
    // The next call reports a file not found unless the flag has been set again.
    DatabaseDamaged = false;
}

void TAboutForm::BrowseButtonClick() {
    // Each edition has its own database file, so the other edition's file does not count as found.
    const QString expected = RussianEdition ? QStringLiteral("velmora.db") : QStringLiteral("zorvane.db");
    const QString file = ChooseFile(AppDataDirectory, filedialogs::For(filedialogs::Dialog::OpenDatabase).filter);
    // A cancelled dialog leaves the panel and the earlier choice as they were.
    if (file.isEmpty()) return;
    const QFileInfo fi(file);
    TheFolderName = fi.absolutePath();
    if (fi.fileName() == expected) {
        DirectoryFoundLabel->setText(ed("Файл найден!", "File found!", "File trovato!"));
        DirectoryFoundLabel->setStyleSheet(QStringLiteral("color: #008000"));
        OKButton->setEnabled(true);
    } else {
        DirectoryFoundLabel->setText(ed("Файл не найден!", "File not found!", "File non trovato!"));
        DirectoryFoundLabel->setStyleSheet(QStringLiteral("color: #FF0000"));
    }
    DirectoryFoundLabel->show();
    // The new line takes its room from the message unless the box grows.
    fitToContents();
}

void TAboutForm::OKButtonClick() {
    // Set before the address is written, so a failed write does not take the folder from this
    // session; the message speaks of the next start only.
    DataDirectory = TheFolderName;
    DirectoryRectangle->hide();
    if (!WriteCustomFolderAddress(TheFolderName))
        ShowAppMessage(0, 0,
                       QStringLiteral("Не удалось записать адрес папки в файл %1; при следующем запуске программа "
                                      "снова спросит о папке.").arg(CustomFolderFile()),
                       QStringLiteral("The folder's address could not be written to %1; the program will ask for "
                                      "the folder again at the next start.").arg(CustomFolderFile()),
                       QStringLiteral("Impossibile scrivere l'indirizzo della cartella in %1; al prossimo avvio il "
                                      "programma chiederà di nuovo la cartella.").arg(CustomFolderFile()));
    // 3 marks a chosen folder, apart from the 1 and 2 of the other questions. It is set before
    // close(), because closeEvent reads it.
    AboutFormState = 3;
    close();
}

void TAboutForm::ExitButtonClick() {
    // Only a flag: AboutFormState stays as it is, and ending the program is left to the code that
    // reads the flag.
    ExitChosenInAbout = true;
    close();
}

void TAboutForm::ShowTabletPCQuestionRectangle() {
    makeQuestions();
    // Set in advance to the "usual computer" answer, so closing the box without pressing a button
    // counts as No.
    AboutFormState = 2;
    TabletPCQuestionLabel->setText(ed(
        "ВЕЛМОРА запущен на устройстве, напоминающем планшетный компьютер, с сенсорным экраном и без мышки. Пожалуйста, подтвердите это.",
        "You run Zorvane on a device which looks like a tablet computer, with a touch screen and without a mouse. Please confirm it.",
        "Usi Zorvane su un dispositivo come un tablet, con uno schermo touch-screen e senza mouse. Per favore confermalo."));
    IsTabletPCButton->setText(ed("Да, это планшет", "Yes, this device IS a tablet", "Si, questo dispositivo è un tablet"));
    IsNotTabletPCButton->setText(ed("Нет, это обычный компьютер", "No, this device is a usual computer",
                                    "No, questo dispositivo è un normale computer"));
    hideQuestions();
    TabletPCQuestionRectangle->show();
    fitToContents();
}

void TAboutForm::ShowNewScreenParametersRectangle() {
    makeQuestions();
    // This label has no word wrap, so the line breaks in the texts shape the message.
    NewScreenParametersLabel->setText(
        ed("Параметры экрана изменились.\nВаши настройки могут нарушить работу программы.",
           "The screen parameters have changed.\nYour saved settings can cause a failure.",
           "I parametri dello schermo sono cambiati.\nLe impostazioni salvate possono causare un errore."));
    NewScreenParametersYesButton->setText(ed("Принять настройки по умолчанию", "Switch to the default settings",
                                             "Passa alle impostazioni predefinite"));
    NewScreenParametersNoButton->setText(ed("Использовать настройки последнего сеанса",
                                            "Use the settings from the last session",
                                            "Usa le impostazioni dell'ultima sessione"));
    hideQuestions();
    NewScreenParametersRectangle->show();
    fitToContents();
}

void TAboutForm::IsTabletPCButtonClick(int tag) {
    AboutFormState = tag;
    // Either question may have been the one asked; hiding both spares the handler from having to
    // know which.
    TabletPCQuestionRectangle->hide();
    NewScreenParametersRectangle->hide();
    close();
}

void TAboutForm::closeEvent(QCloseEvent* e) {
    // Only the plain splash or about box goes away; a question's form is shown again.
    if (AboutFormState == 0 && SplashMode == false) setAttribute(Qt::WA_DeleteOnClose);
    // Qt looks at WA_DeleteOnClose after this handler returns, so setting the attribute just above
    // still works for the same close. The deletion itself comes later, through the event loop.
    QDialog::closeEvent(e);
}
