/*
 * Registers the packet enumerations, six flag and status types and one alert record with the QML
 * type system. Plain enumerations go through one helper and the flag types through another that
 * adds a refusal text. The whole run sits in the initialiser of a local static, so repeated calls
 * do no further work.
 */
#include "packets/items/PacketQmlTypes.h"

#include "app/QmlTypes.h"

#include "packets/alerts/AlertCommand.h"
#include "packets/alerts/AlertStatus.h"
#include "packets/enums/BtnEventFilter.h"
#include "packets/enums/ELEmergencyStatus.h"
#include "packets/enums/ELFailureStatus.h"
#include "packets/enums/ELHardwiredSettings.h"
#include "packets/enums/EmergencyMode.h"
#include "packets/enums/FanSpeed.h"
#include "packets/enums/LSEventFilter.h"
#include "packets/enums/MeetingRoomEquipment.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/alerts/NamedAlert.h"
#include "packets/enums/OccupancyAction.h"
#include "packets/enums/OperationMode.h"
#include "packets/enums/PSEventFilter.h"
#include "packets/enums/Profiles.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/enums/RotationShadingState.h"
#include "packets/enums/RunStatus.h"
#include "packets/enums/ThermalMode.h"
#include "packets/enums/TuningType.h"
#include "packets/enums/VacancyAction.h"
#include "packets/enums/WACStatus.h"
#include "packets/enums/WAHStatus.h"

namespace Vesk {
namespace Orvel {
namespace Rozodu {

namespace {

// The flag sets of the event filters and the emergency-light states carry their own text.
template <typename E>
void registerFlags(const char* name)
{
    // The message is built from the name: "LSEventFilter" gives "LSEventFilter uncreatable". E
    // must have a meta object of its own, as a Q_GADGET class does.
    QmlTypes::uncreatableMeta(E::staticMetaObject, name, QString::fromLatin1(name) + QStringLiteral(" uncreatable"));
}

} // namespace

void registerPacketQmlTypes()
{
    // C++ runs this initialiser once, and concurrent first callers wait until it ends. If a
    // registration throws, the static stays uninitialised and the next call starts again from the
    // first entry.
    static const bool once = [] {
        using QmlTypes::enumeration;
        // The strings repeat the type names by hand and nothing ties the two together, so a
        // renamed C++ type keeps its old string until that is edited too.
        enumeration<OperationMode>("OperationMode");
        enumeration<ThermalMode>("ThermalMode");
        enumeration<FanSpeed>("FanSpeed");
        enumeration<RunStatus>("RunStatus");
        enumeration<WAHStatus>("WAHStatus");
        enumeration<WACStatus>("WACStatus");
        enumeration<MotionFlapCommand>("MotionFlapCommand");
        enumeration<MotionFlapState>("MotionFlapState");
        enumeration<AlertCommand>("AlertCommand");
        enumeration<AlertStatus>("AlertStatus");
        enumeration<MeetingRoomEquipment>("MeetingRoomEquipment");
        enumeration<TuningType>("TuningType");
        enumeration<OccupancyAction>("OccupancyAction");
        enumeration<VacancyAction>("VacancyAction");
        enumeration<Profiles>("Profiles");
        enumeration<EmergencyMode>("EmergencyMode");
        enumeration<MotionShadingCommand>("MotionShadingCommand");
        enumeration<MotionShadingState>("MotionShadingState");
        enumeration<RotationShadingCommand>("RotationShadingCommand");
        enumeration<RotationShadingState>("RotationShadingState");

        registerFlags<BtnEventFilter>("BtnEventFilter");
        registerFlags<PSEventFilter>("PSEventFilter");
        registerFlags<LSEventFilter>("LSEventFilter");
        registerFlags<ELFailureStatus>("ELFailureStatus");
        registerFlags<ELHardwiredSettings>("ELHardwiredSettings");
        registerFlags<ELEmergencyStatus>("ELEmergencyStatus");

        // Group alert lists hand their records to QML; QML reads them and never makes one.
        QmlTypes::uncreatableMeta(NamedAlert::staticMetaObject, "NamedAlert");
        // The value carries no information; the static just needs something to hold.
        return true;
    }();
    // The static exists for the side effects of its initialiser, so this stops the compiler from
    // warning that it is not read.
    Q_UNUSED(once)
}

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
