/*
 * Steps one value towards a target on a timer and tells listeners through signals. Both routeTo
 * forms settle a direction and a target inside the bounds and hand them to start; doRoute then
 * moves the value tick by tick until finish puts the drive back to Rest. m_reported is the `from`
 * of the next valueChanged: it follows the steps when these are reported, and otherwise stays at
 * the last end or stop.
 */
#include "history/demo/LoopbackEngine.h"

#include "app/ErrorBoundary.h"

namespace Vesk::Orvel::Logic::Entities {

LoopbackEngine::LoopbackEngine(QObject* parent, const Bounds& bounds, int start)
    : QObject(parent)
    , m_timer(this)
    , m_bounds(bounds)
    , m_reported(start)
    , m_value(start)
    , m_target(start)
{
    connect(&m_timer, SIGNAL(timeout()), this, SLOT(doRoute()));
}

LoopbackEngine::~LoopbackEngine()
{
    m_timer.disconnect(this);
    m_timer.stop();
}

void LoopbackEngine::start(const QUuid& key, State direction, int target)
{
    m_timer.stop();
    const State old = m_state;
    m_state = direction;
    // Goes out before m_target changes, so a directly connected slot still reads the previous
    // run's target. It is sent even when a new target keeps the direction the same.
    emit stateChanged(key, old, direction, m_value);
    m_target = target;
    // A new run's first step comes one full interval later.
    m_timer.start(m_bounds.interval);
}

void LoopbackEngine::routeTo(const QUuid& key, State state)
{
    if (state == m_state)
        return;
    switch (state) {
    case Up:
        if (!isMaximum(m_value))
            start(key, Up, m_bounds.max);
        return;
    case Down:
        if (!isMinimum(m_value))
            start(key, Down, m_bounds.min);
        return;
    case Rest: {
        // Before the first step of a run there is nothing to stop: the run goes on.
        if (m_value == m_reported)
            return;
        m_timer.stop();
        const State old = m_state;
        m_state = Rest;
        emit stateChanged(key, old, Rest, m_value);
        // Reported steps have already told this value; otherwise the movement so far is told here
        // in one signal, after the state change.
        if (!m_bounds.report)
            emit valueChanged(key, m_reported, m_value);
        m_reported = m_value;
        return;
    }
    }
}

void LoopbackEngine::routeTo(const QUuid& key, int target)
{
    if (target == m_value)
        return;
    if (target < m_value) {
        if (!isMinimum(m_value))
            start(key, Down, qMax(target, m_bounds.min));
    } else if (!isMaximum(m_value)) {
        // With max 100 and the value at 40, a target of 120 becomes a run to 100.
        start(key, Up, qMin(target, m_bounds.max));
    }
}

void LoopbackEngine::doRoute()
{
    runGuarded(QStringLiteral("drive step"), [this] {
        if (m_bounds.report)
            m_reported = m_value;
        if (m_state == Down) {
            const int next = m_value - m_bounds.step;
            if (next > m_target) {
                m_value = next;
                if (m_bounds.report)
                    emit valueChanged(QUuid(), m_reported, next);
                return;
            }
        } else if (m_state == Up) {
            const int next = m_value + m_bounds.step;
            // The strict comparison leaves the last step to finish: at 95 with step 10 and target
            // 100, next is 105, so the value is set to 100 below.
            if (next < m_target) {
                m_value = next;
                if (m_bounds.report)
                    emit valueChanged(QUuid(), m_reported, next);
                return;
            }
        } else {
            return;
        }
        m_value = m_target;
        finish();
    });
}

void LoopbackEngine::finish()
{
    // Sent while state() still gives the direction of movement; the change to Rest follows once
    // the value is told.
    emit valueChanged(QUuid(), m_reported, m_value);
    m_reported = m_value;
    m_timer.stop();
    const State old = m_state;
    m_state = Rest;
    emit stateChanged(QUuid(), old, Rest, m_value);
}

void EngineFacility::moveTo(const QUuid& key, LoopbackEngine::State state)
{
    // Without this drive the command is dropped and no signal answers it.
    if (m_motion)
        m_motion->routeTo(key, state);
}

void EngineFacility2::moveTo(const QUuid& key, LoopbackEngine::State state)
{
    if (m_motion)
        m_motion->routeTo(key, state);
}

void EngineFacility2::rotateTo(const QUuid& key, LoopbackEngine::State state)
{
    if (m_rotation)
        m_rotation->routeTo(key, state);
}

} // namespace Vesk::Orvel::Logic::Entities
