#include "ui/shell/grid/EngineValues.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace Vesk::Orvel::Engine {

namespace {

// The raw value as a 16-bit number of type T (taken as it is when the variant holds one),
// clamped to T's range instead of cut to its low bits.
template<class T>
T readRaw(const QVariant& raw)
{
    if (raw.userType() == qMetaTypeId<T>())
        return raw.value<T>();
    // Read through a double so that a huge or fractional number is bounded before it becomes
    // an integer.
    bool ok = false;
    const double value = raw.toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    return T(qRound(qBound<double>(std::numeric_limits<T>::min(), value, std::numeric_limits<T>::max())));
}

template<class Out, class Raw>
Out hundredths(const QVariant& raw)
{
    const int whole = qRound(double(readRaw<Raw>(raw)) / 100.0);
    return Out(qBound<int>(std::numeric_limits<Out>::min(), whole, std::numeric_limits<Out>::max()));
}

} // namespace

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

quint8 rawToU8(const QVariant& raw)
{
    return hundredths<quint8, quint16>(raw);
}

qint8 rawToS8(const QVariant& raw)
{
    return hundredths<qint8, qint16>(raw);
}

} // namespace Vesk::Orvel::Engine
