#include "packets/units/simulated/LbkFUnit.h"

#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

namespace Vesk::Orvel::Rozodu {

template<typename T>
LbkFUnit<T>::LbkFUnit(QObject* parent)
    : LbkFUnitBase(parent)
    , value()
{
}

template<typename T>
LbkFUnit<T>::~LbkFUnit() = default;

template<typename T>
SynDataBase* LbkFUnit<T>::buildGetData() const
{
    return new AtomData<T>(value);
}

template<typename T>
bool LbkFUnit<T>::setData(const SynItem* item)
{
    const auto* holder = dynamic_cast<const AtomData<T>*>(item->get_data());
    if (!holder)
        return false;
    value = holder->value();
    return true;
}

template<typename T>
void LbkFUnit<T>::resetData()
{
}

#define BELVO_LBK_PLAIN_BUILD(T) template class LbkFUnit<T>;
BELVO_LBK_PLAIN_UNITS(BELVO_LBK_PLAIN_BUILD)
#undef BELVO_LBK_PLAIN_BUILD

} // namespace Vesk::Orvel::Rozodu
