#include "entities/core/project/Aspect.h"

#include <QMatrix4x4>
#include <QVector4D>

#include <cmath>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// (v, 1) as a row vector times the matrix: the transposed rotation, i.e. the opposite turn.
QVector3D rowTimes(const QVector3D& v, const QMatrix4x4& m)
{
    const QVector4D r = QVector4D(v, 1.0f) * m;
    if (r.w() != 1.0f)
        return r.toVector3D() / r.w();
    return r.toVector3D();
}

} // namespace

Aspect::Aspect(const QVector3D& eye, const QVector3D& center)
    : eye(eye)
    , center(center)
{
}

void Aspect::rotateAround(const QVector3D& pivot, const QVector3D& axis, float angle)
{
    QMatrix4x4 rotation;
    rotation.rotate(angle, axis);
    const QVector3D direction = rowTimes(center - eye, rotation);
    const float fromUp = std::acos(direction.normalized().z()) * 57.29578f;
    if (!(fromUp > 90.0f && fromUp < 170.0f))
        return;
    eye = pivot + rowTimes(eye - pivot, rotation);
    center = eye + direction;
}

bool Aspect::operator==(const Aspect& other) const
{
    return eye.x() == other.eye.x() && eye.y() == other.eye.y() && eye.z() == other.eye.z()
        && center.x() == other.center.x() && center.y() == other.center.y() && center.z() == other.center.z();
}

Aspect lerp(const Aspect& a, const Aspect& b, float t)
{
    Aspect result;
    ::lerp(result.eye, a.eye, b.eye, t);
    ::lerp(result.center, a.center, b.center, t);
    return result;
}

} // namespace Vesk::Orvel::Logic::Entities

namespace {

// The a term in double, the b term in float, summed in double: at t = 0 the result is a and at
// t = 1 it is b bit for bit, so an animation ends exactly on its target view (views compare
// exactly).
float lerpComponent(float a, float b, float t)
{
    const double keep = 1.0 - static_cast<double>(t);
    const float towards = b * t;
    return static_cast<float>(static_cast<double>(a) * keep + static_cast<double>(towards));
}

} // namespace

void lerp(QVector3D& out, const QVector3D& a, const QVector3D& b, float t)
{
    out = QVector3D(lerpComponent(a.x(), b.x(), t), lerpComponent(a.y(), b.y(), t), lerpComponent(a.z(), b.z(), t));
}

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    const auto mix = [t](qreal x, qreal y) { return x * (1.0 - t) + y * t; };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}
