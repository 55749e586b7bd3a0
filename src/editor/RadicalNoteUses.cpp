/*
 * Reads a tab-separated list of note keys per element code and adds those keys to radical info
 * strings. WithRadicalNotes looks up the keys of a code and sorts them into two groups by asking
 * the built-in notes whether each continues a line. One group goes in behind the class digit and
 * its count, the other at the end.
 */
#include "editor/RadicalNoteUses.h"

#include "radicals/RadicalNotes.h"

#include <QFile>
#include <QRegularExpression>

namespace editor {

RadicalNoteUses ParseRadicalNoteUses(const QString& text, QStringList* errors) {
    RadicalNoteUses u;
    // The whole field must consist of "!" or "+" items of one to three digits each; one bad item
    // rejects the line.
    static const QRegularExpression keys(QStringLiteral("^([!+][0-9]{1,3})+$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        bool ok = false;
        const int code = f.value(0).trimmed().toInt(&ok);
        const QString k = f.value(1).trimmed();
        if (!ok || code <= 0 || !keys.match(k).hasMatch()) {
            if (errors) *errors << QStringLiteral("line %1: expected a code and note keys").arg(i + 1);
            continue;
        }
        // Appends, so several lines for one code add up in file order.
        u.keys[code] += k;
    }
    return u;
}

const RadicalNoteUses& ShippedRadicalNoteUses() {
    static const RadicalNoteUses uses = [] {
        QFile f(QStringLiteral(":/data/radical-note-uses.txt"));
        if (!f.open(QIODevice::ReadOnly)) return RadicalNoteUses{};
        return ParseRadicalNoteUses(QString::fromUtf8(f.readAll()));
    }();
    return uses;
}

namespace {

// True when the note's first item continues the line before it.
bool continuesLine(const QString& key) {
    const auto& lines = radpage::BuiltInNotes().lines(key.startsWith(QLatin1Char('+')), key.mid(1).toInt());
    return !lines.isEmpty() && lines.first().sameLine && !lines.first().linkLastPicture;
}

// Just after the class digit and its "U" count; -1 when the class carries a
// reference (classes 90-99), whose note text would swallow a "!" item. The
// digit of a Japanese name's "_N" is not the class.
qsizetype afterClassAndCount(const QString& info, int glyphDigits) {
    // With glyphDigits 4, "0123ab_13U12V" skips the 1 after "_", takes 3 as the class, passes
    // "U12" and returns 12, the index of "V". A string without a class digit gives -1 as well.
    qsizetype i = glyphDigits;
    while (i < info.size() && (!info[i].isDigit() || (i > 0 && info[i - 1] == QLatin1Char('_')))) ++i;
    if (i >= info.size() || info[i] == QLatin1Char('9')) return -1;
    ++i;
    if (i < info.size() && info[i] == QLatin1Char('U')) {
        ++i;
        while (i < info.size() && info[i].isDigit()) ++i;
    }
    return i;
}

}  // namespace

QString WithRadicalNotes(const QString& info, int glyphDigits, int code, const RadicalNoteUses& uses) {
    const QString all = uses.keys.value(code);
    if (all.isEmpty()) return info;
    static const QRegularExpression item(QStringLiteral("[!+][0-9]+"));
    QString early, late;
    for (auto it = item.globalMatch(all); it.hasNext();) {
        // "!48!70+72" yields "!48", "!70" and "+72"; each group keeps the list's order.
        const QString key = it.next().captured(0);
        (continuesLine(key) ? early : late) += key;
    }
    QString out = info;
    // Without a usable position the early notes are not lost: they go to the end, ahead of the
    // late ones.
    const qsizetype at = early.isEmpty() ? -1 : afterClassAndCount(out, glyphDigits);
    if (at >= 0) out.insert(at, early);
    else late.prepend(early);
    return out + late;
}

}  // namespace editor
