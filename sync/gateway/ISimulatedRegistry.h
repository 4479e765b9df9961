#pragma once

#include "sync/variables/Variable.h"

#include <QSharedPointer>
#include <QVector>

#include <functional>

class QObject;

namespace Vesk::Orvel::Rozodu {
class SynItem;
}

namespace Vesk::Orvel::Zir {
class Duvovodaz;
class Enginery;
class Manager;
class Provider;
class Server;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Synchronizer {

class INavoManager;

// The simulated registry of a demo project as the gateway sees it. The registry itself lives
// in a higher layer, which registers its maker with setSimulatedRegistryMaker().
//
// The gateway builds it on a loader thread, tier by tier in the order of the declarations
// below, with one id list shared by every append of a build; then moves object() (the QObject
// parent of every twin) to its own thread and uses it there only.
class ISimulatedRegistry
{
public:
    enum class Tier { Providers, Engineries, Subgineries };

    virtual ~ISimulatedRegistry();

    virtual QObject* object() = 0;

    virtual void append(const Zir::Provider* record, QVector<int>& ids) = 0;
    virtual void append(const Zir::Manager* record, QVector<int>& ids) = 0;
    virtual void append(const Zir::Server* record, QVector<int>& ids) = 0;
    virtual void append(const Zir::Enginery* record, QVector<int>& ids) = 0;
    virtual void processLightingAreaLinks() = 0;
    virtual void processVentilationUnitLinks() = 0;
    virtual void append(const Zir::Duvovodaz* record, QVector<int>& ids) = 0;

    // The initial values of every twin of a tier, in registry order: legacy variables of the
    // devices and subsystems, state items of all three (the caller takes the items over).
    virtual QVector<Variable> initialVariables(Tier tier) = 0;
    virtual QVector<Rozodu::SynItem*> initialRozodu(Tier tier) = 0;
    // Starts the demo series of every device and subsystem twin that has one.
    virtual void startAutofilling() = 0;
};

// Makes an empty registry whose twins answer through `manager`, for the project `projectId`.
using SimulatedRegistryMaker = std::function<QSharedPointer<ISimulatedRegistry>(INavoManager* manager, int projectId)>;

// Without a maker the gateway runs demo projects without twins.
void setSimulatedRegistryMaker(SimulatedRegistryMaker maker);
const SimulatedRegistryMaker& simulatedRegistryMaker();

} // namespace Vesk::Orvel::Synchronizer
