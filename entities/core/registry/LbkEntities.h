#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QVector>

#include <vector>

#include "entities/core/tiers/DuvovodazCouple.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "entities/core/registry/EntityTierList.h"
#include "packets/dali/BusBinder.h"
#include "sync/gateway/ISimulatedRegistry.h"

namespace Vesk::Orvel::Zir {
class Duvovodaz;
class Enginery;
class Manager;
class Provider;
class Server;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;
class IEntity;
class JointDali2Header;
class ManagerCouple;
class ProviderCouple;
class ProviderShell;
class ServerCouple;

// The simulated twins of one demo project inside the gateway, built tier by tier on a loader
// thread and then moved to the gateway's thread in one piece: the registry is the QObject
// parent of every twin and of every shared DALI-2 header. The gateway reaches it through the
// seam of the sync layer, below which it cannot name this class.
class LbkEntities : public QObject, public Synchronizer::ISimulatedRegistry
{
    Q_OBJECT
public:
    using Providers = QVector<QSharedPointer<ProviderShell>>;
    using Headers = QMap<Rozodu::BusBinder, QSharedPointer<JointDali2Header>>;

    // Builds the classes the factory was given; the program's simulated factory by default.
    LbkEntities(Synchronizer::INavoManager* manager, int projectId);
    LbkEntities(Synchronizer::INavoManager* manager, int projectId, const EntityFactory& factory);
    ~LbkEntities() override;

    // The build, in this order: providers, managers, servers, engineries, the two passes,
    // subgineries; one id list for all of it, which the device append fills with the ids of
    // devices that have no twin and must not become subsystem members.
    void append(const Zir::Provider* record, QVector<int>& ids) override;
    void append(const Zir::Manager* record, QVector<int>& ids) override;
    void append(const Zir::Server* record, QVector<int>& ids) override;
    void append(const Zir::Enginery* record, QVector<int>& ids) override;
    void processLightingAreaLinks() override;
    void processVentilationUnitLinks() override;
    void append(const Zir::Duvovodaz* record, QVector<int>& ids) override;
    void fillProviders(const Zir::Enginery* record, Providers& providers);

    // What the gateway collects after each handshake, tier by tier in registry order.
    QObject* object() override { return this; }
    QVector<Synchronizer::Variable> initialVariables(Tier tier) override;
    QVector<Rozodu::SynItem*> initialRozodu(Tier tier) override;
    void startAutofilling() override;

    // The header of the DALI-2 devices at binder on a manager, made on first use; valid while
    // the registry lives. Null when no header class was added.
    JointDali2Header* updateBindingMap(Rozodu::BusBinder binder, int managerId);

    QSharedPointer<ServerCouple> getServer(int id) const;
    QSharedPointer<ManagerCouple> getManager(int id) const;
    QSharedPointer<ProviderCouple> getProvider(int id) const;
    QSharedPointer<EngineryCouple> getEnginery(int id) const;
    QSharedPointer<DuvovodazCouple> getDuvovodaz(int id) const;
    QVector<QSharedPointer<DuvovodazCouple>> getGroups(int locationId) const;

    const std::vector<QSharedPointer<ServerCouple>>& servers() const { return m_servers.list(); }
    const std::vector<QSharedPointer<ManagerCouple>>& managers() const { return m_managers.list(); }
    const std::vector<QSharedPointer<ProviderCouple>>& providers() const { return m_providers.list(); }
    const std::vector<QSharedPointer<EngineryCouple>>& engineries() const { return m_engineries.list(); }
    const std::vector<QSharedPointer<DuvovodazCouple>>& subgineries() const { return m_subgineries.list(); }
    const QMap<int, Headers>& bindingMap() const { return m_bindingMap; }
    const QMap<int, QSet<int>>& providerUsage() const { return m_providerUsage; }
    // Null when its class was not added.
    const QSharedPointer<IEntity>& history() const { return m_history; }
    Synchronizer::INavoManager* navoManager() const { return m_manager; }

public Q_SLOTS:
    // A DALI-2 couple leaves its header before its binding changes and joins the header of
    // its new binding after; the couple then holds the header of its new binder, which is
    // null (nothing attached) when no header class was added.
    void bindingChanged(bool bound);

private:
    const EntityFactory& m_factory;
    Synchronizer::INavoManager* m_manager;
    QMap<int, QSet<int>> m_providerUsage;
    QVector<const Zir::Enginery*> m_lightingAreas;
    QVector<const Zir::Enginery*> m_ventilationUnits;
    QMap<int, Headers> m_bindingMap;
    bool m_headerMissingLogged = false;
    QSharedPointer<IEntity> m_history;
    EntityTierList<ServerCouple> m_servers;
    EntityTierList<ManagerCouple> m_managers;
    EntityTierList<ProviderCouple> m_providers;
    EntityTierList<EngineryCouple> m_engineries;
    EntityTierList<DuvovodazCouple> m_subgineries;
};

} // namespace Vesk::Orvel::Logic::Entities
