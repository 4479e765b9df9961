/*
 * Paints and switches a two-state device through its state channel. While the control is awake,
 * the channel's reports reach readState(), which caches what repaintAt() draws; while it is
 * asleep, each repaint reads the channel first. A tap reads the channel directly, not the cache.
 */
#include "ui/controls/generic/ButtonControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/generic/live/ButtonObject.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

namespace {

bool known(const IStoredChannelProp* on)
{
    return on && on->state() == StoreType::IsValid;
}

} // namespace

ButtonControl::ButtonControl(Logic::Entities::ButtonObject* entity)
    : BaseGenericsControlTemplate(entity)
{
    if (entity) {
        m_onColour = entity->onParams().color();
        m_offColour = entity->offParams().color();
    }
}

ButtonControl::~ButtonControl() = default;

IStoredChannelProp* ButtonControl::stateChannel() const
{
    return object() ? object()->on() : nullptr;
}

// True without a channel too, but followState(), which asks, is called only when there is one.
bool ButtonControl::blinks() const
{
    return !known(stateChannel());
}

void ButtonControl::readState()
{
    const IStoredChannelProp* on = stateChannel();
    m_hasOn = on != nullptr;
    m_known = known(on);
    // m_known implies a channel, so the pointer is followed only when it is not null.
    m_on = m_known && on->value().toBool();
}

void ButtonControl::OnClick(int)
{
    IStoredChannelProp* on = stateChannel();
    if (!on)
        return;
    // A state not known yet is taken as off: the tap switches the device on.
    on->setValue(QVariant(known(on) ? !on->value().toBool() : true));
}

void ButtonControl::repaint_Editor()
{
    repaintAt(qint64(blinkTimer));
}

void ButtonControl::repaintAt(qint64 t)
{
    // The common colours go first: they stay on 'S' when there is no channel or the state's colour
    // is not valid, and are overwritten otherwise.
    calcColors(paintedSurfaces());
    DadodSurface* state = surface('S');
    if (!stateFollowed())
        readState();
    if (!state || !m_hasOn)
        return;
    if (!m_known) {
        if (const Logic::Skin* skin = skinSettings()) {
            state->edgeColor = skin->lighting().lightInvalid;
            state->fillColor = skin->lighting().dimmingLightInvisible;
        }
        // Half a period after the clock: 250 ms up to full, 750 ms down, the lowest tenth cut.
        setOpacity(float(alarmPulse(t + 500)));
        return;
    }
    // Undoes the opacity the last blink left behind.
    setOpacity(1.0f);
    const QColor& colour = m_on ? m_onColour : m_offColour;
    if (!colour.isValid())
        return;
    state->edgeColor = colour;
    state->fillColor = colour;
}

} // namespace Vesk::Orvel::Engine::Controls
