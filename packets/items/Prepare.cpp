#include "packets/items/Prepare.h"

#include "packets/items/AckPacket.h"
#include "packets/items/SynPacket.h"

#include <QJsonDocument>

namespace Vesk::Orvel::Rozodu {

namespace {

template<typename Packet, typename Item>
QByteArray preparePacket(const QVector<Item*>& items, bool dropKeys)
{
    Packet packet;
    auto& list = packet.items();
    list.reserve(items.size());
    for (Item* item : items)
        list.append(QSharedDataPointer<Item>(item));
    if (dropKeys) {
        for (auto& entry : list) {
            // data() copies an item that someone else still holds, so only the copy loses its key.
            if (entry)
                entry.data()->set_key(nullptr);
        }
    }
    return QJsonDocument(packet.save()).toJson(QJsonDocument::Compact);
}

} // namespace

QByteArray prepare(const QVector<SynItem*>& items, bool dropKeys)
{
    return preparePacket<SynPacket>(items, dropKeys);
}

QByteArray prepare(const QVector<AckItem*>& items, bool dropKeys)
{
    return preparePacket<AckPacket>(items, dropKeys);
}

} // namespace Vesk::Orvel::Rozodu
