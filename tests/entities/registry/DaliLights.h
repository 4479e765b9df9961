#pragma once

// DALI providers as the lighting families build them, reduced to the aspects that the
// commissioning tools ask about: the bus binding, and group membership in a unit named after
// the provider family's groups function.

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLVectorFUnit.h"

namespace Vesk::Orvel::Logic::Entities {
class EntityFactory;
}

namespace RegistryTest {

namespace R = Vesk::Orvel::Rozodu;

// The lighting aspect with every unit it declares; the groups, minimum, maximum, fade time and
// dimming curve units carry the class ids "<provider type>_Groups", "_MinLevelRaw",
// "_MaxLevelRaw", "_FadeTime" and "_DimmingCurve" of the record it was built for.
class DaliLightingUnits : public R::JIOVLDaliLighting
{
public:
    explicit DaliLightingUnits(const Vesk::Orvel::Zir::Provider* record);

    R::OVLFUnit<bool, 1>* discovery() override { return &m_discovery; }
    R::OVLFUnit<unsigned char, 0>* curLevelRaw() override { return &m_curLevel; }
    R::OVLFUnit<unsigned char, 0>* phMinLevelRaw() override { return &m_phMinLevel; }
    R::OVLFUnit<unsigned char, 0>* minLevelRaw() override { return &m_minLevel; }
    R::OVLFUnit<unsigned char, 0>* maxLevelRaw() override { return &m_maxLevel; }
    R::OVLFUnit<unsigned char, 0>* powerOnLevelRaw() override { return &m_powerOnLevel; }
    R::OVLFUnit<unsigned char, 0>* sysFailLevelRaw() override { return &m_sysFailLevel; }
    R::OVLIdxValVectorFUnit<unsigned char, 0>* sceneLevelsRaw() override { return &m_sceneLevels; }
    R::OVLIdxValVectorFUnit<bool, 0>* groups() override { return &m_groups; }
    R::OVLEnumFUnit<R::FadeTime::Enum, 0>* fadeTime() override { return &m_fadeTime; }
    R::OVLEnumFUnit<R::FadeRate::Enum, 0>* fadeRate() override { return &m_fadeRate; }
    R::OVLEnumFUnit<R::DMCurve::Enum, 0>* dimmingCurve() override { return &m_dimmingCurve; }

private:
    R::OVLFUnit<bool, 1> m_discovery;
    R::OVLFUnit<unsigned char, 0> m_curLevel;
    R::OVLFUnit<unsigned char, 0> m_phMinLevel;
    R::OVLFUnit<unsigned char, 0> m_minLevel;
    R::OVLFUnit<unsigned char, 0> m_maxLevel;
    R::OVLFUnit<unsigned char, 0> m_powerOnLevel;
    R::OVLFUnit<unsigned char, 0> m_sysFailLevel;
    R::OVLIdxValVectorFUnit<unsigned char, 0> m_sceneLevels;
    R::OVLIdxValVectorFUnit<bool, 0> m_groups;
    R::OVLEnumFUnit<R::FadeTime::Enum, 0> m_fadeTime;
    R::OVLEnumFUnit<R::FadeRate::Enum, 0> m_fadeRate;
    R::OVLEnumFUnit<R::DMCurve::Enum, 0> m_dimmingCurve;
};

// The binding as the project gives it; a test moves it.
class DaliBinding : public R::JIOVLDaliDevice
{
public:
    R::BusBinder binder() const override { return m_binder; }
    void setBinder(const R::BusBinder& binder) { m_binder = binder; }

private:
    R::BusBinder m_binder;
};

// A provider whose family is the class id named like its record's type.
class TypedProvider : public Vesk::Orvel::Logic::Entities::ProviderObject
{
public:
    TypedProvider(const Vesk::Orvel::Zir::Provider* record, Vesk::Orvel::Synchronizer::INavoManager* manager);
    R::ClassId::Enum self() const override { return m_family; }

private:
    R::ClassId::Enum m_family;
};

// Dimmers and relays of the DALI, Kestra DALI and Vintra families: bound and grouped.
class DaliLight : public TypedProvider, public DaliBinding, public DaliLightingUnits
{
public:
    DaliLight(const Vesk::Orvel::Zir::Provider* record, Vesk::Orvel::Synchronizer::INavoManager* manager);
};

// A DALI sensor: bound on the bus, but no control gear with groups.
class DaliSensor : public TypedProvider, public DaliBinding
{
public:
    using TypedProvider::TypedProvider;
};

// Control gear whose provider offers no bus binding.
class UnboundLight : public TypedProvider, public DaliLightingUnits
{
public:
    UnboundLight(const Vesk::Orvel::Zir::Provider* record, Vesk::Orvel::Synchronizer::INavoManager* manager);
};

// DaliLight for the DALI, Kestra DALI and Vintra dimmer and relay rows, DaliSensor for the DALI
// light sensors, UnboundLight for the KNX dimmers; add them before the generic classes.
void addDaliClasses(Vesk::Orvel::Logic::Entities::EntityFactory& factory);

} // namespace RegistryTest
