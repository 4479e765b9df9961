#include "packets/units/simulated/LbkVectorFUnit.h"

#include "packets/PacketsLog.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/items/SynItem.h"
#include "packets/holders/ValVectorData.h"

#include <type_traits>

namespace Vesk::Orvel::Rozodu {

namespace {

// A raw DALI byte starts at its mask (255, "no value"), as a fresh device reports it; other
// entries at their type's zero.
template<typename T>
T fresh()
{
    if constexpr (std::is_same_v<T, unsigned char>)
        return 255;
    else
        return T();
}

template<typename T>
T entry(int, const T*)
{
    return fresh<T>();
}

template<typename T>
IdxVal<T> entry(int i, const IdxVal<T>*)
{
    return IdxVal<T>{static_cast<unsigned char>(i), fresh<T>()};
}

} // namespace

template<typename T, int N>
LbkVectorFUnit<T, N>::LbkVectorFUnit(QObject* parent)
    : LbkFUnitBase(parent)
{
    // Every position exists from the start, so a set can never write past the vector.
    value.reserve(N);
    for (int i = 0; i < N; ++i)
        value.append(entry(i, static_cast<const T*>(nullptr)));
}

template<typename T, int N>
LbkVectorFUnit<T, N>::~LbkVectorFUnit() = default;

template<typename T, int N>
void LbkVectorFUnit<T, N>::resetData()
{
}

template<typename T, int N>
bool LbkVectorFUnit<T, N>::fits(int index) const
{
    if (index < N && index < value.size())
        return true;
    qCWarning(lcPackets, "index %d outside the %d entries of class id %d", index, int(value.size()), clsId());
    return false;
}

template<typename T, int N>
LbkIdxValVectorFUnit<T, N>::LbkIdxValVectorFUnit(QObject* parent)
    : LbkVectorFUnit<IdxVal<T>, N>(parent)
{
}

template<typename T, int N>
LbkIdxValVectorFUnit<T, N>::~LbkIdxValVectorFUnit() = default;

template<typename T, int N>
SynDataBase* LbkIdxValVectorFUnit<T, N>::buildGetData() const
{
    return createIdxValVector(this->value, static_cast<unsigned char>(N));
}

template<typename T, int N>
bool LbkIdxValVectorFUnit<T, N>::setData(const SynItem* item)
{
    const auto* holder = dynamic_cast<const IdxValVectorData<T>*>(item->get_data());
    if (!holder)
        return false;
    for (const auto& pair : holder->pairs()) {
        if (pair && this->fits(pair->index()))
            this->value[pair->index()] = pair->pair();
    }
    return true;
}

template<typename T, int N>
LbkValVectorFUnit<T, N>::LbkValVectorFUnit(QObject* parent)
    : LbkVectorFUnit<T, N>(parent)
{
}

template<typename T, int N>
LbkValVectorFUnit<T, N>::~LbkValVectorFUnit() = default;

template<typename T, int N>
SynDataBase* LbkValVectorFUnit<T, N>::buildGetData() const
{
    return createValVector(this->value, static_cast<unsigned char>(N));
}

template<typename T, int N>
bool LbkValVectorFUnit<T, N>::setData(const SynItem* item)
{
    const auto* holder = dynamic_cast<const IdxValVectorData<T>*>(item->get_data());
    if (!holder)
        return false;
    for (const auto& pair : holder->pairs()) {
        if (pair && this->fits(pair->index()))
            this->value[pair->index()] = pair->value();
    }
    return true;
}

template class LbkVectorFUnit<IdxVal<bool>, 32>;
template class LbkVectorFUnit<IdxVal<bool>, 16>;
template class LbkVectorFUnit<IdxVal<unsigned char>, 16>;
template class LbkVectorFUnit<unsigned char, 1>;
template class LbkIdxValVectorFUnit<bool, 32>;
template class LbkIdxValVectorFUnit<bool, 16>;
template class LbkIdxValVectorFUnit<unsigned char, 16>;
template class LbkValVectorFUnit<unsigned char, 1>;

} // namespace Vesk::Orvel::Rozodu
