/*
 * Binds each channel of the blind to its legacy variable index and turns the invokables into
 * legacy commands. The constructor fills the state table of the base, which then drives
 * subscribing, storing and validity.
 */
#include "entities/shading/live/BlindObject.h"

#include "entities/shading/ShadingLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace L = ShadingLegacy;

BlindObject::BlindObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
    : GLegacyShade(record, providers, manager)
{
    state(m_opening, L::Opening, true);
    state(m_opened, L::Opened, true);
    state(m_closing, L::Closing, true);
    state(m_closed, L::Closed, true);
    state(m_stopped, L::Stopped, true);
    state(m_closeness, L::Closeness, false);
    state(m_rotatingMinus, L::RotatingMinus, true);
    state(m_rotatedMinus, L::RotatedMinus, true);
    state(m_rotatingPlus, L::RotatingPlus, true);
    state(m_rotatedPlus, L::RotatedPlus, true);
    state(m_rotationStopped, L::RotationStopped, true);
    state(m_angle, L::Angle, false);
    // Has to stay last: the first reference subscribes the states found in the table, and one
    // declared later would be missed.
    referenceFromBirth();
}

BlindObject::~BlindObject() = default;

void BlindObject::open()
{
    command({L::Open});
}

void BlindObject::close()
{
    command({L::Close});
}

void BlindObject::stop()
{
    // One check of the right covers both indices, so a refusal sends neither.
    command({L::Stop, L::StopRotation});
}

void BlindObject::rotateMinus()
{
    command({L::RotateMinus});
}

void BlindObject::rotatePlus()
{
    command({L::RotatePlus});
}

} // namespace Vesk::Orvel::Logic::Entities
