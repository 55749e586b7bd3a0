/*
 * Builds the table of the 214 radicals and picks the glyph and stroke count to draw for a key in a
 * given kanji. FormBushuArray walks the radical table's cells, then lays fixed values, variant
 * lists and the user's names over the result. BushuCode reads the finished BushuArray, so
 * FormBushuArray has to run first; before that the records are blank and the glyph comes out as 0.
 * Both reach the radical data through the callbacks of RadicalTableSource and test most of them
 * for being set, so a partly filled source gives poorer results.
 */
#include "entry/ClassicalRadicals.h"

#include <algorithm>

std::array<TBushu, BushuCount + 1> BushuArray;

namespace {

struct FixedBushu {
    int bushu;
    int code;  // 0: keep
    // Null keeps the walked name; radical 61 has both names null and replaces only its glyph code.
    const char* name;
    const char* rus;
    int x;  // 0: keep the walked value
    int y;  // 0: keep the walked value
    int rad;
};

// Radicals whose first cell in the table is not the form a dictionary shows,
// or that have no cell at all (their X is then their stroke count).
const FixedBushu kFixed[] = {
    {23, 3183, "hiding", "прятать", 2, 33, 1790},
    {35, 3415, "summer", "лето", 3, 22, 45},
    {61, 1430, nullptr, nullptr, 0, 0, 0},
    {74, 0, "moon", "луна", 0, 0, 0},
    {89, 4480, "crisscross", "два крестика", 4, 0, 1586},
    {114, 8315, "paws", "лапы", 5, 0, 736},
    {130, 0, "flesh", "мясо", 0, 0, 0},
    {136, 1602, "dancing feet", "танцующие ноги", 6, 0, 963},
    {150, 1797, "valley", "долина", 7, 0, 384},
    {174, 1540, "blue", "голубой", 8, 0, 524},
    {186, 911, "aroma", "аромат", 9, 0, 1298},
    {189, 912, "high", "высокий", 10, 0, 68},
    {192, 6175, "fragrant liquor", "душистое вино", 10, 0, 1718},
    {193, 6176, "tripod", "треножник", 10, 0, 292},
    {199, 6301, "cereals", "хлебные злаки", 11, 0, 1787},
    {200, 2605, "hemp", "конопля", 11, 0, 618},
    {204, 6322, "embroidery", "вышивка", 12, 0, 1719},
    {207, 813, "drum", "барабан", 13, 0, 1603},
    {208, 1643, "rat", "крыса", 13, 0, 1237},
    {209, 2351, "nose", "нос", 14, 0, 80},
    {214, 6349, "flute", "флейта", 17, 0, 1243},
};

// The order inside a string is the search order of BushuCode, which stops at the first code found
// and reads at most four.
const std::pair<int, const char*> kVariants[] = {
    {5, "112*160*"},         {9, "2009*75*306*613*"}, {18, "578*117*"},        {26, "78*2078*"},
    {42, "272*18*"},         {47, "438*394*"},        {49, "164*59*"},         {58, "63*360*367*1041*"},
    {61, "1067*2061*58*"},   {64, "2064*209*"},       {66, "622*54*"},         {80, "311*310*"},
    {85, "2085*64*223*"},    {86, "387*291*"},        {87, "253*765*"},        {90, "810*507*"},
    {93, "325*46*"},         {94, "2094*474*"},       {113, "2113*119*"},      {123, "386*243*"},
    {130, "722*1181*"},      {134, "52*1726*"},       {140, "3603*3007*3008*"}, {145, "305*2145*"},
    {146, "355*333*"},       {168, "1116*833*"},      {199, "646*1787*"},      {210, "769*922*"},
};

// Decides both whether a body opens with a Latin name and how far that name runs; "/" is accepted
// only after the first character.
bool latinStart(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('-') ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The bushu number after the first "#" from the second character on; 0 none.
int bushuNumberOf(const QString& info) {
    // Starting at index 1 passes over a "#" that opens the string: "#5#12" gives 12. A "#" with no
    // digits behind it gives 0, as toInt does for an empty string.
    const qsizetype h = info.indexOf(QLatin1Char('#'), 1);
    if (h < 0) return 0;
    qsizetype e = h + 1;
    while (e < info.size() && info[e].isDigit()) ++e;
    return info.mid(h + 1, e - h - 1).toInt();
}

}  // namespace

// Splits a body such as "big/large\большой@" into "big/large" and "большой". The Latin run ends at
// the first character outside its set; the Russian name must follow at once after a backslash and
// runs to a digit, "@" or the end. An empty body returns early and leaves both names as they were.
void TakeRadNames(const QString& body, QString& EN, QString& RN) {
    if (body.isEmpty()) return;
    qsizetype p = 0;
    if (latinStart(body[0])) {
        QString latin(body[0]);
        p = 1;
        while (p < body.size() && (latinStart(body[p]) || body[p] == QLatin1Char('/'))) latin += body[p++];
        // The run is consumed even when EN is already set, because p must stand on the backslash
        // for the Russian name to be found.
        if (EN.isEmpty()) EN = latin;
    }
    RN.clear();
    if (p < body.size() && body[p] == QLatin1Char('\\')) {
        qsizetype e = p + 1;
        while (e < body.size() && !body[e].isDigit() && body[e] != QLatin1Char('@')) ++e;
        RN = body.mid(p + 1, e - p - 1);
    }
}

// The order of the passes matters: the fixed values overwrite what the walk found, and the custom
// names come last because they are looked up by Rad, which a fixed entry may have replaced.
void FormBushuArray(const RadicalTableSource& source, bool russianInterface) {
    // Clearing first is needed on a rebuild, since the walk fills Code and Name only while they
    // are unset and would otherwise keep the old values.
    BushuArray.fill(TBushu{});
    if (source.Info) {
        for (int column = 1; column <= 10; ++column)
            for (int row = 1; row <= BushuTableColumnLengths[column - 1]; ++row) {
                const QString info = source.Info(column, row);
                const int b = bushuNumberOf(info);
                // A number outside 1..214 names no classical radical: the cell is left out.
                if (b < 1 || b > BushuCount) continue;
                TBushu& r = BushuArray[b];
                // Code and the cell are settled separately: the first non-zero glyph number wins,
                // while X, Y and Rad are rewritten by later cells of the same radical until one of
                // them supplies a Latin name.
                if (r.Code == 0 && source.GlyphNumber) r.Code = source.GlyphNumber(info);
                if (r.Name.isEmpty()) {
                    r.X = column;
                    r.Y = row;
                    r.Rad = source.Code ? source.Code(column, row) : 0;
                    TakeRadNames(source.Body ? source.Body(info) : QString(), r.Name, r.Rus);
                }
            }
    }
    for (const FixedBushu& f : kFixed) {
        TBushu& r = BushuArray[f.bushu];
        if (f.code) r.Code = f.code;
        if (f.name) r.Name = QString::fromUtf8(f.name);
        if (f.rus) r.Rus = QString::fromUtf8(f.rus);
        if (f.x) r.X = f.x;
        if (f.y) r.Y = f.y;
        if (f.rad) r.Rad = f.rad;
    }
    for (const auto& [b, v] : kVariants) BushuArray[b].Variants = QString::fromLatin1(v);
    if (source.CustomName)
        for (int b = 1; b <= BushuCount; ++b) {
            TBushu& r = BushuArray[b];
            // Without a radical code there is nothing to look a custom name up by.
            if (r.Rad == 0) continue;
            const QString custom = source.CustomName(r.Rad);
            if (custom.isEmpty()) continue;
            (russianInterface ? r.Rus : r.Name) = custom;
        }
}

// Works in two stages: first the radical's own glyph and strokes, then, if one of its variants
// occurs in the kanji, those of the variant. Each early return leaves the first result standing; a
// key outside 1..214 comes back with glyph and strokes 0.
BushuGlyph BushuCode(int B, int kanji, const RadicalTableSource& source) {
    BushuGlyph g;
    g.ShownBushu = B;
    if (B < 1 || B > BushuCount) return g;
    const TBushu& r = BushuArray[B];
    auto cellStrokes = [&](int column, int row) {
        // Columns 1 to 9 stand for their own stroke count; from 10 on the count depends on the
        // row.
        if (column < 10) return column;
        return source.LastColumnStrokes ? source.LastColumnStrokes(row) : 0;
    };
    int column = 0, row = 0;
    // The key's strokes: its column (or the last column's count of its row)
    // when its glyph's code stands in the table, else the count that comes
    // with the information string of its radical. A record of 10 strokes or
    // more without a row of its own has no such count: its string gives it.
    const bool codeHasCell = r.Code > 0 && source.CellOfCode && source.CellOfCode(r.Code, column, row);
    // The cell found for the code only proves that there is one; the strokes come from the
    // record's X and Y, which a fixed entry may have set.
    if (codeHasCell && (r.X < 10 || r.Y > 0)) {
        g.Strokes = cellStrokes(r.X, r.Y);
    } else if (source.InfoByCode && r.Rad > 0) {
        int strokes = 0;
        source.InfoByCode(r.Rad, strokes);
        g.Strokes = strokes;
    }
    g.Glyph = r.Code;
    if (r.Variants.isEmpty() || kanji > 13108 || !source.Decompose) return g;
    QList<int> variants;
    for (const QString& v : r.Variants.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        if (variants.size() == 4) break;
        variants << v.toInt();
    }
    QList<QList<int>> rows = source.Decompose(kanji);
    // Two kanji whose decomposition starts with the bare radical.
    if (!rows.isEmpty() && !rows[0].isEmpty()) {
        // Each code written here is in the variant list of its key (75 for 9, 305 for 145), so the
        // search below can find it.
        if (B == 9 && kanji == 2798) rows[0][0] = 75;
        if (B == 145 && kanji == 2379) rows[0][0] = 305;
    }
    int found = 0;
    // Variants form the outer loop, so their order decides and not the position in the kanji: for
    // key 61 ("1067*2061*58*") a 1067 in the second row beats a 58 in the first.
    for (int v : variants) {
        if (v == 0) break;
        for (const QList<int>& elements : rows) {
            for (int e : elements) {
                // A zero ends this row only; the next rows are still searched.
                if (e == 0) break;
                if (e == v) {
                    found = v;
                    break;
                }
            }
            if (found) break;
        }
        if (found) break;
    }
    if (!found) return g;
    QString info;
    // Here column and row are overwritten with the variant's own cell, and the strokes follow from
    // that cell instead of the radical's record.
    if (source.CellOfCode && source.CellOfCode(found, column, row)) {
        info = source.Info ? source.Info(column, row) : QString();
        g.Strokes = cellStrokes(column, row);
    } else if (source.InfoByCode) {
        int strokes = 0;
        info = source.InfoByCode(found, strokes);
        g.Strokes = strokes;
    }
    // The minus sign tells the caller that this is a radical code and not a key number.
    g.ShownBushu = -found;
    g.Glyph = source.GlyphNumber ? source.GlyphNumber(info) : 0;
    return g;
}

// For example key 85 with 8 and 3 strokes gives "85.5"; with 2 and 3 strokes the difference is
// held at 0 and gives "85.0".
QString BushuIndex(int key, int kanjiStrokes, int keyStrokes) {
    return QStringLiteral("%1.%2").arg(key).arg(std::max(0, kanjiStrokes - keyStrokes));
}
