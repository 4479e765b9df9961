#pragma once

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/tiers/EngineryObject.h"
#include "packets/units/live/OVLFUnit.h"
#include "sync/variables/Value.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {

// What the first-generation shading devices share: every state is one legacy variable stored
// into its own channel, every command one legacy bool true. The channels only show what the
// device reports: they have no setter, so a value written from QML goes nowhere, and a command
// changes none of them. A device subscribes its state indices on the first reference and takes
// them back on the last release; its most derived constructor ends with referenceFromBirth(),
// once every state is known.
template<class A, class V>
class GLegacyShade : public EngineryObjTemplate<A, V>
{
public:
    using Base = EngineryObjTemplate<A, V>;
    using Providers = typename Base::Providers;

    GLegacyShade(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : Base(record, providers, manager)
    {
    }

    int addRef() override
    {
        const int count = Base::addRef();
        if (count == 1)
            for (const State& s : m_states)
                this->listenVariable(s.index);
        return count;
    }

    int release() override
    {
        const int count = Base::release();
        if (count == 0)
            for (const State& s : m_states)
                this->shutdownVariable(s.index);
        return count;
    }

    // A value of another type than its channel's leaves the channel as it was, is logged, and is
    // announced all the same; an index that is no state of the device is ignored without a signal.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool) override
    {
        for (const State& s : m_states) {
            if (unsigned(s.index) != index)
                continue;
            try {
                s.store(value, valid, timestamp);
            } catch (const Synchronizer::Value::TypeError& fault) {
                DeviceCommands::reportWrongType(QtWarningMsg, fault.actual);
            }
            DeviceCommands::announce(*this);
            return;
        }
    }

protected:
    // A state of the device, declared in ascending index order: its channel is parented to the
    // device, and each settled value is announced as a state change, after updating entry index
    // of the validity when the state counts towards it.
    void state(Rozodu::OVLFUnit<bool, 1>& channel, int index, bool counts)
    {
        add(channel, index, counts, [&channel](const Synchronizer::Value& value, bool valid, const QDateTime& t) {
            DeviceCommands::storeLegacy(channel, value.GetBool(), valid, t);
        });
    }
    void state(Rozodu::OVLFUnit<int, 1>& channel, int index, bool counts)
    {
        add(channel, index, counts, [&channel](const Synchronizer::Value& value, bool valid, const QDateTime& t) {
            DeviceCommands::storeLegacy(channel, value.GetInt(), valid, t);
        });
    }

    // One bool true per index, in the order given; only an editor commands the device.
    void command(std::initializer_list<int> indices)
    {
        if (!DeviceCommands::accepted(*this, this->absAccessRights(), {}, QVariant()))
            return;
        for (int index : indices)
            this->sendBool(index, true);
    }

    // A flag as QML sees it: a valid true, not the last value of an empty or invalid channel.
    static bool shows(const IStoredChannelProp& channel)
    {
        return channel.state() == StoreType::IsValid && channel.value() == QVariant(true);
    }

private:
    using Store = std::function<void(const Synchronizer::Value&, bool, const QDateTime&)>;
    struct State
    {
        int index;
        Store store;
    };

    void add(IStoredChannelProp& channel, int index, bool counts, Store store)
    {
        channel.setParent(this);
        if (counts)
            this->addValidity(index, false);
        QObject::connect(
            &channel, &IStoredChannel::permanent, &channel,
            [this, index, counts, &channel](bool, const QDateTime&) {
                if (counts)
                    this->setValid(index, channel.storedValue()->isValid());
                DeviceCommands::announce(*this);
            },
            Qt::DirectConnection);
        m_states.push_back({index, std::move(store)});
    }

    // A std::vector moves its entries as it grows, where a QVector would copy every std::function.
    std::vector<State> m_states;
};

} // namespace Vesk::Orvel::Logic::Entities
