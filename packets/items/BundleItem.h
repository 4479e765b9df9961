#pragma once

#include "app/json/JsonItem.h"
#include "app/values/QClonable.h"
#include "app/values/QValueShell.h"
#include "model/Sender.h"
#include "packets/items/Address.h"
#include "packets/items/ItemType.h"

#include <QDateTime>
#include <QSharedDataPointer>
#include <QUuid>

namespace Vesk::Orvel::Rozodu {

// What command and acknowledgement items share: address, key, time stamp and sender.
// Copies share the sub-records until a non-const access detaches them.
class BundleItem : public QClonable, public JsonItem
{
public:
    // A null key pointer gives a new random key, so a constructed item always has one.
    BundleItem(const QUuid* key, const QDateTime& timestamp);
    // Time stamped now plus ms milliseconds.
    BundleItem(const QUuid* key, long long ms);
    BundleItem(const BundleItem& other) = default;
    ~BundleItem() override;

    virtual ItemType::Enum type() const = 0;

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const Address* get_address() const { return m_address.constData(); }
    Address* get_address() { return m_address.data(); }
    void set_address(Address* address);

    const QValueShell<QUuid>* get_key() const { return m_key.constData(); }
    // Null removes the key.
    void set_key(QValueShell<QUuid>* key);
    // The key, or the null UUID when the item has none.
    QUuid keyValue() const;

    const QDateTime& timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime& timestamp) { m_timestamp = timestamp; }

    const Auth::Sender* get_sender() const { return m_sender.constData(); }
    void set_sender(Auth::Sender* sender);

protected:
    // An item being read from text: no key, no time stamp.
    BundleItem() = default;

private:
    QSharedDataPointer<Address> m_address;
    QSharedDataPointer<QValueShell<QUuid>> m_key;
    QDateTime m_timestamp;
    QSharedDataPointer<Auth::Sender> m_sender;
};

// clone() as a copy of the concrete item T.
template<typename T>
class XBundleItem : public BundleItem
{
public:
    using BundleItem::BundleItem;
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }

protected:
    XBundleItem() = default;
};

} // namespace Vesk::Orvel::Rozodu
