// The senses of a word entry: their text broken into lines inside the
// column, with labels, references, tilde readings and usage marks.
#include "words/WordEntryLayout.h"

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/SpecialReadings.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/TildeReading.h"
#include "toolkit/Transcription.h"

#include <QHash>
#include <QPainter>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "words/WordEntryLayoutContext.h"

namespace words::entrylayout {

QString insertStress(const QString& run, int n) {
    // U+0301 after the n-th letter of the run's last word.
    qsizetype start = run.size();
    while (start > 0 && run[start - 1].isLetter()) --start;
    if (start == run.size()) {
        qsizetype e = run.size();
        while (e > 0 && !run[e - 1].isLetter()) --e;
        start = e;
        while (start > 0 && run[start - 1].isLetter()) --start;
    }
    const qsizetype pos = start + n;
    if (n < 1 || pos > run.size()) return run;
    QString out = run;
    out.insert(pos, QChar(0x0301));
    return out;
}

// Sense text placement and line breaking.
class SenseWriter {
public:
    SenseWriter(Ctx& c, double x, double& y, double lineStart, bool labelColour, bool lessImportant)
        : c(c), pen(x), y(y), lineStart(lineStart), labelColour(labelColour), less(lessImportant) {}

    double lineHeight() const { return c.f.fm(c.text(WordFonts::Translation)).height(); }

    // beforeReference: the break comes before a reference or a source reading.
    void newLine(bool beforeReference = false) {
        y += 2 + lineHeight();
        pen = lineStart;
        if (c.wordSenses) {
            // A line under the transcriptions starts after them, unless the
            // senses went below the headword.
            if (!c.N && lineStart < c.E + 5) pen = c.E + 5;
            if (beforeReference && c.A) pen = std::max(pen, c.N ? 10 : 10 + c.E);
        }
        lineBegin = pen;
    }
    bool fits(double w) const { return pen + w <= c.W - kRightMargin; }
    // Nothing drawn on this line yet (the first line: nothing after the number).
    bool lineEmpty() const { return pen <= lineBegin + 0.5; }

    void put(const QString& text, WordFonts::Role role, QRgb colour, double dy = 0) {
        role = c.text(role);
        const double w = c.f.fm(role).horizontalAdvance(text);
        DrawItem it;
        it.kind = DrawItem::Text;
        it.x = pen;
        it.y = y + dy;
        it.text = text;
        it.role = role;
        it.color = colour;
        c.e.items.append(it);
        pen += w;
        c.e.widest = std::max(c.e.widest, pen);
    }

    // A run that passes the margin is cut after its last ";" that fits, else
    // its last ",", else its last blank (a ";" or "," inside brackets, or in
    // a text that opens with "|", counts as a blank). Without any, a run
    // after other text moves whole to the next line. A short label gives a
    // pixel back after it.
    void putRun(const QString& text, WordFonts::Role role, QRgb colour, bool shortLabel = false) {
        const bool upright = role != WordFonts::Italic;
        role = c.text(role);
        const QFontMetricsF& fm = c.f.fm(role);
        const double room = c.W - kRightMargin;
        const qsizetype n = text.size();
        // Upright Cyrillic text takes the width correction on top.
        const auto putPiece = [&](const QString& piece) {
            put(piece, role, colour);
            if (upright) pen += CyrillicWidthCorrection(piece);
        };
        const auto width = [&](const QString& t) {
            return fm.horizontalAdvance(t) + (upright ? CyrillicWidthCorrection(t) : 0);
        };
        qsizetype start = 0;
        while (start < n) {
            if (pen + width(text.mid(start)) <= room || text.mid(start) == QLatin1String(")")) {
                putPiece(text.mid(start));
                if (shortLabel) pen -= 1;
                trackBrackets(text, start, n);
                return;
            }
            // k: the first character that no longer fits.
            qsizetype k = start;
            while (k < n && pen + width(text.mid(start, k - start + 1)) <= room) ++k;
            qsizetype semi = -1, comma = -1, blank = -1, hyphen = -1;
            int depth = m_depth;
            // A ";" or "," that is itself the first to pass the margin still
            // ends this line, a few pixels into the margin: it never starts
            // the next one (a comment reaching the margin before "; ...").
            const qsizetype last = k < n && IsOneOf(text[k], ";,") ? k + 1 : k;
            for (qsizetype i = start; i < last; ++i) {
                const QChar ch = text[i];
                if (ch == QLatin1Char('(')) ++depth;
                else if (ch == QLatin1Char(')') && depth > 0) --depth;
                const bool asBlank = depth > 0 || barText;
                if (ch == QLatin1Char(' ')) blank = i + 1;
                else if (ch == QLatin1Char(';')) (asBlank ? blank : semi) = i + 1;
                else if (ch == QLatin1Char(',')) (asBlank ? blank : comma) = i + 1;
                else if (ch == QLatin1Char('-')) hyphen = i + 1;
            }
            qsizetype cut = semi > start ? semi : comma > start ? comma : blank > start ? blank : -1;
            if (cut < 0 && !lineEmpty()) {
                newLine();
                continue;
            }
            // A word wider than the line is cut after its last hyphen that
            // fits, else after its first hyphen further on, as long as that
            // stays inside the column. Past the column's edge text would be
            // clipped away, so there (and without any hyphen) it is cut
            // where the line ends, never less than a character.
            if (cut < 0 && hyphen > start) cut = hyphen;
            if (cut < 0) {
                const qsizetype next = text.indexOf(QLatin1Char('-'), k);
                if (next >= 0 && pen + width(text.mid(start, next + 1 - start)) <= c.W) cut = next + 1;
            }
            if (cut < 0) cut = std::max(k, start + 1);
            QString piece = text.mid(start, cut - start);
            while (piece.size() > 1 && piece.back() == QLatin1Char(' ')) piece.chop(1);
            putPiece(piece);
            trackBrackets(text, start, cut);
            newLine();
            start = cut;
            while (start < n && IsOneOf(text[start], " ,;")) ++start;
        }
    }

    // The bracket depth carried from run to run.
    void trackBrackets(const QString& text, qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (text[i] == QLatin1Char('(')) ++m_depth;
            else if (text[i] == QLatin1Char(')') && m_depth > 0) --m_depth;
        }
    }

    Ctx& c;
    double pen;
    double& y;
    double lineStart;
    bool labelColour;
    bool less;
    bool barText = false;  // the sense text opens with "|"
    int m_depth = 0;
    // References: the text's own X (or the end of its opening tilde
    // reading), the last of several senses, a break just made before one,
    // a synonym list broken over lines, what the text opened with and
    // whether a short label was just drawn.
    double textX = 0;
    double lineBegin = 0;  // where the current line's first item starts
    bool lastOfSeveral = false;
    bool justBrokeForReference = false;
    bool listBroken = false;
    bool beganWithReference = false;
    bool shortLabelJustDrawn = false;
};

// Draws a reference: label, target (kanji or a word's writing) and, when
// asked, the target's transcription, all a pixel below the line. Records the
// target's area. A label at the start of a text is lower-cased, unless it
// opens the second line of a section 2 sense. A kana-usage mark is placed
// and drawn the same way, as a label without a target.
void putReference(SenseWriter& sw, const SenseSegment& g, bool firstInText, bool keepCase = false) {
    Ctx& c = sw.c;
    const WordFonts& f = c.f;
    const QRgb refColour = f.color[WordFonts::Ref];
    const QFontMetricsF& rfm = f.fm(WordFonts::KanjiRef);
    // From the sheets the target's glyphs are 16 pixels, whatever the font.
    const bool sheets = c.o.linkGlyphsFromSheets;
    const double h = sheets ? 16 : rfm.height();
    const double glyph = sheets ? 16 : rfm.horizontalAdvance(QChar(0x65E5));
    const double step = glyph + glyph / 8;

    // The target as drawn units.
    struct Unit {
        QString text;
        bool kanji = false;
        int number = 0;   // the kanji
        QString code;     // a syllable's drawing form, when it has one
        bool katakana = false;
    };
    const auto advance = [&](const Unit& u) {
        return u.kanji ? step : sheets && !u.code.isEmpty() ? 17.0 : rfm.horizontalAdvance(u.text);
    };
    QList<Unit> units;
    bool missing = false;
    WQType row;
    const bool usage = g.kind == SenseSegment::UsageMark;
    if (usage) {
        // a label without a target
    } else if (g.target < 0) {
        if (!g.targetKana.isEmpty()) units.append({ReadingToKanaText(g.targetKana, false), false, 0, QString(), false});
        units.append({CodeToText(-g.target), true, -g.target, QString(), false});
        if (!g.targetKanaAfter.isEmpty())
            units.append({ReadingToKanaText(g.targetKanaAfter, false), false, 0, QString(), false});
    } else if (g.target > 0 && c.lookup && c.lookup(g.target, row)) {
        const DecodedWriting dw = DecodeWriting(row.Kana, row.K, row.Hyphens, true);
        for (const WritingUnit& u : dw.units) {
            if (u.kind == WritingUnit::Sign && IsOneOf(u.code.isEmpty() ? QChar() : u.code[0], "*;IV")) break;
            const bool syllable = u.kind == WritingUnit::Syllable;
            units.append({u.plain, u.kind == WritingUnit::Kanji, u.kanji, syllable ? u.code : QString(), u.katakana});
        }
    } else {
        missing = true;
    }
    const auto labelFor = [&] {
        // A synonym list broken over lines goes on under four blanks.
        if (g.sameAsBefore && sw.listBroken && !c.o.plainTextView) return QStringLiteral("    ");
        QString l = g.sameAsBefore ? QStringLiteral(" ,  ") : g.text;
        if (firstInText && !g.sameAsBefore) {
            if (!keepCase) l = LowerCaseCyr(l);
        } else if (!g.sameAsBefore) {
            l = QStringLiteral("  ") + l;
        }
        if (c.o.plainTextView && l.endsWith(QStringLiteral("  "))) l.chop(1);
        return l;
    };
    QString label = labelFor();
    // A label that does not open with a blank (the text's first thing) is
    // drawn, and so measured, in the text's size; the others in the
    // reference font, lowered to the text's middle, a repeated code's comma
    // a little lower still to sit on the line.
    const auto labelRole = [&](const QString& l) {
        return l.startsWith(QLatin1Char(' ')) ? WordFonts::Ref : c.text(WordFonts::Translation);
    };
    const auto labelDrop = [&](const QString& l) {
        if (!l.startsWith(QLatin1Char(' '))) return 0;
        return FontBaselineOffset(f.font[c.text(WordFonts::Translation)], f.font[WordFonts::Ref]) +
               (l == QLatin1String(" ,  ") ? 3 : 0);
    };

    double width = f.fm(labelRole(label)).horizontalAdvance(label);
    for (const Unit& u : units) width += advance(u);
    if (missing) width += f.fm(WordFonts::Ref).horizontalAdvance(QStringLiteral("X"));
    // The target's transcription: its variants in brackets, or under kana
    // without brackets parted by " / ".
    const bool kanaTr = kanaScript(c.o);
    const bool bareTr = kanaTr && c.o.transcription.NoSquareBrackets;
    const WordFonts::Role trRole = kanaTr ? WordFonts::Kana : WordFonts::Transcription;
    QString tr, trNotation;
    if (g.withTranscription && !missing && g.target > 0) {
        const QList<ReadingVariant> vs = SplitReadingVariants(TextBeforeStar(row.Reading), QString(), c.o.transcription);
        QStringList shown;
        for (const ReadingVariant& v : vs) {
            shown << bareTranscription(v.notation, c.o, false);
            if (trNotation.isEmpty()) trNotation = v.notation;
        }
        if (!shown.isEmpty()) {
            tr = bareTr ? QStringLiteral("   ") + shown.join(QStringLiteral(" / "))
                        : QStringLiteral("  [") + shown.join(QStringLiteral("] [")) + QLatin1Char(']');
            width += f.fm(trRole).horizontalAdvance(tr) + (kanaTr ? 0 : ExtraPixels(tr)) + 5;
        }
    }
    const double room = c.W - kRightMargin;
    // The line breaks before the reference once, not again right after such
    // a break; in the last of several senses one after a blank always starts
    // a line of its own, 5 left of the text.
    const bool ownLine = sw.lastOfSeveral && g.afterBlank && g.position >= 3;
    if ((ownLine || !sw.fits(width)) && !sw.lineEmpty() && !sw.justBrokeForReference) {
        if (g.sameAsBefore && !c.o.plainTextView) {
            // The same code goes on: a comma ends the broken line.
            sw.put(QStringLiteral(" ,"), WordFonts::Ref, refColour, 3);
            if (g.synonymList) sw.listBroken = true;
        }
        sw.newLine(true);
        // A text that opens with the reference drops a little more.
        if (firstInText) sw.y += 8;
        if (ownLine) sw.pen = sw.lineBegin = sw.textX - 5;
        sw.justBrokeForReference = true;
        const double before = f.fm(labelRole(label)).horizontalAdvance(label);
        label = labelFor();
        width += f.fm(labelRole(label)).horizontalAdvance(label) - before;
    } else {
        sw.justBrokeForReference = false;
    }
    // Alone on its line and still too wide: it ends 5 before the margin,
    // under the transcriptions when it would reach into them.
    if (!sw.fits(width) && sw.lineEmpty()) {
        const double start = room - 5 - width;
        if (c.wordSenses && c.A && start < 10 + c.E && sw.y < c.trBottom + 2) sw.y = c.trBottom + 2;
        sw.pen = std::max(0.0, start);
        sw.lineBegin = sw.pen;
    }
    // Passing the margin by a hair: 5 further left.
    if (sw.pen + width > room && sw.pen + width - room < 6) sw.pen = std::max(0.0, sw.pen - 5);

    // In the plain text a ";" parts the reference from the text before it.
    if (!sw.beganWithReference && !sw.shortLabelJustDrawn && !g.sameAsBefore) {
        const QString& pl = c.e.plain;
        const QChar lastButOne = pl.size() >= 2 ? pl[pl.size() - 2] : QChar();
        if (lastButOne != QLatin1Char(')') && lastButOne != QLatin1Char(']') && !label.trimmed().endsWith(QLatin1Char(',')))
            c.e.plain += QLatin1Char(';');
    }
    const double refY = sw.y + 1;
    sw.put(label, labelRole(label), refColour, 1 + labelDrop(label));
    c.e.plain += label;
    if (usage) return;
    if (missing) {
        sw.put(QStringLiteral("X"), WordFonts::Ref, refColour, 1);
        c.e.plain += QLatin1Char('X');
        return;
    }
    ReferenceArea a;
    a.x1 = sw.pen;
    const double top = refY + (f.fm(c.text(WordFonts::Translation)).height() - h) / 2;
    a.y = top;
    a.h = h;
    a.code = g.target;
    for (const Unit& u : units) {
        DrawItem it;
        it.kind = u.kanji ? DrawItem::Glyph : DrawItem::Text;
        it.x = sw.pen;
        it.y = top;
        it.text = u.text;
        it.role = WordFonts::KanjiRef;
        it.color = refColour;
        if (sheets && (u.kanji || !u.code.isEmpty())) {
            it.sheetCell = 16;
            it.number = u.number;
            it.kanaCode = u.code;
            it.katakana = u.katakana;
        }
        c.e.items.append(it);
        sw.pen += advance(u);
        c.e.plain += u.text;
    }
    a.x2 = sw.pen;
    c.e.refs.append(a);
    if (!tr.isEmpty()) {
        // A little above the text, kana a little below it.
        const double dy = 1 + (kanaTr ? 4 : -2);
        const double trTop = sw.y + dy;
        sw.put(tr, trRole, bareTr ? f.color[WordFonts::Transcription] : refColour, dy);
        c.e.plain += tr;
        // The target's transcription tells itself when pointed at, as a word's does.
        if (!EditorModeOn)
            putTranscriptionHint(c.e, c.o, {a.x1, sw.pen, trTop, trTop + f.fm(trRole).height(),
                                            c.o.transcriptionHints ? trNotation + QLatin1Char('/') : QString(), false});
    }
    c.e.widest = std::max(c.e.widest, sw.pen);
}

// A tilde reading in the chosen script: runs in the tilde font (the kana
// one under kana), brackets apart without bold, a blank after it; its
// transcription hint over it.
void putTilde(SenseWriter& sw, const QString& text) {
    Ctx& c = sw.c;
    const WordFonts& f = c.f;
    const TildeReading t = TakeTildeReading(text, c.o.transcription);
    const WordFonts::Role role = t.kana ? WordFonts::TildeKana : WordFonts::Tilde;
    const WordFonts::Role bracket = t.kana ? WordFonts::TildeKanaBracket : WordFonts::TildeBracket;
    // Where each piece goes, from the reading's start: an opening bracket
    // one pixel on and 2 before what follows it (none under kana; none when
    // a tilde follows "("), a closing one 1 after its run (3, or 2 for
    // "]", under kana) and 4 before what follows it; a blank and a pixel
    // after the whole.
    QList<double> at;
    double pen = 0;
    for (qsizetype i = 0; i < t.pieces.size(); ++i) {
        const TildePiece& p = t.pieces[i];
        const double w = f.fm(p.bracket ? bracket : role).horizontalAdvance(p.text);
        if (!p.bracket) {
            at << pen;
            pen += w;
        } else if (p.text == QLatin1String("(") || p.text == QLatin1String("[")) {
            at << pen + 1;
            pen += w + (t.kana ? 0 : 2);
            if (p.text == QLatin1String("(") && i + 1 < t.pieces.size() && t.pieces[i + 1].text.startsWith(QLatin1Char('~')))
                pen -= 2;
        } else {
            pen += t.kana ? (p.text == QLatin1String(")") ? 3 : 2) : 1;
            at << pen;
            pen += w + 4;
        }
    }
    pen += f.fm(role).horizontalAdvance(QLatin1Char(' ')) + 1;
    // Line breaking takes a tilde reading as an eighth wider than it is.
    if (!sw.fits(pen * 1.125) && !sw.lineEmpty()) sw.newLine();
    const double start = sw.pen;
    // Keeps its own colour in a less important sense too: greying is for
    // the kanji entry's readings.
    const QRgb colour = f.color[role];
    // On the translation's baseline (a pixel higher when both are 11-pixel
    // Times New Roman); kana 3 pixels lower, their brackets drawn 4 above
    // the kana so that they enclose them.
    const QFont& tr = f.font[c.text(WordFonts::Translation)];
    const bool times11 = tr.pixelSize() == 11 && f.font[role].pixelSize() == 11 &&
                         tr.family() == QLatin1String("Times New Roman") && f.font[role].family() == tr.family();
    const auto dy = [&](WordFonts::Role r) {
        return f.fm(c.text(WordFonts::Translation)).ascent() - f.fm(r).ascent() - (times11 ? 1 : 0) + (t.kana ? 3 : 0) -
               (r == WordFonts::TildeKanaBracket ? 4 : 0);
    };
    for (qsizetype i = 0; i < t.pieces.size(); ++i) {
        const TildePiece& p = t.pieces[i];
        sw.pen = start + at[i];
        sw.put(p.text, p.bracket ? bracket : role, colour, dy(p.bracket ? bracket : role));
    }
    sw.pen = start + pen;
    c.tildaEndX = sw.pen;
    c.e.widest = std::max(c.e.widest, sw.pen);
    c.e.plain += QLatin1Char(' ') + t.plain;
    if (c.o.transcriptionHints && !t.hint.isEmpty())
        putTranscriptionHint(c.e, c.o, {start, sw.pen, sw.y, sw.y + f.fm(WordFonts::TildeKana).height(), t.hint, false});
}

// One sense text from (x, y); y moves down with every line break.
// secondPart: the part of a section 2 sense from its reference on.
void drawSenseText(Ctx& c, double x, double& y, const SenseText& st, int number, bool labelColour,
                   bool secondPart, bool lastOfSeveral) {
    const WordFonts& f = c.f;
    SenseWriter sw(c, x, y, x, labelColour, st.lessImportant);
    sw.barText = st.opensWithBar;
    sw.textX = x;
    sw.lineBegin = x;
    sw.lastOfSeveral = lastOfSeveral;
    sw.beganWithReference = !st.segments.isEmpty() && (st.segments.front().kind == SenseSegment::Reference ||
                                                       st.segments.front().kind == SenseSegment::UsageMark);
    if (number > 0) {
        const QString n = QString::number(number) + QStringLiteral(". ");
        sw.put(n, WordFonts::SenseNumber, f.color[WordFonts::Translation], f.senseNumberDy);
        c.e.plain += (number > 1 ? QStringLiteral("; ") : QString()) + QString::number(number) + QStringLiteral(") ");
        sw.lineStart = x;
    }
    bool first = true;
    for (const SenseSegment& g : st.segments) {
        const bool reference = g.kind == SenseSegment::Reference || g.kind == SenseSegment::UsageMark;
        if (!reference) sw.justBrokeForReference = false;
        switch (g.kind) {
        case SenseSegment::Run: {
            // Italic parts change the font, not the colour.
            QRgb colour = f.color[WordFonts::Translation];
            if (labelColour || g.labelColour) colour = f.labelColor;
            else if (st.lessImportant) colour = f.lessImportantColor;
            else if (g.latin) colour = f.latinColor;
            if (MasterDatabaseInUse) colour = QualityRunColour(c.quality, colour);
            // An italic part ending inside a word: a blank after it, two on
            // screen.
            const QString text = g.endsInsideWord ? g.text + QString(c.o.plainTextView ? 1 : 2, QLatin1Char(' ')) : g.text;
            const WordFonts::Role role = g.italic ? WordFonts::Italic : WordFonts::Translation;
            // A "(" or "." just before a "|" near the edge (no "," or ";"
            // after it): the "(" goes to the next line with what it opens,
            // and after a "." the next line takes what follows.
            const bool nearEdge = g.barFollows && !IsOneOf(g.afterBar, ",;") && !c.o.cardMode && !c.o.plainTextView &&
                                  (g.text.endsWith(QLatin1Char('(')) || g.text.endsWith(QLatin1Char('.'))) &&
                                  sw.pen + f.fm(c.text(role)).horizontalAdvance(g.text) > c.W - 50;
            if (nearEdge && text.endsWith(QLatin1Char('('))) {
                sw.putRun(text.chopped(1), role, colour);
                sw.newLine();
                sw.putRun(QStringLiteral("("), role, colour, g.shortLabel);
            } else {
                sw.putRun(text, role, colour, g.shortLabel);
                if (nearEdge) sw.newLine();
            }
            if (g.stressLetter > 0 && !text.isEmpty() && !c.e.items.isEmpty()) {
                // The stress mark is drawn over the letter; only the plain
                // text takes the combining accent.
                const DrawItem last = c.e.items.last();
                DrawItem accent = last;
                accent.kind = DrawItem::Accent;
                accent.y = last.y + 1;
                accent.number = g.stressLetter;
                c.e.items.append(accent);
                if (g.barAfterStress) sw.pen += f.fm(c.text(WordFonts::Translation)).horizontalAdvance(QLatin1Char(' '));
            }
            c.e.plain += g.stressLetter > 0 ? insertStress(text, g.stressLetter) : text;
            break;
        }
        case SenseSegment::Tilde:
            putTilde(sw, g.text);
            // A text that opens with a tilde reading is measured from its end.
            if (first) sw.textX = c.openingTildaEndX = sw.pen;
            break;
        case SenseSegment::UsageMark:
        case SenseSegment::Reference:
            putReference(sw, g, first, secondPart);
            break;
        case SenseSegment::SourceReading: {
            const QString shown = QLatin1Char(' ') + g.text;
            const double w = f.fm(WordFonts::Transcription).horizontalAdvance(shown);
            if (!sw.fits(w) && !sw.lineEmpty()) sw.newLine(true);
            sw.put(shown, WordFonts::Transcription,
                   st.lessImportant ? f.lessImpTranscrColor : f.color[WordFonts::Transcription]);
            c.e.plain += shown;
            break;
        }
        }
        sw.shortLabelJustDrawn = g.kind == SenseSegment::Run && g.shortLabel;
        first = false;
    }
}

// The room a reference takes: its label, a place per kana and kanji of its
// target, and the target's transcription when it carries one.
double referenceWidth(const WordFonts& f, const LayoutOptions& o, const TargetLookup& lookup, const SenseSegment& g,
                      const QString& label) {
    double w = f.fm(WordFonts::Ref).horizontalAdvance(label);
    if (g.kind != SenseSegment::Reference) return w;
    const double h = f.fm(WordFonts::KanjiRef).height();
    int places = 0;
    WQType row;
    bool found = false;
    if (g.target < 0) {
        places = 1 + int(ReadingToKanaText(g.targetKana, false).size() + ReadingToKanaText(g.targetKanaAfter, false).size());
    } else if (g.target > 0 && lookup && lookup(g.target, row)) {
        const DecodedWriting dw = DecodeWriting(row.Kana, row.K, row.Hyphens, true);
        places = dw.kanaAmount + dw.kanjiPlaces;
        found = true;
    }
    w += places * (h + h / 8) - 2;
    if (found && g.withTranscription) {
        const QList<ReadingVariant> vs = SplitReadingVariants(TextBeforeStar(row.Reading), QString(), o.transcription);
        if (!vs.isEmpty()) {
            const QString tr = bareTranscription(vs.front().notation, o, false);
            if (kanaScript(o)) {
                w += tr.size() * (h + 2) + f.fm(WordFonts::KanjiRef).horizontalAdvance(QStringLiteral("[]")) + 5;
            } else {
                const QString shown = QLatin1Char('[') + tr + QLatin1Char(']');
                w += f.fm(WordFonts::Transcription).horizontalAdvance(shown) + ExtraPixels(shown) + 5;
            }
        }
    }
    return w;
}

// Width of the first line of a sense, for the placement decisions: its text
// up to the first reference (a source reading's "[\"^" is not one), the
// reference itself, and the number when there are several senses.
double firstLineWidth(const WordFonts& f, const LayoutOptions& o, const TargetLookup& lookup, const QString& sense,
                      bool numbered, WordFonts::Role translation) {
    qsizetype ref = -1;
    for (qsizetype i = 0; i < sense.size() && ref < 0; ++i)
        if (sense[i] == QLatin1Char('^') && !(i >= 2 && sense[i - 2] == QLatin1Char('[') && sense[i - 1] == QLatin1Char('"')))
            ref = i;
    QString t = ref >= 0 ? sense.left(ref) : sense;
    t.remove(QLatin1Char('|')).replace(QLatin1Char('<'), QLatin1Char('(')).replace(QLatin1Char('>'), QLatin1Char(')'));
    double w = f.fm(translation).horizontalAdvance(t);
    if (ref >= 0) {
        // The reference as the text's drawing reads it: the first one after
        // the cut, with its label as it would be drawn there.
        const SenseText st = SegmentSense(sense, false);
        for (const SenseSegment& g : st.segments) {
            if ((g.kind != SenseSegment::Reference && g.kind != SenseSegment::UsageMark) || g.position < ref + 1) continue;
            const QString label = g.position == 1 ? g.text : QStringLiteral("  ") + g.text;
            w += referenceWidth(f, o, lookup, g, label);
            break;
        }
    }
    if (numbered) w += f.fm(translation).horizontalAdvance(QStringLiteral("2. "));
    return w;
}


}  // namespace words::entrylayout
