#include "entities/hardware/live/EwsResourceObject.h"

#include "entities/core/base/IEventsScheduler.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The column of the entry's part named group, as text; invalid where the row, the part or the
// key is not there. A value that is not a string is shown as empty text, not as its number.
template<class Column>
QVariant entryInfo(const QJsonArray& entries, int row, const char* group, typename Column::Enum column)
{
    if (row < 0 || row >= entries.size())
        return {};
    const QJsonValue part = entries.at(row).toObject().value(QLatin1String(group));
    if (!part.isObject())
        return {};
    const char* key = QMetaEnum::fromType<typename Column::Enum>().valueToKey(column);
    if (!key)
        return {};
    const QJsonValue value = part.toObject().value(QLatin1String(key));
    if (value.isUndefined())
        return {};
    return QVariant(value.isString() ? value.toString() : QStringLiteral(""));
}

} // namespace

EwsResourceObject::EwsResourceObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::EwsMailboxAttributes, void>(record, manager)
{
}

EwsResourceObject::~EwsResourceObject() = default;

Rozodu::ClassId::Enum EwsResourceObject::self() const
{
    return Rozodu::ClassId::Unknown;
}

QString EwsResourceObject::alias() const
{
    return attributes() ? attributes()->get_alias() : QString();
}

void EwsResourceObject::getAliasEntries()
{
    if (!attributes())
        return;
    const QSharedPointer<IEntity> parent = zirParent();
    if (const auto* scheduler = dynamic_cast<const IEventsScheduler*>(parent.data()))
        m_entries = scheduler->resolve(alias());
}

void EwsResourceObject::clearAliasEntries()
{
    m_entries = QJsonArray();
}

int EwsResourceObject::aliasEntriesCount() const
{
    return m_entries.size();
}

QVariant EwsResourceObject::getMailboxInfo(int row, MailBoxColumn::Enum column) const
{
    return entryInfo<MailBoxColumn>(m_entries, row, "Mailbox", column);
}

QVariant EwsResourceObject::getContactInfo(int row, ContactColumn::Enum column) const
{
    return entryInfo<ContactColumn>(m_entries, row, "Contact", column);
}

} // namespace Vesk::Orvel::Logic::Entities
