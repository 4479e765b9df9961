/*
 * Holds one enumerator as the state of a live channel, for a fixed set of enumerations and channel
 * kinds. A state item arrives through the reader half of the base, which calls ExecuteProcess; the
 * unit unpacks the holder and hands the value back to the base, which records sender, value and
 * flags. One macro list drives both the extern declarations here and the instantiations in the
 * .cpp, so the two cannot drift apart.
 */
#pragma once

#include "app/channels/StoredValue.h"
#include "model/ClimateEnums.h"
#include "packets/enums/CLMode.h"
#include "packets/enums/CLTuningSpeed.h"
#include "packets/enums/CPDelay.h"
#include "packets/enums/DMCurve.h"
#include "packets/enums/ELMode.h"
#include "packets/enums/EmergencyMode.h"
#include "packets/enums/EventScheme.h"
#include "packets/enums/FadeRate.h"
#include "packets/enums/FadeTime.h"
#include "packets/enums/FanSpeed.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/units/live/OVLFUnitBase.h"
#include "packets/enums/OccupancyAction.h"
#include "packets/enums/OperationMode.h"
#include "packets/enums/PBEvent.h"
#include "packets/enums/Profiles.h"
#include "packets/enums/RotationShadingState.h"
#include "packets/enums/RunStatus.h"
#include "packets/enums/ThermalMode.h"
#include "packets/enums/TuningType.h"
#include "packets/enums/VacancyAction.h"
#include "packets/enums/WACStatus.h"
#include "packets/enums/WAHStatus.h"

namespace Vesk::Orvel::Rozodu {

// A live unit over one enumerator, carried by an EnumData<E> holder.
template<typename E, int ch>
class OVLEnumFUnit : public OVLFUnitBase<ch>
{
public:
    OVLEnumFUnit();
    ~OVLEnumFUnit() override;

    // Refers to the member itself, so the reference must not outlive the unit.
    StoredValue<E>& stored() { return m_stored; }
    const StoredValue<E>& stored() const { return m_stored; }

    // The tag is ignored: the unit keeps a single value, whatever address the item came from.
    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;

private:
    // The base receives this address before the member is constructed, so base constructors may
    // keep the pointer but must not use the value.
    StoredValue<E> m_stored;
};

// The enumerations and channel kinds in use, built once in OVLEnumFUnit.cpp.
#define BELVO_OVL_ENUM_UNITS(X)                                                                                  \
    X(Zir::BusBinding, 0) X(CLMode, 0) X(CLTuningSpeed, 0) X(CPDelay, 0) X(DMCurve, 0) X(ELMode, 0)             \
    X(EventScheme, 0) X(FadeRate, 0) X(FadeTime, 0) X(PBEvent, 0)                                                \
    X(EmergencyMode, 1) X(FanSpeed, 1) X(MotionFlapState, 1) X(MotionShadingState, 1) X(OccupancyAction, 1)     \
    X(OperationMode, 1) X(Profiles, 1) X(RotationShadingState, 1) X(RunStatus, 1) X(ThermalMode, 1)             \
    X(TuningType, 1) X(VacancyAction, 1) X(WACStatus, 1) X(WAHStatus, 1)                                         \
    X(Zir::FanSpeedMode, 1) X(Zir::LouverMode, 1) X(Zir::Mode, 1) X(Zir::Preset, 1)                              \
    X(Zir::FanSpeedMode, 2) X(Zir::LouverMode, 2) X(Zir::Mode, 2) X(Zir::Preset, 2)

// The member definitions are in the .cpp alone, so a pair absent from the list compiles but fails
// to link once a unit of it is created.
#define BELVO_OVL_ENUM_EXTERN(E, ch) extern template class OVLEnumFUnit<E::Enum, ch>;
// Zir::Mode is listed with kinds 1 and 2, which gives two unrelated classes with separate channel
// bases.
BELVO_OVL_ENUM_UNITS(BELVO_OVL_ENUM_EXTERN)
#undef BELVO_OVL_ENUM_EXTERN

} // namespace Vesk::Orvel::Rozodu
