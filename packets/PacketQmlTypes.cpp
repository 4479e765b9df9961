/*
 * Publishes the packet enumerations, the flag sets and the NamedAlert record to QML as types that
 * can be named but not created. Two small templates wrap the Qt registration call and differ in
 * the message given when QML tries to create the type. registerPacketQmlTypes has to run before
 * QML that imports the module is loaded, since the names are looked up at that time.
 */
#include "packets/PacketQmlTypes.h"

#include "packets/AlertCommand.h"
#include "packets/AlertStatus.h"
#include "packets/BtnEventFilter.h"
#include "packets/ELEmergencyStatus.h"
#include "packets/ELFailureStatus.h"
#include "packets/ELHardwiredSettings.h"
#include "packets/EmergencyMode.h"
#include "packets/FanSpeed.h"
#include "packets/LSEventFilter.h"
#include "packets/MeetingRoomEquipment.h"
#include "packets/MotionFlapCommand.h"
#include "packets/MotionFlapState.h"
#include "packets/MotionShadingCommand.h"
#include "packets/MotionShadingState.h"
#include "packets/NamedAlert.h"
#include "packets/OccupancyAction.h"
#include "packets/OperationMode.h"
#include "packets/PSEventFilter.h"
#include "packets/Profiles.h"
#include "packets/RotationShadingCommand.h"
#include "packets/RotationShadingState.h"
#include "packets/RunStatus.h"
#include "packets/ThermalMode.h"
#include "packets/TuningType.h"
#include "packets/VacancyAction.h"
#include "packets/WACStatus.h"
#include "packets/WAHStatus.h"

#include <QtQml/qqml.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

namespace {

// QML files name this module in their import statements, so a change here must be made there too.
const char kUri[] = "Orvel";

// E must be the wrapper class, not its nested Enum: Q_GADGET gives the class its staticMetaObject,
// and Q_ENUM puts the enumerator names into it.
template <typename E>
void registerEnum(const char* name, const QString& reason)
{
    // 1 and 0 are the major and minor version, so QML reaches the type with import Orvel 1.0. The
    // reason is the error text for an attempt to create it.
    qmlRegisterUncreatableMetaObject(E::staticMetaObject, kUri, 1, 0, name, reason);
}

template <typename E>
void registerFlags(const char* name)
{
    // For BtnEventFilter the reason reads "BtnEventFilter uncreatable".
    registerEnum<E>(name, QString::fromLatin1(name) + QStringLiteral(" uncreatable"));
}

} // namespace

void registerPacketQmlTypes()
{
    const QString plain = QStringLiteral("It's enum");
    // The string is the name that QML uses, and it must begin with a capital letter to be accepted
    // as a type name.
    registerEnum<OperationMode>("OperationMode", plain);
    registerEnum<ThermalMode>("ThermalMode", plain);
    registerEnum<FanSpeed>("FanSpeed", plain);
    registerEnum<RunStatus>("RunStatus", plain);
    registerEnum<WAHStatus>("WAHStatus", plain);
    registerEnum<WACStatus>("WACStatus", plain);
    registerEnum<MotionFlapCommand>("MotionFlapCommand", plain);
    registerEnum<MotionFlapState>("MotionFlapState", plain);
    registerEnum<AlertCommand>("AlertCommand", plain);
    registerEnum<AlertStatus>("AlertStatus", plain);
    // OVLFlagsFUnit uses these enumerators as flags, but the type is registered with the plain
    // message; either helper makes the names visible in the same way.
    registerEnum<MeetingRoomEquipment>("MeetingRoomEquipment", plain);
    registerEnum<TuningType>("TuningType", plain);
    registerEnum<OccupancyAction>("OccupancyAction", plain);
    registerEnum<VacancyAction>("VacancyAction", plain);
    registerEnum<Profiles>("Profiles", plain);
    registerEnum<EmergencyMode>("EmergencyMode", plain);
    registerEnum<MotionShadingCommand>("MotionShadingCommand", plain);
    registerEnum<MotionShadingState>("MotionShadingState", plain);
    registerEnum<RotationShadingCommand>("RotationShadingCommand", plain);
    registerEnum<RotationShadingState>("RotationShadingState", plain);

    registerFlags<BtnEventFilter>("BtnEventFilter");
    registerFlags<PSEventFilter>("PSEventFilter");
    registerFlags<LSEventFilter>("LSEventFilter");
    registerFlags<ELFailureStatus>("ELFailureStatus");
    registerFlags<ELHardwiredSettings>("ELHardwiredSettings");
    registerFlags<ELEmergencyStatus>("ELEmergencyStatus");

    // Group alert lists hand their records to QML; QML reads them and never makes one.
    qmlRegisterUncreatableMetaObject(NamedAlert::staticMetaObject, kUri, 1, 0, "NamedAlert", QString());
}

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
