#include "sync/gateway/GatewayLoader.h"

#include "sync/gateway/QPnxService.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/IInitializable.h"
#include "sync/loader/Initializer.h"

namespace Vesk::Orvel::Synchronizer {

namespace {

class GatewayInit : public IInitializable
{
public:
    explicit GatewayInit(QPnxService& service)
        : m_service(service)
    {
    }

    void init(QThread* owner) override { m_service.init(owner); }

private:
    QPnxService& m_service;
};

} // namespace

GatewayArchive parseGatewayArchive(QEventLoop& loop, const QByteArray& archive, bool withHardware)
{
    const FirmwareParts::Flags parts = withHardware ? FirmwareParts::Equipment | FirmwareParts::Hardware
                                                    : FirmwareParts::Flags(FirmwareParts::Equipment);
    CvpDataLoader loader(&loop, archive, parts, false);
    GatewayArchive parsed;
    parsed.broken = loader.exec(500);
    parsed.failed = loader.failed();
    if (!parsed.broken && !parsed.failed)
        parsed.root = loader.takeRoot();
    return parsed;
}

void initGateway(QEventLoop& loop, QPnxService& service)
{
    GatewayInit target(service);
    Initializer initializer(&loop, &target);
    initializer.exec(100);
}

} // namespace Vesk::Orvel::Synchronizer
