#pragma once

#include "entities/core/base/MailBoxDataItem.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class IEventsHandler;
class INameSolver;

// What a mail manager offers the bookable rooms and workplaces: their subscription, the poll
// results dispatched to them, the account in use and the calendar operations. Every operation
// with an error out-parameter writes 0 there on success and a network error code otherwise; the
// caller presets it to -1, so one that writes nothing reports a failure. The JSON results are
// answer objects ({"Items": [...]}).
class IEventsScheduler
{
public:
    IEventsScheduler();

    // Polling on and off; the managers wrap both with their own start and stop.
    virtual void startFilling();
    virtual void stopFilling();
    // The resource's mailbox name and address as the last poll resolved them.
    virtual QPair<QString, QString> resourcePair(QUuid resource) const = 0;
    virtual QSharedPointer<INameSolver> nameSolver(QUuid resource) const = 0;
    // The directory entries that match a mailbox alias, each an object with "Mailbox" {"Name",
    // "EmailAddress", "RoutingType", "MailboxType"} and "Contact" {"ContactSource",
    // "DirectoryId"}. A manager may block until its calendar server answers.
    virtual QJsonArray resolve(const QString& alias) const = 0;
    virtual quint32 pollRate() const = 0;
    virtual QString login() const = 0;
    virtual QString domain() const = 0;
    virtual quint8 daysToPwdExpWarning() const = 0;
    virtual QTimeZone timeZone() const = 0;
    virtual QByteArray timeZoneWindowsId() const = 0;
    virtual QJsonObject foundPeopleObject(QString query, int* error) const = 0;
    // The calendar folders of the mailboxes; the account's own when the set is empty.
    virtual QJsonObject foldersFindObject(QSet<QString> mailboxes, QString impersonation, int* error) const = 0;
    virtual QJsonObject eventsFindObject(QJsonArray folders, QSet<QString> uids, QString impersonation,
                                         int* error) const = 0;
    // The items of a time window, only those of the given locations when the set is not empty.
    virtual QJsonObject eventsFindObject(QJsonArray folders, QDateTime start, QDateTime end,
                                         QSet<QString> locations, int* error) const = 0;
    virtual QJsonObject eventsDumpObject(QJsonArray items, bool withAttendees, int* error) const = 0;
    virtual QJsonObject eventsGetMembers(QJsonArray items, int* error) const = 0;
    virtual QJsonObject getUserPhoto(QString email, int* error) const = 0;
    // resource is (location text, resource address).
    virtual QJsonObject eventAppendObject(QPair<QString, QString> resource, bool saveInResourceCalendar,
                                          QDateTime start, QDateTime end, QString subject, QString body,
                                          QStringList required, QStringList optional, bool inviteResource,
                                          int* error) const = 0;
    virtual QJsonObject eventsUpdateBound(QJsonArray items, QList<QPair<QDateTime, QDateTime>> bounds,
                                          QString impersonation, int* error) const = 0;
    virtual QJsonObject eventsAcceptObject(QJsonArray items, bool saveOnly, QString impersonation,
                                           int* error) const = 0;
    virtual QJsonObject eventsCancelObject(QJsonArray items, bool saveOnly, QString impersonation,
                                           int* error) const = 0;
    virtual QJsonObject eventsDeleteObject(QJsonArray items, bool hardDelete, QString impersonation,
                                           int* error) const = 0;
    // Last, so that the operations keep their places; the subscriptions' clean-up goes with it.
    virtual ~IEventsScheduler();

    // Adds an IEventsHandler under the key (again: a second delivery) and tells it the mode at
    // once; anything else is ignored. The entries go when the object is destroyed.
    void subscribe(QUuid key, QObject* object);
    // One poll result to every handler of the key, newest subscription first.
    void dispatch(QUuid key, bool valid, QJsonObject personal, QJsonObject resource, QSet<QString> keys) const;
    QSet<QUuid> dispatchKeys() const;
    void cleanup();

    bool filling;
    bool privateProcessing;
    MailBoxDataItem accountMailbox;
    QMultiMap<QUuid, IEventsHandler*> handlers;

private:
    // The handlers' destroyed connections, cut when the scheduler goes first.
    QVector<QMetaObject::Connection> m_watches;
};

} // namespace Vesk::Orvel::Logic::Entities

// Reached by its name through qobject_cast, whatever the manager's class.
Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IEventsScheduler, "IEventsScheduler")
