// Speech in the main window: the kanji entry's speaker icons, the word
// dictionary's "Play sound" (also on the word card) and the options page's
// haiku picture all reach the one speech service, with the voice chosen on
// the options page.
#include "common/LoopbackHttpServer.h"
#include "common/ProgramGlobals.h"
#include "data/ProgramState.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/SpeechSetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/SpeechVoices.h"
#include "toolkit/SpeechService.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordResults.h"

#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SpeechHookup : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        StartUpDone = true;
    }
    void TearDown() override {
        SetNextMessageAnswer(std::nullopt);
        ResetProgramState();
    }
};

TEST_F(SpeechHookup, SpeakerHooksReachTheSpeechService) {
    TLookUp form;
    form.show();
    SpeechService* speech = SpeechOf(form);
    ASSERT_NE(speech, nullptr);
    // Production speaks through the engine processes and fetches through the
    // HTTP adapter.
    ASSERT_TRUE(speech->backend.synthesize && speech->backend.playFile && speech->backend.fetch);

    // A stand-in engine through the service's own seam.
    struct Spoken {
        speech::EngineVoice::Kind kind;
        QString text;
    };
    std::vector<Spoken> spoken;
    QStringList played;
    speech->backend.synthesize = [&](const speech::EngineVoice& v, const QString& t,
                                     std::function<void(bool, const QString&)> done) {
        spoken.push_back({v.kind, t});
        done(true, QStringLiteral("/sound/%1.wav").arg(spoken.size()));
    };
    speech->backend.playFile = [&](const QString& f) {
        played << f;
        return true;
    };
    form.Settings.ChosenVoiceID = QStringLiteral("espeak-ng:ja");

    ASSERT_TRUE(bool(form.Entry->services.Pronounce));
    form.Entry->services.Pronounce(QStringLiteral("hon"), QStringLiteral("本"));
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].text, QStringLiteral("ホン"));
    EXPECT_EQ(spoken[0].kind, speech::EngineVoice::Espeak);
    EXPECT_EQ(played, QStringList{QStringLiteral("/sound/1.wav")});

    auto* phonDict = qobject_cast<words::TPhonDict*>(form.PhD);
    ASSERT_TRUE(phonDict && phonDict->Results);
    ASSERT_TRUE(bool(phonDict->Results->PlaySound));
    phonDict->Results->PlaySound(QStringLiteral("kore-ha"), QStringLiteral("これは"));
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[1].text, QStringLiteral("コレワ"));
    // The word card passes its words on the same way.
    ASSERT_TRUE(bool(phonDict->Results->SingleTango->PlaySound));
    phonDict->Results->SingleTango->PlaySound(QStringLiteral("inu*$"), QStringLiteral("犬"));
    ASSERT_EQ(spoken.size(), 3u);
    EXPECT_EQ(spoken[2].text, QStringLiteral("犬"));

    // A click on the options page's loudspeaker picture speaks the haiku.
    auto* picture = OptionsPageOf(form)->findChild<QLabel*>(QStringLiteral("SpeakerImage"));
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
    ASSERT_EQ(spoken.size(), 4u);
    EXPECT_EQ(spoken[3].text, SpeechService::HaikuText);
}

TEST_F(SpeechHookup, TheVoiceChosenOnTheOptionsPageIsTheOneThatSpeaks) {
    TLookUp form;
    form.show();
    SpeechService* speech = SpeechOf(form);
    ASSERT_NE(speech, nullptr);
    int synthesized = 0;
    speech->backend.synthesize = [&](const speech::EngineVoice&, const QString&,
                                     std::function<void(bool, const QString&)>) { ++synthesized; };
    bool fetched = false;
    speech->backend.fetch = [&](const QUrl&, std::function<void(bool, const QByteArray&)>) { fetched = true; };

    // The general options page lists the voices; the online item is the last.
    ShowOptionsPage(form);
    ASSERT_NE(OptionsPageOf(form), nullptr);
    OptionsPageOf(form)->OpenSubPage(OptionsSubPage::General);
    auto* voices = form.findChild<QComboBox*>(QStringLiteral("VoiceComboBox"));
    ASSERT_NE(voices, nullptr);
    ASSERT_GT(voices->count(), 0);
    voices->setCurrentIndex(voices->count() - 1);
    EXPECT_EQ(form.Settings.ChosenVoiceID, OnlineVoiceId);
    form.Settings.OnlineVoiceAddress.clear();  // the default: no service

    SetNextMessageAnswer(MessageAnswer::OK);
    // A message of an earlier test may still be the last one.
    const TMessageForm* before = LastMessageForm();
    form.Entry->services.Pronounce(QStringLiteral("hon"), QStringLiteral("本"));
    EXPECT_EQ(synthesized, 0);
    EXPECT_FALSE(fetched);  // no address: nothing is sent
    for (int i = 0; i < 20 && LastMessageForm() == before; ++i) QCoreApplication::processEvents();
    ASSERT_NE(LastMessageForm(), nullptr);
    ASSERT_NE(LastMessageForm(), before);
    EXPECT_TRUE(LastMessageForm()->Label1->text().contains(QStringLiteral("Error in playing the sound.")))
        << LastMessageForm()->Label1->text().toStdString();
}

// The online voice: whatever the service answers goes to the player, also an
// error status; only a request that gets no answer shows the message.
TEST_F(SpeechHookup, AnyAnswerOfTheServiceIsPlayedOnlyNoAnswerIsReported) {
    testsupport::LoopbackHttpServer server;  // answers 404 "not here" to the speech path
    ASSERT_TRUE(server.listening());
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString closedHost = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();  // nothing listens there any more
    const struct {
        const char* name;
        QString host;
        bool played;
    } cases[] = {
        {"error status with a body", QStringLiteral("127.0.0.1:%1").arg(server.url(QStringLiteral("/")).port()), true},
        {"no answer", closedHost, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLookUp form;
        form.show();
        SpeechService* speech = SpeechOf(form);
        ASSERT_NE(speech, nullptr);
        QByteArray played;
        bool playedAny = false;
        speech->backend.playBytes = [&](const QByteArray& b) {
            played = b;
            playedAny = true;
            return true;
        };
        form.Settings.ChosenVoiceID = OnlineVoiceId;
        form.Settings.OnlineVoiceAddress = c.host;
        SetNextMessageAnswer(MessageAnswer::OK);
        const TMessageForm* before = LastMessageForm();
        form.Entry->services.Pronounce(QStringLiteral("hon"), QStringLiteral("本"));
        for (int i = 0; i < 500 && !playedAny && LastMessageForm() == before; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QTest::qWait(5);
        }
        EXPECT_EQ(playedAny, c.played);
        if (c.played) {
            EXPECT_EQ(played, QByteArray("not here"));
            EXPECT_EQ(LastMessageForm(), before);  // nothing reported
        } else {
            ASSERT_NE(LastMessageForm(), before);
            EXPECT_TRUE(LastMessageForm()->Label1->text().contains(QStringLiteral("Error in playing the sound.")));
        }
    }
}

// The voices are looked for once, at start-up, without making the options
// page: a saved voice that is gone gives way to the first item there, and
// the page shows that list as it was made, also after a language switch.
TEST_F(SpeechHookup, TheVoiceListIsMadeOnceAtStartUp) {
    InterfaceLanguage = LangEnglish;
    TLookUp form;
    form.Settings.ChosenVoiceID = QStringLiteral("openjtalk:/nowhere/gone.htsvoice");
    ApplyOptionsSettings(form);
    EXPECT_EQ(BuiltOptionsPage(form), nullptr);
    const VoiceChoice& voices = StartUpVoices(form);
    ASSERT_FALSE(voices.items.empty());
    EXPECT_EQ(form.Settings.ChosenVoiceID, voices.items.front().id);
    EXPECT_EQ(&StartUpVoices(form), &voices);  // not made anew

    TGeneralSettingsPage* page = GeneralSettingsPageOf(form);
    ASSERT_NE(page, nullptr);
    OptionsPageOf(form)->OpenSubPage(OptionsSubPage::General);
    auto* combo = form.findChild<QComboBox*>(QStringLiteral("VoiceComboBox"));
    ASSERT_NE(combo, nullptr);
    const auto texts = [combo] {
        QStringList t;
        for (int i = 0; i < combo->count(); ++i) t << combo->itemText(i);
        return t;
    };
    QStringList made;
    for (const SpeechVoice& v : voices.items) made << v.name;
    EXPECT_EQ(texts(), made);
    EXPECT_EQ(made.back(), QStringLiteral("Via online service"));
    InterfaceLanguage = LangRussian;
    page->SwitchLanguage();
    OptionsPageOf(form)->OpenSubPage(OptionsSubPage::General);
    EXPECT_EQ(texts(), made);
    InterfaceLanguage = LangEnglish;
}

TEST_F(SpeechHookup, TheOnlineAddressAndKeyTypedOnThePageAreAsked) {
    TLookUp form;
    form.show();
    SpeechService* speech = SpeechOf(form);
    ASSERT_NE(speech, nullptr);
    QUrl asked;
    speech->backend.fetch = [&](const QUrl& url, std::function<void(bool, const QByteArray&)>) { asked = url; };
    ShowOptionsPage(form);
    ASSERT_NE(OptionsPageOf(form), nullptr);
    OptionsPageOf(form)->OpenSubPage(OptionsSubPage::General);
    auto* voices = form.findChild<QComboBox*>(QStringLiteral("VoiceComboBox"));
    auto* address = form.findChild<QLineEdit*>(QStringLiteral("OnlineAddressEdit"));
    auto* key = form.findChild<QLineEdit*>(QStringLiteral("OnlineKeyEdit"));
    ASSERT_TRUE(voices && address && key);
    // The fields serve the online voice only.
    voices->setCurrentIndex(0);
    if (voices->count() > 1) {
        EXPECT_FALSE(address->isEnabled());
    }
    voices->setCurrentIndex(voices->count() - 1);
    ASSERT_TRUE(address->isEnabled());
    address->clear();
    key->clear();
    QTest::keyClicks(address, QStringLiteral("https://voice.example/speak"));
    QTest::keyClicks(key, QStringLiteral("K123"));
    EXPECT_EQ(form.Settings.OnlineVoiceAddress, QStringLiteral("https://voice.example/speak"));
    EXPECT_EQ(form.Settings.OnlineVoiceKey, QStringLiteral("K123"));
    form.Entry->services.Pronounce(QStringLiteral("hon"), QStringLiteral("本"));
    EXPECT_EQ(asked.host(), QStringLiteral("voice.example"));
    EXPECT_TRUE(asked.toString().contains(QStringLiteral("K123"))) << asked.toString().toStdString();
}

}  // namespace
