#pragma once

#include "entities/lighting/live/GLiveDevice.h"
#include "entities/lighting/live/ISensorObject.h"
#include "model/attributes/Attributes.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// What the light and presence sensors share: the on channel (legacy state 2, the one entry of
// their validity), switched by a plain flag that every call sends, without comparing it with
// what the sensor shows. Neither declares anything to the meta-object system: QML sees a sensor
// as the entity it is, through the properties of its entity bases.
// Every channel of a sensor has the sensor as parent, so that it moves with the sensor from the
// loader thread to the GUI thread and its change window can run there.
class SensorObject : public GLiveDevice<Zir::Attributes, bool>, public ISensorObject
{
public:
    // onClass: the sensor's on function, the one it reads and commands; onState its legacy state.
    SensorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                 Rozodu::ClassId::Enum onClass, int onState);
    ~SensorObject() override;

    void sensorOn() override;
    void sensorOff() override;
    bool isOn() const override { return m_on.stored().value(); }
    bool isOff() const override { return !isOn(); }

protected:
    Rozodu::OVLFUnit<bool, 1> m_on;

    // A channel that only shows what the sensor reports.
    void shown(IStoredChannel& channel) { channel.setParent(this); }
};

} // namespace Vesk::Orvel::Logic::Entities
