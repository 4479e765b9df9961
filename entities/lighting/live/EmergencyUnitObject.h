#pragma once

#include "entities/lighting/live/GLightingObject.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/lighting/JIOVLEmerLigting.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"

namespace Vesk::Orvel::Logic::Entities {

// An emergency lighting unit: its lamp, switched alone or with its group; its battery charge
// (hundredths of a percent, 65535 when unknown) and operating mode; whether it runs function
// and duration tests on its own; and the records of its last tests, to which a plain flag
// starts (true) or stops (false) a test of that kind without touching the record shown.
// The unit is valid exactly when its mode is; only the charge and the mode announce their
// values as state changes (legacy values always do). Its attributes carry no power: 0.
class EmergencyUnitObject : public GLightingObject<Zir::Attributes, bool>,
                            public Rozodu::JIOVLOn,
                            public Rozodu::JIOVLEmerLigting
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLEmerLigting)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* chargeLevel READ chargeLevel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* mode READ mode CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* functionAutoTestOn READ functionAutoTestOn CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* lastFunctionTestInfo READ lastFunctionTestInfo CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* durationAutoTestOn READ durationAutoTestOn CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* lastDurationTestInfo READ lastDurationTestInfo CONSTANT FINAL)

public:
    EmergencyUnitObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~EmergencyUnitObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLNValFUnit<unsigned short, 1>* chargeLevel() override { return &m_chargeLevel; }
    Rozodu::OVLEnumFUnit<Rozodu::EmergencyMode::Enum, 1>* mode() override { return &m_mode; }
    Rozodu::OVLFUnit<bool, 1>* functionAutoTestOn() override { return &m_functionAutoTestOn; }
    Rozodu::OVLFUnit<QTestInfo, 1>* lastFunctionTestInfo() override { return &m_lastFunctionTest; }
    Rozodu::OVLFUnit<bool, 1>* durationAutoTestOn() override { return &m_durationAutoTestOn; }
    Rozodu::OVLFUnit<QTestInfo, 1>* lastDurationTestInfo() override { return &m_lastDurationTest; }

    Q_INVOKABLE void switchOn(bool singleAction) override { GLightingObject::switchOn(singleAction); }

protected:
    OnUnit& onChannel() override { return m_on; }

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLNValFUnit<unsigned short, 1> m_chargeLevel;
    Rozodu::OVLEnumFUnit<Rozodu::EmergencyMode::Enum, 1> m_mode;
    Rozodu::OVLFUnit<bool, 1> m_functionAutoTestOn;
    Rozodu::OVLFUnit<QTestInfo, 1> m_lastFunctionTest;
    Rozodu::OVLFUnit<bool, 1> m_durationAutoTestOn;
    Rozodu::OVLFUnit<QTestInfo, 1> m_lastDurationTest;
};

} // namespace Vesk::Orvel::Logic::Entities
