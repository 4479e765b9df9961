#pragma once

#include "sync/topics/MQTTManagerObject.h"

namespace Vesk::Orvel::Synchronizer {

class LNavoStreamWrapper;
class SessionBase;

// The topic manager of a session: subscriptions travel to the far end as session packets.
class MQTTManager : public MQTTManagerObject
{
    Q_OBJECT
public:
    MQTTManager(LNavoStreamWrapper& wrapper, SessionBase* session);

public Q_SLOTS:
    void sendSubscribePacket(const QStringList& topics) override;
    void sendUnsubscribePacket(const QStringList& topics) override;

private:
    void send(quint32 type, const QStringList& topics);

    LNavoStreamWrapper& m_wrapper;
};

} // namespace Vesk::Orvel::Synchronizer
