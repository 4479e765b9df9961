/*
 * Builds the lookup tables over a project: records by id, duvovodaz by location and type, and the
 * controls that place an enginery in a location's models. For demo firmware it first adds a mail
 * manager and one mailbox provider for each meeting room or workplace that has no provider. That
 * step changes the root before any table is built, so the added records are indexed like the
 * others.
 */
#include "model/Linker.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include "app/settings/CoreOptions.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

namespace {

// Packs both numbers into one map key, location in the upper 32 bits: location 3 with type 2 gives
// 3 * 2^32 + 2 = 12884901890. Going through quint32 keeps a negative type from spreading its sign
// bits over the location half.
quint64 placeKey(int locationId, int type)
{
    return (quint64(quint32(locationId)) << 32) | quint32(type);
}

// The built-in demo mail account; its names lie under a reserved domain, and its address and
// password are settings, so that tests point the account at a loopback stand-in.
const char kDemoEwsDomain[] = "demo.invalid";
// The user part only: the address form adds the domain.
const char kDemoEwsLogin[] = "demo";

// Without client settings (a tool or test that builds none) the setting's default applies.
QString demoEwsPassword()
{
    if (const System::CoreOptions* options = GetCoreOptions())
        return options->demoEwsPassword();
    return QStringLiteral("KMWB63hejd05");
}

QString demoEwsUrl()
{
    if (const System::CoreOptions* options = GetCoreOptions())
        return options->demoEwsUrl();
    return QStringLiteral("https://mail.demo.invalid/EWS/Exchange.asmx");
}

// One above the highest id, skipping null entries: ids 4 and 7 give 8, an empty list gives 0.
template<class T>
int nextId(const QVector<QSharedDataPointer<T>>& list)
{
    int top = -1;
    for (const auto& item : list)
        if (item && item->get_id() > top)
            top = item->get_id();
    return top + 1;
}

// A recipe that is empty or holds only null entries counts as naming no provider; whether a named
// provider exists is not checked.
bool namesProvider(const Enginery& enginery)
{
    const auto& recipe = enginery.get_recipe();
    if (!recipe)
        return false;
    for (const auto& ingredient : recipe->get_ingredients())
        if (ingredient)
            return true;
    return false;
}

// The key is a new random UUID on each call, so the added records get different keys in every run.
QJsonObject keyedRecord(const char* type, int id)
{
    return QJsonObject{{QStringLiteral("type"), QLatin1String(type)},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("key"), QUuid::createUuid().toString()}};
}

} // namespace

const QSharedDataPointer<Root>& Linker::withDemoMailboxes(QSharedDataPointer<Root>& root)
{
    // Reads through constData so that a project needing no mailboxes is returned without
    // detaching, that is, without copying a shared root.
    const Root& project = *root.constData();
    if (project.header().get_firmware().get_type() != FirmwareType::Demo)
        return root;
    // Positions rather than pointers, because detaching the root below may replace the records;
    // the enginery list is not resized, so the positions stay valid.
    QVector<int> wanting;
    for (int i = 0; i < project.engineries().size(); ++i) {
        const auto& enginery = project.engineries()[i];
        if (!enginery)
            continue;
        const int type = enginery->get_type();
        if ((type == EngineryType::MeetingRoom || type == EngineryType::Workplace) && !namesProvider(*enginery))
            wanting.append(i);
    }
    if (wanting.isEmpty())
        return root;

    // From here on only changed may be used, since project can still refer to the copy that other
    // holders share.
    Root* changed = root.data(); // detaches a root shared elsewhere
    const int managerId = nextId(changed->managers());
    int providerId = nextId(changed->providers());
    const int serverId = changed->servers().isEmpty() || !changed->servers().first()
        ? 0 : changed->servers().first()->get_id();

    // Built as JSON and passed through fill, so the type text selects the attributes class just as
    // it does for a record read from an archive.
    QJsonObject manager = keyedRecord("Ews", managerId);
    manager.insert(QStringLiteral("serverID"), serverId);
    manager.insert(QStringLiteral("attributes"), QJsonObject{
        {QStringLiteral("url"), demoEwsUrl()},
        {QStringLiteral("login"), QLatin1String(kDemoEwsLogin)},
        {QStringLiteral("password"), demoEwsPassword()},
        {QStringLiteral("pollRate"), 30000},
        {QStringLiteral("domain"), QLatin1String(kDemoEwsDomain)},
        {QStringLiteral("timeZoneIndex"), 145},
        {QStringLiteral("daysToPasswordExpirationWarning"), 7}});
    auto* ews = new Manager;
    ews->fill(manager);
    changed->managersRef().append(QSharedDataPointer<Manager>(ews));

    for (int i : wanting) {
        QSharedDataPointer<Enginery>& enginery = changed->engineriesRef()[i];
        const bool room = enginery->get_type() == EngineryType::MeetingRoom;
        const char* type = room ? "EwsRoom" : "EwsEquipment";
        QJsonObject provider = keyedRecord(type, providerId);
        provider.insert(QStringLiteral("managerID"), managerId);
        provider.insert(QStringLiteral("attributes"), QJsonObject{
            {QStringLiteral("alias"), QStringLiteral("%1 %2").arg(QLatin1String(type)).arg(providerId)}});
        auto* mailbox = new Provider;
        mailbox->fill(provider);
        changed->providersRef().append(QSharedDataPointer<Provider>(mailbox));

        // The old recipe is copied, not edited, so other holders of it see no change. The
        // reference points at the very field set_recipe replaces, so the copy has to be made
        // first.
        const auto& old = enginery->get_recipe();
        auto* recipe = old ? new Recipe(*old) : new Recipe;
        auto* ingredient = new Ingredient;
        // This id links the enginery to its mailbox. It also makes namesProvider true from now on,
        // so a second Linker over the same root adds nothing.
        ingredient->set_id(providerId);
        recipe->ingredients().append(QSharedDataPointer<Ingredient>(ingredient));
        enginery->set_recipe(recipe);
        ++providerId;
    }
    return root;
}

// The demo step runs in the base initializer, so the base class already receives the completed
// root.
Linker::Linker(QSharedDataPointer<Root>& root)
    : Linker0(withDemoMailboxes(root))
{
    const Root& project = *m_root.constData();
    m_servers = indexById(project.servers(), "Server");
    m_managers = indexById(project.managers(), "Manager");
    m_providers = indexById(project.providers(), "Provider");
    m_locations = indexById(project.locations(), "Location");
    m_models = indexById(project.models(), "Model");
    m_users = indexById(project.users(), "User");
    m_customTypes = indexById(project.customTypes(), "CustomType");
    m_parents = locationParents(project);

    for (const auto& subginery : project.subgineries()) {
        if (!subginery)
            continue;
        const int type = subginery->get_type();
        if (type >= 0 && type <= DuvovodazType::Unknown) {
            m_duvovodazTypes.insert(DuvovodazType::Enum(type));
            const quint64 key = placeKey(subginery->get_locationID(), type);
            // The first duvovodaz of a location and type wins; later ones are still recorded for
            // their members in m_engineryDuvovodaz.
            if (!m_duvovodazByPlace.contains(key))
                m_duvovodazByPlace.insert(key, subginery->get_id());
        }
        // Runs even when the type is out of range, and an enginery listed in several duvovodaz
        // collects all their ids in project order.
        for (const auto& member : subginery->get_engineries())
            if (member)
                m_engineryDuvovodaz[Read::boxValue(member)].append(subginery->get_id());
    }

    for (const auto& location : project.locations()) {
        if (!location)
            continue;
        for (const auto& model : location->get_models()) {
            if (!model)
                continue;
            // A placement keeps a plain pointer to the control, so it is valid only while the
            // project's record lives.
            for (const auto& control : model->get_controls())
                if (control)
                    m_placements[control->get_engineryID()].append(
                        EngineryPlacement{location->get_id(), model->get_id(), control.constData()});
        }
    }
}

Linker::~Linker() = default;

int Linker::findDuvovodaz(int locationId, DuvovodazType::Enum type) const
{
    // Ids start at 0 here, so -1 rather than 0 means that the place has no such duvovodaz.
    return m_duvovodazByPlace.value(placeKey(locationId, type), -1);
}

const Control* Linker::findControl(int devId, int locId, int modelId) const
{
    // An unknown device yields an empty list and so null; if a device is placed twice in one
    // model, the first control is returned.
    for (const EngineryPlacement& place : m_placements.value(devId))
        if (place.locationId == locId && place.modelId == modelId)
            return place.control;
    return nullptr;
}

} // namespace Vesk::Orvel::Zir
