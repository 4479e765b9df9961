/*
 * Turns device state, a temperature or a bar position into colours and opacities. The functions
 * hold no state, so the same arguments give the same look. The switch and sensor looks both fall
 * back to invalidLook before reading any value.
 */
#include "ui/controls/climate/ClimateLooks.h"

#include "ui/controls/lighting/LightLooks.h"

#include <algorithm>
#include <cmath>

namespace Vesk::Orvel::Engine::Controls::ClimateLooks {

namespace {

double clamp01(double value)
{
    return std::min(std::max(value, 0.0), 1.0);
}

} // namespace

float subjectOpacity(float state)
{
    // Collapsed, expanded, full page.
    static constexpr float kByState[] = {0.0f, 0.0f, 1.0f};
    // std::clamp lets NaN through, and converting NaN to int is undefined.
    if (!std::isfinite(state))
        return 0.0f;
    const float s = std::clamp(state, 0.0f, 2.0f);
    const int i = int(s);
    const float f = s - float(i);
    // At a whole state j stays at i, so index 3 is never read. State 1.4 gives i = 1, j = 2, f =
    // 0.4 and opacity 0.4.
    const int j = std::min(f > 0.0f ? i + 1 : i, 2);
    return kByState[i] + (kByState[j] - kByState[i]) * f;
}

SurfaceLook invalidLook(const ClimateKeys& keys, qint64 t)
{
    SurfaceLook look;
    look.fill = keys.invisible;
    look.contour = LightLooks::withAlpha(keys.invalid, LightLooks::blinkAlpha(t));
    return look;
}

SurfaceLook switchLook(const ClimateKeys& keys, bool valid, bool on, qint64 t)
{
    if (!valid)
        return invalidLook(keys, t);
    SurfaceLook look;
    look.fill = on ? keys.main : QColor(Qt::transparent);
    look.contour = keys.main;
    look.setsWidth = true;
    look.width = float(keys.thickness);
    return look;
}

QColor temperatureColour(double celsius)
{
    // NaN would pass through clamp01, whose comparisons with it are all false.
    if (!std::isfinite(celsius))
        celsius = 0.0;
    // At 17.5 red is 0, green 1 and blue 0.5.
    return QColor::fromRgbF(clamp01((celsius - 20.0) / 5.0), clamp01(celsius / 15.0), clamp01((celsius - 20.0) / -5.0),
                            1.0);
}

SurfaceLook sensorLook(const ClimateKeys& keys, bool valid, double celsius, qint64 t)
{
    if (!valid)
        return invalidLook(keys, t);
    SurfaceLook look;
    look.fill = temperatureColour(celsius);
    look.setsContour = false;
    return look;
}

} // namespace Vesk::Orvel::Engine::Controls::ClimateLooks
