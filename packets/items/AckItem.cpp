/*
 * Reads, writes and hands out the optional error of an acknowledgement, on top of the fields that
 * BundleItem handles. The error sits in a QSharedDataPointer, so copied items share it until
 * non-const access detaches it.
 */
#include "packets/items/AckItem.h"

#include "packets/PacketsLog.h"

namespace Vesk::Orvel::Rozodu {

AckItem::AckItem(const QUuid* key, const QDateTime& timestamp) : XBundleItem<AckItem>(key, timestamp) {}
AckItem::AckItem(const QUuid* key, long long ms) : XBundleItem<AckItem>(key, ms) {}
AckItem::AckItem() = default;
AckItem::~AckItem() = default;

void AckItem::set_error(AckErrorBase* error)
{
    // constData() compares without detaching; data() could clone a shared error and so return a
    // different pointer.
    if (m_error.constData() != error)
        m_error = error;
}

QJsonObject AckItem::getRawError() const
{
    return m_error ? m_error->save() : QJsonObject();
}

bool AckItem::getAckErrorBase(QSharedDataPointer<AckErrorBase>& error) const
{
    // Overwrites the caller's pointer even when there is no error, leaving it null.
    error = m_error;
    if (!error)
        return false;
    // Item and caller share the error at this point, so detaching gives the caller its own copy to
    // change while the item's stays as it was.
    error.detach();
    return true;
}

void AckItem::fill(const QJsonObject& object)
{
    BundleItem::fill(object);
    const auto error = object.constFind(QLatin1String("error"));
    if (error == object.constEnd())
        return;
    // An explicit null is not an object either, so it is logged and m_error stays as it is.
    if (!error->isObject()) {
        qCWarning(lcPackets, "error is not object");
        return;
    }
    auto* e = new DefaultAckError;
    e->fill(error->toObject());
    set_error(e);
}

QJsonObject AckItem::save() const
{
    QJsonObject o = BundleItem::save();
    if (m_error)
        o.insert(QStringLiteral("error"), m_error->save());
    return o;
}

} // namespace Vesk::Orvel::Rozodu
