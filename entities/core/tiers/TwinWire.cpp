/*
 * Gives the simulated entities one common way to speak either protocol. The option read by
 * speaksItems decides whether subscribe works on unit readers or on legacy variable indexes; the
 * other helpers build stamped variables and turn received values into plain numbers and bools. No
 * state is kept here.
 */
#include "entities/core/tiers/TwinWire.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/shells/EquipmentShell.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"
#include "sync/variables/VarId.h"
#include "sync/variables/VariableManager.h"

#include <QDateTime>
#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities::Twin {

bool speaksItems()
{
    const System::CoreOptions* options = GetCoreOptions();
    // Without settings the option keeps its default, items.
    return !options || options->useJSONPacketsInDemo();
}

void subscribe(EquipmentShell& twin, const QVector<Rozodu::LbkFUnitBase*>& units, const QVector<int>& commands,
               bool on)
{
    // The mode must be the same when adding and removing: after a switch in between, the removal
    // would go to the other kind and leave the first registrations in place.
    if (speaksItems()) {
        for (Rozodu::LbkFUnitBase* unit : units)
            on ? twin.listen(unit) : twin.shutdown(unit);
        return;
    }
    for (int index : commands)
        on ? twin.listenVariable(index) : twin.shutdownVariable(index);
}

void dropReaders(EquipmentShell& twin, const QVector<Rozodu::LbkFUnitBase*>& units)
{
    Synchronizer::INavoManager* manager = twin.navoManager();
    // The lock belongs to the session's variable manager, so without a session nothing is removed.
    if (!manager)
        return;
    // Held over the whole loop, so that code taking the same lock never meets a half removed set
    // of readers.
    QMutexLocker lock(&manager->variableManager().mutex());
    for (Rozodu::LbkFUnitBase* unit : units)
        twin.shutdown(unit);
}

Synchronizer::Variable variable(int deviceId, int index, const Synchronizer::Value& value)
{
    Synchronizer::Variable v(Synchronizer::buildVarId(uint(deviceId), uint(index)), value);
    v.setTimeStamp(QDateTime::currentDateTime());
    return v;
}

Synchronizer::Variable boolVariable(int deviceId, int index, bool on)
{
    Synchronizer::Value value;
    value.SetBool(on);
    return variable(deviceId, index, value);
}

// For device 5, index 2 and number 7, the 7 is wrapped as an int value and the id is built from 5
// and 2.
Synchronizer::Variable intVariable(int deviceId, int index, int number)
{
    return variable(deviceId, index, intValue(number));
}

Synchronizer::Value intValue(int number)
{
    Synchronizer::Value value;
    value.SetInt(number);
    return value;
}

void warnWrongType(int actual)
{
    qCWarning(lcEntitiesCore, "Wrong value type: %d", actual);
}

// On a type error out keeps what the caller put there, so the result must be checked before out is
// used. Other exceptions pass through.
bool readInt(const Synchronizer::Value& value, int& out)
{
    try {
        out = value.GetInt();
        return true;
    } catch (const Synchronizer::Value::TypeError& error) {
        warnWrongType(int(error.actual));
        return false;
    }
}

bool readBool(const Synchronizer::Value& value, bool& out)
{
    try {
        out = value.GetBool();
        return true;
    } catch (const Synchronizer::Value::TypeError& error) {
        warnWrongType(int(error.actual));
        return false;
    }
}

} // namespace Vesk::Orvel::Logic::Entities::Twin
