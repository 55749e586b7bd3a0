#include "settings/widgets/FontsColoursPage.h"

#include "data/ProgramState.h"
#include "settings/DisplayEnvironment.h"
#include "settings/TranscriptionSettings.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <QVBoxLayout>

using namespace fac;

namespace {

QString T(const char* en, const char* ru, const char* it = nullptr) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it ? it : en));
}

bool kanaMode() {
    return CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
}

QString onSample() {
    if (CurrentTranscriptionSettings.B_katakana() ||
        (CurrentTranscriptionSettings.B_hiragana() && CurrentTranscriptionSettings.OnByKatakana))
        return QStringLiteral("オン");
    if (CurrentTranscriptionSettings.B_hiragana()) return QStringLiteral("おん");
    if (CurrentTranscriptionSettings.B_cyrillic()) return QStringLiteral("ОН");
    return QStringLiteral("ON");
}

// One piece of a mock-up: a text, a kanji picture, a mark or a panel, at
// its place. Pieces later in the list lie on top of earlier ones.
struct Piece {
    enum Kind { Text, Centred, Wrap, Kanji, Rhomb, Triangle, Bevel, Fill, Frame, RadTable };
    int element = 0;  // 0: no element (captions, frames)
    Kind kind = Text;
    QString text;
    QFont font;
    QRgb colour = 0xFF000000;
    QRectF r;
    double L() const { return r.left(); }
    double T() const { return r.top(); }
    double R() const { return r.left() + r.width(); }
    double B() const { return r.top() + r.height(); }
    bool sheet = false;  // a kanji picture, or kana, drawn from the glyph sheets
    bool kanaFont = false;  // kana drawn from the font, one square a kana
    double W() const { return r.width(); }
    double H() const { return r.height(); }
};

int nearest(double v) { return int(std::nearbyint(v)); }

// Between the page's last button and the overall-size row, when it is put.
constexpr int OverallRowGap = 26;
// How long the page's layout stays quiet before the row follows its height.
constexpr int OverallRowSettleMs = 50;

// Line height of a font from its size alone: s + 2 below 16, s + 1 below 22, s from 22.
double measureFontHeight(double size) { return size < 16 ? size + 2 : size < 22 ? size + 1 : size; }

bool cyrillicScript() { return CurrentTranscriptionSettings.B_cyrillic() && !kanaMode(); }

QString yomikataSample() {
    if (kanaMode()) return CurrentTranscriptionSettings.NoSquareBrackets ? QStringLiteral("よみかた") : QStringLiteral("［よみかた］");
    return cyrillicScript() ? QStringLiteral("[ёмиката]") : QStringLiteral("[yomikata]");
}

QString nanoriSample(int n) {
    if (kanaMode()) return n < 3 ? QStringLiteral("なのり、") : QStringLiteral("なのり");
    const QString first = cyrillicScript() ? QStringLiteral("нанори") : QStringLiteral("nanori");
    const QString s = (n == 1 ? first.left(1).toUpper() + first.mid(1) : first) + QStringLiteral(" %1").arg(n);
    return n < 3 ? s + u',' : s;
}

// Lays a tab's mock-up out as the real views place their parts, from the
// working fonts: every piece follows the size of the ones before it.
class MockLayout {
public:
    MockLayout(const WorkingSet& ws, const FontContexts& fromFont) : ws_(ws), font_(fromFont) {
        pieces.reserve(128);
    }

    std::vector<Piece> pieces;
    QSizeF size;
    // Draws (or, without a painter, measures) kana text from the sheets.
    const TFacMockup::KanaFromSheets* kanaSheets = nullptr;
    // Draws (or measures) kana text from the font, one square a kana.
    const TFacMockup::KanaFromSheets* kanaFont = nullptr;
    QPointF showButtonsAt;  // the "Show buttons" box in the radical table's panel
    QString kokujiText;     // the kokuji mark in the transcription chosen
    // The mock-up's width: its panels are as wide as their widest line.
    double designWidth = 0;
    // The room the mock-up has, when more than its layout needs (the tabs
    // held at a larger size): the panels reach to its edges rather than
    // leave an empty strip beside them. Nothing else moves.
    QSizeF room;

    void entry();
    void others(QSizeF showButtons);

private:
    TFontSpec specOf(int element) const {
        TFontSpec s = ws_.FontOf(element);
        return s.Family.isEmpty() ? TFontSpec{QStringLiteral("DejaVu Serif"), 13} : s;
    }
    QFont fontOf(int element, bool italic = false) const {
        QFont f = specOf(element).toQFont();
        if (italic) f.setItalic(true);
        return f;
    }
    Piece& add(Piece p) {
        pieces.push_back(std::move(p));
        return pieces.back();
    }
    // A label: its box is its text's advance and line height.
    Piece& label(int element, const QString& text, const QFont& f, QRgb colour, double x = 0, double y = 0) {
        const QFontMetricsF fm(f);
        return add({element, Piece::Text, text, f, colour, QRectF(x, y, fm.horizontalAdvance(text) + 1, fm.height())});
    }
    Piece& label(int element, const QString& text, double x = 0, double y = 0) {
        return label(element, text, fontOf(element), ws_.ColourOf(element), x, y);
    }
    // A transcription picture: as wide as its text and 2 higher. Kana of a
    // page whose kana come from the sheets are the sheets' cells.
    Piece& transcription(int element, int fontElement, const QString& text) {
        const QFont f = fontOf(fontElement);
        const QFontMetricsF fm(f);
        const bool sheet = kanaMode() && !font_[9] && kanaSheets && *kanaSheets;
        const bool fromFont = kanaMode() && font_[9] && kanaFont && *kanaFont;
        const double w = sheet      ? (*kanaSheets)(nullptr, QRectF(), text, f, 0)
                         : fromFont ? (*kanaFont)(nullptr, QRectF(), text, f, 0)
                                    : fm.horizontalAdvance(text);
        Piece& p = add({element, Piece::Text, text, f, ws_.ColourOf(element), QRectF(0, 0, w + 3, fm.height() + 2)});
        p.sheet = sheet;
        p.kanaFont = fromFont;
        return p;
    }
    static double th(const Piece& p) { return QFontMetricsF(p.font).height(); }  // height of "[" in its font
    // A kanji picture drawn from a font (its line height) or from the sheets (fixed).
    Piece& kanji(int element, int fontIndex, const QString& text, double w, double h) {
        QFont f = ws_.Records().Fonts[size_t(fontIndex)].Font.toQFont();
        f.setPixelSize(std::max(1, nearest(std::min(w, h) * 0.86)));
        Piece& p = add({element, Piece::Kanji, text, f, ws_.ColourOf(element), QRectF(0, 0, w, h)});
        p.sheet = element == 51 || !SupposedToBeFont(element, font_);
        return p;
    }
    double hintOf(int fontIndex) const {
        return std::round(measureFontHeight(ws_.Records().Fonts[size_t(fontIndex)].Font.Size));
    }
    // A reading's line at mid-height y from x on: its transcription, "~no",
    // a label in the italics' font, the translation and "(italics)" after it,
    // as the entry and the word dictionary both show a reading.
    struct ReadingLine {
        Piece transcription, translation, italic;
    };
    ReadingLine readingLine(double x, double y, int transcriptionElement, int tildaElement, int labelElement,
                            int translationElement, int italicElement, double italicGap) {
        Piece& tr = transcription(transcriptionElement, transcriptionElement, yomikataSample());
        tr.r.moveTopLeft({x, y - 1 - th(tr) / 2 + z()});
        const Piece trP = tr;
        Piece& tilda = transcription(tildaElement, tildaElement, kanaMode() ? QStringLiteral("～の") : QStringLiteral("~no"));
        tilda.r.moveTopLeft({trP.R() + 2, y - 1 - th(tilda) / 2 + z()});
        const Piece tildaP = tilda;
        // The label takes the translation's font made italic.
        Piece& pometa = label(labelElement, T("label", "помета", "etichetta"), fontOf(translationElement, true),
                              ws_.ColourOf(labelElement));
        pometa.r.moveTopLeft({tildaP.R() + 3, y - pometa.H() / 2});
        const Piece pometaP = pometa;
        Piece& trans = label(translationElement, T("translation", "перевод", "traduzione"));
        trans.r.moveTopLeft({pometaP.R() + 4, y - trans.H() / 2});
        const Piece transP = trans;
        Piece& italic = label(italicElement, T("(italics)", "(курсив)", "(corsivo)"));
        italic.r.moveTopLeft({transP.R() + italicGap, y - italic.H() / 2});
        return {trP, transP, italic};
    }
    bool ctx(int context) const { return font_[size_t(context - 1)]; }
    double z() const { return kanaMode() ? 4 : 0; }

    const WorkingSet& ws_;
    std::array<bool, 10> font_;
};

void MockLayout::entry() {
    // The entry's panel first; its size is known at the end.
    const size_t panelIndex = pieces.size();
    add({30, Piece::Fill, {}, {}, ws_.ColourOf(30), {}});

    Piece& grade = label(6, T("Grade 5", "Группа 5", "Grado 5"));
    grade.kind = Piece::Centred;  // a picture centred over the kanji
    // As wide as its text, so that centred over the kanji it stays in the panel.
    grade.r.setSize(QSizeF(grade.W() + 4, std::max(18.0, grade.H())));
    grade.r.moveTopLeft({11, 4});
    const size_t gradeI = pieces.size() - 1;

    // The kanji and its frame.
    QRectF kp(10, 26, 60, 60);
    const double h1 = ctx(1) ? hintOf(dfKanji48Font) : 48;
    kp.setSize(QSizeF(std::max(60.0, h1 + 12), std::max(60.0, h1 + 12)));
    pieces[gradeI].r.moveLeft((kp.width() - pieces[gradeI].W()) / 2 + kp.left());
    kp.moveTop(std::max(pieces[gradeI].B() + 1, 26.0));
    add({0, Piece::Frame, {}, {}, 0xFFA0A0A0, kp});  // the frame round the kanji
    Piece& image1 = kanji(1, dfKanji48Font, QStringLiteral("字"), h1, h1);
    image1.r.moveTopLeft({kp.left() + (kp.width() - h1) / 2, kp.top() + (kp.height() - h1) / 2});

    Piece& nick = label(5, T("Basic meaning", "Значение", "Significato"));
    nick.r.moveTopLeft({std::max({pieces[gradeI].R() + 10, kp.right() + 15, 87.0}), 7});
    const Piece nickP = nick;

    Piece& strokes = label(7, QStringLiteral("6"));
    strokes.r.moveTopLeft({kp.right() + 6, kp.bottom() + 2 - strokes.H()});
    const Piece strokesP = strokes;

    const Piece& onRef = label(8, onSample());
    const size_t onI = pieces.size() - 1;
    const double onW = onRef.W();
    Piece& pale = label(35, QStringLiteral(", ") + onSample());
    const double onX = std::max(1.0, (kp.width() - onW - pale.W() - 5) / 2 + kp.left() + 3);
    pieces[onI].r.moveTopLeft({onX, kp.bottom() + 3});
    pale.r.moveTopLeft({pieces[onI].R() + 1, pieces[onI].T()});
    const Piece paleP = pale, onP = pieces[onI];

    Piece& kokuji = label(9, kanaMode()                ? QStringLiteral("国字")
                             : kokujiText.isEmpty() ? QStringLiteral("<Kokuji>")
                                                    : kokujiText);
    kokuji.r.moveTopLeft({std::max(paleP.R() + 7, strokesP.L()), paleP.B() - kokuji.H() - 2});
    const Piece kokujiP = kokuji;
    Piece& mandarin = label(37, QStringLiteral("pīnyīn"));
    mandarin.r.moveTopLeft({kokujiP.R() + 7, paleP.B() - mandarin.H() - 1});

    Piece& bigRef = label(3, T("Reference to", "Ссылка на", "Riferimento a"));
    bigRef.r.moveTopLeft({std::max(kp.right() + 20, 100.0), double(nearest(kp.height() * 0.6 + kp.top() - bigRef.H() / 2))});
    // Below the basic meaning when that is long enough to reach it.
    if (bigRef.T() < nickP.B() + 1 && bigRef.R() > nickP.L()) bigRef.r.moveTop(nickP.B() + 1);
    const Piece bigRefP = bigRef;
    const double h3 = ctx(1) ? hintOf(dfKanjiBigBlueRefFont) : 24;
    Piece& image3 = kanji(3, dfKanjiBigBlueRefFont, QStringLiteral("字"), h3, h3);
    image3.r.moveTopLeft({bigRefP.R() + 6, double(nearest(bigRefP.H() / 2 + bigRefP.T() - h3 * 0.6))});
    const Piece image3P = image3;

    const double h2 = ctx(1) ? hintOf(dfKanjiSilverRefFont) : 48;
    Piece& image2 = kanji(2, dfKanjiSilverRefFont, QStringLiteral("字"), h2, h2);
    image2.r.moveTopLeft({std::max(image3P.R() + 20, 238.0),
                          ctx(1) ? double(nearest(kp.height() / 2 + kp.top() - h2 / 2)) : 31.0});
    image2.r.moveTop(std::max(image2.T(), nickP.B() + 1));
    const Piece image2P = image2;
    const double rightImage2 = image2P.R() + 1;
    Piece& silver = label(2, T("Reference", "Ссылка", "Riferimento"));
    silver.r.moveTopLeft({(image2P.W() - silver.W()) / 2 + image2P.L(), ctx(1) ? image2P.B() + 1 : 85.0});

    // The kun reading's line.
    const double u = nearest(onP.B() + 16);
    const double h4 = ctx(2) ? hintOf(dfKanjiKunFont) : 17;
    Piece& image4 = kanji(10, dfKanjiKunFont, QStringLiteral("字"), h4, h4);
    image4.r.moveTopLeft({13, double(nearest(u - h4 * 0.5))});
    const Piece image4P = image4;
    const ReadingLine kunLine = readingLine(image4P.R() + 5, u, 11, 34, 36, 12, 31, 5);
    const Piece& trP = kunLine.transcription;
    const Piece& kunP = kunLine.translation;
    const double rightItalic = kunLine.italic.R();

    // The less important reading's line.
    const double p = nearest(12 + std::max({image4P.B(), trP.B(), kunP.B()}));
    Piece& image5 = kanji(13, dfKanjiKunFont, QStringLiteral("字"), h4, h4);
    image5.r.moveTopLeft({13, double(nearest(p - h4 * 0.5))});
    const Piece image5P = image5;
    Piece& paleTr = transcription(14, 11, yomikataSample());
    paleTr.r.moveTopLeft({trP.L(), p - 1 - th(paleTr) / 2 + z()});
    const Piece paleTrP = paleTr;
    Piece& paleKun = label(15, T("translation", "перевод", "traduzione"), fontOf(12), ws_.ColourOf(15));
    paleKun.r.moveTopLeft({paleTrP.R() + 3, p - paleKun.H() / 2});
    const Piece paleKunP = paleKun;
    Piece& latin = label(22, T("Latin", " латынь", "latino"), fontOf(12), ws_.ColourOf(22));
    latin.r.moveTopLeft({paleKunP.R() + 8, p - latin.H() / 2});
    const Piece latinP = latin;
    Piece& smallRef = label(4, T("Reference to", " Ссылка на", "Riferimento a"));
    smallRef.r.moveTopLeft({latinP.R() + 11, latinP.H() / 2 + latinP.T() - smallRef.H() / 2});
    const Piece smallRefP = smallRef;
    const double h6 = ctx(2) ? hintOf(dfKanjiSmallBlueRefFont) : 17;
    Piece& image6 = kanji(4, dfKanjiSmallBlueRefFont, QStringLiteral("字"), h6, h6);
    image6.r.moveTopLeft({smallRefP.R() + 5, double(nearest(p - h6 * 0.55))});
    const double rightImage6 = image6.R();

    // "In compounds:" between two short lines.
    Piece& inComp = label(16, T("In compounds:", "В сочетаниях:", "Nelle parole composte:"));
    inComp.r.moveTopLeft({38, image5P.B() + 10});
    const Piece inCompP = inComp;
    const double bevelY = inCompP.B() - inCompP.H() / 2 - 1;
    add({0, Piece::Bevel, {}, {}, 0xFFA0A0A0, QRectF(12, bevelY, 20, 1)});
    add({0, Piece::Bevel, {}, {}, 0xFFA0A0A0, QRectF(inCompP.R() + 5, bevelY, 20, 1)});

    // The heading of a group of compounds.
    const double m = nearest(inCompP.B() + 14);
    Piece& meanings = label(17, T("1)  meanings", "1) значения", "1)  significati"));
    meanings.r.moveTopLeft({11, m - meanings.H() / 2});
    const Piece meaningsP = meanings;
    Piece& mItalic = label(32, T("(italics)", "(курсив)", "(corsivo)"));
    mItalic.r.moveTopLeft({meaningsP.R() + 6, meaningsP.T()});
    const Piece mItalicP = mItalic;
    Piece& readings = transcription(
        18, 18, kanaMode() ? QStringLiteral("（よみかた）") : T("(readings)", "(чтения)", "(letture)"));
    readings.r.moveTopLeft({mItalicP.R() + 12, m - 1 - th(readings) / 2 + z()});
    const Piece readingsP = readings;
    Piece& unyielding = label(19, T("<unyielding>", "<непродуктивно>", "<inflessibile>"));
    // On the heading's row whatever the room: the page grows to hold it.
    unyielding.r.moveTopLeft({readingsP.R() + 8, m - unyielding.H() / 2});
    const Piece unyieldingP = unyielding;
    const double rightUnyielding = unyielding.R();

    // A compound: its marks, its kanji, its reading and its translation.
    const double h7 = ctx(2) ? hintOf(dfKanjiTangoFont) : 17;
    const double w7 = h7, hh7 = ctx(2) ? h7 + 1 : 17;
    Piece& rhomb = add({28, Piece::Rhomb, {}, {}, ws_.ColourOf(28), QRectF(12, 0, 11, 17)});
    const size_t rhombI = pieces.size() - 1;
    add({29, Piece::Triangle, {}, {}, ws_.ColourOf(29), QRectF(rhomb.R() + 1, 0, 11, 17)});
    const size_t triI = pieces.size() - 1;
    Piece& image7 = kanji(27, dfKanjiTangoFont, QStringLiteral("単"), w7, hh7);
    image7.r.moveTopLeft({pieces[triI].R() + 5, meaningsP.B() + 6});
    const Piece image7P = image7;
    Piece& image8 = kanji(27, dfKanjiTangoFont, QStringLiteral("語"), w7, hh7);
    image8.r.moveTopLeft({image7P.R() + 2, image7P.T()});
    const Piece image8P = image8;
    const double d = nearest(image7P.H() / 2 + image7P.T() - 2);
    pieces[rhombI].r.moveTop(d - 6);
    pieces[triI].r.moveTop(d - 6);
    Piece& cTr = transcription(20, 20, yomikataSample());
    cTr.r.moveTopLeft({image8P.R() + 6, d - 1 - th(cTr) / 2 + z()});
    const Piece cTrP = cTr;
    Piece& wordTr = label(21, T("translation", "перевод", "traduzione"));
    wordTr.r.moveTopLeft({cTrP.R() + 3, d - wordTr.H() / 2});
    const Piece wordTrP = wordTr;
    Piece& cItalic = label(33, T("(italics)", "(курсив)", "(corsivo)"));
    cItalic.r.moveTopLeft({wordTrP.R() + 6, d - cItalic.H() / 2});
    const double rightCItalic = cItalic.R();

    // "In names:" and the readings in names.
    Piece& inNames = label(23, T("In names:", "В именах:", "Nei nomi:"));
    inNames.r.moveTopLeft({38, image7P.B() + 11});
    const Piece inNamesP = inNames;
    const double bevel2Y = inNamesP.B() - inNamesP.H() / 2 - 1;
    add({0, Piece::Bevel, {}, {}, 0xFFA0A0A0, QRectF(11, bevel2Y, 20, 1)});
    add({0, Piece::Bevel, {}, {}, 0xFFA0A0A0, QRectF(inNamesP.R() + 5, bevel2Y, 20, 1)});
    const double nameY = inNamesP.B() + 8 + z();
    Piece& name1 = transcription(24, 24, nanoriSample(1));
    name1.r.moveTopLeft({11, nameY});
    const Piece name1P = name1;
    const double nHalf = QFontMetricsF(name1P.font).boundingRect(QStringLiteral("N")).height() / 2;
    Piece& also = label(25, T("also", "также", "anche"));
    const double alsoY = nHalf + name1P.T() - also.H() / 2 - z() + (kanaMode() ? 0 : 1);
    also.r.moveTopLeft({name1P.R() + 8, alsoY});
    const Piece alsoP = also;
    Piece& name2 = transcription(24, 24, nanoriSample(2));
    name2.r.moveTopLeft({alsoP.R() + 7, nameY});
    const Piece name2P = name2;
    Piece& seldom = label(25, T("seldom", " редко", "raramente"));
    seldom.r.moveTopLeft({name2P.R() + 8, alsoY});
    const Piece seldomP = seldom;
    Piece& name3 = transcription(24, 24, nanoriSample(3));
    name3.r.moveTopLeft({seldomP.R() + 8, nameY});
    const double rightName3 = name3.R();

    // The panel is as wide as its widest line; the comment wraps in it.
    // The big reference kanji too: drawn from a big font it would run past
    // the panel's edge (where the widths alone leave it).
    const double content = std::max({rightItalic, rightImage6, rightCItalic, rightName3, rightUnyielding, rightImage2});
    const double width = std::max(373.0, content) + 6;
    designWidth = width + 12;
    const QFont cf = fontOf(26);
    const QString comment =
        T("Comments with additional information about the kanji (derivation, usage, etc.)",
          "Комментарии с дополнительной информацией о знаке (происхождение, употребление и т.д.)",
          "Commenti con ulteriori informazioni sul kanji (derivazione, utilizzo, ecc.)");
    const double cw = width - 11 - 12;
    const QRectF cr = QFontMetricsF(cf).boundingRect(QRectF(0, 0, cw, 10000), Qt::TextWordWrap, comment);
    add({26, Piece::Wrap, comment, cf, ws_.ColourOf(26), QRectF(12, 3 + name1P.B(), cw, cr.height())});
    const double height = std::max(330.0, pieces.back().B() + 4);
    pieces[panelIndex].r = QRectF(0, 0, std::max(width, room.width() - 12), std::max(height, room.height() - 12));
    // Everything stands in the panel, 6 from the mock-up's corner.
    for (Piece& pc : pieces) pc.r.translate(6, 6);
    size = QSizeF(width + 12, height + 12);
}

void MockLayout::others(QSizeF showButtons) {
    const QFont captionFont = [] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        return f;
    }();
    auto caption = [&](const QString& text, double x, double y) -> Piece& {
        return label(0, text, captionFont, 0xFF000000, x, y);
    };
    caption(T("Phonetic dictionary", "Фонетический словарь", "Dizionario fonetico"), 7, 3);
    const size_t phonPanel = pieces.size();
    add({46, Piece::Fill, {}, {}, ws_.ColourOf(46), {}});
    const size_t phonFirst = pieces.size();

    // A word line of the word dictionary.
    const double h9 = ctx(6) ? hintOf(dfKanjiPhonFont) : 24;
    Piece& image9 = kanji(41, dfKanjiPhonFont, QStringLiteral("単"), h9, ctx(6) ? h9 + 2 : 24);
    image9.r.moveTopLeft({6, 6});
    const Piece image9P = image9;
    Piece& image10 = kanji(41, dfKanjiPhonFont, QStringLiteral("語"), ctx(6) ? h9 : 25, ctx(6) ? h9 + 2 : 25);
    image10.r.moveTopLeft({image9P.R() + 4, 6});
    const Piece image10P = image10;
    const double l = nearest(image9P.H() / 2 + image9P.T());
    const ReadingLine wordLine = readingLine(image10P.R() + 7, l, 42, 49, 50, 43, 47, 7);
    const Piece& trP = wordLine.transcription;
    const Piece& transP = wordLine.translation;
    // "(italics)" stays on the word's line: the page grows to hold it.
    const Piece italicP = pieces.back();

    // Its second line: a rare reading, a Latin name and a reference.
    const double e = nearest(transP.B() + 16);
    Piece& paleTr = transcription(48, 42, yomikataSample());
    paleTr.r.moveTopLeft({trP.L(), e - th(paleTr) / 2 + z()});
    const Piece paleTrP = paleTr;
    Piece& latin = label(44, T("Latin", " латынь", "latino"), fontOf(43), ws_.ColourOf(44));
    latin.r.moveTopLeft({paleTrP.R() + 5, e - latin.H() / 2 + 1});
    const Piece latinP = latin;
    Piece& ref = label(45, T("Reference to", "Ссылка на", "Riferimento a"));
    ref.r.moveTopLeft({latinP.R() + 8, latinP.H() / 2 + latinP.T() - ref.H() / 2 +
                                           (latinP.font.pixelSize() > ref.font.pixelSize() ? 1 : 0)});
    const Piece refP = ref;
    const double h11 = ctx(7) ? hintOf(dfKanjiPhonRefFont) : 17;
    const double hh11 = ctx(7) ? h11 + 2 : 17;
    Piece& image11 = kanji(45, dfKanjiPhonRefFont, QStringLiteral("単"), h11, hh11);
    image11.r.moveTopLeft({refP.R() + 5, std::max(e - hh11 / 2 + 2, italicP.B())});
    const Piece image11P = image11;
    Piece& image12 = kanji(45, dfKanjiPhonRefFont, QStringLiteral("語"), h11, hh11);
    image12.r.moveTopLeft({image11P.R() + 2, image11P.T()});
    const Piece image12P = image12;
    double phonBottom = 0;
    for (size_t i = phonFirst; i < pieces.size(); ++i) phonBottom = std::max(phonBottom, pieces[i].B());

    // A radical's information.
    const size_t radFirst = pieces.size();
    add({0, Piece::Frame, {}, {}, 0xFFA0A0A0, QRectF(8, 8, 36, 36)});  // the radical's frame
    // The mouth radical, number 30 of the 214 as its label says; from the
    // 24-pixel sheet as the radical pages draw it.
    Piece& image13 = kanji(51, dfKanji24Font, QStringLiteral("口"), 25, 25);
    image13.r.moveTopLeft({13, 13});
    const QRectF radPanel(8, 8, 36, 36);
    Piece& strokes = label(52, T("3 strokes", "3 черты", "3 tratti"));
    strokes.r.moveTopLeft({49, std::max(2.0, 8 - strokes.H() / 2)});
    const Piece strokesP = strokes;
    Piece& bushu = label(55, T("Bushu  30", "Ключ 30", "Bushu  30"));
    bushu.r.moveTopLeft({strokesP.R() + 14, std::max(2.0, 8 - bushu.H() / 2)});
    const Piece bushuP = bushu;
    Piece& radNick = label(53, T("Name", "Имя", "Nome"));
    radNick.r.moveTopLeft({52, std::max({28 - radNick.H() / 2, bushuP.B() - 2, strokesP.B() - 2})});
    const Piece radNickP = radNick;
    Piece& jap = label(54, kanaMode() ? QStringLiteral("なまえ") : T("(namae)", "(намаэ)", "(namae)"));
    jap.r.moveTopLeft({radNickP.R() + 10, radNickP.H() / 2 + radNickP.T() - jap.H() * (kanaMode() ? 0.5 : 0.4)});
    const double c = std::max(nearest(radNickP.H() / 2 + radNickP.B()), nearest(radPanel.bottom() + 15));
    Piece& expl = label(56, T("Comments", "Комментарий", "Commenti"));
    expl.r.moveTopLeft({10, c - expl.H() / 2});
    const Piece explP = expl;
    Piece& comm = label(58, T("Extra comments", "Пояснения", "Commenti extra"));
    comm.r.moveTop(explP.H() / 2 + explP.T() - comm.H() / 2 + (explP.font.pixelSize() > comm.font.pixelSize() ? 1 : 0));
    const size_t commI = pieces.size() - 1;
    // The mark is always shown, the extra comment 2 right of it: this
    // platform always draws with composition, so the form without the mark
    // (the comment 20 right of the explanation, the mark hidden) never
    // arises here.
    Piece& mark = label(57, QStringLiteral(" ! "));
    mark.r.moveTopLeft({explP.R() + 14, pieces[commI].H() / 2 + pieces[commI].T() - mark.H() / 2 - 2});
    pieces[commI].r.moveLeft(mark.R() + 2);
    const Piece commP = pieces[commI];
    Piece& example = label(59, T("Example:", "Пример:", "Esempio:"));
    example.r.moveTop(explP.H() / 2 + explP.T() - example.H() / 2);
    const size_t exampleI = pieces.size() - 1;
    const double h14 = ctx(8) ? hintOf(dfKanjiRadInfoExampleFont) : 24;
    const double hh14 = ctx(8) ? h14 + 1 : 24;
    Piece& image14 = kanji(59, dfKanjiRadInfoExampleFont, QStringLiteral("器"), h14, hh14);
    Piece& ex = pieces[exampleI];
    image14.r.moveTopLeft({298 - h14, ex.H() / 2 + ex.T() - hh14 / 2});
    ex.r.moveLeft(image14.L() - ex.W() - 5);
    if (commP.R() + 20 > ex.L()) {
        ex.r.moveLeft(commP.R() + 20);
        image14.r.moveLeft(ex.R() + 5);
    }
    const Piece image14P = image14;
    double radBottom = 0;
    for (size_t i = radFirst; i < pieces.size(); ++i) radBottom = std::max(radBottom, pieces[i].B());

    // Both panels take the width of the wider content.
    const double others = std::max(double(nearest(image12P.R() + 8)), double(nearest(image14P.R() + 8)));
    const double content = std::max(others, double(nearest(italicP.R() + 8)));
    const double width = std::max(373.0, content);
    const double phonHeight = std::max(90.0, phonBottom + 8);
    const double panelWidth = std::max(width, room.width() - 12);
    pieces[phonPanel].r = QRectF(0, 0, panelWidth, phonHeight);
    for (size_t i = phonPanel; i < radFirst; ++i) pieces[i].r.translate(6, 20);

    const double labelY = 20 + phonHeight + 5;
    caption(T("Info about a radical", "Справка о радикале", "Informazioni su un radicale"), 7, labelY);
    const double radTop = labelY + 17;
    const double radHeight = std::max(90.0, std::max(image14P.B(), radBottom) + 4);
    // The radical panel goes under its content.
    pieces.insert(pieces.begin() + std::ptrdiff_t(radFirst), Piece{60, Piece::Fill, {}, {}, ws_.ColourOf(60),
                                                                    QRectF(0, 0, panelWidth, radHeight)});
    for (size_t i = radFirst; i < pieces.size() - 1; ++i) pieces[i].r.translate(6, radTop);

    // Kanji in lists, and a piece of the radical table.
    const double listsTop = radTop + radHeight;
    const double panel8X = 162;
    caption(T("Kanji in lists", "Кандзи в списках", "Kanji nelle liste"), 7, listsTop + 7);
    caption(T("Table of radicals", "Таблица радикалов", "Tavola di radicali"), panel8X + 1, listsTop + 7);
    const double boxTop = listsTop + 24;
    add({0, Piece::Fill, {}, {}, 0xFFF8F8F8, QRectF(6, boxTop, 134, 89)});
    const bool anyListFont = ctx(3) || ctx(4) || ctx(5) || ctx(9);
    const double hk = anyListFont ? hintOf(dfKanji24Font) : 24;
    const double kanX = (134 - 2 * hk - 10) / 2;
    Piece& kan = kanji(66, dfKanji24Font, QStringLiteral("漢"), hk, hk);
    kan.r.moveTopLeft({6 + kanX, boxTop + (89 - hk) / 2});
    const Piece kanP = kan;
    Piece& ji = kanji(66, dfKanji24Font, QStringLiteral("字"), hk, hk);
    ji.r.moveTopLeft({kanP.R() + 10, kanP.T()});
    const double tableW = std::max(134.0, showButtons.width() + 20);
    add({0, Piece::Fill, {}, {}, 0xFFF0F0F0, QRectF(panel8X, boxTop, tableW, 89)});
    add({61, Piece::RadTable, {}, {}, ws_.ColourOf(61), QRectF(panel8X + 4, boxTop + 4, 120, 60)});
    size = QSizeF(std::max(width + 12, panel8X + tableW + 6), boxTop + 89 + 6);
    designWidth = std::max(width + 12, panel8X + tableW + 6);
    showButtonsAt = QPointF(panel8X + 12, boxTop + 68);
}

// A button as wide as its text or, once given the buttons of the row above
// it from the same left edge, as wide as those together: it ends where the
// last of them ends ("All defaults" under "Font", "Color", "Default").
class ReachingButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::vector<QPushButton*> above;
    int gap = 0;  // the room between the buttons above
    QSize sizeHint() const override { return reaching(QPushButton::sizeHint(), &QWidget::sizeHint); }
    QSize minimumSizeHint() const override {
        return reaching(QPushButton::minimumSizeHint(), &QWidget::minimumSizeHint);
    }

private:
    // From the buttons' hints as they stand, so that a new font of the page
    // is followed at once.
    QSize reaching(QSize own, QSize (QWidget::*hint)() const) const {
        if (above.empty()) return own;
        int reach = gap * int(above.size() - 1);
        for (QPushButton* b : above)
            reach += (b->*hint)().expandedTo(b->minimumSize()).boundedTo(b->maximumSize()).width();
        own.setWidth(std::max(own.width(), reach));
        return own;
    }
};

// Tabs as large as the tab shown: the toolkit's own hint is that of the
// largest page, so after larger fonts on one tab the other would stand at
// the left of a page with an empty strip beside it.
class ShownTabWidget : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    QSize sizeHint() const override {
        QStyleOptionTabWidgetFrame opt;
        initStyleOption(&opt);
        opt.state = QStyle::State_None;
        const QWidget* shown = currentWidget();
        const QSize page = shown ? shown->sizeHint() : QSize(0, 0);
        QSize bar(0, 0);
        if (tabBar()->isVisible() || !tabBarAutoHide())
            bar = tabBar()->sizeHint().boundedTo(usesScrollButtons() ? QSize(200, 200) : QSize(4000, 4000));
        const bool across = tabPosition() == North || tabPosition() == South;
        const QSize sz = across ? QSize(std::max(page.width(), bar.width()), page.height() + bar.height())
                                : QSize(page.width() + bar.width(), std::max(page.height(), bar.height()));
        return style()->sizeFromContents(QStyle::CT_TabWidget, &opt, sz, this);
    }
};

}  // namespace

// ---------------------------------------------------------------------------

TFacMockup::TFacMockup(Tab tab, const WorkingSet* ws, QWidget* parent) : QWidget(parent), tab_(tab), ws_(ws) {
    setObjectName(tab == EntryTab ? QStringLiteral("EntryMockup") : QStringLiteral("OthersMockup"));
}

QSize TFacMockup::sizeHint() const {
    if (design_.isEmpty()) measure();
    return design_;
}

QSize TFacMockup::minimumSizeHint() const { return sizeHint(); }

void TFacMockup::measure() const {
    // Before the first paint: laid out for the width it has now. Where the
    // elements stand is the next paint's to say.
    auto* self = const_cast<TFacMockup*>(this);
    const auto hits = hits_;
    const auto texts = texts_;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    self->paintOn(p);
    hits_ = hits;
    texts_ = texts;
}

void TFacMockup::SetSelected(int number, bool frameOn) {
    selected_ = number;
    frameOn_ = frameOn;
    update();
}

void TFacMockup::SetOff(int number) {
    if (number == off_) return;
    off_ = number;
    update();
}

QImage TFacMockup::Render() {
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    // A still picture: every element drawn, whatever phase the blinking is in.
    const int off = std::exchange(off_, 0);
    paintOn(p);
    off_ = off;
    return img;
}

int TFacMockup::ElementAt(QPoint point) const {
    if (hits_.empty()) const_cast<TFacMockup*>(this)->Render();
    const QPoint pt = point;
    // Later (smaller, on top) rectangles win over the panels under them.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->second.contains(pt)) return it->first;
    return 0;
}

QRect TFacMockup::ElementRect(int number) const {
    if (hits_.empty()) const_cast<TFacMockup*>(this)->Render();
    QRect r;
    for (const auto& [n, rect] : hits_)
        if (number < 0 ? n == number : std::abs(n) == number) r = r.united(rect);
    return r;
}

QStringList TFacMockup::ElementTexts(int number) const {
    if (hits_.empty()) const_cast<TFacMockup*>(this)->Render();
    QStringList texts;
    for (const auto& [n, text] : texts_)
        if (number < 0 ? n == number : std::abs(n) == number) texts << text;
    return texts;
}

void TFacMockup::paintEvent(QPaintEvent*) {
    // At the size the fonts give, also while the tabs are held smaller than
    // the layout: the tab cuts the preview off rather than draw it smaller,
    // so that each step shows the sizes "Apply" gives.
    QPainter p(this);
    paintOn(p);
}

void TFacMockup::mousePressEvent(QMouseEvent* e) {
    // The piece of the radical table answers the release of a button instead.
    if (fragment_.contains(e->position().toPoint())) return;
    const int n = ElementAt(e->position().toPoint());
    if (n && Clicked) Clicked(n);
}

void TFacMockup::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (!fragment_.contains(p)) return;
    // Only the left button, as the table itself (any button on a tablet).
    if (e->button() != Qt::LeftButton && !IsTabletPC()) return;
    const int x = p.x() - fragment_.left(), y = p.y() - fragment_.top();
    const bool shaded = x >= ShadedLayerX && x < ShadedLayerX + ShadedLayerWidth && y < RadicalLayersHeight;
    const int n = FragmentElementAt(shaded ? x - ShadedLayerX : x, y, shaded, ws_->RadicalButtons());
    if (Clicked) Clicked(n);
}

void TFacMockup::paintOn(QPainter& p) {
    hits_.clear();
    texts_.clear();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    MockLayout l(*ws_, FromFont);
    l.kokujiText = KokujiText;
    l.kanaSheets = &DrawKanaFromSheets;
    l.kanaFont = &DrawKanaFromFont;
    if (FillsItsRoom) l.room = QSizeF(size());
    if (tab_ == EntryTab) l.entry();
    else l.others(ShowButtonsBox ? QSizeF(ShowButtonsBox->sizeHint()) : QSizeF());
    for (const Piece& pc : l.pieces) {
        // Whole pixels, as pictures are placed; the size is the piece's own.
        const QRect box(QPoint(nearest(pc.r.left()), nearest(pc.r.top())),
                        QSize(nearest(pc.r.width()), nearest(pc.r.height())));
        // A kanji picture answers a click with its element's negative number
        // (the kun kanji of less important readings and the radical's
        // picture are parts of no such pair).
        const bool picture = pc.kind == Piece::Kanji && pc.element != 13 && pc.element != 51;
        if (pc.element) hits_.push_back({picture ? -pc.element : pc.element, box});
        if (pc.element && !pc.text.isEmpty()) texts_.push_back({picture ? -pc.element : pc.element, pc.text});
        const bool off = pc.element && pc.element == off_;
        switch (pc.kind) {
        case Piece::Fill:
            // A background blinks by turning white; anything else by vanishing.
            p.fillRect(pc.r, QColor::fromRgba(off ? 0xFFFFFFFF : pc.colour));
            break;
        case Piece::Bevel:
            p.fillRect(pc.r, QColor::fromRgba(pc.colour));
            break;
        case Piece::Frame:
            p.setPen(QColor::fromRgba(pc.colour));
            p.setBrush(Qt::NoBrush);
            p.drawRect(pc.r.adjusted(0.5, 0.5, -0.5, -0.5));
            break;
        case Piece::Text:
        case Piece::Centred:
        case Piece::Wrap:
        case Piece::Kanji:
            if (off) break;
            p.setFont(pc.font);
            p.setPen(QColor::fromRgba(pc.colour));
            if (pc.kind == Piece::Kanji && pc.sheet && DrawFromSheets &&
                DrawFromSheets(p, box, pc.text, pc.colour))
                break;
            if (pc.kind == Piece::Text && pc.sheet && DrawKanaFromSheets) {
                DrawKanaFromSheets(&p, pc.r, pc.text, pc.font, pc.colour);
                break;
            }
            if (pc.kind == Piece::Text && pc.kanaFont && DrawKanaFromFont) {
                DrawKanaFromFont(&p, pc.r, pc.text, pc.font, pc.colour);
                break;
            }
            if (pc.kind == Piece::Wrap) p.drawText(pc.r, Qt::TextWordWrap, pc.text);
            else if (pc.kind == Piece::Kanji || pc.kind == Piece::Centred) p.drawText(pc.r, Qt::AlignCenter, pc.text);
            else p.drawText(QPointF(pc.r.left(), pc.r.top() + QFontMetricsF(pc.font).ascent()), pc.text);
            break;
        case Piece::Rhomb:
        case Piece::Triangle: {
            if (off) break;
            const QPointF c(pc.r.center().x(), pc.r.top() + 6);
            QPolygonF shape;
            if (pc.kind == Piece::Rhomb) shape << c + QPointF(0, -5) << c + QPointF(5, 0) << c + QPointF(0, 5) << c + QPointF(-5, 0);
            else shape << c + QPointF(0, -5) << c + QPointF(5, 4) << c + QPointF(-5, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(pc.colour));
            p.drawPolygon(shape);
            p.setBrush(Qt::NoBrush);
            break;
        }
        case Piece::RadTable: paintRadicalTable(p, pc.r.toRect()); break;
        }
    }
    if (ShowButtonsBox) {
        ShowButtonsBox->setVisible(tab_ == OthersTab);
        ShowButtonsBox->move(p.transform().map(l.showButtonsAt).toPoint());
        if (ShowButtonsBox->size() != ShowButtonsBox->sizeHint()) ShowButtonsBox->resize(ShowButtonsBox->sizeHint());
    }
    // The selected element blinks with a frame round each of its parts.
    if (selected_ && frameOn_) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xE0, 0x20, 0x20), 2, Qt::DashLine));
        for (const auto& [n, r] : hits_)
            if (std::abs(n) == selected_) p.drawRect(r.adjusted(-1, -1, 1, 1));
    }
    // A change of fonts may change the size: the next layout says so.
    const QSize design(nearest(l.designWidth), nearest(l.size.height()));
    if (design != design_) {
        design_ = design;
        updateGeometry();
    }
}

// A piece of the radical table: three rows of cells 30 wide and 20 high,
// each a 20-wide button with its radical and a gap; the fourth column's
// radicals shaded as the highlighting shades the others.
void TFacMockup::paintRadicalTable(QPainter& p, const QRect& area) {
    fragment_ = area;
    const bool buttons = ws_->RadicalButtons();
    QRgb bg = ws_->ColourOf(61);
    if (off_ == 61) bg = 0xFFFFFFFF;
    p.fillRect(area, QColor::fromRgba(bg));
    hits_.push_back({61, area});
    // Each radical in its box of the cell (the boxes a release selects it by).
    struct Radical {
        const char16_t* glyph;
        int x0, x1, y0, y1;
    };
    static constexpr Radical radicals[4][3] = {
        {{u"丨", 8, 9, 3, 14}, {u"丶", 7, 11, 6, 10}, {u"一", 3, 15, 8, 9}},
        {{u"力", 5, 12, 2, 16}, {u"刀", 5, 11, 3, 16}, {u"又", 4, 15, 2, 16}},
        {{u"九", 5, 13, 2, 16}, {u"卜", 5, 11, 1, 16}, {u"几", 5, 12, 2, 16}},
        {{u"口", 3, 16, 2, 16}, {u"子", 3, 13, 2, 16}, {u"女", 2, 15, 3, 15}},
    };
    QFont f = ws_->Records().Fonts[dfKanji24Font].Font.toQFont();
    f.setPixelSize(15);
    p.setFont(f);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row) {
            const QRect cell(area.left() + col * 30, area.top() + row * 20, 20, 20);
            if (buttons) {
                if (off_ != 62) p.fillRect(cell.adjusted(1, 1, -1, -1), QColor::fromRgba(ws_->ColourOf(62)));
                p.setPen(QColor(0x90, 0x90, 0x90));
                p.drawRect(cell.adjusted(1, 1, -2, -2));
                hits_.push_back({62, cell});
            }
            const Radical& r = radicals[col][row];
            const int element = col == 3 ? 68 : 63;
            const QRect box(cell.left() + r.x0, cell.top() + r.y0, r.x1 - r.x0 + 1, r.y1 - r.y0 + 1);
            // Drawn round the middle of its box, a little larger than the box.
            const QRect text(box.center().x() - 9, box.center().y() - 9, 19, 19);
            p.setPen(QColor::fromRgba(ws_->ColourOf(element)));
            if (off_ != element) p.drawText(text, Qt::AlignCenter, QString::fromUtf16(r.glyph));
            hits_.push_back({element, box});
        }
}

// ---------------------------------------------------------------------------

TFACForm::TFACForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FC"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page itself, then the overall-size row: the room between them is
    // the row's own (down to none), so the page keeps its spacing apart.
    int spacing = outer->spacing();
    if (spacing < 0) spacing = style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
    fontsPage_ = new QVBoxLayout;
    fontsPage_->setSpacing(std::max(0, spacing));
    outer->setSpacing(0);
    outer->addLayout(fontsPage_);
    QVBoxLayout* const layout = fontsPage_;
    PageControl = new ShownTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    entryMock_ = new TFacMockup(EntryTab, &ws_);
    othersMock_ = new TFacMockup(OthersTab, &ws_);
    auto* othersPage = new QWidget;
    auto* ol = new QVBoxLayout(othersPage);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->addWidget(othersMock_);
    // The box stands in the radical table's panel of the mock-up.
    ShowButtons = new QCheckBox(othersMock_);
    ShowButtons->setObjectName(QStringLiteral("ShowButtons"));
    othersMock_->ShowButtonsBox = ShowButtons;
    ol->addStretch();
    PageControl->addTab(entryMock_, QString());
    PageControl->addTab(othersPage, QString());
    // The tabs are as wide as the tab shown and stand centred: the rows
    // below are kept within their width (fitOverallLabel), and should one
    // still be wider the tab's preview does not stand at the left of a
    // wider panel with an empty strip beside it.
    layout->addWidget(PageControl, 0, Qt::AlignHCenter);

    CommonLabel = new QLabel(this);
    CommonLabel->setObjectName(QStringLiteral("CommonLabel"));
    CommonLabel->setAlignment(Qt::AlignCenter);
    CommonLabel->setWordWrap(true);
    // The label blinks with the selected element and changes its text: it
    // keeps its room while hidden and one height for all its texts, so the
    // buttons below never move.
    CommonLabel->setFixedHeight(40);
    QSizePolicy keep = CommonLabel->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    CommonLabel->setSizePolicy(keep);
    CommonLabel->setStyleSheet(QStringLiteral("background: #F8F8F8; color: #800000; font-weight: bold"));
    layout->addWidget(CommonLabel);

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    SetTheFontButton = button("SetTheFontButton");
    SetTheColorButton = button("SetTheColorButton");
    DefaultButton = button("DefaultButton");
    AllDefaultButton = new ReachingButton(this);
    AllDefaultButton->setObjectName(QStringLiteral("EntryAllDefaultButton"));
    CancelButton = button("EntryCancelButton");
    OKButton = button("EntryOKButton");
    BmpOrFontButton = button("BmpOrFontButton");
    // The editing buttons in one row, "All defaults" under them from the
    // same left edge, so that it can reach as far as "Default".
    // "Cancel" and "Apply" stand at the right of the row of "All defaults",
    // or in a row of their own under it where they would widen the page
    // past the tabs (fitButtonRows). The rows keep the page's spacing.
    auto* editRow = new QHBoxLayout;
    editRow->setSpacing(fontsPage_->spacing());
    editRow->addWidget(SetTheFontButton);
    editRow->addWidget(SetTheColorButton);
    editRow->addWidget(DefaultButton);
    editRow->addStretch();
    layout->addLayout(editRow);
    endRow_ = new QHBoxLayout;
    endRow_->setSpacing(fontsPage_->spacing());
    endRow_->addWidget(AllDefaultButton);
    endRow_->addStretch();
    endRow_->addWidget(CancelButton);
    endRow_->addWidget(OKButton);
    layout->addLayout(endRow_);
    applyRow_ = new QHBoxLayout;
    applyRow_->setSpacing(fontsPage_->spacing());
    layout->addLayout(applyRow_);
    layout->addWidget(BmpOrFontButton);

    overallRow_ = new QHBoxLayout;
    OverallLabel = new QLabel(this);
    OverallLabel->setObjectName(QStringLiteral("OverallLabel"));
    OverallLabel->setWordWrap(true);  // the Italian caption is longer than the page is wide
    IncButton = button("IncOverallButton");
    DecButton = button("DecOverallButton");
    UndoButton = button("UndoButton");
    IncButton->setText(QStringLiteral("+1"));
    DecButton->setText(QStringLiteral("-1"));
    overallGap_ = new QSpacerItem(0, OverallRowGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    outer->addItem(overallGap_);
    outer->addLayout(overallRow_);
    overallSettle_ = new QTimer(this);
    overallSettle_->setSingleShot(true);
    overallSettle_->setInterval(OverallRowSettleMs);
    connect(overallSettle_, &QTimer::timeout, this, [this] { AdjustOverallTextSizeLayout(); });

    blink_ = new QTimer(this);
    blink_->setInterval(SelectionBlinkMs);
    connect(blink_, &QTimer::timeout, this, [this] { BlinkTick(); });

    entryMock_->Clicked = [this](int n) { SelectElement(n); };
    othersMock_->Clicked = [this](int n) { SelectElement(n); };
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) { pageControlChange(); });
    connect(SetTheFontButton, &QPushButton::clicked, this, [this] {
        // The program's font picker; the widget layer above gives it.
        if (!PickFont || selected_ == 0) return;
        const fac::FontPickRange range =
            fac::PickRangeOf(sel_, entryMock_->FromFont, CurrentTranscriptionSettings.B_cyrillic(), ScreenScale);
        PickFont(ws_.FontOf(selected_, pictureFont()), range, [this](const TFontSpec& f) { ChooseFont(f); });
    });
    connect(SetTheColorButton, &QPushButton::clicked, this, [this] {
        if (PickColour) PickColour(ws_.ColourOf(selected_), [this](QRgb c) { ChooseColour(c); });
    });
    connect(DefaultButton, &QPushButton::clicked, this, [this] { DefaultClick(); });
    connect(AllDefaultButton, &QPushButton::clicked, this, [this] { AllDefaultsClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(BmpOrFontButton, &QPushButton::clicked, this, [this] {
        if (OpenBitmapOrFont) OpenBitmapOrFont();
    });
    connect(ShowButtons, &QCheckBox::toggled, this, [this](bool on) {
        if (on == ws_.RadicalButtons()) return;
        holdOverallRow();
        ws_.SetRadicalButtons(on);
        // A part of the table blinking may be gone from the new design: the
        // tour of the tab starts again.
        const int blinking = blinker_.Element();
        if (blinking == 61 || blinking == 62 || blinking == 63 || blinking == 68) SelectElement(0);
        refresh();
    });
    // Where the pointer is: on the overall-size row or elsewhere on the page.
    setMouseTracking(true);
    for (QWidget* w : std::initializer_list<QWidget*>{PageControl, CommonLabel, SetTheFontButton, SetTheColorButton,
                                                      DefaultButton, AllDefaultButton, CancelButton, OKButton,
                                                      BmpOrFontButton, OverallLabel, IncButton, DecButton, UndoButton})
        w->installEventFilter(this);
    connect(IncButton, &QPushButton::clicked, this, [this] { FCIncOrDec(1); });
    connect(DecButton, &QPushButton::clicked, this, [this] { FCIncOrDec(-1); });
    connect(UndoButton, &QPushButton::clicked, this, [this] { FCIncOrDec(0); });
    ws_.Load(DisplayFontsAndColors, true);
    SwitchLanguage();
    refresh();
}

Tab TFACForm::CurrentTab() const { return PageControl->currentIndex() == 1 ? OthersTab : EntryTab; }

void TFACForm::SetCurrentTab(Tab tab) { PageControl->setCurrentIndex(tab == OthersTab ? 1 : 0); }

void TFACForm::JustBeforeFormShow() {
    // Which kanji pictures are drawn from a font (digit not 5) or from the sheets.
    const QString digits = BmpOrFontDigits ? BmpOrFontDigits() : QString();
    FontContexts fromFont{};
    for (int i = 0; i < 10; ++i) fromFont[size_t(i)] = i >= digits.size() || digits[i] != u'5';
    entryMock_->FromFont = othersMock_->FromFont = fromFont;
    ws_.Load(DisplayFontsAndColors, RadicalButtonsInForce ? RadicalButtonsInForce() : true);
    ws_.SetKana(kanaMode());
    wordCardFollowsSettings();
    SwitchLanguage();
    pageControlChange();  // the page opens idle: the tour runs
    releaseTabs();
    PutOverallTextSizeLayout();
}

namespace {

// The kokuji mark: 国字 in kana, else the reading in the transcription chosen.
QString kokujiMark(const std::function<QString(const QString&)>& transcribe) {
    if (kanaMode()) return QStringLiteral("国字");
    QString k = transcribe ? transcribe(QStringLiteral("kokuji")) : QStringLiteral("kokuji");
    if (!k.isEmpty()) k[0] = k[0].toUpper();
    return u'<' + k + u'>';
}

}  // namespace

void TFACForm::pageControlChange() {
    holdOverallRow();
    // The tabs were held at their size for the steps of the tab left; the
    // tab shown takes its own size, even with the pointer still on the page.
    releaseTabs();
    // The tabs take the size of the tab shown, not of the larger of the two:
    // a hidden tab counts for nothing.
    for (int i = 0; i < PageControl->count(); ++i) {
        const auto policy = i == PageControl->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        PageControl->widget(i)->setSizePolicy(policy, policy);
    }
    // The steps start afresh on each tab; what either tab did not apply
    // stays, unless the transcription changed since the tab was prepared.
    ws_.ResetIncrement();
    const int type = CurrentTranscriptionSettings.TranscriptionType();
    int& prepared = CurrentTab() == EntryTab ? TranscrType : PhonTranscrType;
    if (prepared != 0 && prepared != type) {
        ws_.SetKana(kanaMode());
        ws_.LoadTab(CurrentTab(), DisplayFontsAndColors, RadicalButtonsInForce ? RadicalButtonsInForce() : true);
        if (CurrentTab() == OthersTab) wordCardFollowsSettings();
    }
    prepared = type;
    entryMock_->KokujiText = othersMock_->KokujiText = kokujiMark(Transcribe);
    SelectElement(0);
}

void TFACForm::arrangeOverallRow(bool italian) {
    while (overallRow_->count() > 0) delete overallRow_->takeAt(0);
    QFont f = OverallLabel->font();
    f.setBold(!italian);  // the long Italian caption in the regular style
    OverallLabel->setFont(f);
    QPushButton* const buttons[] = {italian ? DecButton : IncButton, italian ? IncButton : DecButton, UndoButton};
    // In Italian the row is as wide as the label and the buttons + 13 and
    // stands centred, the label on one line where the tabs are wide enough
    // (fitOverallLabel).
    overallItalian_ = italian;
    OverallLabel->setWordWrap(!italian);
    OverallLabel->setMinimumWidth(0);
    OverallLabel->setMaximumWidth(QWIDGETSIZE_MAX);
    if (italian) overallRow_->addStretch(1);
    overallRow_->addWidget(OverallLabel, italian ? 0 : 1);
    for (QPushButton* b : buttons) {
        overallRow_->addWidget(b);
        b->setSizePolicy(italian ? QSizePolicy::Fixed : QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    if (italian) overallRow_->addStretch(1);
    if (italian) {
        // "Annulla" 50 wide at the right end, the steps 4 apart, the label from x 1.
        UndoButton->setFixedWidth(50);
        overallRow_->setSpacing(4);
        overallRow_->setContentsMargins(1, 0, 0, 0);
    } else {
        UndoButton->setMinimumWidth(0);
        UndoButton->setMaximumWidth(QWIDGETSIZE_MAX);
        overallRow_->setSpacing(-1);
        overallRow_->setContentsMargins(0, 0, 0, 0);
    }
    fitOverallLabel();
}

// The Italian caption on one line would make the row, and with it the page,
// the hint and the button rows, wider than the tabs: where it does not fit
// beside the buttons within the tabs' width it wraps at that width, as the
// caption does in the other languages.
void TFACForm::fitOverallLabel() {
    fitButtonRows();
    if (!overallItalian_) return;
    const QMargins lm = OverallLabel->contentsMargins();
    const int oneLine = OverallLabel->fontMetrics().horizontalAdvance(OverallLabel->text()) + lm.left() + lm.right() +
                        2 * OverallLabel->margin();
    const QMargins rm = overallRow_->contentsMargins();
    int beside = rm.left() + rm.right();
    for (QPushButton* b : {IncButton, DecButton, UndoButton})
        beside += b->sizeHint().expandedTo(b->minimumSize()).boundedTo(b->maximumSize()).width() +
                  std::max(0, overallRow_->spacing());
    const int tabs = tabsHeld_ ? PageControl->width() : PageControl->sizeHint().width();
    const int room = std::max(40, tabs - beside);
    const bool wrap = oneLine > room;
    const int width = wrap ? room : oneLine;
    if (OverallLabel->wordWrap() == wrap && OverallLabel->minimumWidth() == width &&
        OverallLabel->maximumWidth() == width)
        return;
    OverallLabel->setWordWrap(wrap);
    OverallLabel->setFixedWidth(width);
}

// "All defaults" ends where "Default" ends once it reaches it (Italian);
// "Cancel" and "Apply" beside it would then make the row wider than the
// tabs in a narrow page: they go to a row of their own under it rather than
// widen the page and leave an empty strip beside the preview. Nothing moves
// while the tabs are held for the size steps.
void TFACForm::fitButtonRows() {
    if (tabsHeld_) return;
    const auto hint = [](QPushButton* b) {
        return b->sizeHint().expandedTo(b->minimumSize()).boundedTo(b->maximumSize()).width();
    };
    const int gap = std::max(0, endRow_->spacing());
    const bool apart =
        hint(AllDefaultButton) + gap + hint(CancelButton) + gap + hint(OKButton) > PageControl->sizeHint().width();
    if (apart == cancelApplyApart_) return;
    cancelApplyApart_ = apart;
    QHBoxLayout* const from = apart ? endRow_ : applyRow_;
    QHBoxLayout* const to = apart ? applyRow_ : endRow_;
    for (QPushButton* b : {CancelButton, OKButton}) from->removeWidget(b);
    // A row of their own keeps them at the right, as beside "All defaults".
    while (QLayoutItem* item = applyRow_->takeAt(0)) delete item;
    if (apart) applyRow_->addStretch();
    for (QPushButton* b : {CancelButton, OKButton}) to->addWidget(b);
}

void TFACForm::SwitchLanguage() {
    PageControl->setTabText(0, T("Kanji dictionary entries", "Статьи словаря иероглифов", "Voci kanji del dizionario"));
    PageControl->setTabText(1, T("Others", "Прочее", "Altri"));
    SetTheFontButton->setText(T("Font", "Шрифт", "Font"));
    SetTheColorButton->setText(T("Color", "Цвет", "Colore"));
    DefaultButton->setText(T("Default", "Стандарт", "Predefinito"));
    AllDefaultButton->setText(T("All defaults", "Стандарты", "Tutti i valori predefiniti"));
    CancelButton->setText(T("Cancel", "Отмена", "Cancella"));
    OKButton->setText(T("Apply", "Применить", "Apply"));
    BmpOrFontButton->setText(
        T("Choose bitmap or true type font", "Выбор растрового либо векторного шрифта", "Scegli bitmap oppure type font"));
    ShowButtons->setText(T("Show buttons", "С кнопками", "Mostra i bottoni"));
    // It stands outside any layout: it takes the width of its new text itself.
    ShowButtons->adjustSize();
    OverallLabel->setText(T("Change overall font size:", "Размер всех шрифтов:", "Cambia ovunque la dimensione del font:"));
    UndoButton->setText(T("Undo", "Назад", "Annulla"));
    if (InterfaceLanguage == LangItalian) {
        // Its long Italian text gets the room up to the end of "Default",
        // and keeps it wide when the language changes again.
        auto* reaching = static_cast<ReachingButton*>(AllDefaultButton);
        reaching->above = {SetTheFontButton, SetTheColorButton, DefaultButton};
        reaching->gap = fontsPage_->spacing();
        reaching->updateGeometry();
    }
    arrangeOverallRow(InterfaceLanguage == LangItalian);
    fitHintLabel();
    refresh();
}

bool TFACForm::pictureFont() const { return sel_.kanjiImage && sel_.KanjiOrKana(entryMock_->FromFont); }

void TFACForm::SelectElement(int number) {
    const Element* e = FindElement(number);
    selected_ = e ? e->number : 0;
    sel_ = e ? SelectionOf(number, ws_.Kana(), entryMock_->FromFont) : Selection{};
    Mockup(EntryTab)->SetSelected(0, false);
    Mockup(OthersTab)->SetSelected(0, false);
    Mockup(CurrentTab())->SetSelected(selected_, true);
    blink_->stop();
    // Selected, the element blinks; with nothing selected the tour shows every element in turn.
    if (selected_) {
        blinker_.Select(selected_);
        blink_->setInterval(SelectionBlinkMs);
    } else {
        blinker_.StartTour(CurrentTab() == EntryTab ? 0 : 41);
        blink_->setInterval(TourStepMs);
    }
    showBlink();
    blink_->start();
    refresh();
}

void TFACForm::restartBlink() {
    // The element shows its new look for a whole on phase from the next tick.
    blink_->stop();
    blinker_.Restart();
    blink_->start();
}

void TFACForm::BlinkTick() {
    // The page's controls only blink while the page is on view.
    if (!isVisible()) return;
    blinker_.Tick();
    showBlink();
}

void TFACForm::showBlink() {
    const int off = blinker_.On() ? 0 : blinker_.Element();
    Mockup(CurrentTab())->SetOff(off);
    Mockup(CurrentTab() == EntryTab ? OthersTab : EntryTab)->SetOff(0);
    // The hint of the selected element blinks with it.
    if (blinker_.Selecting()) CommonLabel->setVisible(blinker_.On());
    else CommonLabel->setVisible(true);
}

namespace {

QString instruction() {
    return T("To change the color or font, click on the corresponding element (kanji, text, background, etc.)",
             "Для замены цвета или шрифта щёлкните по соответствующему элементу (иероглифу, тексту, фону)",
             "Per cambiare il colore oppure il font, clicca sull'elemento corrispondente (kanji, testo, sfondo, ecc.)");
}

}  // namespace

void TFACForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    fitHintLabel();
}

bool TFACForm::event(QEvent* e) {
    // The tabs may have taken another width: the size row's caption follows
    // before the page is laid out.
    if (e->type() == QEvent::LayoutRequest) fitOverallLabel();
    const bool done = QFrame::event(e);
    // The page may take another height. It takes it in several passes (a
    // mock-up measures itself when painted at the width it has, and may get
    // another width after that): the row follows the height the page
    // settles on, not one it only passes through.
    if (e->type() == QEvent::LayoutRequest) overallSettle_->start();
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) setPointerOnPage(true);
    else if (e->type() == QEvent::Leave || e->type() == QEvent::Hide) setPointerOnPage(false);
    return done;
}

bool TFACForm::eventFilter(QObject* watched, QEvent* e) {
    // The page's own Enter may come before the window knew the pointer.
    if (e->type() == QEvent::Enter) setPointerOnPage(true);
    return QFrame::eventFilter(watched, e);
}

void TFACForm::setPointerOnPage(bool on) {
    pointerOnPage_ = on;
    if (on) return;
    releaseTabs();
}

void TFACForm::releaseTabs() {
    if (!tabsHeld_) return;
    tabsHeld_ = false;
    entryMock_->FillsItsRoom = othersMock_->FillsItsRoom = false;
    entryMock_->update();
    othersMock_->update();
    PageControl->setMinimumSize(0, 0);
    PageControl->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

int TFACForm::fontsPageBottom() const {
    const int w = contentsRect().width();
    return fontsPage_->hasHeightForWidth() && w > 0 ? fontsPage_->heightForWidth(w) : fontsPage_->sizeHint().height();
}

void TFACForm::setOverallGap(int gap) {
    if (overallGap_->sizeHint().height() == gap) return;
    overallGap_->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
}

void TFACForm::PutOverallTextSizeLayout() {
    overallHeld_ = false;
    setOverallGap(OverallRowGap);
}

void TFACForm::holdOverallRow() {
    if (overallHeld_) return;
    // The page's height as it stands before the edit.
    fontsPage_->invalidate();
    overallY_ = fontsPageBottom() + overallGap_->sizeHint().height();
    overallHeld_ = true;
}

void TFACForm::AdjustOverallTextSizeLayout() {
    if (!overallHeld_) {
        setOverallGap(OverallRowGap);
        return;
    }
    const int bottom = fontsPageBottom();
    if (bottom > overallY_) overallY_ = bottom;
    setOverallGap(overallY_ - bottom);
}

int TFACForm::OverallTextSizeLayoutY() const { return overallRow_->geometry().y(); }

// As high as the longest of the label's texts, the instruction, needs at the
// label's width (at least 40).
void TFACForm::fitHintLabel() {
    CommonLabel->ensurePolished();
    const int w = std::max(40, CommonLabel->contentsRect().width());
    const QRect r = QFontMetrics(CommonLabel->font())
                        .boundingRect(QRect(0, 0, w, 4000), Qt::AlignCenter | Qt::TextWordWrap, instruction());
    const QMargins m = CommonLabel->contentsMargins();
    CommonLabel->setFixedHeight(std::max(40, r.height() + m.top() + m.bottom() + 6));
}

void TFACForm::refresh() {
    const Element* e = FindElement(selected_);
    CommonLabel->setText(e ? ElementName(*e, InterfaceLanguage, ws_.RadicalButtons()) : instruction());
    enableInPlace(SetTheFontButton, e && FontButtonEnabled(sel_, ws_.Kana(), entryMock_->FromFont));
    enableInPlace(SetTheColorButton, e != nullptr);
    enableInPlace(DefaultButton, e != nullptr);
    enableInPlace(OKButton, ws_.Pending(CurrentTab()));
    enableInPlace(CancelButton, ws_.Pending(CurrentTab()));
    enableInPlace(UndoButton, ws_.Increment() != 0);
    const PlusMinus pm = PlusMinusButtons(ws_, CurrentTab(), TextSizeIncrease, ScreenScale);
    enableInPlace(IncButton, pm.inc);
    enableInPlace(DecButton, pm.dec);
    if (ShowButtons->isChecked() != ws_.RadicalButtons()) {
        const QSignalBlocker b(ShowButtons);
        ShowButtons->setChecked(ws_.RadicalButtons());
    }
    entryMock_->update();
    othersMock_->update();
}

FontAndColorSet TFACForm::defaults() const {
    FontAndColorSet d;
    const FontScale scale = FontScale::current();
    SetDefaultFontsAndColors(d, DefaultFonts.Records[0].Font.Family.isEmpty() ? InitializeFonts(scale) : DefaultFonts,
                             scale);
    return d;
}

void TFACForm::ChooseFont(const TFontSpec& font) {
    if (!selected_) return;
    holdOverallRow();
    ws_.SetFont(selected_, font, pictureFont());
    restartBlink();
    refresh();
}

void TFACForm::ChooseColour(QRgb colour) {
    if (!selected_) return;
    holdOverallRow();
    ws_.SetColour(selected_, colour);
    // Two colours are in force before "Apply": the Latin names' and the
    // word card's background.
    if (selected_ == 22) DisplayFontsAndColors.Colors[dcLatinColor] = colour;
    if (selected_ == 46 && WordCardBackgroundChosen) WordCardBackgroundChosen(colour);
    restartBlink();
    refresh();
}

void TFACForm::DefaultClick() {
    if (!selected_) return;
    holdOverallRow();
    // One element's default: the script in use only.
    ws_.DefaultsSetForAll = false;
    ws_.SetDefault(selected_, defaults());
    refresh();
}

void TFACForm::AllDefaultsClick() {
    holdOverallRow();
    ws_.AllDefaults(CurrentTab(), defaults());
    SelectElement(0);
    if (CurrentTab() == EntryTab) PutOverallTextSizeLayout();
}

void TFACForm::CancelClick() {
    holdOverallRow();
    ws_.LoadTab(CurrentTab(), DisplayFontsAndColors, RadicalButtonsInForce ? RadicalButtonsInForce() : true);
    if (CurrentTab() == OthersTab) wordCardFollowsSettings();
    refresh();
}

void TFACForm::wordCardFollowsSettings() {
    // A colour chosen for the word dictionary reached the card at once; once
    // the choice is dropped or applied the card shows the colour in force.
    if (WordCardBackgroundChosen) WordCardBackgroundChosen(DisplayFontsAndColors.Colors[dcPhonFormColor]);
}

void TFACForm::enableInPlace(QPushButton* b, bool on) {
    // A button that goes grey with the focus hands it to the next control,
    // and the options view scrolls to show that one: "-1" at its floor would
    // bring "Undo" under the pointer, and the next click would drop every
    // step. The tabs of the page take it where they stand, away from the
    // pointer on the buttons below.
    if (!on && b->isEnabled() && window()->focusWidget() == b) PageControl->setFocus(Qt::OtherFocusReason);
    b->setEnabled(on);
}

void TFACForm::ApplyClick() {
    bool buttons = RadicalButtonsInForce ? RadicalButtonsInForce() : true;
    ws_.Apply(CurrentTab(), DisplayFontsAndColors, buttons);
    // With nothing changed too: the entry is drawn again, the design of the
    // radical table stored.
    if (Applied) Applied(CurrentTab(), buttons);
    if (CurrentTab() == OthersTab) wordCardFollowsSettings();
    refresh();
}

void TFACForm::IncOrDec(int step) {
    holdOverallRow();
    if (pointerOnPage_ && !tabsHeld_) {
        // Held on purpose, till the pointer leaves (see tabsHeld_): the next
        // click must not land on a control that moved.
        tabsHeld_ = true;
        PageControl->setFixedSize(PageControl->size());
        entryMock_->FillsItsRoom = othersMock_->FillsItsRoom = true;
    }
    ws_.IncOrDec(CurrentTab(), step);
    refresh();
}

void TFACForm::FCIncOrDec(int tag) {
    IncOrDec(tag);
    ws_.DefaultsSetForAll = true;
}
