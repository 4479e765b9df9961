#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// Colour checks of window pictures: rendering and blending leave a few levels of difference.
namespace BelvoShellTest {

inline bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

inline QString describe(const QColor& actual, const QColor& expected)
{
    return QStringLiteral("%1, expected %2").arg(actual.name(), expected.name());
}

// A translucent colour as the window shows it over an opaque one.
inline QColor over(const QColor& colour, const QColor& under)
{
    const qreal a = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * a + under.redF() * (1 - a), colour.greenF() * a + under.greenF() * (1 - a),
                            colour.blueF() * a + under.blueF() * (1 - a));
}

} // namespace BelvoShellTest
