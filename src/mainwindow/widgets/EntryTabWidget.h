#pragma once
// The entry's tab control: its tabs share one width that the window's
// arrangement gives them, rather than each taking its caption's width.

#include <QTabBar>
#include <QTabWidget>

class EntryTabBar : public QTabBar {
public:
    // The tabs keep their width in a bar wider than they need.
    explicit EntryTabBar(QWidget* parent = nullptr) : QTabBar(parent) { setExpanding(false); }
    // 0: each tab as wide as its caption asks.
    void SetItemWidth(int width) {
        if (width == m_itemWidth) return;
        m_itemWidth = width;
        setIconSize(iconSize());  // the bar measures its tabs again
    }
    int ItemWidth() const { return m_itemWidth; }
    // What tab index asks for its caption whole.
    int CaptionWidth(int index) const { return QTabBar::tabSizeHint(index).width(); }

protected:
    QSize tabSizeHint(int index) const override {
        QSize s = QTabBar::tabSizeHint(index);
        if (m_itemWidth > 0) s.setWidth(m_itemWidth);
        return s;
    }
    QSize minimumTabSizeHint(int index) const override {
        QSize s = QTabBar::minimumTabSizeHint(index);
        if (m_itemWidth > 0) s.setWidth(m_itemWidth);
        return s;
    }

private:
    int m_itemWidth = 0;
};

class EntryTabWidget : public QTabWidget {
public:
    explicit EntryTabWidget(QWidget* parent = nullptr) : QTabWidget(parent) { setTabBar(new EntryTabBar(this)); }
    EntryTabBar* bar() const { return static_cast<EntryTabBar*>(tabBar()); }
};
