#pragma once

#include <QColor>
#include <QOpenGLShaderProgram>
#include <QVector3D>
#include <QVector4D>

namespace Vesk::Orvel::Engine {

// The vignette's program (":/Classic/Shaders/interface.vp", "interface.fp"): a quad over the
// whole frame whose alpha grows from the range's start towards the corners.
class InterfaceProgram : public QOpenGLShaderProgram
{
public:
    // Loads, links and looks up at once; each step only after the one before succeeded.
    explicit InterfaceProgram(QObject* parent = nullptr);

    void DrawShadow(const QColor& colour, const QVector3D& range);

private:
    int m_vertex = -1;
    int m_colour = -1;
    int m_range = -1;
    // Clip-space x, y and a texture coordinate per corner.
    const QVector4D m_corners[4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}};
};

} // namespace Vesk::Orvel::Engine
