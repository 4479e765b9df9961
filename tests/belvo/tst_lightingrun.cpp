#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"
#include "ui/shell/support/Pixels.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QRGBBase.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/DynamicLightScenario.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/lighting/DynamicLightControl.h"
#include "ui/controls/lighting/EmergencyUnitControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/LightSensorControl.h"
#include "ui/controls/lighting/PresenceSensorControl.h"
#include "ui/controls/lighting/RgbLightControl.h"
#include "ui/controls/lighting/RgbwLightControl.h"
#include "ui/controls/lighting/SwitchingLightControl.h"
#include "ui/controls/lighting/TunableWhiteLightControl.h"
#include "ui/controls/lighting/labels/LightingLabelControl.h"
#include "ui/controls/lighting/labels/SensorLabelControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/ItemTree.h"
#include "support/Shots.h"

#include <QSignalSpy>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using State = E::DuvovodazState;

namespace {

// The demo's office 101 and its lighting devices.
constexpr int kOffice = 3;
constexpr int kSwitched = 1;
constexpr int kDimmer = 2;
constexpr int kLightSensor = 6;
constexpr int kPresenceSensor = 7;
// Its colour lights, dynamic light and emergency unit, and its lighting subsystem.
constexpr int kTunableWhite = 3;
constexpr int kColourDimmedRgb = 4;
constexpr int kColourDimmedRgbw = 5;
constexpr int kDynamic = 9;
constexpr int kEmergency = 10;
constexpr int kOfficeLighting = 101;
// The lighting areas of offices 101 and 102, whose members are their five lights.
constexpr int kOfficeArea = 8;
constexpr int kOffice102Area = 18;
// Office 102, with its simple colour lights (a level of their own beside the colour).
constexpr int kOffice102 = 4;
constexpr int kSimpleRgb = 14;
constexpr int kSimpleRgbw = 15;

constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

QColor pixelAt(const QPoint& point)
{
    return window()->grabWindow().pixelColor(point);
}

// A colour of that alpha blended over what is behind it, as the scene's blending does.
QColor over(const QColor& behind, const QColor& colour, double alpha)
{
    const auto mix = [alpha](double b, double c) { return b * (1.0 - alpha) + c * alpha; };
    return QColor::fromRgbF(mix(behind.redF(), colour.redF()), mix(behind.greenF(), colour.greenF()),
                            mix(behind.blueF(), colour.blueF()));
}

// The dimmable light's fill alpha while on: 0.15 at the lowest drawn level up to 1 at 100.
double levelAlpha(unsigned levelLimit)
{
    return 0.15 + 0.85 * (double(levelLimit) - 1.0) / 99.0;
}

// A light's painted surface is a closed box whose faces write no depth: any point inside its
// outline shows the fill twice, the near face over the far one.
QColor throughBox(const QColor& behind, const QColor& fill, double alpha)
{
    return over(over(behind, fill, alpha), fill, alpha);
}

// The opened modal bar made from that document, among the window's items; null when none is.
E::ModalBar* openBar(const char* document)
{
    std::function<E::ModalBar*(QQuickItem*)> find = [&](QQuickItem* item) -> E::ModalBar* {
        for (QQuickItem* child : item->childItems()) {
            auto* bar = qobject_cast<E::ModalBar*>(child);
            if (bar && QString::fromLatin1(bar->metaObject()->className()).startsWith(QLatin1String(document)))
                return bar;
            if (E::ModalBar* deeper = find(child))
                return deeper;
        }
        return nullptr;
    };
    return find(window()->contentItem());
}

// The bar's content faded in: its open animation is over.
bool shownFully(E::ModalBar* bar)
{
    const auto* content = bar ? bar->property("content").value<QQuickItem*>() : nullptr;
    return content && content->opacity() == 1.0;
}

void save(const char* step)
{
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("lightingrun_%1.png").arg(QLatin1String(step))));
}

QVariant qmlValue(const QString& expression)
{
    QQmlExpression read(host()->rootContext(), nullptr, expression);
    return read.evaluate();
}

QString langText(const char* key)
{
    return qmlValue(QStringLiteral("Langpack.%1").arg(QLatin1String(key))).toString();
}

QQuickItem* named(const QString& name)
{
    return BelvoShellTest::findItem(window()->contentItem(), name);
}

// A left click in the middle of the item, once the window has laid it out.
void click(QQuickItem* target)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTRY_VERIFY(BelvoShellTest::laidOut(target));
    QTest::mouseClick(window(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(target).center().toPoint());
}

// The button held down until what its long press does has happened. A press just after a click
// would make a double click, so the double-click interval goes by first.
void longPress(QQuickItem* target, const std::function<bool()>& done)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to press");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    const QPoint at = BelvoShellTest::sceneRect(target).center().toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    const bool happened = QTest::qWaitFor(done, kWait);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QVERIFY2(happened, "the long press did nothing");
}

// The lighting side bar: the group of that type in a column of the side bars.
E::EngineryGroup* lightingSideBar()
{
    for (QQuickItem* candidate : BelvoShellTest::allItems(window()->contentItem())) {
        auto* group = qobject_cast<E::EngineryGroup*>(candidate);
        if (group && group->duvovodaz() == Vesk::Orvel::Zir::DuvovodazType::Lighting && candidate->parentItem()
            && candidate->parentItem()->objectName().endsWith(QLatin1String("Column")))
            return group;
    }
    return nullptr;
}

bool isLight(Vesk::Orvel::Zir::EngineryType::Enum type)
{
    using T = Vesk::Orvel::Zir::EngineryType;
    switch (type) {
    case T::SwitchingLight:
    case T::DimmingLight:
    case T::TunableWhiteLight:
    case T::RgbLight:
    case T::RgbwLight:
    case T::EmergencyUnit:
        return true;
    default:
        return false;
    }
}

} // namespace

// The lighting controls in the program as its executable composes it, on the demo project's
// offices 101 and 102: real touches through the scene's input area on the real light controls, whose
// commands the demo's twins answer through the in-process gateway; the lights' colours in the
// window, their bars, the sensors on the lighting bar's pages, and the labels over them. The
// taps, holds and drags wait on the input's real 300 ms and 2 s timers, all on this one run.
class tst_LightingRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tapSwitchesTheDimmer();
    void holdAndDragSendsTheLevel();
    void longHoldOpensTheDimmerBar();
    void tapSwitchesTheSwitchedLight();
    void sensorsOnTheirPages();
    void longHoldOpensTheSwitchedBar();
    void labelsOnTheLightPages();
    void nameFilterShowsTheNames();
    void labelsOnTheOtherPages();
    void noLabelsAtTheTop();
    void colourLightsOnFromTheirBars_data();
    void colourLightsOnFromTheirBars();
    void emergencyUnitShowsItsCharge();
    void ownColoursOnTheFullPage_data();
    void ownColoursOnTheFullPage();
    void sideBarSwitchesTheOffice();
    void cleanupTestCase();

private:
    E::DadodModel* office() const;
    template<class Control>
    Control* control(int devId) const
    {
        return qobject_cast<Control*>(m_scene->findControl(kOffice, devId));
    }
    State* lightingBar() const { return m_root->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting)]; }
    // The window point of the middle of the light's painted surface.
    QPoint paintedPoint(int devId) const;
    // The camera at rest in the office, its controls shown.
    bool arrived() const;
    void tap(const QPoint& point)
    {
        BelvoTest::Finger finger(window(), m_finger, point);
    }
    // The window at the point once the light's new look has been drawn and holds still.
    bool settledPixel(const QPoint& point, QColor* colour);
    // A real hold on the light until the bar opens from its 2 s long click, then the release,
    // and the bar closed again.
    void holdOpensBar(int devId, const char* document, const char* step);

    E::DadodLabelsArea* labelsArea() const;
    // The devices of the office whose balloon shows now, by their label controls' kind.
    template<class Kind>
    QSet<int> shownBalloons() const;
    // The office's devices whose scene control has a label anchor and is of a light's type.
    QSet<int> anchoredLights() const;
    E::DadodLabelControl* labelControl(int devId) const;
    QString balloonText(int devId) const;
    // Each shown balloon of the office in the window: its tip on its anchor's projection, the
    // skin's contour colour drawn along its left edge just above the tip, where the picture
    // `before` (when given) did not have it.
    void tipsOnTheirAnchors(const QSet<int>& devIds, const QImage& before = {});

    // The camera at rest in that office (location and model share their id in the demo).
    bool arrivedAt(int office) const;
    QPoint spotPoint(int office, int devId) const;
    C::BaseLightControl* lightControl(int office, int devId) const
    {
        return qobject_cast<C::BaseLightControl*>(m_scene->findControl(office, devId));
    }
    // What the control's colour rules make of its light's state now, the page included: the
    // spot's colour with its alpha.
    QColor expectedFill(C::BaseLightControl* control) const;
    // The scene's vignette at that window point: 0 near the middle, growing towards the corners
    // as the power 1.5 of the distance past the start of its range.
    double vignetteAlpha(const QPoint& point) const;
    // What the window shows at the point with the spot in that fill over what is under it,
    // `behind` being what the window showed there without the spot: both under the vignette.
    QColor litSpot(const QColor& behind, const QColor& fill, const QPoint& point) const;

    QPointer<E::Dadod> m_scene;
    E::RootUIControl* m_root = nullptr;
    QTouchDevice* m_finger = nullptr;
    // What shows behind the dimmable light's painted surface while the light is off.
    QColor m_behindDimmer;
};

void tst_LightingRun::initTestCase()
{
    E::VeskView* view = host();
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    m_scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(m_scene);
    m_root = view->rootUI();
    QVERIFY(m_root);
    m_finger = QTest::createTouchDevice();
    QCOMPARE(view->skin()->lighting().dimmingLightFill, QColor(QStringLiteral("#e42583")));

    // The building's models all built and the start view reached before the move to the office.
    QTRY_COMPARE_WITH_TIMEOUT(int(m_scene->models().size()), 4, kWait);
    QVERIFY(office());
    QTRY_VERIFY_WITH_TIMEOUT(!m_scene->animated(), kWait);
    QCOMPARE(m_scene->curLocId(), m_root->currentLocId());
    m_root->setCurrentLocId(kOffice);
    QVERIFY(arrived());
    // The real controls of the lighting rows, not the scene's placeholders.
    QVERIFY(control<C::SwitchingLightControl>(kSwitched));
    QVERIFY(control<C::DimmingLightControl>(kDimmer));
    QVERIFY(control<C::LightSensorControl>(kLightSensor));
    QVERIFY(control<C::PresenceSensorControl>(kPresenceSensor));
    lightingBar()->changeState(State::EXPANDED);
    QCOMPARE(lightingBar()->state(), State::EXPANDED);
}

E::DadodModel* tst_LightingRun::office() const
{
    for (const auto& m : m_scene->models()) {
        if (m->id() == kOffice)
            return m.get();
    }
    return nullptr;
}

QPoint tst_LightingRun::paintedPoint(int devId) const
{
    const E::DadodControl* light = m_scene->findControl(kOffice, devId);
    const E::DadodSurface* painted = light ? light->surface('S') : nullptr;
    return painted ? BelvoTest::toWindow(*m_scene, *office(), BelvoTest::onSurface(*painted)) : QPoint(-1, -1);
}

bool tst_LightingRun::arrived() const
{
    return BelvoTest::settledAt(*m_scene, kOffice, kWait);
}

bool tst_LightingRun::settledPixel(const QPoint& point, QColor* colour)
{
    QColor& last = *colour;
    last = pixelAt(point);
    // Two grabs a moment apart that agree: no frame of the change is still on its way.
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(100);
            const QColor now = pixelAt(point);
            const bool same = now == last;
            last = now;
            return same;
        },
        kWait);
}

// With the lighting bar expanded a tap on one of the area's lights or sensors switches the whole
// area; with the bar full page, on its lights' page, a tap on the dimmable light switches it
// alone through its twin, and its painted surface shows the skin's fill at the alpha of its level
// over what lies behind. The lights' cases up to the switched light's run on that page.
void tst_LightingRun::tapSwitchesTheDimmer()
{
    auto* light = control<C::DimmingLightControl>(kDimmer);
    L::Entities::DimmingLightObject* dimmer = light->object();
    QTRY_COMPARE_WITH_TIMEOUT(dimmer->on()->state(), Vesk::Orvel::StoreType::IsValid, kWait);
    auto* area = qobject_cast<C::LightingAreaControl*>(m_scene->findControl(kOffice, kOfficeArea));
    QVERIFY(area && area->object());
    QVERIFY(area->object()->lightIds().contains(kDimmer));
    {
        QCOMPARE(lightingBar()->state(), State::EXPANDED);
        Vesk::Orvel::IStoredChannelProp* areaOn = area->object()->on();
        const bool wasOn = areaOn->value().toBool();
        QSignalSpy areaCommands(areaOn, &QMutable::changed);
        tap(paintedPoint(kDimmer));
        QTRY_VERIFY_WITH_TIMEOUT(areaCommands.count() > 0, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(areaOn->value().toBool(), !wasOn, kWait);
        tap(paintedPoint(kDimmer));
        QTRY_COMPARE_WITH_TIMEOUT(areaOn->value().toBool(), wasOn, kWait);
        // The area's sensors, found through their DALI-2 instances, switch it the same way.
        QCOMPARE(area->object()->lightSensorIds(), QSet<int>{kLightSensor});
        QCOMPARE(area->object()->presenceSensorIds(), QSet<int>{kPresenceSensor});
        for (int sensor : {kLightSensor, kPresenceSensor}) {
            tap(paintedPoint(sensor));
            QTRY_COMPARE_WITH_TIMEOUT(areaOn->value().toBool(), !wasOn, kWait);
            tap(paintedPoint(sensor));
            QTRY_COMPARE_WITH_TIMEOUT(areaOn->value().toBool(), wasOn, kWait);
        }
    }
    lightingBar()->changeState(State::MONOPOLY);
    lightingBar()->setLayer(3);
    QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, kDimmer)->opacity(), 1.0f, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!m_scene->animated(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(dimmer->isOn(), kWait);
    // The demo starts it on, at a level of 90 to 100.
    QVERIFY(dimmer->isOn());
    const QPoint point = paintedPoint(kDimmer);
    QVERIFY(window()->contentItem()->contains(point));
    save("dimmer_on");

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(!dimmer->isOn(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(light->surface('S')->fillColor.alpha(), 0, kWait);
    QVERIFY(settledPixel(point, &m_behindDimmer));
    save("dimmer_off");

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(dimmer->isOn(), kWait);
    const QColor fill = host()->skin()->lighting().dimmingLightFill;
    const auto expected = [&] { return throughBox(m_behindDimmer, fill, levelAlpha(dimmer->getLevelLimit())); };
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), expected(), 3), qPrintable(describe(pixelAt(point), expected())), kWait);
    save("dimmer_on_again");
}

// One hold, drag and release: the slider appears under the finger after 300 ms, the drag moves
// it to another of the device's positions, the release sends that level, and the light's colour
// follows once the twin answers.
void tst_LightingRun::holdAndDragSendsTheLevel()
{
    auto* light = control<C::DimmingLightControl>(kDimmer);
    L::Entities::DimmingLightObject* dimmer = light->object();
    QVERIFY(dimmer->isOn());
    // Positions 0, 5, 36, 68, 100 of the demo dimmer: one well away from where it stands.
    QCOMPARE(dimmer->positionCount(), 5u);
    QCOMPARE(dimmer->lowerLimit(), 5u);
    QCOMPARE(dimmer->upperLimit(), 100u);
    const unsigned before = dimmer->getLevel();
    const unsigned target = before > 52 ? 36u : 68u;
    const QPoint point = paintedPoint(kDimmer);

    BelvoTest::Finger finger(window(), m_finger, point);
    QTRY_VERIFY_WITH_TIMEOUT(light->popup(), kWait);
    QPointer<QQuickItem> slider = light->popup();
    QCOMPARE(slider->objectName(), QStringLiteral("dimmingSlider"));
    QCOMPARE(slider->property("curVal").toUInt(), std::min(before, 100u));
    // Its thumb, at the light's level, under the finger.
    const double thumb = slider->width();
    const QPointF thumbCentre =
        slider->mapToScene(QPointF(thumb / 2, slider->property("thumbTop").toDouble() + thumb / 2));
    QVERIFY2(QLineF(thumbCentre, point).length() < 1.5,
             qPrintable(QStringLiteral("thumb at %1,%2").arg(thumbCentre.x()).arg(thumbCentre.y())));
    save("slider");

    // The slider's thumb runs from 100 at its top to 0 at its bottom.
    const double localY = thumb / 2 + (1.0 - target / 100.0) * (slider->height() - thumb);
    const QPoint to(point.x(), qRound(slider->mapToScene(QPointF(0, localY)).y()));
    for (int step = 1; step <= 4; ++step)
        finger.moveTo(point + (to - point) * step / 4);
    // The window hands a finger's moves on with its next frame.
    QTRY_COMPARE_WITH_TIMEOUT(slider->property("curVal").toUInt(), target, kWait);
    QVERIFY(slider->property("changed").toBool());
    save("slider_dragged");
    finger.lift();
    QVERIFY(!light->popup());
    QTRY_VERIFY(slider.isNull());

    QTRY_COMPARE_WITH_TIMEOUT(dimmer->getLevel(), target, kWait);
    QVERIFY(dimmer->isOn());
    const QColor fill = host()->skin()->lighting().dimmingLightFill;
    const QColor expected = throughBox(m_behindDimmer, fill, levelAlpha(target));
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), expected, 3), qPrintable(describe(pixelAt(point), expected)), kWait);
    save("dimmer_level");
}

void tst_LightingRun::holdOpensBar(int devId, const char* document, const char* step)
{
    QVERIFY(arrived());
    QVERIFY(!openBar(document));
    const QPoint point = paintedPoint(devId);
    BelvoTest::Finger finger(window(), m_finger, point);
    QTRY_VERIFY_WITH_TIMEOUT(openBar(document), kWait);
    QPointer<E::ModalBar> bar = openBar(document);
    finger.lift();
    QCOMPARE(bar->property("control").value<QObject*>(), m_scene->findControl(kOffice, devId));
    // The light alone is highlighted while its bar is open.
    QCOMPARE(m_scene->highlightControls(), QSet<qint32>({devId}));
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated(); }, kWait));
    save(step);

    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), kWait);
    QVERIFY(!m_scene->highlightControls().contains(devId));
    // The camera goes back to the office's view.
    QVERIFY(arrived());
}

// A 2 s hold that leaves the slider where it was opens the dimmer bar; the release after it
// sends nothing.
void tst_LightingRun::longHoldOpensTheDimmerBar()
{
    auto* light = control<C::DimmingLightControl>(kDimmer);
    const unsigned level = light->object()->getLevel();
    holdOpensBar(kDimmer, "DimmerModalBar", "dimmer_bar");
    QVERIFY(!light->popup());
    QCOMPARE(light->object()->getLevel(), level);
}

// A tap on the switched light switches it through its twin: the skin's fill while on, the
// invisible colour, and so what lies behind, while off.
void tst_LightingRun::tapSwitchesTheSwitchedLight()
{
    auto* light = control<C::SwitchingLightControl>(kSwitched);
    L::Entities::SwitchingLightObject* object = light->object();
    QTRY_COMPARE_WITH_TIMEOUT(object->on()->state(), Vesk::Orvel::StoreType::IsValid, kWait);
    const QPoint point = paintedPoint(kSwitched);
    const auto& colours = host()->skin()->lighting();
    QCOMPARE(colours.switchingLightInvisible.alpha(), 0);

    if (object->isOn()) {
        tap(point);
        QTRY_VERIFY_WITH_TIMEOUT(!object->isOn(), kWait);
    }
    QTRY_COMPARE_WITH_TIMEOUT(light->surface('S')->fillColor, colours.switchingLightInvisible, kWait);
    QColor behind;
    QVERIFY(settledPixel(point, &behind));
    save("switched_off");

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(object->isOn(), kWait);
    const QColor lit = throughBox(behind, colours.switchingLightFill, colours.switchingLightFill.alphaF());
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), lit, 3), qPrintable(describe(pixelAt(point), lit)), kWait);
    save("switched_on");

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(!object->isOn(), kWait);
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), behind, 3), qPrintable(describe(pixelAt(point), behind)), kWait);
}

// With the lighting bar full page the sensors are drawn on its pages 0 and 1 and the lights on
// 3 and 4.
void tst_LightingRun::sensorsOnTheirPages()
{
    lightingBar()->changeState(State::MONOPOLY);
    QCOMPARE(lightingBar()->state(), State::MONOPOLY);
    const int sensors[] = {kLightSensor, kPresenceSensor};
    const int lights[] = {kSwitched, kDimmer};

    lightingBar()->setLayer(1);
    for (int id : sensors)
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, id)->opacity(), 1.0f, kWait);
    for (int id : lights)
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, id)->opacity(), 0.0f, kWait);
    save("page1");

    lightingBar()->setLayer(3);
    for (int id : sensors)
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, id)->opacity(), 0.0f, kWait);
    for (int id : lights)
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, id)->opacity(), 1.0f, kWait);
    save("page3");
}

// With the lighting bar full page, a 2 s hold on the switched light opens its bar.
void tst_LightingRun::longHoldOpensTheSwitchedBar()
{
    QCOMPARE(lightingBar()->state(), State::MONOPOLY);
    QCOMPARE(lightingBar()->layer(), 3);
    auto* light = control<C::SwitchingLightControl>(kSwitched);
    const bool on = light->object()->isOn();
    holdOpensBar(kSwitched, "SwitchingLightModalBar", "switched_bar");
    // A hold is no tap.
    QCOMPARE(light->object()->isOn(), on);
}

E::DadodLabelsArea* tst_LightingRun::labelsArea() const
{
    for (QQuickItem* child : m_scene->childItems()) {
        if (auto* area = qobject_cast<E::DadodLabelsArea*>(child))
            return area;
    }
    return nullptr;
}

template<class Kind>
QSet<int> tst_LightingRun::shownBalloons() const
{
    QSet<int> shown;
    const E::DadodLabelsArea* area = labelsArea();
    if (!area || !area->isVisible())
        return shown;
    for (E::DadodLabelControl* made : area->labelControls()) {
        const E::DadodControl* owner = made->dadodControl();
        if (qobject_cast<Kind*>(made) && owner->model() == office() && made->label() && made->label()->isVisible())
            shown.insert(owner->devId());
    }
    return shown;
}

QSet<int> tst_LightingRun::anchoredLights() const
{
    QSet<int> lights;
    for (E::DadodControl* control : office()->controls()) {
        if (control && control->entity() && control->label().present && isLight(control->entity()->type()))
            lights.insert(control->devId());
    }
    return lights;
}

E::DadodLabelControl* tst_LightingRun::labelControl(int devId) const
{
    for (E::DadodLabelControl* made : labelsArea()->labelControls()) {
        if (made->dadodControl()->model() == office() && made->dadodControl()->devId() == devId)
            return made;
    }
    return nullptr;
}

QString tst_LightingRun::balloonText(int devId) const
{
    const E::DadodLabelControl* made = labelControl(devId);
    return made && made->label() ? made->label()->property("value").toString() : QStringLiteral("<no balloon>");
}

void tst_LightingRun::tipsOnTheirAnchors(const QSet<int>& devIds, const QImage& before)
{
    // A grab draws a frame of its own, with the balloons where they stand now.
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated(); }, kWait));
    const QImage picture = window()->grabWindow();
    const QColor contour = qmlValue(QStringLiteral("Skin.settingsMain")).value<QColor>();
    QVERIFY(contour.isValid());
    for (int id : devIds) {
        const E::DadodLabelControl* made = labelControl(id);
        QVERIFY(made && made->label());
        const QPointF tip = made->label()->mapToScene(QPointF(0, 0));
        const QPoint anchor = BelvoTest::toWindow(*m_scene, *office(), made->dadodControl()->label().position);
        QVERIFY2(QLineF(tip, anchor).length() < 1.5, qPrintable(QStringLiteral("%1: tip %2,%3, anchor %4,%5")
                                                                   .arg(id)
                                                                   .arg(tip.x())
                                                                   .arg(tip.y())
                                                                   .arg(anchor.x())
                                                                   .arg(anchor.y())));
        // The outline's left edge runs straight up from the tip; its stroke of one pixel may fall
        // across two columns, so the closest of the pixels around it is taken.
        QPoint best;
        int bestDistance = 1 << 30;
        for (int dy = 3; dy <= 6; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint at(qRound(tip.x()) + dx, qRound(tip.y()) - dy);
                const QColor seen = picture.pixelColor(at);
                const int distance = qAbs(seen.red() - contour.red()) + qAbs(seen.green() - contour.green())
                                     + qAbs(seen.blue() - contour.blue());
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = at;
                }
            }
        }
        const QColor seen = picture.pixelColor(best);
        QVERIFY2(near(seen, contour, 24), qPrintable(QStringLiteral("%1: %2").arg(id).arg(describe(seen, contour))));
        if (!before.isNull())
            QVERIFY2(!near(before.pixelColor(best), contour, 24),
                     qPrintable(QStringLiteral("%1: already %2").arg(id).arg(before.pixelColor(best).name())));
    }
}

// Lighting made exclusive by a swipe on its side bar, its light page chosen, then the status
// bar's filter button shows the labels: one balloon per light of the office that has a scene
// control, on its anchor, with its twin's brightness, following the twin when it changes.
void tst_LightingRun::labelsOnTheLightPages()
{
    QVERIFY(arrived());
    auto* options = Vesk::Orvel::GetCoreOptions();
    options->setShowLabels(false);
    options->setLightFilter(Vesk::Orvel::LightFilter::Brightness);
    lightingBar()->changeState(State::EXPANDED);
    E::EngineryGroup* bar = lightingSideBar();
    QVERIFY(bar);
    const qreal c = qmlValue(QStringLiteral("ui.c")).toReal();
    const qreal i = qmlValue(QStringLiteral("ui.i")).toReal();
    // The bar widens again once the camera rests.
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->isEnabled() && bar->width() == 2 * c + i, kWait);

    // From inside the bar across its right edge into the scene.
    const QRectF rect = BelvoTest::restingRect(bar);
    const QPoint from = (rect.topLeft() + QPointF(rect.width() / 2, c)).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, from);
    for (qreal dx : {0.8, 1.6, 2.4, 3.2})
        QTest::mouseMove(window(), (QPointF(from) + QPointF(dx * c, 0)).toPoint());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, (QPointF(from) + QPointF(3.2 * c, 0)).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(lightingBar()->state(), State::MONOPOLY, kWait);
    lightingBar()->setLayer(3);

    E::DadodLabelsArea* area = labelsArea();
    QVERIFY(area);
    QVERIFY(!area->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated(); }, kWait));
    const QImage unlabelled = window()->grabWindow();
    QQuickItem* button = named(QStringLiteral("eventsFilterSelector"));
    QTRY_VERIFY_WITH_TIMEOUT(button && button->isVisible(), kWait);
    QCOMPARE(button->property("option").toString(), QStringLiteral("lightFilter"));
    click(button);
    QTRY_VERIFY(options->showLabels());
    QTRY_VERIFY(area->isVisible());

    // One balloon for each light of the office whose scene control has a label anchor.
    const QSet<int> lights = anchoredLights();
    QVERIFY(lights.contains(kSwitched) && lights.contains(kDimmer));
    QTRY_COMPARE_WITH_TIMEOUT(shownBalloons<C::LightingLabelControl>(), lights, kWait);
    QCOMPARE(shownBalloons<C::SensorLabelControl>(), QSet<int>());

    auto* switched = control<C::SwitchingLightControl>(kSwitched)->object();
    auto* dimmer = control<C::DimmingLightControl>(kDimmer)->object();
    const auto switchedText = [&] { return langText(switched->isOn() ? "engineryLightIsOn" : "engineryLightIsOff"); };
    const auto dimmerText = [&] {
        return dimmer->isOn() ? QStringLiteral("%1%").arg(dimmer->getLevel()) : langText("engineryLightIsOff");
    };
    QVERIFY(!langText("engineryLightIsOff").isEmpty());
    QTRY_COMPARE(balloonText(kSwitched), switchedText());
    QTRY_COMPARE(balloonText(kDimmer), dimmerText());
    tipsOnTheirAnchors(lights, unlabelled);
    if (QTest::currentTestFailed())
        return;
    save("labels");

    // A tap switches the dimmer through its twin; its balloon follows the twin's answer.
    const bool wasOn = dimmer->isOn();
    tap(paintedPoint(kDimmer));
    QTRY_VERIFY_WITH_TIMEOUT(dimmer->isOn() != wasOn, kWait);
    QTRY_COMPARE(balloonText(kDimmer), dimmerText());
}

// The button's long press lists the light rows; "Name" shows the lights' names.
void tst_LightingRun::nameFilterShowsTheNames()
{
    auto* options = Vesk::Orvel::GetCoreOptions();
    QVERIFY(options->showLabels());
    QQuickItem* button = named(QStringLiteral("eventsFilterSelector"));
    longPress(button, [button] { return button->property("expanded").toBool(); });
    if (QTest::currentTestFailed())
        return;
    const QString name = langText("engineryLightingNameLabel");
    QQuickItem* entry = nullptr;
    QTRY_VERIFY([&] {
        for (QQuickItem* item : BelvoShellTest::allItems(window()->contentItem())) {
            if (item->objectName() == QLatin1String("filterEntry") && item->isVisible()
                && item->property("text").toString() == name)
                entry = item;
        }
        return entry != nullptr;
    }());
    click(entry);
    QTRY_COMPARE(options->lightFilter(), Vesk::Orvel::LightFilter::Name);
    QVERIFY(options->showLabels());
    QTRY_COMPARE(balloonText(kSwitched), QStringLiteral("Ceiling light"));
    QTRY_COMPARE(balloonText(kDimmer), QStringLiteral("Desk lamp"));
    QCOMPARE(shownBalloons<C::LightingLabelControl>(), anchoredLights());

    // With the labels already shown the list stays out after a choice, its overlay over the whole
    // window taking every touch; a click beside the list folds it and keeps the choice. Left out,
    // it would swallow the next case's hold on a light of the full page.
    QVERIFY(button->property("expanded").toBool());
    QQuickItem* list = named(QStringLiteral("filterEntries"));
    QVERIFY(list && list->isVisible());
    const QPoint beside(window()->width() / 4, window()->height() / 4);
    QVERIFY(!BelvoShellTest::sceneRect(list).contains(beside));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(window(), Qt::LeftButton, {}, beside);
    QTRY_VERIFY(!button->property("expanded").toBool());
    QTRY_VERIFY(!named(QStringLiteral("filterOverlay")) || !named(QStringLiteral("filterOverlay"))->isVisible());
    QCOMPARE(options->lightFilter(), Vesk::Orvel::LightFilter::Name);
    QVERIFY(options->showLabels());
}

// The lighting areas' page shows no light's balloon, the sensors' pages the sensors'; a
// highlight keeps only its devices' balloons.
void tst_LightingRun::labelsOnTheOtherPages()
{
    QCOMPARE(lightingBar()->state(), State::MONOPOLY);
    lightingBar()->setLayer(2);
    QTRY_COMPARE(shownBalloons<C::LightingLabelControl>(), QSet<int>());
    QCOMPARE(shownBalloons<C::SensorLabelControl>(), QSet<int>());

    lightingBar()->setLayer(1);
    const QSet<int> sensors{kLightSensor, kPresenceSensor};
    QTRY_COMPARE(shownBalloons<C::SensorLabelControl>(), sensors);
    QCOMPARE(shownBalloons<C::LightingLabelControl>(), QSet<int>());
    // The sensors' row is their own option, which the button now offers.
    QCOMPARE(named(QStringLiteral("eventsFilterSelector"))->property("option").toString(),
             QStringLiteral("lightSensFilter"));
    Vesk::Orvel::GetCoreOptions()->setLightSensFilter(Vesk::Orvel::LightSensFilter::Name);
    QTRY_COMPARE(balloonText(kLightSensor), QStringLiteral("Light sensor"));
    QTRY_COMPARE(balloonText(kPresenceSensor), QStringLiteral("Presence sensor"));
    tipsOnTheirAnchors(sensors);
    if (QTest::currentTestFailed())
        return;

    m_scene->setHighlightControls({kPresenceSensor});
    QTRY_COMPARE(shownBalloons<C::SensorLabelControl>(), QSet<int>({kPresenceSensor}));
    m_scene->setHighlightControls({});
    QTRY_COMPARE(shownBalloons<C::SensorLabelControl>(), sensors);
}

// Up at the building, where no control of the office is presented, no balloon shows.
void tst_LightingRun::noLabelsAtTheTop()
{
    m_root->setCurrentLocId(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_scene->curLocId() == 1 && !m_scene->animated(), kWait);
    QTRY_VERIFY([&] {
        for (E::DadodLabelControl* made : labelsArea()->labelControls()) {
            if (made->label())
                return false;
        }
        return true;
    }());
    QVERIFY(!labelsArea()->labelControls().empty());
}

bool tst_LightingRun::arrivedAt(int office) const
{
    return BelvoTest::settledAt(*m_scene, office, kWait);
}

QPoint tst_LightingRun::spotPoint(int office, int devId) const
{
    const E::DadodControl* light = m_scene->findControl(office, devId);
    const E::DadodSurface* painted = light ? light->surface('S') : nullptr;
    const E::DadodModel* model = light ? light->model() : nullptr;
    return painted && model ? BelvoTest::toWindow(*m_scene, *model, BelvoTest::onSurface(*painted)) : QPoint(-1, -1);
}

namespace {

using Vesk::Orvel::StoreType;

template<class Channel>
bool valid(const Channel* channel)
{
    return channel && channel->state() == StoreType::IsValid;
}

// The twin has answered: every channel the light's colour rules read is valid.
bool stateBack(C::BaseLightControl* control)
{
    if (auto* rgb = qobject_cast<C::RgbLightControl*>(control))
        return valid(rgb->object()->on()) && valid(rgb->object()->color())
               && (!rgb->object()->isSimple() || valid(rgb->object()->level()));
    if (auto* rgbw = qobject_cast<C::RgbwLightControl*>(control))
        return valid(rgbw->object()->on()) && valid(rgbw->object()->color())
               && (!rgbw->object()->isSimple() || valid(rgbw->object()->level()));
    if (auto* tw = qobject_cast<C::TunableWhiteLightControl*>(control))
        return valid(tw->object()->on()) && valid(tw->object()->level()) && valid(tw->object()->temperature());
    if (auto* dynamic = qobject_cast<C::DynamicLightControl*>(control))
        return valid(dynamic->object()->on()) && valid(dynamic->object()->index());
    return false;
}

} // namespace

QColor tst_LightingRun::expectedFill(C::BaseLightControl* control) const
{
    const auto& skin = host()->skin()->lighting();
    const bool fullPage = lightingBar()->state() == State::MONOPOLY;
    const auto withAlpha = [](QColor colour, double alpha) {
        colour.setAlphaF(alpha);
        return colour;
    };
    if (auto* rgb = qobject_cast<C::RgbLightControl*>(control)) {
        const auto* light = rgb->object();
        const Vesk::Orvel::QRGBBase& c = light->storedColour();
        return withAlpha(fullPage ? light->getColor() : skin.rgbLightFill,
                         C::RgbLightControl::fillAlpha(light->isOn(), c.r(), c.g(), c.b()));
    }
    if (auto* rgbw = qobject_cast<C::RgbwLightControl*>(control)) {
        const auto* light = rgbw->object();
        const Vesk::Orvel::QRGBWhite& c = light->storedColour();
        const QColor base = fullPage ? light->getColor() : skin.rgbLightFill;
        return withAlpha(base.lighter(C::RgbwLightControl::whiteFactor(light->getWhite())),
                         C::RgbwLightControl::fillAlpha(light->isOn(), c.r(), c.g(), c.b(), c.w()));
    }
    if (auto* tw = qobject_cast<C::TunableWhiteLightControl*>(control)) {
        auto* light = tw->object();
        const QColor base = fullPage ? C::TunableWhiteLightControl::temperatureColor(
                                           light->coolestColor(), light->warmestColor(), light->getColor())
                                     : skin.dimmingLightBorder;
        return withAlpha(base, C::TunableWhiteLightControl::fillAlpha(light->isOn(), light->getLevelLimit(),
                                                                     Vesk::Orvel::GetCoreOptions()->projectSrc()));
    }
    if (auto* dynamic = qobject_cast<C::DynamicLightControl*>(control)) {
        const auto* light = dynamic->object();
        const L::Entities::DynamicLightScenario* scenario = light->findScene(light->getIndex());
        // No such scenario: drawn black.
        return withAlpha(scenario ? scenario->color() : QColor(Qt::black), C::DynamicLightControl::fillAlpha(light->isOn()));
    }
    return {};
}

double tst_LightingRun::vignetteAlpha(const QPoint& point) const
{
    const QRectF rect = BelvoShellTest::sceneRect(m_scene);
    const double x = 2.0 * (point.x() + 0.5 - rect.left()) / rect.width() - 1.0;
    const double y = 1.0 - 2.0 * (point.y() + 0.5 - rect.top()) / rect.height();
    const QVector3D range = m_scene->vigettingRange();
    const double r = std::clamp((std::hypot(x, y) - double(range.x())) / double(range.y()), 0.0, 1.0);
    return std::pow(r, 1.5);
}

QColor tst_LightingRun::litSpot(const QColor& behind, const QColor& fill, const QPoint& point) const
{
    const double v = vignetteAlpha(point);
    const QColor vignette = m_scene->vigettingColor();
    if (v >= 0.99)
        return vignette;
    const auto under = [v](double seen, double cover) { return std::clamp((seen - v * cover) / (1.0 - v), 0.0, 1.0); };
    const QColor scene = QColor::fromRgbF(under(behind.redF(), vignette.redF()), under(behind.greenF(), vignette.greenF()),
                                          under(behind.blueF(), vignette.blueF()));
    return over(throughBox(scene, fill, fill.alphaF()), vignette, v);
}

void tst_LightingRun::colourLightsOnFromTheirBars_data()
{
    QTest::addColumn<int>("office");
    QTest::addColumn<int>("devId");
    // The bar's document and its on/off button.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("button");
    // Whether the light alone is highlighted while its bar is open (the dynamic light's is not).
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QByteArray>("step");

    const QString disk = QStringLiteral("lightOnOffButton");
    QTest::newRow("tunable white") << kOffice << kTunableWhite << QByteArray("TWDimmerModalBar") << disk << true
                                   << QByteArray("tw_bar");
    QTest::newRow("colour-dimmed rgb") << kOffice << kColourDimmedRgb << QByteArray("RgbDimmerModalBar") << disk
                                       << true << QByteArray("rgb_bar");
    QTest::newRow("colour-dimmed rgbw") << kOffice << kColourDimmedRgbw << QByteArray("RgbwDimmerModalBar") << disk
                                        << true << QByteArray("rgbw_bar");
    QTest::newRow("dynamic") << kOffice << kDynamic << QByteArray("DimmerScenesModalBar")
                             << QStringLiteral("onOffButton") << false << QByteArray("scenes_bar");
    QTest::newRow("simple rgb") << kOffice102 << kSimpleRgb << QByteArray("RgbDimmerModalBar") << disk << true
                                << QByteArray("simple_rgb_bar");
    QTest::newRow("simple rgbw") << kOffice102 << kSimpleRgbw << QByteArray("RgbwDimmerModalBar") << disk << true
                                 << QByteArray("simple_rgbw_bar");
}

// Each colour light and the dynamic light, off, held until its bar opens (a 2 s hold, or the
// dynamic light's 300 ms one), switched on with the bar's button, which is a single action (the
// colour-dimmed twins ignore group commands); once the twin's state is back with the bar closed,
// its spot shows what its control's rules make of that state over what lay behind it while off.
void tst_LightingRun::colourLightsOnFromTheirBars()
{
    QFETCH(int, office);
    QFETCH(int, devId);
    QFETCH(QByteArray, document);
    QFETCH(QString, button);
    QFETCH(bool, highlighted);
    QFETCH(QByteArray, step);

    auto* options = Vesk::Orvel::GetCoreOptions();
    options->setShowLabels(false);
    m_scene->setHighlightControls({});
    // A hold on an area's light opens the area's bar unless the lighting bar is full page: an
    // area's lights are held on the lights' page.
    const auto* area = qobject_cast<C::LightingAreaControl*>(
        m_scene->findControl(office, office == kOffice ? kOfficeArea : kOffice102Area));
    if (area && area->object() && area->object()->lightIds().contains(devId)) {
        lightingBar()->changeState(State::MONOPOLY);
        lightingBar()->setLayer(3);
    } else {
        lightingBar()->changeState(State::EXPANDED);
    }
    m_root->setCurrentLocId(office);
    QVERIFY(arrivedAt(office));
    // Shown on the page before the finger comes.
    QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(office, devId)->opacity(), 1.0f, kWait);
    C::BaseLightControl* control = lightControl(office, devId);
    QVERIFY2(control, "no real control of the light's row");
    L::Entities::ILightingObject* light = control->getLightObject();
    QTRY_VERIFY_WITH_TIMEOUT(stateBack(control), kWait);
    const QPoint point = spotPoint(office, devId);
    QVERIFY(window()->contentItem()->contains(point));

    // Off first, by the single-action command the bar's button sends, to see what lies behind.
    if (light->isOn()) {
        light->lightOff(true);
        QTRY_VERIFY_WITH_TIMEOUT(!light->isOn(), kWait);
    }
    QTRY_VERIFY_WITH_TIMEOUT(stateBack(control), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(control->surface('S')->fillColor.alpha(), 0, kWait);
    QColor behind;
    QVERIFY(settledPixel(point, &behind));

    QPointer<E::ModalBar> bar;
    {
        BelvoTest::Finger finger(window(), m_finger, point);
        QTRY_VERIFY_WITH_TIMEOUT(openBar(document.constData()), kWait);
        bar = openBar(document.constData());
    }
    QCOMPARE(bar->property("object").value<QObject*>(), control->entity());
    QCOMPARE(m_scene->highlightControls(), highlighted ? QSet<qint32>({devId}) : QSet<qint32>());
    QQuickItem* onOff = BelvoShellTest::findItem(bar, button);
    click(onOff);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(light->isOn(), kWait);
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated() && shownFully(bar); }, kWait));
    save(step.constData());
    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), kWait);
    QVERIFY(arrivedAt(office));

    QTRY_VERIFY_WITH_TIMEOUT(stateBack(control) && light->isOn(), kWait);
    const auto expected = [&] { return litSpot(behind, expectedFill(control), point); };
    // The spot is lit: a blend that still showed only what is behind would prove nothing.
    QVERIFY(expectedFill(control).alpha() > 0);
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), expected(), 3), qPrintable(describe(pixelAt(point), expected())),
                              kWait);
}

// A tap on the emergency unit opens its small bar with the charge it holds, never switching it;
// its spot wears the colour of that charge's band, opaque; the subsystem's table of units lists it.
void tst_LightingRun::emergencyUnitShowsItsCharge()
{
    m_root->setCurrentLocId(kOffice);
    QVERIFY(arrivedAt(kOffice));
    auto* control = qobject_cast<C::EmergencyUnitControl*>(m_scene->findControl(kOffice, kEmergency));
    QVERIFY2(control, "no real control of the emergency unit's row");
    L::Entities::EmergencyUnitObject* unit = control->object();
    QTRY_VERIFY_WITH_TIMEOUT(valid(unit->chargeLevel()) && valid(unit->on()), kWait);
    const bool on = unit->isOn();
    const quint16 charge = unit->chargeLevel()->stored().value();
    const auto& skin = host()->skin()->lighting();
    const QColor band = charge == C::EmergencyUnitControl::kChargeUndefined ? skin.emergencyUnitChargeLevelUndefined
                        : charge < 1000                                       ? skin.emergencyUnitChargeLevelLow
                        : charge < 2000                                       ? skin.emergencyUnitChargeLevelNormal
                                                                              : skin.emergencyUnitChargeLevelHi;
    QCOMPARE(band.alpha(), 255);
    const QPoint point = spotPoint(kOffice, kEmergency);
    // Opaque: what lies behind plays no part.
    const QColor seen = litSpot(Qt::black, band, point);
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), seen, 3), qPrintable(describe(pixelAt(point), seen)), kWait);

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(openBar("EmergencyUnitBar"), kWait);
    QPointer<E::ModalBar> bar = openBar("EmergencyUnitBar");
    QQuickItem* text = BelvoShellTest::findItem(bar, QStringLiteral("chargeText"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), QStringLiteral("charge %1").arg(charge));
    QTRY_VERIFY_WITH_TIMEOUT(shownFully(bar), kWait);
    save("emergency_bar");
    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), kWait);
    QCOMPARE(unit->isOn(), on);

    auto* lighting = qobject_cast<L::Entities::LightingObject*>(
        m_scene->project()->getEntities()->getDuvovodaz(kOfficeLighting).data());
    QVERIFY(lighting);
    const std::vector<L::Entities::EmergencyUnitObject*> units = lighting->emergencyUnits();
    QCOMPARE(units.size(), size_t(1));
    QCOMPARE(units.front(), unit);
    QPointer<E::ModalBar> table =
        m_root->createBar(QStringLiteral("Classic/Duvovodaz/Lighting/ModalBars/EmergencyUnitsTableModalBar"),
                          {{QStringLiteral("lightObj"), QVariant::fromValue<QObject*>(lighting)}});
    QVERIFY(table);
    table->open();
    QTRY_VERIFY_WITH_TIMEOUT(BelvoShellTest::findItem(table, QStringLiteral("unitRow_0")), kWait);
    QQuickItem* row = BelvoShellTest::findItem(table, QStringLiteral("unitRow_0"));
    QTRY_VERIFY(BelvoShellTest::laidOut(row) && row->isVisible());
    QVERIFY(!BelvoShellTest::findItem(table, QStringLiteral("unitRow_1")));
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated() && shownFully(table); }, kWait));
    save("emergency_table");
    table->close();
    QTRY_VERIFY_WITH_TIMEOUT(table.isNull(), kWait);
}

void tst_LightingRun::ownColoursOnTheFullPage_data()
{
    QTest::addColumn<int>("office");
    QTest::addColumn<int>("devId");

    QTest::newRow("tunable white") << kOffice << kTunableWhite;
    QTest::newRow("colour-dimmed rgb") << kOffice << kColourDimmedRgb;
    QTest::newRow("colour-dimmed rgbw") << kOffice << kColourDimmedRgbw;
    QTest::newRow("simple rgb") << kOffice102 << kSimpleRgb;
    QTest::newRow("simple rgbw") << kOffice102 << kSimpleRgbw;
}

// With the lighting bar full page the lights wear their own colours on the light page: the RGB and RGBW lights their colour, the tunable white its temperature's. What lies
// behind is seen on the sensors' page, where the lights are not drawn.
void tst_LightingRun::ownColoursOnTheFullPage()
{
    QFETCH(int, office);
    QFETCH(int, devId);

    lightingBar()->changeState(State::MONOPOLY);
    m_root->setCurrentLocId(office);
    QVERIFY(arrivedAt(office));
    C::BaseLightControl* control = lightControl(office, devId);
    QVERIFY(control);
    L::Entities::ILightingObject* light = control->getLightObject();
    QTRY_VERIFY_WITH_TIMEOUT(stateBack(control), kWait);
    // Left on by the bars above; on by the same single-action command when this runs alone.
    if (!light->isOn())
        light->lightOn(true);
    QTRY_VERIFY_WITH_TIMEOUT(stateBack(control) && light->isOn(), kWait);
    const QPoint point = spotPoint(office, devId);

    lightingBar()->setLayer(1);
    QTRY_COMPARE_WITH_TIMEOUT(control->opacity(), 0.0f, kWait);
    QColor behind;
    QVERIFY(settledPixel(point, &behind));

    lightingBar()->setLayer(3);
    QTRY_COMPARE_WITH_TIMEOUT(control->opacity(), 1.0f, kWait);
    const auto expected = [&] { return litSpot(behind, expectedFill(control), point); };
    QVERIFY(expectedFill(control).alpha() > 0);
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), expected(), 3), qPrintable(describe(pixelAt(point), expected())),
                              kWait);
    save(QStringLiteral("full_page_%1").arg(devId).toLatin1().constData());
}

// The lighting side bar made exclusive by a swipe, its lights' page reached by its arrow: Off and
// then On switch every light of the office through the subsystem's twin, and the spots show it.
// A picture of each page.
void tst_LightingRun::sideBarSwitchesTheOffice()
{
    m_root->setCurrentLocId(kOffice);
    QVERIFY(arrived());
    lightingBar()->changeState(State::EXPANDED);
    E::EngineryGroup* bar = lightingSideBar();
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("LightSideBar"));
    const qreal c = qmlValue(QStringLiteral("ui.c")).toReal();
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->isEnabled() && bar->width() == bar->property("expandedWidth").toReal(),
                             kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->property("animating").toBool(), kWait);
    save("sidebar_expanded");

    // From inside the bar, below its levers, across its right edge into the scene.
    const QRectF rect = BelvoTest::restingRect(bar);
    const QPoint from = (rect.bottomLeft() + QPointF(rect.width() / 2, -c / 4)).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, from);
    for (qreal dx : {0.8, 1.6, 2.4, 3.2})
        QTest::mouseMove(window(), (QPointF(from) + QPointF(dx * c, 0)).toPoint());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, (QPointF(from) + QPointF(3.2 * c, 0)).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(lightingBar()->state(), State::MONOPOLY, kWait);
    QQuickItem* pager = BelvoShellTest::findItem(bar, QStringLiteral("pager"));
    QVERIFY(pager);
    QTRY_VERIFY_WITH_TIMEOUT(pager->isVisible() && !bar->property("animating").toBool(), kWait);
    // The page in place: the list's origin moves with pages of other widths. A page's height has a
    // fraction (573 1/3 px in this window), and a move that a new layout interrupted on a loaded
    // machine came to rest 1 1/3 px short of the page's place: within two pixels is in place.
    const auto atRest = [&](int page) {
        const qreal offset = pager->property("contentY").toReal() - pager->property("originY").toReal();
        return pager->property("currentIndex").toInt() == page && !pager->property("moving").toBool()
               && std::abs(offset - page * pager->height()) < 2.0 && bar->width() == bar->property("monopolyWidth").toReal();
    };
    const auto pagerState = [&] {
        return QStringLiteral("index %1 moving %2 contentY %3 originY %4 height %5 bar %6 of %7")
            .arg(pager->property("currentIndex").toInt())
            .arg(pager->property("moving").toBool())
            .arg(pager->property("contentY").toReal())
            .arg(pager->property("originY").toReal())
            .arg(pager->height())
            .arg(bar->width())
            .arg(bar->property("monopolyWidth").toReal());
    };
    // The office's lights are drawn on the lights' pages only.
    for (int page = 0; page < 5; ++page) {
        lightingBar()->setLayer(page);
        QTRY_VERIFY2_WITH_TIMEOUT(atRest(page), qPrintable(pagerState()), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, kSwitched)->opacity(), page >= 3 ? 1.0f : 0.0f, kWait);
        QTest::qWait(300);
        save(QStringLiteral("sidebar_page%1").arg(page).toLatin1().constData());
    }
    lightingBar()->setLayer(2);
    QTRY_VERIFY2_WITH_TIMEOUT(atRest(2), qPrintable(pagerState()), kWait);
    click(BelvoShellTest::findItem(bar, QStringLiteral("arrowDown")));
    QTRY_COMPARE_WITH_TIMEOUT(lightingBar()->layer(), 3, kWait);
    QTRY_VERIFY2_WITH_TIMEOUT(atRest(3), qPrintable(pagerState()), kWait);

    const int lights[] = {kSwitched, kDimmer, kTunableWhite, kColourDimmedRgb, kColourDimmedRgbw};
    const auto all = [&](bool on) {
        return std::all_of(std::begin(lights), std::end(lights), [&](int id) {
            C::BaseLightControl* light = lightControl(kOffice, id);
            return light && light->getLightObject()->isOn() == on;
        });
    };
    const auto states = [&] {
        QStringList out;
        for (int id : lights) {
            C::BaseLightControl* light = lightControl(kOffice, id);
            out << QStringLiteral("%1:%2").arg(id).arg(light ? int(light->getLightObject()->isOn()) : -1);
        }
        return out.join(QLatin1Char(' '));
    };
    click(BelvoShellTest::findItem(bar, QStringLiteral("offButton")));
    QTRY_VERIFY2_WITH_TIMEOUT(all(false), qPrintable(states()), kWait);
    const QPoint switched = paintedPoint(kSwitched);
    const QPoint dimmer = paintedPoint(kDimmer);
    QColor switchedOff;
    QColor dimmerOff;
    QVERIFY(settledPixel(switched, &switchedOff));
    QVERIFY(settledPixel(dimmer, &dimmerOff));
    save("sidebar_all_off");

    click(BelvoShellTest::findItem(bar, QStringLiteral("onButton")));
    QTRY_VERIFY2_WITH_TIMEOUT(all(true), qPrintable(states()), kWait);
    QTRY_VERIFY2_WITH_TIMEOUT(!near(pixelAt(switched), switchedOff, 3), qPrintable(describe(pixelAt(switched), switchedOff)),
                              kWait);
    QTRY_VERIFY2_WITH_TIMEOUT(!near(pixelAt(dimmer), dimmerOff, 3), qPrintable(describe(pixelAt(dimmer), dimmerOff)), kWait);
    save("sidebar_all_on");
}

void tst_LightingRun::cleanupTestCase()
{
    if (auto* options = Vesk::Orvel::GetCoreOptions()) {
        options->setShowLabels(false);
        options->setLightFilter(Vesk::Orvel::LightFilter::Brightness);
        options->setLightSensFilter(Vesk::Orvel::LightSensFilter::Address);
    }
    if (m_scene)
        m_scene->setHighlightControls({});
    if (m_root)
        lightingBar()->changeState(State::EXPANDED);
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_LightingRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      // Moves of 1 ms: nothing here times one, and every frame
                                      // of a move is drawn in software.
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_lightingrun.moc"
