/*
 * Defines the virtual destructor of the holder base once, outside the header.
 */
#include "packets/holders/SynDataBase.h"

namespace Vesk::Orvel::Rozodu {

SynDataBase::~SynDataBase() = default;

} // namespace Vesk::Orvel::Rozodu
