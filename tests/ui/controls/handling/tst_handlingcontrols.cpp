// The camera, door-phone, media, pool and water-meter controls as the program's composition makes
// them, over live devices built directly on the recording session manager (no registry builds
// renderers or pools): the surfaces they draw and pick, the colours they paint under each access
// level, with a skin whose every colour differs so that no swap hides; the door phone's call bar
// with a recording ring; the camera wall's layout and the ribbon's beams; the multiroom and water
// side bars over a project that has both groups, moved through their states in the program's
// engine host.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/lighting/LightFixture.h"
#include "entities/security/MediaFixture.h"
#include "ui/controls/lighting/support/LightItems.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/security/SecurityEntities.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/WaterMeterObject.h"
#include "model/auth/AccessRights.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/handling/CameraControl.h"
#include "ui/controls/handling/DoorPhoneControl.h"
#include "ui/controls/handling/HandlingControls.h"
#include "ui/controls/media/AudioRendererControl.h"
#include "ui/controls/media/PoolControl.h"
#include "ui/controls/media/VideoRendererControl.h"
#include "ui/controls/media/WaterMeterControl.h"
#include "ui/controls/video/VideoThreadsDestroyer.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/ColorGroups.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/support/ItemTree.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <cstring>
#include <memory>

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace Entities = Vesk::Orvel::Logic::Entities;
using Type = Vesk::Orvel::Zir::EngineryType;
using Rights = Vesk::Orvel::Auth::AccessRights;
using State = Vesk::Orvel::Engine::DuvovodazState;

namespace {

// A marker no repaint writes: a surface that shows it was left alone.
const QColor kUntouched(1, 2, 3, 4);

// Every colour of the group made different from the others and from the marker.
template<class Group>
Group spread(Group group, int& n)
{
    const QMetaObject* meta = group.getActualStaticMetaObject();
    for (int p = 0; p < meta->propertyCount(); ++p) {
        group.setProperty(meta->property(p).name(), QColor(n, 255 - n, 100));
        n += 3;
    }
    return group;
}

// A skin whose multiroom, water and handling colours all differ, and the names of them all.
std::unique_ptr<O::Logic::Skin> distinctSkin(QStringList& names)
{
    auto skin = std::make_unique<O::Logic::Skin>();
    int n = 10;
    skin->setProperty("multiroom", QVariant::fromValue(spread(skin->multiroom(), n)));
    skin->setProperty("water", QVariant::fromValue(spread(skin->water(), n)));
    skin->setProperty("handling", QVariant::fromValue(spread(skin->handling(), n)));
    for (const char* group : {"multiroom", "water", "handling"}) {
        const QMetaObject* meta = std::strcmp(group, "water") == 0      ? skin->water().getActualStaticMetaObject()
                                  : std::strcmp(group, "handling") == 0 ? skin->handling().getActualStaticMetaObject()
                                                                        : skin->multiroom().getActualStaticMetaObject();
        for (int p = 0; p < meta->propertyCount(); ++p)
            names << QLatin1String(group) + QLatin1Char('.') + QLatin1String(meta->property(p).name());
    }
    return skin;
}

QString typeName(Type::Enum type)
{
    return QLatin1String(QMetaEnum::fromType<Type::Enum>().valueToKey(type));
}

// A live device of that type built directly.
template<class Entity>
struct Direct
{
    Direct(Type::Enum type, int id, O::Synchronizer::INavoManager* manager)
        : rec(LightTest::record(typeName(type), id))
        , entity(std::make_unique<Entity>(&rec->enginery, rec->providers, manager))
    {
    }
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<Entity> entity;
};

// The device's control as the composition's maker for its type makes it.
std::unique_ptr<E::DadodControl> made(Type::Enum type, Entities::EngineryObject* entity)
{
    return std::unique_ptr<E::DadodControl>(E::controlMaker(type)(entity));
}

// The control's surfaces of those kinds, in that order, marked untouched, then its own choice.
void giveSurfaces(E::DadodControl& control, const QString& kinds)
{
    for (QChar kind : kinds) {
        E::DadodSurface s;
        s.signature = kind.toLatin1();
        s.fillColor = kUntouched;
        s.edgeColor = kUntouched;
        // As a device's surface comes from its record.
        s.writeToDepth = false;
        control.surfaces().push_back(s);
    }
    control.registerSurfaces();
}

QVector<int> indices(const std::vector<int>& v)
{
    return QVector<int>(v.begin(), v.end());
}

// Every surface's fill, "-" where the marker is left, else the skin path it shows ("?" for a
// colour the table has no name for), in surface order.
QStringList fillsOf(const E::DadodControl& control, const O::Logic::Skin& skin, const QStringList& names)
{
    QStringList out;
    for (const E::DadodSurface& s : control.surfaces()) {
        if (s.fillColor == kUntouched) {
            out << QStringLiteral("-");
            continue;
        }
        QString found = s.fillColor == QColor(Qt::transparent) ? QStringLiteral("transparent") : QStringLiteral("?");
        for (const QString& name : names) {
            if (skin.getValueByPath(name).value<QColor>() == s.fillColor)
                found = name;
        }
        out << found;
    }
    return out;
}

} // namespace

class tst_HandlingControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void madeByTheirRows();
    void surfacesAndColours_data();
    void surfacesAndColours();
    void sideBars_data();
    void sideBars();

    void doorPhoneWakes_data();
    void doorPhoneWakes();
    void doorPhoneBarFollowsTheCall();
    void doorPhoneKeepsOneBar();
    void doorPhoneSleeps();
    void wallLayout_data();
    void wallLayout();
    void ribbonBeams_data();
    void ribbonBeams();

    void cameraClick_data();
    void cameraClick();
    void cameraAlreadyThere();
    void viewerGoesWithTheProject();
    void flightOutlivesItsCamera();
    void namesPlainAndNoSecrets();
    void sideBarWallAndRibbon();

private:
    class CameraScene;
    // Built by the first camera case, for the rest of the run.
    CameraScene* cameraScene();

    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    std::unique_ptr<CameraScene> m_cameraScene;
};

void tst_HandlingControls::initTestCase()
{
    QVERIFY(E::skinSettings());
    C::registerHandlingControls();
    MediaTest::registerTypes();
    // Where the centred bars go, as in the main document.
    BelvoSceneTest::host()->rootContext()->setContextProperty(QStringLiteral("dynBarsContainer"),
                                                              QVariant::fromValue<QObject*>(BelvoSceneTest::rootUI()));
    m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
}

void tst_HandlingControls::cleanupTestCase()
{
    m_cameraScene.reset();
    BelvoSceneTest::host()->rootContext()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant());
    m_manager.reset();
}

// Each type's maker makes its class over the device it is given; the meters' maker takes water
// meters only, the renderers' and the pool's any live device.
void tst_HandlingControls::madeByTheirRows()
{
    Direct<Entities::EngineryObject> plain(Type::AudioRenderer, 12, m_manager.get());
    QVERIFY(qobject_cast<C::AudioRendererControl*>(made(Type::AudioRenderer, plain.entity.get()).get()));
    QVERIFY(qobject_cast<C::VideoRendererControl*>(made(Type::VideoRenderer, plain.entity.get()).get()));
    QVERIFY(qobject_cast<C::PoolControl*>(made(Type::Pool, plain.entity.get()).get()));
    for (Type::Enum meter : {Type::ColdWaterMeter, Type::HotWaterMeter, Type::WasteWaterMeter}) {
        Direct<Entities::WaterMeterObject> device(meter, 76, m_manager.get());
        const std::unique_ptr<E::DadodControl> control = made(meter, device.entity.get());
        QVERIFY(qobject_cast<C::WaterMeterControl*>(control.get()));
        QCOMPARE(control->entity(), static_cast<Entities::EngineryShell*>(device.entity.get()));
        QVERIFY(!control->parent());
        QVERIFY(!made(meter, plain.entity.get()));
    }
    // A camera's and a door phone's makers take their own class only.
    const LightTest::Device camera = MediaTest::device(QStringLiteral("Camera"), 81, m_manager.get());
    const LightTest::Device phone = MediaTest::device(QStringLiteral("DoorPhone"), 83, m_manager.get());
    QVERIFY(qobject_cast<C::CameraControl*>(made(Type::Camera, camera.object.get()).get()));
    const std::unique_ptr<E::DadodControl> phoneControl = made(Type::DoorPhone, phone.object.get());
    QVERIFY(qobject_cast<C::DoorPhoneControl*>(phoneControl.get()));
    QCOMPARE(phoneControl->objectName(), QStringLiteral("DoorPhoneControl"));
    for (Type::Enum kind : {Type::Camera, Type::DoorPhone}) {
        QVERIFY(!made(kind, plain.entity.get()));
        QVERIFY(!made(kind, kind == Type::Camera ? phone.object.get() : camera.object.get()));
    }
    QVERIFY(C::DoorPhoneControl::staticMetaObject.indexOfSignal("sipState(int)") >= 0);
    for (const char* slot : {"closed()", "acceptCall()", "closeCall()", "pass()", "mute()", "repaint_Editor()"})
        QVERIFY2(C::DoorPhoneControl::staticMetaObject.indexOfSlot(slot) >= 0, slot);
    QVERIFY(C::CameraControl::staticMetaObject.indexOfSlot("repaint_Editor()") >= 0);
    // Only the meter's control declares its repaint a slot of the media ones.
    QVERIFY(C::WaterMeterControl::staticMetaObject.indexOfSlot("repaint_Editor()") >= 0);
    for (const QMetaObject* m : {&C::AudioRendererControl::staticMetaObject, &C::VideoRendererControl::staticMetaObject,
                                 &C::PoolControl::staticMetaObject}) {
        QCOMPARE(m->methodCount(), E::DadodControl::staticMetaObject.methodCount());
        QCOMPARE(m->propertyCount(), E::DadodControl::staticMetaObject.propertyCount());
    }
}

// Drawn and picked surfaces by index, in the order they are added (every surface of a kind, kind
// by kind); which write depth (a camera's first frame and beam only); the first surface of each
// kind painted from its group, later ones and the kinds the type does not colour left alone. None
// and LimitedDetails make the drawn ones transparent and leave the rest; Reviewer paints as
// Editor. A door phone draws and picks nothing and, never valid, paints its frame and beam in the
// invalid colour.
void tst_HandlingControls::surfacesAndColours_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QVector<int>>("drawn");
    QTest::addColumn<QVector<int>>("picked");
    QTest::addColumn<QStringList>("fills"); // per surface, as an Editor sees it
    QTest::addColumn<QVector<int>>("depth");

    const QString m = QStringLiteral("multiroom.");
    const QString h = QStringLiteral("handling.");
    QTest::newRow("camera") << int(Type::Camera) << "CFZSFZ" << QVector<int>{1, 4, 2, 5}
                            << QVector<int>{1, 4, 2, 5, 0}
                            << QStringList{"-", h + "cameraFrame", h + "cameraBeam", "-", "-", "-"}
                            << QVector<int>{1, 2};
    QTest::newRow("camera without a beam") << int(Type::Camera) << "SF" << QVector<int>{1} << QVector<int>{1}
                                           << QStringList{"-", h + "cameraFrame"} << QVector<int>{1};
    QTest::newRow("door phone") << int(Type::DoorPhone) << "SZFZ" << QVector<int>() << QVector<int>()
                                << QStringList{"-", h + "doorPhoneInvalid", h + "doorPhoneInvalid", "-"}
                                << QVector<int>();
    const QString w = QStringLiteral("water.");
    QTest::newRow("audio renderer") << int(Type::AudioRenderer) << "SFCFZ" << QVector<int>{1, 3, 0}
                                    << QVector<int>{1, 3, 0, 2}
                                    << QStringList{m + "audioRendererState", m + "audioRendererFrame",
                                                   m + "audioRendererClick", "-", "-"} << QVector<int>();
    QTest::newRow("video renderer") << int(Type::VideoRenderer) << "ZCSFZP" << QVector<int>{3, 2, 0, 4}
                                    << QVector<int>{3, 2, 0, 4, 1}
                                    << QStringList{m + "videoRendererZone", m + "videoRendererClick",
                                                   m + "videoRendererState", m + "videoRendererFrame", "-", "-"} << QVector<int>();
    QTest::newRow("video renderer without a zone") << int(Type::VideoRenderer) << "FSC" << QVector<int>{0, 1}
                                                   << QVector<int>{0, 1, 2}
                                                   << QStringList{m + "videoRendererFrame", m + "videoRendererState",
                                                                  m + "videoRendererClick"} << QVector<int>();
    QTest::newRow("pool") << int(Type::Pool) << "CZFSF" << QVector<int>{2, 4, 1} << QVector<int>{2, 4, 1, 0}
                          << QStringList{w + "poolControlClick", w + "poolControlZone", w + "poolControlFrame", "-", "-"} << QVector<int>();
    QTest::newRow("cold water meter") << int(Type::ColdWaterMeter) << "PSCF" << QVector<int>{1, 0}
                                      << QVector<int>{2, 1, 0}
                                      << QStringList{w + "main", w + "waterMeterColdFill", "-", "-"} << QVector<int>();
    QTest::newRow("hot water meter") << int(Type::HotWaterMeter) << "SPS" << QVector<int>{0, 2, 1}
                                     << QVector<int>{0, 2, 1}
                                     << QStringList{w + "waterMeterHotFill", w + "main", "-"} << QVector<int>();
    QTest::newRow("waste water meter") << int(Type::WasteWaterMeter) << "CSP" << QVector<int>{1, 2}
                                       << QVector<int>{0, 1, 2} << QStringList{"-", w + "waterMeterWasteFill", w + "main"} << QVector<int>();
    QTest::newRow("meter without a pointer") << int(Type::ColdWaterMeter) << "S" << QVector<int>{0} << QVector<int>{0}
                                             << QStringList{w + "waterMeterColdFill"} << QVector<int>();
    QTest::newRow("a model without the kinds") << int(Type::Pool) << "SB" << QVector<int>() << QVector<int>()
                                               << QStringList{"-", "-"} << QVector<int>();
}

void tst_HandlingControls::surfacesAndColours()
{
    QFETCH(int, type);
    QFETCH(QString, kinds);
    QFETCH(QVector<int>, drawn);
    QFETCH(QVector<int>, picked);
    QFETCH(QStringList, fills);
    QFETCH(QVector<int>, depth);

    const Type::Enum kind = Type::Enum(type);
    constexpr int kId = 40;
    const std::unique_ptr<LightTest::Record> rec = LightTest::record(typeName(kind), kId);
    // The family's own class where it has one, the plain live device for the rest.
    std::unique_ptr<Entities::EngineryObject> owned = MediaTest::build(*rec, m_manager.get());
    if (!owned)
        owned = std::make_unique<Entities::EngineryObject>(&rec->enginery, rec->providers, m_manager.get());
    Entities::EngineryObject* device = owned.get();
    if (kind == Type::DoorPhone)
        QVERIFY(!device->valid());
    const std::unique_ptr<E::DadodControl> control = made(kind, device);
    QVERIFY(control);
    giveSurfaces(*control, kinds);
    QCOMPARE(indices(control->renderSurfaceInds()), drawn);
    QCOMPARE(indices(control->clickSurfaceInds()), picked);
    QVector<int> writing;
    for (size_t n = 0; n < control->surfaces().size(); ++n) {
        if (control->surfaces()[n].writeToDepth)
            writing << int(n);
    }
    QCOMPARE(writing, depth);

    QStringList names;
    const std::unique_ptr<O::Logic::Skin> skin = distinctSkin(names);
    QVERIFY(skin->water().waterMeterHotFill != skin->water().main);
    O::Logic::Skin* before = E::skinSettings();
    E::setSkinSettings(skin.get());
    const auto back = qScopeGuard([before] { E::setSkinSettings(before); });

    const auto reset = [&control] {
        for (E::DadodSurface& s : control->surfaces())
            s.fillColor = s.edgeColor = kUntouched;
    };
    const auto paintAs = [&](Rights::Enum rights) {
        m_manager->initAR(O::Synchronizer::INavoManager::PairRights{{qMakePair(-1, kId), rights}});
        device->invalidateAccessRights(-1);
        QCOMPARE(device->relAccessRights(), rights);
        reset();
        control->repaintStep();
    };
    const auto rightsBack = qScopeGuard([this] { m_manager->releaseAR(); });
    for (Rights::Enum rights : {Rights::Editor, Rights::Reviewer}) {
        paintAs(rights);
        QCOMPARE(fillsOf(*control, *skin, names), fills);
        // Only fills are written; the outlines keep the model's.
        for (const E::DadodSurface& s : control->surfaces())
            QCOMPARE(s.edgeColor, kUntouched);
    }
    for (Rights::Enum rights : {Rights::None, Rights::LimitedDetails}) {
        paintAs(rights);
        QStringList hidden;
        for (int n = 0; n < fills.size(); ++n)
            hidden << QStringLiteral("-");
        for (int n : drawn)
            hidden[n] = QStringLiteral("transparent");
        QCOMPARE(fillsOf(*control, *skin, names), hidden);
        for (int n : drawn)
            QCOMPARE(control->surfaces()[size_t(n)].edgeColor, QColor(Qt::transparent));
    }
}

namespace {

constexpr int kRoom = 4;
constexpr int kMultiroom = 102;
constexpr int kWater = 103;

// A location whose water group holds the three meters and whose multiroom group holds none, the
// project on the recording session manager in the root UI, and the group's side bar as the
// shell's group manager makes it.
class SideBarSite
{
public:
    explicit SideBarSite(O::Zir::DuvovodazType::Enum group)
        : m_group(group)
    {
        project.classes([](Entities::EntityFactory& live) {
            Entities::EntityFactory simulated(Entities::FactorySide::Simulated);
            Entities::registerSecurityEntities(live, simulated);
        });
        project.enginery(76, "ColdWaterMeter").enginery(77, "HotWaterMeter").enginery(78, "WasteWaterMeter");
        project.records().subsystem(kWater, "Water", kRoom, QJsonArray{76, 77, 78});
        project.records().subsystem(kMultiroom, "Multiroom", kRoom, QJsonArray());
        project.model(BelvoSceneTest::model(40, {}));
        project.location(BelvoSceneTest::location(kRoom, "Office", {BelvoSceneTest::view("front", {0, -800, 400}, {0, 0, 0}, {BelvoSceneTest::placed(40)})},
                                                  {BelvoSceneTest::locationModel(40, {})}));
        project.build();
        for (int id : {kWater, kMultiroom}) {
            if (Entities::DuvovodazShell* shell = project.registry()->getDuvovodaz(id).data())
                shell->invalidateAccessRights(false);
        }
        BelvoSceneTest::rootUI()->setProject(project.project(), kRoom);

        bar = BelvoSceneTest::createSideBar(int(group));
    }

    ~SideBarSite()
    {
        bar.reset();
        BelvoSceneTest::rootUI()->setProject(nullptr);
    }

    State* state() const { return BelvoSceneTest::rootUI()->subgStates()[size_t(m_group)]; }

    BelvoSceneTest::SceneProject project;
    std::unique_ptr<E::EngineryGroup> bar;

private:
    O::Zir::DuvovodazType::Enum m_group;
};

// How QML writes a colour into a text.
QString qmlText(const QColor& colour)
{
    return colour.alpha() == 255 ? colour.name(QColor::HexRgb) : colour.name(QColor::HexArgb);
}

} // namespace

void tst_HandlingControls::sideBars_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("subsystem");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("colour");
    QTest::newRow("multiroom") << int(O::Zir::DuvovodazType::Multiroom) << kMultiroom << "MultiroomSideBar"
                               << "image://orvel/Classic/Images/Duvovodaz/MultiRoom/mrooms.svg?application.system1="
                               << "multiroom.main";
    QTest::newRow("water") << int(O::Zir::DuvovodazType::Water) << kWater << "WaterSideBar"
                           << "image://orvel/Classic/Images/Duvovodaz/Water/duvovodaz.svg?application.system1="
                           << "water.main";
}

// The group's own bar over its group: its name, the icon in the group's colour, and the widths
// it takes as the group's state moves, 3c + 2i expanded and 4c + 3i full page.
void tst_HandlingControls::sideBars()
{
    QFETCH(int, group);
    QFETCH(int, subsystem);
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(QString, colour);

    SideBarSite site(static_cast<O::Zir::DuvovodazType::Enum>(group));
    QVERIFY(site.bar);
    QCOMPARE(site.bar->objectName(), name);
    QTRY_COMPARE(site.bar->property("subgShell").value<QObject*>(),
                 static_cast<QObject*>(site.project.registry()->getDuvovodaz(subsystem).data()));
    QQuickItem* icon = BelvoShellTest::findItem(site.bar.get(), QStringLiteral("icon"));
    QVERIFY(icon);
    const QColor main = BelvoSceneTest::host()->skin()->getValueByPath(colour).value<QColor>();
    QVERIFY(main.isValid());
    QCOMPARE(icon->property("source").toUrl().toString(), image + qmlText(main));

    const QObject* ui = BelvoSceneTest::host()->rootContext()->contextProperty("ui").value<QObject*>();
    QVERIFY(ui);
    const qreal c = ui->property("c").toReal();
    const qreal i = ui->property("i").toReal();
    QVERIFY(c > 0 && i > 0);
    for (State::Enum state : {State::EXPANDED, State::MONOPOLY, State::EXPANDED}) {
        site.state()->changeState(state);
        const qreal width = state == State::MONOPOLY ? 4 * c + 3 * i : 3 * c + 2 * i;
        QTRY_VERIFY2(!site.bar->property("animating").toBool() && qFuzzyCompare(site.bar->width(), width),
                     qPrintable(QStringLiteral("%1 against %2").arg(site.bar->width()).arg(width)));
        QVERIFY(site.bar->isVisible());
    }
}

namespace {

constexpr int kCamera = 81;
constexpr int kPhone = 83;
const char* const kPath = "rtsp://127.0.0.1:9/door";

// A door phone with its unlock command (or none) and its camera (or none), its control made by
// the composition's maker, awake, and a ring that records; the previous ring back at the end.
class PhoneSite
{
public:
    PhoneSite(O::Synchronizer::INavoManager* manager, bool withCamera, const QString& unlock = QStringLiteral("#1"))
        : m_before(O::GetDoorphoneRing())
        , m_cameraRec(LightTest::record(QStringLiteral("Camera"), kCamera,
                                        QJsonObject{{"url", QLatin1String(kPath)}, {"codec", "Mjpeg"}}))
        , m_phoneRec(LightTest::record(QStringLiteral("DoorPhone"), kPhone))
    {
        m_ring = std::make_unique<MediaTest::RecordingRing>();
        if (withCamera)
            camera = QSharedPointer<Entities::CameraObject>::create(&m_cameraRec->enginery, m_cameraRec->providers, manager);
        phone = std::make_unique<Entities::DoorPhoneObject>(&m_phoneRec->enginery, m_phoneRec->providers, unlock,
                                                            QStringLiteral("sip:door@127.0.0.1"), camera, manager);
        control.reset(qobject_cast<C::DoorPhoneControl*>(E::controlMaker(Type::DoorPhone)(phone.get())));
    }

    ~PhoneSite()
    {
        control.reset();
        BelvoSceneTest::flushDeletions();
        m_ring.reset();
        O::SetDoorphoneRing(m_before);
    }

    QStringList ring() const { return m_ring->calls; }
    void clearRing() { m_ring->calls.clear(); }
    // The call bars in the bars' container.
    static QList<E::ModalBar*> bars()
    {
        return LightTestSupport::barsNamed(BelvoSceneTest::rootUI(), QStringLiteral("DoorPhone"));
    }

    QSharedPointer<Entities::CameraObject> camera;
    std::unique_ptr<Entities::DoorPhoneObject> phone;
    std::unique_ptr<C::DoorPhoneControl> control;

private:
    O::System::IDoorphoneRing* m_before;
    std::unique_ptr<MediaTest::RecordingRing> m_ring;
    std::unique_ptr<LightTest::Record> m_cameraRec;
    std::unique_ptr<LightTest::Record> m_phoneRec;
};

QQuickItem* childNamed(QQuickItem* parent, const char* name)
{
    return BelvoShellTest::findItem(parent, QLatin1String(name));
}

} // namespace

// Waking opens the bar only for a ringing call whose message was taken; then the message is
// accepted (the ring stops) and its mark reset. Otherwise nothing shows.
void tst_HandlingControls::doorPhoneWakes_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("bars");
    QTest::newRow("ringing, taken") << 1 << true << 1;
    QTest::newRow("ringing, not taken") << 1 << false << 0;
    QTest::newRow("idle, taken") << 0 << true << 0;
    QTest::newRow("connected, taken") << 3 << true << 0;
}

void tst_HandlingControls::doorPhoneWakes()
{
    QFETCH(int, state);
    QFETCH(bool, taken);
    QFETCH(int, bars);

    PhoneSite site(m_manager.get(), true);
    site.phone->setState(state);
    if (taken)
        site.phone->messageAccepted();
    QVERIFY(PhoneSite::bars().isEmpty());
    site.clearRing();
    if (bars) {
        QLoggingCategory::setFilterRules(QStringLiteral("belvo.ui.controls.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "DoorPhoneObject::messageAccepted");
        QTest::ignoreMessage(QtDebugMsg, "openbar state: 1");
    }
    const auto quiet = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    site.control->Awake();
    QCOMPARE(PhoneSite::bars().size(), bars);
    QCOMPARE(site.control->bar() != nullptr, bars > 0);
    QCOMPARE(site.phone->getMessageAccepted(), taken && !bars);
    QCOMPARE(site.ring().contains(QStringLiteral("stop")), bars > 0);
    if (E::ModalBar* bar = site.control->bar())
        QVERIFY(LightTestSupport::closeBar(bar));
}

// The bar gets the door's camera and unlock command before the first state, so the open-door
// button shows for a connected call from the start; the state moves its buttons; its buttons
// reach the control; closing a connected call releases the bar, stops the ring and leaves no
// connection. Without a camera the bar gets no stream.
void tst_HandlingControls::doorPhoneBarFollowsTheCall()
{
    for (const bool withCamera : {true, false}) {
        PhoneSite site(m_manager.get(), withCamera);
        site.control->Awake();
        site.phone->setState(3);
        site.phone->messageAccepted();
        QPointer<E::ModalBar> bar = site.control->bar();
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QStringLiteral("DoorPhone"));
        QCOMPARE(childNamed(bar, "caption")->property("text").toString(), QStringLiteral("DoorPhone"));
        QCOMPARE(bar->property("url").toString(), withCamera ? QLatin1String(kPath) : QString());
        QCOMPARE(bar->property("codec").toString(), withCamera ? QStringLiteral("Mjpeg") : QString());
        QVERIFY(bar->property("hasDtfm").toBool());
        QQuickItem* open = childNamed(bar, "openButton");
        QQuickItem* answer = childNamed(bar, "answerButton");
        QVERIFY(open && answer);
        QVERIFY(open->isVisible() || !bar->isVisible());
        QVERIFY(open->property("visible").toBool());
        QVERIFY(!answer->property("isActive").toBool());
        site.phone->setState(1);
        QVERIFY(!open->property("visible").toBool());
        QVERIFY(answer->property("isActive").toBool());
        QMetaObject::invokeMethod(bar, "answer");
        QMetaObject::invokeMethod(bar, "pass");
        QMetaObject::invokeMethod(bar, "mute");

        site.phone->setState(3);
        site.clearRing();
        QVERIFY(LightTestSupport::closeBar(bar));
        QVERIFY(!site.control->bar());
        QCOMPARE(site.ring(), QStringList{QStringLiteral("stop")});
        QVERIFY(PhoneSite::bars().isEmpty());
    }
    // No unlock command: no open-door button in a connected call.
    PhoneSite site(m_manager.get(), true, QString());
    site.control->Awake();
    site.phone->setState(3);
    site.phone->messageAccepted();
    QVERIFY(site.control->bar());
    QVERIFY(!site.control->bar()->property("hasDtfm").toBool());
    QVERIFY(!childNamed(site.control->bar(), "openButton")->property("visible").toBool());
    QVERIFY(LightTestSupport::closeBar(site.control->bar()));
}

// A second take while the bar is open updates that bar instead of opening another; closing it
// leaves none behind, and the next take opens a fresh one.
void tst_HandlingControls::doorPhoneKeepsOneBar()
{
    PhoneSite site(m_manager.get(), true);
    site.control->Awake();
    site.phone->setState(1);
    site.phone->messageAccepted();
    QPointer<E::ModalBar> first = site.control->bar();
    QVERIFY(first);
    site.phone->setState(3);
    site.phone->messageAccepted();
    QCOMPARE(site.control->bar(), first.data());
    QCOMPARE(PhoneSite::bars().size(), 1);
    QVERIFY(childNamed(first, "openButton")->property("visible").toBool());
    // Its buttons reach the control (a disconnection finds each link).
    for (const auto& link : {std::make_pair(SIGNAL(answer()), SLOT(acceptCall())), std::make_pair(SIGNAL(pass()), SLOT(pass())),
                             std::make_pair(SIGNAL(mute()), SLOT(mute()))})
        QVERIFY2(QObject::disconnect(first, link.first, site.control.get(), link.second), link.first);
    QVERIFY(LightTestSupport::closeBar(first));
    QVERIFY(PhoneSite::bars().isEmpty());

    site.phone->messageAccepted();
    QPointer<E::ModalBar> second = site.control->bar();
    QVERIFY(second);
    QCOMPARE(PhoneSite::bars().size(), 1);
    // A control that goes with its bar open takes the bar along.
    site.control.reset();
    QTRY_VERIFY(!second);
}

// Asleep the control hears neither a taken call nor a state; waking again picks a ringing,
// taken call up.
void tst_HandlingControls::doorPhoneSleeps()
{
    PhoneSite site(m_manager.get(), true);
    site.control->Awake();
    site.control->Sleep();
    QSignalSpy states(site.control.get(), &C::DoorPhoneControl::sipState);
    site.phone->setState(1);
    site.phone->messageAccepted();
    QVERIFY(!site.control->bar());
    QCOMPARE(states.count(), 0);
    // messageAccepted() accepts the message; the mark stays for the next waking.
    QVERIFY(site.phone->getMessageAccepted());
    site.control->Awake();
    QVERIFY(site.control->bar());
    QVERIFY(LightTestSupport::closeBar(site.control->bar()));
}

namespace {

// A document of the handling group made by the host's engine, or null with its errors warned.
std::unique_ptr<QObject> makeDocument(const char* path, const QVariantMap& properties = {})
{
    QQmlComponent component(BelvoSceneTest::host(), QUrl(QLatin1String(path)));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
    if (!made)
        qWarning() << component.errors();
    return made;
}

} // namespace

// The wall's columns and video height by hand: n cameras in W x H with spacing s, gap i and
// caption t. One camera takes one column; the widest tiles win, the first count on ties.
void tst_HandlingControls::wallLayout_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("W");
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("i");
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("videoHeight");
    // c = 1: h = 1000 - 20 = 980, dh = 980 - 20 - 20 - 30 = 910, dw = 1233.3 fits 2000.
    QTest::newRow("one camera") << 1 << 2000.0 << 1000.0 << 10.0 << 10.0 << 20.0 << 1 << 910.0;
    // c = 1: r = 2, h = 485, dh = 415, dw = 573.3; area 2·573.3·485 = 556 133.
    // c = 2: r = 1, h = 980, dh = 910, dw = 1233.3 > (1000 - 10) / 2 = 495: dw = 495,
    // dh = 351.25, h = 421.25; area 2·495·421.25 = 417 037.5. One column wins.
    QTest::newRow("two, narrow") << 2 << 1000.0 << 1000.0 << 10.0 << 10.0 << 20.0 << 1 << 415.0;
    // c = 1: r = 2, h = 485, dh = 415, dw = 573.3 (area 556 133); c = 2: h = 980, dh = 910,
    // dw = 1233.3, and 2·1233.3 + 10 = 2476.7 fits 3000 (area 2·1233.3·980 = 2 417 333).
    QTest::newRow("two, wide") << 2 << 3000.0 << 1000.0 << 10.0 << 10.0 << 20.0 << 2 << 910.0;
    // c = 1: r = 4, h = 237.5, dh = 167.5, dw = 243.3 (area 4·243.3·237.5 = 231 166.7);
    // c = 2: r = 2, h = 485, dh = 415, dw = 573.3, 2·573.3 + 10 = 1156.7 > 1000: dw = 495,
    // dh = 351.25, h = 421.25 (area 4·495·421.25 = 834 075); c = 3: r = 2, h = 485, dw = 573.3,
    // 1740 > 1000: dw = 326.7, dh = 225, h = 295 (area 385 466.7); c = 4: r = 1, dw = 242.5,
    // dh = 161.875, h = 231.875 (area 224 917.5). Two columns.
    QTest::newRow("four") << 4 << 1000.0 << 1000.0 << 10.0 << 10.0 << 20.0 << 2 << 351.25;
    // A square window of side 100 with no gaps and no caption, two cameras: c = 1 gives
    // dh = 50, dw = 66.7 (area 2·66.7·50 = 6666.7); c = 2 gives dw = 50, dh = 37.5, h = 37.5
    // (area 3750). One column.
    QTest::newRow("no gaps") << 2 << 100.0 << 100.0 << 0.0 << 0.0 << 0.0 << 1 << 50.0;
    // Equal areas: n = 2, W = 200, H = 150, no gaps: c = 1 gives h = 75, dh = 75, dw = 100
    // (area 15 000); c = 2 gives h = 150, dh = 150, dw = 200 > 100: dw = 100, dh = 75, h = 75
    // (area 15 000). The first wins.
    QTest::newRow("a tie") << 2 << 200.0 << 150.0 << 0.0 << 0.0 << 0.0 << 1 << 75.0;
}

void tst_HandlingControls::wallLayout()
{
    QFETCH(int, n);
    QFETCH(double, W);
    QFETCH(double, H);
    QFETCH(double, s);
    QFETCH(double, i);
    QFETCH(double, t);
    QFETCH(int, columns);
    QFETCH(double, videoHeight);

    const std::unique_ptr<QObject> wall = makeDocument("qrc:/Classic/Duvovodaz/Handling/CameraWall.qml");
    QVERIFY(wall);
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(wall.get(), "computeLayout", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, n),
                                      Q_ARG(QVariant, W), Q_ARG(QVariant, H), Q_ARG(QVariant, s), Q_ARG(QVariant, i),
                                      Q_ARG(QVariant, t)));
    const QVariantMap layout = result.toMap();
    QCOMPARE(layout.value(QStringLiteral("columns")).toInt(), columns);
    QVERIFY2(qAbs(layout.value(QStringLiteral("videoHeight")).toDouble() - videoHeight) < 1e-6,
             qPrintable(layout.value(QStringLiteral("videoHeight")).toString()));
}

// The beam from the label S to the top centre E = (w/2, 0) of a tile w = 200 wide: none while S
// lies less than 20 above the tile; a 45° leg into (w/2, -20) from whichever side when S lies
// further aside than above; else a 45° leg from S to above E.
void tst_HandlingControls::ribbonBeams_data()
{
    QTest::addColumn<QPointF>("label");
    QTest::addColumn<QVariantList>("points");
    const auto pts = [](std::initializer_list<QPointF> list) {
        QVariantList out;
        for (const QPointF& p : list)
            out << p;
        return out;
    };
    QTest::newRow("below the top") << QPointF(100, 10) << QVariantList();
    QTest::newRow("just under 20 above") << QPointF(100, -19) << QVariantList();
    // d = (-400, 80): aside; P2 = (100 + (-20) - (-100), -100) = (180, -100).
    QTest::newRow("far right") << QPointF(500, -100)
                               << pts({{500, -100}, {100 + (-20) - (-100), -100}, {100, -20}, {100, 0}});
    // d = (300, 80): aside; P2 = (100 + 20 - 100, -100) = (20, -100).
    QTest::newRow("far left") << QPointF(-200, -100) << pts({{-200, -100}, {20, -100}, {100, -20}, {100, 0}});
    // d = (-50, 280): above; (E.x, S.y + 50).
    QTest::newRow("short form") << QPointF(150, -300) << pts({{150, -300}, {100, -250}, {100, 0}});
    QTest::newRow("right above") << QPointF(100, -20) << pts({{100, -20}, {100, -20}, {100, 0}});
}

void tst_HandlingControls::ribbonBeams()
{
    QFETCH(QPointF, label);
    QFETCH(QVariantList, points);

    const std::unique_ptr<QObject> ribbon = makeDocument("qrc:/Classic/Duvovodaz/Handling/CameraRibbonLegend.qml");
    QVERIFY(ribbon);
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(ribbon.get(), "beamPoints", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, label.x()), Q_ARG(QVariant, label.y()), Q_ARG(QVariant, 200.0)));
    QVariantList got;
    for (const QVariant& p : result.toList())
        got << p.toPointF();
    QCOMPARE(got, points);
}

namespace {

constexpr int kHall = 6;
constexpr int kHandling = 109;
constexpr int kCam2 = 81;
constexpr int kCam10 = 82;
constexpr int kStray = 86;
const QVector3D kRoomEye(0, -800, 400);
const QVector3D kCam2Eye(-100, -300, 200);
const QVector3D kStrayEye(100, -300, 200);
const char* const kSecretPath = "rtsp://viewer:s3cr3tword@127.0.0.1:9/cam10";
const char* const kMarkedName = "<i>Cam 10</i>";

QList<E::ModalBar*> viewers()
{
    return LightTestSupport::barsNamed(BelvoSceneTest::rootUI(), QStringLiteral("cameraViewerBar"));
}

QStringList namesOf(const QVariant& cameras)
{
    QStringList names;
    for (const QVariant& c : cameras.toList())
        names << c.value<QObject*>()->property("name").toString();
    return names;
}

} // namespace

// A hall whose handling subsystem holds "Cam 2" (81) and "<i>Cam 10</i>" (82, with credentials in
// its address), and a third camera (86)
// outside it; 81 and 86 have a view of their own in the hall, 82 none. The session holds the
// records (the scene's index), the root UI and a scene item show the test's own project.
class tst_HandlingControls::CameraScene
{
public:
    CameraScene()
    {
        E::FFmpeg::init();
        auto& records = project.records();
        const QJsonObject stream{{"url", "rtsp://127.0.0.1:9/cam"}, {"codec", "Mjpeg"}, {"player", "FFmpeg"}};
        records.enginery(kCam2, "Camera", {}, stream).named(kCam2, QStringLiteral("Cam 2"));
        // Markup in its name and credentials in its address, neither of which may show.
        records.enginery(kCam10, "Camera", {}, QJsonObject{{"url", QLatin1String(kSecretPath)}, {"codec", "Auto"}, {"player", "FFmpeg"}})
            .named(kCam10, QLatin1String(kMarkedName));
        records.enginery(kStray, "Camera", {}, stream).named(kStray, QStringLiteral("Cam 3"));
        records.subsystem(kHandling, "Handling", kHall, QJsonArray{kCam2, kCam10});
        QJsonArray surfaces;
        QJsonArray placed;
        for (int dev : {kCam2, kCam10, kStray}) {
            const float x = float(dev - kCam2) * 60.0f - 60.0f;
            surfaces.append(BelvoSceneTest::enginerySurface(dev, 'F', {BelvoTest::boxSubsurface({x, 0, 0}, {x + 40, 40, 40})}));
            surfaces.append(BelvoSceneTest::enginerySurface(dev, 'Z', {BelvoTest::boxSubsurface({x + 10, 10, -40}, {x + 30, 30, 0})}));
            QJsonObject device = BelvoSceneTest::device(dev);
            if (dev != kCam10)
                device.insert("controlArrangement", BelvoSceneTest::view("cam", dev == kCam2 ? kCam2Eye : kStrayEye, {0, 0, 0},
                                                                         {BelvoSceneTest::placed(50)}));
            placed.append(device);
        }
        // Labels from left to right Cam 2, Cam 10, the stray camera: the ribbon's order.
        QJsonArray labels;
        for (int dev : {kCam2, kCam10, kStray})
            labels.append(BelvoSceneTest::label(dev, {float(dev - kCam2) * 60.0f - 40.0f, 20, 50}));
        project.model(BelvoSceneTest::model(50, {BelvoSceneTest::construction("#808080", {BelvoTest::boxSubsurface({-300, -100, -20}, {300, 200, 0})})},
                                            {}, surfaces, labels));
        project.location(BelvoSceneTest::location(kHall, "Hall", {BelvoSceneTest::view("front", kRoomEye, {0, 0, 0}, {BelvoSceneTest::placed(50)})},
                                                  {BelvoSceneTest::locationModel(50, {}, placed)}));
        project.classes([](Entities::EntityFactory& live) {
            Entities::EntityFactory simulated(Entities::FactorySide::Simulated);
            Entities::registerSecurityEntities(live, simulated);
        });
        project.build();
        for (int dev : {kCam2, kCam10, kStray})
            project.registry()->getEnginery(dev)->invalidateAccessRights(false);
        project.registry()->getDuvovodaz(kHandling)->invalidateAccessRights(false);
        ready = BelvoSceneTest::showInSession(project, 5150);
        if (!ready)
            return;
        sessionProject = BelvoSceneTest::rootUI()->project();
        BelvoSceneTest::rootUI()->setProject(project.project(), kHall);
        scene = BelvoSceneTest::createScene();
        BelvoSceneTest::host()->rootContext()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(scene.get()));
        scene->setProject(project.project());
        ready = QTest::qWaitFor([this] { return scene->models().size() == 1 && !scene->animated(); }, 30000);
    }

    ~CameraScene()
    {
        for (E::ModalBar* bar : viewers())
            LightTestSupport::closeBar(bar);
        BelvoSceneTest::host()->rootContext()->setContextProperty(QStringLiteral("dadod"), QVariant());
        scene.reset();
        BelvoSceneTest::rootUI()->setProject(sessionProject);
        BelvoSceneTest::flushDeletions();
        E::FFmpeg::release();
    }

    E::DadodControl* control(int dev) const { return scene->findControl(dev); }
    QVector3D eye() const { return scene->arrangement().aspect.eye; }
    // Back in the room's view with no move under way and no viewer.
    bool settled() const { return !scene->animated() && eye() == kRoomEye && viewers().isEmpty(); }

    BelvoSceneTest::SceneProject project;
    std::unique_ptr<E::Dadod> scene;
    Entities::Project* sessionProject = nullptr;
    bool ready = false;
};

tst_HandlingControls::CameraScene* tst_HandlingControls::cameraScene()
{
    if (!m_cameraScene)
        m_cameraScene = std::make_unique<CameraScene>();
    if (m_cameraScene->ready && BelvoSceneTest::rootUI()->project() != m_cameraScene->project.project())
        BelvoSceneTest::rootUI()->setProject(m_cameraScene->project.project(), kHall);
    return m_cameraScene->ready ? m_cameraScene.get() : nullptr;
}

// A tap flies to the camera's view and opens the viewer there over the hall's handling cameras
// in name order, on this camera ("<i>Cam 10" sorts before "Cam 2"), or on the first for a camera
// outside the list; closing flies back. A camera without a view of its own opens nothing.
void tst_HandlingControls::cameraClick_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("current");
    QTest::newRow("with its view") << kCam2 << true << 1;
    QTest::newRow("without a view") << kCam10 << false << 0;
    QTest::newRow("outside the handling list") << kStray << true << 0;
}

void tst_HandlingControls::cameraClick()
{
    QFETCH(int, camera);
    QFETCH(bool, opens);
    QFETCH(int, current);

    CameraScene* site = cameraScene();
    QVERIFY(site);
    QTRY_VERIFY(site->settled());
    auto* control = qobject_cast<C::CameraControl*>(site->control(camera));
    QVERIFY(control);
    QCOMPARE(LightTestSupport::signaturesOf(*control, control->renderSurfaceInds()), QStringList({"F", "Z"}));

    control->OnClick('F');
    if (!opens) {
        QVERIFY(!control->landingPending());
        QVERIFY(!site->scene->animated());
        QTest::qWait(50);
        QVERIFY(viewers().isEmpty());
        QCOMPARE(site->eye(), kRoomEye);
        return;
    }
    // The viewer waits for the landing.
    QVERIFY(viewers().isEmpty());
    QVERIFY(control->landingPending());
    QTRY_COMPARE(viewers().size(), 1);
    QVERIFY(!control->landingPending());
    QCOMPARE(site->eye(), camera == kCam2 ? kCam2Eye : kStrayEye);
    E::ModalBar* viewer = viewers().first();
    QCOMPARE(namesOf(viewer->property("cameras")), QStringList({kMarkedName, "Cam 2"}));
    QCOMPARE(viewer->property("current").toInt(), current);
    QVERIFY(LightTestSupport::closeBar(viewer));
    QTRY_VERIFY(site->settled());
}

// When the camera's view is already shown the animator would not move: the viewer opens at once
// and no wait is left behind, so a later move opens nothing. A second tap during the flight
// opens one viewer only.
void tst_HandlingControls::cameraAlreadyThere()
{
    CameraScene* site = cameraScene();
    QVERIFY(site);
    QTRY_VERIFY(site->settled());
    auto* control = qobject_cast<C::CameraControl*>(site->control(kCam2));
    QVERIFY(control);

    control->OnClick('F');
    control->OnClick('F');
    QTRY_COMPARE(viewers().size(), 1);
    QCOMPARE(site->eye(), kCam2Eye);
    // Closed without flying back: the camera's view stays shown.
    {
        E::ModalBar* viewer = viewers().first();
        QVERIFY(QObject::disconnect(viewer, &E::ModalBar::closed, control, nullptr));
        QVERIFY(LightTestSupport::closeBar(viewer));
    }
    QVERIFY(!site->scene->animated());
    QCOMPARE(site->eye(), kCam2Eye);

    control->OnClick('F');
    QCOMPARE(viewers().size(), 1);
    QVERIFY(!control->landingPending());
    QVERIFY(LightTestSupport::closeBar(viewers().first()));
    QTRY_VERIFY(site->settled());
    // The flight back and another move open nothing more.
    QSignalSpy stopped(site->scene->animator(), &E::DadodAnimator::stopped);
    site->scene->animator()->changeLocation(kHall);
    QTRY_VERIFY(stopped.count() >= 1);
    QTest::qWait(50);
    QVERIFY(viewers().isEmpty());
}

// The viewer holds the cameras: it closes as soon as the project goes, before the registry does.
void tst_HandlingControls::viewerGoesWithTheProject()
{
    CameraScene* site = cameraScene();
    QVERIFY(site);
    QTRY_VERIFY(site->settled());
    site->control(kCam2)->OnClick('F');
    QTRY_COMPARE(viewers().size(), 1);
    QPointer<E::ModalBar> viewer = viewers().first();
    BelvoSceneTest::rootUI()->setProject(nullptr);
    QTRY_VERIFY(!viewer);
    BelvoSceneTest::rootUI()->setProject(site->project.project(), kHall);
    site->scene->animator()->resetArrangement(false);
    QTRY_VERIFY(site->settled());
}

// A camera control that goes while its flight is under way leaves nothing waiting on the
// animator: the landing opens no viewer.
void tst_HandlingControls::flightOutlivesItsCamera()
{
    CameraScene* site = cameraScene();
    QVERIFY(site);
    QTRY_VERIFY(site->settled());
    QPointer<E::DadodControl> control = site->control(kCam2);
    QVERIFY(control);
    QSignalSpy stopped(site->scene->animator(), &E::DadodAnimator::stopped);
    control->OnClick('F');
    QVERIFY(qobject_cast<C::CameraControl*>(control)->landingPending());
    // The scene's models and their controls go with the project, the animator stays.
    site->scene->setProject(nullptr);
    QTRY_VERIFY(!control);
    QTRY_VERIFY(stopped.count() >= 1);
    QTest::qWait(50);
    QVERIFY(viewers().isEmpty());
    site->scene->setProject(site->project.project());
    QTRY_VERIFY(site->scene->models().size() == 1 && !site->scene->animated());
    site->scene->animator()->resetArrangement(false);
    QTRY_VERIFY(site->settled());
}

// Camera names are plain text in the viewer's caption and the wall's tiles, and a camera's
// credentials reach neither a caption nor the log while its video tries to play.
void tst_HandlingControls::namesPlainAndNoSecrets()
{
    CameraScene* site = cameraScene();
    QVERIFY(site);
    QTRY_VERIFY(site->settled());
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const auto quiet = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    BelvoTest::MessageCapture log(false);

    site->control(kCam2)->OnClick('F');
    QTRY_COMPARE(viewers().size(), 1);
    E::ModalBar* viewer = viewers().first();
    viewer->setProperty("current", 0);
    QQuickItem* caption = childNamed(viewer, "caption");
    QTRY_COMPARE(caption->property("text").toString(), QLatin1String(kMarkedName));
    QCOMPARE(caption->property("textFormat").toInt(), int(Qt::PlainText));
    QQuickItem* video = childNamed(viewer, "cameraVideo_0");
    QVERIFY(video);
    QTRY_COMPARE(childNamed(video, "status")->property("text").toString(), QStringLiteral("Init error"));

    std::unique_ptr<QObject> wall = makeDocument("qrc:/Classic/Duvovodaz/Handling/CameraWall.qml",
                                                 {{QStringLiteral("object"), QVariant::fromValue<QObject*>(
                                                       site->project.registry()->getDuvovodaz(kHandling).data())}});
    QVERIFY(wall);
    QQuickItem* tile = childNamed(qobject_cast<QQuickItem*>(wall.get()), "wallTile_0");
    QVERIFY(tile);
    QQuickItem* name = childNamed(tile, "name");
    QCOMPARE(name->property("text").toString(), QLatin1String(kMarkedName));
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
    QTRY_COMPARE(childNamed(childNamed(tile, "wallVideo_0"), "status")->property("text").toString(),
                 QStringLiteral("Init error"));
    QCOMPARE(childNamed(qobject_cast<QQuickItem*>(wall.get()), "caption")->property("text").toString(),
             QStringLiteral("All cameras"));
    wall.reset();

    QVERIFY(LightTestSupport::closeBar(viewer));
    QTRY_VERIFY(site->settled());
    QVERIFY(!log.texts().isEmpty());
    QVERIFY2(!log.contains(QStringLiteral("s3cr3tword")), "a camera's password in the log");
}

// The handling side bar over the hall: the scene's building in wireframe exactly while the bar is
// full page; its button opens one wall and brings that one back, its active state following the
// wall. The ribbon lists the cameras on the scene the user may see, by their labels from left to
// right, rests while the wall or its own viewer is open, and opens the viewer over its own order.
void tst_HandlingControls::sideBarWallAndRibbon()
{
    CameraScene* site = cameraScene();
    QVERIFY(site);
    QTRY_VERIFY(site->settled());
    std::unique_ptr<E::EngineryGroup> bar = BelvoSceneTest::createSideBar(int(O::Zir::DuvovodazType::Handling));
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("HandlingSideBar"));
    auto* handling = site->project.registry()->getDuvovodaz(kHandling).data();
    QTRY_COMPARE(bar->property("subgShell").value<QObject*>(), static_cast<QObject*>(handling));
    State* state = BelvoSceneTest::rootUI()->subgStates()[size_t(O::Zir::DuvovodazType::Handling)];
    const auto stateBack = qScopeGuard([state] { state->changeState(State::EXPANDED); });
    for (State::Enum to : {State::MONOPOLY, State::EXPANDED, State::MONOPOLY, State::COLLAPSED}) {
        state->changeState(to);
        QCOMPARE(site->scene->wireframe(), to == State::MONOPOLY);
    }
    state->changeState(State::EXPANDED);

    const auto walls = [] { return LightTestSupport::barsNamed(BelvoSceneTest::rootUI(), QStringLiteral("CameraWall")); };
    QVERIFY(!bar->property("showCli").toBool());
    QVERIFY(QMetaObject::invokeMethod(bar.get(), "openWall"));
    QCOMPARE(walls().size(), 1);
    QPointer<E::ModalBar> wall = walls().first();
    QCOMPARE(wall->property("object").value<QObject*>(), static_cast<QObject*>(handling));
    QVERIFY(bar->property("showCli").toBool());
    QVERIFY(QMetaObject::invokeMethod(bar.get(), "openWall"));
    QCOMPARE(walls().size(), 1);
    QCOMPARE(walls().first(), wall.data());

    std::unique_ptr<QObject> ribbon = makeDocument("qrc:/Classic/Duvovodaz/Handling/CameraRibbonLegend.qml",
                                                   {{QStringLiteral("engGroup"), QVariant::fromValue<QObject*>(bar.get())}});
    QVERIFY(ribbon);
    QCOMPARE(namesOf(ribbon->property("cameras")), QStringList({"Cam 2", kMarkedName}));
    const QObject* ui = BelvoSceneTest::host()->rootContext()->contextProperty("ui").value<QObject*>();
    const int cells = int(ui->property("yCells").toUInt() / 4);
    QVERIFY(cells > 0);
    QCOMPARE(ribbon->property("height").toReal(), cells * ui->property("c").toReal() + (cells - 1) * ui->property("i").toReal());
    QVERIFY(!ribbon->property("tilesActive").toBool());
    QVERIFY(LightTestSupport::closeBar(wall));
    QVERIFY(!bar->property("showCli").toBool());
    QVERIFY(ribbon->property("tilesActive").toBool());

    QVERIFY(QMetaObject::invokeMethod(ribbon.get(), "openViewer", Q_ARG(QVariant, 1)));
    QCOMPARE(viewers().size(), 1);
    QCOMPARE(namesOf(viewers().first()->property("cameras")), QStringList({"Cam 2", kMarkedName}));
    QCOMPARE(viewers().first()->property("current").toInt(), 1);
    QVERIFY(!ribbon->property("tilesActive").toBool());
    QVERIFY(LightTestSupport::closeBar(viewers().first()));
    QVERIFY(ribbon->property("tilesActive").toBool());

    // A camera the user may not see leaves the ribbon.
    BelvoTest::RecordingNavoManager* manager = site->project.manager();
    Entities::EngineryShell* hidden = site->project.registry()->getEnginery(kCam10).data();
    manager->initAR(O::Synchronizer::INavoManager::PairRights{{qMakePair(-1, kCam10), Rights::None}});
    hidden->invalidateAccessRights(-1);
    const auto rightsBack = qScopeGuard([manager, hidden] {
        manager->releaseAR();
        hidden->invalidateAccessRights(false);
    });
    QCOMPARE(hidden->relAccessRights(), Rights::None);
    QVERIFY(QMetaObject::invokeMethod(ribbon.get(), "rebuild"));
    QCOMPARE(namesOf(ribbon->property("cameras")), QStringList({"Cam 2"}));
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_HandlingControls>(); });
}

#include "tst_handlingcontrols.moc"
