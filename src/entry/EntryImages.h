#pragma once
// The basic meaning and the On readings of a kanji drawn as text into an
// image, one after the other on a line: for lists that show many kanji (the
// unfolded list) and for the entry of a kanji not yet edited.

#include <QList>
#include <QRgb>
#include <QString>

class QFont;

class ImageSurface;

struct DrawnText {
    QString Text;
    int X = 0;
    int Y = 0;
    bool Italic = false;
    QRgb Color = 0xFF000000;
};

// Draws the nick of kanji `code` (KanjiArray) from x L at top T. Inline use
// (L > 1) keeps all parts on one line and moves L past them. userName
// replaces a nick ending in "@"; entryHasLinks keeps such a user's parts on
// one line. mesto may be null (layout only). Returns what was drawn.
QList<DrawnText> ShowNick(ImageSurface* mesto, int code, int& L, int T, const QString& userName = QString(),
                          bool entryHasLinks = false);
// The same for a nick in its stored form (the drill passes the one its card holds).
QList<DrawnText> ShowNickOf(const QString& storedNick, ImageSurface* mesto, int& L, int T, const QString& userName = QString(),
                            bool entryHasLinks = false);

// The entry's own image of the On readings (not inline): the kanji panel it
// is centred under, and what the drawing decided for the image and for the
// kokuji label.
struct OnImagePlacement {
    int PanelX = 0;
    int PanelWidth = 0;
    int ImageX = 0;            // out
    int ImageWidth = 0;        // out
    bool ImageHidden = false;  // out: the kokuji label stands in its place
    bool KokujiLabelShown = false;
    QString KokujiLabelText;
    int KokujiLabelHeight = 0;  // in: the label's height; out: its top
    int KokujiLabelY = 0;
};

// Draws the stored On field O from x L at top T; fromUnfoldedList 1 is the
// inline use (L receives the right end), 0 the entry's image sized and
// placed under the kanji panel through placement. The plain text of the
// readings and their punctuation is appended to plainTextLine when it is given.
QList<DrawnText> ShowOn(const QString& O, ImageSurface* mesto, int& L, int T, int fromUnfoldedList,
                        QString* plainTextLine = nullptr, OnImagePlacement* placement = nullptr);

// Kanji `kanji` (character `text`) as a 16-pixel glyph at (x, y) from glyph
// source `source`: the 16-pixel sheet, or `font` for the font.
void Drawing16x16(ImageSurface& image, int kanji, const QString& text, int x, int y, QRgb color, int source,
                  const QFont& font);
