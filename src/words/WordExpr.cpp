/*
 * Turns an expression tree into SQL text plus a list of bound values, and an order specification
 * into an "order by" clause. RenderSql walks the tree depth first and appends a text operand to
 * params at the moment it writes its "?", so placeholders and values stay in the same
 * left-to-right order. Integers are written inline, and column names come from a fixed switch,
 * except the meaning column, which the caller supplies.
 */
#include "words/WordExpr.h"

#include "platform/db/Database.h"

namespace words {

bool IsTextCol(Col c) { return c == Col::Kana || c == Col::Reading || c == Col::Meaning || c == Col::Yo; }

QString ColumnName(Col c, const QString& meaningColumn) {
    switch (c) {
    case Col::Nomer: return QStringLiteral("Nomer");
    case Col::Section: return QStringLiteral("Section");
    case Col::Anchor: return QStringLiteral("Anchor");
    case Col::K1: return QStringLiteral("K1");
    case Col::K2: return QStringLiteral("K2");
    case Col::K3: return QStringLiteral("K3");
    case Col::K4: return QStringLiteral("K4");
    case Col::MN: return QStringLiteral("MN");
    case Col::Utility: return QStringLiteral("Utility");
    case Col::Kana: return QStringLiteral("Kana");
    case Col::Reading: return QStringLiteral("Reading");
    case Col::Meaning: return meaningColumn;
    case Col::Yo: return QStringLiteral("Yo");
    }
    return {};
}

QString LikeLiteral(const QString& text) { return db::escapeLikePattern(text); }

QString RenderSql(const Expr& e, const QString& mc, QVariantList& params) {
    switch (e.kind) {
    case Expr::Kind::And:
    case Expr::Kind::Or: {
        // An empty And is true and an empty Or is false, the same answers WordIndex::eval gives
        // for a node without kids.
        if (e.kids.empty()) return e.kind == Expr::Kind::And ? QStringLiteral("1") : QStringLiteral("0");
        QStringList parts;
        for (const Expr& k : e.kids) parts << RenderSql(k, mc, params);
        if (parts.size() == 1) return parts.front();
        return QLatin1Char('(') + parts.join(e.kind == Expr::Kind::And ? QStringLiteral(" and ") : QStringLiteral(" or ")) +
               QLatin1Char(')');
    }
    case Expr::Kind::Not:
        return QStringLiteral("(not ") + RenderSql(e.kids.front(), mc, params) + QLatin1Char(')');
    case Expr::Kind::CmpInt: {
        // Indexed by the numeric value of Expr::Op, so this list must keep the order Eq, Ne, Gt,
        // Lt.
        static const char* ops[] = {"=", "<>", ">", "<"};
        return ColumnName(e.col, mc) + QLatin1String(ops[int(e.op)]) + QString::number(e.value);
    }
    case Expr::Kind::Like:
        params << e.text;
        return QLatin1Char('(') + ColumnName(e.col, mc) + QStringLiteral(" like ? escape '\\')");
    case Expr::Kind::IsNull:
        return QLatin1Char('(') + ColumnName(e.col, mc) + QStringLiteral(" is Null)");
    case Expr::Kind::TextNe:
        // Bound, not quoted into the SQL, so quotes inside the text need no escaping.
        params << e.text;
        return QLatin1Char('(') + ColumnName(e.col, mc) + QStringLiteral("<>?)");
    }
    return {};
}

QString RenderOrder(const OrderSpec& o) {
    QString s = QStringLiteral("order by ");
    if (o.bySection) s += QStringLiteral("Section,");
    if (o.byUtility) s += QStringLiteral(" Utility,");
    if (o.tag == 1) s += QStringLiteral(" Nomer");
    else if (o.tag == 3) s += QStringLiteral(" K1, K2, K3, K4, Nomer");
    else s += QStringLiteral(" Reading, Nomer");
    return s;
}

}  // namespace words
