/*
 * Holds the text rules of the Strokes box as plain functions on strings: whether a key is let in,
 * and what the text becomes when it is stepped, widened or given the plus suffix. Stepping and
 * widening share one path: readParts splits the text before the first blank into operator and
 * numbers, the function changes the numbers, and compose() plus the tail puts the text together
 * again. The tail carries the plus suffix, which passes through that path unchanged. No state is
 * kept between calls.
 */
#include "search/StrokesBox.h"

#include <Qt>

namespace search {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isPlusPart(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('[') || c == QLatin1Char(']');
}

// The text up to its first blank, read as operator, a, range flag and b.
struct StrokeParts {
    QChar op;
    QString a, b;
    bool range = false;
    QString tail;  // from the first blank on
    QString compose() const {
        QString s;
        if (!op.isNull()) s += op;
        s += a;
        if (range) s += QLatin1Char('-');
        return s + b;
    }
};

// Digits before the first "-" go to a and those after it to b, so "12-15 [+8]" gives a 12, b 15
// and the tail " [+8]". With lastOperator a comparison sign counts wherever it stands and the last
// one wins; without it, just one in front counts.
StrokeParts readParts(const QString& text, bool lastOperator) {
    StrokeParts p;
    int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) blank = int(text.size());
    p.tail = text.mid(blank);
    const QString head = text.left(blank);
    for (int i = 0; i < head.size(); ++i) {
        const QChar c = head[i];
        if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            if (i == 0 || lastOperator) p.op = c;
        } else if (c == QLatin1Char('-')) {
            p.range = true;
        } else if (isDigit(c)) {
            (p.range ? p.b : p.a) += c;
        }
    }
    return p;
}

}  // namespace

bool BareComparison(const QString& t) {
    return t == QLatin1String("<") || t == QLatin1String(">") || t == QLatin1String("<=") ||
           t == QLatin1String(">=");
}

// The order of the tests matters: the refusals come first, so a character that the later tests
// would accept is stopped where the text has no place for it. A part selection refuses even Enter,
// since its test stands before the one for the search.
StrokesKeyVerdict StrokesKeyFilter(const StrokesBoxState& box, const StrokesKey& key, bool partialEnabled) {
    using V = StrokesKeyVerdict;
    const QString& t = box.text;
    const QChar c = key.ch;
    if (c == QLatin1Char('-') && (t.isEmpty() || !isDigit(t.back()))) return V::Refused;
    if (c == QLatin1Char('=') && t != QLatin1String("<") && t != QLatin1String(">")) return V::Refused;
    if (c == QLatin1Char('0') && t.isEmpty()) return V::Refused;
    if ((c == QLatin1Char('<') || c == QLatin1Char('>')) && !t.isEmpty()) return V::Refused;
    if (box.selectionLength > 0 && box.selectionLength < t.size()) return V::Refused;
    // Delete looks at the character after the caret and Backspace at the one before it; either is
    // refused on a blank, bracket or plus, whose loss would break up the suffix.
    if (key.key == Qt::Key_Delete && box.cursor < t.size() && isPlusPart(t[box.cursor])) return V::Refused;
    if (key.key == Qt::Key_Backspace && box.cursor > 0 && box.cursor <= t.size() && isPlusPart(t[box.cursor - 1]))
        return V::Refused;
    if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) return partialEnabled ? V::Search : V::Refused;
    if (isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('<') || c == QLatin1Char('=') ||
        c == QLatin1Char('>')) {
        // Five typed characters at most; the plus suffix does not count, and
        // a whole selection is replaced by the key.
        qsizetype typed = t.indexOf(QLatin1Char(' '));
        if (typed < 0) typed = t.size();
        // A part selection was refused above, so a selection here covers the whole text and the
        // length no longer matters. "12-15 [+8]" has five typed characters and takes no sixth.
        if (box.selectionLength == 0 && typed >= 5) return V::Refused;
        return V::Accepted;
    }
    if (!t.isEmpty()) {
        switch (key.key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
        case Qt::Key_Backspace: return V::Accepted;
        default: break;
        }
    }
    return V::Refused;
}

int StrokesTextTag(const QString& t) {
    if (t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('>'))) return 2;
    if (t.contains(QLatin1Char('-')) || t.contains(QLatin1Char('<')) || t.contains(QLatin1Char('>'))) return 1;
    return 0;
}

QString StrokesStepUp(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("1");
    StrokeParts p = readParts(text, false);
    bool bOk = true;
    if (!p.b.isEmpty()) p.b = QString::number(p.b.toInt(&bOk) + 1);
    const int a = p.a.toInt();
    // b was raised already and is tested with its new value, so neither number passes 34. If the
    // test fails, the untouched text goes back and the raised b is lost with p: "7-9" becomes
    // "8-10", while "30-34" stays.
    if (!p.a.isEmpty() && a < 34 && (p.b.isEmpty() || p.b.toInt() < 35)) {
        p.a = QString::number(a + 1);
        return p.compose() + p.tail;
    }
    return text;
}

QString StrokesStepDown(const QString& text) {
    if (text.isEmpty()) return text;
    if (text == QLatin1String("1") || text.startsWith(QLatin1String("1 "))) return QString();
    StrokeParts p = readParts(text, false);
    if (!p.b.isEmpty() && p.b.toInt() > 2) p.b = QString::number(p.b.toInt() - 1);
    // a decides whether the step happens: "3-5" becomes "2-4", but "1-5" comes back unchanged
    // although b was lowered in p.
    if (!p.a.isEmpty() && p.a.toInt() > 1) {
        p.a = QString::number(p.a.toInt() - 1);
        return p.compose() + p.tail;
    }
    return text;
}

QString ExpandStrokeRange(const QString& textIn) {
    if (textIn == QLatin1String("0")) return QStringLiteral("1-2");
    bool digits = false;
    for (QChar c : textIn) digits = digits || isDigit(c);
    if (!digits) return textIn;
    QString text = textIn;
    if (text.startsWith(QLatin1Char('-'))) text.remove(0, 1);
    StrokeParts p = readParts(text, true);
    if (p.a.isEmpty()) return textIn;  // "-5": nothing to widen from
    const int a = p.a.toInt();
    if (p.op == QLatin1Char('<')) {
        if (p.a != QLatin1String("30")) p.a = QString::number(a + 1);
        p.range = false;
        p.b.clear();
    } else if (p.op == QLatin1Char('>')) {
        if (p.a != QLatin1String("0")) p.a = QString::number(a - 1);
        p.range = false;
        p.b.clear();
    } else {
        // A plain number is widened from itself, a range from its ends: "7" gives 6-8 and "6-8"
        // gives 5-9. An a of 1 and a b of 30 stay as they are, so "1" gives 1-2 and "30" gives
        // 29-30.
        p.b = QString::number((p.b.isEmpty() ? a : p.b.toInt()) + 1);
        if (p.b == QLatin1String("31")) p.b = QStringLiteral("30");
        if (p.a != QLatin1String("1")) p.a = QString::number(a - 1);
        p.range = true;
    }
    return p.compose() + p.tail;
}

QString PlusInBrackets(const QString& text, bool plusPressed, int sum) {
    // An earlier suffix is cut off before the new one is added, so "7 [+8]" with a sum of 5
    // becomes "7 [+5]" and repeated calls do not pile up suffixes.
    const int blank = text.indexOf(QLatin1Char(' '), 1);
    const QString head = blank < 0 ? text : text.left(blank);
    if (plusPressed && sum > 0) return head + QStringLiteral(" [+") + QString::number(sum) + QLatin1Char(']');
    return head;
}

QString PlusButtonHint(int language, int s, int n) {
    const QString S = QString::number(s);
    switch (language) {
    case 2: {
        // Russian counts by the last digit, except for 11 to 14: 1 and 21 take no ending, 3 and 22
        // take "а", 5 and 12 take "ов".
        const int last = s % 10, tens = (s / 10) % 10;
        QString ending;
        if (last == 1) ending = (s < 10 || tens != 1) ? QString() : QStringLiteral("ов");
        else if (last >= 2 && last <= 4 && tens != 1) ending = QStringLiteral("а");
        else ending = QStringLiteral("ов");
        return QStringLiteral("Плюс ") + S + QStringLiteral(" штрих") + ending +
               (n < 2 ? QStringLiteral(" в выбранном радикале") : QStringLiteral(" в выбранных радикалах"));
    }
    case 3:
        return QStringLiteral("Più ") + S + (s < 2 ? QStringLiteral(" tratto") : QStringLiteral(" tratti")) +
               (n < 2 ? QStringLiteral(" del radicale selezionato") : QStringLiteral(" del radicali selezionati"));
    default:
        return QStringLiteral("Plus ") + S + QStringLiteral(" stroke") + (s >= 2 ? QStringLiteral("s") : QString()) +
               QStringLiteral(" of the selected radical") + (n >= 2 ? QStringLiteral("s") : QString());
    }
}

QString PlusButtonDisabledHint(int language) {
    switch (language) {
    case 2: return QStringLiteral("Плюс штрихи в выбранных радикалах");
    case 3: return QStringLiteral("Più i tratti del radicali selezionati");
    default: return QStringLiteral("Plus the strokes of the selected radicals");
    }
}

}  // namespace search
