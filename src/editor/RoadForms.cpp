/*
 * Changes the part codes (the R columns) of kanji and elements in the master database. One half
 * replaces the two-dot road code by the one-dot code for graded kanji and keeps a copy of the old
 * row; the other fills in parts for elements that have none, from a parsed text list. Both
 * translate shapes to codes through the code book and collect the affected rows before writing.
 * Order matters between them: elements given their parts after the road step keep the road code
 * that the list names.
 */
#include "editor/RoadForms.h"

#include "data/CodeBook.h"
#include "editor/KanjidicImport.h"
#include "platform/db/Database.h"

#include <QFile>

namespace editor {

std::vector<bool> OneDotRoadKanji(const Kanjidic2File& file) {
    std::vector<bool> out(file.entries.size(), false);
    // Grades 1 to 8 cover the Jouyou kanji in KANJIDIC2; higher grades and ungraded entries stay
    // false.
    for (size_t i = 0; i < file.entries.size(); ++i) out[i] = file.entries[i].grade >= 1 && file.entries[i].grade <= 8;
    return out;
}

namespace {
// Prefers the first entry with a table column, else takes the first entry of the shape. 0 means
// the code book lacks the shape.
int codeOf(const CodeBook& book, const char* shape) {
    const auto entries = book.byShape(QString::fromUtf8(shape));
    for (const CodeBookEntry* e : entries)
        if (e->column > 0) return e->code;
    return entries.isEmpty() ? 0 : entries.first()->code;
}
}  // namespace

int ShowRoadFormsAsWritten(db::Connection& master, const CodeBook& book, const std::vector<bool>& oneDot) {
    const int twoDots = codeOf(book, "辶");
    const int oneDotCode = codeOf(book, "⻌");
    // Both codes are needed; if either is missing, nothing is written.
    if (twoDots == 0 || oneDotCode == 0) return 0;
    int added = 0;
    db::Transaction tx(master);
    // A kanji that shows ⻌ is found by it; its two-dot row stays as an
    // alternative for the non-standard search (the pad's road stroke group
    // holds both codes).
    auto addAlternatives = [&](const QString& table, const QString& key, int columns, const QString& copied) {
        QString where;
        for (int c = 1; c <= columns; ++c)
            where += (c > 1 ? QStringLiteral(" or R") : QStringLiteral("R")) + QString::number(c) + QStringLiteral("=?");
        // Collected before any write, so the copies inserted below can't turn up in this query.
        // Altern=0 also keeps the copies of an earlier run out.
        std::vector<std::pair<qint64, int>> rows;  // rowid, kanji
        {
            db::Statement st(master, QStringLiteral("Select rowid,%1 from %2 where Altern=0 and (%3) order by rowid")
                                         .arg(key, table, where));
            for (int c = 1; c <= columns; ++c) st.bind(c, twoDots);
            while (st.step()) rows.emplace_back(st.columnInt64(0), st.columnInt(1));
        }
        // Builds one assignment per column, changing just the columns that hold the two-dot code.
        // With codes 100 and 200 the first is ",R1=case when R1=100 then 200 else R1 end"; the
        // leading comma is cut off by mid(1) below.
        QString cols;
        for (int c = 1; c <= columns; ++c)
            cols += QStringLiteral(",R%1=case when R%1=%2 then %3 else R%1 end").arg(c).arg(twoDots).arg(oneDotCode);
        // The part of copied before "|" names the target columns and the part after it the source
        // columns, so both must list the same columns in the same order. The copy differs from its
        // source in Altern=1.
        db::Statement ins(master, QStringLiteral("Insert into %1 (%2,%3,Altern) Select %4,%3,1 from %1 where rowid=?")
                                      .arg(table, copied.section(QLatin1Char('|'), 0, 0),
                                           [&] {
                                               QStringList r;
                                               for (int c = 1; c <= columns; ++c) r << QStringLiteral("R%1").arg(c);
                                               return r.join(QLatin1Char(','));
                                           }(),
                                           copied.section(QLatin1Char('|'), 1, 1)));
        db::Statement upd(master, QStringLiteral("Update %1 set %2 where rowid=?").arg(table, cols.mid(1)));
        for (const auto& [rowid, kanji] : rows) {
            // Also passes over rows without a kanji number and numbers beyond the vector, whose
            // index is the number minus 1.
            if (kanji < 1 || size_t(kanji) > oneDot.size() || !oneDot[size_t(kanji - 1)]) continue;
            ins.reset();
            // The copy must come before the update: it saves the two-dot codes that the update
            // then overwrites in the original row.
            ins.bind(1, rowid).run();
            upd.reset();
            upd.bind(1, rowid).run();
            // Counts the changed originals of both tables; each has gained one copy.
            ++added;
        }
    };
    addAlternatives(QStringLiteral("Structure"), QStringLiteral("KNomer"), 9,
                    QStringLiteral("KNomer,Substitute|KNomer,Substitute"));
    addAlternatives(QStringLiteral("Elements"), QStringLiteral("KNomer"), 8,
                    QStringLiteral("Radical,Decomp,Glyph,Str,Rus,Eng,Jap,Info,KNomer|Radical,Decomp,Glyph,Str,Rus,Eng,Jap,Info,KNomer"));
    tx.commit();
    return added;
}

}  // namespace editor

namespace editor {

QHash<QString, QStringList> ParseElementParts(const QString& text, QStringList* errors) {
    QHash<QString, QStringList> out;
    int lineNo = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        const QStringList parts = f.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The limit of eight matches the columns R1 to R8 that the parts are written to.
        if (f.size() != 2 || f[0].trimmed().isEmpty() || parts.isEmpty() || parts.size() > 8) {
            if (errors) *errors << QStringLiteral("element parts line %1: not \"shape<tab>parts\"").arg(lineNo);
            continue;
        }
        // A later line for the same shape replaces the earlier one.
        out.insert(f[0].trimmed(), parts);
    }
    return out;
}

int GiveElementsTheirParts(db::Connection& master, const CodeBook& book, const Kanjidic2File& file,
                           const QHash<QString, QStringList>& parts) {
    std::vector<std::pair<qint64, std::vector<int>>> changes;
    {
        // R1=0 marks a row without parts, so existing parts are not overwritten. KNomer>0 keeps
        // the index k - 1 below from going under zero.
        db::Statement st(master, QStringLiteral("Select rowid, KNomer from Elements where R1=0 and KNomer>0"));
        while (st.step()) {
            const int k = st.columnInt(1);
            if (size_t(k) > file.entries.size()) continue;
            const auto it = parts.constFind(file.entries[size_t(k - 1)].literal);
            if (it == parts.constEnd()) continue;
            std::vector<int> codes;
            for (const QString& shape : *it) {
                int code = 0;
                // Starts with the first entry of the shape and lets each entry with a table column
                // override it, so the last of those wins.
                for (const CodeBookEntry* e : book.byShape(shape))
                    if (code == 0 || e->column > 0) code = e->code;
                if (code == 0) break;
                codes.push_back(code);
            }
            // All or nothing: an unknown part ends the loop early, the counts differ, and the row
            // stays as it was.
            if (codes.size() == size_t(it->size())) changes.emplace_back(st.columnInt64(0), codes);
        }
    }
    db::Transaction tx(master);
    for (const auto& [rowid, codes] : changes) {
        QString set;
        // Codes 12 and 34 give "R1=12,R2=34"; the remaining R columns are not touched. The text
        // depends on the number of parts, so a statement is prepared per row.
        for (size_t i = 0; i < codes.size(); ++i) set += QStringLiteral("%1R%2=%3").arg(i ? QStringLiteral(",") : QString()).arg(i + 1).arg(codes[i]);
        db::Statement up(master, QStringLiteral("Update Elements set %1 where rowid=?").arg(set));
        up.bind(1, rowid).run();
    }
    tx.commit();
    return int(changes.size());
}

}  // namespace editor
