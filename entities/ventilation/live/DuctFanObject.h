#pragma once

#include "entities/core/alerts/IAlertObject.h"
#include "entities/ventilation/live/GAirDevice.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/ventilation/JIOVLDuctFan.h"
#include "packets/interfaces/live/ventilation/JIOVLPressureFeedback.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;

// The fan of the supply or the extract duct, driven by a frequency converter. It is switched on
// and off; it reports its running time in whole hours, the converter's output frequency (in
// hundredths of a hertz) and current (in hundredths of an ampere), its velocity in hundredths of
// a percent, an overheat and a missing pressure drop, each of the last two raised as an alert of
// its own. Its on/off history is charted on a scale of 0 (off) to 100 (on). Valid exactly while
// `on` holds a valid value, whatever the other channels hold.
class DuctFanObject : public GAirDevice<Zir::Attributes>,
            public IAlertObject,
            public Rozodu::JIOVLOn,
            public Rozodu::JIOVLDuctFan,
            public Rozodu::JIOVLPressureFeedback,
            public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObject Vesk::Orvel::Rozodu::JIOVLOn
                     Vesk::Orvel::Rozodu::JIOVLDuctFan Vesk::Orvel::Rozodu::JIOVLEngine
                         Vesk::Orvel::Rozodu::JIOVLPressureFeedback Vesk::Orvel::Logic::Entities::IChartAssistantMgr)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* runningTime READ runningTime CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* converterFrequency READ converterFrequency CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* converterAmperage READ converterAmperage CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* velocityLevel READ velocityLevel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* overheat READ overheat CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* noPressureDrop READ noPressureDrop CONSTANT FINAL)

public:
    DuctFanObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~DuctFanObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned int, 1>* runningTime() override { return &m_runningTime; }
    Rozodu::OVLFUnit<unsigned int, 1>* converterFrequency() override { return &m_converterFrequency; }
    Rozodu::OVLFUnit<unsigned int, 1>* converterAmperage() override { return &m_converterAmperage; }
    Rozodu::OVLFUnit<unsigned short, 1>* velocityLevel() override { return &m_velocityLevel; }
    Rozodu::OVLFUnit<bool, 1>* overheat() override { return &m_overheat; }
    Rozodu::OVLFUnit<bool, 1>* noPressureDrop() override { return &m_noPressureDrop; }
    // The overheat alert first, then the no-pressure-drop alert.
    void setController(IAlertController* controller) override;

    // The on/off chart of the owner, kept under the empty key: reused while the same owner asks,
    // else made anew for the new owner.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* parent) override;

    // 0 in the supply duct, 1 in the extract duct, -1 for any other type.
    int direction() const;

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned int, 1> m_runningTime;
    Rozodu::OVLFUnit<unsigned int, 1> m_converterFrequency;
    Rozodu::OVLFUnit<unsigned int, 1> m_converterAmperage;
    Rozodu::OVLFUnit<unsigned short, 1> m_velocityLevel;
    Rozodu::OVLFUnit<bool, 1> m_overheat;
    Rozodu::OVLFUnit<bool, 1> m_noPressureDrop;
    // Last, so that it goes first: the assistants are cut off before the units go.
    ChartAssistantStorage m_storage;
};

} // namespace Vesk::Orvel::Logic::Entities
