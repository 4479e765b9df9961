/*
 * Defines the virtual destructor of the demo alert interface out of line.
 */
#include "entities/core/alerts/IAlertObjectWDemo.h"

namespace Vesk::Orvel::Logic::Entities {

IAlertObjectWDemo::~IAlertObjectWDemo() = default;

} // namespace Vesk::Orvel::Logic::Entities
