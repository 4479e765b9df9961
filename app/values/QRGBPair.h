#pragma once

#include <QColor>
#include <QMetaType>

namespace Vesk::Orvel {

// Level and colour: the scene value of RGB lights. Default: level 0, invalid colour.
class QRGBPair
{
public:
    QRGBPair();
    QRGBPair(int level, const QColor& colour);

    int level() const { return m_level; }
    const QColor& color() const { return m_color; }
    void setLevel(int level) { m_level = level; }
    void setColor(const QColor& colour) { m_color = colour; }

    // Equal when level and colour (its model and components) are.
    bool operator==(const QRGBPair& other) const;
    bool operator!=(const QRGBPair& other) const { return !(*this == other); }

private:
    int m_level = 0;
    QColor m_color;
};

// The scene value of RGBW lights: QRGBPair plus white. Default: 0, invalid colour, 0.
class QRGBWData : public QRGBPair
{
public:
    QRGBWData();
    QRGBWData(int level, const QColor& colour, int white);

    int white() const { return m_white; }
    void setWhite(int white) { m_white = white; }

    bool operator==(const QRGBWData& other) const;
    bool operator!=(const QRGBWData& other) const { return !(*this == other); }

private:
    int m_white = 0;
};

} // namespace Vesk::Orvel

Q_DECLARE_METATYPE(Vesk::Orvel::QRGBPair)
Q_DECLARE_METATYPE(Vesk::Orvel::QRGBWData)
