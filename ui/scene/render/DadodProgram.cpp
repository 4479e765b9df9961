/*
 * Loads the scene's shaders and hands values to their uniforms. Init() needs a current context and
 * has to come before the setters, which write to the locations it looked up. The setters act on
 * the bound program, so bind() comes before them as well. Colours pass through shaderColour(),
 * which DevNetProgram and InterfaceProgram share.
 */
#include "ui/scene/render/DadodProgram.h"

#include <QVector4D>

namespace Vesk::Orvel::Engine {

// Alpha is not multiplied into the other channels: an alpha of 128 becomes about 0.502 and red,
// green and blue stay as they are.
QVector4D shaderColour(const QColor& colour)
{
    return QVector4D(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), float(colour.alphaF()));
}

DadodProgram::DadodProgram(QObject* parent)
    : QOpenGLShaderProgram(parent)
{
}

void DadodProgram::Init()
{
    if (!addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/Classic/Shaders/dadod.vp")))
        return;
    if (!addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/Classic/Shaders/dadod.fp")))
        return;
    if (!link())
        return;
    bind();
    // Each name must match the shader's spelling exactly; one that is not found gives -1, and its
    // setter then has no effect.
    m_useLight = uniformLocation("useLight");
    m_drawBillboards = uniformLocation("drawBillboards");
    m_drawBatch = uniformLocation("drawBatch");
    m_batchColours = uniformLocation("batchColors");
    m_lightDir = uniformLocation("l0Dir");
    m_lightDiffuse = uniformLocation("l0Diff");
    m_colour = uniformLocation("Color");
    m_renderPass = uniformLocation("renderPass");
    m_pointSize = uniformLocation("pointSize");
    m_globalOpacity = uniformLocation("globalOpacity");
    m_model = uniformLocation("model");
    m_view = uniformLocation("view");
    m_proj = uniformLocation("proj");
    release();
}

void DadodProgram::SetLightDir(const QVector3D& dir)
{
    setUniformValue(m_lightDir, dir);
}

void DadodProgram::SetLightDiffuse(const QColor& colour)
{
    setUniformValue(m_lightDiffuse, shaderColour(colour));
}

void DadodProgram::SetSurfaceColor(const QColor& colour)
{
    setUniformValue(m_colour, shaderColour(colour));
}

void DadodProgram::setGlobalOpacity(float opacity)
{
    setUniformValue(m_globalOpacity, opacity);
}

void DadodProgram::setModel(const QMatrix4x4& m)
{
    setUniformValue(m_model, m);
}

void DadodProgram::SetView(const QMatrix4x4& m)
{
    setUniformValue(m_view, m);
}

void DadodProgram::SetProj(const QMatrix4x4& m)
{
    setUniformValue(m_proj, m);
}

void DadodProgram::useLight(bool on)
{
    // The argument's type picks the GL call: this flag goes as a float, those of drawBillboards()
    // and drawBatch() as integers.
    setUniformValue(m_useLight, on ? 1.0f : 0.0f);
}

void DadodProgram::drawBillboards(bool on)
{
    setUniformValue(m_drawBillboards, on ? 1 : 0);
}

void DadodProgram::drawBatch(bool on)
{
    setUniformValue(m_drawBatch, on ? 1 : 0);
}

void DadodProgram::setBatchColours(const QVector4D* colours, int count)
{
    // Reads count entries from colours; count must not exceed ControlBatches::kSlots, the size of
    // the table.
    setUniformValueArray(m_batchColours, colours, count);
}

void DadodProgram::setRenderPass(RenderPass pass)
{
    setUniformValue(m_renderPass, int(pass));
}

void DadodProgram::setPointSize(float size)
{
    setUniformValue(m_pointSize, size);
}

} // namespace Vesk::Orvel::Engine
