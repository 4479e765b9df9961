/*
 * Two process-wide factories, one per side, map class names to makers and turn argument records
 * into shared objects. Classes have to be added first: addMaker checks each one against the
 * factory tables and stores only those whose base and constructor fit the rows that name them. A
 * record build then goes from the type key to a table row, to the class name that the current
 * options choose, to the stored maker, while objects without a record are looked up by name
 * directly. Both paths end in invoke, and a null pointer is the result whenever nothing was built.
 */
#include "entities/core/registry/EntityFactory.h"

#include <QDebug>
#include <QObject>

#include "app/ErrorBoundary.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/EntitiesCoreLog.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using FactoryDetail::Target;

// The word goes into the "Unknown ... type" log line. It is not always the enumerator's name:
// Device gives "enginery" and Subsystem gives "duvovodaz".
const char* tierWord(EntityTier tier)
{
    switch (tier) {
    case EntityTier::Server: return "server";
    case EntityTier::Manager: return "manager";
    case EntityTier::Provider: return "provider";
    case EntityTier::Device: return "enginery";
    case EntityTier::Subsystem: return "duvovodaz";
    }
    return "";
}

// These pairs must agree with FactoryDetail::targetOf, because addMaker compares the two results
// and refuses the class when they differ.
Target tierTarget(EntityTier tier, FactorySide side)
{
    const bool live = side == FactorySide::Live;
    switch (tier) {
    case EntityTier::Server: return live ? Target::LiveServer : Target::SimServer;
    case EntityTier::Manager: return live ? Target::LiveManager : Target::SimManager;
    case EntityTier::Provider: return live ? Target::LiveProvider : Target::SimProvider;
    case EntityTier::Device: return live ? Target::LiveDevice : Target::SimDevice;
    case EntityTier::Subsystem: return live ? Target::LiveSubsystem : Target::SimSubsystem;
    }
    return Target::None;
}

// Matches the exact class name. A companion listed in FactoryTables but not here yields None,
// which addMaker reports as a class that no row builds.
Target companionTarget(const char* className)
{
    static const struct {
        const char* name;
        Target target;
    } targets[] = {
        {"HistoryObject", Target::LiveHistory},   {"AlarmsMapObject", Target::AlarmsMap},
        {"SopraMediator", Target::SopraMediator}, {"DaliMediator", Target::DaliMediator},
        {"HistoryCouple", Target::SimHistory},    {"JointDali2Header", Target::Dali2Header},
    };
    for (const auto& t : targets) {
        if (qstrcmp(t.name, className) == 0)
            return t.target;
    }
    return Target::None;
}

// The None default of target is the answer for a name that no row or companion of the side
// mentions.
struct Expected
{
    Target target = Target::None;
    ArgKind kind = ArgKind::None;
};

// What the rows of one side expect of the class they name.
Expected expectedFor(const QString& name, FactorySide side)
{
    const QByteArray latin = name.toLatin1();
    const EntityTier tiers[] = {EntityTier::Server, EntityTier::Manager, EntityTier::Provider,
                                EntityTier::Device, EntityTier::Subsystem};
    // Tiers are searched before companions and the first match wins, so when several rows name one
    // class, only the first row's argument kind is checked.
    for (EntityTier tier : tiers) {
        for (const FactoryRow& row : FactoryTables::rows(tier)) {
            const FactoryCell& cell = row.cell(side);
            // Both names of a cell count, since the choice between them is made at build time from
            // the options and not when the class is added.
            if (qstrcmp(cell.className, latin) == 0 || qstrcmp(cell.altClassName, latin) == 0)
                return {tierTarget(tier, side), cell.args};
        }
    }
    int count = 0;
    const FactoryTables::CompanionClass* companions = FactoryTables::companions(&count);
    for (int i = 0; i < count; ++i) {
        if (companions[i].side == side && qstrcmp(companions[i].className, latin) == 0)
            return {companionTarget(companions[i].className), companions[i].args};
    }
    return {};
}

const char* sideWord(FactorySide side)
{
    return side == FactorySide::Live ? "live" : "simulated";
}

} // namespace

EntityFactory::EntityFactory(FactorySide side) : m_side(side) {}

EntityFactory::~EntityFactory() = default;

// Created on the first call and shared by every caller, so makers added through this reference are
// the ones later builds find.
EntityFactory& EntityFactory::live()
{
    static EntityFactory factory(FactorySide::Live);
    return factory;
}

EntityFactory& EntityFactory::simulated()
{
    static EntityFactory factory(FactorySide::Simulated);
    return factory;
}

// Nothing is stored until all four checks pass, so a refused call leaves the table as it was; for
// a name added twice the first maker stays.
bool EntityFactory::addMaker(const char* name, Target target, unsigned kinds, FactoryDetail::Maker maker)
{
    const QString key = QString::fromLatin1(name);
    const Expected expected = expectedFor(key, m_side);
    if (expected.target == Target::None) {
        qCCritical(lcEntitiesCore).noquote() << QStringLiteral("Entity factory: no %1 row builds %2").arg(sideWord(m_side), key);
        return false;
    }
    if (m_makers.contains(key)) {
        qCCritical(lcEntitiesCore).noquote() << QStringLiteral("Entity factory: %1 added twice").arg(key);
        return false;
    }
    if (expected.target != target) {
        qCCritical(lcEntitiesCore).noquote()
            << QStringLiteral("Entity factory: %1 does not derive from the base of its %2 rows").arg(key, sideWord(m_side));
        return false;
    }
    // kinds is a bit mask and one shared bit is enough. A maker taking DeviceArgs carries the bits
    // of all five device kinds, so it passes for a DoorPhone row as well as for a plain Device
    // row.
    if ((kinds & FactoryDetail::bit(expected.kind)) == 0) {
        qCCritical(lcEntitiesCore).noquote() << QStringLiteral("Entity factory: %1 has no constructor for the arguments of its rows").arg(key);
        return false;
    }
    m_makers.insert(key, Entry{target, kinds, std::move(maker)});
    return true;
}

const char* EntityFactory::chosenClass(const FactoryCell& cell, FactorySide side)
{
    switch (cell.choice) {
    case ClassChoice::Single:
        return cell.className;
    // Missing options count as the demo source here and give className.
    case ClassChoice::BySource: {
        const System::CoreOptions* options = GetCoreOptions();
        const bool demo = !options || options->projectSrc() == ProjectSrc::Demo;
        return demo ? cell.className : cell.altClassName;
    }
    // Missing options make both selectors false here, so the result is altClassName, the opposite
    // of BySource. The MQTT selector counts on the live side only; a simulated factory looks at
    // the demo selector alone.
    case ClassChoice::ByGeneration: {
        bool second = demoAndUseJSONPackets();
        if (side == FactorySide::Live)
            second = second || mqttAndUseFerroProto();
        return second ? cell.className : cell.altClassName;
    }
    }
    return cell.className;
}

// args is untyped, but build takes the tier and the pointer from the same Args type, and the casts
// here and in construct rely on that pairing.
QSharedPointer<QObject> EntityFactory::buildRecord(EntityTier tier, int typeKey, int recordId, const void* args) const
{
    const FactoryRow& row = FactoryTables::row(tier, typeKey);
    const FactoryCell& cell = row.cell(m_side);
    // A value outside the enumeration has no name of its own; it shows as its number.
    const QString keyText = row.key == typeKey ? QString::fromLatin1(row.keyName) : QString::number(typeKey);
    switch (cell.outcome) {
    case BuildOutcome::Log:
        qCDebug(lcEntitiesCore).noquote() << QStringLiteral("Unknown %1 type: %2 %3").arg(QLatin1String(tierWord(tier)), keyText).arg(recordId);
        return {};
    case BuildOutcome::Silent:
    case BuildOutcome::IdList:
        return {};
    // Deferred rows are built just like Build rows once they are requested.
    case BuildOutcome::Build:
    case BuildOutcome::Deferred:
        break;
    }

    const QString className = QString::fromLatin1(chosenClass(cell, m_side));
    const auto it = m_makers.constFind(className);
    const QString what = QStringLiteral("%1 (%2, id %3)").arg(className, keyText).arg(recordId);
    if (it == m_makers.constEnd()) {
        qCDebug(lcEntitiesCore).noquote() << QStringLiteral("class not built yet: %1").arg(what);
        return {};
    }
    // construct dereferences options to pass a reference, and a null dereference is not an
    // exception that invoke could turn into a log line, so the build has to stop before it.
    if (cell.args == ArgKind::ManagerOptions && !static_cast<const ManagerArgs*>(args)->options) {
        qCCritical(lcEntitiesCore).noquote() << QStringLiteral("Entity not built without client settings: %1").arg(what);
        return {};
    }
    return invoke(it.value(), cell.args, args, what);
}

// Neither the tables nor chosenClass take part here: the caller's name is used as given, and the
// kind comes from its argument record.
QSharedPointer<QObject> EntityFactory::makeCompanion(const char* className, ArgKind kind, const void* args) const
{
    const QString name = QString::fromLatin1(className);
    const auto it = m_makers.constFind(name);
    if (it == m_makers.constEnd()) {
        qCDebug(lcEntitiesCore).noquote() << QStringLiteral("class not built yet: %1").arg(name);
        return {};
    }
    return invoke(it.value(), kind, args, name);
}

// kind selects the constructor inside construct; a maker added as a function of its own ignores
// it. When the maker throws, built is never assigned and the caller gets null.
QSharedPointer<QObject> EntityFactory::invoke(const Entry& entry, ArgKind kind, const void* args, const QString& what) const
{
    // One entity's failure never ends a build: the object is freed by the failed new-expression
    // and the registry goes on with the next record.
    QSharedPointer<QObject> built;
    runGuarded([&] { built = entry.maker(kind, args); },
               [&](const QString& text) {
                   qCCritical(lcEntitiesCore).noquote() << QStringLiteral("Entity not built: %1: %2")
                                                               .arg(what, text.isEmpty() ? QStringLiteral("unknown exception") : text);
               });
    return built;
}

// False without options. As the source has a single value, this and mqttAndUseFerroProto cannot
// both hold for the same options.
bool demoAndUseJSONPackets()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options && options->projectSrc() == ProjectSrc::Demo && options->useJSONPacketsInDemo();
}

bool mqttAndUseFerroProto()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options && options->projectSrc() == ProjectSrc::MQTT && options->useFerroProto();
}

} // namespace Vesk::Orvel::Logic::Entities
