/*
 * Describes a room by a one-byte capacity, at most 255, and a flags unit that can hold several
 * kinds of equipment at once.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLFlagsFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLMeetingRoom
{
public:
    virtual OVLFUnit<unsigned char, 1>* capacity() = 0;
    virtual OVLFlagsFUnit<MeetingRoomEquipment::Enum, 1>* equipment() = 0;
    virtual ~JIOVLMeetingRoom() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLMeetingRoom, "Rozodu::JIOVLMeetingRoom")
