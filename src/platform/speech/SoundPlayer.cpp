/*
 * Plays one WAV sound at a time through a backend from the sound module. The backend is made at
 * the first sound that gets that far and is then kept. playBytes saves its sound in the player's
 * temporary folder and continues in playFile, so both share the output test and the backend.
 */
#include "platform/speech/SoundPlayer.h"

#include "platform/os/LoadableModule.h"
#include "platform/speech/SoundBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace speech {

bool LooksLikeWav(const QByteArray& head) {
    // "WAVE" stands at bytes 8 to 11, after "RIFF" and a four-byte size that is not compared. The
    // usual header takes 44 bytes, hence more than 44.
    return head.size() > 44 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent), m_dir(QDir::tempPath() + QStringLiteral("/kd-sound-XXXXXX")) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::haveAudioOutput() {
    const auto have = reinterpret_cast<HaveAudioOutput>(ResolveLoadable(kSoundModule, kHaveAudioOutput));
    return have && have();
}

bool SoundPlayer::playFile(const QString& wavFile) {
    stop();
    QFile f(wavFile);
    if (!f.open(QIODevice::ReadOnly) || !LooksLikeWav(f.read(64))) return false;
    if (!haveAudioOutput()) return false;
    if (!m_backend)
        if (auto make = reinterpret_cast<MakeSoundBackend>(ResolveLoadable(kSoundModule, kMakeSoundBackend)))
            m_backend.reset(make());
    if (!m_backend) return false;
    m_backend->play(QFileInfo(wavFile).absoluteFilePath());
    return true;
}

bool SoundPlayer::playBytes(const QByteArray& wav) {
    stop();
    if (!LooksLikeWav(wav) || !m_dir.isValid()) return false;
    // Two names in turn: the file of the sound before is not rewritten
    // while the effect may still hold it.
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("reply%1.wav").arg(++m_bytesSerial % 2));
    // The serial runs 1, 2, 3, so the names are reply1, reply0, reply1.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size() || !out.commit()) return false;
    return playFile(file);
}

void SoundPlayer::stop() {
    if (m_backend) m_backend->stop();
}

}  // namespace speech
