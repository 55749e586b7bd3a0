#pragma once
// Messages about malformed readings ("Wrong syllable: ...", "Strange
// symbol: ...") come up while a view draws. A modal box opened there would
// stop that drawing half done, so they are kept and shown one by one, each
// as an error box with OK, from the event loop once the drawing is over.
//
// A text already shown in this run is not shown again: a view that draws the
// same reading again after the box closes would otherwise raise it without end.

#include <QObject>
#include <QSet>
#include <QStringList>

class ReadingMessageBoxes : public QObject {
public:
    explicit ReadingMessageBoxes(QObject* parent = nullptr) : QObject(parent) {}

    // Called from the drawing: queues the text and returns at once.
    void Add(const QString& text);

    // Texts waiting for their box.
    const QStringList& Pending() const { return m_pending; }

private:
    void showPending();

    QStringList m_pending;
    QSet<QString> m_said;
    bool m_scheduled = false;
    bool m_showing = false;
};
