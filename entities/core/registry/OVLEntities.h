#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QVector>

#include <vector>

#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/registry/EntityTierList.h"

namespace Vesk::Orvel::Zir {
class Duvovodaz;
class Enginery;
class Linker;
class Manager;
class Provider;
class Root;
class Server;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Rozodu {
class Scan;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic {
class IAlertController;
} // namespace Vesk::Orvel::Logic

namespace Vesk::Orvel::Logic::Entities {

class AlarmsMapObject;
class DaliMediator;
class EntityFactory;
class IEntity;
class ManagerObject;
class ProviderObject;
class ProviderShell;
class ServerObject;
class SopraMediator;

// The live entities of one loaded project, built tier by tier on a loader thread and then
// moved to the GUI thread in one piece: the registry is the QObject parent of every entity.
class OVLEntities : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::EngineryObject*> engineryObjects READ engineryObjects CONSTANT FINAL)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::DuvovodazObject*> duvovodazObjects READ duvovodazObjects CONSTANT FINAL)
    Q_PROPERTY(bool hasDali READ hasDali CONSTANT FINAL)
    Q_PROPERTY(bool hasMercury READ hasMercury CONSTANT FINAL)

public:
    using Providers = QVector<QSharedPointer<ProviderShell>>;

    // Builds the classes the factory was given; the program's live factory by default.
    OVLEntities(Synchronizer::INavoManager* manager, IAlertController* eventsController,
                IAlertController* alarmsController, int projectId);
    OVLEntities(Synchronizer::INavoManager* manager, IAlertController* eventsController,
                IAlertController* alarmsController, int projectId, const EntityFactory& factory);
    ~OVLEntities() override;

    // The build, in this order: providers, managers, servers, engineries, the three passes,
    // subgineries; one id list for all of it.
    void append(const Zir::Provider* record, QVector<int>& ids);
    void append(const Zir::Manager* record, QVector<int>& ids);
    void append(const Zir::Server* record, QVector<int>& ids);
    // root and linker serve the alarms map of indicator devices only.
    void append(const Zir::Enginery* record, QVector<int>& ids, const QSharedDataPointer<Zir::Root>& root,
                const QSharedPointer<Zir::Linker>& linker);
    void processCameraLinks();
    void processLightingAreaLinks();
    void processVentilationUnitLinks();
    void append(const Zir::Duvovodaz* record, QVector<int>& ids);
    // That whole build over every record of a project, each kind in project order.
    void appendProject(const QSharedDataPointer<Zir::Root>& root, const QSharedPointer<Zir::Linker>& linker);
    // The providers of a device's recipe, in recipe order; each found one notes the device as
    // its user.
    void fillProviders(const Zir::Enginery* record, Providers& providers);

    // After the move to the GUI thread.
    void fillSopraMediators(bool requestNow);
    void fillDaliMediators(bool requestNow, Rozodu::Scan* scan);
    void ewsStartFilling();
    void ewsStopFilling();

    QSharedPointer<ServerObject> getServer(int id) const;
    QSharedPointer<ManagerObject> getManager(int id) const;
    QSharedPointer<ProviderObject> getProvider(int id) const;
    QSharedPointer<EngineryObject> getEnginery(int id) const;
    QSharedPointer<DuvovodazObject> getDuvovodaz(int id) const;
    QVector<QSharedPointer<DuvovodazObject>> getGroups(int locationId) const;

    std::vector<EngineryObject*> engineryObjects() const;
    std::vector<DuvovodazObject*> duvovodazObjects() const;
    bool hasDali() const { return m_hasDali; }
    bool hasMercury() const { return m_hasMercury; }

    const std::vector<QSharedPointer<ServerObject>>& servers() const { return m_servers.list(); }
    const std::vector<QSharedPointer<ManagerObject>>& managers() const { return m_managers.list(); }
    const std::vector<QSharedPointer<ProviderObject>>& providers() const { return m_providers.list(); }
    const std::vector<QSharedPointer<EngineryObject>>& engineries() const { return m_engineries.list(); }
    const std::vector<QSharedPointer<DuvovodazObject>>& subgineries() const { return m_subgineries.list(); }
    const QVector<QSharedPointer<SopraMediator>>& sopraMediators() const { return m_sopraMediators; }
    const QVector<QSharedPointer<DaliMediator>>& daliMediators() const { return m_daliMediators; }
    const QMap<int, QSet<int>>& providerUsage() const { return m_providerUsage; }
    // The history journal entity and the alarms map; null when their classes were not added.
    const QSharedPointer<IEntity>& history() const { return m_history; }
    const QSharedPointer<AlarmsMapObject>& alarmsMap() const { return m_alarmsMap; }
    Synchronizer::INavoManager* navoManager() const { return m_manager; }

    // The QML type and the two list types, which QML iterates.
    static void registerTypes();

private:
    void alertHook(QObject* object) const;

    const EntityFactory& m_factory;
    Synchronizer::INavoManager* m_manager;
    IAlertController* m_eventsController;
    IAlertController* m_alarmsController;
    QMap<int, QSet<int>> m_providerUsage;
    QVector<const Zir::Enginery*> m_doorPhones;
    QVector<const Zir::Enginery*> m_lightingAreas;
    QVector<const Zir::Enginery*> m_ventilationUnits;
    bool m_hasDali = false;
    bool m_hasMercury = false;
    QSharedPointer<IEntity> m_history;
    EntityTierList<ServerObject> m_servers;
    EntityTierList<ManagerObject> m_managers;
    EntityTierList<ProviderObject> m_providers;
    EntityTierList<EngineryObject> m_engineries;
    EntityTierList<DuvovodazObject> m_subgineries;
    QSharedPointer<AlarmsMapObject> m_alarmsMap;
    QVector<QSharedPointer<SopraMediator>> m_sopraMediators;
    QVector<QSharedPointer<DaliMediator>> m_daliMediators;
};

} // namespace Vesk::Orvel::Logic::Entities
