#include "packets/items/PacketQmlTypes.h"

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

#include <QtQml/qqml.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

namespace {

const char kUri[] = "Orvel";

template <typename E>
void registerEnum(const char* name, const QString& reason)
{
    qmlRegisterUncreatableMetaObject(E::staticMetaObject, kUri, 1, 0, name, reason);
}

template <typename E>
void registerFlags(const char* name)
{
    registerEnum<E>(name, QString::fromLatin1(name) + QStringLiteral(" uncreatable"));
}

} // namespace

void registerPacketQmlTypes()
{
    const QString plain = QStringLiteral("It's enum");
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
