/*
 * Ties the light sensor's six channels to their function numbers and hands them to the base under
 * the family that self derives from the record's type.
 */
#include "entities/hardware/live/JointDali2LSObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace D2 = HardwareLayout::Dali2Function;

JointDali2LSObject::JointDali2LSObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : Dali2PvdObject(record, manager)
{
    // Inside a constructor the virtual call resolves to this class's own self, so an override in a
    // subclass would not change the family used here.
    place(self(), {own(D2::EventFilter, m_eventFilter), own(D2::DeadTime, m_deadTime),
                   own(D2::ReportTime, m_reportTime), own(D2::Hysteresis, m_hysteresis),
                   own(D2::HysteresisMin, m_hysteresisMin), own(D2::Current, m_curLuminosity)});
}

JointDali2LSObject::~JointDali2LSObject() = default;

Rozodu::ClassId::Enum JointDali2LSObject::self() const
{
    return HardwareLayout::Dali2LightSensor::familyOf(Zir::ProviderType::Enum(record()->get_type()));
}

} // namespace Vesk::Orvel::Logic::Entities
