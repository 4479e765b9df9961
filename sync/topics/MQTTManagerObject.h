#pragma once

#include "packets/classid/ClassId.h"
#include "sync/variables/HeldStore.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QRecursiveMutex>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

namespace Vesk::Orvel::Synchronizer {

class ITopicReader;

// Dispatches broker messages through a tree of topic levels. A message goes to the reader of
// its exact topic, or else to the reader of the deepest registered level on its path (so a
// registration receives the topics below it); with no reader on the path it is held, the
// latest per topic, and retried every 500 ms.
class MQTTManagerObject : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxHeldMessages = 4096;

    struct TreeNode
    {
        ITopicReader* reader = nullptr;
        QMap<QString, QSharedPointer<TreeNode>> children;
    };

    explicit MQTTManagerObject(QObject* parent = nullptr);
    ~MQTTManagerObject() override;

    QRecursiveMutex& mutex() { return m_mutex; }

    void setProjectID(int id) { m_projectId = id; }
    int projectID() const { return m_projectId; }

    void registerTopic(const QString& topic, ITopicReader* reader);
    void unregisterTopic(const QString& topic);
    void processItem(const QString& topic, const QByteArray& payload);

    int heldMessageCount() const { return m_held.size(); }

    // The suffix of every per-entity topic: the class path of cls with the ids of the entity
    // and its hardware parents; empty when the class has no path under a known root group.
    static QString topicTail(QVector<int>& ids, Rozodu::ClassId::Enum cls, bool flag);

public Q_SLOTS:
    virtual void sendSubscribePacket(const QStringList& topics) = 0;
    virtual void sendUnsubscribePacket(const QStringList& topics) = 0;

private Q_SLOTS:
    void processExtraData();

private:
    ITopicReader* readerFor(const QString& topic) const;

    QRecursiveMutex m_mutex;
    QTimer m_timer;
    int m_projectId = -1;
    bool m_registeredSincePass = false;
    HeldStore<QString, QByteArray> m_held{maxHeldMessages, "broker messages"};
    QSharedPointer<TreeNode> m_root = QSharedPointer<TreeNode>::create();
};

} // namespace Vesk::Orvel::Synchronizer
