// The media, pool and water-meter controls as the program's composition makes them, over live
// devices built directly on the recording session manager (no registry builds renderers or
// pools): the surfaces they draw and pick, the colours they paint under each access level, with
// a skin whose every colour differs so that no swap hides; the multiroom and water side bars over
// a project that has both groups, moved through their states in the program's engine host.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/lighting/LightFixture.h"
#include "support/RecordingNavoManager.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/security/SecurityEntities.h"
#include "entities/security/live/WaterMeterObject.h"
#include "model/auth/AccessRights.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/handling/HandlingControls.h"
#include "ui/controls/media/AudioRendererControl.h"
#include "ui/controls/media/PoolControl.h"
#include "ui/controls/media/VideoRendererControl.h"
#include "ui/controls/media/WaterMeterControl.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/ColorGroups.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/support/ItemTree.h"

#include <QMetaProperty>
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

// A skin whose multiroom and water colours all differ, and the names of them all.
std::unique_ptr<O::Logic::Skin> distinctSkin(QStringList& names)
{
    auto skin = std::make_unique<O::Logic::Skin>();
    int n = 10;
    skin->setProperty("multiroom", QVariant::fromValue(spread(skin->multiroom(), n)));
    skin->setProperty("water", QVariant::fromValue(spread(skin->water(), n)));
    for (const char* group : {"multiroom", "water"}) {
        const QMetaObject* meta = std::strcmp(group, "water") == 0 ? skin->water().getActualStaticMetaObject()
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

private:
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
};

void tst_HandlingControls::initTestCase()
{
    QVERIFY(E::skinSettings());
    C::registerHandlingControls();
    m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
}

void tst_HandlingControls::cleanupTestCase()
{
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
    // Only the meter's control declares its repaint a slot.
    QVERIFY(C::WaterMeterControl::staticMetaObject.indexOfSlot("repaint_Editor()") >= 0);
    for (const QMetaObject* m : {&C::AudioRendererControl::staticMetaObject, &C::VideoRendererControl::staticMetaObject,
                                 &C::PoolControl::staticMetaObject}) {
        QCOMPARE(m->methodCount(), E::DadodControl::staticMetaObject.methodCount());
        QCOMPARE(m->propertyCount(), E::DadodControl::staticMetaObject.propertyCount());
    }
}

// Drawn and picked surfaces by index, in the order they are added (every surface of a kind, kind
// by kind); the first surface of each kind painted from its group, later ones and the kinds the
// type does not colour left alone. None and LimitedDetails make the drawn ones transparent and
// leave the rest; Reviewer paints as Editor.
void tst_HandlingControls::surfacesAndColours_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QVector<int>>("drawn");
    QTest::addColumn<QVector<int>>("picked");
    QTest::addColumn<QStringList>("fills"); // per surface, as an Editor sees it

    const QString m = QStringLiteral("multiroom.");
    const QString w = QStringLiteral("water.");
    QTest::newRow("audio renderer") << int(Type::AudioRenderer) << "SFCFZ" << QVector<int>{1, 3, 0}
                                    << QVector<int>{1, 3, 0, 2}
                                    << QStringList{m + "audioRendererState", m + "audioRendererFrame",
                                                   m + "audioRendererClick", "-", "-"};
    QTest::newRow("video renderer") << int(Type::VideoRenderer) << "ZCSFZP" << QVector<int>{3, 2, 0, 4}
                                    << QVector<int>{3, 2, 0, 4, 1}
                                    << QStringList{m + "videoRendererZone", m + "videoRendererClick",
                                                   m + "videoRendererState", m + "videoRendererFrame", "-", "-"};
    QTest::newRow("video renderer without a zone") << int(Type::VideoRenderer) << "FSC" << QVector<int>{0, 1}
                                                   << QVector<int>{0, 1, 2}
                                                   << QStringList{m + "videoRendererFrame", m + "videoRendererState",
                                                                  m + "videoRendererClick"};
    QTest::newRow("pool") << int(Type::Pool) << "CZFSF" << QVector<int>{2, 4, 1} << QVector<int>{2, 4, 1, 0}
                          << QStringList{w + "poolControlClick", w + "poolControlZone", w + "poolControlFrame", "-", "-"};
    QTest::newRow("cold water meter") << int(Type::ColdWaterMeter) << "PSCF" << QVector<int>{1, 0}
                                      << QVector<int>{2, 1, 0}
                                      << QStringList{w + "main", w + "waterMeterColdFill", "-", "-"};
    QTest::newRow("hot water meter") << int(Type::HotWaterMeter) << "SPS" << QVector<int>{0, 2, 1}
                                     << QVector<int>{0, 2, 1}
                                     << QStringList{w + "waterMeterHotFill", w + "main", "-"};
    QTest::newRow("waste water meter") << int(Type::WasteWaterMeter) << "CSP" << QVector<int>{1, 2}
                                       << QVector<int>{0, 1, 2} << QStringList{"-", w + "waterMeterWasteFill", w + "main"};
    QTest::newRow("meter without a pointer") << int(Type::ColdWaterMeter) << "S" << QVector<int>{0} << QVector<int>{0}
                                             << QStringList{w + "waterMeterColdFill"};
    QTest::newRow("a model without the kinds") << int(Type::Pool) << "SB" << QVector<int>() << QVector<int>()
                                               << QStringList{"-", "-"};
}

void tst_HandlingControls::surfacesAndColours()
{
    QFETCH(int, type);
    QFETCH(QString, kinds);
    QFETCH(QVector<int>, drawn);
    QFETCH(QVector<int>, picked);
    QFETCH(QStringList, fills);

    const Type::Enum kind = Type::Enum(type);
    const bool meter = kind == Type::ColdWaterMeter || kind == Type::HotWaterMeter || kind == Type::WasteWaterMeter;
    constexpr int kId = 40;
    const std::unique_ptr<LightTest::Record> rec = LightTest::record(typeName(kind), kId);
    const std::unique_ptr<Entities::EngineryObject> owned(
        meter ? new Entities::WaterMeterObject(&rec->enginery, rec->providers, m_manager.get())
              : new Entities::EngineryObject(&rec->enginery, rec->providers, m_manager.get()));
    Entities::EngineryObject* device = owned.get();
    const std::unique_ptr<E::DadodControl> control = made(kind, device);
    QVERIFY(control);
    giveSurfaces(*control, kinds);
    QCOMPARE(indices(control->renderSurfaceInds()), drawn);
    QCOMPARE(indices(control->clickSurfaceInds()), picked);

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

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_HandlingControls>(); });
}

#include "tst_handlingcontrols.moc"
