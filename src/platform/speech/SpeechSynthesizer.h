#pragma once
// Speaks text into WAV files with one engine process per utterance. Nothing
// waits: the engine runs while the event loop goes on, and its result comes
// back through the utterance's callback.

#include "platform/speech/SpeechEngines.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QProcess;
class QTimer;

namespace speech {

struct SynthesisResult {
    bool ok = false;
    QString wavFile;  // on success: a non-empty WAV file, kept until two utterances later
    QString error;    // a short English description for logs
};

class SpeechSynthesizer : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const SynthesisResult&)>;

    explicit SpeechSynthesizer(SpeechEngines engines, QObject* parent = nullptr);
    ~SpeechSynthesizer() override;

    // Starts an engine on `text` and returns at once. `done` runs once from
    // the event loop, never inside this call. An utterance still running is
    // dropped: a new word replaces the old one, and its `done` never runs.
    void synthesize(const EngineVoice& voice, const QString& text, Done done);
    void cancel();
    bool busy() const { return m_process != nullptr; }

    const SpeechEngines& engines() const { return m_engines; }
    // An engine that hangs is stopped after this long.
    int timeoutMs = 30000;

private:
    void finish(const SynthesisResult& r);
    void failLater(Done done, const QString& error);

    SpeechEngines m_engines;
    QTemporaryDir m_dir;
    QProcess* m_process = nullptr;
    QTimer* m_timer = nullptr;
    Done m_done;
    QString m_wavFile;
    quint64 m_serial = 0;
};

}  // namespace speech
