#pragma once

// The steps the live and the simulated registry share, over the tier lists of either side.
// Included by the two registries' sources alone, so that their templates are compiled there.

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QVector>

#include "entities/core/base/IEntity.h"
#include "entities/core/registry/EntityArgs.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/EntityTierList.h"
#include "entities/core/shells/EngineryShell.h"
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

// The registry is the QObject parent of every entity it lists, so that a build made on a
// loader thread moves to the thread of its user in one piece; release() undoes the parenting.
template<class T>
void enroll(QObject* registry, EntityTierList<T>& tier, const QSharedPointer<T>& entity)
{
    entity->setParent(registry);
    tier.add(entity);
}

// What the link passes build with, and where what they build goes: the provider tier P and the
// device tier D of one side, listed under the registry as their QObject parent.
template<class P, class D>
struct DeviceBuild
{
    DeviceBuild(const EntityFactory& factory, Synchronizer::INavoManager* manager, QObject* registry,
                const EntityTierList<P>& providers, EntityTierList<D>& engineries, ProviderUsage& usage)
        : factory(factory), manager(manager), registry(registry), providers(providers), engineries(engineries),
          usage(usage)
    {
    }

    const EntityFactory& factory;
    Synchronizer::INavoManager* manager;
    QObject* registry;
    const EntityTierList<P>& providers;
    EntityTierList<D>& engineries;
    ProviderUsage& usage;
};

// The link passes run after every device was appended, over the records the device append set
// aside, in this order: the live side's door phones (which look for their camera), the lighting
// areas, the ventilation units (whose members may be any device built before them).

// Each area is built with the ids of every area and the provider usage as it stands, so that an
// area sees the users of its providers among the devices and the areas before it.
template<class P, class D>
void linkLightingAreas(const DeviceBuild<P, D>& build, const QVector<const Zir::Enginery*>& areas)
{
    const QSet<int> areaIds = idsOf(areas);
    for (const Zir::Enginery* record : areas) {
        ProviderList providers;
        fillProviders(record, build.providers, build.usage, providers);
        DeviceArgs args{record, providers, build.manager};
        args.areaIds = &areaIds;
        args.usage = &build.usage;
        const QSharedPointer<D> area =
            qSharedPointerCast<D>(build.factory.build(record->get_type(), record->get_id(), args));
        if (area)
            enroll(build.registry, build.engineries, area);
    }
}

// Each unit is built with its members and becomes their owner. alertHook(QObject*) is called on
// each unit built, before it is listed; the side without alerts passes noAlerts.
template<class P, class D, class AlertHook>
void linkVentilationUnits(const DeviceBuild<P, D>& build, const QVector<const Zir::Enginery*>& units,
                          const AlertHook& alertHook)
{
    for (const Zir::Enginery* record : units) {
        MemberList members = unitMembers(record, build.engineries);
        ProviderList none;
        DeviceArgs args{record, none, build.manager};
        args.members = &members;
        const QSharedPointer<D> unit =
            qSharedPointerCast<D>(build.factory.build(record->get_type(), record->get_id(), args));
        if (!unit)
            continue;
        alertHook(unit.data());
        for (const QSharedPointer<EngineryShell>& member : qAsConst(members))
            member->setDevOwnerId(unit->devId());
        enroll(build.registry, build.engineries, unit);
    }
}

inline void noAlerts(QObject*) {}

// How a registry lets go of what it built, for both destructors. The registry is the QObject
// parent of all of it, yet any entity may still be shared when the registry ends, so the QObject
// destructor must delete none of it: each entity goes when its last shared pointer does.
// - First every parented object is detached: the history, the five tiers, then the side's own
//   (alsoParented: the alarms map, the DALI-2 headers).
// - Then the rings of the hardware tiers are broken: a server holds its managers and a manager
//   its providers while each child holds its parent, so the children let go of their parents.
// - Then the pointers are dropped: dropFirst() drops what holds tier entities without being
//   listed in a tier (the mediators, the alarms map); then the tiers in reverse build order, an
//   entity that another still holds (a device its subsystem, a manager its server) going with
//   the last holder; the history last. What the tier entities point to without holding it (the
//   DALI-2 headers) the caller drops after release().
template<class S, class M, class P, class D, class G, class DropFirst>
void release(QSharedPointer<IEntity>& history, const QVector<QObject*>& alsoParented, EntityTierList<S>& servers,
             EntityTierList<M>& managers, EntityTierList<P>& providers, EntityTierList<D>& engineries,
             EntityTierList<G>& subgineries, const DropFirst& dropFirst)
{
    if (history)
        history->setParent(nullptr);
    servers.detach();
    managers.detach();
    providers.detach();
    engineries.detach();
    subgineries.detach();
    for (QObject* object : alsoParented)
        object->setParent(nullptr);

    for (const QSharedPointer<M>& manager : managers.list())
        manager->setZirParent({});
    for (const QSharedPointer<P>& provider : providers.list())
        provider->setZirParent({});

    dropFirst();
    subgineries.clear();
    engineries.clear();
    providers.clear();
    managers.clear();
    servers.clear();
    history.reset();
}

} // namespace Vesk::Orvel::Logic::Entities::RegistryParts
