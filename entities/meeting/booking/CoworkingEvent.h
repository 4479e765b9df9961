#pragma once

#include "entities/core/base/CoworkingEventData.h"
#include "entities/meeting/booking/CoworkingEditMode.h"
#include "entities/meeting/booking/CoworkingMember.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

// One calendar entry as a bookable resource keeps it, under its UID.
struct CoworkingEventItem
{
    QString uid;
    QString id;
    QString changeKey;
    CoworkingEventData data;
};

// The attendees of one booking.
struct CoworkingEventMembers
{
    QList<MailBoxDataItem> required;
    QList<MailBoxDataItem> optional;
    QList<MailBoxDataItem> resources;
};

struct CoworkingMembersItem
{
    QString uid;
    CoworkingEventMembers members;
};

// The organizer of a booking as QML shows it: a view on the organizer of the record its event
// answers from, so a picture loaded later shows without a copy.
class CoworkingOrganizer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString email READ email CONSTANT FINAL)
    Q_PROPERTY(QString image READ image NOTIFY dataChanged FINAL)
    Q_PROPERTY(QString imageType READ imageType NOTIFY dataChanged FINAL)
public:
    CoworkingOrganizer(const MailBoxDataItem& organizer, QObject* parent);

    QString name() const { return m_organizer.name; }
    QString email() const { return m_organizer.email; }
    QString image() const { return m_organizer.image; }
    QString imageType() const { return m_organizer.imageType; }

Q_SIGNALS:
    void dataChanged();

private:
    const MailBoxDataItem& m_organizer;
};

// One booking of one room or workplace, with what the account's own calendar and the resource's
// calendar each say about it; every question is answered from the personal record first. Its
// parent, the bookable resource, makes it, updates it and decides when it goes.
class CoworkingEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString uid READ uid CONSTANT FINAL)
    Q_PROPERTY(QDateTime start READ start NOTIFY dataChanged FINAL)
    Q_PROPERTY(QDateTime end READ end NOTIFY dataChanged FINAL)
    Q_PROPERTY(QString subject READ subject NOTIFY dataChanged FINAL)
    Q_PROPERTY(QString personalLFBStatus READ personalLFBStatus NOTIFY dataChanged FINAL)
    Q_PROPERTY(QString resourceLFBStatus READ resourceLFBStatus NOTIFY dataChanged FINAL)
    Q_PROPERTY(bool isCancelled READ isCancelled NOTIFY dataChanged FINAL)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::CoworkingOrganizer* organizer READ organizer NOTIFY dataChanged FINAL)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::CoworkingEditMode::Enum editMode READ editMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool enableImpersonatingEdit READ enableImpersonatingEdit NOTIFY modeChanged FINAL)
    Q_PROPERTY(QList<Vesk::Orvel::Logic::Entities::CoworkingMember> required READ required NOTIFY membersChanged FINAL)
    Q_PROPERTY(QList<Vesk::Orvel::Logic::Entities::CoworkingMember> optional READ optional NOTIFY membersChanged FINAL)
    Q_PROPERTY(QList<Vesk::Orvel::Logic::Entities::CoworkingMember> resources READ resources NOTIFY membersChanged FINAL)
public:
    CoworkingEvent(const QString& uid, QObject* parent);
    ~CoworkingEvent() override;

    const QString& uid() const { return m_uid; }
    QDateTime start() const { return record().start; }
    QDateTime end() const { return record().end; }
    QString subject() const { return record().subject; }
    QString personalLFBStatus() const;
    QString resourceLFBStatus() const;
    bool isCancelled() const { return record().isCancelled; }
    CoworkingOrganizer* organizer();
    CoworkingEditMode::Enum editMode() const;
    bool enableImpersonatingEdit() const { return m_enableImpersonatingEdit; }
    QList<CoworkingMember> required() const { return withoutOrganizer(m_members.required); }
    QList<CoworkingMember> optional() const { return withoutOrganizer(m_members.optional); }
    QList<CoworkingMember> resources() const { return withoutOrganizer(m_members.resources); }

    // For the bookable resource.
    const CoworkingEventData* personalRecord() const { return m_personal.get(); }
    const CoworkingEventData* resourceRecord() const { return m_resource.get(); }
    // The record of that calendar, when absent; a present one stays.
    void setRecord(FolderPlacement placement, const CoworkingEventData& data);
    // Copies the compared fields into the present record of that calendar, each only when it
    // differs; true when one did.
    bool updateRecord(FolderPlacement placement, const CoworkingEventData& data);
    // True when the flag changed.
    bool setEnableImpersonatingEdit(bool on);
    void setMembers(const CoworkingEventMembers& members);
    const CoworkingEventMembers& members() const { return m_members; }
    // Whether QML has read the organizer, whose picture is then worth loading.
    bool hasOrganizerObject() const { return m_organizer != nullptr; }
    // The picture of the organizer of the record the event answers from.
    void setOrganizerImage(const QString& image, const QString& imageType);
    void emitDataChanged() { Q_EMIT dataChanged(); }
    void emitModeChanged() { Q_EMIT modeChanged(); }
    void emitMembersChanged() { Q_EMIT membersChanged(); }

Q_SIGNALS:
    void dataChanged();
    void modeChanged();
    void membersChanged();

private:
    // The personal record when there is one, else the resource record.
    const CoworkingEventData& record() const { return m_personal ? *m_personal : *m_resource; }
    CoworkingEventData& record() { return m_personal ? *m_personal : *m_resource; }
    QList<CoworkingMember> withoutOrganizer(const QList<MailBoxDataItem>& list) const;

    const QString m_uid;
    std::unique_ptr<CoworkingEventData> m_personal;
    std::unique_ptr<CoworkingEventData> m_resource;
    CoworkingOrganizer* m_organizer = nullptr;
    bool m_enableImpersonatingEdit = false;
    CoworkingEventMembers m_members;
};

// The order of a resource's bookings: by start, and at an equal start the longer one first.
bool lessCoworkingEvent(const CoworkingEvent* a, const CoworkingEvent* b);

} // namespace Vesk::Orvel::Logic::Entities
