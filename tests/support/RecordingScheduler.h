#pragma once

#include "entities/core/base/IEventsScheduler.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <functional>

namespace BelvoTest {

// A mail manager's scheduler side for the tests of any layer: every operation appends one line
// to `calls` ("foldersFindObject", "eventsFindObject(window)", ...) and answers what `answers`
// holds under its name (the empty answer otherwise) with the error code `errors` holds (0
// otherwise). `onCall`, when set, runs last inside each calendar operation, where a test does what
// a nested event would do while a server is awaited (the scheduler may be gone when it returns).
class RecordingScheduler : public Vesk::Orvel::Logic::Entities::IEventsScheduler
{
public:
    QPair<QString, QString> resourcePair(QUuid resource) const override;
    QSharedPointer<Vesk::Orvel::Logic::Entities::INameSolver> nameSolver(QUuid resource) const override;
    QJsonArray resolve(const QString& alias) const override;
    quint32 pollRate() const override { return rate; }
    QString login() const override { return QStringLiteral("login"); }
    QString domain() const override { return QStringLiteral("domain.example"); }
    quint8 daysToPwdExpWarning() const override { return 0; }
    QTimeZone timeZone() const override { return QTimeZone::utc(); }
    QByteArray timeZoneWindowsId() const override { return QByteArrayLiteral("UTC"); }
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

    mutable QStringList calls;
    // Per call, the arguments a test may want to read back (the window, the mailboxes asked).
    mutable QList<QVariantList> arguments;
    QHash<QString, QJsonObject> answers;
    QHash<QString, int> errors;
    // The operations that leave the error out-parameter as the caller set it, as a server's
    // request layer does when it has nothing to ask.
    QSet<QString> untouched;
    QHash<QString, QJsonArray> resolutions;
    QHash<QUuid, QSharedPointer<Vesk::Orvel::Logic::Entities::INameSolver>> solvers;
    quint32 rate = 10000;
    std::function<void(const QString&)> onCall;

private:
    QJsonObject answer(const QString& name, const QVariantList& args, int* error) const;
};

} // namespace BelvoTest
