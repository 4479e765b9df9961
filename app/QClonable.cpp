/*
 * Defines the destructor out of line, so it is compiled only here.
 */
#include "app/QClonable.h"

namespace Vesk::Orvel {

QClonable::~QClonable() = default;

} // namespace Vesk::Orvel
