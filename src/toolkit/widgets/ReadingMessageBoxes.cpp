/*
 * Texts queued by Add are shown one at a time in arrival order, by a single loop that a timer
 * starts once control returns to the event loop.
 */
#include "toolkit/widgets/ReadingMessageBoxes.h"

#include "toolkit/widgets/MessageForm.h"

#include <QPointer>
#include <QTimer>

void ReadingMessageBoxes::Add(const QString& text)
{
    if (m_said.contains(text))
        return;
    m_said.insert(text);
    m_pending << text;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] { showPending(); });
}

void ReadingMessageBoxes::showPending()
{
    m_scheduled = false;
    // A box already up takes the new texts after it, in the same loop.
    if (m_showing)
        return;
    m_showing = true;
    // This object may be destroyed while a box is open; m_showing must not be touched then.
    const QPointer<ReadingMessageBoxes> alive(this);
    while (!m_pending.isEmpty()) {
        const QString text = m_pending.takeFirst();
        ShowAppMessage(0, 0, text, text, text);
        if (!alive)
            return;
    }
    m_showing = false;
}
