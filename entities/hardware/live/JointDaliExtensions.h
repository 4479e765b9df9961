/*
 * Stores the channels of the device-type parts by value and hands out pointers to them, so a
 * pointer from a getter or an entry in the gear's list is good only while the part lives. The
 * emergency and tunable-white parts visit their channels through a private forEachUnit(), whose
 * order decides both which class id a channel gets and when it is added to the readers. The colour
 * part has a single channel and handles it directly. Each part also keeps the provider type and
 * the manager it was built with.
 */
#pragma once

#include "model/ZirEnums.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliRGBWAF.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"

#include <QObject>

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}

namespace Vesk::Orvel::Logic::Entities {

// A forward declaration is enough, as attach() takes the list by reference.
class DaliReaders;

// The device-type parts of a DALI control gear: the emergency, tunable-white and colour
// channels. Each lives inside its gear (its QObject parent), registers its channels under the
// gear's entity id, in the gear's list of readers, only while the gear is referenced, and
// sends nothing.

class JointDaliELObject : public QObject, public Rozodu::JIOVLDaliEL
{
public:
    // The type is only kept for type(): the fourteen class ids come from one fixed table whatever
    // its value.
    JointDaliELObject(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager, QObject* parent);
    ~JointDaliELObject() override;

    // Puts every channel in the gear's list of readers, in member order, after those there.
    void attach(DaliReaders& readers);

    Rozodu::OVLFUnit<unsigned char, 0>* chargeLevelRaw() override { return &m_chargeLevelRaw; }
    Rozodu::OVLEnumFUnit<Rozodu::ELMode::Enum, 0>* emergencyMode() override { return &m_emergencyMode; }
    Rozodu::OVLFUnit<unsigned char, 0>* emergencyLevelRaw() override { return &m_emergencyLevelRaw; }
    Rozodu::OVLFUnit<unsigned char, 0>* emergencyMinLevelRaw() override { return &m_emergencyMinLevelRaw; }
    Rozodu::OVLFUnit<unsigned char, 0>* emergencyMaxLevelRaw() override { return &m_emergencyMaxLevelRaw; }
    Rozodu::OVLFUnit<unsigned char, 0>* daysBetweenFunctionTest() override { return &m_daysBetweenFunctionTest; }
    Rozodu::OVLFUnit<unsigned char, 0>* weeksBetweenDurationTest() override { return &m_weeksBetweenDurationTest; }
    Rozodu::OVLFlagsFUnit<Rozodu::ELEmergencyStatus::Enum, 0>* emergencyStatus() override { return &m_emergencyStatus; }
    Rozodu::OVLFlagsFUnit<Rozodu::ELHardwiredSettings::Enum, 0>* hardwiredSettings() override { return &m_hardwiredSettings; }
    Rozodu::OVLFlagsFUnit<Rozodu::ELFailureStatus::Enum, 0>* failureStatus() override { return &m_failureStatus; }
    Rozodu::OVLFUnit<unsigned short, 0>* durationTestResult() override { return &m_durationTestResult; }
    Rozodu::OVLFUnit<unsigned short, 0>* ratedDuration() override { return &m_ratedDuration; }
    Rozodu::OVLFUnit<unsigned int, 0>* untilNextFunctionTest() override { return &m_untilNextFunctionTest; }
    Rozodu::OVLFUnit<unsigned int, 0>* untilNextDurationTest() override { return &m_untilNextDurationTest; }

    Zir::ProviderType::Enum type() const { return m_type; }
    Synchronizer::INavoManager* manager() const { return m_manager; }

private:
    // The comma operator runs the calls from left to right, so the order is fixed. The id table is
    // read by position: m_chargeLevelRaw takes entry 0, m_emergencyMode entry 1 and
    // m_untilNextDurationTest entry 13. A channel added or moved here needs the same change in the
    // table, or the channels after it get their neighbours' ids.
    template<class F>
    void forEachUnit(F f)
    {
        f(m_chargeLevelRaw), f(m_emergencyMode), f(m_emergencyLevelRaw), f(m_emergencyMinLevelRaw);
        f(m_emergencyMaxLevelRaw), f(m_daysBetweenFunctionTest), f(m_weeksBetweenDurationTest);
        f(m_emergencyStatus), f(m_hardwiredSettings), f(m_failureStatus), f(m_durationTestResult);
        f(m_ratedDuration), f(m_untilNextFunctionTest), f(m_untilNextDurationTest);
    }

    // The channels are members and QObject children of the part at once. Members are destroyed
    // before the QObject base, so each has left the child list by the time the base deletes the
    // children that remain.
    Rozodu::OVLFUnit<unsigned char, 0> m_chargeLevelRaw;
    Rozodu::OVLEnumFUnit<Rozodu::ELMode::Enum, 0> m_emergencyMode;
    Rozodu::OVLFUnit<unsigned char, 0> m_emergencyLevelRaw;
    Rozodu::OVLFUnit<unsigned char, 0> m_emergencyMinLevelRaw;
    Rozodu::OVLFUnit<unsigned char, 0> m_emergencyMaxLevelRaw;
    Rozodu::OVLFUnit<unsigned char, 0> m_daysBetweenFunctionTest;
    Rozodu::OVLFUnit<unsigned char, 0> m_weeksBetweenDurationTest;
    Rozodu::OVLFlagsFUnit<Rozodu::ELEmergencyStatus::Enum, 0> m_emergencyStatus;
    Rozodu::OVLFlagsFUnit<Rozodu::ELHardwiredSettings::Enum, 0> m_hardwiredSettings;
    Rozodu::OVLFlagsFUnit<Rozodu::ELFailureStatus::Enum, 0> m_failureStatus;
    Rozodu::OVLFUnit<unsigned short, 0> m_durationTestResult;
    Rozodu::OVLFUnit<unsigned short, 0> m_ratedDuration;
    Rozodu::OVLFUnit<unsigned int, 0> m_untilNextFunctionTest;
    Rozodu::OVLFUnit<unsigned int, 0> m_untilNextDurationTest;
    Zir::ProviderType::Enum m_type;
    // Not owned: the part stores the pointer and never deletes it.
    Synchronizer::INavoManager* m_manager;
};

class JointDaliTWObject : public QObject, public Rozodu::JIOVLDaliTW
{
public:
    // Here the type matters: it selects the three class ids, and a type that has none leaves the
    // channels unplaced.
    JointDaliTWObject(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager, QObject* parent);
    ~JointDaliTWObject() override;

    // The list receives the channels' addresses, so it must let go of them before this part is
    // destroyed.
    void attach(DaliReaders& readers);

    Rozodu::OVLFUnit<unsigned short, 0>* temperature() override { return &m_temperature; }
    Rozodu::OVLFUnit<unsigned short, 0>* warmest() override { return &m_warmest; }
    Rozodu::OVLFUnit<unsigned short, 0>* coolest() override { return &m_coolest; }

    Zir::ProviderType::Enum type() const { return m_type; }
    Synchronizer::INavoManager* manager() const { return m_manager; }

private:
    // Position counts here too: temperature is 0, warmest 1 and coolest 2, which the array from
    // daliTunableWhiteChannels() has to match.
    template<class F>
    void forEachUnit(F f)
    {
        f(m_temperature), f(m_warmest), f(m_coolest);
    }

    Rozodu::OVLFUnit<unsigned short, 0> m_temperature;
    Rozodu::OVLFUnit<unsigned short, 0> m_warmest;
    Rozodu::OVLFUnit<unsigned short, 0> m_coolest;
    Zir::ProviderType::Enum m_type;
    Synchronizer::INavoManager* m_manager;
};

class JointDaliRGBWAFObject : public QObject, public Rozodu::JIOVLDaliRGBWAF
{
public:
    // The one channel gets a constant class id, so the type has no influence on it.
    JointDaliRGBWAFObject(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager, QObject* parent);
    ~JointDaliRGBWAFObject() override;

    // Adds the channel count alone; this part registers no colour values.
    void attach(DaliReaders& readers);

    Rozodu::OVLFUnit<unsigned char, 0>* channelsCount() override { return &m_channelsCount; }

    Zir::ProviderType::Enum type() const { return m_type; }
    Synchronizer::INavoManager* manager() const { return m_manager; }

private:
    Rozodu::OVLFUnit<unsigned char, 0> m_channelsCount;
    Zir::ProviderType::Enum m_type;
    Synchronizer::INavoManager* m_manager;
};

} // namespace Vesk::Orvel::Logic::Entities
