#pragma once

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/tiers/EngineryObject.h"

#include <QObject>
#include <QVector>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {

// The wiring the live climate devices share: a table of their device functions (class id,
// reader, legacy state index), subscribed on the first reference in the form the current source
// speaks (readers in item mode, legacy variables otherwise) and taken back on the last release
// whatever the form is by then, so that a source switched in between leaves nothing registered;
// legacy values stored through the table; channels that take commands; channels whose validity
// is part of the device's.
// A device subscribes from birth: its most derived constructor ends with referenceFromBirth(),
// once every function is in the table.
template<class A, class V>
class GClimateDevice : public EngineryObjTemplate<A, V>
{
public:
    using Base = EngineryObjTemplate<A, V>;
    using Providers = typename Base::Providers;

    GClimateDevice(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : Base(record, providers, manager)
    {
    }

    int addRef() override
    {
        const int count = Base::addRef();
        if (count == 1)
            subscribe();
        return count;
    }

    int release() override
    {
        const int count = Base::release();
        if (count == 0)
            unsubscribe();
        return count;
    }

    // A value of another type than the function's leaves its channel as it was, is logged, and
    // is announced all the same; an index of no function is ignored without a signal.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool) override
    {
        for (const Function& f : m_functions) {
            if (f.legacyIndex < 0 || unsigned(f.legacyIndex) != index)
                continue;
            try {
                f.store(value, valid, timestamp);
            } catch (const Synchronizer::Value::TypeError& fault) {
                DeviceCommands::reportWrongType(QtWarningMsg, fault.actual);
            }
            DeviceCommands::announce(*this);
            return;
        }
    }

protected:
    // A device function, in registration order: its unit (the channel and the reader of its
    // class id), its legacy state index and how a legacy value reads for it; read may throw
    // Synchronizer::Value::TypeError. A function that is not subscribed is neither listened to
    // nor registered, and takes no legacy value.
    template<typename Unit, typename Read>
    void function(Unit& unit, Rozodu::ClassId::Enum cls, int legacyIndex, Read read, bool subscribed = true)
    {
        using T = std::decay_t<decltype(unit.stored().value())>;
        if (!subscribed)
            return;
        m_functions.push_back({legacyIndex, cls, &unit,
                            [&unit, read](const Synchronizer::Value& value, bool valid, const QDateTime& timestamp) {
                                DeviceCommands::storeLegacy(unit, static_cast<T>(read(value)), valid, timestamp);
                            }});
    }

    // A channel the device commands: parented, then its setter; the channel keeps its default
    // change window.
    void commanded(IStoredChannelProp& channel, IStoredChannelProp::Setter setter)
    {
        channel.setParent(this);
        channel.assignSetter(std::move(setter));
    }

    // A channel whose validity is part of the device's: entry index starts at initial (true for
    // a function the device does not have) and follows the channel's every final, preliminary or
    // legacy value and every end of a change window, each announced as a state change.
    void tracked(IStoredChannel& channel, int index, bool initial)
    {
        this->addValidity(index, initial);
        QObject::connect(
            &channel, &IStoredChannel::permanent, &channel,
            [this, index, &channel](bool, const QDateTime&) {
                this->setValid(index, channel.storedValue()->isValid());
                DeviceCommands::announce(*this);
            },
            Qt::DirectConnection);
    }

private:
    struct Function
    {
        int legacyIndex;
        Rozodu::ClassId::Enum cls;
        Rozodu::JIItemReader* reader;
        std::function<void(const Synchronizer::Value&, bool, const QDateTime&)> store;
    };

    void subscribe()
    {
        const bool items = DeviceCommands::itemMode();
        for (const Function& f : m_functions) {
            if (items)
                this->listen(int(f.cls), f.reader);
            else
                this->listenVariable(f.legacyIndex);
        }
    }

    // Both calls take back only what this device holds.
    void unsubscribe()
    {
        for (const Function& f : m_functions) {
            this->shutdown(int(f.cls));
            this->shutdownVariable(f.legacyIndex);
        }
    }

    // A std::vector moves its entries as it grows, where a QVector would copy every std::function.
    std::vector<Function> m_functions;
};

} // namespace Vesk::Orvel::Logic::Entities
