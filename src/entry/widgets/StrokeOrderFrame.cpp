/*
 * Shows the animated stroke-order picture of one kanji, taken from a cache folder or a web source,
 * and can fetch a whole archive of such pictures into that cache. ShowSOD is the way in: it draws
 * the kanji panel, may start installing a local archive, and otherwise lets StartDrawingSOD choose
 * a source and hand the GIF bytes to playGif. An archive goes from its description to
 * DownloadArchiveFiles and then downloadFinished, which calls ShowSOD again. While m_installing is
 * set or the progress bar is visible ShowSOD draws nothing, so both are cleared before that call.
 * Positions are computed in placeControls, which reads which controls are hidden and therefore has
 * to run after they change.
 */
#include "entry/widgets/StrokeOrderFrame.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "toolkit/Syllables.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/GradePicture.h"
#include "search/HighlightLayer.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "settings/FontsAndColours.h"
#include "entry/StrokeOrderDownload.h"
#include "entry/StrokeOrderLayout.h"
#include "platform/net/HttpClient.h"
#include "toolkit/widgets/MessageForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

using namespace entry;

namespace {

// The Russian text ends in "!" when the server did not answer, in "." when
// its answer could not be read.
QString archiveWrongText(bool requestFailed) {
    return Tr3(requestFailed ? QStringLiteral("Что-то не так с архивом!") : QStringLiteral("Что-то не так с архивом."),
               QStringLiteral("Something is wrong with the archive."),
               QStringLiteral("C'è qualcosa che non va nell'archivio."));
}

}  // namespace

// The client comes before the download object, which is built on a reference to it. The callbacks
// touch widgets that exist only after buildUi, so nothing may be fetched before the constructor
// ends. SwitchLanguage comes last because it writes into those widgets.
TTheSODFrame::TTheSODFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("TheSODFrame"));
    m_client = new net::HttpClient(this);
    m_download = new StrokeOrderDownload(*m_client, this);
    m_download->Progress = [this](int done, int count) {
        m_progress->setMaximum(count);
        m_progress->setValue(done);
    };
    m_download->Finished = [this](const StrokeOrderDownload::Result& r) {
        downloadFinished(r.filesWritten, r.failedParts);
    };
    m_downloadTimer = new QTimer(this);
    m_downloadTimer->setSingleShot(true);
    // One shot, 200 ms after the user agreed to the download. ArchiveButtonClick checks this timer
    // too, because during the wait the progress bar is not up yet.
    m_downloadTimer->setInterval(200);
    connect(m_downloadTimer, &QTimer::timeout, this, [this] { DownloadArchiveFiles(); });
    buildUi();
    SwitchLanguage();
}

// The client and the download are children of the frame, so Qt deletes them only in the base class
// destructors, when this class's own members are already gone. Their callbacks capture this, which
// is why both are cancelled here first.
TTheSODFrame::~TTheSODFrame() {
    m_download->cancel();
    m_client->cancelAll();
}

// Creates each widget once, mostly without text, which SwitchLanguage supplies. Initial values are
// set before the signals are connected at the end, so building the frame neither reports a
// settings change nor starts a drawing.
void TTheSODFrame::buildUi() {
    // Controls stand where placeControls puts them; only the bottom boxes keep a layout.
    m_gradeImage = new QLabel(this);
    m_gradeImage->setObjectName(QStringLiteral("GradeImage"));
    m_kanjiLabel = new QLabel(this);
    m_kanjiLabel->setObjectName(QStringLiteral("KanjiPanel"));
    // The selector names the panel itself: a plain border rule would be inherited by the labels
    // inside it and draw a frame around them too.
    m_kanjiLabel->setStyleSheet(QStringLiteral("QLabel#KanjiPanel { border: 1px solid #606060; }"));
    m_kanjiLabel->setCursor(Qt::PointingHandCursor);
    m_kanjiLabel->installEventFilter(this);
    m_kanjiLabel->setGeometry(9, 20, 60, 60);  // where the entry has it, until a kanji is shown
    m_kanjiImage = new QLabel(m_kanjiLabel);
    m_kanjiImage->setObjectName(QStringLiteral("KanjiImage"));
    // The picture covers the inside of the panel. Letting the mouse through makes clicks arrive at
    // the panel, where the event filter is installed.
    m_kanjiImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_redFrame = entryarea::makeRedFrame(m_kanjiLabel);
    m_strokesLabel = new QLabel(this);
    m_strokesLabel->setObjectName(QStringLiteral("StrokesLabel"));
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("NickLabel%1").arg(i));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setMargin(2);
        l->hide();
        m_nickLabels << l;
    }
    m_speedLabel = new QLabel(this);
    m_speedLabel->setObjectName(QStringLiteral("SpeedLabel"));
    m_speedLabel->setAlignment(Qt::AlignCenter);
    m_speedBar = new QSlider(Qt::Horizontal, this);
    m_speedBar->setObjectName(QStringLiteral("SpeedTrackBar"));
    m_speedBar->setRange(0, 10);
    m_speedBar->setValue(5);
    m_speedBar->resize(140, m_speedBar->sizeHint().height());
    m_inCycle = new QCheckBox(this);
    m_inCycle->setObjectName(QStringLiteral("InCycleCheckBox"));
    m_inCycle->setChecked(true);

    m_gifPanel = new QFrame(this);
    m_gifPanel->setObjectName(QStringLiteral("KanjiGifPanel"));
    // A plain child frame does not fill its own background, so the white Window colour set below
    // shows only with this switched on.
    m_gifPanel->setAutoFillBackground(true);
    QPalette white = m_gifPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_gifPanel->setPalette(white);
    m_headerLabel = new QLabel(m_gifPanel);
    m_headerLabel->setObjectName(QStringLiteral("HeaderLabel"));
    m_headerLabel->setAlignment(Qt::AlignCenter);
    m_gifLabel = new QLabel(m_gifPanel);
    m_gifLabel->setObjectName(QStringLiteral("KanjiGif"));
    m_gifLabel->setAlignment(Qt::AlignCenter);

    m_sorryLabel = new QLabel(this);
    m_sorryLabel->setObjectName(QStringLiteral("SorryLabel"));
    m_sorryLabel->setAlignment(Qt::AlignCenter);
    m_sorryLabel->hide();
    m_takeOnlineButton = new QPushButton(this);
    m_takeOnlineButton->setObjectName(QStringLiteral("TakeFileOnlineButton"));
    m_takeOnlineButton->hide();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->hide();
    m_downloadingLabel = new QLabel(this);
    m_downloadingLabel->setObjectName(QStringLiteral("DownloadingLabel"));
    m_downloadingLabel->setAlignment(Qt::AlignCenter);
    m_downloadingLabel->hide();
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->hide();

    m_settingsLayout = new QWidget(this);
    m_settingsLayout->setObjectName(QStringLiteral("SettingsLayout"));
    m_modeBox = new QGroupBox(m_settingsLayout);
    m_modeBox->setObjectName(QStringLiteral("ModeGroupBox"));
    m_onlineButton = new QRadioButton(m_modeBox);
    m_onlineButton->setObjectName(QStringLiteral("OnlineButton"));
    m_offlineButton = new QRadioButton(m_modeBox);
    m_offlineButton->setObjectName(QStringLiteral("OfflineButton"));
    m_onlineButton->setChecked(true);
    m_offlineButton->setEnabled(false);  // until a whole cache is found
    m_sourceBox = new QGroupBox(m_settingsLayout);
    m_sourceBox->setObjectName(QStringLiteral("SourceGroupBox"));
    auto* sourceLayout = new QVBoxLayout(m_sourceBox);
    // Indexed by the Source constant, as m_sourceButtons is, while the list in the loop gives the
    // order on screen. A new source needs its place in both.
    const char* names[] = {"ButtonZizazur", "ButtonWWWJDIC", "ButtonKakijun", "ButtonKanjiVG"};
    for (int s : {SourceKanjiVG, SourceInstitute, SourceWwwjdic, SourceKakijun}) {
        auto* b = new QRadioButton(m_sourceBox);
        b->setObjectName(QLatin1String(names[s]));
        m_sourceButtons[size_t(s)] = b;
        sourceLayout->addWidget(b);
        // Uses clicked and not toggled: StartDrawingSOD checks a button itself to show which
        // source it chose, and setChecked does not emit clicked, so the user's preference stays as
        // it was.
        connect(b, &QRadioButton::clicked, this, [this, s] { sourceClicked(s); });
    }
    m_archiveButton = new QPushButton(m_settingsLayout);
    m_archiveButton->setObjectName(QStringLiteral("ArchiveButton"));
    m_settingsRow = new QHBoxLayout(m_settingsLayout);
    m_settingsRow->setContentsMargins(0, 0, 0, 0);
    m_settingsRow->addWidget(m_modeBox, 0, Qt::AlignTop);
    m_settingsRow->addWidget(m_sourceBox, 0, Qt::AlignTop);
    m_settingsRow->addWidget(m_archiveButton, 0, Qt::AlignBottom);
    m_settingsRow->addStretch(1);
    // The same command under "Find the file online" while a file is missing.
    m_archiveAgainButton = new QPushButton(this);
    m_archiveAgainButton->setObjectName(QStringLiteral("ArchiveAgainButton"));
    m_archiveAgainButton->hide();

    const auto changed = [this] {
        if (SettingsChanged) SettingsChanged();
    };
    connect(m_speedBar, &QSlider::valueChanged, this, [this] { setUpSpeed(); });
    connect(m_speedBar, &QSlider::valueChanged, this, changed);
    connect(m_inCycle, &QCheckBox::toggled, this, changed);
    // The two mode buttons share a parent and exclude each other, so each change of mode toggles
    // Offline as well and one connection reports both directions.
    connect(m_offlineButton, &QRadioButton::toggled, this, changed);
    // Ticking the box revives a picture that has already come to rest: a stopped movie is started,
    // a paused one goes on. Unticking needs nothing here, since the frame handler in playGif looks
    // at the box at the end of the round.
    connect(m_inCycle, &QCheckBox::toggled, this, [this] {
        if (!m_movie || !m_inCycle->isChecked()) return;
        if (m_movie->state() == QMovie::NotRunning) m_movie->start();
        else if (m_movie->state() == QMovie::Paused) m_movie->setPaused(false);
    });
    // Fires when Online is switched off as well as on, so the kanji is redrawn for either mode.
    // The guards keep out changes made before a kanji is shown, during a drawing or during a
    // download.
    connect(m_onlineButton, &QRadioButton::toggled, this, [this](bool) {
        if (m_code > 0 && !m_isBeingDrawn && !DownloadRunning()) StartDrawingSOD(m_code);
    });
    connect(m_archiveButton, &QPushButton::clicked, this, [this] { ArchiveButtonClick(); });
    connect(m_archiveAgainButton, &QPushButton::clicked, this, [this] { ArchiveButtonClick(); });
    connect(m_takeOnlineButton, &QPushButton::clicked, this, [this] { TakeFileOnlineButtonClick(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        m_downloadingLabel->hide();
        m_okButton->hide();
        if (m_code > 0) ShowSOD(m_code);
    });
}

// Sets the fixed texts only and can be called again at will. It moves nothing although the new
// texts may be wider: ShowSOD follows it with showKanji, which ends in placeControls.
void TTheSODFrame::SwitchLanguage() {
    m_speedLabel->setText(Tr3(QStringLiteral("Скорость"), QStringLiteral("Speed"), QStringLiteral("Velocità")));
    m_inCycle->setText(Tr3(QStringLiteral("В цикле"), QStringLiteral("In cycle"), QStringLiteral("Ciclicamente")));
    m_headerLabel->setText(Tr3(QStringLiteral("Порядок начертания штрихов"), QStringLiteral("Stroke-order diagram"),
                               QStringLiteral("Diagramma dell'ordine dei tratti")));
    m_modeBox->setTitle(Tr3(QStringLiteral("Режим"), QStringLiteral("Mode"), QStringLiteral("Modalità")));
    m_onlineButton->setText(Tr3(QStringLiteral("Онлайн"), QStringLiteral("Online"), QStringLiteral("In linea")));
    m_offlineButton->setText(Tr3(QStringLiteral("Офлайн"), QStringLiteral("Offline"), QStringLiteral("Non in linea")));
    m_sourceBox->setTitle(Tr3(QStringLiteral("Источник"), QStringLiteral("Source"), QStringLiteral("Fonte")));
    m_sourceButtons[SourceKanjiVG]->setText(QStringLiteral("KanjiVG"));
    m_sourceButtons[SourceInstitute]->setText(Tr3(QStringLiteral("Институт"), QStringLiteral("Institute"),
                                                  QStringLiteral("Istituto")));
    m_sourceButtons[SourceWwwjdic]->setText(QStringLiteral("WWWJDIC"));
    m_sourceButtons[SourceKakijun]->setText(QStringLiteral("Kakijun"));
    m_archiveButton->setText(Tr3(QStringLiteral("Скачать архив"), QStringLiteral("Download all"),
                                 QStringLiteral("Scarica tutto")));
    m_archiveAgainButton->setText(Tr3(QStringLiteral("Скачать весь архив еще раз"),
                                      QStringLiteral("Download all archive again"),
                                      QStringLiteral("Scarica di nuovo tutto l'archivio")));
    m_takeOnlineButton->setText(Tr3(QStringLiteral("Найти файл в интернете"), QStringLiteral("Find the file online"),
                                    QStringLiteral("Trova il file online")));
    // The download line keeps its text: it says what is happening or what has happened.
}

// The offline wish is honoured only if the cache is full enough, so updateOfflineButton has to
// decide whether the button is enabled before the last line asks. Otherwise the frame goes to
// online mode.
void TTheSODFrame::ApplySettings(int speed, bool inCycle, bool offline, int preference) {
    m_speedBar->setValue(std::clamp(speed, 0, 10));
    m_inCycle->setChecked(inCycle);
    m_preference = preference;
    updateOfflineButton();
    (offline && m_offlineButton->isEnabled() ? m_offlineButton : m_onlineButton)->setChecked(true);
}

int TTheSODFrame::Speed() const { return m_speedBar->value(); }
bool TTheSODFrame::InCycle() const { return m_inCycle->isChecked(); }
bool TTheSODFrame::Offline() const { return m_offlineButton->isChecked(); }
// Empty as well when the frame itself is not on screen, because isVisible takes the parents into
// account.
QString TTheSODFrame::SorryText() const { return m_sorryLabel->isVisible() ? m_sorryLabel->text() : QString(); }
bool TTheSODFrame::DownloadRunning() const { return m_installing || m_progress->isVisible(); }

bool TTheSODFrame::archiveReachable() const {
    // With neither a server nor the build's archive there is nothing to fetch.
    return !Addresses.archive.trimmed().isEmpty() || !LocalArchive.isEmpty();
}

void TTheSODFrame::updateOfflineButton() {
    // Offline mode needs (nearly) the whole cache.
    const bool full = CachedDiagramCount(CacheFolder) > OfflineCacheMinimum;
    m_offlineButton->setEnabled(full);
    // A cache that has shrunk to the minimum or below takes offline mode away. Checking Online
    // runs its toggled handler, so a kanji on show may be redrawn from here.
    if (!full && m_offlineButton->isChecked()) m_onlineButton->setChecked(true);
    // With the whole cache there is nothing left to download, unless a file is missing.
    m_archiveButton->setVisible(!full && m_archiveAgainButton->isHidden() && archiveReachable());
    if (full) MakeModeGroupBoxTaller();
}

// The flag is kept because arrangeModeBox runs again at every placeControls and must give the same
// spacing each time. Nothing here sets it back.
void TTheSODFrame::MakeModeGroupBoxTaller() {
    m_modeBoxTaller = true;
    arrangeModeBox();
}

// Places the two buttons by hand, as the box has no layout; the fixed size at the end is what
// tells the surrounding row how large it is. With buttons 20 pixels high the normal form puts
// Offline at 22 + 20 + 6 = 48 and makes the box 48 + 20 + 8 = 76 high. The taller form puts it at
// 70, needs 98, and grows to the height of the source box if that is more.
void TTheSODFrame::arrangeModeBox() {
    const QSize online = m_onlineButton->sizeHint();
    const QSize offline = m_offlineButton->sizeHint();
    const int width = std::max({online.width(), offline.width(), m_modeBox->fontMetrics().horizontalAdvance(m_modeBox->title())}) + 24;
    const int onlineY = m_modeBoxTaller ? 35 : 22;
    const int offlineY = m_modeBoxTaller ? 70 : 22 + online.height() + 6;
    m_onlineButton->setGeometry(10, onlineY, online.width(), online.height());
    m_offlineButton->setGeometry(10, offlineY, offline.width(), offline.height());
    const int natural = offlineY + offline.height() + 8;
    m_modeBox->setFixedSize(width, m_modeBoxTaller ? std::max(natural, m_sourceBox->sizeHint().height()) : natural);
}

// The diagram panel and its three controls come and go together. The message in its place is
// handled separately by setSorry, so callers that swap the two have to call both.
void TTheSODFrame::showPanel(bool show) {
    m_gifPanel->setVisible(show);
    m_speedBar->setVisible(show);
    m_speedLabel->setVisible(show);
    m_inCycle->setVisible(show);
}

// At most one of the two archive buttons is shown by this. The bottom one also needs offline mode
// to be unavailable, since an enabled Offline button means that the cache already suffices.
void TTheSODFrame::putArchiveButton(bool withFileButtons) {
    // While a file is missing the command stands under "Find the file
    // online"; afterwards it is back among the bottom boxes, so that the
    // archive can still be fetched.
    m_archiveAgainButton->setVisible(withFileButtons && archiveReachable());
    m_archiveButton->setVisible(!withFileButtons && !m_offlineButton->isEnabled() && archiveReachable());
}

// An empty text takes the message away. The layout comes last because placeControls puts the
// message higher when the button under it is shown.
void TTheSODFrame::setSorry(const QString& text, bool fileButtons) {
    m_sorryLabel->setText(text);
    m_sorryLabel->setVisible(!text.isEmpty());
    m_takeOnlineButton->setVisible(fileButtons);
    putArchiveButton(fileButtons);
    placeControls();
}

void TTheSODFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    placeControls();
}

// Can be run at any time and gives the same result for the same state. The steps build on each
// other: the bottom boxes give the height left over, the grade picture limits the nick labels, and
// the first nick label is an input for the diagram panel. It asks isHidden and not isVisible, so
// that the result is also right before the frame is on screen.
void TTheSODFrame::placeControls() {
    // The bottom boxes along the frame's bottom edge.
    arrangeModeBox();
    // Read after arrangeModeBox, whose fixed size is part of this hint. With a frame 500 high and
    // a hint of 120 the row starts at 500 - 120 - 6 = 374.
    const QSize settings = m_settingsLayout->sizeHint();
    const int margin = m_kanjiLabel->x();
    m_settingsLayout->setGeometry(margin, height() - settings.height() - 6, std::max(1, width() - 2 * margin),
                                  settings.height());

    // The kanji panel's neighbours.
    if (!m_gradeImage->isHidden()) m_gradeImage->move(GradePicturePosition(m_kanjiLabel->geometry(), m_gradeImage->size()));
    m_strokesLabel->adjustSize();
    m_strokesLabel->move(StrokeCountPosition(m_kanjiLabel->geometry(), m_strokesLabel->size()));
    QList<QSize> sizes;
    QList<bool> sameLine;
    for (QLabel* l : std::as_const(m_nickLabels)) {
        // Stops at the first hidden label, so the labels in use have to be the leading ones. That
        // also keeps the indexes of the positions equal to those of the labels.
        if (l->isHidden()) break;
        sizes << l->size();
        sameLine << l->property("sameLine").toBool();
    }
    const QRect grade = m_gradeImage->isHidden() ? QRect() : m_gradeImage->geometry();
    const QList<QPoint> at = PlaceNickRectangles(sizes, sameLine, m_kanjiLabel->geometry(), grade, WorkScale);
    for (qsizetype i = 0; i < at.size(); ++i) m_nickLabels[i]->move(at[i]);

    // The diagram panel with the speed bar over its corner and the repeat box.
    StrokeOrderControlsInput in;
    in.container = size();
    in.kanjiPanel = m_kanjiLabel->geometry();
    // Includes the same 6 pixels that separate the bottom boxes from the frame's edge, so the
    // diagram panel is kept clear of them.
    in.settingsHeight = settings.height() + 6;
    m_speedLabel->adjustSize();
    in.speedLabel = m_speedLabel->size();
    in.speedBar = m_speedBar->size();
    in.cycleBox = m_inCycle->sizeHint();
    in.firstNick = m_nickLabels[0]->isHidden() ? QRect() : m_nickLabels[0]->geometry();
    in.italian = InterfaceLanguage == LangItalian;
    const StrokeOrderControls c = PlaceStrokeOrderControls(in);
    m_gifPanel->setGeometry(c.diagramPanel);
    m_speedBar->setGeometry(c.speedBar);
    m_speedLabel->setGeometry(c.speedLabel);
    m_inCycle->setGeometry(c.cycleBox);
    m_headerLabel->setGeometry(0, 4, c.diagramPanel.width(), m_headerLabel->sizeHint().height());
    m_headerLabel->setVisible(c.headerShown);
    // Dividing by 2.0 hands the half pixel to the rounding function; an integer division would
    // drop it beforehand. The label's size has to be final here, which is why finishDrawing sets
    // it before calling placeControls.
    m_gifLabel->move(RoundHalfEven((c.diagramPanel.width() - m_gifLabel->width()) / 2.0),
                     RoundHalfEven((c.diagramPanel.height() - m_gifLabel->height()) / 2.0));

    // What stands in the panel's place: a message, the buttons of a missing file, the download.
    const QSize sorry = m_sorryLabel->sizeHint();
    const int buttonHeight = m_takeOnlineButton->sizeHint().height();
    const QRect findOnline = FindOnlineButtonRect(c.diagramPanel, buttonHeight);
    m_takeOnlineButton->setGeometry(findOnline);
    m_archiveAgainButton->setGeometry(ArchiveAgainButtonRect(findOnline, buttonHeight));
    // Alone, the message is centred in the panel's area: with the panel at 100, 300 high, and a
    // text of 40 it stands at 100 + 130 = 230. Above the button its lower edge keeps 6 pixels
    // distance. The lower bound of 0 below stops a tall text from starting above the frame.
    const int sorryY = m_takeOnlineButton->isHidden() ? c.diagramPanel.y() + (c.diagramPanel.height() - sorry.height()) / 2
                                                     : findOnline.y() - 6 - sorry.height();
    m_sorryLabel->setGeometry(findOnline.x() + (findOnline.width() - sorry.width()) / 2, std::max(0, sorryY),
                              sorry.width(), sorry.height());
    const int barY = c.diagramPanel.y() + c.diagramPanel.height() / 2;
    m_progress->setGeometry(c.diagramPanel.x(), barY, c.diagramPanel.width(), m_progress->sizeHint().height());
    const QSize downloading = m_downloadingLabel->sizeHint();
    m_downloadingLabel->setGeometry(c.diagramPanel.x() + (c.diagramPanel.width() - downloading.width()) / 2,
                                    barY - 6 - downloading.height(), downloading.width(), downloading.height());
    const QSize ok = m_okButton->sizeHint();
    m_okButton->setGeometry(c.diagramPanel.x() + (c.diagramPanel.width() - ok.width()) / 2,
                            m_downloadingLabel->y() + downloading.height() + 20, ok.width(), ok.height());
}

void TTheSODFrame::ShowSOD(int code) {
    if (DownloadRunning()) {
        // During an installation the latest kanji is remembered and shown afterwards. During a
        // download the user asked for, the call has no effect and the old kanji stays current.
        if (m_installing) m_code = code;  // shown when the installation is done
        return;
    }
    m_code = code;
    // The frame is made before the interface language is known: its texts
    // are set now.
    SwitchLanguage();
    // A download's closing message goes with the next kanji.
    m_downloadingLabel->hide();
    m_okButton->hide();
    if (TEntry* entry = entryarea::mainEntry(); entry && entry->services.HideKanjiHint) entry->services.HideKanjiHint();
    setSorry(QString(), false);
    m_archiveButton->setVisible(!m_offlineButton->isEnabled() && archiveReachable());
    SwitchLanguage();
    const auto a = AvailabilityOf ? AvailabilityOf(code) : std::nullopt;
    // Code point 0 stands for none, so a kanji without availability data is drawn only if the
    // kanji arrays have a text for it.
    showKanji(code, a ? a->codePoint : 0);
    if (CheckArrowsAndHints && code > 0) CheckArrowsAndHints(code);
    // The first showing puts the build's own diagrams into the cache; the
    // kanji's diagram follows once they are in.
    if (installLocalArchive()) return;
    if (!a || !a->anyDiagram()) {
        if (m_movie) m_movie->stop();
        m_shownSource = -1;
        setSorry(Tr3(QStringLiteral("Для этого иероглифа диаграмм\nначертания не создано."),
                     QStringLiteral("Stroke order diagrams for this\nkanji are not created yet."),
                     QStringLiteral("Il diagramma dell'ordine dei tratti per\nquesto kanji non è ancora stato creato.")),
                 false);
        showPanel(false);
        return;
    }
    // Shown before the drawing starts, because StartDrawingSOD hides the panel again when it has
    // only a message to give.
    showPanel(true);
    StartDrawingSOD(code);
}

// Fills the kanji panel and the labels around it, whether or not a diagram exists. The layout at
// the end needs the final sizes of the stroke count, grade picture and nick labels, so new content
// belongs before it.
void TTheSODFrame::showKanji(int code, int codePoint) {
    // The panel where the entry has its kanji, sized as the glyph comes:
    // from the font or from the glyph sheets, as the entry's large kanji.
    const int source = BoF[0];
    const bool fromFont = GlyphComesFromFont(code, source);
    QFont font = Kanji48Font.Font.toQFont();
    const KanjiPanelBox box = KanjiPanelGeometry(fromFont, font.pixelSize(), RadicalButtonSize, WorkScale);
    const TEntry* entry = entryarea::mainEntry();
    const QLabel* entryPanel = entry ? entry->bigKanji() : nullptr;
    m_kanjiLabel->setGeometry(entryPanel ? entryPanel->x() : 9, entryPanel ? entryPanel->y() : 20, box.panelSide,
                              box.panelSide);
    m_redFrame->setGeometry(m_kanjiLabel->rect());
    // A new kanji starts without the red frame; redFrameShown and the clicks on the free area read
    // its state from this widget.
    m_redFrame->hide();
    m_kanjiImage->setGeometry(box.imageOffset, box.imageOffset, box.imageSide, box.imageSide);
    ImageSurface image(box.imageSide, box.imageSide);
    PrepareImageBitmap(image, ImageClearColor, 0);
    image.Font = font;
    // A colour of 0 counts as not set. As a QRgb it would be fully transparent and the kanji
    // invisible, so opaque black is used.
    const QRgb ink = MainKanjiImageColor ? MainKanjiImageColor : 0xFF000000;
    if (!KanjiText(code).isEmpty()) {
        DrawKanji48(image, code, 0, 0, ink, source);
    } else if (codePoint > 0) {
        // Not in the kanji arrays: the diagrams' own code point, from the font.
        const char32_t cp = char32_t(codePoint);
        DrawGlyphFromFont(image, QString::fromUcs4(&cp, 1), font, 0, 0, ink);
    }
    EndImageScene(image);
    m_kanjiImage->setPixmap(QPixmap::fromImage(image.Bitmap));

    const int strokes = StrokeCountOf ? StrokeCountOf(code) : 0;
    ApplyEntryFont(m_strokesLabel, EntryHeaderFont(dfStrokesNumberFont));
    m_strokesLabel->setText(strokes > 0 ? QString::number(strokes) : QString());
    m_strokesLabel->setToolTip(Tr3(QStringLiteral("Число штрихов"), QStringLiteral("Number of strokes"),
                                   QStringLiteral("Numero di tratti")));
    m_strokesLabel->adjustSize();
    // Guards the array lookups below. The sign is tested before the cast, since a negative code
    // would turn into a huge index; an unknown kanji gets grade 0 and empty names.
    const bool known = code > 0 && size_t(code) < KanjiArray.size();
    ShowGradePicture(m_gradeImage, known ? KanjiArray[size_t(code)].Utility.toInt() : 0);
    ShowNickLabels(m_nickLabels,
                   SplitNick(known ? KanjiArray[size_t(code)].Nick : QString(), known ? UserNameOf(code) : QString()));
    placeControls();
}

// Acts on the release, and only if the mouse is still over the panel, so a click can be abandoned
// by dragging away. The release is consumed in either case; otherwise it would travel on to the
// frame and count as a click on its free area too.
bool TTheSODFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_kanjiLabel && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (m_kanjiLabel->rect().contains(me->position().toPoint()))
            if (TEntry* entry = entryarea::mainEntry()) entry->Image1MouseUp(m_code, me->button(), me->modifiers(), m_redFrame);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// On a tablet a button other than the left one leads to two calls, first as a left click and then
// as itself. The red frame's state is read anew for the second, as the first may have changed it.
// Without a main entry the click is dropped.
void TTheSODFrame::ContainerPanelMouseUp(Qt::MouseButton button, const QPoint& globalPos) {
    TEntry* entry = entryarea::mainEntry();
    if (!entry) return;
    // On a tablet any click puts the radical table back; the right one still opens the menu.
    if (ThisDeviceIsTabletPC == 1 && button != Qt::LeftButton)
        entry->FormMouseUp(Qt::LeftButton, globalPos, !m_redFrame->isHidden());
    entry->FormMouseUp(button, globalPos, !m_redFrame->isHidden());
}

bool TTheSODFrame::redFrameShown() const { return !m_redFrame->isHidden(); }

void TTheSODFrame::mouseReleaseEvent(QMouseEvent* event) {
    ContainerPanelMouseUp(event->button(), event->globalPosition().toPoint());
}

// Chooses the source for the kanji and shows its picture or a message. m_isBeingDrawn keeps the
// button handlers from starting a second drawing inside this one. After it is set there must be no
// early return: the flag is cleared on the last line, and leaving before that would block each
// later drawing.
void TTheSODFrame::StartDrawingSOD(int code) {
    if (m_isBeingDrawn) return;
    m_isBeingDrawn = true;
    m_code = code;
    // An answer still on its way for an earlier choice must not replace the new picture. Zero
    // means that no request is pending.
    if (m_diagramRequest) m_client->cancel(m_diagramRequest);
    m_diagramRequest = 0;
    const auto a = AvailabilityOf ? AvailabilityOf(code) : std::nullopt;
    const bool online = m_onlineButton->isChecked() || m_takeThisFileOnline;
    // The wish to go online holds for a single file, so it is used up here and the next kanji
    // follows the mode buttons again.
    m_takeThisFileOnline = false;
    const bool ownCached =
        !CacheFolder.isEmpty() && QFileInfo::exists(CachedDiagramPath(CacheFolder, SourceKanjiVG, code));
    const StrokeOrderChoice choice =
        a ? ChooseStrokeOrderSource(m_preference, *a, online, Addresses, ownCached) : StrokeOrderChoice{};
    // The buttons show what was chosen, which may differ from what the user prefers when this
    // kanji lacks that source. m_preference is left alone and applies again to the next kanji.
    for (int s = 0; s < SourceCount; ++s) {
        QRadioButton* b = m_sourceButtons[size_t(s)];
        b->setEnabled(choice.enabled[size_t(s)]);
        if (s == choice.source) b->setChecked(true);
    }
    setSorry(QString(), false);
    m_shownSource = choice.source;
    // Only a source with an address can be asked for the file.
    const bool askable = a && choice.source >= 0 && !OnlineDiagramAddress(choice.source, *a, Addresses).isEmpty();
    const auto fileNotFound = [this, askable] {
        if (m_movie) m_movie->stop();
        m_gifLabel->clear();
        setSorry(Tr3(QStringLiteral("Файл не найден!"), QStringLiteral("File not found!"),
                     QStringLiteral("File non trovato!")),
                 true);
        // setSorry has just shown the button and laid it out; without an address it is hidden
        // again, and the message then needs the second placeControls to move to the middle.
        m_takeOnlineButton->setVisible(askable);
        placeControls();
        showPanel(false);
        m_archiveAgainButton->setEnabled(true);
    };
    if (choice.source < 0) {
        fileNotFound();
    } else if (choice.source == SourceKanjiVG || !online) {
        QFile f(CachedDiagramPath(CacheFolder, choice.source, code));
        // A missing folder, a directory of that name, an unreadable file and one above the size
        // limit all end in the same message. The size is tested before readAll, so an oversized
        // file is not loaded.
        if (!CacheFolder.isEmpty() && QFileInfo(f.fileName()).isFile() && f.open(QIODevice::ReadOnly) &&
            f.size() <= MaxArchivePartBytes) {
            showPanel(true);
            playGif(f.readAll());
        } else {
            fileNotFound();
        }
    } else if (!askable) {
        // No address for the source: nothing is asked of the network. A
        // cache with diagrams lacks this one file; an empty one lacks them all.
        if (CachedDiagramCount(CacheFolder) > 0) fileNotFound();
        else sayNoDiagramsInstalled();
    } else {
        if (m_movie) m_movie->stop();
        m_gifLabel->clear();
        m_diagramRequest = m_client->get(OnlineDiagramAddress(choice.source, *a, Addresses),
                                         [this, code](const net::HttpReply& reply) {
                                             // Cleared first, so that a later drawing does not try
                                             // to cancel a request that is already finished.
                                             m_diagramRequest = 0;
                                             // ShowSOD can change the kanji without reaching the
                                             // cancelling above, for example when the new one has
                                             // no diagrams. A late answer for the former kanji is
                                             // dropped here.
                                             if (code != m_code) return;
                                             // A success status alone is not enough: a server may
                                             // answer with a web page instead of the picture. The
                                             // body has to begin with one of the two GIF
                                             // signatures.
                                             if (reply.ok() && (reply.body.startsWith("GIF87a") ||
                                                                reply.body.startsWith("GIF89a"))) {
                                                 playGif(reply.body);
                                                 return;
                                             }
                                             // The panel stays empty under the box.
                                             ShowAppMessage(0, 0, QStringLiteral("Ошибка интернет-соединения."),
                                                            QStringLiteral("Internet connection error."),
                                                            QStringLiteral("Errore di connessione a Internet."));
                                         },
                                         {60000, 4 * 1024 * 1024});
    }
    // Cleared once the request is sent, not when the answer arrives, so the user can pick another
    // kanji or source while waiting.
    m_isBeingDrawn = false;
}

void TTheSODFrame::sayNoDiagramsInstalled() {
    if (m_movie) m_movie->stop();
    m_gifLabel->clear();
    setSorry(Tr3(QStringLiteral("Диаграммы порядка черт не установлены.\nrun.sh рисует их в папку «sod» рядом\n"
                                "с программой; эта вкладка установит их оттуда."),
                 QStringLiteral("No stroke-order diagrams are installed.\nrun.sh draws them into the folder \"sod\"\n"
                                "beside the program; this tab installs them from there."),
                 QStringLiteral("Nessun diagramma dell'ordine dei tratti è installato.\nrun.sh li disegna nella "
                                "cartella \"sod\"\naccanto al programma; questa scheda li installa da lì.")),
             false);
    showPanel(false);
}

// Replaces the running movie by one that plays from memory. The old movie is stopped and taken off
// the label before it is given up. Both objects are deleted by the event loop, in the order
// posted, so the movie goes before the buffer it reads.
void TTheSODFrame::playGif(const QByteArray& gif) {
    if (m_movie) {
        m_movie->stop();
        m_gifLabel->setMovie(nullptr);
        m_movie->deleteLater();
        m_movieBuffer->deleteLater();
    }
    // The buffer outlives the movie that reads from it.
    m_movieBuffer = new QBuffer(this);
    m_movieBuffer->setData(gif);
    m_movieBuffer->open(QIODevice::ReadOnly);
    m_movie = new QMovie(m_movieBuffer, QByteArray("gif"), this);
    // Keeps the decoded frames, so that going back to the first one for another round does not
    // need decoding again.
    m_movie->setCacheMode(QMovie::CacheAll);
    // The handlers below work on the movie they were connected for, not on whatever m_movie points
    // to by then.
    QMovie* movie = m_movie;
    // No frame seen yet. Without this reset the first frame of a new picture could be taken for
    // the wrap-around of the one before it.
    m_lastFrame = -1;
    // Not repeating: WWWJDIC's pictures stop on their final frame, the
    // others go back to the first one and stop there.
    connect(movie, &QMovie::frameChanged, this, [this, movie](int frame) {
        // With 12 frames last is 11. Not repeating, a WWWJDIC picture pauses on frame 11; another
        // plays on until frame 0 follows frame 11 and stops there. Frame 0 at the start does not
        // count, since m_lastFrame is then not 11. A picture with one frame, or an unknown count,
        // is left alone because last is not above 0.
        const int last = movie->frameCount() - 1;
        if (!m_inCycle->isChecked() && last > 0) {
            if (frame == last && stopsOnFinalFrame()) movie->setPaused(true);
            else if (frame == 0 && m_lastFrame == last) movie->stop();
        }
        m_lastFrame = frame;
    });
    // A picture that plays once by itself.
    connect(movie, &QMovie::finished, this, [this, movie] {
        if (m_inCycle->isChecked()) movie->start();
        else if (!stopsOnFinalFrame()) movie->jumpToFrame(0);
    });
    finishDrawing();
}

// Reads the source from its button, which StartDrawingSOD has checked before the picture is
// played.
bool TTheSODFrame::stopsOnFinalFrame() const { return m_sourceButtons[SourceWwwjdic]->isChecked(); }

void TTheSODFrame::finishDrawing() {
    m_gifLabel->setMovie(m_movie);
    // Decodes the first frame, without which there is no image to take the size from. This has to
    // come before setScaledSize, which would replace the natural size.
    m_movie->jumpToFrame(0);
    const QSize size = m_movie->currentImage().size();
    // A width from 1 to 199 keeps the picture's own size: 109 x 109 stays as it is. A width of
    // 400, or 0 when the frame cannot be decoded, gives 160 x 160.
    m_gifLabel->setFixedSize(size.width() > 0 && size.width() < 200 ? size : QSize(160, 160));
    m_movie->setScaledSize(m_gifLabel->size());
    placeControls();  // centred in the panel
    setUpSpeed();
    m_gifLabel->show();
    m_movie->start();
}

void TTheSODFrame::setUpSpeed() {
    // QMovie takes its speed in percent, so a factor of 1.5 becomes 150. Rounding matters: 1.15 *
    // 100 comes out slightly below 115 in floating point and would be cut to 114.
    if (m_movie) m_movie->setSpeed(int(std::lround(StrokeOrderSpeedup(m_speedBar->value()) * 100)));
}

// Here a click becomes the lasting preference: it is stored, reported and then applied to the
// kanji on show. KanjiVG has no case of its own and falls under the default.
void TTheSODFrame::sourceClicked(int source) {
    switch (source) {
    case SourceWwwjdic: m_preference = PreferWwwjdic; break;
    case SourceKakijun: m_preference = PreferKakijun; break;
    case SourceInstitute: m_preference = PreferInstitute; break;
    default: m_preference = PreferOwn; break;
    }
    if (SettingsChanged) SettingsChanged();
    if (m_code > 0 && !m_isBeingDrawn) StartDrawingSOD(m_code);
}

void TTheSODFrame::TakeFileOnlineButtonClick() {
    // Set before ShowSOD, which passes through to StartDrawingSOD, where the flag counts as online
    // mode for this one drawing.
    m_takeThisFileOnline = true;
    m_gifLabel->clear();
    ShowSOD(m_code);
}

// Fetches only the description; the parts follow after the user has agreed. The diagram panel is
// hidden at once, so each way out of the dialogue without a download has to call ShowSOD to bring
// it back.
void TTheSODFrame::ArchiveButtonClick() {
    if (DownloadRunning() || m_downloadTimer->isActive()) return;
    showPanel(false);
    m_takeOnlineButton->hide();
    m_archiveAgainButton->hide();  // the other button of a missing file
    // With no server address set, the archive made with the program stands
    // in for the server: it is offered and fetched the same way.
    const bool network = !Addresses.archive.trimmed().isEmpty();
    // The same download object also serves installLocalArchive, which sets its own handler. Each
    // of them therefore assigns DescriptionDone before fetching, or the other's steps would run.
    m_download->DescriptionDone = [this](bool ok, const ArchiveDescription&) { downloadDescriptionDone(ok); };
    m_download->fetchDescription(network ? ArchiveFolderOnServer(Addresses.archive) : LocalArchive);
}

QString TTheSODFrame::ProgressText() const {
    // Asks about visibility relative to the frame, so the text is given even while the frame
    // itself is hidden, unlike in SorryText.
    return m_downloadingLabel->isVisibleTo(const_cast<TTheSODFrame*>(this)) ? m_downloadingLabel->text() : QString();
}

// Returns true only if an installation was started, and then the caller must leave the drawing to
// the callbacks. Each archive path is tried once, and both an archive and a cache folder are
// required.
bool TTheSODFrame::installLocalArchive() {
    if (LocalArchive.isEmpty() || CacheFolder.isEmpty() || LocalArchive == m_installTriedFrom) return false;
    m_installTriedFrom = LocalArchive;  // a failed installation is not repeated at every kanji
    // A cache that holds a whole archive keeps it; "Download all" is still there.
    if (CachedDiagramCount(CacheFolder) > OfflineCacheMinimum) return false;
    // Set before anything else is shown: showProgressText picks its wording by it, and ShowSOD
    // uses it to remember a kanji chosen meanwhile.
    m_installing = true;
    if (m_movie) m_movie->stop();
    showPanel(false);
    setSorry(QString(), false);
    m_archiveButton->setEnabled(false);
    m_progress->setRange(0, 0);  // busy until the description gives the parts
    m_progress->show();
    showProgressText();
    m_download->DescriptionDone = [this](bool ok, const ArchiveDescription&) {
        if (ok) {
            // Goes straight to the parts without the question and the delay that a download by
            // button has.
            DownloadArchiveFiles();
            return;
        }
        // The flag and the bar are both cleared before ShowSOD, which would otherwise take the
        // installation to be still running and return at once.
        m_installing = false;
        m_progress->hide();
        m_downloadingLabel->hide();
        m_archiveButton->setEnabled(true);
        const QString text = archiveWrongText(m_download->descriptionRequestFailed());
        ShowAppMessage(0, 0, text, text, text);
        if (m_code > 0) ShowSOD(m_code);
    };
    m_download->fetchDescription(LocalArchive);
    return true;
}

void TTheSODFrame::showProgressText() {
    m_downloadingLabel->setText(
        m_installing ? Tr3(QStringLiteral("Установка диаграмм..."), QStringLiteral("Installing the diagrams..."),
                           QStringLiteral("Installazione dei diagrammi..."))
                     : Tr3(QStringLiteral("Скачивание архива..."), QStringLiteral("Downloading the archive..."),
                           QStringLiteral("Scaricamento dell'archivio...")));
    m_downloadingLabel->show();
    placeControls();  // the line is as wide as its text
}

// On failure the buttons are enabled again and the kanji comes back. On success the size and
// number of parts are put to the user before anything is fetched.
void TTheSODFrame::downloadDescriptionDone(bool ok) {
    if (!ok) {
        m_progress->hide();
        m_downloadingLabel->hide();
        m_archiveButton->setEnabled(true);
        m_archiveAgainButton->setEnabled(true);
        const QString text = archiveWrongText(m_download->descriptionRequestFailed());
        ShowAppMessage(0, 0, text, text, text);
        if (m_code > 0) ShowSOD(m_code);
        return;
    }
    const ArchiveDescription d = m_download->description();
    // Bytes in units of 1024 * 1024 with two decimals: 15728640 bytes read as 15.00.
    const QString mb = QString::number(double(d.bytes) / 1048576.0, 'f', 2);
    const QString n = QString::number(d.parts);
    // A warning that asks: Yes and No.
    ShowAppMessage(7, 2,
                   QStringLiteral("Скачанный архив позволит вам вызывать диаграммы\nначертания без подсоединения к "
                                  "интернету.\nАрхив состоит из ") +
                       n + QStringLiteral(" файлов и имеет размер ") + mb + QStringLiteral(" Mb.\n\nСкачать архив?"),
                   QStringLiteral("Download the full SOD archive to see the diagrams\nwithout Internet connection.\n"
                                  "The archive consists of ") +
                       n + QStringLiteral(" files, weighing ") + mb + QStringLiteral(" Mb.\n\nDo you want to download it?"),
                   QStringLiteral("Scarica l'intero archivio SOD per vedere i diagrammi\nsenza connessione a internet.\n"
                                  "L'archivio consiste in ") +
                       n + QStringLiteral(" file, peso ") + mb + QStringLiteral(" Mb.\n\nDesideri scaricarlo?"));
    // The answer comes back in a global, so it is read directly after the box. A refusal restores
    // the panel that ArchiveButtonClick has hidden.
    if (!MessageAnswerOK) {
        if (m_code > 0) ShowSOD(m_code);
        return;
    }
    // The download starts once the box has gone.
    m_downloadTimer->start();
}

// Reached from the timer after the user's consent or directly from an installation, where stopping
// the timer has no effect. The description must have been read, as the number of parts gives the
// bar its range: 40 parts make it run from 0 to 40.
void TTheSODFrame::DownloadArchiveFiles() {
    m_downloadTimer->stop();
    setSorry(QString(), false);  // the download line takes the place of a missing file's message
    m_progress->setRange(0, m_download->description().parts);
    m_progress->setValue(0);
    m_progress->show();
    showProgressText();
    // Disabled after setSorry, which may have made the bottom button visible again.
    // downloadFinished enables both once the parts are through.
    m_archiveButton->setEnabled(false);
    m_archiveAgainButton->setEnabled(false);
    m_download->fetchParts(CacheFolder);
}

// Ends both kinds of fetch in one of three ways: a complete installation passes silently to the
// diagram, a complete download leaves a message with OK, and missing parts are listed in a box.
void TTheSODFrame::downloadFinished(int filesWritten, const QList<int>& failedParts) {
    // Kept in a local because the flag has to be cleared before ShowSOD, while the choice below
    // still depends on it.
    const bool installed = m_installing;
    m_installing = false;
    m_progress->hide();
    m_archiveButton->setEnabled(true);
    m_archiveAgainButton->setEnabled(true);
    if (installed && failedParts.isEmpty()) {
        // Nobody asked for it: no closing message, the diagram is what was wanted.
        m_downloadingLabel->hide();
        updateOfflineButton();
        if (m_code > 0) ShowSOD(m_code);
        return;
    }
    if (failedParts.isEmpty()) {
        m_downloadingLabel->setText(Tr3(QStringLiteral("Архив скачался."), QStringLiteral("The archive is downloaded."),
                                        QStringLiteral("L'archivio è stato scaricato.")));
        m_archiveButton->hide();
        MakeModeGroupBoxTaller();
        m_offlineButton->setEnabled(true);
        // Switching the mode runs the toggled handlers: the change is reported, and a kanji on
        // show is redrawn from the cache. The bar was hidden above, so the redraw is not held
        // back.
        m_offlineButton->setChecked(true);
    } else {
        updateOfflineButton();
        m_downloadingLabel->hide();
        QStringList numbers;
        for (int p : failedParts) {
            numbers << QString::number(p);
            // Told for each missing part before the box appears. For parts 3 and 17 there are two
            // calls, and the box lists "3, 17".
            if (PartFailed) PartFailed(p);
        }
        const QString list = numbers.join(QStringLiteral(", "));
        // Parts that did not come make the download a failure the user is
        // told about: ending with "downloaded" would hide missing diagrams.
        const QString text = archiveWrongText(true);
        ShowAppMessage(0, 0, text + QStringLiteral("\nЧасти не получены: ") + list,
                       text + QStringLiteral("\nParts not received: ") + list,
                       text + QStringLiteral("\nParti non ricevute: ") + list);
    }
    static_cast<void>(filesWritten);
    // Only the successful download leaves its line visible; after missing parts the box has
    // already said everything and no OK is needed.
    if (m_downloadingLabel->isVisible()) {
        // The message stays until the next kanji or OK.
        m_okButton->show();
        placeControls();
    }
    if (m_code > 0) {
        // ShowSOD hides the closing message and OK as it does for any new kanji, so their state is
        // noted before the call and restored after it.
        const bool keepMessage = m_okButton->isVisible();
        ShowSOD(m_code);
        m_downloadingLabel->setVisible(keepMessage);
        m_okButton->setVisible(keepMessage);
        // The diagram comes with OK (or the next kanji), not under the message.
        if (keepMessage) showPanel(false);
    }
}
