/*
 * Passes state and visibility through set(), which stores both before one stateChanged signal and
 * stays silent when neither differs. Only changeState() also emits changed(), the signal its owner
 * acts on.
 */
#include "ui/shell/root/DuvovodazState.h"

namespace Vesk::Orvel::Engine {

DuvovodazState::DuvovodazState(QObject* parent)
    : QObject(parent)
{
    reset();
}

void DuvovodazState::changeState(Enum state)
{
    if (state == m_state)
        return;
    setState(state);
    // Emitted after the new state is stored, so the owner's handler can read it from the object.
    emit changed(this);
}

void DuvovodazState::set(Enum state, bool visible)
{
    if (state == m_state && visible == m_visible)
        return;
    m_state = state;
    m_visible = visible;
    emit stateChanged(this);
}

void DuvovodazState::setState(Enum state)
{
    set(state, m_visible);
}

void DuvovodazState::setVisible(bool visible)
{
    set(m_state, visible);
}

void DuvovodazState::setLayer(int layer)
{
    if (layer == m_layer)
        return;
    m_layer = layer;
    emit layerChanged();
}

void DuvovodazState::reset()
{
    setState(EXPANDED);
    setVisible(true);
    setLayer(3);
}

} // namespace Vesk::Orvel::Engine
