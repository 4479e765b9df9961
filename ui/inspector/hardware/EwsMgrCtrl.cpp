/*
 * Reads the mail manager through two separate interfaces, so a manager that offers just one of
 * them still shows that part. The base's completion runs gather() first and updateEntityInfo()
 * after it, once each. The rows added here come before the base's type, name and id.
 */
#include "ui/inspector/hardware/EwsMgrCtrl.h"

#include "entities/core/base/IDistributionGroup.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/tiers/ManagerObject.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace Vesk::Orvel::Logic::HardwareControls {

void EwsMgrCtrl::gather()
{
    // The array is set even when the manager has no group interface, so the page then gets an
    // empty list instead of an unset property. The keys are the enumerators' own names, so
    // renaming one of the four columns renames its key.
    QJsonArray members;
    if (const auto* group = qobject_cast<Entities::IDistributionGroup*>(manager())) {
        const int count = group->dgroupMembersCount();
        for (int index = 0; index < count; ++index) {
            QJsonObject member;
            for (const auto column : {Entities::MailBoxColumn::Name, Entities::MailBoxColumn::EmailAddress,
                                      Entities::MailBoxColumn::RoutingType, Entities::MailBoxColumn::MailboxType})
                member.insert(QString::fromLatin1(QMetaEnum::fromType<Entities::MailBoxColumn::Enum>().valueToKey(column)),
                              QJsonValue::fromVariant(group->getMailboxInfo(index, column)));
            members.append(member);
        }
    }
    // Converted, the property holds a list of variant maps, not a QJsonArray.
    setProperty("distributionGroup", members.toVariantList());
}

void EwsMgrCtrl::updateEntityInfo()
{
    if (const auto* scheduler = qobject_cast<Entities::IEventsScheduler*>(manager())) {
        addInfo("barInspectorPollRate", scheduler->pollRate());
        addInfo("barInspectorEwsLogin", scheduler->login());
        addInfo("barInspectorEwsDomain", scheduler->domain());
        addInfo("barInspectorEwsTimeZone", QString::fromLatin1(scheduler->timeZoneWindowsId()));
    }
    if (const auto* group = qobject_cast<Entities::IDistributionGroup*>(manager()))
        addInfo("barInspectorEwsDistributionGroup", group->dgroup());
    ManagerCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
