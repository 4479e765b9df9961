#pragma once

#include "entities/core/alerts/IAlertObject.h"
#include "entities/ventilation/live/GAirDevice.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/ventilation/JIOVLFilter.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// An air filter of the inflow or the outflow duct: whether it is dirty, read-only, raised as an
// alert for the events bar while it is. Valid exactly while its one value is.
class AirFilterObject : public GAirDevice<Zir::Attributes>, public IAlertObject, public Rozodu::JIOVLFilter
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObject Vesk::Orvel::Rozodu::JIOVLFilter)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* dirty READ dirty CONSTANT FINAL)

public:
    AirFilterObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~AirFilterObject() override;

    Rozodu::OVLFUnit<bool, 1>* dirty() override { return &m_dirty; }
    void setController(IAlertController* controller) override;

    // 0 in the inflow duct, 1 in the outflow duct, -1 for any other type.
    int direction() const;

private:
    Rozodu::OVLFUnit<bool, 1> m_dirty;
};

} // namespace Vesk::Orvel::Logic::Entities
