#include "packets/units/simulated/LbkNValFUnit.h"

#include "packets/holders/NValData.h"
#include "packets/items/SynItem.h"

#include <limits>

namespace Vesk::Orvel::Rozodu {

template<typename T>
LbkNValFUnit<T>::LbkNValFUnit(QObject* parent)
    : LbkFUnitBase(parent)
    , value(getDefault())
{
}

template<typename T>
LbkNValFUnit<T>::~LbkNValFUnit() = default;

template<typename T>
T LbkNValFUnit<T>::getDefault()
{
    return std::numeric_limits<T>::max();
}

template<typename T>
SynDataBase* LbkNValFUnit<T>::buildGetData() const
{
    auto* holder = new NValData<T>;
    if (!isDefault(value))
        holder->set_value(new QValueShell<T>(value));
    return holder;
}

template<typename T>
bool LbkNValFUnit<T>::setData(const SynItem* item)
{
    const auto* holder = dynamic_cast<const NValData<T>*>(item->get_data());
    if (!holder)
        return false;
    value = holder->hasValue() ? holder->get_value()->value() : getDefault();
    return true;
}

template<typename T>
void LbkNValFUnit<T>::resetData()
{
}

template class LbkNValFUnit<unsigned char>;
template class LbkNValFUnit<unsigned short>;

} // namespace Vesk::Orvel::Rozodu
