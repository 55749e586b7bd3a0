/*
 * Scans folders for voice files, turns them into list entries, marks the entry that matches a
 * saved id, and builds the request address for the online service. The result of
 * FindJapaneseVoices is meant as input for ChooseVoice, which adds the online item at the end.
 * OnlineSpeechUrl stands apart and only works on strings: it sends nothing, and an empty result
 * tells the caller that there is no host to ask. No state is kept between calls.
 */
#include "settings/SpeechVoices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

QStringList DefaultHtsVoiceDirs() {
    return {QStringLiteral("/usr/share/hts-voice"), QStringLiteral("/usr/local/share/hts-voice"),
            QStringLiteral("/usr/share/open-jtalk/voices")};
}

std::vector<SpeechVoice> FindJapaneseVoices(const QStringList& htsVoiceDirs, const QString& espeakProgram) {
    std::vector<SpeechVoice> voices;
    QFileInfoList files;
    for (const QString& dir : htsVoiceDirs) {
        const QDir d(dir);
        if (!d.exists()) continue;
        files += d.entryInfoList({QStringLiteral("*.htsvoice")}, QDir::Files);
        // The Debian voice packages put each voice in a folder of its own.
        for (const QFileInfo& sub : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            files += QDir(sub.filePath()).entryInfoList({QStringLiteral("*.htsvoice")}, QDir::Files);
    }
    // All folders are sorted together, so a voice's place depends on its file name and not on
    // where it was found.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    for (const QFileInfo& f : files) {
        const SpeechVoice v{QStringLiteral("openjtalk:") + f.absoluteFilePath(),
                            QStringLiteral("Open JTalk: ") + f.completeBaseName()};
        // The id holds the absolute path, so a folder listed twice gives one entry, while files of
        // the same name in two folders both stay.
        if (std::find(voices.begin(), voices.end(), v) == voices.end()) voices.push_back(v);
    }
    // findExecutable gives an empty string when the program is not installed, and the entry is
    // then left out.
    if (!espeakProgram.isEmpty() && QFileInfo(espeakProgram).isExecutable())
        voices.push_back({QStringLiteral("espeak-ng:ja"), QStringLiteral("eSpeak NG: Japanese")});
    return voices;
}

std::vector<SpeechVoice> FindJapaneseVoices() {
    return FindJapaneseVoices(DefaultHtsVoiceDirs(), QStandardPaths::findExecutable(QStringLiteral("espeak-ng")));
}

VoiceChoice ChooseVoice(const std::vector<SpeechVoice>& voices, const QString& chosenId, int language) {
    VoiceChoice c;
    c.items = voices;
    // Added before the search, so the list is never empty and index 0 is valid even on a machine
    // without voices.
    c.items.push_back({OnlineVoiceId, language == 2 ? QStringLiteral("Через онлайн-сервис")
                                                    : QStringLiteral("Via online service")});
    c.chosen = 0;
    for (int i = 0; i < int(c.items.size()); ++i)
        if (!chosenId.isEmpty() && c.items[size_t(i)].id == chosenId) c.chosen = i;
    return c;
}

QUrl OnlineSpeechUrl(const QString& host, const QString& key, const QString& text) {
    QString h = host.trimmed();
    // A whole address pasted in place of the host gives its host: the service
    // answers on its own path only.
    const qsizetype scheme = h.indexOf(QStringLiteral("://"));
    if (scheme >= 0) h.remove(0, scheme + 3);
    const qsizetype end = h.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0) h.truncate(end);
    if (h.isEmpty()) return {};
    QUrl url(QStringLiteral("http://") + h + QStringLiteral("/v2/Http.svc/Speak"), QUrl::StrictMode);
    // Anything but a host name and port ("user@", blanks) is no host: the
    // key must not go somewhere else.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return {};
    // Both values are encoded before they are joined, so an "&" in the text arrives as %26 and
    // cannot begin another parameter.
    url.setQuery(QStringLiteral("appId=") + QString::fromLatin1(QUrl::toPercentEncoding(key)) +
                     QStringLiteral("&language=ja&text=") + QString::fromLatin1(QUrl::toPercentEncoding(text)),
                 QUrl::StrictMode);
    return url;
}
