/*
 * Declares a live unit that keeps one enumerator in a StoredValue and receives updates through
 * ExecuteProcess, along with their tag, key, timestamp, sender and action flags. The ch parameter
 * goes on to OVLFUnitBase, so the same enumeration on two channel kinds gives two unrelated types.
 * One macro lists the pairs in use and is expanded here into extern template declarations.
 */
#pragma once

#include "app/StoredValue.h"
#include "model/ClimateEnums.h"
#include "packets/CLMode.h"
#include "packets/CLTuningSpeed.h"
#include "packets/CPDelay.h"
#include "packets/DMCurve.h"
#include "packets/ELMode.h"
#include "packets/EmergencyMode.h"
#include "packets/EventScheme.h"
#include "packets/FadeRate.h"
#include "packets/FadeTime.h"
#include "packets/FanSpeed.h"
#include "packets/MotionFlapState.h"
#include "packets/MotionShadingState.h"
#include "packets/OVLFUnitBase.h"
#include "packets/OccupancyAction.h"
#include "packets/OperationMode.h"
#include "packets/PBEvent.h"
#include "packets/Profiles.h"
#include "packets/RotationShadingState.h"
#include "packets/RunStatus.h"
#include "packets/ThermalMode.h"
#include "packets/TuningType.h"
#include "packets/VacancyAction.h"
#include "packets/WACStatus.h"
#include "packets/WAHStatus.h"

namespace Vesk::Orvel::Rozodu {

// A live unit over one enumerator, carried by an EnumData<E> holder.
template<typename E, int ch>
class OVLEnumFUnit : public OVLFUnitBase<ch>
{
public:
    OVLEnumFUnit();
    ~OVLEnumFUnit() override;

    // Returns a reference into the unit, so it must not outlive the unit. Through this overload a
    // caller can also change the stored value without ExecuteProcess.
    StoredValue<E>& stored() { return m_stored; }
    const StoredValue<E>& stored() const { return m_stored; }

    // The data arrives as the common base type; this unit's value travels in an EnumData of the
    // same E.
    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;

private:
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

// X(CLMode, 0) becomes extern template class OVLEnumFUnit<CLMode::Enum, 0>; and so on for each
// pair. Zir::Mode, listed with 1 and with 2, gives two separate instantiations. A pair used
// without being listed has no member bodies to link with, so a new pair must be added to the list
// first.
#define BELVO_OVL_ENUM_EXTERN(E, ch) extern template class OVLEnumFUnit<E::Enum, ch>;
BELVO_OVL_ENUM_UNITS(BELVO_OVL_ENUM_EXTERN)
#undef BELVO_OVL_ENUM_EXTERN

} // namespace Vesk::Orvel::Rozodu
