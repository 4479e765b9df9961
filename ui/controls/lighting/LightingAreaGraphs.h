#pragma once

#include <QVector3D>

#include <vector>

namespace Vesk::Orvel::Engine {
class DadodModel;
}

namespace Vesk::Orvel::Engine::Controls {

class LightingAreaControl;

// One lighting area's outline while its model's graphs are built: the lines that join its
// labelled lights (two ends per line) and a dot per light.
struct CtrlBuildData
{
    LightingAreaControl* control = nullptr;
    std::vector<QVector3D> segments;
    std::vector<QVector3D> points;

    // The lights joined into a minimum spanning tree from the one nearest to their centroid.
    void build();
    // Gaps cut where this area's lines cross the other's, which stays as it is.
    void resolveCross(const CtrlBuildData& other);
    // The lines and dots into the control's graph, equal positions sharing a vertex.
    void fill();
};

// The outline graphs of every lighting area control of the model, once, on the thread that builds
// the model, after the areas collected their members.
void buildModelGraphs(DadodModel* model);

} // namespace Vesk::Orvel::Engine::Controls
