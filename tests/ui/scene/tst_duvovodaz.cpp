// The scene's subsystem layers, which follow the root UI's side-bar states and fade their devices'
// controls with them, and the highlight fade over every control, inside the real application
// object with the shell's stand-in host and its real root UI.
#include "support/LoadLag.h"
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/shell/support/ShellHost.h"

#include "entities/core/project/Project.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/SceneQml.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/layers/DuvovodazControl.h"
#include "ui/scene/layers/ShadingAnimator.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
using BelvoShellTest::ShellHost;
using E::DuvovodazState;
using namespace BelvoSceneTest;

namespace {

constexpr int kLayerMs = E::DuvovodazControl::kDurationMs;
constexpr int kFadeMs = E::ShadingAnimator::kDurationMs;
// How old the last step may be when a value is sampled: the timers are late under load, never
// early, and as late as a loaded machine stretches the work between them.
qint64 lagMs()
{
    return BelvoTest::LoadLag::slackMs(100);
}
// How far ahead of the clock an animation may start: Qt's animation timer counts a new animation
// from its own last tick, up to 50 ms back.
constexpr qint64 kAhead = 60;

// The layers of the timed cases, side by side: collapsing (lighting), hiding (water), collapsing
// and expanding again 100 ms in (climate), announced unchanged (alarm), and changed and changed
// back within one turn (air).
constexpr int kCollapse = 0;
constexpr int kHide = 3;
constexpr int kBack = 4;
constexpr int kQuiet = 6;
constexpr int kFlip = 9;

bool idleType(int type)
{
    return type != kCollapse && type != kHide && type != kBack && type != kQuiet && type != kFlip;
}

// Device ids and their subsystem: one device in each layer of a case, the lighting one twice;
// 12 and 15 are the highlighted devices, 13 one more of 15's type that is not.
struct Device
{
    int id;
    const char* type;
    int group;
};
const Device kDevices[] = {{1, "DimmingLight", kCollapse},  {2, "ColdWaterMeter", kHide}, {3, "TemperatureSensor", kBack},
                           {4, "FireSensor", kQuiet},       {5, "ElectricAirHeater", kFlip}, {12, "DimmingLight", kCollapse},
                           {13, "Camera", 5},               {15, "Camera", 5}};

std::unique_ptr<SceneProject> makeProject()
{
    auto p = std::make_unique<SceneProject>();
    QJsonArray surfaces;
    QJsonArray devices;
    float x = 0.0f;
    for (const Device& d : kDevices) {
        p->enginery(d.id, d.type);
        surfaces.append(enginerySurface(d.id, 'S', {boxSubsurface({x, 0, 1}, {x + 1, 1, 2})}));
        devices.append(device(d.id));
        x += 2.0f;
    }
    p->model(model(7, {construction("#ffffff", {boxSubsurface({0, 0, 0}, {20, 20, 1})})}, {}, surfaces));
    p->location(location(1, "Site", {view("Plan", {0, -50, 50}, {0, 0, 0}, {placed(7)})}, {locationModel(7, {}, devices)}));
    p->build();
    return p;
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// When a test acted: the clock before and after the call.
struct Mark
{
    qint64 before = -1;
    qint64 after = -1;
};

// Whether value is where a linear move of `duration` ms from `from` to `to`, begun during m, may
// stand at `at`: no further than the time since m began allows, no less far than a step lagMs() old.
// A value computed at some moment up to `by` (a step that ran before the next event) may stand as
// far as that moment allows.
bool onLine(float value, float from, float to, const Mark& m, qint64 at, int duration, qint64 lag = lagMs(),
            qint64 by = -1)
{
    const float late = clamp01(float(std::max(at, by) + 2 - m.before) / float(duration));
    const float early = clamp01(float(at - lag - m.after - 2) / float(duration));
    const float a = lerp(from, to, early);
    const float b = lerp(from, to, late);
    return value >= std::min(a, b) - 1e-5f && value <= std::max(a, b) + 1e-5f;
}

// Notes every timer event a layer receives, with the clock and the layer's values just before
// it: what a step leaves is what the next event sees (or, after the last, the final values).
class StepLog : public QObject
{
public:
    struct Tick
    {
        qint64 at;
        float state;
        float opacity;
        // Filled by the check: the clock at the next event (or at the end), by which the step of
        // this event had run; a loaded machine may run it some milliseconds after the event.
        qint64 by = -1;
    };

    explicit StepLog(const QElapsedTimer& clock)
        : m_clock(clock)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            if (auto* layer = qobject_cast<E::DuvovodazControl*>(watched))
                ticks[int(layer->duvovodaz())].push_back({m_clock.elapsed(), layer->state(), layer->opacity()});
        }
        return false;
    }

    std::vector<Tick> ticks[16];

private:
    const QElapsedTimer& m_clock;
};

} // namespace

class tst_Duvovodaz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void layersPerProject();
    void layerChangedMarks();
    void timedRun();

private:
    DuvovodazState* bar(int type) const { return m_root->subgStates()[size_t(type)]; }
    E::DuvovodazControl* layer(int type) const { return m_scene->duvovodazControls()[size_t(type)].get(); }
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    // The project on the scene with its models built, and the first location reached.
    void show();

    ShellHost* m_host = ShellHost::instance();
    E::RootUIControl* m_root = nullptr;
    std::unique_ptr<SceneProject> m_project;
    std::unique_ptr<E::Dadod> m_scene;
};

void tst_Duvovodaz::initTestCase()
{
    BelvoTest::LoadLag::start();
    QVERIFY(m_host);
    m_root = m_host->rootUI();
    QVERIFY(m_root);
    E::registerSceneQmlTypes();
    setRecordingMakers(0, 70);
    m_project = makeProject();
    m_host->setProject(m_project->project());

    QQmlComponent component(m_host);
    component.setData("import Orvel 1.0\nDadod {}", QUrl());
    m_scene.reset(qobject_cast<E::Dadod*>(component.create()));
    QVERIFY2(m_scene, qPrintable(component.errorString()));
    QQmlEngine::setObjectOwnership(m_scene.get(), QQmlEngine::CppOwnership);
    // The camera's moves are no part of these cases.
    m_scene->animator()->disableAnimation(true);
}

void tst_Duvovodaz::cleanupTestCase()
{
    m_scene.reset();
    m_host->setProject(nullptr);
    m_project.reset();
    clearMakers(0, 70);
}

void tst_Duvovodaz::init()
{
    // Every bar expanded and shown, and a scene with layers made from them, idle.
    m_host->setProject(m_project->project());
    m_scene->setProject(nullptr);
    show();
}

void tst_Duvovodaz::show()
{
    m_scene->setProject(m_project->project());
    // The stand-in host has no model records: the scene's own hand-over installs an empty list,
    // then the project's models, built as the scene builds them, go in the same way.
    QCoreApplication::sendPostedEvents(E::DadodPrivate::get(m_scene.get()), QEvent::MetaCall);
    E::DadodPrivate::get(m_scene.get())->setModels(m_project->sceneModels());
    if (E::DadodAnimator* animator = m_scene->animator(); animator->running())
        animator->setCurrentTime(animator->duration());
    QCOMPARE(m_scene->curLocId(), 1);
    QCOMPARE(int(m_scene->models().size()), 1);
    QCOMPARE(int(m_scene->models().front()->controls().size()), int(std::size(kDevices)));
}

void tst_Duvovodaz::layersPerProject()
{
    std::vector<QPointer<E::DuvovodazControl>> before;
    for (const auto& l : m_scene->duvovodazControls())
        before.emplace_back(l.get());
    QCOMPARE(int(before.size()), 16);

    // The new layers start where the bars stand when the project comes.
    bar(3)->set(DuvovodazState::COLLAPSED, false);
    bar(6)->set(DuvovodazState::MONOPOLY, true);
    bar(9)->set(DuvovodazState::EXPANDED, false);
    m_scene->setProject(nullptr);
    QCOMPARE(int(m_scene->duvovodazControls().size()), 16);
    show();

    const E::DuvovodazControls& layers = m_scene->duvovodazControls();
    QCOMPARE(int(layers.size()), 16);
    for (int type = 0; type < 16; ++type) {
        const E::DuvovodazControl* l = layers[size_t(type)].get();
        QVERIFY(l);
        QVERIFY2(!before[size_t(type)], "the layers of the project before are gone");
        QCOMPARE(int(l->duvovodaz()), type);
        QCOMPARE(l->parent(), m_scene.get());
        const float state = type == 3 ? 0.0f : type == 6 ? 2.0f : 1.0f;
        const float opacity = type == 3 || type == 9 ? 0.0f : 1.0f;
        QCOMPARE(l->state(), state);
        QCOMPARE(l->startState(), state);
        QCOMPARE(l->endState(), state);
        QCOMPARE(l->opacity(), opacity);
        QVERIFY(!l->moving());
    }
    // The controls stand where their layers put them: the water meter's collapsed and hidden,
    // the fire sensor's exclusive, the air heater's hidden.
    QCOMPARE(control(2)->subjOpacity(), 0.0f);
    QCOMPARE(control(4)->subjOpacity(), 1.0f);
    QCOMPARE(control(5)->subjOpacity(), 0.0f);
    QCOMPARE(control(1)->subjOpacity(), 1.0f);

    // Its bar announced again as it stands: no move starts, nothing changes.
    emit bar(3)->stateChanged(bar(3));
    QVERIFY(!layer(3)->moving());
    QCOMPARE(layer(3)->state(), 0.0f);
    QCOMPARE(layer(3)->opacity(), 0.0f);
}

void tst_Duvovodaz::layerChangedMarks()
{
    struct Seen
    {
        float own, subj, shading;
    };
    std::vector<Seen> seen;
    for (const Device& d : kDevices) {
        control(d.id)->clearChanged();
        seen.push_back({control(d.id)->ownOpacity(), control(d.id)->subjOpacity(), control(d.id)->shadingOpacity()});
    }
    bar(5)->setLayer(7);
    for (size_t k = 0; k < std::size(kDevices); ++k) {
        const E::DadodControl* c = control(kDevices[k].id);
        QVERIFY2(c->changed() == (kDevices[k].group == 5), qPrintable(QString::number(kDevices[k].id)));
        QCOMPARE(c->ownOpacity(), seen[k].own);
        QCOMPARE(c->subjOpacity(), seen[k].subj);
        QCOMPARE(c->shadingOpacity(), seen[k].shading);
    }
    QVERIFY(!layer(5)->moving());
    QCOMPARE(layer(5)->state(), 1.0f);
    QCOMPARE(layer(5)->opacity(), 1.0f);
}

// Every case that waits on the clock, side by side on one scene in one pass: five layers each
// move their own way from the start, the highlight fade runs its three phases over all
// controls meanwhile. Each step acts or samples at its time; the layers' timer events are logged
// to check every step they took. Failures are collected and reported together.
void tst_Duvovodaz::timedRun()
{
    QElapsedTimer clock;
    StepLog log(clock);
    for (int type = 0; type < 16; ++type)
        layer(type)->installEventFilter(&log);
    E::ShadingAnimator* fade = m_scene->shadingAnimator();
    QVERIFY(fade->state() == QAbstractAnimation::Stopped);

    QStringList failures;
    qint64 now = 0;
    const auto expect = [&](bool ok, const QString& what) {
        if (!ok)
            failures << QStringLiteral("at %1 ms: %2").arg(now).arg(what);
    };
    const auto act = [&](Mark& m, const std::function<void()>& f) {
        m.before = clock.elapsed();
        f();
        m.after = clock.elapsed();
    };
    const auto layerText = [&](int type) {
        return QStringLiteral("layer %1 at %2/%3%4").arg(type).arg(double(layer(type)->state())).arg(double(layer(type)->opacity()))
            .arg(layer(type)->moving() ? QStringLiteral(" moving") : QString());
    };

    Mark collapse, hide, away, back, again, highlight, showAll, rehighlight;
    float backFrom = -1.0f;
    int fadeTimeAtRehighlight = -1;

    // The layers that move must keep moving until 250 ms since their last change can have
    // passed, and must have stopped once 250 ms and a late step have.
    const auto movingAsDue = [&](int type, const Mark& m) {
        if (now + 2 - m.before < kLayerMs)
            expect(layer(type)->moving(), layerText(type) + " stopped early");
        if (now - lagMs() - m.after > kLayerMs)
            expect(!layer(type)->moving(), layerText(type) + " still moving");
    };
    // The controls of the moving layers follow them at each step: state times opacity while the
    // state lies between collapsed and expanded.
    const auto controlsFollow = [&] {
        for (const Device& d : kDevices) {
            if (d.group != kCollapse && d.group != kHide && d.group != kBack)
                continue;
            const float want = layer(d.group)->state() * layer(d.group)->opacity();
            expect(qAbs(control(d.id)->subjOpacity() - want) < 1e-5f,
                   QStringLiteral("control %1 at %2, %3").arg(d.id).arg(double(control(d.id)->subjOpacity())).arg(layerText(d.group)));
        }
    };
    // The quiet layers: the one announced unchanged, and the one changed and changed back
    // within one turn.
    const auto quietStay = [&] {
        for (int type : {kQuiet, kFlip}) {
            expect(layer(type)->state() == 1.0f && layer(type)->opacity() == 1.0f, layerText(type));
            expect(control(type == kQuiet ? 4 : 5)->subjOpacity() == 1.0f, QStringLiteral("control of type %1").arg(type));
        }
        expect(!layer(kQuiet)->moving(), layerText(kQuiet) + " has a timer");
    };
    // The fade's controls: the highlighted ones at 1, the others where its time puts them.
    const auto fadeAt = [&](const std::vector<int>& lit, bool hiding) {
        const float p = float(fade->currentTime()) / float(kFadeMs);
        for (const Device& d : kDevices) {
            const bool isLit = std::find(lit.begin(), lit.end(), d.id) != lit.end();
            const float want = isLit ? 1.0f : hiding ? 1.0f - p : p;
            expect(control(d.id)->shadingOpacity() == want,
                   QStringLiteral("shading of %1 is %2, not %3 at fade time %4")
                       .arg(d.id).arg(double(control(d.id)->shadingOpacity())).arg(double(want)).arg(fade->currentTime()));
        }
    };
    // The fade's time against the clock since it started.
    const auto fadeTimeAsDue = [&](const Mark& m) {
        const int t = fade->currentTime();
        expect(t <= now + 2 + kAhead - m.before, QStringLiteral("fade time %1 ahead of the clock").arg(t));
        expect(t >= std::min<qint64>(kFadeMs, now - lagMs() - m.after),
               QStringLiteral("fade time %1 behind the clock").arg(t));
        if (now + 2 + kAhead - m.before < kFadeMs)
            expect(fade->state() == QAbstractAnimation::Running, QStringLiteral("fade stopped at %1").arg(t));
        if (now - lagMs() - m.after > kFadeMs)
            expect(fade->state() == QAbstractAnimation::Stopped, QStringLiteral("fade still running at %1").arg(t));
    };
    // The fade's last step may still be due when a step runs late on a loaded machine, its
    // animation advancing only with the frames: it gets the lag allowance to end.
    const auto fadeEnds = [&] {
        QElapsedTimer waited;
        waited.start();
        while (fade->currentTime() < kFadeMs && waited.elapsed() < lagMs())
            QTest::qWait(5);
        expect(fade->currentTime() == kFadeMs, QStringLiteral("fade ended at %1").arg(fade->currentTime()));
    };
    const auto sample = [&] {
        movingAsDue(kCollapse, collapse);
        movingAsDue(kHide, hide);
        movingAsDue(kBack, back.before < 0 ? away : back);
        controlsFollow();
        quietStay();
        expect(layer(kHide)->state() == 1.0f, layerText(kHide) + ": hiding moved the state");
        expect(layer(kCollapse)->opacity() == 1.0f, layerText(kCollapse) + ": collapsing moved the opacity");
        for (int type = 0; type < 16; ++type)
            expect(!idleType(type) || (!layer(type)->moving() && layer(type)->state() == 1.0f && layer(type)->opacity() == 1.0f), layerText(type));
    };

    struct Step
    {
        qint64 at;
        std::function<void()> run;
    };
    const std::vector<Step> steps{
        {0,
         [&] {
             act(collapse, [&] { bar(kCollapse)->setState(DuvovodazState::COLLAPSED); });
             act(hide, [&] { bar(kHide)->setVisible(false); });
             act(away, [&] { bar(kBack)->setState(DuvovodazState::COLLAPSED); });
             emit bar(kQuiet)->stateChanged(bar(kQuiet));
             act(again, [&] {
                 bar(kFlip)->setState(DuvovodazState::COLLAPSED);
                 bar(kFlip)->setState(DuvovodazState::EXPANDED);
             });
             act(highlight, [&] { m_scene->setHighlightControls({12, 15}); });
             now = clock.elapsed();
             quietStay();
             fadeAt({12, 15}, true);
         }},
        {60,
         [&] {
             sample();
             fadeTimeAsDue(highlight);
             fadeAt({12, 15}, true);
         }},
        {100,
         [&] {
             // Back to expanded while collapsing: a new 250 ms move from the state reached.
             const float reached = layer(kBack)->state();
             expect(onLine(reached, 1.0f, 0.0f, away, now, kLayerMs), layerText(kBack) + " before the second change");
             act(back, [&] { bar(kBack)->setState(DuvovodazState::EXPANDED); });
             backFrom = layer(kBack)->startState();
             expect(backFrom == reached && layer(kBack)->state() == reached && layer(kBack)->endState() == 1.0f,
                    QStringLiteral("second change from %1 to %2, state %3 (reached %4)")
                        .arg(double(backFrom)).arg(double(layer(kBack)->endState())).arg(double(layer(kBack)->state())).arg(double(reached)));
             expect(layer(kBack)->moving(), layerText(kBack));
         }},
        {160, [&] { sample(); fadeTimeAsDue(highlight); fadeAt({12, 15}, true); }},
        {220, [&] { sample(); fadeTimeAsDue(highlight); fadeAt({12, 15}, true); }},
        {300, [&] { sample(); fadeTimeAsDue(highlight); fadeAt({12, 15}, true); }},
        {640,
         [&] {
             sample();
             // Every layer at its bar's values, every timer gone.
             const struct
             {
                 int type;
                 float state, opacity;
             } ends[] = {{kCollapse, 0, 1}, {kHide, 1, 0}, {kBack, 1, 1}, {kQuiet, 1, 1}, {kFlip, 1, 1}};
             for (const auto& e : ends)
                 expect(!layer(e.type)->moving() && layer(e.type)->state() == e.state && layer(e.type)->opacity() == e.opacity,
                        layerText(e.type) + " at the end");
             expect(control(1)->subjOpacity() == 0.0f && control(12)->subjOpacity() == 0.0f && control(2)->subjOpacity() == 0.0f
                        && control(3)->subjOpacity() == 1.0f && control(5)->subjOpacity() == 1.0f,
                    QStringLiteral("controls at the end of the layer moves"));
             // The hide fade is over: the others out, the highlighted in.
             fadeTimeAsDue(highlight);
             fadeEnds();
             fadeAt({12, 15}, true);
             // Then everything back in, the formerly highlighted ones from 0 as well.
             act(showAll, [&] { m_scene->setHighlightControls({}); });
             fadeAt({}, false);
             expect(control(12)->shadingOpacity() == 0.0f, QStringLiteral("device 12 not from 0"));
         }},
        {765, [&] { fadeTimeAsDue(showAll); fadeAt({}, false); }},
        {890,
         [&] {
             fadeTimeAsDue(showAll);
             fadeAt({}, false);
             // Another run in the middle of the fade: its time goes on.
             act(rehighlight, [&] { m_scene->setHighlightControls({13}); });
             fadeTimeAtRehighlight = fade->currentTime();
             expect(fade->state() == QAbstractAnimation::Running, QStringLiteral("fade stopped by the second run"));
             expect(fadeTimeAtRehighlight >= std::min<qint64>(kFadeMs, now - lagMs() - showAll.after),
                    QStringLiteral("fade time %1 after the second run").arg(fadeTimeAtRehighlight));
         }},
        {1015,
         [&] {
             fadeTimeAsDue(showAll);
             expect(fade->currentTime() > fadeTimeAtRehighlight, QStringLiteral("no fade step since the second run"));
             fadeAt({13}, true);
         }},
        {1290,
         [&] {
             fadeTimeAsDue(showAll);
             fadeEnds();
             fadeAt({13}, true);
             sample();
         }},
    };

    clock.start();
    for (const Step& step : steps) {
        while (clock.elapsed() < step.at)
            QTest::qWait(int(std::max<qint64>(1, step.at - clock.elapsed())));
        now = clock.elapsed();
        step.run();
    }
    for (int type = 0; type < 16; ++type)
        layer(type)->removeEventFilter(&log);
    const qint64 end = clock.elapsed();

    // Every step of the moving layers on the line from its change, at the time it ran.
    const auto checkSteps = [&](int type, const std::function<bool(const StepLog::Tick&, float, float)>& onCourse) {
        const auto& ticks = log.ticks[type];
        for (size_t k = 0; k < ticks.size(); ++k) {
            const bool last = k + 1 == ticks.size();
            const float state = last ? layer(type)->state() : ticks[k + 1].state;
            const float opacity = last ? layer(type)->opacity() : ticks[k + 1].opacity;
            StepLog::Tick tick = ticks[k];
            tick.by = last ? end : ticks[k + 1].at;
            if (!onCourse(tick, state, opacity))
                failures << QStringLiteral("layer %1 step at %2 ms left %3/%4").arg(type).arg(ticks[k].at).arg(double(state)).arg(double(opacity));
        }
        return ticks;
    };
    // A step reads the clock between its event and the next one: no lag before the event.
    const qint64 exact = 0;
    const auto& collapsing = checkSteps(kCollapse, [&](const StepLog::Tick& t, float state, float opacity) {
        return onLine(state, 1.0f, 0.0f, collapse, t.at, kLayerMs, exact, t.by) && opacity == 1.0f;
    });
    checkSteps(kHide, [&](const StepLog::Tick& t, float state, float opacity) {
        return onLine(opacity, 1.0f, 0.0f, hide, t.at, kLayerMs, exact, t.by) && state == 1.0f;
    });
    checkSteps(kBack, [&](const StepLog::Tick& t, float state, float opacity) {
        const bool first = t.at < back.before;
        return (first ? onLine(state, 1.0f, 0.0f, away, t.at, kLayerMs, exact, t.by)
                      : onLine(state, backFrom, 1.0f, back, t.at, kLayerMs, exact, t.by))
            && opacity == 1.0f;
    });
    checkSteps(kFlip, [&](const StepLog::Tick&, float state, float opacity) { return state == 1.0f && opacity == 1.0f; });
    if (!log.ticks[kQuiet].empty())
        failures << QStringLiteral("the unchanged layer took %1 steps").arg(log.ticks[kQuiet].size());
    for (int type = 0; type < 16; ++type) {
        if (idleType(type) && !log.ticks[type].empty())
            failures << QStringLiteral("layer %1 took steps").arg(type);
    }

    // A 10 ms timer, which keeps its schedule after a late tick: about one step in 10 ms, never
    // more; and the move ends no sooner than 250 ms.
    const int stepMs = E::DuvovodazControl::kStepMs;
    if (collapsing.size() < 3) {
        failures << QStringLiteral("%1 steps in the collapsing move").arg(collapsing.size());
    } else {
        const double mean = double(collapsing.back().at - collapsing.front().at) / double(collapsing.size() - 1);
        if (mean < stepMs - 1)
            failures << QStringLiteral("steps %1 ms apart").arg(mean);
        if (int(collapsing.size()) > kLayerMs / stepMs + 2)
            failures << QStringLiteral("%1 steps in 250 ms").arg(collapsing.size());
        if (collapsing.back().at + 2 < collapse.before + kLayerMs)
            failures << QStringLiteral("the collapsing move ended at %1 ms").arg(collapsing.back().at - collapse.before);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

BELVO_SHELL_TEST_MAIN(tst_Duvovodaz)
#include "tst_duvovodaz.moc"
