// The lighting area's bar and its level dimmer in the program's engine host, on a real scene over
// a real lighting area whose members are two dimmable lights and a switched one, all on the
// registry tests' DALI stand-ins and the recording session manager. The bar is opened by the
// area's own control: what it takes from the shell and the scene and gives back, what it reads
// from the area's channels, what every one of its controls sends under real clicks and drags,
// the pause it renews, its closing when its control goes, and the filter button's mode.
#include "ui/controls/lighting/support/LightScene.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "ui/controls/lighting/BaseLightControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QJsonDocument>
#include <QMatrix4x4>
#include <QPointer>
#include <QSet>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
using Cls = R::ClassId;
using E::DuvovodazState;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::GetSessionSettings;
using namespace BelvoSceneTest;
using namespace LightTestSupport;

namespace {

constexpr int kProjectId = 964;
// Two dimmable lights and a switched one, each on a DALI gear of its own, and the area over the
// three gears, which makes them its members.
constexpr int kLight1 = 1;
constexpr int kLight2 = 2;
constexpr int kSwitched = 3;
constexpr int kArea = 6;

const char kInspectorDoc[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";
const char kBarName[] = "lightAreaBar";

// The scene as the main document declares it, in so far as the bar uses it: the pointer input
// over it and its static overlay, which showStatic fades.
const char kSceneDoc[] = "import QtQuick 2.15\n"
                         "import Orvel 1.0\n"
                         "Dadod {\n"
                         "    innerBounds: Qt.vector4d(0, 0, width, 0)\n"
                         "    function showStatic(shown) { overlay.opacity = shown ? 1 : 0 }\n"
                         "    DadodInputAreaV2 { objectName: \"inputArea\"; anchors.fill: parent }\n"
                         "    Item { id: overlay; objectName: \"staticLayer\"; anchors.fill: parent }\n"
                         "}\n";

// The profiles of the area: the third differs from the others in every field the bar previews.
QJsonObject profiles()
{
    QJsonObject all;
    for (int n = 1; n <= 5; ++n) {
        const bool third = n == 3;
        all.insert(QStringLiteral("Profile%1").arg(n),
                   QJsonObject{{"TuningType", third ? "Presence" : "Combo"},
                               {"OccupancyAction", third ? "Level" : "LastLevel"},
                               {"VacancyAction", third ? "Level" : "MinLevel"},
                               {"TargetLuminosity", 100 * n},
                               {"HoldTime", 60 * n}});
    }
    return all;
}

} // namespace

class tst_LightAreaBar : public QObject, protected LightSceneFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openAndRestore_data();
    void openAndRestore();
    void fitsTheWindow();
    void takesTheChannels_data();
    void takesTheChannels();
    void pauseRenewal();
    void lever_data();
    void lever();
    void sensorButtons_data();
    void sensorButtons();
    void copyLuminosity_data();
    void copyLuminosity();
    void sliders_data();
    void sliders();
    void sliderRanges();
    void actionLists_data();
    void actionLists();
    void presenceClicks();
    void applyButtons_data();
    void applyButtons();
    void profileDrag_data();
    void profileDrag();
    void daliLimits_data();
    void daliLimits();
    void dimmerDrag();
    void dimmerSends();
    void pageButtons();
    void filterButton_data();
    void filterButton();
    void inspector();
    void tapBehindTheBar();
    void closesWhenItsPartsGo_data();
    void closesWhenItsPartsGo();
    void questionGoesWithTheBar();
    void reviewerSendsNothing();

private:
    C::LightingAreaControl* areaControl() const { return qobject_cast<C::LightingAreaControl*>(control(kArea)); }
    L::Entities::LightingAreaObject* area() const
    {
        return qobject_cast<L::Entities::LightingAreaObject*>(entity(kArea));
    }
    QList<E::ModalBar*> areaBars() const { return barsNamed(rootUI(), QLatin1String(kBarName)); }
    // The bar as the area's long click opens it, faded in; null when it does not come.
    E::ModalBar* openBar();
    // The confirmation bar up now, faded in; null when none or more than one is.
    E::ModalBar* confirmation() const;
    // The selection bar up now (the program's list bar), faded in.
    E::ModalBar* listBar() const;
    // The list bar a hold on the bar's button opens, released once it is up; null when none comes.
    E::ModalBar* holdForList(E::ModalBar* bar, const char* button);
    // Picks an entry of the list and waits for the list to go.
    bool pickEntry(E::ModalBar* list, int entry);
    void answer(E::ModalBar* asking, bool yes);
    // The area's state channels as the building reports them.
    void reportArea(bool on, int tuning, int profile, int luminosity, int target, int hold);
    void reportActions(int occupancy, int occupancyScene, int vacancy, int vacancyScene);
    void reportLight(int devId, bool on, int level);
    // A horizontal drag from the item's centre, in steps of that many pixels, then the release
    // when asked.
    void dragAcross(QQuickItem* item, int steps, double stepPixels, bool release = true);
    QQuickItem* scene() const { return m_scene.get(); }
    QQuickItem* overlay() const { return child(m_scene.get(), "staticLayer"); }

    // The rows of the cases that read the area only through the bar's live bindings share one
    // bar: the one kept, and the case it was opened for.
    void closeAreaBars();
    QPointer<E::ModalBar> m_kept;
    QByteArray m_keptFor;
    bool m_demoMode = true;
    int m_holdInterval = 800;
};

void tst_LightAreaBar::reportArea(bool on, int tuning, int profile, int luminosity, int target, int hold)
{
    deliver(kArea, Cls::LightingArea_On, R::createAtom(on));
    deliver(kArea, Cls::LightingArea_TuningType, R::createEnum(R::TuningType::Enum(tuning), QString()));
    deliver(kArea, Cls::LightingArea_CurrentProfile, R::createEnum(R::Profiles::Enum(profile), QString()));
    deliver(kArea, Cls::LightingArea_Luminosity, R::createAtom(static_cast<unsigned short>(luminosity)));
    deliver(kArea, Cls::LightingArea_TargetLuminosity, R::createAtom(static_cast<unsigned short>(target)));
    deliver(kArea, Cls::LightingArea_HoldTime, R::createAtom(static_cast<unsigned short>(hold)));
    deliver(kArea, Cls::LightingArea_Profiles, R::createAtom(profiles()));
    deliver(kArea, Cls::LightingArea_Presence, R::createAtom(false));
}

void tst_LightAreaBar::reportActions(int occupancy, int occupancyScene, int vacancy, int vacancyScene)
{
    deliver(kArea, Cls::LightingArea_OccupancyAction, R::createEnum(R::OccupancyAction::Enum(occupancy), QString()));
    deliver(kArea, Cls::LightingArea_OccupancyScene, R::createAtom(static_cast<unsigned char>(occupancyScene)));
    deliver(kArea, Cls::LightingArea_VacancyAction, R::createEnum(R::VacancyAction::Enum(vacancy), QString()));
    deliver(kArea, Cls::LightingArea_VacancyScene, R::createAtom(static_cast<unsigned char>(vacancyScene)));
}

void tst_LightAreaBar::reportLight(int devId, bool on, int level)
{
    if (devId == kSwitched) {
        using Row = L::Entities::LightLayout::SwitchingLight;
        deliver(devId, Row::onOff.single, R::createAtom(on));
        entity(devId)->setValid(Row::onState, true);
        return;
    }
    using Row = L::Entities::LightLayout::DimmingLight;
    deliver(devId, Row::onOff.single, R::createAtom(on));
    deliver(devId, Row::level.single, R::createAtom(static_cast<unsigned char>(level)));
    entity(devId)->setValid(Row::onState, true);
    entity(devId)->setValid(Row::levelState, true);
}

E::ModalBar* tst_LightAreaBar::openBar()
{
    const QByteArray function(QTest::currentTestFunction());
    if (m_kept && m_keptFor == function && areaBars() == QList<E::ModalBar*>{m_kept.data()})
        return m_kept;
    closeAreaBars();
    areaControl()->OnLongClick(0, QPoint());
    const QList<E::ModalBar*> bars = areaBars();
    if (bars.size() != 1 || !fadedIn(bars.first()))
        return nullptr;
    m_kept = bars.first();
    m_keptFor = function;
    // The pause renewal would add its command to whatever a case checks once a shared bar has
    // been up for 10 s, which a loaded machine reaches; only its own case lets it run as built.
    if (function != "pauseRenewal") {
        if (QObject* timer = m_kept->property("pauseTimer").value<QObject*>())
            timer->setProperty("interval", 24 * 3600 * 1000);
    }
    return m_kept;
}

void tst_LightAreaBar::closeAreaBars()
{
    for (E::ModalBar* bar : areaBars())
        closeBar(bar);
    m_kept.clear();
    m_keptFor.clear();
    QTRY_VERIFY(!m_scene->animated());
}

E::ModalBar* tst_LightAreaBar::confirmation() const
{
    QList<E::ModalBar*> found;
    for (QQuickItem* item : rootUI()->childItems()) {
        auto* bar = qobject_cast<E::ModalBar*>(item);
        if (bar && bar->isVisible() && child(bar, "okButton") && child(bar, "message"))
            found << bar;
    }
    return found.size() == 1 && fadedIn(found.first()) ? found.first() : nullptr;
}

E::ModalBar* tst_LightAreaBar::listBar() const
{
    QList<E::ModalBar*> found;
    for (QQuickItem* item : rootUI()->childItems()) {
        auto* bar = qobject_cast<E::ModalBar*>(item);
        if (bar && bar->isVisible() && child(bar, "list") && child(bar, "divider"))
            found << bar;
    }
    return found.size() == 1 && fadedIn(found.first()) ? found.first() : nullptr;
}

E::ModalBar* tst_LightAreaBar::holdForList(E::ModalBar* bar, const char* button)
{
    QQuickItem* item = child(bar, button);
    if (!item)
        return nullptr;
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(mainWindow(), Qt::LeftButton, Qt::NoModifier, at);
    E::ModalBar* list = nullptr;
    (void)QTest::qWaitFor([&] { return (list = listBar()) != nullptr; });
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, Qt::NoModifier, at);
    return list;
}

bool tst_LightAreaBar::pickEntry(E::ModalBar* list, int entry)
{
    QPointer<E::ModalBar> guard(list);
    if (!QMetaObject::invokeMethod(child(list, "list"), "entryClicked", Q_ARG(int, entry)))
        return false;
    return QTest::qWaitFor([&] { return guard.isNull(); });
}

void tst_LightAreaBar::answer(E::ModalBar* asking, bool yes)
{
    QPointer<E::ModalBar> guard(asking);
    if (yes)
        clickItem(mainWindow(), child(asking, "okButton"));
    else
        asking->close();
    QVERIFY(QTest::qWaitFor([&] { return guard.isNull(); }, 5000));
}

void tst_LightAreaBar::dragAcross(QQuickItem* item, int steps, double stepPixels, bool release)
{
    QQuickWindow* window = mainWindow();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QPointF at = centre;
    for (int k = 0; k < std::abs(steps); ++k) {
        at.rx() += steps > 0 ? stepPixels : -stepPixels;
        QTest::mouseMove(window, at.toPoint());
    }
    if (release)
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

void tst_LightAreaBar::initTestCase()
{
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    // The holds on the action buttons are real presses: a shorter hold than the platform's 800 ms
    // keeps the lists' cases quick.
    m_holdInterval = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(200);
    useRecordingArea<C::LightingAreaControl>();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    auto& records = m_project.records();
    records.server(1, "Sopra").manager(7, "Dali", 1);
    records.provider(11, "DaliDimmer", 7).provider(12, "DaliDimmer", 7).provider(13, "DaliRelay", 7);
    records.enginery(kLight1, "DimmingLight", {11});
    records.enginery(kLight2, "DimmingLight", {12});
    records.enginery(kSwitched, "SwitchingLight", {13});
    records.enginery(kArea, "LightingArea", {11, 12, 13});
    // The lights' spots 60 apart on the floor, the area's flat surface under all three, as a
    // room's floor is: the bar frames it.
    QJsonArray surfaces;
    QJsonArray placedDevices;
    for (int dev : {kLight1, kLight2, kSwitched}) {
        surfaces.append(spotSurface(dev, float(dev - 3) * 60.0f));
        placedDevices.append(device(dev));
    }
    surfaces.append(enginerySurface(kArea, 'S', {boxSubsurface({-150, -40, 0}, {30, 40, 1})}));
    placedDevices.append(device(kArea));
    m_project.model(model(10, floorOf(), {}, surfaces));
    m_project.location(location(1, "Office", {view("front", {0, -800, 400}, {0, 0, 0}, {placed(10)})},
                                {locationModel(10, {}, placedDevices)}));
    m_project.classes([](L::Entities::EntityFactory& factory) {
        registerLighting(factory);
        RegistryTest::addDaliClasses(factory);
    });
    m_project.build();
    QVERIFY(showInSession(m_project, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), 1);

    // The scene as the fixture makes it, but with the main document's input and overlay.
    host()->setContextProperty(QStringLiteral("lightTestLog"), QVariant::fromValue<QObject*>(&m_log));
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));
    QQmlComponent component(host());
    component.setData(kSceneDoc, QUrl(QStringLiteral("qrc:/lightareabar/Scene.qml")));
    QObject* made = component.beginCreate(host()->rootContext());
    m_scene.reset(qobject_cast<E::Dadod*>(made));
    QVERIFY2(m_scene, qPrintable(component.errorString()));
    m_scene->setParentItem(rootUI());
    m_scene->setSize(rootUI()->size());
    component.completeCreate();
    host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(m_scene.get()));
    m_scene->setProject(m_project.project());
    QVERIFY(sceneBuilt(1, 1));
    QVERIFY(areaControl());
    QVERIFY(overlay());
    swapConfigurator();
    // The load's own bars gone, which hand the demo mode back as they close.
    const auto barsUp = [] {
        QStringList up;
        for (QQuickItem* item : rootUI()->childItems()) {
            if (qobject_cast<E::ModalBar*>(item) && item->isVisible())
                up << QString::fromLatin1(item->metaObject()->className());
        }
        return up;
    };
    QTRY_COMPARE(barsUp(), QStringList());
    m_demoMode = GetSessionSettings()->enableDemoMode();
}

void tst_LightAreaBar::cleanupTestCase()
{
    closeAreaBars();
    closeScene();
    restoreLightingMakers();
    GetSessionSettings()->setEnableDemoMode(m_demoMode);
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(m_holdInterval);
}

void tst_LightAreaBar::init()
{
    // A bar kept by the rows of another case goes first.
    if (m_keptFor != QTest::currentTestFunction())
        closeAreaBars();
    resetLightingBar();
    resetConfigurator();
    reportArea(true, R::TuningType::Combo, 0, 350, 500, 600);
    reportActions(R::OccupancyAction::LastLevel, 0, R::VacancyAction::MinLevel, 0);
    reportLight(kLight1, true, 30);
    reportLight(kLight2, true, 50);
    reportLight(kSwitched, true, 0);
    GetSessionSettings()->setEnableDemoMode(true);
    GetCoreOptions()->setShowLabels(false);
    manager().clear();
    m_log.clear();
}

void tst_LightAreaBar::cleanup()
{
    // Questions still open go unanswered, then the area bar closes as the user would close it,
    // unless the next row of the case may have it.
    for (QQuickItem* item : rootUI()->childItems()) {
        auto* bar = qobject_cast<E::ModalBar*>(item);
        if (bar && bar->isVisible() && !areaBars().contains(bar))
            closeBar(bar);
    }
    static const QSet<QByteArray> sharing{"sensorButtons", "copyLuminosity", "sliders", "actionLists",
                                          "applyButtons", "daliLimits", "filterButton"};
    if (!sharing.contains(QTest::currentTestFunction()) || QTest::currentTestFailed())
        closeAreaBars();
    deleteLoggedBars();
    QTRY_VERIFY(!m_scene->animated());
    GetCoreOptions()->setShowLabels(false);
}

void tst_LightAreaBar::openAndRestore_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("demoBefore");

    QTest::newRow("from the sensors' page") << 1 << true;
    QTest::newRow("from the luminaires' page") << 3 << true;
    QTest::newRow("from the DALI page") << 4 << true;
    // Kept as specified: closing turns the demo mode on whatever it was before.
    QTest::newRow("demo mode off before") << 0 << false;
}

// While the bar is up the lighting bar shows the luminaires, the demo mode is off, the scene's
// overlay is gone and its vignette is the bar's; the caption names the area as plain text; its
// background lets the scene have the pointer. Closing gives all of it back.
void tst_LightAreaBar::openAndRestore()
{
    QFETCH(int, layer);
    QFETCH(bool, demoBefore);

    lightingBar()->setLayer(layer);
    GetSessionSettings()->setEnableDemoMode(demoBefore);
    areaControl()->setObjectName(QStringLiteral("<b>Hall</b> 1"));
    E::ModalBar* bar = openBar();
    areaControl()->setObjectName(QString());
    QVERIFY(bar);
    QCOMPARE(lightingBar()->layer(), 3);
    QCOMPARE(bar->property("lightPage").toInt(), layer);
    QCOMPARE(GetSessionSettings()->enableDemoMode(), false);
    QCOMPARE(overlay()->opacity(), 0.0);
    QCOMPARE(m_scene->vigettingColor(), QColor("#202020"));
    QCOMPARE(bar->property("areaName").toString(), QStringLiteral("<b>Hall</b> 1"));
    QQuickItem* caption = child(bar, "caption");
    QCOMPARE(caption->property("text").toString(), langText("barLightAreaCaption") + QStringLiteral(" <b>Hall</b> 1"));
    QCOMPARE(caption->property("textFormat").toInt(), int(Qt::PlainText));
    QObject* background = bar->property("bgMA").value<QObject*>();
    QVERIFY(background);
    QCOMPARE(background->property("enabled").toBool(), false);
    QCOMPARE(bar->property("blurRadius").toInt(), 10);
    QCOMPARE(bar->property("control").value<QObject*>(), areaControl());
    QCOMPARE(bar->property("lightArea").value<QObject*>(), area());

    QVERIFY(closeBar(bar));
    QCOMPARE(lightingBar()->layer(), layer);
    QCOMPARE(GetSessionSettings()->enableDemoMode(), true);
    QCOMPARE(overlay()->opacity(), 1.0);
    QCOMPARE(m_scene->vigettingColor(), E::skinSettings()->application().vignette);
    QCOMPARE(areaControl()->bar(), nullptr);
}

// At 1280 x 800 every control of the bar lies inside the window and none covers another.
void tst_LightAreaBar::fitsTheWindow()
{
    QCOMPARE(mainWindow()->size(), QSize(1280, 800));
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    const QRectF window(QPointF(0, 0), QSizeF(mainWindow()->size()));
    QList<QPair<QString, QRectF>> placed;
    for (const char* name : {"lever", "lightSensorButton", "presenceSensorButton", "profileSelector", "luminosityGroup",
                             "targetSlider", "holdSlider", "occupancyButton", "vacancyButton", "levelDimmer",
                             "luminairesButton", "sensorsButton", "areaFilterButton", "daliMinButton",
                             "daliMaxButton", "inspectorButton", "closeButton"}) {
        QQuickItem* item = child(bar, name);
        QVERIFY2(item && item->isVisible(), name);
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        QVERIFY2(window.contains(r), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(QLatin1String(name))
                                                    .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        for (const auto& other : qAsConst(placed))
            QVERIFY2(!other.second.intersects(r), qPrintable(other.first + " under " + QLatin1String(name)));
        placed.append({QLatin1String(name), r});
    }
    QVERIFY(savePicture(mainWindow(), QStringLiteral("lightareabar"), QStringLiteral("bar.png")));
}

void tst_LightAreaBar::takesTheChannels_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("hold");

    QTest::newRow("on, first profile") << true << 0 << 500 << 600;
    QTest::newRow("off, last profile") << false << 4 << 0 << 2540;
    QTest::newRow("on, third, top target") << true << 2 << 5000 << 10;
}

// The lever, the profile and the two sliders start from the area's channels; the lever follows
// the area's switch while the bar is up; nothing is sent for it.
void tst_LightAreaBar::takesTheChannels()
{
    QFETCH(bool, on);
    QFETCH(int, profile);
    QFETCH(int, target);
    QFETCH(int, hold);

    reportArea(on, R::TuningType::Combo, profile, 350, target, hold);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    manager().clear();
    QQuickItem* lever = child(bar, "lever");
    QCOMPARE(lever->property("value").toInt(), on ? 0 : 1);
    QCOMPARE(child(bar, "profileSelector")->property("index").toInt(), profile);
    QCOMPARE(textOf(bar, "profileText"), QString::number(profile + 1));
    QCOMPARE(child(bar, "targetSlider")->property("current").toInt(), target);
    QCOMPARE(child(bar, "targetSlider")->property("value").toInt(), target);
    QCOMPARE(child(bar, "holdSlider")->property("current").toInt(), hold);
    // The sensors, the profile and with them the sliders only while the area is on.
    for (const char* name : {"lightSensorButton", "presenceSensorButton", "profileSelector", "targetSlider", "holdSlider"})
        QVERIFY2(child(bar, name)->isVisible() == on, name);
    // Both follow the area's reports.
    deliver(kArea, Cls::LightingArea_On, R::createAtom(!on));
    QCOMPARE(lever->property("value").toInt(), on ? 1 : 0);
    deliver(kArea, Cls::LightingArea_CurrentProfile, R::createEnum(R::Profiles::Enum(4 - profile), QString()));
    QCOMPARE(child(bar, "profileSelector")->property("index").toInt(), 4 - profile);
    QCOMPARE(itemsOf(manager()), QStringList());
}

// Up for the area while the bar is up: a timer of 10 s that repeats, each round renewing the
// pause; gone with the bar.
void tst_LightAreaBar::pauseRenewal()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QObject* timer = bar->property("pauseTimer").value<QObject*>();
    QVERIFY(timer);
    QCOMPARE(timer->property("interval").toInt(), 10000);
    QCOMPARE(timer->property("repeat").toBool(), true);
    QCOMPARE(timer->property("running").toBool(), true);
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(timer, "triggered"));
    QCOMPARE(itemsOf(manager()), QStringList{QStringLiteral("6 LightingArea_Pause true")});
    QPointer<QObject> guard(timer);
    bar->close();
    // Stopped as the bar starts to fade out.
    QCOMPARE(timer->property("running").toBool(), false);
    QTRY_VERIFY(guard.isNull());
}

void tst_LightAreaBar::lever_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QStringList>("sent");

    const QString off = QStringLiteral("6 LightingArea_On false");
    const QString on = QStringLiteral("6 LightingArea_On true");
    // Moves in cells, up negative; more than a cell takes the handle along.
    QTest::newRow("on, pushed down") << true << QList<int>{2} << QStringList{off};
    QTest::newRow("off, pushed up") << false << QList<int>{-2} << QStringList{on};
    QTest::newRow("on, pushed up: no change") << true << QList<int>{-2} << QStringList();
    QTest::newRow("off, pushed down: no change") << false << QList<int>{2} << QStringList();
    QTest::newRow("on, down and back up") << true << QList<int>{2, -2} << QStringList();
    QTest::newRow("on, less than a cell") << true << QList<int>{0} << QStringList();
}

// The lever sends the area's switch on a change only, on release.
void tst_LightAreaBar::lever()
{
    QFETCH(bool, on);
    QFETCH(QList<int>, moves);
    QFETCH(QStringList, sent);

    reportArea(on, R::TuningType::Combo, 0, 350, 500, 600);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* lever = child(bar, "lever");
    manager().clear();
    const double c = E::ui->c();
    QQuickWindow* window = mainWindow();
    QPointF at = lever->mapToScene(QPointF(lever->width() / 2, lever->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    for (int cells : moves) {
        const double dy = cells == 0 ? c * 0.4 : cells * c * 0.6;
        for (int k = 0; k < 2; ++k) {
            at.ry() += dy;
            QTest::mouseMove(window, at.toPoint());
        }
    }
    QCOMPARE(itemsOf(manager()), QStringList());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    QCOMPARE(itemsOf(manager()), sent);
}

void tst_LightAreaBar::sensorButtons_data()
{
    QTest::addColumn<int>("tuning");
    QTest::addColumn<bool>("lightActive");
    QTest::addColumn<bool>("presenceActive");
    QTest::addColumn<QString>("afterLight");
    QTest::addColumn<QString>("afterPresence");

    QTest::newRow("combo") << int(R::TuningType::Combo) << true << true << "Presence" << "Luminosity";
    QTest::newRow("presence") << int(R::TuningType::Presence) << false << true << "Combo" << "Idle";
    QTest::newRow("luminosity") << int(R::TuningType::Luminosity) << true << false << "Idle" << "Combo";
    QTest::newRow("idle") << int(R::TuningType::Idle) << false << false << "Luminosity" << "Presence";
}

// Each sensor button is active by the tuning type and its click toggles its own sensor: the two
// together give the tuning type written. The luminosity group and the hold time show with their
// sensor.
void tst_LightAreaBar::sensorButtons()
{
    QFETCH(int, tuning);
    QFETCH(bool, lightActive);
    QFETCH(bool, presenceActive);
    QFETCH(QString, afterLight);
    QFETCH(QString, afterPresence);

    reportArea(true, tuning, 0, 350, 500, 600);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* light = child(bar, "lightSensorButton");
    QQuickItem* presence = child(bar, "presenceSensorButton");
    QCOMPARE(light->property("active").toBool(), lightActive);
    QCOMPARE(presence->property("active").toBool(), presenceActive);
    QCOMPARE(child(bar, "luminosityGroup")->isVisible(), lightActive);
    QCOMPARE(child(bar, "targetSlider")->isVisible(), lightActive);
    QCOMPARE(child(bar, "holdSlider")->isVisible(), presenceActive);
    manager().clear();
    clickItem(mainWindow(), light);
    clickItem(mainWindow(), presence);
    // The area has reported nothing new, so the second click starts from the same tuning type.
    QCOMPARE(itemsOf(manager()), (QStringList{QStringLiteral("6 LightingArea_TuningType ") + afterLight,
                                              QStringLiteral("6 LightingArea_TuningType ") + afterPresence}));
}

void tst_LightAreaBar::copyLuminosity_data()
{
    QTest::addColumn<int>("luminosity");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("confirm");

    QTest::newRow("below the target, confirmed") << 350 << 500 << true;
    QTest::newRow("above the target, confirmed") << 4321 << 0 << true;
    QTest::newRow("zero, not confirmed") << 0 << 10 << false;
    QTest::newRow("at the target: no button") << 500 << 500 << false;
}

// The measured luminosity is shown; while it differs from the target a button offers to make it
// the target, after asking with it in the question.
void tst_LightAreaBar::copyLuminosity()
{
    QFETCH(int, luminosity);
    QFETCH(int, target);
    QFETCH(bool, confirm);

    reportArea(true, R::TuningType::Combo, 0, luminosity, target, 600);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QCOMPARE(textOf(bar, "luminosityText"), langText("barLightAreaLuminosity") + ": " + QString::number(luminosity));
    QQuickItem* copy = child(bar, "copyButton");
    QCOMPARE(copy->isVisible(), luminosity != target);
    if (luminosity == target)
        return;
    manager().clear();
    clickItem(mainWindow(), copy);
    E::ModalBar* asking = confirmation();
    QVERIFY(asking);
    QCOMPARE(textOf(asking, "message"), langText("engineryLightingAreaSaveTarLum").arg(luminosity));
    QVERIFY(textOf(asking, "message").contains(QString::number(luminosity)));
    QCOMPARE(itemsOf(manager()), QStringList());
    answer(asking, confirm);
    QCOMPARE(itemsOf(manager()),
             confirm ? QStringList{QStringLiteral("6 LightingArea_TargetLuminosity %1").arg(luminosity)} : QStringList());
}

void tst_LightAreaBar::sliders_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("target changed") << "targetSlider" << 1200 << QStringList{"6 LightingArea_TargetLuminosity 1200"};
    QTest::newRow("target to the top") << "targetSlider" << 5000 << QStringList{"6 LightingArea_TargetLuminosity 5000"};
    QTest::newRow("target unchanged") << "targetSlider" << 500 << QStringList();
    QTest::newRow("hold time changed") << "holdSlider" << 2540 << QStringList{"6 LightingArea_HoldTime 2540"};
    QTest::newRow("hold time unchanged") << "holdSlider" << 600 << QStringList();
}

// A slider's choice (as its number bar hands it back) goes to its channel when it differs from
// what the area has.
void tst_LightAreaBar::sliders()
{
    QFETCH(QString, slider);
    QFETCH(int, value);
    QFETCH(QStringList, sent);

    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* view = child(bar, slider);
    QVERIFY(view->isEnabled());
    manager().clear();
    clickItem(mainWindow(), view);
    E::ModalBar* numbers = nullptr;
    QTRY_VERIFY((numbers = [] {
        for (QQuickItem* item : rootUI()->childItems()) {
            auto* b = qobject_cast<E::ModalBar*>(item);
            if (b && b->isVisible() && b->property("values").isValid() && !b->property("values").isNull())
                return b;
        }
        return static_cast<E::ModalBar*>(nullptr);
    }()));
    QVERIFY(fadedIn(numbers));
    QPointer<E::ModalBar> guard(numbers);
    QVERIFY(QMetaObject::invokeMethod(numbers, "done", Q_ARG(QVariant, QVariant(value))));
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(itemsOf(manager()), sent);
}

// The number bars offer the target up to 5000 and the hold time up to 2540 in steps of 10.
void tst_LightAreaBar::sliderRanges()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* target = child(bar, "targetSlider");
    QQuickItem* hold = child(bar, "holdSlider");
    QCOMPARE(target->property("min").toDouble(), 0.0);
    QCOMPARE(target->property("max").toDouble(), 5000.0);
    QCOMPARE(hold->property("min").toDouble(), 0.0);
    QCOMPARE(hold->property("max").toDouble(), 2540.0);
    QCOMPARE(hold->property("step").toDouble(), 10.0);
    for (QQuickItem* view : {target, hold}) {
        clickItem(mainWindow(), view);
        E::ModalBar* numbers = nullptr;
        QTRY_VERIFY((numbers = [] {
            for (QQuickItem* item : rootUI()->childItems()) {
                auto* b = qobject_cast<E::ModalBar*>(item);
                if (b && b->isVisible() && b->property("values").isValid() && !b->property("values").isNull())
                    return b;
            }
            return static_cast<E::ModalBar*>(nullptr);
        }()));
        const QVariantList values = numbers->property("values").toList();
        QVERIFY(!values.isEmpty());
        QCOMPARE(values.first().toMap().value("val").toDouble(), 0.0);
        QCOMPARE(values.last().toMap().value("val").toDouble(), view == hold ? 2540.0 : 5000.0);
        if (view == hold) {
            QCOMPARE(values.size(), 255);
            QCOMPARE(values.at(1).toMap().value("val").toDouble(), 10.0);
        }
        QVERIFY(closeBar(numbers));
    }
}

void tst_LightAreaBar::actionLists_data()
{
    QTest::addColumn<bool>("occupancy");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("sent");

    const QString oa = QStringLiteral("6 LightingArea_OccupancyAction ");
    const QString os = QStringLiteral("6 LightingArea_OccupancyScene ");
    QTest::newRow("occupancy: last level") << true << 1 << 0 << 1 << 0 << QStringList{oa + "LastLevel"};
    QTest::newRow("occupancy: max level") << true << 0 << 0 << 0 << 1 << QStringList{oa + "MaxLevel"};
    QTest::newRow("occupancy: level") << true << 0 << 0 << 0 << 2 << QStringList{oa + "Level"};
    QTest::newRow("occupancy: custom scene") << true << 0 << 0 << 0 << 3 << QStringList{oa + "Scene", os + "255"};
    QTest::newRow("occupancy: DALI scene 3") << true << 3 << 255 << 3 << 7 << QStringList{oa + "Scene", os + "3"};
    QTest::newRow("occupancy: DALI scene 15, from scene 5")
        << true << 3 << 5 << 9 << 19 << QStringList{oa + "Scene", os + "15"};

    const QString va = QStringLiteral("6 LightingArea_VacancyAction ");
    const QString vs = QStringLiteral("6 LightingArea_VacancyScene ");
    QTest::newRow("vacancy: min level") << false << 1 << 0 << 1 << 0 << QStringList{va + "MinLevel"};
    QTest::newRow("vacancy: level") << false << 0 << 0 << 0 << 1 << QStringList{va + "Level"};
    QTest::newRow("vacancy: off") << false << 0 << 0 << 0 << 3 << QStringList{va + "Off"};
    QTest::newRow("vacancy: custom scene") << false << 3 << 0 << 3 << 2 << QStringList{va + "Scene", vs + "255"};
    QTest::newRow("vacancy: DALI scene 0, from the custom scene")
        << false << 2 << 255 << 2 << 4 << QStringList{va + "Scene", vs + "0"};
    QTest::newRow("vacancy: DALI scene 2, from scene 7")
        << false << 2 << 7 << 11 << 6 << QStringList{va + "Scene", vs + "2"};
}

// A hold on the occupancy or the vacancy button lists its 20 choices, each button its own order
// of the four actions before the 16 scenes, with the area's own marked; the hold and its click
// send nothing, a choice writes the action, and for a scene the scene.
void tst_LightAreaBar::actionLists()
{
    QFETCH(bool, occupancy);
    QFETCH(int, action);
    QFETCH(int, scene);
    QFETCH(int, current);
    QFETCH(int, entry);
    QFETCH(QStringList, sent);

    if (occupancy)
        reportActions(action, scene, R::VacancyAction::MinLevel, 0);
    else
        reportActions(R::OccupancyAction::LastLevel, 0, action, scene);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    manager().clear();
    E::ModalBar* list = holdForList(bar, occupancy ? "occupancyButton" : "vacancyButton");
    QVERIFY(list);
    const QString side = QLatin1String(occupancy ? "Occupancy" : "Vacancy");
    const auto key = [&side](const char* rest) {
        return langText(QStringLiteral("zirEngineryLightingArea%1Action%2").arg(side, QLatin1String(rest)));
    };
    QCOMPARE(list->property("label").toString(),
             langText(QStringLiteral("barInspectorLabelEngineryLightingArea%1Action").arg(side)));
    const QStringList entries = list->property("model").toStringList();
    QCOMPARE(entries.size(), 20);
    QCOMPARE(entries.at(occupancy ? 0 : 3), key(occupancy ? "LastLevel" : "Off"));
    QCOMPARE(entries.at(occupancy ? 3 : 2), key("CustomScene"));
    QCOMPARE(entries.at(4), key("DaliScene0"));
    QCOMPARE(entries.at(19), key("DaliScene15"));
    QCOMPARE(list->property("currentIndex").toInt(), current);
    QCOMPARE(itemsOf(manager()), QStringList());
    QVERIFY(pickEntry(list, entry));
    QCOMPARE(itemsOf(manager()), sent);
}

// A click on the occupancy button tells the area it is occupied, on the vacancy button that it
// is vacant; the caption of the state the area reports is the white one.
void tst_LightAreaBar::presenceClicks()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    const QColor grey = E::skinSettings()->application().gray;
    QCOMPARE(child(bar, "occupancyCaption")->property("color").value<QColor>(), grey);
    QCOMPARE(child(bar, "vacancyCaption")->property("color").value<QColor>(), QColor(Qt::white));
    deliver(kArea, Cls::LightingArea_Presence, R::createAtom(true));
    QCOMPARE(child(bar, "occupancyCaption")->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(child(bar, "vacancyCaption")->property("color").value<QColor>(), grey);
    manager().clear();
    clickItem(mainWindow(), child(bar, "occupancyButton"));
    clickItem(mainWindow(), child(bar, "vacancyButton"));
    QCOMPARE(itemsOf(manager()), (QStringList{QStringLiteral("6 LightingArea_VirtualPresence true"),
                                              QStringLiteral("6 LightingArea_VirtualPresence false")}));
}

void tst_LightAreaBar::applyButtons_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("sent");

    // The level is the dimmer's: the mean of the two dimmable lights, 40.
    QTest::newRow("occupancy: custom scene") << "occupancy" << 3 << 255 << "barLightConfirmSceneLabel"
                                             << "6 LightingArea_OccupancySceneSave ";
    QTest::newRow("occupancy: level") << "occupancy" << 2 << 0 << "barLightConfirmLevel" << "6 LightingArea_OccupancyLevel 40";
    QTest::newRow("occupancy: DALI scene") << "occupancy" << 3 << 4 << "" << "";
    QTest::newRow("occupancy: max level") << "occupancy" << 1 << 255 << "" << "";
    QTest::newRow("vacancy: custom scene") << "vacancy" << 2 << 255 << "barLightConfirmSceneLabel"
                                           << "6 LightingArea_VacancySceneSave ";
    QTest::newRow("vacancy: level") << "vacancy" << 1 << 0 << "barLightConfirmLevel" << "6 LightingArea_VacancyLevel 40";
    QTest::newRow("vacancy: DALI scene") << "vacancy" << 2 << 0 << "" << "";
    QTest::newRow("vacancy: off") << "vacancy" << 3 << 255 << "" << "";
}

// The apply button of a row is there for a custom scene or a level: it asks, then stores the
// area's present levels as its scene, or the dimmer's level as its level. Unanswered, nothing.
void tst_LightAreaBar::applyButtons()
{
    QFETCH(QString, row);
    QFETCH(int, action);
    QFETCH(int, scene);
    QFETCH(QString, question);
    QFETCH(QString, sent);

    const bool occupancy = row == QLatin1String("occupancy");
    if (occupancy)
        reportActions(action, scene, R::VacancyAction::MinLevel, 0);
    else
        reportActions(R::OccupancyAction::LastLevel, 0, action, scene);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* apply = child(bar, (row + QStringLiteral("ApplyButton")).toLatin1().constData());
    QCOMPARE(apply->isVisible(), !question.isEmpty());
    if (question.isEmpty())
        return;
    child(bar, "levelDimmer")->setProperty("value", 40);
    for (bool yes : {false, true}) {
        manager().clear();
        clickItem(mainWindow(), apply);
        E::ModalBar* asking = confirmation();
        QVERIFY(asking);
        QCOMPARE(textOf(asking, "message"), langText(question));
        answer(asking, yes);
        QCOMPARE(itemsOf(manager()), yes ? QStringList{sent} : QStringList());
    }
}

void tst_LightAreaBar::profileDrag_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("to");

    QTest::newRow("two to the right") << 0 << 2 << 2;
    QTest::newRow("one to the left") << 3 << -1 << 2;
    QTest::newRow("past the last") << 2 << 6 << 4;
    QTest::newRow("past the first") << 2 << -4 << 0;
    QTest::newRow("no step") << 1 << 0 << 1;
}

// A sideways drag on the profile steps it once per distance of more than half a cell and a gap,
// within the five; while held, the profile it points at is shown in the sliders and sensor
// buttons and nothing is sent; the release sends the profile alone.
void tst_LightAreaBar::profileDrag()
{
    QFETCH(int, from);
    QFETCH(int, steps);
    QFETCH(int, to);

    reportArea(true, R::TuningType::Combo, from, 350, 500, 600);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* selector = child(bar, "profileSelector");
    manager().clear();
    const double step = E::ui->c() / 2 + E::ui->i() + 1;
    dragAcross(selector, steps, step, false);
    QCOMPARE(selector->property("index").toInt(), to);
    QCOMPARE(textOf(bar, "profileText"), QString::number(to + 1));
    // The record shown: "Profile" and the index + 1.
    QCOMPARE(child(bar, "targetSlider")->property("value").toInt(), 100 * (to + 1));
    QCOMPARE(child(bar, "holdSlider")->property("value").toInt(), 60 * (to + 1));
    // The third profile is of presence only, with level actions: the light sensor is shown off.
    QCOMPARE(child(bar, "lightSensorButton")->property("active").toBool(), to != 2);
    QCOMPARE(child(bar, "presenceSensorButton")->property("active").toBool(), true);
    QCOMPARE(child(bar, "occupancyApplyButton")->isVisible(), to == 2);
    QCOMPARE(child(bar, "vacancyApplyButton")->isVisible(), to == 2);
    QCOMPARE(itemsOf(manager()), QStringList());
    const QPoint at = selector->mapToScene(QPointF(selector->width() / 2 + steps * step, selector->height() / 2)).toPoint();
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, Qt::NoModifier, at);
    const char* names[] = {"Profile1", "Profile2", "Profile3", "Profile4", "Profile5"};
    QCOMPARE(itemsOf(manager()), QStringList{QStringLiteral("6 LightingArea_CurrentProfile ") + QLatin1String(names[to])});
    // Released, the sensor buttons are the area's again.
    QCOMPARE(child(bar, "lightSensorButton")->property("active").toBool(), true);
}

void tst_LightAreaBar::daliLimits_data()
{
    QTest::addColumn<bool>("maximum");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("confirm");

    QTest::newRow("minimum, 25") << false << 25 << true;
    QTest::newRow("maximum, 80") << true << 80 << true;
    QTest::newRow("minimum, not confirmed") << false << 10 << false;
    QTest::newRow("maximum, not confirmed") << true << 90 << false;
}

// The DALI limit buttons ask with the dimmer's level in the question and then hand it to the
// control, which writes it to every DALI member.
void tst_LightAreaBar::daliLimits()
{
    QFETCH(bool, maximum);
    QFETCH(int, level);
    QFETCH(bool, confirm);

    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    child(bar, "levelDimmer")->setProperty("value", level);
    manager().clear();
    clickItem(mainWindow(), child(bar, maximum ? "daliMaxButton" : "daliMinButton"));
    E::ModalBar* asking = confirmation();
    QVERIFY(asking);
    const QString key = maximum ? QStringLiteral("barLightConfirmDaliMax") : QStringLiteral("barLightConfirmDaliMin");
    QVERIFY(langText(key).contains(QLatin1String("%1")));
    QCOMPARE(textOf(asking, "message"), langText(key).arg(level));
    answer(asking, confirm);
    if (!confirm) {
        QCOMPARE(itemsOf(manager()), QStringList());
        return;
    }
    // Each DALI gear of the members got the limit, nothing else was sent.
    QStringList gears;
    for (const R::SynItem* item : manager().synItems())
        gears << QStringLiteral("%1 %2").arg(item->get_address()->id()).arg(className(item->get_address()->cls()));
    std::sort(gears.begin(), gears.end());
    const QString cls = maximum ? QStringLiteral("MaxLevelRaw") : QStringLiteral("MinLevelRaw");
    QCOMPARE(gears, (QStringList{QStringLiteral("11 DaliDimmer_") + cls, QStringLiteral("12 DaliDimmer_") + cls,
                                 QStringLiteral("13 DaliRelay_") + cls}));
}

// The level dimmer: a drag moves the level by the way the finger went over the handle's travel,
// from 40 up by half the travel to 90 and further up to 100; the release reports it once.
void tst_LightAreaBar::dimmerDrag()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* dimmer = child(bar, "levelDimmer");
    QVERIFY(dimmer->isVisible());
    const double c = E::ui->c();
    const double i = E::ui->i();
    QCOMPARE(dimmer->width(), c * 2 + i);
    QCOMPARE(dimmer->height(), c * 10 + i * 9);
    dimmer->setProperty("value", 40);
    const double travel = dimmer->height() - 4 * (c + i);
    const QColor fill = E::skinSettings()->lighting().dimmingLightFill;
    QQuickItem* handle = child(dimmer, "handle");
    const auto handleAt = [&](int v) { return dimmer->height() - 2 * (c + i) - travel * v / 100 - handle->height() / 2; };
    QVERIFY(std::abs(handle->y() - handleAt(40)) < 1e-6);
    QVERIFY(nearArgb(handle->property("color").value<QColor>(),
                     QColor::fromRgbF(fill.redF(), fill.greenF(), fill.blueF(), 0.4)));
    QSignalSpy sent(dimmer, SIGNAL(newValue(qreal)));
    QQuickWindow* window = mainWindow();
    // Pressed anywhere: the drag is relative.
    const QPointF start = dimmer->mapToScene(QPointF(dimmer->width() / 2, dimmer->height() * 0.8));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    QVERIFY(dimmer->property("pressed").toBool());
    const int half = int(std::lround(travel / 2));
    QTest::mouseMove(window, (start - QPointF(0, half / 2)).toPoint());
    QTest::mouseMove(window, (start - QPointF(0, half)).toPoint());
    QCOMPARE(dimmer->property("value").toInt(), int(std::lround(40 + 100.0 * half / travel)));
    QCOMPARE(dimmer->property("value").toInt(), 90);
    QCOMPARE(sent.count(), 0);
    QTest::mouseMove(window, (start - QPointF(0, travel)).toPoint());
    QCOMPARE(dimmer->property("value").toInt(), 100);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, (start - QPointF(0, travel)).toPoint());
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toDouble(), 100.0);
    // Down and back to where it started: nothing to report.
    sent.clear();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    QTest::mouseMove(window, (start + QPointF(0, half)).toPoint());
    QCOMPARE(dimmer->property("value").toInt(), int(std::lround(100 - 100.0 * half / travel)));
    QTest::mouseMove(window, start.toPoint());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    QCOMPARE(dimmer->property("value").toInt(), 100);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(textOf(dimmer, "topValueLabel"), QStringLiteral("100"));
    QCOMPARE(textOf(dimmer, "bottomValueLabel"), QStringLiteral("0"));
}

// The dimmer's report goes to the control, which sets every dimmable member for itself; the
// dimmer shows the control's mean of them when the bar opens.
void tst_LightAreaBar::dimmerSends()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* dimmer = child(bar, "levelDimmer");
    QCOMPARE(dimmer->property("value").toInt(), 40);
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(dimmer, "newValue", Q_ARG(qreal, 60.0)));
    QStringList sent = itemsOf(manager());
    std::sort(sent.begin(), sent.end());
    QCOMPARE(sent, (QStringList{QStringLiteral("1 DimmingLight_BrightnessLevel 60"),
                                QStringLiteral("2 DimmingLight_BrightnessLevel 60")}));
}

// The page buttons switch the lighting bar between its luminaires and its sensors; the dimmer
// is there with the luminaires.
void tst_LightAreaBar::pageButtons()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* luminaires = child(bar, "luminairesButton");
    QQuickItem* sensors = child(bar, "sensorsButton");
    QCOMPARE(luminaires->property("active").toBool(), true);
    QCOMPARE(sensors->property("active").toBool(), false);
    manager().clear();
    clickItem(mainWindow(), sensors);
    QCOMPARE(lightingBar()->layer(), 1);
    QCOMPARE(luminaires->property("active").toBool(), false);
    QCOMPARE(sensors->property("active").toBool(), true);
    QVERIFY(!child(bar, "levelDimmer")->isVisible());
    lightingBar()->setLayer(2);
    QCOMPARE(luminaires->property("active").toBool(), false);
    QCOMPARE(sensors->property("active").toBool(), false);
    clickItem(mainWindow(), luminaires);
    QCOMPARE(lightingBar()->layer(), 3);
    QVERIFY(child(bar, "levelDimmer")->isVisible());
    QCOMPARE(itemsOf(manager()), QStringList());
}

void tst_LightAreaBar::filterButton_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("option");

    QTest::newRow("luminaires") << 3 << "light" << "lightFilter";
    QTest::newRow("DALI page") << 4 << "light" << "lightFilter";
    QTest::newRow("sensors") << 1 << "lightSens" << "lightSensFilter";
    QTest::newRow("sensor settings") << 0 << "lightSens" << "lightSensFilter";
}

// The bar's filter button takes its page's mode, though no side bar is exclusive while the bar is
// up (a plain filter button then has none and hides), and a click shows or hides the labels.
void tst_LightAreaBar::filterButton()
{
    QFETCH(int, layer);
    QFETCH(QString, mode);
    QFETCH(QString, option);

    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    manager().clear();
    lightingBar()->setLayer(layer);
    QQuickItem* button = child(bar, "areaFilterButton");
    QCOMPARE(button->property("mode").toString(), mode);
    QCOMPARE(button->property("option").toString(), option);
    QVERIFY(button->isVisible());
    QCOMPARE(button->property("duvovodazFilter").toString(), QString());

    // A plain one beside it follows the side bars, none of which is exclusive.
    QQmlComponent component(host());
    component.setData("import QtQuick 2.15\nimport \"qrc:/Classic/Common/Controls/RoundButtons\"\nEventFilterButton {}\n",
                      QUrl(QStringLiteral("qrc:/lightareabar/Plain.qml")));
    std::unique_ptr<QObject> plain(component.create(host()->rootContext()));
    QVERIFY2(plain, qPrintable(component.errorString()));
    QCOMPARE(plain->property("mode").toString(), QString());
    QCOMPARE(plain->property("entries").toList().size(), 0);
    lightingBar()->setState(DuvovodazState::MONOPOLY);
    QCOMPARE(plain->property("mode").toString(), layer > 2 ? QStringLiteral("light") : QStringLiteral("lightSens"));
    lightingBar()->setState(DuvovodazState::EXPANDED);

    QCOMPARE(GetCoreOptions()->showLabels(), false);
    clickItem(mainWindow(), button);
    QTRY_COMPARE(GetCoreOptions()->showLabels(), true);
    clickItem(mainWindow(), button);
    QTRY_COMPARE(GetCoreOptions()->showLabels(), false);
    QCOMPARE(itemsOf(manager()), QStringList());
}

// The properties button opens the inspector on the area.
void tst_LightAreaBar::inspector()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    // Signed in to the session's configurator, as the inspector asks.
    L::ZirConfigurator* cfg = session()->zirCfg();
    const bool logged = cfg->logged();
    cfg->setLogged(true);
    clickItem(mainWindow(), child(bar, "inspectorButton"));
    cfg->setLogged(logged);
    QTRY_COMPARE(m_log.kinds, QStringList{"inspector"});
    QCOMPARE(m_log.selections, QStringList{QStringLiteral("enginery %1").arg(kArea)});
}

// The bar's background takes no pointer input: a tap on a member light behind it reaches the
// scene, and with the area full screen it switches that light alone.
void tst_LightAreaBar::tapBehindTheBar()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QTRY_VERIFY(!m_scene->animated());
    // What of the bar takes the pointer: its mouse areas shown and enabled.
    QList<QRectF> taken;
    QList<QQuickItem*> pending{bar};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        // A mouse area's "enabled" is its own, not the item's.
        if (item->inherits("QQuickMouseArea") && item->isEnabled() && item->property("enabled").toBool())
            taken << item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        pending << item->childItems();
    }
    QVERIFY(!taken.isEmpty());
    // A point of a member light's spot where the bar has nothing: the centre of one of its
    // triangles, through the scene's camera.
    const E::DadodModel* model = m_scene->models().front().get();
    QMatrix4x4 place;
    place.translate(model->position());
    const QMatrix4x4 camera = m_scene->projMatrix() * m_scene->viewMatrix() * place;
    int target = -1;
    QPoint at;
    for (int dev : {kLight1, kLight2, kSwitched}) {
        auto* light = qobject_cast<C::BaseLightControl*>(control(dev));
        QVERIFY(light->fullScreen());
        const E::DadodSurface* spot = light->surface('S');
        for (int t = 0; target < 0 && t + 2 < spot->triangles.size(); t += 3) {
            QVector3D centre;
            for (int k = 0; k < 3; ++k)
                centre += spot->vertices.at(int(spot->triangles.at(t + k))).position.toVector3D() / 3.0f;
            const QVector4D clip = camera * QVector4D(centre, 1.0f);
            const QPointF local(m_scene->width() * (clip.x() / clip.w() + 1) / 2,
                                m_scene->height() * (1 - clip.y() / clip.w()) / 2);
            const QPointF p = m_scene->mapToScene(local);
            if (!QRectF(QPointF(0, 0), QSizeF(mainWindow()->size())).contains(p))
                continue;
            if (std::any_of(taken.cbegin(), taken.cend(), [&p](const QRectF& r) { return r.adjusted(-2, -2, 2, 2).contains(p); }))
                continue;
            target = dev;
            at = p.toPoint();
        }
    }
    QVERIFY2(target > 0, "no member light shows beside the bar's controls");
    manager().clear();
    QTest::mouseClick(mainWindow(), Qt::LeftButton, Qt::NoModifier, at);
    const QStringList sent = itemsOf(manager());
    QCOMPARE(sent.size(), 1);
    const QString kind = target == kSwitched ? QStringLiteral("SwitchingLight_") : QStringLiteral("DimmingLight_");
    QVERIFY2(sent.first().startsWith(QStringLiteral("%1 ").arg(target) + kind), qPrintable(sent.first()));
    QVERIFY(areaBars().contains(bar));
}

void tst_LightAreaBar::closesWhenItsPartsGo_data()
{
    QTest::addColumn<bool>("areaGoes");
    QTest::newRow("its control goes") << false;
    // As the bar's guard of the area reads once the area is destroyed with its project.
    QTest::newRow("its area goes") << true;
}

// A bar whose control or area goes, as with the project they came from, closes by itself and
// gives back what it took; no pause is renewed after.
void tst_LightAreaBar::closesWhenItsPartsGo()
{
    QFETCH(bool, areaGoes);

    lightingBar()->setLayer(1);
    auto own = std::make_unique<C::LightingAreaControl>(area());
    QPointer<E::ModalBar> bar = rootUI()->createBar(
        QLatin1String(C::LightingAreaControl::kBar),
        {{"control", QVariant::fromValue(own.get())},
         {"object", QVariant::fromValue(area())},
         {"areaName", QStringLiteral("Hall")}});
    QVERIFY(bar);
    bar->open();
    QVERIFY(fadedIn(bar));
    QCOMPARE(lightingBar()->layer(), 3);
    QCOMPARE(overlay()->opacity(), 0.0);
    QCOMPARE(GetSessionSettings()->enableDemoMode(), false);
    QPointer<QObject> timer = bar->property("pauseTimer").value<QObject*>();
    BelvoTest::MessageCapture capture(false);
    manager().clear();
    if (areaGoes)
        bar->setProperty("object", QVariant::fromValue<QObject*>(nullptr));
    else
        own.reset();
    // Closing from then on: the pause is no longer renewed.
    QVERIFY(bar.isNull() || !timer->property("running").toBool());
    QTRY_VERIFY(bar.isNull());
    QCOMPARE(lightingBar()->layer(), 1);
    QCOMPARE(overlay()->opacity(), 1.0);
    QCOMPARE(GetSessionSettings()->enableDemoMode(), true);
    QCOMPARE(capture.texts(QtWarningMsg), QStringList());
    QCOMPARE(itemsOf(manager()), QStringList());
}

// A question the bar asked goes with the bar, unanswered.
void tst_LightAreaBar::questionGoesWithTheBar()
{
    reportArea(true, R::TuningType::Combo, 0, 350, 500, 600);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    clickItem(mainWindow(), child(bar, "copyButton"));
    QPointer<E::ModalBar> asking = confirmation();
    QVERIFY(asking);
    manager().clear();
    QVERIFY(closeBar(bar));
    QTRY_VERIFY(asking.isNull());
    QStringList sent = itemsOf(manager());
    sent.removeAll(QStringLiteral("6 LightingArea_Pause false"));
    QCOMPARE(sent, QStringList());
}

// The commands go through the area's own gate: for a user who only reviews the area, the bar's
// clicks send nothing, and each says so.
void tst_LightAreaBar::reviewerSendsNothing()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    setReviewer(kArea, true);
    manager().clear();
    BelvoTest::MessageCapture capture;
    clickItem(mainWindow(), child(bar, "lightSensorButton"));
    clickItem(mainWindow(), child(bar, "occupancyButton"));
    setReviewer(kArea, false);
    QCOMPARE(itemsOf(manager()), QStringList());
    QCOMPARE(capture.count(QtWarningMsg, QStringLiteral("command to record %1 (%1) not sent: no editor right").arg(kArea)), 2);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(
        argc, argv, [] { return std::make_unique<tst_LightAreaBar>(); },
        {{QUrl(QString::fromLatin1(kInspectorDoc)), QUrl(QStringLiteral("qrc:/lighttest/InspectorBar.qml"))}});
}

#include "tst_lightareabar.moc"
