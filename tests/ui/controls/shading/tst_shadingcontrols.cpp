// The first-generation shading controls as the program's composition makes them, over the real
// blind, curtain and shutter entities of legacy variables on the recording session manager, in
// the program's engine host: which surfaces they draw and pick, their picture by state and blink
// time, what a tap sends, the lever a hold opens and what its arms send, the release, the
// Reviewer's tap, and a lever still open when its control goes; the mechanics side bar over a real
// mechanics group, driven by real mouse input.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "support/MeshJson.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/project/Project.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/shading/ShadingEntities.h"
#include "entities/shading/ShadingLayouts.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/MechanicsObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "model/Root.h"
#include "model/auth/AccessRights.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/shading/BlindControl.h"
#include "ui/controls/shading/CurtainControl.h"
#include "ui/controls/shading/ShutterControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QJsonDocument>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QStyleHints>
#include <QQuickItem>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace Entities = Vesk::Orvel::Logic::Entities;
namespace Legacy = Vesk::Orvel::Logic::Entities::ShadingLegacy;
namespace Layout = Vesk::Orvel::Logic::Entities::ShadingLayout;
using BelvoTest::boxSubsurface;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::ProjectSrc;

namespace {

// 30 a blind with two frames, a roll and a pick area; 31 a curtain and 32 a shutter with a frame
// and a roll; 33 a shutter whose model has none of the three kinds.
constexpr int kBlind = 30;
constexpr int kCurtain = 31;
constexpr int kShutter = 32;
constexpr int kBare = 33;

QJsonObject surfaceOf(int device, char signature, float x)
{
    return QJsonObject{{"DeviceId", device},
                       {"Signature", QString(QChar::fromLatin1(signature))},
                       {"subsurfaces", QJsonArray{boxSubsurface({x, 0, 0}, {x + 1, 1, 1})}}};
}

// The states that make each kind valid: a veil counts its opening, closing and stopped flags, a
// blind every one of its ten flags.
QVector<int> countedStates(bool blind)
{
    if (!blind)
        return {Legacy::Opening, Legacy::Closing, Legacy::Stopped};
    return {Legacy::Opening,       Legacy::Opened,       Legacy::Closing,       Legacy::Closed,
            Legacy::Stopped,       Legacy::RotatingMinus, Legacy::RotatedMinus, Legacy::RotatingPlus,
            Legacy::RotatedPlus,   Legacy::RotationStopped};
}

// The project's registry over the recording manager, built under legacy variables in demo mode,
// and its one scene model in a scene item that QML knows as "dadod", where the levers go.
class Site
{
public:
    Site()
    {
        auto* options = GetCoreOptions();
        m_source = options->projectSrc();
        m_items = options->useJSONPacketsInDemo();
        options->setProjectSrc(ProjectSrc::Demo);
        options->setUseJSONPacketsInDemo(false);

        factory = std::make_unique<Entities::EntityFactory>(Entities::FactorySide::Live);
        Entities::EntityFactory simulated(Entities::FactorySide::Simulated);
        Entities::registerShadingEntities(*factory, simulated);
        RegistryTest::addGenericClasses(*factory);

        RegistryTest::ProjectJson json;
        json.enginery(kBlind, "Blind").enginery(kCurtain, "Curtain").enginery(kShutter, "Shutter").enginery(kBare, "Shutter");
        const QJsonArray surfaces{surfaceOf(kBlind, 'F', 0),    surfaceOf(kBlind, 'C', 2),   surfaceOf(kBlind, 'R', 4),
                                  surfaceOf(kBlind, 'F', 6),    surfaceOf(kCurtain, 'R', 8), surfaceOf(kCurtain, 'F', 10),
                                  surfaceOf(kShutter, 'F', 12), surfaceOf(kShutter, 'R', 14), surfaceOf(kBare, 'S', 16)};
        const QJsonObject model{{"id", 1},          {"constructions", QJsonArray()}, {"navigations", QJsonArray()},
                                {"engineries", surfaces}, {"labels", QJsonArray()}};
        root = json.root();
        root->loadEntity(QJsonDocument(QJsonObject{{"models", QJsonArray{model}}}).toJson(QJsonDocument::Compact),
                         Vesk::Orvel::Zir::EntityType::Model);
        manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        registry = QSharedPointer<Entities::OVLEntities>::create(manager.get(), nullptr, nullptr, 1, *factory);
        RegistryTest::build(*registry, root);
        fullRights();
        E::DadodModels models;
        for (const auto& record : root->models())
            models.push_back(std::make_shared<E::DadodModel>(record.constData(), registry));
        item = std::make_unique<E::Dadod>();
        item->setSize(QSizeF(800, 600));
        E::DadodPrivate* d = E::DadodPrivate::get(item.get());
        d->setProject(nullptr);
        d->setModels(models);
        BelvoSceneTest::host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(item.get()));
    }

    ~Site()
    {
        // The controls point into the registry, the registry into the manager; the levers the
        // controls took away go before the scene's name does.
        item.reset();
        BelvoSceneTest::flushDeletions();
        BelvoSceneTest::host()->setContextProperty(QStringLiteral("dadod"), QVariant());
        registry.reset();
        manager.reset();
        GetCoreOptions()->setProjectSrc(m_source);
        GetCoreOptions()->setUseJSONPacketsInDemo(m_items);
    }

    C::MechControl* control(int devId) const { return qobject_cast<C::MechControl*>(item->findControl(devId)); }
    Entities::EngineryObject* entity(int devId) const { return registry->getEnginery(devId).data(); }

    // Every state the kind's validity counts reported valid and false, then the closed flag as
    // given (valid or not).
    void makeValid(int devId, bool closed, bool closedValid = true)
    {
        const bool blind = devId == kBlind;
        for (int index : countedStates(blind))
            LightTest::deliverVariable(*manager, devId, index, LightTest::boolValue(false));
        LightTest::deliverVariable(*manager, devId, Legacy::Closed, LightTest::boolValue(closed), closedValid);
    }
    // A counted state reported invalid: the device has no live data.
    void makeInvalid(int devId) { LightTest::deliverVariable(*manager, devId, Legacy::Stopped, LightTest::boolValue(false), false); }

    void fullRights()
    {
        for (const auto& enginery : registry->engineries()) {
            enginery->invalidateAccessRights(false);
            enginery->invalidateAccessRights(-1);
        }
    }
    void setReviewer(int devId)
    {
        manager->initAR(Vesk::Orvel::Synchronizer::INavoManager::AbsRights{{devId, Vesk::Orvel::Auth::AccessRights::Reviewer}});
        entity(devId)->invalidateAccessRights(true);
    }

    // The legacy variables sent since the last call, as "<device>:<index>", each carrying true.
    QStringList takeSent()
    {
        QStringList out;
        for (const auto& send : manager->variableSends) {
            for (const auto& variable : send.variables) {
                const bool on = LightTest::plain(variable.getVal()).toBool();
                out << QStringLiteral("%1:%2%3").arg(variable.getId() / 256u).arg(variable.getId() % 256u).arg(on ? "" : " false");
            }
        }
        manager->clear();
        return out;
    }

    std::unique_ptr<Entities::EntityFactory> factory;
    QSharedDataPointer<Vesk::Orvel::Zir::Root> root;
    std::unique_ptr<BelvoTest::RecordingNavoManager> manager;
    QSharedPointer<Entities::OVLEntities> registry;
    std::unique_ptr<E::Dadod> item;

private:
    ProjectSrc::Enum m_source = ProjectSrc::Demo;
    bool m_items = true;
};

QString sent(int devId, std::initializer_list<int> indices)
{
    QStringList out;
    for (int index : indices)
        out << QStringLiteral("%1:%2").arg(devId).arg(index);
    return out.join(QLatin1Char(' '));
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// The lever's own point of an arm: its centre line and an end within the thumb.
enum Arm { Up, Down, Middle, Left, Right, Corner };

QPoint armPoint(QQuickItem* lever, Arm arm)
{
    const qreal w = lever->width();
    const qreal h = lever->height();
    const qreal inset = lever->property("thumbSide").toReal() / 4;
    QPointF local;
    switch (arm) {
    case Up: local = {w / 2, inset}; break;
    case Down: local = {w / 2, h - inset}; break;
    case Middle: local = {w / 2, h / 2}; break;
    case Left: local = {inset, h / 2}; break;
    case Right: local = {w - inset, h / 2}; break;
    case Corner: local = {inset, inset}; break;
    }
    return lever->mapToScene(local).toPoint();
}

} // namespace

class tst_ShadingControls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void madeForTheirRows();
    void surfaces();
    void picture_data();
    void picture();
    void tapStops_data();
    void tapStops();
    void leverDrives_data();
    void leverDrives();
    void noLeverWithoutLiveData();
    void reviewerSendsNothing();
    void leverGoesWithItsControl();
    void sideBarDrivesItsGroup();

private:
    std::unique_ptr<Site> m_site;
};

void tst_ShadingControls::init()
{
    QVERIFY(E::skinSettings());
    m_site = std::make_unique<Site>();
    for (int id : {kBlind, kCurtain, kShutter, kBare})
        QVERIFY2(m_site->control(id), qPrintable(QString::number(id)));
    m_site->takeSent();
}

void tst_ShadingControls::cleanup()
{
    m_site.reset();
}

// The composition's makers build each kind's own control over its own kind of entity.
void tst_ShadingControls::madeForTheirRows()
{
    auto* blind = qobject_cast<C::BlindControl*>(m_site->control(kBlind));
    auto* curtain = qobject_cast<C::CurtainControl*>(m_site->control(kCurtain));
    auto* shutter = qobject_cast<C::ShutterControl*>(m_site->control(kShutter));
    QVERIFY(blind);
    QVERIFY(curtain);
    QVERIFY(shutter);
    QVERIFY(dynamic_cast<Entities::BlindObject*>(m_site->entity(kBlind)));
    QVERIFY(dynamic_cast<Entities::CurtainObject*>(m_site->entity(kCurtain)));
    QVERIFY(dynamic_cast<Entities::ShutterObject*>(m_site->entity(kShutter)));
    QCOMPARE(static_cast<Entities::EngineryObject*>(blind->object()), m_site->entity(kBlind));
    QCOMPARE(static_cast<Entities::EngineryObject*>(curtain->object()), m_site->entity(kCurtain));
    QCOMPARE(static_cast<Entities::EngineryObject*>(shutter->object()), m_site->entity(kShutter));
    QVERIFY(qobject_cast<C::MechControl*>(blind));
    QVERIFY(!blind->lever());
}

// F and R drawn, F, R and C picked, in the model's order; only the first F and R write depth. A
// model without any of the three has nothing drawn or picked, and painting it touches nothing.
void tst_ShadingControls::surfaces()
{
    const auto inds = [](const std::vector<int>& v) { return QVector<int>(v.begin(), v.end()); };
    C::MechControl* blind = m_site->control(kBlind);
    // F 0, C 1, R 2, F 3: the drawn list takes the F's, then the R.
    QCOMPARE(inds(blind->renderSurfaceInds()), QVector<int>({0, 3, 2}));
    QCOMPARE(inds(blind->clickSurfaceInds()), QVector<int>({0, 3, 2, 1}));
    QVERIFY(blind->surfaces()[0].writeToDepth);
    QVERIFY(blind->surfaces()[2].writeToDepth);
    QVERIFY(!blind->surfaces()[1].writeToDepth);
    QVERIFY(!blind->surfaces()[3].writeToDepth);

    C::MechControl* curtain = m_site->control(kCurtain);
    QCOMPARE(inds(curtain->renderSurfaceInds()), QVector<int>({1, 0}));
    QCOMPARE(inds(curtain->clickSurfaceInds()), QVector<int>({1, 0}));

    C::MechControl* bare = m_site->control(kBare);
    QVERIFY(bare->renderSurfaceInds().empty());
    QVERIFY(bare->clickSurfaceInds().empty());
    const QColor before = bare->surfaces()[0].fillColor;
    bare->repaintAt(700);
    QCOMPARE(bare->surfaces()[0].fillColor, before);
}

// Frame and roll by validity, the closed flag and the blink time: a device without live data
// flashes both in the invalid colour on a 1500 ms sawtooth whatever its closed flag; otherwise
// the frame is the kind's and the roll shows only while closed is reported valid and true. The
// second frame of the blind is left as it was.
void tst_ShadingControls::picture_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("state"); // 0 invalid, 1 closed, 2 open, 3 closed reported invalid
    QTest::addColumn<qint64>("t");
    QTest::addColumn<double>("alpha"); // of the invalid flash
    for (int device : {kBlind, kCurtain, kShutter}) {
        const QByteArray kind = device == kBlind ? "blind" : device == kCurtain ? "curtain" : "shutter";
        QTest::newRow(kind + " closed") << device << 1 << qint64(0) << 0.0;
        QTest::newRow(kind + " open") << device << 2 << qint64(0) << 0.0;
        QTest::newRow(kind + " invalid at 0") << device << 0 << qint64(0) << 0.0;
        QTest::newRow(kind + " invalid at 750") << device << 0 << qint64(750) << 0.5;
        QTest::newRow(kind + " invalid at 1499") << device << 0 << qint64(1499) << 1499.0 / 1500.0;
        QTest::newRow(kind + " invalid at 1500") << device << 0 << qint64(1500) << 0.0;
        QTest::newRow(kind + " invalid at 3375") << device << 0 << qint64(3375) << 0.25;
    }
    // A veil does not count its closed flag towards validity: reported invalid, it hides the roll.
    QTest::newRow("curtain, closed reported invalid") << kCurtain << 3 << qint64(0) << 0.0;
    QTest::newRow("shutter, closed reported invalid") << kShutter << 3 << qint64(0) << 0.0;
    // An invalid device closed before: still the flash.
    QTest::newRow("blind invalid after closed") << kBlind << 4 << qint64(750) << 0.5;
}

void tst_ShadingControls::picture()
{
    QFETCH(int, device);
    QFETCH(int, state);
    QFETCH(qint64, t);
    QFETCH(double, alpha);
    if (state == 1 || state == 4)
        m_site->makeValid(device, true);
    else if (state == 2)
        m_site->makeValid(device, false);
    else if (state == 3)
        m_site->makeValid(device, true, false);
    if (state == 4)
        m_site->makeInvalid(device);
    C::MechControl* control = m_site->control(device);
    QCOMPARE(control->valid(), state != 0 && state != 4);

    const auto& mechanic = E::skinSettings()->mechanic();
    const QColor frame = device == kBlind ? mechanic.blindFrame : device == kCurtain ? mechanic.curtainFrame : mechanic.shutterFrame;
    const QColor roll = device == kBlind ? mechanic.blindRoll : device == kCurtain ? mechanic.curtainRoll : mechanic.shutterRoll;
    const QColor invalid = E::skinSettings()->lighting().lightInvalid;
    QVERIFY(frame.isValid() && roll.isValid() && invalid.isValid());

    const QColor secondFrame = QColor(1, 2, 3, 4);
    if (device == kBlind)
        control->surfaces()[3].fillColor = secondFrame;
    control->repaintAt(t);
    QColor expectedFrame, expectedRoll;
    if (state == 0 || state == 4) {
        expectedFrame = expectedRoll = withAlpha(invalid, alpha);
    } else {
        expectedFrame = frame;
        expectedRoll = withAlpha(roll, state == 1 ? 1.0 : 0.0);
    }
    QCOMPARE(control->surface('F')->fillColor, expectedFrame);
    QCOMPARE(control->surface('R')->fillColor, expectedRoll);
    if (device == kBlind)
        QCOMPARE(control->surfaces()[3].fillColor, secondFrame);

    // The rule itself, over two colours the skin may not tell apart, puts each where it belongs.
    const C::ShadingLooks::Picture rule =
        C::ShadingLooks::picture({Qt::red, Qt::blue}, invalid, control->valid(), state == 1, t);
    if (state == 0 || state == 4) {
        QCOMPARE(rule.frame, expectedFrame);
        QCOMPARE(rule.roll, expectedRoll);
    } else {
        QCOMPARE(rule.frame, QColor(Qt::red));
        QCOMPARE(rule.roll, withAlpha(Qt::blue, state == 1 ? 1.0 : 0.0));
    }
    // And the flash whatever the state.
    control->setInvalidColors(750);
    QCOMPARE(control->surface('F')->fillColor, withAlpha(invalid, 0.5));
    QCOMPARE(control->surface('R')->fillColor, withAlpha(invalid, 0.5));
}

// A tap, on any surface, stops the device, valid or not: the blind its motion and its slats.
void tst_ShadingControls::tapStops_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("signature");
    QTest::addColumn<QString>("expected");
    const QString blind = sent(kBlind, {Legacy::Stop, Legacy::StopRotation});
    QTest::newRow("blind") << kBlind << true << int('F') << blind;
    QTest::newRow("blind, its pick area") << kBlind << true << int('C') << blind;
    QTest::newRow("blind without live data") << kBlind << false << int('R') << blind;
    QTest::newRow("curtain") << kCurtain << true << int('R') << sent(kCurtain, {Legacy::Stop});
    QTest::newRow("curtain without live data") << kCurtain << false << int('F') << sent(kCurtain, {Legacy::Stop});
    QTest::newRow("shutter") << kShutter << true << int('F') << sent(kShutter, {Legacy::Stop});
    QTest::newRow("shutter without live data") << kShutter << false << int('F') << sent(kShutter, {Legacy::Stop});
}

void tst_ShadingControls::tapStops()
{
    QFETCH(int, device);
    QFETCH(bool, valid);
    QFETCH(int, signature);
    QFETCH(QString, expected);
    if (valid)
        m_site->makeValid(device, false);
    QCOMPARE(m_site->control(device)->valid(), valid);
    m_site->takeSent();
    m_site->control(device)->OnClick(signature);
    QCOMPARE(m_site->takeSent().join(QLatin1Char(' ')), expected);
    QVERIFY(!m_site->control(device)->lever());
}

// A hold on a valid device opens its kind's lever centred under the finger with the entity as
// "object" and nothing sent; each move onto another arm sends that arm's one command, staying
// on an arm sends nothing more, a corner nothing; the release takes the lever away and sends
// nothing.
void tst_ShadingControls::leverDrives_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QVector<int>>("arms");
    QTest::addColumn<QStringList>("expected"); // per move
    const QString one = QStringLiteral("ShutterCtrl1Dim.qml");
    for (int device : {kCurtain, kShutter}) {
        QTest::newRow(device == kCurtain ? "curtain" : "shutter")
            << device << one << QVector<int>{Up, Up, Middle, Down, Down, Middle}
            << QStringList{sent(device, {Legacy::Open}), QString(), sent(device, {Legacy::Stop}),
                           sent(device, {Legacy::Close}), QString(), sent(device, {Legacy::Stop})};
    }
    QTest::newRow("blind")
        << kBlind << QStringLiteral("ShutterCtrl2Dim.qml") << QVector<int>{Up, Middle, Left, Corner, Middle, Right, Down}
        << QStringList{sent(kBlind, {Legacy::Open}),        sent(kBlind, {Legacy::Stop, Legacy::StopRotation}),
                       sent(kBlind, {Legacy::RotateMinus}), QString(),
                       sent(kBlind, {Legacy::Stop, Legacy::StopRotation}), sent(kBlind, {Legacy::RotatePlus}),
                       sent(kBlind, {Legacy::Close})};
}

void tst_ShadingControls::leverDrives()
{
    QFETCH(int, device);
    QFETCH(QString, document);
    QFETCH(QVector<int>, arms);
    QFETCH(QStringList, expected);
    m_site->makeValid(device, false);
    C::MechControl* control = m_site->control(device);
    m_site->takeSent();

    const QPoint press(400, 300);
    control->OnPressed('F', press);
    QPointer<QQuickItem> lever = control->lever();
    QVERIFY(lever);
    QVERIFY(lever->isVisible());
    QCOMPARE(lever->parentItem(), static_cast<QQuickItem*>(m_site->item.get()));
    QVERIFY2(qmlContext(lever)->baseUrl().toString().endsWith(document), qPrintable(qmlContext(lever)->baseUrl().toString()));
    QCOMPARE(lever->property("object").value<QObject*>(), static_cast<QObject*>(m_site->entity(device)));
    QCOMPARE(lever->mapToScene(QPointF(lever->width() / 2, lever->height() / 2)), QPointF(press));
    QCOMPARE(lever->property("action").toInt(), 0);
    QCOMPARE(m_site->takeSent(), QStringList());

    for (int k = 0; k < arms.size(); ++k) {
        control->OnMoved(armPoint(lever, Arm(arms[k])));
        QCOMPARE(m_site->takeSent().join(QLatin1Char(' ')), expected[k]);
    }

    control->OnReleased();
    QVERIFY(!control->lever());
    QCOMPARE(m_site->takeSent(), QStringList());
    BelvoSceneTest::flushDeletions();
    QVERIFY(lever.isNull());
    // After the release moves go nowhere.
    control->OnMoved(press + QPoint(0, -100));
    QCOMPARE(m_site->takeSent(), QStringList());
}

// Without live data a hold opens nothing, and the moves and the release then send nothing.
void tst_ShadingControls::noLeverWithoutLiveData()
{
    for (int device : {kBlind, kCurtain, kShutter}) {
        C::MechControl* control = m_site->control(device);
        QVERIFY(!control->valid());
        control->OnPressed('F', QPoint(400, 300));
        QVERIFY(!control->lever());
        control->OnMoved(QPoint(400, 200));
        control->OnMoved(QPoint(400, 400));
        control->OnReleased();
        QCOMPARE(m_site->takeSent(), QStringList());
    }
}

// A Reviewer sees the picture, but a tap, or a lever's arm should one be open, sends nothing:
// the entity's own gate refuses.
void tst_ShadingControls::reviewerSendsNothing()
{
    for (int device : {kBlind, kCurtain, kShutter}) {
        m_site->makeValid(device, true);
        C::MechControl* control = m_site->control(device);
        m_site->control(device)->OnPressed('F', QPoint(400, 300));
        QPointer<QQuickItem> lever = control->lever();
        QVERIFY(lever);
        m_site->setReviewer(device);
        m_site->takeSent();
        control->OnClick('F');
        control->OnMoved(armPoint(lever, Up));
        control->OnMoved(armPoint(lever, Down));
        control->OnReleased();
        QCOMPARE(m_site->takeSent(), QStringList());
        control->repaint_Reviewer();
        QCOMPARE(control->surface('R')->fillColor.alphaF(), 1.0);
        m_site->manager->releaseAR();
        m_site->fullRights();
    }
}

// A lever still open when the scene and its controls go is taken away with its control.
void tst_ShadingControls::leverGoesWithItsControl()
{
    m_site->makeValid(kBlind, false);
    m_site->control(kBlind)->OnPressed('R', QPoint(300, 300));
    QPointer<QQuickItem> lever = m_site->control(kBlind)->lever();
    QVERIFY(lever);
    m_site.reset();
    BelvoSceneTest::flushDeletions();
    QVERIFY(lever.isNull());
}

namespace {

constexpr int kMechanics = 106;
constexpr int kRoom = 4;

// The mechanics side bar as the shell's group manager makes it, over a location whose mechanics
// group holds a blind and a shutter, the project on the recording session manager in the root UI.
class SideBarSite
{
public:
    SideBarSite()
    {
        m_items = GetCoreOptions()->useJSONPacketsInDemo();
        GetCoreOptions()->setProjectSrc(ProjectSrc::Demo);
        GetCoreOptions()->setUseJSONPacketsInDemo(false);
        project.classes([](Entities::EntityFactory& live) {
            Entities::EntityFactory simulated(Entities::FactorySide::Simulated);
            Entities::registerShadingEntities(live, simulated);
        });
        project.enginery(kBlind, "Blind").enginery(kShutter, "Shutter");
        project.records().subsystem(kMechanics, "Mechanics", kRoom, QJsonArray{kBlind, kShutter});
        project.model(BelvoSceneTest::model(40, {}));
        project.location(BelvoSceneTest::location(kRoom, "Office", {BelvoSceneTest::view("front", {0, -800, 400}, {0, 0, 0}, {BelvoSceneTest::placed(40)})},
                                                  {BelvoSceneTest::locationModel(40, {})}));
        project.build();
        group()->invalidateAccessRights(false);
        BelvoSceneTest::rootUI()->setProject(project.project(), kRoom);

        QQmlComponent component(BelvoSceneTest::host());
        component.loadUrl(E::sideBarSource(int(Vesk::Orvel::Zir::DuvovodazType::Mechanics)));
        QObject* made = component.createWithInitialProperties(
            {{QStringLiteral("duvovodaz"), int(Vesk::Orvel::Zir::DuvovodazType::Mechanics)}},
            BelvoSceneTest::host()->rootContext());
        bar.reset(qobject_cast<E::EngineryGroup*>(made));
        if (!bar) {
            qWarning() << component.errorString();
            delete made;
            return;
        }
        bar->setParentItem(BelvoSceneTest::mainWindow()->contentItem());
        bar->setPosition(QPointF(400, 300));
    }

    ~SideBarSite()
    {
        bar.reset();
        BelvoSceneTest::rootUI()->setProject(nullptr);
        GetCoreOptions()->setUseJSONPacketsInDemo(m_items);
    }

    Entities::DuvovodazShell* group() const { return project.registry()->getDuvovodaz(kMechanics).data(); }
    E::DuvovodazState* state() const
    {
        return BelvoSceneTest::rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Mechanics)];
    }
    // The group's commands since the last call, by their indices.
    QVector<int> takeSent()
    {
        QVector<int> out;
        for (const auto& send : project.manager()->variableSends) {
            for (const auto& variable : send.variables)
                out << (variable.getId() / 256u == kMechanics ? int(variable.getId() % 256u) : -1);
        }
        project.manager()->clear();
        return out;
    }

    BelvoSceneTest::SceneProject project;
    std::unique_ptr<E::EngineryGroup> bar;

private:
    bool m_items = true;
};

} // namespace

// The bar's one button: a click stops the group; held, it raises the bar and opens the lever
// under the pointer, whose bottom arm closes the group, middle stops it and top opens it; the
// release hides the lever and sends nothing, and the next hold puts the lever back in the middle,
// which stops the group.
void tst_ShadingControls::sideBarDrivesItsGroup()
{
    m_site.reset();
    SideBarSite site;
    QVERIFY(site.bar);
    QCOMPARE(site.bar->objectName(), QStringLiteral("MechanicsSideBar"));
    QVERIFY(qobject_cast<Entities::MechanicsObject*>(site.group()));
    QTRY_COMPARE(site.bar->property("subj").value<QObject*>(), static_cast<QObject*>(site.group()));
    site.state()->changeState(E::DuvovodazState::EXPANDED);
    QTRY_VERIFY(site.bar->isVisible() && !site.bar->property("animating").toBool()
                && site.bar->width() == site.bar->property("expandedWidth").toReal());
    QQuickItem* button = BelvoShellTest::findItem(site.bar.get(), QStringLiteral("mechanicsButton"));
    QQuickItem* lever = BelvoShellTest::findItem(site.bar.get(), QStringLiteral("mechanicsLever"));
    QVERIFY(button && lever);
    QTRY_VERIFY(BelvoShellTest::laidOut(button));
    QVERIFY(!lever->isVisible());
    QQuickWindow* window = BelvoSceneTest::mainWindow();
    const QPoint press = BelvoShellTest::sceneRect(button).center().toPoint();
    site.takeSent();

    QTest::mouseClick(window, Qt::LeftButton, {}, press);
    QCOMPARE(site.takeSent(), QVector<int>{Layout::Mechanics::stopCommand});

    const auto arm = [lever](int end) {
        const qreal inset = lever->property("thumbSide").toReal() / 4;
        const qreal y = end < 0 ? inset : end > 0 ? lever->height() - inset : lever->height() / 2;
        return lever->mapToScene(QPointF(lever->width() / 2, y)).toPoint();
    };
    for (int gesture = 0; gesture < 2; ++gesture) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mousePress(window, Qt::LeftButton, {}, press);
        QTRY_VERIFY(lever->isVisible());
        QCOMPARE(site.bar->z(), 1.0);
        QCOMPARE(arm(0), press);
        // A fresh lever sends nothing; one left on an arm comes back to the middle and stops.
        QCOMPARE(site.takeSent(), gesture == 0 ? QVector<int>() : QVector<int>{Layout::Mechanics::stopCommand});
        QTest::mouseMove(window, arm(1));
        QCOMPARE(site.takeSent(), QVector<int>{Layout::Mechanics::closeCommand});
        QTest::mouseMove(window, arm(0));
        QCOMPARE(site.takeSent(), QVector<int>{Layout::Mechanics::stopCommand});
        QTest::mouseMove(window, arm(-1));
        QCOMPARE(site.takeSent(), QVector<int>{Layout::Mechanics::openCommand});
        QTest::mouseRelease(window, Qt::LeftButton, {}, arm(-1));
        QVERIFY(!lever->isVisible());
        QCOMPARE(site.takeSent(), QVector<int>());
    }
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_ShadingControls>(); });
}

#include "tst_shadingcontrols.moc"
