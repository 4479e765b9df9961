#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/live/ILightingObject.h"
#include "entities/lighting/live/LightCommands.h"
#include "model/attributes/BrightnessLimitsDesc.h"
#include "model/attributes/PowerDesc.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>
#include <QVariantList>

#include <type_traits>

namespace Vesk::Orvel::Logic::Entities {

// The base of the live lights: attributes of class A (null when the record has none or others),
// the scene value type V, the on channel every light has, and the wiring every light shares.
// A light subscribes from birth: its constructor ends with referenceFromBirth(), and the first
// reference registers the legacy variables (outside item mode) and the readers it names.
template<class A, class V>
class GLightingObject : public EngineryObjTemplate<A, V>, public ILightingObject
{
public:
    using Base = EngineryObjTemplate<A, V>;
    using Providers = typename Base::Providers;

    GLightingObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : Base(record, providers, manager)
    {
    }

    unsigned int powerValue() const override
    {
        if constexpr (std::is_base_of_v<Zir::PowerDesc, A>)
            return this->attributes() ? this->attributes()->get_power() : 0u;
        else
            return 0u;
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

    void switchOn(bool singleAction) override
    {
        if (isOn())
            lightOff(singleAction);
        else
            lightOn(singleAction);
    }
    void lightOn(bool singleAction) override { onChannel().setValue(QVariantList{true, singleAction}); }
    void lightOff(bool singleAction) override { onChannel().setValue(QVariantList{false, singleAction}); }
    bool isOn() const override { return onChannel().stored().value(); }
    bool isOff() const override { return !isOn(); }

protected:
    using OnUnit = Rozodu::OVLFUnit<bool, 1>;

    virtual OnUnit& onChannel() = 0;
    const OnUnit& onChannel() const { return const_cast<GLightingObject*>(this)->onChannel(); }

    // A device function, in registration order: its class id, its legacy state index (0 for
    // none) and how a legacy value reads for it. A function that is not subscribed is neither
    // listened to nor registered.
    template<typename T, typename Read>
    void function(Rozodu::OVLFUnit<T, 1>& unit, Rozodu::ClassId::Enum cls, int legacyIndex, Read read,
                  bool subscribed = true)
    {
        m_functions.add(
            legacyIndex, cls, &unit,
            [&unit, read](const Synchronizer::Value& value, bool valid, const QDateTime& timestamp) {
                LightCommands::storeLegacy(unit, static_cast<T>(read(value)), valid, timestamp);
            },
            subscribed);
    }
    void setFaultLevel(QtMsgType level) { m_faultLevel = level; }

    // A field of the attributes' brightness limits; 0 without them.
    unsigned int brightness(quint32 (Zir::BrightnessLimitsDesc::*field)() const) const
    {
        if constexpr (std::is_base_of_v<Zir::BrightnessLimitsDesc, A>)
            return this->attributes() ? (this->attributes()->*field)() : 0u;
        else
            return 0u;
    }

    // The level command of the invokables: nothing when the stored byte equals the whole
    // argument, else the list (level, single action) to the level channel.
    static void levelIfChanged(Rozodu::OVLFUnit<unsigned char, 1>& unit, uint level, bool singleAction)
    {
        if (level != unit.stored().value())
            unit.setValue(QVariantList{level, singleAction});
    }

    // A channel the light commands: parented, given the light's long change window when it is
    // marked so, then its setter.
    void commanded(IStoredChannelProp& channel, IStoredChannelProp::Setter setter, bool longWindow = true)
    {
        if (longWindow)
            channel.setTimeout(2000);
        channel.setParent(this);
        channel.assignSetter(std::move(setter));
    }

    // A channel whose validity is part of the light's: entry index follows it from every final,
    // preliminary or legacy value and every end of a change window.
    void tracked(IStoredChannel& channel, int index, bool initial = false)
    {
        this->addValidity(index, initial);
        QObject::connect(
            &channel, &IStoredChannel::permanent, &channel,
            [this, index, &channel](bool, const QDateTime&) {
                this->setValid(index, channel.storedValue()->isValid());
                LightCommands::announce(*this);
            },
            Qt::DirectConnection);
    }

private:
    LightCommands::FunctionTable m_functions;
    QtMsgType m_faultLevel = QtCriticalMsg;
};

} // namespace Vesk::Orvel::Logic::Entities
