#pragma once

#include "entities/core/base/MailBoxDataItem.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// A mailbox as QML reads it: an attendee, an organizer or a member made from a name and address.
class CoworkingMember
{
    Q_GADGET
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString email READ email CONSTANT FINAL)
    Q_PROPERTY(QString image READ image CONSTANT FINAL)
    Q_PROPERTY(QString imageType READ imageType CONSTANT FINAL)
public:
    CoworkingMember() = default;
    explicit CoworkingMember(const MailBoxDataItem& item) : m_item(item) {}

    const QString& name() const { return m_item.name; }
    const QString& email() const { return m_item.email; }
    const QString& image() const { return m_item.image; }
    const QString& imageType() const { return m_item.imageType; }
    const MailBoxDataItem& item() const { return m_item; }

    bool operator==(const CoworkingMember& other) const
    {
        return m_item.name == other.m_item.name && m_item.email == other.m_item.email
            && m_item.image == other.m_item.image && m_item.imageType == other.m_item.imageType;
    }

private:
    MailBoxDataItem m_item;
};

// A list of mailboxes in their stored order, as QML iterates it.
QList<CoworkingMember> toMembers(const QList<MailBoxDataItem>& items);

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::CoworkingMember)
