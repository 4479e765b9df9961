#pragma once

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// What a bookable room or workplace implements to hear from the mail manager it subscribed to.
class IEventsHandler
{
public:
    // The manager's private-processing mode, told on subscription and on every account change;
    // with reset the handler drops the calendar data it holds until the next poll result.
    virtual void fillProcessing(bool usePrivate, bool reset) = 0;
    // One poll result: whether the resource's calendar was read without error, the answers of the
    // account's own calendar and of the resource's, and the addresses of the distribution group.
    virtual void fillData(bool valid, QJsonObject personal, QJsonObject resource, QSet<QString> keys) = 0;
    virtual ~IEventsHandler();
};

} // namespace Vesk::Orvel::Logic::Entities

// Reached by its name through qobject_cast, whatever the resource's class.
Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IEventsHandler, "IEventsHandler")
