// The shading controls of both generations as the program's composition makes them, over the real
// blind, curtain and shutter entities (of legacy variables, or of items) on the recording session
// manager, in the program's engine host: which surfaces they draw and pick, their picture by state
// and blink time, what a tap sends, the lever a hold opens and what its arms send, the release,
// the Reviewer's tap, and a lever still open when its control goes; the second generation's
// shading bar, opened by a still hold, with its slider, slat handle and presets; the mechanics and
// the shading side bars over their real groups, driven by real mouse input.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "support/MeshJson.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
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
#include "entities/shading/live/ShadingObject.h"
#include "model/Root.h"
#include "model/auth/AccessRights.h"
#include "sync/session/INavoManager.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ActionMode.h"
#include "packets/items/SynItem.h"
#include "ui/controls/shading/BlindControl.h"
#include "ui/controls/shading/BlindControl_.h"
#include "ui/controls/shading/CurtainControl.h"
#include "ui/controls/shading/CurtainControl_.h"
#include "ui/controls/shading/ShutterControl.h"
#include "ui/controls/shading/ShutterControl_.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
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
#include <QQmlExpression>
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
namespace Rozodu = Vesk::Orvel::Rozodu;
using Cls = Vesk::Orvel::Rozodu::ClassId;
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

// The items sent since the last call, as "<class>=<value>"; with an address, another's as "stranger".
QStringList itemsSent(BelvoTest::RecordingNavoManager& manager, int address = -1)
{
    QStringList out;
    const QMetaEnum classes = QMetaEnum::fromType<Cls::Enum>();
    for (const auto& bundle : manager.synBundles) {
        for (const auto& sent : bundle.items) {
            const QJsonObject json = sent->save();
            const QJsonObject to = json.value("address").toObject();
            if (address >= 0 && to.value("id").toInt() != address)
                out << QStringLiteral("stranger");
            else
                out << QStringLiteral("%1=%2").arg(QLatin1String(classes.valueToKey(to.value("class").toInt())),
                                                   json.value("data").toObject().value("value").toVariant().toString());
        }
    }
    manager.clear();
    return out;
}

// The main document's conversions, which the scene host's plain window does not install.
void installConversions()
{
    QQmlExpression conversions(BelvoSceneTest::host()->rootContext(), nullptr,
                               QStringLiteral("Qt.rawToVal = function(raw) { return Math.round(raw / 100.0) };"
                                              "Qt.valToRaw = function(v) { return v * 100.0 };"));
    conversions.evaluate();
    // The grid the main window's size gives, as the program's window sets it: the bar's slider
    // then has a pixel for every percent.
    QQuickWindow* window = BelvoSceneTest::mainWindow();
    QMetaObject::invokeMethod(BelvoSceneTest::host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, window->width()), Q_ARG(int, window->height()));
}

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
    // items: the devices' second generation, as the demo builds them over items.
    explicit Site(bool items = false)
    {
        auto* options = GetCoreOptions();
        m_source = options->projectSrc();
        m_items = options->useJSONPacketsInDemo();
        options->setProjectSrc(ProjectSrc::Demo);
        options->setUseJSONPacketsInDemo(items);
        if (items)
            installConversions();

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
        BelvoSceneTest::host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant());
        item.reset();
        BelvoSceneTest::flushDeletions();
        BelvoSceneTest::host()->setContextProperty(QStringLiteral("dadod"), QVariant());
        registry.reset();
        manager.reset();
        GetCoreOptions()->setProjectSrc(m_source);
        GetCoreOptions()->setUseJSONPacketsInDemo(m_items);
    }

    C::MechControl* control(int devId) const { return qobject_cast<C::MechControl*>(item->findControl(devId)); }
    C::ShadingControl* shade(int devId) const { return qobject_cast<C::ShadingControl*>(item->findControl(devId)); }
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

    // A second-generation device's level and, for the blind, its slat angle reported valid.
    void report(int devId, int level, int angle = 0)
    {
        LightTest::deliverState(*manager, devId, levelClass(devId), Rozodu::createAtom(static_cast<unsigned short>(level)));
        if (devId == kBlind)
            LightTest::deliverState(*manager, devId, Cls::Blind_PositionAngle, Rozodu::createAtom(static_cast<short>(angle)));
    }
    // Its level reported invalid: the device has no live data.
    void reportInvalid(int devId)
    {
        LightTest::deliverFlagged(*manager, devId, levelClass(devId), Rozodu::createAtom(static_cast<unsigned short>(0)),
                                  int(Rozodu::ActionMode::invalid));
    }
    static Cls::Enum levelClass(int devId)
    {
        return devId == kBlind ? Cls::Blind_PositionLevel : devId == kCurtain ? Cls::Curtain_PositionLevel
                                                                              : Cls::Shutter_PositionLevel;
    }

    QStringList takeItems() { return itemsSent(*manager); }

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

    // The second generation, whose devices speak items.
    void itemsMadeForTheirRows();
    void itemsSurfaces();
    void itemsPicture_data();
    void itemsPicture();
    void itemsTapStops_data();
    void itemsTapStops();
    void itemsLeverDrives_data();
    void itemsLeverDrives();
    void itemsReviewerSendsNothing();
    void itemsLongClick_data();
    void itemsLongClick();
    void itemsLeverGoesWithItsProject();
    void itemsBarSetsOpeningAndSlats();
    void itemsBarTexts_data();
    void itemsBarTexts();
    void itemsBarKeepsAPresetPerKind();
    void itemsBarClosesWithItsShade();
    void itemsSideBarDrivesItsGroup();

private:
    std::unique_ptr<Site> m_site;
};

void tst_ShadingControls::init()
{
    QVERIFY(E::skinSettings());
    const bool items = QByteArray(QTest::currentTestFunction()).startsWith("items");
    m_site = std::make_unique<Site>(items);
    for (int id : {kBlind, kCurtain, kShutter, kBare})
        QVERIFY2(m_site->item->findControl(id), qPrintable(QString::number(id)));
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

// Without live data a hold opens nothing, and the moves, a still hold and the release then
// send nothing: in both generations.
void tst_ShadingControls::noLeverWithoutLiveData()
{
    for (const bool items : {false, true}) {
        if (items)
            m_site = std::make_unique<Site>(true);
        for (int device : {kBlind, kCurtain, kShutter}) {
            E::DadodControl* control = m_site->item->findControl(device);
            QVERIFY(control && !control->valid());
            control->OnPressed('F', QPoint(400, 300));
            QVERIFY(!control->popup());
            control->OnMoved(QPoint(400, 200));
            control->OnLongClick('F', QPoint(400, 200));
            control->OnMoved(QPoint(400, 400));
            control->OnReleased();
            QCOMPARE(m_site->takeSent(), QStringList());
            QCOMPARE(m_site->takeItems(), QStringList());
            QVERIFY(!BelvoShellTest::findItem(BelvoSceneTest::rootUI(), QStringLiteral("shadingModalBar")));
        }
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
constexpr int kShadingGroup = 105;
constexpr int kRoom = 4;

// The mechanics side bar as the shell's group manager makes it, over a location whose mechanics
// group holds a blind and a shutter, the project on the recording session manager in the root UI.
class SideBarSite
{
public:
    // items: the second generation's shading group over items in place of the mechanics group.
    explicit SideBarSite(bool items = false)
        : m_group(items ? kShadingGroup : kMechanics)
        , m_address(items ? kRoom : kMechanics)
        , m_type(items ? Vesk::Orvel::Zir::DuvovodazType::Shading : Vesk::Orvel::Zir::DuvovodazType::Mechanics)
    {
        m_items = GetCoreOptions()->useJSONPacketsInDemo();
        GetCoreOptions()->setProjectSrc(ProjectSrc::Demo);
        GetCoreOptions()->setUseJSONPacketsInDemo(items);
        project.classes([](Entities::EntityFactory& live) {
            Entities::EntityFactory simulated(Entities::FactorySide::Simulated);
            Entities::registerShadingEntities(live, simulated);
        });
        project.enginery(kBlind, "Blind").enginery(kShutter, "Shutter");
        project.records().subsystem(m_group, items ? "Shading" : "Mechanics", kRoom, QJsonArray{kBlind, kShutter});
        project.model(BelvoSceneTest::model(40, {}));
        project.location(BelvoSceneTest::location(kRoom, "Office", {BelvoSceneTest::view("front", {0, -800, 400}, {0, 0, 0}, {BelvoSceneTest::placed(40)})},
                                                  {BelvoSceneTest::locationModel(40, {})}));
        project.build();
        group()->invalidateAccessRights(false);
        BelvoSceneTest::rootUI()->setProject(project.project(), kRoom);

        QQmlComponent component(BelvoSceneTest::host());
        component.loadUrl(E::sideBarSource(int(m_type)));
        QObject* made = component.createWithInitialProperties(
            {{QStringLiteral("duvovodaz"), int(m_type)}},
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

    Entities::DuvovodazShell* group() const { return project.registry()->getDuvovodaz(m_group).data(); }
    E::DuvovodazState* state() const { return BelvoSceneTest::rootUI()->subgStates()[size_t(m_type)]; }
    // The group's items since the last call.
    QStringList takeItems() { return itemsSent(*project.manager(), m_address); }
    // The group's commands since the last call, by their indices.
    QVector<int> takeSent()
    {
        QVector<int> out;
        for (const auto& send : project.manager()->variableSends) {
            for (const auto& variable : send.variables)
                out << (variable.getId() / 256u == unsigned(m_group) ? int(variable.getId() % 256u) : -1);
        }
        project.manager()->clear();
        return out;
    }

    BelvoSceneTest::SceneProject project;
    std::unique_ptr<E::EngineryGroup> bar;

private:
    int m_group;
    // The second-generation group is addressed by its location.
    int m_address;
    Vesk::Orvel::Zir::DuvovodazType::Enum m_type;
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


// ---- The second generation: the same devices built over items ----

namespace {

QString item(Cls::Enum cls, const QString& value)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(QMetaEnum::fromType<Cls::Enum>().valueToKey(cls)), value);
}

QStringList stopsOf(int device)
{
    if (device == kBlind)
        return {item(Cls::Blind_Motion, "Stop"), item(Cls::Blind_Rotation, "Stop")};
    return {item(device == kCurtain ? Cls::Curtain_Motion : Cls::Shutter_Motion, "Stop")};
}

QString motionOf(int device, const char* value)
{
    return item(device == kBlind ? Cls::Blind_Motion : device == kCurtain ? Cls::Curtain_Motion : Cls::Shutter_Motion,
                QLatin1String(value));
}

QQuickItem* openBar(const char* name = "shadingModalBar")
{
    return BelvoShellTest::findItem(BelvoSceneTest::rootUI(), QLatin1String(name));
}

// Closes and destroys every shading bar the root UI holds.
void dropBars()
{
    while (QQuickItem* bar = openBar()) {
        bar->setObjectName(QString());
        QMetaObject::invokeMethod(bar, "destroyBar");
    }
    BelvoSceneTest::flushDeletions();
}

} // namespace

// The items makers build each kind's second-generation control over its own entity.
void tst_ShadingControls::itemsMadeForTheirRows()
{
    auto* blind = qobject_cast<C::BlindControl_*>(m_site->shade(kBlind));
    auto* curtain = qobject_cast<C::CurtainControl_*>(m_site->shade(kCurtain));
    auto* shutter = qobject_cast<C::ShutterControl_*>(m_site->shade(kShutter));
    QVERIFY(blind && curtain && shutter);
    QVERIFY(!m_site->control(kBlind));
    QCOMPARE(static_cast<Entities::EngineryObject*>(blind->object()), m_site->entity(kBlind));
    QCOMPARE(static_cast<Entities::EngineryObject*>(curtain->object()), m_site->entity(kCurtain));
    QCOMPARE(static_cast<Entities::EngineryObject*>(shutter->object()), m_site->entity(kShutter));
    QVERIFY(!blind->lever());
    // The bar gets them in variants.
    QVERIFY(QMetaType::type("Vesk::Orvel::Engine::Controls::BlindControl_*") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("Vesk::Orvel::Engine::Controls::ShutterControl_*") != QMetaType::UnknownType);
}

// As the first generation: F and R drawn, F, R and C picked, the first F and R writing depth; a
// model without them paints nothing.
void tst_ShadingControls::itemsSurfaces()
{
    const auto inds = [](const std::vector<int>& v) { return QVector<int>(v.begin(), v.end()); };
    C::ShadingControl* blind = m_site->shade(kBlind);
    QCOMPARE(inds(blind->renderSurfaceInds()), QVector<int>({0, 3, 2}));
    QCOMPARE(inds(blind->clickSurfaceInds()), QVector<int>({0, 3, 2, 1}));
    QVERIFY(blind->surfaces()[0].writeToDepth && blind->surfaces()[2].writeToDepth);
    QVERIFY(!blind->surfaces()[1].writeToDepth && !blind->surfaces()[3].writeToDepth);
    QCOMPARE(inds(m_site->shade(kCurtain)->renderSurfaceInds()), QVector<int>({1, 0}));

    C::ShadingControl* bare = m_site->shade(kBare);
    QVERIFY(bare->renderSurfaceInds().empty() && bare->clickSurfaceInds().empty());
    m_site->report(kBare, 5000);
    const QColor before = bare->surfaces()[0].fillColor;
    bare->repaintAt(700);
    QCOMPARE(bare->surfaces()[0].fillColor, before);
}

// The roll's opacity by the reported level and, for a blind, slat angle; the invalid flash at
// blink time t; nothing shown below Reviewer, whose picture is the Editor's.
void tst_ShadingControls::itemsPicture_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("level"); // negative: reported invalid
    QTest::addColumn<int>("angle");
    QTest::addColumn<qint64>("t");
    QTest::addColumn<int>("right"); // 0 Editor, 1 Reviewer, 2 None, 3 LimitedDetails
    QTest::addColumn<double>("alpha"); // the roll's, or the flash's
    QTest::newRow("curtain half closed") << kCurtain << 5000 << 0 << qint64(0) << 0 << 0.5;
    QTest::newRow("shutter half closed") << kShutter << 5000 << 0 << qint64(0) << 0 << 0.5;
    QTest::newRow("curtain open") << kCurtain << 0 << 0 << qint64(0) << 0 << 0.0;
    QTest::newRow("shutter closed") << kShutter << 10000 << 0 << qint64(0) << 0 << 1.0;
    QTest::newRow("curtain level rounded up") << kCurtain << 2550 << 0 << qint64(0) << 0 << 0.26;
    QTest::newRow("blind closed, slats level") << kBlind << 10000 << 0 << qint64(0) << 0 << 0.0;
    QTest::newRow("blind closed, slats at 90") << kBlind << 10000 << 9000 << qint64(0) << 0 << 1.0;
    QTest::newRow("blind closed, slats at -90") << kBlind << 10000 << -9000 << qint64(0) << 0 << 1.0;
    QTest::newRow("blind half, slats at 45") << kBlind << 5000 << 4500 << qint64(0) << 0 << double(0.25f);
    QTest::newRow("blind open, slats at 90") << kBlind << 0 << 9000 << qint64(0) << 0 << 0.0;
    QTest::newRow("blind as Reviewer") << kBlind << 5000 << 4500 << qint64(0) << 1 << double(0.25f);
    QTest::newRow("curtain invalid at 750") << kCurtain << -1 << 0 << qint64(750) << 0 << 0.5;
    QTest::newRow("blind invalid at 2250") << kBlind << -1 << 0 << qint64(2250) << 0 << 0.5;
    QTest::newRow("shutter invalid at 1499") << kShutter << -1 << 0 << qint64(1499) << 0 << 1499.0 / 1500.0;
    QTest::newRow("curtain under None") << kCurtain << 10000 << 0 << qint64(0) << 2 << 0.0;
    QTest::newRow("blind under LimitedDetails") << kBlind << 10000 << 9000 << qint64(0) << 3 << 0.0;
}

void tst_ShadingControls::itemsPicture()
{
    QFETCH(int, device);
    QFETCH(int, level);
    QFETCH(int, angle);
    QFETCH(qint64, t);
    QFETCH(int, right);
    QFETCH(double, alpha);
    if (level >= 0)
        m_site->report(device, level, angle);
    else
        m_site->reportInvalid(device);
    C::ShadingControl* control = m_site->shade(device);
    QCOMPARE(control->valid(), level >= 0);

    const auto& shading = E::skinSettings()->shading();
    const QColor frame = device == kBlind ? shading.blindFrame : device == kCurtain ? shading.curtainFrame : shading.shutterFrame;
    const QColor roll = device == kBlind ? shading.blindRoll : device == kCurtain ? shading.curtainRoll : shading.shutterRoll;
    const QColor invalid = E::skinSettings()->lighting().lightInvalid;
    if (right == 0) {
        control->repaintAt(t);
    } else if (right == 1) {
        const qint64 clock = E::blinkTimer;
        E::blinkTimer = t;
        control->repaint_Reviewer();
        E::blinkTimer = clock;
    } else {
        control->repaintAt(t);
        if (right == 2)
            control->repaint_None();
        else
            control->repaint_LimitedDetails();
    }
    if (right >= 2) {
        QCOMPARE(control->surface('F')->fillColor.alpha(), 0);
        QCOMPARE(control->surface('R')->fillColor.alpha(), 0);
    } else if (level < 0) {
        QCOMPARE(control->surface('F')->fillColor, withAlpha(invalid, alpha));
        QCOMPARE(control->surface('R')->fillColor, withAlpha(invalid, alpha));
    } else {
        QCOMPARE(control->surface('F')->fillColor, frame);
        QCOMPARE(control->surface('R')->fillColor, withAlpha(roll, alpha));
    }
    // The flash, whatever the state.
    control->setInvalidColors(750);
    QCOMPARE(control->surface('R')->fillColor, withAlpha(invalid, 0.5));
}

// A tap stops the device, with or without live data, and opens nothing.
void tst_ShadingControls::itemsTapStops_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("valid");
    for (int device : {kBlind, kCurtain, kShutter}) {
        const QByteArray kind = device == kBlind ? "blind" : device == kCurtain ? "curtain" : "shutter";
        QTest::newRow(kind) << device << true;
        QTest::newRow(kind + " without live data") << device << false;
    }
}

void tst_ShadingControls::itemsTapStops()
{
    QFETCH(int, device);
    QFETCH(bool, valid);
    if (valid)
        m_site->report(device, 3000, 1000);
    C::ShadingControl* control = m_site->shade(device);
    QCOMPARE(control->valid(), valid);
    m_site->takeItems();
    control->OnClick('F');
    QCOMPARE(m_site->takeItems(), stopsOf(device));
    QVERIFY(!control->lever());
    QVERIFY(!openBar());
}

// The hold's lever of the kind, under the finger with the entity as "object"; each move onto
// another zone sends that zone's command once, a corner of the cross nothing; the release takes
// the lever away.
void tst_ShadingControls::itemsLeverDrives_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QVector<int>>("arms");
    QTest::addColumn<QStringList>("expected"); // per move, joined by spaces
    for (int device : {kCurtain, kShutter}) {
        QTest::newRow(device == kCurtain ? "curtain" : "shutter")
            << device << QStringLiteral("ShutterCtrl1Dim.qml") << QVector<int>{Up, Up, Middle, Down, Middle}
            << QStringList{motionOf(device, "Open"), QString(), stopsOf(device).join(' '), motionOf(device, "Close"),
                           stopsOf(device).join(' ')};
    }
    QTest::newRow("blind") << kBlind << QStringLiteral("ShutterCtrl2Dim.qml")
                           << QVector<int>{Up, Middle, Left, Corner, Middle, Right, Down}
                           << QStringList{motionOf(kBlind, "Open"),       stopsOf(kBlind).join(' '),
                                          item(Cls::Blind_Rotation, "CW"), QString(),
                                          stopsOf(kBlind).join(' '),      item(Cls::Blind_Rotation, "CCW"),
                                          motionOf(kBlind, "Close")};
}

void tst_ShadingControls::itemsLeverDrives()
{
    QFETCH(int, device);
    QFETCH(QString, document);
    QFETCH(QVector<int>, arms);
    QFETCH(QStringList, expected);
    m_site->report(device, 5000);
    C::ShadingControl* control = m_site->shade(device);
    m_site->takeItems();

    const QPoint press(400, 300);
    control->OnPressed('R', press);
    QPointer<QQuickItem> lever = control->lever();
    QVERIFY(lever);
    QVERIFY(lever->isVisible());
    QVERIFY(qmlContext(lever)->baseUrl().toString().endsWith(document));
    QCOMPARE(lever->property("object").value<QObject*>(), static_cast<QObject*>(m_site->entity(device)));
    QCOMPARE(lever->mapToScene(QPointF(lever->width() / 2, lever->height() / 2)), QPointF(press));
    QCOMPARE(m_site->takeItems(), QStringList());
    for (int k = 0; k < arms.size(); ++k) {
        control->OnMoved(armPoint(lever, Arm(arms[k])));
        QCOMPARE(m_site->takeItems().join(' '), expected[k]);
    }
    // Up past half the thumb from the middle opens; just short of it nothing changes.
    control->OnMoved(armPoint(lever, Middle));
    m_site->takeItems();
    const qreal half = lever->property("thumbSide").toReal() / 2;
    const qreal shortOfUp = device == kBlind ? lever->height() / 2 - half + 1 : lever->property("thumbSide").toReal() + 1;
    control->OnMoved(lever->mapToScene(QPointF(lever->width() / 2, shortOfUp)).toPoint());
    QCOMPARE(m_site->takeItems(), QStringList());
    control->OnReleased();
    QVERIFY(!control->lever());
    BelvoSceneTest::flushDeletions();
    QVERIFY(lever.isNull());
    QCOMPARE(m_site->takeItems(), QStringList());
}

// A Reviewer's tap and lever send nothing: the entity refuses, with a warning.
void tst_ShadingControls::itemsReviewerSendsNothing()
{
    for (int device : {kBlind, kCurtain, kShutter}) {
        m_site->report(device, 5000, 4500);
        C::ShadingControl* control = m_site->shade(device);
        control->OnPressed('F', QPoint(400, 300));
        QPointer<QQuickItem> lever = control->lever();
        QVERIFY(lever);
        m_site->setReviewer(device);
        m_site->takeItems();
        BelvoTest::MessageCapture warnings(false);
        control->OnClick('F');
        control->OnMoved(armPoint(lever, Up));
        control->OnReleased();
        QCOMPARE(m_site->takeItems(), QStringList());
        // The tap's stop (a blind's two) and the arm's open, each refused aloud.
        QCOMPARE(warnings.texts(QtWarningMsg).size(), device == kBlind ? 3 : 2);
        QVERIFY(warnings.contains(QStringLiteral("no editor right")));
        m_site->manager->releaseAR();
        m_site->fullRights();
    }
}

// A still hold over an untouched lever swaps it for the shading bar, given the control and the
// entity; over a lever already steered, or with no lever, nothing happens.
void tst_ShadingControls::itemsLongClick_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("before"); // 0 untouched lever, 1 steered, 2 none (no live data)
    QTest::newRow("blind") << kBlind << 0;
    QTest::newRow("curtain") << kCurtain << 0;
    QTest::newRow("shutter") << kShutter << 0;
    QTest::newRow("blind, steered") << kBlind << 1;
    QTest::newRow("curtain, steered") << kCurtain << 1;
    QTest::newRow("shutter without live data") << kShutter << 2;
}

void tst_ShadingControls::itemsLongClick()
{
    QFETCH(int, device);
    QFETCH(int, before);
    BelvoSceneTest::host()->setContextProperty(QStringLiteral("dynBarsContainer"),
                                               QVariant::fromValue<QObject*>(BelvoSceneTest::rootUI()));
    const auto drop = qScopeGuard([] { dropBars(); });
    if (before != 2)
        m_site->report(device, 5000);
    C::ShadingControl* control = m_site->shade(device);
    const QPoint press(400, 300);
    control->OnPressed('F', press);
    QPointer<QQuickItem> lever = control->lever();
    QCOMPARE(bool(lever), before != 2);
    if (before == 1)
        control->OnMoved(armPoint(lever, Down));
    m_site->takeItems();
    control->OnLongClick('F', press);
    QQuickItem* bar = openBar();
    QCOMPARE(bool(bar), before == 0);
    QCOMPARE(m_site->takeItems(), QStringList());
    if (before == 1) {
        QCOMPARE(control->lever(), lever.data());
        control->OnReleased();
    }
    QVERIFY(!control->lever());
    if (!bar)
        return;
    BelvoSceneTest::flushDeletions();
    QVERIFY(lever.isNull());
    QCOMPARE(bar->property("object").value<QObject*>(), static_cast<QObject*>(m_site->entity(device)));
    QCOMPARE(bar->property("control").value<QObject*>(), static_cast<QObject*>(control));
    QCOMPARE(bar->property("useRotation").toBool(), device == kBlind);
    QCOMPARE(BelvoShellTest::findItem(bar, "caption")->property("text").toString(), QStringLiteral("Shading"));
    QTRY_COMPARE(BelvoShellTest::findItem(bar, "content")->opacity(), 1.0);
    // The release that ends the hold only finds no lever.
    control->OnReleased();
    QCOMPARE(m_site->takeItems(), QStringList());
}

// A project changed in the middle of a hold: the controls go before the release, and their lever
// with them, while the scene item stays.
void tst_ShadingControls::itemsLeverGoesWithItsProject()
{
    m_site->report(kCurtain, 5000);
    m_site->shade(kCurtain)->OnPressed('R', QPoint(300, 300));
    QPointer<QQuickItem> lever = m_site->shade(kCurtain)->lever();
    QVERIFY(lever);
    E::DadodPrivate::get(m_site->item.get())->setModels({});
    QVERIFY(!m_site->item->findControl(kCurtain));
    BelvoSceneTest::flushDeletions();
    QVERIFY(lever.isNull());
    for (QQuickItem* child : m_site->item->childItems())
        QVERIFY(child->property("thumbSide").isNull());
}

namespace {

// A shade's bar in the main window, opened as a still hold on its control opens it.
class BarSite
{
public:
    BarSite(Site& site, int device)
    {
        BelvoSceneTest::host()->setContextProperty(QStringLiteral("dynBarsContainer"),
                                                   QVariant::fromValue<QObject*>(BelvoSceneTest::rootUI()));
        C::ShadingControl* control = site.shade(device);
        control->OnPressed('F', QPoint(400, 300));
        control->OnLongClick('F', QPoint(400, 300));
        bar = openBar();
        if (bar && !QTest::qWaitFor([this] { return BelvoShellTest::findItem(bar, "content")->opacity() == 1.0; }, 5000))
            qWarning("the shading bar never faded in");
        site.takeItems();
    }
    ~BarSite() { dropBars(); }

    QQuickItem* part(const char* name) const { return BelvoShellTest::findItem(bar, QLatin1String(name)); }
    QPoint at(QQuickItem* item, QPointF local) const { return item->mapToScene(local).toPoint(); }
    QPoint centreOf(QQuickItem* item) const { return at(item, {item->width() / 2, item->height() / 2}); }

    // Drags from one window point to another with the real mouse and lets go.
    void drag(const QPoint& from, const QPoint& to) const
    {
        QQuickWindow* window = BelvoSceneTest::mainWindow();
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        if (to != from) {
            QTest::mouseMove(window, (from + to) / 2);
            QTest::mouseMove(window, to);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    }
    // The window point of the opening slider at that value.
    QPoint sliderAt(int value) const
    {
        QQuickItem* area = BelvoShellTest::findItem(part("openingSlider"), QStringLiteral("area"));
        // As the slider reads it: the handle's centre runs a cell and a gap in from each end.
        const qreal r = part("openingSlider")->width() / 2 + uiCell() + uiGap();
        return at(area, {area->width() / 2, r + (value + 0.3) / 100.0 * (area->height() - 2 * r)});
    }
    // A window point towards the disk's rim at that slat angle, far out: the handle follows the
    // pointer's direction from the centre, which whole pixels give better the farther they are.
    QPoint rimAt(int angle) const
    {
        QQuickItem* disk = part("disk");
        // After the slider's release the disk shrinks back for half a second.
        const qreal resting = 8 * uiCell() + 7 * uiGap();
        if (!QTest::qWaitFor([&] { return qAbs(disk->width() - resting) < 0.01; }, 5000))
            qWarning("the disk never came to rest");
        const qreal turn = (angle + 90) * M_PI / 180;
        const qreal radius = disk->width() / 2;
        return at(disk, {radius + 5 * radius * std::cos(turn), radius + 5 * radius * std::sin(turn)});
    }
    qreal uiCell() const { return BelvoSceneTest::host()->rootContext()->contextProperty("ui").value<QObject*>()->property("c").toReal(); }
    qreal uiGap() const { return BelvoSceneTest::host()->rootContext()->contextProperty("ui").value<QObject*>()->property("i").toReal(); }

    QVariant call(const char* function, const QVariant& a = QVariant(), const QVariant& b = QVariant()) const
    {
        QVariant out;
        if (b.isValid())
            QMetaObject::invokeMethod(bar, function, Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, a), Q_ARG(QVariant, b));
        else
            QMetaObject::invokeMethod(bar, function, Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, a));
        return out;
    }
    // Closes the bar and waits until it is gone.
    bool close()
    {
        QPointer<QQuickItem> going = bar;
        QMetaObject::invokeMethod(bar, "close");
        bar = nullptr;
        return QTest::qWaitFor([&] {
            BelvoSceneTest::flushDeletions();
            return going.isNull();
        }, 5000);
    }

    QQuickItem* bar = nullptr;
};

} // namespace

// The bar opens on the shade's level and slat angle; the slider and the slat handle each send
// their whole value once, on release, and only when it changed.
void tst_ShadingControls::itemsBarSetsOpeningAndSlats()
{
    m_site->report(kBlind, 2549, 0);
    BarSite site(*m_site, kBlind);
    QVERIFY(site.bar);
    QQuickItem* slider = site.part("openingSlider");
    QVERIFY(slider);
    QCOMPARE(slider->property("value").toInt(), 25);
    QCOMPARE(site.bar->property("angle").toInt(), 0);
    QVERIFY(site.part("slatHandle")->isVisible());
    QQuickItem* handle = BelvoShellTest::findItem(slider, QStringLiteral("handle"));

    // The slider let go where it was taken: nothing.
    site.drag(site.centreOf(handle), site.centreOf(handle));
    QCOMPARE(m_site->takeItems(), QStringList());
    QVERIFY(!site.bar->property("changed").toBool());
    site.drag(site.centreOf(handle), site.sliderAt(40));
    QCOMPARE(slider->property("value").toInt(), 40);
    QCOMPARE(m_site->takeItems(), QStringList{item(Cls::Blind_PositionLevel, "4000")});
    QVERIFY(site.bar->property("changed").toBool());
    QCOMPARE(site.part("disk")->property("text").toString(), QStringLiteral("40%"));

    // The slat handle let go at the shade's angle: nothing; turned to 30°: 3000.
    QQuickItem* slat = site.part("slatHandle");
    site.drag(site.centreOf(slat), site.centreOf(slat));
    QCOMPARE(m_site->takeItems(), QStringList());
    site.drag(site.centreOf(slat), site.rimAt(30));
    QCOMPARE(site.bar->property("angle").toInt(), 30);
    QCOMPARE(m_site->takeItems(), QStringList{item(Cls::Blind_PositionAngle, "3000")});
    QCOMPARE(site.part("angleText")->property("text").toString(), QStringLiteral("+30°"));
    // Above the centre the handle stops at the end of its side.
    site.drag(site.centreOf(slat), site.rimAt(160) - QPoint(0, 40));
    QCOMPARE(site.bar->property("angle").toInt(), 90);
    QCOMPARE(m_site->takeItems(), QStringList{item(Cls::Blind_PositionAngle, "9000")});
    const QColor main = E::skinSettings()->shading().main;
    QCOMPARE(slat->property("color").value<QColor>(), withAlpha(main, 1.0));

    // The reported values move the bar.
    m_site->report(kBlind, 7000, -4500);
    QCOMPARE(slider->property("value").toInt(), 70);
    QCOMPARE(site.bar->property("angle").toInt(), -45);

    // The inspector button asks the engine for this device's inspector.
    QVERIFY(site.part("inspectorButton"));
}

// The angle's text and the disk's colour.
void tst_ShadingControls::itemsBarTexts_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("alpha");
    QTest::newRow("blind +45") << kBlind << 100 << 45 << QStringLiteral("+45°") << 0.5;
    QTest::newRow("blind 0") << kBlind << 100 << 0 << QStringLiteral("0°") << 0.0;
    QTest::newRow("blind -30") << kBlind << 50 << -30 << QStringLiteral("-30°") << 50.0 / 100 * 30 / 90;
    QTest::newRow("blind -90") << kBlind << 20 << -90 << QStringLiteral("-90°") << 0.2;
    QTest::newRow("curtain ignores the angle") << kCurtain << 40 << 0 << QStringLiteral("0°") << 0.4;
}

void tst_ShadingControls::itemsBarTexts()
{
    QFETCH(int, device);
    QFETCH(int, value);
    QFETCH(int, angle);
    QFETCH(QString, text);
    QFETCH(double, alpha);
    m_site->report(device, 1000);
    BarSite site(*m_site, device);
    QVERIFY(site.bar);
    QCOMPARE(site.call("angleToString", angle).toString(), text);
    const QColor got = site.call("getColor", value, angle).value<QColor>();
    const QColor main = E::skinSettings()->shading().main;
    QCOMPARE(got.rgb(), main.rgb());
    QVERIFY2(qAbs(got.alphaF() - alpha) < 1.0 / 255, qPrintable(QString::number(got.alphaF())));
    QCOMPARE(site.part("slatHandle")->isVisible(), device == kBlind);
    QCOMPARE(BelvoShellTest::findItem(site.bar, "closeCaption")->property("text").toString(), QStringLiteral("Close position"));
    if (device == kBlind)
        QCOMPARE(site.part("angleCaption")->property("text").toString(), QStringLiteral("Lamellae angle"));
}

// Closing after a change keeps the kind's preset, which the next bar of that kind shows and
// loads (angle first, then opening) without counting as a change; closing unchanged keeps it, and
// the other kinds' presets are their own.
void tst_ShadingControls::itemsBarKeepsAPresetPerKind()
{
    auto* settings = Vesk::Orvel::GetSessionSettings();
    settings->setBlindPreset({});
    settings->setCurtainPreset({});
    const auto clear = qScopeGuard([settings] {
        settings->setBlindPreset({});
        settings->setCurtainPreset({});
    });
    m_site->report(kBlind, 0, 0);
    m_site->report(kCurtain, 0);
    {
        BarSite site(*m_site, kBlind);
        QVERIFY(site.bar);
        QVERIFY(!site.part("presetControl")->isVisible());
        QQuickItem* handle = BelvoShellTest::findItem(site.part("openingSlider"), QStringLiteral("handle"));
        site.drag(site.centreOf(handle), site.sliderAt(40));
        site.drag(site.centreOf(site.part("slatHandle")), site.rimAt(30));
        QCOMPARE(m_site->takeItems().size(), 2);
        QVERIFY(site.close());
    }
    QCOMPARE(settings->blindPreset(), (QJsonObject{{"opening", 40}, {"rotation", 30}}));
    QCOMPARE(settings->curtainPreset(), QJsonObject());
    {
        BarSite site(*m_site, kCurtain);
        QVERIFY(site.bar);
        QVERIFY(!site.part("presetControl")->isVisible());
        QVERIFY(site.close());
    }
    QCOMPARE(settings->curtainPreset(), QJsonObject());
    {
        BarSite site(*m_site, kBlind);
        QVERIFY(site.bar);
        QVERIFY(site.part("presetControl")->isVisible());
        QCOMPARE(site.part("presetText")->property("text").toString(), QStringLiteral("40%"));
        QCOMPARE(site.part("presetAngle")->property("text").toString(), QStringLiteral("+30°"));
        site.drag(site.centreOf(site.part("presetButton")), site.centreOf(site.part("presetButton")));
        QCOMPARE(m_site->takeItems(),
                     (QStringList{item(Cls::Blind_PositionAngle, "3000"), item(Cls::Blind_PositionLevel, "4000")}));
        QCOMPARE(site.bar->property("angle").toInt(), 30);
        QCOMPARE(site.part("openingSlider")->property("value").toInt(), 40);
        QVERIFY(!site.bar->property("changed").toBool());
        settings->setBlindPreset({{"opening", 70}, {"rotation", -15}});
        QVERIFY(site.close());
    }
    QCOMPARE(settings->blindPreset(), (QJsonObject{{"opening", 70}, {"rotation", -15}}));
    {
        // A curtain's preset has no angle, and its bar no slat handle.
        BarSite site(*m_site, kCurtain);
        QQuickItem* handle = BelvoShellTest::findItem(site.part("openingSlider"), QStringLiteral("handle"));
        site.drag(site.centreOf(handle), site.sliderAt(60));
        QCOMPARE(m_site->takeItems(), QStringList{item(Cls::Curtain_PositionLevel, "6000")});
        QVERIFY(site.close());
    }
    QCOMPARE(settings->curtainPreset(), (QJsonObject{{"opening", 60}}));
}

// The bar goes when its shade loses its live data.
void tst_ShadingControls::itemsBarClosesWithItsShade()
{
    m_site->report(kCurtain, 5000);
    BarSite site(*m_site, kCurtain);
    QPointer<QQuickItem> bar = site.bar;
    QVERIFY(bar);
    m_site->reportInvalid(kCurtain);
    QTRY_VERIFY((BelvoSceneTest::flushDeletions(), bar.isNull()));
    site.bar = nullptr;
}

// The shading side bar, on the group of the second generation: a click stops it (motion and
// slats); held, the lever under the pointer, whose arms open, stop and close the group; the lever
// reopened in the middle stops the group once more.
void tst_ShadingControls::itemsSideBarDrivesItsGroup()
{
    m_site.reset();
    SideBarSite site(true);
    QVERIFY(site.bar);
    QCOMPARE(site.bar->objectName(), QStringLiteral("ShadingSideBar"));
    QVERIFY(qobject_cast<Entities::ShadingObject*>(site.group()));
    QTRY_COMPARE(site.bar->property("shading").value<QObject*>(), static_cast<QObject*>(site.group()));
    site.state()->changeState(E::DuvovodazState::EXPANDED);
    QTRY_VERIFY(site.bar->isVisible() && !site.bar->property("animating").toBool()
                && site.bar->width() == site.bar->property("expandedWidth").toReal());
    QQuickItem* button = BelvoShellTest::findItem(site.bar.get(), QStringLiteral("shadingButton"));
    QQuickItem* lever = BelvoShellTest::findItem(site.bar.get(), QStringLiteral("shadingLever"));
    QVERIFY(button && lever);
    QVERIFY(button->isEnabled());
    QVERIFY(lever->property("object").value<QObject*>() == nullptr);
    QTRY_VERIFY(BelvoShellTest::laidOut(button));
    QQuickWindow* window = BelvoSceneTest::mainWindow();
    const QPoint press = BelvoShellTest::sceneRect(button).center().toPoint();
    site.takeItems();
    const QStringList stop{item(Cls::Shading_Motion, "Stop"), item(Cls::Shading_Rotation, "Stop")};

    QTest::mouseClick(window, Qt::LeftButton, {}, press);
    QCOMPARE(site.takeItems(), stop);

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
        QCOMPARE(site.takeItems(), gesture == 0 ? QStringList() : stop);
        QTest::mouseMove(window, arm(1));
        QCOMPARE(site.takeItems(), QStringList{item(Cls::Shading_Motion, "Close")});
        QTest::mouseMove(window, arm(0));
        QCOMPARE(site.takeItems(), stop);
        QTest::mouseMove(window, arm(-1));
        QCOMPARE(site.takeItems(), QStringList{item(Cls::Shading_Motion, "Open")});
        QTest::mouseRelease(window, Qt::LeftButton, {}, arm(-1));
        QVERIFY(!lever->isVisible());
        QCOMPARE(site.takeItems(), QStringList());
    }
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_ShadingControls>(); });
}

#include "tst_shadingcontrols.moc"
