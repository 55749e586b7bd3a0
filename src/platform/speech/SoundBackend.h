#pragma once
// The side of SoundPlayer that speaks Qt Multimedia, made by the sound module
// (loadable/SoundModule.cpp) when the first sound is played.

#include <QString>

namespace speech {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Starts the WAV file (an absolute path) in the background.
    virtual void play(const QString& wavFile) = 0;
    virtual void stop() = 0;
};

using MakeSoundBackend = SoundBackend* (*)();
using HaveAudioOutput = bool (*)();
inline constexpr const char* kSoundModule = "kd_sound";
inline constexpr const char* kMakeSoundBackend = "kdMakeSoundBackend";
inline constexpr const char* kHaveAudioOutput = "kdHaveAudioOutput";

}  // namespace speech
