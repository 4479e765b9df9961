#pragma once

namespace Vesk::Orvel::Logic::Entities {

// How scene controls switch a light without knowing its kind, and how the lighting subsystem
// adds up the nominal power of its lights. singleAction: this light alone (true) or its whole
// group (false).
class ILightingObject
{
public:
    virtual ~ILightingObject() = default;

    // Off when the on channel holds true, else on (a light that never reported counts as off).
    virtual void switchOn(bool singleAction) = 0;
    virtual void lightOn(bool singleAction) = 0;
    virtual void lightOff(bool singleAction) = 0;
    virtual bool isOn() const = 0;
    virtual bool isOff() const = 0;
    // The nominal power of the project's attributes; 0 without a power attribute.
    virtual unsigned int powerValue() const = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
