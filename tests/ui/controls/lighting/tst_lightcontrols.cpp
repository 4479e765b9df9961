// The lights' scene controls on a real scene in the program's engine host: their devices are
// the real lighting entities and the registry tests' DALI stand-ins over a recording session
// manager, their models built on the scene's build threads. Single or group action and page
// opacity, the tap in each work state, the DALI limits and fade time, the gestures of the
// dimmable and the switched light as tables of handler calls in timeline order, the full bar's
// highlight and camera, and the colours at given blink times. The bars are test documents that
// log what they were made with; the dimming slider is the program's.
#include "ui/controls/lighting/support/LightScene.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/SwitchingLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QMutex>
#include <QSet>
#include <QThread>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <future>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::Auth::AccessRights;
using Vesk::Orvel::GetCoreOptions;
using E::DuvovodazState;
using E::WorkState;
using namespace BelvoSceneTest;
using namespace LightTestSupport;

namespace {

constexpr int kProjectId = 961;
// Devices: a dimmable light on a DALI dimmer (manager 7), one without providers, one on a
// provider without the DALI aspect, a switched light on a DALI relay (manager 7), a lighting
// area, a dimmable light with limits 20..80 in five positions on a KNX dimmer that has the
// aspect but is of no DALI type, and a dimmable light on a Vintra dimmer.
constexpr int kDali = 1;
constexpr int kBare = 2;
constexpr int kOther = 3;
constexpr int kSwitched = 4;
constexpr int kArea = 5;
constexpr int kLimited = 6;
constexpr int kVintra = 7;
constexpr int kDaliProvider = 11;
constexpr int kRelayProvider = 13;
constexpr int kNoSuchArea = 99;
constexpr int kGroup = 3;

const char kDimmerDoc[] = "qrc:/Classic/Duvovodaz/Lighting/ModalBars/Dimmers/DimmerModalBar.qml";
const char kSwitchingDoc[] = "qrc:/Classic/Duvovodaz/Lighting/ModalBars/SwitchingLightModalBar.qml";
const char kInspectorDoc[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";

// Whether another thread finds the mutex taken.
bool heldElsewhere(QRecursiveMutex& mutex)
{
    return std::async(std::launch::async, [&mutex] {
               const bool got = mutex.tryLock();
               if (got)
                   mutex.unlock();
               return !got;
           }).get();
}

// The DALI stand-in, telling whether its session manager's lock was held around each reference.
class CheckedDaliLight : public RegistryTest::DaliLight
{
public:
    using DaliLight::DaliLight;

    int addRef() override
    {
        lockedAtRef << heldElsewhere(navoManager()->variableManager().mutex());
        return DaliLight::addRef();
    }
    int release() override
    {
        lockedAtRef << heldElsewhere(navoManager()->variableManager().mutex());
        return DaliLight::release();
    }

    QList<bool> lockedAtRef;
};

// The threads the lights' controls were made on, by the makers below.
QMutex g_makersLock;
QSet<QThread*> g_makerThreads;

void noteMakerThread()
{
    QMutexLocker lock(&g_makersLock);
    g_makerThreads.insert(QThread::currentThread());
}

// The program's light rows, noting the thread they run on.
void noteLightMakers()
{
    E::setControlMaker(Zir::EngineryType::DimmingLight, [](L::Entities::EngineryObject* e) -> E::DadodControl* {
        noteMakerThread();
        auto* light = dynamic_cast<L::Entities::DimmingLightObject*>(e);
        return light ? new C::DimmingLightControl(light) : nullptr;
    });
    E::setControlMaker(Zir::EngineryType::SwitchingLight, [](L::Entities::EngineryObject* e) -> E::DadodControl* {
        noteMakerThread();
        auto* light = dynamic_cast<L::Entities::SwitchingLightObject*>(e);
        return light ? new C::SwitchingLightControl(light) : nullptr;
    });
}

// A value the provider's unit takes as the device's report.
template<typename T, typename Unit>
void reportValue(Unit* unit, const T& value)
{
    const R::AtomData<T> holder(value);
    unit->ExecuteProcess(&holder, QString(), QUuid::createUuid(), QDateTime::currentDateTimeUtc(), nullptr, {});
}

template<typename En, typename Unit>
void reportEnum(Unit* unit, En value)
{
    const R::EnumData<En> holder(value, QString());
    unit->ExecuteProcess(&holder, QString(), QUuid::createUuid(), QDateTime::currentDateTimeUtc(), nullptr, {});
}

} // namespace

class tst_LightControls : public QObject, protected LightSceneFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeOnBuildThread();
    void singleAction_data();
    void singleAction();
    void pageOpacity_data();
    void pageOpacity();
    void click_data();
    void click();
    void clickOfReviewer();
    void daliAbsent_data();
    void daliAbsent();
    void daliLevels_data();
    void daliLevels();
    void daliFadeTime();
    void daliReportsFollowAwake();
    void providerReferences();
    void dimmerGestures_data();
    void dimmerGestures();
    void sliderStart_data();
    void sliderStart();
    void sliderValueNotANumber_data();
    void sliderValueNotANumber();
    void pressInConfiguration_data();
    void pressInConfiguration();
    void pressToArea_data();
    void pressToArea();
    void switchedPress_data();
    void switchedPress();
    void fullBar_data();
    void fullBar();
    void dimmerColours_data();
    void dimmerColours();
    void blinkColours_data();
    void blinkColours();
    void designColours_data();
    void designColours();
    void switchedColours_data();
    void switchedColours();

private:
    C::DimmingLightControl* dimmer(int devId) const { return qobject_cast<C::DimmingLightControl*>(control(devId)); }
    C::SwitchingLightControl* switched() const { return qobject_cast<C::SwitchingLightControl*>(control(kSwitched)); }
    C::BaseLightControl* light(int devId) const { return qobject_cast<C::BaseLightControl*>(control(devId)); }
    RecordingAreaControl* area() const { return qobject_cast<RecordingAreaControl*>(control(kArea)); }
    CheckedDaliLight* daliProvider() const
    {
        return dynamic_cast<CheckedDaliLight*>(m_project.registry()->getProvider(kDaliProvider).data());
    }
    // Reports the light's on state and level as the device does.
    void report(int devId, bool on, int level);
    void reportSwitch(int devId, bool on, bool invalid = false);
    // Selects GROUP mode of the DALI manager, group kGroup, with the DALI provider not a member.
    void configureGroups();
    // The signed-in user only reviews the device, or has the full rights of a source without
    // sign-in again.
    void reviewOnly(int devId, bool on);
};

void tst_LightControls::report(int devId, bool on, int level)
{
    using Row = L::Entities::LightLayout::DimmingLight;
    LightTest::deliverState(manager(), devId, Row::onOff.single, R::createAtom(on));
    LightTest::deliverState(manager(), devId, Row::level.single, R::createAtom(static_cast<unsigned char>(level)));
}

void tst_LightControls::reportSwitch(int devId, bool on, bool invalid)
{
    using Row = L::Entities::LightLayout::SwitchingLight;
    deliver(devId, Row::onOff.single, R::createAtom(on), invalid);
}

void tst_LightControls::reviewOnly(int devId, bool on)
{
    setReviewer(devId, on);
    QCOMPARE(entity(devId)->absAccessRights(), on ? AccessRights::Reviewer : AccessRights::Editor);
}

void tst_LightControls::configureGroups()
{
    configureDaliGroup(kGroup);
    daliProvider()->set_groups({R::IdxVal<bool>{kGroup, false}});
}

void tst_LightControls::initTestCase()
{
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    noteLightMakers();
    useRecordingArea();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    auto& records = m_project.records();
    records.server(1, "Sopra").manager(7, "Dali", 1).manager(8, "Knx", 1).manager(9, "Vintra", 1);
    records.provider(kDaliProvider, "DaliDimmer", 7).provider(12, "UbroDimmer", 8);
    records.provider(kRelayProvider, "DaliRelay", 7).provider(14, "KnxDimmer", 8).provider(15, "VintraDimmer", 9);
    records.enginery(kDali, "DimmingLight", {kDaliProvider},
                     {{"power", 40}, {"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
    records.enginery(kBare, "DimmingLight").enginery(kOther, "DimmingLight", {12});
    records.enginery(kSwitched, "SwitchingLight", {kRelayProvider});
    records.enginery(kArea, "LightingArea");
    records.enginery(kLimited, "DimmingLight", {14}, {{"lowerLimit", 20}, {"upperLimit", 80}, {"positionCount", 5}});
    records.enginery(kVintra, "DimmingLight", {15});
    placeSpots({kDali, kBare, kOther, kSwitched, kArea, kLimited, kVintra}, kDali);
    m_project.classes([](L::Entities::EntityFactory& factory) {
        registerLighting(factory);
        factory.add<CheckedDaliLight>("JointDaliDmRlObject");
        factory.add<CheckedDaliLight>("VintraDmRlObject");
        factory.add<RegistryTest::UnboundLight>("KnxDmRlObject");
    });
    m_project.build();
    QVERIFY(daliProvider());
    QVERIFY(showInSession(m_project, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), 1);

    QVERIFY(openScene(false, true));
    QVERIFY(sceneBuilt(1, 1));
    QVERIFY(dimmer(kDali) && dimmer(kBare) && dimmer(kOther) && dimmer(kLimited) && dimmer(kVintra) && switched() && area());
    swapConfigurator();
}

void tst_LightControls::cleanupTestCase()
{
    closeScene();
    restoreLightingMakers();
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_LightControls::init()
{
    resetLightingBar();
    resetLights({kDali, kBare, kOther, kSwitched, kLimited, kVintra});
    resetConfigurator();
    report(kDali, true, 40);
    report(kLimited, true, 50);
    report(kVintra, true, 50);
    reportSwitch(kSwitched, false);
    area()->longClicks.clear();
    manager().clear();
    m_log.clear();
}

void tst_LightControls::cleanup()
{
    // Bars still open are closed as their closing animation would, so highlight and camera return.
    closeLoggedBars();
    QTRY_VERIFY(!m_scene->animated());
    m_scene->setHighlightControls({});
    dropPopups({kDali, kLimited});
    deleteLoggedBars();
}

// The scene built its models on its worker threads: the controls came from the makers there,
// of the classes the rows name, and now live on the GUI thread.
void tst_LightControls::madeOnBuildThread()
{
    QCOMPARE(QString::fromLatin1(control(kDali)->metaObject()->className()),
             QStringLiteral("Vesk::Orvel::Engine::Controls::DimmingLightControl"));
    QCOMPARE(QString::fromLatin1(control(kSwitched)->metaObject()->className()),
             QStringLiteral("Vesk::Orvel::Engine::Controls::SwitchingLightControl"));
    {
        QMutexLocker lock(&g_makersLock);
        QVERIFY(!g_makerThreads.isEmpty());
        QVERIFY(!g_makerThreads.contains(QThread::currentThread()));
    }
    // Nothing was made there beside the controls: no objects of their own, no slider.
    for (int dev : {kDali, kBare, kOther, kSwitched, kLimited}) {
        QCOMPARE(control(dev)->thread(), QThread::currentThread());
        QCOMPARE(control(dev)->children().size(), 0);
        QVERIFY(!control(dev)->popup());
    }
    // Drawn: "S"; clicked: "C", then "S"; the painted surface unshaded.
    QCOMPARE(signaturesOf(*control(kDali), control(kDali)->renderSurfaceInds()), QStringList({"S"}));
    QCOMPARE(signaturesOf(*control(kDali), control(kDali)->clickSurfaceInds()), QStringList({"C", "S"}));
    QVERIFY(!control(kDali)->surface('S')->useLight);
    QCOMPARE(area()->object(), dynamic_cast<L::Entities::LightingAreaObject*>(entity(kArea)));
    QCOMPARE(signaturesOf(*area(), area()->renderSurfaceInds()), QStringList({"S"}));
}

void tst_LightControls::singleAction_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("single");

    QTest::newRow("collapsed") << false << int(DuvovodazState::COLLAPSED) << false;
    QTest::newRow("expanded") << false << int(DuvovodazState::EXPANDED) << false;
    QTest::newRow("full page") << false << int(DuvovodazState::MONOPOLY) << true;
    QTest::newRow("area full screen, collapsed") << true << int(DuvovodazState::COLLAPSED) << true;
    QTest::newRow("area full screen, expanded") << true << int(DuvovodazState::EXPANDED) << true;
}

void tst_LightControls::singleAction()
{
    QFETCH(bool, fullScreen);
    QFETCH(int, state);
    QFETCH(bool, single);

    QSignalSpy modeChanges(light(kDali), &C::BaseLightControl::fullScreenModeChanged);
    light(kDali)->setFullScreen(fullScreen);
    light(kDali)->setFullScreen(fullScreen);
    QCOMPARE(modeChanges.count(), fullScreen ? 1 : 0);
    lightingBar()->setState(DuvovodazState::Enum(state));
    QCOMPARE(light(kDali)->isSingleAction(), single);
    QCOMPARE(light(kSwitched)->isSingleAction(), state == DuvovodazState::MONOPOLY);
}

void tst_LightControls::pageOpacity_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<float>("opacity");

    for (int layer = 0; layer <= 4; ++layer) {
        const float expected = layer >= 3 ? 1.0f : 0.0f;
        QTest::addRow("full page, page %d", layer) << int(DuvovodazState::MONOPOLY) << layer << false << expected;
        QTest::addRow("area full screen, page %d", layer) << int(DuvovodazState::EXPANDED) << layer << true << expected;
        QTest::addRow("collapsed, page %d", layer) << int(DuvovodazState::COLLAPSED) << layer << false << 1.0f;
        QTest::addRow("expanded, page %d", layer) << int(DuvovodazState::EXPANDED) << layer << false << 1.0f;
    }
}

// Set by the repaint, after the colours; for both light kinds.
void tst_LightControls::pageOpacity()
{
    QFETCH(int, state);
    QFETCH(int, layer);
    QFETCH(bool, fullScreen);
    QFETCH(float, opacity);

    lightingBar()->setState(DuvovodazState::Enum(state));
    lightingBar()->setLayer(layer);
    for (int dev : {kDali, kSwitched}) {
        light(dev)->setFullScreen(fullScreen);
        light(dev)->setOpacity(0.5f);
        if (dev == kDali)
            dimmer(dev)->repaintAt(0);
        else
            switched()->repaintAt(0);
        QCOMPARE(light(dev)->ownOpacity(), opacity);
        QCOMPARE(light(dev)->isPageActive(), opacity == 1.0f);
    }
}

void tst_LightControls::click_data()
{
    QTest::addColumn<int>("work");
    QTest::addColumn<bool>("v5");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("laId");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QStringList>("items");

    const int expanded = DuvovodazState::EXPANDED;
    const int monopoly = DuvovodazState::MONOPOLY;
    const int collapsed = DuvovodazState::COLLAPSED;
    // The light is on at 40: its own switch turns it off; the area, never reported, goes on.
    const QString areaOn = QStringLiteral("5 LightingArea_On true");
    const QString groupOff = QStringLiteral("1 DimmingLight_GroupLevel 0");
    const QString aloneOff = QStringLiteral("1 DimmingLight_On false");
    QTest::newRow("group, in an area: the area") << 0 << true << expanded << kArea << false << QStringList{areaOn};
    QTest::newRow("collapsed, in an area: the area") << 0 << true << collapsed << kArea << false << QStringList{areaOn};
    QTest::newRow("group, area not on the scene") << 0 << true << expanded << kNoSuchArea << false << QStringList{groupOff};
    QTest::newRow("group, in no area") << 0 << true << expanded << -1 << false << QStringList{groupOff};
    QTest::newRow("version 4 interface") << 0 << false << expanded << kArea << false << QStringList{groupOff};
    QTest::newRow("full page") << 0 << true << monopoly << kArea << false << QStringList{aloneOff};
    QTest::newRow("area full screen") << 0 << true << collapsed << kArea << true << QStringList{aloneOff};
    QTest::newRow("configuring its manager: its group") << 1 << true << expanded << kArea << false
                                                        << QStringList{QStringLiteral("11 DaliDimmer_Groups ")};
    QTest::newRow("configuring another manager") << 2 << true << expanded << kArea << false << QStringList();
}

void tst_LightControls::click()
{
    QFETCH(int, work);
    QFETCH(bool, v5);
    QFETCH(int, state);
    QFETCH(int, laId);
    QFETCH(bool, fullScreen);
    QFETCH(QStringList, items);

    configureGroups();
    manager().clear();
    GetCoreOptions()->setInterfaceV5(v5);
    lightingBar()->setState(DuvovodazState::Enum(state));
    light(kDali)->setLAId(uint(laId));
    light(kDali)->setFullScreen(fullScreen);
    light(kDali)->setWorkState(WorkState::Enum(work));
    QCOMPARE(light(kDali)->animated(), work == 2);
    light(kDali)->OnClick(0);
    QStringList sent = itemsOf(manager());
    // The group membership is a list: only where it went matters here.
    if (work == 1 && sent.size() == 1)
        sent[0] = sent[0].section(QLatin1Char(' '), 0, 1) + QLatin1Char(' ');
    QCOMPARE(sent, items);
    QCOMPARE(area()->longClicks.size(), 0);
}

// The light's own gate refuses a user who only reviews: nothing leaves, and it says so.
void tst_LightControls::clickOfReviewer()
{
    for (int dev : {kDali, kSwitched}) {
        reviewOnly(dev, true);
        BelvoTest::MessageCapture capture;
        light(dev)->OnClick(0);
        // Nor do the DALI settings.
        light(dev)->setDaliMin(50);
        light(dev)->setDaliFadeTime(R::FadeTime::ft20);
        reviewOnly(dev, false);
        QCOMPARE(itemsOf(manager()), QStringList());
        QCOMPARE(capture.count(QtWarningMsg, QStringLiteral("command to record %1 (%1) not sent: no editor right").arg(dev)), 3);
    }
}

void tst_LightControls::daliAbsent_data()
{
    QTest::addColumn<int>("devId");
    QTest::newRow("no providers") << kBare;
    QTest::newRow("first provider without the aspect") << kOther;
}

void tst_LightControls::daliAbsent()
{
    QFETCH(int, devId);

    C::BaseLightControl* c = light(devId);
    QVERIFY(!c->getIfaceLT());
    QVERIFY(!c->isDali());
    QCOMPARE(c->property("isDali").toBool(), false);
    QCOMPARE(c->daliMin(), 0);
    QCOMPARE(c->daliMax(), 0);
    QCOMPARE(int(c->daliFadeTime()), 0);
    c->setDaliMin(50);
    c->setDaliMax(50);
    c->setDaliFadeTime(R::FadeTime::ft57);
    c->openProviders();
    c->closeProviders();
    QCOMPARE(itemsOf(manager()), QStringList());
    QCOMPARE(manager().variableSends.size(), 0);
    QCOMPARE(c->power(), 0u);
}

void tst_LightControls::daliLevels_data()
{
    QTest::addColumn<bool>("linear");
    QTest::addColumn<bool>("maximum");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("shown");

    QTest::newRow("logarithmic minimum 50") << false << false << 50 << 229 << 51;
    QTest::newRow("logarithmic minimum 39") << false << false << 39 << 220 << 40;
    QTest::newRow("logarithmic maximum 100") << false << true << 100 << 254 << 100;
    QTest::newRow("linear minimum 50") << true << false << 50 << 127 << 50;
    QTest::newRow("linear maximum 150") << true << true << 150 << 254 << 100;
}

// The level goes to the first provider as one raw byte at the unit's class id with the
// provider's hardware path; the property shows it only once the device reports it back.
void tst_LightControls::daliLevels()
{
    QFETCH(bool, linear);
    QFETCH(bool, maximum);
    QFETCH(int, percent);
    QFETCH(int, raw);
    QFETCH(int, shown);

    CheckedDaliLight* provider = daliProvider();
    reportEnum(provider->dimmingCurve(), linear ? R::DMCurve::Linear : R::DMCurve::Logarithmic);
    R::OVLFUnit<unsigned char, 0>* unit = maximum ? provider->maxLevelRaw() : provider->minLevelRaw();
    reportValue(unit, static_cast<unsigned char>(0));
    C::BaseLightControl* c = light(kDali);
    QVERIFY(c->isDali());
    QSignalSpy changes(c, maximum ? &C::BaseLightControl::daliMaxChanged : &C::BaseLightControl::daliMinChanged);
    manager().clear();

    c->setProperty(maximum ? "daliMax" : "daliMin", percent);
    QCOMPARE(manager().synBundles.size(), 1);
    const QVector<R::SynItem*> items = manager().synItems();
    QCOMPARE(items.size(), 1);
    const R::SynItem* item = items.first();
    QCOMPARE(int(item->action()), int(R::Action::set));
    QCOMPARE(item->get_address()->id(), kDaliProvider);
    QCOMPARE(className(item->get_address()->cls()),
             QString::fromLatin1(maximum ? "DaliDimmer_MaxLevelRaw" : "DaliDimmer_MinLevelRaw"));
    QVERIFY(item->get_address()->withPath());
    const auto* atom = dynamic_cast<const R::AtomData<unsigned char>*>(item->get_data());
    QVERIFY(atom);
    QCOMPARE(int(atom->value()), raw);
    QCOMPARE(maximum ? c->daliMax() : c->daliMin(), 0);
    QCOMPARE(changes.count(), 0);

    reportValue(unit, static_cast<unsigned char>(raw));
    QCOMPARE(maximum ? c->daliMax() : c->daliMin(), shown);
    QCOMPARE(c->property(maximum ? "daliMax" : "daliMin").toInt(), shown);
    QCOMPARE(changes.count(), 1);
}

void tst_LightControls::daliFadeTime()
{
    C::BaseLightControl* c = light(kDali);
    c->setProperty("daliFadeTime", QVariant::fromValue(R::FadeTime::ft57));
    const QVector<R::SynItem*> items = manager().synItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(int(items.first()->action()), int(R::Action::set));
    QCOMPARE(items.first()->get_address()->id(), kDaliProvider);
    QCOMPARE(className(items.first()->get_address()->cls()), QStringLiteral("DaliDimmer_FadeTime"));
    QVERIFY(items.first()->get_address()->withPath());
    const auto* data = dynamic_cast<const R::EnumData<R::FadeTime::Enum>*>(items.first()->get_data());
    QVERIFY(data);
    QCOMPARE(items.first()->getRawData().value("value").toString(), QStringLiteral("ft57"));
    QVERIFY(c->daliFadeTime() != R::FadeTime::ft57);

    QSignalSpy changes(c, &C::BaseLightControl::daliFadeTimeChanged);
    reportEnum(daliProvider()->fadeTime(), R::FadeTime::ft57);
    QCOMPARE(c->daliFadeTime(), R::FadeTime::ft57);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(c->power(), 40u);
}

// The device's reports reach the bars only while the control is awake; so does the groups unit
// while its manager is being configured.
void tst_LightControls::daliReportsFollowAwake()
{
    C::BaseLightControl* c = light(kDali);
    QSignalSpy minimum(c, &C::BaseLightControl::daliMinChanged);
    QSignalSpy maximum(c, &C::BaseLightControl::daliMaxChanged);
    QSignalSpy fade(c, &C::BaseLightControl::daliFadeTimeChanged);
    QSignalSpy repaints(c, &E::DadodControl::stateChanged);
    const auto reportAll = [this](unsigned char level) {
        reportValue(daliProvider()->minLevelRaw(), level);
        reportValue(daliProvider()->maxLevelRaw(), level);
        reportEnum(daliProvider()->fadeTime(), R::FadeTime::Enum(level % 16));
    };
    reportAll(100);
    QCOMPARE(minimum.count(), 1);
    QCOMPARE(maximum.count(), 1);
    QCOMPARE(fade.count(), 1);

    c->setWorkState(WorkState::OwnManager);
    repaints.clear();
    daliProvider()->set_groups({R::IdxVal<bool>{kGroup, true}});
    QVERIFY(repaints.count() > 0);
    c->setWorkState(WorkState::Normal);
    repaints.clear();
    daliProvider()->set_groups({R::IdxVal<bool>{kGroup, false}});
    QCOMPARE(repaints.count(), 0);

    c->Sleep();
    reportAll(120);
    c->Awake();
    QCOMPARE(minimum.count(), 1);
    QCOMPARE(maximum.count(), 1);
    QCOMPARE(fade.count(), 1);
    reportAll(140);
    QCOMPARE(minimum.count(), 2);
}

// One reference per provider, taken and returned under the provider's session lock; a second
// close returns nothing more.
void tst_LightControls::providerReferences()
{
    CheckedDaliLight* provider = daliProvider();
    const int before = provider->refCount();
    provider->lockedAtRef.clear();
    light(kDali)->openProviders();
    QCOMPARE(provider->refCount(), before + 1);
    light(kDali)->closeProviders();
    QCOMPARE(provider->refCount(), before);
    light(kDali)->closeProviders();
    QCOMPARE(provider->refCount(), before);
    QCOMPARE(provider->lockedAtRef, QList<bool>({true, true}));
    // Through QML's names as a bar calls them.
    QVERIFY(QMetaObject::invokeMethod(light(kDali), "openProviders"));
    QCOMPARE(provider->refCount(), before + 1);
    QVERIFY(QMetaObject::invokeMethod(light(kDali), "closeProviders"));
    QCOMPARE(provider->refCount(), before);

    // A control that goes while a bar holds the references returns them.
    auto gone = std::make_unique<C::DimmingLightControl>(qobject_cast<L::Entities::DimmingLightObject*>(entity(kDali)));
    gone->openProviders();
    QCOMPARE(provider->refCount(), before + 1);
    gone.reset();
    QCOMPARE(provider->refCount(), before);
}

// Steps: "press x,y", "move x,y" (a pointer move over the slider), "long", "release"; after
// each step the slider is there or not ("slider"/"-"), and at the end: the items sent and the
// bars made.
void tst_LightControls::dimmerGestures_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sliderAfter");
    QTest::addColumn<bool>("levelSent");
    QTest::addColumn<QStringList>("bars");

    QTest::newRow("hold and let go") << QStringList{"press 400,300", "release"} << "s-" << false << QStringList();
    QTest::newRow("hold, drag up, let go")
        << QStringList{"press 400,300", "move 400,200", "release"} << "ss-" << true << QStringList();
    QTest::newRow("drag, then the long click comes")
        << QStringList{"press 400,300", "move 400,290", "long", "release"} << "sss-" << true << QStringList();
    QTest::newRow("long click unchanged")
        << QStringList{"press 400,300", "long", "release"} << "s--" << false << QStringList{"dimmer"};
    QTest::newRow("long click without press") << QStringList{"long"} << "-" << false << QStringList{"dimmer"};
}

void tst_LightControls::dimmerGestures()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, sliderAfter);
    QFETCH(bool, levelSent);
    QFETCH(QStringList, bars);

    C::DimmingLightControl* c = dimmer(kDali);
    int shownBeforeRelease = -1;
    for (int k = 0; k < steps.size(); ++k) {
        playStep(c, steps[k], shownBeforeRelease);
        QCOMPARE(QChar(c->popup() ? 's' : '-'), sliderAfter.at(k));
    }
    QStringList sent = itemsOf(manager());
    if (levelSent) {
        QVERIFY(shownBeforeRelease > 40);
        QCOMPARE(sent, QStringList{QStringLiteral("1 DimmingLight_GroupLevel %1").arg(shownBeforeRelease)});
    } else {
        QCOMPARE(sent, QStringList());
    }
    QCOMPARE(m_log.kinds, bars);
}

void tst_LightControls::sliderStart_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("start");

    QTest::newRow("on at 40") << kDali << true << 40 << 40;
    QTest::newRow("off") << kDali << false << 40 << 0;
    QTest::newRow("above its upper limit") << kLimited << true << 90 << 80;
}

// The slider comes at the press point, centred on it across, with the light's level; pressing
// on a slider that would show the device's level and letting go sends nothing.
void tst_LightControls::sliderStart()
{
    QFETCH(int, devId);
    QFETCH(bool, on);
    QFETCH(int, level);
    QFETCH(int, start);

    report(devId, on, level);
    C::DimmingLightControl* c = dimmer(devId);
    const QPoint p(500, 400);
    c->OnPressed(0, p);
    QQuickItem* slider = c->popup();
    QVERIFY(slider);
    QCOMPARE(slider->objectName(), QStringLiteral("dimmingSlider"));
    QVERIFY(slider->isVisible());
    QCOMPARE(slider->parentItem(), m_scene.get());
    QCOMPARE(slider->property("dimmer").value<QObject*>(), entity(devId));
    QCOMPARE(slider->property("curVal").toInt(), start);
    QCOMPARE(slider->property("changed").toBool(), false);
    QVERIFY(std::abs(slider->x() + slider->width() / 2 - p.x()) < 0.5);
    c->OnReleased();
    QVERIFY(!c->popup());
    // The release compares with the device's level, not with where the slider started: a slider
    // that starts elsewhere (off, or held to the upper limit) sends its value.
    QCOMPARE(itemsOf(manager()).size(), start == level ? 0 : 1);
}

void tst_LightControls::sliderValueNotANumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("empty list") << QVariant(-1);
    QTest::newRow("text") << QVariant(QStringLiteral("half"));
    QTest::newRow("nothing") << QVariant();
}

// A slider value the light cannot take sends nothing and says so; the slider goes all the same.
void tst_LightControls::sliderValueNotANumber()
{
    QFETCH(QVariant, value);

    C::DimmingLightControl* c = dimmer(kDali);
    auto* stand = new QQuickItem;
    stand->setProperty("curVal", value);
    c->setPopup(stand);
    QPointer<QQuickItem> watched(stand);
    BelvoTest::MessageCapture capture;
    c->OnReleased();
    QVERIFY(!c->popup());
    QCOMPARE(itemsOf(manager()), QStringList());
    QCOMPARE(capture.texts(QtWarningMsg).size(), 1);
    QVERIFY(capture.texts(QtWarningMsg).first().contains(QStringLiteral("no level to send")));
    QTRY_VERIFY(!watched);
}

void tst_LightControls::pressInConfiguration_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<int>("work");
    QTest::newRow("dimmable, own manager") << kDali << 1;
    QTest::newRow("dimmable, another manager") << kDali << 2;
    QTest::newRow("switched, own manager") << kSwitched << 1;
}

// While DALI is being configured a hold opens the entity inspector at the device; the long
// click that follows does nothing.
void tst_LightControls::pressInConfiguration()
{
    QFETCH(int, devId);
    QFETCH(int, work);

    L::ZirConfigurator* session = host()->logic()->zirCfg();
    session->setLogged(true);
    light(devId)->setWorkState(WorkState::Enum(work));
    control(devId)->OnPressed(0, QPoint(300, 300));
    QCOMPARE(m_log.kinds, QStringList{"inspector"});
    QCOMPARE(m_log.selections, QStringList{QStringLiteral("enginery %1").arg(devId)});
    control(devId)->OnLongClick(0, QPoint(300, 300));
    control(devId)->OnReleased();
    QCOMPARE(m_log.kinds, QStringList{"inspector"});
    QVERIFY(!control(devId)->popup());
    QCOMPARE(itemsOf(manager()), QStringList());
    session->setLogged(false);
}

void tst_LightControls::pressToArea_data()
{
    QTest::addColumn<int>("laId");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("v5");
    QTest::addColumn<int>("areaPresses");
    QTest::addColumn<bool>("slider");

    QTest::newRow("group, in an area") << kArea << int(DuvovodazState::COLLAPSED) << true << 1 << false;
    QTest::newRow("group, area not on the scene") << kNoSuchArea << int(DuvovodazState::EXPANDED) << true << 0 << false;
    QTest::newRow("full page: the slider") << kArea << int(DuvovodazState::MONOPOLY) << true << 0 << true;
    QTest::newRow("version 4: the slider") << kArea << int(DuvovodazState::EXPANDED) << false << 0 << true;
    QTest::newRow("in no area: the slider") << -1 << int(DuvovodazState::EXPANDED) << true << 0 << true;
}

void tst_LightControls::pressToArea()
{
    QFETCH(int, laId);
    QFETCH(int, state);
    QFETCH(bool, v5);
    QFETCH(int, areaPresses);
    QFETCH(bool, slider);

    GetCoreOptions()->setInterfaceV5(v5);
    lightingBar()->setState(DuvovodazState::Enum(state));
    light(kDali)->setLAId(uint(laId));
    const QPoint p(321, 123);
    dimmer(kDali)->OnPressed(0, p);
    QCOMPARE(area()->longClicks.size(), areaPresses);
    if (areaPresses)
        QCOMPARE(area()->longClicks.first(), p);
    QCOMPARE(dimmer(kDali)->popup() != nullptr, slider);
    dimmer(kDali)->OnReleased();
    QCOMPARE(itemsOf(manager()), QStringList());
}

void tst_LightControls::switchedPress_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("areaPresses");
    QTest::addColumn<QStringList>("bars");

    // Collapsed, in an area: the hold goes to the area; the 2 s hold then opens the bar.
    QTest::newRow("collapsed") << int(DuvovodazState::COLLAPSED) << 1 << QStringList{"switching"};
    QTest::newRow("full page") << int(DuvovodazState::MONOPOLY) << 0 << QStringList{"switching"};
}

void tst_LightControls::switchedPress()
{
    QFETCH(int, state);
    QFETCH(int, areaPresses);
    QFETCH(QStringList, bars);

    lightingBar()->setState(DuvovodazState::Enum(state));
    light(kSwitched)->setLAId(kArea);
    switched()->OnPressed(0, QPoint(10, 20));
    QCOMPARE(area()->longClicks.size(), areaPresses);
    QCOMPARE(m_log.kinds, QStringList());
    switched()->OnLongClick(0, QPoint(10, 20));
    QCOMPARE(area()->longClicks.size(), areaPresses);
    QCOMPARE(m_log.kinds, bars);
    switched()->OnReleased();
    QCOMPARE(itemsOf(manager()), QStringList());
}

void tst_LightControls::fullBar_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("closedOnTheWay");
    QTest::newRow("dimmable") << kDali << "dimmer" << false;
    QTest::newRow("switched") << kSwitched << "switching" << false;
    QTest::newRow("dimmable, closed while the camera moves") << kDali << "dimmer" << true;
}

// The bar opens with this device alone highlighted and the camera on its painted surface; its
// closing brings back the highlight and the camera of before.
void tst_LightControls::fullBar()
{
    QFETCH(int, devId);
    QFETCH(QString, kind);
    QFETCH(bool, closedOnTheWay);

    const QSet<qint32> before{kBare, kOther};
    m_scene->setHighlightControls(before);
    const L::Entities::Arrangement start = m_scene->arrangement();
    control(devId)->setPressed(true);
    if (devId == kDali)
        dimmer(devId)->showFullBar();
    else
        switched()->showFullBar();

    QCOMPARE(m_log.kinds, QStringList{kind});
    auto* bar = qobject_cast<E::ModalBar*>(m_log.bars.first().data());
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->property("control").value<QObject*>(), control(devId));
    QCOMPARE(bar->property("object").value<QObject*>(), entity(devId));
    QCOMPARE(m_scene->highlightControls(), QSet<qint32>{devId});
    QVERIFY(!control(devId)->pressed());
    QVERIFY(m_scene->animator()->targetArrangement().aspect != start.aspect);
    if (!closedOnTheWay) {
        QTRY_VERIFY(!m_scene->animated());
        QVERIFY(m_scene->arrangement().aspect != start.aspect);
    }

    emit bar->closed();
    QCOMPARE(m_scene->highlightControls(), before);
    QTRY_VERIFY(!m_scene->animated());
    QCOMPARE(m_scene->arrangement().aspect, start.aspect);
    m_scene->setHighlightControls({});
    QCOMPARE(itemsOf(manager()), QStringList());
}

void tst_LightControls::dimmerColours_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<double>("alpha");

    QTest::newRow("100") << kDali << true << 100 << false << 1.0;
    QTest::newRow("50") << kDali << true << 50 << false << 0.5707;
    QTest::newRow("1") << kDali << true << 1 << false << 0.15;
    QTest::newRow("at the lower limit") << kLimited << true << 20 << false << 0.1414;
    QTest::newRow("off") << kDali << false << 50 << false << 0.0;
    QTest::newRow("50, pressed") << kDali << true << 50 << true << 0.5707;
}

// In normal use the fill is the skin's at an alpha that grows with the level; the border shows
// the press. Whatever the blink time.
void tst_LightControls::dimmerColours()
{
    QFETCH(int, devId);
    QFETCH(bool, on);
    QFETCH(int, level);
    QFETCH(bool, pressed);
    QFETCH(double, alpha);

    const auto& skin = E::skinSettings()->lighting();
    report(devId, on, level);
    control(devId)->setPressed(pressed);
    for (qint64 t : {0, 700, 1499}) {
        dimmer(devId)->repaintAt(t);
        const E::DadodSurface* s = control(devId)->surface('S');
        QVERIFY2(std::abs(s->fillColor.alphaF() - alpha) < 0.003, qPrintable(QString::number(s->fillColor.alphaF())));
        QCOMPARE(s->fillColor.rgb(), skin.dimmingLightFill.rgb());
        QCOMPARE(s->edgeColor, pressed ? skin.dimmingLightBorderPressed : skin.dimmingLightBorder);
        QCOMPARE(double(s->edgeThickness),
                 pressed ? skin.dimmingLightBorderThicknessPressed : skin.dimmingLightBorderThickness);
    }
}

void tst_LightControls::blinkColours_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<qint64>("t");

    for (int dev : {kDali, kSwitched}) {
        for (qint64 t : {qint64(0), qint64(750), qint64(1499), qint64(2250)}) {
            QTest::addRow("%s, invalid, t %lld", dev == kDali ? "dimmable" : "switched", t) << dev << true << t;
            QTest::addRow("%s, another manager, t %lld", dev == kDali ? "dimmable" : "switched", t) << dev << false << t;
        }
    }
}

// An invalid light, and one whose manager is not the one being configured, blink: the border
// fades in over 1.5 s.
void tst_LightControls::blinkColours()
{
    QFETCH(int, devId);
    QFETCH(bool, invalid);
    QFETCH(qint64, t);

    const bool dimmable = devId == kDali;
    if (invalid)
        entity(devId)->setValid(L::Entities::LightLayout::DimmingLight::onState, false);
    else
        light(devId)->setWorkState(WorkState::OtherManager);
    QCOMPARE(light(devId)->valid(), !invalid);
    if (dimmable)
        dimmer(devId)->repaintAt(t);
    else
        switched()->repaintAt(t);
    checkBlinkLook(control(devId)->surface('S'), t, dimmable ? dimmingKeys() : switchingKeys());
    entity(devId)->setValid(L::Entities::LightLayout::DimmingLight::onState, true);
}

void tst_LightControls::designColours_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("look");

    QTest::newRow("DALI dimmer, bound") << kDali << true << "bound";
    QTest::newRow("DALI dimmer, not bound") << kDali << false << "unbound";
    QTest::newRow("Vintra dimmer, bound") << kVintra << true << "bound";
    QTest::newRow("dimmer of another type") << kLimited << true << "unchanged";
    QTest::newRow("DALI relay, bound") << kSwitched << true << "bound";
    QTest::newRow("DALI relay, not bound") << kSwitched << false << "unbound";
}

// Configuring the light's own manager: a light of its kind's DALI types shows whether it is in
// the chosen group, with a transparent fill; one of another type keeps its look.
void tst_LightControls::designColours()
{
    QFETCH(int, devId);
    QFETCH(bool, member);
    QFETCH(QString, look);

    const bool dimmable = devId != kSwitched;
    configureGroups();
    setGroupMembership(kGroup, member);
    E::DadodSurface* s = control(devId)->surface('S');
    const QColor marker = markSurface(s, 0.25f);
    light(devId)->setWorkState(WorkState::OwnManager);
    QVERIFY(!light(devId)->animated());
    if (dimmable)
        dimmer(devId)->repaintAt(0);
    else
        switched()->repaintAt(0);
    checkDesignLook(s, look, marker, 0.25f, dimmable ? dimmingKeys() : switchingKeys());
}

void tst_LightControls::switchedColours_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QString>("fill");

    QTest::newRow("on") << "on" << false << "fill";
    QTest::newRow("off") << "off" << false << "invisible";
    QTest::newRow("on, pressed") << "on" << true << "fill";
    QTest::newRow("not reported validly") << "invalid" << false << "unchanged";
}

// Filled by the on state alone, not by any level; a light whose on state is not valid keeps the
// look it had.
void tst_LightControls::switchedColours()
{
    QFETCH(QString, on);
    QFETCH(bool, pressed);
    QFETCH(QString, fill);

    const auto& skin = E::skinSettings()->lighting();
    reportSwitch(kSwitched, on == QLatin1String("on"), on == QLatin1String("invalid"));
    // The device counted as valid, so that only the on state's own validity decides.
    entity(kSwitched)->setValid(L::Entities::LightLayout::SwitchingLight::onState, true);
    QVERIFY(switched()->valid());
    control(kSwitched)->setPressed(pressed);
    E::DadodSurface* s = control(kSwitched)->surface('S');
    const QColor marker = markSurface(s);
    switched()->repaintAt(100);
    if (fill == QLatin1String("unchanged")) {
        checkMarked(s, marker);
        return;
    }
    QCOMPARE(s->fillColor, fill == QLatin1String("fill") ? skin.switchingLightFill : skin.switchingLightInvisible);
    QCOMPARE(s->edgeColor, pressed ? skin.switchingLightBorderPressed : skin.switchingLightBorder);
    QCOMPARE(double(s->edgeThickness),
             pressed ? skin.switchingLightBorderThicknessPressed : skin.switchingLightBorderThickness);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(
        argc, argv, [] { return std::make_unique<tst_LightControls>(); },
        {{QUrl(QString::fromLatin1(kDimmerDoc)), QUrl(QStringLiteral("qrc:/lighttest/DimmerBar.qml"))},
         {QUrl(QString::fromLatin1(kSwitchingDoc)), QUrl(QStringLiteral("qrc:/lighttest/SwitchingBar.qml"))},
         {QUrl(QString::fromLatin1(kInspectorDoc)), QUrl(QStringLiteral("qrc:/lighttest/InspectorBar.qml"))}});
}

#include "tst_lightcontrols.moc"
