#pragma once

#include "packets/holders/IdxVal.h"
#include "packets/units/simulated/LbkFUnitBase.h"

#include <QVector>

namespace Vesk::Orvel::Rozodu {

// A simulated function with a vector of N entries; a set writes entries by index, and an
// index outside the vector is dropped.
template<typename T, int N>
class LbkVectorFUnit : public LbkFUnitBase
{
public:
    ~LbkVectorFUnit() override;

    void resetData() override;

    QVector<T> value;

protected:
    explicit LbkVectorFUnit(QObject* parent = nullptr);
    // False (and a warning) when the index names no entry.
    bool fits(int index) const;
};

// N index/value pairs, position i holding index i (IdxValVectorData<T>).
template<typename T, int N>
class LbkIdxValVectorFUnit : public LbkVectorFUnit<IdxVal<T>, N>
{
public:
    explicit LbkIdxValVectorFUnit(QObject* parent = nullptr);
    ~LbkIdxValVectorFUnit() override;

    SynDataBase* buildGetData() const override;
    bool setData(const SynItem* item) override;
};

// N plain values, answered as ValVectorData<T>; a set names each value by its index, as the
// pairs of an IdxValVectorData<T>.
template<typename T, int N>
class LbkValVectorFUnit : public LbkVectorFUnit<T, N>
{
public:
    explicit LbkValVectorFUnit(QObject* parent = nullptr);
    ~LbkValVectorFUnit() override;

    SynDataBase* buildGetData() const override;
    bool setData(const SynItem* item) override;
};

template<int N>
class boolLbkIdxValVectorFUnit : public LbkIdxValVectorFUnit<bool, N>
{
public:
    using LbkIdxValVectorFUnit<bool, N>::LbkIdxValVectorFUnit;
};

template<int N>
class quint8LbkIdxValVectorFUnit : public LbkIdxValVectorFUnit<unsigned char, N>
{
public:
    using LbkIdxValVectorFUnit<unsigned char, N>::LbkIdxValVectorFUnit;
};

template<int N>
class quint8LbkValVectorFUnit : public LbkValVectorFUnit<unsigned char, N>
{
public:
    using LbkValVectorFUnit<unsigned char, N>::LbkValVectorFUnit;
};

extern template class LbkVectorFUnit<IdxVal<bool>, 32>;
extern template class LbkVectorFUnit<IdxVal<bool>, 16>;
extern template class LbkVectorFUnit<IdxVal<unsigned char>, 16>;
extern template class LbkVectorFUnit<unsigned char, 1>;
extern template class LbkIdxValVectorFUnit<bool, 32>;
extern template class LbkIdxValVectorFUnit<bool, 16>;
extern template class LbkIdxValVectorFUnit<unsigned char, 16>;
extern template class LbkValVectorFUnit<unsigned char, 1>;

} // namespace Vesk::Orvel::Rozodu
