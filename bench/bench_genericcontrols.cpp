// The generic devices' controls against the program's dimmable light controls, in one run: 2,000
// generic controls (buttons, indicators, regulators and selectors in turn), each with four
// surfaces (the state 'S', a frame 'F', a zone 'Z' and the click area 'C'), three surface
// descriptions in the project and three live surface states reported; beside them as many
// dimmable lights, half on at levels spread over 1..100. The program's own controls (the composed
// maker rows) over the program's own entities, loaded by the host's UI session from a generated
// archive, inside the real application object with the program's engine host.
//
// The figure: one polish (Dadod::updatePolish, called directly after Dadod::repaintAll, which is
// not timed) of the generic model against one of the lights' model, the other model hidden, the
// blink clock one frame on each round; goal at most 1.5 times the lights'.
#include "ProgramHostBench.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "model/auth/AccessRights.h"
#include "packets/items/JIItemReader.h"
#include "ui/controls/generic/GenericsControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"

#include <QGuiApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace S = BelvoSceneTest;
namespace Layout = Vesk::Orvel::Logic::Entities::LightLayout;
using Vesk::Orvel::IStoredChannelProp;
using Vesk::Orvel::Synchronizer::INavoManager;

namespace {

using BelvoBench::deliverState;
using BelvoBench::modelOf;
using BelvoBench::waitFor;

// The ids below fix the numbering that describe writes and prepare reads back, so the two
// functions must change together.
constexpr int kProjectId = 965;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kGenericModel = 1;
constexpr int kLightModel = 2;
constexpr int kControls = 2000;
// Generic devices take ids 1 to 2000 and lights 10001 to 12000; prepare tells them apart by
// comparing with this value, so the ranges must not meet.
constexpr int kFirstLight = 10001;
constexpr int kRounds = 300;
constexpr int kLoadTimeoutMs = 120000;
constexpr qint64 kFrameMs = 16;

// The kinds in turn, each with the channel it paints from.
struct Kind
{
    // Passed as the record's type and compared as text in attributesOf and stateOf, so a new
    // spelling has to be made in all three places.
    const char* type;
    // Name of the entity property that classOf looks up; null means that the kind gets no value
    // delivered.
    const char* channel;
};
// The position in this table is the index modulo 4, which gives 500 controls of each kind. Both
// describe and prepare use that rule, and stateOf relies on the cycle being four long.
const Kind kKinds[] = {{"Button", "on"}, {"Indicator", nullptr}, {"Regulator", "level"}, {"Selector", "mode"}};

// Lays the controls out in rows of 46, 21 apart in x and 24 in y, so boxes 10 wide never overlap.
// Index 47 is column 1 of row 1, at (31, 34, 0).
QVector3D cornerOf(int index)
{
    return QVector3D(10.0f + float(index % 46) * 21.0f, 10.0f + float(index / 46) * 24.0f, 0.0f);
}

QJsonObject attributesOf(const Kind& kind, int index)
{
    // Descriptions exist for 'S', 'F' and 'Z' but not for the click area 'C', which is why prepare
    // expects four surfaces yet only three project surfaces.
    const QJsonArray described{QJsonObject{{"signature", "S"}, {"fillColor", "#9e9e9e"}},
                               QJsonObject{{"signature", "F"}, {"edgeColor", "#404040"}, {"useLight", true}},
                               QJsonObject{{"signature", "Z"}, {"fillColor", "#20808080"}, {"writeToDepth", false}}};
    // The title and surfaces are common to all kinds; an indicator gets nothing beyond them.
    QJsonObject attributes{{"title", QStringLiteral("generic %1").arg(index)}, {"surfaces", described}};
    if (QByteArray(kind.type) == "Button") {
        attributes.insert("on", QJsonObject{{"title", "On"}, {"color", "#2e7d32"}});
        attributes.insert("off", QJsonObject{{"title", "Off"}, {"color", "#9e9e9e"}});
    } else if (QByteArray(kind.type) == "Regulator") {
        attributes.insert("min", 0);
        attributes.insert("max", 100);
        attributes.insert("step", 5);
    } else if (QByteArray(kind.type) == "Selector") {
        // The mode names must match the strings that stateOf delivers, "eco" and "boost".
        attributes.insert("modes", QJsonArray{QJsonObject{{"name", "eco"}, {"color", "#00ff00"}},
                                              QJsonObject{{"name", "boost"}, {"color", "#ff0000"}}});
    }
    return attributes;
}

// Writes both halves of the project: an engine record, a device entry and the surfaces for each
// control, then one model for each half and the single room that places both.
void describe(S::SceneProject& p)
{
    QJsonArray devices;
    QJsonArray surfaces;
    for (int n = 0; n < kControls; ++n) {
        const int id = 1 + n;
        p.records().enginery(id, kKinds[n % 4].type, {}, attributesOf(kKinds[n % 4], n));
        devices.append(S::device(id));
        const QVector3D at = cornerOf(n);
        // All four surfaces share one box, so the generic model holds 8,000 control surfaces where
        // the lights' model holds 2,000.
        for (char kind : {'S', 'F', 'Z', 'C'})
            surfaces.append(S::enginerySurface(id, kind, {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
    }
    QJsonArray lights;
    QJsonArray lightDevices;
    for (int n = 0; n < kControls; ++n) {
        const int light = kFirstLight + n;
        p.records().enginery(light, "DimmingLight", {}, {{"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
        lightDevices.append(S::device(light));
        // Each light stands at the same corner as the generic control of equal index, so both
        // models cover the same layout.
        const QVector3D at = cornerOf(n);
        lights.append(S::enginerySurface(light, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
    }
    // The floor goes into the generic model alone; the lights' model is given no constructions.
    const QJsonArray floor{S::construction("#d0d0d0", {S::quadSubsurface({0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0})})};
    p.model(S::model(kGenericModel, floor, {}, surfaces));
    p.model(S::model(kLightModel, {}, {}, lights));
    p.location(S::location(kRoom, "Room",
                           {S::view("room", {500, -700, 1400}, {500, 500, 0}, {S::placed(kGenericModel), S::placed(kLightModel)})},
                           {S::locationModel(kGenericModel, {}, devices), S::locationModel(kLightModel, {}, lightDevices)}));
}

// A state item of one function, read from its JSON form as the session reads it.
void deliverJson(INavoManager& manager, int device, int cls, const QJsonValue& value, const QString& tag = QString())
{
    // The address is built on a first item and saved to JSON, the value is added under "data", and
    // a second item is filled from the result. That second item is the one processed.
    const QUuid key = QUuid::createUuid();
    R::SynItem made(&key, 0LL);
    made.setAction(R::Action::state);
    auto* address = new R::Address;
    address->setId(device);
    address->setCls(cls);
    // A null tag leaves the address untagged, as for a channel's value; surface states pass the
    // surface letter here.
    if (!tag.isNull())
        address->setTag(tag);
    made.set_address(address);
    QJsonObject json = made.save();
    json.insert(QStringLiteral("data"), QJsonObject{{"value", value}});
    R::SynItem item;
    item.fill(json);
    Vesk::Orvel::Synchronizer::VariableManager& variables = manager.variableManager();
    // The variables' mutex is held while the item is processed and is released on return.
    QMutexLocker lock(&variables.mutex());
    variables.processItem(&item);
}

// Finds the class id behind a named channel by casting the property's stored pointer across to the
// item reader. A missing property or a channel that is not such a reader gives 0 rather than a
// crash.
int classOf(L::Entities::EngineryShell* entity, const char* channel)
{
    auto* unit = entity->property(channel).value<IStoredChannelProp*>();
    auto* reader = dynamic_cast<R::JIItemReader*>(unit);
    return reader ? reader->clsId() : 0;
}

// Divides by 4 first because one kind recurs at every fourth index: buttons sit at 0, 4, 8, so
// index % 2 would be the same for all of them. Button 0 is on and button 4 off; regulator 2 gets
// 14 and regulator 6 gets 42; selector 3 is "eco" and selector 7 "boost".
QJsonValue stateOf(const Kind& kind, int index)
{
    if (QByteArray(kind.type) == "Button")
        return (index / 4) % 2 == 0;
    if (QByteArray(kind.type) == "Regulator")
        return double((index * 7) % 100);
    return (index / 4) % 2 == 0 ? QStringLiteral("eco") : QStringLiteral("boost");
}

struct Bench
{
    // The two pointers below are looked up in this scene and are not owned here.
    std::unique_ptr<E::Dadod> scene;
    E::DadodModel* generics = nullptr;
    E::DadodModel* lights = nullptr;
};

// The benchmark function receives only its state, so it reaches the prepared scene through this
// pointer, which main hands to the runner.
Bench* g_bench = nullptr;

// Loads the scene, checks its shape, delivers the states and waits until they show. A false return
// means that the scene is not the one the figure describes, and the reason for a failed check goes
// to stderr.
bool prepare(Bench& b)
{
    S::SceneProject records;
    describe(records);
    b.scene = BelvoBench::sceneOver(records, kProjectId, QStringLiteral("generic controls bench"),
                                    QStringLiteral("genericcontrols.cvp"), kW, kH, 2, kRoom, kLoadTimeoutMs);
    if (!b.scene)
        return false;
    b.generics = modelOf(*b.scene, kGenericModel);
    b.lights = modelOf(*b.scene, kLightModel);
    if (!b.generics || !b.lights || int(b.generics->controls().size()) != kControls
        || int(b.lights->controls().size()) != kControls) {
        std::fprintf(stderr, "the models do not have %d controls each\n", kControls);
        return false;
    }
    int generic = 0;
    int editable = 0;
    for (E::DadodModel* model : {b.generics, b.lights}) {
        for (E::DadodControl* c : model->controls()) {
            const int device = c->devId();
            L::Entities::EngineryShell* entity = c->entity();
            // A control skipped here is not counted as editable, so the total after the loop
            // exposes it.
            if (!entity || !entity->navoManager())
                continue;
            INavoManager& manager = *entity->navoManager();
            manager.releaseAR();
            // The entity's rights are invalidated for the room before they are read on the next
            // line, so this order matters.
            entity->invalidateAccessRights(kRoom);
            editable += entity->relAccessRights() == Vesk::Orvel::Auth::AccessRights::Editor && c->presented() ? 1 : 0;
            if (device >= kFirstLight) {
                const int index = device - kFirstLight;
                // Lights switch in runs of ten: 0 to 9 are on, 10 to 19 off, and so on.
                deliverState(manager, device, Layout::DimmingLight::onOff.single, (index / 10) % 2 == 0);
                // 37 shares no factor with 100, so each hundred consecutive lights take every
                // level from 1 to 100 once: 1, 38, 75, 12 for the first four.
                deliverState(manager, device, Layout::DimmingLight::level.single, static_cast<unsigned char>(1 + (index * 37) % 100));
                continue;
            }
            const int index = device - 1;
            const Kind& kind = kKinds[index % 4];
            generic += qobject_cast<C::GenericsControl*>(c) && c->surfaces().size() == 4 ? 1 : 0;
            if (kind.channel)
                deliverJson(manager, device, classOf(entity, kind.channel), stateOf(kind, index));
            // The surface states are addressed to the class one below the channel's own; an
            // indicator has no channel in the table, so its "metrics" property serves as the base.
            const int surfaces = kind.channel ? classOf(entity, kind.channel) - 1 : classOf(entity, "metrics") - 1;
            deliverJson(manager, device, surfaces, QJsonObject{{"fillColor", "#3050a0"}}, QStringLiteral("S"));
            deliverJson(manager, device, surfaces, QJsonObject{{"edgeColor", "#a05030"}}, QStringLiteral("F"));
            deliverJson(manager, device, surfaces, QJsonObject{{"fillColor", "#40a0a0a0"}, {"useLight", false}},
                        QStringLiteral("Z"));
        }
    }
    // Both models count towards the editable total, so 4,000 are expected, while only the generic
    // half is checked for its class and four surfaces.
    if (generic != kControls || editable != 2 * kControls) {
        std::fprintf(stderr, "%d generic controls of four surfaces, %d controls editable\n", generic, editable);
        return false;
    }
    int live = 0;
    if (!waitFor(
            [&] {
                // The count restarts at each poll, otherwise repeated polls would add up past
                // 2,000; it lives outside the lambda so that the failure message can print the
                // last value.
                live = 0;
                for (const E::DadodControl* c : b.generics->controls()) {
                    const auto* g = qobject_cast<const C::GenericsControl*>(c);
                    live += g && g->liveSurfaces().size() == 3 && g->projectSurfaces().size() == 3 ? 1 : 0;
                }
                return live == kControls;
            },
            20000)) {
        std::fprintf(stderr, "%d generic controls with three descriptions and three live states\n", live);
        return false;
    }
    return true;
}

void BM_GenericControlsAgainstDimmableLights(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<double> genericUs;
    std::vector<double> lightUs;
    // Fills one list of times for each model; if a round fails, the benchmark is marked as an
    // error and no ratio is reported.
    if (!BelvoBench::polishRoundsInTurn(state, *b.scene, b.generics, b.lights, kFrameMs, genericUs, lightUs)) {
        state.SkipWithError("a polish did not have every control to repaint");
        return;
    }
    // The median keeps a few slow rounds from shifting the figure.
    const double generics = BelvoBench::medianOf(genericUs);
    const double lights = BelvoBench::medianOf(lightUs);
    state.counters["generics_us"] = generics;
    state.counters["lights_us"] = lights;
    // Without a light time the ratio counter is left unset, and the printed line shows 0.0 instead
    // of dividing by zero.
    if (lights > 0)
        state.counters["generics/lights"] = generics / lights;
    // The counter name has to match the one set just above.
    BelvoBench::checkGoal(state, "generic controls", "generics/lights", 1.5);
    std::printf("one polish of %d generic controls (four surfaces, three descriptions, three live states): %.1f us; "
                "of %d dimmable lights: %.1f us; ratio %.2f (target <= 1.5)\n",
                kControls, generics, kControls, lights, lights > 0 ? generics / lights : 0.0);
}
// The fixed iteration count keeps the library from choosing its own number of rounds.
BENCHMARK(BM_GenericControlsAgainstDimmableLights)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

} // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark library's own flags out of the arguments before the rest are passed on.
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    // The last argument prints the scene's size and platform from the prepared bench, which puts
    // the figures in context.
    const int code = BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("scene %dx%d, %zu + %zu controls, %d processors, platform %s\n", kW, kH, bench.generics->controls().size(),
                    bench.lights->controls().size(), QThread::idealThreadCount(), qUtf8Printable(QGuiApplication::platformName()));
    });
    // Printing the goals does not alter the exit code, which was already settled by the run.
    BelvoBench::printGoals();
    return code;
}
