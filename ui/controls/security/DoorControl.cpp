/*
 * Paints a door from its two flags and forwards a tap to the door entity. The painting loop is
 * shared: other controls hand paintKinds their own look tables.
 */
#include "ui/controls/security/DoorControl.h"

#include "entities/security/live/DoorObject.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

void paintKinds(DadodControl& control, const std::vector<KindFill>& look)
{
    for (const KindFill& part : look) {
        if (DadodSurface* s = control.surface(part.kind))
            s->fillColor = part.fill;
    }
}

DoorControl::DoorControl(Logic::Entities::DoorObject* door)
    : DadodControlTemplate(door)
{
}

DoorControl::~DoorControl() = default;

void DoorControl::OnClick(int)
{
    // The entity may be gone by the time of a tap, which then does nothing.
    if (Logic::Entities::DoorObject* door = object())
        static_cast<Logic::Entities::IDoorObject*>(door)->Pass();
}

void DoorControl::registerSurfaces()
{
    // These three kinds are both drawn and picked; 'C' below is picked only, so it widens the
    // touch area without a picture.
    for (char kind : {'B', 'I', 'O'}) {
        addRenderSurface(kind);
        addClickSurface(kind);
    }
    addClickSurface('C');
}

void DoorControl::repaint_Editor()
{
    const Logic::Skin* skin = skinSettings();
    const Logic::Entities::DoorObject* door = object();
    if (!skin || !door)
        return;
    paintKinds(*this, doorLook(skin->access(), door->closed, door->secondState));
}

} // namespace Vesk::Orvel::Engine::Controls
