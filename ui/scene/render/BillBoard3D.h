#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLVertexArrayObject>
#include <QVector4D>

#include <vector>

#include "ui/scene/surfaces/Vertex.h"

namespace Vesk::Orvel::Engine {

class DadodSurface;

namespace SG {

// One billboard mesh drawn once per frame for all its instances: a model matrix and a colour per
// instance, written anew each frame into lists that keep their storage. Render thread, context
// current.
class BillBoard3D
{
public:
    explicit BillBoard3D(const DadodSurface& mesh);
    ~BillBoard3D();
    BillBoard3D(const BillBoard3D&) = delete;
    BillBoard3D& operator=(const BillBoard3D&) = delete;

    // Overwrites the next stored entry, or appends one when all are in use.
    void addInstanceData(const QMatrix4x4& matrix, const QColor& colour);
    // No instance in use; the lists keep their entries.
    void reset() { m_count = 0; }
    // Uploads the instances in use.
    void save();
    void bind() { m_object.bind(); }
    void release() { m_object.release(); }

    quint32 count() const { return m_count; }
    const es3DrawCmd& fillCmd() const { return m_fillCmd; }
    const std::vector<QMatrix4x4>& matrices() const { return m_matrices; }
    const std::vector<QVector4D>& colours() const { return m_colours; }

private:
    QOpenGLVertexArrayObject m_object;
    QOpenGLBuffer m_vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_indexBuffer{QOpenGLBuffer::IndexBuffer};
    QOpenGLBuffer m_matrixBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_colourBuffer{QOpenGLBuffer::VertexBuffer};
    es3DrawCmd m_fillCmd;
    std::vector<QMatrix4x4> m_matrices;
    std::vector<QVector4D> m_colours;
    quint32 m_count = 0;
};

} // namespace SG
} // namespace Vesk::Orvel::Engine
