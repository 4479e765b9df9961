/*
 * Turns the Base64 mesh texts of a record into the vertices, triangles and contour of a surface.
 * buildSurface() first decodes the subsurfaces and adds up their sizes, then reserves once and
 * appends part by part. Stored indices count from their own subsurface's first vertex, so
 * extractInds() shifts them by the vertices already in the surface. Indices that cannot be used
 * are left out and counted, and the count goes back to the caller for warnDropped().
 */
#include "ui/scene/surfaces/ModelLoader.h"

#include <QLoggingCategory>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "model/Model.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/scene/surfaces/SceneLog.h"

namespace Vesk::Orvel::Engine {

namespace {

constexpr quint32 kHead = 4;
// Six doubles of 8 bytes.
constexpr quint32 kVertexBytes = 48;
constexpr quint32 kIndexBytes = 2;

// The value of each byte in the Base64 alphabet, -1 for every byte that is skipped.
constexpr std::array<qint8, 256> makeAlphabet()
{
    std::array<qint8, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[size_t(c)] = qint8(c - 'A');
    for (int c = 'a'; c <= 'z'; ++c)
        table[size_t(c)] = qint8(26 + c - 'a');
    for (int c = '0'; c <= '9'; ++c)
        table[size_t(c)] = qint8(52 + c - '0');
    table[size_t('+')] = 62;
    table[size_t('/')] = 63;
    return table;
}

constexpr std::array<qint8, 256> kAlphabet = makeAlphabet();

double readDouble(const uchar* p)
{
    // The doubles start 4 bytes into the blob and may be unaligned, which qFromLittleEndian
    // accepts; the memcpy then turns the bits into a double without breaking the aliasing rules.
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Holds one subsurface between the two passes of buildSurface().
struct DecodedSubsurface
{
    decodeData vertices;
    decodeData indices;
    quint32 fillCount = 0;
};

} // namespace

decodeData ModelLoader::fromBase64(const QString& text)
{
    decodeData result;
    result.bytes = text.toLatin1();
    // The output index never passes the input index (four characters give three bytes), so the
    // text's buffer takes the bytes.
    uchar* data = reinterpret_cast<uchar*>(result.bytes.data());
    const int size = result.bytes.size();
    quint32 accumulator = 0;
    int pending = 0;
    quint32 out = 0;
    for (int i = 0; i < size; ++i) {
        const int value = kAlphabet[data[i]];
        if (value < 0)
            continue;
        // For the letters T (19) and W (22) the accumulator reaches 19 * 64 + 22 = 1238 in 12
        // bits; the byte is 1238 >> 4 = 77, and the 4 low bits, 6, wait for the next character.
        accumulator = (accumulator << 6) | quint32(value);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            data[out++] = uchar(accumulator >> pending);
            // With the written bits cleared, at most 4 stay behind and the next shift cannot
            // overflow.
            accumulator &= (1u << pending) - 1u;
        }
    }
    result.length = out;
    return result;
}

quint32 ModelLoader::vertexCount(const decodeData& data)
{
    // The length test comes first because the unsigned subtraction would wrap on a blob shorter
    // than its head. 100 bytes give 96 / 48 = 2 vertices, and a partial one at the end is not
    // counted.
    return data.length < kHead + kVertexBytes ? 0 : (data.length - kHead) / kVertexBytes;
}

quint32 ModelLoader::indexCount(const decodeData& data)
{
    return data.length < kHead + kIndexBytes ? 0 : (data.length - kHead) / kIndexBytes;
}

void ModelLoader::extractVerts(DadodSurface* surface, const decodeData& data)
{
    const quint32 n = vertexCount(data);
    const uchar* p = reinterpret_cast<const uchar*>(data.bytes.constData()) + kHead;
    for (quint32 k = 0; k < n; ++k, p += kVertexBytes) {
        surface->vertices.append(Vertex(float(readDouble(p)), float(readDouble(p + 8)), float(readDouble(p + 16)),
                                        float(readDouble(p + 24)), float(readDouble(p + 32)),
                                        float(readDouble(p + 40))));
    }
}

quint32 ModelLoader::extractInds(DadodSurface* surface, const decodeData& data, quint32 fillCount,
                                 quint32 vertexCount)
{
    const quint32 m = indexCount(data);
    // Read before this part's vertices are appended: with 10 vertices present, stored index 3
    // becomes 13.
    const quint32 base = quint32(surface->vertices.size());
    const uchar* p = reinterpret_cast<const uchar*>(data.bytes.constData()) + kHead;
    auto index = [p](quint32 j) { return quint32(qFromLittleEndian<quint16>(p + kIndexBytes * j)); };
    // A fill count larger than the blob is cut down to what the blob holds, leaving no contour.
    const quint32 fill = std::min(fillCount, m);
    quint32 dropped = 0;

    // With 12 indices and a fill count of 7, 6 form triangles and 1 is dropped; the contour starts
    // at 7, where 4 of the remaining 5 form segments and 1 is dropped, so 2 are returned if all
    // indices are in range.
    const quint32 wholeTriangles = fill / 3 * 3;
    for (quint32 j = 0; j < wholeTriangles; j += 3) {
        const quint32 a = index(j), b = index(j + 1), c = index(j + 2);
        // One bad corner drops the whole triangle, which keeps the list in groups of three.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            dropped += 3;
            continue;
        }
        surface->triangles.append(base + a);
        surface->triangles.append(base + b);
        surface->triangles.append(base + c);
    }
    dropped += fill - wholeTriangles;

    const quint32 lines = m - fill;
    const quint32 wholeSegments = fill + lines / 2 * 2;
    for (quint32 j = fill; j < wholeSegments; j += 2) {
        const quint32 a = index(j), b = index(j + 1);
        if (a >= vertexCount || b >= vertexCount) {
            dropped += 2;
            continue;
        }
        surface->contour.append(base + a);
        surface->contour.append(base + b);
    }
    dropped += m - wholeSegments;
    return dropped;
}

quint32 ModelLoader::buildSurface(DadodSurface* surface, const Zir::SurfaceDesc* record)
{
    // A missing argument counts as nothing dropped.
    if (!surface || !record)
        return 0;
    const auto& subsurfaces = record->get_subsurfaces();
    // Every subsurface is held, however many: a surface that silently lost a part would show a
    // hole with nothing in the log to explain it.
    std::vector<DecodedSubsurface> decoded;
    decoded.reserve(size_t(subsurfaces.size()));
    qsizetype vertexTotal = 0, triangleTotal = 0, contourTotal = 0;
    for (const auto& subsurface : subsurfaces) {
        if (!subsurface)
            continue;
        DecodedSubsurface part;
        part.vertices = fromBase64(subsurface->get_vertices());
        part.indices = fromBase64(subsurface->get_indices());
        part.fillCount = subsurface->get_fillCount();
        // The reserve follows the decoded lengths, never the archive's fill count alone, which
        // may claim billions of indices over a blob of ten.
        const quint32 m = indexCount(part.indices);
        // The same cut as in extractInds(), so the totals are upper bounds; dropped indices only
        // leave spare capacity.
        const quint32 fill = std::min(part.fillCount, m);
        vertexTotal += vertexCount(part.vertices);
        triangleTotal += fill;
        contourTotal += m - fill;
        decoded.push_back(std::move(part));
    }
    surface->vertices.reserve(int(surface->vertices.size() + vertexTotal));
    surface->triangles.reserve(int(surface->triangles.size() + triangleTotal));
    surface->contour.reserve(int(surface->contour.size() + contourTotal));

    quint32 dropped = 0;
    for (const DecodedSubsurface& part : decoded) {
        // Indices first: they are relative to the vertices this subsurface is about to append.
        dropped += extractInds(surface, part.indices, part.fillCount, vertexCount(part.vertices));
        extractVerts(surface, part.vertices);
    }
    return dropped;
}

void ModelLoader::warnDropped(const char* kind, const QString& owner, quint32 dropped)
{
    if (owner.isEmpty())
        qCWarning(lcScene, "%s: %u indices naming no vertex or left incomplete were dropped", kind, dropped);
    else
        qCWarning(lcScene, "%s of %s: %u indices naming no vertex or left incomplete were dropped", kind, qPrintable(owner),
                  dropped);
}

} // namespace Vesk::Orvel::Engine
