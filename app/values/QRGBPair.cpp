/*
 * Builds and compares the level-and-colour values, where the type with white extends the base
 * comparison by its own field.
 */
#include "app/values/QRGBPair.h"

#include "app/values/ValueTypesInit.h"

BELVO_REGISTER_VALUE_TYPES_AT_START

namespace Vesk::Orvel {

QRGBPair::QRGBPair() = default;

QRGBPair::QRGBPair(int level, const QColor& colour) : m_level(level), m_color(colour) {}

bool QRGBPair::operator==(const QRGBPair& other) const
{
    // QColor's own equality already requires the same colour model.
    return m_level == other.m_level && m_color == other.m_color;
}

QRGBWData::QRGBWData() = default;

QRGBWData::QRGBWData(int level, const QColor& colour, int white) : QRGBPair(level, colour), m_white(white) {}

bool QRGBWData::operator==(const QRGBWData& other) const
{
    // The qualified call compares the base part; a plain == between the two objects would choose
    // this operator again and never end.
    return QRGBPair::operator==(other) && m_white == other.m_white;
}

} // namespace Vesk::Orvel
