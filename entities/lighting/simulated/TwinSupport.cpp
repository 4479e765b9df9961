#include "entities/lighting/simulated/TwinSupport.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/IHistoryLbkResource.h"
#include "entities/core/shells/EquipmentShell.h"
#include "sync/INavoManager.h"
#include "sync/Value.h"
#include "sync/VarId.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities::Twin {

bool speaksItems()
{
    const System::CoreOptions* options = GetCoreOptions();
    // Without settings the option keeps its default, items.
    return !options || options->useJSONPacketsInDemo();
}

void setUp(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Rozodu::LbkFUnitBase::Feedback mode,
           qint64 ackDelayMs, Synchronizer::INavoManager* writer, QObject* owner)
{
    unit.setFeedback(mode);
    if (ackDelayMs >= 0)
        unit.setAckDelay(ackDelayMs);
    unit.setClsId(cls);
    unit.link(writer);
    unit.setParent(owner);
}

void subscribe(EquipmentShell& twin, std::initializer_list<Rozodu::LbkFUnitBase*> units,
               std::initializer_list<int> commands, bool on)
{
    if (speaksItems()) {
        for (Rozodu::LbkFUnitBase* unit : units)
            on ? twin.listen(unit) : twin.shutdown(unit);
        return;
    }
    for (int index : commands)
        on ? twin.listenVariable(index) : twin.shutdownVariable(index);
}

void record(const QSharedPointer<HistoryCouple>& history, int deviceId, Rozodu::ClassId::Enum cls,
            const QJsonValue& value)
{
    if (!history)
        return;
    if (IHistoryLbkResource* journal = history->getLoopbackResource())
        journal->insertCommand(deviceId, cls, QJsonObject{{QStringLiteral("value"), value}});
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

Synchronizer::Variable intVariable(int deviceId, int index, int number)
{
    Synchronizer::Value value;
    value.SetInt(number);
    return variable(deviceId, index, value);
}

namespace {

template<typename T, typename Getter>
bool read(const Synchronizer::Value& value, T& out, Getter get)
{
    try {
        out = (value.*get)();
        return true;
    } catch (const Synchronizer::Value::TypeError& error) {
        qWarning("Wrong value type: %d", int(error.actual));
        return false;
    }
}

} // namespace

bool readInt(const Synchronizer::Value& value, int& out)
{
    return read(value, out, &Synchronizer::Value::GetInt);
}

bool readBool(const Synchronizer::Value& value, bool& out)
{
    return read(value, out, &Synchronizer::Value::GetBool);
}

} // namespace Vesk::Orvel::Logic::Entities::Twin
