/*
 * Turns a shade's state into frame and roll colours and a roll opacity, keeping no state of its
 * own. The closed flag is handled as the two ends of the opacity scale, so both generations share
 * one rule.
 */
#include "ui/controls/shading/ShadingLooks.h"

#include <cmath>

#include "app/values/Conversions.h"
#include "ui/controls/lighting/LightLooks.h"

namespace Vesk::Orvel::Engine::Controls::ShadingLooks {

Picture picture(const Kind& kind, const QColor& invalid, bool valid, bool closed, qint64 t)
{
    return rollPicture(kind, invalid, valid, closed ? 1.0f : 0.0f, t);
}

Picture rollPicture(const Kind& kind, const QColor& invalid, bool valid, float rollAlpha, qint64 t)
{
    if (!valid) {
        const ColourWave flash = LightLooks::blink(invalid);
        // Frame and roll share one wave and one instant, so they flash in step.
        return {flash.at(t), flash.at(t), flash};
    }
    return {kind.frame, LightLooks::withAlpha(kind.roll, rollAlpha), {}};
}

float levelAlpha(const QVariant& level)
{
    // Raw 5000 is 50 percent and gives 0.5.
    return float(rawToU8(level)) / 100.0f;
}

float slatAlpha(const QVariant& level, const QVariant& angle)
{
    // fabs() makes the tilt's direction irrelevant: level 80 with slats at -45 or 45 degrees gives
    // 0.5 * 80 / 100 = 0.4.
    return std::fabs(float(rawToS8(angle)) / 90.0f) * float(rawToU8(level)) / 100.0f;
}

} // namespace Vesk::Orvel::Engine::Controls::ShadingLooks
