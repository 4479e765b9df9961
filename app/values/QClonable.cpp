/*
 * Defines the virtual destructor out of line, giving the class one home.
 */
#include "app/values/QClonable.h"

namespace Vesk::Orvel {

QClonable::~QClonable() = default;

} // namespace Vesk::Orvel
