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

SGVertexArrayObject::SGVertexArrayObject()
{
    create();
    m_vertices.create();
    m_indices.create();
    bind();
    m_vertices.bind();
    es3->glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    es3->glEnableVertexAttribArray(0);
    es3->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    es3->glEnableVertexAttribArray(1);
    // Bound while the object is, so that the object records it.
    m_indices.bind();
    release();
    m_vertices.release();
}

SGVertexArrayObject::~SGVertexArrayObject() = default;

void SGVertexArrayObject::fill(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices)
{
    if (!vertices.empty()) {
        m_vertices.bind();
        m_vertices.allocate(vertices.data(), int(vertices.size() * sizeof(Vertex)));
        m_vertices.release();
    }
    if (!indices.empty()) {
        m_indices.bind();
        m_indices.allocate(indices.data(), int(indices.size() * sizeof(unsigned)));
        m_indices.release();
    }
}

Model::~Model() = default;

} // namespace Vesk::Orvel::Engine::SG
