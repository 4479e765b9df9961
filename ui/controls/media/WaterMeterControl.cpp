/*
 * Serves three meter types with one class by asking the entity for its type, both when surfaces
 * are registered and when they are painted.
 */
#include "ui/controls/media/WaterMeterControl.h"

#include "entities/security/live/WaterMeterObject.h"
#include "ui/controls/media/MediaLooks.h"
#include "ui/controls/security/DoorControl.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

WaterMeterControl::WaterMeterControl(Logic::Entities::WaterMeterObject* entity)
    : DadodControlTemplate(entity)
{
}

WaterMeterControl::~WaterMeterControl() = default;

void WaterMeterControl::registerSurfaces()
{
    // Reads the type through entity() without a null test, so the entity must exist by now.
    addMediaKinds(*this, entity()->type());
}

void WaterMeterControl::repaint_Editor()
{
    if (const Logic::Skin* skin = skinSettings())
        paintKinds(*this, mediaLook(*skin, entity()->type()));
}

} // namespace Vesk::Orvel::Engine::Controls
