/*
 * Answers scheduler operations from tables that a test fills in. Each calendar operation packs its
 * parameters into a variant list and goes through answer(), which records the call, looks up the
 * reply and error under the operation's name and then runs the hook. Name resolution is recorded
 * too but uses its own table, while the resource lookups leave no record.
 */
#include "support/RecordingScheduler.h"

#include "entities/core/base/INameSolver.h"

namespace BelvoTest {

using Vesk::Orvel::Logic::Entities::INameSolver;

// Appends to both lists together, so calls[i] and arguments[i] describe the same call. The name is
// the key for the answer, the error and the untouched set alike.
QJsonObject RecordingScheduler::answer(const QString& name, const QVariantList& args, int* error) const
{
    calls.append(name);
    arguments.append(args);
    // Copied out before the hook runs, so the return value does not depend on the scheduler still
    // being there. Without an entry the reply is an object with an empty "Items" array.
    const QJsonObject out = answers.value(name, QJsonObject{{"Items", QJsonArray()}});
    // An untouched operation leaves whatever value the caller had in the variable.
    if (error && !untouched.contains(name))
        *error = errors.value(name, 0);
    // Last and from a copy: the hook may destroy the scheduler, as an unload during a wait would.
    if (onCall) {
        const std::function<void(const QString&)> hook = onCall;
        hook(name);
    }
    return out;
}

QPair<QString, QString> RecordingScheduler::resourcePair(QUuid) const
{
    return {};
}

QSharedPointer<INameSolver> RecordingScheduler::nameSolver(QUuid resource) const
{
    return solvers.value(resource);
}

QJsonArray RecordingScheduler::resolve(const QString& alias) const
{
    // Recorded by hand instead of through answer(), so neither the error table nor the hook
    // applies here.
    calls.append(QStringLiteral("resolve"));
    arguments.append({alias});
    return resolutions.value(alias);
}

QJsonObject RecordingScheduler::foundPeopleObject(QString query, int* error) const
{
    return answer(QStringLiteral("foundPeopleObject"), {query}, error);
}

QJsonObject RecordingScheduler::foldersFindObject(QSet<QString> mailboxes, QString impersonation, int* error) const
{
    // A QSet has no fixed order; sorted, the mailboxes "b" and "a" are recorded as "a", "b" in
    // every run.
    QStringList sorted = mailboxes.values();
    sorted.sort();
    return answer(QStringLiteral("foldersFindObject"), {sorted, impersonation}, error);
}

QJsonObject RecordingScheduler::eventsFindObject(QJsonArray folders, QSet<QString> uids, QString impersonation,
                                                 int* error) const
{
    QStringList sorted = uids.values();
    sorted.sort();
    // The suffix tells the two overloads apart; a test must use the full name, suffix included, as
    // the key in its tables.
    return answer(QStringLiteral("eventsFindObject(uids)"), {folders, sorted, impersonation}, error);
}

QJsonObject RecordingScheduler::eventsFindObject(QJsonArray folders, QDateTime start, QDateTime end,
                                                 QSet<QString> locations, int* error) const
{
    QStringList sorted = locations.values();
    sorted.sort();
    // The window is read back at indexes 1 and 2, the sorted locations at 3.
    return answer(QStringLiteral("eventsFindObject(window)"), {folders, start, end, sorted}, error);
}

QJsonObject RecordingScheduler::eventsDumpObject(QJsonArray items, bool withAttendees, int* error) const
{
    return answer(QStringLiteral("eventsDumpObject"), {items, withAttendees}, error);
}

QJsonObject RecordingScheduler::eventsGetMembers(QJsonArray items, int* error) const
{
    return answer(QStringLiteral("eventsGetMembers"), {items}, error);
}

QJsonObject RecordingScheduler::getUserPhoto(QString email, int* error) const
{
    return answer(QStringLiteral("getUserPhoto"), {email}, error);
}

QJsonObject RecordingScheduler::eventAppendObject(QPair<QString, QString> resource, bool saveInResourceCalendar,
                                                  QDateTime start, QDateTime end, QString subject, QString body,
                                                  QStringList required, QStringList optional, bool inviteResource,
                                                  int* error) const
{
    // The resource pair takes two places, so the later arguments shift by one: start is at index
    // 3, end at 4 and the required attendees at 7.
    return answer(QStringLiteral("eventAppendObject"),
                  {resource.first, resource.second, saveInResourceCalendar, start, end, subject, body, required,
                   optional, inviteResource},
                  error);
}

QJsonObject RecordingScheduler::eventsUpdateBound(QJsonArray items, QList<QPair<QDateTime, QDateTime>> bounds,
                                                  QString impersonation, int* error) const
{
    // Pairs are laid out one after the other, so bound i has its start at 2 * i and its end at 2 *
    // i + 1. The whole list is a single argument, at index 1.
    QVariantList flat;
    for (const auto& bound : bounds)
        flat << bound.first << bound.second;
    return answer(QStringLiteral("eventsUpdateBound"), {items, flat, impersonation}, error);
}

QJsonObject RecordingScheduler::eventsAcceptObject(QJsonArray items, bool saveOnly, QString impersonation,
                                                   int* error) const
{
    // Accept, cancel and delete record alike: the items at index 0, the flag at 1 and the
    // impersonation at 2.
    return answer(QStringLiteral("eventsAcceptObject"), {items, saveOnly, impersonation}, error);
}

QJsonObject RecordingScheduler::eventsCancelObject(QJsonArray items, bool saveOnly, QString impersonation,
                                                   int* error) const
{
    return answer(QStringLiteral("eventsCancelObject"), {items, saveOnly, impersonation}, error);
}

QJsonObject RecordingScheduler::eventsDeleteObject(QJsonArray items, bool hardDelete, QString impersonation,
                                                   int* error) const
{
    return answer(QStringLiteral("eventsDeleteObject"), {items, hardDelete, impersonation}, error);
}

} // namespace BelvoTest
