#include "ui/shell/controls/FadingControl.h"

#include <QMouseEvent>
#include <QTimerEvent>

#include <algorithm>

namespace Vesk::Orvel::Engine {

FadingControl::FadingControl(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setFiltersChildMouseEvents(true);
}

void FadingControl::setShowLP(bool showLP)
{
    if (m_showLP == showLP)
        return;
    m_showLP = showLP;
    emit showLPChanged();
}

void FadingControl::startFading(bool bRevert)
{
    m_reverse = bRevert;
    m_started.start();
    // A fade started while one runs begins again from now on the same timer.
    if (!m_timer)
        m_timer = startTimer(kTick, Qt::CoarseTimer);
    setDecay(0.0f);
}

void FadingControl::stopFading()
{
    m_reverse = false;
    stopTimer();
    setDecay(0.0f);
}

void FadingControl::stopTimer()
{
    if (m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
}

void FadingControl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer) {
        QQuickItem::timerEvent(event);
        return;
    }
    const qint64 elapsed = m_started.elapsed();
    // The timer runs on for as long again as the fade, then stops with the last value kept.
    if (elapsed > kDuration + kDuration - 1) {
        stopTimer();
        return;
    }
    const float e = float(std::min<qint64>(elapsed, kDuration));
    const float x = m_reverse ? kDuration - e : e;
    setDecay((1.0f - x / kDuration) * 0.5f);
}

bool FadingControl::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    Q_UNUSED(item)
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (contains(mapFromScene(mouse->windowPos()))) {
            stopFading();
            if (m_showLP)
                startFading(true);
        }
    }
    // The child always gets the event.
    return false;
}

void FadingControl::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemVisibleHasChanged)
        update();
    QQuickItem::itemChange(change, value);
}

void FadingControl::setDecay(float decay)
{
    if (m_decay == decay)
        return;
    m_decay = decay;
    emit decayChanged();
}

} // namespace Vesk::Orvel::Engine
