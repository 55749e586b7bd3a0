/*
 * Runs small queries on the Elements and Structure tables and assembles text from their columns or
 * from typed fields. The row finders share one helper that returns IDs in query order, so the
 * ORDER BY clause decides which row a caller sees first. The two readers put an empty SQL literal
 * in place of a name column the database lacks, which keeps the column positions fixed. Nothing
 * here writes to the database: the new-row functions only return value maps.
 */
#include "editor/DecompositionEditing.h"

#include "platform/db/Database.h"
#include "toolkit/RadInfoString.h"

namespace editor {

namespace {

// The statement must have exactly one parameter, which takes key, and the ID as its first column.
// No match gives an empty vector.
std::vector<qint64> ids(db::Connection& conn, const QString& sql, int key) {
    std::vector<qint64> out;
    db::Statement st(conn, sql);
    st.bind(1, key);
    while (st.step()) out.push_back(st.columnInt64(0));
    return out;
}

}  // namespace

qint64 MainElementRow(db::Connection& conn, int code) {
    const std::vector<qint64> rows =
        ids(conn, QStringLiteral("Select ID from Elements where Radical=? and not Altern order by ID limit 1"), code);
    return rows.empty() ? 0 : rows.front();
}

std::vector<qint64> ElementRowsOf(db::Connection& conn, int code) {
    // Sorting by Altern first puts rows with 0 ahead of those with 1; ID then settles ties, so the
    // order is stable.
    return ids(conn, QStringLiteral("Select ID from Elements where Radical=? order by Altern, ID"), code);
}

std::vector<qint64> StructureRowsOf(db::Connection& conn, int knomer) {
    return ids(conn, QStringLiteral("Select ID from Structure where KNomer=? order by Altern, ID"), knomer);
}

QVariantMap NewElementRowValues(int code) {
    QVariantMap v{{QStringLiteral("Radical"), code}, {QStringLiteral("Decomp"), 6}, {QStringLiteral("Str"), 0},
                  {QStringLiteral("Glyph"), 0},      {QStringLiteral("KNomer"), 0}, {QStringLiteral("Altern"), 0}};
    for (int i = 1; i <= 8; ++i) v.insert(QStringLiteral("R%1").arg(i), 0);
    return v;
}

QVariantMap NewStructureRowValues(int knomer) {
    // Altern 1 makes the new row sort after the standard one in StructureRowsOf.
    QVariantMap v{{QStringLiteral("KNomer"), knomer}, {QStringLiteral("Altern"), 1}};
    for (int i = 1; i <= 8; ++i) v.insert(QStringLiteral("R%1").arg(i), 0);
    return v;
}

GeneratedElementInfo ReadGeneratedElementInfo(db::Connection& conn, int code, bool russianNames) {
    GeneratedElementInfo g;
    // The edition has one name column; the master both.
    QString nameColumn = russianNames ? QStringLiteral("Rus") : QStringLiteral("Eng");
    // The column name becomes part of the SQL text, so a missing column would make the query
    // invalid; the literal yields an empty meaning instead.
    if (!conn.hasColumn(QStringLiteral("Elements"), nameColumn)) nameColumn = QStringLiteral("''");
    db::Statement st(conn, QStringLiteral("Select Str, %1, Info from Elements where Altern=0 and Radical=?").arg(nameColumn));
    st.bind(1, code);
    // Without a main row the defaults stay: found is false, strokes is 0 and the texts are empty.
    if (!st.step()) return g;
    g.found = true;
    g.strokes = st.columnInt(0);
    g.meaning = st.columnText(1);
    g.info = st.columnText(2);
    return g;
}

QString ElementPreviewString(const ElementPreviewInput& in) {
    const QString info = !in.info.isEmpty() ? in.info : in.generatedInfo;
    if (info.isEmpty()) return QString();
    QString s = InfoGlyphField(in.glyph);
    // One typed name alone is not used. With only English typed, a generated meaning "tree" and
    // onlyRussian false, the name part is "tree\г".
    if (!in.english.isEmpty() && !in.russian.isEmpty())
        s += in.english + QLatin1Char('\\') + in.russian;
    else if (!in.generatedMeaning.isEmpty())
        s += in.onlyRussian ? QStringLiteral("x\\") + in.generatedMeaning : in.generatedMeaning + QStringLiteral("\\г");
    if (!in.japanese.isEmpty()) s += QLatin1Char('@') + in.japanese;
    s += info;
    return s;
}

StoredElementString ReadStoredElementString(db::Connection& conn, int code, bool onlyRussian, bool onlyEnglish) {
    StoredElementString out;
    // An edition file holds only its own name column.
    const auto column = [&conn](const char* name) {
        const QString c = QString::fromLatin1(name);
        return conn.hasColumn(QStringLiteral("Elements"), c) ? c : QStringLiteral("''");
    };
    db::Statement st(conn, QStringLiteral("Select Glyph, Str, %1, %2, Jap, Info from Elements where Altern=0 and "
                                          "Radical=? order by ID limit 1")
                               .arg(column("Rus"), column("Eng")));
    st.bind(1, code);
    if (!st.step()) return out;
    out.found = true;
    out.strokes = st.columnInt(1);
    const QString rus = st.columnText(2), eng = st.columnText(3), jap = st.columnText(4);
    QString s = InfoGlyphField(st.columnInt(0));
    // With neither flag set, or with the chosen column empty, the string carries no name at all.
    if (onlyRussian && !rus.isEmpty())
        s += QStringLiteral("x\\") + rus;
    else if (onlyEnglish && !eng.isEmpty())
        s += eng + QStringLiteral("\\г");
    if (!jap.isEmpty()) s += QLatin1Char('@') + jap;
    s += st.columnText(5);
    out.info = s;
    return out;
}

QString RecogniserRuleLine(const QString& r2, const QString& radical, const QString& russianName,
                           const QString& generatedMeaning) {
    QString line = r2 + QStringLiteral(": MergeR(") + radical + QStringLiteral(",A,B,0,0);");
    const QString name = !russianName.isEmpty() ? russianName : generatedMeaning;
    // Only the first letter is raised and the rest stays as given: r2 "5", radical "12" and name
    // "big tree" give "5: MergeR(12,A,B,0,0); // 'Big tree'".
    if (!name.isEmpty()) line += QStringLiteral(" // '") + name.left(1).toUpper() + name.mid(1) + QLatin1Char('\'');
    return line;
}

}  // namespace editor
