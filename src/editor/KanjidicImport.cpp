/*
 * Reads two kanji dictionary files, one XML and one plain text, into lists of entries and writes
 * them to the master's Kanji table. Entries and rows are matched by position alone: the first
 * entry goes to the row with the lowest Nomer, the second to the next, so parsers must keep file
 * order and drop no entry. A fixed column list gives both the index of a value inside an entry and
 * the number of its SQL parameter, which ties parser and writer together. The XML path checks the
 * whole file before it touches the table, because its import empties the columns first; the text
 * path only overwrites rows that have an entry. Problems are collected in the ImportReport.
 */
#include "editor/KanjidicImport.h"

#include "platform/db/Database.h"
#include "toolkit/Syllables.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace editor {

namespace {

// Caps the on and the kun readings of one entry separately; readings past the 99th are dropped
// without a message.
constexpr int kMaxReadings = 99;

// Gives -1 for an unknown name. ParseKanjidic2 uses the result as an index without testing it, so
// a column named in xmlRules() must also stand in Kanjidic2Columns().
int columnIndex(const std::vector<ImportColumn>& cols, const char* name) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (qstrcmp(cols[i].name, name) == 0) return int(i);
    return -1;
}

// How a KANJIDIC2 element line fills a column: "set" stores the value,
// "append" joins it to what is there with "/".
struct XmlRule {
    // The whole opening tag, compared byte for byte. Another attribute, another order or an extra
    // blank makes it a different tag that no rule takes.
    const char* tag;
    const char* column;
    bool append;
};

const std::vector<XmlRule>& xmlRules() {
    // Three tags set JIScode without appending, so the last of them in an entry decides the value.
    // A meaning in a language not listed here matches nothing and is left out.
    static const std::vector<XmlRule> rules = {
        {"<meaning>", "KanjidicMeaning", true},
        {"<meaning m_lang=\"fr\">", "KanjidicFrench", true},
        {"<meaning m_lang=\"es\">", "KanjidicSpanish", true},
        {"<meaning m_lang=\"pt\">", "KanjidicPortugese", true},
        {"<freq>", "FrOfUse", false},
        {"<reading r_type=\"pinyin\">", "Pinyin", true},
        {"<reading r_type=\"korean_r\">", "Korean", true},
        {"<cp_value cp_type=\"jis208\">", "JIScode", false},
        {"<cp_value cp_type=\"jis212\">", "JIScode", false},
        {"<cp_value cp_type=\"jis213\">", "JIScode", false},
        {"<variant var_type=\"jis208\">", "Var0208", true},
        {"<variant var_type=\"jis212\">", "Var0212", true},
        {"<jlpt>", "JLPT", false},
        // The reference books, each under the letter the edition's Dicts gives it.
        {"<dic_ref dr_type=\"halpern_kkd\">", "RefT", false},
        {"<dic_ref dr_type=\"halpern_kkld\">", "RefU", false},
        {"<dic_ref dr_type=\"halpern_kkld_2ed\">", "RefV", false},
        {"<dic_ref dr_type=\"heisig6\">", "RefN", false},
        {"<dic_ref dr_type=\"oneill_names\">", "RefO", false},
        {"<dic_ref dr_type=\"oneill_kk\">", "RefP", false},
        {"<dic_ref dr_type=\"henshall3\">", "RefI", false},
        {"<dic_ref dr_type=\"sh_kk\">", "RefK", false},
        {"<dic_ref dr_type=\"sh_kk2\">", "RefL", false},
        {"<dic_ref dr_type=\"jf_cards\">", "RefQ", false},
        {"<dic_ref dr_type=\"tutt_cards\">", "RefR", false},
        {"<dic_ref dr_type=\"crowley\">", "RefW", false},
        {"<dic_ref dr_type=\"kanji_in_context\">", "RefX", false},
        {"<dic_ref dr_type=\"kodansha_compact\">", "KodanshaCompact", false},
        {"<dic_ref dr_type=\"busy_people\">", "BusyPeople", false},
        {"<dic_ref dr_type=\"sakade\">", "RefS", false},
    };
    return rules;
}

// Left without the closing ">" because the tag may carry volume and page attributes; it is
// therefore compared as a prefix, outside the rule table.
const QByteArray kMoroTag = QByteArrayLiteral("<dic_ref dr_type=\"moro\"");

// Decodes in a single pass, so "&amp;lt;" becomes "&lt;" and not "<". An unknown or unfinished
// entity stays in the text as written.
QString decodeEntities(QByteArrayView raw) {
    QString s = QString::fromUtf8(raw);
    if (!s.contains(QLatin1Char('&'))) return s;
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&')) {
            const int semi = s.indexOf(QLatin1Char(';'), i + 1);
            // A semicolon further away belongs to later text, not to this "&". The longest code
            // point form, "&#x10FFFF;", has its semicolon 9 places on and still fits.
            if (semi > i && semi - i <= 10) {
                const QString name = s.mid(i + 1, semi - i - 1);
                QString rep;
                if (name == QLatin1String("amp")) rep = QStringLiteral("&");
                else if (name == QLatin1String("lt")) rep = QStringLiteral("<");
                else if (name == QLatin1String("gt")) rep = QStringLiteral(">");
                else if (name == QLatin1String("quot")) rep = QStringLiteral("\"");
                else if (name == QLatin1String("apos")) rep = QStringLiteral("'");
                else if (name.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    const uint cp = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                           : name.mid(1).toUInt(&ok, 10);
                    if (ok && cp > 0 && cp <= 0x10FFFF) {
                        const char32_t c = cp;
                        rep = QString::fromUcs4(&c, 1);
                    }
                }
                // A null rep means nothing was recognised; the "&" is then copied below and the
                // scan goes on with the next character.
                if (!rep.isNull()) {
                    out += rep;
                    // Stops on the semicolon; the loop's own increment steps past it.
                    i = semi;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

// The attribute value name="..." of a tag, empty when absent.
QString attribute(QByteArrayView tag, QByteArrayView name) {
    // The opening quote is part of the key, so the value starts right after the match. It is
    // returned as written, with entities not decoded; a missing closing quote counts as an absent
    // attribute.
    const QByteArray key = name.toByteArray() + "=\"";
    const qsizetype at = tag.indexOf(key);
    if (at < 0) return {};
    const qsizetype start = at + key.size();
    const qsizetype end = tag.indexOf('"', start);
    if (end < 0) return {};
    return QString::fromUtf8(tag.sliced(start, end - start));
}

QString withoutLeadingZeros(const QString& s) {
    // Stops before the last character, so "0525" gives "525" but "000" gives "0"; an empty text
    // stays empty.
    int i = 0;
    while (i < s.size() - 1 && s[i] == QLatin1Char('0')) ++i;
    return s.mid(i);
}

// Accepts ASCII digits only and refuses the empty text, a sign and blanks, which Qt's number
// conversion can let through.
bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString onToNotation(const QString& reading) {
    QString codes;
    for (char32_t c : reading.toUcs4()) {
        // Katakana lie 0x60 above their hiragana: カ (0x30AB) becomes か (0x304B), so one kana table
        // serves both scripts.
        if (c >= 0x30A1 && c <= 0x30FC) c -= 0x60;  // katakana as hiragana; ー finds no code
        codes += KanaToNotation(int(c));
    }
    return NormalizeNotation(codes);
}

// Splits a kun reading into its notation and the marks around it. The dot before the okurigana is
// carried through normalisation and only then located and removed, so stem counts characters of
// the normalised notation, not kana. It is 0 when there is no dot. Unexpected characters are added
// to odd, which the caller shares between readings.
void kunToNotation(const QString& reading, QString& notation, int& stem, int& dashes, QStringList& odd) {
    QString codes;
    // Bit 1 marks a leading dash and bit 2 a trailing one, so a reading with both gives 3. The
    // dashes themselves do not reach the notation.
    dashes = (reading.startsWith(QLatin1Char('-')) ? 1 : 0) | (reading.endsWith(QLatin1Char('-')) ? 2 : 0);
    for (char32_t c : reading.toUcs4()) {
        // Characters below 0x200 are not kana: the dot and the dash have a meaning here, and the
        // others are reported as odd.
        if (c >= 0x200) {
            if (c >= 0x30A1 && c <= 0x30FC) c -= 0x60;
            codes += KanaToNotation(int(c));
        } else if (c == U'.') {
            codes += QLatin1Char('.');
        } else if (c != U'-') {
            odd << QString::fromUcs4(&c, 1);
        }
    }
    notation = NormalizeNotation(codes);
    const int dot = notation.indexOf(QLatin1Char('.'));
    stem = dot < 0 ? 0 : dot;
    notation.remove(QLatin1Char('.'));
}

// Both views point into the caller's buffer and are valid only while it lives.
struct Line {
    QByteArrayView tag;
    QByteArrayView value;
};

// Expects one element on a line: "<freq>1606</freq>" gives the tag "<freq>" and the value "1606".
// A closing tag alone comes back as a tag with an empty value, and a line without ">" as an empty
// tag, which the parser skips. Text after the next "<" is ignored.
Line splitLine(QByteArrayView line) {
    qsizetype b = 0;
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t')) ++b;
    qsizetype e = line.size();
    if (e > b && line[e - 1] == '\r') --e;
    line = line.sliced(b, e - b);
    Line out;
    const qsizetype gt = line.indexOf('>');
    if (gt < 0) return out;
    out.tag = line.first(gt + 1);
    const qsizetype lt = line.indexOf('<', gt + 1);
    out.value = lt < 0 ? line.sliced(gt + 1) : line.sliced(gt + 1, lt - gt - 1);
    return out;
}

// Writes a number column: digits as a number, anything else as 0 (and said).
qint64 numberValue(const QString& v, const QString& where, ImportReport* report) {
    // An absent value is normal and gives 0 without a message.
    if (v.isEmpty()) return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // Both tests are needed: toLongLong also takes "-5", which allDigits refuses, while allDigits
    // passes a number too long for 64 bits, which toLongLong refuses.
    if (ok && allDigits(v)) return n;
    if (report) report->messages << QStringLiteral("%1: \"%2\" is not a number; 0 is stored").arg(where, v);
    return 0;
}

// The place of a number in this list is the index of the entry written to that row, so the sort
// order is part of the matching and gaps in Nomer do no harm.
std::vector<qint64> orderedNomers(db::Connection& master) {
    std::vector<qint64> nomers;
    db::Statement st(master, QStringLiteral("Select Nomer from Kanji order by Nomer"));
    while (st.step()) nomers.push_back(st.columnInt64(0));
    return nomers;
}

// With bound false the text is complete and, lacking a where clause, empties the columns of every
// row. With bound true it has one "?" a column, in list order, and the caller must add the where
// clause, whose parameter comes after them.
QString updateSql(const std::vector<ImportColumn>& cols, bool bound) {
    QString sql = QStringLiteral("Update Kanji set ");
    for (size_t i = 0; i < cols.size(); ++i) {
        if (i) sql += QLatin1Char(',');
        sql += QLatin1String(cols[i].name) + QLatin1Char('=');
        sql += bound ? QStringLiteral("?") : (cols[i].isNumber ? QStringLiteral("0") : QStringLiteral("''"));
    }
    return sql;
}

}  // namespace

// ------------------------------------------------------------- KANJIDIC2

const std::vector<ImportColumn>& Kanjidic2Columns() {
    // The order here is the index into Kanjidic2Entry::values and, plus one, the SQL parameter
    // number. The flag chooses between a number with 0 as its empty value and a text with ''.
    static const std::vector<ImportColumn> cols = {
        {"Pinyin", false},          {"Korean", false},          {"FrOfUse", true},
        {"JLPT", true},             {"JIScode", false},         {"Var0208", false},
        {"Var0212", false},         {"KanjidicOnyomi", false},  {"KanjidicKunyomi", false},
        {"KanjidicMeaning", false}, {"KanjidicFrench", false},  {"KanjidicSpanish", false},
        {"KanjidicPortugese", false}, {"RefT", true},           {"RefU", true},
        {"RefV", true},             {"RefN", true},             {"RefO", false},
        {"RefP", true},             {"RefI", true},             {"RefK", true},
        {"RefL", true},             {"RefQ", true},             {"RefR", true},
        {"RefW", true},             {"RefX", true},             {"KodanshaCompact", true},
        {"BusyPeople", false},      {"RefS", true},             {"RefM", false},
    };
    return cols;
}

QString Kanjidic2Entry::value(const char* column) const {
    // An unknown column and an entry with too few values both give a null QString.
    const int i = columnIndex(Kanjidic2Columns(), column);
    return i >= 0 && size_t(i) < values.size() ? values[size_t(i)] : QString();
}

QString KanjidicOnyomiText(const QStringList& onNotations) {
    // One notation stays bare, while several are divided by "*,*" and closed with a star: "a"
    // gives "a", and "a", "b" give "a*,*b*".
    QString s = onNotations.join(QStringLiteral("*,*"));
    if (onNotations.size() >= 2) s += QLatin1Char('*');
    return s;
}

QString KanjidicKunyomiText(const QStringList& kunNotations, const std::vector<int>& stems) {
    if (kunNotations.isEmpty()) return {};
    QString s;
    // The stem lengths come first, one for each reading in the same order, then the readings
    // between stars: "ab", "cd" with stems 1 and 0 give "10*ab*cd*". A missing stem counts as 0.
    for (size_t i = 0; i < size_t(kunNotations.size()); ++i) s += QString::number(i < stems.size() ? stems[i] : 0);
    for (const QString& k : kunNotations) s += QLatin1Char('*') + k;
    s += QLatin1Char('*');
    return s;
}

// Walks the lines rather than an XML tree, so it relies on the layout of one element a line and
// does not notice damage; Kanjidic2ImportFile checks that beforehand. The entries own copies of
// their texts, so xml may go away afterwards. A null report is allowed.
Kanjidic2File ParseKanjidic2(QByteArrayView xml, ImportReport* report) {
    const auto& cols = Kanjidic2Columns();
    const auto& rules = xmlRules();
    std::vector<int> ruleColumn;
    // Runs parallel to rules: the same index gives a rule and the value it fills.
    for (const XmlRule& r : rules) ruleColumn.push_back(columnIndex(cols, r.column));
    const int onCol = columnIndex(cols, "KanjidicOnyomi");
    const int kunCol = columnIndex(cols, "KanjidicKunyomi");
    const int moroCol = columnIndex(cols, "RefM");

    Kanjidic2File file;
    std::vector<QByteArrayView> lines;
    {
        qsizetype start = 0;
        // The "<=" adds an empty last line when the text ends with a newline; it has no tag and is
        // skipped.
        while (start <= xml.size()) {
            qsizetype nl = xml.indexOf('\n', start);
            if (nl < 0) nl = xml.size();
            lines.push_back(xml.sliced(start, nl - start));
            start = nl + 1;
        }
    }

    size_t i = 1;  // the first line is the XML declaration
    while (i < lines.size()) {
        Line l = splitLine(lines[i]);
        // Between entries only a literal line matters, since it opens an entry; the creation date
        // is taken only while no entry has been read.
        if (l.tag != QByteArrayView("<literal>")) {
            if (l.tag == QByteArrayView("<date_of_creation>") && file.entries.empty())
                file.dateOfCreation = QString::fromUtf8(l.value);
            ++i;
            continue;
        }
        Kanjidic2Entry e;
        e.values.assign(cols.size(), QString());
        e.literal = decodeEntities(l.value);
        // Starts again on the literal line itself, which no test below matches, and runs to the
        // closing tag. If that tag is missing, the rest of the file goes into this entry.
        for (; i < lines.size(); ++i) {
            l = splitLine(lines[i]);
            const QByteArrayView tag = l.tag;
            if (tag.isEmpty()) continue;
            if (tag == QByteArrayView("</character>")) {
                ++i;
                break;
            }
            if (tag == QByteArrayView("<reading r_type=\"ja_on\">")) {
                // Readings are only collected here; their notations and columns are built once the
                // entry is complete.
                if (e.onReadings.size() < kMaxReadings) e.onReadings << decodeEntities(l.value);
                continue;
            }
            if (tag == QByteArrayView("<reading r_type=\"ja_kun\">")) {
                if (e.kunReadings.size() < kMaxReadings) e.kunReadings << decodeEntities(l.value);
                continue;
            }
            // Decoded once for both uses below: the entry's own facts and the column rules. A tag
            // may serve both, so these tests do not end the pass. The first non-zero stroke count
            // is kept, so lines with 8 and then 9 leave 8, while grade and frequency take the last
            // one.
            const QString value = decodeEntities(l.value);
            // Facts the import itself does not write.
            if (tag == QByteArrayView("<cp_value cp_type=\"ucs\">")) e.codePoint = value.toInt(nullptr, 16);
            else if (tag == QByteArrayView("<stroke_count>") && e.strokeCount == 0) e.strokeCount = value.toInt();
            else if (tag == QByteArrayView("<rad_value rad_type=\"classical\">")) e.classicalRadical = value;
            else if (tag == QByteArrayView("<grade>")) e.grade = value.toInt();
            else if (tag == QByteArrayView("<freq>")) e.frequency = value.toInt();
            else if (tag == QByteArrayView("<rad_name>")) e.radicalName = true;
            else if (tag == QByteArrayView("<nanori>")) e.nanori << value;
            else if (tag.startsWith("<variant var_type=\""))
                e.variants.push_back({attribute(tag, "var_type"), value});
            if (tag == QByteArrayView("<meaning>")) e.meanings << value;
            if (tag == QByteArrayView("<cp_value cp_type=\"jis208\">")) {
                e.inJis208 = true;
                e.jis208 = value;
            } else if (tag == QByteArrayView("<cp_value cp_type=\"jis212\">")) {
                e.inJis212 = true;
                e.jis212 = value;
            } else if (tag == QByteArrayView("<cp_value cp_type=\"jis213\">")) {
                e.inJis213 = true;
                e.jis213 = value;
            }

            bool applied = false;
            // The first matching rule ends the search. Appending "b" to "a" gives "a/b"; an empty
            // column takes the value without a leading slash.
            for (size_t r = 0; r < rules.size() && !applied; ++r) {
                if (tag != QByteArrayView(rules[r].tag)) continue;
                applied = true;
                QString& v = e.values[size_t(ruleColumn[r])];
                if (rules[r].append && !v.isEmpty()) v += QLatin1Char('/') + value;
                else v = value;
            }
            if (!applied && tag.startsWith(kMoroTag)) {
                QString& v = e.values[size_t(moroCol)];
                // The tag with no attributes is 24 bytes long, so a length below 26 means there is
                // no volume or page to add. Otherwise value 272 with m_vol "1" and m_page "0525"
                // becomes "272/1,525".
                if (tag.size() < 26 || value == QLatin1String("0")) {
                    v = value;
                } else {
                    v = value + QLatin1Char('/') + attribute(tag, "m_vol") + QLatin1Char(',') +
                        withoutLeadingZeros(attribute(tag, "m_page"));
                }
            }
        }
        // Notations, stems and dashes are pushed once for each reading, empty or not, so their
        // indexes match those of the readings.
        for (const QString& on : e.onReadings) e.onNotations << onToNotation(on);
        QStringList odd;
        for (const QString& kun : e.kunReadings) {
            QString notation;
            int stem = 0;
            int dashes = 0;
            kunToNotation(kun, notation, stem, dashes, odd);
            e.kunNotations << notation;
            e.kunStems.push_back(stem);
            e.kunDashes.push_back(dashes);
        }
        for (const QString& name : e.nanori) {
            QString notation;
            int stem = 0;
            int dashes = 0;
            kunToNotation(name, notation, stem, dashes, odd);
            // Empty name notations are left out, so this list, unlike the kun one, need not run
            // parallel to its source.
            if (!notation.isEmpty()) e.nanoriNotations << notation;
        }
        if (report) report->oddCharacters << odd;
        // No rule names these two columns; they are derived from the notations and must be set
        // after the conversions above.
        e.values[size_t(onCol)] = KanjidicOnyomiText(e.onNotations);
        e.values[size_t(kunCol)] = KanjidicKunyomiText(e.kunNotations, e.kunStems);
        file.entries.push_back(std::move(e));
    }
    if (report) report->entriesRead = int(file.entries.size());
    return file;
}

// Replaces the columns of Kanjidic2Columns() in the whole table. Call it only with a file known to
// be complete: rows without an entry lose their former values.
void Kanjidic2Import(db::Connection& master, const Kanjidic2File& file, ImportReport& report,
                     const ImportProgress& progress) {
    const auto& cols = Kanjidic2Columns();
    // The emptying and the refilling belong to one transaction, committed after the last row.
    db::Transaction tx(master);
    const std::vector<qint64> nomers = orderedNomers(master);
    master.exec(updateSql(cols, false));  // every row starts empty
    db::Statement upd(master, updateSql(cols, true) + QStringLiteral(" where Nomer=?"));
    // With 3 rows and 5 entries the first 3 are written and 2 are reported below; with 5 rows and
    // 3 entries the last 2 stay empty.
    const size_t n = std::min(nomers.size(), file.entries.size());
    for (size_t r = 0; r < n; ++r) {
        const Kanjidic2Entry& e = file.entries[r];
        upd.reset();
        for (size_t c = 0; c < cols.size(); ++c) {
            // An entry with fewer values than columns is read as if the rest were empty. A null
            // text is bound as an empty one, to match the '' written by the emptying.
            const QString& v = c < e.values.size() ? e.values[c] : QString();
            if (cols[c].isNumber)
                upd.bind(int(c) + 1, numberValue(v, QStringLiteral("KANJIDIC2 %1 %2").arg(e.literal, QLatin1String(cols[c].name)), &report));
            else
                upd.bind(int(c) + 1, v.isNull() ? QStringLiteral("") : v);
        }
        // Parameters count from 1, so the columns take 1 to size and the row's Nomer the one
        // after.
        upd.bind(int(cols.size()) + 1, nomers[r]);
        upd.run();
        ++report.rowsWritten;
        if (progress) progress(int(r) + 1);
    }
    if (file.entries.size() > nomers.size())
        report.messages << QStringLiteral("%1 KANJIDIC2 entries have no Kanji row and were left out")
                               .arg(file.entries.size() - nomers.size());
    else if (file.entries.size() < nomers.size())
        report.messages << QStringLiteral("%1 Kanji rows have no KANJIDIC2 entry and stay empty")
                               .arg(nomers.size() - file.entries.size());
    tx.commit();
}

namespace {

// The package file whole, or the failure in the report.
bool readPackage(const QString& path, qint64 maxBytes, ImportReport& report, QByteArray& bytes) {
    PackageFile file = ReadPackageFile(path, maxBytes);
    switch (file.status) {
    case PackageFileStatus::Read: bytes = std::move(file.bytes); return true;
    case PackageFileStatus::NotAFile: report.failure = ImportReport::Failure::NotAFile; break;
    case PackageFileStatus::TooBig: report.failure = ImportReport::Failure::TooBig; break;
    case PackageFileStatus::Missing:
    // A missing and an unreadable file share one failure value; only the message text can tell
    // them apart.
    case PackageFileStatus::Unreadable: report.failure = ImportReport::Failure::Unreadable; break;
    }
    const SmallFileMessage why = PackageFileMessage(path, file.status, maxBytes);
    // fileMessage is filled for these two failures alone; the English text goes to messages for
    // every failure.
    if (report.failure == ImportReport::Failure::NotAFile || report.failure == ImportReport::Failure::TooBig)
        report.fileMessage = why;
    report.messages << why.english;
    return false;
}

}  // namespace

// Reads the document to its end without keeping anything, since the reader reports a premature end
// only when it gets there. why is set only when the result is false.
bool Kanjidic2WellFormed(QByteArrayView xml, QString* why) {
    QXmlStreamReader reader(xml.toByteArray());
    while (!reader.atEnd()) reader.readNext();
    if (!reader.hasError()) return true;
    if (why)
        *why = QStringLiteral("line %1, column %2: %3")
                   .arg(reader.lineNumber())
                   .arg(reader.columnNumber())
                   .arg(reader.errorString());
    return false;
}

bool Kanjidic2ImportFile(db::Connection& master, const QString& path, ImportReport& report,
                         const ImportProgress& progress) {
    QByteArray xml;
    // Reading, checking and parsing all come before the first write, so each return of false here
    // leaves the table untouched.
    if (!readPackage(path, Kanjidic2MaxBytes, report, xml)) return false;
    // The line reader would take a cut-off file as a shorter one and empty
    // the columns of every row after the cut.
    QString why;
    if (!Kanjidic2WellFormed(xml, &why)) {
        report.failure = ImportReport::Failure::Damaged;
        report.messages << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), why);
        return false;
    }
    const Kanjidic2File file = ParseKanjidic2(xml, &report);
    // Well-formed XML may still hold no entry the line parser can find, for instance when all of
    // it stands on one line. Importing that would only empty the columns.
    if (file.entries.empty()) {
        report.failure = ImportReport::Failure::NoEntries;
        report.messages << QStringLiteral("%1 holds no <character> entry; nothing was changed").arg(path);
        return false;
    }
    Kanjidic2Import(master, file, report, progress);
    return true;
}

// -------------------------------------------------------------- KANJIDIC

namespace {

struct TextField {
    // The letters that open a field in the text line; the value follows them directly, without a
    // blank.
    const char* code;
    const char* column;
    bool isNumber;
};

const std::vector<TextField>& textFields() {
    // The order is shared by ParseKanjidic, which pushes one value a field, and KanjidicColumns(),
    // which names the SQL parameters. RefM is not listed because it is joined from two fields and
    // written by its own statement.
    static const std::vector<TextField> fields = {
        {"Y", "Pinyin", false},   {"W", "Korean", false},    {"O", "RefO", false},
        {"DB", "BusyPeople", false}, {"XJ1", "Var2012", false}, {"F", "FrOfUse", true},
        {"J", "JLPT", true},      {"DP", "RefT", true},      {"DK", "RefU", true},
        {"DL", "RefV", true},     {"DN", "RefN", true},      {"DO", "RefP", true},
        {"IN", "RefK", true},     {"DA", "RefL", true},      {"DF", "RefQ", true},
        {"DT", "RefR", true},     {"DC", "RefW", true},      {"DJ", "RefX", true},
        {"DG", "KodanshaCompact", true}, {"DS", "RefS", true},
    };
    return fields;
}

}  // namespace

const std::vector<ImportColumn>& KanjidicColumns() {
    // Derived from textFields() so that the two lists cannot drift apart when a field is added.
    static const std::vector<ImportColumn> cols = [] {
        std::vector<ImportColumn> c;
        for (const TextField& f : textFields()) c.push_back({f.column, f.isNumber});
        return c;
    }();
    return cols;
}

QByteArray KanjidicField(QByteArrayView line, QByteArrayView code) {
    // The meanings ({...}) may hold words that look like field codes.
    qsizetype limit = line.indexOf('{');
    if (limit < 0) limit = line.size();
    // The blank in front makes the code match only at the start of a field: "J" finds "1" in " J1"
    // but nothing in " XJ1". Only the first match is returned, so a repeated field gives its first
    // value.
    const QByteArray needle = ' ' + code.toByteArray();
    // Passes over the start of the line: 3 bytes for a one-letter code, 2 for two letters, 1 for
    // three.
    const qsizetype from = std::max<qsizetype>(0, 4 - code.size());
    const qsizetype at = line.first(limit).indexOf(needle, from);
    if (at < 0) return {};
    const qsizetype start = at + needle.size();
    if (start >= line.size() - 1) return {};  // nothing, or only the line's last character
    qsizetype end = line.indexOf(' ', start);
    if (end < 0) end = line.size();
    return line.sliced(start, end - start).toByteArray();
}

// Every line after the header that is not blank becomes an entry, even if none of its fields is
// found, because leaving one out would shift all later entries to the wrong row.
std::vector<KanjidicEntry> ParseKanjidic(QByteArrayView text, ImportReport* report) {
    std::vector<KanjidicEntry> entries;
    const auto& fields = textFields();
    qsizetype start = 0;
    bool header = true;
    int lineNo = 0;
    while (start < text.size()) {
        qsizetype nl = text.indexOf('\n', start);
        if (nl < 0) nl = text.size();
        QByteArrayView line = text.sliced(start, nl - start);
        start = nl + 1;
        // Counts the header and blank lines too, so a message gives the line's number in the file.
        ++lineNo;
        if (line.endsWith('\r')) line.chop(1);
        if (header) {
            header = false;
            continue;
        }
        if (line.trimmed().isEmpty()) continue;
        KanjidicEntry e;
        // Each branch pushes exactly one value, a null one for an absent field, which keeps the
        // indexes in step with KanjidicColumns().
        for (const TextField& f : fields) {
            const QString v = QString::fromLatin1(KanjidicField(line, f.code));
            if (!f.isNumber) {
                e.values.push_back(v);
            } else if (v.isEmpty() || !v[0].isDigit()) {
                e.values.push_back(QString());
            } else if (!allDigits(v)) {
                // A number with letters after its first digit counts as absent.
                if (report)
                    report->messages << QStringLiteral("KANJIDIC line %1: field %2 value \"%3\" is not a number")
                                            .arg(lineNo)
                                            .arg(QLatin1String(f.code), v);
                e.values.push_back(QString());
            } else {
                e.values.push_back(v);
            }
        }
        const QString joined = QString::fromLatin1(KanjidicField(line, "MN")) + QLatin1Char('/') +
                               QString::fromLatin1(KanjidicField(line, "MP"));
        // The slash is there even when both fields are absent, so a bare "/" must not count. MN
        // "272" with MP "1.0525" gives "272/1.0525".
        if (joined.size() > 2) e.refM = joined;
        entries.push_back(std::move(e));
    }
    if (report) report->entriesRead = int(entries.size());
    return entries;
}

// Empties nothing beforehand: rows past the last entry keep their values. In a row that has an
// entry, however, every listed column is overwritten, and an absent field stores 0 or an empty
// text over what was there. Run after Kanjidic2Import, it therefore replaces the values of the
// columns both share.
void KanjidicImport(db::Connection& master, const std::vector<KanjidicEntry>& entries, ImportReport& report,
                    const ImportProgress& progress) {
    const auto& cols = KanjidicColumns();
    db::Transaction tx(master);
    const std::vector<qint64> nomers = orderedNomers(master);
    db::Statement upd(master, updateSql(cols, true) + QStringLiteral(" where Nomer=?"));
    // Kept apart from the main update so that a RefM already in the row survives when the entry
    // has none.
    db::Statement updM(master, QStringLiteral("Update Kanji set RefM=? where Nomer=?"));
    const size_t n = std::min(nomers.size(), entries.size());
    for (size_t r = 0; r < n; ++r) {
        const KanjidicEntry& e = entries[r];
        upd.reset();
        for (size_t c = 0; c < cols.size(); ++c) {
            const QString v = c < e.values.size() ? e.values[c] : QString();
            // The parser let only digits or nothing through for number columns, so no further
            // check or message is needed here.
            if (cols[c].isNumber) upd.bind(int(c) + 1, v.isEmpty() ? qint64(0) : v.toLongLong());
            else upd.bind(int(c) + 1, v.isNull() ? QStringLiteral("") : v);
        }
        upd.bind(int(cols.size()) + 1, nomers[r]);
        upd.run();
        if (!e.refM.isEmpty()) {
            updM.reset();
            updM.bind(1, e.refM).bind(2, nomers[r]).run();
        }
        ++report.rowsWritten;
        if (progress) progress(int(r) + 1);
    }
    if (entries.size() > nomers.size())
        report.messages << QStringLiteral("%1 KANJIDIC lines have no Kanji row and were left out")
                               .arg(entries.size() - nomers.size());
    tx.commit();
}

bool KanjidicImportFile(db::Connection& master, const QString& path, ImportReport& report,
                        const ImportProgress& progress) {
    // A missing file returns false with the report untouched, so a caller can tell it from a file
    // that exists but could not be read, which sets report.failure.
    if (!QFileInfo::exists(path)) return false;
    QByteArray text;
    if (!readPackage(path, KanjidicMaxBytes, report, text)) return false;
    // No test for an empty list is needed: without entries the import updates no row.
    KanjidicImport(master, ParseKanjidic(text, &report), report, progress);
    return true;
}

}  // namespace editor
