/*
 * Defines the virtual destructor out of line, in one translation unit.
 */
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

Attributes::~Attributes() = default;

} // namespace Vesk::Orvel::Zir
