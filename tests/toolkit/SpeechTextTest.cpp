// The text a word is spoken with, and where the speech service sends it:
// which voice, which request, what is played, what is reported.
#include "settings/SpeechVoices.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/SpeechService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct CodeCase {
    const char* reading;
    const char* code;
};

TEST(SpeechText, ReadingIsCleanedForSpeaking) {
    const CodeCase cases[] = {
        {"kore-ha", "korewa"},           // the particle は is read wa
        {"kore-ha nani", "korewa nani"},  // also before a blank
        {"tokyo:-he", "tokyo: e"},       // the particle へ is read e
        {"ha-hana", "hahana"},           // -ha followed by more letters only loses its hyphen
        {"yama-hei", "yamahei"},
        {"(o)kane", "okane"},            // brackets go
        {"tabe-ru", "taberu"},
        {"abc*def", "abc"},              // cut at "*"
        {"abc/*def", "abc/def"},         // "/" keeps its "*" from cutting
        {"abc/*", "abc/"},               // ... unless the "*" is the last character
        {"-ha", "wa"},
        {"", ""},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(SpeechReadingCode(QString::fromUtf8(c.reading)).toStdString(), c.code) << c.reading;
}

struct TextCase {
    const char* reading;
    const char* word;
    bool firstWordOfEntry;
    const char* spoken;
};

TEST(SpeechText, WrittenFormOrReadingInKatakana) {
    const TextCase cases[] = {
        {"hon", "本", true, "ホン"},                // the first word of its entry: from its reading
        {"hon", "本", false, "本"},                 // any other word as written
        {"hon", "本$", true, "本"},                 // a final "$" on the word, dropped
        {"hon$", "本", true, "本"},                 // or on the reading
        {"$", "蝸牛、そろそろ登れ、富士の山", true, "蝸牛、そろそろ登れ、富士の山"},
        {"kore-ha", "これは", true, "コレワ"},
        {"doko-he", "どこへ", true, "ドコエ"},
        {"kyo:", "今日", true, "キョー"},          // a long vowel in katakana is the long mark
        {"hai/iie", "はい。いいえ", true, "ハイ。イイエ"},
        {"sakura*hana", "桜", true, "サクラ"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(SpeechText(QString::fromUtf8(c.reading), QString::fromUtf8(c.word), c.firstWordOfEntry).toStdString(),
                  c.spoken)
            << c.reading << " " << c.word;
}

TEST(SpeechText, LeavesTheKatakanaSwitchAsItFoundIt) {
    for (const bool before : {false, true}) {
        ResetReadingFlags();
        KatakanaSection = before;
        EXPECT_EQ(SpeechText(QStringLiteral("ne:ko"), QStringLiteral("猫")).isEmpty(), false);
        EXPECT_EQ(KatakanaSection, before);
        // A reading that switches script itself changes nothing either.
        SpeechText(QStringLiteral("@neko"), QStringLiteral("猫"));
        EXPECT_EQ(KatakanaSection, before);
    }
    ResetReadingFlags();
}

// The service with a recording backend in place of the engines, the sound
// output and the network.
class SpeechRouting : public ::testing::Test {
protected:
    struct Synth {
        speech::EngineVoice voice;
        QString text;
        std::function<void(bool, const QString&)> done;
    };
    struct Fetch {
        QUrl url;
        std::function<void(bool, const QByteArray&)> done;
    };

    void SetUp() override {
        service.Settings = [this] { return settings; };
        service.ShowError = [this](const QString&, const QString& e, const QString&) { errors << e; };
        service.BusyChanged = [this](bool on) { busy.push_back(on); };
        service.backend.synthesize = [this](const speech::EngineVoice& v, const QString& t,
                                            std::function<void(bool, const QString&)> d) {
            synths.push_back({v, t, std::move(d)});
        };
        service.backend.playFile = [this](const QString& f) {
            played << f;
            return true;
        };
        service.backend.playBytes = [this](const QByteArray& b) {
            playedBytes << b;
            return true;
        };
        service.backend.fetch = [this](const QUrl& u, std::function<void(bool, const QByteArray&)> d) {
            fetches.push_back({u, std::move(d)});
        };
        service.backend.cancel = [this] { ++cancels; };
        service.backend.installedVoices = [] { return std::vector<SpeechVoice>{}; };
    }
    static void spin() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    SpeechService service;
    SpeechSettings settings;
    QStringList errors, played;
    QList<QByteArray> playedBytes;
    std::vector<bool> busy;
    std::vector<Synth> synths;
    std::vector<Fetch> fetches;
    int cancels = 0;
};

TEST_F(SpeechRouting, LocalVoiceMakesTheSoundThenPlaysIt) {
    settings.voiceId = QStringLiteral("openjtalk:/usr/share/hts-voice/x/x.htsvoice");
    service.PronounceTheWord(QStringLiteral("hon"), QStringLiteral("本"));
    ASSERT_EQ(synths.size(), 1u);
    EXPECT_EQ(synths[0].voice.kind, speech::EngineVoice::OpenJTalk);
    EXPECT_EQ(synths[0].voice.voiceFile, QStringLiteral("/usr/share/hts-voice/x/x.htsvoice"));
    EXPECT_EQ(synths[0].text, QStringLiteral("ホン"));
    EXPECT_EQ(service.lastRoute(), SpeechService::Route::Local);
    EXPECT_TRUE(service.busy());
    EXPECT_TRUE(played.isEmpty());  // nothing plays before the engine is done
    synths[0].done(true, QStringLiteral("/tmp/1.wav"));
    EXPECT_EQ(played, QStringList{QStringLiteral("/tmp/1.wav")});
    EXPECT_FALSE(service.busy());
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_TRUE(fetches.empty());

    // A failing engine: nothing heard, nothing reported.
    settings.voiceId = QStringLiteral("espeak-ng:ja");
    service.PronounceTheWord(QStringLiteral("$"), QStringLiteral("猫"));
    ASSERT_EQ(synths.size(), 2u);
    EXPECT_EQ(synths[1].voice.kind, speech::EngineVoice::Espeak);
    synths[1].done(false, {});
    spin();
    EXPECT_EQ(played.size(), 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SpeechRouting, NoSoundDeviceIsSaidOnceASession) {
    settings.voiceId = QStringLiteral("espeak-ng:ja");
    bool device = false;
    service.backend.haveSoundOutput = [&] { return device; };
    service.backend.playFile = [](const QString&) { return false; };
    struct Case {
        bool deviceThere;
        int errorsAfter;
    };
    // With a device a sound that does not start is no matter for a message;
    // without one the first failure is said, the next ones are not.
    for (const Case c : {Case{true, 0}, Case{false, 1}, Case{false, 1}}) {
        device = c.deviceThere;
        service.PronounceTheWord(QStringLiteral("hon"), QStringLiteral("本"));
        synths.back().done(true, QStringLiteral("/tmp/1.wav"));
        spin();
        EXPECT_EQ(errors.size(), c.errorsAfter) << c.deviceThere;
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("No sound device"))) << errors[0].toStdString();
}

TEST_F(SpeechRouting, ANewerWordReplacesTheOneUnderWay) {
    settings.voiceId = QStringLiteral("espeak-ng:ja");
    service.PronounceTheWord(QStringLiteral("$"), QStringLiteral("一"));
    const int cancelsBefore = cancels;
    service.PronounceTheWord(QStringLiteral("$"), QStringLiteral("二"));
    EXPECT_GT(cancels, cancelsBefore);
    ASSERT_EQ(synths.size(), 2u);
    synths[0].done(true, QStringLiteral("/tmp/old.wav"));  // late: dropped
    EXPECT_TRUE(played.isEmpty());
    EXPECT_TRUE(service.busy());
    synths[1].done(true, QStringLiteral("/tmp/new.wav"));
    EXPECT_EQ(played, QStringList{QStringLiteral("/tmp/new.wav")});
    EXPECT_FALSE(service.busy());
}

TEST_F(SpeechRouting, OnlineVoiceWithoutAddressSendsNothingAndSaysSoLater) {
    settings.voiceId = OnlineVoiceId;
    service.PronounceTheWord(QStringLiteral("hon"), QStringLiteral("本"));
    EXPECT_TRUE(fetches.empty());
    EXPECT_TRUE(synths.empty());
    EXPECT_TRUE(errors.isEmpty());  // not inside the call
    spin();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Error in playing the sound.\nCheck your internet connection.")});
    EXPECT_FALSE(service.busy());
}

TEST_F(SpeechRouting, OnlineVoiceFetchesAndPlaysOrReportsTheFailure) {
    settings.voiceId = OnlineVoiceId;
    settings.onlineAddress = QStringLiteral("tts.example");
    settings.onlineKey = QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567");
    service.PronounceTheWord(QStringLiteral("$"), QStringLiteral("本$"));
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].url.toString(QUrl::FullyEncoded),
              QStringLiteral("http://tts.example/v2/Http.svc/Speak?appId=0123456789ABCDEF0123456789ABCDEF01234567"
                             "&language=ja&text=%E6%9C%AC"));
    EXPECT_TRUE(service.busy());
    fetches[0].done(true, QByteArray("RIFF...."));
    EXPECT_EQ(playedBytes.size(), 1);
    EXPECT_FALSE(service.busy());

    service.PronounceTheWord(QStringLiteral("$"), QStringLiteral("犬"));
    ASSERT_EQ(fetches.size(), 2u);
    fetches[1].done(false, {});
    spin();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(playedBytes.size(), 1);
}

TEST_F(SpeechRouting, OnlineChoiceNeverUsesALocalEngine) {
    // Only the online choice goes online; no voice chosen yet, or one that is
    // gone, speaks with the first voice installed, and online when there is none.
    const SpeechVoice espeak{QStringLiteral("espeak-ng:ja"), QStringLiteral("eSpeak NG: Japanese")};
    const struct {
        QString id;
        std::vector<SpeechVoice> installed;
        SpeechService::Route route;
    } cases[] = {
        {OnlineVoiceId, {espeak}, SpeechService::Route::Online},
        {QString(), {espeak}, SpeechService::Route::Local},
        {QStringLiteral("sapi:gone"), {espeak}, SpeechService::Route::Local},
        {QString(), {}, SpeechService::Route::Online},
        {QStringLiteral("sapi:gone"), {}, SpeechService::Route::Online},
    };
    for (const auto& c : cases) {
        synths.clear();
        settings.voiceId = c.id;
        service.backend.installedVoices = [&c] { return c.installed; };
        service.PronounceTheWord(QStringLiteral("hon"), QStringLiteral("本"));
        EXPECT_EQ(service.lastRoute(), c.route) << c.id.toStdString() << " " << c.installed.size();
        EXPECT_EQ(synths.empty(), c.route == SpeechService::Route::Online) << c.id.toStdString();
    }
}

}  // namespace

namespace {

// The real engines behind the service: the call returns while the engine
// runs, and the window's event loop keeps turning until the sound is ready.
TEST(SpeechService, SpeakingReturnsAtOnceAndTheEventLoopRuns) {
    // The first Open JTalk voice of this machine, else espeak-ng.
    const std::vector<SpeechVoice> hts = FindJapaneseVoices(DefaultHtsVoiceDirs(), QString());
    QString voiceId = hts.empty() ? QString() : hts.front().id;
    const speech::SpeechEngines engines = speech::SpeechEngines::find();
    speech::EngineVoice v;
    if (voiceId.isEmpty() || !LocalVoiceFor(voiceId, &v) || !engines.openJTalkUsable(v.voiceFile))
        voiceId = engines.espeakUsable() ? QStringLiteral("espeak-ng:ja") : QString();
    if (voiceId.isEmpty()) GTEST_SKIP() << "no speech engine is installed (Open JTalk or espeak-ng; scripts/install-deps.sh)";

    SpeechService service;
    service.Settings = [&] { return SpeechSettings{voiceId, {}, {}}; };
    QStringList played;
    service.backend.playFile = [&](const QString& f) {
        played << f;
        return true;
    };
    service.PronounceTheWord(QStringLiteral("$"), QStringLiteral("こんにちは"));
    EXPECT_TRUE(service.busy());
    EXPECT_TRUE(played.isEmpty());

    int ticks = 0;
    QEventLoop loop;
    QTimer tick, guard;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        ++ticks;
        if (!played.isEmpty()) loop.quit();
    });
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    tick.start(0);
    guard.start(60000);  // a hung engine ends the wait, not the test run
    loop.exec();
    ASSERT_EQ(played.size(), 1) << voiceId.toStdString();
    EXPECT_GT(ticks, 1);  // the loop went round while the engine worked
    EXPECT_GT(QFileInfo(played.front()).size(), 1000);
    EXPECT_FALSE(service.busy());
}

}  // namespace
