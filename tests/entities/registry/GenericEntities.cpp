/*
 * Fills a factory with entities that remember how they were built, so that registry tests can
 * check the arguments each one received. addGenericClasses() walks the factory tables of all tiers
 * and registers a recording class under each name still free; the live side gets the plain
 * classes, the other side the couples. Their constructors copy the arguments into a Built record,
 * which tests read back through probe() and built().
 */
#include "GenericEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "support/MessageCapture.h"
#include "entities/core/registry/FactoryTables.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Server.h"

#include <set>
#include <string>

namespace RegistryTest {

namespace {

// The ids keep the order and the duplicates of the list, so a test can compare exactly what was
// passed. Entries are dereferenced without a check and must not be null.
template<class List>
QVector<int> idsOf(const List& list)
{
    QVector<int> ids;
    for (const auto& entity : list)
        ids.append(entity->devId());
    return ids;
}

// Sets only what all tiers share; whatever a caller does not add keeps the default of Built.
Built makeBuilt(const QByteArray& name, E::ArgKind kind, int id, S::INavoManager* manager)
{
    Built b;
    b.name = name;
    b.kind = kind;
    b.recordId = id;
    b.manager = manager;
    return b;
}

Built deviceBuilt(const QByteArray& name, E::ArgKind kind, const E::DeviceArgs& a)
{
    Built b = makeBuilt(name, kind, a.record->get_id(), a.manager);
    b.list = idsOf(a.providers);
    if (a.history)
        b.history = a.history->data();
    // The flag tells a missing area list from an empty one, which would look the same in areaIds.
    if (a.areaIds) {
        b.hasAreaIds = true;
        b.areaIds = *a.areaIds;
    }
    if (a.usage)
        b.usage = *a.usage;
    b.camera = a.camera.data();
    if (a.members)
        b.members = idsOf(*a.members);
    return b;
}

Built subsystemBuilt(const QByteArray& name, E::ArgKind kind, const E::SubsystemArgs& a)
{
    Built b = makeBuilt(name, kind, a.record->get_id(), a.manager);
    b.list = idsOf(a.members);
    if (a.units) {
        // Units go into a set, so unlike the members they lose order and duplicates.
        for (const auto& unit : *a.units)
            b.units.insert(unit->devId());
    }
    return b;
}

} // namespace

// The record of the arguments is complete before subscribeFromBirth() runs, and the other
// subscribing constructors keep that order.
GServer::GServer(const QByteArray& name, E::ArgKind kind, const E::ServerArgs& a)
    : Listening(a.record, a.managers, a.manager)
{
    built = makeBuilt(name, kind, a.record->get_id(), a.manager);
    built.list = idsOf(a.managers);
    subscribeFromBirth();
}

GManager::GManager(const QByteArray& name, E::ArgKind kind, const E::ManagerArgs& a)
    : Listening(a.record, a.providers, a.manager)
{
    built = makeBuilt(name, kind, a.record->get_id(), a.manager);
    built.list = idsOf(a.providers);
    // Options are recorded only for the kind that is meant to receive them; for any other kind the
    // field is null even if the arguments carry some.
    built.options = kind == E::ArgKind::ManagerOptions ? a.options : nullptr;
    subscribeFromBirth();
}

GProvider::GProvider(const QByteArray& name, E::ArgKind kind, const E::ProviderArgs& a) : Listening(a.record, a.manager)
{
    built = makeBuilt(name, kind, a.record->get_id(), a.manager);
    subscribeFromBirth();
}

GDevice::GDevice(const QByteArray& name, E::ArgKind kind, const E::DeviceArgs& a)
    : Listening(a.record, a.providers, a.manager)
{
    built = deviceBuilt(name, kind, a);
    subscribeFromBirth();
}

// Does not subscribe from birth, unlike its couple and the other tiers.
GSubsystem::GSubsystem(const QByteArray& name, E::ArgKind kind, const E::SubsystemArgs& a)
    : Listening(a.record, a.members, a.manager)
{
    built = subsystemBuilt(name, kind, a);
}

GServerCouple::GServerCouple(const QByteArray& name, E::ArgKind kind, const E::ServerArgs& a)
    : Listening(a.record, a.managers, a.manager)
{
    built = makeBuilt(name, kind, a.record->get_id(), a.manager);
    built.list = idsOf(a.managers);
    subscribeFromBirth();
}

GManagerCouple::GManagerCouple(const QByteArray& name, E::ArgKind kind, const E::ManagerArgs& a)
    : Listening(a.record, a.providers, a.manager)
{
    built = makeBuilt(name, kind, a.record->get_id(), a.manager);
    built.list = idsOf(a.providers);
    subscribeFromBirth();
}

GProviderCouple::GProviderCouple(const QByteArray& name, E::ArgKind kind, const E::ProviderArgs& a)
    : Listening(a.record, a.manager)
{
    built = makeBuilt(name, kind, a.record->get_id(), a.manager);
    subscribeFromBirth();
}

// One map for the whole process, keyed by record id. An entry must be set before the couple is
// built, because the constructor copies it, and it stays for later tests until it is removed.
QMap<int, Vesk::Orvel::Rozodu::BusBinder>& GDali2Couple::initialBinders()
{
    static QMap<int, Vesk::Orvel::Rozodu::BusBinder> binders;
    return binders;
}

// value() gives a default binder for an id without an entry and does not add one to the map.
GDali2Couple::GDali2Couple(const QByteArray& name, E::ArgKind kind, const E::ProviderArgs& a)
    : Listening(a.record, a.manager), m_binder(initialBinders().value(a.record->get_id()))
{
    built = makeBuilt(name, kind, a.record->get_id(), a.manager);
    subscribeFromBirth();
}

// The order matters to listeners: at bindingChanged(false) the old binder can still be read, at
// bindingChanged(true) the new one is in place.
void GDali2Couple::rebind(const Vesk::Orvel::Rozodu::BusBinder& binder)
{
    emit bindingChanged(false);
    m_binder = binder;
    emit bindingChanged(true);
}

GDeviceCouple::GDeviceCouple(const QByteArray& name, E::ArgKind kind, const E::DeviceArgs& a)
    : Listening(a.record, a.providers, a.manager)
{
    built = deviceBuilt(name, kind, a);
    subscribeFromBirth();
}

GSubsystemCouple::GSubsystemCouple(const QByteArray& name, E::ArgKind kind, const E::SubsystemArgs& a)
    : Listening(a.record, a.members, a.manager)
{
    built = subsystemBuilt(name, kind, a);
    subscribeFromBirth();
}

const Probe* probe(const QObject* entity)
{
    // Probe is a side base of the entities, so only a dynamic cast gets there from QObject. It
    // gives null for other objects and for null itself.
    return dynamic_cast<const Probe*>(entity);
}

const Built& built(const QObject* entity)
{
    // Entities without a probe share this one empty record, so callers can read fields without a
    // null check.
    static const Built none;
    const Probe* p = probe(entity);
    return p ? p->built : none;
}

namespace {

QStringList withoutHistory(const QStringList& all)
{
    QStringList lines;
    for (const QString& line : all) {
        // Only the history classes are filtered out; the same message about any other class stays
        // visible to the tests.
        if (!line.startsWith(QLatin1String("class not built yet: History")))
            lines.append(line);
    }
    return lines;
}

} // namespace

QStringList logged(const BelvoTest::MessageCapture& cap)
{
    return withoutHistory(cap.texts());
}

QStringList logged(const BelvoTest::MessageCapture& cap, QtMsgType type)
{
    return withoutHistory(cap.texts(type));
}

namespace {

template<class Cls, class Args>
void addAs(E::EntityFactory& factory, const char* name, E::ArgKind kind)
{
    // The name is copied into the lambda, which the factory keeps and calls later. Name and kind
    // are fixed at registration, so each entity reports the table cell it came from.
    const QByteArray key(name);
    factory.add<Args>(name, [key, kind](const Args& args) { return QSharedPointer<Cls>::create(key, kind, args); });
}

// These three couples need a binder that can change, so they become GDali2Couple; other provider
// couples do not.
bool isDali2Couple(const char* name)
{
    return qstrcmp(name, "JointDali2LSCouple") == 0 || qstrcmp(name, "JointDali2PSCouple") == 0
        || qstrcmp(name, "JointDali2BtnCouple") == 0;
}

} // namespace

void addGenericClasses(E::EntityFactory& factory)
{
    const bool live = factory.side() == E::FactorySide::Live;
    std::set<std::string> added;
    const E::EntityTier tiers[] = {E::EntityTier::Server, E::EntityTier::Manager, E::EntityTier::Provider,
                                   E::EntityTier::Device, E::EntityTier::Subsystem};
    for (E::EntityTier tier : tiers) {
        for (const E::FactoryRow& row : E::FactoryTables::rows(tier)) {
            const E::FactoryCell& cell = row.cell(factory.side());
            for (const char* name : {cell.className, cell.altClassName}) {
                // The null check must come first, since a std::string cannot be made from null. A
                // name used by several cells is added once, with the argument kind of the first,
                // and a class registered earlier under that name is kept.
                if (!name || !added.insert(name).second || factory.contains(QLatin1String(name)))
                    continue;
                switch (tier) {
                case E::EntityTier::Server:
                    live ? addAs<GServer, E::ServerArgs>(factory, name, cell.args)
                         : addAs<GServerCouple, E::ServerArgs>(factory, name, cell.args);
                    break;
                case E::EntityTier::Manager:
                    live ? addAs<GManager, E::ManagerArgs>(factory, name, cell.args)
                         : addAs<GManagerCouple, E::ManagerArgs>(factory, name, cell.args);
                    break;
                case E::EntityTier::Provider:
                    if (live)
                        addAs<GProvider, E::ProviderArgs>(factory, name, cell.args);
                    else if (isDali2Couple(name))
                        addAs<GDali2Couple, E::ProviderArgs>(factory, name, cell.args);
                    else
                        addAs<GProviderCouple, E::ProviderArgs>(factory, name, cell.args);
                    break;
                case E::EntityTier::Device:
                    live ? addAs<GDevice, E::DeviceArgs>(factory, name, cell.args)
                         : addAs<GDeviceCouple, E::DeviceArgs>(factory, name, cell.args);
                    break;
                case E::EntityTier::Subsystem:
                    live ? addAs<GSubsystem, E::SubsystemArgs>(factory, name, cell.args)
                         : addAs<GSubsystemCouple, E::SubsystemArgs>(factory, name, cell.args);
                    break;
                }
            }
        }
    }
}

} // namespace RegistryTest
