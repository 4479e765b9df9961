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
}

ButtonControl::~ButtonControl() = default;

IStoredChannelProp* ButtonControl::stateChannel() const
{
    return object() ? object()->on() : nullptr;
}

bool ButtonControl::blinks() const
{
    return !known(stateChannel());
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
    const QList<Rozodu::GenericSurface> live = liveSurfaces();
    calcColors(live);
    DadodSurface* state = surface('S');
    IStoredChannelProp* on = stateChannel();
    if (!state || !on)
        return;
    if (!known(on)) {
        if (const Logic::Skin* skin = skinSettings()) {
            state->edgeColor = skin->lighting().lightInvalid;
            state->fillColor = skin->lighting().dimmingLightInvisible;
        }
        // Half a period after the clock: 250 ms up to full, 750 ms down, the lowest tenth cut.
        setOpacity(float(alarmPulse(t + 500)));
        return;
    }
    setOpacity(1.0f);
    const Logic::Entities::ButtonParams params = on->value().toBool() ? object()->onParams() : object()->offParams();
    if (!params.color().isValid())
        return;
    state->edgeColor = params.color();
    state->fillColor = params.color();
}

} // namespace Vesk::Orvel::Engine::Controls
