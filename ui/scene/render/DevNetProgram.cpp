/*
 * Draws single-coloured lines from points in client memory. bind() sets the GL state and the
 * matrix, drawLines() may follow several times, and release() ends the sequence. Both bind() and
 * release() hide the base class's non-virtual methods, so they must be called through this type.
 */
#include "ui/scene/render/DevNetProgram.h"

#include <QOpenGLExtraFunctions>

#include "ui/scene/render/DadodProgram.h"
#include "ui/scene/render/RenderGlobals.h"

namespace Vesk::Orvel::Engine {

DevNetProgram::DevNetProgram(QObject* parent)
    : QOpenGLShaderProgram(parent)
{
}

void DevNetProgram::Init()
{
    if (!addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/Classic/Shaders/devnet.vp")))
        return;
    if (!addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/Classic/Shaders/devnet.fp")))
        return;
    if (!link())
        return;
    m_vertex = attributeLocation("vertex");
    m_colour = uniformLocation("color");
    m_mvp = uniformLocation("mvp");
}

void DevNetProgram::bind(const QMatrix4x4& mvp, int width, int height)
{
    QOpenGLShaderProgram::bind();
    es3->glLineWidth(1.0f);
    es3->glViewport(0, 0, width, height);
    // Keeps depth left by earlier drawing from hiding the lines.
    es3->glDisable(GL_DEPTH_TEST);
    es3->glEnable(GL_BLEND);
    setUniformValue(m_mvp, mvp);
    // A client-side array: no vertex array object or buffer may be bound.
    es3->glBindVertexArray(0);
    es3->glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (m_vertex >= 0)
        enableAttributeArray(m_vertex);
}

void DevNetProgram::drawLines(const QColor& colour, const std::vector<QVector2D>& points)
{
    if (points.empty() || m_vertex < 0)
        return;
    // Stride 0 means tightly packed pairs of floats. GL reads them at the draw call, so the vector
    // must stay unchanged until then.
    setAttributeArray(m_vertex, GL_FLOAT, points.data(), 2, 0);
    setUniformValue(m_colour, shaderColour(colour));
    es3->glDrawArrays(GL_LINES, 0, GLsizei(points.size()));
}

void DevNetProgram::release()
{
    // Sets fixed values instead of restoring the earlier ones; viewport and line width stay as
    // bind() set them.
    es3->glEnable(GL_DEPTH_TEST);
    es3->glDisable(GL_BLEND);
    if (m_vertex >= 0)
        disableAttributeArray(m_vertex);
    QOpenGLShaderProgram::release();
}

} // namespace Vesk::Orvel::Engine
