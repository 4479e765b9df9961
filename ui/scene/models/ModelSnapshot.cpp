// The render thread's copy of a model is built from the model, so it is defined beside it: the
// render side sees only the copy, never the GUI thread's model.
#include "ui/scene/render/SGModel.h"

#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/ControlBatches.h"
#include "ui/scene/render/DadodGraph.h"

#include <cstring>

namespace Vesk::Orvel::Engine::SG {

namespace {

// Appends one surface's indices and vertices to the model's lists, its commands pointing there.
// `vertices` is where the model's vertices are written, `vertexCount` how many are there so far.
void appendSurface(const DadodSurface& source, Surface& copy, Vertex* vertices, unsigned& vertexCount,
                   IndexList& indices)
{
    const unsigned base = vertexCount;
    copy.firstVertex = base;
    copy.vertexCount = unsigned(source.vertices.size());
    copy.fillCmd.set(4, unsigned(indices.size()), unsigned(source.triangles.size()));
    copy.contourCmd.set(1, unsigned(indices.size() + source.triangles.size()), unsigned(source.contour.size()));
    // Grown without zeros and written in place: a push per index cannot be vectorised.
    const size_t at = indices.size();
    indices.resize(at + size_t(source.triangles.size() + source.contour.size()));
    unsigned* out = indices.data() + at;
    for (quint32 index : source.triangles)
        *out++ = index + base;
    for (quint32 index : source.contour)
        *out++ = index + base;
    if (!source.vertices.isEmpty())
        std::memcpy(vertices + base, source.vertices.constData(), size_t(source.vertices.size()) * sizeof(Vertex));
    vertexCount += unsigned(source.vertices.size());
}

size_t indexCount(const DadodSurface& surface)
{
    return size_t(surface.triangles.size() + surface.contour.size());
}

} // namespace

Model::Model(const std::shared_ptr<DadodModel>& model)
{
    if (!model) {
        array = std::make_unique<SGVertexArrayObject>(std::vector<Vertex>(), std::vector<unsigned>());
        return;
    }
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
    array = std::make_unique<SGVertexArrayObject>(nVertices);
    // Straight into the buffer; through a list of our own where the driver does not map it.
    std::vector<Vertex> unmapped;
    Vertex* vertices = array->mapVertices();
    if (!vertices && nVertices > 0) {
        unmapped.resize(nVertices);
        vertices = unmapped.data();
    }
    unsigned nWritten = 0;
    IndexList indices;
    std::vector<Vertex> graphVertices;
    std::vector<unsigned> graphIndices;
    indices.reserve(nIndices);
    graphVertices.reserve(nGraphVertices);
    graphIndices.reserve(nGraphIndices);

    constructions.reserve(size_t(m.constructions().size()));
    for (const DadodSurface& surface : m.constructions()) {
        constructions.emplace_back(surface);
        appendSurface(surface, constructions.back(), vertices, nWritten, indices);
    }
    navigations.reserve(size_t(m.navigations().size()));
    for (const DadodSurface& surface : m.navigations()) {
        navigations.emplace_back(surface);
        appendSurface(surface, navigations.back(), vertices, nWritten, indices);
    }
    controls.reserve(m.controls().size());
    firstControlVertex = nWritten;
    qint32 slot = 0;
    for (const DadodControl* control : m.controls()) {
        controls.emplace_back(control);
        Control& copy = controls.back();
        const std::vector<DadodSurface>& surfaces = control->surfaces();
        for (size_t k = 0; k < surfaces.size() && k < copy.surfaces.size(); ++k) {
            appendSurface(surfaces[k], copy.surfaces[k], vertices, nWritten, indices);
            copy.surfaces[k].slot = slot++;
        }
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

    if (unmapped.empty()) {
        if (nVertices > 0)
            array->unmapVertices();
    } else {
        array = std::make_unique<SGVertexArrayObject>(unmapped, std::vector<unsigned>());
    }
    array->setIndices(indices.data(), indices.size());
    // Most models have no outline graph: they go without its vertex array.
    if (!graphVertices.empty() || !graphIndices.empty())
        graphArray = std::make_unique<SGVertexArrayObject>(graphVertices, graphIndices);
    vertexCount = nWritten;
    // The batches of device surfaces are merged from these ranges.
    indexList = std::move(indices);

    for (int k = 0; k < int(constructions.size()); ++k)
        (constructions[size_t(k)].fillColor.alpha() == 255 ? opaque : translucent).push_back(k);
}

} // namespace Vesk::Orvel::Engine::SG
