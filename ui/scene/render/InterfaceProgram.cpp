/*
 * Builds its program in the constructor, which therefore needs a current context, and blends one
 * quad over the viewport in DrawShadow(). A failed load or link leaves m_vertex at -1, and nothing
 * is drawn. Blending stays enabled afterwards.
 */
#include "ui/scene/render/InterfaceProgram.h"

#include <QOpenGLExtraFunctions>

#include "ui/scene/render/DadodProgram.h"
#include "ui/scene/render/RenderGlobals.h"

namespace Vesk::Orvel::Engine {

InterfaceProgram::InterfaceProgram(QObject* parent)
    : QOpenGLShaderProgram(parent)
{
    if (!addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/Classic/Shaders/interface.vp")))
        return;
    if (!addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/Classic/Shaders/interface.fp")))
        return;
    if (!link())
        return;
    m_vertex = attributeLocation("Vertex");
    m_colour = uniformLocation("vColor");
    m_range = uniformLocation("vigettingRange");
}

void InterfaceProgram::DrawShadow(const QColor& colour, const QVector3D& range)
{
    if (m_vertex < 0)
        return;
    es3->glEnable(GL_BLEND);
    bind();
    setUniformValue(m_range, range);
    setUniformValue(m_colour, shaderColour(colour));
    // A client-side array: no vertex array object or buffer may be bound.
    es3->glBindVertexArray(0);
    es3->glBindBuffer(GL_ARRAY_BUFFER, 0);
    enableAttributeArray(m_vertex);
    // Four floats per corner, with a stride of one QVector4D, 16 bytes.
    setAttributeArray(m_vertex, GL_FLOAT, m_corners, 4, int(sizeof(QVector4D)));
    // The corners run round the quad, so the fan makes triangles 0-1-2 and 0-2-3.
    es3->glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    disableAttributeArray(m_vertex);
    release();
}

} // namespace Vesk::Orvel::Engine
