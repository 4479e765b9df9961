/*
 * Passes the record and session manager up to the hardware template, which copies the record for
 * the entity.
 */
#include "entities/core/shells/ProviderShell.h"

namespace Vesk::Orvel::Logic::Entities {

ProviderShell::ProviderShell(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : HrdShellTemplate<Zir::Provider>(record, manager)
{
}

ProviderShell::~ProviderShell() = default;

} // namespace Vesk::Orvel::Logic::Entities
