/*
 * Reads, replaces and compares the optional parts of a surface. The getters turn an absent part
 * into a plain default, so only the has... checks tell an absent part from a present false or 0. A
 * setter repoints this object alone: copies made earlier go on sharing the old part.
 */
#include "app/values/QGenericSurface.h"

#include "app/values/ValueTypesInit.h"

BELVO_REGISTER_VALUE_TYPES_AT_START

namespace Vesk::Orvel {

namespace {

// Two absent parts are equal, and an absent part differs from a present one even when that holds
// the default: null against false is unequal.
template<typename T>
bool samePart(const QSharedPointer<T>& a, const QSharedPointer<T>& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return *a == *b;
}

} // namespace

QGenericSurface::QGenericSurface() = default;

QColor QGenericSurface::fillColor() const
{
    return m_fillColor ? *m_fillColor : QColor();
}

QColor QGenericSurface::edgeColor() const
{
    return m_edgeColor ? *m_edgeColor : QColor();
}

bool QGenericSurface::useLight() const
{
    return m_useLight ? *m_useLight : false;
}

bool QGenericSurface::writeToDepth() const
{
    return m_writeToDepth ? *m_writeToDepth : false;
}

char QGenericSurface::signature() const
{
    return m_signature ? *m_signature : '\0';
}

// The pointer must come from new and have no other owner, because reset() starts a reference count
// of its own that ends in delete.
void QGenericSurface::setFillColor(QColor* colour)
{
    m_fillColor.reset(colour);
}

void QGenericSurface::setEdgeColor(QColor* colour)
{
    m_edgeColor.reset(colour);
}

void QGenericSurface::setUseLight(bool* useLight)
{
    m_useLight.reset(useLight);
}

void QGenericSurface::setWriteToDepth(bool* writeToDepth)
{
    m_writeToDepth.reset(writeToDepth);
}

void QGenericSurface::setSignature(char* signature)
{
    m_signature.reset(signature);
}

bool QGenericSurface::operator==(const QGenericSurface& other) const
{
    return samePart(m_fillColor, other.m_fillColor) && samePart(m_edgeColor, other.m_edgeColor)
        && samePart(m_useLight, other.m_useLight) && samePart(m_writeToDepth, other.m_writeToDepth)
        && samePart(m_signature, other.m_signature);
}

} // namespace Vesk::Orvel
