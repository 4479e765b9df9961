#pragma once

#include <QVector3D>

namespace Vesk::Orvel::Engine {

// Whether a setter of the scene takes a value as a change: a plain comparison, so a NaN, which
// never equals itself, always does.
inline bool valueDiffers(float a, float b)
{
    return !(a == b);
}

// Component by component, so a NaN in any one counts as a change.
inline bool valueDiffers(const QVector3D& a, const QVector3D& b)
{
    return valueDiffers(a.x(), b.x()) || valueDiffers(a.y(), b.y()) || valueDiffers(a.z(), b.z());
}

} // namespace Vesk::Orvel::Engine
