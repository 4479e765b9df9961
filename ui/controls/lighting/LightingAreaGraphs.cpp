#include "ui/controls/lighting/LightingAreaGraphs.h"

#include <QList>
#include <QtGlobal>

#include <map>
#include <memory>

#include "ui/controls/ControlsLog.h"
#include "ui/controls/lighting/BaseLightControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/scene/surfaces/Vertex.h"

namespace Vesk::Orvel::Engine::Controls {

namespace {

// The index lists are 16-bit: one vertex more could only be reached by wrapping an index onto
// another vertex.
constexpr size_t kMaxVertices = 65536;

bool isZero(const QVector3D& v)
{
    return v.x() == 0.0f && v.y() == 0.0f && v.z() == 0.0f;
}

// The point at f along d from a, the factor taken to single precision first.
QVector3D along(const QVector3D& a, const QVector3D& d, double factor)
{
    const float f = float(factor);
    return QVector3D(f * d.x() + a.x(), f * d.y() + a.y(), f * d.z() + a.z());
}

// Where (a, a + d1) meets (p, p + d2) along the first, 0 < t < 1 strictly on both; false when
// they do not meet inside both (parallel lines give infinite or undefined values, which fail the
// comparisons). Collinear segments are measured on the first non-zero axis of d1; any other pair
// only in the x-y plane, so segments at different heights cross where their projections do.
bool crossing(const QVector3D& a, const QVector3D& b, const QVector3D& p, const QVector3D& q, float& t)
{
    const QVector3D d1 = b - a;
    const QVector3D d2 = q - p;
    const QVector3D e = p - a;
    if (!(d1.lengthSquared() > 0.0f) || !(d2.lengthSquared() > 0.0f))
        return false;

    if (isZero(QVector3D::crossProduct(d1, e)) && isZero(QVector3D::crossProduct(d1, q - a))) {
        const int axis = d1.x() != 0.0f ? 0 : d1.y() != 0.0f ? 1 : 2;
        const float t1 = (b[axis] - q[axis]) / d1[axis];
        const float t2 = (b[axis] - p[axis]) / d1[axis];
        if (!(0.0f < t2 && t2 < 1.0f && 0.0f < t1 && t1 < 1.0f))
            return false;
        t = qMin(t1, t2);
        return true;
    }

    float s = 0.0f;
    if (d1.x() == 0.0f) {
        s = -e.x() / d2.x();
        t = (d2.y() * s + e.y()) / d1.y();
    } else {
        s = (e.y() * d1.x() - e.x() * d1.y()) / (d2.x() * d1.y() - d2.y() * d1.x());
        t = (d2.x() * s + e.x()) / d1.x();
    }
    return 0.0f < t && t < 1.0f && 0.0f < s && s < 1.0f;
}

} // namespace

void CtrlBuildData::build()
{
    segments.clear();
    points.clear();
    if (!control)
        return;

    std::vector<int> unconnected;
    for (const BaseLightControl* light : control->lightControls()) {
        if (!light || !light->label().present)
            continue;
        unconnected.push_back(int(points.size()));
        points.push_back(light->label().position);
    }
    if (points.empty())
        return;

    QVector3D sum;
    for (const QVector3D& p : points)
        sum += p;
    const float n = float(points.size());
    const QVector3D centroid(sum.x() / n, sum.y() / n, sum.z() / n);

    // Ties keep the earlier light, here and in the joining below, so the tree does not depend on
    // anything but the order of the area's lights.
    int root = 0;
    float rootDistance = (points[0] - centroid).lengthSquared();
    for (int k = 0; k < int(points.size()); ++k) {
        const float d = (points[size_t(k)] - centroid).lengthSquared();
        if (d < rootDistance) {
            root = k;
            rootDistance = d;
        }
    }
    std::vector<int> connected{root};
    unconnected.erase(unconnected.begin() + root);

    // Prim's tree, each step joining the unconnected light nearest to any joined one.
    std::vector<std::pair<int, int>> edges;
    edges.reserve(points.size() - 1);
    while (!unconnected.empty()) {
        int bestU = unconnected.front();
        int bestC = connected.front();
        float best = (points[size_t(bestU)] - points[size_t(bestC)]).lengthSquared();
        size_t bestAt = 0;
        for (size_t i = 0; i < unconnected.size(); ++i) {
            const QVector3D& pu = points[size_t(unconnected[i])];
            for (int c : connected) {
                const float d = (pu - points[size_t(c)]).lengthSquared();
                if (d < best) {
                    best = d;
                    bestU = unconnected[i];
                    bestC = c;
                    bestAt = i;
                }
            }
        }
        edges.emplace_back(bestU, bestC);
        // The indices are distinct, so the candidate's slot is its first occurrence.
        unconnected.erase(unconnected.begin() + std::ptrdiff_t(bestAt));
        connected.push_back(bestU);
    }

    segments.reserve(edges.size() * 2);
    for (const auto& [u, c] : edges) {
        if (u == c)
            continue;
        segments.push_back(points[size_t(u)]);
        segments.push_back(points[size_t(c)]);
    }
}

void CtrlBuildData::resolveCross(const CtrlBuildData& other)
{
    std::vector<QVector3D> result;
    result.reserve(segments.size());
    for (size_t k = 0; k + 1 < segments.size(); k += 2) {
        const QVector3D a = segments[k];
        const QVector3D b = segments[k + 1];
        const QVector3D d1 = b - a;
        bool crossed = false;
        for (size_t m = 0; m + 1 < other.segments.size(); m += 2) {
            float t = 0.0f;
            if (!crossing(a, b, other.segments[m], other.segments[m + 1], t))
                continue;
            // A gap of a tenth of the way to the crossing on either side of it; near an end the
            // gap takes the end with it rather than leave a stub.
            const double at = double(t);
            if (at <= 0.1) {
                result.push_back(along(a, d1, 1.1 * at));
                result.push_back(b);
            } else if (at < 0.9) {
                result.push_back(a);
                result.push_back(along(a, d1, 0.9 * at));
                result.push_back(along(a, d1, 1.1 * at));
                result.push_back(b);
            } else {
                result.push_back(a);
                result.push_back(along(a, d1, 0.9 * at));
            }
            crossed = true;
        }
        if (!crossed) {
            result.push_back(a);
            result.push_back(b);
        }
    }
    segments = std::move(result);
}

void CtrlBuildData::fill()
{
    if (!control)
        return;
    std::shared_ptr<DadodGraph> graph = control->graph();
    if (!graph) {
        graph = std::make_shared<DadodGraph>();
        control->setGraph(graph);
    } else {
        graph->vertices.clear();
        graph->lines.clear();
        graph->points.clear();
    }

    const QVector3D normal(0.0f, 0.0f, 1.0f);
    std::map<QVector3D, quint16> indices;
    // The vertex of a position, made when there is room; false when there is none.
    const auto vertexOf = [&](const QVector3D& position, quint16& index) {
        const auto found = indices.find(position);
        if (found != indices.end()) {
            index = found->second;
            return true;
        }
        if (graph->vertices.size() >= kMaxVertices)
            return false;
        graph->vertices.emplace_back(position, normal);
        index = quint16(graph->vertices.size() - 1);
        indices.emplace(position, index);
        return true;
    };
    const auto known = [&](const QVector3D& position) { return indices.count(position) > 0; };

    int droppedLines = 0;
    int droppedPoints = 0;
    graph->lines.reserve(segments.size());
    for (size_t k = 0; k + 1 < segments.size(); k += 2) {
        const QVector3D& a = segments[k];
        const QVector3D& b = segments[k + 1];
        // A line goes in whole or not at all: an end without its partner would pair the rest of
        // the list wrongly, and a vertex made for a dropped line would only take room.
        const size_t needed = (known(a) ? 0 : 1) + (known(b) || a == b ? 0 : 1);
        if (graph->vertices.size() + needed > kMaxVertices) {
            ++droppedLines;
            continue;
        }
        quint16 ia = 0;
        quint16 ib = 0;
        vertexOf(a, ia);
        vertexOf(b, ib);
        graph->lines.push_back(ia);
        graph->lines.push_back(ib);
    }
    graph->points.reserve(points.size());
    for (const QVector3D& p : points) {
        quint16 index = 0;
        if (vertexOf(p, index))
            graph->points.push_back(index);
        else
            ++droppedPoints;
    }
    if (droppedLines > 0 || droppedPoints > 0)
        qCWarning(lcControls, "lighting area %d: outline graph full at %d vertices; left out: %d lines, %d points",
                  control->devId(), int(kMaxVertices), droppedLines, droppedPoints);

    control->setChanged();
}

void buildModelGraphs(DadodModel* model)
{
    if (!model)
        return;
    QList<CtrlBuildData> records;
    for (DadodControl* c : model->controls()) {
        if (auto* area = qobject_cast<LightingAreaControl*>(c)) {
            CtrlBuildData record;
            record.control = area;
            records.append(record);
        }
    }
    if (records.isEmpty())
        return;

    for (CtrlBuildData& record : records)
        record.build();
    // Only the earlier area of a pair is cut, against the later one as it was built, so where
    // two areas cross one of them stays drawn through.
    for (int i = 0; i < records.size(); ++i)
        for (int j = i + 1; j < records.size(); ++j)
            records[i].resolveCross(records[j]);
    for (CtrlBuildData& record : records)
        record.fill();
}

} // namespace Vesk::Orvel::Engine::Controls
