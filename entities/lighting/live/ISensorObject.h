#pragma once

namespace Vesk::Orvel::Logic::Entities {

// How a scene control switches a light or presence sensor without knowing its kind: off when
// isOn(), else on. Reached by a dynamic cast from the entity; never owned or deleted through it.
class ISensorObject
{
public:
    virtual void sensorOn() = 0;
    virtual void sensorOff() = 0;
    // A sensor that never reported reads off.
    virtual bool isOn() const = 0;
    virtual bool isOff() const = 0;

protected:
    ~ISensorObject() = default;
};

} // namespace Vesk::Orvel::Logic::Entities
