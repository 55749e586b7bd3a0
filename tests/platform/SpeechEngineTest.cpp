// The speech engines as processes: the real ones make a WAV of a Japanese
// word, a stand-in engine (a small script) shows what the synthesizer hands
// over and how it deals with an engine that fails, hangs or is replaced.
#include "platform/speech/SoundPlayer.h"
#include "platform/speech/SpeechEngines.h"
#include "platform/speech/SpeechSynthesizer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace speech;

namespace {

// Runs the event loop until `result` is set; a guard ends a hung wait.
bool waitFor(const std::optional<SynthesisResult>& result, int* ticks = nullptr) {
    // The callback that fills `result` arrives through this event loop, so the wait must run the
    // loop and not sleep. A 5 ms tick polls the optional, because nothing signals the loop
    // directly when it is set. False means that the 60 second guard ran out first.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (ticks) ++*ticks;
        if (result) loop.quit();
    });
    tick.start(5);
    // A result that is already there needs no loop at all.
    if (!result) loop.exec();
    return result.has_value();
}

// A file that cannot be opened gives an empty array, the same as an empty file. Callers notice it
// because LooksLikeWav refuses empty bytes.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives an empty path when the voice file is absent, which the caller passes on to
// openJTalkUsable() to decide whether to skip.
QString installedVoice() {
    const QString v = QStringLiteral("/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice");
    return QFileInfo(v).isFile() ? v : QString();
}

// Speaks こんにちは with one engine alone (the other hidden) and checks the WAV.
void speakKonnichiwa(const SpeechEngines& only, const EngineVoice& voice) {
    // The ASSERT lines below leave only this helper, not the test that called it, so the tests
    // call it as their last step.
    SpeechSynthesizer synth(only);
    std::optional<SynthesisResult> result;
    synth.synthesize(voice, QStringLiteral("こんにちは"), [&](const SynthesisResult& r) { result = r; });
    ASSERT_TRUE(waitFor(result));
    ASSERT_TRUE(result->ok) << result->error.toStdString();
    // CommandFor may fall back to another engine than the one asked for. The empty paths do not
    // matter here, as only the chosen kind is compared.
    EXPECT_EQ(CommandFor(only, voice, {}, {}).kind, voice.kind);
    const QByteArray wav = fileBytes(result->wavFile);
    EXPECT_TRUE(LooksLikeWav(wav));
    EXPECT_GT(wav.size(), 1000);  // a second of speech is tens of kilobytes
}

TEST(SpeechEngines, OpenJTalkSpeaksKonnichiwaIntoAWav) {
    SpeechEngines only = SpeechEngines::find();
    if (!only.openJTalkUsable(installedVoice()))
        GTEST_SKIP() << "Open JTalk is not usable here: open_jtalk, its NAIST dictionary (open-jtalk-mecab-naist-jdic) "
                        "or the voice hts-voice-nitech-jp-atr503-m001 is missing; scripts/install-deps.sh installs them";
    // Without espeak-ng there is nothing to fall back to, so a WAV can only come from Open JTalk.
    only.espeakProgram.clear();
    speakKonnichiwa(only, {EngineVoice::OpenJTalk, installedVoice()});
}

TEST(SpeechEngines, EspeakSpeaksKonnichiwaIntoAWav) {
    SpeechEngines only = SpeechEngines::find();
    if (!only.espeakUsable())
        GTEST_SKIP() << "espeak-ng is not installed; scripts/install-deps.sh installs it";
    only.openJTalkProgram.clear();
    speakKonnichiwa(only, {EngineVoice::Espeak, {}});
}

// One row of the selection table: the four flags say which parts exist, `asked` is the engine the
// user chose, and `program` is the bare file name expected, without its folder.
struct CommandCase {
    const char* what;
    bool jtalk, dictionary, voiceFile, espeak;
    EngineVoice::Kind asked;
    const char* program;  // "" none
};

TEST(SpeechEngines, OpenJTalkWhenComplete_ElseEspeak) {
    QTemporaryDir dir;
    const QString voice = dir.filePath(QStringLiteral("v.htsvoice"));
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // rows that expect open_jtalk therefore rest on the voice file being there, not on its
    // contents.
    QFile(voice).open(QIODevice::WriteOnly);
    const CommandCase cases[] = {
        {"all there", true, true, true, true, EngineVoice::OpenJTalk, "open_jtalk"},
        {"voice gone", true, true, false, true, EngineVoice::OpenJTalk, "espeak-ng"},
        {"no dictionary", true, false, true, true, EngineVoice::OpenJTalk, "espeak-ng"},
        {"no open_jtalk", false, true, true, true, EngineVoice::OpenJTalk, "espeak-ng"},
        {"espeak chosen", true, true, true, true, EngineVoice::Espeak, "espeak-ng"},
        {"nothing", false, false, true, false, EngineVoice::OpenJTalk, ""},
        {"voice gone, no espeak", true, true, false, false, EngineVoice::OpenJTalk, ""},
    };
    for (const CommandCase& c : cases) {
        SpeechEngines e;
        // These paths only feed the choice and the argument list; no engine is started in this
        // test. A part that is missing in the row keeps its default value.
        if (c.jtalk) e.openJTalkProgram = QStringLiteral("/bin/open_jtalk");
        if (c.dictionary) e.openJTalkDictionary = QStringLiteral("/dic");
        if (c.espeak) e.espeakProgram = QStringLiteral("/bin/espeak-ng");
        // A voice that is gone is a path that was never created, not an empty path: the setting
        // still names a file.
        const EngineVoice v{c.asked, c.voiceFile ? voice : dir.filePath(QStringLiteral("gone.htsvoice"))};
        const EngineCommand cmd = CommandFor(e, v, QStringLiteral("/t/in.txt"), QStringLiteral("/t/out.wav"));
        // With no engine left the program is empty, and so is its file name, which matches the ""
        // of the table.
        EXPECT_EQ(QFileInfo(cmd.program).fileName().toStdString(), c.program) << c.what;
        if (cmd.program.isEmpty()) continue;
        // The text goes as a file and the sound comes back as one.
        EXPECT_TRUE(cmd.arguments.contains(QStringLiteral("/t/in.txt"))) << c.what;
        EXPECT_TRUE(cmd.arguments.contains(QStringLiteral("/t/out.wav"))) << c.what;
        // For Open JTalk the whole list is compared, so a changed order or an extra option fails
        // too; for espeak-ng only the presence of both paths is checked.
        if (cmd.kind == EngineVoice::OpenJTalk) {
            EXPECT_EQ(cmd.arguments, (QStringList{QStringLiteral("-x"), QStringLiteral("/dic"), QStringLiteral("-m"), voice,
                                                  QStringLiteral("-ow"), QStringLiteral("/t/out.wav"),
                                                  QStringLiteral("/t/in.txt")}));
        }
    }
}

// A stand-in for espeak-ng: a script that copies the text file into the WAV
// behind a header, or misbehaves as told by the text.
class FakeEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString script = dir.filePath(QStringLiteral("engine"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text's first word picks the behaviour, and any other text is copied to the -w file
        // after 16 header bytes and 40 zeros. `exec` lets sleep take the place of the shell, so
        // stopping the engine's process stops the sleep as well and leaves no child behind.
        f.write("#!/bin/sh\n"
                "while [ $# -gt 0 ]; do case \"$1\" in -w) wav=\"$2\"; shift;; -f) txt=\"$2\"; shift;; esac; shift; done\n"
                "case \"$(cat \"$txt\")\" in\n"
                "  fail*) exit 3;;\n"
                "  silent*) exit 0;;\n"
                "  hang*) exec sleep 30;;\n"
                "esac\n"
                "{ printf 'RIFF\\044\\000\\000\\000WAVEfmt '; head -c 40 /dev/zero; cat \"$txt\"; } > \"$wav\"\n");
        // Closing flushes the script to disk, and it has to come before the first run: Linux
        // refuses to execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        engines.espeakProgram = script;
    }
    // Starts one utterance and waits for its result. The check before the wait also covers
    // requests refused without running an engine, such as blank text or no engine installed: they
    // too must answer after synthesize() has returned.
    std::optional<SynthesisResult> speak(SpeechSynthesizer& s, const QString& text) {
        std::optional<SynthesisResult> result;
        s.synthesize({EngineVoice::Espeak, {}}, text, [&](const SynthesisResult& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "the result must come from the event loop";
        waitFor(result);
        return result;
    }
    QTemporaryDir dir;
    SpeechEngines engines;
};

TEST_F(FakeEngine, TextReachesTheEngineAsAFileUntouchedByAnyShell) {
    SpeechSynthesizer synth(engines);
    const QString marker = dir.filePath(QStringLiteral("marker"));
    // If a shell ever expanded this text, either `touch` would create the marker file. The quotes,
    // the redirections and the line break would also change on the way.
    const QString text = QStringLiteral("本 $(touch %1); `touch %1` 'q' \"dq\" & | > <\nnext line").arg(marker);
    const auto r = speak(synth, text);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no result");
    const QByteArray wav = fileBytes(r->wavFile);
    QString expected = text;
    expected.replace(QLatin1Char('\n'), QLatin1Char(' '));  // one line for the engine
    // The copied text starts at byte 56, after 16 + 40 bytes written by the script. The line break
    // at the end is expected from the synthesizer, since the script adds none.
    EXPECT_EQ(QString::fromUtf8(wav.mid(56)), expected + QLatin1Char('\n'));
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(FakeEngine, FailuresComeBackAsResults) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"fail", "the speech engine failed (exit code 3)"},
        {"silent", "the speech engine wrote no sound"},
        {"   ", "nothing to speak"},
        {"hang", "the speech engine took too long"},
    };
    for (const Case& c : cases) {
        SpeechSynthesizer synth(engines);
        // Far below the 30 seconds the script sleeps, so the hang case ends with the timeout error
        // and not with the engine's own exit.
        synth.timeoutMs = 300;  // the hanging engine is stopped, not waited for
        const auto r = speak(synth, QString::fromLatin1(c.text));
        ASSERT_TRUE(r) << c.text;
        EXPECT_FALSE(r->ok) << c.text;
        EXPECT_EQ(r->error.toStdString(), c.error);
        // A failure must also free the synthesizer, not just report the error.
        EXPECT_FALSE(synth.busy());
    }
    SpeechSynthesizer none(SpeechEngines{});
    const auto r = speak(none, QStringLiteral("本"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, QStringLiteral("no speech engine is installed"));
}

TEST_F(FakeEngine, ANewUtteranceDropsTheOneRunning) {
    SpeechSynthesizer synth(engines);
    std::optional<SynthesisResult> first;
    // This engine would run for 30 seconds, so it is certainly still busy when the next request
    // comes.
    synth.synthesize({EngineVoice::Espeak, {}}, QStringLiteral("hang"), [&](const SynthesisResult& r) { first = r; });
    EXPECT_TRUE(synth.busy());
    const auto second = speak(synth, QStringLiteral("二"));
    ASSERT_TRUE(second && second->ok);
    // speak() has run the event loop in between, so a late result of the dropped utterance had its
    // chance to show up here.
    EXPECT_FALSE(first.has_value());
    // The sound of the word before stays while it may still be playing.
    const auto third = speak(synth, QStringLiteral("三"));
    ASSERT_TRUE(third && third->ok);
    EXPECT_TRUE(QFileInfo::exists(second->wavFile));
    // Separate files: the third utterance must not overwrite a sound that may still be playing.
    EXPECT_NE(second->wavFile, third->wavFile);
}

TEST(SoundPlayer, RefusesWhatIsNoWavAndNeverHangsWithoutSound) {
    EXPECT_FALSE(LooksLikeWav(QByteArray()));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    EXPECT_FALSE(LooksLikeWav(QByteArray("RIFF\x24\0\0\0WAVE", 12)));  // a header without samples
    EXPECT_FALSE(LooksLikeWav(QByteArray("<html>") + QByteArray(100, 'x')));
    // 12 header bytes and 40 zeros, 52 in all, are enough: the check looks at the start and the
    // size and does not demand valid chunks.
    EXPECT_TRUE(LooksLikeWav(QByteArray("RIFF\x24\0\0\0WAVE", 12) + QByteArray(40, '\0')));

    SoundPlayer player;
    EXPECT_FALSE(player.playBytes(QByteArray("<html>not a sound</html>")));
    EXPECT_FALSE(player.playFile(QStringLiteral("/nonexistent/x.wav")));
    // A real sound: played when there is an output, quietly refused when not.
    const QByteArray wav = QByteArray("RIFF\x24\x10\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\0\x10\0\0",
                                      44) + QByteArray(4096, '\0');
    // The expected answer follows the machine, so the test also passes where there is no audio
    // output.
    EXPECT_EQ(player.playBytes(wav), SoundPlayer::haveAudioOutput());
    player.stop();
}

}  // namespace
