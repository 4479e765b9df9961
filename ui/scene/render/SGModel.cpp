#include "ui/scene/render/SGModel.h"

#include <QOpenGLExtraFunctions>
#include <QtDebug>

#include <type_traits>

#include "ui/scene/render/ControlBatches.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/surfaces/SceneLog.h"

namespace Vesk::Orvel::Engine::SG {

static_assert(std::is_nothrow_move_constructible_v<Surface>, "growing a list of copies must not copy them");
static_assert(std::is_nothrow_move_constructible_v<Control>, "growing a list of copies must not copy them");

Surface::Surface(const Surface&)
{
    qCCritical(lcScene, "SG::Surface copy constructor");
}

SGVertexArrayObject::SGVertexArrayObject(size_t vertexCount)
    : m_vertexCount(vertexCount)
{
    es3->glGenVertexArrays(1, &m_name);
    es3->glBindVertexArray(m_name);
    m_vertices.create();
    m_vertices.bind();
    if (vertexCount > 0)
        m_vertices.allocate(int(vertexCount * sizeof(Vertex)));
    es3->glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    es3->glEnableVertexAttribArray(0);
    es3->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    es3->glEnableVertexAttribArray(1);
    // Bound while the object is, so that the object records it.
    m_indices.create();
    m_indices.bind();
    es3->glBindVertexArray(0);
    m_vertices.release();
}

SGVertexArrayObject::SGVertexArrayObject(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices)
    : SGVertexArrayObject(0)
{
    if (!vertices.empty()) {
        m_vertexCount = vertices.size();
        m_vertices.bind();
        m_vertices.allocate(vertices.data(), int(vertices.size() * sizeof(Vertex)));
        m_vertices.release();
    }
    setIndices(indices);
}

Vertex* SGVertexArrayObject::mapVertices()
{
    if (m_vertexCount == 0)
        return nullptr;
    m_vertices.bind();
    auto* out = static_cast<Vertex*>(m_vertices.mapRange(0, int(m_vertexCount * sizeof(Vertex)), QOpenGLBuffer::RangeWrite));
    if (!out)
        m_vertices.release();
    return out;
}

void SGVertexArrayObject::unmapVertices()
{
    m_vertices.unmap();
    m_vertices.release();
}

void SGVertexArrayObject::setIndices(const std::vector<unsigned>& indices)
{
    if (indices.empty())
        return;
    m_indices.bind();
    m_indices.allocate(indices.data(), int(indices.size() * sizeof(unsigned)));
    m_indices.release();
}

SGVertexArrayObject::~SGVertexArrayObject()
{
    if (m_name && QOpenGLContext::currentContext())
        es3->glDeleteVertexArrays(1, &m_name);
}

void SGVertexArrayObject::bind()
{
    es3->glBindVertexArray(m_name);
}

void SGVertexArrayObject::release()
{
    es3->glBindVertexArray(0);
}

Model::~Model() = default;

} // namespace Vesk::Orvel::Engine::SG
