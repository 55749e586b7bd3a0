#pragma once
// Reader of the kanji composition trees shipped by the npm package `kanji`
// (derived from KanjiVG, CC BY-SA 3.0): one JSON file per character, named
// by its code point in lower-case hex padded to five digits ("056fd.json"
// for 国). A node is {"element": "口", "g": [children...]} with optional
// "radical" ("general", "tradit", "nelson"), "original" (the full form of a
// reduced element, e.g. 水 for 氵), "variant", "partial" and "phon".
// KanjiVG splits some elements into parts; such parts appear as siblings with
// the same element (国: 囗, 玉, 囗).

#include <QString>
#include <QVector>

#include <optional>

class CodeBook;

struct KanjiTreeNode {
    QString element;   // may be empty: KanjiVG groups without an element
    QString radical;
    QString original;
    QString phon;
    bool variant = false;
    bool partial = false;
    QVector<KanjiTreeNode> children;
};

class KanjiTrees {
public:
    explicit KanjiTrees(const QString& directory);

    // The tree folder of the package installed by scripts/install-npm-data.sh.
    static QString defaultDirectory(const QString& sourceRoot);
    static QString fileNameFor(char32_t codePoint);

    bool isAvailable() const;
    const QString& directory() const { return m_dir; }

    // The tree of one character; nullopt when the package has none or the
    // file is damaged (error says which).
    std::optional<KanjiTreeNode> tree(const QString& character, QString* error = nullptr) const;

    // Parses one file's JSON. Refuses non-objects, wrong member types and
    // nesting deeper than MaxDepth.
    static std::optional<KanjiTreeNode> parse(const QByteArray& json, QString* error = nullptr);

    static constexpr int MaxDepth = 32;
    static constexpr qint64 MaxFileSize = 1 << 20;

private:
    QString m_dir;
};

// Radical codes of a node's parts, in order: a child whose element (or, for
// a reduced form, whose original) the code book knows gives its code; an
// unknown child with children of its own gives the codes of those, an
// unknown leaf gives 0. Siblings that are the split parts of one element
// (same element, same code) count once.
QVector<int> ComponentCodes(const KanjiTreeNode& node, const CodeBook& book);
