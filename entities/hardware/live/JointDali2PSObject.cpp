/*
 * Ties the presence sensor's five channels to their function numbers and hands them to the base
 * under the family of the record's type.
 */
#include "entities/hardware/live/JointDali2PSObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace D2 = HardwareLayout::Dali2Function;

JointDali2PSObject::JointDali2PSObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : Dali2PvdObject(record, manager)
{
    place(self(), {own(D2::EventFilter, m_eventFilter), own(D2::DeadTime, m_deadTime),
                   own(D2::ReportTime, m_reportTime), own(D2::HoldTime, m_holdTime),
                   own(D2::Current, m_curPresence)});
}

JointDali2PSObject::~JointDali2PSObject() = default;

Rozodu::ClassId::Enum JointDali2PSObject::self() const
{
    // Looked up from the record on each call, the first time from the constructor, when the base
    // has already been given the record.
    return HardwareLayout::Dali2PresenceSensor::familyOf(Zir::ProviderType::Enum(record()->get_type()));
}

} // namespace Vesk::Orvel::Logic::Entities
