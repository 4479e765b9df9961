/*
 * Builds a manager entity around its project record and keeps its own list of shared pointers,
 * which holds the providers alive.
 */
#include "entities/core/shells/ManagerShell.h"

#include "entities/core/shells/ProviderShell.h"

namespace Vesk::Orvel::Logic::Entities {

ManagerShell::ManagerShell(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : HrdShellTemplate<Zir::Manager>(record, manager), m_providers(providers)
{
}

ManagerShell::~ManagerShell() = default;

} // namespace Vesk::Orvel::Logic::Entities
