#pragma once

namespace Vesk::Orvel::Logic {
class IAlertController;
} // namespace Vesk::Orvel::Logic

namespace Vesk::Orvel::Logic::Entities {

// Entities that raise alerts implement this; the live registry hands them the events alert
// controller right after building them.
class IAlertObject
{
public:
    virtual ~IAlertObject();
    virtual void setController(IAlertController* controller) = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
