#pragma once

#include "entities/core/tiers/ProviderCouple.h"
#include "entities/hardware/HardwareLayouts.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliLighting.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTypeInfo.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/simulated/LbkVectorFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo side of the lighting channels every DALI control gear has, over the provider's
// attributes class. The base only holds the thirteen units with their fresh values: it gives
// them no class id, no writer and no parent, so on its own it answers nothing; the concrete
// twin picks the family, wires the units and registers them.
template<class Attr>
class DaliPvdCouple : public ProviderCplTemplate<Attr, void>,
                      public Rozodu::JILbkDaliTypeInfo,
                      public Rozodu::JILbkDaliLighting
{
public:
    DaliPvdCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
        : ProviderCplTemplate<Attr, void>(record, manager)
    {
    }

    QVector<unsigned char> types() const override { return m_types.value; }
    bool discovery() const override { return m_discovery.value; }
    unsigned char curLevelRaw() const override { return m_curLevelRaw.value; }
    unsigned char phMinLevelRaw() const override { return m_phMinLevelRaw.value; }
    unsigned char minLevelRaw() const override { return m_minLevelRaw.value; }
    unsigned char maxLevelRaw() const override { return m_maxLevelRaw.value; }
    unsigned char powerOnLevelRaw() const override { return m_powerOnLevelRaw.value; }
    unsigned char sysFailLevelRaw() const override { return m_sysFailLevelRaw.value; }
    QVector<Rozodu::IdxVal<unsigned char>> sceneLevelsRaw() const override { return m_sceneLevelsRaw.value; }
    QVector<Rozodu::IdxVal<bool>> groups() const override { return m_groups.value; }
    Rozodu::FadeTime::Enum fadeTime() const override { return m_fadeTime.value; }
    Rozodu::FadeRate::Enum fadeRate() const override { return m_fadeRate.value; }
    Rozodu::DMCurve::Enum dimmingCurve() const override { return m_dimmingCurve.value; }

protected:
    // The values both twins start from in place of the base's: a gear of type 6 at its
    // minimum, with the power-on and failure levels at their mask.
    void putTwinLevels()
    {
        m_types.value = {6};
        m_curLevelRaw.value = 85;
        m_phMinLevelRaw.value = 85;
        m_minLevelRaw.value = 85;
        m_maxLevelRaw.value = 254;
        m_powerOnLevelRaw.value = 255;
        m_sysFailLevelRaw.value = 255;
    }

    // A unit answers items of its class id through the session, and goes with the twin to the
    // registry's thread as its child.
    void wire(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls)
    {
        unit.setClsId(cls);
        unit.link(this->navoManager());
        unit.setParent(this);
    }

    // Calls f with the unit of a lighting function number; false for another number.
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

    // Registers (removes) the thirteen lighting units, fade rate before fade time.
    void listenLighting(bool on)
    {
        for (int function : HardwareLayout::daliLightingListen)
            withLightingUnit(function, [this, on](Rozodu::LbkFUnitBase& unit) {
                if (on)
                    this->listen(&unit);
                else
                    this->shutdown(&unit);
            });
    }

private:
    Rozodu::quint8LbkValVectorFUnit<1> m_types;
    Rozodu::LbkFUnit<bool> m_discovery;
    Rozodu::LbkFUnit<unsigned char> m_curLevelRaw;
    Rozodu::LbkFUnit<unsigned char> m_phMinLevelRaw;
    Rozodu::LbkFUnit<unsigned char> m_minLevelRaw;
    Rozodu::LbkFUnit<unsigned char> m_maxLevelRaw;
    Rozodu::LbkFUnit<unsigned char> m_powerOnLevelRaw;
    Rozodu::LbkFUnit<unsigned char> m_sysFailLevelRaw;
    Rozodu::quint8LbkIdxValVectorFUnit<16> m_sceneLevelsRaw;
    Rozodu::boolLbkIdxValVectorFUnit<16> m_groups;
    Rozodu::LbkEnumFUnit<Rozodu::FadeTime::Enum> m_fadeTime;
    Rozodu::LbkEnumFUnit<Rozodu::FadeRate::Enum> m_fadeRate;
    Rozodu::LbkEnumFUnit<Rozodu::DMCurve::Enum> m_dimmingCurve;
};

} // namespace Vesk::Orvel::Logic::Entities
