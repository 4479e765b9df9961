/*
 * Gives the sensor's fixed class id and reads its one group address from the record's attributes
 * at each call.
 */
#include "entities/hardware/live/KnxTmpSensorObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

KnxTmpSensorObject::KnxTmpSensorObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::KnxBasePvdAttributes, void>(record, manager)
{
}

KnxTmpSensorObject::~KnxTmpSensorObject() = default;

// One family covers the whole class, so the record's type is not consulted.
Rozodu::ClassId::Enum KnxTmpSensorObject::self() const
{
    return HardwareLayout::KnxTemperatureSensor::family;
}

// A record without attributes gives an empty address.
QString KnxTmpSensorObject::state() const
{
    return attributes() ? attributes()->get_state() : QString();
}

} // namespace Vesk::Orvel::Logic::Entities
