#pragma once
// The stroke-order tab: the current kanji with its stroke count and an
// animated stroke-order diagram from the program's own diagrams or one of
// the outside sources, online or from the local cache, with its speed, the
// repeat switch and the archive download. Requests never wait on this
// thread; a new kanji cancels the diagram still on its way.

#include "entry/StrokeOrderChoice.h"

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QBuffer;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace net {
class HttpClient;
}
namespace entry {
class StrokeOrderDownload;
}

class TTheSODFrame : public QFrame {
    Q_OBJECT
public:
    explicit TTheSODFrame(QWidget* parent = nullptr);
    ~TTheSODFrame() override;

    // What the frame needs from outside, set by the main window.
    std::function<std::optional<entry::StrokeOrderAvailability>(int kanji)> AvailabilityOf;
    std::function<int(int kanji)> StrokeCountOf;
    // The main window's arrows and browsing history for the kanji shown.
    std::function<void(int nomer)> CheckArrowsAndHints;
    QString CacheFolder;                 // the data folder's "SOD"
    // File address of the archive the build made; empty: none. The first
    // showing installs it into a cache that lacks it, without asking.
    QString LocalArchive;
    // A part of the archive that did not come: its number goes to the
    // radical table's Meaning box.
    std::function<void(int part)> PartFailed;
    entry::StrokeOrderAddresses Addresses;
    // Speed, repeat, mode or preferred source changed.
    std::function<void()> SettingsChanged;

    // The settings it keeps: speed 0..10, repeat, offline, preferred source.
    void ApplySettings(int speed, bool inCycle, bool offline, int preference);
    int Speed() const;
    bool InCycle() const;
    bool Offline() const;
    int Preference() const { return m_preference; }

    void ShowSOD(int code);
    void StartDrawingSOD(int code);
    void SwitchLanguage();

    // "Download all": asks with the archive's size, then fetches it.
    void ArchiveButtonClick();
    void TakeFileOnlineButtonClick();

    // For tests and the window: the state on view.
    QMovie* Movie() const { return m_movie; }
    int ShownSource() const { return m_shownSource; }
    QString SorryText() const;
    bool DownloadRunning() const;
    // What the progress line under the tab says (empty when it is hidden).
    QString ProgressText() const;
    QRadioButton* SourceButton(int source) const { return m_sourceButtons[size_t(source)]; }

    // A released button on the tab's background: the entry's menu, or the
    // radical table put back (left button).
    void ContainerPanelMouseUp(Qt::MouseButton button, const QPoint& globalPos);
    QLabel* KanjiPanel() const { return m_kanjiLabel; }
    // The big kanji's picture inside the panel.
    QLabel* KanjiImage() const { return m_kanjiImage; }
    bool redFrameShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showKanji(int code, int codePoint);
    void buildUi();
    // Puts every control where it belongs for the frame's size and the kanji shown.
    void placeControls();
    // The mode box as tall as the source box, its buttons lower (the cache is complete).
    void MakeModeGroupBoxTaller();
    void arrangeModeBox();
    // "Download all" among the bottom boxes, or "Download all archive again" under "Find the file online".
    void putArchiveButton(bool withFileButtons);
    void setSorry(const QString& text, bool fileButtons);
    void showPanel(bool show);
    void playGif(const QByteArray& gif);
    void finishDrawing();
    bool stopsOnFinalFrame() const;
    void setUpSpeed();
    void sourceClicked(int source);
    void downloadDescriptionDone(bool ok);
    void DownloadArchiveFiles();
    void showProgressText();
    void downloadFinished(int filesWritten, const QList<int>& failedParts);
    // The build's archive into the cache, once per archive address; true
    // when the installation has started.
    bool installLocalArchive();
    // In place of a diagram no source can give here.
    void sayNoDiagramsInstalled();
    bool archiveReachable() const;
    void updateOfflineButton();

    net::HttpClient* m_client = nullptr;
    entry::StrokeOrderDownload* m_download = nullptr;
    quint64 m_diagramRequest = 0;
    int m_code = 0;
    int m_preference = entry::PreferOwn;
    int m_shownSource = -1;
    bool m_takeThisFileOnline = false;
    bool m_isBeingDrawn = false;
    bool m_installing = false;       // the build's archive is being installed
    QString m_installTriedFrom;      // the archive address last installed from
    QTimer* m_downloadTimer = nullptr;  // Yes to the question starts the download 200 ms later

    QLabel* m_kanjiLabel = nullptr;  // the framed panel
    QLabel* m_kanjiImage = nullptr;
    QWidget* m_settingsLayout = nullptr;
    QHBoxLayout* m_settingsRow = nullptr;
    bool m_modeBoxTaller = false;
    QLabel* m_gradeImage = nullptr;
    QWidget* m_redFrame = nullptr;
    QList<QLabel*> m_nickLabels;
    QLabel* m_strokesLabel = nullptr;
    QLabel* m_headerLabel = nullptr;
    QLabel* m_sorryLabel = nullptr;
    QLabel* m_gifLabel = nullptr;
    QWidget* m_gifPanel = nullptr;
    QLabel* m_speedLabel = nullptr;
    QSlider* m_speedBar = nullptr;
    QCheckBox* m_inCycle = nullptr;
    QGroupBox* m_modeBox = nullptr;
    QRadioButton* m_onlineButton = nullptr;
    QRadioButton* m_offlineButton = nullptr;
    QGroupBox* m_sourceBox = nullptr;
    std::array<QRadioButton*, entry::SourceCount> m_sourceButtons{};
    QPushButton* m_archiveButton = nullptr;
    QPushButton* m_archiveAgainButton = nullptr;
    QPushButton* m_takeOnlineButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_downloadingLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QMovie* m_movie = nullptr;
    int m_lastFrame = -1;  // the frame shown before the one now
    QBuffer* m_movieBuffer = nullptr;
};
