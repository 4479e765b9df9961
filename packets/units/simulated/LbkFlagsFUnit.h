#pragma once

#include "packets/enums/BtnEventFilter.h"
#include "packets/enums/ELEmergencyStatus.h"
#include "packets/enums/ELFailureStatus.h"
#include "packets/enums/ELHardwiredSettings.h"
#include "packets/enums/LSEventFilter.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "packets/enums/PSEventFilter.h"

#include <QFlags>

namespace Vesk::Orvel::Rozodu {

// A simulated function with a flag set (FlagsData<E>), starting empty.
template<typename E>
class LbkFlagsFUnit : public LbkFUnitBase
{
public:
    explicit LbkFlagsFUnit(QObject* parent = nullptr);
    ~LbkFlagsFUnit() override;

    SynDataBase* buildGetData() const override;
    bool setData(const SynItem* item) override;
    void resetData() override;

    QFlags<E> value;
};

extern template class LbkFlagsFUnit<ELFailureStatus::Enum>;
extern template class LbkFlagsFUnit<ELHardwiredSettings::Enum>;
extern template class LbkFlagsFUnit<ELEmergencyStatus::Enum>;
extern template class LbkFlagsFUnit<BtnEventFilter::Enum>;
extern template class LbkFlagsFUnit<LSEventFilter::Enum>;
extern template class LbkFlagsFUnit<PSEventFilter::Enum>;

} // namespace Vesk::Orvel::Rozodu
