/*
 * Draws the default scene value from __qrand(): a remainder of 1 modulo 2 gives true.
 */
#include "entities/lighting/simulated/ILightingCouple.h"

#include "app/values/Conversions.h"

namespace Vesk::Orvel::Logic::Entities {

ILightingCouple::~ILightingCouple() = default;

QVariant ILightingCouple::rand() const
{
    return QVariant(__qrand() % 2 == 1);
}

} // namespace Vesk::Orvel::Logic::Entities
