#pragma once

#include <QMatrix4x4>

#include <vector>

namespace Vesk::Orvel::Engine {

// The renderer's stack of model matrices: push saves the current matrix, pop brings it back.
class MatrixStack
{
public:
    MatrixStack() = default;

    void push() { m_saved.push_back(m_current); }
    // Back to the last saved matrix; with none saved, to the identity.
    void pop();
    QMatrix4x4& current() { return m_current; }
    const QMatrix4x4& current() const { return m_current; }
    bool empty() const { return m_saved.empty(); }

    void translate(const QVector3D& by) { m_current.translate(by); }
    void translate(float x, float y, float z) { m_current.translate(x, y, z); }
    void scale(float factor) { m_current.scale(factor); }
    void rotateX(float degrees) { m_current.rotate(degrees, 1.0f, 0.0f, 0.0f); }
    void rotateZ(float degrees) { m_current.rotate(degrees, 0.0f, 0.0f, 1.0f); }
    void rotate(float degrees, const QVector3D& axis) { m_current.rotate(degrees, axis); }
    void mult(const QMatrix4x4& m) { m_current = m_current * m; }

private:
    QMatrix4x4 m_current;
    std::vector<QMatrix4x4> m_saved;
};

} // namespace Vesk::Orvel::Engine
