#pragma once

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/hardware/HardwareLayouts.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"

#include <QDateTime>
#include <QUuid>

#include <type_traits>

namespace Vesk::Orvel::Logic::Entities {

// The lighting channels every DALI control gear reports, over the provider's attributes class:
// types, identification, levels, scenes, groups, fade and curve. State only: the values arrive
// as state items or through the writers a scan uses, and nothing is sent from here.
template<class Attr>
class DaliPvdObject : public ProviderObjTemplate<Attr, void>,
                      public Rozodu::JIOVLDaliTypeInfo,
                      public Rozodu::JIOVLDaliLighting
{
public:
    DaliPvdObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
        : ProviderObjTemplate<Attr, void>(record, manager)
    {
    }

    Rozodu::OVLValVectorFUnit<unsigned char, 0>* types() override { return &m_types; }
    Rozodu::OVLFUnit<bool, 1>* discovery() override { return &m_discovery; }
    Rozodu::OVLFUnit<unsigned char, 0>* curLevelRaw() override { return &m_curLevelRaw; }
    Rozodu::OVLFUnit<unsigned char, 0>* phMinLevelRaw() override { return &m_phMinLevelRaw; }
    Rozodu::OVLFUnit<unsigned char, 0>* minLevelRaw() override { return &m_minLevelRaw; }
    Rozodu::OVLFUnit<unsigned char, 0>* maxLevelRaw() override { return &m_maxLevelRaw; }
    Rozodu::OVLFUnit<unsigned char, 0>* powerOnLevelRaw() override { return &m_powerOnLevelRaw; }
    Rozodu::OVLFUnit<unsigned char, 0>* sysFailLevelRaw() override { return &m_sysFailLevelRaw; }
    Rozodu::OVLIdxValVectorFUnit<unsigned char, 0>* sceneLevelsRaw() override { return &m_sceneLevelsRaw; }
    Rozodu::OVLIdxValVectorFUnit<bool, 0>* groups() override { return &m_groups; }
    Rozodu::OVLEnumFUnit<Rozodu::FadeTime::Enum, 0>* fadeTime() override { return &m_fadeTime; }
    Rozodu::OVLEnumFUnit<Rozodu::FadeRate::Enum, 0>* fadeRate() override { return &m_fadeRate; }
    Rozodu::OVLEnumFUnit<Rozodu::DMCurve::Enum, 0>* dimmingCurve() override { return &m_dimmingCurve; }

    // A scan writes every channel of every gear at once: straight into the typed store.
    void set_types(const QVector<unsigned char>& value) override { confirm(m_types, value); }
    void set_phMinLevelRaw(const unsigned char& value) override { confirm(m_phMinLevelRaw, value); }
    void set_minLevelRaw(const unsigned char& value) override { confirm(m_minLevelRaw, value); }
    void set_maxLevelRaw(const unsigned char& value) override { confirm(m_maxLevelRaw, value); }
    void set_powerOnLevelRaw(const unsigned char& value) override { confirm(m_powerOnLevelRaw, value); }
    void set_sysFailLevelRaw(const unsigned char& value) override { confirm(m_sysFailLevelRaw, value); }
    void set_sceneLevelsRaw(const QVector<Rozodu::IdxVal<unsigned char>>& value) override
    {
        confirm(m_sceneLevelsRaw, value);
    }
    void set_groups(const QVector<Rozodu::IdxVal<bool>>& value) override { confirm(m_groups, value); }
    void set_fadeTime(const Rozodu::FadeTime::Enum& value) override { confirm(m_fadeTime, value); }
    void set_fadeRate(const Rozodu::FadeRate::Enum& value) override { confirm(m_fadeRate, value); }
    void set_dimmingCurve(const Rozodu::DMCurve::Enum& value) override { confirm(m_dimmingCurve, value); }

protected:
    // What every writer does: the value becomes the channel's valid, consistent one without a
    // time, and its change window closes as for a final value with no command key (permanent,
    // then changed; the pending keys stay). A scan writes every channel of every gear at once,
    // so the channel's typed store is written straight, and a channel with no window open, no
    // value to revert to and no empty key pending (the usual case after a scan) only signals.
    template<class Unit, class T>
    static void confirm(Unit& unit, const T& value)
    {
        static_assert(!std::is_base_of_v<IStoredChannelProp, Unit>, "a writer's channel shows nothing of its own");
        static const QDateTime none;
        auto& stored = unit.stored();
        stored.setFlags(none, true, false);
        stored.setValue(value);
        if (unit.timerId() != -1 || !stored.history().isEmpty()
            || (!unit.pendingKeys().isEmpty() && unit.pendingKeys().contains(QUuid()))) {
            unit.unsetActionPending(QUuid(), none);
            return;
        }
        Q_EMIT unit.permanent(true, none);
        Q_EMIT unit.changed(true);
    }

    // The first reference registers every reader (registerAll(true)) before it subscribes the
    // state topics; the last release unsubscribes them before it removes the readers.
    template<class Register>
    int addRefWith(Register registerAll)
    {
        const int count = ProviderObjTemplate<Attr, void>::addRef();
        if (count == 1) {
            registerAll(true);
            this->mqttSubsribe({});
        }
        return count;
    }
    template<class Register>
    int releaseWith(Register registerAll)
    {
        const int count = ProviderObjTemplate<Attr, void>::release();
        if (count == 0) {
            this->mqttUnsubsribe({});
            registerAll(false);
        }
        return count;
    }

    // Calls f with the channel of a function number of the thirteen; false for another number.
    template<class F>
    bool withLightingUnit(int function, F&& f)
    {
        namespace Fn = HardwareLayout::DaliGearFunction;
        switch (function) {
        case Fn::Types: f(m_types); return true;
        case Fn::Discovery: f(m_discovery); return true;
        case Fn::CurrentLevelRaw: f(m_curLevelRaw); return true;
        case Fn::PhysicalMinLevelRaw: f(m_phMinLevelRaw); return true;
        case Fn::MinLevelRaw: f(m_minLevelRaw); return true;
        case Fn::MaxLevelRaw: f(m_maxLevelRaw); return true;
        case Fn::PowerOnLevelRaw: f(m_powerOnLevelRaw); return true;
        case Fn::SystemFailureLevelRaw: f(m_sysFailLevelRaw); return true;
        case Fn::SceneLevelsRaw: f(m_sceneLevelsRaw); return true;
        case Fn::Groups: f(m_groups); return true;
        case Fn::FadeTime: f(m_fadeTime); return true;
        case Fn::FadeRate: f(m_fadeRate); return true;
        case Fn::DimmingCurve: f(m_dimmingCurve); return true;
        default: return false;
        }
    }

private:
    Rozodu::OVLValVectorFUnit<unsigned char, 0> m_types;
    Rozodu::OVLFUnit<bool, 1> m_discovery;
    Rozodu::OVLFUnit<unsigned char, 0> m_curLevelRaw;
    Rozodu::OVLFUnit<unsigned char, 0> m_phMinLevelRaw;
    Rozodu::OVLFUnit<unsigned char, 0> m_minLevelRaw;
    Rozodu::OVLFUnit<unsigned char, 0> m_maxLevelRaw;
    Rozodu::OVLFUnit<unsigned char, 0> m_powerOnLevelRaw;
    Rozodu::OVLFUnit<unsigned char, 0> m_sysFailLevelRaw;
    Rozodu::OVLIdxValVectorFUnit<unsigned char, 0> m_sceneLevelsRaw;
    Rozodu::OVLIdxValVectorFUnit<bool, 0> m_groups;
    Rozodu::OVLEnumFUnit<Rozodu::FadeTime::Enum, 0> m_fadeTime;
    Rozodu::OVLEnumFUnit<Rozodu::FadeRate::Enum, 0> m_fadeRate;
    Rozodu::OVLEnumFUnit<Rozodu::DMCurve::Enum, 0> m_dimmingCurve;
};

} // namespace Vesk::Orvel::Logic::Entities
