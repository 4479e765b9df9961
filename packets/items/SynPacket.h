/*
 * Names the packet whose list holds SynItem entries; its destructor is defined beside the
 * ItemPacket instantiations.
 */
#pragma once

#include "packets/items/ItemPacket.h"
#include "packets/items/SynItem.h"

namespace Vesk::Orvel::Rozodu {

class SynPacket : public ItemPacket<SynItem, SynPacket>
{
public:
    ~SynPacket() override;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::SynPacket)
