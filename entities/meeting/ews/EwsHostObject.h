#pragma once

#include "entities/meeting/ews/EwsBaseObject.h"

#include <QTimer>

namespace Vesk::Orvel::Logic::Entities {

// The mail manager of projects from a server or a broker: every calendar, directory and photo
// operation is one request to the web-services server at the record's address, with the
// credentials of the account in use. Besides the poller it keeps the account's own name, picture
// and password-expiry warning fresh, every sixty poll intervals.
class EwsHostObject : public EwsBaseObject
{
    Q_OBJECT
public:
    EwsHostObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* session,
                  QObject& options);
    ~EwsHostObject() override;

    // The culture of the meetings this manager creates.
    static QString culture();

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

    const QTimer& accountTimer() const { return m_accountTimer; }

private slots:
    // The account's name and picture from the directory, then the expiry warning; re-armed while
    // polling is on.
    void fillAccountData(bool reset = false);

private:
    void refreshAccount(bool reset);
    // The text when it is not null, else the account's impersonation.
    QString chosen(const QString& impersonation) const;
    quint16 zone() const;

    QTimer m_accountTimer;
};

} // namespace Vesk::Orvel::Logic::Entities
