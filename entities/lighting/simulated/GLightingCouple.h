#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/lighting/simulated/ILightingCouple.h"
#include "history/demo/ILbkMember.h"
#include "model/attributes/PowerDesc.h"

#include <QVariant>

#include <type_traits>

namespace Vesk::Orvel::Logic::Entities {

namespace LightingDetail {

// A scene value read from any variant: converted when the variant converts, else the type's
// empty value with ok false.
template<class V>
V sceneValueOf(const QVariant& item, bool* ok)
{
    if constexpr (std::is_same_v<V, bool>) {
        *ok = item.canConvert<bool>();
        return *ok && item.toBool();
    } else if constexpr (std::is_same_v<V, unsigned int>) {
        return item.toUInt(ok);
    } else {
        *ok = item.userType() == qMetaTypeId<V>() || item.canConvert<V>();
        return *ok ? item.value<V>() : V();
    }
}

// The twin's scene value, when it has one apart from the active flag, with its bounds.
template<class Base, class V>
class SceneStore : public Base
{
public:
    using Base::Base;
    virtual V minValue() const = 0;
    virtual V maxValue() const = 0;

protected:
    V m_value{};
};

template<class Base>
class SceneStore<Base, void> : public Base
{
public:
    using Base::Base;
};

} // namespace LightingDetail

// The base of the light twins: attributes of class A, the scene value of type V (the active
// flag itself for V void), and the scene operations the simulated lighting subsystem uses.
template<class A, class V>
class GLightingCouple : public LightingDetail::SceneStore<EngineryCplTemplate<A, V>, V>,
                        public ILightingCouple,
                        public ILbkMember
{
public:
    using Base = LightingDetail::SceneStore<EngineryCplTemplate<A, V>, V>;
    using Providers = EngineryCouple::Providers;

    GLightingCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : Base(record, providers, manager)
    {
    }

    QVariant getSceneItem() const override
    {
        if constexpr (std::is_void_v<V>)
            return QVariant(this->isActive());
        else
            return QVariant::fromValue(this->m_value);
    }

    // Stored as given, without limits; then everything is reported under no key.
    void setSceneItem(const QVariant& item) override
    {
        bool ok = false;
        if constexpr (std::is_void_v<V>)
            this->storeActive(LightingDetail::sceneValueOf<bool>(item, &ok));
        else
            this->m_value = LightingDetail::sceneValueOf<V>(item, &ok);
        response(0xFFFFFFFFu, QUuid());
    }

    // Exact equality; an item that does not convert matches nothing.
    bool isMatchSceneItem(const QVariant& item) const override
    {
        bool ok = false;
        if constexpr (std::is_void_v<V>) {
            const bool on = LightingDetail::sceneValueOf<bool>(item, &ok);
            return ok && on == this->isActive();
        } else {
            const V value = LightingDetail::sceneValueOf<V>(item, &ok);
            return ok && value == this->m_value;
        }
    }

    unsigned int powerValue() const override
    {
        if constexpr (std::is_base_of_v<Zir::PowerDesc, A>)
            return this->attributes() ? this->attributes()->get_power() : 0u;
        else
            return 0u;
    }

    // Only the switched and the dimmable twins keep chart data.
    EngLbkResource* getLoopbackResource() const override { return nullptr; }

};

} // namespace Vesk::Orvel::Logic::Entities
