/*
 * Ties the hardware template to the server entity and its type enumeration; makeAttributes
 * supplies the matching attributes object.
 */
#pragma once

#include "model/Entity.h"

namespace Vesk::Orvel::Zir {

class Server : public HardwareTemplate<Server, EntityType::Server, ServerType>
{
public:
    Attributes* makeAttributes() const override;
};

} // namespace Vesk::Orvel::Zir
