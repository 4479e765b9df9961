/*
 * Converts a packet between its JSON object and its ordered list of shared items. The template
 * bodies live in this source, so other sources can link only against the two instantiations at the
 * end.
 */
#include "packets/items/ItemPacket.h"

#include "app/json/JsonReaders.h"
#include "packets/items/AckPacket.h"
#include "packets/items/SynPacket.h"

namespace Vesk::Orvel::Rozodu {

template<typename Item, typename Packet>
void ItemPacket<Item, Packet>::fill(const QJsonObject& object)
{
    const auto items = object.constFind(QLatin1String("items"));
    if (items == object.constEnd() || items->isNull())
        return;
    const QJsonArray array = getValue<QJsonArray>(*items);
    m_items.reserve(m_items.size() + array.size());
    for (const QJsonValue& element : array) {
        // A null element keeps its place as an empty pointer: [a, null, b] gives three entries and
        // saves back with the null in the middle.
        if (element.isNull()) {
            m_items.append(QSharedDataPointer<Item>());
            continue;
        }
        auto* item = new Item;
        item->fill(getValue<QJsonObject>(element));
        m_items.append(QSharedDataPointer<Item>(item));
    }
}

template<typename Item, typename Packet>
QJsonObject ItemPacket<Item, Packet>::save() const
{
    QJsonArray array;
    for (const auto& item : m_items)
        array.append(item ? QJsonValue(item->save()) : QJsonValue(QJsonValue::Null));
    QJsonObject o;
    o.insert(QStringLiteral("items"), array);
    return o;
}

template class ItemPacket<SynItem, SynPacket>;
template class ItemPacket<AckItem, AckPacket>;

SynPacket::~SynPacket() = default;
AckPacket::~AckPacket() = default;

} // namespace Vesk::Orvel::Rozodu
