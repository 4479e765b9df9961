#pragma once

namespace Vesk::Orvel::System {

// The door-phone ring as the entities see it: the application's audio lives above them, so its
// engine host installs it here once it is made and removes it before deleting it. The ring is one
// looping track for the whole application; the owner a door phone passes is not recorded.
class IDoorphoneRing
{
public:
    virtual ~IDoorphoneRing();

    // Restarts the ring from its beginning.
    virtual void playDoorphone(void* owner) = 0;
    // Stops it, whoever started it.
    virtual void stopDoorphone(void* owner) = 0;
};

} // namespace Vesk::Orvel::System

namespace Vesk::Orvel {
// The installed ring; null while none is installed (tests, before the engine host, after it).
System::IDoorphoneRing* GetDoorphoneRing();
// Installs the ring (null removes it); the caller keeps it alive while it is installed.
void SetDoorphoneRing(System::IDoorphoneRing* ring);
} // namespace Vesk::Orvel
