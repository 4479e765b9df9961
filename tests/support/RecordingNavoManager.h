#pragma once

#include "sync/session/INavoManager.h"
#include "sync/topics/MQTTManagerObject.h"
#include "sync/session/PendingSession.h"
#include "sync/variables/Variable.h"

#include <QDateTime>
#include <QPair>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <functional>

namespace Vesk::Orvel::Rozodu {
class AckItem;
class SynItem;
} // namespace Vesk::Orvel::Rozodu

namespace BelvoTest {

// A topic manager that keeps every subscribe and unsubscribe request instead of sending it.
// Registration and dispatch are the real ones.
class RecordingTopicManager : public Vesk::Orvel::Synchronizer::MQTTManagerObject
{
    Q_OBJECT
public:
    QVector<QStringList> subscribed;
    QVector<QStringList> unsubscribed;
    // Called with each request as it comes (true: subscribe), for tests that look at what else
    // is in place at that moment.
    std::function<void(const QStringList& topics, bool subscribe)> observer;

public Q_SLOTS:
    void sendSubscribePacket(const QStringList& topics) override
    {
        if (observer)
            observer(topics, true);
        subscribed.append(topics);
    }
    void sendUnsubscribePacket(const QStringList& topics) override
    {
        if (observer)
            observer(topics, false);
        unsubscribed.append(topics);
    }
};

// The session manager of entity tests: everything an entity sends is kept (items with the
// time they arrived, variables with their flags); incoming data goes through the real variable
// manager, and with a topic manager subscriptions are recorded by the real topic tree.
class RecordingNavoManager : public Vesk::Orvel::Synchronizer::PendingSession,
                             public Vesk::Orvel::Synchronizer::INavoManager
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Synchronizer::INavoManager)
public:
    template<typename Item>
    struct Bundle
    {
        QDateTime arrived;
        QVector<QSharedPointer<Item>> items;
    };
    using SynBundle = Bundle<Vesk::Orvel::Rozodu::SynItem>;
    using AckBundle = Bundle<Vesk::Orvel::Rozodu::AckItem>;

    struct VariablesSend
    {
        QVector<Vesk::Orvel::Synchronizer::Variable> variables;
        bool isRequest = false;
        bool isRawData = false;
    };

    // withTopics: a broker session (getMQTTManagerPtr() gives the recording topic manager);
    // without, a session with an application server.
    explicit RecordingNavoManager(bool withTopics = false);
    ~RecordingNavoManager() override;

    void sendRozoduSynPacket(const QVector<Vesk::Orvel::Rozodu::SynItem*>& items) override;
    void sendRozoduAckPacket(const QVector<Vesk::Orvel::Rozodu::AckItem*>& items) override;
    void sendInitPacket(quint32 hash) override { initPackets.append(hash); }
    void sendVariablesPacket(const QVector<Vesk::Orvel::Synchronizer::Variable>& vars, bool isRequest,
                             bool isRawData) override;
    void sendFTransferPacket(const QByteArray& data, const QString& name) override
    {
        fileTransfers.append(qMakePair(data, name));
    }
    QSharedPointer<Vesk::Orvel::Synchronizer::MQTTManagerObject> getMQTTManagerPtr() override;

    QRecursiveMutex& mutex() { return variableManager().mutex(); }
    RecordingTopicManager* topics() const { return m_topics.data(); }
    // Ready, or back to idle, announced as the protocol session announces it.
    void setReady(bool ready)
    {
        setState(ready ? Ready : Idle);
        emit isReadyChanged(ready);
    }

    // Off: items are counted and freed at once (for long runs).
    void setKeepItems(bool keep) { m_keepItems = keep; }
    // Every item of every bundle, in the order they were sent.
    QVector<Vesk::Orvel::Rozodu::SynItem*> synItems() const;
    QVector<Vesk::Orvel::Rozodu::AckItem*> ackItems() const;
    void clear();

    QVector<SynBundle> synBundles;
    QVector<AckBundle> ackBundles;
    QVector<VariablesSend> variableSends;
    QVector<quint32> initPackets;
    QVector<QPair<QByteArray, QString>> fileTransfers;
    qint64 synItemCount = 0;
    qint64 ackItemCount = 0;

private:
    QSharedPointer<RecordingTopicManager> m_topics;
    bool m_keepItems = true;
};

} // namespace BelvoTest
