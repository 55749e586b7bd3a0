#include "words/widgets/WordHistoryView.h"

#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace words {

namespace {
constexpr int kRowHeight = 50;
constexpr int kFirstRow = 40;
QString T3(int l, const char* en, const char* ru) { return QString::fromUtf8(l == 2 ? ru : en); }
}  // namespace

WordHistoryView::WordHistoryView(WordHistory* history, QWidget* parent) : QWidget(parent), m_history(history) {
    setObjectName(QStringLiteral("PhDHistory"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xDC));
    setPalette(pal);
}

void WordHistoryView::refresh() {
    setMinimumHeight(kFirstRow + kRowHeight * std::max(1, m_history->size()) + 10);
    update();
}

void WordHistoryView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xF5, 0xF5, 0xDC));
    m_cells.clear();
    QFont title = font();
    title.setPixelSize(16);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xD2, 0x69, 0x1E));
    p.drawText(QPointF(40, 24), T3(language, "History of search for words", "История поиска слов"));
    QFont text = font();
    text.setPixelSize(13);
    QFont kanji = text;
    kanji.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic"), text.family()});
    kanji.setPixelSize(18);
    const int leftEdge = m_history->size() > 1000 ? 40 : m_history->size() > 100 ? 35 : 30;
    int y = kFirstRow;
    for (int t = m_history->last(); t >= 0; --t, y += kRowHeight) {
        const SQHType& q = m_history->at(t);
        p.setFont(text);
        const QString num = QString::number(t + 1) + QLatin1Char('.');
        const bool current = t == m_history->top();
        QFont nf = text;
        nf.setBold(current);
        p.setFont(nf);
        p.setPen(current ? QColor(0xFF, 0, 0) : QColor(0x80, 0x80, 0x80));
        const int nw = p.fontMetrics().horizontalAdvance(num);
        const QRect numRect(leftEdge - 10 - nw, y + 12, nw, 18);
        p.drawText(numRect, Qt::AlignLeft | Qt::AlignVCenter, num);
        m_cells.append({numRect, 4, t});
        int x = leftEdge + 4;
        p.setFont(text);
        // Texts searched.
        auto box = [&](const QString& s, QColor c, int top) {
            const int w = p.fontMetrics().horizontalAdvance(s) + 8;
            const QRect r(x, top, w, 20);
            p.setPen(QColor(0x60, 0x60, 0x60));
            p.setBrush(Qt::white);
            p.drawRect(r);
            p.setPen(c);
            p.drawText(r, Qt::AlignCenter, s);
            p.setBrush(Qt::NoBrush);
            return w;
        };
        int tw = 0;
        if (!q.Reading.isEmpty() && !q.Meaning.isEmpty()) {
            tw = std::max(box(q.Reading, QColor(0, 0, 0x80), y + 2), box(q.Meaning, QColor(0xB2, 0x22, 0x22), y + 24));
        } else if (!q.Reading.isEmpty()) {
            tw = box(q.Reading, QColor(0, 0, 0x80), y + 12);
        } else if (!q.Meaning.isEmpty()) {
            tw = box(q.Meaning, QColor(0xB2, 0x22, 0x22), y + 12);
        } else if (!q.Clpbrd.isEmpty() && !q.hasKanji()) {
            p.setPen(QColor(0x80, 0x80, 0x80));
            const QString d = T3(language, "Direct input", "Прямой ввод");
            p.drawText(QPointF(x, y + 28), d);
            tw = p.fontMetrics().horizontalAdvance(d);
        }
        x += tw + (tw ? 8 : 0);
        // Kanji of the box.
        if (q.hasKanji()) {
            p.setFont(kanji);
            for (int k : q.K) {
                const QRect r(x, y + 8, 30, 30);
                p.setPen(QColor(0x60, 0x60, 0x60));
                p.setBrush(QColor(0xF2, 0xF2, 0xF2));
                p.drawRect(r);
                p.setBrush(Qt::NoBrush);
                if (k > 0) {
                    p.setPen(Qt::black);
                    p.drawText(r, Qt::AlignCenter, CodeToText(k));
                    m_cells.append({r, 1, k});
                }
                x += 34;
            }
            if (q.TheMode == 1 && q.R[3][3] > 3) {
                p.setFont(text);
                p.drawText(QPointF(x, y + 28), QString::number(q.R[3][3]));
            }
            x += 6;
        }
        // Count circle.
        p.setFont(text);
        const QRect circle(x, y + 6, 38, 38);
        p.setPen(QColor(0x6A, 0x5A, 0xCD));
        p.setBrush(QColor(0xE6, 0xE6, 0xFA));
        p.drawEllipse(circle);
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(0x2F, 0x4F, 0x4F));
        QFont small = text;
        small.setPixelSize(10);
        p.drawText(circle.adjusted(0, 4, 0, -16), Qt::AlignHCenter | Qt::AlignBottom, QString::number(q.N));
        p.setFont(small);
        p.drawText(circle.adjusted(0, 20, 0, 0), Qt::AlignHCenter | Qt::AlignTop, T3(language, "words", "слов"));
        m_cells.append({circle, 3, t});
        x += 46;
        // First words.
        p.setFont(kanji);
        p.setPen(QColor(0x30, 0x30, 0x30));
        int drawnWords = 0;
        for (int i = 0; i < SQHType::Words && q.TI[size_t(i)] > 0; ++i) {
            const int w = p.fontMetrics().horizontalAdvance(q.TW[size_t(i)]);
            if (x + w > width() - 40) break;
            const QRect r(x, y + 10, w, 28);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, q.TW[size_t(i)]);
            m_cells.append({r, 11 + i, t});
            x += w + 14;
            ++drawnWords;
        }
        if (drawnWords < q.N && drawnWords > 0) p.drawText(QPointF(x - 8, y + 30), QStringLiteral("…"));
        // Delete cross.
        QFont bold = text;
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(QColor(0xB2, 0x22, 0x22));
        const QRect cross(width() - 20, y + 4, 12, 14);
        p.drawText(cross, Qt::AlignCenter, QStringLiteral("×"));
        m_cells.append({cross, 5, t});
        p.setPen(QColor(0xDD, 0xDD, 0xC8));
        p.drawLine(leftEdge, y + kRowHeight - 2, width() - 6, y + kRowHeight - 2);
    }
}

void WordHistoryView::mouseMoveEvent(QMouseEvent* e) {
    for (const Cell& c : m_cells) {
        if (!c.rect.contains(e->position().toPoint())) continue;
        setCursor(c.sort == 3 ? Qt::ArrowCursor : Qt::PointingHandCursor);
        if (c.sort >= 11) {
            const SQHType& q = m_history->at(c.code);
            const size_t i = size_t(c.sort - 11);
            if (m_hintCell.sort == c.sort && m_hintCell.code == c.code) return;
            hideWordHint();
            if (ShowTangoHint) {
                // An italic gloss ("|...") is drawn in italics by the word hint.
                ShowTangoHint(q.TW[i], q.TT[i], q.TM[i], mapToGlobal(c.rect.bottomLeft() + QPoint(0, 20)));
                m_hintCell = c;
            } else {
                QString meaning = q.TM[i].trimmed().toHtmlEscaped();
                if (meaning.startsWith(QLatin1Char('|'))) meaning = QStringLiteral("<i>") + meaning.mid(1) + QStringLiteral("</i>");
                QToolTip::showText(e->globalPosition().toPoint(),
                                   q.TW[i].toHtmlEscaped() + QStringLiteral("  [") +
                                       ApplyLongVowelMarks(TranscribeReading(q.TT[i], 1)).toHtmlEscaped() +
                                       QStringLiteral("]  ") + meaning,
                                   this);
            }
            return;
        }
        hideWordHint();
        QString tip;
        if (c.sort == 3 || c.sort == 4) tip = T3(language, "Show", "Вывести");
        else if (c.sort == 5) tip = T3(language, "Remove from history", "Удалить из истории");
        if (!tip.isEmpty()) QToolTip::showText(e->globalPosition().toPoint(), tip, this);
        return;
    }
    hideWordHint();
    unsetCursor();
}

void WordHistoryView::hideWordHint() {
    if (m_hintCell.sort == 0) return;
    m_hintCell = Cell();
    if (HideHint) HideHint();
}

void WordHistoryView::mousePressEvent(QMouseEvent* e) {
    hideWordHint();
    QWidget::mousePressEvent(e);
}

void WordHistoryView::leaveEvent(QEvent* e) {
    hideWordHint();
    QWidget::leaveEvent(e);
}

void WordHistoryView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    for (const Cell& c : m_cells) {
        if (!c.rect.contains(e->position().toPoint())) continue;
        if (c.sort == 1) {
            if (OpenKanji) OpenKanji(c.code);
        } else if (c.sort == 3 || c.sort == 4) {
            if (Rerun) Rerun(c.code);
        } else if (c.sort == 5) {
            m_history->remove(c.code);
            refresh();
            if (Changed) Changed();
        } else if (c.sort >= 11) {
            const int nomer = m_history->at(c.code).TI[size_t(c.sort - 11)];
            if (ShowWord) ShowWord(nomer, mapTo(window(), c.rect.bottomLeft() + QPoint(0, 20)));
        }
        return;
    }
}

}  // namespace words
