// The 3D renderer's pixels in the program's real window, read back with grabWindow: the
// background and the vignette, lighting of faces of several orientations, a translucent model's
// one layer of front faces, a hidden model, hidden controls, a contour without a fill, wireframe
// faces that still hide what lies behind, a turned control, outline graphs with their line width,
// round points and no depth writes, billboards, device quads past what one batch holds, and the
// billboard rotation with the eye straight above the centre. One test archive; each fixture has
// its own location and model, all seen from eyes chosen so that the expected screen positions
// follow from the view and projection alone.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/shell/support/Pixels.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/scene/render/SGDadodFrame2D.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "support/Shots.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using L::Entities::Arrangement;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using BelvoShellTest::over;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 905;
constexpr int kW = 1280;
constexpr int kH = 800;
// Farther out than the corners (the square root of 2): no vignette anywhere.
const QVector3D kNoVignette(2.0f, 1.0f, 0.0f);

// The fixtures: a location each, its model's id ten times the location's.
enum Fixture { Above = 1, Faces = 2, Layers = 3, Devices = 4, Turned = 5, Contour = 6, Crowd = 7 };

struct View
{
    QVector3D eye;
    QVector3D centre;
};

View viewOf(int fixture)
{
    switch (fixture) {
    case Above:
        return {{0, 0, 1000}, {0, 0, 0}};
    case Turned:
        return {{0, -100, 10}, {0, 0, 10}};
    default:
        // Straight down the y axis: x to the right, z up, 0.966 pixels per unit at y = 0.
        return {{0, -1000, 0}, {0, 0, 0}};
    }
}

int modelOf(int fixture)
{
    return 10 * fixture;
}

// Devices: 41 with a box, a flame billboard and an outline graph, 42 with billboard id 3 and no
// geometry (Devices); 51 the turned quad (Turned); 61 the contour-only quad (Contour).
const QVector3D kFlameAnchor(-100, 0, -60);
const QVector3D kNoIconAnchor(100, 0, -60);

const QVector3D kLight = QVector3D(-0.5f, -0.7f, 1.0f).normalized();

float lit(const QVector3D& normal)
{
    return std::max(std::abs(QVector3D::dotProduct(normal.normalized(), kLight)), 0.2f);
}

QColor scaled(const QColor& c, float k, qreal alpha = 1.0)
{
    return QColor::fromRgbF(c.redF() * qreal(k), c.greenF() * qreal(k), c.blueF() * qreal(k), alpha);
}

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// The colours of the fixtures' records and of the controls' looks.
const QColor kFaceColour(0xf0, 0xc0, 0x80);
const QColor kUpperColour(0x40, 0xc0, 0xff);
const QColor kNearColour(0xff, 0x80, 0x20);
const QColor kFarColour(0x20, 0x80, 0xff);
const QColor kWallColour(0xd0, 0xb0, 0x90);
const QColor kGlassColour(0xff, 0x40, 0x40, 0x80);
const QColor kBoxColour(0x30, 0xe0, 0x90);
const QColor kGraphColour(0x00, 0x5a, 0xff);
const QColor kFlameColour(0xff, 0x70, 0x10);
const QColor kContourColour(0x00, 0xc8, 0x3c);
const QColor kTurnedColour(0xff, 0xa0, 0x00);

QString hex(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// A square quad of that half side about its centre, turned counter-clockwise seen from the side
// its normal points to, the normal written into its vertices.
QJsonObject facing(const QVector3D& centre, const QVector3D& normal, float half)
{
    const QVector3D n = normal.normalized();
    QVector3D u = QVector3D::crossProduct(QVector3D(0, 0, 1), n);
    if (u.lengthSquared() < 1e-6f)
        u = QVector3D(1, 0, 0);
    u = u.normalized() * half;
    const QVector3D v = QVector3D::crossProduct(n, u);
    return quadSubsurface(centre - u - v, centre + u - v, centre + u + v, centre - u + v, n);
}

// The lit faces: one row along x, each its own orientation, all facing the eye at -y.
struct Face
{
    float x;
    QVector3D normal;
};
const Face kFaces[] = {
    {-400, {1.0f, -0.3f, -0.5f}},   // against the light: lit by the absolute cosine
    {-200, {1, -1, 0}},            // nearly across the light: the floor of 0.2
    {0, {0, -1, 0}},
    {200, {0, -1, 1}},
    {400, {-1, -1, 0}},
};
const QVector3D kUpperCentre(300, 0, 250);

// The two boxes of Layers: the far one first in the records, so that it is drawn first.
const QVector3D kNearLow(-100, -200, -80), kNearHigh(100, -100, 80);
const QVector3D kFarLow(20, 100, 20), kFarHigh(300, 200, 200);

// The turned quad and its turn.
const QVector3D kTurnCentre(0, 0, 10);
constexpr float kTurnAngle = 30.0f;

// Crowd: more device quads than one batch of the renderer holds, in rows facing the eye, each in
// a colour of its own; the one in the middle of the second batch has no geometry.
constexpr int kCrowdFirst = 1000;
constexpr int kCrowdCount = 300;
constexpr int kCrowdEmpty = kCrowdFirst + 150;

QVector3D crowdCentre(int k)
{
    return QVector3D(-576.0f + float(k % 25) * 48.0f, 0.0f, -288.0f + float(k / 25) * 48.0f);
}

QColor crowdColour(int k)
{
    return QColor::fromHsv((k * 37) % 360, 200, 230);
}

// The outline graph of device 41: a line across the top, a point over the background and a
// point in front of the translucent glass.
const QVector3D kLineFrom(-200, 0, 300), kLineTo(200, 0, 300);
const QVector3D kBarePoint(-300, 0, 200);
const QVector3D kGlassPoint(300, 0, 200);

void describeProject(SceneProject& p)
{
    p.enginery(41, "DimmingLight").enginery(42, "DimmingLight").enginery(51, "DimmingLight").enginery(61, "DimmingLight");

    auto only = [](int fixture, const QJsonArray& devices = {}) {
        const View v = viewOf(fixture);
        return location(fixture, QStringLiteral("fixture %1").arg(fixture),
                        {view(QStringLiteral("view"), v.eye, v.centre, {placed(modelOf(fixture))})},
                        {locationModel(modelOf(fixture), {}, devices)});
    };

    // Above: the start location, its eye straight above the centre; its view places no model.
    // The others are its children, reached through its entry of one model.
    const View above = viewOf(Above);
    QJsonArray children;
    for (int child : {Faces, Layers, Devices, Turned, Contour, Crowd})
        children.append(transition(child, false));
    p.location(location(Above, QStringLiteral("above"), {view(QStringLiteral("view"), above.eye, above.centre, {})},
                        {locationModel(modelOf(Faces), children)}));

    QJsonArray faces;
    for (const Face& f : kFaces)
        faces.append(construction(hex(kFaceColour), {facing({f.x, 0, 0}, f.normal, 70)}));
    faces.append(construction(hex(kUpperColour), {facing(kUpperCentre, {0, -1, 0}, 60)}));
    p.model(model(modelOf(Faces), faces));
    p.location(only(Faces));

    p.model(model(modelOf(Layers), {construction(hex(kFarColour), {boxSubsurface(kFarLow, kFarHigh)}),
                                    construction(hex(kNearColour), {boxSubsurface(kNearLow, kNearHigh)})}));
    p.location(only(Layers));

    p.model(model(modelOf(Devices),
                  {construction(hex(kWallColour), {facing({-350, 0, 0}, {0, -1, 0}, 100)}),
                   construction(hex(kGlassColour), {facing({300, 100, 200}, {0, -1, 0}, 50)})},
                  // Leads to another location, which is no neighbour: shown opaque.
                  {navigation(Above, {quadSubsurface({-100, -300, -300}, {100, -300, -300}, {100, 300, -300},
                                                     {-100, 300, -300})})},
                  {enginerySurface(41, 'S', {boxSubsurface({250, -50, -100}, {450, 50, 100})}),
                   enginerySurface(42, 'S', {emptySubsurface()})},
                  {label(41, kFlameAnchor), label(42, kNoIconAnchor)}));
    p.location(only(Devices, {device(41), device(42)}));

    p.model(model(modelOf(Turned), {}, {},
                  {enginerySurface(51, 'S', {quadSubsurface({-5, 0, 0}, {5, 0, 0}, {5, 0, 20}, {-5, 0, 20}, {0, -1, 0})})}));
    p.location(only(Turned, {device(51)}));

    p.model(model(modelOf(Contour), {}, {},
                  {enginerySurface(61, 'S', {facing({0, 0, 0}, {0, -1, 0}, 100)})}));
    p.location(only(Contour, {device(61)}));

    QJsonArray crowd, shown;
    for (int k = 0; k < kCrowdCount; ++k) {
        const int id = kCrowdFirst + k;
        p.enginery(id, "DimmingLight");
        crowd.append(enginerySurface(id, 'S', {id == kCrowdEmpty ? emptySubsurface() : facing(crowdCentre(k), {0, -1, 0}, 8)}));
        shown.append(device(id));
    }
    p.model(model(modelOf(Crowd), {}, {}, crowd));
    p.location(only(Crowd, shown));
}

// A recording control that paints its drawn surfaces and its graph in the colours the test gives
// its device, at each repaint the scene asks for (the generic devices have no valid data, so
// that is every frame).
struct Look
{
    QColor fill;
    QColor edge;
    QColor graph;
};

QHash<int, Look>& looks()
{
    static QHash<int, Look> all;
    return all;
}

class PaintedControl : public RecordingControl
{
public:
    using RecordingControl::RecordingControl;

    void repaint_Editor() override
    {
        RecordingControl::repaint_Editor();
        const auto look = looks().constFind(devId());
        if (look == looks().cend())
            return;
        for (int n : renderSurfaceInds()) {
            surfaces()[size_t(n)].fillColor = look->fill;
            surfaces()[size_t(n)].edgeColor = look->edge;
        }
        if (graph())
            graph()->color = look->graph;
    }
};

// Where a point lands in the window (y downwards) for a fixture's eye and the projection of the
// whole window.
QPointF toWindow(int fixture, const QVector3D& p)
{
    const View v = viewOf(fixture);
    QMatrix4x4 pv;
    pv.perspective(45.0f, float(kW) / float(kH), 10.0f, 90000.0f);
    pv.lookAt(v.eye, v.centre, QVector3D(0, 0, 1));
    const QVector4D c = pv * QVector4D(p, 1.0f);
    return QPointF((qreal(c.x() / c.w()) + 1.0) * kW / 2.0, kH - (qreal(c.y() / c.w()) + 1.0) * kH / 2.0);
}

QPoint pixelAt(const QPointF& p)
{
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

bool matches(const QImage& image, const QPoint& at, const QColor& colour, int tolerance)
{
    return image.rect().contains(at) && near(image.pixelColor(at), colour, tolerance);
}

// Whether any pixel of the square of that half side about the point has the colour.
bool anywhere(const QImage& image, const QPoint& at, int half, const QColor& colour, int tolerance)
{
    for (int y = at.y() - half; y <= at.y() + half; ++y) {
        for (int x = at.x() - half; x <= at.x() + half; ++x) {
            if (matches(image, QPoint(x, y), colour, tolerance))
                return true;
        }
    }
    return false;
}

QColor background()
{
    const L::Skin* skin = E::skinSettings();
    return skin ? skin->application().background : QColor();
}

bool isFinite(const QMatrix4x4& m)
{
    const float* d = m.constData();
    return std::all_of(d, d + 16, [](float v) { return std::isfinite(v); });
}

bool sameMatrix(const QMatrix4x4& a, const QMatrix4x4& b)
{
    for (int k = 0; k < 16; ++k) {
        if (std::abs(a.constData()[k] - b.constData()[k]) > 1e-4f)
            return false;
    }
    return true;
}

QMatrix4x4 turnedAbout(float degrees)
{
    QMatrix4x4 m;
    m.rotate(degrees, 0, 0, 1);
    return m;
}

// What one table row looks for at a world point: its pixel in that colour, some pixel of the
// square about it (lines), or none there.
struct Probe
{
    enum Kind { Pixel, Somewhere, Nowhere };
    const char* what = "";
    QVector3D at;
    QColor colour;
    Kind kind = Pixel;
    int tolerance = 4;
};
using Probes = QVector<Probe>;

struct Setting
{
    float visibility = 1.0f;
    float ctrlsOpacity = 1.0f;
    bool wireframe = false;
};

} // namespace

Q_DECLARE_METATYPE(Probes)
Q_DECLARE_METATYPE(Setting)

class tst_Renderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void firstRotationAbove();
    void frame_data();
    void frame();
    void scene_data();
    void scene();
    void outlineGraph_data();
    void outlineGraph();
    void turnedControl();
    void crowdInBatches();
    void billboardRotationDrawn();
    void billboardRotation_data();
    void billboardRotation();

private:
    bool moveTo(int fixture, float visibility = 1.0f);
    QImage shot(const QString& name);

    SceneProject m_records;
    std::unique_ptr<E::Dadod> m_scene;
};

void tst_Renderer::initTestCase()
{
    E::setControlMaker(Vesk::Orvel::Zir::EngineryType::DimmingLight,
                       [](L::Entities::EngineryObject* entity) -> E::DadodControl* { return new PaintedControl(entity); });
    looks().insert(41, {kBoxColour, Qt::transparent, kGraphColour});
    looks().insert(51, {kTurnedColour, Qt::transparent, QColor()});
    looks().insert(61, {Qt::transparent, kContourColour, QColor()});
    for (int k = 0; k < kCrowdCount; ++k)
        looks().insert(kCrowdFirst + k, {crowdColour(k), Qt::transparent, QColor()});
    QVERIFY(mainWindow());
    QVERIFY(E::skinSettings());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QCOMPARE(mainWindow()->size(), QSize(kW, kH));
    describeProject(m_records);
    QVERIFY(showInSession(m_records, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), int(Above));

    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setSize(QSizeF(kW, kH));
    m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    m_scene->setProject(session()->project().data());
    QVERIFY(QTest::qWaitFor(
        [&] { return !m_scene->models().empty() && m_scene->curLocId() == Above && !m_scene->animated(); },
                            10000));

    // Billboards and graphs belong to the render copy of a model, so they are set before the
    // copies are made again.
    E::DadodControl* flame = m_scene->findControl(modelOf(Devices), 41);
    E::DadodControl* noIcon = m_scene->findControl(modelOf(Devices), 42);
    QVERIFY(flame && noIcon);
    QVERIFY(m_scene->findControl(modelOf(Turned), 51) && m_scene->findControl(modelOf(Contour), 61));
    flame->setBillBoardId(1);
    flame->setBillBoardColor(kFlameColour);
    noIcon->setBillBoardId(3);
    noIcon->setBillBoardColor(kFlameColour);
    auto graph = std::make_shared<E::DadodGraph>();
    for (const QVector3D& p : {kLineFrom, kLineTo, kBarePoint, kGlassPoint})
        graph->vertices.emplace_back(p, QVector3D(0, 0, 1));
    graph->lines = {0, 1};
    graph->points = {2, 3};
    flame->setGraph(graph);
    m_scene->modelsDirty = true;
    m_scene->repaint();
    QVERIFY(!mainWindow()->grabWindow().isNull());
    QVERIFY(E::DadodPrivate::get(m_scene.get())->frame());
}

void tst_Renderer::cleanupTestCase()
{
    m_scene.reset();
    E::setControlMaker(Vesk::Orvel::Zir::EngineryType::DimmingLight, E::ControlMaker());
    looks().clear();
}

void tst_Renderer::init()
{
    QVERIFY(m_scene);
    m_scene->setCtrlsOpacity(1.0f);
    m_scene->setWireframe(false);
    m_scene->setVigettingRange(kNoVignette);
    m_scene->resetVigettingColor();
    m_scene->resetBackgroundColor();
    Vesk::Orvel::GetCoreOptions()->setInterfaceV5(true);
}

// Goes to the fixture's location and shows its view, its model at that visibility.
bool tst_Renderer::moveTo(int fixture, float visibility)
{
    if (rootUI()->currentLocId() != fixture)
        rootUI()->setCurrentLocId(fixture);
    if (!QTest::qWaitFor([&] { return m_scene->curLocId() == fixture && !m_scene->animated(); }, 5000))
        return false;
    Arrangement a = session()->project()->location(fixture)->arrangements().front();
    if (a.models.contains(modelOf(fixture)))
        a.models[modelOf(fixture)].visibility = visibility;
    m_scene->animatorSetArrangement(a);
    return true;
}

// A drawn frame as the window shows it, also saved for a look.
QImage tst_Renderer::shot(const QString& name)
{
    m_scene->repaint();
    const QImage image = mainWindow()->grabWindow();
    QString file = QStringLiteral("renderer_%1.png").arg(name);
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.]+")), QStringLiteral("_"));
    BelvoTest::saveShot(image, QDir::current().filePath(file));
    return image;
}

// Until a direction exists the billboards stand unturned: every frame so far had the eye
// straight above the centre.
void tst_Renderer::firstRotationAbove()
{
    E::SGDadodFrame2D* frame = E::DadodPrivate::get(m_scene.get())->frame();
    QVERIFY(frame);
    QCOMPARE(frame->arrangement.aspect.eye, viewOf(Above).eye);
    QVERIFY(isFinite(frame->billboardRotation));
    QVERIFY(frame->billboardRotation.isIdentity());
}

// The frame without a project, and the background and vignette over a project whose view shows
// nothing: alpha = r^1.5, r = clamp((|xy| - range.x) / range.y, 0, 1) at the clip position xy.
void tst_Renderer::frame_data()
{
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<QVector3D>("range");
    QTest::addColumn<QColor>("vignette");     // invalid: the skin's
    QTest::addColumn<QColor>("handedOver");   // a background colour given to the item; invalid: none
    const L::Skin* skin = E::skinSettings();
    QVERIFY(skin);
    QTest::newRow("no project") << false << QVector3D(0.5f, 0.7f, 0.0f) << QColor() << QColor();
    QTest::newRow("empty view, default range") << true << QVector3D(0.5f, 0.7f, 0.0f) << QColor() << QColor();
    // The third component and the colour's own alpha are not used.
    QTest::newRow("narrow range, z ignored") << true << QVector3D(0.2f, 0.3f, 5.0f) << QColor() << QColor();
    QTest::newRow("scene's vignette colour") << true << QVector3D(0.5f, 0.7f, 0.0f) << QColor(200, 40, 40, 60) << QColor();
    // The frame clears with the skin's own background, whatever colour the item was handed.
    QTest::newRow("background handed over") << true << QVector3D(0.5f, 0.7f, 0.0f) << QColor() << QColor(255, 0, 255);
    QVERIFY(skin->application().background != QColor(255, 0, 255));
}

void tst_Renderer::frame()
{
    QFETCH(bool, withProject);
    QFETCH(QVector3D, range);
    QFETCH(QColor, vignette);
    QFETCH(QColor, handedOver);
    QVERIFY(moveTo(Above));
    m_scene->setVigettingRange(range);
    if (vignette.isValid())
        m_scene->setVigettingColor(vignette);
    if (handedOver.isValid()) {
        m_scene->setBackgroundColor(handedOver);
        QCOMPARE(m_scene->backgroundColor(), handedOver);
    }
    // A scene item without a project, laid over the one with it.
    std::unique_ptr<E::Dadod> bare;
    if (!withProject) {
        bare = createScene();
        QVERIFY(bare);
        bare->setSize(QSizeF(kW, kH));
    }
    const QImage image = shot(QString::fromLatin1(QTest::currentDataTag()));
    bare.reset();

    const QColor bg = background();
    const QColor vig = vignette.isValid() ? vignette : E::skinSettings()->application().vignette;
    const QPoint points[] = {{640, 400}, {1000, 400}, {900, 150}, {1150, 650}, {200, 700}, {60, 40}, {0, 0}, {1279, 799}};
    for (const QPoint& p : points) {
        QColor expected = Qt::black;
        if (withProject) {
            const float x = (float(p.x()) + 0.5f) / (kW / 2.0f) - 1.0f;
            const float y = 1.0f - (float(p.y()) + 0.5f) / (kH / 2.0f);
            const float r = std::clamp((std::hypot(x, y) - range.x()) / range.y(), 0.0f, 1.0f);
            expected = over(withAlpha(vig, qreal(std::pow(r, 1.5f))), bg);
        }
        const QColor actual = image.pixelColor(p);
        const QString where = QStringLiteral("(%1, %2): ").arg(p.x()).arg(p.y());
        QVERIFY2(near(actual, expected, 3), qPrintable(where + describe(actual, expected)));
        QCOMPARE(qAlpha(image.pixel(p)), 255);
    }
}

// Pixels of drawn fixtures at projected world points (the models stand at the origin).
void tst_Renderer::scene_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<Probes>("probes");
    const L::Skin* skin = E::skinSettings();
    QVERIFY(skin);
    const QColor bg = background();
    const QColor edge = skin->constractionEdge();
    const QColor nav = skin->navSurface();
    QVERIFY(!near(edge, bg, 40));
    const QVector3D up(0, 0, 1);
    const QVector3D front(0, -1, 0);
    using P = Probe;

    {
        Probes probes;
        for (const Face& f : kFaces)
            probes << P{"a face", {f.x, 0, 0}, scaled(kFaceColour, lit(f.normal))};
        probes << P{"the quad above the centre", kUpperCentre, scaled(kUpperColour, lit(front))}
               << P{"its mirror image below", kUpperCentre * QVector3D(1, 1, -1), bg}
               << P{"its mirror image on the left", kUpperCentre * QVector3D(-1, 1, 1), bg};
        QTest::newRow("faces lit by orientation") << int(Faces) << Setting{} << probes;
    }

    // The box's blob normals are all up.
    const QVector3D both(50, -200, 50), farOnly(200, 100, 150), nearOnly(-50, -200, -40);
    const QVector3D hiddenEdge(kFarLow.x(), kFarLow.y(), 50), shownEdge(kFarLow.x(), kFarLow.y(), 150);
    const QVector3D nearTopEdge(0, kNearLow.y(), kNearHigh.z());
    const QColor nearLit = scaled(kNearColour, lit(up)), farLit = scaled(kFarColour, lit(up));
    QTest::newRow("opaque model") << int(Layers) << Setting{}
                                  << Probes{P{"near box before the far one", both, nearLit},
                                            P{"far box alone", farOnly, farLit},
                                            P{"near box alone", nearOnly, nearLit},
                                            P{"far box's edge behind the near box", hiddenEdge, edge, P::Nowhere, 30}};
    QTest::newRow("half visible model") << int(Layers) << Setting{0.5f}
                                        << Probes{P{"one layer of the near box", both, over(withAlpha(nearLit, 0.5), bg)},
                                                  P{"one layer of the far box", farOnly, over(withAlpha(farLit, 0.5), bg)},
                                                  P{"near box alone", nearOnly, over(withAlpha(nearLit, 0.5), bg)},
                                                  P{"far box's edge behind the near box", hiddenEdge, edge, P::Nowhere, 30}};
    Setting wire;
    wire.wireframe = true;
    QTest::newRow("wireframe") << int(Layers) << wire
                               << Probes{P{"near box's face, all but invisible", both, bg, P::Pixel, 3},
                                         P{"far box's face, all but invisible", farOnly, bg, P::Pixel, 3},
                                         P{"far box's edge behind the near box", hiddenEdge, edge, P::Nowhere, 30},
                                         P{"far box's edge above the near box", shownEdge, edge, P::Somewhere, 8},
                                         P{"near box's top edge", nearTopEdge, edge, P::Somewhere, 8}};

    const QVector3D wall(-350, 0, 0), floor(0, 200, -300), glass(300, 100, 160), box(350, -50, 0);
    // The flame faces the eye across x and y (half a turn): its bowl, and its right tongue,
    // which neither the person nor the drop covers.
    const QMatrix4x4 turn = turnedAbout(180.0f);
    const QVector3D bowl = turn.map(QVector3D(0, 0, 40)), tongue = turn.map(QVector3D(-24, 0, 75));
    const QColor flameLit = scaled(kFlameColour, lit(front));
    const QColor glassOverBg = over(scaled(kGlassColour, lit(front), kGlassColour.alphaF()), bg);
    const QVector3D lineMiddle = (kLineFrom + kLineTo) / 2;
    const Probe stays[] = {{"wall", wall, scaled(kWallColour, lit(front))},
                           {"navigation surface", floor, scaled(nav, lit(up))},
                           {"translucent glass", glass, glassOverBg}};
    {
        Probes probes(std::begin(stays), std::end(stays));
        probes << P{"control's box", box, scaled(kBoxColour, lit(up))}
               << P{"flame's bowl at the anchor", kFlameAnchor + bowl, flameLit}
               << P{"flame's tongue", kFlameAnchor + tongue, flameLit}
               << P{"billboard id 3: no bowl", kNoIconAnchor + bowl, bg}
               << P{"billboard id 3: no tongue", kNoIconAnchor + tongue, bg}
               << P{"graph line", lineMiddle, kGraphColour};
        QTest::newRow("controls") << int(Devices) << Setting{} << probes;
    }
    {
        Probes probes(std::begin(stays), std::end(stays));
        probes << P{"no control", box, bg} << P{"no flame's bowl", kFlameAnchor + bowl, bg}
               << P{"no flame's tongue", kFlameAnchor + tongue, bg} << P{"no graph line", lineMiddle, bg};
        Setting hidden;
        hidden.ctrlsOpacity = 0.0f;
        QTest::newRow("controls at opacity 0") << int(Devices) << hidden << probes;
    }
    QTest::newRow("model at opacity 0") << int(Devices) << Setting{0.0f}
                                        << Probes{P{"no wall", wall, bg},
                                                  P{"no navigation surface", floor, bg},
                                                  P{"no glass", glass, bg},
                                                  P{"no control", box, bg},
                                                  P{"no flame", kFlameAnchor + bowl, bg},
                                                  P{"no graph line", lineMiddle, bg}};

    QTest::newRow("transparent fill, opaque edge")
        << int(Contour) << Setting{}
        << Probes{P{"no fill", {0, 0, 0}, bg}, P{"no fill near the edge", {-90, 0, 0}, bg},
                  P{"unlit left edge", {-100, 0, 0}, kContourColour, P::Somewhere, 4},
                  P{"unlit top edge", {0, 0, 100}, kContourColour, P::Somewhere, 4},
                  P{"no lit edge", {-100, 0, 0}, scaled(kContourColour, lit(front)), P::Nowhere, 12}};
}

void tst_Renderer::scene()
{
    QFETCH(int, fixture);
    QFETCH(Setting, setting);
    QFETCH(Probes, probes);
    QVERIFY(moveTo(fixture, setting.visibility));
    m_scene->setCtrlsOpacity(setting.ctrlsOpacity);
    m_scene->setWireframe(setting.wireframe);
    const QImage image = shot(QString::fromLatin1(QTest::currentDataTag()));
    for (const Probe& p : probes) {
        const QPoint at = pixelAt(toWindow(fixture, p.at));
        QVERIFY2(image.rect().contains(at), p.what);
        const QString where = QStringLiteral("%1 at (%2, %3): ").arg(QLatin1String(p.what)).arg(at.x()).arg(at.y());
        switch (p.kind) {
        case Probe::Pixel:
            QVERIFY2(matches(image, at, p.colour, p.tolerance), qPrintable(where + describe(image.pixelColor(at), p.colour)));
            break;
        case Probe::Somewhere:
            QVERIFY2(anywhere(image, at, 4, p.colour, p.tolerance),
                     qPrintable(where + QStringLiteral("no ") + p.colour.name()));
            break;
        case Probe::Nowhere:
            QVERIFY2(!anywhere(image, at, 4, p.colour, p.tolerance),
                     qPrintable(where + QStringLiteral("found ") + p.colour.name()));
            break;
        }
    }
}

// Outline graphs need the option interfaceV5: lines 3 pixels wide, points round sprites of 9
// pixels that write no depth, so the translucent glass drawn after them, behind, covers them.
void tst_Renderer::outlineGraph_data()
{
    QTest::addColumn<bool>("interfaceV5");
    QTest::newRow("interfaceV5") << true;
    QTest::newRow("without interfaceV5") << false;
}

void tst_Renderer::outlineGraph()
{
    QFETCH(bool, interfaceV5);
    QVERIFY(moveTo(Devices));
    Vesk::Orvel::GetCoreOptions()->setInterfaceV5(interfaceV5);
    const QImage image = shot(QString::fromLatin1(QTest::currentDataTag()));
    const QColor bg = background();
    const QColor glass = scaled(kGlassColour, lit({0, -1, 0}), kGlassColour.alphaF());

    // Rows of the graph colour across the line's middle.
    const QPoint line = pixelAt(toWindow(Devices, (kLineFrom + kLineTo) / 2));
    int rows = 0;
    for (int y = line.y() - 8; y <= line.y() + 8; ++y)
        rows += near(image.pixelColor(line.x(), y), kGraphColour, 6) ? 1 : 0;
    QCOMPARE(rows, interfaceV5 ? 3 : 0);
    QVERIFY(near(image.pixelColor(line.x(), line.y() - 4), bg, 4));
    QVERIFY(near(image.pixelColor(line.x(), line.y() + 4), bg, 4));

    const QPoint point = pixelAt(toWindow(Devices, kBarePoint));
    const QColor inPoint = interfaceV5 ? kGraphColour : bg;
    for (const QPoint& d : {QPoint(0, 0), QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3), QPoint(0, -3)}) {
        const QColor actual = image.pixelColor(point + d);
        QVERIFY2(near(actual, inPoint, 6), qPrintable(QStringLiteral("point + (%1, %2): ").arg(d.x()).arg(d.y())
                                                      + describe(actual, inPoint)));
    }
    // Round: the corners of its square stay clear.
    for (const QPoint& d : {QPoint(4, 4), QPoint(-4, 4), QPoint(4, -4), QPoint(-4, -4), QPoint(6, 0), QPoint(0, -6)}) {
        const QColor actual = image.pixelColor(point + d);
        QVERIFY2(near(actual, bg, 4),
                 qPrintable(QStringLiteral("point + (%1, %2): ").arg(d.x()).arg(d.y()) + describe(actual, bg)));
    }
    int across = 0;
    for (int x = point.x() - 8; x <= point.x() + 8; ++x)
        across += near(image.pixelColor(x, point.y()), kGraphColour, 6) ? 1 : 0;
    if (interfaceV5)
        QVERIFY2(across == 7 || across == 8, qPrintable(QString::number(across)));
    else
        QCOMPARE(across, 0);

    const QPoint covered = pixelAt(toWindow(Devices, kGlassPoint));
    const QColor expected = over(glass, interfaceV5 ? kGraphColour : bg);
    QVERIFY2(near(image.pixelColor(covered), expected, 4), qPrintable(describe(image.pixelColor(covered), expected)));
}

// A control turned by 30 degrees about the x axis through its centre, with an offset that a
// turn leaves unapplied: its outline is the turned quad's, its colour lit by the turned normal.
void tst_Renderer::turnedControl()
{
    QVERIFY(moveTo(Turned));
    E::DadodControl* control = m_scene->findControl(modelOf(Turned), 51);
    QVERIFY(control);
    control->setRotation(kTurnCentre, kTurnAngle);
    control->setOffset(1, 0, 0);
    const QImage image = shot(QStringLiteral("turned control"));

    QMatrix4x4 m;
    m.translate(kTurnCentre);
    m.rotate(kTurnAngle, 1, 0, 0);
    m.translate(-kTurnCentre);
    const QColor colour = scaled(kTurnedColour, lit(m.mapVector(QVector3D(0, -1, 0))));
    const QPointF top = toWindow(Turned, m.map(QVector3D(0, 0, 20)));
    const QPointF bottom = toWindow(Turned, m.map(QVector3D(0, 0, 0)));
    const QPointF left = toWindow(Turned, m.map(QVector3D(-5, 0, 10)));
    const QPointF right = toWindow(Turned, m.map(QVector3D(5, 0, 10)));
    const QPoint middle = pixelAt(toWindow(Turned, kTurnCentre));
    QVERIFY2(near(image.pixelColor(middle), colour, 4), qPrintable(describe(image.pixelColor(middle), colour)));

    int first = -1, last = -1;
    for (int y = 0; y < kH; ++y) {
        if (near(image.pixelColor(middle.x(), y), colour, 6)) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    QVERIFY2(std::abs(first - top.y()) <= 1.5 && std::abs(last + 1 - bottom.y()) <= 1.5,
             qPrintable(QStringLiteral("rows %1..%2, expected %3..%4").arg(first).arg(last).arg(top.y()).arg(bottom.y())));
    first = last = -1;
    for (int x = 0; x < kW; ++x) {
        if (near(image.pixelColor(x, middle.y()), colour, 6)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    QVERIFY2(std::abs(first - left.x()) <= 1.5 && std::abs(last + 1 - right.x()) <= 1.5,
             qPrintable(QStringLiteral("columns %1..%2, expected %3..%4")
                            .arg(first)
                            .arg(last)
                            .arg(left.x())
                            .arg(right.x())));
}

// Device quads past what one batch holds are drawn in several, none left out, each in its own
// colour; a control without geometry draws nothing and splits no batch.
void tst_Renderer::crowdInBatches()
{
    QVERIFY(moveTo(Crowd));
    const QImage image = shot(QStringLiteral("crowd"));
    const QColor bg = background();
    for (int k = 0; k < kCrowdCount; ++k) {
        const QPoint at = pixelAt(toWindow(Crowd, crowdCentre(k)));
        const QColor expected = kCrowdFirst + k == kCrowdEmpty ? bg : scaled(crowdColour(k), lit(QVector3D(0, -1, 0)));
        QVERIFY2(near(image.pixelColor(at), expected, 4),
                 qPrintable(QStringLiteral("device %1: %2").arg(kCrowdFirst + k).arg(describe(image.pixelColor(at), expected))));
    }
    // One call per batch of 128 surfaces, and the vignette's.
    const E::SGDadodFrame2D* frame = E::DadodPrivate::get(m_scene.get())->frame();
    QVERIFY(frame);
    QCOMPARE(frame->drawCalls, (kCrowdCount + 127) / 128 + 1);
}

// The rotation a drawn frame turns billboards by: half a turn for the eye down the y axis, and
// the same once the eye stands straight above the centre.
void tst_Renderer::billboardRotationDrawn()
{
    QVERIFY(moveTo(Devices));
    shot(QStringLiteral("rotation side"));
    E::SGDadodFrame2D* frame = E::DadodPrivate::get(m_scene.get())->frame();
    QVERIFY(frame);
    QVERIFY(sameMatrix(frame->billboardRotation, turnedAbout(180.0f)));
    QVERIFY(moveTo(Above));
    shot(QStringLiteral("rotation above"));
    frame = E::DadodPrivate::get(m_scene.get())->frame();
    QVERIFY(frame);
    QCOMPARE(frame->arrangement.aspect.eye, viewOf(Above).eye);
    QVERIFY(isFinite(frame->billboardRotation));
    QVERIFY(sameMatrix(frame->billboardRotation, turnedAbout(180.0f)));
}

// angle = atan(d.y / d.x) + 90 degrees for the horizontal direction d from the eye to the
// centre; without one (NaN: none) the last rotation, here a quarter turn, stays.
void tst_Renderer::billboardRotation_data()
{
    QTest::addColumn<QVector3D>("eye");
    QTest::addColumn<QVector3D>("centre");
    QTest::addColumn<float>("angle");
    const float kept = std::nanf("");
    const float nan = std::nanf("");
    QTest::newRow("along +y") << QVector3D(0, -1000, 0) << QVector3D(0, 0, 0) << 180.0f;
    QTest::newRow("along -x") << QVector3D(1000, 0, 300) << QVector3D(0, 0, 0) << 90.0f;
    QTest::newRow("along +x, the other half turn") << QVector3D(-1000, 0, 300) << QVector3D(0, 0, 0) << 90.0f;
    QTest::newRow("diagonal") << QVector3D(-300, -300, 500) << QVector3D(0, 0, 0) << 135.0f;
    QTest::newRow("straight above") << QVector3D(0, 0, 1000) << QVector3D(0, 0, 0) << kept;
    QTest::newRow("straight above elsewhere") << QVector3D(50, -20, 900) << QVector3D(50, -20, 0) << kept;
    QTest::newRow("eye at the centre") << QVector3D(3, 4, 5) << QVector3D(3, 4, 5) << kept;
    QTest::newRow("NaN eye") << QVector3D(nan, 0, 0) << QVector3D(0, 0, 0) << kept;
    QTest::newRow("infinite eye") << QVector3D(std::numeric_limits<float>::infinity(), 0, 0) << QVector3D(0, 0, 0) << kept;
}

void tst_Renderer::billboardRotation()
{
    QFETCH(QVector3D, eye);
    QFETCH(QVector3D, centre);
    QFETCH(float, angle);
    E::SGDadodFrame2D* frame = E::DadodPrivate::get(m_scene.get())->frame();
    QVERIFY(frame);
    const Arrangement before = frame->arrangement;
    frame->arrangement.aspect = L::Entities::Aspect(QVector3D(1000, 0, 0), QVector3D(0, 0, 0));
    frame->updateBillboardRotation();
    QVERIFY(sameMatrix(frame->billboardRotation, turnedAbout(90.0f)));
    frame->arrangement.aspect = L::Entities::Aspect(eye, centre);
    frame->updateBillboardRotation();
    const QMatrix4x4 result = frame->billboardRotation;
    frame->arrangement = before;
    QVERIFY(isFinite(result));
    QVERIFY(sameMatrix(result, turnedAbout(std::isnan(angle) ? 90.0f : angle)));
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_Renderer>(); });
}

#include "tst_renderer.moc"
