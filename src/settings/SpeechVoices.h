#pragma once
// The voice list of the general settings: the Japanese voices this machine
// has (Open JTalk's HTS voices, espeak-ng's Japanese voice) and the online
// service as the last choice, with the saved choice (key VC) found again or
// replaced by the first item. Speaking itself is the speech module's.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

struct SpeechVoice {
    QString id;    // what key VC stores
    QString name;  // what the list shows
    bool operator==(const SpeechVoice&) const = default;
};

inline const QString OnlineVoiceId = QStringLiteral("Online");

// Folders searched for *.htsvoice files.
QStringList DefaultHtsVoiceDirs();

// The installed Japanese voices: each HTS voice file in `htsVoiceDirs`
// (id "openjtalk:" + file path, sorted by file name), then espeak-ng's
// Japanese voice when `espeakProgram` names an executable.
std::vector<SpeechVoice> FindJapaneseVoices(const QStringList& htsVoiceDirs, const QString& espeakProgram);
// The same on this machine.
std::vector<SpeechVoice> FindJapaneseVoices();

struct VoiceChoice {
    std::vector<SpeechVoice> items;  // voices, then the online item
    int chosen = 0;
};
// The list with the online item appended (its text in `language`) and the
// item of `chosenId`; without a saved choice the first voice, and a saved
// voice that is gone falls back to the first item.
VoiceChoice ChooseVoice(const std::vector<SpeechVoice>& voices, const QString& chosenId, int language);

// The online voice's request for `text`: http on the service's `host` (a
// port may follow; a typed scheme or path is dropped), path
// /v2/Http.svc/Speak, then appId, language and text, in that order, each
// percent-encoded as UTF-8. No usable host gives an empty URL: the service is
// never asked.
QUrl OnlineSpeechUrl(const QString& host, const QString& key, const QString& text);
