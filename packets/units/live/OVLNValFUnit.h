#pragma once

#include "app/channels/StoredValue.h"
#include "packets/units/live/OVLFUnitBase.h"

namespace Vesk::Orvel::Rozodu {

// A live unit over a number that may be absent (NValData<T>); an absent number is stored as
// getDefault().
template<typename T, int ch>
class OVLNValFUnit : public OVLFUnitBase<ch>
{
public:
    OVLNValFUnit();
    ~OVLNValFUnit() override;

    // The largest value of T: 255, 65535.
    T getDefault() const;

    StoredValue<T>& stored() { return m_stored; }
    const StoredValue<T>& stored() const { return m_stored; }

    void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key, const QDateTime& timestamp,
                        const Auth::Sender* sender, const QFlags<ActionMode::Enum>& flags) override;

private:
    StoredValue<T> m_stored;
};

extern template class OVLNValFUnit<unsigned char, 0>;
extern template class OVLNValFUnit<unsigned short, 1>;

} // namespace Vesk::Orvel::Rozodu
