#pragma once
// The speech engines of this machine and their command lines. Each utterance
// runs one engine process that reads the text from a file and writes a WAV
// file; the text never passes through a shell.

#include <QString>
#include <QStringList>

namespace speech {

// What the machine has; an empty field is a missing piece.
struct SpeechEngines {
    QString openJTalkProgram;     // open_jtalk
    QString openJTalkDictionary;  // the folder of its NAIST dictionary
    QString espeakProgram;        // espeak-ng

    // Open JTalk can speak with a voice file only when the program, its
    // dictionary and that file are all there.
    bool openJTalkUsable(const QString& voiceFile) const;
    bool espeakUsable() const { return !espeakProgram.isEmpty(); }

    // Looks for the programs on the PATH and for the dictionary in the
    // folders the Debian packages use.
    static SpeechEngines find();
};

// A voice as the engines see it: Open JTalk with an HTS voice file, or
// espeak-ng's Japanese voice.
struct EngineVoice {
    enum Kind { OpenJTalk, Espeak } kind = Espeak;
    QString voiceFile;  // OpenJTalk only
};

struct EngineCommand {
    QString program;  // empty: no engine can speak
    QStringList arguments;
    EngineVoice::Kind kind = EngineVoice::Espeak;
};

// The command that speaks the UTF-8 text in `textFile` into `wavFile` with
// `voice`; espeak-ng stands in when Open JTalk or its voice is missing.
EngineCommand CommandFor(const SpeechEngines& engines, const EngineVoice& voice, const QString& textFile,
                         const QString& wavFile);

}  // namespace speech
