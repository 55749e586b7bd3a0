/*
 * Turns one text at a time into a WAV file by running an external engine process. A new request
 * first cancels the running one, then writes its text to a numbered file in the temporary folder
 * and starts the engine. The process's signals or the timeout lead to finish, which hands the
 * result to the stored callback. Refusals found before the start go through failLater instead, so
 * their callback also comes from the event loop.
 */
#include "platform/speech/SpeechSynthesizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>

namespace speech {

namespace {

// Open JTalk speaks its input line by line into the same file, so a text
// with line breaks would leave only its last line; control characters go too.
QString oneLine(const QString& text) {
    QString s;
    s.reserve(text.size());
    // "a\nb" becomes "a b"; a text of nothing but breaks is trimmed to empty, which synthesize
    // refuses.
    for (const QChar c : text) s += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    return s.trimmed();
}

}  // namespace

SpeechSynthesizer::SpeechSynthesizer(SpeechEngines engines, QObject* parent)
    : QObject(parent), m_engines(std::move(engines)), m_dir(QDir::tempPath() + QStringLiteral("/kd-speech-XXXXXX")) {
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        finish({false, {}, QStringLiteral("the speech engine took too long")});
    });
}

SpeechSynthesizer::~SpeechSynthesizer() { cancel(); }

void SpeechSynthesizer::failLater(Done done, const QString& error) {
    // The zero timer has this object as its context, so the callback is dropped if the synthesizer
    // is destroyed first.
    QTimer::singleShot(0, this, [done = std::move(done), error] {
        if (done) done({false, {}, error});
    });
}

void SpeechSynthesizer::synthesize(const EngineVoice& voice, const QString& text, Done done) {
    cancel();
    const quint64 n = ++m_serial;
    const QString spoken = oneLine(text);
    if (spoken.isEmpty()) return failLater(std::move(done), QStringLiteral("nothing to speak"));
    if (!m_dir.isValid()) return failLater(std::move(done), QStringLiteral("no temporary folder"));

    // The WAV of the utterance before stays: it may still be playing.
    const QDir dir(m_dir.path());
    // For n = 5 this removes 3.wav and 4.txt, while 4.wav stays.
    if (n > 2) QFile::remove(dir.filePath(QStringLiteral("%1.wav").arg(n - 2)));
    if (n > 1) QFile::remove(dir.filePath(QStringLiteral("%1.txt").arg(n - 1)));
    const QString textFile = dir.filePath(QStringLiteral("%1.txt").arg(n));
    m_wavFile = dir.filePath(QStringLiteral("%1.wav").arg(n));
    QFile::remove(m_wavFile);

    const EngineCommand cmd = CommandFor(m_engines, voice, textFile, m_wavFile);
    if (cmd.program.isEmpty()) return failLater(std::move(done), QStringLiteral("no speech engine is installed"));
    {
        // QSaveFile puts the file in place only at commit, so the engine never starts on a
        // half-written text.
        QSaveFile f(textFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(spoken.toUtf8() + '\n') < 0 || !f.commit())
            return failLater(std::move(done), QStringLiteral("the text could not be written"));
    }

    m_done = std::move(done);
    m_process = new QProcess(this);
    m_process->setProgram(cmd.program);
    m_process->setArguments(cmd.arguments);
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        const QFileInfo wav(m_wavFile);
        if (status != QProcess::NormalExit || code != 0)
            finish({false, {}, QStringLiteral("the speech engine failed (exit code %1)").arg(code)});
        else if (!wav.isFile() || wav.size() <= 44)  // a WAV header and no samples
            finish({false, {}, QStringLiteral("the speech engine wrote no sound")});
        else
            finish({true, m_wavFile, {}});
    });
    // A process that fails to start emits no finished signal, so that case is reported here. A
    // crash emits both signals and is left to the handler above.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) finish({false, {}, QStringLiteral("the speech engine did not start")});
    });
    m_timer->start(timeoutMs);
    m_process->start();
}

// The callback is moved out first because cancel clears m_done. It is called last, so it may start
// the next utterance without this function touching the new state.
void SpeechSynthesizer::finish(const SynthesisResult& r) {
    Done done = std::move(m_done);
    m_done = nullptr;
    cancel();
    if (done) done(r);
}

void SpeechSynthesizer::cancel() {
    m_timer->stop();
    m_done = nullptr;
    if (!m_process) return;
    QProcess* p = m_process;
    m_process = nullptr;
    // Without this the killed process's finished signal would reach finish and end the utterance
    // that follows.
    p->disconnect(this);
    if (p->state() == QProcess::NotRunning) {
        // Deleted later, not at once, because finish may have been called from this process's own
        // signal.
        p->deleteLater();
    } else {
        // Killed, not waited for: it goes once it has ended, also when this
        // synthesizer has gone before it.
        p->setParent(nullptr);
        connect(p, &QProcess::finished, p, &QObject::deleteLater);
        p->kill();
    }
}

}  // namespace speech
