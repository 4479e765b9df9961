/*
 * Routes messages to readers through a tree with one node per topic level, and builds the class
 * part of entity topics. processItem delivers at once when readerFor finds a reader and otherwise
 * puts the message in the held store, which the timer's processExtraData empties as readers
 * appear. Tree, store and registration flag are shared under m_mutex. Only processExtraData locks
 * it here, so callers of the other methods that touch them take the lock themselves.
 */
#include "sync/topics/MQTTManagerObject.h"

#include "app/ITopicReader.h"
#include "packets/classid/ClassIdRules.h"
#include "sync/variables/ReceiverGuard.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Synchronizer {

MQTTManagerObject::MQTTManagerObject(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &MQTTManagerObject::processExtraData);
    m_timer.start();
}

MQTTManagerObject::~MQTTManagerObject()
{
    m_timer.stop();
}

void MQTTManagerObject::registerTopic(const QString& topic, ITopicReader* reader)
{
    if (topic.isEmpty())
        return;
    TreeNode* node = m_root.data();
    for (const QString& level : topic.split(QLatin1Char('/'))) {
        QSharedPointer<TreeNode>& child = node->children[level];
        if (!child)
            child = QSharedPointer<TreeNode>::create();
        node = child.data();
    }
    // A second registration of the same topic replaces the first reader.
    node->reader = reader;
    m_registeredSincePass = true;
}

void MQTTManagerObject::unregisterTopic(const QString& topic)
{
    if (topic.isEmpty())
        return;
    TreeNode* node = m_root.data();
    for (const QString& level : topic.split(QLatin1Char('/'))) {
        const auto child = node->children.constFind(level);
        if (child == node->children.constEnd())
            return;
        node = child.value().data();
    }
    // The node stays in the tree, because deeper topics may still be registered below it.
    node->reader = nullptr;
}

ITopicReader* MQTTManagerObject::readerFor(const QString& topic) const
{
    // Levels are compared as written: "+" and "#" are ordinary level texts here.
    const TreeNode* node = m_root.data();
    // With readers on "a" and "a/b/c", the topic "a/b/d" passes "a", finds no reader at "b" and no
    // child "d", and so goes to the reader of "a".
    ITopicReader* nearest = nullptr;
    for (const QString& level : topic.split(QLatin1Char('/'))) {
        const auto child = node->children.constFind(level);
        if (child == node->children.constEnd())
            return nearest;
        node = child.value().data();
        if (node->reader)
            nearest = node->reader;
    }
    return nearest;
}

void MQTTManagerObject::processItem(const QString& topic, const QByteArray& payload)
{
    if (topic.isEmpty())
        return;
    if (ITopicReader* reader = readerFor(topic))
        reader->ProcessItem(topic, payload, 0);
    else
        m_held.put(topic, payload);
}

void MQTTManagerObject::processExtraData()
{
    QMutexLocker locker(&m_mutex);
    // A held message had no reader when it arrived; only a registration since can change that.
    if (!m_registeredSincePass)
        return;
    // Cleared before the walk, so that a registration made by a reader during this pass is kept
    // for the next one.
    m_registeredSincePass = false;
    for (quint64 arrival : m_held.arrivals()) {
        // A reader called earlier in this pass may have caused this message to be replaced or
        // dropped.
        if (!m_held.contains(arrival))
            continue;
        // Copied, because keyAt returns a reference into the store and take removes that entry.
        const QString topic = m_held.keyAt(arrival);
        ITopicReader* reader = readerFor(topic);
        if (!reader)
            continue;
        // Taken out before delivery, so a message whose reader throws is not delivered again.
        const QByteArray payload = m_held.take(arrival);
        // A held message is received now, in the guard every received message has.
        guardedReceive([&] { reader->ProcessItem(topic, payload, 0); });
    }
}

namespace {

QString lastPart(Rozodu::ClassId::Enum cls)
{
    // Without an underscore lastIndexOf gives -1, and mid(0) returns the whole key.
    const QString key = Rozodu::classIdKey(cls);
    return key.mid(key.lastIndexOf(QLatin1Char('_')) + 1);
}

} // namespace

// The path's first class picks the layout, and an unknown root, or an Equipment or Location path
// lacking a level or an id, gives an empty string rather than a partial topic. Equipment puts the
// id after the level name, Location before it. Unless isDuvovodaz holds for cls, its own last key
// part is appended.
QString MQTTManagerObject::topicTail(QVector<int>& ids, Rozodu::ClassId::Enum cls, bool flag)
{
    using Rozodu::ClassId;
    QVector<ClassId::Enum> path;
    if (!Rozodu::getClassIdsPath(cls, path, flag) || path.isEmpty())
        return QString();

    const QString slash = QStringLiteral("/");
    const ClassId::Enum root = path.first();
    QString tail = slash + Rozodu::classIdKey(root);
    switch (root) {
    case ClassId::Equipment:
        if (path.size() < 2 || ids.isEmpty())
            return QString();
        tail += slash + lastPart(path.at(1)) + slash + QString::number(ids.first());
        break;
    case ClassId::Location:
        if (path.size() < 2 || ids.isEmpty())
            return QString();
        tail += slash + QString::number(ids.first()) + slash + lastPart(path.at(1));
        break;
    case ClassId::History:
        break;
    case ClassId::Hardware:
        // This shortens the caller's vector as well, since ids is a reference.
        if (flag && !ids.isEmpty())
            ids.removeFirst();
        // Ids pair with the levels below the root: levels A and B with ids 4 and 9 give
        // "/A/4/B/9". Surplus ids or levels are left out.
        for (int i = 0; i < ids.size() && i + 1 < path.size(); ++i)
            tail += slash + lastPart(path.at(i + 1)) + slash + QString::number(ids.at(i));
        break;
    default:
        return QString();
    }
    if (!Rozodu::isDuvovodaz(cls))
        tail += slash + lastPart(cls);
    return tail;
}

} // namespace Vesk::Orvel::Synchronizer
