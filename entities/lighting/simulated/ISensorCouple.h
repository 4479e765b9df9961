#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Marks the sensor twins, which the simulated lighting subsystem switches as a group.
class ISensorCouple
{
public:
    virtual ~ISensorCouple() = default;
};

} // namespace Vesk::Orvel::Logic::Entities
