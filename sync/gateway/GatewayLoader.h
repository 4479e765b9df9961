#pragma once

#include "model/Root.h"

#include <QSharedDataPointer>

class QByteArray;
class QEventLoop;

namespace Vesk::Orvel::Synchronizer {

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
};

// Parses `archive`, the caller's until this returns: the equipment, and the hardware with it
// when `withHardware`.
GatewayArchive parseGatewayArchive(QEventLoop& loop, const QByteArray& archive, bool withHardware);
// Runs the service's `init` on a loader thread, handing it the calling thread as the owner of what
// it builds.
void initGateway(QEventLoop& loop, QPnxService& service);

} // namespace Vesk::Orvel::Synchronizer
