/*
 * Turns touches into the drags and interval changes of the underlying chart view. A TouchBegin
 * arms the gesture; while it is armed, touchEvent passes one touch point on to pressed, moved and
 * released, and two to the pinch test. A pinch that crosses a threshold disarms it, so the rest of
 * that touch does nothing.
 */
#include "ui/views/charts/Chart.h"

#include <QPointF>
#include <QTouchEvent>

#include <cmath>

namespace Vesk::Orvel::Engine::Charts {

Chart::Chart(QQuickItem* parent)
    : ChartView(parent)
{
}

Chart::~Chart() = default;

void Chart::setUseGestures(bool v)
{
    if (m_useGestures == v)
        return;
    m_useGestures = v;
    emit useGesturesChanged();
}

void Chart::touchEvent(QTouchEvent* event)
{
    if (event->type() == QEvent::TouchBegin)
        m_armed = true;
    if (!m_useGestures) {
        // Left to the synthesised mouse events.
        QQuickItem::touchEvent(event);
        return;
    }
    // Accepting the start of a touch is what makes Qt deliver its later events here.
    event->accept();
    if (!m_armed)
        return;
    const int count = event->touchPoints().size();
    if (count == 1)
        process1P(event);
    else if (count == 2)
        process2P(event);
}

void Chart::process1P(QTouchEvent* event)
{
    const QTouchEvent::TouchPoint& p = event->touchPoints().first();
    switch (p.state()) {
    case Qt::TouchPointPressed:
        pressed(p.startPos().toPoint());
        break;
    case Qt::TouchPointMoved:
        moved(p.lastPos().toPoint());
        break;
    case Qt::TouchPointReleased:
        released();
        break;
    default:
        break;
    }
}

void Chart::process2P(QTouchEvent* event)
{
    const QTouchEvent::TouchPoint& p0 = event->touchPoints().at(0);
    const QTouchEvent::TouchPoint& p1 = event->touchPoints().at(1);
    if (p0.state() == Qt::TouchPointReleased || p1.state() == Qt::TouchPointReleased)
        return;
    // Only horizontal distance counts: with d0 at 100 pixels, d1 must exceed 150 to narrow the
    // interval or fall below 50 to widen it. Anything between leaves the gesture armed.
    const double d0 = std::abs(p0.startPos().x() - p1.startPos().x());
    const double d1 = std::abs(p0.lastPos().x() - p1.lastPos().x());
    if (d1 > 1.5 * d0) {
        decInterval(p0.lastPos(), p1.lastPos());
        m_armed = false;
    } else if (d1 < 0.5 * d0) {
        incInterval(p0.lastPos(), p1.lastPos());
        m_armed = false;
    }
}

void Chart::incInterval(const QPointF& a, const QPointF& b)
{
    // At Year the step is cut back to Year itself and nothing is set; decInterval stops at Hour in
    // the same way.
    const int next = std::min(int(interval()) + 1, int(Interval::Year));
    if (next != int(interval()))
        setInterval(Interval::Enum(next), int((a.x() + b.x()) * 0.5));
}

void Chart::decInterval(const QPointF& a, const QPointF& b)
{
    const int next = std::max(int(interval()) - 1, int(Interval::Hour));
    if (next != int(interval()))
        setInterval(Interval::Enum(next), int((a.x() + b.x()) * 0.5));
}

} // namespace Vesk::Orvel::Engine::Charts
