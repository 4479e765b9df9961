#pragma once

#include "sync/clients/AbstractCServiceHandler.h"
#include "sync/clients/Client.h"
#include "sync/gateway/PnxSrcType.h"
#include "sync/gateway/QPnxService.h"

#include <QString>

namespace Vesk::Orvel::Synchronizer {

struct PnxStartupPrms
{
    PnxStartupPrms() = default;
    PnxStartupPrms(PnxSrcType::Enum kind, const QString& source, const QString& password, bool useProxy,
                   unsigned attempts)
        : kind(kind), source(source), password(password), useProxy(useProxy), attempts(attempts) {}
    virtual ~PnxStartupPrms() = default;
    PnxStartupPrms(const PnxStartupPrms&) = default;
    PnxStartupPrms& operator=(const PnxStartupPrms&) = default;

    bool isValid() const { return kind != PnxSrcType::UNKNOWN && !source.isNull(); }
    void clear() { *this = PnxStartupPrms(); }

    PnxSrcType::Enum kind = PnxSrcType::UNKNOWN;
    QString source;
    QString password;
    bool useProxy = false;
    quint32 attempts = 1;
};

// The device client over the in-process gateway, which it owns as its device.
class PnxClient : public Client<QPnxService, PnxStartupPrms, AbstractCServiceHandler>
{
    Q_OBJECT
public:
    PnxClient(QObject* parent, qint64 connectionTimeout);
    ~PnxClient() override;

    void start(PnxSrcType::Enum kind, const QString& source, const QString& password, unsigned attempts,
               bool useProxy);

    QString getInfo(bool local) const override;
    // A pause keeps the gateway's project, a stop clears it first.
    void close(bool pause) override;
    bool bo() const override { return true; }

    QPnxService* service() const { return device(); }

public Q_SLOTS:
    void generalConnect() override;
    void abortConnection() override;

protected:
    // The gateway's start runs nested event loops; a deferred delete delivered in one of them
    // waits until the start has returned.
    bool event(QEvent* event) override;

private:
    int m_starting = 0;
    bool m_deleteAfterStart = false;
};

} // namespace Vesk::Orvel::Synchronizer
