#pragma once

#include "entities/climate/ThermoControlValues.h"
#include "entities/climate/ThermoDims.h"

#include <QObject>

class QUuid;
class QVariant;

namespace Vesk::Orvel::Logic::Entities {

class ThermoControlData;

// What a simulated climate subsystem pushes a dimension through to each of its members. A
// caller holding a member by its device base reaches this part with dynamic_cast (null for a
// device without it); the implementers also answer qobject_cast by the name below.
class IThermoControlFacility
{
public:
    // Stores value (travelling form) as the current value of dim; with reply, answers it on the
    // implementer's own channel of dim under key; with notify, announces the change.
    virtual void setDim(ThermoDims::Enum dim, const QVariant& value, const QUuid& key, bool reply, bool notify) = 0;

    // Set by the owner when it is built: its validation over its own description and its map
    // of current values.
    ThermoControlValues m_values;
    ThermoControlData* m_data = nullptr;

protected:
    IThermoControlFacility() = default;
    // Never deleted through this part: it is one aspect of an entity the registry owns.
    ~IThermoControlFacility() = default;
    IThermoControlFacility(const IThermoControlFacility&) = default;
    IThermoControlFacility& operator=(const IThermoControlFacility&) = default;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IThermoControlFacility, "IThermoControlFacility")
