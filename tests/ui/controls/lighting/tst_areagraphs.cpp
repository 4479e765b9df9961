// The lighting areas' outline graphs: the trees the scene builds over each area's labelled member
// lights on real models of a test archive (built on each model's own build thread), the gaps cut
// where an earlier area's lines cross a later one's, and the 16-bit limit of a graph's vertices.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "app/settings/CoreOptions.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/LightingAreaGraphs.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace Zir = Vesk::Orvel::Zir;
using namespace BelvoSceneTest;

using Points = QVector<QVector3D>;
using Indices = QVector<int>;

namespace {

constexpr int kProjectId = 964;
constexpr float kTolerance = 1e-5f;

// An area control that notes on which thread it was first marked changed with a graph (the
// thread that wrote its outline) and counts its repaints, which stop recolouring after kRunaway
// so that a repaint step that never ends cannot hold the test.
class ProbeArea : public C::LightingAreaControl
{
    Q_OBJECT
public:
    static constexpr int kRunaway = 1000;

    explicit ProbeArea(L::Entities::LightingAreaObject* entity)
        : LightingAreaControl(entity)
    {
        connect(this, &E::DadodControl::stateChanged, this, [this] {
            if (graph() && !graphThread)
                graphThread = QThread::currentThread();
        });
    }
    std::atomic<QThread*> graphThread{nullptr};
    int repaints = 0;

private:
    void repaint_Editor() override
    {
        if (++repaints <= kRunaway)
            repaintAt(E::blinkTimer);
    }
};

// One model per case. Each area has a DALI provider of its own that its member lights share;
// light 13 is labelled but on a provider of no area, sensor 14 a labelled member of area 19.
void describe(SceneProject& p)
{
    auto& r = p.records();
    r.server(1, "Sopra").manager(7, "Dali", 1);
    for (int provider : {110, 111, 118, 120, 130, 140, 150, 151, 160})
        r.provider(provider, "DaliDimmer", 7);
    r.provider(112, "DaliLightSensor", 7);

    struct Member
    {
        int id;
        int provider;
        bool labelled;
        QVector3D at;
    };
    const auto addModel = [&](int modelId, const QVector<Member>& lights, const QVector<QPair<int, QVector<int>>>& areas) {
        QJsonArray surfaces;
        QJsonArray labels;
        float x = 0.0f;
        for (const Member& m : lights) {
            r.enginery(m.id, m.id == 14 ? "LightSensor" : "DimmingLight", {m.provider});
            surfaces.append(enginerySurface(m.id, 'S', {boxSubsurface({x, 50, 0}, {x + 1, 51, 1})}));
            if (m.labelled)
                labels.append(label(m.id, m.at));
            x += 2.0f;
        }
        for (const auto& [area, providers] : areas) {
            r.enginery(area, "LightingArea", providers);
            surfaces.append(enginerySurface(area, 'S', {boxSubsurface({x, 60, 0}, {x + 1, 61, 1})}));
            x += 2.0f;
        }
        p.model(model(modelId, {}, {}, surfaces, labels));
    };
    addModel(10,
             {{11, 110, false, {}}, {12, 110, false, {}}, {13, 111, true, {1, 1, 1}}, {14, 112, true, {2, 2, 2}}},
             {{18, {118}}, {19, {110, 112}}});
    addModel(20, {{21, 120, true, {3, 4, 5}}, {22, 120, false, {}}}, {{29, {120}}});
    addModel(30, {{31, 130, true, {0, 0, 0}}, {32, 130, true, {10, 0, 0}}, {33, 130, true, {20, 0, 0}}}, {{39, {130}}});
    addModel(40, {{41, 140, true, {0, 0, 0}}, {42, 140, true, {0, 0, 0}}, {43, 140, true, {5, 0, 0}}}, {{49, {140}}});
    addModel(50,
             {{51, 150, true, {0, 0, 0}}, {52, 150, true, {10, 0, 0}}, {53, 151, true, {5, -1, 0}}, {54, 151, true, {5, 1, 0}}},
             {{58, {150}}, {59, {151}}});
    addModel(60,
             {{61, 160, true, {0, 0, 0}}, {62, 160, true, {1, 0, 0}}, {63, 160, true, {10, 0, 0}}, {64, 160, true, {11, 0, 0}}},
             {{69, {160}}});
    p.location(location(1, "Office", {view("front", {0, -100, 50}, {0, 0, 0}, {placed(30)})},
                        {locationModel(30, {}, {device(31), device(32), device(33), device(39)})}));
    p.classes([](L::Entities::EntityFactory& factory) {
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerLightingEntities(factory, simulated);
        RegistryTest::addDaliClasses(factory);
    });
}

bool near(const QVector3D& a, const QVector3D& b)
{
    return qAbs(a.x() - b.x()) <= kTolerance && qAbs(a.y() - b.y()) <= kTolerance && qAbs(a.z() - b.z()) <= kTolerance;
}

bool near(const Points& a, const Points& b)
{
    if (a.size() != b.size())
        return false;
    for (int k = 0; k < a.size(); ++k)
        if (!near(a[k], b[k]))
            return false;
    return true;
}

QString text(const Points& points)
{
    QStringList out;
    for (const QVector3D& p : points)
        out << QStringLiteral("(%1, %2, %3)").arg(double(p.x())).arg(double(p.y())).arg(double(p.z()));
    return out.join(QStringLiteral(" "));
}

Points positions(const E::DadodGraph& graph)
{
    Points out;
    for (const E::Vertex& v : graph.vertices)
        out << v.position.toVector3D();
    return out;
}

Indices indices(const std::vector<quint16>& list)
{
    Indices out;
    for (quint16 i : list)
        out << int(i);
    return out;
}

Points fromStd(const std::vector<QVector3D>& list)
{
    return Points(list.cbegin(), list.cend());
}

std::vector<QVector3D> toStd(const Points& list)
{
    return std::vector<QVector3D>(list.cbegin(), list.cend());
}

// Every vertex a graph writes stands at w 1 and faces up.
bool upright(const E::DadodGraph& graph)
{
    for (const E::Vertex& v : graph.vertices)
        if (v.position.w() != 1.0f || v.normal != QVector3D(0, 0, 1))
            return false;
    return true;
}

} // namespace

class tst_AreaGraphs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void graphs_data();
    void graphs();
    void builtOnTheModelsThreads();
    void cuts_data();
    void cuts();
    void refillAndVertexCap();
    void pulsingGraphOneRepaintPerFrame();

private:
    C::LightingAreaControl* area(int devId) const { return qobject_cast<C::LightingAreaControl*>(m_scene->findControl(devId)); }

    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
};

void tst_AreaGraphs::initTestCase()
{
    // The program's rows and model hook; the area's row then makes the probe.
    C::registerLightingControls();
    E::setControlMaker(Zir::EngineryType::LightingArea, [](L::Entities::EngineryObject* e) -> E::DadodControl* {
        auto* object = dynamic_cast<L::Entities::LightingAreaObject*>(e);
        return object ? new ProbeArea(object) : nullptr;
    });
    describe(m_project);
    m_project.build();
    QVERIFY(showInSession(m_project, kProjectId));
    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setProject(m_project.project());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 6 && !m_scene->animated(); }, 10000));
    for (int id : {18, 19, 29, 39, 49, 58, 59, 69})
        QVERIFY2(qobject_cast<ProbeArea*>(area(id)), qPrintable(QString::number(id)));
}

void tst_AreaGraphs::cleanupTestCase()
{
    m_scene.reset();
    flushDeletions();
    E::setControlMaker(Zir::EngineryType::LightingArea, E::ControlMaker());
    C::registerLightingControls();
}

// What each area's graph holds once its model is built: the vertices in order, the line index
// pairs and the point indices.
void tst_AreaGraphs::graphs_data()
{
    QTest::addColumn<int>("areaId");
    QTest::addColumn<Points>("vertices");
    QTest::addColumn<Indices>("lines");
    QTest::addColumn<Indices>("points");

    QTest::newRow("no member light at all") << 18 << Points() << Indices() << Indices();
    QTest::newRow("members without labels, a labelled sensor") << 19 << Points() << Indices() << Indices();
    QTest::newRow("one labelled light") << 29 << Points{{3, 4, 5}} << Indices() << Indices{0};
    // Centroid (10, 0, 0): the root is light 1; light 0 joins first, the earlier of two equally
    // near, each line from the joining light to the one it joins.
    QTest::newRow("three in a row") << 39 << Points{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}} << Indices{0, 1, 2, 1}
                                    << Indices{0, 1, 2};
    // Lights 0 and 1 at one place: a line of no length, one vertex for both, the points too.
    QTest::newRow("equal positions share a vertex") << 49 << Points{{0, 0, 0}, {5, 0, 0}} << Indices{0, 0, 1, 0}
                                                    << Indices{0, 0, 1};
    // Root light 1 (ties with light 2 keep the earlier); each step joins the light nearest to
    // any joined one: 0 to 1, then 2 to 1, then 3 to 2, not to the root.
    QTest::newRow("nearest to any joined light") << 69 << Points{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {11, 0, 0}}
                                                 << Indices{0, 1, 2, 1, 3, 2} << Indices{0, 1, 2, 3};
    // Area 58 (earlier in the model) joins (10, 0, 0) to (0, 0, 0); area 59's line crosses it
    // halfway, so 58 gets a gap from 0.45 to 0.55 of its way and 59 stays whole.
    QTest::newRow("crossing: the earlier area cut")
        << 58 << Points{{10, 0, 0}, {5.5f, 0, 0}, {4.5f, 0, 0}, {0, 0, 0}} << Indices{0, 1, 2, 3} << Indices{3, 0};
    QTest::newRow("crossing: the later area whole") << 59 << Points{{5, 1, 0}, {5, -1, 0}} << Indices{0, 1}
                                                    << Indices{1, 0};
}

void tst_AreaGraphs::graphs()
{
    QFETCH(int, areaId);
    QFETCH(Points, vertices);
    QFETCH(Indices, lines);
    QFETCH(Indices, points);

    C::LightingAreaControl* control = area(areaId);
    QVERIFY(control);
    const std::shared_ptr<E::DadodGraph> graph = control->graph();
    QVERIFY(graph);
    QVERIFY2(near(positions(*graph), vertices), qPrintable(text(positions(*graph))));
    QVERIFY(upright(*graph));
    QCOMPARE(indices(graph->lines), lines);
    QCOMPARE(indices(graph->points), points);
}

// Each outline was written while its model was being built, on that model's build thread, not
// after the models reached the GUI thread.
void tst_AreaGraphs::builtOnTheModelsThreads()
{
    QThread* gui = QCoreApplication::instance()->thread();
    for (int id : {18, 19, 29, 39, 49, 58, 59, 69}) {
        auto* probe = qobject_cast<ProbeArea*>(area(id));
        QVERIFY(probe);
        QThread* writer = probe->graphThread.load();
        QVERIFY2(writer, qPrintable(QString::number(id)));
        QVERIFY2(writer != gui, qPrintable(QString::number(id)));
    }
}

// An area's lines against a later area's, as the build cuts them; the other area stays as given.
void tst_AreaGraphs::cuts_data()
{
    QTest::addColumn<Points>("mine");
    QTest::addColumn<Points>("other");
    QTest::addColumn<Points>("expected");

    const Points line{{0, 0, 0}, {10, 0, 0}};
    const auto across = [](float x) { return Points{{x, -1, 0}, {x, 1, 0}}; };

    QTest::newRow("halfway: a gap") << line << across(5) << Points{{0, 0, 0}, {4.5f, 0, 0}, {5.5f, 0, 0}, {10, 0, 0}};
    QTest::newRow("t 0.05: the start cut away") << line << across(0.5f) << Points{{0.55f, 0, 0}, {10, 0, 0}};
    QTest::newRow("t 0.95: the end cut away") << line << across(9.5f) << Points{{0, 0, 0}, {8.55f, 0, 0}};
    // 0.1 and 0.9 in single precision lie just above and just below, widened to double: gaps.
    QTest::newRow("t 0.1f: a gap") << line << across(1) << Points{{0, 0, 0}, {0.9f, 0, 0}, {1.1f, 0, 0}, {10, 0, 0}};
    QTest::newRow("t 0.9f: a gap") << line << across(9) << Points{{0, 0, 0}, {8.1f, 0, 0}, {9.9f, 0, 0}, {10, 0, 0}};
    QTest::newRow("touching its end") << line << across(10) << line;
    QTest::newRow("touching its start") << line << across(0) << line;
    QTest::newRow("touched by the other's start") << line << Points{{5, 0, 0}, {5, 1, 0}} << line;
    QTest::newRow("touched by the other's end") << line << Points{{5, -1, 0}, {5, 0, 0}} << line;
    QTest::newRow("crossing in x-y at other heights")
        << line << Points{{5, -1, 3}, {5, 1, 7}} << Points{{0, 0, 0}, {4.5f, 0, 0}, {5.5f, 0, 0}, {10, 0, 0}};
    QTest::newRow("parallel") << line << Points{{0, 1, 0}, {10, 1, 0}} << line;
    QTest::newRow("passing beside") << line << Points{{5, 1, 0}, {5, 3, 0}} << line;
    QTest::newRow("upright line crossed")
        << Points{{5, -1, 0}, {5, 1, 0}} << line << Points{{5, -1, 0}, {5, -0.1f, 0}, {5, 0.1f, 0}, {5, 1, 0}};
    QTest::newRow("zero length kept") << Points{{5, 0, 0}, {5, 0, 0}} << across(5) << Points{{5, 0, 0}, {5, 0, 0}};
    QTest::newRow("zero length never cuts") << line << Points{{5, 0, 0}, {5, 0, 0}} << line;
    // Measured from B: t1 = (10 - 4) / 10, t2 = (10 - 2) / 10; the smaller, 0.6, is cut.
    QTest::newRow("collinear overlap") << line << Points{{2, 0, 0}, {4, 0, 0}}
                                       << Points{{0, 0, 0}, {5.4f, 0, 0}, {6.6f, 0, 0}, {10, 0, 0}};
    QTest::newRow("collinear overlap along y") << Points{{0, 0, 0}, {0, 10, 0}} << Points{{0, 2, 0}, {0, 4, 0}}
                                               << Points{{0, 0, 0}, {0, 5.4f, 0}, {0, 6.6f, 0}, {0, 10, 0}};
    QTest::newRow("collinear reaching past the end") << line << Points{{5, 0, 0}, {15, 0, 0}} << line;
    QTest::newRow("collinear apart") << line << Points{{12, 0, 0}, {14, 0, 0}} << line;
    // Each crossing is cut from the whole segment, its pieces one after the other's.
    QTest::newRow("two crossings") << line << (across(3) + across(7))
                                   << Points{{0, 0, 0}, {2.7f, 0, 0}, {3.3f, 0, 0}, {10, 0, 0},
                                             {0, 0, 0}, {6.3f, 0, 0}, {7.7f, 0, 0}, {10, 0, 0}};
    QTest::newRow("uncrossed segments kept in order")
        << (Points{{0, 5, 0}, {10, 5, 0}} + line + Points{{0, 9, 0}, {10, 9, 0}}) << across(5)
        << Points{{0, 5, 0}, {10, 5, 0}, {0, 0, 0}, {4.5f, 0, 0}, {5.5f, 0, 0}, {10, 0, 0}, {0, 9, 0}, {10, 9, 0}};
    QTest::newRow("the other without lines") << line << Points() << line;
    QTest::newRow("no lines of its own") << Points() << across(5) << Points();
}

void tst_AreaGraphs::cuts()
{
    QFETCH(Points, mine);
    QFETCH(Points, other);
    QFETCH(Points, expected);

    C::CtrlBuildData self;
    self.segments = toStd(mine);
    self.points = toStd(Points{{42, 42, 42}});
    C::CtrlBuildData later;
    later.segments = toStd(other);
    self.resolveCross(later);
    QVERIFY2(near(fromStd(self.segments), expected), qPrintable(text(fromStd(self.segments))));
    QCOMPARE(fromStd(later.segments), other);
    QCOMPARE(fromStd(self.points), Points{QVector3D(42, 42, 42)});
}

// A control that has a graph keeps it and gets the new geometry, marked changed. Past 65536
// vertices a line that would need a new vertex is left out whole and so is a point; entries on
// vertices already made still go in; no index wraps onto another vertex; one warning.
void tst_AreaGraphs::refillAndVertexCap()
{
    auto* object = dynamic_cast<L::Entities::LightingAreaObject*>(m_project.registry()->getEnginery(18).data());
    QVERIFY(object);
    ProbeArea control(object);

    C::CtrlBuildData data;
    data.control = &control;
    data.segments = toStd(Points{{1, 2, 3}, {4, 5, 6}});
    data.points = toStd(Points{{4, 5, 6}, {7, 8, 9}});
    QSignalSpy changed(&control, &E::DadodControl::stateChanged);
    data.fill();
    QCOMPARE(changed.count(), 1);
    QVERIFY(control.changed());
    const std::shared_ptr<E::DadodGraph> graph = control.graph();
    QVERIFY(graph);
    QCOMPARE(positions(*graph), (Points{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    QCOMPARE(indices(graph->lines), (Indices{0, 1}));
    QCOMPARE(indices(graph->points), (Indices{1, 2}));
    graph->color = Qt::red;

    // 32767 lines of two new ends each: 65534 vertices.
    Points segments;
    for (int k = 0; k < 32767; ++k)
        segments << QVector3D(float(k), 0, 0) << QVector3D(float(k), 1, 0);
    const QVector3D first(0, 0, 0);
    const QVector3D second(0, 1, 0);
    const auto fresh = [](int k) { return QVector3D(float(k), 7, 0); };
    segments << first << fresh(1);     // one new end: vertex 65534
    segments << fresh(2) << fresh(3);  // two new ends, room for one: left out whole
    segments << second << first;      // known ends only
    segments << fresh(4) << fresh(4);  // no length, one new end: vertex 65535, the last
    segments << fresh(5) << second;    // no room: left out
    for (int k = 0; k < 1000; ++k)     // no room
        segments << QVector3D(float(k), 9, 0) << QVector3D(float(k), 10, 0);
    const Points points{second, fresh(6), fresh(4), fresh(2)};
    data.segments = toStd(segments);
    data.points = toStd(points);

    changed.clear();
    const QString warning = QStringLiteral("lighting area 18: outline graph full at 65536 vertices; left out: 1002 lines, 2 points");
    BelvoTest::MessageCapture capture;
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    data.fill();
    QCOMPARE(capture.texts(QtWarningMsg), QStringList{warning});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(control.graph(), graph);
    QCOMPARE(graph->color, QColor(Qt::red));
    QCOMPARE(int(graph->vertices.size()), 65536);
    QVERIFY(upright(*graph));

    // What should be kept, in order, each index naming the vertex of its own position.
    Points keptEnds = segments.mid(0, 2 * 32767);
    keptEnds << first << fresh(1) << second << first << fresh(4) << fresh(4);
    const Points keptPoints{second, fresh(4)};
    QCOMPARE(int(graph->lines.size()), keptEnds.size());
    QCOMPARE(int(graph->points.size()), keptPoints.size());
    for (int k = 0; k < keptEnds.size(); ++k)
        QVERIFY2(graph->vertices[graph->lines[size_t(k)]].position.toVector3D() == keptEnds[k], qPrintable(QString::number(k)));
    for (int k = 0; k < keptPoints.size(); ++k)
        QCOMPARE(graph->vertices[graph->points[size_t(k)]].position.toVector3D(), keptPoints[k]);
    QCOMPARE(graph->vertices.back().position.toVector3D(), fresh(4));
    QCOMPARE(int(graph->lines[size_t(2 * 32767 + 5)]), 65535);
    for (const QVector3D& p : {fresh(2), fresh(3), fresh(5), fresh(6)})
        QVERIFY(std::none_of(graph->vertices.cbegin(), graph->vertices.cend(),
                             [&](const E::Vertex& v) { return v.position.toVector3D() == p; }));
}

// A paused area whose graph is shown pulses: it keeps itself changed in its repaint, which the
// scene takes with the next frame, one repaint a frame, not again within the same polish.
void tst_AreaGraphs::pulsingGraphOneRepaintPerFrame()
{
    namespace R = Vesk::Orvel::Rozodu;
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    Vesk::Orvel::GetCoreOptions()->setInterfaceV5(true);
    E::DuvovodazState* lighting = rootUI()->subgStates()[size_t(Zir::DuvovodazType::Lighting)];
    lighting->setState(E::DuvovodazState::EXPANDED);
    auto* probe = qobject_cast<ProbeArea*>(area(39));
    QVERIFY(probe);
    LightTest::deliverState(*m_project.manager(), 39, R::ClassId::LightingArea_On, R::createAtom(true));
    LightTest::deliverState(*m_project.manager(), 39, R::ClassId::LightingArea_Pause, R::createAtom(true));
    QTRY_VERIFY(probe->valid());
    QVERIFY(probe->active() && probe->isGraphVisible());

    int frames = 0;
    const auto counting = connect(mainWindow(), &QQuickWindow::frameSwapped, this, [&frames] { ++frames; });
    probe->repaints = 0;
    probe->setChanged();
    QTRY_VERIFY(frames >= 5);
    disconnect(counting);
    QVERIFY(probe->animated());
    QVERIFY2(probe->repaints <= frames + 1, qPrintable(QStringLiteral("%1 repaints in %2 frames").arg(probe->repaints).arg(frames)));

    LightTest::deliverState(*m_project.manager(), 39, R::ClassId::LightingArea_Pause, R::createAtom(false));
    probe->setChanged();
    QTRY_VERIFY(!probe->animated());
    mainWindow()->hide();
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_AreaGraphs>(); });
}

#include "tst_areagraphs.moc"
