#pragma once

#include "entities/ventilation/live/GAirDevice.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/climate/JIOVLValve.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;

// The regulating valve on the water circuit of an air heater or an air cooler: its position in
// hundredths of a percent, reported, written as it is and charted in percent. Valid exactly
// while its position holds a valid value. No alerts.
class WaterValveObject : public GAirDevice<Zir::Attributes>, public Rozodu::JIOVLValve, public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLValve Vesk::Orvel::Logic::Entities::IChartAssistantMgr)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* positionLevel READ positionLevel CONSTANT FINAL)

public:
    WaterValveObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~WaterValveObject() override;

    Rozodu::OVLFUnit<unsigned short, 1>* positionLevel() override { return &m_positionLevel; }

    // The position chart of the owner, kept under the empty key: reused while the same owner
    // asks, else made anew for the new owner.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* parent) override;

    // 0 on the heater's circuit, 1 on the cooler's, -1 for any other type.
    int subtype() const;

private:
    Rozodu::OVLFUnit<unsigned short, 1> m_positionLevel;
    // Last, so that it goes first: the assistants are cut off before the unit goes.
    ChartAssistantStorage m_storage;
};

} // namespace Vesk::Orvel::Logic::Entities
