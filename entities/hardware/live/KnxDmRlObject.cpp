/*
 * Reads the class id and the group addresses from the record on each call and caches nothing. The
 * record's type decides the family, while the addresses come from its attributes.
 */
#include "entities/hardware/live/KnxDmRlObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

KnxDmRlObject::KnxDmRlObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::KnxControlPvdAttributes, void>(record, manager)
{
}

KnxDmRlObject::~KnxDmRlObject() = default;

Rozodu::ClassId::Enum KnxDmRlObject::self() const
{
    return HardwareLayout::KnxDimmerRelay::familyOf(record()->get_type());
}

// A record without attributes gives empty addresses.
QString KnxDmRlObject::state() const
{
    return attributes() ? attributes()->get_state() : QString();
}

QString KnxDmRlObject::control() const
{
    // The test guards the dereference, as attributes() can be null.
    return attributes() ? attributes()->get_control() : QString();
}

} // namespace Vesk::Orvel::Logic::Entities
