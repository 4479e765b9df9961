#pragma once

#include <QVector>

namespace Vesk::Orvel::Rozodu {

class AckItem;
class SynItem;

// Where items are handed over for sending. The writer takes the items and disposes of them;
// the caller never frees what it handed over.
class JIPacketWriter
{
public:
    virtual void sendRozoduSynPacket(const QVector<SynItem*>& items) = 0;
    virtual void sendRozoduAckPacket(const QVector<AckItem*>& items) = 0;
    virtual ~JIPacketWriter();
};

} // namespace Vesk::Orvel::Rozodu
