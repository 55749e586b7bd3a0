/*
 * Finds the speech programs and builds the command line for one utterance. SpeechEngines::find
 * records what is installed, and CommandFor combines that record with the wanted voice and the two
 * file names. No process is started here; the caller gets the program and its argument list.
 */
#include "platform/speech/SpeechEngines.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace speech {

// The voice file is looked up at each call, while the program and dictionary are as find() saw
// them.
bool SpeechEngines::openJTalkUsable(const QString& voiceFile) const {
    return !openJTalkProgram.isEmpty() && !openJTalkDictionary.isEmpty() && !voiceFile.isEmpty() &&
           QFileInfo(voiceFile).isFile();
}

SpeechEngines SpeechEngines::find() {
    SpeechEngines e;
    e.openJTalkProgram = QStandardPaths::findExecutable(QStringLiteral("open_jtalk"));
    e.espeakProgram = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    for (const QString& dir : {QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic"),
                               QStringLiteral("/usr/share/open-jtalk/dic"),
                               QStringLiteral("/usr/local/share/open-jtalk/dic")}) {
        // sys.dic is what Open JTalk's analyser opens first.
        if (QFileInfo(QDir(dir).filePath(QStringLiteral("sys.dic"))).isFile()) {
            e.openJTalkDictionary = dir;
            // The first folder that holds the dictionary wins, so the order of the list is the
            // order of preference.
            break;
        }
    }
    return e;
}

EngineCommand CommandFor(const SpeechEngines& engines, const EngineVoice& voice, const QString& textFile,
                         const QString& wavFile) {
    EngineCommand c;
    // An OpenJTalk voice whose file is gone falls through to the next branch, and the command's
    // kind then says Espeak.
    if (voice.kind == EngineVoice::OpenJTalk && engines.openJTalkUsable(voice.voiceFile)) {
        c.kind = EngineVoice::OpenJTalk;
        c.program = engines.openJTalkProgram;
        c.arguments = {QStringLiteral("-x"), engines.openJTalkDictionary, QStringLiteral("-m"), voice.voiceFile,
                       QStringLiteral("-ow"), wavFile, textFile};
    } else if (engines.espeakUsable()) {
        c.kind = EngineVoice::Espeak;
        c.program = engines.espeakProgram;
        // -b 1: the text file is UTF-8.
        c.arguments = {QStringLiteral("-v"), QStringLiteral("ja"), QStringLiteral("-b"), QStringLiteral("1"),
                       QStringLiteral("-w"), wavFile, QStringLiteral("-f"), textFile};
    }
    // With no usable engine the kind still reads Espeak, so only the empty program shows the
    // failure.
    return c;
}

}  // namespace speech
