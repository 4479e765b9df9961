#pragma once

#include <QSharedPointer>

class QByteArray;
class QString;

namespace Vesk::Orvel::Synchronizer {

class LNavoStreamWrapper;
class MQTTManagerObject;
class SessionBase;

// The topic manager a gateway session owns: its subscriptions travel to the far end as session
// packets, and the broker messages the session reads are dispatched through it. Declared here and
// defined with the topics (topics/MQTTManager.cpp), so that the session names no topic class.

// A new manager that writes through `wrapper`, a child of `session`.
QSharedPointer<MQTTManagerObject> makeSessionTopics(LNavoStreamWrapper& wrapper, SessionBase* session);
// Hands one received message to the manager's readers, under the manager's lock.
void dispatchSessionTopic(MQTTManagerObject& manager, const QString& topic, const QByteArray& payload);

} // namespace Vesk::Orvel::Synchronizer
