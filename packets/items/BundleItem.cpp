/*
 * Builds, reads and writes the address, key, time stamp and sender that items share. A constructed
 * item gets its key at once, while one being read starts empty and takes only what the object
 * contains. Writing mirrors this by leaving out each part that is missing or invalid.
 */
#include "packets/items/BundleItem.h"

#include "app/json/JsonReaders.h"

namespace Vesk::Orvel::Rozodu {

namespace {

// Passing a key copies its value, which lets an acknowledgement carry the key of its command.
QUuid keyOrNew(const QUuid* key)
{
    return key ? *key : QUuid::createUuid();
}

} // namespace

BundleItem::BundleItem(const QUuid* key, const QDateTime& timestamp)
    : m_key(new QValueShell<QUuid>(keyOrNew(key))), m_timestamp(timestamp)
{
}

// A negative ms dates the item in the past: -5000 gives five seconds ago.
BundleItem::BundleItem(const QUuid* key, long long ms)
    : BundleItem(key, QDateTime::currentDateTime().addMSecs(ms))
{
}

BundleItem::~BundleItem() = default;

void BundleItem::set_address(Address* address)
{
    // Compares through constData() because data() would detach a shared address and return a
    // different pointer.
    if (m_address.constData() != address)
        m_address = address;
}

void BundleItem::set_key(QValueShell<QUuid>* key)
{
    if (m_key.constData() != key)
        m_key = key;
}

QUuid BundleItem::keyValue() const
{
    return m_key ? m_key->value() : QUuid();
}

void BundleItem::set_sender(Auth::Sender* sender)
{
    if (m_sender.constData() != sender)
        m_sender = sender;
}

void BundleItem::fill(const QJsonObject& object)
{
    const auto address = object.constFind(QLatin1String("address"));
    // An explicit null counts as a missing address and keeps the current one; the sender below
    // follows the same rule.
    if (address != object.constEnd() && !address->isNull()) {
        auto* a = new Address;
        a->fill(getValue<QJsonObject>(*address));
        set_address(a);
    }
    const auto key = object.constFind(QLatin1String("key"));
    if (key != object.constEnd())
        set_key(new QValueShell<QUuid>(getValue<QUuid>(*key)));
    setJsonField(object, &m_timestamp, "timestamp", false);
    const auto sender = object.constFind(QLatin1String("sender"));
    if (sender != object.constEnd() && !sender->isNull()) {
        auto* s = new Auth::Sender;
        s->fill(getValue<QJsonObject>(*sender));
        set_sender(s);
    }
}

QJsonObject BundleItem::save() const
{
    QJsonObject o;
    if (m_address)
        o.insert(QStringLiteral("address"), m_address->save());
    if (m_key)
        o.insert(QStringLiteral("key"), m_key->value().toString(QUuid::WithBraces));
    // An item read without a time stamp holds an invalid QDateTime, so the field is left out
    // instead of being written as an empty string.
    if (m_timestamp.isValid())
        o.insert(QStringLiteral("timestamp"), m_timestamp.toString(Qt::ISODateWithMs));
    if (m_sender)
        o.insert(QStringLiteral("sender"), m_sender->save());
    return o;
}

} // namespace Vesk::Orvel::Rozodu
