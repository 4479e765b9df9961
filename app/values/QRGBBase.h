#pragma once

#include <QMetaType>
#include <QObject>

class QColor;

namespace Vesk::Orvel {

// A colour of three channels red, green and blue, each 0..10000 (an 8-bit channel times
// 39.2156862745098).
class QRGBBase
{
    Q_GADGET
    Q_PROPERTY(int r READ r WRITE setR)
    Q_PROPERTY(int g READ g WRITE setG)
    Q_PROPERTY(int b READ b WRITE setB)

public:
    QRGBBase();
    QRGBBase(int r, int g, int b);
    QRGBBase(const QRGBBase&) = default;
    QRGBBase& operator=(const QRGBBase&) = default;
    virtual ~QRGBBase();

    int r() const { return m_r; }
    int g() const { return m_g; }
    int b() const { return m_b; }
    void setR(int r) { m_r = r; }
    void setG(int g) { m_g = g; }
    void setB(int b) { m_b = b; }

    // Each channel / 39.2156862745098 rounded half up and held to 0..255, alpha 255; in HSV form
    // when rgb is false.
    QColor toQColor(bool rgb) const;
    static QRGBBase fromQColor(const QColor& colour);

    bool operator==(const QRGBBase& other) const;
    bool operator!=(const QRGBBase& other) const { return !(*this == other); }

private:
    int m_r = 0;
    int m_g = 0;
    int m_b = 0;
};

// QRGBBase plus the white channel (0..10000).
class QRGBWhite : public QRGBBase
{
    Q_GADGET
    Q_PROPERTY(int w READ w WRITE setW)

public:
    QRGBWhite();
    QRGBWhite(int r, int g, int b, int w);

    int w() const { return m_w; }
    void setW(int w) { m_w = w; }

    // w / 39.2156862745098 rounded half up, 0..255.
    int toWhite() const;
    // The colour as fromQColor and white (0..255) scaled the same way.
    static QRGBWhite fromQColorAndInt(const QColor& colour, int white);

    bool operator==(const QRGBWhite& other) const;
    bool operator!=(const QRGBWhite& other) const { return !(*this == other); }

private:
    int m_w = 0;
};

// Registers every value type of this layer with its name and field-wise variant equality.
// Runs on its own at start-up; calling it again does nothing.
void registerValueTypes();

} // namespace Vesk::Orvel

Q_DECLARE_METATYPE(Vesk::Orvel::QRGBBase)
Q_DECLARE_METATYPE(Vesk::Orvel::QRGBWhite)
