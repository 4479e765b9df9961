/*
 * Defines the virtual destructor of the alert-raising interface out of line.
 */
#include "entities/core/alerts/IAlertObject.h"

namespace Vesk::Orvel::Logic::Entities {

IAlertObject::~IAlertObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
