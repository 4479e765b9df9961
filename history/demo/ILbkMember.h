#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EngLbkResource;

// What a subsystem's demo resource needs of a member twin (a switched or dimmable light, a
// temperature sensor): the twin's own demo resource, which the subsystem links into, and the
// weight it adds to the subsystem's sum.
class ILbkMember
{
public:
    virtual ~ILbkMember();
    // Null when the twin has no demo resource.
    virtual EngLbkResource* getLoopbackResource() const = 0;
    // The nominal power from the twin's attributes, 0 without them (lights weigh by it).
    virtual unsigned int powerValue() const = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
