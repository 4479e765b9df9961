#pragma once

#include "entities/shading/simulated/VeilCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// The first-generation curtain of demo mode: the veil twin under a C++ type of its own, so that
// the registry tells the kinds apart. It adds nothing to the meta-object system.
class CurtainCouple : public VeilCouple
{
public:
    using VeilCouple::VeilCouple;
    ~CurtainCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
