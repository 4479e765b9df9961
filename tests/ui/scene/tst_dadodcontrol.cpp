// The base of every device's control on the scene: its flag and value setters, its work state
// towards the DALI configurator, its subject opacity over the scene's real subsystem layers, its
// repaints per access right, its surface lists and size, its render copy, and waking and sleeping.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneProject.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "support/TestMain.h"
#include "sync/session/INavoManager.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/layers/DuvovodazControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/scene/render/SGControl.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace Entities = Vesk::Orvel::Logic::Entities;
using Vesk::Orvel::Auth::AccessRights;
using namespace BelvoSceneTest;

namespace {

constexpr int kLighting = 0;

// Devices 1 to 3 are dimmable lights (subsystem lighting): 1 on a provider of manager 7, with
// surfaces 'S', 'C', 'S' in that order; 2 on a provider of manager 8; 3 without providers.
// Device 4 is a dashboard whose attributes give it no subsystem of the 16. All are drawn in one
// model, which sits in a scene item with its 16 layers, as an installed build leaves it.
class Building
{
public:
    Building()
    {
        auto& records = project.records();
        records.provider(11, "DaliRelay", 7).provider(12, "DaliRelay", 8);
        records.enginery(1, "DimmingLight", {11}).enginery(2, "DimmingLight", {12}).enginery(3, "DimmingLight");
        records.enginery(4, "Dashboard", {}, {{"duvovodazType", "Unknown"}});
        project.model(model(
            1, {construction("#ffffff", {boxSubsurface({0, 0, -1}, {10, 10, 0})})}, {},
            {enginerySurface(1, 'S', {boxSubsurface({0, 0, 0}, {1, 1, 1})}),
             enginerySurface(1, 'C', {boxSubsurface({2, 0, 0}, {3, 1, 1})}),
             enginerySurface(1, 'S', {boxSubsurface({4, 0, 0}, {5, 1, 1})}),
             enginerySurface(2, 'S', {quadSubsurface({0, 2, 0}, {1, 2, 0}, {1, 3, 0}, {0, 3, 0})}),
             enginerySurface(3, 'S', {quadSubsurface({0, 4, 0}, {1, 4, 0}, {1, 5, 0}, {0, 5, 0})}),
             enginerySurface(4, 'S', {quadSubsurface({0, 6, 0}, {1, 6, 0}, {1, 7, 0}, {0, 7, 0})})}));
        project.build();
        item = std::make_unique<E::Dadod>();
        E::DadodPrivate* d = E::DadodPrivate::get(item.get());
        d->setProject(nullptr);
        d->setModels(project.sceneModels());
        forgetRepaint();
    }

    E::DadodControl* control(int devId) const { return item->findControl(devId); }
    Entities::EngineryObject* entity(int devId) const { return project.registry()->getEnginery(devId).data(); }
    E::DuvovodazControl* layer(int group) const { return item->duvovodazControls().at(size_t(group)).get(); }
    bool repaintAsked() const { return item->repaintRequested(); }
    void forgetRepaint() { E::DadodPrivate::get(item.get())->repaintRequested = false; }

    // The item goes first: its controls point into the project's registry.
    SceneProject project;
    std::unique_ptr<E::Dadod> item;
};

// A device control that brings only its Editor colouring, as most device families do.
class EditorOnlyControl : public E::DadodControl
{
    Q_OBJECT
public:
    using E::DadodControl::DadodControl;
    void registerSurfaces() override {}
    void repaint_Editor() override
    {
        for (int n : renderSurfaceInds()) {
            surfaces()[size_t(n)].fillColor = Qt::blue;
            surfaces()[size_t(n)].edgeColor = Qt::white;
        }
    }
};

// What the scene item's repaint step calls for each relative access right.
void repaintFor(E::DadodControl& control, int right)
{
    switch (right) {
    case AccessRights::None:
        control.repaint_None();
        break;
    case AccessRights::LimitedDetails:
        control.repaint_LimitedDetails();
        break;
    case AccessRights::Reviewer:
        control.repaint_Reviewer();
        break;
    case AccessRights::Editor:
        control.repaint_Editor();
        break;
    }
}

struct FlagSetter
{
    const char* name;
    void (E::DadodControl::*set)(bool);
    bool (E::DadodControl::*get)() const;
    quint32 bit;
};

const FlagSetter kFlagSetters[] = {
    {"active", &E::DadodControl::setActive, &E::DadodControl::active, E::DadodControl::Active},
    {"presented", &E::DadodControl::setPresented, &E::DadodControl::presented, E::DadodControl::Presented},
    {"pressed", &E::DadodControl::setPressed, &E::DadodControl::pressed, E::DadodControl::Pressed},
    {"visible", &E::DadodControl::setVisible, &E::DadodControl::visible, E::DadodControl::Visible},
    {"animated", &E::DadodControl::setAnimated, &E::DadodControl::animated, E::DadodControl::Animated},
};

const FlagSetter& flagSetter(const QString& name)
{
    for (const FlagSetter& setter : kFlagSetters) {
        if (name == QLatin1String(setter.name))
            return setter;
    }
    qFatal("no flag setter %s", qPrintable(name));
}

void setValue(E::DadodControl& control, const QString& setter, float value)
{
    if (setter == QLatin1String("own"))
        control.setOpacity(value);
    else if (setter == QLatin1String("subject"))
        control.setSubjOpacity(value);
    else if (setter == QLatin1String("shading"))
        control.setShadingOpacity(value);
    else
        control.setOffset(0.0f, value, 0.0f);
}

float valueOf(const E::DadodControl& control, const QString& setter)
{
    if (setter == QLatin1String("own"))
        return control.ownOpacity();
    if (setter == QLatin1String("subject"))
        return control.subjOpacity();
    if (setter == QLatin1String("shading"))
        return control.shadingOpacity();
    return control.offset().y();
}

bool sameValue(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || qFuzzyCompare(1.0f + a, 1.0f + b);
}

// One surface built by hand: its corners and the two index lists.
struct MeshPart
{
    QVector<QVector3D> corners;
    QVector<quint32> triangles;
    QVector<quint32> contour;
};
using Mesh = QVector<MeshPart>;

std::vector<E::DadodSurface> surfacesOf(const Mesh& mesh)
{
    std::vector<E::DadodSurface> made;
    for (const MeshPart& part : mesh) {
        E::DadodSurface s;
        for (const QVector3D& p : part.corners)
            s.vertices.append(E::Vertex(p, QVector3D(0, 0, 1)));
        s.triangles = part.triangles;
        s.contour = part.contour;
        made.push_back(s);
    }
    return made;
}

// The eight corners of a box and its twelve triangles.
MeshPart box(const QVector3D& l, const QVector3D& h)
{
    return {{{l.x(), l.y(), l.z()}, {h.x(), l.y(), l.z()}, {h.x(), h.y(), l.z()}, {l.x(), h.y(), l.z()},
             {l.x(), l.y(), h.z()}, {h.x(), l.y(), h.z()}, {h.x(), h.y(), h.z()}, {l.x(), h.y(), h.z()}},
            {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7},
            {}};
}

QVector<int> listOf(const std::vector<int>& indices)
{
    return QVector<int>(indices.begin(), indices.end());
}

// What the control and the layer of its subsystem showed at one step of a layer's move.
struct Sample
{
    float state;
    float opacity;
    float subject;
};

} // namespace

Q_DECLARE_METATYPE(MeshPart)

class tst_DadodControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<Vesk::Orvel::System::CoreOptions>();
        // The side-bar states the layers follow.
        m_root = std::make_unique<E::RootUIControl>();
        setRecordingMakers(0, 70);
    }

    void cleanupTestCase()
    {
        clearMakers(0, 70);
        m_root.reset();
    }

    void init() { m_b = std::make_unique<Building>(); }
    void cleanup() { m_b.reset(); }

    void buildingIsAsDescribed()
    {
        for (int id : {1, 2, 3, 4})
            QVERIFY2(m_b->control(id), qPrintable(QString::number(id)));
        QCOMPARE(m_b->control(1)->entity()->providers().size(), 1);
        QCOMPARE(m_b->control(3)->entity()->providers().size(), 0);
        QCOMPARE(m_b->control(3)->group(), kLighting);
        QCOMPARE(int(m_b->item->duvovodazControls().size()), 16);
        QVERIFY(m_b->control(1)->dadod() == m_b->item.get());
    }

    // Each of the five setters marks the control changed and announces it, also when the bit
    // stays as it was, and asks the scene for a repaint.
    void flagSetters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("value");
        for (const FlagSetter& setter : kFlagSetters) {
            QTest::addRow("%s on", setter.name) << setter.name << false << true;
            QTest::addRow("%s on again", setter.name) << setter.name << true << true;
            QTest::addRow("%s off", setter.name) << setter.name << true << false;
            QTest::addRow("%s off again", setter.name) << setter.name << false << false;
        }
    }

    void flagSetters()
    {
        QFETCH(QString, setter);
        QFETCH(bool, start);
        QFETCH(bool, value);
        const FlagSetter& flag = flagSetter(setter);
        E::DadodControl* c = m_b->control(3);
        (c->*flag.set)(start);
        c->clearChanged();
        m_b->forgetRepaint();
        const quint32 others = c->flags() & ~flag.bit;
        QSignalSpy announced(c, &E::DadodControl::stateChanged);
        (c->*flag.set)(value);
        QCOMPARE((c->*flag.get)(), value);
        QCOMPARE(announced.count(), 1);
        QVERIFY(c->changed());
        QCOMPARE(c->flags() & ~(flag.bit | E::DadodControl::Changed), others);
        QVERIFY(m_b->repaintAsked());
    }

    // Setting the sync flag marks the control; clearing it, which only the render copy does,
    // neither marks nor announces.
    void syncSurfacesFlag_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("marked");
        QTest::newRow("set") << false << true << true;
        QTest::newRow("set again") << true << true << true;
        QTest::newRow("clear") << true << false << false;
        QTest::newRow("clear again") << false << false << false;
    }

    void syncSurfacesFlag()
    {
        QFETCH(bool, start);
        QFETCH(bool, value);
        QFETCH(bool, marked);
        E::DadodControl* c = m_b->control(3);
        c->setSyncSurfaces(start);
        c->clearChanged();
        m_b->forgetRepaint();
        QSignalSpy announced(c, &E::DadodControl::stateChanged);
        c->setSyncSurfaces(value);
        QCOMPARE(c->syncSurfaces(), value);
        QCOMPARE(c->changed(), marked);
        QCOMPARE(announced.count(), marked ? 1 : 0);
        QCOMPARE(m_b->repaintAsked(), marked);
    }

    // The three opacities and the offset change, and mark the control, only on a new value;
    // a NaN is new every time.
    void valueSetters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("marked");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (const char* setter : {"own", "subject", "shading", "offset"}) {
            const float initial = QByteArray(setter) == "offset" ? 0.0f : 1.0f;
            QTest::addRow("%s unchanged", setter) << setter << initial << initial << false;
            QTest::addRow("%s new", setter) << setter << initial << 0.5f << true;
            QTest::addRow("%s to zero", setter) << setter << 0.5f << 0.0f << true;
            QTest::addRow("%s NaN", setter) << setter << initial << nan << true;
            QTest::addRow("%s NaN again", setter) << setter << nan << nan << true;
            QTest::addRow("%s from NaN", setter) << setter << nan << initial << true;
        }
    }

    void valueSetters()
    {
        QFETCH(QString, setter);
        QFETCH(float, start);
        QFETCH(float, value);
        QFETCH(bool, marked);
        E::DadodControl* c = m_b->control(3);
        setValue(*c, setter, start);
        c->clearChanged();
        m_b->forgetRepaint();
        QSignalSpy announced(c, &E::DadodControl::stateChanged);
        setValue(*c, setter, value);
        QVERIFY2(sameValue(valueOf(*c, setter), value), qPrintable(QString::number(double(valueOf(*c, setter)))));
        QCOMPARE(announced.count(), marked ? 1 : 0);
        QCOMPARE(c->changed(), marked);
        QCOMPARE(m_b->repaintAsked(), marked);
    }

    void effectiveOpacityIsTheProduct()
    {
        E::DadodControl* c = m_b->control(3);
        c->setOpacity(0.5f);
        c->setSubjOpacity(0.5f);
        c->setShadingOpacity(0.8f);
        QCOMPARE(c->opacity(), 0.2f);
        // Storing the billboard announces nothing.
        QSignalSpy announced(c, &E::DadodControl::stateChanged);
        c->setBillBoardId(3);
        c->setBillBoardColor(Qt::cyan);
        QCOMPARE(announced.count(), 0);
        QCOMPARE(c->billBoardId(), 3);
    }

    // Configuring gives OwnManager exactly when the device's first provider sits on the manager
    // being configured; every call announces the control, only a real change the work state.
    void workState_data()
    {
        QTest::addColumn<int>("devId");
        QTest::addColumn<bool>("inSession");
        QTest::addColumn<bool>("configuring");
        QTest::addColumn<int>("managerId");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("stateChanges");
        QTest::newRow("first provider on the manager") << 1 << false << true << 7 << 1 << 1;
        QTest::newRow("another manager configured") << 1 << false << true << 8 << 2 << 1;
        QTest::newRow("provider on another manager") << 2 << false << true << 7 << 2 << 1;
        QTest::newRow("no providers") << 3 << false << true << 7 << 2 << 1;
        QTest::newRow("not configuring") << 1 << false << false << 7 << 0 << 0;
        QTest::newRow("same again") << 1 << true << true << 7 << 1 << 0;
        QTest::newRow("session ends") << 1 << true << false << 7 << 0 << 1;
        QTest::newRow("moves to another manager") << 1 << true << true << 8 << 2 << 1;
    }

    void workState()
    {
        QFETCH(int, devId);
        QFETCH(bool, inSession);
        QFETCH(bool, configuring);
        QFETCH(int, managerId);
        QFETCH(int, state);
        QFETCH(int, stateChanges);
        E::DadodControl* c = m_b->control(devId);
        if (inSession)
            c->setSetWorkState(true, 7);
        c->clearChanged();
        QSignalSpy announced(c, &E::DadodControl::stateChanged);
        QSignalSpy changes(c, &E::DadodControl::workStateChanged);
        c->setSetWorkState(configuring, managerId);
        QCOMPARE(int(c->workState()), state);
        QCOMPARE(c->property("workState").toInt(), state);
        QCOMPARE(changes.count(), stateChanges);
        QCOMPARE(announced.count(), 1);
        QVERIFY(c->changed());
    }

    // A layer at rest leaves the value as it is; the control is marked and announced all the same.
    void subgChangedAlwaysMarks()
    {
        E::DadodControl* c = m_b->control(3);
        QCOMPARE(m_b->layer(kLighting)->state(), 1.0f);
        c->subgChanged();
        QCOMPARE(c->subjOpacity(), 1.0f);
        c->clearChanged();
        m_b->forgetRepaint();
        QSignalSpy announced(c, &E::DadodControl::stateChanged);
        c->subgChanged();
        QCOMPARE(c->subjOpacity(), 1.0f);
        QVERIFY(c->changed());
        QCOMPARE(announced.count(), 1);
        QVERIFY(m_b->repaintAsked());
    }

    // One timed run through the lighting layer's moves, as the side bar's state changes: at every
    // step the control's subject opacity follows the layer's fractional state (collapsed 0,
    // expanded and monopoly 1, in between linear) times the layer's opacity.
    void subjectOpacityFollowsTheLayer()
    {
        E::DadodControl* c = m_b->control(3);
        E::DuvovodazControl* layer = m_b->layer(kLighting);
        E::DuvovodazState* bar = m_root->subgStates().at(kLighting);
        QVector<Sample> samples;
        connect(c, &E::DadodControl::stateChanged, this,
                [&] { samples.append({layer->state(), layer->opacity(), c->subjOpacity()}); });

        struct Phase
        {
            const char* name;
            E::DuvovodazState::Enum state;
            bool visible;
            // The expected subject opacity for a step's state and opacity.
            float (*expected)(float state, float opacity);
            // A step the run must have seen on its way: state or opacity near the value.
            bool byState;
            float near;
            float end;
        };
        const Phase phases[] = {
            {"collapse", E::DuvovodazState::COLLAPSED, true, [](float s, float) { return s; }, true, 0.5f, 0.0f},
            {"hide collapsed", E::DuvovodazState::COLLAPSED, false, [](float, float) { return 0.0f; }, false, 0.5f, 0.0f},
            {"show collapsed", E::DuvovodazState::COLLAPSED, true, [](float, float) { return 0.0f; }, false, 0.5f, 0.0f},
            {"expand", E::DuvovodazState::EXPANDED, true, [](float s, float) { return s; }, true, 0.5f, 1.0f},
            {"monopoly", E::DuvovodazState::MONOPOLY, true, [](float, float) { return 1.0f; }, true, 1.5f, 1.0f},
            {"back to expanded", E::DuvovodazState::EXPANDED, true, [](float, float) { return 1.0f; }, true, 1.5f, 1.0f},
            {"hide expanded", E::DuvovodazState::EXPANDED, false, [](float, float o) { return o; }, false, 0.25f, 0.0f},
            {"show expanded", E::DuvovodazState::EXPANDED, true, [](float, float o) { return o; }, false, 0.5f, 1.0f},
        };
        for (const Phase& phase : phases) {
            samples.clear();
            bar->set(phase.state, phase.visible);
            QVERIFY2(layer->moving(), phase.name);
            QVERIFY2(QTest::qWaitFor([&] { return !layer->moving(); }, 5000), phase.name);
            QVERIFY2(samples.size() >= 2, phase.name);
            float nearest = 1e9f;
            for (const Sample& s : samples) {
                const float want = phase.expected(s.state, s.opacity);
                QVERIFY2(qFuzzyCompare(1.0f + s.subject, 1.0f + want),
                         qPrintable(QStringLiteral("%1: state %2 opacity %3 gave %4, not %5")
                                        .arg(QLatin1String(phase.name))
                                        .arg(double(s.state))
                                        .arg(double(s.opacity))
                                        .arg(double(s.subject))
                                        .arg(double(want))));
                const float at = phase.byState ? s.state : s.opacity;
                if (std::abs(at - phase.near) < std::abs(nearest - phase.near))
                    nearest = at;
            }
            // The run passed the value the phase is about (within the 10 ms steps of a loaded
            // machine).
            QVERIFY2(std::abs(nearest - phase.near) <= 0.3f,
                     qPrintable(QStringLiteral("%1: nearest step %2").arg(QLatin1String(phase.name)).arg(double(nearest))));
            QCOMPARE(layer->state(), float(phase.state));
            QCOMPARE(layer->opacity(), phase.visible ? 1.0f : 0.0f);
            QCOMPARE(c->subjOpacity(), phase.end);
        }
        bar->reset();
    }

    // None and LimitedDetails hide the drawn surfaces, the billboard and the outline; Reviewer
    // shows the Editor colouring, also a device control's own when it overrides only Editor.
    void repaints_data()
    {
        QTest::addColumn<bool>("editorOnly");
        QTest::addColumn<int>("right");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("edge");
        QTest::addColumn<QColor>("billBoard");
        QTest::addColumn<QColor>("graph");
        const QColor none(Qt::transparent);
        const QColor billBoard(Qt::cyan);
        const QColor graph(Qt::yellow);
        QTest::newRow("base none") << false << int(AccessRights::None) << none << none << none << none;
        QTest::newRow("base limited") << false << int(AccessRights::LimitedDetails) << none << none << none << none;
        QTest::newRow("base reviewer") << false << int(AccessRights::Reviewer) << QColor(Qt::red) << QColor(Qt::red)
                                       << billBoard << QColor(Qt::darkBlue);
        QTest::newRow("base editor") << false << int(AccessRights::Editor) << QColor(Qt::red) << QColor(Qt::red)
                                     << billBoard << QColor(Qt::darkBlue);
        QTest::newRow("own none") << true << int(AccessRights::None) << none << none << none << none;
        QTest::newRow("own limited") << true << int(AccessRights::LimitedDetails) << none << none << none << none;
        QTest::newRow("own reviewer") << true << int(AccessRights::Reviewer) << QColor(Qt::blue) << QColor(Qt::white)
                                      << billBoard << graph;
        QTest::newRow("own editor") << true << int(AccessRights::Editor) << QColor(Qt::blue) << QColor(Qt::white)
                                    << billBoard << graph;
    }

    void repaints()
    {
        QFETCH(bool, editorOnly);
        QFETCH(int, right);
        QFETCH(QColor, fill);
        QFETCH(QColor, edge);
        QFETCH(QColor, billBoard);
        QFETCH(QColor, graph);
        E::DadodControl* drawn = m_b->control(1);
        EditorOnlyControl own(m_b->entity(1));
        own.init({});
        own.surfaces() = drawn->surfaces();
        own.addRenderSurface('S');
        E::DadodControl& c = editorOnly ? static_cast<E::DadodControl&>(own) : *drawn;
        QCOMPARE(listOf(c.renderSurfaceInds()), (QVector<int>{0, 2}));
        for (E::DadodSurface& s : c.surfaces()) {
            s.fillColor = Qt::green;
            s.edgeColor = Qt::magenta;
        }
        c.setBillBoardColor(Qt::cyan);
        c.setGraph(std::make_shared<E::DadodGraph>());
        c.graph()->color = Qt::yellow;
        repaintFor(c, right);
        for (int n : {0, 2}) {
            QCOMPARE(c.surfaces()[size_t(n)].fillColor, fill);
            QCOMPARE(c.surfaces()[size_t(n)].edgeColor, edge);
        }
        // The surface that is not drawn keeps its colours.
        QCOMPARE(c.surfaces()[1].fillColor, QColor(Qt::green));
        QCOMPARE(c.surfaces()[1].edgeColor, QColor(Qt::magenta));
        QCOMPARE(c.billBoardColor(), billBoard);
        QCOMPARE(c.graph()->color, graph);
        if (!editorOnly)
            QCOMPARE(qobject_cast<RecordingControl*>(drawn)->calls.last(),
                     QStringList({"none", "limited", "editor", "editor"}).at(right));
    }

    // Device 1 has surfaces 'S', 'C', 'S'; the recording control draws its 'S' ones and clicks
    // its 'S' and 'C' ones. Each row applies one operation to that.
    void surfaceLists_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVector<int>>("render");
        QTest::addColumn<QVector<int>>("click");
        QTest::addColumn<bool>("sync");
        QTest::newRow("draw S again") << "render S" << QVector<int>{0, 2, 0, 2} << QVector<int>{0, 2, 1} << true;
        QTest::newRow("draw C") << "render C" << QVector<int>{0, 2, 1} << QVector<int>{0, 2, 1} << true;
        QTest::newRow("draw a signature without surface") << "render X" << QVector<int>{0, 2} << QVector<int>{0, 2, 1} << true;
        QTest::newRow("click C again") << "click C" << QVector<int>{0, 2} << QVector<int>{0, 2, 1, 1} << false;
        QTest::newRow("click a signature without surface") << "click X" << QVector<int>{0, 2} << QVector<int>{0, 2, 1} << false;
        QTest::newRow("clear drawn") << "clear render" << QVector<int>{} << QVector<int>{0, 2, 1} << true;
        QTest::newRow("clear clickable") << "clear click" << QVector<int>{0, 2} << QVector<int>{} << true;
    }

    void surfaceLists()
    {
        QFETCH(QString, operation);
        QFETCH(QVector<int>, render);
        QFETCH(QVector<int>, click);
        QFETCH(bool, sync);
        E::DadodControl* c = m_b->control(1);
        QCOMPARE(listOf(c->renderSurfaceInds()), (QVector<int>{0, 2}));
        QCOMPARE(listOf(c->clickSurfaceInds()), (QVector<int>{0, 2, 1}));
        c->setSyncSurfaces(false);
        c->clearChanged();
        QSignalSpy announced(c, &E::DadodControl::stateChanged);
        const QStringList words = operation.split(QLatin1Char(' '));
        const char signature = words.at(1).at(0).toLatin1();
        if (words.at(0) == QLatin1String("render"))
            c->addRenderSurface(signature);
        else if (words.at(0) == QLatin1String("click"))
            c->addClickSurface(signature);
        else if (words.at(1) == QLatin1String("render"))
            c->clearRenderSurfaces();
        else
            c->clearClickSurfaces();
        QCOMPARE(listOf(c->renderSurfaceInds()), render);
        QCOMPARE(listOf(c->clickSurfaceInds()), click);
        QCOMPARE(c->syncSurfaces(), sync);
        QCOMPARE(c->changed(), sync);
        QCOMPARE(announced.count(), sync ? 1 : 0);
    }

    void surfaceBySignature()
    {
        E::DadodControl* c = m_b->control(1);
        QCOMPARE(c->surface('S'), &c->surfaces()[0]);
        QCOMPARE(c->surface('C'), &c->surfaces()[1]);
        QVERIFY(!c->surface('X'));
    }

    // The extent of the corners that triangles name; contours take no part.
    void calcSize_data()
    {
        QTest::addColumn<Mesh>("mesh");
        QTest::addColumn<QVector3D>("size");
        QTest::newRow("no surfaces") << Mesh{} << QVector3D(0, 0, 0);
        QTest::newRow("one box") << Mesh{box({1, 1, 1}, {3, 4, 5})} << QVector3D(2, 3, 4);
        QTest::newRow("two boxes") << Mesh{box({0, 0, 0}, {1, 1, 1}), box({4, -2, 0}, {5, 1, 3})} << QVector3D(5, 3, 3);
        QTest::newRow("a corner only the contour names")
            << Mesh{{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {100, 100, 100}}, {0, 1, 2}, {2, 3}}} << QVector3D(1, 1, 0);
        QTest::newRow("the first corner seeds the box")
            << Mesh{{{{-10, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, {1, 2, 3}, {}}} << QVector3D(11, 2, 0);
        // Nothing to seed from in the first surface: the first corner a triangle names does.
        QTest::newRow("empty first surface") << Mesh{MeshPart{}, box({5, 5, 5}, {6, 7, 8})} << QVector3D(1, 2, 3);
        QTest::newRow("empty first surface, unnamed corner first")
            << Mesh{MeshPart{}, {{{-50, -50, -50}, {5, 5, 5}, {6, 5, 5}, {6, 7, 8}}, {1, 2, 3}, {0, 1}}}
            << QVector3D(1, 2, 3);
        QTest::newRow("no corners at all") << Mesh{MeshPart{}, MeshPart{}} << QVector3D(0, 0, 0);
    }

    void calcSize()
    {
        QFETCH(Mesh, mesh);
        QFETCH(QVector3D, size);
        RecordingControl c(m_b->entity(3));
        c.init({});
        c.surfaces() = surfacesOf(mesh);
        QCOMPARE(c.calcSize(), size);
    }

    // The render copy takes the effective opacity into its colours; the control keeps its own.
    // The drawn list travels only when the control flags it.
    void syncIntoSnapshot()
    {
        E::DadodControl* c = m_b->control(1);
        for (E::DadodSurface& s : c->surfaces()) {
            s.fillColor = QColor(0, 255, 0, 255);
            s.edgeColor = QColor(255, 255, 255, 255);
        }
        c->setBillBoardColor(QColor(255, 0, 0, 255));
        c->setGraph(std::make_shared<E::DadodGraph>());
        c->graph()->color = QColor(0, 0, 255, 255);
        c->setPresented(true);
        c->setVisible(true);
        c->setOpacity(0.5f);
        c->setOffset(1, 2, 3);
        c->setRotation(QVector3D(0, 1, 0), 30.0f);
        E::SG::Control snapshot(c);
        QCOMPARE(int(snapshot.surfaces.size()), 3);
        QCOMPARE(QVector<int>(snapshot.renderInds.begin(), snapshot.renderInds.end()), (QVector<int>{0, 2}));

        c->clearRenderSurfaces();
        c->addRenderSurface('C');
        QVERIFY(c->syncSurfaces());
        c->sync(snapshot);
        QVERIFY(!c->syncSurfaces());
        QCOMPARE(QVector<int>(snapshot.renderInds.begin(), snapshot.renderInds.end()), (QVector<int>{1}));
        QVERIFY(snapshot.render);
        QCOMPARE(snapshot.opacity, 0.5f);
        QCOMPARE(snapshot.offset, QVector3D(1, 2, 3));
        QCOMPARE(snapshot.rotationCenter, QVector3D(0, 1, 0));
        QCOMPARE(snapshot.rotationAngle, 30.0f);
        QCOMPARE(snapshot.billBoardColor.rgb(), QColor(255, 0, 0).rgb());
        QCOMPARE(snapshot.billBoardColor.alpha(), 128);
        QCOMPARE(c->billBoardColor().alpha(), 255);
        QCOMPARE(snapshot.graphColor.alpha(), 128);
        QCOMPARE(c->graph()->color.alpha(), 255);
        QCOMPARE(snapshot.surfaces[1].fillColor.alpha(), 128);
        QCOMPARE(snapshot.surfaces[1].edgeColor.alpha(), 128);
        QCOMPARE(snapshot.surfaces[1].fillColor.green(), 255);
        QCOMPARE(c->surfaces()[1].fillColor.alpha(), 255);
        QCOMPARE(c->surfaces()[1].edgeColor.alpha(), 255);
        // A surface no longer drawn is not refreshed.
        QCOMPARE(snapshot.surfaces[0].fillColor.alpha(), 255);

        // Without the flag the copy's list stays; a second refresh starts again from the
        // control's colours, so the alpha does not shrink twice.
        snapshot.renderInds = {7};
        c->sync(snapshot);
        QCOMPARE(QVector<int>(snapshot.renderInds.begin(), snapshot.renderInds.end()), (QVector<int>{7}));
        QCOMPARE(snapshot.surfaces[1].fillColor.alpha(), 128);
        QCOMPARE(snapshot.billBoardColor.alpha(), 128);
    }

    // A refreshed copy keeps what it took until the control changes or its repaint ran: a
    // colour written behind the control's back waits for either, and a new copy takes all.
    void copyOnlyOnChange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("marked changed") << "changed";
        QTest::newRow("repainted") << "repainted";
        QTest::newRow("new copy") << "new copy";
        QTest::newRow("put to sleep") << "sleep";
    }

    void copyOnlyOnChange()
    {
        QFETCH(QString, how);
        E::DadodControl* c = m_b->control(1);
        c->setPresented(true);
        c->setVisible(true);
        E::SG::Control snapshot(c);
        c->sync(snapshot);
        QVERIFY(!c->copyPending());
        const int n = c->renderSurfaceInds().front();
        c->surfaces()[size_t(n)].fillColor = QColor(1, 2, 3, 255);
        c->sync(snapshot);
        QVERIFY(snapshot.surfaces[size_t(n)].fillColor != QColor(1, 2, 3, 255));
        QVERIFY(snapshot.render);

        E::SG::Control fresh(c);
        if (how == "changed")
            c->setChanged();
        else if (how == "repainted")
            c->clearChanged();
        else if (how == "sleep")
            c->Sleep();
        E::SG::Control& target = how == "new copy" ? fresh : snapshot;
        QCOMPARE(c->copyPending(), how != "new copy");
        c->sync(target);
        QVERIFY(!c->copyPending());
        QCOMPARE(target.surfaces[size_t(n)].fillColor, QColor(1, 2, 3, 255));
        QCOMPARE(target.render, how != "sleep");
    }

    void snapshotShown_data()
    {
        QTest::addColumn<bool>("presented");
        QTest::addColumn<bool>("visible");
        QTest::newRow("presented and visible") << true << true;
        QTest::newRow("not visible") << true << false;
        QTest::newRow("not presented") << false << true;
        QTest::newRow("neither") << false << false;
    }

    void snapshotShown()
    {
        QFETCH(bool, presented);
        QFETCH(bool, visible);
        E::DadodControl* c = m_b->control(3);
        c->setPresented(presented);
        c->setVisible(visible);
        E::SG::Control snapshot(c);
        snapshot.render = !(presented && visible);
        c->sync(snapshot);
        QCOMPARE(snapshot.render, presented && visible);
    }

    // Awake follows the device's rights, validity and state (once each, also when woken
    // twice); Sleep ends that, clears every flag without a repaint request and announces once.
    void sleepUndoesAwake()
    {
        E::DadodControl* c = m_b->control(1);
        Entities::EngineryObject* device = m_b->entity(1);
        Vesk::Orvel::Synchronizer::INavoManager* manager = m_b->project.registry()->navoManager();
        QVERIFY(manager);
        c->Awake();
        c->Awake();
        QVERIFY(c->visible());

        QSignalSpy announced(c, &E::DadodControl::stateChanged);
        QSignalSpy rights(device, &Entities::EngineryShell::relAccessRightsChanged);
        Vesk::Orvel::Synchronizer::INavoManager::PairRights reviewer{{qMakePair(100, 1), AccessRights::Reviewer}};
        manager->initAR(std::move(reviewer));
        c->clearChanged();
        device->invalidateAccessRights(100);
        QCOMPARE(rights.count(), 1);
        QCOMPARE(announced.count(), 1);
        QVERIFY(c->changed());
        emit device->validChanged(device);
        QCOMPARE(announced.count(), 2);
        emit device->stateChanged(device, QByteArrayLiteral("value"));
        QCOMPARE(announced.count(), 3);

        c->setPresented(true);
        c->setActive(true);
        c->setPressed(true);
        c->setAnimated(true);
        m_b->forgetRepaint();
        announced.clear();
        c->Sleep();
        QCOMPARE(c->flags(), 0u);
        QCOMPARE(announced.count(), 1);
        QVERIFY(!m_b->repaintAsked());

        announced.clear();
        Vesk::Orvel::Synchronizer::INavoManager::PairRights limited{{qMakePair(100, 1), AccessRights::LimitedDetails}};
        manager->initAR(std::move(limited));
        device->invalidateAccessRights(100);
        QCOMPARE(rights.count(), 2);
        emit device->validChanged(device);
        emit device->stateChanged(device, QByteArrayLiteral("value"));
        QCOMPARE(announced.count(), 0);
        QVERIFY(!c->changed());
        QVERIFY(!m_b->repaintAsked());
        manager->releaseAR();
    }

    // A control of a model still being built has no scene: it is marked and announced, and no
    // scene is asked to repaint. Once its model is installed, a change asks.
    void noRepaintRequestDuringTheBuild()
    {
        const E::DadodModels loose = m_b->project.sceneModels();
        E::DadodControl* building = loose.front()->control(3);
        QVERIFY(building);
        QVERIFY(!building->dadod());
        building->clearChanged();
        QSignalSpy announced(building, &E::DadodControl::stateChanged);
        building->setChanged();
        building->setVisible(true);
        QCOMPARE(announced.count(), 2);
        QVERIFY(building->changed());
        QVERIFY(!m_b->repaintAsked());

        m_b->control(3)->setChanged();
        QVERIFY(m_b->repaintAsked());
    }

    // A device whose subsystem is none of the 16 has no layer and no side-bar state: it stands
    // at full subject opacity.
    void groupWithoutLayer()
    {
        E::DadodControl* outside = m_b->control(4);
        QCOMPARE(outside->group(), 16);
        outside->setSubjOpacity(0.25f);
        outside->clearChanged();
        outside->subgChanged();
        QCOMPARE(outside->subjOpacity(), 1.0f);
        QVERIFY(outside->changed());
        QVERIFY(!outside->currentDuvovodazState());
        QCOMPARE(m_b->control(3)->currentDuvovodazState(), m_root->subgStates().at(kLighting));
    }

    // The device id, then the surfaces in their own debug form as Qt writes a std::vector.
    void debugOutput()
    {
        RecordingControl bare(m_b->entity(3));
        bare.init({});
        QString text;
        QDebug(&text).nospace() << bare;
        QCOMPARE(text, QStringLiteral("3 std::vector()"));

        const E::DadodControl* c = m_b->control(1);
        QStringList parts;
        for (const E::DadodSurface& s : c->surfaces()) {
            QString one;
            QDebug(&one).nospace() << s;
            parts << one;
        }
        text.clear();
        QDebug(&text).nospace() << *c;
        QCOMPARE(text, QStringLiteral("1 std::vector(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }

private:
    std::unique_ptr<Vesk::Orvel::System::CoreOptions> m_options;
    std::unique_ptr<E::RootUIControl> m_root;
    std::unique_ptr<Building> m_b;
};

BELVO_TEST_MAIN(tst_DadodControl)
#include "tst_dadodcontrol.moc"
