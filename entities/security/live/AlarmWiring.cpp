/*
 * Carries commands out to a device and reports back in, for callers that keep their own channels.
 * Commands pass DeviceCommands::accepted() first and are dropped without a send when it refuses.
 * Reports go the other way, into the caller's channel, and end in an announcement. These functions
 * hold no state: the protocol is asked for on each call.
 */
#include "entities/security/live/AlarmWiring.h"

#include "app/channels/IStoredChannel.h"
#include "app/json/JsonEnum.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/shells/EquipmentShell.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/ItemBuilders.h"
#include "sync/variables/Value.h"

#include <QVariant>

namespace Vesk::Orvel::Logic::Entities::AlarmWiring {

void commandGuard(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                  const AlarmLayout::Guard& guard)
{
    // flagOf() fills this while the argument list of accepted() is built, so it holds the
    // converted input only after that call; the false here is just a start value.
    bool arm = false;
    if (!DeviceCommands::accepted(sender, rights, {DeviceCommands::flagOf(input, arm)}, input))
        return;
    if (DeviceCommands::itemMode())
        sender.sendBundle({Rozodu::prepareAtom(arm, sender.makeAddress(guard.cls, true))});
    else
        sender.sendBool(guard.command(arm), true);
}

void demoTrigger(EquipmentShell& sensor, Auth::AccessRights::Enum rights, bool on)
{
    if (DeviceCommands::accepted(sensor, rights, {}, QVariant()))
        sensor.sendBool(AlarmLayout::kDemoTrigger, on);
}

void takeReport(EquipmentShell& device, IStoredChannel& channel, const Synchronizer::Value& value, bool valid,
                const QDateTime& timestamp)
{
    // GetBool() throws on a value of another type. Catching it here keeps the fault from the
    // caller and lets the announcement below run.
    try {
        DeviceCommands::storeLegacy(channel, value.GetBool(), valid, timestamp);
    } catch (const Synchronizer::Value::TypeError& fault) {
        DeviceCommands::reportWrongType(QtCriticalMsg, fault.actual);
    }
    DeviceCommands::announce(device);
}

RozoduAlert* makeAlert(EquipmentShell& device, const IStoredChannel& triggered, const AlarmLayout::Sensor& row,
                       bool enabled)
{
    return new RozoduAlert(&triggered, enumToStr(row.triggered), QLatin1String(row.textKey), false, enabled, &device);
}

void subscribe(EquipmentShell& device, std::initializer_list<Rozodu::JIItemReader*> readers,
               std::initializer_list<int> legacyStates, bool on)
{
    if (on) {
        if (DeviceCommands::itemMode()) {
            for (Rozodu::JIItemReader* reader : readers)
                device.listen(reader);
        } else {
            for (int index : legacyStates)
                device.listenVariable(index);
        }
        // Without this return the loops below would at once take back what was just registered.
        return;
    }
    for (Rozodu::JIItemReader* reader : readers)
        device.shutdown(reader);
    for (int index : legacyStates)
        device.shutdownVariable(index);
}

} // namespace Vesk::Orvel::Logic::Entities::AlarmWiring
