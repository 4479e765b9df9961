/*
 * Creates the empty value holder that an item needs for an action. A makeData method passes its
 * action to makeHolderFor(), which takes the class from the item's address and asks HolderTable
 * for a kind; makeHolder() then turns the kind into a new object. SynItem::fill() calls these
 * methods and fills the result from JSON. A new holder has no owner yet, so the caller must hand
 * it to a shared pointer, for example through set_data(), or delete it.
 */
#include "packets/items/SynItem.h"

#include "app/values/QGenericSurface.h"
#include "app/values/QRGBBase.h"
#include "app/values/QTestInfo.h"
#include "model/ClimateEnums.h"
#include "packets/items/Address.h"
#include "packets/alerts/AlertCommand.h"
#include "packets/alerts/AlertStateData.h"
#include "packets/holders/AtomData.h"
#include "packets/enums/BtnEventFilter.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/enums/CLMode.h"
#include "packets/enums/CLTuningSpeed.h"
#include "packets/enums/CPDelay.h"
#include "packets/enums/DMCurve.h"
#include "packets/enums/ELEmergencyStatus.h"
#include "packets/enums/ELFailureStatus.h"
#include "packets/enums/ELHardwiredSettings.h"
#include "packets/enums/ELMode.h"
#include "packets/enums/EmergencyMode.h"
#include "packets/holders/EnumData.h"
#include "packets/enums/EventScheme.h"
#include "packets/enums/FadeRate.h"
#include "packets/enums/FadeTime.h"
#include "packets/enums/FanSpeed.h"
#include "packets/holders/FlagsData.h"
#include "packets/holders/HolderTable.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/enums/LSEventFilter.h"
#include "packets/enums/MeetingRoomEquipment.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/holders/NValData.h"
#include "packets/enums/OccupancyAction.h"
#include "packets/enums/OperationMode.h"
#include "packets/enums/PBEvent.h"
#include "packets/enums/PSEventFilter.h"
#include "packets/enums/Profiles.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/enums/RotationShadingState.h"
#include "packets/enums/RunStatus.h"
#include "packets/enums/ThermalMode.h"
#include "packets/enums/TuningType.h"
#include "packets/enums/VacancyAction.h"
#include "packets/holders/ValVectorData.h"
#include "packets/holders/VoidData.h"
#include "packets/enums/WACStatus.h"
#include "packets/enums/WAHStatus.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

namespace Vesk::Orvel::Rozodu {

namespace {

// The empty holder of one kind; the table says which kind a class gets.
SynDataBase* makeHolder(HolderKind kind)
{
    using K = HolderKind;
    // Without a default label, compilers that check enum switches can warn when a new HolderKind
    // has no case here.
    switch (kind) {
    // None becomes null, which fill() takes as nothing to read, so the item's data stays as it
    // was.
    case K::None: return nullptr;
    case K::AlertStateData: return new AlertStateData;
    // The type argument is part of the holder's identity. A reader that casts must name exactly
    // the same type: OVLBusFUnit reads progress as AtomData<double>, and an AtomData<int> would
    // fail its dynamic_cast.
    case K::AtomData_QDateTime: return new AtomData<QDateTime>;
    case K::AtomData_QGenericSurface: return new AtomData<QGenericSurface>;
    case K::AtomData_QJsonArray: return new AtomData<QJsonArray>;
    case K::AtomData_QJsonObject: return new AtomData<QJsonObject>;
    case K::AtomData_QJsonValue: return new AtomData<QJsonValue>;
    case K::AtomData_QRGBBase: return new AtomData<QRGBBase>;
    case K::AtomData_QRGBWhite: return new AtomData<QRGBWhite>;
    case K::AtomData_QString: return new AtomData<QString>;
    case K::AtomData_QTestInfo: return new AtomData<QTestInfo>;
    case K::AtomData_QUrl: return new AtomData<QUrl>;
    case K::AtomData_bool: return new AtomData<bool>;
    case K::AtomData_double: return new AtomData<double>;
    case K::AtomData_int: return new AtomData<int>;
    case K::AtomData_short: return new AtomData<short>;
    // The sign is spelled out because char, signed char and unsigned char are three distinct types
    // in C++, and whether plain char is signed depends on the platform.
    case K::AtomData_Schar: return new AtomData<signed char>;
    case K::AtomData_Uchar: return new AtomData<unsigned char>;
    case K::AtomData_Uint: return new AtomData<unsigned int>;
    case K::AtomData_Ushort: return new AtomData<unsigned short>;
    // OVLBusFUnit casts to BusFoundEventData for found reports and to BusGetResponceData for state
    // reports. Returning another class for either kind would turn those reports invalid.
    case K::BusFoundEventData: return new BusFoundEventData;
    case K::BusGetRequestData: return new BusGetRequestData;
    case K::BusGetResponceData: return new BusGetResponceData;
    case K::BusSaveRequestData: return new BusSaveRequestData;
    // The argument is the nested Enum, not the class around it. Two enumerations with equal
    // numbers still give unrelated holder types.
    case K::EnumData_AlertCommand: return new EnumData<AlertCommand::Enum>;
    case K::EnumData_CLMode: return new EnumData<CLMode::Enum>;
    // These two keys share a leading letter group that the wire leaves out.
    case K::EnumData_CLTuningSpeed: return new EnumData<CLTuningSpeed::Enum>(QStringLiteral("ts"));
    case K::EnumData_CPDelay: return new EnumData<CPDelay::Enum>(QStringLiteral("d"));
    case K::EnumData_DMCurve: return new EnumData<DMCurve::Enum>;
    case K::EnumData_ELMode: return new EnumData<ELMode::Enum>;
    case K::EnumData_EmergencyMode: return new EnumData<EmergencyMode::Enum>;
    case K::EnumData_EventScheme: return new EnumData<EventScheme::Enum>;
    case K::EnumData_FadeRate: return new EnumData<FadeRate::Enum>;
    case K::EnumData_FadeTime: return new EnumData<FadeTime::Enum>;
    case K::EnumData_FanSpeed: return new EnumData<FanSpeed::Enum>;
    case K::EnumData_MotionFlapCommand: return new EnumData<MotionFlapCommand::Enum>;
    case K::EnumData_MotionFlapState: return new EnumData<MotionFlapState::Enum>;
    case K::EnumData_MotionShadingCommand: return new EnumData<MotionShadingCommand::Enum>;
    case K::EnumData_MotionShadingState: return new EnumData<MotionShadingState::Enum>;
    case K::EnumData_OccupancyAction: return new EnumData<OccupancyAction::Enum>;
    case K::EnumData_OperationMode: return new EnumData<OperationMode::Enum>;
    case K::EnumData_PBEvent: return new EnumData<PBEvent::Enum>;
    case K::EnumData_Profiles: return new EnumData<Profiles::Enum>;
    case K::EnumData_RotationShadingCommand: return new EnumData<RotationShadingCommand::Enum>;
    case K::EnumData_RotationShadingState: return new EnumData<RotationShadingState::Enum>;
    case K::EnumData_RunStatus: return new EnumData<RunStatus::Enum>;
    case K::EnumData_ThermalMode: return new EnumData<ThermalMode::Enum>;
    case K::EnumData_TuningType: return new EnumData<TuningType::Enum>;
    case K::EnumData_VacancyAction: return new EnumData<VacancyAction::Enum>;
    case K::EnumData_WACStatus: return new EnumData<WACStatus::Enum>;
    case K::EnumData_WAHStatus: return new EnumData<WAHStatus::Enum>;
    // Zir::FanSpeedMode and the FanSpeed above are different types, so their kinds cannot stand in
    // for each other.
    case K::EnumData_ZirBusBinding: return new EnumData<Zir::BusBinding::Enum>;
    case K::EnumData_ZirFanSpeedMode: return new EnumData<Zir::FanSpeedMode::Enum>;
    case K::EnumData_ZirLouverMode: return new EnumData<Zir::LouverMode::Enum>;
    case K::EnumData_ZirMode: return new EnumData<Zir::Mode::Enum>;
    case K::EnumData_ZirPreset: return new EnumData<Zir::Preset::Enum>;
    // These kinds use FlagsData over the same sort of nested Enum, so a reader that casts to
    // EnumData does not match them. MeetingRoomEquipment belongs here too, although its QML
    // registration uses the plain enumeration helper.
    case K::FlagsData_BtnEventFilter: return new FlagsData<BtnEventFilter::Enum>;
    case K::FlagsData_ELEmergencyStatus: return new FlagsData<ELEmergencyStatus::Enum>;
    case K::FlagsData_ELFailureStatus: return new FlagsData<ELFailureStatus::Enum>;
    case K::FlagsData_ELHardwiredSettings: return new FlagsData<ELHardwiredSettings::Enum>;
    case K::FlagsData_LSEventFilter: return new FlagsData<LSEventFilter::Enum>;
    case K::FlagsData_MeetingRoomEquipment: return new FlagsData<MeetingRoomEquipment::Enum>;
    case K::FlagsData_PSEventFilter: return new FlagsData<PSEventFilter::Enum>;
    // The container matters as much as the element: the IdxValVectorData, NValData and
    // ValVectorData kinds for unsigned char are three separate types to a cast.
    case K::IdxValVectorData_bool: return new IdxValVectorData<bool>;
    case K::IdxValVectorData_Uchar: return new IdxValVectorData<unsigned char>;
    case K::NValData_Uchar: return new NValData<unsigned char>;
    case K::NValData_Ushort: return new NValData<unsigned short>;
    case K::ValVectorData_Uchar: return new ValVectorData<unsigned char>;
    // Unlike None, this is a real object: the item ends up with data, and save() writes a "data"
    // member for it.
    case K::VoidData: return new VoidData;
    }
    // Reached when kind holds a number that matches no case; it is then treated like None.
    return nullptr;
}

} // namespace

// Null has two causes that the caller cannot tell apart: the item has no address, or the kind
// found is None. If the table answers AtomData_bool, the result is a new, empty AtomData<bool>.
SynDataBase* SynItem::makeHolderFor(Action::Enum action)
{
    Address* address = get_address();
    if (!address)
        return nullptr;
    // Class and action select the kind together, so one class can have different holder types
    // under set and state.
    return makeHolder(HolderTable::lookup(address->cls(), action));
}

// This method and those below differ only in the action they pass. They do not look at m_action,
// so a holder can be made before the item's action is set.
SynDataBase* SynItem::makeDataGet()
{
    return makeHolderFor(Action::get);
}

// The item's action and data stay unchanged; the caller still has to set both.
SynDataBase* SynItem::makeDataSet()
{
    return makeHolderFor(Action::set);
}

SynDataBase* SynItem::makeDataState()
{
    return makeHolderFor(Action::state);
}

SynDataBase* SynItem::makeDataRun()
{
    return makeHolderFor(Action::run);
}

// For a bus function the kind must be BusFoundEventData, the type OVLBusFUnit expects in a found
// report.
SynDataBase* SynItem::makeDataFound()
{
    return makeHolderFor(Action::found);
}

// For a bus function the kind must be AtomData_double, or OVLBusFUnit marks its progress invalid.
SynDataBase* SynItem::makeDataProgress()
{
    return makeHolderFor(Action::progress);
}

} // namespace Vesk::Orvel::Rozodu
