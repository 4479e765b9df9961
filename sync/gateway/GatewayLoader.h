#pragma once

#include "model/Root.h"

#include <QSharedDataPointer>
#include <QSharedPointer>

class QByteArray;
class QEventLoop;

namespace Vesk::Orvel::Synchronizer {

class ISimulatedRegistry;
class QPnxService;

// The archive loader's jobs in a start of the gateway, each run on a loader thread while the
// service waits in `loop`; a pause, stop or cancel exits the loop and so breaks the wait. Declared
// here and defined with the loader (loader/GatewayLoader.cpp), so that the gateway names no loader
// class.

struct GatewayArchive
{
    // The wait was broken; the job may never have run.
    bool broken = false;
    // The bytes are no readable project.
    bool failed = false;
    QSharedDataPointer<Zir::Root> root;
    // The twins built from `root`, now the calling thread's; null when none were built. After
    // `root`, so that they go first: they point into its records.
    QSharedPointer<ISimulatedRegistry> registry;
};

// Parses `archive`, the caller's until this returns: the equipment only (a project without twins).
GatewayArchive parseGatewayArchive(QEventLoop& loop, const QByteArray& archive);
// Parses `archive` with its hardware and then, 100 ms after the parse has ended, builds the
// service's simulated registry from it on the same loader thread, so that a calling thread held
// meanwhile finds the twins built when it is free. A broken wait builds none, or drops them.
GatewayArchive loadGatewayTwins(QEventLoop& loop, const QByteArray& archive, QPnxService& service);
// The 100 ms that a start without twins waits after its parse, on a loader thread.
void awaitGateway(QEventLoop& loop);

} // namespace Vesk::Orvel::Synchronizer
