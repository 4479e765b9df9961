#pragma once

#include <QJsonArray>

class QString;

namespace Vesk::Orvel::Logic::Entities {

// Managers that fill an events schedule (the meeting-room mailboxes) implement this, so the
// registry can start and stop their filling without knowing their class, and a mailbox can
// have its alias resolved by the manager it belongs to.
class IEventsScheduler
{
public:
    virtual ~IEventsScheduler();
    virtual void startFilling();
    virtual void stopFilling();
    // The directory entries that match a mailbox alias, each an object with "Mailbox" {"Name",
    // "EmailAddress", "RoutingType", "MailboxType"} and "Contact" {"ContactSource",
    // "DirectoryId"}. A manager may block until its calendar server answers; none is empty.
    virtual QJsonArray resolve(const QString& alias) const;
};

} // namespace Vesk::Orvel::Logic::Entities
