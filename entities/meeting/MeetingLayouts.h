#pragma once

#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Logic::Entities {

// Where the meeting room keeps its functions on the wire. Rooms and workplaces have no twins:
// only the live side reads this row.
namespace MeetingLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;

struct MeetingRoom
{
    static constexpr ClassId capacity = C::MeetingRoom_Capacity;
    static constexpr ClassId equipment = C::MeetingRoom_Equipment;
};

} // namespace MeetingLayout

} // namespace Vesk::Orvel::Logic::Entities
