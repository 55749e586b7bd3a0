#pragma once
// Speaking a word of the dictionary: the kanji entry's speaker icons, the
// word dictionary's "Play sound" and the options page's haiku all come here.
// The word becomes the text to speak, which goes to the chosen voice: a local
// engine (Open JTalk, or espeak-ng in its place) or the online voice. Nothing
// here waits: the engine process and the request run while the window goes on.

#include "platform/speech/SpeechEngines.h"
#include "settings/SpeechVoices.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

namespace speech {
class SoundPlayer;
class SpeechSynthesizer;
}  // namespace speech

// The reading of a word in the reading code, cleaned for speaking: brackets
// and hyphens go, the particles written "-ha" and "-he" become "wa" and
// " e", and the reading ends at its first "*" (a "/" keeps the "*" after it
// from ending it).
QString SpeechReadingCode(const QString& reading);

// The text spoken for a word with reading `reading` (reading code) and
// writing `word`: the writing (without its final "$") when either ends in
// "$" or the word was not the first of its entry; else the reading in
// katakana, a "/" read as "。". Leaves the katakana switch as it found it.
QString SpeechText(const QString& reading, const QString& word, bool firstWordOfEntry = true);

// The voice a saved voice id names for the engines ("openjtalk:<file>",
// "espeak-ng:ja"); any other id is no local voice.
bool LocalVoiceFor(const QString& voiceId, speech::EngineVoice* voice);

struct SpeechSettings {
    QString voiceId;        // key VC: a local voice id or "Online"
    QString onlineAddress;  // key VO, the service's host; empty: never asked
    QString onlineKey;      // key VK
};

class SpeechService : public QObject {
    Q_OBJECT
public:
    // With this machine's engines, its sound output and no network until
    // `backend.fetch` is set.
    explicit SpeechService(QObject* parent = nullptr);
    ~SpeechService() override;

    // Speaks the word and returns at once.
    void PronounceTheWord(const QString& reading, const QString& word);
    // The options page's haiku.
    void SpeakHaiku();

    // The settings in force at each call.
    std::function<SpeechSettings()> Settings;
    // Whether the word dictionary's last clicked word was the first word of
    // its entry; true when unset.
    std::function<bool()> FirstWordOfEntry;
    // The failure message of the online voice: Russian, English, Italian.
    std::function<void(const QString& r, const QString& e, const QString& i)> ShowError;
    // True while a sound is being made or fetched (the busy cursor).
    std::function<void(bool)> BusyChanged;

    // How a sound is made, fetched and played. By default the engine
    // processes and the sound player; tests put their own here.
    struct Backend {
        std::function<void(const speech::EngineVoice&, const QString& text,
                           std::function<void(bool ok, const QString& wavFile)>)>
            synthesize;
        std::function<bool(const QString& wavFile)> playFile;
        std::function<bool(const QByteArray& wav)> playBytes;
        // GET of the online voice's URL; the reply's body when ok.
        std::function<void(const QUrl& url, std::function<void(bool ok, const QByteArray& body)>)> fetch;
        std::function<void()> cancel;  // drops what is under way
        // The voices installed, first the one to use when none is chosen.
        std::function<std::vector<SpeechVoice>()> installedVoices;
        // Whether the machine has a sound output at all.
        std::function<bool()> haveSoundOutput;
    };
    Backend backend;

    // What the last call did, for the log and the tests.
    enum class Route { None, Local, Online };
    Route lastRoute() const { return m_lastRoute; }
    QString lastText() const { return m_lastText; }
    bool busy() const { return m_busy; }

    static const QString HaikuText;

private:
    void setBusy(bool on);
    void onlineFailed();
    speech::SpeechSynthesizer* synthesizer();
    // A sound that could not start: without a sound output the user hears
    // why, once a session.
    void playFailed();
    bool m_noSoundReported = false;

    speech::SpeechSynthesizer* m_synthesizer = nullptr;
    speech::SoundPlayer* m_player = nullptr;
    Route m_lastRoute = Route::None;
    QString m_lastText;
    quint64 m_serial = 0;  // a newer word makes older results stale
    bool m_busy = false;
};
