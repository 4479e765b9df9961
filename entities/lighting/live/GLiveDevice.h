#pragma once

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/live/LightCommands.h"

#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

namespace Vesk::Orvel::Logic::Entities {

// The wiring every live lighting device shares, lights and sensors alike: a table of its device
// functions (class id, reader, legacy state index), subscribed on the first reference and
// released on the last; legacy values stored through that table; channels that take commands;
// channels whose validity is part of the device's.
// A device subscribes from birth: its most derived constructor ends with referenceFromBirth(),
// once every function is in the table.
template<class A, class V>
class GLiveDevice : public EngineryObjTemplate<A, V>
{
public:
    using Base = EngineryObjTemplate<A, V>;
    using Providers = typename Base::Providers;

    GLiveDevice(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : Base(record, providers, manager)
    {
    }

    int addRef() override
    {
        const int count = Base::addRef();
        if (count == 1)
            m_functions.subscribe(*this);
        return count;
    }

    int release() override
    {
        const int count = Base::release();
        if (count == 0)
            m_functions.unsubscribe(*this);
        return count;
    }

    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool) override
    {
        m_functions.take(*this, index, value, valid, timestamp, m_faultLevel);
    }

protected:
    // A device function, in registration order: its unit (the channel and the reader of its
    // class id), its legacy state index (0 for none) and how a legacy value reads for it; read
    // may throw Synchronizer::Value::TypeError. A function that is not subscribed is neither
    // listened to nor registered.
    template<typename Unit, typename Read>
    void function(Unit& unit, Rozodu::ClassId::Enum cls, int legacyIndex, Read read, bool subscribed = true)
    {
        using T = std::decay_t<decltype(unit.stored().value())>;
        m_functions.add(
            legacyIndex, cls, &unit,
            [&unit, read](const Synchronizer::Value& value, bool valid, const QDateTime& timestamp) {
                LightCommands::storeLegacy(unit, static_cast<T>(read(value)), valid, timestamp);
            },
            subscribed);
    }
    void setFaultLevel(QtMsgType level) { m_faultLevel = level; }

    // A channel the device commands: parented, given the long change window of the lights when
    // it is marked so, then its setter.
    void commanded(IStoredChannelProp& channel, IStoredChannelProp::Setter setter, bool longWindow = true)
    {
        if (longWindow)
            channel.setTimeout(2000);
        channel.setParent(this);
        channel.assignSetter(std::move(setter));
    }

    // A channel whose validity is part of the device's: entry index follows it from every final,
    // preliminary or legacy value and every end of a change window.
    void tracked(IStoredChannel& channel, int index, bool initial = false)
    {
        this->addValidity(index, initial);
        announced(channel, [this, index, &channel] { this->setValid(index, channel.storedValue()->isValid()); });
    }

    // A channel whose every final, preliminary or legacy value and every end of a change window
    // is announced as a state change of the device, after before() when given.
    void announced(IStoredChannel& channel, std::function<void()> before = {})
    {
        QObject::connect(
            &channel, &IStoredChannel::permanent, &channel,
            [this, before = std::move(before)](bool, const QDateTime&) {
                if (before)
                    before();
                LightCommands::announce(*this);
            },
            Qt::DirectConnection);
    }

private:
    LightCommands::FunctionTable m_functions;
    QtMsgType m_faultLevel = QtCriticalMsg;
};

} // namespace Vesk::Orvel::Logic::Entities
