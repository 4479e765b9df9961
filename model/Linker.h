#pragma once

#include <QHash>
#include <QSet>
#include <QVector>

#include "model/Linker0.h"

namespace Vesk::Orvel::Zir {

// One place of an enginery: a control on a model of a location.
struct EngineryPlacement
{
    int locationId;
    int modelId;
    const Control* control;
};

// The full index of a project. Building it adds the demo mailboxes to a demo project's root
// (detaching the caller's root first, so a root shared elsewhere stays as it was).
class Linker : public Linker0
{
public:
    explicit Linker(QSharedDataPointer<Root>& root);
    ~Linker() override;

    int findServerIndex(int id) const { return m_servers.value(id, -1); }
    int findManagerIndex(int id) const { return m_managers.value(id, -1); }
    int findProviderIndex(int id) const { return m_providers.value(id, -1); }
    int findLocationIndex(int id) const { return m_locations.value(id, -1); }
    int findModelIndex(int id) const { return m_models.value(id, -1); }
    int findUserIndex(int id) const { return m_users.value(id, -1); }
    int findCustomTypeIndex(int id) const { return m_customTypes.value(id, -1); }

    // The parent location id, -1 for a location without one.
    int findParentLocation(int id) const { return m_parents.value(id, -1); }
    // The first duvovodaz of the type in the location, -1 when none.
    int findDuvovodaz(int locationId, DuvovodazType::Enum type) const;
    // The distinct families of the project's subgineries.
    const QSet<DuvovodazType::Enum>& duvovodazTypes() const { return m_duvovodazTypes; }
    // The first control that places enginery devId on model modelId of location locId.
    const Control* findControl(int devId, int locId, int modelId) const;
    QVector<EngineryPlacement> findEngineryPlacements(int id) const { return m_placements.value(id); }
    QVector<int> findEngineryDuvovodaz(int id) const { return m_engineryDuvovodaz.value(id); }

private:
    static const QSharedDataPointer<Root>& withDemoMailboxes(QSharedDataPointer<Root>& root);

    QHash<int, int> m_servers;
    QHash<int, int> m_managers;
    QHash<int, int> m_providers;
    QHash<int, int> m_locations;
    QHash<int, int> m_models;
    QHash<int, int> m_users;
    QHash<int, int> m_customTypes;
    QHash<int, int> m_parents;
    QHash<quint64, int> m_duvovodazByPlace;
    QSet<DuvovodazType::Enum> m_duvovodazTypes;
    QHash<int, QVector<EngineryPlacement>> m_placements;
    QHash<int, QVector<int>> m_engineryDuvovodaz;
};

} // namespace Vesk::Orvel::Zir
