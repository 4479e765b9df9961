/*
 * Supplies the answers for a device without companion parts: each of the three lookups returns
 * null unless an implementer overrides it, so callers must test before use.
 */
#include "packets/interfaces/simulated/lighting/JILbkDaliLighting.h"

namespace Vesk::Orvel::Rozodu {

const JILbkDaliEL* JILbkDaliLighting::elInterface() const
{
    return nullptr;
}

const JILbkDaliTW* JILbkDaliLighting::twInterface() const
{
    return nullptr;
}

const JILbkDaliRGBWAF* JILbkDaliLighting::rgbwafInterface() const
{
    return nullptr;
}

JILbkDaliLighting::~JILbkDaliLighting() = default;

} // namespace Vesk::Orvel::Rozodu
