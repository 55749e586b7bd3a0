/*
 * Turns a radical's stored romaji name into the text shown to the user. The settings choose the
 * route: with a kana script the whole notation goes through KanaName, otherwise each
 * comma-separated name is transcribed and given its long-vowel marks on its own. The short
 * overload only fills in the current settings and interface language.
 */
#include "toolkit/RadicalNameText.h"

#include "data/ProgramState.h"
#include "toolkit/Transcription.h"

#include <QStringList>

namespace {

bool isLatin(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

QString KanaName(const QString& romaji, const std::function<QString(const QString&)>& toKana) {
    // Words of Latin letters ("'" and ":" inside a word) are written in kana
    // one by one; "," or ";" between them becomes "・", any other separator
    // stands between blanks.
    QString out, word, sep;
    bool any = false;
    const auto flush = [&] {
        if (word.isEmpty()) return;
        const QString between = sep.trimmed();
        // A separator waits until the next word is complete, since only then is it known to join
        // two words: "ju:,to:" puts "・" between them, while separators before the first or after
        // the last word are only trimmed.
        if (!any) out += between;
        else if (between.contains(u',') || between.contains(u';')) out += QChar(0x30FB);
        else if (between.isEmpty()) out += u' ';
        else out += u' ' + between + u' ';
        out += toKana ? toKana(word) : word;
        any = true;
        word.clear();
        sep.clear();
    };
    for (const QChar c : romaji) {
        if (isLatin(c) || (!word.isEmpty() && (c == u'\'' || c == u':'))) {
            word += c;
        } else {
            flush();
            sep += c;
        }
    }
    flush();
    return out + sep.trimmed();
}


QString RadicalJapaneseNameShown(const QString& notation, const TranscriptionSettings& t, int yi,
                                 bool russianInterface) {
    if (t.B_hiragana() || t.B_katakana()) return KanaName(notation, [&t](const QString& w) { return ReadingToKanaText(w, t.B_katakana()); });
    QStringList shown;
    for (const QString& part : notation.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) shown << ApplyLongVowelMarks(TranscribeReading(name, 1, t), t);
    }
    QString s = shown.join(QStringLiteral(", "));
    // The count runs over the whole joined string, not each name: with yi = 2 the first "й" stays
    // and the second becomes "и". A yi beyond the number found changes nothing.
    if (russianInterface && t.B_cyrillic() && yi > 0) {
        int seen = 0;
        for (QChar& c : s)
            if (c == QChar(0x439) && ++seen == yi) {
                c = QChar(0x438);
                break;
            }
    }
    return s;
}

QString RadicalJapaneseNameShown(const QString& notation, int yi) {
    return RadicalJapaneseNameShown(notation, CurrentTranscriptionSettings, yi, InterfaceLanguage == LangRussian);
}
