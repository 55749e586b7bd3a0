#pragma once
// The options page: nine page buttons in a grid of three rows, the heading
// of the sub-page on view, and the sub-pages themselves. The frame is a
// switchboard only; the main window plugs in the sub-pages (some of them
// live in higher layers) and keeps the settings.

#include "settings/OptionsPages.h"

#include <QFrame>

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QScrollArea;
class QToolButton;

class TOptsFrame : public QFrame {
    Q_OBJECT
public:
    explicit TOptsFrame(QWidget* parent = nullptr);

    // A sub-page's widget and what runs each time it is opened (before it is shown).
    void SetSubPage(OptionsSubPage page, QWidget* widget, std::function<void()> prepare = {});
    QWidget* SubPage(OptionsSubPage page) const { return pages_[size_t(page)]; }

    // Opens a sub-page as its button does: presses it, hides the others,
    // prepares and shows it, and sets the heading.
    void OpenSubPage(OptionsSubPage page);
    OptionsSubPage CurrentSubPage() const { return current_; }
    // The main window's "Options": the first opening takes the saved page.
    void OpenFromMainWindow(int savedOT);

    QAbstractButton* PageButton(OptionsSubPage page) const;
    QString Heading() const;

    void SwitchLanguage();
    void SetSizes();

    // Called when the open sub-page changes (the main window stores OT).
    std::function<void(OptionsSubPage)> SubPageChanged;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCaption(const QString& text);
    // The heading's rectangle as high as its text, the scroll box under it.
    void placeCaptionAndScrollBox();
    // The open sub-page's font, smaller when the page is wider than the view.
    void fitSubPage();
    qreal captionPointSize_ = 10;
    std::array<QToolButton*, OptionsSubPageCount> buttons_{};
    std::array<QWidget*, OptionsSubPageCount> pages_{};
    std::array<QWidget*, OptionsSubPageCount> rows_{};  // the row of the scroll box that centres each page
    std::array<std::function<void()>, OptionsSubPageCount> prepare_{};
    QButtonGroup* group_ = nullptr;
    QFrame* captionRectangle_ = nullptr;
    QLabel* caption_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QWidget* holder_ = nullptr;
    OptionsSubPage current_ = OptionsSubPage::General;
    bool openedOnce_ = false;
    // The open page's narrowest width when it was last fitted; a page that
    // grows later (larger fonts on the fonts page) is fitted again.
    int fittedMinimum_ = -1;
    bool refitQueued_ = false;
};
