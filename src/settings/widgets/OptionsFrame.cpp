#include "settings/widgets/OptionsFrame.h"

#include "data/ProgramState.h"
#include "settings/widgets/WheelGuard.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TOptsFrame::TOptsFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Opts"));
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int i = 0; i < OptionsSubPageCount; ++i) {
        auto* b = new QToolButton(this);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        static const char* names[] = {"GeneralStuffButton", "TranscriptionButton", "UtilityGroupsButton",
                                      "QuilloSettingsButton", "FontsButton", "FreshDataButton",
                                      "EntryFormatButton", "TTorBitmapButton", "StatisticsButton"};
        b->setObjectName(QString::fromLatin1(names[i]));
        group_->addButton(b, i);
        buttons_[size_t(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { OpenSubPage(static_cast<OptionsSubPage>(i)); });
    }
    buttons_[0]->setChecked(true);
    captionRectangle_ = new QFrame(this);
    captionRectangle_->setObjectName(QStringLiteral("CaptionRectangle"));
    captionRectangle_->setFrameShape(QFrame::StyledPanel);
    caption_ = new QLabel(captionRectangle_);
    caption_->setObjectName(QStringLiteral("TheCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    QFont f = caption_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    caption_->setFont(f);
    captionPointSize_ = f.pointSizeF();
    auto* cl = new QVBoxLayout(captionRectangle_);
    cl->setContentsMargins(4, 0, 4, 0);
    cl->addWidget(caption_);
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
    scrollBox_->setWidgetResizable(true);
    scrollBox_->setFrameShape(QFrame::NoFrame);
    holder_ = new QWidget;
    auto* hl = new QVBoxLayout(holder_);
    hl->setContentsMargins(0, 0, 0, 0);
    // One row per sub-page, only one of them shown; the pages stay at the top.
    hl->setSpacing(0);
    hl->addStretch(1);
    scrollBox_->setWidget(holder_);
    SwitchLanguage();
}

void TOptsFrame::SetSubPage(OptionsSubPage page, QWidget* widget, std::function<void()> prepare) {
    const size_t i = size_t(page);
    if (rows_[i]) {
        holder_->layout()->removeWidget(rows_[i]);
        rows_[i]->deleteLater();  // the old page with it
        rows_[i] = nullptr;
    }
    pages_[i] = widget;
    prepare_[i] = std::move(prepare);
    if (widget) {
        // Centred between two stretches rather than by an alignment: the
        // scroll box's height then comes from the page's height at the
        // page's own width, which wrapped texts make taller than at the
        // box's width.
        rows_[i] = new QWidget(holder_);
        // As narrow as the view: a page wider than it is squeezed (and its
        // font made smaller by fitSubPage); scrolled sideways only when even
        // the smallest font does not fit it (fitSubPage).
        rows_[i]->setMinimumWidth(1);
        auto* row = new QHBoxLayout(rows_[i]);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(widget);
        row->addStretch(1);
        auto* hl = static_cast<QVBoxLayout*>(holder_->layout());
        hl->insertWidget(hl->count() - 1, rows_[i]);
        widget->setVisible(page == current_ && openedOnce_);
        GuardWheelOfBoxes(widget);
        widget->installEventFilter(this);
    }
}

void TOptsFrame::OpenSubPage(OptionsSubPage page) {
    openedOnce_ = true;
    const size_t i = size_t(page);
    buttons_[i]->setChecked(true);
    // Hide every sub-page; pressing the page on view prepares it again.
    for (QWidget* w : pages_)
        if (w) w->hide();
    current_ = page;
    if (prepare_[i]) prepare_[i]();
    // Preparing may have added boxes.
    GuardWheelOfBoxes(pages_[i]);
    if (pages_[i]) pages_[i]->show();
    fitSubPage();
    setCaption(OptionsPageHeading(page, InterfaceLanguage));
    if (SubPageChanged) SubPageChanged(page);
}

void TOptsFrame::OpenFromMainWindow(int savedOT) {
    SetSizes();
    if (!openedOnce_) {
        OpenSubPage(OptionsSubPageFromSetting(savedOT));
        return;
    }
    // Later openings show the page last used as it was left: only a page
    // button prepares a page, so edits not yet saved or applied stay.
    if (QWidget* page = pages_[size_t(current_)]) page->show();
    fitSubPage();
}

QAbstractButton* TOptsFrame::PageButton(OptionsSubPage page) const { return buttons_[size_t(page)]; }

QString TOptsFrame::Heading() const { return caption_->text(); }

void TOptsFrame::SwitchLanguage() {
    for (int i = 0; i < OptionsSubPageCount; ++i) {
        // "&&" shows one ampersand on a button here as well.
        QToolButton* b = buttons_[size_t(i)];
        b->setText(OptionsPageButtonCaption(static_cast<OptionsSubPage>(i), InterfaceLanguage, b->width()));
        // A caption wider than its button gets a smaller font, as the heading does.
        QFont f = font();
        const QString shown = QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        while (f.pointSizeF() > 7 && QFontMetrics(f).horizontalAdvance(shown) + 8 > b->width())
            f.setPointSizeF(f.pointSizeF() - 0.5);
        b->setFont(f);
    }
    if (openedOnce_) setCaption(OptionsPageHeading(current_, InterfaceLanguage));
}

void TOptsFrame::setCaption(const QString& text) {
    // A long heading gets a somewhat smaller font rather than losing its ends.
    QFont f = caption_->font();
    f.setPointSizeF(captionPointSize_);
    const int room = std::max(40, captionRectangle_->width() - 12);
    const qreal smallest = std::max<qreal>(7, captionPointSize_ - 2);
    while (f.pointSizeF() > smallest && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    caption_->setFont(f);
    // Still too long: two lines, and the rectangle grows to hold them.
    caption_->setWordWrap(QFontMetrics(f).horizontalAdvance(text) > room);
    caption_->setText(text);
    placeCaptionAndScrollBox();
}

void TOptsFrame::placeCaptionAndScrollBox() {
    const int w = width();
    const int textHeight = caption_->wordWrap() ? caption_->heightForWidth(std::max(40, w - 8 - 8))
                                                : caption_->sizeHint().height();
    const int h = std::max(32, textHeight + 6);
    captionRectangle_->setGeometry(4, 92, std::max(0, w - 8), h);
    const int top = 92 + h + 10;
    scrollBox_->setGeometry(2, top, std::max(0, w - 4), std::max(0, height() - top - 3));
}

void TOptsFrame::fitSubPage() {
    QWidget* page = pages_[size_t(current_)];
    if (!page) return;
    // A page wider than the view gets a smaller font, as the page buttons
    // and the heading do, rather than a sideways scroll bar that hides its
    // buttons.
    const int room = scrollBox_->width() - 2 * scrollBox_->frameWidth() -
                     scrollBox_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBox_);
    const QFont own = font();
    QFont f = own;
    auto fits = [page, room](const QFont& font) {
        page->setFont(font);
        // The layouts keep the sizes of the old font until told.
        for (QLayout* l : page->findChildren<QLayout*>()) l->invalidate();
        return page->minimumSizeHint().width() <= room;
    };
    bool fitted = fits(f);
    while (!fitted && f.pointSizeF() > 7) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        fitted = fits(f);
    }
    // Too wide even so (pictures drawn in the dictionary's own fonts do not
    // shrink with the page's font): the row keeps the page's own minimum
    // width and the view scrolls sideways, which cuts nothing off for good.
    // The page keeps its own font then: smaller texts would buy no room.
    if (!fitted) fits(own);
    rows_[size_t(current_)]->setMinimumWidth(fitted ? 1 : 0);
    fittedMinimum_ = page->minimumSizeHint().width();
}

bool TOptsFrame::eventFilter(QObject* watched, QEvent* event) {
    // The open page's layout asks again: when its narrowest width changed,
    // it is fitted anew once the events of the change are through.
    if (event->type() == QEvent::LayoutRequest && openedOnce_ && watched == pages_[size_t(current_)] && !refitQueued_) {
        refitQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refitQueued_ = false;
            QWidget* page = pages_[size_t(current_)];
            if (page && page->isVisible() && page->minimumSizeHint().width() != fittedMinimum_) fitSubPage();
        });
    }
    return QFrame::eventFilter(watched, event);
}

void TOptsFrame::SetSizes() {
    const int w = width();
    const int bw = std::max(40, (w - 40) / 3);
    for (int i = 0; i < OptionsSubPageCount; ++i) {
        const int row = i / 3, col = i % 3;
        buttons_[size_t(i)]->setGeometry(10 + col * (bw + 10), 11 + row * 24, bw, 22);
    }
    placeCaptionAndScrollBox();
    // The statistics memo spans the frame less 40 and the scroll box's
    // height less 20.
    if (QWidget* stats = pages_[size_t(OptionsSubPage::Statistics)])
        stats->setFixedSize(std::max(40, w - 40), std::max(40, scrollBox_->height() - 20));
    // The Russian "Utility groups" caption follows the button's width.
    SwitchLanguage();
    if (openedOnce_) fitSubPage();
}

void TOptsFrame::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    SetSizes();
}
