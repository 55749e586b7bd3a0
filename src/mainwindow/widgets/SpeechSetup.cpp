#include "mainwindow/widgets/SpeechSetup.h"

#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/net/HttpClient.h"
#include "settings/widgets/OptionsFrame.h"
#include "toolkit/SpeechService.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

// A click on the options page's loudspeaker picture speaks the haiku.
class HaikuClick : public QObject {
public:
    HaikuClick(SpeechService* speech, QObject* parent) : QObject(parent), m_speech(speech) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            m_speech->SpeakHaiku();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    SpeechService* m_speech;
};

}  // namespace

SpeechService* SpeechOf(TLookUp& lu) {
    return lu.findChild<SpeechService*>(QStringLiteral("Speech"), Qt::FindDirectChildrenOnly);
}

SpeechService* InstallSpeech(TLookUp& lu) {
    auto* speech = new SpeechService(&lu);
    speech->setObjectName(QStringLiteral("Speech"));
    speech->Settings = [&lu] {
        return SpeechSettings{lu.Settings.ChosenVoiceID, lu.Settings.OnlineVoiceAddress, lu.Settings.OnlineVoiceKey};
    };
    speech->ShowError = [](const QString& r, const QString& e, const QString& i) { ShowAppMessage(0, 0, r, e, i); };
    // The busy cursor while a sound is made or fetched; the window stays usable.
    speech->BusyChanged = [](bool on) {
        if (on) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        else QGuiApplication::restoreOverrideCursor();
    };

    // The online voice through the program's HTTP adapter: one request at a
    // time, a newer word drops the one before.
    auto* http = new net::HttpClient(speech);
    speech->backend.fetch = [http](const QUrl& url, std::function<void(bool, const QByteArray&)> done) {
        http->cancelAll();
        net::HttpOptions o;
        o.maxBodyBytes = 8 * 1024 * 1024;  // minutes of speech; more is no word
        o.keepErrorBody = true;
        // Any answer of the service is handed to the player, whatever its
        // status; only a request that got no answer counts as failed.
        http->get(
            url,
            [done = std::move(done)](const net::HttpReply& r) {
                done(r.ok() || r.failure == net::HttpFailure::HttpStatus, r.body);
            },
            o);
    };
    auto localCancel = speech->backend.cancel;
    speech->backend.cancel = [http, localCancel] {
        http->cancelAll();
        if (localCancel) localCancel();
    };

    const auto pronounce = [speech](const QString& reading, const QString& word) {
        speech->PronounceTheWord(reading, word);
    };
    lu.Entry->services.Pronounce = pronounce;
    if (auto* phonDict = qobject_cast<words::TPhonDict*>(lu.PhD); phonDict && phonDict->Results) {
        phonDict->Results->PlaySound = pronounce;
        // A word after the first of its dictionary entry is spoken as
        // written; the kanji entry's words are each a word of their own.
        words::WordResults* results = phonDict->Results;
        speech->FirstWordOfEntry = [results] { return results->ClickedWordIsFirstInEntry; };
        lu.Entry->services.Pronounce = [speech, results](const QString& reading, const QString& word) {
            results->ClickedWordIsFirstInEntry = true;
            speech->PronounceTheWord(reading, word);
        };
    }
    // The loudspeaker picture of the options page, once the page is made.
    lu.OptionsPanel.whenBuilt([speech = QPointer<SpeechService>(speech)](TOptsFrame* frame) {
        auto* picture = frame->findChild<QLabel*>(QStringLiteral("SpeakerImage"));
        if (!speech || !picture) return;
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(new HaikuClick(speech, picture));
    });
    return speech;
}
