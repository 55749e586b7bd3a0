/*
 * Turns a flashcard group into lines of text and writes them as a UTF-8 file. The layout code
 * takes its characters, meanings and readings through the callbacks in ExportSources, so it
 * touches neither the kanji array nor the settings itself. KanjiArrayExportSources fills those
 * callbacks from the program's data. Kanji readings come from the kanji array for the On part and
 * from the decoded database row for the kun part, with the array's own kun text as the fallback.
 * The transcription settings are read when a reading is asked for, while the quotation marks are
 * copied when the sources are built.
 */
#include "drills/GroupExport.h"

#include "platform/os/WholeFileWrite.h"

#include "drills/GroupWords.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "entry/EntryText.h"
#include "entry/KanjiRowDecoder.h"
#include "platform/db/Database.h"
#include "data/ProgramState.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"


namespace drills {

namespace {
// The ideographic space, as wide as a full-width character, so columns of kanji stay aligned.
const QString Gap = QStringLiteral("\u3000");

bool kanaChosen() {
    return CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
}
}  // namespace

// Form 1 packs ten items to a line; any other value gives one item per line, and only form 3 adds
// readings. The callbacks character and, outside form 1, nick must be set when the group has
// kanji; the reading callbacks may be empty.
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
            // A line is written at every tenth item and at the last one: 23 items give lines of
            // 10, 10 and 3, with an empty line before the second and the third.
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
            // No gap is added here because the readings text brings its own leading blank.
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

// Every line, the last included, ends in CR LF, and an empty list still writes the byte-order
// mark.
bool WriteExportFile(const QString& path, const QStringList& lines, QString* error) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& l : lines) bytes += l.toUtf8() + "\r\n";
    return WriteWholeFile(path, bytes, error);
}

// Number 0 and numbers past the array give a single blank, the same text as a kanji with no
// readings.
QString ReadingsForFile(int kanji) {
    if (kanji < 1 || kanji >= int(KanjiArray.size())) return QStringLiteral(" ");
    const TKanjiArrayElement& e = KanjiArray[size_t(kanji)];
    QString on = e.Onyomi;
    on.remove(QLatin1Char('*'));
    on.remove(QLatin1Char('-'));
    // Widening the separators may double a blank that was already there; simplified() below folds
    // it again, so "a,b" and "a, b" both end as "a, b".
    on.replace(QLatin1Char(','), QStringLiteral(", "));
    on.replace(QLatin1Char(';'), QStringLiteral("; "));
    on = on.simplified();
    if (!on.isEmpty()) {
        if (kanaChosen()) on = ReadingToKanaText(on, true);
        else on = UpperCaseCyr(ApplyLongVowelMarks(TranscribeReading(on, 0)));
    }
    // The concise kun list as the entry shows it; the full one when that has none.
    QStringList slots = DecodedKunSlots(kanji, true);
    QString kun = KunReadingsForFile(slots, kanaChosen());
    if (kun.isEmpty()) {
        const QStringList full = DecodedKunSlots(kanji, false);
        if (!full.isEmpty()) kun = KunReadingsForFile(full, kanaChosen());
        // kun is already settled here. The full slots are added only so that the next test sees
        // whether either decoding gave anything.
        slots << full;
    }
    // Also reached when the row is missing, the query failed or the row has no kun slots, not only
    // without a database.
    if (slots.isEmpty()) {
        // Without a database (a file handled on its own) the kanji array's prepared list stands in.
        kun = e.KunText.simplified();
        if (!kun.isEmpty()) kun = kanaChosen() ? ReadingToKanaText(kun, false) : TranscribeReading(kun, 0);
    }
    // With both parts the result looks like " KA  |  a; b"; with one part the bar is left out.
    QString r = QStringLiteral(" ") + on;
    if (!on.isEmpty() && !kun.isEmpty()) r += QStringLiteral("  |  ");
    return r + kun;
}

// Each slot is read from its start up to the first character that cannot belong to a reading. For
// example "!ta.beru/kuu*" becomes "taberu / kuu": the "!" is skipped, the dot dropped, the variant
// kept, and "*" ends it.
QString KunReadingsForFile(const QStringList& kunSlots, bool kana) {
    // The characters a reading may go on with; the two code points are the Cyrillic и and й.
    auto keep = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               QStringLiteral("':+-.[]~").contains(c) || c == QChar(0x0438) || c == QChar(0x0439);
    };
    // These all pass keep as well, so they do not end the reading but are left out of it.
    auto dropped = [](QChar c) { return QStringLiteral("+-.[]~").contains(c); };
    QStringList written;
    for (const QString& slot : kunSlots) {
        // The first empty slot ends the list, so slots after it are not read.
        if (slot.isEmpty()) break;
        int i = 0;
        while (i < slot.size() && slot.at(i) == QLatin1Char('!')) ++i;
        QString reading;
        // The first character of a reading or variant is taken without the keep test; the check on
        // the finished reading then judges how the whole begins.
        bool first = true;
        while (i < slot.size()) {
            const QChar c = slot.at(i);
            if (c == QLatin1Char('/')) {
                // A variant goes on; "/*" or "/" before a capital ends the reading.
                const QChar next = i + 1 < slot.size() ? slot.at(i + 1) : QChar();
                if (next == QLatin1Char('*') || (next >= QLatin1Char('A') && next <= QLatin1Char('Z')) || next.isNull()) break;
                reading += QStringLiteral(" / ");
                ++i;
                first = true;
                continue;
            }
            if (!first && !keep(c)) break;
            if (!dropped(c)) reading += c;
            first = false;
            ++i;
        }
        reading = reading.trimmed();
        // A slot whose text does not begin with a small Latin letter is skipped, and the following
        // slots are still read.
        if (reading.isEmpty() || !(reading.at(0) >= QLatin1Char('a') && reading.at(0) <= QLatin1Char('z'))) continue;
        QString text;
        if (kana) {
            // Variants are converted one by one, so the slash never reaches the kana conversion.
            const QStringList pieces = reading.split(QLatin1Char('/'));
            QStringList kanaPieces;
            for (const QString& p : pieces) kanaPieces << ReadingToKanaText(p.trimmed(), false);
            text = kanaPieces.join(QStringLiteral(" / "));
        } else {
            text = TranscribeReading(reading, 0);
        }
        written << text;
    }
    return written.join(QStringLiteral("; "));
}

// concise chooses between the reduced and the full list. No connection, no such row and a database
// error all give an empty list, which the caller takes as no kun.
QStringList DecodedKunSlots(int kanji, bool concise) {
    if (!TheDataModule || !TheDataModule->FDConnection.connected()) return {};
    KanjiRowColumns row;
    try {
        db::Statement st(TheDataModule->FDConnection, QStringLiteral("SELECT * FROM Kanji WHERE Nomer = ?1"));
        st.bind(1, kanji);
        if (!st.step()) return {};
        // A column the table lacks reads as empty text, so tables with different columns can share
        // this code.
        auto text = [&st](const char* name) {
            const int i = st.columnIndex(QString::fromLatin1(name));
            return i >= 0 ? st.columnText(i) : QString();
        };
        row.Compounds = text("Compounds");
        row.Kunyomi = text("Kunyomi");
        row.MeaningsColumn = text(RussianData || MasterWordsInUse ? "Russian" : "Meanings");
        row.Meanings = text("Meanings");
        row.UC = text("UC");
        row.Yo = text("Yo");
        row.Nick = text("Nick");
        row.RusNick = text("RusNick");
        row.UCN = text("UCN");
        row.KunUtility = text("KunUtility");
    } catch (const db::Error&) {
        return {};
    }
    DecodeOptions options = DecodeOptions::fromProgramState();
    // Replaces the program's own choice for this one decoding only, as options is a local object.
    options.ConciseFormatIsSet = concise;
    const DecodedKanji d = InitialDecoding(row, options);
    QStringList slots;
    // Slots count from 1 and end at the first empty one or at MaxKuns.
    for (int n = 1; n <= MaxKuns && !d.KunArray[size_t(n)].isEmpty(); ++n) slots << d.KunArray[size_t(n)];
    return slots;
}

void SetExportQuoteMarks() {
    QuoteOpen = RussianEdition ? QStringLiteral("«") : QStringLiteral("\u201C");
    QuoteClose = RussianEdition ? QStringLiteral("»") : QStringLiteral("\u201D");
}

// Calling this also resets the program-wide quotation marks. That must come before they are copied
// into the sources, or the export would carry whatever marks were set last.
ExportSources KanjiArrayExportSources() {
    ExportSources s;
    s.character = [](int k) { return KanjiText(k); };
    // The basic meaning as the entry shows it.
    s.nick = [](int k) { return k >= 1 && k < int(KanjiArray.size()) ? PTNick(KanjiArray[size_t(k)].Nick) : QString(); };
    s.readings = [](int k) { return ReadingsForFile(k); };
    // The reading as held, with only its long-vowel marks; kana leave it as it is.
    s.wordReading = [](const DGItem& it) {
        const QString reading = ShortReadingText(it.TT, it.TH);
        return kanaChosen() ? reading : ApplyLongVowelMarks(reading);
    };
    SetExportQuoteMarks();
    s.quoteOpen = QuoteOpen;
    s.quoteClose = QuoteClose;
    return s;
}

}  // namespace drills
