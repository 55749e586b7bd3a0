#include "editor/NewWordInput.h"

#include "data/ProgramState.h"
#include "platform/db/Database.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"

namespace editor {

namespace {

bool isHiragana(uint cp) { return cp >= 0x3041 && cp <= 0x3093; }
bool isKatakana(uint cp) { return (cp >= 0x30A1 && cp <= 0x30F4) || cp == 0x30FC; }
bool isKanji(uint cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

QString charText(uint cp) { return QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1); }

}  // namespace

CodedWord CodeWordWriting(const QString& writing, const std::function<std::optional<int>(int)>& kanjiNumber) {
    CodedWord w;
    // The script the word renderer is in after what is written so far. It
    // keeps its script across kanji places, so the state runs on from one kana
    // run to the next, as in the dictionary's own words ("0^airon1@ke"): a
    // hiragana run after a katakana one must open with "@" (テスト日だ would
    // show as テスト日ダ and count as a katakana word), and a katakana run
    // after one needs no "^".
    bool katakana = false;
    QString codes;          // input codes of the current kana run
    QString segment;
    bool inRun = false;
    auto flushSegment = [&] {
        if (!segment.isEmpty()) codes += KanaTextToCodes(segment, false);
        segment.clear();
    };
    auto endRun = [&] {
        if (!inRun) return;
        flushSegment();
        w.kana += QString::number(w.kanjiCount) + NormalizeNotation(codes);
        codes.clear();
        inRun = false;
    };
    for (const uint cp : writing.toUcs4()) {
        if (cp == 0x3005) {
            endRun();
            w.kana += QString::number(w.kanjiCount) + QStringLiteral("qi");
        } else if (isHiragana(cp) || isKatakana(cp)) {
            inRun = true;
            // The long-vowel mark is katakana: inside a hiragana word it switches
            // there and back, or the decoder would turn it into a plain vowel.
            const bool k = isKatakana(cp);
            if (k != katakana) {
                flushSegment();
                codes += k ? QLatin1Char('^') : QLatin1Char('@');
                katakana = k;
            }
            segment += charText(cp);
        } else if (isKanji(cp)) {
            endRun();
            const std::optional<int> n = kanjiNumber ? kanjiNumber(int(cp)) : std::nullopt;
            if (!n) {
                w.unknownKanji << charText(cp);
                continue;
            }
            ++w.kanjiCount;
            if (w.kanjiCount <= 4) w.k[w.kanjiCount - 1] = *n;
            else w.kana += QLatin1Char('#') + QString::number(*n) + QLatin1Char('#');
        } else {
            endRun();
            w.skipped << charText(cp);
        }
    }
    endRun();
    return w;
}

std::function<std::optional<int>(int)> MasterKanjiLookup(db::Connection& master) {
    return [&master](int cp) -> std::optional<int> {
        db::Statement st(master, QStringLiteral("Select Nomer from Kanji where Uncd=?"));
        st.bind(1, cp);
        if (st.step()) return st.columnInt(0);
        return std::nullopt;
    };
}

QString RomajiToInputKana(const QString& romaji, bool katakana) {
    const bool saved = KatakanaSection;
    KatakanaSection = katakana;
    QString typed = romaji;
    if (katakana) typed.replace(QLatin1Char(':'), QLatin1Char('='));
    const QString notation = RomajiToNotation(typed);
    QString out;
    for (qsizetype i = 0; i + 1 < notation.size(); i += 2) {
        const int cp = NotationToKana(QStringView(notation).mid(i, 2));
        if (cp > 0) out += QChar(char16_t(cp));
    }
    KatakanaSection = saved;
    return out;
}

NewWordResult WriteNewWord(db::Connection& master, const NewWordFields& f, int updated) {
    NewWordResult r;
    r.coded = CodeWordWriting(f.writing, MasterKanjiLookup(master));
    if (!r.coded.ok()) {
        // The code point too: a kanji the font lacks still gets a name.
        QStringList named;
        for (const QString& k : std::as_const(r.coded.unknownKanji))
            named << QStringLiteral("%1 (U+%2)").arg(k).arg(k.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
        r.message = Tr3(QStringLiteral("Слово не записано: в таблице Kanji нет иероглифа %1.").arg(named.join(QStringLiteral(", "))),
                        QStringLiteral("The word was not stored: the Kanji table has no %1.").arg(named.join(QStringLiteral(", "))));
        return r;
    }
    if (r.coded.kanjiCount == 0 && r.coded.kana.isEmpty()) {
        r.message = Tr3(QStringLiteral("Слово не записано: в нём нет ни иероглифов, ни каны."),
                        QStringLiteral("The word was not stored: it has neither kanji nor kana."));
        return r;
    }
    db::Transaction tx(master);
    qint64 nomer = 0;
    {
        db::Statement free(master, QStringLiteral("Select Nomer from Tango where Quality=-1 order by Nomer limit 1"));
        if (free.step()) {
            nomer = free.columnInt64(0);
            r.reusedFreeRecord = true;
        }
    }
    if (!r.reusedFreeRecord) {
        db::Statement next(master, QStringLiteral("Select coalesce(max(Nomer),0)+1 from Tango"));
        next.step();
        nomer = next.columnInt64(0);
        db::Statement ins(master, QStringLiteral("Insert into Tango (Nomer,MurmurHash) values (?,?)"));
        ins.bind(1, nomer).bind(2, nomer).run();
    }
    db::Statement upd(master, QStringLiteral("Update Tango set K1=?,K2=?,K3=?,K4=?,Kana=?,Reading=?,Meaning=?,"
                                             "Russian=?,Quality=?,Updated=case when ?>0 then ? else Updated end "
                                             "where Nomer=?"));
    for (int i = 0; i < 4; ++i) upd.bind(1 + i, r.coded.k[i]);
    upd.bind(5, r.coded.kana).bind(6, f.reading).bind(7, f.english).bind(8, f.russian).bind(9, f.quality);
    upd.bind(10, updated).bind(11, updated).bind(12, nomer);
    upd.run();
    tx.commit();
    r.written = true;
    r.nomer = nomer;
    return r;
}

}  // namespace editor
