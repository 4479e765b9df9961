#include "fuzz/MeshDecoding.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

#include "model/Model.h"
#include "ui/scene/picking/BVH.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/shell/grid/EngineGeometry.h"

namespace BelvoFuzz {

namespace {

// Base64 characters of each part in the second subsurface: three vertices, about ninety indices.
constexpr int kHeadText = 256;

} // namespace

int decodeMesh(const QByteArray& bytes)
{
    using namespace Vesk::Orvel;
    if (bytes.size() < 7)
        return 0;
    const quint32 fillCount = qFromLittleEndian<quint32>(bytes.constData());
    const quint8 flags = quint8(bytes.at(4));
    const int split = qFromLittleEndian<quint16>(bytes.constData() + 5);
    const QByteArray data = bytes.mid(7);
    QByteArray vertices = data.left(split), indices = data.mid(split);
    if (flags & 1) {
        vertices = vertices.toBase64();
        indices = indices.toBase64();
    }
    const QJsonObject subsurface{{"vertices", QString::fromLatin1(vertices)},
                                 {"indices", QString::fromLatin1(indices)},
                                 {"fillCount", double(fillCount)}};
    // The second subsurface reads its indices over the first one's vertices; its first few
    // vertices and indices show that as well as the whole again would, at a fraction of the cost.
    const QJsonObject head{{"vertices", QString::fromLatin1(vertices.left(kHeadText))},
                           {"indices", QString::fromLatin1(indices.left(kHeadText))},
                           {"fillCount", double(fillCount)}};
    Zir::ConstructionSurface record;
    record.fill(QJsonObject{{"color", "#ffffff"}, {"subsurfaces", QJsonArray{subsurface, head}}});

    const Engine::DadodSurface surface(&record);
    for (const QVector<quint32>* list : {&surface.triangles, &surface.contour})
        for (quint32 index : *list)
            if (index >= quint32(surface.vertices.size()))
                qFatal("decoded index %u of %d vertices", index, surface.vertices.size());
    if (surface.triangles.size() % 3 || surface.contour.size() % 2)
        qFatal("incomplete triangle or segment kept");

    Engine::BVH bvh;
    bvh.build({surface});
    bvh.intersect(Engine::SelectionRay(QVector3D(-1e3f, -1e3f, -1e3f), QVector3D(1e3f, 1e3f, 1e3f)));
    return surface.triangles.size();
}

} // namespace BelvoFuzz
