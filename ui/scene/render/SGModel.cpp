#include "ui/scene/render/SGModel.h"

#include <QOpenGLExtraFunctions>
#include <QtDebug>

#include <type_traits>

#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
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

namespace {

// Appends one surface's indices and vertices to the model's lists, its commands pointing there.
void appendSurface(const DadodSurface& source, Surface& copy, std::vector<Vertex>& vertices, std::vector<unsigned>& indices)
{
    const unsigned base = unsigned(vertices.size());
    copy.fillCmd.set(4, unsigned(indices.size()), unsigned(source.triangles.size()));
    for (quint32 index : source.triangles)
        indices.push_back(index + base);
    copy.contourCmd.set(1, unsigned(indices.size()), unsigned(source.contour.size()));
    for (quint32 index : source.contour)
        indices.push_back(index + base);
    vertices.insert(vertices.end(), source.vertices.cbegin(), source.vertices.cend());
}

size_t indexCount(const DadodSurface& surface)
{
    return size_t(surface.triangles.size() + surface.contour.size());
}

} // namespace

Model::Model(const std::shared_ptr<DadodModel>& model)
    : array(std::make_unique<SGVertexArrayObject>())
    , graphArray(std::make_unique<SGVertexArrayObject>())
{
    if (!model)
        return;
    // Read through const: the GUI thread's lists must not detach here.
    const DadodModel& m = *model;
    position = m.position();
    opacity = m.opacity();

    size_t nVertices = 0, nIndices = 0, nGraphVertices = 0, nGraphIndices = 0;
    const auto count = [&](const DadodSurface& surface) {
        nVertices += size_t(surface.vertices.size());
        nIndices += indexCount(surface);
    };
    for (const DadodSurface& surface : m.constructions())
        count(surface);
    for (const DadodSurface& surface : m.navigations())
        count(surface);
    for (const DadodControl* control : m.controls()) {
        for (const DadodSurface& surface : control->surfaces())
            count(surface);
        if (const auto graph = control->graph()) {
            nGraphVertices += graph->vertices.size();
            nGraphIndices += graph->lines.size() + graph->points.size();
        }
    }
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    std::vector<Vertex> graphVertices;
    std::vector<unsigned> graphIndices;
    vertices.reserve(nVertices);
    indices.reserve(nIndices);
    graphVertices.reserve(nGraphVertices);
    graphIndices.reserve(nGraphIndices);

    constructions.reserve(size_t(m.constructions().size()));
    for (const DadodSurface& surface : m.constructions()) {
        constructions.emplace_back(surface);
        appendSurface(surface, constructions.back(), vertices, indices);
    }
    navigations.reserve(size_t(m.navigations().size()));
    for (const DadodSurface& surface : m.navigations()) {
        navigations.emplace_back(surface);
        appendSurface(surface, navigations.back(), vertices, indices);
    }
    controls.reserve(m.controls().size());
    for (const DadodControl* control : m.controls()) {
        controls.emplace_back(control);
        Control& copy = controls.back();
        const std::vector<DadodSurface>& surfaces = control->surfaces();
        for (size_t k = 0; k < surfaces.size() && k < copy.surfaces.size(); ++k)
            appendSurface(surfaces[k], copy.surfaces[k], vertices, indices);
        const auto graph = control->graph();
        if (!graph)
            continue;
        const unsigned base = unsigned(graphVertices.size());
        copy.graphLines.set(1, unsigned(graphIndices.size()), unsigned(graph->lines.size()));
        for (quint16 index : graph->lines)
            graphIndices.push_back(index + base);
        copy.graphPoints.set(0, unsigned(graphIndices.size()), unsigned(graph->points.size()));
        for (quint16 index : graph->points)
            graphIndices.push_back(index + base);
        graphVertices.insert(graphVertices.end(), graph->vertices.cbegin(), graph->vertices.cend());
    }

    array->fill(vertices, indices);
    graphArray->fill(graphVertices, graphIndices);

    for (int k = 0; k < int(constructions.size()); ++k)
        (constructions[size_t(k)].fillColor.alpha() == 255 ? opaque : translucent).push_back(k);
}

Model::~Model() = default;

} // namespace Vesk::Orvel::Engine::SG
