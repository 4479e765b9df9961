/*
 * Gives a presence-sensor instance twin its starting values, then has place() wire its five own
 * units under the family that matches the record's type.
 */
#include "entities/hardware/simulated/JointDali2PSCouple.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace D2 = HardwareLayout::Dali2Function;

JointDali2PSCouple::JointDali2PSCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : JointDali2Couple(record, manager)
{
    using F = Rozodu::PSEventFilter;
    putInstanceDefaults(255, 2, 4, 3, 32);
    m_deadTime.value = 2;
    m_eventFilter.value = QFlags<F::Enum>(F::occupiedEvents) | F::vacantEvents;
    m_reportTime.value = 20;
    m_holdTime.value = 90;
    m_curPresence.value = false;
    // Comes after the values because place() also takes the first reference, which registers the
    // units. The pointers stay valid, as the units are members of this twin.
    place(HardwareLayout::Dali2PresenceSensor::familyOf(Zir::ProviderType::Enum(record->get_type())),
          {{D2::EventFilter, &m_eventFilter},
           {D2::DeadTime, &m_deadTime},
           {D2::ReportTime, &m_reportTime},
           {D2::HoldTime, &m_holdTime},
           {D2::Current, &m_curPresence}});
}

JointDali2PSCouple::~JointDali2PSCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
