#pragma once
// Russian word glosses from the FreeDict Japanese-Russian dictionary (dictd
// format: an .index of headwords with base64 offsets into a .dict text,
// unpacked by the caller; derived from JMdict, CC BY-SA 3.0).
//
// An article starts with a line of writings and readings, each followed by
// its pronunciation between slashes and possibly preceded by priority tags
// ("[ichi1]") or restrictions ("(一向)"); then lines of parts of speech in
// parentheses, cross references in braces and notes ("Note: ..."), and the
// Russian gloss, which may follow a note on the same line. Only the writings,
// the readings and the Russian text are taken.

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

namespace editor {

class RussianGlosses {
public:
    // Articles from the dictionary text and its index. Articles the index
    // does not point to are not read.
    void load(QByteArrayView dictText, QByteArrayView indexText);

    // The Russian glosses of a word, one per sense (the dictionary gives one
    // sense per article; a second article for the same word adds one).
    // reading empty: a word written in kana. Empty list when unknown.
    QStringList glosses(const QString& writing, const QString& reading) const;

    int articles() const { return m_articles; }
    int pairs() const { return int(m_glosses.size()); }

    // One article's parts, for tests and the loader.
    struct Article {
        QStringList writings;  // with a kanji
        QStringList readings;  // kana only
        QString gloss;
    };
    static Article parseArticle(const QString& text);

private:
    void add(const Article& a);
    QHash<QString, QStringList> m_glosses;  // writing + '\t' + reading
    int m_articles = 0;
};

}  // namespace editor
