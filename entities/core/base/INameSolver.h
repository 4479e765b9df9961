#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

// The columns of a resolved mailbox entry's "Mailbox" object; each is looked up under its
// enumerator's key name.
class MailBoxColumn
{
    Q_GADGET
public:
    enum Enum { Name = 0, EmailAddress = 1, RoutingType = 2, MailboxType = 3 };
    Q_ENUM(Enum)
};

// The columns of a resolved mailbox entry's "Contact" object, looked up the same way.
class ContactColumn
{
    Q_GADGET
public:
    enum Enum { ContactSource = 0, DirectoryId = 1 };
    Q_ENUM(Enum)
};

// A mailbox whose alias its mail manager resolves into directory entries, read by row and
// column. The mail managers hand it out by the provider's key.
class INameSolver
{
public:
    virtual QString alias() const = 0;
    // Replaces the entries with what the mail manager resolves; may block while it does.
    virtual void getAliasEntries() = 0;
    virtual void clearAliasEntries() = 0;
    virtual int aliasEntriesCount() const = 0;
    // Text, or an invalid variant for a row, object or key that is not there.
    virtual QVariant getMailboxInfo(int row, MailBoxColumn::Enum column) const = 0;
    virtual QVariant getContactInfo(int row, ContactColumn::Enum column) const = 0;
    virtual ~INameSolver();
};

} // namespace Vesk::Orvel::Logic::Entities
