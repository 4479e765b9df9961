/*
 * Holds one plain value, from bool to JSON or colour records, as the state of a live channel. The
 * reader base receives the item and calls ExecuteProcess, which checks the holder and passes its
 * value to storeValue in the shared unit base. The second template argument picks the channel base
 * and leaves the handling of the value unchanged.
 */
#pragma once

#include "app/values/QRGBBase.h"
#include "app/values/QTestInfo.h"
#include "app/channels/StoredValue.h"
#include "packets/units/live/OVLFUnitBase.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

namespace Vesk::Orvel::Rozodu {

// A live unit over one plain value, carried by an AtomData<T> holder.
template<typename T, int ch>
class OVLFUnit : public OVLFUnitBase<ch>
{
public:
    OVLFUnit();
    ~OVLFUnit() override;

    // Gives typed access to the same object that the channel and reader reach through their base
    // pointers.
    StoredValue<T>& stored() { return m_stored; }
    const StoredValue<T>& stored() const { return m_stored; }

    // Called by ProcessSynItem only when the item has data; an item without data is closed before
    // it gets here.
    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;

private:
    // Destroyed before the base classes, so their destructors must not touch it through the
    // pointer they hold.
    StoredValue<T> m_stored;
};

// Built once, in OVLFUnit.cpp.
extern template class OVLFUnit<bool, 0>;
// A new combination needs a line here and one in the .cpp, where the constructor and
// ExecuteProcess are defined.
extern template class OVLFUnit<bool, 1>;
extern template class OVLFUnit<bool, 2>;
extern template class OVLFUnit<unsigned char, 0>;
extern template class OVLFUnit<unsigned char, 1>;
extern template class OVLFUnit<signed char, 1>;
extern template class OVLFUnit<short, 1>;
extern template class OVLFUnit<unsigned short, 0>;
extern template class OVLFUnit<unsigned short, 1>;
extern template class OVLFUnit<unsigned short, 2>;
extern template class OVLFUnit<int, 1>;
extern template class OVLFUnit<unsigned int, 0>;
extern template class OVLFUnit<unsigned int, 1>;
extern template class OVLFUnit<double, 0>;
extern template class OVLFUnit<double, 1>;
extern template class OVLFUnit<QString, 0>;
extern template class OVLFUnit<QString, 1>;
extern template class OVLFUnit<QDateTime, 1>;
extern template class OVLFUnit<QUrl, 1>;
extern template class OVLFUnit<QJsonObject, 1>;
extern template class OVLFUnit<QJsonArray, 1>;
extern template class OVLFUnit<QRGBBase, 1>;
extern template class OVLFUnit<QRGBWhite, 1>;
extern template class OVLFUnit<QTestInfo, 1>;

} // namespace Vesk::Orvel::Rozodu
