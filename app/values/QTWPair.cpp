/*
 * Constructs the tunable-white value and has the value types registered before main.
 */
#include "app/values/QTWPair.h"

#include "app/values/ValueTypesInit.h"

BELVO_REGISTER_VALUE_TYPES_AT_START

namespace Vesk::Orvel {

QTWPair::QTWPair() = default;

QTWPair::QTWPair(int level, int temperature) : m_level(level), m_temperature(temperature) {}

} // namespace Vesk::Orvel
