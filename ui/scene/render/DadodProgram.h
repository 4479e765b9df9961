#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QOpenGLShaderProgram>
#include <QVector3D>
#include <QVector4D>

namespace Vesk::Orvel::Engine {

// The scene's shader program (":/Classic/Shaders/dadod.vp", "dadod.fp") with its uniform
// locations. A shader that does not compile or link leaves every location -1, so the setters do
// nothing; the program's own log has the compiler's words.
class DadodProgram : public QOpenGLShaderProgram
{
public:
    // The shaders' own constants.
    enum RenderPass { COLOR_PASS = 0, DEPTH_PASS = 1, SPRITE_PASS = 2 };

    explicit DadodProgram(QObject* parent = nullptr);

    void Init();
    bool ready() const { return m_model >= 0; }

    void SetLightDir(const QVector3D& dir);
    void SetLightDiffuse(const QColor& colour);
    void SetSurfaceColor(const QColor& colour);
    void setGlobalOpacity(float opacity);
    void setModel(const QMatrix4x4& m);
    void SetView(const QMatrix4x4& m);
    void SetProj(const QMatrix4x4& m);
    void useLight(bool on);
    void drawBillboards(bool on);
    // Colours from the batch table by each vertex's slot instead of the one surface colour.
    void drawBatch(bool on);
    // The first `count` entries of the batch table.
    void setBatchColours(const QVector4D* colours, int count);
    void setRenderPass(RenderPass pass);
    void setPointSize(float size);
    void setFillMode() { setRenderPass(COLOR_PASS); }
    void setDepthMode() { setRenderPass(DEPTH_PASS); }
    void setSpriteMode(float size)
    {
        setRenderPass(SPRITE_PASS);
        setPointSize(size);
    }

private:
    int m_useLight = -1;
    int m_drawBillboards = -1;
    int m_drawBatch = -1;
    int m_batchColours = -1;
    int m_lightDir = -1;
    int m_lightDiffuse = -1;
    int m_colour = -1;
    int m_renderPass = -1;
    int m_pointSize = -1;
    int m_globalOpacity = -1;
    int m_model = -1;
    int m_view = -1;
    int m_proj = -1;
};

// Colours go to the shaders as four floats 0..1.
QVector4D shaderColour(const QColor& colour);

} // namespace Vesk::Orvel::Engine
