/*
 * Answers for one booking out of up to two records, the personal calendar's and the resource's,
 * with the personal one taking precedence. The resource fills the slots with setRecord, refreshes
 * them with updateRecord and sets the members separately. None of these setters emits a signal;
 * the caller does so through the emit methods, guided by the bool some of them return. The
 * organizer object refers into a record, so records must stay in place while it lives.
 */
#include "entities/meeting/booking/CoworkingEvent.h"

#include "entities/meeting/rooms/CoworkingResObject.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

const QString kUnknown = QStringLiteral("Unknown");
const QString kOrganizer = QStringLiteral("Organizer");

} // namespace

QList<CoworkingMember> toMembers(const QList<MailBoxDataItem>& items)
{
    QList<CoworkingMember> out;
    out.reserve(items.size());
    for (const MailBoxDataItem& item : items)
        out.append(CoworkingMember(item));
    return out;
}

CoworkingOrganizer::CoworkingOrganizer(const MailBoxDataItem& organizer, QObject* parent)
    : QObject(parent), m_organizer(organizer)
{
}

// Starts without a record. One must be set before start, end, subject or isCancelled is read,
// because record() dereferences the resource slot when the personal one is empty.
CoworkingEvent::CoworkingEvent(const QString& uid, QObject* parent) : QObject(parent), m_uid(uid) {}

CoworkingEvent::~CoworkingEvent() = default;

QString CoworkingEvent::personalLFBStatus() const
{
    return m_personal ? m_personal->legacyFreeBusyStatus : kUnknown;
}

QString CoworkingEvent::resourceLFBStatus() const
{
    return m_resource ? m_resource->legacyFreeBusyStatus : kUnknown;
}

CoworkingOrganizer* CoworkingEvent::organizer()
{
    // Made on first reading and then kept, as a child of the event; null while there is no record
    // to refer to.
    if (!m_organizer && (m_personal || m_resource))
        m_organizer = new CoworkingOrganizer(record().organizer, this);
    return m_organizer;
}

CoworkingEditMode::Enum CoworkingEvent::editMode() const
{
    // A personal record settles the matter alone: if the account is not the organizer there, the
    // resource's record and the impersonation flag are not consulted.
    if (m_personal)
        return m_personal->myResponseType == kOrganizer ? CoworkingEditMode::Editor : CoworkingEditMode::Reviewer;
    const auto* resource = qobject_cast<const CoworkingResObject*>(parent());
    if (!resource || !m_resource)
        return CoworkingEditMode::Reviewer;
    // With private processing the resource record's response type is not looked at, and the flag
    // alone decides.
    if (resource->usePrivateProcessing())
        return m_enableImpersonatingEdit ? CoworkingEditMode::Editor : CoworkingEditMode::Reviewer;
    return m_resource->myResponseType == kOrganizer ? CoworkingEditMode::Editor : CoworkingEditMode::Reviewer;
}

void CoworkingEvent::setRecord(FolderPlacement placement, const CoworkingEventData& data)
{
    std::unique_ptr<CoworkingEventData>& slot = placement == PersonalCalendar ? m_personal : m_resource;
    // Filling only an empty slot keeps the record's address stable; replacing it would leave the
    // organizer object with a dangling reference.
    if (!slot)
        slot = std::make_unique<CoworkingEventData>(data);
}

bool CoworkingEvent::updateRecord(FolderPlacement placement, const CoworkingEventData& data)
{
    CoworkingEventData* target = placement == PersonalCalendar ? m_personal.get() : m_resource.get();
    if (!target)
        return false;
    bool changed = false;
    // Writes a field only when it differs and remembers that in changed, so equal data returns
    // true for none of the five fields and the caller can skip its signal. Organizer and response
    // type are not refreshed here.
    const auto take = [&changed](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    take(target->start, data.start);
    take(target->end, data.end);
    take(target->subject, data.subject);
    take(target->legacyFreeBusyStatus, data.legacyFreeBusyStatus);
    take(target->isCancelled, data.isCancelled);
    return changed;
}

bool CoworkingEvent::setEnableImpersonatingEdit(bool on)
{
    if (m_enableImpersonatingEdit == on)
        return false;
    m_enableImpersonatingEdit = on;
    return true;
}

void CoworkingEvent::setMembers(const CoworkingEventMembers& members)
{
    m_members = members;
}

void CoworkingEvent::setOrganizerImage(const QString& image, const QString& imageType)
{
    if (!m_personal && !m_resource)
        return;
    // Written into the record itself, so an organizer object that refers to this record shows the
    // picture at once.
    MailBoxDataItem& organizer = record().organizer;
    organizer.image = image;
    organizer.imageType = imageType;
}

QList<CoworkingMember> CoworkingEvent::withoutOrganizer(const QList<MailBoxDataItem>& list) const
{
    const QString organizer = (m_personal || m_resource) ? record().organizer.email : QString();
    QList<CoworkingMember> out;
    // Emails are compared exactly, case included; the stored lists keep the organizer, and only
    // the returned copy leaves it out.
    for (const MailBoxDataItem& item : list)
        if (item.email != organizer)
            out.append(CoworkingMember(item));
    return out;
}

bool lessCoworkingEvent(const CoworkingEvent* a, const CoworkingEvent* b)
{
    if (a->start() != b->start())
        return a->start() < b->start();
    // A booking from 9 to 12 comes before one from 9 to 10. With equal start and end neither is
    // less, as sorting requires.
    return a->end() > b->end();
}

} // namespace Vesk::Orvel::Logic::Entities
