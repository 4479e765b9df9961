#include "ui/shell/grid/EngineValues.h"

#include <cmath>

namespace Vesk::Orvel::Engine {

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

float period(float x)
{
    if (x == 0.0f)
        return 1.0f;
    if (x < 0.0f)
        return 0.0f;
    const double magnitude = std::log10(double(x));
    // Kept as a double: a NaN exponent stays NaN instead of an undefined integer conversion.
    const double exponent = std::trunc(x >= 1.0f ? magnitude : magnitude - 1.0);
    return float(std::pow(10.0, exponent));
}

unsigned numDigits(float x)
{
    const double magnitude = std::fabs(double(x));
    if (magnitude <= 1.0)
        return 3;
    const double digits = 3.0 - std::log10(magnitude);
    return digits > 0.0 ? unsigned(std::ceil(digits)) : 0;
}

} // namespace Vesk::Orvel::Engine
