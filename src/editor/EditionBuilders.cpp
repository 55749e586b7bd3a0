/*
 * Copies the Kanji, Structure and Elements rows of an open master database into freshly made
 * edition tables. Each builder drops and recreates its table inside a transaction, reads master
 * rows by column name through RowReader, turns them into the edition's form and binds them by
 * position to one reused insert statement. Positions must therefore follow the column order set in
 * EditionSchema.cpp. Indexes are made after the rows, and the Kanji build ends with a count pass
 * over the table it has just committed. Progress, messages and the choice of edition all travel in
 * the BuildContext.
 */
#include "editor/EditionBuilders.h"

#include "editor/EditorText.h"
#include "editor/KanjiRowFormat.h"
#include "search/RadicalTableCodes.h"
#include "toolkit/RadInfoString.h"
#include "toolkit/TextHelpers.h"

#include <QHash>

#include <array>
#include <memory>
#include <optional>

// The builders read this flag but do not clear it, so it has to be false before a build starts:
// left true, it would end the Structure and Elements loops after their first row. RuzezazToKanji
// does not look at it.
bool BuildStopRequested = false;

namespace editor {

namespace {

// Serves as the progress maximum and as the length asked of StrokeOrderList. The row loops are not
// limited by it.
constexpr int kKanjiCount = 13108;

// Column access by name on a master row; a column the master lacks reads as
// empty text.
class RowReader {
public:
    // Keeps a reference to the statement, which must outlive the reader. Values come from whatever
    // row the statement stands on, so the same reader serves the whole loop.
    RowReader(const db::Statement& st) : m_st(st) {}
    int index(const QString& name) {
        auto it = m_cache.find(name);
        if (it != m_cache.end()) return *it;
        const int i = m_st.columnIndex(name);
        // A missing column is cached too, as a negative index, so the name is looked up once per
        // reader and not once per row.
        m_cache.insert(name, i);
        return i;
    }
    QString text(const QString& name) {
        const int i = index(name);
        // A null cell and a missing column both come back as empty text. Callers such as number()
        // cannot tell them apart.
        if (i < 0 || m_st.isNull(i)) return QString();
        return m_st.columnText(i);
    }
    bool has(const QString& name) { return index(name) >= 0; }
    // Numbers go into the edition as numbers; a column that holds none stops
    // the build, as it always has, but with a message that names the row.
    qint64 number(const QString& name, const QString& rowLabel) {
        // Spaces around the number are allowed, so " 12 " gives 12. Empty text does not parse, so
        // a null cell or a missing column throws here just as a word would.
        const QString t = text(name).trimmed();
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok)
            throw BuildError(QStringLiteral("%1: column %2 holds no number (\"%3\")").arg(rowLabel, name, t));
        return v;
    }
    bool boolean(const QString& name) {
        // Accepts both ways a flag may be stored: a number, where anything but 0 is true, or the
        // word "true" in any case. Thus "-1" and "True" are true, while "0", "no" and empty text
        // are false. Unlike number(), it does not throw.
        const QString t = text(name).trimmed();
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (ok) return v != 0;
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }

private:
    const db::Statement& m_st;
    QHash<QString, int> m_cache;
};

void report(BuildContext& ctx, int position, int maximum) {
    if (ctx.progress) ctx.progress(position, maximum);
}

void requireConnections(const BuildContext& ctx) {
    if (!ctx.master || !ctx.master->connected() || !ctx.edition || !ctx.edition->connected())
        throw BuildError(QStringLiteral("The master and the edition database must both be open"));
}

// Looks word numbers up in the master's JWords; every lookup is bound.
class JWordsLookup {
public:
    explicit JWordsLookup(db::Connection& master) {
        // Without a JWords table the statement stays unset and each lookup answers "not found", so
        // a master that lacks the table can still be built from.
        if (master.tableExists(QStringLiteral("JWords")))
            m_st = std::make_unique<db::Statement>(master,
                                                   QStringLiteral("Select NewNomer from JWords where Nomer=?"));
    }
    std::optional<qint64> operator()(const QString& number) {
        if (!m_st || number.isEmpty()) return std::nullopt;
        for (const QChar c : number)
            if (!IsDigitChar(c)) return std::nullopt;
        bool ok = false;
        const qint64 n = number.toLongLong(&ok);
        if (!ok) return std::nullopt;
        m_st->reset();
        m_st->bind(1, n);
        std::optional<qint64> found;
        // Two outcomes must stay apart: a row whose NewNomer is null gives 0, while a number with
        // no row gives no value at all.
        if (m_st->step()) found = m_st->isNull(0) ? 0 : m_st->columnInt64(0);
        m_st->reset();
        return found;
    }

private:
    std::unique_ptr<db::Statement> m_st;
};

void runAll(db::Connection& c, const QStringList& statements) {
    for (const QString& s : statements) c.exec(s);
}

}  // namespace

void RemoveTable(db::Connection& edition, const QString& name) {
    // A table name cannot be a bound parameter in SQL, so it is joined into the text and must be a
    // plain identifier.
    if (edition.tableExists(name)) edition.exec(QStringLiteral("DROP TABLE ") + name);
}

QPoint ButtonByCode(int c) {
    // Rows used in each column, with column 1 at index 0: column 1 has 25 rows and column 10 has
    // 50. The code table itself is read from index 1 in both directions.
    static constexpr std::array<int, 10> lengths = {25, 54, 80, 95, 86, 76, 66, 50, 50, 50};
    QPoint found(0, 0);
    for (int col = 1; col <= 10; ++col)
        for (int row = 1; row <= lengths[size_t(col - 1)]; ++row)
            if (RadicalTableCodes[col][row] == c) found = QPoint(col, row);
    return found;
}

// ----------------------------------------------------------------- Kanji

void RuzezazToKanji(BuildContext& ctx) {
    requireConnections(ctx);
    db::Connection& master = *ctx.master;
    db::Connection& edition = *ctx.edition;
    const bool velmora = ctx.velmora();
    const QString nickColumn = velmora ? QStringLiteral("RusNick") : QStringLiteral("Nick");
    const QString meaningsColumn = velmora ? QStringLiteral("Russian") : QStringLiteral("Meanings");

    const QStringList sod = StrokeOrderList(ctx.sodLines, ctx.sod2Lines, kKanjiCount);
    JWordsLookup jwords(master);
    // JWordsLookup owns its statement through a unique_ptr and cannot be copied, which
    // std::function requires, so a lambda holding a reference is passed on. jwords must stay alive
    // as long as lookup is used.
    const WordNumberLookup lookup = [&jwords](const QString& n) { return jwords(n); };

    db::Transaction tx(edition);
    RemoveTable(edition, QStringLiteral("Kanji"));
    edition.exec(KanjiTableSql(velmora && !ctx.italianMaster));
    report(ctx, 0, kKanjiCount);

    db::Statement sel(master, QStringLiteral("Select * from Kanji"));
    RowReader row(sel);
    QString values;
    // One placeholder for each of the 23 columns of KanjiTableSql. The insert names no columns, so
    // a column added there needs another placeholder here and a bind at the matching position
    // below.
    for (int i = 0; i < 23; ++i) values += i ? QStringLiteral(",?") : QStringLiteral("?");
    db::Statement ins(edition, QStringLiteral("Insert into Kanji values (") + values + QStringLiteral(");"));

    int r = 0;
    while (sel.step()) {
        ++r;
        // Until Nomer has been read, an error can only name the row by its count; after that the
        // label carries the kanji number.
        const QString rowLabel = QStringLiteral("Kanji row %1").arg(r);
        const qint64 nomer = row.number(QStringLiteral("Nomer"), rowLabel);
        const QString label = QStringLiteral("Kanji %1").arg(nomer);

        const NickResult nick =
            NickForEdition(row.text(nickColumn), row.text(QStringLiteral("Nick")), velmora, ctx.italianMaster);
        const MeaningsResult m = MeaningsForEdition(int(nomer), row.text(meaningsColumn),
                                                    row.text(QStringLiteral("Meanings")), velmora, ctx.italianMaster);
        const QString onyomi = FrameOnyomi(row.text(QStringLiteral("Onyomi")));
        const QString kunyomi = RewriteKunyomi(row.text(QStringLiteral("Kunyomi")), int(nomer), lookup, &ctx.messages);
        const QString compounds =
            RewriteCompounds(row.text(QStringLiteral("Compounds")), int(nomer), lookup, &ctx.messages);
        const QString dicts = DictsForEdition([&row](const char* c) { return row.text(QLatin1String(c)); });
        // Stroke-order lines are matched by row position and not by Nomer: row 1 takes sod[0].
        // Rows beyond the end of the list get an empty line.
        const QString sodLine = r <= sod.size() ? sod[r - 1] : QString();
        const StrokeOrderValues so = ParseStrokeOrderLine(sodLine);
        // An invalid line adds a message but does not stop the build; the row is still written
        // with the values the parser returned.
        if (!so.valid)
            ctx.messages << QStringLiteral("Stroke-order line %1 is not valid: %2").arg(r).arg(sodLine);

        ins.reset();
        ins.bind(1, nomer);
        ins.bind(2, TypedQuotesToStored(nick.nick));
        ins.bind(3, TypedQuotesToStored(onyomi));
        ins.bind(4, TypedQuotesToStored(kunyomi));
        ins.bind(5, TypedQuotesToStored(m.meanings));
        ins.bind(6, compounds);
        ins.bind(7, row.number(QStringLiteral("Str"), label));
        ins.bind(8, row.number(QStringLiteral("Utility"), label));
        ins.bind(9, row.text(QStringLiteral("KunUtility")));
        ins.bind(10, row.number(QStringLiteral("Uncd"), label));
        ins.bind(11, row.number(QStringLiteral("FrOfUse"), label));
        ins.bind(12, BushuForEdition(row.text(QStringLiteral("Bushu"))));
        ins.bind(13, row.text(QStringLiteral("Pinyin")));
        ins.bind(14, dicts);
        ins.bind(15, LayoutForEdition(row.text(QStringLiteral("Layout"))));
        ins.bind(16, row.number(QStringLiteral("StrZ"), label));
        ins.bind(17, row.text(QStringLiteral("Concise")));
        ins.bind(18, m.yo);
        ins.bind(19, m.uc);
        ins.bind(20, nick.ucn);
        ins.bind(21, so.zizazur);
        // A null kakijun is written as SQL NULL explicitly, which keeps it distinct from an empty
        // text.
        if (so.kakijun.isNull()) ins.bindNull(22);
        else ins.bind(22, so.kakijun);
        ins.bind(23, so.wwwjdic);
        ins.run();
        report(ctx, r, kKanjiCount);
    }
    runAll(edition, KanjiIndexSql());
    tx.commit();
    // The counts need all rows in place. This also replaces the Compounds that the loop wrote for
    // kanji 5526.
    CountUtilityIndexes(ctx);
    report(ctx, 0, kKanjiCount);
}

void CountUtilityIndexes(BuildContext& ctx) {
    db::Connection& edition = *ctx.edition;
    // The order of the tags is the order of the counts in the stored text, so a reader finds a
    // group by its position. 50 is not matched as a value: it stands for the whole range 31 to 54.
    static constexpr std::array<int, 18> tags = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 50, 55, 60};
    db::Statement one(edition, QStringLiteral("Select Count(*) from Kanji where Utility=?"));
    db::Statement variants(edition, QStringLiteral("Select Count(*) from Kanji where Utility>30 and Utility<55"));
    QString text;
    for (const int tag : tags) {
        db::Statement& st = tag == 50 ? variants : one;
        st.reset();
        if (tag != 50) st.bind(1, tag);
        const qint64 count = st.step() ? st.columnInt64(0) : 0;
        st.reset();
        // Each count is followed by a comma, the last one too: counts 3, 0 and 5 would be stored
        // as "=3,0,5,".
        text += QString::number(count) + QLatin1Char(',');
    }
    db::Statement upd(edition, QStringLiteral("Update Kanji set Compounds=? where Nomer=5526"));
    upd.bind(1, QLatin1Char('=') + text);
    upd.run();
}

// ------------------------------------------------------------- Structure

void RuzezazToStructure(BuildContext& ctx) {
    requireConnections(ctx);
    db::Connection& master = *ctx.master;
    db::Connection& edition = *ctx.edition;
    report(ctx, 0, kKanjiCount);

    db::Transaction tx(edition);
    RemoveTable(edition, QStringLiteral("Structure"));
    // A kanji's main rows keep their order: the pad reads the first.
    db::Statement sel(master, QStringLiteral("Select * from Structure where KNomer>0 order by KNomer, Altern, ID"));
    RowReader row(sel);
    edition.exec(StructureTableSql());
    // The null lets SQLite number the ID itself. In a new table the IDs then rise in insert order,
    // which carries the order of the select over into the edition.
    db::Statement ins(edition, QStringLiteral("Insert into Structure values (null,?,?,?,?,?,?,?,?,?,?,?,?,?)"));

    int n = 0;
    while (sel.step()) {
        ++n;
        const qint64 knomer = row.number(QStringLiteral("KNomer"), QStringLiteral("Structure row %1").arg(n));
        const QString label = QStringLiteral("Structure of kanji %1").arg(knomer);
        ins.reset();
        ins.bind(1, knomer);
        for (int k = 1; k <= 9; ++k) ins.bind(1 + k, row.number(QStringLiteral("R%1").arg(k), label));
        ins.bind(11, row.boolean(QStringLiteral("Altern")) ? 1 : 0);
        ins.bind(12, row.text(QStringLiteral("Substitute")));
        // The row's own layout (a master made before rows had one gives none).
        ins.bind(13, row.text(QStringLiteral("Layout")));
        ins.run();
        // A kanji can have several rows, so progress shows the kanji number, which rises steadily
        // because the rows are sorted by it.
        report(ctx, int(knomer), kKanjiCount);
        // The test stands after the insert, so the current row is kept. The drawn-cut list further
        // down is still copied in full after a stop.
        if (BuildStopRequested) break;
    }
    edition.exec(StructureEndMarkerSql());
    runAll(edition, StructureIndexSql());
    // The list of the pad's drawn-cut rows goes along (a master made before
    // it has none).
    const QString drawnOnly = QLatin1String(DrawnCutStructureTable);
    // Dropped even when the master has no such list, so that rows from an earlier build do not
    // stay in the edition.
    RemoveTable(edition, drawnOnly);
    if (master.tableExists(drawnOnly)) {
        runAll(edition, DrawnCutStructureTableSql());
        db::Statement from(master, QStringLiteral("Select KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9 from %1 where KNomer>0")
                                       .arg(drawnOnly));
        db::Statement into(edition, QStringLiteral("Insert into %1 values (?,?,?,?,?,?,?,?,?,?)").arg(drawnOnly));
        while (from.step()) {
            into.reset();
            // Result columns count from 0 and parameters from 1, hence the shift: column 0,
            // KNomer, goes to parameter 1 and R9 to parameter 10.
            for (int k = 0; k < 10; ++k) into.bind(1 + k, from.columnInt64(k));
            into.run();
        }
    }
    tx.commit();
    report(ctx, 0, kKanjiCount);
}

// -------------------------------------------------------------- Elements

QString RussianElementName(const QString& masterName, const QString& generatedName) {
    if (!masterName.trimmed().isEmpty()) return masterName.trimmed();
    // The kanji array's meaning is English for the kanji without Russian data.
    bool cyrillic = false;
    for (QChar c : generatedName) {
        // A single Latin letter rejects the whole name, and a name without letters fails the
        // Cyrillic test below. With no master name, "трава" is kept, while "grass", "трава grass"
        // and "123" all give empty text.
        if (IsLatinLetter(c)) return {};
        cyrillic = cyrillic || IsCyrillicLetter(c);
    }
    return cyrillic ? generatedName : QString();
}

void RuzezazToElements(BuildContext& ctx) {
    requireConnections(ctx);
    db::Connection& master = *ctx.master;
    db::Connection& edition = *ctx.edition;
    // The Italian master writes the Zorvane columns.
    const bool velmora = ctx.velmora() && !ctx.italianMaster;
    // Only the scale of the progress display; the loop does not stop at it.
    const int maximum = 2900;
    report(ctx, 0, maximum);

    db::Transaction tx(edition);
    RemoveTable(edition, QStringLiteral("Elements"));
    db::Statement sel(master, QStringLiteral("Select * from Elements where Radical>0 order by Radical, Altern, ID"));
    RowReader row(sel);
    edition.exec(ElementsTableSql(velmora));
    db::Statement ins(edition,
                      QStringLiteral("Insert into Elements values (null,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));

    const QString nameColumn = velmora ? QStringLiteral("Rus") : QStringLiteral("Eng");
    int n = 0;
    while (sel.step()) {
        ++n;
        const qint64 radical = row.number(QStringLiteral("Radical"), QStringLiteral("Elements row %1").arg(n));
        const QString label = QStringLiteral("Element %1").arg(radical);
        const bool altern = row.boolean(QStringLiteral("Altern"));
        const qint64 knomer = row.number(QStringLiteral("KNomer"), label);

        // Strokes: the master's own count, else the radical table's column.
        qint64 strokes = 0;
        if (!row.text(QStringLiteral("Str")).trimmed().isEmpty()) {
            strokes = row.number(QStringLiteral("Str"), label);
        } else {
            // In columns 1 to 9 the column number is the stroke count, so a code in column 4 has 4
            // strokes. Column 10 mixes counts and is resolved by row. A code found in no cell
            // leaves 0.
            const QPoint cell = ButtonByCode(int(radical));
            if (cell.x() >= 1 && cell.x() <= 9) strokes = cell.x();
            else if (cell.x() == 10) strokes = radtable::LastColumnStrokes(cell.y());
        }

        QString name = row.text(nameColumn);
        QString info;
        // Alternate rows keep the name from their own column and get an empty info; the generated
        // string is asked for only on main rows without Info.
        if (!altern) {
            info = row.text(QStringLiteral("Info"));
            if (info.isEmpty()) {
                // The callback takes the stroke count by reference as an int, so a copy is passed
                // and its possibly changed value is taken back afterwards.
                int s = int(strokes);
                const QString generated =
                    ctx.radInfoString ? ctx.radInfoString(int(radical), s, ElementsSourceRow{int(radical), int(knomer), &sel})
                                      : QString();
                strokes = s;
                // The names start after the glyph number, which has five
                // digits when it is a kanji number from 10000 on (艹, 12924).
                const qint64 glyph = row.number(QStringLiteral("Glyph"), label);
                const qint64 shown = (glyph > 7999 && knomer > 0) ? knomer : glyph;
                // t is the 1-based place just after the number: 6 after five digits, 5 after four.
                // For 12924 the name starts at index 5.
                const int t = (shown >= 10000 || (radical >= 3000 && knomer >= 10000)) ? 6 : 5;  // 1-based
                const int len = generated.size();
                if (t < len && (IsLatinLetter(generated[t - 1]) || IsCyrillicLetter(generated[t - 1]))) {
                    // The name runs up to the next digit and the rest becomes info: "1234abc56"
                    // gives "abc" and "56". When one character or none is left from that point,
                    // info stays empty.
                    int d = t - 1;
                    while (d < len && !IsDigitChar(generated[d])) ++d;
                    name = generated.mid(t - 1, d - (t - 1));
                    info = (d >= len - 1) ? QString() : generated.mid(d);
                } else {
                    name.clear();
                    info = t >= len ? QString() : generated.mid(t - 1);
                }
            }
        }
        name = KeepEditionHalf(name, velmora);
        // Must follow KeepEditionHalf: the cut name is only the fallback, and a name in the
        // master's Rus column replaces it, trimmed but otherwise whole.
        if (velmora) name = RussianElementName(row.text(nameColumn), name);
        info = KeepEditionHalf(info, velmora);

        ins.reset();
        ins.bind(1, radical);
        for (int k = 1; k <= 8; ++k) ins.bind(1 + k, row.number(QStringLiteral("R%1").arg(k), label));
        ins.bind(10, row.number(QStringLiteral("Decomp"), label));
        ins.bind(11, row.number(QStringLiteral("Glyph"), label));
        ins.bind(12, altern ? 1 : 0);
        ins.bind(13, strokes);
        ins.bind(14, TypedQuotesToStored(name));
        ins.bind(15, TypedQuotesToStored(row.text(QStringLiteral("Jap"))));
        ins.bind(16, TypedQuotesToStored(info));
        ins.bind(17, knomer);
        ins.run();
        report(ctx, n, maximum);
        if (BuildStopRequested) break;
    }
    edition.exec(ElementsEndMarkerSql());
    runAll(edition, ElementsIndexSql());
    tx.commit();
    report(ctx, 0, maximum);
}

}  // namespace editor
