/*
 * Manages the OpenGL storage behind a model snapshot. A vertex array object records the attribute
 * layout and its index buffer at construction, and data may be uploaded later under the same
 * buffer names. Vertices arrive from a list or are written in place between mapVertices() and
 * unmapVertices().
 */
#include "ui/scene/render/SGModel.h"

#include <QOpenGLExtraFunctions>
#include <QtDebug>

#include <type_traits>

#include "ui/scene/render/ControlBatches.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/surfaces/SceneLog.h"

namespace Vesk::Orvel::Engine::SG {

// A growing vector moves its elements only if the move cannot throw, and otherwise copies them.
static_assert(std::is_nothrow_move_constructible_v<Surface>, "growing a list of copies must not copy them");
static_assert(std::is_nothrow_move_constructible_v<Control>, "growing a list of copies must not copy them");

// Reports the copy and takes nothing from the source, so the members keep their defaults.
Surface::Surface(const Surface&)
{
    qCCritical(lcScene, "SG::Surface copy constructor");
}

SGVertexArrayObject::SGVertexArrayObject(size_t vertexCount)
    : m_context(QOpenGLContext::currentContext()), m_vertexCount(vertexCount)
{
    es3->glGenVertexArrays(1, &m_name);
    es3->glGenBuffers(2, m_buffers);
    es3->glBindVertexArray(m_name);
    es3->glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    if (vertexCount > 0)
        es3->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * sizeof(Vertex)), nullptr, GL_STATIC_DRAW);
    es3->glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    es3->glEnableVertexAttribArray(0);
    es3->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    es3->glEnableVertexAttribArray(1);
    // Bound while the object is, so that the object records it.
    es3->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    es3->glBindVertexArray(0);
    es3->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Delegating with 0 sets up names and layout without storage, which is allocated here only for a
// list with vertices.
SGVertexArrayObject::SGVertexArrayObject(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices)
    : SGVertexArrayObject(0)
{
    if (!vertices.empty()) {
        m_vertexCount = vertices.size();
        es3->glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        es3->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
        es3->glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    setIndices(indices);
}

SGVertexArrayObject::~SGVertexArrayObject()
{
    // The names are the making context's: under another one they would name its objects.
    if (!m_name || QOpenGLContext::currentContext() != m_context)
        return;
    es3->glDeleteVertexArrays(1, &m_name);
    es3->glDeleteBuffers(2, m_buffers);
}

void SGVertexArrayObject::bind()
{
    es3->glBindVertexArray(m_name);
}

void SGVertexArrayObject::release()
{
    es3->glBindVertexArray(0);
}

Vertex* SGVertexArrayObject::mapVertices()
{
    if (m_vertexCount == 0)
        return nullptr;
    es3->glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    // On success the buffer stays bound, because unmapVertices() acts on whichever one is bound.
    // On null the binding is already undone and there is nothing to unmap.
    auto* out = static_cast<Vertex*>(es3->glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_vertexCount * sizeof(Vertex)), GL_MAP_WRITE_BIT));
    if (!out)
        es3->glBindBuffer(GL_ARRAY_BUFFER, 0);
    return out;
}

void SGVertexArrayObject::unmapVertices()
{
    es3->glUnmapBuffer(GL_ARRAY_BUFFER);
    es3->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SGVertexArrayObject::setIndices(const unsigned* indices, size_t count)
{
    if (count == 0)
        return;
    // The index binding belongs to the bound vertex array, so none may be bound here: the closing
    // bind to 0 would strip it of its index buffer.
    es3->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    es3->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(count * sizeof(unsigned)), indices, GL_STATIC_DRAW);
    es3->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Placed here because deleting the batches needs the complete ControlBatches type.
Model::~Model() = default;

} // namespace Vesk::Orvel::Engine::SG
