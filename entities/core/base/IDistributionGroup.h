#pragma once

#include "entities/core/base/INameSolver.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

// The members of the project's distribution group, as the mail manager last loaded them.
class IDistributionGroup
{
public:
    virtual QString dgroup() const = 0;
    virtual void getDgroupMembers() = 0;
    virtual void clearDgroupMembers() = 0;
    virtual int dgroupMembersCount() const = 0;
    // Text of one member's field, or an invalid variant for an index or field not there.
    virtual QVariant getMailboxInfo(int index, MailBoxColumn::Enum column) const = 0;
    virtual ~IDistributionGroup();
};

} // namespace Vesk::Orvel::Logic::Entities

// Reached by its name through qobject_cast, whatever the manager's class.
Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IDistributionGroup, "IDistributionGroup")
