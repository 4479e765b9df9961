#pragma once

#include "sync/clients/AbstractCSocketHandler.h"
#include "sync/clients/Client.h"

#include <QHostAddress>

#include <QTcpSocket>

namespace Vesk::Orvel::Synchronizer {

struct TcpStartupPrms
{
    TcpStartupPrms() = default;
    TcpStartupPrms(const QHostAddress& address, quint16 port, bool useProxy)
        : address(address), port(port), useProxy(useProxy) {}
    virtual ~TcpStartupPrms() = default;
    TcpStartupPrms(const TcpStartupPrms&) = default;
    TcpStartupPrms& operator=(const TcpStartupPrms&) = default;

    bool isValid() const { return !address.isNull() && port != 0; }
    void clear()
    {
        address.clear();
        port = 0;
    }

    QHostAddress address;
    quint16 port = 0;
    bool useProxy = false;
};

// The client of an application server over TCP.
class TcpClient : public Client<QTcpSocket, TcpStartupPrms, AbstractCSocketHandler>
{
    Q_OBJECT
public:
    TcpClient(QObject* parent, qint64 connectionTimeout);
    // Stops while the object is still whole, so the close is logged with its description.
    ~TcpClient() override;

    void start(const QHostAddress& address, quint16 port, bool useProxy);

    QString getInfo(bool local) const override;
    bool bo() const override { return true; }

public Q_SLOTS:
    void generalConnect() override;
    void abortConnection() override;
};

} // namespace Vesk::Orvel::Synchronizer
