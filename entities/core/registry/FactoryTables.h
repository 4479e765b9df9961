#pragma once

// Which entity class each record type builds, on the live and on the simulated side, and with
// which constructor arguments. The rows are generated; this header is their reading side.

namespace Vesk::Orvel::Logic::Entities {

// The five kinds of project records that become entities, lowest first in build order.
enum class EntityTier : unsigned char { Server, Manager, Provider, Device, Subsystem };

enum class FactorySide : unsigned char { Live, Simulated };

enum class BuildOutcome : unsigned char {
    Build,      // the record builds its class while it is appended
    Deferred,   // the registry builds it in a pass of its own, after every device
    IdList,     // no entity; the id goes into the build's id list
    Silent,     // no entity, nothing logged
    Log,        // no entity, "Unknown ... type:" at debug level
};

// The constructor argument lists of the entity classes. The first five are the plain ones of
// each tier; the others carry what only some classes take.
enum class ArgKind : unsigned char {
    None,
    Server,          // (record, the server's managers, session manager)
    Manager,         // (record, the manager's providers, session manager)
    ManagerOptions,  // manager arguments and the client settings object
    Provider,        // (record, session manager)
    Device,          // (record, providers from the recipe, session manager)
    DeviceHistory,   // device arguments and the simulated history couple
    LightingArea,    // device arguments, the ids of every lighting area, the provider usage
    DoorPhone,       // (record, its camera, providers, session manager)
    VentilationUnit, // (record, member devices, providers, session manager)
    Subsystem,       // (record, member devices, session manager)
    SubsystemUnits,  // (record, member devices, the ventilation units covered, session manager)
    // Objects that stand for no record, built by the registries themselves.
    Entity,          // (project id, name, session manager): history and alarms map
    Dali2Header,     // (packet writer, the header map of one manager)
    SopraMediator,   // (server, request now)
    DaliMediator,    // (DALI manager, request now, scan store)
};

enum class ClassChoice : unsigned char {
    Single,
    BySource,      // className for a demo source, altClassName otherwise
    ByGeneration,  // className (second generation) when the shading rule holds, else altClassName
};

struct FactoryCell
{
    BuildOutcome outcome;
    ArgKind args;
    ClassChoice choice;
    const char* className;     // null when nothing is built
    const char* altClassName;  // null unless the class is chosen
};

struct FactoryRow
{
    int key;
    const char* keyName;
    FactoryCell live;
    FactoryCell simulated;

    const FactoryCell& cell(FactorySide side) const { return side == FactorySide::Live ? live : simulated; }
};

namespace FactoryTables {

struct Rows
{
    const FactoryRow* data;
    int count;

    const FactoryRow* begin() const { return data; }
    const FactoryRow* end() const { return data + count; }
};

// Every key of the tier's type enumeration, one row each, Unknown included.
Rows rows(EntityTier tier);
// The row of a type value; a value that is no key of the enumeration gets the row of Unknown.
const FactoryRow& row(EntityTier tier, int key);

// Classes the registries build for no record of the tables, with their argument kinds.
struct CompanionClass
{
    FactorySide side;
    const char* className;
    ArgKind args;
};
const CompanionClass* companions(int* count);

} // namespace FactoryTables

} // namespace Vesk::Orvel::Logic::Entities
