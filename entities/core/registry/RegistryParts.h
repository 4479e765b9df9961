#pragma once

// The steps the live and the simulated registry share, over the tier lists of either side.

#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QVector>

#include "entities/core/registry/EntityArgs.h"
#include "entities/core/registry/EntityTierList.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/attributes/VentilationUnitAttributes.h"

namespace Vesk::Orvel::Logic::Entities::RegistryParts {

// The providers of a device's recipe in recipe order; each one found notes the device as its
// user, each one missing is logged.
template<class P>
void fillProviders(const Zir::Enginery* record, const EntityTierList<P>& tier, ProviderUsage& usage,
                   ProviderList& providers)
{
    const Zir::Recipe* recipe = record->get_recipe().constData();
    if (!recipe)
        return;
    providers.reserve(providers.size() + recipe->get_ingredients().size());
    for (const QSharedDataPointer<Zir::Ingredient>& ingredient : recipe->get_ingredients()) {
        if (!ingredient)
            continue;
        const QSharedPointer<P> provider = tier.get(ingredient->get_id(), "Provider not found:");
        if (!provider)
            continue;
        providers.append(provider);
        usage[provider->devId()].insert(record->get_id());
    }
}

// The members a ventilation unit lists that are built; the others are passed over silently.
template<class D>
MemberList unitMembers(const Zir::Enginery* record, const EntityTierList<D>& devices)
{
    MemberList members;
    if (const auto* attributes = record->attributesAs<Zir::VentilationUnitAttributes>()) {
        for (const QSharedDataPointer<QValueShell<int>>& id : attributes->get_engineries()) {
            if (!id)
                continue;
            if (const QSharedPointer<D> member = devices.find(id->value()))
                members.append(member);
        }
    }
    return members;
}

// The members a subsystem lists, less those of the id list; a missing one is logged.
template<class D>
QVector<QSharedPointer<D>> subsystemMembers(const Zir::Duvovodaz* record, const QVector<int>& ids,
                                            const EntityTierList<D>& devices)
{
    // The id list can be long; a set makes the member test constant-time.
    const QSet<int> skipped(ids.cbegin(), ids.cend());
    QVector<QSharedPointer<D>> members;
    members.reserve(record->get_engineries().size());
    for (const QSharedDataPointer<QValueShell<int>>& id : record->get_engineries()) {
        if (!id || skipped.contains(id->value()))
            continue;
        if (const QSharedPointer<D> device = devices.get(id->value(), "Enginery not found:"))
            members.append(device);
    }
    return members;
}

inline QSet<int> idsOf(const QVector<const Zir::Enginery*>& records)
{
    QSet<int> ids;
    for (const Zir::Enginery* record : records)
        ids.insert(record->get_id());
    return ids;
}

// Every subsystem of a location, in registry order.
template<class S>
QVector<QSharedPointer<S>> groupsAt(const EntityTierList<S>& subsystems, int locationId)
{
    QVector<QSharedPointer<S>> groups;
    for (const QSharedPointer<S>& subsystem : subsystems.list()) {
        if (subsystem->getLocationId() == locationId)
            groups.append(subsystem);
    }
    return groups;
}

} // namespace Vesk::Orvel::Logic::Entities::RegistryParts
