/*
 * Speaks a word: turns its reading into katakana, or takes the word as written, then has a local
 * engine or an online address make the sound and plays it. PronounceTheWord runs the whole path;
 * SpeechText chooses the text and LocalVoiceFor maps the voice setting to an engine. The outside
 * work goes through the replaceable functions in backend. Results arrive later by callback, and
 * m_serial ties each one to its request, so that a late result for an earlier word is dropped.
 */
#include "toolkit/SpeechService.h"

#include "platform/speech/SoundPlayer.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "settings/SpeechVoices.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"

#include <QPointer>
#include <QTimer>

const QString SpeechService::HaikuText = QStringLiteral("蝸牛、そろそろ登れ、富士の山");

// Prepares the stored notation for decoding: "kore-ha" becomes "korewa", "doko-he" becomes "doko
// e", and other hyphens and the brackets vanish while the bracketed text stays. A "*" ends the
// reading, so only the first variant is spoken.
QString SpeechReadingCode(const QString& reading) {
    QString out;
    const qsizetype n = reading.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = reading[i];
        if (c == u'*') break;
        if (c == u'(' || c == u')') continue;
        if (c == u'-') {
            // The particles は and へ, written "-ha" and "-he" at the end of a word.
            if (i + 2 < n && reading[i + 1] == u'h' && (reading[i + 2] == u'a' || reading[i + 2] == u'e') &&
                (i + 3 == n || reading[i + 3] == u' ')) {
                out += reading[i + 2] == u'a' ? QStringLiteral("wa") : QStringLiteral(" e");
                i += 2;
            }
            continue;
        }
        out += c;
        if (c == u'/' && i + 2 < n && reading[i + 1] == u'*') ++i;
    }
    return out;
}

// A "$" at the end of either argument asks for the word as written; the word's own "$" is cut off.
// Otherwise the text comes from the reading, and it is empty when no code yields a kana.
QString SpeechText(const QString& reading, const QString& word, bool firstWordOfEntry) {
    const bool asWritten = !firstWordOfEntry || reading.endsWith(u'$') || word.endsWith(u'$');
    if (asWritten) return word.endsWith(u'$') ? word.chopped(1) : word;

    const bool sectionBefore = KatakanaSection;
    ReadingParts parts;
    ReadingNumbers numbers;
    DecodeReadingParts(SpeechReadingCode(reading), parts, numbers);
    KatakanaSection = true;
    QString t;
    const QString& codes = parts[0];
    // Codes are two characters each, so the loop moves in pairs and leaves out a lone last
    // character.
    for (qsizetype i = 0; i + 1 < codes.size(); i += 2) {
        const QChar a = codes[i];
        if (a == u'/') {
            t += QChar(0x3002);  // 。
        } else if (a.isLetter() || a == u' ') {
            if (const int cp = NotationToKana(QStringView(codes).mid(i, 2))) t += QChar(cp);
        }
        // Doubled marks (script switches, accents, brackets) are not spoken.
    }
    // Speaking must not change how the next reading is drawn.
    KatakanaSection = sectionBefore;
    return t;
}

// Judges by the form of the id alone, not by what is installed. When it returns false, *voice is
// left as it was.
bool LocalVoiceFor(const QString& voiceId, speech::EngineVoice* voice) {
    static const QString jtalk = QStringLiteral("openjtalk:");
    if (voiceId.startsWith(jtalk)) {
        *voice = {speech::EngineVoice::OpenJTalk, voiceId.mid(jtalk.size())};
        return true;
    }
    if (voiceId == QLatin1String("espeak-ng:ja")) {
        *voice = {speech::EngineVoice::Espeak, {}};
        return true;
    }
    return false;
}

// Fills backend with the real engine and player. backend.fetch is not set here: until someone sets
// it, the online route ends in onlineFailed.
SpeechService::SpeechService(QObject* parent) : QObject(parent) {
    m_player = new speech::SoundPlayer(this);
    backend.synthesize = [this](const speech::EngineVoice& v, const QString& text,
                                std::function<void(bool, const QString&)> done) {
        synthesizer()->synthesize(v, text, [done = std::move(done)](const speech::SynthesisResult& r) {
            done(r.ok, r.wavFile);
        });
    };
    backend.playFile = [this](const QString& f) { return m_player->playFile(f); };
    backend.playBytes = [this](const QByteArray& b) { return m_player->playBytes(b); };
    backend.cancel = [this] {
        // Tests the member instead of calling synthesizer(), so that cancelling does not start the
        // search for engines.
        if (m_synthesizer) m_synthesizer->cancel();
        m_player->stop();
    };
    backend.installedVoices = [] { return FindJapaneseVoices(); };
    backend.haveSoundOutput = [] { return speech::SoundPlayer::haveAudioOutput(); };
}

SpeechService::~SpeechService() = default;

// Looking for the engines searches the program path and the dictionary
// folders: done when the first word is spoken, not at start.
speech::SpeechSynthesizer* SpeechService::synthesizer() {
    if (!m_synthesizer) m_synthesizer = new speech::SpeechSynthesizer(speech::SpeechEngines::find(), this);
    return m_synthesizer;
}

void SpeechService::setBusy(bool on) {
    // BusyChanged hears real changes only, so setBusy can be called freely.
    if (m_busy == on) return;
    m_busy = on;
    if (BusyChanged) BusyChanged(on);
}

void SpeechService::onlineFailed() {
    // Later, from the event loop: the message box must not hold up the call.
    QTimer::singleShot(0, this, [this] {
        if (!ShowError) return;
        ShowError(QStringLiteral("Ошибка в воспроизведении звука.\nПроверьте интернет-соединение."),
                  QStringLiteral("Error in playing the sound.\nCheck your internet connection."),
                  QStringLiteral("Errore durante la riproduzione del suono.\nControlla la tua connessione a internet."));
    });
}

// Reports a failed playback only when there is no sound output, and m_noSoundReported keeps this
// to one message instead of one per word.
void SpeechService::playFailed() {
    if (m_noSoundReported || !backend.haveSoundOutput || backend.haveSoundOutput()) return;
    m_noSoundReported = true;
    QTimer::singleShot(0, this, [this] {
        if (!ShowError) return;
        ShowError(QStringLiteral("Звуковое устройство не найдено: слово нельзя воспроизвести."),
                  QStringLiteral("No sound device was found: the word cannot be played."),
                  QStringLiteral("Nessun dispositivo audio trovato: la parola non può essere riprodotta."));
    });
}

// The reading "$" makes SpeechText return the haiku as written, with no decoding.
void SpeechService::SpeakHaiku() { PronounceTheWord(QStringLiteral("$"), HaikuText); }

void SpeechService::PronounceTheWord(const QString& reading, const QString& word) {
    // Settings are asked for on every call, so a newly chosen voice applies from the next word.
    const SpeechSettings s = Settings ? Settings() : SpeechSettings{};
    const QString text = SpeechText(reading, word, FirstWordOfEntry ? FirstWordOfEntry() : true);
    m_lastText = text;
    // The number rises before cancel runs, so a callback fired by the cancelling itself already
    // counts as outdated.
    const quint64 serial = ++m_serial;
    if (backend.cancel) backend.cancel();
    // Outdated callbacks return before they clear the busy state, so it is cleared here. This
    // comes before the empty check: an empty text still silences the previous word.
    setBusy(false);
    if (text.isEmpty()) {
        m_lastRoute = Route::None;
        return;
    }
    // The service may be destroyed before a result arrives; the guarded pointer is then null and
    // the callback returns.
    QPointer<SpeechService> self(this);
    speech::EngineVoice voice;
    bool local = s.voiceId != OnlineVoiceId && LocalVoiceFor(s.voiceId, &voice);
    // No voice chosen yet, or one that is gone: the first one installed.
    // Only the online choice itself goes online.
    if (!local && s.voiceId != OnlineVoiceId && backend.installedVoices) {
        const std::vector<SpeechVoice> installed = backend.installedVoices();
        local = !installed.empty() && LocalVoiceFor(installed.front().id, &voice);
    }
    if (local) {
        // A failing engine is not reported: nothing is heard.
        m_lastRoute = Route::Local;
        // Set before the call, because a backend that answers at once would otherwise clear the
        // state first and leave it stuck on.
        setBusy(true);
        backend.synthesize(voice, text, [self, serial](bool ok, const QString& wav) {
            if (!self || serial != self->m_serial) return;
            // Busy covers the making of the sound, not its playing, so it ends before playFile.
            self->setBusy(false);
            if (ok && self->backend.playFile && !self->backend.playFile(wav)) self->playFailed();
        });
        return;
    }
    m_lastRoute = Route::Online;
    const QUrl url = OnlineSpeechUrl(s.onlineAddress, s.onlineKey, text);
    if (url.isEmpty() || !backend.fetch) {
        // No address: nothing is sent, and the user hears why nothing plays.
        onlineFailed();
        return;
    }
    setBusy(true);
    backend.fetch(url, [self, serial](bool ok, const QByteArray& body) {
        if (!self || serial != self->m_serial) return;
        self->setBusy(false);
        // A reply that is no sound is not played and not reported.
        if (!ok) self->onlineFailed();
        else if (self->backend.playBytes && !self->backend.playBytes(body)) self->playFailed();
    });
}
