// The demo as a newcomer meets it, in the program as its executable composes it on the first
// built-in project, in its 1280 x 800 window: what each page shows and whether it fits. One start
// serves every case; each case leaves the program where it found it (the stored view of the
// building, no bar open, the settings it changed restored), except the last, which logs in.
#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "history/chart/ChartAssistant.h"
#include "model/ZirEnums.h"
#include "packets/alerts/Alarm.h"
#include "packets/alerts/AlertStateData.h"
#include "packets/alerts/AlertStateValue.h"
#include "packets/classid/ClassId.h"
#include "packets/interfaces/live/generic/JIOVLGenericIndicator.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "ui/controls/lighting/SwitchingLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/views/alarms/AlarmsMapGrid.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridSFModel.h"
#include "ui/views/history/HistoryModel.h"
#include "support/MessageCapture.h"
#include "ui/shell/interface1d/OneDRun.h"
#include "ui/shell/support/ItemTree.h"
#include "support/Shots.h"

#include <QGuiApplication>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleHints>
#include <QtTest>

#include <cmath>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

namespace {

constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

[[maybe_unused]] QQuickItem* named(const char* name, QQuickItem* under = nullptr)
{
    return BelvoShellTest::findItem(under ? under : window()->contentItem(), QLatin1String(name));
}

[[maybe_unused]] QVariant qmlValue(const QString& expression)
{
    QQmlExpression read(host()->rootContext(), nullptr, expression);
    return read.evaluate();
}

[[maybe_unused]] void save(const QString& step)
{
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("demorun_%1.png").arg(step)));
}

// A click in the item at the share of its width, after the double-click interval, once laid out.
[[maybe_unused]] void click(QQuickItem* target, double across = 0.5)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    const QPointF at = target->mapToScene(QPointF(target->width() * across, target->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

} // namespace

class tst_DemoRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // -- the alarms map and the event log --
    void alarmsMapNamesEveryIndicatorsType();
    void eventLogFollowsIgnoreLoggable();

    // -- the 1D page and the balloons --
    void footerOffersOnlyFamiliesWithPanels();
    void firstLightsBalloonsApart();

    // -- what fits the window (first set) --
    void labelsFilterCaptionInsideItsCircle();
    void barTitleClearOfTheHomeButton();
    void emergencyTableColumnsReadable();

    // -- what fits the window (second set) --
    void rgbwLevelSliderInsideTheWindow_data();
    void rgbwLevelSliderInsideTheWindow();
    void alarmsMapDatesWholeAndNotificationsClear();
    void temperatureAxisCaptionHasItsGlyph();

    // -- last: logs in --
    void demoPinOpensTheCommissioningPages();

    void cleanupTestCase();
};

void tst_DemoRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QCOMPARE(window()->size(), QSize(1280, 800));
}


// ---- the alarms map and the event log ----

namespace {

// The bar the status bar's buttons open, when the bars container shows the one of that name.
QQuickItem* shownDemoBar(const char* name)
{
    QQuickItem* bar = BelvoTest::shownBar(*host());
    return bar && bar->objectName() == QLatin1String(name) ? bar : nullptr;
}

bool noDemoBarShown()
{
    return BelvoTest::barsContainer(*host()) && !BelvoTest::shownBar(*host());
}

// Opened from its status-bar button, as the user opens it; null when it does not open.
QQuickItem* openDemoBar(const char* button, const char* name)
{
    if (!QTest::qWaitFor(noDemoBarShown, kWait))
        return nullptr;
    click(named(button));
    return QTest::qWaitFor([&] { return shownDemoBar(name) != nullptr; }, kWait) ? shownDemoBar(name) : nullptr;
}

void closeDemoBar(QQuickItem* bar)
{
    auto* modal = qobject_cast<E::ModalBar*>(bar);
    QVERIFY(modal);
    modal->close();
    QTRY_VERIFY_WITH_TIMEOUT(noDemoBarShown(), kWait);
}

} // namespace

// Each indicator of the demo, by device id, with the type its rows show: the language pack's
// name of an indicator. Every row of the grid, shown by the status filter or not, is of one of
// these devices.
void tst_DemoRun::alarmsMapNamesEveryIndicatorsType()
{
    const QList<QPair<int, QString>> expected{{95, QStringLiteral("Indicator")}}; // office 101's power meter
    using Type = Vesk::Orvel::Zir::EngineryType;
    const auto packName = [](Type::Enum type) {
        return qmlValue(QStringLiteral("Langpack.engineries.get(%1)").arg(int(type))).toString();
    };
    const QString unknown = packName(Type::Unknown);
    QCOMPARE(unknown, QStringLiteral("Unknown type"));
    QCOMPARE(packName(Type::Indicator), QStringLiteral("Indicator"));

    QQuickItem* bar = openDemoBar("alarmsMapButton", "alarmsMapTopBar");
    QVERIFY(bar);
    const auto closing = qScopeGuard([bar] { closeDemoBar(bar); });
    auto* table = bar->property("table").value<QObject*>();
    const auto* grid = table ? qobject_cast<const E::AlarmsMapGrid*>(table->property("grid").value<QObject*>()) : nullptr;
    QVERIFY(grid);
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QModelIndex at = grid->index(row, 0);
        // The type's text as the table's cell makes it from the grid's value.
        QVariant text;
        QVERIFY(QMetaObject::invokeMethod(table, "typeText", Q_RETURN_ARG(QVariant, text),
                                          Q_ARG(QVariant, grid->data(at, E::AlarmsMapGrid::EngineryTypeRole))));
        const int device = grid->getRow(row)->engineryId();
        QVERIFY2(!text.toString().isEmpty() && text.toString() != unknown,
                 qPrintable(QStringLiteral("device %1, %2 (%3), shows the type \"%4\"")
                                .arg(device)
                                .arg(grid->data(at, E::AlarmsMapGrid::EntityNameRole).toString(),
                                     grid->data(at, E::AlarmsMapGrid::UnitRole).toString(), text.toString())));
        shown << QStringLiteral("%1 %2").arg(device).arg(text.toString());
    }
    QStringList listed;
    for (const auto& device : expected)
        listed << QStringLiteral("%1 %2").arg(device.first).arg(device.second);
    shown.removeDuplicates();
    QCOMPARE(shown, listed);
}


namespace {

using DemoSwitchedLight = Vesk::Orvel::Engine::Controls::SwitchingLightControl;

// Office 101 of the demo and its switched light.
constexpr int kLogOffice = 3;
constexpr int kLogLight = 1;

// The scene's tap on the light's painted surface, through the scene's input as a finger gives it,
// and the twin's answer.
void tapDemoLight(DemoSwitchedLight* light)
{
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    const E::DadodModel* office = nullptr;
    for (const auto& model : scene->models()) {
        if (model->id() == kLogOffice)
            office = model.get();
    }
    QVERIFY(office);
    const E::DadodSurface* painted = light->surface('S');
    QVERIFY(painted);
    const QPoint point = BelvoTest::toWindow(*scene, *office, BelvoTest::onSurface(*painted));
    QVERIFY(window()->contentItem()->contains(point));
    static QTouchDevice* finger = QTest::createTouchDevice();
    const bool on = light->object()->isOn();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    {
        BelvoTest::Finger tap(window(), finger, point);
    }
    QTRY_COMPARE_WITH_TIMEOUT(light->object()->isOn(), !on, kWait);
}

// The event log opened from the status bar, its first page come: its model.
E::HistoryModel* openEventLog(QQuickItem** bar)
{
    *bar = openDemoBar("historyButton", "historyTopBar");
    auto* frame = *bar ? (*bar)->property("frame").value<QObject*>() : nullptr;
    auto* model = frame ? qobject_cast<E::HistoryModel*>(frame->property("history").value<QObject*>()) : nullptr;
    const auto loaded = [&] { return model && model->grid() && model->progress() == 0; };
    return QTest::qWaitFor(loaded, kWait) ? model : nullptr;
}

QStringList eventLogNames(QQuickItem* bar)
{
    auto* frame = bar->property("frame").value<QObject*>();
    const auto* proxy = qobject_cast<const E::HistoryGridSFModel*>(frame->property("proxy").value<QObject*>());
    QStringList names;
    for (int row = 0; proxy && row < proxy->rowCount(); ++row)
        names << proxy->data(proxy->index(row, 0), E::HistoryGrid::EntityNameRole).toString();
    return names;
}

} // namespace

// The demo's twins journal only the lights' commands, which the log takes only while it takes
// every device's records: two taps on the light, off and on again, show as the newest two rows
// with the setting on, and with it off the same two taps come as records that give no row.
void tst_DemoRun::eventLogFollowsIgnoreLoggable()
{
    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    const bool ignoreLoggable = options->ignoreLoggable();
    QCOMPARE(ignoreLoggable, false);
    E::RootUIControl* root = host()->rootUI();
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(root && scene);
    QTRY_VERIFY_WITH_TIMEOUT(scene->models().size() == 4 && !scene->animated(), kWait);
    const int start = root->currentLocId();
    root->setCurrentLocId(kLogOffice);
    QVERIFY(BelvoTest::settledAt(*scene, kLogOffice, kWait));
    auto* light = qobject_cast<DemoSwitchedLight*>(scene->findControl(kLogOffice, kLogLight));
    QVERIFY(light && light->object());
    QTRY_COMPARE_WITH_TIMEOUT(light->object()->on()->state(), Vesk::Orvel::StoreType::IsValid, kWait);
    const bool wasOn = light->object()->isOn();
    const QString name = light->object()->entityName();
    QQuickItem* bar = nullptr;
    E::DuvovodazState* sideBar = root->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting)];
    const E::DuvovodazState::Enum sideBarState = sideBar->state();
    const int sideBarPage = sideBar->layer();
    // Whatever fails, the next case finds the setting, the light, the bars and the view as they were.
    const auto restore = qScopeGuard([&] {
        if (bar && shownDemoBar(bar->objectName().toLatin1().constData()))
            closeDemoBar(bar);
        options->setIgnoreLoggable(ignoreLoggable);
        if (light->object()->isOn() != wasOn) {
            wasOn ? light->object()->lightOn(true) : light->object()->lightOff(true);
            QTRY_COMPARE_WITH_TIMEOUT(light->object()->isOn(), wasOn, kWait);
        }
        sideBar->changeState(sideBarState);
        sideBar->setLayer(sideBarPage);
        root->setCurrentLocId(start);
        QVERIFY(BelvoTest::settledAt(*scene, start, kWait));
    });
    // The light is one of the office area's: below the lighting bar's full page a tap switches
    // the whole area, on its lights' page the light alone, whose records the case counts.
    sideBar->changeState(E::DuvovodazState::MONOPOLY);
    sideBar->setLayer(3);
    QTRY_COMPARE_WITH_TIMEOUT(sideBar->state(), E::DuvovodazState::MONOPOLY, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(light->opacity(), 1.0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!scene->animated(), kWait);

    options->setIgnoreLoggable(true);
    tapDemoLight(light);
    tapDemoLight(light);
    if (QTest::currentTestFailed())
        return;
    E::HistoryModel* model = openEventLog(&bar);
    QVERIFY(model);
    QTRY_COMPARE_WITH_TIMEOUT(eventLogNames(bar).mid(0, 2), (QStringList{name, name}), kWait);
    const int records = model->grid()->rowCount();
    save(QStringLiteral("eventlog_every_device"));
    closeDemoBar(bar);
    bar = nullptr;

    options->setIgnoreLoggable(false);
    tapDemoLight(light);
    tapDemoLight(light);
    if (QTest::currentTestFailed())
        return;
    model = openEventLog(&bar);
    QVERIFY(model);
    // Both records came, as slots of the grid without a row.
    QTRY_COMPARE_WITH_TIMEOUT(model->grid()->rowCount(), records + 2, kWait);
    QVERIFY2(!eventLogNames(bar).contains(name), qPrintable(eventLogNames(bar).join(QLatin1Char(','))));
    save(QStringLiteral("eventlog_expected_only"));
    closeDemoBar(bar);
    bar = nullptr;
    QCOMPARE(light->object()->isOn(), wasOn);
}


// ---- the 1D page and the balloons ----

namespace {

// The demo's office 101 (its location and model share their id) and the building it lies in,
// which the program starts on: the places of the 1D page's, the balloons' and the PIN's cases.
constexpr int kPfbOffice = 3;
constexpr int kPfbBuilding = 1;

QQuickItem* footerPage()
{
    QQuickItem* loader = named("interfaceLoader");
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

// The camera at rest in that location, its controls shown.
bool footerSettledAt(int locId)
{
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    return scene && BelvoTest::settledAt(*scene, locId, kWait);
}

// The subsystem types of the footer's shown buttons, in their order.
QList<int> footerButtonTypes(QQuickItem* page)
{
    QList<int> types;
    for (QQuickItem* button : BelvoShellTest::allItems(page)) {
        if (button->objectName() != QLatin1String("footerButton") || !button->isVisible())
            continue;
        const QObject* panel = qvariant_cast<QObject*>(button->property("panel"));
        const QObject* subject = panel ? qvariant_cast<QObject*>(panel->property("subjData")) : nullptr;
        types << (subject ? subject->property("type").toInt() : -1);
    }
    return types;
}

} // namespace

// Office 101 holds lighting, climate and shading subsystems among others, but only the lighting
// family has a panel for the 1D page: the footer offers that family's page alone, its button
// showing the family's icon and opening the family's page, and no button for the others.
void tst_DemoRun::footerOffersOnlyFamiliesWithPanels()
{
    using T = Vesk::Orvel::Zir::DuvovodazType;
    auto* options = Vesk::Orvel::GetCoreOptions();
    const bool switchAllowed = options->enableSwitchTo1D();
    const bool monopoly = options->p1DEnableMonopoly();
    options->setP1DEnableMonopoly(true);
    options->setEnableSwitchTo1D(true);
    E::RootUIControl* root = host()->rootUI();
    root->setCurrentLocId(kPfbOffice);
    QVERIFY(footerSettledAt(kPfbOffice));
    const L::Entities::ILocation* office = root->project()->location(kPfbOffice);
    QVERIFY(office);
    for (T::Enum type : {T::Climate, T::Shading}) {
        QVERIFY(office->duvovodazByType(int(type)));
        QVERIFY(E::panel1DSource(type).isEmpty());
    }
    QVERIFY(office->duvovodazByType(int(T::Lighting)));
    QVERIFY(!E::panel1DSource(T::Lighting).isEmpty());

    QTRY_VERIFY(named("to1DButton") && named("to1DButton")->isVisible());
    click(named("to1DButton"));
    QTRY_VERIFY(!options->start3D());
    QTRY_VERIFY(footerPage());
    QQuickItem* page = footerPage();
    QCOMPARE(page->objectName(), QStringLiteral("interface1D"));
    QTRY_VERIFY(qvariant_cast<QQuickItem*>(named("lightingPanel", page)->property("item")));
    for (const char* place : {"climatePanel", "shadingPanel"})
        QVERIFY2(!qvariant_cast<QQuickItem*>(named(place, page)->property("item")), place);
    // The meeting rooms have a panel, but office 101 has no meeting rooms: it stays hidden.
    QTRY_VERIFY(qvariant_cast<QQuickItem*>(named("coworkingPanel", page)->property("item")));
    QVERIFY(!office->duvovodazByType(int(T::Coworking)));
    QVERIFY(!named("coworkingPanel", page)->isVisible());
    QTRY_VERIFY(named("footerButtons", page)->isVisible());
    QTRY_COMPARE(footerButtonTypes(page), QList<int>{int(T::Lighting)});
    QQuickItem* button = nullptr;
    for (QQuickItem* candidate : BelvoShellTest::allItems(page))
        if (candidate->objectName() == QLatin1String("footerButton") && candidate->isVisible())
            button = candidate;
    QVERIFY(button);
    const QRectF buttonRect = BelvoShellTest::sceneRect(button);
    QTRY_VERIFY(OneDTest::pixelsNear(window()->grabWindow(), buttonRect, Qt::white) > 10);
    save("footer");

    // Its page is the lighting family's; the close mark goes back to the panels.
    click(button);
    QQuickItem* loader = named("monopolyLoader", page);
    QTRY_VERIFY(qvariant_cast<QQuickItem*>(loader->property("item")));
    QCOMPARE(qvariant_cast<QQuickItem*>(loader->property("item"))->objectName(), QStringLiteral("lightPanelMonopoly1D"));
    QCOMPARE(page->property("selected").toInt(), int(T::Lighting));
    click(named("monopolyClose", qvariant_cast<QQuickItem*>(loader->property("item"))));
    QTRY_VERIFY(!qvariant_cast<QQuickItem*>(loader->property("item")));
    QCOMPARE(page->property("selected").toInt(), -1);

    options->setStart3D(true);
    QTRY_VERIFY(!footerPage() || footerPage()->objectName() != QLatin1String("interface1D"));
    options->setEnableSwitchTo1D(switchAllowed);
    options->setP1DEnableMonopoly(monopoly);
    root->setCurrentLocId(kPfbBuilding);
    QVERIFY(footerSettledAt(kPfbBuilding));
}


namespace {

// The demo's first two lights, in office 101.
constexpr int kBalloonFirstLight = 1;
constexpr int kBalloonSecondLight = 2;

// Office 101 at its stored view with the lighting side bar full page; when it goes, the bar's
// state and page as they were and the camera back on the building.
class PfbLightingFullPage
{
public:
    PfbLightingFullPage()
        : m_scene(BelvoTest::findScene(window()->contentItem()))
        , m_bar(host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting)])
        , m_state(m_bar->state())
        , m_page(m_bar->layer())
    {
        host()->rootUI()->setCurrentLocId(kPfbOffice);
        m_bar->changeState(E::DuvovodazState::MONOPOLY);
    }
    ~PfbLightingFullPage()
    {
        m_bar->changeState(m_state);
        m_bar->setLayer(m_page);
        host()->rootUI()->setCurrentLocId(kPfbBuilding);
        if (m_scene && !BelvoTest::settledAt(*m_scene, kPfbBuilding, kWait))
            qWarning("the camera did not come back to the building");
    }
    PfbLightingFullPage(const PfbLightingFullPage&) = delete;
    PfbLightingFullPage& operator=(const PfbLightingFullPage&) = delete;

    E::Dadod* scene() const { return m_scene; }
    // The bar on that page, the camera at rest in the office.
    bool onPage(int page)
    {
        m_bar->setLayer(page);
        return m_scene && BelvoTest::settledAt(*m_scene, kPfbOffice, kWait);
    }

private:
    E::Dadod* m_scene;
    E::DuvovodazState* m_bar;
    E::DuvovodazState::Enum m_state;
    int m_page;
};

// The office's balloons shown in the window by their devices: each one's outline above its tip.
QMap<int, QRectF> officeBalloons(E::DadodLabelsArea* area)
{
    QMap<int, QRectF> shown;
    if (!area || !area->isVisible())
        return shown;
    const qreal half = qmlValue(QStringLiteral("ui.c")).toReal() / 2;
    for (E::DadodLabelControl* made : area->labelControls()) {
        const E::DadodControl* owner = made->dadodControl();
        const E::DadodLabel* label = made->label();
        if (!owner || !owner->model() || owner->model()->id() != kPfbOffice || !label || !label->isVisible()
            || !label->contentItem())
            continue;
        const qreal width = label->contentItem()->width() + half;
        const qreal height = label->contentItem()->height() + half;
        shown.insert(owner->devId(), label->mapRectToScene(QRectF(0, -height, width, height)));
    }
    return shown;
}

QString balloonText(const QRectF& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// At the stored view of office 101, the lighting bar full page on its lights' page and the
// labels filter on, the balloons of the first two lights lie inside the window apart from each
// other and from every other light's balloon.
void tst_DemoRun::firstLightsBalloonsApart()
{
    auto* options = Vesk::Orvel::GetCoreOptions();
    // The lights carry their balloons with the lighting bar full page on its lights' page.
    PfbLightingFullPage lighting;
    E::Dadod* scene = lighting.scene();
    QVERIFY(scene);
    E::DadodLabelsArea* area = nullptr;
    for (QQuickItem* child : scene->childItems())
        if (auto* found = qobject_cast<E::DadodLabelsArea*>(child))
            area = found;
    QVERIFY(area);
    QVERIFY(lighting.onPage(3));
    const auto labelsOff = qScopeGuard([options] { options->setShowLabels(false); });
    QVERIFY(!options->showLabels());
    QQuickItem* filter = named("eventsFilterSelector");
    QTRY_VERIFY_WITH_TIMEOUT(filter && filter->isVisible(), kWait);
    click(filter);
    QTRY_VERIFY(options->showLabels());
    QTRY_VERIFY(area->isVisible());
    QTRY_VERIFY(officeBalloons(area).contains(kBalloonFirstLight) && officeBalloons(area).contains(kBalloonSecondLight));
    QVERIFY(QTest::qWaitFor([&] { return !scene->animated(); }, kWait));
    const QMap<int, QRectF> balloons = officeBalloons(area);
    const QRectF inside = window()->contentItem()->boundingRect();
    for (int light : {kBalloonFirstLight, kBalloonSecondLight}) {
        const QRectF own = balloons.value(light);
        QVERIFY2(inside.contains(own), qPrintable(balloonText(own)));
        for (auto other = balloons.cbegin(); other != balloons.cend(); ++other)
            QVERIFY2(other.key() == light || !own.intersects(other.value()),
                     qPrintable(QStringLiteral("%1 at %2, %3 at %4")
                                    .arg(light).arg(balloonText(own)).arg(other.key()).arg(balloonText(other.value()))));
    }
    save("balloons");

    click(filter);
    QTRY_VERIFY(!options->showLabels());
    QTRY_VERIFY(!area->isVisible());
}


// ---- what fits the window (first set) ----

// The demo's office 101, where the filter, bar and table cases look.
constexpr int kFitOffice = 3;

E::DuvovodazState* fitLightingState()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting)];
}

E::Dadod* fitScene()
{
    return BelvoTest::findScene(window()->contentItem());
}

// The camera at rest in office 101, from the stored view of the building.
void fitEnterOffice()
{
    E::Dadod* scene = fitScene();
    QVERIFY(scene);
    QTRY_COMPARE_WITH_TIMEOUT(int(scene->models().size()), 4, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!scene->animated(), kWait);
    host()->rootUI()->setCurrentLocId(kFitOffice);
    QVERIFY(BelvoTest::settledAt(*scene, kFitOffice, kWait));
}

// What a case of office 101 changes, put back however the case ends: every bar closed, the
// lighting side bar as it stood, the labels options, the stored view of the building.
class FitOfficeVisit
{
public:
    FitOfficeVisit()
        : m_location(host()->rootUI()->currentLocId())
        , m_sideBar(fitLightingState()->state())
        , m_layer(fitLightingState()->layer())
        , m_labels(Vesk::Orvel::GetCoreOptions()->showLabels())
        , m_filter(Vesk::Orvel::GetCoreOptions()->lightFilter())
    {
    }
    ~FitOfficeVisit()
    {
        QQuickItem* container = named("CenterBarContainer");
        QMetaObject::invokeMethod(container, "closeAllBars");
        if (!QTest::qWaitFor([&] { return !container->property("shownBar").value<QQuickItem*>(); }, kWait))
            qWarning("a bar stayed open");
        fitLightingState()->changeState(m_sideBar);
        fitLightingState()->setLayer(m_layer);
        Vesk::Orvel::GetCoreOptions()->setLightFilter(m_filter);
        Vesk::Orvel::GetCoreOptions()->setShowLabels(m_labels);
        host()->rootUI()->setCurrentLocId(m_location);
        if (!BelvoTest::settledAt(*fitScene(), m_location, kWait))
            qWarning("the camera did not come back to the stored view");
    }
    FitOfficeVisit(const FitOfficeVisit&) = delete;
    FitOfficeVisit& operator=(const FitOfficeVisit&) = delete;

private:
    const int m_location;
    const E::DuvovodazState::Enum m_sideBar;
    const int m_layer;
    const bool m_labels;
    const Vesk::Orvel::LightFilter::Enum m_filter;
};

// The lighting side bar on its full page, the lights' page.
void fitLightsPage()
{
    fitLightingState()->changeState(E::DuvovodazState::MONOPOLY);
    fitLightingState()->setLayer(3);
    QTRY_COMPARE_WITH_TIMEOUT(fitLightingState()->state(), E::DuvovodazState::MONOPOLY, kWait);
}

// Where the filter button's caption pokes out of its ring, if it does: every corner of the
// painted block must lie within the ring's inner radius, and nothing may be cut off.
QString captionOutsideRing(QQuickItem* button)
{
    auto* text = button->property("textItem").value<QQuickItem*>();
    auto* frame = button->property("border").value<QQuickItem*>();
    if (!text || !frame)
        return QStringLiteral("no caption or ring");
    const qreal inner = button->width() / 2 - QQmlProperty::read(frame, QStringLiteral("border.width")).toReal();
    const QPointF centre = text->mapToItem(button, QPointF(text->width() / 2, text->height() / 2));
    const qreal halfWidth = text->property("contentWidth").toReal() / 2 + std::abs(centre.x() - button->width() / 2);
    const qreal halfHeight = text->property("contentHeight").toReal() / 2 + std::abs(centre.y() - button->height() / 2);
    const QString caption = text->property("text").toString();
    if (text->property("truncated").toBool() || text->property("lineCount").toInt() < 1)
        return QStringLiteral("\"%1\" cut off").arg(caption);
    if (std::hypot(halfWidth, halfHeight) > inner + 0.5)
        return QStringLiteral("\"%1\" painted %2 x %3 reaches %4 from the middle of a ring of %5")
            .arg(caption)
            .arg(2 * halfWidth)
            .arg(2 * halfHeight)
            .arg(std::hypot(halfWidth, halfHeight))
            .arg(inner);
    return {};
}

// The status bar's filter button on the lights' page shows "Brightness" inside its ring; every
// caption a mode of the button can show, in the English pack, fits its ring too (a second button
// of the same document, given each caption in turn, over the first).
void tst_DemoRun::labelsFilterCaptionInsideItsCircle()
{
    const FitOfficeVisit visit;
    Vesk::Orvel::GetCoreOptions()->setLightFilter(Vesk::Orvel::LightFilter::Brightness);
    fitEnterOffice();
    fitLightsPage();
    if (QTest::currentTestFailed())
        return;
    QQuickItem* button = named("eventsFilterSelector");
    QTRY_VERIFY_WITH_TIMEOUT(button && button->isVisible(), kWait);
    QCOMPARE(button->property("text").toString(), qmlValue(QStringLiteral("Langpack.engineryLightingBrightnessLabel")).toString());
    QTRY_VERIFY(BelvoShellTest::laidOut(button));
    const QString real = captionOutsideRing(button);
    QVERIFY2(real.isEmpty(), qPrintable(real));

    QQmlComponent document(host(), QUrl(QStringLiteral("qrc:/Classic/Common/Controls/RoundButtons/EventFilterButton.qml")));
    std::unique_ptr<QObject> made(document.create(host()->rootContext()));
    auto* other = qobject_cast<QQuickItem*>(made.get());
    QVERIFY2(other, qPrintable(document.errorString()));
    // Beside the row, not in it: the row would make room for it.
    QQuickItem* statusBar = button->parentItem()->parentItem();
    other->setParentItem(statusBar);
    other->setProperty("mode", QStringLiteral("light"));
    other->setPosition(button->mapToItem(statusBar, QPointF(0, -1.5 * button->height())));
    const QVariantMap modes = other->property("modes").toMap();
    QVERIFY(modes.size() >= 5);
    QStringList captions;
    for (const QVariant& mode : modes) {
        for (const QVariant& entry : mode.toMap().value(QStringLiteral("entries")).toList()) {
            const QString key = entry.toList().value(1).toString();
            captions << qmlValue(QStringLiteral("Langpack.%1").arg(key)).toString();
            QVERIFY2(!captions.last().isEmpty(), qPrintable(key));
        }
    }
    captions.removeDuplicates();
    QString longest;
    for (const QString& caption : qAsConst(captions)) {
        other->setProperty("text", caption);
        const QString outside = captionOutsideRing(other);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        if (caption.size() > longest.size())
            longest = caption;
    }
    other->setProperty("text", longest);
    QVERIFY(QTest::qWaitFor([&] { return !fitScene()->animated(); }, kWait));
    save(QStringLiteral("filter_caption"));
}


// The bar the container shows now, once it has faded in and the camera rests; null when none
// comes.
E::ModalBar* fitShownBar()
{
    QQuickItem* container = named("CenterBarContainer");
    E::ModalBar* bar = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            bar = container ? qobject_cast<E::ModalBar*>(container->property("shownBar").value<QQuickItem*>()) : nullptr;
            auto* content = bar ? bar->property("content").value<QQuickItem*>() : nullptr;
            QQuickItem* blur = named("blur");
            return content && content->opacity() == 1.0 && !fitScene()->animated() && blur
                   && blur->property("radius").toInt() == bar->property("blurRadius").toInt();
        },
        kWait);
    return shown ? bar : nullptr;
}

// The bar closed and gone from the container, the camera back at rest.
void fitCloseBar(E::ModalBar* bar)
{
    QPointer<E::ModalBar> closing = bar;
    QQuickItem* container = named("CenterBarContainer");
    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(closing.isNull() || !closing->isVisible(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!container->property("shownBar").value<QQuickItem*>() && !fitScene()->animated(), kWait);
}

// The caption of the shown bar clear of the frame's home button while the frame shows it: the
// caption's painted line (from its left edge, as wide and as high as its text, centred in its
// height) and the button's square do not meet.
void fitTitleClearOfHome(E::ModalBar* bar, const QString& step)
{
    QVERIFY2(bar, qPrintable(step + QStringLiteral(": no bar shown")));
    QQuickItem* caption = nullptr;
    for (QQuickItem* child : bar->childItems()) {
        if (child->objectName() == QLatin1String("caption"))
            caption = child;
    }
    QVERIFY2(caption, qPrintable(step));
    QQuickItem* home = BelvoShellTest::findItem(named("navigationBarSlot"), QStringLiteral("homeButton"));
    QVERIFY(home);
    save(QStringLiteral("title_%1").arg(step));
    if (named("staticLayer")->opacity() == 0.0)
        return;
    const QRectF line = BelvoShellTest::sceneRect(caption);
    const qreal painted = std::min(caption->property("contentWidth").toReal(), line.width());
    const qreal high = caption->property("contentHeight").toReal();
    const QRectF title(line.left(), line.center().y() - high / 2, painted, high);
    const QRectF button = BelvoShellTest::sceneRect(home);
    QVERIFY2(!title.intersects(button),
             qPrintable(QStringLiteral("%1: \"%2\" drawn from %3,%4 to %5,%6 over the home button from %7,%8 to %9,%10")
                            .arg(step, caption->property("text").toString())
                            .arg(title.left()).arg(title.top()).arg(title.right()).arg(title.bottom())
                            .arg(button.left()).arg(button.top()).arg(button.right()).arg(button.bottom())));
}

// Every bar the demo opens in office 101 keeps its caption clear of the navigation bar's home
// button: the status bar's help, history and alarms map, the lighting side bar's chart and
// emergency table from its full page, and the bars of the office's lights, each opened the way
// its own control opens it.
void tst_DemoRun::barTitleClearOfTheHomeButton()
{
    const E::DuvovodazState::Enum sideBar = fitLightingState()->state();
    const int layer = fitLightingState()->layer();
    const FitOfficeVisit visit;
    fitEnterOffice();
    if (QTest::currentTestFailed())
        return;

    for (const char* name : {"helpButton", "historyButton", "alarmsMapButton"}) {
        click(named(name));
        E::ModalBar* bar = fitShownBar();
        fitTitleClearOfHome(bar, QLatin1String(name));
        if (QTest::currentTestFailed())
            return;
        fitCloseBar(bar);
    }

    fitLightsPage();
    if (QTest::currentTestFailed())
        return;
    for (const char* name : {"graphButton", "emergencyButton"}) {
        QQuickItem* button = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((button = named(name)) && button->isVisible() && BelvoShellTest::laidOut(button)
                                     && !fitScene()->animated(),
                                 kWait);
        click(button);
        E::ModalBar* bar = fitShownBar();
        fitTitleClearOfHome(bar, QLatin1String(name));
        if (QTest::currentTestFailed())
            return;
        fitCloseBar(bar);
    }
    fitLightingState()->changeState(sideBar);
    fitLightingState()->setLayer(layer);

    // The dynamic light opens its scenes on a press and the emergency unit its bar on a click;
    // every other light opens its bar on a long click.
    const struct
    {
        int devId;
        const char* step;
    } lights[] = {{1, "switched"}, {2, "dimmer"},  {3, "tunable_white"}, {4, "rgb"},
                  {5, "rgbw"},     {9, "dynamic"}, {10, "emergency_unit"}};
    for (const auto& light : lights) {
        E::DadodControl* control = fitScene()->findControl(kFitOffice, light.devId);
        QVERIFY2(control, light.step);
        if (light.devId == 9)
            control->OnPressed(0, QPoint());
        else if (light.devId == 10)
            control->OnClick(0);
        else
            control->OnLongClick(0, QPoint());
        E::ModalBar* bar = fitShownBar();
        fitTitleClearOfHome(bar, QLatin1String(light.step));
        if (QTest::currentTestFailed())
            return;
        fitCloseBar(bar);
    }
}


// What a text of the emergency table shows wrongly, if anything: cut off or elided, wider or
// taller than its own box, or its box out of its column (from `left` to `right` in the header).
QString fitTableTextFault(QQuickItem* text, QQuickItem* header, qreal left, qreal right)
{
    const QString shown = text->property("text").toString();
    const QRectF box = text->mapRectToItem(header, QRectF(0, 0, text->width(), text->height()));
    if (text->property("truncated").toBool())
        return QStringLiteral("\"%1\" (%2) elided in %3 px").arg(shown, text->objectName()).arg(text->width());
    if (text->property("contentWidth").toReal() > text->width() + 0.5
        || text->property("contentHeight").toReal() > text->height() + 0.5)
        return QStringLiteral("\"%1\" (%2) painted %3 x %4 in %5 x %6")
            .arg(shown, text->objectName())
            .arg(text->property("contentWidth").toReal())
            .arg(text->property("contentHeight").toReal())
            .arg(text->width())
            .arg(text->height());
    if (box.left() < left - 0.5 || box.right() > right + 0.5)
        return QStringLiteral("\"%1\" (%2) from %3 to %4 outside its column %5 to %6")
            .arg(shown, text->objectName())
            .arg(box.left())
            .arg(box.right())
            .arg(left)
            .arg(right);
    return {};
}

// The texts one of the table's functions makes of each value.
QStringList fitTableLooks(QObject* bar, const char* look, const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& value : values) {
        QVariant made;
        QMetaObject::invokeMethod(bar, look, Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, value));
        if (made.canConvert<QJSValue>())
            made = made.value<QJSValue>().toVariant();
        texts << (made.type() == QVariant::String ? made.toString() : made.toMap().value(QStringLiteral("text")).toString());
    }
    return texts;
}

// The lighting side bar's full page opens the emergency units' table: its ten columns end inside
// the bar and the window, and no heading or cell is elided or drawn past its column, with the
// demo's unit as it is and with the longest text each column can show.
void tst_DemoRun::emergencyTableColumnsReadable()
{
    const FitOfficeVisit visit;
    fitEnterOffice();
    fitLightsPage();
    if (QTest::currentTestFailed())
        return;
    QQuickItem* opener = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((opener = named("emergencyButton")) && opener->isVisible()
                                 && BelvoShellTest::laidOut(opener) && !fitScene()->animated(),
                             kWait);
    click(opener);
    QPointer<E::ModalBar> bar = fitShownBar();
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("emergencyUnitsTable"));
    QQuickItem* header = BelvoShellTest::findItem(bar, QStringLiteral("header"));
    QQuickItem* row = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((row = BelvoShellTest::findItem(bar, QStringLiteral("unitRow_0"))) && BelvoShellTest::laidOut(row),
                             kWait);
    QVERIFY(header);
    save(QStringLiteral("emergency_table"));

    const QVariantList widths = bar->property("widths").toList();
    QCOMPARE(widths.size(), 10);
    QVector<qreal> edges{0};
    for (const QVariant& width : widths)
        edges << edges.last() + width.toReal();
    const QRectF table = BelvoShellTest::sceneRect(header);
    QVERIFY2(edges.last() <= header->width() + 0.5,
             qPrintable(QStringLiteral("columns end at %1 in a header of %2").arg(edges.last()).arg(header->width())));
    QVERIFY2(QRectF(QPointF(0, 0), window()->size()).contains(table),
             qPrintable(QStringLiteral("table from %1 to %2").arg(table.left()).arg(table.right())));

    for (int n = 0; n < 10; ++n) {
        QQuickItem* heading = BelvoShellTest::findItem(header, QStringLiteral("headerColumn_%1").arg(n));
        QVERIFY(heading);
        for (QQuickItem* line : heading->childItems()) {
            if (!line->inherits("QQuickText"))
                continue;
            const QString fault = fitTableTextFault(line, header, edges[n], edges[n + 1]);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // Each cell's column, and beside what it shows now the longest texts it can show.
    const QDateTime late(QDate(2026, 12, 28), QTime(23, 58));
    const struct
    {
        const char* name;
        int column;
        QStringList longer;
    } cells[] = {
        {"name", 0, {}},
        {"location", 1, {qmlValue(QStringLiteral("Langpack.barEmergencyTableLocationUnknown")).toString()}},
        {"charge", 2, fitTableLooks(bar, "chargeLook", {65535, 9999})},
        {"mode", 3, fitTableLooks(bar, "modeLook", {0, 1, 2, 3, 4, 5, 6, 7, 8})},
        {"functionTime", 4, fitTableLooks(bar, "timeText", {late})},
        {"functionResult", 5, fitTableLooks(bar, "resultLook", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"durationTime", 7, fitTableLooks(bar, "timeText", {late})},
        {"duration", 8, fitTableLooks(bar, "durationText", {359999})},
    };
    for (const auto& cell : cells) {
        QQuickItem* text = BelvoShellTest::findItem(row, QLatin1String(cell.name));
        QVERIFY2(text, cell.name);
        const QString fault = fitTableTextFault(text, header, edges[cell.column], edges[cell.column + 1]);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QString longest = text->property("text").toString();
        for (const QString& longer : cell.longer) {
            QVERIFY2(!longer.isEmpty(), cell.name);
            text->setProperty("text", longer);
            const QString faultOf = fitTableTextFault(text, header, edges[cell.column], edges[cell.column + 1]);
            QVERIFY2(faultOf.isEmpty(), qPrintable(faultOf));
            if (longer.size() > longest.size())
                longest = longer;
        }
        text->setProperty("text", longest);
    }
    save(QStringLiteral("emergency_table_longest"));

    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), kWait);
}


// ---- what fits the window (second set) ----

// One case's visit to an office: the scene taken there; on leaving, the bar the case opened is
// closed and the building's stored view is back.
class FitVisit
{
public:
    explicit FitVisit(int office)
        : root(host()->rootUI())
        , scene(BelvoTest::findScene(window()->contentItem()))
        , m_stored(root ? root->currentLocId() : -1)
        , m_office(office)
    {
        if (root && scene)
            root->setCurrentLocId(office);
    }
    ~FitVisit()
    {
        if (bar) {
            bar->close();
            QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), kWait);
        }
        if (root && scene) {
            root->setCurrentLocId(m_stored);
            QVERIFY(BelvoTest::settledAt(*scene, m_stored, kWait));
        }
    }
    FitVisit(const FitVisit&) = delete;
    FitVisit& operator=(const FitVisit&) = delete;

    bool arrived() const { return root && scene && BelvoTest::settledAt(*scene, m_office, kWait); }

    E::RootUIControl* const root;
    E::Dadod* const scene;
    QPointer<E::ModalBar> bar;

private:
    const int m_stored;
    const int m_office;
};

// The office whose simple RGBW light has a level slider of its own beside its colour, that light,
// and the office with the colour-dimmed RGBW light, whose bar has no level slider shown.
constexpr int kRgbwOffice102 = 4;
constexpr int kRgbwSimple = 15;
constexpr int kRgbwOffice101 = 3;
constexpr int kRgbwDimmed = 5;

E::ModalBar* rgbwOpenBar()
{
    for (QQuickItem* item : BelvoShellTest::allItems(window()->contentItem())) {
        auto* bar = qobject_cast<E::ModalBar*>(item);
        if (bar && bar->objectName() == QLatin1String("rgbwDimmerModalBar"))
            return bar;
    }
    return nullptr;
}

// Each RGBW light held until its bar opens, as a finger on the scene opens it: every slider the
// bar shows, the simple light's level slider with its value labels among them, stays inside the
// bar's content, and nothing of the bar is drawn past the window.
void tst_DemoRun::rgbwLevelSliderInsideTheWindow_data()
{
    QTest::addColumn<int>("office");
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("simple");
    QTest::newRow("simple, office 102") << kRgbwOffice102 << kRgbwSimple << true;
    QTest::newRow("colour-dimmed, office 101") << kRgbwOffice101 << kRgbwDimmed << false;
}

void tst_DemoRun::rgbwLevelSliderInsideTheWindow()
{
    QFETCH(int, office);
    QFETCH(int, devId);
    QFETCH(bool, simple);

    // Both lights are their office area's: below the lighting bar's full page a hold opens the
    // area's bar, on its lights' page the light's own.
    FitOfficeVisit sideBar;
    fitLightsPage();
    FitVisit visit(office);
    QVERIFY(visit.arrived());
    E::Dadod* scene = visit.scene;
    const E::DadodControl* light = scene->findControl(office, devId);
    QVERIFY2(light, "no control of the RGBW light");
    QTRY_COMPARE_WITH_TIMEOUT(light->opacity(), 1.0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!scene->animated(), kWait);
    const E::DadodSurface* painted = light->surface('S');
    QVERIFY(painted && light->model());
    const QPoint spot = BelvoTest::toWindow(*scene, *light->model(), BelvoTest::onSurface(*painted));
    QVERIFY(window()->contentItem()->contains(spot));
    {
        static QTouchDevice* const finger = QTest::createTouchDevice();
        BelvoTest::Finger hold(window(), finger, spot);
        QTRY_VERIFY_WITH_TIMEOUT(rgbwOpenBar(), kWait);
    }
    visit.bar = rgbwOpenBar();
    E::ModalBar* bar = visit.bar;
    QTRY_VERIFY_WITH_TIMEOUT(bar->property("content").value<QQuickItem*>()->opacity() == 1.0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!scene->animated(), kWait);
    save(QStringLiteral("rgbw_bar_%1").arg(devId));

    QQuickItem* level = named("levelSlider", bar);
    QVERIFY(level);
    QCOMPARE(level->isVisible(), simple);
    // The sliders, with their handles and the level's value labels beside it, stay inside the
    // bar's content, which lies inside the window; nothing of the bar is drawn past the window.
    auto* content = bar->property("content").value<QQuickItem*>();
    const QRectF inside = BelvoShellTest::sceneRect(content);
    const QRectF shown = BelvoShellTest::sceneRect(window()->contentItem());
    QVERIFY(shown.contains(inside));
    // Shown and not faded out (a button's press highlight waits at opacity 0).
    const auto drawnNow = [](const QQuickItem* item) {
        for (const QQuickItem* up = item; up; up = up->parentItem()) {
            if (up->opacity() == 0.0)
                return false;
        }
        return item->isVisible();
    };
    const auto where = [](QQuickItem* item, const QRectF& drawn) {
        return QStringLiteral("%1 (%2) at %3,%4 %5 x %6").arg(item->objectName(), QLatin1String(item->metaObject()->className()))
            .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height());
    };
    for (const char* name : {"redSlider", "greenSlider", "blueSlider", "whiteSlider", "levelSlider"}) {
        QQuickItem* slider = named(name, bar);
        QVERIFY2(slider, name);
        for (QQuickItem* part : BelvoShellTest::allItems(slider)) {
            const QRectF drawn = BelvoShellTest::sceneRect(part);
            if (drawnNow(part))
                QVERIFY2(inside.contains(drawn), qPrintable(where(part, drawn)));
        }
    }
    for (QQuickItem* part : BelvoShellTest::allItems(bar)) {
        const QRectF drawn = BelvoShellTest::sceneRect(part);
        if (drawnNow(part))
            QVERIFY2(shown.contains(drawn), qPrintable(where(part, drawn)));
    }
}


// The alarms map's open page, among the window's items; null while it is not open.
E::ModalBar* alarmsMapPage()
{
    return qobject_cast<E::ModalBar*>(named("alarmsMapTopBar"));
}

// The demo's power meter in office 101, the one indicator with an alarm ("overload").
constexpr int kAlarmsMapMeter = 95;

// The meter's overload as its device reports it: the status, with the alarm raised at that time
// (none for a normal status), through the meter's live alarms channel as a received item.
void alarmsMapReport(Vesk::Orvel::Rozodu::OVLGroupAlertFUnit* alarms, Vesk::Orvel::Rozodu::AlertStatus::Enum status,
                     const QDateTime& raised)
{
    namespace R = Vesk::Orvel::Rozodu;
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, QDateTime::currentDateTime());
    item.setAction(R::Action::state);
    auto* address = new R::Address;
    address->setId(kAlarmsMapMeter);
    address->setCls(R::ClassId::Indicator_Alarms);
    address->setTag(QStringLiteral("overload"));
    item.set_address(address);
    auto* value = new R::AlertStateValue;
    value->set_status(status);
    if (raised.isValid()) {
        auto* alarm = new R::Alarm;
        alarm->set_timestamp(raised);
        alarm->set_count(1);
        value->set_alarm(alarm);
    }
    auto* data = new R::AlertStateData;
    data->set_value(value);
    item.set_data(data);
    alarms->ProcessSynItem(&item);
}

// The alarms map opened from the status bar's icon while the demo's power meter is in alarm:
// each date column's header and date cells show their whole text (no text elided), and the
// notification area, up with the alarm, is not drawn over the page while it is open.
void tst_DemoRun::alarmsMapDatesWholeAndNotificationsClear()
{
    namespace R = Vesk::Orvel::Rozodu;
    QQuickItem* area = named("NotificationArea");
    QVERIFY(area);
    const auto meter = host()->logic()->project()->getEntities()->getEnginery(kAlarmsMapMeter);
    auto* indicator = qobject_cast<R::JIOVLGenericIndicator*>(meter.data());
    QVERIFY2(indicator && indicator->alarms(), "no live alarms of the power meter");
    R::OVLGroupAlertFUnit* alarms = indicator->alarms();
    QPointer<E::ModalBar> page;
    const auto back = qScopeGuard([&] {
        if (page) {
            page->close();
            QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), kWait);
        }
        alarmsMapReport(alarms, R::AlertStatus::Normal, {});
        QTRY_VERIFY_WITH_TIMEOUT(!area->isVisible(), kWait);
    });
    // Milliseconds of three digits, as wide as a timestamp's text gets.
    const QDateTime raised(QDate(2026, 12, 28), QTime(20, 58, 48, 888));
    alarmsMapReport(alarms, R::AlertStatus::Alarmed, raised);
    QTRY_VERIFY_WITH_TIMEOUT(area->isVisible(), kWait);
    save(QStringLiteral("alarms_notification"));

    click(named("alarmsMapButton"));
    QTRY_VERIFY_WITH_TIMEOUT(alarmsMapPage(), kWait);
    page = alarmsMapPage();
    QTRY_VERIFY_WITH_TIMEOUT(page->property("content").value<QQuickItem*>()->opacity() == 1.0, kWait);
    save(QStringLiteral("alarms_map_opened"));
    QVERIFY2(!area->isVisible(), "the notification area is drawn over the alarms map");
    QQuickItem* table = named("alarmsMapTable", page);
    QVERIFY(table);
    // Accepted: the row shows both its dates, the alarm's and the acceptance's.
    QObject* proxy = table->property("proxy").value<QObject*>();
    QVERIFY(proxy);
    const auto before = proxy->property("filterStatuses").value<QSet<qint32>>();
    QVERIFY(before.contains(int(Vesk::Orvel::Logic::Entities::AlarmsMapStatus::Accepted)));
    alarmsMapReport(alarms, R::AlertStatus::Accepted, raised);

    const auto dateTexts = [&] {
        QList<QQuickItem*> texts;
        for (QQuickItem* item : BelvoShellTest::allItems(table)) {
            const QString name = item->objectName();
            const bool header = name == QLatin1String("headerCell5") || name == QLatin1String("headerCell8");
            if (!item->isVisible() || (!header && name != QLatin1String("cell5") && name != QLatin1String("cell8")))
                continue;
            QQuickItem* text = named(header ? "headerText" : "cellText", item);
            if (text && !text->property("text").toString().isEmpty())
                texts << text;
        }
        return texts;
    };
    // Both headers and both date cells of the meter's row.
    QTRY_COMPARE_WITH_TIMEOUT(dateTexts().size(), 4, kWait);
    QTest::qWait(200);
    save(QStringLiteral("alarms_map"));
    for (QQuickItem* text : dateTexts()) {
        QVERIFY2(!text->property("truncated").toBool(),
                 qPrintable(QStringLiteral("\"%1\" cut to %2 px").arg(text->property("text").toString()).arg(text->width())));
    }
    // The dates' room is not taken from the other titles: each is whole as well.
    for (QQuickItem* item : BelvoShellTest::allItems(table)) {
        if (item->objectName() == QLatin1String("headerText"))
            QVERIFY2(!item->property("truncated").toBool(), qPrintable(item->property("text").toString()));
    }
    QVERIFY(!area->isVisible());
}


// The lighting subsystem of office 101, whose power series the multi-graph bar draws.
constexpr int kCaptionOffice = 3;
constexpr int kCaptionLighting = 101;

// What the window shows in that rectangle.
QImage windowPixels(const QRectF& area)
{
    return window()->grabWindow().copy(area.toAlignedRect());
}

// The multi-graph bar over office 101's lighting power, made, fed and opened as a host does: its
// temperature axis caption "॰C" is drawn with a glyph. Text that the fonts lack is drawn as the
// missing-glyph box, so the caption's pixels must differ from those of the same caption with a
// code point no font has in place of its sign.
void tst_DemoRun::temperatureAxisCaptionHasItsGlyph()
{
    FitVisit visit(kCaptionOffice);
    QVERIFY(visit.arrived());
    auto* lighting = qobject_cast<L::Entities::LightingObject*>(
        visit.scene->project()->getEntities()->getDuvovodaz(kCaptionLighting).data());
    QVERIFY(lighting);
    visit.bar = visit.root->createBar(QStringLiteral("Classic/Common/Bars/ModalBars/Centered/DynamicGraphsModalBar"),
                                      {{QStringLiteral("captionPrefix"), QStringLiteral("Office")},
                                       {QStringLiteral("captionSuffix"), QStringLiteral("101")}});
    E::ModalBar* bar = visit.bar;
    QVERIFY(bar);
    L::Entities::ChartAssistant* source = lighting->assistant(bar);
    QVERIFY(source);
    bar->setProperty("chartDSOwners", QVariantList{QVariant::fromValue<QObject*>(source)});
    QVERIFY(QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, 0)));
    bar->open();
    QVERIFY(source->show());
    QQuickItem* caption = named("temperatureCaption", bar);
    QVERIFY(caption);
    QQuickItem* content = bar->property("content").value<QQuickItem*>();
    QVERIFY(content);
    QTRY_VERIFY2_WITH_TIMEOUT(caption->isVisible() && content->opacity() == 1.0,
                              qPrintable(QStringLiteral("caption visible %1, bar visible %2, content opacity %3")
                                             .arg(caption->isVisible())
                                             .arg(bar->isVisible())
                                             .arg(content->opacity())),
                              kWait);
    QTest::qWait(200);
    save(QStringLiteral("temperature_caption"));

    const QString text = caption->property("text").toString();
    QCOMPARE(text, QString::fromUtf8("\u0970C"));
    // The caption stands on the axis by its bottom and centre: the place both texts are drawn in.
    const QRectF shown = BelvoShellTest::sceneRect(caption);
    const QRectF around = shown.adjusted(-shown.width(), -shown.height(), shown.width(), 0);
    const QImage drawn = windowPixels(around);
    // The same caption with a private-use code point of the last plane, which no font draws.
    caption->setProperty("text", QString(QChar(0xDBFF)) + QChar(0xDFFD) + QLatin1Char('C'));
    QTRY_VERIFY(BelvoShellTest::laidOut(caption));
    QTest::qWait(100);
    const QImage missing = windowPixels(around);
    save(QStringLiteral("temperature_caption_box"));
    caption->setProperty("text", text);
    QVERIFY(around.contains(BelvoShellTest::sceneRect(caption)));
    QVERIFY2(drawn != missing, "the caption's sign is drawn as the missing-glyph box");
}


// ---- last: logs in ----

namespace {

// The demo project's PIN, demo data like its devices, and the desk lamp of office 101.
const QString kDemoPin = QStringLiteral("2580");
constexpr int kPinLamp = 2;

QQuickItem* pinActiveBar()
{
    QObject* container = BelvoTest::barsContainer(*host());
    return container ? qvariant_cast<QQuickItem*>(container->property("activeBar")) : nullptr;
}

// The active bar once its document is that one and its content has faded in; null until then.
QQuickItem* pinOpenedBar(const char* document)
{
    QQuickItem* bar = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
            bar = pinActiveBar();
            const auto* content = bar ? qvariant_cast<QQuickItem*>(bar->property("content")) : nullptr;
            return bar && QString::fromLatin1(bar->metaObject()->className()).startsWith(QLatin1String(document))
                && content && content->opacity() == 1.0;
        },
        kWait);
    return opened ? bar : nullptr;
}

// Whether some text the window shows holds the digits.
bool pinShownInText(const QString& digits)
{
    for (QQuickItem* item : BelvoShellTest::allItems(window()->contentItem())) {
        const QVariant text = item->property("text");
        if (item->isVisible() && text.isValid() && text.toString().contains(digits))
            return true;
    }
    return false;
}

// The wrong entries a pad refuses, as its keys are clicked ("r": the reset key): three digits
// are no entry at all; four wrong ones are refused, and the right one after a wrong one and a
// reset still counts.
const QStringList kPinWrongEntries{QStringLiteral("258"), QStringLiteral("r2581"), QStringLiteral("0852")};

// Clicks the pad's keys, each after the double-click interval. The round reset key is drawn one
// key wide at the start of its two columns, so it is clicked there.
void pinType(QQuickItem* pad, const QString& keys)
{
    for (QChar key : keys) {
        const bool reset = key == QLatin1Char('r');
        click(BelvoShellTest::findItem(pad, reset ? QStringLiteral("key_reset") : QStringLiteral("key_") + key),
              reset ? 0.25 : 0.5);
        if (QTest::currentTestFailed())
            return;
    }
}

// Types each wrong entry on the pad's keys, then the demo's PIN: every wrong one leaves the
// configurator signed out and, when four digits long, marks the pad's strip.
void pinRefusedThenOpened(QQuickItem* pad)
{
    L::ZirConfigurator* cfg = host()->logic()->zirCfg();
    QQuickItem* wrong = BelvoShellTest::findItem(pad, QStringLiteral("stripWrong"));
    QVERIFY(wrong);
    for (const QString& entry : kPinWrongEntries) {
        pinType(pad, entry);
        QTest::qWait(50);
        QVERIFY2(!cfg->logged(), qPrintable(entry));
        QCOMPARE(wrong->isVisible(), entry.endsWith(QLatin1String("2581")) || entry.endsWith(QLatin1String("0852")));
    }
    pinType(pad, QStringLiteral("r") + kDemoPin);
    QTRY_VERIFY(cfg->logged());
}

// The status bar's blinking button signs the configurator out again.
void pinSignOut()
{
    QQuickItem* off = named("cfgOffButton");
    QTRY_VERIFY(off && off->isVisible());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    QTest::mouseClick(window(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(off).center().toPoint());
    QTRY_VERIFY(!host()->logic()->zirCfg()->logged());
}

} // namespace

// The demo's PIN on each pad that guards commissioning: the preferences' commissioning page, the
// lighting side bar's sensor page (after which its DALI page shows its managers' selector) and
// the login a light's bar asks for, which opens the entity inspector at the light; a wrong entry
// on each is refused, and no digits typed reach the log or a text on the screen. Last of the
// cases: it leaves the program signed in.
void tst_DemoRun::demoPinOpensTheCommissioningPages()
{
    L::ZirConfigurator* cfg = host()->logic()->zirCfg();
    QVERIFY(!cfg->logged());
    QVERIFY(host()->rootUI()->project()->checkPin(kDemoPin));
    BelvoTest::MessageCapture messages;

    // The preferences: the commissioning tab asks for the PIN on the device pad.
    QTRY_VERIFY(!pinActiveBar());
    click(named("logoArea"));
    QQuickItem* preferences = pinOpenedBar("PreferencesModalBar");
    QVERIFY(preferences);
    QQuickItem* commissioning = named("tab_EngineryTab", preferences);
    QVERIFY(commissioning && commissioning->isEnabled());
    click(commissioning);
    QQuickItem* pad = pinOpenedBar("PinpadModalBar");
    QVERIFY(pad);
    pinRefusedThenOpened(pad);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(pinActiveBar(), preferences);
    QCOMPARE(preferences->property("curTab").toInt(), 5);
    QVERIFY(named("engineryFrame", qvariant_cast<QQuickItem*>(preferences->property("curTabItem"))));
    save("pin_commissioning");
    QMetaObject::invokeMethod(preferences, "close");
    QTRY_VERIFY(!pinActiveBar());
    pinSignOut();

    // The lighting side bar full page in office 101: its sensor page's own pad.
    PfbLightingFullPage lighting;
    E::Dadod* scene = lighting.scene();
    QVERIFY(scene);
    QVERIFY(lighting.onPage(0));
    QQuickItem* sensorsPad = named("lsbPinpad", named("sensorsAdjustmentPage"));
    QVERIFY(sensorsPad);
    QTRY_VERIFY_WITH_TIMEOUT(sensorsPad->isVisible() && BelvoShellTest::laidOut(sensorsPad), kWait);
    pinRefusedThenOpened(sensorsPad);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(!sensorsPad->isVisible());
    save("pin_sensors");

    // Signed in, the DALI page shows the managers' selector and the selected manager's
    // configuration in place of its pad: the demo's DALI line, an entity of its own, so the page
    // is not greyed.
    QVERIFY(lighting.onPage(4));
    QQuickItem* daliPage = named("lsbManagersPage");
    QVERIFY(daliPage);
    QTRY_VERIFY(named("managersList", daliPage)->isVisible());
    QVERIFY(!named("lsbPinpad", daliPage)->isVisible());
    QQuickItem* config = named("managerConfig", daliPage);
    QVERIFY(config->isVisible());
    QVERIFY(daliPage->isEnabled());
    QCOMPARE(daliPage->opacity(), 1.0);
    QCOMPARE(qvariant_cast<QJSValue>(named("managersList", daliPage)->property("list")).toVariant().toList().size(), 1);
    QCOMPARE(config->property("source").toUrl().fileName(), QStringLiteral("DaliManagerConfig.qml"));
    save("pin_dali");
    pinSignOut();
    QTRY_VERIFY(named("lsbPinpad", daliPage)->isVisible());
    QVERIFY(!named("managersList", daliPage)->isVisible());

    // A light's settings: the properties button of the desk lamp's bar asks for the login.
    QVERIFY(lighting.onPage(3));
    const E::DadodControl* lamp = scene->findControl(kPfbOffice, kPinLamp);
    QVERIFY(lamp && lamp->surface('S'));
    const QPoint onLamp = BelvoTest::toWindow(*scene, *lamp->model(), BelvoTest::onSurface(*lamp->surface('S')));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    QTest::mousePress(window(), Qt::LeftButton, {}, onLamp);
    QQuickItem* lampBar = pinOpenedBar("DimmerModalBar");
    QTest::mouseRelease(window(), Qt::LeftButton, {}, onLamp);
    QVERIFY(lampBar);
    click(named("inspectorButton", lampBar));
    QQuickItem* login = pinOpenedBar("ZirLoginModalBar");
    QVERIFY(login);
    pinRefusedThenOpened(login);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(pinActiveBar() != login);
    // The login opens the entity inspector at the lamp.
    QQuickItem* inspectorBar = pinOpenedBar("EntityInspectorModalBar");
    QVERIFY(inspectorBar);
    QObject* inspector = qvariant_cast<QObject*>(inspectorBar->property("inspector"));
    QVERIFY(inspector);
    QCOMPARE(inspector->property("entityData").toJsonObject().value(QStringLiteral("entityId")).toInt(), kPinLamp);
    QObject* selected = qvariant_cast<QObject*>(named("treeView", inspectorBar)->property("current"));
    QVERIFY(selected);
    QCOMPARE(selected->property("caption").toString(), QStringLiteral("Desk lamp"));
    save("pin_light");
    // The lamp's dimmer opens the DALI gear page, which its twin fills: binding and identity.
    QVERIFY(QMetaObject::invokeMethod(inspectorBar, "selectByData", Q_ARG(QVariant, QStringLiteral("provider")),
                                      Q_ARG(QVariant, kPinLamp)));
    const auto gearRow = [&](const QString& key) {
        auto* page = qvariant_cast<QQuickItem*>(named("entityLoader", inspectorBar)->property("item"));
        for (const QJsonValue& row : page ? page->property("info").toJsonArray() : QJsonArray())
            if (row.toObject().value(QStringLiteral("key")).toString() == key)
                return row.toObject().value(QStringLiteral("val")).toVariant().toString();
        return QStringLiteral("<none>");
    };
    QTRY_COMPARE_WITH_TIMEOUT(gearRow(QStringLiteral("DALI Address")), QStringLiteral("1"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(gearRow(QStringLiteral("Gtin")) != QStringLiteral("<none>"), kWait);
    // The inspector closes first, then the lamp's bar under it.
    QStringList closed;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QQuickItem* left = pinActiveBar();
            if (!left)
                return true;
            const QString name = QString::fromLatin1(left->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
            if (!closed.contains(name))
                closed << name;
            QMetaObject::invokeMethod(left, "close");
            return false;
        }(),
        kWait);
    QCOMPARE(closed.value(0), QStringLiteral("EntityInspectorModalBar"));

    // No four digits typed, right or wrong, stand alone in a message or in a text shown. Inside
    // a run of hex digits they are no entry: the requests' random keys, logged with every
    // bundle, hold such runs ("{f2580ffa-…}"). Nor is a state's number: the demo's readings
    // wander through four-digit values, logged with every bundle ("value":2580).
    for (const QString& digits : {kDemoPin, QStringLiteral("2581"), QStringLiteral("0852")}) {
        const QRegularExpression alone(
            QStringLiteral("(^|[^0-9A-Fa-f])(?<!\"value\":)%1([^0-9A-Fa-f]|$)").arg(digits));
        for (const QString& text : messages.texts())
            QVERIFY2(!alone.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(!pinShownInText(digits), qPrintable(digits));
    }
}


void tst_DemoRun::cleanupTestCase()
{
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_DemoRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_demorun.moc"
