#pragma once

#include <QSharedPointer>

#include <memory>

class QByteArray;
class QJsonObject;
class QMqttSocket;
class QString;
class QStringList;

namespace Vesk::Orvel::Zir {
class Linker0;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Rozodu {
class SynItem;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Synchronizer {

class QPnxService;
class Variable;

// What the gateway drives of its broker bridge, for a broker project. The bridge sits above the
// gateway (bridge/PnxBridge.h) and reaches into its service as a friend; the service holds it
// through this interface, made by makeGatewayBridge, so that the gateway names no bridge class.
class GatewayBridge
{
public:
    virtual ~GatewayBridge() = default;

    virtual QMqttSocket* socket() const = 0;
    virtual const QSharedPointer<Zir::Linker0>& lightIndex() const = 0;

    virtual void exchangeSignals(bool on) = 0;
    virtual bool fetchArchive() = 0;
    virtual void indexProject() = 0;
    virtual void releaseProject() = 0;

    virtual void subscribe() = 0;
    virtual void subscribeForClient(const QStringList& topics) = 0;
    virtual void unsubscribeForClient(const QStringList& topics) = 0;
    virtual void receive(const QString& topic, const QByteArray& payload) = 0;

    virtual QString topicTypeSuffixById(int id) const = 0;
    virtual int sendVariable(const Variable& variable) = 0;
    virtual int sendSynItem(const Rozodu::SynItem* item) = 0;
    virtual void sendAckItem(const Rozodu::SynItem* item, int code, const QString& text) = 0;
    virtual QJsonObject ferroOutput(const Rozodu::SynItem* item) const = 0;
};

// The bridge of `service`, made while the service is constructed; defined with the bridge
// (bridge/PnxBridge.cpp).
std::unique_ptr<GatewayBridge> makeGatewayBridge(QPnxService& service);

} // namespace Vesk::Orvel::Synchronizer
