#pragma once

#include <QOpenGLContext>
#include <QVector3D>

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/scene/render/SGControl.h"
#include "ui/scene/surfaces/SGSurface.h"
#include "ui/scene/surfaces/Vertex.h"

namespace Vesk::Orvel::Engine {

class DadodModel;

namespace SG {

class ControlBatches;

// An allocator whose lists grow without writing zeros first, for lists whose every new element
// is written at once: a snapshot's indices.
template <typename T>
struct UnsetGrowth : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        using other = UnsetGrowth<U>;
    };
    UnsetGrowth() = default;
    template <typename U>
    UnsetGrowth(const UnsetGrowth<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using IndexList = std::vector<unsigned, UnsetGrowth<unsigned>>;

// One model's vertex and 32-bit index buffers, with the vertex layout recorded in the object:
// attribute 0 the position (four floats at byte 0), attribute 1 the normal (three at byte 16).
// Render thread, context current. Hundreds are made at each rebuild, so the object and its buffers
// are bare GL names: a QOpenGLVertexArrayObject ties itself to its context by a signal connection,
// and a QOpenGLBuffer registers a guard with the share group and looks the current context up at
// each call, which together cost more than the upload. Names dropped while their context is not
// current are left to that context's end.
class SGVertexArrayObject
{
public:
    // Room for that many vertices, to be written through mapVertices().
    explicit SGVertexArrayObject(size_t vertexCount);
    // Uploads each list that is not empty.
    SGVertexArrayObject(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices);
    ~SGVertexArrayObject();
    SGVertexArrayObject(const SGVertexArrayObject&) = delete;
    SGVertexArrayObject& operator=(const SGVertexArrayObject&) = delete;

    void bind();
    void release();

    // The vertex storage for writing, or null when it is empty or the driver does not map it;
    // unmapVertices() before any draw. Writing in place spares a copy of every vertex.
    Vertex* mapVertices();
    void unmapVertices();
    // Uploads the list unless empty.
    void setIndices(const std::vector<unsigned>& indices) { setIndices(indices.data(), indices.size()); }
    void setIndices(const unsigned* indices, size_t count);

    GLuint vertexBuffer() const { return m_buffers[0]; }
    GLuint indexBuffer() const { return m_buffers[1]; }

private:
    QOpenGLContext* m_context = nullptr;
    GLuint m_name = 0;
    // The vertex buffer, then the index buffer.
    GLuint m_buffers[2] = {0, 0};
    size_t m_vertexCount = 0;
};

// The render thread's copy of one scene model: its place and opacity, copies of its surfaces and
// controls, and all their geometry in one buffer pair (the controls' outline graphs in a second),
// each surface a range of it. Built while the GUI thread is blocked; geometry, draw commands and
// the opaque / translucent split change only when it is built anew.
struct Model
{
    explicit Model(const std::shared_ptr<DadodModel>& model);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    QVector3D position;
    float opacity = 0.0f;
    std::vector<Surface> constructions;
    std::vector<Surface> navigations;
    std::vector<Control> controls;
    // Every control refreshed into it once; afterwards only those that changed.
    bool controlsCopied = false;
    // Constructions by the alpha of their fill: 255, and any other.
    std::vector<int> opaque;
    std::vector<int> translucent;
    std::unique_ptr<SGVertexArrayObject> array;
    // Null when no control has an outline graph.
    std::unique_ptr<SGVertexArrayObject> graphArray;
    // The indices as uploaded, the number of vertices, and where the devices' vertices begin
    // (after the constructions' and navigation surfaces').
    IndexList indexList;
    unsigned vertexCount = 0;
    unsigned firstControlVertex = 0;
    // The devices' surfaces drawn a batch at a time; made by the renderer at the model's first
    // drawn frame.
    std::unique_ptr<ControlBatches> batches;
};

} // namespace SG
} // namespace Vesk::Orvel::Engine
