// The voice list: the HTS voices and espeak-ng found on disk, the online
// item last, and the saved choice found again or replaced.

#include "settings/SpeechVoices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

TEST(SpeechVoices, FindsHtsVoicesInTheirFoldersAndEspeak) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("hts/nitech_jp_atr503_m001/nitech_jp_atr503_m001.htsvoice"));
    const QString b = dir.filePath(QStringLiteral("hts/mei_normal.htsvoice"));
    touch(a);
    touch(b);
    touch(dir.filePath(QStringLiteral("hts/readme.txt")));
    const QString espeak = dir.filePath(QStringLiteral("bin/espeak-ng"));
    touch(espeak, true);
    const QString notExecutable = dir.filePath(QStringLiteral("bin/plain"));
    touch(notExecutable);

    struct Case {
        QStringList dirs;
        QString espeak;
        std::vector<QString> ids;
    };
    const Case cases[] = {
        {{}, QString(), {}},
        {{dir.filePath(QStringLiteral("missing"))}, QString(), {}},
        // Sorted by file name; the same folder twice lists each voice once.
        {{dir.filePath(QStringLiteral("hts")), dir.filePath(QStringLiteral("hts"))},
         QString(),
         {QStringLiteral("openjtalk:") + QFileInfo(b).absoluteFilePath(),
          QStringLiteral("openjtalk:") + QFileInfo(a).absoluteFilePath()}},
        {{}, espeak, {QStringLiteral("espeak-ng:ja")}},
        {{}, notExecutable, {}},
    };
    for (const Case& c : cases) {
        const auto voices = FindJapaneseVoices(c.dirs, c.espeak);
        std::vector<QString> ids;
        for (const SpeechVoice& v : voices) ids.push_back(v.id);
        EXPECT_EQ(ids, c.ids) << qPrintable(c.dirs.join(u',') + u'|' + c.espeak);
    }
}

TEST(SpeechVoices, SavedChoiceIsFoundAgainOrReplaced) {
    const std::vector<SpeechVoice> two = {{QStringLiteral("openjtalk:/m001"), QStringLiteral("m001")},
                                          {QStringLiteral("espeak-ng:ja"), QStringLiteral("eSpeak")}};
    struct Case {
        std::vector<SpeechVoice> voices;
        const char* saved;
        int chosen;
    };
    const Case cases[] = {
        {two, "", 0},                   // nothing saved: the first voice
        {two, "espeak-ng:ja", 1},       // found again
        {two, "Online", 2},             // the online item is last
        {two, "openjtalk:/gone", 0},    // a voice that is gone: the first item
        {{}, "openjtalk:/gone", 0},     // no voice at all: the online item
        {{}, "", 0},
    };
    for (const Case& c : cases) {
        const VoiceChoice choice = ChooseVoice(c.voices, QString::fromLatin1(c.saved), 1);
        ASSERT_EQ(choice.items.size(), c.voices.size() + 1);
        EXPECT_EQ(choice.items.back().id, OnlineVoiceId);
        EXPECT_EQ(choice.chosen, c.chosen) << c.saved;
    }
    EXPECT_EQ(ChooseVoice({}, QString(), 2).items.back().name, QStringLiteral("Через онлайн-сервис"));
    EXPECT_EQ(ChooseVoice({}, QString(), 1).items.back().name, QStringLiteral("Via online service"));
}

TEST(SpeechVoices, OnlineVoiceRequest) {
    struct Case {
        const char* host;
        const char* key;
        const char* text;
        const char* url;  // empty: nothing is sent
    };
    const Case cases[] = {
        {"", "KEY", "本", ""},  // no host: never asked
        {"   ", "KEY", "本", ""},
        {"tts.example", "AB12", "本", "http://tts.example/v2/Http.svc/Speak?appId=AB12&language=ja&text=%E6%9C%AC"},
        {" tts.example:8080 ", "AB12", "x", "http://tts.example:8080/v2/Http.svc/Speak?appId=AB12&language=ja&text=x"},
        // The text and the key cannot add query keys.
        {"tts.example", "A&B", "a&b=c d",
         "http://tts.example/v2/Http.svc/Speak?appId=A%26B&language=ja&text=a%26b%3Dc%20d"},
        // A whole address typed in place of the host: its host, the service's path.
        {"https://tts.example/speak?v=2", "", "x", "http://tts.example/v2/Http.svc/Speak?appId=&language=ja&text=x"},
        {"tts.example/v2/Http.svc/Speak", "K", "x", "http://tts.example/v2/Http.svc/Speak?appId=K&language=ja&text=x"},
        // Not a host: the key goes nowhere.
        {"me@evil.example", "K", "x", ""},
        {"tts example", "K", "x", ""},
        {"http://", "K", "x", ""},
    };
    for (const Case& c : cases) {
        const QUrl url = OnlineSpeechUrl(QString::fromUtf8(c.host), QString::fromUtf8(c.key), QString::fromUtf8(c.text));
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), c.url) << c.host;
    }
}

}  // namespace
