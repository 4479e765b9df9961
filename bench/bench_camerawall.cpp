// The camera wall's four tiles against four bare players, in one run: frames shown per tile per
// second, each tile counted by the pictures its player uploaded. The wall is the program's own
// ("Classic/Duvovodaz/Handling/CameraWall" over a handling subsystem of four cameras, loaded as
// the program loads a file) in the host's main window; the bare side is four of the module's
// VideoPlayer items in a plain window of the same size, each the size of a wall tile's video. All
// eight play the same stand-in stream on 127.0.0.1 (640 x 480 MJPEG at 25 fps); the windows draw
// one at a time, frame after frame with no wait for a swap. The goal: the wall at least 0.9 times
// the bare figure.
#include "ProgramHostBench.h"

#include "support/RtspStandIn.h"

#include "entities/core/project/ILocation.h"
#include "entities/security/live/HandlingObject.h"
#include "ui/controls/video/VideoPlayer.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace F = Vesk::Orvel::Engine::FFmpeg;
namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;

namespace {

using BelvoBench::waitFor;

constexpr int kProjectId = 964;
constexpr int kRoom = 1;
constexpr int kHandling = 50;
constexpr int kTiles = 4;
constexpr int kSeconds = 10;
constexpr int kRounds = 3;
constexpr int kW = 1280;
constexpr int kH = 800;

struct Bench
{
    std::unique_ptr<BelvoTest::RtspStandIn> standIn;
    QObject* handling = nullptr;
    QQuickWindow* main = nullptr;
    QSizeF tileVideo;
};

Bench* g_bench = nullptr;

// Lets the event loop run for that long.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The players shown under the item (a repeater's tiles are its visual children only).
std::vector<F::VideoPlayer*> playersUnder(QQuickItem* item)
{
    std::vector<F::VideoPlayer*> out;
    if (auto* player = qobject_cast<F::VideoPlayer*>(item))
        out.push_back(player);
    for (QQuickItem* child : item->childItems()) {
        const std::vector<F::VideoPlayer*> more = playersUnder(child);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

int uploadsOf(const std::vector<F::VideoPlayer*>& players)
{
    int sum = 0;
    for (const F::VideoPlayer* p : players)
        sum += p->uploads();
    return sum;
}

// Pictures shown per player per second over kSeconds once all of them run; 0 when they do not.
double shownPerTile(const std::vector<F::VideoPlayer*>& players)
{
    const bool running = waitFor(
        [&] {
            return std::all_of(players.begin(), players.end(),
                               [](const F::VideoPlayer* p) { return p->streamState() == F::StreamState::Running && p->uploads() > 0; });
        },
        20000);
    if (!running) {
        std::fprintf(stderr, "the players did not all run\n");
        return 0;
    }
    const int before = uploadsOf(players);
    QElapsedTimer clock;
    clock.start();
    runFor(kSeconds * 1000);
    const double seconds = double(clock.elapsed()) / 1000.0;
    return double(uploadsOf(players) - before) / double(players.size()) / seconds;
}

bool prepare(Bench& b)
{
    BelvoTest::RtspStandIn::Options options;
    options.sizes = {QSize(640, 480)};
    b.standIn = std::make_unique<BelvoTest::RtspStandIn>(options);
    S::SceneProject records;
    QJsonArray cameras;
    for (int n = 1; n <= kTiles; ++n) {
        records.records().enginery(n, "Camera", {}, QJsonObject{{"url", b.standIn->url()}, {"codec", "Mjpeg"}, {"player", "FFmpeg"}});
        cameras.append(n);
    }
    records.records().subsystem(kHandling, "Handling", kRoom, cameras);
    records.location(S::location(kRoom, "Room", {S::view("room", {0, -700, 700}, {0, 0, 0}, {})}));
    if (!BelvoBench::loadArchive(records, kProjectId, QStringLiteral("camera wall bench"), QStringLiteral("camerawall.cvp"), 120000))
        return false;
    E::RootUIControl* root = E::getRootUI();
    if (!root || !waitFor([root] { return root->project() != nullptr; }, 20000))
        return false;
    root->setCurrentLocId(kRoom);
    if (L::Entities::ILocation* location = E::currentLocation()) {
        for (L::Entities::DuvovodazShell* s : location->subgineries())
            b.handling = dynamic_cast<L::Entities::HandlingObject*>(s) ? s : b.handling;
    }
    b.main = qobject_cast<QQuickWindow*>(BelvoBench::host()->mainWindow());
    if (!b.handling || !b.main) {
        std::fprintf(stderr, "no handling subsystem or no main window\n");
        return false;
    }
    BelvoBench::host()->rootContext()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(root));
    b.main->resize(kW, kH);
    return true;
}

double wallRound(Bench& b)
{
    E::RootUIControl* root = E::getRootUI();
    E::ModalBar* wall = root->createBar(QStringLiteral("Classic/Duvovodaz/Handling/CameraWall"),
                                        {{QStringLiteral("object"), QVariant::fromValue(b.handling)}});
    if (!wall) {
        std::fprintf(stderr, "no wall: %s\n", qUtf8Printable(root->creationError()));
        return 0;
    }
    b.main->show();
    wall->open();
    waitFor([&] { return playersUnder(wall).size() == size_t(kTiles); }, 20000);
    const std::vector<F::VideoPlayer*> players = playersUnder(wall);
    if (int(players.size()) != kTiles) {
        std::fprintf(stderr, "the wall has %zu players\n", players.size());
        return 0;
    }
    b.tileVideo = QSizeF(players.front()->width(), players.front()->height());
    const double figure = shownPerTile(players);
    QPointer<E::ModalBar> guard(wall);
    wall->close();
    waitFor([&] { return guard.isNull(); }, 20000);
    b.main->hide();
    return figure;
}

double bareRound(Bench& b)
{
    QQuickWindow window;
    window.resize(kW, kH);
    std::vector<F::VideoPlayer*> players;
    const QSizeF size = b.tileVideo.isEmpty() ? QSizeF(400, 300) : b.tileVideo;
    for (int n = 0; n < kTiles; ++n) {
        auto* player = new F::VideoPlayer(window.contentItem());
        player->setSize(size);
        player->setPosition(QPointF((n % 2) * (size.width() + 8), (n / 2) * (size.height() + 8)));
        player->setUrl(b.standIn->url());
        players.push_back(player);
    }
    window.show();
    for (F::VideoPlayer* p : players)
        p->play();
    const double figure = shownPerTile(players);
    for (F::VideoPlayer* p : players)
        p->stop();
    qDeleteAll(players);
    return figure;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_WallAgainstBarePlayers(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<double> wall;
    std::vector<double> bare;
    for (auto _ : state) {
        for (int r = 0; r < kRounds; ++r) {
            // In turn, the wall first in even rounds.
            if (r % 2 == 0) {
                wall.push_back(wallRound(b));
                bare.push_back(bareRound(b));
            } else {
                bare.push_back(bareRound(b));
                wall.push_back(wallRound(b));
            }
            std::printf("round %d: wall %.2f, bare %.2f pictures per tile per second\n", r + 1, wall.back(), bare.back());
            std::fflush(stdout);
        }
    }
    const double w = median(wall);
    const double p = median(bare);
    state.counters["wall_fps"] = w;
    state.counters["bare_fps"] = p;
    if (p > 0)
        state.counters["wall/bare"] = w / p;
    std::printf("%d tiles of %.0f x %.0f at the stream's 25 fps, %d s per round, medians of %d rounds: wall %.2f, "
                "bare players %.2f pictures per tile per second; ratio %.3f (target >= 0.9)\n",
                kTiles, b.tileVideo.width(), b.tileVideo.height(), kSeconds, kRounds, w, p, p > 0 ? w / p : 0.0);
}
BENCHMARK(BM_WallAgainstBarePlayers)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawFramesOnX("bench_camerawall");
    return BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench&) {
        std::printf("camera wall against bare players, platform %s\n", qUtf8Printable(QGuiApplication::platformName()));
    });
}
