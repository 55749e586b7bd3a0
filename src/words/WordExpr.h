#pragma once
// A word query as a small expression tree over the columns of table Tango.
// The same tree is written out as SQL (every LIKE pattern a bound parameter
// with ESCAPE '\', every number re-emitted from an integer) and evaluated in
// memory by the word index, so the two forms find the same rows by
// construction and the tests compare them on the same trees.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace words {

enum class Col { Nomer, Section, Anchor, K1, K2, K3, K4, MN, Utility, Kana, Reading, Meaning, Yo };
constexpr int ColCount = 13;
bool IsTextCol(Col c);

// Three-valued, as SQL: a comparison with NULL is unknown.
enum class Truth : signed char { False = 0, True = 1, Unknown = 2 };

struct Expr {
    enum class Kind { And, Or, Not, CmpInt, Like, IsNull, TextNe } kind = Kind::And;
    enum class Op { Eq, Ne, Gt, Lt } op = Op::Eq;
    Col col = Col::Nomer;
    qint64 value = 0;
    QString text;  // LIKE pattern (escape '\') or the text of TextNe
    std::vector<Expr> kids;

    static Expr andOf(std::vector<Expr> k) { Expr e; e.kind = Kind::And; e.kids = std::move(k); return e; }
    static Expr orOf(std::vector<Expr> k) { Expr e; e.kind = Kind::Or; e.kids = std::move(k); return e; }
    static Expr notOf(Expr k) { Expr e; e.kind = Kind::Not; e.kids.push_back(std::move(k)); return e; }
    static Expr cmp(Col c, Op op, qint64 v) { Expr e; e.kind = Kind::CmpInt; e.col = c; e.op = op; e.value = v; return e; }
    static Expr eq(Col c, qint64 v) { return cmp(c, Op::Eq, v); }
    static Expr like(Col c, const QString& pattern) { Expr e; e.kind = Kind::Like; e.col = c; e.text = pattern; return e; }
    static Expr isNull(Col c) { Expr e; e.kind = Kind::IsNull; e.col = c; return e; }
    static Expr textNe(Col c, const QString& t) { Expr e; e.kind = Kind::TextNe; e.col = c; e.text = t; return e; }
};

// The column name in SQL; the meaning column is "Meaning" or "Russian".
QString ColumnName(Col c, const QString& meaningColumn);

// Writes e as SQL, appending its bound values to params.
QString RenderSql(const Expr& e, const QString& meaningColumn, QVariantList& params);

// A pattern for LIKE ... ESCAPE '\' that matches the text literally.
QString LikeLiteral(const QString& text);

// The order of a word query: Section, then Utility (common words first),
// then the key of the chosen order, then Nomer so that equal keys keep one
// order every time.
struct OrderSpec {
    bool bySection = true;
    bool byUtility = true;
    int tag = 2;  // 1 gojuon (Nomer), 2 romaji (Reading), 3 kanji (K1..K4)
};
QString RenderOrder(const OrderSpec& o);

}  // namespace words
