/*
 * Reads and writes a command or state item as JSON on top of the base item's fields, and manages
 * its shared value holder. Reading has a fixed order: base fields, action, flags, then data,
 * because the holder for the data is chosen by address and action together. Each handled action
 * has its own makeData method, and a null from it means that no data is read.
 */
#include "packets/items/SynItem.h"

#include "app/json/JsonReaders.h"
#include "packets/PacketsLog.h"

namespace Vesk::Orvel::Rozodu {

SynItem::SynItem(const QUuid* key, const QDateTime& timestamp) : XBundleItem<SynItem>(key, timestamp) {}
SynItem::SynItem(const QUuid* key, long long ms) : XBundleItem<SynItem>(key, ms) {}
SynItem::SynItem() = default;
SynItem::~SynItem() = default;

// The check uses constData(), which does not detach a shared holder; passing the pointer already
// held changes nothing.
void SynItem::set_data(SynDataBase* data)
{
    if (m_data.constData() != data)
        m_data = data;
}

QJsonObject SynItem::getRawData() const
{
    return m_data ? m_data->save() : QJsonObject();
}

bool SynItem::getSynDataBase(QSharedDataPointer<SynDataBase>& holder) const
{
    holder = m_data;
    if (!holder)
        return false;
    // Right after the assignment two pointers share the holder, so this makes a copy, and changes
    // through `holder` do not reach the item.
    holder.detach();
    return true;
}

void SynItem::fill(const QJsonObject& object)
{
    BundleItem::fill(object);
    if (!object.contains(QLatin1String("action"))) {
        qCWarning(lcPackets, "action not exists");
        return;
    }
    m_action = Action::Enum(strToEnum<Action>(getField<QString>(object, "action", true)));

    const auto flags = object.constFind(QLatin1String("flags"));
    // Absent or null flags leave m_flags as it was.
    if (flags != object.constEnd() && !flags->isNull())
        fillJsonFlags(&m_flags, object, "flags");

    const auto data = object.constFind(QLatin1String("data"));
    // Absent data passes silently, while a value of another kind, null included, is logged.
    if (data == object.constEnd())
        return;
    if (!data->isObject()) {
        qCWarning(lcPackets, "data is not object");
        return;
    }
    // Holders are chosen by the address's class: without one there is nothing to choose by.
    if (!get_address())
        return;
    SynDataBase* holder = nullptr;
    switch (m_action) {
    case Action::list: holder = makeDataList(); break;
    case Action::get: holder = makeDataGet(); break;
    case Action::set: holder = makeDataSet(); break;
    case Action::reset: holder = makeDataReset(); break;
    case Action::state: holder = makeDataState(); break;
    case Action::run: holder = makeDataRun(); break;
    case Action::found: holder = makeDataFound(); break;
    case Action::progress: holder = makeDataProgress(); break;
    default: return;
    }
    if (!holder)
        return;
    holder->fill(data->toObject());
    set_data(holder);
}

QJsonObject SynItem::save() const
{
    QJsonObject o = BundleItem::save();
    o.insert(QStringLiteral("action"), enumToStr<Action>(m_action));
    saveJsonFlags(m_flags, o, "flags", false);
    if (m_data)
        o.insert(QStringLiteral("data"), m_data->save());
    return o;
}

// List and reset give null whatever the address, so fill() ignores data sent with them.
SynDataBase* SynItem::makeDataList()
{
    return nullptr;
}

SynDataBase* SynItem::makeDataReset()
{
    return nullptr;
}

} // namespace Vesk::Orvel::Rozodu
