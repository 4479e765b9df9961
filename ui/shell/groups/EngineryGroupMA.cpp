#include "ui/shell/groups/EngineryGroupMA.h"

#include "ui/shell/root/DuvovodazState.h"

#include <QLineF>
#include <QMouseEvent>

#include <cmath>

namespace Vesk::Orvel::Engine {

namespace {

// Where no gesture has begun; far outside any bar, so it is never taken for a real start.
const QPointF kNoStart(-100000, -10000);

} // namespace

EngineryGroupMA::EngineryGroupMA(QQuickItem* parent)
    : EngineryGroup(parent)
    , m_start(kNoStart)
{
    setFiltersChildMouseEvents(true);
    connect(this, &EngineryGroup::sideChanged, this, &EngineryGroupMA::calcDG);
}

void EngineryGroupMA::setIgnoreSwap(bool ignore)
{
    if (ignore == m_ignoreSwap)
        return;
    m_ignoreSwap = ignore;
    emit ignoreSwapChanged();
}

void EngineryGroupMA::calcDG()
{
    m_direction = side() == Left ? 1 : -1;
}

bool EngineryGroupMA::hasStart() const
{
    return m_start != kNoStart;
}

bool EngineryGroupMA::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove: {
        // A group without a type has no state to change: its gestures are ignored.
        if (!m_armed || !item || !stateObject())
            break;
        const QPointF point = item->mapToItem(this, static_cast<QMouseEvent*>(event)->localPos());
        if (!hasStart())
            m_start = point;
        else
            follow(point);
        break;
    }
    case QEvent::MouseButtonRelease:
    // A child that loses the mouse (the bar is disabled while it animates) ends the gesture
    // as a release does; otherwise the next one would find the bar still disarmed.
    case QEvent::UngrabMouse:
        endGesture();
        break;
    default:
        break;
    }
    return false;
}

void EngineryGroupMA::follow(const QPointF& point)
{
    m_last = point;
    const qreal s = m_start.x();
    const qreal l = m_last.x();
    const qreal X = x();
    const qreal W = width();
    const qreal c = gridCell(this);
    const int state = static_cast<int>(stateObject()->state());

    // The edges in the order they are tried; the first one the gesture has crossed decides.
    struct Edge
    {
        qreal at;
        bool rightwards;
    };
    const Edge edges[] = {{X, true}, {0, false}, {W, true}, {W, false}, {W + 2 * c, true}, {-2 * c, false}};
    for (const Edge& edge : edges) {
        const bool crossed = edge.rightwards ? (s < edge.at && l > edge.at) : (s > edge.at && l < edge.at);
        if (!crossed)
            continue;
        // The gesture is used up by its first crossing, whether or not it changes anything.
        m_armed = false;
        setNewState(edge.rightwards ? state + m_direction : state - m_direction);
        return;
    }
}

void EngineryGroupMA::endGesture()
{
    m_armed = true;
    m_start = kNoStart;
}

void EngineryGroupMA::setNewState(int nNewState)
{
    if (m_ignoreSwap)
        return;
    DuvovodazState* state = stateObject();
    if (!state || nNewState < DuvovodazState::COLLAPSED || nNewState > DuvovodazState::MONOPOLY)
        return;
    const qreal length = QLineF(m_start, m_last).length();
    if (length <= 0 || std::abs(m_last.x() - m_start.x()) / length < kMinHorizontalRatio)
        return;
    state->changeState(static_cast<DuvovodazState::Enum>(nNewState));
}

} // namespace Vesk::Orvel::Engine
