#include "drills/GroupExport.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QSaveFile>

namespace drills {

namespace {
const QString Gap = QStringLiteral("\u3000");

bool kanaChosen() {
    return CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
}
}  // namespace

QStringList GroupExportLines(const TDG& g, int form, const ExportSources& s) {
    QStringList out;
    out << g.Name + Tr3(QStringLiteral(" (учебная группа ВЕЛМОРА)"), QStringLiteral(" (Zorvane flashcard group)"),
                        QStringLiteral(" (gruppo di flashcard di Zorvane)"));
    out << QString();
    if (!g.Description.isEmpty()) out << g.Description << QString();
    if (form == 1) {
        QString line;
        for (int i = 0; i < g.N(); ++i) {
            const DGItem& it = g.Items[size_t(i)];
            if (!line.isEmpty()) line += Gap;
            line += it.isWord() ? it.TW : s.character(int(it.Kanji));
            if ((i + 1) % 10 == 0 || i + 1 == g.N()) {
                if (i + 1 > 10) out << QString();  // an empty line between item lines
                out << line;
                line.clear();
            }
        }
        return out;
    }
    for (const DGItem& it : g.Items) {
        QString line;
        if (!it.isWord()) {
            const int k = int(it.Kanji);
            line = s.character(k) + Gap + s.nick(k) + Gap;
            if (form == 3 && s.readings) line += s.readings(k);
        } else {
            line = it.TW + Gap;
            if (form == 3) line += QLatin1Char('[') + (s.wordReading ? s.wordReading(it) : it.TT) + QLatin1Char(']') + Gap;
            line += s.quoteOpen + it.TM + s.quoteClose + Gap;
        }
        out << line << QString();
    }
    return out;
}

bool WriteExportFile(const QString& path, const QStringList& lines, QString* error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& l : lines) bytes += l.toUtf8() + "\r\n";
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

QString ReadingsForFile(int kanji) {
    if (kanji < 1 || kanji >= int(KanjiArray.size())) return QStringLiteral(" ");
    const TKanjiArrayElement& e = KanjiArray[size_t(kanji)];
    QString on = e.Onyomi;
    on.remove(QLatin1Char('*'));
    on.remove(QLatin1Char('-'));
    on.replace(QLatin1Char(','), QStringLiteral(", "));
    on.replace(QLatin1Char(';'), QStringLiteral("; "));
    on = on.simplified();
    if (!on.isEmpty()) {
        if (kanaChosen()) on = ReadingToKanaText(on, true);
        else on = UpperCaseCyr(ApplyLongVowelMarks(TranscribeReading(on, 0)));
    }
    // Stand-in: the kun readings come from the kanji array's prepared list,
    // not from a full decoding of the entry's coded Kunyomi column.
    QString kun = e.KunText.simplified();
    if (!kun.isEmpty()) kun = kanaChosen() ? ReadingToKanaText(kun, false) : TranscribeReading(kun, 0);
    QString r = QStringLiteral(" ") + on;
    if (!on.isEmpty() && !kun.isEmpty()) r += QStringLiteral("  |  ");
    return r + kun;
}

ExportSources KanjiArrayExportSources() {
    ExportSources s;
    s.character = [](int k) { return KanjiText(k); };
    s.nick = [](int k) { return k >= 1 && k < int(KanjiArray.size()) ? KanjiArray[size_t(k)].Nick : QString(); };
    s.readings = [](int k) { return ReadingsForFile(k); };
    s.wordReading = [](const DGItem& it) {
        QString first = it.TT.section(QLatin1Char('*'), 0, 0);
        return kanaChosen() ? ReadingToKanaText(first, false) : ApplyLongVowelMarks(TranscribeReading(first, 0));
    };
    if (RussianEdition) {
        s.quoteOpen = QStringLiteral("«");
        s.quoteClose = QStringLiteral("»");
    }
    return s;
}

}  // namespace drills
