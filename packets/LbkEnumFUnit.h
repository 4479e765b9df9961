/*
 * Declares a simulated unit that holds one enumerator and moves it out and in as data through
 * buildGetData and setData. The list macro names the enumerations in use and is expanded into
 * extern template declarations, so including sources share one instantiation for each.
 */
#pragma once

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
#include "packets/LbkFUnitBase.h"
#include "packets/MotionFlapCommand.h"
#include "packets/MotionShadingCommand.h"
#include "packets/OccupancyAction.h"
#include "packets/OperationMode.h"
#include "packets/PBEvent.h"
#include "packets/Profiles.h"
#include "packets/RotationShadingCommand.h"
#include "packets/RunStatus.h"
#include "packets/ThermalMode.h"
#include "packets/TuningType.h"
#include "packets/VacancyAction.h"
#include "packets/WACStatus.h"
#include "packets/WAHStatus.h"

namespace Vesk::Orvel::Rozodu {

// A simulated function with one enumerator (EnumData<E>), starting at getDefault().
template<typename E>
class LbkEnumFUnit : public LbkFUnitBase
{
public:
    explicit LbkEnumFUnit(QObject* parent = nullptr);
    ~LbkEnumFUnit() override;

    // Static, so the start value belongs to the enumeration and can be asked for without a unit.
    static E getDefault();

    SynDataBase* buildGetData() const override;
    bool setData(const SynItem* item) override;
    void resetData() override;

    // Public, so a direct write changes the enumerator without passing through setData.
    E value;
};

// Entries are the wrapper classes, not their nested Enum, and a new one also needs its include
// above. Motion and rotation use the Command enumerations here, where the live units use the State
// ones. The list stays defined after this header, so another macro can be applied to it.
#define BELVO_LBK_ENUM_UNITS(X)                                                                                  \
    X(TuningType) X(OccupancyAction) X(VacancyAction) X(Profiles) X(OperationMode) X(EmergencyMode)             \
    X(MotionFlapCommand) X(RunStatus) X(FanSpeed) X(ThermalMode) X(WACStatus) X(WAHStatus)                       \
    X(RotationShadingCommand) X(MotionShadingCommand) X(EventScheme) X(ELMode) X(PBEvent) X(DMCurve)             \
    X(FadeRate) X(FadeTime) X(CLMode) X(CLTuningSpeed) X(CPDelay) X(Zir::Preset) X(Zir::Mode)                   \
    X(Zir::FanSpeedMode) X(Zir::LouverMode) X(Zir::BusBinding)

// X(TuningType) becomes extern template class LbkEnumFUnit<TuningType::Enum>; which keeps
// including sources from instantiating it themselves.
#define BELVO_LBK_ENUM_EXTERN(E) extern template class LbkEnumFUnit<E::Enum>;
BELVO_LBK_ENUM_UNITS(BELVO_LBK_ENUM_EXTERN)
#undef BELVO_LBK_ENUM_EXTERN

} // namespace Vesk::Orvel::Rozodu
