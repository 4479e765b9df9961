/*
 * Sets up six legacy state channels through the shared base and sends each movement as a single
 * command variable.
 */
#include "entities/shading/live/VeilObject.h"

#include "entities/shading/ShadingLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace L = ShadingLegacy;

VeilObject::VeilObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
    : GLegacyShade(record, providers, manager)
{
    // Passing true marks the flags that the device's validity waits for.
    state(m_opening, L::Opening, true);
    state(m_opened, L::Opened, false);
    state(m_closing, L::Closing, true);
    state(m_closed, L::Closed, false);
    state(m_stopped, L::Stopped, true);
    state(m_closeness, L::Closeness, false);
    // Comes last, so the channels are set up before the first reference.
    referenceFromBirth();
}

VeilObject::~VeilObject() = default;

void VeilObject::open()
{
    command({L::Open});
}

void VeilObject::close()
{
    command({L::Close});
}

void VeilObject::stop()
{
    command({L::Stop});
}

} // namespace Vesk::Orvel::Logic::Entities
