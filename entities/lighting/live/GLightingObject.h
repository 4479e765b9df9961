#pragma once

#include "entities/lighting/live/GLiveDevice.h"
#include "entities/lighting/live/ILightingObject.h"
#include "model/attributes/BrightnessLimitsDesc.h"
#include "model/attributes/PowerDesc.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>
#include <QVariantList>

#include <type_traits>

namespace Vesk::Orvel::Logic::Entities {

// The base of the live lights: attributes of class A (null when the record has none or others),
// the scene value type V and the on channel every light has, switched through ILightingObject.
template<class A, class V>
class GLightingObject : public GLiveDevice<A, V>, public ILightingObject
{
public:
    using Base = GLiveDevice<A, V>;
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
};

} // namespace Vesk::Orvel::Logic::Entities
