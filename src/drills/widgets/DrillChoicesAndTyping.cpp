// The choice plates of a multiple-choice test and the answer box of typed input.

#include "drills/widgets/DrillForm.h"
#include "drills/widgets/DrillFormStyle.h"

#include "drills/GroupFile.h"
#include "drills/GroupWords.h"
#include "drills/AnswerCheck.h"
#include "entry/EntryImages.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/GradePicture.h"
#include "settings/TranscriptionSettings.h"

#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "settings/FontsAndColours.h"
#include "toolkit/DictionaryLabels.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"

#include <cmath>

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace drills;
using namespace drillform;

// Shows the choices of a drill question on plates, or takes a typed answer in a box, and marks the
// result once the run node's Chosen is set. showPlates picks each plate's font, setPlateContent
// writes one text or several child labels on it, and arrangePlateLabels fits those labels;
// colorizePlates and placeChoiceMarks then show the outcome. showManualInput does the same work
// for the answer box, with placeTypedAnswerMarks for its tick and cross. These read the current
// run node, so showPlates, colorizePlates and showManualInput need a running session, while the
// measuring helpers cope without one.
void TDrillForm::showPlates() {
    const RunNode& n = Session.Run.node();
    // The set of plates only grows here. Plates left over from a question with more choices are
    // kept and hidden in the loop below, so Plates.size() may exceed MChoice.size() and loops over
    // both must check both bounds.
    while (Plates.size() < n.MChoice.size()) {
        auto* p = new QPushButton(LowerPanel);
        // Taken before push_back, so it equals the plate's place in Plates. The click handler
        // captures it by value and the plate keeps it for life; reordering Plates would send
        // clicks to the wrong choice.
        const int j = int(Plates.size());
        p->setProperty("plate", j);
        p->installEventFilter(this);
        connect(p, &QPushButton::clicked, this, [this, j] { MChoiceItemClick(j); });
        Plates.push_back(p);
    }
    // The plates' fonts follow the panel and plate sizes: place them first.
    layoutControls();
    const bool glyphs = Session.S.direction == 1 || Session.S.guess == GuessCursive;
    QFont f(Session.S.guess == GuessCursive && Session.S.direction == 0 && !CursiveFontFamily.isEmpty() ? CursiveFontFamily
                                                                                                       : QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(34);
    for (size_t j = 0; j < Plates.size(); ++j) {
        QPushButton* p = Plates[j];
        if (j >= n.MChoice.size()) {
            p->hide();
            continue;
        }
        const int o = n.MChoice[j];
        QFont pf = glyphs ? f : dataPlateFont(o);
        if (glyphs && o < FillerFewKanji) {
            // A character fills most of its plate; a word is set by its length.
            const CardData c = Session.Card(o);
            // A word loses 2 px for each character past five: on a panel 400 px wide a word of
            // seven characters gets 50 - 4 = 46 px. A single character on a plate 60 px high gets
            // 42 px.
            const int size = c.kind == 1 ? qRound(LowerPanel->width() / 8.0 - 2 * std::max(0, int(c.glyph.size()) - 5))
                                         : qRound(p->height() * 0.7);
            // A long word on a narrow panel could bring the size to zero or below, which is no
            // valid pixel size, hence the floor.
            pf.setPixelSize(std::max(12, size));
        }
        // Among data plates a filler's note is italic, its size set by the plate's width.
        p->setProperty("fillerNote", !glyphs && o >= FillerFewKanji);
        if (o >= FillerFewKanji) {
            pf.setPixelSize(glyphs ? std::max(12, qRound(p->height() * 0.3)) : 12);
            if (!glyphs) pf.setItalic(true);
            // A filler's note in a column of kanji plates is set apart from the options.
            if (glyphs && (n.MChoice.size() < 4 || Session.Card(n.MChoice.front()).kind == 1)) {
                pf.setFamilies({QStringLiteral("Times New Roman")});
                pf.setItalic(true);
            }
        }
        // The font and plateBaseSize must be set before setPlateContent, which starts its own
        // sizing from them. The base is kept apart from the font because fitting may shrink the
        // font, and a later refill has to begin from the full size again.
        p->setFont(pf);
        p->setProperty("plateBaseSize", pf.pixelSize());
        p->setProperty("fontSize", pf.pixelSize());
        p->setProperty("filler", o >= FillerFewKanji);
        setPlateContent(p, o, QString());
        p->setStyleSheet(colorSheet(o >= FillerFewKanji ? HintedOptionColor : drillColor(dcFlashcardChoiceOptionColor)));
        p->setEnabled(true);
        p->show();
    }
    // Plates taken away by hints stay empty until a click shows them again.
    for (size_t j = 0; j < n.MChoice.size(); ++j) {
        // Hints are applied in a second pass because the loop above has just refilled and
        // recoloured each plate in use.
        const int state = n.plateHint(j);
        if (state == PlateInPlay) continue;
        // Marking the plate as a filler also keeps the pointer check at the end from lighting it.
        Plates[j]->setProperty("filler", true);
        if (state == PlateTakenAway) {
            Plates[j]->setText(QString());
            Plates[j]->setProperty("fullText", QString());
            // Clearing the button's own text is not enough: readings and meanings may stand in
            // child labels, which would stay visible.
            for (QLabel* l : Plates[j]->findChildren<QLabel*>()) l->hide();
            Plates[j]->setStyleSheet(colorSheet(drillColor(dcFlashcardChoiceOptionColor)));
        } else {
            Plates[j]->setStyleSheet(colorSheet(HintedOptionColor));
        }
    }
    TickGlyph->hide();
    BatsuGlyph->hide();
    // Chosen holds the index of the clicked plate, and a negative value means the question is
    // still open.
    if (n.Chosen >= 0) {
        colorizePlates();
    } else if (!WrongAttemptIndication) {
        // A plate built under a pointer that does not move gets no Enter: lit here.
        for (size_t j = 0; j < n.MChoice.size() && j < Plates.size(); ++j) {
            QPushButton* p = Plates[j];
            if (!p->property("filler").toBool() && p->rect().contains(p->mapFromGlobal(QCursor::pos())))
                p->setStyleSheet(colorSheet(drillColor(dcFlashcardHighlightedOptionColor)));
        }
    }
}

// Derives a data plate's pixel size from the panel height, a larger divisor giving a smaller font,
// and then limits it by the height of one plate. Without a running session it assumes four
// choices.
int TDrillForm::FontSizeLikeThis(int divisor) const {
    const int H = LowerPanel->height();
    const int n = std::max(1, int(Session.running() ? Session.Run.node().MChoice.size() : 4));
    const int a = H / n;
    int c = 0;
    // From seven plates on, the size is reduced further. With eight plates and a panel of 240 px
    // at its normal height, a is 30 and the limit 0.7 * 30 * 2 + 240 = 282, so c is 6; a panel of
    // 300 px with the same normal height exceeds its limit of 291.8 and c is 4.
    if (n >= 7) c = H <= 0.7 * a * (n - 6) + (NormalLowerPanelHeight > 0 ? NormalLowerPanelHeight : H) ? n - 2 : 4;
    int b = qRound(H / double(divisor)) - c;
    const int plate = Plates.empty() ? a : Plates.front()->height();
    const bool twoLines = twoLinePlates();
    // The plate's height caps the size and the readable minimum is applied last, so the minimum
    // wins on very low plates. Continuing with eight plates on 240 px and divisor 12, b is 20 - 6
    // = 14; a plate 30 px high allows 15 px for one line but only 12 px for two.
    return std::max(kReadablePlatePx, std::min(b, qRound((twoLines ? 0.4 : 0.5) * plate)));
}

// Both the font cap in FontSizeLikeThis and the height requested by choicePlatesNeed depend on
// this answer, so a change here moves the two together. The comparison uses the numeric order of
// the guess values, which must therefore be kept.
bool TDrillForm::twoLinePlates() const {
    const int guess = Session.S.guess;
    return guess > 2 || (LayoutForWords() && guess == 2);
}

// Returns the least panel height at which the data plates stay readable in the given number of
// columns. Zero means that the plates make no demand of their own.
int TDrillForm::choicePlatesNeed(int columns) const {
    if (!Session.running() || Session.S.mode != ModeMultipleChoice) return 0;
    // Kanji plates take their glyph's size from the plate; only the data
    // plates, one a row, need a line of text each.
    if (Session.S.direction != 0 || Session.S.guess == GuessCursive) return 0;
    const int n = int(Session.Run.node().MChoice.size());
    if (n <= 0) return 0;
    // Measured at the smallest readable size, so the result is a lower bound and not the height
    // the plates would like.
    QFont f = font();
    f.setPixelSize(kReadablePlatePx);
    const int line = QFontMetrics(f).height();
    // Two columns of On + kun + meaning plates hold three lines: the kun
    // readings do not fit beside the On ones in half the width.
    const int lines = Session.S.scope == ScopeKana ? 1
                      : columns > 1 && Session.S.guess == GuessAll && !LayoutForWords() ? 3
                      : twoLinePlates() ? 2 : 1;
    // Room for the plate's frame above and below the text.
    const int rows = columns > 1 ? (n + 1) / 2 : n;
    // Five plates in two columns take (5 + 1) / 2 = 3 rows, the last one half empty. With two
    // lines of 16 px each they need 3 * (32 + 8) + 2 = 122 px.
    return rows * (lines * line + 8) + 2;
}

// Chooses the font by what the plate shows: kana have their own size rule, while the rest go
// through FontSizeLikeThis with a divisor for each kind of text.
QFont TDrillForm::dataPlateFont(int option) const {
    const bool kana = readingsInKana();
    if (Session.S.scope == ScopeKana) {
        // Smaller with more plates to share the panel.
        const int n = Session.running() ? int(Session.Run.node().MChoice.size()) : 4;
        const int H = LowerPanel->height(), c = H / 6;
        const int normal = NormalLowerPanelHeight > 0 ? NormalLowerPanelHeight : H;
        // The number of pixels taken off a ninth of the panel height. On a panel of 270 px five
        // plates get 30 - 3 = 27 px and four plates the full 30 px; from seven plates on the
        // panel's height decides between n - 2 and 4.
        const int r = n == 6 ? 4 : n == 5 ? 3 : n < 5 ? 0 : H <= c * (n - 6) * 0.7 + normal ? n - 2 : 4;
        return displayFont(dfOnyomiFont, std::max(kReadablePlatePx, qRound(H / 9.0) - r), true);
    }
    // The range is tested before the card is fetched, because filler options and -1 do not stand
    // for cards.
    const bool word = option >= 0 && option < FillerFewKanji && Session.Card(option).kind == 1;
    switch (Session.S.guess) {
    case GuessMeaning: return displayFont(dfNickFont, FontSizeLikeThis(12), true);
    case GuessKun: return kana ? displayFont(dfKunKanaFont, FontSizeLikeThis(11), true) : displayFont(dfTranscriptionFont, FontSizeLikeThis(10), true);
    case GuessOn:
        // Only a single kanji outside the word layout takes an On font. Words fall through to the
        // general text font, since their plates carry a meaning.
        if (!word && !LayoutForWords()) return kana ? displayFont(dfOnKanaFont, FontSizeLikeThis(6), true) : displayFont(dfOnyomiFont, FontSizeLikeThis(9), true);
        [[fallthrough]];
    default: return displayFont(dfNickFont, FontSizeLikeThis(14), true);
    }
}

// Returns the name that the plate's style sheet matches to colour its text. Fillers and -1 must be
// sorted out first, as the later branches look the option up as a card.
QString TDrillForm::plateTone(int option) const {
    if (option >= FillerFewKanji || option == -1) return QStringLiteral("filler");
    if (Session.S.direction == 1 || Session.S.guess == GuessCursive) return QStringLiteral("kanji");
    if (Session.S.scope == ScopeKana) {
        // Katakana in the kun colour, hiragana in the On colour.
        const QString g = Session.Card(option).glyph;
        // The katakana block starts at U+30A0, just after hiragana, so the first character
        // decides: ア (U+30A2) gives the kun tone and あ (U+3042) the On tone. An empty glyph counts
        // as On.
        return !g.isEmpty() && g.at(0).unicode() >= 0x30A0 ? QStringLiteral("kun") : QStringLiteral("on");
    }
    switch (Session.S.guess) {
    case GuessKun: return QStringLiteral("kun");
    case GuessOn:
        if (Session.Card(option).kind != 1 && !LayoutForWords()) return QStringLiteral("on");
        [[fallthrough]];
    default: return QStringLiteral("meaning");
    }
}

// Finds a plate's label by object name or creates it hidden on first use, so callers need no null
// check. The plate is the parent and deletes the label with itself.
QLabel* TDrillForm::plateLabel(QPushButton* p, const char* name) {
    auto* l = p->findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!l) {
        l = new QLabel(p);
        l->setObjectName(QString::fromLatin1(name));
        // Without this the label would take the mouse events over its area, and clicks on the text
        // would not reach the plate.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
    }
    return l;
}

// Fills a plate in one of two ways: as the button's own text, or as a set of child labels with the
// button's text left empty. The labelSet property records which, and arrangePlateLabels relies on
// it. The mark is put before the first text shown.
void TDrillForm::setPlateContent(QPushButton* p, int option, const QString& mark) {
    QLabel* on = plateLabel(p, "MChOnLabel");
    QLabel* kun = plateLabel(p, "MChKunLabel");
    QLabel* meaning = plateLabel(p, "MChMeaningLabel");
    QLabel* kokuji = plateLabel(p, "MChKokujiLabel");
    // The same plate serves one question after another, so labels left from the former option are
    // emptied before either way of filling starts.
    for (QLabel* l : {on, kun, meaning, kokuji}) {
        l->clear();
        l->hide();
    }
    p->setProperty("labelSet", false);
    p->setProperty("optionText", PlateText(option));
    // The plate's sheet colours its text by this property.
    const QString tone = plateTone(option);
    // Qt does not reevaluate property selectors in a style sheet when a dynamic property changes,
    // so the style has to be unpolished and polished again. Doing it only on a change spares that
    // work on each refill.
    if (p->property("tone").toString() != tone) {
        p->setProperty("tone", tone);
        p->style()->unpolish(p);
        p->style()->polish(p);
    }
    const bool glyphs = Session.S.direction == 1 || Session.S.guess == GuessCursive;
    const bool filler = option >= FillerFewKanji || option == -1;
    // The unset property reads as false, so a new plate showing characters needs no repolish,
    // while a new data plate gets one.
    if (p->property("tight").toBool() != !glyphs) {
        p->setProperty("tight", !glyphs);
        p->style()->unpolish(p);
        p->style()->polish(p);
    }
    // These options have one text and no card rows to lay out. Fillers must leave here, because
    // the code below fetches the option as a card.
    if (glyphs || filler || Session.S.scope == ScopeKana) {
        p->setText(mark + PlateText(option));
        p->setProperty("fullText", p->text());
        fitPlateText(p);
        return;
    }
    const CardData c = Session.Card(option);
    const int guess = Session.S.guess;
    const bool word = c.kind == 1;
    // Two blocks on one plate: the On and kun readings (and the meaning) of a
    // kanji, or a word's reading above its meaning.
    const bool set = word ? guess == GuessOn : (guess == GuessOnKun || guess == GuessAll || (guess == GuessOn && LayoutForWords()));
    const CardRows r = cardRows(option);
    if (!set) {
        // The On readings as the entry writes them; with none, the kokuji mark stands alone.
        const bool onPlate = !word && guess == GuessOn;
        const QString text = onPlate ? (r.on.isEmpty() && r.kokuji ? r.kokujiMark : r.on.join(QString())) : PlateText(option);
        // A long text starts smaller: half a pixel less for each character past 13.
        const int base = std::max(8, p->property("plateBaseSize").isValid() ? p->property("plateBaseSize").toInt() : p->font().pixelSize());
        // With a base of 20 px a text of 21 characters gets 20 - 8 / 2 = 16 px, and one of 40
        // characters would get 7 px but stops at 12.
        const int size = text.size() > 13 ? std::max(12, base - int(text.size() - 13) / 2) : base;
        QFont pf = p->font();
        // The floor of 12 must not enlarge a plate whose base is already smaller: a base of 10 px
        // stays at 10 for a long text.
        pf.setPixelSize(std::min(base, size));
        p->setFont(pf);
        p->setProperty("fontSize", pf.pixelSize());
        p->setText(mark + text);
        p->setProperty("fullText", p->text());
        fitPlateText(p);
        // The mark of a kanji made in Japan at the plate's trailing edge.
        if (onPlate && r.kokuji && !r.on.isEmpty()) {
            QFont kf = p->font();
            // The fontSize property is read after fitPlateText, so the mark is scaled from the
            // plate's current size, at 60 percent: 20 px gives a mark of 12 px.
            kf.setPixelSize(std::max(8, qRound(0.6 * p->property("fontSize").toInt())));
            kokuji->setFont(kf);
            const QRgb kc = DisplayFontsAndColors.Fonts[dfKokujiFont].Color;
            // A stored colour with zero alpha is replaced by an opaque grey, as name() drops the
            // alpha and would otherwise yield a solid colour from an unset one.
            kokuji->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(qAlpha(kc) ? kc : 0xFF808080).name()));
            kokuji->setText(r.kokujiMark);
            kokuji->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            kokuji->show();
        }
        arrangePlateLabels(p);
        return;
    }
    // The button would paint its own text beneath the labels, so it is emptied. The optionText
    // property still carries the whole wording for this plate.
    p->setText(QString());
    p->setProperty("fullText", QString());
    p->setToolTip(QString());
    p->setProperty("labelSet", true);
    // Overwrites the value set at the start so that the wording includes the mark, which is
    // otherwise visible only in the first label.
    p->setProperty("optionText", mark + PlateText(option));
    auto colour = [](QLabel* l, QRgb c) { l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(c).name())); };
    const bool kana = readingsInKana();
    if (word) {
        kun->setFont(kana ? displayFont(dfKunKanaFont, FontSizeLikeThis(12), true) : displayFont(dfTranscriptionFont, FontSizeLikeThis(14), true));
        kun->setText(mark + (r.kun.isEmpty() ? QString() : r.kun.first()));
        colour(kun, drillColor(dcFlashcardKunColor));
        meaning->setFont(displayFont(dfNickFont, FontSizeLikeThis(14), true));
        QFont mf = meaning->font();
        // Italic is set on a copy of the label's font, after displayFont has chosen family and
        // size, so that only the slant depends on the card.
        mf.setItalic(r.meaningItalic);
        meaning->setFont(mf);
        meaning->setText(r.meanings.join(QLatin1Char(' ')));
        colour(meaning, drillColor(dcFlashcardMeaningColor));
        kun->show();
        meaning->show();
    } else {
        on->setFont(kana ? displayFont(dfOnKanaFont, FontSizeLikeThis(12), true) : displayFont(dfOnyomiFont, FontSizeLikeThis(13), true));
        // No On reading: the kokuji mark stands in its colour.
        const QRgb kc = DisplayFontsAndColors.Fonts[dfKokujiFont].Color;
        // The same fallback as on a plate with On readings alone, but here the mark takes the
        // place of the On label, so the kun readings keep their usual position.
        if (r.on.isEmpty() && r.kokuji) {
            on->setText(mark + r.kokujiMark);
            colour(on, qAlpha(kc) ? kc : 0xFF808080);
        } else {
            on->setText(mark + r.on.join(QString()));
            colour(on, drillColor(dcFlashcardOnColor));
        }
        kun->setFont(kana ? displayFont(dfKunKanaFont, FontSizeLikeThis(12), true) : displayFont(dfTranscriptionFont, FontSizeLikeThis(14), true));
        kun->setText(r.emptyKun ? QString() : r.kun.join(QStringLiteral(", ")));
        colour(kun, drillColor(dcFlashcardKunColor));
        on->show();
        kun->show();
        // Whether the meaning label is shown is also what selects the layout: arrangePlateLabels
        // looks at its hidden state, not at the kind of question.
        if (guess == GuessAll || LayoutForWords()) {
            meaning->setFont(displayFont(dfNickFont, FontSizeLikeThis(14), true));
            meaning->setText(r.meanings.join(QStringLiteral(", ")));
            colour(meaning, drillColor(dcFlashcardMeaningColor));
            meaning->show();
        }
    }
    arrangePlateLabels(p);
}

// Places the labels that setPlateContent has filled, using the plate's present size. It tells the
// layouts apart with isHidden() and not isVisible(), because showPlates fills a plate before
// showing it, and children of a hidden plate do not count as visible even when shown themselves.
void TDrillForm::arrangePlateLabels(QPushButton* p) {
    QLabel* on = plateLabel(p, "MChOnLabel");
    QLabel* kun = plateLabel(p, "MChKunLabel");
    QLabel* meaning = plateLabel(p, "MChMeaningLabel");
    QLabel* kokuji = plateLabel(p, "MChKokujiLabel");
    const int W = p->width(), H = p->height();
    const int h = qRound(H / 2.0);
    // The left margin of the wide plates as designed, narrowed on a small panel.
    const int left = std::min(46, std::max(8, W / 12));
    if (!kokuji->text().isEmpty()) kokuji->setGeometry(0, 0, W - 4, H);
    // The kokuji label is the only one used on a plate with its own text, so it is placed before
    // this return.
    if (!p->property("labelSet").toBool()) return;
    // Shrinks a label's font by 1 px while it reaches past `right`, down to
    // `floor`, then cuts it by words.
    auto fit = [](QLabel* l, int x, int right, int floor) {
        // The uncut text is kept on the label, since one pass may fit the same label twice at
        // different widths. The second fit then starts from the whole text and not from a cut one.
        const QString full = l->property("fullText").isValid() ? l->property("fullText").toString() : l->text();
        l->setProperty("fullText", full);
        l->setText(full);
        QFont f = l->font();
        while (f.pixelSize() > floor && x + QFontMetrics(f).horizontalAdvance(full) > right) f.setPixelSize(f.pixelSize() - 1);
        l->setFont(f);
        const QFontMetrics m(f);
        const int room = std::max(10, right - x);
        if (m.horizontalAdvance(full) > room) {
            QString cut = full;
            while (cut.contains(QLatin1Char(' ')) && m.horizontalAdvance(cut + QStringLiteral("…")) > room) cut = cut.left(cut.lastIndexOf(QLatin1Char(' ')));
            // When even the first word is too wide with its ellipsis, cutting by words has failed
            // and the text is elided inside the word.
            l->setText(m.horizontalAdvance(cut + QStringLiteral("…")) > room ? m.elidedText(full, Qt::ElideRight, room) : cut + QStringLiteral("…"));
        }
        l->resize(std::min(room, m.horizontalAdvance(l->text()) + 2), m.height());
    };
    // An invalid QVariant removes the property, so the first fit of this pass takes the label's
    // present text instead of one remembered for an earlier option.
    for (QLabel* l : {on, kun, meaning}) l->setProperty("fullText", QVariant());
    if (on->isHidden()) {
        // A word: the reading above the meaning.
        fit(kun, left, W - 2, 8);
        // Centres the reading in the upper half, 1 px lower than the exact middle; the meaning
        // starts at the plate's midline.
        kun->move(left, (h - kun->height()) / 2 + 1);
        fit(meaning, left, W - 2, 14);
        meaning->move(left, h);
        return;
    }
    fit(on, left, W - 8, 8);
    int overshoot = 0;
    int onTop = h - on->height() - 1;
    // Tall On readings may rise at most 2 px above the plate and are pushed down beyond that. With
    // h = 20 and a label 28 px high, onTop is -9, so it becomes -2 and overshoot 7. The kun label
    // is lowered by the same 7 px, which keeps the two bottoms 1 px apart.
    if (onTop < -2) {
        overshoot = -onTop - 2;
        onTop = -2;
    }
    on->move(left, onTop);
    if (!meaning->isHidden()) {
        // The kun readings beside the On readings, the meanings below.
        const int kx = on->x() + on->width() + 16;
        // Saved before fit shrinks it, because the three-line attempt below has to start again
        // from the original size.
        const QFont kunFont = kun->font();
        fit(kun, kx, W - 8, 8);
        kun->move(kx, h - kun->height() - 2 + overshoot);
        fit(meaning, left, W - 2, 8);
        meaning->move(left, h + 1);
        // A label counts as whole when nothing was cut from its text and its font has not fallen
        // below the readable size.
        const auto whole = [](const QLabel* l) {
            return l->text() == l->property("fullText").toString() && l->font().pixelSize() >= kReadablePlatePx;
        };
        if (!whole(kun)) {
            // Cut or unreadably small beside the On readings (a plate of two
            // columns): under them, three lines at the size a third of the
            // plate takes, where they then show whole.
            struct Placed {
                QLabel* label;
                QFont font;
                QString text;
                QRect rect;
            };
            std::vector<Placed> beside;
            // The finished side-by-side arrangement is recorded, so that it can be put back if
            // three lines turn out no better.
            for (QLabel* l : {on, kun, meaning}) beside.push_back({l, l->font(), l->text(), l->geometry()});
            kun->setFont(kunFont);
            // Each font is lowered until its line takes at most a third of the plate: on a plate
            // 60 px high, until the line is no more than 20 px. The readable size is the limit, so
            // three lines may still fail to fit.
            for (QLabel* l : {on, kun, meaning}) {
                QFont f = l->font();
                while (f.pixelSize() > kReadablePlatePx && 3 * QFontMetrics(f).height() > H) f.setPixelSize(f.pixelSize() - 1);
                l->setFont(f);
            }
            fit(on, left, W - 8, 8);
            fit(kun, left, W - 8, 8);
            fit(meaning, left, W - 2, 8);
            const int total = on->height() + kun->height() + meaning->height();
            // Three lines are taken only when they show everything at a readable size and fit the
            // height. Otherwise font, text and geometry all go back together, as fit has changed
            // all three.
            if (whole(on) && whole(kun) && whole(meaning) && total <= H) {
                const int top = (H - total) / 2;
                on->move(left, top);
                kun->move(left, top + on->height());
                meaning->move(left, top + on->height() + kun->height());
            } else {
                for (const Placed& p : beside) {
                    p.label->setFont(p.font);
                    p.label->setText(p.text);
                    p.label->setGeometry(p.rect);
                }
            }
        }
    } else {
        fit(kun, left, W - 8, 8);
        kun->move(left, h + 1);
        // Tested after fitting, since the real label heights depend on the fonts fit has settled
        // on. The kun label is then fitted again to the narrower room beside the On readings.
        if (on->height() + kun->height() > H) {
            // Too short a plate for two lines: the kun readings beside the On ones.
            const int kx = on->x() + on->width() + 16;
            fit(kun, kx, W - 8, 8);
            on->move(left, (H - on->height()) / 2);
            kun->move(kx, (H - kun->height()) / 2);
        }
    }
}

// Shows the outcome of an answered question. The right option is tested first, so a correct choice
// gets only the right colour; after a wrong one both the right plate and the chosen plate are
// coloured.
void TDrillForm::colorizePlates() {
    const RunNode& n = Session.Run.node();
    for (size_t j = 0; j < Plates.size() && j < n.MChoice.size(); ++j) {
        QPushButton* p = Plates[j];
        if (n.MChoice[j] == n.Nomer) p->setStyleSheet(colorSheet(drillColor(dcFlashcardCorrectAnswerColor)));
        else if (int(j) == n.Chosen) p->setStyleSheet(colorSheet(drillColor(dcFlashcardWrongAnswerColor)));
        // Refilling each plate brings back the text of those emptied by hints, which is how they
        // reappear after a click.
        setPlateContent(p, n.MChoice[j], QString());
    }
    placeChoiceMarks();
    KanjiLabel->setText(Session.Card(n.Nomer).glyph);
}

// Sizes the tick and cross from the height passed in: 50 gives 24 px, 44 gives 20 px and 36 gives
// 16 px. A height of 12 limits the mark to 12 px, and 8 px is the least. More than six character
// plates get the small mark in any case.
void TDrillForm::ArrangeTicks(int H) {
    const int h = H - 24;
    const int n = Session.running() ? int(Session.Run.node().MChoice.size()) : 0;
    const int side = h < 16 || (Session.S.direction == 1 && n > 6) ? 16 : std::min(h, 24);
    // Never taller than the plates themselves.
    setMarkSize(std::max(8, std::min(side, H)));
}

void TDrillForm::setMarkSize(int side) {
    // Both labels are always resized together, and an unchanged size returns early so that the
    // style sheets are not parsed again.
    if (TickGlyph->width() == side && TickGlyph->height() == side) return;
    const int px = std::max(8, side - 2);
    TickGlyph->setStyleSheet(QStringLiteral("color: #209020; font-size: %1px; font-weight: bold; background: transparent;").arg(px));
    BatsuGlyph->setStyleSheet(QStringLiteral("color: #D02020; font-size: %1px; font-weight: bold; background: transparent;").arg(px));
    for (QLabel* g : {TickGlyph, BatsuGlyph}) g->resize(side, side);
}

// Hides both marks first and then shows those the current state calls for, so it can be repeated
// whenever the plates move.
void TDrillForm::placeChoiceMarks() {
    if (!Session.running() || Session.S.mode != ModeMultipleChoice) return;
    const RunNode& n = Session.Run.node();
    TickGlyph->hide();
    BatsuGlyph->hide();
    if (Plates.empty()) return;
    // Plates one a row take the mark at their left, centred; plates side by
    // side at their top left corner.
    const bool glyphs = Session.S.direction == 1 || Session.S.guess == GuessCursive;
    // Character plates may also fill a whole row; the 20 px allow for margins when comparing their
    // width with the panel's.
    const bool oneARow = !glyphs || Plates.front()->width() >= LowerPanel->width() - 20;
    // Works out a mark's position from its plate and then clamps it to the plate's rectangle. The
    // + 1 is needed because QRect::right() and bottom() return the last pixel inside the
    // rectangle, not the edge after it.
    const auto at = [&](const QPushButton* p) {
        const QPoint wanted = oneARow ? QPoint(p->x() + 6, p->y() + qRound((p->height() - TickGlyph->height()) / 2.0)) : p->pos() + QPoint(4, 4);
        // A plate lower than the mark's place keeps the mark inside it.
        return QPoint(std::max(p->x(), std::min(wanted.x(), p->geometry().right() + 1 - TickGlyph->width())),
                      std::max(p->y(), std::min(wanted.y(), p->geometry().bottom() + 1 - TickGlyph->height())));
    };
    if (n.Chosen < 0) {
        // A wrong attempt shows the cross on its plate while it lasts.
        if (WrongAttemptIndication && CurrentWrongAttempt >= 0 && CurrentWrongAttempt < int(Plates.size())) {
            BatsuGlyph->move(at(Plates[size_t(CurrentWrongAttempt)]));
            BatsuGlyph->show();
            BatsuGlyph->raise();
        }
        return;
    }
    for (size_t j = 0; j < Plates.size() && j < n.MChoice.size(); ++j) {
        // The right option is checked first here too: a right choice shows the tick alone, a wrong
        // one the tick on the right plate and the cross on the chosen one.
        QLabel* g = n.MChoice[j] == n.Nomer ? TickGlyph : int(j) == n.Chosen ? BatsuGlyph : nullptr;
        if (!g) continue;
        g->move(at(Plates[j]));
        g->show();
        g->raise();
    }
}

// Chooses the text colour for the right answer so that it agrees with what RightAnswerText shows,
// including the grey or kokuji colour when a kanji has no On reading.
QRgb TDrillForm::rightAnswerColor(int item) const {
    const CardData c = Session.Card(item);
    if (c.kind == 2) return drillColor(dcFlashcardOnColor);
    if (Session.S.direction != 0) return drillColor(dcFlashcardMeaningColor);
    switch (Session.S.guess) {
    case GuessKun: return drillColor(dcFlashcardKunColor);
    case GuessOn:
        if (c.kind == 1) return drillColor(dcFlashcardMeaningColor);
        if (c.kind == 0) {
            const CardRows r = cardRows(item);
            if (r.on.isEmpty() && r.kokuji) {
                const QRgb kc = DisplayFontsAndColors.Fonts[dfKokujiFont].Color;
                return qAlpha(kc) ? kc : 0xFF808080;
            }
        }
        return drillColor(dcFlashcardOnColor);
    default: return drillColor(dcFlashcardMeaningColor);
    }
}

// Gives the text shown as the right answer. Where data is asked for it is the data itself; in the
// other direction a word's text depends on how the answer was entered, and anything but a word
// shows its glyph.
QString TDrillForm::RightAnswerText(int item) const {
    if (Session.S.direction == 0) return DataText(item, true);
    const CardData c = Session.Card(item);
    if (c.kind != 1) return c.glyph;
    const DrillItem& it = Session.Items[size_t(item)];
    bool italic = false;
    if (Session.S.wordInput == WimTypingRM) {
        // RefinedText also reports whether the text is italic, but only the string is used here.
        if (Session.S.guess == GuessKun) return RefinedText(it.TM, italic);
        // The reading in the script of the transcription settings.
        const CardRows r = cardRows(item);
        return r.kun.isEmpty() ? QString() : r.kun.first();
    }
    if (Session.S.wordInput == WimQuilloTranscription) {
        const QString kana = WordReadingInKana(it.TW, it.TT);
        // Falls back to the written word when no kana reading could be made, so the answer is not
        // left blank on that account.
        return kana.isEmpty() ? it.TW : kana;
    }
    return it.TW;
}

// Does nothing until an answer has been given and the right answer is on show, so a layout pass
// may call it at any stage of a question.
void TDrillForm::placeTypedAnswerMarks() {
    if (!Session.running() || AnswerIsDrawn() || CorrectWordLabel->isHidden()) return;
    const RunNode& n = Session.Run.node();
    if (n.Chosen != TypedRight && n.Chosen != TypedWrong) return;
    const bool right = n.Chosen == TypedRight;
    // A right answer puts the tick in the panel's corner. A wrong one puts the cross there and the
    // tick beside the right answer, held inside the panel: with the label at y = 60, a panel of 75
    // px and a tick of 16 px it stands at 59 and not 67.
    BatsuGlyph->move(7, 7);
    BatsuGlyph->setVisible(!right);
    // A very short panel keeps the tick inside it.
    TickGlyph->move(7, right ? 7 : std::max(0, std::min(CorrectWordLabel->y() + 7, LowerPanel->height() - TickGlyph->height())));
    TickGlyph->show();
    TickGlyph->raise();
    BatsuGlyph->raise();
}

bool TDrillForm::answerPanelTooShort(int panelHeight) const {
    // Enter under the box must stay whole on the panel, and once answered the
    // right answer (up to three lines) needs 40 px under the box: where
    // either would be cut the box is lowered and Enter stands beside it.
    const int underBox = std::max(m_boxLook.buttonGap + 28 + 4, 6 + 40 + 6);
    // With a gap of 10 px the button needs 42 px and the right answer 52, so 52 counts. A box 36
    // px high then needs 32 + 36 + 52 = 120 px, and a panel of 119 px is too short.
    return panelHeight < 32 + m_boxLook.height + underBox;
}

void TDrillForm::applyAnswerBoxFont() {
    QFont f = ManualInputEdit->font();
    // Capitalization changes only how the text is drawn; text() still returns the letters as
    // typed.
    f.setCapitalization(m_boxLook.upperCase ? QFont::AllUppercase : QFont::MixedCase);
    // A short panel's lower box takes no larger font.
    const int base = answerPanelTooShort(LowerPanel->height()) ? std::min(m_boxLook.fontPx, 20) : m_boxLook.fontPx;
    f.setPixelSize(AnswerBoxFontPx(base, int(ManualInputEdit->text().size())));
    // Setting the font only when it differs avoids a needless font change and the repaint and
    // layout that follow it.
    if (f != ManualInputEdit->font()) ManualInputEdit->setFont(f);
}

// Prepares the panel for an answer that is typed, or hands over to the drawing pad when it is
// drawn. For typed answers it sets the caption and the look of the box first, then shows either an
// open box or the finished answer, depending on Chosen.
void TDrillForm::showManualInput() {
    const RunNode& n = Session.Run.node();
    const TypedQuestion q = Session.Question(n.Nomer);
    QString caption;
    if (Session.S.direction == 1 && AnswerIsTyped(q)) {
        // A word typed in Japanese, or its reading or meaning typed.
        StopQuilloForDrill();
        if (Session.S.wordInput == WimTyping)
            caption = Tr3(QStringLiteral("Слово по-японски:"), QStringLiteral("Word in Japanese:"), QStringLiteral("Word in Japanese:"));
        else if (q.guess == GuessKun)
            caption = Tr3(QStringLiteral("Значение слова:"), QStringLiteral("Word meaning:"), QStringLiteral("Significato:"));
        else
            caption = Tr3(QStringLiteral("Чтение слова:"), QStringLiteral("Word reading:"), QStringLiteral("Lettura:"));
    } else if (Session.S.direction == 1) {
        // The answer is drawn on the pad and shown on the answer plates.
        ManualInputEdit->hide();
        ManualInputButton->hide();
        CaptionLabel->hide();
        m_typedAhead.clear();  // no box to take it
        if (n.Chosen < 0) StartQuilloForDrill();
        else ShowQuilloAnswerAgain();
        return;
    } else if (q.kind == TypedQuestion::Kana) {
        caption = Tr3(QStringLiteral("Транскрипция:"), QStringLiteral("Transcription in romaji:"), QStringLiteral("Romaji:"));
    } else if (q.kind == TypedQuestion::Word) {
        caption = q.guess == GuessMeaning ? Tr3(QStringLiteral("Значение:"), QStringLiteral("Meaning:"), QStringLiteral("Significato:"))
                  : q.guess == GuessKun   ? Tr3(QStringLiteral("Чтение:"), QStringLiteral("Reading:"), QStringLiteral("Lettura:"))
                                          : Tr3(QStringLiteral("Чтение либо значение:"), QStringLiteral("Reading or meaning:"), QStringLiteral("Lettura o significato:"));
    } else {
        switch (q.guess) {
        case GuessMeaning: caption = Tr3(QStringLiteral("Значение:"), QStringLiteral("Meaning:"), QStringLiteral("Significato:")); break;
        case GuessKun: caption = Tr3(QStringLiteral("Кунное чтение:"), QStringLiteral("Kun reading:"), QStringLiteral("Lettura Kun:")); break;
        case GuessOn: caption = Tr3(QStringLiteral("Онное чтение:"), QStringLiteral("On reading:"), QStringLiteral("Lettura On:")); break;
        case GuessOnKun: caption = Tr3(QStringLiteral("Онное либо кунное чтение:"), QStringLiteral("On or kun reading:"), QStringLiteral("Lettura On o Kun:")); break;
        default: caption = Tr3(QStringLiteral("Чтение или значение:"), QStringLiteral("Reading or meaning:"), QStringLiteral("Lettura o significato:")); break;
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{AnswerRect[0], AnswerRect[1], TickGlyph, BatsuGlyph, ArrowLabel, EraseButton})
        w->hide();
    CaptionLabel->setText(caption);
    CaptionLabel->setVisible(n.Chosen < 0);
    // Must come before applyAnswerBoxFont and layoutControls, because the test for a short panel
    // reads the box height and button gap from it.
    m_boxLook = AnswerBoxLookFor(q);
    const int colour = m_boxLook.colour == 1 ? dcFlashcardKunColor : m_boxLook.colour == 2 ? dcFlashcardOnColor : dcFlashcardMeaningColor;
    ManualInputEdit->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(QColor::fromRgba(drillColor(colour)).name()));
    applyAnswerBoxFont();
    layoutControls();
    ManualInputEdit->show();
    ManualInputButton->setVisible(n.Chosen < 0);
    if (n.Chosen < 0) {
        // Signals are blocked so that text put in by the program is not handled as the user's
        // typing.
        ManualInputEdit->blockSignals(true);
        // Revealed hint letters take precedence: with two letters revealed and the answer "yama"
        // the box opens with "ya". Otherwise it takes what was typed before the box was ready,
        // which is then cleared so that it does not turn up again in the next question.
        ManualInputEdit->setText(HintRevealed > 0 ? hintAnswer().left(HintRevealed) : m_typedAhead);
        ManualInputEdit->blockSignals(false);
        m_typedAhead.clear();
        RemoveHintButton->setVisible(HintRevealed > 0);
        ManualInputEdit->setReadOnly(false);
        ManualInputEdit->setFocus();
        // Only a meaning waits for its first keystroke; a reading may be sent at once.
        ManualInputButton->setEnabled(Session.S.guess > GuessMeaning || !ManualInputEdit->text().isEmpty());
        LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }")
                                      .arg(QColor::fromRgba(drillColor(dcFlashcardDataBackgroundColor)).name()));
    } else {
        ManualInputEdit->setText(n.Entered);
        // The entered answer stays visible for comparison with the right one but can no longer be
        // changed.
        ManualInputEdit->setReadOnly(true);
        const bool right = n.Chosen == TypedRight;
        // The right answer: on the panel's colour after a right answer, on
        // its own framed plate after a wrong one.
        CorrectWordLabel->setText(RightAnswerText(n.Nomer));
        CorrectWordLabel->setStyleSheet(
            (right ? QStringLiteral("background: %1; border: none;").arg(QColor::fromRgba(drillColor(dcFlashcardDataBackgroundColor)).name())
                   : QStringLiteral("background: %1; border: 1px solid #80A0A0;")
                         .arg(QColor::fromRgba(drillColor(dcFlashcardCorrectAnswerColor)).name())) +
            QStringLiteral(" color: %1;").arg(QColor::fromRgba(rightAnswerColor(n.Nomer)).name()));
        CorrectWordLabel->show();
        // Called after the right answer is shown, as it returns at once while that label is
        // hidden.
        placeTypedAnswerMarks();
        LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }")
                                      .arg(QColor::fromRgba(right ? drillColor(dcFlashcardDataBackgroundColor) : drillColor(dcFlashcardWrongAnswerColor)).name()));
        KanjiLabel->setText(Session.Card(n.Nomer).glyph);
    }
}
