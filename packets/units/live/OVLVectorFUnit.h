#pragma once

#include "app/channels/StoredValue.h"
#include "packets/holders/IdxVal.h"
#include "packets/units/live/OVLFUnitBase.h"

#include <QVector>

namespace Vesk::Orvel::Rozodu {

// The common base of the list units: the stored list, no holder of its own.
template<typename T, int ch>
class OVLVectorFUnit : public OVLFUnitBase<ch>
{
public:
    ~OVLVectorFUnit() override;

    StoredValue<QVector<T>>& stored() { return m_stored; }
    const StoredValue<QVector<T>>& stored() const { return m_stored; }

protected:
    OVLVectorFUnit();

private:
    StoredValue<QVector<T>> m_stored;
};

// A list of numbers carried by a ValVectorData<T> holder.
template<typename T, int ch>
class OVLValVectorFUnit : public OVLVectorFUnit<T, ch>
{
public:
    OVLValVectorFUnit();
    ~OVLValVectorFUnit() override;

    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;
};

// A list of index/value pairs carried by an IdxValVectorData<T> holder.
template<typename T, int ch>
class OVLIdxValVectorFUnit : public OVLVectorFUnit<IdxVal<T>, ch>
{
public:
    OVLIdxValVectorFUnit();
    ~OVLIdxValVectorFUnit() override;

    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;
};

// Only the stand-in for a missing number of a number list is defined: a quiet NaN.
template<typename T, int ch>
class OVLNValVectorFUnit
{
public:
    T getDefault() const;
};

extern template class OVLVectorFUnit<unsigned char, 0>;
extern template class OVLVectorFUnit<IdxVal<bool>, 0>;
extern template class OVLVectorFUnit<IdxVal<unsigned char>, 0>;
extern template class OVLValVectorFUnit<unsigned char, 0>;
extern template class OVLIdxValVectorFUnit<bool, 0>;
extern template class OVLIdxValVectorFUnit<unsigned char, 0>;
extern template class OVLNValVectorFUnit<double, 0>;
extern template class OVLNValVectorFUnit<double, 1>;

} // namespace Vesk::Orvel::Rozodu
