#pragma once

#include <QColor>

#include "ui/scene/surfaces/Vertex.h"

namespace Vesk::Orvel::Engine {
class DadodSurface;
}

namespace Vesk::Orvel::Engine::SG {

// The render thread's copy of a surface: what drawing it needs, refreshed from the surface while
// the GUI thread is blocked.
struct Surface
{
    Surface() = default;
    // The surface's colours, flags and widths; the draw commands are the model copy's to set.
    explicit Surface(const DadodSurface& surface);

    QColor fillColor;
    QColor edgeColor;
    bool writeToDepth = true;
    bool enabled = false;
    bool useLight = true;
    float lineWidth = 3.0f;
    float edgeThickness = 1.0f;
    es3DrawCmd fillCmd;
    es3DrawCmd contourCmd;
};

} // namespace Vesk::Orvel::Engine::SG
