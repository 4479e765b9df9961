#pragma once

#include "ui/controls/coworking/CoworkingResControl.h"

namespace Vesk::Orvel::Engine::Controls {

// A bookable workplace on the scene; everything it does is the bookable resource's.
class WorkplaceControl : public CoworkingResControl
{
    Q_OBJECT
public:
    explicit WorkplaceControl(Logic::Entities::CoworkingResObject* resource);
    ~WorkplaceControl() override;
};

} // namespace Vesk::Orvel::Engine::Controls
