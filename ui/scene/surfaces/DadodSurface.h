#pragma once

#include <QColor>
#include <QVector3D>
#include <QVector>

#include "ui/scene/surfaces/ColourWave.h"
#include "ui/scene/surfaces/Vertex.h"

class QDebug;

namespace Vesk::Orvel::Zir {
class ConstructionSurface;
class EnginerySurface;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Engine {

namespace SG {
struct Surface;
}

// A triangle mesh of the scene with an optional line contour, its colours and drawing flags.
// Built once; afterwards only the colours, flags and widths change.
class DadodSurface
{
public:
    DadodSurface() = default;
    // A wall, floor or piece of furniture: drawn in the record's colour, writing depth.
    explicit DadodSurface(const Zir::ConstructionSurface* record);
    // A device's surface: its control paints it; it never hides what lies behind it.
    explicit DadodSurface(const Zir::EnginerySurface* record);
    // A built-in mesh from floatCount / 6 vertices (x, y, z, nx, ny, nz) and a triangle list.
    DadodSurface(const float* vertices, const unsigned short* indices, int floatCount, int indexCount);

    bool hasContour() const { return !contour.isEmpty(); }
    bool moving() const { return fillWave.moving() || edgeWave.moving(); }
    void enable(bool on) { enabled = on; }
    // Refreshes the colours and flags of the render copy; its geometry and commands stay.
    void sync(SG::Surface& copy) const;
    // The mean of the triangle corners, each index counted as often as it occurs.
    QVector3D calcCenter() const;

    // The colours as the last repaint painted them, at its blink time.
    QColor fillColor;
    QColor edgeColor;
    // Where a repaint makes a colour blink or flash, how it moves on after that repaint; still
    // otherwise. The scene clears them before each repaint.
    ColourWave fillWave;
    ColourWave edgeWave;
    bool writeToDepth = true;
    bool enabled = true;
    bool useLight = true;
    float lineWidth = 2.0f;
    float edgeThickness = 1.0f;
    qint32 signature = -1;
    QVector<Vertex> vertices;
    QVector<quint32> triangles;
    QVector<quint32> contour;
    es3DrawCmd fillCmd;
    es3DrawCmd contourCmd;
};

QDebug operator<<(QDebug debug, const DadodSurface& surface);

} // namespace Vesk::Orvel::Engine
