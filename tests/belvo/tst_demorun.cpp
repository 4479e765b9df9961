// The demo as a newcomer meets it, in the program as its executable composes it on the first
// built-in project, in its 1280 x 800 window: what each page shows and whether it fits. One start
// serves every case; each case leaves the program where it found it (the stored view of the
// building, no bar open, the settings it changed restored), except the last, which logs in.
#include "ComposedRun.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/ZirEnums.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/interface1d/OneDRun.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"

#include <QGuiApplication>
#include <QJSValue>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleHints>
#include <QtTest>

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

void tst_DemoRun::alarmsMapNamesEveryIndicatorsType()
{
    QSKIP("to come");
}


void tst_DemoRun::eventLogFollowsIgnoreLoggable()
{
    QSKIP("to come");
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
    for (const char* place : {"climatePanel", "shadingPanel", "coworkingPanel"})
        QVERIFY2(!qvariant_cast<QQuickItem*>(named(place, page)->property("item")), place);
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

void tst_DemoRun::labelsFilterCaptionInsideItsCircle()
{
    QSKIP("to come");
}


void tst_DemoRun::barTitleClearOfTheHomeButton()
{
    QSKIP("to come");
}


void tst_DemoRun::emergencyTableColumnsReadable()
{
    QSKIP("to come");
}


// ---- what fits the window (second set) ----

void tst_DemoRun::rgbwLevelSliderInsideTheWindow()
{
    QSKIP("to come");
}


void tst_DemoRun::alarmsMapDatesWholeAndNotificationsClear()
{
    QSKIP("to come");
}


void tst_DemoRun::temperatureAxisCaptionHasItsGlyph()
{
    QSKIP("to come");
}


// ---- last: logs in ----

namespace {

// The demo project's PIN, demo data like its devices, and the desk lamp of office 101.
const QString kDemoPin = QStringLiteral("2580");
constexpr int kPinLamp = 2;

QQuickItem* pinActiveBar()
{
    QObject* container = qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QStringLiteral("dynBarsContainer")));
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
// the login a light's bar asks for; a wrong entry on each is refused, and no digits typed reach
// the log or a text on the screen. Last of the cases: it leaves the program signed in.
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
    // configuration in place of its pad; the program builds no class for the demo's DALI line,
    // so the page is greyed and the selector holds none.
    QVERIFY(lighting.onPage(4));
    QQuickItem* daliPage = named("lsbManagersPage");
    QVERIFY(daliPage);
    QTRY_VERIFY(named("managersList", daliPage)->isVisible());
    QVERIFY(!named("lsbPinpad", daliPage)->isVisible());
    QQuickItem* config = named("managerConfig", daliPage);
    QVERIFY(config->isVisible());
    QVERIFY(!daliPage->isEnabled());
    QVERIFY(qvariant_cast<QJSValue>(named("managersList", daliPage)->property("list")).toVariant().toList().isEmpty());
    QCOMPARE(config->property("source").toUrl().fileName(), QStringLiteral("NoManagerConfig.qml"));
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
    save("pin_light");
    if (QQuickItem* left = pinActiveBar())
        QMetaObject::invokeMethod(left, "close");
    QTRY_VERIFY(!pinActiveBar());

    // No four digits typed, right or wrong, stand alone in a message or in a text shown.
    for (const QString& digits : {kDemoPin, QStringLiteral("2581"), QStringLiteral("0852")}) {
        const QRegularExpression alone(QStringLiteral("(^|\\D)%1(\\D|$)").arg(digits));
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
