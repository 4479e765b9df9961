#pragma once

namespace Vesk::Orvel::Engine {

float lerp(float a, float b, float t);
// The power of ten of a value's magnitude, the step of a chart axis: 1 for 0, 0 for negatives.
float period(float x);
// How many decimals show about three significant digits.
unsigned numDigits(float x);

} // namespace Vesk::Orvel::Engine
