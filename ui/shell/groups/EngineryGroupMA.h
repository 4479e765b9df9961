#pragma once

#include "ui/shell/groups/EngineryGroup.h"

#include <QPointF>

class QEvent;

namespace Vesk::Orvel::Engine {

// A side bar that also answers horizontal swipes over its edges: a swipe into the scene raises
// its state (collapsed, expanded, exclusive), a swipe towards the window's edge lowers it. It
// looks at the mouse events on their way to its children and always lets them through, so the
// bar's buttons keep working; one gesture changes the state at most once.
class EngineryGroupMA : public EngineryGroup
{
    Q_OBJECT
    Q_PROPERTY(bool ignoreSwap READ ignoreSwap WRITE setIgnoreSwap NOTIFY ignoreSwapChanged)

public:
    explicit EngineryGroupMA(QQuickItem* parent = nullptr);

    bool ignoreSwap() const { return m_ignoreSwap; }
    void setIgnoreSwap(bool ignore);

    // The share of a gesture's length that must run horizontally for it to count.
    static constexpr double kMinHorizontalRatio = 0.85;

signals:
    void ignoreSwapChanged();

public slots:
    // Asks the bar's state for the state n (0 to 2) when the gesture so far is mainly horizontal.
    void setNewState(int nNewState);

private slots:
    void calcDG();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;

private:
    void follow(const QPointF& point);
    void endGesture();
    bool hasStart() const;

    bool m_ignoreSwap = false;
    QPointF m_start;
    QPointF m_last;
    int m_direction = 1;
    bool m_armed = true;
};

} // namespace Vesk::Orvel::Engine
