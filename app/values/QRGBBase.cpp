/*
 * Converts between 8-bit colours and channels of 0..10000, with and without white. Both directions
 * round to the nearest step, so a byte survives the trip out and back. The constructors and
 * setters store channels as given; only the way to bytes limits them.
 */
#include "app/values/QRGBBase.h"

#include <QColor>

#include <cmath>

#include "app/values/ValueTypesInit.h"

BELVO_REGISTER_VALUE_TYPES_AT_START

namespace Vesk::Orvel {

namespace {

const double kScale = 39.2156862745098;

// Values are never negative here after the clamp, so half up and half away from zero agree.
int toByte(int channel)
{
    const int v = static_cast<int>(std::floor(channel / kScale + 0.5));
    // A channel above the range ends at the limit: 12000 gives 306, held to 255.
    return qBound(0, v, 255);
}

// There is no clamp here: 128 gives 5019.6, stored as 5020, which toByte() turns back into 128.
int fromByte(int byte)
{
    return static_cast<int>(std::floor(byte * kScale + 0.5));
}

} // namespace

QRGBBase::QRGBBase() = default;

QRGBBase::QRGBBase(int r, int g, int b) : m_r(r), m_g(g), m_b(b) {}

QRGBBase::~QRGBBase() = default;

QColor QRGBBase::toQColor(bool rgb) const
{
    const QColor colour = QColor::fromRgb(toByte(m_r), toByte(m_g), toByte(m_b), 255);
    return rgb ? colour : colour.toHsv();
}

QRGBBase QRGBBase::fromQColor(const QColor& colour)
{
    // An invalid colour comes out as 0, 0, 0.
    const QColor c = colour.toRgb();
    return QRGBBase(fromByte(c.red()), fromByte(c.green()), fromByte(c.blue()));
}

bool QRGBBase::operator==(const QRGBBase& other) const
{
    return m_r == other.m_r && m_g == other.m_g && m_b == other.m_b;
}

QRGBWhite::QRGBWhite() = default;

QRGBWhite::QRGBWhite(int r, int g, int b, int w) : QRGBBase(r, g, b), m_w(w) {}

int QRGBWhite::toWhite() const
{
    return toByte(m_w);
}

QRGBWhite QRGBWhite::fromQColorAndInt(const QColor& colour, int white)
{
    const QRGBBase base = QRGBBase::fromQColor(colour);
    return QRGBWhite(base.r(), base.g(), base.b(), fromByte(white));
}

bool QRGBWhite::operator==(const QRGBWhite& other) const
{
    return QRGBBase::operator==(other) && m_w == other.m_w;
}

} // namespace Vesk::Orvel
