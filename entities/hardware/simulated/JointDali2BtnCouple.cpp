/*
 * Gives a push-button instance twin its starting values, then passes its eight own units to
 * place(), which wires and registers them. The values go in first, so the units already hold them
 * when they begin to answer.
 */
#include "entities/hardware/simulated/JointDali2BtnCouple.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace D2 = HardwareLayout::Dali2Function;

JointDali2BtnCouple::JointDali2BtnCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : JointDali2Couple(record, manager)
{
    using F = Rozodu::BtnEventFilter;
    putInstanceDefaults(255, 1, 3, 1, 32);
    // The first flag is wrapped in QFlags so that each following | yields QFlags and not a plain
    // integer.
    m_eventFilter.value = QFlags<F::Enum>(F::shortPressEvents) | F::longPressStartEvents | F::longPressRepeatEvents
                          | F::longPressStopEvents | F::buttonStuckFreeEvents;
    m_shortTime.value = 25;
    m_shortTimeMin.value = 16;
    m_doubleTime.value = 0;
    m_doubleTimeMin.value = 16;
    m_repeatTime.value = 8;
    m_stuckTime.value = 20;
    // Another type is passed on as Unknown: place() then wires none of the units, though the
    // getters still return the values set above.
    const bool button = record->get_type() == Zir::ProviderType::DaliPushButton;
    place(button ? HardwareLayout::Dali2PushButton::family : Rozodu::ClassId::Unknown,
          {{D2::EventFilter, &m_eventFilter},
           {D2::ShortTime, &m_shortTime},
           {D2::ShortTimeMin, &m_shortTimeMin},
           {D2::DoubleTime, &m_doubleTime},
           {D2::DoubleTimeMin, &m_doubleTimeMin},
           {D2::RepeatTime, &m_repeatTime},
           {D2::StuckTime, &m_stuckTime},
           {D2::Current, &m_lastEvent}});
}

JointDali2BtnCouple::~JointDali2BtnCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
