/*
 * Keeps the entity objects of one project, built through a factory that defaults to the simulated
 * side, and ties them into a tree from servers down to subsystems. Building runs bottom up: a
 * manager collects its providers from those already enrolled, a server its managers, a device its
 * providers and a subsystem its devices, so a record appended too early misses its relatives.
 * Lighting areas and ventilation units are only noted during the append and built in two later
 * passes. Providers of some DALI types share header objects, held in a map by manager id and
 * binder. Once built, the tables answer lookups by id and supply the start values.
 */
#include "entities/core/registry/LbkEntities.h"

#include <QString>

#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/dali/Dali2PvdCouple.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/RegistryParts.h"
#include "entities/core/dali/JointDali2Header.h"
#include "entities/core/tiers/ManagerCouple.h"
#include "entities/core/tiers/ProviderCouple.h"
#include "entities/core/tiers/ServerCouple.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Server.h"
#include "model/attributes/VentilationUnitAttributes.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Only these five provider types are given a shared header; a provider of another type is enrolled
// without a look at its binder.
bool sharesDali2Header(Zir::ProviderType::Enum type)
{
    using P = Zir::ProviderType;
    return type == P::DaliLightSensor || type == P::KestraDaliLightSensor || type == P::DaliPresenceSensor
        || type == P::KestraDaliPresenceSensor || type == P::DaliPushButton;
}

} // namespace

LbkEntities::LbkEntities(Synchronizer::INavoManager* manager, int projectId)
    : LbkEntities(manager, projectId, EntityFactory::simulated())
{
}

LbkEntities::LbkEntities(Synchronizer::INavoManager* manager, int projectId, const EntityFactory& factory)
    : m_factory(factory), m_manager(manager)
{
    // The history is made by class name, as it stands for no record. The factory may return null,
    // hence the check before it is parented.
    m_history = qSharedPointerCast<IEntity>(
        m_factory.make("HistoryCouple", EntityArgs{projectId, QStringLiteral("History"), manager}));
    if (m_history)
        m_history->setParent(this);
}

LbkEntities::~LbkEntities()
{
    // The headers have the registry as QObject parent and are also held by shared pointers. They
    // are listed for the release along with the tables, since a child left parented would be
    // deleted by QObject as well as by its shared pointer.
    QVector<QObject*> alsoParented;
    for (const Headers& headers : qAsConst(m_bindingMap)) {
        for (const QSharedPointer<JointDali2Header>& header : headers)
            alsoParented.append(header.data());
    }
    RegistryParts::release(m_history, alsoParented, m_servers, m_managers, m_providers, m_engineries, m_subgineries,
                           [] {});
    // The map is cleared only after the release, because the list above holds raw pointers to
    // headers that the map keeps alive.
    m_bindingMap.clear();
    m_lightingAreas.clear();
    m_ventilationUnits.clear();
    m_providerUsage.clear();
}

void LbkEntities::append(const Zir::Provider* record, QVector<int>&)
{
    // qSharedPointerCast is a static cast without a run-time check, so the class the factory picks
    // for a provider type must derive from ProviderCouple. The same holds for the other tiers.
    const QSharedPointer<ProviderCouple> provider =
        qSharedPointerCast<ProviderCouple>(m_factory.build(record->get_type(), record->get_id(), ProviderArgs{record, m_manager}));
    if (!provider)
        return;
    if (sharesDali2Header(record->get_type())) {
        // The type alone does not prove the class: the qobject_cast skips a provider that is no
        // Dali2PvdCouple.
        if (auto* couple = qobject_cast<Dali2PvdCouple*>(provider.data())) {
            couple->setHeader(updateBindingMap(couple->binder(), record->get_managerID()));
            // Connected after the first header is set, so the slot handles only later changes of
            // the binding.
            connect(couple, &Dali2PvdCouple::bindingChanged, this, &LbkEntities::bindingChanged);
        }
    }
    RegistryParts::enroll(this, m_providers, provider);
}

void LbkEntities::append(const Zir::Manager* record, QVector<int>&)
{
    Providers providers;
    // Matching is by id: a manager with id 3 takes the enrolled providers whose managerId() is 3.
    // The list is fixed here, so a provider enrolled later is not in it.
    for (const QSharedPointer<ProviderCouple>& provider : m_providers.list()) {
        if (provider->managerId() == record->get_id())
            providers.append(provider);
    }
    const QSharedPointer<ManagerCouple> manager = qSharedPointerCast<ManagerCouple>(
        m_factory.build(record->get_type(), record->get_id(), ManagerArgs{record, providers, m_manager}));
    if (!manager)
        return;
    // The parent link can be set only now, as the manager needs its providers to be built and
    // exists only afterwards. If no manager was built, the early return leaves the providers'
    // parent untouched.
    for (const QSharedPointer<ProviderShell>& provider : providers)
        provider->setZirParent(manager);
    RegistryParts::enroll(this, m_managers, manager);
}

void LbkEntities::append(const Zir::Server* record, QVector<int>&)
{
    QVector<QSharedPointer<ManagerShell>> managers;
    for (const QSharedPointer<ManagerCouple>& manager : m_managers.list()) {
        if (manager->serverId() == record->get_id())
            managers.append(manager);
    }
    const QSharedPointer<ServerCouple> server = qSharedPointerCast<ServerCouple>(
        m_factory.build(record->get_type(), record->get_id(), ServerArgs{record, managers, m_manager}));
    if (!server)
        return;
    for (const QSharedPointer<ManagerShell>& manager : managers)
        manager->setZirParent(server);
    RegistryParts::enroll(this, m_servers, server);
}

void LbkEntities::fillProviders(const Zir::Enginery* record, Providers& providers)
{
    RegistryParts::fillProviders(record, m_providers, m_providerUsage, providers);
}

void LbkEntities::append(const Zir::Enginery* record, QVector<int>& ids)
{
    using E = Zir::EngineryType;
    const E::Enum type = record->get_type();
    Providers providers;
    // The types listed here go without a provider list. MeetingRoom and Workplace still reach the
    // factory below, with an empty one.
    switch (type) {
    case E::LightingArea: case E::Panel: case E::Camera: case E::DoorPhone: case E::MeetingRoom:
    case E::Workplace: case E::InflowAirPipe: case E::OutflowAirPipe:
        break;
    default:
        fillProviders(record, providers);
        break;
    }

    switch (type) {
    case E::LightingArea:
        // The record pointer itself is stored, so the record must stay alive until
        // processLightingAreaLinks() has run. The same goes for the ventilation units and their
        // pass.
        m_lightingAreas.append(record);
        return;
    case E::VentilationUnit:
        m_ventilationUnits.append(record);
        return;
    case E::Panel: case E::Camera: case E::DoorPhone: case E::InflowAirPipe: case E::OutflowAirPipe:
        // No entity is built for these types; the id is handed back to the caller, and the
        // subsystem append receives such a list too.
        ids.append(record->get_id());
        return;
    default:
        break;
    }

    DeviceArgs args{record, providers, m_manager};
    // Devices get the address of the member, not a copy of the pointer, so the argument is valid
    // even when no history was made.
    args.history = &m_history;
    const QSharedPointer<EngineryCouple> device =
        qSharedPointerCast<EngineryCouple>(m_factory.build(type, record->get_id(), args));
    if (device)
        RegistryParts::enroll(this, m_engineries, device);
}

void LbkEntities::processLightingAreaLinks()
{
    RegistryParts::linkLightingAreas(
        RegistryParts::DeviceBuild(m_factory, m_manager, this, m_providers, m_engineries, m_providerUsage),
        m_lightingAreas);
}

// Like the lighting pass, this works on the registry's own device table, so it belongs after the
// device appends and before the subsystems that look up their members there.
void LbkEntities::processVentilationUnitLinks()
{
    RegistryParts::linkVentilationUnits(
        RegistryParts::DeviceBuild(m_factory, m_manager, this, m_providers, m_engineries, m_providerUsage),
        m_ventilationUnits, RegistryParts::noAlerts);
}

void LbkEntities::append(const Zir::Duvovodaz* record, QVector<int>& ids)
{
    const QVector<QSharedPointer<EngineryCouple>> devices = RegistryParts::subsystemMembers(record, ids, m_engineries);
    MemberList members(devices.cbegin(), devices.cend());
    const QSharedPointer<DuvovodazCouple> subsystem = qSharedPointerCast<DuvovodazCouple>(
        m_factory.build(record->get_type(), record->get_id(), SubsystemArgs{record, members, m_manager}));
    if (subsystem)
        RegistryParts::enroll(this, m_subgineries, subsystem);
}

// Returns the header for a manager and binder, making it on first use. Two providers of manager 7
// with equal binders get the same object; an equal binder under manager 8 gets another. The map
// owns the header and callers receive a plain pointer, which may be null.
JointDali2Header* LbkEntities::updateBindingMap(Rozodu::BusBinder binder, int managerId)
{
    Headers& headers = m_bindingMap[managerId];
    const auto it = headers.constFind(binder);
    if (it != headers.constEnd())
        return it.value().data();
    const QSharedPointer<JointDali2Header> header = qSharedPointerCast<JointDali2Header>(
        m_factory.make("JointDali2Header", Dali2HeaderArgs{m_manager, headers}));
    if (!header) {
        // Every DALI-2 twin would say the same: once is enough.
        if (!m_headerMissingLogged)
            qCWarning(lcEntitiesCore, "no JointDali2Header class: the DALI-2 twins share no device header");
        // Nothing is inserted on failure, so the next call tries the factory again, but without a
        // second warning.
        m_headerMissingLogged = true;
        return nullptr;
    }
    // Parented, so that it moves with the registry and its queued work runs on the registry's
    // thread; detached again in the destructor.
    header->setParent(this);
    headers.insert(binder, header);
    return header.data();
}

void LbkEntities::bindingChanged(bool bound)
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot ends
    // at the null check.
    auto* couple = qobject_cast<Dali2PvdCouple*>(sender());
    if (!couple)
        return;
    // Unbinding leaves the header in the map, and a provider bound again to the same binder finds
    // it there. The binder is read anew, so a changed one leads to a different header.
    if (!bound)
        couple->unsetHeader();
    else
        couple->setHeader(updateBindingMap(couple->binder(), couple->managerId()));
}

// Only devices and subsystems supply variables; for the provider tier the result is empty, unlike
// in initialRozodu().
QVector<Synchronizer::Variable> LbkEntities::initialVariables(Tier tier)
{
    QVector<Synchronizer::Variable> values;
    if (tier == Tier::Engineries) {
        for (const QSharedPointer<EngineryCouple>& device : m_engineries.list())
            values += device->initialVariables();
    } else if (tier == Tier::Subgineries) {
        for (const QSharedPointer<DuvovodazCouple>& subsystem : m_subgineries.list())
            values += subsystem->initialVariables();
    }
    return values;
}

QVector<Rozodu::SynItem*> LbkEntities::initialRozodu(Tier tier)
{
    QVector<Rozodu::SynItem*> items;
    switch (tier) {
    case Tier::Providers:
        for (const QSharedPointer<ProviderCouple>& provider : m_providers.list())
            items += provider->initialRozodu();
        break;
    case Tier::Engineries:
        for (const QSharedPointer<EngineryCouple>& device : m_engineries.list())
            items += device->initialRozodu();
        break;
    case Tier::Subgineries:
        for (const QSharedPointer<DuvovodazCouple>& subsystem : m_subgineries.list())
            items += subsystem->initialRozodu();
        break;
    }
    return items;
}

void LbkEntities::startAutofilling()
{
    for (const QSharedPointer<EngineryCouple>& device : m_engineries.list())
        device->startAutofilling();
    // Subsystems after their members: a lighting subsystem reports the power of its stock series.
    for (const QSharedPointer<DuvovodazCouple>& subsystem : m_subgineries.list())
        subsystem->startAutofilling();
}

QSharedPointer<ServerCouple> LbkEntities::getServer(int id) const
{
    return m_servers.get(id, "Server not found:");
}

QSharedPointer<ManagerCouple> LbkEntities::getManager(int id) const
{
    return m_managers.get(id, "Manager not found:");
}

QSharedPointer<ProviderCouple> LbkEntities::getProvider(int id) const
{
    return m_providers.get(id, "Provider not found:");
}

QSharedPointer<EngineryCouple> LbkEntities::getEnginery(int id) const
{
    return m_engineries.get(id, "Enginery not found:");
}

QSharedPointer<DuvovodazCouple> LbkEntities::getDuvovodaz(int id) const
{
    return m_subgineries.get(id, "Duvovodaz not found:");
}

QVector<QSharedPointer<DuvovodazCouple>> LbkEntities::getGroups(int locationId) const
{
    return RegistryParts::groupsAt(m_subgineries, locationId);
}

} // namespace Vesk::Orvel::Logic::Entities
