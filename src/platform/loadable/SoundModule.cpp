// The sound module: SoundPlayer's output on Qt Multimedia. Built as a
// library of its own and loaded with the first sound.
#include "platform/speech/SoundBackend.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace speech {
namespace {

class QtSoundBackend final : public SoundBackend {
public:
    void play(const QString& wavFile) override {
        // The effect loads the file in the background and starts once loaded.
        m_effect.setSource(QUrl::fromLocalFile(wavFile));
        m_effect.play();
    }
    void stop() override { m_effect.stop(); }

private:
    QSoundEffect m_effect;
};

}  // namespace
}  // namespace speech

extern "C" Q_DECL_EXPORT speech::SoundBackend* kdMakeSoundBackend() { return new speech::QtSoundBackend; }
extern "C" Q_DECL_EXPORT bool kdHaveAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }
