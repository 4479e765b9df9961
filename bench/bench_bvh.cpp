// The picking tree on a 200,000-triangle building: its build time per triangle, and 10,000
// label-like occlusion queries against testing every triangle for the same queries.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QVector>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "ui/scene/picking/BVH.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/shell/grid/EngineGeometry.h"

using namespace Vesk::Orvel::Engine;

namespace {

constexpr int kRooms = 20;      // per side of the floor plan
constexpr int kTilesU = 10;     // a face is kTilesU x kTilesV quads
constexpr int kTilesV = 5;
constexpr float kRoom = 600;    // centimetres
constexpr float kHeight = 300;
constexpr int kQueries = 10000;

// Cuts the face at o, spanned by the full edges u and v, into kTilesU by kTilesV tiles. On a 600 x
// 600 floor du is 60 along x and dv 120 along y, so tile a = 3, b = 2 starts at (180, 240).
void quad(DadodSurface& s, const QVector3D& o, const QVector3D& u, const QVector3D& v)
{
    for (int a = 0; a < kTilesU; ++a)
        for (int b = 0; b < kTilesV; ++b) {
            const QVector3D du = u / kTilesU, dv = v / kTilesV;
            const QVector3D p = o + du * float(a) + dv * float(b);
            // Taken before the four corners are appended, so the indices point at this tile's own
            // vertices. Tiles share none: a face adds 200, and a room's second face starts at
            // index 200.
            const quint32 first = quint32(s.vertices.size());
            for (const QVector3D& c : {p, p + du, p + du + dv, p + dv})
                s.vertices.append(Vertex(c, QVector3D(0, 0, 1)));
            s.triangles << first << first + 1 << first + 2 << first << first + 2 << first + 3;
        }
}

// Rooms of a floor and four walls each, every face tiled: 20 x 20 rooms of 5 faces of 100 triangles.
const QVector<DadodSurface>& building()
{
    // Built on the first call and kept, so later calls inside timed code cost no generation.
    static const QVector<DadodSurface> surfaces = [] {
        QVector<DadodSurface> list;
        for (int i = 0; i < kRooms; ++i)
            for (int j = 0; j < kRooms; ++j) {
                DadodSurface room;
                room.fillColor = Qt::white;
                const QVector3D o(i * kRoom, j * kRoom, 0);
                quad(room, o, {kRoom, 0, 0}, {0, kRoom, 0});
                quad(room, o, {kRoom, 0, 0}, {0, 0, kHeight});
                // Set 15 short of the room's edge, at y = 585, so that it does not coincide with
                // the next room's near wall at y = 600. The wall at x = 585 below follows the same
                // rule.
                quad(room, o + QVector3D(0, kRoom - 15, 0), {kRoom, 0, 0}, {0, 0, kHeight});
                quad(room, o, {0, kRoom, 0}, {0, 0, kHeight});
                quad(room, o + QVector3D(kRoom - 15, 0, 0), {0, kRoom, 0}, {0, 0, kHeight});
                list << room;
            }
        return list;
    }();
    return surfaces;
}

// From an eye in front of and above a room to anchors under its ceiling, as the labels are.
const QVector<SelectionRay>& queries()
{
    static const QVector<SelectionRay> rays = [] {
        QVector<SelectionRay> list;
        // The fixed seed repeats the same rays on each run of a build, which keeps timings
        // comparable.
        QRandomGenerator random(7);
        for (int q = 0; q < kQueries; ++q) {
            const int i = int(random.bounded(kRooms)), j = int(random.bounded(kRooms));
            const QVector3D room(i * kRoom, j * kRoom, 0);
            auto range = [&random](double low, double high) { return float(low + random.bounded(high - low)); };
            // The spread gives both blocked and open views of the near wall. From y = -200, z =
            // 900 to an anchor at y = 580, the line passes y = 0 at a height of about 736, over
            // the 300 high wall; from z = 300 to y = 20 it passes at about 264 and meets it.
            const QVector3D eye = room + QVector3D(kRoom / 2, -range(200, 1200), range(300, 900));
            const QVector3D anchor = room + QVector3D(range(20, 580), range(20, 580), 260);
            list << SelectionRay(eye, anchor);
        }
        return list;
    }();
    return rays;
}

int treeHits(const BVH& bvh)
{
    int hits = 0;
    for (const SelectionRay& ray : queries())
        hits += bvh.intersect(ray) ? 1 : 0;
    return hits;
}

// Stops at a ray's first hit, so it counts rays, as treeHits does, and the two totals can be
// compared. A ray that hits nothing costs a test of every triangle.
int bruteHits(const BVH& bvh)
{
    int hits = 0;
    for (const SelectionRay& ray : queries())
        for (const Triangle& t : bvh.triangles())
            if (LineCrossTriangle(ray, t.corners[0], t.corners[1], t.corners[2])) {
                ++hits;
                break;
            }
    return hits;
}

} // namespace

static void BM_bvhBuild(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh tree per iteration, so its construction and destruction are timed too.
        BVH bvh;
        bvh.build(building());
        benchmark::DoNotOptimize(bvh.root());
    }
    state.SetItemsProcessed(state.iterations() * kRooms * kRooms * 5 * kTilesU * kTilesV * 2);
}
BENCHMARK(BM_bvhBuild)->Unit(benchmark::kMillisecond);

static void BM_bvhQueries(benchmark::State& state)
{
    BVH bvh;
    // Outside the loop, so only the queries are timed.
    bvh.build(building());
    for (auto _ : state)
        benchmark::DoNotOptimize(treeHits(bvh));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_bvhQueries)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Both data sets are made before the timer starts; otherwise their generation would count
    // towards the first build and the tree's queries.
    building();
    queries();
    QElapsedTimer timer;
    timer.start();
    BVH bvh;
    bvh.build(building());
    const double buildMs = double(timer.nsecsElapsed()) / 1e6;
    const size_t triangles = bvh.triangles().size();
    timer.restart();
    const int tree = treeHits(bvh);
    const double treeMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const int brute = bruteHits(bvh);
    const double bruteMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%zu triangles: build %.1f ms (%.0f ns per triangle)\n", triangles, buildMs, buildMs * 1e6 / double(triangles));
    // Agreement compares totals only, not ray by ray.
    std::printf("%d queries: tree %.1f ms, every triangle %.1f ms: speed-up %.0fx; hidden %d / %d, agree: %s\n", kQueries,
                treeMs, bruteMs, bruteMs / treeMs, tree, kQueries, tree == brute ? "yes" : "NO");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
