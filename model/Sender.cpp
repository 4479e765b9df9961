/*
 * Reads sender records from JSON and writes them back. Sender::fill takes the type first, because
 * the type decides which data class is created, and the new object then reads its own fields
 * through the virtual fill. Saving goes the same way in reverse, and the timestamped form builds
 * on the plain one. The display name is handled in one shared base, which both data classes call.
 */
#include "model/Sender.h"

#include "app/json/JsonReaders.h"
#include "model/ModelLog.h"

#include <QDateTime>

namespace Vesk::Orvel::Auth {

namespace {
const char kType[] = "type";
const char kData[] = "data";
} // namespace

SenderData::~SenderData() = default;
SenderDataDefaultDesc::~SenderDataDefaultDesc() = default;
SenderDefaultData::~SenderDefaultData() = default;
SenderUserData::~SenderUserData() = default;
Sender::~Sender() = default;

void SenderDataDefaultDesc::fill(const QJsonObject& object)
{
    m_displayName = getField<QString>(object, "displayName", true);
}

QJsonObject SenderDataDefaultDesc::save() const
{
    QJsonObject o;
    o.insert(QStringLiteral("displayName"), m_displayName);
    return o;
}

void SenderDefaultData::fill(const QJsonObject& object)
{
    // JsonItem is inherited twice, through XSenderData and through SenderDataDefaultDesc. This one
    // override serves both and forwards to the latter.
    SenderDataDefaultDesc::fill(object);
}

QJsonObject SenderDefaultData::save() const
{
    return SenderDataDefaultDesc::save();
}

void SenderUserData::fill(const QJsonObject& object)
{
    SenderDataDefaultDesc::fill(object);
    m_id = getField<int>(object, "id", true);
}

QJsonObject SenderUserData::save() const
{
    QJsonObject o = SenderDataDefaultDesc::save();
    o.insert(QStringLiteral("id"), m_id);
    return o;
}

void Sender::set_data(SenderData* data)
{
    // constData() compares without detaching; the non-const data() would first clone a part that
    // another sender shares.
    if (m_data.constData() != data)
        m_data = data;
}

void Sender::fill(const QJsonObject& object)
{
    m_type = getField<SenderType>(object, kType, true);

    const auto dataIt = object.constFind(QLatin1String(kData));
    if (dataIt == object.constEnd())
        return;
    if (!dataIt->isObject()) {
        qCWarning(lcModel, "data is not object");
        return;
    }
    SenderData* data = nullptr;
    switch (m_type) {
    case SenderType::User:
        data = new SenderUserData;
        break;
    case SenderType::Service:
        data = new SenderDefaultData;
        break;
    // No data class belongs to any other type value, so the data member is ignored.
    default:
        return;
    }
    // The virtual call reads what the created class needs: displayName and id for a User,
    // displayName alone for a Service.
    data->fill(dataIt->toObject());
    set_data(data);
}

QJsonObject Sender::save() const
{
    QJsonObject o;
    o.insert(QLatin1String(kType), enumToStr<SenderType>(m_type));
    // Without a data part the key is left out, not written as null.
    if (const SenderData* data = m_data.constData())
        o.insert(QLatin1String(kData), data->save());
    return o;
}

QJsonObject Sender::save(const QDateTime& timestamp) const
{
    QJsonObject o = save();
    o.insert(QStringLiteral("timestamp"),
             timestamp.isValid() ? timestamp.toString(Qt::ISODateWithMs) : QString(QLatin1String("")));
    return o;
}

void fillDisplayName(const Sender* sender, QString& name)
{
    if (!sender)
        return;
    if (sender->type() != SenderType::User && sender->type() != SenderType::Service)
        return;
    // SenderData and SenderDataDefaultDesc are unrelated bases of the same object, so only
    // dynamic_cast can cross from one to the other. It gives null for a sender without data, and
    // name then stays.
    if (const auto* desc = dynamic_cast<const SenderDataDefaultDesc*>(sender->get_data()))
        name = desc->displayName();
}

} // namespace Vesk::Orvel::Auth
