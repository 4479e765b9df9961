#pragma once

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
#include "packets/units/simulated/LbkFUnitBase.h"
#include "packets/enums/MotionFlapCommand.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/OccupancyAction.h"
#include "packets/enums/OperationMode.h"
#include "packets/enums/PBEvent.h"
#include "packets/enums/Profiles.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/enums/RunStatus.h"
#include "packets/enums/ThermalMode.h"
#include "packets/enums/TuningType.h"
#include "packets/enums/VacancyAction.h"
#include "packets/enums/WACStatus.h"
#include "packets/enums/WAHStatus.h"

namespace Vesk::Orvel::Rozodu {

// A simulated function with one enumerator (EnumData<E>), starting at getDefault().
template<typename E>
class LbkEnumFUnit : public LbkFUnitBase
{
public:
    explicit LbkEnumFUnit(QObject* parent = nullptr);
    ~LbkEnumFUnit() override;

    static E getDefault();

    SynDataBase* buildGetData() const override;
    bool setData(const SynItem* item) override;
    void resetData() override;

    E value;
};

#define BELVO_LBK_ENUM_UNITS(X)                                                                                  \
    X(TuningType) X(OccupancyAction) X(VacancyAction) X(Profiles) X(OperationMode) X(EmergencyMode)             \
    X(MotionFlapCommand) X(RunStatus) X(FanSpeed) X(ThermalMode) X(WACStatus) X(WAHStatus)                       \
    X(RotationShadingCommand) X(MotionShadingCommand) X(EventScheme) X(ELMode) X(PBEvent) X(DMCurve)             \
    X(FadeRate) X(FadeTime) X(CLMode) X(CLTuningSpeed) X(CPDelay) X(Zir::Preset) X(Zir::Mode)                   \
    X(Zir::FanSpeedMode) X(Zir::LouverMode) X(Zir::BusBinding)

#define BELVO_LBK_ENUM_EXTERN(E) extern template class LbkEnumFUnit<E::Enum>;
BELVO_LBK_ENUM_UNITS(BELVO_LBK_ENUM_EXTERN)
#undef BELVO_LBK_ENUM_EXTERN

} // namespace Vesk::Orvel::Rozodu
