/*
 * Turns a tab-separated list of classical radicals into data for the elements of the code book.
 * The parsed lines feed three consumers: one updates the Jap column in the database, one builds
 * "#" and "V" items per element code, and one picks a class digit per code. Each matches a line to
 * code-book entries by its shape string, so the spelling of a shape must agree in both places.
 * Line order matters too: the first accepted line of a number counts as the radical, later ones as
 * its forms. WithClass puts a class digit into an existing info string.
 */
#include "editor/RadicalNames.h"

#include "data/CodeBook.h"
#include "editor/KanjidicImport.h"
#include "platform/db/Database.h"
#include "toolkit/Syllables.h"

#include <QFile>
#include <QMap>
#include <QSet>

namespace editor {

std::vector<RadicalNameLine> ParseRadicalNames(const QString& text, QStringList* errors) {
    std::vector<RadicalNameLine> out;
    QSet<int> seen;
    int lineNo = 0;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the text.
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // The untrimmed line is split so that an empty first or last field still counts as a
        // field. Trimming the pieces one by one also removes the carriage return of a CRLF file.
        const QStringList f = raw.split(QLatin1Char('\t'));
        bool ok = false;
        const int number = f.value(0).trimmed().toInt(&ok);
        RadicalNameLine l;
        l.number = number;
        l.shape = f.value(1).trimmed();
        for (const QString& n : f.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!n.trimmed().isEmpty()) l.names << n.trimmed();
        // Checked after the fields are read: value() yields an empty string for a missing field,
        // so a short line gets this far and fails here.
        if (f.size() != 3 || !ok || number < 1 || number > 214 || l.shape.isEmpty() || l.names.isEmpty()) {
            if (errors) *errors << QStringLiteral("radical names line %1: not \"number<tab>shape<tab>names\"").arg(lineNo);
            continue;
        }
        // Rejected lines never get here, so a bad first line does not use up its number. With 9
        // and 人 followed by 9 and 亻, the first becomes the main form and the second does not;
        // reordering the file changes the radical.
        l.mainForm = !seen.contains(number);
        seen.insert(number);
        out.push_back(l);
    }
    return out;
}

// Parsed on the first call and then kept, so pointers into the list stay valid. If the resource
// can't be opened, the list is empty for the rest of the run.
const std::vector<RadicalNameLine>& ShippedRadicalNames() {
    static const std::vector<RadicalNameLine> list = [] {
        QFile f(QStringLiteral(":/data/radical-japanese-names.txt"));
        if (!f.open(QIODevice::ReadOnly)) return std::vector<RadicalNameLine>();
        return ParseRadicalNames(QString::fromUtf8(f.readAll()));
    }();
    return list;
}

QString ElementJapaneseName(const QStringList& listNames, const QString& kanjiReading) {
    QStringList parts;
    for (const QString& n : listNames) {
        const QString notation = KanaTextToNotation(n);
        // Duplicates are compared in notation, after conversion. A name equal to the kanji's
        // reading is left out here because that reading is appended below.
        if (!notation.isEmpty() && notation != kanjiReading && !parts.contains(notation)) parts << notation;
    }
    // The kanji's own reading last: the page then reads "きへん・き".
    if (!kanjiReading.isEmpty()) parts << kanjiReading;
    return parts.join(QLatin1Char(','));
}

QString KanjiReadingForName(const QStringList& kunNotations, const std::vector<int>& kunStems,
                            const std::vector<int>& kunDashes, const QStringList& onNotations) {
    for (qsizetype i = 0; i < kunNotations.size(); ++i) {
        // The stem and dash vectors run parallel to the notations but may be shorter; a missing
        // value counts as 0, which means plain.
        const bool plain = (size_t(i) >= kunStems.size() || kunStems[size_t(i)] == 0) &&
                           (size_t(i) >= kunDashes.size() || kunDashes[size_t(i)] == 0);
        if (plain && !kunNotations[i].isEmpty()) return kunNotations[i];
    }
    // Gives an empty string when there is no On reading either.
    return onNotations.value(0);
}

namespace {

// A name must not carry the characters that end it in the info string.
bool usableName(const QString& n) {
    for (const QChar c : n)
        if (c.isDigit() || c == QLatin1Char('!') || c == QLatin1Char('_') || c == QLatin1Char('@')) return false;
    return true;
}

}  // namespace

void WriteElementJapaneseNames(db::Connection& master, const CodeBook& book, const Kanjidic2File& file,
                               const std::vector<RadicalNameLine>& list, RadicalNamesReport* report) {
    // Holds pointers into the caller's list, which must not change while this runs.
    QMultiHash<QString, const RadicalNameLine*> byShape;
    for (const RadicalNameLine& l : list) byShape.insert(l.shape, &l);
    struct Row {
        int radical = 0;
        int knomer = 0;
    };
    // All rows are read and the query is closed before the first update, so the loop does not read
    // a table it is changing.
    std::vector<Row> rows;
    {
        db::Statement st(master, QStringLiteral("Select Distinct Radical, KNomer from Elements order by Radical"));
        while (st.step()) rows.push_back({st.columnInt(0), st.columnInt(1)});
    }
    db::Transaction tx(master);
    db::Statement upd(master, QStringLiteral("Update Elements set Jap=? where Radical=?"));
    for (const Row& r : rows) {
        const CodeBookEntry* e = book.byCode(r.radical);
        QStringList names;
        if (e) {
            // In file order: the radical's own line before a form of the same shape.
            QList<const RadicalNameLine*> lines = byShape.values(e->shape);
            // QMultiHash returns the values of one key with the latest insertion first, hence the
            // reversal.
            std::reverse(lines.begin(), lines.end());
            for (const RadicalNameLine* l : lines) names << l->names;
        }
        int knomer = r.knomer;
        // The row's own kanji number wins; the code book's is the fallback for a row without one.
        if (knomer <= 0 && e) knomer = e->kanji;
        QString reading;
        // Kanji numbers start at 1 and entries at 0: number 1 reads entries[0]. A number beyond
        // the file leaves the reading empty.
        if (knomer > 0 && size_t(knomer) <= file.entries.size()) {
            const Kanjidic2Entry& k = file.entries[size_t(knomer - 1)];
            reading = KanjiReadingForName(k.kunNotations, k.kunStems, k.kunDashes, k.onNotations);
        }
        QString jap = ElementJapaneseName(names, reading);
        // The joined string is tested as a whole, so a single forbidden character discards all
        // names of the element. The row then keeps the Jap value it had.
        if (!usableName(jap)) jap.clear();
        if (jap.isEmpty()) continue;
        upd.reset();
        upd.bind(1, jap).bind(2, r.radical).run();
        // Counts the Radical and KNomer pairs written, not the table rows the update touched.
        if (report) ++report->withJapaneseName;
    }
    tx.commit();
}

QHash<int, QString> ClassicalInfoItems(const CodeBook& book, const std::vector<RadicalNameLine>& list,
                                       RadicalNamesReport* report) {
    // The code that stands for a shape: its table cell when it has one.
    auto codeOf = [&](const QString& shape) -> const CodeBookEntry* {
        const CodeBookEntry* best = nullptr;
        for (const CodeBookEntry* e : book.byShape(shape))
            if (!best || (e->column > 0 && best->column == 0)) best = e;
        return best;
    };
    auto picture = [](const CodeBookEntry* e) {
        // Glyph 123 with code 45 gives "0123-45".
        return QString::number(e->glyph).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
               QString::number(e->code);
    };
    QMap<int, QStringList> numbers;             // code -> classical numbers
    QMap<int, QString> fullForm;                // form code -> the radical's picture
    QMap<int, QStringList> forms;               // radical code -> its forms' pictures
    QHash<int, const CodeBookEntry*> mainOf;    // classical number -> the radical's entry
    // Filled in a pass of its own so that each form below can look up its radical. The entry is
    // null when the code book lacks the shape.
    for (const RadicalNameLine& l : list)
        if (l.mainForm) mainOf.insert(l.number, codeOf(l.shape));
    for (const RadicalNameLine& l : list) {
        for (const CodeBookEntry* e : book.byShape(l.shape)) {
            const QString n = QString::number(l.number);
            if (!numbers[e->code].contains(n)) numbers[e->code] << n;
        }
        const CodeBookEntry* self = codeOf(l.shape);
        const CodeBookEntry* main = mainOf.value(l.number);
        // A form listed with the same shape as its radical gets no relation, since it would point
        // at itself.
        if (l.mainForm || !self || !main || self->shape == main->shape) continue;
        // A picture needs a glyph number of four digits.
        auto drawable = [](const CodeBookEntry* e) { return e->glyph > 0 && e->glyph <= 9999; };
        if (drawable(main))
            for (const CodeBookEntry* e : book.byShape(l.shape))
                if (!fullForm.contains(e->code)) fullForm.insert(e->code, picture(main));
        // This creates an entry even if no picture is added, which is why empty lists are skipped
        // further down. At most three different pictures are kept.
        QStringList& f = forms[main->code];
        if (drawable(self) && f.size() < 3 && !f.contains(picture(self))) f << picture(self);
    }
    QHash<int, QString> out;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        // This loop must run first because it assigns, while the next two append. A shape listed
        // under 74 and 130 starts with "#74/130", and any "V80" and "V30" items follow in that
        // order.
        out[it.key()] = QLatin1Char('#') + it.value().join(QLatin1Char('/'));
        if (report) ++report->withClassicalNumber;
    }
    for (auto it = fullForm.cbegin(); it != fullForm.cend(); ++it) {
        out[it.key()] += QStringLiteral("V80") + it.value();
        if (report) ++report->withVariants;
    }
    for (auto it = forms.cbegin(); it != forms.cend(); ++it) {
        if (it.value().isEmpty()) continue;
        // Every code of the radical's shape shows its forms.
        const CodeBookEntry* main = book.byCode(it.key());
        for (const CodeBookEntry* e : book.byShape(main->shape)) {
            out[e->code] += QStringLiteral("V30") + it.value().join(QLatin1Char(','));
            if (report) ++report->withVariants;
        }
    }
    return out;
}

QHash<int, QChar> ClassicalClasses(const CodeBook& book, const std::vector<RadicalNameLine>& list) {
    QHash<int, QChar> out;
    for (const RadicalNameLine& l : list)
        for (const CodeBookEntry* e : book.byShape(l.shape)) {
            // A form the file lists after its radical is no kanji of its own,
            // even where KANJIDIC2 gives it a number (亻).
            const QChar cls = l.mainForm && e->kanji > 0 ? QLatin1Char('3') : QLatin1Char('2');
            // '3' replaces '2' whichever line comes first, and '2' never replaces '3'. A shape
            // that is a form of one radical and the main line of another thus ends as '3' if it
            // has a kanji number.
            if (!out.contains(e->code) || cls == QLatin1Char('3')) out.insert(e->code, cls);
        }
    return out;
}

// Only the first digit from glyphDigits on is considered. With glyphDigits 4 and class '2',
// "0123abc0" becomes "0123abc2", while "0123abc4" comes back unchanged, as does a string without
// such a digit.
QString WithClass(const QString& info, int glyphDigits, QChar cls) {
    for (qsizetype i = glyphDigits; i < info.size(); ++i) {
        if (!info[i].isDigit()) continue;
        if (info[i] == QLatin1Char('0') || info[i] == QLatin1Char('1') || info[i] == QLatin1Char('5')) {
            QString out = info;
            out[i] = cls;
            return out;
        }
        return info;
    }
    return info;
}

}  // namespace editor
