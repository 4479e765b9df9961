/*
 * Turns the records of one project into live entities and keeps them in five tiers, each entity
 * built by the factory and then listed under the registry. The hardware tiers go from the bottom
 * up, because a manager picks its providers, and a server its managers, out of what is already
 * listed. Devices whose construction depends on other devices are set aside by the device append
 * and built by the link passes, and subsystems come last since they gather finished devices and
 * their owners. Shared along the way are the provider usage map, the two project flags and the
 * lists of postponed records. Mediators and event filling work on the finished tiers afterwards.
 */
#include "entities/core/registry/OVLEntities.h"

#include <QString>
#include <QUuid>

#include "app/QmlTypes.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/RegistryParts.h"
#include "entities/core/alerts/IAlertObject.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/core/tiers/ServerObject.h"
#include "entities/core/tiers/SopraMediator.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Root.h"
#include "model/Server.h"
#include "model/attributes/DoorPhoneAttributes.h"
#include "model/attributes/VentilationUnitAttributes.h"
#include "model/attributes/Video.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Compared by QObject::inherits() with class names from the meta-object, so it has to be the fully
// qualified name. A mismatch still compiles and merely leaves door phones without their camera.
const char* const cameraClass = "Vesk::Orvel::Logic::Entities::CameraObject";

// Decides both whether a built manager sets the DALI flag and whether it gets a mediator, so a
// type added here gains both.
bool isDaliManager(Zir::ManagerType::Enum type)
{
    return type == Zir::ManagerType::Dali || type == Zir::ManagerType::Vintra || type == Zir::ManagerType::KestraDali;
}

// The DALI and DALI gateway provider types.
bool isDaliProvider(Zir::ProviderType::Enum type)
{
    using P = Zir::ProviderType;
    // Only the DALI flag depends on this list. A type left out falls to the default and is still
    // built and listed like any other provider.
    switch (type) {
    case P::DaliDimmer: case P::DaliRelay: case P::DaliTunableWhite: case P::DaliRgbwaf: case P::DaliEmergency:
    case P::KestraDaliDimmer: case P::KestraDaliRelay: case P::KestraDaliTunableWhite:
    case P::DaliLightSensor: case P::KestraDaliLightSensor:
    case P::DaliPresenceSensor: case P::KestraDaliPresenceSensor:
    case P::DaliPushButton:
    case P::VintraDimmer: case P::VintraRelay: case P::VintraCombiLight: case P::VintraCombiPresence:
    case P::KestraDaliCombiLight: case P::KestraDaliCombiPresence:
        return true;
    default:
        return false;
    }
}

} // namespace

// Delegates with the live factory. The registry keeps a reference to the factory, not a copy, so a
// factory passed to the other constructor must outlive the registry.
OVLEntities::OVLEntities(Synchronizer::INavoManager* manager, IAlertController* eventsController,
                         IAlertController* alarmsController, int projectId)
    : OVLEntities(manager, eventsController, alarmsController, projectId, EntityFactory::live())
{
}

OVLEntities::OVLEntities(Synchronizer::INavoManager* manager, IAlertController* eventsController,
                         IAlertController* alarmsController, int projectId, const EntityFactory& factory)
    : m_factory(factory)
    , m_manager(manager)
    , m_eventsController(eventsController)
    , m_alarmsController(alarmsController)
{
    // The history and the alarms map are made before any record is appended, as an indicator
    // device hands itself to the alarms map while it is being appended. Either may be null, hence
    // the checks before parenting.
    m_history = qSharedPointerCast<IEntity>(
        m_factory.make("HistoryObject", EntityArgs{projectId, QStringLiteral("History"), manager}));
    if (m_history)
        m_history->setParent(this);
    m_alarmsMap = qSharedPointerCast<AlarmsMapObject>(
        m_factory.make("AlarmsMapObject", EntityArgs{projectId, QStringLiteral("AlarmsMap"), manager}));
    if (m_alarmsMap)
        m_alarmsMap->setParent(this);
}

OVLEntities::~OVLEntities()
{
    // The raw pointer stays usable although the callback below resets m_alarmsMap, because
    // release() detaches these objects before it runs the callback. The mediators are not listed
    // here, as this registry never parents them; they only have to be dropped.
    QVector<QObject*> alsoParented;
    if (m_alarmsMap)
        alsoParented.append(m_alarmsMap.data());
    RegistryParts::release(m_history, alsoParented, m_servers, m_managers, m_providers, m_engineries, m_subgineries,
                           [this] {
                               m_daliMediators.clear();
                               m_sopraMediators.clear();
                               m_alarmsMap.reset();
                           });
    // These lists hold bare pointers to project records, so clearing them neither touches nor
    // deletes a record.
    m_doorPhones.clear();
    m_lightingAreas.clear();
    m_ventilationUnits.clear();
    m_providerUsage.clear();
}

// Gives the events controller to objects that implement IAlertObject and passes over the rest. The
// alarms controller takes another way, through the alarms map of an indicator.
void OVLEntities::alertHook(QObject* object) const
{
    if (auto* alerting = dynamic_cast<IAlertObject*>(object))
        alerting->setController(m_eventsController);
}

void OVLEntities::append(const Zir::Provider* record, QVector<int>&)
{
    // qSharedPointerCast is a static cast with no check at run time, so the class the factory
    // makes for a provider type must really derive from ProviderObject. The same holds for the
    // casts in the other tiers.
    const QSharedPointer<ProviderObject> provider =
        qSharedPointerCast<ProviderObject>(m_factory.build(record->get_type(), record->get_id(), ProviderArgs{record, m_manager}));
    // Set before the null check, so a meter of this type marks the project even when no entity was
    // built for it. The DALI flag below needs a built provider.
    if (record->get_type() == Zir::ProviderType::MercuryElectricMeter)
        m_hasMercury = true;
    if (!provider)
        return;
    if (isDaliProvider(record->get_type()))
        m_hasDali = true;
    alertHook(provider.data());
    RegistryParts::enroll(this, m_providers, provider);
}

void OVLEntities::append(const Zir::Manager* record, QVector<int>&)
{
    // Collects the providers that name this manager's id. A provider appended after its manager
    // would be missing from this list and would get no parent.
    Providers providers;
    for (const QSharedPointer<ProviderObject>& provider : m_providers.list()) {
        if (provider->managerId() == record->get_id())
            providers.append(provider);
    }
    if (record->get_type() == Zir::ManagerType::Mercury)
        m_hasMercury = true;
    const QSharedPointer<ManagerObject> manager = qSharedPointerCast<ManagerObject>(
        m_factory.build(record->get_type(), record->get_id(), ManagerArgs{record, providers, m_manager, GetCoreOptions()}));
    if (!manager)
        return;
    if (isDaliManager(record->get_type()))
        m_hasDali = true;
    alertHook(manager.data());
    // Closes the link in the other direction: the manager received its providers as arguments, and
    // each provider now points back to it. The resulting ring is what release() has to break.
    for (const QSharedPointer<ProviderShell>& provider : providers)
        provider->setZirParent(manager);
    RegistryParts::enroll(this, m_managers, manager);
}

void OVLEntities::append(const Zir::Server* record, QVector<int>&)
{
    // Works as in the manager append, one tier higher: the managers must already be listed to be
    // found by server id.
    QVector<QSharedPointer<ManagerShell>> managers;
    for (const QSharedPointer<ManagerObject>& manager : m_managers.list()) {
        if (manager->serverId() == record->get_id())
            managers.append(manager);
    }
    const QSharedPointer<ServerObject> server = qSharedPointerCast<ServerObject>(
        m_factory.build(record->get_type(), record->get_id(), ServerArgs{record, managers, m_manager}));
    if (!server)
        return;
    alertHook(server.data());
    for (const QSharedPointer<ManagerShell>& manager : managers)
        manager->setZirParent(server);
    RegistryParts::enroll(this, m_servers, server);
}

void OVLEntities::fillProviders(const Zir::Enginery* record, Providers& providers)
{
    // Adds to the given list and records usage by provider id. If devices 10 and 11 both have
    // provider 4 in their recipes, m_providerUsage[4] ends up as {10, 11}.
    RegistryParts::fillProviders(record, m_providers, m_providerUsage, providers);
}

void OVLEntities::append(const Zir::Enginery* record, QVector<int>&, const QSharedDataPointer<Zir::Root>& root,
                         const QSharedPointer<Zir::Linker>& linker)
{
    using E = Zir::EngineryType;
    const E::Enum type = record->get_type();
    Providers providers;
    // A lighting area reads its recipe in its own pass, so that usage then already covers the
    // ordinary devices. A ventilation unit does pass through here: its list is discarded at the
    // return below and its pass builds it with none, but the usage entries stay and are visible to
    // the lighting areas.
    if (type != E::LightingArea && type != E::Panel && type != E::Camera && type != E::DoorPhone)
        fillProviders(record, providers);

    // Only the record pointer is kept for these three types, so the project root must stay alive
    // until the passes have run.
    switch (type) {
    case E::LightingArea:
        m_lightingAreas.append(record);
        return;
    case E::DoorPhone:
        m_doorPhones.append(record);
        return;
    case E::VentilationUnit:
        m_ventilationUnits.append(record);
        return;
    default:
        break;
    }

    const QSharedPointer<EngineryObject> device = qSharedPointerCast<EngineryObject>(
        m_factory.build(type, record->get_id(), DeviceArgs{record, providers, m_manager}));
    if (!device)
        return;
    // The root and the linker are used nowhere else in this method. The map gets the device before
    // it is listed in the tier.
    if (type == E::Indicator && m_alarmsMap)
        m_alarmsMap->initHandling(device, root, linker, m_alarmsController);
    alertHook(device.data());
    RegistryParts::enroll(this, m_engineries, device);
}

void OVLEntities::processCameraLinks()
{
    // Runs after all ordinary devices are appended, since a camera may follow its door phone in
    // the project. The list is not emptied afterwards, so a second run would build the phones
    // again.
    for (const Zir::Enginery* record : qAsConst(m_doorPhones)) {
        QSharedPointer<EngineryObject> camera;
        const auto* attributes = record->attributesAs<Zir::DoorPhoneAttributes>();
        // Without attributes or without a video the phone is still built, with a null camera.
        const Zir::Video* video = attributes ? attributes->get_video().constData() : nullptr;
        if (video) {
            // A video without a camera id leaves the door phone out altogether.
            if (!video->has_id())
                continue;
            const QSharedPointer<EngineryObject> found = getEnginery(video->get_id()->value());
            // An id that leads to a device of another class counts as no camera; the phone is
            // built all the same.
            if (found && found->inherits(cameraClass))
                camera = found;
        }
        // The phone gets an empty provider list, so its recipe is not read and it adds nothing to
        // the provider usage.
        Providers none;
        DeviceArgs args{record, none, m_manager};
        args.camera = camera;
        const QSharedPointer<EngineryObject> phone =
            qSharedPointerCast<EngineryObject>(m_factory.build(record->get_type(), record->get_id(), args));
        if (phone)
            RegistryParts::enroll(this, m_engineries, phone);
    }
}

void OVLEntities::processLightingAreaLinks()
{
    // The bundle holds references to the tiers and the usage map, so each area built is listed and
    // noted at once, and the next area sees it.
    RegistryParts::linkLightingAreas(
        RegistryParts::DeviceBuild(m_factory, m_manager, this, m_providers, m_engineries, m_providerUsage),
        m_lightingAreas);
}

void OVLEntities::processVentilationUnitLinks()
{
    // Members are looked up among the listed devices, so door phones and lighting areas must be
    // built by now. Each built unit is set as the owner of its members, which the subsystem append
    // relies on.
    RegistryParts::linkVentilationUnits(
        RegistryParts::DeviceBuild(m_factory, m_manager, this, m_providers, m_engineries, m_providerUsage),
        m_ventilationUnits, [this](QObject* unit) { alertHook(unit); });
}

void OVLEntities::appendProject(const QSharedDataPointer<Zir::Root>& root, const QSharedPointer<Zir::Linker>& linker)
{
    // None of the appends called here writes to this list, so it stays empty and subsystems skip
    // no member on its account.
    QVector<int> ids;
    for (const auto& record : root->providers())
        append(record.constData(), ids);
    for (const auto& record : root->managers())
        append(record.constData(), ids);
    for (const auto& record : root->servers())
        append(record.constData(), ids);
    for (const auto& record : root->engineries())
        append(record.constData(), ids, root, linker);
    processCameraLinks();
    processLightingAreaLinks();
    processVentilationUnitLinks();
    for (const auto& record : root->subgineries())
        append(record.constData(), ids);
}

void OVLEntities::append(const Zir::Duvovodaz* record, QVector<int>& ids)
{
    const QVector<QSharedPointer<EngineryObject>> devices = RegistryParts::subsystemMembers(record, ids, m_engineries);
    MemberList members(devices.cbegin(), devices.cend());

    SubsystemArgs args{record, members, m_manager};
    // Declared outside the branch because the arguments keep only a pointer to it, which must stay
    // valid until the factory call below has returned.
    VentilationUnitSet units;
    if (record->get_type() == Zir::DuvovodazType::Air) {
        // Gathers the units an air subsystem touches, directly or through a member's owner. With
        // members 7, itself a unit, and 8, owned by unit 9, the set receives 7 and 9. A member
        // whose owner is missing or not a unit adds nothing.
        for (const QSharedPointer<EngineryObject>& device : qAsConst(devices)) {
            if (device->type() == Zir::EngineryType::VentilationUnit) {
                units.insert(device);
                continue;
            }
            const QSharedPointer<EngineryObject> owner = getEnginery(device->devOwnerId());
            if (owner && owner->type() == Zir::EngineryType::VentilationUnit)
                units.insert(owner);
        }
        args.units = &units;
    }
    const QSharedPointer<DuvovodazObject> subsystem =
        qSharedPointerCast<DuvovodazObject>(m_factory.build(record->get_type(), record->get_id(), args));
    if (!subsystem)
        return;
    alertHook(subsystem.data());
    RegistryParts::enroll(this, m_subgineries, subsystem);
}

void OVLEntities::fillSopraMediators(bool requestNow)
{
    // Makes one mediator for each server of this type that the factory can serve. Results are
    // appended without clearing, so another call would add a second set.
    for (const QSharedPointer<ServerObject>& server : m_servers.list()) {
        if (server->record()->get_type() != Zir::ServerType::Sopra)
            continue;
        const auto mediator = qSharedPointerCast<SopraMediator>(m_factory.make("SopraMediator", SopraMediatorArgs{server, requestNow}));
        if (mediator)
            m_sopraMediators.append(mediator);
    }
}

void OVLEntities::fillDaliMediators(bool requestNow, Rozodu::Scan* scan)
{
    // Picks managers by the test that also sets the DALI flag, and like the Sopra variant appends
    // to what is already there. The scan pointer is passed on to each mediator unchanged.
    for (const QSharedPointer<ManagerObject>& manager : m_managers.list()) {
        if (!isDaliManager(manager->record()->get_type()))
            continue;
        const auto mediator =
            qSharedPointerCast<DaliMediator>(m_factory.make("DaliMediator", DaliMediatorArgs{manager, requestNow, scan}));
        if (mediator)
            m_daliMediators.append(mediator);
    }
}

void OVLEntities::ewsStartFilling()
{
    for (const QSharedPointer<ManagerObject>& manager : m_managers.list()) {
        if (manager->record()->get_type() != Zir::ManagerType::Ews)
            continue;
        // The type alone does not promise the interface; a manager built from a class without it
        // is passed over.
        if (auto* scheduler = dynamic_cast<IEventsScheduler*>(manager.data()))
            scheduler->startFilling();
    }
}

void OVLEntities::ewsStopFilling()
{
    for (const QSharedPointer<ManagerObject>& manager : m_managers.list()) {
        if (manager->record()->get_type() != Zir::ManagerType::Ews)
            continue;
        if (auto* scheduler = dynamic_cast<IEventsScheduler*>(manager.data()))
            scheduler->stopFilling();
    }
}

QSharedPointer<ServerObject> OVLEntities::getServer(int id) const
{
    // A missing id is logged with this text and yields null, as in the four getters below, so
    // callers have to check the result.
    return m_servers.get(id, "Server not found:");
}

QSharedPointer<ManagerObject> OVLEntities::getManager(int id) const
{
    return m_managers.get(id, "Manager not found:");
}

QSharedPointer<ProviderObject> OVLEntities::getProvider(int id) const
{
    return m_providers.get(id, "Provider not found:");
}

QSharedPointer<EngineryObject> OVLEntities::getEnginery(int id) const
{
    return m_engineries.get(id, "Enginery not found:");
}

QSharedPointer<DuvovodazObject> OVLEntities::getDuvovodaz(int id) const
{
    return m_subgineries.get(id, "Duvovodaz not found:");
}

QVector<QSharedPointer<DuvovodazObject>> OVLEntities::getGroups(int locationId) const
{
    return RegistryParts::groupsAt(m_subgineries, locationId);
}

// The raw pointers keep nothing alive and are valid only while someone shares the entities. The
// property is declared CONSTANT and has no change signal, so it should be read once the build is
// complete.
std::vector<EngineryObject*> OVLEntities::engineryObjects() const
{
    std::vector<EngineryObject*> objects;
    objects.reserve(m_engineries.list().size());
    for (const QSharedPointer<EngineryObject>& device : m_engineries.list())
        objects.push_back(device.data());
    return objects;
}

std::vector<DuvovodazObject*> OVLEntities::duvovodazObjects() const
{
    std::vector<DuvovodazObject*> objects;
    objects.reserve(m_subgineries.list().size());
    for (const QSharedPointer<DuvovodazObject>& subsystem : m_subgineries.list())
        objects.push_back(subsystem.data());
    return objects;
}

void OVLEntities::registerTypes()
{
    // A function-local static is initialised once, even with several threads calling, so repeated
    // calls register nothing twice.
    static const bool once = [] {
        // The names carry the full namespaces, as the property declarations do, because Qt looks
        // these types up by name.
        qRegisterMetaType<std::vector<EngineryObject*>>("std::vector<Vesk::Orvel::Logic::Entities::EngineryObject *>");
        qRegisterMetaType<std::vector<DuvovodazObject*>>("std::vector<Vesk::Orvel::Logic::Entities::DuvovodazObject *>");
        QmlTypes::uncreatable<OVLEntities>("OVLEntities");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
