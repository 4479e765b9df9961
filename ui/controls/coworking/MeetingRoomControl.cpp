/*
 * Passes the resource on to the bookable resource's control and adds no behaviour of its own.
 */
#include "ui/controls/coworking/MeetingRoomControl.h"

namespace Vesk::Orvel::Engine::Controls {

MeetingRoomControl::MeetingRoomControl(Logic::Entities::CoworkingResObject* resource)
    : CoworkingResControl(resource)
{
}

MeetingRoomControl::~MeetingRoomControl() = default;

} // namespace Vesk::Orvel::Engine::Controls
