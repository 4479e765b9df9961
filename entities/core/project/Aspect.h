#pragma once

#include <QColor>
#include <QVector3D>

namespace Vesk::Orvel::Logic::Entities {

// A camera placement: where the eye is and the point it looks at. World Z points up.
class Aspect
{
public:
    Aspect() = default;
    Aspect(const QVector3D& eye, const QVector3D& center);

    // Turns eye and centre together about the line through pivot along axis by angle degrees.
    // A turn that would leave the camera looking level, upwards, or within 10 degrees of
    // straight down is refused whole: nothing changes.
    void rotateAround(const QVector3D& pivot, const QVector3D& axis, float angle);

    // Exact, component by component: views are compared to know whether the camera moved.
    bool operator==(const Aspect& other) const;
    bool operator!=(const Aspect& other) const { return !(*this == other); }

    QVector3D eye;
    QVector3D center;
};

Aspect lerp(const Aspect& a, const Aspect& b, float t);

} // namespace Vesk::Orvel::Logic::Entities

// t is not clamped: values outside 0..1 extrapolate.
void lerp(QVector3D& out, const QVector3D& a, const QVector3D& b, float t);
QColor lerpColor(const QColor& a, const QColor& b, double t);
