/*
 * Gives the three device-type parts of a simulated control gear fixed start values and connects
 * their units to the gear. A constructor sets the values first, then wire() gives a unit its class
 * id, manager and parent; the gear hears nothing yet. attach() and detach() pass the same units
 * through listenWith(), which looks up the gear from the part's parent at each call, so the part
 * has to stay under one gear between the two.
 */
#include "entities/hardware/simulated/JointDaliExtCouples.h"

#include "entities/core/base/IEntity.h"
#include "entities/hardware/HardwareLayouts.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The unit stays a member of its owner: members are destroyed before the QObject base deals with
// its remaining children, so the parent link does not delete it a second time.
void wire(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Synchronizer::INavoManager* manager, QObject* owner)
{
    unit.setClsId(cls);
    unit.link(manager);
    unit.setParent(owner);
}

// Registers (removes) the units with the gear that owns the part, in the order given.
void listenWith(QObject* owner, std::initializer_list<Rozodu::LbkFUnitBase*> units, bool on)
{
    // A null owner, a missing parent and a parent that is no IEntity all end as null here, and the
    // call does nothing.
    auto* gear = qobject_cast<IEntity*>(owner ? owner->parent() : nullptr);
    if (!gear)
        return;
    for (Rozodu::LbkFUnitBase* unit : units) {
        if (on)
            gear->listen(unit);
        else
            gear->shutdown(unit);
    }
}

} // namespace

JointDaliELCouple::JointDaliELCouple(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager,
                                     QObject* parent)
    : QObject(parent), m_type(type), m_manager(manager)
{
    m_chargeLevelRaw.value = 50;
    m_emergencyMode.value = Rozodu::ELMode::Normal;
    m_emergencyLevelRaw.value = 255;
    m_emergencyMinLevelRaw.value = 255;
    m_emergencyMaxLevelRaw.value = 255;
    m_daysBetweenFunctionTest.value = 7;
    m_weeksBetweenDurationTest.value = 52;
    // A fresh emergency gear reports its circuit as failed beside valid tests and a full battery.
    m_emergencyStatus.value = QFlags<Rozodu::ELEmergencyStatus::Enum>(Rozodu::ELEmergencyStatus::functionTestDoneAndResultValid)
                              | Rozodu::ELEmergencyStatus::durationTestDoneAndResultValid
                              | Rozodu::ELEmergencyStatus::batteryFullyCharged;
    m_hardwiredSettings.value = Rozodu::ELHardwiredSettings::hardwiredSwitchOn;
    m_failureStatus.value = Rozodu::ELFailureStatus::circuitFailure;
    m_durationTestResult.value = 30600;
    m_ratedDuration.value = 30600;
    m_untilNextFunctionTest.value = 596700;
    m_untilNextDurationTest.value = 31367700;
    // The list order in each() must match daliEmergencyChannels entry by entry: m_chargeLevelRaw
    // takes index 0, m_emergencyMode index 1, and so on to m_untilNextDurationTest at 13. A unit
    // added or moved in one place needs the same change in the other.
    int i = 0;
    each([&](Rozodu::LbkFUnitBase& unit) { wire(unit, HardwareLayout::daliEmergencyChannels[i++], manager, this); });
}

JointDaliELCouple::~JointDaliELCouple() = default;

// Construction, attach and detach share this one list, so a unit left out here gets neither an id
// nor a registration.
template<class F>
void JointDaliELCouple::each(F&& f)
{
    for (Rozodu::LbkFUnitBase* unit : std::initializer_list<Rozodu::LbkFUnitBase*>{
             &m_chargeLevelRaw, &m_emergencyMode, &m_emergencyLevelRaw, &m_emergencyMinLevelRaw,
             &m_emergencyMaxLevelRaw, &m_daysBetweenFunctionTest, &m_weeksBetweenDurationTest, &m_emergencyStatus,
             &m_hardwiredSettings, &m_failureStatus, &m_durationTestResult, &m_ratedDuration,
             &m_untilNextFunctionTest, &m_untilNextDurationTest})
        f(*unit);
}

void JointDaliELCouple::attach()
{
    each([this](Rozodu::LbkFUnitBase& unit) { listenWith(this, {&unit}, true); });
}

void JointDaliELCouple::detach()
{
    each([this](Rozodu::LbkFUnitBase& unit) { listenWith(this, {&unit}, false); });
}

JointDaliTWCouple::JointDaliTWCouple(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager,
                                     QObject* parent)
    : QObject(parent), m_type(type), m_manager(manager)
{
    m_temperature.value = 3000;
    m_warmest.value = 2000;
    m_coolest.value = 9000;
    const auto ids = HardwareLayout::daliTunableWhiteChannels(type);
    // The first id stands for all three: Unknown there leaves the units without id, manager and
    // parent, while the start values above can still be read.
    if (ids[0] == Rozodu::ClassId::Unknown)
        return;
    wire(m_temperature, ids[0], manager, this);
    wire(m_warmest, ids[1], manager, this);
    wire(m_coolest, ids[2], manager, this);
}

JointDaliTWCouple::~JointDaliTWCouple() = default;

void JointDaliTWCouple::attach()
{
    listenWith(this, {&m_temperature, &m_warmest, &m_coolest}, true);
}

void JointDaliTWCouple::detach()
{
    listenWith(this, {&m_temperature, &m_warmest, &m_coolest}, false);
}

JointDaliRGBWAFCouple::JointDaliRGBWAFCouple(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager,
                                             QObject* parent)
    : QObject(parent), m_type(type), m_manager(manager)
{
    // The count starts at 3 whatever type is passed in.
    m_channelsCount.value = 3;
    wire(m_channelsCount, HardwareLayout::daliRgbwafChannelsCount, manager, this);
}

JointDaliRGBWAFCouple::~JointDaliRGBWAFCouple() = default;

void JointDaliRGBWAFCouple::attach()
{
    listenWith(this, {&m_channelsCount}, true);
}

void JointDaliRGBWAFCouple::detach()
{
    listenWith(this, {&m_channelsCount}, false);
}

} // namespace Vesk::Orvel::Logic::Entities
