#include "ui/scene/layers/DuvovodazControl.h"

#include <QTimerEvent>

#include "ui/scene/controls/SceneOwner.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine {

namespace {

float lerpFloat(float a, float b, float t)
{
    return a + (b - a) * t;
}

float opacityOf(const DuvovodazState* s)
{
    return s->visible() ? 1.0f : 0.0f;
}

} // namespace

DuvovodazControl::DuvovodazControl(QObject* parent, Zir::DuvovodazType::Enum type)
    : QObject(parent)
    , m_type(type)
{
    const RootUIControl* root = getRootUI();
    // Without a root UI (a scene of its own, in a test) the layer stands expanded and shown.
    DuvovodazState* s = nullptr;
    if (root && int(type) >= 0 && size_t(type) < root->subgStates().size())
        s = root->subgStates()[size_t(type)];
    if (!s) {
        m_state = m_startState = m_endState = float(DuvovodazState::EXPANDED);
        m_opacity = m_startOpacity = m_endOpacity = 1.0f;
        return;
    }
    connect(s, &DuvovodazState::stateChanged, this, &DuvovodazControl::stateChanged);
    connect(s, &DuvovodazState::layerChanged, this, &DuvovodazControl::repaint);
    m_state = m_startState = m_endState = float(s->state());
    m_opacity = m_startOpacity = m_endOpacity = opacityOf(s);
}

void DuvovodazControl::stateChanged(DuvovodazState* stateObj)
{
    if (!stateObj)
        return;
    const float target = float(stateObj->state());
    const float targetOpacity = opacityOf(stateObj);
    // Compared with where the layer is heading, not where it stands: a change and its undoing
    // within one turn would otherwise leave the running move going to the undone state. An idle
    // layer heads where it stands.
    if (m_endState == target && m_endOpacity == targetOpacity)
        return;
    m_startState = m_state;
    m_endState = target;
    m_startOpacity = m_opacity;
    m_endOpacity = targetOpacity;
    m_clock.restart();
    startTimer(kStepMs, Qt::CoarseTimer);
    ++m_timers;
}

void DuvovodazControl::timerEvent(QTimerEvent* event)
{
    float k = float(m_clock.elapsed()) / float(kDurationMs);
    if (k >= 1.0f) {
        killTimer(event->timerId());
        --m_timers;
        k = 1.0f;
    }
    m_state = lerpFloat(m_startState, m_endState, k);
    m_opacity = lerpFloat(m_startOpacity, m_endOpacity, k);
    updatenginery();
}

SceneOwner* DuvovodazControl::scene() const
{
    return SceneOwner::of(parent());
}

void DuvovodazControl::forEachControl(const std::function<void(DadodControl*)>& call) const
{
    if (const SceneOwner* host = scene()) {
        host->forEachControl([this, &call](DadodControl* control) {
            if (control->group() == int(m_type))
                call(control);
        });
    }
}

void DuvovodazControl::repaint()
{
    forEachControl([](DadodControl* control) { control->setChanged(); });
}

void DuvovodazControl::updatenginery()
{
    forEachControl([](DadodControl* control) { control->subgChanged(); });
}

} // namespace Vesk::Orvel::Engine
