#pragma once

#include "entities/meeting/ews/EwsBaseObject.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QTimer>
#include <QUuid>

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

// The mail manager of demo, file and cloud projects: a calendar kept in memory, one folder per
// room or workplace mailbox of the manager, a few meetings seeded per mailbox at construction,
// every scheduler operation answered from it at once. Nothing goes to a network.
class EwsDemoObject : public EwsBaseObject
{
    Q_OBJECT
public:
    EwsDemoObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* session,
                  QObject& options);
    // The same at a given moment, from which the seeded meetings are placed.
    EwsDemoObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* session,
                  QObject& options, const QDateTime& now);
    ~EwsDemoObject() override;

    // The domain of the demo's addresses, the demo account's own.
    static QString demoDomain();
    // count random bytes of 0..127, in Base64 or in lower-case hexadecimal.
    static QString keyGen(int count, bool hex);
    // The seeded meetings of a display name: 0 to 3.
    static int seededMeetings(const QString& displayName);

    void startFilling() override;
    void stopFilling() override;
    QJsonArray resolve(const QString& alias) const override;
    void getDgroupMembers() override;
    QJsonObject foundPeopleObject(QString query, int* error) const override;
    QJsonObject foldersFindObject(QSet<QString> mailboxes, QString impersonation, int* error) const override;
    QJsonObject eventsFindObject(QJsonArray folders, QSet<QString> uids, QString impersonation,
                                 int* error) const override;
    QJsonObject eventsFindObject(QJsonArray folders, QDateTime start, QDateTime end, QSet<QString> locations,
                                 int* error) const override;
    QJsonObject eventsDumpObject(QJsonArray items, bool withAttendees, int* error) const override;
    QJsonObject eventsGetMembers(QJsonArray items, int* error) const override;
    QJsonObject getUserPhoto(QString email, int* error) const override;
    QJsonObject eventAppendObject(QPair<QString, QString> resource, bool saveInResourceCalendar, QDateTime start,
                                  QDateTime end, QString subject, QString body, QStringList required,
                                  QStringList optional, bool inviteResource, int* error) const override;
    QJsonObject eventsUpdateBound(QJsonArray items, QList<QPair<QDateTime, QDateTime>> bounds,
                                  QString impersonation, int* error) const override;
    QJsonObject eventsAcceptObject(QJsonArray items, bool saveOnly, QString impersonation,
                                   int* error) const override;
    QJsonObject eventsCancelObject(QJsonArray items, bool saveOnly, QString impersonation,
                                   int* error) const override;
    QJsonObject eventsDeleteObject(QJsonArray items, bool hardDelete, QString impersonation,
                                   int* error) const override;

    // Mailbox address to (display name, resource id), and to its folder.
    const QMap<QString, QPair<QString, QUuid>>& resources() const { return m_resources; }
    const QMap<QString, QJsonObject>& folders() const { return m_folders; }
    const QJsonObject& calendar() const { return *m_calendar; }
    const QTimer& accountTimer() const { return m_accountTimer; }

public slots:
    // The account's data at a given moment (the demo's password expires thirty days on); then the
    // refresh is re-armed.
    void fillAccountData(bool reset = false);
    void fillAccountDataAt(bool reset, const QDateTime& now);

private:
    // Removes every stored item matching a key; the removed items' keys, in order.
    QJsonArray removeItems(const QJsonArray& keys) const;

    QMap<QString, QPair<QString, QUuid>> m_resources;
    QMap<QString, QJsonObject> m_folders;
    std::unique_ptr<QJsonObject> m_calendar;
    QTimer m_accountTimer;
    // The refresh's own started flag: a refresh that runs after a stop re-arms nothing.
    bool m_accountStarted = false;
};

} // namespace Vesk::Orvel::Logic::Entities
