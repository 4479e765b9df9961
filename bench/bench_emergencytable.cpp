// The emergency units' table bar over 500 units, opened and scrolled from top to bottom, against a
// plain list of as many rows of plain texts in the same place, in one run inside the real
// application object with the program's engine host: the program's own units and lighting
// subsystem loaded by the host's UI session from a generated archive, the units reported (charge,
// mode, both last tests), placed on a scene so that the table finds their locations.
//
// The window is shown and draws on Qt Quick's basic loop, so a frame's whole work (polish of the
// list, which makes and drops the rows, animations, sync, render, swap) is on the GUI thread; the
// platform's update timer is set to none and the swap does not wait, so a frame costs what its
// work costs. Figures per variant, medians over the counted rounds (a first round of each warms
// the documents up and is not counted): the opening (from creating the bar to the first frame that
// shows rows; the bar's first frame draws it all but transparent, as its fade-in starts, so it
// renders less than the plain list's) and the frame time of each scroll step once the bar is fully
// shown (the list moved by two rows, until the frame that shows it), median and slowest. Frames
// need a display: run under xvfb-run.
#include "FrameWaits.h"
#include "ProgramHostBench.h"

#include "app/values/QTestInfo.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/NValData.h"
#include "ui/controls/lighting/EmergencyUnitControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace S = BelvoSceneTest;
using Cls = Vesk::Orvel::Rozodu::ClassId;

namespace {

using BelvoBench::untilFrame;
using BelvoBench::waitFor;

constexpr int kProjectId = 965;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kModel = 1;
constexpr int kLighting = 900;
constexpr int kUnits = 500;
constexpr int kRounds = 3;
constexpr int kLoadTimeoutMs = 120000;
const char kTable[] = "Classic/Duvovodaz/Lighting/ModalBars/EmergencyUnitsTableModalBar";

// ---- the project ----

void describe(S::SceneProject& p)
{
    QJsonArray devices;
    QJsonArray surfaces;
    QJsonArray members;
    for (int unit = 1; unit <= kUnits; ++unit) {
        p.records().enginery(unit, "EmergencyUnit");
        p.records().named(unit, QStringLiteral("Exit sign %1, stair %2").arg(unit).arg(1 + unit % 7));
        members.append(unit);
        devices.append(S::device(unit));
        const QVector3D at(10.0f + float((unit - 1) % 25) * 39.0f, 10.0f + float((unit - 1) / 25) * 49.0f, 0.0f);
        surfaces.append(S::enginerySurface(unit, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
    }
    p.records().subsystem(kLighting, "Lighting", kRoom, members);
    p.model(S::model(kModel, {S::construction("#d0d0d0", {S::quadSubsurface({0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0})})},
                     {}, surfaces));
    p.location(S::location(kRoom, "Stairwell", {S::view("room", {500, -700, 1400}, {500, 500, 0}, {S::placed(kModel)})},
                           {S::locationModel(kModel, {}, devices)}));
}

void deliver(Vesk::Orvel::Synchronizer::INavoManager& manager, int device, Cls::Enum cls, R::SynDataBase* data)
{
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, 0LL);
    item.setAction(R::Action::state);
    auto* address = new R::Address;
    address->setId(device);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(data);
    Vesk::Orvel::Synchronizer::VariableManager& variables = manager.variableManager();
    QMutexLocker lock(&variables.mutex());
    variables.processItem(&item);
}

// Charges over the four colour bands, every mode, every test result, times spread over a year.
void report(Vesk::Orvel::Synchronizer::INavoManager& manager, int unit)
{
    auto* charge = new R::NValData<unsigned short>;
    charge->fill(QJsonObject{{"value", unit % 50 == 0 ? 65535 : (unit * 97) % 2600}});
    deliver(manager, unit, Cls::EmergencyUnit_ChargeLevel, charge);
    deliver(manager, unit, Cls::EmergencyUnit_Mode, R::createEnum(R::EmergencyMode::Enum(unit % 8), QString()));
    deliver(manager, unit, Cls::EmergencyUnit_On, R::createAtom(unit % 3 != 0));
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0), Qt::LocalTime);
    using Vesk::Orvel::QTestInfo;
    using Vesk::Orvel::QTestResult;
    deliver(manager, unit, Cls::EmergencyUnit_LastFunctionTestInfo,
            R::createAtom(QTestInfo(base.addSecs(qint64(unit) * 61000), 30 + unit % 90, 120, QTestResult::Enum(unit % 10))));
    deliver(manager, unit, Cls::EmergencyUnit_LastDurationTestInfo,
            R::createAtom(QTestInfo(base.addSecs(qint64(unit) * 53000), 3000 + unit * 7, 10800, QTestResult::Enum((unit / 10) % 10))));
}

// ---- the two lists ----

// Why a round stops, on stderr.
bool failed(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

// A child item by object name at any depth of the visual tree.
QQuickItem* child(QQuickItem* parent, const QString& name)
{
    if (!parent)
        return nullptr;
    for (QQuickItem* item : parent->childItems()) {
        if (item->objectName() == name)
            return item;
        if (QQuickItem* deeper = child(item, name))
            return deeper;
    }
    return nullptr;
}

// Plain texts in the table's columns, as wide as the table's, in a list as large as the table's
// and where it stands: the same count of rows, and the same texts as the first table showed.
const char kPlainList[] = R"(import QtQuick 2.15
Item {
    id: root
    property var widths: []
    property var texts: []
    property alias list: rows
    function columnX(n) { var x = 0; for (var k = 0; k < n; ++k) x += widths[k]; return x }
    ListView {
        id: rows
        objectName: "plainRows"
        anchors.fill: parent
        clip: true
        spacing: ui.i
        model: root.texts.length
        delegate: Item {
            id: row
            readonly property var cells: root.texts[index]
            width: rows.width
            height: ui.c
            Repeater {
                model: 10
                Text {
                    x: root.columnX(index) + ui.i
                    width: root.widths[index] - ui.i * 2
                    height: row.height
                    verticalAlignment: Text.AlignVCenter
                    text: row.cells[index]
                    textFormat: Text.PlainText
                    color: "#ffffff"
                    font.pixelSize: ui.fsn
                    elide: Text.ElideRight
                }
            }
        }
    }
}
)";

struct Figures
{
    std::vector<double> openMs;
    std::vector<double> frameMs;
    std::vector<double> slowestMs;
    int steps = 0;
};

struct Bench
{
    ~Bench()
    {
        if (scene && BelvoBench::host())
            BelvoBench::host()->setContextProperty(QStringLiteral("dadod"), QVariant());
    }

    std::unique_ptr<E::Dadod> scene;
    QQuickWindow* window = nullptr;
    L::Entities::LightingObject* lighting = nullptr;
    // What the table's list looked like: where, how large, its columns and its texts.
    QRectF listRect;
    QVariantList widths;
    QVariantList texts;
    QByteArray renderer;
    std::unique_ptr<QQmlComponent> plain;
    QJSValue textsValue;
};

Bench* g_bench = nullptr;

// From the top of the list to its bottom two rows a frame, each frame timed.
bool scroll(QQuickWindow* window, QQuickItem* list, Figures& figures)
{
    const double rowPitch = list->property("contentHeight").toDouble() / double(kUnits);
    const double end = list->property("contentHeight").toDouble() - list->height();
    if (!(rowPitch > 0) || !(end > 0))
        return failed("the list has no rows to scroll");
    std::vector<double> frames;
    QElapsedTimer clock;
    const double origin = list->property("originY").toDouble();
    for (double y = 2 * rowPitch; y < end + 2 * rowPitch; y += 2 * rowPitch) {
        const double target = origin + std::min(y, end);
        clock.start();
        list->setProperty("contentY", target);
        const double ms = untilFrame(window, clock, [list, target] { return std::abs(list->property("contentY").toDouble() - target) < 0.5; });
        if (ms < 0) {
            std::fprintf(stderr, "contentY %.1f for %.1f (origin %.1f, end %.1f)\n", list->property("contentY").toDouble(), target,
                         origin, end);
            return failed("no frame showed a scroll step");
        }
        frames.push_back(ms);
    }
    figures.steps = int(frames.size());
    figures.frameMs.push_back(BelvoBench::medianOf(frames));
    figures.slowestMs.push_back(*std::max_element(frames.begin(), frames.end()));
    return true;
}

// The rows of the first table: the texts the bar's cells showed, read from its delegates.
void takeTexts(Bench& b, QQuickItem* list)
{
    static const char* const names[] = {"name", "location", "charge", "mode", "functionTime", "functionResult", nullptr,
                                        "durationTime", "duration", nullptr};
    QQuickItem* first = child(list, QStringLiteral("unitRow_0"));
    QVariantList row;
    for (const char* name : names) {
        QQuickItem* cell = name ? child(first, QLatin1String(name)) : nullptr;
        row.append(cell ? cell->property("text").toString() : QString());
    }
    QStringList shown;
    for (const QVariant& text : row)
        shown << text.toString();
    std::printf("the table's first row: %s\n", qUtf8Printable(shown.join(QStringLiteral(" | "))));
    b.texts.clear();
    for (int n = 0; n < kUnits; ++n) {
        QVariantList texts = row;
        texts[0] = QStringLiteral("Exit sign %1, stair %2").arg(n + 1).arg(1 + (n + 1) % 7);
        b.texts.append(QVariant(texts));
    }
}

bool tableRound(Bench& b, Figures& figures, bool learn)
{
    E::RootUIControl* root = E::getRootUI();
    QElapsedTimer clock;
    clock.start();
    QPointer<E::ModalBar> bar = root->createBar(QLatin1String(kTable), {{"lightObj", QVariant::fromValue<QObject*>(b.lighting)}});
    if (!bar)
        return failed("no table bar");
    bar->open();
    QQuickItem* list = child(bar, QStringLiteral("unitRows"));
    const double opened = untilFrame(b.window, clock, [&] { return list && child(list, QStringLiteral("unitRow_0")); });
    if (opened < 0 || !list)
        return failed("no frame showed the table's rows");
    figures.openMs.push_back(opened);
    // The fade-in over, the list is scrolled as the user would see it.
    if (!waitFor([&] { return bar && bar->opacity() == 1.0 && child(bar, QStringLiteral("unitRows"))->parentItem()->opacity() == 1.0; },
                 5000))
        return failed("the table did not fade in");
    if (learn) {
        b.listRect = QRectF(list->mapToScene(QPointF()), list->size());
        b.widths = bar->property("widths").toList();
        takeTexts(b, list);
    }
    if (!scroll(b.window, list, figures))
        return false;
    bar->close();
    return waitFor([&] { return bar.isNull(); }, 5000) || failed("the table did not go");
}

bool plainRound(Bench& b, Figures& figures)
{
    // Compiled once, as the bar's document is by the engine.
    if (!b.plain) {
        b.plain = std::make_unique<QQmlComponent>(BelvoBench::host());
        b.plain->setData(kPlainList, QUrl(QStringLiteral("qrc:/bench/PlainRows.qml")));
        // The texts are the engine's array already, as the table's units are a list at hand.
        b.textsValue = qjsEngine(E::getRootUI())->toScriptValue(b.texts);
    }
    QQmlComponent& component = *b.plain;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QObject> made(component.beginCreate(BelvoBench::host()->rootContext()));
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item) {
        std::fprintf(stderr, "the plain list: %s\n", qUtf8Printable(component.errorString()));
        return false;
    }
    item->setParentItem(E::getRootUI());
    item->setPosition(b.listRect.topLeft());
    item->setSize(b.listRect.size());
    component.completeCreate();
    item->setProperty("widths", b.widths);
    item->setProperty("texts", QVariant::fromValue(b.textsValue));
    auto* list = qvariant_cast<QQuickItem*>(item->property("list"));
    const auto shown = [list] {
        auto* content = list ? qvariant_cast<QQuickItem*>(list->property("contentItem")) : nullptr;
        return list->property("count").toInt() == kUnits && content && !content->childItems().isEmpty();
    };
    const double opened = list ? untilFrame(b.window, clock, shown) : -1.0;
    if (opened < 0) {
        std::fprintf(stderr, "plain list: %d rows\n", list ? list->property("count").toInt() : -1);
        return failed("no frame showed the plain rows");
    }
    figures.openMs.push_back(opened);
    if (!scroll(b.window, list, figures))
        return false;
    made.reset();
    return true;
}

bool prepare(Bench& b)
{
    S::SceneProject records;
    describe(records);
    if (!BelvoBench::loadArchive(records, kProjectId, QStringLiteral("emergency table bench"), QStringLiteral("emergencytable.cvp"),
                                 kLoadTimeoutMs))
        return false;
    b.window = qobject_cast<QQuickWindow*>(BelvoBench::host()->mainWindow());
    if (!b.window)
        return false;
    b.scene = BelvoBench::createScene(kW, kH);
    if (!b.scene || !BelvoBench::showProject(*b.scene, 1, kRoom, kLoadTimeoutMs))
        return false;
    BelvoBench::host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(b.scene.get()));
    // The table is measured, not the room behind it.
    b.scene->setVisible(false);
    const auto entities = BelvoBench::session()->project()->getEntities();
    b.lighting = qobject_cast<L::Entities::LightingObject*>(entities->getDuvovodaz(kLighting).data());
    if (!b.lighting) {
        std::fprintf(stderr, "no lighting subsystem\n");
        return false;
    }
    int placed = 0;
    for (E::DadodControl* c : b.scene->models().front()->controls())
        placed += qobject_cast<C::EmergencyUnitControl*>(c) ? 1 : 0;
    if (placed != kUnits || int(b.lighting->emergencyUnits().size()) != kUnits) {
        std::fprintf(stderr, "%d unit controls, %d units in the subsystem\n", placed, int(b.lighting->emergencyUnits().size()));
        return false;
    }
    for (int unit = 1; unit <= kUnits; ++unit) {
        L::Entities::EngineryShell* entity = entities->getEnginery(unit).data();
        if (!entity || !entity->navoManager())
            return false;
        entity->navoManager()->releaseAR();
        entity->invalidateAccessRights(kRoom);
        report(*entity->navoManager(), unit);
    }
    if (!waitFor([&] {
            for (int unit = 1; unit <= kUnits; ++unit)
                if (!entities->getEnginery(unit)->valid())
                    return false;
            return true;
        },
        10000)) {
        std::fprintf(stderr, "the units did not all report\n");
        return false;
    }
    b.window->show();
    if (!waitFor([&] { return b.window->isExposed(); }, 10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    untilFrame(b.window, clock, [] { return true; });
    if (QOpenGLContext* context = b.window->openglContext(); context && context->makeCurrent(b.window)) {
        QOpenGLFunctions* gl = context->functions();
        b.renderer = QByteArray("GL_RENDERER ") + reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)) + ", GL_VERSION "
                     + reinterpret_cast<const char*>(gl->glGetString(GL_VERSION));
    } else {
        b.renderer = "no OpenGL context";
    }
    return true;
}

void BM_TableAgainstPlainRows(benchmark::State& state)
{
    Bench& b = *g_bench;
    Figures table;
    Figures plain;
    for (auto _ : state) {
        // Each first round compiles its documents and is not counted.
        Figures warm;
        if (!tableRound(b, warm, true) || !plainRound(b, warm)) {
            state.SkipWithError("a first round did not complete");
            return;
        }
        for (int round = 0; round < kRounds; ++round) {
            if (!tableRound(b, table, false) || !plainRound(b, plain)) {
                state.SkipWithError("a round did not complete");
                return;
            }
        }
    }
    const double tableOpen = BelvoBench::medianOf(table.openMs);
    const double plainOpen = BelvoBench::medianOf(plain.openMs);
    const double tableFrame = BelvoBench::medianOf(table.frameMs);
    const double plainFrame = BelvoBench::medianOf(plain.frameMs);
    const double tableSlowest = BelvoBench::medianOf(table.slowestMs);
    const double plainSlowest = BelvoBench::medianOf(plain.slowestMs);
    state.counters["table_open_ms"] = tableOpen;
    state.counters["plain_open_ms"] = plainOpen;
    state.counters["table_frame_ms"] = tableFrame;
    state.counters["plain_frame_ms"] = plainFrame;
    std::printf("opened to the first frame with rows: table %.1f ms, plain rows %.1f ms, ratio %.2f\n", tableOpen, plainOpen,
                plainOpen > 0 ? tableOpen / plainOpen : 0.0);
    std::printf("scrolled over %d units in %d steps of two rows: frame time median table %.2f ms, plain rows %.2f ms, "
                "ratio %.2f (target <= 1.5); slowest frame table %.2f ms, plain rows %.2f ms\n",
                kUnits, table.steps, tableFrame, plainFrame, plainFrame > 0 ? tableFrame / plainFrame : 0.0, tableSlowest,
                plainSlowest);
    std::fflush(stdout);
}
BENCHMARK(BM_TableAgainstPlainRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawFramesOnX("bench_emergencytable");
    return BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("window %dx%d, %d units, %d processors, platform %s, render loop basic, %s\n", kW, kH, kUnits,
                    QThread::idealThreadCount(), qUtf8Printable(QGuiApplication::platformName()), bench.renderer.constData());
    });
}
