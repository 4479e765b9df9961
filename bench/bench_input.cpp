// The scene's touch and left-button input area over a real scene item, inside the real
// application object with the program's own engine host:
//  (a) a press's pick (FindSelected) at a device of a room of 200,000 construction triangles and
//      2,000 device controls (a 10 x 10 x 10 box each, clicked on its 'S' surface), against the
//      same room without the controls, in one run: microseconds per pick and the ratio. Both
//      rooms are models of one location, each shown alone by one of its two views, and both lie
//      on a floor with a navigation surface into a location below; the pick at the device gives
//      the control in the crowded room and that location in the bare one;
//  (b) in a location with 50 neighbours, each with a navigation surface of 200 triangles (10,000
//      in all): the rebuild of the navigation triangles the scene runs on each location change
//      (UpdateNavSurfaces), and the swipe test of one move (navGesture) over them against a bare
//      loop of the same edge tests (gestCross) over the same screen triangles. The move drags
//      the scene to the right while every neighbour lies right of the centre: a pan's move,
//      which tests every edge of every triangle and navigates nowhere.
// The project is written as an archive in the temporary home and loaded by the host's UI session
// as a file, into the scene runs' small main window (a root UI control with the alert bars the
// host looks for), hidden before its first frame: no frame is drawn, so no display is needed.
// The devices get the scene tests' recording control, which clicks its 'S' surfaces.
#include "ProgramHostBench.h"
#include "entities/registry/GenericEntities.h"
#include "support/MeshJson.h"
#include "ui/scene/support/RecordingControl.h"

#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/shells/EngineryShell.h"
#include "model/auth/AccessRights.h"
#include "ui/scene/DadodInputArea.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMatrix4x4>
#include <QQmlEngine>
#include <QSGRendererInterface>
#include <QThread>
#include <QTimer>
#include <QVector2D>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;
namespace Zir = Vesk::Orvel::Zir;

namespace {

using BelvoBench::host;
using BelvoBench::session;
using BelvoBench::waitFor;
using BelvoBench::waitMs;

constexpr int kProjectId = 960;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kHub = 2;
constexpr int kBelow = 3;
constexpr int kFirstNeighbour = 10;
constexpr int kNeighbours = 50;
constexpr int kCrowdedModel = 1;
constexpr int kBareModel = 2;
constexpr int kHubModel = 3;
constexpr int kControls = 2000;
// The construction: ten floor strips of 100 x 100 quads, 20,000 triangles each.
constexpr int kStrips = 10;
constexpr int kStripQuads = 100;
// Each neighbour's surface: 10 x 10 quads.
constexpr int kNavQuads = 10;
// The device under the press: row 20, column 25 of the 50 x 40 grid.
constexpr int kPickedDevice = 1026;
constexpr int kPicksPerRound = 20;
constexpr int kMovesPerRound = 10;
constexpr int kLoadTimeoutMs = 120000;
constexpr Zir::EngineryType::Enum kDeviceType = Zir::EngineryType::DimmingLight;

// ---- the project ----

// A grid of nx x ny quads over the rectangle from `low` to `high` at height z, two triangles a
// quad, no contour.
QJsonObject gridSubsurface(const QVector2D& low, const QVector2D& high, float z, int nx, int ny)
{
    QVector<QVector3D> corners;
    corners.reserve((nx + 1) * (ny + 1));
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            corners.append(QVector3D(low.x() + (high.x() - low.x()) * float(i) / float(nx),
                                     low.y() + (high.y() - low.y()) * float(j) / float(ny), z));
        }
    }
    QVector<quint16> triangles;
    triangles.reserve(6 * nx * ny);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const auto a = quint16(j * (nx + 1) + i);
            const auto b = quint16(a + 1);
            const auto c = quint16(a + nx + 1);
            const auto d = quint16(c + 1);
            triangles << a << b << d << a << d << c;
        }
    }
    return BelvoTest::meshSubsurface(corners, triangles, {});
}

QVector3D deviceCorner(int device)
{
    const int k = device - 1;
    return QVector3D(10.0f + float(k % 50) * 19.6f, 10.0f + float(k / 50) * 24.5f, 200.0f);
}

// The room's model: the floor strips, a navigation surface over the floor into the location
// below and, when crowded, a box per device.
QJsonObject roomModel(int id, bool crowded)
{
    QJsonArray strips;
    const float depth = 1000.0f / float(kStrips);
    for (int s = 0; s < kStrips; ++s)
        strips.append(gridSubsurface({0.0f, depth * float(s)}, {1000.0f, depth * float(s + 1)}, 0.0f, kStripQuads, kStripQuads));
    QJsonArray devices;
    for (int device = 1; crowded && device <= kControls; ++device) {
        const QVector3D at = deviceCorner(device);
        devices.append(S::enginerySurface(device, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
    }
    const QJsonArray floor{S::navigation(kBelow, {S::quadSubsurface({0, 0, 1}, {1000, 0, 1}, {1000, 1000, 1}, {0, 1000, 1})})};
    return S::model(id, {S::construction("#d0d0d0", strips)}, floor, devices);
}

// The hub's model: a 10 x 5 grid of neighbour surfaces on the ground, all right of x = 150.
QJsonObject hubModel()
{
    QJsonArray navigations;
    for (int n = 0; n < kNeighbours; ++n) {
        const QVector2D low(150.0f + float(n % 10) * 100.0f, -450.0f + float(n / 10) * 180.0f);
        navigations.append(S::navigation(kFirstNeighbour + n, {gridSubsurface(low, low + QVector2D(90, 170), 0.0f, kNavQuads, kNavQuads)}));
    }
    return S::model(kHubModel, {}, navigations);
}

const QVector3D kRoomEye(500, -700, 1400);
const QVector3D kRoomCentre(500, 500, 0);
const QVector3D kHubEye(0, -1500, 2500);

void describe(S::SceneProject& p)
{
    QJsonArray devices;
    for (int device = 1; device <= kControls; ++device) {
        p.enginery(device, "DimmingLight");
        devices.append(S::device(device));
    }
    p.model(roomModel(kCrowdedModel, true));
    p.model(roomModel(kBareModel, false));
    p.model(hubModel());
    // The room is the top: every other location hangs below it, since the user may enter only
    // the locations below the user's own.
    const QJsonArray down{S::transition(kBelow, false)};
    QJsonArray children = down;
    children.append(S::transition(kHub, false));
    for (int n = 0; n < kNeighbours; ++n)
        children.append(S::transition(kFirstNeighbour + n, false));
    p.location(S::location(kRoom, "Room",
                           {S::view("crowded", kRoomEye, kRoomCentre, {S::placed(kCrowdedModel)}),
                            S::view("bare", kRoomEye, kRoomCentre, {S::placed(kBareModel)})},
                           {S::locationModel(kCrowdedModel, down, devices), S::locationModel(kBareModel, children)}));
    QJsonArray sideways;
    for (int n = 0; n < kNeighbours; ++n)
        sideways.append(S::transition(kFirstNeighbour + n, true));
    p.location(S::location(kHub, "Hub", {S::view("hub", kHubEye, {0, 0, 0}, {S::placed(kHubModel)})},
                           {S::locationModel(kHubModel, sideways)}));
    p.location(S::location(kBelow, "Below", {S::view("below", kRoomEye, kRoomCentre, {S::placed(kBareModel)})},
                           {S::locationModel(kBareModel, {})}));
    for (int n = 0; n < kNeighbours; ++n) {
        const int id = kFirstNeighbour + n;
        p.location(S::location(id, QStringLiteral("Side %1").arg(id), {S::view("side", kHubEye, {0, 0, 0}, {S::placed(kHubModel)})},
                               {S::locationModel(kHubModel, {})}));
    }
}

// ---- the running program ----

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    E::DadodInputArea* area = nullptr;
    E::RootUIControl* root = nullptr;

    bool goTo(int location) { return BelvoBench::enterLocation(*scene, location); }

    E::DadodModel* model(int id) const
    {
        for (const auto& m : scene->models()) {
            if (m->id() == id)
                return m.get();
        }
        return nullptr;
    }

    // The window point under a point of a model, through the scene's matrices.
    QPoint screenOf(int modelId, const QVector3D& p) const
    {
        QMatrix4x4 place;
        place.translate(model(modelId)->position());
        const QVector4D c = scene->projMatrix() * scene->viewMatrix() * place * QVector4D(p, 1.0f);
        return QPoint(qRound((c.x() / c.w() + 1.0f) * float(kW) / 2.0f), qRound((1.0f - c.y() / c.w()) * float(kH) / 2.0f));
    }
};

Bench* g_bench = nullptr;

// A scene item made by the host's engine on the root UI control, as the main document makes
// its own, with an input area made from QML over it, so that the area's completion connects it
// to the scene.
bool prepare(Bench& b)
{
    S::SceneProject records;
    describe(records);
    // The records as an archive file, loaded by the host's UI session as the program loads a file.
    if (!BelvoBench::loadArchive(records, kProjectId, QStringLiteral("input bench"), QStringLiteral("input.cvp"),
                                 kLoadTimeoutMs))
        return false;
    b.root = E::getRootUI();
    E::VeskView* view = host();
    b.scene = BelvoBench::createScene(kW, kH);
    if (!b.root || !b.scene)
        return false;
    if (!BelvoBench::buildModels(*b.scene, 3, kLoadTimeoutMs)) {
        std::fprintf(stderr, "the scene did not build its models\n");
        return false;
    }
    QQmlComponent areaComponent(qmlEngine(b.scene.get()));
    areaComponent.setData("import Orvel 1.0\nDadodInputArea { anchors.fill: parent }", QUrl(QStringLiteral("qrc:/bench/Area.qml")));
    QObject* made = areaComponent.beginCreate(qmlContext(b.scene.get()) ? qmlContext(b.scene.get()) : view->rootContext());
    b.area = qobject_cast<E::DadodInputArea*>(made);
    if (!b.area) {
        std::fprintf(stderr, "no input area: %s\n", qUtf8Printable(areaComponent.errorString()));
        delete made;
        return false;
    }
    b.area->setParent(b.scene.get());
    b.area->setParentItem(b.scene.get());
    areaComponent.completeCreate();
    if (!b.goTo(kRoom)) {
        std::fprintf(stderr, "the scene did not arrive in the room\n");
        return false;
    }
    // Without a rights map every device is the user's to edit.
    E::DadodModel* crowded = b.model(kCrowdedModel);
    if (!crowded) {
        std::fprintf(stderr, "the scene has no crowded room\n");
        return false;
    }
    int editable = 0;
    for (E::DadodControl* c : crowded->controls()) {
        L::Entities::EngineryShell* entity = c->entity();
        if (!entity)
            continue;
        if (Vesk::Orvel::Synchronizer::INavoManager* manager = entity->navoManager())
            manager->releaseAR();
        entity->invalidateAccessRights(kRoom);
        editable += entity->relAccessRights() == Vesk::Orvel::Auth::AccessRights::Editor && c->active() && c->visible() ? 1 : 0;
    }
    if (editable != kControls) {
        std::fprintf(stderr, "%d of %d controls can be picked\n", editable, kControls);
        return false;
    }
    return true;
}

int triangles(const QVector<E::DadodSurface>& surfaces)
{
    int n = 0;
    for (const E::DadodSurface& s : surfaces)
        n += s.triangles.size() / 3;
    return n;
}

int clickTriangles(const E::DadodModel& model)
{
    int n = 0;
    for (const E::DadodControl* c : model.controls()) {
        for (int index : c->clickSurfaceInds()) {
            if (index >= 0 && size_t(index) < c->surfaces().size())
                n += c->surfaces()[size_t(index)].triangles.size() / 3;
        }
    }
    return n;
}

// ---- (a) the pick of a press ----

void BM_PressCrowdedAgainstBare(benchmark::State& state)
{
    Bench& b = *g_bench;
    if (!b.goTo(kRoom)) {
        state.SkipWithError("the scene did not arrive in the room");
        return;
    }
    const std::vector<L::Entities::Arrangement> views = session()->project()->location(kRoom)->arrangements();
    const E::DadodModel* crowded = b.model(kCrowdedModel);
    const E::DadodModel* bare = b.model(kBareModel);
    if (views.size() != 2 || !crowded || !bare) {
        state.SkipWithError("the room has not its two views and models");
        return;
    }
    // The top of the picked device's box.
    b.scene->animatorSetArrangement(views[0]);
    const QPoint point = b.screenOf(kCrowdedModel, deviceCorner(kPickedDevice) + QVector3D(5, 5, 10));
    const E::DadodInputArea::Selection atDevice = b.area->FindSelected(point);
    b.scene->animatorSetArrangement(views[1]);
    const E::DadodInputArea::Selection atFloor = b.area->FindSelected(point);
    if (!atDevice.control || atDevice.control->devId() != kPickedDevice || atFloor.control || atFloor.location != kBelow) {
        state.SkipWithError("the pick does not find the device in the crowded room and the floor's location in the bare one");
        return;
    }

    std::vector<double> crowdedUs;
    std::vector<double> bareUs;
    QElapsedTimer clock;
    int round = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool withControls = (round + k) % 2 == 0;
            b.scene->animatorSetArrangement(views[withControls ? 0 : 1]);
            clock.start();
            for (int i = 0; i < kPicksPerRound; ++i) {
                E::DadodInputArea::Selection picked = b.area->FindSelected(point);
                benchmark::DoNotOptimize(picked);
            }
            (withControls ? crowdedUs : bareUs).push_back(double(clock.nsecsElapsed()) / 1e3 / kPicksPerRound);
        }
        ++round;
    }
    b.scene->animatorSetArrangement(views[0]);
    const double withControls = BelvoBench::medianOf(crowdedUs);
    const double without = BelvoBench::medianOf(bareUs);
    state.counters["controls_us"] = withControls;
    state.counters["bare_us"] = without;
    if (without > 0)
        state.counters["controls/bare"] = withControls / without;
    state.counters["controls"] = double(crowded->controls().size());
    state.counters["click_tris"] = clickTriangles(*crowded);
    state.counters["constr_tris"] = triangles(crowded->constructions());
    std::printf("(a) pick at (%d, %d): crowded room -> device %d, bare room -> location %d; %zu controls with %d click "
                "triangles, %d construction triangles in each room\n",
                point.x(), point.y(), atDevice.control->devId(), atFloor.location, crowded->controls().size(),
                clickTriangles(*crowded), triangles(bare->constructions()));
    std::printf("    FindSelected: with the controls %.1f us, without %.2f us, ratio %.0f\n", withControls, without,
                without > 0 ? withControls / without : 0.0);
}
BENCHMARK(BM_PressCrowdedAgainstBare)->Unit(benchmark::kMillisecond)->Iterations(15);

// ---- (b) navigation triangles and the swipe test ----

int navPoints(const E::DadodInputArea& area)
{
    int n = 0;
    for (const QVector<QPointF>& points : area.navTriangles())
        n += points.size();
    return n;
}

bool arriveInHub(benchmark::State& state, Bench& b)
{
    if (!b.goTo(kHub)) {
        state.SkipWithError("the scene did not arrive in the hub");
        return false;
    }
    if (b.area->navTriangles().size() != kNeighbours || navPoints(*b.area) != 3 * kNeighbours * 2 * kNavQuads * kNavQuads) {
        state.SkipWithError("the area does not hold every neighbour's triangles");
        return false;
    }
    return true;
}

void BM_UpdateNavSurfaces(benchmark::State& state)
{
    Bench& b = *g_bench;
    if (!arriveInHub(state, b))
        return;
    QElapsedTimer clock;
    std::vector<double> us;
    for (auto _ : state) {
        clock.start();
        QMetaObject::invokeMethod(b.area, "UpdateNavSurfaces", Qt::DirectConnection);
        us.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    const double median = BelvoBench::medianOf(us);
    state.counters["median_us"] = median;
    state.counters["neighbours"] = double(b.area->navTriangles().size());
    state.counters["triangles"] = navPoints(*b.area) / 3;
    std::printf("(b) UpdateNavSurfaces over %d neighbour triangles of %d locations: %.1f us (median)\n",
                navPoints(*b.area) / 3, int(b.area->navTriangles().size()), median);
}
BENCHMARK(BM_UpdateNavSurfaces)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The swipe test's edge tests without its location check or navigation: the same points, the
// same edges in the same order, the same early end per triangle. The edge test lives in the
// scene's library, so no call can be folded away.
template <typename Cross>
int bareCrossings(const QMap<int, QVector<QPointF>>& map, const QPointF& a1, const QPointF& a2, Cross cross)
{
    int crossed = 0;
    for (const QVector<QPointF>& points : map) {
        for (int k = 0; k + 2 < points.size(); k += 3) {
            float m = 0.0f;
            if (!cross(a1, a2, points[k], points[k + 1], m) && !cross(a1, a2, points[k + 1], points[k + 2], m)
                && !cross(a1, a2, points[k], points[k + 2], m))
                continue;
            ++crossed;
        }
    }
    return crossed;
}

void BM_NavGestureAgainstGestCross(benchmark::State& state)
{
    Bench& b = *g_bench;
    if (!arriveInHub(state, b))
        return;
    const QPointF centre(kW / 2.0, kH / 2.0);
    const QPointF dragged = centre + QPointF(200, 60);
    int calls = 0;
    const auto counted = [&calls](const QPointF& a1, const QPointF& a2, const QPointF& b1, const QPointF& b2, float& m) {
        ++calls;
        return E::DadodInputArea::gestCross(a1, a2, b1, b2, m);
    };
    if (bareCrossings(b.area->navTriangles(), centre, dragged, counted) != 0 || b.area->navGesture(centre, dragged)
        || b.scene->curLocId() != kHub) {
        state.SkipWithError("the move crosses a neighbour's triangle");
        return;
    }
    const QMap<int, QVector<QPointF>> map = b.area->navTriangles();
    bool navigated = false;
    int crossed = 0;
    BelvoBench::sideBySide(state, {{"navGesture",
                                    [&] {
                                        for (int i = 0; i < kMovesPerRound; ++i)
                                            navigated = b.area->navGesture(centre, dragged) || navigated;
                                    }},
                                   {"gestCross", [&] {
                                        for (int i = 0; i < kMovesPerRound; ++i) {
                                            crossed += bareCrossings(map, centre, dragged, &E::DadodInputArea::gestCross);
                                        }
                                    }}});
    if (navigated || crossed != 0)
        state.SkipWithError("a move navigated");
    const double gesture = state.counters["navGesture_ms"] * 1e3 / kMovesPerRound;
    const double bare = state.counters["gestCross_ms"] * 1e3 / kMovesPerRound;
    state.counters["navGesture_us"] = gesture;
    state.counters["gestCross_us"] = bare;
    state.counters["gestCross_calls"] = calls;
    state.counters["triangles"] = navPoints(*b.area) / 3;
    std::printf("(b) a move from (%.0f, %.0f) to (%.0f, %.0f) over %d neighbour triangles of %d locations: navGesture "
                "%.1f us, the bare loop of its %d gestCross calls %.1f us, ratio %.2f\n",
                centre.x(), centre.y(), dragged.x(), dragged.y(), navPoints(*b.area) / 3, int(map.size()), gesture, calls,
                bare, bare > 0 ? gesture / bare : 0.0);
}
BENCHMARK(BM_NavGestureAgainstGestCross)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    // The devices get the recording control, over the registry tests' generic classes.
    const int code = BelvoBench::runSceneBenchmarks<Bench>(
        argc, argv, g_bench, prepare,
        [](const Bench& bench) {
            std::printf("scene %dx%d, %zu models, %d processors, platform %s\n", kW, kH, bench.scene->models().size(),
                        QThread::idealThreadCount(), qUtf8Printable(QGuiApplication::platformName()));
        },
        [] {
            RegistryTest::addGenericClasses(L::Entities::EntityFactory::live());
            S::setRecordingMakers({kDeviceType});
        });
    S::clearMakers(int(kDeviceType), int(kDeviceType));
    return code;
}
