#pragma once

#include <QObject>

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

// Reached by its name through qobject_cast, whatever the entity's class.
Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IAlertObject, "IAlertObject")
