#pragma once

// Which value holder a function class carries under each action that carries data.
// The table (HolderTable.cpp) is kept by hand; this header is its reading side.

#include "packets/items/Action.h"
#include "packets/classid/ClassId.h"

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// One enumerator per holder type in use, named after the holder and its argument.
enum class HolderKind : unsigned char {
    None,
    AlertStateData,
    AtomData_QDateTime,
    AtomData_QGenericSurface,
    AtomData_QJsonArray,
    AtomData_QJsonObject,
    AtomData_QJsonValue,
    AtomData_QRGBBase,
    AtomData_QRGBWhite,
    AtomData_QString,
    AtomData_QTestInfo,
    AtomData_QUrl,
    AtomData_bool,
    AtomData_double,
    AtomData_int,
    AtomData_short,
    AtomData_Schar,
    AtomData_Uchar,
    AtomData_Uint,
    AtomData_Ushort,
    BusFoundEventData,
    BusGetRequestData,
    BusGetResponceData,
    BusSaveRequestData,
    EnumData_AlertCommand,
    EnumData_CLMode,
    EnumData_CLTuningSpeed,
    EnumData_CPDelay,
    EnumData_DMCurve,
    EnumData_ELMode,
    EnumData_EmergencyMode,
    EnumData_EventScheme,
    EnumData_FadeRate,
    EnumData_FadeTime,
    EnumData_FanSpeed,
    EnumData_MotionFlapCommand,
    EnumData_MotionFlapState,
    EnumData_MotionShadingCommand,
    EnumData_MotionShadingState,
    EnumData_OccupancyAction,
    EnumData_OperationMode,
    EnumData_PBEvent,
    EnumData_Profiles,
    EnumData_RotationShadingCommand,
    EnumData_RotationShadingState,
    EnumData_RunStatus,
    EnumData_ThermalMode,
    EnumData_TuningType,
    EnumData_VacancyAction,
    EnumData_WACStatus,
    EnumData_WAHStatus,
    EnumData_ZirBusBinding,
    EnumData_ZirFanSpeedMode,
    EnumData_ZirLouverMode,
    EnumData_ZirMode,
    EnumData_ZirPreset,
    FlagsData_BtnEventFilter,
    FlagsData_ELEmergencyStatus,
    FlagsData_ELFailureStatus,
    FlagsData_ELHardwiredSettings,
    FlagsData_LSEventFilter,
    FlagsData_MeetingRoomEquipment,
    FlagsData_PSEventFilter,
    IdxValVectorData_bool,
    IdxValVectorData_Uchar,
    NValData_Uchar,
    NValData_Ushort,
    ValVectorData_Uchar,
    VoidData,
};

namespace HolderTable {

// Only these actions carry data; list and reset never do.
enum Column { State, Set, Run, Get, Found, Progress, ColumnCount };

struct Row
{
    ClassId::Enum cls;
    HolderKind kinds[ColumnCount];
};

// Rows in ascending class id order, one per class that carries data under at least one action.
extern const Row* const rows;
extern const int rowCount;

// The column of an action, or -1 for list, reset and values that are no action.
int column(Action::Enum action);

// Exact match of cls; None for every class without a row and for list and reset.
HolderKind lookup(int cls, Action::Enum action);

} // namespace HolderTable
} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
