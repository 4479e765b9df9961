/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "entities/core/base/INameSolver.h"

namespace Vesk::Orvel::Logic::Entities {

INameSolver::~INameSolver() = default;

} // namespace Vesk::Orvel::Logic::Entities
