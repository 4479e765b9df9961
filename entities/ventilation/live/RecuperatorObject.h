#pragma once

#include "entities/core/alerts/IAlertObject.h"
#include "entities/ventilation/live/GAirDevice.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/climate/JIOVLWaterHeatExchanger.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Rozodu {
class JIOVLActiveRecuperator;
class JIOVLBypassRecuperator;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

class BypassRecuperatorObject;
class CoolantRecuperatorObject;
class RotorRecuperatorObject;

// A heat recuperator of the air path, of one of four kinds (plate, rotor, coolant, bypass). Every
// kind reports a freezing threat, raised as an alert for the events bar; the three active kinds
// carry their further channels in a part made for the type (a plate recuperator has none). The
// operator only watches a recuperator: no channel takes a command, nothing is ever sent.
//
// The part is the recuperator's QObject child and owned by it; its units are registered through
// the recuperator, before the recuperator's own unit, and taken back in the same order. A part
// still attached when the recuperator dies is detached first, so no reader of it stays behind.
// Valid exactly while the freezing threat holds a valid value; the part's channels do not count.
class RecuperatorObject : public GAirDevice<Zir::Attributes>,
                          public Rozodu::JIOVLWaterHeatExchanger,
                          public IAlertObject
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLWaterHeatExchanger Vesk::Orvel::Logic::Entities::IAlertObject)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* freezingThreat READ freezingThreat CONSTANT FINAL)

public:
    RecuperatorObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~RecuperatorObject() override;

    Rozodu::OVLFUnit<bool, 1>* freezingThreat() override { return &m_freezingThreat; }
    void setController(IAlertController* controller) override;

    int addRef() override;
    int release() override;

    // The rotor part's aspect, else the coolant part's, else null (plate and bypass).
    Rozodu::JIOVLActiveRecuperator* arInterface() const;
    // The bypass part's aspect, else null.
    Rozodu::JIOVLBypassRecuperator* brInterface() const;

private:
    void attachPart();
    void detachPart();

    Rozodu::OVLFUnit<bool, 1> m_freezingThreat;
    // At most one is set, the one of the type; each is also a QObject child of the recuperator.
    RotorRecuperatorObject* m_rotor = nullptr;
    CoolantRecuperatorObject* m_coolant = nullptr;
    BypassRecuperatorObject* m_bypass = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
