#pragma once

#include "ui/controls/coworking/CoworkingResControl.h"

namespace Vesk::Orvel::Engine::Controls {

// A meeting room on the scene; everything it does is the bookable resource's.
class MeetingRoomControl : public CoworkingResControl
{
    Q_OBJECT
public:
    explicit MeetingRoomControl(Logic::Entities::CoworkingResObject* resource);
    ~MeetingRoomControl() override;
};

} // namespace Vesk::Orvel::Engine::Controls
