#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "entities/hardware/HardwareLayouts.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"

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

protected:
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
