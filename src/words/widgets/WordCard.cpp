#include "words/widgets/WordCard.h"

#include "words/WordPage.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/Syllables.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace words {

// The card's drawing surface: paints the entry and hands the mouse to the card.
class CardCanvas : public QWidget {
public:
    explicit CardCanvas(TOneTangoForm* card) : QWidget(card), m_card(card) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const WordFonts& f = m_card->fonts();
        p.fillRect(rect(), QColor::fromRgba(m_card->pictureColour()));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        PaintEntry(p, m_card->m_layout, f, 0, TopMargin);
    }
    void mousePressEvent(QMouseEvent* e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!m_card->m_dragging) {
            const HitResult h = m_card->hitAt(e->position());
            static const WordHintHooks none;
            const WordHintHooks& hooks = m_card->hintHooks ? m_card->hintHooks() : none;
            const LayoutOptions o = m_card->options ? m_card->options() : LayoutOptions();
            setCursor(ShowWordHint(hooks, h, &m_card->m_layout, this, QPointF(0, TopMargin), e->position(),
                                   m_card->fonts(), o.transcriptionOnSpeaker && o.speakerIcons, 30));
        }
        forward(e);
    }
    void leaveEvent(QEvent*) override {
        if (m_card->hintHooks && m_card->hintHooks().HideHint) m_card->hintHooks().HideHint();
    }
    void mouseReleaseEvent(QMouseEvent* e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { forward(e); }

public:
    static constexpr double TopMargin = 5;

private:
    void forward(QMouseEvent* e) {
        QMouseEvent copy(e->type(), m_card->mapFromGlobal(e->globalPosition()), e->globalPosition(), e->button(),
                         e->buttons(), e->modifiers());
        copy.setAccepted(false);
        switch (e->type()) {
        case QEvent::MouseButtonPress: m_card->mousePressEvent(&copy); break;
        case QEvent::MouseMove: m_card->mouseMoveEvent(&copy); break;
        case QEvent::MouseButtonRelease: m_card->mouseReleaseEvent(&copy); break;
        case QEvent::MouseButtonDblClick: m_card->mouseDoubleClickEvent(&copy); break;
        default: break;
        }
        m_lastCanvasPos = e->position();
    }
    TOneTangoForm* m_card;

public:
    QPointF m_lastCanvasPos;
};

// The card's scroll box: what the picture leaves of it takes the picture's colour.
class CardScroll : public QScrollArea {
public:
    CardScroll(TOneTangoForm* card) : QScrollArea(card), m_card(card) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), QColor::fromRgba(m_card->pictureColour()));
    }

private:
    TOneTangoForm* m_card;
};

TOneTangoForm::TOneTangoForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("SingleTango"));
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("#SingleTango { border: 2px solid #808080; }"));
    m_scroll = new CardScroll(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_canvas = new CardCanvas(this);
    m_scroll->setWidget(m_canvas);
    hide();
}

void TOneTangoForm::setKeptOnTop(bool on) {
    m_keep = on;
    setStyleSheet(on ? QStringLiteral("#SingleTango { border: 2px solid #C06000; }")
                     : QStringLiteral("#SingleTango { border: 2px solid #808080; }"));
}

void TOneTangoForm::HideSingleTango() {
    if (!m_keep) hide();
}

bool TOneTangoForm::ShowTango(int nomer, QPoint at, bool keepPlace) {
    const int n = std::abs(nomer);
    WQType w;
    if (!lookup || !lookup(n, w)) return false;
    m_word = w;
    layOutWord();
    const bool place = !keepPlace || !isVisible();
    // Shown first: what the window adds to the card as it appears (room
    // for its buttons) is part of the size that must stay inside.
    show();
    raise();
    if (place) {
        // Keep the card inside the window: 20 pixels before its right edge,
        // 40 above its bottom, never at a negative position.
        QPoint p = at;
        const QWidget* host = parentWidget();
        if (host) {
            const int W = host->width(), H = host->height();
            const int cardW = width(), cardH = height();
            if (p.y() + cardH > H - WindowBottomGap) p.setY(H - WindowBottomGap - cardH);
            if (p.x() + cardW > W - 20) {
                p.setX(W - 20 - cardW);
                const bool rightOfLeftContainer = !LeftContainerRight || p.x() >= LeftContainerRight();
                if (rightOfLeftContainer && p.y() + 40 + cardH <= H - WindowBottomGap) p.setY(p.y() + 40);
            }
        }
        move(std::max(0, p.x()), std::max(0, p.y()));
    }
    m_canvas->update();
    return true;
}

void TOneTangoForm::layOutWord() {
    const WQType& w = m_word;
    LayoutOptions o = options ? options() : LayoutOptions();
    o.cardMode = true;
    // The card is a picture whatever view the results are in.
    o.plainTextView = false;
    o.drillCard = DrillCardMode;
    SampleQuery samples;
    if (w.Section == 2 && samplesOf) samples.rows = samplesOf(w.Nomer);
    m_layout = LayoutEntry(w, o, fonts(), lookup, &samples);
    // As wide as the widest thing drawn and 10 more; as tall as the word
    // from its top margin down to where a next word would start, so that it
    // ends with the room the list leaves between two words.
    const int contentW = int(std::ceil(m_layout.widest)) + 10;
    const int contentH = int(std::ceil(CardCanvas::TopMargin + m_layout.next));
    m_content = QSize(contentW, contentH);
    // A word taller than the room it is given would run out of the window,
    // its last senses out of reach: there the card stops at the room, inside
    // its 2-pixel border, and scrolls.
    const int limitH = (maxHeight ? std::max(60, maxHeight()) : 300) - 4;
    const bool scrolls = contentH > limitH;
    const int h = std::min(contentH, limitH) + 4;
    const int bar = scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    const int wdt = contentW + 4 + bar + ButtonRoom;
    // The drill's card may scroll whenever its panel is lower than the word.
    m_scroll->setVerticalScrollBarPolicy(DrillCardMode || scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    resize(wdt, h);
    fitPicture();
}

void TOneTangoForm::RelayOut() {
    if (m_layout.nomer == 0) return;
    layOutWord();
    m_canvas->update();
}

QRgb TOneTangoForm::pictureColour() const {
    if (m_word.Section == 2) return 0xFFD8E0FF;
    // A word-row colour being chosen on the fonts page shows on the popup
    // at once; the drill's card keeps the colour in force until it is applied.
    if (SingleTangoRectangleColor && !DrillCardMode) return SingleTangoRectangleColor;
    return fonts ? fonts().background : WordFonts::current().background;
}

QSize TOneTangoForm::pictureSize() const { return m_canvas->size(); }

void TOneTangoForm::fitPicture() {
    m_scroll->setGeometry(2, 2, std::max(0, width() - 4 - ButtonRoom), std::max(0, height() - 4));
    if (!m_content.isValid()) return;  // no word shown yet
    if (!DrillCardMode) {
        m_canvas->setFixedSize(m_content);
        return;
    }
    // In a drill the picture fills its box but 4 units, so that a short
    // word stands on the word rows' colour down to the panel's bottom.
    const int inset = 4;
    const int h = std::max(m_content.height(), m_scroll->height() - inset);
    const int bar = h > m_scroll->height() ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    const int w = std::max(m_content.width(), m_scroll->width() - bar - inset);
    m_canvas->setFixedSize(w, h);
}

void TOneTangoForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    fitPicture();
}

QPoint TOneTangoForm::layoutPointInParent(QPointF p) const {
    const QPoint inCanvas(int(std::lround(p.x())), int(std::lround(p.y() + CardCanvas::TopMargin)));
    return parentWidget() ? m_canvas->mapTo(parentWidget(), inCanvas) : m_canvas->mapTo(this, inCanvas);
}

HitResult TOneTangoForm::hitAt(QPointF p) const {
    // The card holds one entry; its page is made on the fly for the common hit-test.
    HitResult r;
    const QPointF q(p.x(), p.y() - CardCanvas::TopMargin);
    for (const CharArea& a : m_layout.chars)
        if (a.isKanji && a.x < q.x() && q.x() < a.x + a.size && a.y < q.y() && q.y() < a.y + a.size) {
            r.kanji = a.code;
            r.onGlyph = true;
            r.entry = 0;
            return r;
        }
    for (const ReferenceArea& a : m_layout.refs)
        if (a.code != 0 && a.x1 < q.x() && q.x() < a.x2 && a.y < q.y() && q.y() < a.y + a.h + a.h / 8) {
            r.reference = a.code;
            r.entry = 0;
            return r;
        }
    for (int k = 0; k < m_layout.hints.size(); ++k) {
        const HintArea& h = m_layout.hints[k];
        if (!h.tr.isEmpty() && h.x1 <= q.x() && q.x() <= h.x2 && h.y1 <= q.y() && q.y() <= h.y2) {
            r.hint = k;
            r.entry = 0;
            return r;
        }
    }
    for (const HintArea& h : m_layout.hints)
        if (h.speaker && h.x2 + 5 <= q.x() && q.x() <= h.x2 + m_layout.SpeakerIconSize + 5 && h.y1 - 2 <= q.y() && q.y() <= h.y2 + 2)
            r.speakerEntry = 0;
    for (const CharArea& a : m_layout.chars)
        if (a.x <= q.x() && q.x() <= a.x + a.size && a.y <= q.y() && q.y() <= a.y + a.size) r.onGlyph = true;
    return r;
}

QString TOneTangoForm::TextByPosition(QPointF p, bool noBrackets, bool* firstInEntry) const {
    return WrittenWordAt(m_layout.chars, p.x(), p.y() - CardCanvas::TopMargin, noBrackets, firstInEntry);
}

QPoint TOneTangoForm::WordMenuPoint(QPointF p) const {
    return m_canvas->mapToGlobal(p.toPoint()) + QPoint(-10, 50);
}

void TOneTangoForm::clickAt(QPointF p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
    const HitResult h = hitAt(p);
    // On a tablet every button is the finger's left click.
    if (b == Qt::LeftButton || IsTabletPC()) {
        if (h.reference < 0) {
            if (OpenKanji) OpenKanji(-h.reference);
        } else if (h.reference > 0) {
            ShowTango(h.reference, pos(), true);
        } else if (h.kanji > 0 && h.kanji <= 13108) {
            const Qt::KeyboardModifiers mods = m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (mods == Qt::NoModifier) {
                if (OpenKanji) OpenKanji(h.kanji);
            } else if (mods == Qt::ShiftModifier) {
                if (KanjiToBox) KanjiToBox(h.kanji);
            } else if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
                if (OpenInExtraEntry) OpenInExtraEntry(h.kanji, mods == Qt::ControlModifier ? 1 : 2);
            }
        } else if (h.speakerEntry >= 0 && PlaySound && !m_layout.chars.isEmpty()) {
            // The icon plays the headword: the text at its first glyph.
            const CharArea& first = m_layout.chars.front();
            PlaySound(m_layout.hepburn, TextByPosition(QPointF(first.x + 2, first.y + 2 + CardCanvas::TopMargin), false));
        }
    } else if (b == Qt::RightButton && m == Qt::NoModifier && h.kanji > 0 && h.reference == 0 && ContextMenu) {
        // Kana and signs of the card open no menu.
        ContextMenu(p);
    }
}

void TOneTangoForm::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton || IsTabletPC()) {
        m_dragging = true;
        m_dragStart = e->globalPosition().toPoint();
        m_startPos = pos();
    }
}

void TOneTangoForm::mouseMoveEvent(QMouseEvent* e) {
    if (m_dragging && ((e->buttons() & Qt::LeftButton) || (IsTabletPC() && e->buttons() != Qt::NoButton))) {
        const QPoint d = e->globalPosition().toPoint() - m_dragStart;
        if (d.manhattanLength() > 3) move(m_startPos + d);
    }
}

void TOneTangoForm::mouseReleaseEvent(QMouseEvent* e) {
    const bool moved = m_dragging && (pos() - m_startPos).manhattanLength() > 3;
    m_dragging = false;
    if (moved) return;
    const QPointF p = m_canvas->mapFromGlobal(e->globalPosition());
    clickAt(p, e->button(), e->modifiers());
}

void TOneTangoForm::mouseDoubleClickEvent(QMouseEvent*) { setKeptOnTop(!m_keep); }

}  // namespace words
