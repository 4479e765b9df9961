#pragma once

#include <QColor>

#include <vector>

#include "ui/scene/surfaces/ColourWave.h"
#include "ui/scene/surfaces/Vertex.h"

namespace Vesk::Orvel::Engine {

// The outline a control draws over the scene (a lighting area's members joined by lines): its own
// vertices, segments as index pairs and single points. The builder fills the geometry once; after
// that only the colour changes, which the control's repaints set, with how it moves on the blink
// clock after the repaint.
struct DadodGraph
{
    QColor color;
    ColourWave colorWave;
    std::vector<Vertex> vertices;
    std::vector<quint16> lines;
    std::vector<quint16> points;
};

} // namespace Vesk::Orvel::Engine
