/*
 * Draws small pale yellow hint cards inside a window and fades them in. Each Show method of
 * TFloatingHint hides the labels of the last hint, fills and measures the ones it needs, sizes the
 * card around them, has hints::PlaceHint fit it into the parent, then shows, raises and fades it.
 * The parent is used without a check, so the hint needs one. Item hints replace each other by tag,
 * while the other kinds give way to a card still on view. The functions at the end find the hint
 * of a widget's window and fall back on Qt's tool tip when it has none.
 */
#include "toolkit/widgets/FloatingHint.h"

#include "data/ProgramState.h"
#include "settings/FontTable.h"
#include "settings/FontsAndColours.h"
#include "toolkit/HintMarkup.h"
#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {
const QColor kFill(254, 254, 220);
const QColor kKeyColour(165, 42, 42);
}  // namespace

TItemHintCard::TItemHintCard(QWidget* parent) : QFrame(parent) {
    // Mouse events pass through to the item beneath, so a card that opens under the pointer does
    // not take them away from it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QLabel** l : {&FirstLabel, &CornerLabel, &LabelA, &LabelB}) {
        *l = new QLabel(this);
        (*l)->setTextFormat(Qt::PlainText);
        (*l)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*l)->hide();
    }
}

TFloatingHint::TFloatingHint(QWidget* parent) : TItemHintCard(parent) {
    setObjectName(QStringLiteral("KanjiHint"));
    hide();
    // A child that is not hidden explicitly would appear together with the card. These three serve
    // the meaning lines (0 and 1) and the transcription hint (2).
    for (int j = 0; j < 3; ++j) label(j)->hide();
}

namespace {
// Hints mix Latin or Cyrillic text with kanji and kana: the Japanese face
// stands behind the hint's own, so no kanji falls to an odd face or a blank.
QFont withJapaneseFallback(QFont f) {
    // The family is looked up once, at first use, and kept for the whole run.
    static const QString japanese = fonttable::japaneseFallbackFamily();
    if (!japanese.isEmpty() && japanese != f.family()) f.setFamilies({f.family(), japanese});
    return f;
}
}  // namespace

void TItemHintCard::LayOutItem(const ItemHint& item) {
    // The floor of 6 keeps the size legible and positive, whatever the increment is.
    const int size = std::max(6, BaseFontSize + FontSizeIncrement);
    const auto set = [this](QLabel* l, const QString& text, QColor colour, bool bold, bool italic, int pt) {
        QFont f = withJapaneseFallback(font());
        f.setPointSize(pt);
        f.setBold(bold);
        f.setItalic(italic);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
        l->setText(text);
        // Sized here because the placing below reads the labels' widths and heights.
        l->adjustSize();
        l->setVisible(!text.isEmpty());
    };
    set(FirstLabel, item.first, item.firstColour, item.firstBold, item.firstItalic, size);
    set(CornerLabel, item.corner, QColor(96, 96, 96), false, false, std::max(6, size - 2));
    set(LabelA, item.lineA, item.colourA, item.boldA, false, size);
    set(LabelB, item.lineB, item.colourB, false, item.italicB, size);
    FirstLabel->move(5, 1);
    // A first line with nothing on it (its part not asked for, no grade or
    // strokes beside it) takes no room: the readings move up to its place
    // rather than leave an empty strip at the top.
    const bool firstLine = !item.first.isEmpty() || !item.corner.isEmpty();
    const int below = firstLine ? FirstLabel->y() + FirstLabel->height() : FirstLabel->y();
    // An empty label takes no room.
    const auto widthOf = [](const QLabel* l, const QString& text) { return text.isEmpty() ? 0 : l->width(); };
    LabelA->move(6, below);
    LabelB->move(item.lineBAfterA ? LabelA->x() + widthOf(LabelA, item.lineA) + 10 : LabelA->x(), below);
    const int firstRight = FirstLabel->x() + widthOf(FirstLabel, item.first);
    // With a first text 30 wide and a corner 20 wide, firstRight is 35 and this gives 70. A second
    // reading 80 wide at x 6 raises it to 90. A full-width card is then 90 wide, any other 35 + 5
    // = 40.
    int w = widthOf(CornerLabel, item.corner) + firstRight + 15;
    w = std::max(w, LabelB->x() + widthOf(LabelB, item.lineB) + 4);
    w = item.fullWidth ? std::max(w, 65) : firstRight + 5;
    CornerLabel->move(w - 5 - CornerLabel->width(),
                      FirstLabel->y() + FirstLabel->height() / 2 - CornerLabel->height() / 2);
    // Both reading lines start at the same height, so the taller one sets the card's bottom.
    const int h = (!item.lineA.isEmpty() || !item.lineB.isEmpty()) ? below + std::max(LabelA->height(), LabelB->height()) + 2
                                                                   : below + 2;
    // Kept for sizeHint, so that a layout holding the card gives it this size; updateGeometry
    // tells the layout that it changed.
    m_laidOut = QSize(w, h);
    resize(m_laidOut);
    updateGeometry();
}

QSize TItemHintCard::sizeHint() const { return m_laidOut.isValid() ? m_laidOut : QFrame::sizeHint(); }

// A widget holds one graphics effect and deletes the old one when another is set, so either branch
// also removes the opacity effect left by a fade.
void TItemHintCard::SetShadow(bool on) {
    if (!on) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(3.5, 3.5);  // distance 5 at 45 degrees
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 153));
    setGraphicsEffect(shadow);
}

void TItemHintCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(200, 200, 170));
    p.setBrush(kFill);
    // The half-pixel inset puts the one-pixel border on pixel centres, where it stays sharp and is
    // not cut at the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

void TFloatingHint::ShowItemHint(const ItemHint& item, QPoint at) {
    // Nothing asked for is known of this item (an unedited kanji with only
    // its readings asked): no card rather than an empty sliver.
    if (item.first.trimmed().isEmpty() && item.corner.trimmed().isEmpty() && item.lineA.trimmed().isEmpty() &&
        item.lineB.trimmed().isEmpty()) {
        HideHint();
        return;
    }
    // The same item asked for again leaves the card as it is, so moving the pointer within an item
    // does not restart the fade.
    if (isVisible() && m_tag == item.tag) return;
    if (m_fade) m_fade->stop();
    for (QLabel* l : HintLabel) l->hide();
    LayOutItem(item);
    m_tag = item.tag;
    const QWidget* host = parentWidget();
    move(hints::PlaceHint(at.x(), at.y(), width(), height(), host->width(), host->height(), false));
    show();
    raise();
    fadeIn();
}

// Labels are created on demand and reused by later hints, so a caller has to hide those left over
// before it fills its own.
QLabel* TFloatingHint::label(int j) {
    while (HintLabel.size() <= j) {
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(false);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        HintLabel << l;
    }
    return HintLabel[j];
}

// isHidden tells whether a label itself was hidden, so the count holds even while the card is not
// on view.
int TFloatingHint::visiblePieces() const {
    return int(std::count_if(HintLabel.begin(), HintLabel.end(), [](QLabel* l) { return !l->isHidden(); }));
}

bool TFloatingHint::busy() {
    // A text, word or reading hint waits until the hint on view is hidden:
    // the pointer leaving its item hides it first.
    if (isVisible()) return true;
    if (m_fade) m_fade->stop();
    return false;
}

void TFloatingHint::ShowCommonHint(const QString& s, QPoint at) {
    if (s.isEmpty() || busy()) return;
    for (QLabel* l : HintLabel) l->hide();
    for (QLabel* l : {FirstLabel, CornerLabel, LabelA, LabelB}) l->hide();
    // Drops the last item's tag, so that ShowItemHint does not take this text for that item's card
    // and return early.
    m_tag = 0;
    const std::vector<hints::HintPiece> pieces = hints::ParseHintMarkup(s);
    int x = 5, y = 2, right = 0, bottom = 0;
    QLabel* previous = nullptr;
    // Pieces run on to the right until one starts a new line. With widths 30 and 20 the second
    // starts at 35 and the card becomes 55 + 5 = 60 wide; if it starts a new line, it goes back to
    // x 5, one label height lower.
    for (size_t j = 0; j < pieces.size(); ++j) {
        const hints::HintPiece& p = pieces[j];
        if (previous && p.newLine) {
            y += previous->height();
            x = 5;
        } else if (previous) {
            x = previous->x() + previous->width();
        }
        QLabel* l = label(int(j));
        QFont f = withJapaneseFallback(font());
        f.setPointSize(std::max(6, BaseFontSize + FontSizeIncrement));
        f.setItalic(p.italic);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, p.key ? kKeyColour : QColor(Qt::black));
        l->setPalette(pal);
        l->setText(p.text);
        l->adjustSize();
        l->move(x, y);
        l->show();
        right = std::max(right, x + l->width());
        bottom = y + l->height();
        previous = l;
    }
    const int w = right + 5, h = bottom + 4;
    resize(w, h);
    const QWidget* host = parentWidget();
    move(hints::PlaceHint(at.x(), at.y(), w, h, host->width(), host->height(), true));
    show();
    raise();
    fadeIn();
}

void TFloatingHint::ShowTangoHint(const QString& writing, const QString& reading, const QString& wordMeaning,
                                  QPoint at) {
    if (busy()) return;
    m_tag = 0;
    for (QLabel* l : HintLabel) l->hide();
    CornerLabel->hide();
    LabelA->hide();
    // Bold is cleared because FirstLabel may still have it from an item hint.
    const auto style = [](QLabel* l, int size, bool italic, const QColor& colour) {
        QFont f = l->font();
        f.setPointSize(std::max(6, size));
        f.setItalic(italic);
        f.setBold(false);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
    };
    style(FirstLabel, BaseFontSize + FontSizeIncrement + 5, false, Qt::black);
    FirstLabel->setText(writing);
    FirstLabel->adjustSize();
    FirstLabel->move(5, 2);
    FirstLabel->show();

    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    style(LabelB, BaseFontSize + FontSizeIncrement, false, QColor::fromRgba(TranscriptionFont.Color));
    // Kana are worked out from the writing together with the reading; the other scripts need the
    // reading alone.
    LabelB->setText(t.B_hiragana() || t.B_katakana() ? WordReadingInKana(writing, reading)
                                                      : TranscribeReading(reading, 0));
    LabelB->adjustSize();
    LabelB->move(FirstLabel->x(), FirstLabel->y() + FirstLabel->height());
    LabelB->show();

    const hints::WordHintMeaning m = hints::WordHintMeaningLines(wordMeaning);
    int right = FirstLabel->x() + FirstLabel->width() + 15;
    right = std::max(right, LabelB->x() + LabelB->width() + 4);
    int y = LabelB->y() + LabelB->height();
    int bottom = y;
    for (int j = 0; j < 2; ++j) {
        const QString text = j == 0 ? m.first : m.second;
        // Only the second meaning line is left out when empty; the first is always placed.
        if (j == 1 && text.isEmpty()) break;
        QLabel* l = label(j);
        style(l, BaseFontSize + FontSizeIncrement, m.italic, Qt::black);
        l->setText(text);
        l->adjustSize();
        l->move(FirstLabel->x(), y);
        l->show();
        right = std::max(right, l->x() + l->width() + 4);
        y += l->height();
        bottom = y;
    }
    const int w = right, h = bottom + 3;
    resize(w, h);
    const QWidget* host = parentWidget();
    move(hints::PlaceHint(at.x(), at.y(), w, h, host->width(), host->height(), false));
    show();
    raise();
    fadeIn();
}

// Reading hints only where readings are written in kana: over romaji or
// Cyrillic a hint would repeat what the reading already says.
int TFloatingHint::TranscriptionHintMode() {
    return CurrentTranscriptionSettings.HintMode(RussianEdition);
}

void TFloatingHint::ShowTranscriptionHint(const QString& reading, int x1, int x2, int y, bool onSpeaker) {
    const int mode = TranscriptionHintMode();
    // Mode 0 means no reading hint, but a speaker shows its hint in any mode.
    if (reading.isEmpty() || (mode == 0 && !onSpeaker)) return;
    if (busy()) return;
    m_tag = 0;
    for (QLabel* l : HintLabel) l->hide();
    for (QLabel* l : {FirstLabel, CornerLabel, LabelA, LabelB}) l->hide();
    // In the entry's transcription face and colour, a size smaller.
    QLabel* l = label(2);
    QFont f = TranscriptionFont.Font.toQFont();
    // This size is in pixels, unlike the point sizes of the other hints: 14.4 rounds to 14 and
    // gives 13.
    f.setPixelSize(std::max(6, int(std::lround(TranscriptionFont.Font.Size)) - 1));
    f.setBold(false);
    f.setItalic(false);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(TranscriptionFont.Color));
    l->setPalette(pal);
    const TranscriptionSettings& t = CurrentTranscriptionSettings;
    // A speaker's hint speaks the chosen script: kana when kana are chosen.
    if (onSpeaker && (t.B_hiragana() || t.B_katakana()))
        l->setText(hints::SpeakerKanaHintText(reading, t.B_katakana()));
    else
        l->setText(hints::TranscriptionHintText(reading, RussianEdition && mode == 1));
    l->adjustSize();
    l->move(5, 2);
    l->show();
    const int w = l->x() + l->width() + 5, h = l->y() + l->height() + 4;
    resize(w, h);
    const QWidget* host = parentWidget();
    const int fh = host->height();
    // The card goes 10 below y if it fits there, else above. In a parent 300 high, a card 24 high
    // goes to 210 for y 200, but for y 280 it would need 309 and goes to 236.
    const int top = fh >= y + h + 5 ? y + 10 : y - h - 20;
    // Only the horizontal place is taken from PlaceHint, centred between x1 and x2: 100 and 140
    // with a card 30 wide ask for 105.
    const QPoint at = hints::PlaceHint(int(std::lround(x1 + (x2 - x1) / 2.0 - w / 2.0)), 0, w, h, host->width(), fh, false);
    // A card placed above could start over the parent's top edge: y 30 and height 24 give -14,
    // which becomes 0.
    move(at.x(), std::max(0, top));
    show();
    raise();
    fadeIn();
}

// A fade stopped before its end sends no finished signal, so a hint hidden midway gets no shadow.
// The tag may stay, since ShowItemHint compares it only while the card is visible.
void TFloatingHint::HideHint() {
    if (m_fade) m_fade->stop();
    hide();
}

void TFloatingHint::fadeIn() {
    // While the hint fades in it has no shadow; the shadow comes at the end.
    auto* opacity = new QGraphicsOpacityEffect(this);
    opacity->setOpacity(0);
    // This deletes the effect in place, be it a shadow or an earlier opacity. The old animation
    // was bound to that effect, so a new one is made for each fade.
    setGraphicsEffect(opacity);
    if (m_fade) m_fade->deleteLater();
    m_fade = new QPropertyAnimation(opacity, "opacity", this);
    m_fade->setDuration(200);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setEasingCurve(QEasingCurve::OutExpo);
    // SetShadow replaces or removes the opacity effect, so the finished card is drawn without it.
    connect(m_fade, &QPropertyAnimation::finished, this, [this] { SetShadow(Shadow); });
    m_fade->start();
}

namespace {

// Returns null both without a widget and when its window has no hint; the callers handle the two
// cases alike.
TFloatingHint* windowHint(QWidget* over) {
    QWidget* w = over ? over->window() : nullptr;
    return w ? w->findChild<TFloatingHint*>() : nullptr;
}

}  // namespace

void ShowWindowHint(QWidget* over, const QString& s, QPoint at) {
    // An empty text hides whatever is shown, as it does with QToolTip.
    if (s.isEmpty()) {
        HideWindowHint(over);
        return;
    }
    TFloatingHint* hint = windowHint(over);
    if (!hint) {
        QToolTip::showText(at, s, over);
        return;
    }
    // The point arrives in screen coordinates, which the tool tip takes as they are; the hint is a
    // child widget and needs them relative to its parent.
    hint->ShowCommonHint(HintTextOf(s), hint->parentWidget()->mapFromGlobal(at));
}

QString HintTextOf(const QString& tip) {
    if (hints::IsHintMarkup(tip)) return tip;
    // The labels show plain text, so tags are removed and entities resolved: "a &amp; b" becomes
    // "a & b".
    return QTextDocumentFragment::fromHtml(tip).toPlainText();
}

// Either the window's hint or Qt's tool tip may have shown the text, so both are hidden.
void HideWindowHint(QWidget* over) {
    if (TFloatingHint* hint = windowHint(over)) hint->HideHint();
    QToolTip::hideText();
}
