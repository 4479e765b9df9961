#pragma once

#include <QColor>

#include "ui/scene/surfaces/ColourWave.h"
#include "ui/scene/surfaces/Vertex.h"

namespace Vesk::Orvel::Engine {
class DadodSurface;
}

namespace Vesk::Orvel::Engine::SG {

// The render thread's copy of a surface: what drawing it needs, refreshed from the surface while
// the GUI thread is blocked. Copies are made from the surface, never from another copy: copying
// one gives a default record and says so, for a copy on the render thread is a fault of the
// code that made it. Lists of copies move when they grow.
struct Surface
{
    Surface() = default;
    // The surface's colours, flags and widths; the draw commands are the model copy's to set.
    explicit Surface(const DadodSurface& surface);
    Surface(const Surface& other);
    Surface(Surface&& other) noexcept = default;
    Surface& operator=(Surface&& other) noexcept = default;
    Surface& operator=(const Surface& other) = delete;

    // The colours to draw at the frame's blink time t: the copied colour, or where the surface
    // moves with the clock, its wave at t with the copy's opacity.
    QColor fillAt(qint64 t) const { return fillWave.moving() ? withAlphaTimes(fillWave.at(t), waveOpacity) : fillColor; }
    QColor edgeAt(qint64 t) const { return edgeWave.moving() ? withAlphaTimes(edgeWave.at(t), waveOpacity) : edgeColor; }

    QColor fillColor;
    QColor edgeColor;
    ColourWave fillWave;
    ColourWave edgeWave;
    // The control's opacity when the waves were copied.
    float waveOpacity = 1.0f;
    bool writeToDepth = true;
    bool enabled = false;
    bool useLight = true;
    float lineWidth = 3.0f;
    float edgeThickness = 1.0f;
    es3DrawCmd fillCmd;
    es3DrawCmd contourCmd;
    // Where its vertices lie in its model's buffer, and, for a device's surface, its place among
    // the model's device surfaces (the batches' order); -1 for the others.
    quint32 firstVertex = 0;
    quint32 vertexCount = 0;
    qint32 slot = -1;
};

} // namespace Vesk::Orvel::Engine::SG
