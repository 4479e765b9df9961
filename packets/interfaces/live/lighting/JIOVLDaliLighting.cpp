/*
 * Supplies the shared behaviour of a lighting device: setters that pass a value and its unit to
 * confirmValue, and null defaults for the companion interfaces. A setter reaches its unit through
 * a pure accessor, so it can be used only once the implementing object is constructed.
 */
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDaliLighting::set_phMinLevelRaw(const unsigned char& value)
{
    confirmValue(phMinLevelRaw(), value);
}

// The level limits are handed over one at a time; this body does not read maxLevelRaw() or
// phMinLevelRaw().
void JIOVLDaliLighting::set_minLevelRaw(const unsigned char& value)
{
    confirmValue(minLevelRaw(), value);
}

void JIOVLDaliLighting::set_maxLevelRaw(const unsigned char& value)
{
    confirmValue(maxLevelRaw(), value);
}

void JIOVLDaliLighting::set_powerOnLevelRaw(const unsigned char& value)
{
    confirmValue(powerOnLevelRaw(), value);
}

void JIOVLDaliLighting::set_sysFailLevelRaw(const unsigned char& value)
{
    confirmValue(sysFailLevelRaw(), value);
}

void JIOVLDaliLighting::set_sceneLevelsRaw(const QVector<IdxVal<unsigned char>>& value)
{
    confirmValue(sceneLevelsRaw(), value);
}

void JIOVLDaliLighting::set_groups(const QVector<IdxVal<bool>>& value)
{
    confirmValue(groups(), value);
}

void JIOVLDaliLighting::set_fadeTime(const FadeTime::Enum& value)
{
    confirmValue(fadeTime(), value);
}

void JIOVLDaliLighting::set_fadeRate(const FadeRate::Enum& value)
{
    confirmValue(fadeRate(), value);
}

void JIOVLDaliLighting::set_dimmingCurve(const DMCurve::Enum& value)
{
    confirmValue(dimmingCurve(), value);
}

// Callers test the result for null before use. The forward declared type is enough here, since
// only a null pointer is returned.
JIOVLDaliEL* JIOVLDaliLighting::elInterface()
{
    return nullptr;
}

JIOVLDaliTW* JIOVLDaliLighting::twInterface()
{
    return nullptr;
}

JIOVLDaliRGBWAF* JIOVLDaliLighting::rgbwafInterface()
{
    return nullptr;
}

JIOVLDaliLighting::~JIOVLDaliLighting() = default;

} // namespace Vesk::Orvel::Rozodu
