#pragma once

#include <QMetaType>

namespace Vesk::Orvel {

// The scene value of a tunable-white light: level and colour temperature in kelvin.
class QTWPair
{
public:
    QTWPair();
    QTWPair(int level, int temperature);

    int level() const { return m_level; }
    int temperature() const { return m_temperature; }
    void setLevel(int level) { m_level = level; }
    void setTemperature(int temperature) { m_temperature = temperature; }

    bool operator==(const QTWPair& other) const
    {
        return m_level == other.m_level && m_temperature == other.m_temperature;
    }
    bool operator!=(const QTWPair& other) const { return !(*this == other); }

private:
    int m_level = 0;
    int m_temperature = 0;
};

} // namespace Vesk::Orvel

Q_DECLARE_METATYPE(Vesk::Orvel::QTWPair)
