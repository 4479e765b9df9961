// The lighting side bar in the program's engine host and main window, as the shell's group
// manager builds it, over a real lighting subsystem of a test project on the recording session
// manager: the expanded levers, the pager and the lighting state's layer, the lights' page with
// its scenes, the configuration login, the DALI managers and, over the inspector's manager
// control on the test's configurator, the DALI configuration. Every bar move (250 ms) is awaited by the
// bar's state.
#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/controls/lighting/support/LightScene.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "packets/holders/AtomData.h"
#include "support/MessageCapture.h"
#include "ui/shell/audio/VeskAudio.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/RecordingSound.h"
#include "ui/shell/support/VeskRun.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>
#include <memory>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initSideBarTestResources()
{
    Q_INIT_RESOURCE(sidebartest);
}

namespace {

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
using State = E::DuvovodazState;
using LightTestSupport::child;
using LightTestSupport::itemsOf;

constexpr int kLocation = 1;
constexpr int kLighting = 101;
constexpr int kArea = 20;
constexpr int kUnit = 17;
const QString kPin = QStringLiteral("2468");

} // namespace

namespace {

// The configurator's managers: two DALI-family ones, one of another bus and a third DALI one,
// one of them with markup in its name. Its list orders them by name.
struct FourManagers : L::IZirConfiguratorAccess
{
    QVector<L::ZirBinding::ManagerEntry> zirManagers() const override
    {
        auto entry = [](int id, const char* name, O::Zir::ManagerType::Enum type) {
            L::ZirBinding::ManagerEntry e;
            e.id = id;
            e.name = QString::fromUtf8(name);
            e.type = type;
            return e;
        };
        return {entry(7, "<b>Bus</b> A", O::Zir::ManagerType::Dali), entry(8, "Knx", O::Zir::ManagerType::Knx),
                entry(9, "Wing C", O::Zir::ManagerType::Vintra), entry(10, "Hall B", O::Zir::ManagerType::KestraDali)};
    }
    const R::Scan* zirScan() const override { return nullptr; }
};

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

QQuickWindow* window()
{
    return host() ? qobject_cast<QQuickWindow*>(host()->mainWindow()) : nullptr;
}

E::RootUIControl* root()
{
    return E::getRootUI();
}

QString langText(const QString& key)
{
    auto* pack = qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QStringLiteral("Langpack")));
    return pack ? pack->property(key.toLatin1().constData()).toString() : QString();
}

QPointF centre(QQuickItem* item)
{
    return BelvoShellTest::sceneRect(item).center();
}

} // namespace

class tst_LightSideBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void builtByTheGroupManager();
    void expandedLevers_data();
    void expandedLevers();
    void mainLeverRaisesTheBar();
    void levelThrows_data();
    void levelThrows();
    void pagerAndLayer_data();
    void pagerAndLayer();
    void noSwipeWhileALeverIsHeld();
    void lightsPage_data();
    void lightsPage();
    void sceneLongPress_data();
    void sceneLongPress();
    void otherSubsystem();
    void withoutProject();
    void pinpad_data();
    void pinpad();
    void managers();
    void managersBar();
    void managerConfigs();
    void daliConfiguration();
    void daliScanButtons();
    void pictures();

private:
    QQuickItem* bar() const { return m_bar; }
    State* stateObj() const { return root()->subgStates()[size_t(O::Zir::DuvovodazType::Lighting)]; }
    QQuickItem* item(const char* name) const { return child(m_bar, name); }
    static L::Entities::LightingObject* lighting(const BelvoSceneTest::SceneProject& project)
    {
        return qobject_cast<L::Entities::LightingObject*>(project.registry()->getDuvovodaz(kLighting).data());
    }
    // The bar in that state, its width settled (and full height when full page).
    void moveBar(State::Enum state);
    // The pager on that page, at rest.
    void showPage(int page);
    // A throw of the lever up or down, as a finger does it.
    void throwLever(QQuickItem* lever, bool up);
    void click(QQuickItem* target, double across = 0.5);
    QStringList sent();
    void showProject(BelvoSceneTest::SceneProject& project);
    void deliver(R::ClassId::Enum cls, bool value) { LightTest::deliverState(*m_full.manager(), kLocation, cls, R::createAtom(value)); }
    // The open bar made from that document; null when none is.
    E::ModalBar* openBar(const QString& objectName) const;
    void typePin(const QString& keys);
    QQuickItem* managersPage() const { return item("lsbManagersPage"); }

    BelvoSceneTest::SceneProject m_full;
    BelvoSceneTest::SceneProject m_plain;
    FourManagers m_access;
    L::ZirConfigurator m_configurator;
    L::ZirConfigurator* m_sessionConfigurator = nullptr;
    SoundLog m_sounds;
    std::unique_ptr<VeskAudio> m_audio;
    QPointer<QQuickItem> m_bar;
};

void tst_LightSideBar::initTestCase()
{
    O::GetCoreOptions()->setUseJSONPacketsInDemo(true);
    O::GetCoreOptions()->setUseHelp(true);
    QVERIFY(window());
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    // The full project: every kind of lighting member, a DALI bus and a PIN.
    auto& records = m_full.records();
    records.server(1, "Sopra").manager(7, "Dali", 1).provider(11, "DaliDimmer", 7);
    records.enginery(10, "SwitchingLight").enginery(12, "DimmingLight", {11}).enginery(kUnit, "EmergencyUnit");
    records.enginery(18, "LightSensor").enginery(19, "PresenceSensor").enginery(kArea, "LightingArea");
    records.subsystem(kLighting, "Lighting", kLocation, {10, 12, kUnit, 18, 19, kArea});
    m_full.location(BelvoSceneTest::location(kLocation, "Office", {}));
    m_full.header(QJsonObject{{"id", 3501}, {"name", "sidebar"}, {"pin", kPin}});
    m_full.classes([](L::Entities::EntityFactory& factory) {
        LightTestSupport::registerLighting(factory);
        RegistryTest::addDaliClasses(factory);
    });
    m_full.build();
    QVERIFY(lighting(m_full));
    // The rights of a source without sign-in, as for the devices.
    lighting(m_full)->invalidateAccessRights(false);
    QVERIFY(m_full.project()->entities()->hasDali());

    // A plain one: one switched light, no DALI, no PIN.
    m_plain.records().enginery(10, "SwitchingLight").subsystem(kLighting, "Lighting", kLocation, {10});
    m_plain.location(BelvoSceneTest::location(kLocation, "Office", {}));
    m_plain.classes(LightTestSupport::registerLighting);
    m_plain.build();
    QVERIFY(lighting(m_plain));
    lighting(m_plain)->invalidateAccessRights(false);
    QVERIFY(!m_plain.project()->entities()->hasDali());

    // The test's configurator, sounds and connection state in place of the session's.
    m_configurator.setAccess(&m_access);
    m_sessionConfigurator = L::ZirConfigurator::m_current;
    L::ZirConfigurator::m_current = &m_configurator;
    host()->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(&m_configurator));
    m_audio = std::make_unique<VeskAudio>(nullptr, m_sounds.factory());
    host()->setContextProperty(QStringLiteral("Audio"), QVariant::fromValue<QObject*>(m_audio.get()));
    host()->setContextProperty(QStringLiteral("navoConnected"), true);
    // The grid of the window's size, as a project's load makes it.
    QMetaObject::invokeMethod(host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, window()->width()), Q_ARG(int, window()->height()));
    showProject(m_full);

    QQuickItem* column = BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("leftColumn"));
    QVERIFY(column);
    for (QQuickItem* candidate : column->childItems()) {
        auto* group = qobject_cast<E::EngineryGroup*>(candidate);
        if (group && group->duvovodaz() == O::Zir::DuvovodazType::Lighting)
            m_bar = group;
    }
    QVERIFY(m_bar);
    QTRY_COMPARE(m_bar->property("subj").value<QObject*>(), static_cast<QObject*>(lighting(m_full)));
}

void tst_LightSideBar::cleanupTestCase()
{
    L::ZirConfigurator::m_current = m_sessionConfigurator;
    root()->setProject(nullptr);
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(nullptr));
    O::GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_LightSideBar::init()
{
    O::GetCoreOptions()->setInterfaceV5(true);
    lighting(m_full)->attach();
    using C = R::ClassId;
    for (C::Enum cls : {C::Lighting_On, C::Lighting_Off, C::Lighting_Scene1On, C::Lighting_Scene2On,
                        C::Lighting_LightSensorsOn, C::Lighting_LightSensorsOff, C::Lighting_PresenceSensorsOn,
                        C::Lighting_PresenceSensorsOff})
        deliver(cls, false);
    m_configurator.setConfigType(L::ZirConfigurator::UNDEFINED);
    // Signed out anew: the pads show again, with no digits.
    m_configurator.setLogged(true);
    m_configurator.setLogged(false);
    m_full.manager()->clear();
}

void tst_LightSideBar::cleanup()
{
    m_full.manager()->releaseAR();
    lighting(m_full)->invalidateAccessRights(false);
}

void tst_LightSideBar::showProject(BelvoSceneTest::SceneProject& project)
{
    root()->setProject(project.project(), kLocation);
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(project.project()));
}

void tst_LightSideBar::moveBar(State::Enum state)
{
    stateObj()->changeState(state);
    QCOMPARE(stateObj()->state(), state);
    QTRY_VERIFY(!m_bar->property("animating").toBool() && m_bar->isVisible());
    const double width = state == State::MONOPOLY ? m_bar->property("monopolyWidth").toDouble()
                                                  : m_bar->property("expandedWidth").toDouble();
    QTRY_COMPARE(m_bar->width(), width);
    if (state == State::MONOPOLY)
        QTRY_COMPARE(m_bar->height(), m_bar->property("monopolyHeight").toDouble());
    QTRY_VERIFY(BelvoShellTest::laidOut(m_bar));
}

void tst_LightSideBar::showPage(int page)
{
    stateObj()->setLayer(page);
    auto* pager = item("pager");
    QTRY_COMPARE(pager->property("currentIndex").toInt(), page);
    // Pages of other widths move the list's origin.
    const auto offset = [pager] { return pager->property("contentY").toDouble() - pager->property("originY").toDouble(); };
    QTRY_VERIFY2(!pager->property("moving").toBool() && qAbs(offset() - page * pager->height()) < 1.0,
                 qPrintable(QStringLiteral("at %1 of %2").arg(offset()).arg(pager->height())));
    QTRY_COMPARE(m_bar->width(), m_bar->property("monopolyWidth").toDouble());
    QTRY_VERIFY(BelvoShellTest::laidOut(m_bar));
}

void tst_LightSideBar::throwLever(QQuickItem* lever, bool up)
{
    QVERIFY(lever && lever->isVisible());
    const QPoint from = centre(lever).toPoint();
    const int travel = qRound(lever->height() / 2) * (up ? -1 : 1);
    QTest::mousePress(window(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window(), from + QPoint(0, travel * step / 4));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, from + QPoint(0, travel));
}

void tst_LightSideBar::click(QQuickItem* target, double across)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTRY_VERIFY(BelvoShellTest::laidOut(target));
    // A click just after another would make a double click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    LightTestSupport::clickItem(window(), target, across);
}

QStringList tst_LightSideBar::sent()
{
    QStringList items = itemsOf(*m_full.manager());
    m_full.manager()->clear();
    return items;
}

E::ModalBar* tst_LightSideBar::openBar(const QString& objectName) const
{
    for (QQuickItem* candidate : BelvoShellTest::allItems(window()->contentItem())) {
        auto* modal = qobject_cast<E::ModalBar*>(candidate);
        if (modal && candidate->objectName() == objectName)
            return modal;
    }
    return nullptr;
}

// The shell's group manager made the family's bar for the lighting column, on the subsystem of
// the location.
void tst_LightSideBar::builtByTheGroupManager()
{
    QCOMPARE(m_bar->objectName(), QStringLiteral("LightSideBar"));
    QVERIFY(QByteArray(m_bar->metaObject()->className()).startsWith("LightSideBar"));
    QCOMPARE(m_bar->property("side").toInt(), int(E::EngineryGroup::Left));
    QCOMPARE(m_bar->property("sideStopColor").value<QColor>(), host()->skin()->lighting().main);
}

void tst_LightSideBar::expandedLevers_data()
{
    QTest::addColumn<bool>("v5");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("off");
    QTest::addColumn<int>("mainValue");

    // LeverCtrlBase: On 0, Off 1, Undef 2.
    QTest::newRow("on") << true << true << false << 0;
    QTest::newRow("off") << true << false << true << 1;
    QTest::newRow("both: on first") << true << true << true << 0;
    QTest::newRow("neither") << true << false << false << 2;
    QTest::newRow("version 4 interface") << false << true << false << 0;
}

// The main lever shows on, else off, else neither; the area lever only with the version-5
// interface, enabled by the areas, at their joint state.
void tst_LightSideBar::expandedLevers()
{
    QFETCH(bool, v5);
    QFETCH(bool, on);
    QFETCH(bool, off);
    QFETCH(int, mainValue);

    O::GetCoreOptions()->setInterfaceV5(v5);
    moveBar(State::EXPANDED);
    QVERIFY(item("expandedColumn")->isVisible());
    QVERIFY(!item("pager")->isVisible());
    deliver(R::ClassId::Lighting_On, on);
    deliver(R::ClassId::Lighting_Off, off);
    QTRY_COMPARE(item("mainLever")->property("value").toInt(), mainValue);
    QVERIFY(item("mainLever")->isEnabled());
    QCOMPARE(item("areaLever")->isVisible(), v5);
    QVERIFY(item("areaLever")->isEnabled());
    const int areas = int(lighting(m_full)->isLightAreasOn());
    QCOMPARE(item("areaLever")->property("value").toInt(), areas == 0 ? 0 : areas == 1 ? 1 : 2);
    // The expanded column is as tall as its levers.
    QCOMPARE(m_bar->height(), item("expandedColumn")->height());
}

// While the finger holds the main lever the bar is drawn over its neighbours.
void tst_LightSideBar::mainLeverRaisesTheBar()
{
    moveBar(State::EXPANDED);
    QQuickItem* lever = item("mainLever");
    QCOMPARE(m_bar->z(), 0.0);
    QTest::mousePress(window(), Qt::LeftButton, {}, centre(lever).toPoint());
    QTRY_COMPARE(m_bar->z(), 1.0);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centre(lever).toPoint());
    QTRY_COMPARE(m_bar->z(), 0.0);
    QCOMPARE(sent(), QStringList());
}

void tst_LightSideBar::levelThrows_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("lever");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("reviewer");
    QTest::addColumn<QStringList>("items");

    const int expanded = State::EXPANDED;
    const int full = State::MONOPOLY;
    QTest::newRow("main up") << expanded << 0 << "mainLever" << true << false << QStringList{"1 Lighting_On true"};
    QTest::newRow("main down") << expanded << 0 << "mainLever" << false << false << QStringList{"1 Lighting_Off true"};
    QTest::newRow("areas up") << expanded << 0 << "areaLever" << true << false
                              << QStringList{"20 LightingArea_On true"};
    QTest::newRow("areas down, page 2") << full << 2 << "pageAreaLever" << false << false
                                        << QStringList{"20 LightingArea_On false"};
    QTest::newRow("presence up") << full << 1 << "presenceLever" << true << false
                                 << QStringList{"1 Lighting_PresenceSensorsOn true"};
    QTest::newRow("presence down") << full << 1 << "presenceLever" << false << false
                                   << QStringList{"1 Lighting_PresenceSensorsOff true"};
    QTest::newRow("light sensors up") << full << 1 << "lightSensorLever" << true << false
                                      << QStringList{"1 Lighting_LightSensorsOn true"};
    QTest::newRow("light sensors down") << full << 1 << "lightSensorLever" << false << false
                                        << QStringList{"1 Lighting_LightSensorsOff true"};
    QTest::newRow("reviewer") << expanded << 0 << "mainLever" << true << true << QStringList();
}

// A throw sends the lever's command through the subsystem's (or the areas') channels; a reviewer
// sends nothing.
void tst_LightSideBar::levelThrows()
{
    QFETCH(int, state);
    QFETCH(int, page);
    QFETCH(QString, lever);
    QFETCH(bool, up);
    QFETCH(bool, reviewer);
    QFETCH(QStringList, items);

    moveBar(State::Enum(state));
    if (state == State::MONOPOLY)
        showPage(page);
    if (reviewer) {
        m_full.manager()->initAR(O::Synchronizer::INavoManager::PairRights{
            {qMakePair(-1, kLighting), O::Auth::AccessRights::Reviewer}});
        lighting(m_full)->invalidateAccessRights(false);
    }
    // The lever at neither position, so that either throw is a change.
    QTRY_COMPARE(child(m_bar, lever)->property("value").toInt(), 2);
    m_full.manager()->clear();
    throwLever(child(m_bar, lever), up);
    if (items.isEmpty())
        QTest::qWait(200);
    else
        QTRY_VERIFY(!m_full.manager()->synItems().isEmpty());
    const QStringList got = sent();
    if (reviewer) {
        QVERIFY(lighting(m_full)->accessRights() != O::Auth::AccessRights::Editor);
        m_full.manager()->releaseAR();
        lighting(m_full)->invalidateAccessRights(false);
        QCOMPARE(lighting(m_full)->accessRights(), O::Auth::AccessRights::Editor);
    }
    QCOMPARE(got, items);
}

void tst_LightSideBar::pagerAndLayer_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("message");   // a language key, or none
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");

    QTest::newRow("0") << 0 << "barLightingEventPageChangedSensorsAdjustment" << false << true;
    QTest::newRow("1") << 1 << "barLightingEventPageChangedSensorsControl" << true << true;
    QTest::newRow("2") << 2 << "" << true << true;
    QTest::newRow("3") << 3 << "barLightingEventPageChangedLightingControl" << true << true;
    QTest::newRow("4") << 4 << "barLightingEventPageChangedLightingAdjustment" << true << false;
}

// The layer moves the pager and the pager writes the layer: from the state, from the arrows and
// from a swipe; each page but the areas' tells its name in the lighting's message colour; the
// arrows show where there is a page to go to, and the bar is as wide as the page's content.
void tst_LightSideBar::pagerAndLayer()
{
    QFETCH(int, page);
    QFETCH(QString, message);
    QFETCH(bool, up);
    QFETCH(bool, down);

    moveBar(State::MONOPOLY);
    // From a neighbouring page, so that the page changes.
    showPage(page == 0 ? 1 : page - 1);
    QQuickItem* messageBar = BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("demoText"));
    QVERIFY(messageBar);
    messageBar->setProperty("text", QString());

    showPage(page);
    const QString shown = message.isEmpty() ? QString() : langText(message);
    QCOMPARE(messageBar->property("text").toString(), shown);
    if (!message.isEmpty())
        QCOMPARE(messageBar->property("color").value<QColor>(), host()->skin()->lighting().flyLight);
    QCOMPARE(item("arrowUp")->isVisible(), up);
    QCOMPARE(item("arrowDown")->isVisible(), down);
    QQuickItem* pager = item("pager");
    QCOMPARE(m_bar->property("monopolyWidth").toDouble(),
             pager->property("currentItem").value<QQuickItem*>()->property("contentWidth").toDouble()
                 + 2 * host()->rootContext()->contextProperty("ui").value<QObject*>()->property("i").toDouble());

    // An arrow steps one page and writes the layer.
    if (down) {
        click(item("arrowDown"));
        QTRY_COMPARE(stateObj()->layer(), page + 1);
        QTRY_COMPARE(pager->property("currentIndex").toInt(), page + 1);
    } else {
        click(item("arrowUp"));
        QTRY_COMPARE(stateObj()->layer(), page - 1);
    }

    // A swipe up, above the areas' lever, shows the next page.
    showPage(page);
    if (page == 2) {
        const QPoint from = BelvoShellTest::sceneRect(pager).topLeft().toPoint() + QPoint(int(pager->width() / 2), int(pager->height() * 0.6));
        QTest::mousePress(window(), Qt::LeftButton, {}, from + QPoint(0, int(pager->height() * 0.3)));
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(window(), from + QPoint(0, int(pager->height() * (0.3 - 0.6 * step / 8))), 10);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, from - QPoint(0, int(pager->height() * 0.3)), 10);
        QTRY_COMPARE(stateObj()->layer(), page + 1);
        QTRY_VERIFY(!pager->property("moving").toBool());
    }
}

// A lever held on the sensors' page keeps the pager from taking the drag.
void tst_LightSideBar::noSwipeWhileALeverIsHeld()
{
    moveBar(State::MONOPOLY);
    showPage(1);
    QQuickItem* pager = item("pager");
    QVERIFY(pager->property("interactive").toBool());
    const QPoint at = centre(item("presenceLever")).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!pager->property("interactive").toBool());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(pager->property("interactive").toBool());
    QCOMPARE(stateObj()->layer(), 1);
}

void tst_LightSideBar::lightsPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("on") << "onButton" << "Lighting_On" << QStringList{"1 Lighting_On true"};
    QTest::newRow("scene 1") << "scene1Button" << "Lighting_Scene1On" << QStringList{"1 Lighting_SceneOn 1"};
    QTest::newRow("scene 2") << "scene2Button" << "Lighting_Scene2On" << QStringList{"1 Lighting_SceneOn 2"};
    QTest::newRow("off") << "offButton" << "Lighting_Off" << QStringList{"1 Lighting_Off true"};
}

// Each button is lit while its channel reads true and sends its command; the scenes carry the
// long-press mark.
void tst_LightSideBar::lightsPage()
{
    QFETCH(QString, button);
    QFETCH(QString, channel);
    QFETCH(QStringList, items);

    moveBar(State::MONOPOLY);
    showPage(3);
    QQuickItem* target = child(m_bar, button);
    QVERIFY(target->isEnabled());
    QCOMPARE(target->property("showLP").toBool(), button.startsWith(QLatin1String("scene")));
    QVERIFY(!target->property("active").toBool());
    const auto cls = R::ClassId::Enum(QMetaEnum::fromType<R::ClassId::Enum>().keyToValue(channel.toLatin1().constData()));
    deliver(cls, true);
    QTRY_VERIFY(target->property("active").toBool());
    deliver(cls, false);
    QTRY_VERIFY(!target->property("active").toBool());

    m_full.manager()->clear();
    click(target);
    QTRY_VERIFY(!m_full.manager()->synItems().isEmpty());
    QCOMPARE(sent(), items);
}

void tst_LightSideBar::sceneLongPress_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("scene 1 confirmed") << 1 << true << QStringList{"1 Lighting_SaveScene 1"};
    QTest::newRow("scene 2 confirmed") << 2 << true << QStringList{"1 Lighting_SaveScene 2"};
    QTest::newRow("scene 1 closed") << 1 << false << QStringList();
}

// A long press on a scene asks to save it; only the confirmation stores the scene, with the
// confirm sound.
void tst_LightSideBar::sceneLongPress()
{
    QFETCH(int, scene);
    QFETCH(bool, confirm);
    QFETCH(QStringList, items);

    moveBar(State::MONOPOLY);
    showPage(3);
    QQuickItem* target = child(m_bar, QStringLiteral("scene%1Button").arg(scene));
    const int plays = m_sounds.tracks[VeskAudio::ConfirmTrack].plays;
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    QTest::mousePress(window(), Qt::LeftButton, {}, centre(target).toPoint());
    QPointer<E::ModalBar> asking;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QQuickItem* candidate : BelvoShellTest::allItems(window()->contentItem()))
                if (auto* modal = qobject_cast<E::ModalBar*>(candidate);
                    modal && QByteArray(modal->metaObject()->className()).startsWith("ConfirmModalBar"))
                    asking = modal;
            return !asking.isNull();
        }(),
        5000);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centre(target).toPoint());
    QCOMPARE(asking->property("message").toString(), langText("barConfirmSaveScene"));
    QCOMPARE(asking->property("userData").toInt(), scene);
    QCOMPARE(sent(), QStringList());
    QTRY_VERIFY(LightTestSupport::fadedIn(asking));
    if (confirm)
        click(child(asking, "okButton"));
    else
        asking->close();
    QTRY_VERIFY(asking.isNull());
    if (!items.isEmpty())
        QTRY_VERIFY(!m_full.manager()->synItems().isEmpty());
    QCOMPARE(sent(), items);
    QCOMPARE(m_sounds.tracks[VeskAudio::ConfirmTrack].plays, plays + (confirm ? 1 : 0));
}

// The graph and the emergency buttons open their bars on the subsystem; a subsystem without
// units, areas or sensors shows no emergency button and disables what it lacks; a project
// without DALI devices dims its DALI page and disables it.
void tst_LightSideBar::otherSubsystem()
{
    moveBar(State::MONOPOLY);
    showPage(3);
    QVERIFY(item("emergencyButton")->isVisible());
    click(item("graphButton"));
    QTRY_VERIFY(openBar(QStringLiteral("graphStandIn")));
    QPointer<E::ModalBar> graph = openBar(QStringLiteral("graphStandIn"));
    QCOMPARE(graph->property("lightingObject").value<QObject*>(), static_cast<QObject*>(lighting(m_full)));
    QVERIFY(LightTestSupport::closeBar(graph));
    click(item("emergencyButton"));
    QTRY_VERIFY(openBar(QStringLiteral("emergencyUnitsTable")));
    QPointer<E::ModalBar> table = openBar(QStringLiteral("emergencyUnitsTable"));
    QCOMPARE(table->property("lightObj").value<QObject*>(), static_cast<QObject*>(lighting(m_full)));
    QVERIFY(LightTestSupport::closeBar(table));
    showPage(4);
    QCOMPARE(managersPage()->opacity(), 1.0);
    QVERIFY(managersPage()->isEnabled());

    showProject(m_plain);
    QTRY_COMPARE(m_bar->property("subj").value<QObject*>(), static_cast<QObject*>(lighting(m_plain)));
    // A new project starts the bars anew.
    moveBar(State::MONOPOLY);
    showPage(4);
    QCOMPARE(managersPage()->opacity(), 0.5);
    QVERIFY(!managersPage()->isEnabled());
    showPage(3);
    QVERIFY(!item("emergencyButton")->isVisible());
    QVERIFY(item("onButton")->isEnabled());
    showPage(1);
    QVERIFY(!item("presenceLever")->isEnabled());
    QVERIFY(!item("lightSensorLever")->isEnabled());
    showPage(2);
    QVERIFY(!item("pageAreaLever")->isEnabled());
    moveBar(State::EXPANDED);
    QVERIFY(!item("areaLever")->isEnabled());
    QVERIFY(item("mainLever")->isEnabled());
    showProject(m_full);
    QTRY_COMPARE(m_bar->property("subj").value<QObject*>(), static_cast<QObject*>(lighting(m_full)));
}

// Without a project the levers show nothing known and the column takes no touch.
void tst_LightSideBar::withoutProject()
{
    moveBar(State::EXPANDED);
    root()->setProject(nullptr);
    QTRY_VERIFY(!m_bar->property("subj").value<QObject*>());
    QVERIFY(!item("expandedColumn")->isEnabled());
    QCOMPARE(item("mainLever")->property("value").toInt(), 2);
    QCOMPARE(item("areaLever")->property("value").toInt(), 2);
    showProject(m_full);
    QTRY_VERIFY(m_bar->property("subj").value<QObject*>());
    QTRY_VERIFY(item("expandedColumn")->isEnabled());
}

void tst_LightSideBar::typePin(const QString& keys)
{
    // Digits are clicked, "k" and the digits after it are typed on the keyboard, "R" is the
    // reset key, "D" the keyboard's Delete, "L" a sign-in and out elsewhere.
    QQuickItem* pad = child(managersPage(), "lsbPinpad");
    bool keyboard = false;
    for (QChar key : keys) {
        if (key == QLatin1Char('k')) {
            keyboard = true;
        } else if (key == QLatin1Char('D')) {
            QTest::keyClick(window(), Qt::Key_Delete);
        } else if (key == QLatin1Char('L')) {
            m_configurator.setLogged(true);
            m_configurator.setLogged(false);
        } else if (key == QLatin1Char('R')) {
            // The round reset key is drawn one key wide at the start of its two columns.
            click(child(pad, "key_reset"), 0.25);
        } else if (keyboard) {
            QTest::keyClick(window(), Qt::Key(Qt::Key_0 + key.digitValue()));
        } else {
            click(child(pad, QStringLiteral("key_%1").arg(key)));
        }
    }
}

void tst_LightSideBar::pinpad_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("wrong");

    QTest::newRow("the PIN") << "2468" << true << "" << false;
    QTest::newRow("a wrong PIN") << "1357" << false << "1357" << true;
    QTest::newRow("a digit after a wrong PIN") << "13573" << false << "3" << false;
    QTest::newRow("the PIN after a wrong one") << "13572468" << true << "" << false;
    QTest::newRow("reset") << "24R" << false << "" << false;
    QTest::newRow("reset after a wrong PIN") << "1357R" << false << "" << false;
    QTest::newRow("keyboard") << "k2468" << true << "" << false;
    QTest::newRow("keyboard delete") << "k24D" << false << "" << false;
    QTest::newRow("shown again") << "24L" << false << "" << false;
}

// The configuration login on the DALI page: four digits are checked against the project's PIN,
// which signs the configurator in; a wrong PIN is marked until the next digit, which starts
// anew; the digits are never logged.
void tst_LightSideBar::pinpad()
{
    QFETCH(QString, keys);
    QFETCH(bool, logged);
    QFETCH(QString, entry);
    QFETCH(bool, wrong);

    moveBar(State::MONOPOLY);
    showPage(4);
    QQuickItem* pad = child(managersPage(), "lsbPinpad");
    QVERIFY(pad->isVisible());
    QCOMPARE(pad->property("pwd").toString(), QString());
    QVERIFY(!child(managersPage(), "managersList")->isVisible());
    BelvoTest::MessageCapture capture(false);
    typePin(keys);
    QTRY_COMPARE(m_configurator.logged(), logged);
    QCOMPARE(pad->isVisible(), !logged);
    QCOMPARE(child(managersPage(), "managersList")->isVisible(), logged);
    if (!logged) {
        QTRY_COMPARE(pad->property("pwd").toString(), entry);
        QCOMPARE(child(pad, "stripWrong")->isVisible(), wrong);
        QCOMPARE(child(pad, "stripFill")->width(), child(pad, "strip")->width() * entry.size() / 4);
        QCOMPARE(child(pad, "stripFill")->property("color").value<QColor>(), host()->skin()->lighting().main);
    }
    for (const QString& text : capture.texts())
        QVERIFY2(!text.contains(kPin) && !text.contains(QLatin1String("1357")), qPrintable(text));
}

// Signed in, the selector lists the configurator's DALI managers by name and selects the first;
// the sides step within the list and tell the configurator; signing out empties it.
void tst_LightSideBar::managers()
{
    moveBar(State::MONOPOLY);
    showPage(4);
    QQuickItem* list = child(managersPage(), "managersList");
    m_configurator.setLogged(true);
    QTRY_VERIFY(list->isVisible());
    const QVariantList entries = list->property("list").toList();
    QCOMPARE(entries.size(), 3);
    QStringList names;
    for (const QVariant& entry : entries)
        names << entry.toMap().value("name").toString();
    QCOMPARE(names, QStringList({"<b>Bus</b> A", "Hall B", "Wing C"}));
    QCOMPARE(list->property("currentIndex").toInt(), 0);
    QCOMPARE(m_configurator.managerIdx(), 0);
    QQuickItem* name = child(list, "managerName");
    QVERIFY(name);
    QCOMPARE(name->property("text").toString(), QStringLiteral("<b>Bus</b> A"));
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));

    const struct
    {
        double across;
        int index;
        int idx;
    } steps[] = {{0.05, 0, 0}, {0.95, 1, 3}, {0.95, 2, 2}, {0.95, 2, 2}, {0.05, 1, 3}};
    for (const auto& step : steps) {
        click(list, step.across);
        QTRY_COMPARE(list->property("currentIndex").toInt(), step.index);
        QCOMPARE(m_configurator.managerIdx(), step.idx);
    }

    m_configurator.setLogged(false);
    QTRY_COMPARE(list->property("list").toList().size(), 0);
    QCOMPARE(m_configurator.managerIdx(), -1);
    QVERIFY(!list->isVisible());
    QVERIFY(child(managersPage(), "lsbPinpad")->isVisible());
}

// The middle of the selector opens the managers bar on the list; the selection follows the
// manager picked there.
void tst_LightSideBar::managersBar()
{
    moveBar(State::MONOPOLY);
    showPage(4);
    QQuickItem* list = child(managersPage(), "managersList");
    m_configurator.setLogged(true);
    QTRY_VERIFY(list->isVisible());
    click(list, 0.5);
    QTRY_VERIFY(openBar(QStringLiteral("managersBar")));
    QPointer<E::ModalBar> managers = openBar(QStringLiteral("managersBar"));
    QQuickItem* rows = child(managers, "managersList");
    QCOMPARE(rows->property("count").toInt(), 3);
    QCOMPARE(rows->property("currentIndex").toInt(), 0);
    QTRY_VERIFY(LightTestSupport::fadedIn(managers));
    QQuickItem* third = child(rows, "managerRow_2");
    QTRY_VERIFY(third && BelvoShellTest::laidOut(third));
    click(third, 0.2);
    QTRY_VERIFY(managers.isNull());
    QCOMPARE(m_configurator.managerIdx(), 2);
    QTRY_COMPARE(list->property("currentIndex").toInt(), 2);
}

// The page loads the DALI configuration for each DALI-family manager, with its id, and the empty
// item for no manager.
void tst_LightSideBar::managerConfigs()
{
    moveBar(State::MONOPOLY);
    showPage(4);
    QQuickItem* list = child(managersPage(), "managersList");
    QQuickItem* loader = child(managersPage(), "managerConfig");
    const auto source = [&] { return loader->property("source").toUrl().toString(); };
    const QString dali = QStringLiteral("qrc:/Classic/Duvovodaz/Lighting/ManagerConfigs/DaliManagerConfig.qml");
    QCOMPARE(source(), QStringLiteral("qrc:/Classic/Duvovodaz/Lighting/ManagerConfigs/NoManagerConfig.qml"));
    m_configurator.setLogged(true);
    const int ids[] = {7, 10, 9};
    for (int index = 0; index < 3; ++index) {
        if (index > 0)
            click(list, 0.95);
        QTRY_COMPARE(list->property("currentIndex").toInt(), index);
        QTRY_COMPARE(source(), dali);
        QTRY_VERIFY(loader->property("item").value<QObject*>());
        QObject* config = loader->property("item").value<QObject*>();
        QCOMPARE(config->property("entityId").toInt(), ids[index]);
        QObject* ctrl = config->property("ctrl").value<QObject*>();
        QVERIFY(ctrl && ctrl->inherits("Vesk::Orvel::Logic::HardwareControls::DaliMgrCtrl"));
        QCOMPARE(ctrl->property("entityId").toInt(), ids[index]);
    }
    m_configurator.setLogged(false);
    QTRY_COMPARE(source(), QStringLiteral("qrc:/Classic/Duvovodaz/Lighting/ManagerConfigs/NoManagerConfig.qml"));
}

// The address and group buttons switch the configurator's type and open their expanders; the
// selectors step the control's address and group, which it keeps in range, and the keyboard bar
// replaces them; without a manager the blink button sends nothing and stays off.
void tst_LightSideBar::daliConfiguration()
{
    moveBar(State::MONOPOLY);
    showPage(4);
    m_configurator.setLogged(true);
    QQuickItem* loader = child(managersPage(), "managerConfig");
    QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
    auto* config = loader->property("item").value<QQuickItem*>();
    QTRY_VERIFY(config->isVisible());
    QQuickItem* address = child(config, "daliAddress");
    QQuickItem* group = child(config, "daliGroup");
    const double c = host()->rootContext()->contextProperty("ui").value<QObject*>()->property("c").toDouble();
    const double i = host()->rootContext()->contextProperty("ui").value<QObject*>()->property("i").toDouble();
    QCOMPARE(address->height(), 0.0);

    click(child(config, "addressButton"));
    QTRY_COMPARE(int(m_configurator.configType()), int(L::ZirConfigurator::CHANNEL));
    QTRY_COMPARE(address->property("state").toString(), QStringLiteral("expanded"));
    QTRY_COMPARE(address->height(), c * 4 + i * 3);
    QTRY_VERIFY(BelvoShellTest::laidOut(address));

    // Steps at both ends, then the keyboard.
    QQuickItem* selector = child(config, "addressArea");
    click(selector, 0.05);
    QCOMPARE(m_configurator.daliAddress(), 0);
    click(selector, 0.95);
    click(selector, 0.95);
    QCOMPARE(m_configurator.daliAddress(), 2);
    QCOMPARE(child(config, "addressText")->property("text").toString(), QStringLiteral("2"));
    click(selector, 0.05);
    QCOMPARE(m_configurator.daliAddress(), 1);
    click(selector, 0.5);
    E::ModalBar* keyboard = nullptr;
    QTRY_VERIFY([&] {
        for (QQuickItem* candidate : BelvoShellTest::allItems(window()->contentItem()))
            if (auto* modal = qobject_cast<E::ModalBar*>(candidate);
                modal && QByteArray(modal->metaObject()->className()).startsWith("PortKeyboardModalBar"))
                keyboard = modal;
        return keyboard != nullptr;
    }());
    QPointer<E::ModalBar> asked = keyboard;
    QCOMPARE(keyboard->property("valMax").toInt(), 63);
    QCOMPARE(keyboard->property("data").toString(), QStringLiteral("1"));
    keyboard->setProperty("data", QStringLiteral("70"));
    QMetaObject::invokeMethod(keyboard, "done", Q_ARG(QVariant, QVariant(QStringLiteral("70"))));
    QTRY_VERIFY(asked.isNull());
    QCOMPARE(m_configurator.daliAddress(), 63);
    click(selector, 0.95);
    QCOMPARE(m_configurator.daliAddress(), 63);

    // The blink button: with no session behind the page there is no manager and no lamp at the
    // address, so nothing is sent and the blink stays off (what it sends is the end-to-end
    // run's); then the expander closes.
    QQuickItem* blink = child(config, "blinkButton");
    QObject* ctrl = config->property("ctrl").value<QObject*>();
    sent();
    click(blink);
    QCOMPARE(sent(), QStringList());
    QVERIFY(!ctrl->property("discovery").toBool());
    QVERIFY(!blink->property("active").toBool());
    click(child(config, "groupButton"));
    QTRY_COMPARE(int(m_configurator.configType()), int(L::ZirConfigurator::GROUP));
    QTRY_COMPARE(address->property("state").toString(), QStringLiteral("collapsed"));
    QVERIFY(!blink->property("active").toBool());
    QTRY_COMPARE(group->height(), c * 2 + i);
    QTRY_VERIFY(BelvoShellTest::laidOut(group));
    QQuickItem* groupSelector = child(config, "groupArea");
    click(groupSelector, 0.05);
    QCOMPARE(m_configurator.daliGroup(), 0);
    for (int n = 0; n < 17; ++n) {
        m_configurator.setDaliGroup(std::min(m_configurator.daliGroup(), 14));
        click(groupSelector, 0.95);
    }
    QCOMPARE(m_configurator.daliGroup(), 15);
    click(groupSelector, 0.5);
    keyboard = nullptr;
    QTRY_VERIFY([&] {
        for (QQuickItem* candidate : BelvoShellTest::allItems(window()->contentItem()))
            if (auto* modal = qobject_cast<E::ModalBar*>(candidate);
                modal && QByteArray(modal->metaObject()->className()).startsWith("PortKeyboardModalBar"))
                keyboard = modal;
        return keyboard != nullptr;
    }());
    asked = keyboard;
    QCOMPARE(keyboard->property("valMax").toInt(), 15);
    QCOMPARE(keyboard->property("data").toString(), QStringLiteral("15"));
    // Closed without an answer: the group stays.
    keyboard->close();
    QTRY_VERIFY(asked.isNull());
    QCOMPARE(m_configurator.daliGroup(), 15);

    // The same button again: no type, both closed.
    click(child(config, "groupButton"));
    QTRY_COMPARE(int(m_configurator.configType()), int(L::ZirConfigurator::UNDEFINED));
    QTRY_COMPARE(group->height(), 0.0);
}

// The scan buttons, shown only in a project with DALI devices; without a manager they send nothing.
void tst_LightSideBar::daliScanButtons()
{
    moveBar(State::MONOPOLY);
    showPage(4);
    m_configurator.setLogged(true);
    QQuickItem* loader = child(managersPage(), "managerConfig");
    QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
    auto* config = loader->property("item").value<QQuickItem*>();
    QTRY_VERIFY(child(config, "scanButtons")->isVisible());
    // No manager behind the page: neither button sends, and no progress bar opens.
    sent();
    click(child(config, "scanSaveButton"));
    click(child(config, "scanLoadButton"));
    QCOMPARE(sent(), QStringList());
    QVERIFY(!openBar(QStringLiteral("busProgressBar")));
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(m_plain.project()));
    QTRY_VERIFY(!child(config, "scanButtons")->isVisible());
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(m_full.project()));
}

// The pages for the eye.
void tst_LightSideBar::pictures()
{
    moveBar(State::EXPANDED);
    QVERIFY(LightTestSupport::savePicture(window(), QDir::currentPath(), QStringLiteral("lightsidebar_expanded.png")));
    moveBar(State::MONOPOLY);
    for (int page = 0; page < 5; ++page) {
        showPage(page);
        QTest::qWait(50);
        QVERIFY(LightTestSupport::savePicture(window(), QDir::currentPath(), QStringLiteral("lightsidebar_page%1.png").arg(page)));
    }
    m_configurator.setLogged(true);
    m_configurator.setConfigType(L::ZirConfigurator::CHANNEL);
    QQuickItem* loader = child(managersPage(), "managerConfig");
    QTRY_VERIFY(loader->property("item").value<QObject*>());
    QObject* ctrl = loader->property("item").value<QObject*>()->property("ctrl").value<QObject*>();
    QVERIFY(QMetaObject::invokeMethod(ctrl, "expanderStatesChanged"));
    QTest::qWait(400);
    QVERIFY(LightTestSupport::savePicture(window(), QDir::currentPath(), QStringLiteral("lightsidebar_dali.png")));
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    initSideBarTestResources();
    BelvoShellTest::VeskRunSetup setup;
    setup.documents = {{QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Lighting/ModalBars/LightGraphModalBar.qml")),
                        QUrl(QStringLiteral("qrc:/lightsidebar/GraphStandIn.qml"))}};
    setup.beforeApplication = [] {
        QSettings s(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("ProjectType"), QStringLiteral("empty"));
        s.setValue(QStringLiteral("ShowIntro"), false);
        s.setValue(QStringLiteral("DadodAnimated"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_LightSideBar>(); }, setup);
}

#include "tst_lightsidebar.moc"
