/*
 * Joins the reference counting of the base class to the room's two channel readers. The base does
 * the counting; this code acts only where the count reaches 1 going up or 0 going down, so a
 * second reference (count 2) registers nothing again.
 */
#include "entities/meeting/rooms/MeetingRoomObject.h"

#include "entities/meeting/MeetingLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

MeetingRoomObject::MeetingRoomObject(const Zir::Enginery* record, const Providers& providers,
                                     Synchronizer::INavoManager* manager)
    : CoworkingResObject(record, providers, manager)
    , m_capacity(new Rozodu::OVLFUnit<unsigned char, 1>)
    , m_equipment(new Rozodu::OVLFlagsFUnit<Rozodu::MeetingRoomEquipment::Enum, 1>)
{
    m_capacity->setClsId(MeetingLayout::MeetingRoom::capacity);
    m_capacity->setParent(this);
    m_equipment->setClsId(MeetingLayout::MeetingRoom::equipment);
    m_equipment->setParent(this);
    // Stays last: the reference starts the readers, which need both channels built and their class
    // ids set.
    referenceFromBirth();
}

MeetingRoomObject::~MeetingRoomObject() = default;

int MeetingRoomObject::addRef()
{
    const int count = CoworkingResObject::addRef();
    if (count == 1) {
        listen(m_capacity);
        listen(m_equipment);
    }
    return count;
}

int MeetingRoomObject::release()
{
    const int count = CoworkingResObject::release();
    if (count == 0) {
        shutdown(m_capacity);
        shutdown(m_equipment);
    }
    return count;
}

} // namespace Vesk::Orvel::Logic::Entities
