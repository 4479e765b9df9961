/*
 * Specialises ItemPacket for AckItem, passing itself as the second argument so the template knows
 * the concrete packet type.
 */
#pragma once

#include "packets/items/AckItem.h"
#include "packets/items/ItemPacket.h"

namespace Vesk::Orvel::Rozodu {

class AckPacket : public ItemPacket<AckItem, AckPacket>
{
public:
    ~AckPacket() override;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::AckPacket)
