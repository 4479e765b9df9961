#pragma once

#include "packets/classid/ClassId.h"

class QJsonObject;
class QUuid;

namespace Vesk::Orvel::Logic::Entities {

// The simulated journal of demo mode as the simulated history entity sees it: the simulated
// devices record their commands into it, and it answers journal requests through the gateway.
class IHistoryLbkResource
{
public:
    virtual ~IHistoryLbkResource();
    // Answers the request made under the key.
    virtual void sendWrite(const QUuid& key, const QJsonObject& request) = 0;
    // Records a command a simulated device accepted: its id, the function it addressed and
    // {"value": the commanded value}.
    virtual void insertCommand(int equipmentId, Rozodu::ClassId::Enum function, const QJsonObject& command) = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
