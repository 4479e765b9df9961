/*
 * Serves the motor's three group addresses from the record's attributes, looked up afresh on each
 * call, with no state of its own.
 */
#include "entities/hardware/live/KnxMotorObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

KnxMotorObject::KnxMotorObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::KnxMotorAttributes, void>(record, manager)
{
}

KnxMotorObject::~KnxMotorObject() = default;

// The family is a constant: unlike the dimmer and relay class, this one does not look at the
// record's type.
Rozodu::ClassId::Enum KnxMotorObject::self() const
{
    return HardwareLayout::KnxMotor::family;
}

// A record without attributes gives empty addresses.
QString KnxMotorObject::state() const
{
    return attributes() ? attributes()->get_state() : QString();
}

QString KnxMotorObject::control() const
{
    return attributes() ? attributes()->get_control() : QString();
}

QString KnxMotorObject::stop() const
{
    return attributes() ? attributes()->get_stop() : QString();
}

} // namespace Vesk::Orvel::Logic::Entities
