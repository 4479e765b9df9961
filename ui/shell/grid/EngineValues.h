#pragma once

#include <QtGlobal>

class QVariant;

namespace Vesk::Orvel::Engine {

float lerp(float a, float b, float t);
// The power of ten of a value's magnitude, the step of a chart axis: 1 for 0, 0 for negatives.
float period(float x);
// How many decimals show about three significant digits.
unsigned numDigits(float x);
// A raw level in hundredths as a whole percentage, rounded with halves upwards. Values outside
// the 8-bit range stop at its bounds: a level sent on must never wrap to a small one. Anything
// that is no number counts as 0.
quint8 rawToU8(const QVariant& raw);
qint8 rawToS8(const QVariant& raw);

} // namespace Vesk::Orvel::Engine
