#include "sync/gateway/GatewayLoader.h"

#include "sync/gateway/ISimulatedRegistry.h"
#include "sync/gateway/QPnxService.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/Initializer.h"

#include <QThread>

#include <utility>

namespace Vesk::Orvel::Synchronizer {

namespace {

constexpr int parseDelayMs = 500;
constexpr int buildDelayMs = 100;

// The parse and, as its follow-up, the build of the twins from the parsed root, on one thread.
class TwinsLoader : public CvpDataLoader
{
public:
    TwinsLoader(QEventLoop* loop, const QByteArray& archive, QPnxService& service)
        : CvpDataLoader(loop, archive, FirmwareParts::Equipment | FirmwareParts::Hardware, false)
        , m_service(service)
        , m_owner(QThread::currentThread())
    {
    }

    QSharedPointer<ISimulatedRegistry> takeRegistry() { return std::move(m_registry); }

protected:
    void followUp() override { m_registry = m_service.buildRegistry(*root(), m_owner); }

private:
    QPnxService& m_service;
    QThread* m_owner;
    // Written on the loader thread, read once its wait has ended; one built for a broken wait
    // goes with the job, on the calling thread.
    QSharedPointer<ISimulatedRegistry> m_registry;
};

} // namespace

GatewayArchive parseGatewayArchive(QEventLoop& loop, const QByteArray& archive)
{
    CvpDataLoader loader(&loop, archive, FirmwareParts::Equipment, false);
    GatewayArchive parsed;
    parsed.broken = loader.exec(parseDelayMs);
    parsed.failed = loader.failed();
    if (!parsed.broken && !parsed.failed)
        parsed.root = loader.takeRoot();
    return parsed;
}

GatewayArchive loadGatewayTwins(QEventLoop& loop, const QByteArray& archive, QPnxService& service)
{
    TwinsLoader loader(&loop, archive, service);
    GatewayArchive parsed;
    parsed.broken = loader.exec(parseDelayMs, buildDelayMs);
    parsed.failed = loader.failed();
    if (!parsed.broken && !parsed.failed) {
        parsed.root = loader.takeRoot();
        parsed.registry = loader.takeRegistry();
    }
    return parsed;
}

void awaitGateway(QEventLoop& loop)
{
    Initializer pause(&loop, nullptr);
    pause.exec(buildDelayMs);
}

} // namespace Vesk::Orvel::Synchronizer
