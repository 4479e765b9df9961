#pragma once

#include "app/channels/IStoredChannel.h"
#include "app/channels/StoredValue.h"

namespace Vesk::Orvel {

// A plain channel that carries its own stored value.
template <typename T>
class StoredChannel : public IStoredChannel
{
public:
    explicit StoredChannel(QObject* parent = nullptr)
        : IStoredChannel(&m_stored, parent)
    {
    }

    StoredValue<T>& value() { return m_stored; }
    const StoredValue<T>& value() const { return m_stored; }

private:
    StoredValue<T> m_stored;
};

} // namespace Vesk::Orvel
