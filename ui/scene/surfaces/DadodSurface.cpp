/*
 * Builds surface meshes from model records or from raw float arrays, and passes their paint state
 * to the render copies. Geometry comes in through the constructors, the record ones by way of
 * ModelLoader, which returns how many indices it had to drop. After that sync() repeats the
 * colours, waves, flags and widths into an SG::Surface, and the SG::Surface constructor uses it
 * for the first fill.
 */
#include "ui/scene/surfaces/DadodSurface.h"

#include <QDebug>

#include "model/Model.h"
#include "ui/scene/surfaces/SGSurface.h"
#include "ui/scene/surfaces/ModelLoader.h"

namespace Vesk::Orvel::Engine {

DadodSurface::DadodSurface(const Zir::ConstructionSurface* record)
{
    if (!record)
        return;
    const quint32 dropped = ModelLoader::buildSurface(this, record);
    if (dropped)
        ModelLoader::warnDropped("construction surface", QString(), dropped);
    fillColor = record->get_color();
    writeToDepth = true;
}

DadodSurface::DadodSurface(const Zir::EnginerySurface* record)
{
    // Set before the null check, so an empty device surface leaves depth alone as well.
    writeToDepth = false;
    if (!record)
        return;
    const quint32 dropped = ModelLoader::buildSurface(this, record);
    if (dropped)
        ModelLoader::warnDropped("enginery surface", QStringLiteral("device %1").arg(record->get_DeviceId()), dropped);
    // The record keeps the character signed, so codes of 128 and more stay negative.
    signature = record->get_Signature();
}

DadodSurface::DadodSurface(const float* vertexFloats, const unsigned short* indices, int floatCount, int indexCount)
    : fillColor(Qt::transparent)
    , edgeColor(Qt::transparent)
{
    // Floats that do not fill a whole vertex are ignored: 20 give 3 vertices.
    const int count = floatCount / 6;
    vertices.reserve(count);
    for (int k = 0; k < count; ++k) {
        const float* v = vertexFloats + 6 * k;
        vertices.append(Vertex(v[0], v[1], v[2], v[3], v[4], v[5]));
    }
    triangles.reserve(indexCount);
    for (int j = 0; j < indexCount; ++j)
        triangles.append(indices[j]);
}

void DadodSurface::sync(SG::Surface& copy) const
{
    copy.fillColor = fillColor;
    copy.edgeColor = edgeColor;
    // Most surfaces never move: their still waves need no copy of colours they do not use.
    if (fillWave.moving() || copy.fillWave.moving())
        copy.fillWave = fillWave;
    // The copy's own wave counts too, so one that has stopped still overwrites the moving wave
    // held there.
    if (edgeWave.moving() || copy.edgeWave.moving())
        copy.edgeWave = edgeWave;
    copy.useLight = useLight;
    copy.lineWidth = lineWidth;
    copy.edgeThickness = edgeThickness;
    copy.writeToDepth = writeToDepth;
}

SG::Surface::Surface(const DadodSurface& surface)
    : enabled(surface.enabled)
{
    // sync() does not carry enabled, so it is taken above, at construction only.
    surface.sync(*this);
}

QVector3D DadodSurface::calcCenter() const
{
    if (triangles.isEmpty())
        return QVector3D();
    // Summed in double: a large mesh would lose the small coordinates in a float sum.
    double x = 0, y = 0, z = 0;
    for (quint32 index : triangles) {
        const QVector4D& p = vertices.at(int(index)).position;
        x += p.x();
        y += p.y();
        z += p.z();
    }
    // Divides by indices, not vertices: 6 for a quad of two triangles.
    const double n = triangles.size();
    return QVector3D(float(x / n), float(y / n), float(z / n));
}

QDebug operator<<(QDebug debug, const DadodSurface& surface)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "DadodSurface(" << surface.signature << ")";
    return debug;
}

} // namespace Vesk::Orvel::Engine
