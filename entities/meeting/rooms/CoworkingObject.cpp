#include "entities/meeting/rooms/CoworkingObject.h"

#include "entities/core/registry/ProtocolSelectors.h"
#include "entities/meeting/rooms/MeetingRoomObject.h"
#include "entities/meeting/rooms/WorkplaceObject.h"
#include "model/Duvovodaz.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The record and members of a group QML makes: the shells read a record, so it gets an empty one.
const Zir::Duvovodaz& emptyRecord()
{
    static const Zir::Duvovodaz record;
    return record;
}

DuvovodazShell::Members& noMembers()
{
    static DuvovodazShell::Members members;
    members.clear();
    return members;
}

} // namespace

CoworkingObject::CoworkingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazObjTemplate(record, members, manager)
{
    // A member that is no live entity of its kind would be an empty entry QML indexes: left out.
    for (const QSharedPointer<EngineryShell>& member : members) {
        if (!member)
            continue;
        if (member->type() == Zir::EngineryType::MeetingRoom) {
            if (auto room = qSharedPointerObjectCast<MeetingRoomObject>(member))
                m_meetingRooms.append(room);
        } else if (member->type() == Zir::EngineryType::Workplace) {
            if (auto desk = qSharedPointerObjectCast<WorkplaceObject>(member))
                m_workplaces.append(desk);
        }
    }
}

CoworkingObject::CoworkingObject(QObject* parent) : CoworkingObject(&emptyRecord(), noMembers(), nullptr)
{
    setParent(parent);
}

CoworkingObject::~CoworkingObject() = default;

Rozodu::ClassId::Enum CoworkingObject::self() const
{
    return Rozodu::ClassId::Coworking;
}

int CoworkingObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    if (count == 1 && mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// The source is read again: the base only unsubscribes what it subscribed.
int CoworkingObject::release()
{
    const int count = DuvovodazObjTemplate::release();
    if (count == 0 && mqttAndUseFerroProto())
        mqttUnsubsribe({});
    return count;
}

std::vector<MeetingRoomObject*> CoworkingObject::meetingRooms() const
{
    std::vector<MeetingRoomObject*> out;
    out.reserve(size_t(m_meetingRooms.size()));
    for (const auto& room : m_meetingRooms)
        out.push_back(room.data());
    return out;
}

std::vector<WorkplaceObject*> CoworkingObject::workplaces() const
{
    std::vector<WorkplaceObject*> out;
    out.reserve(size_t(m_workplaces.size()));
    for (const auto& desk : m_workplaces)
        out.push_back(desk.data());
    return out;
}

} // namespace Vesk::Orvel::Logic::Entities
