#pragma once

#include "ui/views/charts/ChartView.h"

class QTouchEvent;
class QPointF;

namespace Vesk::Orvel::Engine::Charts {

// The chart view with touch gestures: one finger drags like the mouse, a pinch widens the
// interval by one step and spreading the fingers narrows it, once per touch.
class Chart : public ChartView
{
    Q_OBJECT
    Q_PROPERTY(bool useGestures READ useGestures WRITE setUseGestures NOTIFY useGesturesChanged)
public:
    explicit Chart(QQuickItem* parent = nullptr);
    ~Chart() override;

    bool useGestures() const { return m_useGestures; }
    void setUseGestures(bool v);
    bool armed() const { return m_armed; }

    void process1P(QTouchEvent* event);
    void process2P(QTouchEvent* event);
    void incInterval(const QPointF& a, const QPointF& b);
    void decInterval(const QPointF& a, const QPointF& b);

signals:
    void useGesturesChanged();

protected:
    void touchEvent(QTouchEvent* event) override;

private:
    bool m_useGestures = false;
    bool m_armed = false;
};

} // namespace Vesk::Orvel::Engine::Charts
