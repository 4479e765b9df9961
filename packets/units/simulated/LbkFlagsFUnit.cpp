#include "packets/units/simulated/LbkFlagsFUnit.h"

#include "packets/holders/FlagsData.h"
#include "packets/items/SynItem.h"

namespace Vesk::Orvel::Rozodu {

template<typename E>
LbkFlagsFUnit<E>::LbkFlagsFUnit(QObject* parent)
    : LbkFUnitBase(parent)
{
}

template<typename E>
LbkFlagsFUnit<E>::~LbkFlagsFUnit() = default;

template<typename E>
SynDataBase* LbkFlagsFUnit<E>::buildGetData() const
{
    return new FlagsData<E>(value);
}

template<typename E>
bool LbkFlagsFUnit<E>::setData(const SynItem* item)
{
    const auto* holder = dynamic_cast<const FlagsData<E>*>(item->get_data());
    if (!holder)
        return false;
    value = holder->value();
    return true;
}

template<typename E>
void LbkFlagsFUnit<E>::resetData()
{
}

template class LbkFlagsFUnit<ELFailureStatus::Enum>;
template class LbkFlagsFUnit<ELHardwiredSettings::Enum>;
template class LbkFlagsFUnit<ELEmergencyStatus::Enum>;
template class LbkFlagsFUnit<BtnEventFilter::Enum>;
template class LbkFlagsFUnit<LSEventFilter::Enum>;
template class LbkFlagsFUnit<PSEventFilter::Enum>;

} // namespace Vesk::Orvel::Rozodu
