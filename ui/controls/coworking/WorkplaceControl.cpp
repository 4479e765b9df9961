/*
 * Hands its resource to the bookable resource's control and overrides nothing but the destructor.
 */
#include "ui/controls/coworking/WorkplaceControl.h"

namespace Vesk::Orvel::Engine::Controls {

WorkplaceControl::WorkplaceControl(Logic::Entities::CoworkingResObject* resource)
    : CoworkingResControl(resource)
{
}

WorkplaceControl::~WorkplaceControl() = default;

} // namespace Vesk::Orvel::Engine::Controls
