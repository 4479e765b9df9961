#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QOpenGLShaderProgram>
#include <QVector2D>

#include <vector>

namespace Vesk::Orvel::Engine {

// The developer overlay's line program (":/Classic/Shaders/devnet.vp", "devnet.fp"): 2D points
// in frame pixels through one matrix, one colour per draw.
class DevNetProgram : public QOpenGLShaderProgram
{
public:
    explicit DevNetProgram(QObject* parent = nullptr);

    void Init();
    void bind(const QMatrix4x4& mvp, int width, int height);
    // Two points per segment.
    void drawLines(const QColor& colour, const std::vector<QVector2D>& points);
    void release();

private:
    int m_vertex = -1;
    int m_colour = -1;
    int m_mvp = -1;
};

} // namespace Vesk::Orvel::Engine
