#pragma once

#include "app/channels/IStoredChannel.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/channels/IStoredChannelPropInc.h"
#include "packets/units/live/OVLItemReaderImpl.h"

namespace Vesk::Orvel {

// The channel base a live unit is built on: 0 plain, 1 QML property, 2 property that also
// shows inconsistency.
template<int ch>
struct StoredChannelType;
template<>
struct StoredChannelType<0>
{
    using Channel = IStoredChannel;
};
template<>
struct StoredChannelType<1>
{
    using Channel = IStoredChannelProp;
};
template<>
struct StoredChannelType<2>
{
    using Channel = IStoredChannelPropInc;
};

} // namespace Vesk::Orvel

namespace Vesk::Orvel::Rozodu {

// A live unit is at once the channel QML sees and the reader of its function's items. The
// concrete unit embeds the stored value and hands its address to both.
template<int ch>
class OVLFUnitBase : public StoredChannelType<ch>::Channel, public OVLItemReaderImpl
{
public:
    using Channel = typename StoredChannelType<ch>::Channel;

protected:
    explicit OVLFUnitBase(IStoredValueWeak* value)
        : Channel(value)
        , OVLItemReaderImpl(value, this)
    {
    }

    // The value of a state item: sender, flags, value, then the change window opened by a
    // preliminary value or closed by a final one.
    template<typename V>
    void storeValue(const V& value, const QUuid& key, const QDateTime& timestamp, const Auth::Sender* sender,
                    const QFlags<ActionMode::Enum>& flags)
    {
        takeSender(sender, timestamp);
        this->template setData<V>(key, timestamp, value, flags.testFlag(ActionMode::inconsistent),
                                  flags.testFlag(ActionMode::preliminary), flags.testFlag(ActionMode::invalid));
    }
};

} // namespace Vesk::Orvel::Rozodu
