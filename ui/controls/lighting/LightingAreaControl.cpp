#include "ui/controls/lighting/LightingAreaControl.h"

#include "entities/lighting/live/LightingAreaObject.h"

namespace Vesk::Orvel::Engine::Controls {

LightingAreaControl::LightingAreaControl(Logic::Entities::LightingAreaObject* entity)
    : DadodControlTemplate<Logic::Entities::LightingAreaObject>(entity)
{
}

LightingAreaControl::~LightingAreaControl() = default;

void LightingAreaControl::registerSurfaces()
{
}

void LightingAreaControl::OnLongClick(int, const QPoint&)
{
}

} // namespace Vesk::Orvel::Engine::Controls
