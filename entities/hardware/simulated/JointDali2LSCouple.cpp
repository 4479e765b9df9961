/*
 * Gives a light-sensor instance twin its starting values, then has place() wire its six own units
 * under the family that matches the record's type.
 */
#include "entities/hardware/simulated/JointDali2LSCouple.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace D2 = HardwareLayout::Dali2Function;

JointDali2LSCouple::JointDali2LSCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : JointDali2Couple(record, manager)
{
    putInstanceDefaults(255, 10, 4, 4, 32);
    m_deadTime.value = 30;
    m_eventFilter.value = Rozodu::LSEventFilter::illuminanceLevelEvents;
    m_reportTime.value = 30;
    m_hysteresis.value = 5;
    m_hysteresisMin.value = 10;
    m_curLuminosity.value = 0;
    // If familyOf() yields Unknown, no unit gets an id. Otherwise the list order is the
    // registration order, after the shared instance units and before the binding ones.
    place(HardwareLayout::Dali2LightSensor::familyOf(Zir::ProviderType::Enum(record->get_type())),
          {{D2::EventFilter, &m_eventFilter},
           {D2::DeadTime, &m_deadTime},
           {D2::ReportTime, &m_reportTime},
           {D2::Hysteresis, &m_hysteresis},
           {D2::HysteresisMin, &m_hysteresisMin},
           {D2::Current, &m_curLuminosity}});
}

JointDali2LSCouple::~JointDali2LSCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
