#pragma once

#include "entities/meeting/rooms/CoworkingResObject.h"
#include "packets/interfaces/live/meetingrooms/JIOVLMeetingRoom.h"

namespace Vesk::Orvel::Logic::Entities {

// A meeting room: a bookable resource that also shows its capacity and its equipment as the
// building reports them. It sends nothing; its two readers are registered while it is referenced,
// from the end of its constructor on.
class MeetingRoomObject : public CoworkingResObject, public Rozodu::JIOVLMeetingRoom
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLMeetingRoom)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* capacity READ capacityChannel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* equipment READ equipmentChannel CONSTANT FINAL)
public:
    MeetingRoomObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~MeetingRoomObject() override;

    int addRef() override;
    int release() override;
    Rozodu::OVLFUnit<unsigned char, 1>* capacity() override { return m_capacity; }
    Rozodu::OVLFlagsFUnit<Rozodu::MeetingRoomEquipment::Enum, 1>* equipment() override { return m_equipment; }

private:
    IStoredChannelProp* capacityChannel() const { return m_capacity; }
    IStoredChannelProp* equipmentChannel() const { return m_equipment; }

    Rozodu::OVLFUnit<unsigned char, 1>* m_capacity;
    Rozodu::OVLFlagsFUnit<Rozodu::MeetingRoomEquipment::Enum, 1>* m_equipment;
};

} // namespace Vesk::Orvel::Logic::Entities
