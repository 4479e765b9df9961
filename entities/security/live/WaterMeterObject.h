#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "entities/security/WaterMeterLayout.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/generic/JIOVLWaterMeter.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A cold, hot or waste water meter: it shows the volume the installation reports, always in
// items and whatever the project source, and nobody commands it. It is subscribed from birth to
// its last release; its record's attributes are kept and never read.
class WaterMeterObject : public EngineryObjTemplate<Zir::Attributes, void>, public Rozodu::JIOVLWaterMeter
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLWaterMeter)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* volume READ volume CONSTANT FINAL)

public:
    WaterMeterObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~WaterMeterObject() override;

    int addRef() override;
    int release() override;
    Rozodu::OVLFUnit<unsigned int, 1>* volume() override { return &m_volume; }

    WaterMeterType::Enum subtype() const;

private:
    Rozodu::OVLFUnit<unsigned int, 1> m_volume;
};

} // namespace Vesk::Orvel::Logic::Entities
