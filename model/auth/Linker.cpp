/*
 * Turns a permission tree into nested maps and uses them to work out the rights that apply to a
 * project's locations, subgineries and engineries. The constructor stores list positions rather
 * than pointers, so each builder takes the tree again and looks the constraints up by position.
 * Two of the builders share walkSubgineries(), which does the matching, and differ in how their
 * callbacks merge the rights it reports.
 */
#include "model/auth/Linker.h"

#include <QtGlobal>

#include "model/Linker.h"
#include "model/Root.h"
#include "model/auth/Root.h"

namespace Vesk::Orvel::Auth {

Linker::Linker(const QSharedDataPointer<Root>& tree)
{
    // A null tree leaves the index empty, and the builders then return empty maps.
    if (!tree)
        return;
    // QMap::insert replaces an earlier entry of the same key with its whole sub-index: the
    // last of duplicated constraints wins, and the children of the earlier one are dropped.
    for (int i = 0; i < tree->constraints.size(); ++i) {
        const LocationIDConstraint* location = tree->constraints.at(i).constData();
        // A null slot is skipped but still counted by i, so with slot 1 of three empty the stored
        // positions are 0 and 2 and match the tree's own list.
        if (!location)
            continue;
        DuvovodazTypes duvovodazTypes;
        for (int j = 0; j < location->constraints.size(); ++j) {
            const DuvovodazTypeConstraint* duvovodaz = location->constraints.at(j).constData();
            if (!duvovodaz)
                continue;
            EngineryTypes engineryTypes;
            for (int k = 0; k < duvovodaz->constraints.size(); ++k) {
                const EngineryTypeConstraint* engineryType = duvovodaz->constraints.at(k).constData();
                if (!engineryType)
                    continue;
                EngineryIds ids;
                for (int m = 0; m < engineryType->constraints.size(); ++m) {
                    if (const EngineryIDConstraint* id = engineryType->constraints.at(m).constData())
                        ids.insert(id->engineryID, m);
                }
                // The pair takes a copy of ids, so the child map has to be complete before this
                // insert; ids added later would not reach the index. The two outer levels follow
                // the same inside-out order.
                engineryTypes.insert(engineryType->engineryType, qMakePair(k, ids));
            }
            duvovodazTypes.insert(duvovodaz->duvovodazType, qMakePair(j, engineryTypes));
        }
        // If constraints[2] is for location 7, m_index[7] becomes the pair of 2 and the index of
        // its children.
        m_index.insert(location->locationID, qMakePair(i, duvovodazTypes));
    }
}

namespace {

// Walks the subgineries of the project in project order against the index. onDuvovodaz gets
// (location id, duvovodaz id, rights) for the location constraint and then, when the
// duvovodaz's type is indexed, for its type constraint; onEnginery gets (location id, enginery
// id, rights of the enginery's type constraint, its id constraint or null) for every listed
// enginery of the project whose type is indexed below that type. Stale positions (a tree other
// than the indexed one) and empty slots are passed over.
template<class OnDuvovodaz, class OnEnginery>
void walkSubgineries(const Linker::Locations& index, const Root& tree, const Zir::Root& project,
                     const Zir::Linker& projectIndex, OnDuvovodaz onDuvovodaz, OnEnginery onEnginery)
{
    const auto& engineries = project.engineries();
    for (const auto& duvovodaz : project.subgineries()) {
        if (!duvovodaz)
            continue;
        const int locationId = duvovodaz->get_locationID();
        const auto location = index.constFind(locationId);
        if (location == index.constEnd())
            continue;
        // value() gives a null pointer for a position outside the list, where at() would require a
        // valid one.
        const LocationIDConstraint* locationConstraint = tree.constraints.value(location->first).constData();
        if (!locationConstraint)
            continue;
        // Reported before the type lookup, so a duvovodaz whose type has no constraint still gets
        // the rights of its location.
        onDuvovodaz(locationId, duvovodaz->get_id(), locationConstraint->accessRights);

        const auto type = location->second.constFind(duvovodaz->get_type());
        if (type == location->second.constEnd())
            continue;
        const DuvovodazTypeConstraint* typeConstraint = locationConstraint->constraints.value(type->first).constData();
        if (!typeConstraint)
            continue;
        // Second report for the same pair of ids; a callback that overwrites therefore ends with
        // the type's rights.
        onDuvovodaz(locationId, duvovodaz->get_id(), typeConstraint->accessRights);

        for (const auto& member : duvovodaz->get_engineries()) {
            if (!member)
                continue;
            const int engineryId = member->value();
            // The project index gives a position, not the enginery; a position outside the list
            // yields null and the member is skipped.
            const Zir::Enginery* enginery = engineries.value(projectIndex.findEngineryIndex(engineryId)).constData();
            if (!enginery)
                continue;
            const auto engineryType = type->second.constFind(enginery->get_type());
            if (engineryType == type->second.constEnd())
                continue;
            const EngineryTypeConstraint* engineryTypeConstraint =
                typeConstraint->constraints.value(engineryType->first).constData();
            if (!engineryTypeConstraint)
                continue;
            // A missing id is no reason to skip the enginery, because the type constraint already
            // covers it; the callback then gets null.
            const auto id = engineryType->second.constFind(engineryId);
            const EngineryIDConstraint* idConstraint = id == engineryType->second.constEnd()
                ? nullptr
                : engineryTypeConstraint->constraints.value(id.value()).constData();
            onEnginery(locationId, engineryId, engineryTypeConstraint->accessRights, idConstraint);
        }
    }
}

} // namespace

// Locations without a constraint get no entry at all, so a caller has to treat a missing key
// separately from None.
QMap<int, AccessRights::Enum> Linker::buildLocAccessRightsMap(const QSharedDataPointer<Root>& tree,
                                                              const QSharedDataPointer<Zir::Root>& project) const
{
    QMap<int, AccessRights::Enum> map;
    if (!tree || !project)
        return map;
    for (const auto& location : project->locations()) {
        if (!location)
            continue;
        const auto entry = m_index.constFind(location->get_id());
        if (entry == m_index.constEnd())
            continue;
        if (const LocationIDConstraint* constraint = tree->constraints.value(entry->first).constData())
            map.insert(location->get_id(), constraint->accessRights);
    }
    return map;
}

QMap<int, AccessRights::Enum> Linker::buildEngAccessRightsMap(const QSharedDataPointer<Root>& tree,
                                                              const QSharedDataPointer<Zir::Root>& project,
                                                              const QSharedPointer<Zir::Linker>& projectIndex) const
{
    QMap<int, AccessRights::Enum> map;
    if (!tree || !project || !projectIndex)
        return map;
    // Keeps the larger right per enginery, relying on the enum's numeric order. An enginery listed
    // under two subgineries with Reviewer (2) and LimitedDetails (1) ends with 2, whichever comes
    // first.
    const auto raise = [&map](int id, AccessRights::Enum rights) {
        auto it = map.find(id);
        if (it == map.end())
            map.insert(id, rights);
        else if (rights > it.value())
            it.value() = rights;
    };
    // The rights of locations and duvovodaz types do not count here, hence the empty first
    // callback.
    walkSubgineries(
        m_index, *tree, *project, *projectIndex, [](int, int, AccessRights::Enum) {},
        [&raise](int, int engineryId, AccessRights::Enum typeRights, const EngineryIDConstraint* idConstraint) {
            // Both levels go through raise(), so an id constraint can lift the type's right but
            // not lower it: type 2 with id 1 stays 2, whereas buildEquAccessRightsMap() gives 1
            // for that pair.
            raise(engineryId, typeRights);
            if (idConstraint)
                raise(engineryId, idConstraint->accessRights);
        });
    return map;
}

QMap<QPair<int, int>, AccessRights::Enum> Linker::buildEquAccessRightsMap(
    const QSharedDataPointer<Root>& tree, const QSharedDataPointer<Zir::Root>& project,
    const QSharedPointer<Zir::Linker>& projectIndex) const
{
    QMap<QPair<int, int>, AccessRights::Enum> map;
    if (!tree || !project || !projectIndex)
        return map;
    // The most specific level, and a later write of the same key, replace what was there.
    walkSubgineries(
        m_index, *tree, *project, *projectIndex,
        [&map](int locationId, int duvovodazId, AccessRights::Enum rights) {
            // Runs for the location and then possibly for the type: Reviewer from the location
            // followed by Editor from the type leaves Editor, and the reverse leaves Reviewer.
            map.insert(qMakePair(locationId, duvovodazId), rights);
        },
        [&map](int locationId, int engineryId, AccessRights::Enum typeRights,
               const EngineryIDConstraint* idConstraint) {
            // The id constraint replaces the type's right even when it is lower, including None.
            map.insert(qMakePair(locationId, engineryId), idConstraint ? idConstraint->accessRights : typeRights);
        });
    return map;
}

} // namespace Vesk::Orvel::Auth
