/*
 * Reads the component tree of one character from a JSON file named by its code point, and turns
 * such a tree into a list of element codes. KanjiTrees::tree checks and loads the file and passes
 * its bytes to parse, which fills the nodes recursively through readNode. ComponentCodes then
 * looks the shapes up in the code book and needs no file. A failed read gives no tree at all, with
 * the reason in the optional error string.
 */
#include "radicals/KanjiTrees.h"

#include "data/CodeBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool readNode(const QJsonObject& o, int depth, KanjiTreeNode& node, QString& error) {
    // The limit bounds the recursion, so a deeply nested file ends in an error and not in a stack
    // overflow.
    if (depth > KanjiTrees::MaxDepth) {
        error = QStringLiteral("tree nested too deeply");
        return false;
    }
    auto text = [&](const char* key, QString& out) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isString()) {
            error = QStringLiteral("member '%1' is not a string").arg(QLatin1String(key));
            return false;
        }
        out = v.toString();
        return true;
    };
    if (!text("element", node.element) || !text("radical", node.radical) || !text("original", node.original)
        || !text("phon", node.phon))
        return false;
    // Unlike the text members, these two do not fail on a wrong type: anything but a JSON boolean
    // reads as false.
    node.variant = o.value(QLatin1String("variant")).toBool(false);
    node.partial = o.value(QLatin1String("partial")).toBool(false);
    const QJsonValue g = o.value(QLatin1String("g"));
    if (g.isUndefined())
        return true;
    if (!g.isArray()) {
        error = QStringLiteral("member 'g' is not an array");
        return false;
    }
    for (const QJsonValue& child : g.toArray()) {
        if (!child.isObject()) {
            error = QStringLiteral("a child is not an object");
            return false;
        }
        KanjiTreeNode c;
        // One bad child fails the whole tree, and its error text is passed up unchanged.
        if (!readNode(child.toObject(), depth + 1, c, error))
            return false;
        node.children.push_back(std::move(c));
    }
    return true;
}

// The code for a shape: the table's own code when the shape has a cell,
// else the first line of the book with that shape.
int codeForShape(const CodeBook& book, const QString& shape) {
    if (shape.isEmpty())
        return 0;
    const auto entries = book.byShape(shape);
    for (const CodeBookEntry* e : entries)
        if (e->column > 0)
            return e->code;
    return entries.isEmpty() ? 0 : entries.front()->code;
}

void collect(const KanjiTreeNode& node, const CodeBook& book, QVector<int>& out, int depth) {
    const auto& kids = node.children;
    // The check for a returning enclosure needs at least a third sibling, so two equal parts side
    // by side both count.
    for (int i = 0; i < kids.size(); ++i) {
        const KanjiTreeNode& child = kids[i];
        // An enclosure split around its content comes back as the last
        // sibling (囗 玉 囗): it is one part, already counted first.
        if (i > 1 && i == kids.size() - 1 && !child.element.isEmpty() && child.element == kids[0].element)
            continue;
        // The shape as it stands in the character is tried first, then the form it derives from.
        int code = codeForShape(book, child.element);
        if (code == 0)
            code = codeForShape(book, child.original);
        // A part without a code is replaced by its own parts at the same place: if X has none but
        // consists of Y and Z, the codes of Y and Z stand for it. A part that cannot be split
        // further leaves a 0.
        if (code != 0)
            out.push_back(code);
        else if (!child.children.isEmpty() && depth < KanjiTrees::MaxDepth)
            collect(child, book, out, depth + 1);
        else
            out.push_back(0);
    }
}

}  // namespace

KanjiTrees::KanjiTrees(const QString& directory) : m_dir(directory) {}

QString KanjiTrees::defaultDirectory(const QString& sourceRoot) {
    return QDir(sourceRoot).filePath(QStringLiteral("third_party/npm/node_modules/kanji/dist/data/kanji-tree"));
}

QString KanjiTrees::fileNameFor(char32_t codePoint) {
    // At least five lower-case hex digits, padded with zeros: 国 (U+56FD) gives "056fd.json".
    return QStringLiteral("%1.json").arg(uint(codePoint), 5, 16, QLatin1Char('0'));
}

bool KanjiTrees::isAvailable() const {
    return QDir(m_dir).exists();
}

std::optional<KanjiTreeNode> KanjiTrees::tree(const QString& character, QString* error) const {
    // Counted in code points, so a character stored as a surrogate pair passes as one, while a
    // character followed by a variation selector is refused.
    const QVector<uint> cps = character.toUcs4();
    if (cps.size() != 1) {
        if (error)
            *error = QStringLiteral("not one character");
        return std::nullopt;
    }
    QFile f(QDir(m_dir).filePath(fileNameFor(cps[0])));
    // Only a regular file: opening a pipe would wait for a writer.
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("no tree for %1").arg(character);
        return std::nullopt;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (f.size() > MaxFileSize) {
        if (error)
            *error = QStringLiteral("%1: file too large").arg(f.fileName());
        return std::nullopt;
    }
    QString why;
    auto node = parse(f.readAll(), &why);
    if (!node && error)
        *error = QStringLiteral("%1: %2").arg(f.fileName(), why);
    return node;
}

// The error string is written only on failure; on success it keeps what the caller had in it.
std::optional<KanjiTreeNode> KanjiTrees::parse(const QByteArray& json, QString* error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    QString why;
    KanjiTreeNode node;
    if (pe.error != QJsonParseError::NoError)
        why = pe.errorString();
    else if (!doc.isObject())
        why = QStringLiteral("not a JSON object");
    else if (readNode(doc.object(), 0, node, why))
        return node;
    if (error)
        *error = why;
    return std::nullopt;
}

// The code of the node itself is not in the list, and a node without children gives an empty one.
// Callers must expect zeros for parts the book does not know.
QVector<int> ComponentCodes(const KanjiTreeNode& node, const CodeBook& book) {
    QVector<int> out;
    collect(node, book, out, 0);
    return out;
}
