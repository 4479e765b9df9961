/*
 * Wires the twins' units to the protocol in use and turns a demo trigger into a report. The set-up
 * functions belong in a twin's constructor, and setUpTriggered ends in setUp. Later demoTrigger
 * works on the same unit and on the caller's own flag, writing both together.
 */
#include "entities/security/simulated/AlarmTwin.h"

#include "entities/core/shells/EquipmentShell.h"
#include "packets/holders/AtomData.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "sync/session/INavoManager.h"

#include <QUuid>

namespace Vesk::Orvel::Logic::Entities::AlarmTwin {

void setUp(Rozodu::LbkFUnitBase& unit, AlarmLayout::ClassId cls, Synchronizer::INavoManager* writer, QObject* owner)
{
    unit.setParent(owner);
    if (!Twin::speaksItems())
        return;
    unit.setClsId(cls);
    unit.link(writer);
}

void setUpTriggered(Rozodu::LbkFUnit<bool>& unit, AlarmLayout::ClassId cls, bool triggered,
                    Synchronizer::INavoManager* writer, QObject* owner)
{
    if (Twin::speaksItems()) {
        unit.disableActions({Rozodu::Action::set, Rozodu::Action::reset});
        unit.value = triggered;
    }
    // Comes last, so that the unit has its refusals and its value before it is linked to the
    // writer.
    setUp(unit, cls, writer, owner);
}

void demoTrigger(EquipmentShell& twin, Rozodu::LbkFUnit<bool>& unit, bool& triggered, const AlarmLayout::Sensor& row,
                 const Synchronizer::Value& value)
{
    bool on = false;
    // With triggered already true, a second true stops here and is not reported again, while a
    // false passes.
    if (!Twin::readBool(value, on) || on == triggered)
        return;
    triggered = on;
    unit.value = on;
    // The item report is given a delay of 40 ms; the legacy variable is sent with none.
    if (Twin::speaksItems())
        twin.replySyn(row.triggered, QUuid(), kStateMs, Rozodu::createAtom(on), false);
    else
        twin.sendBool(row.triggeredState, on);
}

} // namespace Vesk::Orvel::Logic::Entities::AlarmTwin
