/*
 * Defines the controller interface's virtual destructor out of line.
 */
#include "entities/core/alerts/IAlertController.h"

namespace Vesk::Orvel::Logic {

IAlertController::~IAlertController() = default;

} // namespace Vesk::Orvel::Logic
