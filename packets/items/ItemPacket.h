#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"

#include <QSharedDataPointer>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

// {"items": [...]}: one element per entry, null for a null entry. Reading appends to the list.
template<typename Item, typename Packet>
class ItemPacket : public JsonItem, public JsonObject<Packet>
{
public:
    using Items = QVector<QSharedDataPointer<Item>>;

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const Items& items() const { return m_items; }
    Items& items() { return m_items; }

private:
    Items m_items;
};

} // namespace Vesk::Orvel::Rozodu
