#include "toolkit/RadicalNameText.h"

#include "data/ProgramState.h"
#include "toolkit/Transcription.h"

#include <QStringList>

namespace {

bool isLatin(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Each word of Latin letters (with "'" and ":" inside it) in kana; what
// stands between the words by the rule of the header.
QString kanaName(const QString& notation, bool katakana) {
    QString out, word, sep;
    bool any = false;
    const auto flush = [&] {
        if (word.isEmpty()) return;
        const QString between = sep.trimmed();
        if (!any) out += between;
        else if (between.contains(u',') || between.contains(u';')) out += QChar(0x30FB);
        else if (between.isEmpty()) out += u' ';
        else out += u' ' + between + u' ';
        out += ReadingToKanaText(word, katakana);
        any = true;
        word.clear();
        sep.clear();
    };
    for (const QChar c : notation) {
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

}  // namespace

QString RadicalJapaneseNameShown(const QString& notation, const TranscriptionSettings& t, int yi,
                                 bool russianInterface) {
    if (t.B_hiragana() || t.B_katakana()) return kanaName(notation, t.B_katakana());
    QStringList shown;
    for (const QString& part : notation.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) shown << ApplyLongVowelMarks(TranscribeReading(name, 1, t), t);
    }
    QString s = shown.join(QStringLiteral(", "));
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
