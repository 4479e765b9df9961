#pragma once

#include "entities/climate/ClimateLayouts.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/units/live/OVLFUnit.h"

#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// A climate device that is only switched on and off: a room fan or a heated floor. It shows
// whether the device is on, switches it through that channel and takes the device's answer back
// into it; the display changes only when the device answers. It is subscribed from birth to its
// last release. The attributes record is fetched and never read, so a device without one builds.
class ClimateSwitchObject : public EngineryObjTemplate<Zir::Attributes, void>, public Rozodu::JIOVLOn
{
public:
    // wrongTypeText opens the warning of a legacy state of another type than a flag.
    ClimateSwitchObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                        const ClimateLayout::OnOff& row, const QString& wrongTypeText);
    ~ClimateSwitchObject() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }

private:
    void command(const QVariant& input);

    Rozodu::OVLFUnit<bool, 1> m_on;
    ClimateLayout::OnOff m_row;
    QString m_wrongTypeText;
};

} // namespace Vesk::Orvel::Logic::Entities
