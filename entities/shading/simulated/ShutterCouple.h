#pragma once

#include "entities/shading/simulated/VeilCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// The first-generation shutter of demo mode: the veil twin under a C++ type of its own, so that
// the registry tells the kinds apart. It adds nothing to the meta-object system.
class ShutterCouple : public VeilCouple
{
public:
    using VeilCouple::VeilCouple;
    ~ShutterCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
