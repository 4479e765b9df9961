#pragma once

#include "sync/bridge/BridgeTopics.h"
#include "sync/gateway/GatewayBridge.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace Vesk::Orvel::Synchronizer {

// An item whose value may stand for "unknown": flagged invalid or inconsistent.
bool canBeNull(const Rozodu::SynItem& item);

// A broker payload goes into the session stream only as the one record it claims to be:
// otherwise its bytes would put the client out of step, or forge packets of their own.
// Exactly one legacy variable in its binary form, no byte missing or left over.
bool readOneVariable(const QByteArray& payload, Variable& variable);
// Exactly one JSON object, nothing before or after it.
bool readOneObject(const QByteArray& payload, QJsonObject& object);
// One JSON object that is an item: its action is one the session knows.
bool readOneItem(const QByteArray& payload, QJsonObject& object);
// The state item of a Ferro packet received on a state or reply topic; false (and nothing
// to pass on) for other topics and for a reply key that names nothing.
bool ferroStateItem(const BridgeTokens& tokens, const QString& topicTag, const QJsonObject& object, QJsonObject& item);

// The broker side of the gateway, for a broker project: the session follows the broker
// connection, the archive comes from its retained topic, commands of the session become topics
// of the building's broker and broker messages become packets for the session, in both
// dialects. Its service's friend, which holds it as a GatewayBridge: it writes to the service's
// output tape and reads its project and session key, the way the service's own packet readers do.
class PnxBridge : public GatewayBridge
{
public:
    using Tokens = BridgeTokens;

    // The broker connection is a child of the service, so it follows the service's thread.
    explicit PnxBridge(QPnxService& service);
    PnxBridge(const PnxBridge&) = delete;
    PnxBridge& operator=(const PnxBridge&) = delete;

    QMqttSocket* socket() const override { return m_socket; }
    const QSharedPointer<Zir::Linker0>& lightIndex() const override { return m_lightIndex; }

    // Moves the client's session from the service's life to the broker connection's (on) and
    // back (off).
    void exchangeSignals(bool on) override;
    // The archive of the broker's project over the broker connection; false when none came.
    bool fetchArchive() override;
    // Indexes the freshly parsed project's equipment for the type suffixes of command topics.
    void indexProject() override;
    void releaseProject() override;

    // On every (re)connection: the topics of this project and session, and those the client
    // subscribed through the session.
    void subscribe() override;
    void subscribeForClient(const QStringList& topics) override;
    void unsubscribeForClient(const QStringList& topics) override;
    void receive(const QString& topic, const QByteArray& payload) override;
    bool tryParse(const QString& topic, Tokens& tokens, QString& tag) const;

    QString topicTypeSuffixById(int id) const override;
    // 0 published, -1 not.
    int sendVariable(const Variable& variable) override;
    // 0 done (published or acknowledged with an error code), -1 failed.
    int sendSynItem(const Rozodu::SynItem* item) override;
    // The error code of an item's acknowledgement when the item could not be published.
    static constexpr int notPublishedCode = 3;
    void sendAckItem(const Rozodu::SynItem* item, int code, const QString& text) override;
    QJsonObject ferroOutput(const Rozodu::SynItem* item) const override;

private:
    void writeItem(const QByteArray& json);

    QPnxService& m_service;
    QMqttSocket* m_socket = nullptr;
    // Set once a changed archive hash was reported; never cleared for this object.
    bool m_hashChangeAnnounced = false;
    // The client's own subscriptions, renewed on every reconnection; capped, as it is held.
    static constexpr int maxClientTopics = 1024;
    QStringList m_clientTopics;
    QSharedPointer<Zir::Linker0> m_lightIndex;
};

} // namespace Vesk::Orvel::Synchronizer
