#include "toolkit/widgets/FloatingHint.h"

#include "toolkit/HintMarkup.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

namespace {
const QColor kFill(254, 254, 220);
const QColor kKeyColour(165, 42, 42);
}  // namespace

TFloatingHint::TFloatingHint(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("KanjiHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    for (int j = 0; j < 3; ++j) label(j)->hide();
}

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

int TFloatingHint::visiblePieces() const {
    return int(std::count_if(HintLabel.begin(), HintLabel.end(), [](QLabel* l) { return !l->isHidden(); }));
}

void TFloatingHint::ShowCommonHint(const QString& s, QPoint at) {
    if (s.isEmpty() || isVisible()) return;
    for (QLabel* l : HintLabel) l->hide();
    const std::vector<hints::HintPiece> pieces = hints::ParseHintMarkup(s);
    int x = 5, y = 2, right = 0, bottom = 0;
    QLabel* previous = nullptr;
    for (size_t j = 0; j < pieces.size(); ++j) {
        const hints::HintPiece& p = pieces[j];
        if (previous && p.newLine) {
            y += previous->height();
            x = 5;
        } else if (previous) {
            x = previous->x() + previous->width();
        }
        QLabel* l = label(int(j));
        QFont f = font();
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

void TFloatingHint::HideHint() {
    if (m_fade) m_fade->stop();
    hide();
}

void TFloatingHint::fadeIn() {
    // While the hint fades in it has no shadow; the shadow comes at the end.
    auto* opacity = new QGraphicsOpacityEffect(this);
    opacity->setOpacity(0);
    setGraphicsEffect(opacity);
    if (m_fade) m_fade->deleteLater();
    m_fade = new QPropertyAnimation(opacity, "opacity", this);
    m_fade->setDuration(200);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setEasingCurve(QEasingCurve::OutExpo);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (!Shadow) {
            setGraphicsEffect(nullptr);
            return;
        }
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setOffset(3.5, 3.5);  // distance 5 at 45 degrees
        shadow->setBlurRadius(4);
        shadow->setColor(QColor(0, 0, 0, 153));
        setGraphicsEffect(shadow);
    });
    m_fade->start();
}

void TFloatingHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(200, 200, 170));
    p.setBrush(kFill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}
