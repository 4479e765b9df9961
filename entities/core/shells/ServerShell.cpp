/*
 * Builds a server entity around its project record; its own list of shared pointers holds the
 * managers alive with it.
 */
#include "entities/core/shells/ServerShell.h"

#include "entities/core/shells/ManagerShell.h"

namespace Vesk::Orvel::Logic::Entities {

ServerShell::ServerShell(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager)
    : HrdShellTemplate<Zir::Server>(record, manager), m_managers(managers)
{
}

ServerShell::~ServerShell() = default;

} // namespace Vesk::Orvel::Logic::Entities
