/*
 * Converts between raw levels and percentages with two stateless functions, each with a linear and
 * a logarithmic branch.
 */
#include "ui/controls/lighting/LightCurves.h"

#include <algorithm>
#include <cmath>

namespace Vesk::Orvel::Engine::Controls {

int rawToCurve(uchar raw, bool linear)
{
    if (linear) {
        const float x = float(raw) * 100.0f / 254.0f;
        return std::min(int(x + 0.5f), 100);
    }
    if (raw == 0)
        return 0;
    // Raw 1 to 254 spans three decades, from 0.1 to 100: raw 170 gives about 10.09, shown as 10.
    // Results below 1 show as 1, so only raw 0 reads 0.
    const float e = (float(raw) - 1.0f) * 3.0f / 253.0f - 1.0f;
    const double y = std::pow(10.0, double(e));
    return y < 1.0 ? 1 : int(y + 0.5);
}

int curveToRaw(int min, int max, int value, bool linear)
{
    int raw = min;
    if (linear) {
        const float x = float(value) * 2.54f;
        raw = int(std::lround(x));
    } else if (value > 0) {
        raw = int(std::lround((std::log10(double(value)) + 1.0) * 253.0 / 3.0 + 1.0));
    }
    return std::min(std::max(raw, min), max);
}

} // namespace Vesk::Orvel::Engine::Controls
