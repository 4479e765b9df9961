#pragma once

#include "entities/core/base/IEventsHandler.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/meeting/booking/CoworkingEvent.h"
#include "model/attributes/CoworkingResourceAttributes.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>
#include <QVariant>
#include <QVariantList>

namespace Vesk::Orvel::Logic::Entities {

class IEventsScheduler;

// A bookable room or workplace: the mail manager of its first mailbox provider polls the
// account's own calendar and the resource's, and the resource merges both into one list of
// bookings in time order. Nothing of it comes from the session protocol.
//
// A booking found in either calendar is one event; it goes once it is gone from both. The list's
// order is made by insertion only, so a booking that moves keeps its place.
class CoworkingResObject : public EngineryObjTemplate<Zir::CoworkingResourceAttributes, void>, public IEventsHandler
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IEventsHandler)
    Q_PROPERTY(QList<Vesk::Orvel::Logic::Entities::CoworkingEvent*> events READ events NOTIFY eventsChanged FINAL)
    Q_PROPERTY(bool usePrivateProcessing READ usePrivateProcessing NOTIFY processingChanged FINAL)
    Q_PROPERTY(int tick READ tick NOTIFY tickChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
    Q_PROPERTY(QString displayName READ displayName CONSTANT FINAL)
public:
    CoworkingResObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~CoworkingResObject() override;

    QList<CoworkingEvent*> events() const { return m_events; }
    bool usePrivateProcessing() const { return m_usePrivateProcessing; }
    int tick() const { return m_tick; }
    bool busy() const { return m_busy; }
    const QString& displayName() const { return m_displayName; }
    // The key of the first mailbox provider, null without one.
    const QUuid& uuid() const { return m_uuid; }
    IEventsScheduler* scheduler() const { return m_scheduler; }

    // The mail manager's zone; an invalid zone without one.
    QTimeZone timeZone() const;
    Q_INVOKABLE QByteArray timeZoneWindowsId() const;
    Q_INVOKABLE QDateTime currentLocalDateTime() const;
    // The account's mailbox as the default organizer of a new booking; invalid without manager.
    Q_INVOKABLE QVariant getOrganizer() const;

    void setBusy(bool busy);

    Q_INVOKABLE void _dumpMeetings(const QString& address, const QJsonObject& answer);
    Q_INVOKABLE void _dumpMeetings(const QString& address, const QSet<QString>& uids);
    Q_INVOKABLE void _fillMembers(const QString& uid, bool withPictures, bool withResources);
    Q_INVOKABLE void _addMeeting(const QString& subject, const QDateTime& start, const QDateTime& end,
                                 bool appendResource, const QStringList& required, const QStringList& optional);
    Q_INVOKABLE void _changeMeeting(const QString& uid, const QDateTime& start, const QDateTime& end, bool impersonate);
    Q_INVOKABLE void _releaseMeeting(const QString& uid, bool impersonate);
    // Directory search and a member of a name and address, inside the QML call.
    Q_INVOKABLE QVariantList findPeople(const QString& text);
    Q_INVOKABLE QVariant makeMember(const QString& name, const QString& email);

    // The pauses before a booking is read back from the calendars, in milliseconds.
    static constexpr int kReReadMs = 5000;
    static constexpr int kPrivateReReadMs = 10000;
    static constexpr int kOrganizerReReadMs = 15000;

    void fillProcessing(bool usePrivate, bool reset) override;
    void fillData(bool valid, QJsonObject personal, QJsonObject resource, QSet<QString> keys) override;

    // The meetings of one calendar answer by UID, converted into the zone; a later item of a UID
    // replaces an earlier one.
    static QMap<QString, CoworkingEventItem> buildMap(const QJsonObject& answer, const QTimeZone& zone,
                                                      FolderPlacement placement);

    const QMap<QString, CoworkingEventItem>& personalMap() const { return m_personalMap; }
    const QMap<QString, CoworkingEventItem>& resourceMap() const { return m_resourceMap; }

Q_SIGNALS:
    void eventsChanged();
    void processingChanged();
    void tickChanged();
    void busyChanged();
    void fillMembers(const QString& uid, bool withPictures, bool withResources);
    void addMeeting(const QString& subject, const QDateTime& start, const QDateTime& end, bool appendResource,
                    const QStringList& required, const QStringList& optional);
    void changeMeeting(const QString& uid, const QDateTime& start, const QDateTime& end, bool impersonate);
    void releaseMeeting(const QString& uid, bool impersonate);

private:
    // The booking a change or release acts on: the item the targets come from and the organizer
    // to act as (null for none); false when there is none to act on.
    bool selectBooking(const QString& uid, bool impersonate, CoworkingEventItem& item, QString& impersonation) const;
    // The target list of a change or release; false after a failed call (already handled).
    bool findTargets(const char* operation, const QString& uid, const CoworkingEventItem& item,
                     const QString& impersonation, QJsonArray& targets);
    // The opening a change and a release share: the booking, the start check, the begin line,
    // busy, the targets; false when the operation goes no further.
    bool beginOnBooking(const char* operation, const QString& uid, bool impersonate, QString& impersonation,
                        QJsonArray& targets);
    // Whether a request may start: dropped (logged) while another runs, refused without the
    // editor right.
    bool mayStart(const char* operation, bool changesCalendar);
    // A failed call ends the operation: invalid, not busy, one line.
    void fail(const char* operation, int error, const char* call);
    // One call into the manager, call(&error) giving its answer into out; false when the resource
    // went during the call's wait (touch nothing then) or the call failed (already handled).
    template<class Call>
    bool ask(const char* operation, const char* failure, Call&& call, QJsonObject& out);
    void reReadLater(int ms, const QString& address, const QJsonObject& answer);
    void reReadLater(int ms, const QString& address, const QSet<QString>& uids);
    // The picture of a mailbox into image and type; true when either changed.
    bool loadPicture(const QString& email, QString& image, QString& imageType) const;
    // Both maps into the list; returns whether an event came or went.
    bool mergeCalendar(const QMap<QString, CoworkingEventItem>& map, FolderPlacement placement);
    void buildCWEvents(const QSet<QString>& keys);
    CoworkingEvent* findEvent(const QString& uid) const;
    void insertEvent(CoworkingEvent* event);

    QList<CoworkingEvent*> m_events;
    bool m_usePrivateProcessing = false;
    int m_tick = 0;
    bool m_busy = false;
    QString m_displayName;
    QUuid m_uuid;
    // The manager of the first provider, kept alive while the resource lives.
    QSharedPointer<IEntity> m_manager;
    IEventsScheduler* m_scheduler = nullptr;
    QMap<QString, CoworkingEventItem> m_personalMap;
    QMap<QString, CoworkingEventItem> m_resourceMap;
};

} // namespace Vesk::Orvel::Logic::Entities
