#pragma once

#include <QByteArray>
#include <QString>

namespace Vesk::Orvel::Zir {
class SurfaceDesc;
}

namespace Vesk::Orvel::Engine {

class DadodSurface;

// Bytes decoded from Base64 text. The buffer is the text's own, decoded in place, so it may be
// longer than the length of valid bytes.
struct decodeData
{
    QByteArray bytes;
    quint32 length = 0;
};

// Decodes the Base64 mesh texts of surface records. Keeps no state, so models build in parallel.
//
// Vertex blob: a 32-bit vertex count (ignored), then per vertex six little-endian doubles (x, y,
// z, nx, ny, nz). Index blob: a 32-bit index count (ignored), then little-endian 16-bit indices
// relative to the subsurface's first vertex; the first fillCount are triangles, the rest
// contour segments. Counts come from the lengths, never from the count words.
class ModelLoader
{
public:
    ModelLoader() = default;

    // Every byte outside the Base64 alphabet is skipped; bits left at the end are dropped.
    static decodeData fromBase64(const QString& text);
    // Appends the vertices of one vertex blob.
    static void extractVerts(DadodSurface* surface, const decodeData& data);
    // Appends the triangle and contour indices of one index blob, based on the surface's current
    // vertex count. A triangle or segment naming a vertex at or beyond vertexCount (the
    // subsurface's own) is dropped, as is an incomplete one at the end; returns how many indices
    // were dropped.
    static quint32 extractInds(DadodSurface* surface, const decodeData& data, quint32 fillCount,
                               quint32 vertexCount);
    // Decodes every subsurface of a record into an empty surface; returns the indices dropped.
    static quint32 buildSurface(DadodSurface* surface, const Zir::SurfaceDesc* record);

    static quint32 vertexCount(const decodeData& data);
    static quint32 indexCount(const decodeData& data);
    // One warning for a surface that lost indices: its kind, whose it is and how many went.
    static void warnDropped(const char* kind, const QString& owner, quint32 dropped);
};

} // namespace Vesk::Orvel::Engine
