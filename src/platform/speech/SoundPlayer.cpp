#include "platform/speech/SoundPlayer.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSaveFile>
#include <QSoundEffect>
#include <QUrl>

namespace speech {

bool LooksLikeWav(const QByteArray& head) {
    return head.size() > 44 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent), m_dir(QDir::tempPath() + QStringLiteral("/kd-sound-XXXXXX")) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::haveAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

bool SoundPlayer::playFile(const QString& wavFile) {
    stop();
    QFile f(wavFile);
    if (!f.open(QIODevice::ReadOnly) || !LooksLikeWav(f.read(64))) return false;
    if (!haveAudioOutput()) return false;
    if (!m_effect) m_effect = new QSoundEffect(this);
    // The effect loads the file in the background and starts once loaded.
    m_effect->setSource(QUrl::fromLocalFile(QFileInfo(wavFile).absoluteFilePath()));
    m_effect->play();
    return true;
}

bool SoundPlayer::playBytes(const QByteArray& wav) {
    stop();
    if (!LooksLikeWav(wav) || !m_dir.isValid()) return false;
    // Two names in turn: the file of the sound before is not rewritten
    // while the effect may still hold it.
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("reply%1.wav").arg(++m_bytesSerial % 2));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size() || !out.commit()) return false;
    return playFile(file);
}

void SoundPlayer::stop() {
    if (m_effect) m_effect->stop();
}

}  // namespace speech
