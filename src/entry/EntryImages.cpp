/*
 * Lays out a kanji's basic meaning and its On readings piece by piece, drawing each piece when
 * there is an image and recording it in a list either way. Both walk a marked-up string in which
 * asterisks part or grade the items, and carry a running x that is also the measure of the result.
 * The caller's L is the start x throughout and is written only at the end, so tests on L inside
 * the loops still see the value passed in. Small kanji glyphs come from a picture sheet or a font,
 * and that choice shifts the spacing around them.
 */
#include "entry/EntryImages.h"

#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {


// The record is made before the image is looked at, so a call without an image returns the same
// kind of list and callers can measure first and draw later. The font is not part of the record;
// only the italic flag and the colour are.
void draw(ImageSurface* mesto, QList<DrawnText>& out, const QString& text, int x, int y, const QFont& font, QRgb color,
          bool italic = false) {
    out << DrawnText{text, x, y, italic, color};
    if (!mesto) return;
    mesto->Font = font;
    FillTextOnCanvas(*mesto, text, color, x, y);
}

int widthOf(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }

}  // namespace

QList<DrawnText> ShowNick(ImageSurface* mesto, int code, int& L, int T, const QString& userName, bool entryHasLinks) {
    // Number 0 and numbers past the array give an empty list and leave L as it was.
    if (code < 1 || code >= int(KanjiArray.size())) return {};
    return ShowNickOf(KanjiArray[code].Nick, mesto, L, T, userName, entryHasLinks);
}

QList<DrawnText> ShowNickOf(const QString& storedNick, ImageSurface* mesto, int& L, int T, const QString& userName,
                            bool entryHasLinks) {
    QList<DrawnText> out;
    QString nick = ConvertDoubledQuotes(storedNick, false);
    if (nick.isEmpty()) return out;
    bool userNamed = false;
    // The "@" only gives way to a user's name when there is one; with an empty userName the stored
    // nick goes on as it is, "@" included.
    if (nick.endsWith(QLatin1Char('@')) && !userName.isEmpty()) {
        nick = userName;
        userNamed = true;
    }
    if (nick.startsWith(QLatin1Char(' '))) nick.remove(0, 1);
    // English standing in for a missing Russian name is marked, once, before the name.
    const bool englishStandIn = !userNamed && RussianData && IsEnglishStandIn(nick);
    // The added spaces are part of the text, so they count in its measured width as well.
    if (nick.size() == 1) nick = QLatin1Char(' ') + UpperCaseCyr(nick) + QLatin1Char(' ');
    const EntryFontAndColor f = EntryHeaderFont(dfNickFont);
    QFont font = f.Font;
    font.setItalic(userNamed);
    const bool inlineUse = L > 1;
    int advance = 0;
    // A nick that ends in an asterisk is a list of parts: "*water*river*" gives "Water" and
    // "River". Any other nick is drawn as a single text in the branch below.
    if (nick.endsWith(QLatin1Char('*'))) {
        qsizetype p = 0;
        while (p < nick.size() && nick[p] == QLatin1Char('*')) ++p;
        int x = L, y = T;
        while (p < nick.size()) {
            qsizetype e = nick.indexOf(QLatin1Char('*'), p + 1);
            if (e < 0) e = nick.size();
            QString part = UpperCaseCyr(nick.mid(p, 1)) + nick.mid(p + 1, e - p - 1);
            // The advance is 0 only until the first part has been measured, which is what keeps
            // the mark from being repeated on later parts.
            if (englishStandIn && advance == 0) part = EnglishMark() + QLatin1Char(' ') + part;
            const bool more = e + 1 < nick.size();
            if (inlineUse && more) part += QLatin1Char(',');
            if (userNamed) part = QLatin1Char(' ') + part + QLatin1Char(' ');
            const int w = widthOf(font, part);
            draw(mesto, out, part, x + 5, y, font, f.Color, userNamed);
            // Inline from L = 100 with parts 30 and 40 wide, the first text is drawn at 105, x
            // becomes 134, the second is drawn at 139, and L ends at 100 + 35 + 45 = 180.
            const int right = x + w + 9;
            advance += w + 5;
            p = e + 1;
            // An underscore right after the separator ties the next part to this one on the same
            // line, even where parts otherwise go one below the other. The underscore and one
            // asterisk after it are skipped so that neither is drawn.
            const bool joined = more && CharAt(nick, p) == QLatin1Char('_');
            if (joined) {
                ++p;
                if (CharAt(nick, p) == QLatin1Char('*')) ++p;
            }
            if (more && (joined || inlineUse || (userNamed && entryHasLinks))) {
                x = right - 5;
            } else {
                // Parts that are not kept together go one to a line, 24 pixels apart, each
                // starting again from x = 1.
                y += 24;
                x = 1;
            }
        }
    } else {
        QString shown = CapitalizeFirstLetter(nick);
        // A nick may end in "*!" and a digit that places an accent: "water*!2" is shown as
        // "Water", and the digit is used further down.
        if (CharAt(nick, nick.size() - 2) == QLatin1Char('!')) {
            const qsizetype star = shown.indexOf(QLatin1Char('*'));
            if (star >= 0) shown.truncate(star);
        }
        if (const qsizetype mark = nick.indexOf(QLatin1String("*!")); !mesto && mark >= 0) {
            // Text for labels (no image to draw a triangle on): the accent
            // goes in as U+0301 after the n-th letter of the last word.
            qsizetype e = mark + 2;
            int n = 0;
            while (e < nick.size() && e < mark + 5 && IsDigitChar(nick[e])) n = n * 10 + nick[e++].digitValue();
            // The accent has to go in before the English mark and the user's padding are added,
            // because the last word is found by the last space and a trailing space would hide it.
            // For "water*!2" it lands after the "a". A count past the end of the text inserts
            // nothing.
            const qsizetype wordStart = shown.lastIndexOf(QLatin1Char(' ')) + 1;
            if (n >= 1 && wordStart + n <= shown.size()) shown.insert(wordStart + n, QChar(0x0301));
        }
        if (englishStandIn) shown = EnglishMark() + QLatin1Char(' ') + shown;
        if (userNamed) shown = QLatin1Char(' ') + shown + QLatin1Char(' ');
        draw(mesto, out, shown, L + 5, T, font, f.Color, userNamed);
        const int width = widthOf(font, shown) + 10 + CyrillicWidthCorrection(shown);
        // This leaves the text's width plus 5 and the Cyrillic correction, in step with the w + 5
        // that each part adds in the other branch.
        advance = width - 5;
        if (mesto && CharAt(nick, nick.size() - 2) == QLatin1Char('!') && nick.back().isDigit())
            DrawAccentTriangle(*mesto, shown, nick.back().digitValue(), L + 5, T + 4);
    }
    // Outside inline use L is left untouched, so the caller learns the extent only from the
    // returned list.
    if (inlineUse) L += advance;
    return out;
}

// There are three outcomes: the given font at its own size when the source is the font, a sheet
// cell when the sheet has the kanji, and otherwise the given font forced to 16 pixels so that the
// glyph keeps the size of a cell.
void Drawing16x16(ImageSurface& image, int kanji, const QString& text, int x, int y, QRgb color, int source,
                  const QFont& font) {
    if (!GlyphComesFromFont(kanji, source)) {
        const int cell = GlyphSheetCell(SheetGlyphs16, kanji);
        GlyphSheet* sheet = cell >= 0 ? GlyphSheetInColor(SheetGlyphs16, color) : nullptr;
        if (sheet) {
            // The scene is ended only if it was opened here, so a caller that already has one open
            // can go on drawing in it.
            const bool opened = image.beginScene();
            if (QPainter* p = image.painter()) sheet->drawCell(*p, cell, QRectF(x, y, 16, 16));
            if (opened) image.endScene();
            return;
        }
        QFont f = font;
        f.setPixelSize(16);
        DrawGlyphFromFont(image, text, f, x, y, color);
        return;
    }
    DrawGlyphFromFont(image, text, font, x, y, color);
}

QList<DrawnText> ShowOn(const QString& O, ImageSurface* mesto, int& L, int T, int fromUnfoldedList,
                        QString* plainTextLine, OnImagePlacement* placement) {
    QList<DrawnText> out;
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const bool inlineUse = fromUnfoldedList == 1;
    // Kana transcriptions from the kana sheets sit differently from font ones.
    const bool kanaFromSheets = !GlyphComesFromFont(1, BoF[BoFCount - 1]);
    QString text = UpperCaseCyr(TranscribeReading(O, 0));
    const int G = kana ? 6 : 0;
    bool kokuji = false;
    // A leading hyphen marks a kokuji. It is taken off before the loop, which would otherwise draw
    // it as part of the first reading.
    if (text.startsWith(QLatin1Char('-'))) {
        kokuji = true;
        text.remove(0, 1);
    }
    if (!inlineUse && placement) {
        // In romaji or Cyrillic the entry's label says "kokuji" in place of the image.
        placement->KokujiLabelShown = kokuji && !kana;
        placement->ImageHidden = kokuji && !kana;
        if (placement->KokujiLabelShown) {
            placement->KokujiLabelText = TranscribeReading(QStringLiteral("<Kokuji>"), 0);
            // The label is centred on y = 93: a height of 20 puts its top at 83.
            placement->KokujiLabelY = 93 - int(std::lround(placement->KokujiLabelHeight / 2.0));
        }
    }
    const EntryFontAndColor common = EntryHeaderFont(dfOnyomiFont);
    const EntryFontAndColor pale = EntryHeaderFont(dfOnyomiPaleFont);
    const EntryFontAndColor kanaFont = EntryHeaderFont(dfOnKanaFont);
    int x = L;
    int maxX = x;
    // This goes from true to false and never back, so everything after the first pale reading is
    // pale too.
    bool isCommon = true;
    bool readingDrawn = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // A reading is pale when two asterisks close it, so its grade is known only by looking ahead
    // to its end. In "KA,KI**" the test is false from "KA" and true from "KI".
    auto followedByPale = [&](qsizetype from) {
        qsizetype e = from;
        while (e < n && !QStringLiteral("()*,;").contains(text[e])) ++e;
        return text.mid(e, 2) == QLatin1String("**");
    };
    while (i < n) {
        if (text[i] == QLatin1Char('*')) {
            while (i < n && text[i] == QLatin1Char('*')) ++i;
            if (i < n && followedByPale(i)) isCommon = false;
            continue;
        }
        if (i == 0 && followedByPale(0)) isCommon = false;
        const QChar c = text[i];
        QFont font = (isCommon ? common : pale).Font;
        const QRgb color = (isCommon ? common : pale).Color;
        if (QStringLiteral("(),;").contains(c)) {
            // A separator at the very end is left out; a closing bracket there is drawn.
            if (i == n - 1 && c != QLatin1Char(')')) {
                ++i;
                continue;
            }
            int y = T;
            if (kana) {
                if (kanaFromSheets) {
                    y -= 4;
                    x += 5;
                }
                if (inlineUse) {
                    if (kanaFromSheets) y += 2;
                    else x += 2;
                } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                    y -= 3;
                }
            }
            // The reading after the mark decides its colour.
            qsizetype next = i + 1;
            while (next < n && !text[next].isLetter()) ++next;
            if (next < n && followedByPale(next)) isCommon = false;
            // The colour is taken again because the look-ahead may just have changed isCommon. The
            // font stays that of the reading before the mark, without bold or italic.
            const QRgb markColor = (isCommon ? common : pale).Color;
            font.setBold(false);
            font.setItalic(false);
            if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                if (c == QLatin1Char('(')) x += widthOf(font, QStringLiteral(" ")) + G;
                if (!kana) y -= L == 1 ? 2 : 1;
                draw(mesto, out, QString(c), x, y, font, markColor);
                if (c == QLatin1Char('('))
                    x += widthOf(font, QStringLiteral("(")) + G / 2 + (L == 1 ? 1 : 0);
                else
                    x += widthOf(font, QStringLiteral(")")) - 2 + G / 2;
            } else {
                x += L == 1 ? 1 : -1;
                draw(mesto, out, QString(c), x, y, font, markColor);
                x += widthOf(font, QStringLiteral("  ")) + G;
            }
            if (plainTextLine)
                *plainTextLine += c == QLatin1Char('(')   ? QStringLiteral("（")
                                  : c == QLatin1Char(')') ? QStringLiteral("）")
                                  : c == QLatin1Char(',') ? QStringLiteral(", ")
                                                          : QStringLiteral("; ");
            ++i;
            maxX = std::max(maxX, x);
            continue;
        }
        // Asterisks and punctuation were handled above, so the slice holds at least one character
        // and the loop always moves on.
        qsizetype e = i;
        while (e < n && !QStringLiteral("()*,;").contains(text[e])) ++e;
        const QString reading = text.mid(i, e - i);
        if (kana) {
            const bool katakana = CurrentTranscriptionSettings.B_katakana() || CurrentTranscriptionSettings.OnByKatakana;
            const QString k = ReadingToKanaText(reading.toLower(), katakana);
            if (plainTextLine) *plainTextLine += k;
            const int y = readingDrawn ? T : T + 1;
            const QRgb color = isCommon ? kanaFont.Color : pale.Color;
            out << DrawnText{k, x, y, false, color};
            // Kana pictures, one square of the font size each, so they line
            // up whatever the font; without an image only x moves.
            ImageSurface layoutOnly;
            ImageSurface& target = mesto ? *mesto : layoutOnly;
            // The kana size and font are handed over through shared settings, so both are saved
            // here and put back straight after the call; otherwise later drawing would inherit
            // them.
            const double savedSize = CurrentTextSize;
            const TFontAndColor savedFont = CurrentFontAndColor;
            CurrentTextSize = QFontInfo(kanaFont.Font).pixelSize();
            CurrentFontAndColor.Font.Family = kanaFont.Font.family();
            CurrentFontAndColor.Font.Size = CurrentTextSize;
            DrawReadingAsKana(BoF[BoFCount - 1], target, x, y, reading.toLower(), katakana, color);
            CurrentTextSize = savedSize;
            CurrentFontAndColor = savedFont;
        } else {
            // Runs of Latin letters with their long-vowel marks; any other character alone.
            qsizetype p = 0;
            while (p < reading.size()) {
                QString piece;
                if (IsLatinLetter(reading[p])) {
                    while (p < reading.size() && (IsLatinLetter(reading[p]) || reading[p] == QLatin1Char(':'))) {
                        // The mark joins the same piece as its letter, since a combining mark
                        // drawn as a separate text would not sit on the vowel.
                        piece += reading[p] == QLatin1Char(':') ? QChar(LongVowelMark(1)) : reading[p];
                        ++p;
                    }
                } else {
                    piece = reading[p++];
                    // A Cyrillic long vowel carries the macron or circumflex
                    // chosen for Latin ones (a Latin "u" has no place in it).
                    const int mark = LongVowelMark(1);
                    // With any other mark the colon is left in place, and the next pass draws it
                    // as a piece of its own.
                    if ((mark == 0x0304 || mark == 0x0302) && piece[0].isLetter() && p < reading.size() &&
                        reading[p] == QLatin1Char(':')) {
                        piece += QChar(mark);
                        ++p;
                    }
                }
                draw(mesto, out, piece, x, T, font, color);
                if (plainTextLine) *plainTextLine += piece;
                // Each piece adds one pixel, so three Cyrillic letters 10 wide take 33, while a
                // Latin run of the same width takes 31.
                x += widthOf(font, piece) + 1;
            }
        }
        readingDrawn = true;
        maxX = std::max(maxX, x);
        i = e;
    }
    // A value of -1 means there are no readings to centre on. It is set only for a kokuji shown in
    // kana, to the right end of the readings before the two kanji are added.
    int readingsWidth = -1;
    if (kokuji && kana) {
        x = maxX;
        if (readingDrawn) {
            readingsWidth = x;
            x += 20;
        }
        // The two kanji of the word kokuji, as the entry draws its small kanji.
        const int source = BoF[1];
        const bool fromSheets = !GlyphComesFromFont(1, source);
        QFont base(QStringLiteral("Tahoma"));
        // A size given in points is turned into pixels at 96 to the inch: 12 points give 16.
        const int kanaSize = kanaFont.Font.pixelSize() > 0 ? kanaFont.Font.pixelSize()
                                                           : int(std::lround(kanaFont.Font.pointSizeF() * 4.0 / 3.0));
        base.setPixelSize(inlineUse ? kanaSize : 16);
        // Sheet glyphs are 16 wide and stand 18 apart; font glyphs follow each other at the font's
        // pixel size.
        const int step = fromSheets ? 18 : base.pixelSize();
        const int y2 = fromSheets || inlineUse ? T : T + 3;
        const QRgb colour = EntryHeaderFont(dfKokujiFont).Color;
        const struct {
            int number;
            char16_t character;  // what the number stands for, when no database says it
        } pair[] = {{927, u'国'}, {1124, u'字'}};
        for (int k = 0; k < 2; ++k) {
            QString ch = KanjiText(pair[k].number);
            if (ch.isEmpty()) ch = QString(QChar(pair[k].character));
            out << DrawnText{ch, x + k * step, y2, false, colour};
            if (mesto) Drawing16x16(*mesto, pair[k].number, ch, x + k * step, y2, colour, source, base);
        }
        x += 2 * step;
        maxX = std::max(maxX, x);
    }
    if (inlineUse) {
        L = maxX;
        return out;
    }
    const int imageWidth = maxX + 4;
    if (placement) {
        placement->ImageWidth = imageWidth;
        const int pw = placement->PanelWidth;
        // The readings alone are centred and the two kanji hang to their right: with PanelX 10,
        // PanelWidth 100 and readings ending at 40, ImageX is 10 + 30 + 3 = 43. Without such
        // readings the whole image is centred, and one as wide as the panel or wider starts at its
        // left edge.
        if (readingsWidth >= 0 && readingsWidth < pw)
            placement->ImageX = placement->PanelX + (pw - readingsWidth) / 2 + 3;
        else if (imageWidth < pw)
            placement->ImageX = placement->PanelX + (pw - imageWidth) / 2 + 3;
        else
            placement->ImageX = placement->PanelX;
    }
    // L moves here as well, so a caller that draws again from the same start must set it anew.
    L = maxX + (kana && !kanaFromSheets ? 2 : 0);
    return out;
}
