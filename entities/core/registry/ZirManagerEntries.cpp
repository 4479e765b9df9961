/*
 * Lists the DevId, name and record type of each manager in the live registry, keeping the
 * registry's order, and returns an empty list when given no registry.
 */
#include "entities/core/registry/ZirManagerEntries.h"

#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/registry/OVLEntities.h"

namespace Vesk::Orvel::Logic::ZirBinding {

QVector<ManagerEntry> managerEntries(const Entities::OVLEntities* registry)
{
    QVector<ManagerEntry> entries;
    if (!registry)
        return entries;
    entries.reserve(int(registry->managers().size()));
    for (const QSharedPointer<Entities::ManagerObject>& manager : registry->managers())
        entries.append(ManagerEntry{manager->devId(), manager->name(), manager->record()->get_type()});
    return entries;
}

} // namespace Vesk::Orvel::Logic::ZirBinding
