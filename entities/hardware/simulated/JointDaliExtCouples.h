/*
 * Declares three parts of one shape: the state sits in units held by value, and the interface
 * getters read the value of those units directly. A getter therefore works from construction on,
 * attached or not. type() returns what the constructor was given. The destructors are defaulted
 * and do not call detach(), so ending a registration is left to the owner.
 */
#pragma once

#include "model/ZirEnums.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliEL.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliRGBWAF.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTW.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/simulated/LbkFlagsFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}

namespace Vesk::Orvel::Logic::Entities {

// The demo side of a control gear's device-type parts: the emergency, tunable-white and colour
// functions. Each lives inside its gear (its QObject parent) and answers under the gear's
// entity id, only between the gear's attach() and detach(); a parent that is no entity gets
// nothing registered.

class JointDaliELCouple : public QObject, public Rozodu::JILbkDaliEL
{
public:
    // The parent has to be the gear itself, because attach() looks for an IEntity exactly one
    // level up.
    JointDaliELCouple(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager, QObject* parent);
    ~JointDaliELCouple() override;

    // No flag records that the part is attached: each call hands all the units to the gear again,
    // so the caller pairs it with one detach().
    void attach();
    // Goes through the units in the same order as attach() and leaves their values as they are.
    void detach();
    Zir::ProviderType::Enum type() const { return m_type; }

    unsigned char chargeLevelRaw() const override { return m_chargeLevelRaw.value; }
    Rozodu::ELMode::Enum emergencyMode() const override { return m_emergencyMode.value; }
    unsigned char emergencyLevelRaw() const override { return m_emergencyLevelRaw.value; }
    unsigned char emergencyMinLevelRaw() const override { return m_emergencyMinLevelRaw.value; }
    unsigned char emergencyMaxLevelRaw() const override { return m_emergencyMaxLevelRaw.value; }
    unsigned char daysBetweenFunctionTest() const override { return m_daysBetweenFunctionTest.value; }
    unsigned char weeksBetweenDurationTest() const override { return m_weeksBetweenDurationTest.value; }
    // The flag getters return a QFlags set, so a single flag is tested with testFlag() and not by
    // equality; this one starts with three flags set at once.
    QFlags<Rozodu::ELEmergencyStatus::Enum> emergencyStatus() const override { return m_emergencyStatus.value; }
    QFlags<Rozodu::ELHardwiredSettings::Enum> hardwiredSettings() const override { return m_hardwiredSettings.value; }
    QFlags<Rozodu::ELFailureStatus::Enum> failureStatus() const override { return m_failureStatus.value; }
    unsigned short durationTestResult() const override { return m_durationTestResult.value; }
    unsigned short ratedDuration() const override { return m_ratedDuration.value; }
    unsigned int untilNextFunctionTest() const override { return m_untilNextFunctionTest.value; }
    unsigned int untilNextDurationTest() const override { return m_untilNextDurationTest.value; }

private:
    // Defined in the .cpp, so it can be instantiated only there; a use from another source file
    // would not link.
    template<class F>
    void each(F&& f);

    // The units are constructed before the constructor body runs, which lets that body set their
    // values and then wire them through each().
    Rozodu::LbkFUnit<unsigned char> m_chargeLevelRaw;
    Rozodu::LbkEnumFUnit<Rozodu::ELMode::Enum> m_emergencyMode;
    Rozodu::LbkFUnit<unsigned char> m_emergencyLevelRaw;
    Rozodu::LbkFUnit<unsigned char> m_emergencyMinLevelRaw;
    Rozodu::LbkFUnit<unsigned char> m_emergencyMaxLevelRaw;
    Rozodu::LbkFUnit<unsigned char> m_daysBetweenFunctionTest;
    Rozodu::LbkFUnit<unsigned char> m_weeksBetweenDurationTest;
    Rozodu::LbkFlagsFUnit<Rozodu::ELEmergencyStatus::Enum> m_emergencyStatus;
    Rozodu::LbkFlagsFUnit<Rozodu::ELHardwiredSettings::Enum> m_hardwiredSettings;
    Rozodu::LbkFlagsFUnit<Rozodu::ELFailureStatus::Enum> m_failureStatus;
    Rozodu::LbkFUnit<unsigned short> m_durationTestResult;
    Rozodu::LbkFUnit<unsigned short> m_ratedDuration;
    Rozodu::LbkFUnit<unsigned int> m_untilNextFunctionTest;
    Rozodu::LbkFUnit<unsigned int> m_untilNextDurationTest;
    Zir::ProviderType::Enum m_type;
    // Borrowed: the destructor leaves it alone.
    Synchronizer::INavoManager* m_manager;
};

class JointDaliTWCouple : public QObject, public Rozodu::JILbkDaliTW
{
public:
    // Only the two tunable-white types get ids; another type's units stay unwired.
    JointDaliTWCouple(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager, QObject* parent);
    ~JointDaliTWCouple() override;

    void attach();
    void detach();
    Zir::ProviderType::Enum type() const { return m_type; }

    // The three getters return the stored numbers as they are, 3000 with 2000 and 9000 after
    // construction; the temperature is not clamped to the other two.
    unsigned short temperature() const override { return m_temperature.value; }
    unsigned short warmest() const override { return m_warmest.value; }
    unsigned short coolest() const override { return m_coolest.value; }

private:
    Rozodu::LbkFUnit<unsigned short> m_temperature;
    Rozodu::LbkFUnit<unsigned short> m_warmest;
    Rozodu::LbkFUnit<unsigned short> m_coolest;
    Zir::ProviderType::Enum m_type;
    Synchronizer::INavoManager* m_manager;
};

class JointDaliRGBWAFCouple : public QObject, public Rozodu::JILbkDaliRGBWAF
{
public:
    // Unlike the tunable-white part, this one wires its unit for every type.
    JointDaliRGBWAFCouple(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager, QObject* parent);
    ~JointDaliRGBWAFCouple() override;

    void attach();
    void detach();
    Zir::ProviderType::Enum type() const { return m_type; }

    // Gives 3 until the unit's value is changed.
    unsigned char channelsCount() const override { return m_channelsCount.value; }

private:
    Rozodu::LbkFUnit<unsigned char> m_channelsCount;
    Zir::ProviderType::Enum m_type;
    Synchronizer::INavoManager* m_manager;
};

} // namespace Vesk::Orvel::Logic::Entities
