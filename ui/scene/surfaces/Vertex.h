#pragma once

#include <QVector3D>
#include <QVector4D>

#include <cstddef>

// Position orderings for keying ordered maps by position: x, then y, then z; w takes no part.
bool operator<(const QVector3D& a, const QVector3D& b);
bool operator<(const QVector4D& a, const QVector4D& b);

namespace Vesk::Orvel::Engine {

// One mesh vertex as the vertex buffers take it: 28 bytes, position (w = 1) at 0, normal at 16.
struct Vertex
{
    Vertex() = default;
    Vertex(const QVector3D& position, const QVector3D& normal);
    Vertex(float x, float y, float z, float nx, float ny, float nz);

    // Plain float comparison of all seven values: a NaN is never equal, +0 equals -0.
    bool operator==(const Vertex& other) const;
    bool operator!=(const Vertex& other) const { return !(*this == other); }
    // By position; the normals decide only between equal positions.
    bool operator<(const Vertex& other) const;

    QVector4D position{0.0f, 0.0f, 0.0f, 1.0f};
    QVector3D normal;
};

static_assert(sizeof(Vertex) == 28, "vertex buffers are uploaded with a stride of 28 bytes");
static_assert(offsetof(Vertex, position) == 0, "the shaders read the position at byte 0");
static_assert(offsetof(Vertex, normal) == 16, "the shaders read the normal at byte 16");

// One draw call over the index buffer; first counts indices, not bytes.
struct es3DrawCmd
{
    void set(unsigned mode, unsigned first, unsigned count)
    {
        this->mode = mode;
        this->first = first;
        this->count = count;
    }

    quint32 mode = 0;
    quint32 count = 0;
    quint32 first = 0;
};

} // namespace Vesk::Orvel::Engine
