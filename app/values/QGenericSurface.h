#pragma once

#include <QColor>
#include <QMetaType>
#include <QSharedPointer>

namespace Vesk::Orvel {

// How one scene surface is drawn: five optional parts, each absent while its pointer is null.
// Copies and assignment share the parts instead of copying them.
class QGenericSurface
{
public:
    QGenericSurface();

    bool hasFillColor() const { return !m_fillColor.isNull(); }
    bool hasEdgeColor() const { return !m_edgeColor.isNull(); }
    bool hasUseLight() const { return !m_useLight.isNull(); }
    bool hasWriteToDepth() const { return !m_writeToDepth.isNull(); }
    bool hasSignature() const { return !m_signature.isNull(); }

    // An absent part reads as an invalid colour, false or 0.
    QColor fillColor() const;
    QColor edgeColor() const;
    bool useLight() const;
    bool writeToDepth() const;
    char signature() const;

    // Each takes over a newly allocated value (null makes the part absent).
    void setFillColor(QColor* colour);
    void setEdgeColor(QColor* colour);
    void setUseLight(bool* useLight);
    void setWriteToDepth(bool* writeToDepth);
    void setSignature(char* signature);

    // Equal when the same parts are present with equal values.
    bool operator==(const QGenericSurface& other) const;
    bool operator!=(const QGenericSurface& other) const { return !(*this == other); }

private:
    QSharedPointer<QColor> m_fillColor;
    QSharedPointer<QColor> m_edgeColor;
    QSharedPointer<bool> m_useLight;
    QSharedPointer<bool> m_writeToDepth;
    QSharedPointer<char> m_signature;
};

} // namespace Vesk::Orvel

Q_DECLARE_METATYPE(Vesk::Orvel::QGenericSurface)
