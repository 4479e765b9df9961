#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Managers that fill an events schedule (the meeting-room mailboxes) implement this, so the
// registry can start and stop their filling without knowing their class.
class IEventsScheduler
{
public:
    virtual ~IEventsScheduler();
    virtual void startFilling();
    virtual void stopFilling();
};

} // namespace Vesk::Orvel::Logic::Entities
