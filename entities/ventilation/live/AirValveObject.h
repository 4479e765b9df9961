#pragma once

#include "entities/ventilation/live/GAirDevice.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/ventilation/JIOVLFlap.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;

// A motorised flap of the supply or the extract duct. Its motion channel shows what the flap
// reports (stopped, opening, closing) and is written with a command (open, close): the numbers
// of the two overlap but mean different things. Its position, in hundredths of a percent from
// fully open (0) to fully closed (10000), is written as it is and charted in percent. Valid
// exactly while its motion holds a valid value; the position does not count. No alerts.
class AirValveObject : public GAirDevice<Zir::Attributes>, public Rozodu::JIOVLFlap, public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLFlap Vesk::Orvel::Rozodu::JIOVLValve
                     Vesk::Orvel::Logic::Entities::IChartAssistantMgr)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* motion READ motion CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* positionLevel READ positionLevel CONSTANT FINAL)

public:
    AirValveObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~AirValveObject() override;

    Rozodu::OVLEnumFUnit<Rozodu::MotionFlapState::Enum, 1>* motion() override { return &m_motion; }
    Rozodu::OVLFUnit<unsigned short, 1>* positionLevel() override { return &m_positionLevel; }

    // The position chart of the owner, kept under the empty key: reused while the same owner
    // asks, else made anew for the new owner.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* parent) override;

    // 0 in the supply duct, 1 in the extract duct, -1 for any other type.
    int direction() const;

private:
    Rozodu::OVLEnumFUnit<Rozodu::MotionFlapState::Enum, 1> m_motion;
    Rozodu::OVLFUnit<unsigned short, 1> m_positionLevel;
    // Last, so that it goes first: the assistants are cut off before the units go.
    ChartAssistantStorage m_storage;
};

} // namespace Vesk::Orvel::Logic::Entities
