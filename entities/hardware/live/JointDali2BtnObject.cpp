/*
 * Ties each push-button channel to its function number and hands the list to the base under one
 * fixed family. The constructor and self name the same constant, so the two must be changed
 * together.
 */
#include "entities/hardware/live/JointDali2BtnObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace D2 = HardwareLayout::Dali2Function;

JointDali2BtnObject::JointDali2BtnObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : Dali2PvdObject(record, manager)
{
    // The last button event takes the number Current, the one the sensor instances use for their
    // readings.
    place(HardwareLayout::Dali2PushButton::family,
          {own(D2::EventFilter, m_eventFilter), own(D2::ShortTime, m_shortTime), own(D2::ShortTimeMin, m_shortTimeMin),
           own(D2::DoubleTime, m_doubleTime), own(D2::DoubleTimeMin, m_doubleTimeMin),
           own(D2::RepeatTime, m_repeatTime), own(D2::StuckTime, m_stuckTime), own(D2::Current, m_lastEvent)});
}

JointDali2BtnObject::~JointDali2BtnObject() = default;

Rozodu::ClassId::Enum JointDali2BtnObject::self() const
{
    return HardwareLayout::Dali2PushButton::family;
}

} // namespace Vesk::Orvel::Logic::Entities
