#pragma once
// Plays WAV sounds in the background through Qt Multimedia, loaded with the
// first sound (see LoadableModule.h). Without an audio
// output (no sound server, a machine without sound) nothing is heard and
// nothing is reported: speaking is never worth an error box of its own.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace speech {

class SoundBackend;

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Starts playing and returns at once; a sound still playing stops.
    // False when the sound cannot even be started (no file, no output).
    bool playFile(const QString& wavFile);
    // A sound held in memory (a reply of the online voice); it is kept in a
    // file of the player's own until the next sound.
    bool playBytes(const QByteArray& wav);
    void stop();

    // Whether the machine has an audio output at all.
    static bool haveAudioOutput();

private:
    std::unique_ptr<SoundBackend> m_backend;
    QTemporaryDir m_dir;
    int m_bytesSerial = 0;
};

// RIFF/WAVE header with at least one byte of samples.
bool LooksLikeWav(const QByteArray& head);

}  // namespace speech
