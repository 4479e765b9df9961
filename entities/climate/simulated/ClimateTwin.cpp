#include "entities/climate/simulated/ClimateTwin.h"

#include "app/settings/CoreOptions.h"
#include "app/values/Conversions.h"
#include "entities/core/shells/EquipmentShell.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VariableManager.h"
#include "sync/variables/Value.h"
#include "sync/variables/VarId.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QtGlobal>

namespace Vesk::Orvel::Logic::Entities::ClimateTwin {

bool speaksItems()
{
    const System::CoreOptions* options = GetCoreOptions();
    // Without settings the option keeps its default, items.
    return !options || options->useJSONPacketsInDemo();
}

void adopt(Rozodu::LbkFUnitBase& unit, QObject* owner)
{
    unit.setParent(owner);
}

void setUp(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Synchronizer::INavoManager* writer)
{
    unit.setFeedback(Rozodu::LbkFUnitBase::AckAndFeedback);
    unit.setAckDelay(10);
    unit.setClsId(cls);
    unit.link(writer);
}

void subscribe(EquipmentShell& twin, const QVector<Rozodu::LbkFUnitBase*>& units, const QVector<int>& commands,
               bool on)
{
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
    if (!manager)
        return;
    QMutexLocker lock(&manager->variableManager().mutex());
    for (Rozodu::LbkFUnitBase* unit : units)
        twin.shutdown(unit);
}

unsigned short wireTemperature(double kelvin)
{
    return static_cast<unsigned short>(qBound(0, FtoD(kelvin), 65535));
}

namespace {

Synchronizer::Variable variable(int deviceId, int index, const Synchronizer::Value& value)
{
    Synchronizer::Variable v(Synchronizer::buildVarId(uint(deviceId), uint(index)), value);
    v.setTimeStamp(QDateTime::currentDateTime());
    return v;
}

} // namespace

Synchronizer::Variable boolVariable(int deviceId, int index, bool on)
{
    Synchronizer::Value value;
    value.SetBool(on);
    return variable(deviceId, index, value);
}

Synchronizer::Variable intVariable(int deviceId, int index, int number)
{
    Synchronizer::Value value;
    value.SetInt(number);
    return variable(deviceId, index, value);
}

bool readInt(const Synchronizer::Value& value, int& out)
{
    try {
        out = value.GetInt();
        return true;
    } catch (const Synchronizer::Value::TypeError& error) {
        qWarning("Wrong value type: %d", int(error.actual));
        return false;
    }
}

} // namespace Vesk::Orvel::Logic::Entities::ClimateTwin
