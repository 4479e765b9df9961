/*
 * Draws on one vertex array object that ties a fixed mesh to two per-instance buffers. The
 * constructor records the whole attribute layout once, so later frames touch just the buffer
 * contents. A frame goes reset, one addInstanceData per instance, save, then bind and draw with
 * the fill command and the count.
 */
#include "ui/scene/render/BillBoard3D.h"

#include <QOpenGLExtraFunctions>

#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/surfaces/DadodSurface.h"

namespace Vesk::Orvel::Engine::SG {

// The instance matrices go up as they lie in memory: sixteen floats in column order and the
// matrix's type word, which the shader skips.
static_assert(sizeof(QMatrix4x4) == 68, "instance matrices are uploaded with a stride of 68 bytes");
static_assert(sizeof(QVector4D) == 16, "instance colours are uploaded with a stride of 16 bytes");

namespace {

const void* byteOffset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

BillBoard3D::BillBoard3D(const DadodSurface& mesh)
{
    m_object.create();
    m_vertexBuffer.create();
    m_indexBuffer.create();
    m_matrixBuffer.create();
    m_colourBuffer.create();
    m_object.bind();

    m_vertexBuffer.bind();
    m_vertexBuffer.allocate(mesh.vertices.constData(), int(mesh.vertices.size() * int(sizeof(Vertex))));
    es3->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, position)));
    es3->glEnableVertexAttribArray(0);
    es3->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, normal)));
    es3->glEnableVertexAttribArray(1);

    m_indexBuffer.bind();
    m_indexBuffer.allocate(mesh.triangles.constData(), int(mesh.triangles.size() * int(sizeof(quint32))));

    m_matrixBuffer.bind();
    // A matrix attribute takes four consecutive locations, one per column: column 2 goes to
    // location 5 and starts at byte 32 of each matrix.
    for (GLuint column = 0; column < 4; ++column) {
        es3->glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(QMatrix4x4), byteOffset(16 * column));
        es3->glEnableVertexAttribArray(3 + column);
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        es3->glVertexAttribDivisor(3 + column, 1);
    }
    m_colourBuffer.bind();
    es3->glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(QVector4D), byteOffset(0));
    es3->glEnableVertexAttribArray(7);
    es3->glVertexAttribDivisor(7, 1);

    // The array object goes first. It records the index buffer binding, so unbinding that buffer
    // while the object is bound would leave it without indices.
    m_object.release();
    m_colourBuffer.release();
    m_fillCmd.set(4, 0, unsigned(mesh.triangles.size()));
}

BillBoard3D::~BillBoard3D() = default;

void BillBoard3D::addInstanceData(const QMatrix4x4& matrix, const QColor& colour)
{
    const QVector4D rgba(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), float(colour.alphaF()));
    // Both lists grow together, so one size check serves both. After a reset the old entries are
    // overwritten from the front, without a new allocation.
    if (m_count < m_matrices.size()) {
        m_matrices[m_count] = matrix;
        m_colours[m_count] = rgba;
    } else {
        m_matrices.push_back(matrix);
        m_colours.push_back(rgba);
    }
    ++m_count;
}

void BillBoard3D::save()
{
    if (!m_matrices.empty()) {
        m_matrixBuffer.bind();
        // Sized by the count, not by the list, which may still hold entries of a busier frame. The
        // attribute pointers stay valid because the buffer keeps its name.
        m_matrixBuffer.allocate(m_matrices.data(), int(m_count * sizeof(QMatrix4x4)));
        m_matrixBuffer.release();
    }
    if (!m_colours.empty()) {
        m_colourBuffer.bind();
        m_colourBuffer.allocate(m_colours.data(), int(m_count * sizeof(QVector4D)));
        m_colourBuffer.release();
    }
}

} // namespace Vesk::Orvel::Engine::SG
